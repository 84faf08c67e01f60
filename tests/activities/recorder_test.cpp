/*
 * Drives the recorder page "page_19", which records a take of ten seconds into the documents
 * folder and plays it back. Scripted taps and waits move the page along, and the tests read the
 * outcome from its state, the audio events, the log and the file on disk. A take counts only when
 * it is complete and kept; until then the previous file stays as it was. The failure cases cover
 * leaving early, a refusing store, a full disk and a second copy on the same folder.
 */
#include "backend/headless/tone_recorder.h"
#include "support/book_fixture.h"
#include "support/file_size_limit.h"
#include "platform/system/files.h"

#include <filesystem>

using namespace testsupport;
using nlohmann::json;

namespace {

struct Recorder : BookFixture {
  std::string file = h.documents.file("page_19.pcm");

  Recorder() {
    // The headless mixer learns sound lengths from this table; recordings last ten seconds.
    h.durations[file] = 10000;
    enter("page_19");
  }
  // Lists every play so far in the test's events, oldest first, so a count that stays the same
  // proves that a tap played nothing.
  std::vector<json> plays() {
    std::vector<json> out;
    for (const auto& e : h.events("audio"))
      if (e["op"] == "play") out.push_back(e);
    return out;
  }
  bool recording() { return state()["recorder"]["recording"]; }
  // The size of a complete take of this length: the tests build the same tone at the recorder's
  // rate, so a file cut short shows by its size.
  static std::size_t wavBytes(double ms) { return headless::toneWav(ms, headless::ToneRecorder::kRate).size(); }
};

TEST_F(Recorder, PlayBeforeAnyRecordingDoesNothing) {
  h.run("tap Play");
  h.wait(100);
  EXPECT_TRUE(plays().empty());
  EXPECT_TRUE(state()["channels"].empty());
}

TEST_F(Recorder, RecordDimsThePageForTenSecondsThenPlaysTheRecordingOnce) {
  h.run("tap Record_Button");
  EXPECT_TRUE(recording());
  EXPECT_EQ(state()["opacity"], 0.5);
  h.run("tap Play");          // the file is still being written
  h.run("tap Record_Button");  // one recording at a time
  // The two waits bracket the end of the take: 9990 ms is just before ten seconds, 10010 ms just
  // after.
  h.wait(9990);
  EXPECT_EQ(state()["opacity"], 0.5);
  EXPECT_TRUE(plays().empty());
  // Nothing appears under the final name while the take runs, so a half-written recording cannot
  // be played.
  EXPECT_FALSE(std::filesystem::exists(file));
  h.wait(20);
  EXPECT_FALSE(recording());
  EXPECT_EQ(state()["opacity"], 1);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0]["ch"], 31);
  EXPECT_EQ(plays()[0]["sound"], "page_19.pcm");
  EXPECT_EQ(plays()[0]["loops"], 0);
  EXPECT_EQ(std::filesystem::file_size(file), wavBytes(10000));
  // Longer than the ten seconds of the recording, so a repeat would have started by now.
  h.wait(10100);
  EXPECT_TRUE(state()["channels"].empty());  // once only
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(Recorder, ARecordingFromAnEarlierRunPlaysAndEachPlayReleasesTheLastStream) {
  h.documents.write("page_19.pcm", headless::toneWav(10000, headless::ToneRecorder::kRate));
  h.run("tap Play");
  EXPECT_EQ(state()["channels"]["31"]["sound"], "page_19.pcm");
  h.run("tap Play");
  EXPECT_EQ(plays().size(), 2u);
  int released = 0;
  for (const auto& e : h.events("audio")) released += e["op"] == "release";
  // The second play releases the stream of the first, while its own is still open; recording then
  // releases that one, which makes 2.
  EXPECT_EQ(released, 1);

  // Record while the playback sounds: it stops first, and its stream goes.
  h.run("tap Record_Button");
  EXPECT_TRUE(state()["channels"].empty());
  released = 0;
  for (const auto& e : h.events("audio")) released += e["op"] == "release";
  EXPECT_EQ(released, 2);
}

