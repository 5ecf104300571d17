#include "common/DescriptorLimit.h"

#include <sys/resource.h>

namespace lunvik {

void raiseDescriptorLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  // Runs before the log is set up; raising a soft limit up to the hard one is always allowed.
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace lunvik
