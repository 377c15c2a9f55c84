// The text screens of a show played natively on Wayland, in a headless sway
// (wlroots, its software renderer) with grim's screenshots: a damaged show's
// message in the middle of the output, and the building screen at its top left
// until the show's first frame replaces it. sway refuses to run as root, so as
// root the compositor, grim and the saver run as nobody in folders of theirs.
// With CORVALA_SCREENSHOTS=DIR set, the two screens are kept as DIR/wayland-message.png
// and DIR/wayland-building.png for a person to look at.

#include "saver/tests/CompositorFixture.h"

#include <cstdlib>
#include <set>

namespace corvala::saver {
namespace {

namespace fs = std::filesystem;
using namespace saver::testing;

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

class WaylandTextTest : public SwayFixture {
protected:
    std::unique_ptr<PlayerProcess> play(const std::string& saver, std::vector<std::string> env)
    {
        env.push_back("WAYLAND_DISPLAY=" + waylandDisplay());
        return launch(saver, {"/s"}, env, "show.txt");
    }

    // What the output shows now; kept as CORVALA_SCREENSHOTS/keepAs when that is set.
    std::optional<Shot> screenshot(const std::string& keepAs = {})
    {
        std::optional<Shot> shot = grab();
        const char* keep = std::getenv("CORVALA_SCREENSHOTS");
        if (shot && keep != nullptr && *keep != '\0' && !keepAs.empty()) {
            const std::string png = m_temp.file("run/shot.png");
            const std::vector<std::string> env{"WAYLAND_DISPLAY=" + waylandDisplay()};
            if (launch("/usr/bin/grim", {png}, env, "grim.txt")->waitExit(10000) == 0) {
                fs::create_directories(keep);
                fs::copy_file(png, fs::path(keep) / keepAs, fs::copy_options::overwrite_existing);
            }
        }
        return shot;
    }

    // The show of one red picture, its last cutBytes cut off.
    std::string showFile(const std::string& name, int cutBytes)
    {
        const std::string path = m_temp.file(name);
        fs::copy_file(m_saver, path, fs::copy_options::overwrite_existing);
        fs::resize_file(path, fs::file_size(path) - static_cast<std::uintmax_t>(cutBytes));
        fs::permissions(path, fs::perms::all);
        return path;
    }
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
    auto show = play(m_saver, {"CORVALA_SAVER_HOLD_BUILD_MS=4000"});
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
