// The receive dispatcher: every model's framing, the parsers it has of its
// own (MX-DataClock, RaceTime 2, tag lines, Arduino boxes, KES), the
// overflow of framers without a rule of their own, the start clocks' reply
// framing and the tag records. Events are seen where they leave the intake:
// the main window's WM_APP+123 posts and the queue to the other PCs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/apu.h"
#include "sports/ratasanomat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/aikaikkunat.h"
#include "timing/kisakello.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/lukijasanomat.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 3;

class Kehystys : public Porttitesti {
 protected:
  Kehystys() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Laite().tila = 10;
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_verkko_ = yhteys_auki;
    aiempi_nollat_ = Tunnistinetunollat;
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    yhteys_auki = aiempi_verkko_;
    Tunnistinetunollat = aiempi_nollat_;
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    lahtoikkuna = nullptr;
    juoksuikkuna = nullptr;
    Porttitesti::TearDown();
  }

  void Malli(int malli) { Laite().Laitemalli = static_cast<std::int16_t>(malli); }
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  void Tyhjenna_Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  std::vector<std::string> Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  std::string Ohjelmaloki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
  bool aiempi_verkko_ = false;
  unsigned char aiempi_nollat_ = 0;
};

// ---- The framings that hand their messages on ------------------------------------------

TEST_F(Kehystys, JokainenKehystysAntaaSanomansaKasittelijalle) {
  struct Tapaus {
    int malli;
    std::string tavut;
    const char* kasittelija;  // nullptr: nothing is handed on
    std::string sanoma;
    int taytto;  // fill left
  };
  // The message handed to a parser that is built, read from the port's buffer.
  const char* const PUSKURISSA = "";
  const Tapaus tapaukset[] = {
      {434, std::string("\xC1") + "BC\r", PUSKURISSA, "ABC", 0},
      {439, std::string("\x01xyz\xFF") + "1\n\r", PUSKURISSA, std::string("\0\0\0xyz;1", 8), 0},
      {445, std::string("ab\x10") + "c\nd\r", PUSKURISSA, "\x10" "cd", 0},
      {473, std::string("\x12") + "R\r", PUSKURISSA, "\x12R", 0},
      {449, "x\r\n1,23\x03", PUSKURISSA, "1,23", 0},
      {448, "junk\x02" "A\tB\x03", PUSKURISSA, "A;B", 0},
      {448, "\r\n", nullptr, "", 0},
      {448, "\x02X\n", PUSKURISSA, "X", 0},
      {450, "\x01" "ABCD\x04", nullptr, "", 0},
      {457, "xx\nAB}", PUSKURISSA, "AB}", 0},
      {457, "\nCD\r", PUSKURISSA, "CD", 0},
      {458, std::string("\0EL1\n\r", 6), PUSKURISSA, "EL1", 0},
      {458, "ab\r", nullptr, "", 0},
      {460, "zz\x8E\x01\x02\x8F", PUSKURISSA, "\x8E\x01\x02\x8F", 0},
      {465, "zz\x01" "A\tB\r\n", PUSKURISSA, "A;B\r", 0},
      {478, "<cedevision>x</cedevision>", PUSKURISSA, "<cedevision>x</cedevision>", 0},
      {478, "<cedevision>x</cedevision", nullptr, "", 25},
      {481, "a,b\x01", PUSKURISSA, "a;b", 0},
      {481, "ab", nullptr, "", 2},
      // Lines not ended yet stay in the buffer.
      {469, "abc", nullptr, "", 3},
      {475, "abc", nullptr, "", 3},
      {482, "<HeatStart Time=\"1\"/>", PUSKURISSA, "<HeatStart Time=\"1\"/>", 0},
      {482, "<HeatResult>", nullptr, "", 12},
      // Framed by the model's own reader: the fill stays as it came.
      {484, "abc\r", nullptr, "", 7},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    SCOPED_TRACE(t.tavut);
    Tyhjenna_Rakentamattomat_Sanomat();
    std::memset(Laite().puskuri, 0, KAPASITEETTI);
    Malli(t.malli);
    const std::uint16_t alku = t.malli == 484 ? 7 : 0;
    EXPECT_EQ(Syota(t.tavut, alku), t.taytto);
    const auto saadut = Rakentamattomat_Sanomat();
    if (t.kasittelija == PUSKURISSA) {
      // A built parser: the last message stands in the port's buffer.
      EXPECT_TRUE(saadut.empty());
      EXPECT_EQ(std::string(Laite().puskuri, Laite().puskuroitu), t.sanoma);
      continue;
    }
    if (!t.kasittelija) {
      EXPECT_TRUE(saadut.empty());
      continue;
    }
    ASSERT_EQ(saadut.size(), 1u);
    EXPECT_EQ(saadut[0].kasittelija, t.kasittelija);
    EXPECT_EQ(saadut[0].tavut, t.sanoma);
  }
}

