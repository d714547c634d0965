/*
 * Writes the rows that stand under a relay team's own row, both as printed lines and as HTML. One
 * pair of writers gives a row per leg and keeps the team's running time and distance while it
 * loops. The other pair gathers the legs by athlete: it first fills an Osuuskertymat for the team
 * and then, as two settings ask, writes the team's standing after each leg and each athlete's own
 * results from it. An empty leg travels as slot -1, which the record lookup turns into null.
 * Printed rows of the second kind are laid out by a slot line that wraps and calls a hook after
 * each line written.
 */
#include "publish/viestirivit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "classes/kommentit.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_solut.h"
#include "publish/osallistujat.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/sakot.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

// The line model given to the list printer for the rows of single legs.
constexpr std::uint8_t OSUUSRIVI = 26;
// The printed team-sprint line: texts from character 30 in slots of 15.
constexpr int RIVIN_ALKU = 30;
constexpr int LOKERO = 15;
// The comment row under an athlete row spans the row's cells and one more.
constexpr int URHEILIJARIVIN_SARAKKEITA = 7;

char Tarkkuus_Tulosteissa() { return Maali_Tulostustarkkuus; }

// A negative slot gives null here, so callers can pass the -1 of an empty leg on and test just the
// pointer.
const Kilpailija* Juoksija(int karsina) { return karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr; }

// The runner's own result; 0 when it is out of the results or has none.
std::int32_t Oma_Tulos(const Kilpailija& k) {
  return (k.Flags & TILA_EI_LOPPUTULOSTA) || k.Totaltime < 1 ? 0 : k.Totaltime;
}

// The range test comes first, so Sarja_Kelpaa and the table are reached with class numbers from 1
// up. Null means there is no usable class.
const Sarja* Sarjana(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// The distance is compared as unsigned and capped before the cast, so a huge value cannot turn
// negative. A runner without a usable class adds 0.
std::int32_t Sarjan_Matka(const Kilpailija& k) {
  const Sarja* s = Sarjana(k.ClassID);
  return s != nullptr ? static_cast<std::int32_t>(std::min<std::uint32_t>(s->Distance, INT32_MAX)) : 0;
}

bool Kuntoilua(int sarja) {
  const Sarja* s = Sarjana(sarja);
  return s != nullptr && s->Sporttype_Family == LAJI_KUNTOILU;
}

// The team's records of legs 0..n (at most 20) into juoksijat, -1 for an
// empty leg; the number placed.
int Hae_Juoksijat(int joukkue, int n, int* juoksijat) {
  // The array is filled with the empty mark first, so a leg that the search leaves untouched comes
  // out as -1. The caller's juoksijat needs n + 1 places, because index 0 is the team itself.
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  std::fill(std::begin(osuudet), std::end(osuudet), EI_OSUUTTA);
  n = std::clamp(n, 0, OSUUKSIA_ENINTAAN);
  const int loydetty = Hae_Joukkueen_Osuudet(joukkue, osuudet, n);
  for (int i = 0; i <= n; ++i) juoksijat[i] = osuudet[i] == EI_OSUUTTA ? -1 : osuudet[i];
  return loydetty;
}

// Distances are summed in 64 bits and capped here when they are handed on as 32-bit values.
std::int32_t Matkana(long long matka) { return static_cast<std::int32_t>(std::min<long long>(matka, INT32_MAX)); }

// The buffer has one byte more than the name field, so a name that fills the field still has room
// for its NUL.
std::string Nimi_Tekstina(const Kilpailija& k) {
  char nimi[sizeof k.Name + 1];
  nimi[Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name)] = '\0';
  return nimi;
}

// ---- Printed team-sprint lines ------------------------------------------------------

// A line of 260 blanks, the first with a text from character 5, the cursor
// at 30. Texts go right-aligned into slots of 15; a text longer than its
// slot takes what it needs, and a slot that would pass the line's end begins
// the next line first, so nothing is ever placed past the 260 characters.
// Each written line is followed by the hook with the slot of the line's
// last runner (-1 none).
class Lokerorivi {
 public:
  template <typename F>
  Lokerorivi(int tuloste, int leveys, F&& jalkeen)
      : tuloste_(tuloste), leveys_(std::min(leveys, VIESTIRIVIN_LEVEYS)), jalkeen_(std::forward<F>(jalkeen)) {
    // The body runs after the members are initialised, so rivi_ and the cursor get their starting
    // state here; the hook is not called for this first blank line.
    Aloita(nullptr, 0);
  }

