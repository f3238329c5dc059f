#pragma once

// What a screen reader hears of the game beyond what the widgets tell it by themselves: the drawn
// puzzle as the description of "Léisung", which takes the focus when a puzzle is drawn; each
// accepted step, the line being entered after a correction, the revealed chain line by line and
// the score with the name of its colour, each as a notification of its own; and the blue label
// above the score made light enough to be read on a dark window. Nothing of this changes what a
// sighted player sees, but for the blue on a dark background.

#include "window/qt_controls.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace moventa {

// An object that the screen reader announces when it is shown: its accessible name is the text.
// It has no size and paints nothing.
class Announcement final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    // Shows the text anew, also when it is the text shown last.
    void announce(const QString &text);
};

// The widgets of the window that the screen reader's support reads and watches: the game's, and
// the labels and correction buttons that the game does not reach.
struct SpokenWidgets
{
    FormWidgets form;
    QLabel *numbersLabel = nullptr;   // "Zuelen:"
    QLabel *targetLabel = nullptr;    // "Zilzuel:"
    QLabel *scoreLabel = nullptr;     // "Richteg Äntwerten:", in blue
    QPushButton *clearLast = nullptr; // CE
    QPushButton *clearAll = nullptr;  // CA
};

class ScreenReaderSupport final : public QObject, public FieldWatcher
{
    Q_OBJECT

public:
    // Made after the game's handlers are bound, so that it speaks of a click once the game has
    // answered it; it watches the game's writes through form.
    ScreenReaderSupport(const SpokenWidgets &widgets, QtForm &form);
    ~ScreenReaderSupport() override;
    ScreenReaderSupport(const ScreenReaderSupport &) = delete;
    ScreenReaderSupport &operator=(const ScreenReaderSupport &) = delete;

    void textWritten(QLineEdit *field) override;
    void backgroundSet(QLineEdit *field, std::optional<Colour> colour) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void puzzleOpened();
    void announceLineEntered();
    void fitScoreLabel();

    SpokenWidgets m_widgets;
    QtForm &m_form;
    std::array<Announcement *, SolutionLineCount> m_lines{};
    Announcement *m_entered = nullptr;
    Announcement *m_score = nullptr;
    QColor m_storedBlue;
};

// The name of a colour of the score, as the screen reader says it: "rout", "giel" or "gréng";
// empty for any other colour.
QString ColourName(Colour colour);

// The drawn puzzle as one sentence: "Zuelen: 3, 7, 11, 15, 19. Zilzuel: 40."
QString PuzzleDescription(const SpokenWidgets &widgets);

// The relative luminance and the contrast ratio of WCAG 2.
double Luminance(const QColor &colour);
double Contrast(const QColor &one, const QColor &other);

// The least lighter tint of colour, of the same hue, that reaches the contrast on background;
// colour itself when it reaches it already, or when no tint does.
QColor ReadableTint(const QColor &colour, const QColor &background, double contrast);

inline constexpr double ReadableContrast = 4.5; // WCAG 2's minimum for normal text

} // namespace moventa
