/*
 * Owns the competitor and class tables of the race and the rules for taking, filling and freeing a
 * competitor's slot. Varaa_Kisataulut replaces the tables under tietolukko, so Alusta_Tietolukko
 * must have run before it. Lisaa_Kilpailija gets a slot from Varaa_Kilpailijapaikka, clears it and
 * gives it a class and a bib; Poista_Kilpailija sets the class to 0 but keeps the record, and the
 * slot is later reused. Slot numbers therefore stay put while the tables live. The number searches
 * and Paivita_Sarjan_Numeroalue work out class figures by walking the records.
 */
#include "racedata/kilpailija.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "racedata/yhteiset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/apu.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/salasanat.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"

Sarja* sarjat = nullptr;
// One pointer for each slot, null until the slot is first taken. Slots are taken in order without
// gaps, which Paivita_Sarjan_Numeroalue relies on when it stops at the first null.
Kilpailija** kilpailijat = nullptr;
std::int32_t Maximi = 0;
std::int32_t MaximiSarjat = 0;
// How many slots are thought to hold deleted records. It only tells whether a search for one is
// worth making; a wrong count is put right by Varaa_Kilpailijapaikka.
std::int16_t poistettuja = 0;
std::uint32_t muutoslaskuri = 0;
std::atomic<std::uint32_t> aikojen_muutokset{0};
// One bit for each slot, set when the record is marked as changed.
unsigned char* muutetut_kilpailijat = nullptr;
unsigned char* muutetut_sarjat = nullptr;
CRITICAL_SECTION tietolukko;
// The draw group shown when no competitor is given.
int nykyinen_arvontaryhma = 0;

void Vapauta_Jasenjoukot() {
  if (sarjat == nullptr) return;
  for (int i = 0; i < MaximiSarjat; ++i) {
    Vapauta_Muisti(nullptr, sarjat[i].MemberSet);
    // Clearing the pointer keeps a second call from freeing the same set again.
    sarjat[i].MemberSet = nullptr;
  }
}

namespace {

// Slots are 16-bit signed numbers and -1 marks the end of a member list.

void Vapauta_Taulut_Lukossa() {
  // The caller holds tietolukko. What hangs on the records and classes goes first, since it is
  // reached through the tables that are freed below.
  Unohda_Sarjojen_Jarjestykset();
  Vapauta_Kaikki_Osatulokset();
  Vapauta_Jasenjoukot();
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_PISTETAULUT);
  // Time records and the free list; point tables have their own.
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_VALIAIKAMUISTI, {.maski = 5});
  if (kilpailijat != nullptr) {
    // The records are separate blocks reached through the pointer array, so they must go before
    // the array itself.
    for (int i = 0; i < Maximi; ++i) Vapauta_Muisti(nullptr, kilpailijat[i]);
  }
  Vapauta_Muisti(nullptr, kilpailijat);
  Vapauta_Muisti(nullptr, sarjat);
  Vapauta_Muisti(nullptr, muutetut_kilpailijat);
  Vapauta_Muisti(nullptr, muutetut_sarjat);
  // With null pointers and zero sizes Sarja_Kelpaa and Kilpailija_Paikassa turn down each index,
  // so later calls see an empty race and not freed memory.
  kilpailijat = nullptr;
  sarjat = nullptr;
  muutetut_kilpailijat = nullptr;
  muutetut_sarjat = nullptr;
  Maximi = 0;
  MaximiSarjat = 0;
  poistettuja = 0;
}

// Reads `numeroita` hexadecimal digits into `tavut` (two digits a byte, the
// first digit most significant). Returns false when the text ended inside.
bool Lue_Heksatavut(const char*& p, unsigned char* tavut, int numeroita) {
  for (int i = 0; i < numeroita; ++i) {
    if (*p == '\0') return false;
    const int arvo = Heksanumeron_Arvo(*p++);  // not a digit counts as 0
    // The digits are merged into the bytes, so the caller must hand in zeroed ones. "1F" gives 1
    // << 4 and then 15, together 0x1F. If the text ends early, the digits read so far stay and the
    // rest are 0.
    tavut[i / 2] = static_cast<unsigned char>(tavut[i / 2] | (i % 2 == 0 ? arvo << 4 : arvo));
  }
  return true;
}

}  // namespace

