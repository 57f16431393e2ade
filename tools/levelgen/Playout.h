#pragma once

#include "Solver.h"

#include <cstdint>

namespace levelgen {

// How often quick players clear a level: the measure of its difficulty for people.
struct PlayoutStats {
    double greedyWins = 0;  // plays any fitting card, draws only when none fits
    double carefulWins = 0; // plays the fitting card that frees most, keeps runs going
};

PlayoutStats runPlayouts(const TableModel& model, int games, uint64_t seed);

} // namespace levelgen
