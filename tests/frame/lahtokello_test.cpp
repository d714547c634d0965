// The start clock on the PC driven by the competition clock: the countdown,
// the voices and the start colour second by second, the start gates of the
// start boxes on pseudo-terminals, the settings in [Lähtökello] and the
// settings dialog LAHTIS.
#include "frame/lahtokello.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/serial.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

SYSTEMTIME kello_nyt{};
void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}

void Aseta_Kello(int h, int min, int s) {
  kello_nyt = SYSTEMTIME{};
  kello_nyt.wYear = 2026;
  kello_nyt.wMonth = 6;
  kello_nyt.wDay = 13;
  kello_nyt.wHour = static_cast<WORD>(h);
  kello_nyt.wMinute = static_cast<WORD>(min);
  kello_nyt.wSecond = static_cast<WORD>(s);
}

LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

constexpr std::uint32_t K10_00_00 = 36000000;
constexpr COLORREF TAUSTA = 0xFFFFFF;
constexpr COLORREF LAHTOVARI = 0x00FFFF;
constexpr int SPRINTBOX_PORTTI = 3;
constexpr int BOX_PORTTI = 4;
const char* const OSIO = "Lähtökello";

class Lahtokello : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    fisraja_ = Fisraja;
    Fisraja = 3000;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    Aseta_Kello(9, 59, 50);
    lahtokelloasetukset = Lahtokelloasetukset{};
    lahtokellon_lahtija = -1;
    for (int i : {SPRINTBOX_PORTTI, BOX_PORTTI}) tallessa_[i == BOX_PORTTI] = Tallessa::Ota(kellolaitteet[i]);
    paaikkuna = Luo_Testi_Ikkuna("LahtokelloPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    SetMenu(paaikkuna, LoadMenu(GetModuleHandle(nullptr), "TULOS"));
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    if (IsWindow(lahtokellonaytto)) DestroyWindow(lahtokellonaytto);
    lahtokellonaytto = nullptr;
    lahtokellon_lahtija = -1;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    for (int i : {SPRINTBOX_PORTTI, BOX_PORTTI}) tallessa_[i == BOX_PORTTI].Palauta(kellolaitteet[i]);
    lahtokelloasetukset = Lahtokelloasetukset{};
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Fisraja = fisraja_;
    AIKAERO = aikaero_;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // What a test changes in a device port, put back afterwards.
  struct Tallessa {
    int tila = -1;
    std::int16_t malli = 0;
    HANDLE kahva = INVALID_HANDLE_VALUE;
    std::uint32_t liput = 0;
    static Tallessa Ota(const Kellolaite& p) {
      return Tallessa{p.tila.load(), p.Laitemalli, p.sarjaportti, static_cast<std::uint32_t>(p.yhteysliput)};
    }
    void Palauta(Kellolaite& p) const {
      if (p.sarjaportti != kahva && p.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(p.sarjaportti);
      p.sarjaportti = kahva;
      p.tila.store(tila);
      p.Laitemalli = malli;
      p.yhteysliput = static_cast<decltype(p.yhteysliput)>(liput);
    }
  };

  // A running start box of the model on the port, its line a pseudo-terminal.
  static void Laatikko(int portti, int malli, const Pseudopaate& pty) {
    ASSERT_TRUE(pty.Auki());
    Kellolaite& p = kellolaitteet[portti];
    p.sarjaportti =
        CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(p.sarjaportti, INVALID_HANDLE_VALUE);
    p.Laitemalli = static_cast<std::int16_t>(malli);
    p.yhteysliput = YHTEYS_SARJA;
    p.tila.store(0);
  }

  int Lahtija(int numero, const char* nimi, std::uint32_t lahto, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja ? sarja : sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Starttime = lahto;
    return k;
  }

  // Opens the display as the menu command does, the question answered Yes.
  HWND Avaa() {
    CmdStarttaaLahtokello(paaikkuna, 40080, 40080, 0);
    pftest::Pump();
    return lahtokellonaytto;
  }
  // One tick of the main window's one-second timer at the time.
  void Sekunti(int h, int min, int s) {
    Aseta_Kello(h, min, s);
    MsgSekuntiajastin(paaikkuna, WM_TIMER, SEKUNTIAJASTIN, 0);
    pftest::Pump();
  }
  // The gate timer is a real one: a timer shortened to 1 ms may already have
  // fired by itself while the second was handled. Either way it fires once.
  void Porttiajastin() {
    if (pftest::TimerRunning(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN))
      pftest::FireTimer(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN);
    pftest::Pump();
  }
  static std::vector<std::string> Aanet(const pftest::ScriptedResponder& vastaaja) {
    std::vector<std::string> aanet;
    for (const Prompt& p : vastaaja.shown)
      if (p.kind == PromptKind::Sound) aanet.push_back(p.text);
    return aanet;
  }
  static COLORREF Pohja() { return pftest::BackingPixel(lahtokellonaytto, 2, 2); }
  static std::string Valikkoteksti() {
    char t[64] = "";
    GetMenuString(GetMenu(paaikkuna), 40080, t, sizeof t, MF_BYCOMMAND);
    return t;
  }
  static std::string Teksti(HWND d, int id) {
    char t[300] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  std::string Ini(const char* avain) const {
    char t[300] = "";
    GetPrivateProfileString(OSIO, avain, "(puuttuu)", t, sizeof t, ini_polku);
    return t;
  }

  int sarja_ = 0;
  std::int32_t aikaero_ = 0;
  int fisraja_ = 0;
  Tallessa tallessa_[2];
};

const std::string VALMIUS = "c:\\vantra\\lahtokello\\paikoillenne.wav";
const std::string NYT = "c:\\vantra\\lahtokello\\nyt.wav";

TEST_F(Lahtokello, LaskeeLahtoonAanineenJaLahtovareineen) {
  pftest::ScriptedResponder vastaaja;
  // Smaller text than the defaults, so that the picture holds the name too.
  WritePrivateProfileString(OSIO, "Korkeus", "48", ini_polku);
  WritePrivateProfileString(OSIO, "Numero", "10, 300", ini_polku);
  WritePrivateProfileString(OSIO, "Nimi", "10, 380", ini_polku);
  Lahtija(12, "Ensimmäinen Eeva", K10_00_00);
  Lahtija(13, "Toinen Taavi", K10_00_00 + 30000);
  ASSERT_NE(Avaa(), nullptr);
  ASSERT_EQ(vastaaja.Texts(), std::vector<std::string>{"Lähtöportti on 0, kaikki lähtijät näytetään"});
  EXPECT_EQ(vastaaja.shown[0].caption, "Lähtökello");
  EXPECT_EQ(Valikkoteksti(), "Stoppaa lähtökello");
  char otsikko[32] = "";
  GetWindowText(lahtokellonaytto, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Startwatch");

  struct Hetki {
    int min, s;
    const char* laskuri;
    std::vector<std::string> aanet;  // all the voices so far
    COLORREF pohja;
  };
  const Hetki hetket[] = {
      {59, 54, "00:06", {}, TAUSTA},
      {59, 55, "00:05", {VALMIUS}, TAUSTA},
      {59, 56, "00:04", {VALMIUS}, TAUSTA},
      {59, 57, "00:03", {VALMIUS}, LAHTOVARI},
      {59, 59, "00:01", {VALMIUS}, LAHTOVARI},
  };
  for (const Hetki& h : hetket) {
    Sekunti(9, h.min, h.s);
    EXPECT_EQ(Lahtokellon_Laskuri(), h.laskuri) << h.s;
    EXPECT_EQ(Aanet(vastaaja), h.aanet) << h.s;
    EXPECT_EQ(Pohja(), h.pohja) << h.s;
  }
  Sekunti(10, 0, 0);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:00");
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT}));
  EXPECT_EQ(Pohja(), LAHTOVARI);
  pftest::SavePicture(lahtokellonaytto, "lahtokello");
  // A repaint and the same second told again play nothing more.
  SendMessage(lahtokellonaytto, WM_COMMAND, LAHTOKELLO_AIKA, static_cast<LPARAM>(K10_00_00));
  InvalidateRect(lahtokellonaytto, nullptr, FALSE);
  UpdateWindow(lahtokellonaytto);
  pftest::Pump();
  EXPECT_EQ(Aanet(vastaaja).size(), 2u);

  Sekunti(10, 0, 1);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:29");
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_EQ(Pohja(), TAUSTA);
  for (const Prompt& p : vastaaja.shown) {
    if (p.kind == PromptKind::Sound) {
      EXPECT_EQ(p.flags, static_cast<UINT>(SND_ASYNC | SND_FILENAME));
    }
  }
}

