/*
 * Drives the preferences window through its real widgets and checks what reaches the settings
 * store and its file. A shared fixture keeps the store in a temporary directory and hands the
 * controller two fakes, one for the folder chooser and one for the login item, which record what
 * they are asked. The window is made when it is first asked for, so a test that needs certain
 * stored values or a certain language sets them up before that. Tests then act as the user would,
 * by clicks, keys or emitted signals, and compare widgets, store and fakes. The real folder dialog
 * is tried by itself at the end, without the fixture.
 */
#include "app/PreferencesWindowController.h"

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <map>

#include "common/SettingsKeys.h"
#include "qtcore/QtLocalizer.h"
#include "qtcore/QtSettings.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

// Members are destroyed in reverse order: the controller goes before the store it refers to, and
// the directory goes last.
class PreferencesWindowControllerTest : public ::testing::Test {
 protected:
  PreferencesWindowControllerTest() {
    // Set before the store is made, because QSettings applies a new path to objects created after
    // the call. The path is global to the process, so each test points it at its own directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path()));
    store_ = std::make_unique<QtSettings>();
    // Registered defaults are returned when a key is read but do not count as stored: contains()
    // stays false until a value is written. Several tests rely on that difference.
    store_->registerDefaults(settings::defaultSettings("/home/u/Documents"));
    controller_ = std::make_unique<PreferencesWindowController>(*store_);
    // Opens nothing. It keeps the parent window, the start folder and the callback, so a test
    // picks a folder by calling chosen_ and cancels by leaving it alone.
    controller_->setFolderChooser([this](QWidget* window, const QString& start, auto chosen) {
      chooserWindow_ = window;
      chooserStart_ = start;
      chosen_ = std::move(chosen);
    });
    // The first function reports the login item's state, the second switches it.
    controller_->setLoginItemSwitch({[this] { return loginItemState_; },
                                     [this](bool on) {
                                       switched_.push_back(on);
                                       // The state follows the switch, so the next read agrees
                                       // with what was asked for.
                                       loginItemState_ =
                                           on ? LoginItem::State::kRegistered : LoginItem::State::kDisabled;
                                       // Reports success each time; no test here covers a switch
                                       // that fails.
                                       return true;
                                     }});
  }

  // Finds a control by type and object name, making the window if it does not exist yet. It uses
  // EXPECT because ASSERT needs a function that returns void, so a wrong name is reported and null
  // is returned.
  template <typename T>
  T* control(const char* name) {
    T* found = controller_->window()->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  TempDir dir_;
  std::unique_ptr<QtSettings> store_;
  std::unique_ptr<PreferencesWindowController> controller_;
  QWidget* chooserWindow_ = nullptr;
  QString chooserStart_;
  // Empty until the chooser is asked for, so testing it tells whether the chooser was opened.
  std::function<void(const QString&)> chosen_;
  // Starts as registered, which is why the start-at-login box is checked in the first test.
  LoginItem::State loginItemState_ = LoginItem::State::kRegistered;
  // One entry for each switch request, in order; it stays empty while the window is merely shown.
  std::vector<bool> switched_;
};

TEST_F(PreferencesWindowControllerTest, WindowLoadsOnFirstAccessAndShowsTheRegisteredDefaults) {
  // The window is the form named after its controller, made on first access.
  const auto windowsMade = [] {
    // Top-level widgets include hidden ones, so a window that was made but never shown is counted
    // too.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(), [](const QWidget* window) {
      return window->objectName() == QLatin1String("PreferencesWindowController");
    });
  };
  // Has to come before any use of control(), which would itself make the window.
  EXPECT_EQ(windowsMade(), 0);
  EXPECT_EQ(controller_->window()->objectName(), "PreferencesWindowController");
  EXPECT_EQ(windowsMade(), 1);
  EXPECT_EQ(control<QComboBox>("downloadModeChoice")->currentData().toString(), "1");
  EXPECT_EQ(control<QLineEdit>("keyword1MatchField")->text(), "test");
  EXPECT_FALSE(control<QLineEdit>("keyword1MatchField")->isEnabled());  // only used in keyword mode
  EXPECT_EQ(control<QLineEdit>("downloadFolderField")->text(), "/home/u/Documents");
  EXPECT_TRUE(control<QCheckBox>("deleteFilesCheck")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("createSubfoldersCheck")->isChecked());
  EXPECT_EQ(control<QComboBox>("subfolderKeywordChoice")->currentText(), "Work type (Keyword2)");
  EXPECT_TRUE(control<QCheckBox>("showDownloadStartCheck")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("showDownloadFinishedCheck")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("useDesktopNotificationsCheck")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("mountRecordersCheck")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("ejectRecorderCheck")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("startAtLoginCheck")->isChecked());
  // Showing the values wrote nothing.
  EXPECT_FALSE(store_->contains(settings::kAutomaticDownloadMode));
  EXPECT_FALSE(store_->contains(settings::kShowDownloadStart));
}

