// The tray menu's history items over a real store: "Recent Downloads" with the last ten copies, each shown in its
// folder on a click, and "Download History…", which opens the window.

#include "app/RecentDownloadsMenu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/TrayMenu.h"
#include "common/ILocalizer.h"
#include "history/HistoryStore.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

// Answers a key with the key itself in angle brackets, so a test can tell from a menu text which
// key was asked for. The one pattern lets the history lines show where the file name goes in.
class MenuTexts final : public ILocalizer {
 public:
  MenuTexts() = default;
  std::string text(std::string_view key) const override {
    if (key == "MENU_RECENT_DOWNLOAD_@_@") return "%1 at %2";
    return "<" + std::string(key) + ">";
  }
};

// A Failed row has no copyPath, but a Duplicate row gets one like a real copy, so a missing path
// is not what keeps it out of the menu.
HistoryRecord row(const std::string& name, HistoryOutcome outcome, std::int64_t at) {
  HistoryRecord row;
  row.atUnix = at;
  row.recorder = RecorderIdentity{"/media/u/REC", "docked", "DS-9500", "S1", "/media/u/REC"};
  row.dictationPath = name;
  row.outcome = outcome;
  if (outcome != HistoryOutcome::Failed) row.copyPath = "/home/u/Dict/" + name;
  return row;
}

class RecentDownloadsTest : public ::testing::Test {
 protected:
  RecentDownloadsTest() : store_(optionsAt(dir_ / "history.sqlite3")) {}

  static HistoryOptions optionsAt(const std::string& path) {
    HistoryOptions options;
    options.path = path;
    return options;
  }

  std::vector<std::string> texts(const QMenu& menu) {
    std::vector<std::string> found;
    for (const QAction* item : menu.actions()) found.push_back(item->text().toStdString());
    return found;
  }

  // Declared before store_, whose constructor argument is a path in this folder; members are built
  // in this order and destroyed in reverse, so the store is gone before its folder.
  TempDir dir_;
  HistoryStore store_;
  const MenuTexts localizer_;
};

TEST_F(RecentDownloadsTest, TheLastTenCopiesNewestFirstEachShownInItsFolderOnAClick) {
  std::vector<HistoryRecord> rows;
  // Copies under their own name and numbered ones, between files that were not copied this time.
  for (int i = 0; i < 14; ++i) {
    // Rounds lie 60 seconds apart: C13 gets 1800000780, and D13 and X13 follow one and two seconds
    // later. Renamed falls on i = 1, 5, 9 and 13, so the ten expected names hold both outcomes.
    rows.push_back(row("C" + std::to_string(i) + ".DSS", i % 4 == 1 ? HistoryOutcome::Renamed : HistoryOutcome::Copied,
                       1800000000 + i * 60));
    rows.push_back(row("D" + std::to_string(i) + ".DSS", HistoryOutcome::Duplicate, 1800000000 + i * 60 + 1));
    rows.push_back(row("X" + std::to_string(i) + ".DSS", HistoryOutcome::Failed, 1800000000 + i * 60 + 2));
  }
  rows.push_back(row("Tom & Jerry.DSS", HistoryOutcome::Copied, 1800001000));
  store_.record(rows);

  const std::vector<HistoryRecord> recent = recentDownloads(store_);
  ASSERT_EQ(recent.size(), 10u);
  std::vector<std::string> names;
  for (const HistoryRecord& r : recent) names.push_back(r.dictationPath);
  // One Tom plus C13 down to C5 make ten. The newer D and X rows between them take up no place, so
  // the limit counts copies and not rows.
  EXPECT_EQ(names, (std::vector<std::string>{"Tom & Jerry.DSS", "C13.DSS", "C12.DSS", "C11.DSS", "C10.DSS", "C9.DSS",
                                             "C8.DSS", "C7.DSS", "C6.DSS", "C5.DSS"}));

  QMenu menu;
  std::vector<std::string> shown;
  fillRecentDownloads(menu, store_, localizer_, [&shown](const std::string& copy) { shown.push_back(copy); });
  ASSERT_EQ(menu.actions().size(), 10);
  // The file's own "&" is no shortcut.
  EXPECT_TRUE(menu.actions()[0]->text().startsWith(QStringLiteral("Tom && Jerry.DSS at ")));
  EXPECT_EQ(menu.actions()[0]->toolTip(), "/home/u/Dict/Tom & Jerry.DSS");
  // Index 3 is C11, after Tom, C13 and C12; the callback gets the path of the copy, not the name
  // shown in the line.
  menu.actions()[3]->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"/home/u/Dict/C11.DSS"}));

  // Filled anew each time: a later copy comes first.
  store_.record({row("NEW.DSS", HistoryOutcome::Copied, 1800002000)});
  fillRecentDownloads(menu, store_, localizer_, [](const std::string&) {});
  // The same menu was passed again: 10 and not 20 actions means the old lines were removed.
  ASSERT_EQ(menu.actions().size(), 10);
  EXPECT_TRUE(menu.actions()[0]->text().startsWith(QStringLiteral("NEW.DSS at ")));
}

