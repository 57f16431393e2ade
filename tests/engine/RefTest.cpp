/*
 * Checks who owns objects made by a create function, using Ref::liveCount() as the measure. A new
 * object stays alive on the autorelease pool's reference until the pool is cleared, and survives
 * that only if somebody has retained it. The tests clear the pool by hand, so they decide when
 * those references go.
 */
#include "support/EngineTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class Counted : public Ref {
public:
    // `ok` becomes the result of init, so passing false drives finishCreate down its failure path.
    static Counted* create(bool ok) {
        return finishCreate(new Counted(), [&](Counted* c) { return c->init(ok); });
    }
    bool init(bool ok) { return ok; }
};

using RefTest = EngineTest;

} // namespace

TEST_F(RefTest, CreateAutoreleasesAndAFailedInitLeavesNothing) {
    long before = Ref::liveCount();
    EXPECT_EQ(Counted::create(false), nullptr);
    EXPECT_EQ(Ref::liveCount(), before);

    Counted* kept = Counted::create(true);
    Counted* dropped = Counted::create(true);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(dropped));
    kept->retain();
    // `kept` goes from 2 to 1 and lives on; `dropped` had only the pool's reference.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before + 1); // the dropped one is gone
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefTest, APoolDrainDestroysATreeAndWhatItsDestructorsAutorelease) {
    long before = Ref::liveCount();
    Node* root = Node::create();
    for (int i = 0; i < 3; ++i) {
        Node* child = Node::create();
        root->addChild(child);
        // Seven nodes in all: the root, three children and three grandchildren. The test retains
        // none of them.
        child->addChild(Node::create());
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before);
}
