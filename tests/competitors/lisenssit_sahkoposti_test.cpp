// Entries from e-mail files: the labelled lines of a saved message, the rows
// listed from them, a row checked against the licence register and entered.
#include "competitors/lisenssit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "competitors/lisenssit_dialogi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/ilmoittautumistesti.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// Sorted by licence number (licence, sex, year, name, club, -, -, FIS, tag).
const char* const REKISTERI =
    "T100;M;1980;Aalto Aki;Seura A;;;12345;TAG1\n"
    "T700;D;2009;Kivi Kaisa;Seura C;;;;\n";

// These labels are matched without regard to case, as the row tests show, and maarittely_ pairs
// them with its one-letter keys. Being at namespace scope, they exist before a fixture is built
// and after it is gone.
char seuramerkki[] = "Seura";
char lisenssimerkki[] = "Lisenssi";
char niminerkki[] = "Nimi";
char sarjamerkki[] = "Sarja";

// A message as a mail program saves it: header lines, an empty line, the body.
const char* const VIESTI =
    "From: Kalevan Kisa <ilmo@example.org>\n"
    "Seura: Kalevan Kisa\n"
    "\n"
    "Lisenssi: 700\n"
    "Nimi: Kivi Kaisa\n"
    "Sarja: h16\n"
    "Lisenssi: 1234567890\n"
    "Nimi: Virtanen Matti\n"
    "Sarja: H21\n"
    "Lisenssi: 0\n"
    "Nimi: Berg Bea\n"
    "Sarja: D21\n";

// Fixture for driving the licence dialog in its e-mail mode. A test writes a message into the test
// folder, opens the dialog through Avaa with a script that clicks and reads its controls, and
// afterwards checks the prompts recorded by the responder and the competitors entered.
class Sahkopostidialogi : public Ilmoittautumistesti {
 protected:
  Sahkopostidialogi() : Ilmoittautumistesti("SahkopostiPaaikkuna") {}
  void SetUp() override {
    Ilmoittautumistesti::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it is checked here;
    // otherwise the steps below would run on a half-built fixture.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Lisenssidialogi();
    naytto_optiot = 0;
    // This value lists the licence first, "700  Kivi Kaisa;H16", while 1689 lists the name first,
    // "Kivi Kaisa;700;H16". Both settings here are globals of the program, so they are set again
    // for each test.
    kilpailijalistan_jarjestys = 1692;
    h16_ = Tee_Testisarja("H16", 201);
    ASSERT_GT(h16_, 0);
    // Only licences 100 and 700 are in this register. The other nonzero licences in the messages
    // are therefore unknown to it, which decides whether choosing a row brings up a question.
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  }
  void TearDown() override {
    // TearDown runs even when a test body has stopped at a fatal assertion, so the message file
    // gets closed and the globals put back on that path too.
    Sulje_Sahkopostitiedosto();
    naytto_optiot = 0;
    kilpailijalistan_jarjestys = 1689;
    Ilmoittautumistesti::TearDown();
  }

  // The script is registered first because DialogBoxParam is modal and does not return until the
  // dialog has ended. For the same reason scripts may capture the test's locals by reference, and
  // the checks after Avaa see the finished result.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("LISENSSIT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "LISENSSIT", paaikkuna, DlgLisenssitSahkoposti,
                          reinterpret_cast<LPARAM>(&maarittely_));
  }
  // Chooses the file with the "Email" button (the answer queued first).
  void Valitse_Viesti(HWND d, pftest::ScriptedResponder& vastaaja, const std::string& nimi) {
    // The answer must be waiting before the click, since the file question is asked while the
    // click is being handled. It leaves one record in vastaaja.shown, which is why tests without
    // further questions expect a count of one.
    vastaaja.QueueFile(Polku(nimi));
    pftest::Click(d, LIS_HAE_SEURA);
  }
  static void Valitse_Rivi(HWND d, int rivi) { Valitse_Listalta(d, LIS_REKISTERIRIVIT, rivi); }

  // The colon divides label from value. The dialog gets the address of this object as its
  // parameter; as a member of the fixture it outlives the modal call.
  Sahkopostimaarittely maarittely_{
      4, ':', '"', {{"f", seuramerkki}, {"e", lisenssimerkki}, {"c", niminerkki}, {"b", sarjamerkki}}};
  // Zero stands for no class yet. SetUp insists on a positive id, so a comparison with h16_ cannot
  // succeed merely because both sides are zero.
  int h16_ = 0;
};

