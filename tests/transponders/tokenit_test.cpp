// The odd-events window TOKENIT run for real: the events of the file and of
// the readers, rewriting the file on closing, finding and changing the
// holders of a code, the follow list of started athletes.
#include "transponders/tokenit_dialogi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tunnistelista.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "timing/aikalista.h"
#include "transponders/emitkortit.h"
#include "transponders/oudot_tapahtumat.h"

namespace {

// A list line of a competitor: the name in its 32 places.
const std::string VIRTANEN = " 12; Virtanen Ville" + std::string(18, ' ');
const std::string KORHONEN = " 14; Korhonen Kalle" + std::string(18, ' ');

// Times of day are milliseconds from midnight: 9 * 3600000 + 5 * 60000 + 7089 = 32707089, which
// the list shows as 9:05:07.089.
constexpr std::int32_t K9_05_07_089 = 32707089;
constexpr std::int32_t K10_00_00 = 36000000;

// The closing commands the window asks its owner for, and the reader
// numbers it sends the main window.
std::vector<std::pair<WPARAM, LPARAM>> sulkupyynnot;
std::vector<LPARAM> luetut_numerot;

// Stands in for the owner: it notes the two messages the tests look for and lets the default
// procedure handle them. A posted message gets here when the queue is run, so tests call Pump
// before they look at the two vectors.
LRESULT Omistaja_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND) sulkupyynnot.emplace_back(wParam, lParam);
  if (viesti == WM_NUMERO_LUETTU) luetut_numerot.push_back(lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Opens the dialog for real over a race with one class, H21, and drives it through its controls.
// The prompts are answered by vastaaja_, and results are read back from the list boxes, the
// fields, the events file and the program's globals.
class Tokenit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();  // the string table
    Rekisteroi_Tokenit_Dialogi();
    Rekisteroi_Rekisteri_asetussivut();
    Lue_Tapahtumalajit();
    sulkupyynnot.clear();
    luetut_numerot.clear();
    // paaikkuna and Haku_Startanneista are globals shared with the rest of the program, so their
    // old values are kept here and put back in TearDown. Without that a test which changes them
    // would leak into the next one.
    aiempi_paaikkuna_ = paaikkuna;
    aiempi_haku_ = Haku_Startanneista;
    // The window takes its "started only" tick from this value. Zero makes every test start with
    // the box unticked and the follow list buttons disabled.
    Haku_Startanneista = 0;
    Vapauta_Aikarivit(false);
    // H21 is the first class made, so it is item 1 of the class combo, after "(ei)".
    // SeurantalistanNapit and LisaaKilpailijaTunnisteelle choose classes by these positions.
    h21_ = Tee_Testisarja("H21");
    omistaja_ = Luo_Testi_Ikkuna("TokenitOmistaja", Omistaja_Proseduuri);
  }
  void TearDown() override {
    // Destroying the dialog writes its list to the file and may raise a message, so it goes first,
    // while the responder and the base fixture are still in place. IsWindow covers tests that
    // never opened the window or have destroyed it themselves.
    if (IsWindow(d_)) DestroyWindow(d_);
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    // A dialog hook can hold references to locals of the test that set it, as in HienosaatoAukeaa,
    // so the hooks must not outlive the test.
    pftest::ClearDialogScripts();
    Vapauta_Aikarivit(false);
    Tyhjenna_Emitkortit();
    Haku_Startanneista = aiempi_haku_;
    paaikkuna = aiempi_paaikkuna_;
    Kisatesti::TearDown();
  }

  // Creates the dialog modeless, so control returns to the test at once. A failed assertion here
  // leaves this helper but not the test that called it.
  void Avaa() {
    d_ = CreateDialogParam(nullptr, "TOKENIT", omistaja_, DlgTokenit, 0);
    ASSERT_TRUE(IsWindow(d_));
  }
  // Adds a competitor to H21 and packs the two codes straight into the record, past the dialog.
  // Returns the competitor's place, or -1 if there is no record at it; an empty code stands for a
  // missing tag.
  int Kilpailija_Tunnisteilla(int numero, const char* nimi, const char* tag, const char* tag2 = "") {
    const int k = Lisaa_Kilpailija(h21_, numero, nimi, 0);
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    if (kilpailija == nullptr) return -1;
    std::string t1 = tag, t2 = tag2;
    Pakkaa_Tunnistin(kilpailija->Tag, t1.data(), static_cast<int>(t1.size()));
    Pakkaa_Tunnistin(kilpailija->Transponder2, t2.data(), static_cast<int>(t2.size()));
    return k;
  }
  // Reads the rows from top to bottom. LB_GETTEXT is given no buffer size, so rows must stay under
  // 300 characters. With no such control or window the count is 0 and the result is empty.
  std::vector<std::string> Rivit(int lista) const {
    std::vector<std::string> rivit;
    for (int i = 0, n = static_cast<int>(SendDlgItemMessage(d_, lista, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      char teksti[300] = "";
      SendDlgItemMessage(d_, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.push_back(teksti);
    }
    return rivit;
  }
  // The number stored with a row. For an event it is the kind of the event, such as 26, which the
  // row itself shows as words.
  LPARAM Data(int lista, int kohta) const {
    return static_cast<LPARAM>(SendDlgItemMessage(d_, lista, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  }
  std::string Teksti(int kentta) const {
    char teksti[300] = "";
    GetDlgItemText(d_, kentta, teksti, sizeof teksti);
    return teksti;
  }
  bool Kaytossa(int nappi) const { return IsWindowEnabled(GetDlgItem(d_, nappi)) != FALSE; }
  // LB_SETCURSEL moves the selection without telling the parent, so the notification a user's
  // click would cause is sent by hand. Pass LBN_DBLCLK for a double click.
  void Valitse(int lista, int kohta, WORD ilmoitus = LBN_SELCHANGE) {
    SendDlgItemMessage(d_, lista, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    SendMessage(d_, WM_COMMAND, MAKEWPARAM(lista, ilmoitus), reinterpret_cast<LPARAM>(GetDlgItem(d_, lista)));
  }
  // A reading as a reader sends it: the window frees the block.
  void Laheta(int laji, int alaosa, const std::string& teksti) {
    // The block has to come from Varaa_Muisti because ownership passes to the window with the
    // message. It must not be touched or freed here afterwards.
    auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
    ASSERT_NE(lohko, nullptr);
    std::memcpy(lohko, teksti.c_str(), teksti.size() + 1);
    // The kind of reading travels in the high word and the event number in the low word.
    // SendMessage returns after the window has handled it, so the list can be checked straight
    // away.
    SendMessage(d_, WM_TOKENIT_TAPAHTUMA, MAKEWPARAM(alaosa, laji), reinterpret_cast<LPARAM>(lohko));
  }
  // Beeps are logged among the prompts, so they are counted by kind.
  int Piippauksia() const {
    int n = 0;
    for (const Prompt& p : vastaaja_.shown) n += p.kind == PromptKind::Beep;
    return n;
  }
  std::string Tiedosto() const { return Lue_Tiedosto(Polku("oudot.tagit")); }

  // Answers prompts from a queue filled beforehand and logs each in shown. An answer must be
  // queued before the click that raises the prompt, since the prompt is answered inside that
  // click.
  pftest::ScriptedResponder vastaaja_;
  Tunnistelistan_Testi lista_;
  HWND d_ = nullptr;
  HWND omistaja_ = nullptr;
  int h21_ = 0;
  unsigned char aiempi_haku_ = 0;
  HWND aiempi_paaikkuna_ = nullptr;
};

TEST_F(Tokenit, AvautuuTiedostonTapahtumillaJaKirjoittaaNeSulkiessa) {
  // Both events go to the file before the window exists, so the rows checked below can have come
  // from the file alone.
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(16, "777", K10_00_00, 'A'), 1);
  Avaa();
  char otsikko[100] = "";
  GetWindowText(d_, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Tunnisteiden luenta");
  EXPECT_FALSE(Kaytossa(TOKENIT_VIESTIAJAT));
  EXPECT_EQ(IsDlgButtonChecked(d_, TOKENIT_POISTA_KASITELTY), BST_CHECKED);
  ASSERT_EQ(Rivit(TOKENIT_TAPAHTUMAT),
            (std::vector<std::string>{"9:05:07.089\tT\t04ABCDEF\tEi sopivaa kilpailijaa",
                                      "10:00:00.000\tA\t777\tUrheilijaa ei ole"}));
  // The kind must survive as a number next to its text: closing writes it in brackets, as (26) and
  // (16).
  EXPECT_EQ(Data(TOKENIT_TAPAHTUMAT, 0), 26);
  EXPECT_EQ(Data(TOKENIT_TAPAHTUMAT, 1), 16);

  // An event of the reporting goes to the top; one a reader thread appends
  // to the file meanwhile is kept too.
  Laheta(TOKENIT_TAPAHTUMA, 27, "10:00:01.000\tB\t555\tEi sopivaa aktiivista");
  // This line reaches the file after the window has read it, so the list does not know of it.
  // Closing must therefore take such lines along instead of simply overwriting the file with the
  // list.
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "888", K10_00_00, 'C'), 1);
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT).front(), "10:00:01.000\tB\t555\tEi sopivaa aktiivista");
  EXPECT_EQ(Data(TOKENIT_TAPAHTUMAT, 0), 27);

  vastaaja_.Queue(IDYES);
  pftest::Click(d_, TOKENIT_VALMIS);
  ASSERT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Lopetat tältä erää"});
  EXPECT_EQ(vastaaja_.shown[0].caption, "Tunnistelistalla on käsittelemättömiä !!");
  // The list comes first, from the top row down, with semicolons and the kind in brackets. The
  // line added behind the window's back follows in the tabbed form in which it was recorded.
  EXPECT_EQ(Tiedosto(),
            "10:00:01.000;B;555;(27)\n"
            "9:05:07.089;T;04ABCDEF;(26)\n"
            "10:00:00.000;A;777;(16)\n"
            "10:00:00.000\tC\t888\t(26) Ei sopivaa kilpailijaa\n");
  // The close request is counted after the queue has run, so Pump has to come before the check.
  pftest::Pump();
  ASSERT_EQ(sulkupyynnot.size(), 1u);
  EXPECT_EQ(sulkupyynnot[0].first, 40074u);
  EXPECT_EQ(sulkupyynnot[0].second, 16);

  // Opened again, all four come back.
  DestroyWindow(d_);
  // The file now mixes semicolon and tabbed lines, and both must be read into the same kind of
  // row. Four rows also show that destroying the window after "Valmis" wrote nothing twice.
  Avaa();
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT),
            (std::vector<std::string>{"10:00:01.000\tB\t555\tEi sopivaa aktiivista",
                                      "9:05:07.089\tT\t04ABCDEF\tEi sopivaa kilpailijaa",
                                      "10:00:00.000\tA\t777\tUrheilijaa ei ole",
                                      "10:00:00.000\tC\t888\tEi sopivaa kilpailijaa"}));
}

