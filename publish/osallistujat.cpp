#include "publish/osallistujat.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/tulostus.h"

namespace {

// Label keys and defaults of the nine counters, in their order.
constexpr struct {
  const char* avain;
  const char* oletus;
} ryhmat[TILASTOLASKUREITA] = {
    {"AUKI", "Ilman tulosta"},     {"POIS", "Poisjääneitä"},   {"KESK", "Keskeyttäneitä"},
    {"LAPPED", "Ulos liputettuja"}, {"RAL", "Viimeiseksi sijoitettuja"}, {"CSP", "Katkaistu suoritus"},
    {"HYL", "Hylättyjä"},          {"NPS", "Ei lähtölupaa"},  {"ULKOP", "Kisan ulkopuolella"},
};

// One summary line to the file with CR LF, or to the print sink as a line.
void Kirjoita_Rivi(int tuloste, const std::string& rivi) {
  if (tuloste == TULOSTIN) {
    std::vector<char> puskuri(rivi.begin(), rivi.end());
    puskuri.push_back('\0');
    tulostusrivi = Tulosta_Puskuri(1, puskuri.data(), static_cast<int>(rivi.size()));
    return;
  }
  Kirjoita_Teksti_Utf8(tuloste, rivi + "\r\n");
}

// A line of the label and the number; valit the blanks after the colon of
// the plain and div forms.
std::string Summarivi(const std::string& otsikko, int luku, int tapa, int otsikkovali, int sarakkeita, int valit,
                      bool loppuvali) {
  char rivi[400];
  const std::string vali(static_cast<std::size_t>(valit), ' ');
  switch (tapa) {
    case 0:
      std::snprintf(rivi, sizeof rivi, "%s:%s%d%s", otsikko.c_str(), vali.c_str(), luku, loppuvali ? " " : "");
      break;
    case 1:
      std::snprintf(rivi, sizeof rivi, "<div class='SUMMA'>%s:%s%d</div>", otsikko.c_str(), vali.c_str(), luku);
      break;
    default:
      if (sarakkeita >= 3)
        std::snprintf(rivi, sizeof rivi, "<tr class='SUMMA'><td colspan='%d'>%s:</td><td colspan=%d>%d</td></tr>",
                      otsikkovali, otsikko.c_str(), sarakkeita - otsikkovali, luku);
      else
        std::snprintf(rivi, sizeof rivi, "<tr class='SUMMA'><td width='50%%'>%s:</td><td width='50%%'>%d</td></tr>",
                      otsikko.c_str(), luku);
      break;
  }
  return rivi;
}

}  // namespace

int Kirjoita_Osallistujayhteenveto(int tuloste, int osallistujat, const Tilastolaskuri* laskurit, int otsikkovali,
                                   int sarakkeita, int tapa, int laskurisarake) {
  // Each label is copied at once: the label buffer serves the next call. A
  // file gets page text (the plain form goes into a <pre> block).
  const bool html = tuloste != TULOSTIN || tapa != 0;
  const auto otsikko = [html](const char* avain, const char* oletus) {
    const char* teksti = Lue_Otsikko(avain, oletus);
    return html ? Html_Teksti(teksti) : std::string(teksti);
  };
  Kirjoita_Rivi(tuloste, Summarivi(otsikko("OSKPL", "Osallistujia"), osallistujat, tapa, otsikkovali, sarakkeita,
                                   tapa == 1 ? 2 : 1, true));
  int tuloksia = osallistujat;
  for (int i = 0; i < TILASTOLASKUREITA && laskurit != nullptr; ++i) {
    const int maara = laskurisarake ? laskurit[i].yhteensa : laskurit[i].maara;
    // RAL, NPS and those outside the competition have a result of their own.
    if (i != TILASTO_RAL && i != TILASTO_NPS && i != TILASTO_ULKOPUOLINEN) tuloksia -= maara;
    if (maara >= 1)
      Kirjoita_Rivi(tuloste, Summarivi(otsikko(ryhmat[i].avain, ryhmat[i].oletus), maara, tapa, otsikkovali,
                                       sarakkeita, 2, false));
  }
  Kirjoita_Rivi(tuloste, Summarivi(otsikko("MATULL", "Tuloksen saaneita"), tuloksia, tapa, otsikkovali,
                                   sarakkeita, 1, true));
  return TILASTOLASKUREITA;
}

void Kirjoita_Kommentin_Html_Rivi(int tiedosto, int kilpailija, const char* osio, int sarakkeita, int etusarakkeita,
                                  int rivi) {
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kilpailija);
  char alku[80];
  if (etusarakkeita >= 1)
    std::snprintf(alku, sizeof alku, "<td colspan=%d></td><td colspan=%d>", etusarakkeita, sarakkeita - etusarakkeita);
  else
    std::snprintf(alku, sizeof alku, "<td colspan=%d>", sarakkeita);
  Kirjoita_Teksti_Utf8(tiedosto, alku);
  Kirjoita_Kommentti_Html(tiedosto, osio);
  Kirjoita_Teksti_Utf8(tiedosto, "</td></tr>\r\n");
}

int Kirjoita_Kommenttirivi_HTML(int tiedosto, int kilpailija, int sarakkeita, int etusarakkeita, int rivi) {
  if (varoitukset) return 1;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  char osio[32];
  if (k == nullptr || Muodosta_Kommenttiavain(osio, k->ClassID, kilpailija) <= 0) return 0;
  Kirjoita_Kommentin_Html_Rivi(tiedosto, kilpailija, osio, sarakkeita, etusarakkeita, rivi);
  return 0;
}
