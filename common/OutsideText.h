#pragma once

#include <string>
#include <string_view>

namespace lunvik {

// Text that comes from outside the program (names on a recorder, paths, arguments) may hold control characters:
// C0 controls, DEL and the C1 controls U+0080..U+009F. These make such text safe where it is shown.

// For a terminal: each control character becomes "?", so that the text cannot drive the terminal.
std::string forTerminal(std::string_view text);

// For a log line: each control byte is written as \xHH, so that the text can neither split nor forge a line and
// the original bytes can still be read from it.
std::string forLogLine(std::string_view text);

}  // namespace lunvik
