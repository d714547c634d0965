// The tag register: collecting the race's tags into the change file,
// merging it into the register and looking up a tag's licence.
#include "competitors/tunnisterekisteri.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"

namespace {

// Runs the register through its whole path: competitors' packed tags become "M" rows in a change
// file, the merge turns them into licence-ordered "E" rows in the register, and lookups go from a
// tag code back to the licence. Keraa_Tunnisteet does the collecting and the merge in one call,
// while Paivita_Tunnistetiedosto merges a change file written by the test. A lookup may leave the
// register open for the next one, so that open file is state shared between calls, and the fixture
// closes it around each test. Messages the code shows go to a ScriptedResponder, which the tests
// read back.
class Tunnisterekisteri : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A lookup can leave the register open, and a file still open from an earlier test would
    // answer this test's lookups with old rows.
    Sulje_Tunnisterekisteri();
    sarja_ = Tee_Testisarja("H21");
  }
  void TearDown() override {
    Sulje_Tunnisterekisteri();
    Kisatesti::TearDown();
  }

  // A competitor with the licence text and tag codes (empty: none).
  int Kilpailija_Tageilla(const char* lisenssi, std::string tagi1, std::string tagi2) {
    // numero_ starts from 0 in each test and is raised before use, so the first competitor gets
    // bib 1 and no two in a test share one.
    const int k = Lisaa_Kilpailija(sarja_, ++numero_, "Rinne Aamu", 0);
    Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::string(lisenssi).size()));
    // An empty code skips the packing, so the field stays as Lisaa_Kilpailija left it and counts
    // as no tag.
    if (!tagi1.empty()) Pakkaa_Tunnistin(kilpailijat[k]->Tag, tagi1.data(), static_cast<int>(tagi1.size()));
    if (!tagi2.empty())
      Pakkaa_Tunnistin(kilpailijat[k]->Transponder2, tagi2.data(), static_cast<int>(tagi2.size()));
    return k;
  }
  std::string Rekisteri() { return Lue_Tiedosto(Polku("tunnisteet.csv")); }
  std::string Muutokset() { return Lue_Tiedosto(Polku("tunnisteet.TMP")); }
  void Kirjoita_Rekisteri(const std::string& sisalto) {
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.csv"), sisalto));
  }

  int sarja_ = 0;
  int numero_ = 0;
};

// One call to Keraa_Tunnisteet both writes the change row and merges it. The licence is padded to
// ten digits, so 12345 becomes M0000012345 in the change file and E0000012345 in the register.
TEST_F(Tunnisterekisteri, KeruuJaYhdistysTekevatRekisteririvin) {
  Kilpailija_Tageilla("12345", "4711", "4712");
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Keraa_Tunnisteet(nullptr), 0);
  EXPECT_EQ(Muutokset(), "M0000012345;4711;4712\n");
  EXPECT_EQ(Rekisteri(), "E0000012345;4711;4712\n");
  // No register yet: the merge says so and makes one of the changes alone.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Tunnisteiden haltijoita oli 1 kappaletta", "tunnisteet.csv",
                                                        "Päivitettyjä tunnistenumerorivejä on nyt 1 kappaletta"}));
  // The size has to be right before shown[0] to shown[2] are indexed; a shorter list would be read
  // past its end.
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tilanne");
  EXPECT_EQ(vastaaja.shown[1].caption, "Tunnistetiedostoa ei ole ollut käytössä");
  EXPECT_EQ(vastaaja.shown[2].caption, "tunnisteet.csv");
}

TEST_F(Tunnisterekisteri, ToinenKeruuJattaaRekisterinTavulleenSamaksi) {
  Kilpailija_Tageilla("12345", "4711", "4712");
  Kilpailija_Tageilla("300", "", "88");
  Kilpailija_Tageilla("7", "55", "");
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  const std::string ensimmainen = Rekisteri();
  // The competitors were added as 12345, 300 and 7, and the rows come out in licence order. A lone
  // first tag keeps its trailing semicolon, a lone second tag has none.
  EXPECT_EQ(ensimmainen, "E0000000007;55;\nE0000000300;88\nE0000012345;4711;4712\n");
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  // This round merges into an existing register: a row with the same licence is replaced rather
  // than added, so the count stays at 3.
  EXPECT_EQ(Rekisteri(), ensimmainen);
  EXPECT_TRUE(vastaaja.Showed("Päivitettyjä tunnistenumerorivejä on nyt 3 kappaletta"));
}

