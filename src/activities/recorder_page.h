#pragma once
// "page_19": Record takes ten seconds of voice into "page_19.pcm" with the page dimmed, then plays
// it back once; Play plays the last recording again. After a recording that failed, Play plays
// nothing until one succeeds: an older recording is never passed off as the new one. While
// another copy of the book records into the same documents folder, Record records nothing.
#include "framework/page.h"
#include "plan/book_plan.h"
#include "plan/recordings.h"
#include "platform/system/writer_lock.h"

namespace activities {

class RecorderPage : public framework::Page {
 public:
  explicit RecorderPage(shell::SceneManager& sceneManager) : framework::Page(sceneManager, plan::pageOfKind(plan::PageKind::Recorder).number) {}

  void create() override;
  void show(plat::Phase phase) override;
  void hide(plat::Phase phase) override;

  bool recording() const { return recording_; }

  static constexpr double kRecordMs = 10000;
  static constexpr int kChannel = 31;
  static constexpr const char* kFile = plan::kRecorderFile;

 private:
  void record();
  void finishRecording();
  void takeAnswered(bool kept);  // whether the take is in place of the file
  void play();
  void releasePlayback();
  void recordingFailed(const std::string& why);
  std::string fileName() const { return kFile; }

  plat::Sound playback;
  plat::WriterLock recordingLock_;  // held from Record until the take is kept or thrown away
  bool recording_ = false;
  bool lastFailed_ = false;
};

}  // namespace activities
