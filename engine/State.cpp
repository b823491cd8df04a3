// SPDX-License-Identifier: GPL-3.0-or-later
#include "State.h"

// Defines the single process-wide state that State.h declares: every plane starts null and every
// number zero until SetUpSimulation allocates the planes and sets the values.
std::int32_t FrameWidth = 0;
std::int32_t FrameHeight = 0;

IntPlane RawFrame = nullptr;
IntPlane DisplayFrame = nullptr;
IntPlane SkyFrame = nullptr;
IntPlane StarFrame = nullptr;
IntPlane BiasFrame = nullptr;
RealPlane DarkMap = nullptr;
RealPlane DarkFrame = nullptr;
RealPlane CalibrationDark = nullptr;

std::int32_t ExposureTime = 0;
std::int32_t CcdTemperature = 0;
std::int32_t SkyMagnitude = 0;

std::int32_t StarX[StarCount];
std::int32_t StarY[StarCount];
double StarFlux[StarCount];

double PsfTable[PsfSize][PsfSize];

std::int32_t DarkPending = 0;
std::int32_t MinLevel = 0;
