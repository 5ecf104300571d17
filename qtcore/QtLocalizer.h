#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QLocale>
#include <QString>

#include "common/ILocalizer.h"

class QTranslator;

namespace lunvik {

// Localized texts from the program's Qt translations, keyed by the source text. The translation of the user's
// language is used, else the English one; a key without a text gives the key. Safe to call from any thread.
class QtLocalizer final : public ILocalizer {
 public:
  static constexpr const char* kContext = "Lunvik";

  // The desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), with English behind it. Where an application
  // object exists, its translations are installed in it too, so that windows and Qt's own dialogs speak the same
  // language; they are removed again with the localizer.
  QtLocalizer();
  explicit QtLocalizer(const QLocale& locale);
  // The language's texts from the .qm files of the folder instead (tests), English still from the program's own.
  QtLocalizer(const QLocale& locale, const QString& folder);
  // Loads the given .qm file instead (tests); an empty or missing file leaves every key showing itself.
  explicit QtLocalizer(const QString& qmFile);
  ~QtLocalizer() override;
  QtLocalizer(const QtLocalizer&) = delete;
  QtLocalizer& operator=(const QtLocalizer&) = delete;

  std::string text(std::string_view key) const override;
  std::string countedText(std::string_view key, std::int64_t count) const override;
  bool loaded() const { return loaded_; }
  // The language whose texts are shown, "en" when none of the user's languages has a translation.
  QString language() const { return language_; }

 private:
  std::unique_ptr<QTranslator> english_;
  std::unique_ptr<QTranslator> translator_;
  std::unique_ptr<QTranslator> qtTranslator_;
  bool loaded_ = false;
  QString language_ = QStringLiteral("en");
};

}  // namespace lunvik
