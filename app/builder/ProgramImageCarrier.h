#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvala::app {

// The program images that the screen saver carriers put in front of an archive
// come from the resource libraries (libSomnapak.so: the player; libSetura.so: the
// installer stub), installed beside the programs in <program folder>/../lib/corvala.
// A library is opened only for the copy and closed again at once. The Windows
// programs are plain files in the windows folder below it: nothing here could
// load them, and their bytes go out as they are.
class ProgramImageCarrier {
public:
    // The carriers of the running program's installation.
    ProgramImageCarrier();
    explicit ProgramImageCarrier(std::string folder) : m_folder(std::move(folder)) {}

    // The bytes library carries as the resource type/id pair ("SCR_EXE", 101);
    // nothing when the library or the resource is missing.
    std::optional<std::vector<std::uint8_t>> load(const std::string& library, const std::string& type, int id) const;

    // The bytes of the plain file at relative (below the folder); nothing when it
    // is missing, unreadable or empty.
    std::optional<std::vector<std::uint8_t>> loadFile(const std::string& relative) const;

    const std::string& folder() const { return m_folder; }

    // Makes every later default-constructed carrier look in folder instead (tests
    // point it at the build's carrier folder); an empty folder restores the default.
    static void setFolderForTesting(const std::string& folder);

private:
    std::string m_folder;
};

} // namespace corvala::app
