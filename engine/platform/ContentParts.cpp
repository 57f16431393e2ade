/*
 * Tracks which content parts are still missing and holds at most one postponed action, all in a
 * single shared state. expect fills the missing list, arrived shortens it, and whenHere either
 * runs its action at once or stores it with the parts it needs. Later arrivals recheck those parts
 * and run the action when none is missing. Until expect is called the list is empty, so every part
 * counts as present.
 */
#include "engine/platform/ContentParts.h"

#include "engine/base/Log.h"
#include "engine/base/ShutdownHooks.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
    std::vector<std::string> missing;
    ContentParts::Waiting onWait;
    std::vector<std::string> waitingFor;
    std::function<void()> then;
};

State& state() {
    static State s;
    return s;
}

// The pointer refers into the caller's vector and is valid only while that stays unchanged.
const std::string* firstMissing(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        if (!ContentParts::has(part)) {
            return &part;
        }
    }
    return nullptr;
}

void tell(const std::string& part) {
    if (state().onWait) {
        state().onWait(part);
    }
}

// Takes the waiting action off before running it: what it runs may wait again.
void runWaiting() {
    State& s = state();
    std::function<void()> then = std::move(s.then);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for
    // isWaiting and arrived to test.
    s.then = nullptr;
    s.waitingFor.clear();
    tell("");
    then();
}

} // namespace

bool ContentParts::has(const std::string& part) {
    const auto& missing = state().missing;
    return std::find(missing.begin(), missing.end(), part) == missing.end();
}

bool ContentParts::allHere() {
    return state().missing.empty();
}

void ContentParts::whenHere(const std::vector<std::string>& parts, std::function<void()> then) {
    State& s = state();
    if (!then) {
        return;
    }
    if (const std::string* missing = firstMissing(parts)) {
        log("ContentParts: waiting for \"%s\"", missing->c_str());
        // What the action holds (the screen that asked) goes with the engine.
        static bool hooked = false;
        if (!hooked) {
            addShutdownHook([] { state().then = nullptr; });
            hooked = true;
        }
        s.waitingFor = parts;
        s.then = std::move(then);
        tell(*missing);
        return;
    }
    // A press that needs nothing more goes ahead, and one still waiting is dropped: the player
    // has moved on.
    if (s.then) {
        s.then = nullptr;
        s.waitingFor.clear();
        tell("");
    }
    then();
}

bool ContentParts::isWaiting() {
    return state().then != nullptr;
}

void ContentParts::expect(std::vector<std::string> parts, Waiting onWait) {
    State& s = state();
    s.missing = std::move(parts);
    s.onWait = std::move(onWait);
}

void ContentParts::arrived(const std::string& part) {
    State& s = state();
    // Removes duplicates too; an unknown name changes nothing.
    s.missing.erase(std::remove(s.missing.begin(), s.missing.end(), part), s.missing.end());
    if (!s.then) {
        return;
    }
    // With "a" and "b" awaited, "b" arriving first reports "a" again; "a" arriving then runs the
    // action.
    if (const std::string* missing = firstMissing(s.waitingFor)) {
        tell(*missing);
    } else {
        runWaiting();
    }
}

void ContentParts::resetForTests() {
    state() = State{};
}

} // namespace engine