  // Drops whatever the line held without writing it, and forgets the last runner. A caller that
  // wants the old line must have ended it with Paata first.
  void Aloita(const char* alku, int n) {
    std::memset(rivi_, ' ', PISIN_LISTARIVI);
    rivi_[PISIN_LISTARIVI] = '\0';
    if (alku != nullptr) Sijoita(5, alku, n);
    sarake_ = RIVIN_ALKU;
    viimeinen_ = -1;
  }
  void Lisaa(const char* teksti, int karsina) {
    // The cap is the room right of character 30, so even the longest text fits on a line that
    // holds nothing else.
    const int n = std::clamp(static_cast<int>(std::strlen(teksti)), 0, PISIN_LISTARIVI - RIVIN_ALKU);
    const int tila = std::max(n, LOKERO);
    // After fifteen plain slots the cursor stands at 255 and one more would end at 270, so the
    // full line goes out first and the text starts a new one at 30.
    if (sarake_ + tila > PISIN_LISTARIVI) Kirjoita();
    // Right alignment: a text of 10 characters in the first slot starts at 30 + 15 - 10 = 35 and
    // ends just before 45. A text of 20 takes 20 characters and starts at 30.
    Sijoita(sarake_ + tila - n, teksti, n);
    sarake_ += tila;
    // Set after the possible write above, so a line that was just sent out reported its own last
    // runner and not this one.
    viimeinen_ = karsina;
    // The width is tested after placing, so a line may run past it: with a width of 80 the cursor
    // goes 45, 60, 75, 90 and the line is written with its fourth slot.
    if (sarake_ >= leveys_) Kirjoita();
  }
  // Writes a line that holds more than its first 30 characters; a blank
  // line starts either way.
  void Paata() {
    if (sarake_ > RIVIN_ALKU)
      Kirjoita();
    else
      Aloita(nullptr, 0);
  }
  int Kirjoitettu() const { return kirjoitettu_; }

 private:
  // The list lines' own placing stops at 150 columns: these lines are wider.
  void Sijoita(int sarake, const char* teksti, int n) {
    n = std::min(n, PISIN_LISTARIVI - sarake);
    if (sarake >= 0 && n > 0) std::memcpy(rivi_ + sarake, teksti, static_cast<std::size_t>(n));
  }
  void Kirjoita() {
    Tulosta_Listarivi(tuloste_, rivi_, std::min(sarake_, PISIN_LISTARIVI));
    ++kirjoitettu_;
    // Aloita resets viimeinen_ to -1, so the slot is copied first. The hook runs last, when the
    // line is already out and the buffer is blank, and what it prints lands directly below.
    const int viimeinen = viimeinen_;
    Aloita(nullptr, 0);
    jalkeen_(viimeinen);
  }

  int tuloste_;
  int leveys_;
  std::function<void(int)> jalkeen_;
  int sarake_ = RIVIN_ALKU;
  int viimeinen_ = -1;
  int kirjoitettu_ = 0;
  char rivi_[PISIN_LISTARIVI + 1];
};

// The athlete's legs k, k + urheilijat, ... up to the team's last leg.
template <typename F>
void Urheilijan_Osuudet(int k, int urheilijat, int osuuksia, F&& f) {
  // With 2 athletes and 6 legs, athlete 1 gets legs 1, 3, 5 and athlete 2 gets 2, 4, 6. The step
  // must be at least 1 or the loop would not end; the row writers check urheilijat before they
  // come here.
  for (int i = k; i <= osuuksia; i += urheilijat) f(i);
}

// ---- HTML ---------------------------------------------------------------------------

