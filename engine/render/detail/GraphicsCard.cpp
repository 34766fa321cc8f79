#include "engine/render/detail/GraphicsCard.hpp"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace engine::detail {

// Whether OpenGL on this window's display runs on a graphics card. An X server that offers neither
// DRI3/DRI2 (Mesa's drivers) nor NV-GLX (NVIDIA's) can only give OpenGL emulated in software (llvmpipe):
// its context alone takes a few hundred milliseconds to make and each frame costs more than with SDL's own
// software renderer. Displays other than X are left to SDL's own choice.
bool DrawsOnGraphicsCard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return true;
    // SDL has loaded libX11 already; the game does not link it.
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return true;
    using Query = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<Query>(::dlsym(x11, "XQueryExtension"));
    bool card = !query;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int op = 0, event = 0, error = 0;
        if (card || query(info.info.x11.display, ext, &op, &event, &error)) {
            card = true;
            break;
        }
    }
    ::dlclose(x11);
    return card;
}

}  // namespace engine::detail
