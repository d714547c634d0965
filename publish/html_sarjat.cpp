/*
 * Writes the parts of an HTML page that surround a class's results: anchor, heading, comment,
 * footer, the links back to the class list and the opening of the table. Class texts and labels
 * are escaped with Html_Teksti before they are joined with tags. The writing functions append to
 * the open file at once, so the order of calls is the order on the page. Both heading forms share
 * the same anchor, heading text and comment builders, and the links need an anchor named Sarjat on
 * the page.
 */
#include "publish/html_sarjat.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "platform/profile.h"
#include "publish/html_sivu.h"
#include "racedata/rivimallit.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tulostiedosto.h"
#include "results/listatekstit.h"

namespace {

// A comment holds at most 30 lines of a few hundred characters.
constexpr int KOMMENTIN_KOKO = 30 * 260;

// Class 0 is turned away here whatever Sarja_Kelpaa says of it.
bool On_Sarja(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

}  // namespace

std::string Sarjan_Otsikkoteksti_Html(int sarja, const char* lisateksti) {
  if (!On_Sarja(sarja)) return {};
  // The extra text's length comes on top, so that it does not eat into the 200 bytes kept for the
  // class's own heading and the NUL.
  std::vector<char> teksti(200 + (lisateksti ? std::strlen(lisateksti) : 0));
  Sarjan_Otsikkoteksti(teksti.data(), sarja, lisateksti);
  return Html_Teksti(teksti.data());
}

std::string Sarjan_Kommentti_Html(int sarja) {
  if (!On_Sarja(sarja) || (sarjat[sarja].LiputA & SARJA_A_KOMMENTTI) == 0) return {};
  std::vector<char> teksti(KOMMENTIN_KOKO);
  if (Lue_Sarjan_Kommentti(teksti.data(), sarja, KOMMENTIN_KOKO) <= 0) return {};
  return Html_Teksti(teksti.data());
}

void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja) {
  if (!On_Sarja(sarja)) return;
  char koodi[16];
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  const std::string teksti = Html_Teksti(koodi);
  Kirjoita_Teksti_Utf8(tiedosto, "<a name=\"" + teksti + "\">" + teksti + "</a>");
}

void Kirjoita_Html_Sarjaotsikko(int tiedosto, int sarja) {
  if (!On_Sarja(sarja)) return;
  if (Sarjaotsikkoviivat) Kirjoita_Teksti_Utf8(tiedosto, "<hr>\r\n");
  Kirjoita_Teksti_Utf8(tiedosto, "<div class='SARJA'>\r\n<h4>");
  Kirjoita_Sarjan_Ankkuri(tiedosto, sarja);
  Kirjoita_Teksti_Utf8(tiedosto, "  " + Sarjan_Otsikkoteksti_Html(sarja, nullptr) + "  </h4></div>\r\n");
  Kirjoita_Teksti_Utf8(tiedosto, Sarjan_Kommentti_Html(sarja));
}

int Kirjoita_Sarjan_Otsikkorivi_HTML(int tiedosto, int sarja, int sarakkeita, int etusarakkeita,
                                     const char* lisateksti) {
  if (!On_Sarja(sarja)) return sarakkeita;
  const int c = etusarakkeita < 1 ? 1 : etusarakkeita;
  char alku[80];
  std::snprintf(alku, sizeof alku, "<tr class='SARJA'><td colspan='%d'>", c);
  Kirjoita_Teksti_Utf8(tiedosto, alku);
  Kirjoita_Sarjan_Ankkuri(tiedosto, sarja);
  // The two spans add up to the table's width: 8 columns with 2 in front give 2 and 6. The column
  // count has to exceed the front columns for the second span to stay positive.
  std::snprintf(alku, sizeof alku, "</td><td colspan='%d'>", sarakkeita - c);
  std::string rivi = alku + Sarjan_Otsikkoteksti_Html(sarja, nullptr);
  if (lisateksti != nullptr)
    rivi += "," + Html_Teksti(lisateksti);
  else
    rivi += "  ";
  Kirjoita_Teksti_Utf8(tiedosto, rivi + "</td></tr>\r\n");
  const std::string kommentti = Sarjan_Kommentti_Html(sarja);
  if (!kommentti.empty()) {
    // The blank first cell sets the comment under the heading text rather than under the anchor.
    std::snprintf(alku, sizeof alku, "<tr class='MAINOS'><td colspan='%d'></td><td colspan='%d'>", c, sarakkeita - c);
    Kirjoita_Teksti_Utf8(tiedosto, alku + kommentti + "</td></tr>\r\n");
  }
  return sarakkeita;
}

