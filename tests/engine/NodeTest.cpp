/*
 * Checks the scene node tree: drawing order, adding and removing children, coordinate conversion,
 * cascading colour and opacity, and the enter and exit calls. Trees are built from named nodes, so
 * an order can be compared as a list of names, taken either from a walk or from the journal that
 * Logged nodes write to. Tests that check ownership compare Ref::liveCount before and after. They
 * must release the root and clear the autorelease pool before the second count, because the pool
 * also holds references.
 */
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes its lifecycle calls into a shared journal.
class Logged : public Node {
public:
    static Logged* create(const std::string& name, std::vector<std::string>* journal) {
        return finishCreate(new Logged(), [&](Logged* n) {
            n->setName(name);
            // Set before init, so the journal is in place before any lifecycle call can write to
            // it.
            n->journal_ = journal;
            return n->init();
        });
    }
    void onEnter() override {
        // The line is written after the base call. If Node::onEnter entered the children itself, a
        // child's line would come before its parent's, so the expected parent-first order also
        // pins that down.
        Node::onEnter();
        journal_->push_back("enter " + getName());
        if (onEntered) {
            onEntered();
        }
    }
    void onExit() override {
        // Written before the base call, so a child's line can come first only if the children have
        // exited before their parent's onExit is called.
        journal_->push_back("exit " + getName());
        // The hook runs while the node is still in the middle of exiting, as the base call has yet
        // to come.
        if (onExiting) {
            onExiting();
        }
        Node::onExit();
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_->push_back("shown " + getName());
    }
    std::function<void()> onEntered;
    std::function<void()> onExiting;

private:
    // Not owned: the vector must outlive the node, which may write to it as late as its exit.
    std::vector<std::string>* journal_ = nullptr;
};

// The tolerance absorbs the float rounding that rotation and scale bring in.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

std::vector<std::string> drawingOrder(Node* root) {
    std::vector<std::string> names;
    root->walkInDrawingOrder([&](Node* n) { names.push_back(n->getName()); });
    return names;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

class NodeTest : public EngineTest {
protected:
    std::vector<std::string> journal; // outlives the scene, which goes in TearDown
};

} // namespace

TEST_F(NodeTest, DrawingOrderIsZThenInsertionWithNegativeZBeforeTheParent) {
    Node* root = named("root");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), -1);
    root->addChild(named("d"), 1);
    root->addChild(named("e"), 0);
    // c has z -1 and comes before the root, then b and e at z 0, then a and d at z 1, each pair in
    // the order added.
    EXPECT_EQ(drawingOrder(root), (std::vector<std::string>{"c", "root", "b", "e", "a", "d"}));

    // A reordered child goes behind the others of its new z.
    root->getChildByName("b")->setLocalZOrder(1);
    // b now follows a and d at z 1, and c follows e at z 0. No negative z is left, so the root
    // comes first.
    root->reorderChild(root->getChildByName("c"), 0);
    EXPECT_EQ(drawingOrder(root), (std::vector<std::string>{"root", "e", "c", "a", "d", "b"}));
}

