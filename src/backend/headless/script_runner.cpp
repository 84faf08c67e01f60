/*
 * Turns script lines into engine calls on a virtual clock. A script is read line by line; each
 * line is split into words, its first word picks the command, and the arguments are checked before
 * anything is sent to the engine. Time moves only while wait() runs frames, whether for a wait
 * command or between the steps of a drag, so touches, keys and scene changes are sent without
 * advancing the clock, and a script that needs frames after them has to wait. A refused line comes
 * back as a failed result, which ends the script.
 */
#include "backend/headless/script_runner.h"

#include "backend/headless/script_numbers.h"

#include <algorithm>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace headless {

namespace {

// A # starts a comment even inside a word, so no name or label in a script can contain one.
// Without a #, find gives npos and substr keeps the whole line.
std::vector<std::string> words(const std::string& line) {
  std::string body = line.substr(0, line.find('#'));
  std::istringstream in(body);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// findIn tests only what lies below the group it is given, so the view and its ancestors need this
// separate walk up to the root.
bool visibleChain(const plat::DisplayObject& o) {
  for (const plat::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible) return false;
  return true;
}

// Topmost first: later children before earlier ones, each before its own children's search ends.
plat::DisplayObject::Ptr findIn(const plat::Group& g, const std::string& name,
                               const std::unordered_map<std::string, plat::DisplayObject::Ref>& keys) {
  const auto& cs = g.children();
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    const auto& c = *it;
    // A hidden group is skipped with its whole subtree, even where its children are marked
    // visible.
    if (!c->visible) continue;
    // Descendants are tried before the group itself, so when both carry the name, the inner one is
    // found.
    if (c->kind == plat::Kind::Group)
      if (auto hit = findIn(static_cast<const plat::Group&>(*c), name, keys)) return hit;
    if (c->name == name) return c;
    auto k = keys.find(name);
    // The key's weak reference must lock to this very object; an expired one gives null and
    // matches nothing.
    if (k != keys.end() && k->second.lock() == c) return c;
  }
  return nullptr;
}

}  // namespace

void ScriptRunner::frame() { engine_.frame(t_); }

void ScriptRunner::wait(double ms) {
  const double target = t_ + std::max(0.0, ms);
  while (t_ < target && !stopped()) {
    // Cutting the last frame at the target keeps the clock exact: a wait of 40 runs frames at
    // about 16.67, 33.33 and 40 ms, and a wait of 0 runs none.
    t_ = std::min(t_ + plat::Engine::kFrameMs, target);
    frame();
  }
}

plat::DisplayObject::Ptr ScriptRunner::findVisible(const std::string& name) const {
  static const std::unordered_map<std::string, plat::DisplayObject::Ref> none;
  // The overlay is searched before the scene, and by name alone, as the empty key map shows.
  if (auto hit = findIn(engine_.overlay, name, none)) return hit;
  const std::string& cur = engine_.director.current();
  if (cur.empty()) return nullptr;
  auto view = engine_.director.viewOf(cur);
  if (!view || !visibleChain(*view)) return nullptr;
  return findIn(*view, name, view->namedEntries());
}

void ScriptRunner::touch(plat::TouchPhase phase, double x, double y, int id) { engine_.input.touch(phase, x, y, id); }