struct Keruutapaus {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* nimi;
  const char* lisenssi;
  const char* tagi1;
  const char* tagi2;
  bool ei_sporttiid;
  const char* muutosrivi;  // empty: not collected
};
// GoogleTest finds this by argument type and prints the name in failures instead of the raw bytes
// of the struct.
void PrintTo(const Keruutapaus& t, std::ostream* os) { *os << t.nimi; }

class Keruu : public Tunnisterekisteri, public ::testing::WithParamInterface<Keruutapaus> {};

TEST_P(Keruu, MuutosriviKilpailijasta) {
  const Keruutapaus& t = GetParam();
  const int k = Kilpailija_Tageilla(t.lisenssi, t.tagi1, t.tagi2);
  if (t.ei_sporttiid) kilpailijat[k]->Flags |= TILA_EI_SPORTTIID;
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  // A competitor who is not collected is compared with an empty string, the same text the tests
  // expect for a change file with no rows.
  EXPECT_EQ(Muutokset(), t.muutosrivi);
}

// A licence must be a non-zero number that fits in 32 bits. 4294967295 is 2^32 - 1, the largest
// that does, and fills all ten digits without padding; 4294967297 is 2^32 + 1 and is left out.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Keruu,
    ::testing::Values(Keruutapaus{"Molemmat", "12345", "4711", "4712", false, "M0000012345;4711;4712\n"},
                      Keruutapaus{"VainEnsimmainen", "12345", "4711", "", false, "M0000012345;4711;\n"},
                      Keruutapaus{"VainToinen", "12345", "", "4712", false, "M0000012345;4712\n"},
                      Keruutapaus{"TekstiTunniste", "42", "AB12", "", false, "M0000000042;AB12;\n"},
                      Keruutapaus{"EiTunnisteita", "12345", "", "", false, ""},
                      Keruutapaus{"LisenssiEiAlaNumerolla", "X12345", "4711", "", false, ""},
                      Keruutapaus{"LisenssiNolla", "0", "4711", "", false, ""},
                      // Longer than a licence holds: it would wrap into licence 1.
                      Keruutapaus{"LisenssiLiianSuuri", "4294967297", "4711", "", false, ""},
                      Keruutapaus{"SuurinLisenssi", "4294967295", "4711", "", false, "M4294967295;4711;\n"},
                      Keruutapaus{"EiOikeaSporttiId", "12345", "4711", "", true, ""}),
    [](const ::testing::TestParamInfo<Keruutapaus>& i) { return std::string(i.param.nimi); });

TEST_F(Tunnisterekisteri, PoistettuaKilpailijaaEiKerata) {
  const int k = Kilpailija_Tageilla("12345", "4711", "");
  Kilpailija_Tageilla("222", "9", "10");
  // Class 0 marks the competitor as removed although the record stays in its slot, so the
  // collecting has to look at the class and not just at whether a record exists.
  kilpailijat[k]->ClassID = 0;
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  EXPECT_EQ(Muutokset(), "M0000000222;9;10\n");
}

// The lone second tag moves to the first field of the row, and a lookup by that code still gives
// the licence.
TEST_F(Tunnisterekisteri, VainToinenTunnisteOnRekisterissaEnsimmaisena) {
  Kilpailija_Tageilla("12345", "", "4712");
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  EXPECT_EQ(Rekisteri(), "E0000012345;4712\n");
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("4712"), 12345);
}

TEST_F(Tunnisterekisteri, MuutosKorvaaRekisterinTunnisteetJaMuutJaavat) {
  Kirjoita_Rekisteri("E0000000100;1;2\r\nE0000000300;3;\nE0000000500;5;6\n");
  // The changes are out of order on purpose: 300 comes before 200, yet 200 lands between 100 and
  // 300. The row "short" is dropped, and 300 loses its old code 3 for 33 and 34. That leaves 100,
  // 200, 300 and 500, the four rows reported, with the CR of the first one gone.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.TMP"), "M0000000300;33;34\nM0000000200;20;\nshort\n"));
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), 0);
  EXPECT_EQ(Rekisteri(), "E0000000100;1;2\nE0000000200;20;\nE0000000300;33;34\nE0000000500;5;6\n");
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Päivitettyjä tunnistenumerorivejä on nyt 4 kappaletta"}));
}

