/*
 * Answers display-mode queries by opening a fresh X connection, reading the root screen's size and
 * depth, and refining them from the chosen output when the RandR extension is present. Each query
 * owns its connection and every RandR reply through unique_ptrs with the matching free call, so
 * all are released on every return path. getCurrentMode keeps the screen size when RandR gives no
 * active mode. enumerateModes falls back to that screen mode alone when RandR is missing or lists
 * nothing usable.
 */
#include "engine/render/XRandrModeSource.h"

#include "engine/render/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <memory>

namespace corvala::render {

namespace {

// Each deleter pairs an Xlib or RandR allocation with its own free function.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct ResourcesFree {
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
using ResourcesPtr = std::unique_ptr<XRRScreenResources, ResourcesFree>;

struct OutputFree {
    void operator()(XRROutputInfo* info) const { XRRFreeOutputInfo(info); }
};
using OutputPtr = std::unique_ptr<XRROutputInfo, OutputFree>;

struct CrtcFree {
    void operator()(XRRCrtcInfo* info) const { XRRFreeCrtcInfo(info); }
};
using CrtcPtr = std::unique_ptr<XRRCrtcInfo, CrtcFree>;

DisplayPtr openDisplay()
{
    return DisplayPtr(openX11Display());
}

bool hasRandr(Display* display)
{
    int eventBase = 0, errorBase = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) != 0;
}

// The refresh rate in Hz is the pixel clock over the pixels per frame, rounded: 148500000 / (2200
// x 1125) = 60. A zero total gives 0 instead of a division by zero.
std::uint32_t refreshOf(const XRRModeInfo& mode)
{
    const double total = static_cast<double>(mode.hTotal) * static_cast<double>(mode.vTotal);
    if (total <= 0.0) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::lround(static_cast<double>(mode.dotClock) / total));
}

const XRRModeInfo* findMode(const XRRScreenResources& resources, RRMode id)
{
    // This is a linear search of the screen's mode table by id, and it returns null when an output
    // lists an id that the table lacks.
    for (int i = 0; i < resources.nmode; ++i) {
        if (resources.modes[i].id == id) {
            return &resources.modes[i];
        }
    }
    return nullptr;
}

// The primary output when it is connected, else the first connected output.
OutputPtr pickOutput(Display* display, Window root, XRRScreenResources& resources)
{
    const RROutput primary = XRRGetOutputPrimary(display, root);
    // A primary id of 0 means none is set, so the scan of all outputs decides.
    if (primary != 0) {
        OutputPtr info(XRRGetOutputInfo(display, &resources, primary));
        if (info && info->connection == RR_Connected) {
            return info;
        }
    }
    // Outputs are tried in the server's order; disconnected outputs and failed queries are passed
    // over, and their info is freed on the next iteration.
    for (int i = 0; i < resources.noutput; ++i) {
        OutputPtr info(XRRGetOutputInfo(display, &resources, resources.outputs[i]));
        if (info && info->connection == RR_Connected) {
            return info;
        }
    }
    return nullptr;
}

script::D3DDISPLAYMODE screenMode(Display* display)
{
    const int screen = DefaultScreen(display);
    script::D3DDISPLAYMODE mode;
    // The root screen's size and depth give a mode without RandR; no refresh rate is read here.
    mode.Width = static_cast<std::uint32_t>(DisplayWidth(display, screen));
    mode.Height = static_cast<std::uint32_t>(DisplayHeight(display, screen));
    mode.Format = XRandrModeSource::formatForDepth(DefaultDepth(display, screen));
    return mode;
}

} // namespace

std::uint32_t XRandrModeSource::formatForDepth(int depth)
{
    // Depth 16 maps to R5G6B5 and 15 to X1R5G5B5; 24, 32 and any other depth map to X8R8G8B8.
    if (depth == 16) {
        return script::D3DFMT_R5G6B5;
    }
    if (depth == 15) {
        return script::D3DFMT_X1R5G5B5;
    }
    return script::D3DFMT_X8R8G8B8;
}

bool XRandrModeSource::getCurrentMode(script::D3DDISPLAYMODE& mode)
{
    DisplayPtr display = openDisplay();
    if (!display) {
        return false;
    }
    // The screen mode is the result unless RandR supplies an active mode, so a server without
    // RandR still answers.
    script::D3DDISPLAYMODE current = screenMode(display.get());
    const Window root = DefaultRootWindow(display.get());
    if (hasRandr(display.get())) {
        ResourcesPtr resources(XRRGetScreenResourcesCurrent(display.get(), root));
        OutputPtr output = resources ? pickOutput(display.get(), root, *resources) : nullptr;
        // An output without a CRTC is connected but not showing a mode, so the screen size stands.
        if (output && output->crtc != 0) {
            CrtcPtr crtc(XRRGetCrtcInfo(display.get(), resources.get(), output->crtc));
            const XRRModeInfo* info = crtc ? findMode(*resources, crtc->mode) : nullptr;
            if (info != nullptr) {
                // Only the size and refresh come from RandR; the format stays that of the root
                // depth.
                current.Width = info->width;
                current.Height = info->height;
                current.RefreshRate = refreshOf(*info);
            }
        }
    }
    mode = current;
    return true;
}

std::vector<script::D3DDISPLAYMODE> XRandrModeSource::enumerateModes()
{
    std::vector<script::D3DDISPLAYMODE> modes;
    DisplayPtr display = openDisplay();
    if (!display) {
        return modes;
    }
    // This is read before RandR so that the fallback and every listed mode share the root depth's
    // format.
    const script::D3DDISPLAYMODE screen = screenMode(display.get());
    const Window root = DefaultRootWindow(display.get());
    if (!hasRandr(display.get())) {
        modes.push_back(screen);
        return modes;
    }
    // The server's current knowledge: asking it to probe the outputs again is slow
    // and, on some servers (Xvfb), now and then answers with an output without modes.
    ResourcesPtr resources(XRRGetScreenResourcesCurrent(display.get(), root));
    OutputPtr output = resources ? pickOutput(display.get(), root, *resources) : nullptr;
    // Each mode the output lists becomes one entry, in the output's order; ids missing from the
    // mode table are dropped.
    for (int i = 0; output && i < output->nmode; ++i) {
        if (const XRRModeInfo* info = findMode(*resources, output->modes[i])) {
            modes.push_back(script::D3DDISPLAYMODE{info->width, info->height, refreshOf(*info), screen.Format});
        }
    }
    // The screen itself is always a mode a show can be laid out for.
    if (modes.empty()) {
        modes.push_back(screen);
    }
    return modes;
}

} // namespace corvala::render
