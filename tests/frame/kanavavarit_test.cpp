// The time-channel colours of [Kanavat]: changed from the timing screen's row
// menu, written as one key and read back at start-up into the same tables.
#include "frame/kanavavarit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/nappaimisto.h"
#include "frame/tilarivi.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/asetukset.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/aikalistatesti.h"
#include "timing/aikarivin_piirto.h"
#include "ajanoton_paaikkuna.h"

namespace {

constexpr std::int32_t KYMMENEN = 36'000'000;
constexpr COLORREF MUSTA = RGB(0, 0, 0);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);

// The [Kanavat] section as "key=value" lines.
std::vector<std::string> Kanavat() {
  char osio[2048] = {};
  GetPrivateProfileSection("Kanavat", osio, sizeof osio, ini_polku);
  std::vector<std::string> rivit;
  for (const char* p = osio; *p; p += rivit.back().size() + 1) rivit.emplace_back(p);
  return rivit;
}

class Kanavavarit : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    Nollaa();
    paaikkuna = Luo_Testi_Ikkuna("KanavavarienPaaikkuna", Ajanoton_Paaikkunan_Komentoproseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ShowWindow(paaikkuna, SW_SHOW);
    pftest::Pump();
    nakyvat_aikarivit = 10;
  }
  void TearDown() override {
    Aikalistatesti::TearDown();
    Nollaa();
  }
  static void Nollaa() {
    rivikirjasin = nullptr;
    rivin_korkeus = 0;
    merkkileveys = 0;
    rivi_y = 0;
    aikaruutu = RECT{};
    rivialue = RECT{};
    if (IsWindow(tilarivi)) DestroyWindow(tilarivi);
    if (IsWindow(tyokalurivi)) DestroyWindow(tyokalurivi);
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    for (int i = 0; i < 96; ++i) {
      kanavan_tekstivari[i] = MUSTA;
      kanavan_taustavari[i] = VALKOINEN;
    }
    asetukset_tallessa = 1;
  }
  // A row at 10:00:00 on the channel, its time taken as the kind.
  static void Tee_Rivi(char kanava, int laji) {
    Ruutuaika* r = Lisaa_Aikarivi(KYMMENEN);
    ASSERT_NE(r, nullptr);
    r->kanava = kanava;
    r->laji = static_cast<std::uint8_t>(laji);
  }
  // The row menu opened on the first row; the responder chooses its item.
  static void Avaa_Rivin_Valikko() {
    POINT p{2 * merkkileveys, rivi_y + 2};
    ClientToScreen(paaikkuna, &p);
    MsgPikavalikko(paaikkuna, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(paaikkuna),
                   MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    pftest::Pump();
  }
};

struct Rivitapaus {
  const char* nimi;
  char kanava;
  int laji;
  int avain;
};
class Rivin_Vari : public Kanavavarit, public ::testing::WithParamInterface<Rivitapaus> {};
void PrintTo(const Rivitapaus& t, std::ostream* os) { *os << t.nimi; }

}  // namespace

// The row's colour index: its kind's mark, or its channel when the kind has
// none. The one key is written, the table changed and the settings marked.
TEST_P(Rivin_Vari, TaustavariKirjoittaaYhdenAvaimen) {
  const auto& t = GetParam();
  Tee_Rivi(t.kanava, t.laji);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40084);
  vastaaja.QueueColour(RGB(1, 2, 3));
  Avaa_Rivin_Valikko();
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::ColorDialog);
  EXPECT_EQ(Kanavat(), std::vector<std::string>{std::to_string(t.avain) + "=0x000000, 0x030201"});
  EXPECT_EQ(kanavan_taustavari[t.avain], RGB(1, 2, 3));
  EXPECT_EQ(kanavan_tekstivari[t.avain], MUSTA);
  EXPECT_EQ(asetukset_tallessa, 0);
  // The row is painted with that index.
  EXPECT_EQ(Aikarivin_Varin_Indeksi(Hae_Aikarivi(0)), t.avain);
}

