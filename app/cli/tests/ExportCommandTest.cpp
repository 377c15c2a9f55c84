/*
 * Runs the command-line program's export and archive-info commands end to end, using files built
 * in a fresh folder for each test. Each test writes pictures and audio files, runs export with
 * chosen options, then reads the result back through archive-info or the raw bytes. Results are
 * checked through exit statuses, whole output lines and messages on standard error. Some tests run
 * a copy of the program from a folder laid out like an install, so that the carrier files it finds
 * there can be controlled.
 */
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own folder, plus helpers that write PNG files and match whole
// output lines.
class ExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so tests never share or clash over files.
        m_dir = fs::path(::testing::TempDir()) /
                (std::string("export-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that stopped before TearDown, so stale files
        // cannot change the results.
        fs::remove_all(m_dir);
        // Creates the nested "more" folder that the --recursive export must descend into.
        fs::create_directories(m_dir / "pictures" / "more");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes a uniform grey PNG of the given size. A failing ASSERT here returns only from this
    // helper, not from the calling test.
    void png(const fs::path& path, int width, int height)
    {
        render::PixelBuffer pixels;
        pixels.allocate(width, height);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{200});
        ASSERT_TRUE(render::writePng(path.string(), pixels));
    }
    // True only when some line equals the text exactly; a line that merely contains it does not
    // count.
    static bool has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
    }

    // Root of this test's files; every path below is built from it.
    fs::path m_dir;
};

