/*
 * Builds installed file names from a show's name and tests paths for shell quoting, with one byte
 * class (isNameByte) serving both. forWindows first repairs the text to valid UTF-8, then runs
 * forShow, and finally escapes device names.
 */
#include "stub/SaverFileName.h"

namespace corvala::stub {

namespace {

bool isNameByte(unsigned char byte)
{
    // Every byte at or above 0x80 passes, so UTF-8 sequences survive whole; only forWindows checks
    // that they are valid.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '+' || byte == '-' || byte == '.' || byte == '_' || byte >= 0x80;
}

// The length of the UTF-8 sequence that starts text[at], 0 when none does.
std::size_t utf8Length(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must pass an index below text.size().
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 fall to the else branch, since they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length check comes before any continuation byte is read, so a sequence cut off at the
    // end returns 0 without reading past the string.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isWindowsDevice(std::string stem)
{
    for (char& c : stem) {
        // Only ASCII letters are upper-cased, so "nul" and "Nul" both match "NUL".
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
        return true;
    }
    // "COM" or "LPT" alone is shorter than 4 and is not treated as a device.
    if (stem.size() < 4 || (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0)) {
        return false;
    }
    // COM0 to COM9 and LPT0 to LPT9, and with a superscript one, two or three.
    const std::string number = stem.substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

} // namespace

std::string SaverFileName::forWindows(const std::string& showName)
{
    std::string valid;
    valid.reserve(showName.size());
    for (std::size_t at = 0; at < showName.size();) {
        const std::size_t length = utf8Length(showName, at);
        // Each byte that starts no valid sequence becomes one "_" and the scan moves on by one
        // byte, e.g. "A\xFFB" becomes "A_B".
        valid.append(length == 0 ? std::string("_") : showName.substr(at, length));
        at += length == 0 ? 1 : length;
    }
    std::string name = forShow(valid);
    // forShow always appends ".scr", so there is always a dot: "nul.txt" gives "nul.txt.scr" with
    // stem "nul" and returns "_nul.txt.scr", and "COM1" returns "_COM1.scr".
    if (isWindowsDevice(name.substr(0, name.find('.')))) {
        return "_" + name;
    }
    return name;
}

std::string SaverFileName::forShow(const std::string& showName)
{
    std::string name;
    name.reserve(showName.size() + 5);
    for (const char c : showName) {
        // Only the first output character counts as leading, so ".hidden" gives "_hidden.scr",
        // "..x" gives "_.x.scr" and "a.b" keeps its dot.
        const bool leading = name.empty() && (c == '.' || c == '-');
        name.push_back(isNameByte(static_cast<unsigned char>(c)) && !leading ? c : '_');
    }
    // An empty show name becomes "_.scr".
    if (name.empty()) {
        name.push_back('_');
    }
    name.append(".scr");
    return name;
}

bool SaverFileName::isPlainShellWord(const std::string& text)
{
    // A leading "~" would trigger tilde expansion and a leading "#" starts a comment, so either
    // one makes the word not plain.
    if (text.empty() || text[0] == '~' || text[0] == '#') {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "/", ",", ":", "@" and "%" mean nothing to the shell inside a word; "="
        // would only in a first word that starts with a name, which a path never is.
        const bool plain = isNameByte(byte) || c == '/' || c == ',' || c == ':' || c == '@' || c == '%' ||
                           (c == '=' && text[0] == '/');
        // For example "/a/b=c.scr" passes because it starts with "/", while "x=y" fails.
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace corvala::stub
