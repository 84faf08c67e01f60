// The farm animations on the virtual clock: the animal sprites, the chicks, the clouds and the
// title sign, and the kit's shared sounds.
#include "farm/grid_sheets.h"
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace farmtest;

namespace {

// Drives the engine frame by frame at chosen times (the clock starts at 0).
void frameAt(FarmBook& b, double t) { b.h.engine->frame(t); }

// Calls the three kit builders on one view and compares every resulting sprite with its row: name,
// image, position, scale, layer record, child position and registry entry. Three calls give four
// children, because pigAnim adds both Pig and Pig_copy.
TEST(FarmAnimals, AreLayerRecordsOnTopOfTheViewAndInTheRegistry) {
  FarmBook b;
  auto& k = b.k();
  k.cowAnim(*b.view);
  k.horseAnim(*b.view);
  k.pigAnim(*b.view);
  // The layer key and the registry name are separate columns because they differ for the cow: the
  // view knows it as Cow_Scene, the kit's registry as Cow.
  struct Row {
    const char* key;
    const char* registry;
    const char* image;
    double x, y, scale;
  };
  const Row rows[] = {
      {"Cow_Scene", "Cow", "sprites/cow_new.png", 570, 1020, 2.8},
      {"Horse", "Horse", "sprites/horse_new.png", 1500, 860, 2},
      {"Pig", "Pig", "sprites/Piggy_Blinking.png", 1230, 1280, 1},
      {"Pig_copy", "Pig_copy", "sprites/Piggy_Blinking_right.png", 1701, 1280, 1},
  };
  ASSERT_EQ(b.view->numChildren(), 4u);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.key);
    auto s = plat::as<plat::Sprite>(b.named(r.key));
    ASSERT_TRUE(s);
    EXPECT_EQ(b.view->children()[i], s) << "built in this order, each on top";
    EXPECT_EQ(s->name, r.key);
    EXPECT_EQ(s->sheet->assetPath, r.image);
    EXPECT_EQ(std::make_pair(s->x, s->y), std::make_pair(r.x, r.y));
    EXPECT_EQ(std::make_pair(s->xScale, s->yScale), std::make_pair(r.scale, r.scale));
    const auto& record = k.records.at(r.key);
    // The record keeps the scale at creation, before the layer's own scale is applied. The cow is
    // drawn at 2.8, yet its record says 1.
    EXPECT_EQ(std::make_pair(record.builtScaleX, record.builtScaleY), std::make_pair(1.0, 1.0));
    EXPECT_EQ(std::make_pair(record.builtX, record.builtY), std::make_pair(r.x, r.y));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(k.layer(r.registry), s);
  }

  // A page built again gets new sprites, and the registry follows them.
  auto again = b.h.engine->display.newGroup();
  b.h.engine->scenes.insert(again);
  k.cowAnim(*again);
  EXPECT_EQ(k.layer("Cow"), again->named("Cow_Scene"));
  // The first view still holds its old cow under the same key, so this inequality shows that the
  // registry entry was replaced and not merely found again.
  EXPECT_NE(k.layer("Cow"), b.named("Cow_Scene"));

  // createHorseAnim hands back a sprite that has no parent and is not playing, so placing and
  // starting it is left to the caller. It also rewrites the "Horse" record, again with a built
  // scale of 1 although the sprite is scaled by 4.
  auto home = k.createHorseAnim();
  EXPECT_EQ(home->parent(), nullptr);
  EXPECT_FALSE(home->isPlaying());
  EXPECT_EQ(home->sheet->assetPath, "sprites/horse.png");
  EXPECT_EQ(home->sheet->frames.size(), 15u);
  EXPECT_EQ(std::make_tuple(home->x, home->y, home->xScale, k.records.at("Horse").builtScaleX),
            std::make_tuple(1250.0, 680.0, 4.0, 1.0));
}

