// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// Fitting the main window on its screen: where it opens and how large, its frame fitted on the
// screen once the window manager or compositor has framed it, and the scrolling of its client
// area while the window is smaller than designed. The stored layout gives the client area's size
// and the first place; the window keeps them where the screen has room, and otherwise the client
// area scrolls so that each control can still be reached.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QTimer>

class QEvent;
class QMainWindow;
class QScrollBar;
class QWidget;

namespace moventa {

// The smallest size to which the player may shrink the window; its client area scrolls then.
inline constexpr QSize SmallestWindowSize{400, 300};

// The length along one side of the screen that a window may take, in the toolkit's pixels, when
// AVAILABLE of them are free on the screen and a window manager's frame takes BEFORE and AFTER of
// them on either side, at FACTOR screen pixels to each. The toolkit rounds the frame, which the
// window manager draws in screen pixels, to its own, and the window's length to screen pixels:
// at a fractional factor a frame of 28 and 5 px at 1.2 is 23 and 4 of the toolkit's, and 768 px
// leave it 735 px, 612.5 of the toolkit's, which would be rounded up. The window is made no
// longer than the longest frame that the toolkit rounds so leaves room for.
[[nodiscard]] int LengthWithinFrame(int available, int before, int after, double factor);

// Scrolling of a main window's client area. While the window is smaller than the area as it was
// designed, scroll bars over the area's right and bottom edges move all of its controls together,
// so that each control can still be brought into view and clicked; while the window holds the
// whole area, the bars are hidden and every control stands where the layout puts it.
//
// This is not a QScrollArea, which would take the client area out of the window: the area that
// the layout stores stays the window's central widget, so that every control's geometry is the
// layout's own within the window's client area (the tests and the scripted player read the places
// from the layout file), and the accessibility tree has no scroll area and viewport between the
// window and its controls on the screens, nearly all, where nothing scrolls.
class ClientScroll final : public QObject
{
public:
    // The client area is the window's central widget, designed at this size.
    ClientScroll(QMainWindow &window, QSize designed);

    // Scrolls as little as brings the control, one of the client area's own, wholly into view.
    void ensureVisible(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void scrollTo(QPoint offset);
    [[nodiscard]] QSize view() const;

    QWidget &m_area;
    QSize m_designed;
    QScrollBar *m_horizontal;
    QScrollBar *m_vertical;
    QWidget *m_corner;
    QPoint m_offset; // how far the area's controls are scrolled
};

// Places WINDOW on its screen when it is made, and fits its frame on the screen the first time it
// is shown and whenever the screen's room changes after that (a screen that shrinks). The window
// opens at its designed size (the client area with the menu bar) where the screen's room holds it,
// and otherwise as large as that room with the client area scrolling; it may shrink to
// SmallestWindowSize, or to the screen where even that does not fit. It may also be made larger: a
// window manager or compositor may maximise it or make it full screen, and it then takes the size
// asked, with the client area at its designed size in the top left corner and the rest showing the
// window's background.
class ScreenFit final : public QObject
{
public:
    // The window's central widget is its client area, designed at CLIENT; DESIGNED is the whole
    // window's designed size; FIRST is the layout's first place on the screen.
    ScreenFit(QMainWindow &window, QPoint first, QSize client, QSize designed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QSize roomOnScreen(const QMargins &frame) const;
    void askForBounds();
    void fitFrame();
    void awaitFrame();
    void followScreen();
    void fitOnScreen();
    void fitWithin(const QSize &room, const QSize &wanted);

    QMainWindow &m_window;
    QSize m_designed;
    bool m_frameFitted = false; // whether the first showing has fitted the frame on the screen
    QSize m_probe; // the size asked for to learn a Wayland compositor's bounds; empty if none
    QSize m_asked; // the size last asked for before the window was first shown
    bool m_bounded = false;        // whether a Wayland compositor's bounds sized the window
    QPointer<QScreen> m_followed;  // the screen whose changes fit the window again
    QTimer *m_frameWait = nullptr; // while the window manager's frame is still unknown
    int m_frameLooks = 0;          // how often the frame has been looked for since
};

} // namespace moventa
