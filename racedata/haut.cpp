/*
 * Finds competitors by bib, licence, tag, name or club by walking the competitor table in slot
 * order. The walks are bounded by Kilpailijoiden_Hakuraja or by Kilpailija_Paikassa, so without a
 * table they find nothing. Text searches first cut both sides into zero-filled local copies and
 * then compare those, either byte for byte or ignoring case. Sama_Kentta and Kentan_Avain must
 * treat each field alike, since equal keys stand in for the comparison. A tag search can first
 * turn a chip's code into a bib through a lookup function that is set from outside and shared
 * between threads.
 */
#include "racedata/haut.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"

namespace {

// Room for the widest compared field (36 bytes) and a NUL.
constexpr int KOPIO = 40;

// The trimmed form of at most n bytes of the text (it ends at its first
// control byte, trailing blanks dropped), made in a copy so that a search
// never changes a record. Returns the trimmer's length.
int Trimmattu_Kopio(char (&kopio)[KOPIO], const char* teksti, int n) {
  // The zero fill gives the copy its NUL, as n stays below KOPIO, and makes two copies comparable
  // past the end of the shorter text.
  std::memset(kopio, 0, sizeof kopio);
  // strnlen keeps the read inside a field without a NUL and also inside a caller's text that is
  // shorter than n.
  std::memcpy(kopio, teksti, strnlen(teksti, static_cast<std::size_t>(n)));
  return Poista_Loppuvalit(kopio, n);
}

// Both trimmed, then equal over the longer trimmed length.
bool Samat_Trimmattuina(const char* a, const char* b, int n) {
  char ka[KOPIO];
  char kb[KOPIO];
  const int la = Trimmattu_Kopio(ka, a, n);
  const int lb = Trimmattu_Kopio(kb, b, n);
  // The longer length is needed to tell a text from its own beginning: "AB" and "ABC" are compared
  // over 3 characters, where the NUL differs from C. Over 2 they would be equal.
  return std::strncmp(ka, kb, static_cast<std::size_t>(std::max(la, lb))) == 0;
}

// The trimmed copy up to its end: the bytes Samat_Trimmattuina compares.
std::string Trimmattu_Avain(const char* teksti, int n) {
  char kopio[KOPIO];
  const int pituus = Trimmattu_Kopio(kopio, teksti, n);
  // strncmp stops at a NUL, so the key is cut there too; otherwise two equal records could get
  // different keys.
  return std::string(kopio, strnlen(kopio, static_cast<std::size_t>(pituus)));
}

// The first competitor of the class whose text field of N bytes equals the
// text over at most N - 1 characters.
template <std::size_t N>
int Hae_Kentalla_Sarjasta(const char* teksti, int sarja, char (Kilpailija::*kentta)[N]) {
  // The field's last byte is left out of the comparison: 31 characters of a 32-byte name, 35 of a
  // 36-byte club.
  constexpr int n = static_cast<int>(N) - 1;
  if (teksti == nullptr) return -1;
  char haettu[KOPIO];
  Trimmattu_Kopio(haettu, teksti, n);
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    // The class number alone decides here. Limited classes are searched too, unlike in the
    // searches that use Rajaamaton_Luokka.
    if (k == nullptr || k->ClassID != sarja) continue;
    char kopio[KOPIO];
    Trimmattu_Kopio(kopio, k->*kentta, n);
    if (Samat_Isoina(haettu, kopio, n)) return i;
  }
  return -1;
}

// The trimmed form of at most n bytes in upper case, NUL-ended; its length.
int Hakuavain(const char* teksti, int n, char* avain) {
  char kopio[KOPIO];
  Trimmattu_Kopio(kopio, teksti, n);
  int i = 0;
  // The result needs room for n characters and the NUL written after the loop.
  for (; i < n && kopio[i] != '\0'; ++i) avain[i] = Isoksi(kopio[i]);
  avain[i] = '\0';
  return i;
}

}  // namespace

int Kilpailijoiden_Hakuraja() {
  // The smaller of the two bounds keeps an index inside the table even if the slot count were
  // larger. A missing table gives 0, so the loops of the callers do not start.
  return kilpailijat != nullptr ? std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi)) : 0;
}

