/*
 * Works out shooting results from the time records linked to each competitor: misses come from
 * records stored at a shooting place's distance, penalty loops from records keyed by distance too.
 * Most functions first resolve the competitor's class and give up unless it is a time-and-penalty
 * class, then take the distances to look up from the class's table of shooting places. The results
 * go out as counts, penalty time, texts and list rows. Kirjaa_Sakot_Numerolla alone stores misses,
 * and it finds the competitor and place with the same two helpers as
 * Seuraava_Ammuntapaikka_Numerolla, so the query and the entry pick the same target.
 */
#include "splits/sakot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/lajiasetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "timing/historia.h"

namespace {

// Null stands for a missing competitor, a class number below 1 and one that Sarja_Kelpaa rejects,
// so a caller that gets a class also knows that k is not null.
const Sarja* Kilpailijan_Luokka(const Kilpailija* k) {
  return k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
}

bool Sakkoluokka(const Sarja* s) { return s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT; }

// The count of the 'B' record at exactly the distance; -1 when there is none.
int Ohilaukaukset_Matkalla(const Kilpailija* k, std::int32_t matka) {
  std::uint32_t maara = 0;
  if (Hae_Aikatietue(k, matka, AT_OHILAUKAUKSET, &maara) < 0) return -1;
  // The count is the low 16 bits of the record, so a found count lies in 0..65535 and cannot be
  // mistaken for the -1 of no record.
  return static_cast<int>(maara & 0xFFFFu);
}

// Room for every place of a table with any count and the total.
constexpr int TYOTILA = AMMUNTAPAIKKARIVEJA * 24 + 24;

// Writes the number or N and the separator at the end of the text; the new length.
int Lisaa_Paikka(char* teksti, int pituus, long long maara, char valimerkki) {
  // A count has at most 19 digits, so with its separator and the closing NUL it fits in the 24
  // characters reserved for a place. While the table keeps to AMMUNTAPAIKKARIVEJA places, snprintf
  // therefore cuts nothing and the returned length is the true one.
  const auto tila = static_cast<std::size_t>(TYOTILA - pituus);
  if (maara < 0) return pituus + std::snprintf(teksti + pituus, tila, "N%c", valimerkki);
  return pituus + std::snprintf(teksti + pituus, tila, "%lld%c", maara, valimerkki);
}

// The total over the last separator (as in 1+0+2=3), or the separator removed;
// the text goes to the caller cut to SAKKOERITTELY_ENINTAAN. Its length.
int Paata_Erittely(char* teksti, int pituus, bool summa, long long yhteensa, char* ulos) {
  // With no place written the work buffer is still uninitialised, so it must not be read.
  if (pituus < 1) {
    ulos[0] = '\0';
    return 0;
  }
  if (summa) {
    // Writing starts on top of the last separator: "1+0+2+" has length 6, "=3" goes in from index
    // 5, and the new length is 5 + 2 = 7.
    pituus = pituus - 1 + std::snprintf(teksti + pituus - 1, static_cast<std::size_t>(TYOTILA - pituus + 1), "=%lld",
                                        yhteensa);
  } else {
    teksti[--pituus] = '\0';
  }
  // The cut goes by characters, so a very long text can lose its total; the length returned is the
  // one after the cut.
  pituus = std::min(pituus, SAKKOERITTELY_ENINTAAN);
  std::memcpy(ulos, teksti, static_cast<std::size_t>(pituus));
  ulos[pituus] = '\0';
  return pituus;
}

}  // namespace

// Walks the records themselves instead of the class's table, so misses at any distance count and
// the class type plays no part. Adding whole values does no harm to the result, because only the
// low 16 bits of the sum are returned.
std::uint16_t Sakkojen_Summa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  unsigned summa = 0;
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_OHILAUKAUKSET)) summa += t->Arvo;
  }
  return static_cast<std::uint16_t>(summa);
}