// The text of a leg row's cell of the field.
std::string Osuussolun_Arvo(const Rivimalli::Sarake& sarake, const Kilpailija& j, int juoksija, int joukkueen_sarja,
                            std::int32_t aika, int tilanne, char tarkkuus) {
  char teksti[PITKAN_SARAKEARVON_KOKO];
  switch (sarake.kentta) {
    case 99:
      Muotoile_Kentan_Arvo(99, teksti, juoksija, joukkueen_sarja, tarkkuus, 0, 1, 0, 0, j.Totaltime);
      return teksti;
    // The runner's own result and place in the leg, followed by the penalty breakdown when the
    // runner's class has shooting. Place 3 is written as " ( 3.)".
    case 102: {
      const std::int32_t oma = Oma_Tulos(j);
      if (oma < 1) return Kuntoilua(j.ClassID) ? " - " : "( - )";
      std::string arvo = Aika_Tekstiksi(oma, tarkkuus);
      std::snprintf(teksti, sizeof teksti, " (%2d.)", Laske_Kilpailijan_Sija(juoksija));
      arvo += teksti;
      const Sarja* s = Sarjana(j.ClassID);
      if (s != nullptr && Ammuntapaikkoja(*s) >= 1) {
        char sakot[SAKKOERITTELY_ENINTAAN + 1];
        const int n = Sakkoerittely(&j, sakot, MAALIMATKA, 1);
        // The length used is limited to the buffer's room, whatever number the breakdown call
        // returns.
        if (n > 0) arvo += " " + std::string(sakot, static_cast<std::size_t>(std::min(n, SAKKOERITTELY_ENINTAAN)));
      }
      return arvo;
    }
    // The team's time and standing after this leg, both worked out by the caller. The runner must
    // have a result too, and the empty text follows the team's class, where field 102 follows the
    // runner's.
    case 105: {
      if (Oma_Tulos(j) < 1 || aika < 1) return Kuntoilua(joukkueen_sarja) ? "-" : "( - )";
      std::snprintf(teksti, sizeof teksti, " (%2d.)", tilanne);
      return Aika_Tekstiksi(aika, tarkkuus) + teksti;
    }
    // These fields stay empty on a leg row; the cell itself is still written by the caller, so the
    // columns keep their places.
    case 110: case 204: case 205: case 206: case 210: case 211: case 212: case 216: case 217: case 220: case 234:
      return "";
    default: {
      // The column's second mark chooses what an empty value looks like: a dash when it is 'x',
      // otherwise a single blank.
      const bool viiva = sarake.merkit[1] == 'x';
      const int n = Muotoile_Kentan_Arvo(sarake.kentta, teksti, juoksija, joukkueen_sarja, tarkkuus, 0, 1,
                                         sarake.merkit[0] == 'x', viiva, j.Totaltime);
      if (n > 0 && teksti[0] != '\0') return teksti;
      return viiva ? "-" : " ";
    }
  }
}

std::string Html_Aika(std::int32_t aika, char tarkkuus) { return Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus); }

}  // namespace

// Needs the team record and every leg: one missing record makes it return false. The target has
// been reset by then and may be partly filled, so callers must not use it after a false result.
bool Kokoa_Osuuskertymat(int joukkue, int osuuksia, Osuuskertymat* kertymat) {
  if (kertymat == nullptr || osuuksia < 1 || osuuksia > OSUUKSIA_ENINTAAN) return false;
  const Kilpailija* t = Juoksija(joukkue);
  if (t == nullptr || t->TeamID == 0) return false;
  *kertymat = Osuuskertymat{};
  // The count includes the team itself at index 0, hence one more than the number of legs.
  if (Hae_Juoksijat(joukkue, osuuksia, kertymat->juoksija) != osuuksia + 1) return false;
  kertymat->osuuksia = osuuksia;
  // Running sums are kept in 64 bits and limited as they are stored, so a limited value does not
  // feed back into the next leg. Time and distance grow together, because a standing is looked up
  // with both.
  long long aika = 0, matka = 0;
  for (int i = 0; i <= osuuksia; ++i) {
    const Kilpailija* j = Juoksija(kertymat->juoksija[i]);
    if (j == nullptr) return false;
    // Index 0 is the team: it must exist, but its total must not be added to the sums of its own
    // legs.
    if (i == 0) continue;
    if (Oma_Tulos(*j) > 0) {
      aika += Oma_Tulos(*j);
      matka += Sarjan_Matka(*j);
    }
    kertymat->aika[i] = Rajaa_Aikaan(aika);
    kertymat->matka[i] = Matkana(matka);
  }
  return true;
}

