// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// A click on "Fro" in the real window with 8 numbers up to 100 and all four operators: the new
// puzzle drawn, shown on the controls and painted, either as the event loop does it (what the
// click changed) or the whole window. Giving up between two clicks is not timed.

#include "window/main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

enum class Repaint { Changed, Whole };

void Paint(moventa::TfMoventa &window, Repaint repaint)
{
    if (repaint == Repaint::Whole) {
        window.repaint();
    } else {
        QApplication::processEvents();
    }
}

void QuestionClick(benchmark::State &bench, Repaint repaint)
{
    moventa::TfMoventa window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        bench.SkipWithError("the window was not shown");
        return;
    }
    window.mSettingsNumbers8Click();
    window.mSettingsMax100Click();
    window.mSettingsOperators3Click();
    for (auto _ : bench) {
        QTest::mouseClick(window.btQuestion, Qt::LeftButton);
        Paint(window, repaint);
        bench.PauseTiming();
        QTest::mouseClick(window.btAnswer, Qt::LeftButton);
        Paint(window, repaint);
        bench.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(QuestionClick, RepaintChanged, Repaint::Changed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QuestionClick, RepaintWhole, Repaint::Whole)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
