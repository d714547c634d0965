// Emit 250 card frames: the reader thread on a pseudo-terminal fed with
// frames as the reader sends them (each byte XOR 0xDF), the repeat window,
// the header and frame checks, cards of known and unknown holders becoming
// time-list rows and stored cards, the unloading window's card box and the
// relay changeovers a team's card gives. The main window runs the work the
// reader hands over, as the program's does.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "competitors/joukkueet.h"
#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttitesti.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "splits/valiaikapisteet.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijasanomat.h"

namespace {

constexpr int PORTTI = 5;
constexpr std::int32_t K10_00_00 = 36000000;

// The race clock of these tests: the date 3 May 2024, the time as set.
std::atomic<std::int32_t> testikello{K10_00_00};
void Lue_Testikello(SYSTEMTIME* st) {
  const std::int32_t ms = testikello.load();
  *st = SYSTEMTIME{2024, 5, 5, 3, static_cast<WORD>(ms / 3600000), static_cast<WORD>(ms / 60000 % 60),
                   static_cast<WORD>(ms / 1000 % 60), static_cast<WORD>(ms % 1000)};
}
void Ei_Odoteta(DWORD) {}

// Off: the main window only records the work handed to it.
std::atomic<bool> tyot_ajetaan{true};

LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_VASTAANOTTOTYO && tyot_ajetaan) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

using Leimat = std::vector<std::pair<int, int>>;  // control code, seconds

// A decoded card frame: the start pair, the number, a header whose bytes
// 2-9 sum to zero, the punches, and the last byte making the sum of bytes
// 2-216 zero.
std::string Kortti(int numero, const Leimat& leimat) {
  std::string k(EMIT_KEHYS, '\0');
  k[0] = k[1] = '\xFF';
  k[2] = static_cast<char>(numero & 0xFF);
  k[3] = static_cast<char>(numero >> 8 & 0xFF);
  k[4] = static_cast<char>(numero >> 16 & 0xFF);
  unsigned summa = 0;
  for (int i = 2; i < 9; ++i) summa += static_cast<unsigned char>(k[i]);
  k[9] = static_cast<char>((256 - summa % 256) % 256);
  for (std::size_t i = 0; i < leimat.size(); ++i) {
    k[10 + 3 * i] = static_cast<char>(leimat[i].first);
    k[11 + 3 * i] = static_cast<char>(leimat[i].second & 0xFF);
    k[12 + 3 * i] = static_cast<char>(leimat[i].second >> 8);
  }
  summa = 0;
  for (int i = 2; i < EMIT_KEHYS - 1; ++i) summa += static_cast<unsigned char>(k[i]);
  k[EMIT_KEHYS - 1] = static_cast<char>((256 - summa % 256) % 256);
  return k;
}

std::string Virraksi(const std::string& kortti) {
  std::string virta = kortti;
  for (char& c : virta) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xDF);
  return virta;
}

struct Rivi {
  int kilpailija;
  std::int32_t aika;
  std::uint32_t rekisterointi;
  char kanava;
  std::string koodi;
};
bool operator==(const Rivi& a, const Rivi& b) {
  return a.kilpailija == b.kilpailija && a.aika == b.aika && a.rekisterointi == b.rekisterointi &&
         a.kanava == b.kanava && a.koodi == b.koodi;
}
void PrintTo(const Rivi& r, std::ostream* os) {
  *os << "{" << r.kilpailija << ", " << r.aika << ", " << r.rekisterointi << ", '" << r.kanava << "', \"" << r.koodi
      << "\"}";
}

