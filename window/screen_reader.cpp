// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/screen_reader.h"

#include "game/moventa.h"
#include "window/about_notice.h"
#include "window/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace moventa {

namespace {

// Marks the buttons whose presses are heard also while they are disabled.
constexpr char HeardWhenDisabled[] = "moventaHeardWhenDisabled";

// What a press on a disabled button sends to the button: the screen reader's support watches for
// it beside the mouse's presses.
QEvent::Type LostPressEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// A button of the entry as the toolkit's own, but that keeps its press action while disabled: a
// screen reader that presses it by its action (Orca 48 does, and cannot click a button
// otherwise) is told what the press would need, as a player with the mouse is.
class HeardButton final : public QAccessibleWidget
{
public:
    explicit HeardButton(QPushButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = button()->text().remove(QLatin1Char('&'));
        }
        return text;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names{QAccessibleActionInterface::pressAction()};
        for (const QString &name : QAccessibleWidget::actionNames()) {
            if (!names.contains(name)) {
                names << name;
            }
        }
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != QAccessibleActionInterface::pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (button()->isEnabled()) {
            button()->animateClick();
        } else {
            QEvent lost(LostPressEvent());
            QCoreApplication::sendEvent(button(), &lost);
        }
    }

private:
    [[nodiscard]] QPushButton *button() const { return static_cast<QPushButton *>(object()); }
};

// The interface of the game's own for an object, before it is placed on the screen: an
// announcement is a notification to the accessibility bus, whose accessible name, given before it
// is shown, is what the screen reader says when it is shown.
QAccessibleInterface *OwnInterface(QObject *object)
{
    if (auto *announcement = qobject_cast<Announcement *>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    if (auto *button = qobject_cast<QPushButton *>(object);
        button != nullptr && button->property(HeardWhenDisabled).toBool()) {
        return new HeardButton(button);
    }
    return nullptr;
}

// Under X11 the toolkit's accessibility bridge passes on the places of the interfaces as they
// give them, in the toolkit's own pixels, which are the screen's only as long as the toolkit does
// not scale the window (it does under QT_SCALE_FACTOR, which the game sets above 120 ppi). A
// screen reader that clicked or routed the pointer there would miss the control: Qt 6.4 and 6.8
// both pass them on so. The places are told in the screen's pixels here, as the window system
// has the window; other window systems tell no places on the screen, and keep the toolkit's.
bool PlacedOnScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QScreen *ScreenAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// A rectangle in the toolkit's pixels on the screen, in the screen's: a screen's top left corner
// stays where it is, and the rest is scaled from it by the screen's factor.
QRect ToScreenPixels(const QRect &rect)
{
    if (!PlacedOnScreen() || rect.isNull()) {
        return rect;
    }
    const QScreen *screen = ScreenAt(rect.center());
    if (screen == nullptr) {
        return rect;
    }
    const qreal factor = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    return {origin + (rect.topLeft() - origin) * factor, rect.size() * factor};
}

// A point on the screen in its pixels, in the toolkit's.
QPoint FromScreenPixels(const QPoint &point)
{
    if (!PlacedOnScreen()) {
        return point;
    }
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qreal factor = screen->devicePixelRatio();
        const QRect logical = screen->geometry();
        const QRect native(logical.topLeft(), logical.size() * factor);
        if (native.contains(point)) {
            return logical.topLeft() + (point - logical.topLeft()) / factor;
        }
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? point / screen->devicePixelRatio() : point;
}

// Where a line edit draws the character whose rectangle the toolkit gives as rect, in the
// toolkit's pixels on the screen. The toolkit's stands at the field's top edge, as far from its
// left edge as the character is from the text's start; the field draws its text after its frame
// and margins, centred in height, and from the right where it is aligned so. (A screen reader
// puts the words of a line together by their heights: a field's beside its label's.)
QRect LineEditCharacter(const QLineEdit *edit, const QRect &rect)
{
    if (rect.isNull()) {
        return rect;
    }
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int TextMargin = 2; // the field's own, between its contents and the text
    const QRect line = contents.adjusted(TextMargin, 0, -TextMargin, 0);
    const QFontMetrics metrics(edit->font());
    const int used = metrics.horizontalAdvance(edit->displayText()) + 1;
    const Qt::Alignment alignment =
        QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
    int start = line.left();
    if (used <= line.width() && (alignment & Qt::AlignRight) != 0) {
        start = line.left() + line.width() - used - 1;
    } else if (used <= line.width() && (alignment & Qt::AlignHCenter) != 0) {
        start = line.left() - (used - line.width()) / 2;
    }
    const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    const int fromStart = rect.x() - edit->mapToGlobal(QPoint(0, 0)).x();
    return {edit->mapToGlobal(QPoint(start + fromStart, top)),
            QSize(rect.width(), metrics.height())};
}

// Where a plain text edit draws the character at offset, as wide as width, in the toolkit's
// pixels on the screen. The toolkit places each paragraph's lines from the top of the
// text, as if every paragraph were the first: a screen reader read the later lines among the
// first paragraph's. The edit's own cursor stands where the character is drawn.
QRect PlainTextCharacter(const QPlainTextEdit *edit, int offset, int width)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(offset);
    const QRect at = edit->cursorRect(cursor);
    return {edit->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height())};
}

