# The program's icon, drawn once as data/<app id>.svg: the build lays it out as a hicolor icon
# theme under icons/ in the build folder, the scalable drawing and a PNG rendered from it at every
# usual size. The install rules install that tree, and the window carries the PNGs as its
# built-in copy.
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
