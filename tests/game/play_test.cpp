// Whole games: the generator's own chain replayed under every setting, a wrong chain judged, and
// long runs of random clicks checked against the rules after every click.

#include "tests/support/expected_boxes.h"
#include "tests/support/expected_values.h"
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using board::AllSettings;
using board::Board;
using board::Boxes;
using board::Choose;
using board::Correct;
using board::GameFixture;
using board::Settings;
using board::Wrong;
using moventa::MessageKind;

std::string Step(std::int64_t left, char op, std::int64_t right, std::int64_t result)
{
    return std::to_string(left) + " " + op + " " + std::to_string(right) + " = " +
           std::to_string(result);
}

// The generator's chain as the reveal writes it.
std::vector<std::string> GeneratorLines(const moventa::GameState &state)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= state.NumberCount - 1; ++i) {
        const std::int64_t left = i == 1 ? state.Numbers[1] : state.Results[i - 1];
        lines.push_back(Step(left, state.StepOperators[i], state.Numbers[i + 1], state.Results[i]));
    }
    return lines;
}

// A chain over the puzzle's numbers in draw order that the player may enter but that misses the
// target, found by trying the operators in play; empty when there is none.
std::string WrongOperators(const moventa::GameState &state)
{
    const int n = state.NumberCount;
    const std::string inPlay = state.OperatorChars.substr(0, state.OperatorCount);
    std::string ops(n - 1, ' ');
    std::vector<std::int64_t> results;
    const std::function<bool(int, std::int64_t)> search = [&](int step, std::int64_t left) {
        if (step == n) {
            return left != state.Results[n - 1];
        }
        for (char op : inPlay) {
            const std::int64_t value = board::ApplyStep(op, left, state.Numbers[step + 1]);
            const bool repeats =
                std::find(results.begin(), results.end(), value) != results.end() ||
                std::find(state.Numbers.begin() + 1, state.Numbers.end(), value) !=
                    state.Numbers.end();
            if (repeats) {
                continue;
            }
            ops[step - 1] = op;
            results.push_back(value);
            if (search(step + 1, value)) {
                return true;
            }
            results.pop_back();
        }
        return false;
    };
    return search(1, state.Numbers[1]) ? ops : std::string();
}

class ReplayedChain : public GameFixture, public ::testing::WithParamInterface<Settings>
{
protected:
    // Enters the numbers in draw order with these operators, checking each step is accepted.
    void Enter(const std::string &ops)
    {
        Press(std::to_string(state.Numbers[1]));
        for (int i = 1; i <= state.NumberCount - 1; ++i) {
            Press(std::string(1, ops[i - 1]));
            Press(std::to_string(state.Numbers[i + 1]));
            if (i < state.NumberCount - 1) {
                ASSERT_EQ(state.ResultCount, i) << "step " << i << " of " << ops;
                ASSERT_TRUE(board.messages.empty()) << Boxes(board)[0];
            }
        }
    }
};

TEST_P(ReplayedChain, TheGeneratorsOwnChainIsAcceptedAndAWrongOneRevealsIt)
{
    constexpr int Rounds = 25;
    Choose(state, GetParam());
    int wrongChains = 0;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        board.messages.clear();
        Press("Fro");
        Enter(std::string(state.StepOperators.begin() + 1, state.StepOperators.end()));
        ASSERT_EQ(Boxes(board), (std::vector<std::string>{Correct}));
        EXPECT_EQ(board.correct.text_,
                  board::ExpectedScore(state.CorrectCount, state.QuestionCount));

        board.messages.clear();
        Press("Fro");
        const std::string wrong = WrongOperators(state);
        if (wrong.empty()) {
            Press("Léisung");
            continue;
        }
        ++wrongChains;
        const int correctBefore = state.CorrectCount;
        Enter(wrong);
        ASSERT_EQ(Boxes(board), (std::vector<std::string>{Wrong}));
        EXPECT_EQ(Lines(), GeneratorLines(state));
        EXPECT_EQ(state.CorrectCount, correctBefore);
        EXPECT_EQ(board.correct.text_,
                  board::ExpectedScore(state.CorrectCount, state.QuestionCount));
        EXPECT_TRUE(board.question.enabled);
        EXPECT_FALSE(board.answer.enabled);
    }
    EXPECT_EQ(state.QuestionCount, 2 * Rounds);
    EXPECT_EQ(state.CorrectCount, Rounds);
    EXPECT_GE(wrongChains, Rounds * 9 / 10) << "too few puzzles had a wrong chain to try";
}