TEST_F(Tokenit, EiVastausJattaaAuki) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  // Kept as raw text, so the comparison at the end also catches a rewrite that holds the same
  // event in another form.
  const std::string ennen = Tiedosto();
  Avaa();
  vastaaja_.Queue(IDNO);
  pftest::Click(d_, TOKENIT_VALMIS);
  // Without running the queue a posted close request would go unseen, and the check for none would
  // pass for the wrong reason.
  pftest::Pump();
  EXPECT_TRUE(sulkupyynnot.empty());
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT).size(), 1u);
  EXPECT_EQ(Tiedosto(), ennen);
}

// An empty list leaves no file behind and asks nothing.
TEST_F(Tokenit, TyhjaListaPoistaaTiedoston) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  Avaa();
  vastaaja_.Queue(IDYES);
  pftest::Click(d_, TOKENIT_TYHJAA);
  ASSERT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Tyhjäät listan"});
  EXPECT_TRUE(Rivit(TOKENIT_TAPAHTUMAT).empty());
  pftest::Click(d_, TOKENIT_VALMIS);
  // Still the one prompt from emptying the list: with no events left "Valmis" closes without a
  // question.
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Polku("oudot.tagit")));
  pftest::Pump();
  EXPECT_EQ(sulkupyynnot.size(), 1u);
}

