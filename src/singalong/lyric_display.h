#pragma once
// The word-by-word lyric display: a speech panel at the top of the page in which the words of a
// verse appear one after another, each at its own moment, pop in large in the highlight colour,
// fill a line, and scroll up two rows at a time. One display runs at a time: a new start replaces
// the running one at once.
#include "platform/engine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace book {

class LyricDisplay {
 public:
  // The run flag, the pop-in handle and the highlight colour belong to the shared module; the
  // display reads the flag before every word and keeps the newest word's pop-in in `trns`.
  LyricDisplay(plat::Engine& engine, const bool& animRn, plat::TransitionHandle& trns, plat::Color fontColor,
               double canvasW, double canvasH);
  ~LyricDisplay();
  LyricDisplay(const LyricDisplay&) = delete;
  LyricDisplay& operator=(const LyricDisplay&) = delete;

  // Starts a display of `text` in `parent`: word k shows `delays[0] + ... + delays[k-1]` ms after
  // the call. Returns the timer of the first word, and nothing. `audio` and `callback` are
  // accepted and not used. A table shorter than the text ends the display at its last entry; one
  // longer than the text shows the text again for each further pass, as the recording sings it.
  std::pair<plat::TimerHandle, std::nullptr_t> textAnim(std::string_view text, const std::vector<int>& delays,
                                                        const std::string& audio, plat::Group& parent,
                                                        std::function<void()> callback = nullptr);

  // The words of the running display in the order shown (those still on the page).
  std::vector<std::shared_ptr<plat::Text>> words() const;
  // The same for the automation state: text (the word), x (left end), y, alpha, visible, scale,
  // color [r,g,b] 0-255.
  nlohmann::json describeWords() const;

  // Geometry, from the canvas size and the system font.
  double panelLeft() const { return 0.23 * canvasW_; }
  double panelTop() const { return 0.07 * canvasH_; }
  double firstRowY() const { return panelTop() + 50; }
  double lineLimit() const { return 0.4 * canvasW_; }
  double rowPitch() const;

  static constexpr double kMeasureSize = 35, kWordSize = 45;
  static constexpr double kPopMs = 350, kScrollMs = 400, kPopScale = 1.3;

 private:
  struct Run;
  void step(const std::shared_ptr<Run>& run);
  void scroll(Run& run);
  double measureWidth(const std::string& text) const;

  plat::Engine& engine_;
  const bool& animRn_;
  plat::TransitionHandle& trns_;
  plat::Color fontColor_;
  double canvasW_, canvasH_;
  std::shared_ptr<Run> current_;
  plat::TimerHandle stepTimer_;
};

}  // namespace book
