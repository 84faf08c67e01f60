// Sing it yourself on the verse pages, on the virtual clock: the band alone under the words while
// the microphone records, the take kept per page and language, play-mine, and what stops a take.
#include "backend/headless/tone_recorder.h"
#include "plan/recordings.h"
#include "platform/system/files.h"
#include "platform/system/writer_lock.h"
#include "support/file_size_limit.h"
#include "verse_fixture.h"

#include <filesystem>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The base constructor has already started the book when this one adds the sounds, so a page can
// find them only by looking when it needs them. Band and take get the verse's own length, so both
// end at the moment the sung verse would.
struct SingYourself : VerseBook {
  SingYourself() {
    for (const auto& r : singalong::verseCatalogue()) {
      h.addSound("audio/" + singalong::bandAudio(r.verse), verseMs(r));
      h.durations[takePath(r.number)] = verseMs(r);
    }
  }
  std::string takePath(int n) const { return h.documents.file(plan::singTakeFile(n, "en")); }
  nlohmann::json sing() const { return h.state()["sing"]; }
  // Reads the page last opened through showPage, so a test that called show directly would ask
  // about the wrong page. A key without an object counts as not shown.
  bool shownLayer(const std::string& key) {
    auto obj = page(currentNumber).layer(key);
    return obj && obj->visible;
  }
  void showPage(int n) {
    currentNumber = n;
    show(n);
  }
  // The moments of the words traced since `from`, relative to it.
  std::vector<double> wordTimesSince(double from) const {
    std::vector<double> out;
    for (const auto& e : h.events("word"))
      if (e["t"].get<double>() >= from) out.push_back(e["t"].get<double>() - from);
    return out;
  }
  // Each delay counts from the word before, so the running sums are the words' moments: delays of
  // 500, 350 and 350 give 500, 850 and 1200.
  static std::vector<double> tableTimes(const singalong::VersePageRecord& r) {
    std::vector<double> sums(r.verse.delays.size());
    std::partial_sum(r.verse.delays.begin(), r.verse.delays.end(), sums.begin());
    return sums;
  }
  // A tone of the same length at the recorder's rate has the size a whole take must have, so
  // comparing file sizes checks how long a take is.
  static std::size_t wavBytes(double ms) { return headless::toneWav(ms, headless::ToneRecorder::kRate).size(); }
  int currentNumber = 0;
};

TEST_F(SingYourself, ThePressSingsTheBandAloneWithTheWordsAtTheirTimesAndKeepsTheTakeAtTheEnd) {
  for (int n : {2, 11, 16, 22}) {
    const auto& r = rec(n);
    const std::string band = "audio/" + singalong::bandAudio(r.verse);
    showPage(n);
    EXPECT_TRUE(shownLayer("Sing_Mic"));
    EXPECT_FALSE(shownLayer("Sing_Mic_On"));
    EXPECT_FALSE(shownLayer("Sing_Mine"));
    EXPECT_EQ(sing(), (nlohmann::json{{"take", false}, {"ms", 0}, {"recording", false}, {"playing", false}}));
    h.wait(1000);  // in the middle of the sung verse

    // Read before the tap: the word times are compared within 1e-6 ms, so the words must count
    // from the press itself, not from the verse that was already 1000 ms in.
    const double pressed = h.engine->clock.now();
    h.run("tap Sing_Mic");
    EXPECT_EQ(onChannel(3), band) << n << ": the guide voice is silent";
    EXPECT_EQ(h.state()["channels"].size(), 1u) << n;
    EXPECT_TRUE(sing()["recording"]);
    EXPECT_TRUE(shownLayer("Sing_Mic_On"));
    EXPECT_EQ(words(), 0u) << n << ": from the first word";
    // Ten milliseconds short of the band's end. The last word came kTail earlier, so the whole
    // table is traced by now while the take is still open.
    h.wait(verseMs(r) - 10);
    EXPECT_TRUE(sing()["recording"]);
    EXPECT_FALSE(fs::exists(takePath(n))) << n << ": no take before it is whole";
    const auto times = wordTimesSince(pressed), table = tableTimes(r);
    ASSERT_EQ(times.size(), table.size()) << n;
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_NEAR(times[i], table[i], 1e-6) << n << " word " << i + 1;

    h.wait(20);  // the band ends: the take is kept and the sung verse comes back
    EXPECT_FALSE(sing()["recording"]);
    EXPECT_TRUE(sing()["take"]);
    EXPECT_NEAR(sing()["ms"].get<double>(), verseMs(r), 0.1);
    // The clock is 10 ms past the end here, yet the size is that of the verse alone: recording
    // stopped with the band.
    EXPECT_EQ(fs::file_size(takePath(n)), wavBytes(verseMs(r))) << n;
    EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio)) << n;
    EXPECT_FALSE(shownLayer("Sing_Mic_On"));
    EXPECT_TRUE(shownLayer("Sing_Mine"));
    EXPECT_FALSE(h.events("file").empty());
    EXPECT_EQ(h.events("file").back()["path"], plan::singTakeFile(n, "en"));
  }
}

