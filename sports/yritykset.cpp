/*
 * Reads and changes the attempts a competitor record keeps in its Yritykset words, and works out
 * from them and from Lane who goes next. The same 16 words serve two layouts. Bar events keep one
 * word per height, newest first, ended by the first 0 word; the other jumps and throws keep two
 * words per attempt, the result and then the mark with the wind. Lajin_Kilpailija picks the layout
 * by the class's discipline and turns away other competitors, so the methods that touch the words
 * start there. The turn queries scan the competitor slots and build on the per-competitor queries.
 */
#include "sports/yritykset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/korkeushypyt.h"
#include "sports/yleisurheilupisteet.h"

namespace {

// The low 10 bits of a bar word hold the height, hence the limit of 1023. The mark of attempt y
// sits in two bits from bit 8 + 2 * y: bits 10, 12 and 14. A miss and then a clearance at 185 give
// 185 + (2 << 10) + (3 << 12) = 14521.
constexpr int KORKEUS_MASKI = 0x3FF;

// Word i lies at byte 2 * i; memcpy writes it without asking for 16-bit alignment of the field.
void Aseta_Sana(Kilpailija& k, int i, std::uint16_t sana) { std::memcpy(k.Yritykset + 2 * i, &sana, sizeof sana); }

// The record and class of an athletics competitor whose event keeps its
// attempts in these words; null otherwise.
Kilpailija* Lajin_Kilpailija(int karsina, bool rima) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  // The class number is checked before it indexes sarjat below.
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return nullptr;
  const Sarja& s = sarjat[k->ClassID];
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU) return nullptr;
  const int alalaji = s.Sporttype_Discipline;
  // The two layouts share the same bytes, so a caller asking for the wrong one must get null, or
  // heights would be read as results.
  return (rima ? Rimalaji(alalaji) : Tuloslaji(alalaji)) ? k : nullptr;
}

// The word of the bar height; a height not tried yet becomes the newest,
// empty word, the oldest dropping out of a full record.
int Korkeuden_Sana(Kilpailija& k, int korkeus) {
  int i = 0;
  while (i < YRITYSSANOJA && Yrityssana(k, i) != 0 && (Yrityssana(k, i) & KORKEUS_MASKI) != korkeus) ++i;
  // The loop also stops at an empty word or at the end of the record; only a filled word here is
  // the height itself.
  if (i < YRITYSSANOJA && Yrityssana(k, i) != 0) return i;
  // The new word is 0, which elsewhere means the end of the list, so the caller has to store the
  // height in it at once or the older heights are hidden.
  std::memmove(k.Yritykset + 2, k.Yritykset, sizeof k.Yritykset - 2);
  Aseta_Sana(k, 0, 0);
  return 0;
}

int Korkeusmerkki(char c) {
  switch (c) {
    case '-': case '.': case '=': return MERKKI_OHITETTU;
    case '0': case 'O': case 'o': return MERKKI_ONNISTUI;
    case 'X': case 'x': return MERKKI_RIKKO;
    // An unknown character still takes its place: in " X" the miss belongs to attempt 2.
    default: return MERKKI_EI_YRITYSTA;
  }
}

// The filled word of the bar height, searched newest first up to the first
// empty word; -1 when it is not there, -2 when all 16 are filled without it.
int Korkeuden_Indeksi(const Kilpailija& k, int korkeus) {
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Yrityssana(k, i);
    if (sana == 0) return -1;
    if ((sana & KORKEUS_MASKI) == korkeus) return i;
  }
  return -2;
}

// The latest mark at the height as Korkeuden_Virheyritykset gives it.
int Virheet_Sanassa(std::uint16_t sana) {
  // Going backwards finds the latest mark first, so a miss followed by a clearance gives 4, not 1.
  for (int y = 3; y >= 1; --y) {
    const int merkki = Riman_Merkki(sana, y);
    if (merkki == MERKKI_EI_YRITYSTA) continue;
    if (merkki != MERKKI_RIKKO) return 4;
    return y == 3 ? -1 : y;
  }
  return 0;
}

// Athletes of the class whose turn can still come.
bool Mukana(const Kilpailija* k, int sarja) {
  // One flag of the two is enough to drop the athlete from the turn order.
  return k != nullptr && k->ClassID == sarja && (k->Flags & (TILA_YRITYKSET_TAYNNA | TILA_EI_LOPPUTULOSTA)) == 0;
}

