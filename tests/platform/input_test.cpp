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
