#include "resources/drawing/Backgrounds.h"
#include "resources/drawing/Frame.h"
#include "resources/drawing/Glyphs.h"
#include "resources/drawing/Shade.h"
#include "resources/generator/Icon.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// The SVG icon is the PNG icon's design in shapes and gradients: the same
// layout, and colours taken from the same shading functions, so that the two
// look alike at every size. Plain SVG only (no filter, mask or clip path),
// which every icon renderer of the desktops draws.

namespace {

constexpr int Size = 256;
constexpr double Pi = std::numbers::pi;
// The bezel is drawn as wedges, each with the shading across the ring at its
// middle angle; they overlap a little, so that no seam shows between them.
constexpr int BezelWedges = 90;
constexpr int BezelStops = 17;
// Steps of the face's gradient from its focal point to the rim.
constexpr int FaceStops = 24;

QString Number(double v)
{
    QString text = QString::number(v, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QStringLiteral("0") : text;
}

QString Colour(TColorF linear)
{
    const QRgb pixel = ToPixelRounded(linear);
    return QString::asprintf("#%02x%02x%02x", qRed(pixel), qGreen(pixel), qBlue(pixel));
}

double Luminance(TColorF linear)
{
    const QRgb p = ToPixelRounded(linear);
    return (0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p)) / 255;
}

QString Stop(double offset, TColorF colour, double opacity = 1)
{
    QString stop = QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"").arg(Number(offset), Colour(colour));
    if (opacity < 1)
        stop += QStringLiteral(" stop-opacity=\"%1\"").arg(Number(opacity));
    return stop + "/>";
}

// Calls visit(u, v) at the centres of a grid of 240 x 240 cells over the
// face (u right, v up, in units of its radius) that lie within `radius`.
template <typename TVisit>
void ForFacePoints(double radius, TVisit visit)
{
    constexpr int Grid = 240;
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid; ++x) {
            const double u = 2.0 * (x + 0.5) / Grid - 1, v = 1 - 2.0 * (y + 0.5) / Grid;
            if (u * u + v * v <= radius * radius)
                visit(u, v);
        }
}

// A face point, in units of the inner radius (u right, v up), on the canvas.
struct TCanvasPoint {
    double X, Y;
};
TCanvasPoint OnCanvas(const TIconLayout& l, double u, double v)
{
    return {l.Centre + u * l.Inner, l.Centre - v * l.Inner};
}

// The bezel: a ring of the middle shade under wedges of the ring's shading.
QString Bezel(const TIconLayout& l, QStringList& definitions)
{
    const double inner = l.Inner / l.Outer;
    QString shapes = QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"none\" "
                                    "stroke=\"%3\" stroke-width=\"%4\"/>\n")
                         .arg(Number(l.Centre), Number((l.Outer + l.Inner) / 2),
                              Colour(TColorF{1, 1, 1} * BezelShade(0.5, 1, 0)), Number(l.Outer - l.Inner));
    for (int w = 0; w < BezelWedges; ++w) {
        const double middle = 2 * Pi * w / BezelWedges;
        QString gradient = QStringLiteral("<radialGradient id=\"bezel%1\" gradientUnits=\"userSpaceOnUse\" "
                                          "cx=\"%2\" cy=\"%2\" r=\"%3\">")
                               .arg(w)
                               .arg(Number(l.Centre), Number(l.Outer));
        for (int s = 0; s < BezelStops; ++s) {
            const double across = static_cast<double>(s) / (BezelStops - 1);
            const double grey = BezelShade(across, std::cos(middle), std::sin(middle));
            gradient += Stop(inner + (1 - inner) * across, TColorF{grey, grey, grey});
        }
        definitions << gradient + "</radialGradient>";

        const double half = Pi / BezelWedges * 1.15;
        const auto at = [&l, middle](double radius, double turn) {
            return Number(l.Centre + radius * std::cos(middle + turn)) + " "
                + Number(l.Centre - radius * std::sin(middle + turn));
        };
        shapes += QStringLiteral("<path fill=\"url(#bezel%1)\" d=\"M%2 A%3 %3 0 0 "
                                 "0 %4 L%5 A%6 %6 0 0 1 %7 Z\"/>\n")
                      .arg(w)
                      .arg(at(l.Outer, -half), Number(l.Outer), at(l.Outer, half), at(l.Inner, half), Number(l.Inner),
                           at(l.Inner, -half));
    }
    return shapes;
}

// The face's gradient runs from a focal point where the glass gathers its
// light (its brightest point below the middle) out to the rim. The shade at
// each step out is the median of the face's shades there, which leaves out the
// window's reflection; that is drawn over it on its own.
struct TFaceGradient {
    double FocalU = 0, FocalV = 0;
    std::vector<TColorF> Stops;

