// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window's own icon: the copy built into the program, at the sizes a window's icon is shown,
// whether or not the desktop's icon theme holds the game's icon; given only once the window has
// painted its first frame; and the About notice without any icon.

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
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {

using windowtest::WindowFixture;

const QList<int> RenderedSizes = {16, 22, 24, 32, 48, 64, 128, 256};
const QList<int> ShownSizes(std::begin(moventa::WindowIconSizes),
                            std::end(moventa::WindowIconSizes));

// The build's rendering of the icon at one size, as the install rules install it.
QString RenderedIcon(int size)
{
    return QStringLiteral(MOVENTA_ICON_THEME_DIR "/hicolor/%1x%1/apps/%2.png")
        .arg(size)
        .arg(moventa::MoventaIconName);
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
            ASSERT_TRUE(QFile::copy(RenderedIcon(size),
                                    m_themes.filePath(QStringLiteral("hicolor/%1/%2.png")
                                                          .arg(directory)
                                                          .arg(moventa::MoventaIconName))));
        }
        QFile file(m_themes.filePath(QStringLiteral("hicolor/index.theme")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index.toUtf8());
    }

    // The window, shown under these themes, once it has painted and taken its icon.
    std::unique_ptr<TfMoventa> WindowUnderTheseThemes()
    {
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        auto window = std::make_unique<TfMoventa>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window->windowIcon().isNull(); }));
        return window;
    }

private:
    QStringList m_searchPaths = QIcon::themeSearchPaths();
    QString m_themeName = QIcon::themeName();
    QTemporaryDir m_themes;
};

// Notes whether a window had an icon of its own while it painted its first frame.
class FirstPaint final : public QObject
{
public:
    [[nodiscard]] bool seen() const { return m_seen; }
    [[nodiscard]] bool iconWhilePainting() const { return m_icon; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            m_icon = !static_cast<QWidget *>(watched)->windowIcon().isNull();
        }
        return false;
    }

private:
    bool m_seen = false;
    bool m_icon = false;
};

// The built-in copy is the build's own rendering, pixel for pixel, at every size it has.
void ExpectTheBuiltInCopy(const QIcon &icon)
{
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.name().isEmpty()) << "taken from the theme: " << icon.name().toStdString();
    EXPECT_EQ(SizesOf(icon), ShownSizes);
    for (const int size : ShownSizes) {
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

TEST_F(WindowIcon, IsTheBuiltInCopyWhereTheThemeHoldsTheGame)
{
    InstallIconIntoTheme();
    ExpectTheBuiltInCopy(WindowUnderTheseThemes()->windowIcon());
}

TEST_F(WindowIcon, IsTheBuiltInCopyWhereTheThemeLacksIt)
{
    ExpectTheBuiltInCopy(WindowUnderTheseThemes()->windowIcon());
}

// The first frame does not wait for the icon: the window has none of its own while it paints it,
// and takes it afterwards.
TEST_F(WindowIcon, ComesAfterTheFirstFrame)
{
    TfMoventa window;
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    EXPECT_TRUE(window.windowIcon().isNull());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&firstPaint] { return firstPaint.seen(); }));
    EXPECT_FALSE(firstPaint.iconWhilePainting());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.windowIcon().isNull(); }));
}

class AboutNoticeIcon : public WindowFixture
{};

TEST_F(AboutNoticeIcon, ShowsNoneNotEvenTheWindows)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->windowIcon().isNull(); }));
    AboutNotice *notice = window->pnAbout;
    EXPECT_TRUE(notice->windowIcon().isNull());
    for (const QLabel *label : notice->findChildren<QLabel *>()) {
        EXPECT_TRUE(label->pixmap().isNull()) << label->text().toStdString();
    }
}

} // namespace
