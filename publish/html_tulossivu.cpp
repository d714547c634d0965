/*
 * Builds two HTML pages from a list of classes: a result page with rows per competitor and a front
 * page with one row per class. Both filter the class list, read the column layout of a settings
 * section, start the page frame, write their tables and end the frame. The page start may exchange
 * the output file, so the handle for all later writing is taken after it. The result page reuses
 * one work list of competitors for each class in turn.
 */
#include "publish/html_tulossivu.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "federation/kisatiedot.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "racedata/tilarivi.h"
#include "platform/prompt.h"
#include "publish/html_otsikot.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "publish/html_tulokset.h"
#include "publish/osallistujat.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "publish/html_seuratilanne.h"
#include "results/tulokset.h"
#include "results/tuloslistat.h"
#include "results/tulosteet.h"

namespace {

// These field numbers get special treatment here: 99 locates the name column, while 69, 223 and
// 224 are filled in by the front page itself instead of the general field formatter.
constexpr int KENTTA_NIMI = 99, KENTTA_SARJAN_NIMI = 69, KENTTA_ODOTTAVAT = 223, KENTTA_VALMIIT = 224;

bool Merkitty(char merkki) { return merkki == 'x' || merkki == 'X'; }

// The chosen classes that are in use, in the list's order.
std::vector<int> Valitut(const std::int16_t* sarjalista) {
  // A null list gives an empty result and a negative entry ends the list, while zeros and unusable
  // classes are skipped. With 3, 0, 5, -1 the result is 3, 5 if both are usable. Duplicates are
  // kept.
  std::vector<int> v;
  for (int i = 0; sarjalista != nullptr && sarjalista[i] >= 0 && i < MaximiSarjat + 1; ++i)
    if (sarjalista[i] >= 1 && Sarja_Kelpaa(sarjalista[i])) v.push_back(sarjalista[i]);
  return v;
}

// A virtual class has its number worked out at each call; other classes use the stored count.
int Sarjan_Jasenia(int sarja) {
  const Sarja& s = sarjat[sarja];
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI) return Laske_Yhdistelmasarjan_Tilanne(sarja);
  return s.Athletes;
}

}  // namespace

