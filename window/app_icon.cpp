#include "window/app_icon.h"

#include <QDirIterator>

namespace {

// The built-in copy: one PNG for each size, under :/icons/<size>x<size>/apps/.
constexpr auto BuiltInIcons = ":/icons";

} // namespace

QIcon MoventaIcon()
{
    QIcon builtIn;
    QDirIterator images(QLatin1String(BuiltInIcons), {MoventaIconName + QLatin1String(".png")},
                        QDir::Files, QDirIterator::Subdirectories);
    while (images.hasNext()) {
        builtIn.addFile(images.next());
    }
    return QIcon::fromTheme(MoventaIconName, builtIn);
}
