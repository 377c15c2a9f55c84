#pragma once

#include "engine/render/full/GdiPlusEnv.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace corvala::stub {

// A folder of its own for each test, with HOME and XDG_DATA_HOME inside it, and
// real self-installing files built from a few small pictures by the command line
// program, as a user would make them.
class StubFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(render::GdiPlusEnv::init(), 0); }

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

    // A show of three small pictures exported into m_dir/name, of the kind its
    // extension names.
    std::string exportShow(const std::string& name)
    {
        std::vector<std::string> args = {"export"};
        for (int i = 0; i < 3; ++i) {
            const std::string path = (m_dir / ("p" + std::to_string(i) + ".png")).string();
            VipsImage* picture = nullptr;
            EXPECT_EQ(vips_black(&picture, 40 + i * 10, 30, "bands", 3, nullptr), 0);
            EXPECT_EQ(vips_image_write_to_file(picture, path.c_str(), nullptr), 0);
            g_object_unref(picture);
            args.push_back(path);
        }
        const std::string out = (m_dir / name).string();
        args.insert(args.end(), {"--quality", "60", "--threads", "1", "--out", out});
        const cli::CliRun run = cli::runCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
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
