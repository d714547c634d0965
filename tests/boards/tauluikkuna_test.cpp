// The video board window: font, background, clock, moving, closing, and the
// picture and text-file painters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "competitors/valittu_kilpailija.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "timing/ryhmalahto.h"

namespace {

// The colours are compared as whole values, so they must differ from each other and survive
// drawing unchanged.
constexpr COLORREF VIHREA = RGB(0, 160, 0);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);
constexpr COLORREF SININEN = RGB(0, 0, 200);
constexpr COLORREF KELTAINEN = RGB(250, 220, 0);

// The time the race clock reads during these tests. It stands still until Aseta_Kello moves it, so
// expected texts are exact however long a test takes.
SYSTEMTIME kello_nyt{};
void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
// Handed to the clock source as its wait function; it returns at once, so no real time is spent.
void Ei_Odota(DWORD) {}
void Aseta_Kello(int h, int min, int s, int ms) {
  // Clearing first leaves no field from the previous time. The date is fixed, so all the times of
  // a test fall on one day.
  kello_nyt = SYSTEMTIME{};
  kello_nyt.wYear = 2026;
  kello_nyt.wMonth = 12;
  kello_nyt.wDay = 15;
  kello_nyt.wHour = static_cast<WORD>(h);
  kello_nyt.wMinute = static_cast<WORD>(min);
  kello_nyt.wSecond = static_cast<WORD>(s);
  kello_nyt.wMilliseconds = static_cast<WORD>(ms);
}
// Milliseconds from midnight: Klo(10, 1, 30) is 36 090 000. Seconds over 59 carry into the
// minutes, so Klo(10, 0, 90) gives the same value.
constexpr std::int32_t Klo(int h, int min, int s) { return ((h * 60 + min) * 60 + s) * 1000; }

