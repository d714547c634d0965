/*
 * Keeps the split points and shooting places of classes in fixed-size tables sorted by distance,
 * and turns them into merged lists for dialogs and into point tables of distance, type and number.
 * Rows in use come first and end marks at MAALIMATKA fill the rest; the searches rely on that
 * order, and a count in the class record runs beside the table. Adding and removing share the row
 * templates, while readers use a count clamped to the table size. A relay's points are put
 * together in the table of class 0 before they are stored. A lap race without points gets its
 * point table computed from lap lengths instead.
 */
#include "splits/valiaikapisteet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/apu.h"
#include "splits/valiaikahaut.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikasanomat.h"
#include "sports/hyrox.h"

namespace {

Sarja* Sarja_Numerolla(int sarja) { return Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// The tail at +208 links shooting places only in classes of record type 2;
// the competition header never has them.
Sarja* Ammuntasarja(int sarja) {
  // Class 0 is refused here, although Sarja_Numerolla itself does not exclude it.
  Sarja* s = sarja >= 1 ? Sarja_Numerolla(sarja) : nullptr;
  return s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT ? s : nullptr;
}

// Gives 0 without a table and clamps the stored count, so loops up to this value need no null
// check or bounds check of their own.
int Valiaikapisteita(const Sarja& s) {
  if (s.IntermedTable == nullptr) return 0;
  return s.Intermedpoints < VALIAIKAPISTEITA_ENINTAAN ? s.Intermedpoints : VALIAIKAPISTEITA_ENINTAAN;
}

// The rows from alku on become end marks.
void Tyhjenna(Valiaikapiste* t, int alku) {
  for (int i = alku; i < VALIAIKAPISTERIVEJA; ++i) {
    t[i] = Valiaikapiste{};
    t[i].Matka = MAALIMATKA;
  }
}

void Tyhjenna(Ammuntapaikka* t, int alku) {
  for (int i = alku; i < AMMUNTAPAIKKARIVEJA; ++i) t[i] = Ammuntapaikka{MAALIMATKA, 0, 'P'};
}

// A new table: the start row, then end marks.
template <typename Rivi, int Rivit>
Rivi* Uusi_Taulu() {
  auto* t = static_cast<Rivi*>(Varaa_Muisti(nullptr, sizeof(Rivi) * Rivit));
  if (t != nullptr) {
    Tyhjenna(t, 0);
    // This start row is provisional: Lisaa_Tauluun replaces it with the first distance and
    // Kopioi_Valiaikapisteet with an end mark.
    t[0].Matka = 0;
  }
  return t;
}

Valiaikapiste* Uusi_Valiaikataulu() { return Uusi_Taulu<Valiaikapiste, VALIAIKAPISTERIVEJA>(); }

// Rows in use: the rows before the first end mark.
template <typename Rivi>
int Kaytossa(const Rivi* t, int enintaan) {
  int n = 0;
  while (n < enintaan && t[n].Matka != MAALIMATKA) ++n;
  return n;
}

// Index of the first row whose distance is not below the distance; rivit
// when there is none.
template <typename Rivi>
int Ensimmainen_Vahintaan(const Rivi* t, int rivit, std::int32_t matka) {
  // Relies on ascending rows. With 0, 1000, 3000 and end marks, distance 2000 gives row 2 and 5000
  // gives row 3, the first end mark, which is where a new last point belongs.
  int i = 0;
  while (i < rivit && t[i].Matka < matka) ++i;
  return i;
}

// Finds or inserts a row; the rows from the position move down and the last
// drops out; the new row keeps the moved row's other fields. *uusi tells
// whether a row was inserted.
template <typename Rivi>
int Lisaa_Riviin(Rivi* t, int rivit, std::int32_t matka, bool* uusi) {
  *uusi = false;
  const int i = Ensimmainen_Vahintaan(t, rivit, matka);
  // A table full of smaller distances has no place for the new one. The result is then the row
  // count, which is not a valid row, and *uusi stays false so that the caller does not index with
  // it.
  if (i >= rivit) return rivit;
  if (t[i].Matka == matka) return i;
  // With 5 rows and i = 2, rows 2 and 3 move to 3 and 4 and the old row 4 is lost. At the last row
  // nothing moves and that row is overwritten.
  if (i < rivit - 1) std::memmove(&t[i + 1], &t[i], sizeof(Rivi) * static_cast<std::size_t>(rivit - 1 - i));
  t[i].Matka = matka;
  *uusi = true;
  return i;
}

// Removes the row at the distance (rows after it move up, the last becomes an
// end mark); true when there was one.
template <typename Rivi>
bool Poista_Rivista(Rivi* t, int rivit, std::int32_t matka, bool& suurempi) {
  const int i = Ensimmainen_Vahintaan(t, rivit, matka);
  // The search stopped at a larger distance, so the wanted one is not in the table. The flag lets
  // the caller tell this case from a search that ran off the end.
  suurempi = i < rivit && t[i].Matka > matka;
  if (suurempi) return false;
  // The move leaves the last row as a copy of the one before it; Poista_Taulusta then turns that
  // last row into an end mark.
  if (i < rivit - 1) std::memmove(&t[i], &t[i + 1], sizeof(Rivi) * static_cast<std::size_t>(rivit - 1 - i));
  return i < rivit;
}

void Merkitse_Matkat(HWND dlg, int ensimmainen, const std::int32_t* matkat, std::int32_t matka, UINT tila) {
  // The list carries no length, so it must end with a value of at least MAALIMATKA. Entry k
  // belongs to button ensimmainen + k, and the finish itself is not marked.
  for (int k = 0; matkat[k] < MAALIMATKA; ++k) {
    if (matkat[k] == matka) CheckDlgButton(dlg, ensimmainen + k, tila);
  }
}

// Merges the points of one class into an ascending list without duplicates and returns the new
// count, so calls can be chained over several classes. The array needs room for
// VALIAIKAPISTERIVEJA entries, and no end value is written after the list.
int Yhdista_Listaan(int sarja, std::int32_t* matkat, int maara, bool vain_numeroidut) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || matkat == nullptr) return maara;
  const int n = Valiaikapisteita(*s);
  for (int j = 0; j < n; ++j) {
    const Valiaikapiste& p = s->IntermedTable[j];
    if (p.Matka == MAALIMATKA) break;
    // Row 0 is the start, not a point to choose; with vain_numeroidut, points whose Numero is 0
    // are left out too.
    if (p.Matka == 0 || (vain_numeroidut && p.Numero == 0)) continue;
    int i = 0;
    while (i < maara && matkat[i] < p.Matka) ++i;
    if (i < maara && matkat[i] == p.Matka) continue;
    if (maara >= VALIAIKAPISTERIVEJA) continue;  // the array is full
    // Merging 2000 into 1000, 3000 gives i = 1: one entry moves up, 2000 takes its place and the
    // count becomes 3.
    std::memmove(&matkat[i + 1], &matkat[i], sizeof(std::int32_t) * static_cast<std::size_t>(maara - i));
    matkat[i] = p.Matka;
    ++maara;
  }
  return maara;
}

