#pragma once

// Real compositors run headless for the saver's tests. sway refuses to run as
// root, so as root the compositor, its tools and the programs under test run as
// nobody, in a runtime folder and a home of that user's.

#include <gtest/gtest.h>

#include "base/TempFolder.h"
#include "saver/tests/ShowFileWriter.h"
#include "tools/testing/PlayerProcess.h"
#include "tools/testing/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvala::saver::testing {

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until test holds, checking every 50 ms.
inline bool waitFor(const std::function<bool()>& test, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!test()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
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
    // The share of the pixels test picks.
    double share(const std::function<bool(int r, int g, int b)>& test) const
    {
        const double all = static_cast<double>(width) * static_cast<double>(height);
        return all == 0 ? 0 : static_cast<double>(find(test).count) / all;
    }

    // A binary PPM as grim writes it: "P6\nW H\n255\n" and the pixels.
    static std::optional<Shot> fromPpm(const std::string& bytes)
    {
        Shot shot;
        std::size_t at = 0;
        std::vector<int> fields;
        while (fields.size() < 3 && at < bytes.size()) {
            const std::size_t end = bytes.find_first_of(" \n", at);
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
};

// A folder of its own that the user the programs run as owns, and a show of
// one red picture (m_saver) that user may run.
class CompositorFixture : public ::testing::Test {
protected:
    static constexpr uid_t nobody = 65534;

    void SetUp() override
    {
        m_root = ::geteuid() == 0;
        if (m_root && !corvala::testing::onPath("setpriv")) {
            GTEST_SKIP() << "running as root without setpriv to drop to another user";
        }
        std::filesystem::permissions(m_temp.path(), std::filesystem::perms::all);
        for (const char* folder : {"run", "home"}) {
            std::filesystem::create_directories(m_temp.file(folder));
            std::filesystem::permissions(m_temp.file(folder), std::filesystem::perms::owner_all);
            if (m_root) {
                ASSERT_EQ(::chown(m_temp.file(folder).c_str(), nobody, nobody), 0);
            }
        }
        TestShow show;
        show.pictures = {{210, 40, 40}};
        m_saver = m_temp.file("Holiday.scr");
        ASSERT_TRUE(writeShowFile(m_saver, readFile(SOMNARA_PATH), show));
        std::filesystem::permissions(m_saver, std::filesystem::perms::all);
    }

    // program with args as the unprivileged user, with env added (an entry of
    // env wins over the defaults here).
    std::unique_ptr<PlayerProcess> launch(const std::string& program, std::vector<std::string> args,
                                          std::vector<std::string> env, const std::string& log)
    {
        env.insert(env.end(), {"XDG_RUNTIME_DIR=" + m_temp.file("run"), "HOME=" + m_temp.file("home"),
                               "TMPDIR=" + m_temp.file("run"),
                               "DISPLAY=", "WAYLAND_DISPLAY=", "XSCREENSAVER_WINDOW=", "CORVALA_AUDIO_SINK=fakesink"});
        if (!m_root) {
            return std::make_unique<PlayerProcess>(program, args, env, m_temp.file(log));
        }
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
        return std::make_unique<PlayerProcess>("/usr/bin/setpriv", args, env, m_temp.file(log));
    }
    std::string log(const std::string& name) const { return readAll(m_temp.file(name)); }

    bool m_root = false;
    base::TempFolder m_temp;
    std::string m_saver;
};

// sway with its headless back end and software renderer, an 800 x 600 output,
// and grim to see what it shows.
class SwayFixture : public CompositorFixture {
protected:
    static constexpr int outputWidth = 800;
    static constexpr int outputHeight = 600;

    void SetUp() override
    {
        for (const char* tool : {"sway", "swaymsg", "grim"}) {
            if (!corvala::testing::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (packages sway, grim)";
            }
        }
        CompositorFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::ofstream(m_temp.file("sway.conf"))
            << "output * resolution " << outputWidth << "x" << outputHeight << "\nseat seat0 hide_cursor 0\n"
            << swayConfig();
        m_sway = launch("/usr/bin/sway", {"-c", m_temp.file("sway.conf")},
                        {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}, "sway.txt");
        ASSERT_TRUE(waitFor([&] { return !ipcSocket().empty() && !waylandDisplay().empty(); }, 20000))
            << log("sway.txt");
    }
    void TearDown() override
    {
        if (m_sway) {
            swaymsg({"exit"});
            if (!m_sway->waitExit(5000)) {
                m_sway->signal(SIGTERM);
                m_sway->waitExit(5000);
            }
        }
    }
    // Lines a test adds to sway's configuration.
    virtual std::string swayConfig() const { return {}; }

    std::string ipcSocket() const { return runFile("sway-ipc."); }
    // The compositor's socket, once it listens.
    std::string waylandDisplay() const
    {
        const std::string socket = runFile("wayland-");
        return socket.empty() ? socket : std::filesystem::path(socket).filename().string();
    }
    bool swaymsg(const std::vector<std::string>& command)
    {
        std::vector<std::string> args{"-s", ipcSocket()};
        args.insert(args.end(), command.begin(), command.end());
        return launch("/usr/bin/swaymsg", args, {}, "swaymsg.txt")->waitExit(10000) == 0;
    }
    // What the output named (or all of them) shows now.
    std::optional<Shot> grab(const std::string& output = {})
    {
        const std::string ppm = m_temp.file("run/shot.ppm");
        std::vector<std::string> args{"-t", "ppm", ppm};
        if (!output.empty()) {
            args.insert(args.begin(), {"-o", output});
        }
        if (launch("/usr/bin/grim", args, {"WAYLAND_DISPLAY=" + waylandDisplay()}, "grim.txt")->waitExit(10000) != 0) {
            return std::nullopt;
        }
        return Shot::fromPpm(readAll(ppm));
    }

    std::unique_ptr<PlayerProcess> m_sway;

private:
    // The runtime folder's file whose name begins with prefix (a socket, not
    // its lock).
    std::string runFile(const std::string& prefix) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_temp.file("run"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && name.find(".lock") == std::string::npos) {
                return entry.path().string();
            }
        }
        return {};
    }
};

} // namespace corvala::saver::testing
