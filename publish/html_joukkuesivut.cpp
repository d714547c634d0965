/*
 * Writes the HTML pages of team, relay and pair classes: a results page with extra rows under each
 * team, and two-section pages where team columns and member columns share one table, for results,
 * line-ups and pairs. Each writer reads its line models from ini_polku, filters the caller's class
 * list into a vector ended by -1, starts the page, goes through the classes and closes the page.
 * The two results pages for teams take their row order from Kirjoitusjarjestys, and the pair page
 * takes its order from Jarjesta_Parit. The two-section writers share Kaksiosainen, whose one
 * Joukkuetaulu is refilled for each class and each team before the row writer reads it. The work
 * lists are refilled as well, so everything that needs a class's list has to run before the next
 * class is fetched.
 */
#include "publish/html_joukkuesivut.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "federation/kisatiedot.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "platform/prompt.h"
#include "publish/html_otsikot.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_tulokset.h"
#include "publish/joukkuerivit.h"
#include "publish/osallistujat.h"
#include "publish/viestirivit.h"
#include "results/johtajat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"
#include "publish/html_seuratilanne.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr int OTSIKKOLAJI_TULOKSET = 1;

bool On_Viestisarja(const Sarja& s) {
  return Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE || (s.LiputC & SARJA_C_VIESTIN_SARJA);
}
// Joukkuesarjat asks On_Viestisarja first, so a class that meets both tests counts as a relay.
bool On_Joukkuesarja(const Sarja& s) {
  return Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE || (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO) ||
         (s.Sporttype_Family == LAJI_YLEISURHEILU && s.Sporttype_Discipline == 16);
}

// The chosen team and relay classes, ended by -1; empty when nothing may be
// written (relays and team classes mixed, or no competitors at all).
std::vector<std::int16_t> Joukkuesarjat(const std::int16_t* sarjalista) {
  std::vector<std::int16_t> valitut;
  bool viesteja = false, joukkueita = false, yksiloita = false;
  int kilpailijoita = 0;
  // The list ends at the first value that is zero or negative, and a null list counts as empty.
  // Individual classes are noted for the message but not kept, and their competitors are left out
  // of the sum, so a list of individual classes alone also ends up empty.
  for (int i = 0; sarjalista != nullptr && sarjalista[i] > 0; ++i) {
    const int s = sarjalista[i];
    if (!Sarja_Kaytossa(s)) continue;
    if (On_Viestisarja(sarjat[s])) {
      viesteja = true;
    } else if (On_Joukkuesarja(sarjat[s])) {
      joukkueita = true;
    } else {
      yksiloita = true;
      continue;
    }
    valitut.push_back(static_cast<std::int16_t>(s));
    kilpailijoita += sarjat[s].Athletes;
  }
  if (viesteja && joukkueita) {
    MessageBox(paaikkuna, "Joukkuekisojen ja viestien sekatulostus", "Tarkista", MB_OK);
    return {};
  }
  if (yksiloita) MessageBox(paaikkuna, "Mukana myös yksilösarjoja", "Niitä ei tulosteta", MB_OK | MB_ICONINFORMATION);
  if (kilpailijoita < 1) return {};
  // The writers loop until a value that is not positive, so the mark must be there. It also counts
  // in size(): one class gives size 2, and size() > 2 means at least two classes.
  valitut.push_back(-1);
  return valitut;
}

// The message box carries the model's section name as its title, so the user sees which section of
// the settings has no columns.
bool Mallissa_Sarakkeita(const Rivimalli& malli) {
  if (malli.sarakkeita > 0) return true;
  MessageBox(paaikkuna, "Ei määritetty tietosarakkeita", malli.osio, MB_OK | MB_ICONINFORMATION);
  return false;
}

void Kirjoita(int tiedosto, const std::string& teksti) { Kirjoita_Teksti_Utf8(tiedosto, teksti); }

// The status groups by the print options: "LCHK", "I", "PT".
std::string Tilaryhmat() {
  // The order of the letters is the order in which the groups are written, as Kirjoitusjarjestys
  // goes through the string from left to right. With Tulostus_Keskeytykset and
  // Tulostus_Poissaolijat on and Tulostus_Vaintulos off the result is "LCHKPT"; with all three off
  // it is empty and only ranked teams remain.
  std::string kirjaimet;
  if (Tulostus_Keskeytykset) kirjaimet += "LCHK";
  if (Tulostus_Vaintulos) kirjaimet += "I";
  if (Tulostus_Poissaolijat) kirjaimet += "PT";
  return kirjaimet;
}

