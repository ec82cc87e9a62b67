#include "app/x11/WindowIdentity.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/x11/WindowIconPng.h"
#include "graphics/Texture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// The window's icon as _NET_WM_ICON's items. Empty if the icon does not
// decode: the window then simply has no icon of its own.
std::vector<unsigned long> windowIcon() {
    // fmemopen only reads a buffer opened "rb"; it wants it writable all the same.
    std::FILE* stream =
        fmemopen(const_cast<unsigned char*>(windowIconPng), windowIconPngSize, "rb");
    if (stream == nullptr) {
        return {};
    }
    Texture icon(nullptr);
    const bool decoded = icon.decode(stream, "icon.png", Texture::defaultMaxDimension, nullptr);
    std::fclose(stream);
    if (!decoded) {
        return {};
    }
    return iconProperty(icon);
}

// The title GLUT set as WM_NAME, for _NET_WM_NAME (UTF-8), which current
// desktops show: the game's title is ASCII, the same bytes in WM_NAME's
// Latin-1 and in UTF-8. Empty if there is none.
std::string title(Display* display, Window window) {
    std::string text;
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) {
        return text;
    }
    if (name.encoding == XA_STRING && name.format == 8) {
        text.assign(reinterpret_cast<const char*>(name.value), name.nitems);
    }
    XFree(name.value);
    return text;
}

}  // namespace

std::vector<unsigned long> iconProperty(const Texture& icon) {
    std::vector<unsigned long> property;
    if (icon.colorType == ColorType::UNSUPPORTED) {
        return property;
    }
    const bool alpha = icon.colorType == ColorType::RGBA;
    const std::size_t bytesPerPixel = alpha ? 4 : 3;
    const std::size_t count = std::size_t{icon.width} * icon.height;
    property.reserve(2 + count);
    property.push_back(icon.width);
    property.push_back(icon.height);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* pixel = icon.pixels.data() + i * bytesPerPixel;
        const unsigned long opacity = alpha ? pixel[3] : 255;
        property.push_back(opacity << 24 | static_cast<unsigned long>(pixel[0]) << 16 |
                           static_cast<unsigned long>(pixel[1]) << 8 | pixel[2]);
    }
    return property;
}

void identifyWindow(Display* display, Window window) {
    // Set first: it needs no reply from the server, so it follows the map
    // request most closely, and a desktop reads it when the window maps.
    char instanceName[] = "tellwick";
    char className[] = "Tellwick";
    XClassHint classHint{instanceName, className};
    XSetClassHint(display, window, &classHint);

    char pidName[] = "_NET_WM_PID";
    char iconName[] = "_NET_WM_ICON";
    char titleName[] = "_NET_WM_NAME";
    char utf8Name[] = "UTF8_STRING";
    char* names[] = {pidName, iconName, titleName, utf8Name};
    Atom atoms[4] = {None, None, None, None};
    if (XInternAtoms(display, names, 4, False, atoms) == 0) {
        return;
    }
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, atoms[0], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const std::string text = title(display, window);
    if (!text.empty()) {
        XChangeProperty(display, window, atoms[2], atoms[3], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    }
    const std::vector<unsigned long> icon = windowIcon();
    if (!icon.empty()) {
        XChangeProperty(display, window, atoms[1], XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icon.data()),
                        static_cast<int>(icon.size()));
    }
}
