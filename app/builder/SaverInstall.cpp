#include "app/builder/SaverInstall.h"

#include "base/AtomicFile.h"
#include "base/WatcherLock.h"
#include "stub/AutostartEntry.h"
#include "stub/SaverFileName.h"
#include "stub/SaverFolders.h"
#include "stub/WatchCommand.h"
#include "stub/WatchModeText.h"
#include "stub/WatcherStart.h"
#include "stub/XScreenSaverConfig.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <vector>

namespace corvala::app {

namespace {

// The saver runs as a program, so the copy is executable whatever the source's
// mode; an existing saver of that name is replaced only once the copy is whole.
bool copyProgram(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    base::AtomicFile out;
    bool ok = out.open(to, base::AtomicFile::creationMode(0777));
    std::array<char, 1 << 16> buffer{};
    while (ok) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) {
            break;
        }
        ok = got > 0 && out.write(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(in);
    return ok && out.commit();
}

} // namespace

SaverInstallResult installScreenSaver(const std::string& saverPath, const std::string& name,
                                      stub::InstallRoute::Way way, int idleSeconds)
{
    SaverInstallResult result;
    const std::string folder = stub::SaverFolders::saverFolder();
    const std::size_t slash = saverPath.rfind('/');
    std::string stem = slash == std::string::npos ? saverPath : saverPath.substr(slash + 1);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".scr") == 0) {
        stem.resize(stem.size() - 4);
    }
    const std::string target = folder + "/" + stub::SaverFileName::forShow(stem);
    // Refused before anything is copied: a saver that cannot be registered would
    // sit in the folder unused.
    if (!stub::XScreenSaverConfig::saverCommand(target)) {
        result.message = "Unable to install " + target +
                         ": its path holds a control character, which XScreenSaver's settings file cannot carry.";
        return result;
    }
    if (!stub::SaverFolders::makeFolder(folder)) {
        result.message = "Unable to make the screen saver folder " + folder + ".";
        return result;
    }
    if (!copyProgram(saverPath, target)) {
        result.message = "Unable to copy " + saverPath + " to " + target + ".";
        return result;
    }
    result.installedPath = target;
    if (way == stub::InstallRoute::Way::WatchMode) {
        // The new show replaces the watcher before, with the options it had.
        const std::optional<stub::WatchCommand> before = stub::WatchCommand::current();
        const std::vector<std::string> kept = before ? before->kept : std::vector<std::string>{};
        // No entry that starts a watcher which could only give up at every login.
        if (stub::WatcherStart::cannotWatch(target)) {
            result.message = stub::WatchModeText::cannotWatch(name, target);
            return result;
        }
        if (!stub::AutostartEntry::write(target, idleSeconds, name, kept)) {
            result.message = name + " was copied to " + target + ", but the autostart entry " +
                             stub::AutostartEntry::path() + " could not be written.";
            return result;
        }
        if (!stub::WatcherStart::start(target, idleSeconds, kept)) {
            result.message = name + " was copied to " + target + ", but could not be started.";
            return result;
        }
        result.installed = true;
        result.watching = true;
        result.message = stub::WatchModeText::installed(name, idleSeconds, stub::AutostartEntry::path());
        return result;
    }
    const std::string settings = stub::SaverFolders::xscreensaverFile();
    if (!stub::XScreenSaverConfig::makeCurrentInFile(settings, name, target)) {
        result.message = name + " was copied to " + target + ", but XScreenSaver's settings file " + settings +
                         " could not be changed.";
        return result;
    }
    result.installed = true;
    return result;
}

std::string changeIdleDelay(int idleSeconds)
{
    // The running watcher, else the one the next login starts: where the user
    // chose the watch route, a watcher is expected to run, so one is started.
    const std::optional<stub::WatchCommand> current = stub::WatchCommand::current();
    if (!current) {
        return {};
    }
    const std::string& program = current->program;
    // The installed file is named after the show; the entry names the show only
    // in its comment, which no desktop shows.
    std::string name = program.substr(program.rfind('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".scr") == 0) {
        name.resize(name.size() - 4);
    }
    if (!stub::AutostartEntry::write(program, idleSeconds, name, current->kept)) {
        return "Unable to write " + stub::AutostartEntry::path() + ": the screen saver keeps its delay.";
    }
    if (!stub::WatcherStart::start(program, idleSeconds, current->kept)) {
        return "The screen saver could not be started again; the new delay applies from the next login.";
    }
    return stub::WatchModeText::installed(name, idleSeconds, stub::AutostartEntry::path());
}

std::string stopScreenSavers()
{
    if (!stub::AutostartEntry::remove()) {
        return "Unable to remove " + stub::AutostartEntry::path() + ".";
    }
    if (!base::WatcherLock::endHolder(base::WatcherLock::defaultPath())) {
        return "The Corvala screen saver that watches this session did not end; it will not start again at the "
               "next login.";
    }
    return "Corvala screen savers are no longer shown. Installing one again shows it again.";
}

} // namespace corvala::app
