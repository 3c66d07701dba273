/* paint-wait WIDTHxHEIGHT COMMAND [ARG...]
 * Starts COMMAND and waits until it has drawn into a new top-level window of
 * that size: the first area that the X server reports drawn in the window
 * (its DAMAGE extension), which is what the program painted itself, not the
 * window manager's frame. Prints the program's process id and the milliseconds from just
 * before the start to the map and to the first paint, then leaves the
 * program running. */
#include "../DamageConnection.h"

#include <fcntl.h>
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
    int width = 0, height = 0;
    if (argc < 3 || sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        fprintf(stderr, "usage: paint-wait WIDTHxHEIGHT COMMAND [ARG...]\n");
        return 2;
    }
    xcb_connection_t* connection = DamageConnection("paint-wait");
    if (!connection)
        return 1;
    const uint8_t damageEvent = xcb_get_extension_data(connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));

    struct timespec start, mapped = {0, 0}, painted;
    clock_gettime(CLOCK_MONOTONIC, &start);
    /* The program's output would hold this program's own output open. */
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawnp(&pid, argv[2], &quiet, NULL, argv + 2, environ) != 0) {
        fprintf(stderr, "paint-wait: cannot start %s\n", argv[2]);
        return 1;
    }
    /* The program creates its window as a child of the root, and the window
     * manager maps a frame around it: the window's own damage object reports
     * only what is drawn inside it. */
    xcb_damage_damage_t watched = 0;
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection))) {
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY && !watched) {
            const xcb_create_notify_event_t* created = (const xcb_create_notify_event_t*)event;
            if (created->parent == root && created->width == width && created->height == height) {
                watched = xcb_generate_id(connection);
                xcb_damage_create(connection, watched, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY && mapped.tv_sec == 0) {
            clock_gettime(CLOCK_MONOTONIC, &mapped);
        } else if (type == damageEvent && watched && ((const xcb_damage_notify_event_t*)event)->damage == watched) {
            clock_gettime(CLOCK_MONOTONIC, &painted);
            printf("%d %.1f %.1f\n", (int)pid, Milliseconds(&start, &mapped), Milliseconds(&start, &painted));
            free(event);
            return 0;
        }
        free(event);
    }
    fprintf(stderr, "paint-wait: the display closed\n");
    return 1;
}
