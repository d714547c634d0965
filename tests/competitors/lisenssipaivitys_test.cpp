// Keeping the licence register up to date: collecting the race's licence
// holders into a change file, merging it into the register with a backup of
// the old one, and reading a register line into a competitor record.
#include "competitors/lisenssipaivitys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"

namespace {

// Runs the licence collection and the merge against real files in a test folder, with scripted
// answers in place of the dialogs. SetUp puts one class, H21, in the race and writes the
// register's path into the settings file. A test then adds competitors or writes the files itself,
// queues its answers in a ScriptedResponder and calls Keraa_Lisenssin_Haltijat or
// Paivita_Lisenssitiedosto. It compares whole files, the prompts shown and the lookups made
// through Haettu_Nimi. The answers must be queued before the call they serve, in the order its
// dialogs come up.
class Lisenssipaivitys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Sulje_Lisenssikanta();
    // The settings are a global that the tests share, and SarakkeetonKenttaJaaKoskematta sets some
    // of its columns to 0. It is put back to its defaults both here and in TearDown, so the
    // outcome does not depend on which test ran before.
    lisenssiasetukset = Rekisteriasettelu{};
    sarja_ = Tee_Testisarja("H21");
    ASSERT_TRUE(WritePrivateProfileString("Lisenssit", "Kilpailijat", Polku("LISENSSI.DAT").c_str(), ini_polku));
  }
  void TearDown() override {
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Kisatesti::TearDown();
  }

  // Adds a competitor to H21 and returns its index in kilpailijat, which tests use to set further
  // fields such as the FIS code or the tag. Bibs run 1, 2, 3 and so on from numero_, so two
  // competitors of one test do not share a bib.
  int Uusi_Kilpailija(const char* lisenssi, const char* nimi, const char* seura, int vuosi = 1985,
                      char sukupuoli = 'M') {
    const int k = Lisaa_Kilpailija(sarja_, ++numero_, nimi, 0);
    ::Kilpailija* kilpailija = kilpailijat[k];
    // The licence is packed with its text length, without the closing NUL. An empty string thus
    // packs zero characters, and "0042" goes in with its leading zeros, which the collection cases
    // below depend on.
    Pakkaa_Lisenssi(kilpailija->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    kilpailija->Yearofbirth = static_cast<std::uint16_t>(vuosi);
    kilpailija->Gender = static_cast<std::uint8_t>(sukupuoli);
    return k;
  }
  // A failed ASSERT_TRUE in a helper returns from the helper alone. The test that called it goes
  // on, already marked as failed, so later mismatches may just follow from a file that was not
  // written.
  void Kirjoita(const char* nimi, const std::string& sisalto) { ASSERT_TRUE(Kirjoita_Tiedosto(Polku(nimi), sisalto)); }
  std::string Lue(const char* nimi) { return Lue_Tiedosto(Polku(nimi)); }

  // Answers the merge's dialogs in their order: the change file, the old
  // register, the backup and the new register, with the notices between.
  static void Vastaa_Yhdistykseen(pftest::ScriptedResponder& v, const std::string& muutokset,
                                  const std::string& rekisteri, const std::string& varmuus,
                                  const std::string& uusi) {
    // The merge's closing count has no answer queued here, yet tests still find it in Texts(). A
    // test that adds or drops a dialog must queue its own answers instead, as the runs without a
    // register and the early exits do.
    v.QueueFile(muutokset);
    v.Queue(IDOK);  // "Lisenssimuutoksia luettu"
    v.QueueFile(rekisteri);
    v.QueueFile(varmuus);
    v.Queue(IDOK);  // "Vanhoja lisenssitietoja oli"
    v.QueueFile(uusi);
  }
  // Queues the answers and does not run the merge: Paivita_Lisenssitiedosto has to be called after
  // it. The old and the new register get the same path, so a successful merge replaces
  // LISENSSI.DAT and leaves the old lines in LISENSSI.BAK.
  void Yhdista(pftest::ScriptedResponder& v) {
    Vastaa_Yhdistykseen(v, Polku("LISENSSI.TMP"), Polku("LISENSSI.DAT"), Polku("LISENSSI.BAK"),
                        Polku("LISENSSI.DAT"));
  }

  // The register's lookup of the licence: its name, or why not.
  static std::string Haettu_Nimi(std::uint32_t lisenssi) {
    Lisenssitieto tieto{};
    const int tulos = Hae_Lisenssikannasta(lisenssi, &tieto);
    // A failed lookup comes back as text, for example "tulos 1" for result 1, so a comparison with
    // the expected name fails with the result code in its message.
    return tulos == 0 ? std::string(tieto.Nimi) : "tulos " + std::to_string(tulos);
  }

  int sarja_ = 0;
  int numero_ = 0;
};

// ---- Collecting ---------------------------------------------------------------------

