// The clock window as designed: its window properties, its controls with
// their places, pictures and fonts, and its timer.
#include "clock_window/TF1.h"

#include "clock_window/SecondsRing.h"
#include "clock_window/TimeDisplay.h"
#include "platform/controls/PictureControl.h"
#include "platform/forms/x11/WindowPlace.h"
#include "platform/graphics/TBitmap.h"
#include "resources/Art.h"

#include <algorithm>
#include <vector>

TF1* F1 = nullptr;

namespace {

TBitmap ArtBitmap(ArtPicture which, TPixelFormat format)
{
    TBitmap bitmap;
    bitmap.SetImage(ArtImage(which).convertToFormat(StorageFormat(format)), format);
    // On a scaled screen the picture drawn at its scale; fon, whose pixels
    // the background's drawing replaces, the 1 x one by the nearest pixel,
    // so that what is drawn on it keeps its size.
    for (const double scale : ScreenScales()) {
        QImage scaled = ArtImage(which, scale);
        if (scaled.isNull())
            scaled = bitmap.Image().scaled(ScaledLength(bitmap.Width(), scale), ScaledLength(bitmap.Height(), scale));
        bitmap.SetScaledImage(scale, scaled);
    }
    return bitmap;
}

// A picture layer: transparent unless told otherwise, holding its picture
// as original, unscaled at its top-left corner.
std::unique_ptr<TOrImage> PictureLayer(TF1* form, const char* name, TRect bounds, const TBitmap* picture)
{
    auto layer = std::make_unique<TOrImage>(form);
    layer->SetName(name);
    layer->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    layer->SetTransparent(true);
    if (picture) {
        TPicture original;
        original.SetGraphic(picture);
        layer->SetPictureOriginal(&original);
    }
    layer->SetParent(form);
    return layer;
}

std::unique_ptr<TImage> DotPattern(TF1* form, const char* name, TRect bounds, ArtPicture art)
{
    auto image = std::make_unique<TImage>(form);
    image->SetName(name);
    image->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    image->SetTransparent(true);
    const TBitmap bitmap = ArtBitmap(art, pf24bit);
    image->Picture().SetGraphic(&bitmap);
    image->SetParent(form);
    return image;
}

std::unique_ptr<TLabel> DateLabel(TF1* form, const char* name, TRect bounds, const char* caption)
{
    auto label = std::make_unique<TLabel>(form);
    label->SetName(name);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    label->SetAlignment(taCenter);
    label->SetTransparent(true);
    label->Font().SetName("MS Sans Serif");
    label->Font().SetHeight(-13);
    label->Font().SetCharset(DEFAULT_CHARSET);
    label->Font().SetColor(clAqua);
    label->SetCaption(QString::fromUtf8(caption));
    return label;
}

}

