#include "singalong/lyric_display.h"

#include "platform/core/log.h"
#include "singalong/verse_texts.h"

#include <algorithm>
#include <cmath>

namespace singalong {

// State of one display, made at each start.
struct LyricDisplay::Run {
  std::vector<std::string> words;
  std::vector<int> delays;
  std::size_t lastWord = 0;  // the words the delay table times; the display ends after this one
  std::weak_ptr<plat::Group> group;
  std::vector<std::weak_ptr<plat::Text>> shown;
  std::string lineText;
  bool firstLine = true;
  std::size_t lineCount = 1;
  std::vector<std::vector<std::weak_ptr<plat::Text>>> lines{{}};
  bool freshLine = true;
  bool scrolled = false;  // the rows moved ahead of the word that begins the next row
  double nextX = 0;
  double pitch = 0;
};

LyricDisplay::LyricDisplay(shell::SceneManager& scenes)
    : engine_(scenes.engine), canvasW_(plat::kCanvasWidth), canvasH_(plat::kCanvasHeight) {}

LyricDisplay::~LyricDisplay() {
  stepTimer_.cancel();
  scrollTimer_.cancel();
}

// Widths are taken at size 35 but words are drawn at 45, so a line that just reaches the limit is
// drawn about 45/35, or 1.29 times, as wide.
double LyricDisplay::measureWidth(const std::string& text) const {
  double w = 0, h = 0;
  engine_.display.font().measure(text, kMeasureSize, w, h);
  return w;
}

double LyricDisplay::rowPitch() const {
  double w = 0, h = 0;
  engine_.display.font().measure("helloo", kMeasureSize, w, h);
  return 1.2 * h;
}

plat::TimerHandle LyricDisplay::start(std::string_view text, const std::vector<int>& delays, plat::Group& parent) {
  auto run = std::make_shared<Run>();
  run->words = splitWords(text, ' ');

  if (current_) {
    if (auto old = current_->group.lock()) old->removeSelf();
  }
  auto group = engine_.display.newGroup();
  parent.insert(group);
  stepTimer_.cancel();
  scrollTimer_.cancel();
  popIn.cancel();
  popIn = {};
  popEnd_.cancel();

  const double panelW = 0.6 * canvasW_, panelH = 200;
  auto panel = engine_.display.newImage("images/text_bg_center.png", panelW, panelH);
  panel->x = panelLeft() + panelW / 2;
  panel->y = panelTop() + panelH / 2;
  panel->recurring = true;  // every verse page adds it when it shows
  group->insertAtBottom(panel);

  run->pitch = rowPitch();
  run->group = group;
  run->nextX = panelLeft() + 60;
  run->delays = delays;
  // A table longer than the text sings the text again: each further pass is shown too.
  run->lastWord = run->words.empty() ? 0 : delays.size();
  if (run->words.empty()) plat::log("lyric: the text has no words");
  else if (delays.size() < run->words.size())
    plat::log("lyric: the delay table has " + std::to_string(delays.size()) + " entries for " +
              std::to_string(run->words.size()) + " words; the display stops after word " +
              std::to_string(run->lastWord));
  current_ = run;

  stepTimer_ = {};
  if (run->lastWord > 0) stepTimer_ = engine_.timers.after(delays[0], [this, run] { step(run); });
  return stepTimer_;
}

void LyricDisplay::stop() {
  running = false;
  popIn.cancel();
  popIn = {};
  popEnd_.cancel();
  scrollTimer_.cancel();
}

void LyricDisplay::scroll(Run& run, std::size_t leavingLine) {
  const double firstRow = firstRowY();
  const auto& leaving = run.lines[leavingLine];
  const auto& rising = run.lines[leavingLine + 1];
  // The leaving row fades where it is, in the first half of the scroll: above the first row
  // there is only the panel's rim and the sky.
  for (const auto& ref : leaving) {
    if (auto w = ref.lock()) {
      plat::TransitionParams p;
      p.props.alpha = 0;
      p.time = kScrollMs / 2;
      p.onComplete = [](plat::DisplayObject* o) { o->visible = false; };
      engine_.transitions.to(w, std::move(p));
    }
  }
  for (const auto& ref : rising) {
    if (auto w = ref.lock()) {
      plat::TransitionParams p;
      p.props.y = firstRow;
      p.time = kScrollMs;
      engine_.transitions.to(w, std::move(p));
    }
  }
}

// The new row's first word would appear on the rising row while it is still there: the scroll
// ends as that word comes, or starts with the last word of the row when the slot is shorter.
void LyricDisplay::scrollAhead(const std::shared_ptr<Run>& run, std::size_t n) {
  Run& r = *run;
  if (r.firstLine || n >= r.lastWord) return;
  const std::string& next = r.words[n % r.words.size()];
  if (measureWidth(r.lineText + " " + next) <= lineLimit()) return;
  r.scrolled = true;
  scrollTimer_ = engine_.timers.after(std::max(0.0, r.delays[n] - kScrollMs), [this, weak = std::weak_ptr<Run>(run)] {
    auto shownRun = weak.lock();
    if (shownRun && running && !shownRun->group.expired()) scroll(*shownRun, shownRun->lineCount - 2);
  });
}

// The words shown last lose their highlight when a pop-in ends.
void LyricDisplay::blackenRecentWords(Run& run) {
  const std::size_t m = run.shown.size();
  for (std::size_t i = m > 5 ? m - 5 : 0; i < m; ++i)
    if (auto w = run.shown[i].lock()) w->color = plat::Color{0, 0, 0};
}

void LyricDisplay::step(const std::shared_ptr<Run>& run) {
  if (!running) return;
  auto group = run->group.lock();
  if (!group) return;  // the page that held the display has gone
  Run& r = *run;
  const std::size_t n = r.shown.size() + 1;
  const std::string& word = r.words[(n - 1) % r.words.size()];
  r.lineText += " " + word;
  // A word still popping in is wider than its place and would cover the new one beside it: it
  // takes its size now, and its highlight still ends when its pop would have.
  if (auto popping = r.shown.empty() ? nullptr : r.shown.back().lock(); popping && popping->xScale != 1) {
    popIn.cancel();
    popping->xScale = popping->yScale = 1;
    popEnd_ = engine_.timers.after(popEndsAt_ - engine_.clock.now(), [weak = std::weak_ptr<Run>(run)] {
      if (auto shownRun = weak.lock()) blackenRecentWords(*shownRun);
    });
  }

  auto text = engine_.display.newText(word + " ", 0, 0, kWordSize);
  text->anchorX = 0;
  text->anchorY = 0.5;
  text->color = kHighlight;
  group->insert(text);
  group->toFront();

  auto rightEndOfPrevious = [&r, n] {
    auto prev = n >= 2 ? r.shown[n - 2].lock() : nullptr;
    return prev ? prev->x + prev->width() : r.nextX;
  };
  auto startLine = [&r, &word] {
    r.lineText = word;
    ++r.lineCount;
    r.lines.emplace_back();
  };

  if (r.firstLine && measureWidth(r.lineText) > lineLimit()) {
    r.firstLine = false;
    startLine();
  }
  double y = firstRowY();
  if (r.firstLine) {
    if (n > 1) r.nextX = rightEndOfPrevious();
  } else {
    if (measureWidth(r.lineText) > lineLimit()) {
      startLine();
      r.freshLine = true;
      if (!r.scrolled) scroll(r, r.lineCount - 3);
      r.scrolled = false;
    }
    r.nextX = r.freshLine ? panelLeft() + 120 : rightEndOfPrevious();
    y = firstRowY() + r.pitch;
    r.freshLine = false;
  }
  r.lines.back().push_back(text);
  r.shown.push_back(text);
  text->x = r.nextX;
  text->y = y;
  engine_.trace.emit("word", {{"n", n}, {"text", word}, {"x", text->x}, {"y", text->y}});

  text->xScale = text->yScale = kPopScale;
  plat::TransitionParams pop;
  pop.props.xScale = 1;
  pop.props.yScale = 1;
  pop.time = kPopMs;
  pop.onComplete = [weak = std::weak_ptr<Run>(run)](plat::DisplayObject*) {
    if (auto shownRun = weak.lock()) blackenRecentWords(*shownRun);
  };
  popIn = engine_.transitions.to(text, std::move(pop));
  popEndsAt_ = engine_.clock.now() + kPopMs;
  scrollAhead(run, n);

  if (n < r.lastWord) stepTimer_ = engine_.timers.after(r.delays[n], [this, run] { step(run); });
}

std::vector<std::shared_ptr<plat::Text>> LyricDisplay::words() const {
  std::vector<std::shared_ptr<plat::Text>> out;
  if (!current_) return out;
  for (const auto& ref : current_->shown)
    if (auto w = ref.lock()) out.push_back(w);
  return out;
}

nlohmann::json LyricDisplay::describeWords() const {
  auto channel = [](double c) { return static_cast<int>(std::lround(c * 255)); };
  nlohmann::json out = nlohmann::json::array();
  for (const auto& w : words()) {
    std::string text = w->text();
    // Drops the space that step appends to each word.
    if (!text.empty() && text.back() == ' ') text.pop_back();
    out.push_back({{"text", text},
                   {"x", w->x},
                   {"y", w->y},
                   {"alpha", w->alpha},
                   {"visible", w->visible},
                   {"scale", w->xScale},
                   {"color", {channel(w->color.r), channel(w->color.g), channel(w->color.b)}}});
  }
  return out;
}

void LyricDisplay::describe(const LyricDisplay* display, nlohmann::json& state) {
  state["animRn"] = display && display->running;
  state["lyric"] = display ? display->describeWords() : nlohmann::json::array();
}

}  // namespace singalong