// A start given while the display counts to a later one (a late entry on a
// vacant start) is counted to first, with its voices.
TEST_F(Lahtokello, MyohemminLisattyAiempiLahtoTuleeEnsin) {
  pftest::ScriptedResponder vastaaja;
  Lahtija(12, "Ensimmäinen Eeva", K10_00_00);
  Lahtija(14, "Kolmas Kaisa", K10_00_00 + 60000);
  const int myohainen = Lahtija(13, "Jälki-ilmoittautunut Jussi", 0);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(10, 0, 1);
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 14);
  kilpailijat[myohainen]->Starttime = K10_00_00 + 30000;
  Sekunti(10, 0, 10);
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:20");
  Sekunti(10, 0, 25);
  Sekunti(10, 0, 30);
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT}));
  Sekunti(10, 0, 31);
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 14);
  // Then on to the starter counted to before.
  Sekunti(10, 0, 50);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:10");
}

TEST_F(Lahtokello, TakaaAjossaEiValmiusaantaEikaLahtovaria) {
  pftest::ScriptedResponder vastaaja;
  const int takaa_ajo = Tee_Testisarja("M21");
  sarjat[takaa_ajo].Sporttype_Discipline = 10;
  Lahtija(21, "Takaa Ajaja", K10_00_00, takaa_ajo);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(9, 59, 55);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:05");
  Sekunti(9, 59, 57);
  EXPECT_EQ(Pohja(), TAUSTA);
  EXPECT_TRUE(Aanet(vastaaja).empty());
  Sekunti(10, 0, 0);
  EXPECT_EQ(Pohja(), TAUSTA);
  EXPECT_EQ(Aanet(vastaaja), std::vector<std::string>{NYT});
}