LRESULT Omistajan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// A 24-bit BMP file, rows stored bottom-up and padded to four bytes.
std::string Bmp(int leveys, int korkeus, const std::function<COLORREF(int x, int y)>& vari) {
  // Rounds the row up to a multiple of four: two pixels take 6 bytes and are stored as 8, four
  // pixels take 12 and need no padding.
  const int rivi = (leveys * 3 + 3) / 4 * 4;
  const std::uint32_t kuvan_koko = static_cast<std::uint32_t>(rivi * korkeus);
  std::string b;
  // Low byte first, whatever the byte order of the machine; u32 is built from two of these.
  auto u16 = [&b](std::uint32_t v) { b += static_cast<char>(v & 0xFF), b += static_cast<char>(v >> 8 & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  b += "BM";
  // 54 is the 14-byte file header and the 40-byte picture header together, so the pixels begin
  // right behind them. Tests that patch a header field count on these fixed places.
  u32(54 + kuvan_koko), u16(0), u16(0), u32(54);
  u32(40), u32(static_cast<std::uint32_t>(leveys)), u32(static_cast<std::uint32_t>(korkeus)), u16(1), u16(24);
  u32(0), u32(kuvan_koko), u32(2835), u32(2835), u32(0), u32(0);
  // A positive height means the last row comes first in the file; vari still gets y counted from
  // the top.
  for (int y = korkeus - 1; y >= 0; --y) {
    for (int x = 0; x < leveys; ++x) {
      const COLORREF c = vari(x, y);
      // A pixel is stored blue, green, red, the reverse of the order RGB() takes.
      b += static_cast<char>(GetBValue(c)), b += static_cast<char>(GetGValue(c)), b += static_cast<char>(GetRValue(c));
    }
    b.append(static_cast<std::size_t>(rivi - leveys * 3), '\0');
  }
  return b;
}

void Tallenna(const std::string& polku, const std::string& sisalto) {
  // Binary mode keeps a pixel byte that happens to equal a line feed from being changed, which
  // would shift the rest of the picture.
  std::ofstream(polku, std::ios::binary) << sisalto;
}

// Opens the real board dialog over a plain owner window and drives it with messages. The board,
// the group start, the selected competitor and the clock are globals, so SetUp saves them and sets
// known values, and TearDown puts them back after the windows are gone. Tests set videotaulu first
// when the value matters at opening, and call Avaa after that.
class Tauluikkunatesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Must come before Avaa, which creates the dialog by its template name.
    Rekisteroi_Videotaulun_Dialogi();
    taulu_ennen_ = videotaulu;
    ryhma_ennen_ = ryhmalahdon_aika;
    lahtijat_ennen_ = ryhman_lahtijat;
    koko_ennen_ = ryhman_koko;
    valittu_ennen_ = valittu_kilpailija;
    sekunti_ennen_ = sekunnin_kisaaika;
    aikaero_ennen_ = AIKAERO;
    // With no time difference the race time equals the test clock, and the expected texts are
    // plain subtractions.
    AIKAERO = 0;
    Aseta_Kello(10, 0, 0, 0);
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    // No group start and nobody selected: the clock has nothing to show until a test gives it a
    // source.
    ryhmalahdon_aika = 0;
    ryhman_lahtijat = nullptr;
    ryhman_koko = 0;
    valittu_kilpailija = Valittu_Kilpailija{};

    videotaulu = Tulostaulu{};
    Tulostaulu& t = videotaulu;
    // Left, top, width and height, not two corners.
    t.window[0] = 30, t.window[1] = 40, t.window[2] = 640, t.window[3] = 360;
    // In points; the font tests work out 27 pixels from this.
    t.Merkki = 20;
    std::snprintf(t.FONT, sizeof t.FONT, "DejaVu Sans Mono");
    t.Rivikorkeus = 20;
    t.Rivit = t.tulosrivit = 10;
    // The clock's place in pixels, near the top right corner. Kellon_Alue follows these fields if
    // a test moves the clock.
    t.Kellosara = 480, t.Kellorivi = 8;
    // The layouts are green except number 1, which is blue, so one background pixel tells which of
    // them was used.
    for (Sivumalli& m : t.sivumallit) m.tausta = VIHREA, m.teksti = VALKOINEN;
    t.sivumallit[1].tausta = SININEN;

    omistaja_ = Luo_Testi_Ikkuna("Tauluikkunan_Omistaja", Omistajan_Proseduuri, "Vantra");
    ASSERT_NE(omistaja_, nullptr);
  }
  void TearDown() override {
    // The window goes first, while the board record still describes it. Closing may have freed the
    // font and cleared the handle already, hence the tests before each step.
    if (IsWindow(videotaulu.ikkuna)) DestroyWindow(videotaulu.ikkuna);
    if (videotaulu.fontti) DeleteObject(videotaulu.fontti);
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    // Messages left by the closing are handled before the saved globals return, so they cannot act
    // on the restored board.
    pftest::Pump();
    videotaulu = taulu_ennen_;
    ryhmalahdon_aika = ryhma_ennen_;
    ryhman_lahtijat = lahtijat_ennen_;
    ryhman_koko = koko_ennen_;
    valittu_kilpailija = valittu_ennen_;
    sekunnin_kisaaika = sekunti_ennen_;
    AIKAERO = aikaero_ennen_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Kisatesti::TearDown();
  }

  // The handle is also stored in the board record, since functions such as Kaynnista_Taulun_Kello
  // take no window and find it there. EXPECT is used because ASSERT cannot leave a function that
  // returns a value.
  HWND Avaa() {
    HWND ikkuna = CreateDialog(GetModuleHandle(nullptr), "VIDEOTAULU", omistaja_, DlgVideotaulu);
    EXPECT_NE(ikkuna, nullptr);
    videotaulu.ikkuna = ikkuna;
    ShowWindow(ikkuna, SW_SHOW);
    pftest::Pump();
    return ikkuna;
  }
  // SendMessage returns when the command has been carried out, so the test may look at pixels
  // straight after.
  static void Komento(HWND ikkuna, WORD komento) { SendMessage(ikkuna, WM_COMMAND, komento, 0); }
  // Sends the tick by hand. No timer has to be running, and the number of ticks is exact.
  static void Tikitys(HWND ikkuna) { SendMessage(ikkuna, WM_TIMER, TAULUN_KELLO, 0); }
  // Pixels of the colour inside the box.
  static int Pikseleita(HWND ikkuna, const RECT& alue, COLORREF vari) {
    // An exact match: the smoothed edges of letters are blends and are not counted. The right and
    // bottom edges of the box are left out, as usual for a RECT.
    int n = 0;
    for (int y = alue.top; y < alue.bottom; ++y)
      for (int x = alue.left; x < alue.right; ++x)
        if (pftest::BackingPixel(ikkuna, x, y) == vari) ++n;
    return n;
  }
  RECT Kellon_Alue() const {
    return RECT{videotaulu.Kellosara, videotaulu.Kellorivi, videotaulu.Kellosara + 150, videotaulu.Kellorivi + 40};
  }
  // A competitor of the class started at the time.
  int Kilpailija(int sarja, int numero, std::int32_t lahto) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    // The failure is already recorded; returning 0 keeps the callers from indexing kilpailijat
    // with a negative number.
    if (k < 0) return 0;
    kilpailijat[k]->Starttime = static_cast<std::uint32_t>(lahto);
    return k;
  }

  HWND omistaja_ = nullptr;
  Tulostaulu taulu_ennen_{};
  std::int32_t ryhma_ennen_ = 0;
  std::int16_t* lahtijat_ennen_ = nullptr;
  int koko_ennen_ = 0;
  Valittu_Kilpailija valittu_ennen_{};
  std::int32_t sekunti_ennen_ = 0;
  std::int32_t aikaero_ennen_ = 0;
  // ryhman_lahtijat points straight into this array, so it has to live as long as the test;
  // TearDown puts the old pointer back before the fixture goes.
  std::int16_t lahtijat_[3] = {0, 1, 2};
};

// ---- Font ---------------------------------------------------------------------

TEST(MulDiv, PyoristysJaVirheet) {
  struct Tapaus {
    int luku, kerroin, jakaja, tulos;
  };
  // Halves round away from zero: 3.5 gives 4 and -3.5 gives -4, while 20 * 96 / 72 = 26.67 gives
  // 27. A zero divisor and a result too large for an int both give -1. The last case shows that
  // the product itself may exceed an int as long as the quotient fits.
  for (const Tapaus& t : {Tapaus{20, 96, 72, 27}, Tapaus{-27, 72, 96, -20}, Tapaus{7, 1, 2, 4}, Tapaus{-7, 1, 2, -4},
                          Tapaus{7, -1, 2, -4}, Tapaus{5, 3, 3, 5}, Tapaus{1, 1, 0, -1}, Tapaus{INT_MAX, 2, 1, -1},
                          Tapaus{INT_MAX, INT_MAX, INT_MAX, INT_MAX}})
    EXPECT_EQ(MulDiv(t.luku, t.kerroin, t.jakaja), t.tulos) << t.luku << "*" << t.kerroin << "/" << t.jakaja;
}

