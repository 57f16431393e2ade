#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct SignalSlot {
    std::function<void()> call;
    bool connected = true;
};
} // namespace detail

// One slot of a signal. Copies name the same slot; disconnecting twice, or after the signal is
// gone, does nothing.
class Connection {
public:
    Connection() = default;

    void disconnect();
    bool connected() const;

private:
    friend class Signal;
    explicit Connection(std::weak_ptr<detail::SignalSlot> slot) : slot_(std::move(slot)) {}

    std::weak_ptr<detail::SignalSlot> slot_;
};

// A receiver whose member functions are disconnected from every signal when it is destroyed.
// A copy starts with no connections of its own.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable();

private:
    friend class Signal;
    void track(const Connection& connection);

    std::vector<Connection> connections_;
};

// A parameterless signal for one thread. emit() calls the slots connected when it starts, in
// connection order, on the caller's stack; a slot may connect, disconnect or destroy receivers
// (its own included) while it runs. A slot connected during an emission is first called by the
// next one.
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { clear(); }

    Connection connect(std::function<void()> slot);

    template <std::derived_from<Trackable> T> Connection connect(T& receiver, void (T::*method)()) {
        Connection connection = connect([&receiver, method] { (receiver.*method)(); });
        static_cast<Trackable&>(receiver).track(connection);
        return connection;
    }

    void emit() const;
    void operator()() const { emit(); }

    // Connected slots.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear();

private:
    void prune() const;

    mutable std::vector<std::shared_ptr<detail::SignalSlot>> slots_;
};

} // namespace engine
