#include "engine/render/GlApi.h"

#include <cstdio>
#include <cstring>

// What the current context says about itself, the same questions on every
// platform whichever way its entry points were loaded.

namespace corvala::render {

int glVersionTimesTen()
{
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (text == nullptr) {
        return 0;
    }
    // "OpenGL ES 3.2 Mesa ..." for GLES, "2.1 ..." for a desktop context.
    const char* number = std::strpbrk(text, "0123456789");
    int major = 0, minor = 0;
    if (number == nullptr || std::sscanf(number, "%d.%d", &major, &minor) != 2) {
        return 0;
    }
    return major * 10 + minor;
}

bool hasGlExtension(const char* name)
{
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr) {
        return false;
    }
    // Whole names only: GL_OES_texture_npot must not match a longer name.
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

} // namespace corvala::render