TEST_F(SingYourself, PlayMinePlaysTheBandWithTheTakeAndLightsTheWordsAgain) {
  const auto& r = rec(7);
  // Put on disk before the page is shown, as if an earlier run had left it; nothing is recorded in
  // this test.
  h.documents.write(plan::singTakeFile(7, "en"), headless::toneWav(verseMs(r), headless::ToneRecorder::kRate));
  showPage(7);
  ASSERT_TRUE(shownLayer("Sing_Mine")) << "a take of an earlier run";
  const double pressed = h.engine->clock.now();
  h.run("tap Sing_Mine");
  EXPECT_EQ(onChannel(3), "audio/" + singalong::bandAudio(r.verse));
  EXPECT_EQ(onChannel(4), plan::singTakeFile(7, "en"));
  EXPECT_TRUE(sing()["playing"]);
  h.wait(verseMs(r) - 10);
  const auto times = wordTimesSince(pressed), table = tableTimes(r);
  ASSERT_EQ(times.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_NEAR(times[i], table[i], 1e-6) << "word " << i + 1;
  h.wait(20);
  EXPECT_FALSE(sing()["playing"]);
  EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio));
  EXPECT_EQ(onChannel(4), "");

  // Pressed again while it plays, it stops and the sung verse comes back.
  h.run("tap Sing_Mine");
  h.wait(2000);
  h.run("tap Sing_Mine");
  EXPECT_FALSE(sing()["playing"]);
  EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio));
  EXPECT_EQ(onChannel(4), "");
}

TEST_F(SingYourself, ASecondPressEndsTheTakeAndKeepsWhatWasSung) {
  showPage(3);
  h.run("tap Sing_Mic");
  h.wait(5000);
  h.run("tap Sing_Mic");
  EXPECT_FALSE(sing()["recording"]);
  EXPECT_EQ(fs::file_size(takePath(3)), wavBytes(5000));
  EXPECT_NEAR(sing()["ms"].get<double>(), 5000, 0.1);
  EXPECT_EQ(onChannel(3), "audio/" + std::string(rec(3).verse.audio));
  EXPECT_TRUE(shownLayer("Sing_Mine"));
}

TEST_F(SingYourself, LeavingMidTakeThrowsItAwayAndKeepsThePreviousOne) {
  // The earlier take lasts 3000 ms and the new one 4000, so the size alone tells which of them is
  // on disk at the end.
  const std::string earlier = headless::toneWav(3000, headless::ToneRecorder::kRate);
  h.documents.write(plan::singTakeFile(8, "en"), earlier);
  showPage(8);
  h.run("tap Sing_Mic");
  h.wait(4000);
  // A running take is written to a partial file, so dropping it need not touch the kept one. After
  // the turn both that file and the writer lock on the take must be gone.
  ASSERT_TRUE(fs::exists(plat::partialFileOf(takePath(8))));
  h.run("swipe left");
  h.wait(1000);
  EXPECT_NE(shown(), "page_8");
  EXPECT_FALSE(h.engine->recorder.recording());
  EXPECT_EQ(fs::file_size(takePath(8)), earlier.size());
  EXPECT_FALSE(fs::exists(plat::partialFileOf(takePath(8))));
  EXPECT_TRUE(h.logged("the take is thrown away, the previous one stays"));
  EXPECT_FALSE(plat::WriterLock::heldOn(takePath(8)));
}

TEST_F(SingYourself, WithoutTheMicrophoneNothingIsRecordedAndTheVerseGoesOn) {
  struct Case {
    const char* why;
    std::function<void(SingYourself&, plat::WriterLock&)> arrange;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no microphone", [](SingYourself& t, plat::WriterLock&) { t.h.recorder.microphone = false; }, "no microphone"},
      {"the recorder has it",
       [](SingYourself& t, plat::WriterLock& lock) { lock.take(t.h.documents.file(plan::kRecorderFile)); },
       "the microphone is in use by the recorder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Declared inside the loop so that a lock taken by one case ends with its pass and cannot
    // reach the next.
    plat::WriterLock recorderLock;
    c.arrange(*this, recorderLock);
    showPage(2);
    // Cleared just before the tap, so the single line expected below is the refusal itself.
    h.logs.clear();
    h.run("tap Sing_Mic");
    EXPECT_FALSE(sing()["recording"]);
    EXPECT_EQ(onChannel(3), "audio/" + std::string(rec(2).verse.audio));
    EXPECT_EQ(h.logs.size(), 1u);
    EXPECT_TRUE(h.logged(c.line));
    EXPECT_FALSE(fs::exists(takePath(2)));
    // Undoes the first case and leaves page 2, so the next pass opens it anew with a working
    // microphone.
    h.recorder.microphone = true;
    show(3);
  }
}

TEST_F(SingYourself, ATakeLostToAFullDiskLeavesThePreviousOneAndSaysSo) {
  const auto& r = rec(4);
  const std::string earlier = headless::toneWav(3000, headless::ToneRecorder::kRate);
  h.documents.write(plan::singTakeFile(4, "en"), earlier);
  showPage(4);
  h.run("tap Sing_Mic");
  {
    // The limit starts after the tap and ends with the block, so it covers the writing and closing
    // of the take but not the checks that follow.
    FileSizeLimit fullDisk(1000);
    h.wait(verseMs(r) + 20);
  }
  EXPECT_FALSE(sing()["recording"]);
  EXPECT_EQ(fs::file_size(takePath(4)), earlier.size());
  // 3000 is the earlier take's length: the page must go on reporting that one, not the take it
  // failed to keep.
  EXPECT_NEAR(sing()["ms"].get<double>(), 3000, 0.1);
  EXPECT_TRUE(h.logged("the take could not be kept; the previous take stays"));
  EXPECT_EQ(onChannel(3), "audio/" + std::string(r.verse.audio));
}

}  // namespace
