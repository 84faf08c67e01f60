#include "render/pictures/worker_launch.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace render {

void lowerWorkerPriority() {
  if constexpr (kWorkerLaunch != std::launch::async) return;
#if defined(__linux__)
  // Linux keeps a nice value per thread: this one alone is lowered.
  constexpr int kWorkerNice = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
#endif
}

}  // namespace render