// A file that cannot be written is told and the window keeps its events.
TEST_F(Tokenit, KirjoittamatonTiedostoKerrotaanJaIkkunaJaaAuki) {
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  // A directory of the same name makes opening the file for writing fail. It is made after the
  // window has opened, so reading at the start is not disturbed.
  std::filesystem::create_directory(Polku("oudot.tagit"));
  vastaaja_.Queue(IDYES);
  pftest::Click(d_, TOKENIT_VALMIS);
  // The first text is the question about unhandled events, answered yes; the second is the
  // failure. The yes must not close the window when the write fails.
  ASSERT_EQ(vastaaja_.Texts().size(), 2u);
  EXPECT_EQ(vastaaja_.Texts()[1],
            "Outojen tapahtumien tiedostoa oudot.tagit ei voitu kirjoittaa. Tapahtumat ovat yhä ikkunassa.");
  pftest::Pump();
  EXPECT_TRUE(sulkupyynnot.empty());
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT).size(), 1u);
}

// Closed by the main window's command, the list still goes to the file.
TEST_F(Tokenit, TuhottuIkkunaKirjoittaaListan) {
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  // No answer is queued, because destroying the window asks nothing; it just writes the list.
  DestroyWindow(d_);
  EXPECT_EQ(Tiedosto(), "10:00:01.000;B;555;(26)\n");
}

// Going away, the window cannot keep its events: the message says they
// are lost, not that they are still in it.
TEST_F(Tokenit, TuhottaessaKirjoittamatonTiedostoKerrotaanMenetetyksi) {
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  std::filesystem::create_directory(Polku("oudot.tagit"));
  DestroyWindow(d_);
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{
                                   "Outojen tapahtumien tiedostoa oudot.tagit ei voitu kirjoittaa. "
                                   "Ikkunan tapahtumat menetettiin."});
}

// After "&Valmis" has written the list, an event that still reaches the
// window before it is gone is written with the rest, none lost.
TEST_F(Tokenit, ValmiinJalkeenTullutTapahtumaEiHavitaAiempia) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  Avaa();
  // New events go on top, so after these two the order is 556, 555 and then the event from the
  // file.
  Laheta(TOKENIT_TAPAHTUMA, 27, "10:00:01.000\tB\t555\tEi sopivaa aktiivista");
  Laheta(TOKENIT_TAPAHTUMA, 27, "10:00:02.000\tB\t556\tEi sopivaa aktiivista");
  vastaaja_.Queue(IDYES);
  pftest::Click(d_, TOKENIT_VALMIS);
  ASSERT_EQ(Tiedosto(),
            "10:00:02.000;B;556;(27)\n"
            "10:00:01.000;B;555;(27)\n"
            "9:05:07.089;T;04ABCDEF;(26)\n");
  // The queue has not been run since "Valmis", so the window is still there and takes the event.
  // Destroying it must write the list again in full: the three lines already in the file appear
  // once each, below the new one.
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:03.000\tB\t557\tEi sopivaa kilpailijaa");
  DestroyWindow(d_);
  EXPECT_EQ(Tiedosto(),
            "10:00:03.000;B;557;(26)\n"
            "10:00:02.000;B;556;(27)\n"
            "10:00:01.000;B;555;(27)\n"
            "9:05:07.089;T;04ABCDEF;(26)\n");
}

