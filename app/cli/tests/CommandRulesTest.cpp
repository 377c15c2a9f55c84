// The command line's rules that need no program run: how a progress line fits
// the terminal, when a rate is shown, how colours, output names and folder
// order are read, why a picture could not be read, and the one shape of a
// failure.

#include "app/cli/CommandFailure.h"
#include "app/cli/CommandLine.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/LibraryMessages.h"
#include "app/cli/OutputNames.h"
#include "app/cli/PictureFiles.h"
#include "app/cli/PictureProblem.h"
#include "app/cli/ProgressReporter.h"
#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace corvala::cli {
namespace {

using app::BuilderTypes;
using namespace std::string_literals;

// Down to 60 columns the percentage and the whole text stay; the bar goes first, so it is gone at
// 60 columns. At every width the line stays at least one column short, with one column as the
// floor. At 200 columns the bar has 24 cells, and 1 of 4 fills 6 of them.
TEST(ProgressLine, FitsTheTerminalAndGivesUpTheBarBeforeTheText)
{
    const std::string text = "120 of 500 frames, 48.2 a second, 0:08 left";
    const struct {
        int columns;
        bool bar;
    } cases[] = {{200, true}, {80, true}, {65, true}, {60, false}, {20, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        // 120 of 500 is 24 %, which is why the line must contain " 24% " followed by the text.
        const std::string line = ProgressReporter::barLine("render", 120, 500, text, c.columns);
        // Never the last column: a line that fills it wraps, and every redraw
        // would add a line.
        EXPECT_LE(line.size(), static_cast<std::size_t>(std::max(c.columns - 1, 1)));
        EXPECT_EQ(line.find('[') != std::string::npos, c.bar) << line;
        // Only at 60 columns and wider must the percentage and the whole text appear; at 20 or 1
        // column the 43-character text cannot fit.
        if (c.columns >= 60) {
            EXPECT_NE(line.find(" 24% " + text), std::string::npos) << line;
        }
    }
    // A wide terminal gets the whole bar, no wider, filled in proportion.
    EXPECT_EQ(ProgressReporter::barLine("export", 1, 4, "1 of 4 items", 200),
              "export [######------------------]  25% 1 of 4 items");
}

// A rate appears only in the last two cases; with nothing done, with one frame in a few
// microseconds, or with 50 frames in half a second, the line gives only the count.
TEST(ProgressLine, SaysARateOnlyOnceOneIsKnown)
{
    const struct {
        int done;
        int total;
        double elapsed;
        const char* expected;
    } cases[] = {
        {1, 500, 0.0000036, "1 of 500 frames"},
        {50, 500, 0.5, "50 of 500 frames"},
        {0, 500, 3.0, "0 of 500 frames"},
        {100, 500, 2.0, "100 of 500 frames, 50.0 a second, 0:08 left"},
        {500, 500, 65.0, "500 of 500 frames, 7.7 a second, 1:05 in all"},
    };
    // For example, 100 frames in 2.0 s is 50.0 a second, and the 400 left take 8 s, shown as 0:08.
    // When all are done, 500 in 65 s is 7.7 a second, and the total time 1:05 replaces the time
    // left.
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressReporter::describe("frames", c.done, c.total, c.elapsed), c.expected);
    }
}

