#include "platform/system/trace.h"

#include <cmath>

namespace plat {

void Trace::emit(const char* ev, nlohmann::json fields) {
  if (!sink_) return;
  nlohmann::json line = nlohmann::json::object();
  const double t = clock_.now();
  if (t == std::floor(t)) line["t"] = static_cast<long long>(t);
  else line["t"] = std::round(t * 1000) / 1000;
  line["ev"] = ev;
  for (auto& [k, v] : fields.items()) line[k] = v;
  sink_(line.dump());
}

}  // namespace plat
