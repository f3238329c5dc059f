// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The faces that the stored layout gives its controls beyond what a font in a .ui file holds: a
// size in pixels (the dynamic property "pixelSize", a whole number) and families to choose from in
// order ("families", a list). Both are applied to the control's own font, which keeps everything
// else the layout set on it (bold, underline) and inherits the rest from the window.

class QWidget;

namespace moventa {

// Applies the stored faces to every control under the root, the root included, and lets every
// window that the root owns (its drop-down menus, the About notice) take its face and palette from
// the window it belongs to, as the controls inside the root do.
void ApplyStoredFaces(QWidget &root);

// Lets a window of its own that belongs to the main window, such as a message box, take its face
// and palette from its parent instead of the toolkit's defaults.
void InheritFace(QWidget &window);

} // namespace moventa
