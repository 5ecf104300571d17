/*
 * Reduces the sources to their distinct mount roots, then ejects these one after another, waiting
 * for each answer before the next. A root without recorder folders is never passed to the ejector.
 * Each outcome is told on err, and one that is not safe to unplug makes the status 1.
 */
#include "cli/SourceEject.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QEventLoop>

#include "automount/UDisks2Ejector.h"
#include "common/ILocalizer.h"
#include "common/Log.h"
#include "common/OutsideText.h"
#include "common/PathText.h"
#include "device/RecorderEject.h"
#include "device/RecorderMountPolicy.h"

namespace lunvik {

int ejectSources(const std::vector<std::string>& sources, const ILocalizer& localizer, QDBusConnection bus,
                 std::FILE* err) {
  UDisks2Ejector ejector(std::move(bus));
  // Each disk once, found before any is ejected: a source's path leads nowhere once its disk is gone.
  std::vector<std::string> roots;
  for (const std::string& source : sources) {
    const std::string root = mountRootOf(source);
    // Two folders on the same disk share a root, which is kept once, in the order first met.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  int status = 0;
  for (const std::string& root : roots) {
    // A root with no last component, such as /, is shown whole.
    const std::string name(lastPathComponent(root).empty() ? std::string_view(root) : lastPathComponent(root));
    // Stands when the folder check below fails and no eject is tried.
    EjectOutcome outcome = EjectOutcome::kNotARecorder;
    std::string message;
    if (holdsRecorderFolders(root)) {
      std::optional<EjectOutcome> answer;
      QEventLoop loop;
      ejector.eject(root, [&](EjectOutcome o, const std::string& m) {
        answer = o;
        message = m;
        loop.quit();
      });
      // If the callback has already run inside eject(), its quit() came before exec() and would
      // not end it, so the loop is skipped.
      if (!answer) loop.exec();
      outcome = *answer;
    } else {
      LOG_INFO("Not ejecting {}: {}", root, describe(outcome));
    }
    const std::string text = fillPlaceholders(localizer.text(ejectTextKey(outcome)), {name, message});
    if (safeToUnplug(outcome)) {
      std::fprintf(err, "%s: %s\n", localizer.text("EJECT_DONE_TITLE").c_str(), forTerminal(text).c_str());
    } else {
      std::fprintf(err, "lunvik-download: %s: %s\n", localizer.text("EJECT_FAILED_TITLE").c_str(),
                   forTerminal(text).c_str());
      status = 1;
    }
  }
  std::fflush(err);
  return status;
}

}  // namespace lunvik