// A voice path that begins with a blank or a control character is not played.
TEST_F(Lahtokello, TyhjaaAantaEiSoiteta) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "VALMIUS", " ", ini_polku);
  WritePrivateProfileString(OSIO, "NYT", "", ini_polku);
  Lahtija(12, "Hiljainen Hilkka", K10_00_00);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(9, 59, 55);
  Sekunti(10, 0, 0);
  EXPECT_TRUE(Aanet(vastaaja).empty());
}

// The SprintBox opens the gates 175 ms before the start (the lead 825 ms
// after the drawing at one second to go), the Arduino Box closes them at
// the first tick a second after it.
TEST_F(Lahtokello, PortitAukeavatJaSulkeutuvatLahtoonNahden) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "ARDUINO", "YES", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "5,12,", ini_polku);
  Pseudopaate sprintbox, box;
  Laatikko(SPRINTBOX_PORTTI, MALLI_ARDUINO_SPRINTBOX, sprintbox);
  Laatikko(BOX_PORTTI, MALLI_ARDUINO_BOX, box);
  Lahtija(12, "Portti Pekka", K10_00_00);
  Lahtija(13, "Portti Paula", K10_00_00 + 60000);
  ASSERT_NE(Avaa(), nullptr);

  Sekunti(9, 59, 58);
  EXPECT_FALSE(pftest::TimerRunning(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN));
  Sekunti(9, 59, 59);
  EXPECT_EQ(pftest::TimerPeriod(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN), 825u);
  EXPECT_EQ(sprintbox.Lue(100), "");
  pftest::FireTimer(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN);
  pftest::Pump();
  EXPECT_EQ(sprintbox.Lue(), "51");
  EXPECT_FALSE(pftest::TimerRunning(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN));
  // The same second drawn again does not open the gates a second time.
  SendMessage(lahtokellonaytto, WM_COMMAND, LAHTOKELLO_AIKA, static_cast<LPARAM>(K10_00_00 - 1000));
  EXPECT_FALSE(pftest::TimerRunning(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN));

  Sekunti(10, 0, 0);
  EXPECT_EQ(box.Lue(100), "");
  Sekunti(10, 0, 1);
  EXPECT_EQ(box.Lue(), "00");
  EXPECT_EQ(sprintbox.Lue(100), "");
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_TRUE(vastaaja.Texts().size() == 1u);  // only the opening question
}

// The one-second timer may come a little early or late, so that a second
// goes unshown. What that second would have started still happens, once.
TEST_F(Lahtokello, OhitettuSekuntiAvaaPortitSilti) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "ARDUINO", "YES", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "5,12,", ini_polku);
  Pseudopaate sprintbox, box;
  Laatikko(SPRINTBOX_PORTTI, MALLI_ARDUINO_SPRINTBOX, sprintbox);
  Laatikko(BOX_PORTTI, MALLI_ARDUINO_BOX, box);
  Lahtija(12, "Portti Pekka", K10_00_00);
  Lahtija(13, "Portti Paula", K10_00_00 + 60000);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(9, 59, 54);
  Sekunti(9, 59, 56);  // 00:05 was not shown
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:04");
  EXPECT_EQ(Aanet(vastaaja), std::vector<std::string>{VALMIUS});
  Sekunti(9, 59, 57);
  Sekunti(9, 59, 58);
  EXPECT_EQ(Aanet(vastaaja), std::vector<std::string>{VALMIUS});
  EXPECT_FALSE(pftest::TimerRunning(lahtokellonaytto, LAHTOKELLON_PORTTIAJASTIN));
  Sekunti(10, 0, 0);  // 00:01 was not shown: the gates open at once
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:00");
  Porttiajastin();
  EXPECT_EQ(sprintbox.Lue(), "51");
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT}));
  Sekunti(10, 0, 1);
  EXPECT_EQ(box.Lue(), "00");
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_EQ(sprintbox.Lue(100), "");
  EXPECT_EQ(Aanet(vastaaja).size(), 2u);
}