TEST_F(NodeTest, AddChildRefusesWhatWouldNotBeATree) {
    // Each case: a tree root -> a -> b, an old parent holding "held", and one addChild.
    struct Case {
        const char* what;
        const char* parent;
        const char* child;
        const char* logged;
    };
    // Some cases break two rules, and the expected line shows which one is reported. Adding a to
    // itself names the node itself although a has a parent, and adding a to b names the parent
    // although a is also an ancestor. The ancestor reason is left for root, which has no parent.
    const Case cases[] = {
        {"itself", "a", "a", "Node::addChild refused the node itself (\"a\" into \"a\")"},
        {"its parent, a two-node cycle", "a", "root",
         "Node::addChild refused an ancestor (\"root\" into \"a\")"},
        {"a grandparent", "b", "root", "Node::addChild refused an ancestor (\"root\" into \"b\")"},
        {"an ancestor that has a parent", "b", "a",
         "Node::addChild refused a node that already has a parent (\"a\" into \"b\")"},
        {"a child of another", "b", "held",
         "Node::addChild refused a node that already has a parent (\"held\" into \"b\")"},
        {"its own child again", "a", "b",
         "Node::addChild refused a node that already has a parent (\"b\" into \"a\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = named("root");
        Node* a = named("a");
        Node* b = named("b");
        Node* old = named("old");
        Node* held = named("held");
        root->addChild(a);
        a->addChild(b);
        old->addChild(held);
        Node* nodes[] = {root, a, b, held};
        auto find = [&](const char* name) {
            for (Node* n : nodes) {
                if (n->getName() == name) {
                    return n;
                }
            }
            // The cast gives both returns the type Node*, which the lambda's deduced return type
            // needs.
            return static_cast<Node*>(nullptr);
        };
        LogCapture log;
        Node* parent = find(c.parent);
        Node* child = find(c.child);
        // Both overloads are tried below, one with a new tag and one with a new name. A refused
        // call must leave the child's tag and name alone as well as the tree.
        const int tag = child->getTag();
        parent->addChild(child, 5, 99);
        parent->addChild(child, 5, std::string("renamed"));
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_EQ(child->getTag(), tag);
        EXPECT_EQ(child->getName(), c.child);
        EXPECT_EQ(drawingOrder(root), (std::vector<std::string>{"root", "a", "b"}));
        // Matters most for the case that adds held elsewhere: it must stay with its old parent,
        // not be moved.
        EXPECT_EQ(held->getParent(), old);
        EXPECT_EQ(old->getChildrenCount(), 1u);
    }
}

TEST_F(NodeTest, AWalkVisitsEveryNodeStillInTheTreeOnceWhateverItsCallbackChanges) {
    // root has children a..e in drawing order; c has children c1, c2. One callback, given the
    // node being visited, changes the tree; the walk's order is what it saw.
    struct Case {
        const char* what;
        // Name of the node whose visit triggers the change.
        std::string when;
        std::function<void(Node* root)> change;
        std::vector<std::string> visited;
    };
    // The callbacks in the table capture this by reference, so it has to be declared outside the
    // table and live as long.
    auto child = [](Node* root, const char* name) { return root->getChildByName(name); };
    const Case cases[] = {
        {"removing a visited sibling",
         "b",
         [&](Node* root) { child(root, "a")->removeFromParent(); },
         {"root", "a", "b", "c", "c1", "c2", "d", "e"}},
        {"removing the node being visited",
         "b",
         [&](Node* root) { child(root, "b")->removeFromParent(); },
         {"root", "a", "b", "c", "c1", "c2", "d", "e"}},
        {"removing an unvisited sibling",
         "b",
         [&](Node* root) { child(root, "d")->removeFromParent(); },
         {"root", "a", "b", "c", "c1", "c2", "e"}},
        {"removing the parent of unvisited nodes",
         "c1",
         [&](Node* root) { child(root, "c")->removeFromParent(); },
         {"root", "a", "b", "c", "c1", "d", "e"}},
        {"removing every child",
         "a",
         [&](Node* root) { root->removeAllChildren(); },
         {"root", "a"}},
        {"adding children",
         "b",
         [&](Node* root) {
             root->addChild(named("late"));
             child(root, "a")->addChild(named("under a"));
             // d has not been visited yet when it gets this child, and still the child is left
             // out: nodes added during a walk are not part of it.
             child(root, "d")->addChild(named("under d"));
         },
         {"root", "a", "b", "c", "c1", "c2", "d", "e"}},
        {"moving an unvisited node behind the visited ones",
         "b",
         [&](Node* root) {
             Node* e = child(root, "e");
             // By now the parent may hold the only reference the test can count on, so without
             // this one the removal could destroy e before it is added again.
             e->retain();
             e->removeFromParent();
             // a has already been visited, so a walk that followed the live tree would miss e
             // here.
             child(root, "a")->addChild(e);
             e->release();
         },
         {"root", "a", "b", "c", "c1", "c2", "d", "e"}},
        {"moving a visited node ahead of the walk",
         "b",
         [&](Node* root) {
             Node* a = child(root, "a");
             a->retain();
             a->removeFromParent();
             // d is still to come, so a walk that followed the live tree would visit a twice.
             child(root, "d")->addChild(a);
             a->release();
         },
         {"root", "a", "b", "c", "c1", "c2", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the tree exists, so the final count must match it exactly.
        long before = Ref::liveCount();
        Node* root = named("root");
        // The root has no parent to own it, and clearing the pool below would destroy it.
        root->retain();
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            root->addChild(named(name));
        }
        child(root, "c")->addChild(named("c1"));
        child(root, "c")->addChild(named("c2"));
        // Drops the pool's references, so that parents alone own their children. A node removed in
        // mid-walk can then really be destroyed, which the walk has to survive.
        AutoreleasePool::getInstance()->clear();

        std::vector<std::string> visited;
        bool changed = false;
        root->walkInDrawingOrder([&](Node* n) {
            visited.push_back(n->getName());
            // The flag keeps the change to one run even if a faulty walk came to the same node
            // again.
            if (!changed && n->getName() == c.when) {
                changed = true;
                c.change(root);
            }
        });
        EXPECT_EQ(visited, c.visited);
        root->release();
        // Nodes created by the change, such as "late", are still in the pool until this.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveCount(), before) << "a walk keeps nothing alive after it";
    }
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndNameAndRemovedWithTheirRefs) {
    long before = Ref::liveCount();
    Node* root = Node::create();
    root->retain();
    Node* child = Node::create();
    root->addChild(child, 0, 42);
    // With a string as third argument the child gets a name, where the call above gives a tag.
    root->addChild(Node::create(), 0, "named");
    EXPECT_EQ(root->getChildByTag(42), child);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_NE(root->getChildByName("named"), nullptr);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
    // The removed children may live on in the pool, so the count is compared only after it is
    // cleared.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, ConversionsFollowPositionAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(40.f, 20.f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10.f, 10.f);
    child->setRotation(90.f); // clockwise: local +x points down the screen
    parent->addChild(child);

    // The child's anchor (20, 10) sits at parent (10, 10), world (120, 70).
    expectNear(child->convertToWorldSpace(Vec2(20.f, 10.f)), Vec2(120.f, 70.f), "anchor");
    // One point along local +x: 1 down in the parent, 2 down in the world.
    expectNear(child->convertToWorldSpace(Vec2(21.f, 10.f)), Vec2(120.f, 68.f), "+x");
    // Turned clockwise, local +y points right: 1 across in the parent, 2 in the world, so x goes
    // from 120 to 122.
    expectNear(child->convertToWorldSpace(Vec2(20.f, 11.f)), Vec2(122.f, 70.f), "+y");
    expectNear(child->convertToNodeSpace(Vec2(122.f, 70.f)), Vec2(20.f, 11.f), "inverse");
    // This variant measures from the anchor, so the anchor's own world point comes out as zero.
    expectNear(child->convertToNodeSpaceAR(Vec2(120.f, 70.f)), Vec2::kZero, "AR");

    Rect box = child->getBoundingBox(); // turned: 20 wide, 40 high around (10, 10)
    // The box is in the parent's space, so the parent's scale of 2 plays no part: 10 - 10 to 10 +
    // 10 across, 10 - 20 to 10 + 20 up.
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 20.f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -10.f, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 30.f, 1e-3f);
}

TEST_F(NodeTest, TurningAboutTheVerticalAxisNarrowsTheNodeToNothing) {
    Node* card = Node::create();
    card->setContentSize(Size(100.f, 140.f));
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(200.f, 200.f);
    // A turn about y multiplies the width by the cosine: 60 degrees gives 100 * 0.5 = 50, and 180
    // mirrors the card but leaves its box 100 wide. With 90 about both y and z, the y turn comes
    // first and flattens the width, then the z turn lays the height of 140 across, giving 140 by
    // 0. The other order would give 0 by 100.
    struct Case {
        Vec3 rotation;
        float width;
        float height;
    } cases[] = {
        {{0.f, 0.f, 0.f}, 100.f, 140.f},   {{0.f, 60.f, 0.f}, 50.f, 140.f},
        {{0.f, 90.f, 0.f}, 0.f, 140.f},    {{0.f, -90.f, 0.f}, 0.f, 140.f},
        {{90.f, 0.f, 0.f}, 100.f, 0.f},    {{0.f, 90.f, 90.f}, 140.f, 0.f},
        {{0.f, 180.f, 0.f}, 100.f, 140.f},
    };
    for (const Case& c : cases) {
        card->setRotation3D(c.rotation);
        Rect box = card->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.width, 1e-3f) << c.rotation.x << "," << c.rotation.y;
        EXPECT_NEAR(box.size.height, c.height, 1e-3f) << c.rotation.x << "," << c.rotation.y;
        // The turn is about the centre anchor, so the box narrows evenly from both sides.
        EXPECT_NEAR(box.getMidX(), 200.f, 1e-3f);
    }
    card->setRotation(30.f);
    // The plain rotation is the z part of the 3D one.
    EXPECT_EQ(card->getRotation3D().z, 30.f);
    // Edge-on, no point of the screen maps inside the card.
    card->setRotation3D(Vec3(0.f, 90.f, 0.f));
    // The point tried is the card's own centre. Facing the screen, the card would map it to (50,
    // 70), well inside.
    Vec2 local = card->convertToNodeSpace(Vec2(200.f, 200.f));
    EXPECT_FALSE(Rect(Vec2::kZero, card->getContentSize()).containsPoint(local));
}

