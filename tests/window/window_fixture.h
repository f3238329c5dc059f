// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// The real main window in Qt's offscreen platform, and what a player does to it: click buttons,
// choose menu items by their captions, and close the message boxes that come up.

#include "window/main_window.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QPushButton;
class QScrollBar;
class QWidget;

// Readable values in failure messages.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QColor &colour, std::ostream *out);
void PrintTo(const QRect &rect, std::ostream *out);
void PrintTo(const QSize &size, std::ostream *out);
void PrintTo(const QPoint &point, std::ostream *out);

// The window's classes, as the tests name them.
using moventa::AboutNotice;
using moventa::LayoutError;
using moventa::TfMoventa;

namespace windowtest {

// The client area as the layout designs it, below the menu bar.
constexpr QSize ClientArea(824, 657);

// Colours the layout gives: the rules box's background and the label above the score field.
inline const QColor RulesBackground(255, 251, 240);
inline const QColor ScoreLabelBlue(0, 0, 255);

// One message box as the player saw it.
struct ShownMessage
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;

    friend bool operator==(const ShownMessage &, const ShownMessage &) = default;
};
void PrintTo(const ShownMessage &message, std::ostream *out);

// The faces of a message box's text and of its button as they were shown.
struct ShownFaces
{
    QFont text;
    QFont button;
};

// Watches for modal message boxes while it lives, records each one and presses its OK button.
class MessageBoxes
{
public:
    MessageBoxes();
    std::vector<ShownMessage> shown;
    std::vector<ShownFaces> faces; // one for each box shown, in the same order
    std::vector<QIcon> okIcons;    // the icon of each box's OK button, in the same order
    std::vector<QString> spoken;   // what a screen reader reads of each box's text, in order

private:
    QTimer m_timer;
};

// Records what the toolkit says while it lives, each message as the toolkit's default handler
// would write it (after its message pattern); the handler before it is put back after.
class ToolkitLines
{
public:
    ToolkitLines();
    ~ToolkitLines();
    ToolkitLines(const ToolkitLines &) = delete;
    ToolkitLines &operator=(const ToolkitLines &) = delete;
    QStringList lines;

private:
    QtMessageHandler m_passOn = nullptr;
};

// Clicks the button with the left mouse button, in its middle.
void Click(QAbstractButton *button);

// Clicks the left mouse button at a point of the widget as a player's mouse does it, through the
// window system: the pointer first travels there over a few pixels, then presses and releases.
// Qt's menus (since 6.8) take a press or a release only once the pointer has moved since they
// opened, and only the window system tells them where it was.
void ClickAt(QWidget *widget, QPoint position);

// Opens the menus of the menu bar by their captions and clicks the last one, as a player would
// with the mouse. Returns false, after closing what it opened, when a caption is not offered, its
// menu does not open or the last item's command does not run.
bool Choose(TfMoventa &window, const QStringList &captions);

// The place of a control of the client area as the stored layout gives it (its geometry there), or
// an empty rectangle when the layout has no such control.
QRect StoredPlace(const QString &name);

// The place of a control of the client area as designed (tests/support/designed_places.txt);
// throws std::out_of_range for a control that the table does not hold.
QRect DesignedPlace(const QString &name);

// Runs a tool to its end and gives its standard output, or nothing when it failed.
std::optional<QString> RunTool(const QString &program, const QStringList &arguments);

// The colour of one pixel of the widget as it is painted now.
QColor PixelOf(QWidget *widget, QPoint position);

// How many pixels of the picture, inside the area, have exactly this colour.
int PixelsOf(const QImage &picture, QRect area, QColor colour);

// How many pixels of the widget's current picture have exactly this colour.
int PixelsOfColour(QWidget *widget, QColor colour);

// A freshly created and shown main window whose puzzles come from a fixed seed.
class WindowFixture : public ::testing::Test
{
protected:
    WindowFixture();
    ~WindowFixture() override;

    // The visible number button whose caption is this number, or nothing.
    [[nodiscard]] QPushButton *ButtonShowing(int number) const;
    // The button of one operator character.
    [[nodiscard]] QPushButton *OperatorButton(char op) const;
    // Clicks a chain as the player would: the first number, then an operator and a number for
    // each step.
    void PlayChain(const std::vector<int> &numbers, const std::string &operators);
    [[nodiscard]] QStringList Lines() const; // the texts of the visible solution lines
    // The generator's chain of the drawn puzzle: its numbers in the order used, and its operators.
    [[nodiscard]] std::pair<std::vector<int>, std::string> DrawnChain() const;
    // That chain as the solution lines show it.
    [[nodiscard]] QStringList DrawnLines() const;
    // The window's size as designed: the client area and the menu bar above it.
    [[nodiscard]] QSize Designed() const;
    // The scroll bar of the client area across or down the window.
    [[nodiscard]] QScrollBar *Bar(Qt::Orientation orientation) const;

    moventa::SeededRandom seeded{20261222};
    std::unique_ptr<TfMoventa> window;
};

} // namespace windowtest
