#pragma once
// The book on the headless engine with its homes and chooser (and plain stand-ins for any page
// the book does not register), sounds of known lengths, and helpers to read page changes and sounds.
#include "book/page_registry.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

namespace testsupport {

struct HomeBook : ::testing::Test {
  static constexpr double kClickMs = 300, kLoopMs = 8000;

  Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();

  HomeBook() {
    h.addSound("audio/digital_next_button.wav", kClickMs);
    for (const char* loop : {"traditional/traditional_loop", "rock/rock_loop", "rb/rb_loop", "gospel/gospel_loop",
                             "hiphop/hiphop_loop"})
      h.addSound(std::string("audio/") + loop + ".mp3", kLoopMs);
    registerPlainPages(scenes);  // the book's own registration replaces what it builds
    h.app = [this](nlohmann::json& s) { app.describe(s); };
    app.start(book::registerPages);
    h.wait(20);
  }

  void show(const std::string& scene) {
    scenes.gotoScene(scene);
    h.wait(20);
    h.trace.clear();
  }
  std::string shown() const { return h.engine->director.current(); }
  // The page changes asked for since the last clear.
  std::vector<std::string> gotos() const { return gotoEffects(h); }
  std::vector<nlohmann::json> plays() const {
    std::vector<nlohmann::json> out;
    for (const auto& e : h.events("audio"))
      if (e["op"] == "play") out.push_back(e);
    return out;
  }
  plat::DisplayObject::Ptr named(const std::string& key) const {
    auto v = h.engine->director.viewOf(shown());
    return v ? v->named(key) : nullptr;
  }
};

}  // namespace testsupport
