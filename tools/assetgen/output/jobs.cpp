/*
 * Drops jobs whose output is current, sorts the rest by cost, then lets two threads claim them
 * through one shared atomic index.
 */
#include "output/jobs.h"

#include "output/output_file.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetgen {

JobReport runJobs(const std::filesystem::path& out, std::vector<Job> jobs) {
  JobReport report;
  report.upToDate = static_cast<int>(std::erase_if(jobs, [&](const Job& j) { return upToDate(out / j.file); }));
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
  std::atomic<std::size_t> next{0};
  std::atomic<int> written{0}, failed{0};
  auto worker = [&] {
    // Each increment hands out a distinct index, so no job runs twice; with three jobs, indices 3
    // and 4 end the two loops.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      if (jobs[i].write(out / jobs[i].file))
        ++written;
      else
        ++failed;
    }
  };
  // Two workers: the machines that build the book have two cores.
  std::thread helper(worker);
  worker();
  helper.join();
  report.written = written;
  report.failed = failed;
  return report;
}

}  // namespace assetgen
