/*
 * Checks the three reports on a finished job: a JSON object, a localized sentence and an exit
 * status. Each takes a pointer to the job's record, and null stands for a run that has none. The
 * table localizer returns short fixed texts, so the order of the counts and the plural form chosen
 * for each can be read directly from the expected strings.
 */
#include "cli/RunResult.h"

#include <gtest/gtest.h>

#include "common/ILocalizer.h"
#include "download/JobSummary.h"

namespace lunvik {
namespace {

// Two plural forms, the first for 1, as English has them.
class TableLocalizer final : public ILocalizer {
 public:
  // A text asked for without a count gets the plural form, as 2 is not 1.
  std::string text(std::string_view key) const override { return countedText(key, 2); }
  std::string countedText(std::string_view key, std::int64_t count) const override {
    const bool one = count == 1;
    if (key == run_result::kUnreadableKey) return one ? "; %1 folder unreadable" : "; %1 folders unreadable";
    // The five places take finished phrases, not bare numbers, so that each count can choose its
    // own plural.
    if (key == job_summary::kSummaryKey) return "%1, %2, %3, %4, %5";
    if (key == job_summary::kNewKey) return "%1 copied";
    if (key == job_summary::kDuplicatesKey) return "%1 there";
    if (key == job_summary::kFailedKey) return "%1 failed";
    if (key == job_summary::kRenamedKey) return one ? "%1 file renamed" : "%1 files renamed";
    if (key == job_summary::kSkippedKey) return "%1 skipped";
    return std::string(key);
  }
};

TEST(RunResultTest, TellsTheFiveCountsInRecordOrder) {
  JobResult result;
  result.copiedCount = 3;
  result.duplicateCount = 1;
  result.renamedCount = 2;
  result.skippedCount = 9000000000;  // beyond 32 bits
  EXPECT_EQ(run_result::json(&result),
            R"({"copied":3,"duplicates":1,"errors":0,"renamed":2,"skipped":9000000000,"unreadable":0})");
  EXPECT_EQ(run_result::summary(TableLocalizer(), &result),
            "3 copied, 1 there, 0 failed, 2 files renamed, 9000000000 skipped");
  // Duplicates, renamed and skipped files leave the run a success; a single error below turns it
  // into 1.
  EXPECT_EQ(run_result::exitStatus(&result), 0);

  result.errorCount = 1;
  EXPECT_EQ(run_result::exitStatus(&result), 1);
}

// Unreadable folders fail the run even with no errors counted. The sentence mentions them only
// when there are some: the test above, with none, expects no such part.
TEST(RunResultTest, AnUnreadableFolderIsCountedToldAndFailsTheRun) {
  JobResult result;
  result.copiedCount = 1;
  result.unreadableCount = 2;
  EXPECT_EQ(run_result::json(&result),
            R"({"copied":1,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":2})");
  EXPECT_EQ(run_result::summary(TableLocalizer(), &result),
            "1 copied, 0 there, 0 failed, 0 files renamed, 0 skipped; 2 folders unreadable");
  EXPECT_EQ(run_result::exitStatus(&result), 1);
  // Each count has its own plural form.
  result.renamedCount = 1;
  // One takes the singular in both phrases, whereas zero takes the plural, as in "0 files renamed"
  // above.
  result.unreadableCount = 1;
  EXPECT_EQ(run_result::summary(TableLocalizer(), &result),
            "1 copied, 0 there, 0 failed, 1 file renamed, 0 skipped; 1 folder unreadable");
}

// The zeros alone would look like a run with nothing to do, so the exit status has to tell the
// failure.
TEST(RunResultTest, NoRecordReadsAsZerosAndFails) {
  EXPECT_EQ(run_result::json(nullptr),
            R"({"copied":0,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":0})");
  EXPECT_EQ(run_result::summary(TableLocalizer(), nullptr), "0 copied, 0 there, 0 failed, 0 files renamed, 0 skipped");
  EXPECT_EQ(run_result::exitStatus(nullptr), 1);
  // The error text becomes the last member, which is left out altogether when no text is given.
  EXPECT_EQ(
      run_result::json(nullptr, "source missing"),
      R"({"copied":0,"duplicates":0,"errors":0,"renamed":0,"skipped":0,"unreadable":0,"error":"source missing"})");
  // Without a text the key itself is the summary.
  EXPECT_EQ(run_result::summary(KeyLocalizer(), nullptr), "DOWNLOAD_FINISHED_@d_@d_@d_@d_@d");
}

}  // namespace
}  // namespace lunvik