TEST_F(Lisenssipaivitys, KeruuKirjoittaaMuutosrivinJokaiselleLisenssille) {
  Uusi_Kilpailija("12345", "Virtanen Ville", "Kouvolan Hiihtoseura");
  const int k = Uusi_Kilpailija("777", "Aalto Anna", "Oulun Hiihtoseura", 1990, 'N');
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Fiscode, "3421987", 10);
  char tagi[] = "4711";
  Pakkaa_Tunnistin(kilpailijat[k]->Tag, tagi, 4);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("keruu.tmp"));
  ASSERT_EQ(Keraa_Lisenssin_Haltijat(nullptr), 0);
  // A change line is 'U' and the licence, then gender, year, name, club, two blank fields, FIS
  // code, tag and class code. The lines come in the order the competitors were added, 12345 before
  // 777; putting them in licence order is left to the merge.
  EXPECT_EQ(Lue("keruu.tmp"),
            "U12345;M;1985;Virtanen Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n"
            "U777;N;1990;Aalto Anna;Oulun Hiihtoseura; ; ;3421987;4711;H21;\n");
  // The file dialog and the closing notice are both in shown, hence 2. Texts(), used by other
  // tests, leaves the file dialogs out.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne tilapäinen keruutiedosto");
  EXPECT_EQ(vastaaja.shown[0].text, "LISENSSI.TMP");
  EXPECT_EQ(vastaaja.shown[1].text, "Lisenssin haltijoita oli 2 kappaletta");
  EXPECT_EQ(vastaaja.shown[1].caption, "Tilanne");
  // The merge starts from the file chosen here; the register's own settings stay.
  char polku[MAX_PATH] = "";
  GetPrivateProfileString("Lisenssit", "Muutokset", "", polku, sizeof polku, ini_polku);
  EXPECT_EQ(std::string(polku), Polku("keruu.tmp"));
  // The collection writes lines that begin with 'U', but the shared settings must still say 'T'
  // and Sort 1 afterwards, because the merge that follows writes register lines that begin with
  // 'T'.
  EXPECT_EQ(lisenssiasetukset.tietuetunnus, 'T');
  EXPECT_EQ(lisenssiasetukset.Sort, 1);
}

// One competitor and whether the collection should write a line for it. The nimi field also
// becomes the test's name, so it must be unique within the list and made of letters and digits.
struct Keruutapaus {
  const char* nimi;
  const char* lisenssi;
  bool ei_sporttiid;
  bool poistettu;
  bool keratty;
};
// Without this overload GoogleTest would print the parameter as raw bytes, and those include
// pointer values that can change from run to run. It must stay in the struct's own namespace to be
// found.
void PrintTo(const Keruutapaus& t, std::ostream* os) { *os << t.nimi; }

class LisenssienKeruu : public Lisenssipaivitys, public ::testing::WithParamInterface<Keruutapaus> {};

TEST_P(LisenssienKeruu, VainLisenssinHaltijat) {
  const Keruutapaus& t = GetParam();
  const int k = Uusi_Kilpailija(t.lisenssi, "Rinne Aamu", "Seura");
  // The helper adds an ordinary member of H21, so the excluding states are set on the record
  // afterwards. A removed competitor keeps its place in the table with ClassID 0, and the
  // collection has to skip it there.
  if (t.ei_sporttiid) kilpailijat[k]->Flags |= TILA_EI_SPORTTIID;
  if (t.poistettu) kilpailijat[k]->ClassID = 0;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("LISENSSI.TMP"));
  ASSERT_EQ(Keraa_Lisenssin_Haltijat(nullptr), 0);
  // Finding nobody to collect is no failure: the call still returns 0 and reports a count of 0,
  // and the file is empty.
  EXPECT_EQ(Lue("LISENSSI.TMP").empty(), !t.keratty);
  EXPECT_TRUE(vastaaja.Showed(t.keratty ? "Lisenssin haltijoita oli 1 kappaletta"
                                        : "Lisenssin haltijoita oli 0 kappaletta"));
}

// "0042" and "0" belong together: leading zeros do not rule a licence out, since 0042 has the
// value 42, but a value of zero does. "X12345" fails for not beginning with a digit, and the
// flagged 12345 fails although its number is good.
INSTANTIATE_TEST_SUITE_P(Tapaukset, LisenssienKeruu,
                         ::testing::Values(Keruutapaus{"Lisenssi", "12345", false, false, true},
                                           Keruutapaus{"Etunollat", "0042", false, false, true},
                                           Keruutapaus{"EiLisenssia", "", false, false, false},
                                           Keruutapaus{"EiAlaNumerolla", "X12345", false, false, false},
                                           Keruutapaus{"Nolla", "0", false, false, false},
                                           Keruutapaus{"EiOikeaSporttiId", "12345", true, false, false},
                                           Keruutapaus{"Poistettu", "12345", false, true, false}),
                         [](const ::testing::TestParamInfo<Keruutapaus>& i) { return std::string(i.param.nimi); });

TEST_F(Lisenssipaivitys, PeruttuKeruuEiKirjoitaMitaan) {
  Uusi_Kilpailija("12345", "Virtanen Ville", "Seura");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  EXPECT_EQ(Keraa_Lisenssin_Haltijat(nullptr), -1);
  EXPECT_EQ(Lue("LISENSSI.TMP"), "");
  // A cancelled dialog ends the collection with -1 and no message. The dialog itself is still in
  // shown, so the check is made on Texts(), which holds message boxes.
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{});
}

TEST_F(Lisenssipaivitys, KeruutiedostoaEiVoiTehda) {
  Uusi_Kilpailija("12345", "Virtanen Ville", "Seura");
  pftest::ScriptedResponder vastaaja;
  // The folder eikansiota does not exist, so the file cannot be created there. The message must
  // name the full path that was chosen.
  const std::string polku = Polku("eikansiota/LISENSSI.TMP");
  vastaaja.QueueFile(polku);
  EXPECT_EQ(Keraa_Lisenssin_Haltijat(nullptr), -1);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].text, polku);
  EXPECT_EQ(vastaaja.shown[1].caption, "Muutostiedoston teko ei onnistu");
}