void Aseta_Piste(std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot, int i, std::int32_t matka,
                 unsigned char laji, unsigned char numero) {
  // The three arrays are parallel: index i must mean the same point in each.
  matkat[i] = matka;
  lajit[i] = laji;
  numerot[i] = numero;
}

// Length of lap k of 1..kierroksia in classes with a first, middle and last lap.
std::int64_t Kierroksen_Pituus(const Sarja& s, int k, int kierroksia) {
  // The last lap is tested before the first, so a race of one lap uses LastLapLen. With 3 laps the
  // lengths are FirstLapLen, LapLength and LastLapLen.
  if (k >= kierroksia) return s.LastLapLen;
  if (k == 1) return s.FirstLapLen;
  return s.LapLength;
}

// Removes the row at the distance, or every row (kaikki), from a table with
// maara rows in use; the count still in use. *vapauta_taulu tells the caller
// to free the emptied table (vapauta).
template <typename Rivi>
int Poista_Taulusta(Rivi* taulu, int maara, int rivit, int enintaan, std::int32_t matka, int kaikki, int vapauta,
                    bool* vapauta_taulu) {
  *vapauta_taulu = false;
  if (!kaikki) {
    bool suurempi = false;
    const bool poistettu = Poista_Rivista(taulu, rivit, matka, suurempi);
    // Nothing was removed, so the count stays and the table is not freed, even if the count was
    // already 0.
    if (suurempi) return maara;
    Tyhjenna(taulu, rivit - 1);
    // The count is taken again from the rows instead of being lowered by one, so it follows the
    // table even when the stored count did not.
    if (poistettu) maara = Kaytossa(taulu, enintaan);
  } else {
    // Turning the distances into end marks is enough to empty the table; the other fields keep
    // their old values.
    for (int i = 0; i < rivit; ++i) taulu[i].Matka = MAALIMATKA;
    maara = 0;
  }
  *vapauta_taulu = maara == 0 && vapauta;
  return maara;
}

}  // namespace

