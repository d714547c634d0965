// The list, log-window, video-board and photo-finish settings and the
// video-board layouts of Vantra.ini.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "boards/taulut.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "racedata/ajat.h"
#include "racedata/paivamaarat.h"
#include "racedata/tulostus.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"
#include "timing/seurantaikkunat.h"

namespace {

std::string Luku(long arvo) { return std::to_string(arvo); }

// At least six digits with zeros in front, so that colours and bit masks compare as fixed text:
// 0xFE gives "0000FE".
std::string Heksa(unsigned long arvo) {
  char t[16];
  std::snprintf(t, sizeof t, "%06lX", arvo);
  return t;
}

// Every value of these sections as name -> text, for comparisons.
std::map<std::string, std::string> Arvot() {
  // The names are mostly the keys of the file, without their sections, so they must not collide;
  // the layouts get a prefix such as "TTAULU_1." for that reason.
  std::map<std::string, std::string> a;
  a["Rivimalli"] = Luku(tulostuksen_rivimalli);
  a["HISTORIA"] = Luku(tulostuksen_historia);
  for (int i = 0; i < 6; ++i) a["Sarake_" + std::to_string(i + 1)] = Luku(Sarake[i]);
  a["Sivu"] = Luku(Sivu);
  a["kopiot"] = Luku(kopiot);
  a["autokopiot"] = Luku(autokopiot);
  // Kept as a character and not a number, so the default shows as one blank, which differs from an
  // empty text.
  a["Plussaero"] = std::string(1, Plussaero);
  a["Ulkopuoliset"] = Luku(Tulostus_Ulkopuoliset);
  a["Vaintulos"] = Luku(Tulostus_Vaintulos);
  a["Poissaolijat"] = Luku(Tulostus_Poissaolijat);
  a["Keskeytykset"] = Luku(Tulostus_Keskeytykset);
  a["Kisa_aika"] = Luku(Kisa_aika);
  a["Bonusvajat"] = Luku(Bonusvajat);
  a["Seurakisa"] = Luku(Seurakisa);
  a["Seurakisaerittely"] = Luku(Seurakisaerittely);
  a["Tilastot"] = Luku(Tilastot);
  a["Sarjatilasto"] = Luku(Sarjatilasto);
  a["TulosRatatiedot"] = Luku(TulosRatatiedot);
  a["Varoitukset"] = Luku(varoitukset);
  a["Tulosmaakoodi"] = Luku(Tulosmaakoodi);
  a["Lisepois"] = Luku(Lisepois);
  a["Lyckytpois"] = Luku(Lyckytpois);
  a["TulostaFF"] = Luku(TulostaFF);
  a["SPOMAERITTELY"] = Luku(SPOMAERITTELY);
  a["SPVIESTIJOUKKUE"] = Luku(SPVIESTIJOUKKUE);
  a["SPVIESTIVIEJA"] = Luku(SPVIESTIVIEJA);
  a["Viestimaali"] = Luku(Viestimaali);
  a["HTMLKehys"] = Luku(HTMLKehys);
  a["Sarjahaku"] = Luku(Sarjahaku);
  a["Sivunvaihto"] = Luku(Sivunvaihto);
  a["DNS"] = Luku(DNS);
  a["Rivikatko"] = Luku(Rivikatko);
  a["Ratatiedot"] = Luku(Ratatiedot);
  a["Kokoonpanonseuranimet"] = Luku(Kokoonpanonseuranimet);
  a["Karsinatulostus"] = Luku(Karsinatulostus);
  a["Yhteen"] = Luku(Yhteen);
  a["Sequence"] = Luku(Sequence);
  a["SequenceInfo"] = Luku(SequenceInfo[0]) + "," + Luku(SequenceInfo[1]) + "," + Luku(SequenceInfo[2]);
  a["ColorInfo"] = Luku(ColorInfo);
  a["Startlistmodel"] = Luku(Startlistmodel);
  a["Startlistcol1"] = Luku(Startlistcol1);
  a["Startlistcol2"] = Luku(Startlistcol2);
  a["Starttimemode"] = Luku(Starttimemode);
  a["Pisteetkokonaislukuina"] = Luku(Pisteetkokonaislukuina);
  a["Tarkkasyntaika"] = Luku(Tarkkasyntaika);
  a["Sarjaotsikkoviivat"] = Luku(Sarjaotsikkoviivat);
  a["logos"] = Luku(logos);
  a["logo_file"] = logo_file;
  a["logolink"] = Luku(logolink);
  a["flags"] = Luku(flags);
  a["flags_path"] = flags_path;
  a["flagsformat"] = Luku(flagsformat);
  a["Seurat_Parhaat"] = Luku(Seurat_Parhaat);
  a["Leveys"] = Luku(Leveys);
  a["STTJOUKKUENIMI"] = Luku(STTJOUKKUENIMI);
  a["STTJOUKKUESEURA"] = Luku(STTJOUKKUESEURA);
  a["STTKOKOONPANO"] = Luku(STTKOKOONPANO);
  a["STTUUSIRIVI"] = Luku(STTUUSIRIVI);
  a["STTSAKKOERITTELY"] = Luku(STTSAKKOERITTELY);
  a["STTULKOPUOLISET"] = Luku(STTULKOPUOLISET);
  a["STTEXTRA"] = Luku(STTEXTRA);
  a["STTOSUUSAIKA"] = Luku(STTOSUUSAIKA);
  a["STTOSUUSSIJA"] = Luku(STTOSUUSSIJA);
  a["Erotus"] = Luku(Erotus);
  a["Seuranimi"] = Luku(Seuranimi);
  a["Seuranimipituus"] = Luku(Seuranimipituus);
  a["Kirjasinlaji"] = Journal_Kirjasinlaji;
  a["Korkeus"] = Luku(Journal_Korkeus);
  // The colours are named from 0, as the keys Vari_0 to Vari_5 are, while the columns and layouts
  // count from 1.
  for (int n = 0; n < 6; ++n) a["Vari_" + std::to_string(n)] = Heksa(Journal_Varit[n]);
  a["historiavalinnat"] = Heksa(historiavalinnat);
  const Tulostaulu& t = videotaulu;
  a["window"] = Luku(t.window[0]) + "," + Luku(t.window[1]) + "," + Luku(t.window[2]) + "," + Luku(t.window[3]);
  a["Rivit"] = Luku(t.Rivit);
  a["tulosrivit"] = Luku(t.tulosrivit);
  a["Rivikorkeus"] = Luku(t.Rivikorkeus);
  a["Luistelun1rivi"] = Luku(t.Luistelun1rivi);
  a["FONT"] = t.FONT;
  a["Merkki"] = Luku(t.Merkki);
  a["BOLD"] = Luku(t.BOLD);
  a["WAIT"] = Luku(t.WAIT);
  a["STOP"] = Luku(t.STOP);
  a["Kellosara"] = Luku(t.Kellosara);
  a["Kellorivi"] = Luku(t.Kellorivi);
  a["optiotA"] = Luku(t.optiotA);
  a["optiotB"] = Luku(t.optiotB);
  a["Rataruutu"] =
      Luku(t.Rataruutu[0]) + "," + Luku(t.Rataruutu[1]) + "," + Luku(t.Rataruutu[2]) + "," + Luku(t.Rataruutu[3]);
  // The photo-finish columns are held as character codes: 65 is 'A', and 0 stands for a column
  // that is not in use and is saved as an empty text.
  a["SIJA"] = Luku(Maalikamera_SIJA);
  a["NRO"] = Luku(Maalikamera_NRO);
  a["RATA"] = Luku(Maalikamera_RATA);
  a["SNIMI"] = Luku(Maalikamera_SNIMI);
  a["AIKA"] = Luku(Maalikamera_AIKA);
  a["START"] = Luku(Maalikamera_START);
  a["KOHDISTUS"] = Luku(KOHDISTUS);
  a["Aikakanava"] = Luku(Maalikamera_Aikakanava);
  a["Ajanotto"] = Luku(Maalikamera_Ajanotto);
  a["Sarja"] = Luku(Maalikamera_Sarja);
  a["Juokseva"] = Luku(Maalikamera_Juokseva);
  a["AutoFF"] = Luku(Maalikamera_AutoFF);
  a["Fileformat"] = Luku(Maalikamera_Fileformat);
  a["XMLformat"] = Luku(Maalikamera_XMLformat);
  a["Odotus"] = Luku(Maalikamera_Odotus);
  // Layout index 0 is section TTAULU_1, and index 4 is TTAULU_5.
  for (int m = 0; m < 5; ++m) {
    const Sivumalli& s = t.sivumallit[m];
    const std::string etu = "TTAULU_" + std::to_string(m + 1) + ".";
    std::string kohdat;
    for (const auto& k : s.kohdat) {
      // A negative field number ends the list; whatever the later items still hold does not count.
      // A list with ten items has no end mark, and there the array's length stops the loop.
      if (k.kentta < 0) break;
      // Written in the order of the file, field number first: an item at x 10, width 40, field 12
      // gives "12;10;40;RB ".
      kohdat += Luku(k.kentta) + ";" + Luku(k.x) + ";" + Luku(k.leveys) + ";" + k.tasaus + k.lisakirjain + " ";
    }
    a[etu + "kohdat"] = kohdat;
    a[etu + "Teksti"] = Heksa(s.teksti);
    a[etu + "Tausta"] = Heksa(s.tausta);
    a[etu + "Taustakuva"] = s.taustakuva;
    a[etu + "optiot"] = Luku(s.optiot);
  }
  return a;
}

// Every value moved away from its default to one the file can hold.
void Muuta_Kaikki() {
  // Rivimalli and the columns are saved by name, so the numbers chosen here must be ones that have
  // a name: 22 is "Kaksirivinen" and 68 is "Sakot aikana".
  tulostuksen_rivimalli = 22, tulostuksen_historia = 62;
  const std::uint8_t sarakkeet[6] = {61, 56, 57, 68, 47, 62};
  std::memcpy(Sarake, sarakkeet, 6);
  Sivu = 50, kopiot = 3, autokopiot = 2, Plussaero = '+';
  Tulostus_Ulkopuoliset = 0, Tulostus_Vaintulos = 1, Tulostus_Poissaolijat = 0, Tulostus_Keskeytykset = 0;
  Kisa_aika = 0, Bonusvajat = 0, Seurakisa = 1, Seurakisaerittely = 1, Tilastot = 1, Sarjatilasto = 1;
  TulosRatatiedot = 1, varoitukset = 1, Tulosmaakoodi = 1, Lisepois = 1, Lyckytpois = 1, TulostaFF = 0;
  // Sarjahaku is changed as well although it is not saved; that way the round trip can show it
  // coming back as 1.
  SPOMAERITTELY = 0, SPVIESTIJOUKKUE = 0, SPVIESTIVIEJA = 0, Viestimaali = 1, HTMLKehys = 1, Sarjahaku = 0;
  Sivunvaihto = 1, DNS = 1, Rivikatko = 1, Ratatiedot = 1, Kokoonpanonseuranimet = 1, Karsinatulostus = 1;
  Yhteen = 1, Sequence = 1;
  SequenceInfo[0] = -64, SequenceInfo[1] = 99, SequenceInfo[2] = 102;
  // ColorInfo is given a number unlike SequenceInfo[0], because a missing ColorInfo takes that
  // first number. If the two were equal, a ColorInfo never saved would go unnoticed.
  ColorInfo = 30, Startlistmodel = 20, Startlistcol1 = 5, Startlistcol2 = 8, Starttimemode = 62;
  Pisteetkokonaislukuina = 1, Tarkkasyntaika = 1, Sarjaotsikkoviivat = 1, logos = 1, flags = 1;
  std::strcpy(logo_file, "logot.txt");
  logolink = 12;
  std::strcpy(flags_path, "liput/kuvat");
  flagsformat = 2;
  Seurat_Parhaat = 5, Leveys = 80, STTJOUKKUENIMI = 0, STTJOUKKUESEURA = 1, STTKOKOONPANO = 0, STTUUSIRIVI = 1;
  STTSAKKOERITTELY = 1, STTULKOPUOLISET = 0, STTEXTRA = 14, STTOSUUSAIKA = 1, STTOSUUSSIJA = 1, Erotus = 0;
  Seuranimi = 2, Seuranimipituus = 24;
  std::strcpy(Journal_Kirjasinlaji, "Arial");
  Journal_Korkeus = 16;
  const std::uint32_t varit[6] = {0x102030, 0x00FF00, 0x123456, 0xABCDEF, 0x0000FE, 0x800000};
  std::memcpy(Journal_Varit, varit, sizeof varit);
  // Only bit 0 is set, the exact opposite of the default FE, so each of the eight bits has to
  // travel through the file.
  historiavalinnat = HISTORIA_SEURA_MUKANA;
  Tulostaulu& t = videotaulu;
  t.window[0] = 10, t.window[1] = 20, t.window[2] = 1024, t.window[3] = 768;
  t.Rivit = 12, t.tulosrivit = 12, t.Rivikorkeus = 30, t.Luistelun1rivi = 2;
  std::strcpy(t.FONT, "Arial");
  // STOP is in milliseconds in memory and in seconds in the file, so it must be whole seconds:
  // 8000 is saved as "8".
  t.Merkki = 24, t.BOLD = 1, t.WAIT = 15, t.STOP = 8000, t.Kellosara = 30, t.Kellorivi = 9;
  t.optiotA = TAULU_A_ERO | TAULU_A_NOPEUS;
  t.optiotB = TAULU_B_VAINTULOS | TAULU_B_POISSAOLIJAT;
  t.Rataruutu[0] = 2, t.Rataruutu[1] = 4, t.Rataruutu[2] = 5, t.Rataruutu[3] = 1;
  // Maalikamera_RATA is 0 to cover the column without a letter, which goes to the file as an empty
  // text and must load as 0 again and not as the default 67.
  Maalikamera_SIJA = 'B', Maalikamera_NRO = 'C', Maalikamera_RATA = 0, Maalikamera_SNIMI = 'E';
  Maalikamera_AIKA = 'H', Maalikamera_START = 'M', KOHDISTUS = 117, Maalikamera_Aikakanava = 'K';
  Maalikamera_Ajanotto = 0, Maalikamera_Sarja = 0, Maalikamera_Juokseva = 1, Maalikamera_AutoFF = 0;
  // Odotus is another value kept in seconds in the file: 45000 is saved as "45". It is also above
  // 32767, the most a signed 16-bit number holds.
  Maalikamera_Fileformat = TIEDOSTOMUOTO_UTF8, Maalikamera_XMLformat = 1, Maalikamera_Odotus = 45000;
  Sivumalli& s = t.sivumallit[0];
  // The struct's order is x, width, field number, alignment and extra letter, while the file has
  // the field number first. This item is saved as "12;10;40;RB".
  s.kohdat[0] = {10, 40, 12, 'R', 'B'};
  s.kohdat[1] = {60, 200, 99, 'L', 'N'};
  s.kohdat[2] = {270, 80, 230, 'M', 'X'};
  // Ends the first layout after three items, so Tieto_4 and the keys after it must not appear in
  // the file.
  for (int i = 3; i < 10; ++i) s.kohdat[i].kentta = -1;
  std::strcpy(s.taustakuva, "kuvat/tausta.bmp");
  s.tausta = 0x112233, s.teksti = 0x445566;
  // All four layout switches on, the value 15 when read back. The picture bit goes with the
  // taustakuva set above, since a load derives it from that key.
  s.optiot = SIVU_VAINSUKUNIMI | SIVU_OTSIKKO | SIVU_TAUSTAKUVA | SIVU_NAKYYLAPI;
  Sivumalli& s5 = t.sivumallit[4];
  // Fills all ten items, leaving no room for an end mark: the saver and the loader must stop by
  // the count. The fields run from 97 to 106 and x from 0 to 450.
  for (int i = 0; i < 10; ++i) s5.kohdat[i] = {i * 50, 45, static_cast<std::int16_t>(97 + i), 'L', 'N'};
  // A black background is 0 and still a real colour; it has to be saved as "000000" and not be
  // taken for a missing one.
  s5.tausta = 0, s5.teksti = 0xFFFFFF, s5.optiot = SIVU_OTSIKKO;
}

// Fixture that starts each test from the defaults and puts the globals back afterwards. Unlike
// most of the values, historiavalinnat and videotaulu are restored to what they held before the
// test, not to their defaults.
class Listaasetukset_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // Both are remembered before Nollaa, which overwrites them.
    aiemmat_valinnat_ = historiavalinnat;
    aiempi_taulu_ = videotaulu;
    paaikkuna = nullptr;
    Nollaa();
  }
  void TearDown() override {
    // Every value back to its default for the tests that come later.
    Nollaa();
    // These two come after Nollaa; the other way round its load would replace them with defaults
    // again.
    historiavalinnat = aiemmat_valinnat_;
    videotaulu = aiempi_taulu_;
    Testikansio::TearDown();
  }
  // Defaults: a load without a file, the board's own values cleared first
  // (some keys default to the value held).
  void Nollaa() {
    std::filesystem::remove(Polku("Vantra.ini"));
    videotaulu = Tulostaulu{};
    Lue_Asetukset();
  }
  // Replaces the whole file and closes it on return, so a load that follows sees exactly this
  // text. What memory holds is left alone: a test that needs clean values calls Nollaa first.
  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary);
    f << sisalto;
  }
  // The fallback "(ei)" tells a missing key from an empty one. A photo-finish column not in use is
  // present as "", whereas a Taustakuva that was not written gives "(ei)".
  std::string Avain(const char* osio, const char* avain, const char* oletus = "(ei)") {
    char t[300];
    GetPrivateProfileString(osio, avain, oletus, t, sizeof t, ini_polku);
    return t;
  }
  // Compares only the names given, so a caller may leave out values it does not care about.
  void Odota(const std::map<std::string, std::string>& odotetut) {
    auto nyt = Arvot();
    for (const auto& [nimi, arvo] : odotetut) {
      // Checked before nyt[nimi], which would add a misspelt name with an empty text and so let an
      // expected "" pass. A failure here leaves this function only; the calling test goes on.
      ASSERT_TRUE(nyt.count(nimi)) << nimi;
      EXPECT_EQ(nyt[nimi], arvo) << nimi;
    }
  }

 private:
  std::uint32_t aiemmat_valinnat_ = 0;
  Tulostaulu aiempi_taulu_{};
};

