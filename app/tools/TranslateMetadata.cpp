// Writes the desktop entry or the AppStream file with the translations of their texts from the program's own .qm
// files, so that the menu and the software centre speak the languages the program speaks, from one source.
// Run: lunvik_translate_metadata desktop|metainfo TEMPLATE OUTPUT QM_FOLDER LANGUAGE...

#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

namespace {

constexpr const char* kContext = "Metadata";

struct Language {
  QString name;
  std::unique_ptr<QTranslator> translator;
};

QString escapeXml(QString text) {
  return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
      .replace(QLatin1Char('<'), QLatin1String("&lt;"))
      .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

QString unescapeXml(QString text) {
  return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// A translation that is missing or the same as the English text adds nothing.
QString translated(const Language& language, const QString& source) {
  const QByteArray key = source.toUtf8();
  const QString text = language.translator->translate(kContext, key.constData());
  return text == source ? QString() : text;
}

// Each translatable key (GenericName, Comment, Keywords) is followed by its localized keys.
QString translateDesktopEntry(const QString& entry, const std::vector<Language>& languages, int& missing) {
  static const QStringList kKeys = {QStringLiteral("GenericName"), QStringLiteral("Comment"),
                                    QStringLiteral("Keywords")};
  QString out;
  for (const QString& line : entry.split(QLatin1Char('\n'))) {
    if (!out.isEmpty() || !line.isEmpty()) out += line + QLatin1Char('\n');
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !kKeys.contains(line.left(equals))) continue;
    for (const Language& language : languages) {
      const QString text = translated(language, line.mid(equals + 1));
      if (text.isEmpty()) {
        ++missing;
        continue;
      }
      out += QStringLiteral("%1[%2]=%3\n").arg(line.left(equals), language.name, text);
    }
  }
  while (out.endsWith(QLatin1String("\n\n"))) out.chop(1);
  return out;
}

// Each summary, caption and paragraph is followed by its translations, marked with xml:lang.
QString translateMetainfo(const QString& metainfo, const std::vector<Language>& languages, int& missing) {
  static const QRegularExpression element(QStringLiteral("([ \\t]*)<(summary|caption|p)>(.*?)</\\2>\\n"),
                                          QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype at = 0;
  for (auto it = element.globalMatch(metainfo); it.hasNext();) {
    const auto match = it.next();
    out += metainfo.mid(at, match.capturedEnd() - at);
    at = match.capturedEnd();
    const QString source = unescapeXml(match.captured(3).simplified());
    for (const Language& language : languages) {
      const QString text = translated(language, source);
      if (text.isEmpty()) {
        ++missing;
        continue;
      }
      out += QStringLiteral("%1<%2 xml:lang=\"%3\">%4</%2>\n")
                 .arg(match.captured(1), match.captured(2), language.name, escapeXml(text));
    }
  }
  return out + metainfo.mid(at);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 6 || (args[1] != QLatin1String("desktop") && args[1] != QLatin1String("metainfo"))) {
    std::fprintf(stderr, "usage: lunvik_translate_metadata desktop|metainfo TEMPLATE OUTPUT QM_FOLDER LANGUAGE...\n");
    return 2;
  }
  std::vector<Language> languages;
  for (const QString& name : args.mid(5)) {
    Language language{name, std::make_unique<QTranslator>()};
    if (!language.translator->load(QStringLiteral("lunvik_%1").arg(name), args[4])) {
      std::fprintf(stderr, "lunvik_translate_metadata: no lunvik_%s.qm in %s\n", qPrintable(name), qPrintable(args[4]));
      return 1;
    }
    languages.push_back(std::move(language));
  }
  QFile in(args[2]);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "lunvik_translate_metadata: cannot read %s\n", qPrintable(args[2]));
    return 1;
  }
  const QString text = QString::fromUtf8(in.readAll());
  int missing = 0;
  const QString result = args[1] == QLatin1String("desktop") ? translateDesktopEntry(text, languages, missing)
                                                             : translateMetainfo(text, languages, missing);
  // Every text is translated in every language: one left out is a text changed without its translations.
  if (missing > 0) {
    std::fprintf(stderr, "lunvik_translate_metadata: %d translations missing for %s\n", missing, qPrintable(args[2]));
    return 1;
  }
  QFile out(args[3]);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(result.toUtf8()) < 0) {
    std::fprintf(stderr, "lunvik_translate_metadata: cannot write %s\n", qPrintable(args[3]));
    return 1;
  }
  return 0;
}