INSTANTIATE_TEST_SUITE_P(Rivit, Rivin_Vari,
                         ::testing::Values(Rivitapaus{"Maali", 'M', TLAJI_MAALIAIKA, 29},
                                           Rivitapaus{"Lahto", 'M', TLAJI_LAHTOAIKA, 44},
                                           Rivitapaus{"Valiaika", 'M', TLAJI_VALIAIKA, 54},
                                           Rivitapaus{"Kierros", 'M', TLAJI_KIERROSAIKA, 35},
                                           Rivitapaus{"Sakkokierros", 'M', TLAJI_SAKKOKIERROS, 51},
                                           Rivitapaus{"Peruttu", 'M', TLAJI_PERUTTU, 88},
                                           Rivitapaus{"Hyrox", 'M', TLAJI_HYROX_VAIHE, 40},
                                           Rivitapaus{"Kanava", 'M', TLAJI_OK, 45},
                                           Rivitapaus{"Hylatty", '7', TLAJI_ON_JO_MAALIAIKA, 23}));

TEST_F(Kanavavarit, TekstivariJaLukijaLukeeSamanAvaimen) {
  Tee_Rivi('M', TLAJI_MAALIAIKA);
  kanavan_taustavari[29] = RGB(200, 200, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40083);
  vastaaja.QueueColour(RGB(0x12, 0x34, 0x56));
  Avaa_Rivin_Valikko();
  EXPECT_EQ(Kanavat(), std::vector<std::string>{"29=0x563412, 0x00C8C8"});
  // The start-up reader puts the key back into the same tables.
  Nollaa();
  Lue_Kanavavarit();
  EXPECT_EQ(kanavan_tekstivari[29], RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(kanavan_taustavari[29], RGB(200, 200, 0));
  EXPECT_EQ(kanavan_tekstivari[28], MUSTA);
  EXPECT_EQ(kanavan_taustavari[30], VALKOINEN);
}

// A cancelled chooser changes nothing and writes nothing.
TEST_F(Kanavavarit, PeruttuValintaEiMuutaMitaan) {
  Tee_Rivi('M', TLAJI_MAALIAIKA);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40084);
  vastaaja.QueueCancel();
  Avaa_Rivin_Valikko();
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_TRUE(Kanavat().empty());
  EXPECT_EQ(kanavan_taustavari[29], VALKOINEN);
  EXPECT_EQ(asetukset_tallessa, 1);
}

// Without a row under the menu nothing is asked.
TEST_F(Kanavavarit, IlmanRiviaEiKysyta) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(CmdKanavanTaustavari(paaikkuna, 40084, 40084, 0), 0);
  EXPECT_EQ(CmdKanavanTekstivari(paaikkuna, 40083, 40083, 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_TRUE(Kanavat().empty());
}

// A key naming the channel by its character would be read after the number
// and bring the old colour back at the next start: it goes.
TEST_F(Kanavavarit, MerkillaNimettyAvainPoistuu) {
  WritePrivateProfileString("Kanavat", "'@", "0x111111, 0x222222", ini_polku);
  WritePrivateProfileString("Kanavat", "\"M", "0x333333, 0x444444", ini_polku);
  Lue_Kanavavarit();
  ASSERT_EQ(kanavan_taustavari[29], 0x222222u);
  Tee_Rivi('M', TLAJI_MAALIAIKA);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40084);
  vastaaja.QueueColour(RGB(1, 2, 3));
  Avaa_Rivin_Valikko();
  EXPECT_EQ(Kanavat(), (std::vector<std::string>{"\"M=0x333333, 0x444444", "29=0x111111, 0x030201"}));
  Nollaa();
  Lue_Kanavavarit();
  EXPECT_EQ(kanavan_tekstivari[29], 0x111111u);
  EXPECT_EQ(kanavan_taustavari[29], RGB(1, 2, 3));
  EXPECT_EQ(kanavan_taustavari[45], 0x444444u);
}
