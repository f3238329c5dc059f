// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The puzzle generator behind "Fro".

#include "game/moventa.h"

#include <algorithm>
#include <cassert>

namespace moventa {

namespace {

// The largest chain: a number on every button, a step on every solution line.
constexpr int MaxChainLength = NumberButtonCount;

// Working values of an attempt, indexed like Results. A chain of products can pass 7.5e15 before
// the target bound rejects it, so they are held in 64 bits.
using WorkingChain = std::array<std::int64_t, MaxChainLength>;

bool Contains(const IntArray &values, int from, int to, std::int64_t value)
{
    for (int k = from; k <= to; ++k) {
        if (values[k] == value) {
            return true;
        }
    }
    return false;
}

// Whether a step keeps the rule of its operator: a subtraction must stay above 0 and a division
// must leave no remainder.
bool StepAllowed(char op, std::int64_t left, std::int64_t right)
{
    switch (op) {
    case OperatorMinus:
        return left > right;
    case OperatorDivide:
        return left % right == 0;
    default:
        assert((op == OperatorPlus || op == OperatorTimes) && "not an operator");
        return true;
    }
}

// Evaluates the drawn chain left to right and tells whether it obeys every rule: each step legal
// for its operator, each result new among the results before it and the drawn numbers, and the
// target at most ten times the largest number.
bool ChainStands(const GameState &state, WorkingChain &working)
{
    const int n = state.NumberCount;
    for (int i = 1; i <= n - 1; ++i) {
        const std::int64_t left = i == 1 ? state.Numbers[1] : working[i - 1];
        const std::int64_t right = state.Numbers[i + 1];
        if (!StepAllowed(state.StepOperators[i], left, right)) {
            return false;
        }
        working[i] = ApplyStep(state.StepOperators[i], left, right);
        for (int k = 1; k <= i - 1; ++k) {
            if (working[k] == working[i]) {
                return false;
            }
        }
        if (Contains(state.Numbers, 1, n, working[i])) {
            return false;
        }
    }
    return working[n - 1] <= 10 * static_cast<std::int64_t>(state.MaxNumber);
}

} // namespace

std::int64_t DrawChain(GameState &state)
{
    const int n = state.NumberCount;
    assert(n >= 2 && n <= MaxChainLength && n <= state.MaxNumber);
    RandomSource &random = *state.Random;
    state.Numbers.resize(n + 1);
    state.StepOperators.resize(n);
    state.Results.resize(n);

    // Draw whole attempts until one obeys every rule: first all the operators, then the n distinct
    // numbers (only a number that repeats one already placed is drawn again), then the chain is
    // evaluated. Nothing of a rejected attempt is kept; the next one draws everything anew.
    WorkingChain working{};
    std::int64_t attempts = 0;
    do {
        ++attempts;
        std::fill(state.Numbers.begin(), state.Numbers.end(), 0);
        working.fill(0);
        for (int i = 1; i <= n - 1; ++i) {
            state.StepOperators[i] = state.OperatorChars[random.next(state.OperatorCount)];
        }
        for (int i = 1; i <= n; ++i) {
            std::int32_t c = 1 + random.next(state.MaxNumber);
            while (Contains(state.Numbers, 1, i - 1, c)) {
                c = 1 + random.next(state.MaxNumber);
            }
            state.Numbers[i] = c;
        }
    } while (!ChainStands(state, working));

    // Every value of an accepted chain lies in 1..10 x MaxNumber.
    for (int i = 0; i <= n - 1; ++i) {
        state.Results[i] = static_cast<std::int32_t>(working[i]);
    }
    return attempts;
}

void NewQuestion(GameState &state)
{
    ClearBoard(state.NumberButtons, state.SolutionEdits);
    fMoventa->mSettings().setEnabled(false);
    DrawChain(state);

    // The captions in ascending order: a copy of the drawn numbers, sized as they are (element 0
    // unused), so that no index depends on NumberCount staying within a fixed bound.
    const int n = state.NumberCount;
    IntArray sorted = state.Numbers;
    std::sort(sorted.begin() + 1, sorted.end());
    for (int i = 1; i <= n; ++i) {
        state.NumberButtons[i]->setCaption(std::to_string(sorted[i]));
    }
    for (int i = 1; i <= NumberButtonCount; ++i) {
        state.NumberButtons[i]->setEnabled(true);
    }
    fMoventa->edResult().setText(std::to_string(state.Results[n - 1]));

    StartEntry(state);
    state.UserNumbers.resize(n + 1);
    state.UserResults.resize(n);
    state.UserOperators.resize(n);
    ++state.QuestionCount;

    fMoventa->btQuestion().setEnabled(false);
    fMoventa->btAnswer().setEnabled(true);
}

} // namespace moventa
