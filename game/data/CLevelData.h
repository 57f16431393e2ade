#pragma once

// The best result of one level as the profile keeps it.
class CLevelData {
public:
    int stars = 0; // 0 to 3
    int score = 0;
};
