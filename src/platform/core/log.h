#pragma once
// Console log: diagnostics go here, never to the reader. Tests can capture the lines.
#include <functional>
#include <string>
#include <string_view>

namespace plat {

void log(std::string_view line);

// Replaces the console sink (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

// Runs page code from the engine's callbacks. An error it raises is logged with `what` and goes no
// further: the reader never sees it and the frame goes on.
void guarded(std::string_view what, const std::function<void()>& fn);

}  // namespace plat
