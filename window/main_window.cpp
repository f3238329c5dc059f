#include "window/main_window.h"

#include "window/about_notice.h"
#include "window/app_icon.h"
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
#include <utility>

namespace moventa {

namespace {

// Builds the layout into the window itself: the layout's root main window is the window under
// construction, and its own widget class is known by name. The layout uses no Designer plugin, so
// the loader loads none.
class LayoutLoader final : public QUiLoader
{
public:
    explicit LayoutLoader(TfMoventa &window) : m_window(window) { clearPluginPaths(); }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (parent == nullptr && className == QLatin1String("QMainWindow")) {
            m_window.setObjectName(name);
            return &m_window;
        }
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

    template<typename Control>
    void find(Control *&control, const char *name)
    {
        control = m_root.findChild<Control *>(QLatin1String(name));
        if (control == nullptr) {
            m_missing << QStringLiteral("%1 %2").arg(
                QLatin1String(Control::staticMetaObject.className()), QLatin1String(name));
        }
    }

    [[nodiscard]] const QStringList &missing() const { return m_missing; }

private:
    QObject &m_root;
    QStringList m_missing;
};

[[noreturn]] void Fail(const QString &message)
{
    throw LayoutError(message.toStdString());
}

} // namespace

TfMoventa::TfMoventa(const QString &layout) : TfMoventa(nullptr, layout) {}

TfMoventa::TfMoventa(moventa::RandomSource &random, const QString &layout)
    : TfMoventa(&random, layout)
{}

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
    moventa::fMoventa = &*m_form;
    connectHandlers();
    supportScreenReaders();
    FormCreate();
}

TfMoventa::~TfMoventa()
{
    if (m_form && moventa::fMoventa == &*m_form) {
        moventa::fMoventa = nullptr;
    }
}

void TfMoventa::loadLayout(const QString &layout)
{
    QFile file(layout);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("the stored layout %1 cannot be read: %2")
                 .arg(layout, file.errorString()));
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
        Fail(QStringLiteral("the stored layout %1 holds no main window: %2")
                 .arg(layout, loader.errorString()));
    }
    moventa::ApplyStoredFaces(*this);
}

void TfMoventa::findControls(const QString &layout)
{
    ControlFinder controls(*this);
    controls.find(mMenu, "mMenu");
    controls.find(mGame, "mGame");
    controls.find(mGameNew, "mGameNew");
    controls.find(mGameExit, "mGameExit");
    controls.find(mSettings, "mSettings");
    controls.find(mSettingsNumbers, "mSettingsNumbers");
    controls.find(mSettingsNumbers4, "mSettingsNumbers4");
    controls.find(mSettingsNumbers5, "mSettingsNumbers5");
    controls.find(mSettingsNumbers6, "mSettingsNumbers6");
    controls.find(mSettingsNumbers8, "mSettingsNumbers8");
    controls.find(mSettingsMax, "mSettingsMax");
    controls.find(mSettingsMax10, "mSettingsMax10");
    controls.find(mSettingsMax20, "mSettingsMax20");
    controls.find(mSettingsMax50, "mSettingsMax50");
    controls.find(mSettingsMax100, "mSettingsMax100");
    controls.find(mSettingsOperators, "mSettingsOperators");
    controls.find(mSettingsOperators1, "mSettingsOperators1");
    controls.find(mSettingsOperators2, "mSettingsOperators2");
    controls.find(mSettingsOperators3, "mSettingsOperators3");
    controls.find(mHelp, "mHelp");
    controls.find(mHelpAbout, "mHelpAbout");
    controls.find(memoRules, "memoRules");
    controls.find(Label1, "Label1");
    controls.find(Label2, "Label2");
    controls.find(Label3, "Label3");
    controls.find(btNumber1, "btNumber1");
    controls.find(btNumber2, "btNumber2");
    controls.find(btNumber3, "btNumber3");
    controls.find(btNumber4, "btNumber4");
    controls.find(btNumber5, "btNumber5");
    controls.find(btNumber6, "btNumber6");
    controls.find(btNumber7, "btNumber7");
    controls.find(btNumber8, "btNumber8");
    controls.find(btPlus, "btPlus");
    controls.find(btMinus, "btMinus");
    controls.find(btMult, "btMult");
    controls.find(btDiv, "btDiv");
    controls.find(btCE, "btCE");
    controls.find(btCA, "btCA");
    controls.find(laSolution1, "laSolution1");
    controls.find(laSolution2, "laSolution2");
    controls.find(laSolution3, "laSolution3");
    controls.find(laSolution4, "laSolution4");
    controls.find(laSolution5, "laSolution5");
    controls.find(laSolution6, "laSolution6");
    controls.find(laSolution7, "laSolution7");
    controls.find(edSolution1, "edSolution1");
    controls.find(edSolution2, "edSolution2");
    controls.find(edSolution3, "edSolution3");
    controls.find(edSolution4, "edSolution4");
    controls.find(edSolution5, "edSolution5");
    controls.find(edSolution6, "edSolution6");
    controls.find(edSolution7, "edSolution7");
    controls.find(edResult, "edResult");
    controls.find(Label4, "Label4");
    controls.find(edCorrect, "edCorrect");
    controls.find(btQuestion, "btQuestion");
    controls.find(btAnswer, "btAnswer");
    controls.find(pnAbout, "pnAbout");
    if (!controls.missing().isEmpty()) {
        Fail(QStringLiteral("the stored layout %1 lacks %2")
                 .arg(layout, controls.missing().join(QStringLiteral(", "))));
    }
}