TEST_F(Sahkopostidialogi, AvautuuSahkopostitilassa) {
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    char otsikko[64] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "Email - Ilmoittautuminen");
    EXPECT_EQ(Teksti(d, LIS_HAE_SEURA), "Email");
    EXPECT_EQ(Teksti(d, LIS_SAHKOPOSTIRYHMA), "Sähköpostin sisältö");
    pftest::Click(d, LIS_VALMIS);
  });
  // Opening the dialog asks nothing by itself; the file question belongs to the button.
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Sahkopostidialogi, TiedostoKysytaanSahkopostikansiosta) {
  // The folder has to be in the settings before the dialog asks for a file, as the folder offered
  // in that question is checked at the end.
  WritePrivateProfileString("Email", "Kansio", Kansio().c_str(), ini_polku);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("seura.txt"), VIESTI));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "seura.txt");
    char otsikko[300] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_EQ(std::string(otsikko), "Email - " + Polku("seura.txt"));
    // The sender line carries the same club name, but the value is taken from the line labelled
    // "Seura". It fills both the club field and the club search field.
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Kalevan Kisa");
    EXPECT_EQ(Teksti(d, LIS_SEURAHAKU), "Kalevan Kisa");
    // The class "h16" in the message is listed as "H16". A short licence is followed by two
    // blanks, the ten-digit one by a column break, shown here as a semicolon.
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT),
              (Rivit{"700  Kivi Kaisa;H16", "1234567890;Virtanen Matti;H21", "0  Berg Bea;D21"}));
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::OpenFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Missä ovat EMAIL-tiedostot");
  EXPECT_EQ(vastaaja.shown[0].text, "*.txt");
  // rfind with start position 0 can match only at the beginning, so this tests that the folder
  // starts with the test folder and tolerates anything after it, such as a closing separator.
  EXPECT_EQ(vastaaja.shown[0].folder.rfind(Kansio(), 0), 0u);
}

// ---- The rows of a message -----------------------------------------------------------------

struct Viestitapaus {
  const char* nimi;
  const char* sisalto;
  int jarjestys;  // [Naytto] Jarjestys
  Rivit rivit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Viestitapaus. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Viestitapaus& t, std::ostream* os) { *os << t.nimi; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class Viestin_Rivit : public Sahkopostidialogi, public ::testing::WithParamInterface<Viestitapaus> {};

TEST_P(Viestin_Rivit, Listataan) {
  const Viestitapaus& t = GetParam();
  // Replaces the order chosen in SetUp, and must come before the dialog builds its rows. TearDown
  // puts the global back.
  kilpailijalistan_jarjestys = static_cast<unsigned short>(t.jarjestys);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), t.sisalto));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT), t.rivit);
  });
  EXPECT_EQ(vastaaja.shown.size(), 1u);  // the file dialog only
}

