/*
 * Lists the system's audio sinks in rank order, tries opening each, and keeps the first that
 * opens. audioSinkDescription runs this probe at most once per process through call_once, and
 * every later call returns the same outcome, errors included. The choice itself calls only the
 * opener it is given, so it touches no GStreamer.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/GstRef.h"

#include "engine/audio/GstApi.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace corvala::audio {

namespace {

// The audio sinks GStreamer would consider on its own, best rank first.
std::vector<std::string> systemAudioSinks()
{
    GList* factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
    factories = g_list_sort(factories, gst_plugin_feature_rank_compare_func);
    std::vector<std::string> names;
    for (GList* item = factories; item != nullptr; item = item->next) {
        names.emplace_back(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(item->data)));
    }
    gst_plugin_feature_list_free(factories);
    return names;
}

// Opening the device is what fails on a machine without sound; READY is the
// state in which a sink opens it.
bool sinkOpens(const std::string& factory)
{
    GstElement* made = gst_element_factory_make(factory.c_str(), nullptr);
    if (made == nullptr) {
        return false;
    }
    // Takes over the floating reference, so that releasing the pointer frees the element.
    gst_object_ref_sink(made);
    const GstObjectPtr<GstElement> sink(made);
    const bool opened = gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    // Going back to NULL closes the device again, so the probe leaves no output open.
    gst_element_set_state(sink.get(), GST_STATE_NULL);
    return opened;
}

} // namespace

base::Result<std::string> chooseAudioOutput(const std::vector<std::string>& candidates,
                                            const std::function<bool(const std::string&)>& opens)
{
    std::string tried;
    for (const std::string& candidate : candidates) {
        if (opens(candidate)) {
            return candidate;
        }
        // Builds the list for the error: two failures "x" and "y" give "x, y".
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    return base::Error{tried.empty() ? "this system has no audio output"
                                     : "no audio output could be opened (tried " + tried + ")"};
}

base::Result<std::string> audioSinkDescription()
{
    const char* chosen = std::getenv("CORVALA_AUDIO_SINK");
    // An empty value counts as unset; the variable is read on every call and never cached.
    if (chosen != nullptr && *chosen != '\0') {
        return std::string(chosen);
    }
    static std::once_flag once;
    static std::optional<base::Result<std::string>> output;
    std::call_once(once, [] { output.emplace(chooseAudioOutput(systemAudioSinks(), sinkOpens)); });
    return *output;
}

} // namespace corvala::audio
