#pragma once
// The last built-in background: a planet in space, with oceans, continents
// from smooth fractal noise, ice caps, clouds and a glowing atmosphere.
#include "resources/drawing/Shade.h"

TColorF ShadeGlobe(double u, double v);
TColorF GlobeLimb();
