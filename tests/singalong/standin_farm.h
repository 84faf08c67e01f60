/*
 * Gives verse pages a farm they can drive while a test reads back counters and state. Placing an
 * animal registers its images for later lookup, and a lyric start sets off a chain of engine
 * timers, each counting one word and setting the next. The chain runs only while the run flag is
 * set; the flag starts false, so it must be set through animRn() before the first delay runs out.
 */
#pragma once
// A plain farm module for verse page tests: one image per animal, clouds as a bare respawn timer,
// and a lyric display that only counts the words it shows.
#include "singalong/verse_farm.h"
#include "shell/scene_manager.h"

#include <nlohmann/json.hpp>

#include <map>

namespace testsupport {

class StandInFarm : public book::VerseFarm {
 public:
  explicit StandInFarm(book::SceneManager& sm) : sm_(sm) {
    sounds_[book::Animal::Cow] = load("animals/Cow.mp3");
    sounds_[book::Animal::Horse] = load("animals/Horse.mp3");
    sounds_[book::Animal::Pig] = load("animals/Pig.mp3");
  }

  // The key picks the sprite file and the registry entry, the name is what the view files the
  // image under. They differ for the cow: Cow in animalLayers, Cow_Scene in the view.
  void placeAnimal(book::Animal a, const plat::GroupPtr& view) override {
    auto add = [&](const std::string& key, const std::string& name, double x, double y) {
      auto img = sm_.engine.display.newImage("sprites/" + key + ".png", 400, 300);
      img->x = x;
      img->y = y;
      img->name = name;
      view->insert(img);
      view->setNamed(name, img);
      registry_[key] = img;
    };
    switch (a) {
      case book::Animal::Cow: add("Cow", "Cow_Scene", 570, 1020); break;
      case book::Animal::Horse: add("Horse", "Horse", 1500, 860); break;
      case book::Animal::Pig:
        add("Pig", "Pig", 1230, 1280);
        add("Pig_copy", "Pig_copy", 1701, 1280);
        break;
    }
  }
  std::vector<plat::DisplayObject::Ptr> animalLayers(book::Animal a) const override {
    auto get = [&](const std::string& k) {
      // Entries are weak, so null comes back both for an animal never placed and for one whose
      // image is gone.
      auto it = registry_.find(k);
      return it == registry_.end() ? nullptr : it->second.lock();
    };
    switch (a) {
      case book::Animal::Cow: return {get("Cow")};
      case book::Animal::Horse: return {get("Horse")};
      case book::Animal::Pig: return {get("Pig"), get("Pig_copy")};
    }
    return {};
  }
  plat::Sound sharedSound(book::Animal a) const override { return sounds_.at(a); }
  plat::TimerHandle startClouds(const plat::GroupPtr&, const plat::DisplayObject::Ptr&) override {
    ++cloudStarts;
    return sm_.engine.timers.every(9000, [] {});
  }
  // Delays are gaps, not moments: {100, 200, 300} with three words counts them at 100, 300 and 600
  // ms. Each word needs an entry, as at() throws past the end.
  plat::TimerHandle startLyric(const std::string& text, const std::vector<int>& delays, const std::string&,
                               const plat::GroupPtr&) override {
    ++lyricStarts;
    // Without this, a step still pending from the previous verse would add to the new count.
    step_.cancel();
    words = 0;
    wordCount_ = book::splitWords(text).size();
    delays_ = delays;
    lyricTimer_ = step_ = sm_.engine.timers.after(delays_.at(0), [this] { nextWord(); });
    return step_;
  }
  bool& animRn() override { return animRn_; }
  plat::TransitionHandle& trns() override { return trns_; }
  void onCompleteAnimalSound() override { sm_.engine.audio.setVolume(3, 1); }
  double aTime() const override { return 300; }

  void describe(nlohmann::json& s) const {
    s["animRn"] = animRn_;
    s["lyric"] = nlohmann::json::array();
    for (std::size_t i = 0; i < words; ++i) s["lyric"].push_back(i);
  }

  std::size_t words = 0;
  int lyricStarts = 0, cloudStarts = 0;

 private:
  plat::Sound load(const std::string& file) {
    const std::string path = sm_.audioDir + file;
    return sm_.engine.audio.loadStream(path, sm_.engine.assets.file(path));
  }
  void nextWord() {
    // Returning here sets no further timer, so raising the flag again resumes nothing until the
    // next startLyric.
    if (!animRn_) return;
    ++words;
    if (words < wordCount_) step_ = sm_.engine.timers.after(delays_.at(words), [this] { nextWord(); });
  }

  book::SceneManager& sm_;
  std::map<book::Animal, plat::Sound> sounds_;
  std::map<std::string, plat::DisplayObject::Ref> registry_;
  bool animRn_ = false;
  plat::TransitionHandle trns_;
  plat::TimerHandle step_, lyricTimer_;
  std::vector<int> delays_;
  std::size_t wordCount_ = 0;
};

}  // namespace testsupport
