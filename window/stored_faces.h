#pragma once

// The faces that the stored layout gives its controls beyond what a font in a .ui file holds: a
// size in pixels (the dynamic property "pixelSize", a whole number) and families to choose from in
// order ("families", a list). Both are applied to the control's own font, which keeps everything
// else the layout set on it (bold, underline) and inherits the rest from the window.

class QWidget;

namespace moventa {

// Applies the stored faces to every control under the root, the root included.
void ApplyStoredFaces(QWidget &root);

} // namespace moventa
