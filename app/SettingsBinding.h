#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "common/ISettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace lunvik {

// Binds controls to settings keys: a control shows the key's value (the stored one, else the registered default)
// and writes the key when the user changes it, so that each change is on disk at once.
class SettingsBinding final : public QObject {
 public:
  // How a choice compares its items' data with the setting.
  enum class Choice { kText, kInteger };

  explicit SettingsBinding(ISettings& settings, QObject* parent = nullptr);

  void bind(QCheckBox* control, std::string key);
  // Writes as the user types, so nothing typed is lost when the window closes.
  void bind(QLineEdit* control, std::string key);
  // The items' data are the values written. A stored value that no item holds is shown as an item of its own.
  void bind(QComboBox* control, std::string key, Choice choice);

  // Shows every key's value again (the store may have changed while the window was closed).
  void refresh();

 private:
  void write(const std::string& key, const std::string& value);

  ISettings& settings_;
  std::vector<std::function<void()>> show_;
};

}  // namespace lunvik
