/*
 * Turns the round results of a class group into an overall class. The rounds of an athlete or team
 * are merged into one row, the rows are sorted, and a record from the row is copied into the
 * overall class with points that tell how far the athlete got, smaller being better.
 * Tee_Kokonaistulossarjat drives this for the selected classes and hands pair sprints to their own
 * function. Copies from an earlier run are brought up to date, and kaytetyt keeps one copy from
 * serving two rows.
 */
#include "results/kokonaistulokset.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "draws/erakoodit.h"
#include "platform/dialog.h"
#include "draws/takaa_ajo.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int EI_SIJAA = 9999;
constexpr std::int16_t EI_FINAALIA = 9999;
// The status-bar part of the collection's notices, and their seconds there.
constexpr int ILMOITUKSEN_OSA = 4;
constexpr int ILMOITUKSEN_KESTO = 30;

void Ilmoita_Tilarivilla(const char* teksti) {
  Aseta_Tilarivin_Teksti_Varilla(teksti, ILMOITUKSEN_OSA, 0, CLR_DEFAULT);
  tilarivin_viestilaskuri = ILMOITUKSEN_KESTO;
}

// Athletes out of the results, outside the competition or disqualified get
// no points and no place in the overall class.
constexpr std::uint32_t EI_SIJOITETA = TILA_EI_LOPPUTULOSTA | TILA_DSQ | TILA_ULKOPUOLINEN;

// The sprint formats, whose rows are ordered as pair-sprint rows.
bool Sprinttimuoto(int laji) {
  return laji == ALALAJI_SPRINTTI || laji == ALALAJI_MONIERAINEN || laji == ALALAJI_XCX ||
         laji == ALALAJI_SPRINTTIHIIHTO_SAKOIN;
}

void Avaa_Rivi(Kokonaistulosrivi& r, int karsina, const Kilpailija& k) {
  std::memset(&r, 0, sizeof r);
  // Only rounds 1 to 6 get the empty marks. Rounds 0 and 7 stay zeroed, and there karsina 0 reads
  // as a slot, not as a missing record.
  for (int taso = 1; taso <= 6; ++taso) {
    r.kierros[taso].Totaltime = EI_AIKAA;
    r.kierros[taso].Rank = EI_SIJAA;
    r.kierros[taso].karsina = -1;
  }
  r.finaali = EI_FINAALIA;
  r.fiskoodi = Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode);
  // The first record met stands for the athlete in later comparisons and in
  // Ensimmainen_Ei_Sijoitu; it is not replaced when other rounds are added.
  r.urheilija = static_cast<std::int16_t>(karsina);
  r.sarja = k.ClassID;
}

const Kilpailija* Kierroksen_Tietue(const Kokonaistulosrivi& r, int taso) {
  const int karsina = r.kierros[taso].karsina;
  return karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
}

// A round record that counts for the points: run, and not out of the results.
bool Kierros_Kelpaa(const Kokonaistulosrivi& r, int taso) {
  const Kilpailija* k = Kierroksen_Tietue(r, taso);
  return k != nullptr && (k->Flags & TILA_EI_LOPPUTULOSTA) == 0;
}

bool Ensimmainen_Ei_Sijoitu(const Kokonaistulosrivi& r) {
  const Kilpailija* k = Kilpailija_Paikassa(r.urheilija);
  return k != nullptr && (k->Flags & EI_SIJOITETA) != 0;
}

void Kopioi_Finaalista(Kilpailija& kopio, const Kilpailija& finaali) {
  // Flags are not copied here; a caller that wants the final's status has to take it separately.
  kopio.Totaltime = finaali.Totaltime;
  kopio.Starttime = finaali.Starttime;
  kopio.Finishtime = finaali.Finishtime;
}

// The copy of the athlete already in the overall class from an earlier run,
// or -1. A copy taken in this run is not taken again.
int Aiempi_Kopio(int kokonaissarja, int malli, int urheilija, const std::vector<bool>& kaytetyt, bool joukkue) {
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != kokonaissarja) continue;
    // The size test is needed because the table can grow while copies are made; a slot past the
    // end of the vector has not been used in this run.
    if (static_cast<std::size_t>(i) < kaytetyt.size() && kaytetyt[static_cast<std::size_t>(i)]) continue;
    if (joukkue ? Sama_Joukkue(malli, i, urheilija) : Sama_Urheilija(malli, i, urheilija)) return i;
  }
  return -1;
}

