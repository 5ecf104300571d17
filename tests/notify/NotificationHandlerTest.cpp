/*
 * Runs a notification handler against a fake main thread and a recording panel, and checks what is
 * on screen at which millisecond of virtual time. Entries, progress and hide requests go in on the
 * test's own thread or on others. The handler posts its display work to the fake main thread,
 * which moves only when the test calls runPending or advance, and the panel writes down what it is
 * told. The expected times rest on two defaults of the handler: an entry gives way to a waiting
 * one after 300 ms, and otherwise its slot lasts 5000 ms.
 */
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "notify/NotificationHandler.h"
#include "support/FakeMainThread.h"

namespace lunvik {
namespace {

using namespace std::chrono_literals;
using testing::FakeMainThread;

// Keeps what the panel shows and when each entry came on screen or the panel went away, in virtual time.
class RecordingPanel final : public INotificationPanel {
 public:
  // Equality is defaulted so that a whole history can be compared in one EXPECT_EQ; a wrong time
  // fails just as a wrong title does.
  struct Shown {
    long long atMs;
    std::string title;
    bool operator==(const Shown&) const = default;
  };

  // The clock is kept by reference, so the fake main thread has to outlive the panel.
  explicit RecordingPanel(const FakeMainThread& clock) : clock_(clock) {}

  // Overwrites the fields of the entry before, while shown_ and texts_ keep growing; an entry
  // shown again with a changed text adds to both. There is no lock, so the recording relies on
  // being called on the thread that drives the fake main thread.
  void show(const NotificationEntry& entry) override {
    title_ = entry.title;
    message_ = entry.text;
    warning_ = entry.warning;
    progressShown_ = entry.showProgress;
    progressAtShow_ = entry.progress;
    visible_ = true;
    shown_.push_back({clock_.now().count(), title_});
    texts_.emplace_back(clock_.now().count(), title_ + ": " + message_);
  }
  // Keeps the handler's callback, so that a test can play the user's click by calling dismiss_
  // itself.
  void setOnDismiss(std::function<void()> dismiss) override { dismiss_ = std::move(dismiss); }
  // The check makes a stray update fail whichever test caused it. The title stored beside the
  // count is the one showing now, which tells what entry the update landed on.
  void showProgress(const NotificationProgress& progress) override {
    EXPECT_TRUE(visible_ && progressShown_) << "progress for an entry that shows none";
    updates_.push_back({title_, progress.filesDone});
  }
  // A hide counts only while the panel is visible, so repeated hides leave a single time in the
  // list.
  void hide() override {
    if (visible_) hiddenAtMs_.push_back(clock_.now().count());
    visible_ = false;
  }

  const FakeMainThread& clock_;
  std::string title_, message_, warning_;
  bool progressShown_ = false;
  // What the entry itself brought along, as opposed to updates_; empty means it came up with no
  // progress known yet.
  std::optional<NotificationProgress> progressAtShow_;
  // The title on screen and the files done of each progress update.
  std::vector<std::pair<std::string, std::int64_t>> updates_;
  bool visible_ = false;
  std::vector<Shown> shown_;
  std::vector<long long> hiddenAtMs_;
  // When each text came on screen, with its title.
  std::vector<std::pair<long long, std::string>> texts_;
  std::function<void()> dismiss_;

