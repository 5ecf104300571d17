/*
 * Checks how a failed file operation is turned into a message key and then into text for the user.
 * failureOf builds the failure from a step, an errno value and the side it arose on; the table
 * test feeds such failures to FailureCause::key, and the last test sends a few through
 * FailureCause::text with a small localizer. Together they pin down that the same errno can mean
 * different things depending on the step, the recorder and the network folder flag.
 */
#include "download/FailureCause.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "common/ILocalizer.h"

namespace lunvik {
namespace {

using Step = FileFailure::Step;

FileFailure failureOf(Step step, int value, bool onRecorder) {
  FileFailure failure;
  failure.step = step;
  // With value 0 the code stays default-constructed and tests false, which stands for a failure
  // without a system error. The generic category makes the value an errno number.
  if (value != 0) failure.code = std::error_code(value, std::generic_category());
  failure.onRecorder = onRecorder;
  return failure;
}

TEST(FailureCause, EachErrorIsToldByWhereItArose) {
  struct Case {
    Step step;
    int value;  // 0 for no system error
    bool onRecorder;
    const char* key;
  };
  // Neighbouring rows differ in one input to show what decides. EIO while copying is a removed
  // recorder on the recorder side but the general cause in the download folder. MarkEOL turns EIO
  // into its own cause, yet ETIMEDOUT there still names the network folder. Without an errno, the
  // two removal steps report a changed file, while Copy gives an empty key.
  constexpr Case cases[] = {
      {Step::Copy, ENOSPC, false, "DOWNLOAD_CAUSE_DISK_FULL"},
      {Step::MakeDurable, EDQUOT, false, "DOWNLOAD_CAUSE_DISK_FULL"},
      {Step::Copy, EACCES, false, "DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER"},
      {Step::Copy, EACCES, true, "DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER"},
      {Step::RemoveOriginal, EPERM, true, "DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER"},
      {Step::Copy, EROFS, false, "DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER"},
      {Step::RemoveSideFile, EROFS, true, "DOWNLOAD_CAUSE_READ_ONLY_RECORDER"},
      {Step::Copy, EIO, true, "DOWNLOAD_CAUSE_RECORDER_REMOVED"},
      {Step::Copy, ENODEV, true, "DOWNLOAD_CAUSE_RECORDER_REMOVED"},
      {Step::Copy, ENXIO, true, "DOWNLOAD_CAUSE_RECORDER_REMOVED"},
      // A failing download disk is not a pulled recorder.
      {Step::Copy, EIO, false, "DOWNLOAD_CAUSE_OTHER_@"},
      {Step::MakeDurable, EIO, false, "DOWNLOAD_CAUSE_OTHER_@"},
      {Step::Copy, ENAMETOOLONG, false, "DOWNLOAD_CAUSE_NAME_NOT_ALLOWED"},
      {Step::Copy, EINVAL, false, "DOWNLOAD_CAUSE_NAME_NOT_ALLOWED"},
      {Step::Copy, EINVAL, true, "DOWNLOAD_CAUSE_OTHER_@"},
      {Step::Copy, EEXIST, false, "DOWNLOAD_CAUSE_NAMES_TAKEN"},
      {Step::Copy, ENOTSUP, true, "DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE"},
      {Step::MarkEOL, EIO, false, "DOWNLOAD_CAUSE_EOL_NOT_WRITTEN"},
      {Step::RemoveOriginal, 0, true, "DOWNLOAD_CAUSE_CHANGED_MEANWHILE"},
      {Step::RemoveSideFile, 0, true, "DOWNLOAD_CAUSE_CHANGED_MEANWHILE"},
      {Step::Copy, ENOTDIR, false, "DOWNLOAD_CAUSE_OTHER_@"},
      // The clients of a share whose server is gone say so in these ways, even when writing the EOL mark.
      {Step::Copy, ECONNABORTED, false, "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE"},
      {Step::MakeDurable, ENOTCONN, false, "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE"},
      {Step::MarkEOL, ETIMEDOUT, false, "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE"},
      {Step::Copy, EHOSTDOWN, false, "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE"},
      {Step::Copy, ETIMEDOUT, true, "DOWNLOAD_CAUSE_OTHER_@"},
      {Step::Copy, 0, false, ""},
  };
  for (const auto& c : cases) {
    // Many rows expect the same key, so the trace names the step, errno and side of the row that
    // failed.
    SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(c.step) << " errno " << c.value
                                      << (c.onRecorder ? " on the recorder" : " in the download folder"));
    EXPECT_EQ(FailureCause::key(failureOf(c.step, c.value, c.onRecorder)), c.key);
  }
  // A FUSE client (smbnetfs, sshfs) tells a server that is gone as a plain I/O error.
  FileFailure onShare = failureOf(Step::MakeDurable, EIO, false);
  // The table expects the general cause for this same step and errno; the flag alone changes the
  // answer.
  onShare.onNetworkFolder = true;
  EXPECT_EQ(FailureCause::key(onShare), "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE");
}

class Texts final : public ILocalizer {
 public:
  // An unlisted key comes back as itself, so an unexpected cause shows up by name in the failed
  // comparison.
  std::string text(std::string_view key) const override {
    if (key == "DOWNLOAD_CAUSE_OTHER_@") return "Error: %1";
    if (key == "DOWNLOAD_CAUSE_DISK_FULL") return "Disk full";
    return std::string(key);
  }
};

TEST(FailureCause, TextsAreLocalizedAndTheRestCarriesTheSystemsWords) {
  const Texts texts;
  EXPECT_EQ(FailureCause::text(failureOf(Step::Copy, ENOSPC, false), texts), "Disk full");
  // ENOTDIR has no cause of its own, so its key is the general one, whose text is "Error: %1"; the
  // system's message for the errno replaces %1.
  EXPECT_EQ(FailureCause::text(failureOf(Step::Copy, ENOTDIR, false), texts), "Error: Not a directory");
  EXPECT_EQ(FailureCause::text(failureOf(Step::Copy, 0, false), texts), "");
}

}  // namespace
}  // namespace lunvik
