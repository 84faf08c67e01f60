#pragma once
// The book on the headless engine with the verse pages registered over plain stand-ins for
// every other page, sounds of known lengths, and helpers to reach and read the verse pages.
#include "shell/book.h"
#include "singalong/verse_catalogue.h"
#include "singalong/verse_page.h"
#include "singalong/verse_pages.h"
#include "standin_farm.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

#include <numeric>

namespace testsupport {

// The sum of the delays that the page's text reaches: the moment of its last word.
inline double lastWordMs(const book::VersePageRecord& r) {
  const auto words = book::splitWords(r.verse.text).size();
  return std::accumulate(r.verse.delays.begin(), r.verse.delays.begin() + static_cast<long>(words), 0.0);
}

struct VerseBook : ::testing::Test {
  static constexpr double kCallMs = 1200;
  static constexpr double kTail = 1500;  // singing after the last word

  Harness h;
  book::Book app{*h.engine};
  book::SceneManager& sm = app.sceneManager();
  std::unique_ptr<StandInFarm> farm;

  VerseBook() {
    for (const auto& r : book::verseCatalogue()) h.addSound("audio/" + std::string(r.verse.audio), verseMs(r));
    for (const char* a : {"Cow", "Horse", "Pig"}) h.addSound(std::string("audio/animals/") + a + ".mp3", kCallMs);
    h.engine->director.defaultEffectMs = 400;
    app.start();
    farm = std::make_unique<StandInFarm>(sm);
    registerPlainPages(sm);
    book::registerVersePages(app, *farm);
    app.stateHooks.push_back([this](nlohmann::json& s) { farm->describe(s); });
    h.app = [this](nlohmann::json& s) { app.describe(s); };
    h.wait(20);
  }

  static double verseMs(const book::VersePageRecord& r) { return lastWordMs(r) + kTail; }
  static const book::VersePageRecord& rec(int n) { return *book::versePageRecord(n); }

  void show(int n) {
    sm.gotoScene(book::sceneOfNumber(n));
    h.wait(20);
  }
  std::string shown() const { return h.engine->director.current(); }
  book::VersePage& page(int n) { return *dynamic_cast<book::VersePage*>(h.engine->director.module(book::sceneOfNumber(n))); }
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