class Emitkortit : public Porttitesti {
 protected:
  Emitkortit() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    DestroyWindow(paaikkuna);
    paaikkuna = Luo_Testi_Ikkuna("EmitkortitPaaikkuna", Paaikkuna);
    ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
    testikello = K10_00_00;
    tyot_ajetaan = true;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odoteta);
    Nollaa_ECB_Tila();
    Vapauta_Aikarivit(false);
    aiempi_maara_ = emit_koodien_maara;
    std::memcpy(aiemmat_koodit_, emit_koodit, sizeof emit_koodit);
    emit_koodien_maara = 1;
    emit_koodit[0] = 248;
    aiempi_raja_ = vastaanoton_odotusraja;
    vastaanoton_odotusraja = 10000;
    Kellolaite& l = Laite();
    l.Laitemalli = 441;
    l.Vakioaikakanava = 'E';
    l.tila = 10;
  }
  void TearDown() override {
    Pysayta_Saie();
    tyot_ajetaan = true;
    Hylkaa_Vastaanottotyot();
    Kellolaite& l = Laite();
    if (l.lopetus) CloseHandle(l.lopetus);
    l.lopetus = nullptr;
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    if (IsWindow(purkuikkuna_)) DestroyWindow(purkuikkuna_);
    emit_purkuikkuna = nullptr;
    tilarivi = nullptr;  // a child of the main window, destroyed with it
    pftest::Pump();
    Vapauta_Aikarivit(false);
    Nollaa_ECB_Tila();
    emit_koodien_maara = aiempi_maara_;
    std::memcpy(emit_koodit, aiemmat_koodit_, sizeof emit_koodit);
    vastaanoton_odotusraja = aiempi_raja_;
    Vapauta_Testitaulut();
    Porttitesti::TearDown();
  }

  int Kilpailija(const char* tagi, std::int32_t lahto, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja ? sarja : sarja_, ++numeroita_, "Testi", 0);
    EXPECT_GE(k, 0);
    std::string teksti = tagi;
    Pakkaa_Tunnistin(kilpailijat[k]->Tag, teksti.data(), static_cast<int>(teksti.size()));
    kilpailijat[k]->Starttime = static_cast<std::uint32_t>(lahto);
    return k;
  }
  // The frame into the port's buffer as the framing leaves it; its length.
  int Puskuriin(const std::string& kortti) {
    std::memset(Laite().puskuri, 0, KAPASITEETTI);
    std::memcpy(Laite().puskuri, kortti.data(), kortti.size());
    return static_cast<int>(kortti.size());
  }
  static std::vector<Rivi> Rivit() {
    std::vector<Rivi> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      rivit.push_back({r->kilpailija, r->aika, r->rekisterointiaika, r->kanava, r->koodi});
    return rivit;
  }
  std::string Tila() { return pftest::StatusText(tilarivi, 4); }
  std::string Ohjelmaloki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Kaynnista_Lukija(Pseudopaate& lukija) {
    Avaa_Sarjaportti(lukija);
    Kellolaite& l = Laite();
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.Polling = 5;
    Kaynnista(Lue_Emitkortti_saie);
  }

  int sarja_ = 0;
  int numeroita_ = 0;
  int aiempi_maara_ = 0;
  unsigned char aiemmat_koodit_[9] = {};
  DWORD aiempi_raja_ = 0;
  HWND purkuikkuna_ = nullptr;
};

// ---- The reader thread ----------------------------------------------------------------------

TEST_F(Emitkortit, KahdestiLuettuKorttiKasitellaanKerran) {
  Pseudopaate lukija;
  Kaynnista_Lukija(lukija);
  const std::string kortti = Kortti(123456, {{0, 0}, {31, 75}, {250, 90}});
  // The reader sends the card twice in one go: the second copy comes within
  // the repeat window and is the same card.
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(kortti) + Virraksi(kortti)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Tila() == "Message 2"; })) << Tila();
  // The reader counts a frame after it has shown its status.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laite().sanomia >= 2u; }));
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{-1, 0, 0, 'E', "123456"}}));
  EXPECT_EQ(Emitkorttien_Numerot(), std::vector<std::int32_t>{123456});
  EXPECT_EQ(Laite().sanomia, 2u);

  // A frame that took longer than the window from its first byte is a new reading.
  testikello = K10_00_00 + 1000;
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(kortti).substr(0, 100)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laite().sanomaaika.load() == K10_00_00 + 1000u; }));
  testikello = K10_00_00 + 1020;
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(kortti).substr(100)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Tila() == "Message 3"; })) << Tila();
  EXPECT_EQ(Rivit().size(), 2u);
  EXPECT_EQ(Emitkorttien_Numerot(), std::vector<std::int32_t>{123456});
}