bool Luokka_Kelpaa(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

}  // namespace

int Tyhjenna_Yritykset(int karsina) {
  // Only an athletics class keeps attempts here: other sports keep their own data in the tail.
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k != nullptr) {
    std::memset(k->Yritykset, 0, sizeof k->Yritykset);
    return YRITYSSANOJA;
  }
  // Both layouts clear the whole field; only the returned count differs, as a result attempt takes
  // two words.
  k = Lajin_Kilpailija(karsina, false);
  if (k == nullptr) return 0;
  std::memset(k->Yritykset, 0, sizeof k->Yritykset);
  return TULOSYRITYKSIA_ENINTAAN;
}

int Lajittele_Yritykset(int karsina, std::int32_t* tulokset) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, false);
  if (k == nullptr || tulokset == nullptr) return 0;
  // At least one value is copied, so a class with no attempt count still gives the ranking attempt
  // 1 to compare.
  const int yrityksia = std::max(Tulosyrityksia(sarjat[k->ClassID]), 1);
  for (int n = 1; n <= yrityksia; ++n) tulokset[n - 1] = Yrityssana(*k, 2 * n - 2);
  std::sort(tulokset, tulokset + yrityksia, std::greater<>());
  return yrityksia;
}

int Yritykset_Korkeudella(int karsina, std::int32_t korkeus) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1 || korkeus > KORKEUS_MASKI) return 0;
  const int i = Korkeuden_Indeksi(*k, korkeus);
  if (i < 0) return 0;
  int hypyt = 0;
  // Relies on the order of the marks: a miss and a clearance are the two highest values, a pass
  // and an empty mark lie below them.
  for (int y = 1; y <= 3; ++y) hypyt += Riman_Merkki(Yrityssana(*k, i), y) >= MERKKI_RIKKO;
  return hypyt;
}

int Epaonnistuneet_Yritykset(int karsina) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return 0;
  int virheet = 0;
  // Unlike Perakkaiset_Virheyritykset, a clearance does not stop this count; only the first empty
  // word does.
  for (int i = 0; i < YRITYSSANOJA && Yrityssana(*k, i) != 0; ++i)
    for (int y = 1; y <= 3; ++y) virheet += Riman_Merkki(Yrityssana(*k, i), y) == MERKKI_RIKKO;
  return virheet;
}

int Kirjaa_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1 || korkeus > KORKEUS_MASKI || yritys < 1 || yritys > 3 ||
      merkki < MERKKI_OHITETTU || merkki > MERKKI_ONNISTUI)
    return -1;
  // Counted before the new mark is stored, which is why the flag test further down adds this
  // attempt's own miss.
  const int virheet = Perakkaiset_Virheyritykset(karsina);
  if (virheet > 2) return 4;
  const bool uusi = (Yrityssana(*k, 0) & KORKEUS_MASKI) != korkeus;
  // A refused attempt leaves no empty height behind.
  if (uusi && yritys != 1) return 11;
  const std::uint16_t sana = uusi ? static_cast<std::uint16_t>(korkeus) : Yrityssana(*k, 0);
  // Finds the attempt that is due: each earlier one must be a miss, since a pass or a clearance
  // settles the height. With one miss stored, attempt 2 is due and asking for attempt 3 returns
  // 12.
  int vuorossa = 1;
  if (Riman_Merkki(sana, 1) != MERKKI_EI_YRITYSTA) {
    if (Riman_Merkki(sana, 1) != MERKKI_RIKKO) return 1;
    vuorossa = 2;
    if (Riman_Merkki(sana, 2) != MERKKI_EI_YRITYSTA) {
      if (Riman_Merkki(sana, 2) != MERKKI_RIKKO) return 2;
      if (Riman_Merkki(sana, 3) != MERKKI_EI_YRITYSTA) return 3;
      vuorossa = 3;
    }
  }
  if (yritys != vuorossa) return 10 + vuorossa;
  if (uusi) std::memmove(k->Yritykset + 2, k->Yritykset, sizeof k->Yritykset - 2);
  // A plain OR is enough, because the checks above have shown that the two bits of this attempt
  // are still 0.
  Aseta_Sana(*k, 0, static_cast<std::uint16_t>(sana | merkki << (8 + 2 * yritys)));
  if (virheet + (merkki == MERKKI_RIKKO ? 1 : 0) > 2) k->Flags |= TILA_YRITYKSET_TAYNNA;
  if (merkki == MERKKI_ONNISTUI) k->Totaltime = korkeus;
  return 0;
}

