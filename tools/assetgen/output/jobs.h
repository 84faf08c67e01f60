#pragma once
// The generator's one job runner: each job writes one file; files newer than the generator are
// left as they are, the others are written on two workers, the costliest first.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
  std::string file;  // relative to the output folder
  long cost = 0;     // orders the work so the large files go first
  std::function<bool(const std::filesystem::path&)> write;
};

struct JobReport {
  int written = 0;
  int upToDate = 0;
  int failed = 0;
};

// Runs every job of the list that is not up to date.
JobReport runJobs(const std::filesystem::path& out, std::vector<Job> jobs);

}  // namespace assetgen