TEST_F(Emitkortit, TilariviJaRivitKayttoliittymanSaikeella) {
  tyot_ajetaan = false;
  vastaanoton_odotusraja = 50;
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  Pseudopaate lukija;
  Kaynnista_Lukija(lukija);
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(Kortti(123456, {{0, 0}, {31, 75}}))));
  // The card's work and the status text wait for the main window, behind
  // one wake-up.
  ASSERT_TRUE(Odota_Ehtoa([] { return Vastaanottojonossa() >= 2; }));
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).size(), 1u);
  EXPECT_EQ(Tila(), "ennen");
  EXPECT_TRUE(Rivit().empty());
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO))
    MsgVastaanottotyo(paaikkuna, WM_VASTAANOTTOTYO, v.wParam, v.lParam);
  EXPECT_EQ(Vastaanottojonossa(), 0u);
  EXPECT_EQ(Tila(), "Message 1");
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{-1, 0, 0, 'E', "123456"}}));
}

TEST_F(Emitkortit, ParinKeskeltaAlkaaUusiKehys) {
  Pseudopaate lukija;
  Kaynnista_Lukija(lukija);
  const std::string kortti = Kortti(70000, {{0, 0}, {31, 75}});
  // A card cut off after 60 bytes, then the whole card in the same block: the
  // pair in mid-block starts the frame again and only the whole card counts.
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(kortti.substr(0, 60)) + Virraksi(kortti)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Tila() == "Message 1"; })) << Tila();
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{-1, 0, 0, 'E', "70000"}}));
  // 300 bytes without a pair make no card.
  ASSERT_TRUE(lukija.Kirjoita(std::string(300, '\x5A')));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Tila() == "Wrong message"; })) << Tila();
  EXPECT_EQ(Rivit().size(), 1u);
  EXPECT_EQ(Emitkorttien_Numerot(), std::vector<std::int32_t>{70000});
}

TEST_F(Emitkortit, VaurioitunutKorttiHylataanPunaisellaJaLokirivilla) {
  Pseudopaate lukija;
  Kaynnista_Lukija(lukija);
  // Idle reads far apart: the light stays as the frame left it.
  Laite().Polling = 1000;
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  std::string kortti = Kortti(4242, {{0, 0}, {31, 75}, {32, 80}});
  kortti[14] = '\x51';  // the second punch's time damaged: 81 s
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(kortti)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Tila() == "Wrong message"; })) << Tila();
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  EXPECT_NE(Ohjelmaloki().find("kortti 4242 hylätty: tarkistussumma ei täsmää"), std::string::npos) << Ohjelmaloki();
}

TEST_F(Emitkortit, TunnisteikkunaSaaKehyksenKopion) {
  tunnisteikkuna = Luo_Testi_Ikkuna("EmitTunnisteikkuna", Kirjaava_Proseduuri);
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  const std::string kortti = Kortti(123456, {{0, 0}, {31, 75}});
  std::string vaurioitunut = Kortti(777, {{0, 0}, {31, 75}});
  vaurioitunut[100] = '\x01';
  const std::string virta = Virraksi(kortti) + Virraksi(vaurioitunut);
  EXPECT_EQ(Kasittele_Laitteen_Tavut(PORTTI, virta.data(), static_cast<int>(virta.size()), 0), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 1));
  const char* kopio = reinterpret_cast<const char*>(viestit[0].lParam);
  EXPECT_EQ(std::string(kopio, 217), kortti);
  EXPECT_EQ(kopio[217], '\0');
  Vapauta_Muisti(nullptr, reinterpret_cast<void*>(viestit[0].lParam));
  // Nothing was recorded; the damaged frame turned the light red.
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
}

// ---- Checks of the frame --------------------------------------------------------------------

TEST_F(Emitkortit, OtsikonTarkistusNaytetaanTavuina) {
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  std::string kortti = Kortti(123456, {{0, 0}, {31, 75}});
  // Header bytes 2-9 now sum to 1; the last byte keeps the whole frame's sum.
  kortti[9] = static_cast<char>(kortti[9] + 1);
  kortti[216] = static_cast<char>(kortti[216] - 1);
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), -2);
  pftest::Pump();
  EXPECT_EQ(Tila(), " ff ff 40 e2 01 00 00 00 00 de ");
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
  // Without the setting the header is not looked at.
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, false);
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), 0);
  EXPECT_EQ(Rivit().size(), 1u);
  // A header summing to 0xFF passes.
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  std::string ff = Kortti(5, {{0, 0}, {31, 75}});
  ff[9] = static_cast<char>(ff[9] - 1);
  ff[216] = static_cast<char>(ff[216] + 1);
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(ff), 'E'), 0);
  EXPECT_EQ(Rivit().size(), 2u);
}

