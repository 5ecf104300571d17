#include "download/TavoFileManager.h"

#include <cxxabi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "common/ILocalizer.h"
#include "common/IMainThread.h"
#include "common/Log.h"
#include "common/NamedException.h"
#include "dictation/SpeechFile.h"
#include "download/FileCopier.h"
#include "download/FileOperationHelper.h"
#include "download/IDownloadProgress.h"
#include "download/SpeechFileDownloader.h"

namespace lunvik {

namespace {

constexpr const char* kDestinationMissingKey = "DOWNLOAD_ERROR_DESTINATION_FOLDER_NOT_EXISTS";
constexpr const char* kCopyErrorKey = "DOWNLOAD_ERROR_COPY_ERROR_@";

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithIgnoringCase(const std::string& text, const char* suffix) {
  const std::size_t length = std::char_traits<char>::length(suffix);
  if (text.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (lower(text[text.size() - length + i]) != suffix[i]) return false;
  }
  return true;
}

bool isDictationName(const std::string& name) {
  return endsWithIgnoringCase(name, ".dss") || endsWithIgnoringCase(name, ".ds2") ||
         endsWithIgnoringCase(name, ".mp3") || endsWithIgnoringCase(name, ".wav");
}

// The whole name matches [dD][sS][sS][_][fF][lL][dD][A-Ga-g].
bool isDictationFolderName(const std::string& name) {
  static constexpr char kPrefix[] = "dss_fld";
  if (name.size() != 8) return false;
  for (std::size_t i = 0; i < 7; ++i) {
    if (lower(name[i]) != kPrefix[i]) return false;
  }
  const char letter = lower(name[7]);
  return letter >= 'a' && letter <= 'g';
}

PlatformError errnoError(const char* operation, const std::string& path) {
  return PlatformError{std::error_code(errno, std::generic_category()), operation, path};
}

std::string typeName(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

// An entry that is there and is not a plain file: a link (which could lead anywhere on this machine), a folder,
// a device or a pipe. Such an entry is not opened at all.
bool isOtherThanPlainFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

// The copy threads of one manager. A thread marks its job ended as its last step; ended threads are joined at the
// next start, and all of them when the manager waits or ends, so that no thread outlives the program's main.
class TavoFileManager::JobThreads {
 public:
  // Throws std::system_error when no thread can be started.
  void start(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    joinEnded();
    Entry& entry = threads_.emplace_back();
    try {
      entry.thread = std::thread([this, &entry, job = std::move(job)] {
        job();
        std::lock_guard ending(mutex_);
        entry.ended = true;
        ended_.notify_all();
      });
    } catch (...) {
      threads_.pop_back();
      throw;
    }
  }
  int running() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(), [](const Entry& e) { return !e.ended; }));
  }
  void joinAll() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock,
                [&] { return std::all_of(threads_.begin(), threads_.end(), [](const Entry& e) { return e.ended; }); });
    joinEnded();
  }

 private:
  struct Entry {
    std::thread thread;
    bool ended = false;
  };

  // With mutex_ held. An ended thread no longer needs the lock: joining it here cannot wait on this holder.
  void joinEnded() {
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (!it->ended) {
        ++it;
        continue;
      }
      it->thread.join();
      it = threads_.erase(it);
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::list<Entry> threads_;
};

TavoFileManager::TavoFileManager(ITavoFileCopyFinished& listener, IMainThread& mainThread, const ISettings& settings,
                                 const ILocalizer& localizer, IDownloadProgress* progress)
    : TavoFileCopyListenerListener_(listener),
      mainThread_(mainThread),
      settings_(settings),
      localizer_(localizer),
      progress_(progress),
      jobs_(std::make_unique<JobThreads>()) {}

TavoFileManager::~TavoFileManager() { jobs_->joinAll(); }