TEST(FarmAnimals, SequencesShowTheirFramesForTheirShares) {
  FarmBook b;
  auto& k = b.k();
  k.horseAnim(*b.view);
  k.pigAnim(*b.view);
  auto horse = plat::as<plat::Sprite>(b.named("Horse"));
  auto pig = plat::as<plat::Sprite>(b.named("Pig"));
  auto copy = plat::as<plat::Sprite>(b.named("Pig_copy"));

  // The pig keeps its untrimmed 1146 x 833 frame, centred on its position.
  const auto box = pig->worldBounds();
  // The bounds come from the source size in the frame table and not from the 358 x 280 region that
  // is drawn. If they followed the region, the pig's centre would depend on how its frames were
  // trimmed.
  EXPECT_EQ(std::make_pair(box.width(), box.height()), std::make_pair(1146.0, 833.0));
  EXPECT_EQ(std::make_pair((box.left + box.right) / 2, (box.top + box.bottom) / 2), std::make_pair(1230.0, 1280.0));

  // Times are absolute on the virtual clock. pigRegionX tells the blink regions (362) from the
  // others (2), so the test sees the region change as well as the frame number.
  struct Sample {
    double at;
    int pigFrame, pigRegionX;
    int copyFrame;
  };
  // Pig: 20 shares of 100 ms, frames 10 and 11 blink. Copy: frame 2 for nine shares of 170 ms, then 1.
  const Sample samples[] = {
      {50, 1, 2, 2}, {950, 10, 362, 2}, {1150, 12, 2, 2}, {1500, 16, 2, 2}, {1600, 17, 2, 1}, {1720, 18, 2, 2},
  };
  for (const auto& s : samples) {
    // wait takes a duration, so the time already passed is subtracted. The samples must therefore
    // stay in ascending order.
    b.h.wait(s.at - b.now());
    SCOPED_TRACE(s.at);
    EXPECT_EQ(pig->frame(), s.pigFrame);
    ASSERT_TRUE(pig->currentFrame());
    EXPECT_EQ(pig->currentFrame()->x, s.pigRegionX);
    EXPECT_EQ(pig->currentFrame()->width, 358);
    EXPECT_EQ(pig->currentFrame()->sourceX, 355);
    EXPECT_EQ(copy->frame(), s.copyFrame);
  }
  // The horse's last share shows the eleventh cell of its sheet.
  b.h.wait(2300 - b.now());
  // Frame 11 lies at (682, 1500), the same cell the grid test expects when the sheet is cut with
  // eleven frames. With a shorter cut there would be no such frame to show.
  EXPECT_EQ(horse->frame(), 11);
  ASSERT_TRUE(horse->currentFrame());
  EXPECT_EQ(std::make_pair(horse->currentFrame()->x, horse->currentFrame()->y), std::make_pair(682, 1500));
  EXPECT_FALSE(b.h.logged("sequence names frames"));
}

