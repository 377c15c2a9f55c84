#include "app/cli/LibraryMessages.h"

#include "app/cli/ShownText.h"

#include <alsa/asoundlib.h>
#include <glib.h>

#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <set>

namespace corvala::cli {

namespace {

// Libraries log from their own threads (libvips decodes on a pool).
std::mutex routeLock;
std::string routedCommand;
std::set<std::string> said;

void sayOnce(std::string_view library, std::string_view message)
{
    std::string text(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    const std::lock_guard<std::mutex> lock(routeLock);
    if (!said.insert(std::string(library) + ":" + repeatKey(text)).second) {
        return;
    }
    printNote(routedCommand, "note: " + std::string(library) + ": " + text);
}

void fromGLib(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer library)
{
    (void)domain;
    (void)level;
    sayOnce(static_cast<const char*>(library), message != nullptr ? message : "");
}

// ALSA's handler takes printf-style arguments; its lines are dropped (see the
// header), but the handler must still be there to keep them off the terminal.
void fromAlsa(const char* file, int line, const char* function, int error, const char* format, ...)
{
    (void)file;
    (void)line;
    (void)function;
    (void)error;
    (void)format;
}

} // namespace

std::string repeatKey(std::string_view message)
{
    std::string key;
    for (const char c : message) {
        if (c >= '0' && c <= '9') {
            if (key.empty() || key.back() != '#') {
                key += '#';
            }
        } else {
            key += c;
        }
    }
    return key;
}

void routeLibraryMessages(std::string_view command)
{
    {
        const std::lock_guard<std::mutex> lock(routeLock);
        routedCommand = command;
    }
    constexpr auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                                        G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_RECURSION);
    g_log_set_handler("VIPS", levels, fromGLib, const_cast<char*>("libvips"));
    g_log_set_handler("GStreamer", levels, fromGLib, const_cast<char*>("GStreamer"));
    snd_lib_error_set_handler(fromAlsa);
    // OpenAL has no handler to take its lines; its log level can only be set
    // before it starts. A user who asked for its log keeps it.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
}

} // namespace corvala::cli