void TfMoventa::bindAdapters()
{
    m_form.emplace(formWidgets());
}

moventa::FormWidgets TfMoventa::formWidgets()
{
    moventa::FormWidgets widgets;
    widgets.window = this;
    widgets.numbers = {btNumber1, btNumber2, btNumber3, btNumber4,
                       btNumber5, btNumber6, btNumber7, btNumber8};
    widgets.solutionLabels = {laSolution1, laSolution2, laSolution3, laSolution4,
                              laSolution5, laSolution6, laSolution7};
    widgets.solutionEdits = {edSolution1, edSolution2, edSolution3, edSolution4,
                             edSolution5, edSolution6, edSolution7};
    widgets.result = edResult;
    widgets.correct = edCorrect;
    widgets.question = btQuestion;
    widgets.answer = btAnswer;
    widgets.mult = btMult;
    widgets.div = btDiv;
    widgets.settingsMenu = mSettings->menuAction();
    using moventa::SettingsItem;
    const std::pair<SettingsItem, QAction *> items[] = {
        {SettingsItem::Numbers4, mSettingsNumbers4},
        {SettingsItem::Numbers5, mSettingsNumbers5},
        {SettingsItem::Numbers6, mSettingsNumbers6},
        {SettingsItem::Numbers8, mSettingsNumbers8},
        {SettingsItem::Max10, mSettingsMax10},
        {SettingsItem::Max20, mSettingsMax20},
        {SettingsItem::Max50, mSettingsMax50},
        {SettingsItem::Max100, mSettingsMax100},
        {SettingsItem::Operators1, mSettingsOperators1},
        {SettingsItem::Operators2, mSettingsOperators2},
        {SettingsItem::Operators3, mSettingsOperators3},
    };
    for (const auto &[item, action] : items) {
        widgets.settingsItems.at(static_cast<std::size_t>(item)) = action;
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
        Fail(QStringLiteral("the stored layout %1 lacks the window's firstPlace").arg(layout));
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
    const std::pair<QAction *, void (TfMoventa::*)()> settings[] = {
        {mSettingsNumbers4, &TfMoventa::mSettingsNumbers4Click},
        {mSettingsNumbers5, &TfMoventa::mSettingsNumbers5Click},
        {mSettingsNumbers6, &TfMoventa::mSettingsNumbers6Click},
        {mSettingsNumbers8, &TfMoventa::mSettingsNumbers8Click},
        {mSettingsMax10, &TfMoventa::mSettingsMax10Click},
        {mSettingsMax20, &TfMoventa::mSettingsMax20Click},
        {mSettingsMax50, &TfMoventa::mSettingsMax50Click},
        {mSettingsMax100, &TfMoventa::mSettingsMax100Click},
        {mSettingsOperators1, &TfMoventa::mSettingsOperators1Click},
        {mSettingsOperators2, &TfMoventa::mSettingsOperators2Click},
        {mSettingsOperators3, &TfMoventa::mSettingsOperators3Click},
    };
    for (const auto &[item, handler] : settings) {
        connect(item, &QAction::triggered, this, [this, item = item, handler = handler] {
            item->setChecked(!item->isChecked());
            (this->*handler)();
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