TEST(ProgressLine, TheTerminalWidthComesFromTheTerminalElseColumns)
{
    // A file is no terminal: $COLUMNS decides, and 80 without it.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ::setenv("COLUMNS", "57", 1);
    // A temporary file is not a terminal, so the width comes from COLUMNS when it reads as a
    // number, and is 80 otherwise or when COLUMNS is unset.
    EXPECT_EQ(ProgressReporter::terminalColumns(::fileno(file)), 57);
    ::setenv("COLUMNS", "wide", 1);
    EXPECT_EQ(ProgressReporter::terminalColumns(::fileno(file)), 80);
    ::unsetenv("COLUMNS");
    EXPECT_EQ(ProgressReporter::terminalColumns(::fileno(file)), 80);

    // The bar drawn into the file follows the width it is given at each redraw.
    {
        // The width comes through the callback at each redraw, so a test can change it without a
        // terminal.
        int columns = 40;
        ProgressReporter progress("render", "frames", ProgressStyle::Bar, file, [&columns] { return columns; });
        // One frame of 1000 is under 1 %, so the bar is empty and shows 0%; at 40 columns the bar
        // has 8 cells.
        progress.update(1, 1000);
    }
    // The file is read back after the block ends and the reporter is gone; the expected text ends
    // in a newline.
    std::rewind(file);
    char drawn[256] = {};
    const std::size_t size = std::fread(drawn, 1, sizeof drawn - 1, file);
    std::fclose(file);
    const std::string line(drawn, size);
    // Each redraw starts with a carriage return and the escape that erases the rest of the line,
    // the four bytes that substr(4) skips below.
    ASSERT_EQ(line.rfind("\r\033[K", 0), 0u) << line;
    EXPECT_EQ(line.substr(4), "render [--------]   0% 1 of 1000 frames\n");
}

