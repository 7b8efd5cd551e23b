// Asks an X11 window to close the way a window manager does (Alt+F4, the close button): a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. The window itself is left alone.
// Usage: cerrar_ventana WINDOW_ID   (DISPLAY from the environment)
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: cerrar_ventana ID_DE_VENTANA\n");
        return 2;
    }
    Display* pantalla = XOpenDisplay(nullptr);
    if (pantalla == nullptr) {
        std::fprintf(stderr, "cerrar_ventana: no se puede abrir la pantalla\n");
        return 1;
    }
    const Window ventana = std::strtoul(argv[1], nullptr, 0);
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = ventana;
    e.xclient.message_type = XInternAtom(pantalla, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(pantalla, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const Status enviado = XSendEvent(pantalla, ventana, False, NoEventMask, &e);
    XSync(pantalla, False);
    XCloseDisplay(pantalla);
    return enviado != 0 ? 0 : 1;
}
