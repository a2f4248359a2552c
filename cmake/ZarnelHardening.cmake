# The hardening Debian builds its packages with: stack protector and clash protection,
# control-flow protection, fortified libc calls, a read-only GOT resolved at start-up.
# Fortify needs the optimiser, so Debug builds go without it; sanitizer builds keep their
# own instrumentation instead. The Windows cross-build has its own linker and none of these.
if(WIN32 OR ZARNEL_SANITIZE)
  return()
endif()
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
