#pragma once
// The run-time library's pseudo-random generator and the two noise layers
// drawn from it.
#include <cstdint>

class TBitmap;

// The seed of the process's one generator. It is 0 when the program starts
// and nothing seeds it from the clock, so every run draws the same sequence.
// Tests may set it.
extern std::uint32_t RandSeed;

// An integer from 0 to n - 1 for n >= 1: the 32-bit linear congruential
// generator seed := seed * 134775813 + 1, then (seed * n) div 2^32.
int Random(int n);

// One noise amount for amplitude n >= 1: the negative half of the draws
// becomes 0, so noise only ever brightens.
int NoiseAmount(int n);

// Fills every byte of a 24-bit layer, rows top to bottom, pixels left to
// right: colour noise draws red, then green, then blue; mono noise draws
// once per pixel and writes it to all three.
void FillColorNoise(TBitmap& layer, int amplitude);
void FillMonoNoise(TBitmap& layer, int amplitude);