TEST_F(Lisenssipaivitys, TaysiLevyJattaaEdellisenMuutostiedoston) {
  Kirjoita("LISENSSI.TMP", "U1;M;1985;Vanha Rivi;Seura; ; ;;;H21;\n");
  // Forty lines of 45 bytes make 1800 bytes, far over the limit of 200 set below, so the write
  // must fail partway. The earlier change file has to survive whole, which rules out writing the
  // new lines straight over it.
  for (int i = 1; i <= 40; ++i) Uusi_Kilpailija(std::to_string(1000 + i).c_str(), "Virtanen Ville", "Seura");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("LISENSSI.TMP"));
  {
    // The limit lives in a block of its own, so it ends before the files are read and the messages
    // are checked.
    Tiedostokokoraja raja(200);
    EXPECT_EQ(Keraa_Lisenssin_Haltijat(nullptr), -1);
  }
  EXPECT_EQ(Lue("LISENSSI.TMP"), "U1;M;1985;Vanha Rivi;Seura; ; ;;;H21;\n");
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Kirjoitusvirhe");
}

// ---- Merging ---------------------------------------------------------------------------

const char* const REKISTERI =
    "T500;M;1970;Lahti Lauri;Lahden Hiihtoseura; ; ;;;;\r\n"
    "T999;N;1988;Koski Kaisa;Kuopion Hiihtoseura; ; ;3300111;;;\r\n"
    "T1000;M;1979;Niemi Niilo;Nurmeksen Hiihtoseura; ; ;;;;\r\n"
    "T12345;M;1985;Virtanen Ville;Kouvolan Hiihtoseura; ; ;;;;\r\n";

TEST_F(Lisenssipaivitys, YhdistysLisaaPaivittaaJaSailyttaa) {
  Kirjoita("LISENSSI.DAT", REKISTERI);
  // The change for 999 has an empty FIS code, so the register's 3300111 must stay while the club
  // changes. The class code H21 that ends each change has no place in the register and is dropped.
  Kirjoita("LISENSSI.TMP",
           "U999;N;1988;Koski Kaisa;Joensuun Hiihtoseura; ; ;;;H21;\n"
           "U1000;M;1979;Niemi Niilo;Nurmeksen Hiihtoseura; ; ;;;H21;\n"
           "U12345;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n"
           "U777;N;1990;Aalto Anna;Oulun Hiihtoseura; ; ;3421987;;H21;\n"
           "U777;N;1990;Aalto Anna;Vaasan Hiihtoseura; ; ;;4711;H21;\n");
  pftest::ScriptedResponder vastaaja;
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  // 777 only in the changes is added, its later line winning field by field;
  // 500 only in the register stays; 999 and 1000 take their changes.
  EXPECT_EQ(Lue("LISENSSI.DAT"),
            "T500;M;1970;Lahti Lauri;Lahden Hiihtoseura; ; ;;;;\n"
            "T777;N;1990;Aalto Anna;Vaasan Hiihtoseura; ; ;3421987;4711;;\n"
            "T999;N;1988;Koski Kaisa;Joensuun Hiihtoseura; ; ;3300111;;;\n"
            "T1000;M;1979;Niemi Niilo;Nurmeksen Hiihtoseura; ; ;;;;\n"
            "T12345;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;;\n");
  // The old register's lines end in CR LF and the new one's in LF alone. The backup must keep the
  // old line ends, so it has to be a byte copy and not a rewrite of the parsed lines.
  EXPECT_EQ(Lue("LISENSSI.BAK"), REKISTERI);
  // The first count is of change lines, so both lines for 777 are in it: 5 read. The register had
  // 4 licences and 777 is the one new to it, which makes 5.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisenssimuutoksia luettu 5 kappaletta",
                                                        "Vanhoja lisenssitietoja oli 4 kappaletta",
                                                        "Päivitettyjä lisenssitietoja on nyt 5 kappaletta"}));
  EXPECT_EQ(vastaaja.shown.back().caption, Polku("LISENSSI.DAT"));
  // The lookups also test the order of the new file. The binary search needs the lines in order of
  // licence value, 500, 777, 999, 1000, 12345; in text order 1000 would come before 500.
  for (const auto& [lisenssi, nimi] : std::vector<std::pair<std::uint32_t, std::string>>{
           {500, "Lahti Lauri"}, {777, "Aalto Anna"}, {999, "Koski Kaisa"}, {1000, "Niemi Niilo"},
           {12345, "Aalto Ville"}})
    EXPECT_EQ(Haettu_Nimi(lisenssi), nimi) << lisenssi;
}

