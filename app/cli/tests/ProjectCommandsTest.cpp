/*
 * Runs the command-line program against project files and checks its exit status and printed
 * lines. Each test first points XDG_CONFIG_HOME and the RegistryStore folder into its own
 * temporary folder, then writes PNG pictures there. The first test builds and saves a project with
 * ProjectDoc, then checks project-info, and checks export to an archive and to the scr and exe
 * kinds by reading each result back with archive-info. The second test makes a project with
 * project-new, then opens and saves it again through ProjectDoc and compares the bytes.
 */
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::cli {
namespace {

// A project of two pictures and a pause, saved by the document itself; the
// program then describes it and exports it. Settings of both go to the test's
// own folder.
TEST(ProjectCommandsTest, ProjectInfoDescribesAProjectAndExportBuildsItsShow)
{
    base::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    ::setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    // Both settings locations are set before the document is made, so whatever it reads or writes
    // stays inside dir.
    app::RegistryStore::setFolder(dir.path() + "/settings");
    render::PixelBuffer picture;
    picture.allocate(64, 48);
    // Every byte, alpha included, is set to 200, so the picture is one flat colour.
    std::fill(picture.rgba.begin(), picture.rgba.end(), std::uint8_t{200});
    ASSERT_TRUE(render::writePng(dir.path() + "/a.png", picture));
    // The same buffer is written to two paths, giving two identical files that project-info must
    // count as two pictures.
    ASSERT_TRUE(render::writePng(dir.path() + "/b.png", picture));

    const std::string projectPath = dir.path() + "/show.cpj";
    {
        app::ProjectDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // addImage overwrites this out-flag on each call, and it is not checked here.
        bool added = false;
        doc.addImage(dir.path() + "/a.png", added);
        doc.addImage(dir.path() + "/b.png", added);
        // The pause is not a picture: project-info below still reports 2.
        doc.addDelay(1, 3);
        {
            // The inner block holds only the save result; the outer block ends doc's life before
            // any command reads the saved file.
            const auto done = doc.OnSaveDocument(projectPath);
            ASSERT_TRUE(done) << done.message();
        }
    }

    const CliRun info = runCli({"project-info", projectPath});
    ASSERT_EQ(info.status, 0) << info.err;
    ASSERT_FALSE(info.out.empty());
    // Only the first output line is checked; the assertion above guards the [0] index.
    EXPECT_EQ(info.out[0], "pictures 2");

    const std::string archive = dir.path() + "/show.cvm";
    const CliRun exported = runCli({"export", projectPath, "--out", archive});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const CliRun listed = runCli({"archive-info", archive});
    ASSERT_EQ(listed.status, 0) << listed.err;
    bool sawImages = false;
    // The check passes if any line of archive-info equals "images: 2" exactly.
    for (const std::string& line : listed.out) {
        sawImages = sawImages || line == "images: 2";
    }
    EXPECT_TRUE(sawImages);

    // The screen saver kinds take the player and the stub from the build's carriers.
    for (const std::string kind : {"scr", "exe"}) {
        const std::string out = dir.path() + "/show." + kind;
        // The output extension matches --kind, and each failure message names the kind being
        // built.
        const CliRun built = runCli({"export", projectPath, "--kind", kind, "--out", out});
        ASSERT_EQ(built.status, 0) << kind << " " << built.err;
        const CliRun described = runCli({"archive-info", out});
        ASSERT_EQ(described.status, 0) << kind << " " << described.err;
        EXPECT_NE(std::find(described.out.begin(), described.out.end(), "images: 2"), described.out.end()) << kind;
    }

    // A project path that does not exist gives status 4, while a missing argument gives status 2.
    EXPECT_EQ(runCli({"project-info", dir.path() + "/none.cpj"}).status, 4);
    EXPECT_EQ(runCli({"project-info"}).status, 2);
}

// Reads the whole file as binary; a file that cannot be opened yields an empty vector.
std::vector<char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProjectCommandsTest, ProjectNewMakesAProjectThatRoundTrips)
{
    base::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    ::setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    app::RegistryStore::setFolder(dir.path() + "/settings");
    std::filesystem::create_directories(dir.path() + "/photos/more");
    render::PixelBuffer picture;
    picture.allocate(32, 24);
    std::fill(picture.rgba.begin(), picture.rgba.end(), std::uint8_t{90});
    // Four pictures in all: two in photos, one in photos/more that only --recursive reaches, and
    // one passed directly, so project-info reports 4.
    for (const char* name : {"/photos/a.png", "/photos/b.png", "/photos/more/c.png", "/single.png"}) {
        ASSERT_TRUE(render::writePng(dir.path() + name, picture));
    }

    const std::string projectPath = dir.path() + "/made.cpj";
    const CliRun made =
        runCli({"project-new", projectPath, dir.path() + "/photos", "--recursive", dir.path() + "/single.png",
                "--style", "Morpher", "--audio1", "delay:3", "--audio1-repeat", "1", "--background-color", "102030"});
    ASSERT_EQ(made.status, 0) << made.err;

    const CliRun info = runCli({"project-info", projectPath});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out[0], "pictures 4");

    // The file names its own path, so the round trip saves it where it is.
    const std::vector<char> madeBytes = fileBytes(projectPath);
    app::ProjectDoc doc;
    {
        const auto done = doc.OnOpenDocument(projectPath);
        ASSERT_TRUE(done) << done.message();
    }
    // The photos folder counts as one folder entry; single.png, given on its own, does not add
    // one.
    EXPECT_EQ(doc.folderCount(), 1);
    // The --audio1 and --audio1-repeat options show up as one entry on audio track 1 with repeat
    // on.
    EXPECT_EQ(doc.audioCount(1), 1);
    EXPECT_TRUE(doc.getRepeat(1));
    {
        const auto done = doc.OnSaveDocument(projectPath);
        ASSERT_TRUE(done) << done.message();
    }
    // The bytes were read before the reopen, and the save overwrites the same path; equality means
    // the save writes exactly what project-new wrote.
    EXPECT_EQ(fileBytes(projectPath), madeBytes) << "the project round-trips byte for byte";

    EXPECT_EQ(runCli({"project-new"}).status, 2);
    // An unknown style is rejected as a bad argument, like a call with no arguments.
    EXPECT_EQ(runCli({"project-new", projectPath, "--style", "No Such Style"}).status, 2);
}

} // namespace
} // namespace corvala::cli
