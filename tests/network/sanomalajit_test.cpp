// Message kinds and the receiver: the lookup by leading tag and what each
// kind does when it arrives from another PC.
#include "network/sanomalajit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boards/ohjaus.h"
#include "devices/lukijat.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "network/kisansiirto.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/version.h"
#include "platform/window.h"
#include "sports/ampumaradat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// Records what it gets and runs the intake's queue as the main window does,
// so the time events queued for it come back here, recorded.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
}

// The receiver works on process-wide globals, so SetUp gives them known values and TearDown puts
// the saved ones back. A test feeds a message through Kasittele and then looks at three places:
// what was passed on (Sovelletut), what was posted to the main window, and what the log holds.
class Sanomalajit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Saved before it is zeroed, because TearDown writes this value back. The clock tests change
    // AIKAERO, and a leftover offset would shift the results of later tests.
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
    aiemmat_asetukset_ = verkkoasetukset;
    verkkoasetukset = Verkkoasetukset{};
    Nollaa_Siirto();
    Tyhjenna_Rakentamattomat_Sanomat();
    kirjatut_viestit.clear();
    // Needed before the first message is handled: the tests read posted commands and time events
    // from what this window has recorded.
    paaikkuna = Luo_Testi_Ikkuna("SanomalajitPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_TRUE(IsWindow(paaikkuna));
  }
  void TearDown() override {
    // Delivers what is still queued while the windows exist, before they are destroyed below.
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    if (IsWindow(taulun_ohjausikkuna)) DestroyWindow(taulun_ohjausikkuna);
    taulun_ohjausikkuna = nullptr;
    if (IsWindow(pilvi_ikkuna)) DestroyWindow(pilvi_ikkuna);
    pilvi_ikkuna = nullptr;
    taulu_kaikki = false;
    Nollaa_Siirto();
    // A fake clock or version source left in place would be used by the next test.
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Aseta_Tuoteversion_Lahde(nullptr);
    pftest::ResetVersionServices();
    AIKAERO = aiempi_aikaero_;
    verkkoasetukset = aiemmat_asetukset_;
    Tyhjenna_Rakentamattomat_Sanomat();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
    // A box no test answered is a failure, never a wait.
    EXPECT_TRUE(laatikot_.shown.empty()) << laatikot_.shown.front().caption << ": " << laatikot_.shown.front().text;
  }
  // Clears the four flags that decide whether a race is accepted, how it is saved and whether the
  // cloud dialog is reopened.
  static void Nollaa_Siirto() {
    kisan_haku_kaynnissa = false;
    kisaa_vastaanotetaan = false;
    kisa_on_uusi = false;
    pilvi_oli_paalla = false;
  }
  // Applies a copy of the text (the receiver cuts it in place).
  static int Kasittele(const std::string& teksti) {
    std::vector<char> kopio(teksti.begin(), teksti.end());
    kopio.push_back('\0');
    // The length passed leaves out the closing NUL, although the NUL is there in the buffer. The
    // test of the closing summary calls the receiver directly, because there the length includes
    // it.
    return Kasittele_Verkkosanoma(kopio.data(), static_cast<int>(teksti.size()));
  }
  // Puts both captures in one text form, handler(port):bytes. The captured ratasanomat come after
  // the others whatever the order of arrival, so the result can't show the order between the two
  // groups.
  static std::vector<std::string> Sovelletut() {
    std::vector<std::string> tulos;
    for (const Rakentamaton_Sanoma& s : Rakentamattomat_Sanomat())
      tulos.push_back(s.kasittelija + "(" + std::to_string(s.portti) + "):" + s.tavut);
    for (const std::string& s : Kaapatut_Ratasanomat()) tulos.push_back("Kasittele_Ratasanoma(-1):" + s);
    return tulos;
  }
  std::string Loki() { return Lue_Tiedosto(Polku("Vantra.log")); }

 private:
  // Answers every box no test answers itself (a test's own responder comes before it).
  pftest::ScriptedResponder laatikot_;
  std::int32_t aiempi_aikaero_ = 0;
  Verkkoasetukset aiemmat_asetukset_;
};

// ---- The lookup ------------------------------------------------------------------------------

