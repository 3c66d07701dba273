#pragma once
// The seconds ring: every second a small dot at that second's place on the
// face ff, every fifth second a large one over it, the face emptied at each
// new minute; at start-up the dots of the seconds already past.
class TCanvas;
class TF1;

// The current seconds, 0 to 59, read through the platform's formatting.
int CurrentSeconds();

// The dot of second s on a face canvas: the 5 x 5 small pattern centred on
// the ring table's point, and at s mod 10 = 0 or 5 the 7 x 7 large pattern
// over it. Whatever falls outside the face is clipped.
void DrawSecondDot(TCanvas& face, const TCanvas& smallDot, const TCanvas& largeDot, int s);
// The same on the clock window's face, from its pattern pictures Im02 and Im01.
void SecondDotStep(TF1& form, int s);

// The ring's part of a timer tick that read second s: a tick at second 0
// wipes the face back to its original before drawing.
void RingTickStep(TF1& form, int s);

// Start-up: the dots of seconds 0 to the current one on the fresh face, each
// pass followed by the filling of the date labels.
void StartUpCatchUp(TF1& form);