void Kirjoita_Sarjan_Alatunniste_HTML(int sarja, int tiedosto, const char* osio, int sarakkeita, int otsikkolaji) {
  char polku[MAX_PATH + 1] = "";
  GetPrivateProfileString(osio ? osio : "", "HTMLClassFooter", "", polku, sizeof polku, ini_polku);
  if (std::strlen(polku) < 5) return;
  // The row opened here has to be closed on both ways out below, with and without the class mark
  // in the path.
  if (sarakkeita > 0) {
    char alku[64];
    std::snprintf(alku, sizeof alku, "<tr class='MAINOS'>\r\n<td colspan='%d'>\r\n", sarakkeita);
    Kirjoita_Teksti_Utf8(tiedosto, alku);
  }
  const std::string malli = polku;
  const std::size_t paikka = malli.find("$SARJA$");
  if (paikka == std::string::npos) {
    Kopioi_Html_Malli(tiedosto, polku, 0, otsikkolaji);
    if (sarakkeita > 0) Kirjoita_Teksti_Utf8(tiedosto, "</td>\r\n</tr>\r\n");
    return;
  }
  // The class code goes into a file name: only characters safe there.
  char koodi[16] = "";
  if (On_Sarja(sarja)) Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  Tiedostonimeksi(koodi);
  // The 7 is the length of the mark. With the code M21, foot_$SARJA$.html becomes foot_M21.html,
  // and the general file is foot_.html; a second mark in the path would stay as it is.
  const std::string sarjan = malli.substr(0, paikka) + koodi + malli.substr(paikka + 7);
  // A class without a file of its own is no fault: the general file is used, silently.
  if (!Tiedosto_On_Olemassa(sarjan.c_str()) || Kopioi_Html_Malli(tiedosto, sarjan.c_str(), 0, otsikkolaji) <= 0)
    Kopioi_Html_Malli(tiedosto, (malli.substr(0, paikka) + malli.substr(paikka + 7)).c_str(), 0, otsikkolaji);
  if (sarakkeita > 0) Kirjoita_Teksti_Utf8(tiedosto, "</td></tr>\r\n");
}

void Kirjoita_Sarjaluettelon_Linkki(int tiedosto) {
  Kirjoita_Teksti_Utf8(tiedosto, "<div class='SARJALUETTELO'><a href='#Sarjat'>" +
                                     Html_Teksti(Lue_Otsikko("Sarjat", "Sarjaluettelo")) + "</a></div>\r\n");
}

std::string Taulukon_Alku(const Rivimalli& malli) {
  std::string t = "<table";
  // The width may fill its field without a NUL, so strnlen bounds the copy before it is escaped.
  if (malli.taulukon_leveys[0] != '\0')
    t += " width='" +
         Html_Teksti(std::string(malli.taulukon_leveys, strnlen(malli.taulukon_leveys, sizeof malli.taulukon_leveys))
                         .c_str()) +
         "'";
  if (malli.reunus > 0) t += " border='" + std::to_string(malli.reunus) + "'";
  return t + ">\r\n";
}

bool Seurakisan_Sarja(int sarja) {
  if (!Seurakisa || !Sarja_Kelpaa(sarja)) return false;
  const Sarja& s = sarjat[sarja];
  if (s.LiputA & SARJA_A_SEURATULOKSET) return true;
  // Sarja_Kaytossa comes first because the summing class's number is used as an index right after
  // it.
  return Sarja_Kaytossa(s.SumClass) && Sarjan_Tyyppi(sarjat[s.SumClass]) == SARJATYYPPI_JOUKKUE;
}

void Kirjoita_Takaisin_Sarjoihin_HTML(int tiedosto, int sarakkeita, bool haku, const char* muoto) {
  // haku wins over a form given by the caller. A form has to take the column count and then the
  // label, in that order, as snprintf is given just these two.
  if (haku)
    muoto = "<tr class='haku' style='text-align:left'><td colspan=%d><A HREF=\"#Sarjat\">%s</A></td></tr>\r\n";
  else if (muoto == nullptr)
    muoto = "<tr class='SARJALUETTELO'><td colspan=%d><a href=\"#Sarjat\">%s</a></td></tr>\r\n";
  char rivi[256];
  // A row longer than 255 characters is cut, so a form and its label have to stay within that.
  std::snprintf(rivi, sizeof rivi, muoto, sarakkeita, Html_Teksti(Lue_Otsikko("Sarjat", "Sarjaluettelo")).c_str());
  Kirjoita_Teksti_Utf8(tiedosto, rivi);
}
