// Device events that reach this PC inside network messages: trackbox
// records from outside senders and the time lines of the cloud service.
// Both may be called on any thread (the PC network's messages are applied on
// the user-interface thread, the cloud's on its polling thread): they read
// only their own text, bounded by its length, and hand race data to the
// user-interface thread through the intakes (devices/vastaanotto.h).
#pragma once

// One trackbox record (the text after its tag): 'E' the time (precision
// thousandths, plus the defaults' Offset), 'N' the tag code, 'T' the channel
// (default 'M'), each up to ';', a tab, a line end or a tag; text inside
// '<' '>' is passed over. A time of at least 1 ms goes to the tag intake
// with no port. The intake's result, or 0 when nothing was timed.
int Kasittele_Trackbox_Sanoma(const char* teksti, int pituus);

// One cloud time line (the text after its tag) of the port: kind at 0 ('A',
// 'C' or 'F'), channel at 1, bib at 3..7 (none on the port's start channel),
// time of day at 9..19, a class code from 21 on. Each field is read only
// when the text holds it whole (a line cut inside its time is not timed),
// the class code only when a tag, ';' or a control character ends it.
// Another kind turns the port's light red. Only a
// port's line is timed (a line of the PC network, port -1, is ignored): a
// time of at least 1 ms plus the port's Offset, light green, then on the
// user-interface thread the competitor of the class and bib is recorded at
// once when the port records automatically (else WM_APP+134 with the bib),
// or handed to the main window as WM_APP+124 (competitor found) or +123.
// -1 for another kind, the result kind of a time recorded at once, else 0.
int Kasittele_Pilvi_Sanoma(int portti, const char* teksti, int pituus);

// A bib in a peer's text (at most pituus bytes, leading blanks passed over):
// 0 when the text holds none or one no competitor can have (below 0 or
// beyond 16 bits signed), so a foreign number never becomes another bib;
// such a number is written to the program log under kutsuja.
int Numero_Vastapuolelta(const char* teksti, int pituus, const char* kutsuja);