// The teams of a class in writing order: the ranked ones with their rank,
// then the status groups with rank 0; each team once.
struct Kirjoitettava {
  int joukkue;
  int sija;
};
std::vector<Kirjoitettava> Kirjoitusjarjestys(const std::int16_t* lista, int n, bool ulkopuoliset) {
  std::vector<Kirjoitettava> jarjestys;
  // Marks positions in lista, not competitor numbers. The callers skip a class with n below 1, so
  // the size is positive here.
  std::vector<bool> mukana(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    // A team with a final result but outside the competition is held back here. It can then be
    // written only through the 'U' group, with rank 0.
    if (k == nullptr || !On_Lopputulos(lista[i]) || (k->Flags & TILA_ULKOPUOLINEN)) continue;
    jarjestys.push_back({lista[i], k->Rank});
    mukana[static_cast<std::size_t>(i)] = true;
  }
  // Those outside the competition come right after the ranked ones.
  const std::string ryhmat = (ulkopuoliset ? "U" : "") + Tilaryhmat();
  // Each group searches the whole list from its start, so the teams inside a group keep the order
  // of lista. The search returns a position, and going on from i + 1 is what moves it forward.
  for (char ryhma : ryhmat) {
    for (int i = Seuraava_Tilan_Kilpailija(0, lista, n, ryhma); i >= 0;
         i = Seuraava_Tilan_Kilpailija(i + 1, lista, n, ryhma)) {
      // A team may fit more than one letter; the first group that meets it keeps it, and the later
      // ones pass it by.
      if (mukana[static_cast<std::size_t>(i)]) continue;
      // A competitor outside the competition is written only in its own group.
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (ryhma != 'U' && (k->Flags & TILA_ULKOPUOLINEN)) continue;
      jarjestys.push_back({lista[i], 0});
      mukana[static_cast<std::size_t>(i)] = true;
    }
  }
  return jarjestys;
}

// The page's status counters and what the summaries need of them.
struct Yhteenveto {
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  int osallistujia = 0;
  void Sarja(int tiedosto, int sarja, int otsikkovali, int sarakkeita) {
    // The class is counted even when only Tilastot is on, because Kaikki needs the sum at the end
    // of the page. Call this once per class, or osallistujia counts the same people twice.
    if (!Sarjatilasto && !Tilastot) return;
    const int n = Laske_Sarjan_Tilastot(sarja, 1, laskurit);
    osallistujia += n;
    if (Sarjatilasto) Kirjoita_Osallistujayhteenveto(tiedosto, n, laskurit, otsikkovali, sarakkeita, 2, 0);
  }
  void Kaikki(int tiedosto, int otsikkovali, int sarakkeita) {
    if (Tilastot) Kirjoita_Osallistujayhteenveto(tiedosto, osallistujia, laskurit, otsikkovali, sarakkeita, 2, 1);
  }
};

// The class footer and, when asked, the row back to the class list.
void Sarjan_Loppu(int tiedosto, int sarja, const char* osio, int sarakkeita, bool linkki, bool haku,
                  const char* muoto) {
  Kirjoita_Sarjan_Alatunniste_HTML(sarja, tiedosto, osio, sarakkeita, OTSIKKOLAJI_TULOKSET);
  if (linkki) Kirjoita_Takaisin_Sarjoihin_HTML(tiedosto, sarakkeita, haku, muoto);
}

// A work list for every competitor slot and the end mark; never shorter than
// a relay team's legs, which a race of few competitors may outnumber.
std::unique_ptr<std::int16_t[]> Tyolista() {
  // The relay branches write slots 0 to the number of legs, one more than there are legs, and the
  // end mark needs room too, hence the + 2. The slots are not initialised, and the result is null
  // when memory runs out, which each caller turns into a negative return value.
  const int n = std::max(Kilpailijoita_Varattu(), OSUUKSIA_ENINTAAN) + 2;
  return std::unique_ptr<std::int16_t[]>(new (std::nothrow) std::int16_t[static_cast<std::size_t>(n)]);
}

// Restores the program-wide extra-row kind when the page ends.
struct Lisarivin_Palautus {
  // Takes the value when the object is made, so it must be created before the first class sets
  // tulostuksen_historia. The destructor then puts it back on whichever path the function returns.
  int aiempi = tulostuksen_historia;
  ~Lisarivin_Palautus() { tulostuksen_historia = aiempi; }
};

}  // namespace

