#include "render/loop/waiting_turn.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

// A turn waits while its incoming page is prepared: once when first asked, then once after each
// present (never twice in a frame), and it moves in the frame after the page is ready. A later
// turn to the same page prepares it afresh.
TEST(WaitingTurn, PreparesOncePerFrameAfterThePresentUntilReady) {
  testsupport::Harness h;
  plat::Director& d = h.engine->director;
  for (const char* n : {"home", "verse"}) d.registerScene(n, [] { return std::make_unique<plat::Scene>(); });
  int calls = 0, readyAt = 0;
  std::vector<int> perFrame;  // prepare calls in each frame
  render::WaitingTurn turn([&](const plat::Group&) { return ++calls >= readyAt; });
  d.holdEffect = [&](const plat::Group& in) { return turn.waits(in); };
  // One frame of the desktop loop: the update, then (after the present) the waiting turn.
  auto frame = [&] {
    const int before = calls;
    h.wait(plat::Engine::kFrameMs);
    turn.afterPresent(d.heldView().get());
    perFrame.push_back(calls - before);
  };
  d.gotoScene("home");
  h.wait(100);

  readyAt = 3;
  d.gotoScene("verse", plat::Effect::FromRight, 300);
  int readyFrame = -1, movedFrame = -1;
  for (int f = 0; f < 20 && movedFrame < 0; ++f) {
    frame();
    if (readyFrame < 0 && calls == readyAt) readyFrame = f;
    if (readyFrame >= 0 && d.heldView() == nullptr) movedFrame = f;
  }
  EXPECT_EQ(calls, 3);
  for (int n : perFrame) EXPECT_LE(n, 1);
  EXPECT_EQ(movedFrame, readyFrame + 1) << "the update after the page is ready lets the turn move";
  h.wait(400);
  EXPECT_EQ(d.current(), "verse");

  // Back, then to the same page again: its layers may be gone since, so it is prepared again.
  d.gotoScene("home");
  h.wait(100);
  calls = 0;
  readyAt = 1;  // ready at the first ask: the turn moves at once
  d.gotoScene("verse", plat::Effect::FromRight, 300);
  frame();
  frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(d.heldView(), nullptr);
}

}  // namespace