// Tests the index only: class 0, which marks deleted records, also passes, and callers that do not
// want it test for it themselves.
bool Sarja_Kelpaa(int sarja) { return sarjat != nullptr && sarja >= 0 && sarja < MaximiSarjat; }

bool Rajaamaton_Luokka(const Kilpailija& k) {
  // The index is tested before the class is read, so a record with a class number outside the
  // table counts as not accepted.
  return k.ClassID > 0 && Sarja_Kelpaa(k.ClassID) && !Sarja_Rajattu(sarjat[k.ClassID]);
}

bool Sarja_Kaytossa(int sarja) {
  return sarjat != nullptr && sarja >= 1 && sarja <= Sarjojen_Maara() && sarja < MaximiSarjat &&
         sarjat[sarja].Seqno >= 1;
}

Kilpailija* Kilpailija_Paikassa(int karsina) {
  // The record returned can be a deleted one with class 0. Kaytossa_Oleva_Kilpailija is the
  // stricter form that leaves those out.
  if (kilpailijat == nullptr || karsina < 0 || karsina >= Kilpailijoita_Varattu() || karsina >= Maximi) return nullptr;
  return kilpailijat[karsina];
}

Kilpailija* Kaytossa_Oleva_Kilpailija(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID > 0 && Sarja_Kelpaa(k->ClassID) ? k : nullptr;
}

void Merkitse_Kilpailija_Muutetuksi(int karsina) {
  Kirjaa_Kilpailijan_Muutos(karsina);
  ++muutoslaskuri;
  Ajat_Muuttuivat();
  // The bit array covers Maximi slots, so a slot outside the table sets no bit.
  if (muutetut_kilpailijat != nullptr && karsina >= 0 && karsina < Maximi) Aseta_Bitti(muutetut_kilpailijat, karsina);
}

void Alusta_Tietolukko() {
  static std::once_flag kerran;
  // Initialising a critical section that is already in use would break it; call_once makes
  // repeated calls harmless, also from several threads.
  std::call_once(kerran, [] { InitializeCriticalSection(&tietolukko); });
}

int Varaa_Kisataulut(int maximi, int maximiSarjatAsetus) {
  EnterCriticalSection(&tietolukko);
  // The old tables go before the sizes are checked, so a call that fails leaves no race in memory.
  Vapauta_Taulut_Lukossa();
  int tulos = -1;
  // Class 0 takes the first entry, hence one more than the classes asked for.
  int sarjoja = maximiSarjatAsetus + 1;
  if (sarjoja > SARJOJA_ENINTAAN) sarjoja = SARJOJA_ENINTAAN;
  // Slot numbers are passed on as 16-bit signed values, so the table's size has to be held down.
  if (maximi > KARSINOITA_ENINTAAN) maximi = KARSINOITA_ENINTAAN;
  if (maximi >= 1 && sarjoja >= 1) {
    sarjat = static_cast<Sarja*>(Varaa_Muisti(paaikkuna, sizeof(Sarja) * static_cast<std::size_t>(sarjoja)));
    // Unused slots must read as null, because Varaa_Kilpailijapaikka allocates a record only where
    // it finds a null pointer.
    kilpailijat = static_cast<Kilpailija**>(Varaa_Muisti(paaikkuna, sizeof(Kilpailija*) * static_cast<std::size_t>(maximi)));
    // Rounds up to whole bytes and adds one: 100 slots need 13 bytes and get (100 + 15) / 8 = 14.
    muutetut_kilpailijat = static_cast<unsigned char*>(Varaa_Muisti(paaikkuna, static_cast<std::size_t>(maximi + 15) / 8));
    muutetut_sarjat = static_cast<unsigned char*>(Varaa_Muisti(paaikkuna, static_cast<std::size_t>(sarjoja + 15) / 8));
    // The sizes are set before the result is checked, as the freeing on failure uses them to walk
    // the tables.
    Maximi = maximi;
    MaximiSarjat = sarjoja;
    if (sarjat && kilpailijat && muutetut_kilpailijat && muutetut_sarjat) {
      tulos = 0;
    } else {
      Vapauta_Taulut_Lukossa();
    }
  }
  LeaveCriticalSection(&tietolukko);
  return tulos;
}

void Vapauta_Kisataulut() {
  EnterCriticalSection(&tietolukko);
  Vapauta_Taulut_Lukossa();
  LeaveCriticalSection(&tietolukko);
}

