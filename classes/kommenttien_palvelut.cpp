/*
 * Supplies labels, a class chooser and small HTML pieces to the code that shows and prints
 * comments. The chooser and the field formatter read the shared class and competitor tables. A
 * table row is built from the row opening, written straight to the file, and from cell tags and
 * values, which go into the caller's buffer with their length returned.
 */
#include "classes/kommenttien_palvelut.h"

#include <cstdio>
#include <cstring>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"

int varoitukset = 0;
int viimeisin_sarja = 0;

const char* Lue_Otsikko(const char* avain, const char* oletus) {
  // Static per thread, so the pointer outlives the call; two labels fetched for one expression
  // would both show the later text.
  thread_local char otsikko[128];
  GetPrivateProfileString(kielisivu, avain, oletus, otsikko, sizeof otsikko, ini_polku);
  return otsikko;
}

int Tulosta_Puskuri(int /*toiminto*/, char* /*teksti*/, int /*n*/) { return 32767; }

int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int /*suodatin*/, int /*eratasot*/) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  if (sarjat == nullptr) return 0;
  char tunnus[9];
  // Filling the list can change shared data: an empty code in record 0 is replaced here.
  if (Sarjakoodin_Teksti(tunnus, sarjat[0].Class) == 0) Kopioi_Teksti_Kenttaan(sarjat[0].Class, "Virured9", 8);
  int valittava = -1;
  if (sarja == 0) {
    const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("(ei)"));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    valittava = static_cast<int>(i);
  }
  // Class order is the display order Seqno; a free slot has none.
  const int n = sarjat[0].Cluniqid;
  // Slots with Seqno 2, 3, 1 are listed as slots 3, 1, 2. Equal numbers keep slot order, and a
  // Seqno of 0 or above n is left out.
  for (int jarjestys = 1; jarjestys <= n; ++jarjestys) {
    for (int s = 1; s <= n && s < MaximiSarjat; ++s) {
      if (sarjat[s].Seqno != jarjestys) continue;
      char koodi[9];
      Sarjakoodin_Teksti(koodi, sarjat[s].Class);
      const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi));
      SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(s));
      if (s == sarja) valittava = static_cast<int>(i);
    }
  }
  const int maara = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
  if (valittava < 0 && maara > 0) valittava = 0;
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the caller must act on the initial choice itself.
  if (valittava >= 0) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(valittava), 0);
  return maara;
}

int Sarjan_Kentta_Muuttui(int /*sarja*/, int /*kentta*/) { return 0; }
int Kilpailijan_Kentta_Muuttui(int /*kilpailija*/, int /*kentta*/) { return 0; }

int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int /*kilpailija*/) {
  char rivi_teksti[80];
  // The lowest bit picks the style: row 3 gives PARITON, row 4 PARILLINEN.
  const int n = std::snprintf(rivi_teksti, 40, "<tr class='%s'>", (rivi & 1) ? "PARITON" : "PARILLINEN");
  return Kirjoita_Tiedostoon_Utf8(tiedosto, rivi_teksti, n) ? 0 : -1;
}

int Avaa_HTML_solu(char* puskuri, int /*sarake*/, const Rivimalli* /*malli*/, int /*lihavoitu*/, int /*lippu*/) {
  // Needs 5 bytes; the returned 4 leaves out the terminator, so the next piece can be appended
  // there.
  std::strcpy(puskuri, "<td>");
  return 4;
}

int Sulje_HTML_solu(char* puskuri, int /*sarake*/, const Rivimalli* /*malli*/, int /*lippu*/) {
  std::strcpy(puskuri, "</td>");
  return 5;
}

int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int /*tarkkuus*/, char /*merkki1*/,
                         char /*merkki2*/) {
  puskuri[0] = '\0';
  if (kilpailija < 0 || kilpailija >= Kilpailijoita_Varattu() || kilpailijat[kilpailija] == nullptr) return 0;
  const Kilpailija& k = *kilpailijat[kilpailija];
  int n = 0;
  switch (kentta) {
    case 97:
      n = std::snprintf(puskuri, 8, "%d", static_cast<int>(k.Bib));
      break;
    case 98:
      // The class comes from the argument, not from the competitor's record; 0 or an index outside
      // the table leaves the text empty.
      if (sarja > 0 && sarja < MaximiSarjat) n = Sarjakoodin_Teksti(puskuri, sarjat[sarja].Class);
      break;
    case 99:
      n = Kentta_Tekstiksi(puskuri, k.Name, sizeof k.Name);
      break;
    case 102:
      n = Kentta_Tekstiksi(puskuri, k.Clubname, sizeof k.Clubname);
      break;
    default:
      break;
  }
  // The buffer needs one byte beyond the longest text.
  puskuri[n] = '\0';
  return n;
}
