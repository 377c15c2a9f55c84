#include "saver/SaverMain.h"
#include "base/PrintableText.h"
#include "base/ProductVersion.h"
#include "base/win32/WidePath.h"
#include "engine/render/RenderEngine.h"
#include "saver/CArchiveSaverWnd.h"
#include "saver/CSaverAboutDlg.h"
#include "saver/ProductInfo.h"
#include "saver/SaverCommandLine.h"
#include "saver/SaverStats.h"
#include "saver/win32/Win32SaverLibrary.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

// The Windows player: the same command line, show and messages as on Linux,
// with the Windows screen saver library's conventions for its window.

namespace corvala::saver {

namespace {

constexpr const char* usage = "usage: Somnara [/s | /p HWND | /c | /a]\n"
                              "       Somnara FILE.cvm        (a show archive, in a window)\n";

// The arguments as Windows gave them (UTF-16), in UTF-8 like every path here.
std::vector<std::string> commandLineArguments()
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return args;
    }
    for (int i = 1; i < count; ++i) {
        args.push_back(base::win32::utf8Path(words[i]));
    }
    LocalFree(words);
    return args;
}

std::string programPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return base::win32::utf8Path(path);
        }
        path.resize(path.size() * 2);
    }
}

int runShow(const SaverCommandLine& line)
{
    int status = 0;
    {
        // The show comes from the archive given, else from the end of this program.
        CArchiveSaverWnd window(line.archive.empty() ? programPath() : line.archive);
        Win32SaverLibrary library(window);
        status = library.run(line);
    }
    render::RenderEngine::uninitialize();
    SaverStats::get().print();
    return status;
}

} // namespace

// The narrow arguments are the system code page's: the wide ones are read instead.
int saverMain(int, char**)
{
    const SaverCommandLine line = SaverCommandLine::parse(commandLineArguments(), nullptr);
    switch (line.mode) {
    case SaverCommandLine::Invalid:
        std::fprintf(stderr, "Somnara: %s\n", base::printableText(line.error).c_str());
        std::fputs(usage, stderr);
        return 2;
    case SaverCommandLine::Help:
        std::fputs(usage, stdout);
        return 0;
    case SaverCommandLine::Version:
        std::fputs(base::versionText("Somnara").c_str(), stdout);
        return 0;
    case SaverCommandLine::Password:
        std::printf("%s\n", ProductInfo::passwordNote);
        return 0;
    case SaverCommandLine::Configure:
        return CSaverAboutDlg().doModal();
    case SaverCommandLine::Hosted:
        // XScreenSaver's windows do not exist here.
        std::fputs("Somnara: -root and -window-id are XScreenSaver's; on Windows use /s or /p\n", stderr);
        return 2;
    default:
        return runShow(line);
    }
}

} // namespace corvala::saver
