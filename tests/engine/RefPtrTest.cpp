/*
 * Checks the reference counting of RefPtr and RetainedList through exact counts, held pointers and
 * the number of live Ref objects. A table covers the ownership rules: a case runs a short sequence
 * on two new objects and one holder, and the loop compares the counts while the holder lives and
 * again once it has gone. The tests about destruction take Ref::liveCount() at their start and
 * expect to be back at that number at the end, so references must be given back in between.
 */
#include "support/EngineTest.h"

#include "engine/base/RefPtr.h"
#include "engine/base/RetainedList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Made by new (count 1, the test's own reference) and never autoreleased, so counts are exact.
class Counted : public Ref {
public:
    Counted() = default;
    // Runs inside the destructor, so a test can look at other state at the very moment the object
    // dies.
    std::function<void()> onDestroy;
    ~Counted() override {
        // Calling an empty std::function throws, and a throw out of a destructor ends the program,
        // hence the check.
        if (onDestroy) {
            onDestroy();
        }
    }
};

using RefPtrTest = EngineTest;

struct CountCase {
    std::string rule;
    // Runs on two fresh objects; afterwards `a` and `b` must have these counts (the test's
    // reference included) and `holder` must point at `held`.
    std::function<void(Counted* a, Counted* b, RefPtr<Counted>& holder)> run;
    // Taken after `run` has returned, so references held by its locals no longer count: 2 means
    // the test's own plus the holder's.
    unsigned countA;
    unsigned countB;
    int held; // 0 none, 1 a, 2 b
};

} // namespace

TEST_F(RefPtrTest, CountsFollowTheOwnershipRules) {
    const std::vector<CountCase> cases = {
        {"from a raw pointer retains", [](Counted* a, Counted*, RefPtr<Counted>& h) { h = a; }, 2,
         1, 1},
        {"copy retains",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             RefPtr<Counted> first(a);
             // The count of `a` goes 1, 2 with `first`, 3 with `h`, then back to 2 when `first`
             // leaves the scope.
             h = first;
         },
         2, 1, 1},
        {"copy construction retains",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             RefPtr<Counted> first(a);
             RefPtr<Counted> second(first);
             h = std::move(second);
         },
         2, 1, 1},
        {"move hands over without counting",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             RefPtr<Counted> first(a);
             RefPtr<Counted> second(std::move(first));
             EXPECT_EQ(first.get(), nullptr);
             // Both locals are still alive here, so 2 proves that `first` gave its reference away
             // instead of sharing it.
             EXPECT_EQ(a->getReferenceCount(), 2u);
             h = std::move(second);
             EXPECT_EQ(a->getReferenceCount(), 2u);
         },
         2, 1, 1},
        {"reassigning releases the old one",
         [](Counted* a, Counted* b, RefPtr<Counted>& h) {
             h = a;
             h = b;
         },
         1, 2, 2},
        {"move-assigning over a held one releases it",
         [](Counted* a, Counted* b, RefPtr<Counted>& h) {
             h = a;
             RefPtr<Counted> other(b);
             // `other` has already raised `b` to 2. The move keeps it there, while `a` drops from
             // 2 to 1.
             h = std::move(other);
         },
         1, 2, 2},
        {"reset releases",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             h = a;
             h.reset();
         },
         1, 1, 0},
        {"assigning null releases",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             h = a;
             h = nullptr;
         },
         1, 1, 0},
        {"self-assignment keeps one reference",
         [](Counted* a, Counted*, RefPtr<Counted>& h) {
             h = a;
             RefPtr<Counted>& same = h;
             // Copy, raw pointer and move in turn, each from the holder to itself. A move that
             // emptied its source last would leave `h` null and fail the check on `held`.
             h = same;
             h = h.get();
             h = std::move(same);
         },
         2, 1, 1},
        {"a scope releases what it held",
         [](Counted* a, Counted* b, RefPtr<Counted>&) {
             RefPtr<Counted> first(a);
             // An initializer list is copied from, so with `first` and the test's own reference
             // `a` stands at 4 once the vector is built. Erasing the front element takes it to 3,
             // and the end of the scope to 1.
             std::vector<RefPtr<Counted>> list{first, RefPtr<Counted>(b), first};
             list.erase(list.begin());
         },
         1, 1, 0},
        {"null is safe everywhere",
         [](Counted*, Counted*, RefPtr<Counted>& h) {
             RefPtr<Counted> none;
             RefPtr<Counted> alsoNone(nullptr);
             RefPtr<Counted> copy(none);
             none.reset();
             copy = alsoNone;
             h = std::move(copy);
             // The cast gives this null the type Counted*, unlike the bare nullptr assigned in an
             // earlier case.
             h = static_cast<Counted*>(nullptr);
         },
         1, 1, 0},
    };
    for (const CountCase& c : cases) {
        auto* a = new Counted();
        auto* b = new Counted();
        {
            // The inner scope ends the holder before the last two checks. The objects outlive it
            // through the test's own references, so their counts can still be read.
            RefPtr<Counted> holder;
            c.run(a, b, holder);
            EXPECT_EQ(a->getReferenceCount(), c.countA) << c.rule;
            EXPECT_EQ(b->getReferenceCount(), c.countB) << c.rule;
            Counted* expected = c.held == 1 ? a : c.held == 2 ? b : nullptr;
            EXPECT_EQ(holder.get(), expected) << c.rule;
        }
        EXPECT_EQ(a->getReferenceCount(), 1u) << c.rule << ": the holder's reference is gone";
        EXPECT_EQ(b->getReferenceCount(), 1u) << c.rule << ": the holder's reference is gone";
        a->release();
        b->release();
    }
}

