#include "engine/base/Log.h"

int main() {
    engine::log("Gloamdeck: the screens are still being built");
    return 0;
}
