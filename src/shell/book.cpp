#include "shell/book.h"

#include "shell/book_words.h"
#include "shell/language_choice.h"

namespace shell {

Book::Book(plat::Engine& engine) : scenes_(engine), vars_(engine.documents) {}

Book::~Book() {
  if (keyListener_) scenes_.engine.input.removeKeyListener(keyListener_);
}

void Book::start(const std::function<void(Book&)>& registerPages) {
  // The swipe recogniser, multitouch and the tweening library are the engine's own and already
  // reachable from the scene manager; the status bar does not exist on the canvas.
  scenes_.signRestY = 232;
  scenes_.imgDir = "images/";
  scenes_.audioDir = "audio/";
  scenes_.rightToLeft = false;
  scenes_.autoPlaySeconds = 0;
  scenes_.firstPage = 1;
  keyListener_ = scenes_.engine.input.addKeyListener(
      [this](plat::Key key, plat::KeyPhase phase) { return onKey(key, phase); });
  vars_.open();
  if (const auto chosen = storedLanguage(vars_)) scenes_.engine.setLanguage(*chosen);
  registerPages(*this);
  scenes_.gotoScene(scenes_.chain.scene(scenes_.firstPage), plat::Effect::None);
}

bool Book::onKey(plat::Key key, plat::KeyPhase phase) {
  if (key != plat::Key::Back || phase != plat::KeyPhase::Up) return false;
  const BookWords& words = wordsFor(scenes_.engine.language());
  scenes_.engine.dialogs.open(std::string(words.exitTitle), std::string(words.exitQuestion),
                          {std::string(words.no), std::string(words.yes)}, [this](int button) {
    if (button == 2) scenes_.engine.requestQuit();
  });
  return true;
}

void Book::describe(nlohmann::json& state) const {
  state["timers"] = scenes_.timerStash.names();
  // The channels the pages play on, and the recorder's and the camera's.
  nlohmann::json volumes = nlohmann::json::object();
  for (int ch : {1, 2, 3, 31}) volumes[std::to_string(ch)] = scenes_.engine.audio.volume(ch);
  state["volumes"] = volumes;
  // As the store holds it, so it also shows a choice made in an earlier run.
  state["selected_genre"] = vars_.peek("selected_genre").value_or(nullptr);
  for (const auto& hook : stateHooks) hook(state);
}

}  // namespace shell
