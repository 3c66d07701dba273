// Compares a window's pixels as the X server holds them with a picture of
// what they should be: a PNG whose opaque pixels are compared and whose
// transparent ones (outside the window's shape) are not. Prints the number
// of differing pixels and the first few; exit status 0 when none differ.
// With SERVER.png it also saves the server's pixels there.
//   e2e_window_compare WINDOW PICTURE.png [SERVER.png]
#include <QImage>
#include <QString>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s WINDOW PICTURE.png [SERVER.png]\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const QImage expected = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(expected.width()),
                      static_cast<std::uint16_t>(expected.height()), ~0u),
        nullptr);
    const int length = reply ? xcb_get_image_data_length(reply) : 0;
    // A depth-24 window as 32-bit little-endian words, row after row.
    if (!reply || reply->depth != 24 || length != expected.width() * expected.height() * 4) {
        std::fprintf(stderr, "cannot read the window's pixels\n");
        return 2;
    }
    const std::uint8_t* data = xcb_get_image_data(reply);
    if (argc == 4) {
        const QImage server(data, expected.width(), expected.height(), expected.width() * 4, QImage::Format_RGB32);
        if (!server.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 2;
        }
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) == 0)
                continue;
            std::uint32_t word = 0;
            std::memcpy(&word, data + 4 * (static_cast<std::size_t>(y) * expected.width() + x), 4);
            if ((word & 0xFFFFFFu) == (want & 0xFFFFFFu))
                continue;
            if (++differing <= 5)
                std::printf("at %d,%d the server has #%06x, the composition #%06x\n", x, y, word & 0xFFFFFFu,
                            want & 0xFFFFFFu);
        }
    std::printf("%d pixels differ\n", differing);
    std::free(reply);
    xcb_disconnect(connection);
    return differing == 0 ? 0 : 1;
}
