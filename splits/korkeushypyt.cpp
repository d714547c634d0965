/*
 * Reads and edits the attempt words of competitor records and the height-raise plan of a class.
 * All access to the words goes through Sana and Aseta_Sana, and the discipline decides whether a
 * word is a bar height with three marks or half of a result and mark pair. Kaytossa filters out
 * slots without a class for the queries. Besides queries there are writers: Paras_Suoritus may
 * update Rounds, Nollaa_Yritysmerkit clears marks, and Poista_Nostoraja changes the plan and
 * raises muutoslaskuri. Keraa_Sarjan_Korkeudet yields the ascending heights that
 * Kirjoita_Korkeussarja walks.
 */
#include "splits/korkeushypyt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostiedosto.h"

namespace {

constexpr int KORKEUS_MASKI = 0x3FF;

// The record is packed: the words are read and written byte-wise.
std::uint16_t Sana(const Kilpailija& k, int i) {
  std::uint16_t sana = 0;
  std::memcpy(&sana, k.Yritykset + 2 * i, sizeof sana);
  return sana;
}

void Aseta_Sana(Kilpailija& k, int i, std::uint16_t sana) { std::memcpy(k.Yritykset + 2 * i, &sana, sizeof sana); }

int Korkeus(std::uint16_t sana) { return sana & KORKEUS_MASKI; }

bool Ylitetty(std::uint16_t sana) {
  // A height of 150 missed once and then cleared is 150 + 2 * 1024 + 3 * 4096 = 14486: the marks
  // read back as 2, 3 and 0, so the second attempt makes it cleared.
  for (int y = 1; y <= 3; ++y)
    if (Riman_Merkki(sana, y) == MERKKI_ONNISTUI) return true;
  return false;
}

// A miss or a clearance: the jumper has entered the competition.
bool Hypatty(std::uint16_t sana) {
  // Relies on the numeric order of the marks: no attempt and pass lie below MERKKI_RIKKO, a
  // clearance above it.
  for (int y = 1; y <= 3; ++y)
    if (Riman_Merkki(sana, y) >= MERKKI_RIKKO) return true;
  return false;
}

// The record of a slot in use, or null.
Kilpailija* Kaytossa(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID > 0 ? k : nullptr;
}

// The class of the record when it is in the table, or null.
const Sarja* Luokka(const Kilpailija& k) { return Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr; }

int Paras_Rimalla(const Kilpailija& k) {
  int paras = 0;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Sana(k, i);
    // An empty word ends the search here, whereas Paras_Ylitetty_Korkeus looks through all the
    // words.
    if (sana == 0) break;
    if (Ylitetty(sana) && Korkeus(sana) > paras) paras = Korkeus(sana);
  }
  return paras;
}

// Attempts with 612 valid, 640 foul and 598 valid give 612 and set Rounds to 3. Asking for the
// best result therefore writes to the record. The attempt count must not exceed 8, whose mark is
// in word 15, the last one.
int Paras_Tulos(Kilpailija& k, int yrityksia) {
  int paras = 0;
  int viimeinen = yrityksia == 0 ? 1 : 0;
  for (int n = 1; n <= yrityksia; ++n) {
    const int tulos = Sana(k, 2 * n - 2);
    const int merkki = Sana(k, 2 * n - 1) & 3;
    if (merkki != MERKKI_EI_YRITYSTA) viimeinen = n;
    if (merkki == MERKKI_ONNISTUI && tulos > paras) paras = tulos;
  }
  k.Rounds = static_cast<std::uint16_t>(viimeinen);
  return paras;
}

// Inserts the height into the ascending array or counts it; a height that
// would fall past the n-th entry is dropped.
void Lisaa_Korkeus(int* korkeudet, int* maarat, int n, int korkeus) {
  int j = 0;
  while (j < n && korkeudet[j] > 0 && korkeudet[j] < korkeus) ++j;
  if (j == n) return;
  if (korkeudet[j] == korkeus) {
    ++maarat[j];
    return;
  }
  // Moves from the end so that nothing is overwritten before it is copied, and the counts move
  // with their heights. In a full array the greatest height falls off: 150, 160, 170 with 155
  // inserted becomes 150, 155, 160.
  for (int i = n - 1; i > j; --i) {
    korkeudet[i] = korkeudet[i - 1];
    maarat[i] = maarat[i - 1];
  }
  korkeudet[j] = korkeus;
  maarat[j] = 1;
}