namespace {

// Adds the distance to the table, creating the table (when luo) with it as its
// only row; the row, -1 no table, -2 out of memory. *uusi tells whether a row
// was inserted into an existing table.
template <typename Rivi, int Rivit>
int Lisaa_Tauluun(Rivi*& taulu, std::int32_t matka, int luo, bool* uusi) {
  *uusi = false;
  if (taulu == nullptr) {
    if (!luo) return -1;
    Rivi* t = Uusi_Taulu<Rivi, Rivit>();
    if (t == nullptr) return -2;
    // The first distance replaces the start row, so a table created this way has no row at 0.
    // *uusi stays false, since no row was pushed down.
    t[0].Matka = matka;
    taulu = t;
    return 0;
  }
  return Lisaa_Riviin(taulu, Rivit, matka, uusi);
}

}  // namespace

// Returns the row of the point, whether found or inserted. Intermedpoints is not changed here, so
// a new point is outside the range of Valiaikapisteita until the count is set.
int Lisaa_Valiaikapiste(int sarja, std::int32_t matka, int luo) {
  Sarja* s = Sarja_Numerolla(sarja);
  // Points lie between the start and the finish; the split-time file has
  // room for no other distance.
  if (s == nullptr || matka < 0 || matka > MAALIMATKA) return -1;
  bool uusi = false;
  const int i = Lisaa_Tauluun<Valiaikapiste, VALIAIKAPISTERIVEJA>(s->IntermedTable, matka, luo, &uusi);
  // An inserted row inherits the fields of the row it pushed down; without this a point placed
  // before a hidden one would be hidden as well.
  if (uusi) s->IntermedTable[i].Liput &= static_cast<std::uint8_t>(~VALIAIKAPISTE_PIILOSSA);
  return i;
}

// The record type is checked before the shooting fields are read, because they have this meaning
// only in that type. The clamp stops one row short of the table, which leaves room for an end
// mark.
int Ammuntapaikkoja(const Sarja& s) {
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return 0;
  if (s.Ammuntapaikat == nullptr || s.ClassPenaltyPoints < 1) return 0;
  return s.ClassPenaltyPoints < AMMUNTAPAIKKARIVEJA ? s.ClassPenaltyPoints : AMMUNTAPAIKKARIVEJA - 1;
}

int Lisaa_Ammuntapaikka(int sarja, std::int32_t matka, int luo) {
  Sarja* s = Ammuntasarja(sarja);
  if (s == nullptr) return -1;
  const bool luodaan = s->Ammuntapaikat == nullptr;
  bool uusi = false;
  const int i = Lisaa_Tauluun<Ammuntapaikka, AMMUNTAPAIKKARIVEJA>(s->Ammuntapaikat, matka, luo, &uusi);
  // A successful creation returns row 0 and sets the count to 1. Insertion into an existing table
  // leaves ClassPenaltyPoints as it was.
  if (luodaan && i == 0) s->ClassPenaltyPoints = 1;
  return i;
}

// Wants an exact match. With points 1000 and 3000, distance 1000 gives 0, 2000 gives -1 because a
// later point exists, and 4000 gives -2, the same value as for a class without points.
int Valiaikapisteen_Indeksi(int sarja, std::int32_t matka) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr) return -2;
  const int n = Valiaikapisteita(*s);
  for (int i = 0; i < n; ++i) {
    const std::int32_t m = s->IntermedTable[i].Matka;
    if (m >= matka) return m == matka ? i : -1;
  }
  return -2;
}

// Unlike Valiaikapisteen_Indeksi, accepts the next place at or after the distance. With places
// 1000 and 3000, distance 2000 gives 1 and 4000 gives -3; -2 means there are no places at all.
int Ammuntapaikan_Indeksi(int sarja, std::int32_t matka) {
  const Sarja* s = Ammuntasarja(sarja);
  if (s == nullptr) return -2;
  const int n = Ammuntapaikkoja(*s);
  if (n < 1) return -2;
  for (int i = 0; i < n; ++i) {
    const std::int32_t m = s->Ammuntapaikat[i].Matka;
    if (m == MAALIMATKA) break;
    if (m >= matka) return i;
  }
  return -3;
}

