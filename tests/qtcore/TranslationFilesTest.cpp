// The translation tables against the English one and the sources: a text missing in a language shows English in
// the middle of another language, and a lost placeholder drops a file name or a count from what the user reads.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "qtcore/QtLocalizer.h"

namespace lunvik {
namespace {

const QString kSourceDir = QStringLiteral(LUNVIK_SOURCE_DIR);
const QString kTranslations = kSourceDir + QStringLiteral("/resources/translations/");
const QStringList kLanguages = {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"), QStringLiteral("it"),
                                QStringLiteral("nl")};

struct Message {
  QString translation;
  bool finished = false;
  // A numerus message's forms, one for each plural form of its language; its translation is then the last form.
  QStringList forms;
};
using Key = std::pair<QString, QString>;  // context, source
using Table = std::map<Key, Message>;

// Obsolete and vanished entries are history, not texts of the program.
Table readTable(const QString& path) {
  Table table;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  Message message;
  bool history = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) {
      if (xml.isEndElement() && xml.name() == QLatin1String("message") && !history) {
        table[{context, source}] = message;
      }
      continue;
    }
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      source.clear();
      message = {};
      history = false;
    } else if (xml.name() == QLatin1String("source")) {
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const auto type = xml.attributes().value(QLatin1String("type"));
      history = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
      message.finished = type.isEmpty();
      QString text;
      while (!xml.atEnd() &&
             !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("translation"))) {
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
          message.forms << xml.readElementText();
        } else if (xml.isCharacters()) {
          text += xml.text();
        }
      }
      message.translation = message.forms.isEmpty() ? text : message.forms.back();
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return table;
}

std::multiset<QString> placeholders(const QString& text) {
  std::multiset<QString> found;
  static const QRegularExpression pattern(QStringLiteral("%[1-9]"));
  for (auto it = pattern.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
  return found;
}

// A key names its placeholders with @ (DOWNLOAD_FINISHED_@d_@d means %1 and %2); a window's text carries its own.
std::multiset<QString> expectedPlaceholders(const Key& key) {
  if (key.first != QLatin1String(QtLocalizer::kContext)) return placeholders(key.second);
  std::multiset<QString> expected;
  for (int i = 1; i <= key.second.count(QLatin1Char('@')); ++i) expected.insert(QStringLiteral("%%1").arg(i));
  return expected;
}

std::string describe(const Key& key) { return (key.first + QStringLiteral(" / ") + key.second).toStdString(); }

TEST(TranslationFiles, EveryLanguageHasEveryTextFinishedWithItsPlaceholders) {
  const Table english = readTable(kTranslations + QStringLiteral("lunvik_en.ts"));
  ASSERT_FALSE(english.empty());
  // Each of the six languages has two plural forms in Qt's rules (French counts 0 with 1).
  const auto expectForms = [](const Message& found, const Message& english, const Key& key) {
    EXPECT_EQ(found.forms.size(), english.forms.isEmpty() ? 0 : 2) << "plural forms: " << describe(key);
    for (const QString& form : found.forms) EXPECT_EQ(placeholders(form), expectedPlaceholders(key)) << describe(key);
  };
  for (const auto& [key, message] : english) {
    EXPECT_TRUE(message.finished && !message.translation.isEmpty()) << "en: " << describe(key);
    EXPECT_EQ(placeholders(message.translation), expectedPlaceholders(key)) << "en: " << describe(key);
    expectForms(message, message, key);
  }
  for (const QString& language : kLanguages) {
    SCOPED_TRACE(language.toStdString());
    const Table table = readTable(kTranslations + QStringLiteral("lunvik_%1.ts").arg(language));
    for (const auto& [key, message] : english) {
      const auto found = table.find(key);
      if (found == table.end()) {
        ADD_FAILURE() << "missing: " << describe(key);
        continue;
      }
      EXPECT_TRUE(found->second.finished && !found->second.translation.isEmpty()) << "unfinished: " << describe(key);
      EXPECT_EQ(placeholders(found->second.translation), expectedPlaceholders(key)) << describe(key);
      expectForms(found->second, message, key);
    }
    for (const auto& [key, message] : table) {
      EXPECT_TRUE(english.count(key) != 0) << "not a text of the program: " << describe(key);
    }
  }
}

// Window and tr() texts as lupdate finds them, and the keys the code hands to the localizer.
TEST(TranslationFiles, TheEnglishTableHoldsEveryTextOfTheSources) {
  const Table english = readTable(kTranslations + QStringLiteral("lunvik_en.ts"));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
  QStringList arguments;
  for (const char* folder : {"app", "cli", "notify", "qtcore", "resources"}) {
    arguments << kSourceDir + QLatin1Char('/') + QLatin1String(folder);
  }
  arguments << QStringLiteral("-silent") << QStringLiteral("-ts") << extracted;
  QProcess lupdate;
  lupdate.start(QStringLiteral(LUNVIK_LUPDATE), arguments);
  ASSERT_TRUE(lupdate.waitForFinished(60000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  for (const auto& [key, message] : readTable(extracted)) {
    EXPECT_TRUE(english.count(key) != 0) << "not in lunvik_en.ts: " << describe(key);
  }

  // A key is a string literal of capitals, digits, underscores and @ with at least one underscore.
  static const QRegularExpression literal(QStringLiteral("\"([A-Z][A-Z0-9]*(?:_[A-Z0-9@]+)+)\""));
  // Names of the recorder's folders and of environment variables look like keys.
  static const QRegularExpression notAKey(
      QStringLiteral("^(DSS_FLD[A-G]|(XDG|QT|DBUS|GDK|LUNVIK)_[A-Z_]+|WAYLAND_DISPLAY|DISPLAY)$"));
  for (const char* folder : {"app", "cli", "common", "device", "download", "notify", "qtcore"}) {
    QDirIterator it(kSourceDir + QLatin1Char('/') + QLatin1String(folder),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(file.readAll());
      for (auto match = literal.globalMatch(text); match.hasNext();) {
        const QString name = match.next().captured(1);
        if (notAKey.match(name).hasMatch()) continue;
        EXPECT_TRUE(english.count({QLatin1String(QtLocalizer::kContext), name}) != 0)
            << name.toStdString() << " in " << it.filePath().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace lunvik