// The values after a load without a file.
const std::map<std::string, std::string> OLETUKSET = {
    {"Rivimalli", "21"}, {"HISTORIA", "60"}, {"Sarake_1", "60"}, {"Sarake_2", "49"}, {"Sarake_3", "51"},
    {"Sarake_4", "60"}, {"Sarake_5", "60"}, {"Sarake_6", "60"}, {"Sivu", "64"}, {"kopiot", "1"},
    {"autokopiot", "0"}, {"Plussaero", " "}, {"Ulkopuoliset", "1"}, {"Vaintulos", "0"}, {"Poissaolijat", "1"},
    {"Keskeytykset", "1"}, {"Kisa_aika", "1"}, {"Bonusvajat", "1"}, {"Seurakisa", "0"},
    {"Seurakisaerittely", "0"}, {"Tilastot", "0"}, {"Sarjatilasto", "0"}, {"TulosRatatiedot", "0"},
    {"Varoitukset", "0"}, {"Tulosmaakoodi", "0"}, {"Lisepois", "0"}, {"Lyckytpois", "0"}, {"TulostaFF", "1"},
    {"SPOMAERITTELY", "1"}, {"SPVIESTIJOUKKUE", "1"}, {"SPVIESTIVIEJA", "1"}, {"Viestimaali", "0"},
    {"HTMLKehys", "0"}, {"Sarjahaku", "1"}, {"Sivunvaihto", "0"}, {"DNS", "0"}, {"Rivikatko", "0"},
    {"Ratatiedot", "0"}, {"Kokoonpanonseuranimet", "0"}, {"Karsinatulostus", "0"}, {"Yhteen", "0"},
    {"Sequence", "0"}, {"SequenceInfo", "103,97,0"}, {"ColorInfo", "103"}, {"Startlistmodel", "1"},
    {"Startlistcol1", "2"}, {"Startlistcol2", "3"}, {"Starttimemode", "61"}, {"Pisteetkokonaislukuina", "0"},
    {"Tarkkasyntaika", "0"}, {"Sarjaotsikkoviivat", "0"}, {"logos", "0"}, {"logo_file", ""}, {"logolink", "1"},
    {"flags", "0"}, {"flags_path", ""}, {"flagsformat", "0"}, {"Seurat_Parhaat", "3"}, {"Leveys", "74"},
    {"STTJOUKKUENIMI", "1"}, {"STTJOUKKUESEURA", "0"}, {"STTKOKOONPANO", "1"}, {"STTUUSIRIVI", "0"},
    {"STTSAKKOERITTELY", "0"}, {"STTULKOPUOLISET", "1"}, {"STTEXTRA", "-1"}, {"STTOSUUSAIKA", "0"},
    {"STTOSUUSSIJA", "0"}, {"Erotus", "1"}, {"Seuranimi", "1"}, {"Seuranimipituus", "36"},
    {"Kirjasinlaji", "Trebuchet MS"}, {"Korkeus", "12"}, {"Vari_0", "FFFFFF"}, {"Vari_1", "FFFFFF"},
    {"Vari_2", "FFFFFF"}, {"Vari_3", "FFFFFF"}, {"Vari_4", "FFFFFF"}, {"Vari_5", "FFFFFF"},
    // Every kind of line but the club: bits 1 to 7.
    {"historiavalinnat", "0000FE"}, {"window", "0,0,800,600"}, {"Rivit", "10"}, {"tulosrivit", "10"},
    {"Rivikorkeus", "20"}, {"Luistelun1rivi", "0"}, {"FONT", "Trebuchet MS"}, {"Merkki", "20"}, {"BOLD", "0"},
    {"WAIT", "20"}, {"STOP", "5000"}, {"Kellosara", "25"}, {"Kellorivi", "7"}, {"optiotA", "0"},
    // Keskeytykset and Ulkopuoliset.
    {"optiotB", "6"}, {"Rataruutu", "1,3,0,0"}, {"SIJA", "65"}, {"NRO", "66"}, {"RATA", "67"}, {"SNIMI", "68"},
    {"AIKA", "71"}, {"START", "76"}, {"KOHDISTUS", "97"}, {"Aikakanava", "67"}, {"Ajanotto", "1"}, {"Sarja", "1"},
    {"Juokseva", "0"}, {"AutoFF", "1"}, {"Fileformat", "1994"}, {"XMLformat", "0"}, {"Odotus", "20000"},
    {"TTAULU_1.kohdat", ""}, {"TTAULU_1.Teksti", "FFFFFF"}, {"TTAULU_1.Tausta", "00FF00"},
    {"TTAULU_1.Taustakuva", ""}, {"TTAULU_1.optiot", "0"}, {"TTAULU_5.kohdat", ""}, {"TTAULU_5.optiot", "0"},
};

