#pragma once

#include <string>

namespace corvala::base::win32 {

// Corvala's paths are UTF-8; Windows' file functions that take them whole take
// UTF-16. Empty for text that is not UTF-8.
std::wstring widePath(const std::string& path);
// And back: the UTF-8 form of a path Windows gave.
std::string utf8Path(const std::wstring& path);

} // namespace corvala::base::win32
