#pragma once
// The event trace: one JSON object per line, each with the logical time `t` and the event `ev`.
#include "platform/core/clock.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace plat {

class Trace {
 public:
  explicit Trace(const Clock& clock) : clock_(clock) {}
  using Sink = std::function<void(const std::string& line)>;
  void setSink(Sink s) { sink_ = std::move(s); }
  bool enabled() const { return static_cast<bool>(sink_); }
  // Writes every event to a file, a line each, flushed as it goes. Logs and returns false when
  // the file cannot be written.
  bool toFile(const std::string& path);
  // Adds `t` and writes the event; `ev` names it, the rest are its fields.
  void emit(const char* ev, nlohmann::json fields = nlohmann::json::object());

 private:
  const Clock& clock_;
  Sink sink_;
  std::shared_ptr<std::ofstream> file_;
};

}  // namespace plat
