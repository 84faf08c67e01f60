/*
 * Refuses every recording request and logs the reason only on the first one.
 */
#include "backend/web/no_recorder.h"

#include "platform/core/log.h"

namespace webb {

bool NoRecorder::start(const std::string&) {
  if (!reported_) plat::log("recorder: no microphone in this page; nothing is recorded");
  reported_ = true;
  return false;
}

}  // namespace webb