int Kierretyt_Sakkokierrokset(int karsina, int avain) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  int kierroksia = 0;
  for (const Aikatietue* t = k != nullptr ? k->Aikatietueet : nullptr; t != nullptr; t = t->Seuraava) {
    // The key itself is included: with loops at 2500 and 5000, key 2500 gives 1 and key 0 gives 2.
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_SAKKOKIERROS) && (avain <= 0 || t->Avain <= avain)) ++kierroksia;
  }
  return kierroksia;
}

// A record with zero misses is still found and gives 0 with *maara 0. Without a record both the
// result and *maara are -1.
int Anna_Sakot_Paikalla(int karsina, std::int32_t avain, int* maara) {
  const int loydetty = Ohilaukaukset_Matkalla(Kilpailija_Paikassa(karsina), avain);
  if (maara != nullptr) *maara = loydetty;
  return loydetty < 0 ? -1 : 0;
}

int Sakot_Ja_Kierrokset_Paikoittain(const Kilpailija* k, int* ohilaukaukset, int* kierrokset) {
  const Sarja* s = Kilpailijan_Luokka(k);
  // This also covers a null k, which has no class. The output arrays are then left unwritten;
  // otherwise each one given needs room for all the places in use.
  if (!Sakkoluokka(s)) return 0;
  const int n = Ammuntapaikkoja(*s);
  int yhteensa = 0;
  for (int p = 0; p < n; ++p) {
    const std::int32_t alku = s->Ammuntapaikat[p].Matka;
    if (ohilaukaukset != nullptr) ohilaukaukset[p] = Ohilaukaukset_Matkalla(k, alku);
    int maara = 0;
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
      // A loop belongs to the last place at or before its distance. With places at 2500 and 5000,
      // loops at 2500 and 4999 go to the first, one at 5000 or beyond to the second, and one
      // before 2500 is left out of the total too.
      if (t->Tyyppi != static_cast<std::uint8_t>(AT_SAKKOKIERROS) || t->Avain < alku) continue;
      if (p + 1 < n && t->Avain >= s->Ammuntapaikat[p + 1].Matka) continue;
      ++maara;
    }
    if (kierrokset != nullptr) kierrokset[p] = maara;
    yhteensa += maara;
  }
  return yhteensa;
}

std::int32_t Sakkoaika_Paikoille(int karsina, int indeksi, int* ohilaukaukset) {
  if (ohilaukaukset != nullptr) *ohilaukaukset = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = Kilpailijan_Luokka(k);
  if (!Sakkoluokka(s)) return 0;
  const int n = Ammuntapaikkoja(*s);
  // An index past the last place covers them all, and a negative one covers none.
  const int loppu = indeksi < n ? indeksi + 1 : n;
  std::int64_t aika = 0;
  int ohi = 0;
  for (int p = 0; p < loppu; ++p) {
    const int maara = Ohilaukaukset_Matkalla(k, s->Ammuntapaikat[p].Matka);
    // The -1 of a missing record must not reach the sums, where it would take a penalty away.
    if (maara < 1) continue;
    ohi += maara;
    // Sakko is the penalty of one miss in seconds: 60 with 3 misses adds 180000 ms. The product is
    // formed in 64 bits, since a large count would overflow 32, and Rajaa_Aikaan brings the sum
    // back into range at the end.
    aika += static_cast<std::int64_t>(s->Ammuntapaikat[p].Sakko) * maara * 1000;
  }
  if (ohilaukaukset != nullptr) *ohilaukaukset = ohi;
  return Rajaa_Aikaan(aika);
}

int Viimeinen_Ampumapaikka(const Sarja& s, std::int32_t matka) {
  if (matka >= MAALIMATKA) return MAALIMATKA;
  const int n = Ammuntapaikkoja(s);
  int viimeinen = -1;
  // Relies on the places being in ascending order, as it stops at the first one beyond the
  // distance. With places at 2500 and 5000, distance 4000 gives 0 and 2000 gives -1.
  for (int p = 0; p < n && s.Ammuntapaikat[p].Matka <= matka; ++p) viimeinen = p;
  return viimeinen;
}

