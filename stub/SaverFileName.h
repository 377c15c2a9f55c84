#pragma once

#include <string>

namespace corvala::stub {

// The name a show's screen saver is installed under, and whether a path needs
// quoting for the shell.
//
// XScreenSaver's settings window calls a programs entry "installed" only when
// the first word of its command line is an executable file; a quoted path is
// not a word it understands, so a saver under "Holiday 2004.scr" runs but is
// listed as missing. The file therefore gets a name the shell reads as one
// plain word, and the show's own name stays in the entry's visible name.
class SaverFileName {
public:
    // NAME.scr with every ASCII character other than a letter, a digit, "+", "-",
    // "." and "_" turned into "_" (so no space, quote, slash or shell character),
    // and a leading "." or "-" too (no hidden file, no option). Other bytes of a
    // UTF-8 name stay: the shell splits only on ASCII.
    static std::string forShow(const std::string& showName);
    // forShow for a Windows folder: bytes that are not UTF-8 become "_" too (a
    // Windows file name is UTF-16), and a name whose part before its first "."
    // is a device's (CON, NUL, COM1, ...) gets a "_" in front, since Windows
    // opens the device for any file of that name and nothing would be written.
    static std::string forWindows(const std::string& showName);
    // Whether /bin/sh reads text as one word, unchanged, without any quoting.
    static bool isPlainShellWord(const std::string& text);
};

} // namespace corvala::stub
