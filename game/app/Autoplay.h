#pragma once

#include "app/TableLinePlayer.h"

#include "engine/base/Types.h"

#include <functional>
#include <optional>
#include <vector>

class CMainGameLayer;
class GameSelectLayer;
namespace engine {
class Node;
}
class FrameDriver;

// A winning line for (theme, level) at a design size, or none when the level has none.
using LineSource =
    std::function<std::optional<std::vector<LineMove>>(int theme, int level, engine::Size)>;

// Plays the game from the title screen as a player would: start, chapter, level, the winning
// line by taps, the result screen, next. Frames are stepped, never waited for. Prints a line a
// level and the totals last.
class Autoplay {
public:
    static constexpr int kAllLevels = 600;
    // Deals of one level tried before autoplay gives up on it, and offers of more cards taken
    // in one deal with no winning line.
    static constexpr int kMaxDeals = 4;
    static constexpr int kMaxPurchases = 40;

    Autoplay(FrameDriver& driver, LineSource lines) : driver_(driver), lines_(std::move(lines)) {}

    // Plays `levels` levels in order from the profile's next level (a resumed profile goes on
    // where it stopped); 0 when every level played was won.
    int run(int levels);

private:
    // The global index of the first level the profile has not won, kAllLevels when all are.
    static int nextLevelIndex();
    // The table of (theme, level) reached from whatever screen is showing, or null.
    CMainGameLayer* reachTable(int theme, int level);
    // One tap on the menu showing, towards the table of (theme, level).
    bool stepTowards(int theme, int level);
    bool tapWhenSettled(engine::Node* node);
    bool tapLevelTile(GameSelectLayer* levels, int theme, int level);
    // Reaches the table of (theme, level), plays its winning line and leaves through the
    // result screen's next button; a deal with no winning line is left for a new one.
    bool playLevel(int theme, int level);
    // From the table through its pause dialog's back button to the level list.
    bool leaveTable(CMainGameLayer* table);
    static void waitForNextSecond();
    bool leaveResult();
    void fail(const std::string& what);

    FrameDriver& driver_;
    LineSource lines_;
};