// ---- MX-DataClock -----------------------------------------------------------------------------

TEST_F(Kehystys, MXDataClockLoytaaAjanKuviosta) {
  Malli(433);
  Laite().Offset = 60000;
  struct Tapaus {
    std::string tietue;
    bool tapahtuma;
    char kanava;
    bool punainen;
  };
  const Tapaus tapaukset[] = {
      // The usual layout: channel, bib, blank, time from position 5.
      {"\xCB" "001 12.34.56.78", true, 'K', false},
      // The blank realigns the time however short the start.
      {"K 12.34.56.78", true, 'K', false},
      // No blank: the pattern at 5, channel '+', the light red.
      {"K0012.34.56.78xx", true, '+', true},
      // The pattern too far on, or none at all: no event, red.
      {"ABCDEFG12.45.67Z", false, 0, true},
      {"K001 1234567890x", false, 0, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tietue);
    kirjatut_viestit.clear();
    Aseta_Laitteen_Merkkivalo(PORTTI, 3);
    Laite().ViimeksiSaatuAika = 0;
    EXPECT_EQ(Syota(t.tietue), 0);
    const auto tapahtumat = Tapahtumat();
    if (t.tapahtuma) {
      ASSERT_EQ(tapahtumat.size(), 1u);
      EXPECT_EQ(tapahtumat[0].first, t.kanava);
      EXPECT_EQ(tapahtumat[0].second, 45296780 + 60000);
      EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296780);
    } else {
      EXPECT_TRUE(tapahtumat.empty());
    }
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), t.punainen ? 1 : 2);
  }
}

// ---- RaceTime 2 -------------------------------------------------------------------------------

TEST_F(Kehystys, Racetime2KanavaKartastaTaiVarakanava) {
  Kirjoita_Asetus("Aikakanavat", "Oletus", "");
  Kirjoita_Asetus("Aikakanavat", "12", "S");
  Kirjoita_Asetus("Aikakanavat", "255", "F");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Malli(446);
  struct Tapaus {
    const char* koodi;
    char kanava;
  } tapaukset[] = {{"012", 'S'}, {"255", 'F'}, {"000", 'L'}, {"254", 'A'},
                   {"007", '7'}, {"0x1", 'L'}, {"050", 'b'}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    kirjatut_viestit.clear();
    std::string rivi(29, '-');
    rivi.replace(11, 3, t.koodi);
    rivi.replace(20, 9, "103045123");
    EXPECT_EQ(Syota(rivi + "\r\n"), 0);
    const auto tapahtumat = Tapahtumat();
    ASSERT_EQ(tapahtumat.size(), 1u);
    EXPECT_EQ(tapahtumat[0].first, t.kanava);
    EXPECT_EQ(tapahtumat[0].second, 37845123);
  }
}

TEST_F(Kehystys, Racetime2Kartan255IlmanOmaaKanavaaOnM) {
  Kirjoita_Asetus("Aikakanavat", "Oletus", "");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Malli(446);
  Laite().Offset = -45123;
  std::string rivi(29, '0');
  rivi.replace(11, 3, "255");
  rivi.replace(20, 9, "103045123");
  Syota(rivi + "\r");
  const auto tapahtumat = Tapahtumat();
  ASSERT_EQ(tapahtumat.size(), 1u);
  EXPECT_EQ(tapahtumat[0].first, 'M');
  EXPECT_EQ(tapahtumat[0].second, 37800000);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 37845123);
}

TEST_F(Kehystys, Racetime2IlmanKellonaikaaEiTapahtumaa) {
  Kirjoita_Asetus("Aikakanavat", "12", "S");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Malli(446);
  // With an offset a missing time would pass the intake as the offset itself.
  Laite().Offset = 60000;
  std::string kelvoton(29, '-');
  kelvoton.replace(11, 3, "012");
  // Bytes that are no digits would make a time far outside the day.
  const std::string rivit[] = {
      kelvoton.substr(0, 20) + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
      kelvoton.substr(0, 20) + "10:30:45.",
      kelvoton.substr(0, 20) + "1030451 3",
      kelvoton.substr(0, 20) + "10304512",  // cut one short
      "",
  };
  for (const std::string& rivi : rivit) {
    SCOPED_TRACE(rivi);
    kirjatut_viestit.clear();
    Aseta_Laitteen_Merkkivalo(PORTTI, 3);
    Laite().ViimeksiSaatuAika = 5;
    EXPECT_EQ(Syota(rivi + "\r"), 0);
    EXPECT_TRUE(Tapahtumat().empty());
    EXPECT_EQ(Laite().ViimeksiSaatuAika, 5);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), 1);
  }
}

