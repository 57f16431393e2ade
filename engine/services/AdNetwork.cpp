/*
 * Owns the ad network in use and creates a NoFillAdNetwork on demand.
 */
#include "engine/services/AdNetwork.h"

#include "engine/services/NoFillAdNetwork.h"

namespace engine {
namespace {
std::unique_ptr<AdNetwork> current;
} // namespace

AdListener::~AdListener() = default;

AdNetwork* AdNetwork::get() {
    if (!current) {
        current = std::make_unique<NoFillAdNetwork>();
    }
    return current.get();
}

void AdNetwork::set(std::unique_ptr<AdNetwork> network) {
    // Destroys the previous network, ending pointers obtained from get().
    current = std::move(network);
}

} // namespace engine