// Returns the number of teams written, 0 when no class qualifies and -1 when the work list can't
// be allocated. Both early returns come before the page is started, so nothing has been written to
// the file by then.
int Kirjoita_Joukkuekisat_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista) {
  Rivimalli malli{};
  Lue_Rivimalli("OmaHTML", ini_polku, &malli);
  const std::vector<std::int16_t> valitut = Joukkuesarjat(sarjalista);
  if (valitut.empty()) return 0;
  auto lista = Tyolista();
  if (!lista) return -1;
  Lisarivin_Palautus palautus;
  const bool monta = valitut.size() > 2;
  const char* osio = "OmaHTML";
  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, osio, nullptr, OTSIKKOLAJI_TULOKSET);
  // Read only after the page start, which gets the handle through the pointer.
  const int t = *tiedosto;
  // The column count before any class is known: the first class's.
  const int alkusarakkeita = Laske_Rivimallin_Sarakkeet(valitut[0], &malli);
  // The class list stands before the table here, so it gets 0 as its column count; the two-section
  // pages write it inside the table and pass their full width.
  if (monta) Kirjoita_Sarjaluettelo_HTML(t, listalaji, valitut.data(), 0, 0, malli.sarjahaku);
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &malli, alkusarakkeita, 1, 1, 0);
  // The table is opened by the first class that has anyone in its list, not before the loop. If
  // every class is skipped, no table is opened, and the end of the function leaves out the closing
  // tag and the totals.
  bool taulukko = false;
  Yhteenveto yhteenveto;
  int rivi = 0, kirjoitettu = 0;
  bool otsikot = false;
  for (std::size_t v = 0; valitut[v] > 0; ++v) {
    const int sarja = valitut[v];
    const int n = Hae_Sarjan_Tulosjarjestys(sarja, lista.get());
    if (n < 1) continue;
    // The rows of the class ask places at the same points: sorted once per class.
    Sijamuisti sijat;
    const Sarja& s = sarjat[sarja];
    const bool viesti = On_Viestisarja(s);
    const int osuuksia = viesti ? s.Legs : 0;
    const int urheilijoita =
        static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    // The row writers take no argument for this; it is a program-wide setting, which is why
    // Lisarivin_Palautus guards it.
    tulostuksen_historia = viesti ? 9 : 8;
    const int sarakkeita = Laske_Rivimallin_Sarakkeet(sarja, &malli);
    if (!taulukko) {
      Kirjoita(t, "\r\n");
      Kirjoita(t, Taulukon_Alku(malli));
      taulukko = true;
      // In the first class the column headings come above the class heading. In later classes the
      // class heading comes first, and the column headings are repeated under it only if the model
      // asks for them.
      Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
      otsikot = true;
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, 1, nullptr);
    } else {
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, 1, nullptr);
      if (malli.sarjansarakeotsikot || !otsikot) Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
    }
    // Counts the warnings met while the rows are written: the team's own, plus what the leg or
    // athlete rows report back. The warnings block below is written only when the sum is above
    // zero, so its heading never stands there for a class without any.
    int pidetyt = 0;
    for (const Kirjoitettava& j : Kirjoitusjarjestys(lista.get(), n, true)) {
      const Kilpailija* k = Kilpailija_Paikassa(j.joukkue);
      Kirjoita_Tulosrivi_HTML(t, j.joukkue, sarja, j.sija, &malli, sarakkeita, 0, rivi, k->Totaltime, MAALIPISTE);
      if (varoitukset && (k->Flags & TILA_KOMMENTTI)) ++pidetyt;
      if (viesti) {
        if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && SPOMAERITTELY)
          pidetyt += Kirjoita_Joukkuerivit_HTML(t, j.joukkue, osuuksia, urheilijoita, rivi);
        else
          pidetyt += Kirjoita_Osuusrivit_HTML(t, j.joukkue, &malli, sarakkeita, osuuksia, sarakkeita, rivi);
      }
      ++rivi;
      ++kirjoitettu;
    }
    if (pidetyt > 0) {
      char otsikko[256];
      std::snprintf(otsikko, sizeof otsikko, "<tr class='VARO' style='text-align:left'><td colspan=%d>%s</td></tr>\r\n",
                    sarakkeita, Html_Teksti(Lue_Otsikko("VARO", "Varoitukset")).c_str());
      Kirjoita(t, otsikko);
      int pariteetti = 0;
      // This goes through the fetched list itself, not the writing order, so the comments follow
      // the order of lista.
      for (int i = 0; i < n && lista[i] >= 0; ++i) {
        // The return value is added to the counter and its lowest bit picks the stripe. After
        // returns of 1, 0 and 1 the counter is 2 and the next row gets stripe 0, so a call that
        // returns 0 does not disturb the alternation.
        pariteetti += Kirjoita_Kommenttirivi_Html(t, lista[i], &malli, sarakkeita, pariteetti & 1);
        const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
        if (k == nullptr) continue;
        if (viesti) {
          for (int o = 1; o <= osuuksia; ++o) {
            const int juoksija = Hae_Osuuden_Juoksija(lista[i], o);
            // A leg without a runner gives a negative number and is passed over.
            if (juoksija >= 0) pariteetti += Kirjoita_Kommenttirivi_Html(t, juoksija, &malli, sarakkeita, pariteetti & 1);
          }
        } else {
          // One slot more than the limit given to the call, for the list's end mark.
          std::int16_t jasenet[PARIRIVIN_JASENIA + 1];
          const int m = Hae_Joukkueen_Jasenet(lista[i], jasenet, PARIRIVIN_JASENIA, 0, false);
          for (int q = 0; q < m; ++q)
            pariteetti += Kirjoita_Kommenttirivi_Html(t, jasenet[q], &malli, sarakkeita, pariteetti & 1);
        }
      }
    }
    // Needs lista as it was fetched for this class, so it has to come before the next round of the
    // loop.
    if (Seurakisan_Sarja(sarja)) Kirjoita_Seuratilanne_HTML(t, sarja, lista.get(), &malli, 0, sarakkeita);
    yhteenveto.Sarja(t, sarja, 2, sarakkeita);
    Sarjan_Loppu(t, sarja, osio, sarakkeita, monta, malli.sarjahaku,
                 "<tr class='SARJALUETTELO' style='text-align:left'><td colspan=%d><A HREF=\"#Sarjat\">%s</A></td></tr>"
                 "\r\n");
  }
  if (taulukko) {
    yhteenveto.Kaikki(t, 2, alkusarakkeita);
    Kirjoita(t, "</table>\r\n");
  }
  Kirjoita_HTML_Sivun_Loppu(t, osio, OTSIKKOLAJI_TULOKSET);
  return kirjoitettu;
}

