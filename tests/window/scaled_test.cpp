// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The window on a scaled screen (QT_SCALE_FACTOR, one factor per run, under Xvfb): the client
// area, every control and every text grow as one by the factor, in the device pixels of the X
// server, no caption or field text is cut off, and the rules still show all twelve lines. The
// screenshot of each factor is kept in the build tree.

#include "tests/window/window_fixture.h"
#include "tests/window/x_display.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace {

using windowtest::Choose;
using windowtest::Click;
using windowtest::ClientArea;
using windowtest::Device;
using windowtest::Factor;
using windowtest::MessageBoxes;
using windowtest::RulesBackground;
using windowtest::ScoreLabelBlue;
using windowtest::WindowFixture;

// The geometry of every control of the client area, as the stored layout gives it.
QMap<QString, QRect> StoredGeometries()
{
    QFile file(TfMoventa::StoredLayout);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader layout(&file);
    QMap<QString, QRect> geometries;
    QStringList widgets;
    while (!layout.atEnd()) {
        layout.readNext();
        if (layout.isStartElement() && layout.name() == QLatin1String("widget")) {
            widgets << layout.attributes().value("name").toString();
        } else if (layout.isEndElement() && layout.name() == QLatin1String("widget")) {
            widgets.removeLast();
        } else if (layout.isStartElement() && layout.name() == QLatin1String("property") &&
                   layout.attributes().value("name") == QLatin1String("geometry") &&
                   widgets.size() == 3 && widgets[1] == QLatin1String("centralWidget")) {
            QMap<QString, int> edges;
            while (!(layout.isEndElement() && layout.name() == QLatin1String("rect"))) {
                layout.readNext();
                if (layout.isStartElement() && layout.name() != QLatin1String("rect")) {
                    const QString edge = layout.name().toString();
                    edges[edge] = layout.readElementText().toInt();
                }
            }
            geometries[widgets.last()] = {edges["x"], edges["y"], edges["width"], edges["height"]};
        }
    }
    EXPECT_FALSE(layout.hasError()) << layout.errorString().toStdString();
    return geometries;
}

int Distance(const QColor &one, const QColor &other)
{
    return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
           std::abs(one.blue() - other.blue());
}

// The width of the ink in a picture, in its pixels: the columns that hold a pixel nearer to the
// colour of the text than to the background.
int InkWidth(const QImage &picture, const QColor &ink)
{
    const QColor background = picture.pixelColor(0, 0);
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (Distance(pixel, ink) < Distance(pixel, background)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

// The widget's picture as it would be on a screen that is not scaled: one device pixel to each of
// the window's pixels.
QImage Unscaled(QWidget *widget, const QRect &area)
{
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    picture.fill(widget->palette().color(QPalette::Window));
    widget->render(&picture, {}, QRegion(area));
    return picture;
}

class Scaling : public WindowFixture
{};

TEST_F(Scaling, ClientAreaAndEveryControlGrowByTheFactor)
{
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb") << "runs on an X display only";
    const double factor = Factor();
    std::cout << "scale factor " << factor << '\n';
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), factor);

    const std::optional<QRect> native = windowtest::ServerGeometry(*window);
    ASSERT_TRUE(native.has_value());
    const int menuBar = Device(window->centralWidget()->y());
    EXPECT_NEAR(native->x(), Device(202), 2);
    EXPECT_NEAR(native->y(), Device(24), 2);
    EXPECT_NEAR(native->width(), Device(ClientArea.width()), 2);
    EXPECT_NEAR(native->height() - menuBar, Device(ClientArea.height()), 2);

    const QMap<QString, QRect> stored = StoredGeometries();
    const QList<QWidget *> children =
        window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(stored.size(),
              std::count_if(children.cbegin(), children.cend(),
                            [](const QWidget *child) { return !child->isWindow(); }));
    for (auto control = stored.cbegin(); control != stored.cend(); ++control) {
        SCOPED_TRACE(control.key().toStdString());
        auto *widget = window->centralWidget()->findChild<QWidget *>(control.key());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.value());
        const QSize picture = widget->grab().size();
        EXPECT_NEAR(picture.width(), Device(control.value().width()), 1);
        EXPECT_NEAR(picture.height(), Device(control.value().height()), 1);
    }

    // On the screen: the rules box and every visible field fill their scaled rectangles, in
    // their own background up to their edges and not beyond, and the score label is blue.
    const QPoint client = native->topLeft() + QPoint(0, menuBar);
    const QRect rules = Device(stored["memoRules"]).translated(client);
    const int inset = Device(4);
    const QPoint insideRules = rules.bottomRight() - QPoint(inset, inset);
    const QString name = QStringLiteral("scaled_%1").arg(factor);
    const QImage screen = windowtest::ScreenshotWhen(name, [&](const QImage &picture) {
        return picture.pixelColor(insideRules) == RulesBackground;
    });
    ASSERT_EQ(screen.pixelColor(insideRules), RulesBackground);
    screen.copy(*native).save(windowtest::ScreenshotPath(name));
    std::cout << "screenshot " << windowtest::ScreenshotPath(name).toStdString() << '\n';
    for (const QPoint corner :
         {rules.bottomRight() + QPoint(-inset, -inset), rules.bottomLeft() + QPoint(inset, -inset),
          rules.topRight() + QPoint(-inset, inset)}) {
        EXPECT_EQ(screen.pixelColor(corner), RulesBackground) << corner.x() << "," << corner.y();
    }
    EXPECT_NE(screen.pixelColor(rules.bottomRight() + QPoint(inset, inset)), RulesBackground);

    const QRect label = Device(stored["Label4"]).translated(client);
    EXPECT_GT(windowtest::PixelsOf(screen, label, ScoreLabelBlue), 100 * factor * factor);

    for (QLineEdit *field : window->centralWidget()->findChildren<QLineEdit *>()) {
        if (!field->isVisible()) {
            continue;
        }
        SCOPED_TRACE(field->objectName().toStdString());
        const QColor base = field->palette().color(QPalette::Base);
        const QRect box = Device(stored[field->objectName()]).translated(client);
        const QPoint middle = box.center();
        const int outside = Device(2);
        EXPECT_EQ(screen.pixelColor(box.left() + inset, middle.y()), base);
        EXPECT_EQ(screen.pixelColor(box.right() - inset, middle.y()), base);
        EXPECT_EQ(screen.pixelColor(middle.x(), box.top() + inset), base);
        EXPECT_EQ(screen.pixelColor(middle.x(), box.bottom() - inset), base);
        EXPECT_NE(screen.pixelColor(box.left() - outside, middle.y()), base);
        EXPECT_NE(screen.pixelColor(box.right() + outside, middle.y()), base);
        EXPECT_NE(screen.pixelColor(middle.x(), box.top() - outside), base);
        EXPECT_NE(screen.pixelColor(middle.x(), box.bottom() + outside), base);
    }
}