// An empty line ahead of the club line, or no club line at all, gives no rows. After it, a
// repeated name or licence line starts a new registration: in NimiToistuu the first name is listed
// with licence 0 and class "?", and licence 5 goes to the second. The oversized licence 4294967396
// is 2^32 + 100, so cut to 32 bits it would become 100, which is Aalto Aki's own in the register.
// UTF-8 text comes out in single bytes, C3 84 as C4. The case names become test names and must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Viestit, Viestin_Rivit,
    ::testing::Values(
        Viestitapaus{"KolmeIlmoittautumista", VIESTI, 1692,
                     {"700  Kivi Kaisa;H16", "1234567890;Virtanen Matti;H21", "0  Berg Bea;D21"}},
        Viestitapaus{"NimiEnsin", VIESTI, 1689,
                     {"Kivi Kaisa;700;H16", "Virtanen Matti;1234567890;H21", "Berg Bea;0;D21"}},
        // The lines of one registration come in any order, labels in any case.
        Viestitapaus{"RivitMissaTahansaJarjestyksessa",
                     "SEURA:Kalevan Kisa\r\nsarja: d21\r\nNIMI:  Berg Bea\r\nlisenssi : 55\r\n", 1692,
                     {"55  Berg Bea;D21"}},
        Viestitapaus{"TyhjaRiviEnnenSeuraa", "From: Kalevan Kisa <ilmo@example.org>\n\nSeura: Kalevan Kisa\n"
                                             "Lisenssi: 700\nNimi: Kivi Kaisa\nSarja: H16\n",
                     1692, {}},
        // Only the lines before the club line end the search when short.
        Viestitapaus{"LyhytSeurarivi", "Seura: KK\nLisenssi: 7\nNimi: Kivi Kaisa\nSarja: H16\n", 1692,
                     {"7  Kivi Kaisa;H16"}},
        Viestitapaus{"PienetKirjaimetJaValiLuokassa", "Seura: Kalevan Kisa\nLisenssi: 700\nNimi: Kivi Kaisa\n"
                                                      "Sarja: h 16\n",
                     1692, {"700  Kivi Kaisa;H16"}},
        Viestitapaus{"NelinumeroinenLisenssi", "Seura: Kalevan Kisa\nLisenssi: 1234\nNimi: Aalto Aki\nSarja: H21\n",
                     1692, {"1234  Aalto Aki;H21"}},
        // A registration without its name line ends where the next licence
        // line begins; those after it are still listed.
        Viestitapaus{"NimiPuuttuu", "Seura: Kalevan Kisa\nLisenssi: 200\nSarja: H21\n"
                                    "Lisenssi: 300\nNimi: Virtanen Matti\nSarja: H21\n"
                                    "Lisenssi: 400\nNimi: Virtanen Maija\nSarja: D21\n",
                     1692, {"200  ?;H21", "300  Virtanen Matti;H21", "400  Virtanen Maija;D21"}},
        Viestitapaus{"NimiToistuu", "Seura: Kalevan Kisa\nNimi: Aalto Aki\nNimi: Berg Bea\nLisenssi: 5\n"
                                    "Sarja: D21\n",
                     1692, {"0  Aalto Aki;?", "5  Berg Bea;D21"}},
        Viestitapaus{"KeskenTiedostonLopussa", "Seura: Kalevan Kisa\nLisenssi: 700\nNimi: Kivi Kaisa\n"
                                               "Sarja: H16\nLisenssi: 800\nNimi: Sade Sini\n\n-- \nTerveisin\n",
                     1692, {"700  Kivi Kaisa;H16", "800  Sade Sini;?"}},
        // A licence past 32 bits would be another licence if cut: none.
        Viestitapaus{"LiianSuuriLisenssi", "Seura: Kalevan Kisa\nLisenssi: 4294967396\nNimi: Aalto Aki\nSarja: H21\n",
                     1692, {"0  Aalto Aki;H21"}},
        Viestitapaus{"Utf8Viesti", "Seura: M\xC3\xA4ntt\xC3\xA4n Urheilijat\nLisenssi: 9\nNimi: \xC3\x84ij\xC3\xA4l\xC3\xA4 \xC3\x96rn\nSarja: H21\n",
                     1692, {"9  \xC4ij\xE4l\xE4 \xD6rn;H21"}},
        Viestitapaus{"EiSeuraa", "Lisenssi: 700\nNimi: Kivi Kaisa\nSarja: H16\n", 1692, {}}),
    [](const ::testing::TestParamInfo<Viestitapaus>& i) { return std::string(i.param.nimi); });

TEST_F(Sahkopostidialogi, SukunimiSiirretaanEteen) {
  // With this option "Matti Virtanen" is listed as "Virtanen Matti"; with 0, as set in SetUp,
  // names stay as written. Turning the row again on reading it back would restore the first order.
  naytto_optiot = 1;
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), "Seura: Kalevan Kisa\nLisenssi: 0\nNimi: Matti Virtanen\nSarja: H21\n"));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT), (Rivit{"0  Virtanen Matti;H21"}));
    // Read back as the row shows it, not turned a second time.
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Matti");
  });
}

// The start of a row is not compressed, yet its fields are read back apart.
TEST_F(Sahkopostidialogi, LyhytLisenssiLuetaanRivistaErikseen) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), "Seura: Kalevan Kisa\nLisenssi: 1234\nNimi: Aalto Aki\nSarja: H16\n"));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    // Licence 1234 is not in the register, so choosing the row asks for confirmation at once and
    // the answer must already be queued.
    vastaaja.Queue(IDOK);
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "1234");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Aalto Aki");
    // With no register entry to go by, the class comes from the message.
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), h16_);
  });
  // Texts() does not include the file question, so only the confirmation is compared here.
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Kilpailijaa ei lisenssikannassa"}));
}