namespace {

// The combined classes keep their members by slot, whatever the record says.
void Poista_Virtuaalisarjoista(int karsina) {
  for (int s = 0; s < MaximiSarjat; ++s)
    if (sarjat[s].MemberSet != nullptr) Nollaa_Bitti(sarjat[s].MemberSet, karsina);
}

}  // namespace

// Deleted slots are used before new ones. A reused slot comes back with its old fields and still
// with class 0, so the caller has to clear it and set the class. Returns -1 when the table is full
// or memory runs out.
std::int16_t Varaa_Kilpailijapaikka() {
  if (kilpailijat == nullptr || sarjat == nullptr) return -1;
  const int varattu = Kilpailijoita_Varattu();
  if (poistettuja > 0) {
    for (int i = 0; i < varattu && i < Maximi; ++i) {
      Kilpailija* k = kilpailijat[i];
      if (k == nullptr || k->ClassID != 0) continue;
      --poistettuja;
      // The slot's new competitor starts without the old one's times or part results.
      Vapauta_Osatulokset(i);
      if (k->Aikatietueet != nullptr) {
        // Must happen while the record still points to its time records: Tyhjenna_Kilpailija only
        // sets the pointer to null and frees nothing.
        Kutsu_Kisan_Kuuntelija(KISA_POISTA_AIKATIETUEET, {.karsina = i});
        k->Aikatietueet = nullptr;
      }
      if (k->Flags & TILA_KOMMENTTI)
        Kutsu_Kisan_Kuuntelija(KISA_POISTA_KOMMENTTI, {.karsina = i, .sarja = k->ClassID, .numero = k->Bib});
      // The deleted competitor's combined classes are not the new one's.
      Poista_Virtuaalisarjoista(i);
      return static_cast<std::int16_t>(i);
    }
    // The count was stale: there is no deleted slot to reuse.
    poistettuja = 0;
  }
  if (varattu >= Maximi) return -1;
  if (kilpailijat[varattu] == nullptr) {
    kilpailijat[varattu] = static_cast<Kilpailija*>(Varaa_Muisti(nullptr, sizeof(Kilpailija)));
    if (kilpailijat[varattu] == nullptr) return -1;
  }
  // The slot count is kept in class 0's Athletes. It is raised only after the record exists, so a
  // failed allocation leaves it unchanged.
  sarjat[0].Athletes = static_cast<std::uint16_t>(varattu + 1);
  return static_cast<std::int16_t>(varattu);
}

// Clears the record but leaves its class and bib. Codes are filled with zeros and texts with
// blanks, the padding that the trimming of texts expects.
int Tyhjenna_Kilpailija(Kilpailija* k) {
  if (k == nullptr) return 0;
  k->Penalty = 0;
  k->Starttime = 0;
  k->Finishtime = 0;
  k->Totaltime = 0;
  k->Statresult = 0;
  k->Points = 0;
  k->Rankpoints = 0;
  k->Timepoints = 0;
  k->Pair = 0;
  k->Rank = 0;
  k->Rounds = 0;
  k->Parts = 0;
  k->Yearofbirth = 0;
  k->TeamID = 0;
  k->Gender = 0;
  k->Lane = 0;
  k->Drawslot = 0;
  k->Legno = 0;
  k->Flags = 0;
  k->Aikatietueet = nullptr;
  std::memset(k->Lisence, 0, sizeof k->Lisence);
  std::memset(k->Tag, 0, sizeof k->Tag);
  std::memset(k->Transponder2, 0, sizeof k->Transponder2);
  std::memset(k->Name, ' ', sizeof k->Name);
  std::memset(k->Clubname, ' ', sizeof k->Clubname);
  std::memset(k->Info, ' ', sizeof k->Info);
  std::memset(k->Fiscode, ' ', sizeof k->Fiscode);
  std::memset(k->Nation, ' ', sizeof k->Nation);

  // The class the record holds at the time of the call decides which bytes of the sport's own part
  // are cleared. Lisaa_Kilpailija calls this before it sets the new class.
  const int tyyppi = Sarja_Kelpaa(k->ClassID) ? sarjat[k->ClassID].Lajin_Tietuetyyppi : 0;
  unsigned char* hanta = k->Lajiosa;  // offset 240 of the record
  switch (tyyppi) {
    case TIETUETYYPPI_HIIHTO:
      // The offsets are written as places in the whole record minus 240, where this part begins.
      // Here bytes 248 to 279 keep their values.
      std::memset(hanta + (240 - 240), 0, 8);  // 240..247
      break;
    case TIETUETYYPPI_AIKA_JA_SAKOT:
      std::memset(hanta + (252 - 240), 0, 4);  // 252..255
      break;
    case TIETUETYYPPI_HIRVENHIIHTO:
      // The control numbers at 244 and 246 stay.
      std::memset(hanta + (240 - 240), 0, 4);   // 240..243
      std::memset(hanta + (248 - 240), 0, 16);  // 248..263
      break;
    default:
      std::memset(hanta, 0, sizeof k->Lajiosa);  // 240..279
      break;
  }
  return 0;
}

