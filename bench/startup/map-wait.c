/* map-wait COMMAND [ARG...]
 * Starts COMMAND and waits until a new top-level window is mapped on the X
 * display; prints the program's process id and the milliseconds from just
 * before the start to the map, then leaves the program running. */
#include <xcb/xcb.h>

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

extern char** environ;

static double Milliseconds(const struct timespec* from, const struct timespec* to)
{
    return (to->tv_sec - from->tv_sec) * 1e3 + (to->tv_nsec - from->tv_nsec) / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: map-wait COMMAND [ARG...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "map-wait: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));

    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    if (posix_spawnp(&pid, argv[1], NULL, NULL, argv + 1, environ) != 0) {
        fprintf(stderr, "map-wait: cannot start %s\n", argv[1]);
        return 1;
    }
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection))) {
        const int type = event->response_type & 0x7F;
        free(event);
        if (type == XCB_MAP_NOTIFY) {
            struct timespec mapped;
            clock_gettime(CLOCK_MONOTONIC, &mapped);
            printf("%d %.1f\n", (int)pid, Milliseconds(&start, &mapped));
            return 0;
        }
    }
    fprintf(stderr, "map-wait: the display closed\n");
    return 1;
}