// The early returns of 0 come before the page start, so the file is then still untouched. A later
// 0 means that a page was written without result rows.
int Kirjoita_Tulossivu_HTML(int* tiedosto, const std::int16_t* sarjalista, const char* osio, int komento,
                            int tyhjakin) {
  const int listalaji =
      komento == KOMENTO_HIRVI_HTML || komento == KOMENTO_HIRVI_HTML_2 ? hirvitulosmalli : tulostuksen_rivimalli;
  const std::vector<int> valitut = Valitut(sarjalista);
  if (valitut.empty()) return 0;
  int osallistujia = 0;
  for (int sarja : valitut) osallistujia += Sarjan_Jasenia(sarja);
  // The flag lets a page through when the classes have no competitors, but not when no usable
  // class was chosen.
  if (osallistujia == 0 && !tyhjakin) return 0;

  Rivimalli malli{};
  if (Lue_Rivimalli(osio, ini_polku, &malli) < 1) {
    MessageBox(paaikkuna, "Tietosarakkeita ei ole määritetty", osio, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, osio, nullptr, 1);
  const int t = *tiedosto;

  // Two groups of columns decide how the page is divided. The first splits the table only when
  // courses differ, the second whenever there are several classes.
  bool valiajat = false, erittelyt = false;
  for (int i = 0; i < malli.sarakkeita && malli.sarake[i].kentta >= 1; ++i) {
    const int k = malli.sarake[i].kentta;
    if (k == 204 || k == 205 || k == 212 || k == 234) valiajat = true;
    if (k == 210 || k == 239 || k == 211) erittelyt = true;
  }
  const bool useita = valitut.size() > 1;
  bool erilliset = false;
  if (useita) {
    if (erittelyt) erilliset = true;
    // Comparing neighbours is enough: courses A, A, B differ at the second pair, and one
    // difference gives each class its own table.
    for (std::size_t i = 1; valiajat && i < valitut.size() && !erilliset; ++i)
      if (!Sarjoilla_Sama_Reitti(valitut[i - 1], valitut[i])) erilliset = true;
  }
  const bool yhteiset_otsikot = !erilliset && !malli.sarjansarakeotsikot;
  const int nimisolu = Kentan_Sarakenumero(&malli, KENTTA_NIMI);
  const int ensimmaisen_sarakkeet = Laske_Rivimallin_Sarakkeet(valitut.front(), &malli);

  std::vector<std::int16_t> lista;
  // The page has already been started, so a failed allocation still writes its end before
  // returning -1.
  try {
    lista.resize(static_cast<std::size_t>(Maximi) + 2);
  } catch (const std::bad_alloc&) {
    Kirjoita_HTML_Sivun_Loppu(t, osio, 1);
    return -1;
  }
  std::vector<std::int16_t> sarjat_listana(valitut.begin(), valitut.end());
  sarjat_listana.push_back(-1);

  // Tells whether a table is open. With separate tables the class index comes before the first
  // one, and each class opens its own.
  bool auki = false;
  if (!erilliset) {
    Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
    auki = true;
    if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &malli, ensimmaisen_sarakkeet, 1, 0, 0);
    if (useita) Kirjoita_Sarjaluettelo_HTML(t, listalaji, sarjat_listana.data(), 80, ensimmaisen_sarakkeet, 0);
  } else {
    if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &malli, ensimmaisen_sarakkeet, 1, 1, 0);
    Kirjoita_Sarjaluettelo_HTML(t, listalaji, sarjat_listana.data(), 80, 0, 0);
  }

  // Declared outside the class loop because the summary at the end of the page is written from the
  // same counters.
  Tilastolaskuri laskurit[9] = {};
  int riveja = 0;
  bool ensimmainen = true;
  for (int sarja : valitut) {
    const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
    // A class without results leaves no title row or table, and the next class can still count as
    // the first.
    if (maara < 1) continue;
    if (!auki) {
      Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
      auki = true;
    }
    const int sarakkeita = Laske_Rivimallin_Sarakkeet(sarja, &malli);
    const int etusarakkeita = nimisolu > 0 ? nimisolu : 1;
    // Shared column headings stand once above the first class title; otherwise the title comes
    // first and the headings under it.
    if (yhteiset_otsikot) {
      if (ensimmainen) Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, etusarakkeita, nullptr);
    } else {
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, etusarakkeita, nullptr);
      if (ensimmainen || malli.sarjansarakeotsikot) Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
    }
    ensimmainen = false;
    // Sorting must precede the placing, which goes by the list. Classes marked finished are left
    // as they are.
    if ((valiajat || erittelyt) && !(sarjat[sarja].LiputA & SARJA_A_VALMIS)) {
      Jarjesta_Tulosjarjestykseen(sarja, lista.data(), maara, 0);
      Aseta_Sijat(sarja, lista.data(), maara);
    }
    if (komento == KOMENTO_PARIT_HTML) {
      const int n = Kirjoita_Paririvit_HTML(t, sarja, &malli, sarakkeita);
      // The pair writer reports failure as -1, which must not reduce the row total.
      if (n > 0) riveja += n;
    } else {
      riveja += Kirjoita_Sarjan_Tulokset_HTML(t, &malli, sarakkeita, Maali_Tulostustarkkuus,
                                              static_cast<std::uint16_t>(sarja), lista.data(),
                                              static_cast<std::uint32_t>(maara), -1);
    }
    if (Seurakisan_Sarja(sarja))
      Kirjoita_Seuratilanne_HTML(t, sarja, lista.data(), &malli, 0, sarakkeita);
    // The counters are also needed when only the summary of the whole page is wanted, so counting
    // does not depend on the class summary being shown.
    if (Sarjatilasto || Tilastot) {
      const int jasenia = Laske_Sarjan_Tilastot(sarja, 1, laskurit);
      if (Sarjatilasto) Kirjoita_Osallistujayhteenveto(t, jasenia, laskurit, 2, sarakkeita, 2, 0);
    }
    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, osio, sarakkeita, 1);
    if (useita) Kirjoita_Takaisin_Sarjoihin_HTML(t, sarakkeita, malli.sarjahaku);
    if (erilliset) {
      Kirjoita_Teksti_Utf8(t, "</table>\r\n");
      auki = false;
    }
  }

  // The final summary needs a table around it. If the last one is already closed, a new one is
  // opened and the summary spans 2 columns instead of the layout's full width.
  if (Tilastot) {
    const bool avattu = !auki;
    if (!auki) Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
    Kirjoita_Osallistujayhteenveto(t, osallistujia, laskurit, 2, avattu ? 2 : malli.sarakkeita, 2, 1);
    Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  } else if (auki) {
    Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  }
  Kirjoita_HTML_Sivun_Loppu(t, osio, 1);

  char viesti[64];
  std::snprintf(viesti, sizeof viesti, "Tehty %d tulosriviä", riveja);
  Aseta_Tilarivin_Teksti(viesti, 4, 0);
  tilarivin_viestilaskuri = 6;
  return riveja;
}