// Returns the points still in use. With kaikki the distance is ignored; with vapauta an emptied
// table is released, otherwise it stays allocated with end marks.
int Poista_Valiaikapiste(int sarja, std::int32_t matka, int kaikki, int vapauta) {
  Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || s->IntermedTable == nullptr) return 0;
  bool vapautetaan = false;
  const int maara = Poista_Taulusta(s->IntermedTable, s->Intermedpoints, VALIAIKAPISTERIVEJA,
                                    VALIAIKAPISTEITA_ENINTAAN, matka, kaikki, vapauta, &vapautetaan);
  s->Intermedpoints = static_cast<std::uint8_t>(maara);
  if (vapautetaan) {
    Vapauta_Muisti(nullptr, s->IntermedTable);
    // Other methods take a null pointer as "no table", and a later insertion with luo creates a
    // new one.
    s->IntermedTable = nullptr;
  }
  return maara;
}

int Poista_Ammuntapaikka(int sarja, std::int32_t matka, int kaikki, int vapauta) {
  Sarja* s = Ammuntasarja(sarja);
  if (s == nullptr || s->Ammuntapaikat == nullptr) return 0;
  bool vapautetaan = false;
  const int maara = Poista_Taulusta(s->Ammuntapaikat, s->ClassPenaltyPoints, AMMUNTAPAIKKARIVEJA,
                                    AMMUNTAPAIKKARIVEJA - 1, matka, kaikki, vapauta, &vapautetaan);
  s->ClassPenaltyPoints = static_cast<std::int16_t>(maara);
  if (vapautetaan) {
    Vapauta_Muisti(nullptr, s->Ammuntapaikat);
    s->Ammuntapaikat = nullptr;
  }
  return maara;
}

// The class records must still hold their record type when this runs, because shooting places are
// reached through Ammuntasarja, which skips other types.
void Vapauta_Pistetaulut() {
  if (sarjat == nullptr) return;
  for (int i = 0; i < MaximiSarjat; ++i) {
    Poista_Valiaikapiste(i, 0, 1, 1);
    Poista_Ammuntapaikka(i, 0, 1, 1);
  }
}

// Returns the number copied, 0 when the source has none, -1 when a table or suitable class is
// lacking or both are the same class, and -2 when memory runs out.
int Kopioi_Ammuntapaikat(int kohde, int lahde) {
  const Sarja* l = Ammuntasarja(lahde);
  if (l == nullptr || l->ClassPenaltyPoints < 1) return 0;
  if (l->Ammuntapaikat == nullptr) return -1;
  Sarja* k = Ammuntasarja(kohde);
  if (k == nullptr || k == l) return -1;
  if (k->Ammuntapaikat == nullptr) {
    // Used just to get the table allocated; the count of 1 that it sets is replaced below by the
    // copied count.
    const int luotu = Lisaa_Ammuntapaikka(kohde, l->Ammuntapaikat[0].Matka, 1);
    if (luotu < 0) return luotu;
  }
  const int n = Ammuntapaikkoja(*l);
  k->ClassPenaltyPoints = static_cast<std::int16_t>(n);
  // Takes over the one setting about varying penalty values and keeps the target's other flags.
  k->LiputD = (k->LiputD & ~SARJA_D_SAKON_ARVO_VAIHTELEE) | (l->LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE);
  for (int i = 0; i < n; ++i) {
    k->Ammuntapaikat[i] = l->Ammuntapaikat[i];
    // The row is sent after it has been filled, so that the message is made from the new content.
    if (tietueiden_jako) Laheta_Sarjan_Piste(kohde, i, 'B');
  }
  // Every row after the copied ones is an end mark, not a leftover place.
  Tyhjenna(k->Ammuntapaikat, n);
  ++muutoslaskuri;
  return n;
}

