#include "activities/recorder_page.h"

#include "platform/core/log.h"

#include <filesystem>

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
  auto onTap = [](auto fn) {
    return [fn](const plat::Event&) {
      fn();
      return true;
    };
  };
  listen(layer("Record_Button"), plat::EventType::Tap, onTap([this] { record(); }));
  listen(layer("Play"), plat::EventType::Tap, onTap([this] { play(); }));
  armSwipe(layer("background"));
  startPreload();
}

void RecorderPage::releasePlayback() {
  if (playback) scenes.engine.audio.release(playback);
  playback.reset();
}

void RecorderPage::record() {
  if (recording_) return;  // one recording at a time into the one file
  // The playback reads the file that the recording is about to replace.
  stopChannels({kChannel});
  releasePlayback();
  const std::string part = scenes.engine.documents.path(partFileName());
  std::error_code ec;
  std::filesystem::remove(part, ec);  // only what this recording writes may count as it
  if (!scenes.engine.recorder.start(part)) {
    recordingFailed("cannot record to " + part);
    return;
  }
  recording_ = true;
  viewRef().alpha = 0.5;
  scenes.stashTimer("recTimer", kRecordMs, [this] { finishRecording(); });
}

void RecorderPage::finishRecording() {
  scenes.engine.recorder.stop();
  recording_ = false;
  if (auto v = view()) v->alpha = 1;
  const auto& docs = scenes.engine.documents;
  std::error_code ec;
  if (docs.exists(partFileName())) std::filesystem::rename(docs.path(partFileName()), docs.path(fileName()), ec);
  else ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (ec) {
    recordingFailed("the recording could not be kept (" + ec.message() + ")");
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
      // Leaving ends the recording without keeping it: the previous one stays.
      scenes.engine.recorder.stop();
      recording_ = false;
      std::error_code ec;
      std::filesystem::remove(scenes.engine.documents.path(partFileName()), ec);
    }
    stopChannels({kChannel});
    releasePlayback();
    stopSwipe();
    stopListening();
  }
  framework::Page::hide(phase);
}

}  // namespace activities
