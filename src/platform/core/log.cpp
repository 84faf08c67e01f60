/*
 * Sends log lines to a replaceable sink, or to stderr when none is set, and turns exceptions from
 * callbacks into log lines.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <exception>
#include <string>

namespace plat {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void log(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void guarded(std::string_view what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log("error in " + std::string(what) + ": " + e.what());
  } catch (...) {
    log("error in " + std::string(what));
  }
}

}  // namespace plat
