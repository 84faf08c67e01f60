// The program as automation tools run it: --headless with a script, state on stdout, a trace file.
#include "render/pictures/picture_size.h"
#include "cli/program_run.h"
#include "platform/system/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/file_size_limit.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::run;
using testsupport::ScratchDir;

namespace {

TEST(Cli, RunsAScriptPrintsStateAndTracesEvents) {
  ScratchDir dir;
  auto r = run(dir, "# leave through the exit dialog\nwait 250\nstate\nkey back up\nanswer YES\nwait 100\nstate\n");
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(r.states[0]["t"], 250.0);
  EXPECT_EQ(r.states[0]["scene"], "page_1");
  EXPECT_EQ(r.states[1]["quit"], true);  // the script ran on after the request to end
  // Neither the key press nor the answer moves the clock: the two waits alone give 250 + 100 =
  // 350.
  EXPECT_EQ(r.states[1]["t"], 350.0);

  // A missing trace reads as empty text, so evs stays empty and the size check stops the test
  // before evs[0] is touched.
  std::istringstream trace(plat::readFile(dir.file("trace.jsonl")).value_or(""));
  std::vector<std::string> evs;
  for (std::string l; std::getline(trace, l);) evs.push_back(nlohmann::json::parse(l)["ev"]);
  // Start-up opens the variables store (its file is written on a first run), then shows "page_1".
  ASSERT_GE(evs.size(), 2u);
  EXPECT_EQ(evs[0], "file");
  EXPECT_EQ(evs[1], "goto");
  EXPECT_NE(std::find(evs.begin(), evs.end(), "dialog"), evs.end());
  EXPECT_EQ(evs.back(), "quit");
}

TEST(Cli, ACommandThatCannotBeCarriedOutExitsTwo) {
  ScratchDir dir;
  for (const char* bad : {"wait 10\nfly\nstate\n", "tap NoSuchLayer\n"}) {
    auto r = run(dir, bad);
    EXPECT_EQ(r.code, 2) << bad;
    // Other output may come before the message, so it counts at the very start of stderr or at the
    // start of a later line.
    EXPECT_TRUE(r.err.rfind("error:", 0) == 0 || r.err.find("\nerror:") != std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty());
  }
}

TEST(Cli, AbsurdNumbersAreErrors) {
  ScratchDir dir;
  // 1e308 is a finite double and 0x10 is a number in hexadecimal notation, so refusing what is not
  // finite would not be enough to pass.
  for (const char* bad : {"wait inf\n", "wait 1e308\n", "wait 0x10\n", "tap nan 100\n", "drag 0 0 9 9 1e9\n"}) {
    auto r = run(dir, std::string(bad) + "state\n");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.err.rfind("error:", 0), 0u) << bad << r.err;
    EXPECT_TRUE(r.states.empty()) << bad;
  }
}

// The run reads its script from a pipe; once it has answered one `state` it has started SDL. The
// signal then ends it before it carries out another line.
TEST(Cli, TermAndIntEndAHeadlessRun) {
  ScratchDir dir;
  // Once the child is gone, writing to its pipe raises SIGPIPE, which would kill the test program;
  // ignored, write just returns -1.
  std::signal(SIGPIPE, SIG_IGN);
  for (const int sig : {SIGTERM, SIGINT}) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      // While the child kept a write end of its own input pipe open, it could not see the end of
      // that input.
      close(toChild[1]);
      close(fromChild[0]);
      const std::string docs = dir.file("docs"), err = dir.file("err.txt");
      // Mode w empties the file, so the check for the second signal can't pass on the message of
      // the first.
      freopen(err.c_str(), "w", stderr);
      execl(FARM_EXECUTABLE, FARM_EXECUTABLE, "--headless", "--script", "-", "--documents", docs.c_str(), nullptr);
      // Reached just when execl fails; _exit leaves without flushing the stdio buffers copied from
      // the parent, and 127 matches neither expected code.
      _exit(127);
    }
    close(toChild[0]);
    // With this copy open, read would wait forever after the child ends instead of reporting the
    // end of the output.
    close(fromChild[1]);
    auto say = [&](const std::string& line) { return write(toChild[1], line.data(), line.size()); };
    // Reads a byte at a time until the newline, and gives an empty line when the output has ended.
    auto readLine = [&] {
      std::string line;
      char c;
      while (read(fromChild[0], &c, 1) == 1 && c != '\n') line += c;
      return line;
    };
    say("wait 100\nstate\n");
    EXPECT_NE(readLine().find("\"t\":100"), std::string::npos);
    kill(pid, sig);
    say("state\n");
    EXPECT_EQ(readLine(), "") << "the run went on after signal " << sig;
    close(toChild[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fromChild[0]);
    // The program has to catch the signal and exit by itself: 128 + 15 = 143 for SIGTERM, 128 + 2
    // = 130 for SIGINT. Death by the signal itself would fail here.
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_NE(plat::readFile(dir.file("err.txt")).value_or("").find("error: stopped by signal"), std::string::npos);
  }
}

