// Setting a class up for a sport: the sport-dependent fields of a class
// record (or of the header, the model of new classes) get the defaults of the
// sport family and of the discipline already stored in the record.
#pragma once
#include "racedata/sarja.h"

// Field groups that the reset can leave as they are. A reader of an older race
// file names the groups its version held, so the converted values stay.
enum : unsigned {
  LAJIALUSTUS_TARKKUUS = 1u << 0,   // Precision
  LAJIALUSTUS_JARJESTYS = 1u << 1,  // the first and second sort keys
  LAJIALUSTUS_ERA = 1u << 2,        // Heat and the heat level (B bits 20-23)
  LAJIALUSTUS_LAHTOVALI = 1u << 3,  // Parallel and Interval
  LAJIALUSTUS_OSUUDET = 1u << 4,    // Legs
  LAJIALUSTUS_MATKAT = 1u << 5,     // Distance and the three lap lengths
  LAJIALUSTUS_LIPUT = 1u << 6,      // flag words A, B (but the heat level), C bit 6, D
  LAJIALUSTUS_LAJIOSA = 1u << 7,    // record type (+187) and the sport tail +208..+235
  LAJIALUSTUS_ALALAJI = 1u << 8,    // the discipline (+202)
  LAJIALUSTUS_AIKARAJA = 1u << 9,   // ClassSlowestTime
};

// Resets the sport-dependent settings of class `sarja` (0 = the header) for
// the sport family `laji` and the discipline the record already holds. Reads
// [AMMUNTA] Sakkokierros and Sakko and [Sprint] OmatFinaalit. Returns the
// family as stored (a byte), or -1 when the index is outside the class table.
int Alusta_Sarja_Lajille(int sarja, int laji);

// The same, but the groups in `sailytettavat` (LAJIALUSTUS_ bits) keep the
// values they had; the family byte is always written.
int Alusta_Sarja_Lajille_Sailyttaen(int sarja, int laji, unsigned sailytettavat);

// The same on a record outside the class table, such as a reader's staging
// table; `otsikko` is that table's header, whose heat level the heat settings
// copy (it may be `sarja` itself). Returns the family as stored.
int Alusta_Sarjatietue_Lajille(Sarja& sarja, const KisaOtsikko& otsikko, int laji, unsigned sailytettavat = 0);