// SetUp has already loaded the defaults, so the values are moved away first; only then does Nollaa
// prove that it sets them.
TEST_F(Listaasetukset_Testi, IlmanTiedostoaOletukset) {
  Muuta_Kaikki();
  Nollaa();
  Odota(OLETUKSET);
}

// Every key written by the program loads back to the value it had; Sarjahaku
// is not saved and comes back as its default.
TEST_F(Listaasetukset_Testi, TallennettuTiedostoLatautuuSamoiksiArvoiksi) {
  Muuta_Kaikki();
  Tallenna_Asetukset();
  // The text is taken into memory here because Nollaa deletes the file.
  const std::string tallennettu = Lue_Tiedosto(Polku("Vantra.ini"));
  ASSERT_FALSE(tallennettu.empty());
  Nollaa();
  // Shows that the defaults are really back; 22 would mean that the values of Muuta_Kaikki were
  // still in memory and the comparison below proved nothing.
  ASSERT_EQ(Arvot()["Rivimalli"], "21");
  Kirjoita_Ini(tallennettu);
  // The board's switches Ero and Nopeus and those of the layouts keep what memory holds when their
  // key is missing. Clearing the board just before the load means that a bit found set afterwards
  // came from the file.
  videotaulu = Tulostaulu{};
  Lue_Asetukset();
  // Characters are compared as codes, such as SIJA 'B' as 66, and flags as sums. The full fifth
  // layout must come back with its tenth item, 106;450;45;LN.
  Odota({
      {"Rivimalli", "22"}, {"HISTORIA", "62"}, {"Sarake_1", "61"}, {"Sarake_2", "56"}, {"Sarake_3", "57"},
      {"Sarake_4", "68"}, {"Sarake_5", "47"}, {"Sarake_6", "62"}, {"Sivu", "50"}, {"kopiot", "3"},
      {"autokopiot", "2"}, {"Plussaero", "+"}, {"Ulkopuoliset", "0"}, {"Vaintulos", "1"}, {"Poissaolijat", "0"},
      {"Keskeytykset", "0"}, {"Kisa_aika", "0"}, {"Bonusvajat", "0"}, {"Seurakisa", "1"},
      {"Seurakisaerittely", "1"}, {"Tilastot", "1"}, {"Sarjatilasto", "1"}, {"TulosRatatiedot", "1"},
      {"Varoitukset", "1"}, {"Tulosmaakoodi", "1"}, {"Lisepois", "1"}, {"Lyckytpois", "1"}, {"TulostaFF", "0"},
      {"SPOMAERITTELY", "0"}, {"SPVIESTIJOUKKUE", "0"}, {"SPVIESTIVIEJA", "0"}, {"Viestimaali", "1"},
      {"HTMLKehys", "1"}, {"Sarjahaku", "1"}, {"Sivunvaihto", "1"}, {"DNS", "1"}, {"Rivikatko", "1"},
      {"Ratatiedot", "1"}, {"Kokoonpanonseuranimet", "1"}, {"Karsinatulostus", "1"}, {"Yhteen", "1"},
      {"Sequence", "1"}, {"SequenceInfo", "-64,99,102"}, {"ColorInfo", "30"}, {"Startlistmodel", "20"},
      {"Startlistcol1", "5"}, {"Startlistcol2", "8"}, {"Starttimemode", "62"}, {"Pisteetkokonaislukuina", "1"},
      {"Tarkkasyntaika", "1"}, {"Sarjaotsikkoviivat", "1"}, {"logos", "1"}, {"logo_file", "logot.txt"},
      {"logolink", "12"}, {"flags", "1"}, {"flags_path", "liput/kuvat"}, {"flagsformat", "2"},
      {"Seurat_Parhaat", "5"}, {"Leveys", "80"}, {"STTJOUKKUENIMI", "0"}, {"STTJOUKKUESEURA", "1"},
      {"STTKOKOONPANO", "0"}, {"STTUUSIRIVI", "1"}, {"STTSAKKOERITTELY", "1"}, {"STTULKOPUOLISET", "0"},
      {"STTEXTRA", "14"}, {"STTOSUUSAIKA", "1"}, {"STTOSUUSSIJA", "1"}, {"Erotus", "0"}, {"Seuranimi", "2"},
      {"Seuranimipituus", "24"}, {"Kirjasinlaji", "Arial"}, {"Korkeus", "16"}, {"Vari_0", "102030"},
      {"Vari_1", "00FF00"}, {"Vari_2", "123456"}, {"Vari_3", "ABCDEF"}, {"Vari_4", "0000FE"},
      {"Vari_5", "800000"}, {"historiavalinnat", "000001"}, {"window", "10,20,1024,768"}, {"Rivit", "12"},
      {"tulosrivit", "12"}, {"Rivikorkeus", "30"}, {"Luistelun1rivi", "2"}, {"FONT", "Arial"}, {"Merkki", "24"},
      {"BOLD", "1"}, {"WAIT", "15"}, {"STOP", "8000"}, {"Kellosara", "30"}, {"Kellorivi", "9"},
      {"optiotA", "10"}, {"optiotB", "9"}, {"Rataruutu", "2,4,5,1"}, {"SIJA", "66"}, {"NRO", "67"}, {"RATA", "0"},
      {"SNIMI", "69"}, {"AIKA", "72"}, {"START", "77"}, {"KOHDISTUS", "117"}, {"Aikakanava", "75"},
      {"Ajanotto", "0"}, {"Sarja", "0"}, {"Juokseva", "1"}, {"AutoFF", "0"}, {"Fileformat", "1993"},
      {"XMLformat", "1"}, {"Odotus", "45000"},
      {"TTAULU_1.kohdat", "12;10;40;RB 99;60;200;LN 230;270;80;MX "}, {"TTAULU_1.Teksti", "445566"},
      {"TTAULU_1.Tausta", "112233"}, {"TTAULU_1.Taustakuva", "kuvat/tausta.bmp"}, {"TTAULU_1.optiot", "15"},
      {"TTAULU_5.kohdat", "97;0;45;LN 98;50;45;LN 99;100;45;LN 100;150;45;LN 101;200;45;LN 102;250;45;LN "
                          "103;300;45;LN 104;350;45;LN 105;400;45;LN 106;450;45;LN "},
      {"TTAULU_5.Teksti", "FFFFFF"}, {"TTAULU_5.Tausta", "000000"}, {"TTAULU_5.optiot", "2"},
  });
}

