#include "app/PreferencesWindowController.h"

#include <unistd.h>

#include <algorithm>
#include <initializer_list>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>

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

namespace {

constexpr const char* kFitted = "lunvikFitted";

// "~" is the shell's, not the file system's, but it is what a user types first.
QString expandHome(const QString& typed) {
  if (typed == QStringLiteral("~")) return QDir::homePath();
  if (typed.startsWith(QStringLiteral("~/"))) return QDir::homePath() + typed.mid(1);
  return typed;
}

}  // namespace

QString downloadFolderProblem(const QString& typed) {
  const QString path = expandHome(typed.trimmed());
  // The agent's working folder means nothing to the user, so a relative path would land anywhere.
  if (!QDir::isAbsolutePath(path)) return QObject::tr("Type the folder's full path, starting with /");
  const QFileInfo info(path);
  if (!info.exists()) return QObject::tr("This folder does not exist");
  if (!info.isDir()) return QObject::tr("This is not a folder");
  // Files are made in it, and made in it through its path: both rights are needed.
  if (::access(QFile::encodeName(path).constData(), W_OK | X_OK) != 0) {
    return QObject::tr("This folder cannot be written to");
  }
  return {};
}

PreferencesWindowController::PreferencesWindowController(ISettings& settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      chooser_(showFolderDialog),
      loginItem_{LoginItem::state, [](bool on) {
                   return on ? LoginItem::registerExecutable(QCoreApplication::applicationFilePath().toStdString())
                             : LoginItem::unregister();
                 }} {}

PreferencesWindowController::~PreferencesWindowController() { delete window_; }

QDialog* PreferencesWindowController::window() {
  if (window_ == nullptr) {
    window_ = new QDialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    ui_ = std::make_unique<Ui::PreferencesWindowController>();
    ui_->setupUi(window_);
    setUpWindow();
  }
  return window_;
}

void PreferencesWindowController::setUpWindow() {
  auto& ui = *ui_;
  window_->setWindowIcon(QIcon(QStringLiteral(":/icons/lunvik-tray.png")));
  // Designer items carry no data: the download modes and the subfolder keywords are stored as their numbers,
  // whatever language the window shows.
  for (int i = 0; i < ui.downloadModeChoice->count(); ++i) ui.downloadModeChoice->setItemData(i, QString::number(i));
  for (int i = 0; i < ui.subfolderKeywordChoice->count(); ++i) {
    ui.subfolderKeywordChoice->setItemData(i, QString::number(i));
  }
  // Earlier versions stored the keyword choice as its English text ("Work type (Keyword2)"): it is stored anew as
  // the keyword's index.
  const auto storedKeyword = settings_.storedValue(settings::kKeywordForSubfolderCreation);
  if (storedKeyword && storedKeyword->size() > 1) {
    if (const auto index = settings::keywordIndexOf(storedKeyword)) {
      settings_.setValue(settings::kKeywordForSubfolderCreation, std::to_string(*index));
      settings_.sync();
    }
  }

  // The groups' forms share one label column, so that their fields line up.
  const std::initializer_list<QLabel*> labels{ui.downloadModeLabel,       ui.keyword1MatchLabel,
                                              ui.downloadFolderLabel,     ui.subfolderKeywordLabel,
                                              ui.notificationLabelColumn, ui.generalLabelColumn};
  int labelWidth = 0;
  for (QLabel* label : labels) labelWidth = std::max(labelWidth, label->sizeHint().width());
  for (QLabel* label : labels) {
    label->setMinimumWidth(labelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // Without a platform theme Qt gives Close no mnemonic; the window's own take other letters than its first.
  if (QPushButton* close = ui.buttonBox->button(QDialogButtonBox::Close)) {
    if (!close->text().contains(QLatin1Char('&'))) close->setText(QLatin1Char('&') + close->text());
  }

  binding_ = new SettingsBinding(settings_, this);
  binding_->bind(ui.downloadModeChoice, settings::kAutomaticDownloadMode, SettingsBinding::Choice::kInteger);
  binding_->bind(ui.keyword1MatchField, settings::kKeyword1Match);
  binding_->bind(ui.deleteFilesCheck, settings::kDeleteFilesAfterDownload);
  binding_->bind(ui.createSubfoldersCheck, settings::kCreateKeywordSubfolders);
  binding_->bind(ui.subfolderKeywordChoice, settings::kKeywordForSubfolderCreation, SettingsBinding::Choice::kInteger);
  binding_->bind(ui.showDownloadStartCheck, settings::kShowDownloadStart);
  binding_->bind(ui.showDownloadFinishedCheck, settings::kShowDownloadFinished);
  binding_->bind(ui.useDesktopNotificationsCheck, settings::kUseDesktopNotifications);
  binding_->bind(ui.mountRecordersCheck, settings::kMountUnmountedRecorders);
  binding_->bind(ui.downloadOnceCheck, settings::kDownloadEachDictationOnce);
  binding_->bind(ui.verifyCopiesCheck, settings::kVerifyCopiesBeforeDeleting);
  binding_->bind(ui.ejectRecorderCheck, settings::kEjectRecorderWhenDone);
  // The problem keeps its line when there is none, so that the window does not jump while the user types.
  ui.downloadFolderProblem->setMinimumHeight(ui.downloadFolderProblem->fontMetrics().height());
  QPalette warning = ui.downloadFolderProblem->palette();
  warning.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
  ui.downloadFolderProblem->setPalette(warning);
  showDownloadFolder();
  showStartAtLogin();
  updateEnabledControls();

  connect(ui.chooseFolderButton, &QPushButton::clicked, this, [this] { selectDirectory(); });
  connect(ui.createFolderButton, &QPushButton::clicked, this, [this] { createTypedFolder(); });
  connect(ui.downloadFolderField, &QLineEdit::textEdited, this, [this] { checkTypedFolder(); });
  // Stored once the user is done, not at every key: a half-typed path is often a real folder too.
  connect(ui.downloadFolderField, &QLineEdit::editingFinished, this, [this] { storeTypedFolder(); });
  connect(window_, &QDialog::finished, this, [this] { storeTypedFolder(); });
  ui.historyButton->setEnabled(static_cast<bool>(showHistory_));
  connect(ui.historyButton, &QPushButton::clicked, this, [this] {
    if (showHistory_) showHistory_();
  });
  connect(ui.startAtLoginCheck, &QCheckBox::toggled, this, [this](bool on) { switchStartAtLogin(on); });
  connect(ui.downloadModeChoice, &QComboBox::currentIndexChanged, this, [this] { updateEnabledControls(); });
  connect(ui.createSubfoldersCheck, &QCheckBox::toggled, this, [this] { updateEnabledControls(); });
  connect(ui.deleteFilesCheck, &QCheckBox::toggled, this, [this] { updateEnabledControls(); });
}

void PreferencesWindowController::setShowHistory(std::function<void()> show) {
  showHistory_ = std::move(show);
  if (ui_) ui_->historyButton->setEnabled(static_cast<bool>(showHistory_));
}

void PreferencesWindowController::updateEnabledControls() {
  const bool keywordMode = ui_->downloadModeChoice->currentData().toString() == QStringLiteral("2");
  ui_->keyword1MatchField->setEnabled(keywordMode);
  ui_->keyword1MatchLabel->setEnabled(keywordMode);
  const bool subfolders = ui_->createSubfoldersCheck->isChecked();
  ui_->subfolderKeywordChoice->setEnabled(subfolders);
  ui_->subfolderKeywordLabel->setEnabled(subfolders);
  // Copies are checked only before their originals go.
  ui_->verifyCopiesCheck->setEnabled(ui_->deleteFilesCheck->isChecked());
}

void PreferencesWindowController::showDownloadFolder() {
  const QString folder = QString::fromStdString(settings_.stringValue(settings::kDownloadFolder).value_or(""));
  ui_->downloadFolderField->setText(QDir::toNativeSeparators(folder));
  // A stored folder may have gone since; the window is where the user learns why downloads fail.
  checkTypedFolder();
}

std::optional<QString> PreferencesWindowController::checkTypedFolder() {
  const QString typed = QDir::fromNativeSeparators(ui_->downloadFolderField->text());
  const QString problem = downloadFolderProblem(typed);
  ui_->downloadFolderProblem->setText(problem);
  // Only a full path that names nothing yet can be made.
  const QString path = expandHome(typed.trimmed());
  ui_->createFolderButton->setVisible(QDir::isAbsolutePath(path) && !QFileInfo(path).exists() &&
                                      !QFileInfo(path).isSymLink());
  if (!problem.isEmpty()) return std::nullopt;
  return QDir::cleanPath(expandHome(typed.trimmed()));
}

void PreferencesWindowController::createTypedFolder() {
  const QString path =
      QDir::cleanPath(expandHome(QDir::fromNativeSeparators(ui_->downloadFolderField->text()).trimmed()));
  // With its parents: the default ~/Documents may be missing along with what the user typed below it.
  if (!QDir().mkpath(path)) {
    ui_->downloadFolderProblem->setText(QObject::tr("This folder could not be created"));
    return;
  }
  storeTypedFolder();
}

void PreferencesWindowController::storeTypedFolder() {
  const std::optional<QString> folder = checkTypedFolder();
  if (!folder) return;
  if (settings_.stringValue(settings::kDownloadFolder).value_or("") == folder->toStdString()) return;
  storeDownloadFolder(*folder);
}

void PreferencesWindowController::storeDownloadFolder(const QString& folder) {
  settings_.setValue(settings::kDownloadFolder, folder.toStdString());
  // A new folder is on disk at once, so that it survives the program being stopped right after.
  settings_.sync();
  showDownloadFolder();
}

void PreferencesWindowController::showStartAtLogin() {
  // The file is the truth where there is one: the user may have switched it from the desktop's own settings.
  bool on = settings_.boolValue(settings::kStartAtLogin);
  switch (loginItem_.state()) {
    case LoginItem::State::kRegistered:
      on = true;
      break;
    case LoginItem::State::kDisabled:
      on = false;
      break;
    case LoginItem::State::kMissing:
    case LoginItem::State::kUnusable:
      break;  // the next start writes it, if the setting says so
  }
  const QSignalBlocker block(ui_->startAtLoginCheck);
  ui_->startAtLoginCheck->setChecked(on);
}

void PreferencesWindowController::switchStartAtLogin(bool on) {
  settings_.setBool(settings::kStartAtLogin, on);
  settings_.sync();
  loginItem_.set(on);
  showStartAtLogin();
}

void PreferencesWindowController::fitWithin(const QRect& available) {
  QDialog* w = window();
  w->ensurePolished();
  const QMargins margins = w->layout()->contentsMargins();
  const QSize content = ui_->content->sizeHint();
  QSize wanted(content.width() + margins.left() + margins.right(), content.height() + margins.top() + margins.bottom() +
                                                                       w->layout()->spacing() +
                                                                       ui_->buttonBox->sizeHint().height());
  // The title bar and the frame the window manager adds take room too.
  const int titleBar = 2 * w->fontMetrics().height();
  const QSize room(std::max(available.width() - 16, 1), std::max(available.height() - titleBar - 16, 1));
  if (wanted.height() > room.height()) wanted.rwidth() += w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (wanted.width() > room.width()) wanted.rheight() += w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize size = wanted.boundedTo(room);
  w->resize(size);
  const QPoint centred = available.center() - QPoint(size.width() / 2, (size.height() + titleBar) / 2);
  w->move(std::max(centred.x(), available.left()), std::max(centred.y() + titleBar, available.top() + titleBar));
}

void PreferencesWindowController::showWindow() {
  QDialog* w = window();
  binding_->refresh();
  showDownloadFolder();
  showStartAtLogin();
  updateEnabledControls();
  // Sized once, when first shown: a size the user gave it afterwards is kept.
  if (!w->property(kFitted).toBool()) {
    if (const QScreen* screen = w->screen()) fitWithin(screen->availableGeometry());
    w->setProperty(kFitted, true);
  }
  w->show();
  w->raise();
  w->activateWindow();
}

void PreferencesWindowController::selectDirectory() {
  QDialog* w = window();
  const QString start = QString::fromStdString(settings_.stringValue(settings::kDownloadFolder).value_or(""));
  QPointer<PreferencesWindowController> self(this);
  chooser_(w, start, [self](const QString& folder) {
    if (self) self->storeDownloadFolder(QDir::cleanPath(QDir(folder).absolutePath()));
  });
}

}  // namespace lunvik
