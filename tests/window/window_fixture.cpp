// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "tests/window/window_fixture.h"

#include "tests/support/designed_places.h"
#include "tests/support/random_play.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <QXmlStreamReader>
#include <map>
#include <ostream>

// Drives the real main window with simulated mouse input and reads back what it shows, so that
// tests can compare it with the game state and the layout. Buttons get their clicks directly,
// while menu choices travel through the window system, which needs a window that is already shown;
// the fixture waits for that in its constructor. Modal boxes are answered by a polling timer, and
// toolkit messages reach their recorder through one file-wide pointer. The value printers for Qt
// types stand at global scope, because GoogleTest finds them by argument-dependent lookup.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}

void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << point.x() << "," << point.y();
}

namespace windowtest {

void PrintTo(const ShownMessage &message, std::ostream *out)
{
    *out << '"' << message.caption.toStdString() << "\" / \"" << message.text.toStdString()
         << "\" / icon " << static_cast<int>(message.icon);
}

// A modal box that runs its own event loop still lets this timer fire, so the box is answered
// while the click that raised it has yet to return.
MessageBoxes::MessageBoxes()
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Another kind of modal widget gives a null cast and is left open; a box that is not on
        // the screen yet is taken at a later tick.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        shown.push_back({box->windowTitle(), box->text(), box->icon()});
        EXPECT_EQ(box->buttons().size(), 1) << "a message box has one button";
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        if (ok == nullptr) {
            ADD_FAILURE() << "a message box without OK";
            // Ends the box even so, since a caller waiting in its event loop would otherwise never
            // go on.
            box->done(0);
            return;
        }
        QFont text;
        QString spokenText;
        // The text's label is recognised by its content. If none matches, a default font and an
        // empty string are recorded, which keeps the lists in step.
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == box->text()) {
                text = label->font();
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
                spokenText =
                    accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
            }
        }
        spoken.push_back(spokenText);
        faces.push_back({text, ok->font()});
        okIcons.push_back(ok->icon());
        // The click comes last because it closes the box, after which the box and its button may
        // no longer exist.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    m_timer.start();
}

namespace {

// A Qt message handler is a plain function with no room for an object, so it finds the recorder
// here; there is one place, hence one recorder at a time.
ToolkitLines *Recording = nullptr;

void RecordLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The handler is installed just before the pointer is set, and the pointer is cleared just
    // before the handler is removed; messages in those gaps are dropped.
    if (Recording != nullptr) {
        Recording->lines << qFormatLogMessage(type, context, text);
    }
}

} // namespace

ToolkitLines::ToolkitLines() : m_passOn(qInstallMessageHandler(RecordLine))
{
    Recording = this;
}

ToolkitLines::~ToolkitLines()
{
    Recording = nullptr;
    qInstallMessageHandler(m_passOn);
}

void Click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickAt(QWidget *widget, QPoint position)
{
    // A menu is a top-level window of its own, so for a menu item this is the menu, not the main
    // window.
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    ASSERT_NE(handle, nullptr) << "a click on a widget that is not shown";
    const QPoint target = widget->mapTo(top, position);
    // More moves than a menu waits for before it believes the pointer moved.
    constexpr int Steps = 10;
    // For a target at (50, 8) the pointer passes (40, 8) to (49, 8) and then lands on (50, 8).
    for (int step = Steps; step > 0; --step) {
        QTest::mouseMove(handle, target - QPoint(step, 0));
    }
    QTest::mouseMove(handle, target);
    QTest::mouseClick(handle, Qt::LeftButton, {}, target);
}

namespace {

// A disabled action is returned too, so callers must check isEnabled themselves.
QAction *Offered(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *action : actions) {
        if (action->text() == caption && action->isVisible()) {
            return action;
        }
    }
    return nullptr;
}

bool WaitUntilShown(QMenu *menu)
{
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
}

} // namespace

// For "Astellungen", "Zuelen", "8" the first click opens the menu, the second the submenu, and the
// third must trigger the item. The captions must not be empty, and a single caption only opens its
// menu.
bool Choose(TfMoventa &window, const QStringList &captions)
{
    QMenuBar *bar = window.menuBar();
    QAction *top = Offered(bar->actions(), captions.front());
    if (top == nullptr || top->menu() == nullptr) {
        return false;
    }
    ClickAt(bar, bar->actionGeometry(top).center());
    QMenu *menu = top->menu();
    // A disabled menu fails at once here, without the two-second wait.
    if (!top->isEnabled() || !WaitUntilShown(menu)) {
        return false;
    }
    for (qsizetype i = 1; i < captions.size(); ++i) {
        QAction *item = Offered(menu->actions(), captions[i]);
        if (item == nullptr || !item->isEnabled()) {
            menu->close();
            return false;
        }
        bool ran = false;
        const QMetaObject::Connection watch =
            QObject::connect(item, &QAction::triggered, [&ran] { ran = true; });
        ClickAt(menu, menu->actionGeometry(item).center());
        // The lambda holds a reference to the local flag, so the connection must go before the
        // flag leaves scope.
        QObject::disconnect(watch);
        // An item with a submenu counts as chosen when that submenu opens; only an item without
        // one is judged by its triggered signal.
        if (item->menu() != nullptr) {
            menu = item->menu();
            if (!WaitUntilShown(menu)) {
                return false;
            }
        } else if (!ran) {
            menu->close();
            top->menu()->close();
            return false;
        }
    }
    return true;
}

