// The national results archive XML and the season statistics line.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

class Turvatallennus;

// Options of the archive (Arkiston_Valinnat), kept for the program's run.
constexpr unsigned ARKISTO_SIJAT_UUSIKSI = 0x1;     // "Sijaluku uusitaan"
constexpr unsigned ARKISTO_NUMERO = 0x2;            // "Lähtönumero"
constexpr unsigned ARKISTO_RANKING = 0x4;           // "Ranking-pisteet"
constexpr unsigned ARKISTO_FISPISTEET = 0x8;        // "FIS-pisteet"
constexpr unsigned ARKISTO_SIJAPISTEET = 0x10;      // "Sijoituspisteet"
constexpr unsigned ARKISTO_SAKKOERITTELY = 0x20;    // "Sakkoerittely"
constexpr unsigned ARKISTO_VALIAJAT = 0x40;         // "Väliajat"
constexpr unsigned ARKISTO_KOKOONPANOT = 0x100;     // "&Kokoonpanot viestistä"
constexpr unsigned ARKISTO_ERAKOONTI = 0x200;       // "Koontitulos eräsarjoista"
constexpr unsigned ARKISTO_EI_DNS = 0x400;          // "Ei DNS"
constexpr unsigned ARKISTO_SPORTTIID = 0x800;       // "&SporttiID pitää olla"
constexpr unsigned ARKISTO_EI_DNF = 0x1000;         // "&Ei DNF"
constexpr unsigned ARKISTO_TIEDOSTO_AUKI = 0x2000;  // "Tiedosto auki"
constexpr unsigned ARKISTO_OSATULOKSET = 0x4000;    // "&Osatulokset"
extern unsigned Arkiston_Valinnat;
// '=' whole seconds, '>' tenths, '?' hundredths; 0 until the dialog first opens.
extern char Arkiston_Tarkkuus;

// Controls of SHL_KANSI.
constexpr int SHL_KAUSI = 1801;
constexpr int SHL_KALENTERINUMERO = 1802;
constexpr int SHL_NIMI = 1803;
constexpr int SHL_PAIKKA = 1804;
constexpr int SHL_PAIVA = 1805;
constexpr int SHL_KUUKAUSI = 1806;
constexpr int SHL_VUOSI = 1807;
constexpr int SHL_LAJI = 1808;
constexpr int SHL_TIEDOSTO = 1809;
constexpr int SHL_TILA = 1810;
constexpr int SHL_TALLENNA = 1811;       // "&Tallenna muutokset"
constexpr int SHL_TEE_XML = 1812;        // "Tee &XML"
constexpr int SHL_KAUSITILASTO = 1813;   // "Lisää kausitilastoon"
constexpr int SHL_VALITSE_RUUDUT = 1814; // "Valitse sarjat rastimalla, ..."
constexpr int SHL_VALITSE_LISTA = 1815;  // "Anna sarjojen tulostusjärjestys, ..."
constexpr int SHL_POISTU = 1816;         // "&Exit"
constexpr int SHL_VALINTA = 1820;        // the option box of bit n is 1820 + n
constexpr int SHL_TARKKUUS_SEK = 1840;   // "1/1 sek."
constexpr int SHL_TARKKUUS_10 = 1841;    // "1/10 "
constexpr int SHL_TARKKUUS_100 = 1842;   // "1/100"
constexpr int SHL_LUOKITUS = 1850;       // the classification boxes 1850..1869
constexpr int SHL_LUOKITUKSIA_ENINTAAN = 20;
constexpr int SHL_LUOKITUKSIA_SARAKKEESSA = 6;

// The classification keys ticked for the file's header.
void Aseta_Arkiston_Luokat(const std::string* avaimet, int maara);

// Writes the classes of the list (ended by a value below 1; null for none)
// into the archive at `polku`: a new document, or with "Tiedosto auki" the
// one still open for that path. The document is built beside the target and
// moved into place when a run writes no rows (a call with no classes ends
// it). The rows written; -1 when the file cannot be made, -2 when the header
// data are incomplete. The sport is the dialog's "Laji" (51 without one).
int Kirjoita_Arkisto_Xml(HWND dialogi, const std::int16_t* sarjalista, const char* polku);
// The archive's header lines; 0 when complete, else minus the items missing.
int Kirjoita_Arkiston_Otsikko(Turvatallennus& tiedosto, const char* kisaid, int laji);
// An athlete's element appended to `puskuri` (8-bit text); its length.
int Kirjoita_Arkiston_Urheilija(int karsina, std::string& puskuri, const char* tila, int sija, bool jata_auki,
                                char tarkkuus);
// A relay team with its legs; the legs written plus one, -1 for a bad team.
int Kirjoita_Arkiston_Joukkue(int joukkue, int sarja, Turvatallennus& tiedosto, const char* tila, char tarkkuus);
// A team member's element (a leg number, or -1 for a composition member).
int Kirjoita_Arkiston_Jasen(int jasen, int osuus, std::int32_t juoksuaika, int juoksusija, std::string& puskuri,
                            const char* tila);
// The chosen extra cells of an athlete; `avattu` tells (and is told) whether
// "<lisatieto_solut>" is open, `sulje` closes it. The length appended.
int Kirjoita_Lisatietosolut_Xml(std::string& puskuri, int karsina, bool* avattu, bool sulje);
// Check boxes for the product INI's [Hiihtoluokat] keys with a value, at the
// place of box `ensimmainen`; the count, -1 when the section is (nearly) empty.
int Luo_Hiihtoluokat(HWND dialogi, int ensimmainen, int sarakkeessa);

// SHL_KANSI
INT_PTR DlgShlKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command: SHL_KANSI with the current class.
LRESULT Avaa_Shl_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