int Aseta_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return -1;
  if (korkeus < 1 || korkeus > KORKEUS_MASKI || yritys < 1 || yritys > 3 || merkki < 0 || merkki > 3) return -1;
  const int i = Korkeuden_Sana(*k, korkeus);
  const int siirto = 8 + 2 * yritys;
  // The old mark is cleared before the new one goes in, since a correction may lower it: a
  // clearance (3) ORed with a miss (2) would stay 3. For attempt 2 the shift is 12 and the cleared
  // bits are 12 and 13.
  const unsigned sana = (Yrityssana(*k, i) & ~(3u << siirto) & ~static_cast<unsigned>(KORKEUS_MASKI)) |
                        static_cast<unsigned>(korkeus) | static_cast<unsigned>(merkki) << siirto;
  Aseta_Sana(*k, i, static_cast<std::uint16_t>(sana));
  // Out here as on the PC that recorded it, in whatever order the attempts came.
  if (merkki == MERKKI_RIKKO && Perakkaiset_Virheyritykset(karsina) > 2) k->Flags |= TILA_YRITYKSET_TAYNNA;
  return Paras_Ylitetty_Korkeus(karsina);
}

int Korkeuden_Tilanne(int karsina, int korkeus) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return -1;
  if (Yrityssana(*k, 0) == 0) return 1;
  const int virheet = Perakkaiset_Virheyritykset(karsina);
  if (virheet > 2) return 4;
  const int perassa = virheet << 16;
  // Tested before the search, so a height above the newest is open even when all 16 words are
  // filled; otherwise it would end as 5.
  if (korkeus > (Yrityssana(*k, 0) & KORKEUS_MASKI)) return 1 | perassa;
  const int i = Korkeuden_Indeksi(*k, korkeus);
  if (i == -2) return 5;
  if (i < 0) return 1 | perassa;
  const std::uint16_t sana = Yrityssana(*k, i);
  for (int y = 3; y >= 1; --y) {
    const int merkki = Riman_Merkki(sana, y);
    if (merkki == MERKKI_OHITETTU) return 6 | perassa;
    if (merkki == MERKKI_ONNISTUI) return 4 | perassa;
    // The attempt after the miss is due, and a miss at attempt 3 gives 7. A miss at attempt 1 with
    // one miss in a row returns 2 + 65536.
    if (merkki == MERKKI_RIKKO) return (y == 3 ? 7 : y + 1) | perassa;
  }
  return 1 | perassa;
}

int Korkeuden_Virheyritykset(int karsina, int korkeus) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1) return 0;
  const int i = Korkeuden_Indeksi(*k, korkeus);
  return i < 0 ? 0 : Virheet_Sanassa(Yrityssana(*k, i));
}

int Seuraava_Yritysnumero(int karsina) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, false);
  if (k == nullptr) return 0;
  const int yrityksia = Tulosyrityksia(sarjat[k->ClassID]);
  // The mark decides, not the result, so a marked attempt with result 0 is used up. A gap comes
  // due first: with attempts 1 and 3 marked the answer is 2.
  for (int n = 1; n <= yrityksia; ++n)
    if ((Yrityssana(*k, 2 * n - 1) & 3) == MERKKI_EI_YRITYSTA) return n;
  return yrityksia;
}

int Hae_Seuraava_Suorittaja(int sarja, int n) {
  if (!Luokka_Kelpaa(sarja)) return EI_KILPAILIJAA;
  int paras = EI_KILPAILIJAA;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (!Mukana(k, sarja) || Seuraava_Yritysnumero(i) > n) continue;
    // The strict comparison keeps the lower slot on equal lanes.
    if (paras == EI_KILPAILIJAA || k->Lane < kilpailijat[paras]->Lane) paras = i;
  }
  return paras;
}