TEST_F(Sanomalajit, LajiEtsitaanAlkutagistaKirjainkoostaRiippumatta) {
  // Only the start of the text counts: "<s10>x" gives 40 and "<alive>PC-7" gives 7. The tag must
  // be whole and come first, so "<u1" and " <u10>" both give -1.
  const std::pair<const char*, int> tapaukset[] = {
      {"<u10><search>", 30}, {"<U10>", 30},         {"<s10>x", 40},        {"<Intermediate>", 1},
      {"<kes>", 6},          {"<pilvi>", 51},       {"<VIDEO>", 3},        {"<timestamp>1", 4},
      {"<race>", 20},        {"<summary>", 10},     {"<massstart>", 5},    {"<ping>", 2},
      {"<trackbox>", 50},    {"<search>", 0},       {"<cedevision>", 53},  {"<valitys>", 52},
      {"<alive>PC-7", 7},    {"<ALIVE>", 7},        {"<msg>12</msg>", -1}, {"", -1},
      {"<u1", -1},           {" <u10>", -1},        {"<ANNAKISA>", -1},
  };
  for (const auto& [teksti, koodi] : tapaukset) EXPECT_EQ(Hae_Sanomalaji(teksti), koodi) << teksti;
  EXPECT_EQ(Hae_Sanomalaji(nullptr), -1);
  // The cases above find sixteen different codes, at most one for each of the indexes 0 to 15.
  // Index 16 closes the table with -1, the same value the lookup returns when nothing matches.
  EXPECT_EQ(sanomalajit[16].koodi, -1);
  EXPECT_EQ(sanomalajit[16].pituus, 0);
}

// The lookup tells these apart (0 for search, 7 for alive, -1 for unknown), yet the receiver
// returns 0 for them all and leaves no trace: nothing passed on, no box, no change of the clock.
TEST_F(Sanomalajit, TuntematonHakuJaElossaEivatMuutaMitaan) {
  pftest::ScriptedResponder vastaaja;
  for (const char* teksti : {"<search><bib>12</bib></search>", "<alive>PC-7</alive>", "<ALIVE>PC-7</ALIVE>",
                             "<msg>12</msg>", "hei", "<ANNAKISA>"})
    EXPECT_EQ(Kasittele(teksti), 0) << teksti;
  EXPECT_TRUE(Sovelletut().empty());
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(AIKAERO, 0);
}

// ---- Kinds handed to other parsers -----------------------------------------------------------

TEST_F(Sanomalajit, LaitesanomatJasentimille) {
  struct Tapaus {
    const char* teksti;
    int tulos;
    const char* sovellettu;
  };
  // The wheel text is passed on without its opening tag but with its closing one, while the video
  // message goes on whole. The result is not the lookup code either: "<kes>" is kind 6 but returns
  // 7.
  const Tapaus tapaukset[] = {
      {"<KES>3;4</kes>", 7, "Kasittele_Ratasanoma(-1):3;4</kes>"},
      {"<video><kaikki>1</kaikki></video>", 0, "Kasittele_Ohjaussanoma(-1):<video><kaikki>1</kaikki></video>"},
  };
  for (const Tapaus& t : tapaukset) {
    // Both captures are emptied for each row, since Sovelletut joins them and is compared with
    // exactly one entry.
    Tyhjenna_Rakentamattomat_Sanomat();
    Tyhjenna_Kaapatut_Ratasanomat();
    EXPECT_EQ(Kasittele(t.teksti), t.tulos) << t.teksti;
    EXPECT_EQ(Sovelletut(), std::vector<std::string>{t.sovellettu});
  }
}