std::int16_t Lisaa_Kilpailija(int sarja, int numero, const char* nimi, int seuraava_vapaa_numero) {
  // A class outside the table would make the record point past it.
  if (!Sarja_Kelpaa(sarja) || sarja < 1) {
    MessageBox(paaikkuna, "Lisäysvirhe", "Virhe", MB_OK);
    return -1;
  }
  const std::int16_t karsina = Varaa_Kilpailijapaikka();
  if (karsina < 0) {
    MessageBox(paaikkuna, "Lisäysvirhe", "Virhe", MB_OK);
    return -1;
  }
  Kilpailija* k = kilpailijat[karsina];
  Tyhjenna_Kilpailija(k);
  k->ClassID = static_cast<std::int16_t>(sarja);

  Sarja& s = sarjat[sarja];
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE || (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO)) {
    int suurin = 0;
    const int varattu = Kilpailijoita_Varattu();
    for (int i = 0; i < varattu && i < Maximi; ++i) {
      if (kilpailijat[i] != nullptr && kilpailijat[i]->TeamID > suurin) suurin = kilpailijat[i]->TeamID;
    }
    // The greatest team number over the whole table plus one, whatever the class: if 12 is the
    // greatest, the new team is 13.
    k->TeamID = static_cast<std::uint16_t>(suurin + 1);
  }

  k->Bib = static_cast<std::int16_t>(numero);
  Kopioi_Teksti_Kenttaan(k->Name, nimi, sizeof k->Name);

  if (seuraava_vapaa_numero) {
    // The new record already has its class and bib, so its own slot is left out. With bibs 5 to 20
    // in the class it gets 4. With bibs 1 to 20 the result 0 is not usable, and for a given number
    // of 0 it gets 21.
    int uusi = Pienin_Numero(sarja, karsina) - 1;
    if (uusi < 1) uusi = Anna_Suurin_Numero(sarja) + 1;
    k->Bib = static_cast<std::int16_t>(uusi);
  }

  // In a class already drawn the newcomer is marked as a late entry. Its start time is asked for
  // by bib, so this has to follow the choice of the bib.
  if (Sarja_Arvottu(s)) {
    k->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
    k->Starttime = static_cast<std::uint32_t>(
        Kutsu_Kisan_Kuuntelija(KISA_LAHTOAIKA_NUMEROLLE, {.sarja = sarja, .numero = k->Bib}));
    s.Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
  }

  ++muutoslaskuri;
  return karsina;
}

// Returns the number of competitors left in the class, or a negative code: -1 for no such
// competitor, -3 when it has rows on the display, -4 when the user does not confirm.
int Poista_Kilpailija(int karsina, int hiljaa, int laheta) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  // A deleted record is not deleted twice: the counts would go wrong.
  if (k == nullptr || k->ClassID <= 0 || !Sarja_Kelpaa(k->ClassID)) return -1;

  char teksti[128];
  if (Kutsu_Kisan_Kuuntelija(KISA_AIKARIVEJA, {.karsina = karsina}) > 0) {
    std::snprintf(teksti, sizeof teksti, "Nron %d poistaminen ei onnistu", k->Bib);
    MessageBox(paaikkuna, teksti, "Kilpailija on näytöllä", MB_OK | MB_ICONSTOP);
    return -3;
  }
  if (!hiljaa) {
    int pituus = std::snprintf(teksti, sizeof teksti, "Nro %d (karsina=%d)  ", k->Bib, karsina);
    pituus += Kentta_Tekstiksi(teksti + pituus, k->Name, sizeof k->Name);
    teksti[pituus] = '\0';
    if (MessageBox(paaikkuna, teksti, "Kilpailija poistetaan", MB_YESNO) != IDYES) return -4;
  }

  const int sarja = k->ClassID;
  Sarja& s = sarjat[sarja];
  // The field is unsigned, so going below 0 would wrap round to a large number. The exact count
  // replaces this one at the end.
  if (s.Athletes > 0) --s.Athletes;
  ++poistettuja;

  // Done while the record still has its class. Vapauta_Joukkueen_Jasenet skips deleted records, so
  // the team's own record is released along with its members only in this order.
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE && k->TeamID != 0) Vapauta_Joukkueen_Jasenet(k->TeamID);

  // Sent before the class is cleared, while the record still tells which class it belonged to.
  if (laheta && tietueiden_jako) Laheta_Kilpailija_Poisto(karsina);

  // This alone makes the record deleted. It stays allocated until its slot is taken again or the
  // tables are freed.
  k->ClassID = 0;
  // Nor is a deleted competitor listed in its combined classes.
  Poista_Virtuaalisarjoista(karsina);
  // A freed slot must not take the reads of its old tags.
  while (Poista_Tunnistelistasta(karsina) == 0) {
  }
  ++muutoslaskuri;
  const int maara = Paivita_Sarjan_Numeroalue(sarja);
  s.Athletes = static_cast<std::uint16_t>(maara);
  return maara;
}

