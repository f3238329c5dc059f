// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window under the desktop's palette, light or dark: text that stands on a background of the
// layout's own (the rules, the About notice, the coloured score) stays dark enough to be read, by
// the colours the widgets paint with and by the pixels they draw; every other text follows the
// palette.

#include "tests/window/window_fixture.h"
#include "tests/window/x_display.h"
#include "window/about_notice.h"
#include "window/screen_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>

namespace {

using moventa::Contrast;
using moventa::ReadableContrast;

constexpr int InkTolerance = 48; // per channel, for the edges of anti-aliased glyphs

int ChannelDistance(const QColor &one, const QColor &other)
{
    return std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                     std::abs(one.blue() - other.blue())});
}

// A dark desktop theme: dark window and field backgrounds, light text (Breeze Dark's colours).
QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(49, 54, 59);
    const QColor base(35, 38, 41);
    const QColor light(239, 240, 241);
    const QColor greyed(110, 116, 122);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? greyed : light;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
        dark.setColor(group, QPalette::HighlightedText, light);
    }
    return dark;
}

struct Theme
{
    const char *name;
    std::optional<QPalette> palette; // none: the toolkit's own
};

const Theme Themes[] = {{"light", std::nullopt}, {"dark", DarkPalette()}};

// The theme's palette for the application while it lives, and the one before it afterwards.
class ThemeScope
{
public:
    explicit ThemeScope(const Theme &theme) : m_saved(QApplication::palette())
    {
        if (theme.palette) {
            QApplication::setPalette(*theme.palette);
        }
    }
    ~ThemeScope() { QApplication::setPalette(m_saved); }
    ThemeScope(const ThemeScope &) = delete;
    ThemeScope &operator=(const ThemeScope &) = delete;

private:
    QPalette m_saved;
};

// The main window of a theme, shown, with the About notice open beside it.
struct ThemedWindow
{
    explicit ThemedWindow(const Theme &theme) : scope(theme)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.mHelpAboutClick();
        EXPECT_TRUE(window.pnAbout->isVisible());
    }

    [[nodiscard]] moventa::Form &form() { return window.form(); }

    ThemeScope scope;
    TfMoventa window;
};

// One text on a background that the layout fixes: the widget whose palette paints the text, and
// the part of a rendered widget in which that text stands.
struct TextOnBackground
{
    const char *what;
    QColor background;
    std::function<QWidget *(ThemedWindow &)> painter;
    std::function<QImage(ThemedWindow &)> picture;
};

QImage Inside(QWidget *widget, QRect area)
{
    return widget->grab(area).toImage();
}

// Sets the score as the game does after a round, and gives the field's picture inside its frame.
std::function<QImage(ThemedWindow &)> Score(const char *text, moventa::Colour colour)
{
    return [text, colour](ThemedWindow &themed) {
        themed.form().edCorrect().setText(text);
        themed.form().edCorrect().setBackground(colour);
        QLineEdit *field = themed.window.edCorrect;
        return Inside(field, field->rect().adjusted(4, 4, -4, -4));
    };
}

QLabel *NoticeLabel(ThemedWindow &themed, const QString &text)
{
    for (auto *label : themed.window.pnAbout->findChildren<QLabel *>()) {
        if (label->text() == text) {
            return label;
        }
    }
    ADD_FAILURE() << "no label " << text.toStdString() << " on the notice";
    return nullptr;
}

QLabel *NoticeTitle(ThemedWindow &themed)
{
    return NoticeLabel(themed, themed.window.pnAbout->title());
}

QLabel *NoticeText(ThemedWindow &themed)
{
    return NoticeLabel(themed, themed.window.pnAbout->text());
}

QAbstractButton *NoticeCross(ThemedWindow &themed)
{
    return themed.window.pnAbout->findChild<QAbstractButton *>();
}

QWidget *RulesText(const ThemedWindow &themed)
{
    return themed.window.memoRules;
}

QWidget *ScoreField(const ThemedWindow &themed)
{
    return themed.window.edCorrect;
}

std::vector<TextOnBackground> TextsOnFixedBackgrounds()
{
    const QColor rules(255, 251, 240);
    const QColor notice(255, 255, 220);
    return {
        {"rules text", rules, RulesText,
         [](ThemedWindow &t) {
             return Inside(t.window.memoRules, t.window.memoRules->contentsRect());
         }},
        {"notice title", notice, NoticeTitle,
         [](ThemedWindow &t) { return Inside(t.window.pnAbout, NoticeTitle(t)->geometry()); }},
        {"notice text", notice, NoticeText,
         [](ThemedWindow &t) { return Inside(t.window.pnAbout, NoticeText(t)->geometry()); }},
        {"notice close button", notice, NoticeCross,
         [](ThemedWindow &t) { return Inside(t.window.pnAbout, NoticeCross(t)->geometry()); }},
        {"score on red", QColor(255, 0, 0), ScoreField, Score("33,33 %", {255, 0, 0})},
        {"score on yellow", QColor(255, 255, 0), ScoreField, Score("50 %", {255, 255, 0})},
        {"score on green", QColor(0, 255, 0), ScoreField, Score("100 %", {0, 255, 0})},
    };
}

