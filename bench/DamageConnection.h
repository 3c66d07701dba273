/* The benchmarks' watchers of drawing: a connection to the X server that
 * has the DAMAGE extension, or NULL after a message naming the program. */
#ifndef KRUGO_BENCH_DAMAGE_CONNECTION_H
#define KRUGO_BENCH_DAMAGE_CONNECTION_H

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>

static xcb_connection_t* DamageConnection(const char* program)
{
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "%s: cannot open the display\n", program);
        return NULL;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        fprintf(stderr, "%s: the server has no DAMAGE extension\n", program);
        return NULL;
    }
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), NULL));
    return connection;
}

/* Starts watching the drawing on `window` and returns the response type of
 * its damage notifications. A new damage object reports the window's whole
 * content at once: what arrives before a round trip's reply is that, not a
 * drawing, and is dropped. */
static uint8_t WatchDamage(xcb_connection_t* connection, xcb_window_t window)
{
    const uint8_t damageEvent = xcb_get_extension_data(connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    xcb_damage_create(connection, xcb_generate_id(connection), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
    for (xcb_generic_event_t* event; (event = xcb_poll_for_event(connection));)
        free(event);
    return damageEvent;
}

#endif
