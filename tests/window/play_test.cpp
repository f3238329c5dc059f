// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Playing through real clicks: the settings, "Fro", a correct chain replayed from the drawn
// puzzle, a wrong chain, giving up and "Neit Spill", with the message boxes closed by OK and the
// score's text and colour read off the real field.

#include "tests/support/expected_values.h"
#include "tests/support/puzzle_rules.h"
#include "tests/window/window_fixture.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

using windowtest::Choose;
using windowtest::Click;
using windowtest::MessageBoxes;
using windowtest::PixelOf;
using windowtest::ShownMessage;
using windowtest::WindowFixture;

using board::Chain;

class Playing : public WindowFixture
{
protected:
    // Reads the puzzle as it stands at the call, so it has to be called again after each "Fro".
    [[nodiscard]] Chain Drawn() const
    {
        auto [numbers, operators] = DrawnChain();
        return {std::move(numbers), std::move(operators)};
    }

    [[nodiscard]] QColor ScoreColour() const { return PixelOf(window->edCorrect, {6, 15}); }

    // The score keeps the fields' face when it is coloured, and is shown whole.
    void ExpectScoreShownWhole() const
    {
        QLineEdit *field = window->edCorrect;
        // Applies any pending style first, since the font of a widget not yet polished may not be
        // the one it is drawn with.
        field->ensurePolished();
        // QFontInfo tells the face really used after font matching, where QFont would only give
        // the one asked for.
        EXPECT_EQ(QFontInfo(field->font()).family(), QFontInfo(window->edResult->font()).family());
        EXPECT_EQ(field->font().pixelSize(), 17);
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        // Frame and margin are each taken off on both sides: a field 80 wide with a frame of 2
        // leaves 80 - 4 - 4 = 72 pixels for the text.
        const int room = field->width() - 2 * frame - 2 * 2; // and the line edit's own margins
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
            << field->text().toStdString();
    }

    // Index i stands for button i + 1; the check of the ascending order relies on this.
    [[nodiscard]] std::vector<QPushButton *> NumberButtons() const
    {
        return {window->btNumber1, window->btNumber2, window->btNumber3, window->btNumber4,
                window->btNumber5, window->btNumber6, window->btNumber7, window->btNumber8};
    }
};

const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor LimeGreen(0, 255, 0);