// A heading without a licence is no record of the register (the search
// would stop at it); the backup still keeps it, and a last line without its
// line end, as they were.
TEST_F(Lisenssipaivitys, VarmuuskopioOnVanhaRekisteriSellaanaan) {
  const std::string vanha =
      "SporttiID;Sukupuoli;Syntynyt;Nimi;Seura\r\n"
      "T500;M;1970;Lahti Lauri;Lahden Hiihtoseura; ; ;;;;\n"
      "T600;N;1971;Salo Saara;Salon Hiihtoseura; ; ;;;;";
  Kirjoita("LISENSSI.DAT", vanha);
  Kirjoita("LISENSSI.TMP", "U700;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  EXPECT_EQ(Lue("LISENSSI.BAK"), vanha);
  // The last line, T600, had no line end in the old register. It must get one here, or T700 would
  // run on from it and be lost as a licence of its own.
  EXPECT_EQ(Lue("LISENSSI.DAT"),
            "T500;M;1970;Lahti Lauri;Lahden Hiihtoseura; ; ;;;;\n"
            "T600;N;1971;Salo Saara;Salon Hiihtoseura; ; ;;;;\n"
            "T700;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;;\n");
  // The count of the old register is of its lines, heading included: 3, although two of them are
  // licences. The new register also has 3 lines, but those are the two old licences and 700.
  EXPECT_TRUE(vastaaja.Showed("Vanhoja lisenssitietoja oli 3 kappaletta"));
  EXPECT_EQ(Haettu_Nimi(500), "Lahti Lauri");
  EXPECT_EQ(Haettu_Nimi(600), "Salo Saara");
  EXPECT_EQ(Haettu_Nimi(700), "Aalto Ville");
}

TEST_F(Lisenssipaivitys, YhdistyksenDialogitJaNiidenAlkukohdat) {
  ASSERT_TRUE(WritePrivateProfileString("Lisenssit", "Muutokset", "muutos.tmp", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Lisenssit", "Vanhat", "vanha.bak", ini_polku));
  Kirjoita("LISENSSI.DAT", REKISTERI);
  Kirjoita("muutos.tmp", "U12345;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  // The new register goes to a file of its own this time, so the old one can be checked as
  // untouched after a merge that succeeds.
  Vastaa_Yhdistykseen(vastaaja, Polku("muutos.tmp"), Polku("LISENSSI.DAT"), Polku("vanha.bak"),
                      Polku("uusi.dat"));
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  std::vector<std::string> kysymykset;
  for (const Prompt& p : vastaaja.shown)
    if (p.kind != PromptKind::MessageBox)
      kysymykset.push_back((p.kind == PromptKind::OpenFile ? "avaa " : "tallenna ") + p.caption + " | " + p.text);
  // The dialog for the register in use proposes the bare file name, though the settings file holds
  // its full path. The dialog for the new register proposes the full path, so accepting it
  // replaces the register in use.
  EXPECT_EQ(kysymykset, (std::vector<std::string>{
                            "avaa Viimeinen kirjoitettu tilapäinen keruutiedosto | muutos.tmp",
                            "avaa Missä käytössä oleva Lisenssitiedosto | LISENSSI.DAT",
                            "tallenna Kopio vanhasta tänne | vanha.bak",
                            "tallenna Minne uusi Lisenssitiedosto | " + Polku("LISENSSI.DAT"),
                        }));
  // The new register went where it was asked; the old one is as it was.
  EXPECT_EQ(Lue("LISENSSI.DAT"), REKISTERI);
  EXPECT_EQ(Lue("vanha.bak"), REKISTERI);
  EXPECT_NE(Lue("uusi.dat").find("T12345;M;1985;Aalto Ville;"), std::string::npos);
}

// Licence numbers of different digit counts, the register's lines out of
// order and a change that sorts by text before its register line: every
// licence keeps a line of its own and every change reaches its licence.
TEST_F(Lisenssipaivitys, EriMittaisetNumerotEivatKatoaEivatkaSekoitu) {
  Kirjoita("LISENSSI.DAT",
           "T100;M;1970;Sata Sakari;Seura; ; ;;;;\n"
           "T9;M;1971;Yhdeksan Yrjo;Seura; ; ;;;;\n"
           "T123456789;M;1972;Pitka Pekka;Seura; ; ;;;;\n"
           "T12345678;M;1973;Lyhyempi Lasse;Seura; ; ;;;;\n");
  // In text order "100" comes first, "12345678" before "123456789", and "9" last. A merge that
  // compared text would walk the two files out of step and could add a licence twice or miss its
  // change. By value the order is 9, 100, 12345678, 123456789.
  Kirjoita("LISENSSI.TMP",
           "U9;M;1971;Uusi Yrjo;Seura; ; ;;;H21;\n"
           "U123456789;M;1972;Uusi Pekka;Seura; ; ;;;H21;\n"
           "U0000100;M;1970;Uusi Sakari;Seura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  // U0000100 and T100 have the same value, so they are one licence. The change's spelling is kept,
  // giving T0000100, and the line still stands between 9 and 12345678 by its value.
  EXPECT_EQ(Lue("LISENSSI.DAT"),
            "T9;M;1971;Uusi Yrjo;Seura; ; ;;;;\n"
            "T0000100;M;1970;Uusi Sakari;Seura; ; ;;;;\n"
            "T12345678;M;1973;Lyhyempi Lasse;Seura; ; ;;;;\n"
            "T123456789;M;1972;Uusi Pekka;Seura; ; ;;;;\n");
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisenssimuutoksia luettu 3 kappaletta",
                                                        "Vanhoja lisenssitietoja oli 4 kappaletta",
                                                        "Päivitettyjä lisenssitietoja on nyt 4 kappaletta"}));
  EXPECT_EQ(Haettu_Nimi(9), "Uusi Yrjo");
  EXPECT_EQ(Haettu_Nimi(100), "Uusi Sakari");
  EXPECT_EQ(Haettu_Nimi(12345678), "Lyhyempi Lasse");
  EXPECT_EQ(Haettu_Nimi(123456789), "Uusi Pekka");
}

// The active field goes into the settings file as the key Active, and rekisteri is the whole
// register expected after the merge, so a line that is kept or dropped by mistake shows up.
struct Maksamatontapaus {
  const char* nimi;
  int active;
  const char* rekisteri;
};
void PrintTo(const Maksamatontapaus& t, std::ostream* os) { *os << t.nimi; }

class MaksamattomatLisenssit : public Lisenssipaivitys, public ::testing::WithParamInterface<Maksamatontapaus> {};

TEST_P(MaksamattomatLisenssit, TahtiViimeisellaRivillaPoistaaKunActive) {
  const Maksamatontapaus& t = GetParam();
  ASSERT_TRUE(WritePrivateProfileString("Lisenssit", "Active", std::to_string(t.active).c_str(), ini_polku));
  Kirjoita("LISENSSI.DAT",
           "T200;M;1970;*Maksamaton Matti;Seura; ; ;;;;\n"
           "T300;M;1971;Kallio Kalle;Seura; ; ;;;;\n"
           "T400;M;1972;*Vanha Veikko;Seura; ; ;;;;\n");
  // 200 paid since (its change has no '*'), 300 has lapsed.
  Kirjoita("LISENSSI.TMP",
           "U200;M;1970;Maksanut Matti;Seura; ; ;;;H21;\n"
           "U300;M;1971;*Kallio Kalle;Seura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  EXPECT_EQ(Lue("LISENSSI.DAT"), t.rekisteri);
}

// The change decides for 200 and 300, and the register's own line for 400. With Active 1, 200
// stays because its change has no '*', while 300 and 400 go. With Active 0 nothing is dropped and
// the '*' stays in the name for a later merge.
INSTANTIATE_TEST_SUITE_P(Tapaukset, MaksamattomatLisenssit,
                         ::testing::Values(Maksamatontapaus{"Active1", 1,
                                                            "T200;M;1970;Maksanut Matti;Seura; ; ;;;;\n"},
                                           Maksamatontapaus{"Active0", 0,
                                                            "T200;M;1970;Maksanut Matti;Seura; ; ;;;;\n"
                                                            "T300;M;1971;*Kallio Kalle;Seura; ; ;;;;\n"
                                                            "T400;M;1972;*Vanha Veikko;Seura; ; ;;;;\n"}),
                         [](const ::testing::TestParamInfo<Maksamatontapaus>& i) {
                           return std::string(i.param.nimi);
                         });

TEST_F(Lisenssipaivitys, IlmanRekisteriaUusiTehdaanMuutoksista) {
  // Of the five lines two are changes. The short line, the empty one and the one with too many
  // digits are passed over without a message and are not counted.
  Kirjoita("LISENSSI.TMP",
           "U12345;M;1985;Virtanen Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n"
           "lyhyt\n"
           "\n"
           "U1234567890123456789;M;1980;Liian Pitka;Seura; ; ;;;H21;\n"  // more digits than a licence holds
           "U42;N;1990;Aalto Anna;Oulun Hiihtoseura; ; ;;;H21;\n");
  // With no register chosen there is nothing to back up, so no backup dialog comes up. The path
  // queued last therefore goes to the dialog for the new register.
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("LISENSSI.TMP"));
  vastaaja.Queue(IDOK);
  vastaaja.QueueCancel();  // no register in use
  vastaaja.Queue(IDOK);    // "Lisenssikantaa ei ole käytössä"
  vastaaja.Queue(IDOK);    // "Vanhoja lisenssitietoja oli 0 kappaletta"
  vastaaja.QueueFile(Polku("uusi.dat"));
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  EXPECT_EQ(Lue("uusi.dat"),
            "T42;N;1990;Aalto Anna;Oulun Hiihtoseura; ; ;;;;\n"
            "T12345;M;1985;Virtanen Ville;Kouvolan Hiihtoseura; ; ;;;;\n");
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Lisenssimuutoksia luettu 2 kappaletta", Polku("LISENSSI.DAT"),
                                                        "Vanhoja lisenssitietoja oli 0 kappaletta",
                                                        "Päivitettyjä lisenssitietoja on nyt 2 kappaletta"}));
  // Entry 3 follows the change file dialog, the count of changes and the cancelled register
  // dialog. The size is tested first so that a shorter list fails the test instead of being read
  // past its end.
  EXPECT_TRUE(vastaaja.shown.size() > 4 && vastaaja.shown[3].caption == "Lisenssikantaa ei ole käytössä");
  EXPECT_FALSE(std::ifstream(Polku("LISENSSI.BAK")).good());
}