TEST_F(Emitkortit, LyhytTaiVaaraAlkuinenKehysHylataan) {
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  const std::string kortti = Kortti(123456, {{0, 0}, {31, 75}});
  struct Tapaus {
    std::string kehys;
    int pituus;
    int tulos;
  };
  std::string vaara_alku = kortti;
  vaara_alku[0] = '\xFE';
  std::string vaurio = kortti;
  vaurio[50] = '\x07';
  const Tapaus tapaukset[] = {
      {kortti, 10, -1},
      {kortti, 159, -1},
      {vaara_alku, 217, -1},
      {vaurio, 217, -3},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.pituus);
    std::memset(Laite().puskuri, 0, KAPASITEETTI);
    std::memcpy(Laite().puskuri, t.kehys.data(), static_cast<std::size_t>(t.pituus));
    EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, t.pituus, 'E'), t.tulos);
  }
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
}

TEST_F(Emitkortit, TarkistamattomanPortinKehyksenLoppuaEiLueta) {
  // Card 123456 with a sound header (bytes 2-9 sum to zero), a punch at
  // control 31 after 75 s and one at 250 after 90 s, the rest zeros: its
  // last byte is no sum of the frame.
  std::string kortti = std::string("\xFF\xFF\x40\xE2\x01\x00\x00\x00\x00\xDD", 10) +
                       std::string("\x00\x00\x00\x1F\x4B\x00\xFA\x5A\x00", 9);
  kortti.resize(EMIT_KEHYS, '\0');
  // Without the port's checks the card counts, on the tag window too.
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), 0);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{-1, 0, 0, 'E', "123456"}}));
  tunnisteikkuna = Luo_Testi_Ikkuna("EmitTunnisteikkuna", Kirjaava_Proseduuri);
  const std::string virta = Virraksi(kortti);
  EXPECT_EQ(Kasittele_Laitteen_Tavut(PORTTI, virta.data(), static_cast<int>(virta.size()), 0), 0);
  pftest::Pump();
  auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(viestit[0].lParam), EMIT_KEHYS), kortti);
  Vapauta_Muisti(nullptr, reinterpret_cast<void*>(viestit[0].lParam));
  kirjatut_viestit.clear();
  // With them the same frame is refused, and the tag window gets nothing.
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_SANOMATARKISTUKSET, true);
  EXPECT_EQ(Kasittele_Laitteen_Tavut(PORTTI, virta.data(), static_cast<int>(virta.size()), 0), 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND).empty());
  DestroyWindow(tunnisteikkuna);
  tunnisteikkuna = nullptr;
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), -3);
  EXPECT_EQ(Rivit().size(), 1u);
}

// ---- Cards and their holders ----------------------------------------------------------------

TEST_F(Emitkortit, TuntemattomanKorttiJaaListaanJaRiviksi) {
  const std::string kortti = Kortti(123456, {{0, 0}, {31, 75}, {250, 90}, {0, 0}, {33, 120}});
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), 0);
  // The punch with time 0 at position 3 ended the list: no event time.
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{-1, 0, 0, 'E', "123456"}}));
  Emitkortti k{};
  ASSERT_TRUE(Kopioi_Emitkortti(123456, &k));
  EXPECT_EQ(k.numero, 123456);
  EXPECT_EQ(k.leimat[1].koodi, 31);
  EXPECT_EQ(k.leimat[1].aika, 75);
  EXPECT_EQ(k.leimat[2].koodi, 250);
  EXPECT_EQ(k.leimat[2].aika, 90);
  EXPECT_EQ(k.leimat[4].koodi, 0);
  EXPECT_EQ(k.leimat[4].aika, 0);
  EXPECT_EQ(Emitkortteja_Luotu(), 1);
  EXPECT_EQ(Viimeisin_Emitkortti(), 123456);
}

TEST_F(Emitkortit, KorttiIlmanMaalikoodiaAntaaMaalileimanAjan) {
  const int k = Kilpailija("123456", K10_00_00);
  // No finish code (248) punched: the start plus the finish punch's 90 s.
  const std::string kortti = Kortti(123456, {{0, 0}, {31, 75}, {250, 90}});
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), 0);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{k, 36090000, 36090000, 'E', "123456"}}));
  EXPECT_EQ(Emitkorttien_Numerot(), std::vector<std::int32_t>{123456});
}

