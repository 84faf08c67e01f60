#pragma once
// The word-by-word lyric display: a speech panel at the top of the page in which the words of a
// verse appear one after another, each at its own moment, pop in large in the highlight colour,
// fill a line, and scroll up two rows at a time. One display runs at a time: a new start replaces
// the running one at once. One per book, made on first use: LyricDisplay::of(scenes).
#include "platform/engine.h"
#include "shell/scene_manager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace singalong {

class LyricDisplay {
 public:
  explicit LyricDisplay(shell::SceneManager& scenes);
  ~LyricDisplay();
  LyricDisplay(const LyricDisplay&) = delete;
  LyricDisplay& operator=(const LyricDisplay&) = delete;
  static LyricDisplay& of(shell::SceneManager& scenes) { return scenes.sharedModule<LyricDisplay>(); }

  // The run flag ("animRn" in the automation state): true while a verse page wants its lyric to
  // run; the display reads it before every word, so clearing it stops the display there.
  bool running = false;
  // The pop-in of the newest word; verse pages cancel and clear it when they leave.
  plat::TransitionHandle popIn;
  // Highlight colour of a newly shown word (247, 117, 119).
  static inline const plat::Color kHighlight = plat::Color::rgb255(247, 117, 119);

  // Starts a display of `text` in `parent`: word k shows `delays[0] + ... + delays[k-1]` ms after
  // the call. Returns the timer of the first word. A table shorter than the text ends the display
  // at its last entry; one longer than the text shows the text again for each further pass, as
  // the recording sings it.
  plat::TimerHandle start(std::string_view text, const std::vector<int>& delays, plat::Group& parent);
  // Clears the run flag and cancels the newest word's pop-in.
  void stop();

  // The words of the running display in the order shown (those still on the page).
  std::vector<std::shared_ptr<plat::Text>> words() const;
  // The same for the automation state: text (the word), x (left end), y, alpha, visible, scale,
  // color [r,g,b] 0-255.
  nlohmann::json describeWords() const;
  // Adds "animRn" and "lyric" to the automation state; `display` is null until a page makes it,
  // and then the flag is clear and there are no words.
  static void describe(const LyricDisplay* display, nlohmann::json& state);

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
  // Fades the row `leaving` (an index of the run's lines) and lifts the one after it to the first row.
  void scroll(Run& run, std::size_t leaving);
  // After word n: when word n + 1 will begin a row that scrolls, the rows move before it comes.
  void scrollAhead(const std::shared_ptr<Run>& run, std::size_t n);
  static void blackenRecentWords(Run& run);
  double measureWidth(const std::string& text) const;

  plat::Engine& engine_;
  double canvasW_, canvasH_;
  std::shared_ptr<Run> current_;
  plat::TimerHandle stepTimer_;
  // When the newest word's pop-in ends, and the end of a pop cut short by the next word.
  double popEndsAt_ = 0;
  plat::TimerHandle popEnd_;
  plat::TimerHandle scrollTimer_;
};

}  // namespace singalong