TEST_F(RecentDownloadsTest, NothingCopiedYetIsAGreyedLine) {
  // The store is not empty here: a failed file alone must still give the greyed line.
  store_.record({row("X.DSS", HistoryOutcome::Failed, 1800000000)});
  QMenu menu;
  fillRecentDownloads(menu, store_, localizer_, [](const std::string&) { ADD_FAILURE() << "shown"; });
  EXPECT_EQ(texts(menu), (std::vector<std::string>{"<MENU_RECENT_DOWNLOADS_NONE>"}));
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
}

TEST_F(RecentDownloadsTest, TheTrayMenuFillsTheSubmenuAsItOpensAndOpensTheHistoryWindow) {
  store_.record({row("A.DSS", HistoryOutcome::Copied, 1800000000)});
  TrayMenuActions actions;
  int windows = 0;
  std::vector<std::string> shown;
  actions.fillRecentDownloads = [&](QMenu& submenu) {
    fillRecentDownloads(submenu, store_, localizer_, [&shown](const std::string& copy) { shown.push_back(copy); });
  };
  actions.showHistory = [&windows] { ++windows; };
  // The callbacks hold references to windows and shown, so those are declared before menu and
  // outlive it.
  const auto menu = makeTrayMenu(localizer_, std::move(actions));
  std::vector<std::string> items;
  for (const QAction* item : menu->actions())
    items.push_back(item->isSeparator() ? "-" : item->objectName().toStdString());
  // Later lines reach the items by position, so this order also fixes index 1 as the submenu and 2
  // as the history entry.
  EXPECT_EQ(items,
            (std::vector<std::string>{tray_menu::kOpenDownloadFolder, tray_menu::kRecentDownloads,
                                      tray_menu::kDownloadHistory, tray_menu::kDownloadNow, tray_menu::kStopDownload,
                                      tray_menu::kOpenLogFolder, "-", tray_menu::kPreferences, tray_menu::kQuit}));
  QMenu* recent = menu->actions()[1]->menu();
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(menu->actions()[1]->text(), "<MENU_RECENT_DOWNLOADS>");
  // A tray host may show the submenu as it was when the menu opened, without asking for it again.
  emit menu->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 1);
  recent->actions()[0]->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"/home/u/Dict/A.DSS"}));
  store_.record({row("B.DSS", HistoryOutcome::Copied, 1800000100)});
  // The submenu's own signal refills it as well: two lines, A and B, where appending would have
  // left three.
  emit recent->aboutToShow();
  EXPECT_EQ(recent->actions().size(), 2);

  EXPECT_EQ(menu->actions()[2]->text(), "<MENU_DOWNLOAD_HISTORY>");
  menu->actions()[2]->trigger();
  EXPECT_EQ(windows, 1);
}

}  // namespace
}  // namespace lunvik