// Puts the athlete's record into the overall class: the earlier copy is
// brought up to date, otherwise a new copy is made. The slot, or -1 when the
// competitor table is full (the copy has told the operator).
int Vie_Kokonaissarjaan(int kokonaissarja, int malli, int lahde, std::vector<bool>& kaytetyt, bool joukkue) {
  const int aiempi = Aiempi_Kopio(kokonaissarja, malli, lahde, kaytetyt, joukkue);
  int kopio = aiempi;
  if (aiempi >= 0) {
    Kilpailija& k = *kilpailijat[aiempi];
    // The assignment below overwrites the whole record, so the copy's own time-record pointer and
    // bib are put aside and restored. Without that the copy would point at the source's time
    // records and lose its own.
    Aikatietue* const ajat = k.Aikatietueet;
    const std::int16_t numero = k.Bib;
    k = *kilpailijat[lahde];
    k.Aikatietueet = ajat;
    k.ClassID = static_cast<std::int16_t>(kokonaissarja);
    k.Bib = numero;
  } else {
    kopio = Kopioi_Kilpailija_Sarjaan(lahde, kokonaissarja, 0, 0, 0, 0, kilpailijat[lahde]->Bib);
    if (kopio < 0) return -1;
  }
  // A new copy may take a slot beyond the table size known when the vector was made.
  if (static_cast<std::size_t>(kopio) >= kaytetyt.size()) kaytetyt.resize(static_cast<std::size_t>(kopio) + 1, false);
  kaytetyt[static_cast<std::size_t>(kopio)] = true;
  return kopio;
}

// The copy is marked and its values sent once they are set: a new copy's
// insert went out with the record as it was before.
void Ilmoita_Paivitys(int karsina) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (!tietueiden_jako) return;
  static const std::uint16_t kentat[] = {KENTTA_FLAGS,     KENTTA_TOTALTIME, KENTTA_STARTTIME, KENTTA_FINISHTIME,
                                         KENTTA_POINTS,    KENTTA_RANK,      KENTTA_TEAMID,    KENTAT_LOPPU};
  const Kilpailija& k = *kilpailijat[karsina];
  Laheta_Kilpailija_Muutos(karsina, kentat, k.Bib, k.ClassID);
}

// Room for every row of the group: each row holds at least one of its
// records. The model class alone may lack athletes of other rounds (a
// pair-sprint final lacks the teams out after the qualification).
int Ryhman_Rivitila(int ryhma, int malli) {
  int tietueita = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && Sarja_Kaytossa(k->ClassID) && sarjat[k->ClassID].ClassGroup == ryhma) ++tietueita;
  }
  const int mallissa = sarjat[malli].Athletes;
  // With 30 records in the group and 12 athletes in the model class the result is 32. The
  // collection keeps one entry for the end mark, so up to 31 rows could be filled.
  return (tietueita > mallissa ? tietueita : mallissa) + 2;
}

std::vector<bool> Kayttamattomat() { return std::vector<bool>(static_cast<std::size_t>(Kilpailijoita_Varattu()), false); }

}  // namespace

// Goes through the slots once, finds or opens the row of each accepted record by a linear search,
// and stores the record under its round. The row after the last one is kept marked with urheilija
// = -1. When a check at the start returns 0, tasot is zeroed but rivit is untouched.
int Keraa_Erien_Tulokset(std::int16_t sarja, int kapasiteetti, Kokonaistulosrivi* rivit, std::int16_t* tasot) {
  for (int taso = 0; taso < KOKONAISTULOSKIERROKSIA; ++taso) tasot[taso] = 0;
  if (!Sarja_Kelpaa(sarja) || sarja < 1 || kapasiteetti < 1) return 0;
  Sarja& c = sarjat[sarja];
  const int ryhma = c.ClassGroup;
  if (ryhma < 1) return 0;
  if (c.Sporttype_Discipline == ALALAJI_PARISPRINTTI) {
    c.LiputB = (c.LiputB & ~SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI) | (8u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  }
  const bool joukkueet = Sarjan_Tyyppi(c) == SARJATYYPPI_VIESTIJOUKKUE;
  rivit[0].urheilija = -1;
  int maara = 0;
  bool ilmoitettu = false;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Sarja_Kaytossa(k->ClassID)) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (Sarja_Rajattu(s)) {
      Ilmoita_Tilarivilla("Rajattuja sarjoja !");
      continue;
    }
    // In team classes a record with a leg number is passed over, so a team is represented by its
    // leg 0 record.
    if (s.ClassGroup != ryhma || (joukkueet && k->Legno != 0)) continue;
    const int taso = Sarjan_Eran_Taso(s);
    // The level field holds up to 15, a row only rounds 0-7.
    if (taso >= KOKONAISTULOSKIERROKSIA) continue;
    ++tasot[taso];
    int rivi = 0;
    while (rivi < maara && !(joukkueet ? Sama_Joukkue(sarja, rivit[rivi].urheilija, i)
                                       : Sama_Urheilija(sarja, rivit[rivi].urheilija, i))) {
      ++rivi;
    }
    if (rivi == maara) {
      // The last entry of the array is kept for the end mark.
      if (maara >= kapasiteetti - 1) {
        // Only new athletes are turned away when the array is full; those who have a row still get
        // their later rounds. The notice is shown once per collection.
        if (!ilmoitettu) {
          Ilmoita_Tilarivilla("Kaikki urheilijat eivät mahdu kokonaistuloksiin !");
          ilmoitettu = true;
        }
        continue;
      }
      Avaa_Rivi(rivit[maara], i, *k);
      rivit[++maara].urheilija = -1;
    }
    Kokonaistulosrivi& r = rivit[rivi];
    Erakierros& kierros = r.kierros[taso];
    // A second record of the same athlete in the same round replaces the first.
    kierros.karsina = static_cast<std::int16_t>(i);
    kierros.Totaltime = k->Totaltime;
    // A round without a final result gets 0, which differs from the 9999 of a round with no
    // record.
    kierros.Rank = (k->Flags & TILA_EI_LOPPUTULOSTA) ? 0 : k->Rank;
    kierros.Flags = k->Flags;
    if (taso == ERATASO_FINAALI) r.finaali = s.Heat;
    // The row ends up with the class lowest in Seqno among its records, whatever order the slots
    // come in.
    if (Sarja_Kelpaa(r.sarja) && s.Seqno < sarjat[r.sarja].Seqno) r.sarja = k->ClassID;
  }
  return maara;
}

