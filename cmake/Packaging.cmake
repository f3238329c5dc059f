# The Debian package: `cpack -G DEB` in the build folder gives moventa_<version>-<release>_<arch>.deb
# with everything that the install rules put under /usr, laid out as Debian's policy wants a game
# (cmake/DebianPackage.cmake): the executable in /usr/games, stripped as dh_strip strips, and the
# Debian changelog (data/changelog.Debian.in, whose latest entry is this version) in its
# documentation, and lintian's overrides.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moventa)
set(CPACK_PACKAGE_VENDOR "Moventa-Team")
set(CPACK_PACKAGE_CONTACT "Moventa-Team <moventa@moventa.lu>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mental-arithmetic game in Luxembourgish")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Moventa draws four, five, six or eight different numbers and a target\n"
    "that a hidden chain of steps reaches from them. The player builds a chain\n"
    "of their own with addition, subtraction, multiplication and division,\n"
    "using every number exactly once. Each step is checked as it is entered,\n"
    "the final result is judged against the target, and a coloured percentage\n"
    "of correct answers is kept. All the texts of the game are in\n"
    "Luxembourgish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MOVENTA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the faces of the window come from no library: Carlito
# for the labels and buttons, Inconsolata for the rules text, and DejaVu as their fallback.
set(MOVENTA_DEB_FONT_DEPENDS "fonts-crosextra-carlito, fonts-inconsolata, fonts-dejavu-core"
    CACHE STRING "Font packages that the Debian package depends on")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${MOVENTA_DEB_FONT_DEPENDS}")
# Qt's platform plugin for a Wayland session; without it Qt opens the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
set(CPACK_MOVENTA_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_MOVENTA_STRIP ${CMAKE_STRIP})
set(CPACK_MOVENTA_DEBIAN_CHANGELOG ${MOVENTA_DEBIAN_CHANGELOG})
set(CPACK_MOVENTA_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/data/moventa.lintian-overrides)

include(CPack)
