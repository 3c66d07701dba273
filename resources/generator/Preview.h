#pragma once
// Pictures for looking at the artwork (never shipped): mock-ups of the clock
// window composed the way the program composes it, and a contact sheet.
#include "resources/generator/ArtSet.h"

#include <QImage>

// The default window at three times its size on a grey, a dark and a light
// desktop, and below, at its real size, the window with each built-in
// background and with none. Draws text: needs a QGuiApplication.
QImage WindowPreview(const std::vector<TArtFile>& art);

// The backgrounds four to a row on a checkerboard, the times
// "12:34" and "09:05" in the time control at four times its size, the frame
// and the icons.
QImage ContactSheet(const std::vector<TArtFile>& art);
