/*
 * Reaches past Qt to the X server over Qt's own xcb connection, for window properties, shapes,
 * server state and pixels. Functions that need named atoms start from WindowAtoms(), the others
 * from X11Connection(); when that gives null they do nothing, or answer false or an empty name.
 * The property and shape setters queue their requests and flush, while the queries block for a
 * reply that is released before they return. NativePixelWriter is the one part with state per
 * window: Put checks the picture, has Prepare examine the window and make a graphics context, then
 * queues the pixels in bands without flushing.
 */
#include "platform/forms/x11/NativeWindow.h"

#include "platform/forms/x11/IcccmText.h"
#include "platform/forms/x11/WindowAtoms.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xcb_image.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// A window's attributes carry only the id of its visual; the class and colour masks stand in the
// connection's setup data, so every screen, depth and visual there is searched. The result points
// into that data, which the connection owns, and must not be freed. An unknown id gives null,
// which Prepare takes as an unusable window.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return visual.data;
    return nullptr;
}

// The server's image of `width` × `rows` pixels of `depth` over `pixels`,
// when it stores them as 32-bit words with no row padding, in this
// machine's byte order: a picture's rows copied as they are. Null otherwise.
xcb_image_t* ThirtyTwoBitImage(xcb_connection_t* connection, std::uint8_t depth, std::uint32_t width,
                               std::uint32_t rows, std::uint32_t* pixels)
{
    const auto bytes = static_cast<std::uint32_t>(width * rows * sizeof(std::uint32_t));
    // The null base argument leaves the pixel buffer with the caller: xcb_image_destroy then frees
    // the image record alone. The buffer has to outlive the image.
    xcb_image_t* image = xcb_image_create_native(connection, static_cast<std::uint16_t>(width),
                                                 static_cast<std::uint16_t>(rows), XCB_IMAGE_FORMAT_Z_PIXMAP, depth,
                                                 nullptr, bytes, reinterpret_cast<std::uint8_t*>(pixels));
    const xcb_image_order_t native = std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                                : XCB_IMAGE_ORDER_MSB_FIRST;
    // Each of the three conditions is needed for sending rows unconverted. For a width of 10 the
    // stride must be exactly 40 bytes; any other size, padding or byte order would need a
    // conversion, so the image is given up.
    if (image && (image->bpp != 32 || image->stride != width * sizeof(std::uint32_t) || image->byte_order != native)) {
        xcb_image_destroy(image);
        image = nullptr;
    }
    return image;
}

// Tries the layout with a single pixel and sends nothing. One pixel answers for every width,
// because a row of 32-bit words already ends on any scanline boundary X allows (8, 16 or 32 bits).
bool ThirtyTwoBitPixels(xcb_connection_t* connection, std::uint8_t depth)
{
    std::uint32_t pixel = 0;
    xcb_image_t* image = ThirtyTwoBitImage(connection, depth, 1, 1, &pixel);
    if (image)
        xcb_image_destroy(image);
    return image != nullptr;
}

}

xcb_connection_t* X11Connection()
{
    // Asked once for each application: every write asks, and Qt's native
    // interface takes longer to answer than a tick's pixels take to send.
    static const QGuiApplication* asked = nullptr;
    static xcb_connection_t* connection = nullptr;
    // The lookup runs again when the application object changes, also when it goes away, so the
    // pointer of an ended application is not handed out. A null answer is remembered too, so
    // another platform is asked only once.
    if (qGuiApp != asked) {
        asked = qGuiApp;
        auto* x11 = asked ? asked->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        connection = x11 ? x11->connection() : nullptr;
    }
    return connection;
}

// Flushing does not wait: the server may still be working on the requests afterwards. Use SyncX11
// where their effect must be complete.
void FlushX11()
{
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
}

