/*
 * Keeps the dot centres in two zero-initialised global arrays, which FillRingTable loads from a
 * constant table. TF1::FormCreate calls it before StartUpCatchUp draws the first dots; until then
 * every centre reads (0, 0).
 */
#include "clock_window/RingTable.h"

std::array<std::uint8_t, 60> SecondDotX{};
std::array<std::uint8_t, 60> SecondDotY{};

namespace {

// A byte holds each coordinate: the largest in the table is 151.
struct TRingPoint {
    std::uint8_t X;
    std::uint8_t Y;
};

// Rows 1 to 59, clockwise from the top: a fixed table, roughly a circle of
// radius 71 to 74 about the face point (77, 76).
constexpr std::array<TRingPoint, 59> RingPoints{{
    {86, 4},    {93, 5},    {99, 7},    {105, 10},  {112, 14},  {119, 18},  {125, 23},  {130, 28},  {135, 34},
    {140, 41},  {144, 48},  {147, 54},  {149, 60},  {150, 67},  {151, 76},  {150, 85},  {149, 92},  {147, 98},
    {144, 104}, {140, 111}, {135, 118}, {130, 124}, {125, 129}, {119, 134}, {112, 138}, {105, 142}, {99, 145},
    {93, 147},  {86, 148},  {77, 149},  {68, 148},  {61, 147},  {55, 145},  {49, 142},  {42, 138},  {35, 134},
    {29, 129},  {24, 124},  {19, 118},  {14, 111},  {10, 104},  {7, 98},    {5, 92},    {4, 85},    {3, 76},
    {4, 67},    {5, 60},    {7, 54},    {10, 48},   {14, 41},   {19, 34},   {24, 28},   {29, 23},   {35, 18},
    {42, 14},   {49, 10},   {55, 7},    {61, 5},    {68, 4},
}};

}

void FillRingTable()
{
    // Starts at 1 because the table has no point for second 0, and s - 1 would wrap around there.
    // Second 15 takes RingPoints[14], (151, 76).
    for (std::size_t s = 1; s < SecondDotX.size(); ++s) {
        SecondDotX[s] = RingPoints[s - 1].X;
        SecondDotY[s] = RingPoints[s - 1].Y;
    }
}