int Sakkoerittely(const Kilpailija* k, char* teksti, int indeksi, int yhteensa) {
  const Sarja* s = Kilpailijan_Luokka(k);
  if (!Sakkoluokka(s) || teksti == nullptr) return 0;
  if (s->Ammuntapaikat == nullptr) return -1;
  const int n = Ammuntapaikkoja(*s);
  // An index past the places covers them all; no place beyond the last is written.
  const int loppu = indeksi < n ? indeksi + 1 : n;
  // Compared as unsigned, so that a separator with a character code above 127 is not taken for a
  // control character.
  const unsigned char merkki = static_cast<unsigned char>(sakkojen_valimerkki[0]);
  const char valimerkki = merkki > ' ' ? sakkojen_valimerkki[0] : '+';  // an empty setting would end the text
  char tyo[TYOTILA];
  int pituus = 0;
  int summa = 0;
  for (int p = 0; p < loppu; ++p) {
    const int maara = Ohilaukaukset_Matkalla(k, s->Ammuntapaikat[p].Matka);
    // A place without a record is written as N and adds nothing: counts 1, none and 2 become
    // "1+N+2=3".
    if (maara > 0) summa += maara;
    pituus = Lisaa_Paikka(tyo, pituus, maara, valimerkki);
  }
  // The total is added just for an index of MAALIMATKA or more, which is what
  // Viimeinen_Ampumapaikka gives for the finish; with a smaller index the text ends at the last
  // count.
  return Paata_Erittely(tyo, pituus, indeksi >= MAALIMATKA && yhteensa != 0, summa, teksti);
}

int Joukkueen_Sakkoerittely(const Kilpailija* k, char* teksti, std::int32_t avain) {
  const Sarja* s = Kilpailijan_Luokka(k);
  // Legs and TeamID must both be set, so individual classes and competitors without a team leave
  // with 0 before the text is touched.
  if (!Sakkoluokka(s) || s->Legs == 0 || k->TeamID == 0 || teksti == nullptr) return 0;
  if (s->Ammuntapaikat == nullptr) {
    // A relay class without a table of its own borrows the one of its first leg's class, provided
    // that class is of the time-and-penalty type.
    const int osuus1 = Hae_Osuuden_Sarja(k->ClassID, 1);
    s = osuus1 >= 1 && Sakkoluokka(&sarjat[osuus1]) ? &sarjat[osuus1] : nullptr;
    if (s == nullptr || s->Ammuntapaikat == nullptr) return 0;
  }
  const int n = Ammuntapaikkoja(*s);
  char tyo[TYOTILA];
  int pituus = 0;
  // Every member of the team adds its count: no 16-bit bound holds.
  long long summa = 0;
  for (int p = 0; p < n && s->Ammuntapaikat[p].Matka <= avain; ++p) {
    const std::int32_t matka = s->Ammuntapaikat[p].Matka;
    // Stays -1 until some member has a record here, so N means that nobody in the team has one,
    // while a recorded zero shows as 0.
    long long maara = -1;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* j = Kilpailija_Paikassa(i);
      // Members are matched by team number and not by class, since the legs may be run in classes
      // of their own; entries without a leg number are left out.
      if (j == nullptr || j->ClassID == 0 || j->TeamID != k->TeamID || j->Legno == 0) continue;
      const int osuuden = Ohilaukaukset_Matkalla(j, matka);
      if (osuuden >= 0) maara = (maara < 0 ? 0 : maara) + osuuden;
    }
    if (maara > 0) summa += maara;
    pituus = Lisaa_Paikka(tyo, pituus, maara, '+');
  }
  return Paata_Erittely(tyo, pituus, avain >= 4000, summa, teksti);
}

