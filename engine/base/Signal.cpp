#include "engine/base/Signal.h"

#include <algorithm>

namespace engine {

void Connection::disconnect() {
    // The function stays until the signal prunes it: the slot may be the one running now.
    if (auto slot = slot_.lock()) {
        slot->connected = false;
    }
    slot_.reset();
}

bool Connection::connected() const {
    auto slot = slot_.lock();
    return slot != nullptr && slot->connected;
}

Trackable::~Trackable() {
    for (Connection& connection : connections_) {
        connection.disconnect();
    }
}

void Trackable::track(const Connection& connection) {
    // A receiver connected again on every entry to the stage keeps only its live connections.
    std::erase_if(connections_, [](const Connection& c) { return !c.connected(); });
    connections_.push_back(connection);
}

Connection Signal::connect(std::function<void()> slot) {
    prune();
    auto state = std::make_shared<detail::SignalSlot>();
    state->call = std::move(slot);
    slots_.push_back(state);
    return Connection(state);
}

void Signal::emit() const {
    prune();
    // A snapshot: slots may change the list, or end the signal's owner, while they run.
    const auto snapshot = slots_;
    for (const auto& slot : snapshot) {
        if (slot->connected) {
            slot->call();
        }
    }
}

std::size_t Signal::size() const {
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const auto& slot) { return slot->connected; }));
}

void Signal::clear() {
    for (const auto& slot : slots_) {
        slot->connected = false;
    }
    slots_.clear();
}

void Signal::prune() const {
    std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
}

} // namespace engine
