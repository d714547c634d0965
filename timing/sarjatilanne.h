// The class status window SARJATILANNE: one class at a time as a ranked list
// of its competitors, with the class-wide and competitor-wide actions of its
// menu TILANTEET. Modal; the window's user data is (current competitor << 16)
// | class, 0xFFFF in the high word for none.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// Commands of the window itself.
constexpr WORD ST_NAYTA_SARJA = 225;          // lParam competitor << 16 | class (class < 1: the first)
constexpr WORD ST_NAYTA_UUDELLEEN = 228;      // shown again without ranking again
constexpr WORD ST_MERKITSE = 230;             // mark the row of the current competitor
constexpr WORD ST_UUSI_LISTA = 377;           // the list view made again from the column table
constexpr WORD ST_RIVI_YLOS = 1431;
constexpr WORD ST_RIVI_ALAS = 1432;
// Commands of the menu.
constexpr WORD ST_EDELLINEN = 221;
constexpr WORD ST_SEURAAVA = 220;
constexpr WORD ST_ENSIMMAINEN = 40341;
constexpr WORD ST_VIIMEINEN = 40342;
constexpr WORD ST_ANNETTAVA = 1435;
constexpr WORD ST_POISTU = 223;
constexpr WORD ST_KORJAA = 177;
constexpr WORD ST_POISTA = 179;
constexpr WORD ST_FIXAA_VALITUT = 510;
constexpr WORD ST_FIXAA_KAIKKI = 40354;
constexpr WORD ST_ETUNIMI_VALITUT = 226;
constexpr WORD ST_ETUNIMI_KAIKKI = 40355;
constexpr WORD ST_LIUSKAT = 40501;
constexpr WORD ST_NETTITULOSTE = 40503;
constexpr WORD ST_SARJAN_TULOSLIUSKAT = 222;
constexpr WORD ST_LASKE_UUDELLEEN = 224;
constexpr WORD ST_SEURANTA = 1294;
constexpr WORD ST_TAULUKKOLAHTOAIKA = 40416;
constexpr WORD ST_AIKAKONTROLLIT_POIS = 40415;
constexpr WORD ST_KOPIO_NOLLATEN = 40386;
constexpr WORD ST_KOPIO_NOLLAAMATTA = 40472;
constexpr WORD ST_KOPIOI_SARJA = 40379;
constexpr WORD ST_KOPIOI_SARJA_NOLLAAMATTA = 40471;
constexpr WORD ST_LISENSSIT_TYHJAKSI = 40048;
constexpr WORD ST_SIJOITUSPISTEET = 40356;
constexpr WORD ST_KIERROSKISA_VALMIS = 40684;
constexpr WORD ST_TUNNISTEET_HAETTAVIIN = 40419;
constexpr WORD ST_TUNNISTEET_POIS = 40418;
constexpr WORD ST_SARJAN_TUNNISTEET_HAETTAVIIN = 40422;
constexpr WORD ST_SARJAN_TUNNISTEET_POIS = 40421;
constexpr WORD ST_REFERENSSIAIKA = 40351;
constexpr WORD ST_VIESTIJOUKKUEEN_AJAT = 40445;
constexpr WORD ST_JOUKKUEEN_KOKOONPANO = 40446;
// Commands of the list's popup menu KilpaMuutokset, on the column right-clicked.
constexpr WORD ST_LISAA_SARAKE = 40098;
constexpr WORD ST_POISTA_SARAKE = 40102;
constexpr WORD ST_SARAKE_VASEMMALLE = 40103;
constexpr WORD ST_SARAKE_OIKEALLE = 40104;
constexpr WORD ST_TALLETA_SARAKKEET = 40110;
// The main window's command that opens a class's finish-follow display.
constexpr WORD ST_SEURANTA_PAAIKKUNAAN = 1295;

// At most this many competitors go to printed sheets and HTML lists.
constexpr int ST_LIUSKOJA_ENINTAAN = 19;

// The result the displays compare with while [Oletus] refaika is on (ms or
// points x 100); set from the window's current competitor.
extern std::int32_t referenssiaika;

INT_PTR DlgSarjatilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The HTML list's file name for the competitor: the folder (a separator added
// when missing), then "<bib>_<name>.htm" with the name reduced to characters
// safe in a file name.
std::string Sarjatilanteen_HTML_Nimi(const char* kansio, int kilpailija);

// The writer of the HTML list of the selected rows (Kirjoita_Oma_HTML_lista):
// 1 written, 0 nothing (the writer closed the file and told why). The
// outputs register it at start-up; without it the command writes nothing.
using Oma_HTML_Lista = int (*)(int tiedosto, const std::int16_t* kilpailijat);
void Rekisteroi_Oma_HTML_lista(Oma_HTML_Lista kirjoittaja);

// Registers the template SARJATILANNE, its menu TILANTEET and the list's popup menu KilpaMuutokset.
void Rekisteroi_Sarjatilannedialogi();
