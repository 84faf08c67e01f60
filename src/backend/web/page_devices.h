#pragma once
// The real-time book's devices in a page: sound on Web Audio, the recorder on the microphone, and
// the engine's clock on the audio clock (so the lyric words keep time with the verse). Also the
// page's `farmchorus_goto(scene)`, which turns the running book to a scene as the automation's
// `goto` does (for pages a reader reaches by no tap, and for tests).
#include "backend/web/realtime.h"

namespace web {

RealTimeDevices pageDevices();

}  // namespace web