// Whether object is a field that the player only reads, which a label beside it names on the
// screen. It has no name of its own for a screen reader: reading the window, one hears the label
// and then the field's text, and an empty field is not called by the label's text once more. The
// label still names it, by the toolkit's relation from the label to its buddy.
bool NamedByLabelBeside(const QObject *object)
{
    const auto *edit = qobject_cast<const QLineEdit *>(object);
    if (edit == nullptr || !edit->isReadOnly() || !edit->accessibleName().isEmpty() ||
        edit->parentWidget() == nullptr) {
        return false;
    }
    const QList<QLabel *> labels =
        edit->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.cbegin(), labels.cend(), [edit](const QLabel *label) {
        return label->buddy() == edit && !label->text().isEmpty();
    });
}

// The piece of text of a kind (a word with what follows it up to the next, a sentence) that
// holds offset, or the one shift pieces after it, with its start and end; none, and -1, where
// there is none. The toolkit's own answer for a line edit never comes at the end of its text: it
// loops there for good, in Qt 6.4 and 6.8 alike.
QString PieceOfText(const QString &text, QTextBoundaryFinder::BoundaryType kind, int offset,
                    int shift, int *start, int *end)
{
    *start = -1;
    *end = -1;
    if (text.isEmpty() || offset < 0 || offset > text.size()) {
        return {};
    }
    std::vector<qsizetype> starts{0};
    QTextBoundaryFinder finder(kind, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
            starts.push_back(at);
        }
    }
    starts.push_back(text.size());
    // The end of the text belongs to the last piece.
    const auto holding = std::upper_bound(starts.cbegin(), std::prev(starts.cend()), offset);
    const auto piece = std::distance(starts.cbegin(), holding) - 1 + shift;
    if (piece < 0 || piece + 1 >= static_cast<std::ptrdiff_t>(starts.size())) {
        return {};
    }
    *start = static_cast<int>(starts.at(static_cast<std::size_t>(piece)));
    *end = static_cast<int>(starts.at(static_cast<std::size_t>(piece) + 1));
    return text.mid(*start, *end - *start);
}

