/*
 * Drives the verse pages inside the running book on the virtual clock and checks them from
 * outside, by channels, traces, the words on show and the director's scenes. The verse sounds on
 * channel 3 and the animal's call on channel 2, with the verse at half volume meanwhile. A swipe
 * stops the words at once, lets the verse sing on for 300 ms and then turns with a 400 ms effect,
 * so many waits fall just before or after those moments. Tests that count events clear the trace
 * first, so that earlier ones stay out.
 */
#include "verse_fixture.h"

#include <set>

using namespace testsupport;
using singalong::AnimalSoundSource;
using singalong::TurnKind;

namespace {

using VersePages = VerseBook;

// Written out by hand rather than taken from the catalogue, so a new verse page is not covered by
// the loops below until its number is added.
const std::vector<int> kAllPages = {2, 3, 4, 7, 8, 9, 11, 12, 13, 15, 16, 17, 21, 22, 23};

TEST_F(VersePages, VersePlaysOnChannelThreeAndRestartsWithTheWordsAtItsEnd) {
  for (int n : kAllPages) {
    const auto& r = rec(n);
    show(n);
    ASSERT_EQ(shown(), r.sceneName());
    EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio)) << n;
    EXPECT_TRUE(h.state()["animRn"]);
    // The page has already run 20 ms inside show, so this is 120 ms after the last word. Adding
    // kTail then lands 120 ms into the second loop, before its first word is due.
    h.wait(lastWordMs(r) + 100);
    EXPECT_EQ(words(), r.verse.delays.size()) << n;
    // Drops the play made at the show, so the one play counted below is the restart.
    h.trace.clear();
    h.wait(kTail);  // the verse ends: the words start again with the singing
    EXPECT_EQ(versePlays(std::string(r.verse.audio)), 1u) << n;
    EXPECT_EQ(words(), 0u) << n;
    h.wait(r.verse.delays[0] + 50.0);
    EXPECT_EQ(words(), 1u) << n;
  }
}

struct TurnCase {
  int from;
  std::string swipe, to, effect;
};

TEST_F(VersePages, SwipeStopsTheWordsAtOnceSingsOnForTheWaitThenTurns) {
  const std::vector<TurnCase> cases = {
      {2, "left", "page_3", "FromRight"},   {2, "right", "page_1", "FromLeft"},
      {3, "left", "page_4", "FromRight"},   {3, "right", "page_2", "FromLeft"},
      {4, "left", "page_1", "FromRight"},   {4, "right", "page_3", "FromLeft"},
      {7, "left", "page_8", "FromRight"},   {7, "right", "page_6", "FromLeft"},
      {8, "left", "page_9", "FromRight"},   {9, "left", "page_6", "FromRight"},
      {9, "right", "page_8", "FromLeft"},   {11, "right", "page_10", "FromLeft"},
      {12, "left", "page_13", "FromRight"}, {13, "left", "page_10", "FromRight"},
      {13, "right", "page_12", "FromLeft"}, {15, "left", "page_17", "FromRight"},
      {15, "right", "page_14", "FromLeft"}, {16, "left", "page_17", "FromRight"},
      {16, "right", "page_15", "FromLeft"}, {17, "left", "page_14", "FromRight"},
      {17, "right", "page_15", "FromLeft"}, {21, "left", "page_22", "FromRight"},
      {22, "right", "page_21", "FromLeft"}, {23, "left", "page_20", "FromRight"},
      {23, "right", "page_22", "FromLeft"},
  };
  for (const auto& c : cases) {
    const auto& r = rec(c.from);
    // Cleared before the page is shown, so that created() also sees a page preloaded between the
    // show and the swipe.
    h.trace.clear();
    show(c.from);
    h.wait(lastWordMs(r) / 2);
    // Showing the page can trace a turn of its own, so the swipe is measured by the increase and
    // not by the total.
    const auto turnsBefore = h.events("goto").size();
    h.run("swipe " + c.swipe);
    const auto shownWords = words();
    EXPECT_FALSE(h.state()["animRn"]) << c.from;
    // This wait and the next one of 100 straddle the 300 ms before the turn: at 250 nothing may
    // have turned, at 350 exactly one turn must have begun.
    h.wait(250);
    EXPECT_EQ(words(), shownWords) << c.from << ": no word after the swipe";
    EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio)) << c.from << ": the verse sounds on";
    EXPECT_EQ(h.events("goto").size(), turnsBefore) << c.from;
    h.wait(100);
    auto gotos = h.events("goto");
    ASSERT_EQ(gotos.size(), turnsBefore + 1) << c.from << " " << c.swipe;
    EXPECT_EQ(gotos.back()["scene"], c.to) << c.from << " " << c.swipe;
    EXPECT_EQ(gotos.back()["effect"], c.effect) << c.from << " " << c.swipe;
    h.wait(500);
    EXPECT_EQ(shown(), c.to);
    // Every page a verse page turns to is built after the verse page was shown: preloaded, or
    // made at the turn.
    auto made = created();
    EXPECT_NE(std::find(made.begin(), made.end(), c.to), made.end()) << c.from << " -> " << c.to << " not created";
  }
}

