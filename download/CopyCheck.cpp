/*
 * Decides whether a copy may stand in for its original, and logs the reason. CopyVerifier does the
 * reading; resultOf turns its answer into a verdict that callers act on, with a hash when the copy
 * is proven. madeCopy compares with the digest taken while copying and removes a copy that
 * differs, whereas foundCopy flushes first, compares with the open original and removes nothing.
 */
#include "download/CopyCheck.h"

#include <unistd.h>

#include <cstdio>

#include "common/Log.h"
#include "files/CopyVerifier.h"
#include "files/FileCopier.h"
#include "files/RegularFile.h"

namespace lunvik {

namespace {

std::string historyHash(std::uint64_t hash) {
  char text[32];
  // Zero-padded to 16 digits, so 0x1f becomes xxh3:000000000000001f. With the prefix and the
  // terminator that is 22 bytes, within the buffer.
  std::snprintf(text, sizeof text, "xxh3:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The hash is set for kProven alone, so callers may dereference it only under that verdict.
CopyCheck::Result resultOf(const CopyVerifier::Result& verified) {
  CopyCheck::Result result;
  switch (verified.verdict) {
    case CopyVerifier::Verdict::kSame:
      result.verdict = CopyCheck::Verdict::kProven;
      result.hash = historyHash(verified.copyHash);
      break;
    case CopyVerifier::Verdict::kDifferent:
      result.verdict = CopyCheck::Verdict::kDifferent;
      break;
    case CopyVerifier::Verdict::kUnreadable:
      result.verdict = CopyCheck::Verdict::kUnreadable;
      // When the verifier gives no error, the code stays at its default of zero.
      if (verified.error) result.error = verified.error->code;
      break;
  }
  return result;
}

}  // namespace

CopyCheck::Result CopyCheck::madeCopy(const std::string& copyPath, const CopyDigest& digest) {
  const Result result = resultOf(CopyVerifier::verify(copyPath, digest));
  if (result.verdict == Verdict::kProven) {
    LOG_INFO("Copy read back and proven the recording: {} ({})", copyPath, *result.hash);
  } else if (result.verdict == Verdict::kUnreadable) {
    LOG_ERROR("Copy could not be read back, original kept: {}: {}", copyPath, result.error.message());
  } else {
    LOG_ERROR("Copy does not match the recording, original kept and copy removed: {}", copyPath);
    // Only a copy shown to differ is removed; an unreadable one stays, as nothing proves it wrong.
    // If the removal fails, that is logged and the verdict remains kDifferent.
    if (::unlink(copyPath.c_str()) != 0) {
      LOG_ERROR("Copy that does not match the recording could not be removed: {}: {}", copyPath,
                std::error_code(errno, std::generic_category()).message());
    }
  }
  return result;
}

CopyCheck::Result CopyCheck::foundCopy(const RegularFile& original, const std::string& copyPath,
                                       const std::string& downloadRoot, const std::vector<std::uint64_t>& markedBytes) {
  // Must come before the comparison: equal bytes that are still only in memory would not show that
  // the copy survives on disk.
  if (auto error = FileCopier::syncToDisk(copyPath, downloadRoot)) {
    LOG_ERROR("Copy already there could not be flushed, original kept: {}: {}", copyPath, error->code.message());
    // The verdict is kUnreadable by default, so a failed flush can never pass as proven.
    Result result;
    result.error = error->code;
    return result;
  }
  // The original is read through its open descriptor, the copy through its path. Offsets in
  // markedBytes may differ, or a copy bearing the EOL mark would count as another file.
  const Result result = resultOf(CopyVerifier::sameAsOriginal(original.fd(), copyPath, markedBytes));
  if (result.verdict == Verdict::kProven) {
    LOG_INFO("Copy already there is the original byte for byte: {} ({})", copyPath, *result.hash);
  } else if (result.verdict == Verdict::kDifferent) {
    LOG_INFO("Copy already there differs from the original, original kept: {}", copyPath);
  } else {
    LOG_ERROR("Copy already there could not be read back, original kept: {}: {}", copyPath, result.error.message());
  }
  return result;
}

}  // namespace lunvik
