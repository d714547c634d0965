/*
 * Builds the status table in one pass over the classes and one over the competitor slots, and
 * closes with the race totals. Tilannerivit writes the same rows either to a list box, split by
 * TABs, or to the printer at positions measured from the heading, so Otsikko must run before Rivi.
 * The statistics counters are shared by the classes: a class row reads maara straight after its
 * own count, and the totals row reads yhteensa after the last class.
 */
#include "results/kilpailun_tilanne.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/aikataulu.h"
#include "results/sivuotsikot.h"

namespace {

constexpr std::uint8_t LAJI_TILANNE = 32;

// The status columns in the order of the statistics counters.
constexpr const char* TILAOTSIKOT[TILASTOLASKUREITA] = {" --", "DNS", "DNF", "LPD", "RAL",
                                                        "CSP", "DSQ", "NPS", "ULK"};

// The four leading columns and the nine status columns.
constexpr int SARAKKEITA = 4 + TILASTOLASKUREITA;

// Results: the entrants less those pending and those with DNS, DNF, LAP, CSP,
// DSQ or NPS (RAL and outside the competition are results).
int Tuloksia(int osallistujia, const Tilastolaskuri* laskurit, bool yhteensa) {
  // With 50 entrants, 3 pending, 2 DNS and 1 DNF, 44 results remain.
  int tulokset = osallistujia;
  for (int i : {TILASTO_ODOTTAA, TILASTO_DNS, TILASTO_DNF, TILASTO_LAP, TILASTO_CSP, TILASTO_DSQ, TILASTO_NPS})
    tulokset -= yhteensa ? laskurit[i].yhteensa : laskurit[i].maara;
  return tulokset;
}

// One line of the table: the first text, then the time, the two counts and
// the nine status counts, TAB-separated for the list box or at the heading's
// TAB positions for the printer.
class Tilannerivit {
 public:
  Tilannerivit(HWND dialogi, int lista) : dialogi_(dialogi), lista_(lista) {}

  void Otsikko() {
    std::string rivi;
    for (const auto& [avain, oletus] : {std::pair{"Sarja", "Sarja"}, std::pair{"LAIKA", "Lähtöaika"},
                                        std::pair{"KPL", "Kpl"}, std::pair{"Tuloksia", "Tuloksia"}}) {
      rivi += Lue_Otsikko(avain, oletus);
      // The blanks before the TAB widen the column, since the TAB's index becomes the print
      // position.
      rivi += "    \t";
    }
    for (const char* otsikko : TILAOTSIKOT) {
      rivi += ' ';
      rivi += otsikko;
      rivi += '\t';
    }
    int n = 0;
    // tabit_[i] is where column i ends and column i + 1 starts. For printing the TABs are replaced
    // one for one by blanks, which keeps these positions valid.
    for (std::size_t i = 0; i < rivi.size() && n < SARAKKEITA; ++i)
      if (rivi[i] == '\t') tabit_[n++] = static_cast<int>(i);
    if (dialogi_ != nullptr) {
      Lisaa(rivi);
      return;
    }
    std::replace(rivi.begin(), rivi.end(), '\t', ' ');
    Tulosta(rivi);
    Tulosta_Tyhja_Rivi(TULOSTIN);
  }

  void Rivi(const std::string& alku, std::int32_t aika, int maara, int tuloksia, const Tilastolaskuri* laskurit,
            bool yhteensa) {
    // A class not started yet has no first start to show.
    const std::string kello = aika < EI_AIKAA ? Aika_Tekstiksi(aika, '=') : "";
    int arvot[TILASTOLASKUREITA];
    for (int i = 0; i < TILASTOLASKUREITA; ++i) arvot[i] = yhteensa ? laskurit[i].yhteensa : laskurit[i].maara;
    char teksti[32];
    if (dialogi_ != nullptr) {
      std::string rivi = alku + "\t" + kello;
      std::snprintf(teksti, sizeof teksti, "\t%4d\t%4d", maara, tuloksia);
      rivi += teksti;
      for (int arvo : arvot) {
        std::snprintf(teksti, sizeof teksti, "\t%4d", arvo);
        rivi += teksti;
      }
      Lisaa(rivi);
      return;
    }
    // The starting width runs past the last heading position, and sijoita extends the row when a
    // text still does not fit.
    std::string rivi(static_cast<std::size_t>(tabit_[SARAKKEITA - 1]) + 8, ' ');
    auto sijoita = [&rivi](int sarake, const std::string& t) {
      if (rivi.size() < sarake + t.size()) rivi.resize(sarake + t.size(), ' ');
      // Texts overwrite what is already there: a first text longer than its column is partly
      // covered by the time placed after it.
      rivi.replace(static_cast<std::size_t>(sarake), t.size(), t);
    };
    sijoita(0, alku);
    sijoita(tabit_[0], kello + " ");
    std::snprintf(teksti, sizeof teksti, "%4d ", maara);
    sijoita(tabit_[1], teksti);
    std::snprintf(teksti, sizeof teksti, "%4d ", tuloksia);
    sijoita(tabit_[2], teksti);
    for (int i = 0; i < TILASTOLASKUREITA; ++i) {
      std::snprintf(teksti, sizeof teksti, "%4d ", arvot[i]);
      // The four leading columns end at tabit_[3], so status count i starts at index 3 + i; the
      // last one, i = 8, uses tabit_[11].
      sijoita(tabit_[3 + i], teksti);
    }
    Tulosta(rivi);
  }