TEST_F(VersePages, LastPagesTurnOnEverySwipeWithADirectionOthersOnlyOnTheirTargets) {
  for (int n : kAllPages) {
    const auto& r = rec(n);
    for (const char* dir : {"up", "down"}) {
      // Shown again for each direction, because a last page has turned to its home after the first
      // one.
      show(n);
      h.trace.clear();
      h.run(std::string("swipe ") + dir);
      h.wait(800);
      if (r.kind == TurnKind::LastOfGenre) {
        // An upward or downward swipe has no side to slide in from, so the home page appears
        // without an effect.
        EXPECT_EQ(shown(), r.homeScene()) << n << " " << dir;
        EXPECT_EQ(h.events("goto").at(0)["effect"], "none");
      } else {
        EXPECT_EQ(shown(), r.sceneName()) << n << " " << dir;
        EXPECT_TRUE(h.state()["animRn"]) << n;
      }
    }
  }
  // A swipe too short for the recogniser turns nothing, not even on a last page.
  show(23);
  h.run("swipe left 100");
  h.wait(800);
  EXPECT_EQ(shown(), "page_23");
}

TEST_F(VersePages, AVerseEndingInTheWaitIsNotRestarted) {
  for (int n : {3, 13, 23}) {
    const auto& r = rec(n);
    show(n);
    h.wait(verseMs(r) - 250);  // the swipe takes 8 frames: it ends ~120 ms before the verse
    h.trace.clear();
    h.run("swipe right");
    // Long enough to pass the verse's end but shorter than the 300 ms wait, so the page is still
    // here and could wrongly start the verse again.
    h.wait(200);  // the verse ended inside the wait
    EXPECT_EQ(onChannel(3), "") << n;
    EXPECT_EQ(versePlays(std::string(r.verse.audio)), 0u) << n;
    // Lets the turn finish before the next page of the loop is shown.
    h.wait(800);
  }
}

TEST_F(VersePages, ASecondSwipeDuringTheWaitIsIgnored) {
  show(16);
  h.trace.clear();
  h.run("swipe left");
  h.run("drag 800 768 1200 768 2");  // quick swipes inside the 300 ms wait
  h.run("drag 1200 768 800 768 2");
  EXPECT_EQ(page(16).state(), singalong::VersePage::State::Turning);
  scenes.cancelAllTimers();  // the wait is not in the stash
  h.wait(1000);
  // The first drag goes right and would lead to page_15, so a single turn to page_17 shows that
  // only the first swipe counted.
  auto gotos = h.events("goto");
  ASSERT_EQ(gotos.size(), 1u);
  EXPECT_EQ(gotos[0]["scene"], "page_17");
  EXPECT_EQ(shown(), "page_17");
  EXPECT_TRUE(h.state()["animRn"]);
  // Page 16 sings the duck and page 17 the pig: the page being left must not start again, and the
  // new one must start once.
  EXPECT_EQ(versePlays("gospel/gospel_duck.mp3"), 0u);
  EXPECT_EQ(versePlays("gospel/gospel_pig.mp3"), 1u);
  h.wait(3000);
  EXPECT_EQ(h.events("goto").size(), 1u);

  // The same on a last page, where every swipe would turn.
  h.trace.clear();
  // The upward swipe leads home to page_14, while the one to the right would lead to page_15, so
  // the page reached tells which of them won.
  h.run("swipe up");
  h.run("swipe right");
  h.wait(1000);
  ASSERT_EQ(h.events("goto").size(), 1u);
  EXPECT_EQ(shown(), "page_14");
}

