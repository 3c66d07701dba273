#pragma once
// The atoms that the program's windows tell the window manager by, on the
// program's X connection: xcb-ewmh's, with what its functions need (the
// connection and its screens), and the two that no library holds.
#include <xcb/xcb_ewmh.h>

#include <cstdint>

struct TWindowAtoms {
    xcb_ewmh_connection_t Ewmh{};
    // The type of a WM_NAME that Latin-1 does not hold (ICCCM); xcb-icccm
    // writes the property but has no atom for it.
    xcb_atom_t CompoundText = XCB_ATOM_NONE;
    // Motif's window manager hints, which neither EWMH nor ICCCM has.
    xcb_atom_t MotifWmHints = XCB_ATOM_NONE;
};

// The atoms of the program's connection, all interned the first time any is
// asked for, their requests sent together: one round trip to the server for
// as long as the connection lasts. nullptr where the program is not on X11
// or the server did not answer. Not const, as xcb-ewmh's functions take it
// so; they only read it.
TWindowAtoms* WindowAtoms();

// The screen that xcb-ewmh's requests to the window manager go to: the
// first, whose root window the program's windows are on.
constexpr int WindowScreen = 0;

// The workspace (_NET_WM_DESKTOP) of a window shown on every workspace.
constexpr std::uint32_t EveryDesktop = 0xFFFFFFFFu;