namespace {

// The page skeleton of the two-section writers; tee_sarja writes one class's
// rows and returns false when a work list ran out.
struct Kaksiosainen {
  Joukkuetaulu taulu{};
  int kokonaissarakkeita = 0;
  int jasensarakkeita = 0;
};

// Reads the member model first and then the team model, and stops with a message at the first one
// that has no columns. The callers do this before starting the page, so a failure leaves the file
// untouched.
bool Lue_Kaksiosaiset_Mallit(Kaksiosainen* k, const char* jasenosio, const char* joukkueosio) {
  Lue_Rivimalli(jasenosio, ini_polku, &k->taulu.jasenmalli);
  if (!Mallissa_Sarakkeita(k->taulu.jasenmalli)) return false;
  Lue_Rivimalli(joukkueosio, ini_polku, &k->taulu.joukkuemalli);
  if (!Mallissa_Sarakkeita(k->taulu.joukkuemalli)) return false;
  // A bad grid leaves the team section without columns.
  Rakenna_Joukkuerivin_Sarakkeet(&k->taulu);
  k->jasensarakkeita = Jasensarakkeet(&k->taulu.jasenmalli);
  // The grid must be built first, since joukkuesarakkeita is part of the sum. With 6 team columns
  // and 4 member columns the full width is 10, and the headings, class rows and footers that span
  // the table use that number.
  k->kokonaissarakkeita = k->taulu.joukkuesarakkeita + k->jasensarakkeita;
  return true;
}

void Kaksiosaisen_Alku(int* tiedosto, int listalaji, const char* osio, const Kaksiosainen& k,
                       const std::vector<std::int16_t>& valitut, bool viiva) {
  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, osio, nullptr, OTSIKKOLAJI_TULOKSET);
  const int t = *tiedosto;
  if (viiva) Kirjoita(t, Sarjaotsikkoviivat ? "<hr>\r\n" : "\r\n");
  Kirjoita(t, Taulukon_Alku(k.taulu.joukkuemalli));
  if (valitut.size() > 2)
    Kirjoita_Sarjaluettelo_HTML(t, listalaji, valitut.data(), 0, k.kokonaissarakkeita,
                                k.taulu.joukkuemalli.sarjahaku);
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &k.taulu.joukkuemalli, k.kokonaissarakkeita, 1, 0, 0);
  // The column headings are written either once here or under each class heading by
  // Kaksiosaisen_Sarjarivi. Both test the same field with opposite sense, so a page gets one kind
  // and not both.
  if (!k.taulu.joukkuemalli.sarjansarakeotsikot) Kirjoita_HTML_Otsikkorivi(t, &k.taulu);
}

