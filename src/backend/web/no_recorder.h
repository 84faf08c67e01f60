#pragma once
// A recorder for a page without a microphone: every start is refused with one console line, as
// on a desktop without a capture device.
#include "platform/system/devices.h"

namespace webb {

class NoRecorder : public plat::Recorder {
 public:
  bool start(const std::string& file) override;
  void stop() override {}
  bool recording() const override { return false; }

 private:
  bool reported_ = false;
};

}  // namespace webb
