/* damage-log WINDOW SECONDS
 * Watches a window's pixels through the X server's DAMAGE extension for
 * SECONDS seconds and prints one line for each area the server reports
 * drawn: the wall-clock time at which this program got the report, in
 * seconds since 1970 with nanoseconds, then x y width height. The server
 * reports an area as it carries out the drawing request, so the time is
 * when the pixels reached the X server (plus this program's own wake-up). */
#include "../DamageConnection.h"

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: damage-log WINDOW SECONDS\n");
        return 2;
    }
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const double seconds = atof(argv[2]);
    xcb_connection_t* connection = DamageConnection("damage-log");
    if (!connection)
        return 1;
    const uint8_t damageEvent = WatchDamage(connection, window);

    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    struct pollfd fd = {.fd = xcb_get_file_descriptor(connection), .events = POLLIN};
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double left = seconds - (now.tv_sec - start.tv_sec) - (now.tv_nsec - start.tv_nsec) / 1e9;
        if (left <= 0)
            break;
        poll(&fd, 1, (int)(left * 1000) + 1);
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7F) == damageEvent) {
                const xcb_damage_notify_event_t* notify = (const xcb_damage_notify_event_t*)event;
                struct timespec wall;
                clock_gettime(CLOCK_REALTIME, &wall);
                printf("%lld.%09ld %d %d %d %d\n", (long long)wall.tv_sec, wall.tv_nsec, notify->area.x, notify->area.y,
                       notify->area.width, notify->area.height);
            }
            free(event);
        }
        if (xcb_connection_has_error(connection)) {
            fprintf(stderr, "damage-log: the display closed\n");
            return 1;
        }
    }
    fflush(stdout);
    return 0;
}
