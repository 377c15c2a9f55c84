#include "engine/render/full/DesktopWallpaper.h"

#include "base/GObjectPtr.h"

#include <memory>

#include <gio/gio.h>

namespace corvala::render {

namespace {

// Strips spaces, tabs, CR and LF from both ends; e.g. "  /a.png\n" gives "/a.png", and
// all-white-space text gives empty.
std::string trim(const std::string& text)
{
    const char* space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    // A non-white character exists here, so find_last_not_of cannot be npos and the length last -
    // first + 1 is at least 1.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

std::string getDesktopWallpaperPath()
{
    // Looked up without creating the settings first: asking GSettings for a schema
    // that is not installed would abort the process.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return {};
    }
    const std::unique_ptr<GSettingsSchema, decltype(&g_settings_schema_unref)> schema(
        g_settings_schema_source_lookup(source, "org.gnome.desktop.background", TRUE), &g_settings_schema_unref);
    if (schema == nullptr) {
        return {};
    }
    std::string result;
    if (g_settings_schema_has_key(schema.get(), "picture-uri")) {
        const base::GObjectPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        gchar* uri = g_settings_get_string(settings.get(), "picture-uri");
        const std::string value = trim(uri != nullptr ? uri : "");
        g_free(uri);
        // rfind from position 0 tests only the prefix.
        if (value.rfind("file://", 0) == 0) {
            // A URI that GLib cannot turn into a local file name yields null, and the result stays
            // empty.
            if (gchar* path = g_filename_from_uri(value.c_str(), nullptr, nullptr)) {
                result = path;
                g_free(path);
            }
        } else if (!value.empty() && value.front() == '/') {
            result = value;
        }
    }
    return result;
}

} // namespace corvala::render