// Events a reader posted that the window never took go to the file when the
// window goes, and their blocks are freed.
TEST_F(Tokenit, TuhotunIkkunanJonossaOlleetTapahtumatTiedostoon) {
  Avaa();
  for (const char* rivi : {"10:00:01.000\tB\t555\tEi sopivaa aktiivista", "10:00:02.000\tB\t556\tEi sopivaa aktiivista"}) {
    auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, std::strlen(rivi) + 1));
    ASSERT_NE(lohko, nullptr);
    std::memcpy(lohko, rivi, std::strlen(rivi) + 1);
    // Posted, not sent: with no Pump before DestroyWindow the messages are still queued when the
    // window goes. The window has to collect them itself, or both events and their blocks would be
    // lost.
    ASSERT_TRUE(PostMessage(d_, WM_TOKENIT_TAPAHTUMA, MAKEWPARAM(27, TOKENIT_TAPAHTUMA), reinterpret_cast<LPARAM>(lohko)));
  }
  DestroyWindow(d_);
  // Events collected from the queue are written in the order they were posted, 555 before 556.
  // Events the window takes normally end up with the newest on top.
  EXPECT_EQ(Tiedosto(),
            "10:00:01.000;B;555;(27)\n"
            "10:00:02.000;B;556;(27)\n");
}

TEST_F(Tokenit, SamaKoodiKahdestiListataanKerranJaPiippaa) {
  const int k = Kilpailija_Tunnisteilla(12, "Virtanen Ville", "123456");
  ASSERT_GE(k, 0);
  Avaa();
  // A code reading makes a row of the bare code, without time or channel, and fills the fields
  // with its holder. The first reading is silent; the repeat adds no row and beeps instead.
  Laheta(TOKENIT_ECB, 0, "123456");
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT), std::vector<std::string>{"123456"});
  EXPECT_EQ(Piippauksia(), 0);
  EXPECT_EQ(Teksti(TOKENIT_NIMI), "Virtanen Ville");
  EXPECT_EQ(Teksti(TOKENIT_BIB), "12");
  EXPECT_EQ(Teksti(TOKENIT_TAG), "123456");
  Laheta(TOKENIT_ECB, 0, "123456");
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT), std::vector<std::string>{"123456"});
  EXPECT_EQ(Piippauksia(), 1);

  // An Emit frame: the card number of bytes 2 to 4; kind 0 is ignored.
  std::string kehys(EMIT_KEHYS, '\0');
  // The card number is stored low byte first: 0x39 + 0x30 * 256 + 0 * 65536 = 12345. Byte 4 keeps
  // the zero it was filled with.
  kehys[2] = '\x39';
  kehys[3] = '\x30';
  // A frame is binary with zero bytes inside and no end mark, so it is copied by its size and not
  // as text.
  auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, kehys.size()));
  std::memcpy(lohko, kehys.data(), kehys.size());
  SendMessage(d_, WM_TOKENIT_TAPAHTUMA, MAKEWPARAM(0, 1), reinterpret_cast<LPARAM>(lohko));
  Laheta(0, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT), (std::vector<std::string>{"12345", "123456"}));
}

TEST_F(Tokenit, TapahtumanValintaJaPoisto) {
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  Laheta(TOKENIT_TAPAHTUMA, 27, "10:00:02.000\tB\t666\tEi sopivaa aktiivista");
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:03.000\tC\t555\tEi sopivaa kilpailijaa");
  // The newest is on top, so the rows are 555 from channel C, 666 and 555 from channel B. Row 1 is
  // 666, and choosing it fills both the code and the filter field.
  Valitse(TOKENIT_TAPAHTUMAT, 1);
  EXPECT_EQ(Teksti(TOKENIT_KOODI), "666");
  EXPECT_EQ(Teksti(TOKENIT_SUODATIN), "666");
  pftest::TypeText(d_, TOKENIT_SUODATIN, "555");
  pftest::Click(d_, TOKENIT_HAE_TAPAHTUMAT);
  // The filter field decides the search, not the chosen row, which is still 666. Matches keep the
  // order of the event list and show time and channel.
  EXPECT_EQ(Rivit(TOKENIT_LISTA), (std::vector<std::string>{"10:00:03.000;C", "10:00:01.000;B"}));
  // Removes the chosen row 1, the 666. The selection stays at position 1, where the older 555 has
  // moved up, and the code field follows it.
  pftest::Click(d_, TOKENIT_POISTA);
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT).size(), 2u);
  EXPECT_EQ(SendDlgItemMessage(d_, TOKENIT_TAPAHTUMAT, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Teksti(TOKENIT_KOODI), "555");
}