TEST_F(VersePages, TheCloudsFrontLayerStaysBeforeEveryNewStrip) {
  for (int n : {7, 8, 11, 21, 3, 12, 23}) {
    const auto& r = rec(n);
    show(n);
    h.wait(9100);  // the first respawn
    auto view = page(n).view();
    // The view's lookup by name gives the newest object under the key, while the page's layer()
    // still gives the farmer it built. The check that the two differ keeps the comparison of their
    // places meaningful.
    auto strip = view->named("Layer_3");  // the newest strip holds the key, even over "page_21"'s farmer
    ASSERT_TRUE(strip) << n;
    ASSERT_NE(strip, page(n).layer(r.farmer)) << n;
    const bool farmerInFront = view->indexOf(page(n).layer(r.farmer).get()) > view->indexOf(strip.get());
    EXPECT_EQ(farmerInFront, r.cloudsFront.has_value()) << n;
  }
}

TEST_F(VersePages, RemovesItsListAtShowAndPreloadsAfterFiveSecondsUnlessLeft) {
  for (int n : kAllPages) {
    const auto& r = rec(n);
    show(n);
    // Loads the pages on the list first, or their absence later would prove nothing. The page's
    // own scene is then removed so that the second show starts it from new.
    for (const auto& s : r.removals()) h.engine->director.loadScene(s);
    h.engine->director.removeScene(r.sceneName());
    show(n);
    for (const auto& s : r.removals()) EXPECT_FALSE(scenes.exists(s)) << n << " keeps " << s;
    const auto before = h.engine->director.sceneNames();
    // With the 20 ms inside show this stands at 4920 ms, and the next wait reaches 5120, one on
    // each side of the 5000 ms preload.
    h.wait(4900);
    EXPECT_EQ(h.engine->director.sceneNames(), before) << n;
    h.wait(200);
    if (n < scenes.chain.size()) {
      // The preload follows the chain and not the swipe: page 15 preloads the sixteenth scene
      // although its left swipe goes to page_17.
      const std::string& next = scenes.chain.scene(n + 1);
      EXPECT_TRUE(scenes.exists(next)) << n << " did not preload " << next;
    } else {
      EXPECT_EQ(h.engine->director.sceneNames(), before) << n << " preloaded something";
    }
  }
  // Left within 5000 ms: nothing preloaded.
  show(12);
  h.wait(3000);
  h.run("swipe right");
  h.wait(10000);
  EXPECT_EQ(shown(), "page_11");
  // Page 11, where the reader has been for 10 seconds, would preload the twelfth scene, so page_13
  // could only come from page 12's timer running on after the page was left.
  EXPECT_FALSE(scenes.exists("page_13"));
}

