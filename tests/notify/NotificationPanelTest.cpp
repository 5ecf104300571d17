/*
 * Checks the Qt side of a notification: where its window goes, how its message is broken into
 * lines, what the widgets hold and what is painted. Where an entry is involved, a test hands it to
 * a controller through show and reads the widgets back; later figures go in through showProgress,
 * and clicks come out through callbacks set beforehand. A controller keeps its widgets from one
 * show to the next, so some tests show several entries in a row to see that nothing of the last
 * one is left. Qt needs a QApplication before the first widget is made.
 */
#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "common/ILocalizer.h"
#include "notify/BusyIndicator.h"
#include "notify/MessageLayout.h"
#include "notify/NotificationView.h"
#include "notify/NotificationWindow.h"
#include "notify/NotificationWindowController.h"

namespace lunvik {
namespace {

// The panel keeps 16 px from the right edge and 6 px from the top of the available area. In the
// first case x = 1440 - 300 - 16 = 1124 and y = 22 + 6 = 28. The area's own offset counts too: on
// the screen that starts at x 1920, x = 1920 + 2560 - 340 - 16 = 4124.
TEST(NotificationWindowPlacement, TopRightALittleBelowTheTopPanel) {
  struct Case {
    const char* what;
    QRect available;
    QSize panel;
    QPoint origin;
  };
  const Case cases[] = {
      {"1440x900 with a 22 px top panel", QRect(0, 22, 1440, 878), QSize(300, 100), QPoint(1124, 28)},
      {"no top panel", QRect(0, 0, 1920, 1080), QSize(340, 110), QPoint(1564, 6)},
      {"primary screen right of another", QRect(1920, 27, 2560, 1413), QSize(340, 110), QPoint(4124, 33)},
      {"dock on the right", QRect(0, 32, 1856, 1048), QSize(340, 110), QPoint(1500, 38)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NotificationWindow::originFor(c.available, c.panel), c.origin);
  }
  // The same first case in bottom-left screen coordinates.
  const QPoint origin = NotificationWindow::originFor(QRect(0, 22, 1440, 878), QSize(300, 100));
  // Counted upwards from the bottom of a 900 px screen, the panel's lower edge is at 900 - 28 -
  // 100 = 772.
  EXPECT_EQ(900 - origin.y() - 100, 772);
}

// The panel moves from its usual corner to 6 px below a bubble it would cover: one from y 30 to
// 120 puts it at 126, and two that end at 214 put it at 220. Below a column that ends at 890 there
// is no room for 110 px on a screen ending at 900, so the panel goes to its left at the usual
// height, at x = 1100 - 16 - 360 = 724.
TEST(NotificationWindowPlacement, ClearOfTheDesktopsBubblesBelowThemElseToTheirLeft) {
  const QRect screen(0, 26, 1440, 874);
  const QSize panel(360, 110);
  struct Case {
    const char* what;
    std::vector<QRect> bubbles;
    QPoint origin;
  };
  const Case cases[] = {
      {"no bubbles", {}, QPoint(1064, 32)},
      {"a bubble elsewhere", {QRect(0, 800, 300, 80)}, QPoint(1064, 32)},
      {"one bubble in the corner", {QRect(1100, 30, 330, 90)}, QPoint(1064, 126)},
      {"two stacked bubbles", {QRect(1100, 30, 330, 90), QRect(1100, 124, 330, 90)}, QPoint(1064, 220)},
      {"a column of bubbles down to the bottom", {QRect(1100, 30, 330, 860)}, QPoint(724, 32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint origin = NotificationWindow::originClearOf(screen, panel, c.bubbles);
    EXPECT_EQ(origin, c.origin);
    // Holds for every row whatever origin it expects, so it also guards the table's own numbers.
    for (const QRect& bubble : c.bubbles) EXPECT_FALSE(QRect(origin, panel).intersects(bubble));
  }
}

// The flags and WA_ShowWithoutActivating work together: the panel stays above other windows and
// does not take the keyboard from the program in use, neither when it appears nor later.
TEST(NotificationWindowController, LoadsAFramelessUnfocusedTranslucentPanelAtTheTopRight) {
  NotificationWindowController controller;
  NotificationWindow* window = controller.window();
  ASSERT_NE(window, nullptr);
  // If a second call loaded another window, a pointer taken earlier would no longer be the one on
  // screen.
  EXPECT_EQ(controller.window(), window) << "loaded once";

  const Qt::WindowFlags flags = window->windowFlags();
  for (Qt::WindowType flag :
       {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus}) {
    EXPECT_TRUE(flags.testFlag(flag)) << std::hex << flag;
  }
  EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_DOUBLE_EQ(window->windowOpacity(), 0.6);
  EXPECT_TRUE(window->windowTitle().isEmpty());

  // The expected place is worked out from the real screen, as its size depends on where the tests
  // run.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(window->size(), QSize(360, 110));
  EXPECT_EQ(window->pos(), NotificationWindow::originFor(available, window->size()));
  EXPECT_FALSE(window->isVisible()) << "loading does not show it";
}

// One controller shows a short message, a long one and a short one again. The height has to rise
// above 110 px and come back, so it must be worked out anew for each entry rather than only ever
// grow.
TEST(NotificationWindowController, ShowsTheEntryItIsGiven) {
  NotificationWindowController controller;
  INotificationPanel& panel = controller;
  panel.show({"Download started", "Downloading dictations from recorder Tavo 3 <b>x</b>",
              "The recorder is write-protected: its files are kept.", true});

  EXPECT_TRUE(controller.window()->isVisible());
  EXPECT_EQ(controller.titleLabel()->text(), "Download started");
  // Spaces may have become line breaks, so that no word ends up alone on the last line.
  EXPECT_EQ(controller.messageLabel()->text().replace(u'\n', u' '),
            "Downloading dictations from recorder Tavo 3 <b>x</b>");
  EXPECT_EQ(controller.messageLabel()->textFormat(), Qt::PlainText) << "names from a recorder are not markup";
  EXPECT_EQ(controller.warningLabel()->text(), "The recorder is write-protected: its files are kept.");
  EXPECT_TRUE(controller.progressIndicator()->isVisible());
  EXPECT_TRUE(controller.progressIndicator()->isAnimating());

  // Taken before the long message comes; this corner moves if either the right edge or the top
  // does.
  const QPoint topRight = controller.window()->geometry().topRight();
  // Stopped by hand, so that the animation found running below can only have been started by the
  // next show.
  controller.progressIndicator()->stopAnimation();
  panel.show({"Download error",
              "/media/user/TAVO/DSS_FLDA/a-very-long-name-of-a-dictation-file-0001.dss could not be copied to "
              "/home/user/Dictations/DSS_FLDA because the disk is full",
              "", false});
  EXPECT_EQ(controller.warningLabel()->text(), "");
  EXPECT_FALSE(controller.progressIndicator()->isVisible());
  EXPECT_TRUE(controller.progressIndicator()->isAnimating()) << "started hidden too, ready for when it shows again";
  EXPECT_GT(controller.window()->height(), 110) << "a long message makes the panel taller";
  EXPECT_EQ(controller.window()->geometry().topRight(), topRight) << "it grows downwards";
  // The indicator is hidden at this point but still has its geometry, so the title must leave that
  // room free even for an entry without progress.
  EXPECT_LT(controller.titleLabel()->geometry().right(), controller.progressIndicator()->geometry().left())
      << "the title keeps clear of the indicator's place";

  panel.show({"Download error", "Short again", "", false});
  EXPECT_EQ(controller.window()->height(), 110);

  panel.hide();
  EXPECT_FALSE(controller.window()->isVisible());
}

// The lines a label shows its plain text in, at its width and in its font.
QStringList shownLines(const QLabel& label) {
  // QLabel does not tell where it wrapped its text, so the text is laid out a second time with the
  // label's font and width. It is split at line breaks first, because each of them starts a line
  // whatever the width.
  QStringList lines;
  for (const QString& paragraph : label.text().split(u'\n')) {
    QTextLayout layout(paragraph, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // An invalid line means the paragraph is used up. The width has to be set before the next
    // createLine, as it decides where the next line begins.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label.contentsRect().width());
      // A wrapped line keeps the space it was broken at, so it is trimmed before comparing.
      lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  return lines;
}

// shownLines counts breaks put into the text and wraps made by the layout alike. Two lines
// therefore mean that the inserted break is enough and neither half wraps again.
TEST(NotificationWindowController, TheSummaryLeavesNoWordAloneOnItsLastLine) {
  NotificationWindowController controller;
  controller.show({"Download finished", "3 new, 1 already there, 0 failed, 0 renamed, 0 skipped", "", false});
  const QStringList lines = shownLines(*controller.messageLabel());
  ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
  EXPECT_EQ(lines.last(), "0 skipped") << "broken after a comma, its items whole";
  EXPECT_LE(controller.messageLabel()->sizeHint().width(), controller.messageLabel()->width());
}

// The function is called directly with a text, a font and a width, without any widget. In these
// cases it returns the text either unchanged or with one space turned into a line break.
TEST(MessageLayout, BreaksOnlyWhereTheLastLineWouldHoldOneWord) {
  QFont font("DejaVu Sans");
  font.setPointSize(10);
  // Widths are measured in the same font that is passed on, so the cases do not depend on pixel
  // counts written down for one machine.
  const QFontMetrics metrics(font);
  const QString summary = "3 new, 1 already there, 0 failed, 0 renamed, 0 skipped";
  // Just too narrow for the whole line, so that the last word would wrap alone.
  const int narrow = metrics.horizontalAdvance(summary) - metrics.horizontalAdvance("ed");
  struct Case {
    const char* what;
    QString text;
    int width;
    QString expected;
  };
  // In the sentence only "file" would wrap, so "the" goes down with it. A long name alone on the
  // first line has no second word to give. In the German list the last line would hold three words
  // already, but "2" would be parted from "umbenannt", so the break moves back to the comma. For
  // "a, bbbb cccc dddd eeee" plain wrapping takes two lines; after a break behind "a," the rest
  // would not fit on one, so the text stays as it is.
  const Case cases[] = {
      {"a list breaks after its last comma that fits", summary, narrow,
       "3 new, 1 already there, 0 failed, 0 renamed,\n0 skipped"},
      {"a sentence takes a second word down", "Could not download the file",
       metrics.horizontalAdvance("Could not download the fil"), "Could not download\nthe file"},
      {"fits on one line", summary, metrics.horizontalAdvance(summary) + 1, summary},
      {"the last line already holds two words", "one two three four", metrics.horizontalAdvance("one two th"),
       "one two three four"},
      {"one long name alone above", "DSS_FLDA/a-very-long-name.dss copied",
       metrics.horizontalAdvance("DSS_FLDA/a-very-long-name.dss c"), "DSS_FLDA/a-very-long-name.dss copied"},
      {"a second word would not fit beside it", "aaaa bbbbbbbbbbbbbbbbbbbb",
       metrics.horizontalAdvance("bbbbbbbbbbbbbbbbbbbb "), "aaaa bbbbbbbbbbbbbbbbbbbb"},
      {"a list's items stay whole on every line",
       "12 neu, 3 schon vorhanden, 1 fehlgeschlagen, 2 umbenannt, 0 übersprungen",
       metrics.horizontalAdvance("12 neu, 3 schon vorhanden, 1 fehlgeschlagen, 2 "),
       "12 neu, 3 schon vorhanden, 1 fehlgeschlagen,\n2 umbenannt, 0 übersprungen"},
      {"breaking at the comma would take a line more", "a, bbbb cccc dddd eeee",
       metrics.horizontalAdvance("a, bbbb cccc d"), "a, bbbb cccc dddd eeee"},
      {"empty", "", 100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared as std::string, so that a failure prints readable text.
    EXPECT_EQ(withoutLoneLastWord(c.text, font, c.width).toStdString(), c.expected.toStdString());
  }
}

// Translates the one key whose figures are checked. Any other comes back as the key itself, so a
// text without a translation is easy to spot.
class EnglishProgress final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    return key == "PROGRESS_FILES_@d_@d_BYTES_@_@" ? "%1 of %2 files · %3 of %4 MB" : std::string(key);
  }
};

// A single controller goes from busy to measured, then to a finished count and to an entry without
// progress, so each state has to clear away the widgets of the one before.
TEST(NotificationWindowController, ShowsBusyUntilTheJobReportsThenItsProgress) {
  const EnglishProgress localizer;
  NotificationWindowController controller(&localizer);
  INotificationPanel& panel = controller;
  panel.show({"Download started", "Downloading dictations from recorder Tavo 3", "", true});
  EXPECT_TRUE(controller.progressIndicator()->isVisible());
  EXPECT_FALSE(controller.progressBar()->isVisible());
  EXPECT_FALSE(controller.progressLabel()->isVisible());
  // The height with just the busy indicator, for comparison once the bar has come in.
  const int busyHeight = controller.window()->height();

  panel.showProgress({12, 40, 35'200'000, 120'000'000});
  EXPECT_FALSE(controller.progressIndicator()->isVisible());
  EXPECT_TRUE(controller.progressBar()->isVisible());
  // The bar follows bytes, not files: 35.2 of 120 million bytes is 293 in a thousand, while 12 of
  // 40 files would give 300. The bar also needs fine enough steps: with a maximum of 100 its value
  // of 29 would give 290 here and fail.
  EXPECT_EQ(controller.progressBar()->value() * 1000 / controller.progressBar()->maximum(), 293);
  // A megabyte is a million bytes here, and the line shows whole ones, so 35'200'000 bytes read as
  // 35.
  EXPECT_EQ(controller.progressLabel()->text(), "12 of 40 files · 35 of 120 MB");
  EXPECT_GT(controller.window()->height(), busyHeight) << "room for the bar and its line";
  EXPECT_LE(controller.progressLabel()->geometry().bottom(), controller.window()->height())
      << "the line is inside the panel";
  EXPECT_LE(controller.progressLabel()->sizeHint().width(), controller.progressLabel()->width()) << "not cut";

  // An entry shown with its progress already known, and one without progress, which takes none.
  NotificationEntry started{"Download started", "Tavo 3", "", true};
  started.progress = NotificationProgress{40, 40, 120'000'000, 120'000'000};
  panel.show(started);
  EXPECT_EQ(controller.progressBar()->value(), controller.progressBar()->maximum());
  EXPECT_EQ(controller.progressLabel()->text(), "40 of 40 files · 120 of 120 MB");
  const NotificationEntry failed{"Download error", "Could not download DSS_FLDA/A.DSS", "The download folder is full",
                                 false};
  panel.show(failed);
  // The entry on screen asked for no progress, so these figures must be ignored and not bring the
  // bar back.
  panel.showProgress({1, 2, 3, 4});
  EXPECT_FALSE(controller.progressBar()->isVisible());
  EXPECT_FALSE(controller.progressLabel()->isVisible());
  EXPECT_FALSE(controller.progressIndicator()->isVisible());
  // A controller that never showed progress gives the reference height, and the used one has to
  // shrink back to exactly that.
  NotificationWindowController fresh;
  fresh.show(failed);
  EXPECT_EQ(controller.window()->height(), fresh.window()->height()) << "no room kept for the bar";
}

// Alpha must be exactly 0, so a half covered pixel on the edge of a corner passes neither this
// check nor the one for opaque black.
bool isTransparent(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 0; }
bool isOpaqueBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgba(0, 0, 0, 255); }

// PROGRESS_FILES_@d_@d_BYTES_@_@ has no text here, so the first line of the progress label appears
// as that bare key.
class PanelWords final : public ILocalizer {
 public:
  std::string text(std::string_view key) const override {
    if (key == "PANEL_ACCESSIBLE_NAME") return "Lunvik downloads";
    if (key == "PANEL_STOP") return "Stop";
    if (key == "ACTION_OPEN_FOLDER") return "Open folder";
    if (key == "PROGRESS_LEFT_@_SPEED_@") return "%1 at %2 MB/s";
    if (key == "TIME_LEFT_SECONDS_@d") return "%1 s left";
    return std::string(key);
  }
};

// Sends just the press, without a release, so a widget under test has to react to the press
// already. The event goes straight to the given widget and is handled before the call returns; a
// child lying at that point is not asked.
void click(QWidget& widget, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

// What the user can do with the panel: dismiss it with a click, open the summary's folder, stop a running job.
TEST(NotificationWindowController, AClickDismissesTheSummaryOpensItsFolderAndARunningJobCanBeStopped) {
  const PanelWords words;
  NotificationWindowController controller(&words);
  int dismissed = 0;
  int stopped = 0;
  std::vector<std::string> opened;
  // The callbacks only count or record, so after each step the test can tell which of the three
  // has run.
  controller.setOnDismiss([&] { ++dismissed; });
  controller.setOnStop([&] { ++stopped; });
  controller.setOnOpenFolder([&](const std::string& folder) { opened.push_back(folder); });

  NotificationEntry started;
  started.title = "Download started";
  started.showProgress = true;
  started.kind = NotificationKind::DownloadStarted;
  started.folder = "/home/u/Dictations";
  // The figures fit together: 20 - 4 = 16 million bytes left at 2 million a second take 8 seconds.
  // The time and the speed are handed over with the progress.
  NotificationProgress progress{2, 10, 4'000'000, 20'000'000};
  progress.secondsLeft = 8;
  progress.bytesPerSecond = 2'000'000;
  started.progress = progress;
  controller.show(started);
  EXPECT_FALSE(controller.folderLink()->isVisible()) << "only a summary opens its folder";
  ASSERT_TRUE(controller.stopButton()->isVisible());
  EXPECT_EQ(controller.stopButton()->text(), "Stop");
  EXPECT_EQ(controller.stopButton()->focusPolicy(), Qt::NoFocus);
  // The second line is put together in two steps: 8 seconds become "8 s left", which then goes
  // into the next text together with the speed, 2'000'000 bytes written as 2.0 megabytes.
  EXPECT_EQ(controller.progressLabel()->text().toStdString(), "PROGRESS_FILES_@d_@d_BYTES_@_@\n8 s left at 2.0 MB/s");
  controller.stopButton()->click();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(dismissed, 0) << "the button is no click on the panel";

  NotificationEntry summary;
  summary.title = "Download finished";
  summary.text = "3 new";
  summary.kind = NotificationKind::DownloadFinished;
  summary.folder = "/home/u/Dictations";
  controller.show(summary);
  EXPECT_FALSE(controller.stopButton()->isVisible());
  ASSERT_TRUE(controller.folderLink()->isVisible());
  EXPECT_TRUE(controller.folderLink()->text().contains("Open folder"));
  // The signal is raised by hand with the link name "folder". What reaches the callback is the
  // folder of the entry on screen, not that name.
  emit controller.folderLink()->linkActivated(QStringLiteral("folder"));
  EXPECT_EQ(opened, std::vector<std::string>{"/home/u/Dictations"});

  click(*controller.window(), QPoint(20, 20));
  // A count of exactly 1 also shows that opening the folder was not taken for a dismissal.
  EXPECT_EQ(dismissed, 1);
}

// Assistive technology sees a notification with a name, which describes the message on screen (that it is told of
// each new message is seen through a real accessibility bus, in the agent's accessibility test).
TEST(NotificationWindowController, IsANamedNotificationToAssistiveTechnology) {
  const PanelWords words;
  NotificationWindowController controller(&words);
  NotificationEntry entry;
  entry.title = "Download error";
  entry.text = "A.DSS could not be copied";
  entry.warning = "The download folder is read-only.";
  controller.show(entry);

  // Qt owns the interface it returns, so the test does not delete it.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(controller.window());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::Notification);
  // The name is the same whatever the entry says; the changing part is in the description.
  EXPECT_EQ(panel->text(QAccessible::Name), "Lunvik downloads");
  // Title, text and warning are joined by colons, so the whole message can be had from the window
  // without visiting its labels.
  EXPECT_EQ(panel->text(QAccessible::Description),
            "Download error: A.DSS could not be copied: The download folder is read-only.");
  QAccessibleInterface* title = QAccessible::queryAccessibleInterface(controller.titleLabel());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->role(), QAccessible::StaticText);
  EXPECT_EQ(title->text(QAccessible::Name), "Download error");
}

TEST(NotificationView, FullRedrawLeavesTheCornersOutsideTheRadiusTransparent) {
  NotificationWindowController controller;
  NotificationWindow* window = controller.window();
  // Grabbing paints the widgets into an image without the window being shown. The window's opacity
  // is not applied, so the black has to come out with alpha 255.
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The image is measured in device pixels and the window in logical ones, hence the ratio. The
  // points below count in the image's pixels.
  ASSERT_EQ(image.size(), window->size() * image.devicePixelRatio());
  const int w = image.width();
  const int h = image.height();

  // Corners: the very corner and a point just outside the arc (16 - 16/sqrt(2) is about 4.7).
  for (QPoint p :
       {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(3, 3), QPoint(w - 4, h - 4)}) {
    EXPECT_TRUE(isTransparent(image, p.x(), p.y())) << p.x() << "," << p.y();
  }
  // Inside the arc, along the straight edges and in the middle: black.
  for (QPoint p : {QPoint(7, 7), QPoint(w - 8, h - 8), QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2),
                   QPoint(w / 2, h - 1), QPoint(w / 2, h / 2)}) {
    EXPECT_TRUE(isOpaqueBlack(image, p.x(), p.y())) << p.x() << "," << p.y();
  }
  // Composed on screen, the window's opacity makes that black 60 % opaque.
  EXPECT_DOUBLE_EQ(window->windowOpacity(), 0.6);
}

// Repaints a part of the view over a picture filled with red. Red left inside the region is a
// pixel the view did not paint, and a change outside it is paint that spilled over.
TEST(NotificationView, PartialRedrawPaintsBlackInsideAndKeepsCornersRound) {
  NotificationView view;
  view.resize(340, 110);
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  const QColor stale(255, 0, 0);

  struct Case {
    const char* what;
    QRect region;
    QPoint black;
    QPoint transparent;
  };
  // The point (-1, -1) marks a case with no rounded corner in its region. The corner case covers x
  // 300 to 339 and y 0 to 39, so (339, 0) is the very corner pixel of the 340 px wide view.
  const Case cases[] = {
      {"a square inside the panel", QRect(300, 40, 20, 20), QPoint(310, 50), QPoint(-1, -1)},
      {"the top right corner", QRect(300, 0, 40, 40), QPoint(320, 20), QPoint(339, 0)},
      {"a strip along the left edge", QRect(0, 40, 40, 20), QPoint(20, 50), QPoint(-1, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled again for each case, since the one before left its black behind.
    image.fill(stale);
    // Rendering puts the region's top left corner at the given offset. Passing that same corner
    // keeps the region at its own coordinates, so the points in the table hold for the image as
    // well.
    view.render(&image, c.region.topLeft(), QRegion(c.region));
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(isOpaqueBlack(argb, c.black.x(), c.black.y()));
    // A negative x means that there is no corner to check; reading a pixel outside the image would
    // not be valid.
    if (c.transparent.x() >= 0) {
      EXPECT_TRUE(isTransparent(argb, c.transparent.x(), c.transparent.y()));
    }
    // Every pixel of the region is black or see-through, and nothing outside it was touched.
    for (int y = 0; y < argb.height(); ++y) {
      for (int x = 0; x < argb.width(); ++x) {
        const QRgb pixel = argb.pixel(x, y);
        if (c.region.contains(x, y)) {
          // Pixels on the arc may be partly covered, so one passes if it has no red or is not
          // fully opaque. Untouched red has both values at 255 and fails.
          ASSERT_TRUE(qRed(pixel) == 0 || qAlpha(pixel) < 255) << x << "," << y;
        } else {
          ASSERT_EQ(pixel, stale.rgba()) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lunvik
