#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lunvik {

// The desktop's file manager, asked to show one file selected in its folder. Main thread only.
class FileManager {
 public:
  enum class Shown {
    kSelected,      // the file manager shows the file, or the folder of one that is gone
    kFolderOpened,  // no file manager answered: the folder was handed to the desktop's opener
    kNotShown,      // nothing could show it
  };
  using Done = std::function<void(Shown)>;

  virtual ~FileManager() = default;
  // Returns at once; done is called later on the main thread. A file that is no longer there (a typist moved it)
  // has the nearest folder of its path that still is shown instead.
  virtual void showFile(const std::string& path, Done done = {}) = 0;

  // The file manager of the user's session.
  static std::unique_ptr<FileManager> forSession();
};

}  // namespace lunvik