// A tick that skips the start's own second still gives the go voice before
// the display turns to the next starter.
TEST_F(Lahtokello, OhitettuLahtosekuntiAntaaLahtomerkin) {
  pftest::ScriptedResponder vastaaja;
  Lahtija(12, "Ensimmäinen Eeva", K10_00_00);
  Lahtija(13, "Toinen Taavi", K10_00_00 + 30000);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(9, 59, 55);
  Sekunti(9, 59, 59);
  Sekunti(10, 0, 1);  // 00:00 was not shown: the go voice, then the next starter
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:29");
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT}));
  // A clock set forward plays no voice of the seconds passed over.
  Sekunti(10, 0, 29);
  EXPECT_EQ(Aanet(vastaaja).size(), 2u);
  Sekunti(10, 0, 30);
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT, NYT}));
}

TEST_F(Lahtokello, PorttienViiveRajataan) {
  struct Tapaus {
    const char* arvo;
    int viive;
  };
  const Tapaus tapaukset[] = {{"-5", 0}, {"2000", 1000}, {"300", 300}, {nullptr, 825}};
  for (const Tapaus& t : tapaukset) {
    WritePrivateProfileString(OSIO, "ARDUINOFIX", t.arvo, ini_polku);
    EXPECT_EQ(Lue_Lahtokelloasetukset(), t.viive) << (t.arvo ? t.arvo : "(puuttuu)");
    EXPECT_EQ(lahtokelloasetukset.viive, t.viive);
  }
}