void Kaksiosaisen_Sarjarivi(int t, int sarja, const Kaksiosainen& k) {
  Kirjoita_HTML_Sarjarivi(t, sarja, k.kokonaissarakkeita, k.jasensarakkeita, nullptr);
  if (k.taulu.joukkuemalli.sarjansarakeotsikot) Kirjoita_HTML_Otsikkorivi(t, &k.taulu);
}

}  // namespace

// Returns 0 both for a finished page and when there was nothing to write; only a failed allocation
// gives a negative value. The caller can't read a team count from it.
int Kirjoita_Joukkuetulokset_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista) {
  auto k = std::make_unique<Kaksiosainen>();
  if (!Lue_Kaksiosaiset_Mallit(k.get(), "Viejatulos_rivi", "Joukkuetulos_rivi")) return 0;
  const std::vector<std::int16_t> valitut = Joukkuesarjat(sarjalista);
  if (valitut.empty()) return 0;
  auto lista = Tyolista();
  if (!lista) return -2;
  auto jasenet = Tyolista();
  if (!jasenet) return -3;
  const char* osio = "Joukkuetulos_rivi";
  Kaksiosaisen_Alku(tiedosto, listalaji, osio, *k, valitut, true);
  const int t = *tiedosto;
  Joukkuetaulu& taulu = k->taulu;
  taulu.tiedosto = t;
  taulu.sarjalista = valitut.data();
  // Joukkuetaulu borrows this pointer, as it does the class list above. Both owners are locals of
  // this function and must outlive the last call that uses taulu.
  taulu.jasenet = jasenet.get();
  Yhteenveto yhteenveto;
  int rivi = 0;
  for (std::size_t v = 0; valitut[v] > 0; ++v) {
    const int sarja = valitut[v];
    const int n = Hae_Sarjan_Tulosjarjestys(sarja, lista.get());
    if (n < 1) continue;
    const Sarja& s = sarjat[sarja];
    const bool viesti = (s.LiputC & SARJA_C_VIESTIN_SARJA) || Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE;
    // The changeover columns ask places at the same distances: sorted once per class.
    Sijamuisti sijat;
    taulu.sarja = sarja;
    taulu.tarkkuus = static_cast<std::uint8_t>(Sarjan_Tulostustarkkuus(sarjat[sarja]));
    Kaksiosaisen_Sarjarivi(t, sarja, *k);
    // With false there is no 'U' group, and the other groups pass over teams outside the
    // competition, so such teams do not appear on this page at all.
    for (const Kirjoitettava& j : Kirjoitusjarjestys(lista.get(), n, false)) {
      if (viesti) {
        std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
        const int osuuksia = std::min<int>(s.Legs, OSUUKSIA_ENINTAAN);
        // Filled first so that a leg which Kokoa_Viestijoukkue leaves alone reads as missing and
        // becomes -1 in the member list.
        for (auto& o : osuudet) o = EI_OSUUTTA;
        Kokoa_Viestijoukkue(j.joukkue, osuudet, osuuksia, nullptr);
        for (int o = 0; o <= osuuksia; ++o)
          jasenet[o] = osuudet[o] == EI_OSUUTTA ? -1 : static_cast<std::int16_t>(osuudet[o]);
        // Legs are numbered from 1, so the member rows start from slot 1. With 4 legs, slots 0 to
        // 4 are copied and slots 1 to 4 are shown. In a team class the members start from slot 0
        // instead.
        taulu.jasenten_alku = 1;
        taulu.jasenia = osuuksia;
        // The status groups of a team sprint show one row per athlete.
        const int urheilijoita = static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                                                  SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
        // With 2 athletes and 6 legs, a team with rank 0 gets 2 member rows while a ranked one
        // gets all 6.
        if (j.sija == 0 && s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && urheilijoita > 0)
          taulu.jasenia = std::min(urheilijoita, osuuksia);
      } else {
        taulu.jasenten_alku = 0;
        taulu.jasenia = Hae_Joukkueen_Jasenet(j.joukkue, jasenet.get(), Kilpailijoita_Varattu(), 0, false);
      }
      Kirjoita_Joukkueen_HTML_rivit(t, j.joukkue, j.sija, rivi, &taulu, k->kokonaissarakkeita);
      ++rivi;
    }
    if (Seurakisan_Sarja(sarja))
      Kirjoita_Seuratilanne_HTML(t, sarja, lista.get(), &taulu.joukkuemalli, 0, k->kokonaissarakkeita);
    yhteenveto.Sarja(t, sarja, taulu.joukkuesarakkeita, k->kokonaissarakkeita);
    // This page links back after every class, one or many.
    Sarjan_Loppu(t, sarja, osio, k->kokonaissarakkeita, true, taulu.joukkuemalli.sarjahaku,
                 "<tr class='SARJALUETTELO'><td colspan='%d'><a href=\"#Sarjat\">%s</a></td></tr>\r\n");
  }
  yhteenveto.Kaikki(t, taulu.joukkuesarakkeita, k->kokonaissarakkeita);
  // Kaksiosaisen_Alku has always opened the table by now, so it is closed without a test, even if
  // every class was empty.
  Kirjoita(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, osio, OTSIKKOLAJI_TULOKSET);
  return 0;
}

