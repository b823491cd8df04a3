// SPDX-License-Identifier: GPL-3.0-or-later
#include "SensorNoise.h"

#include "Factors.h"
#include "Random.h"
#include "State.h"

#include <cmath>
#include <vector>

void DrawTruncatedDeviates(IntPlane target, double mean, double sigma)
{
    const std::int32_t width = FrameWidth;
    const std::int32_t height = FrameHeight;
    std::vector<DeviateDraws> draws(static_cast<std::size_t>(height));
    for (std::int32_t x = 0; x < width; ++x) {
        // The draws for a column are taken before any of its deviates is computed. With x outer
        // and y inner, 600 columns of 400 pixels at two draws each give 480,000 draws in walking
        // order; swapping the loops would change every frame.
        DrawDeviates(draws.data(), height);
        std::int32_t* const column = target[x];
        for (std::int32_t y = 0; y < height; ++y)
            column[y] = Trunc(BoxMuller(draws[y], mean, sigma));
    }
}

void DrawBiasFrame()
{
    DrawTruncatedDeviates(BiasFrame, 1000.0, 10.0);
}

void DrawDarkSignal(RealPlane target)
{
    // At 300 s and -10 degrees C this is 300 * 2^(-10/6), about 94.5. DarkFactor ends the process
    // if CcdTemperature is outside -50..20.
    const double timesFactor = ExposureTime * DarkFactor(CcdTemperature);
    const std::int32_t width = FrameWidth;
    const std::int32_t height = FrameHeight;
    std::vector<DeviateDraws> draws(static_cast<std::size_t>(height));
    for (std::int32_t x = 0; x < width; ++x) {
        DrawDeviates(draws.data(), height);
        const double* const rates = DarkMap[x];
        double* const column = target[x];
        for (std::int32_t y = 0; y < height; ++y) {
            const double d = timesFactor * rates[y];
            // At 0 s, d and sigma are 0 and each pixel becomes 0, but both draws are still taken.
            column[y] = BoxMuller(draws[y], d, std::sqrt(d));
        }
    }
}