TEST_F(Tauluikkunatesti, Merkki20TekeeFontinKorkeudeltaanMiinus27) {
  HWND ikkuna = Avaa();
  // 20 points at 96 dots per inch are 20 * 96 / 72 = 26.67, rounded to 27. The minus sign asks for
  // the height of the characters themselves, not of the whole cell.
  EXPECT_EQ(Taulun_Fontin_Korkeus(ikkuna), -27);
  ASSERT_NE(videotaulu.fontti, nullptr);
  HDC dc = GetDC(ikkuna);
  SelectObject(dc, videotaulu.fontti);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  ReleaseDC(ikkuna, dc);
  // The cell height less its internal leading is the character height, which is what a negative
  // font height fixes.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 27);
  // A negative size is pixels already.
  videotaulu.Merkki = -30;
  EXPECT_EQ(Taulun_Fontin_Korkeus(ikkuna), -30);
}

TEST_F(Tauluikkunatesti, LihavuusTallentuu400Tai700) {
  struct Tapaus {
    int bold, tallessa;
  };
  // Just 1 and 700 mean bold. Any other number here becomes 400, also 600, which is not rounded to
  // the nearer weight.
  for (const Tapaus& t : {Tapaus{0, 400}, Tapaus{1, 700}, Tapaus{400, 400}, Tapaus{700, 700}, Tapaus{600, 400},
                          Tapaus{-1, 400}, Tapaus{2, 400}}) {
    videotaulu.BOLD = t.bold;
    ASSERT_EQ(Luo_Taulun_Fontti(nullptr), 1);
    EXPECT_EQ(videotaulu.BOLD, t.tallessa) << t.bold;
    HDC dc = GetDC(nullptr);
    SelectObject(dc, videotaulu.fontti);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(nullptr, dc);
    // Looks at the font that was really made, so a corrected setting with an uncorrected font
    // would not pass.
    EXPECT_EQ(tm.tmWeight, t.tallessa) << t.bold;
  }
}

TEST_F(Tauluikkunatesti, RivikorkeusVainKasvaaFonttiaTehtaessa) {
  // Too small for a 27-pixel character, so making the font has to raise it; the 100 set below is
  // roomy enough and has to stay.
  videotaulu.Rivikorkeus = 5;
  ASSERT_EQ(Luo_Taulun_Fontti(nullptr), 1);
  const int naytteen_korkeus = videotaulu.Rivikorkeus;
  EXPECT_GE(naytteen_korkeus, 27);
  videotaulu.Rivikorkeus = 100;
  ASSERT_EQ(Luo_Taulun_Fontti(nullptr), 1);
  EXPECT_EQ(videotaulu.Rivikorkeus, 100);
  // The previous font is let go: only one stays.
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  ASSERT_EQ(Luo_Taulun_Fontti(nullptr), 1);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
}

TEST_F(Tauluikkunatesti, FontinValintaPisteinaJaRivikorkeusNaytteesta) {
  HWND ikkuna = Avaa();
  pftest::ScriptedResponder vastaaja;
  // The queued answer replaces the user in the font dialog, so the command returns without a
  // dialog left waiting.
  vastaaja.QueueFont("DejaVu Sans Mono", 24, 700);
  // Far more than the chosen font needs, to show that choosing a font may also lower the row
  // height, which Luo_Taulun_Fontti does not do.
  videotaulu.Rivikorkeus = 200;
  Komento(ikkuna, TAULU_FONTTI);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "DejaVu Sans Mono");
  EXPECT_EQ(videotaulu.Merkki, 24);
  EXPECT_EQ(videotaulu.BOLD, 700);
  EXPECT_STREQ(videotaulu.FONT, "DejaVu Sans Mono");
  ASSERT_NE(videotaulu.fontti, nullptr);
  // The row height is the sample's, smaller or larger.
  EXPECT_LT(videotaulu.Rivikorkeus, 200);
  // 24 points are 24 * 96 / 72 = 32 pixels, and a row cannot be lower than its characters.
  EXPECT_GE(videotaulu.Rivikorkeus, 32);
}

TEST_F(Tauluikkunatesti, PeruttuValintaJattaaIlmanFonttiaJaKokoPisteiksi) {
  HWND ikkuna = Avaa();
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  videotaulu.Merkki = -27;  // pixels in the file
  Komento(ikkuna, TAULU_FONTTI);
  // The command drops the old font even when the dialog is cancelled, so the handle has to be null
  // rather than left pointing at a deleted font.
  EXPECT_EQ(videotaulu.fontti, nullptr);
  // The size was turned into points for the dialog and stays so: 27 * 72 / 96 = 20.25, rounded to
  // 20.
  EXPECT_EQ(videotaulu.Merkki, 20);
  // The next background paint makes the font from the settings.
  Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_NE(videotaulu.fontti, nullptr);
}

// ---- Opening, background, moving, closing --------------------------------------

TEST_F(Tauluikkunatesti, AvausSijoittaaJaOtsikoi) {
  HWND ikkuna = Avaa();
  RECT r{};
  GetWindowRect(ikkuna, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  // The stored size is that of the whole window, so no frame may be added to it.
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 360);
  char otsikko[32];
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Tulostaulu");
  EXPECT_NE(videotaulu.fontti, nullptr);
}