QColor MostFrequent(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}

// The ink of the text: the pixel that stands out most against the background.
QColor MostContrasting(const QImage &picture, const QColor &background)
{
    QColor ink = background;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (Contrast(pixel, background) > Contrast(ink, background)) {
                ink = pixel;
            }
        }
    }
    return ink;
}

TEST(Theme, TextOnTheLayoutsBackgroundsIsReadableUnderLightAndDarkPalettes)
{
    for (const Theme &theme : Themes) {
        ThemedWindow themed(theme);
        for (const TextOnBackground &row : TextsOnFixedBackgrounds()) {
            SCOPED_TRACE(std::string(theme.name) + " palette, " + row.what);
            const QImage picture = row.picture(themed);
            QWidget *painter = row.painter(themed);
            ASSERT_NE(painter, nullptr);
            const QColor text = painter->palette().color(painter->foregroundRole());
            std::cout << theme.name << " palette, " << row.what << ": text "
                      << text.name().toStdString() << " on " << row.background.name().toStdString()
                      << ", contrast " << Contrast(text, row.background) << " : 1\n";
            EXPECT_GE(Contrast(text, row.background), ReadableContrast)
                << text.name().toStdString();

            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(MostFrequent(picture), row.background);
            const QColor ink = MostContrasting(picture, row.background);
            EXPECT_GE(Contrast(ink, row.background), ReadableContrast) << ink.name().toStdString();
            EXPECT_LE(ChannelDistance(ink, text), InkTolerance)
                << "drawn " << ink.name().toStdString() << ", palette "
                << text.name().toStdString();
        }
        // The window as the theme shows it, with the last score in green.
        const QString picture =
            windowtest::ScreenshotPath(QStringLiteral("theme_%1").arg(theme.name));
        EXPECT_TRUE(themed.window.grab().save(picture)) << picture.toStdString();
    }
}

// The rest of the window keeps the toolkit's look in either palette: its texts take the palette's
// colours, the score field takes them back when its colour is reset, and the score label stays
// blue, readable on the window's background.
TEST(Theme, EveryOtherTextFollowsThePalette)
{
    for (const Theme &theme : Themes) {
        SCOPED_TRACE(theme.name);
        ThemedWindow themed(theme);
        const QPalette palette = QApplication::palette();
        themed.form().edCorrect().setBackground({255, 0, 0});
        themed.form().edCorrect().resetBackground();
        TfMoventa &w = themed.window;
        const std::pair<QWidget *, QPalette::ColorRole> texts[] = {
            {w.Label1, QPalette::WindowText},      {w.Label3, QPalette::WindowText},
            {w.laSolution1, QPalette::WindowText}, {w.edResult, QPalette::Text},
            {w.edSolution1, QPalette::Text},       {w.edCorrect, QPalette::Text},
            {w.btQuestion, QPalette::ButtonText},  {w.btPlus, QPalette::ButtonText},
        };
        for (const auto &[control, role] : texts) {
            EXPECT_EQ(control->palette().color(role), palette.color(role))
                << control->objectName().toStdString();
        }
        EXPECT_EQ(w.edCorrect->palette().color(QPalette::Base), palette.color(QPalette::Base));

        // The score label keeps the layout's blue on a light window and takes a lighter blue of
        // the same hue on a dark one.
        const QColor blue = w.Label4->palette().color(w.Label4->foregroundRole());
        const QColor window = palette.color(QPalette::Window);
        if (!theme.palette) {
            EXPECT_EQ(blue, QColor(0, 0, 255));
        }
        EXPECT_EQ(blue.hsvHue(), 240) << blue.name().toStdString();
        EXPECT_EQ(blue.blue(), 255) << blue.name().toStdString();
        EXPECT_GE(Contrast(blue, window), ReadableContrast) << blue.name().toStdString();
        std::cout << theme.name << " palette: \"Richteg Äntwerten:\" in "
                  << blue.name().toStdString() << " on " << window.name().toStdString()
                  << ", contrast " << Contrast(blue, window) << " : 1\n";
    }
}

// The ratio by which every text here is judged, at figures that WCAG 2's own examples give.
TEST(Theme, ContrastIsWcagsRatio)
{
    struct Case
    {
        QColor one;
        QColor other;
        double ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},         {Qt::white, Qt::black, 21.0},
        {Qt::white, Qt::white, 1.0},          {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0, 0, 255), Qt::white, 8.59}, {QColor(0, 0, 255), QColor(50, 50, 50), 1.49},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.one.name().toStdString() + " on " + row.other.name().toStdString());
        EXPECT_NEAR(Contrast(row.one, row.other), row.ratio, 0.005);
    }
}

} // namespace
