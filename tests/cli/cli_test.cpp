// The program as automation tools run it: --headless with a script, state on stdout, a trace file.
#include "backend/sdl/png_size.h"
#include "platform/system/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ScratchDir;

namespace {

struct Run {
  int code = -1;
  std::vector<nlohmann::json> states;
  std::string err;
};

Run run(const ScratchDir& dir, const std::string& script, const std::string& extra = "") {
  dir.write("script.txt", script);
  const std::string cmd = std::string(FARM_EXECUTABLE) + " --headless --script " + dir.file("script.txt") +
                          " --documents " + dir.file("docs") + " --trace " + dir.file("trace.jsonl") + " " + extra +
                          " 2>" + dir.file("err.txt");
  Run r;
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) r.states.push_back(nlohmann::json::parse(l));
  r.err = plat::readFile(dir.file("err.txt")).value_or("");
  return r;
}

TEST(Cli, RunsAScriptPrintsStateAndTracesEvents) {
  ScratchDir dir;
  auto r = run(dir, "# leave through the exit dialog\nwait 250\nstate\nkey back up\nanswer YES\nwait 100\nstate\n");
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.states.size(), 2u);
  EXPECT_EQ(r.states[0]["t"], 250.0);
  EXPECT_EQ(r.states[0]["scene"], "page_1");
  EXPECT_EQ(r.states[1]["quit"], true);  // the script ran on after the request to end
  EXPECT_EQ(r.states[1]["t"], 350.0);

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
    EXPECT_TRUE(r.err.rfind("error:", 0) == 0 || r.err.find("\nerror:") != std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty());
  }
}

TEST(Cli, AbsurdNumbersAreErrors) {
  ScratchDir dir;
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
      close(toChild[1]);
      close(fromChild[0]);
      const std::string docs = dir.file("docs"), err = dir.file("err.txt");
      freopen(err.c_str(), "w", stderr);
      execl(FARM_EXECUTABLE, FARM_EXECUTABLE, "--headless", "--script", "-", "--documents", docs.c_str(), nullptr);
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    auto say = [&](const std::string& line) { return write(toChild[1], line.data(), line.size()); };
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
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(sdlb::pngSize(dir.file("shot.png")), std::make_pair(640, 480));
}

}  // namespace
