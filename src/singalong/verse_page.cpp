#include "singalong/verse_page.h"

#include "platform/core/log.h"

#include <algorithm>

namespace singalong {

VersePage::VersePage(shell::SceneManager& s, const VersePageRecord& r)
    : framework::Page(s, r.number),
      record(r),
      kit_(farm::FarmKit::of(s)),
      lyric_(LyricDisplay::of(s)),
      sing_({.page = *this,
             .verseChannel = kVerseChannel,
             .band = bandAudio(r.verse),
             .mayStart = [this] { return state_ == State::Playing; },
             .startWords = [this] { startWords(); },
             .resumeVerse = [this] { startVerseLoop(); }}) {
  // An own animal call is cut off at hide; a shared one plays on over the next page.
  leaving.channels = {kVerseChannel, SingYourself::kTakeChannel};
  if (record.sound == AnimalSoundSource::Own) leaving.channels.insert(leaving.channels.begin(), kAnimalChannel);
  if (record.cancelAll) leaving.animations = framework::LeaveSteps::Animations::OwnView;
}

void VersePage::loadOwnSounds() {
  if (!sounds.count("verse")) loadSound("verse", std::string(record.verse.audio), true);
  if (record.sound == AnimalSoundSource::Own && !sounds.count("animal")) loadSound("animal", record.ownSoundFile());
}

void VersePage::create() {
  loadOwnSounds();
  for (std::size_t i = 0; i <= record.layers.size(); ++i) {
    if (i == record.animalAt) placeAnimal();
    if (i == record.layers.size()) break;
    const framework::LayerSpec& spec = record.layers[i];
    if (spec.key == record.farmer && record.farmerTable) {
      framework::LayerSpec farmer = spec;
      farmer.sheet = (scenes.sharedModule<farm::FrameTables>().*record.farmerTable).sheetFn();
      addLayer(farmer);
    } else {
      addLayer(spec);
    }
  }
}

void VersePage::placeAnimal() {
  auto& v = viewRef();
  std::vector<const char*> keys;
  switch (record.animal()) {
    case Animal::Cow:
      kit_.cowAnim(v);
      keys = {"Cow"};
      break;
    case Animal::Horse:
      kit_.horseAnim(v);
      keys = {"Horse"};
      break;
    case Animal::Pig:
      kit_.pigAnim(v);
      keys = {"Pig", "Pig_copy"};
      break;
  }
  animals_.clear();
  for (const char* key : keys) animals_.push_back(kit_.layer(key));
}

std::vector<plat::DisplayObject::Ptr> VersePage::animalLayers() const {
  std::vector<plat::DisplayObject::Ptr> out;
  for (const auto& ref : animals_) out.push_back(ref.lock());
  return out;
}

plat::Sound VersePage::animalSound() {
  if (record.sound == AnimalSoundSource::Own) return ownSound("animal");
  switch (record.animal()) {
    case Animal::Cow: return kit_.animalSounds.moo;
    case Animal::Horse: return kit_.animalSounds.neigh;
    case Animal::Pig: return kit_.animalSounds.oink;
  }
  return nullptr;
}

void VersePage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did) return;
  // Shown again without a fresh create (no turn of the book does this), its hide released the
  // sounds: load them again rather than play nothing.
  loadOwnSounds();
  state_ = State::Playing;
  const auto front = record.cloudsFront ? layer(*record.cloudsFront) : nullptr;
  // The sing-yourself buttons stay in front of the clouds too: a cloud must not take their taps.
  cloudTimer_ = kit_.cloudsAnim(viewRef(), {front, layer(SingYourself::kLayer)});
  startVerseLoop();
  for (const auto& scene : record.removals())
    if (scenes.exists(scene)) scenes.removeScene(scene);
  startAutoPlay(record.forwardStep, record.backStep);
  armSwipe(layer(record.background()));
  armAnimalTaps();
  sing_.arm();
  startPreload();
}