int Osuuden_Tilanne(const Osuuskertymat& kertymat, int osuus) {
  const Kilpailija* t = Juoksija(kertymat.juoksija[0]);
  if (t == nullptr || osuus < 1 || osuus > kertymat.osuuksia) return 0;
  // After the last leg the standing is the team's final rank; earlier ones are looked up among the
  // class's times at the distance covered so far. With 4 legs, 1 to 3 are looked up and 4 reads
  // Rank.
  if (osuus == kertymat.osuuksia) return t->Rank;
  return Sija_Valiajalla(kertymat.juoksija[0], t->ClassID, kertymat.aika[osuus], kertymat.matka[osuus], nullptr);
}

int Kirjoita_Osuusrivit(int tuloste, int joukkue, int viimeinen_osuus) {
  const Kilpailija* t = Juoksija(joukkue);
  if (t == nullptr || t->TeamID == 0 || viimeinen_osuus < 1) return 0;
  const int n = std::min(viimeinen_osuus, OSUUKSIA_ENINTAAN);
  int osuudet[OSUUKSIA_ENINTAAN + 1];
  Hae_Juoksijat(joukkue, n, osuudet);
  char rivi[LISTARIVIN_LEVEYS + 1];
  std::int32_t aika = 0;
  bool aika_kelpaa = true;
  long long matka = 0;
  int kommentit = 0;
  for (int i = 1; i <= n; ++i) {
    const int juoksija = osuudet[i];
    const Kilpailija* j = Juoksija(juoksija);
    // The rows end at the first leg without a record, even when later legs have one.
    if (j == nullptr) break;
    int sija = 0;
    // After a leg without a result the team has no time so far, as in the
    // HTML rows: a time counted again from a later leg would rank the team
    // among whole teams.
    const std::int32_t oma = Oma_Tulos(*j);
    // Once cleared, the mark stays cleared for the rest of the team. With legs of 600000, none and
    // 610000 the team times shown are 600000, 0 and 0, and the last two rows get place 0.
    if (oma < 1) aika_kelpaa = false;
    if (!aika_kelpaa) {
      aika = 0;
    } else if (i == viimeinen_osuus) {
      // The last leg takes the team's own total and rank instead of the sum, so its row agrees
      // with the team's row.
      sija = t->Rank;
      aika = t->Totaltime;
    } else {
      aika = Rajaa_Aikaan(static_cast<long long>(aika) + oma);
      matka += Sarjan_Matka(*j);
      sija = Sija_Valiajalla(joukkue, t->ClassID, aika, Matkana(matka), nullptr);
    }
    // The row is printed in the runner's own class, while the time and place passed along are the
    // team's.
    Tulosta_Kilpailijan_Tulosrivi(tuloste, rivi, OSUUSRIVI, j->ClassID, static_cast<std::int16_t>(juoksija),
                                  static_cast<std::uint32_t>(aika), static_cast<std::uint16_t>(sija));
    if (j->Flags & TILA_KOMMENTTI) kommentit += Kirjoita_Kilpailijan_Kommentti(tuloste, juoksija);
  }
  return kommentit;
}

