#include "qtcore/QtLocalizer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace lunvik {

namespace {
constexpr const char* kTranslationsFolder = ":/i18n";
}

QtLocalizer::QtLocalizer() : translator_(std::make_unique<QTranslator>()) {
  const QString name = QStringLiteral("lunvik");
  const QString separator = QStringLiteral("_");
  // Installed translations come first, so that a language can be added without rebuilding the program.
  if (QCoreApplication::instance() != nullptr) {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lunvik/translations");
    loaded_ = translator_->load(QLocale(), name, separator, installed);
  }
  loaded_ = loaded_ || translator_->load(QLocale(), name, separator, kTranslationsFolder) ||
            translator_->load(QStringLiteral("lunvik_en"), kTranslationsFolder);
}

QtLocalizer::QtLocalizer(const QString& qmFile) : translator_(std::make_unique<QTranslator>()) {
  loaded_ = !qmFile.isEmpty() && translator_->load(qmFile);
}

QtLocalizer::~QtLocalizer() = default;

std::string QtLocalizer::text(std::string_view key) const {
  const std::string source(key);
  const QString translated = translator_->translate(kContext, source.c_str());
  if (translated.isEmpty()) return source;
  return translated.toStdString();
}

}  // namespace lunvik
