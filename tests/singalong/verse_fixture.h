#pragma once
// The book on the headless engine with the verse pages registered over plain stand-ins for
// every other page, sounds of known lengths, and helpers to reach and read the verse pages.
#include "farm/farm_kit.h"
#include "singalong/lyric_display.h"
#include "book/page_registry.h"
#include "singalong/verse_catalogue.h"
#include "singalong/verse_page.h"
#include "singalong/verse_pages.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

#include <numeric>

namespace testsupport {

// The moment of the last word sung: every entry of the delay table is a word (a table longer than
// the text sings it again).
inline double lastWordMs(const singalong::VersePageRecord& r) {
  return std::accumulate(r.verse.delays.begin(), r.verse.delays.end(), 0.0);
}

struct VerseBook : ::testing::Test {
  static constexpr double kCallMs = 1200;
  static constexpr double kTail = 1500;  // singing after the last word

  Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();

  VerseBook() {
    for (const auto& r : singalong::verseCatalogue()) h.addSound("audio/" + std::string(r.verse.audio), verseMs(r));
    for (const char* a : {"Cow", "Horse", "Pig"}) h.addSound(std::string("audio/animals/") + a + ".mp3", kCallMs);
    h.engine->director.defaultEffectMs = 400;
    registerPlainPages(scenes);  // the book's own registration replaces what it builds
    h.app = [this](nlohmann::json& s) { app.describe(s); };
    app.start(book::registerPages);
    h.wait(20);
  }

  farm::FarmKit& k() { return farm::FarmKit::of(scenes); }
  singalong::LyricDisplay& lyric() { return singalong::LyricDisplay::of(scenes); }
  std::size_t words() { return lyric().words().size(); }
  std::vector<plat::DisplayObject::Ptr> animals(singalong::Animal a) {
    if (a == singalong::Animal::Cow) return {k().layer("Cow")};
    if (a == singalong::Animal::Horse) return {k().layer("Horse")};
    return {k().layer("Pig"), k().layer("Pig_copy")};
  }
  // Plays of a sound on the verse channel in the trace.
  std::size_t versePlays(const std::string& audio) const {
    auto ev = h.events("audio");
    return static_cast<std::size_t>(std::count_if(ev.begin(), ev.end(), [&](const auto& e) {
      return e["op"] == "play" && e["ch"] == 3 && e["sound"] == "audio/" + audio;
    }));
  }

  static double verseMs(const singalong::VersePageRecord& r) { return lastWordMs(r) + kTail; }
  static const singalong::VersePageRecord& rec(int n) { return *singalong::versePageRecord(n); }

  void show(int n) {
    scenes.gotoScene(scenes.chain.scene(n));
    h.wait(20);
  }
  std::string shown() const { return h.engine->director.current(); }
  singalong::VersePage& page(int n) {
    return *dynamic_cast<singalong::VersePage*>(h.engine->director.module(scenes.chain.scene(n)));
  }
  std::string onChannel(int ch) const {
    auto s = h.state()["channels"];
    return s.contains(std::to_string(ch)) ? s[std::to_string(ch)]["sound"].get<std::string>() : "";
  }
  double volume(int ch) const { return h.engine->audio.volume(ch); }
  // Taps the centre of an object as the reader would.
  void tap(const plat::DisplayObject::Ptr& obj) {
    const auto b = obj->worldBounds();
    h.run("tap " + std::to_string((b.left + b.right) / 2) + " " + std::to_string((b.top + b.bottom) / 2));
  }
  std::vector<std::string> created() const {
    std::vector<std::string> out;
    for (const auto& p : scenePhases(h))
      if (p.size() > 7 && p.compare(p.size() - 7, 7, ":create") == 0) out.push_back(p.substr(0, p.size() - 7));
    return out;
  }
};

}  // namespace testsupport
