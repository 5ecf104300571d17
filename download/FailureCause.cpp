/*
 * Translates a file's failure into a localized text by way of a text key. key picks the cause from
 * the step, the side it arose on and the system's error code, and text looks that key up. message
 * chooses its sentence from the step alone. The two unreachable checks share one rule, so a failed
 * look at the download folder is judged like a failed copy into it.
 */
#include "download/FailureCause.h"

#include <cerrno>

#include "common/ILocalizer.h"
#include "files/FileCopier.h"

namespace lunvik {

namespace {

constexpr std::string_view kDiskFull = "DOWNLOAD_CAUSE_DISK_FULL";
constexpr std::string_view kNoPermissionDownloadFolder = "DOWNLOAD_CAUSE_NO_PERMISSION_DOWNLOAD_FOLDER";
constexpr std::string_view kNoPermissionRecorder = "DOWNLOAD_CAUSE_NO_PERMISSION_RECORDER";
constexpr std::string_view kReadOnlyDownloadFolder = "DOWNLOAD_CAUSE_READ_ONLY_DOWNLOAD_FOLDER";
constexpr std::string_view kReadOnlyRecorder = "DOWNLOAD_CAUSE_READ_ONLY_RECORDER";
constexpr std::string_view kRecorderRemoved = "DOWNLOAD_CAUSE_RECORDER_REMOVED";
constexpr std::string_view kNetworkFolderUnreachable = "DOWNLOAD_CAUSE_NETWORK_FOLDER_UNREACHABLE";
constexpr std::string_view kNameNotAllowed = "DOWNLOAD_CAUSE_NAME_NOT_ALLOWED";
constexpr std::string_view kNamesTaken = "DOWNLOAD_CAUSE_NAMES_TAKEN";
constexpr std::string_view kNotAPlainFile = "DOWNLOAD_CAUSE_NOT_A_PLAIN_FILE";
constexpr std::string_view kEolNotWritten = "DOWNLOAD_CAUSE_EOL_NOT_WRITTEN";
constexpr std::string_view kChangedMeanwhile = "DOWNLOAD_CAUSE_CHANGED_MEANWHILE";
constexpr std::string_view kCopyMismatch = "DOWNLOAD_CAUSE_COPY_MISMATCH";
// The only cause with a placeholder, which text fills with the system's description.
constexpr std::string_view kOther = "DOWNLOAD_CAUSE_OTHER_@";

constexpr std::string_view kCopyError = "DOWNLOAD_ERROR_COPY_ERROR_@";
constexpr std::string_view kNotDeleted = "DOWNLOAD_ERROR_NOT_DELETED_@";
constexpr std::string_view kSideFileNotDeleted = "DOWNLOAD_ERROR_SIDE_FILE_NOT_DELETED_@";

// What a network share's client says when its server is gone: sshfs ECONNABORTED once its connection broke (EIO
// for the request that met it), smbnetfs EIO; kernel clients the others.
bool isConnectionLost(int value) {
  switch (value) {
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ETIMEDOUT:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool FailureCause::isNetworkFolderUnreachable(const FileFailure& failure) {
  // Errors on the recorder's side, and failures without a system error, say nothing about the
  // share.
  if (failure.onRecorder || !failure.code) return false;
  const int value = failure.code.value();
  // EIO counts only on a network folder, since a local disk reports it too. ETIMEDOUT counts
  // either way.
  return isConnectionLost(value) || (failure.onNetworkFolder && value == EIO);
}

bool FailureCause::isDownloadFolderUnreachable(const std::string& folder, const std::error_code& error) {
  if (!error) return false;
  FileFailure failure{folder, FileFailure::Step::Copy, error};
  // The share is looked up only for EIO, the one code whose meaning depends on it.
  failure.onNetworkFolder = error.value() == EIO && FileCopier::isOnNetworkShare(folder);
  return isNetworkFolderUnreachable(failure);
}

std::string_view FailureCause::key(const FileFailure& failure) {
  using Step = FileFailure::Step;
  // Asked before the steps, so that a connection lost while marking EOL or verifying is told as an
  // unreachable folder and not as a fault of that step.
  if (isNetworkFolderUnreachable(failure)) return kNetworkFolderUnreachable;
  if (failure.step == Step::MarkEOL) return kEolNotWritten;
  // A verification without a system error means that the contents differed; one with a code, such
  // as EACCES on reading back, goes on to the switch.
  if (failure.step == Step::Verify && !failure.code) return kCopyMismatch;
  // Must come before the test for a missing code, since a refused name may carry none.
  if (failure.nameRefused) return kNameNotAllowed;
  const bool removing = failure.step == Step::RemoveOriginal || failure.step == Step::RemoveSideFile;
  // Past this line a code is present, so the generic text has a description to show.
  if (!failure.code) return removing ? kChangedMeanwhile : std::string_view();
  const bool recorder = failure.onRecorder;
  switch (failure.code.value()) {
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EACCES:
    case EPERM:
      return recorder ? kNoPermissionRecorder : kNoPermissionDownloadFolder;
    case EROFS:
      return recorder ? kReadOnlyRecorder : kReadOnlyDownloadFolder;
    case EIO:
    case ENODEV:
    case ENXIO:
      // The same errors from the download folder's disk are its own fault, told as the system tells them.
      return recorder ? kRecorderRemoved : kOther;
    case ENAMETOOLONG:
    // On the recorder's side the name is not the one chosen for the copy, so the system's own
    // words are used.
    case EINVAL:
      // FAT and exFAT refuse some names with EINVAL.
      return recorder ? kOther : kNameNotAllowed;
    case EEXIST:
      // A name taken meanwhile is chosen anew; only every numbered name taken ends a copy so.
      return recorder || removing ? kOther : kNamesTaken;
    case ENOTSUP:
      return recorder ? kNotAPlainFile : kOther;
    default:
      return kOther;
  }
}

std::string FailureCause::text(const FileFailure& failure, const ILocalizer& localizer) {
  const std::string_view causeKey = key(failure);
  if (causeKey.empty()) return {};
  if (causeKey == kOther) return fillPlaceholders(localizer.text(kOther), {failure.code.message()});
  return localizer.text(causeKey);
}

std::string FailureCause::message(const FileFailure& failure, const std::string& shownPath,
                                  const ILocalizer& localizer) {
  // Each step other than the two removals, verifying and marking EOL included, is told as a copy
  // error; the cause text carries the difference.
  const std::string_view messageKey = failure.step == FileFailure::Step::RemoveOriginal   ? kNotDeleted
                                      : failure.step == FileFailure::Step::RemoveSideFile ? kSideFileNotDeleted
                                                                                          : kCopyError;
  return fillPlaceholders(localizer.text(messageKey), {shownPath});
}

}  // namespace lunvik
