/*
 * Checks that running a scene marks both it and a child added beforehand as running, before any
 * frame is stepped, and that it stays current afterwards.
 */
#include "support/EngineTest.h"

#include "engine/scene/Scene.h"

using namespace engine;

using SceneLifecycle = EngineTest;

TEST_F(SceneLifecycle, RunningSceneEntersAndChildrenFollow) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Node* child = Node::create();
    scene->addChild(child);
    director->runWithScene(scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_TRUE(child->isRunning());
    director->stepFrames(2);
    EXPECT_EQ(director->getRunningScene(), scene);
}
