#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Shared set-up for the fuzz targets: a quiet engine whose asset search path starts at a scratch
// folder (where a target writes the input under the name the reader loads) and then falls back to
// the game's content in GLOAMDECK_ASSETS, so pictures, fonts and pages named by the input exist.
namespace fuzzsupport {

// Idempotent; call at the top of every LLVMFuzzerTestOneInput.
void setUp();

// Writes the input as `name` under the scratch root and returns `name`.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

// Releases what the reader autoreleased, as the director does after a frame.
void endFrame();

} // namespace fuzzsupport