// Device events become events of no port: a forwarded one reaches the bib
// intake, a trackbox record the tag intake; a cloud line of the PC network
// is not timed.
TEST_F(Sanomalajit, LaitetapahtumatVastaanottoihin) {
  pftest::ScriptedResponder piippaukset;  // the kind of an unknown tag beeps
  const std::int16_t autolisays = Autolisays;
  Autolisays = -1;
  // Called after each change of Autolisays, here and once more at the end when the old value is
  // back.
  Lue_Tapahtumalajit();
  EXPECT_EQ(Kasittele("<valitys><aika>1</aika><kanava>1</kanava><bib>25</bib></valitys>"), 7);
  EXPECT_EQ(Kasittele("<pilvi>F1;  123;10:00:00.12</pilvi>"), 7);
  EXPECT_EQ(Kasittele("<trackbox>T1;N12</trackbox>"), 7);
  // The record without a time leaves the counter alone; the one that starts with E10:00:00.000
  // raises it to 1.
  EXPECT_EQ(tapahtumalajit[TLAJI_EI_SOPIVAA_KILPAILIJAA].laskuri, 0u);
  EXPECT_EQ(Kasittele("<trackbox>E10:00:00.000;T1;N12</trackbox>"), 7);
  EXPECT_EQ(tapahtumalajit[TLAJI_EI_SOPIVAA_KILPAILIJAA].laskuri, 1u);
  // The time events go through the main window's queue, so nothing is recorded before the queue is
  // run.
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(paaikkuna, WM_APP + 123);
  ASSERT_EQ(viestit.size(), 1u);
  // The low word 0x0019 is 25, the bib in the forwarded message. The high word 0x31 is the
  // character code of '1', the text of its kanava.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(0x310019));
  EXPECT_EQ(viestit[0].lParam, 100);
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_APP + 124).empty());
  EXPECT_TRUE(Sovelletut().empty());
  Autolisays = autolisays;
  Lue_Tapahtumalajit();
}

// The board's "kaikki" is cleared before a control message (which sets it
// again when it carries it), and an open control window rereads its settings.
TEST_F(Sanomalajit, OhjaussanomaTauluikkunalle) {
  taulu_kaikki = true;
  // There is no control window yet, so this first message shows only what happens to the flag.
  EXPECT_EQ(Kasittele("<video>x</video>"), 0);
  EXPECT_FALSE(taulu_kaikki);
  taulun_ohjausikkuna = Luo_Testi_Ikkuna("SanomalajitTauluikkuna", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(taulun_ohjausikkuna));
  EXPECT_EQ(Kasittele("<video>x</video>"), 0);
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> komennot = Ikkunan_Viestit(taulun_ohjausikkuna, WM_COMMAND);
  // Two messages were handled but one command is expected, because the window did not exist when
  // the first came.
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, 1757u);
  EXPECT_EQ(komennot[0].lParam, 2);
}

// ---- The clock -------------------------------------------------------------------------------

void Paikallisaika_115958500(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 12, 2, 15, 11, 59, 58, 500}; }

// The clock source stands still at 11:59:58.500, so a sent time of 12:00:00,000 lies 1500 ms
// ahead, and that difference becomes AIKAERO. It is also written to the ini file.
TEST_F(Sanomalajit, AikaleimaAsettaaKellonEron) {
  Aseta_Kisakellon_Lahde(Paikallisaika_115958500, nullptr);
  EXPECT_EQ(Kasittele("<timestamp>12:00:00,000</timestamp>"), 0);
  EXPECT_EQ(AIKAERO, 1500);
  char arvo[32] = {};
  GetPrivateProfileString("Oletus", "AIKAERO", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1500");
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Vantra asetettu uuteen aikaan 12:00:00,000"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Eroa PC:n kelloon sekunteina 1500"), std::string::npos) << loki;
  // An offset already in force is counted in: the clock shows the time sent.
  EXPECT_EQ(Kasittele("<timestamp>12:00:01,250</timestamp>"), 0);
  // The clock with its offset shows 12:00:00,000, and the new time is 1250 ms past that. Added to
  // the 1500 in force this makes 2750; replacing the old offset would leave 1250.
  EXPECT_EQ(AIKAERO, 2750);
}

TEST_F(Sanomalajit, AikaleimaKiellettyAsetuksella) {
  Aseta_Kisakellon_Lahde(Paikallisaika_115958500, nullptr);
  // A value other than zero, so that an offset left alone can be told from one that was reset.
  AIKAERO = 40;
  verkkoasetukset.Aika = 0;
  EXPECT_EQ(Kasittele("<timestamp>12:00:00,000</timestamp>"), 1);
  EXPECT_EQ(AIKAERO, 40);
  char arvo[32] = {};
  GetPrivateProfileString("Oletus", "AIKAERO", "ei", arvo, sizeof arvo, ini_polku);
  // The default comes back, which shows that the key was not written at all.
  EXPECT_STREQ(arvo, "ei");
}

// ---- The version test ------------------------------------------------------------------------

int Versio_521(char* tuloste) {
  std::strcpy(tuloste, "5.2.1");
  return 5;
}
// Reports failure and leaves the buffer unwritten, so the comparison has no version to use.
int Ei_Versiota(char*) { return -1; }