TEST_F(Tokenit, ValittuAjanottoonTekeeKilpailijanRivin) {
  const int k = Kilpailija_Tunnisteilla(12, "Virtanen Ville", "555");
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.250\tB\t555\tEi sopivaa kilpailijaa");
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:02.000\tC\t999\tEi sopivaa kilpailijaa");
  // 999 came last and is row 0, so row 1 is Virtanen's 555.
  Valitse(TOKENIT_TAPAHTUMAT, 1);
  pftest::Click(d_, TOKENIT_AJANOTTOON);
  ASSERT_NE(Etsi_Kilpailijan_Aikarivi(k), nullptr);
  const Ruutuaika* rivi = Etsi_Kilpailijan_Aikarivi(k);
  // 10:00:01.250 is 10 * 3600000 + 1250 = 36001250 milliseconds. The row must carry the time of
  // the reading, not the time of the click.
  EXPECT_EQ(rivi->aika, 36001250);
  EXPECT_EQ(rivi->kanava, 'B');
  EXPECT_STREQ(rivi->koodi, "555");
  EXPECT_NE(rivi->liput & RIVI_LAITTEELTA, 0);
  // "Poista käsitelty" took it away and chose the one left.
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT), std::vector<std::string>{"10:00:02.000\tC\t999\tEi sopivaa kilpailijaa"});
  EXPECT_EQ(SendDlgItemMessage(d_, TOKENIT_TAPAHTUMAT, LB_GETCURSEL, 0, 0), 0);

  // A code nobody holds waits in a row without competitor; unticked it stays listed.
  CheckDlgButton(d_, TOKENIT_POISTA_KASITELTY, BST_UNCHECKED);
  const int ennen = Aikarivien_Maara();
  // A double click does the same as the button. The total grows by one while Virtanen still has
  // one row, so the new row for 999 belongs to somebody else or nobody.
  Valitse(TOKENIT_TAPAHTUMAT, 0, LBN_DBLCLK);
  EXPECT_EQ(Aikarivien_Maara(), ennen + 1);
  EXPECT_EQ(Laske_Kilpailijan_Aikarivit(k), 1);
  EXPECT_EQ(Rivit(TOKENIT_TAPAHTUMAT).size(), 1u);
}

TEST_F(Tokenit, HaeTagJaEtsiNumerolla) {
  Kilpailija_Tunnisteilla(12, "Virtanen Ville", "555");
  // Korhonen has 555 as the second tag, so the search below must look at both tags of a competitor
  // to find two holders.
  Kilpailija_Tunnisteilla(14, "Korhonen Kalle", "777", "555");
  Avaa();
  pftest::Click(d_, TOKENIT_HAE_TAG);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Tunnistenumero puuttuu");
  pftest::TypeText(d_, TOKENIT_KOODI, "555");
  pftest::Click(d_, TOKENIT_HAE_TAG);
  EXPECT_EQ(Rivit(TOKENIT_LOYDETYT), (std::vector<std::string>{VIRTANEN, KORHONEN}));
  EXPECT_EQ(Teksti(TOKENIT_TILA), "2 urheilijaa");
  // With several holders the fields show the first one found.
  EXPECT_EQ(Teksti(TOKENIT_NIMI), "Virtanen Ville");
  pftest::TypeText(d_, TOKENIT_KOODI, "4444");
  pftest::Click(d_, TOKENIT_HAE_TAG);
  EXPECT_TRUE(Rivit(TOKENIT_LOYDETYT).empty());
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Ei löydy");

  // A search by number replaces the earlier result, and both tags of the competitor found go to
  // their fields.
  pftest::TypeText(d_, TOKENIT_NUMERO, "14");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  EXPECT_EQ(Rivit(TOKENIT_LOYDETYT), std::vector<std::string>{KORHONEN});
  EXPECT_EQ(Teksti(TOKENIT_TAG), "777");
  EXPECT_EQ(Teksti(TOKENIT_TAG2), "555");
}

TEST_F(Tokenit, TunnistimenKiinnitys) {
  // One case of attaching: the tags before, the code typed, the message expected and the tags
  // after. A free first tag is filled before a free second; with both taken the first is replaced.
  // A code already held in either place, or an empty one, changes nothing.
  struct Tapaus {
    const char* tag;
    const char* tag2;
    const char* koodi;
    const char* viesti;
    const char* uusi_tag;
    const char* uusi_tag2;
  } tapaukset[] = {
      {"", "", "4321", "Tunniste on lisätty", "4321", ""},
      {"111", "", "4321", "Tunniste 2 on lisätty", "111", "4321"},
      {"111", "222", "4321", "Tunniste on vaihdettu", "4321", "222"},
      {"111", "4321", "4321", "Tunnistenumero oli jo", "111", "4321"},
      {"111", "", "", "Tunnistenumero on liian lyhyt", "111", ""},
  };
  int numero = 20;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.viesti);
    // Each case gets a competitor and a window of its own, numbers 21 to 25, so tags attached in
    // one case cannot affect the next.
    const int k = Kilpailija_Tunnisteilla(++numero, "Testi", t.tag, t.tag2);
    Avaa();
    pftest::TypeText(d_, TOKENIT_NUMERO, std::to_string(numero));
    pftest::Click(d_, TOKENIT_ETSI_NRO);
    pftest::TypeText(d_, TOKENIT_KOODI, t.koodi);
    pftest::Click(d_, TOKENIT_KIINNITA);
    EXPECT_EQ(Teksti(TOKENIT_TILA), t.viesti);
    char teksti[21] = "";
    Pura_Pakattu_Tunnus(teksti, Kilpailija_Paikassa(k)->Tag, TUNNISTEEN_PITUUS);
    EXPECT_STREQ(teksti, t.uusi_tag);
    Pura_Pakattu_Tunnus(teksti, Kilpailija_Paikassa(k)->Transponder2, TUNNISTEEN_PITUUS);
    EXPECT_STREQ(teksti, t.uusi_tag2);
    DestroyWindow(d_);
  }
  // A fresh window has nobody chosen, so even a code of good length is refused.
  Avaa();
  pftest::TypeText(d_, TOKENIT_KOODI, "4321");
  pftest::Click(d_, TOKENIT_KIINNITA);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Urheilija pitää olla valittuna");
}

