// SPDX-License-Identifier: GPL-3.0-or-later
// starloom_ui_bench: Start in the real main window, against the floor of an
// exposure. Takes every Google Benchmark option and Qt's (-platform ...).

#include "RatioReporter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // First, so that Qt takes its own options out of the command line.
    QApplication application(argc, argv);
    return RunBenchmarksWithRatios(argc, argv);
}
