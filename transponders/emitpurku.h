// The card unloading window EMITPURKU: the stored Emit cards looked at,
// matched to their holders, attached to competitors, edited punch by punch,
// checked against courses, copied into new courses, used for a relay team's
// changeovers, and saved to or read from a punch file. Modeless; its handle
// is emit_purkuikkuna (transponders/emitkortit.h).
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Emitkortti;

// Controls of the template EMITPURKU.
constexpr int PURKU_KORTTI = 1210;        // the stored cards (EMIT_KORTTIRUUTU)
constexpr int PURKU_NUMERO = 1209;        // bib
constexpr int PURKU_NIMI = 1197;          // competitors found by name, item data the slot
constexpr int PURKU_TAGI1 = 2397;         // the competitor's tags as numbers
constexpr int PURKU_TAGI2 = 2398;
constexpr int PURKU_OMA_RATA = 2394;      // the competitor's course
constexpr int PURKU_TILA = 2396;          // the status box
constexpr int PURKU_LEIMAT = 1178;        // the card's punches, item data the code
constexpr int PURKU_LEIMA = 3076;         // the punch being edited
constexpr int PURKU_PAIKKA = 1177;        // its position, from 1
constexpr int PURKU_RADAT = 3078;         // the courses of [RADAT]
constexpr int PURKU_RATA = 3077;          // the chosen course
constexpr int PURKU_PISTEET = 1181;       // its points
constexpr int PURKU_UUSI_RATA = 3079;     // name of a course made from the card
constexpr int PURKU_VIESTI = 1413;        // "On viestijoukkue"
constexpr int PURKU_RATA_OK = 1665;       // "Rata OK"
constexpr int PURKU_TUTKI = 1185;         // "&Tutki tämä"
constexpr int PURKU_NUMEROHAKU = 1184;    // "&Numerohaku"
constexpr int PURKU_NIMIHAKU = 2395;      // "&Nimihaku"
constexpr int PURKU_KIINNITA = 1205;      // "Kiinnitä"
constexpr int PURKU_VAIHDA_RATA = 1186;   // "&Vaihda rataa"
constexpr int PURKU_TARKISTA = 1183;      // "&Tarkista leimat"
constexpr int PURKU_RASTIAJAT = 1143;     // "&Näytä rastiajat"
constexpr int PURKU_MUUTA = 1142;         // "&Muuta leimausta"
constexpr int PURKU_POISTA = 1144;        // "&Poista leimaus"
constexpr int PURKU_VAHVISTA = 1312;      // "&Vahvista muutokset"
constexpr int PURKU_KOPIOI = 1119;        // "&Kopioi radaksi"
constexpr int PURKU_OSUUSAJAT = 1212;     // "Hyväksy osuusajoiksi"
constexpr int PURKU_TALLETA = 1121;       // "Talleta leimaukset"
constexpr int PURKU_HAE = 1122;           // "Hae leimaukset"
constexpr int PURKU_LOPETUS = 1120;       // "&Lopetus"

// Dialog procedure of the modeless window EMITPURKU.
INT_PTR DlgEmitpurku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template (with the other resources).
void Rekisteroi_Emitpurku();

// The menu command "&Leimojen tarkistus" (40033): opens the window, or
// closes it when it is open.
LRESULT CmdLeimojenTarkistus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// Shows the stored card in the window and, with a competitor (>= 0), its
// holder: bib, name, tags, course and relay mark. 0; -1 when the card is not
// stored, -2 when the competitor's course is not a course.
std::int32_t Nayta_Kortti_Purussa(std::int32_t numero, int karsina, HWND ikkuna);

// Fills the list box with the card's punches that have a time, "1:05.0  [31]"
// (the card time at tenths and the code), item data the code: from position 0
// to the first empty punch after it, or to a second 250 code right after a
// listed one. A null card only empties the list. The position where the
// listing stopped.
int Tayta_Leimauslista(const Emitkortti* kortti, HWND ikkuna, int lista);

// The relay team's card gives its legs their times: the team and leg 1 start
// at base + punch 0, leg k ends at base + punch k and leg k + 1 starts there.
// Legs without a member are passed over; a leg whose punch has no time, or
// one before the leg's start, gets no finish, and no later leg is touched. The team's finish is the last leg's
// when every leg got one. What gathering the team gave (the leg now running,
// below 1 a fault); -1 for a bad team or no card.
std::int32_t Aseta_Osuusajat_Kortilta(int joukkue, int osuuksia, std::int32_t lahtoaika, const Emitkortti* kortti);
