#pragma once

#include "base/InputFile.h"

#include <cstdint>
#include <string>

namespace corvala::stub {

// A self-installing screen saver file as the stub sees it: the stub program, the
// screen saver (player and archive) and the 112-byte install trailer that names
// the saver and says where the stub ends. Opening checks that the trailer
// describes a screen saver inside the file, so a damaged or foreign file is
// refused before anything is written.
class InstallPackage {
public:
    // NewerFormat: a whole screen saver whose show is of a format version newer
    // than this build reads (archiveVersion says which).
    enum class OpenResult { Opened, CannotOpen, BadTrailer, NewerFormat };

    OpenResult open(const std::string& path);

    // The name the trailer gives.
    const std::string& saverName() const { return m_saverName; }
    // The installed file's name (SaverPlatform::fileName): never a path, so it
    // never leads outside the folder.
    std::string saverFileName() const;
    std::uint64_t saverSize() const { return m_saverSize; }
    // The show's format version, also after NewerFormat.
    std::uint32_t archiveVersion() const { return m_archiveVersion; }

    // folder/saverFileName
    std::string targetPath(const std::string& folder) const;
    // Copies the screen saver to targetPath(folder), making the folder if missing and
    // replacing a saver of that name. No partial file is ever left.
    bool install(const std::string& folder) const;

private:
    base::InputFile m_file;
    std::string m_saverName;
    std::uint64_t m_stubSize = 0;
    std::uint64_t m_saverSize = 0;
    std::uint32_t m_archiveVersion = 0;
};

} // namespace corvala::stub