TEST(Cli, ScreenshotsArePngAtTheScreenSize) {
  ScratchDir dir;
  auto r = run(dir, "wait 100\nscreenshot " + dir.file("shot.png") + "\n", "--screen 640x480");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string png = plat::readFile(dir.file("shot.png")).value_or("");
  ASSERT_GT(png.size(), 24u);
  // A PNG file begins with byte 0x89, and the three letters follow it.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(render::pictureSize(dir.file("shot.png")), std::make_pair(640, 480));
}

// What stands at the screenshot's path, and how much room the disk has.
struct ShotTarget {
  const char* what;
  // Puts the target at path before the run; it may leave other files in dir, as the link's victim.
  std::function<void(const ScratchDir& dir, const std::string& path)> make;
  rlim_t room = RLIM_INFINITY;
  bool needsRoot = false;
};

TEST(Cli, AScreenshotNotWrittenCompletelyIsAnErrorAndOnlyARegularFileIsReplaced) {
  namespace fs = std::filesystem;
  const auto nothing = [](const ScratchDir&, const std::string&) {};
  const std::vector<ShotTarget> targets = {
      {"a full disk", nothing, 4096},  // room for the console and the trace only
      {"a disk with 100 KiB free", nothing, 100 * 1024},
      {"an earlier file on a full disk", [](const ScratchDir& d, const std::string&) { d.write("shot.png", "earlier"); }, 4096},
      {"a symbolic link", [](const ScratchDir& d, const std::string& p) {
         d.write("victim", "victim");
         fs::create_symlink(d.file("victim"), p);
       }},
      {"a FIFO", [](const ScratchDir&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a device node", [](const ScratchDir&, const std::string& p) {
         ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full, but ours to lose
       }, RLIM_INFINITY, true},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.what);
    if (t.needsRoot && ::geteuid() != 0) {
      std::cout << "not run: " << t.what << ", which only root can make\n";
      continue;
    }
    ScratchDir dir;
    const std::string path = dir.file("shot.png");
    t.make(dir, path);
    // symlink_status looks at the link itself, so a link replaced by a regular file shows up as a
    // changed kind; with nothing there, both readings are not_found.
    const auto kindBefore = fs::symlink_status(path).type();
    const auto before = plat::readFile(path);
    const auto victim = plat::readFile(dir.file("victim"));
    auto r = run(dir, "wait 100\nscreenshot " + path + "\nstate\n", "--screen 640x480", t.room);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("error: line 2: screenshot failed: " + path), std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty()) << "the script stops there";
    EXPECT_EQ(fs::symlink_status(path).type(), kindBefore);
    EXPECT_EQ(plat::readFile(path), before);
    EXPECT_EQ(plat::readFile(dir.file("victim")), victim) << "not written through the link";
    // shot.png itself lacks the trailing dot, so the search finds just longer names such as
    // shot.png.x.
    for (const auto& e : fs::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find("shot.png."), std::string::npos) << e.path() << " left behind";
  }
}

}  // namespace
