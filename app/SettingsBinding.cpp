/*
 * Keeps controls and settings keys in step in both directions. Each bind stores a closure in show_
 * that loads the key into the control, connects the control's change signal to a write followed by
 * a sync, and runs the closure once so that the control starts with the current value. A refresh
 * runs the stored closures again.
 */
#include "app/SettingsBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace lunvik {

SettingsBinding::SettingsBinding(ISettings& settings, QObject* parent) : QObject(parent), settings_(settings) {}

void SettingsBinding::write(const std::string& key, const std::string& value) {
  settings_.setValue(key, value);
  settings_.sync();
}

void SettingsBinding::bind(QCheckBox* control, std::string key) {
  // Becomes null when the control is deleted; its closure stays in show_ and then does nothing.
  QPointer<QCheckBox> guarded(control);
  show_.push_back([this, guarded, key] {
    if (!guarded) return;
    // setChecked emits toggled when the state changes; unblocked, merely showing a default would
    // store it as if the user had chosen it.
    const QSignalBlocker block(guarded);
    guarded->setChecked(settings_.boolValue(key));
  });
  connect(control, &QCheckBox::toggled, this, [this, key](bool checked) {
    settings_.setBool(key, checked);
    settings_.sync();
  });
  show_.back()();
}

void SettingsBinding::bind(QLineEdit* control, std::string key) {
  QPointer<QLineEdit> guarded(control);
  show_.push_back([this, guarded, key] {
    if (!guarded) return;
    const QSignalBlocker block(guarded);
    guarded->setText(QString::fromStdString(settings_.stringValue(key).value_or("")));
  });
  // textEdited, unlike textChanged, is emitted for the user's edits only, not for setText.
  connect(control, &QLineEdit::textEdited, this, [this, key](const QString& text) { write(key, text.toStdString()); });
  show_.back()();
}

void SettingsBinding::bind(QComboBox* control, std::string key, Choice choice) {
  QPointer<QComboBox> guarded(control);
  show_.push_back([this, guarded, key, choice] {
    if (!guarded) return;
    const QSignalBlocker block(guarded);
    int index = -1;
    QString shown;
    if (choice == Choice::kInteger) {
      const int value = settings_.intValue(key);
      shown = QString::number(value);
      for (int i = 0; i < guarded->count() && index < 0; ++i) {
        // Compared as numbers rather than text; the loop ends at the first match.
        if (settings_conversion::toInt(guarded->itemData(i).toString().toStdString()) == value) index = i;
      }
    } else {
      shown = QString::fromStdString(settings_.stringValue(key).value_or(""));
      index = guarded->findData(shown);
    }
    // With items 10 and 20 and a setting of 15, a third item is added and index 2 selected. It
    // stays in the list, so a later refresh finds it instead of adding another.
    if (index < 0) {
      guarded->addItem(shown, shown);
      index = guarded->count() - 1;
    }
    guarded->setCurrentIndex(index);
  });
  connect(control, &QComboBox::activated, this, [this, guarded, key](int index) {
    if (guarded) write(key, guarded->itemData(index).toString().toStdString());
  });
  show_.back()();
}

void SettingsBinding::refresh() {
  for (const auto& show : show_) show();
}

}  // namespace lunvik