TEST(Chicks, PaceBetweenTheirStartAndOneStepFacingTheWayTheyGo) {
  FarmBook b;
  b.k().chickAnim(*b.view);
  // x0 is the start, step the distance to the right, and ms the time for one move, so a full trip
  // there and back takes twice ms.
  struct Walk {
    const char* key;
    double x0, step, ms;
  };
  const Walk walks[] = {{"chick_1", 1575, 25, 900}, {"chick_2", 1100, 50, 1000}, {"chick_3", 648, 100, 500}};
  ASSERT_EQ(b.view->numChildren(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto c = plat::as<plat::Sprite>(b.view->children()[i]);
    EXPECT_EQ(c->name, walks[i].key);
    EXPECT_EQ(c->y, 1310);
    EXPECT_EQ(c->xScale, 1) << "every chick starts moving right, unmirrored";
    EXPECT_EQ(c->sheet->assetPath, "sprites/dddd.png");
    EXPECT_EQ(c->sheet->frames.size(), 35u);
  }
  // Frames on multiples of 50 ms meet every move's end, so each next move starts on time.
  for (double t = 0; t <= 6000; t += 50) {
    frameAt(b, t);
    for (const auto& w : walks) {
      auto c = b.named(w.key);
      // Folds the time into one round trip. For chick_2 at 1250 ms the phase is 1250, past the
      // 1000 ms turn, so x is 1100 + 50 * (2 - 1.25) = 1137.5 on the way back.
      const double phase = std::fmod(t, 2 * w.ms);
      // The comparison is strict: on the frame that ends a move the chick already faces the other
      // way, although its position is still the end point.
      const bool right = phase < w.ms;
      const double expected = w.x0 + w.step * (right ? phase / w.ms : 2 - phase / w.ms);
      EXPECT_NEAR(c->x, expected, 1e-9) << w.key << " at " << t;
      EXPECT_EQ(c->xScale, right ? 1 : -1) << w.key << " at " << t;
    }
  }
}

TEST(Clouds, TheFirstStripDriftsOffAndANewOneComesEveryNineSeconds) {
  FarmBook b;
  auto front = b.h.engine->display.newImage("images/front.png", 100, 100);
  b.view->insert(front);
  // The layers listed in the second argument are kept in front of each new strip. The returned
  // timer is what the caller cancels to stop new strips.
  auto timer = b.k().cloudsAnim(*b.view, {front});
  auto first = b.named("Layer_3");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "Layer_3");
  EXPECT_EQ(std::make_tuple(first->x, first->y, first->width(), first->height()), std::make_tuple(1033.0, 175.0, 2124.0, 198.0));
  EXPECT_EQ(b.view->children().back(), front);

  frameAt(b, 5000);
  // The first strip needs 10 s for its way from 1033 to -1100, so after 5 s it is halfway, at
  // -33.5.
  EXPECT_DOUBLE_EQ(first->x, 1033 + (-1100 - 1033) * 0.5);
  frameAt(b, 9000);
  // The key Layer_3 passes to the newest strip, so the older one can only be reached through a
  // pointer taken earlier.
  auto second = b.named("Layer_3");
  ASSERT_NE(second, first);
  EXPECT_EQ(second->x, 3200);
  EXPECT_EQ(b.view->children().back(), front) << "the front layer stays in front of the new strip";
  // The new strip goes directly below the front layer, at index count - 2, and so above the strip
  // before it.
  EXPECT_EQ(b.view->indexOf(second.get()), static_cast<int>(b.view->numChildren()) - 2);
  frameAt(b, 10000);
  EXPECT_EQ(first->x, -1100);
  frameAt(b, 16500);
  // This strip starts at 3200 at 9000 ms and drifts for 15 s, so 16500 is its midpoint, at x 1050.
  EXPECT_DOUBLE_EQ(second->x, 3200 + (-1100 - 3200) * 0.5);
  frameAt(b, 18000);
  auto third = b.named("Layer_3");
  EXPECT_NE(third, second);
  frameAt(b, 24000);  // the second strip's drift ends: it goes
  // The weak pointer can expire only after the test drops its own strong reference, so second is
  // reset before the next frame runs and the check is made.
  std::weak_ptr<plat::DisplayObject> gone = second;
  second.reset();
  frameAt(b, 24010);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(first->parent(), b.view.get()) << "the first strip stays where its drift left it";
  EXPECT_EQ(first->x, -1100);

  timer.cancel();
  const auto children = b.view->numChildren();
  frameAt(b, 40000);
  // One child fewer, because the third strip, made at 18000, ends its own 15 s drift at 33000 and
  // is removed. Cancelling the timer stops new strips, not drifts already running.
  EXPECT_EQ(b.view->numChildren(), children - 1) << "no new strip after the timer is cancelled";

  // A page that goes without cancelling its timer: the timer ends itself at its next firing.
  auto page = b.h.engine->display.newGroup();
  b.h.engine->scenes.insert(page);
  auto orphan = b.k().cloudsAnim(*page);
  page->removeSelf();
  // The test's reference has to go too, or the group would outlive its removal. The timer was made
  // at 40000, so its first firing is due at 49000.
  page.reset();
  frameAt(b, 40010);  // the view is destroyed at the frame's end
  frameAt(b, 49000);
  EXPECT_FALSE(orphan.pending());
}

