// SPDX-License-Identifier: GPL-3.0-or-later
#include "Random.h"

std::uint32_t RandomState = 1;

void StartRandomSource()
{
    RandomState = 1;
    NextRandom();
}

void StartRandomSourceOfStudent(std::int32_t student)
{
    StartRandomSource();
    RandomState = LeapOverDraws(std::uint64_t(student) * DrawsPerStudent).From(RandomState);
}

// Stepping the generator is one long serial chain, a multiply and an add per
// draw. Four lanes each start at the state before one of four successive
// deviates and leap eight draws at a time, so four short chains run side by
// side; each deviate is still drawn by DrawDeviate from its exact state.
void DrawDeviates(DeviateDraws* draws, std::int32_t count)
{
    constexpr std::int32_t Lanes = 4;
    constexpr std::int32_t DrawsPerDeviate = 2;
    constexpr RandomLeap nextBlock = LeapOverDraws(Lanes * DrawsPerDeviate);

    std::uint32_t state = RandomState;
    std::int32_t i = 0;
    if (count >= Lanes) {
        std::uint32_t before[Lanes];  // the state before deviate i + lane
        for (std::int32_t lane = 0; lane < Lanes; ++lane)
            before[lane] = LeapOverDraws(std::uint64_t(lane * DrawsPerDeviate)).From(state);
        for (; i + Lanes <= count; i += Lanes) {
            for (std::int32_t lane = 0; lane < Lanes; ++lane) {
                std::uint32_t own = before[lane];
                draws[i + lane] = DrawDeviate(own);
                state = own;
                before[lane] = nextBlock.From(before[lane]);
            }
        }
    }
    for (; i < count; ++i)
        draws[i] = DrawDeviate(state);
    RandomState = state;
}