int Kirjoita_Osuusrivit_HTML(int tiedosto, int joukkue, const Rivimalli* malli, int sarakkeita, int osuudet,
                             int kokonaissarakkeita, int rivi) {
  const Kilpailija* t = Juoksija(joukkue);
  if (t == nullptr || t->TeamID == 0 || malli == nullptr || osuudet < 1) return 0;
  const int n = std::min(osuudet, OSUUKSIA_ENINTAAN);
  // Three limits apply: the columns the caller asks for, those the model defines, and the size of
  // the model's array.
  const int kaytetyt = std::clamp(std::min(sarakkeita, malli->sarakkeita), 0, RIVIMALLIN_SARAKKEITA);
  int jasenet[OSUUKSIA_ENINTAAN + 1];
  Hae_Juoksijat(joukkue, n, jasenet);
  const char tarkkuus = Tarkkuus_Tulosteissa();
  const int nimisolu = Kentan_Sarakenumero(malli, 99);
  // Column numbers start from 0, so the name column's number is also the count of cells before it:
  // a name in column 3 has three in front. Without a name column the comment row uses 2.
  const int etusarakkeita = nimisolu >= 0 ? nimisolu : 2;
  std::int32_t aika = 0;
  bool aika_kelpaa = true;
  long long matka = 0;
  int kommentit = 0;
  for (int i = 1; i <= n; ++i) {
    const int juoksija = jasenet[i];
    const Kilpailija* j = Juoksija(juoksija);
    if (j == nullptr) break;
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, juoksija);
    // After a leg without a result the team has no time so far.
    const std::int32_t oma = Oma_Tulos(*j);
    if (oma < 1) aika_kelpaa = false;
    aika = aika_kelpaa ? Rajaa_Aikaan(static_cast<long long>(aika) + oma) : 0;
    int tilanne = 0;
    std::int32_t naytetty = aika;
    // The leg number in the runner's record is compared, not the loop counter, to tell whether
    // this is the leg that carries the team's final total and rank.
    if (j->Legno != osuudet) {
      matka += Sarjan_Matka(*j);
      tilanne = Sija_Valiajalla(joukkue, t->ClassID, aika, Matkana(matka), nullptr);
    } else {
      tilanne = t->Rank;
      // The final total is shown just when every leg so far had a result; otherwise 0 makes field
      // 105 print its empty text.
      naytetty = aika_kelpaa ? t->Totaltime : 0;
    }
    std::string teksti;
    char tagi[HTML_SOLUN_KOKO];
    for (int c = 0; c < kaytetyt; ++c) {
      const Rivimalli::Sarake& sarake = malli->sarake[c];
      // The same tagi buffer serves the opening and the closing tag, so each must be appended
      // before the next call overwrites it.
      Avaa_HTML_solu(tagi, c, malli, sarake.lihavoitu == 'B', 0);
      teksti += tagi;
      teksti += Osuussolun_Arvo(sarake, *j, juoksija, t->ClassID, naytetty, tilanne, tarkkuus);
      Sulje_HTML_solu(tagi, c, malli, 0);
      teksti += tagi;
    }
    teksti += "</tr>\r\n";
    // The row goes out in one piece before its comment row, which must come after the closing tag.
    Kirjoita_Teksti_Utf8(tiedosto, teksti);
    if (j->Flags & TILA_KOMMENTTI)
      kommentit += Kirjoita_Kommenttirivi_HTML(tiedosto, juoksija, kokonaissarakkeita, etusarakkeita, rivi);
  }
  return kommentit;
}

int Kirjoita_Joukkuerivit(int tuloste, int joukkue, int osuudet, int urheilijat, int leveys) {
  Osuuskertymat kertymat;
  // A team with a missing leg gets none of these rows. The value returned counts the comments
  // printed under the athletes' rows; the number of standing lines is dropped.
  if (urheilijat < 1 || !Kokoa_Osuuskertymat(joukkue, osuudet, &kertymat)) return 0;
  if (SPVIESTIJOUKKUE) Kirjoita_Joukkueen_Tilannerivit(tuloste, kertymat, urheilijat, leveys);
  return SPVIESTIVIEJA ? Kirjoita_Osuusurheilijarivit(tuloste, kertymat, urheilijat, leveys) : 0;
}

int Kirjoita_Joukkuerivit_HTML(int tiedosto, int joukkue, int osuudet, int urheilijat, int rivi) {
  Osuuskertymat kertymat;
  // The same conditions as for the printed rows, so a team that is left out on paper is left out
  // on the page too.
  if (urheilijat < 1 || !Kokoa_Osuuskertymat(joukkue, osuudet, &kertymat)) return 0;
  if (SPVIESTIJOUKKUE) Kirjoita_Joukkueen_Tilannerivit_HTML(tiedosto, kertymat, urheilijat, rivi);
  return SPVIESTIVIEJA ? Kirjoita_Osuusurheilijarivit_HTML(tiedosto, kertymat, urheilijat, rivi) : 0;
}