TEST_F(Lisenssipaivitys, IlmanMuutostiedostoaEiYhdisteta) {
  Kirjoita("LISENSSI.DAT", REKISTERI);
  pftest::ScriptedResponder vastaaja;
  // One answer is enough: the merge must stop at the missing change file before it asks for the
  // register. The two entries in shown are that dialog and the message.
  vastaaja.QueueFile(Polku("eiole.tmp"));
  EXPECT_EQ(Paivita_Lisenssitiedosto(nullptr), -1);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].text, Polku("eiole.tmp"));
  EXPECT_EQ(vastaaja.shown[1].caption, "Tiedostoa ei ole");
  EXPECT_EQ(Lue("LISENSSI.DAT"), REKISTERI);
}

// Each way of leaving the merge early leaves the register as it was.
struct Keskeytys {
  const char* nimi;
  int vaihe;  // 1 the backup cancelled, 2 the backup's folder missing, 3 the new register cancelled
  const char* otsikko;  // the last message's caption; empty: none
};
void PrintTo(const Keskeytys& t, std::ostream* os) { *os << t.nimi; }

class YhdistyksenKeskeytykset : public Lisenssipaivitys, public ::testing::WithParamInterface<Keskeytys> {};

TEST_P(YhdistyksenKeskeytykset, RekisteriJaaEnnalleen) {
  const Keskeytys& t = GetParam();
  Kirjoita("LISENSSI.DAT", REKISTERI);
  Kirjoita("LISENSSI.TMP", "U12345;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("LISENSSI.TMP"));
  vastaaja.Queue(IDOK);
  vastaaja.QueueFile(Polku("LISENSSI.DAT"));
  // The answers so far carry the merge past its count of changes and the choice of register. The
  // stages part here, at the backup dialog; stage 3 goes on through a completed backup and the
  // count of old licences.
  if (t.vaihe == 1) vastaaja.QueueCancel();
  if (t.vaihe == 2) vastaaja.QueueFile(Polku("eikansiota/LISENSSI.BAK"));
  if (t.vaihe == 3) {
    vastaaja.QueueFile(Polku("LISENSSI.BAK"));
    vastaaja.Queue(IDOK);
    vastaaja.QueueCancel();
  }
  EXPECT_EQ(Paivita_Lisenssitiedosto(nullptr), -1);
  EXPECT_EQ(Lue("LISENSSI.DAT"), REKISTERI);
  // Cancelling the backup is reported in the same way as a backup that fails. Cancelling the new
  // register is silent, so there the save dialog itself is the last thing shown.
  if (t.otsikko[0] != '\0') {
    EXPECT_EQ(vastaaja.shown.back().kind, PromptKind::MessageBox);
    EXPECT_EQ(vastaaja.shown.back().caption, t.otsikko);
  } else {
    EXPECT_EQ(vastaaja.shown.back().kind, PromptKind::SaveFile);
  }
  // The sort's work files do not stay behind.
  const std::string ini = std::filesystem::path(ini_polku).filename().string();
  std::vector<std::string> jaljella;
  for (const auto& tiedosto : std::filesystem::directory_iterator(Kansio()))
    if (tiedosto.path().filename().string() != ini) jaljella.push_back(tiedosto.path().filename().string());
  // A directory listing has no set order, so it is sorted before the comparison. The expected list
  // is kept in the same order, which is why LISENSSI.BAK is put in front.
  std::sort(jaljella.begin(), jaljella.end());
  std::vector<std::string> odotettu{"LISENSSI.DAT", "LISENSSI.TMP"};
  if (t.vaihe == 3) odotettu.insert(odotettu.begin(), "LISENSSI.BAK");
  EXPECT_EQ(jaljella, odotettu);
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, YhdistyksenKeskeytykset,
    ::testing::Values(Keskeytys{"VarmuuskopioPeruttu", 1, "Tiedostoa ei voida tehdä"},
                      Keskeytys{"VarmuuskopioEiOnnistu", 2, "Tiedostoa ei voida tehdä"},
                      Keskeytys{"UusiPeruttu", 3, ""}),
    [](const ::testing::TestParamInfo<Keskeytys>& i) { return std::string(i.param.nimi); });

// The register itself (by another spelling of its path) as the backup would
// leave nothing of the old register once the new one is written there.
TEST_F(Lisenssipaivitys, VarmuuskopioEiKayRekisterinPaalle) {
  Kirjoita("LISENSSI.DAT", REKISTERI);
  Kirjoita("LISENSSI.TMP", "U12345;M;1985;Aalto Ville;Kouvolan Hiihtoseura; ; ;;;H21;\n");
  pftest::ScriptedResponder vastaaja;
  // The merge must stop at the third dialog, so the answers queued after it, for the count of old
  // licences and the new register, are not used.
  Vastaa_Yhdistykseen(vastaaja, Polku("LISENSSI.TMP"), Polku("LISENSSI.DAT"), Polku("./LISENSSI.DAT"),
                      Polku("LISENSSI.DAT"));
  EXPECT_EQ(Paivita_Lisenssitiedosto(nullptr), -1);
  EXPECT_EQ(Lue("LISENSSI.DAT"), REKISTERI);
  ASSERT_EQ(vastaaja.shown.back().kind, PromptKind::MessageBox);
  EXPECT_EQ(vastaaja.shown.back().text, Polku("./LISENSSI.DAT"));
  EXPECT_EQ(vastaaja.shown.back().caption, "Tiedostoa ei voida tehdä");
}

TEST_F(Lisenssipaivitys, TaysiLevyJattaaVanhanRekisterin) {
  std::string rekisteri;
  for (int i = 1; i <= 50; ++i)
    rekisteri += "T" + std::to_string(i) + ";M;1970;Nimi Numero;Seura; ; ;;;;\n";
  Kirjoita("LISENSSI.DAT", rekisteri);
  // Every licence changes club to a longer name: the new register outgrows the old.
  std::string muutokset;
  // The new club name is 26 characters longer than "Seura", so 50 lines grow by 1300 bytes. The
  // limit below leaves 100 bytes over the old size: room for the backup, but not for the new
  // register.
  for (int i = 1; i <= 50; ++i)
    muutokset += "U" + std::to_string(i) + ";M;1970;Nimi Numero;Pohjois-Karjalan Hiihtoseura ry; ; ;;;H21;\n";
  Kirjoita("LISENSSI.TMP", muutokset);
  pftest::ScriptedResponder vastaaja;
  Vastaa_Yhdistykseen(vastaaja, Polku("LISENSSI.TMP"), Polku("LISENSSI.DAT"), Polku("LISENSSI.BAK"),
                      Polku("LISENSSI.DAT"));
  {
    // The backup fits, the new register does not.
    Tiedostokokoraja raja(static_cast<rlim_t>(rekisteri.size() + 100));
    EXPECT_EQ(Paivita_Lisenssitiedosto(nullptr), -1);
  }
  EXPECT_EQ(Lue("LISENSSI.DAT"), rekisteri);
  EXPECT_EQ(vastaaja.shown.back().text, Polku("LISENSSI.DAT"));
  EXPECT_EQ(vastaaja.shown.back().caption, "Uuden lisenssitiedoston tekeminen ei onnistu !!");
}

// A register too big for the sort's memory goes through its work files; the
// new register holds every licence once and the binary search finds each.
TEST_F(Lisenssipaivitys, SuuriRekisteriKulkeeTyotiedostojenKautta) {
  std::string rekisteri;
  std::string muutokset;
  // The numbers are multiples of 7919, the largest 12000 * 7919 = 95028000. That is below the
  // modulus, so no value wraps round and all 12000 licences differ.
  std::vector<std::uint32_t> lisenssit;
  // Numbers of 4 to 8 digits, the register written in text order (as a
  // register sorted by its first characters would be).
  for (std::uint32_t i = 1; i <= 12000; ++i) lisenssit.push_back(i * 7919u % 99999989u);
  std::vector<std::string> rivit;
  for (std::uint32_t n : lisenssit) rivit.push_back("T" + std::to_string(n) + ";M;1980;Vanha " + std::to_string(n) + ";Seura; ; ;;;;\n");
  std::sort(rivit.begin(), rivit.end());
  for (const std::string& r : rivit) rekisteri += r;
  // Every third licence gets a change, 4000 in all, and each is already in the register, so the
  // total must stay 12000. The check at the end uses the same i % 3 to tell which name to expect.
  for (std::size_t i = 0; i < lisenssit.size(); i += 3)
    muutokset += "U" + std::to_string(lisenssit[i]) + ";M;1980;Uusi " + std::to_string(lisenssit[i]) +
                 ";Seura; ; ;;;H21;\n";
  Kirjoita("LISENSSI.DAT", rekisteri);
  Kirjoita("LISENSSI.TMP", muutokset);
  pftest::ScriptedResponder vastaaja;
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  EXPECT_TRUE(vastaaja.Showed("Päivitettyjä lisenssitietoja on nyt 12000 kappaletta"));
  EXPECT_EQ(Lue("LISENSSI.BAK"), rekisteri);
  for (std::size_t i = 0; i < lisenssit.size(); ++i) {
    const std::string odotettu = (i % 3 == 0 ? "Uusi " : "Vanha ") + std::to_string(lisenssit[i]);
    // ASSERT stops at the first wrong licence; a register out of order could otherwise report
    // thousands of failures.
    ASSERT_EQ(Haettu_Nimi(lisenssit[i]), odotettu) << lisenssit[i];
  }
}

TEST_F(Lisenssipaivitys, KeruuJaYhdistysPaivittavatRekisterinKisasta) {
  Kirjoita("LISENSSI.DAT", REKISTERI);
  Uusi_Kilpailija("12345", "Aalto Ville", "Kouvolan Hiihtoseura");
  Uusi_Kilpailija("4242", "Uusi Urho", "Uudenkaupungin Urheilijat", 2001);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("LISENSSI.TMP"));
  ASSERT_EQ(Keraa_Lisenssin_Haltijat(nullptr), 0);
  // The merge's answers are queued after the collection has run. Its closing notice then finds the
  // queue empty and cannot use up the first answer meant for the merge.
  Yhdista(vastaaja);
  ASSERT_EQ(Paivita_Lisenssitiedosto(nullptr), 0);
  EXPECT_EQ(Haettu_Nimi(12345), "Aalto Ville");
  EXPECT_EQ(Haettu_Nimi(4242), "Uusi Urho");
  EXPECT_EQ(Haettu_Nimi(999), "Koski Kaisa");
  Lisenssitieto tieto{};
  ASSERT_EQ(Hae_Lisenssikannasta(4242, &tieto), 0);
  EXPECT_EQ(std::string(tieto.Seura), "Uudenkaupungin Urheilijat");
  EXPECT_EQ(tieto.Syntymavuosi, 2001);
  EXPECT_EQ(tieto.Sukupuoli, 'M');
}

