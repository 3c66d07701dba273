#pragma once
// The Qt font that renders a TFont: the face by name, the height in pixels,
// the styles. The original platform's face names are resolved to the faces
// installed here that stand in for them.
#include "platform/graphics/TFont.h"

#include <QFont>
#include <QString>

#include <string>

QFont ToQFont(const TFont& font);

// The installed family that draws the face `name`: its stand-in where the
// face is one of the original platform's ("Times New Roman" is drawn by
// Liberation Serif, with the same metrics), else the name itself. Looked up
// once a name, on the main thread.
QString DrawingFamily(const std::string& name);
