#include "singalong/sing_yourself.h"

#include "plan/recordings.h"
#include "platform/audio/wav_layout.h"
#include "platform/core/log.h"

#include <fstream>

namespace singalong {

namespace {

constexpr const char* kMicrophone = "Sing_Mic";
constexpr const char* kRecordingLight = "Sing_Mic_On";
constexpr const char* kMine = "Sing_Mine";

void setVisible(const plat::DisplayObject::Ptr& object, bool visible) {
  if (object) object->visible = visible;
}

}  // namespace

SingYourself::SingYourself(Host host) : host_(std::move(host)), engine_(host_.page.scenes.engine) {}

framework::LayerSpec SingYourself::layerSpec(PanelSide side) {
  // In a row at the speech panel's height, the microphone nearest it: right of the panel (which
  // ends at x 1700), or left of it clear of the cloud at its left end (from x 390).
  using framework::LayerSpec;
  const double mic = side == PanelSide::Right ? 1790 : 310, mine = side == PanelSide::Right ? 1940 : 160, y = 200;
  return LayerSpec::group(kLayer, {LayerSpec::picture(kMicrophone, "sing_mic.png", mic, y),
                                   LayerSpec::picture(kRecordingLight, "sing_mic_on.png", mic, y),
                                   LayerSpec::picture(kMine, "sing_mine.png", mine, y)});
}

std::string SingYourself::takeFile() const {
  return plan::singTakeFile(host_.page.number, engine_.language());
}

void SingYourself::arm() {
  mode_ = Mode::Off;
  noteTake();
  showButtons();
  auto& page = host_.page;
  page.listenTap(page.layer(kMicrophone), [this] { onMicrophone(); });
  page.listenTap(page.layer(kRecordingLight), [this] { onMicrophone(); });
  page.listenTap(page.layer(kMine), [this] { onMine(); });
}

void SingYourself::showButtons() {
  setVisible(host_.page.layer(kRecordingLight), mode_ == Mode::Recording);
  setVisible(host_.page.layer(kMine), takeMs_.has_value());
}

void SingYourself::noteTake() {
  takeMs_.reset();
  std::ifstream in(engine_.documents.path(takeFile()), std::ios::binary);
  if (!in) return;
  if (const auto layout = plat::readWavLayout(in)) takeMs_ = layout->lengthMs();
}

bool SingYourself::recorderInUse() const {
  return engine_.recorder.recording() || plat::WriterLock::heldOn(engine_.documents.path(plan::kRecorderFile));
}

void SingYourself::onMicrophone() {
  if (mode_ == Mode::Saving) return;
  if (mode_ == Mode::Recording) {
    finishRecording(true);
    return;
  }
  if (host_.mayStart()) startRecording();
}

void SingYourself::startRecording() {
  const std::string file = engine_.documents.path(takeFile());
  if (recorderInUse()) {
    plat::log("sing: the microphone is in use by the recorder; nothing is recorded");
    return;
  }
  auto& page = host_.page;
  if (!page.sounds.count("band")) page.loadSound("band", host_.band, true);
  const double bandMs = plat::Mixer::duration(page.sounds["band"]);
  if (bandMs <= 0) {
    plat::log("sing: the band " + host_.band + " cannot play; nothing is recorded");
    return;
  }
  switch (lock_.take(file)) {
    case plat::WriterLock::Outcome::Taken: break;
    case plat::WriterLock::Outcome::Busy:
      plat::log("sing: another copy of the book is recording into " + file + "; nothing is recorded here");
      return;
    case plat::WriterLock::Outcome::Failed: plat::log("sing: cannot record to " + file); return;
  }
  // The recorder says why when it cannot start (no microphone, its use refused): the verse goes on.
  if (!engine_.recorder.start(file)) {
    lock_.release();
    return;
  }
  // The child sings to what they hear, which comes out late by the output's latency, and the
  // microphone hands it over late by its own: cut both, and the take starts in step with the band.
  engine_.recorder.dropLeading(engine_.audio.outputLatencyMs() + engine_.recorder.captureLatencyMs());
  if (mode_ == Mode::PlayingMine) endMine();
  mode_ = Mode::Recording;
  auto& audio = engine_.audio;
  if (audio.isActive(host_.verseChannel)) audio.stop(host_.verseChannel);
  plat::PlayOptions play;
  play.channel = host_.verseChannel;
  host_.startWords();
  audio.play(page.sounds["band"], std::move(play));
  // The take ends with the band, to the millisecond: a timer, not the completion a frame later.
  takeEnd_ = engine_.timers.after(bandMs, [this] { finishRecording(true); });
  showButtons();
}

void SingYourself::finishRecording(bool keep) {
  takeEnd_.cancel();
  if (keep) {
    releaseTake();
    // Saving until the store answers for the take (the browser's answers later): nothing new starts.
    mode_ = Mode::Saving;
    engine_.recorder.stop([this](bool kept) { takeAnswered(kept); });
  } else {
    engine_.recorder.discard();  // an answer not given yet never comes
    lock_.release();
    mode_ = Mode::Off;
  }
  showButtons();
  if (!keep) return;  // the page is leaving
  auto& audio = engine_.audio;
  if (audio.isActive(host_.verseChannel)) audio.stop(host_.verseChannel);
  host_.resumeVerse();
}

void SingYourself::takeAnswered(bool kept) {
  lock_.release();
  mode_ = Mode::Off;
  if (kept) {
    engine_.documents.noteWrite(takeFile());
    noteTake();
  } else {
    plat::log("sing: the take could not be kept; the previous take stays");
  }
  showButtons();
}

void SingYourself::onMine() {
  if (mode_ == Mode::PlayingMine) {
    endMine();
    host_.resumeVerse();
    return;
  }
  if (mode_ != Mode::Off || !takeMs_ || !host_.mayStart()) return;
  startMine();
}

void SingYourself::startMine() {
  auto& audio = engine_.audio;
  releaseTake();
  take_ = audio.loadStream(takeFile(), engine_.documents.path(takeFile()));
  if (!host_.page.sounds.count("band")) host_.page.loadSound("band", host_.band, true);
  mode_ = Mode::PlayingMine;
  if (audio.isActive(host_.verseChannel)) audio.stop(host_.verseChannel);
  // The take was cut to start with the band: both start in the same mixer block.
  plat::PlayOptions voice;
  voice.channel = kTakeChannel;
  audio.play(take_, std::move(voice));
  plat::PlayOptions band;
  band.channel = host_.verseChannel;
  band.onComplete = [this](const plat::AudioEvent& e) {
    if (!e.completed || mode_ != Mode::PlayingMine) return;
    endMine();
    host_.resumeVerse();
  };
  host_.startWords();
  audio.play(host_.page.sounds["band"], std::move(band));
}

void SingYourself::endMine() {
  mode_ = Mode::Off;
  auto& audio = engine_.audio;
  if (audio.isActive(host_.verseChannel)) audio.stop(host_.verseChannel);
  releaseTake();
}

void SingYourself::releaseTake() {
  if (take_) engine_.audio.release(take_);  // stops the take's channel too
  take_.reset();
}

void SingYourself::leave() {
  if (mode_ == Mode::Recording) {
    plat::log("sing: the page was left while recording; the take is thrown away, the previous one stays");
    finishRecording(false);
  } else if (mode_ == Mode::Saving) {
    // The take the store is already writing may still land, unannounced.
    engine_.recorder.discard();
    lock_.release();
  }
  mode_ = Mode::Off;
  releaseTake();
}

void SingYourself::describe(nlohmann::json& state) const {
  state["sing"] = {{"take", takeMs_.has_value()},
                   {"ms", takeMs_.value_or(0)},
                   {"recording", mode_ == Mode::Recording},
                   {"playing", mode_ == Mode::PlayingMine}};
}

}  // namespace singalong
