/*
 * Writes the lines of a team's members below the team in a result list. The entry function picks
 * the time or the points variant from the class's first sort key. Each variant only fills a
 * Jasenrivit with its choices and hands it to one shared loop, which collects the members, applies
 * the limits, and writes each line followed by its comment. Competitor and class records are read
 * from the race's global tables, while the member list and quotas belong to a single call.
 */
#include "competitors/jasenrivit.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "classes/kommentit.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"

namespace {

constexpr std::uint8_t LAJI_OSUUSRIVI = 27;
constexpr std::uint8_t LAJI_PISTETILANNE = 36;
constexpr int JARJESTYS_NUMERO = 26;  // member order of Hae_Joukkueen_Jasenet: by bib
// Where the line of kinds 27 and 36 puts the total time; the rank follows it.
constexpr int KOKONAISAJAN_SARAKE = 50;
constexpr std::string_view SIJA_NOLLA = "( 0.)";
constexpr int KOMMENTTIAVAIMEN_KOKO = 32;

enum class Kokoelma { Tiimin_Avaimella, Numeroittain };

// The team's members in `lista` (room for every slot and the end mark); the count.
int Hae_Jasenet(std::vector<std::int16_t>& lista, int joukkue, Kokoelma tapa) {
  const int paikkoja = Kilpailijoita_Varattu();
  // One element more than the limit given to the finder: with 300 slots the list has 301, so an
  // end mark fits even when every slot is a member.
  lista.assign(static_cast<std::size_t>(paikkoja) + 1, -1);
  // All of them: the member finder stops at its limit in table order, before
  // sorting, and the best ones may come later in the table.
  return tapa == Kokoelma::Numeroittain
             ? Hae_Joukkueen_Jasenet(joukkue, lista.data(), paikkoja, JARJESTYS_NUMERO, false)
             : Hae_Joukkueen_Jasenet(joukkue, lista.data(), paikkoja, 0, true);
}

// One member's line; without a rank its place mark is left blank.
void Tulosta_Jasenrivi(int tuloste, std::uint8_t laji, int jasen, std::int32_t tulos, int sija, bool sijaton) {
  char rivi[PISIN_LISTARIVI + 2];
  const Kilpailija& k = *kilpailijat[jasen];
  if (!sijaton) {
    Tulosta_Kilpailijan_Tulosrivi(tuloste, rivi, laji, k.ClassID, static_cast<std::int16_t>(jasen),
                                  static_cast<std::uint32_t>(tulos), static_cast<std::uint16_t>(sija));
    return;
  }
  // The line is formed here on this path, so the page change is handled here too. The headings get
  // the same buffer and must therefore come before the line is built in it.
  if (tuloste == TULOSTIN && tulostusrivi > Sivu - 2) Tuloslistan_Sarakeotsikot(tuloste, rivi, laji);
  const int n = Muodosta_Tuloslistan_Rivi(k.ClassID, static_cast<std::int16_t>(jasen), rivi,
                                          static_cast<std::uint32_t>(tulos), 0, laji, 1);
  // The search starts at the total time, so equal text in an earlier column stays untouched. The
  // length test also keeps the subtraction from going negative. Overwriting with spaces preserves
  // the line's length and the columns after it.
  if (n > KOKONAISAJAN_SARAKE) {
    const std::string_view teksti(rivi + KOKONAISAJAN_SARAKE, static_cast<std::size_t>(n - KOKONAISAJAN_SARAKE));
    const std::size_t kohta = teksti.find(SIJA_NOLLA);
    if (kohta != std::string_view::npos) std::memset(rivi + KOKONAISAJAN_SARAKE + kohta, ' ', SIJA_NOLLA.size());
  }
  if (n > 0)
    Tulosta_Listarivi(tuloste, rivi, n);
  else
    Tulosta_Tyhja_Rivi(tuloste);
}

void Tulosta_Jasenen_Kommentti(int tuloste, int jasen) {
  const Kilpailija& k = *kilpailijat[jasen];
  if (!(k.Flags & TILA_KOMMENTTI)) return;
  char osio[KOMMENTTIAVAIMEN_KOKO];
  if (Muodosta_Kommenttiavain(osio, k.ClassID, jasen) > 0) Kirjoita_Kommentti(tuloste, osio, -1);
}

struct Jasenrivit {
  std::uint8_t laji;
  Kokoelma tapa;
  int kiintio;
  int enintaan;  // lines at most; 0 no limit
  bool juokseva_summa;
  bool sijaton;
};

// The lines written and the members found, or -1 without memory.
int Tulosta_Jasenrivit(int tuloste, int joukkue, const Jasenrivit& r, int* loydetty) {
  std::vector<std::int16_t> lista;
  int maara = 0;
  try {
    Jasenkiintiot kiintiot(r.kiintio);
    maara = Hae_Jasenet(lista, joukkue, r.tapa);
    *loydetty = maara;
    // Summed in 64 bits and narrowed by Rajaa_Aikaan only for display, so a long list cannot
    // overflow the sum itself.
    long long summa = 0;
    int kirjoitettu = 0;
    // The limit counts written lines, so members skipped below do not use it up.
    for (int i = 0; i < maara && (r.enintaan < 1 || kirjoitettu < r.enintaan); ++i) {
      const int jasen = lista[static_cast<std::size_t>(i)];
      const Kilpailija* k = Kilpailija_Paikassa(jasen);
      // The order matters: the null test protects the ClassID read, and Ota comes last because it
      // uses up quota. The team's own record thus takes no place from its members.
      if (jasen == joukkue || k == nullptr || !kiintiot.Ota(k->ClassID)) continue;
      // A member without a positive total adds nothing: totals 600, 0 and 650 show running sums
      // 600, 600 and 1250.
      if (k->Totaltime > 0) summa += k->Totaltime;
      const std::int32_t tulos = r.juokseva_summa ? Rajaa_Aikaan(summa) : k->Totaltime;
      Tulosta_Jasenrivi(tuloste, r.laji, jasen, tulos, k->Rank, r.sijaton);
      Tulosta_Jasenen_Kommentti(tuloste, jasen);
      ++kirjoitettu;
    }
    return kirjoitettu;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

}  // namespace

Jasenkiintiot::Jasenkiintiot(int kiintio)
    : kiintio_(kiintio), otettu_(static_cast<std::size_t>(MaximiSarjat > 0 ? MaximiSarjat : 0), 0) {}

bool Jasenkiintiot::Ota(int sarja) {
  // The sign is tested before the cast, which would turn a negative class into a huge index. With
  // no classes reserved the vector is empty and every class is refused.
  if (sarja < 0 || static_cast<std::size_t>(sarja) >= otettu_.size()) return false;
  int& otettu = otettu_[static_cast<std::size_t>(sarja)];
  // With a quota of 2 the counts 0 and 1 pass and the third member is refused; a quota of zero or
  // less admits nobody.
  if (otettu >= kiintio_) return false;
  ++otettu;
  return true;
}

int Kirjoita_Joukkueen_Jasenet(int tuloste, int sarja, int joukkue) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.BestSeqFields_First != JARJESTYSKENTTA_PISTEET) return Tulosta_Jasenrivit_Ajat(tuloste, sarja, joukkue);
  // Reached only by classes ranked by points; a moose skiing class with another first sort key has
  // already gone to the time variant.
  if (s.Sporttype_Family == LAJI_HIRVENHIIHTO) return 0;
  return Tulosta_Jasenrivit_Pisteet(tuloste, sarja, joukkue);
}