// The forms written into the file for the names, words and letters.
TEST_F(Listaasetukset_Testi, TallennusmuodotTiedostossa) {
  Muuta_Kaikki();
  Tallenna_Asetukset();
  // The forms are not uniform, and the loader depends on them. In Maalikamera, Ajanotto and
  // Juokseva are T or F but XMLformat is YES. Times are in seconds. The window has a blank after
  // its second comma. A layout item is followed by two blanks, slashes and the field's
  // description. "(ei)" marks what must not be written: Sarjahaku, the item after the end of a
  // list, and a picture that is not set.
  const struct {
    const char* osio;
    const char* avain;
    const char* arvo;
  } tapaukset[] = {
      {"Tulostus", "Rivimalli", "Kaksirivinen"},   {"Tulostus", "Sarake_4", "Sakot aikana"},
      {"Tulostus", "Sarake_6", "Sakkoerittely"},   {"Tulostus", "SequenceInfo", "-64,99,102"},
      {"Tulostus", "Sarjahaku", "(ei)"},            {"Journal", "Vari_1", "0x00FF00"},
      {"TTAULU", "window", "10,20, 1024,768"},      {"TTAULU", "Bold", "1"},
      {"TTAULU", "STOP", "8"},                      {"TTAULU", "Rataruutu", "2,4,5,1"},
      {"Maalikamera", "Ajanotto", "F"},             {"Maalikamera", "Juokseva", "T"},
      {"Maalikamera", "XMLformat", "YES"},          {"Maalikamera", "Fileformat", "UTF-8"},
      {"Maalikamera", "RATA", ""},                  {"Maalikamera", "Odotus", "45"},
      {"TTAULU_1", "Tieto_1", "12;10;40;RB  // Fis-koodi"},
      {"TTAULU_1", "Tieto_3", "230;270;80;MX  // Sukunimi"},
      {"TTAULU_1", "Tieto_4", "(ei)"},              {"TTAULU_1", "Tausta", "112233"},
      {"TTAULU_5", "Tausta", "000000"},             {"TTAULU_5", "Tieto_10", "106;450;45;LN  // Kilpailijan aikahyvitys"},
      {"TTAULU_5", "Taustakuva", "(ei)"},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Avain(t.osio, t.avain), t.arvo) << t.osio << " " << t.avain;
}