void TavoFileManager::startDownloadAllFiles(const std::vector<std::string>& rootFolders,
                                            const std::string& destinationFolder, std::int32_t,
                                            bool deleteAfterDownload) {
  LOG_INFO("startDownloadAllFiles");
  startJob(JobDescription{0, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void TavoFileManager::startDownloadEOLOnly(const std::vector<std::string>& rootFolders,
                                           const std::string& destinationFolder, std::int32_t,
                                           bool deleteAfterDownload) {
  LOG_INFO("startDownloadEOLOnly");
  startJob(JobDescription{1, rootFolders, destinationFolder, deleteAfterDownload, std::nullopt});
}

void TavoFileManager::startDownloadMatchingKeyword1Only(const std::vector<std::string>& rootFolders,
                                                        const std::string& destinationFolder, std::int32_t,
                                                        bool deleteAfterDownload, const std::string& keyword1) {
  LOG_INFO("startDownloadMatchingKeyword1Only");
  startJob(JobDescription{2, rootFolders, destinationFolder, deleteAfterDownload, keyword1});
}

void TavoFileManager::startJob(JobDescription job) {
  try {
    jobs_->start([this, job = std::move(job)] { bgCopyThread(job); });
  } catch (const std::system_error& e) {
    LOG_ERROR("Exception during download process: {}: {}", typeName(e), e.what());
    // Later, not from inside the start operation: the listener still gets the finish that enables quitting.
    mainThread_.post([this] { onFileCopyThreadFinished(std::nullopt); });
  }
}

void TavoFileManager::bgCopyThread(const JobDescription& job) {
  bool finishSent = false;
  try {
    runJob(job, finishSent);
    return;
  } catch (const NamedException& e) {
    LOG_ERROR("Exception during download process: {}: {}", e.name(), e.reason());
  } catch (const std::exception& e) {
    LOG_ERROR("Exception during download process: {}: {}", typeName(e), e.what());
  } catch (...) {
    LOG_ERROR("Exception during download process: {}: {}", "unknown", "not a standard exception");
  }
  if (finishSent) return;
  // The shell keeps quitting disabled and the panel held until a finish arrives.
  try {
    finish(std::nullopt);
  } catch (...) {
    LOG_ERROR("Exception during download process: {}: {}", "finish", "the finish could not be delivered");
  }
}

void TavoFileManager::runJob(const JobDescription& job, bool& finishSent) {
  const std::string& destination = job.destinationFolder;
  LOG_INFO("destinationFolder:{}", destination);
  LOG_INFO("downloadMode:{}", job.downloadMode);

  std::error_code ec;
  if (!std::filesystem::exists(destination, ec)) {
    showErrorNotification(localizer_.text(kDestinationMissingKey));
    LOG_ERROR("Destination Folder does not exists: {}", destination);
    finishSent = true;
    finish(std::nullopt);
    return;
  }

  std::vector<FolderPair> folders;
  for (const auto& root : job.rootFolders) folders.push_back(FolderPair{root, destination});
  for (auto& pair : expandFolderListWithSupportedSubfolders(job.rootFolders, destination, true)) {
    folders.push_back(std::move(pair));
  }

  std::int64_t filesDone = 0;
  std::int64_t filesFound = 0;
  std::int64_t bytesCopied = 0;
  std::string currentFile;

  SpeechFileDownloader downloader(job.downloadMode, destination, settings_);
  downloader.setKeywordToMatch(job.keyword1Criteria);
  if (progress_ != nullptr) {
    downloader.setCopyProgress([&](std::int64_t bytes) {
      bytesCopied += bytes;
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);
    });
  }

  std::int64_t counts[5] = {0, 0, 0, 0, 0};
  for (const auto& pair : folders) {
    LOG_INFO("tavoSourceFolder:{}", pair.sourceFolder);
    LOG_INFO("DownloadFolder:{}", pair.destinationFolder);
    downloader.setTargetFolder(pair.destinationFolder);
    const auto names = getSupportedFilesListFromDirectory(pair.sourceFolder);
    filesFound += static_cast<std::int64_t>(names.size());
    SpeechFile speechFile;
    for (const auto& name : names) {
      currentFile = joinPath(pair.sourceFolder, name);
      LOG_INFO("Processing File:{}", currentFile);
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);

      std::int32_t outcome = SpeechFileDownloader::kFailed;
      if (isOtherThanPlainFile(currentFile)) {
        const PlatformError error{std::make_error_code(std::errc::not_supported), "copy", currentFile};
        LOG_ERROR("File copy error: {}", error);
        LOG_ERROR("File copy error: {}", error.userInfo());
      } else {
        speechFile.openFile(currentFile);
        SpeechFile downloadedFile;
        outcome = downloader.downloadFile(speechFile, downloadedFile);
        if (outcome == SpeechFileDownloader::kCopied || outcome == SpeechFileDownloader::kRenamed) {
          downloadedFile.setEOL(true);
          if (job.deleteFilesAfterDownload) {
            const std::int32_t afterDelete = deleteOriginal(currentFile, downloadedFile.filePath(), destination);
            if (afterDelete == SpeechFileDownloader::kFailed) outcome = afterDelete;
          }
        }
      }
      if (outcome < SpeechFileDownloader::kCopied || outcome > SpeechFileDownloader::kSkipped) {
        outcome = SpeechFileDownloader::kFailed;
      }
      ++counts[outcome];
      ++filesDone;
      if (outcome == SpeechFileDownloader::kFailed) {
        showErrorNotification(fillPlaceholders(localizer_.text(kCopyErrorKey), {name}));
      }
      reportProgress(filesDone, filesFound, bytesCopied, currentFile);
    }
  }

  LOG_ERROR("Download finished");
  FileCopyResult result;
  result.copiedCount = counts[SpeechFileDownloader::kCopied];
  result.duplicateCount = counts[SpeechFileDownloader::kDuplicate];
  result.errorCount = counts[SpeechFileDownloader::kFailed];
  result.renamedCount = counts[SpeechFileDownloader::kRenamed];
  result.skippedCount = counts[SpeechFileDownloader::kSkipped];
  result.reservedFlag = false;
  LOG_ERROR("Calling onFileCopyThreadFinished:");
  finishSent = true;
  finish(result);
}

std::int32_t TavoFileManager::deleteOriginal(const std::string& path, const std::string& copyPath,
                                             const std::string& destinationRoot) {
  // The recording may exist nowhere else: it goes only once its copy would survive a crash.
  if (const auto error = makeDurable(copyPath, destinationRoot)) {
    LOG_ERROR("Copy could not be made durable, original kept: {}", copyPath);
    LOG_ERROR("{}", *error);
    LOG_ERROR("{}", error->userInfo());
    return SpeechFileDownloader::kFailed;
  }
  std::int32_t outcome = SpeechFileDownloader::kCopied;
  LOG_INFO("Deleting original file: {}", path);
  if (::unlink(path.c_str()) != 0) {
    const auto error = errnoError("remove", path);
    LOG_ERROR("File delete error: {}", error);
    LOG_ERROR("File delete error: {}", error.userInfo());
    outcome = SpeechFileDownloader::kFailed;
  }
  const std::string sideFile = path + ".xml";
  if (FileOperationHelper::entryExists(sideFile)) {
    LOG_INFO("Deleting original xml file: {}", sideFile);
    if (::unlink(sideFile.c_str()) != 0) {
      const auto error = errnoError("remove", sideFile);
      LOG_ERROR("File delete error: {}", error);
      LOG_ERROR("File delete error: {}", error.userInfo());
      outcome = SpeechFileDownloader::kFailed;
    }
  }
  return outcome;
}

std::optional<PlatformError> TavoFileManager::makeDurable(const std::string& copyPath,
                                                          const std::string& destinationRoot) {
  return FileCopier::syncToDisk(copyPath, destinationRoot);
}

void TavoFileManager::showErrorNotification(const std::string& message) {
  if (mainThread_.isMainThread()) {
    TavoFileCopyListenerListener_.onTavoFileCopyError(message);
    return;
  }
  mainThread_.runAndWait([this, &message] { showErrorNotification(message); });
}

void TavoFileManager::finish(const std::optional<FileCopyResult>& result) {
  mainThread_.runAndWait([this, result] { onFileCopyThreadFinished(result); });
}

void TavoFileManager::onFileCopyThreadFinished(const std::optional<FileCopyResult>& result) {
  LOG_ERROR("onFileCopyThreadFinished");
  TavoFileCopyListenerListener_.onTavoFileCopyFinished(result ? &*result : nullptr);
}

void TavoFileManager::reportProgress(std::int64_t filesDone, std::int64_t filesFound, std::int64_t bytesCopied,
                                     const std::string& currentFile) const {
  if (progress_ != nullptr) progress_->onProgress(filesDone, filesFound, bytesCopied, currentFile);
}

std::vector<std::string> TavoFileManager::getSupportedFilesListFromDirectory(const std::string& folderPath) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folderPath, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (isDictationName(name)) names.push_back(std::move(name));
  }
  return names;
}