TEST_F(Recorder, LeavingDuringARecordingKeepsThePreviousFileAndPlaysNothing) {
  const std::string earlier = headless::toneWav(3000, headless::ToneRecorder::kRate);
  h.documents.write("page_19.pcm", earlier);
  h.run("tap Record_Button");
  h.wait(4000);
  h.run("swipe left");
  // The page was left after 4 seconds; this wait runs past the moment at which the take would have
  // ended, so a late finish would show.
  h.wait(11000);
  EXPECT_EQ(scene(), "page_20");
  EXPECT_TRUE(plays().empty());
  EXPECT_FALSE(h.engine->recorder.recording());
  EXPECT_EQ(std::filesystem::file_size(file), earlier.size());
  for (const auto& f : std::filesystem::directory_iterator(h.documents.path()))
    EXPECT_NE(f.path().extension(), ".part");  // no half recording left behind
}

// A store that answers a while after the take ends (the browser's): the page plays the take only
// once it is kept, neither plays nor records while it waits, says so when it is refused, and hears
// nothing once it has left.
TEST_F(Recorder, ATakeCountsOnlyOnceTheStoreHasKeptIt) {
  h.recorder.holdAnswers(true);
  // The page brightens when the ten seconds are over, whether or not the store has answered yet.
  const auto take = [&] {
    h.run("tap Record_Button");
    h.wait(10020);
    EXPECT_EQ(state()["opacity"], 1);
  };
  take();
  h.run("tap Play");
  h.run("tap Record_Button");
  EXPECT_TRUE(plays().empty());
  EXPECT_FALSE(std::filesystem::exists(file));
  h.recorder.answerTake(true);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(file), wavBytes(10000));
  // The later takes are refused or come too late, so this count must not grow again.
  const auto written = h.events("file").size();

  take();
  h.recorder.answerTake(false);
  EXPECT_TRUE(h.logged("the recording could not be kept; Play plays nothing until a recording succeeds"));
  h.run("tap Play");
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(h.events("file").size(), written);

  take();
  h.run("swipe left");
  h.wait(1000);
  // The answer comes after the page has gone: it must neither start a playback on "page_20" nor
  // write the file.
  h.recorder.answerTake(true);
  h.wait(100);
  EXPECT_EQ(scene(), "page_20");
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(h.events("file").size(), written);
}

TEST_F(Recorder, AfterARecordingLostToAFullDiskPlayPlaysNothingUntilOneSucceeds) {
  const std::string earlier = headless::toneWav(3000, headless::ToneRecorder::kRate);
  h.documents.write("page_19.pcm", earlier);
  h.documents.write("page_19.pcm.part", "a partial file of an earlier try");
  h.run("tap Record_Button");
  {
    // The limit holds only inside this block, which covers the end of the take; the recording
    // further down needs it lifted to succeed.
    FileSizeLimit fullDisk(1000);
    h.wait(10020);
  }
  EXPECT_FALSE(recording());
  EXPECT_EQ(std::filesystem::file_size(file), earlier.size()) << "the old recording stays";
  EXPECT_TRUE(h.logged("Play plays nothing until a recording succeeds"));
  h.run("tap Play");
  h.wait(100);
  // The old file is still there, but playing it would pass it off as the take that was just lost.
  EXPECT_TRUE(plays().empty()) << "neither after the recording nor on Play";

  enter("page_18");  // the page remembers it across visits
  enter("page_19");
  h.run("tap Play");
  EXPECT_TRUE(plays().empty());

  h.run("tap Record_Button");
  h.wait(10020);
  EXPECT_EQ(std::filesystem::file_size(file), wavBytes(10000));
  h.run("tap Play");
  ASSERT_EQ(plays().size(), 2u);  // the one after recording and the tap
  EXPECT_EQ(plays()[1]["sound"], "page_19.pcm");
}