TEST_F(Sahkopostidialogi, PuuttuvaTiedostoKerrotaan) {
  pftest::ScriptedResponder vastaaja;
  // Room for 36 characters and the terminator, the same 36 that are read from Clubname further on.
  char seura[37] = "";
  const std::string polku = Polku("ei_ole.txt");
  // A file that cannot be found gives -1 and a prompt naming the path, unlike a field that is not
  // found, which gives -2 silently.
  EXPECT_EQ(Hae_Sahkopostikentta(nullptr, polku.c_str(), seura, "Seura", ':'), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, polku);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
}

// A delimiter of 00 in the settings can stand in no line: nothing is found,
// and nothing is read past the line.
TEST_F(Sahkopostidialogi, NollaErotinEiLoydaMitaan) {
  // The label takes 5 characters and the filling the rest, so the line holds exactly
  // SAHKOPOSTIRIVI_ENINTAAN characters before its newline. It begins with the right label, so only
  // the delimiter can keep it from matching. A search for 00 could otherwise stop at the
  // terminator of the text and take what lies behind it as the value.
  const std::string pitka = "Seura" + std::string(SAHKOPOSTIRIVI_ENINTAAN - 5, 'x') + "\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), pitka + "Lisenssi: 7\nNimi: Kivi Kaisa\nSarja: H16\n"));
  pftest::ScriptedResponder vastaaja;
  char seura[37] = "";
  EXPECT_EQ(Hae_Sahkopostikentta(nullptr, Polku("viesti.txt").c_str(), seura, "Seura", '\0'), -2);
  EXPECT_STREQ(seura, "");
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Blanks typed twice inside a name keep the name whole when the row is read back.
TEST_F(Sahkopostidialogi, NimenTuplavaliEiPilkoRivia) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"),
                                "Seura: Kalevan Kisa\nLisenssi: 0\nNimi: Anna  Maria \tVirtanen\nSarja: H21\n"));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    // Two blanks also part a short licence from the name in a row, so "Anna  Maria" kept as typed
    // would look like another field boundary. The blank and tab before "Virtanen" likewise shrink
    // to one blank.
    EXPECT_EQ(Listaruudun_Rivit(d, LIS_REKISTERIRIVIT), (Rivit{"0  Anna Maria Virtanen;H21"}));
    Valitse_Rivi(d, 0);
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Anna Maria Virtanen");
    // The class stands after the name in the row, so it would be misread if the name were split.
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), h21_);
  });
}

// ---- A row chosen and entered ----------------------------------------------------------------

TEST_F(Sahkopostidialogi, RekisterinIkasarjaVoittaaViestinSarjan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), VIESTI));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    Valitse_Rivi(d, 0);
    // The message says H16; a girl born in 2009 is in D21 by the register.
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), d21_);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "700");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Kivi Kaisa");
    // The club too comes from the register line of licence 700, not from the message, which says
    // "Kalevan Kisa".
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Seura C");
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "2009");
    EXPECT_EQ(IsDlgButtonChecked(d, LIS_NAINEN), BST_CHECKED);
  });
  // A licence found in the register needs no confirmation, so the file question stays the only
  // one.
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Sahkopostidialogi, RekisteristaPuuttuvaLisenssiVarmistetaan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), VIESTI));
  // Set before the entry is made, for the record message compared at the end of the test.
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    // One answer is enough for two rows: licence 700 is in the register and asks nothing, so the
    // answer is left for 1234567890.
    vastaaja.Queue(IDOK);
    // The athlete shown before leaves nothing of hers in the form.
    Valitse_Rivi(d, 0);
    Valitse_Rivi(d, 1);
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "1234567890");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Virtanen Matti");
    EXPECT_EQ(Teksti(d, LIS_SEURA), "Kalevan Kisa");
    // The row chosen before had put 2009 here. The message gives no year, so the field has to be
    // emptied.
    EXPECT_EQ(Teksti(d, LIS_VUOSI), "");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), h21_);
    SetDlgItemText(d, LIS_NUMERO, "40");
    // Keeps the number typed above through the entry; the record message below ends in that same
    // 40.
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
  });
  // The file question and the confirmation. This is fatal because element 1 is read next.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].text, "Kilpailijaa ei lisenssikannassa");
  EXPECT_EQ(vastaaja.shown[1].caption, "Varmista");
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  const Kilpailija& k = *kilpailijat[0];
  EXPECT_EQ(k.ClassID, h21_);
  EXPECT_EQ(Kentan_Teksti(k.Name, sizeof k.Name), "Virtanen Matti");
  EXPECT_EQ(Kentan_Teksti(k.Clubname, 36), "Kalevan Kisa");
  // The whole licence number, not its first eight characters.
  EXPECT_EQ(Lisenssi(0), "1234567890");
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Insert H21 40:"}));
}