TEST(TitleSign, BouncesThreeTimesRestsWhereItBeganAndStaysAboveNewStrips) {
  FarmBook b;
  // The last argument adds the title sign, whose three pieces start out inside one group that
  // carries the bounce.
  b.k().cloudsAnim(*b.view, {}, true);
  auto group = plat::as<plat::Group>(b.named("gp_plenko_21"));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->name, "gp_plenko_21");
  ASSERT_EQ(group->numChildren(), 3u);
  EXPECT_EQ(group->children()[0], b.named("Sign"));
  EXPECT_EQ(group->children()[2], b.named("plenko"));
  EXPECT_EQ(group->y, 232);
  EXPECT_EQ(group->height(), 461);
  // The group sits at y 232, yet the piece's top edge is still 45.5 in world coordinates: grouping
  // offsets the children so that nothing moves on screen.
  EXPECT_EQ(b.named("TAVORO")->worldBounds().top, 170 - 249 / 2.0) << "pieces stay where they were built";
  for (const char* name : {"wBounce_241_0", "wBounce_241_1", "wBounce_241_2"}) EXPECT_TRUE(b.scenes.tweenStash.has(name)) << name;

  // The last tween decides: the top edge drops to 319 and back, three times.
  double lowest = 0;
  for (double t = 0; t <= 3100; t += 50) {
    frameAt(b, t);
    lowest = std::max(lowest, group->y);
    // Each bounce takes 1000 ms, beginning at 100: half a second down, half a second back. Rest
    // therefore falls at 100, 1100 and 2100, and the lowest point 500 ms after each.
    if (t == 100 || t == 1100 || t == 2100) {
      EXPECT_DOUBLE_EQ(group->y, 232) << t;
    }
    if (t == 600 || t == 1600 || t == 2600) {
      EXPECT_DOUBLE_EQ(group->worldBounds().top, 319) << t;
    }
  }
  // y grows downwards, so the lowest point is the largest y. A top edge at 319 with a height of
  // 461 puts the centre at 549.5.
  EXPECT_DOUBLE_EQ(lowest, 319 + 461 / 2.0);
  EXPECT_DOUBLE_EQ(group->y, 232);
  frameAt(b, 5000);
  EXPECT_DOUBLE_EQ(group->y, 232);

  // At the first respawn the pieces sit on top of the view, above the new strip, at rest.
  frameAt(b, 9000);
  const auto& c = b.view->children();
  const std::size_t n = c.size();
  // By now the pieces are direct children of the view. They keep their order, and the new strip
  // lies right below them, so clouds pass behind the sign.
  EXPECT_EQ(c[n - 3], b.named("Sign"));
  EXPECT_EQ(c[n - 2], b.named("TAVORO"));
  EXPECT_EQ(c[n - 1], b.named("plenko"));
  EXPECT_EQ(c[n - 4], b.named("Layer_3"));
  EXPECT_EQ(b.named("Sign")->y, 232);
  EXPECT_EQ(b.named("TAVORO")->y, 170);
  EXPECT_EQ(b.named("plenko")->y, 332);
  EXPECT_EQ(b.named("plenko")->x, 1009);
  frameAt(b, 18000);
  EXPECT_EQ(b.view->children().back(), b.named("plenko"));
  EXPECT_EQ(b.view->children()[b.view->numChildren() - 4], b.named("Layer_3"));
}

TEST(TitleSign, CancellingTheTweensFreezesTheBounceWhereItIs) {
  FarmBook b;
  b.k().cloudsAnim(*b.view, {}, true);
  auto group = b.named("gp_plenko_21");
  // This frame brings the clock to the start of the first drop. The next one is 250 ms into a 500
  // ms move, which gives the midpoint, 390.75.
  frameAt(b, 100);
  frameAt(b, 350);
  const double mid = 232 + (319 + 461 / 2.0 - 232) * 0.5;
  EXPECT_DOUBLE_EQ(group->y, mid);
  b.scenes.cancelAllTweens();
  EXPECT_TRUE(b.scenes.tweenStash.empty());
  // The group must neither jump to the tween's end nor return to 232. Cancelling leaves y as the
  // last frame set it.
  for (double t : {500.0, 1000.0, 4000.0}) {
    frameAt(b, t);
    EXPECT_DOUBLE_EQ(group->y, mid);
  }
}

TEST(AnimalSounds, LoadOnceWithTheirOwnAutoPlaySeconds) {
  FarmBook b;
  b.h.addSound("audio/animals/Cow.mp3", 1200);
  b.h.addSound("audio/animals/Horse.mp3", 3600);
  b.h.addSound("audio/animals/Pig.mp3", 800);
  // The sound lengths and this starting value are in place before the first k() call, because the
  // kit works out its own seconds when it loads its sounds.
  b.scenes.autoPlaySeconds = 2;
  auto& k = b.k();
  EXPECT_EQ(&farm::FarmKit::of(b.scenes), &k);
  std::vector<std::string> loaded;
  for (const auto& e : b.h.events("audio"))
    if (e["op"] == "load") loaded.push_back(e["sound"]);
  // Each file appears once although the kit has been asked for twice by now: of() returns the same
  // kit for the same scene manager.
  EXPECT_EQ(loaded, (std::vector<std::string>{"audio/animals/Cow.mp3", "audio/animals/Horse.mp3", "audio/animals/Pig.mp3"}));
  EXPECT_TRUE(k.animalSounds.neigh->ok);
  EXPECT_TRUE(k.animalSounds.oink->stream);
  EXPECT_EQ(k.animalSounds.autoPlaySeconds, 5);  // 3.6 s is longer than 2 s: 3.6 + 1, rounded up

  // Lowering the volume first makes the reset visible: the completion handler puts channel 3 back
  // to full.
  b.h.engine->audio.setVolume(3, 0.5);
  k.onCompleteAnimalSound();
  EXPECT_EQ(b.h.engine->audio.volume(3), 1);

  // Another book has a kit of its own.
  FarmBook other;
  EXPECT_NE(&other.k(), &k);
}

}  // namespace
