/*
 * Formats a message in two passes, then writes it to stderr, a settable sink or both, under one
 * mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex logMutex;
LogSink logSink;
bool toStderr = true;
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }

    // Held while the sink runs and not recursive, so a sink must not call log() or either setter.
    std::lock_guard<std::mutex> lock(logMutex);
    if (toStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (logSink) {
        logSink(line);
    }
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex);
    logSink = std::move(sink);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex);
    toStderr = enabled;
}

} // namespace engine