TEST_F(VersePages, AnimalTapDucksTheVerseForTheCallAndIsConsumed) {
  for (int n : {2, 3, 4, 12, 17}) {
    show(n);
    int belowTaps = 0;
    auto bg = page(n).layer(rec(n).background());
    // Answers that it handled the tap and counts it. The count must stay at zero, because the
    // animal above consumes the tap before it gets here.
    bg->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++belowTaps > 0; });
    for (const auto& animal : animals(rec(n).animal())) {
      h.trace.clear();
      tap(animal);
      EXPECT_EQ(volume(3), 0.5) << n;
      EXPECT_EQ(volume(2), 1);
      const std::string call = onChannel(2);
      EXPECT_EQ(call, "audio/" + rec(n).ownSoundFile()) << n;
      // Looks 100 ms before the call ends and, after the next wait, 100 ms past it, so the volume
      // must come back with the end of the call.
      h.wait(kCallMs - 100);
      EXPECT_EQ(volume(3), 0.5) << n;
      h.wait(200);
      EXPECT_EQ(onChannel(2), "");
      EXPECT_EQ(volume(3), 1) << n;
    }
    EXPECT_EQ(belowTaps, 0) << n;
  }
}

TEST_F(VersePages, ATapDuringACallKeepsTheVerseLoweredForTheNewCall) {
  show(7);
  auto cow = animals(singalong::Animal::Cow)[0];
  tap(cow);
  h.wait(600);
  tap(cow);
  EXPECT_EQ(volume(3), 0.5);
  // The first call would have ended 600 ms after the second tap. At 1100 the verse is still low,
  // so the end of the replaced call must not raise the volume; only the second call's own end
  // does.
  h.wait(kCallMs - 100);
  EXPECT_EQ(volume(3), 0.5);
  h.wait(200);
  EXPECT_EQ(volume(3), 1);
}

TEST_F(VersePages, SharedCallsPlayOnOverTheNextPageOwnCallsAreCutOff) {
  struct Case {
    int page;
    std::string swipe;
  };
  for (const Case& c : std::vector<Case>{{11, "left"}, {16, "right"}, {23, "left"}, {2, "left"}, {9, "right"}}) {
    const auto& r = rec(c.page);
    show(c.page);
    auto animal = animals(r.animal())[0];
    tap(animal);
    h.run("swipe " + c.swipe);
    // The call started before the swipe and lasts 1200 ms, so a shared one is still sounding when
    // the turn is done.
    h.wait(700);  // the wait and the effect: the next page is shown
    ASSERT_NE(shown(), r.sceneName());
    if (r.sound == AnimalSoundSource::Shared) {
      EXPECT_NE(onChannel(2), "") << c.page << ": the call plays on";
      EXPECT_EQ(volume(3), 0.5);
      h.wait(kCallMs);
      EXPECT_EQ(onChannel(2), "");
      EXPECT_EQ(volume(3), 1) << c.page;
    } else {
      EXPECT_EQ(onChannel(2), "") << c.page << ": the call is cut off";
      EXPECT_EQ(volume(3), 1) << c.page;
      EXPECT_FALSE(animal->hasListener(plat::EventType::Tap)) << c.page << ": taps after hide do nothing";
    }
  }
}

TEST_F(VersePages, LayersAreBuiltBottomFirstWithTheirSheetsAndNames) {
  struct Case {
    int page;
    std::string sheet;
    double scale;
  };
  for (const Case& c : std::vector<Case>{{2, "sprites/Farmer_wBucket.png", 1.6},
                                         {3, "sprites/FarmerQTRview.png", 1.4},
                                         {4, "sprites/Farmer_BlinkIdle.png", 1.9}}) {
    show(c.page);
    auto farmer = page(c.page).layerAs<plat::Sprite>(rec(c.page).farmer);
    ASSERT_TRUE(farmer) << c.page;
    EXPECT_EQ(farmer->sheet->assetPath, c.sheet);
    EXPECT_TRUE(farmer->isPlaying());
    EXPECT_EQ(farmer->xScale, c.scale);
    // The object carries its catalogue scale, but the record keeps the 1 it was built with, so the
    // scale must be applied after the record is made.
    EXPECT_EQ(page(c.page).records.at(rec(c.page).farmer).builtScaleX, 1);
  }
  show(2);
  auto view = page(2).view();
  EXPECT_EQ(view->children().front(), page(2).layer("Cow_Scene_Bg"));
  // The background is found by its key but is named like the cow. A lookup of that shared name
  // must give the cow, or taps and scripts would reach the background.
  EXPECT_EQ(view->named("Cow_Scene_Bg")->name, "Cow_Scene");
  EXPECT_EQ(view->named("Cow_Scene"), animals(singalong::Animal::Cow)[0]);
  // "page_12": the farmer, then the horse in front of it.
  show(12);
  view = page(12).view();
  EXPECT_LT(view->indexOf(page(12).layer("RBFarmer").get()), view->indexOf(animals(singalong::Animal::Horse)[0].get()));
}

