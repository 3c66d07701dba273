#pragma once
// The values of TOrImage's effect properties, as their setters stored them
// (each setter limits its value first). A default-made value has every
// effect off.

// The ten per-pixel steps: what the pixel pass reads (PixelPipeline.h).
struct TPixelEffects {
    int Brightness = 0;
    int Contrast = 0;
    bool GrayScale = false;
    int Lightness = 0;
    int Darkness = 0;
    int Saturation = 0;
    int Splitlight = 0;
    bool Invert = false;
    int Posterize = 0;
    int Solorize = 0;
};

// The effects that build the bitmap the pixel steps read; at most one is on.
struct TNeighbourhoodEffects {
    bool Emboss = false;
    int Mosaic = 0;
    int SplitBlur = 0;
    int GaussianBlur = 0;
    int AntiAlias = 0;
    int Trace = 0;
    int Tile = 0;
};

// Every effect: the per-pixel steps, the two amplitudes of the noise layer
// (at most one above 0) and the neighbourhood effects.
struct TEffects : TPixelEffects {
    int ColorNoise = 0;
    int MonoNoise = 0;
    TNeighbourhoodEffects Neighbourhood;
};
