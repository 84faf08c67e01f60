// The drifting cloud strips and, on the home pages, the bouncing title sign.
#include "farm/farm_kit.h"
#include "framework/geometry.h"
#include "framework/layer_record.h"

#include <array>

namespace farm {

namespace {

constexpr double kStripY = 175, kStripEndX = -1100;
constexpr double kFirstStripX = 1033, kFirstStripMs = 10000;
constexpr double kNewStripX = 3200, kNewStripMs = 15000, kRespawnMs = 9000;

// The sign pieces with their resting heights relative to signRestY, in the order they are re-inserted.
struct SignPiece {
  const char* key;
  framework::PictureRef picture;
  double x, y;
  double restOffset;
};
constexpr std::array<SignPiece, 3> kSignPieces = {{
    {"Sign", "p1_sign.png", 1006, 232, 0},
    {"TAVORO", "p1_tavoro.png", 1011, 170, -62},
    {"plenko", "p1_plenko.png", 1009, 332, 100},
}};
// Bounce tweens: the sign's top edge drops to these heights and comes back, three times.
constexpr std::array<double, 3> kBounceTops = {24, 66, 319};

using SignRefs = std::array<std::weak_ptr<plat::DisplayObject>, 3>;

// Each page adds the strip (and each home the sign) anew when it shows: their pictures are kept
// read between pages.
const plat::DisplayObject::Ptr& recurring(const plat::DisplayObject::Ptr& o) {
  if (o->kind == plat::Kind::Image) static_cast<plat::Image&>(*o).recurring = true;
  return o;
}

plat::DisplayObject::Ptr addStrip(const shell::SceneManager& scenes, framework::LayerRecords& records, plat::Group& view,
                                  double x) {
  auto [strip, record] =
      framework::buildLeafLayer(scenes, framework::LayerSpec::picture("Layer_3", "p1_layer_3.png", x, kStripY));
  records["Layer_3"] = record;
  view.insert(recurring(strip));
  view.setNamed("Layer_3", strip);
  return strip;
}

SignRefs buildTitleSign(shell::SceneManager& scenes, framework::LayerRecords& records, plat::Group& view) {
  SignRefs refs;
  auto group = scenes.engine.display.newGroup();
  group->anchorChildren = true;
  std::array<plat::DisplayObject::Ptr, 3> pieces;
  for (std::size_t i = 0; i < kSignPieces.size(); ++i) {
    const auto& p = kSignPieces[i];
    auto built = framework::buildLeafLayer(scenes, framework::LayerSpec::picture(p.key, p.picture, p.x, p.y));
    pieces[i] = recurring(built.object);
    records[p.key] = built.record;
    view.insert(pieces[i]);
    view.setNamed(p.key, pieces[i]);
    refs[i] = pieces[i];
  }
  for (const auto& piece : pieces) group->insert(piece);
  framework::LayerRecord& groupRecord = records["gp_plenko_21"] =
      framework::setRecordFields(*group, framework::LayerSpec::group("gp_plenko_21", {}));
  view.insert(group);
  view.setNamed("gp_plenko_21", group);
  framework::recentre(*group);
  framework::repositionAnchor(*group, 0.5, 0.5, groupRecord);

  const double halfHeight = group->height() * group->yScale / 2;
  for (std::size_t i = 0; i < kBounceTops.size(); ++i) {
    plat::TweenParams t;
    t.target.y = kBounceTops[i] + halfHeight;
    t.duration = 0.5;
    t.delay = 0.1;
    t.repeatCount = 6;
    t.reflect = true;
    scenes.tweenStash.set("wBounce_241_" + std::to_string(i), scenes.tweens.create(group, std::move(t)));
  }
  return refs;
}

}  // namespace

plat::TimerHandle FarmKit::cloudsAnim(plat::Group& view, const std::vector<plat::DisplayObject::Ptr>& fronts, bool sign) {
  auto& transitions = scenes.engine.transitions;
  plat::TransitionParams first;
  first.props.x = kStripEndX;
  first.time = kFirstStripMs;
  transitions.to(addStrip(scenes, records, view, kFirstStripX), std::move(first));
  for (const auto& front : fronts)
    if (front) front->toFront();

  SignRefs signRefs;
  if (sign) signRefs = buildTitleSign(scenes, records, view);

  std::weak_ptr<plat::DisplayObject> viewRef = view.weak_from_this();
  std::vector<std::weak_ptr<plat::DisplayObject>> frontRefs(fronts.begin(), fronts.end());
  std::erase_if(respawnTimers_, [](const plat::TimerHandle& t) { return !t.pending(); });
  auto self = std::make_shared<plat::TimerHandle>();
  auto timer = scenes.engine.timers.every(kRespawnMs, [this, viewRef, frontRefs, signRefs, self] {
    auto v = plat::as<plat::Group>(viewRef.lock());
    if (!v) {  // the page went without cancelling it
      self->cancel();
      return;
    }
    plat::TransitionParams drift;
    drift.props.x = kStripEndX;
    drift.time = kNewStripMs;
    drift.onComplete = [](plat::DisplayObject* strip) { strip->removeSelf(); };
    scenes.engine.transitions.to(addStrip(scenes, records, *v, kNewStripX), std::move(drift));
    for (const auto& ref : frontRefs)
      if (auto f = ref.lock()) f->toFront();
    // The sign pieces leave their group and sit on top of the view, at their resting heights.
    for (std::size_t i = 0; i < kSignPieces.size(); ++i) {
      if (auto piece = signRefs[i].lock()) {
        piece->y = scenes.signRestY + kSignPieces[i].restOffset;
        v->insert(piece);
      }
    }
  });
  *self = timer;
  respawnTimers_.push_back(timer);
  return timer;
}

}  // namespace farm
