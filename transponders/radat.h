// Courses of punch-card classes: the settings section [RADAT] holds each
// course by name as its control points separated by ';'. (Not built yet: the
// course window, the course text readers and writers and the card check; only
// the control count that the split columns and output headings need.)
#pragma once

struct Emitkortti;

// The number of ';' in the course text of the class's course (ClassTrack) in
// [RADAT] of the settings file; 0 when the class or its course is missing or
// empty.
int Radan_Rastimaara(int sarja);

// The card's punches against the competitor's course: 0 when they match, -2
// when they do not, -1 when the course is missing, empty or too long. A null
// card only sets the competitor's flags. User-interface thread.
int Tarkista_Kortti_Radalta(int karsina, const Emitkortti* kortti);