bool Sama_Kentta(const Kilpailija& a, const Kilpailija& b, int kentta) {
  switch (kentta) {
    case SAMA_INFO: return Samat_Trimmattuina(a.Info, b.Info, sizeof a.Info);
    case SAMA_JOUKKUE: return a.TeamID == b.TeamID;
    case SAMA_NIMI: return Samat_Trimmattuina(a.Name, b.Name, sizeof a.Name);
    // The country is not trimmed: "FIN" padded with blanks differs from "FIN" padded with NULs.
    // Kentan_Avain takes the same bytes unchanged.
    case SAMA_MAA: return std::memcmp(a.Nation, b.Nation, sizeof a.Nation) == 0;
    case SAMA_SEURA: return Samat_Trimmattuina(a.Clubname, b.Clubname, sizeof a.Clubname);
    default: return true;
  }
}

std::string Kentan_Avain(const Kilpailija& k, int kentta) {
  switch (kentta) {
    case SAMA_INFO: return Trimmattu_Avain(k.Info, sizeof k.Info);
    // The length is given explicitly so that zero bytes stay in the key; team 0 has a key of zero
    // bytes, not an empty one.
    case SAMA_JOUKKUE: return std::string(reinterpret_cast<const char*>(&k.TeamID), sizeof k.TeamID);
    case SAMA_NIMI: return Trimmattu_Avain(k.Name, sizeof k.Name);
    case SAMA_MAA: return std::string(k.Nation, sizeof k.Nation);
    case SAMA_SEURA: return Trimmattu_Avain(k.Clubname, sizeof k.Clubname);
    default: return {};
  }
}

int Etsi_Kilpailija_Numerolla(int numero, int alku) {
  const int raja = Kilpailijoiden_Hakuraja();
  // A negative start means the first slot, and a start at or past the limit finds nothing.
  for (int i = std::max(alku, 0); i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k != nullptr && Rajaamaton_Luokka(*k) && k->Bib == numero) return i;
  }
  return -1;
}

int Etsi_Kilpailija_Sarjasta_Numerolla(int sarja, int numero, int alku) {
  // The class is the same for the whole walk, so its limit is tested once here and not for each
  // record.
  if (!Sarja_Kelpaa(sarja) || Sarja_Rajattu(sarjat[sarja])) return -1;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = std::max(alku, 0); i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k != nullptr && k->ClassID == sarja && k->Bib == numero) return i;
  }
  return -1;
}

int Etsi_Osuus_Sarjasta_Numerolla(int sarja, int numero, int osuus) {
  int ensimmainen = -1;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja || k->Bib != numero) continue;
    if (k->Legno == osuus) return i;
    // The first record with the bib is only remembered, because the right leg may come later. With
    // leg 1 in slot 3 and leg 2 in slot 7, asking for leg 2 gives 7 and asking for leg 4 gives 3.
    if (ensimmainen < 0) ensimmainen = i;
  }
  return ensimmainen;
}

int Etsi_Kilpailija_Lisenssilla(unsigned lisenssi, int alku) {
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = std::max(alku, 0); i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    // A packed byte unpacks to two characters, and one more holds the NUL.
    char teksti[2 * LISENSSIN_PITUUS + 1];
    const int pituus = Pura_Pakattu_Tunnus(teksti, k->Lisence, LISENSSIN_PITUUS);
    if (Kentta_Luvuksi(teksti, pituus) == lisenssi) return i;
  }
  return -1;
}

namespace {
// Reader threads translate codes too.
std::atomic<int (*)(const char*)> numerohaku{nullptr};
}  // namespace

// The pointer is swapped atomically because reader threads may be translating a code at the same
// moment.
void Aseta_Tunnisteen_Numerohaku(int (*haku)(const char* tunniste)) { numerohaku.store(haku); }

