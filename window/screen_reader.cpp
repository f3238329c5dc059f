#include "window/screen_reader.h"

#include "game/moventa.h"
#include "window/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace moventa {

namespace {

// An announcement is a notification to the accessibility bus; its accessible name, given before
// it is shown, is what the screen reader says when it is shown.
QAccessibleInterface *AnnouncementInterface(const QString & /*className*/, QObject *object)
{
    if (auto *announcement = qobject_cast<Announcement *>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    return nullptr;
}

void InstallAnnouncementInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementInterface);
        return true;
    }();
    static_cast<void>(installed);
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
    hide();
    setAccessibleName(text);
    show();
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
    InstallAnnouncementInterface();
    // Beside the client area, not in it: they are no controls of the layout.
    QWidget *window = widgets.scoreLabel->window();
    for (Announcement *&line : m_lines) {
        line = new Announcement(window);
    }
    m_entered = new Announcement(window);
    m_score = new Announcement(window);

    widgets.form.answer->installEventFilter(this);
    // The label takes its background from the client area, which is told of a new palette once it
    // has resolved it.
    widgets.scoreLabel->parentWidget()->installEventFilter(this);
    connect(widgets.clearLast, &QPushButton::clicked, this,
            &ScreenReaderSupport::announceLineEntered);
    connect(widgets.clearAll, &QPushButton::clicked, this,
            &ScreenReaderSupport::announceLineEntered);
    m_form.watchFields(*this);
    fitScoreLabel();
}

ScreenReaderSupport::~ScreenReaderSupport()
{
    m_widgets.form.answer->removeEventFilter(this);
    m_widgets.scoreLabel->parentWidget()->removeEventFilter(this);
}

bool ScreenReaderSupport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widgets.form.answer && event->type() == QEvent::EnabledChange &&
        m_widgets.form.answer->isEnabled()) {
        puzzleOpened();
    } else if (watched == m_widgets.scoreLabel->parentWidget() &&
               event->type() == QEvent::PaletteChange) {
        fitScoreLabel();
    }
    return QObject::eventFilter(watched, event);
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

void ScreenReaderSupport::textWritten(QLineEdit *field)
{
    const auto *const line = std::find(m_widgets.form.solutionEdits.cbegin(),
                                       m_widgets.form.solutionEdits.cend(), field);
    if (line == m_widgets.form.solutionEdits.cend() ||
        !field->text().contains(QLatin1String(StepResultMark))) {
        return;
    }
    m_lines.at(static_cast<std::size_t>(line - m_widgets.form.solutionEdits.cbegin()))
        ->announce(field->text());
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
    m_score->announce(
        QStringLiteral("%1 %2, %3").arg(m_widgets.scoreLabel->text(), field->text(), name));
}

// After CE or CA: the first line that is not a whole step yet, as it reads now, with its label.
void ScreenReaderSupport::announceLineEntered()
{
    if (!m_widgets.form.answer->isEnabled()) {
        return;
    }
    for (std::size_t k = 0; k < m_widgets.form.solutionEdits.size(); ++k) {
        const QLineEdit *line = m_widgets.form.solutionEdits.at(k);
        if (line->isHidden() || line->text().contains(QLatin1String(StepResultMark))) {
            continue;
        }
        const QString label = m_widgets.form.solutionLabels.at(k)->text();
        m_entered->announce(
            line->text().isEmpty() ? label : QStringLiteral("%1 %2").arg(label, line->text()));
        return;
    }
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