TEST_F(Kehystys, JaettuVirtaKehystyyMistaKohdastaTahansa) {
  Kirjoita_Asetus("Aikakanavat", "12", "S");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Malli(446);
  std::string rivi(29, '-');
  rivi.replace(11, 3, "012");
  rivi.replace(20, 9, "103045123");
  rivi += "\r\n";
  for (std::size_t k = 0; k <= rivi.size(); ++k) {
    SCOPED_TRACE(k);
    kirjatut_viestit.clear();
    const std::uint16_t taytto = Syota(rivi.substr(0, k));
    EXPECT_EQ(Syota(rivi.substr(k), taytto), 0);
    const auto tapahtumat = Tapahtumat();
    ASSERT_EQ(tapahtumat.size(), 1u);
    EXPECT_EQ(tapahtumat[0].first, 'S');
    EXPECT_EQ(tapahtumat[0].second, 37845123);
  }
}

// ---- Arduino boxes --------------------------------------------------------------------------

TEST_F(Kehystys, ArduinonPorttitapahtumat) {
  Kirjoita_Asetus("Aikakanavat", "12", "S");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Malli(471);
  Laite().openclose = '1';
  struct Tapaus {
    const char* rivi;
    std::int32_t offset;
    std::uint8_t liputB;
    bool tapahtuma;
    char kanava;
    std::int32_t aika;
    std::int32_t offset_jalkeen;
  } tapaukset[] = {
      {"12=1,20000\r", 5000, 0, true, 'S', 25000, 5000},
      {"12=0,20000\r", 5000, 0, false, 0, 0, 5000},
      // Without a device time, or with the PC's time asked for: the message time.
      {"12=1\n", 5000, 0, true, 'S', SANOMAAIKA, 5000},
      {"12=1,20000\r", 5000, LAITE_B_TUNNISTEAIKAPC, true, 'S', SANOMAAIKA, 5000},
      // 'A': the device counts from now.
      {"A0000000000123\r", 5000, 0, false, 0, 0, SANOMAAIKA},
      {"7=1,100\r", SANOMAAIKA, 0, true, 'M', SANOMAAIKA + 100, SANOMAAIKA},
      // Too short to be a message.
      {"=1\r", 0, 0, false, 0, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    kirjatut_viestit.clear();
    Laite().Offset = t.offset;
    Laite().LiputB = t.liputB;
    EXPECT_EQ(Syota(t.rivi), 0);
    const auto tapahtumat = Tapahtumat();
    if (t.tapahtuma) {
      ASSERT_EQ(tapahtumat.size(), 1u);
      EXPECT_EQ(tapahtumat[0].first, t.kanava);
      EXPECT_EQ(tapahtumat[0].second, t.aika);
      EXPECT_EQ(Laite().ViimeksiSaatuAika, t.aika);
    } else {
      EXPECT_TRUE(tapahtumat.empty());
    }
    EXPECT_EQ(Laite().Offset, t.offset_jalkeen);
  }
}

// ---- Tag lines and KES --------------------------------------------------------------------

TEST_F(Kehystys, TagirivinTunnisteMenePortinKanavallaJaSanomaajalla) {
  // The channel is forwarded and then ignored here: the forwarded body shows
  // what the tag intake was given, and nothing else happens.
  std::memset(Pilveen, 0, sizeof Pilveen);
  std::memset(Suodatus, 0, sizeof Suodatus);
  Pilveen[0] = 'Q';
  Suodatus[0] = 'Q';
  lahetysyhteyksia = 1;
  Malli(452);
  Laite().Vakioaikakanava = 'Q';
  EXPECT_EQ(Syota("AB\nABCD1234"), 8);
  EXPECT_EQ(Syota("\r\n", 8), 0);
  EXPECT_EQ(Laite().sanomaaika.load(), static_cast<std::uint32_t>(SANOMAAIKA));
  const auto jono = Verkkojono();
  ASSERT_EQ(jono.size(), 1u);
  EXPECT_EQ(jono[0], "<valitys><aika>10:05:03.120</aika><kanava>Q</kanava><tunniste>ABCD1234</tunniste></valitys>");
  EXPECT_EQ(Laite().sanomia, 1u);
}

TEST_F(Kehystys, TunnistePortinOmallaKanavalla) {
  std::memset(Pilveen, 0, sizeof Pilveen);
  std::memset(Suodatus, 0, sizeof Suodatus);
  std::memcpy(Pilveen, "QR", 2);
  std::memcpy(Suodatus, "QR", 2);
  lahetysyhteyksia = 1;
  Laite().Vakioaikakanava = 'Q';
  const char aiempi = oletuslaite.Vakioaikakanava;
  oletuslaite.Vakioaikakanava = 'R';
  EXPECT_EQ(Vastaanota_Tunniste_Portin_Kanavalla(99, "TAG1", 36000000, PORTTI), 0);
  EXPECT_EQ(Vastaanota_Tunniste_Portin_Kanavalla(99, "TAG2", 36001000, -1), 0);
  EXPECT_EQ(Vastaanota_Tunniste_Portin_Kanavalla(99, "", 3000, PORTTI), 0);
  oletuslaite.Vakioaikakanava = aiempi;
  EXPECT_EQ(Verkkojono(),
            (std::vector<std::string>{
                "<valitys><aika>10:00:00.000</aika><kanava>Q</kanava><tunniste>TAG1</tunniste></valitys>",
                "<valitys><aika>10:00:01.000</aika><kanava>R</kanava><tunniste>TAG2</tunniste></valitys>"}));
}

TEST_F(Kehystys, KesSanomaRadalleJaMuillePc_ille) {
  yhteys_auki = true;
  Malli(447);
  // A NUL is skipped; a line shorter than 3 is no lane message.
  EXPECT_EQ(Syota(std::string("\0LANE1\r\nab\n", 11)), 0);
  EXPECT_EQ(Kaapatut_Ratasanomat(), std::vector<std::string>{"LANE1"});
  EXPECT_TRUE(Rakentamattomat_Sanomat().empty());
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{"<kes>LANE1</kes>"});

  Tyhjenna_Verkkojono();
  Syota("L<2>&\r");
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{"<kes>L&lt;2&gt;&amp;</kes>"});

  Tyhjenna_Verkkojono();
  yhteys_auki = false;
  Syota("LANE2\r");
  EXPECT_EQ(Kaapatut_Ratasanomat().size(), 3u);
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- Windows told by the dispatcher --------------------------------------------------

