// The relay team's leg times (VIESTIJOUKKUEENAJAT): the dialog's control ids,
// the team result of a working copy of the team's legs and the leg fields.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "racedata/viestijoukkueet.h"

// Controls of VIESTIJOUKKUEENAJAT.
enum : int {
  VJA_SEURA = 1601,         // "Seuran nimi" (read-only)
  VJA_NIMI,                 // "Joukkueen nimi" (read-only)
  VJA_TUNNISTE,             // "Joukkuetunniste" (read-only)
  VJA_LOPPUTULOS,           // "Lopputulos" (read-only)
  VJA_NUMERO,               // "Numero", the team's bib (read-only)
  VJA_POIS,                 // "Jää kisasta pois"
  VJA_ULKOPUOLINEN,         // "Ulkopuolinen"
  VJA_YHTEISLAHDOSSA,       // "Yhteislähdössä" (shows the state)
  VJA_KESKEYTYS,            // "Keskeytys" (shows the state)
  VJA_ERILLAAN,             // "Osuudet erillään" (shows the state)
  VJA_INDEKSI,              // the team record's slot
  VJA_INDE,                 // the shown record's slot
  VJA_LISTA,                // the legs, row 0 the team
  VJA_OSUUS,                // "Osuus" (read-only)
  VJA_LAHTO,                // "Lähtöaika"
  VJA_MAALI,                // "Maaliaika"
  VJA_OSUUSAIKA,            // "Osuusaika"
  VJA_HYVITYS,              // "Hyvitykset"
  VJA_KOKONAISAIKA,         // "Kokonaisaika" (read-only)
  VJA_OHILAUKAUKSET,        // "S-kpl." (read-only)
  VJA_SAKKOAIKA,            // "Sakkoaika" (read-only)
  VJA_JUOKSIJAN_NUMERO,     // the runner's bib (read-only)
  VJA_JUOKSIJAN_NIMI,       // (read-only)
  VJA_JUOKSIJAN_SARJA,      // class code (read-only)
  VJA_EI_TULOSTA,           // "Ei tulosta"
  VJA_YHTEISLAHTO,          // "Yhteislähtö"
  VJA_KARSINTA,             // "Parisprintin karsinta"
  VJA_OSUUSAJASTA,          // "Maaliaika lasketaan osuusajasta"
  VJA_TIETORUUDUT,          // "Näytä tämän tietoruudut"
  VJA_LASKE,                // "&Laske ajat uudelleen"
  VJA_TALLETA,              // "&Talleta Joukkuemuutos"
  VJA_VIESTI,               // message line
};
// "&Valmis" is IDOK.

// The team result of the working copy osuudet[0..n] (0 the team): each leg's
// total is worked out, and the team's flags, misses and total. Legs run one
// after another count from the team's start; once a leg is in a mass start or
// timed apart every leg from there counts its own time. A leg without a
// result takes the team's result away. 0 when not every leg has a time (the
// team's finish then goes too).
std::int32_t Laske_Joukkueen_Osuusajat(Joukkueen_Osuus* osuudet, int n);

// Fills the dialog's leg fields from entry `osuus` (0 the team) at the
// precision; the record's leg number, -1 when the entry has no record.
int Nayta_Osuuden_Ajat(HWND dialogi, int osuus, const Joukkueen_Osuus* osuudet, char tarkkuus);

// The text of a row of the leg list; the lists register theirs at start-up.
// Without one the rows are empty.
using Osuusrivin_Tekija = int (*)(char* teksti, std::size_t koko, int osuus, const Joukkueen_Osuus* rivit,
                                  char tarkkuus);
void Rekisteroi_Osuusrivin_Tekija(Osuusrivin_Tekija tekija);
