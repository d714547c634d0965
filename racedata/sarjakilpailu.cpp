/*
 * Reads the results of part races from saved race files, keeps them in memory by competitor slot
 * and part race, and sums them into series totals. Lue_Osakisan_Tulokset matches each record with
 * a competitor of the open race, adds those missing, and fills one entry of the competitor's
 * table. Laske_Osakisojen_Yhteispisteet then picks the best entries and writes the total into the
 * competitor record. Both go by the same sarjakisan_ settings, and since sarjakisan_tyyppi decides
 * the unit of Tulos, it has to be the same in reading and in summing. Separate helpers at the end
 * list and copy INI sections.
 */
#include "racedata/sarjakilpailu.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/lajiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuontirivi.h"

// The series dialog keeps these; until it sets them the defaults stand.
int sarjakisan_tyyppi = 0;
// Non-zero sums the smallest values first, 0 the largest first.
int sarjakisan_isot = 1;
// Chooses the scale in Sijan_Pisteet and matters only when sarjakisan_tyyppi is 2.
int sarjakisan_pistejako = 1;
int sarjakisan_tuplat = 0;
// How many results go into the total at most.
int sarjakisan_parhaita = 3;
// With fewer counted results than this the competitor is marked as having no final result.
int sarjakisan_minimi = 1;
// Non-zero denies the total to a competitor who lacks a place in any part race.
int sarjakisan_kaikki_vaaditaan = 0;
// Non-zero passes silently over records whose class the series race does not have; otherwise each
// is reported.
int sarjakisan_rajaus = 0;
int sarjakisan_scviesti = 0;
// Non-zero adds a missing competitor only when the record carries a licence.
int sarjakisan_sporttiid = 0;
// Non-zero matches records by club instead of by name.
int sarjakisan_seurakisa = 0;

// Filled by copying the raw field, so a code of full length has no ending zero and must be read by
// its length.
char osakisojen_tunnukset[OSAKISOJA_ENINTAAN][8] = {};

// The step between places shrinks from 5 to 3, 2 and 1: place 1 gives 100, 6 gives 75, 7 gives 72,
// 10 gives 63, 11 gives 60, 30 gives 22, 31 gives 20 and 50 gives 1.
int Sijapisteet_100_50(int sija) {
  if (sija < 1 || sija > 50) return 0;
  if (sija <= 6) return 105 - 5 * sija;
  if (sija <= 10) return 93 - 3 * sija;
  if (sija <= 30) return 82 - 2 * sija;
  return 51 - sija;
}

// After the table the formulas continue its falling row: place 10 gives 26, 14 gives 18, 15 gives
// 16 and 30 gives 1.
int Sijapisteet_100_30(int sija) {
  static constexpr int alku[] = {100, 80, 60, 50, 45, 40, 36, 32, 29};
  if (sija < 1 || sija > 30) return 0;
  if (sija <= 9) return alku[sija - 1];
  if (sija <= 14) return 46 - 2 * sija;
  return 31 - sija;
}

// Place 10 gives 33, 20 gives 13, 21 gives 11 and 30 gives 2. Unlike in the two scales above,
// places after 30 still earn 1 point.
int Sijapisteet_60_30(int sija) {
  static constexpr int alku[] = {60, 55, 50, 47, 44, 41, 39, 37, 35};
  if (sija < 1) return 0;
  if (sija <= 9) return alku[sija - 1];
  if (sija <= 20) return 53 - 2 * sija;
  if (sija <= 30) return 32 - sija;
  return 1;
}

// ---- The entry array ----------------------------------------------------------------

namespace {

// Part results by competitor slot, apart from the time-record lists, so that
// no reader of time records can ever take them for times. The lock covers
// the table's shape; the entries are read and written on the UI thread only
// (online pages too are written there).
std::mutex osien_lukko;
// The outer index is the competitor slot and the inner one the part race. An empty inner table
// means that the competitor has no part results.
std::vector<std::vector<Osakisatulos>> osatulokset;

bool Paikka_Kelpaa(int karsina) { return karsina >= 0 && karsina < Maximi && Kilpailija_Paikassa(karsina) != nullptr; }

}  // namespace