TEST_F(Kehystys, SprintBoxinKaistaAjanottoikkunaan) {
  Malli(486);
  // No start window: nothing to tell.
  EXPECT_EQ(Syota("1\r"), 0);
  lahtoikkuna = Luo_Testi_Ikkuna("SprintBoxinLahto", Kirjaava_Proseduuri);
  EXPECT_EQ(Syota("3 lane\r\n6\r\r"), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(lahtoikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(178, 2));
  EXPECT_EQ(viestit[0].lParam, SANOMAAIKA);
  EXPECT_EQ(Laite().sanomia, 3u);
  DestroyWindow(lahtoikkuna);
}

TEST_F(Kehystys, OptinetLohkonJalkeenJuoksuikkunalle) {
  Malli(482);
  Syota("<x/>");
  juoksuikkuna = Luo_Testi_Ikkuna("OptinetJuoksut", Kirjaava_Proseduuri);
  Syota("<y/>");
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(juoksuikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, 380u);
  // Each self-closing record was framed.
  EXPECT_EQ(Laite().sanomia, 2u);
  DestroyWindow(juoksuikkuna);
}

// ---- Emit 250 card frames ------------------------------------------------------------------

// A card frame as the reader sends it: every byte XOR 0xDF.
std::string Emit_Virraksi(const std::string& kortti) {
  std::string virta = kortti;
  for (char& c : virta) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xDF);
  return virta;
}

// The frame's last byte makes the sum of bytes 2-216 zero, as a reader sends it.
std::string Tarkistettu(std::string kortti) {
  unsigned summa = 0;
  for (std::size_t i = 2; i + 1 < kortti.size(); ++i) summa += static_cast<unsigned char>(kortti[i]);
  kortti.back() = static_cast<char>((256 - (summa & 0xFF)) & 0xFF);
  return kortti;
}

