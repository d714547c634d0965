/*
 * Writes the group standings of a class as table rows. Laske_Seuratilanne fills the table of
 * groups and Seuratilanteen_Sijat gives their places; each group then becomes a row laid out by
 * the layout's columns, and with Seurakisaerittely on, its members follow as rows of the same
 * columns. Tilanne turns the sums, the members' own values and the gaps into text, as times or
 * points by the summing method. Short rows are filled up to the table's width, and nothing is
 * written when there are no groups.
 */
#include "publish/html_seuratilanne.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "results/seuratilanne.h"
#include "results/tulosrivit.h"

namespace {

// Layout field numbers treated specially here: result and points both show the group's sum, since
// the summing method, not the column, decides its form.
constexpr int KENTTA_TULOS = 105;
constexpr int KENTTA_PISTEET = 111;
constexpr int KENTTA_SIJA = 110;
constexpr int KENTTA_ERO = 200;

// Such a column continues the cell before it, so it is written but not counted among the row's
// cells.
bool Liitetty(const Rivimalli::Sarake& c) { return c.tasaus == 'A'; }
bool Viiva(const Rivimalli::Sarake& c) { return c.merkit[1] == 'x' || c.merkit[1] == 'X'; }

// The field of the first member that names the group.
int Nimikentta(int kohdistus) {
  switch (kohdistus) {
    case SAMA_INFO: return 30;
    case SAMA_NIMI: return 99;
    case SAMA_MAA: return 1;
    case SAMA_JOUKKUE:
    case SAMA_SEURA: return 102;
    default: return 0;
  }
}

// oma is the listed class, whose flags and precision shape the numbers; asetus is the class the
// standings' settings come from, which may be another one.
struct Tilanne {
  const Sarja& oma;
  const Sarja& asetus;
  Seuratilanteen_Asetukset a;
  bool kokonaisina() const { return (oma.LiputA & SARJA_A_KOKONAISLUVUT) != 0; }
  std::string Arvo(const Seuratilannerivi& r) const {
    return Seuratilanne_Aikoina(a.summaus) ? Seuratilanteen_Aika(r.Aikasumma, asetus, oma)
                                           : Seuratilanteen_Pisteet(r.Pistesumma, kokonaisina());
  }
  std::string Jasenen_Arvo(const Kilpailija& k) const {
    switch (a.summaus) {
      case SUMMAUS_PISTEET: return Seuratilanteen_Pisteet(k.Points, kokonaisina());
      case SUMMAUS_SIJAPISTEET: return Seuratilanteen_Pisteet(k.Rankpoints, kokonaisina());
      case SUMMAUS_TULOSPISTEET: return Seuratilanteen_Pisteet(k.Timepoints, kokonaisina());
      // Any other summing method shows the total time, a negative one as zero.
      default: return Seuratilanteen_Aika(std::max(k.Totaltime, 0), asetus, oma);
    }
  }
  // The gap to the first group, with the sign character of differences.
  std::string Ero(const Seuratilannerivi& r, const Seuratilannerivi& eka) const {
    char t[64];
    if (Seuratilanne_Aikoina(a.summaus)) {
      // Widened before the subtraction, so that two sums far apart cannot overflow.
      const std::int64_t ero = static_cast<std::int64_t>(r.Aikasumma) - eka.Aikasumma;
      if (Sarja_Ajan_Mukaan(asetus))
        return Ero_Tekstiksi_Plussalla(Rajaa_Aikaan(std::llabs(ero)), Sarjan_Tulostustarkkuus(oma), false, false);
      // The sum is taken as hundredths here: a difference of 250 is written as 2.50 after the sign
      // character.
      std::snprintf(t, sizeof t, "%c%.2f", Plussaero, static_cast<double>(std::llabs(ero)) / 100.0);
      return t;
    }
    const double ero = std::fabs(r.Pistesumma - eka.Pistesumma);
    // Whole points drop the fraction, so a gap of 12.9 becomes 12. The other form pads to seven
    // characters, which puts two spaces before 1.500.
    if (kokonaisina())
      std::snprintf(t, sizeof t, "%c%d", Plussaero, static_cast<int>(ero));
    else
      std::snprintf(t, sizeof t, "%c%7.3f", Plussaero, ero);
    return t;
  }
};

// The cells of a row: closes it with a filler of the span not written.
void Lopeta_Rivi(std::string& rivi, int soluja, int sarakkeita) {
  // With 5 cells written of 8, the filler spans 3. A full row gets none, as the span would be 0 or
  // less.
  if (soluja < sarakkeita) {
    char t[48];
    std::snprintf(t, sizeof t, "<td colspan=%d></td></tr>\r\n", sarakkeita - soluja);
    rivi += t;
  } else {
    rivi += "</tr>\r\n";
  }
}

std::string Kentta(int kentta, int karsina, int sarja, char tarkkuus, const Rivimalli::Sarake& c) {
  char t[PITKAN_SARAKEARVON_KOKO + 1];
  // The competitor has to exist, as the total time is read straight from the record; the callers
  // check this first. The returned length is clamped because it sets how much of the buffer is
  // copied: a negative one gives an empty text.
  const int n = Muotoile_Kentan_Arvo(kentta, t, karsina, sarja, tarkkuus, 0, 1, c.merkit[0] == 'x', Viiva(c),
                                     Kilpailija_Paikassa(karsina)->Totaltime);
  return std::string(t, static_cast<std::size_t>(std::clamp(n, 0, PITKAN_SARAKEARVON_KOKO)));
}

}  // namespace