TF1::TF1()
{
    // The labels are measured once, with what they show when the form is made.
    DisableAutoSizing();
    // The window lists, switchers and overviews of a desktop show the title:
    // it names the program.
    SetCaption(QStringLiteral("krugo"));
    // For a screen reader a window, not a part of one: its name, the time
    // and the date, is what it says of the clock.
    SetAccessibleRole(QAccessible::Window);
    SetBorderStyle(bsNone);
    // A desktop clock follows its user to every workspace.
    SetOnEveryWorkspace(true);
    // It comes up where it was left, also where the window manager first
    // puts it elsewhere.
    KeepAskedPlaceAfterMap(*this);
    SetClientSize(172, 168);
    // The design position; FormCreate places the window where it was stored.
    SetLeft(569);
    SetTop(153);
    SetColor(clGreen);
    SetTransparentColor(true);
    SetTransparentColorValue(clGreen);
    SetAlphaBlend(true);
    SetAlphaBlendValue(255);
    // On a compositing desktop the disc's outline is smooth: the frame's
    // edge coverage, at the frame's place, drawn at the screen's scale.
    SetAlphaWhereComposited([](double scale) {
        const QImage edge = scale == 1 ? ArtImage(ArtPicture::KantEdge) : ArtImage(ArtPicture::KantEdge, scale);
        if (edge.isNull())
            return edge;
        return edge.copy(ArtScaled(14, scale), ArtScaled(14, scale), ArtScaled(172, scale), ArtScaled(168, scale));
    });
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnActivate = [this](TObject* sender) { FormActivate(sender); };

    {
        const TBitmap picture = ArtBitmap(ArtPicture::fon, pf24bit);
        fon = PictureLayer(this, "fon", Bounds(-4, -5, 192, 190), &picture);
    }
    {
        const TBitmap picture = ArtBitmap(ArtPicture::ff, pf24bit);
        ff = PictureLayer(this, "ff", Bounds(9, 8, 163, 169), &picture);
    }
    Im = PictureLayer(this, "Im", Bounds(34, 69, 95, 31), nullptr);
    Im02 = DotPattern(this, "Im02", Bounds(13, 163, 5, 5), ArtPicture::Im02);
    Im02->SetVisible(false);
    den = DateLabel(this, "den", Bounds(37, 118, 100, 18), "четверг");
    god = DateLabel(this, "god", Bounds(37, 24, 100, 20), "2008");
    mes = DateLabel(this, "mes", Bounds(37, 40, 100, 20), "Сентябрь");
    {
        const TBitmap picture = ArtBitmap(ArtPicture::kant, pf24bit);
        kant = PictureLayer(this, "kant", Bounds(-14, -14, 198, 185), &picture);
    }
    Im01 = DotPattern(this, "Im01", Bounds(82, 7, 7, 7), ArtPicture::Im01);

    chis = std::make_unique<TLabel>(this);
    chis->SetName("chis");
    chis->SetParent(this);
    chis->SetLeft(40);
    chis->SetTop(24);
    chis->SetTransparent(true);
    chis->Font().SetName("Times New Roman");
    chis->Font().SetHeight(-21);
    chis->Font().SetCharset(RUSSIAN_CHARSET);
    chis->Font().SetColor(clWhite);
    chis->SetCaption(QStringLiteral("00"));

    OrI = PictureLayer(this, "OrI", Bounds(200, 56, 65, 49), nullptr);
    OrI->SetTransparent(false);
    OrI->SetVisible(false);

    IL = std::make_unique<TImageList>(ArtGlyphWidth, ArtGlyphHeight);
    {
        const TBitmap strip = ArtBitmap(ArtPicture::Glyphs, pf32bit);
        TBitmap mask;
        mask.SetImage(ArtMask(ArtPicture::Glyphs), pf1bit);
        IL->AddStrip(strip, &mask, ArtGlyphCount);
        for (const double scale : ScreenScales()) {
            const QImage scaledStrip = ArtImage(ArtPicture::Glyphs, scale);
            if (scaledStrip.isNull())
                continue;
            TBitmap scaled;
            scaled.SetImage(scaledStrip, pf32bit);
            TBitmap scaledMask;
            scaledMask.SetImage(ArtStripMask(scaledStrip), pf1bit);
            IL->AddScaledStrip(scale, scaled, &scaledMask);
        }
    }

    T2 = std::make_unique<TTimer>();
    // A clock changes on the second, not at the phase of the program's start.
    T2->SetPhase(TTimerPhase::WallClock);
    T2->SetOnTimer([this](TObject* sender) { T2Timer(sender); });

    SetUpInteraction();
    EnableAutoSizing();
}

TF1::~TF1() = default;

void TF1::T2Timer(TObject*)
{
    // Two readings of the clock: at the last instant of a minute the ring may
    // show its last second while the time already shows the next minute.
    const TDateTime now = Now();
    const QString time = TimeText();
    RingTickStep(*this, FRingShown, now);
    // A calendar left running past midnight shows the new day.
    bool named = true;
    if (!FRingShown.isValid() || !SameDay(FRingShown, now)) {
        FillDateLabels(*this);
        kal->SetToday(now.date());
        named = false;
    }
    FRingShown = now;
    named = named && time == FTimeShown;
    ShowTime(*Im, *IL, time, FTimeShown);
    // A screen reader reads the clock window's name: the time the window
    // shows and the date as speech has it, which change with the minute or
    // the day.
    if (named)
        return;
    const QString spoken = FTimeShown + QStringLiteral(", ") + SpokenDate(now.date());
    if (accessibleName() != spoken)
        setAccessibleName(spoken);
}