int Kopioi_Valiaikapisteet(int kohde, int lahde) {
  const Sarja* l = Sarja_Numerolla(lahde);
  if (l == nullptr || l->Intermedpoints < 1) return 0;
  if (l->IntermedTable == nullptr) return -1;
  Sarja* k = Sarja_Numerolla(kohde);
  if (k == nullptr || k == l) return -1;
  if (k->IntermedTable == nullptr) {
    Valiaikapiste* t = Uusi_Valiaikataulu();
    if (t == nullptr) return -2;
    // Makes the new table empty; otherwise it would hold a start row that the source may not have.
    t[0].Matka = MAALIMATKA;
    k->IntermedTable = t;
  }
  const int pisteita = Valiaikapisteita(*l);
  int n = 0;
  // Stops at the first point at or beyond the target's finish. Points 1000, 3000 and 5000 copied
  // to a class of 4000 give two. The wider type keeps the comparison of signed and unsigned
  // distances correct.
  for (; n < pisteita && l->IntermedTable[n].Matka < static_cast<std::int64_t>(k->Distance); ++n) {
    const Valiaikapiste& p = l->IntermedTable[n];
    Valiaikapiste& q = k->IntermedTable[n];
    q.Matka = p.Matka;
    q.Hitain = p.Hitain;
    q.Nopein = p.Nopein;
    q.Sektori = p.Sektori;
    q.Numero = p.Numero;
    std::memcpy(q.Kanavat, p.Kanavat, sizeof q.Kanavat);
    // Just the hidden flag follows the source; the other flags of the target row, such as the
    // changeover mark, are kept.
    q.Liput = static_cast<std::uint8_t>((q.Liput & ~VALIAIKAPISTE_PIILOSSA) | (p.Liput & VALIAIKAPISTE_PIILOSSA));
    if (tietueiden_jako) Laheta_Sarjan_Piste(kohde, n, 'V');
  }
  // Clears what a longer earlier table left behind, including the case where no source point was
  // short enough.
  Tyhjenna(k->IntermedTable, n);
  k->LiputA = (k->LiputA & ~SARJA_A_VALIAJAT_TARKASTAMATTA) | (l->LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA);
  k->Sector = l->Sector;
  k->Intermedpoints = static_cast<std::uint8_t>(n);
  ++muutoslaskuri;
  return n;
}

// Composes a relay's points from its leg classes in leg order and returns their number. A leg
// class may be given: it is replaced by its relay. With talleta 0 the result stays in the table of
// class 0, which each new call overwrites.
int Kokoa_Viestin_Valiaikapisteet(int sarja, int talleta) {
  if (Sarja_Numerolla(sarja) == nullptr || sarja < 1) return 0;
  if (sarjat[sarja].Legnumber != 0) {
    const int viesti = Hae_Osuuden_Sarja(sarja, 0);
    if (viesti >= 1) sarja = viesti;
  }
  // Inserting the finish distance creates a table that consists of end marks alone.
  if (sarjat[0].IntermedTable == nullptr && Lisaa_Valiaikapiste(0, MAALIMATKA, 1) < 0) return 0;
  Valiaikapiste* tyo = sarjat[0].IntermedTable;
  // Rows of an earlier, longer relay must not stay behind the new points.
  Tyhjenna(tyo, 0);

  Sarja& v = sarjat[sarja];
  // Sum of the lengths of the legs already handled, which is added to the distances of the next
  // leg.
  std::int64_t siirto = 0;
  int n = 0;
  for (int osuus = 1; osuus <= v.Legs; ++osuus) {
    const int o = Hae_Osuuden_Sarja(sarja, osuus);
    // The first leg without a class ends the composition, so the points and the sum cover the legs
    // before it.
    if (o < 1) break;
    const Sarja& os = sarjat[o];
    const int pisteita = Valiaikapisteita(os);
    for (int j = 0; j < pisteita && n < VALIAIKAPISTEITA_ENINTAAN; ++j) {
      const Valiaikapiste& p = os.IntermedTable[j];
      if (p.Matka < 1 || p.Matka == MAALIMATKA) continue;
      Valiaikapiste& q = tyo[n++];
      // With two legs of 5000 and a point at 2000 in both, the relay gets 2000, a changeover at
      // 5000 and 7000.
      q.Matka = static_cast<std::int32_t>(p.Matka + siirto);
      std::memcpy(q.Kanavat, p.Kanavat, sizeof q.Kanavat);
      q.Sektori = p.Sektori;
      q.Liput = p.Liput & VALIAIKAPISTE_PIILOSSA;
    }
    siirto += os.Distance;
    // The end of the last leg is the finish of the relay, not a changeover, and so gets no row.
    if (osuus < v.Legs && n < VALIAIKAPISTEITA_ENINTAAN) {
      Valiaikapiste& q = tyo[n++];
      q.Matka = static_cast<std::int32_t>(siirto);
      std::memset(q.Kanavat, 0, sizeof q.Kanavat);
      // The changeover is read at the finish, so it gets the finish channels, up to the first zero
      // or the size of the field.
      for (std::size_t c = 0; c < sizeof q.Kanavat && Maali_Portti[c] != 0; ++c)
        q.Kanavat[c] = static_cast<unsigned char>(Maali_Portti[c]);
      q.Liput = VALIAIKAPISTE_VAIHTO;
    }
  }

  if (talleta) {
    if (v.IntermedTable == nullptr) v.IntermedTable = Uusi_Valiaikataulu();
    if (v.IntermedTable != nullptr) {
      // The whole table is copied, end marks included, so no old row of the relay survives.
      std::memcpy(v.IntermedTable, tyo, sizeof(Valiaikapiste) * VALIAIKAPISTERIVEJA);
      v.Intermedpoints = static_cast<std::uint8_t>(n > 0 ? n : 0);
      v.LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
    }
  }
  if (v.Distance >= 1) {
    // Kept aside because the next step may overwrite the distance that the sum is compared with.
    const std::uint32_t entinen = v.Distance;
    if (talleta) v.Distance = static_cast<std::uint32_t>(siirto);
    if (siirto >= 1 && siirto != entinen)
      MessageBox(paaikkuna, "Osuuksien yhteispituus ei ole viestin pituus", "Varmista", MB_OK | MB_ICONEXCLAMATION);
  }
  return n;
}

