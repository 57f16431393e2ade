#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style diagnostics, one line per call, to stderr.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines through a sink; pass an empty function to restore stderr only.
// The sink receives each line without its trailing newline; stderr still gets it unless muted.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);
void setLogToStderr(bool enabled);

} // namespace engine
