#pragma once

#include <exception>
#include <string>

namespace lunvik {

// The readable name of the exception's dynamic type ("std::system_error"), as a log line names it.
std::string exceptionTypeName(const std::exception& e);

}  // namespace lunvik
