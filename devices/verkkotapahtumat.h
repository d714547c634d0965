// Device events that reach this PC inside network messages: trackbox
// records from outside senders and the time lines of the cloud service.
// Not built yet: both only keep what they were given
// (Rakentamattomat_Sanomat, devices/lukijat.h).
#pragma once

// One trackbox record (the text after its tag) as a time event of no port. 0.
int Kasittele_Trackbox_Sanoma(const char* teksti, int pituus);
// One cloud time line (kind, channel, bib, time) as a time event of the
// port (-1 none). 0.
int Kasittele_Pilvi_Sanoma(int portti, const char* teksti, int pituus);
