#include "stub/SaverFileName.h"

namespace corvala::stub {

namespace {

bool isNameByte(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '+' || byte == '-' || byte == '.' || byte == '_' || byte >= 0x80;
}

} // namespace

std::string SaverFileName::forShow(const std::string& showName)
{
    std::string name;
    name.reserve(showName.size() + 5);
    for (const char c : showName) {
        const bool leading = name.empty() && (c == '.' || c == '-');
        name.push_back(isNameByte(static_cast<unsigned char>(c)) && !leading ? c : '_');
    }
    if (name.empty()) {
        name.push_back('_');
    }
    name.append(".scr");
    return name;
}

bool SaverFileName::isPlainShellWord(const std::string& text)
{
    if (text.empty() || text[0] == '~' || text[0] == '#') {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "/", ",", ":", "@" and "%" mean nothing to the shell inside a word; "="
        // would only in a first word that starts with a name, which a path never is.
        const bool plain = isNameByte(byte) || c == '/' || c == ',' || c == ':' || c == '@' || c == '%' ||
                           (c == '=' && text[0] == '/');
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace corvala::stub