TEST_F(Tunnisterekisteri, IlmanMuutostiedostoaEiYhdisteta) {
  Kirjoita_Rekisteri("E0000000100;1;2\n");
  pftest::ScriptedResponder vastaaja;
  // Without changes the merge gives -1 and names the missing file, and the register keeps its
  // contents.
  EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "tunnisteet.TMP");
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(Rekisteri(), "E0000000100;1;2\n");
}

TEST_F(Tunnisterekisteri, AsetuksetNimeavatTiedostot) {
  ASSERT_TRUE(WritePrivateProfileString("Tunnisteet", "Kilpailijat", Polku("oma.csv").c_str(), ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Tunnisteet", "Muutokset", Polku("omat.muutokset").c_str(), ini_polku));
  Kilpailija_Tageilla("12345", "4711", "");
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  EXPECT_EQ(Lue_Tiedosto(Polku("omat.muutokset")), "M0000012345;4711;\n");
  EXPECT_EQ(Lue_Tiedosto(Polku("oma.csv")), "E0000012345;4711;\n");
  // The default names must stay unused once the settings name other files.
  EXPECT_EQ(Muutokset(), "");
  EXPECT_EQ(Rekisteri(), "");
}

TEST_F(Tunnisterekisteri, EpaonnistunutKirjoitusJattaaVanhanRekisterin) {
  const std::string vanha = "E0000000100;1;2\nE0000000300;3;\n";
  Kirjoita_Rekisteri(vanha);
  // The merged register would take 16 + 34 + 15 = 65 bytes, so a limit of 40 is met in the middle
  // of the second row. The old register is 31 bytes and lies under it.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.TMP"), "M0000000200;2000000000;2000000001\n"));
  pftest::ScriptedResponder vastaaja;
  {
    // Room for the first lines only, as on a full disk.
    Tiedostokokoraja raja(40);
    EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), -1);
  }
  // The old rows survive a failure halfway through the writing, so the new text must not be
  // written over them.
  EXPECT_EQ(Rekisteri(), vanha);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "tunnisteet.csv");
  EXPECT_EQ(vastaaja.shown[0].caption, "Uuden tunnistenumerotiedoston tekeminen ei onnistu !!");
}

TEST_F(Tunnisterekisteri, NollittaKirjoitettuLisenssiPitaaOmatTunnisteensa) {
  // "E9;..." sorts by its text after every zero-padded licence.
  Kirjoita_Rekisteri("E9;ninenine\nE0000000100;hundred\n");
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.TMP"), "M0000000050;fifty\n"));
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), 0);
  EXPECT_EQ(Rekisteri(), "E0000000050;fifty\nE0000000100;hundred\nE0000000009;ninenine\n");
  // The merge reports the break in numeric order but still finishes with 0, and writes the licence
  // padded as E0000000009.
  EXPECT_TRUE(vastaaja.Showed("Lajittelussa on tapahtunut virhe 9 < 100 !!"));
  // The next merge puts it in its place.
  EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), 0);
  // With the padding in place text order and numeric order agree. The change file is still there,
  // so licence 50 is merged again without a second row.
  EXPECT_EQ(Rekisteri(), "E0000000009;ninenine\nE0000000050;fifty\nE0000000100;hundred\n");
}

TEST_F(Tunnisterekisteri, PitkaRiviKatkaistaanEikaSenHantaOleRivi) {
  // The start "E0000000100;1;" is 14 characters, so a record of 254 keeps 240 of the 300 x's. The
  // rest, ";TAIL" included, is skipped up to the line end and not taken for a row.
  const std::string pitka = "E0000000100;1;" + std::string(300, 'x') + ";TAIL\n";
  Kirjoita_Rekisteri(pitka + "E0000000200;5555\n");
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("TAIL"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("5555"), 200);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.TMP"), "M0000000300;3;\n"));
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Paivita_Tunnistetiedosto(nullptr), 0);
  // A record holds 254 characters of the line.
  EXPECT_EQ(Rekisteri(), pitka.substr(0, 254) + "\nE0000000200;5555\nE0000000300;3;\n");
  EXPECT_TRUE(vastaaja.Showed("Päivitettyjä tunnistenumerorivejä on nyt 3 kappaletta"));
}

// ---- Lookups -----------------------------------------------------------------------

struct Hakutapaus {
  const char* tunniste;
  // 0 is a licence the register can hold, so a code that nobody has gives -1 instead.
  long tulos;
};
void PrintTo(const Hakutapaus& t, std::ostream* os) { *os << t.tunniste; }