TEST_F(Tauluikkunatesti, TaustaSivulajinMallistaJaKuvastaJosOn) {
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 10, 10), VIHREA);
  // The start page takes layout 1, the blue one.
  videotaulu.tila = TAULU_SIVU_LAHTO;
  Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 600, 300), SININEN);
  // A page kind without a layout of its own takes layout 0.
  videotaulu.tila = TAULU_SIVU_TIEDOSTO;
  Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 600, 300), VIHREA);
  // A picture of two colours, left and right.
  videotaulu.tila = TAULU_SIVU_TILANNE;
  const std::string kuva = Polku("tausta.bmp");
  // Two pixels stretched over 640 make halves of 320, so x = 100 falls on the first colour and x =
  // 500 on the second.
  Tallenna(kuva, Bmp(2, 1, [](int x, int) { return x == 0 ? KELTAINEN : SININEN; }));
  Sivumalli& malli = videotaulu.sivumallit[0];
  std::snprintf(malli.taustakuva, sizeof malli.taustakuva, "%s", kuva.c_str());
  // A file name alone is not enough: the picture is used when this option is on too.
  malli.optiot |= SIVU_TAUSTAKUVA;
  Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 100, 200), KELTAINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 500, 200), SININEN);
  // A picture gone missing leaves the layout's colour, not the previous page.
  std::remove(kuva.c_str());
  Komento(ikkuna, TAULU_TAUSTA);
  // The green also shows that the file is read again for each background and not kept in memory.
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 100, 200), VIHREA);
}

TEST_F(Tauluikkunatesti, RaahausSiirtaaMuttaSailyttaaKoon) {
  HWND ikkuna = Avaa();
  // Stored and real place, the size unchanged.
  const auto Paikalla = [ikkuna](int x, int y) {
    EXPECT_EQ(videotaulu.window[0], x);
    EXPECT_EQ(videotaulu.window[1], y);
    EXPECT_EQ(videotaulu.window[2], 640);
    EXPECT_EQ(videotaulu.window[3], 360);
    RECT r{};
    GetWindowRect(ikkuna, &r);
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 360);
  };
  SendMessage(ikkuna, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), ikkuna);
  // Without the button held nothing moves.
  SendMessage(ikkuna, WM_MOUSEMOVE, 0, MAKELPARAM(70, 70));
  // Having the capture is not enough; the move message must also say that the button is down.
  EXPECT_EQ(videotaulu.window[0], 30);
  SendMessage(ikkuna, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 20));
  // The pointer's place in the window is added to the corner as it is: 30 + 50 = 80 and 40 + 20 =
  // 60. The point where the button went down, (5, 5), is not subtracted.
  Paikalla(80, 60);
  SendMessage(ikkuna, WM_LBUTTONUP, 0, MAKELPARAM(50, 20));
  EXPECT_EQ(GetCapture(), nullptr);
  // The other half of the rule: the button is reported down, but the capture was given up, so
  // nothing moves.
  SendMessage(ikkuna, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(videotaulu.window[0], 80);
  // The same with the mouse itself on the window's surface.
  pftest::DragMouse(ikkuna, 5, 5, 20, 10);
  // Mouse input arrives through the message queue, unlike the messages sent above, and has to be
  // handled before the place is checked.
  pftest::Pump();
  // The same sum again from the new corner: 80 + 20 and 60 + 10.
  Paikalla(100, 70);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Tauluikkunatesti, SulkeminenPysayttaaKellonJaVapauttaaFontin) {
  // Taken before the window exists, so the count at the end covers what opening created as well as
  // the font.
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (UINT tapa : {UINT{WM_CLOSE}, UINT{IDCANCEL}}) {
    // The clock shown and the race clock chosen: with both set, opening the board starts the
    // timer, and closing has something to stop.
    videotaulu.optiotA |= TAULU_A_KELLO;
    videotaulu.optiotB |= TAULU_B_AIKA;
    HWND ikkuna = Avaa();
    ASSERT_TRUE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
    ASSERT_NE(videotaulu.fontti, nullptr);
    if (tapa == WM_CLOSE)
      SendMessage(ikkuna, WM_CLOSE, 0, 0);
    else
      Komento(ikkuna, IDCANCEL);
    // Lets the rest of the closing happen before the handles are counted.
    pftest::Pump();
    EXPECT_FALSE(IsWindow(ikkuna)) << tapa;
    EXPECT_EQ(videotaulu.ikkuna, nullptr) << tapa;
    EXPECT_EQ(videotaulu.fontti, nullptr) << tapa;
    EXPECT_EQ(videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA, 0) << tapa;
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen) << tapa;
  }
}

// ---- Clock -------------------------------------------------------------------------

TEST(Taulun_Kello, KelloaikaTekstiksi) {
  struct Tapaus {
    std::int32_t aika;
    const char* teksti;
  };
  // Tenths are cut, not rounded: 12345 ms gives 12,3. Below a minute the minutes are left out, and
  // above it the seconds take two digits. Whole hours drop out: 3 683 400 ms is 1 h 1 min 23.4 s
  // and shows as 1.23,4.
  for (const Tapaus& t : {Tapaus{83400, "1.23,4"}, Tapaus{5300, "5,3"}, Tapaus{60000, "1.00,0"},
                          Tapaus{599900, "9.59,9"}, Tapaus{600000, "10.00,0"}, Tapaus{3683400, "1.23,4"},
                          Tapaus{1000, "1,0"}, Tapaus{12345, "12,3"}}) {
    char teksti[32];
    const int n = Taulun_Kelloaika_Tekstiksi(teksti, sizeof teksti, t.aika);
    EXPECT_STREQ(teksti, t.teksti) << t.aika;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti))) << t.aika;
  }
}

