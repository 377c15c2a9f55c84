// The command line against hostile or unlucky input: a folder, a named pipe or a
// device where a file belongs, a show or project cut short at each of its
// boundaries, names that hold terminal escapes, and an interrupted export. Every
// run must end (the runner stops a hung one), say what was wrong on its first
// line, and leave the files it was given or asked to replace as they were.

#include "archive/CvmReader.h"
#include "archive/CvmRecords.h"
#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

// Long enough for a sanitizer build, short enough that a hang is soon seen.
constexpr int badInputTimeoutSeconds = 60;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Every file below a folder with its size and a digest of its bytes: what a run
// must not change. The settings the program keeps (config, data) are left out.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it.depth() == 0 && (name == "config" || name == "data")) {
            it.disable_recursion_pending();
        } else if (it->is_symlink()) {
            files[name] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            const std::string bytes = readAll(it->path());
            files[name] = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>()(bytes));
        } else {
            files[name] = "(not a file)";
        }
    }
    return files;
}

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.path().empty());
        ::setenv("XDG_CONFIG_HOME", m_dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", m_dir.file("data").c_str(), 1);
    }
    void png(const std::string& name, int width, int height)
    {
        render::PixelBuffer pixels;
        pixels.allocate(width, height);
        for (std::size_t i = 0; i < pixels.rgba.size(); ++i) {
            pixels.rgba[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13); // not flat: slow to encode
        }
        ASSERT_TRUE(render::writePng(m_dir.file(name), pixels));
    }
    CliRun run(const std::vector<std::string>& args)
    {
        return runCliIn(m_dir.path(), args, CORVALA_CLI_PATH, badInputTimeoutSeconds);
    }

    base::TempFolder m_dir;
};

// The kinds of bad input, made under the name a command expects.
enum class Kind { Folder, Pipe, DevZero, EscapeName, EmptyName };

// Makes the input; the name the command is given.
std::string make(Kind kind, const base::TempFolder& dir, const std::string& name)
{
    switch (kind) {
    case Kind::Folder:
        fs::create_directory(dir.file(name));
        return name;
    case Kind::Pipe:
        ::mkfifo(dir.file(name).c_str(), 0600);
        return name;
    case Kind::DevZero:
        fs::create_symlink("/dev/zero", dir.file(name));
        return name;
    case Kind::EscapeName: {
        const std::string escaped = "\x1b]0;owned\x07" + name;
        writeAll(dir.file(escaped), "no Corvala file at all");
        return escaped;
    }
    case Kind::EmptyName:
        return {};
    }
    return name;
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Folder:
        return "folder";
    case Kind::Pipe:
        return "pipe";
    case Kind::DevZero:
        return "/dev/zero";
    case Kind::EscapeName:
        return "escape name";
    case Kind::EmptyName:
        return "empty name";
    }
    return "";
}

