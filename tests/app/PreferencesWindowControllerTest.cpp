#include "app/PreferencesWindowController.h"

#include <optional>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "common/SettingsKeys.h"
#include "qtcore/QtSettings.h"
#include "support/TempDir.h"

namespace lunvik {
namespace {

using testing::TempDir;

class PreferencesWindowControllerTest : public ::testing::Test {
 protected:
  PreferencesWindowControllerTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path()));
    store_ = std::make_unique<QtSettings>();
    store_->registerDefaults(settings::defaultSettings("/home/u/Documents"));
    controller_ = std::make_unique<PreferencesWindowController>(*store_);
    controller_->setFolderChooser([this](QWidget* window, const QString& start, auto chosen) {
      chooserWindow_ = window;
      chooserStart_ = start;
      chosen_ = std::move(chosen);
    });
  }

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
  std::function<void(const QString&)> chosen_;
};

TEST_F(PreferencesWindowControllerTest, WindowLoadsOnFirstAccessAndShowsTheRegisteredDefaults) {
  EXPECT_FALSE(controller_->isWindowLoaded());
  EXPECT_EQ(PreferencesWindowController::windowNibName(), "PreferencesWindowController");
  controller_->window();
  EXPECT_TRUE(controller_->isWindowLoaded());
  EXPECT_EQ(control<QComboBox>("downloadModeChoice")->currentData().toString(), "1");
  EXPECT_EQ(control<QLineEdit>("keyword1MatchField")->text(), "test");
  EXPECT_FALSE(control<QLineEdit>("keyword1MatchField")->isEnabled());  // only used in keyword mode
  EXPECT_EQ(control<QLineEdit>("downloadFolderField")->text(), "/home/u/Documents");
  EXPECT_TRUE(control<QCheckBox>("deleteFilesCheck")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("createSubfoldersCheck")->isChecked());
  EXPECT_EQ(control<QComboBox>("subfolderKeywordChoice")->currentText(), "Work type (Keyword2)");
  EXPECT_TRUE(control<QCheckBox>("showDownloadStartCheck")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("showDownloadFinishedCheck")->isChecked());
  // Showing the values wrote nothing.
  EXPECT_FALSE(store_->contains(settings::kAutomaticDownloadMode));
  EXPECT_FALSE(store_->contains(settings::kShowDownloadStart));
}

TEST_F(PreferencesWindowControllerTest, StoredValuesAreShownInsteadOfDefaults) {
  store_->setValue(settings::kAutomaticDownloadMode, "2abc");
  store_->setBool(settings::kDeleteFilesAfterDownload, false);
  store_->setValue(settings::kKeywordForSubfolderCreation, "Room (Keyword3)");
  EXPECT_EQ(control<QComboBox>("downloadModeChoice")->currentData().toString(), "2");
  EXPECT_TRUE(control<QLineEdit>("keyword1MatchField")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("deleteFilesCheck")->isChecked());
  // A value the list does not offer is still shown as it is.
  EXPECT_EQ(control<QComboBox>("subfolderKeywordChoice")->currentText(), "Room (Keyword3)");
}

TEST_F(PreferencesWindowControllerTest, EachControlWritesItsSetting) {
  controller_->showWindow();
  auto* mode = control<QComboBox>("downloadModeChoice");
  mode->setCurrentIndex(2);
  emit mode->activated(2);
  EXPECT_EQ(store_->intValue(settings::kAutomaticDownloadMode), 2);
  auto* keyword = control<QLineEdit>("keyword1MatchField");
  keyword->clear();
  QTest::keyClicks(keyword, "smith");
  EXPECT_EQ(store_->stringValue(settings::kKeyword1Match), "smith");

  struct Check {
    const char* control;
    const char* key;
  };
  for (const Check& c : {Check{"deleteFilesCheck", settings::kDeleteFilesAfterDownload},
                         Check{"createSubfoldersCheck", settings::kCreateKeywordSubfolders},
                         Check{"showDownloadStartCheck", settings::kShowDownloadStart},
                         Check{"showDownloadFinishedCheck", settings::kShowDownloadFinished}}) {
    SCOPED_TRACE(c.key);
    const bool before = store_->boolValue(c.key);
    control<QCheckBox>(c.control)->click();
    EXPECT_EQ(store_->boolValue(c.key), !before);
    EXPECT_TRUE(store_->contains(c.key));
  }
  auto* subfolder = control<QComboBox>("subfolderKeywordChoice");
  EXPECT_TRUE(subfolder->isEnabled());
  emit subfolder->activated(3);
  EXPECT_EQ(store_->stringValue(settings::kKeywordForSubfolderCreation), "Comment (Keyword4)");
  // Written through to disk, as a new program start would read them.
  QtSettings reread(QString::fromStdString(store_->fileName()));
  EXPECT_EQ(reread.stringValue(settings::kKeyword1Match), "smith");
  EXPECT_EQ(reread.intValue(settings::kAutomaticDownloadMode), 2);
}

TEST_F(PreferencesWindowControllerTest, KeywordChoicesCarryTheirDigitSecondLast) {
  auto* choice = control<QComboBox>("subfolderKeywordChoice");
  ASSERT_EQ(choice->count(), 4);
  for (int i = 0; i < choice->count(); ++i) {
    const QString value = choice->itemData(i).toString();
    SCOPED_TRACE(value.toStdString());
    ASSERT_GE(value.size(), 2);
    EXPECT_EQ(value.at(value.size() - 2), QChar(u'1' + i));
  }
}

TEST_F(PreferencesWindowControllerTest, ChosenFolderIsStoredAndOnDiskAtOnce) {
  controller_->showWindow();
  control<QPushButton>("chooseFolderButton")->click();
  ASSERT_TRUE(chosen_);
  EXPECT_EQ(chooserWindow_, controller_->window());
  EXPECT_EQ(chooserStart_, "/home/u/Documents");
  const std::string folder = dir_ / "Dictations";
  chosen_(QString::fromStdString(folder + "/"));
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), folder);
  EXPECT_EQ(control<QLineEdit>("downloadFolderField")->text().toStdString(), folder);
  EXPECT_NE(testing::readFile(store_->fileName()).find("downloadFolder=" + folder), std::string::npos);
}

TEST_F(PreferencesWindowControllerTest, CancelledChooserChangesNothing) {
  controller_->selectDirectory();
  ASSERT_TRUE(chosen_);  // the chooser is open; cancelling it never calls back
  EXPECT_FALSE(store_->contains(settings::kDownloadFolder));
  EXPECT_EQ(store_->stringValue(settings::kDownloadFolder), "/home/u/Documents");
}

// The real chooser is a window-modal sheet for one folder that returns at once.
TEST(FolderDialog, PicksOneFolderAsASheet) {
  TempDir dir;
  QWidget window;
  window.show();
  std::optional<QString> chosen;
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    showFolderDialog(&window, QString::fromStdString(dir.path()), [&](const QString& f) { chosen = f; });
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    if (accept) {
      dialog->selectFile(QString::fromStdString(dir.path()));
      static_cast<QDialog*>(dialog)->accept();
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(chosen->toStdString(), dir.path());
    } else {
      dialog->reject();
      EXPECT_FALSE(chosen.has_value());
    }
    // Lets the closed dialog delete itself.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace lunvik