TEST_F(Tauluikkunatesti, KellonTekstiTilanteittain) {
  const int sarja = Tee_Testisarja("H21");
  const int toinen = Tee_Testisarja("D21", 101);
  ASSERT_GT(toinen, 0);
  // The leader's time is a duration, half an hour, and not a time of day. The countdown is this
  // less the time the selected competitor has been out.
  sarjat[sarja].Leader = 30 * 60000;
  const int juoksija = Kilpailija(sarja, 1, Klo(10, 0, 0));
  const int maalissa = Kilpailija(sarja, 2, Klo(10, 0, 0));
  // A finish time other than zero ends the countdown, even though 29 minutes would still beat the
  // leader.
  kilpailijat[maalissa]->Finishtime = Klo(10, 29, 0);
  videotaulu.sarja = static_cast<std::int16_t>(sarja);
  struct Tapaus {
    const char* mika;
    std::function<void()> aseta;
    const char* teksti;  // empty: nothing written
  };
  const auto Valitse = [&](int k, int luokka, int h, int min) {
    valittu_kilpailija.kilpailija = static_cast<std::int16_t>(k);
    valittu_kilpailija.sarja = static_cast<std::int16_t>(luokka);
    Aseta_Kello(h, min, 0, 0);
  };
  // With the start at 10.00 and the clock at 10.25 there are 30 - 25 = 5 minutes left. A Penalty
  // of 2000 ms counts as time used and takes two seconds more, leaving 4.58,0. The countdown also
  // needs the competitor's class to be the one on the board. The group clock at 10.01.23,456 shows
  // 1.23,4, cut to tenths, and a start still ahead shows nothing.
  const std::vector<Tapaus> tapaukset = {
      {"race clock",
       [&] {
         videotaulu.optiotB |= TAULU_B_AIKA;
         sekunnin_kisaaika = Klo(10, 5, 30);
       },
       "10.05.30"},
      {"group start",
       [&] {
         ryhmalahdon_aika = Klo(10, 0, 0);
         Aseta_Kello(10, 1, 23, 456);
       },
       "1.23,4"},
      {"group start ahead",
       [&] {
         ryhmalahdon_aika = Klo(10, 2, 0);
         Aseta_Kello(10, 1, 23, 456);
       },
       ""},
      {"countdown", [&] { Valitse(juoksija, sarja, 10, 25); }, "5.00,0"},
      {"countdown with credit",
       [&] {
         Valitse(juoksija, sarja, 10, 25);
         kilpailijat[juoksija]->Penalty = 2000;
       },
       "4.58,0"},
      {"past the leader", [&] { Valitse(juoksija, sarja, 10, 31); }, ""},
      {"finished", [&] { Valitse(maalissa, sarja, 10, 25); }, ""},
      {"other class", [&] { Valitse(juoksija, toinen, 10, 25); }, ""},
      {"nobody", [&] { Aseta_Kello(10, 25, 0, 0); }, ""},
  };
  for (const Tapaus& t : tapaukset) {
    // Back to no source and no penalty before each case, so a case does not depend on the ones
    // above it.
    videotaulu.optiotB &= static_cast<std::uint8_t>(~TAULU_B_AIKA);
    ryhmalahdon_aika = 0;
    valittu_kilpailija = Valittu_Kilpailija{};
    kilpailijat[juoksija]->Penalty = 0;
    t.aseta();
    // The buffer starts non-empty to show that an empty text is really written when there is
    // nothing to show.
    char teksti[32] = "x";
    const int n = Taulun_Kellon_Teksti(teksti, sizeof teksti);
    EXPECT_STREQ(teksti, t.teksti) << t.mika;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti))) << t.mika;
  }
}

TEST_F(Tauluikkunatesti, TikitysKirjoittaaKellonJaMaalissaOlevaPysayttaaLaskennan) {
  const int sarja = Tee_Testisarja("H21");
  sarjat[sarja].Leader = 30 * 60000;
  const int k = Kilpailija(sarja, 1, Klo(10, 0, 0));
  videotaulu.sarja = static_cast<std::int16_t>(sarja);
  valittu_kilpailija.kilpailija = static_cast<std::int16_t>(k);
  valittu_kilpailija.sarja = static_cast<std::int16_t>(sarja);
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  // Opening and painting the background write no clock, so the white pixels counted later come
  // from the tick.
  ASSERT_EQ(Pikseleita(ikkuna, Kellon_Alue(), VALKOINEN), 0);
  // Five minutes are left of the leader's 30, so the tick has a text to write.
  Aseta_Kello(10, 25, 0, 0);
  Tikitys(ikkuna);
  // The limit of 20 is far below what the digits cover; it tells text from stray pixels without
  // depending on exact letter shapes.
  EXPECT_GT(Pikseleita(ikkuna, Kellon_Alue(), VALKOINEN), 20);
  // Written where the clock is, nowhere else.
  EXPECT_EQ(Pikseleita(ikkuna, RECT{0, 100, 640, 360}, VALKOINEN), 0);
  // Once the competitor has finished nothing more is written.
  Komento(ikkuna, TAULU_TAUSTA);
  kilpailijat[k]->Finishtime = Klo(10, 26, 0);
  Tikitys(ikkuna);
  // The background was painted again before this tick, otherwise the white would be the earlier
  // text.
  EXPECT_EQ(Pikseleita(ikkuna, Kellon_Alue(), VALKOINEN), 0);
}

