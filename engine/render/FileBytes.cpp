#include "engine/render/FileBytes.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace corvala::render {

bool readFileBytes(const std::string& path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    if (!file || ::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return false;
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(info.st_size));
    if (!data.empty() && std::fread(data.data(), 1, data.size(), file.get()) != data.size()) {
        return false;
    }
    bytes = std::move(data);
    return true;
}

} // namespace corvala::render