    // Where a face point lies on the gradient: its distance from the focal
    // point over the distance s at which the ray through it leaves the rim,
    // |f + s d| = 1.
    double Offset(double u, double v) const
    {
        const double distance = std::hypot(u - FocalU, v - FocalV);
        if (distance == 0)
            return 0;
        const double du = (u - FocalU) / distance, dv = (v - FocalV) / distance;
        const double b = FocalU * du + FocalV * dv;
        const double s = -b + std::sqrt(b * b - (FocalU * FocalU + FocalV * FocalV - 1));
        return std::min(1.0, distance / s);
    }

    TColorF ColourAt(double t) const
    {
        const double f = std::clamp(t, 0.0, 1.0) * (FaceStops - 1);
        const int i = std::min(static_cast<int>(f), FaceStops - 2);
        return Mix(Stops[static_cast<std::size_t>(i)], Stops[static_cast<std::size_t>(i) + 1], f - i);
    }
};

TFaceGradient FaceGradient(const TDiscShader& face)
{
    // Every point of a grid over the face falls into the step of the
    // gradient it lies on; the step's shade is the median of its points.
    TFaceGradient g;
    double brightest = -1;
    // Below the middle and clear of the rim, which the sky's reflection lightens.
    ForFacePoints(std::sqrt(0.6), [&](double u, double v) {
        const double lightness = Luminance(face(u, v));
        if (v < -0.2 && lightness > brightest) {
            brightest = lightness;
            g.FocalU = u;
            g.FocalV = v;
        }
    });
    std::vector<std::vector<std::pair<double, TColorF>>> steps(FaceStops);
    ForFacePoints(1, [&](double u, double v) {
        const TColorF c = face(u, v);
        const int step = static_cast<int>(std::lround(g.Offset(u, v) * (FaceStops - 1)));
        steps[static_cast<std::size_t>(step)].emplace_back(Luminance(c), c);
    });
    for (auto& samples : steps) {
        if (samples.empty()) {
            g.Stops.push_back(g.Stops.empty() ? TColorF{} : g.Stops.back());
            continue;
        }
        const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
        std::nth_element(samples.begin(), middle, samples.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        g.Stops.push_back(middle->second);
    }
    // The medians of neighbouring steps jump a little; smoothed, no ring shows.
    std::vector<TColorF> smooth = g.Stops;
    for (std::size_t i = 1; i + 1 < smooth.size(); ++i)
        smooth[i] = (g.Stops[i - 1] + g.Stops[i] * 2 + g.Stops[i + 1]) * 0.25;
    g.Stops = smooth;
    return g;
}

QString Face(const TIconLayout& l, const TFaceGradient& g, QStringList& definitions)
{
    const TCanvasPoint focal = OnCanvas(l, g.FocalU, g.FocalV);
    QString gradient = QStringLiteral("<radialGradient id=\"face\" "
                                      "gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%1\" "
                                      "r=\"%2\" fx=\"%3\" fy=\"%4\">")
                           .arg(Number(l.Centre), Number(l.Inner), Number(focal.X), Number(focal.Y));
    for (int s = 0; s < FaceStops; ++s)
        gradient += Stop(static_cast<double>(s) / (FaceStops - 1), g.Stops[static_cast<std::size_t>(s)]);
    definitions << gradient + "</radialGradient>";
    // Under the bezel's inner half, so that no background shows at its edge.
    return QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"url(#face)\"/>\n")
        .arg(Number(l.Centre), Number((l.Inner + l.Outer) / 2));
}

// The window's reflection: what the face is lighter than its gradient, as
// an ellipse of the same place, size and slant (from the moments of the
// lighter part), its opacity falling off as the reflection does.
QString Highlight(const TIconLayout& l, const TDiscShader& face, const TFaceGradient& g, QStringList& definitions)
{
    const auto excess = [&](double u, double v) {
        return Luminance(face(u, v)) - Luminance(g.ColourAt(g.Offset(u, v)));
    };
    double weight = 0, colourWeight = 0, mu = 0, mv = 0, uu = 0, vv = 0, uv = 0;
    TColorF colour;
    ForFacePoints(std::sqrt(0.97), [&](double u, double v) {
        const double e = excess(u, v);
        if (e < 0.3)
            return;
        weight += e;
        mu += e * u;
        mv += e * v;
        uu += e * u * u;
        vv += e * v * v;
        uv += e * u * v;
        // The brightest part gives the colour, as the eye reads it.
        colour = colour + face(u, v) * (e * e * e);
        colourWeight += e * e * e;
    });
    mu /= weight;
    mv /= weight;
    colour = colour * (1 / colourWeight);
    const double cuu = uu / weight - mu * mu, cvv = vv / weight - mv * mv, cuv = uv / weight - mu * mv;
    // The axes of the covariance: a filled ellipse of semi-axis a has a
    // variance of a^2 / 4 along it.
    const double angle = 0.5 * std::atan2(2 * cuv, cuu - cvv);
    const double spread = std::sqrt((cuu - cvv) * (cuu - cvv) / 4 + cuv * cuv);
    const double major = 2 * std::sqrt((cuu + cvv) / 2 + spread), minor = 2 * std::sqrt((cuu + cvv) / 2 - spread);

    // The opacity at each step out from the middle, along both axes both ways.
    constexpr int Stops = 12;
    constexpr double Reach = 1.4;
    const double lc = Luminance(colour);
    QString gradient = QStringLiteral("<radialGradient id=\"highlight\" "
                                      "gradientUnits=\"userSpaceOnUse\" cx=\"0\" "
                                      "cy=\"0\" r=\"%1\">")
                           .arg(Number(Reach));
    for (int s = 0; s < Stops; ++s) {
        const double rho = Reach * s / (Stops - 1);
        double opacity = 0;
        for (const double turn : {0.0, Pi / 2, Pi, 3 * Pi / 2}) {
            const double a = (turn == 0.0 || turn == Pi) ? major : minor;
            const double u = mu + rho * a * std::cos(angle + turn), v = mv + rho * a * std::sin(angle + turn);
            if (u * u + v * v >= 1)
                continue;
            const double base = Luminance(g.ColourAt(g.Offset(u, v)));
            opacity += std::clamp((Luminance(face(u, v)) - base) / (lc - base), 0.0, 1.0) / 4;
        }
        gradient += Stop(rho / Reach, colour, s == Stops - 1 ? 0 : opacity);
    }
    definitions << gradient + "</radialGradient>";
    const TCanvasPoint middle = OnCanvas(l, mu, mv);
    return QStringLiteral("<circle r=\"%1\" fill=\"url(#highlight)\" "
                          "transform=\"translate(%2 %3) rotate(%4) "
                          "scale(%5 %6)\"/>\n")
        .arg(Number(Reach), Number(middle.X), Number(middle.Y), Number(-angle * 180 / Pi), Number(major * l.Inner),
             Number(minor * l.Inner));
}

