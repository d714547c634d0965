/*
 * Decides where a time event of a given kind is shown, and reports it there. Ilmoita_Tapahtumalaji
 * counts the event, builds its text and asks Tapahtumalajin_Nakyvyys for a set of visibility bits.
 * The list bit sends a line to the odd-events window or its file; the time-taking bit leads to a
 * time-list row unless the caller forbids it. Flags, texts and counters per kind sit in the shared
 * table tapahtumalajit.
 */
#include "devices/tapahtumalajit.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "timing/uudet_aikarivit.h"
#include "transponders/oudot_tapahtumat.h"

namespace {

// ORed with the kind in the posted message's WPARAM, so kind 6 would travel as 0x70006.
constexpr WPARAM TOKENIT_MERKKI = 0x70000;

// The five characters of the kind in [Tapahtumalajit]: '!' or '*', '+' or
// '-', '=' or '#', the letter or '_', 'B' or '.'.
// The port's option to show automatically recorded finishes (or splits).
bool Automaattinen_Naytetaan(int portti, bool maali) {
  const std::uint8_t bitti = maali ? LAITE_A_AUTOMAALINAYTTO : LAITE_A_AUTOVALINAYTTO;
  if (portti >= 0 && portti < KELLOLAITTEITA) return (kellolaitteet[portti].LiputA & bitti) != 0;
  if (portti == TAPUTTELUIKKUNA) return (maali ? Taputtelumaalinaytto : Taputteluvalinaytto) != 0;
  return (oletuslaite.LiputA & bitti) != 0;
}

}  // namespace

int Tapahtumalajin_Nakyvyys(int portti, int laji, int* rivin_laji) {
  // Cleared before the first return, so a refused event leaves the caller with 0.
  if (rivin_laji != nullptr) *rivin_laji = 0;
  if (laji < 0 || laji >= TAPAHTUMALAJEJA) return NAKYVYYS_EI;
  // The tapping window has to pass both tests, other negative ports only the second. Device ports
  // skip them.
  if (portti < 0) {
    if (portti == TAPUTTELUIKKUNA && !Taputteluvirhe) return NAKYVYYS_EI;
    if (!(oletuslaite.LiputB & LAITE_B_SOPIMATTOMAT)) return NAKYVYYS_EI;
  }
  if (laji == TLAJI_MAALIAIKA) {
    // Set even when the answer is NAKYVYYS_EI, so a kind here does not mean that a row is wanted.
    if (rivin_laji != nullptr) *rivin_laji = laji;
    return Automaattinen_Naytetaan(portti, true) ? NAKYVYYS_AJANOTTOON : NAKYVYYS_EI;
  }
  if (laji == TLAJI_LAHTOAIKA) {
    if (rivin_laji != nullptr) *rivin_laji = laji;
    return Piilokuittaus ? NAKYVYYS_EI : NAKYVYYS_AJANOTTOON;
  }
  // splits, laps and penalty loops
  if (laji > TLAJI_LAHTOAIKA && laji <= TLAJI_SAKKOKIERROS) {
    if (rivin_laji != nullptr) *rivin_laji = laji;
    return Automaattinen_Naytetaan(portti, false) ? NAKYVYYS_AJANOTTOON : NAKYVYYS_EI;
  }
  // Only the remaining kinds follow their table flags. Both bits may be set, and the event is then
  // listed and also gets a row.
  const std::uint8_t liput = tapahtumalajit[laji].liput;
  return ((liput & TAPAHTUMA_AJANOTTOON) ? NAKYVYYS_AJANOTTOON : 0) | ((liput & TAPAHTUMA_LISTAAN) ? NAKYVYYS_LISTAAN : 0);
}

int Ilmoita_Tapahtumalaji(int laji, int karsina, int portti, const char* koodi, char kanava, std::int32_t aika,
                          int ei_rivia) {
  if (laji < 0 || laji >= TAPAHTUMALAJEJA) return 0;
  Tapahtumalaji& tiedot = tapahtumalajit[laji];
  // Counting and beeping come before the visibility check, so hidden events are counted too.
  ++tiedot.laskuri;
  if (tiedot.liput & TAPAHTUMA_PIIPPAUS) Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));

  std::string teksti;
  // A given code wins even when empty; the competitor is looked up only for a null one.
  if (koodi != nullptr) {
    teksti = koodi;
  } else if (const Kilpailija* k = Kilpailija_Paikassa(karsina); k != nullptr) {
    teksti = "BIB " + std::to_string(k->Bib);
  } else {
    teksti = "BIB ??";
  }

  int rivin_laji = 0;
  const int nakyvyys = Tapahtumalajin_Nakyvyys(portti, laji, &rivin_laji);
  if (nakyvyys & NAKYVYYS_LISTAAN) {
    // Read once: the window may close meanwhile, and then refuses the post.
    if (const HWND tokenit = tokenit_ikkuna; IsWindow(tokenit)) {
      const std::string rivi = Aika_Tekstiksi_Taysi(aika, '@') + '\t' + kanava + '\t' + teksti + '\t' +
                               (tiedot.teksti != nullptr ? tiedot.teksti : "");
      // The window frees the line. One it refuses (being closed) goes to
      // the file as if it were closed already.
      char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, rivi.size() + 1));
      if (kopio != nullptr) std::memcpy(kopio, rivi.c_str(), rivi.size() + 1);
      if (kopio == nullptr || !PostMessage(tokenit, WM_TOKENIT_TAPAHTUMA,
                                           static_cast<WPARAM>(laji) | TOKENIT_MERKKI, reinterpret_cast<LPARAM>(kopio))) {
        Vapauta_Muisti(nullptr, kopio);
        Kirjaa_Outo_Tapahtuma(laji, teksti.c_str(), aika, kanava);
      }
    } else {
      Kirjaa_Outo_Tapahtuma(laji, teksti.c_str(), aika, kanava);
    }
    if (nakyvyys == NAKYVYYS_LISTAAN) return 0;
  }
  // Tested after the listing, so ei_rivia stops the row but not the odd-events line.
  if (nakyvyys == NAKYVYYS_EI || ei_rivia) return 0;
  Lisaa_Laiteaika_Riviin(karsina, aika, kanava, rivin_laji, teksti.c_str(), static_cast<int>(teksti.size()), aika);
  return 0;
}
