#pragma once

#include "engine/core/Director.h"

#include <gtest/gtest.h>

// A clean director before and after each test: no scene, no schedules, no actions, no listeners.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
};