TEST_F(VersePages, GospelHorsePageSingsTheDuckOverTheHorse) {
  show(16);
  EXPECT_EQ(onChannel(3), "audio/gospel/gospel_duck.mp3");
  // The text's name follows the animal on the page while the recording is another animal's, so
  // neither can be derived from the other.
  EXPECT_EQ(rec(16).verse.textName, "gospel horse");
  ASSERT_EQ(animals(singalong::Animal::Horse).size(), 1u);
  auto horse = animals(singalong::Animal::Horse)[0];
  EXPECT_EQ(horse->parent(), page(16).view().get());
  tap(horse);
  EXPECT_EQ(onChannel(2), "audio/animals/Horse.mp3");
}

TEST_F(VersePages, AutoPlayWaitsForTheVerseAndTakesTheGospelSteps) {
  scenes.autoPlaySeconds = 1;
  struct Case {
    int from;
    bool bidi;
    std::string to;
  };
  // Auto-play follows the reading direction and skips page 16 in both. From page 17 it goes on to
  // page_18, where a left swipe would go home to page_14.
  for (const Case& c : std::vector<Case>{{15, false, "page_17"}, {17, true, "page_15"}, {3, false, "page_4"}, {17, false, "page_18"}}) {
    scenes.rightToLeft = c.bidi;
    show(c.from);
    // The verse plus the configured second, rounded up to whole seconds: a verse of 20300 ms gives
    // 21300 and so 22 seconds.
    const double secs = std::ceil((verseMs(rec(c.from)) + 1000) / 1000);
    EXPECT_EQ(page(c.from).autoPlaySeconds, secs) << c.from;
    h.wait(secs * 1000 - 100);
    EXPECT_EQ(shown(), rec(c.from).sceneName());
    h.wait(600);
    EXPECT_EQ(shown(), c.to) << c.from << " bidi " << c.bidi;
  }
}

TEST_F(VersePages, HipHopPanelsShowEveryWordTheVoiceSingsLoopAfterLoop) {
  // "page_22" and "page_23" sing their 39 words twice over a 78-entry table; "page_21"'s text
  // holds both passes itself. Either way the panel shows word k at the sum of the first k delays.
  for (int n : {21, 22, 23}) {
    const auto& r = rec(n);
    const auto text = singalong::splitWords(r.verse.text);
    std::vector<double> sums(r.verse.delays.size());
    std::partial_sum(r.verse.delays.begin(), r.verse.delays.end(), sums.begin());
    ASSERT_EQ(sums.size(), 78u);
    show(n);
    // show has already let 20 ms pass, so the verse began that much earlier than the clock reads
    // now.
    const double start = h.engine->clock.now() - 20;
    h.trace.clear();
    for (int loop = 0; loop < 2; ++loop) {
      const double loopStart = start + loop * verseMs(r);
      // Counted from zero, these are the last word of the first pass, the first of the second pass
      // and the last entry of the table.
      for (std::size_t w : {38u, 39u, 77u}) {
        // Waits to a fixed moment 30 ms before the word, worked out from the start, so small
        // errors do not add up over the two loops. The next wait ends 30 ms after it.
        h.wait(loopStart + sums[w] - 30 - h.engine->clock.now());
        EXPECT_EQ(words(), w) << n << " loop " << loop;
        h.wait(60);
        ASSERT_EQ(words(), w + 1) << n << " loop " << loop;
        // The index wraps at the length of the text: with 39 words, entry 39 is word 0 again,
        // while a text of 78 words needs no wrap.
        EXPECT_EQ(lyric().words().back()->text(), text[w % text.size()] + " ") << n << " word " << w + 1;
      }
    }
    const auto ev = h.events("word");
    ASSERT_EQ(ev.size(), 2 * sums.size()) << n;
    for (std::size_t i = 0; i < sums.size(); ++i) EXPECT_EQ(ev[i]["text"], text[i % text.size()]) << n;
  }
}

