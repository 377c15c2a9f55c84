#pragma once

#include "stub/SetupDialog.h"

#include <iosfwd>

namespace corvala::stub {

// The installer's question on a terminal, for a desktop without a display (a
// remote shell) or a user who runs it from one. The same texts as the window,
// then the tick and the Yes/No asked as y/n questions whose defaults are the
// window's: the tick clear, Yes. The end of the input answers "No", so an
// installer started with nobody to ask installs nothing.
class TerminalSetup {
public:
    TerminalSetup(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

    SetupDialog::Result run(SetupDialog& dialog);
    void showMessage(MessageIcon icon, const std::string& text);

private:
    enum class Answer { Yes, No, End };
    Answer ask(const std::string& question, Answer byDefault);

    std::istream& m_in;
    std::ostream& m_out;
};

} // namespace corvala::stub
