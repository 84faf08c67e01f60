#pragma once
// The sound and recorder devices of the real-time book in a page. Until the page's own (Web Audio,
// getUserMedia) take their place here, sounds play silently for their measured length and there
// is no microphone.
#include "backend/web/realtime.h"

namespace webb {

// Called once per start of the real-time book, before its engine is built.
RealTimeDevices pageDevices(const std::string& assetsDir, const std::string& soundTable);

}  // namespace webb