void Keraa_Kilpailijan_Korkeudet(const Kilpailija& k, int* korkeudet, int* maarat, int n) {
  for (int i = YRITYSSANOJA - 1; i >= 0; --i) {
    const int korkeus = Korkeus(Sana(k, i));
    if (korkeus != 0) Lisaa_Korkeus(korkeudet, maarat, n, korkeus);
  }
}

void Kirjoita_Rivi(int tiedosto, const std::string& rivi) {
  // A writable copy with room for each byte to grow to two; the spare byte keeps the size above
  // zero for an empty text.
  std::vector<char> puskuri(2 * rivi.size() + 1);
  std::memcpy(puskuri.data(), rivi.data(), rivi.size());
  Kirjoita_Tiedostoon_Utf8(tiedosto, puskuri.data(), static_cast<int>(rivi.size()));
}

}  // namespace

char Merkkimerkki(int merkki) {
  switch (merkki) {
    case MERKKI_OHITETTU: return '-';
    case MERKKI_RIKKO: return 'x';
    case MERKKI_ONNISTUI: return 'o';
    default: return ' ';
  }
}

int Tulosyrityksia(const Sarja& s) { return std::min<int>(s.Kierroksia, TULOSYRITYKSIA_ENINTAAN); }

// The discipline must already be set in the class, as it decides how the attempt count is kept: 12
// becomes 8 in a long jump, while 300 in a track event is cut to its low byte, 44.
void Aseta_Kenttalajin_Arvot(Sarja& s, const long long* arvot, int maara) {
  if (maara > 0 && arvot[0] >= INT16_MIN && arvot[0] <= INT16_MAX) s.Tuuli = static_cast<std::int16_t>(arvot[0]);
  if (maara > 1 && arvot[1] >= 0 && arvot[1] <= UINT16_MAX) s.Riman_Korkeus = static_cast<std::uint16_t>(arvot[1]);
  if (maara > 2) s.Kierros = static_cast<std::uint8_t>(arvot[2]);
  // The jumps and throws keep at most 8 attempts in the competitor record.
  if (maara > 3)
    s.Kierroksia = static_cast<std::uint8_t>(Tuloslaji(s.Sporttype_Discipline)
                                                 ? std::clamp<long long>(arvot[3], 0, TULOSYRITYKSIA_ENINTAAN)
                                                 : arvot[3]);
  if (maara > 4) s.Finalisteja = static_cast<std::uint8_t>(arvot[4]);
}

std::uint16_t Yrityssana(const Kilpailija& k, int i) { return i >= 0 && i < YRITYSSANOJA ? Sana(k, i) : 0; }

int Paras_Suoritus(int karsina) {
  Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return 0;
  const Sarja* s = Luokka(*k);
  if (s == nullptr) return 0;
  if (Rimalaji(s->Sporttype_Discipline)) return Paras_Rimalla(*k);
  if (Tuloslaji(s->Sporttype_Discipline)) return Paras_Tulos(*k, Tulosyrityksia(*s));
  return 0;
}

int Paras_Ylitetty_Korkeus(int karsina) {
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return 0;
  int paras = 0;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Sana(*k, i);
    if (Ylitetty(sana) && Korkeus(sana) > paras) paras = Korkeus(sana);
  }
  return paras;
}

int Yritysmerkki(int karsina, int korkeus, int yritys) {
  if (yritys < 1 || yritys > 3) return -1;
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr || korkeus < 1) return -2;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Sana(*k, i);
    if (Korkeus(sana) == korkeus) return Riman_Merkki(sana, yritys);
  }
  return -2;
}

int Nollaa_Yritysmerkit(int karsina) {
  // Not taken through Kaytossa, so a slot without a class is cleared too.
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return YRITYSSANOJA;
  for (int i = 0; i < YRITYSSANOJA; ++i) Aseta_Sana(*k, i, static_cast<std::uint16_t>(Sana(*k, i) & KORKEUS_MASKI));
  return YRITYSSANOJA;
}

int Poista_Nostoraja(int sarja, int korkeus) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return -1;
  std::uint16_t* suunnitelma = sarjat[sarja].Nostosuunnitelma;
  if (korkeus < 1) {
    for (int i = 0; i < NOSTORAJOJA; ++i) suunnitelma[i] = 0;
    ++muutoslaskuri;
    return 0;
  }
  for (int i = 0; i < NOSTORAJOJA; ++i) {
    const int raja = suunnitelma[i] & KORKEUS_MASKI;
    if (raja == 0) return -1;
    // The search counts on an ascending plan: once a greater height is met, the wanted one cannot
    // follow.
    if (raja > korkeus) return -2;
    if (raja == korkeus) {
      for (int j = i; j < NOSTORAJOJA - 1; ++j) suunnitelma[j] = suunnitelma[j + 1];
      ++muutoslaskuri;
      return 0;
    }
  }
  return -1;
}

