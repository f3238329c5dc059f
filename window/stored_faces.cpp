// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/stored_faces.h"

#include <QFont>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace moventa {

namespace {

// Each property is optional: an absent one leaves that part of the font alone, and a control with
// neither gets no setFont call.
void ApplyStoredFace(QWidget &control)
{
    const QVariant pixelSize = control.property("pixelSize");
    const QVariant families = control.property("families");
    if (!pixelSize.isValid() && !families.isValid()) {
        return;
    }
    QFont face = control.font();
    if (families.isValid()) {
        face.setFamilies(families.toStringList());
    }
    if (pixelSize.isValid()) {
        // A QFont holds one size, so pixels replace points: 10 points with pixelSize 16 becomes 16
        // pixels.
        face.setPixelSize(pixelSize.toInt());
    }
    control.setFont(face);
}

} // namespace

void ApplyStoredFaces(QWidget &root)
{
    ApplyStoredFace(root);
    // findChildren descends through every level but leaves out the root itself, hence the separate
    // call before the loop.
    for (QWidget *control : root.findChildren<QWidget *>()) {
        ApplyStoredFace(*control);
        if (control->isWindow()) {
            InheritFace(*control);
        }
    }
}

// A window inherits nothing from its parent unless it asks to.
void InheritFace(QWidget &window)
{
    window.setAttribute(Qt::WA_WindowPropagation);
}

} // namespace moventa
