/*
 * Checks the log lines written for a PlatformError and the type name found for an exception. One
 * helper logs the same error through both logging functions, and LogCapture keeps the lines for
 * comparing text, order and function name.
 */
#include "common/PlatformError.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/ExceptionName.h"
#include "support/LogCapture.h"

namespace lunvik {
namespace {

using ::testing::ElementsAre;

// On Linux this code has the value 2 in the generic category, which the expected texts repeat.
const PlatformError kError{std::make_error_code(std::errc::no_such_file_or_directory), "remove", "/media/A.dss"};

// Must do the logging in its own body: __PRETTY_FUNCTION__ names the function it stands in, and
// the lines are compared with it.
std::string logsAFailure() {
  logPlatformError("Error creating folder: /media/A.dss", kError);
  logPlatformErrorDetails("File delete error: ", kError);
  return __PRETTY_FUNCTION__;
}

// The lines read as if the caller had logged them itself: the caller's function, and the texts the failure always had.
TEST(PlatformErrorLog, LinesCarryTheCallersFunctionAndTheirTexts) {
  testing::LogCapture log;
  const std::string caller = logsAFailure();
  const std::string description = "Error Code=2 \"No such file or directory\" (remove /media/A.dss)";
  const std::string details =
      "{FilePath = \"/media/A.dss\"; Operation = \"remove\"; ErrorCode = 2; Category = generic}";
  // The first call writes three lines, the second two, each with its prefix.
  EXPECT_THAT(log.messages(spdlog::level::err),
              ElementsAre("Error creating folder: /media/A.dss", description, details,
                          "File delete error: " + description, "File delete error: " + details));
  for (const auto& line : log.lines()) EXPECT_EQ(line.function, caller) << line.message;
}

TEST(ExceptionName, NamesTheDynamicType) {
  struct Refused : std::runtime_error {
    Refused() : std::runtime_error("refused") {}
  };
  const std::system_error systemError(std::make_error_code(std::errc::resource_unavailable_try_again));
  const std::exception& asBase = systemError;
  EXPECT_EQ(exceptionTypeName(asBase), "std::system_error");
  // A local class has its enclosing function in its full name, so only the end is compared.
  EXPECT_THAT(exceptionTypeName(Refused()), ::testing::EndsWith("Refused"));
}

}  // namespace
}  // namespace lunvik
