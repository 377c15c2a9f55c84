#define CORVALA_GST_API_DEFINITION
#include "engine/audio/GstApi.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <string>

namespace corvala::audio {

GstApi gstApi;

namespace {

base::Result<void> load()
{
    // Never closed: GStreamer keeps threads and plugins loaded for the process.
    void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        return base::Error{why != nullptr ? std::string(why) : std::string("libgstreamer-1.0.so.0 cannot be loaded")};
    }
    // The GLib functions come from the libraries GStreamer stands on, which a
    // look-up through its handle searches too.
    std::string missing;
#define CORVALA_GST_RESOLVE(name)                                                                                      \
    gstApi.name = reinterpret_cast<decltype(gstApi.name)>(dlsym(library, #name));                                      \
    if (gstApi.name == nullptr) {                                                                                      \
        missing += (missing.empty() ? "" : ", ") + std::string(#name);                                                 \
    }
    CORVALA_GST_FUNCTIONS(CORVALA_GST_RESOLVE)
#undef CORVALA_GST_RESOLVE
    if (!missing.empty()) {
        gstApi = GstApi{};
        return base::Error{"libgstreamer-1.0.so.0 lacks " + missing};
    }
    return {};
}

} // namespace

base::Result<void> loadGstApi()
{
    static std::once_flag once;
    static std::optional<base::Result<void>> loaded;
    std::call_once(once, [] { loaded.emplace(load()); });
    return *loaded;
}

} // namespace corvala::audio