TEST_F(PreferencesWindowControllerTest, StoredValuesAreShownInsteadOfDefaults) {
  // The values are stored before the first control() call, so the window loads with them. Of
  // "2abc" the leading number counts, which selects mode 2 and with it enables the match field.
  store_->setValue(settings::kAutomaticDownloadMode, "2abc");
  store_->setBool(settings::kDeleteFilesAfterDownload, false);
  // The keyword in brackets decides, not the whole text: "Room (Keyword3)" matches no current
  // label, yet Keyword3 leads to the third item, index 2.
  store_->setValue(settings::kKeywordForSubfolderCreation, "Room (Keyword3)");
  EXPECT_EQ(control<QComboBox>("downloadModeChoice")->currentData().toString(), "2");
  EXPECT_TRUE(control<QLineEdit>("keyword1MatchField")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("deleteFilesCheck")->isChecked());
  // An earlier version's display text is read as its keyword, and stored as its index from then on.
  EXPECT_EQ(control<QComboBox>("subfolderKeywordChoice")->currentText(), "Department (Keyword3)");
  EXPECT_EQ(store_->stringValue(settings::kKeywordForSubfolderCreation), "2");
}

TEST_F(PreferencesWindowControllerTest, EachControlWritesItsSetting) {
  controller_->showWindow();
  auto* mode = control<QComboBox>("downloadModeChoice");
  mode->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
  // signal is sent by hand.
  emit mode->activated(2);
  EXPECT_EQ(store_->intValue(settings::kAutomaticDownloadMode), 2);
  auto* keyword = control<QLineEdit>("keyword1MatchField");
  keyword->clear();
  // Typed key by key, with no Return and no change of focus: the setting follows the text as it is
  // edited.
  QTest::keyClicks(keyword, "smith");
  EXPECT_EQ(store_->stringValue(settings::kKeyword1Match), "smith");

  struct Check {
    const char* control;
    const char* key;
  };
  // Some of these boxes start on and others off, so each is compared with its own earlier value.
  // Clicking createSubfoldersCheck, off by default, also turns on the keyword choice used after
  // the loop.
  for (const Check& c : {Check{"deleteFilesCheck", settings::kDeleteFilesAfterDownload},
                         Check{"createSubfoldersCheck", settings::kCreateKeywordSubfolders},
                         Check{"showDownloadStartCheck", settings::kShowDownloadStart},
                         Check{"showDownloadFinishedCheck", settings::kShowDownloadFinished},
                         Check{"useDesktopNotificationsCheck", settings::kUseDesktopNotifications},
                         Check{"mountRecordersCheck", settings::kMountUnmountedRecorders},
                         Check{"ejectRecorderCheck", settings::kEjectRecorderWhenDone}}) {
    SCOPED_TRACE(c.key);
    const bool before = store_->boolValue(c.key);
    control<QCheckBox>(c.control)->click();
    EXPECT_EQ(store_->boolValue(c.key), !before);
    // Shows that the value was written and does not merely come from the defaults.
    EXPECT_TRUE(store_->contains(c.key));
  }
  auto* subfolder = control<QComboBox>("subfolderKeywordChoice");
  EXPECT_TRUE(subfolder->isEnabled());
  // The current index is not moved first, so the stored 3 has to come from the signal's argument.
  emit subfolder->activated(3);
  EXPECT_EQ(store_->stringValue(settings::kKeywordForSubfolderCreation), "3");
  // Written through to disk, as a new program start would read them.
  QtSettings reread(QString::fromStdString(store_->fileName()));
  EXPECT_EQ(reread.stringValue(settings::kKeyword1Match), "smith");
  EXPECT_EQ(reread.intValue(settings::kAutomaticDownloadMode), 2);
}

// Position and data must agree, since the stored index is what survives a change of language: item
// 2 carries "2" whatever its label says.
TEST_F(PreferencesWindowControllerTest, KeywordChoicesCarryTheirKeywordIndex) {
  auto* choice = control<QComboBox>("subfolderKeywordChoice");
  ASSERT_EQ(choice->count(), 4);
  for (int i = 0; i < choice->count(); ++i) EXPECT_EQ(choice->itemData(i).toString(), QString::number(i));
}

