#include "activities/recorder_page.h"

#include "platform/core/log.h"

namespace activities {

void RecorderPage::create() {
  addLayers({
      framework::LayerSpec::image("background", "p6_background.png", 2237, 1562, 1105, 771),
      framework::LayerSpec::picture("recorder_backgr", "p19_recorder_backgr.png", 1257, 691),
      framework::LayerSpec::picture("scarecrow", "p19_scarecrow.png", 433, 868),
      framework::LayerSpec::picture("Record_Button", "p19_record_button.png", 1273, 805),
      framework::LayerSpec::picture("Play", "p19_play.png", 1270, 388),
  });
}

void RecorderPage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did) return;
  removeNeighbours();
  startAutoPlay();
  listenTap(layer("Record_Button"), [this] { record(); });
  listenTap(layer("Play"), [this] { play(); });
  armSwipe(layer("background"));
  startPreload();
}

void RecorderPage::releasePlayback() {
  if (playback) scenes.engine.audio.release(playback);
  playback.reset();
}

void RecorderPage::record() {
  if (recording_) return;  // one recording at a time into the one file
  const std::string file = scenes.engine.documents.path(fileName());
  switch (recordingLock_.take(file)) {
    case plat::WriterLock::Outcome::Taken: break;
    case plat::WriterLock::Outcome::Busy:
      plat::log("recorder: another copy of the book is recording into " + file + "; nothing is recorded here");
      return;
    case plat::WriterLock::Outcome::Failed: recordingFailed("cannot record to " + file); return;
  }
  // The playback reads the file that the recording is about to replace.
  stopChannels({kChannel});
  releasePlayback();
  if (!scenes.engine.recorder.start(file)) {
    recordingLock_.release();
    recordingFailed("cannot record to " + file);
    return;
  }
  recording_ = true;
  viewRef().alpha = 0.5;
  scenes.stashTimer("recTimer", kRecordMs, [this] { finishRecording(); });
}

void RecorderPage::finishRecording() {
  if (auto v = view()) v->alpha = 1;
  // Still recording_ until the take is answered for: Play waits, and leaving drops the answer.
  scenes.engine.recorder.stop([this](bool kept) { takeAnswered(kept); });
}

void RecorderPage::takeAnswered(bool kept) {
  recordingLock_.release();
  recording_ = false;
  if (!kept) {
    recordingFailed("the recording could not be kept");
  } else {
    lastFailed_ = false;
    scenes.engine.documents.noteWrite(fileName());
  }
  play();
}

void RecorderPage::recordingFailed(const std::string& why) {
  lastFailed_ = true;
  plat::log("recorder: " + why + "; Play plays nothing until a recording succeeds");
}

void RecorderPage::play() {
  if (recording_ || lastFailed_) return;  // the file is still being written, or is not the last take
  const auto& docs = scenes.engine.documents;
  if (!docs.exists(fileName())) return;
  releasePlayback();
  playback = scenes.engine.audio.loadStream(fileName(), docs.path(fileName()));
  plat::PlayOptions once;
  once.channel = kChannel;
  scenes.engine.audio.play(playback, once);
}

void RecorderPage::hide(plat::Phase phase) {
  if (phase == plat::Phase::Will) {
    scenes.cancelAllTimers();
    if (recording_) {
      // Leaving ends the recording without keeping it: the previous one stays (a take the
      // browser's store is already writing may still land, unannounced).
      scenes.engine.recorder.discard();
      recordingLock_.release();
      recording_ = false;
    }
    stopChannels({kChannel});
    releasePlayback();
    stopSwipe();
    stopListening();
  }
  framework::Page::hide(phase);
}

}  // namespace activities