// The layout is read first, so a missing one gives -1 even for an empty list. A class without
// competitors still gets its row as long as some other listed class has any.
int Kirjoita_Etusivu_HTML(int* tiedosto, const std::int16_t* sarjalista, const char* osio, int listalaji) {
  Rivimalli malli{};
  if (Lue_Rivimalli(osio, ini_polku, &malli) < 1) return -1;
  const std::vector<int> valitut = Valitut(sarjalista);
  int osallistujia = 0;
  for (int sarja : valitut) osallistujia += Sarjan_Jasenia(sarja);
  if (valitut.empty() || osallistujia == 0) return 0;

  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, osio, nullptr, 1);
  const int t = *tiedosto;
  Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
  char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
  char arvo[PITKAN_SARAKEARVON_KOKO + 1];
  int rivi = 0;
  for (int sarja : valitut) {
    // Fresh counters for each class keep one row's figures out of the next.
    Tilastolaskuri laskurit[9] = {};
    const int jasenia = Laske_Sarjan_Tilastot(sarja, 0, laskurit);
    if (rivi == 0) Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
    std::string r = rivi % 2 == 0 ? "<tr class='PARITON'>" : "<tr class='PARILLINEN'>";
    ++rivi;
    for (int i = 0; i < malli.sarakkeita && malli.sarake[i].kentta >= 1; ++i) {
      const Rivimalli::Sarake& c = malli.sarake[i];
      Avaa_HTML_solu(avaus, i, &malli, 0, 0);
      Sulje_HTML_solu(sulku, i, &malli, 0);
      r += avaus;
      if (c.kentta == KENTTA_SARJAN_NIMI) {
        // The link names the page that the class's file gets: only safe characters.
        char tunniste[64];
        Muodosta_Sarjan_Tiedostotunniste(sarja, tunniste);
        char nimi[41];
        nimi[Kentta_Tekstiksi(nimi, sarjat[sarja].Classname, 40)] = '\0';
        r += "<a href=\"" + Html_Teksti(tunniste) + ".htm\">" + Html_Teksti(nimi) + "</a>";
      } else if (c.kentta == KENTTA_ODOTTAVAT) {
        r += std::to_string(laskurit[TILASTO_ODOTTAA].maara);
      } else if (c.kentta == KENTTA_VALMIIT) {
        // Whoever is not waiting counts as done: 25 members with 7 waiting give 18.
        r += std::to_string(jasenia - laskurit[TILASTO_ODOTTAA].maara);
      } else {
        int n = Muotoile_Kentan_Arvo(c.kentta, arvo, -1, sarja, Maali_Tulostustarkkuus, 0, 1, Merkitty(c.merkit[0]),
                                     Merkitty(c.merkit[1]), 0);
        // An empty or failed value becomes one character, a dash if the column's second mark is
        // set and otherwise a space. Setting the length to 1 puts the terminator right after it.
        if (n <= 0) arvo[0] = Merkitty(c.merkit[1]) ? '-' : ' ', n = 1;
        arvo[n] = '\0';
        r += arvo;
      }
      r += sulku;
    }
    r += "</tr>\n";
    Kirjoita_Teksti_Utf8(t, r);
  }
  Kirjoita_Teksti_Utf8(t, "</table>\n");
  Kirjoita_HTML_Sivun_Loppu(t, osio, 1);
  return 0;
}
