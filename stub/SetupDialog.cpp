/*
 * Holds the state of the install question. pressYes runs the injected copy and reports through the
 * notify callback, pressNo declines, and both act only while the result is still Open.
 */
#include "stub/SetupDialog.h"

namespace corvala::stub {

SetupDialog::SetupDialog(std::string saverName, std::string folder, Install install, Notify notify)
    : m_saverName(std::move(saverName)), m_folder(std::move(folder)), m_install(std::move(install)),
      m_notify(std::move(notify))
{
}

std::string SetupDialog::question() const
{
    return "Install " + m_saverName + ".scr ?";
}

std::string SetupDialog::where() const
{
    return "Installing will copy " + m_saverName + ".scr to the screen saver folder (" + m_folder + ").";
}

void SetupDialog::pressYes()
{
    if (m_result != Result::Open) {
        return;
    }
    std::string failedPath;
    // On failure the result stays Open, so the user can press Yes again or No.
    if (!m_install(failedPath)) {
        m_notify(MessageIcon::Warning, "Unable to open file " + failedPath + " for writing.");
        return;
    }
    m_notify(MessageIcon::Information, m_saverName + ".scr installed successfully.");
    m_installed = true;
    // The tick is captured at this moment; later setTick calls do not change makeCurrent.
    m_makeCurrent = m_tick == Tick::Ticked;
    m_result = Result::Yes;
}

void SetupDialog::pressNo()
{
    // After a successful Yes, No changes nothing.
    if (m_result == Result::Open) {
        m_result = Result::No;
    }
}

} // namespace corvala::stub