// The seconds ring: the lit dots, as the PNG icon mixes their colours.
QString Dots(const TIconLayout& l)
{
    const TColorF cyan = FromRgb8(0, 255, 255), lavender = FromRgb8(106, 106, 255);
    QString shapes;
    for (int second = 0; second <= IconLitSeconds; ++second) {
        const bool large = second % 5 == 0;
        const double a = second * 2 * Pi / 60;
        shapes += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                      .arg(Number(l.Centre + l.Ring * std::sin(a)), Number(l.Centre - l.Ring * std::cos(a)),
                           Number(large ? l.LargeDot : l.SmallDot), Colour(large ? cyan : Mix(lavender, cyan, 0.6)));
    }
    return shapes;
}

// The time in seven-segment glyphs, each segment shaded across its stroke.
QString Text(const TIconLayout& l, QStringList& definitions)
{
    for (const bool horizontal : {true, false}) {
        QString gradient = QStringLiteral("<linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"%2\" y2=\"%3\">")
                               .arg(horizontal ? "across-h" : "across-v", horizontal ? "0" : "1",
                                    horizontal ? "1" : "0");
        constexpr int Stops = 9;
        for (int s = 0; s < Stops; ++s) {
            const double t = static_cast<double>(s) / (Stops - 1);
            gradient += Stop(t, GlyphShade(1 - std::abs(2 * t - 1)));
        }
        definitions << gradient + "</linearGradient>";
    }
    QString shapes = QStringLiteral("<g transform=\"translate(%1 %2) scale(%3)\">\n")
                         .arg(Number(l.TextLeft), Number(l.TextTop), Number(l.TextScale));
    for (std::size_t cell = 0; cell < IconTextGlyphs.size(); ++cell)
        for (const TGlyphPart& part : GlyphParts(IconTextGlyphs[cell])) {
            const double left = 19.0 * static_cast<double>(cell);
            const QString fill = part.Horizontal ? "url(#across-h)" : "url(#across-v)";
            if (part.Corner > 0) {
                const QPointF& a = part.Outline[0];
                const QPointF& c = part.Outline[2];
                shapes += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                         "rx=\"%5\" fill=\"%6\"/>\n")
                              .arg(Number(left + a.x()), Number(a.y()), Number(c.x() - a.x()), Number(c.y() - a.y()),
                                   Number(part.Corner), fill);
                continue;
            }
            QStringList points;
            for (const QPointF& p : part.Outline)
                points << Number(left + p.x()) + "," + Number(p.y());
            shapes += QStringLiteral("<polygon points=\"%1\" fill=\"%2\"/>\n").arg(points.join(' '), fill);
        }
    return shapes + "</g>\n";
}

} // namespace

QByteArray IconSvg()
{
    const TIconLayout l = IconLayout(Size);
    const TDiscShader face = BackgroundShader(0);
    const TFaceGradient gradient = FaceGradient(face);
    QStringList definitions;
    const QString shapes = Face(l, gradient, definitions) + Highlight(l, face, gradient, definitions)
        + Bezel(l, definitions) + Dots(l) + Text(l, definitions);
    const QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                       "version=\"1.1\" width=\"%1\" "
                                       "height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                                       "<title>krugo</title>\n<defs>\n%2\n</defs>\n%3</svg>\n")
                            .arg(Size)
                            .arg(definitions.join('\n'), shapes);
    return svg.toUtf8();
}