// The card frames the tag window was handed (each a heap copy it frees).
std::vector<std::string> Tunnisteikkunan_Kortit() {
  pftest::Pump();
  std::vector<std::string> kortit;
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND)) {
    EXPECT_EQ(v.wParam, MAKEWPARAM(896, 1));
    const char* kopio = reinterpret_cast<const char*>(v.lParam);
    EXPECT_EQ(kopio[217], '\0');
    kortit.emplace_back(kopio, 217);
    Vapauta_Muisti(nullptr, reinterpret_cast<void*>(v.lParam));
  }
  kirjatut_viestit.clear();
  return kortit;
}

TEST_F(Kehystys, Emit250KortitKehystetaanJaKirjataan) {
  Malli(441);
  Laite().Vakioaikakanava = 'E';
  tunnisteikkuna = Luo_Testi_Ikkuna("Emit250Tunnisteikkuna", Kirjaava_Proseduuri);
  // Card 123456 (40 E2 01), the header, punch 1 at control 31 after 75 s, the finish
  // code 250 after 90 s, the rest zeros but the check byte; 217 bytes.
  std::string kortti = std::string("\xFF\xFF\x40\xE2\x01\x00\x00\x00\x00\xDD", 10) +
                       std::string("\x00\x00\x00\x1F\x4B\x00\xFA\x5A\x00", 9);
  kortti.resize(217, '\0');
  kortti = Tarkistettu(kortti);
  ASSERT_EQ(kortti.back(), '\x42');
  const std::string virta = Emit_Virraksi(kortti);
  ASSERT_EQ(virta.substr(0, 5), "\x20\x20\x9F\x3D\xDE");
  // Noise before the start pair; the frame comes in two reads, then a second
  // whole frame.
  EXPECT_EQ(Syota("\x11\x22" + virta.substr(0, 100)), 100);
  EXPECT_EQ(Syota(virta.substr(100) + virta, 100), 0);
  const auto saadut = Tunnisteikkunan_Kortit();
  ASSERT_EQ(saadut.size(), 2u);
  for (const auto& s : saadut) {
    ASSERT_EQ(s.size(), 217u);
    EXPECT_EQ(s.substr(0, 5), "\xFF\xFF\x40\xE2\x01");
    EXPECT_EQ(s.substr(13, 6), std::string("\x1F\x4B\x00\xFA\x5A\x00", 6));
    EXPECT_EQ(s, kortti);
  }
  EXPECT_EQ(Laite().sanomia, 2u);
  // A card whose number ends in FF keeps that byte.
  std::string ff = kortti;
  ff[2] = '\xFF';
  ff = Tarkistettu(ff);
  EXPECT_EQ(Syota(Emit_Virraksi(ff)), 0);
  const auto ff_kortit = Tunnisteikkunan_Kortit();
  ASSERT_EQ(ff_kortit.size(), 1u);
  EXPECT_EQ(ff_kortit[0].substr(0, 5), "\xFF\xFF\xFF\xE2\x01");
  // A buffer without room for a card frames nothing (and writes nothing past itself).
  std::free(Laite().puskuri);
  Laite().puskuri = static_cast<char*>(std::calloc(200, 1));
  Laite().kapasiteetti = 200;
  EXPECT_EQ(Syota(virta + virta), 0);
  EXPECT_TRUE(Tunnisteikkunan_Kortit().empty());
}

TEST_F(Kehystys, Emit250KorttiAlkaaParistaKohinanJalkeen) {
  Malli(441);
  tunnisteikkuna = Luo_Testi_Ikkuna("Emit250Tunnisteikkuna", Kirjaava_Proseduuri);
  std::string kortti = std::string("\xFF\xFF\x40\xE2\x01\x00\x00\x00\x00\xDD", 10);
  kortti.resize(217, '\x05');
  kortti = Tarkistettu(kortti);
  // Bytes of noise before the start pair, as many as a line may leave: the
  // card comes whole each time.
  for (const std::string& kohina : {std::string("\x11"), std::string("\x11\x22"), std::string("\x11\x22\x33")}) {
    SCOPED_TRACE(kohina.size());
    EXPECT_EQ(Syota(kohina + Emit_Virraksi(kortti)), 0);
    const auto saadut = Tunnisteikkunan_Kortit();
    ASSERT_EQ(saadut.size(), 1u);
    EXPECT_EQ(saadut[0], kortti);
  }
}