TEST_F(Tauluikkunatesti, KaynnistysIlmanKellonPaikkaaSammuttaaKellon) {
  HWND ikkuna = Avaa();
  videotaulu.optiotA |= TAULU_A_KELLO;
  // Both zero means that the clock has no place. Starting then also takes away the wish to show a
  // clock, not just the running mark.
  videotaulu.Kellosara = 0, videotaulu.Kellorivi = 0;
  Kaynnista_Taulun_Kello();
  EXPECT_EQ(videotaulu.optiotA & TAULU_A_KELLO, 0);
  EXPECT_EQ(videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA, 0);
  EXPECT_FALSE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
  // One of the two is enough for a place.
  videotaulu.optiotA |= TAULU_A_KELLO;
  videotaulu.Kellorivi = 5;
  Kaynnista_Taulun_Kello();
  EXPECT_NE(videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA, 0);
  EXPECT_TRUE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
}

TEST_F(Tauluikkunatesti, KaynnistysVainKunKelloNakyyJaTauluAuki) {
  videotaulu.optiotA |= TAULU_A_KELLO;
  Kaynnista_Taulun_Kello();  // the board is closed
  EXPECT_EQ(videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA, 0);
  HWND ikkuna = Avaa();
  // Opening starts the clock just when there is something to run. The direct call at the end of
  // the test has no such condition: an open board and the option are enough for it.
  EXPECT_FALSE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));  // no group start, no race clock
  videotaulu.optiotA &= static_cast<std::uint8_t>(~TAULU_A_KELLO);
  Kaynnista_Taulun_Kello();
  EXPECT_FALSE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
  videotaulu.optiotA |= TAULU_A_KELLO;
  Kaynnista_Taulun_Kello();
  EXPECT_TRUE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
}

TEST_F(Tauluikkunatesti, KellokomentoAsetustenMukaan) {
  HWND ikkuna = Avaa();
  struct Tapaus {
    bool kello, aika, ryhmalahto, lahtijoita, kay;
  };
  // The option must be on, and besides it either the race clock or a group start. A group start
  // counts when it has both a time and a list of starters, as the third and fourth cases show.
  for (const Tapaus& t : {Tapaus{false, true, true, true, false}, Tapaus{true, false, false, false, false},
                          Tapaus{true, false, true, false, false}, Tapaus{true, false, true, true, true},
                          Tapaus{true, true, false, false, true}}) {
    // Each case starts from a running clock, which the command stops first.
    SetTimer(ikkuna, TAULUN_KELLO, TAULUN_KELLON_VALI, nullptr);
    // The running mark is set to match the timer, so the command must clear both in the cases
    // where the clock may not run.
    videotaulu.optiotA = TAULU_A_KELLO_KAYNNISSA | (t.kello ? TAULU_A_KELLO : 0);
    videotaulu.optiotB = t.aika ? TAULU_B_AIKA : 0;
    ryhmalahdon_aika = t.ryhmalahto ? Klo(10, 0, 0) : 0;
    ryhman_lahtijat = t.lahtijoita ? lahtijat_ : nullptr;
    ryhman_koko = t.lahtijoita ? 3 : 0;
    Komento(ikkuna, TAULU_KELLO);
    EXPECT_EQ(pftest::TimerRunning(ikkuna, TAULUN_KELLO), t.kay) << t.kello << t.aika << t.ryhmalahto << t.lahtijoita;
    // The mark and the real timer must agree; a mark left on alone would claim a clock that gets
    // no ticks.
    EXPECT_EQ((videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA) != 0, t.kay);
  }
}

// The leaders' page has no painter yet (it draws nothing): this checks only
// that the tick keeps the clock off that page, and draws it on another.
TEST_F(Tauluikkunatesti, JohtajasivullaTikitysEiPiirraKelloa) {
  // One minute before the test clock, so there is a text to show, 1.00,0, and an empty box on the
  // leaders' page is due to the page.
  ryhmalahdon_aika = Klo(9, 59, 0);
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  videotaulu.tila = TAULU_SIVU_JOHTAJAT;
  Tikitys(ikkuna);
  EXPECT_EQ(Pikseleita(ikkuna, Kellon_Alue(), VALKOINEN), 0);
  videotaulu.tila = TAULU_SIVU_VIIMEISET;
  Tikitys(ikkuna);
  EXPECT_GT(Pikseleita(ikkuna, Kellon_Alue(), VALKOINEN), 20);
}

TEST_F(Tauluikkunatesti, KymmenentuhattaTikitystaEivatKasvataGdiOlioita) {
  ryhmalahdon_aika = Klo(10, 0, 0);
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  // One tick before the count, so that things made on the first drawing are not taken for a leak.
  Tikitys(ikkuna);
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int i = 0; i < 10000; ++i) {
    // Moves on a tenth of a second per round, from 10.01.00,0 to 10.17.39,9, so each tick has a
    // new text to draw.
    Aseta_Kello(10, 1 + i / 600, i / 10 % 60, i % 10 * 100);
    Tikitys(ikkuna);
  }
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
}

