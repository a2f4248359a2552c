# Runs at install time, when the prefix is known: the desktop entry names the program by its
# full path, since the games folder is not on every PATH (~/.local/games never is).
#   ZARNEL_DESKTOP_TEMPLATE, ZARNEL_DESKTOP_OUTPUT, ZARNEL_GAMES_DIR, ZARNEL_APPLICATIONS_DIR
#   are set by the install rule that includes this script.
file(READ "${ZARNEL_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@GAMES_DIR@" "${CMAKE_INSTALL_PREFIX}/${ZARNEL_GAMES_DIR}" entry "${entry}")
file(WRITE "${ZARNEL_DESKTOP_OUTPUT}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZARNEL_APPLICATIONS_DIR}" TYPE FILE
  FILES "${ZARNEL_DESKTOP_OUTPUT}")
