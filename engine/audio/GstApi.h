#pragma once

// The GStreamer and GLib functions the audio code calls, looked up at run time.
//
// Sound is optional in every show, so GStreamer must not be a load-time need of
// the player: a machine without it still plays the pictures. The audio sources
// include this header instead of <gst/gst.h>; it declares one pointer for each
// function they call and renames the calls (the cast macros' type checks
// included) to those pointers, which loadGstApi fills from
// libgstreamer-1.0.so.0 and the GLib libraries it stands on. A call of a
// function missing here makes the player fail to link, which is what tells the
// list is short of one.

#ifdef __GST_H__
#error "engine/audio/GstApi.h must come before any other GStreamer header"
#endif

// Reference counting of messages as functions of the library rather than inline
// code that would call the library directly.
#define GST_DISABLE_MINIOBJECT_INLINE_FUNCTIONS

#include "base/Result.h"

#include <gst/gst.h>

#define CORVALA_GST_FUNCTIONS(X)                                                                                       \
    X(g_error_free)                                                                                                    \
    X(g_free)                                                                                                          \
    X(g_list_sort)                                                                                                     \
    X(g_object_get)                                                                                                    \
    X(g_object_set)                                                                                                    \
    X(g_type_check_instance_cast)                                                                                      \
    X(gst_bus_pop_filtered)                                                                                            \
    X(gst_element_factory_list_get_elements)                                                                           \
    X(gst_element_factory_make)                                                                                        \
    X(gst_element_get_bus)                                                                                             \
    X(gst_element_get_state)                                                                                           \
    X(gst_element_get_static_pad)                                                                                      \
    X(gst_element_set_state)                                                                                           \
    X(gst_filename_to_uri)                                                                                             \
    X(gst_init_check)                                                                                                  \
    X(gst_message_parse_error)                                                                                         \
    X(gst_message_unref)                                                                                               \
    X(gst_object_get_type)                                                                                             \
    X(gst_object_ref_sink)                                                                                             \
    X(gst_object_unref)                                                                                                \
    X(gst_parse_bin_from_description_full)                                                                             \
    X(gst_plugin_feature_get_type)                                                                                     \
    X(gst_plugin_feature_list_free)                                                                                    \
    X(gst_plugin_feature_rank_compare_func)                                                                            \
    X(gst_util_set_object_arg)

namespace corvala::audio {

struct GstApi {
#define CORVALA_GST_MEMBER(name) decltype(&::name) name = nullptr;
    CORVALA_GST_FUNCTIONS(CORVALA_GST_MEMBER)
#undef CORVALA_GST_MEMBER
};

// Filled by loadGstApi; every pointer is null before.
extern GstApi gstApi;

// Loads GStreamer once; later calls give the first answer. The error says why
// there is no sound (no library, or a library that lacks a function).
base::Result<void> loadGstApi();

} // namespace corvala::audio

#ifndef CORVALA_GST_API_DEFINITION
// clang-format off
#define g_error_free corvala::audio::gstApi.g_error_free
#define g_free corvala::audio::gstApi.g_free
#define g_list_sort corvala::audio::gstApi.g_list_sort
#define g_object_get corvala::audio::gstApi.g_object_get
#define g_object_set corvala::audio::gstApi.g_object_set
#define g_type_check_instance_cast corvala::audio::gstApi.g_type_check_instance_cast
#define gst_bus_pop_filtered corvala::audio::gstApi.gst_bus_pop_filtered
#define gst_element_factory_list_get_elements corvala::audio::gstApi.gst_element_factory_list_get_elements
#define gst_element_factory_make corvala::audio::gstApi.gst_element_factory_make
#define gst_element_get_bus corvala::audio::gstApi.gst_element_get_bus
#define gst_element_get_state corvala::audio::gstApi.gst_element_get_state
#define gst_element_get_static_pad corvala::audio::gstApi.gst_element_get_static_pad
#define gst_element_set_state corvala::audio::gstApi.gst_element_set_state
#define gst_filename_to_uri corvala::audio::gstApi.gst_filename_to_uri
#define gst_init_check corvala::audio::gstApi.gst_init_check
#define gst_message_parse_error corvala::audio::gstApi.gst_message_parse_error
#define gst_message_unref corvala::audio::gstApi.gst_message_unref
#define gst_object_get_type corvala::audio::gstApi.gst_object_get_type
#define gst_object_ref_sink corvala::audio::gstApi.gst_object_ref_sink
#define gst_object_unref corvala::audio::gstApi.gst_object_unref
#define gst_parse_bin_from_description_full corvala::audio::gstApi.gst_parse_bin_from_description_full
#define gst_plugin_feature_get_type corvala::audio::gstApi.gst_plugin_feature_get_type
#define gst_plugin_feature_list_free corvala::audio::gstApi.gst_plugin_feature_list_free
#define gst_plugin_feature_rank_compare_func corvala::audio::gstApi.gst_plugin_feature_rank_compare_func
#define gst_util_set_object_arg corvala::audio::gstApi.gst_util_set_object_arg
// clang-format on
#endif