TEST_F(Tauluikkunatesti, TaustojenJaKuvienPiirtoEiKasvataGdiOlioita) {
  HWND ikkuna = Avaa();
  const std::string kuva = Polku("tausta.bmp");
  Tallenna(kuva, Bmp(8, 4, [](int x, int y) { return RGB(x * 30, y * 60, 90); }));
  Komento(ikkuna, TAULU_TAUSTA);
  // Counted after a first paint, for the same reason as in the clock test.
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int i = 0; i < 500; ++i) Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
  videotaulu.sivumallit[0].optiot |= SIVU_TAUSTAKUVA;
  std::snprintf(videotaulu.sivumallit[0].taustakuva, 260, "%s", kuva.c_str());
  // Painting with a picture takes another path, which loads the file each time, so it gets rounds
  // of its own.
  for (int i = 0; i < 200; ++i) Komento(ikkuna, TAULU_TAUSTA);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
  HDC dc = GetDC(ikkuna);
  const RECT alue{0, 0, 640, 360};
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Piirra_BMP_Kuva(dc, kuva.c_str(), &alue), 1);
  // The picture's bytes serve as text here: what is drawn does not matter, just that nothing is
  // left behind.
  for (int i = 0; i < 200; ++i) Piirra_Tekstitiedosto(dc, kuva.c_str(), VIHREA, VALKOINEN);
  ReleaseDC(ikkuna, dc);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
}

// ---- Picture and text pages ------------------------------------------------------

TEST_F(Tauluikkunatesti, BmpKuvanTuloksetTiedostonMukaan) {
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  const std::string hyva = Bmp(4, 2, [](int x, int y) { return y == 0 ? (x < 2 ? KELTAINEN : SININEN) : VALKOINEN; });
  // Writes four bytes, low byte first, over a copy of the good file. The places used are 10 for
  // the start of the pixels, 14 for the header size, 18 for the width and 30 for the compression.
  auto Muutettu = [&hyva](std::size_t kohta, std::uint32_t arvo) {
    std::string b = hyva;
    for (int i = 0; i < 4; ++i) b[kohta + i] = static_cast<char>(arvo >> (8 * i) & 0xFF);
    return b;
  };
  struct Tapaus {
    const char* nimi;
    std::string sisalto;  // "-": no file
    int tulos;
  };
  // The result tells where it stopped: -1 no file, -2 a file refused by its header or size, 0 a
  // header that passes but cannot be drawn, 1 drawn. The good file is 54 + 2 * 12 = 78 bytes, so
  // pixels said to start at 5000 lie beyond its end. The good one comes last, because the others
  // are checked against an untouched background.
  const std::vector<Tapaus> tapaukset = {
      {"puuttuu.bmp", "-", -1},
      {"teksti.bmp", "Tämä ei ole kuva, vaikka nimi sanoo niin.", -2},
      {"lyhyt.bmp", "BM", -2},
      {"puolikas.bmp", hyva.substr(0, 30), -2},
      {"leveys0.bmp", Muutettu(18, 0), -2},
      {"jattilainen.bmp", Muutettu(18, 100000), -2},
      {"outootsake.bmp", Muutettu(14, 20), -2},
      {"alku_ohi.bmp", Muutettu(10, 5000), -2},
      {"pakkaus.bmp", Muutettu(30, 77), 0},  // a header that passes but no picture behind it
      {"hyva.bmp", hyva, 1},
  };
  HDC dc = GetDC(ikkuna);
  const RECT alue{0, 0, 640, 360};
  for (const Tapaus& t : tapaukset) {
    const std::string polku = Polku(t.nimi);
    if (t.sisalto != "-") Tallenna(polku, t.sisalto);
    EXPECT_EQ(Piirra_BMP_Kuva(dc, polku.c_str(), &alue), t.tulos) << t.nimi;
    // Nothing is drawn unless the picture is.
    if (t.tulos != 1) {
      // This point would turn yellow if the picture were drawn.
      EXPECT_EQ(pftest::BackingPixel(ikkuna, 100, 50), VIHREA) << t.nimi;
    }
  }
  ReleaseDC(ikkuna, dc);
  // Stretched: each of the 4 x 2 pixels covers 160 x 180; the first row on top.
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 100, 50), KELTAINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 400, 50), SININEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 100, 300), VALKOINEN);
}

TEST_F(Tauluikkunatesti, BmpKuvaVenyyVainAnnettuunAlueeseen) {
  HWND ikkuna = Avaa();
  Komento(ikkuna, TAULU_TAUSTA);
  const std::string polku = Polku("kaista.bmp");
  Tallenna(polku, Bmp(2, 2, [](int, int y) { return y == 0 ? KELTAINEN : SININEN; }));
  HDC dc = GetDC(ikkuna);
  // A band at the bottom, 120 pixels high, with the background left visible above it.
  const RECT kaista{0, 240, 640, 360};
  EXPECT_EQ(Piirra_BMP_Kuva(dc, polku.c_str(), &kaista), 1);
  ReleaseDC(ikkuna, dc);
  // The picture's two rows share the band's 120 pixels.
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 300, 239), VIHREA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 300, 240), KELTAINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 300, 299), KELTAINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 300, 300), SININEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 639, 359), SININEN);
}

