#include "saver/SaverMain.h"

#include "engine/render/RenderEngine.h"
#include "saver/CArchiveSaverWnd.h"
#include "saver/CSaverAboutDlg.h"
#include "saver/ProductInfo.h"
#include "saver/SaverCommandLine.h"
#include "saver/SaverLibrary.h"
#include "saver/SaverStats.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace corvala::saver {

namespace {

void printUsage()
{
    std::fputs("usage: Somnara [/s | /p ID | /c | /a]\n"
               "       Somnara [-root | -window-id ID] [--preview]   (XScreenSaver; XSCREENSAVER_WINDOW is used too)\n",
               stderr);
}

int runShow(const SaverCommandLine& line)
{
    // The picture worker decodes on its own thread; Xlib must know before any call.
    XInitThreads();
    int status = 0;
    {
        CArchiveSaverWnd window;
        SaverLibrary library(window);
        status = library.run(line);
    }
    render::RenderEngine::uninitialize();
    SaverStats::get().print();
    return status;
}

} // namespace

int saverMain(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const SaverCommandLine line = SaverCommandLine::parse(args, std::getenv("XSCREENSAVER_WINDOW"));
    switch (line.mode) {
    case SaverCommandLine::Invalid:
        std::fprintf(stderr, "Somnara: %s\n", line.error.c_str());
        printUsage();
        return 2;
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
