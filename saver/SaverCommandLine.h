#pragma once

#include "engine/render/X11Types.h"

#include <string>
#include <vector>

namespace corvala::saver {

// What the player was asked to do. Two conventions are understood: the classic
// switches (/s full screen, /p ID or /l ID preview inside a parent window, /c
// about box, /a password; a slash, a dash or nothing before the letter, either
// case, the window id as the next word or after a colon) and XScreenSaver's
// (-root, -window-id ID, the XSCREENSAVER_WINDOW variable, --preview for its small
// preview window). XScreenSaver's other hack options (-window, -fps, -install,
// -visual ID) are accepted and ignored, as hacks conventionally do, so that a
// line copied from another hack starts the show instead of an error. A word
// ending in ".cvm" is a show archive to play in a window.
struct SaverCommandLine {
    enum Mode {
        FullScreen, // our own full-screen window, closed by the user's input
        Hosted,     // draw into a window XScreenSaver owns; it ends us with a signal
        Preview,    // draw small, without sound, inside a parent window
        Configure,  // the about box
        Password,   // say who handles passwords
        Help,       // list the options
        Archive,    // play a show archive file in a window of its own
        Version,    // say which build this is
        Invalid,
    };

    Mode mode = Configure;
    // Hosted: the window to draw into (0 = the root window); Preview: the parent.
    Window window = 0;
    // Archive: the show archive (.cvm) to play; the desktop hands it over as the
    // only argument when the user opens such a file.
    std::string archive;
    // FullScreen on a Wayland session: the output to play on (--output NAME, in
    // any place); empty for the largest.
    std::string output;
    std::string error;

    // args without the program name; xscreensaverWindow is the variable's value or null.
    static SaverCommandLine parse(const std::vector<std::string>& args, const char* xscreensaverWindow);
};

} // namespace corvala::saver