// Names are looked up by their beginning, in table order.
TEST_F(Listaasetukset_Testi, RivimalliJaSarakkeetNimista) {
  // A beginning is enough and case does not matter: "Kaksi" finds 22 and "tilasto" finds
  // Tilastopaja, 39. "Sakk" fits both Sakkoerittely and "Sakot aikana" only in part: it gives 62,
  // while "Sakot" gives 68. An empty or unknown name gives the default, 21 for the row model and
  // 51 for the third column, and the saver then writes the full name.
  const struct {
    const char* ini;
    int rivimalli;
    int sarake3;
    const char* tallennettu;  // Rivimalli as saved
  } tapaukset[] = {
      {"[Tulostus]\nRivimalli=Kaksi\nSarake_3=Sakot\n", 22, 68, "Kaksirivinen"},
      {"[Tulostus]\nRivimalli=xyz\nSarake_3=ero\n", 21, 51, "Tulosrivi"},
      {"[Tulostus]\nRivimalli=Lähtörivi\nSarake_3=Sakk\n", 0, 62, "Lähtörivi"},
      {"[Tulostus]\nRivimalli=\nSarake_3=\n", 21, 51, "Tulosrivi"},
      {"[Tulostus]\nRivimalli=tilasto\nSarake_3=maa/piiri\n", 39, 61, "Tilastopaja"},
      {"[Tulostus]\nSarake_3=qqq\n", 21, 51, "Tulosrivi"},
  };
  for (const auto& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    // 99 is not among the expected results, so a loader that left the old value alone would be
    // caught, also in the rows that expect a default.
    tulostuksen_rivimalli = 99;
    Sarake[2] = 99;
    Lue_Asetukset();
    EXPECT_EQ(tulostuksen_rivimalli, t.rivimalli) << t.ini;
    EXPECT_EQ(Sarake[2], t.sarake3) << t.ini;
    // Saves the list settings alone; the name in the file is then the full one, even where the row
    // gave only its beginning.
    Tallenna_Listojen_Asetukset();
    EXPECT_EQ(Avain("Tulostus", "Rivimalli"), t.tallennettu) << t.ini;
  }
}

