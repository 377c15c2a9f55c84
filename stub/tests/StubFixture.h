#pragma once

#include "app/builder/ProgramImageCarrier.h"
#include "app/builder/ShowBuilder.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvala::stub {

// A folder of its own for each test, with HOME and XDG_DATA_HOME inside it, and
// real self-installing files built from a few small pictures.
class StubFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(render::GdiPlusEnv::init(), 0);
        app::ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);
    }
    static void TearDownTestSuite() { app::ProgramImageCarrier::setFolderForTesting({}); }

    void SetUp() override
    {
        m_dir =
            std::filesystem::temp_directory_path() / ("stub-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "home");
        ::setenv("HOME", (m_dir / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_dir / "home" / "data").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME"); // the autostart entry goes under HOME too
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string saverFolder() const { return (m_dir / "home" / "data" / "Corvala" / "savers").string(); }

    // A show of three small pictures exported as kind into m_dir/name.
    std::string exportShow(const std::string& name, app::BuilderTypes::ShowKind kind)
    {
        app::ExportProject project;
        for (int i = 0; i < 3; ++i) {
            const std::string path = (m_dir / ("p" + std::to_string(i) + ".png")).string();
            VipsImage* picture = nullptr;
            EXPECT_EQ(vips_black(&picture, 40 + i * 10, 30, "bands", 3, nullptr), 0);
            EXPECT_EQ(vips_image_write_to_file(picture, path.c_str(), nullptr), 0);
            g_object_unref(picture);
            project.images.push_back(path);
        }
        const std::string out = (m_dir / name).string();
        const auto result = app::ShowBuilder::exportShow(out, project, kind, 60, false, 1);
        EXPECT_EQ(result.status, app::BuilderTypes::Built) << result.message;
        return out;
    }

    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeAll(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path m_dir;
};

} // namespace corvala::stub