int Tulosta_Jasenrivit_Ajat(int tuloste, int sarja, int joukkue) {
  if (!Sarja_Kelpaa(sarja) || Kilpailija_Paikassa(joukkue) == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  const bool erillinen = (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0;
  const int paikkoja = Kilpailijoita_Varattu();
  Jasenrivit r{};
  r.laji = LAJI_OSUUSRIVI;
  r.tapa = erillinen ? Kokoelma::Numeroittain : Kokoelma::Tiimin_Avaimella;
  // More than the list can hold, so this quota never runs out.
  r.kiintio = erillinen ? paikkoja + 2 : pisteasetukset.kpl;
  r.enintaan = s.Teamsize > 0 ? s.Teamsize : paikkoja;
  r.juokseva_summa = true;
  r.sijaton = (s.LiputB & SARJA_B_YHDEN_TULOS) != 0;
  int loydetty = 0;
  return Tulosta_Jasenrivit(tuloste, joukkue, r, &loydetty);
}

int Tulosta_Jasenrivit_Pisteet(int tuloste, int sarja, int joukkue) {
  const Kilpailija* t = Kilpailija_Paikassa(joukkue);
  if (!Sarja_Kelpaa(sarja) || t == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  Jasenrivit r{};
  r.laji = LAJI_PISTETILANNE;
  r.tapa = Kokoelma::Tiimin_Avaimella;
  r.kiintio = pisteasetukset.kpl;
  // The limit follows the team record's own class, whereas the rank setting below follows the
  // class passed in. An invalid class in the record means no limit.
  r.enintaan = Sarja_Kelpaa(t->ClassID) ? sarjat[t->ClassID].Teamsize : 0;
  r.juokseva_summa = false;
  r.sijaton = (s.LiputB & SARJA_B_YHDEN_TULOS) != 0;
  int loydetty = 0;
  // Counts members found, not lines: if six are found and the quota lets three through, the result
  // is 6.
  return Tulosta_Jasenrivit(tuloste, joukkue, r, &loydetty) < 0 ? -1 : loydetty;
}
