// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/main_window.h"

#include "window/about_notice.h"
#include "window/app_icon.h"
#include "window/error_lines.h"
#include "window/screen_fit.h"
#include "window/screen_reader.h"
#include "window/stored_faces.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QUiLoader>
#include <array>
#include <string>
#include <utility>
#include <variant>

namespace moventa {

namespace {

// Builds the layout into the window itself: the layout's root main window is the window under
// construction, and its own widget class is known by name. The layout uses no Designer plugin, so
// the loader loads none.
class LayoutLoader final : public QUiLoader
{
public:
    // The reference is used while load() runs, so the window must outlive the loader; loadLayout
    // keeps the loader as a local for that reason.
    explicit LayoutLoader(TfMoventa &window) : m_window(window) { clearPluginPaths(); }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        // Only a main window without a parent is taken for the root. Returning the existing window
        // makes the loader set the layout's properties on it and put the children into it, instead
        // of making a second window.
        if (parent == nullptr && className == QLatin1String("QMainWindow")) {
            m_window.setObjectName(name);
            return &m_window;
        }
        // The loader knows Qt's own widget classes, not this one, so the notice is made here. It
        // needs its object name as well, because findControls looks it up by that.
        if (className == QLatin1String("AboutNotice")) {
            auto *notice = new AboutNotice(parent);
            notice->setObjectName(name);
            return notice;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    TfMoventa &m_window;
};

// Looks every control up by name and type, and collects the names that the layout lacks.
class ControlFinder
{
public:
    explicit ControlFinder(QObject &root) : m_root(root) {}

    // The type is deduced from the member passed in, so the member's declaration decides what is
    // looked for. A child with the right name but another class gives null and counts as missing,
    // just like an absent one.
    template<typename Control>
    void find(Control *&control, const char *name)
    {
        control = m_root.findChild<Control *>(QLatin1String(name));
        if (control == nullptr) {
            // An entry reads like "QPushButton btCE": the class expected, then the name.
            m_missing << QStringLiteral("%1 %2").arg(
                QLatin1String(Control::staticMetaObject.className()), QLatin1String(name));
        }
    }