// Exactly six hex digits, in either case; a sign, a 0x prefix, a leading space, a '#', the wrong
// length or a non-hex digit is refused. The stored value reverses the bytes: ff8000 becomes
// 0x0080FF.
TEST(ColourOption, TakesSixHexadecimalDigitsAndNothingElse)
{
    const struct {
        const char* text;
        std::optional<unsigned long> stored; // red in the low byte
    } cases[] = {
        {"ff8000", 0x0080FFul},   {"FF8000", 0x0080FFul},    {"000000", 0ul},          {"-00001", std::nullopt},
        {"0xff00", std::nullopt}, {"+fffff", std::nullopt},  {" fffff", std::nullopt}, {"#ff8000", std::nullopt},
        {"ff800", std::nullopt},  {"ff80000", std::nullopt}, {"gg0000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandOptions::parseColour(c.text), c.stored) << c.text;
    }
    std::optional<unsigned long> colour;
    std::string why;
    // colour(colour) gives a checker that sets the optional on success and fills why on failure; a
    // value with '#' gets its corrected spelling in the message.
    EXPECT_FALSE(CommandOptions::colour(colour)("#ff8000", why));
    EXPECT_EQ(why, "write the colour as RRGGBB, without the '#' (ff8000)");
    EXPECT_FALSE(CommandOptions::colour(colour)("0xff00", why));
    EXPECT_EQ(why, "expected RRGGBB, six hexadecimal digits (ff8000 is orange)");
    // Neither failure put a value into the optional.
    EXPECT_FALSE(colour.has_value());
}

// Without --kind the extension decides the kind, in either case; with --kind, a name with no
// extension gets one added after any dots it already has, so holiday.2024 becomes
// holiday.2024.scr. An extension of another kind is refused.
TEST(OutputNames, ExportWritesTheKindItsNameSaysAndRefusesAnotherKindsName)
{
    using Kind = std::optional<BuilderTypes::ShowKind>;
    const struct {
        const char* out;
        Kind kind;
        const char* path; // nullptr: refused
        BuilderTypes::ShowKind written;
        const char* why;
        // Cases that name no system are for Linux.
        app::ShowSystem system = app::ShowSystem::Linux;
    } cases[] = {
        {"show.cvm", std::nullopt, "show.cvm", BuilderTypes::ArchiveMedia, ""},
        {"show.run", std::nullopt, "show.run", BuilderTypes::SelfInstalling, ""},
        // The Linux self-installer's old name still means it.
        {"old.EXE", std::nullopt, "old.EXE", BuilderTypes::SelfInstalling, ""},
        {"show", BuilderTypes::SelfInstalling, "show.run", BuilderTypes::SelfInstalling, ""},
        {"show.scr", std::nullopt, "show.scr", BuilderTypes::WindowsScreenSaver, "", app::ShowSystem::Windows},
        {"setup.exe", std::nullopt, "setup.exe", BuilderTypes::WindowsSelfInstalling, "", app::ShowSystem::Windows},
        {"show", BuilderTypes::WindowsSelfInstalling, "show.exe", BuilderTypes::WindowsSelfInstalling, "",
         app::ShowSystem::Windows},
        {"show.cvm", std::nullopt, "show.cvm", BuilderTypes::ArchiveMedia, "", app::ShowSystem::Windows},
        {"show.run",
         std::nullopt,
         nullptr,
         {},
         ".run is the extension of --kind run, which is for linux; name the file .exe or give --target linux",
         app::ShowSystem::Windows},
        {"show.scr",
         BuilderTypes::WindowsSelfInstalling,
         nullptr,
         {},
         ".scr is the extension of --target windows --kind scr, not of --target windows --kind exe; name the file "
         ".exe",
         app::ShowSystem::Windows},
        {"show.exe", BuilderTypes::ScreenSaver, nullptr, {}, ".exe is the extension of --kind run, not of --kind scr"},
        {"show.webm", std::nullopt, nullptr, {}, "'corvala-cli render ... --out FILE.webm' writes one"},
        {"Show.SCR", std::nullopt, "Show.SCR", BuilderTypes::ScreenSaver, ""},
        {"setup.exe", BuilderTypes::SelfInstalling, "setup.exe", BuilderTypes::SelfInstalling, ""},
        {"show", std::nullopt, "show", BuilderTypes::ArchiveMedia, ""},
        {"show", BuilderTypes::ScreenSaver, "show.scr", BuilderTypes::ScreenSaver, ""},
        {"holiday.2024", BuilderTypes::ScreenSaver, "holiday.2024.scr", BuilderTypes::ScreenSaver, ""},
        {"shows/my.show", BuilderTypes::ArchiveMedia, "shows/my.show.cvm", BuilderTypes::ArchiveMedia, ""},
        {"show.cvm", BuilderTypes::ScreenSaver, nullptr, {}, ".cvm is the extension of --kind cvm, not of --kind scr"},
        {"victim.jpg", BuilderTypes::ScreenSaver, nullptr, {}, "a picture's extension"},
        {"show.mp4", std::nullopt, nullptr, {}, "a video's extension: 'corvala-cli render ... --out FILE.mp4'"},
        {"show.mov", std::nullopt, nullptr, {}, "a kind of video Corvala does not write"},
        {"show.cpj", std::nullopt, nullptr, {}, "a project's extension: 'corvala-cli project-new'"},
        {"calm.qst", std::nullopt, nullptr, {}, "a style file's extension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        // A refused name comes back as an error with the usage status, the --out text as its path,
        // and a message that contains the expected reason.
        const base::Result<ExportTarget> target = exportTarget(c.out, c.kind, c.system);
        if (c.path != nullptr) {
            ASSERT_TRUE(target) << target.message();
            EXPECT_EQ(target.value().path, c.path);
            EXPECT_EQ(target.value().kind, c.written);
        } else {
            ASSERT_FALSE(target);
            EXPECT_EQ(target.error().code, toInt(ExitStatus::Usage));
            EXPECT_EQ(target.error().path, c.out);
            EXPECT_NE(target.message().find(c.why), std::string::npos) << target.message();
        }
    }
}

// Every kind of the table, as the command line chooses it: its word for its
// system names it, its extension on --out writes it, and a name without an
// extension gets that extension. Videos are render's, and export says so.
TEST(OutputNames, EveryKindIsChosenByItsWordAndItsExtension)
{
    for (const app::ShowKindRow& row : app::showKinds) {
        SCOPED_TRACE(row.word);
        // Rows that fit any system are tried as Linux.
        const app::ShowSystem system = row.system == app::ShowSystem::Any ? app::ShowSystem::Linux : row.system;
        // Export refuses the video rows and points to render, while namedKind still reads the
        // extension as a video.
        if (row.video()) {
            const auto refused = exportTarget(std::string("show") + row.extension, std::nullopt, system);
            ASSERT_FALSE(refused);
            EXPECT_NE(refused.message().find("corvala-cli render"), std::string::npos) << refused.message();
            EXPECT_EQ(namedKind(std::string("show") + row.extension), NamedKind::Video);
            continue;
        }
        // For each other row, its word maps to its kind, its extension alone picks that kind, and
        // the bare name "show" gets that extension added.
        EXPECT_EQ(app::showKindOfWord(row.word, system), row.kind);
        const auto named = exportTarget(std::string("show") + row.extension, std::nullopt, system);
        ASSERT_TRUE(named) << named.message();
        EXPECT_EQ(named.value().kind, row.kind);
        const auto added = exportTarget("show", row.kind, system);
        ASSERT_TRUE(added) << added.message();
        EXPECT_EQ(added.value().path, std::string("show") + row.extension);
        EXPECT_EQ(namedKind(added.value().path), NamedKind::ShowFile);
    }
}

TEST(OutputNames, RenderAndProjectNewRefuseNamesOfOtherKinds)
{
    const struct {
        const char* out;
        std::initializer_list<NamedKind> accepted;
        bool refused;
    } cases[] = {
        {"frames", {NamedKind::Video}, false},    {"frames.2024", {NamedKind::Video}, false},
        {"show.webm", {NamedKind::Video}, false}, {"show.mov", {NamedKind::Video}, true},
        {"show.gif", {NamedKind::Video}, true},   {"frame.png", {NamedKind::Video}, true},
        {"show.scr", {NamedKind::Video}, true},   {"new.cpj", {NamedKind::Project}, false},
        {"new", {NamedKind::Project}, false},     {"new.cvm", {NamedKind::Project}, true},
        {"new.jpeg", {NamedKind::Project}, true},
    };
    for (const auto& c : cases) {
        // Each case accepts one named kind; a name with no extension, or with an unknown one such
        // as .2024, passes, and any other known kind is refused with the usage status.
        const base::Result<void> checked = refuseOtherKind(c.out, c.accepted);
        EXPECT_EQ(!checked, c.refused) << c.out;
        if (!checked) {
            EXPECT_EQ(checked.error().code, toInt(ExitStatus::Usage));
        }
    }
}

TEST(FolderOrder, CountsNumbersAsNumbers)
{
    std::vector<std::string> names{"p10.jpg", "p2.jpg", "p1.jpg", "IMG_0100.jpg", "IMG_99.jpg", "p02.jpg",
                                   "b.jpg",   "a.jpg",  "p.jpg",  "a/p10.jpg",    "a/p9.jpg"};
    // IMG_99 comes before IMG_0100 because 99 < 100, and a.jpg before a/p9.jpg because '.' is
    // below '/' in ASCII. The p names go p1, p02, p2, p10 by number; p02 comes before p2 because
    // equal numbers fall back to the bytes, and '0' is below '2'.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    const std::vector<std::string> expected{"IMG_99.jpg", "IMG_0100.jpg", "a.jpg",   "a/p9.jpg", "a/p10.jpg", "b.jpg",
                                            "p.jpg",      "p1.jpg",       "p02.jpg", "p2.jpg",   "p10.jpg"};
    EXPECT_EQ(names, expected);
    // A strict order: nothing is less than itself, and equal numbers fall back
    // to the bytes.
    EXPECT_FALSE(naturalLess("p2.jpg", "p2.jpg"));
    // Exactly one of the two orders holds, so p02 and p2 are never treated as equal.
    EXPECT_TRUE(naturalLess("p02.jpg", "p2.jpg") != naturalLess("p2.jpg", "p02.jpg"));
}

TEST(PictureProblem, NamesTheReasonAUserCanActOn)
{
    const base::TempFolder dir;
    // An empty path means the temporary folder could not be made.
    ASSERT_FALSE(dir.path().empty());
    render::PixelBuffer pixels;
    pixels.allocate(16, 16);
    ASSERT_TRUE(render::writePng(dir.file("whole.png"), pixels));
    const std::string png = app::testing::readBytes(dir.file("whole.png"));
    // The first half of a valid PNG, to be reported as truncated.
    app::testing::writeBytes(dir.file("cut.png"), png.substr(0, png.size() / 2));
    app::testing::writeBytes(dir.file("empty.jpg"), "");
    app::testing::writeBytes(dir.file("letter.jpg"), "Dear reader,\n");
    // A JPEG's start of image and a header, and no end of image: cut off.
    app::testing::writeBytes(dir.file("cut.jpg"), "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01"s);
    app::testing::writeBytes(dir.file("broken.jpg"), "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00garbage\xFF\xD9"s);
    // A folder and a pipe with picture names: the reason comes from what the path is, not from its
    // extension.
    std::filesystem::create_directories(dir.file("folder.jpg"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);

    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"gone.jpg", "no such file"},
        {"folder.jpg", "a folder"},
        {"pipe.jpg", "a named pipe"},
        {"empty.jpg", "an empty file"},
        {"letter.jpg", "not a picture (no JPEG, PNG, GIF, TIFF, WebP, BMP or HEIF)"},
        {"cut.jpg", "a truncated JPEG picture (it ends before its last part)"},
        {"cut.png", "a truncated PNG picture (it ends before its last part)"},
        {"broken.jpg", "a damaged JPEG picture (its decoder refused it)"},
    };
    // Each name gives one fixed reason: a missing path is told apart from a folder, a pipe, an
    // empty file, text, and a cut or damaged picture.
    for (const auto& c : cases) {
        EXPECT_EQ(whyUnreadable(dir.file(c.name)), c.why) << c.name;
    }
    // /dev/null is a character device and is reported as a device.
    EXPECT_EQ(whyUnreadable("/dev/null"), "a device");
}

