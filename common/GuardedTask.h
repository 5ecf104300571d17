#pragma once

#include <functional>

namespace lunvik {

// Runs a task handed to the main thread; an exception it throws is logged instead of unwinding through the loop
// that runs it.
void runGuarded(const std::function<void()>& task);

}  // namespace lunvik