std::vector<FolderPair> TavoFileManager::expandFolderListWithSupportedSubfolders(
    const std::vector<std::string>& rootFolders, const std::string& destinationFolderRoot,
    bool createDestinationSubfolder) {
  std::vector<FolderPair> pairs;
  for (const auto& root : rootFolders) {
    std::error_code ec;
    std::vector<std::filesystem::directory_entry> entries;
    std::filesystem::directory_iterator it(root, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) entries.push_back(*it);
    if (ec) {
      const PlatformError error{ec, "list folder", root};
      LOG_ERROR("Error getting directory contents: {}", root);
      LOG_ERROR("{}", error);
      LOG_ERROR("{}", error.userInfo());
      if (entries.empty()) continue;
    }
    for (const auto& entry : entries) {
      const std::string name = entry.path().filename().string();
      if (!isDictationFolderName(name)) continue;
      std::error_code kindError;
      if (entry.is_symlink(kindError)) {
        LOG_INFO("Not following symbolic link: {}", entry.path().string());
        continue;
      }
      FolderPair pair{joinPath(root, name), joinPath(destinationFolderRoot, name)};
      if (createDestinationSubfolder && !FileOperationHelper::entryExists(pair.destinationFolder) &&
          ::mkdir(pair.destinationFolder.c_str(), 0777) != 0) {
        const auto error = errnoError("create folder", pair.destinationFolder);
        LOG_ERROR("Error creating target subfolder: {}", pair.destinationFolder);
        LOG_ERROR("{}", error);
        LOG_ERROR("{}", error.userInfo());
      }
      pairs.push_back(std::move(pair));
    }
  }
  return pairs;
}

int TavoFileManager::runningJobs() const { return jobs_->running(); }

void TavoFileManager::waitForJobsToEnd() const { jobs_->joinAll(); }

}  // namespace lunvik
