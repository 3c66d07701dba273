#pragma once
// The seconds ring: every second a small dot at that second's place on the
// face ff, every fifth second a large one over it, the face emptied at each
// new minute; at start-up the dots of the seconds already past.
#include "platform/system/Now.h"

class TCanvas;
class TF1;

// The seconds of a reading of the clock, 0 to 59.
int SecondsOf(const TDateTime& when);
// Whether two readings of the clock show the same minute of the same day, or
// the same day.
bool SameMinute(const TDateTime& a, const TDateTime& b);
bool SameDay(const TDateTime& a, const TDateTime& b);

// The dot of second s on a face canvas: the 5 x 5 small pattern centred on
// the ring table's point, and at s mod 10 = 0 or 5 the 7 x 7 large pattern
// over it. Whatever falls outside the face is clipped.
void DrawSecondDot(TCanvas& face, const TCanvas& smallDot, const TCanvas& largeDot, int s);
// The same on the clock window's face, from its pattern pictures Im02 and Im01.
void SecondDotStep(TF1& form, int s);

// The ring's part of a timer tick that read `now`, on a face that shows the
// minute of `shown` up to its second. Within that minute the seconds since
// `shown` get their dots (a regular tick: the one dot of `now`); at a new
// minute, or when the clock went back, the face is wiped and gets the dots
// of `now`'s minute up to its second, as at start-up. An invalid `shown`
// counts as another minute.
void RingTickStep(TF1& form, const TDateTime& shown, const TDateTime& now);

// Start-up: the dots of seconds 0 to the current one on the fresh face, then
// the date labels, filled once. Returns the reading of the clock it drew.
TDateTime StartUpCatchUp(TF1& form);