TEST_F(Tauluikkunatesti, TekstitiedostoKymmenelleRivilleNayttaaKymmenen) {
  HWND ikkuna = Avaa();
  // Ten rows of 30 take 300 of the window's 360 pixels. Two more would fit, so it is the board's
  // row count that stops the page and not the window's edge.
  videotaulu.Rivikorkeus = 30;
  const std::string polku = Polku("tiedote.txt");
  {
    std::ofstream tiedosto(polku);
    for (int i = 1; i <= 30; ++i) tiedosto << "Rivi " << i << " ##########\r\n";
  }
  HDC dc = GetDC(ikkuna);
  EXPECT_EQ(Piirra_Tekstitiedosto(dc, polku.c_str(), SININEN, VALKOINEN), 10);
  ReleaseDC(ikkuna, dc);
  EXPECT_GT(Pikseleita(ikkuna, RECT{0, 0, 300, 30}, VALKOINEN), 20);
  // The tenth row covers 270 to 300, and the strip below it must stay free of text.
  EXPECT_GT(Pikseleita(ikkuna, RECT{0, 270, 300, 300}, VALKOINEN), 20);
  EXPECT_EQ(Pikseleita(ikkuna, RECT{0, 300, 640, 360}, VALKOINEN), 0);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 630, 350), SININEN);
  pftest::SavePicture(ikkuna, "videotaulu_tekstisivu");
  // A missing file: an empty page in the background colour.
  dc = GetDC(ikkuna);
  // Nothing is written, but the page is still filled, so the earlier lines do not stay on the
  // board.
  EXPECT_EQ(Piirra_Tekstitiedosto(dc, Polku("puuttuu.txt").c_str(), VIHREA, VALKOINEN), 0);
  ReleaseDC(ikkuna, dc);
  EXPECT_EQ(Pikseleita(ikkuna, RECT{0, 0, 640, 360}, VALKOINEN), 0);
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 10, 10), VIHREA);
}

// ---- A race on the board ------------------------------------------------------------

TEST_F(Tauluikkunatesti, KuvatKisanAikana) {
  const int sarja = Tee_Testisarja("H21");
  // The leader's time is 24.31, the figure from which the countdown at the end is worked out.
  sarjat[sarja].Leader = 24 * 60000 + 31 * 1000;
  std::string lista;
  for (int i = 0; i < 8; ++i) {
    // Half a minute apart: the fourth competitor, i = 3, starts 90 seconds after ten, at 10.01.30.
    const std::int32_t lahto = Klo(10, 0, 30 * i);
    Kilpailija(sarja, i + 1, lahto);
    char rivi[64];
    std::snprintf(rivi, sizeof rivi, "%3d  Hiihtäjä %-10d %02d.%02d.%02d\n", i + 1, i + 1, 10, lahto / 60000 % 60,
                  lahto / 1000 % 60);
    lista += rivi;
  }
  const std::string lahtolista = Polku("lahtolista.txt");
  Tallenna(lahtolista, lista);
  const std::string tausta = Polku("tausta.bmp");
  Tallenna(tausta, Bmp(64, 36, [](int x, int y) { return RGB(10 + x * 2, 40 + y * 3, 120 + x); }));
  Sivumalli& malli = videotaulu.sivumallit[0];
  std::snprintf(malli.taustakuva, sizeof malli.taustakuva, "%s", tausta.c_str());
  malli.optiot |= SIVU_TAUSTAKUVA;
  malli.tausta = RGB(20, 40, 120);
  // Moved to the lower right corner, away from the list drawn later in the upper rows.
  videotaulu.Kellosara = 470, videotaulu.Kellorivi = 310;
  videotaulu.optiotA |= TAULU_A_KELLO;
  videotaulu.sarja = static_cast<std::int16_t>(sarja);
  // A group start at ten: the clock runs from it.
  ryhmalahdon_aika = Klo(10, 0, 0);
  // Without a list of starters the group start would not set the clock going when the board opens.
  ryhman_lahtijat = lahtijat_;
  ryhman_koko = 3;
  HWND ikkuna = Avaa();
  EXPECT_TRUE(pftest::TimerRunning(ikkuna, TAULUN_KELLO));
  Komento(ikkuna, TAULU_TAUSTA);
  HDC dc = GetDC(ikkuna);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, VALKOINEN);
  SelectObject(dc, videotaulu.fontti);
  TextOut(dc, 20, 20, "H21  Lähtö", 10);
  ReleaseDC(ikkuna, dc);
  // Ticks second by second up to 10.01.23,4, so the digits are drawn over each other many times
  // and the saved picture shows how the clock looks after that.
  for (int s = 0; s <= 83; s += 1) {
    Aseta_Kello(10, s / 60, s % 60, 400);
    Tikitys(ikkuna);
  }
  EXPECT_GT(Pikseleita(ikkuna, RECT{470, 310, 640, 360}, VALKOINEN), 20);
  EXPECT_FALSE(pftest::SavePicture(ikkuna, "videotaulu_ryhmalahto_kello").empty());

  // Later a competitor's countdown to the leader's time on a text page.
  ryhmalahdon_aika = 0;
  // The index counts on the competitors having been added in order from 0. Adding anyone before
  // the loop would shift it and change the expected time.
  valittu_kilpailija.kilpailija = 3;  // started 10.01.30
  valittu_kilpailija.sarja = static_cast<std::int16_t>(sarja);
  // Without the picture the text page and the background share the layout's colour.
  malli.optiot &= static_cast<std::uint8_t>(~SIVU_TAUSTAKUVA);
  Komento(ikkuna, TAULU_TAUSTA);
  dc = GetDC(ikkuna);
  // One line for each of the eight competitors, within the board's ten rows.
  EXPECT_EQ(Piirra_Tekstitiedosto(dc, lahtolista.c_str(), malli.tausta, malli.teksti), 8);
  ReleaseDC(ikkuna, dc);
  // The last tick is at 10.20.19, and the test clock stays there for the text checked below.
  for (int s = 0; s < 20; ++s) {
    Aseta_Kello(10, 20, s, 0);
    Tikitys(ikkuna);
  }
  char teksti[32];
  Taulun_Kellon_Teksti(teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "5.42,0");  // leader 24.31 - (10.20.19 - 10.01.30)
  EXPECT_FALSE(pftest::SavePicture(ikkuna, "videotaulu_lahtolista_takaperin").empty());
}

}  // namespace
