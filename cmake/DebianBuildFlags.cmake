# Debian's hardening, as dpkg-buildflags gives it to every Debian package: a position-independent
# executable, the stack protector, fortified C library calls, format checks, and read-only
# relocations bound at start (relro, bindnow). Only the hardening flags are taken; the build type
# keeps choosing the optimisation and the debugging information.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_default OFF)
if(DPKG_BUILDFLAGS AND NOT MOVENTA_SANITIZE)
    set(hardening_default ON)
endif()
option(MOVENTA_DEBIAN_HARDENING "Build with Debian's hardening flags from dpkg-buildflags"
       ${hardening_default})

if(MOVENTA_DEBIAN_HARDENING)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "MOVENTA_DEBIAN_HARDENING needs dpkg-buildflags (package dpkg-dev)")
    endif()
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
    message(STATUS "Debian hardening: ${preprocessor_flags} ${compiler_flags} ${linker_flags}")

    # Fortified calls need the optimiser; a Debug build keeps the rest.
    foreach(flag IN LISTS preprocessor_flags)
        if(flag MATCHES "^-D_FORTIFY_SOURCE")
            add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
        else()
            add_compile_options(${flag})
        endif()
    endforeach()
    add_compile_options(${compiler_flags})
    add_link_options(${linker_flags})
elseif(MOVENTA_SANITIZE)
    message(STATUS "Debian hardening: off in the sanitized build")
endif()
