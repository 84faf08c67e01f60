#pragma once
// The whole book on the headless harness: the registered pages, plain pages under every other
// numbered scene, and the sounds the pages load.
#include "book/page_registry.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

namespace testsupport {

// One copy of the book; a second one may share the first one's documents folder.
struct HeadlessBook {
  Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();

  explicit HeadlessBook(const std::string& documentsDir = {}) : h(documentsDir) {
    h.addSound("audio/digital_next_button.wav", 400);
    h.addSound("audio/traditional/traditional_loop.mp3", 30000);
    h.addSound("audio/camera-click.mp3", 600);
    h.app = [this](nlohmann::json& s) { app.describe(s); };
    app.start(book::registerPages);
    for (int n = 1; n <= scenes.chain.size(); ++n) {
      const std::string& name = scenes.chain.scene(n);
      if (!h.engine->director.isRegistered(name))
        h.engine->director.registerScene(name, [this, n] {
          return std::make_unique<framework::PlainPage>(scenes, n, backgroundOnly());
        });
    }
    h.wait(20);
  }

  // Goes to a scene built afresh, as the book's controls do, and waits until it is shown; the
  // trace and console of getting there are dropped.
  void enter(const std::string& scene) {
    if (scenes.exists(scene)) scenes.removeScene(scene);
    scenes.gotoScene(scene);
    h.wait(50);
    h.trace.clear();
    h.logs.clear();
  }
  nlohmann::json state() { return h.state(); }
  std::string scene() { return h.state()["scene"]; }
  plat::GroupPtr view() { return h.engine->director.viewOf(scene()); }
  // The last scene change asked for, as "scene effect".
  std::string lastGoto() {
    auto g = h.events("goto");
    if (g.empty()) return "";
    return g.back()["scene"].get<std::string>() + " " + g.back()["effect"].get<std::string>();
  }
};

struct BookFixture : ::testing::Test, HeadlessBook {};

}  // namespace testsupport