void Kirjoita_Seuratilanne_HTML(int tiedosto, int sarja, const std::int16_t* lista, const Rivimalli* malli,
                                int sijamalli, int sarakkeita) {
  if (lista == nullptr || malli == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  // The list has to end in a negative entry; nothing else bounds this count.
  int pituus = 0;
  while (lista[pituus] >= 0) ++pituus;
  const Sarja& oma = sarjat[sarja];
  const int koko = std::max<int>(oma.Athletes, pituus) + 2;
  std::vector<Seuratilannerivi> taulu;
  try {
    taulu.resize(static_cast<std::size_t>(koko));
  } catch (const std::bad_alloc&) {
    return;
  }
  const int ryhmia = Laske_Seuratilanne(static_cast<std::int16_t>(sarja), lista, taulu.data(), koko);
  if (ryhmia < 1) return;
  const Seuratilanteen_Asetukset asetukset = Seuratilanteen_Asetukset_Sarjalle(sarja);
  const Tilanne tilanne{oma, sarjat[asetukset.asetussarja], asetukset};
  std::vector<int> sijat(static_cast<std::size_t>(ryhmia));
  Seuratilanteen_Sijat(static_cast<std::int16_t>(sarja), taulu.data(), ryhmia, sijat.data());
  const char tarkkuus = Sarjan_Tulostustarkkuus(oma);
  // Holds the layout's own count within the array that the column loops index.
  const int sarakkeet = std::clamp(malli->sarakkeita, 0, RIVIMALLIN_SARAKKEITA);

  char t[128];
  std::snprintf(t, sizeof t, "<tr class='SARJA' style='text-align:left'><td colspan=%d>", sarakkeita);
  Kirjoita_Teksti_Utf8(tiedosto, t + Html_Teksti(Lue_Otsikko("STILANN", "Seuratilanne")) + "</td></tr>\r\n");

  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  const auto solu = [&](std::string& rivi, int i, const std::string& sisalto) {
    Avaa_HTML_solu(avaus, i, malli, 0, 0);
    Sulje_HTML_solu(sulku, i, malli, 0);
    rivi += avaus;
    rivi += sisalto;
    rivi += sulku;
  };

  // Without a set member count the limit is the class size or the list length, whichever is
  // greater. The points settings can only lower it: 5 members with a kpl of 3 gives 3.
  int enintaan = tilanne.a.jasenia > 0 ? tilanne.a.jasenia : std::max<int>(oma.Athletes, pituus);
  if (pisteasetukset.kpl >= 1) enintaan = std::min(enintaan, pisteasetukset.kpl);
  // Empty when members are not listed, so it may be indexed only after the check of
  // Seurakisaerittely in the loop.
  const std::vector<std::vector<int>> jasenet =
      Seurakisaerittely ? Seuratilanteen_Jasenet(taulu.data(), ryhmia, tilanne.a.kohdistus, lista, enintaan)
                        : std::vector<std::vector<int>>();

  for (int r = 0; r < ryhmia; ++r) {
    const int eka = taulu[static_cast<std::size_t>(r)].Ensimmainen;
    if (Kilpailija_Paikassa(eka) == nullptr) continue;
    const int sija = sijat[static_cast<std::size_t>(r)];
    std::string rivi = r % 2 == 0 ? "<tr class='parillinen'>" : "<tr class='pariton'>";
    int soluja = 0;
    if (sijamalli > 0) {
      std::snprintf(t, sizeof t, "<td colspan='%d'>%d.</td>", sijamalli, sija);
      rivi += t;
      // The place cell counts as all the columns it spans, which keeps the filler at the row's end
      // right.
      soluja += sijamalli;
    }
    for (int i = 0; i < sarakkeet && malli->sarake[i].kentta >= 1; ++i) {
      const Rivimalli::Sarake& c = malli->sarake[i];
      std::string sisalto;
      switch (c.kentta) {
        case KENTTA_NAME: {
          const int kentta = Nimikentta(tilanne.a.kohdistus);
          if (kentta > 0) sisalto = Kentta(kentta, eka, sarja, tarkkuus, c);
          if (sisalto.find_first_not_of(' ') == std::string::npos) sisalto = Viiva(c) ? "-" : " ";
          break;
        }
        case KENTTA_TULOS:
        case KENTTA_PISTEET: sisalto = tilanne.Arvo(taulu[static_cast<std::size_t>(r)]); break;
        case KENTTA_SIJA:
          if (sijamalli <= 0) sisalto = std::to_string(sija) + ".";
          break;
        case KENTTA_ERO:
          // The gap is measured from the first entry of the table, and groups placed first show
          // none.
          if (sija > 1) sisalto = tilanne.Ero(taulu[static_cast<std::size_t>(r)], taulu[0]);
          break;
        default: break;
      }
      solu(rivi, i, sisalto);
      if (!Liitetty(c)) ++soluja;
    }
    Lopeta_Rivi(rivi, soluja, sarakkeita);
    Kirjoita_Teksti_Utf8(tiedosto, rivi);

    if (!Seurakisaerittely) continue;
    for (const int j : jasenet[static_cast<std::size_t>(r)]) {
      const Kilpailija* k = Kilpailija_Paikassa(j);
      if (k == nullptr) continue;
      // Members take their group's row number, so they share its parity unless a status gives them
      // a class of its own.
      Kirjoita_Rivin_Alku_HTML(tiedosto, r, j);
      std::string jrivi;
      int jsoluja = 0;
      if (sijamalli > 0) {
        std::snprintf(t, sizeof t, "<td colspan='%d'></td>", sijamalli);
        jrivi += t;
        jsoluja += sijamalli;
      }
      for (int i = 0; i < sarakkeet && malli->sarake[i].kentta >= 1; ++i) {
        const Rivimalli::Sarake& c = malli->sarake[i];
        switch (c.kentta) {
          case 12:
          case 14:
          case 30:
          case 97:
          case 99:
          case 101:
          case 102: solu(jrivi, i, Kentta(c.kentta, j, sarja, tarkkuus, c)); break;
          case KENTTA_TULOS:
          case KENTTA_PISTEET: solu(jrivi, i, tilanne.Jasenen_Arvo(*k)); break;
          // Empty through the layout's cell writer, so that an appended column after it stays in its cell.
          default: solu(jrivi, i, ""); break;
        }
        if (!Liitetty(c)) ++jsoluja;
      }
      Lopeta_Rivi(jrivi, jsoluja, sarakkeita);
      Kirjoita_Teksti_Utf8(tiedosto, jrivi);
    }
  }
}