// The register line has no second tag; the one of the competitor shown
// before is not entered with the next athlete.
TEST_F(Sahkopostidialogi, EdellisenToinenTunnisteEiSiirry) {
  // Licence 100 links this competitor to the first register line. The second tag, 555, is held
  // only in the competitor's record, so that is where the dialog must get it.
  const int aki = Lisaa_Kilpailija(h21_, 1, "Aalto Aki", 0);
  ASSERT_GE(aki, 0);
  Pakkaa_Lisenssi(kilpailijat[aki]->Lisence, "100", 3);
  char tagi[] = "555";
  Pakkaa_Tunnistin(kilpailijat[aki]->Transponder2, tagi, 3);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), "Seura: Kalevan Kisa\nLisenssi: 100\nNimi: Aalto Aki\n"
                                                     "Sarja: H21\nLisenssi: 700\nNimi: Kivi Kaisa\nSarja: D21\n"));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    Valitse_Rivi(d, 0);
    // Without 555 in the form first, the empty field after the next row would prove nothing. A
    // failure here leaves only the script; the checks after Avaa still run.
    ASSERT_EQ(Teksti(d, LIS_TUNNISTE2), "555");
    Valitse_Rivi(d, 1);
    EXPECT_EQ(Teksti(d, LIS_TUNNISTE2), "");
    SetDlgItemText(d, LIS_NUMERO, "40");
    CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_CHECKED);
    pftest::Click(d, LIS_ILMOITA);
  });
  // Aalto Aki, added at the start, and Kivi Kaisa, entered from the form at index 1.
  ASSERT_EQ(Kilpailijoita_Varattu(), 2);
  const unsigned char tyhja[10] = {};
  // Compares the ten stored bytes themselves, so leftovers that would not show as text are caught
  // as well.
  EXPECT_EQ(std::memcmp(kilpailijat[1]->Transponder2, tyhja, sizeof tyhja), 0);
}

TEST_F(Sahkopostidialogi, RiviIlmanLisenssiaIlmoitetaanIlmanLisenssia) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), VIESTI));
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    Valitse_Rivi(d, 2);
    // Licence 0 in the message means none: the form shows "--", and the record ends up with an
    // empty licence rather than "0" or the dashes.
    EXPECT_EQ(Teksti(d, LIS_LISENSSI), "--");
    EXPECT_EQ(Teksti(d, LIS_NIMI), "Berg Bea");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA)), d21_);
    pftest::Click(d, LIS_ILMOITA);
    // Read while the dialog is still open: the entry shows the new competitor's name there
    // straight away.
    EXPECT_EQ(Teksti(d, LIS_KISAN_NIMI), "Berg Bea");
  });
  EXPECT_EQ(vastaaja.shown.size(), 1u);  // no question about a licence
  ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(kilpailijat[0]->ClassID, d21_);
  EXPECT_EQ(Lisenssi(0), "");
}

TEST_F(Sahkopostidialogi, Kuva) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viesti.txt"), VIESTI));
  // Competitors already entered give the dialog something to show beside the message rows.
  ASSERT_GE(Lisaa_Kilpailija(d21_, 101, "Berg Bea", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(d21_, 102, "Sade Sini", 0), 0);
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    Valitse_Viesti(d, vastaaja, "viesti.txt");
    Valitse_Rivi(d, 0);
    // Checks only that a picture was produced; its contents are not compared.
    EXPECT_FALSE(pftest::SavePicture(d, "lisenssit_sahkoposti.png").empty());
  });
}

}  // namespace
