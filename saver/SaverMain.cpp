#include "saver/SaverMain.h"

#include "base/PrintableText.h"
#include "base/ProductVersion.h"

#include "engine/render/RenderEngine.h"
#include "saver/CArchiveSaverWnd.h"
#include "saver/CSaverAboutDlg.h"
#include "saver/ProductInfo.h"
#include "saver/SaverCommandLine.h"
#include "saver/SaverLibrary.h"
#include "saver/SaverStats.h"
#include "saver/watch/WatchCommandLine.h"
#include "saver/watch/WatchMode.h"
#include "saver/wayland/WaylandSaverLibrary.h"

#include <X11/Xlib.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace corvala::saver {

namespace {

constexpr const char* usage =
    "usage: Somnara [/s | /p ID | /c | /a]\n"
    "       Somnara FILE.cvm                              (a show archive, in a window)\n"
    "       Somnara [-root | -window-id ID] [--preview]   (XScreenSaver; XSCREENSAVER_WINDOW is used too)\n"
    "       Somnara --watch [--idle SECONDS] [--once] [--output NAME]\n"
    "       Somnara --watch --check\n";

void printHelp()
{
    std::fputs(usage, stdout);
    std::fputs("\nPlays the show this screen saver carries.\n\n"
               "  /s                 full screen, until a key, a button or a move of the mouse\n"
               "  /p ID, /l ID       a preview inside the window ID\n"
               "  /c                 the about box (also with no option at all)\n"
               "  /a                 who handles passwords\n"
               "  -root              XScreenSaver: draw on its window (XSCREENSAVER_WINDOW) or the root window\n"
               "  -window-id ID      XScreenSaver: draw into the window ID\n"
               "  --preview          XScreenSaver: its small preview, without sound\n"
               "  -window, -fps, -install, -visual ID\n"
               "                     XScreenSaver options this player has no use for: accepted and ignored\n"
               "  FILE.cvm           plays a show archive in a window of its own\n"
               "  --watch            stay in the background; play full screen once the session is idle\n"
               "  --idle SECONDS     with --watch: the delay (default 300)\n"
               "  --once             with --watch: play once, then end\n"
               "  --check            with --watch: only say where the session's idle time comes from;\n"
               "                     status 3 where nothing tells it\n"
               "  --output NAME      with /s or --watch on Wayland: the output to play on (default: the largest)\n"
               "  -h, --help         this help\n"
               "  --version          the version and the licence\n"
               "\nCORVALA_SAVER_STATS=1 prints the start-up time, frame rate and peak memory at the end.\n",
               stdout);
}

// Blocks of a picture's size (decoded pixels, the renderer's textures) are
// mapped and unmapped one by one. glibc starts so, but raises the threshold to
// the size of the first such block freed; from then on the pictures, coming and
// going while small blocks stay, are carved out of the heap, and the holes they
// leave are never handed back: a show's memory grew by 0.3 MB a second with the
// pictures in use flat. A fixed threshold keeps them out of the heap for good.
constexpr int pictureBlockBytes = 256 * 1024;

// On a Wayland session a full-screen show is a client of the compositor itself;
// where that cannot be, it is drawn through the compositor's X server, and the
// reason is said. The render engine takes its modes from the chosen output.
std::unique_ptr<WaylandSaverLibrary> openWaylandShow(const SaverCommandLine& line)
{
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    if (line.mode != SaverCommandLine::FullScreen || waylandDisplay == nullptr || waylandDisplay[0] == '\0') {
        return nullptr;
    }
    std::string why;
    std::unique_ptr<WaylandSaverLibrary> wayland = WaylandSaverLibrary::open(line.output, why);
    if (!wayland) {
        std::fprintf(stderr, "Somnara: drawing through the X server, not on Wayland: %s\n", why.c_str());
        return nullptr;
    }
    if (!wayland->choiceNote().empty()) {
        std::fprintf(stderr, "Somnara: %s\n", base::printableText(wayland->choiceNote()).c_str());
    }
    std::fprintf(stderr, "Somnara: playing on Wayland, on %s\n",
                 base::printableText(wayland->describeShowOutput()).c_str());
    render::RenderEngine::setDisplayModeSource(&wayland->modeSource());
    return wayland;
}

int runShow(const SaverCommandLine& line)
{
    ::mallopt(M_MMAP_THRESHOLD, pictureBlockBytes);
    // The picture worker decodes on its own thread; Xlib must know before any call.
    XInitThreads();
    int status = 0;
    {
        // Declared first: the connection outlives the window that draws on it.
        std::unique_ptr<WaylandSaverLibrary> wayland = openWaylandShow(line);
        // The show comes from the archive given, else from the end of this program.
        CArchiveSaverWnd window(line.archive.empty() ? std::string("/proc/self/exe") : line.archive);
        if (wayland) {
            status = wayland->run(window);
        } else {
            SaverLibrary library(window);
            status = library.run(line);
        }
    }
    render::RenderEngine::uninitialize();
    render::RenderEngine::setDisplayModeSource(nullptr);
    SaverStats::get().print();
    return status;
}

} // namespace

int saverMain(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (WatchCommandLine::requested(args)) {
        return watchMain(args);
    }
    const SaverCommandLine line = SaverCommandLine::parse(args, std::getenv("XSCREENSAVER_WINDOW"));
    switch (line.mode) {
    case SaverCommandLine::Invalid:
        // The error quotes the argument it refuses, which may hold any bytes.
        std::fprintf(stderr, "Somnara: %s\n", base::printableText(line.error).c_str());
        std::fputs(usage, stderr);
        return 2;
    case SaverCommandLine::Help:
        printHelp();
        return 0;
    case SaverCommandLine::Version:
        std::fputs(base::versionText("Somnara").c_str(), stdout);
        return 0;
    case SaverCommandLine::Password:
        std::printf("%s\n", ProductInfo::passwordNote);
        return 0;
    case SaverCommandLine::Configure:
        return CSaverAboutDlg().doModal();
    default:
        return runShow(line);
    }
}

} // namespace corvala::saver
