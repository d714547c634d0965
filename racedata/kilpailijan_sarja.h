// The class record a competitor belongs to, and the precision its times are shown at.
#pragma once

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

// The record of the competitor's class (1..n inside the table), or null.
inline const Sarja* Kilpailijan_Sarja(const Kilpailija& k) {
  return k.ClassID > 0 && Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr;
}

// The class's precision code, or the global results precision when the class
// has none of its own (or there is no class).
inline char Sarjan_Tarkkuus(const Sarja* s) {
  return s != nullptr && s->Precision != 0 ? static_cast<char>(s->Precision) : Tarkkuus;
}
