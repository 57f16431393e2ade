#pragma once

// The level tools reason with the game's own table rules and solver (game/solver), under the
// tools' namespace.
#include "solver/DesignSize.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/TableModel.h"

namespace levelgen {
using namespace solver;
} // namespace levelgen