TEST_F(Lahtokello, AsetuksetLuetaanJaKirjoitetaan) {
  // Missing keys take the defaults.
  Lue_Lahtokelloasetukset();
  const Lahtokelloasetukset& a = lahtokelloasetukset;
  EXPECT_EQ(a.kello_x, 10);
  EXPECT_EQ(a.numero_y, 500);
  EXPECT_EQ(a.nimi_y, 600);
  EXPECT_EQ(a.oikea, 800);
  EXPECT_STREQ(a.kirjasinlaji, "Trebuchet MS");
  EXPECT_FALSE(a.porttiohjaus);
  EXPECT_TRUE(Testaa_Bitti(a.portit, 5));

  WritePrivateProfileString(OSIO, "Ikkuna", " 40,50, 640,530 ", ini_polku);
  WritePrivateProfileString(OSIO, "Digit", "25;30", ini_polku);
  WritePrivateProfileString(OSIO, "Numero", "77", ini_polku);  // y stays as it was
  WritePrivateProfileString(OSIO, "Kirjasinlaji", "\"Arial Black\"", ini_polku);
  WritePrivateProfileString(OSIO, "oklahto", "0x00FF00", ini_polku);
  WritePrivateProfileString(OSIO, "tausta", "255", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINO", "yes", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "3.7 12,40,31", ini_polku);
  Lue_Lahtokelloasetukset();
  EXPECT_EQ(a.vasen, 40);
  EXPECT_EQ(a.ala, 530);
  EXPECT_EQ(a.kello_x, 25);
  EXPECT_EQ(a.kello_y, 30);
  EXPECT_EQ(a.numero_x, 77);
  EXPECT_EQ(a.numero_y, 500);
  EXPECT_STREQ(a.kirjasinlaji, "Arial Black");
  EXPECT_EQ(a.lahtovari, 0x00FF00u);
  EXPECT_EQ(a.taustavari, 255u);
  EXPECT_TRUE(a.porttiohjaus);
  std::vector<int> portit;
  for (int i = 0; i < 32; ++i)
    if (Testaa_Bitti(a.portit, i)) portit.push_back(i);
  EXPECT_EQ(portit, (std::vector<int>{3, 7, 12, 31}));

  EXPECT_TRUE(Tallenna_Lahtokelloasetukset(nullptr));
  EXPECT_EQ(Ini("Ikkuna"), "40,50, 640,530");
  EXPECT_EQ(Ini("Digit"), "25, 30");
  EXPECT_EQ(Ini("Numero"), "77, 500");
  EXPECT_EQ(Ini("Kirjasinlaji"), "Arial Black");
  EXPECT_EQ(Ini("oklahto"), "0x00FF00");
  EXPECT_EQ(Ini("tausta"), "0x0000FF");
  EXPECT_EQ(Ini("teksti"), "0xFFFF00");
  EXPECT_EQ(Ini("ARDUINO"), "YES");
  EXPECT_EQ(Ini("ARDUINOGATES"), "3,7,12,31,");
  EXPECT_EQ(Ini("ARDUINOFIX"), "825");
  EXPECT_EQ(Ini("VALMIUS"), VALMIUS);
}

// A place far beyond any screen, typed or in the file, is brought within
// reach: the display of that size could not be drawn, and the text so far
// out overflows when it is placed.
TEST_F(Lahtokello, PaikatRajataanNaytettaviin) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "Ikkuna", " -2147483648,20, 100000,100000 ", ini_polku);
  WritePrivateProfileString(OSIO, "Numero", "2147483647, 2147483647", ini_polku);
  WritePrivateProfileString(OSIO, "Digit", "-2147483648, -2147483648", ini_polku);
  WritePrivateProfileString(OSIO, "Nimi", "4000, -4000", ini_polku);
  Lue_Lahtokelloasetukset();
  const Lahtokelloasetukset& a = lahtokelloasetukset;
  EXPECT_EQ(a.vasen, -16000);
  EXPECT_EQ(a.yla, 20);
  EXPECT_EQ(a.oikea, -8000);
  EXPECT_EQ(a.ala, 8020);
  EXPECT_EQ(a.numero_x, 4000);
  EXPECT_EQ(a.numero_y, 4000);
  EXPECT_EQ(a.kello_x, -4000);
  EXPECT_EQ(a.kello_y, -4000);
  EXPECT_EQ(a.nimi_x, 4000);
  EXPECT_EQ(a.nimi_y, -4000);

  WritePrivateProfileString(OSIO, "Ikkuna", " 0,0, 100000,100000 ", ini_polku);
  Lahtija(12, "Laaja Liisa", K10_00_00);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(9, 59, 55);
  RECT r{};
  GetWindowRect(lahtokellonaytto, &r);
  EXPECT_EQ(r.right, 8000);
  EXPECT_EQ(r.bottom, 8000);
  DestroyWindow(lahtokellonaytto);

  pftest::OnDialog("LAHTIS", [&](HWND d) {
    pftest::TypeText(d, LK_VASEN, "-99999");
    pftest::TypeText(d, LK_YLA, "999999");
    pftest::TypeText(d, LK_OIKEA, "999999");
    pftest::TypeText(d, LK_ALA, "5");
    pftest::TypeText(d, LK_NUMERO_X, "99999");
    pftest::TypeText(d, LK_NIMI_Y, "99999");
    pftest::TypeText(d, LK_KELLO_X, "25");
    pftest::Click(d, IDOK);
    pftest::Click(d, IDCANCEL);
  });
  CmdLahtokelloasetukset(paaikkuna, 40079, 40079, 0);
  EXPECT_EQ(Ini("Ikkuna"), "-16000,16000, -8000,8000");
  EXPECT_EQ(Ini("Numero"), "4000, 4000");
  EXPECT_EQ(Ini("Nimi"), "4000, 4000");
  EXPECT_EQ(Ini("Digit"), "25, -4000");
}

