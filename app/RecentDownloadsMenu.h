#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/IDownloadHistory.h"

class QMenu;

namespace lunvik {

class HistoryStore;
class ILocalizer;

// The last dictations copied (under their own name or a numbered one), newest first.
std::vector<HistoryRecord> recentDownloads(HistoryStore& store, std::size_t count = 10);

// Fills the tray's "Recent Downloads" menu anew: the last ten dictations copied, each named by its copy's file name
// and when, showing its copy in the file manager when clicked; a greyed line where there are none.
void fillRecentDownloads(QMenu& menu, HistoryStore& store, const ILocalizer& localizer,
                         const std::function<void(const std::string& copyPath)>& show);

}  // namespace lunvik