// The window speaks the desktop's language, while a keyword choice is stored as its index, whatever the language.
TEST_F(PreferencesWindowControllerTest, InGermanTheKeywordChoicesShowGermanAndStoreTheirIndex) {
  // Installed before the first control() call, because the window takes its texts when it is made.
  // The fixture's controller already exists by now, but its window does not.
  const QtLocalizer german(QLocale(QStringLiteral("de_DE")));
  ASSERT_EQ(german.language(), "de");
  auto* choice = control<QComboBox>("subfolderKeywordChoice");
  EXPECT_EQ(choice->currentText(), "Arbeitsart (Keyword2)");
  EXPECT_NE(controller_->window()->windowTitle(), "Lunvik Preferences");
  // Subfolder creation is off by default; the keyword choice is enabled once it is on.
  control<QCheckBox>("createSubfoldersCheck")->click();
  choice->setCurrentIndex(2);
  emit choice->activated(2);
  EXPECT_EQ(choice->currentText(), "Abteilung (Keyword3)");
  EXPECT_EQ(store_->stringValue(settings::kKeywordForSubfolderCreation), "2");
}

// Every control is reached with Alt and a letter of its own, in every language; Close keeps the letter Qt gives it.
TEST_F(PreferencesWindowControllerTest, EveryControlHasAMnemonicOfItsOwnInEveryLanguage) {
  for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "nl_NL"}) {
    SCOPED_TRACE(locale);
    // The localizer comes before the controller, so that the window is made in this language, and
    // outlives it, as locals are destroyed in reverse order. A fresh controller is needed on each
    // pass, since a window already made would keep its texts.
    const QtLocalizer localizer{QLocale(QString::fromLatin1(locale))};
    PreferencesWindowController controller(*store_);
    QDialog* window = controller.window();
    // Maps each letter in use to the name of the widget that took it first.
    std::map<QChar, QString> taken;
    // Claims the letter after the ampersand for the named widget. "Show &History", for example,
    // has its ampersand at 5 and takes the letter at 6, as "h".
    const auto take = [&taken](const QString& text, const QString& name) {
      const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
      if (at < 0) {
        ADD_FAILURE() << "no mnemonic: " << name.toStdString() << " " << text.toStdString();
        return;
      }
      // The pattern asks for a character after the ampersand, so at + 1 is within the text. Lower
      // case makes "&S" and "&s" collide, as they do on the keyboard.
      const QChar letter = text.at(at + 1).toLower();
      // emplace leaves an existing entry alone and returns false in second, so the message can
      // still name the first owner of the letter.
      EXPECT_TRUE(taken.emplace(letter, name).second)
          << name.toStdString() << " and " << taken[letter].toStdString() << " share " << QString(letter).toStdString();
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // Buttons without a text are the parts of other controls.
      if (!button->text().isEmpty()) take(button->text(), button->objectName());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // A label that names a field takes the field's mnemonic; the others name nothing.
      if (label->buddy() != nullptr) take(label->text(), label->objectName());
    }
    // The loop over labels skips those without a buddy, so a field that had lost its label would
    // go unnoticed there. Here each field must be some label's buddy.
    for (const char* field :
         {"downloadModeChoice", "keyword1MatchField", "downloadFolderField", "subfolderKeywordChoice"}) {
      const auto labels = window->findChildren<QLabel*>();
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [field](QLabel* l) {
        return l->buddy() && l->buddy()->objectName() == field;
      })) << field;
    }
  }
}

TEST_F(PreferencesWindowControllerTest, TheHistoryButtonOpensTheHistoryWindowAndIsGreyedWithoutOne) {
  auto* button = control<QPushButton>("historyButton");
  // No callback has been set yet, so there is nothing for the button to open.
  EXPECT_FALSE(button->isEnabled());
  int opened = 0;
  // Setting the callback enables the button at once, even though the window has already been made.
  controller_->setShowHistory([&opened] { ++opened; });
  EXPECT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
}

