/*
 * Asks the installer's question on text streams: first whether to make the saver current,
 * defaulting to no, then the question itself, defaulting to yes, repeated until the SetupDialog is
 * no longer Open. ask repeats its prompt until it gets a recognised answer, an empty line or the
 * end of input.
 */
#include "stub/TerminalSetup.h"

#include <istream>
#include <ostream>

namespace corvala::stub {

SetupDialog::Result TerminalSetup::run(SetupDialog& dialog)
{
    m_out << SetupDialog::caption() << "\n\n" << dialog.question() << "\n" << dialog.where() << "\n\n";
    // End of input at this first question presses No for the whole dialog.
    switch (ask(std::string(SetupDialog::makeCurrentText()) + "?", Answer::No)) {
    case Answer::End:
        dialog.pressNo();
        return dialog.result();
    case Answer::Yes:
        dialog.setTick(SetupDialog::Tick::Ticked);
        break;
    case Answer::No:
        dialog.setTick(SetupDialog::Tick::Clear);
        break;
    }
    // Asked again after a failed copy, as the window stays open for another try.
    while (dialog.result() == SetupDialog::Result::Open) {
        // Both No and end of input take the No branch here.
        if (ask(dialog.question(), Answer::Yes) == Answer::Yes) {
            dialog.pressYes();
        } else {
            dialog.pressNo();
        }
    }
    return dialog.result();
}

void TerminalSetup::showMessage(MessageIcon icon, const std::string& text)
{
    m_out << (icon == MessageIcon::Warning ? "Warning: " : "") << text << "\n";
    m_out.flush();
}

TerminalSetup::Answer TerminalSetup::ask(const std::string& question, Answer byDefault)
{
    for (;;) {
        m_out << question << (byDefault == Answer::Yes ? " [Y/n] " : " [y/N] ");
        m_out.flush();
        std::string line;
        // At end of input a newline is written so later output starts on a fresh line.
        if (!std::getline(m_in, line)) {
            m_out << "\n";
            return Answer::End;
        }
        // Dropping a trailing carriage return lets CRLF input such as "y\r" match.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            return byDefault;
        }
        if (line == "y" || line == "Y" || line == "yes" || line == "Yes" || line == "YES") {
            return Answer::Yes;
        }
        // Any other reply, such as "maybe", falls through and the prompt is shown again.
        if (line == "n" || line == "N" || line == "no" || line == "No" || line == "NO") {
            return Answer::No;
        }
    }
}

} // namespace corvala::stub
