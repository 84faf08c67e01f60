#pragma once
// Small frame tables in the data-file format, and a book whose farm kit tests can drive.
#include "farm/farm_kit.h"
#include "shell/book.h"
#include "support/harness.h"

#include <nlohmann/json.hpp>

#include <string>

namespace farmtest {

// A table of `count` frames, each the same trimmed region, named stem0001...; `region(n, frame)`
// may change frame n (1-based) before it is written.
template <class Edit>
nlohmann::json trimmedTable(int count, int sheetW, int sheetH, nlohmann::json frame, const std::string& stem, Edit region) {
  nlohmann::json t = {{"frames", nlohmann::json::array()}, {"sheetContentWidth", sheetW}, {"sheetContentHeight", sheetH}};
  nlohmann::json index = nlohmann::json::object();
  for (int n = 1; n <= count; ++n) {
    nlohmann::json f = frame;
    region(n, f);
    t["frames"].push_back(f);
    char digits[12];
    std::snprintf(digits, sizeof digits, "%04d", n);
    index[stem + digits] = n;
  }
  t["frameIndex"] = index;
  return t;
}

// The pig's table: 20 regions of 358 x 280 at (355, 242) in 1146 x 833 frames; 10 and 11 blink.
inline nlohmann::json piggyTable() {
  const nlohmann::json frame = {{"x", 2}, {"y", 2}, {"width", 358}, {"height", 280}, {"sourceX", 355},
                                {"sourceY", 242}, {"sourceWidth", 1146}, {"sourceHeight", 833}};
  return trimmedTable(20, 722, 284, frame, "Piggy_IdleBlink", [](int n, nlohmann::json& f) {
    if (n == 10 || n == 11) f["x"] = 362;
  });
}

// The chicks' table: 35 regions of 93 x 95 at (276, 201) in 550 x 400 frames.
inline nlohmann::json chickTable() {
  const nlohmann::json frame = {{"x", 2}, {"y", 2}, {"width", 93}, {"height", 95}, {"sourceX", 276},
                                {"sourceY", 201}, {"sourceWidth", 550}, {"sourceHeight", 400}};
  return trimmedTable(35, 477, 483, frame, "ChickyWalk", [](int, nlohmann::json&) {});
}

// A book on the headless harness with the frame tables of the pig and the chicks in its assets.
struct FarmBook {
  testsupport::Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();
  plat::GroupPtr view = h.engine->display.newGroup();

  FarmBook() {
    h.assets.write("sprites/Piggy_Blinking.json", piggyTable().dump());
    h.assets.write("sprites/dddd.json", chickTable().dump());
    h.engine->scenes.insert(view);
  }
  farm::FarmKit& k() { return farm::FarmKit::of(scenes); }
  double now() const { return h.engine->clock.now(); }
  plat::DisplayObject::Ptr named(const std::string& key) const { return view->named(key); }
};

}  // namespace farmtest