int Kaanna_Tunniste_Numeroksi(unsigned char* tunniste) {
  // The tag fields hold the bibs; the reader gives the chip's own code.
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(teksti, tunniste, TUNNISTEEN_PITUUS);
  // One load into a local makes the null test and the call use the same function, even if another
  // thread sets a new one in between.
  int (*haku)(const char*) = numerohaku.load();
  const int numero = haku != nullptr ? haku(teksti) : -1;
  if (numero < 1) return -2;
  char luku[16];
  // Bib 42 becomes "000042". Tags are compared as packed bytes, so the zero padding must match the
  // form stored in the tag fields. The caller's code is overwritten only once a bib is found.
  const int pituus = std::snprintf(luku, sizeof luku, "%06d", numero);
  Pakkaa_Tunnistin(tunniste, luku, pituus);
  return 0;
}

int Etsi_Kilpailija_Tunnisteella(unsigned char* tunniste, int alku, int kaanna) {
  if (tunniste == nullptr) return -1;
  // The translation changes the caller's buffer. A caller that goes on from the next slot with the
  // same buffer must pass kaanna as 0, or the bib would be looked up as a chip's code.
  if (kaanna && Kaanna_Tunniste_Numeroksi(tunniste) < 0) return -2;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = std::max(alku, 0); i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    if (std::memcmp(k->Tag, tunniste, TUNNISTEEN_PITUUS) == 0 ||
        std::memcmp(k->Transponder2, tunniste, TUNNISTEEN_PITUUS) == 0)
      return i;
  }
  return -1;
}

int Nimen_Hakuavain(const char* nimi, char* avain) { return Hakuavain(nimi, sizeof(Kilpailija::Name) - 1, avain); }

int Etsi_Kilpailija_Nimella(const char* nimi, int* maara, int alku, int vain_ensimmainen) {
  char haettu[KOPIO];
  Nimen_Hakuavain(nimi, haettu);
  int ensimmainen = -1;
  int loydetty = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = std::max(alku, 0); i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    char avain[KOPIO];
    Nimen_Hakuavain(k->Name, avain);
    // Both sides have gone through Nimen_Hakuavain, so a plain comparison already ignores case and
    // trailing blanks.
    if (std::strcmp(avain, haettu) != 0) continue;
    ++loydetty;
    if (ensimmainen < 0) ensimmainen = i;
    // Without this stop the walk goes on to the end, as *maara needs the full number of namesakes
    // from the start slot on.
    if (vain_ensimmainen) break;
  }
  if (maara != nullptr) *maara = loydetty;
  return ensimmainen;
}

int Hae_Nimella_Sarjasta(const char* nimi, int sarja) {
  return Hae_Kentalla_Sarjasta(nimi, sarja, &Kilpailija::Name);
}

int Hae_Seuralla_Sarjasta(const char* seura, int sarja) {
  return Hae_Kentalla_Sarjasta(seura, sarja, &Kilpailija::Clubname);
}

int Seuran_Hakuavain(const char* seura, char* avain) {
  return Hakuavain(seura, sizeof(Kilpailija::Clubname) - 1, avain);
}

int Etsi_Kilpailija_Seuralla(const char* seura, int sarja, int* viimeinen) {
  if (viimeinen != nullptr) *viimeinen = -1;
  if (seura == nullptr || sarjat == nullptr) return 0;
  char haettu[KOPIO];
  Trimmattu_Kopio(haettu, seura, sizeof(Kilpailija::Clubname));
  // The trimmer keeps a lone first blank: a text of blanks is empty here.
  int pituus = static_cast<int>(std::strlen(haettu));
  while (pituus > 0 && haettu[pituus - 1] == ' ') --pituus;
  // The class numbers let through must be valid indexes of sarjat, so the count of classes is also
  // held below the table's size.
  const int sarjoja = std::min(Sarjojen_Maara(), static_cast<int>(MaximiSarjat) - 1);
  int maara = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID < 1 || k->ClassID > sarjoja) continue;
    if (sarja > 0 && k->ClassID != sarja) continue;
    if (Sarja_Rajattu(sarjat[k->ClassID])) continue;
    int j = 0;
    while (j < pituus && Isoksi(k->Clubname[j]) == Isoksi(haettu[j])) ++j;
    // Reaching the end of the text is a match: "ski" counts both "Ski" and "SKI Club". An empty
    // text has length 0 and so counts each competitor of the accepted classes.
    if (j < pituus) continue;
    ++maara;
    if (viimeinen != nullptr) *viimeinen = i;
  }
  return maara;
}

