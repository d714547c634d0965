// The [Kanavat] colours and the commands of the timing screen's row menus
// that change them.
#include "frame/kanavavarit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/komennot.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/yhteiset.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

namespace {

constexpr const char* KANAVAT = "Kanavat";
// One colour for each character code from 32 to 127.
constexpr int VAREJA = 96;

// The colour index a key names; outside the tables 0.
int Avaimen_Indeksi(const char* avain) {
  int indeksi;
  if (avain[0] == '\'' || avain[0] == '"') {
    // An INI key cannot hold '=', so '@' stands for it.
    unsigned char merkki = static_cast<unsigned char>(avain[1] == '@' ? '=' : avain[1]);
    // "'A" gives 65 - 32 = 33, and "'@" gives '=' 61 - 32 = 29. The character '@' itself can thus
    // be named only by its number, 32.
    indeksi = merkki - 32;
  } else {
    indeksi = std::atoi(avain);
  }
  if (indeksi >= VAREJA || indeksi < 0) indeksi = 0;
  return indeksi;
}

// The row the context menu was opened on takes a new colour from the chooser.
LRESULT Vaihda_Kanavan_Vari(HWND ikkuna, COLORREF* taulu) {
  const Ruutuaika* rivi = Hae_Aikarivi(ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka);
  if (rivi == nullptr) return 0;
  // The colour belongs to the index, not to the row, so other rows with the same index change too;
  // hence the repaint of the whole window.
  const int indeksi = Aikarivin_Varin_Indeksi(rivi);
  const COLORREF uusi = Valitse_Vari(ikkuna, taulu[indeksi]);
  // The chooser gives the colour it started from when cancelled.
  if (uusi == taulu[indeksi]) return 0;
  taulu[indeksi] = uusi;
  if (Kirjoita_Kanavavari(indeksi)) asetukset_tallessa = 0;
  if (IsWindow(ikkuna)) InvalidateRect(ikkuna, nullptr, TRUE);
  return 0;
}

}  // namespace

// Changes only the entries that have a key, so the caller fills both tables with the general
// colours first.
void Lue_Kanavavarit() {
  char avaimet[1024];
  // With no key given, the call returns the key names one after another, each ended by a zero and
  // the list by one more.
  GetPrivateProfileString(KANAVAT, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  for (const char* avain = avaimet; *avain; avain += std::strlen(avain) + 1) {
    char arvo[100];
    GetPrivateProfileString(KANAVAT, avain, "0x000000, 0x00FF00", arvo, sizeof arvo, ini_polku);
    char* osat[2] = {nullptr, nullptr};
    int n = 0;
    // Parts after the second are ignored; a missing second part leaves the background as it was.
    for (char* sana = std::strtok(arvo, " ;,."); sana && n < 2; sana = std::strtok(nullptr, " ;,.")) osat[n++] = sana;
    const int indeksi = Avaimen_Indeksi(avain);
    // Base 0 goes by the prefix: 0xFF is hexadecimal, 255 decimal.
    if (osat[0]) kanavan_tekstivari[indeksi] = static_cast<COLORREF>(std::strtoul(osat[0], nullptr, 0));
    if (osat[1]) kanavan_taustavari[indeksi] = static_cast<COLORREF>(std::strtoul(osat[1], nullptr, 0));
  }
}

BOOL Kirjoita_Kanavavari(int indeksi) {
  if (indeksi < 0 || indeksi >= VAREJA) return FALSE;
  char avaimet[1024];
  // The names are copied out first, so deleting keys does not disturb the walk over them.
  GetPrivateProfileString(KANAVAT, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  for (const char* avain = avaimet; *avain; avain += std::strlen(avain) + 1) {
    // For index 29 a key "'@" is deleted here and "29" written below; an existing "29" is simply
    // overwritten.
    if ((avain[0] == '\'' || avain[0] == '"') && Avaimen_Indeksi(avain) == indeksi)
      WritePrivateProfileString(KANAVAT, avain, nullptr, ini_polku);
  }
  char avain[8], arvo[32];
  std::snprintf(avain, sizeof avain, "%d", indeksi);
  std::snprintf(arvo, sizeof arvo, "0x%06lX, 0x%06lX", static_cast<unsigned long>(kanavan_tekstivari[indeksi]),
                static_cast<unsigned long>(kanavan_taustavari[indeksi]));
  return WritePrivateProfileString(KANAVAT, avain, arvo, ini_polku);
}

// This and the next command differ only in the table they hand over.
LRESULT CmdKanavanTekstivari(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Vaihda_Kanavan_Vari(ikkuna, kanavan_tekstivari);
}

LRESULT CmdKanavanTaustavari(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Vaihda_Kanavan_Vari(ikkuna, kanavan_taustavari);
}