int Hae_Seuraava_Vuorossa(int karsina, int n) {
  const Kilpailija* annettu = Kilpailija_Paikassa(karsina);
  if (annettu == nullptr || !Luokka_Kelpaa(annettu->ClassID)) return EI_KILPAILIJAA;
  const int sarja = annettu->ClassID;
  int paras = EI_KILPAILIJAA;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Lanes at or below the given one are passed over, so the search does not wrap round to the
    // start of the order.
    if (i == karsina || !Mukana(k, sarja) || k->Lane <= annettu->Lane) continue;
    const int seuraava = Seuraava_Yritysnumero(i);
    // One left behind in an earlier turn takes it first.
    if (seuraava < n) return i;
    // With n below 1 the turn does not matter and the lane alone decides.
    if (n >= 1 && seuraava != n) continue;
    if (paras == EI_KILPAILIJAA || k->Lane <= kilpailijat[paras]->Lane) paras = i;
  }
  return paras;
}

int Hae_Seuraava_Hyppaaja(int sarja, int korkeus) {
  if (!Luokka_Kelpaa(sarja)) return EI_KILPAILIJAA;
  int paras = EI_KILPAILIJAA, pienin = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (!Mukana(k, sarja)) continue;
    const int virheet = Korkeuden_Virheyritykset(i, korkeus);
    // Three misses at the height leave no attempt there, flagged or not.
    if (virheet < 0) continue;
    if (paras == EI_KILPAILIJAA || virheet < pienin || (virheet == pienin && k->Lane < kilpailijat[paras]->Lane)) {
      paras = i;
      pienin = virheet;
    }
  }
  // The values left here are 0, 1, 2 and 4, so a smallest value of 3 or more means that everyone
  // found has settled the height.
  return paras == EI_KILPAILIJAA || pienin >= 3 ? EI_KILPAILIJAA : paras;
}

int Vahiten_Virheita_Korkeudella(int sarja, int korkeus) {
  if (!Luokka_Kelpaa(sarja)) return EI_KILPAILIJAA;
  int paras = EI_KILPAILIJAA, pienin = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (!Mukana(k, sarja)) continue;
    // Three misses there (-1) come after all else, a settled height (4) too.
    const int virheet = Korkeuden_Virheyritykset(i, korkeus);
    const int arvo = virheet < 0 ? 5 : virheet;
    // Equal lanes go to the later slot here, unlike in Hae_Seuraava_Hyppaaja.
    if (paras == EI_KILPAILIJAA || arvo < pienin || (arvo == pienin && k->Lane <= kilpailijat[paras]->Lane)) {
      paras = i;
      pienin = arvo;
    }
  }
  return paras;
}

int Hae_Seuraava_Jarjestyksessa(int sarja, int karsina) {
  const Kilpailija* annettu = Kilpailija_Paikassa(karsina);
  if (annettu == nullptr || !Luokka_Kelpaa(sarja)) return karsina;
  int ylempi = EI_KILPAILIJAA, alempi = EI_KILPAILIJAA;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (i == karsina || k == nullptr || k->ClassID != sarja) continue;
    // Two candidates are kept in one pass: the nearest lane from the given one up, and the lowest
    // lane below it for starting over. With lanes 1, 2 and 3, lane 3 is followed by lane 1.
    if (k->Lane >= annettu->Lane) {
      if (k->Lane < 255 && (k->Flags & TILA_EI_LOPPUTULOSTA) == 0 &&
          (ylempi == EI_KILPAILIJAA || k->Lane < kilpailijat[ylempi]->Lane))
        ylempi = i;
    } else if (alempi == EI_KILPAILIJAA || k->Lane < kilpailijat[alempi]->Lane) {
      alempi = i;
    }
  }
  if (ylempi != EI_KILPAILIJAA) return ylempi;
  return alempi != EI_KILPAILIJAA ? alempi : karsina;
}

int Tuloksen_Pisteet(int karsina, int sarja, std::int32_t tulos) {
  const std::int32_t pisteet = Sarjan_Pistekaava(sarjat[sarja]) == 8 ? Laske_SUL_Pisteet(sarja, tulos)
                                                                      : Laske_IAAF_Pisteet(karsina, sarja, tulos);
  // The formulas report their failures as negative codes, which must not reach the competitor as
  // points.
  return pisteet > 0 ? static_cast<int>(pisteet) : 0;
}