int Keraa_Sarjan_Korkeudet(int sarja, int* korkeudet, int* maarat, int n, const std::int16_t* lista) {
  if (korkeudet == nullptr || maarat == nullptr || n < 1) return 0;
  for (int i = 0; i < n; ++i) korkeudet[i] = maarat[i] = 0;
  // A given list takes precedence and the class number is then not looked at.
  if (lista != nullptr) {
    for (int i = 0; lista[i] >= 0; ++i) {
      const Kilpailija* k = Kaytossa(lista[i]);
      if (k != nullptr) Keraa_Kilpailijan_Korkeudet(*k, korkeudet, maarat, n);
    }
  } else if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    const int loppu = Kilpailijoita_Varattu();
    for (int i = 0; i < loppu; ++i) {
      const Kilpailija* k = Kaytossa(i);
      if (k != nullptr && (k->ClassID == sarja || Kuuluu_Virtuaalisarjaan(sarja, i) != 0))
        Keraa_Kilpailijan_Korkeudet(*k, korkeudet, maarat, n);
    }
  }
  int maara = 0;
  while (maara < n && korkeudet[maara] > 0) ++maara;
  return maara;
}

int Hyppyhistoria_Tekstiksi(int karsina, char* teksti) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return 0;
  int pituus = 0;
  bool mukana = false;
  for (int i = YRITYSSANOJA - 1; i >= 0; --i) {
    const std::uint16_t sana = Sana(*k, i);
    if (Korkeus(sana) == 0) continue;
    // Heights passed before the jumper first tried are no part of the history.
    if (!mukana && !Hypatty(sana)) continue;
    char merkit[4] = {' ', ' ', ' ', '\0'};
    // A pass on the first attempt stands for the whole height, so one dash is shown whatever the
    // later marks are.
    if (Riman_Merkki(sana, 1) == MERKKI_OHITETTU) {
      merkit[0] = '-';
    } else {
      for (int y = 1; y <= 3; ++y) merkit[y - 1] = Merkkimerkki(Riman_Merkki(sana, y));
    }
    // An entry takes at most 10 characters: two blanks, four digits as heights end at 1023, the
    // colon and three marks. Sixteen of them and the NUL fit the promised room.
    pituus += std::snprintf(teksti + pituus, static_cast<std::size_t>(HYPPYHISTORIA_PITUUS - pituus), "%s%d:%s",
                            mukana ? "  " : "", Korkeus(sana), merkit);
    mukana = true;
  }
  return pituus;
}

int Kirjoita_Korkeussarja(int karsina, int tiedosto, const int* korkeudet, int vahimmat_rivit, const char* alku,
                          const char* loppu) {
  const std::string etu = alku != nullptr ? alku : "";
  const std::string taka = loppu != nullptr ? loppu : "";
  const Kilpailija* k = Kaytossa(karsina);
  int rivit = 0;
  int i = YRITYSSANOJA - 1;  // the competitor's oldest word still to match
  bool hypannyt = false;
  // Both sequences ascend and are walked side by side. For heights 150, 155, 160, 165, 170 and a
  // jumper with 155 cleared and 165 missed three times, the marks are a blank, "o", "-", "xxx" and
  // nothing, as no words are left at 170. The heights need an entry below 1 after them, which
  // Keraa_Sarjan_Korkeudet does not leave when it fills all n entries.
  for (int h = 0; k != nullptr && korkeudet != nullptr && korkeudet[h] >= 1; ++h) {
    const int korkeus = korkeudet[h];
    // Empty words and heights that are not among the class's heights are stepped over.
    while (i >= 0 && Korkeus(Sana(*k, i)) < korkeus) {
      if (Hypatty(Sana(*k, i))) hypannyt = true;
      --i;
    }
    std::string merkit;
    if (i >= 0 && Korkeus(Sana(*k, i)) == korkeus) {
      const std::uint16_t sana = Sana(*k, i);
      for (int y = 1; y <= 3; ++y) merkit += Merkkimerkki(Riman_Merkki(sana, y));
      if (Hypatty(sana)) hypannyt = true;
      --i;
    } else if (i >= 0) {
      merkit = hypannyt ? "-" : " ";
    }
    Kirjoita_Rivi(tiedosto, etu + merkit + taka);
    ++rivit;
  }
  // Without a record or heights the loop above writes nothing, and the minimum is filled with
  // lines that have no marks.
  for (; rivit < vahimmat_rivit; ++rivit) Kirjoita_Rivi(tiedosto, etu + taka);
  return rivit;
}
