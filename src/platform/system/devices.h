#pragma once
// Device services a backend supplies beyond the mixer: the recorder, the photo library and the
// frame sink that draws the display tree.
#include "platform/display/object.h"

#include <functional>
#include <optional>
#include <string>

namespace plat {

// An audio recorder bound to a file path. The file is replaced only when a recording is stopped
// and saved whole; until then the recording goes to a temporary file of its own beside it.
class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual bool start(const std::string& file) = 0;
  using Kept = std::function<void(bool kept)>;
  // Ends the recording and puts it in place of the file, then tells `kept` whether it is there:
  // at once where a file is written when asked; the browser's store answers a few frames later.
  virtual void stop(Kept kept) = 0;
  // Ends the recording without keeping it; the file stays as it was, and a stop() not yet
  // answered is never answered.
  virtual void discard() = 0;
  virtual bool recording() const = 0;
  // How long a sound takes from the microphone into the recording, as the device tells it.
  virtual double captureLatencyMs() const { return 0; }
  // Drops the first `ms` of the recording started last (see WavWriter::dropLeading).
  virtual void dropLeading(double) {}
};

// Draws the stage. `present` shows a frame; `capture` renders the tree into a PNG file.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void present(const Group& stage) = 0;
  virtual bool capture(const Group& stage, const std::string& pngFile) = 0;
};

// Saves a picture of the canvas to the device's photo library; returns where, or nothing.
class PhotoLibrary {
 public:
  virtual ~PhotoLibrary() = default;
  // `title` starts the photo's name (the book's name in its language).
  virtual std::optional<std::string> saveCapture(const Group& stage, std::string_view title) = 0;
};

}  // namespace plat
