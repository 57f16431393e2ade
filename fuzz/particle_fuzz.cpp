// The particle file: the property-list reader and the particle system's loader, then a few
// frames of emission with whatever settings were read.
#include "FuzzSupport.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/particles/PlistReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUp();
    std::string error;
    engine::PlistDict::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    const std::string file = fuzzsupport::writeScratch("effect/fuzz.plist", data, size);
    if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(file)) {
        for (int frame = 0; frame < 3; ++frame) {
            system->update(1.f / 60.f);
        }
    }
    fuzzsupport::endFrame();
    return 0;
}
