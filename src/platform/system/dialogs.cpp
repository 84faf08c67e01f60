/*
 * Draws each dialog as a group of shapes in the overlay and keeps it in `open_` with its callback
 * until it is answered. A tap on a button, `answer` and `dismiss` all end in `close`, which takes
 * the dialog down, traces it and then runs the callback. New dialogs go to the end of `open_`, so
 * the last entry is the topmost one, on which `answer` and `dismiss` act.
 */
#include "platform/system/dialogs.h"
#include "platform/core/log.h"

#include <algorithm>

namespace plat {

namespace {
nlohmann::json buttonsJson(const std::vector<DialogButton>& bs) {
  auto out = nlohmann::json::array();
  for (const auto& b : bs) out.push_back({{"label", b.label}, {"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}});
  return out;
}

std::shared_ptr<Text> centredText(FontMetrics& font, const std::string& s, double size, double x, double y, Color c) {
  auto t = std::make_shared<Text>(font, s, size);
  t->x = x;
  t->y = y;
  t->color = c;
  return t;
}
}  // namespace

int Dialogs::open(const std::string& title, const std::string& message, const std::vector<std::string>& labels, Answer onAnswer) {
  Open d;
  d.info.id = nextId_++;
  d.info.title = title;
  d.info.message = message;
  d.onAnswer = std::move(onAnswer);
  d.view = std::make_shared<Group>();

  const double centreX = canvasW_ / 2, centreY = canvasH_ / 2, panelW = 1100, panelH = 560;
  // Three canvases each way: a screen of another shape shows art beyond the canvas, shaded too.
  auto shade = std::make_shared<Rect>(canvasW_ * 3, canvasH_ * 3);
  shade->x = centreX;
  shade->y = centreY;
  shade->fill = {0, 0, 0};
  shade->alpha = 0.35;
  d.view->insert(shade);
  auto panel = std::make_shared<Rect>(panelW, panelH);
  panel->x = centreX;
  panel->y = centreY;
  panel->fill = {0.97, 0.95, 0.9};
  d.view->insert(panel);
  d.view->insert(centredText(font_, title, 64, centreX, centreY - panelH / 2 + 90, {0.15, 0.1, 0.05}));
  d.view->insert(centredText(font_, message, 48, centreX, centreY - 30, {0.2, 0.2, 0.2}));

  const double buttonW = 320, buttonH = 120, gap = 60;
  const double n = static_cast<double>(labels.size());
  // Two buttons give 2 * 320 + 60 = 700, so their centres lie 190 left and right of the middle.
  // The `max` keeps the gaps from going negative when there are no labels.
  const double rowW = n * buttonW + std::max(0.0, n - 1) * gap;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double buttonX = centreX - rowW / 2 + buttonW / 2 + static_cast<double>(i) * (buttonW + gap);
    DialogButton b{labels[i], buttonX, centreY + panelH / 2 - 110, buttonW, buttonH};
    auto r = std::make_shared<Rect>(buttonW, buttonH);
    r->x = b.x;
    r->y = b.y;
    r->fill = {0.25, 0.55, 0.85};
    r->name = b.label;
    const int id = d.info.id;
    const int index = static_cast<int>(i) + 1;
    // The listener holds the dialog's id and not its place in `open_`, because places shift when a
    // dialog below it closes.
    r->addListener(EventType::Tap, [this, id, index](const Event&) {
      for (std::size_t k = 0; k < open_.size(); ++k)
        if (open_[k].info.id == id) {
          close(k, index);
          // `close` has erased an entry from the vector being walked, so the loop must end here.
          break;
        }
      return true;
    });
    d.view->insert(r);
    d.view->insert(centredText(font_, b.label, 52, b.x, b.y, {1, 1, 1}));
    d.info.buttons.push_back(b);
  }
  // The panel swallows every other touch so the page underneath gets nothing.
  shade->addListener(EventType::Tap, [](const Event&) { return true; });
  overlay_.insert(d.view);
  trace_.emit("dialog", {{"op", "open"}, {"title", title}, {"message", message}, {"buttons", buttonsJson(d.info.buttons)}});
  // Read before the move below, after which `d` must no longer be used.
  const int id = d.info.id;
  open_.push_back(std::move(d));
  return id;
}

void Dialogs::close(std::size_t index, int button) {
  // The entry is moved out and erased before the callback runs, so a callback may open or close
  // dialogs without disturbing this one, and `anyOpen` no longer counts it.
  Open d = std::move(open_[index]);
  open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
  d.view->removeSelf();
  nlohmann::json f = {{"op", "close"}, {"title", d.info.title}, {"message", d.info.message},
                      {"buttons", buttonsJson(d.info.buttons)}};
  // Button numbers start at 1, hence the subtraction; 0, a dismissal, is traced as a null button.
  f["button"] = button > 0 ? nlohmann::json(d.info.buttons[static_cast<std::size_t>(button - 1)].label) : nlohmann::json(nullptr);
  trace_.emit("dialog", f);
  if (d.onAnswer) guarded("dialog answer", [&] { d.onAnswer(button); });
}

bool Dialogs::answer(const std::string& label) {
  if (open_.empty()) return false;
  // This refers into the topmost entry, which `close` erases, so nothing may read `bs` after that
  // call. Of two buttons with the same label the first is pressed.
  const auto& bs = open_.back().info.buttons;
  for (std::size_t i = 0; i < bs.size(); ++i)
    if (bs[i].label == label) {
      close(open_.size() - 1, static_cast<int>(i) + 1);
      return true;
    }
  return false;
}

bool Dialogs::dismiss() {
  if (open_.empty()) return false;
  close(open_.size() - 1, 0);
  return true;
}

std::vector<DialogInfo> Dialogs::list() const {
  std::vector<DialogInfo> out;
  for (const auto& d : open_) out.push_back(d.info);
  return out;
}

}  // namespace plat
