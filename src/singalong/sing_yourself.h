#pragma once
// "Sing it yourself" on a verse page. The microphone button beside the speech panel starts the
// verse again from its first word with the band alone while the microphone records the child; the
// words light at their table times as when the voice sings. Recording ends at the verse's end or
// at a second press, which keep the take, or when the page is left, which throws it away. The
// play-mine button, shown once there is a take, plays the band with the take over it and lights
// the words again. One take per verse page and language (plan/recordings.h), written through the
// recorder's atomic write under its writer lock, so a new take replaces the old only when whole.
#include "framework/layer_spec.h"
#include "framework/page.h"
#include "platform/system/writer_lock.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace singalong {

class SingYourself {
 public:
  enum class Mode { Off, Recording, Saving, PlayingMine };
  // The take plays here, the band on the verse's channel.
  static constexpr int kTakeChannel = 4;
  static constexpr const char* kLayer = "Sing";

  // What the verse page lends: whether it may start something now, the lyric from its first word
  // on the view, and the sung verse looping again.
  struct Host {
    framework::Page& page;
    int verseChannel;
    std::string band;  // under the audio folder
    std::function<bool()> mayStart;
    std::function<void()> startWords;
    std::function<void()> resumeVerse;
  };
  explicit SingYourself(Host host);

  // The buttons' layer beside the speech panel, on the side where the page's sun is not.
  enum class PanelSide { Left, Right };
  static framework::LayerSpec layerSpec(PanelSide side);

  void arm();    // show "did"
  void leave();  // hide "will", before the channels stop
  Mode mode() const { return mode_; }
  // The band or the take sounds on the verse's channel (a take being saved does not count).
  bool busy() const { return mode_ == Mode::Recording || mode_ == Mode::PlayingMine; }
  std::string takeFile() const;
  // `sing` in the automation state: `take`, `ms`, `recording`, `playing`.
  void describe(nlohmann::json& state) const;

 private:
  void onMicrophone();
  void onMine();
  void startRecording();
  void finishRecording(bool keep);
  void takeAnswered(bool kept);
  void startMine();
  void endMine();
  bool recorderInUse() const;
  void showButtons();
  void noteTake();
  void releaseTake();

  Host host_;
  plat::Engine& engine_;
  Mode mode_ = Mode::Off;
  plat::WriterLock lock_;
  plat::TimerHandle takeEnd_;  // the band's end; the page's leave cancels it
  plat::Sound take_;
  std::optional<double> takeMs_;  // the kept take's length, when there is one
};

}  // namespace singalong