TEST_F(VersePages, EveryWordShowsItsHighlightInItsFirstFrame) {
  // Words 350 ms apart end their pop-in in the frame the next word is due.
  for (int n : {2, 3, 4, 11, 12, 13}) {
    const auto& r = rec(n);
    // Shifts the checks against the words' moments, so that a word falls at different places
    // within a frame.
    for (double phase : {0.0, 4.0, 8.0, 12.0}) {
      show(n);
      h.wait(phase);
      std::size_t seen = 0;
      const double end = h.engine->clock.now() + lastWordMs(r);
      while (h.engine->clock.now() < end) {
        // One frame at a time, so a new word is examined in the very frame it appears; seen keeps
        // older words, which may have lost the highlight, out of the check.
        h.wait(plat::Engine::kFrameMs);
        const auto ws = lyric().words();
        for (std::size_t i = seen; i < ws.size(); ++i)
          EXPECT_EQ(ws[i]->color, singalong::LyricDisplay::kHighlight)
              << n << " phase " << phase << ": word " << i + 1 << " \"" << ws[i]->text() << "\" scale "
              << ws[i]->xScale;
        seen = ws.size();
      }
      EXPECT_EQ(seen, r.verse.delays.size());
      // Removes the scene so that the next phase starts with a page built from new.
      scenes.removeScene(r.sceneName());
    }
  }
}

TEST_F(VersePages, ASharedCallAnswersDuringTheTurnAndNothingElseDoes) {
  struct Case {
    int page;
    std::string swipe;
  };
  for (const Case& c : std::vector<Case>{{11, "left"}, {15, "right"}, {22, "left"}, {2, "left"}, {9, "right"}}) {
    const auto& r = rec(c.page);
    show(c.page);
    h.wait(1000);
    auto animal = animals(r.animal())[0];
    auto farmer = page(c.page).layer(r.farmer);
    int farmerTaps = 0;
    farmer->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++farmerTaps > 0; });
    h.run("swipe " + c.swipe);
    // Past the 300 ms wait but well inside the 400 ms effect, so the old page is still on screen
    // while the director changes scenes.
    h.wait(310);
    ASSERT_TRUE(h.engine->director.changing()) << c.page;
    h.trace.clear();
    tap(farmer);
    tap(animal);
    EXPECT_EQ(farmerTaps, 0) << c.page;
    if (r.sound == AnimalSoundSource::Shared) {
      EXPECT_NE(onChannel(2), "") << c.page << ": the call answers until the view goes";
      EXPECT_EQ(volume(3), 0.5) << c.page;
    } else {
      EXPECT_EQ(onChannel(2), "") << c.page << ": its hide has begun";
    }
    h.wait(600);
    ASSERT_NE(shown(), r.sceneName());
    // Lets a shared call run out, so it cannot be taken for the answer of the next case.
    h.wait(kCallMs);
  }
}