// ---- A register line into a competitor record -------------------------------------------

TEST_F(Lisenssipaivitys, RekisteririviKilpailijaksi) {
  ::Kilpailija k{};
  // The record starts with a time and the flag for a licence that is not real, to show that
  // reading a line clears both.
  k.Totaltime = 123456;
  k.Flags = TILA_EI_SPORTTIID;
  // The quotes keep the ';' inside the name from ending the field, and they are not stored. "D21"
  // gives the gender by its first letter, and 12.3.1985 is split into day, month and year. The 7
  // fields are licence, gender, birth date, name, club, FIS code and tag.
  EXPECT_EQ(Pura_Lisenssirivi_Kilpailijaksi("T12345;D21;12.3.1985;\"Virtanen; Ville\";Kouvolan Hiihtoseura; ; ;"
                                            "\"34219\";904711;",
                                            &k),
            7);
  char teksti[40];
  Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
  EXPECT_STREQ(teksti, "12345");
  EXPECT_EQ(k.Flags & TILA_EI_SPORTTIID, 0u);
  EXPECT_EQ(k.Totaltime, 0);
  EXPECT_EQ(k.Gender, 'N');
  EXPECT_EQ(k.Yearofbirth, 1985);
  EXPECT_EQ(k.Monthofbirth, 3);
  EXPECT_EQ(k.Dayofbirth, 12);
  // The whole field is compared, not just its text: 15 characters and 17 NULs fill the 32 bytes.
  // Leftover characters after a shorter name would fail here.
  EXPECT_EQ(std::string(k.Name, sizeof k.Name), std::string("Virtanen; Ville") + std::string(17, '\0'));
  EXPECT_EQ(Kentan_Teksti(k.Clubname, sizeof k.Clubname), "Kouvolan Hiihtoseura");
  EXPECT_EQ(std::string(k.Fiscode, sizeof k.Fiscode), std::string("34219") + std::string(5, '\0'));
  Pura_Pakattu_Tunnus(teksti, k.Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "904711");
}

