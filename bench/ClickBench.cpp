// SPDX-License-Identifier: GPL-3.0-or-later
// Start as the program's users meet it: in the real main window, with its
// designed forms, from the click on スタート to the frame painted on the
// window, and the bare press after the Qt calls a program makes first.
// Runs on whatever platform QT_QPA_PLATFORM names; for a real X server, run
// it under Xvfb (docs/performance.md, Benchmarks).

#include "Presses.h"
#include "Random.h"
#include "Simulation.h"
#include "Starloompanel.h"

#include <benchmark/benchmark.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

namespace {

constexpr SliderPositions DefaultSliders{300, -10, 4};

// Counts the paint events a widget receives, so that a click is timed to
// the end of the repaint it asked for and no further.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window exists once per process (it sets the engine up), shown and
// exposed before anything is timed.
struct Window {
    Window()
    {
        StartRandomSource();
        panel = new TMainPanel;
        start = panel->findChild<QPushButton*>(QStringLiteral("Button1"));
        frame = panel->findChild<QWidget*>(QStringLiteral("Image1"));
        if (frame != nullptr)
            frame->installEventFilter(&counter);
        panel->show();
        (void)QTest::qWaitForWindowExposed(panel);
    }

    TMainPanel* panel = nullptr;  // lives until the process ends, as in the program
    QPushButton* start = nullptr;
    QWidget* frame = nullptr;
    PaintCounter counter;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

// From the click to the end of the frame's repaint: the press, the copy of
// the grey levels into the picture, and the paint on the platform's window.
void BM_ClickStart(benchmark::State& state)
{
    Window& window = TheWindow();
    if (window.start == nullptr || window.frame == nullptr) {
        state.SkipWithError("the main window has no Button1 or Image1");
        return;
    }
    for (auto _ : state) {
        const int paintsBefore = window.counter.paints;
        QTest::mouseClick(window.start, Qt::LeftButton);
        // The repaint the click asked for is a posted event.
        for (int round = 0; round < 100 && window.counter.paints == paintsBefore; ++round)
            QCoreApplication::processEvents();
        if (window.counter.paints == paintsBefore) {
            state.SkipWithError("the click painted nothing");
            break;
        }
    }
}

// The Qt calls starloom-sim makes before its presses, one command-line
// parser with an option, are made (untimed) before each press: on some
// CPUs they leave vector state behind that slows SSE code down.
void BM_PressStartAfterQt(benchmark::State& state)
{
    TheWindow();
    for (auto _ : state) {
        state.PauseTiming();
        {
            QCommandLineParser parser;
            parser.addOption(QCommandLineOption(QStringLiteral("digest")));
            parser.parse(QCoreApplication::arguments());
        }
        state.ResumeTiming();
        PressStart(DefaultSliders);
    }
    benchmark::DoNotOptimize(DisplayFrame[0][0]);
}

}  // namespace

BENCHMARK(BM_ClickStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressStartAfterQt)->Unit(benchmark::kMillisecond);