TEST_F(Emitkortit, MaalikoodiAntaaAjanSarjanLajinMukaan) {
  struct Tapaus {
    std::uint32_t laji;  // bits 12-15 of flag word D
    std::int32_t aika;
  };
  // Kunto: start + the last punch (100 s); Kisa: the race clock at the frame's first byte.
  const Tapaus tapaukset[] = {{0, 36100000}, {1, 36000500}};
  int numero = 1000;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    Vapauta_Aikarivit(false);
    sarjat[sarja_].LiputD = (sarjat[sarja_].LiputD & ~0xF000u) | t.laji << 12;
    const std::string tunnus = std::to_string(++numero);
    const int k = Kilpailija(tunnus.c_str(), K10_00_00);
    Laite().sanomaaika = 36000500;
    const std::string kortti = Kortti(numero, {{0, 0}, {31, 75}, {248, 98}, {250, 100}});
    Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E');
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].kilpailija, k);
    EXPECT_EQ(rivit[0].aika, t.aika);
    EXPECT_EQ(rivit[0].koodi, tunnus);
  }
}

TEST_F(Emitkortit, RadanTarkistusRatkaiseePidetaankoKortti) {
  ASSERT_TRUE(WritePrivateProfileString("RADAT", "A", "(31);(33)", ini_polku));
  Kopioi_Teksti_Kenttaan(sarjat[sarja_].ClassTrack, "A", sizeof sarjat[sarja_].ClassTrack);
  struct Tapaus {
    int toinen_rasti;
    int tulos;              // the punch count when the card passed
    std::uint32_t rekisterointi;
    bool pidetty;           // the card is kept for the unloading window
    std::uint32_t liput;
  };
  // A passing card gives its time as a row of its own and is not kept; a
  // failing one is disqualified, kept, and its row registered at its time.
  const Tapaus tapaukset[] = {
      {33, 5, 36000500, false, TILA_RASTITARKISTUS},
      {32, 0, 36100000, true, TILA_DSQ | TILA_EI_LOPPUTULOSTA},
  };
  int numero = 2000;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.toinen_rasti);
    Vapauta_Aikarivit(false);
    Tyhjenna_Emitkortit();
    const std::string tunnus = std::to_string(++numero);
    const int k = Kilpailija(tunnus.c_str(), K10_00_00);
    Laite().sanomaaika = 36000500;
    const std::string kortti = Kortti(numero, {{0, 0}, {31, 75}, {t.toinen_rasti, 90}, {248, 98}, {250, 100}});
    EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), t.tulos);
    EXPECT_EQ(Rivit(), (std::vector<Rivi>{{k, 36100000, t.rekisterointi, 'E', tunnus}}));
    EXPECT_EQ(Kopioi_Emitkortti(numero, nullptr), t.pidetty);
    EXPECT_EQ(kilpailijat[k]->Flags & (TILA_RASTITARKISTUS | TILA_DSQ | TILA_EI_LOPPUTULOSTA), t.liput);
  }
}

TEST_F(Emitkortit, PurkuikkunanKorttiruutuTaytetaanKayttoliittymassa) {
  purkuikkuna_ = Luo_Testi_Ikkuna("EmitPurku", DefWindowProc);
  HWND ruutu = CreateWindow("COMBOBOX", "", WS_CHILD, 0, 0, 100, 100, purkuikkuna_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(EMIT_KORTTIRUUTU)), nullptr, nullptr);
  ASSERT_NE(ruutu, nullptr);
  emit_purkuikkuna = purkuikkuna_;
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(Kortti(111, {{0, 0}, {31, 5}})), 'E'), 0);
  // From the reader's thread the box is filled when the main window runs the work.
  Pseudopaate lukija;
  Kaynnista_Lukija(lukija);
  ASSERT_TRUE(lukija.Kirjoita(Virraksi(Kortti(222, {{0, 0}, {31, 6}}))));
  ASSERT_TRUE(Odota_Ehtoa([&] { return SendMessage(ruutu, CB_GETCOUNT, 0, 0) == 2; }));
  char teksti[16] = "";
  SendMessage(ruutu, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "222");
  EXPECT_EQ(SendMessage(ruutu, CB_GETITEMDATA, 1, 0), 111);
  // The card chosen before the read (111, the first then) stays chosen.
  EXPECT_EQ(SendMessage(ruutu, CB_GETCURSEL, 0, 0), 1);
}

