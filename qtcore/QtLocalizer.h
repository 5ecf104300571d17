#pragma once

#include <memory>
#include <string>

#include <QString>

#include "common/ILocalizer.h"

class QTranslator;

namespace lunvik {

// Localized texts from the program's Qt translations, keyed by the source text. The translation of the user's
// language is used, else the English one; a key without a text gives the key. Safe to call from any thread.
class QtLocalizer final : public ILocalizer {
 public:
  static constexpr const char* kContext = "Lunvik";

  // Loads the translations installed beside the program for the user's language, else those embedded in it.
  QtLocalizer();
  // Loads the given .qm file instead (tests); an empty or missing file leaves every key showing itself.
  explicit QtLocalizer(const QString& qmFile);
  ~QtLocalizer() override;
  QtLocalizer(const QtLocalizer&) = delete;
  QtLocalizer& operator=(const QtLocalizer&) = delete;

  std::string text(std::string_view key) const override;
  bool loaded() const { return loaded_; }

 private:
  std::unique_ptr<QTranslator> translator_;
  bool loaded_ = false;
};

}  // namespace lunvik
