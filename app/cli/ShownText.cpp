/*
 * Escapes outside text before it is printed and sends errors and notes to standard error. shown
 * escapes a whole text. shownLines escapes each line on its own and rejoins the lines with real
 * line breaks. printNote passes through printError only while the file-wide notesShown flag, set
 * by setNotesShown, is on.
 */
#include "app/cli/ShownText.h"

#include "base/PrintableText.h"

#include <cstdio>

namespace corvala::cli {

std::string shown(std::string_view text)
{
    return base::printableText(text);
}

std::string shownLines(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // For the last line, npos as the length takes the rest, so "a\nb" yields "a", a line
        // break, then "b".
        shown += base::printableText(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return shown;
        }
        shown += '\n';
        start = end + 1;
    }
}

void printError(std::string_view command, std::string_view message)
{
    // %.*s prints the view by its size, since a string_view need not end in a null byte.
    std::fprintf(stderr, "corvala-cli%s%.*s: %s\n", command.empty() ? "" : " ", static_cast<int>(command.size()),
                 command.data(), shownLines(message).c_str());
}

namespace {

// One run of the program is one command; its --quiet holds for every helper.
bool notesShown = true;

} // namespace

void printNote(std::string_view command, std::string_view message)
{
    if (notesShown) {
        printError(command, message);
    }
}

void setNotesShown(bool shown)
{
    notesShown = shown;
}

QString jsonText(std::string_view text)
{
    return QString::fromStdString(base::printableText(text));
}

} // namespace corvala::cli