// Returns the number of teams written. Unlike the results pages it uses no Joukkuesarjat: relays
// and team classes may be on the same page, no message is shown about the choice, and the page is
// written even when no class qualifies.
int Kirjoita_Joukkuekokoonpanot_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista) {
  auto k = std::make_unique<Kaksiosainen>();
  if (!Lue_Kaksiosaiset_Mallit(k.get(), "Vieja_rivi", "Joukkue_rivi")) return 0;
  auto lista = Tyolista();
  if (!lista) return -2;
  auto jasenet = Tyolista();
  if (!jasenet) return -3;
  // Only classes that have line-ups: the class list links to nothing else.
  std::vector<std::int16_t> valitut;
  // The count limit stops the loop even if the list has no end mark.
  for (int i = 0; sarjalista != nullptr && sarjalista[i] > 0 && i <= MaximiSarjat; ++i) {
    const int sarja = sarjalista[i];
    if (!Sarja_Kelpaa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    if (On_Viestisarja(s) || Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE ||
        (s.Sporttype_Family == LAJI_YLEISURHEILU && s.Sporttype_Discipline == 16))
      valitut.push_back(static_cast<std::int16_t>(sarja));
  }
  valitut.push_back(-1);
  const char* osio = "Joukkue_rivi";
  constexpr int OTSIKKOLAJI_LAHTOLISTA = 0;
  Kirjoita_HTML_Sivun_Alku(tiedosto, listalaji, nullptr, osio, nullptr, OTSIKKOLAJI_LAHTOLISTA);
  const int t = *tiedosto;
  Joukkuetaulu& taulu = k->taulu;
  Kirjoita(t, std::string("<br>") + (Sarjaotsikkoviivat ? "<hr>" : "") + "\r\n");
  Kirjoita(t, Taulukon_Alku(taulu.joukkuemalli));
  if (Ratatiedot) Kirjoita_Tuomaristo_Html(t, &taulu.joukkuemalli, k->kokonaissarakkeita, 1, 0, 0);
  if (valitut.size() > 2)
    Kirjoita_Sarjaluettelo_HTML(t, listalaji, valitut.data(), 0, k->kokonaissarakkeita, taulu.joukkuemalli.sarjahaku);
  if (!taulu.joukkuemalli.sarjansarakeotsikot) Kirjoita_HTML_Otsikkorivi(t, &taulu);
  taulu.tiedosto = t;
  taulu.sarjalista = valitut.data();
  taulu.jasenet = jasenet.get();
  // No larger than what Tyolista allocates, so the loops that clear jasenet up to this number stay
  // inside the list.
  const int paikkoja = Kilpailijoita_Varattu() + 2;
  int joukkueita = 0;
  for (std::size_t v = 0; valitut[v] > 0; ++v) {
    const int sarja = valitut[v];
    const Sarja& s = sarjat[sarja];
    const bool viesti = On_Viestisarja(s);
    // Never more members than the work list holds.
    const int naytettavia = std::min<int>(viesti ? std::min<int>(s.Legs, OSUUKSIA_ENINTAAN) : s.Teamsize, paikkoja - 2);
    const int n = Hae_Sarjan_Kilpailijat(sarja, lista.get(), 21);
    if (n < 1) continue;
    Merkitse_Arvotuksi(sarja);
    taulu.sarja = sarja;
    taulu.tarkkuus = static_cast<std::uint8_t>(Sarjan_Tulostustarkkuus(s));
    Kaksiosaisen_Sarjarivi(t, sarja, *k);
    int rivi = 0;
    for (int i = 0; i < n && lista[i] >= 0; ++i) {
      const int joukkue = lista[i];
      const Kilpailija* jk = Kilpailija_Paikassa(joukkue);
      if (jk == nullptr) continue;
      // With the DNS switch on, one of these flags is enough to leave the team out.
      if (DNS && (jk->Flags & (TILA_DNS | TILA_NPS | TILA_YRITYKSET_TAYNNA))) continue;
      // The list is shared by all teams and a row shows naytettavia slots however many members
      // were found. Without the reset, a team with 3 of 4 members would show the previous team's
      // fourth.
      for (int q = 0; q < paikkoja; ++q) jasenet[q] = -1;
      int loydetty = 0;
      if (viesti) {
        std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
        for (auto& o : osuudet) o = EI_OSUUTTA;
        Kokoa_Viestijoukkue(joukkue, osuudet, naytettavia, nullptr);
        for (int o = 0; o <= naytettavia; ++o) {
          jasenet[o] = osuudet[o] == EI_OSUUTTA ? -1 : static_cast<std::int16_t>(osuudet[o]);
          // Slot 0 is copied but not counted, since it is no leg and is not shown.
          if (o > 0 && osuudet[o] != EI_OSUUTTA) ++loydetty;
        }
        taulu.jasenten_alku = 1;
      } else {
        loydetty = Hae_Joukkueen_Jasenet(joukkue, jasenet.get(), naytettavia, 26, false);
        // The list's end mark would read as a member slot.
        for (int q = std::max(loydetty, 0); q < paikkoja; ++q) jasenet[q] = -1;
        taulu.jasenten_alku = 0;
      }
      // A team without a single member gets no row and is not counted.
      if (loydetty < 1) continue;
      // The places to show, not the members found: a missing second leg stays as an empty place
      // between the first and the third.
      taulu.jasenia = naytettavia;
      Kirjoita_Joukkueen_HTML_rivit(t, joukkue, jk->Rank, rivi, &taulu, k->kokonaissarakkeita);
      ++rivi;
      ++joukkueita;
    }
    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, osio, k->kokonaissarakkeita, OTSIKKOLAJI_LAHTOLISTA);
    Kirjoita_Takaisin_Sarjoihin_HTML(t, k->kokonaissarakkeita, false,
                                     "<tr class='SARJALUETTELO'><td colspan='%d'><a href=\"#Sarjat\">%s</a></td></tr>\r\n");
  }
  Kirjoita(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, osio, OTSIKKOLAJI_LAHTOLISTA);
  return joukkueita;
}

