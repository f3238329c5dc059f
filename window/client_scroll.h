#pragma once

// Scrolling of a main window's client area. While the window is smaller than the area as it was
// designed, scroll bars over the area's right and bottom edges move all of its controls together,
// so that each control can still be brought into view and clicked; while the window holds the
// whole area, the bars are hidden and every control stands where the layout puts it.

#include <QObject>
#include <QPoint>
#include <QSize>

class QEvent;
class QMainWindow;
class QScrollBar;
class QWidget;

class ClientScroll final : public QObject
{
public:
    // The client area is the window's central widget, designed at this size.
    ClientScroll(QMainWindow &window, QSize designed);

    [[nodiscard]] QScrollBar *horizontal() const { return m_horizontal; }
    [[nodiscard]] QScrollBar *vertical() const { return m_vertical; }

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