TEST_F(BadInputTest, EveryCommandRefusesWhatIsNoFileOfItsKind)
{
    png("a.png", 40, 30);
    writeAll(m_dir.file("keep.cvm"), ""); // replaced by a good show below
    ASSERT_EQ(run({"export", "a.png", "--quiet", "--out", "keep.cvm"}).status, 0);
    const std::string esc = "\\x1b]0;owned\\x07"; // how the escape name is shown
    struct Case {
        Kind kind;
        std::vector<std::string> args; // "IN" stands for the input
        std::string name;              // the input's name
        int status;
        std::string firstLine; // of standard error; "IN" as shown
    };
    const Case cases[] = {
        {Kind::Folder, {"archive-info", "IN"}, "in.cvm", 4, "corvala-cli archive-info: IN: is a folder, not a file"},
        {Kind::Pipe, {"archive-info", "IN"}, "in.cvm", 4, "corvala-cli archive-info: IN: is a named pipe, not a file"},
        {Kind::DevZero, {"archive-info", "IN"}, "in.cvm", 4, "corvala-cli archive-info: IN: is a device, not a file"},
        {Kind::EscapeName, {"archive-info", "IN"}, "in.cvm", 3, "corvala-cli archive-info: IN: not a show archive"},
        {Kind::Folder, {"project-info", "IN"}, "in.cpj", 4, "corvala-cli project-info: IN: is a folder, not a file"},
        {Kind::Pipe, {"project-info", "IN"}, "in.cpj", 4, "corvala-cli project-info: IN: is a named pipe, not a file"},
        {Kind::DevZero, {"project-info", "IN"}, "in.cpj", 4, "corvala-cli project-info: IN: is a device, not a file"},
        {Kind::EscapeName,
         {"project-info", "IN"},
         "in.cpj",
         3,
         "corvala-cli project-info: IN: not a Corvala project file: "},
        {Kind::Folder,
         {"export", "IN", "--out", "keep.cvm"},
         "in.cpj",
         4,
         "corvala-cli export: IN: is a folder, not a file"},
        {Kind::Pipe,
         {"export", "IN", "--out", "keep.cvm"},
         "in.cpj",
         4,
         "corvala-cli export: IN: is a named pipe, not a file"},
        {Kind::DevZero,
         {"export", "IN", "--out", "keep.cvm"},
         "in.cpj",
         4,
         "corvala-cli export: IN: is a device, not a file"},
        // A picture that is none: named with the reason, then the command
        // fails, as nothing readable was given.
        {Kind::Pipe,
         {"export", "IN", "--quiet", "--out", "keep.cvm"},
         "in.jpg",
         4,
         "corvala-cli export: left out IN: a named pipe"},
        {Kind::DevZero,
         {"export", "IN", "--quiet", "--out", "keep.cvm"},
         "in.jpg",
         4,
         "corvala-cli export: left out IN: a device"},
        {Kind::Pipe, {"render", "IN", "--out", "frames"}, "in.jpg", 4, "corvala-cli render: left out IN: a named pipe"},
        {Kind::EscapeName,
         {"render", "IN", "--out", "frames"},
         "in.jpg",
         4,
         "corvala-cli render: left out IN: not a picture"},
        {Kind::Pipe,
         {"project-new", "IN", "--out", "new.cpj"},
         "in.jpg",
         4,
         "corvala-cli project-new: left out IN: a named pipe"},
        {Kind::Pipe,
         {"simulate", "--pictures", "IN", "--frames", "1"},
         "in.txt",
         4,
         "corvala-cli simulate: IN: is a named pipe, not a file"},
        {Kind::DevZero,
         {"simulate", "--pictures", "IN", "--frames", "1"},
         "in.txt",
         4,
         "corvala-cli simulate: IN: is a device, not a file"},
        {Kind::EmptyName,
         {"export", "a.png", "--audio1", "IN", "--out", "keep.cvm"},
         "",
         4,
         "corvala-cli export: no such file or folder: '' (an empty name)"},
        {Kind::Pipe, {"play-audio", "IN"}, "in.ogg", 4, "corvala-cli play-audio: IN: is a named pipe, not a file"},
        {Kind::DevZero, {"play-audio", "IN"}, "in.ogg", 4, "corvala-cli play-audio: IN: is a device, not a file"},
        {Kind::Pipe,
         {"export", "a.png", "--style", "IN", "--out", "keep.cvm"},
         "in.ini",
         4,
         "corvala-cli export: IN: is a named pipe, not a file"},
        {Kind::EscapeName,
         {"export", "a.png", "--style", "IN", "--out", "keep.cvm"},
         "in.ini",
         3,
         "corvala-cli export: IN: not a style file Corvala can use: "},
    };
    for (const Case& c : cases) {
        if (!c.name.empty()) { // an input of an earlier case may stand under the name
            fs::remove_all(m_dir.file(c.name));
            fs::remove_all(m_dir.file("\x1b]0;owned\x07" + c.name));
        }
        const std::string input = make(c.kind, m_dir, c.name);
        const auto before = snapshot(m_dir.path());
        std::vector<std::string> args = c.args;
        std::replace(args.begin(), args.end(), std::string("IN"), input);
        const CliRun result = run(args);
        const std::string shown = c.kind == Kind::EscapeName ? esc + c.name : c.name;
        std::string expected = c.firstLine;
        for (std::size_t at = expected.find("IN"); at != std::string::npos;
             at = expected.find("IN", at + shown.size())) {
            expected.replace(at, 2, shown);
        }
        const std::string what = std::string(kindName(c.kind)) + " as " + c.name + " to " + c.args[0];
        EXPECT_EQ(result.status, c.status) << what << "\n" << result.err;
        EXPECT_EQ(firstLine(result.err).substr(0, expected.size()), expected) << what;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << what;
        EXPECT_EQ(snapshot(m_dir.path()), before) << what;
    }
}

