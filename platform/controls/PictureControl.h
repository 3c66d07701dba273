#pragma once
// The rules that every picture control (TImage, TOrImage) follows: where its
// picture lands, when it covers its rectangle, and the canvas a caller draws
// on.
#include "platform/controls/TControl.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TPicture.h"

#include <vector>

// Where a picture of the given size is drawn in a control of the given size:
// stretched over it, centred in it, or at its top-left corner.
TRect PictureDestRect(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                      bool center);

// Gives the control csOpaque when its graphic is drawn without a transparent
// colour and covers the whole rectangle, so that nothing below need paint.
void UpdatePictureOpacity(TControl& control, const TGraphic* graphic, bool stretch);

// The scales of the screens' pixels other than 1 (1 is a screen of 96
// pixels per inch), each once: the scales at which pictures keep pictures
// of more pixels (TBitmap::SetScaledImage), so that a window shows its
// pictures at the scale of the screen it is on, also after a move to a
// screen of another scale. Empty where every screen is of scale 1.
std::vector<double> ScreenScales();

// The canvas of the picture's bitmap; an empty picture first gets a white
// bitmap of the control's size. Raises EInvalidOperation when the picture
// holds another kind of graphic.
TCanvas& PictureCanvas(TPicture& picture, int controlWidth, int controlHeight);

// Paints a picture control at `scale` (TGraphicControl::PaintScaled): the
// graphic drawn into dest (control coordinates) from its picture at that
// scale where it has one and is drawn at its own size, else by the nearest
// pixel; a transparent graphic leaves out its transparent colour. False for
// a graphic that is not a bitmap.
bool PaintPictureScaled(const TControl& control, const TGraphic* graphic, const TRect& dest, QImage& surface,
                        double scale, const QRect& clip);