TEST_F(VersePages, APageShownAgainAnswersTapsOnItsOwnAnimal) {
  for (const auto& scene : {"page_2", "page_7", "page_2"}) {
    h.run(std::string("goto ") + scene);
    h.wait(20);
  }
  ASSERT_EQ(shown(), "page_2");
  h.trace.clear();
  // Pages 2 and 7 both hold an object of this name, and both views are alive. The tap must reach
  // the page on show, and its listener must not have gone to the other cow.
  h.run("tap Cow_Scene");
  EXPECT_EQ(onChannel(2), "audio/" + rec(2).ownSoundFile());
  EXPECT_EQ(volume(3), 0.5);
  // The other page's cow took no listener of this page.
  auto otherCow = h.engine->director.viewOf("page_7")->named("Cow_Scene");
  ASSERT_TRUE(otherCow);
  EXPECT_FALSE(otherCow->hasListener(plat::EventType::Tap));
}

TEST_F(VersePages, TheHomeTurnedToKeepsItsChicksWalking) {
  struct Case {
    int from;
    std::string swipe, home;
  };
  for (const Case& c : std::vector<Case>{{2, "right", "page_1"}, {4, "left", "page_1"}, {7, "right", "page_6"}}) {
    show(c.from);
    h.wait(1000);
    h.run("swipe " + c.swipe);
    h.wait(1000);
    ASSERT_EQ(shown(), c.home) << c.from;
    auto chick = h.engine->director.viewOf(c.home)->named("chick_3");
    ASSERT_TRUE(chick);
    // Collects the distinct positions of ten looks 300 ms apart: a chick that stands still gives
    // one, a walking one must give more than five.
    std::set<double> xs;
    for (int i = 0; i < 10; ++i) {
      xs.insert(chick->x);
      h.wait(300);
    }
    EXPECT_GT(xs.size(), 5u) << c.from << " -> " << c.home << ": the chicks stand still";
  }
}

TEST_F(VersePages, TheWordPoppingInAtASwipeStopsWhereItIs) {
  show(2);
  h.wait(500 + 100);  // the first word is popping in
  auto word = lyric().words().at(0);
  ASSERT_GT(word->xScale, 1.0);
  h.run("swipe right");
  // Read after the swipe has ended and compared 250 ms later, still inside the wait, so a pop-in
  // that ran on would show as a changed scale.
  const double scale = word->xScale;
  h.wait(250);
  EXPECT_EQ(word->xScale, scale);
  EXPECT_FALSE(lyric().popIn.running());
}

TEST_F(VersePages, CancelAllPagesFreezeEveryTransitionWhenTheyLeave) {
  for (int n : kAllPages) {
    show(n);
    auto marker = h.engine->display.newRect(0, 0, 10, 10);
    page(n).view()->insert(marker);
    plat::TransitionParams p;
    p.props.x = 1000;
    // Far longer than the test stays on the page, so the transition can stop early only by being
    // cancelled.
    p.time = 10000;
    auto t = h.engine->transitions.to(marker, p);
    // A left swipe would take a last page home and page 15 over page 16, so these pages go back to
    // the one before instead.
    h.run(rec(n).kind == TurnKind::LastOfGenre || n == 15 ? "swipe right" : "swipe left");
    h.wait(320);  // the page has started to leave
    EXPECT_EQ(t.running(), !rec(n).cancelAll) << n;
    // Pages without cancelAll leave the transition running, so it is ended here before the next
    // page is tried.
    t.cancel();
    h.wait(500);
  }
}

TEST_F(VersePages, HideReleasesItsSoundsAndLeavesTheFlagClearOnAHomePage) {
  show(8);
  h.run("swipe right");
  h.wait(800);
  EXPECT_EQ(shown(), "page_7");
  h.run("swipe right");
  h.wait(800);
  EXPECT_EQ(shown(), "page_6");
  auto s = h.state();
  EXPECT_FALSE(s["animRn"]);
  EXPECT_TRUE(s["channels"].empty());
  EXPECT_TRUE(page(7).sounds.empty());
  h.trace.clear();
  // A minute on the home page gives any timer or end-of-sound handler left by the verse pages time
  // to fire; none of them may start a sound.
  h.wait(60000);
  auto audio = h.events("audio");
  EXPECT_TRUE(std::none_of(audio.begin(), audio.end(), [](const auto& e) { return e["op"] == "play"; }));
}

}  // namespace