TEST_F(Kehystys, Emit250LukijanKortitKirjataan) {
  // The card reader's thread on a serial device.
  Pseudopaate lukija;
  Avaa_Sarjaportti(lukija);
  Kellolaite& l = Laite();
  l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  l.pysaytys_tapahtumalla = 1;
  l.Polling = 5;
  Malli(441);
  tunnisteikkuna = Luo_Testi_Ikkuna("Emit250Tunnisteikkuna", Kirjaava_Proseduuri);
  std::string kortti = std::string("\xFF\xFF\x39\x30\x00\x00\x00\x00\x00\x97", 10);  // card 12345
  kortti.resize(217, '\x07');
  kortti = Tarkistettu(kortti);
  Kaynnista(Lue_Emitkortti_saie);
  ASSERT_TRUE(lukija.Kirjoita(Emit_Virraksi(kortti).substr(0, 150)));
  ASSERT_TRUE(lukija.Kirjoita(Emit_Virraksi(kortti).substr(150)));
  std::vector<std::string> saadut;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    for (const std::string& s : Tunnisteikkunan_Kortit()) saadut.push_back(s);
    return !saadut.empty();
  }));
  ASSERT_EQ(saadut.size(), 1u);
  EXPECT_EQ(saadut[0].substr(0, 6), std::string("\xFF\xFF\x39\x30\x00\x00", 6));
  EXPECT_EQ(saadut[0].size(), 217u);
  EXPECT_EQ(saadut[0], kortti);
  SetEvent(l.lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  CloseHandle(l.lopetus);
  l.lopetus = nullptr;
}

// ---- NUL bytes in lines --------------------------------------------------------------------

TEST_F(Kehystys, RiviNulTavuOhitetaanJaKirjataan) {
  Malli(464);
  lahetysyhteyksia = 1;
  std::memset(Pilveen, 0, sizeof Pilveen);
  std::memset(Suodatus, 0, sizeof Suodatus);
  Pilveen[0] = 'Q';
  Suodatus[0] = 'Q';
  Kirjoita_Asetus("Lukijakoodit", "Oletus", "Q");
  ASSERT_EQ(Lue_Aikakoodit("Lukijakoodit"), 1);
  // A NUL before the line and one inside it: the passing comes whole.
  const char tavut[] = "\n\0" "17;TAG1;x;10:20:30.456\r\n17;TA\0G2;x;10:20:31.000\r";
  EXPECT_EQ(Syota(std::string(tavut, sizeof tavut - 1)), 0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{
                              "<valitys><aika>10:20:30.456</aika><kanava>Q</kanava><tunniste>TAG1</tunniste></valitys>",
                              "<valitys><aika>10:20:31.000</aika><kanava>Q</kanava><tunniste>TAG2</tunniste></valitys>"}));
  // One line for the read, with the count.
  const std::string loki = Ohjelmaloki();
  const std::string rivi = "  RaceResult NUL-tavuja ohitettu: 2\r\n";
  const std::size_t kohta = loki.find(rivi);
  ASSERT_NE(kohta, std::string::npos) << loki;
  EXPECT_EQ(loki.find("NUL-tavuja", kohta + rivi.size()), std::string::npos) << loki;
}

// ---- Overflow ------------------------------------------------------------------------------

TEST_F(Kehystys, YlivuotoKirjataanKerranJaSanomaAlkaaAlusta) {
  struct Tapaus {
    int malli;
    const char* tagi;
    const char* loppu;
    const char* kasittelija;
  } tapaukset[] = {
      {434, "Regnly", "\r", nullptr},
      {439, "Powertime", "\r", nullptr},
      {445, "REI2", "\r", nullptr},
      {449, "Eltrip", "\r", nullptr},
      {446, "Racetime2 debug", "\r", nullptr},
      {457, "UrTime", "\r", nullptr},
      {481, "FinishLynx", "\r", nullptr},
      {468, "RacerUsb", "\n\n", nullptr},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    ASSERT_TRUE(DeleteFile(Polku("Vantra.log").c_str()) || !FileReadable(Polku("Vantra.log").c_str()));
    Tyhjenna_Rakentamattomat_Sanomat();
    Malli(t.malli);
    // 5000 bytes into 4096: one restart at 4095 (the NUL's place is kept).
    const std::string tavut(5000, 'a');
    std::uint16_t taytto = 0;
    for (std::size_t i = 0; i < tavut.size(); i += 700) taytto = Syota(tavut.substr(i, 700), taytto);
    EXPECT_EQ(taytto, 5000 - 4095);
    Syota(t.loppu, taytto);
    const std::string loki = Ohjelmaloki();
    const std::size_t eka = loki.find("puskuriylivuoto");
    ASSERT_NE(eka, std::string::npos);
    EXPECT_EQ(loki.find("puskuriylivuoto", eka + 1), std::string::npos);
    EXPECT_NE(loki.find(t.tagi), std::string::npos);
    // Every model here hands on the 905 bytes after the restart (the buffer's length).
    EXPECT_EQ(Laite().puskuroitu, t.malli == 468 ? 906u : 905u);
    if (t.kasittelija) {
      const auto saadut = Rakentamattomat_Sanomat();
      ASSERT_EQ(saadut.size(), 1u);
      EXPECT_EQ(saadut[0].kasittelija, t.kasittelija);
      EXPECT_EQ(saadut[0].tavut.size(), t.malli == 468 ? 906u : 905u);
    }
  }
}