int Yhdista_Valiaikapisteet_Listaan(int sarja, std::int32_t* matkat, int maara) {
  return Yhdista_Listaan(sarja, matkat, maara, false);
}

int Yhdista_Numeroidut_Valiaikapisteet(int sarja, std::int32_t* matkat, int maara) {
  return Yhdista_Listaan(sarja, matkat, maara, true);
}

// Merges into a list of fixed length n, which should have end values at its tail: an insertion
// pushes the last entry out. With n = 4, merging 2000 into 1000, 3000 and two end values gives
// 1000, 2000, 3000 and one end value. The result is the index where the merge stopped, not a
// count.
int Yhdista_Ammuntapaikat_Listaan(int sarja, std::int32_t* matkat, int n) {
  const Sarja* s = Ammuntasarja(sarja);
  if (s == nullptr || s->Ammuntapaikat == nullptr || matkat == nullptr) return 0;
  const int paikkoja = Ammuntapaikkoja(*s);
  int i = 0;
  for (int j = 0; j < paikkoja; ++j) {
    const std::int32_t m = s->Ammuntapaikat[j].Matka;
    if (m == MAALIMATKA) break;
    while (i < n && matkat[i] < m) ++i;
    // The remaining places lie beyond every entry in the list, and there is no room to append
    // them.
    if (i >= n) break;
    if (matkat[i] != m) {
      std::memmove(&matkat[i + 1], &matkat[i], sizeof(std::int32_t) * static_cast<std::size_t>(n - 1 - i));
      matkat[i] = m;
    }
  }
  return i;
}

// Sets the buttons whose distance the class has and leaves the others untouched, so calls for
// several classes add up.
int Merkitse_Valiaikapisteet(int sarja, HWND dlg, int ensimmainen, const std::int32_t* matkat, UINT tila) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || matkat == nullptr) return 0;
  const int n = Valiaikapisteita(*s);
  for (int j = 0; j < n; ++j) Merkitse_Matkat(dlg, ensimmainen, matkat, s->IntermedTable[j].Matka, tila);
  return 0;
}

int Merkitse_Ammuntapaikat(int sarja, HWND dlg, int ensimmainen, const std::int32_t* matkat, UINT tila) {
  const Sarja* s = Ammuntasarja(sarja);
  if (s == nullptr || matkat == nullptr) return 0;
  const int n = Ammuntapaikkoja(*s);
  for (int j = 0; j < n; ++j) Merkitse_Matkat(dlg, ensimmainen, matkat, s->Ammuntapaikat[j].Matka, tila);
  return 0;
}

// Fills the arrays with the start, the points, the finish and an end row of -1, and returns the
// rows written. Two points give 5 rows: start 0, points 1 and 2, finish 3, end 4. The arrays must
// have room for all of them.
int Sarjan_Pistetaulukko(int sarja, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot) {
  Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || sarja < 1 || matkat == nullptr || lajit == nullptr || numerot == nullptr) return 0;
  const bool viesti = Sarja_On_Viestin_Sarja(*s);
  // A relay without a table gets one stored here, so this call can change the class record and
  // show the message about the relay's length.
  if (viesti && s->IntermedTable == nullptr) Kokoa_Viestin_Valiaikapisteet(sarja, 1);
  const int n = Valiaikapisteita(*s);
  if (n < 1) {
    if (!On_Kierroskisa(sarja)) return 0;
    if (s->Sporttype_Family == LAJI_HYROX) {
      const int maali = Hyrox_Pistetaulukko(sarja, Hyrox_Asemia(s->HyroxPhase), matkat, lajit, numerot);
      // The callee returns the index of the finish; adding 2 counts the finish and the end row.
      return maali + 2;
    }
    return Kierrostaulukko(sarja, matkat, lajit, numerot, -1);
  }
  Aseta_Piste(matkat, lajit, numerot, 0, 0, 'L', 0);
  for (int k = 1; k <= n; ++k) {
    const Valiaikapiste& p = s->IntermedTable[k - 1];
    unsigned char laji = 'V';
    // In a relay just changeovers are told apart. In other classes hidden wins over numbered, so a
    // hidden point with a number gets 'e', not 'F'.
    if (viesti) {
      if (p.Liput & VALIAIKAPISTE_VAIHTO) laji = '*';
    } else if (p.Liput & VALIAIKAPISTE_PIILOSSA) {
      laji = 'e';
    } else if (p.Numero != 0) {
      laji = 'F';
    }
    Aseta_Piste(matkat, lajit, numerot, k, p.Matka, laji, 1);
  }
  Aseta_Piste(matkat, lajit, numerot, n + 1, static_cast<std::int32_t>(s->Distance), 'M', 255);
  Aseta_Piste(matkat, lajit, numerot, n + 2, -1, 0, 0);
  return n + 3;
}

