// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The keys a user of the platform the windows were designed on expects:
// Return or the keypad's Enter presses the button that has the focus (Qt
// leaves that to dialogs' default buttons), and Escape closes a secondary
// window.
void PressButtonsWithReturn(QWidget* form);
void CloseWithEscape(QWidget* window);