// Counts the competitors of the class and updates its first bib and its start times. The count is
// only returned; callers store it in Athletes. With bibs 7, 4 and 9 FirstBib becomes 4 and the
// result is 3.
int Paivita_Sarjan_Numeroalue(int sarja) {
  if (sarjat == nullptr || kilpailijat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  EnterCriticalSection(&tietolukko);
  Sarja& s = sarjat[sarja];
  int maara = 0;
  int pienin = 9999;
  long long aikaisin = SARJA_EI_LAHTOA;
  // Starts from the stored first start, so in a class without competitors the last start equals
  // the first. The 64-bit type holds the unsigned start times without a change of sign.
  long long viimeisin = s.Firststart;
  for (int i = 0; i < Maximi && kilpailijat[i] != nullptr; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k->ClassID != sarja) continue;
    ++maara;
    if (k->Bib < pienin) pienin = k->Bib;
    if (k->Starttime < aikaisin) aikaisin = k->Starttime;
    if (k->Starttime > viimeisin) viimeisin = k->Starttime;
  }
  if (!(s.LiputA & SARJA_A_BRUTTOAIKA)) {
    // Without a competitor below the starting value the old first bib stays; the first start is
    // kept in the same way.
    if (pienin < 9999) s.FirstBib = static_cast<std::uint16_t>(pienin);
    if (aikaisin < SARJA_EI_LAHTOA) s.Firststart = static_cast<std::int32_t>(aikaisin);
    s.Laststart = static_cast<std::int32_t>(viimeisin);
  }
  LeaveCriticalSection(&tietolukko);
  return maara;
}

void Vapauta_Joukkueen_Jasenet(int joukkue) {
  // Team 0 means no team, so there is nobody to release.
  if (kilpailijat == nullptr || joukkue == 0) return;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    Kilpailija* k = kilpailijat[i];
    if (k != nullptr && k->ClassID > 0 && k->TeamID == joukkue) k->TeamID = 0;
  }
}

int Lue_Kilpailijan_Tila_Tekstista(Kilpailija* k, const char* teksti) {
  if (k == nullptr || teksti == nullptr) return 0;
  bool kirjaimia = false;
  for (const char* p = teksti; *p != '\0'; ++p) {
    switch (*p) {
      // Letters add to the flags already set, so "HU" gives both states. None of H, K, P and U is
      // a hexadecimal digit, so the two forms of the text cannot be confused.
      case 'H': case 'h': k->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DSQ; kirjaimia = true; break;
      case 'K': case 'k': k->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF; kirjaimia = true; break;
      case 'P': case 'p': k->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS; kirjaimia = true; break;
      case 'U': case 'u': k->Flags |= TILA_ULKOPUOLINEN; kirjaimia = true; break;
      default: break;
    }
  }
  if (!kirjaimia) {
    unsigned arvo = 0;
    // A number, unlike the letters, replaces the whole flag word: "80" leaves just 0x80. Eight
    // digits fill its 32 bits.
    if (std::sscanf(teksti, "%8X", &arvo) == 1) k->Flags = arvo;
  }
  return 0;
}

