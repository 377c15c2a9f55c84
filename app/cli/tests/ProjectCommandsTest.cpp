#include "app/cli/tests/CliRunner.h"
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace corvala::cli {
namespace {

// A project of two pictures and a pause, saved by the document itself; the
// program then describes it and exports it. Settings of both go to the test's
// own folder.
TEST(ProjectCommandsTest, ProjectInfoDescribesAProjectAndExportBuildsItsShow)
{
    app::testing::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    ::setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    app::RegistryStore::setFolder(dir.path() + "/settings");
    render::PixelBuffer picture;
    picture.allocate(64, 48);
    std::fill(picture.rgba.begin(), picture.rgba.end(), std::uint8_t{200});
    ASSERT_TRUE(render::writePng(dir.path() + "/a.png", picture));
    ASSERT_TRUE(render::writePng(dir.path() + "/b.png", picture));

    const std::string projectPath = dir.path() + "/show.cpj";
    {
        app::ProjectDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        bool added = false;
        doc.addImage(dir.path() + "/a.png", added);
        doc.addImage(dir.path() + "/b.png", added);
        doc.addDelay(1, 3);
        ASSERT_TRUE(doc.OnSaveDocument(projectPath)) << doc.getLastError();
    }

    const CliRun info = runCli({"project-info", projectPath});
    ASSERT_EQ(info.status, 0) << info.err;
    ASSERT_FALSE(info.out.empty());
    EXPECT_EQ(info.out[0], "pictures 2");

    const std::string archive = dir.path() + "/show.cvm";
    const CliRun exported = runCli({"export", projectPath, "--out", archive});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const CliRun listed = runCli({"archive-info", archive});
    ASSERT_EQ(listed.status, 0) << listed.err;
    bool sawImages = false;
    for (const std::string& line : listed.out) {
        sawImages = sawImages || line == "images: 2";
    }
    EXPECT_TRUE(sawImages);

    EXPECT_EQ(runCli({"project-info", dir.path() + "/none.cpj"}).status, 1);
    EXPECT_EQ(runCli({"project-info"}).status, 2);
}

} // namespace
} // namespace corvala::cli