bool On_Osatulokset(int karsina) { return Osatulosten_Tila(karsina) > 0; }

// Tells the length of the table, not how many of its entries hold a place.
int Osatulosten_Tila(int karsina) {
  if (karsina < 0) return 0;
  const std::lock_guard<std::mutex> lukko(osien_lukko);
  const auto i = static_cast<std::size_t>(karsina);
  return i < osatulokset.size() ? static_cast<int>(osatulokset[i].size()) : 0;
}

// Gives a table at least as long as asked and never shorter than osakisojen_maara, because
// Kilpailijan_Osatulokset hands out no shorter one. With 5 part races a request for 3 gives 5
// entries. The pointer holds until this slot's table is lengthened or freed, so it must not be
// kept over such calls.
Osakisatulos* Varmista_Osatulokset(int karsina, int maara) {
  if (!Paikka_Kelpaa(karsina)) return nullptr;
  const int tarve = std::max(maara, osakisojen_maara);
  if (tarve < 1 || tarve > std::numeric_limits<std::uint16_t>::max()) return nullptr;
  const std::lock_guard<std::mutex> lukko(osien_lukko);
  const auto i = static_cast<std::size_t>(karsina);
  try {
    if (i >= osatulokset.size()) osatulokset.resize(i + 1);
    std::vector<Osakisatulos>& osat = osatulokset[i];
    // Only lengthens: entries already read stay, and the new ones start value-initialised.
    if (osat.size() < static_cast<std::size_t>(tarve)) osat.resize(static_cast<std::size_t>(tarve), Osakisatulos{});
    return osat.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Never allocates. If the number of part races has grown since the table was made, the result is
// null until Varmista_Osatulokset lengthens it.
Osakisatulos* Kilpailijan_Osatulokset(int karsina) {
  if (!Paikka_Kelpaa(karsina)) return nullptr;
  const std::lock_guard<std::mutex> lukko(osien_lukko);
  const auto i = static_cast<std::size_t>(karsina);
  if (i >= osatulokset.size() || osatulokset[i].empty()) return nullptr;
  // Readers take osakisojen_maara entries: a shorter table is not handed out.
  if (osatulokset[i].size() < static_cast<std::size_t>(std::max(osakisojen_maara, 1))) return nullptr;
  return osatulokset[i].data();
}

bool Vapauta_Osatulokset(int karsina) {
  if (karsina < 0) return false;
  const std::lock_guard<std::mutex> lukko(osien_lukko);
  const auto i = static_cast<std::size_t>(karsina);
  if (i >= osatulokset.size() || osatulokset[i].empty()) return false;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<Osakisatulos>().swap(osatulokset[i]);
  return true;
}

int Vapauta_Kaikki_Osatulokset() {
  const std::lock_guard<std::mutex> lukko(osien_lukko);
  int vapautettu = 0;
  // Counted before the swap, which empties the whole table.
  for (const auto& osat : osatulokset) vapautettu += osat.empty() ? 0 : 1;
  std::vector<std::vector<Osakisatulos>>().swap(osatulokset);
  return vapautettu;
}

// ---- Reading a part race ------------------------------------------------------------

namespace {

constexpr const char* VANHA_MUOTO = "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta";
constexpr const char* VAARA_VERSIO = "Kisatiedosto on väärää versiota !?";

void Lisaa_Viesti(HWND dialogi, const char* teksti) {
  // Without a dialog the reading runs silently.
  if (dialogi != nullptr)
    SendDlgItemMessage(dialogi, SARJAKISAN_VIESTILISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
}

std::string Nimi(const Kilpailija& k) { return Kentan_Teksti(k.Name, sizeof k.Name); }

// The series race's competitors by class and name (or club), as the class
// searches by name and club compare them, so that a part race of thousands
// is matched without a walk over the table for each record.
class Hakemisto {
 public:
  explicit Hakemisto(bool seuroittain) : seuroittain_(seuroittain) {
    const int raja = Kilpailijoiden_Hakuraja();
    paikat_.reserve(static_cast<std::size_t>(raja));
    // Going upwards makes the lowest slot the one found when several share a key.
    for (int i = 0; i < raja; ++i) {
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID >= 1) Lisaa(i);
    }
  }
  // The first slot of the class with the record's name (club); -1.
  int Etsi(int sarja, const Kilpailija& tietue) const {
    const auto loytyi = paikat_.find(Avain(sarja, tietue));
    return loytyi != paikat_.end() ? loytyi->second : -1;
  }
  // A slot in use joins; an earlier slot with its key stays the one found.
  void Lisaa(int karsina) {
    const Kilpailija& k = *kilpailijat[karsina];
    paikat_.emplace(Avain(k.ClassID, k), karsina);
  }

 private:
  std::string Avain(int sarja, const Kilpailija& k) const {
    char avain[40];
    const int pituus = seuroittain_ ? Seuran_Hakuavain(k.Clubname, avain) : Nimen_Hakuavain(k.Name, avain);
    // The class number comes first as a fixed number of bytes, so equal names in different classes
    // get different keys. The bytes are in the machine's own order, which is enough for a key that
    // lives only in memory.
    std::string tulos(reinterpret_cast<const char*>(&sarja), sizeof sarja);
    tulos.append(avain, static_cast<std::size_t>(pituus));
    return tulos;
  }

  bool seuroittain_;
  std::unordered_map<std::string, int> paikat_;
};

// The series race's class with the code (8 bytes of a record); 0 none.
int Sarja_Koodilla(const char* koodi8) {
  const Tuonnin_Sarjapalvelut* palvelut = Anna_Tuonnin_Sarjapalvelut();
  // Without the lookup service each code counts as unknown.
  if (palvelut == nullptr || palvelut->etsi_sarja == nullptr) return 0;
  char koodi[9];
  // A code may fill all 8 bytes without an ending zero, so one is added in a copy.
  std::memcpy(koodi, koodi8, 8);
  koodi[8] = '\0';
  const int sarja = palvelut->etsi_sarja(0, koodi);
  return sarja >= 1 && sarja < MaximiSarjat ? sarja : 0;
}

// Closes the file on whichever return ends the reading. It must be given an open file, so it is
// created only after the null check.
struct Sulkija {
  std::FILE* f;
  ~Sulkija() { std::fclose(f); }
};

bool Lue(std::FILE* tiedosto, void* kohde, std::size_t koko) { return std::fread(kohde, 1, koko, tiedosto) == koko; }

}  // namespace

// The file holds the version, a header record, the classes from 1 on and then the competitor
// records. A negative result tells why nothing was taken; otherwise it is the number of records
// that got a part result table, including those without a final result.
int Lue_Osakisan_Tulokset(HWND dialogi, int osakisa, const char* polku) {
  if (polku == nullptr || osakisa < 0 || osakisa >= OSAKISOJA_ENINTAAN || sarjat == nullptr ||
      kilpailijat == nullptr)
    return -1;
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    SetLastError(static_cast<DWORD>(errno));
    Nayta_Jarjestelmavirhe(dialogi, polku);
    return -1;
  }
  const Sulkija sulkija{tiedosto};
  // The records below are read straight into the structs, so only a file with the present layout
  // can be let through. Reading goes on from where this call leaves the file position.
  if (Lue_Kisatiedoston_Versio(tiedosto) != KISAVERSIO_NYKYINEN) {
    Lisaa_Viesti(dialogi, VANHA_MUOTO);
    return -1;
  }
  Sarja otsikko;
  if (!Lue(tiedosto, &otsikko, sizeof otsikko)) return -5;
  // In the header record Cluniqid carries the number of classes and Athletes the number of
  // competitor records.
  const int sarjoja = otsikko.Cluniqid;
  if (sarjoja >= MaximiSarjat) return -2;
  if (sarjoja < 1) return -3;
  std::memcpy(osakisojen_tunnukset[osakisa], otsikko.Class, sizeof osakisojen_tunnukset[osakisa]);
  const int tietueita = otsikko.Athletes;
  if (tietueita > Maximi) {
    MessageBox(dialogi, polku, VAARA_VERSIO, MB_OK);
    return -4;
  }

  // The series race's class of each of the part race's classes, 0 none.
  std::vector<std::int16_t> sarjaksi;
  try {
    // One extra place, because the part race's class numbers start from 1 and serve directly as
    // indexes.
    sarjaksi.assign(static_cast<std::size_t>(sarjoja) + 1, 0);
  } catch (const std::bad_alloc&) {
    return -4;
  }
  for (int i = 1; i <= sarjoja; ++i) {
    Sarja sarja;
    if (!Lue(tiedosto, &sarja, sizeof sarja)) return -5;
    // The ClassID of the records is used as a position in `sarjaksi`, which holds only if each
    // class's id equals its place in the file.
    if (sarja.Cluniqid != i) return -6;
    sarjaksi[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(Sarja_Koodilla(sarja.Class));
    if (sarjaksi[static_cast<std::size_t>(i)] == 0 && !sarjakisan_rajaus && sarjakisan_kaikki_vaaditaan) {
      char rivi[64];
      std::snprintf(rivi, sizeof rivi, "Osakisassa erilainen sarjatunnus %s",
                    Kentan_Teksti(sarja.Class, sizeof sarja.Class).c_str());
      Lisaa_Viesti(dialogi, rivi);
    }
  }

  int luettu = 0, puuttui = 0, ei_tulosta = 0, eri_sarjassa = 0, otettu = 0;
  Hakemisto hakemisto(sarjakisan_seurakisa != 0);
  for (int r = 0; r < tietueita; ++r) {
    Kilpailija tietue;
    // A file that ends early stops the loop, but the results taken so far stay and the summary is
    // still shown.
    if (!Lue(tiedosto, &tietue, sizeof tietue)) break;
    // A class number outside the range would index past `sarjaksi`.
    if (tietue.ClassID < 0 || tietue.ClassID > sarjoja) break;
    ++luettu;
    tietue.Aikatietueet = nullptr;  // an address of the PC that saved it
    if (tietue.ClassID == 0 || tietue.Legno > 0) continue;

    const int sarja = sarjaksi[static_cast<std::size_t>(tietue.ClassID)];
    if (sarja < 1) {
      if (sarjakisan_rajaus) continue;
      ++eri_sarjassa;
      Lisaa_Viesti(dialogi, ("Sarjaero: " + Nimi(tietue)).c_str());
      continue;
    }

    int karsina = hakemisto.Etsi(sarja, tietue);
    if (karsina < 0) {
      ++puuttui;
      // A competitor missing from the series race is not added on the strength of a record without
      // a usable result. He still counts as missing in the summary.
      if ((tietue.Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) != 0) {
        ++ei_tulosta;
        continue;
      }
      if (sarjakisan_sporttiid) {
        char lisenssi[2 * LISENSSIN_PITUUS + 1];
        if (Pura_Pakattu_Tunnus(lisenssi, tietue.Lisence, LISENSSIN_PITUUS) < 2) {
          ++ei_tulosta;
          continue;
        }
      }
      if (sarjakisan_scviesti && Etsi_Kilpailija_Seuralla(tietue.Clubname, sarja, nullptr) > 0) continue;
      const Sarja& s = sarjat[sarja];
      const std::string kuka = Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE
                                   ? Kentan_Teksti(tietue.Clubname, sizeof tietue.Clubname)
                                   : Nimi(tietue);
      Lisaa_Viesti(dialogi, ("Lisätään: " + Kentan_Teksti(s.Class, sizeof s.Class) + "  " + kuka).c_str());
      karsina = Varaa_Kilpailijapaikka();
      if (karsina < 0) {
        // The rest would be lost unseen: say why the reading stopped.
        char rivi[96];
        std::snprintf(rivi, sizeof rivi, "Liikaa urheilijoita, Inissä oleva limit on %d, nyt %d",
                      static_cast<int>(Maximi), Kilpailijoita_Varattu() + 1);
        Lisaa_Viesti(dialogi, rivi);
        break;
      }
      Kilpailija& uusi = *kilpailijat[karsina];
      // The whole record is copied first and then corrected: the class number is the part race's
      // own, and its time is not a series total.
      std::memcpy(&uusi, &tietue, sizeof uusi);
      uusi.Aikatietueet = nullptr;
      uusi.ClassID = static_cast<std::int16_t>(sarja);
      ++sarjat[sarja].Athletes;
      uusi.Totaltime = 0;
      // Without this, a second record with the same key would add the competitor again.
      hakemisto.Lisaa(karsina);
      Merkitse_Kilpailija_Muutetuksi(karsina);
    }

    // When all part races are required, a record without a final result leaves the entry as it
    // was.
    if (sarjakisan_kaikki_vaaditaan && (tietue.Flags & TILA_EI_LOPPUTULOSTA) != 0) {
      char tila[4];
      Tietueen_Tila_Tekstiksi(&tietue, tila);
      Lisaa_Viesti(dialogi, (std::string(tila) + ";" + Nimi(tietue)).c_str());
      ++ei_tulosta;
      continue;
    }
    // Part race 2 needs entries 0 to 2, hence the plus one. The pointer is fetched anew for each
    // record, since the call may move the table.
    Osakisatulos* osat = Varmista_Osatulokset(karsina, osakisa + 1);
    if (osat == nullptr) {
      Lisaa_Viesti(dialogi, "Muistin varaamisen ongelmia");
      continue;
    }
    ++otettu;
    if ((tietue.Flags & TILA_EI_LOPPUTULOSTA) != 0) {
      ++ei_tulosta;
      continue;
    }
    Osakisatulos& osa = osat[osakisa];
    // With place 4 stored, a record placed 4 or 7 is dropped and one placed 2 replaces it. Reading
    // a corrected file again therefore cannot worsen a place until the table has been freed.
    const int sija = tietue.Rank;
    // A second record of the competitor keeps the better place; one without
    // a place is never better.
    if (osa.Sija >= 1 && (sija < 1 || sija >= osa.Sija)) continue;
    // Type 0 stores the time and type 1 thousandths of a point. The other types leave Tulos alone
    // and store only the place.
    switch (sarjakisan_tyyppi) {
      case 0:
        // No time is no result: a placed entry of 0 would make the sum better.
        if (tietue.Totaltime < 1) {
          ++ei_tulosta;
          continue;
        }
        osa.Tulos = static_cast<std::uint32_t>(tietue.Totaltime);
        break;
      case 1:
        // Written as a negated comparison so that a NaN is refused too.
        if (!(tietue.Points >= 1.0f)) {
          ++ei_tulosta;
          continue;
        }
        // The cap keeps the product within 32 unsigned bits: 4294967 times 1000 is 4294967000,
        // just below the limit of 4294967295.
        osa.Tulos = tietue.Points >= 4294967.0f ? 4294967000u
                                                : static_cast<std::uint32_t>(tietue.Points) * 1000u;
        break;
      case 2:
        // Only counted, not skipped: type 2 sums by place, so the place is stored even without a
        // time.
        if (tietue.Totaltime < 1) ++ei_tulosta;
        break;
      default: break;
    }
    // Written last, after the value has been accepted, because a place of 1 or more is what makes
    // the entry count in the total.
    osa.Sija = static_cast<std::int16_t>(sija);
    // Reading is a change of the race: it counts as unsaved until saved.
    Merkitse_Kilpailija_Muutetuksi(karsina);
  }

  char yhteenveto[128];
  std::snprintf(yhteenveto, sizeof yhteenveto, "Luettu %d, puuttui %d, ei tulosta %d, tuplia %d, eri sarjassa %d",
                luettu, puuttui, ei_tulosta, 0, eri_sarjassa);
  Lisaa_Viesti(dialogi, yhteenveto);
  return otettu;
}

// ---- A competitor's total -------------------------------------------------------------

namespace {

// The placing points of the place by the scale; false for an unknown scale.
bool Sijan_Pisteet(int sija, int& pisteet) {
  // An unknown scale leaves `pisteet` untouched, and the caller then leaves the entry out of the
  // sum.
  switch (sarjakisan_pistejako) {
    case 3: pisteet = Sijapisteet_100_50(sija); break;
    case 10: pisteet = Sijapisteet_100_30(sija); break;
    case 1:
      // The Osanotto points go to any place and the table adds to them up to place 51. With
      // Osanotto 5, place 60 gives 5.
      pisteet = (pisteasetukset.Osanotto >= 1 ? pisteasetukset.Osanotto : 0) +
                (sija >= 1 && sija <= 51 ? pisteasetukset.Jako[sija - 1] : 0);
      break;
    default: return false;
  }
  if (sarjakisan_tuplat) pisteet *= 2;
  return true;
}

}  // namespace

// Returns the number of results counted. Times 100, 90, none and 95 with the best 2 and the
// smallest first give 90 + 95 = 185: the entry without a result sorts first with its 0 but is
// passed over for lack of a place.
int Laske_Osakisojen_Yhteispisteet(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !On_Osatulokset(karsina) || osakisojen_maara < 1) return 0;
  // The lists read an entry of every part race: give room for all of them.
  Osakisatulos* osat = Varmista_Osatulokset(karsina, osakisojen_maara);
  if (osat == nullptr) return 0;
  // The table may be longer than the present number of part races; the entries beyond it stay out.
  const int n = std::min(osakisojen_maara, Osatulosten_Tila(karsina));

  // Indexes are sorted instead of the entries, since an entry's position tells its part race.
  std::vector<int> jarjestys(static_cast<std::size_t>(n));
  std::iota(jarjestys.begin(), jarjestys.end(), 0);
  bool puuttui = n < osakisojen_maara;
  for (int i = 0; i < n; ++i) {
    // Marks of an earlier calculation must go, or entries no longer counted would still look
    // counted.
    osat[i].Laskettu = 0;
    if (osat[i].Sija < 1) puuttui = true;
  }
  const auto arvo = [osat](int i) -> std::int64_t {
    // Type 2 ranks by place and not by the points it gives, so the scale does not affect the
    // order.
    return sarjakisan_tyyppi == 2 ? osat[i].Sija : static_cast<std::int64_t>(osat[i].Tulos);
  };
  // Being stable, the sort prefers the earlier part race when values are equal.
  std::stable_sort(jarjestys.begin(), jarjestys.end(),
                   [&](int a, int b) { return sarjakisan_isot ? arvo(a) < arvo(b) : arvo(a) > arvo(b); });

  std::int64_t summa = 0;
  int otettu = 0;
  for (const int i : jarjestys) {
    Osakisatulos& osa = osat[i];
    if (osa.Sija < 1) continue;
    if (sarjakisan_tyyppi == 2) {
      int pisteet = 0;
      if (Sijan_Pisteet(osa.Sija, pisteet)) {
        summa += pisteet;
        osa.Laskettu = 7;
        // A place that earns no points is marked as counted but does not use up one of the best
        // results.
        if (pisteet > 0) ++otettu;
      }
    } else {
      summa += osa.Tulos;
      osa.Laskettu = 7;
      ++otettu;
    }
    // 0 takes all.
    if (sarjakisan_parhaita > 0 && otettu == sarjakisan_parhaita) break;
  }

  if (sarjakisan_kaikki_vaaditaan && (puuttui || otettu < osakisojen_maara)) k->Flags |= TILA_EI_LOPPUTULOSTA;
  // The flag is set here but not cleared, so one set earlier also keeps the total from being
  // written below.
  if (otettu < sarjakisan_minimi) k->Flags |= TILA_EI_LOPPUTULOSTA;
  // Comes before the return, because the flag and the Laskettu marks may have changed even when no
  // total is written.
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if ((k->Flags & TILA_EI_LOPPUTULOSTA) != 0) return otettu;

  k->Parts = static_cast<std::uint16_t>(otettu);
  switch (sarjakisan_tyyppi) {
    case 0: {
      // The sum is gathered in 64 bits and cut to the largest 32-bit signed value, so a long
      // series cannot turn the time negative.
      const std::int64_t aika = std::min<std::int64_t>(summa, std::numeric_limits<std::int32_t>::max());
      k->Totaltime = static_cast<std::int32_t>(aika);
      k->Finishtime = static_cast<std::uint32_t>(aika);
      break;
    }
    // Undoes the factor of 1000 used when type 1 results were read.
    case 1: k->Points = static_cast<float>(summa) / 1000.0f; break;
    case 2:
      // The same scales as in Sijan_Pisteet; with any other the sum is 0 and the old points are
      // kept. A new scale must be added in both places.
      if (sarjakisan_pistejako == 1 || sarjakisan_pistejako == 3 || sarjakisan_pistejako == 10)
        k->Points = static_cast<float>(summa);
      break;
    case 3: k->Points = static_cast<float>(summa); break;
    default: break;
  }
  return otettu;
}

// ---- Copying an INI section -----------------------------------------------------------

std::vector<std::string> Osion_Avaimet(const char* osio, const char* tiedosto) {
  // With a null key name the call returns the key names one after another, each ended by a zero
  // and the last followed by one more. When they do not fit, it returns the size minus 2: 6298 for
  // 6300, which makes the loop double the buffer.
  std::vector<char> nimet(6300);
  DWORD pituus = 0;
  for (;;) {
    pituus = GetPrivateProfileString(osio, nullptr, "", nimet.data(), static_cast<DWORD>(nimet.size()), tiedosto);
    // A cut list would cut its last key name: make room and read again.
    if (pituus + 2 < nimet.size() || nimet.size() >= (1u << 22)) break;
    nimet.resize(nimet.size() * 2);
  }
  std::vector<std::string> avaimet;
  // An empty name ends the list, and a length of 0 means that the section has no keys.
  for (const char* nimi = nimet.data(); pituus > 0 && *nimi != '\0'; nimi += std::strlen(nimi) + 1)
    avaimet.emplace_back(nimi);
  return avaimet;
}

// Counts keys from 0 in file order and returns the length of the value. An existing key with an
// empty value gives 0, a missing one -1.
int Lue_Osion_N_Arvo(int n, const char* osio, const char* tiedosto, char* puskuri, int koko) {
  if (puskuri == nullptr || koko < 1) return -1;
  puskuri[0] = '\0';
  if (n < 0 || osio == nullptr || tiedosto == nullptr) return -1;
  // The full key list is read on each call, so for going through a whole section it is cheaper to
  // call Osion_Avaimet once.
  const std::vector<std::string> avaimet = Osion_Avaimet(osio, tiedosto);
  if (static_cast<std::size_t>(n) >= avaimet.size()) return -1;
  // A value too long for the buffer is cut to `koko` - 1 characters and still ends with a zero.
  return static_cast<int>(GetPrivateProfileString(osio, avaimet[static_cast<std::size_t>(n)].c_str(), "", puskuri,
                                                  static_cast<DWORD>(koko), tiedosto));
}

int Kopioi_Ini_Osio(const char* lahdeosio, const char* lahdetiedosto, const char* kohdeosio,
                    const char* kohdetiedosto) {
  if (lahdeosio == nullptr || lahdetiedosto == nullptr || kohdeosio == nullptr || kohdetiedosto == nullptr) return 0;
  // The pairs are read before the target is emptied: copying a section onto
  // itself must not lose it.
  std::vector<std::pair<std::string, std::string>> parit;
  std::vector<char> arvo(260);
  for (const std::string& nimi : Osion_Avaimet(lahdeosio, lahdetiedosto)) {
    // A value that fills the buffer may have been cut: read it again wider.
    while (GetPrivateProfileString(lahdeosio, nimi.c_str(), "", arvo.data(), static_cast<DWORD>(arvo.size()),
                                   lahdetiedosto) + 1 >= arvo.size() &&
           arvo.size() < (1u << 22))
      arvo.resize(arvo.size() * 2);
    // Keys with an empty value are not carried over.
    if (arvo[0] != '\0') parit.emplace_back(nimi, arvo.data());
  }
  // A null key removes the whole section, so no old keys remain among the copied ones. This
  // happens also when the source gave no pairs: the target is then left empty and the result is 0.
  WritePrivateProfileString(kohdeosio, nullptr, nullptr, kohdetiedosto);
  int kopioitu = 0;
  for (const auto& [avain, arvo] : parit) {
    // A failed write does not stop the rest; the caller sees it only as a smaller count.
    if (WritePrivateProfileString(kohdeosio, avain.c_str(), arvo.c_str(), kohdetiedosto)) ++kopioitu;
  }
  return kopioitu;
}
