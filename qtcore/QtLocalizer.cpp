#include "qtcore/QtLocalizer.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lunvik {

namespace {

constexpr const char* kTranslationsFolder = ":/i18n";

// Installed translations come first, so that a language can be added or mended without rebuilding the program.
bool loadForLocale(QTranslator& translator, const QLocale& locale) {
  const QString name = QStringLiteral("lunvik");
  const QString separator = QStringLiteral("_");
  if (QCoreApplication::instance() != nullptr) {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lunvik/translations");
    if (translator.load(locale, name, separator, installed)) return true;
  }
  return translator.load(locale, name, separator, QString::fromLatin1(kTranslationsFolder));
}

}  // namespace

QtLocalizer::QtLocalizer() : QtLocalizer(QLocale::system()) {}

QtLocalizer::QtLocalizer(const QLocale& locale) : QtLocalizer(locale, QString()) {}

QtLocalizer::QtLocalizer(const QLocale& locale, const QString& folder)
    : english_(std::make_unique<QTranslator>()),
      translator_(std::make_unique<QTranslator>()),
      qtTranslator_(std::make_unique<QTranslator>()) {
  loaded_ = english_->load(QStringLiteral("lunvik_en"), QString::fromLatin1(kTranslationsFolder));
  const bool found = folder.isEmpty()
                         ? loadForLocale(*translator_, locale)
                         : translator_->load(locale, QStringLiteral("lunvik"), QStringLiteral("_"), folder);
  if (found && !translator_->language().startsWith(QLatin1String("en"))) {
    language_ = translator_->language();
    loaded_ = true;
  } else {
    translator_.reset();
  }
  if (QCoreApplication::instance() == nullptr) return;
  // The last installed is asked first.
  if (loaded_) QCoreApplication::installTranslator(english_.get());
  if (translator_) {
    QCoreApplication::installTranslator(translator_.get());
    // The buttons and labels of Qt's own dialogs (the folder chooser).
    if (qtTranslator_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(qtTranslator_.get());
    }
  }
}

QtLocalizer::QtLocalizer(const QString& qmFile) : english_(std::make_unique<QTranslator>()) {
  loaded_ = !qmFile.isEmpty() && english_->load(qmFile);
}

// A translator removes itself from the application when it goes.
QtLocalizer::~QtLocalizer() = default;

std::string QtLocalizer::text(std::string_view key) const { return countedText(key, -1); }

// Qt's numerus forms choose by the count; -1 asks for the text of a message that has none.
std::string QtLocalizer::countedText(std::string_view key, std::int64_t count) const {
  const std::string source(key);
  const int n = static_cast<int>(std::clamp<std::int64_t>(count, -1, std::numeric_limits<int>::max()));
  for (const QTranslator* translator : {translator_.get(), english_.get()}) {
    if (translator == nullptr) continue;
    const QString translated = translator->translate(kContext, source.c_str(), nullptr, n);
    if (!translated.isEmpty()) return translated.toStdString();
  }
  return source;
}

}  // namespace lunvik