struct Sukupuolitapaus {
  const char* kentta;
  char odotettu;
};

// D and F become 'N', H and P become 'M', and a letter outside these, as in "Y21", is kept as it
// is. An empty field gives 'X' because the record is new; TyhjaKenttaJattaaAiemmanArvon shows that
// it leaves a gender already set.
TEST_F(Lisenssipaivitys, SukupuoliKentasta) {
  for (const Sukupuolitapaus& t : {Sukupuolitapaus{"D", 'N'}, Sukupuolitapaus{"F", 'N'}, Sukupuolitapaus{"H", 'M'},
                                   Sukupuolitapaus{"P", 'M'}, Sukupuolitapaus{"M", 'M'}, Sukupuolitapaus{"N", 'N'},
                                   Sukupuolitapaus{"\"D\"", 'N'}, Sukupuolitapaus{"", 'X'},
                                   Sukupuolitapaus{"Y21", 'Y'}}) {
    ::Kilpailija k{};
    const std::string rivi = std::string("T1;") + t.kentta + ";1985;Nimi;Seura;";
    Pura_Lisenssirivi_Kilpailijaksi(rivi.c_str(), &k);
    EXPECT_EQ(k.Gender, t.odotettu) << t.kentta;
  }
}

// A later line of the licence replaces what it holds and leaves the rest.
TEST_F(Lisenssipaivitys, TyhjaKenttaJattaaAiemmanArvon) {
  ::Kilpailija k{};
  Pura_Lisenssirivi_Kilpailijaksi("T12345;M;1985;Virtanen Ville;Kouvolan Hiihtoseura; ; ;3421987;4711;", &k);
  // The result counts the fields found in the line, empty ones too, so it is 7 here although just
  // the licence and the club hold a value. A birth year of 0 is treated as empty and leaves 1985
  // in place.
  EXPECT_EQ(Pura_Lisenssirivi_Kilpailijaksi("U12345;;0;;Lahden Hiihtoseura; ; ;;;", &k), 7);
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(k.Yearofbirth, 1985);
  EXPECT_EQ(Kentan_Teksti(k.Name, sizeof k.Name), "Virtanen Ville");
  EXPECT_EQ(Kentan_Teksti(k.Clubname, sizeof k.Clubname), "Lahden Hiihtoseura");
  EXPECT_EQ(Kentan_Teksti(k.Fiscode, sizeof k.Fiscode), "3421987");
  char tagi[24];
  Pura_Pakattu_Tunnus(tagi, k.Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(tagi, "4711");
}

TEST_F(Lisenssipaivitys, SarakkeetonKenttaJaaKoskematta) {
  // Column 0 means that the register has no such field. The line still has 1985 in its third
  // place, but with Birthdate 0 it is not read and 1977 stays.
  lisenssiasetukset.FIScode = 0;
  lisenssiasetukset.Tagi = 0;
  lisenssiasetukset.Birthdate = 0;
  ::Kilpailija k{};
  k.Yearofbirth = 1977;
  Kopioi_Teksti_Kenttaan(k.Fiscode, "555", 10);
  // The line ends before the club column: only three fields are there.
  EXPECT_EQ(Pura_Lisenssirivi_Kilpailijaksi("T12345;M;1985;Virtanen Ville", &k), 3);
  EXPECT_EQ(k.Yearofbirth, 1977);
  EXPECT_EQ(Kentan_Teksti(k.Fiscode, sizeof k.Fiscode), "555");
  EXPECT_EQ(Kentan_Teksti(k.Name, sizeof k.Name), "Virtanen Ville");
}

}  // namespace
