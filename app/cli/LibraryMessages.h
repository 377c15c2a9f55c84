#pragma once

#include <string>
#include <string_view>

namespace corvala::cli {

// The libraries the commands use print warnings of their own, each in its own
// shape: libvips through GLib's log ("VIPS-WARNING **: error in tile..."),
// GStreamer's elements the same way, ALSA's library straight to standard error
// ("ALSA lib pcm.c:...") and OpenAL's ("AL lib: (EE) ...") while GStreamer looks
// for a sound card. Routed here, each becomes one line in the command's own
// shape, "corvala-cli COMMAND: note: libvips: ...", said once however often the
// library repeats it, and silenced by --quiet with the other notes. ALSA's
// lines only say which sound devices a machine lacks; the command reports the
// one fault that matters (no audio output could be started), so they are dropped.
void routeLibraryMessages(std::string_view command);

// The key under which a message counts as said already: the text with its
// numbers taken out, since libvips names every tile and line it stumbles on.
std::string repeatKey(std::string_view message);

} // namespace corvala::cli