// The faces grow with the screen, those given in pixels as well as those given in points: each
// keeps its size in the window's pixels, and its text's ink is as wide in device pixels as on a
// screen that is not scaled, times the factor.
TEST_F(Scaling, TextsGrowByTheFactor)
{
    const std::pair<QWidget *, QPalette::ColorRole> texts[] = {
        {window->Label1, QPalette::WindowText},      {window->Label4, QPalette::WindowText},
        {window->laSolution1, QPalette::WindowText}, {window->btQuestion, QPalette::ButtonText},
        {window->btCA, QPalette::ButtonText},
    };
    const QFont standard = window->font();
    for (const auto &[widget, role] : texts) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const QFont face = widget->font();
        if (qobject_cast<QPushButton *>(widget) != nullptr) {
            EXPECT_EQ(face.pointSizeF(), standard.pointSizeF());
            EXPECT_EQ(QFontInfo(face).pixelSize(), QFontInfo(standard).pixelSize());
        } else {
            EXPECT_EQ(QFontInfo(face).pixelSize(), 17);
        }
        // A button's picture inside its frame, so that its top left pixel is the background.
        const int frame = qobject_cast<QPushButton *>(widget) != nullptr ? 4 : 0;
        const QRect area = widget->rect().adjusted(frame, frame, -frame, -frame);
        const QColor ink = widget->palette().color(role);
        const int unscaled = InkWidth(Unscaled(widget, area), ink);
        const int drawn = InkWidth(widget->grab(area).toImage(), ink);
        const int expected = static_cast<int>(std::lround(unscaled * Factor()));
        std::cout << widget->objectName().toStdString() << ": ink " << drawn
                  << " device pixels wide, " << unscaled << " unscaled\n";
        EXPECT_NEAR(drawn, expected, std::max(3, expected / 10));
    }
}

// The width left for text inside a field's frame and margins.
int TextRoom(QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    constexpr int LineEditMargin = 2; // QLineEdit's own space on either side of its text
    return contents.width() - margins.left() - margins.right() - 2 * LineEditMargin;
}

// With eight numbers up to 100 and the program's own chain shown, no caption, label or field text
// is wider than its control, and the rules still show all twelve lines in their box.
TEST_F(Scaling, NoTextIsCutOff)
{
    MessageBoxes boxes;
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Zuelen", "8"}));
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Maximum", "100"}));
    Click(window->btQuestion);
    Click(window->btAnswer);
    ASSERT_FALSE(window->edSolution7->text().isEmpty());

    QWidget *client = window->centralWidget();
    for (QPushButton *button : client->findChildren<QPushButton *>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()),
                  button->width() - 2 * frame);
    }
    for (QLineEdit *field : client->findChildren<QLineEdit *>()) {
        SCOPED_TRACE(field->objectName().toStdString() + ": " + field->text().toStdString());
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), TextRoom(field));
        EXPECT_LE(field->fontMetrics().height(), field->height());
    }
    for (QLabel *label : client->findChildren<QLabel *>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->fontMetrics().height(), label->height());
    }

    QPlainTextEdit *rules = window->memoRules;
    EXPECT_EQ(rules->document()->blockCount(), 12);
    for (QTextBlock block = rules->document()->firstBlock().next(); block.isValid();
         block = block.next()) {
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    QTextCursor end(rules->document());
    end.movePosition(QTextCursor::End);
    EXPECT_LE(rules->cursorRect(end).bottom(), rules->viewport()->height());
}

} // namespace
