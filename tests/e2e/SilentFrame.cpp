// Plays a window manager that moves a window without telling it, as weston's
// does after a drag: puts the window into a frame window of its own at the
// same place, then moves the frame by DX,DY. The window's place inside the
// frame stays, so it gets no ConfigureNotify; the server shows it moved.
// Prints "moved" and keeps the frame until it is ended. Run it where no
// window manager runs.
//   e2e_silent_frame WINDOW DX DY
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: e2e_silent_frame WINDOW DX DY\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int dx = std::atoi(argv[2]);
    const int dy = std::atoi(argv[3]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "e2e_silent_frame: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!geometry || !place) {
        std::fprintf(stderr, "e2e_silent_frame: no window %s\n", argv[1]);
        return 1;
    }
    const xcb_window_t frame = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame, screen->root, place->dst_x, place->dst_y,
                      geometry->width, geometry->height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    xcb_map_window(connection, frame);
    // Back to the root, where it was, if this ends first.
    xcb_change_save_set(connection, XCB_SET_MODE_INSERT, window);
    xcb_reparent_window(connection, window, frame, 0, 0);
    const std::array<std::uint32_t, 2> moved{static_cast<std::uint32_t>(place->dst_x + dx),
                                             static_cast<std::uint32_t>(place->dst_y + dy)};
    xcb_configure_window(connection, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, moved.data());
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("moved\n");
    std::fflush(stdout);
    pause();
}