void VersePage::startWords() {
  lyric_.running = true;
  // The words in the book's language, to the same table.
  const VerseRecording* sung = verseForPage(record.number, scenes.engine.language());
  lyricTimer_.cancel();
  lyricTimer_ = lyric_.start((sung ? *sung : record.verse).text, record.verse.delays, viewRef());
}

void VersePage::startVerseLoop() {
  startWords();
  plat::PlayOptions play;
  play.channel = kVerseChannel;
  // Stopping the channel at hide also lands here; the flag is clear by then. The page's own state
  // keeps a late end of this verse from restarting it under another page's flag; the verse stopped
  // for the child's singing waits for it to end.
  play.onComplete = [this](const plat::AudioEvent&) {
    if (lyric_.running && state_ == State::Playing && !sing_.busy()) startVerseLoop();
  };
  scenes.engine.audio.play(ownSound("verse"), std::move(play));
}

void VersePage::stopSteps() {
  lyric_.stop();
  cloudTimer_.cancel();
  cloudTimer_ = {};
  lyricTimer_.cancel();
  lyricTimer_ = {};
}

void VersePage::armAnimalTaps() {
  disarmAnimalTaps();
  for (const auto& obj : animalLayers()) {
    if (!obj) continue;
    // A shared call answers until the view goes, through the change that takes the page away.
    obj->answersDuringChanges = record.sound == AnimalSoundSource::Shared;
    tapListeners_.push_back(obj->subscribe(plat::EventType::Tap, [this](const plat::Event&) { return onAnimalTap(); }));
  }
  if (tapListeners_.empty()) plat::log(sceneName() + ": no animal to tap");
}

void VersePage::disarmAnimalTaps() {
  tapListeners_.clear();
}

bool VersePage::onAnimalTap() {
  auto& audio = scenes.engine.audio;
  const plat::Sound call = animalSound();
  // A call still playing would be cut by the mixer, and its completion would lift the verse back
  // to full volume under the new call: end it before lowering the verse.
  if (audio.isActive(kAnimalChannel)) audio.stop(kAnimalChannel);
  audio.setVolume(kVerseChannel, 0.5);
  audio.setVolume(kAnimalChannel, 1);
  plat::PlayOptions play;
  play.channel = kAnimalChannel;
  play.onComplete = [this](const plat::AudioEvent&) { kit_.onCompleteAnimalSound(); };
  // A call that cannot play must not leave the verse lowered.
  if (!audio.play(call, std::move(play))) kit_.onCompleteAnimalSound();
  return true;
}

void VersePage::onSwipe(const plat::Event& e) {
  const plat::SwipeDirection direction = framework::endedSwipe(e);
  if (direction == plat::SwipeDirection::None) return;
  // One turn per showing: a swipe during the wait before the scene change is ignored.
  if (state_ != State::Playing) return;
  const auto [target, effect] = turnFor(direction, record.forwardStep, record.backStep);
  // A standard page stays when the target is itself; the last page of a genre always turns.
  if (record.kind == TurnKind::Standard && target == number) return;
  turn(target, effect);
}

void VersePage::turn(int target, plat::Effect effect) {
  state_ = State::Turning;
  stopSteps();
  const bool toHome = record.kind == TurnKind::LastOfGenre && target != std::max(1, number - record.backStep);
  const std::string scene = toHome ? record.homeScene() : scenes.chain.scene(target);
  // Not in the timer stash: hiding does not cancel the change it leads to.
  scenes.engine.timers.after(kTurnDelayMs, [this, scene, effect, toHome] {
    if (toHome && scenes.exists(scene)) scenes.removeScene(scene);
    scenes.gotoScene(scene, effect);
  });
}

plat::Sound VersePage::ownSound(const std::string& key) const {
  auto it = sounds.find(key);
  return it == sounds.end() ? nullptr : it->second;
}

// The flag and the state clear before the verse channel stops, so its end does not restart it.
void VersePage::beforeLeave() {
  state_ = State::Hidden;
  sing_.leave();
  stopSteps();
  if (record.sound == AnimalSoundSource::Own) disarmAnimalTaps();
}

}  // namespace singalong
