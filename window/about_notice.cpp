// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/about_notice.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace moventa {

namespace {

constexpr int NoticeWidth = 320;
constexpr int CrossSize = 16;
// The notice's distance from the owner's right edge and from the top of its client area.
constexpr int InsetRight = 24;
constexpr int InsetTop = 16;
// What a screen reader calls the close button, which shows only its cross.
constexpr char CloseName[] = "Zoumaachen";

// The small close button: a cross drawn in the text colour.
class CrossButton final : public QAbstractButton
{
public:
    explicit CrossButton(QWidget *parent) : QAbstractButton(parent)
    {
        // Without a focus policy a click on the cross does not move the keyboard focus to it.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(CrossSize, CrossSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // Four pixels off each side of the 16 pixel button leave an 8 by 8 square for the two
        // diagonals.
        const QRectF cross = QRectF(rect()).adjusted(4, 4, -4, -4);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

AboutNotice::AboutNotice(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_titleLabel(new QLabel(this)), m_textLabel(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The notice shows no icon, not even the one of the window that owns it.
    setWindowIcon(QIcon());
    setFrameShape(QFrame::Box);
    setFixedWidth(NoticeWidth);

    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *cross = new CrossButton(this);
    cross->setAccessibleName(QString::fromUtf8(CloseName));
    connect(cross, &QAbstractButton::clicked, this, &QWidget::hide);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(cross, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 6, 10);
    column->addLayout(titleRow);
    column->addWidget(m_textLabel);

    // The notice is a window of its own, which the window system leaves where it is when the
    // window that owns it moves: it follows that window itself.
    if (parent != nullptr) {
        parent->window()->installEventFilter(this);
    }
}

QString AboutNotice::title() const
{
    return m_titleLabel->text();
}

void AboutNotice::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    // The notice's window has no title of its own that a screen reader could tell.
    setAccessibleName(title);
}

void AboutNotice::setText(const QString &text)
{
    m_text = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    m_textLabel->setText(shown);
    setAccessibleDescription(spokenText());
}

QString AboutNotice::spokenText() const
{
    return m_textLabel->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

void AboutNotice::setVisible(bool visible)
{
    if (visible && parentWidget() != nullptr) {
        adjustSize();
        place();
    }
    QFrame::setVisible(visible);
}

bool AboutNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (isVisible() && parentWidget() != nullptr && watched == parentWidget()->window() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void AboutNotice::place()
{
    const QWidget *owner = parentWidget();
    move(owner->mapToGlobal(QPoint(owner->width() - width() - InsetRight, InsetTop)));
}

void AboutNotice::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    hide();
}

} // namespace moventa
