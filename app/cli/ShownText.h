#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace corvala::cli {

// Every word a command prints that it did not write itself (a path, a picture or
// sound name, a style's name or description, a library's error text) goes
// through these, so that a crafted file name or archive cannot drive the
// terminal. The command's own escapes (the progress bar's) are printed directly.

// One name or path with control bytes escaped, tabs and line breaks included,
// so that it stays one field of one line.
std::string shown(std::string_view text);

// A message with control bytes escaped; line breaks are kept, as a message may
// be made of several lines.
std::string shownLines(std::string_view text);

// "corvala-cli COMMAND: MESSAGE" on standard error.
void printError(std::string_view command, std::string_view message);

// The same for what is worth knowing but no error (a value rounded, an input
// given twice); --quiet turns notes off for the whole run.
void printNote(std::string_view command, std::string_view message);
void setNotesShown(bool shown);

// A JSON string value: escaped in the same way, so that a script sees the
// words a terminal would.
QString jsonText(std::string_view text);

} // namespace corvala::cli