// An interface of the toolkit, or of the game's own, that tells its places on the screen in the
// screen's pixels; all else is the inner interface's. The cache of interfaces holds and deletes
// both: the inner one for its object, until the object goes (or the cache, at the end), and this
// one for its object.
class ScreenPlaced final : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    explicit ScreenPlaced(QAccessibleInterface *inner)
        : m_inner(inner), m_text(inner->textInterface())
    {}

    [[nodiscard]] QAccessibleInterface *inner() const { return m_inner; }

    [[nodiscard]] bool isValid() const override { return m_inner->isValid(); }
    [[nodiscard]] QObject *object() const override { return m_inner->object(); }
    [[nodiscard]] QWindow *window() const override { return m_inner->window(); }
    [[nodiscard]] QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    [[nodiscard]] QAccessibleInterface *focusChild() const override
    {
        return m_inner->focusChild();
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point = FromScreenPixels(QPoint(x, y));
        return m_inner->childAt(point.x(), point.y());
    }
    [[nodiscard]] QAccessibleInterface *parent() const override { return m_inner->parent(); }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        const int own = m_inner->childCount();
        if (index >= own) {
            const QList<QWidget *> notices = shownNotices();
            return index - own < notices.size()
                       ? QAccessible::queryAccessibleInterface(notices.at(index - own))
                       : nullptr;
        }
        return Placed(m_inner->child(index));
    }
    [[nodiscard]] int childCount() const override
    {
        return m_inner->childCount() + static_cast<int>(shownNotices().size());
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *placed = dynamic_cast<const ScreenPlaced *>(child);
        const int index = m_inner->indexOfChild(placed != nullptr ? placed->m_inner : child);
        if (index >= 0 || child == nullptr) {
            return index;
        }
        const auto notice = shownNotices().indexOf(qobject_cast<QWidget *>(child->object()));
        return notice < 0 ? -1 : m_inner->childCount() + static_cast<int>(notice);
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && NamedByLabelBeside(object())) {
            return {};
        }
        return m_inner->text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        m_inner->setText(kind, text);
    }
    [[nodiscard]] QRect rect() const override { return ToScreenPixels(m_inner->rect()); }
    [[nodiscard]] QAccessible::Role role() const override { return m_inner->role(); }
    [[nodiscard]] QAccessible::State state() const override { return m_inner->state(); }
    [[nodiscard]] QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    [[nodiscard]] QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return m_text != nullptr ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        }
        return m_inner->interface_cast(type);
    }
    void virtual_hook(int id, void *data) override { m_inner->virtual_hook(id, data); }

    // The text, as the inner interface has it but for the places of its characters.
    void selection(int index, int *start, int *end) const override
    {
        m_text->selection(index, start, end);
    }
    [[nodiscard]] int selectionCount() const override { return m_text->selectionCount(); }
    void addSelection(int start, int end) override { m_text->addSelection(start, end); }
    void removeSelection(int index) override { m_text->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        m_text->setSelection(index, start, end);
    }
    [[nodiscard]] int cursorPosition() const override { return m_text->cursorPosition(); }
    void setCursorPosition(int position) override { m_text->setCursorPosition(position); }
    [[nodiscard]] QString text(int start, int end) const override
    {
        return m_text->text(start, end);
    }
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int *start, int *end) const override
    {
        if (const std::optional<QString> piece = ownPiece(offset, boundary, -1, start, end)) {
            return *piece;
        }
        return m_text->textBeforeOffset(offset, boundary, start, end);
    }
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int *start, int *end) const override
    {
        if (const std::optional<QString> piece = ownPiece(offset, boundary, 1, start, end)) {
            return *piece;
        }
        return m_text->textAfterOffset(offset, boundary, start, end);
    }
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int *start, int *end) const override
    {
        if (const std::optional<QString> piece = ownPiece(offset, boundary, 0, start, end)) {
            return *piece;
        }
        return m_text->textAtOffset(offset, boundary, start, end);
    }
    [[nodiscard]] int characterCount() const override { return m_text->characterCount(); }
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const auto *plain = qobject_cast<const QPlainTextEdit *>(object());
        if (plain != nullptr && offset == m_text->characterCount()) {
            // After the last character, where a cursor at the end stands, with no width: the
            // toolkit tells no place there, and complains of a position out of the text.
            return ToScreenPixels(PlainTextCharacter(plain, offset, 0));
        }
        QRect rect = m_text->characterRect(offset);
        if (const auto *edit = qobject_cast<const QLineEdit *>(object())) {
            rect = LineEditCharacter(edit, rect);
        } else if (plain != nullptr && !rect.isNull()) {
            rect = PlainTextCharacter(plain, offset, rect.width());
        }
        return ToScreenPixels(rect);
    }
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint logical = FromScreenPixels(point);
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(object())) {
            const QPoint at = plain->viewport()->mapFromGlobal(logical);
            return plain->viewport()->rect().contains(at) ? plain->cursorForPosition(at).position()
                                                          : -1;
        }
        return m_text->offsetAtPoint(logical);
    }
    void scrollToSubstring(int start, int end) override { m_text->scrollToSubstring(start, end); }
    [[nodiscard]] QString attributes(int offset, int *start, int *end) const override
    {
        return m_text->attributes(offset, start, end);
    }

    // A child of the toolkit's that has no widget (a menu's item, of an action) is made by the
    // interface of its menu, not by a factory: it is placed on the screen as it comes.
    static QAccessibleInterface *Placed(QAccessibleInterface *child)
    {
        if (child == nullptr || dynamic_cast<ScreenPlaced *>(child) != nullptr ||
            child->object() == nullptr || child->object()->isWidgetType()) {
            return child;
        }
        auto *placed = new ScreenPlaced(child);
        Own(child);
        QAccessible::registerAccessibleInterface(placed);
        return placed;
    }

    // The inner interface goes with its object.
    static void Own(QAccessibleInterface *inner)
    {
        const QAccessible::Id id = QAccessible::uniqueId(inner);
        QObject::connect(inner->object(), &QObject::destroyed, [id] {
            if (QAccessible::accessibleInterface(id) != nullptr) {
                QAccessible::deleteAccessibleInterface(id);
            }
        });
    }