// ---- Relay changeovers from the team's card -------------------------------------------------

class Emitviesti : public Emitkortit {
 protected:
  // A relay whose card gives the changeovers, result kind 0, the legs' classes
  // of its own; a team (bib 11) starting at 10:00:00; the team's slot.
  int Joukkue(int osuuksia) {
    const int v = Tee_Testisarja("V");
    EXPECT_GE(v, 1);
    Sarja& s = sarjat[v];
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.LiputD |= SARJA_D_TUNNISTIN_VIESTIKAPULANA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    s.RelayGroup = 77;
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    s.Firststart = K10_00_00;
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = "V-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = 77;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
    }
    viesti_ = v;
    const int t = Lisaa_Joukkue(v, 11, "Kiri", "", 0, 0);
    EXPECT_GE(t, 0);
    kilpailijat[t]->Starttime = K10_00_00;
    kilpailijat[Hae_Osuuden_Juoksija(t, 1)]->Starttime = K10_00_00;
    return t;
  }
  static std::int64_t Maali(int t, int osuus) { return kilpailijat[Hae_Osuuden_Juoksija(t, osuus)]->Finishtime; }
  int viesti_ = 0;
};

TEST_F(Emitviesti, JoukkueenKorttiAntaaVaihdot) {
  const int t = Joukkue(3);
  ASSERT_GE(t, 0);
  std::string tagi = "5150";
  Pakkaa_Tunnistin(kilpailijat[t]->Tag, tagi.data(), static_cast<int>(tagi.size()));
  // The team's card with its finish code: legs end at 10:10:00, 10:25:00 and 10:40:00.
  const std::string kortti = Kortti(5150, {{0, 0}, {31, 600}, {32, 1500}, {33, 2400}, {248, 2410}});
  EXPECT_EQ(Kasittele_Emit_Kortti(PORTTI, Puskuriin(kortti), 'E'), 5);
  EXPECT_EQ(Maali(t, 1), 36600000);
  EXPECT_EQ(Maali(t, 2), 37500000);
  EXPECT_EQ(Maali(t, 3), 38400000);
  // No row and no stored card: the card was the team's.
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Emitkorttien_Numerot().empty());
}

TEST_F(Emitviesti, VaihdotEivatLueKortinTaiPisteidenYli) {
  const int t = Joukkue(3);
  ASSERT_GE(t, 0);
  // More legs than the card has punches and the class split points; the
  // class has no split-point table at all. Nothing is read past either.
  sarjat[viesti_].Legs = 60;
  ASSERT_EQ(sarjat[viesti_].IntermedTable, nullptr);
  // The card alone on the heap, its padding not zero: a read past its 50
  // punches is caught.
  std::unique_ptr<unsigned char[]> tila(new unsigned char[sizeof(Emitkortti)]);
  std::memset(tila.get(), 0x11, sizeof(Emitkortti));
  auto* kortti = new (tila.get()) Emitkortti;
  for (int i = 0; i < EMIT_LEIMOJA; ++i) kortti->leimat[i] = {31, static_cast<std::uint16_t>(600 * i)};
  EXPECT_EQ(Kirjaa_Viestin_Vaihdot_Kortilta(t, viesti_, *kortti, 0, 0), 3);
}

TEST_F(Emitviesti, PuuttuvaLeimaPaattaaVaihdot) {
  const int t = Joukkue(3);
  ASSERT_GE(t, 0);
  // Leg 2's punch has no time: leg 3's punch is not leg 2's changeover.
  Emitkortti kortti{};
  kortti.leimat[1] = {31, 600};
  kortti.leimat[2] = {32, 0};
  kortti.leimat[3] = {33, 1800};
  EXPECT_EQ(Kirjaa_Viestin_Vaihdot_Kortilta(t, viesti_, kortti, 0, 0), 3);
  EXPECT_EQ(Maali(t, 1), 36600000);
  EXPECT_EQ(Maali(t, 2), 0);
  EXPECT_EQ(Maali(t, 3), 0);
  // A team without members records nothing.
  EXPECT_EQ(Kirjaa_Viestin_Vaihdot_Kortilta(Kilpailija("1", K10_00_00), viesti_, kortti, 0, 0), -1);
}

}  // namespace