// The focus itself is of no interest. The server handles a connection's requests in order, so a
// reply to this one, which changes nothing, shows that all earlier ones are done. The reply is
// freed unread, and a null one does no harm.
void SyncX11()
{
    if (xcb_connection_t* connection = X11Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool CompositingManagerRuns()
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return false;
    xcb_connection_t* connection = atoms->Ewmh.connection;
    const xcb_atom_t selection = atoms->Ewmh._NET_WM_CM_Sn[WindowScreen];
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // Read before the reply is freed. A failed request counts as no compositing manager.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool WatchCompositingManager()
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return false;
    xcb_connection_t* connection = atoms->Ewmh.connection;
    // xcb caches this answer and owns it, so it is not freed here or in CompositingManagerChanged.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return false;
    // The server takes XFixes requests once the client has told its version;
    // the answer is not waited for, as the requests reach it in order.
    xcb_discard_reply(connection, xcb_xfixes_query_version(connection, 5, 0).sequence);
    // Three kinds of change are asked for because an owner can be replaced, have its window
    // destroyed, or lose its connection, as when it crashes, without giving up the selection.
    xcb_xfixes_select_selection_input(
        connection, atoms->Ewmh.screens[WindowScreen]->root, atoms->Ewmh._NET_WM_CM_Sn[WindowScreen],
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection);
    // True means that the request was sent; no error from the server is looked for.
    return true;
}

bool CompositingManagerChanged(const void* event)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(atoms->Ewmh.connection, &xcb_xfixes_id);
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The server assigns extension event numbers at run time, hence the offset from first_event.
    // The mask drops the top bit, which marks events sent by another client: with first_event 87,
    // both 87 and 215 (87 + 128) match.
    if (!xfixes || !xfixes->present
        || (generic->response_type & 0x7F) != xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    // The cast is valid only after the type check above. Other selections, such as the clipboard,
    // arrive as the same event type, so the atom decides.
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    return notify->selection == atoms->Ewmh._NET_WM_CM_Sn[WindowScreen];
}

bool OnX11()
{
    return X11Connection() != nullptr;
}

void SetSkipTaskbar(QWidget* window)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    // winId() makes the native window if there is none yet, so the property always has a window to
    // go on.
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::vector<xcb_atom_t> states;
    // Qt merges its own states (stay on top, modal) with what the property
    // holds when it maps the window; ours are merged the same way, so a
    // window shown again does not collect them twice.
    xcb_ewmh_get_atoms_reply_t held;
    if (xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, id), &held, nullptr)) {
        // Copied out before the wipe, since the atoms lie inside the reply. If the property cannot
        // be read, the list starts empty.
        states.assign(held.atoms, held.atoms + held.atoms_len);
        xcb_ewmh_get_atoms_reply_wipe(&held);
    }
    for (const xcb_atom_t skip : {ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER})
        if (std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    // This replaces the whole property, so the list must hold the old states as well. A window
    // that held only "above" ends with three atoms, and a second call leaves the same three.
    xcb_ewmh_set_wm_state(ewmh, id, static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(ewmh->connection);
}

void SetMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // By hand, as neither xcb-ewmh nor xcb-icccm knows Motif's hints: flags
    // (functions and decorations given), functions, decorations, input mode,
    // status.
    const std::array<std::uint32_t, 5> value{3, functions, decorations, 0, 0};
    // The property and its type are the same atom. The length counts 32-bit items, five here, not
    // bytes.
    xcb_change_property(atoms->Ewmh.connection, XCB_PROP_MODE_REPLACE, id, atoms->MotifWmHints, atoms->MotifWmHints, 32,
                        static_cast<std::uint32_t>(value.size()), value.data());
    xcb_flush(atoms->Ewmh.connection);
}

void SetToolbarType(QWidget* window)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    xcb_atom_t type = atoms->Ewmh._NET_WM_WINDOW_TYPE_TOOLBAR;
    xcb_ewmh_set_wm_window_type(&atoms->Ewmh, static_cast<xcb_window_t>(window->winId()), 1, &type);
    xcb_flush(atoms->Ewmh.connection);
}

