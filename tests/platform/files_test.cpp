/*
 * Tries reading, start-up cleaning and writer locks on real files in scratch folders, with links,
 * a FIFO and a second process. Cleaning and locking depend on each other: whether a leftover
 * recording may be deleted turns on whether somebody holds the lock of its file. The last test
 * orders two processes with pipes, so it needs no sleeps.
 */
#include "platform/system/files.h"
#include "platform/system/writer_lock.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;
using plat::FileRead;
using plat::Links;

namespace {

TEST(Files, OnlyRegularFilesAreReadAndNothingBlocks) {
  ScratchDir dir;
  dir.write("file", "content");
  std::filesystem::create_symlink(dir.file("file"), dir.file("link"));
  std::filesystem::create_directory(dir.file("folder"));
  // Opening a FIFO for reading normally blocks until a writer comes, so a reader that did so would
  // hang this test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    Links links;
    std::size_t max;
    FileRead::Status status;
  };
  // "content" is 7 bytes long: a limit of 7 still reads it and 6 is too small, so the limit is
  // inclusive. A refused link is Unreadable, not Missing.
  const Case cases[] = {
      {"file", Links::Refuse, 7, FileRead::Status::Read},      {"file", Links::Follow, 6, FileRead::Status::TooLarge},
      {"link", Links::Follow, 7, FileRead::Status::Read},      {"link", Links::Refuse, 7, FileRead::Status::Unreadable},
      {"folder", Links::Follow, 7, FileRead::Status::Unreadable}, {"fifo", Links::Follow, 7, FileRead::Status::Unreadable},
      {"missing", Links::Follow, 7, FileRead::Status::Missing},
  };
  for (const auto& c : cases) {
    const auto r = plat::readRegularFile(dir.file(c.name), c.max, c.links);
    EXPECT_EQ(r.status, c.status) << c.name << " " << r.problem;
    // A failed read gives no text at all, not even the part that would fit the limit.
    EXPECT_EQ(r.text, c.status == FileRead::Status::Read ? "content" : "") << c.name;
  }
}

TEST(Files, StartUpCleaningRemovesOnlyTemporariesWhoseWriterIsGone) {
  const std::string dead = "999999999";  // above any process id the kernel gives
  // The parent is a running process other than this one. Its ".tmp" is spared, while one with this
  // process's own id counts as left over.
  const std::string alive = std::to_string(::getppid()), own = std::to_string(::getpid());
  const std::set<std::string> gone = {".part" + dead, ".tmp" + dead, ".tmp" + own, ".part.tmp" + dead};
  // A ".part" is a recording's: its writer held the lock while it wrote. Without the lock, the
  // process id does not count; with it, the id tells a running writer (any id may be reused).
  const std::set<std::string> goneUnlessRecording = {".part" + alive, ".part" + own, ".part", ".part.part"};
  // Near misses: an id followed by a letter, a ".tmp" without an id and endings that merely begin
  // like a temporary's must all survive.
  const std::set<std::string> neverTemporaries = {".tmp" + alive, ".partial", ".part12x", ".tmp", ".lock", ".damaged"};
  for (const bool recording : {false, true}) {
    ScratchDir dir;
    for (const auto* group : {&gone, &goneUnlessRecording, &neverTemporaries})
      for (const auto& suffix : *group) dir.write("page_19.pcm" + suffix, "x");
    dir.write("page_19.pcm", "the last take");
    plat::WriterLock writer;  // a descriptor of its own: it counts as another writer's lock
    if (recording) {
      ASSERT_EQ(writer.take(dir.file("page_19.pcm")), plat::WriterLock::Outcome::Taken);
    }
    std::set<std::string> expected = {"page_19.pcm"};
    for (const auto& suffix : neverTemporaries) expected.insert("page_19.pcm" + suffix);
    if (recording)
      for (const auto& suffix : goneUnlessRecording) expected.insert("page_19.pcm" + suffix);
    // Both groups hold four names, so 8 files go without the lock and 4 with it.
    const int removed = plat::removeStaleTemporaries(dir.path(), "page_19.pcm");
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    // Comparing the whole listing catches a file wrongly deleted as well as one wrongly kept.
    EXPECT_EQ(left, expected) << "recording " << recording;
    EXPECT_EQ(removed, static_cast<int>(gone.size() + (recording ? 0 : goneUnlessRecording.size())));
  }
}

TEST(Files, AWriterLockHeldByAnotherProcessGoesWithIt) {
  ScratchDir dir;
  const std::string file = dir.file("page_19.pcm");
  // The child reports on `taken` and waits on `leave`; the blocking reads keep the two processes
  // in step.
  int taken[2], leave[2];
  ASSERT_EQ(::pipe(taken), 0);
  ASSERT_EQ(::pipe(leave), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // takes the lock, says so, and ends (without letting go) when told
    plat::WriterLock lock;
    const char ok = lock.take(file) == plat::WriterLock::Outcome::Taken ? 'y' : 'n';
    char go = 0;
    // _exit runs no destructors, so the lock ends with the process and not through WriterLock's
    // own clean-up. Status 2 means that a pipe failed.
    if (::write(taken[1], &ok, 1) != 1 || ::read(leave[0], &go, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(taken[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  plat::WriterLock lock;
  EXPECT_TRUE(plat::WriterLock::heldOn(file));
  EXPECT_EQ(lock.take(file), plat::WriterLock::Outcome::Busy);
  // A failed take leaves the object without a lock, and the same object can try again below.
  EXPECT_FALSE(lock.holds());
  ASSERT_EQ(::write(leave[1], "x", 1), 1);
  int status = 0;
  // Waiting for the child first matters: until it has ended, its lock may still be held and the
  // next checks would depend on timing.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(plat::WriterLock::heldOn(file));
  EXPECT_EQ(lock.take(file), plat::WriterLock::Outcome::Taken);
  EXPECT_TRUE(plat::WriterLock::heldOn(file)) << "counts this process's own holder too";
  for (int fd : {taken[0], taken[1], leave[0], leave[1]}) ::close(fd);
}

}  // namespace
