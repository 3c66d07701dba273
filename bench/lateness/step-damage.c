/* step-damage WINDOW KEYCODE STEPS [MIN_WIDTH]
 * Presses and releases a key STEPS times (the XTEST extension, as a user's
 * keyboard would) and times each press to the first area of WINDOW that the
 * X server reports drawn (its DAMAGE extension) at least MIN_WIDTH pixels
 * wide (60 by default: the clock's changed picture, not a tick's few small
 * squares; the server reports a shaped window's drawing row by row, clipped
 * to the shape). Between steps
 * it waits until the window has been quiet for 150 ms. Prints each step's
 * time in milliseconds, then "median MS max MS". */
#include "../DamageConnection.h"

#include <xcb/xcbext.h>

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <time.h>

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/* XTEST's FakeInput (request 2), written out: the header has no xcb binding here. */
static void FakeKey(xcb_connection_t* connection, uint8_t major, uint8_t type, uint8_t keycode)
{
    uint8_t request[36];
    memset(request, 0, sizeof request);
    request[1] = 2;
    request[4] = type;
    request[5] = keycode;
    struct iovec parts[3] = {{0}, {0}, {request, sizeof request}};
    xcb_protocol_request_t protocol = {.count = 1, .ext = NULL, .opcode = major, .isvoid = 1};
    xcb_send_request(connection, 0, parts + 2, &protocol);
}

static int Compare(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* Waits up to `ms` for a damage report; returns 1 for a large one, 0 for a
 * small one, -1 for none. */
static int MinWidth = 60;

static int NextDamage(xcb_connection_t* connection, uint8_t damageEvent, double ms)
{
    struct pollfd fd = {.fd = xcb_get_file_descriptor(connection), .events = POLLIN};
    const double end = Now() + ms;
    for (;;) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            int found = -2;
            if ((event->response_type & 0x7F) == damageEvent) {
                const xcb_damage_notify_event_t* notify = (const xcb_damage_notify_event_t*)event;
                found = notify->area.width >= MinWidth;
            }
            free(event);
            if (found != -2)
                return found;
        }
        const double left = end - Now();
        if (left <= 0 || xcb_connection_has_error(connection))
            return -1;
        poll(&fd, 1, (int)left + 1);
    }
}

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: step-damage WINDOW KEYCODE STEPS [MIN_WIDTH]\n");
        return 2;
    }
    if (argc == 5)
        MinWidth = atoi(argv[4]);
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const uint8_t keycode = (uint8_t)atoi(argv[2]);
    const int steps = atoi(argv[3]);
    xcb_connection_t* connection = DamageConnection("step-damage");
    if (!connection || steps <= 0)
        return 1;
    xcb_query_extension_reply_t* xtest = xcb_query_extension_reply(connection,
                                                                   xcb_query_extension(connection, 5, "XTEST"), NULL);
    if (!xtest || !xtest->present) {
        fprintf(stderr, "step-damage: the server has no XTEST extension\n");
        return 1;
    }
    const uint8_t damageEvent = WatchDamage(connection, window);

    double* times = calloc((size_t)steps, sizeof *times);
    int measured = 0;
    for (int i = 0; i < steps; ++i) {
        const double start = Now();
        FakeKey(connection, xtest->major_opcode, XCB_KEY_PRESS, keycode);
        FakeKey(connection, xtest->major_opcode, XCB_KEY_RELEASE, keycode);
        xcb_flush(connection);
        int found;
        while ((found = NextDamage(connection, damageEvent, 2000 - (Now() - start))) == 0) {
        }
        if (found < 0) {
            fprintf(stderr, "step-damage: step %d drew nothing within 2 s\n", i + 1);
            continue;
        }
        times[measured] = Now() - start;
        printf("%.3f\n", times[measured++]);
        while (NextDamage(connection, damageEvent, 150) >= 0) {
        }
    }
    if (measured == 0)
        return 1;
    qsort(times, (size_t)measured, sizeof *times, Compare);
    const double median = measured % 2 ? times[measured / 2] : (times[measured / 2 - 1] + times[measured / 2]) / 2;
    printf("median %.3f max %.3f\n", median, times[measured - 1]);
    free(xtest);
    return measured == steps ? 0 : 1;
}