QString WindowManagerName()
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return {};
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    xcb_window_t check = XCB_WINDOW_NONE;
    // The name takes two round trips: the root window names a check window, and that window
    // carries the name. If either step fails, the result is empty.
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            ewmh, xcb_ewmh_get_supporting_wm_check(ewmh, ewmh->screens[WindowScreen]->root), &check, nullptr))
        return {};
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (!xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, check), &name, nullptr))
        return {};
    // The reply's text has no terminating zero, so its length is passed. QString copies it before
    // the wipe releases the reply.
    QString text = QString::fromUtf8(name.strings, static_cast<qsizetype>(name.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
}

void SetLegacyTitle(QWidget* window, const QString& title)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const TIcccmText text = IcccmText(title);
    // The type must match the encoding that IcccmText chose, or a reader would take escape
    // sequences for letters.
    const xcb_atom_t type = text.Type == TIcccmText::String ? xcb_atom_t{XCB_ATOM_STRING} : atoms->CompoundText;
    xcb_icccm_set_wm_name(atoms->Ewmh.connection, id, type, 8, static_cast<std::uint32_t>(text.Bytes.size()),
                          text.Bytes.constData());
    xcb_flush(atoms->Ewmh.connection);
}

void SetNativeShape(QWidget* window, const QRegion& region)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::vector<xcb_rectangle_t> rects;
    // X rectangles have 16-bit coordinates and sizes, so the region has to fit that range.
    for (const QRect& r : region)
        rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                         static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
    // Both kinds get the same rectangles, so the window takes the mouse just where it is visible.
    // An empty region sends no rectangles and leaves the window with nothing shown; it does not
    // remove the shape.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb_flush(connection);
}

bool AnyKeyDown()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    // The reply is a bitmap with one bit for each key code: code 38 is bit 6 of byte 4. Any byte
    // that is not zero means a key is down, modifiers included. No reply counts as no key.
    const bool down = reply
        && std::any_of(std::begin(reply->keys), std::end(reply->keys), [](std::uint8_t bits) { return bits != 0; });
    std::free(reply);
    return down;
}

// Unlike SetSkipTaskbar, this does not look for the atom before adding it. It relies on the state
// being dropped at each withdrawal; repeated calls without one would list the atom again.
void SetOnEveryWorkspace(QWidget* window)
{
    TWindowAtoms* atoms = WindowAtoms();
    if (!atoms)
        return;
    xcb_ewmh_connection_t* ewmh = &atoms->Ewmh;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Appended by hand: xcb-ewmh only replaces the states, which would cost
    // reading them first, a round trip before the map.
    xcb_change_property(ewmh->connection, XCB_PROP_MODE_APPEND, id, ewmh->_NET_WM_STATE, XCB_ATOM_ATOM, 32, 1,
                        &ewmh->_NET_WM_STATE_STICKY);
    xcb_ewmh_set_wm_desktop(ewmh, id, EveryDesktop);
    xcb_flush(ewmh->connection);
}

void SetTransientFor(QWidget* window, QWidget* owner)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !owner)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_icccm_set_wm_transient_for(connection, id, ownerId);
    xcb_flush(connection);
}

NativePixelWriter::~NativePixelWriter()
{
    // A context of 0 means that none was made. The stored connection is used here, so the writer
    // must be destroyed while the application's connection is still open.
    if (FConnection && FContext) {
        xcb_free_gc(FConnection, FContext);
        xcb_flush(FConnection);
    }
}

