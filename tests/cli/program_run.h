#pragma once
// Runs the program headless with a script, as automation tools do: the states it prints, its exit
// code and what it wrote to standard error.
#include "platform/system/files.h"
#include "support/file_size_limit.h"
#include "support/harness.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testsupport {

struct Run {
  int code = -1;
  std::vector<nlohmann::json> states;
  std::string err;
};

// The locale of a run: none, so the book is in English unless a test asks for another.
inline const std::string kNoLocale = "env -u LC_ALL -u LC_MESSAGES -u LANG";

// `room`: how large the program's files may grow, as on a disk that is nearly full. `environment`
// starts the command line ("LANG=es_ES.UTF-8" after kNoLocale).
inline Run run(const ScratchDir& dir, const std::string& script, const std::string& extra = "",
               rlim_t room = RLIM_INFINITY, const std::string& environment = kNoLocale) {
  dir.write("script.txt", script);
  const std::string cmd = environment + " " + std::string(FARM_EXECUTABLE) + " --headless --script " + dir.file("script.txt") +
                          " --documents " + dir.file("docs") + " --trace " + dir.file("trace.jsonl") + " " + extra +
                          " 2>" + dir.file("err.txt");
  Run r;
  std::optional<testsupport::FileSizeLimit> disk;
  if (room != RLIM_INFINITY) disk.emplace(room);
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  disk.reset();
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) r.states.push_back(nlohmann::json::parse(l));
  r.err = plat::readFile(dir.file("err.txt")).value_or("");
  return r;
}

}  // namespace testsupport
