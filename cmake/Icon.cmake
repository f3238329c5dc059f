# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# The program's icon, drawn once as data/<app id>.svg: the build lays it out as a hicolor icon
# theme under icons/ in the build folder, the scalable drawing and a PNG rendered from it at every
# usual size. The install rules install that tree, and the window carries the PNGs as its
# built-in copy (moventa_embed_icon).
#
# The files are made by the custom commands of this directory, which only the target moventa_icon
# runs: every target that reads them must depend on that target, or a generator that builds each
# directory by itself (Unix Makefiles) finds no rule for them in the other directories.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(MOVENTA_ICON_SOURCE ${PROJECT_SOURCE_DIR}/data/${MOVENTA_APP_ID}.svg)
set(MOVENTA_ICON_THEME_DIR ${PROJECT_BINARY_DIR}/icons)
set(MOVENTA_ICON_SIZES 16 22 24 32 48 64 128 256)

set(MOVENTA_ICON_SVG ${MOVENTA_ICON_THEME_DIR}/hicolor/scalable/apps/${MOVENTA_APP_ID}.svg)
add_custom_command(OUTPUT ${MOVENTA_ICON_SVG}
    COMMAND ${CMAKE_COMMAND} -E copy ${MOVENTA_ICON_SOURCE} ${MOVENTA_ICON_SVG}
    DEPENDS ${MOVENTA_ICON_SOURCE}
    VERBATIM)
set(MOVENTA_ICON_PNGS "")
foreach(size IN LISTS MOVENTA_ICON_SIZES)
    set(png ${MOVENTA_ICON_THEME_DIR}/hicolor/${size}x${size}/apps/${MOVENTA_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MOVENTA_ICON_THEME_DIR}/hicolor/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${MOVENTA_ICON_SOURCE}
        DEPENDS ${MOVENTA_ICON_SOURCE}
        COMMENT "Rendering the icon at ${size}x${size}"
        VERBATIM)
    list(APPEND MOVENTA_ICON_PNGS ${png})
endforeach()
add_custom_target(moventa_icon ALL DEPENDS ${MOVENTA_ICON_SVG} ${MOVENTA_ICON_PNGS})

# moventa_embed_icon(<target>): embeds the icon's PNGs into <target> as the resource "/icons",
# laid out as in the theme (/icons/<size>x<size>/apps/<app id>.png). The resource is compiled in
# targets of its own (an object library for a static library), which wait for the PNGs too.
function(moventa_embed_icon target)
    qt_add_resources(${target} moventa_icon PREFIX /icons BASE ${MOVENTA_ICON_THEME_DIR}/hicolor
                     FILES ${MOVENTA_ICON_PNGS} OUTPUT_TARGETS resource_targets)
    foreach(dependent IN ITEMS ${target} ${resource_targets})
        add_dependencies(${dependent} moventa_icon)
    endforeach()
    set_property(GLOBAL PROPERTY MOVENTA_ICON_RESOURCE_TARGETS ${resource_targets})
endfunction()