bool NativePixelWriter::Prepare(WId window)
{
    // An unusable window is remembered like a usable one, so a refusal costs no further round
    // trips.
    if (window == FWindow)
        return FUsable;
    xcb_connection_t* connection = FConnection;
    // A graphics context fits only drawables of the root and depth it was made for, so it is not
    // carried over to another window.
    if (FContext)
        xcb_free_gc(connection, FContext);
    // Stored before the server is asked: if a reply fails, the window stays marked unusable and is
    // not asked about again.
    FWindow = window;
    FContext = 0;
    FUsable = false;
    const auto id = static_cast<xcb_window_t>(window);
    // Both questions leave before either answer is read: one round trip.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, id);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, id);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(connection, attributesAsked,
                                                                                    nullptr);
    if (geometry && attributes) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        // With the masks required below, the word 0xff336699 shows as red 0x33, green 0x66 and
        // blue 0x99. Depth 24 leaves the top byte unused, so image words need no conversion.
        const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
        // The pixels of a Format_RGB32 image are 0xffRRGGBB words.
        FUsable = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && geometry->depth == 24
            && visual->red_mask == 0xFF0000u && visual->green_mask == 0x00FF00u && visual->blue_mask == 0x0000FFu
            && ThirtyTwoBitPixels(connection, geometry->depth);
    }
    std::free(geometry);
    std::free(attributes);
    if (FUsable) {
        FContext = xcb_generate_id(connection);
        xcb_create_gc(connection, FContext, id, 0, nullptr);
    }
    return FUsable;
}

bool NativePixelWriter::Put(QWidget& window, const QImage& image, std::span<const QRect> areas)
{
    // Looked up once: asking Qt for it every tick would cost more than the pixels.
    if (!FConnection)
        FConnection = X11Connection();
    xcb_connection_t* connection = FConnection;
    // A scaled window has more native pixels than the picture: Qt scales it.
    if (!connection || image.format() != QImage::Format_RGB32 || image.size() != window.size()
        || window.devicePixelRatioF() != 1.0)
        return false;
    if (!Prepare(window.winId()))
        return false;
    const auto id = static_cast<xcb_window_t>(FWindow);
    // A request holds at most this many 32-bit words; a put request's header
    // takes six of them.
    if (FMaxRequestWords == 0)
        FMaxRequestWords = xcb_get_maximum_request_length(connection);
    const std::uint32_t maxWords = FMaxRequestWords;
    // Even a single row must fit in a request with its header. All areas are checked before the
    // first pixel is queued, so a refusal here leaves the window untouched.
    for (const QRect& r : areas)
        if (static_cast<std::uint32_t>(r.width()) + 6 > maxWords)
            return false;
    for (const QRect& r : areas) {
        // Clipping keeps the row reads below inside the picture. Skipping empty results also keeps
        // the division by the width valid.
        const QRect area = r.intersected(image.rect());
        if (area.isEmpty())
            continue;
        const auto width = static_cast<std::uint32_t>(area.width());
        // With 65536 words and a width of 300, (65536 - 6) / 300 gives 218 rows, so an area 500
        // rows high goes out as 218, 218 and 64.
        const int rowsPerRequest = static_cast<int>(std::max<std::uint32_t>(1, (maxWords - 6) / width));
        for (int top = area.top(); top <= area.bottom(); top += rowsPerRequest) {
            // QRect's bottom is the last row inside, hence the + 1: with top at 436 and bottom at
            // 499, 64 rows remain.
            const int rows = std::min(rowsPerRequest, area.bottom() + 1 - top);
            // The image's lines are as wide as the window, but a request needs the area's rows
            // back to back, so they are packed here. The buffer is a member so that its memory is
            // reused from band to band and call to call.
            FRows.resize(static_cast<std::size_t>(width) * rows);
            for (int y = 0; y < rows; ++y)
                std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(top + y)) + area.left(), width,
                            FRows.data() + static_cast<std::size_t>(y) * width);
            // Depth 24 is what Prepare demanded of the window.
            xcb_image_t* band = ThirtyTwoBitImage(connection, 24, width, static_cast<std::uint32_t>(rows),
                                                  FRows.data());
            if (!band)
                return false;
            xcb_image_put(connection, id, FContext, band, static_cast<std::int16_t>(area.left()),
                          static_cast<std::int16_t>(top), 0);
            // Releases the image record only; the pixels belong to FRows, which the next band
            // overwrites.
            xcb_image_destroy(band);
        }
    }
    // True means queued, not yet drawn. It is also the answer when there were no areas or all lay
    // outside the picture.
    return true;
}