private:
    // The About notice is a window of its own beside the window that shows it, which it never
    // activates: a screen reader's flat review, which reviews the active window, reaches it
    // among that window's children while it is shown.
    [[nodiscard]] QList<QWidget *> shownNotices() const
    {
        QList<QWidget *> shown;
        const auto *widget = qobject_cast<const QWidget *>(object());
        if (widget == nullptr || !widget->isWindow()) {
            return shown;
        }
        for (AboutNotice *notice : widget->findChildren<AboutNotice *>()) {
            if (notice->isVisible()) {
                shown << notice;
            }
        }
        return shown;
    }

    // A line edit's words and sentences, which the toolkit does not tell.
    [[nodiscard]] std::optional<QString> ownPiece(int offset,
                                                  QAccessible::TextBoundaryType boundary, int shift,
                                                  int *start, int *end) const
    {
        if (qobject_cast<const QLineEdit *>(object()) == nullptr ||
            (boundary != QAccessible::WordBoundary && boundary != QAccessible::SentenceBoundary)) {
            return std::nullopt;
        }
        // An offset of -2 stands for the cursor's.
        return PieceOfText(m_text->text(0, m_text->characterCount()),
                           boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                 : QTextBoundaryFinder::Sentence,
                           offset == -2 ? m_text->cursorPosition() : offset, shift, start, end);
    }

    QAccessibleInterface *m_inner;
    QAccessibleTextInterface *m_text;
};

// Whether the factory is asking the toolkit for its own interface of an object.
bool AskingToolkit = false;

QAccessibleInterface *PlacedInterface(const QString & /*className*/, QObject *object)
{
    if (AskingToolkit || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    QAccessibleInterface *inner = OwnInterface(object);
    if (inner != nullptr) {
        QAccessible::registerAccessibleInterface(inner);
    } else {
        // The toolkit's factory comes after this one: asked again, this one gives way.
        AskingToolkit = true;
        inner = QAccessible::queryAccessibleInterface(object);
        AskingToolkit = false;
        if (inner == nullptr) {
            return nullptr;
        }
    }
    ScreenPlaced::Own(inner);
    return new ScreenPlaced(inner);
}

void InstallPlacedInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(PlacedInterface);
        return true;
    }();
    static_cast<void>(installed);
}

// Whether the interface of object is the one that the factory makes now.
bool MadeByFactory(QAccessibleInterface *made)
{
    const auto *placed = dynamic_cast<ScreenPlaced *>(made);
    if (placed == nullptr) {
        return false;
    }
    const bool heard = made->object()->property(HeardWhenDisabled).toBool();
    return heard == (dynamic_cast<HeardButton *>(placed->inner()) != nullptr);
}