int Lisaa_Parisprintin_Kokonaistulokset(std::uint16_t kokonaissarja, std::uint16_t finaali, int kapasiteetti) {
  if (kapasiteetti < 1) return 0;
  std::vector<Kokonaistulosrivi> rivit(static_cast<std::size_t>(kapasiteetti));
  std::int16_t tasot[KOKONAISTULOSKIERROKSIA];
  const int maara = Keraa_Erien_Tulokset(static_cast<std::int16_t>(finaali), kapasiteetti, rivit.data(), tasot);
  if (maara < 1) return maara;
  std::qsort(rivit.data(), static_cast<std::size_t>(maara), sizeof rivit[0], Vertaa_Erakokonaistulos_Pari);
  std::vector<bool> kaytetyt = Kayttamattomat();
  // Counts up only for teams in the competition, so a team outside it is copied without using up a
  // place number.
  int p = 1;
  for (int n = 0; n < maara; ++n) {
    const Kokonaistulosrivi& r = rivit[static_cast<std::size_t>(n)];
    const Kilpailija* karsinta = Kierroksen_Tietue(r, 1);
    // A team without a qualification record is left out, since that record is the source of the
    // copy.
    if (karsinta == nullptr) continue;
    const int kopio = Vie_Kokonaissarjaan(kokonaissarja, finaali, r.kierros[1].karsina, kaytetyt, true);
    if (kopio < 0) break;
    Kilpailija& k = *kilpailijat[kopio];
    if ((karsinta->Flags & TILA_ULKOPUOLINEN) == 0) {
      k.TeamID = 0;
      if ((karsinta->Flags & TILA_EI_LOPPUTULOSTA) == 0) {
        k.Rank = static_cast<std::int16_t>(p);
        // Qualification place 12 gives 3.12, while a finalist at p = 2 gets 1.02 below, so with
        // smaller points first the finalists come before the rest.
        k.Points = static_cast<float>(karsinta->Rank / 100.0 + 3.0);
      }
      if (const Kilpailija* f = Kierroksen_Tietue(r, ERATASO_FINAALI)) {
        k.Flags = f->Flags;
        Kopioi_Finaalista(k, *f);
        k.Rank = static_cast<std::int16_t>(p);
        k.Points = static_cast<float>(p / 100.0 + 1.0);
      }
      ++p;
      // Checked last because the branches above may have set points and a place. p has already
      // moved on, so the next team does not inherit this number.
      if (Ensimmainen_Ei_Sijoitu(r)) {
        k.Points = 0;
        k.Rank = 0;
      }
    }
    Ilmoita_Paivitys(kopio);
  }
  return maara;
}