int Ensimmainen_Puuttuva_Ampumapaikka(int karsina, char tyyppi) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = Kilpailijan_Luokka(k);
  // The number of places is taken from ClassPenaltyPoints here, not from Ammuntapaikkoja, and a
  // value outside 1..AMMUNTAPAIKKARIVEJA - 1 is answered like a missing table.
  if (!Sakkoluokka(s) || s->Ammuntapaikat == nullptr || s->ClassPenaltyPoints < 1 ||
      s->ClassPenaltyPoints >= AMMUNTAPAIKKARIVEJA)
    return -2;
  for (int p = 0; p < s->ClassPenaltyPoints; ++p) {
    if (Hae_Aikatietue(k, s->Ammuntapaikat[p].Matka, tyyppi, nullptr) < 0) return p;
  }
  return -1;
}

namespace {

// How a slot stands for shooting by bib: the places in use (>0); 0 passed
// over; -1 its class has no places; -4 its class is excluded.
int Ampujan_Paikat(const Kilpailija* k, int numero) {
  if (k == nullptr || k->ClassID == 0 || k->Bib != numero || !Sarja_Kaytossa(k->ClassID)) return 0;
  const Sarja& s = sarjat[k->ClassID];
  // Tested before the class type, so a bib in an excluded class is reported as excluded even when
  // the class takes no misses.
  if (Sarja_Rajattu(s)) return -4;
  // Only time-and-penalty classes take misses; a bib elsewhere is passed over.
  if (Sarja_On_Viestin_Sarja(s) || !Sakkoluokka(&s)) return 0;
  const int n = Ammuntapaikkoja(s);
  if (n < 1) return -1;
  // A leg member whose leg has not started does not shoot yet.
  if (k->Legno > 0 && k->Starttime < 1) return 0;
  return n;
}

// The first of the n places without misses typed in; -1 when all have them.
int Ensimmainen_Ilman_Sakkoja(const Kilpailija* k, int n) {
  const Sarja& s = sarjat[k->ClassID];
  for (int p = 0; p < n; ++p)
    if (Ohilaukaukset_Matkalla(k, s.Ammuntapaikat[p].Matka) < 0) return p;
  return -1;
}

}  // namespace

int Seuraava_Ammuntapaikka_Numerolla(int numero) {
  int viimeinen = -1;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    const int n = Ampujan_Paikat(k, numero);
    if (n < 1) continue;
    const int p = Ensimmainen_Ilman_Sakkoja(k, n);
    // The first slot with an open place wins when several share the bib. Place 2 of slot 37 is
    // returned as 0x20025: the place in the upper half, the slot in the lower 16 bits.
    if (p >= 0) return p << 16 | i;
    viimeinen = i;
  }
  return viimeinen < 0 ? 0x1FFFF : 0x10000 | viimeinen;
}

int Kirjaa_Sakot_Numerolla(int numero, int ohilaukaukset) {
  // A lane message with a negative count is garbled: storing it as none
  // would hide the misses the competitor still has to run.
  if (ohilaukaukset < 0) return -5;
  int tulos = -2;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    const int n = Ampujan_Paikat(k, numero);
    if (n == 0) continue;
    if (n < 0) {
      // The reason is kept but the search goes on, because another slot with the same bib may
      // still be able to shoot. If none can, the reason from the last matching slot is returned.
      tulos = n;
      continue;
    }
    tulos = -3;
    const int p = Ensimmainen_Ilman_Sakkoja(k, n);
    if (p < 0) continue;
    const std::int32_t matka = sarjat[k->ClassID].Ammuntapaikat[p].Matka;
    const int maara = ohilaukaukset;
    const int summa = Aseta_Sakkotietue(i, matka, static_cast<std::uint32_t>(maara), 0);
    if (summa < 0) return -3;  // no memory for the record: nothing stored
    // The sum is updated before the announcement and the change mark, so that whatever those calls
    // read already agrees with the new record.
    k->Penalties_got = static_cast<std::uint8_t>(summa);
    Aikatietue_Muuttui(i, AT_OHILAUKAUKSET, 0, matka, 1, p, maara);
    Merkitse_Kilpailija_Muutetuksi(i);
    return i;
  }
  return tulos;
}

