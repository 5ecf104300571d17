/*
 * Catches std::exception first to log its text; anything else thrown offers no text and is logged
 * without one.
 */
#include "GuardedTask.h"

#include <exception>

#include "Log.h"

namespace lunvik {

void runGuarded(const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& e) {
    LOG_ERROR("Exception in main-thread task: {}", e.what());
  } catch (...) {
    LOG_ERROR("Exception in main-thread task");
  }
}

}  // namespace lunvik
