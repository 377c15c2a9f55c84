#include "engine/audio/GstRef.h"

#include "engine/audio/GstApi.h"

namespace corvala::audio {

namespace {

// The owners also hold references that code linking GStreamer itself took
// without ever starting the audio layer (the video export), so they look the
// library up themselves; a reference can only exist where that succeeds.
bool loaded()
{
    return loadGstApi().ok();
}

} // namespace

void GstObjectUnref::operator()(void* object) const
{
    if (loaded())
        gst_object_unref(object);
}

void GstMessageUnref::operator()(GstMessage* message) const
{
    if (loaded())
        gst_message_unref(message);
}

void GErrorFree::operator()(GError* error) const
{
    if (loaded())
        g_error_free(error);
}

void GFree::operator()(void* memory) const
{
    if (loaded())
        g_free(memory);
}

const char* errorMessage(const GErrorPtr& error, const char* fallback)
{
    return error && error->message ? error->message : fallback;
}

} // namespace corvala::audio