  // When the panel first showed the text, -1 if never.
  long long firstShowing(const std::string& text) const {
    // Texts are stored in the order shown, so the first match is the earliest. A part of "title:
    // message" is enough, so a file name inside a list is found too.
    for (const auto& [at, shown] : texts_) {
      if (shown.find(text) != std::string::npos) return at;
    }
    return -1;
  }
};

class NotificationHandlerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the handler goes before the panel and the fake main
  // thread it was given. Keep it declared last.
  FakeMainThread main_;
  RecordingPanel panel_{main_};
  NotificationHandler handler_{main_, panel_};
};

// Three entries are queued at 0 ms. A and B have others waiting behind them and give way after 300
// ms each; C comes up at 600 ms with nothing behind it and keeps its full slot, to 600 + 5000 =
// 5600 ms. What happens then depends on whether hideWindow was called meanwhile.
TEST_F(NotificationHandlerTest, EachEntryGivesWayAfterTheShortestShowAndTheLastHoldsOrHides) {
  for (bool hideMeanwhile : {false, true}) {
    SCOPED_TRACE(hideMeanwhile ? "hideWindow during the queue" : "no hideWindow");
    // Each pass needs fresh objects, as the first one leaves the clock at 65600 ms and the panel's
    // lists filled.
    FakeMainThread main;
    RecordingPanel panel(main);
    NotificationHandler handler(main, panel);

    handler.addNotification("A", "first");
    handler.addNotification("B", "second");
    handler.addNotification("C", "third");
    EXPECT_TRUE(panel.shown_.empty()) << "the display request waits for the main thread";

    main.runPending();
    main.advance(3000ms);
    // C is in its slot at 3000 ms, so this request is remembered and takes effect when the slot
    // ends.
    if (hideMeanwhile) handler.hideWindow();
    main.advance(2599ms);  // 5.599 s: the last slot is not over yet
    const std::vector<RecordingPanel::Shown> expected = {{0, "A"}, {300, "B"}, {600, "C"}};
    EXPECT_EQ(panel.shown_, expected);
    EXPECT_TRUE(panel.visible_);
    EXPECT_TRUE(panel.hiddenAtMs_.empty());

    main.advance(1ms);
    if (hideMeanwhile) {
      EXPECT_EQ(panel.hiddenAtMs_, std::vector<long long>{5600});
    } else {
      EXPECT_TRUE(panel.visible_) << "held with the last entry";
      EXPECT_EQ(panel.title_, "C");
      main.advance(60s);
      EXPECT_TRUE(panel.visible_);
      // No slot is running any more, so the panel goes away inside this call, at 5600 + 60000 =
      // 65600 ms, without a task having to run first.
      handler.hideWindow();
      EXPECT_EQ(panel.hiddenAtMs_, std::vector<long long>{65600});
    }
    EXPECT_EQ(main.pendingTimers(), 0u);
  }
}

// The last constructor argument sets the shortest show to 0 ms. B then replaces A within the same
// runPending, and C follows without the clock moving, so all three carry time 0 and none is
// skipped.
TEST(NotificationHandlerTranscript, WithoutAShortestShowEveryEntryShowsAsItComes) {
  FakeMainThread main;
  RecordingPanel panel(main);
  NotificationHandler handler(main, panel, nullptr, 0ms);
  handler.addNotification("A", "first");
  handler.addNotification("B", "second");
  main.runPending();
  handler.addNotification("C", "third");
  main.runPending();
  const std::vector<RecordingPanel::Shown> expected = {{0, "A"}, {0, "B"}, {0, "C"}};
  EXPECT_EQ(panel.shown_, expected);
}

// After 7000 ms the first entry's slot is over and it is merely held, so a new entry has nothing
// to wait for. The panel is not hidden in between, and the indicator goes because the new entry
// asks for none.
TEST_F(NotificationHandlerTest, EntryWhileHeldIsShownAtOnce) {
  handler_.addNotification("Download started", "Tavo", true, "");
  main_.advance(7000ms);
  ASSERT_TRUE(panel_.visible_);

  handler_.addNotification("Download error", "file.dss");
  main_.runPending();
  const std::vector<RecordingPanel::Shown> expected = {{0, "Download started"}, {7000, "Download error"}};
  EXPECT_EQ(panel_.shown_, expected);
  EXPECT_FALSE(panel_.progressShown_);
  EXPECT_TRUE(panel_.hiddenAtMs_.empty());
}

// A has had 1000 ms when B is queued, more than the shortest show, so B appears at once and its
// slot ends at 1000 + 5000 = 6000 ms. Only then does the hide take effect; it neither cuts a slot
// short nor drops an entry.
TEST_F(NotificationHandlerTest, HideWindowDuringSlotWaitsForTheQueueToDrain) {
  handler_.addNotification("A", "a");
  main_.runPending();
  main_.advance(1000ms);
  handler_.hideWindow();
  EXPECT_TRUE(panel_.visible_) << "the slot is not cut short";
  handler_.addNotification("B", "b");  // asks for the panel to be held again
  handler_.hideWindow();               // and the last word withdraws it
  main_.advance(10000ms);
  const std::vector<RecordingPanel::Shown> expected = {{0, "A"}, {1000, "B"}};
  EXPECT_EQ(panel_.shown_, expected);
  EXPECT_EQ(panel_.hiddenAtMs_, std::vector<long long>{6000});
}

// The later call wins: adding B withdraws the hide asked for before it. At 30000 ms B's slot is
// long over, so a visible panel is one that is held, not one still in its slot.
TEST_F(NotificationHandlerTest, AddAfterHideWindowHoldsThePanelAgain) {
  handler_.addNotification("A", "a");
  main_.runPending();
  handler_.hideWindow();
  handler_.addNotification("B", "b");
  main_.advance(30000ms);
  EXPECT_TRUE(panel_.visible_);
  EXPECT_EQ(panel_.title_, "B");
}

// Here hideWindow comes after a display request was posted but before it ran. The handler has to
// count the waiting entry, or the held panel would vanish and come straight back. Late shows at
// 6000 ms, so the hide falls due at 6000 + 5000 = 11000 ms.
TEST_F(NotificationHandlerTest, HideWindowBeforeTheDisplayRequestRuns) {
  // Bring the panel up and hold it.
  handler_.addNotification("Held", "x");
  main_.advance(6000ms);
  ASSERT_TRUE(panel_.visible_);

  handler_.addNotification("Late", "y");
  handler_.hideWindow();
  EXPECT_TRUE(panel_.hiddenAtMs_.empty()) << "not hidden under the entry about to come";

  main_.runPending();
  EXPECT_TRUE(panel_.visible_);
  EXPECT_EQ(panel_.title_, "Late");
  main_.advance(4999ms);
  EXPECT_TRUE(panel_.visible_);
  main_.advance(1ms);
  EXPECT_EQ(panel_.hiddenAtMs_, std::vector<long long>{11000});
}

TEST_F(NotificationHandlerTest, EachEntryPutsItsOwnLinesAndIndicator) {
  struct Case {
    bool showProgress;
    std::string warning;
  };
  const Case cases[] = {{true, "Write protection is on"}, {false, ""}, {true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning + (c.showProgress ? " with indicator" : " without indicator"));
    // The leftover value makes an empty warning visible as a change: it goes away only if the
    // panel really was shown this entry.
    panel_.warning_ = "stale";
    handler_.addNotification("Title", "Text", c.showProgress, c.warning);
    main_.advance(5100ms);
    EXPECT_EQ(panel_.title_, "Title");
    EXPECT_EQ(panel_.message_, "Text");
    EXPECT_EQ(panel_.warning_, c.warning);
    EXPECT_EQ(panel_.progressShown_, c.showProgress);
  }
}

// Progress of a made-up job of 40 files with 3'000'000 bytes each: 5 files done give 15'000'000 of
// 120'000'000 bytes. A count above 40 is passed on as it is.
NotificationProgress filesDone(std::int64_t done) { return {done, 40, done * 3'000'000, 120'000'000}; }

TEST_F(NotificationHandlerTest, ProgressOfTheEntryOnScreenIsCoalescedIntoOneUpdate) {
  handler_.addNotification("Download started", "Tavo", true, "");
  main_.runPending();
  // A copy thread reporting per file, faster than the main thread runs.
  std::thread copier([this] {
    for (int done = 1; done <= 40; ++done) handler_.setProgress(filesDone(done));
  });
  // Joining first makes the number of pending tasks final: all 40 reports are in before the main
  // thread runs any task.
  copier.join();
  EXPECT_EQ(main_.pendingTasks(), 1u) << "one update waits, however many were reported";
  main_.runPending();
  using Updates = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(panel_.updates_, (Updates{{"Download started", 40}})) << "the latest";

  // Held on screen after its slot, it still shows the job's progress.
  main_.advance(20000ms);
  // The earlier update has been delivered, so this report needs a task of its own. If the handler
  // still took one to be waiting, nothing would arrive.
  handler_.setProgress(filesDone(41));
  main_.runPending();
  ASSERT_EQ(panel_.updates_.size(), 2u);
  EXPECT_EQ(panel_.updates_.back(), (std::pair<std::string, std::int64_t>{"Download started", 41}));
}

// Figures reported before their entry shows have to travel with it: 3 and then 5 files are
// reported, and the entry comes up with 5 and no separate update. In the second pass another entry
// holds the screen for its first 300 ms, and the figures must wait without touching it.
TEST_F(NotificationHandlerTest, ProgressWhileQueuedComesWithTheEntryWhenItShows) {
  for (bool waitsBehindAnother : {false, true}) {
    SCOPED_TRACE(waitsBehindAnother ? "behind another entry" : "display request not yet run");
    FakeMainThread main;
    RecordingPanel panel(main);
    NotificationHandler handler(main, panel);
    if (waitsBehindAnother) {
      handler.addNotification("Download finished", "1 new");
      main.runPending();
    }
    handler.addNotification("Download started", "Tavo", true, "");
    handler.setProgress(filesDone(3));
    handler.setProgress(filesDone(5));
    main.runPending();
    if (waitsBehindAnother) {
      EXPECT_TRUE(panel.updates_.empty()) << "not on the entry before";
      EXPECT_FALSE(panel.progressAtShow_);
      main.advance(5100ms);
    }
    EXPECT_EQ(panel.title_, "Download started");
    ASSERT_TRUE(panel.progressAtShow_);
    EXPECT_EQ(panel.progressAtShow_->filesDone, 5);
    EXPECT_TRUE(panel.updates_.empty());
  }
}

TEST_F(NotificationHandlerTest, ProgressNeverLandsOnAnotherEntry) {
  handler_.addNotification("Download started", "Tavo", true, "");
  main_.runPending();
  handler_.addNotification("Download error", "A.DSS");
  // The error waits only for the shortest show of 300 ms, so it is on screen when this returns.
  main_.advance(5000ms);
  handler_.setProgress(filesDone(7));  // posted while the start entry shows, run after the error replaced it
  main_.advance(100ms);
  main_.runPending();
  EXPECT_EQ(panel_.title_, "Download error");
  handler_.setProgress(filesDone(8));
  main_.runPending();
  EXPECT_TRUE(panel_.updates_.empty());

  // Nor on the next job's start entry, which begins busy.
  handler_.addNotification("Download started", "Tavo 2", true, "");
  main_.advance(5100ms);
  EXPECT_EQ(panel_.message_, "Tavo 2");
  // The counts 7 and 8 belong to the job before and must not be carried over into this entry.
  EXPECT_FALSE(panel_.progressAtShow_);
  EXPECT_TRUE(panel_.updates_.empty());
}

// The first handler dies with A on screen, its slot running and B queued; the second dies before
// the request for C has run. The fake main thread outlives both and still reaches what they left
// behind, so those tasks and timers have to notice that their handler is gone. A stays the only
// entry shown.
TEST(NotificationHandlerLifetime, RequestsAndTimersLeftBehindDoNothing) {
  FakeMainThread main;
  RecordingPanel panel(main);
  {
    NotificationHandler handler(main, panel);
    handler.addNotification("A", "a");
    main.runPending();
    handler.addNotification("B", "b");
  }
  {
    NotificationHandler handler(main, panel);
    handler.addNotification("C", "c");
  }
  main.advance(20000ms);
  EXPECT_EQ(panel.shown_.size(), 1u);
}

// The order between threads is left open. What counts is that each thread's own entries appear
// once and in the order added, and that neighbours on screen are at least 300 ms apart.
TEST(NotificationHandlerThreads, EveryEntryFromManyThreadsIsShownOnceInItsThreadsOrder) {
  FakeMainThread main;
  RecordingPanel panel(main);
  NotificationHandler handler(main, panel);
  constexpr int kThreads = 8;
  constexpr int kPerThread = 100;

  // A start gate: the threads spin on it until all of them exist, so that their calls really
  // overlap.
  std::atomic<bool> go{false};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        // The title carries the origin, such as "3:42" for entry 42 of thread 3, and is taken
        // apart again below.
        handler.addNotification(std::to_string(t) + ":" + std::to_string(i), "text", i % 2 == 0);
      }
      ++finished;
    });
  }
  go = true;
  // Let slots end and entries start while the other threads are still adding.
  while (finished.load() < kThreads) main.advance(1000ms);
  for (auto& thread : threads) thread.join();
  // 800 entries at 300 ms need 240 s, and the last slot adds 5 s. Allowing 400 ms for each gives
  // 320 s, enough to drain the queue whatever was shown before.
  main.advance(std::chrono::milliseconds(400LL * kThreads * kPerThread));

  ASSERT_EQ(panel.shown_.size(), static_cast<std::size_t>(kThreads * kPerThread));
  // The map supplies 0 for a thread seen for the first time, so a lost or repeated entry shows up
  // as an index that is not the next one.
  std::map<int, int> nextOf;
  for (std::size_t k = 0; k < panel.shown_.size(); ++k) {
    const auto& title = panel.shown_[k].title;
    const int thread = std::stoi(title.substr(0, title.find(':')));
    const int index = std::stoi(title.substr(title.find(':') + 1));
    EXPECT_EQ(index, nextOf[thread]++) << "lost, repeated or out of order: " << title;
    if (k > 0) {
      EXPECT_GE(panel.shown_[k].atMs - panel.shown_[k - 1].atMs, 300) << "shown too briefly before " << title;
    }
  }
  EXPECT_TRUE(panel.visible_);
  EXPECT_EQ(main.pendingTimers(), 0u);
}