TEST_F(Recorder, ASecondCopyOnTheSameDocumentsRecordsNothingWhileThisOneRecords) {
  const std::string earlier = headless::toneWav(3000, headless::ToneRecorder::kRate);
  h.documents.write("page_19.pcm", earlier);
  h.run("tap Record_Button");
  h.wait(4000);
  const std::string take = plat::partialFileOf(file);
  ASSERT_TRUE(std::filesystem::exists(take));

  // Started meanwhile, the other copy's clean-up leaves the take alone. The console is one for
  // both copies: the last harness made takes it.
  HeadlessBook other(h.documents.path());
  EXPECT_TRUE(std::filesystem::exists(take));
  EXPECT_FALSE(other.h.logged("removed"));
  other.enter("page_19");
  other.h.run("tap Record_Button");
  EXPECT_TRUE(other.h.logged("another copy of the book is recording into " + file + "; nothing is recorded here"));
  EXPECT_FALSE(other.state()["recorder"]["recording"]);
  EXPECT_EQ(other.state()["opacity"], 1);
  EXPECT_EQ(std::filesystem::file_size(file), earlier.size());

  // Together with the 4000 ms before, this passes the ten seconds of the first copy's take.
  h.wait(6020);
  EXPECT_EQ(std::filesystem::file_size(file), wavBytes(10000)) << "this copy's take, whole";
  EXPECT_FALSE(std::filesystem::exists(take));
  ASSERT_EQ(plays().size(), 1u);

  // Once it is kept, the other copy records in its turn.
  other.h.run("tap Record_Button");
  EXPECT_TRUE(other.state()["recorder"]["recording"]);
  // The roles are now swapped: the first copy is refused while the other one records.
  h.run("tap Record_Button");
  EXPECT_FALSE(recording());
  other.h.wait(10020);
  EXPECT_EQ(std::filesystem::file_size(file), wavBytes(10000));
}

TEST_F(Recorder, LeavingStopsThePlayback) {
  h.documents.write("page_19.pcm", headless::toneWav(10000, headless::ToneRecorder::kRate));
  h.run("tap Play");
  h.run("swipe right");
  h.wait(1000);
  EXPECT_EQ(scene(), "page_18");
  EXPECT_TRUE(state()["channels"].empty());
  EXPECT_TRUE(state()["timers"] == json({"timer_pl"}));
}

// Reading right to left swaps the swipes but not the pages' sides: "page_20" comes from the right
// and "page_18" from the left in both modes.
TEST_F(Recorder, SwipesTurnToItsNeighbours) {
  struct Case {
    bool bidi;
    const char* dir;
    const char* target;
  };
  for (const Case& c : {Case{false, "left", "page_20 FromRight"}, Case{false, "right", "page_18 FromLeft"},
                        Case{true, "left", "page_18 FromLeft"}, Case{true, "right", "page_20 FromRight"}}) {
    scenes.rightToLeft = c.bidi;
    enter("page_19");
    EXPECT_EQ(state()["recorder"], json({{"recording", false}}));
    h.run(std::string("swipe ") + c.dir);
    h.wait(1000);
    EXPECT_EQ(lastGoto(), c.target) << c.dir << " bidi " << c.bidi;
  }
}

TEST_F(Recorder, ShowRemovesBothNeighboursAndPreloadsTheNext) {
  h.engine->director.loadScene("page_18");
  // Loaded before entering, so that its absence right after shows a removal, and its return within
  // five seconds a new preload.
  h.engine->director.loadScene("page_20");
  enter("page_19");
  EXPECT_FALSE(scenes.exists("page_18"));
  EXPECT_FALSE(scenes.exists("page_20"));
  h.wait(5000);
  EXPECT_TRUE(scenes.exists("page_20"));
}

}  // namespace