int Kirjaa_Yritys(int karsina, int n, int tulos, int merkki, double tuuli) {
  Kilpailija* k = Lajin_Kilpailija(karsina, false);
  if (k == nullptr || n < 1 || n > TULOSYRITYKSIA_ENINTAAN || tulos < 0 || tulos > 0xFFFF ||
      merkki < MERKKI_EI_YRITYSTA || merkki > MERKKI_ONNISTUI || !std::isfinite(tuuli))
    return -1;
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  const int yrityksia = Tulosyrityksia(s);
  // 14 signed bits above the mark: a wind that does not fit is refused, not cut.
  const double kymmenykset_tarkka = tuuli * 10.0;
  // Keeps the rounded tenths within -8192..8191, so that times 4 they fit 16 bits. A huge wind
  // that overflowed to infinity in the multiplication fails here too.
  if (!(kymmenykset_tarkka > -8192.5 && kymmenykset_tarkka < 8191.5)) return -1;
  const long kymmenykset = std::lround(kymmenykset_tarkka);
  // An emptied slot is no attempt used.
  if (n == yrityksia && merkki != MERKKI_EI_YRITYSTA) k->Flags |= TILA_YRITYKSET_TAYNNA;
  Aseta_Sana(*k, 2 * n - 2, static_cast<std::uint16_t>(tulos));
  // The mark takes the low two bits freed by the multiplication. A wind of -1.5 with a miss gives
  // -15 * 4 | 2 = -58, stored as 65478.
  Aseta_Sana(*k, 2 * n - 1, static_cast<std::uint16_t>((static_cast<int>(kymmenykset) * 4) | merkki));
  ++muutoslaskuri;
  // Must come after both words are stored, because the best result is to include this attempt; the
  // points below are computed from it.
  const std::int32_t paras = Paras_Suoritus(karsina);  // also Rounds
  k->Timepoints = 0;
  if (s.LiputC & SARJA_C_PISTEIDEN_LASKENTA) k->Timepoints = static_cast<float>(Tuloksen_Pisteet(karsina, sarja, paras));
  return paras;
}

bool On_Yritysmerkki(const char* teksti) {
  if (teksti == nullptr) return false;
  // The end of the text has to stop the loop, as strchr also finds the terminating NUL and would
  // report a mark in an empty text.
  for (int i = 0; i < 3 && teksti[i] != '\0'; ++i)
    if (std::strchr("-.0=OXox", teksti[i]) != nullptr) return true;
  return false;
}

int Aseta_Korkeusyritykset_Tekstista(int karsina, int korkeus, const char* teksti) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1 || korkeus > KORKEUS_MASKI || teksti == nullptr) return -1;
  const int i = Korkeuden_Sana(*k, korkeus);
  // Starts from the bare height, so all three old marks are replaced, including those the text
  // leaves out.
  unsigned sana = static_cast<unsigned>(korkeus);
  bool loppu = false;
  for (int y = 1; y <= 3; ++y) {
    // Once the end is met it stays met, and no character behind the terminator is read.
    loppu = loppu || teksti[y - 1] == '\0';
    if (!loppu) sana |= static_cast<unsigned>(Korkeusmerkki(teksti[y - 1])) << (8 + 2 * y);
  }
  Aseta_Sana(*k, i, static_cast<std::uint16_t>(sana));
  return 0;
}

int Poista_Korkeus(int karsina, int korkeus) {
  Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr || korkeus < 1) return -1;
  const int i = Korkeuden_Indeksi(*k, korkeus);
  if (i < 0) return i;
  // The gap must close, since a 0 word in the middle would end every search before the older
  // heights. The move leaves the last word doubled, so it is zeroed next; for index 15 nothing is
  // moved.
  std::memmove(k->Yritykset + 2 * i, k->Yritykset + 2 * i + 2, sizeof k->Yritykset - 2 * i - 2);
  Aseta_Sana(*k, YRITYSSANOJA - 1, 0);
  return i;
}

int Perakkaiset_Virheyritykset(int karsina) {
  const Kilpailija* k = Lajin_Kilpailija(karsina, true);
  if (k == nullptr) return 0;
  int virheet = 0;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Yrityssana(*k, i);
    if (sana == 0) break;
    // Latest attempt first: with a miss at 190 and a miss and then a clearance at 185, the count
    // is 1, as the miss before the clearance is never reached.
    for (int y = 3; y >= 1; --y) {
      const int merkki = Riman_Merkki(sana, y);
      if (merkki == MERKKI_ONNISTUI) return virheet;
      if (merkki == MERKKI_RIKKO) ++virheet;
    }
    // Checked only between words, so the count can pass 3: two misses at the newest height and
    // three at the one before give 5. Callers therefore test for more than 2.
    if (virheet > 2) break;
  }
  return virheet;
}