QRect StoredPlace(const QString &name)
{
    QFile file(TfMoventa::StoredLayout);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader layout(&file);
    // The control's own geometry is its first rectangle, before any widget inside it starts.
    bool inControl = false;
    while (!layout.atEnd()) {
        layout.readNext();
        if (!layout.isStartElement()) {
            continue;
        }
        if (layout.name() == QLatin1String("widget")) {
            // Another widget starting first means that the control has no rectangle of its own;
            // reading on would return the inner widget's.
            if (inControl) {
                return {};
            }
            inControl = layout.attributes().value(QLatin1String("name")) == name;
        } else if (inControl && layout.name() == QLatin1String("rect")) {
            std::map<QString, int> fields;
            // Reads the rectangle's children in whatever order they stand; a missing one counts as
            // 0.
            while (layout.readNextStartElement()) {
                fields[layout.name().toString()] = layout.readElementText().toInt();
            }
            return {fields["x"], fields["y"], fields["width"], fields["height"]};
        }
    }
    // Reached when the name is not found and also on malformed XML, since atEnd is true after a
    // parse error.
    return {};
}

QRect DesignedPlace(const QString &name)
{
    const board::DesignedPlace place = board::DesignedPlaceOf(name.toStdString());
    return {place.x, place.y, place.width, place.height};
}

std::optional<QString> RunTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // The wait also fails when the program cannot be started, so a missing tool gives nothing,
    // just like a time-out, a crash or a non-zero exit code.
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QColor PixelOf(QWidget *widget, QPoint position)
{
    return widget->grab().toImage().pixelColor(position);
}

int PixelsOf(const QImage &picture, QRect area, QColor colour)
{
    int count = 0;
    // QRect's bottom and right are inclusive: an area with top 10 and height 3 covers rows 10 to
    // 12, and an empty area counts 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += picture.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

int PixelsOfColour(QWidget *widget, QColor colour)
{
    const QImage picture = widget->grab().toImage();
    return PixelsOf(picture, picture.rect(), colour);
}

// The generator is declared before the window, so it is constructed first and outlives it.
WindowFixture::WindowFixture() : window(std::make_unique<TfMoventa>(seeded))
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

WindowFixture::~WindowFixture() = default;

QPushButton *WindowFixture::ButtonShowing(int number) const
{
    // If two visible buttons show the same number, the first in this order is taken.
    for (QPushButton *button :
         {window->btNumber1, window->btNumber2, window->btNumber3, window->btNumber4,
          window->btNumber5, window->btNumber6, window->btNumber7, window->btNumber8}) {
        if (button->isVisible() && button->text() == QString::number(number)) {
            return button;
        }
    }
    return nullptr;
}

QPushButton *WindowFixture::OperatorButton(char op) const
{
    switch (op) {
    case '+':
        return window->btPlus;
    case '-':
        return window->btMinus;
    case 'x':
        return window->btMult;
    case ':':
        return window->btDiv;
    default:
        return nullptr;
    }
}

void WindowFixture::PlayChain(const std::vector<int> &numbers, const std::string &operators)
{
    // Also ensures that there is a first number, as even an empty operator string requires one.
    ASSERT_EQ(numbers.size(), operators.size() + 1);
    ASSERT_NE(ButtonShowing(numbers.front()), nullptr) << numbers.front();
    Click(ButtonShowing(numbers.front()));
    for (std::size_t i = 0; i < operators.size(); ++i) {
        ASSERT_NE(OperatorButton(operators[i]), nullptr) << operators[i];
        Click(OperatorButton(operators[i]));
        // Each button is looked up just before its click, so the lookup sees the captions and
        // visibility that the previous clicks left.
        ASSERT_NE(ButtonShowing(numbers[i + 1]), nullptr) << numbers[i + 1];
        Click(ButtonShowing(numbers[i + 1]));
    }
}

std::pair<std::vector<int>, std::string> WindowFixture::DrawnChain() const
{
    // Both arrays are read from index 1. With a NumberCount of 5 this takes numbers 1 to 5 and
    // operators 1 to 4, the proportion that PlayChain requires.
    const moventa::GameState &state = window->State;
    return {{state.Numbers.begin() + 1, state.Numbers.begin() + state.NumberCount + 1},
            {state.StepOperators.begin() + 1, state.StepOperators.begin() + state.NumberCount}};
}

QStringList WindowFixture::DrawnLines() const
{
    QStringList lines;
    for (const std::string &line : board::GeneratorLines(window->State)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

QStringList WindowFixture::Lines() const
{
    QStringList lines;
    for (QLineEdit *line :
         {window->edSolution1, window->edSolution2, window->edSolution3, window->edSolution4,
          window->edSolution5, window->edSolution6, window->edSolution7}) {
        // A visible line without text still adds an empty string, so positions in the list follow
        // the visible lines.
        if (line->isVisible()) {
            lines << line->text();
        }
    }
    return lines;
}

QSize WindowFixture::Designed() const
{
    // The size hint does not depend on the window's present size, so this holds after resizing
    // too.
    return ClientArea + QSize(0, window->menuBar()->sizeHint().height());
}

QScrollBar *WindowFixture::Bar(Qt::Orientation orientation) const
{
    // Only direct children are searched, which leaves out scroll bars inside other controls.
    return window->findChild<QScrollBar *>(orientation == Qt::Horizontal
                                               ? QStringLiteral("clientHorizontalScroll")
                                               : QStringLiteral("clientVerticalScroll"),
                                           Qt::FindDirectChildrenOnly);
}

} // namespace windowtest
