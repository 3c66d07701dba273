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

#endif
