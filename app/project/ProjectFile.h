#pragma once

#include "base/Result.h"

#include "app/project/ProjectParams.h"
#include "engine/compiler/AutoShowParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvala::base {
class ByteArchive;
}

namespace corvala::app {

class ProjectDocPathRelocator;

// The bytes of a project file (.cpj): a little-endian archive with no header of
// its own, written front to back:
//
//   DWORD 1 | STRING saved path | show parameter block | DWORD 1
//   COUNT n | DWORD 1 | n x (DWORD 1, STRING path)              records
//   COUNT m | m x (STRING path, BYTE relativePath, BYTE include subfolders)
//   2 x (COUNT k | k x (DWORD 1, DWORD 1, DWORD kind, STRING path if kind is 0
//        else DWORD seconds) | INT balance | INT volume | INT repeat)
//   DWORD colour | DWORD type | DWORD layout | STRING image | DWORD keep aspect
//
// COUNT is 16 bits, or 0xFFFF and 32 bits from 0xFFFF up. STRING is a length of
// one byte below 255, else 0xFF and 16 bits below 0xFFFE, else 0xFF, 0xFFFF and 32
// bits, then that many bytes of UTF-8. The reader also takes the 16-bit form (0xFF,
// 0xFFFE, then a length in the same scheme counting UTF-16 units, then UTF-16).
//
// Reading builds a complete project or nothing: any field that runs past the end
// of the bytes refuses the whole file.
class ProjectFile {
public:
    struct Contents {
        std::string savedPath;
        std::unique_ptr<compiler::AutoShowParams> showParams;
        std::unique_ptr<ProjectParams> projectParams;
    };

    static std::vector<std::uint8_t> write(const std::string& savedPath, const compiler::AutoShowParams& showParams,
                                           const ProjectParams& projectParams);

    // Reads a whole file. currentPath is where it is read from: when the stored
    // path differs from it (without regard to case) the relocator is activated for
    // the rest of the reading, from the stored folder to the current one. Every
    // record, folder, audio file and the background have their status refreshed as
    // they are read. An error naming currentPath when the bytes are not a whole
    // project.
    static base::Result<void> read(const std::uint8_t* data, std::size_t size, const std::string& currentPath,
                                   ProjectDocPathRelocator& relocator, Contents& contents);

    static void writeString(base::ByteArchive& ar, const std::string& text);
    static bool readString(base::ByteArchive& ar, std::string& text);

    // Whether two paths differ when case is ignored.
    static bool pathsDiffer(const std::string& a, const std::string& b);
    // The full path a file is written under or read from, as the file stores it:
    // absolute, without "." or ".." names. Links are not followed, so a project
    // keeps the path its user sees. Empty stays empty.
    static std::string fullPath(const std::string& path);
};

} // namespace corvala::app
