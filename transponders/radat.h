// Courses of punch-card classes: the settings section [RADAT] holds each
// course by name as its control points separated by ';'. (Not built yet: the
// course window, the course text readers and writers and the card check; only
// the control count that the split columns and output headings need.)
#pragma once

// The number of ';' in the course text of the class's course (ClassTrack) in
// [RADAT] of the settings file; 0 when the class or its course is missing or
// empty.
int Radan_Rastimaara(int sarja);
