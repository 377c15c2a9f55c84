#pragma once

#include <memory>

// GLib's release of one object reference (gpointer is void*), declared here so
// that the owner needs no GLib header and base no GLib library: only code that
// holds GObjects, and so links GLib already, instantiates the release.
extern "C" void g_object_unref(void* object);

namespace corvala::base {

// The one owner of a GObject reference. GStreamer's elements, bins, pads and buses
// and libvips's images and sources all count their references the GObject way,
// so one owner gives every one of them back on each path out of a function. A
// pointer handed to it is one reference the caller owned; an object that comes
// floating from a factory is sunk first.
struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

// Code that reaches GObject through a table of its own (the player's sound, which
// is loaded only when a show has some) names its own release.
template <typename T, typename Release = GObjectUnref> using GObjectPtr = std::unique_ptr<T, Release>;

// For calls that hand a new reference out through a T** argument (libvips's
// operations): the owner takes it over at the end of the full expression, so
// the owner must not be read again within the same expression.
//   if (vips_flatten(in, base::receive(flat), nullptr) != 0) ...
template <typename T, typename Release = GObjectUnref> class GObjectReceiver {
public:
    explicit GObjectReceiver(GObjectPtr<T, Release>& owner) : m_owner(owner) {}
    GObjectReceiver(const GObjectReceiver&) = delete;
    GObjectReceiver& operator=(const GObjectReceiver&) = delete;
    ~GObjectReceiver() { m_owner.reset(m_raw); }
    operator T**() { return &m_raw; }

private:
    GObjectPtr<T, Release>& m_owner;
    T* m_raw = nullptr;
};

template <typename T, typename Release> GObjectReceiver<T, Release> receive(GObjectPtr<T, Release>& owner)
{
    return GObjectReceiver<T, Release>(owner);
}

} // namespace corvala::base