  void Lisaa(const std::string& rivi) {
    SendDlgItemMessage(dialogi_, lista_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  }

 private:
  static void Tulosta(const std::string& rivi) {
    // Anything past the list width is cut off the printed line; list box rows are not cut.
    const int n = std::min(static_cast<int>(rivi.size()), LISTARIVIN_LEVEYS);
    Tulosta_Listarivi(TULOSTIN, rivi.c_str(), n);
  }

  HWND dialogi_;
  int lista_;
  int tabit_[SARAKKEITA] = {};
};

// A relay class's type put right: saved with the race and sent to the other PCs.
void Korjaa_Sarjan_Tyyppi(int sarja, int tyyppi) {
  Sarja& s = sarjat[sarja];
  // The old type bits are cleared first, since OR alone would mix the two type codes. The other
  // bits of the field stay.
  s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_STATUS);
}

}  // namespace

int Kilpailun_Tilanne(HWND dialogi, int lista) {
  if (sarjat == nullptr) return 0;
  if (dialogi == nullptr) {
    char otsikko[128];
    std::snprintf(otsikko, sizeof otsikko, "%s", Lue_Otsikko("KTOT", "Tilanne"));
    Tulosta_Sivun_Otsikko(TULOSTIN, LAJI_TILANNE, otsikko);
    Tulosta_Tyhja_Rivi(TULOSTIN);
  }
  Tilannerivit rivit(dialogi, lista);
  rivit.Otsikko();

  // Declared outside the class loop because the race totals are read from the same counters once
  // the loop has ended.
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  int osallistujia = 0, urheilijoita = 0, joukkueita = 0, osuuksilla = 0, riveja = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (Sarja_Kaytossa(ensimmainen)) {
    int sarja = ensimmainen;
    // The class order is walked as a ring: it ends on coming back to the first class or on meeting
    // a class not in use. The test comes last because at the start the current class is the first
    // one.
    do {
      Sarja& s = sarjat[sarja];
      const int tyyppi = Sarjan_Tyyppi(s);
      if (!Piilotettu_Sarja(s) && tyyppi != SARJATYYPPI_MIEHISTO && tyyppi != SARJATYYPPI_VIRTUAALI) {
        osallistujia += Laske_Sarjan_Tilastot(sarja, 1, laskurit);
        const int tuloksia = Tuloksia(s.Athletes, laskurit, false);
        std::string koodi = Kentan_Teksti(s.Class, sizeof s.Class);
        // Types without a case of their own get a + after the code and enter none of the three
        // closing counts, though their entrants are in the race total.
        switch (tyyppi) {
          case SARJATYYPPI_NORMAALI:
            urheilijoita += s.Athletes;
            break;
          case SARJATYYPPI_VIESTIJOUKKUE:
            joukkueita += s.Athletes;
            if (s.Legnumber != 0) Korjaa_Sarjan_Tyyppi(sarja, SARJATYYPPI_OSUUS);
            break;
          case SARJATYYPPI_OSUUS:
            osuuksilla += s.Athletes;
            if (s.Legnumber == 0) Korjaa_Sarjan_Tyyppi(sarja, SARJATYYPPI_VIESTIJOUKKUE);
            break;
          default:
            koodi += '+';
            break;
        }
        rivit.Rivi(koodi, s.Firststart, s.Athletes, tuloksia, laskurit, false);
        ++riveja;
      }
      sarja = Anna_Seuraava_Sarja(sarja);
    } while (sarja != ensimmainen && Sarja_Kaytossa(sarja));
  }

  int vapaita = 0;
  std::int32_t viimeinen_maali = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr) continue;
    if (k->ClassID < 1) {
      ++vapaita;
      continue;
    }
    // 86 400 001 and above mark a competitor not finished, not a late finish.
    if (k->Finishtime < static_cast<std::uint32_t>(EI_AIKAA))
      viimeinen_maali = std::max(viimeinen_maali, static_cast<std::int32_t>(k->Finishtime));
  }
  poistettuja = static_cast<std::int16_t>(vapaita);

  const std::string kisa = Kentan_Teksti(sarjat[0].Class, sizeof sarjat[0].Class);
  // The time column here shows the latest finish, not a first start; with no finisher it is given
  // the time 0.
  rivit.Rivi(kisa, viimeinen_maali, osallistujia, Tuloksia(osallistujia, laskurit, true), laskurit, true);
  if (dialogi == nullptr) {
    Tulosta_Mainos(0);
    char loppu[1] = "";
    tulostusrivi = Tulosta_Puskuri(8, loppu, 0);
    return riveja;
  }
  char teksti[128];
  // The number of free slots and the counts by class type go to the dialog only, as the printing
  // branch has already returned.
  if (vapaita > 0) {
    std::snprintf(teksti, sizeof teksti, "%8.8s\t%s %d", "   ", "Kilpailusta poistettuja", vapaita);
    rivit.Lisaa(teksti);
  }
  std::snprintf(teksti, sizeof teksti, "%s\tUrheilijoita %d\tJoukkueita %d\tOsuuksilla %d", kisa.c_str(),
                urheilijoita, joukkueita, osuuksilla);
  rivit.Lisaa(teksti);
  return riveja;
}