TEST(CommandFailure, OneShapeWithThePathApart)
{
    // A failure is printed as program, command, path and message joined by ": ", with the system's
    // text for the errno value.
    EXPECT_EQ(failureText("export", cannotWrite("/no/such/show.cvm", ENOENT)),
              "corvala-cli export: /no/such/show.cvm: cannot be written: No such file or directory");
    EXPECT_EQ(failureText("render", failure(ExitStatus::Usage, "--out DIR is needed")),
              "corvala-cli render: --out DIR is needed");
    // Paths and messages come from outside: escapes stay inert.
    EXPECT_EQ(failureText("", failureAt(ExitStatus::Failed, "a\x1b[2Jb", "gone")), "corvala-cli: a\\x1b[2Jb: gone");
    // Failures to write and inputs with nothing readable both carry the Failed status.
    EXPECT_EQ(cannotWrite("x", EROFS).code, toInt(ExitStatus::Failed));
    EXPECT_EQ(nothingReadable("none").code, toInt(ExitStatus::Failed));
}

TEST(LibraryMessages, RepeatsDifferOnlyInTheirNumbers)
{
    // Messages that differ only in a number share a key, so their repeats can be grouped; messages
    // with different words get different keys.
    EXPECT_EQ(repeatKey("error in tile 0 x 120"), repeatKey("error in tile 0 x 128"));
    EXPECT_NE(repeatKey("error in tile 0 x 120"), repeatKey("premature end of JPEG file"));
}

