// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// pnAbout: a small borderless notice of its own beside the main window, with a bold title, a
// wrapped text and a small close button marked with a cross. It is not modal; a click anywhere
// on it hides it.

#include <QFrame>
#include <QString>

class QLabel;

namespace moventa {

class AboutNotice : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit AboutNotice(QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);

    // The text as it was set; a carriage return in it breaks the line.
    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text);
    // The text as a screen reader says it, its lines one after another.
    [[nodiscard]] QString spokenText() const;

    // Showing places the notice over the top-right corner of the window that owns it, and the
    // notice keeps that place while the window moves or is resized.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();

    QLabel *m_titleLabel;
    QLabel *m_textLabel;
    QString m_text;
};

} // namespace moventa
