// The class sheet's page "Kilpailumaksut": the class's entry fee and late-entry
// surcharge, the fees its competitors owe and its comment; on record 0 the
// competition's default fees and the totals of the whole race.
#pragma once

// Controls of the page (template SARJAN_MAKSU_TIEDOT).
enum : int {
  MAKSU_KOMMENTTI = 1453,          // button "&Muuta kommenttia"
  MAKSU_ON_KOMMENTTI = 1413,       // check: A bit 24, display only
  MAKSU_MAKSU = 3050,              // edit: Fee
  MAKSU_MAKSUT = 85,               // read-only: the fees owed
  MAKSU_LISAMAKSU = 3051,          // edit: LateFee
  MAKSU_LISAMAKSUT = 82,           // read-only: the surcharges owed
  MAKSU_YHTEENSA = 103,            // read-only: both together
  MAKSU_PERUSMAKSUIKSI = 1454,     // button "Tee näistä maksuista perusmaksut"
};