TEST_F(NodeTest, OpacityAndColourCascadeFromParents) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64. The leaf's own opacity stays 255, as only the
    // displayed value is combined.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getOpacity(), 255);
    mid->setCascadeOpacityEnabled(false);
    // With the cascade off, mid passes nothing down and the leaf shows its own 255. Mid itself
    // still takes the root's share, so it stays at 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);
    root->setColor(Color3B(255, 0, 128));
    leaf->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied and divided by 255: 255 * 128 / 255 = 128, 0 * 255 / 255 = 0, 128
    // * 255 / 255 = 128. Turning off the opacity cascade on mid does not stop colour.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 0, 128));
}

TEST_F(NodeTest, EnterRunsParentFirstExitChildrenFirst) {
    Scene* scene = Scene::create();
    Logged* parent = Logged::create("parent", &journal);
    parent->addChild(Logged::create("child", &journal));
    scene->addChild(parent);
    Director::getInstance()->runWithScene(scene);
    // Entering and being shown are two passes: the whole branch has entered before the first node
    // is told it is shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child", "shown parent",
                                                 "shown child"}));

    journal.clear();
    Logged* late = Logged::create("late", &journal);
    parent->addChild(late); // a running parent enters a new child at once
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late", "shown late"}));

    journal.clear();
    parent->removeFromParent();
    // Siblings exit in the order they were added, and the parent goes after both.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit child", "exit late", "exit parent"}));
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, AChildAddedDuringItsParentsEnterEntersOnce) {
    Scene* scene = Scene::create();
    Logged* parent = Logged::create("parent", &journal);
    // The child could be entered twice here, once by addChild and once by the parent's pass over
    // its children. The journal must show a single entry.
    parent->onEntered = [&] { parent->addChild(Logged::create("added", &journal)); };
    scene->addChild(parent);
    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter added", "shown parent",
                                                 "shown added"}));
}

TEST_F(NodeTest, ANodeThatRemovesItselfWhileExitingExitsOnce) {
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    scene->addChild(holder);
    Logged* leaver = Logged::create("leaver", &journal);
    // The removal happens inside the leaver's own onExit, so removing a node that is already
    // exiting must not start a second exit.
    leaver->onExiting = [&] { leaver->removeFromParent(); };
    holder->addChild(leaver);
    Director::getInstance()->runWithScene(scene);
    // Drops the enter and shown lines, leaving only what the removal writes.
    journal.clear();
    holder->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit leaver"}));
    EXPECT_EQ(holder->getParent(), nullptr);
}

TEST_F(NodeTest, LayersFillTheWindowAndScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(layer->getContentSize(), win);
    // At scale 1 the layer's corner lies on the window's corner, so the centre it scales about
    // does not shift its position.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::kZero), Vec2::kZero);
    layer->setScale(0.5f);
    // Scaled about the corner instead, the centre would land at a quarter of the window's width
    // and height.
    expectNear(layer->convertToWorldSpace(Vec2(win.width / 2, win.height / 2)),
               Vec2(win.width / 2, win.height / 2), "centre stays");
}
