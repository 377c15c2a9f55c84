#pragma once

#include "base/GObjectPtr.h"

#include <memory>

typedef struct _GError GError;
typedef struct _GstMessage GstMessage;

namespace corvala::audio {

// Owners for the GStreamer and GLib values the audio code takes, so that every
// path out of a function, early returns included, gives them back. Elements,
// bins, pads and buses are GObjects held by base::GObjectPtr with a release that
// goes through the GStreamer table loaded at run time. The releases live in
// GstRef.cpp so that headers need no GStreamer include.

struct GstObjectUnref {
    void operator()(void* object) const;
};
template <typename T> using GstObjectPtr = base::GObjectPtr<T, GstObjectUnref>;

struct GstMessageUnref {
    void operator()(GstMessage* message) const;
};
struct GErrorFree {
    void operator()(GError* error) const;
};
// g_free: strings GLib allocated for the caller.
struct GFree {
    void operator()(void* memory) const;
};

using GstMessagePtr = std::unique_ptr<GstMessage, GstMessageUnref>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using GCharPtr = std::unique_ptr<char, GFree>;

// A GError a call reports through its GError** argument is taken over at once:
//   GError* raw = nullptr; call(..., &raw); const GErrorPtr error(raw);
// errorMessage gives its text, or fallback when nothing was reported.
const char* errorMessage(const GErrorPtr& error, const char* fallback);

} // namespace corvala::audio
