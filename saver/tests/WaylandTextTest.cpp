// The text screens of a show played natively on Wayland, in a headless sway
// (wlroots, its software renderer) with grim's screenshots: a damaged show's
// message in the middle of the output, and the building screen at its top left
// until the show's first frame replaces it. sway refuses to run as root, so as
// root the compositor, grim and the saver run as nobody in folders of theirs.
// With CORVALA_SCREENSHOTS=DIR set, the two screens are kept as DIR/wayland-message.png
// and DIR/wayland-building.png for a person to look at.

#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "saver/tests/ShowFileWriter.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/XvfbServer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;
using Clock = std::chrono::steady_clock;

constexpr uid_t nobody = 65534;
constexpr int outputWidth = 800;
constexpr int outputHeight = 600;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A screenshot's pixels and the box around those that test picks.
struct Shot {
    int width = 0;
    int height = 0;
    std::string rgb;

    struct Found {
        std::size_t count = 0;
        int left = 0;
        int top = 0;
        int right = 0; // exclusive
        int bottom = 0;
    };
    Found find(const std::function<bool(int r, int g, int b)>& test) const
    {
        Found found{0, width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
                if (test(static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                         static_cast<unsigned char>(rgb[at + 2]))) {
                    ++found.count;
                    found.left = std::min(found.left, x);
                    found.top = std::min(found.top, y);
                    found.right = std::max(found.right, x + 1);
                    found.bottom = std::max(found.bottom, y + 1);
                }
            }
        }
        return found;
    }
};

bool isBlack(int r, int g, int b)
{
    return r < 16 && g < 16 && b < 16;
}
bool isRedText(int r, int g, int b)
{
    return r > 200 && g < 60 && b < 60;
}
bool isGreenText(int r, int g, int b)
{
    return g > 200 && r < 60 && b < 60;
}

class WaylandTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"sway", "swaymsg", "grim"}) {
            if (!corvala::testing::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (packages sway, grim)";
            }
        }
        m_root = ::geteuid() == 0;
        if (m_root && !corvala::testing::onPath("setpriv")) {
            GTEST_SKIP() << "running as root without setpriv to drop to another user";
        }
        fs::permissions(m_temp.path(), fs::perms::all);
        for (const char* folder : {"run", "home"}) {
            fs::create_directories(m_temp.file(folder));
            fs::permissions(m_temp.file(folder), fs::perms::owner_all);
            if (m_root) {
                ASSERT_EQ(::chown(m_temp.file(folder).c_str(), nobody, nobody), 0);
            }
        }
        std::ofstream(m_temp.file("sway.conf"))
            << "output * resolution " << outputWidth << "x" << outputHeight << "\nseat seat0 hide_cursor 0\n";
        m_sway = launch("/usr/bin/sway", {"-c", m_temp.file("sway.conf")},
                        {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}, "sway.txt");
        ASSERT_TRUE(waitFor([&] { return !waylandDisplay().empty(); }, 20000)) << log("sway.txt");
    }
    void TearDown() override
    {
        if (m_sway) {
            m_sway->signal(SIGTERM);
            m_sway->waitExit(5000);
        }
    }

    // program with args as the unprivileged user, with env added.
    std::unique_ptr<PlayerProcess> launch(const std::string& program, std::vector<std::string> args,
                                          std::vector<std::string> env, const std::string& log)
    {
        env.insert(env.end(),
                   {"XDG_RUNTIME_DIR=" + m_temp.file("run"), "HOME=" + m_temp.file("home"),
                    "TMPDIR=" + m_temp.file("run"), "DISPLAY=", "XSCREENSAVER_WINDOW=", "CORVALA_AUDIO_SINK=fakesink"});
        if (!m_root) {
            return std::make_unique<PlayerProcess>(program, args, env, m_temp.file(log));
        }
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
        return std::make_unique<PlayerProcess>("/usr/bin/setpriv", args, env, m_temp.file(log));
    }
    std::string log(const std::string& name) const { return readAll(m_temp.file(name)); }

    static bool waitFor(const std::function<bool()>& test, int timeoutMs)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!test()) {
            if (Clock::now() >= until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The compositor's socket, once it listens.
    std::string waylandDisplay() const
    {
        for (const auto& entry : fs::directory_iterator(m_temp.file("run"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) {
                return name;
            }
        }
        return {};
    }

    std::unique_ptr<PlayerProcess> play(const std::string& saver, std::vector<std::string> env)
    {
        env.push_back("WAYLAND_DISPLAY=" + waylandDisplay());
        return launch(saver, {"/s"}, env, "show.txt");
    }

    // What the output shows now; kept as CORVALA_SCREENSHOTS/keepAs when that is set.
    std::optional<Shot> screenshot(const std::string& keepAs = {})
    {
        const std::string ppm = m_temp.file("run/shot.ppm");
        const std::vector<std::string> env{"WAYLAND_DISPLAY=" + waylandDisplay()};
        if (launch("/usr/bin/grim", {"-t", "ppm", ppm}, env, "grim.txt")->waitExit(10000) != 0) {
            return std::nullopt;
        }
        const char* keep = std::getenv("CORVALA_SCREENSHOTS");
        if (keep != nullptr && *keep != '\0' && !keepAs.empty()) {
            const std::string png = m_temp.file("run/shot.png");
            if (launch("/usr/bin/grim", {png}, env, "grim.txt")->waitExit(10000) == 0) {
                fs::create_directories(keep);
                fs::copy_file(png, fs::path(keep) / keepAs, fs::copy_options::overwrite_existing);
            }
        }
        // "P6\nW H\n255\n" and the pixels.
        const std::string bytes = readAll(ppm);
        Shot shot;
        std::size_t at = 0;
        std::vector<int> fields;
        while (fields.size() < 3 && at < bytes.size()) {
            std::size_t end = bytes.find_first_of(" \n", at);
            if (end == std::string::npos) {
                return std::nullopt;
            }
            if (end > at && bytes[at] != 'P') {
                fields.push_back(std::stoi(bytes.substr(at, end - at)));
            }
            at = end + 1;
        }
        if (fields.size() < 3) {
            return std::nullopt;
        }
        shot.width = fields[0];
        shot.height = fields[1];
        shot.rgb = bytes.substr(at);
        if (shot.rgb.size() < static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3) {
            return std::nullopt;
        }
        return shot;
    }

    std::string showFile(const std::string& name, int cutBytes)
    {
        TestShow show;
        show.pictures = {{210, 40, 40}};
        const std::string path = m_temp.file(name);
        EXPECT_TRUE(writeShowFile(path, readFile(SOMNARA_PATH), show));
        fs::resize_file(path, fs::file_size(path) - static_cast<std::uintmax_t>(cutBytes));
        fs::permissions(path, fs::perms::all);
        return path;
    }

    bool m_root = false;
    base::TempFolder m_temp;
    std::unique_ptr<PlayerProcess> m_sway;
};

TEST_F(WaylandTextTest, ADamagedShowSaysSoInTheMiddleOfTheOutput)
{
    const std::string message = "This screen saver file holds no show. Please build it again with Corvala!";
    auto show = play(showFile("Damaged.scr", 200), {});
    std::optional<Shot> shot;
    ASSERT_TRUE(waitFor(
        [&] {
            shot = screenshot("wayland-message.png");
            return shot && shot->find(isRedText).count > 0;
        },
        20000))
        << log("show.txt");
    ASSERT_EQ(shot->width, outputWidth);
    // One line of the fixed font (6 x 13 cells), centred both ways; all else black.
    const Shot::Found text = shot->find(isRedText);
    const int textWidth = 6 * static_cast<int>(message.size());
    EXPECT_NEAR(text.left, (outputWidth - textWidth) / 2, 6);
    EXPECT_NEAR(text.right, (outputWidth + textWidth) / 2, 6);
    EXPECT_NEAR((text.top + text.bottom) / 2, outputHeight / 2, 7);
    EXPECT_LE(text.bottom - text.top, 13);
    EXPECT_GT(text.count, message.size() * 8) << "too few pixels for a line of letters";
    const std::size_t black = shot->find(isBlack).count;
    EXPECT_EQ(black + text.count, static_cast<std::size_t>(outputWidth) * outputHeight);
    // Drawn, so not said instead on standard error.
    EXPECT_EQ(log("show.txt").find("holds no show"), std::string::npos) << log("show.txt");
    show->signal(SIGTERM);
    EXPECT_EQ(show->waitExit(10000), 0) << log("show.txt");
}

TEST_F(WaylandTextTest, TheBuildingScreenShowsAtTheTopLeftUntilTheFirstFrame)
{
    // The build is held for 4 s; the show's picture is red.
    auto show = play(showFile("Holiday.scr", 0), {"CORVALA_SAVER_HOLD_BUILD_MS=4000"});
    std::optional<Shot> shot;
    ASSERT_TRUE(waitFor(
        [&] {
            shot = screenshot("wayland-building.png");
            return shot && shot->find(isGreenText).count > 0;
        },
        20000))
        << log("show.txt");
    // Three lines at the corner; the widest is the notice of 48 characters.
    const Shot::Found text = shot->find(isGreenText);
    EXPECT_LE(text.left, 1);
    EXPECT_LE(text.top, 3);
    EXPECT_GE(text.bottom, 2 * 13 + 6);
    EXPECT_LE(text.bottom, 3 * 13);
    EXPECT_LE(text.right, 48 * 6);
    EXPECT_EQ(shot->find(isRedText).count, 0u) << "the show's picture came before the building screen";
    // The spinner turns while the show is built.
    std::set<std::string> corners{shot->rgb.substr(0, static_cast<std::size_t>(outputWidth) * 39 * 3)};
    for (int i = 0; i < 8 && corners.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (auto again = screenshot(); again && again->find(isGreenText).count > 0) {
            corners.insert(again->rgb.substr(0, static_cast<std::size_t>(outputWidth) * 39 * 3));
        }
    }
    EXPECT_GE(corners.size(), 2u) << "the spinner stood still";
    // Then the show's first frame replaces the whole screen, the text too.
    ASSERT_TRUE(waitFor(
        [&] {
            shot = screenshot();
            return shot && shot->find(isRedText).count > outputWidth * outputHeight / 20;
        },
        30000))
        << log("show.txt");
    EXPECT_EQ(shot->find(isGreenText).count, 0u);
    show->signal(SIGTERM);
    EXPECT_EQ(show->waitExit(10000), 0) << log("show.txt");
}

} // namespace
} // namespace corvala::saver
