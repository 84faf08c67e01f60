#pragma once
// Plain template pages under every numbered scene name, for tests of the page template.
#include "framework/plain_page.h"
#include "support/harness.h"

namespace testsupport {

inline std::vector<framework::LayerSpec> backgroundOnly() {
  return {framework::LayerSpec::image("bg", "bg.png", 2048, 1536, 1024, 768, "Background")};
}

// Registers "page_1".."page_23" (5 is "select") as plain pages.
inline void registerPlainPages(shell::SceneManager& scenes) {
  for (int n = 1; n <= framework::kTotalPages; ++n)
    scenes.engine.director.registerScene(framework::sceneOfNumber(n), [&scenes, n] {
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