// One small file and one value for each row. Where the file gives fewer numbers than there are
// places, the rest keep their defaults: SequenceInfo=-64 gives -64,97,0, and ColorInfo follows the
// first of them unless it has a key of its own.
TEST_F(Listaasetukset_Testi, LatauksenSaannot) {
  // Korkeus: a negative size becomes three quarters of it, rounded, so -16 gives 12 and -14 gives
  // 10.5 and thus 11. Vari_2 takes its base from the prefix: 65280 is decimal for 00FF00, 077777
  // is octal for 7FFF. Maali=2 clears bit 2 and Seura=3 sets bit 0, which turns FE into FB.
  // Switches differ: 2 leaves Keskeytykset on but HTMLKehys off. Ajanotto accepts "kyllä" and not
  // "yes", XMLformat "yes" and not "True".
  const struct {
    const char* ini;
    // A name from Arvot(), which need not be the key in the file: the rows with Maali and Seura
    // are looked up as historiavalinnat.
    const char* nimi;
    const char* arvo;
  } tapaukset[] = {
      {"[Tulostus]\nSequenceInfo=-64\n", "SequenceInfo", "-64,97,0"},
      {"[Tulostus]\nSequenceInfo=-64\n", "ColorInfo", "-64"},
      {"[Tulostus]\nSequenceInfo=104. 1 , 2,9\n", "SequenceInfo", "104,1,2"},
      {"[Tulostus]\nSequenceInfo=-64\nColorInfo=5\n", "ColorInfo", "5"},
      {"[Tulostus]\nPlussaero=\n", "Plussaero", " "},
      {"[Tulostus]\nPlussaero=-x\n", "Plussaero", "-"},
      {"[Tulostus]\nSivu=70000\n", "Sivu", "4464"},
      {"[Journal]\nKorkeus=-16\n", "Korkeus", "12"},
      {"[Journal]\nKorkeus=-15\n", "Korkeus", "11"},
      {"[Journal]\nKorkeus=-14\n", "Korkeus", "11"},
      {"[Journal]\nKorkeus=9\n", "Korkeus", "9"},
      {"[Journal]\nVari_2=255\n", "Vari_2", "C0C0C0"},
      {"[Journal]\nVari_2=0x00FF00\n", "Vari_2", "00FF00"},
      {"[Journal]\nVari_2=65280\n", "Vari_2", "00FF00"},
      {"[Journal]\nVari_2=077777\n", "Vari_2", "007FFF"},
      {"[Journal]\nMaali=2\nSeura=3\n", "historiavalinnat", "0000FB"},
      {"[TTAULU]\nRivit=1\n", "Rivit", "0"},
      {"[TTAULU]\nRivit=1\n", "tulosrivit", "0"},
      {"[TTAULU]\nRivit=2\n", "Rivit", "2"},
      {"[TTAULU]\nwindow=1,2,3,4\n", "window", "0,0,800,600"},
      {"[TTAULU]\nwindow=11,22, 333,444\n", "window", "11,22,333,444"},
      {"[TTAULU]\nSTOP=30\n", "STOP", "30000"},
      {"[TTAULU]\nSTOP=40\n", "STOP", "40000"},  // above 32 s: held in 32 bits
      {"[TTAULU]\nRataruutu=4,0,2,7,9\n", "Rataruutu", "4,0,2,7"},
      {"[TTAULU]\nRataruutu=-3 5\n", "Rataruutu", "0,5,0,0"},
      {"[TTAULU]\nbold=1\n", "BOLD", "1"},
      {"[Maalikamera]\nAjanotto=kyllä\n", "Ajanotto", "1"},
      {"[Maalikamera]\nAjanotto=yes\n", "Ajanotto", "0"},
      {"[Maalikamera]\nXMLformat=yes\n", "XMLformat", "1"},
      {"[Maalikamera]\nXMLformat=True\n", "XMLformat", "0"},
      {"[Maalikamera]\nFileformat=utf-8\n", "Fileformat", "1993"},
      {"[Maalikamera]\nFileformat=ansi\n", "Fileformat", "1992"},
      {"[Maalikamera]\nFileformat=x\n", "Fileformat", "1994"},
      {"[Maalikamera]\nNRO=3\n", "NRO", "0"},
      {"[Maalikamera]\nAikakanava=5\n", "Aikakanava", "67"},
      {"[Maalikamera]\nAikakanava=Z\n", "Aikakanava", "90"},
      {"[Seurat]\nSeuranimi=3\n", "Seuranimi", "0"},
      {"[Seurat]\nSTTJOUKKUENIMI=2\n", "STTJOUKKUENIMI", "0"},
      {"[Tulostus]\nKeskeytykset=2\n", "Keskeytykset", "1"},
      {"[Tulostus]\nHTMLKehys=2\n", "HTMLKehys", "0"},
  };
  for (const auto& t : tapaukset) {
    // Reset before each row and not just once, since some keys leave the old value in memory when
    // they are missing or too short; a row could otherwise see the one before it.
    Nollaa();
    // A colour a missing key would not give, to see a short text keep it.
    Journal_Varit[2] = 0xC0C0C0;
    // Written after Nollaa, which removes the file.
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    EXPECT_EQ(Arvot()[t.nimi], t.arvo) << t.ini;
  }
}

