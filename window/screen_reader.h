// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// What a screen reader hears of the game beyond what the widgets tell it by themselves: the drawn
// puzzle as the description of "Léisung", which takes the focus when a puzzle is drawn; after each
// press the line as it now reads, each completed step, the revealed chain line by line and the
// score with the name of its colour, the operators by their names; a press that does nothing, on
// a number already used, an operator not in play or while no puzzle is open, said as such; after a
// refusal's box the line as it stands; and the blue label above the score made light enough to be
// read on a dark window. Nothing of this changes what a sighted player sees or does, but for the
// blue on a dark background.
//
// A press on a disabled button raises no click and reaches no handler of the game: the buttons'
// presses are watched here, beside the game's bindings, only so that it is heard.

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

// What the screen reader says beyond the game's own texts: the operators and "=" by their names,
// a negative number's sign, and the presses that do nothing.
inline constexpr char SpokenPlus[] = "plus";
inline constexpr char SpokenMinus[] = "minus";
inline constexpr char SpokenTimes[] = "mol";
inline constexpr char SpokenDivide[] = "gedeelt duerch";
inline constexpr char SpokenEquals[] = "ass";
inline constexpr char SpokenNegative[] = "minus";
inline constexpr char NumberUsedText[] = "Dës Zuel ass scho benotzt.";
inline constexpr char OperatorOffText[] = "Dësen Opérateur ass net erlaabt.";
inline constexpr char NoPuzzleText[] = "Klickt fir d'éischt op Fro.";

// A line of the game as it is said: "34 x 3 = 102" as "34 mol 3 ass 102", "-2" as "minus 2".
QString SpokenLine(const QString &line);

// What the screen reader is told to say at once. Where the toolkit sends announcements (Qt 6.8)
// the window announces the text, which the screen reader says without a role word; before, this
// object is shown as a notification whose accessible name is the text, which the screen reader
// says after the role's name. (The description of the focused control, which a screen reader says
// as it changes, is sent by Qt 6.4 without its text.) It has no size and paints nothing.
class Announcement final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    // Says the text, also when it is the text said last.
    void announce(const QString &text);

Q_SIGNALS:
    // The text, once it is sent to the screen reader.
    void announced(const QString &text);
};

// The widgets of the window that the screen reader's support reads and watches: the game's, and
// the labels and correction buttons that the game does not reach.
struct SpokenWidgets
{
    FormWidgets form;
    QLabel *numbersLabel = nullptr;           // "Zuelen:"
    QLabel *targetLabel = nullptr;            // "Zilzuel:"
    QLabel *scoreLabel = nullptr;             // "Richteg Äntwerten:", in blue
    QPushButton *clearLast = nullptr;         // CE
    QPushButton *clearAll = nullptr;          // CA
    std::array<QPushButton *, 4> operators{}; // +, -, x and :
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
    void pressed();
    void answered();
    void lostPress(QPushButton *button);
    [[nodiscard]] bool puzzleOpen() const;
    [[nodiscard]] QString lineEntered() const;
    void announce(const QString &text);
    void fitScoreLabel();

    SpokenWidgets m_widgets;
    QtForm &m_form;
    // Each text of one press has an object of its own: a screen reader reads a notification's name
    // as it comes to it, and the steps of one press are not all read under the last one's name.
    std::array<Announcement *, SolutionLineCount + 2> m_notifications{};
    std::size_t m_nextNotification = 0;
    QColor m_storedBlue;
    bool m_openAtPress = false;    // whether a puzzle was open as the press came
    bool m_stepSaid = false;       // the press completed a step, which is said by itself
    bool m_boxDuringPress = false; // the press brought a message box
    bool m_pressing = false;       // between a press on a button of the entry and its click
    QString m_pendingStep;         // the step of the press, until a box or the press's end says it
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
