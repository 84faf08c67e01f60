#pragma once
// Plain template pages under every numbered scene name, for tests of the page template.
#include "book/page_registry.h"
#include "framework/plain_page.h"
#include "support/harness.h"

namespace testsupport {

inline std::vector<framework::LayerSpec> backgroundOnly() {
  return {framework::LayerSpec::image("bg", "bg.png", 2048, 1536, 1024, 768, "Background")};
}

// Hands over the book's chain and registers each of its pages as a plain page.
inline void registerPlainPages(shell::SceneManager& scenes) {
  scenes.chain = book::planChain();
  for (int n = 1; n <= scenes.chain.size(); ++n)
    scenes.engine.director.registerScene(scenes.chain.scene(n), [&scenes, n] {
      return std::make_unique<framework::PlainPage>(scenes, n, backgroundOnly());
    });
}

// Scene trace events as "scene:phase" strings.
inline std::vector<std::string> scenePhases(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& e : h.events("scene")) out.push_back(e["scene"].get<std::string>() + ":" + e["phase"].get<std::string>());
  return out;
}

// Page changes asked for, as "scene effect" strings.
inline std::vector<std::string> gotoEffects(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& e : h.events("goto")) out.push_back(e["scene"].get<std::string>() + " " + e["effect"].get<std::string>());
  return out;
}

}  // namespace testsupport