INSTANTIATE_TEST_SUITE_P(All48, ReplayedChain, ::testing::ValuesIn(AllSettings()),
                         [](const auto &info) { return board::TestName(info.param); });

// Random clicks on whatever the player could click, with the rules checked after every one.
class RandomClicks
{
public:
    explicit RandomClicks(std::uint32_t seed) : m_seed(seed), m_clicks(seed), m_puzzles(seed)
    {
        moventa::fMoventa = &m_board;
        moventa::InitialiseGameState(m_state, m_puzzles);
    }
    ~RandomClicks() { moventa::fMoventa = nullptr; }
    RandomClicks(const RandomClicks &) = delete;
    RandomClicks &operator=(const RandomClicks &) = delete;

    // Clicks count times; returns the first rule broken, or nothing.
    std::string Run(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (std::string broken = ClickOnce(); !broken.empty()) {
                std::ostringstream out;
                out << broken << "\nseed " << m_seed << ", clicks:";
                for (const std::string &click : m_log) {
                    out << ' ' << click;
                }
                return out.str();
            }
        }
        return {};
    }

    int puzzlesEnded() const { return m_ended; }
    int refusals() const { return m_refusals; }

private:
    struct Click
    {
        std::string name;
        double weight;
        std::function<void()> act;
    };

    std::vector<Click> Available()
    {
        std::vector<Click> clicks;
        for (int i = 1; i <= 8; ++i) {
            if (m_board.numbers[i].visible && m_board.numbers[i].enabled) {
                clicks.push_back({"#" + std::to_string(i), 4.0,
                                  [this, i] { moventa::NumberPress(m_state, i); }});
            }
        }
        const bool operatorEnabled[] = {true, true, m_board.mult.enabled, m_board.div.enabled};
        for (int k = 0; k < 4; ++k) {
            const char op = "+-x:"[k];
            if (operatorEnabled[k]) {
                clicks.push_back(
                    {std::string(1, op), 2.0, [this, op] { moventa::OperatorPress(m_state, op); }});
            }
        }
        clicks.push_back({"CE", 1.5, [this] { moventa::ClearLastEntry(m_state); }});
        clicks.push_back({"CA", 0.2, [this] { moventa::ClearAll(m_state); }});
        if (m_board.answer.enabled) {
            clicks.push_back({"Léisung", 0.2, [this] { moventa::GiveUp(m_state); }});
        }
        if (m_board.question.enabled) {
            clicks.push_back({"Fro", 2.0, [this] { moventa::NewQuestion(m_state); }});
        }
        clicks.push_back({"NeitSpill", 0.03, [this] { moventa::NewGame(m_state); }});
        if (m_board.settingsMenu.enabled) {
            for (int item = 0; item <= static_cast<int>(moventa::SettingsItem::Operators3);
                 ++item) {
                const auto settingsItem = static_cast<moventa::SettingsItem>(item);
                clicks.push_back({"setting" + std::to_string(item), 0.1, [this, settingsItem] {
                                      moventa::SettingsClick(m_state, settingsItem);
                                  }});
            }
        }
        return clicks;
    }

    std::string ClickOnce()
    {
        std::vector<Click> clicks = Available();
        std::vector<double> weights;
        weights.reserve(clicks.size());
        for (const Click &c : clicks) {
            weights.push_back(c.weight);
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const Click &click = clicks[pick(m_clicks)];
        m_log.push_back(click.name);

        m_board.messages.clear();
        const std::string before = m_board.describeControls();
        const moventa::GameState held = m_state;
        const bool wasOpen = m_open;
        click.act();

        if (click.name == "Fro") {
            m_open = true;
            m_settingsMenu = false;
            ++m_questions;
        } else if (click.name == "Léisung") {
            m_open = false;
            m_ended++;
            ScoreNowShown();
            if (LinesShown() != GeneratorLines(m_state) || !m_board.messages.empty()) {
                return "giving up did not reveal the generator's chain alone";
            }
        } else if (click.name == "NeitSpill") {
            m_open = false;
            m_settingsMenu = true;
            m_questions = 0;
            m_correct = 0;
            m_scoreText.clear();
        }

        if (wasOpen && m_state.NumbersUsed == m_state.NumberCount && m_open) {
            // The press that used the last number: the chain was judged.
            m_open = false;
            m_ended++;
            const bool hit = m_state.UserResults[m_state.NumberCount - 1] ==
                             m_state.Results[m_state.NumberCount - 1];
            if (hit) {
                ++m_correct;
            }
            ScoreNowShown();
            if (Boxes(m_board) != std::vector<std::string>{hit ? Correct : Wrong}) {
                return "the verdict box is not the one for the final result";
            }
            if (!hit && LinesShown() != GeneratorLines(m_state)) {
                return "a wrong answer did not reveal the generator's chain";
            }
            if (hit) {
                if (std::string broken = CheckCompleteLines(m_state.NumberCount); !broken.empty()) {
                    return broken;
                }
            }
        } else if (!m_board.messages.empty()) {
            ++m_refusals;
            if (m_board.messages.size() != 1) {
                return "a refused press showed more than one box";
            }
            const std::string &caption = m_board.messages[0].caption;
            if (caption != "Fehler" && caption != "Ongëlteg Rechnung") {
                return "a box that is not a refusal: " + caption;
            }
            if (m_board.describeControls() != before) {
                return "a refused press changed what is on screen";
            }
            if (m_state.NumbersUsed != held.NumbersUsed ||
                m_state.OperatorsUsed != held.OperatorsUsed ||
                m_state.ResultCount != held.ResultCount ||
                m_state.CurrentLine != held.CurrentLine ||
                m_state.LeftOperandSet != held.LeftOperandSet ||
                m_state.OperatorSet != held.OperatorSet) {
                return "a refused press changed a counter or flag";
            }
        }
        return CheckRules();
    }

    // The end of a puzzle shows the score as the counters stand then, until the next end.
    void ScoreNowShown()
    {
        m_scoreText = board::ExpectedScore(m_correct, m_questions);
        m_scoreColour = board::ExpectedScoreColour(m_correct, m_questions);
    }

    std::vector<std::string> LinesShown() const
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= m_state.NumberCount - 1; ++i) {
            lines.push_back(m_board.solutionEdits[i].text_);
        }
        return lines;
    }

    // Lines 1..count-1 are the player's completed steps, each computed right.
    std::string CheckCompleteLines(int count) const
    {
        const moventa::GameState &s = m_state;
        for (int k = 1; k <= count - 1; ++k) {
            const std::int64_t left = k == 1 ? s.UserNumbers[1] : s.UserResults[k - 1];
            const std::int64_t value =
                board::ApplyStep(s.UserOperators[k], left, s.UserNumbers[k + 1]);
            if (value != s.UserResults[k]) {
                return "line " + std::to_string(k) + " computed wrong";
            }
            if (m_board.solutionEdits[k].text_ !=
                Step(left, s.UserOperators[k], s.UserNumbers[k + 1], value)) {
                return "line " + std::to_string(k) + " reads '" + m_board.solutionEdits[k].text_ +
                       "'";
            }
        }
        return {};
    }

    std::string CheckRules() const
    {
        const Board &b = m_board;
        const moventa::GameState &s = m_state;
        if (b.answer.enabled != m_open || b.question.enabled == m_open) {
            return "Léisung and Fro do not match whether a puzzle is open";
        }
        if (b.settingsMenu.enabled != m_settingsMenu) {
            return "the settings menu is usable when it should not be, or the other way";
        }
        if (s.QuestionCount != m_questions || s.CorrectCount != m_correct) {
            return "the score counters are off";
        }
        if (!m_scoreText.empty()) {
            if (b.correct.text_ != m_scoreText || b.correct.background != m_scoreColour) {
                return "the score shows '" + b.correct.text_ + "' instead of '" + m_scoreText + "'";
            }
        } else if (!b.correct.text_.empty() || b.correct.background) {
            return "the score field is not empty after New game";
        }
        return m_open ? CheckEntry() : std::string();
    }

    // The rules of an entry in progress.
    std::string CheckEntry() const
    {
        const Board &b = m_board;
        const moventa::GameState &s = m_state;
        const int n = s.NumberCount;
        const int k = s.CurrentLine;

        // Which state of the entry this is, and what its current line reads.
        std::string current;
        if (k == 1 && s.NumbersUsed == 0 && s.OperatorsUsed == 0 && s.ResultCount == 0 &&
            !s.LeftOperandSet && !s.OperatorSet) {
            current = "";
        } else if (k == 1 && s.NumbersUsed == 1 && s.OperatorsUsed == 0 && s.ResultCount == 0 &&
                   s.LeftOperandSet && !s.OperatorSet) {
            current = std::to_string(s.UserNumbers[1]) + " ";
        } else if (k >= 1 && k <= n - 1 && s.NumbersUsed == k && s.OperatorsUsed == k &&
                   s.ResultCount == k - 1 && s.LeftOperandSet && s.OperatorSet) {
            const std::int64_t left = k == 1 ? s.UserNumbers[1] : s.UserResults[k - 1];
            current = std::to_string(left) + " " + s.UserOperators[k] + " ";
        } else if (k >= 2 && k <= n - 1 && s.NumbersUsed == k && s.OperatorsUsed == k - 1 &&
                   s.ResultCount == k - 1 && s.LeftOperandSet && !s.OperatorSet) {
            current = std::to_string(s.UserResults[k - 1]) + " ";
        } else {
            return "the entry is in no state of its table";
        }
        if (b.solutionEdits[k].text_ != current) {
            return "the current line reads '" + b.solutionEdits[k].text_ + "' instead of '" +
                   current + "'";
        }
        if (std::string broken = CheckCompleteLines(k); !broken.empty()) {
            return broken;
        }
        for (int line = k + 1; line <= n - 1; ++line) {
            if (!b.solutionEdits[line].text_.empty()) {
                return "line " + std::to_string(line) + " after the current one is not empty";
            }
        }

        for (int i = 1; i <= 8; ++i) {
            if (i > n) {
                if (b.numbers[i].visible) {
                    return "button " + std::to_string(i) + " beyond the numbers is visible";
                }
                continue;
            }
            const std::int32_t number = std::stoi(b.numbers[i].caption_);
            const bool used =
                std::find(s.UserNumbers.begin() + 1, s.UserNumbers.begin() + 1 + s.NumbersUsed,
                          number) != s.UserNumbers.begin() + 1 + s.NumbersUsed;
            if (b.numbers[i].enabled == used || !b.numbers[i].visible) {
                return "button " + std::to_string(i) + " is enabled though used, or the other way";
            }
        }

        if (s.OperatorSet && s.CurrentOperator != s.UserOperators[s.OperatorsUsed]) {
            return "the operator in force is not the one the line shows";
        }

        std::vector<std::int64_t> values(s.Numbers.begin() + 1, s.Numbers.end());
        values.insert(values.end(), s.UserResults.begin() + 1,
                      s.UserResults.begin() + 1 + s.ResultCount);
        std::sort(values.begin(), values.end());
        if (std::adjacent_find(values.begin(), values.end()) != values.end()) {
            return "a result repeats a number or an earlier result";
        }
        return {};
    }

    std::uint32_t m_seed;
    std::mt19937 m_clicks;
    moventa::SeededRandom m_puzzles;
    Board m_board;
    moventa::GameState m_state;
    std::vector<std::string> m_log;

    bool m_open = false;
    bool m_settingsMenu = true;
    std::string m_scoreText; // empty while the score field must be empty
    moventa::Colour m_scoreColour;
    int m_questions = 0;
    int m_correct = 0;
    int m_ended = 0;
    int m_refusals = 0;
};

TEST(RandomClicking, NeverBreaksARuleOfTheGame)
{
    constexpr int Seeds = 40;
    constexpr int ClicksPerSeed = 5000;
    int ended = 0;
    int refusals = 0;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        RandomClicks run(seed);
        const std::string broken = run.Run(ClicksPerSeed);
        ASSERT_TRUE(broken.empty()) << broken;
        ended += run.puzzlesEnded();
        refusals += run.refusals();
    }
    // The clicks reached the ends of puzzles and the refusals, not only the easy states.
    EXPECT_GT(ended, Seeds * 20);
    EXPECT_GT(refusals, Seeds * 100);
}

} // namespace