TEST_F(Kehystys, ViimeiseenKohtaanKirjoittavatEivatYlitaPuskuria) {
  // Emit ECB overwrites its last position instead (Feibot too: its records
  // are tested with their parser).
  for (int malli : {448}) {
    SCOPED_TRACE(malli);
    Tyhjenna_Rakentamattomat_Sanomat();
    Malli(malli);
    std::string tavut = malli == 448 ? "\x02" : "";
    tavut += std::string(5000, 'b') + "Z";
    std::uint16_t taytto = Syota(tavut);
    EXPECT_EQ(taytto, 4095);
    EXPECT_EQ(Syota(malli == 448 ? "\x03" : ";", taytto), 0);
    // The line handed on stands in the buffer.
    ASSERT_EQ(Laite().puskuroitu, 4095u);
    EXPECT_EQ(Laite().puskuri[4094], malli == 448 ? 'Z' : ';');
    EXPECT_EQ(Laite().puskuri[4093], 'b');
    EXPECT_EQ(Laite().puskuri[4095], '\0');
  }
}

TEST_F(Kehystys, PuskuritonPorttiEiKehysta) {
  Malli(446);
  std::free(Laite().puskuri);
  Laite().puskuri = nullptr;
  EXPECT_EQ(Syota("abc\r", 5), 5);
  Laite().puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
  // A fill beyond the buffer from a caller starts the message again.
  EXPECT_EQ(Syota("x", 9000), 1);
}

// ---- The start clocks' replies ------------------------------------------------------------

TEST_F(Kehystys, LahtokellonVastausPaattyyMallinMerkkiin) {
  struct Tapaus {
    int malli;
    std::string tavut;
    int valmis;
    std::string vastaus;
  } tapaukset[] = {
      {453, "AB\x05rest", 1, "AB\x05"}, {454, "OK\x06", 1, "OK\x06"}, {453, "AB\rCD", 1, "AB"},
      {456, "A\nB\r", 1, "AB"},         {456, "AB", 0, "AB"},         {444, "AB\r\x05", 0, "AB\r\x05"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    SCOPED_TRACE(t.tavut);
    Malli(t.malli);
    Laite().sanomia = 0;
    int valmis = -1;
    const int taytto = Kehysta_Lahtokellon_Vastaus(PORTTI, t.tavut.data(), static_cast<int>(t.tavut.size()), 0, &valmis);
    EXPECT_EQ(valmis, t.valmis);
    ASSERT_EQ(taytto, static_cast<int>(t.vastaus.size()));
    EXPECT_EQ(std::string(Laite().puskuri, static_cast<std::size_t>(taytto)), t.vastaus);
    EXPECT_EQ(Laite().sanomia, static_cast<std::uint32_t>(t.valmis));
    if (t.valmis) {
      EXPECT_EQ(Laite().puskuri[taytto], 0);
    }
  }
}

// ---- Tag records ------------------------------------------------------------------------------

TEST(Tunnisteluku, KoodausJaSiirto) {
  struct Tapaus {
    std::vector<unsigned char> tavut;
    int koodaus;
    int shift;
    std::int64_t arvo;
  } tapaukset[] = {
      {{'A', '1', '2', 'B', '3'}, KOODAUS_ASCII, 0, 1203},  // a non-digit counts as 0
      {{0x12, 0x34}, KOODAUS_BCD, 0, 1234},
      {{0x01, 0x02}, KOODAUS_BINAARI, 0, 258},
      {{0x12, 0x34}, KOODAUS_EI_MUUTOSTA, 1, 0x123},
      {{0x12, 0x34}, KOODAUS_BINAARI, 16, 0},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Tunnisteen_Lukuarvo(t.tavut.data(), static_cast<int>(t.tavut.size()), t.koodaus, t.shift), t.arvo);
  }
}

