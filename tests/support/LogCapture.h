/*
 * Redirects the engine's log lines into a vector while the object lives, then sets an empty sink
 * and turns stderr on, whatever was set before.
 */
#pragma once

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Collects the engine's log lines for the lifetime of the object (and keeps stderr quiet).
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        engine::setLogToStderr(false);
    }
    ~LogCapture() {
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
    // The sink holds this object's address, so a copy's destructor would end the original's
    // capture early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
