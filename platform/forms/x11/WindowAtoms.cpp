/*
 * Interns the window atoms once per X connection and keeps them in function statics, which later
 * calls return without asking the server. The requests go out before the first reply is awaited.
 */
#include "platform/forms/x11/WindowAtoms.h"

#include "platform/forms/x11/NativeWindow.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_intern_atom_cookie_t Intern(xcb_connection_t* connection, const char* name)
{
    // The 0 makes the server create an atom that does not exist yet.
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

}

TWindowAtoms* WindowAtoms()
{
    // An atom lasts as long as the server; a new connection (a test's new
    // application) interns them again.
    static xcb_connection_t* internedFor = nullptr;
    static TWindowAtoms atoms;
    static bool answered = false;
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return nullptr;
    if (connection != internedFor) {
        // Only a successful set still holds memory to release, and it must go before the reset
        // below loses its pointers.
        if (answered)
            xcb_ewmh_connection_wipe(&atoms.Ewmh);
        atoms = {};
        // Recorded before the outcome is known, so a failure also lasts: later calls on this
        // connection return nullptr without asking again.
        internedFor = connection;
        xcb_intern_atom_cookie_t* ewmhAsked = xcb_ewmh_init_atoms(connection, &atoms.Ewmh);
        const xcb_intern_atom_cookie_t compoundTextAsked = Intern(connection, "COMPOUND_TEXT");
        const xcb_intern_atom_cookie_t motifAsked = Intern(connection, "_MOTIF_WM_HINTS");
        // The replies wipe what xcb-ewmh holds when one is missing.
        answered = ewmhAsked && xcb_ewmh_init_atoms_replies(&atoms.Ewmh, ewmhAsked, nullptr);
        // Collected even when the EWMH replies failed, so that neither reply stays queued on the
        // connection.
        atoms.CompoundText = AtomOf(connection, compoundTextAsked);
        atoms.MotifWmHints = AtomOf(connection, motifAsked);
    }
    return answered ? &atoms : nullptr;
}