// A screen smaller than the window: its content scrolls, and Close stays on the screen.
TEST_F(PreferencesWindowControllerTest, TheWindowFitsASmallScreenAndScrollsItsContent) {
  QDialog* window = controller_->window();
  // Equal minimum and maximum sizes would mean a fixed window, which could not shrink to a small
  // screen.
  EXPECT_NE(window->minimumSize(), window->maximumSize());
  const QRect large(0, 0, 3000, 3000);
  // With far more room than needed the window takes its natural size, which must hold the whole
  // content without scrolling.
  controller_->fitWithin(large);
  const QSize natural = window->size();
  EXPECT_GE(natural.height(), control<QWidget>("content")->sizeHint().height());

  // Only the height is short: there are 200 pixels of width to spare and half the natural height.
  // A natural height of 600 would leave rows 24 to 323, and the offset of 24 checks that the
  // window is also placed inside the area, not just sized to it.
  const QRect small(0, 24, natural.width() + 200, natural.height() / 2);
  controller_->fitWithin(small);
  window->show();
  // The show and layout events have to be handled before positions and the scroll bar's visibility
  // mean anything.
  QApplication::processEvents();
  EXPECT_LE(window->height(), small.height());
  EXPECT_TRUE(small.contains(window->geometry())) << window->geometry().y() << " " << window->height();
  auto* scroll = control<QScrollArea>("contentScroll");
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  auto* close = control<QDialogButtonBox>("buttonBox");
  EXPECT_TRUE(close->isVisible());
  // The point is one row below the button box, so being equal to the window's height still means
  // that the box fits.
  EXPECT_LE(close->mapTo(window, QPoint(0, close->height())).y(), window->height());
  // Each control can be scrolled to.
  auto* last = control<QCheckBox>("startAtLoginCheck");
  scroll->ensureWidgetVisible(last);
  // The rectangle contains its own pixels only, so the last row of the check box is height() - 1.
  // Both are in viewport coordinates.
  EXPECT_TRUE(scroll->viewport()->rect().contains(last->mapTo(scroll->viewport(), QPoint(0, last->height() - 1))));
}

TEST_F(PreferencesWindowControllerTest, ChosenFolderIsStoredAndOnDiskAtOnce) {
  controller_->showWindow();
  control<QPushButton>("chooseFolderButton")->click();
  ASSERT_TRUE(chosen_);
  EXPECT_EQ(chooserWindow_, controller_->window());
  EXPECT_EQ(chooserStart_, "/home/u/Documents");
  // This folder is never created, and the choice is still expected to be stored. The slash added
  // at the end of the path below has to be dropped on the way.
  const std::string folder = dir_ / "Dictations";
  chosen_(QString::fromStdString(folder + "/"));
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), folder);
  EXPECT_EQ(control<QLineEdit>("downloadFolderField")->text().toStdString(), folder);
  // Reads the file itself while the store is still open, so the value must have been written
  // without waiting for the store to close.
  EXPECT_NE(testing::readFile(store_->fileName()).find("downloadFolder=" + folder), std::string::npos);
}

TEST_F(PreferencesWindowControllerTest, CancelledChooserChangesNothing) {
  controller_->selectDirectory();
  ASSERT_TRUE(chosen_);  // the chooser is open; cancelling it never calls back
  // The default is still what a read returns, so contains() is needed to show that nothing was
  // stored.
  EXPECT_FALSE(store_->contains(settings::kDownloadFolder));
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), "/home/u/Documents");
}