int Lue_Sarjan_Liput_Tekstista(int sarja, const char* teksti) {
  if (!Sarja_Kelpaa(sarja)) return -1;
  if (teksti == nullptr) return 0;
  Sarja& s = sarjat[sarja];
  const char* p = teksti;
  while (*p != '\0') {
    const char kirjain = *p++;
    // Other characters between the parts are skipped. A letter without "=" right after it ends the
    // reading with -1, but words already stored stay changed.
    if (kirjain != 'A' && kirjain != 'B' && kirjain != 'C') continue;
    if (*p != '=') return -1;
    ++p;
    unsigned char tavut[8] = {};
    // C takes 16 digits because it covers two 32-bit words; A and B take 8 for one each.
    const bool kokonainen = Lue_Heksatavut(p, tavut, kirjain == 'C' ? 16 : 8);
    if (kirjain == 'C') {
      // Words C and D byte by byte in storage order.
      std::memcpy(reinterpret_cast<unsigned char*>(&s) + offsetof(Sarja, LiputC), tavut, 8);
    } else {
      // The first digits are the most significant: "A=0000001F" gives 0x1F, while the short "A=12"
      // gives 0x12000000 and ends the reading.
      const std::uint32_t arvo = (std::uint32_t{tavut[0]} << 24) | (std::uint32_t{tavut[1]} << 16) |
                                 (std::uint32_t{tavut[2]} << 8) | std::uint32_t{tavut[3]};
      if (kirjain == 'A') s.LiputA = arvo; else s.LiputB = arvo;
    }
    if (!kokonainen) return 0;
  }
  return 0;
}

// The smallest bib of the class, or of the whole table for class 0, with one slot left out. When
// nothing is found the class's FirstBib stands in.
int Pienin_Numero(int sarja, int ohitettava_karsina) {
  if (kilpailijat == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  int pienin = 32000;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || i == ohitettava_karsina) continue;
    if (sarja != 0 && k->ClassID != sarja) continue;
    if (k->Bib < pienin) pienin = k->Bib;
  }
  if (pienin == 32000) pienin = sarjat[sarja].FirstBib;
  return pienin;
}

int Anna_Suurin_Numero(int sarja) {
  if (kilpailijat == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  int suurin = 0;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr) continue;
    // For class 0 only competitors of classes not limited count here, whereas Pienin_Numero takes
    // each record in that case.
    if (sarja != 0 ? k->ClassID != sarja : !Rajaamaton_Luokka(*k)) continue;
    if (k->Bib > suurin) suurin = k->Bib;
  }
  if (suurin == 0) suurin = sarjat[sarja].FirstBib;
  return suurin;
}

int Anna_Pienin_Parinumero(int sarja) {
  if (kilpailijat == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  int pienin = 9999;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    if (sarja != 0 && k->ClassID != sarja) continue;
    // The pair is read as signed, so a stored 65535 counts as -1 and would be the smallest.
    const int pari = static_cast<std::int16_t>(k->Pair);
    if (pari < pienin) pienin = pari;
  }
  return pienin == 9999 ? 0 : pienin;
}

int Anna_Suurin_Parinumero(int sarja) {
  if (kilpailijat == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  // Starting from 0 means that a negative pair number is never the result, and 0 also stands for
  // no pairs.
  int suurin = 0;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    if (sarja != 0 && k->ClassID != sarja) continue;
    const int pari = static_cast<std::int16_t>(k->Pair);
    if (pari > suurin) suurin = pari;
  }
  return suurin;
}

int Loytyyko_Numero(int sarja, int numero) {
  if (kilpailijat == nullptr) return 0;
  // The number is cut to 16 bits in the same way as a stored bib, so that the two can be equal.
  const std::int16_t haettu = static_cast<std::int16_t>(numero);
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->Bib != haettu) continue;
    // Returns the number itself, so a search for 0 gives 0 whether or not it is found. With class
    // 0 deleted records match as well.
    if (sarja == 0 || k->ClassID == sarja) return numero;
  }
  return 0;
}

void Nayta_Arvontaryhma(const Kilpailija* k, HWND dialogi) {
  int ryhma = k != nullptr ? k->Drawslot : nykyinen_arvontaryhma;
  // The shown group is held to 0..250; a group of 300 appears as 250, while the record keeps its
  // value.
  if (ryhma > 250) ryhma = 250;
  if (ryhma < 0) ryhma = 0;
  SetDlgItemInt(dialogi, 640, static_cast<UINT>(ryhma), FALSE);
}