// A followed competitor given a tag here is found under it at once.
TEST_F(Tokenit, KiinnitettyTunnistinLoytyySeurannassa) {
  const int k = Kilpailija_Tunnisteilla(12, "Virtanen Ville", "111");
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  Avaa();
  pftest::TypeText(d_, TOKENIT_NUMERO, "12");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  pftest::TypeText(d_, TOKENIT_KOODI, "4321");
  pftest::Click(d_, TOKENIT_KIINNITA);
  // The follow list is searched by code. Virtanen joined it with 111, so attaching 4321 has to
  // update the list as well as the record for this lookup to give k.
  EXPECT_EQ(Tunnistelistalla("4321"), k);
}

TEST_F(Tokenit, LisaaKilpailijaTunnisteelle) {
  const int d21 = Tee_Testisarja("D21", 100);
  Kilpailija_Tunnisteilla(57, "Virtanen Ville", "111");
  Avaa();
  // With no class chosen nobody can be added; the reason is shown in the name field, not on the
  // status line.
  pftest::TypeText(d_, TOKENIT_KOODI, "4321");
  pftest::Click(d_, TOKENIT_LISAA_KILPAILIJA);
  EXPECT_EQ(Teksti(TOKENIT_NIMI), "Ei valittua sarjaa");
  pftest::ChooseComboItem(d_, TOKENIT_SARJA, 2);  // "(ei)", H21, D21
  pftest::Click(d_, TOKENIT_LISAA_KILPAILIJA);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Tunniste on lisätty");
  // The new competitor gets the next number after the one in use: 57 gives 58.
  const int uusi = Etsi_Kilpailija_Numerolla(58, 0);
  ASSERT_GE(uusi, 0);
  const Kilpailija* k = Kilpailija_Paikassa(uusi);
  EXPECT_EQ(std::string(k->Name, 4), "Uusi");
  EXPECT_EQ(k->ClassID, d21);
  char teksti[21] = "";
  Pura_Pakattu_Tunnus(teksti, k->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "4321");
  EXPECT_EQ(Teksti(TOKENIT_NIMI), "Uusi");
}

TEST_F(Tokenit, ViestiajatKortilta) {
  // The relay button depends on the class of the chosen team, so H21 is made a relay class with
  // three legs before the window opens.
  sarjat[h21_].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[h21_].Legs = 3;
  Kilpailija_Tunnisteilla(5, "Joukkue", "");
  Avaa();
  EXPECT_FALSE(Kaytossa(TOKENIT_VIESTIAJAT));
  pftest::TypeText(d_, TOKENIT_NUMERO, "5");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  Valitse(TOKENIT_LOYDETYT, 0);
  EXPECT_TRUE(Kaytossa(TOKENIT_VIESTIAJAT));
  pftest::TypeText(d_, TOKENIT_TAG, "123");
  pftest::Click(d_, TOKENIT_VIESTIAJAT);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Tunnistenumero on liian lyhyt");
  pftest::TypeText(d_, TOKENIT_TAG, "204060");
  pftest::Click(d_, TOKENIT_VIESTIAJAT);
  // No card is stored yet, but the tag has the right length and is written to the team before the
  // card is looked for. The record therefore holds 204060 even though the search failed.
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Tagille ei löytynyt leimauksia");
  char teksti[21] = "";
  Pura_Pakattu_Tunnus(teksti, Kilpailija_Paikassa(Etsi_Kilpailija_Numerolla(5, 0))->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "204060");
  Emitkortti kortti{};
  // A card with nothing but its number is enough for the second click to succeed.
  kortti.numero = 204060;
  ASSERT_TRUE(Talleta_Emitkortti(kortti));
  pftest::Click(d_, TOKENIT_VIESTIAJAT);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Viestin vaihtoajat saatu tagiltä OK");
}

