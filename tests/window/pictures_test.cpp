// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Pictures of the window on a real X display (Xvfb, without a window manager): the moventa
// program as a player starts, plays and leaves it, and a game played through clicks in this
// process. The colours are read off screenshots of the whole screen, away from any text, and the
// screenshots are kept in the build tree.

#include "tests/window/window_fixture.h"
#include "tests/window/x_display.h"
#include "window/about_notice.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <map>
#include <optional>

namespace {

using windowtest::Choose;
using windowtest::Click;
using windowtest::ClientArea;
using windowtest::MessageBoxes;
using windowtest::PixelsOf;
using windowtest::RulesBackground;
using windowtest::RunTool;
using windowtest::ScoreLabelBlue;
using windowtest::Screenshot;
using windowtest::ScreenshotPath;
using windowtest::ScreenshotWhen;
using windowtest::WindowFixture;

const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor LimeGreen(0, 255, 0);

// Where the program's window stands on the screen, as the X server tells it.
struct Placement
{
    QRect frame;
    QPoint client; // the top left corner of the client area below the menu bar
};

std::optional<Placement> WindowNamed(const QString &name)
{
    const std::optional<QRect> frame = windowtest::ServerGeometry(name);
    if (!frame) {
        return std::nullopt;
    }
    return Placement{*frame, {frame->left(), frame->bottom() + 1 - ClientArea.height()}};
}

// A click of the player's mouse through the X server, at a point of the client area.
void ClickAt(const Placement &window, QPoint point)
{
    const QPoint on = window.client + point;
    EXPECT_TRUE(RunTool(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(on.x()),
                                                    QString::number(on.y()), "click", "1"})
                    .has_value());
}

// A click in the middle of a control of the client area, where the stored layout places it.
void ClickOn(const Placement &window, const char *control)
{
    const QRect place = windowtest::StoredPlace(QString::fromLatin1(control));
    ASSERT_FALSE(place.isEmpty()) << control;
    ClickAt(window, place.center());
}

TEST(Pictures, TheProgramAsAPlayerStartsPlaysAndLeavesIt)
{
    QProcess moventa;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("lb_LU.UTF-8"));
    moventa.setProcessEnvironment(environment);
    moventa.start(QStringLiteral(MOVENTA_PROGRAM), {});
    ASSERT_TRUE(moventa.waitForStarted());

    std::optional<Placement> window;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (window = WindowNamed("Moventa")).has_value(); }, 20000));
    EXPECT_EQ(window->frame.topLeft(), QPoint(202, 24));
    EXPECT_EQ(window->frame.width(), ClientArea.width());
    EXPECT_GT(window->frame.height(), ClientArea.height());
    EXPECT_LT(window->frame.height(), ClientArea.height() + 60) << "a menu bar's height";

    // Inside the rules box, away from the text, and the label above the score field.
    const QPoint rules = window->client + QPoint(13, 8);
    const QImage started = ScreenshotWhen("started", [&](const QImage &picture) {
        return picture.pixelColor(rules + QPoint(790, 330)) == RulesBackground;
    });
    EXPECT_EQ(started.pixelColor(rules + QPoint(790, 330)), RulesBackground);
    EXPECT_EQ(started.pixelColor(rules + QPoint(400, 332)), RulesBackground);
    EXPECT_EQ(started.pixelColor(rules + QPoint(780, 12)), RulesBackground);
    EXPECT_GT(PixelsOf(started, windowtest::StoredPlace("Label4").translated(window->client),
                       ScoreLabelBlue),
              100);

    // "Fro", then "Léisung": the puzzle given up scores 0 % in red.
    const QPoint score =
        window->client + windowtest::StoredPlace("edCorrect").topLeft() + QPoint(6, 15);
    ClickOn(*window, "btQuestion");
    ClickOn(*window, "btAnswer");
    const QImage givenUp = ScreenshotWhen(
        "given_up", [&](const QImage &picture) { return picture.pixelColor(score) == Red; });
    EXPECT_EQ(givenUp.pixelColor(score), Red);

    // "Spill", then "Verloossen", the second item, chosen with the arrow keys.
    ClickAt(*window, {20, -window->frame.height() + ClientArea.height() + 8});
    EXPECT_TRUE(
        RunTool(QStringLiteral("xdotool"), {"key", "--delay", "100", "Down", "Down", "Return"})
            .has_value());
    ASSERT_TRUE(moventa.waitForFinished(10000));
    EXPECT_EQ(moventa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(moventa.exitCode(), 0);
}

