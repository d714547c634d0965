// One logical line of an import file into a work record by the current
// import definition (tuontimaarittely.h), and the work record onto a real
// competitor. Class fields and the competition's own fields go straight into
// the class table; a line naming a class that does not exist creates it.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Kilpailija;

// The class and team operations the imports need from the class and
// competitor folders, registered by them at start-up (Rekisteroi_Tuonnin_Palvelut,
// competitors/tuontipalvelut.h). Without them no class is found or created,
// no comment stored, no age class chosen and no relay team made.
struct Tuonnin_Sarjapalvelut {
  // The class in use with the code; 0 none (Etsi_Sarja_Tunnuksella).
  int (*etsi_sarja)(int ohitettava, const char* koodi);
  // A new class from the model class; its index or -1 (Perusta_Sarja).
  int (*perusta_sarja)(int malli, const char* koodi, int jarjestys);
  // The leg classes of a relay class (Perusta_Osuussarjat).
  int (*perusta_osuussarjat)(HWND omistaja, std::int16_t sarja, HWND lista, int lista_id);
  // The class's comment text (Tallenna_Sarjan_Kommentti).
  int (*tallenna_kommentti)(int sarja, const char* teksti);
  // The age class of sex and birth year; 0 none (Valitse_Ikasarja).
  int (*valitse_ikasarja)(char sukupuoli, int vuosi, int sarja);
  // A relay team class from the model class; its index or -1 (Perusta_Joukkuesarja).
  int (*perusta_joukkuesarja)(std::int16_t malli, const char* koodi, std::int8_t laji);
  // The next free team id over the first slots (Seuraava_Joukkuetunnus).
  int (*seuraava_joukkuetunnus)(std::uint16_t alaraja, int karsinoita);
  // A team with its leg members; the team record's slot or -1 (Lisaa_Joukkue).
  int (*lisaa_joukkue)(int sarja, int numero, const char* seura, const char* nimi, int joukkue, int laheta);
  // Recounts and repairs the class table (Tarkista_Sarjataulukko).
  int (*tarkista_sarjataulukko)();
  // The leg classes of the class's relay group by leg number (Keraa_Osuussarjat).
  int (*keraa_osuussarjat)(int sarja, std::uint16_t* osuudet, int pituus);
  // The repeated legs of a team-sprint team (Luo_Toistuvat_Osuudet).
  int (*luo_toistuvat_osuudet)(int osuuksia, std::uint16_t* osuudet, int jakso, const std::uint16_t* osuussarjat,
                               int osuussarjoja);
  // What the competitor import asks at the end of a file and for relay
  // teams: Numeroi_Sarjajarjestys, Laske_Sarjan_Tulokset,
  // Toista_Jasenet_Osuuksille, Numeroi_Joukkueen_Osuudet and
  // Tasmaako_Avainteksti. A null member is passed over (no team id: the
  // slot's bib).
  int (*numeroi_sarjajarjestys)();
  int (*laske_sarjan_tulokset)(int sarja);
  int (*toista_jasenet_osuuksille)(int osuuksia, int karsina, int jakso, int laheta);
  int (*numeroi_joukkueen_osuudet)(int osuuksia, int karsina, int numero, int laheta);
  bool (*tasmaako_avainteksti)(const char* avain, const char* teksti, int vahintaan);
};
// The table must live as long as the program; nullptr unregisters.
void Rekisteroi_Tuonnin_Sarjapalvelut(const Tuonnin_Sarjapalvelut* palvelut);
// The table registered, or null; the import engine, the relay import and the
// relay check of the race data call the class and team operations through it.
const Tuonnin_Sarjapalvelut* Anna_Tuonnin_Sarjapalvelut();

// Starts an import: each unknown field number, and a class that cannot be
// copied, is reported once per import (a bad file of thousands of lines gives
// one box per fault, not per line). Reading the definition does this too.
void Aloita_Tuonnin_Ilmoitukset();

// Reads one line into the work record, which the caller has zeroed (and
// given its preset bib). The columns are split at the definition's delimiter
// and at TAB; a column that begins with the quote character runs to its
// closing quote (a doubled quote inside is one quote), so a delimiter inside
// quotes is text. A column's raw text is at most 126 characters.
//  - sarjakoodi: at least 9 bytes; gets the class code of field 98.
//  - joukkue: set when the definition has a column of Legno (100) or TeamID
//    (107); a new class is then made a relay (leg) class.
//  - pituudet: 30 entries, the raw length of each column (0 for empty).
// A missing class is created when the definition allows it; record 0 stays
// as it was. Returns 1.
int Lue_Tuontirivi(Kilpailija* tyo, const char* rivi, char* sarjakoodi, int joukkue, std::int32_t* pituudet);
// Copies every column whose raw text was not empty from the work record to
// the target; a class outside the table is not copied. Returns 1.
int Siirra_Tuodut_Kentat(Kilpailija* kohde, const Kilpailija* tyo, const std::int32_t* pituudet);

// Seconds with decimals in milliseconds: "12.345" 12 345, "12,3" 12 300,
// "-5.5" -5 500.
std::int32_t Sekunnit_Millisekunneiksi(const char* teksti);
// Packed digits hhmmss with decimals: "13502" 5 702 000, "13502.5" 5 702 500.
std::int32_t Bin_Aika_Millisekunneiksi(const char* teksti);
