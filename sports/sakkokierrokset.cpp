/*
 * Turns a timed passing of the penalty loop into a stored loop of one shooting place. An internal
 * step checks the competitor and the class, picks the place by weighing misses against loops
 * already run, stores the loop under a distance key and reports the change. The public call around
 * it translates the outcome and, when Sakkoloki is 1, hands it to the log. The log writer looks
 * the competitor up again by slot, so it can also record passings that matched nobody.
 */
#include "sports/sakkokierrokset.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "racedata/tapahtumalajit.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/saieilmoitus.h"
#include "platform/prompt.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "timing/historia.h"
#include "timing/kisakello.h"

namespace {

// The refusal of too many places is told in a box and not logged.
constexpr int EI_KIRJATA = -1;

// The duplicate test comes before the class tests, so a repeated reading is reported as one even
// when the class has no shooting places. Nothing is stored before the checks have passed.
int Kirjaa(int karsina, std::uint32_t aika, std::uint32_t ikkuna) {
  Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) return TLAJI_EI_URHEILIJAA;
  // A loop read twice by the reader is one loop.
  if (On_Sakkokierros_Ajalla(karsina, aika, ikkuna) == TLAJI_OLI_JO_AIKA) return TLAJI_OLI_JO_AIKA;
  if (k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return TLAJI_EI_SAKKORINGIKSI;
  const Sarja& s = sarjat[k->ClassID];
  const int paikkoja = Ammuntapaikkoja(s);
  if (paikkoja < 1) return TLAJI_EI_SAKKORINGIKSI;
  // More places than the table has rows: a damaged class, refused.
  if (s.ClassPenaltyPoints > AMMUNTAPAIKKARIVEJA) {
    Nayta_Ilmoitus_Saikeesta("Liikaa ampumapaikkoja", "Varoitus", MB_OK | MB_ICONWARNING);
    return EI_KIRJATA;
  }
  // The length is taken as a signed 16-bit number; zero or a negative result falls back to the
  // common setting.
  const auto oma_pituus = static_cast<std::int16_t>(s.Sakkokierroksen_Pituus);
  const int pituus = oma_pituus >= 1 ? oma_pituus : ammuntaasetukset.Sakkokierros;

  int ohilaukaukset[AMMUNTAPAIKKARIVEJA] = {};
  int kierrokset[AMMUNTAPAIKKARIVEJA] = {};
  Sakot_Ja_Kierrokset_Paikoittain(k, ohilaukaukset, kierrokset);
  // Surplus loops at a place count towards the later places; a place whose
  // misses are not typed in yet takes the loop (it may be run first).
  int paikka = -1;
  int ohi = 0;
  int kierretty = 0;
  // Both sums are cumulative. With misses 1 and 2 and loops 2 and 0, place 0 has 2 loops for 1
  // miss and is passed over; place 1 then has 2 loops for 3 misses and takes this one.
  for (int i = 0; i < paikkoja && paikka < 0; ++i) {
    if (ohilaukaukset[i] < 0) {
      paikka = i;
      break;
    }
    ohi += ohilaukaukset[i];
    kierretty += kierrokset[i];
    if (kierretty < ohi) paikka = i;
  }
  if (paikka < 0) return TLAJI_KIERROKSET_TAYNNA;

  // The key is the distance at which this loop ends: a place at 2500 with one loop run and a
  // length of 150 gives 2500 + 2 * 150 = 2800, so successive loops of a place get different keys.
  const std::int32_t avain = s.Ammuntapaikat[paikka].Matka + (kierrokset[paikka] + 1) * pituus;
  if (Aseta_Sakkokierros(karsina, avain, aika) < 0) return TLAJI_MUISTIVIRHE;
  k->Penalties_done = static_cast<std::uint8_t>(Kierretyt_Sakkokierrokset(karsina, 0));
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Aikatietue_Muuttui(karsina, AT_SAKKOKIERROS, static_cast<std::int32_t>(aika), avain, 1, paikka, 1);
  return TLAJI_SAKKOKIERROS;
}

}  // namespace

int Kirjaa_Sakkokierros(int karsina, std::uint32_t aika, std::uint32_t ikkuna) {
  const int tulos = Kirjaa(karsina, aika, ikkuna);
  // The internal code must not reach the caller or the log, so it leaves here as a memory error.
  if (tulos == EI_KIRJATA) return TLAJI_MUISTIVIRHE;
  if (Sakkoloki == 1) Kirjaa_Sakkolokiin(karsina, aika, ikkuna, tulos);
  return tulos;
}

int Kirjaa_Sakkolokiin(int karsina, std::uint32_t aika, std::uint32_t ikkuna, int laji) {
  const std::string polku = std::string(kansio) + "sakko.log";
  // Binary mode and CR LF: the lines end as the log's readers expect.
  FILE* f = std::fopen(polku.c_str(), "ab");
  if (f == nullptr) return 0;
  char kello[32], ohitus[32], raja[32];
  Aika_Tekstiksi(kello, Lue_Kisakello('@'), '@');
  Aika_Tekstiksi(ohitus, static_cast<std::int32_t>(aika), Tarkkuus);
  Aika_Tekstiksi(raja, static_cast<std::int32_t>(ikkuna), Tarkkuus);
  char kilpailija[128];
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) {
    std::snprintf(kilpailija, sizeof kilpailija, "Ei tunnistettua urheilijaa");
  } else {
    // The name field may fill all its bytes, hence one more for the terminator; a negative length
    // counts as an empty name.
    char nimi[sizeof k->Name + 1];
    const int nimen_pituus = std::max(Kentta_Tekstiksi(nimi, k->Name, static_cast<int>(sizeof k->Name)), 0);
    nimi[nimen_pituus] = '\0';
    // Each packed byte unpacks to two characters, plus the terminator.
    char tunnus[2 * sizeof k->Tag + 1], tunnus2[2 * sizeof k->Transponder2 + 1];
    Pura_Pakattu_Tunnus(tunnus, k->Tag, static_cast<int>(sizeof k->Tag));
    Pura_Pakattu_Tunnus(tunnus2, k->Transponder2, static_cast<int>(sizeof k->Transponder2));
    std::snprintf(kilpailija, sizeof kilpailija, "%4d %s %.10s;%s", k->Bib, nimi, tunnus, tunnus2);
  }
  const char* lajin_teksti =
      laji >= 0 && laji < TAPAHTUMALAJEJA && tapahtumalajit[laji].teksti != nullptr ? tapahtumalajit[laji].teksti : "";
  std::fprintf(f, "%s:", kello);
  std::fprintf(f, " Aika:%s raja-aika(+-):%s  %s %s\r\n", ohitus, raja, lajin_teksti, kilpailija);
  std::fclose(f);
  return 0;
}
