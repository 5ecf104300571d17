#include "common/ExceptionName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace lunvik {

std::string exceptionTypeName(const std::exception& e) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                    std::free);
  // The mangled name still tells the type apart when it cannot be demangled.
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

}  // namespace lunvik
