/*
 * Sorts competitors by a time key, gives them places and prints the list of one class to the
 * printer or to an HTML file. Indices, keys and places are parallel arrays, so sorting and placing
 * must come before printing. Keys below 1 mean no result: they sort first, get place 0 and are
 * left out of the printed rows.
 */
#include "splits/etappilistat.h"

#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/listaasetukset.h"
#include "publish/html_sarjat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/tulostiedosto.h"
#include "results/listatekstit.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"

// Distance and reference time of the list being printed, set anew for each list before its first
// row.
std::int32_t valiaikalistan_matka = 0;
std::int32_t valiaikalistan_vertailuaika = 0;

namespace {

constexpr std::uint8_t LAJI_VALIAJAT = 24;
// The class head asks this much room before the page must change.
constexpr std::int32_t SARJAN_ALUN_RIVIT = 6;

}  // namespace

// Shell sort into ascending order, moving each index along with its key. The gap halves down to 1,
// as in 5, 2, 1 for ten entries. Equal keys may change their order.
void Lajittele_Avaimittain(int n, std::uint16_t* indeksit, std::int32_t* avaimet) {
  for (int vali = n / 2; vali > 0; vali /= 2) {
    for (int i = vali; i < n; ++i) {
      const std::uint16_t indeksi = indeksit[i];
      const std::int32_t avain = avaimet[i];
      int j = i;
      for (; j >= vali && avaimet[j - vali] > avain; j -= vali) {
        indeksit[j] = indeksit[j - vali];
        avaimet[j] = avaimet[j - vali];
      }
      indeksit[j] = indeksi;
      avaimet[j] = avain;
    }
  }
}

std::int32_t Lajittele_Ja_Sijoita(std::uint16_t* indeksit, int n, std::int32_t* avaimet, std::uint16_t* sijat) {
  Lajittele_Avaimittain(n, indeksit, avaimet);
  std::int32_t pienin = 0;
  int valideja = 0;
  for (int i = 0; i < n; ++i) {
    if (avaimet[i] < 1) {
      sijat[i] = 0;
      continue;
    }
    ++valideja;
    if (valideja == 1) {
      pienin = avaimet[i];
      sijat[i] = 1;
    } else {
      // Equal keys share a place and the next one skips ahead: keys 0, 100, 100, 130 get places 0,
      // 1, 1, 3, and 100 is returned.
      sijat[i] = avaimet[i] > avaimet[i - 1] ? static_cast<std::uint16_t>(valideja) : sijat[i - 1];
    }
  }
  return pienin;
}

int Tulosta_Vaihetulokset(int tuloste, std::int16_t sarja, const std::uint16_t* indeksit, std::int32_t alkupiste,
                          const char* otsikko, const std::int32_t* avaimet, const std::uint16_t* sijat) {
  if (sarja < 1 || sarja >= MaximiSarjat) return 0;
  const int jasenia = sarjat[sarja].Athletes;
  if (jasenia == 0) return 0;
  // Must come before strlen below, which cannot take null.
  if (otsikko == nullptr) otsikko = "";
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = '\0';
  if (tuloste != TULOSTIN) {
    if (Sarjaotsikkoviivat) Kirjoita_Teksti_Utf8(tuloste, "<hr>\r\n");
    Kirjoita_Sarjan_Ankkuri(tuloste, sarja);
    std::vector<char> teksti(160 + std::strlen(otsikko) + 1, '\0');
    Sarjan_Otsikkoteksti(teksti.data(), sarja, otsikko);
    Kirjoita_Teksti_Utf8(tuloste, "  " + Html_Teksti(teksti.data()) + "\r\n");
    Kirjoita_Teksti_Utf8(tuloste, "<pre>\r\n");
  }
  // The lines of a file are the page's <pre> text: names in them are escaped.
  const Html_Listarivit html(tuloste != TULOSTIN ? tuloste : EI_TULOSTIEDOSTOA);
  if (tuloste != TULOSTIN)
    Tuloslistan_Sarakeotsikot(tuloste, rivi, LAJI_VALIAJAT);
  else
    Tulosta_Sarjan_Otsikko(tuloste, rivi, LAJI_VALIAJAT, sarja, otsikko, SARJAN_ALUN_RIVIT, 1);

  int i = 0;
  auto kilpailija_paikassa = [&](int j) {
    // The bound is tested first, so the arrays are not read past the class's member count. The
    // list ends at the first end mark or missing competitor.
    return j < jasenia && indeksit[j] != LISTAN_LOPPU && Kilpailija_Paikassa(indeksit[j]) != nullptr;
  };
  while (kilpailija_paikassa(i) && avaimet[i] < 1) ++i;
  valiaikalistan_matka = alkupiste;
  // The keys are sorted, so the first one from 1 up is the best time; with no such key the
  // reference is 0.
  valiaikalistan_vertailuaika = kilpailija_paikassa(i) ? avaimet[i] : 0;
  int riveja = 0;
  for (; kilpailija_paikassa(i); ++i) {
    Tulosta_Kilpailijan_Tulosrivi(tuloste, rivi, LAJI_VALIAJAT, sarja, static_cast<std::int16_t>(indeksit[i]),
                                  static_cast<std::uint32_t>(avaimet[i]), sijat[i]);
    ++riveja;
  }

  if (tuloste != TULOSTIN) {
    Kirjoita_Teksti_Utf8(tuloste, "</pre>\r\n");
    if (!HTMLKehys) {
      Kirjoita_Sarjan_Alatunniste_HTML(sarja, tuloste, "Tulostus", 0, 1);
      Kirjoita_Teksti_Utf8(tuloste, "<div class='SARJALUETTELO'><a href=\"#Sarjat\">" +
                                        Html_Teksti(Lue_Otsikko("Sarjat", "Sarjaluettelo")) + "</a></div>\r\n");
    }
  }
  return riveja;
}
