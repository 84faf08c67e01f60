/*
 * Builds a JSON snapshot of the engine by reading its clock, director, mixer and dialogs. The
 * current scene's view is walked recursively, and the keys its objects are registered under are
 * passed down so that each object can carry its own. The book's callback runs last, on the
 * finished object.
 */
#include "backend/headless/state.h"

namespace headless {

using nlohmann::json;

json describeObject(const plat::DisplayObject& o,
                    const std::unordered_map<const plat::DisplayObject*, std::string>& keys) {
  json j;
  auto k = keys.find(&o);
  // An object without a view key gets null rather than no field, so readers find "key" on every
  // object.
  j["key"] = k == keys.end() ? json(nullptr) : json(k->second);
  j["name"] = o.name;
  j["kind"] = plat::kindName(o.kind);
  j["x"] = o.x;
  j["y"] = o.y;
  j["w"] = o.width();
  j["h"] = o.height();
  j["xScale"] = o.xScale;
  j["yScale"] = o.yScale;
  j["alpha"] = o.alpha;
  j["visible"] = o.visible;
  // The kind decides the cast, so an object's kind must agree with its real class.
  switch (o.kind) {
    case plat::Kind::Image:
      j["image"] = static_cast<const plat::Image&>(o).assetPath;
      break;
    case plat::Kind::Sprite: {
      const auto& s = static_cast<const plat::Sprite&>(o);
      if (s.sheet) j["image"] = s.sheet->assetPath;
      j["frame"] = s.frame();
      break;
    }
    case plat::Kind::Text:
      j["text"] = static_cast<const plat::Text&>(o).text();
      break;
    case plat::Kind::Group: {
      json children = json::array();
      for (const auto& c : static_cast<const plat::Group&>(o).children()) children.push_back(describeObject(*c, keys));
      j["children"] = children;
      break;
    }
    default:
      break;
  }
  return j;
}

static json channels(const plat::Mixer& mixer) {
  json out = json::object();
  // Channels count from 1 up to and including kChannels; silent ones are left out, and the number
  // becomes a string because JSON object keys are strings.
  for (int ch = 1; ch <= plat::Mixer::kChannels; ++ch) {
    const auto& c = mixer.channel(ch);
    if (!c.playing) continue;
    out[std::to_string(ch)] = {{"sound", c.sound ? c.sound->path : ""}, {"volume", c.volume}, {"loop", c.loops != 0}};
  }
  return out;
}

json describeState(const plat::Engine& e, const AppState& app) {
  json s;
  s["t"] = e.clock.now();
  const std::string& cur = e.director.current();
  s["scene"] = cur.empty() ? json(nullptr) : json(cur);
  s["changing"] = e.director.changing();
  s["language"] = e.language();
  s["scenes"] = e.director.sceneNames();
  s["channels"] = channels(e.audio);
  json view = json::array();
  double opacity = 0;
  // With no current scene, or no view for it, opacity stays 0 and the view an empty array.
  if (auto v = cur.empty() ? nullptr : e.director.viewOf(cur)) {
    opacity = v->alpha;
    std::unordered_map<const plat::DisplayObject*, std::string> keys;
    // The view maps keys to weak references; this turns the map round for lookup by address and
    // drops objects that are gone.
    for (const auto& [key, ref] : v->namedEntries())
      if (auto o = ref.lock()) keys[o.get()] = key;
    for (const auto& c : v->children()) view.push_back(describeObject(*c, keys));
  }
  s["opacity"] = opacity;
  s["view"] = view;
  json dialogs = json::array();
  for (const auto& d : e.dialogs.list()) {
    json buttons = json::array();
    for (const auto& b : d.buttons) buttons.push_back({{"label", b.label}, {"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}});
    dialogs.push_back({{"title", d.title}, {"message", d.message}, {"buttons", buttons}});
  }
  s["dialogs"] = dialogs;
  s["quit"] = e.quitRequested();
  // The callback may be empty. Coming last, it can also replace a field set above.
  if (app) app(s);
  return s;
}

}  // namespace headless
