#include "stub/TerminalSetup.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using corvala::stub::MessageIcon;
using corvala::stub::SetupDialog;
using corvala::stub::TerminalSetup;

// Whatever the terminal sends, the question ends answered once the input ends,
// and the saver counts as installed exactly when the copy that succeeded was the
// last one asked for. The first byte says how often the copy fails first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int failures = size > 0 ? data[0] % 4 : 0;
    std::istringstream in(size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string());
    std::ostringstream out;
    TerminalSetup terminal(in, out);
    int attempts = 0;
    SetupDialog dialog(
        "Fuzz", "/f",
        [&](std::string& failedPath) {
            failedPath = "/f/Fuzz.scr";
            return ++attempts > failures;
        },
        [&](MessageIcon icon, const std::string& text) { terminal.showMessage(icon, text); });
    const SetupDialog::Result result = terminal.run(dialog);
    if (result == SetupDialog::Result::Open || dialog.installed() != (result == SetupDialog::Result::Yes) ||
        attempts > failures + 1 || dialog.installed() != (attempts == failures + 1)) {
        std::abort();
    }
    return 0;
}