// A job's news, however much of it, is on screen within a second of happening; its failures grow one entry.
TEST(NotificationHandlerNews, EveryFailureAndTheSummaryShowWithinASecondAndTheNextJobIsNotHeldBack) {
  struct Case {
    const char* name;
    std::chrono::milliseconds betweenFailures;
  };
  for (const Case& c : {Case{"failures 100 ms apart", 100ms}, Case{"all at once", 0ms}}) {
    SCOPED_TRACE(c.name);
    FakeMainThread main;
    RecordingPanel panel(main);
    NotificationHandler handler(main, panel);
    constexpr int kFailures = 50;

    NotificationEntry started;
    started.title = "Download started";
    started.text = "job 1";
    started.showProgress = true;
    started.kind = NotificationKind::DownloadStarted;
    handler.addNotification(started);
    main.runPending();
    handler.setProgress({3, 60, 0, 0});
    std::vector<long long> failedAt;
    for (int i = 0; i < kFailures; ++i) {
      // With 0 ms the clock stands still and all 50 failures share one time; the other case
      // spreads them over 5000 ms.
      main.advance(c.betweenFailures);
      NotificationEntry failed;
      failed.title = "Download error";
      failed.text = "file" + std::to_string(i) + ".dss";
      failed.warning = "The download folder is read-only.";
      failed.kind = NotificationKind::DownloadFailed;
      handler.addNotification(failed);
      failedAt.push_back(main.now().count());
      main.runPending();
    }
    NotificationEntry summary;
    summary.title = "Download finished";
    summary.text = "0 new, 50 errors";
    summary.kind = NotificationKind::DownloadFinished;
    handler.addNotification(summary);
    const long long endedAt = main.now().count();
    // The job's end asks for the panel to go, and the next job starts at once. Its entry must
    // neither fall to the hide nor queue behind the failures: 50 separate entries at 300 ms would
    // hold it back for 15 s.
    handler.hideWindow();
    started.text = "job 2";
    handler.addNotification(started);
    const long long nextAt = main.now().count();
    main.advance(2000ms);

    // The list of the last three is still growing when burst entries pile up: only the last few need be seen.
    const int firstChecked = c.betweenFailures.count() == 0 ? kFailures - 3 : 0;
    for (int i = firstChecked; i < kFailures; ++i) {
      // The name is matched with its ending, so file4.dss is not taken for file14.dss or
      // file40.dss.
      const long long at = panel.firstShowing("file" + std::to_string(i) + ".dss");
      ASSERT_GE(at, 0) << "file" << i << " never shown";
      EXPECT_LE(at - failedAt[i], 1000) << "file" << i;
    }
    const long long summaryAt = panel.firstShowing("0 new, 50 errors");
    ASSERT_GE(summaryAt, 0);
    EXPECT_LE(summaryAt - endedAt, 1000);
    const long long nextShownAt = panel.firstShowing("job 2");
    ASSERT_GE(nextShownAt, 0);
    EXPECT_LE(nextShownAt - nextAt, 1000);

    // One entry for all the failures: the panel changed entry only for the start, the failures, the summary and
    // the next start.
    std::vector<std::string> titles;
    // The failure entry is shown again under the same title as it grows, so repeats in a row are
    // folded into one before comparing.
    for (const auto& shown : panel.shown_) {
      if (titles.empty() || titles.back() != shown.title) titles.push_back(shown.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Download started", "Download error", "Download finished",
                                                "Download started"}));
    const long long lastFailure = panel.firstShowing("file49.dss");
    for (const auto& [at, text] : panel.texts_) {
      // Only the text in which the last failure first appeared is checked, since earlier showings
      // list other files.
      if (at != lastFailure || text.find("file49.dss") == std::string::npos) continue;
      EXPECT_NE(text.find("file47.dss"), std::string::npos) << text;
      EXPECT_EQ(text.find("file46.dss"), std::string::npos) << "only the last three are listed: " << text;
      // The line for the failures no longer listed appears here as its bare text key.
      EXPECT_NE(text.find("DOWNLOAD_ERRORS_MORE_@d"), std::string::npos) << text;
    }
  }
}