TEST_F(PreferencesWindowControllerTest, TypedFolderIsCheckedAsTypedAndStoredOnlyWhenUsable) {
  // Gives the "~/" case a known home folder to expand to.
  setenv("HOME", dir_.path().c_str(), 1);
  std::filesystem::create_directories(dir_ / "Dictations");
  testing::writeFile(dir_ / "notes.txt", "x");
  const std::string stored = dir_ / "Dictations";
  store_->setValue(settings::kDownloadFolder, stored);
  controller_->showWindow();
  auto* field = control<QLineEdit>("downloadFolderField");
  auto* problem = control<QLabel>("downloadFolderProblem");
  EXPECT_TRUE(field->isEnabled() && !field->isReadOnly() && field->focusPolicy() != Qt::NoFocus);
  QDialog* window = controller_->window();
  EXPECT_EQ(problem->text(), "");

  struct Case {
    std::string typed;
    const char* problem;  // empty: usable
    std::string storedAfter;
  };
  // The rows run in order on one store, and each refused row must leave the earlier folder in
  // place. The fifth row is the same folder spelled with a double slash and "/./", so it is stored
  // in its plain form. The last one moves the setting to the home folder, without the slash at the
  // end.
  const Case cases[] = {
      {dir_ / "missing", "This folder does not exist", stored},
      {dir_ / "notes.txt", "This is not a folder", stored},
      {"Dictations", "Type the folder's full path, starting with /", stored},
      {"", "Type the folder's full path, starting with /", stored},
      {dir_.path() + "//Dictations/./", "", stored},
      {"~/", "", dir_.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Select and Delete empty the field by keyboard. For the empty row this is the whole edit, as
    // keyClicks then sends nothing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(c.typed));
    // Shown as typed, before the user is done.
    EXPECT_EQ(problem->text().toStdString(), c.problem);
    // Return also closes the window, as in any dialog.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), c.storedAfter);
    // Return closed the window; showing it again fills the field from the store for the next row.
    controller_->showWindow();
  }
  unsetenv("HOME");

  // A usable folder typed and left by closing the window is not lost; one typed while the window was closed is
  // forgotten, and a stored folder that has gone since is shown with its problem.
  field->selectAll();
  QTest::keyClicks(field, QString::fromStdString(stored));
  window->close();
  // The "~/" row left the home folder in the store, so this value can only come from closing the
  // window.
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), stored);
  std::filesystem::remove(stored);
  controller_->showWindow();
  EXPECT_EQ(field->text().toStdString(), stored);
  EXPECT_EQ(problem->text(), "This folder does not exist");
  field->selectAll();
  QTest::keyClicks(field, QString::fromStdString(dir_.path()));
  // Showing the window refills the field from the store. The text typed just before was neither
  // confirmed with Return nor left by closing, so it is dropped.
  controller_->showWindow();
  EXPECT_EQ(field->text().toStdString(), stored);
}

// The default folder may not exist on a new machine: it is made from the window, with its parents, and stored.
TEST_F(PreferencesWindowControllerTest, AMissingFolderIsCreatedFromTheWindow) {
  // Neither Documents nor Dictations exists in the temporary directory, so two levels have to be
  // made.
  const std::string missing = dir_ / "Documents/Dictations";
  store_->setValue(settings::kDownloadFolder, missing);
  controller_->showWindow();
  auto* create = control<QPushButton>("createFolderButton");
  auto* field = control<QLineEdit>("downloadFolderField");
  EXPECT_TRUE(create->isVisible());
  EXPECT_EQ(control<QLabel>("downloadFolderProblem")->text(), "This folder does not exist");
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::is_directory(missing));
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), missing);
  EXPECT_EQ(control<QLabel>("downloadFolderProblem")->text(), "");
  EXPECT_FALSE(create->isVisible());

  // Nothing is made for a relative path, nor in place of a file; one that cannot be made says so.
  testing::writeFile(dir_ / "notes.txt", "x");
  for (const char* typed : {"Dictations", "notes.txt"}) {
    field->selectAll();
    // The file name is turned into its full path; left as it is, it would be refused as relative
    // and the case of an existing file would not be reached.
    QTest::keyClicks(field, QString::fromLatin1(typed) == QLatin1String("notes.txt")
                                ? QString::fromStdString(dir_ / "notes.txt")
                                : QString::fromLatin1(typed));
    EXPECT_FALSE(create->isVisible()) << typed;
  }
  // A path below a plain file does not exist, so creating it is offered, but no directory can be
  // made there. The attempt fails and the stored folder stays.
  testing::writeFile(dir_ / "file", "x");
  field->selectAll();
  QTest::keyClicks(field, QString::fromStdString(dir_ / "file/below"));
  ASSERT_TRUE(create->isVisible());
  QTest::mouseClick(create, Qt::LeftButton);
  EXPECT_EQ(control<QLabel>("downloadFolderProblem")->text(), "This folder could not be created");
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), missing);
}

TEST_F(PreferencesWindowControllerTest, FolderOnAReadOnlyFileSystemCannotBeWrittenTo) {
  // Root passes ordinary permission checks, so clearing the write bits would not stop it. A
  // read-only file system refuses root as well.
  if (!testing::isRoot()) GTEST_SKIP() << "mounting a read-only folder needs root";
  ASSERT_EQ(::unshare(CLONE_NEWNS), 0) << "a mount namespace of the test's own";
  // A new namespace starts as a copy in which mounts may still be shared with the old one. Making
  // them all private keeps the mount below from spreading back to the system.
  ASSERT_EQ(::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
  const std::string folder = dir_ / "recorder";
  std::filesystem::create_directories(folder);
  // Mounted over the folder, which is therefore a real directory that cannot be written to. It is
  // unmounted at the end because a mount point cannot be removed with the rest of the directory.
  ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, nullptr), 0);
  controller_->showWindow();
  auto* field = control<QLineEdit>("downloadFolderField");
  field->clear();
  QTest::keyClicks(field, QString::fromStdString(folder));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(control<QLabel>("downloadFolderProblem")->text(), "This folder cannot be written to");
  EXPECT_FALSE(store_->contains(settings::kDownloadFolder));
  ::umount(folder.c_str());
}