// The text between the ping tags is shown in a box, and only the caption tells how the comparison
// went. The result is 2 either way.
TEST_F(Sanomalajit, PingVertaaVersiot) {
  struct Tapaus {
    const char* teksti;
    int (*versio)(char*);
    const char* naytetty;
    const char* otsikko;
  };
  // The versions agree only when the text in the parentheses is exactly 5.2.1. Another digit, an
  // extra character, a missing closing parenthesis, no parentheses or no version of our own all
  // give the caption for differing versions.
  const Tapaus tapaukset[] = {
      {"<ping>Hei(5.2.1)</ping>", Versio_521, "Hei(5.2.1)", "Testisanoma"},
      {"<ping>Hei(5.2.0)</ping>", Versio_521, "Hei(5.2.0)", "Vantra versiot eroavat"},
      {"<ping>Hei(5.2.1x)</ping>", Versio_521, "Hei(5.2.1x)", "Vantra versiot eroavat"},
      {"<ping>Hei(5.2.</ping>", Versio_521, "Hei(5.2.", "Vantra versiot eroavat"},
      {"<ping>Hei</ping>", Versio_521, "Hei", "Vantra versiot eroavat"},
      {"<ping>Hei(5.2.1)</ping>", Ei_Versiota, "Hei(5.2.1)", "Vantra versiot eroavat"},
  };
  for (const Tapaus& t : tapaukset) {
    Aseta_Tuoteversion_Lahde(t.versio);
    // A new responder for each row, so the count of one box covers this message alone.
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Kasittele(t.teksti), 2) << t.teksti;
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.teksti;
    EXPECT_EQ(vastaaja.shown[0].text, t.naytetty);
    EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko) << t.teksti;
  }
}

// Without a source of its own the test compares with the program's version resource.
TEST_F(Sanomalajit, PingVertaaOhjelmanVersioon) {
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  struct Tapaus {
    bool versioton;
    const char* otsikko;
  };
  const Tapaus tapaukset[] = {{false, "Testisanoma"}, {true, "Vantra versiot eroavat"}};
  for (const Tapaus& t : tapaukset) {
    // The entry set above stays; only the missing flag changes between rows. TearDown resets both
    // through ResetVersionServices.
    pftest::SetProgramVersionMissing(t.versioton);
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Kasittele("<ping>Hei(5.2.1)</ping>"), 2);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko) << t.versioton;
  }
}

// ---- The race transfer -----------------------------------------------------------------------

const char KISAN_AVAUS[] = "<race><nimi>C:\\Kisat\\Syys.dat</nimi><maarat>3; 10; 4</maarat>";

// The same opening message is sent twice and returns 0 both times. Only kisan_haku_kaynnissa
// decides whether it is logged as not asked for or passed on, tags included.
TEST_F(Sanomalajit, KisaOtetaanVainKaynnissaOlevassaHaussa) {
  EXPECT_EQ(Kasittele(KISAN_AVAUS), 0);
  EXPECT_TRUE(Sovelletut().empty());
  EXPECT_NE(Loki().find("Kisatiedostoa ei pyydetty <race><nimi>"), std::string::npos) << Loki();
  kisan_haku_kaynnissa = true;
  EXPECT_EQ(Kasittele(KISAN_AVAUS), 0);
  EXPECT_EQ(Sovelletut(), std::vector<std::string>{std::string("Aloita_Kisan_Vastaanotto(-1):") + KISAN_AVAUS});
}

TEST_F(Sanomalajit, YhteenvetoIlmanNimeaOnVirhe) {
  kisaa_vastaanotetaan = true;
  EXPECT_EQ(Kasittele("<summary>3; 10; 4</summary></race>"), -5);
  EXPECT_NE(Loki().find("Tiedostonimi/polku väärin <summary>3; 10; 4</summary></race>"), std::string::npos)
      << Loki();
  // The failed summary does not end the reception, and no save command is posted.
  EXPECT_TRUE(kisaa_vastaanotetaan);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_COMMAND).empty());
}

