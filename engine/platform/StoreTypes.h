#pragma once

#include <map>
#include <string>

namespace engine {

// The type a value was set with; stored beside it so a read of another type is noticed.
enum class StoreValueType { Bool = 0, Integer = 1, Float = 2, String = 3 };

struct StoreValue {
    StoreValueType type = StoreValueType::String;
    std::string text; // integers and floats in their exact text form
};

using StoreRows = std::map<std::string, StoreValue>;

// Why a save did not reach the disk, in the terms the player is told.
enum class SaveProblem { None, DiskFull, ReadOnly, Busy, Unwritable };

const char* describe(SaveProblem problem);

} // namespace engine