struct NamedColour
{
    Colour colour;
    const char *name;
};

// The colours of the score and their names in the game's language.
const NamedColour ScoreColours[] = {
    {ScoreRed, "rout"},
    {ScoreYellow, "giel"},
    {ScoreLime, "gréng"},
};

} // namespace

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString &text)
{
    setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    hide();
    show();
#endif
    Q_EMIT announced(text);
}

namespace {

// The word for a mark of the lines that stands alone (an operator, "="), or none.
const char *WordFor(const QString &token)
{
    if (token.size() != 1) {
        return nullptr;
    }
    switch (token.at(0).toLatin1()) {
    case OperatorPlus:
        return SpokenPlus;
    case OperatorMinus:
        return SpokenMinus;
    case OperatorTimes:
        return SpokenTimes;
    case OperatorDivide:
        return SpokenDivide;
    case '=':
        return SpokenEquals;
    default:
        return nullptr;
    }
}

} // namespace

QString SpokenLine(const QString &line)
{
    QStringList spoken;
    for (const QString &token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (const char *word = WordFor(token)) {
            spoken << QString::fromUtf8(word);
        } else if (token.size() > 1 && token.startsWith(QLatin1Char(OperatorMinus))) {
            spoken << QString::fromUtf8(SpokenNegative) << token.mid(1);
        } else {
            spoken << token;
        }
    }
    return spoken.join(QLatin1Char(' '));
}

QString ColourName(Colour colour)
{
    for (const NamedColour &named : ScoreColours) {
        if (named.colour == colour) {
            return QString::fromUtf8(named.name);
        }
    }
    return {};
}

QString PuzzleDescription(const SpokenWidgets &widgets)
{
    QStringList numbers;
    for (const QPushButton *button : widgets.form.numbers) {
        if (!button->isHidden() && !button->text().isEmpty()) {
            numbers << button->text();
        }
    }
    return QStringLiteral("%1 %2. %3 %4.")
        .arg(widgets.numbersLabel->text(), numbers.join(QStringLiteral(", ")),
             widgets.targetLabel->text(), widgets.form.result->text());
}

double Luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor &one, const QColor &other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Mixing a colour with white keeps its hue; the mix grows lighter step by step until it stands
// out enough, lighter than the background.
QColor ReadableTint(const QColor &colour, const QColor &background, double contrast)
{
    if (Contrast(colour, background) >= contrast) {
        return colour;
    }
    const double backgroundLuminance = Luminance(background);
    constexpr int Steps = 255;
    for (int step = 1; step <= Steps; ++step) {
        const auto mix = [step](int channel) {
            return channel + ((255 - channel) * step + Steps - 1) / Steps;
        };
        const QColor tint(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
        if (Luminance(tint) > backgroundLuminance && Contrast(tint, background) >= contrast) {
            return tint;
        }
    }
    return colour;
}

ScreenReaderSupport::ScreenReaderSupport(const SpokenWidgets &widgets, QtForm &form)
    : m_widgets(widgets), m_form(form),
      m_storedBlue(widgets.scoreLabel->palette().color(QPalette::Active, QPalette::WindowText))
{
    InstallPlacedInterfaces();
    // Beside the client area, not in it: they are no controls of the layout.
    QWidget *window = widgets.scoreLabel->window();
    for (Announcement *&notification : m_notifications) {
        notification = new Announcement(window);
    }

    widgets.form.answer->installEventFilter(this);
    if (widgets.form.about != nullptr) {
        widgets.form.about->installEventFilter(this);
    }
    window->installEventFilter(this);
    // The label takes its background from the client area, which is told of a new palette once it
    // has resolved it.
    widgets.scoreLabel->parentWidget()->installEventFilter(this);
    std::vector<QPushButton *> entries(widgets.form.numbers.cbegin(), widgets.form.numbers.cend());
    entries.insert(entries.end(), widgets.operators.cbegin(), widgets.operators.cend());
    entries.push_back(widgets.clearLast);
    entries.push_back(widgets.clearAll);
    for (QPushButton *button : entries) {
        button->setProperty(HeardWhenDisabled, true);
        button->installEventFilter(this);
        connect(button, &QPushButton::pressed, this, &ScreenReaderSupport::pressed);
        connect(button, &QPushButton::clicked, this, &ScreenReaderSupport::answered);
        // A press let go off the button brings no click: the press is over all the same.
        connect(button, &QPushButton::released, this,
                [this] { QTimer::singleShot(0, this, [this] { m_pressing = false; }); });
    }
    // An interface that the toolkit made already, before the factory was there or before a
    // button was to be heard while disabled, gives way to the one that the factory makes.
    QList<QWidget *> made = window->findChildren<QWidget *>();
    made.prepend(window);
    for (QWidget *widget : made) {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        if (interface != nullptr && !MadeByFactory(interface)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
        }
    }
    m_form.watchFields(*this);
    fitScoreLabel();
}

ScreenReaderSupport::~ScreenReaderSupport()
{
    m_widgets.form.answer->removeEventFilter(this);
    if (m_widgets.form.about != nullptr) {
        m_widgets.form.about->removeEventFilter(this);
    }
    m_widgets.scoreLabel->window()->removeEventFilter(this);
    m_widgets.scoreLabel->parentWidget()->removeEventFilter(this);
}

bool ScreenReaderSupport::eventFilter(QObject *watched, QEvent *event)
{
    QPushButton *answer = m_widgets.form.answer;
    if (watched == answer && event->type() == QEvent::EnabledChange && answer->isEnabled()) {
        puzzleOpened();
    } else if (watched == m_widgets.scoreLabel->parentWidget() &&
               event->type() == QEvent::PaletteChange) {
        fitScoreLabel();
    } else if (watched == answer->window() && event->type() == QEvent::WindowDeactivate) {
        // A message box opens over the window. When it closes, "Léisung" takes the focus back
        // and is read again: with the line as it stands, not the puzzle once more.
        if (puzzleOpen()) {
            m_boxDuringPress = true;
            // (Once every line is a whole step, the verdict is coming: the description stays.)
            const QString line = lineEntered();
            if (!line.isEmpty() && answer->accessibleDescription() != line) {
                answer->setAccessibleDescription(line);
            }
        }
    } else if (watched == answer->window() && event->type() == QEvent::ChildPolished) {
        // A message box about to open over the window, at the step that brought it: the box says
        // the step before its own text. Said apart, the step could come after the box, which a
        // screen reader reads first where both wait for it together.
        auto *box = qobject_cast<QMessageBox *>(static_cast<QChildEvent *>(event)->child());
        auto *text =
            box != nullptr ? box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")) : nullptr;
        if (text != nullptr && !m_pendingStep.isEmpty()) {
            text->setAccessibleName(QStringLiteral("%1. %2").arg(m_pendingStep, text->text()));
            m_pendingStep.clear();
        }
    } else if (watched == m_widgets.form.about && event->type() == QEvent::Show) {
        // The notice does not take the focus: what it says is told as it opens.
        announce(QStringLiteral("%1 %2").arg(m_widgets.form.about->title(),
                                             m_widgets.form.about->spokenText()));
    } else if (event->type() == LostPressEvent()) {
        lostPress(static_cast<QPushButton *>(watched));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *button = qobject_cast<QPushButton *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (button != nullptr && !button->isEnabled() && mouse->button() == Qt::LeftButton &&
            button->rect().contains(mouse->position().toPoint())) {
            lostPress(button);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ScreenReaderSupport::puzzleOpen() const
{
    return m_widgets.form.answer->isEnabled();
}

// "Fro" gave up the focus when it was disabled, just before "Léisung" was enabled, and with no
// other control taking part in the focus the window has none. The focus moves on to "Léisung" as
// Tab would move it, into view on a small screen too. The description is set before the focus
// arrives, since the screen reader reads it as the button takes the focus.
void ScreenReaderSupport::puzzleOpened()
{
    QPushButton *answer = m_widgets.form.answer;
    answer->setAccessibleDescription(PuzzleDescription(m_widgets));
    if (answer->window()->focusWidget() == nullptr) {
        answer->setFocus(Qt::TabFocusReason);
    }
}

void ScreenReaderSupport::pressed()
{
    m_openAtPress = puzzleOpen();
    m_stepSaid = false;
    m_boxDuringPress = false;
    m_pressing = true;
    m_pendingStep.clear();
}

// After the game has answered a press: the line as it now reads, unless a step completed by it
// was said already or a box said why it was refused.
void ScreenReaderSupport::answered()
{
    if (!m_openAtPress) {
        announce(QString::fromUtf8(NoPuzzleText));
    } else if (!m_pendingStep.isEmpty()) {
        announce(m_pendingStep);
    } else if (!m_stepSaid && !m_boxDuringPress && puzzleOpen()) {
        announce(lineEntered());
    }
    m_openAtPress = puzzleOpen();
    m_stepSaid = false;
    m_boxDuringPress = false;
    m_pressing = false;
    m_pendingStep.clear();
}

void ScreenReaderSupport::lostPress(QPushButton *button)
{
    const auto &operators = m_widgets.operators;
    if (std::find(operators.cbegin(), operators.cend(), button) != operators.cend()) {
        announce(QString::fromUtf8(OperatorOffText));
    } else if (!puzzleOpen()) {
        announce(QString::fromUtf8(NoPuzzleText));
    } else {
        announce(QString::fromUtf8(NumberUsedText));
    }
}

void ScreenReaderSupport::announce(const QString &text)
{
    m_notifications.at(m_nextNotification)->announce(text);
    m_nextNotification = (m_nextNotification + 1) % m_notifications.size();
}

// Each whole step, as the game writes it: the player's as it is accepted, and the chain revealed.
void ScreenReaderSupport::textWritten(QLineEdit *field)
{
    const auto &lines = m_widgets.form.solutionEdits;
    if (std::find(lines.cbegin(), lines.cend(), field) == lines.cend() ||
        !field->text().contains(QLatin1String(StepResultMark))) {
        return;
    }
    m_stepSaid = true;
    // A step of the player's press is said once the game has answered the press: by the message
    // box that the step brings, or by itself after the press.
    if (m_pressing && !m_boxDuringPress && m_pendingStep.isEmpty()) {
        m_pendingStep = SpokenLine(field->text());
    } else {
        announce(SpokenLine(field->text()));
    }
}

// The text is written before the colour, so the score is told with its colour.
void ScreenReaderSupport::backgroundSet(QLineEdit *field, std::optional<Colour> colour)
{
    if (field != m_widgets.form.correct) {
        return;
    }
    const QString name = colour ? ColourName(*colour) : QString();
    field->setAccessibleDescription(name);
    if (name.isEmpty() || field->text().isEmpty()) {
        return;
    }
    announce(QStringLiteral("%1 %2, %3").arg(m_widgets.scoreLabel->text(), field->text(), name));
}

// The first line that is not a whole step yet, as it reads now, with its label: "1. 3 plus".
QString ScreenReaderSupport::lineEntered() const
{
    for (std::size_t k = 0; k < m_widgets.form.solutionEdits.size(); ++k) {
        const QLineEdit *line = m_widgets.form.solutionEdits.at(k);
        if (line->isHidden() || line->text().contains(QLatin1String(StepResultMark))) {
            continue;
        }
        const QString label = m_widgets.form.solutionLabels.at(k)->text();
        const QString spoken = SpokenLine(line->text());
        return spoken.isEmpty() ? label : QStringLiteral("%1 %2").arg(label, spoken);
    }
    return {};
}

// The label keeps the layout's blue where it can be read on the window's background, and takes a
// lighter blue of the same hue where the background is dark.
void ScreenReaderSupport::fitScoreLabel()
{
    QLabel *label = m_widgets.scoreLabel;
    const QColor background = label->parentWidget()->palette().color(QPalette::Window);
    const QColor blue = ReadableTint(m_storedBlue, background, ReadableContrast);
    QPalette palette = label->palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) == blue) {
        return;
    }
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, blue);
    }
    label->setPalette(palette);
}

} // namespace moventa
