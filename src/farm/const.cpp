/*
 * Sets up the state the pages share and keeps it for the book's run: construction wires the lyric
 * display to this object's run flag and transition handle, then loads the animal sounds. Text
 * calls pass straight on to that display, and the automation hook reports from both.
 */
#include "farm/const.h"

#include "framework/layer_record.h"
#include "shell/book.h"

namespace book {

// lyric_ is declared last but for the timers, so animRn, trns and fontColor are already
// initialised when it is handed them.
Const::Const(SceneManager& s)
    : sm(s), _W(plat::Engine::kCanvasW), _H(plat::Engine::kCanvasH), lyric_(s.engine, animRn, trns, fontColor, _W, _H) {
  // The animal sounds stay loaded for the whole run; their auto-play seconds start from the book's.
  allAudios.kAutoPlay = sm.kAutoPlay;
  auto load = [this](const char* file) {
    const std::string path = sm.audioDir + file;
    auto sound = sm.engine.audio.loadStream(path, sm.engine.assets.file(path));
    // Each load feeds the running value back in, so the seconds must be set from the book's before
    // the first load.
    allAudios.kAutoPlay = raiseAutoPlay(allAudios.kAutoPlay, plat::Mixer::duration(sound));
    return sound;
  };
  allAudios.moo = load("animals/Cow.mp3");
  allAudios.naynay = load("animals/Horse.mp3");
  allAudios.oink = load("animals/Pig.mp3");
}

Const::~Const() {
  for (const auto& t : respawnTimers_) t.cancel();
}

std::pair<plat::TimerHandle, std::nullptr_t> Const::textAnim(std::string_view text, const std::vector<int>& delays,
                                                             const std::string& audio, plat::Group& parent,
                                                             std::function<void()> callback) {
  return lyric_.textAnim(text, delays, audio, parent, std::move(callback));
}

plat::DisplayObject::Ptr Const::layer(const std::string& key) const {
  auto it = layers.find(key);
  // An unknown key and a sprite that has since been destroyed both give null.
  return it == layers.end() ? nullptr : it->second.lock();
}

void Const::onCompleteAnimalSound() { sm.engine.audio.setVolume(3, 1); }

void Const::describe(nlohmann::json& state) const {
  state["animRn"] = animRn;
  state["lyric"] = lyric_.describeWords();
}

void registerFarmModule(Book& book) {
  book.stateHooks.push_back([&sm = book.sceneManager()](nlohmann::json& state) {
    // Looked up each time the state is asked for; while no module has been made, nothing is added.
    if (const Const* k = sm.findSharedModule<Const>()) k->describe(state);
  });
}

}  // namespace book
