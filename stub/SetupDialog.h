#pragma once

#include "stub/SetupMessage.h"

#include <functional>
#include <string>

namespace corvala::stub {

// The installer's one question, without a window: whether to install the named
// screen saver into the folder, with the offer to make it the current one. "Yes"
// runs the copy; a failed copy keeps the question open so the user can try again
// or say "No". The window (SetupWindow) and the terminal (TerminalSetup) both
// show these texts and drive this state.
class SetupDialog {
public:
    // Copies the saver; on failure gives the path it could not write.
    using Install = std::function<bool(std::string& failedPath)>;
    enum class Result { Open, Yes, No };
    enum class Tick { Clear, Ticked };

    SetupDialog(std::string saverName, std::string folder, Install install, Notify notify);

    static const char* caption() { return "Corvala! Screen Saver Installer"; }
    static const char* makeCurrentText() { return "Make this the current screen saver"; }
    // "Install NAME.scr ?"
    std::string question() const;
    // "Installing will copy NAME.scr to the screen saver folder (FOLDER)."
    std::string where() const;

    Tick tick() const { return m_tick; }
    void setTick(Tick tick) { m_tick = tick; }
    void toggleTick() { m_tick = m_tick == Tick::Ticked ? Tick::Clear : Tick::Ticked; }

    void pressYes();
    void pressNo();

    Result result() const { return m_result; }
    bool installed() const { return m_installed; }
    // The tick as it was when the saver was installed.
    bool makeCurrent() const { return m_makeCurrent; }

private:
    std::string m_saverName;
    std::string m_folder;
    Install m_install;
    Notify m_notify;
    Tick m_tick = Tick::Clear;
    Result m_result = Result::Open;
    bool m_makeCurrent = false;
    bool m_installed = false;
};

} // namespace corvala::stub