namespace {

// The class's shooting-place table of a class of record type 2, else null.
const Ammuntapaikka* Ammuntapaikkataulu(int sarja) {
  // The order matters: the class array is indexed only after it is known to exist and the number
  // has been accepted.
  if (sarjat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja) || !Sakkoluokka(&sarjat[sarja])) return nullptr;
  return sarjat[sarja].Ammuntapaikat;
}

void Aseta_Kaytettavyys(HWND dialogi, int id, bool kaytossa) {
  // An id the dialog does not have is passed over, so the range of ids may have gaps.
  HWND kentta = GetDlgItem(dialogi, id);
  if (kentta != nullptr) EnableWindow(kentta, kaytossa ? TRUE : FALSE);
}

}  // namespace

int Salli_Ammuntapaikkojen_Kentat(HWND dialogi, int sarja, int ensimmainen_id, const std::int32_t* matkat,
                                  int pituus) {
  const Ammuntapaikka* paikat = Ammuntapaikkataulu(sarja);
  if (paikat == nullptr) return -1;
  const int n = Ammuntapaikkoja(sarjat[sarja]);
  int j = 0;
  // Steps through two ascending lists together, and j never goes back. For distances 1000, 2500
  // and 4000 with places at 2500 and 5000, the first is disabled, the second enabled, and the
  // third disabled while looking for 5000.
  for (int p = 0; p < n; ++p) {
    for (; j < pituus && matkat[j] < paikat[p].Matka; ++j) Aseta_Kaytettavyys(dialogi, ensimmainen_id + j, false);
    if (j < pituus && matkat[j] == paikat[p].Matka) Aseta_Kaytettavyys(dialogi, ensimmainen_id + j++, true);
  }
  for (; j < pituus; ++j) Aseta_Kaytettavyys(dialogi, ensimmainen_id + j, false);
  return n;
}

int Tayta_Ammuntapaikkalista(HWND dialogi, int valinta, int sarja, int lista_id, int teksti_id) {
  SendDlgItemMessage(dialogi, lista_id, LB_RESETCONTENT, 0, 0);
  const Ammuntapaikka* paikat = Ammuntapaikkataulu(sarja);
  if (paikat == nullptr) return 0;
  int maara = 0;
  // The table ends at the first row whose distance reaches MAALIMATKA, or when all its rows are
  // used.
  for (; maara < AMMUNTAPAIKKARIVEJA && paikat[maara].Matka < MAALIMATKA; ++maara) {
    const Ammuntapaikka& p = paikat[maara];
    char sakko[16];
    Aika_Tekstiksi_Kaksoispistein(sakko, static_cast<std::int32_t>(p.Sakko) * 1000, '=');
    char rivi[64];
    // The distance is split into thousands and a three-digit rest, 2500 giving "  2.500". A code
    // below a space is shown as a blank, because a NUL would end the row there.
    std::snprintf(rivi, sizeof rivi, "%3d.%03d, Sakko=%s  %c ", p.Matka / 1000, p.Matka % 1000, sakko,
                  static_cast<unsigned char>(p.Koodi) >= ' ' ? p.Koodi : ' ');
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista_id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // A negative answer means the list box took no row; maara then counts just the rows that were
    // added.
    if (kohta < 0) break;
    // The table index is stored with the row, since a sorting list box may put the row at another
    // position.
    SendDlgItemMessage(dialogi, lista_id, LB_SETITEMDATA, static_cast<WPARAM>(kohta), maara);
  }
  if (valinta >= 0 && valinta < maara) {
    const char koodi[2] = {paikat[valinta].Koodi, '\0'};
    SetDlgItemText(dialogi, teksti_id, koodi);
    SendDlgItemMessage(dialogi, lista_id, LB_SETCURSEL, static_cast<WPARAM>(valinta), 0);
  }
  return maara;
}