// The failure entry does not ask for progress itself; it gets the indicator and the latest figures
// because a job is running. The same entry added after hideWindow comes up without them, so it is
// the handler that decides this, not the entry.
TEST_F(NotificationHandlerTest, TheFailureEntryOfARunningJobCarriesItsProgress) {
  NotificationEntry started;
  started.title = "Download started";
  started.showProgress = true;
  started.kind = NotificationKind::DownloadStarted;
  handler_.addNotification(started);
  main_.runPending();
  handler_.setProgress({1, 4, 0, 0});
  main_.advance(1000ms);
  NotificationEntry failed;
  failed.title = "Download error";
  failed.kind = NotificationKind::DownloadFailed;
  handler_.addNotification(failed);
  main_.runPending();
  EXPECT_EQ(panel_.title_, "Download error");
  EXPECT_TRUE(panel_.progressShown_);
  ASSERT_TRUE(panel_.progressAtShow_);
  EXPECT_EQ(panel_.progressAtShow_->filesDone, 1);
  handler_.setProgress({2, 4, 0, 0});
  main_.runPending();
  ASSERT_FALSE(panel_.updates_.empty());
  EXPECT_EQ(panel_.updates_.back(), (std::pair<std::string, std::int64_t>{"Download error", 2}));

  handler_.hideWindow();
  handler_.addNotification(failed);  // no job runs: a failure on its own
  main_.advance(1000ms);
  EXPECT_FALSE(panel_.progressShown_);
}

// Calling dismiss_ stands for a click. The first, at 100 ms, brings B up although A has not had
// its 300 ms; the second finds nothing waiting and hides the panel. Slots begun for A and B must
// not act later, or they could hide or replace an entry that came after.
TEST_F(NotificationHandlerTest, AClickDismissesTheEntryAndNewerNewsStillComes) {
  handler_.addNotification("A", "a");
  handler_.addNotification("B", "b");
  main_.runPending();
  ASSERT_TRUE(panel_.dismiss_);
  main_.advance(100ms);
  panel_.dismiss_();
  EXPECT_EQ(panel_.title_, "B") << "the waiting entry takes its place at once";
  panel_.dismiss_();
  EXPECT_FALSE(panel_.visible_);
  EXPECT_EQ(panel_.hiddenAtMs_, std::vector<long long>{100});
  main_.advance(10s);
  EXPECT_EQ(panel_.hiddenAtMs_, std::vector<long long>{100}) << "the slots that were running do nothing";

  handler_.addNotification("C", "c");
  main_.runPending();
  EXPECT_TRUE(panel_.visible_);
  EXPECT_EQ(panel_.title_, "C");
}

}  // namespace
}  // namespace lunvik
