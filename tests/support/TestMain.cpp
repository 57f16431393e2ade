#include "engine/core/Shutdown.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    // Everything the engine still holds goes; whatever is alive after that leaked.
    long live = engine::shutdownForTests();
    if (live != 0) {
        std::fprintf(stderr, "live engine objects at exit: %ld (leak)\n", live);
        return status != 0 ? status : 1;
    }
    return status;
}
