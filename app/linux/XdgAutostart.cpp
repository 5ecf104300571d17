#include "app/linux/XdgAutostart.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include <QDir>

namespace lunvik {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";
constexpr std::string_view kHidden = "Hidden";
constexpr std::string_view kGnomeEnabled = "X-GNOME-Autostart-enabled";

// A program path as one argument of an Exec line: quoted, with the characters the format reserves escaped.
std::string quoteExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';  // a lone % would start a field code
  }
  quoted += '"';
  // The whole value is then a desktop-entry string, in which a backslash is written twice.
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A path as a desktop-entry string.
std::string escapeString(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string unescapeString(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char c = value[++i];
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

// The Exec line's arguments; nullopt when its quoting is broken.
std::optional<std::vector<std::string>> execArguments(std::string_view exec) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else {
        current += c;
      }
    } else if (c == ' ') {
      if (inArgument) args.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else if (c == '"') {
      quoted = inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inArgument) args.push_back(std::move(current));
  // %% is a literal percent; any other field code is an argument the program does not take.
  for (std::string& arg : args) {
    std::string plain;
    for (std::size_t i = 0; i < arg.size(); ++i) {
      plain += arg[i];
      if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%') ++i;
    }
    arg = std::move(plain);
  }
  return args;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The key of a key=value line (localised keys keep their [locale]); empty for anything else.
std::string_view keyOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, eq));
}

std::string_view valueOf(std::string_view line) { return trimmed(line.substr(line.find('=') + 1)); }

}  // namespace

std::string XdgAutostart::autostartFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base =
      config != nullptr && config[0] == '/' ? std::string(config) : QDir::homePath().toStdString() + "/.config";
  return base + "/autostart/lunvik.desktop";
}

std::string XdgAutostart::desktopEntry(const std::string& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lunvik\n"
         "Comment=Downloads dictations from connected recorders\n"
         // A program removed since (a purged package) makes the session skip the entry instead of failing it.
         "TryExec=" +
         escapeString(executable) +
         "\n"
         "Exec=" +
         quoteExecArgument(executable) +
         "\n"
         "Icon=lunvik\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

XdgAutostart::Entry XdgAutostart::read(const std::string& text) {
  Entry entry;
  bool inGroup = false;
  bool sawGroup = false;
  bool hidden = false;
  bool gnomeDisabled = false;
  std::optional<std::string> exec;
  for (std::string_view line : splitLines(text)) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Keys belong to the first group of that name only.
      inGroup = !sawGroup && line == kGroup;
      sawGroup = sawGroup || inGroup;
      continue;
    }
    if (!inGroup) continue;
    const std::string_view key = keyOf(line);
    if (key == "Exec") exec = unescapeString(valueOf(line));
    if (key == kHidden) hidden = valueOf(line) == "true";
    if (key == kGnomeEnabled) gnomeDisabled = valueOf(line) == "false";
  }
  if (!exec) return entry;
  const auto args = execArguments(*exec);
  entry.valid = args.has_value() && !args->empty();
  if (!entry.valid) return entry;
  entry.enabled = !hidden && !gnomeDisabled;
  if (args->size() == 1) entry.program = args->front();
  return entry;
}

std::string XdgAutostart::withEnabled(const std::string& text, bool enabled) {
  std::string out;
  bool inGroup = false;
  bool sawGroup = false;
  for (std::string_view line : splitLines(text)) {
    const std::string_view bare = trimmed(line);
    if (!bare.empty() && bare.front() == '[') {
      inGroup = !sawGroup && bare == kGroup;
      sawGroup = sawGroup || inGroup;
      out.append(line).append("\n");
      if (inGroup && !enabled) out.append(kHidden).append("=true\n");
      continue;
    }
    const std::string_view key = inGroup ? keyOf(bare) : std::string_view();
    if (key == kHidden) continue;
    if (key == kGnomeEnabled && enabled && valueOf(bare) == "false") continue;
    out.append(line).append("\n");
  }
  return out;
}

}  // namespace lunvik
