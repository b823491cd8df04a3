// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Simulates a dark frame at ExposureTime and CcdTemperature as a camera with
// its shutter closed takes it: a fresh dark signal into CalibrationDark, then
// a fresh BiasFrame, 960,000 draws in that order. The bias stays: later
// exposures carry it. Touches nothing else.
void DrawCalibrationFrames();

// Simulates a dark frame at ExposureTime and CcdTemperature (a fresh dark
// signal in CalibrationDark and a fresh BiasFrame, 960,000 draws) and
// subtracts it from RawFrame. Only once per exposure: without DarkPending it
// does nothing at all; it clears DarkPending.
void SubtractDark();
