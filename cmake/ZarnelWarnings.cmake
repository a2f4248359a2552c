# Warnings are on for the project's own targets only, never for third-party code. They are
# errors where CI asks for it, so that a packager's build on a newer compiler still succeeds.
set(zarnel_werror_default OFF)
if(DEFINED ENV{ZARNEL_WERROR})
  set(zarnel_werror_default $ENV{ZARNEL_WERROR})
endif()
option(ZARNEL_WERROR "Treat warnings in the project's own code as errors" ${zarnel_werror_default})

function(zarnel_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${ZARNEL_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             $<$<BOOL:${ZARNEL_WERROR}>:-Werror>)
  endif()
endfunction()
