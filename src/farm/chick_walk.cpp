// The three chicks pacing to and fro, facing the way they go.
#include "farm/farm_kit.h"
#include "framework/layer_record.h"

namespace farm {

namespace {

// State of one chick's endless walk. Each transition's onComplete holds the shared pointer, so the
// walk lives as long as a move is pending, while the chick itself is held only weakly.
struct ChickWalk {
  plat::Transitions& transitions;
  std::weak_ptr<plat::DisplayObject> chick;
  double step, timeMs;
  int facing;
  bool setsY;  // the first chick's move right also sets its row, where it already is
};

void moveLeft(const std::shared_ptr<ChickWalk>& walk);

void moveRight(const std::shared_ptr<ChickWalk>& walk) {
  auto chick = walk->chick.lock();
  // A chick that is gone ends the walk here: no further move is queued and nothing calls back
  // again.
  if (!chick) return;
  if (walk->facing < 0) {
    walk->facing = 1;
    chick->xScale = 1;
  }
  plat::TransitionParams p;
  // The target is relative to where the chick stands, so equal steps right and left bring it back:
  // chick_2 goes from 1100 to 1150 and then to 1100 again, 1000 ms each way.
  p.props.x = chick->x + walk->step;
  if (walk->setsY) p.props.y = 1310;
  p.time = walk->timeMs;
  p.onComplete = [walk](plat::DisplayObject*) { moveLeft(walk); };
  walk->transitions.to(chick, std::move(p));
}

void moveLeft(const std::shared_ptr<ChickWalk>& walk) {
  auto chick = walk->chick.lock();
  if (!chick) return;
  if (walk->facing > 0) {
    walk->facing = -1;
    chick->xScale = -1;
  }
  plat::TransitionParams p;
  p.props.x = chick->x - walk->step;
  p.time = walk->timeMs;
  p.onComplete = [walk](plat::DisplayObject*) { moveRight(walk); };
  walk->transitions.to(chick, std::move(p));
}

struct ChickSpec {
  const char* key;
  double x;
  double step, timeMs;
  int facing;
};
constexpr ChickSpec kChicks[] = {
    {"chick_1", 1575, 25, 900, -1},
    {"chick_2", 1100, 50, 1000, -1},
    {"chick_3", 648, 100, 500, 1},
};
constexpr double kChickY = 1310;

}  // namespace

void FarmKit::chickAnim(plat::Group& view) {
  auto& chickSheet = scenes.sharedModule<FrameTables>().chickWalk;
  for (const auto& c : kChicks) {
    auto spec =
        framework::LayerSpec::sprite(c.key, chickSheet.sheetFn(), plat::Sequence::range(1, 35, 3500), c.x, kChickY);
    auto [chick, record] = framework::buildLeafLayer(scenes, spec);
    records[c.key] = record;
    view.insert(chick);
    view.setNamed(c.key, chick);
    // Compares addresses, which works only because c is a reference into kChicks and not a copy.
    const bool first = &c == &kChicks[0];
    // The first move is to the right, so chick_1 and chick_2, listed with facing -1, are turned at
    // once; chick_3 already has 1 and its xScale is left alone.
    moveRight(std::make_shared<ChickWalk>(ChickWalk{scenes.engine.transitions, chick, c.step, c.timeMs, c.facing, first}));
  }
}

}  // namespace farm