int Tee_Kokonaistulossarjat(const std::int16_t* valitut) {
  for (; valitut != nullptr && *valitut > 0; ++valitut) {
    const int valittu = *valitut;
    if (!Sarja_Kaytossa(valittu)) continue;
    const int ryhma = sarjat[valittu].ClassGroup;
    if (ryhma == 0) continue;
    const bool parisprintti = sarjat[valittu].Sporttype_Discipline == ALALAJI_PARISPRINTTI;
    int malli = 0, kokonais = 0;
    bool uusi_sarja = false;
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      const Sarja& x = sarjat[s];
      if (!Sarja_Kaytossa(s) || x.ClassGroup != ryhma || (x.LiputA & SARJA_A_VALMIS) == 0) continue;
      const int taso = Sarjan_Eran_Taso(x);
      // The model class supplies the code and the athlete or team key. For a pair sprint it is the
      // final's team class, otherwise the qualification class; if several match, the last one is
      // taken.
      if (parisprintti ? Sarja_On_Viestin_Sarja(x) && taso == ERATASO_FINAALI && x.Legnumber == 0
                       : taso == ERATASO_KARSINTA) {
        malli = s;
      }
      if (taso == ERATASO_KOKONAISTULOS) kokonais = s;
    }
    if (malli == 0) continue;
    if (kokonais == 0) {
      char koodi[24] = {};
      std::memcpy(koodi, sarjat[malli].Class, sizeof sarjat[malli].Class);
      Muodosta_Erakoodi(koodi, ERATASO_KOKONAISTULOS, 0, -1);
      // The class made in an earlier run is found by its code (its group is 0).
      uusi_sarja = Perusta_Erasarja(koodi, malli, ERATASO_KOKONAISTULOS, 0, 0, 0, 0) == 0;
      kokonais = Perusta_Erasarja(koodi, malli, ERATASO_KOKONAISTULOS, 1, 0, sarjat[malli].Seqno, 0);
      if (kokonais < 1) continue;
    }
    Sarja& ks = sarjat[kokonais];
    // Points decide first and the result second. Clearing the flags below makes smaller points
    // better, which the point scale relies on.
    ks.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    ks.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
    ks.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
    ks.LiputB = (ks.LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                (static_cast<std::uint32_t>(ERATASO_KOKONAISTULOS) << SARJA_B_ERAN_TASO_SIIRTO);
    // Group 0 must be set before the room is counted and the rounds are gathered, or the copies
    // already in the overall class would be taken as round results.
    ks.ClassGroup = 0;
    ks.Legs = 0;
    // The other PCs need the class before the athletes copied into it.
    if (uusi_sarja && tietueiden_jako) Laheta_Sarja_Lisays(kokonais);
    const int kapasiteetti = Ryhman_Rivitila(ryhma, malli);
    if (parisprintti) {
      Lisaa_Parisprintin_Kokonaistulokset(static_cast<std::uint16_t>(kokonais), static_cast<std::uint16_t>(malli),
                                          kapasiteetti);
      continue;
    }
    std::vector<Kokonaistulosrivi> rivit(static_cast<std::size_t>(kapasiteetti));
    std::int16_t tasot[KOKONAISTULOSKIERROKSIA];
    const int maara = Keraa_Erien_Tulokset(static_cast<std::int16_t>(malli), kapasiteetti, rivit.data(), tasot);
    if (maara < 1) continue;
    std::qsort(rivit.data(), static_cast<std::size_t>(maara), sizeof rivit[0],
               Sprinttimuoto(sarjat[malli].Sporttype_Discipline) ? Vertaa_Erakokonaistulos_Pari
                                                                  : Vertaa_Erakokonaistulos);
    std::vector<bool> kaytetyt = Kayttamattomat();
    int p = 1;
    for (int n = 0; n < maara; ++n) {
      const Kokonaistulosrivi& r = rivit[static_cast<std::size_t>(n)];
      const int kopio = Vie_Kokonaissarjaan(kokonais, malli, r.urheilija, kaytetyt, false);
      if (kopio < 0) break;
      Kilpailija& k = *kilpailijat[kopio];
      // A later round overrides an earlier one: 9.0 stays when none of the three rounds below
      // counts, rank 3 in kierros[2] gives 8.3, rank 2 in kierros[5] gives 7.2, and a final gives
      // its heat number, so heat 1 gives 1.0.
      float pisteet = 9.0f;
      if (Kierros_Kelpaa(r, ERATASO_ALKUERA)) pisteet = static_cast<float>(r.kierros[2].Rank / 10.0 + 8.0);
      if (Kierros_Kelpaa(r, ERATASO_VALIERA)) pisteet = static_cast<float>(r.kierros[5].Rank / 10.0 + 7.0);
      if (Kierros_Kelpaa(r, ERATASO_FINAALI)) {
        pisteet = static_cast<float>(r.finaali);
        Kopioi_Finaalista(k, *Kierroksen_Tietue(r, ERATASO_FINAALI));
      }
      k.Points = pisteet;
      // A row uses up its place number even when the place is set to 0 just below.
      k.Rank = static_cast<std::int16_t>(p++);
      if (Ensimmainen_Ei_Sijoitu(r)) {
        k.Points = 0;
        k.Rank = 0;
      }
      Ilmoita_Paivitys(kopio);
    }
  }
  for (int s = 1; s <= Sarjojen_Maara(); ++s) sarjat[s].WorkCount = 0;
  return 0;
}
