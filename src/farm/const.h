#pragma once
// The shared module of the pages: the lyric display with its run flag, the farm animations (cow,
// horse, pig, chicks, clouds and the title sign), the animal sounds and a few shared values.
// One per book, made on first use: Const::of(sm).
#include "farm/frame_table.h"
#include "shell/scene_manager.h"
#include "singalong/lyric_display.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace book {

class Book;

// The three animal sounds, loaded once for the whole run, with their own auto-play seconds.
struct AnimalSounds {
  plat::Sound moo, naynay, oink;
  int kAutoPlay = 0;
};

class Const {
 public:
  explicit Const(SceneManager& sm);
  ~Const();
  Const(const Const&) = delete;
  Const& operator=(const Const&) = delete;
  // The book's module, made on first use.
  static Const& of(SceneManager& sm) { return sm.sharedModule<Const>(); }

  SceneManager& sm;

  // Canvas size, read when the module is made.
  const double _W, _H;
  // Highlight colour of a newly shown word (247, 117, 119).
  const plat::Color fontColor = plat::Color::rgb255(247, 117, 119);

  // --- lyric display ---
  // True while a verse page wants its lyric to run; clearing it stops the display at its next word.
  bool animRn = false;
  // The pop-in of the newest word; verse pages cancel and clear it when they leave.
  plat::TransitionHandle trns;
  // Starts the lyric display in `parent`; see LyricDisplay::textAnim.
  std::pair<plat::TimerHandle, std::nullptr_t> textAnim(std::string_view text, const std::vector<int>& delays,
                                                        const std::string& audio, plat::Group& parent,
                                                        std::function<void()> callback = nullptr);
  LyricDisplay& lyric() { return lyric_; }

  // --- farm animations ---
  // Milliseconds between a swipe on a verse page and its change of scene.
  static constexpr double aTime = 300;
  // The animal sprites built last, under "Cow", "Horse", "Pig" and "Pig_copy".
  std::map<std::string, plat::DisplayObject::Ref> layers;
  plat::DisplayObject::Ptr layer(const std::string& key) const;
  AnimalSounds allAudios;

  // Each builds its sprite(s) as layer records on top of the view, keeps them in the view under
  // their keys and in `layers`, and starts them.
  void cowAnim(plat::Group& view);
  void horseAnim(plat::Group& view);
  void pigAnim(plat::Group& view);  // "Pig", then "Pig_copy"
  // The three pacing chicks "chick_1", "chick_2", "chick_3".
  void chickAnim(plat::Group& view);
  // The drifting cloud strips; `front` stays in front of every new strip; `sign` adds the bouncing
  // title sign. Returns the repeating respawn timer, which the page cancels when it leaves.
  plat::TimerHandle cloudsAnim(plat::Group& view, const plat::DisplayObject::Ptr& front = nullptr, bool sign = false);
  // The home pages' horse sprite, built but neither placed nor started.
  std::shared_ptr<plat::Sprite> createHorseAnim();
  // Completion of an animal sound: channel 3 back to full volume.
  void onCompleteAnimalSound();

  // Adds `animRn` and `lyric` to the automation state.
  void describe(nlohmann::json& state) const;

 private:
  LyricDisplay lyric_;
  // Respawn timers call back into the module; any still running when it goes are cancelled.
  std::vector<plat::TimerHandle> respawnTimers_;
};

// Hooks the module's fields into the book's automation state (called from registerPages).
void registerFarmModule(Book& book);

}  // namespace book