class Haku : public Tunnisterekisteri, public ::testing::WithParamInterface<Hakutapaus> {};

TEST_P(Haku, LisenssiTunnisteelle) {
  // Code 4711 stands on two rows to show that the first wins, and the CR on the first row must not
  // become part of 4712.
  Kirjoita_Rekisteri(
      "E0000000100;4711;4712\r\n"
      "E0000000200;47 13 ;\n"
      "E0000000000;999;\n"
      "E0000000300;;0301\n"
      "E0000000400;abc;ABC\n"
      "E0000000500;4711\n");
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi(GetParam().tunniste), GetParam().tulos);
}

// Whole codes are compared: 47 does not match 4711. An empty code finds nobody, even though
// licence 300 has an empty first field.
INSTANTIATE_TEST_SUITE_P(Tapaukset, Haku,
                         ::testing::Values(Hakutapaus{"4711", 100},   // the first line that has it
                                           Hakutapaus{"4712", 100},   // the second field, before a CR
                                           Hakutapaus{"4713", 200},   // blanks inside the stored code
                                           Hakutapaus{"999", 0},      // licence 0
                                           Hakutapaus{"0301", 300},   // an empty first field
                                           Hakutapaus{"301", -1},     // exactly, leading zeros too
                                           Hakutapaus{"ABC", 400},    // case counts
                                           Hakutapaus{"Abc", -1}, Hakutapaus{"47", -1}, Hakutapaus{"", -1}));

TEST_F(Tunnisterekisteri, RiviIlmanPuolipistettaJaLyhytRivi) {
  Kirjoita_Rekisteri("E0000000100;1;2\nE0000000200 ilman\nE0000000300;3;\n");
  // The search reaches the row without a semicolon before licence 300 and stops there with -2,
  // which tells a malformed row from a code that is not found.
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("3"), -2);
  // Licence 100 stands before the malformed row, so that row does no harm here.
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("1"), 100);
  // A line under ten characters ends the search.
  Sulje_Tunnisterekisteri();
  Kirjoita_Rekisteri("E0000000100;1;2\nE000;\nE0000000300;3;\n");
  // "E000;" has five characters and ends the search quietly, giving -1 and not -2, so licence 300
  // is not reached.
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("3"), -1);
}

TEST_F(Tunnisterekisteri, HakuIlmanRekisteriaKertoo) {
  pftest::ScriptedResponder vastaaja;
  bool ei_rekisteria = false;
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("4711", &ei_rekisteria), -1);
  EXPECT_TRUE(ei_rekisteria);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "tunnisteet.csv");
  EXPECT_EQ(vastaaja.shown[0].caption, "Tunnistetiedostoa ei ole ollut käytössä");
  Kirjoita_Rekisteri("E0000000100;1;2\n");
  // The result is -1 both times; the flag alone tells a missing register from an unknown code. It
  // was left true by the first call, so this one has to set it back.
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("4711", &ei_rekisteria), -1);
  EXPECT_FALSE(ei_rekisteria);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Tunnisterekisteri, LoytymatonHakuSulkeeJaSeuraavaAvaaUudelleen) {
  Kirjoita_Rekisteri("E0000000100;1;2\n");
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("1"), 100);
  // Replaced while held open: the open register still shows the old lines.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("uusi.csv"), "E0000000100;1;2\nE0000000700;7;\n"));
  // A rename puts a new file under the name while the open handle stays with the old one;
  // rewriting the file in place would change what the handle reads.
  ASSERT_EQ(std::rename(Polku("uusi.csv").c_str(), Polku("tunnisteet.csv").c_str()), 0);
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("7"), -1);  // read to the end: closed
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("7"), 700);
}

TEST_F(Tunnisterekisteri, YhdistysSulkeeHaunAvoimenRekisterin) {
  Kirjoita_Rekisteri("E0000000100;1;2\n");
  ASSERT_EQ(Etsi_Tunnisteen_Lisenssi("1"), 100);  // now held open
  Kilpailija_Tageilla("12345", "4711", "4712");
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Keraa_Tunnisteet(nullptr), 0);
  EXPECT_EQ(Rekisteri(), "E0000000100;1;2\nE0000012345;4711;4712\n");
  // A register still open from before the merge would lack the new row and give -1 on this first
  // call.
  EXPECT_EQ(Etsi_Tunnisteen_Lisenssi("4712"), 12345);
}

}  // namespace
