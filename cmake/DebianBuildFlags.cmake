# Debian's hardening, as dpkg-buildflags gives it to every Debian package: a position-independent
# executable, the stack protector, fortified C library calls, format checks, and read-only
# relocations bound at start (relro, bindnow). Only the hardening flags are taken; the build type
# keeps choosing the optimisation and the debugging information.
#
# AUTO hardens wherever dpkg-buildflags is installed, decided again at every configure: a build
# folder first set up for the game alone, without dpkg-dev, is hardened once the packaging tools
# are there.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(MOVENTA_DEBIAN_HARDENING AUTO CACHE STRING
    "Build with Debian's hardening flags from dpkg-buildflags (AUTO: where it is installed)")
set_property(CACHE MOVENTA_DEBIAN_HARDENING PROPERTY STRINGS AUTO ON OFF)

if(MOVENTA_DEBIAN_HARDENING STREQUAL "AUTO")
    set(harden ${DPKG_BUILDFLAGS})
elseif(MOVENTA_DEBIAN_HARDENING)
    set(harden ON)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "MOVENTA_DEBIAN_HARDENING needs dpkg-buildflags (package dpkg-dev)")
    endif()
else()
    set(harden OFF)
endif()

if(harden)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)

    function(moventa_debian_flags variable result)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env
                    "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                    "DEB_CXXFLAGS_MAINT_STRIP=-O2 -g"
                    ${DPKG_BUILDFLAGS} --get ${variable}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(${result} ${flags} PARENT_SCOPE)
    endfunction()
    moventa_debian_flags(CPPFLAGS preprocessor_flags)
    moventa_debian_flags(CXXFLAGS compiler_flags)
    moventa_debian_flags(LDFLAGS linker_flags)

    # Fortified calls need the optimiser, and would stand in front of the sanitizers' own checks
    # of the same calls: a Debug or sanitized build keeps the rest.
    if(MOVENTA_SANITIZE)
        list(FILTER preprocessor_flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
    endif()
    string(JOIN " " flags ${preprocessor_flags} ${compiler_flags} ${linker_flags})
    message(STATUS "Debian hardening: ${flags}")
    list(TRANSFORM preprocessor_flags REPLACE "^(-D_FORTIFY_SOURCE.*)$"
         "$<$<NOT:$<CONFIG:Debug>>:\\1>")
    add_compile_options(${preprocessor_flags} ${compiler_flags})
    add_link_options(${linker_flags})
else()
    message(STATUS "Debian hardening: off")
endif()
