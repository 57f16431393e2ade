#pragma once

#include "solver/DesignSize.h"
#include "solver/Rules.h"
#include "solver/TableModel.h"

#include <cstdint>
#include <vector>

class CLevel;

namespace solver {

// One step of a winning line: play the table card with this level-file index, or draw. The
// line leaves out what happens by itself: the first deck card starting the foundation, and
// hammer and sword cards leaving when uncovered. A replay on the real table should let the
// hammer finish its smash (about 0.7 s) before playing a card that lay under it.
struct SolverMove {
    enum Kind { Play, Draw };
    Kind kind = Draw;
    int index = 0; // the card's CCardInfo::index for a play, 0 for a draw

    bool operator==(const SolverMove&) const = default;
};

enum class Verdict { Winnable, Unwinnable, Unknown };

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<SolverMove> line; // a winning line when winnable
    uint64_t nodes = 0;           // states expanded: the solver's effort
};

struct SolveOptions {
    uint64_t maxNodes = 0; // 0: search until decided; otherwise Unknown past this many states
};

// Whether the table of a first attempt (the deck dealt in file order, no extra cards, no
// swords) can be cleared, with a winning line or a proof that none exists.
SolveResult solve(const CLevel& level, DesignSize size, SolveOptions options = {});
SolveResult solve(const TableModel& model, SolveOptions options = {});
// The same from a moment of the attempt: the line starts from `state`.
SolveResult solveFrom(const TableModel& model, const TableState& state, SolveOptions options = {});

} // namespace solver
