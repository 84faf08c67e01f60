/*
 * Builds one JSON line per event, stamped from the clock, and hands it to the current sink;
 * without a sink, emit returns at once.
 */
#include "platform/system/trace.h"

#include "platform/core/log.h"
#include "platform/system/json.h"

#include <cmath>

namespace plat {

void Trace::emit(const char* ev, nlohmann::json fields) {
  if (!sink_) return;
  nlohmann::json line = nlohmann::json::object();
  const double t = clock_.now();
  // A whole time is written as an integer, 12 and not 12.0; others are rounded to thousandths, so
  // 12.34567 becomes 12.346.
  if (t == std::floor(t)) line["t"] = static_cast<long long>(t);
  else line["t"] = std::round(t * 1000) / 1000;
  line["ev"] = ev;
  for (auto& [k, v] : fields.items()) line[k] = v;
  // Names and paths come from outside and need not be UTF-8; writing the trace never throws.
  escapeNonUtf8(line);
  sink_(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool Trace::toFile(const std::string& path) {
  auto out = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*out) {
    log("cannot write the trace to " + path);
    return false;
  }
  file_ = out;
  // The sink shares ownership of the stream, so the file stays open as long as the sink exists.
  sink_ = [out](const std::string& line) { *out << line << '\n' << std::flush; };
  return true;
}

}  // namespace plat
