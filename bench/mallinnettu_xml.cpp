// Template XML import: a file of 30 000 competitors with 12 mapped fields
// each, read into an empty race (every record added), and the same file
// again as updates by bib into the race it made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "competitors/mallinnettu_xml.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int KILPAILIJOITA = 30000;

// Twelve mapped fields in all. $97 takes the bib, the field that the update run's record mark
// "$500:H!97" names.
const char KENTAT[] =
    "<Class>$98</Class><Bib>$97</Bib><Family>$230</Family><Given>$231</Given><Club>$102</Club>"
    "<Nation>$1</Nation><Born>$14</Born><Sex>$15</Sex><Licence>$101</Licence><Tag>$113</Tag>"
    "<Info>$30</Info><Start>$103:e</Start>";

// The record mark goes in front of the first field inside Competitor, so the same field list
// serves both adding and updating.
std::string Pohja(const char* tietue) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Entries><Competitor>") + tietue + KENTAT +
         "</Competitor></Entries>";
}

std::string Data() {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Entries>\n";
  char rivi[600];
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int numero = i + 1;
    // For i = 61 this gives class H21, bib 62, club "Seura 62 & Urheilijat", born 1952, licence
    // 100062, tag 500062 and start 10:01:01. The entity and the CDATA section make the reader
    // handle escaped text in each record. Start times repeat after 3600 competitors, since the
    // hour is fixed.
    std::snprintf(rivi, sizeof rivi,
                  "  <Competitor>\n    <Class>%s</Class>\n    <Bib>%d</Bib>\n    <Family>Sukunimi%d</Family>\n"
                  "    <Given>Etunimi</Given>\n    <Club>Seura %d &amp; Urheilijat</Club>\n    <Nation>FIN</Nation>\n"
                  "    <Born>%d-05-17</Born>\n    <Sex>%c</Sex>\n    <Licence>%d</Licence>\n    <Tag>%d</Tag>\n"
                  "    <Info><![CDATA[Ilmoitettu %d]]></Info>\n    <Start>10:%02d:%02d</Start>\n  </Competitor>\n",
                  i % 2 ? "H21" : "D21", numero, numero, numero % 300, 1950 + numero % 60, i % 2 ? 'M' : 'N',
                  100000 + numero, 500000 + numero, numero, (i / 60) % 60, i % 60);
    t += rivi;
  }
  return t + "</Entries>\n";
}

class Kisa {
 public:
  Kisa() : data_(Data()) { Alusta_Tietolukko(); }
  // The class codes must be the two that Data() writes, H21 and D21.
  void Tyhja() {
    if (Varaa_Kisataulut(KILPAILIJOITA + 16, 8) != 0) std::exit(1);
    for (int s = 1; s <= 2; ++s) {
      Sarja& sarja = sarjat[s];
      sarja.Cluniqid = static_cast<std::uint16_t>(s);
      sarja.Seqno = static_cast<std::int16_t>(s);
      sarja.Firststart = EI_AIKAA;
      Kopioi_Teksti_Kenttaan(sarja.Class, s == 1 ? "H21" : "D21", sizeof sarja.Class);
      Kopioi_Teksti_Kenttaan(sarja.Classname, s == 1 ? "H21" : "D21", sizeof sarja.Classname);
    }
    sarjat[0].Cluniqid = 2;
  }
  // Reads the template first, then the data with the number of mappings that the template gave.
  // Both passes fall inside the measured time.
  int Lue(const char* tietue) {
    Tyhjenna_Mallitaulukko();
    const std::string pohja = Pohja(tietue);
    const int maara = Lue_XML_Mallilla(pohja.data(), static_cast<int>(pohja.size()), MALLI_POHJA, 0);
    // 13 is the twelve fields plus the record mark; with another count the data would be read by a
    // different mapping.
    if (maara != 13) std::exit(1);
    return Lue_XML_Mallilla(data_.data(), static_cast<int>(data_.size()), MALLI_DATA, maara, false);
  }
  std::size_t Koko() const { return data_.size(); }

 private:
  Tyokansio kansio_{"mallixml"};
  std::string data_;
};

// Built on first use, before the timed loops, so making the XML text is not measured.
Kisa& Valmis_Kisa() {
  static Kisa kisa;
  return kisa;
}

void BM_Mallituonti_Lisays(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass needs new tables: they have room for 30 016 competitors, too few for a second 30
    // 000.
    kisa.Tyhja();
    state.ResumeTiming();
    benchmark::DoNotOptimize(kisa.Lue("$500:U"));
    if (Mallilla_Lisatyt() != KILPAILIJOITA) std::exit(1);
  }
  state.counters["kilpailijoita"] = KILPAILIJOITA;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kisa.Koko()));
}
BENCHMARK(BM_Mallituonti_Lisays)->Unit(benchmark::kMillisecond);

void BM_Mallituonti_Paivitys_Numerolla(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  kisa.Tyhja();
  // Fills the race once, untimed, so that each bib in the timed passes finds its competitor.
  kisa.Lue("$500:U");
  for (auto _ : state) {
    benchmark::DoNotOptimize(kisa.Lue("$500:H!97"));
    // The same data comes every pass, yet all 30 000 must count as changed or the run ends.
    if (Mallilla_Muutetut() != KILPAILIJOITA) std::exit(1);
  }
  state.counters["kilpailijoita"] = KILPAILIJOITA;
}
BENCHMARK(BM_Mallituonti_Paivitys_Numerolla)->Unit(benchmark::kMillisecond);

}  // namespace
