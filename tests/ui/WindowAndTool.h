// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window and starloom-sim given the same presses, to compare what
// the window does with what the tool does.

#include "MainPanelFixture.h"
#include "Press.h"
#include "ToolTestSupport.h"

#include <QPushButton>
#include <QString>
#include <QStringList>

// The main window, with the presses played on it kept as the tool's actions.
class WindowAndTool : public MainPanelFixture {
protected:
    // Sets the sliders, as a user would, and presses the button.
    void Play(const Press& press)
    {
        Child<QScrollBar>("ScrollBar2")->setValue(press.at.exposureTime);
        Child<QScrollBar>("ScrollBar3")->setValue(press.at.ccdTemperature);
        Child<QScrollBar>("ScrollBar4")->setValue(press.at.skyMagnitude);
        QTest::mouseClick(Child<QPushButton>(press.button == Press::Button::Start ? "Button1" : "Button2"),
                          Qt::LeftButton);
        played << QString::fromStdString(ActionOf(press));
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