// A tag that is not a card number in whole finds no card: "04ABCDEF" is
// not card 4, nor a number past 24 bits the card its low bits make.
TEST_F(Tokenit, ViestiajatVainKokonaanKortinNumerosta) {
  sarjat[h21_].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[h21_].Legs = 3;
  Kilpailija_Tunnisteilla(5, "Joukkue", "");
  Emitkortti kortti{};
  kortti.numero = 4;
  ASSERT_TRUE(Talleta_Emitkortti(kortti));
  Avaa();
  pftest::TypeText(d_, TOKENIT_NUMERO, "5");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  Valitse(TOKENIT_LOYDETYT, 0);
  // The second value is 4294967296 + 4, so cutting it to 32 or 24 bits would leave 4, the stored
  // card. The first starts with digits that a lenient conversion would read as 4.
  for (const char* tag : {"04ABCDEF", "4294967300"}) {
    // Both passes expect the same message, so the line is cleared first; otherwise the text of the
    // first pass would satisfy the second.
    SetDlgItemText(d_, TOKENIT_TILA, "");
    pftest::TypeText(d_, TOKENIT_TAG, tag);
    pftest::Click(d_, TOKENIT_VIESTIAJAT);
    EXPECT_EQ(Teksti(TOKENIT_TILA), "Tagille ei löytynyt leimauksia") << tag;
  }
  // Leading zeros are fine: the text is a number in whole, its value is 4, and four characters are
  // long enough.
  pftest::TypeText(d_, TOKENIT_TAG, "0004");
  pftest::Click(d_, TOKENIT_VIESTIAJAT);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Viestin vaihtoajat saatu tagiltä OK");
}

// Four blanks are no tag: the team keeps the one it has.
TEST_F(Tokenit, ViestiajatTyhjaTunnisteEiPyyhiVanhaa) {
  sarjat[h21_].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int k = Kilpailija_Tunnisteilla(5, "Joukkue", "204060");
  ASSERT_GE(k, 0);
  Avaa();
  pftest::TypeText(d_, TOKENIT_NUMERO, "5");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  Valitse(TOKENIT_LOYDETYT, 0);
  // Four characters would pass a plain length check, so blanks must be left out of the count.
  pftest::TypeText(d_, TOKENIT_TAG, "    ");
  pftest::Click(d_, TOKENIT_VIESTIAJAT);
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Tunnistenumero on liian lyhyt");
  char teksti[21] = "";
  Pura_Pakattu_Tunnus(teksti, Kilpailija_Paikassa(k)->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "204060");
}

// The list also shows the events of a code: chosen and "removed", they
// take no followed athlete off the list.
TEST_F(Tokenit, TapahtumarivitEivatPoistaSeurattavia) {
  const int a = Kilpailija_Tunnisteilla(12, "Virtanen Ville", "111");
  const int b = Kilpailija_Tunnisteilla(14, "Korhonen Kalle", "222");
  // The places 0 and 1 matter: they equal the numbers of the two event rows listed below. A
  // removal that took a row number for a competitor's place would drop exactly these two.
  ASSERT_EQ(a, 0);
  ASSERT_EQ(b, 1);
  ASSERT_EQ(Lisaa_Tunnistelistaan(a), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(b), 0);
  Avaa();
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:01.000\tB\t555\tEi sopivaa kilpailijaa");
  Laheta(TOKENIT_TAPAHTUMA, 26, "10:00:02.000\tB\t555\tEi sopivaa kilpailijaa");
  pftest::TypeText(d_, TOKENIT_SUODATIN, "555");
  pftest::Click(d_, TOKENIT_HAE_TAPAHTUMAT);
  ASSERT_EQ(Rivit(TOKENIT_LISTA).size(), 2u);
  // The list allows several choices, so rows are chosen with LB_SETSEL and not with LB_SETCURSEL.
  SendDlgItemMessage(d_, TOKENIT_LISTA, LB_SETSEL, TRUE, 0);
  SendDlgItemMessage(d_, TOKENIT_LISTA, LB_SETSEL, TRUE, 1);
  pftest::Click(d_, TOKENIT_POISTA_LISTALTA);
  EXPECT_EQ(On_Tunnistelistassa(a), 1);
  EXPECT_EQ(On_Tunnistelistassa(b), 1);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "0 tunnistinta vähemmän");
}

