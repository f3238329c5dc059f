// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#pragma once

// TfMoventa, the one main window of Moventa: built from its stored layout, it owns every control
// and the Game state, and answers each click with one operation of the game.

#include "game/moventa.h"
#include "window/qt_controls.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace moventa {

class AboutNotice;
class ScreenReaderSupport;

// The stored layout is missing, cannot be read, or lacks a control that the window needs.
class LayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TfMoventa : public QMainWindow
{
    Q_OBJECT

public:
    // The resource under which the main window's layout is stored with the program.
    static inline const QString StoredLayout = QStringLiteral(":/TFMOVENTA");

    // Builds every control from the layout, binds the handlers, points the game's fMoventa at
    // this window's form and runs FormCreate. Throws LayoutError, naming what is missing, when the
    // layout cannot be read or lacks a control. Puzzles are drawn from random, which must outlive
    // the window, or without it from a source of the window's own, seeded from the clock.
    explicit TfMoventa(const QString &layout = StoredLayout);
    explicit TfMoventa(moventa::RandomSource &random, const QString &layout = StoredLayout);
    ~TfMoventa() override;
    TfMoventa(const TfMoventa &) = delete;
    TfMoventa &operator=(const TfMoventa &) = delete;

    // The window as the game logic sees it.
    [[nodiscard]] moventa::Form &form() { return *m_form; }

    // The menu.
    QMenuBar *mMenu = nullptr;
    QMenu *mGame = nullptr;
    QAction *mGameNew = nullptr;
    QAction *mGameExit = nullptr;
    QMenu *mSettings = nullptr;
    QMenu *mSettingsNumbers = nullptr;
    QAction *mSettingsNumbers4 = nullptr;
    QAction *mSettingsNumbers5 = nullptr;
    QAction *mSettingsNumbers6 = nullptr;
    QAction *mSettingsNumbers8 = nullptr;
    QMenu *mSettingsMax = nullptr;
    QAction *mSettingsMax10 = nullptr;
    QAction *mSettingsMax20 = nullptr;
    QAction *mSettingsMax50 = nullptr;
    QAction *mSettingsMax100 = nullptr;
    QMenu *mSettingsOperators = nullptr;
    QAction *mSettingsOperators1 = nullptr;
    QAction *mSettingsOperators2 = nullptr;
    QAction *mSettingsOperators3 = nullptr;
    QMenu *mHelp = nullptr;
    QAction *mHelpAbout = nullptr;

    QPlainTextEdit *memoRules = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

    QPushButton *btNumber1 = nullptr;
    QPushButton *btNumber2 = nullptr;
    QPushButton *btNumber3 = nullptr;
    QPushButton *btNumber4 = nullptr;
    QPushButton *btNumber5 = nullptr;
    QPushButton *btNumber6 = nullptr;
    QPushButton *btNumber7 = nullptr;
    QPushButton *btNumber8 = nullptr;
    QPushButton *btPlus = nullptr;
    QPushButton *btMinus = nullptr;
    QPushButton *btMult = nullptr;
    QPushButton *btDiv = nullptr;
    QPushButton *btCE = nullptr;
    QPushButton *btCA = nullptr;

    QLabel *laSolution1 = nullptr;
    QLabel *laSolution2 = nullptr;
    QLabel *laSolution3 = nullptr;
    QLabel *laSolution4 = nullptr;
    QLabel *laSolution5 = nullptr;
    QLabel *laSolution6 = nullptr;
    QLabel *laSolution7 = nullptr;
    QLineEdit *edSolution1 = nullptr;
    QLineEdit *edSolution2 = nullptr;
    QLineEdit *edSolution3 = nullptr;
    QLineEdit *edSolution4 = nullptr;
    QLineEdit *edSolution5 = nullptr;
    QLineEdit *edSolution6 = nullptr;
    QLineEdit *edSolution7 = nullptr;

    QLineEdit *edResult = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *edCorrect = nullptr;
    QPushButton *btQuestion = nullptr;
    QPushButton *btAnswer = nullptr;
    AboutNotice *pnAbout = nullptr;

    // The handlers: each calls the one game operation that answers its event.
    void FormCreate() { moventa::InitialiseGameState(State, m_random); }
    void mGameNewClick() { moventa::NewGame(State); }
    void mGameExitClick() { moventa::ExitGame(); }
    void mSettingsNumbers4Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Numbers4);
    }
    void mSettingsNumbers5Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Numbers5);
    }
    void mSettingsNumbers6Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Numbers6);
    }
    void mSettingsNumbers8Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Numbers8);
    }
    void mSettingsMax10Click() { moventa::SettingsClick(State, moventa::SettingsItem::Max10); }
    void mSettingsMax20Click() { moventa::SettingsClick(State, moventa::SettingsItem::Max20); }
    void mSettingsMax50Click() { moventa::SettingsClick(State, moventa::SettingsItem::Max50); }
    void mSettingsMax100Click() { moventa::SettingsClick(State, moventa::SettingsItem::Max100); }
    void mSettingsOperators1Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Operators1);
    }
    void mSettingsOperators2Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Operators2);
    }
    void mSettingsOperators3Click()
    {
        moventa::SettingsClick(State, moventa::SettingsItem::Operators3);
    }
    void mHelpAboutClick() { moventa::ToggleAbout(); }
    void btQuestionClick() { moventa::NewQuestion(State); }
    void btAnswerClick() const { moventa::GiveUp(State); }
    void btNumber1Click() { moventa::NumberPress(State, 1); }
    void btNumber2Click() { moventa::NumberPress(State, 2); }
    void btNumber3Click() { moventa::NumberPress(State, 3); }
    void btNumber4Click() { moventa::NumberPress(State, 4); }
    void btNumber5Click() { moventa::NumberPress(State, 5); }
    void btNumber6Click() { moventa::NumberPress(State, 6); }
    void btNumber7Click() { moventa::NumberPress(State, 7); }
    void btNumber8Click() { moventa::NumberPress(State, 8); }
    void btPlusClick() { moventa::OperatorPress(State, moventa::OperatorPlus); }
    void btMinusClick() { moventa::OperatorPress(State, moventa::OperatorMinus); }
    void btMultClick() { moventa::OperatorPress(State, moventa::OperatorTimes); }
    void btDivClick() { moventa::OperatorPress(State, moventa::OperatorDivide); }
    void btCEClick() { moventa::ClearLastEntry(State); }
    void btCAClick() { moventa::ClearAll(State); }

    moventa::GameState State;

private:
    TfMoventa(moventa::RandomSource *random, const QString &layout);
    void loadLayout(const QString &layout);
    void findControls(const QString &layout);
    void bindAdapters();
    [[nodiscard]] moventa::FormWidgets formWidgets();
    void connectHandlers();
    void placeOnScreen(const QString &layout);
    void supportScreenReaders();

    // Seeded once per run; the puzzle generator's only source of randomness unless the window
    // was given one.
    moventa::SeededRandom m_ownRandom{moventa::MillisecondTickCount()};
    moventa::RandomSource &m_random;
    std::optional<moventa::QtForm> m_form; // made as soon as the layout's controls are found
    std::unique_ptr<ScreenReaderSupport> m_screenReader; // goes before the form it watches
};

} // namespace moventa
