// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecoderRegistry.h"

#include <dlfcn.h>

namespace tindra {

// GStreamer is asked through the library QtMultimedia has already loaded, so
// that the sound module neither links nor builds against it: without it loaded,
// it is not what decodes.
std::optional<bool> HasDecoderElements(const std::vector<std::vector<const char*>>& needs)
{
    void* gst = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!gst)
        return std::nullopt;
    using IsInitialized = int (*)();
    using FactoryFind = void* (*)(const char*);
    using Unref = void (*)(void*);
    const auto initialized = reinterpret_cast<IsInitialized>(dlsym(gst, "gst_is_initialized"));
    const auto find = reinterpret_cast<FactoryFind>(dlsym(gst, "gst_element_factory_find"));
    const auto unref = reinterpret_cast<Unref>(dlsym(gst, "gst_object_unref"));
    std::optional<bool> has;
    if (initialized && find && unref && initialized()) {
        has = true;
        for (const auto& alternatives : needs) {
            bool any = false;
            for (const char* element : alternatives) {
                if (void* factory = find(element)) {
                    unref(factory);
                    any = true;
                    break;
                }
            }
            has = *has && any;
        }
    }
    dlclose(gst);
    return has;
}

} // namespace tindra
