// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window and starloom-sim given the same presses, to compare what
// the window does with what the tool does.

#include "MainPanelFixture.h"
#include "ToolTestSupport.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

#include <ostream>

// A press as the window makes it and as the tool's action says it.
struct Press {
    bool start;  // false: Dark processing
    int exposure, temperature, magnitude;

    QString Action() const
    {
        return QStringLiteral("%1=%2,%3,%4")
            .arg(start ? QStringLiteral("start") : QStringLiteral("dark"))
            .arg(exposure)
            .arg(temperature)
            .arg(magnitude);
    }
};

// Shown in test names and failures as the tool's action.
inline void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.Action().toStdString();
}

// The main window, with the presses played on it kept as the tool's actions.
class WindowAndTool : public MainPanelFixture {
protected:
    // Sets the sliders, as a user would, and presses the button.
    void Play(const Press& press)
    {
        Child<QScrollBar>("ScrollBar2")->setValue(press.exposure);
        Child<QScrollBar>("ScrollBar3")->setValue(press.temperature);
        Child<QScrollBar>("ScrollBar4")->setValue(press.magnitude);
        QTest::mouseClick(Child<QPushButton>(press.start ? "Button1" : "Button2"), Qt::LeftButton);
        played << press.Action();
    }

    // Sets the exposure and temperature sliders and takes a closed-shutter
    // frame from the Camera menu.
    void PlayClosedShutter(int exposure, int temperature)
    {
        Child<QScrollBar>("ScrollBar2")->setValue(exposure);
        Child<QScrollBar>("ScrollBar3")->setValue(temperature);
        Child<QAction>("ClosedShutter1")->trigger();
        played << QStringLiteral("closed=%1,%2").arg(exposure).arg(temperature);
    }

    QStringList played;  // "start=300,-10,4", ...
};