// Values saved as they load: a value that loads as none is saved so.
TEST_F(Listaasetukset_Testi, SaannonJalkeenTallennettuMuoto) {
  // Each value here is changed or shortened by the load, so the file must end up with the value in
  // use and not with the text first written.
  Kirjoita_Ini("[Seurat]\nSeuranimi=3\n[Maalikamera]\nNRO=3\nFileformat=utf-8\n[TTAULU]\nRataruutu=4,0,2\n");
  Lue_Asetukset();
  // Each saver covers its own sections: the first writes [Seurat], the second [TTAULU] and the
  // third [Maalikamera]. The checks below need all three.
  Tallenna_Listojen_Asetukset();
  Tallenna_Videotaulun_Asetukset();
  Tallenna_Maalikamera_Asetukset();
  EXPECT_EQ(Avain("Seurat", "Seuranimi"), "0");
  EXPECT_EQ(Avain("Maalikamera", "NRO"), "");
  EXPECT_EQ(Avain("Maalikamera", "Fileformat"), "UTF-8");
  // It loads as 4,0,2,0, and the saver ends the list at the first zero, so the 2 behind the zero
  // is not written.
  EXPECT_EQ(Avain("TTAULU", "Rataruutu"), "4");
}

// Ero and Nopeus and the layout switches keep their value when the key is missing.
TEST_F(Listaasetukset_Testi, PuuttuvaAvainPitaaNykyisenBitin) {
  Kirjoita_Ini("[TTAULU]\nNopeus=0\n[TTAULU_2]\nonotsikko=0\n");
  // Set after SetUp has cleared the board and before the load; a call to Nollaa in between would
  // wipe the very bits that are to be kept.
  videotaulu.optiotA = TAULU_A_ERO | TAULU_A_NOPEUS;
  videotaulu.sivumallit[1].optiot = SIVU_VAINSUKUNIMI | SIVU_OTSIKKO | SIVU_NAKYYLAPI | SIVU_TAUSTAKUVA;
  Lue_Asetukset();
  // Nopeus=0 is in the file and clears its bit. Ero has no key and keeps the bit set above.
  EXPECT_EQ(videotaulu.optiotA, TAULU_A_ERO);
  // The picture bit follows Taustakuva only.
  EXPECT_EQ(videotaulu.sivumallit[1].optiot, SIVU_VAINSUKUNIMI | SIVU_NAKYYLAPI);
}

// ---- Video-board layouts ----------------------------------------------------------------

TEST_F(Listaasetukset_Testi, KohdatIlmanPaikkaaJaLeveytta) {
  // A width that no key gives, so that it can be recognised later as the value held and not a
  // default.
  videotaulu.sivumallit[0].kohdat[0].leveys = 77;
  // The blanks before 12 are there to show that the length is measured after trimming.
  Kirjoita_Ini("[TTAULU_1]\nTieto_1=   12\nTieto_2=5;200\nTieto_3=7\n");
  ASSERT_EQ(Lue_Videotaulun_Tiedot(0), 0);
  const Sivumalli& s = videotaulu.sivumallit[0];
  // Tieto_1 "12" is shorter than 5 characters once trimmed: the list is empty.
  EXPECT_EQ(s.kohdat[0].kentta, -1);

  // The blanks and the semicolon now make the first item long enough, 6 characters, though it
  // still gives only a field number. The reference s stays good, because the load fills the same
  // layout in place.
  Kirjoita_Ini("[TTAULU_1]\nTieto_1=12   ;\nTieto_2=5;200\nTieto_3=7;;;;\n");
  ASSERT_EQ(Lue_Videotaulun_Tiedot(0), 0);
  EXPECT_EQ(s.kohdat[0].kentta, 12);
  // The first item has no item before it to follow, so a missing x becomes 10.
  EXPECT_EQ(s.kohdat[0].x, 10);
  // The width survived both loads, including the first one, which left the list empty.
  EXPECT_EQ(s.kohdat[0].leveys, 77);
  EXPECT_EQ(s.kohdat[0].tasaus, 'L');
  EXPECT_EQ(s.kohdat[0].lisakirjain, 'N');
  EXPECT_EQ(s.kohdat[1].kentta, 5);
  EXPECT_EQ(s.kohdat[1].x, 200);
  EXPECT_EQ(s.kohdat[1].leveys, 40);
  // Without x: after the previous item and 10 pixels; the width stays.
  EXPECT_EQ(s.kohdat[2].kentta, 7);
  // The previous item begins at 200 and is 40 wide: 200 + 40 + 10 = 250.
  EXPECT_EQ(s.kohdat[2].x, 250);
  // Only three keys were given, so the fourth item must carry the end mark.
  EXPECT_EQ(s.kohdat[3].kentta, -1);
}

// An item without x follows the previous one: huge numbers of the file may
// not wrap the sum around to a small place.
TEST_F(Listaasetukset_Testi, KohtaSuurtenLukujenPerassaEiKierraYmpari) {
  // The second item is written 00005 to reach the five characters an item needs while still giving
  // no x.
  Kirjoita_Ini("[TTAULU_1]\nTieto_1=12;2147483647;2147483647\nTieto_2=00005\n");
  ASSERT_EQ(Lue_Videotaulun_Tiedot(0), 0);
  const Sivumalli& s = videotaulu.sivumallit[0];
  ASSERT_EQ(s.kohdat[1].kentta, 5);
  // 2147483647 + 2147483647 + 10 does not fit in 32 bits; the place stops at the largest value.
  EXPECT_EQ(s.kohdat[1].x, 2147483647);
}

TEST_F(Listaasetukset_Testi, KohtaTasauksellaJaKirjaimella) {
  // The second item mixes comma, dot and blank as separators and has a single letter: that letter
  // is the alignment, and the extra letter falls back to 'N'.
  Kirjoita_Ini("[TTAULU_1]\nTieto_1=12;10;40;RB\nTieto_2=99,5.60 O\n");
  ASSERT_EQ(Lue_Videotaulun_Tiedot(0), 0);
  const Sivumalli& s = videotaulu.sivumallit[0];
  EXPECT_EQ(s.kohdat[0].kentta, 12);
  EXPECT_EQ(s.kohdat[0].x, 10);
  EXPECT_EQ(s.kohdat[0].leveys, 40);
  EXPECT_EQ(s.kohdat[0].tasaus, 'R');
  EXPECT_EQ(s.kohdat[0].lisakirjain, 'B');
  EXPECT_EQ(s.kohdat[1].tasaus, 'O');
  EXPECT_EQ(s.kohdat[1].lisakirjain, 'N');
  // Writing puts both items into one form with semicolons, both letters and the description of the
  // field, whatever separators were read.
  ASSERT_EQ(Kirjoita_Videotaulun_Tiedot(0), 0);
  EXPECT_EQ(Avain("TTAULU_1", "Tieto_1"), "12;10;40;RB  // Fis-koodi");
  EXPECT_EQ(Avain("TTAULU_1", "Tieto_2"), "99;5;60;ON  // Kilpailijan nimi");
  // What was written reads back the same.
  ASSERT_EQ(Lue_Videotaulun_Tiedot(0), 0);
  // The key now ends in a description; reading must take the two letters and leave the text after
  // them alone.
  EXPECT_EQ(s.kohdat[0].tasaus, 'R');
  EXPECT_EQ(s.kohdat[0].lisakirjain, 'B');
  EXPECT_EQ(s.kohdat[1].leveys, 60);
  EXPECT_EQ(s.kohdat[2].kentta, -1);
}

