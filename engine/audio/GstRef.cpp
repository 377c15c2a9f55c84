#include "engine/audio/GstRef.h"

#include "engine/audio/GstApi.h"

namespace corvala::audio {

void GstObjectUnref::operator()(void* object) const
{
    gst_object_unref(object);
}

void GstMessageUnref::operator()(GstMessage* message) const
{
    gst_message_unref(message);
}

void GErrorFree::operator()(GError* error) const
{
    g_error_free(error);
}

void GFree::operator()(void* memory) const
{
    g_free(memory);
}

const char* errorMessage(const GErrorPtr& error, const char* fallback)
{
    return error && error->message ? error->message : fallback;
}

} // namespace corvala::audio