// Where the records of a show archive begin and end, from its own header.
std::set<std::uint64_t> archiveBoundaries(const std::string& path)
{
    archive::CvmReader reader;
    EXPECT_EQ(reader.open(path), archive::CvmValid);
    const archive::CvmHeader& h = reader.header();
    const std::uint64_t size = fs::file_size(path);
    std::set<std::uint64_t> at = {0,
                                  h.paramsOffset,
                                  h.paramsOffset + h.paramsSize,
                                  h.backgroundOffset,
                                  h.backgroundOffset + h.backgroundSize,
                                  h.imageTocOffset,
                                  h.imageTocOffset + h.imageCount * archive::cvmTocRecordSize,
                                  h.channel1.tocOffset,
                                  h.channel1.tocOffset + h.channel1.itemCount * archive::cvmTocRecordSize,
                                  h.channel2.tocOffset,
                                  size - archive::cvmTailSize,
                                  size - archive::cvmTrailerSize,
                                  size - 1};
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        at.insert(reader.imageRecord(i)->offset);
        at.insert(reader.imageRecord(i)->offset + reader.imageRecord(i)->size);
    }
    for (std::uint32_t i = 0; i < reader.channelItemCount(1); ++i) {
        at.insert(reader.audioRecord(1, i)->offset);
    }
    return at;
}

// A show or project cut short anywhere is refused as a whole: nothing of it is
// listed as if it were all there.
TEST_F(BadInputTest, AFileCutShortAtABoundaryIsRefused)
{
    png("a.png", 40, 30);
    writeAll(m_dir.file("song.ogg"), "OggS sound");
    ASSERT_EQ(
        run({"export", "a.png", "--audio1", "song.ogg", "--audio1", "delay:2", "--quiet", "--out", "show.cvm"}).status,
        0);
    ASSERT_EQ(run({"project-new", "a.png", "--audio1", "song.ogg", "--audio2", "delay:1", "--out", "p.cpj"}).status, 0);
    const std::string show = readAll(m_dir.file("show.cvm"));
    const std::string project = readAll(m_dir.file("p.cpj"));

    for (const std::uint64_t length : archiveBoundaries(m_dir.file("show.cvm"))) {
        ASSERT_LT(length, show.size());
        writeAll(m_dir.file("cut.cvm"), show.substr(0, length));
        const CliRun result = run({"archive-info", "cut.cvm"});
        EXPECT_EQ(result.status, 3) << length;
        EXPECT_EQ(firstLine(result.err), "corvala-cli archive-info: cut.cvm: not a show archive") << length;
    }
    // A project has no header: its fields follow each other, so every length short
    // of the whole is a boundary of some field.
    for (std::size_t length = 0; length < project.size(); length += length < 16 ? 1 : 11) {
        writeAll(m_dir.file("cut.cpj"), project.substr(0, length));
        for (const std::vector<std::string>& args : {std::vector<std::string>{"project-info", "cut.cpj"},
                                                     {"export", "cut.cpj", "--quiet", "--out", "show.cvm"}}) {
            const CliRun result = run(args);
            EXPECT_EQ(result.status, 3) << args[0] << " " << length;
            EXPECT_EQ(
                firstLine(result.err).rfind("corvala-cli " + args[0] + ": cut.cpj: not a Corvala project file", 0), 0u)
                << args[0] << " " << length << ": " << result.err;
        }
        EXPECT_EQ(readAll(m_dir.file("show.cvm")), show) << length;
        EXPECT_EQ(readAll(m_dir.file("cut.cpj")), project.substr(0, length)) << length;
    }
}

