#pragma once
// "page_19": Record takes ten seconds of voice into "page_19.pcm" with the page dimmed, then plays
// it back once; Play plays the last recording again.
#include "framework/page.h"

namespace book {

class RecorderPage : public Page {
 public:
  explicit RecorderPage(SceneManager& sm) : Page(sm, 19) {}

  void create() override;
  void show(plat::Phase phase) override;
  void hide(plat::Phase phase) override;

  bool recording() const { return recording_; }

  static constexpr double kRecordMs = 10000;
  static constexpr int kChannel = 31;

 private:
  void record();
  void finishRecording();
  void play();
  void releasePlayback();
  std::string fileName() const { return "page_" + std::to_string(number) + ".pcm"; }
  // The recorder writes here; the recording replaces the file only once it has ended cleanly.
  std::string partFileName() const { return fileName() + ".part"; }

  plat::Sound playback;
  bool recording_ = false;
};

}  // namespace book
