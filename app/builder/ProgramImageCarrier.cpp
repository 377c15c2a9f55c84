/*
 * Finds the program images for carriers, either in exported data symbols of a shared library or in
 * plain files. The folder is fixed when a carrier is made: the test folder if one is set, else a
 * path derived from the running executable. Calling setFolderForTesting later does not change
 * carriers that already exist.
 */
#include "app/builder/ProgramImageCarrier.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace corvala::app {

namespace {

std::mutex g_folderMutex;
std::string g_testFolder;

std::string installedFolder()
{
    char self[PATH_MAX];
    // readlink does not add a terminator; the string below is built from size, and size - 1 leaves
    // room.
    const ssize_t size = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (size <= 0) {
        // When readlink fails, the path is relative to the working directory.
        return "lib/corvala";
    }
    const std::string program(self, static_cast<std::size_t>(size));
    // The slash is kept: "/usr/bin/corvala" gives "/usr/bin/../lib/corvala". A path with no slash
    // gives "../lib/corvala".
    return program.substr(0, program.find_last_of('/') + 1) + "../lib/corvala";
}

} // namespace

ProgramImageCarrier::ProgramImageCarrier()
{
    std::lock_guard lock(g_folderMutex);
    m_folder = g_testFolder.empty() ? installedFolder() : g_testFolder;
}

void ProgramImageCarrier::setFolderForTesting(const std::string& folder)
{
    std::lock_guard lock(g_folderMutex);
    g_testFolder = folder;
}

std::optional<std::vector<std::uint8_t>> ProgramImageCarrier::load(const std::string& library, const std::string& type,
                                                                   int id) const
{
    // The library holds nothing but data, so loading it runs no code of its own.
    void* handle = ::dlopen((m_folder + "/" + library).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    // For ("SCR_EXE", 101) the bytes are the symbol "SCR_EXE_101", and its length is the uint64
    // "SCR_EXE_101_size".
    const std::string symbol = type + "_" + std::to_string(id);
    const auto* bytes = static_cast<const std::uint8_t*>(::dlsym(handle, symbol.c_str()));
    const auto* size = static_cast<const std::uint64_t*>(::dlsym(handle, (symbol + "_size").c_str()));
    std::optional<std::vector<std::uint8_t>> image;
    if (bytes != nullptr && size != nullptr && *size > 0) {
        // The bytes are copied before dlclose, because the pointer refers into the library's
        // mapping.
        image.emplace(bytes, bytes + *size);
    }
    ::dlclose(handle);
    return image;
}

std::optional<std::vector<std::uint8_t>> ProgramImageCarrier::loadFile(const std::string& relative) const
{
    std::ifstream in(m_folder + "/" + relative, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file is treated as missing.
    if (in.bad() || bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace corvala::app