// Names read from files are shown with their control bytes escaped, in lines and
// in JSON alike; the JSON stays valid and holds the same escaped words.
TEST_F(BadInputTest, NamesFromFilesCannotDriveTheTerminal)
{
    const std::string name = "x\x1b[2J\x1b]0;owned\x07\xc2\x9b"
                             "1m.png";
    const std::string shown = "x\\x1b[2J\\x1b]0;owned\\x07\\xc2\\x9b1m";
    png(name, 30, 20);
    writeAll(m_dir.file("tab\there.ogg"), "OggS");
    const CliRun exported = run({"export", ".", "--audio1", "tab\there.ogg", "--quiet", "--out", "show.cvm"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(hasLine(exported.out, "Success\t" + shown + ".png\t./" + shown + ".png"));
    EXPECT_TRUE(hasLine(exported.out, "Success\ttab\\x09here.ogg\ttab\\x09here.ogg"));

    const CliRun info = run({"archive-info", "show.cvm"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(std::any_of(info.out.begin(), info.out.end(),
                            [&](const std::string& l) { return l.rfind("  image " + shown + ".jpg 30x20 ", 0) == 0; }));
    EXPECT_TRUE(std::any_of(info.out.begin(), info.out.end(),
                            [&](const std::string& l) { return l.rfind("  audio tab\\x09here.ogg 4 bytes", 0) == 0; }));

    const CliRun json = run({"archive-info", "--json", "show.cvm"});
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(json.out.size(), 1u);
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json.out[0]), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out[0];
    EXPECT_EQ(object["images"].toArray()[0].toObject()["name"].toString().toStdString(), shown + ".jpg");

    for (const CliRun& result : {exported, info, json}) {
        for (const std::string& line : result.out) {
            EXPECT_EQ(line.find_first_of("\x1b\x07"), std::string::npos) << line;
            EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
        }
    }
}

// A build that could read none of its pictures has no show to write: the show
// that was there stays, and no temporary file is left beside it.
TEST_F(BadInputTest, AnExportOfNothingReadableKeepsTheShowThatWasThere)
{
    png("a.png", 40, 30);
    ASSERT_EQ(run({"export", "a.png", "--quiet", "--out", "keep.cvm"}).status, 0);
    const std::string good = readAll(m_dir.file("keep.cvm"));
    writeAll(m_dir.file("one.jpg"), "text, not a picture");
    writeAll(m_dir.file("two.jpg"), "more text");

    const CliRun result = run({"export", "one.jpg", "two.jpg", "--quiet", "--out", "keep.cvm"});
    EXPECT_EQ(result.status, 4);
    // Each picture is named with its reason, then the build's own verdict.
    EXPECT_EQ(result.err, "corvala-cli export: left out one.jpg: not a picture (no JPEG, PNG, GIF, TIFF, WebP, BMP or "
                          "HEIF)\n"
                          "corvala-cli export: left out two.jpg: not a picture (no JPEG, PNG, GIF, TIFF, WebP, BMP or "
                          "HEIF)\n"
                          "corvala-cli export: None of the 2 pictures could be read, so there is no show to write. "
                          "keep.cvm is left as it was.\n");
    EXPECT_TRUE(hasLine(result.out, "keep.cvm did not build."));
    EXPECT_EQ(readAll(m_dir.file("keep.cvm")), good);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path()), fs::directory_iterator()), 4);
}

// Only SIGKILL may leave a temporary file: an export stopped by SIGINT or SIGTERM
// removes the one it was writing, leaves the old show in place and dies of the
// signal, so that its caller knows it was interrupted.
TEST_F(BadInputTest, AnInterruptedExportLeavesTheDestinationAsItWas)
{
    // One picture under many names: the build encodes each name afresh.
    png("p100.png", 1200, 900);
    for (int i = 1; i < 80; ++i) {
        fs::create_symlink("p100.png", m_dir.file("p" + std::to_string(100 + i) + ".png"));
    }
    writeAll(m_dir.file("keep.cvm"), "");
    ASSERT_EQ(run({"export", "p100.png", "--quiet", "--out", "keep.cvm"}).status, 0);
    const std::string good = readAll(m_dir.file("keep.cvm"));
    const auto temporary = [&] {
        for (const auto& entry : fs::directory_iterator(m_dir.path())) {
            if (entry.path().filename().string().rfind(".keep.cvm.", 0) == 0) {
                return true;
            }
        }
        return false;
    };

    for (const int signal : {SIGINT, SIGTERM}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The parent may run with SIGINT ignored (a background job); the user's
            // Ctrl+C reaches a program whose SIGINT is at its default.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0 && ::dup2(quiet, 1) >= 0 && ::chdir(m_dir.path().c_str()) == 0) {
                ::execl(CORVALA_CLI_PATH, "corvala-cli", "export", ".", "--threads", "1", "--quiet", "--out",
                        "keep.cvm", static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        // Stopped mid-way: once the temporary file is there and still growing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(badInputTimeoutSeconds);
        while (!temporary() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(temporary()) << "the export never started writing";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_FALSE(temporary()) << signal;
        EXPECT_EQ(readAll(m_dir.file("keep.cvm")), good) << signal;
    }
}

} // namespace
} // namespace corvala::cli
