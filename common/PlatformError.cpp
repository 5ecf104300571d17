#include "PlatformError.h"

namespace lunvik {

std::string PlatformError::description() const {
  return fmt::format("Error Code={} \"{}\" ({} {})", code.value(), code.message(), operation, path);
}

std::string PlatformError::userInfo() const {
  return fmt::format("{{FilePath = \"{}\"; Operation = \"{}\"; ErrorCode = {}; Category = {}}}", path, operation,
                     code.value(), code.category().name());
}

}  // namespace lunvik
