#pragma once

#include <string>
#include <vector>

namespace corvala::saver {

// The saver's configuration dialog, which is an about box: a small window with
// the lines below and an OK that closes it (any key or click does too). Without a
// display the lines go to standard output.
class CSaverAboutDlg {
public:
    static std::vector<std::string> lines();
    // 0 once closed.
    int doModal();
};

} // namespace corvala::saver
