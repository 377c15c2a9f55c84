// The project's hot paths on a large project: synchronising a folder tree of
// 10,000 pictures into a new project, and opening and saving a project of 10,000
// records. Real files in a temporary folder; settings in a folder of their own.

#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/project/ProjectDocPathRelocator.h"
#include "app/project/ProjectFile.h"
#include "app/project/RegistryStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace corvala::app;
namespace fs = std::filesystem;

// 100 folders of 100 small picture files each, made once.
class Tree {
public:
    Tree()
    {
        // mkdtemp fills in the X's in place and creates the folder; on failure the root is left
        // empty.
        std::string pattern = (fs::temp_directory_path() / "corvala-project-bench-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        // Settings are pointed at their own folder before anything reads them.
        RegistryStore::setFolder(m_root + "/settings");
        // The remove-invalid setting is kept off here, as the document test fixture also does.
        AppSettings::instance().setRmvInvalid(false);
        for (int f = 0; f < 100; ++f) {
            const std::string folder = m_root + "/pictures/f" + std::to_string(f);
            fs::create_directories(folder);
            for (int i = 0; i < 100; ++i) {
                // One-byte files: 100 folders × 100 files make the 10,000 records the benchmarks
                // check for.
                std::ofstream(folder + "/IMG_" + std::to_string(i) + ".jpg") << "x";
            }
        }
    }
    ~Tree()
    {
        // Settings are dropped before their folder is deleted with the rest of the tree.
        AppSettings::destroy();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

Tree& tree()
{
    // A function-local static: the tree is built on first use and removed at program exit.
    static Tree t;
    return t;
}

void SyncFolderTree(benchmark::State& state)
{
    const std::string pictures = tree().root() + "/pictures";
    for (auto _ : state) {
        // A fresh document each iteration, so every pass adds all 10,000 pictures again.
        ProjectDoc doc;
        doc.addFolder(ProjectFolder{.path = pictures, .includeSubfolders = true});
        doc.synchronize();
        if (doc.recordCount() != 10000) {
            state.SkipWithError("not every picture was added");
            break;
        }
    }
}
BENCHMARK(SyncFolderTree)->Unit(benchmark::kMillisecond);

// A saved project of the whole tree.
const std::string& projectFile()
{
    // The lambda runs once; without this file no later benchmark can run, so failure aborts.
    static const std::string path = [] {
        ProjectDoc doc;
        doc.addFolder(ProjectFolder{.path = tree().root() + "/pictures", .includeSubfolders = true});
        doc.synchronize();
        const std::string file = tree().root() + "/big.cpj";
        if (!doc.OnSaveDocument(file)) {
            std::abort();
        }
        return file;
    }();
    return path;
}

void ReadProjectFile(benchmark::State& state)
{
    std::ifstream in(projectFile(), std::ios::binary);
    // The file is read into memory outside the loop, so only parsing is timed.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProjectDocPathRelocator relocator;
    for (auto _ : state) {
        ProjectFile::Contents contents;
        if (const corvala::base::Result<void> read =
                ProjectFile::read(bytes.data(), bytes.size(), projectFile(), relocator, contents);
            !read) {
            state.SkipWithError(read.message().c_str());
            break;
        }
    }
    // Reports the file size alongside the timings.
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ReadProjectFile)->Unit(benchmark::kMillisecond);

void OpenDocument(benchmark::State& state)
{
    ProjectDoc doc;
    for (auto _ : state) {
        // The same document is reopened on each iteration, replacing its records.
        if (!doc.OnOpenDocument(projectFile()) || doc.recordCount() != 10000) {
            state.SkipWithError("open failed");
            break;
        }
    }
}
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);

void SaveDocument(benchmark::State& state)
{
    // Opened once before timing; each iteration then overwrites copy.cpj.
    ProjectDoc doc;
    if (!doc.OnOpenDocument(projectFile())) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string copy = tree().root() + "/copy.cpj";
    for (auto _ : state) {
        if (!doc.OnSaveDocument(copy)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