TEST_F(RefPtrTest, TheLastReferenceDestroysAndTheHolderIsAlreadyEmptyWhenItDoes) {
    const long before = Ref::liveCount();
    RefPtr<Counted> holder;
    auto* only = new Counted();
    holder = only;
    only->release(); // the holder's is now the only reference
    // Starts as the old object, so the check below fails if the callback never runs or if it still
    // finds the old pointer in the holder.
    Counted* seenDuringDestroy = only;
    only->onDestroy = [&] { seenDuringDestroy = holder.get(); };
    holder = new Counted(); // the new one is retained: count 2, the creator's never given back
    EXPECT_EQ(seenDuringDestroy, holder.get()) << "the member holds its new value first";
    EXPECT_EQ(Ref::liveCount(), before + 1);
    holder->release(); // the creator's reference
    holder.reset();
    EXPECT_EQ(Ref::liveCount(), before);

    // Keeping the only reference while assigning the same object again does not destroy it.
    auto* kept = new Counted();
    holder = kept;
    kept->release();
    // The count is 1 here, so an assignment that released before it retained would destroy the
    // object and then retain a dead one.
    holder = holder.get();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    holder.reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefPtrTest, DetachHandsTheReferenceOnWithoutReleasingIt) {
    auto* object = new Counted();
    RefPtr<Counted> holder(object);
    // The count stays at 2 because detach passes the holder's reference to the caller, who now
    // owes the release made through `taken` below.
    Counted* taken = holder.detach();
    EXPECT_EQ(taken, object);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    taken->release();
    object->release();
}

TEST_F(RefPtrTest, ARetainedListKeepsItsItemsAliveUntilItGoes) {
    const long before = Ref::liveCount();
    std::vector<Counted*> items{new Counted(), new Counted()};
    {
        // The list adds one reference to each item, taking them to 2, so the releases that follow
        // leave it as the sole owner.
        RetainedList<Counted> kept(items);
        for (Counted* item : items) {
            item->release(); // the walk's callback drops every other reference
        }
        EXPECT_EQ(Ref::liveCount(), before + 2);
        int seen = 0;
        for (Counted* item : kept) {
            seen += item->getReferenceCount() == 1u ? 1 : 0;
        }
        EXPECT_EQ(seen, 2);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}