TEST_F(Lahtokello, SeuraavaLahtija) {
  const int a = Lahtija(1, "A", K10_00_00 + 60000);
  const int b = Lahtija(2, "B", K10_00_00);
  const int c = Lahtija(3, "C", K10_00_00);  // same time, higher slot
  const int tulos = Lahtija(4, "Tulos", K10_00_00 - 60000);
  kilpailijat[tulos]->Totaltime = 1000;
  const int dns = Lahtija(5, "DNS", K10_00_00 - 30000);
  kilpailijat[dns]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  const int rata = Lahtija(6, "Rata", K10_00_00 + 30000);
  kilpailijat[rata]->Lane = 2;
  struct Tapaus {
    std::int32_t aika;
    int portti;
    int ohitettava;
    int odotettu;
  };
  const Tapaus tapaukset[] = {
      {static_cast<std::int32_t>(K10_00_00 - 90000), 0, -2, b},
      {static_cast<std::int32_t>(K10_00_00 - 90000), 0, b, c},
      {static_cast<std::int32_t>(K10_00_00 + 1000), 0, -2, rata},
      {static_cast<std::int32_t>(K10_00_00 + 1000), 2, -2, rata},
      {static_cast<std::int32_t>(K10_00_00 - 90000), 2, -2, rata},
      {static_cast<std::int32_t>(K10_00_00 + 31000), 0, -2, a},
      {static_cast<std::int32_t>(K10_00_00 + 31000), 2, -2, -1},
      {static_cast<std::int32_t>(K10_00_00 + 61000), 0, -2, -1},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(Hae_Seuraava_Lahtija(t.aika, t.portti, t.ohitettava), t.odotettu) << t.aika << " " << t.portti;
}

// A start of a later day is kept above one day, and the competition clock
// begins again from 0 at midnight: over midnight the starts still come in
// time order, and a starter of the evening before is past.
TEST_F(Lahtokello, SeuraavaLahtijaKeskiyonYli) {
  Lahtija(5, "Ei lähtöaikaa", 0);
  const int ilta = Lahtija(1, "Ilta", 86370000);       // 23:59:30, on the course
  const int keskiyo = Lahtija(2, "Keskiyö", 86400000);  // 00:00:00 of the next day
  const int yo = Lahtija(3, "Yö", 86430000);            // 00:00:30 of the next day
  const int aamuyo = Lahtija(4, "Aamuyö", 60000);       // 00:01:00 as a time of day
  struct Tapaus {
    std::int32_t aika;
    int odotettu;
  };
  const Tapaus tapaukset[] = {
      {86360000, ilta},     // 23:59:20
      {86371000, keskiyo},  // 23:59:31
      {86399000, keskiyo},  // 23:59:59
      {0, keskiyo},         // midnight
      {1000, yo},           // 00:00:01
      {31000, aamuyo},      // 00:00:31
      {61000, -1},          // 00:01:01: the evening's starter does not come again
      {21600000, -1},       // 06:00: nothing within the half day ahead
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Hae_Seuraava_Lahtija(t.aika, 0, -2), t.odotettu) << t.aika;
  // In the afternoon the night's first start is ahead; one without a start time is never.
  kilpailijat[ilta]->Totaltime = 1000;
  EXPECT_EQ(Hae_Seuraava_Lahtija(50400000, 0, -2), keskiyo);
}

// The display counts, plays and opens the gates through midnight as on any
// other second, and closes after the night's last starter.
TEST_F(Lahtokello, LaskeeKeskiyonYli) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "ARDUINO", "YES", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "5,", ini_polku);
  Pseudopaate sprintbox, box;
  Laatikko(SPRINTBOX_PORTTI, MALLI_ARDUINO_SPRINTBOX, sprintbox);
  Laatikko(BOX_PORTTI, MALLI_ARDUINO_BOX, box);
  Lahtija(12, "Ilta Iida", 86370000);     // 23:59:30
  Lahtija(13, "Keskiyö Kalle", 86400000);  // 00:00:00 of the next day
  Lahtija(14, "Yö Ylva", 30000);           // 00:00:30
  Aseta_Kello(23, 59, 20);
  ASSERT_NE(Avaa(), nullptr);
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 12);
  Sekunti(23, 59, 25);
  Sekunti(23, 59, 30);
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT}));
  Sekunti(23, 59, 31);
  EXPECT_EQ(box.Lue(), "0");
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 13);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:29");
  Sekunti(23, 59, 55);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:05");
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT, VALMIUS}));
  Sekunti(23, 59, 57);
  EXPECT_EQ(Pohja(), LAHTOVARI);
  Sekunti(23, 59, 59);
  Porttiajastin();
  EXPECT_EQ(sprintbox.Lue(), "5");
  Sekunti(0, 0, 0);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:00");
  EXPECT_EQ(Pohja(), LAHTOVARI);
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT, VALMIUS, NYT}));
  Sekunti(0, 0, 1);
  EXPECT_EQ(box.Lue(), "0");
  ASSERT_GE(lahtokellon_lahtija, 0);
  EXPECT_EQ(kilpailijat[lahtokellon_lahtija]->Bib, 14);
  EXPECT_EQ(Lahtokellon_Laskuri(), "00:29");
  Sekunti(0, 0, 25);
  Sekunti(0, 0, 30);
  EXPECT_EQ(Aanet(vastaaja), (std::vector<std::string>{VALMIUS, NYT, VALMIUS, NYT, VALMIUS, NYT}));
  Sekunti(0, 0, 31);
  EXPECT_FALSE(IsWindow(lahtokellonaytto));
  EXPECT_EQ(Aanet(vastaaja).size(), 6u);
}