TEST_F(Kehystys, HuTagTietueetTunnisteikkunaan) {
  tunnisteikkuna = Luo_Testi_Ikkuna("HuTagTunnisteet", Kirjaava_Proseduuri);
  Laite().Tunnistintavut = 2;
  Laite().Koodaus_BCD = KOODAUS_BINAARI;
  // Three records: a long one (its last two bytes used), a short one, and
  // one cut at the end of the block, which is no tag.
  const unsigned char tietueet[] = {4, 9, 9, 0x01, 0x02, 1, 0x07, 3, 0x00, 0x10};
  struct Tapaus {
    unsigned char nollat;
    std::uint8_t tulostus;
    std::vector<std::string> tekstit;
  } tapaukset[] = {
      {0, 0, {"0000000000000000258", "0000000000000000007"}},
      {1, 0, {"258", "7"}},
      {0, '4', {"102", "7"}},
  };
  for (const Tapaus& t : tapaukset) {
    kirjatut_viestit.clear();
    Tunnistinetunollat = t.nollat;
    Laite().Output_Hex = t.tulostus;
    EXPECT_EQ(Kasittele_HuTag_Tunnisteet(PORTTI, tietueet, sizeof tietueet, 0), 0);
    pftest::Pump();
    const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
    ASSERT_EQ(viestit.size(), t.tekstit.size());
    for (std::size_t i = 0; i < viestit.size(); ++i) {
      EXPECT_EQ(viestit[i].wParam, MAKEWPARAM(896, 5));
      char* teksti = reinterpret_cast<char*>(viestit[i].lParam);
      ASSERT_NE(teksti, nullptr);
      EXPECT_EQ(std::string(teksti), t.tekstit[i]);
      std::free(teksti);
    }
  }
  EXPECT_EQ(Laite().sanomaaika.load(), static_cast<std::uint32_t>(SANOMAAIKA));
  DestroyWindow(tunnisteikkuna);
}

TEST_F(Kehystys, TunnistetietueetListaan) {
  constexpr int LISTA = 1210;
  HWND ikkuna = Luo_Testi_Ikkuna("TunnistelistanTesti", DefWindowProc, "", 300, 300);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  const std::uint8_t aiempi_tulostus = oletuslaite.Output_Hex;
  oletuslaite.Output_Hex = 0;
  Tunnistinetunollat = 1;
  auto rivit = [&] {
    std::vector<std::string> tekstit;
    const LRESULT n = SendDlgItemMessage(ikkuna, LISTA, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char t[64] = "";
      SendDlgItemMessage(ikkuna, LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      tekstit.emplace_back(t);
    }
    SendDlgItemMessage(ikkuna, LISTA, LB_RESETCONTENT, 0, 0);
    return tekstit;
  };
  // A long record (its last two bytes), a short one, one cut at the end
  // (not listed: the walk stops at its length byte).
  const unsigned char tietueet[] = {4, 9, 9, 0x01, 0x02, 1, 0x07, 3, 0x00, 0x10};
  struct Tapaus {
    int eka, numeroita;
    std::vector<std::string> tekstit;
  } tapaukset[] = {
      {0, 0, {"258", "7"}},
      {0, 2, {"25", "7"}},
      // Kept digits run past the end: moved left, never before the first.
      {2, 2, {"58", "7"}},
      {1, 0, {"58", ""}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.eka * 10 + t.numeroita);
    EXPECT_EQ(Listaa_Tunnistetietueet(ikkuna, LISTA, sizeof tietueet, tietueet, 2, 0, KOODAUS_BINAARI, t.eka,
                                      t.numeroita),
              7);
    EXPECT_EQ(rivit(), t.tekstit);
  }
  const unsigned char tyhja[] = {0, 5, 1};
  EXPECT_EQ(Listaa_Tunnistetietueet(ikkuna, LISTA, sizeof tyhja, tyhja, 2, 0, KOODAUS_BINAARI, 0, 0), 1);
  EXPECT_TRUE(rivit().empty());
  const unsigned char nollaan[] = {1, 0x05, 0, 1, 0x06};
  EXPECT_EQ(Listaa_Tunnistetietueet(ikkuna, LISTA, sizeof nollaan, nollaan, 2, 0, KOODAUS_BINAARI, 0, 0), 2);
  EXPECT_EQ(rivit(), std::vector<std::string>{"5"});
  oletuslaite.Output_Hex = aiempi_tulostus;
  DestroyWindow(ikkuna);
}

}  // namespace