int Hae_Samannimisen_Tulos(const Kilpailija* kilpailija, int sarja) {
  if (kilpailija == nullptr) return -1;
  char haettu[KOPIO];
  Trimmattu_Kopio(haettu, kilpailija->Name, sizeof kilpailija->Name);
  const int n = sizeof kilpailija->Name - 1;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID != sarja) continue;
    char nimi[KOPIO];
    Trimmattu_Kopio(nimi, k->Name, n);
    // The first namesake ends the search whatever its time, so 0 can come back as a found total
    // while -1 means no namesake. The given competitor matches itself when it is in the class.
    if (Samat_Isoina(haettu, nimi, n)) return k->Totaltime;
  }
  return -1;
}

int Hae_Sama_Listasta(int karsina, int kentta, const std::int16_t* lista, int* paikka) {
  if (paikka == nullptr) return -1;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k != nullptr && lista != nullptr && *paikka >= 0) {
    // No length is passed, so a negative entry must end the list. The walk starts at *paikka
    // itself: to get the next match the caller first moves *paikka on by one, or the same entry is
    // found again.
    for (int p = *paikka; lista[p] >= 0; ++p) {
      const Kilpailija* toinen = Kilpailija_Paikassa(lista[p]);
      if (toinen != nullptr && Sama_Kentta(*k, *toinen, kentta)) {
        *paikka = p;
        return lista[p];
      }
    }
  }
  *paikka = -1;
  return -1;
}

Kilpailija* Anna_Kilpailija_Listasta(const std::int16_t* lista, int paikka, int pituus) {
  // The place is tested before the list is read; a negative entry in the list is then turned down
  // by Kilpailija_Paikassa.
  if (lista == nullptr || paikka < 0 || paikka >= pituus) return nullptr;
  return Kilpailija_Paikassa(lista[paikka]);
}

namespace {

// The field's text up to its first NUL or control byte, trailing blanks
// dropped, in a copy; its length (0 for blanks only).
int Seuran_Kopio(char (&kopio)[KOPIO], const char* kentta, int n) {
  Trimmattu_Kopio(kopio, kentta, n);
  int pituus = static_cast<int>(std::strlen(kopio));
  while (pituus > 0 && kopio[pituus - 1] == ' ') kopio[--pituus] = '\0';
  return pituus;
}

}  // namespace

int Etsi_Seura_Listasta(int karsina, const std::int16_t* lista, int maara) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || lista == nullptr || maara < 1) return -1;
  char seura[KOPIO];
  const int seuran_pituus = Seuran_Kopio(seura, k->Clubname, sizeof k->Clubname);
  // A relay team stands for a club also by its team name.
  const bool viesti = Sarja_Kelpaa(k->ClassID) && Sarja_On_Viestin_Sarja(sarjat[k->ClassID]);
  char nimi[KOPIO];
  const int nimen_pituus = viesti ? Seuran_Kopio(nimi, k->Name, sizeof k->Name) : 0;
  for (int i = 0; i < maara; ++i) {
    const Kilpailija* listattu = Kilpailija_Paikassa(lista[i]);
    if (listattu == nullptr) continue;
    char valittu[KOPIO];
    const int valitun_pituus = Seuran_Kopio(valittu, listattu->Clubname, sizeof listattu->Clubname);
    // Over no characters every club would match: an empty choice is the empty club.
    if (valitun_pituus == 0) {
      if (seuran_pituus == 0) return i;
      continue;
    }
    // A given "Abcde" is compared with a listed "Abcdefg" over 5 characters and matches. A given
    // "Abcd" is compared over 7 and does not, so that short names do not match longer clubs by
    // chance.
    const int n = seuran_pituus >= 5 && seuran_pituus < valitun_pituus ? seuran_pituus : valitun_pituus;
    if (Samat_Isoina(seura, valittu, n)) return i;
    // A team name of 5 or more characters may be just the beginning of the listed club. A shorter
    // one is compared over 32, where the zero fill makes a longer club differ.
    if (viesti && Samat_Isoina(nimi, valittu, nimen_pituus >= 5 ? nimen_pituus : 32)) return i;
  }
  return -1;
}