int Tayta_Sakkorivit(HWND dialogi, int lista_id, int karsina, std::int32_t* matka) {
  // Emptied before the checks, so a refused competitor does not leave the previous one's rows
  // showing.
  SendDlgItemMessage(dialogi, lista_id, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = Kilpailijan_Luokka(k);
  if (s == nullptr || Ammuntapaikkataulu(k->ClassID) == nullptr) return -2;
  if (k->Aikatietueet == nullptr) return -1;
  const int n = Ammuntapaikkoja(*s);
  int ohi[AMMUNTAPAIKKARIVEJA] = {};
  int kierrokset[AMMUNTAPAIKKARIVEJA] = {};
  Sakot_Ja_Kierrokset_Paikoittain(k, ohi, kierrokset);
  // As far as the competitor has shot: the place whose loops are still to
  // run, or the next one once the loops so far are done.
  int ohi_yht = 0;
  int tehty_yht = 0;
  int nykyinen = 0;
  for (int p = 0; p < n && ohi[p] >= 0; ++p) {
    ohi_yht += ohi[p];
    tehty_yht += kierrokset[p];
    // The place moves on once the loops run equal the misses so far. With misses 2 and 1 and loops
    // 2 and 0, the first place is settled and the second becomes current, where 2 loops against 3
    // misses keep it.
    if (tehty_yht == ohi_yht && p + 1 < n) nykyinen = p + 1;
  }
  while (nykyinen + 1 < n && ohi[nykyinen] == 0) ++nykyinen;

  std::int32_t kauimmainen = 0;
  int kierros = tehty_yht;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    char rivi[80];
    LPARAM data = 0;
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_SAKKOKIERROS)) {
      kauimmainen = std::max(kauimmainen, t->Avain);
      char aika[20];
      Aika_Tekstiksi(aika, static_cast<std::int32_t>(t->Arvo), '=');
      // Loop rows are numbered downwards in list order: when tehty_yht is 3 they read 3, 2, 1.
      std::snprintf(rivi, sizeof rivi, "%7.3f\t k =%d\t%d\t%s", t->Avain / 1000.0, 1, kierros--, aika);
      data = AT_SAKKOKIERROS;
    } else if (t->Tyyppi == static_cast<std::uint8_t>(AT_OHILAUKAUKSET)) {
      // The sums of the places up to this one.
      int ohi_tahan = 0;
      int tehty_tahan = 0;
      for (int p = 0; p < n && s->Ammuntapaikat[p].Matka <= t->Avain; ++p) {
        if (ohi[p] > 0) ohi_tahan += ohi[p];
        tehty_tahan += kierrokset[p];
      }
      std::snprintf(rivi, sizeof rivi, "%7.3f\t+%d=%d\t%d", t->Avain / 1000.0, static_cast<int>(t->Arvo & 0xFFFFu),
                    ohi_tahan, tehty_tahan);
      // The row's state compares running sums, not this place alone: 3 misses against 2 loops give
      // 'B', and a third loop within reach turns it into 'T'.
      data = tehty_tahan < ohi_tahan ? 'B' : 'T';
    } else {
      continue;
    }
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista_id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta >= 0) SendDlgItemMessage(dialogi, lista_id, LB_SETITEMDATA, static_cast<WPARAM>(kohta), data);
  }
  // Not less than the furthest loop recorded, so the distance offered for the next loop does not
  // fall before one already run.
  if (matka != nullptr) *matka = std::max(s->Ammuntapaikat[nykyinen].Matka, kauimmainen);
  return nykyinen;
}
