/*
 * Checks how a signal keeps and drops its slots by emitting and then comparing what was recorded.
 * Receivers and lambdas append a word to a shared vector, so one comparison covers both which
 * slots ran and in what order. The tests cut connections from each end: through a connection
 * handle, by clearing or destroying the signal, by destroying the receiver, and from inside a
 * running slot.
 */
#include "engine/base/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Holds the vector by reference, so the vector has to be declared before the receivers that write
// to it. The Trackable base is what ties a receiver's connections to its lifetime.
struct Receiver : engine::Trackable {
    Receiver(std::vector<std::string>& calls, std::string name)
        : calls(calls), name(std::move(name)) {}
    void heard() { calls.push_back(name); }
    std::vector<std::string>& calls;
    std::string name;
};

} // namespace

TEST(Signal, CallsSlotsInConnectionOrderUntilTheyAreDisconnected) {
    engine::Signal signal;
    std::vector<std::string> calls;
    Receiver a(calls, "a");
    Receiver b(calls, "b");
    engine::Connection toA = signal.connect(a, &Receiver::heard);
    signal.connect(b, &Receiver::heard);
    signal.connect([&] { calls.push_back("lambda"); });
    EXPECT_EQ(signal.size(), 3u);

    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "lambda"}));

    calls.clear();
    // Handles share one connection: cutting it through the copy must show in toA as well.
    engine::Connection copy = toA;
    copy.disconnect();
    EXPECT_FALSE(toA.connected());
    toA.disconnect(); // twice is harmless
    signal();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "lambda"}));
    EXPECT_EQ(signal.size(), 2u);

    signal.clear();
    EXPECT_TRUE(signal.empty());
    calls.clear();
    signal.emit();
    EXPECT_TRUE(calls.empty());
}

TEST(Signal, ADestroyedReceiverIsDisconnectedFromEverySignal) {
    engine::Signal first;
    engine::Signal second;
    std::vector<std::string> calls;
    Receiver stays(calls, "stays");
    first.connect(stays, &Receiver::heard);
    {
        Receiver goes(calls, "goes");
        engine::Connection c1 = first.connect(goes, &Receiver::heard);
        second.connect(goes, &Receiver::heard);
        // The copy takes over the name and the vector but adds no slot, so first still counts two:
        // stays and goes.
        Receiver copy(goes); // a copy is connected to nothing
        EXPECT_EQ(first.size(), 2u);
        EXPECT_TRUE(c1.connected());
    }
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    first.emit();
    second.emit();
    EXPECT_EQ(calls, std::vector<std::string>{"stays"});
}

TEST(Signal, OutlivedConnectionsAndReceiversAreSafe) {
    std::vector<std::string> calls;
    Receiver receiver(calls, "r");
    engine::Connection connection;
    {
        engine::Signal signal;
        connection = signal.connect(receiver, &Receiver::heard);
    }
    EXPECT_FALSE(connection.connected());
    connection.disconnect();
    EXPECT_FALSE(engine::Connection().connected());
}

TEST(Signal, SlotsMayChangeTheSignalWhileItEmits) {
    engine::Signal signal;
    std::vector<std::string> calls;
    auto doomed = std::make_unique<Receiver>(calls, "doomed");
    engine::Connection self;
    // The first slot disconnects itself, destroys a later receiver and connects a new slot: the
    // new one is heard from the next emission on, the destroyed one never again.
    self = signal.connect([&] {
        calls.push_back("first");
        // The lambda goes on using its captures after this call, so the signal has to keep a
        // disconnected slot's callable alive until it returns.
        self.disconnect();
        doomed.reset();
        signal.connect([&] { calls.push_back("late"); });
    });
    signal.connect(*doomed, &Receiver::heard);
    signal.connect([&] { calls.push_back("last"); });

    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    calls.clear();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "late"}));
}

TEST(Signal, AReceiverConnectedOnEveryEntryKeepsOnlyItsLiveConnections) {
    engine::Signal signal;
    std::vector<std::string> calls;
    Receiver receiver(calls, "r");
    engine::Connection current;
    for (int entry = 0; entry < 100; ++entry) {
        // On the first pass this disconnects an empty handle. Without this line the loop would
        // leave 100 slots and one emission would record 100 calls.
        current.disconnect();
        current = signal.connect(receiver, &Receiver::heard);
    }
    EXPECT_EQ(signal.size(), 1u);
    signal.emit();
    EXPECT_EQ(calls.size(), 1u);
}