// The manual page documents every option of every command, the exit statuses
// and the variables the commands read; an option added without a word there
// fails here.
TEST(ManualPage, DocumentsEveryOptionOfEveryCommand)
{
    // An empty or missing page fails here before any option is checked.
    const std::string page = app::testing::readBytes(CORVALA_CLI_MAN_PAGE);
    ASSERT_FALSE(page.empty());
    for (const CommandEntry& entry : commandTable()) {
        EXPECT_NE(page.find("## " + std::string(entry.name) + "\n"), std::string::npos) << entry.name;
        // Each command is built from its table entry and asked for its options, so the page is
        // checked against the options the code registers.
        const std::unique_ptr<Command> command = entry.make();
        CommandOptions options;
        addOptions(*command, options);
        for (const std::string& name : options.names()) {
            // Each option must appear between asterisks, and each command needs a "## name"
            // heading line.
            EXPECT_NE(page.find("*" + name + "*"), std::string::npos) << entry.name << " " << name;
        }
    }
    // Beyond the options, the page needs the exit status and environment sections, the statuses 0
    // to 4, and the three variables named here.
    for (const char* text : {"# EXIT STATUS", "*0*", "*1*", "*2*", "*3*", "*4*", "# ENVIRONMENT",
                             "*CORVALA_AUDIO_SINK*", "*XDG_DATA_HOME*", "*COLUMNS*"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

} // namespace
} // namespace corvala::cli
