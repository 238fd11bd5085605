# Debian's hardening flags, the ones `dpkg-buildflags` gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12: position-independent executables, the
# stack protector, fortified C library calls, format string checks, and a read-only relocation
# table bound at load time (relro, bindnow); and the stack clash and control-flow protection
# that later dpkg releases add to them, where the compiler knows them.
#
# Every build takes them, not only the package's: scripts/package.sh packs the programs of the
# project's ordinary build folder (the one scripts/setup.sh configures and the tests run), so the
# tested programs are the shipped ones. The flags are written here rather than read from
# dpkg-buildflags at configure time, so a build does not depend on dpkg-dev being installed, and
# the package test checks the shipped programs with hardening-check.
#
# The C library's fortified calls bypass the sanitizers' checks of the same calls, and need
# optimisation: builds with -fsanitize= (scripts/sanitize.sh, scripts/fuzz.sh) and Debug builds
# go without them.
option(ATRIUM_HARDENING "Build with Debian's hardening flags" ON)
if(NOT ATRIUM_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

include(CheckCXXCompilerFlag)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ATRIUM_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=" AND NOT CMAKE_C_FLAGS MATCHES "-fsanitize=")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