TEST_F(Playing, AWholeGame)
{
    MessageBoxes boxes;
    const QColor standard = ScoreColour();
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Zuelen", "6"}));
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Maximum", "  50"}));
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Opérateuren", "Plus, Minus, Mol a Gedeelt"}));

    // "Fro": the numbers in ascending order on the buttons, the target, the puzzle open.
    Click(window->btQuestion);
    std::vector<int> sorted = Drawn().numbers;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), 6U);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(NumberButtons()[i]->text(), QString::number(sorted[i]));
        EXPECT_LE(sorted[i], 50);
    }
    EXPECT_EQ(window->edResult->text(), QString::number(window->State.Results[5]));
    EXPECT_FALSE(window->mSettings->menuAction()->isEnabled());
    EXPECT_FALSE(window->btQuestion->isEnabled());
    EXPECT_TRUE(window->btAnswer->isEnabled());

    // An operator before any number is refused.
    Click(window->btPlus);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown.back(), (ShownMessage{"Fehler", "Dir musst fir d'éischt eng Zuel aginn!",
                                                QMessageBox::Critical}));
    EXPECT_EQ(Lines().front(), "");

    // The generator's own chain is correct.
    PlayChain(Drawn().numbers, Drawn().operators);
    ASSERT_EQ(boxes.shown.size(), 2U);
    EXPECT_EQ(boxes.shown.back(),
              (ShownMessage{"Resultat", "Gudd! Dat ass alles richteg!", QMessageBox::Information}));
    EXPECT_EQ(Lines(), DrawnLines());
    EXPECT_EQ(window->edCorrect->text(), "100 %");
    EXPECT_EQ(ScoreColour(), LimeGreen);
    ExpectScoreShownWhole();
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(NumberButtons()[i]->isEnabled());
    }
    EXPECT_TRUE(window->btQuestion->isEnabled());
    EXPECT_FALSE(window->btAnswer->isEnabled());

    // A chain that misses the target: the verdict, then the generator's chain.
    Click(window->btQuestion);
    const std::optional<Chain> wrong = board::WrongChain(window->State);
    ASSERT_TRUE(wrong.has_value());
    PlayChain(wrong->numbers, wrong->operators);
    ASSERT_EQ(boxes.shown.size(), 3U);
    EXPECT_EQ(boxes.shown.back(), (ShownMessage{"Resultat", "Nee, nee! Dat Resultat stëmmt net!",
                                                QMessageBox::Warning}));
    EXPECT_EQ(Lines(), DrawnLines());
    EXPECT_EQ(window->edCorrect->text(), "50 %");
    EXPECT_EQ(ScoreColour(), Yellow);
    ExpectScoreShownWhole();

    // Giving up: no message, the generator's chain, the score falls.
    Click(window->btQuestion);
    Click(ButtonShowing(Drawn().numbers.front()));
    Click(window->btAnswer);
    EXPECT_EQ(boxes.shown.size(), 3U);
    EXPECT_EQ(Lines(), DrawnLines());
    EXPECT_EQ(window->edCorrect->text(), "33,33 %");
    EXPECT_EQ(ScoreColour(), Red);
    ExpectScoreShownWhole();
    EXPECT_FALSE(window->mSettings->menuAction()->isEnabled());

    // "Neit Spill": the board and the score emptied, the score field's own background back.
    const QString lastTarget = window->edResult->text();
    ASSERT_TRUE(Choose(*window, {"Spill", "Neit Spill"}));
    EXPECT_EQ(window->edCorrect->text(), "");
    EXPECT_EQ(ScoreColour(), standard);
    EXPECT_EQ(window->edResult->text(), lastTarget);
    for (QPushButton *button : NumberButtons()) {
        EXPECT_EQ(button->text(), "");
        EXPECT_TRUE(button->isEnabled());
    }
    for (const QString &line : Lines()) {
        EXPECT_EQ(line, "");
    }
    EXPECT_TRUE(window->mSettings->menuAction()->isEnabled());
    EXPECT_TRUE(window->btQuestion->isEnabled());
    EXPECT_FALSE(window->btAnswer->isEnabled());
    EXPECT_EQ(boxes.shown.size(), 3U);
}

TEST_F(Playing, EntryButtonsDoNothingWithoutAPuzzle)
{
    MessageBoxes boxes;
    const std::vector<QPushButton *> entries = {
        window->btNumber1, window->btNumber3, window->btPlus, window->btMinus, window->btMult,
        window->btCE,      window->btCA,      window->btDiv,  window->btAnswer};
    for (QPushButton *button : entries) {
        Click(button);
    }
    EXPECT_TRUE(boxes.shown.empty());
    for (const QString &line : Lines()) {
        EXPECT_EQ(line, "");
    }
    EXPECT_EQ(window->edCorrect->text(), "");
    // In a played game a used number's button is disabled; here the click must leave it enabled.
    EXPECT_TRUE(window->btNumber1->isEnabled());
    // The click on btAnswer must not count as a puzzle given up, which would lower the later
    // score.
    EXPECT_EQ(window->State.QuestionCount, 0);
}

TEST_F(Playing, EightNumbersUpToAHundredWithAllFourOperators)
{
    MessageBoxes boxes;
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Zuelen", "8"}));
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Maximum", "100"}));
    ASSERT_TRUE(Choose(*window, {"Astellungen", "Opérateuren", "Plus, Minus, Mol a Gedeelt"}));
    Click(window->btQuestion);
    PlayChain(Drawn().numbers, Drawn().operators);
    // A single box, the verdict, means that none of the seven steps was refused.
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown.back().text, "Gudd! Dat ass alles richteg!");
    EXPECT_EQ(Lines().size(), 7);
    EXPECT_EQ(Lines(), DrawnLines());
}

} // namespace