TEST_F(Lahtokello, IlmanLahtijaaNayttoEiAukea) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "Portti", "3", ini_polku);
  Lahtija(12, "Väärä Portti", K10_00_00);  // lane 0
  EXPECT_EQ(Avaa(), nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vain lähtöportin 3 lähtijät näytetään");
  EXPECT_EQ(vastaaja.shown[1].text, "Vain lähtöportin 3 lähtijät näytetään");
  EXPECT_EQ(vastaaja.shown[1].caption, "Lähtijää ei löydy");
  EXPECT_EQ(vastaaja.shown[1].flags & 0xF0u, static_cast<UINT>(MB_ICONINFORMATION));
  // No to the question: nothing more is asked.
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Avaa(), nullptr);
  EXPECT_EQ(vastaaja.shown.size(), 3u);
}

TEST_F(Lahtokello, ViimeisenLahdonJalkeenNayttoSulkeutuu) {
  pftest::ScriptedResponder vastaaja;
  Lahtija(12, "Viimeinen Ville", K10_00_00);
  ASSERT_NE(Avaa(), nullptr);
  Sekunti(10, 0, 0);
  EXPECT_TRUE(IsWindow(lahtokellonaytto));
  Sekunti(10, 0, 1);
  EXPECT_FALSE(IsWindow(lahtokellonaytto));
  EXPECT_EQ(lahtokellonaytto, nullptr);
  EXPECT_EQ(Valikkoteksti(), "Starttaa lähtökello");
  // The command opens and closes it.
  Aseta_Kello(9, 59, 0);
  ASSERT_NE(Avaa(), nullptr);
  CmdStarttaaLahtokello(paaikkuna, 40080, 40080, 0);
  EXPECT_EQ(lahtokellonaytto, nullptr);
}

// The display's place saved on its OK and taken again when it opens.
TEST_F(Lahtokello, NaytonPaikkaTalteen) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "Ikkuna", " 40,50, 640,530 ", ini_polku);
  Lahtija(12, "Paikka Pirkko", K10_00_00);
  ASSERT_NE(Avaa(), nullptr);
  RECT r{};
  GetWindowRect(lahtokellonaytto, &r);
  SendMessage(lahtokellonaytto, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(lahtokellonaytto, nullptr);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 530);
  EXPECT_EQ(Ini("Ikkuna"), "40,50, 640,530");
}

TEST_F(Lahtokello, AsetusdialogiTallettaaJaTestaaPortit) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "ARDUINO", "YES", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "5,12,", ini_polku);
  Pseudopaate box;
  Laatikko(BOX_PORTTI, MALLI_ARDUINO_BOX, box);
  bool ajettu = false;
  pftest::OnDialog("LAHTIS", [&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Teksti(d, LK_PORTIT), "5,12");
    EXPECT_EQ(Teksti(d, LK_VIIVE), "825");
    EXPECT_EQ(Teksti(d, LK_KIRJASINLAJI), "Trebuchet MS");
    EXPECT_EQ(Teksti(d, LK_KOKO), "72");
    EXPECT_EQ(Teksti(d, LK_NUMERO_Y), "500");
    EXPECT_EQ(Teksti(d, LK_LAHTONAYTE), " Lähtö luvallinen");
    EXPECT_EQ(Teksti(d, LK_ODOTUSNAYTE), " Odota merkkiä");
    EXPECT_EQ(Teksti(d, LK_NAYTA), "&Näytä");
    EXPECT_EQ(IsDlgButtonChecked(d, LK_OHJAUS), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
    pftest::SavePicture(d, "lahtis");

    // The test buttons write to the Arduino Box at once.
    pftest::Click(d, LK_AVAA);
    EXPECT_EQ(box.Lue(), "51");
    pftest::Click(d, LK_SULJE);
    EXPECT_EQ(box.Lue(), "00");

    pftest::TypeText(d, LK_PORTIT, "3, 40.7");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
    pftest::TypeText(d, LK_VIIVE, "2000");
    pftest::TypeText(d, LK_PORTTI, "20");
    vastaaja.QueueColour(0x123456);
    pftest::Click(d, LK_LAHTOVARI);
    pftest::Click(d, IDOK);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
    pftest::Click(d, IDCANCEL);
  });
  CmdLahtokelloasetukset(paaikkuna, 40079, 40079, 0);
  ASSERT_TRUE(ajettu);
  EXPECT_EQ(Ini("ARDUINO"), "YES");
  EXPECT_EQ(Ini("ARDUINOGATES"), "3,7,");
  EXPECT_EQ(Ini("ARDUINOFIX"), "1000");
  EXPECT_EQ(Ini("Portti"), "16");
  EXPECT_EQ(Ini("oklahto"), "0x123456");
  EXPECT_TRUE(vastaaja.Texts().empty());
}