    [[nodiscard]] const QStringList &missing() const { return m_missing; }

private:
    QObject &m_root;
    QStringList m_missing;
};

// Every control of the stored layout: its name there and the member of the window that holds it.
// The window finds its controls by this table, and gives the game's form the ones it reaches.
template<typename Control>
using MemberOf = Control *TfMoventa::*;
using ControlMember =
    std::variant<MemberOf<QMenuBar>, MemberOf<QMenu>, MemberOf<QAction>, MemberOf<QPlainTextEdit>,
                 MemberOf<QLabel>, MemberOf<QPushButton>, MemberOf<QLineEdit>,
                 MemberOf<AboutNotice>>;

struct Control
{
    const char *name;
    ControlMember member;
};

const Control Controls[] = {
    {"mMenu", &TfMoventa::mMenu},
    {"mGame", &TfMoventa::mGame},
    {"mGameNew", &TfMoventa::mGameNew},
    {"mGameExit", &TfMoventa::mGameExit},
    {"mSettings", &TfMoventa::mSettings},
    {"mSettingsNumbers", &TfMoventa::mSettingsNumbers},
    {"mSettingsNumbers4", &TfMoventa::mSettingsNumbers4},
    {"mSettingsNumbers5", &TfMoventa::mSettingsNumbers5},
    {"mSettingsNumbers6", &TfMoventa::mSettingsNumbers6},
    {"mSettingsNumbers8", &TfMoventa::mSettingsNumbers8},
    {"mSettingsMax", &TfMoventa::mSettingsMax},
    {"mSettingsMax10", &TfMoventa::mSettingsMax10},
    {"mSettingsMax20", &TfMoventa::mSettingsMax20},
    {"mSettingsMax50", &TfMoventa::mSettingsMax50},
    {"mSettingsMax100", &TfMoventa::mSettingsMax100},
    {"mSettingsOperators", &TfMoventa::mSettingsOperators},
    {"mSettingsOperators1", &TfMoventa::mSettingsOperators1},
    {"mSettingsOperators2", &TfMoventa::mSettingsOperators2},
    {"mSettingsOperators3", &TfMoventa::mSettingsOperators3},
    {"mHelp", &TfMoventa::mHelp},
    {"mHelpAbout", &TfMoventa::mHelpAbout},
    {"memoRules", &TfMoventa::memoRules},
    {"Label1", &TfMoventa::Label1},
    {"Label2", &TfMoventa::Label2},
    {"Label3", &TfMoventa::Label3},
    {"btNumber1", &TfMoventa::btNumber1},
    {"btNumber2", &TfMoventa::btNumber2},
    {"btNumber3", &TfMoventa::btNumber3},
    {"btNumber4", &TfMoventa::btNumber4},
    {"btNumber5", &TfMoventa::btNumber5},
    {"btNumber6", &TfMoventa::btNumber6},
    {"btNumber7", &TfMoventa::btNumber7},
    {"btNumber8", &TfMoventa::btNumber8},
    {"btPlus", &TfMoventa::btPlus},
    {"btMinus", &TfMoventa::btMinus},
    {"btMult", &TfMoventa::btMult},
    {"btDiv", &TfMoventa::btDiv},
    {"btCE", &TfMoventa::btCE},
    {"btCA", &TfMoventa::btCA},
    {"laSolution1", &TfMoventa::laSolution1},
    {"laSolution2", &TfMoventa::laSolution2},
    {"laSolution3", &TfMoventa::laSolution3},
    {"laSolution4", &TfMoventa::laSolution4},
    {"laSolution5", &TfMoventa::laSolution5},
    {"laSolution6", &TfMoventa::laSolution6},
    {"laSolution7", &TfMoventa::laSolution7},
    {"edSolution1", &TfMoventa::edSolution1},
    {"edSolution2", &TfMoventa::edSolution2},
    {"edSolution3", &TfMoventa::edSolution3},
    {"edSolution4", &TfMoventa::edSolution4},
    {"edSolution5", &TfMoventa::edSolution5},
    {"edSolution6", &TfMoventa::edSolution6},
    {"edSolution7", &TfMoventa::edSolution7},
    {"edResult", &TfMoventa::edResult},
    {"Label4", &TfMoventa::Label4},
    {"edCorrect", &TfMoventa::edCorrect},
    {"btQuestion", &TfMoventa::btQuestion},
    {"btAnswer", &TfMoventa::btAnswer},
    {"pnAbout", &TfMoventa::pnAbout},
};

// The numbered controls PREFIX1 .. PREFIXn of the table, in their order.
template<typename Widget, std::size_t Count>
std::array<Widget *, Count> Numbered(const TfMoventa &window, const char *prefix)
{
    std::array<Widget *, Count> widgets{};
    for (std::size_t i = 0; i < Count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        for (const Control &control : Controls) {
            if (name == control.name) {
                widgets.at(i) = window.*std::get<MemberOf<Widget>>(control.member);
            }
        }
    }
    return widgets;
}

// The items of the settings menu, each with the game's name for it and its handler.
struct SettingsControl
{
    SettingsItem item;
    MemberOf<QAction> action;
    void (TfMoventa::*click)();
};

const SettingsControl SettingsControls[] = {
    {SettingsItem::Numbers4, &TfMoventa::mSettingsNumbers4, &TfMoventa::mSettingsNumbers4Click},
    {SettingsItem::Numbers5, &TfMoventa::mSettingsNumbers5, &TfMoventa::mSettingsNumbers5Click},
    {SettingsItem::Numbers6, &TfMoventa::mSettingsNumbers6, &TfMoventa::mSettingsNumbers6Click},
    {SettingsItem::Numbers8, &TfMoventa::mSettingsNumbers8, &TfMoventa::mSettingsNumbers8Click},
    {SettingsItem::Max10, &TfMoventa::mSettingsMax10, &TfMoventa::mSettingsMax10Click},
    {SettingsItem::Max20, &TfMoventa::mSettingsMax20, &TfMoventa::mSettingsMax20Click},
    {SettingsItem::Max50, &TfMoventa::mSettingsMax50, &TfMoventa::mSettingsMax50Click},
    {SettingsItem::Max100, &TfMoventa::mSettingsMax100, &TfMoventa::mSettingsMax100Click},
    {SettingsItem::Operators1, &TfMoventa::mSettingsOperators1,
     &TfMoventa::mSettingsOperators1Click},
    {SettingsItem::Operators2, &TfMoventa::mSettingsOperators2,
     &TfMoventa::mSettingsOperators2Click},
    {SettingsItem::Operators3, &TfMoventa::mSettingsOperators3,
     &TfMoventa::mSettingsOperators3Click},
};

// Since this never returns, the code after a call to it may rely on the check that led there
// having passed.
[[noreturn]] void Fail(const QString &message)
{
    throw LayoutError(message.toStdString());
}

} // namespace

// A null source makes the shared constructor below fall back on the window's own m_ownRandom.
TfMoventa::TfMoventa(const QString &layout) : TfMoventa(nullptr, layout) {}

TfMoventa::TfMoventa(moventa::RandomSource &random, const QString &layout)
    : TfMoventa(&random, layout)
{}

// CustomizeWindowHint turns off the default title bar buttons, so the frame gets just those
// listed: minimize and close, but no maximize button.
TfMoventa::TfMoventa(moventa::RandomSource *random, const QString &layout)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      m_random(random != nullptr ? *random : m_ownRandom)
{
    SetIconAfterFirstPaint(*this);
    loadLayout(layout);
    findControls(layout);
    bindAdapters();
    placeOnScreen(layout);
    // The global pointer is set after loadLayout, findControls and placeOnScreen, which can all
    // throw. When this constructor throws, the destructor that clears the pointer does not run,
    // and a pointer set earlier would be left dangling.
    moventa::fMoventa = &*m_form;
    connectHandlers();
    supportScreenReaders();
    // This comes last, when the form, the global pointer and the handlers are all in place.
    FormCreate();
}

TfMoventa::~TfMoventa()
{
    // The pointer is cleared only while it still names this window's form. If another window was
    // built later, the pointer belongs to that one and must stay.
    if (m_form && moventa::fMoventa == &*m_form) {
        moventa::fMoventa = nullptr;
    }
}

void TfMoventa::loadLayout(const QString &layout)
{
    QFile file(layout);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(ErrorText(LayoutUnreadableText, layout, file.errorString()));
    }
    // The loader's constructor loads every Designer plugin under the application's library paths,
    // so it is made while those paths are empty.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    LayoutLoader loader(*this);
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget *root = loader.load(&file);
    if (root != this) {
        delete root;
        Fail(ErrorText(LayoutWithoutWindowText, layout, loader.errorString()));
    }
    moventa::ApplyStoredFaces(*this);
}

void TfMoventa::findControls(const QString &layout)
{
    ControlFinder controls(*this);
    for (const Control &control : Controls) {
        std::visit([&](auto member) { controls.find(this->*member, control.name); },
                   control.member);
    }
    if (!controls.missing().isEmpty()) {
        Fail(ErrorText(LayoutLacksText, layout, controls.missing().join(QStringLiteral(", "))));
    }
}

void TfMoventa::bindAdapters()
{
    // The form copies no controls of its own making: it is built from the pointers that
    // findControls has filled, so it cannot be made earlier.
    m_form.emplace(formWidgets());
}

moventa::FormWidgets TfMoventa::formWidgets()
{
    moventa::FormWidgets widgets;
    widgets.window = this;
    widgets.numbers = Numbered<QPushButton, NumberButtonCount>(*this, "btNumber");
    widgets.solutionLabels = Numbered<QLabel, SolutionLineCount>(*this, "laSolution");
    widgets.solutionEdits = Numbered<QLineEdit, SolutionLineCount>(*this, "edSolution");
    widgets.result = edResult;
    widgets.correct = edCorrect;
    widgets.question = btQuestion;
    widgets.answer = btAnswer;
    widgets.mult = btMult;
    widgets.div = btDiv;
    widgets.settingsMenu = mSettings->menuAction();
    for (const SettingsControl &control : SettingsControls) {
        widgets.settingsItems.at(static_cast<std::size_t>(control.item)) = this->*control.action;
    }
    widgets.about = pnAbout;
    return widgets;
}

// The layout gives the window's first place on the screen and its size with the menu bar as it was
// designed; the menu bar's real height may differ, and the client area below it keeps its
// designed size.
void TfMoventa::placeOnScreen(const QString &layout)
{
    const QVariant firstPlace = property("firstPlace");
    if (!firstPlace.canConvert<QPoint>()) {
        Fail(ErrorText(LayoutLacksFirstPlaceText, layout));
    }
    const int designedMenuHeight = mMenu->height();
    int menuHeight = mMenu->heightForWidth(width());
    if (menuHeight < 0) {
        menuHeight = mMenu->sizeHint().height();
    }
    const QSize client(width(), height() - designedMenuHeight);
    new ScreenFit(*this, firstPlace.toPoint(), client,
                  QSize(client.width(), client.height() + menuHeight));
}

// After the handlers, so that what a screen reader is told of a click follows the game's answer.
void TfMoventa::supportScreenReaders()
{
    moventa::SpokenWidgets widgets;
    widgets.form = formWidgets();
    widgets.numbersLabel = Label1;
    widgets.targetLabel = Label2;
    widgets.scoreLabel = Label4;
    widgets.clearLast = btCE;
    widgets.clearAll = btCA;
    widgets.operators = {btPlus, btMinus, btMult, btDiv};
    m_screenReader = std::make_unique<ScreenReaderSupport>(widgets, *m_form);
}

void TfMoventa::connectHandlers()
{
    connect(mGameNew, &QAction::triggered, this, &TfMoventa::mGameNewClick);
    connect(mGameExit, &QAction::triggered, this, &TfMoventa::mGameExitClick);
    connect(mHelpAbout, &QAction::triggered, this, &TfMoventa::mHelpAboutClick);

    // A checkable item has toggled its own check mark when it reports the click; that is undone
    // first, because only the settings command decides the check marks.
    for (const SettingsControl &control : SettingsControls) {
        QAction *item = this->*control.action;
        connect(item, &QAction::triggered, this, [this, item, click = control.click] {
            item->setChecked(!item->isChecked());
            (this->*click)();
        });
    }

    // A button's click is taken while the button is enabled and no message box is open, as for
    // the mouse: a click that comes another way (a screen reader's press action, a press
    // animated before the button was disabled) while the verdict is shown would judge the
    // finished chain a second time.
    const auto take = [this](QPushButton *button, auto handler) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            if (button->isEnabled() && QApplication::activeModalWidget() == nullptr) {
                (this->*handler)();
            }
        });
    };
    take(btQuestion, &TfMoventa::btQuestionClick);
    take(btAnswer, &TfMoventa::btAnswerClick);
    take(btNumber1, &TfMoventa::btNumber1Click);
    take(btNumber2, &TfMoventa::btNumber2Click);
    take(btNumber3, &TfMoventa::btNumber3Click);
    take(btNumber4, &TfMoventa::btNumber4Click);
    take(btNumber5, &TfMoventa::btNumber5Click);
    take(btNumber6, &TfMoventa::btNumber6Click);
    take(btNumber7, &TfMoventa::btNumber7Click);
    take(btNumber8, &TfMoventa::btNumber8Click);
    take(btPlus, &TfMoventa::btPlusClick);
    take(btMinus, &TfMoventa::btMinusClick);
    take(btMult, &TfMoventa::btMultClick);
    take(btDiv, &TfMoventa::btDivClick);
    take(btCE, &TfMoventa::btCEClick);
    take(btCA, &TfMoventa::btCAClick);
}

} // namespace moventa