void ScriptRunner::drag(double x1, double y1, double x2, double y2, int steps) {
  touch(plat::TouchPhase::Began, x1, y1);
  for (int i = 1; i <= steps && !stopped(); ++i) {
    wait(plat::Engine::kFrameMs);
    // From x 0 to 100 in 10 steps, the first move comes one frame after the touch began, at x 10,
    // and the last one lands on 100.
    const double f = static_cast<double>(i) / steps;
    touch(plat::TouchPhase::Moved, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
  }
  // Sent even when a stop cut the loop short, so the touch that began above is not left down.
  touch(plat::TouchPhase::Ended, x2, y2);
}

ScriptRunner::Result ScriptRunner::run(const std::string& line) {
  const auto w = words(line);
  if (w.empty()) return {};
  const std::string& cmd = w[0];
  auto fail = [&](const std::string& why) { return Result{false, false, why}; };
  auto args = [&](std::size_t lo, std::size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };
  // The numbers from word `from` on, each checked against its range (the last range serves the
  // rest); `bad` names the first that is refused.
  std::vector<double> nums;
  std::string bad;
  auto numeric = [&](std::size_t from, std::initializer_list<NumberRange> ranges) {
    nums.clear();
    for (std::size_t i = from; i < w.size(); ++i) {
      // In a drag the fifth number meets kDragSteps, while the one range given for a tap serves
      // both X and Y.
      const NumberRange range = *(ranges.begin() + std::min(i - from, ranges.size() - 1));
      auto v = scriptNumber(w[i], range);
      if (!v) {
        bad = "bad number " + w[i] + ": want " + describe(range);
        return false;
      }
      nums.push_back(*v);
    }
    return true;
  };

  if (cmd == "wait") {
    if (!args(1, 1)) return fail("usage: wait MS");
    if (!numeric(1, {kWaitMs})) return fail(bad);
    wait(nums[0]);
  } else if (cmd == "tap") {
    if (args(2, 2)) {
      if (!numeric(1, {kCoordinate})) return fail(bad);
      touch(plat::TouchPhase::Began, nums[0], nums[1]);
      touch(plat::TouchPhase::Ended, nums[0], nums[1]);
    } else if (args(1, 1)) {
      auto obj = findVisible(w[1]);
      if (!obj) return fail("no visible object named " + w[1]);
      const auto b = obj->worldBounds();
      // The touch goes to the centre of the object's bounds as a plain position; the object itself
      // is not passed on.
      const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      touch(plat::TouchPhase::Began, cx, cy);
      touch(plat::TouchPhase::Ended, cx, cy);
    } else {
      return fail("usage: tap NAME | tap X Y");
    }
  } else if (cmd == "touch") {
    static const std::vector<std::pair<std::string, plat::TouchPhase>> phases = {
        {"began", plat::TouchPhase::Began}, {"moved", plat::TouchPhase::Moved},
        {"ended", plat::TouchPhase::Ended}, {"cancelled", plat::TouchPhase::Cancelled}};
    // The size test keeps a bare touch command from reading w[1]; it then ends in the usage error.
    auto p = std::find_if(phases.begin(), phases.end(), [&](const auto& e) { return w.size() > 1 && e.first == w[1]; });
    if (p == phases.end() || !args(3, 4)) return fail("usage: touch began|moved|ended|cancelled X Y [ID]");
    if (!numeric(2, {kCoordinate, kCoordinate, kTouchId})) return fail(bad);
    touch(p->second, nums[0], nums[1], nums.size() > 2 ? static_cast<int>(nums[2]) : 0);
  } else if (cmd == "drag") {
    if (!args(4, 5)) return fail("usage: drag X1 Y1 X2 Y2 [STEPS]");
    if (!numeric(1, {kCoordinate, kCoordinate, kCoordinate, kCoordinate, kDragSteps})) return fail(bad);
    const int steps = nums.size() > 4 ? static_cast<int>(nums[4]) : 10;
    drag(nums[0], nums[1], nums[2], nums[3], steps);
  } else if (cmd == "swipe") {
    if (!args(1, 2)) return fail("usage: swipe left|right|up|down [LEN]");
    // Without a length there is no word to check, so nums stays empty and 400 is used below.
    if (!numeric(2, {kSwipeLength})) return fail(bad);
    const double len = nums.empty() ? 400 : nums[0];
    double dx = 0, dy = 0;
    if (w[1] == "left") dx = -1;
    else if (w[1] == "right") dx = 1;
    else if (w[1] == "up") dy = -1;
    else if (w[1] == "down") dy = 1;
    else return fail("usage: swipe left|right|up|down [LEN]");
    // The swipe is centred on the canvas: left with length 400 starts 200 to the right of the
    // centre and ends 200 to the left.
    const double cx = plat::kCanvasWidth / 2, cy = plat::kCanvasHeight / 2;
    drag(cx - dx * len / 2, cy - dy * len / 2, cx + dx * len / 2, cy + dy * len / 2, 8);
  } else if (cmd == "key") {
    const auto phase = args(2, 2) ? plat::keyPhaseNamed(w[2]) : std::nullopt;
    if (!phase) return fail("usage: key NAME down|up");
    // A key the device does not have reaches nothing.
    if (const auto key = plat::keyNamed(w[1])) engine_.input.key(*key, *phase);
  } else if (cmd == "answer") {
    if (w.size() < 2) return fail("usage: answer LABEL");
    std::string label = w[1];
    // The words are rejoined with single spaces, so a label holding a double space cannot be
    // matched.
    for (std::size_t i = 2; i < w.size(); ++i) label += " " + w[i];
    if (!engine_.dialogs.answer(label)) return fail("no open dialog with a button " + label);
  } else if (cmd == "dismiss") {
    if (!engine_.dialogs.dismiss()) return fail("no open dialog");
  } else if (cmd == "shake") {
    engine_.input.shake();
  } else if (cmd == "goto") {
    if (!args(1, 2)) return fail("usage: goto NAME [EFFECT]");
    auto effect = w.size() > 2 ? plat::effectFromName(w[2]) : plat::Effect::None;
    if (!effect) return fail("unknown effect " + w[2]);
    if (!engine_.director.isRegistered(w[1])) return fail("unknown scene " + w[1]);
    engine_.director.gotoScene(w[1], *effect);
  } else if (cmd == "state") {
    out_ << describeState(engine_, app_).dump() << "\n";
    out_.flush();
  } else if (cmd == "screenshot") {
    if (!args(1, 1)) return fail("usage: screenshot FILE");
    if (!capture_ || !capture_(engine_.stage, w[1])) return fail("screenshot failed: " + w[1]);
  } else if (cmd == "quit") {
    return Result{true, true, {}};
  } else {
    return fail("unknown command " + cmd);
  }
  return {};
}

int ScriptRunner::runAll(std::istream& script, std::ostream& err) {
  int lineNo = 0;
  for (std::string line; !stopped() && std::getline(script, line);) {
    if (stopped()) break;  // the stop came while the line was being read
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // script.
    ++lineNo;
    auto r = run(line);
    if (!r.ok) {
      err << "error: line " << lineNo << ": " << r.error << "\n";
      return 2;
    }
    if (r.stop) break;
  }
  return 0;
}

}  // namespace headless