int Kirjoita_Joukkueen_Tilannerivit(int tuloste, const Osuuskertymat& kertymat, int urheilijat, int leveys) {
  if (urheilijat < 1 || kertymat.osuuksia < 1) return 0;
  if (tuloste == TULOSTIN && tulostusrivi > Sivu - 2) {
    char otsikot[LISTARIVIN_LEVEYS + 1];
    Tuloslistan_Sarakeotsikot(TULOSTIN, otsikot, static_cast<std::uint8_t>(tulostuksen_rivimalli));
  }
  const char tarkkuus = Tarkkuus_Tulosteissa();
  static constexpr char JOUKKUE[] = "Joukkue";
  // The hook is empty because comments belong to the runners' own lines; standing lines carry
  // none.
  Lokerorivi rivi(tuloste, leveys, [](int) {});
  // The label stands on the first line alone: each written line is followed by a blank start
  // without a heading text.
  rivi.Aloita(JOUKKUE, sizeof JOUKKUE - 1);
  // An athlete number above the leg count adds no slots, and Paata then writes nothing for it.
  for (int k = 1; k <= urheilijat; ++k) {
    Urheilijan_Osuudet(k, urheilijat, kertymat.osuuksia, [&](int i) {
      char teksti[64];
      const Kilpailija* j = Juoksija(kertymat.juoksija[i]);
      // A leg without a result shows dashes for both time and standing, and its slot is still
      // used, so the leg numbers stay in step.
      if (j == nullptr || Oma_Tulos(*j) < 1)
        std::snprintf(teksti, sizeof teksti, "%d: (-)/(-)", i);
      else
        std::snprintf(teksti, sizeof teksti, "%d: %s(%d)", i,
                      Aika_Tekstiksi_Kaksoispistein(kertymat.aika[i], tarkkuus).c_str(),
                      Osuuden_Tilanne(kertymat, i));
      rivi.Lisaa(teksti, kertymat.juoksija[i]);
    });
    rivi.Paata();
  }
  return rivi.Kirjoitettu();
}

int Kirjoita_Osuusurheilijarivit(int tuloste, const Osuuskertymat& kertymat, int urheilijat, int leveys) {
  if (urheilijat < 1 || kertymat.osuuksia < 1) return 0;
  const char tarkkuus = Tarkkuus_Tulosteissa();
  int kommentit = 0;
  // The hook captures kommentit by reference, so the counter must be declared before the line and
  // outlive it. When an athlete's legs fill several lines, it runs after each and looks at that
  // line's last runner; -1 finds no record.
  Lokerorivi rivi(tuloste, leveys, [&](int viimeinen) {
    const Kilpailija* v = Juoksija(viimeinen);
    if (v != nullptr && (v->Flags & TILA_KOMMENTTI)) kommentit += Kirjoita_Kilpailijan_Kommentti(tuloste, viimeinen);
  });
  // Leg k is the first leg of athlete k, so its record supplies the name. The second bound keeps
  // the index within the legs that were gathered.
  for (int k = 1; k <= urheilijat && k <= kertymat.osuuksia; ++k) {
    const Kilpailija* urheilija = Juoksija(kertymat.juoksija[k]);
    if (urheilija == nullptr) break;
    // There is no room for a NUL here: the name is passed on with its length and is not used as a
    // C string.
    char nimi[sizeof urheilija->Name];
    const int nimen_pituus = Kentta_Tekstiksi(nimi, urheilija->Name, sizeof urheilija->Name);
    rivi.Aloita(nimi, std::min(nimen_pituus, static_cast<int>(sizeof nimi)));
    Urheilijan_Osuudet(k, urheilijat, kertymat.osuuksia, [&](int i) {
      char teksti[64];
      const int juoksija = kertymat.juoksija[i];
      const Kilpailija* j = Juoksija(juoksija);
      // The time here is the runner's own and the place is the one in the runner's class, unlike
      // the standing lines, which show the team's sums.
      if (j == nullptr || Oma_Tulos(*j) < 1)
        std::snprintf(teksti, sizeof teksti, "%d: (-)(-)", i);
      else
        std::snprintf(teksti, sizeof teksti, "%d: %s(%d)", i,
                      Aika_Tekstiksi_Kaksoispistein(j->Totaltime, tarkkuus).c_str(), Laske_Kilpailijan_Sija(juoksija));
      rivi.Lisaa(teksti, juoksija);
    });
    rivi.Paata();
  }
  return kommentit;
}