// The file says what the desktop will do; the setting only counts where there is no file to say it.
TEST_F(PreferencesWindowControllerTest, StartAtLoginShowsTheLoginItemAndSwitchesItAtOnce) {
  struct Case {
    LoginItem::State state;
    bool setting;
    bool shown;
  };
  // The first two rows set the setting against the login item, and the item wins. With the item
  // missing the box follows the setting, on or off. An unusable item is tried with the setting on.
  const Case cases[] = {
      {LoginItem::State::kRegistered, false, true}, {LoginItem::State::kDisabled, true, false},
      {LoginItem::State::kMissing, true, true},     {LoginItem::State::kMissing, false, false},
      {LoginItem::State::kUnusable, true, true},
  };
  auto* check = control<QCheckBox>("startAtLoginCheck");
  for (const Case& c : cases) {
    // Puts both inputs into one number: a state of value 2 with the setting on gives 21.
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.setting);
    loginItemState_ = c.state;
    store_->setBool(settings::kStartAtLogin, c.setting);
    // The state is read again each time the window is shown, so one window serves all the rows.
    controller_->showWindow();
    EXPECT_EQ(check->isChecked(), c.shown);
  }
  EXPECT_TRUE(switched_.empty());  // showing switches nothing

  loginItemState_ = LoginItem::State::kDisabled;
  controller_->showWindow();
  check->click();
  // One click makes one request, and the setting is stored along with it.
  EXPECT_EQ(switched_, std::vector<bool>{true});
  EXPECT_TRUE(store_->boolValue(settings::kStartAtLogin));
  loginItemState_ = LoginItem::State::kRegistered;
  check->click();
  EXPECT_EQ(switched_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(QtSettings(QString::fromStdString(store_->fileName())).boolValue(settings::kStartAtLogin));
}

TEST_F(PreferencesWindowControllerTest, EveryGroupsControlsStartInOneColumn) {
  // Positions are meaningful once the window has been laid out, which showing it brings about.
  controller_->showWindow();
  QDialog* window = controller_->window();
  const int column = control<QComboBox>("downloadModeChoice")->mapTo(window, QPoint()).x();
  const auto checks = window->findChildren<QCheckBox*>();
  // Without a lower bound, a search that found no boxes would let the loop below pass without
  // checking anything.
  ASSERT_GE(checks.size(), 7);
  for (QCheckBox* check : checks) {
    SCOPED_TRACE(check->objectName().toStdString());
    EXPECT_EQ(check->mapTo(window, QPoint()).x(), column);
  }
  EXPECT_EQ(control<QLineEdit>("downloadFolderField")->mapTo(window, QPoint()).x(), column);
  // Texts are typeset, not typed: no three dots for an ellipsis.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // A widget without the property gives an empty string, so labels, buttons, fields and group
    // titles are all covered without casting.
    for (const QString& text : {w->property("text").toString(), w->property("title").toString()}) {
      EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
    }
  }
}

// The real chooser is a window-modal sheet for one folder that returns at once.
TEST(FolderDialog, PicksOneFolderAsASheet) {
  TempDir dir;
  QWidget window;
  window.show();
  // Empty means that the callback never ran, which an empty string could not tell apart from an
  // empty choice.
  std::optional<QString> chosen;
  // Cancelling comes first, while chosen is still empty; after an accepted pass it would hold that
  // folder and the check for no choice would fail.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    showFolderDialog(&window, QString::fromStdString(dir.path()), [&](const QString& f) { chosen = f; });
    // The dialog is a child of the window and is still open when the call returns, so it can be
    // looked up here.
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    if (accept) {
      dialog->selectFile(QString::fromStdString(dir.path()));
      // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
      // dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(chosen->toStdString(), dir.path());
    } else {
      dialog->reject();
      EXPECT_FALSE(chosen.has_value());
    }
    // Lets the closed dialog delete itself.
    QCoreApplication::processEvents();
    // processEvents does not reliably carry out deferred deletions, so they are sent explicitly,
    // with null standing for all receivers. Otherwise the next pass could find the old dialog
    // instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace lunvik