namespace {

// Pairs with equal results share a rank. The caller compares a row only with the one before it, so
// this works because equal rows stand next to each other after sorting.
bool Samat_Tulokset(const Paririvi& a, const Paririvi& b) {
  return a.Aika == b.Aika && a.Matka == b.Matka && a.Tila == b.Tila;
}

// The member that stands for the pair: from the deciding one downwards the
// first with a result, else member 0; -1 when an empty place comes first.
int Parin_Edustaja(const Sarja& s, const Paririvi& r) {
  int ratkaiseva = 0;
  // The deciding place is counted from 1 and the member array from 0: place 2 gives index 1, so
  // member 1 is tried first and then member 0. A value outside the array falls back to member 0.
  if (s.LiputB & SARJA_B_YHDEN_TULOS) ratkaiseva = Sarjan_Maaraava_Sija(s) - 1;
  if (ratkaiseva < 0 || ratkaiseva >= PARIRIVIN_JASENIA) ratkaiseva = 0;
  for (int i = ratkaiseva; i >= 0; --i) {
    if (r.Jasenet[i] < 0) return -1;
    if (Anna_Tilaluokka(r.Jasenet[i]) == TILALUOKKA_TULOS) return r.Jasenet[i];
  }
  // Reached only after the loop has passed index 0, so member 0 exists here, though without a
  // result.
  return r.Jasenet[0];
}

}  // namespace