int Kierrostaulukko(int sarja, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot, int karsina) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || matkat == nullptr || lajit == nullptr || numerot == nullptr) return 0;
  // Without a given competitor, the one with the most laps is used; his lap times matter below in
  // the type with two lap lengths.
  if (karsina < 0) Sarjan_Suurin_Kierrosmaara(sarja, -1, &karsina);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const int kierroksia = s->TotalLaps;
  Aseta_Piste(matkat, lajit, numerot, 0, 0, 'L', 0);
  if (kierroksia < 1) {
    Aseta_Piste(matkat, lajit, numerot, 1, -1, 'M', 255);
    return 2;
  }
  const bool kahta_pituutta = ((s->LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO) == 5;
  // Once set, this stays set, so later laps use the other length even if they have no time yet.
  bool yli_rajan = false;
  std::int64_t matka = 0;
  for (int kierros = 1; kierros <= kierroksia; ++kierros) {
    unsigned char laji = 'C';
    std::int64_t pituus = Kierroksen_Pituus(*s, kierros, kierroksia);
    if (kahta_pituutta) {
      std::uint32_t aika = 0;
      std::int64_t kulunut = 0;
      // A missing competitor or lap time leaves the elapsed time at 0.
      if (k != nullptr && Hae_Aikatietue(k, kierros, AT_KIERROS, &aika) == 0)
        kulunut = static_cast<std::int64_t>(aika) - k->Starttime;
      if (kulunut > s->CritTime) yli_rajan = true;
      laji = yli_rajan ? 'S' : 'N';
      // With a limit of 100, lengths 400 and 200, and laps ending at 60 and 110, the first lap is
      // 'N' up to 400, the second 'S' up to 600, and a third without a time 'S' up to 800.
      pituus = yli_rajan ? s->LastLapLen : s->FirstLapLen;
    }
    matka += pituus;
    Aseta_Piste(matkat, lajit, numerot, kierros, static_cast<std::int32_t>(matka), laji,
                static_cast<unsigned char>(kierros));
  }
  // There is no separate finish row: the last lap ends the race, and this end row carries type 'M'
  // with distance -1.
  Aseta_Piste(matkat, lajit, numerot, kierroksia + 1, -1, 'M', 255);
  return kierroksia + 2;
}

// Writes for each station its laps and then a 'W' row at the same distance as the last lap, and
// returns the index of the finish row. With 2 stations of 3 laps the 'W' rows are 4 and 8, the
// finish 9 and the end row 10, so the arrays need 11 entries.
int Hyrox_Pistetaulukko(int sarja, int asemia, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || matkat == nullptr || lajit == nullptr || numerot == nullptr) return 0;
  const int kierroksia = s->TotalLaps;
  Aseta_Piste(matkat, lajit, numerot, 0, 0, 'L', 0);
  int i = 1;
  for (int asema = 0; asema < asemia; ++asema) {
    // Each station starts from a multiple of Distance, so a difference between the lap lengths and
    // Distance does not build up from station to station.
    std::int64_t matka = static_cast<std::int64_t>(asema) * s->Distance;
    const int alku = asema * kierroksia;
    for (int kierros = 1; kierros <= kierroksia; ++kierros) {
      matka += Kierroksen_Pituus(*s, kierros, kierroksia);
      // Lap numbers run on over the stations: with 3 laps each, the first lap of the second
      // station is number 4.
      Aseta_Piste(matkat, lajit, numerot, i++, static_cast<std::int32_t>(matka), 'C',
                  static_cast<unsigned char>(alku + kierros));
    }
    Aseta_Piste(matkat, lajit, numerot, i++, static_cast<std::int32_t>(matka), 'W',
                static_cast<unsigned char>(alku + kierroksia));
  }
  const int maali = i;
  Aseta_Piste(matkat, lajit, numerot, maali, static_cast<std::int32_t>(static_cast<std::int64_t>(asemia) * s->Distance),
              'M', 255);
  Aseta_Piste(matkat, lajit, numerot, maali + 1, -1, 0, 0);
  return maali;
}

