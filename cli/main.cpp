#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QtGlobal>

#include "cli/CliOptions.h"
#include "cli/DictationListing.h"
#include "cli/DownloadRun.h"
#include "cli/HistoryListing.h"
#include "cli/SourceEject.h"
#include "common/DescriptorLimit.h"
#include "common/Log.h"
#include "common/MemorySettings.h"
#include "common/OutsideText.h"
#include "common/SettingsKeys.h"
#include "history/HistoryLocation.h"
#include "history/HistoryStore.h"
#include "qtcore/QtLocalizer.h"
#include "qtcore/QtSettings.h"

namespace {

// Log lines go to rolling log files of this program's own in the agent's log folder; nothing of the log reaches the
// terminal unless those files cannot be written.
void installLogging() {
  lunvik::log::RollingOptions options;
  options.baseName = "lunvik-download";
  lunvik::log::installRollingFileLogger(options);
  qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { LOG_WARN("Qt: {}", message.toStdString()); });
}

// The user's download history, its problems told on standard error.
lunvik::HistoryOptions historyOptions(const lunvik::ISettings& settings, std::function<void(const std::string&)> warn,
                                      const lunvik::ILocalizer& localizer) {
  lunvik::HistoryOptions history;
  history.path = lunvik::history_files::defaultHistoryPath();
  history.retentionDays = settings.intValue(lunvik::settings::kHistoryRetentionDays);
  // A run is short and often: the header and the size are checked, the agent reads the whole file at its start.
  history.checkWholeFile = false;
  history.onProblem = [warn = std::move(warn), &localizer](const lunvik::HistoryProblem& problem) {
    warn(lunvik::historyProblemText(problem, localizer));
  };
  return history;
}

void warnOnTerminal(const std::string& text) {
  std::fprintf(stderr, "lunvik-download: %s\n", lunvik::forTerminal(text).c_str());
}

// Prints the rows of the download history, newest first; exit status 1 when it cannot be read.
int history(const lunvik::CliOptions& options, const lunvik::ILocalizer& localizer) {
  lunvik::QtSettings store;
  lunvik::registerSettingsDefaults(store);
  lunvik::HistoryStore history(historyOptions(store, warnOnTerminal, localizer));
  if (!history.available()) return 1;
  lunvik::HistoryQuery query;
  query.sinceUnix = options.sinceUnix;
  query.limit = options.limit.value_or(-1);
  const auto rows = history.query(query);
  if (options.json) {
    for (const auto& row : rows) std::fprintf(stdout, "%s\n", lunvik::HistoryListing::jsonLine(row).c_str());
  } else {
    std::fputs(lunvik::HistoryListing::table(rows, localizer).c_str(), stdout);
  }
  std::fflush(stdout);
  return history.available() ? 0 : 1;
}

// Everything that uses the store and the log ends inside: main closes the log only after.
int download(const lunvik::CliOptions& options, const lunvik::ILocalizer& localizer) {
  lunvik::QtSettings store;
  lunvik::registerSettingsDefaults(store);
  // Options change this run only: they are written to the overlay, never to the user's store.
  lunvik::MemorySettings overlay(&store);
  lunvik::applyOverrides(options, overlay);

  lunvik::DownloadRun::Output output;
  // A dry run's lines would only tear through a progress line.
  output.progress = !options.quiet && !options.dryRun && ::isatty(STDERR_FILENO) == 1;
  output.width = lunvik::ProgressBar::terminalWidth(STDERR_FILENO);
  lunvik::DownloadRun run(options, overlay, localizer, output);
  // A dry run reads the history only to tell what was downloaded before: it writes nothing, there as elsewhere.
  std::optional<lunvik::HistoryStore> history;
  if (!options.dryRun || overlay.boolValue(lunvik::settings::kDownloadEachDictationOnce)) {
    auto historySettings = historyOptions(
        overlay, [&run](const std::string& text) { run.warn(text); }, localizer);
    if (options.dryRun) historySettings.retentionDays = 0;
    history.emplace(std::move(historySettings));
    run.setHistory(&*history);
  }
  return run.exec();
}

// Prints what the headers of the sources' dictations say; exit status 1 when any of them could not be read.
int list(const lunvik::CliOptions& options, const lunvik::ILocalizer& localizer) {
  const auto result = lunvik::DictationListing::read(options.sources, localizer);
  for (const std::string& problem : result.problems) {
    std::fprintf(stderr, "lunvik-download: %s\n", lunvik::forTerminal(problem).c_str());
  }
  if (options.json) {
    for (const auto& dictation : result.dictations) {
      std::fprintf(stdout, "%s\n", lunvik::DictationListing::jsonLine(dictation).c_str());
    }
  } else {
    std::fputs(lunvik::DictationListing::table(result.dictations, localizer).c_str(), stdout);
  }
  std::fflush(stdout);
  return result.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using lunvik::ParsedArguments;
  lunvik::raiseDescriptorLimit();
  // The desktop's language from the first message on, usage errors included.
  const lunvik::QtLocalizer localizer;
  const ParsedArguments parsed = lunvik::parseArguments(std::vector<std::string>(argv + 1, argv + argc), localizer);
  switch (parsed.action) {
    case ParsedArguments::Action::Help:
      std::fputs(lunvik::usageText(localizer).c_str(), stdout);
      return 0;
    case ParsedArguments::Action::Version:
      std::printf("lunvik-download %s\n", LUNVIK_VERSION);
      return 0;
    case ParsedArguments::Action::UsageError:
      std::fprintf(stderr, "lunvik-download: %s\n%s\n", lunvik::forTerminal(parsed.error).c_str(),
                   lunvik::fillPlaceholders(localizer.text("USAGE_TRY_HELP_@"), {"lunvik-download"}).c_str());
      return 2;
    case ParsedArguments::Action::Run:
      break;
  }

  installLogging();
  lunvik::CliOptions options = parsed.options;
  options.sources = lunvik::distinctSources(options.sources);
  int status = options.history ? history(options, localizer)
               : options.list  ? list(options, localizer)
                               : download(options, localizer);
  if (options.eject) {
    // After the run, whose end has written out the recorder's changes.
    const QCoreApplication app(argc, argv);
    if (lunvik::ejectSources(options.sources, localizer, QDBusConnection::systemBus(), stderr) != 0) status = 1;
  }
  qInstallMessageHandler(nullptr);
  lunvik::log::shutdown();
  return status;
}