// Returns the number of pairs written, 0 when the list is empty or a model has no columns, and -1
// when memory runs out. Classes are not filtered by type here, only by Sarja_Kaytossa.
int Kirjoita_Paritulokset_HTML(int* tiedosto, const std::int16_t* sarjalista) {
  if (sarjalista == nullptr || sarjalista[0] <= 0) return 0;
  auto k = std::make_unique<Kaksiosainen>();
  if (!Lue_Kaksiosaiset_Mallit(k.get(), "UrheHTML", "PariHTML")) return 0;
  std::vector<std::int16_t> valitut;
  for (int i = 0; sarjalista[i] > 0; ++i)
    if (Sarja_Kaytossa(sarjalista[i])) valitut.push_back(sarjalista[i]);
  valitut.push_back(-1);
  const char* osio = "PariHTML";
  Kaksiosaisen_Alku(tiedosto, LISTALAJI_PARIT, osio, *k, valitut, false);
  const int t = *tiedosto;
  Joukkuetaulu& taulu = k->taulu;
  taulu.tiedosto = t;
  taulu.sarjalista = valitut.data();
  Yhteenveto yhteenveto;
  int rivi = 0, kirjoitettu = 0;
  const bool monta = valitut.size() > 2;
  for (std::size_t v = 0; valitut[v] > 0; ++v) {
    const int sarja = valitut[v];
    const Sarja& s = sarjat[sarja];
    // A virtual class gets its size from a call made here; other classes use their stored count.
    // The size sets both the room for the rows and the limit given to Jarjesta_Parit.
    const int jasenia = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI ? Laske_Yhdistelmasarjan_Tilanne(sarja) : s.Athletes;
    if (jasenia < 1) continue;
    std::vector<Paririvi> rivit;
    try {
      rivit.resize(static_cast<std::size_t>(jasenia) + 1);
    } catch (const std::bad_alloc&) {
      // The page is already open at this point, so the table and the page are closed before giving
      // up. The classes written earlier stay in the file although the return value is -1.
      Kirjoita(t, "</table>\r\n");
      Kirjoita_HTML_Sivun_Loppu(t, osio, OTSIKKOLAJI_TULOKSET);
      return -1;
    }
    const int pareja = Jarjesta_Parit(sarja, rivit.data(), jasenia);
    if (pareja < 1) continue;
    taulu.sarja = sarja;
    taulu.tarkkuus = static_cast<std::uint8_t>(Sarjan_Tulostustarkkuus(sarjat[sarja]));
    Kaksiosaisen_Sarjarivi(t, sarja, *k);
    int sija = 0;
    for (int i = 0; i < pareja; ++i) {
      const Paririvi& r = rivit[static_cast<std::size_t>(i)];
      // Equal rows share the rank; the next different one counts them all.
      if (i == 0 || !Samat_Tulokset(r, rivit[static_cast<std::size_t>(i) - 1])) sija = i + 1;
      const int edustaja = Parin_Edustaja(s, r);
      // The rank is worked out before this test, so a pair left out still uses up its place: if
      // the second of three different pairs is skipped, the third is still shown as 3.
      if (edustaja < 0) continue;
      // Members are counted up to the first empty place, so anyone stored after a gap would not be
      // shown.
      int m = 0;
      while (m < PARIRIVIN_JASENIA && r.Jasenet[m] >= 0) ++m;
      taulu.jasenia = m;
      taulu.jasenten_alku = 0;
      Kirjoita_Parin_HTML_rivit(t, sarja, edustaja, r.Jasenet, sija, rivi, &taulu, k->kokonaissarakkeita);
      ++rivi;
      ++kirjoitettu;
    }
    yhteenveto.Sarja(t, sarja, 2, k->kokonaissarakkeita);
    Sarjan_Loppu(t, sarja, osio, k->kokonaissarakkeita, monta, taulu.joukkuemalli.sarjahaku,
                 "<tr class='SARJALUETTELO'><td colspan=%d><a href=\"#Sarjat\">%s</a></td></tr>\r\n");
  }
  yhteenveto.Kaikki(t, 2, k->kokonaissarakkeita);
  Kirjoita(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, osio, OTSIKKOLAJI_TULOKSET);
  return kirjoitettu;
}
