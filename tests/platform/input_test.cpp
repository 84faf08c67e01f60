/*
 * Tests display objects without the engine: which ones lie under a point, what a child knows of
 * its group, and how long a listener lasts. The objects are shared pointers, so the tests end
 * lifetimes by leaving a scope or resetting a pointer and then look at what is left behind.
 */
#include "platform/display/shapes.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<plat::Rect> box(double x, double y) {
  auto r = std::make_shared<plat::Rect>(100, 100);
  r->x = x;
  r->y = y;
  return r;
}

TEST(HitList, AnInertGroupIsPassedOverWithEverythingInIt) {
  plat::Group root;
  auto below = box(100, 100);
  auto group = std::make_shared<plat::Group>();
  auto inside = box(100, 100);
  group->insert(inside);
  root.insert(below);
  root.insert(group);

  std::vector<plat::DisplayObject::Ptr> hits;
  plat::Input::hitList(root, 100, 100, hits);
  // Topmost first: a group's child comes before the group itself, and both come before what was
  // inserted earlier.
  EXPECT_EQ(hits, (std::vector<plat::DisplayObject::Ptr>{inside, group, below}));

  group->inert = true;
  hits.clear();
  plat::Input::hitList(root, 100, 100, hits);
  EXPECT_EQ(hits, (std::vector<plat::DisplayObject::Ptr>{below}));
}

}  // namespace

TEST(DisplayTree, AChildThatOutlivesItsGroupHasNoParent) {
  auto kept = std::make_shared<plat::Rect>(10, 10);
  {
    auto group = std::make_shared<plat::Group>();
    group->insert(kept);
    EXPECT_EQ(kept->parent(), group.get());
  }
  EXPECT_EQ(kept->parent(), nullptr);  // not a pointer to the freed group
}

TEST(Subscription, TheListenerLastsAsLongAsItsSubscription) {
  auto obj = std::make_shared<plat::Rect>(10, 10);
  int taps = 0;
  auto tap = [&] { obj->dispatch(plat::Event{}); };
  auto kept = obj->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++taps > 0; });
  (void)kept;
  plat::Subscription outer;
  {
    plat::Subscription inner = obj->subscribe(plat::EventType::Tap, [&](const plat::Event&) { return ++taps > 0; });
    tap();
    // Both listeners hear the one tap, although the first returns true. The count then goes to 4
    // while outer holds the second listener, and to 5 once outer is emptied.
    EXPECT_EQ(taps, 2);
    outer = std::move(inner);  // the moved-from one removes nothing when it goes
  }
  tap();
  EXPECT_EQ(taps, 4);
  EXPECT_TRUE(outer.active());
  outer = {};
  tap();
  EXPECT_EQ(taps, 5) << "only the listener that lives with the object is left";

  plat::Subscription orphan = obj->subscribe(plat::EventType::Tap, [](const plat::Event&) { return true; });
  obj.reset();
  EXPECT_FALSE(orphan.active());
  orphan.cancel();  // the object went first: nothing to remove
}
