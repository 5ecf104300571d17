#include "app/PreferencesWindowController.h"

#include <algorithm>
#include <initializer_list>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/SettingsBinding.h"
#include "common/SettingsKeys.h"
#include "ui_PreferencesWindowController.h"

namespace lunvik {

void showFolderDialog(QWidget* window, const QString& startFolder, std::function<void(const QString&)> chosen) {
  auto* dialog = new QFileDialog(window, QObject::tr("Choose the Download Folder"), startFolder);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
    const QStringList folders = dialog->selectedFiles();
    if (result == QDialog::Accepted && !folders.isEmpty()) chosen(folders.first());
  });
  dialog->open();
}

PreferencesWindowController::PreferencesWindowController(ISettings& settings, QObject* parent)
    : QObject(parent), settings_(settings), chooser_(showFolderDialog) {}

PreferencesWindowController::~PreferencesWindowController() { delete window_; }

QDialog* PreferencesWindowController::window() {
  if (window_ == nullptr) {
    window_ = new QDialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    ui_ = std::make_unique<Ui::PreferencesWindowController>();
    ui_->setupUi(window_);
    windowDidLoad();
  }
  return window_;
}

void PreferencesWindowController::windowDidLoad() {
  auto& ui = *ui_;
  window_->setWindowIcon(QIcon(QStringLiteral(":/icons/Lunvik4MAC_menulet_icon_default.png")));
  // Designer items carry no data: the download modes are stored as their numbers, keyword choices as their text.
  for (int i = 0; i < ui.downloadModeChoice->count(); ++i) ui.downloadModeChoice->setItemData(i, QString::number(i));
  for (int i = 0; i < ui.subfolderKeywordChoice->count(); ++i) {
    ui.subfolderKeywordChoice->setItemData(i, ui.subfolderKeywordChoice->itemText(i));
  }

  // The groups' forms share one label column, so that their fields line up.
  const std::initializer_list<QLabel*> labels{ui.downloadModeLabel, ui.keyword1MatchLabel, ui.downloadFolderLabel,
                                              ui.subfolderKeywordLabel};
  int labelWidth = 0;
  for (QLabel* label : labels) labelWidth = std::max(labelWidth, label->sizeHint().width());
  for (QLabel* label : labels) {
    label->setMinimumWidth(labelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  binding_ = new SettingsBinding(settings_, this);
  binding_->bind(ui.downloadModeChoice, settings::kAutomaticDownloadMode, SettingsBinding::Choice::kInteger);
  binding_->bind(ui.keyword1MatchField, settings::kKeyword1Match);
  binding_->bind(ui.deleteFilesCheck, settings::kDeleteFilesAfterDownload);
  binding_->bind(ui.createSubfoldersCheck, settings::kCreateKeywordSubfolders);
  binding_->bind(ui.subfolderKeywordChoice, settings::kKeywordForSubfolderCreation, SettingsBinding::Choice::kText);
  binding_->bind(ui.showDownloadStartCheck, settings::kShowDownloadStart);
  binding_->bind(ui.showDownloadFinishedCheck, settings::kShowDownloadFinished);
  showDownloadFolder();
  updateEnabledControls();

  connect(ui.chooseFolderButton, &QPushButton::clicked, this, [this] { selectDirectory(); });
  connect(ui.downloadModeChoice, &QComboBox::currentIndexChanged, this, [this] { updateEnabledControls(); });
  connect(ui.createSubfoldersCheck, &QCheckBox::toggled, this, [this] { updateEnabledControls(); });
}

void PreferencesWindowController::updateEnabledControls() {
  const bool keywordMode = ui_->downloadModeChoice->currentData().toString() == QStringLiteral("2");
  ui_->keyword1MatchField->setEnabled(keywordMode);
  ui_->keyword1MatchLabel->setEnabled(keywordMode);
  const bool subfolders = ui_->createSubfoldersCheck->isChecked();
  ui_->subfolderKeywordChoice->setEnabled(subfolders);
  ui_->subfolderKeywordLabel->setEnabled(subfolders);
}

void PreferencesWindowController::showDownloadFolder() {
  const QString folder = QString::fromStdString(settings_.stringValue(settings::kDownloadFolder).value_or(""));
  ui_->downloadFolderField->setText(QDir::toNativeSeparators(folder));
  ui_->downloadFolderField->setToolTip(folder);
}

void PreferencesWindowController::showWindow() {
  QDialog* w = window();
  binding_->refresh();
  showDownloadFolder();
  updateEnabledControls();
  w->show();
  w->raise();
  w->activateWindow();
}

void PreferencesWindowController::selectDirectory() {
  QDialog* w = window();
  const QString start = QString::fromStdString(settings_.stringValue(settings::kDownloadFolder).value_or(""));
  QPointer<PreferencesWindowController> self(this);
  chooser_(w, start, [self](const QString& folder) {
    if (!self) return;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    self->settings_.setValue(settings::kDownloadFolder, path.toStdString());
    // A new folder is on disk at once, so that it survives the program being stopped right after.
    self->settings_.sync();
    self->showDownloadFolder();
  });
}

}  // namespace lunvik
