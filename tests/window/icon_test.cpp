// The window's own icon: the desktop's icon theme's copy where the game's icon is installed there,
// the copy built into the program where it is not, at every size the build renders; and the About
// notice without any icon.

#include "tests/window/window_fixture.h"
#include "window/about_notice.h"
#include "window/app_icon.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

using windowtest::WindowFixture;

const QList<int> RenderedSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The build's rendering of the icon at one size, as the install rules install it.
QString RenderedIcon(int size)
{
    return QStringLiteral(MOVENTA_ICON_THEME_DIR "/hicolor/%1x%1/apps/%2.png")
        .arg(size)
        .arg(MoventaIconName);
}

QList<int> SizesOf(const QIcon &icon)
{
    QList<int> sizes;
    for (const QSize size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes << size.width();
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Each test builds the window with icon themes searched only in a folder of its own: empty, or
// holding a hicolor theme into which the game's icon was installed. The desktop's icon themes are
// put back afterwards.
class WindowIcon : public ::testing::Test
{
protected:
    ~WindowIcon() override
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_themeName);
    }

    // A hicolor theme, as a desktop has it, with the build's PNGs of the icon in it.
    void InstallIconIntoTheme()
    {
        QStringList directories;
        for (const int size : RenderedSizes) {
            directories << QStringLiteral("%1x%1/apps").arg(size);
        }
        QString index = QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=%1\n")
                            .arg(directories.join(QLatin1Char(',')));
        for (const int size : RenderedSizes) {
            const QString directory = QStringLiteral("%1x%1/apps").arg(size);
            index += QStringLiteral("\n[%1]\nSize=%2\nContext=Applications\nType=Fixed\n")
                         .arg(directory)
                         .arg(size);
            ASSERT_TRUE(QDir(m_themes.path()).mkpath(QStringLiteral("hicolor/") + directory));
            ASSERT_TRUE(QFile::copy(
                RenderedIcon(size),
                m_themes.filePath(
                    QStringLiteral("hicolor/%1/%2.png").arg(directory).arg(MoventaIconName))));
        }
        QFile file(m_themes.filePath(QStringLiteral("hicolor/index.theme")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index.toUtf8());
    }

    std::unique_ptr<TfMoventa> WindowUnderTheseThemes()
    {
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        return std::make_unique<TfMoventa>();
    }

private:
    QStringList m_searchPaths = QIcon::themeSearchPaths();
    QString m_themeName = QIcon::themeName();
    QTemporaryDir m_themes;
};

TEST_F(WindowIcon, IsTheThemesCopyWhereTheGameIsInstalled)
{
    InstallIconIntoTheme();
    const auto window = WindowUnderTheseThemes();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.name(), MoventaIconName);
    EXPECT_EQ(SizesOf(icon), RenderedSizes);
}

TEST_F(WindowIcon, IsTheBuiltInCopyWhereTheThemeLacksIt)
{
    const auto window = WindowUnderTheseThemes();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.name().isEmpty()) << "found in an empty theme: " << icon.name().toStdString();
    EXPECT_EQ(SizesOf(icon), RenderedSizes);
    // The built-in copy is the build's own rendering, pixel for pixel, at every size.
    for (const int size : RenderedSizes) {
        SCOPED_TRACE(size);
        const QImage builtIn = icon.pixmap(QSize(size, size)).toImage();
        const QImage rendered(RenderedIcon(size));
        ASSERT_FALSE(rendered.isNull()) << RenderedIcon(size).toStdString();
        EXPECT_EQ(builtIn.size(), QSize(size, size));
        // Premultiplied, as a pixmap holds its pixels.
        EXPECT_TRUE(builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

class AboutNoticeIcon : public WindowFixture
{};

TEST_F(AboutNoticeIcon, ShowsNoneNotEvenTheWindows)
{
    ASSERT_FALSE(window->windowIcon().isNull());
    AboutNotice *notice = window->pnAbout;
    EXPECT_TRUE(notice->windowIcon().isNull());
    for (const QLabel *label : notice->findChildren<QLabel *>()) {
        EXPECT_TRUE(label->pixmap().isNull()) << label->text().toStdString();
    }
}

} // namespace