TEST_F(Sanomalajit, YhteenvetoPaattaaVastaanotonJaTallentaa) {
  struct Tapaus {
    bool uusi;
    bool pilvi;
    bool pilvi_auki;
    std::vector<WPARAM> komennot;
  };
  // A new race is saved with 1015, another with 40125. Command 40501 follows when the cloud was on
  // before the transfer, unless its dialog is already open.
  const Tapaus tapaukset[] = {
      {false, false, false, {40125}},
      {true, false, false, {1015}},
      {false, true, false, {40125, 40501}},
      {false, true, true, {40125}},  // the cloud dialog is open already
  };
  for (const Tapaus& t : tapaukset) {
    kirjatut_viestit.clear();
    kisaa_vastaanotetaan = true;
    kisa_on_uusi = t.uusi;
    pilvi_oli_paalla = t.pilvi;
    if (t.pilvi_auki) pilvi_ikkuna = Luo_Testi_Ikkuna("SanomalajitPilvi", DefWindowProc);
    // The closing message carries its NUL in its length.
    const std::string teksti = "<summary>3; 10; 4</summary><name>C:\\Kisat\\Syys kisa.dat</name></race>";
    std::vector<char> kopio(teksti.begin(), teksti.end());
    kopio.push_back('\0');
    // Here the length counts the NUL too, and the file name must still be found. The result 10 is
    // the lookup code of the summary.
    EXPECT_EQ(Kasittele_Verkkosanoma(kopio.data(), static_cast<int>(kopio.size())), 10);
    pftest::Pump();
    std::vector<WPARAM> komennot;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_COMMAND)) komennot.push_back(v.wParam);
    // Compares the order as well: the save command has to come before the cloud command.
    EXPECT_EQ(komennot, t.komennot);
    EXPECT_FALSE(kisaa_vastaanotetaan);
    // The flag is used up even when the dialog was open and no command was sent.
    EXPECT_FALSE(pilvi_oli_paalla);
    if (IsWindow(pilvi_ikkuna)) DestroyWindow(pilvi_ikkuna);
    pilvi_ikkuna = nullptr;
  }
  EXPECT_NE(Loki().find("Racefile receiving finished Syys kisa.dat"), std::string::npos) << Loki();
}

// A summary that ends no reception of this PC saves nothing.
TEST_F(Sanomalajit, YhteenvetoIlmanVastaanottoaOhitetaan) {
  // Set so that the test can see it survive: a stray summary must not use up the request to reopen
  // the cloud.
  pilvi_oli_paalla = true;
  EXPECT_EQ(Kasittele("<summary>1; 1; 1</summary><name>x.dat</name></race>"), 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_COMMAND).empty());
  EXPECT_TRUE(pilvi_oli_paalla);
  EXPECT_NE(Loki().find("Kisatiedoston loppu ilman siirtoa x.dat"), std::string::npos) << Loki();
}

TEST_F(Sanomalajit, KisatiedostonNimiOnPerusnimiJaDat) {
  // The folder part goes first, up to the last slash, backslash or colon, and then the extension.
  // Dots and forbidden characters left in the name become underscores, outer blanks are cut and
  // .dat is added. "Kisa.v1.kil" thus becomes "Kisa.v1", then "Kisa_v1.dat". When no name is left,
  // the result is kisa.dat.
  const std::pair<const char*, const char*> tapaukset[] = {
      {"C:\\Kisat\\Syys kisa.dat", "Syys kisa.dat"},
      {"../../etc/passwd", "passwd.dat"},
      {"Kisa.v1.kil", "Kisa_v1.dat"},
      {"a<b>c|d*e?.dat", "a_b_c_d_e_.dat"},
      {"Äänekoski 2026", "Äänekoski 2026.dat"},
      {"D:", "kisa.dat"},
      {"..", "kisa.dat"},
      {"", "kisa.dat"},
      {"  Kevät  .txt", "Kevät.dat"},
  };
  for (const auto& [nimi, odotettu] : tapaukset) {
    char ulos[64];
    EXPECT_EQ(Kisatiedoston_Nimi(nimi, ulos, sizeof ulos), static_cast<int>(std::strlen(odotettu))) << nimi;
    EXPECT_STREQ(ulos, odotettu) << nimi;
  }
  // Six bytes hold five characters and the NUL. The result is the length written, 5, not the 8 of
  // the full name.
  char lyhyt[6];
  EXPECT_EQ(Kisatiedoston_Nimi("Syys.dat", lyhyt, sizeof lyhyt), 5);
  EXPECT_STREQ(lyhyt, "Syys.");
}

}  // namespace