TEST_F(ExportCommandTest, BuildsAnArchiveThatArchiveInfoLists)
{
    // 1600x900 is expected back as 1280x720, the same 16:9 shape scaled down, while the 30x20
    // picture keeps its size.
    png(m_dir / "pictures" / "a.png", 1600, 900);
    png(m_dir / "pictures" / "more" / "b.png", 30, 20);
    // Ends in .jpg but holds text, so export must report it rather than take it as a picture.
    std::ofstream(m_dir / "pictures" / "c.jpg") << "not a picture";
    // A .txt file gets no report line at all, unlike c.jpg.
    std::ofstream(m_dir / "pictures" / "notes.txt") << "not listed";
    // Four bytes of content, which archive-info later reports as "4 bytes".
    std::ofstream(m_dir / "song.ogg") << "OggS";
    // There, but no file a build can read.
    fs::create_directories(m_dir / "unreadable.ogg");
    const std::string out = (m_dir / "show.cvm").string();

    // The second --audio1 adds a 3-second delay after the song, so channel 1 ends up with 2 items.
    // --audio2 names a folder, which must be reported as unreadable.
    const CliRun run = runCli({"export",
                               (m_dir / "pictures").string(),
                               "--recursive",
                               "--style",
                               "Slide Show",
                               "--fps",
                               "30",
                               "--background-color",
                               "102030",
                               "--audio1",
                               (m_dir / "song.ogg").string(),
                               "--audio1",
                               "delay:3",
                               "--audio1-repeat",
                               "1",
                               "--audio2",
                               (m_dir / "unreadable.ogg").string(),
                               "--quality",
                               "60",
                               "--allow-extraction",
                               "--out",
                               out});
    // Status 1 means the archive was still written but something was left out, as the summary line
    // below states.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(has(run.out, "Success\ta.png\t" + (m_dir / "pictures" / "a.png").string()));
    EXPECT_TRUE(
        has(run.out, "File does not exist or is not an image file\tc.jpg\t" + (m_dir / "pictures" / "c.jpg").string()));
    // A delay has no file, so its line ends in an empty path field.
    EXPECT_TRUE(has(run.out, "Success\t(delay)\t"));
    EXPECT_TRUE(
        has(run.out, "File does not exist or cannot be read\tunreadable.ogg\t" + (m_dir / "unreadable.ogg").string()));
    EXPECT_TRUE(has(run.out, "show.cvm built with errors: the lines above name what was left out."));
    EXPECT_NE(
        run.err.find("corvala-cli export: left out " + (m_dir / "pictures" / "c.jpg").string() + ": not a picture"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(has(run.out, "status 1"));

    // Reads back the archive just written, so the export options can be checked through what was
    // stored.
    const CliRun info = runCli({"archive-info", out});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(has(info.out, "carrier: cvm (archive base 0)"));
    EXPECT_TRUE(has(info.out, "allow extraction: yes"));
    EXPECT_TRUE(has(info.out, "background: colour 102030, image none, layout center"));
    EXPECT_TRUE(has(info.out, "style: Slide Show"));
    EXPECT_TRUE(has(info.out, "images: 2"));
    EXPECT_TRUE(std::any_of(info.out.begin(), info.out.end(),
                            [](const std::string& l) { return l.rfind("  image a.jpg 1280x720 ", 0) == 0; }));
    EXPECT_TRUE(std::any_of(info.out.begin(), info.out.end(),
                            [](const std::string& l) { return l.rfind("  image b.jpg 30x20 ", 0) == 0; }));
    // Channel 2 was not mentioned: a new project's channel, repeating at -900.
    EXPECT_TRUE(has(info.out, "channel 1: 2 items, repeat yes, volume -900, balance 0"));
    // The audio's offset is counted back from the archive's end, so any change in the size of what
    // follows it changes this expected number.
    EXPECT_TRUE(has(info.out, "  audio song.ogg 4 bytes at " + std::to_string(fs::file_size(out) - 236 - 2 * 104 - 4)));
    EXPECT_TRUE(has(info.out, "  delay 3 s"));
    EXPECT_TRUE(has(info.out, "channel 2: 0 items, repeat yes, volume -900, balance 0"));
}

// A screen saver tells which Corvala made its player; one made by a Corvala
// whose format is newer, or by one from before players carried their version,
// is described by its versions.
TEST_F(ExportCommandTest, ScreenSaversAreToldByTheirVersions)
{
    png(m_dir / "pictures" / "a.png", 64, 48);
    // Reads a whole file as raw bytes, so single bytes can be changed and written back.
    const auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto write = [](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    // Split into two literals because 'c' is a hex digit: written as one literal, the \x01 escape
    // would swallow the following "c".
    const std::string mark = "\x01"
                             "corvala-program-version=";
    // Both screen-saver kinds are checked the same way; SCOPED_TRACE tags any failure with the
    // kind being checked.
    for (const char* kind : {"scr", "exe"}) {
        SCOPED_TRACE(kind);
        const fs::path out = m_dir / (std::string("show.") + kind);
        ASSERT_EQ(runCli({"export", (m_dir / "pictures").string(), "--kind", kind, "--out", out.string()}).status, 0);
        const CliRun info = runCli({"archive-info", out.string()});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_TRUE(has(info.out, "version: 1"));
        EXPECT_TRUE(has(info.out, "player version: " CORVALA_VERSION));

        // The archive's trailer (before the install trailer of an .exe) starts with its format version.
        std::string newer = bytesOf(out);
        // For an .exe the trailer sits further back, behind the install trailer, so the offset
        // grows by that trailer's length.
        const std::size_t trailerAt = newer.size() - 20 - (std::string(kind) == "exe" ? 112 : 0);
        // Setting the format version to 7, above the 1 this program reads, must make archive-info
        // refuse the file with status 3.
        newer[trailerAt] = 7;
        write(m_dir / "newer", newer);
        const CliRun refused = runCli({"archive-info", (m_dir / "newer").string()});
        EXPECT_EQ(refused.status, 3);
        EXPECT_EQ(refused.err, "corvala-cli archive-info: " + (m_dir / "newer").string() +
                                   ": a show archive of format version 7, made by Corvala " CORVALA_VERSION
                                   "; this Corvala (" CORVALA_VERSION ") reads format versions up to 1\n");
    }

    // A player from before the mark: its version is unknown, the show is still listed.
    std::string unmarked = bytesOf(m_dir / "show.scr");
    // The mark is found in the player bytes of show.scr, which the loop above left behind.
    const std::size_t at = unmarked.find(mark);
    ASSERT_NE(at, std::string::npos);
    // Changing the byte after \x01 from 'c' to 'C' means the mark no longer matches, so the file
    // reads as a player with no version.
    unmarked[at + 1] = 'C';
    write(m_dir / "old.scr", unmarked);
    const CliRun old = runCli({"archive-info", (m_dir / "old.scr").string()});
    ASSERT_EQ(old.status, 0) << old.err;
    EXPECT_TRUE(has(old.out, "player version: unknown (a player made before players carried their version)"));
    EXPECT_TRUE(has(old.out, "images: 1"));
    const CliRun json = runCli({"archive-info", "--json", (m_dir / "old.scr").string()});
    ASSERT_EQ(json.status, 0);
    EXPECT_TRUE(std::any_of(json.out.begin(), json.out.end(), [](const std::string& line) {
        return line.find("\"playerVersion\"") != std::string::npos && line.find("null") != std::string::npos;
    }));
}

TEST_F(ExportCommandTest, FailuresAndBadArguments)
{
    // A copy of the program without the carriers beside it.
    fs::create_directories(m_dir / "bin");
    // The copy has no carrier files beside it, so building a .scr must fail with status 4.
    fs::copy_file(CORVALA_CLI_PATH, m_dir / "bin" / "corvala-cli");
    // The file at the output path holds only text. Even with --force, a failed build must leave it
    // untouched, as checked below.
    std::ofstream(m_dir / "show.scr") << "kept";
    // --force: the file there is no show; the build's own failure must keep it.
    const CliRun scr =
        runCli({"export", "--allow-empty", "--force", "--kind", "scr", "--out", (m_dir / "show.scr").string()},
               (m_dir / "bin" / "corvala-cli").string());
    EXPECT_EQ(scr.status, 4);
    EXPECT_NE(scr.err.find("Missing component Somnapak.dll. Consider reinstalling Corvala!"), std::string::npos);
    EXPECT_TRUE(has(scr.out, "show.scr did not build."));
    std::ifstream kept(m_dir / "show.scr");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

    // Each case pairs its arguments with the exit status expected: 2 for bad arguments, 3 for a
    // file that is not an archive, 4 for a missing file.
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::string text = (m_dir / "show.scr").string();
    const Case cases[] = {
        {{"export", "--audio1", "delay:soon", "--out", "x.cvm"}, 2},
        {{"export", "--quality", "5", "--out", "x.cvm"}, 2},
        {{"export", "--kind", "zip", "--out", "x.cvm"}, 2},
        {{"export", "--target", "mac", "--out", "x.cvm"}, 2},
        {{"export", "--target", "windows", "--kind", "run", "--out", "x"}, 2},
        {{"export", "--kind", "mp4", "--out", "x"}, 2},
        {{"export", (m_dir / "pictures").string()}, 2},
        {{"archive-info", text}, 3},
        {{"archive-info", (m_dir / "absent.cvm").string()}, 4},
        {{"archive-info"}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runCli(c.args).status, c.status) << c.args[0] << " " << c.args[1];
    }
}

// The Windows kinds from a copy of the program whose carrier folder holds
// stand-ins for the Windows programs: written, and told apart by archive-info;
// without them, the export names the missing file and writes nothing.
TEST_F(ExportCommandTest, WindowsKindsComeFromTheWindowsCarriers)
{
    png(m_dir / "pictures" / "a.png", 64, 48);
    // The carriers are looked for in lib/corvala, a sibling of the program's bin folder. The
    // layout is rebuilt under m_dir so the copy finds the folder prepared here.
    const fs::path carriers = fs::path(CORVALA_CLI_PATH).parent_path().parent_path() / "lib" / "corvala";
    fs::create_directories(m_dir / "bin");
    fs::create_directories(m_dir / "lib" / "corvala" / "windows");
    fs::copy_file(CORVALA_CLI_PATH, m_dir / "bin" / "corvala-cli");
    // Only the Linux libraries are copied, so the Linux kinds can build while the Windows files
    // are still absent.
    for (const char* library : {"libSomnapak.so", "libSetura.so"}) {
        fs::copy_file(carriers / library, m_dir / "lib" / "corvala" / library);
    }
    const std::string program = (m_dir / "bin" / "corvala-cli").string();
    const std::string pictures = (m_dir / "pictures").string();

    const CliRun missing =
        runCli({"export", pictures, "--target", "windows", "--out", (m_dir / "show.scr").string()}, program);
    EXPECT_EQ(missing.status, 4);
    EXPECT_NE(missing.err.find("/lib/corvala/windows/Somnara.exe (the Windows player)"), std::string::npos)
        << missing.err;
    EXPECT_NE(missing.err.find("mingw-w64"), std::string::npos);
    // A missing Windows file must leave no partial output behind.
    EXPECT_FALSE(fs::exists(m_dir / "show.scr"));

    // Small files starting with "MZ" are placed where the Windows carriers are looked for, which
    // is enough for export to write the Windows kinds.
    std::ofstream(m_dir / "lib" / "corvala" / "windows" / "Somnara.exe", std::ios::binary) << "MZ the player";
    std::ofstream(m_dir / "lib" / "corvala" / "windows" / "corvala-setup.exe", std::ios::binary) << "MZ the setup";
    // An output name without an extension gets one from the kind ("setup" becomes setup.exe,
    // "linux" becomes linux.run). old.exe, with no --kind, must still build the Linux
    // self-installer.
    const struct {
        std::vector<std::string> args;
        const char* file;
        const char* kind;
    } cases[] = {
        {{"--target", "windows", "--out", (m_dir / "win.scr").string()}, "win.scr", "screen saver for Windows"},
        {{"--target", "windows", "--kind", "exe", "--out", (m_dir / "setup").string()},
         "setup.exe",
         "self-installing screen saver for Windows"},
        {{"--out", (m_dir / "linux.scr").string()}, "linux.scr", "screen saver for Linux"},
        {{"--kind", "run", "--out", (m_dir / "linux").string()}, "linux.run", "self-installing screen saver for Linux"},
        // The Linux self-installer under the name it had before .run.
        {{"--out", (m_dir / "old.exe").string()}, "old.exe", "self-installing screen saver for Linux"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = {"export", pictures};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun built = runCli(args, program);
        ASSERT_EQ(built.status, 0) << built.err;
        // Reads the file under its completed name, so a missing extension would make this step
        // fail.
        const CliRun info = runCli({"archive-info", (m_dir / c.file).string()});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_TRUE(has(info.out, std::string("kind: ") + c.kind));
    }
}

} // namespace
} // namespace corvala::cli
