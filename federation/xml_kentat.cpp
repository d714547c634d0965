/*
 * Builds single XML elements in the caller's buffer and picks the next control for Enter in the
 * jury form. Both element writers turn their value into text first and pass it to
 * Kirjoita_Elementti, which frames it with the field's tags.
 */
#include "federation/xml_kentat.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "federation/kisatiedot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "publish/html_sarjat.h"
#include "publish/sarakearvot.h"
#include "racedata/tietokentat.h"
#include "racedata/kilpailija.h"

namespace {

// "<Tag>arvo</Tag>" terminated; the written length.
int Kirjoita_Elementti(int kentta, const char* arvo, char* tuloste) {
  // The tag writers return the position just past what they wrote, so the parts are joined without
  // searching for the end.
  char* p = Kirjoita_Alkutagi(tuloste, kentta, nullptr);
  const std::size_t n = std::strlen(arvo);
  std::memcpy(p, arvo, n);
  p = Kirjoita_Lopputagi(p + n, kentta, nullptr);
  *p = '\0';
  return static_cast<int>(p - tuloste);
}

}  // namespace

int Kirjoita_Xml_Kentta(int kentta, int kilpailija, char* tuloste, int valinta) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  char arvo[PITKAN_SARAKEARVON_KOKO] = {};
  // An unknown competitor leaves the value empty, and the element is still written, with nothing
  // between its tags.
  if (k != nullptr)
    Muotoile_Kentan_Arvo(kentta, arvo, kilpailija, k->ClassID, static_cast<char>(valinta), 0, 0, 0, 0, k->Totaltime);
  // Race data goes into the element as text, never as markup.
  return Kirjoita_Elementti(kentta, Html_Teksti(arvo).c_str(), tuloste);
}

int Kirjoita_Xml_Luku(int kentta, int arvo, char* tuloste) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", arvo);
  return Kirjoita_Elementti(kentta, teksti, tuloste);
}

HWND Seuraava_Juryn_Kentta(HWND dialogi) {
  HWND fokus = GetFocus();
  if (fokus == nullptr) return nullptr;
  const int tunnus = GetDlgCtrlID(fokus);
  if (tunnus == JURY_POISTU) {
    PostMessage(dialogi, WM_CLOSE, 0, 0);
    return nullptr;
  }
  // The range leaves out the last field, which falls through to the return of itself. Stepping by
  // one needs consecutive control ids in Enter order.
  if (tunnus >= JURY_KENTTA && tunnus < JURY_KENTTA + JURY_KENTTIA - 1) return GetDlgItem(dialogi, tunnus + 1);
  return fokus;
}
