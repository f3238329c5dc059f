# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
#
# What a player's desktop session sets to change how Qt programs look and where they open: its
# scaling, font resolution, platform theme and style, plug-in path, input method, and a Wayland
# session that a program started on the tests' X display would otherwise open in. The tests and
# the benchmarks' trial runs start from none of them, so that what they expect does not depend on
# the desktop they are run from; a test that needs one of them sets it itself.
set(MOVENTA_DESKTOP_SESSION_VARIABLES
    QT_SCALE_FACTOR
    QT_SCREEN_SCALE_FACTORS
    QT_AUTO_SCREEN_SCALE_FACTOR
    QT_ENABLE_HIGHDPI_SCALING
    QT_SCALE_FACTOR_ROUNDING_POLICY
    QT_USE_PHYSICAL_DPI
    QT_FONT_DPI
    QT_QPA_PLATFORMTHEME
    QT_STYLE_OVERRIDE
    QT_PLUGIN_PATH
    QT_IM_MODULE
    XMODIFIERS
    WAYLAND_DISPLAY
    XDG_SESSION_TYPE
    XDG_CURRENT_DESKTOP
    DESKTOP_SESSION
    KDE_FULL_SESSION
    KDE_SESSION_VERSION
    GNOME_DESKTOP_SESSION_ID
)

# The same, as a test's ENVIRONMENT_MODIFICATION.
set(MOVENTA_WITHOUT_DESKTOP_SESSION "")
foreach(variable IN LISTS MOVENTA_DESKTOP_SESSION_VARIABLES)
    list(APPEND MOVENTA_WITHOUT_DESKTOP_SESSION "${variable}=unset:")
endforeach()
