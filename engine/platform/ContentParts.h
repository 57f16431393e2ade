#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The game's content where a build fetches it in parts after its first screen (the browser's):
// a screen that needs a part waits for it, and nothing else does. Elsewhere every part is here
// from the start. Main thread only.
class ContentParts {
public:
    using Waiting = std::function<void(const std::string& part)>;

    static bool has(const std::string& part);
    // False while any part is still to come: a file missing now may yet arrive.
    static bool allHere();
    // Runs `then` now when the parts are here, else once they have arrived. One action waits at
    // a time: a later one (the player's last press) replaces an earlier one still waiting.
    static void whenHere(const std::vector<std::string>& parts, std::function<void()> then);
    static bool isWaiting();

    // The platform's side: the parts still to come, told once at the start; `onWait` hears
    // the first part an action waits for, and "" when nothing waits any more.
    static void expect(std::vector<std::string> parts, Waiting onWait = nullptr);
    static void arrived(const std::string& part);
    static void resetForTests();
};

} // namespace engine