int Kirjoita_Joukkueen_Tilannerivit_HTML(int tiedosto, const Osuuskertymat& kertymat, int urheilijat, int rivi) {
  if (urheilijat < 1 || kertymat.osuuksia < 1) return 0;
  const char tarkkuus = Tarkkuus_Tulosteissa();
  int riveja = 0;
  for (int k = 1; k <= urheilijat; ++k) {
    // The row is tied to the team's record at index 0, since it describes the team and not one
    // runner.
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, kertymat.juoksija[0]);
    // Three plain cells, one spanning two columns and the closing blank cell make six columns; the
    // athletes' rows use the same layout so that both line up.
    std::string teksti = "<td></td><td></td><td>Joukkueen tilanne</td><td colspan='2'>";
    Urheilijan_Osuudet(k, urheilijat, kertymat.osuuksia, [&](int i) {
      char osa[96];
      const Kilpailija* j = Juoksija(kertymat.juoksija[i]);
      if (j == nullptr || Oma_Tulos(*j) < 1)
        std::snprintf(osa, sizeof osa, "%d: (-)/&nbsp; (-)&nbsp;&nbsp;&nbsp;", i);
      else
        std::snprintf(osa, sizeof osa, "%d: %s&nbsp;(%2d)&nbsp;&nbsp;&nbsp;", i,
                      Html_Aika(kertymat.aika[i], tarkkuus).c_str(), Osuuden_Tilanne(kertymat, i));
      teksti += osa;
    });
    teksti += "</td><td>&nbsp;</td></tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, teksti);
    ++riveja;
  }
  return riveja;
}

int Kirjoita_Osuusurheilijarivit_HTML(int tiedosto, const Osuuskertymat& kertymat, int urheilijat, int rivi) {
  if (urheilijat < 1 || kertymat.osuuksia < 1) return 0;
  const char tarkkuus = Tarkkuus_Tulosteissa();
  int kommentit = 0;
  for (int k = 1; k <= urheilijat && k <= kertymat.osuuksia; ++k) {
    const int urheilija = kertymat.juoksija[k];
    const Kilpailija* u = Juoksija(urheilija);
    if (u == nullptr) break;
    Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, urheilija);
    // The number and name come from the athlete's first leg. The name goes through Html_Teksti
    // before it joins the markup.
    std::string teksti = "<td></td><td></td><td>" + std::to_string(u->Bib) + " " +
                         Html_Teksti(Nimi_Tekstina(*u).c_str()) + "</td><td colspan='2'>";
    int viimeinen = -1;
    Urheilijan_Osuudet(k, urheilijat, kertymat.osuuksia, [&](int i) {
      char osa[96];
      const int juoksija = kertymat.juoksija[i];
      const Kilpailija* j = Juoksija(juoksija);
      if (j == nullptr || Oma_Tulos(*j) < 1)
        std::snprintf(osa, sizeof osa, "%d: (-)&nbsp;(-)&nbsp;&nbsp;&nbsp;", i);
      else
        std::snprintf(osa, sizeof osa, "%d: %s&nbsp;(%2d)&nbsp;&nbsp;&nbsp;", i,
                      Html_Aika(j->Totaltime, tarkkuus).c_str(), Laske_Kilpailijan_Sija(juoksija));
      teksti += osa;
      // Overwritten on each pass, so after the loop it holds the athlete's last leg. With 2
      // athletes and 6 legs, athlete 1's comment is taken from leg 5.
      viimeinen = juoksija;
    });
    teksti += "</td><td>&nbsp;</td></tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, teksti);
    // One comment row at most follows an athlete's row here, while the printed version may add one
    // after each wrapped line.
    const Kilpailija* v = Juoksija(viimeinen);
    if (v != nullptr && (v->Flags & TILA_KOMMENTTI))
      kommentit += Kirjoita_Kommenttirivi_HTML(tiedosto, viimeinen, URHEILIJARIVIN_SARAKKEITA, 2, rivi);
  }
  return kommentit;
}