// The real program's window as it first appears, started with the environment's changes and the
// arguments given, and the message box of a refused number; the program is then ended.
QImage FirstLookOfTheProgram(const QString &name, const std::map<QString, QString> &changes,
                             const QStringList &arguments, QImage &boxPicture)
{
    // The pointer away from the window, so that no control shows it hovering.
    EXPECT_TRUE(RunTool(QStringLiteral("xdotool"), {"mousemove", "--sync", "0", "0"}).has_value());
    QProcess moventa;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("LC_ALL"));
    for (const auto &[variable, value] : changes) {
        environment.insert(variable, value);
    }
    moventa.setProcessEnvironment(environment);
    moventa.start(QStringLiteral(MOVENTA_PROGRAM), arguments);
    EXPECT_TRUE(moventa.waitForStarted());
    std::optional<Placement> window;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (window = WindowNamed("Moventa")).has_value(); }, 20000));
    QImage picture;
    if (window) {
        const QPoint rules = window->client + QPoint(13 + 790, 8 + 330);
        picture = ScreenshotWhen(name, [&](const QImage &screen) {
                      return screen.pixelColor(rules) == RulesBackground;
                  }).copy(window->frame);
        // "Fro", then a number where an operator is due: the "Fehler" box over the window.
        ClickOn(*window, "btQuestion");
        ClickOn(*window, "btNumber1");
        ClickOn(*window, "btNumber2");
        std::optional<Placement> box;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (box = WindowNamed("Fehler")).has_value(); }, 20000));
        if (box) {
            QTest::qWait(300);
            boxPicture = Screenshot(name + "_box").copy(box->frame);
        }
    }
    moventa.kill();
    moventa.waitForFinished(10000);
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowNamed("Moventa").has_value(); }, 10000));
    return picture;
}

// How many pixels of the message box's red error icon lie in its left and in its right half.
std::pair<int, int> RedOfTheErrorIcon(const QImage &box)
{
    std::pair<int, int> halves{0, 0};
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const QColor pixel = box.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80) {
                ++(x < box.width() / 2 ? halves.first : halves.second);
            }
        }
    }
    return halves;
}