TEST_F(Lahtokello, TestinappiIlmanLaatikkoaKertooJokaisestaPortista) {
  pftest::ScriptedResponder vastaaja;
  WritePrivateProfileString(OSIO, "ARDUINO", "YES", ini_polku);
  WritePrivateProfileString(OSIO, "ARDUINOGATES", "5,12,", ini_polku);
  pftest::OnDialog("LAHTIS", [&](HWND d) {
    pftest::Click(d, LK_AVAA);
    pftest::Click(d, IDCANCEL);
  });
  CmdLahtokelloasetukset(paaikkuna, 40079, 40079, 0);
  ASSERT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Problems in serial port", "Problems in serial port"}));
  EXPECT_EQ(vastaaja.shown[0].caption, "No Arduino found");
  // Paluu applies nothing.
  EXPECT_EQ(Ini("ARDUINO"), "YES");
  EXPECT_EQ(Ini("ARDUINOFIX"), "(puuttuu)");
}

// A position button opens the display and the next click anywhere gives the
// position, each coordinate within 0..4000; the chosen voice file plays at once.
TEST_F(Lahtokello, PaikkaHiirellaJaAaniTiedostosta) {
  pftest::ScriptedResponder vastaaja;
  Lahtija(12, "Hiiri Hanna", K10_00_00);
  const std::string aani = Polku("valmiina.wav");
  ASSERT_TRUE(Kirjoita_Tiedosto(aani, "RIFF"));
  pftest::OnDialog("LAHTIS", [&](HWND d) {
    pftest::Click(d, LK_NIMEN_PAIKKA);
    EXPECT_TRUE(IsWindow(lahtokellonaytto));
    EXPECT_EQ(Teksti(d, LK_NAYTA), "&Sulje");
    SendMessage(d, WM_LBUTTONUP, 0, MAKELPARAM(30000, 30000));
    EXPECT_EQ(Teksti(d, LK_NIMI_X), "4000");
    EXPECT_EQ(Teksti(d, LK_NIMI_Y), "4000");
    pftest::Click(d, LK_KELLON_PAIKKA);
    SendMessage(d, WM_LBUTTONUP, 0, MAKELPARAM(-30000, -30000));
    EXPECT_EQ(Teksti(d, LK_KELLO_X), "0");
    EXPECT_EQ(Teksti(d, LK_KELLO_Y), "0");
    // Without a position asked, a click is the dialog's own.
    SendMessage(d, WM_LBUTTONUP, 0, MAKELPARAM(30000, 30000));
    EXPECT_EQ(Teksti(d, LK_KELLO_X), "0");

    vastaaja.QueueFile(aani);
    pftest::Click(d, LK_SELAA_VALMIUS);
    EXPECT_EQ(Teksti(d, LK_VALMIUS), aani);
    vastaaja.QueueCancel();
    pftest::Click(d, LK_SELAA_NYT);
    EXPECT_EQ(Teksti(d, LK_NYT), "");

    // The show button closes the open display.
    pftest::Click(d, LK_NAYTA);
    EXPECT_FALSE(IsWindow(lahtokellonaytto));
    EXPECT_EQ(Teksti(d, LK_NAYTA), "&Näytä");
    pftest::Click(d, IDCANCEL);
  });
  CmdLahtokelloasetukset(paaikkuna, 40079, 40079, 0);
  EXPECT_EQ(Aanet(vastaaja), std::vector<std::string>{aani});
}

// The font chooser starts from the height in the field; the choice goes to
// the settings at once (the display's next paint), the size in whole points.
TEST_F(Lahtokello, FonttiValitaanKoonJaPaksuudenKanssa) {
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog("LAHTIS", [&](HWND d) {
    pftest::TypeText(d, LK_KOKO, "40");
    vastaaja.QueueFont("DejaVu Sans", 36, 700);
    pftest::Click(d, LK_FONTTI);
    EXPECT_EQ(Teksti(d, LK_KIRJASINLAJI), "DejaVu Sans");
    EXPECT_EQ(Teksti(d, LK_KOKO), "36");
    pftest::Click(d, IDCANCEL);
  });
  CmdLahtokelloasetukset(paaikkuna, 40079, 40079, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::FontDialog);
  EXPECT_EQ(vastaaja.shown[0].size, 400);
  EXPECT_EQ(vastaaja.shown[0].text, "Trebuchet MS");
  EXPECT_EQ(lahtokelloasetukset.korkeus, 36);
  EXPECT_EQ(lahtokelloasetukset.paksuus, 700);
  EXPECT_STREQ(lahtokelloasetukset.kirjasinlaji, "DejaVu Sans");
  // Not stored before "Ota käyttöön".
  EXPECT_EQ(Ini("Kirjasinlaji"), "(puuttuu)");
}

}  // namespace