TEST_F(Tokenit, SeurantalistanNapit) {
  const int a = Kilpailija_Tunnisteilla(12, "Virtanen Ville", "111");
  const int b = Kilpailija_Tunnisteilla(14, "Korhonen Kalle", "222");
  const int tyhja = Kilpailija_Tunnisteilla(16, "Ilman Tunnistetta", "");
  Avaa();
  EXPECT_EQ(IsDlgButtonChecked(d_, TOKENIT_VAIN_STARTANNEET), BST_UNCHECKED);
  for (int nappi : {TOKENIT_LISTAA, TOKENIT_SARJA_LAHTENEEKSI, TOKENIT_URHEILIJA_LAHTENEEKSI})
    EXPECT_FALSE(Kaytossa(nappi));
  pftest::Click(d_, TOKENIT_VAIN_STARTANNEET);
  EXPECT_EQ(Haku_Startanneista, 1);
  for (int nappi : {TOKENIT_LISTAA, TOKENIT_SARJA_LAHTENEEKSI, TOKENIT_URHEILIJA_LAHTENEEKSI})
    EXPECT_TRUE(Kaytossa(nappi));

  pftest::Click(d_, TOKENIT_SARJA_LAHTENEEKSI);
  EXPECT_EQ(Teksti(TOKENIT_NIMI), "Valitse sarja");
  // Virtanen is followed beforehand and the third competitor has no tag, so adding the whole class
  // of three counts one new athlete, Korhonen.
  ASSERT_EQ(Lisaa_Tunnistelistaan(a), 0);
  pftest::ChooseComboItem(d_, TOKENIT_SARJA, 1);
  pftest::Click(d_, TOKENIT_SARJA_LAHTENEEKSI);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "1 urheilijaa lisätty");
  EXPECT_EQ(On_Tunnistelistassa(b), 1);
  EXPECT_EQ(On_Tunnistelistassa(tyhja), 0) << "both tags empty: never followed";

  pftest::Click(d_, TOKENIT_LISTAA);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "2 urheilijaa");
  std::vector<std::string> rivit = Rivit(TOKENIT_LISTA);
  // The order of the follow list is not part of what is tested, so the rows are sorted; " 12" then
  // comes before " 14".
  std::sort(rivit.begin(), rivit.end());
  EXPECT_EQ(rivit, (std::vector<std::string>{VIRTANEN, KORHONEN}));

  pftest::TypeText(d_, TOKENIT_NUMERO, "14");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  pftest::Click(d_, TOKENIT_URHEILIJA_LAHTENEEKSI);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "Urheilija oli jo");
  pftest::TypeText(d_, TOKENIT_NUMERO, "16");
  pftest::Click(d_, TOKENIT_ETSI_NRO);
  pftest::Click(d_, TOKENIT_URHEILIJA_LAHTENEEKSI);
  // A competitor without tags cannot be followed and gets the same answer as one already on the
  // list.
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "Urheilija oli jo");

  pftest::Click(d_, TOKENIT_POISTA_LISTALTA);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "Valitse poistettavat");
  pftest::Click(d_, TOKENIT_LISTAA);
  // The list order is open, so Korhonen's row is looked up before it is chosen.
  const int kohta_b = Rivit(TOKENIT_LISTA)[0] == KORHONEN ? 0 : 1;
  SendDlgItemMessage(d_, TOKENIT_LISTA, LB_SETSEL, TRUE, kohta_b);
  pftest::Click(d_, TOKENIT_POISTA_LISTALTA);
  EXPECT_EQ(Teksti(TOKENIT_LISTAN_TILA), "1 tunnistinta vähemmän");
  EXPECT_EQ(Rivit(TOKENIT_LISTA), std::vector<std::string>{VIRTANEN});
  EXPECT_EQ(On_Tunnistelistassa(b), 0);

  pftest::Click(d_, TOKENIT_VAIN_STARTANNEET);
  EXPECT_EQ(Haku_Startanneista, 0);
  EXPECT_FALSE(Kaytossa(TOKENIT_LISTAA));
}

TEST_F(Tokenit, TunnistinLahettaaNumeronPaaikkunalle) {
  // The number goes to the main window, so the test's owner window takes that place; TearDown puts
  // the old one back.
  paaikkuna = omistaja_;
  Avaa();
  pftest::TypeText(d_, TOKENIT_KOODI, "12");
  pftest::Click(d_, TOKENIT_TUNNISTIN);
  pftest::Pump();
  // Two characters are too short to be sent, while the three of 123 are enough.
  EXPECT_TRUE(luetut_numerot.empty());
  pftest::TypeText(d_, TOKENIT_KOODI, "123");
  pftest::Click(d_, TOKENIT_TUNNISTIN);
  pftest::Pump();
  EXPECT_EQ(luetut_numerot, std::vector<LPARAM>{123});
  EXPECT_EQ(Teksti(TOKENIT_TILA), "Testisanoma lähetetty");
}

TEST_F(Tokenit, HienosaatoAukeaa) {
  bool avattu = false;
  // The hook catches the dialog by its template name and stands in for a user, noting that it was
  // opened.
  pftest::OnDialog("HIENOSAATO", [&](HWND) { avattu = true; });
  Avaa();
  pftest::Click(d_, TOKENIT_HIENOSAATO);
  EXPECT_TRUE(avattu);
}

TEST_F(Tokenit, KuvaIkkunasta) {
  Kilpailija_Tunnisteilla(12, "Virtanen Ville", "555");
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(15, "777", K10_00_00, 'A'), 1);
  Avaa();
  // Fills the window with file events, a reader's event and a found competitor, so the picture
  // shows its parts in use.
  Laheta(TOKENIT_TAPAHTUMA, 27, "10:00:01.000\tB\t555\tEi sopivaa aktiivista");
  Valitse(TOKENIT_TAPAHTUMAT, 0);
  pftest::Click(d_, TOKENIT_HAE_TAG);
  const std::string kuva = pftest::SavePicture(d_, "TOKENIT");
  EXPECT_FALSE(kuva.empty());
  EXPECT_TRUE(std::filesystem::exists(kuva));
}

}  // namespace