int Sarjan_Kierrospisteet(int sarja, int asemia, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || matkat == nullptr || lajit == nullptr || numerot == nullptr) return 0;
  // Covers both layouts: 3 laps at 2 stations give 6 + 2 + 3 = 11 rows, and 3 laps without
  // stations give 6, one more than Kierrostaulukko writes.
  const std::size_t koko = static_cast<std::size_t>(s->TotalLaps) * static_cast<std::size_t>(std::max(asemia, 1)) +
                           static_cast<std::size_t>(std::max(asemia, 0)) + 3;
  std::vector<std::int32_t> m(koko);
  std::vector<unsigned char> l(koko), n(koko);
  // The caller's arrays are sized by the class's own laps and stations: a
  // station count from the caller or a Hyrox class without stations in the
  // race file must not write past them.
  const int enintaan = Kierroksia_Kaikkiaan(*s) + 1;
  int pisteita = 0;
  if (asemia > 0) {
    // The station points repeat their lap's end: only the laps are points here.
    const int maali = Hyrox_Pistetaulukko(sarja, asemia, m.data(), l.data(), n.data());
    // Stopping before maali leaves out the finish and end rows, so the last point is the final
    // lap.
    for (int i = 0; i < maali; ++i) {
      if (l[static_cast<std::size_t>(i)] == 'W') continue;
      if (pisteita >= enintaan) break;
      Aseta_Piste(matkat, lajit, numerot, pisteita++, m[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(i)],
                  n[static_cast<std::size_t>(i)]);
    }
  } else {
    const int loppu = Kierrostaulukko(sarja, m.data(), l.data(), n.data(), -1);
    // The last row written by Kierrostaulukko is the end row, which is not a point.
    for (int i = 0; i < loppu - 1 && pisteita < enintaan; ++i)
      Aseta_Piste(matkat, lajit, numerot, pisteita++, m[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(i)],
                  n[static_cast<std::size_t>(i)]);
  }
  // Without laps the class's whole distance is the one point after the start.
  if (pisteita < 2) {
    // Entry 1 is written even in a class without laps, so the arrays need room for at least two
    // points.
    Aseta_Piste(matkat, lajit, numerot, 1, static_cast<std::int32_t>(s->Distance), 'M', 255);
    pisteita = 2;
  }
  return pisteita;
}

// Gives 0 before the end of the first lap and 1 exactly at it; after that, the first lap whose
// Kierroksen_Matka reaches the distance. With a first lap of 400 and lap 2 ending at 800, 300
// gives 0 and 500 gives 2.
int Kierros_Matkalle(int sarja, std::int32_t matka) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr) return 0;
  if (static_cast<std::int64_t>(s->FirstLapLen) + s->LapLength < 1) return 0;
  if (matka < static_cast<std::int64_t>(s->FirstLapLen)) return 0;
  if (matka == static_cast<std::int64_t>(s->FirstLapLen)) return 1;
  for (int k = 2; k < s->TotalLaps; ++k) {
    if (static_cast<std::int64_t>(Kierroksen_Matka(sarja, k)) >= matka) return k;
  }
  // The last lap needs no comparison: distances beyond the earlier laps, even past the finish,
  // belong to it.
  return s->TotalLaps;
}

int Sarjan_Suurin_Kierrosmaara(int sarja, int pois, int* kuka) {
  // Set before the early returns, so the caller gets -1 whenever no competitor is found.
  if (kuka != nullptr) *kuka = -1;
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || kilpailijat == nullptr) return 0;
  const bool yhdistelma = Sarjan_Tyyppi(*s) == SARJATYYPPI_VIRTUAALI;
  int suurin = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || i == pois || k->ClassID == 0) continue;
    // In a combined class membership is asked from Kuuluu_Virtuaalisarjaan, since the ClassID of a
    // competitor names his own class.
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    // The strict comparison keeps the first competitor in a tie; if nobody has laps, the result is
    // 0 and *kuka stays -1.
    if (k->Rounds > suurin) {
      suurin = k->Rounds;
      if (kuka != nullptr) *kuka = i;
    }
  }
  return suurin;
}