// A malformed item ends the list; the next write deletes the keys from it on.
TEST_F(Listaasetukset_Testi, VirheellinenKohtaPaattaaListan) {
  // A zero, a negative number, no number at all, one too large for the 16 bits of a field number,
  // and bare separators. 70000 must not be cut to 16 bits, as it would then pass for field 4464.
  const char* lopettavat[] = {"0;10;40", "-3;10;40", "abc;10;40", "70000;1;1", ";;;;;;"};
  for (const char* loppu : lopettavat) {
    Kirjoita_Ini(std::string("[TTAULU_3]\nTieto_1=12;10;40\nTieto_2=13;60;40\nTieto_3=") + loppu +
                 "\nTieto_4=14;110;40\nTieto_10=15;0;1\n");
    ASSERT_EQ(Lue_Videotaulun_Tiedot(2), 0);
    const Sivumalli& s = videotaulu.sivumallit[2];
    EXPECT_EQ(s.kohdat[1].kentta, 13) << loppu;
    // The valid Tieto_4 and Tieto_10 are not picked up again: from the bad item on, the rest of
    // the list is marked as ended.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(s.kohdat[i].kentta, -1) << loppu << " " << i;
    ASSERT_EQ(Kirjoita_Videotaulun_Tiedot(2), 0);
    EXPECT_EQ(Avain("TTAULU_3", "Tieto_2"), "13;60;40;LN  // Fis-Pisteet") << loppu;
    // The saver has to go through all ten keys. Old keys left behind the end would come back into
    // the list as soon as a valid Tieto_3 was added.
    for (const char* avain : {"Tieto_3", "Tieto_4", "Tieto_10"}) EXPECT_EQ(Avain("TTAULU_3", avain), "(ei)") << avain;
  }
}

TEST_F(Listaasetukset_Testi, VaritJaTaustakuva) {
  // Colours are hexadecimal with or without 0x, and reading stops at the first character that is
  // not a digit: 12G4 gives 0x12 and xyz gives 0. A missing key gives the default instead, 00FF00
  // for the background. A picture name counts from six characters on, so abcde is no picture while
  // abcdef is.
  const struct {
    const char* ini;
    std::uint32_t tausta;
    std::uint32_t teksti;
    bool kuva;
    const char* tausta_tallennettu;
  } tapaukset[] = {
      {"[TTAULU_2]\nTausta=FF0000\nTaustakuva=abcde\n", 0xFF0000, 0xFFFFFF, false, "FF0000"},
      {"[TTAULU_2]\nTausta=0xFF0000\nTeksti=ff\nTaustakuva=abcdef\n", 0xFF0000, 0xFF, true, "FF0000"},
      {"[TTAULU_2]\nTausta=xyz\nTeksti=12G4\n", 0, 0x12, false, "000000"},
      {"[TTAULU_2]\n", 0x00FF00, 0xFFFFFF, false, "00FF00"},
  };
  for (const auto& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    ASSERT_EQ(Lue_Videotaulun_Tiedot(1), 0);
    const Sivumalli& s = videotaulu.sivumallit[1];
    EXPECT_EQ(s.tausta, t.tausta) << t.ini;
    EXPECT_EQ(s.teksti, t.teksti) << t.ini;
    // The switch is read from the length of the name alone; no file called abcdef exists in the
    // test.
    EXPECT_EQ((s.optiot & SIVU_TAUSTAKUVA) != 0, t.kuva) << t.ini;
    ASSERT_EQ(Kirjoita_Videotaulun_Tiedot(1), 0);
    EXPECT_EQ(Avain("TTAULU_2", "Tausta"), t.tausta_tallennettu) << t.ini;
    // A name too short to count is also removed from the file by the write, so "(ei)" is expected
    // for abcde as well.
    EXPECT_EQ(Avain("TTAULU_2", "Taustakuva"), t.kuva ? "abcdef" : "(ei)") << t.ini;
  }
}

// A field number without a description row is not written; the items after it are.
TEST_F(Listaasetukset_Testi, KuvauksetonKenttaJaaKirjoittamatta) {
  // The items are put straight into memory. The third number is the field: 150 and 120 have no
  // description, 239 and 200 have one. Index 3 is section TTAULU_4.
  Sivumalli& s = videotaulu.sivumallit[3];
  s.kohdat[0] = {0, 30, 150, 'L', 'N'};
  s.kohdat[1] = {40, 30, 239, 'R', 'N'};
  s.kohdat[2] = {80, 30, 120, 'L', 'N'};
  s.kohdat[3] = {120, 30, 200, 'M', 'N'};
  s.kohdat[4].kentta = -1;
  // Old texts stand under the two keys that will be passed over, to show that a skipped item
  // neither overwrites nor deletes its key.
  Kirjoita_Ini("[TTAULU_4]\nTieto_1=1;1;1\nTieto_3=2;2;2\n");
  ASSERT_EQ(Kirjoita_Videotaulun_Tiedot(3), 0);
  EXPECT_EQ(Avain("TTAULU_4", "Tieto_1"), "1;1;1");
  // The item keeps the number of its place in the list; it does not move up to Tieto_1 because the
  // first one was skipped.
  EXPECT_EQ(Avain("TTAULU_4", "Tieto_2"), "239;40;30;RN  // Hyrox-erittely");
  EXPECT_EQ(Avain("TTAULU_4", "Tieto_3"), "2;2;2");
  EXPECT_EQ(Avain("TTAULU_4", "Tieto_4"), "200;120;30;MN  // Ero voittajaan");
  // The layouts are numbered 0 to 4. An index just past either end is answered with 0, the same as
  // a successful call, so the return value does not tell the two apart.
  EXPECT_EQ(Lue_Videotaulun_Tiedot(5), 0);
  EXPECT_EQ(Kirjoita_Videotaulun_Tiedot(-1), 0);
}

}  // namespace