// The layout is fixed: no locale, not even one written from right to left, and not the toolkit's
// own right-to-left mode, moves or mirrors anything of it.
TEST(Pictures, TheProgramKeepsItsDesignedLayoutInEveryLocale)
{
    QImage designedBox;
    const QImage designed = FirstLookOfTheProgram(
        "locale_lb_LU", {{"LC_ALL", "lb_LU.UTF-8"}, {"LANG", "lb_LU.UTF-8"}}, {}, designedBox);
    ASSERT_FALSE(designed.isNull());
    ASSERT_FALSE(designedBox.isNull());
    ASSERT_GT(RedOfTheErrorIcon(designedBox).first, 50);
    ASSERT_EQ(RedOfTheErrorIcon(designedBox).second, 0);
    const auto differing = [](const QImage &picture, const QImage &expected) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixel(x, y) == expected.pixel(x, y) ? 0 : 1;
            }
        }
        return count;
    };
    const struct
    {
        const char *name;
        std::map<QString, QString> changes;
        QStringList arguments;
    } cases[] = {
        {"locale_ar_EG", {{"LANG", "ar_EG.UTF-8"}}, {}},
        {"locale_he_IL", {{"LANG", "he_IL.UTF-8"}}, {}},
        {"locale_de_DE", {{"LC_ALL", "de_DE.UTF-8"}}, {}},
        {"locale_C", {{"LANG", "C"}}, {}},
        {"toolkit_right_to_left", {{"LC_ALL", "lb_LU.UTF-8"}}, {"-reverse"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage box;
        const QImage picture = FirstLookOfTheProgram(c.name, c.changes, c.arguments, box);
        ASSERT_EQ(picture.size(), designed.size());
        // The box takes the window's face, whose fallbacks fontconfig may choose by the locale's
        // language; its parts must stand where they stand under lb_LU.UTF-8.
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(RedOfTheErrorIcon(box), RedOfTheErrorIcon(designedBox));
        EXPECT_EQ(differing(picture, designed), 0)
            << "pixels of the window that differ from the window under lb_LU.UTF-8";
    }
}

class PlayedPictures : public WindowFixture
{
protected:
    // Replays the drawn chain, or plays it with the last operator changed where that is allowed
    // and misses the target.
    void Play(bool correct)
    {
        const moventa::GameState &state = window->State;
        const int n = state.NumberCount;
        std::vector<int> numbers(state.Numbers.begin() + 1, state.Numbers.begin() + n + 1);
        std::string operators(state.StepOperators.begin() + 1, state.StepOperators.begin() + n);
        if (!correct) {
            const std::int64_t left = n > 2 ? state.Results[n - 2] : state.Numbers[1];
            for (const char op : {'+', '-', 'x'}) {
                const std::int64_t right = state.Numbers[n];
                const std::int64_t result = op == '+'   ? left + right
                                            : op == '-' ? left - right
                                                        : left * right;
                const auto repeats = [&](std::int64_t value) {
                    return std::count(numbers.begin(), numbers.end(), value) > 0 ||
                           std::count(state.Results.begin() + 1, state.Results.begin() + n - 1,
                                      value) > 0;
                };
                if (result != state.Results[n - 1] && !repeats(result)) {
                    operators.back() = op;
                    break;
                }
            }
        }
        PlayChain(numbers, operators);
    }

    [[nodiscard]] QPoint ScoreOnScreen() const
    {
        return window->edCorrect->mapToGlobal(QPoint(6, 15));
    }

    QImage Shot(const QString &name, QColor expected)
    {
        QTest::qWait(50);
        const QPoint at = ScoreOnScreen();
        QImage picture = ScreenshotWhen(name, [&](const QImage &screen) {
            QTest::qWait(20);
            return screen.pixelColor(at) == expected;
        });
        // The window alone, as the README shows it.
        picture.copy(window->frameGeometry()).save(ScreenshotPath(name + "_window"));
        return picture;
    }
};

// Under X the style gives the OK button of a message box an icon. Every box, refusal or verdict,
// shows that same icon, made once: a new icon for each box would leave new pixmaps in the
// toolkit's cache for as long as the game is played.
TEST_F(PlayedPictures, EveryMessageBoxShowsTheSameOkIcon)
{
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb") << "runs on an X display only";
    MessageBoxes boxes;
    Click(window->btQuestion);
    for (int refusal = 0; refusal < 3; ++refusal) {
        Click(window->btPlus);
    }
    Play(true);
    ASSERT_EQ(boxes.okIcons.size(), 4U);
    const QIcon &first = boxes.okIcons.front();
    ASSERT_FALSE(first.isNull()) << "the style gave the OK button no icon";
    const QImage styleIcon =
        QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage();
    for (std::size_t box = 0; box < boxes.okIcons.size(); ++box) {
        EXPECT_EQ(boxes.okIcons[box].cacheKey(), first.cacheKey()) << "box " << box;
        EXPECT_EQ(boxes.okIcons[box].pixmap(16).toImage(), styleIcon) << "box " << box;
    }
}

TEST_F(PlayedPictures, ScoreFieldInItsThreeColours)
{
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb") << "runs on an X display only";
    MessageBoxes boxes;
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Zuelen", "6"}));
    const QPoint score = ScoreOnScreen();

    Click(window->btQuestion);
    Play(true);
    ASSERT_EQ(window->edCorrect->text(), "100 %");
    EXPECT_EQ(Shot("correct", LimeGreen).pixelColor(score), LimeGreen);

    Click(window->btQuestion);
    Play(false);
    ASSERT_EQ(window->edCorrect->text(), "50 %");
    EXPECT_EQ(Shot("wrong", Yellow).pixelColor(score), Yellow);

    Click(window->btQuestion);
    Click(window->btAnswer);
    ASSERT_EQ(window->edCorrect->text(), "33,33 %");
    EXPECT_EQ(Shot("given_up_in_process", Red).pixelColor(score), Red);
    ASSERT_EQ(boxes.shown.size(), 2U);

    // The About notice over the played game.
    ASSERT_TRUE(Choose(*window, {"Hëllef", "Info"}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->pnAbout));
    const QPoint notice = window->pnAbout->mapToGlobal(QPoint(4, window->pnAbout->height() - 4));
    const QImage about = ScreenshotWhen("about", [&](const QImage &picture) {
        QTest::qWait(20);
        return picture.pixelColor(notice) == QColor(255, 255, 220);
    });
    EXPECT_EQ(about.pixelColor(notice), QColor(255, 255, 220));
}

} // namespace
