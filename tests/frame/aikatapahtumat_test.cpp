// Time events at the main window: a test window answers with the main
// window's real message and command tables, on the real time list; the
// windows that take raw times are recording test windows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "frame/aikatapahtumat.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "frame/kehysdialogit.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/joystick.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/aikaikkunat.h"
#include "timing/aikalista.h"
#include "timing/aikalistatesti.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t KELLO_10 = 36000000;     // 10:00:00.000
constexpr std::int32_t KELLONAIKA = 45296789;   // 12:34:56.789, the test clock
constexpr UINT LUOVUTTIIN = WM_APP + 99;

SYSTEMTIME kello_nyt{2026, 5, 6, 9, 12, 34, 56, 789};
void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}

// The main window's tables for the time events; creation, painting
// and destruction stay with the default procedure, so the race tables and
// the status bar are the fixture's.
LRESULT Paaikkunan_Taulut(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND || viesti == WM_HOTKEY || viesti == MM_JOY1BUTTONDOWN || viesti == MM_JOY2BUTTONDOWN ||
      (viesti >= WM_APP + 123 && viesti <= WM_APP + 134))
    return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

struct Postitettu {
  UINT viesti;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Postitettu&) const = default;
};

// A row of the list as values; aika ILMAN_AIKAA without a time.
struct Rivi {
  std::int32_t aika;
  int kilpailija;
  char kanava;
  int laji;
  int liput;
  bool operator==(const Rivi&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rivi& r) {
  return o << "{" << r.aika << ", " << r.kilpailija << ", '" << r.kanava << "', " << r.laji << ", " << r.liput << "}";
}

std::string Sisalto(const std::string& polku) {
  std::ifstream f(polku, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Sauvan_Painallus(std::uint8_t nappi) {
  js_event e{};
  e.value = 1;
  e.type = JS_EVENT_BUTTON;
  e.number = nappi;
  return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}

// Every setting and global the handlers read or change, kept and put back.
struct Talteen {
  unsigned char autosovitus = Autosovitus;
  std::array<char, 4> valokenno = Kopio(Valokenno_Portti);
  int ennen = Ennen, jalkeen = Jalkeen;
  Laiteasetukset laite = oletuslaite;
  std::uint8_t kierros = onoff;
  std::array<char, 4> kierroskanavat = Kopio(Kierros_Portti);
  std::array<char, 10> maali = Kopio(Maali_Portti);
  std::array<char, 48> valiaikakohdat = Kopio(Valiaikakohta_Portti);
  std::array<char, 8> halyt = Kopio(HALYT);
  std::int16_t piip = Piip, piip_kesto = Piip_kesto;
  std::array<char, 10> suodatus = Kopio(Suodatus);
  char lahto = Lahto_Portti;
  unsigned char piilokuittaus = Piilokuittaus;
  std::int16_t autolisays = Autolisays;
  int fisraja = Fisraja;
  bool verkko = tietueiden_jako;
  std::uint32_t muutokset = muutoslaskuri, valitalletettu = valitalletettu_laskuri, talletettu = talletettu_laskuri;
  std::array<Tapahtumalaji, TAPAHTUMALAJEJA> lajit = tapahtumalajit;
  int sauvat = sauvatila;

  template <std::size_t N>
  static std::array<char, N> Kopio(const char (&lista)[N]) {
    std::array<char, N> a;
    std::memcpy(a.data(), lista, N);
    return a;
  }
  template <std::size_t N>
  static void Palauta(char (&lista)[N], const std::array<char, N>& a) {
    std::memcpy(lista, a.data(), N);
  }
  void Palauta() const {
    Autosovitus = autosovitus;
    Palauta(Valokenno_Portti, valokenno);
    Ennen = ennen;
    Jalkeen = jalkeen;
    oletuslaite = laite;
    onoff = kierros;
    Palauta(Kierros_Portti, kierroskanavat);
    Palauta(Maali_Portti, maali);
    Palauta(Valiaikakohta_Portti, valiaikakohdat);
    Palauta(HALYT, halyt);
    Piip = piip;
    Piip_kesto = piip_kesto;
    Palauta(Suodatus, suodatus);
    Lahto_Portti = lahto;
    Piilokuittaus = piilokuittaus;
    Autolisays = autolisays;
    Fisraja = fisraja;
    tietueiden_jako = verkko;
    muutoslaskuri = muutokset;
    valitalletettu_laskuri = valitalletettu;
    talletettu_laskuri = talletettu;
    tapahtumalajit = lajit;
    sauvatila = sauvat;
  }
};

class Aikatapahtumat : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    talteen_ = Talteen{};
    // The tests count reports from zero, whatever an earlier test reported.
    for (Tapahtumalaji& laji : tapahtumalajit) laji.laskuri = 0;
    toinen_sarja_ = Tee_Testisarja("D21", 101);
    ASSERT_EQ(toinen_sarja_, 2);
    Rekisteroi_Resurssit();
    ikkuna_ = Luo_Testi_Ikkuna("AikatapahtumienPaaikkuna", Paaikkunan_Taulut, "Vantra", 900, 400);
    ASSERT_TRUE(IsWindow(ikkuna_));
    ASSERT_EQ(Luo_Tilarivi(ikkuna_), 1);
    paaikkuna = ikkuna_;
    tilarivin_viestilaskuri = 0;
    kirjatut_viestit.clear();
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    // The channels and settings at their defaults, whatever ran before.
    Autosovitus = 0;
    std::memcpy(Valokenno_Portti, "1\0\0", sizeof Valokenno_Portti);
    Ennen = 2000;
    Jalkeen = -500;
    onoff = 0;
    std::memset(Kierros_Portti, 0, sizeof Kierros_Portti);
    std::memcpy(Maali_Portti, "N1\0\0\0\0\0\0\0\0", sizeof Maali_Portti);
    std::memset(Valiaikakohta_Portti, 0, sizeof Valiaikakohta_Portti);
    std::memcpy(HALYT, "3\0\0\0\0\0\0\0", sizeof HALYT);
    Piip = 550;
    Piip_kesto = 600;
    std::memset(Suodatus, 0, sizeof Suodatus);
    Lahto_Portti = 'D';
    Piilokuittaus = 1;
    Autolisays = -1;
    Fisraja = 3000;
    tietueiden_jako = false;
    sauvatila = 0;
    // Recording at once is switched on by the tests that want it.
    oletuslaite.LiputA &= static_cast<std::uint8_t>(~LAITE_A_NROAUTOMAATTI);
    oletuslaite.LiputB &= static_cast<std::uint8_t>(~LAITE_B_SOPIMATTOMAT);
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    oletuslaite.Output_Hex = 0;
    SetJoystickPath(JOYSTICKID1, Polku("js0").c_str());
    SetJoystickPath(JOYSTICKID2, Polku("js1").c_str());
  }
  void TearDown() override {
    joyReleaseCapture(JOYSTICKID1);
    joyReleaseCapture(JOYSTICKID2);
    SetJoystickPath(JOYSTICKID1, nullptr);
    SetJoystickPath(JOYSTICKID2, nullptr);
    for (HWND* kahva : {&lahtoikkuna, &kierrosikkuna, &massamaali_ikkuna, &pcaikaikkuna}) {
      if (IsWindow(*kahva)) DestroyWindow(*kahva);
      *kahva = nullptr;
    }
    if (HWND kahva = tunnisteikkuna.exchange(nullptr); IsWindow(kahva)) DestroyWindow(kahva);
    // The channel map back to its default (the section is gone).
    Lue_Aikakoodit("Aikakanavat");
    talteen_.Palauta();
    Postitetut();
    tilarivi = nullptr;
    tilarivin_viestilaskuri = 0;
    Aikalistatesti::TearDown();
  }

  LRESULT Laheta(UINT viesti, WPARAM wParam, LPARAM lParam) { return SendMessage(ikkuna_, viesti, wParam, lParam); }
  static WPARAM Kanavalla(char kanava, int numero = 0) {
    return static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16 | static_cast<WPARAM>(numero & 0xFFFF);
  }
  std::vector<Postitettu> Postitetut() {
    std::vector<Postitettu> p;
    MSG m;
    while (PeekMessage(&m, ikkuna_, 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND || m.message >= WM_APP) p.push_back({m.message, m.wParam, m.lParam});
    return p;
  }
  static std::vector<Rivi> Rivit() {
    std::vector<Rivi> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      rivit.push_back({(r->liput & RIVI_AIKA) ? r->aika : ILMAN_AIKAA, r->kilpailija, r->kanava, r->laji, r->liput});
    return rivit;
  }
  static HWND Kirjaava(const char* nimi) { return Luo_Testi_Ikkuna(nimi, Kirjaava_Proseduuri, nimi, 200, 100); }
  static std::vector<std::pair<WPARAM, LPARAM>> Komennot(HWND ikkuna) {
    std::vector<std::pair<WPARAM, LPARAM>> k;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna, WM_COMMAND)) k.emplace_back(v.wParam, v.lParam);
    return k;
  }
  static std::vector<std::pair<UINT, std::string>> Piippaukset(const pftest::ScriptedResponder& r) {
    std::vector<std::pair<UINT, std::string>> p;
    for (const Prompt& k : r.shown)
      if (k.kind == PromptKind::Beep) p.emplace_back(k.flags, k.text);
    return p;
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  bool Kelloloki_Olemassa() const {
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) return true;
    return false;
  }

  Talteen talteen_;
  HWND ikkuna_ = nullptr;
  int toinen_sarja_ = 0;
};

// ---- Channels and the windows that take raw times --------------------------------------

TEST_F(Aikatapahtumat, KanavaKoodiKirjataanJaKorvataanEnnenMuuta) {
  WritePrivateProfileString("Aikakanavat", "5", "X", ini_polku);
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  std::memcpy(HALYT, "X\0\0\0\0\0\0\0", sizeof HALYT);
  pftest::ScriptedResponder vastaaja;

  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla(5, 12), 37845670), 0);
  const std::string loki = Sisalto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("  MsgAikaNroTuli Aikakanava korvattu, oli alle spave tai pienempi\r\n"), std::string::npos)
      << loki;
  // The replaced channel is the one that beeps and reaches the list.
  EXPECT_EQ(Piippaukset(vastaaja), (std::vector<std::pair<UINT, std::string>>{{550, "600"}}));
  ASSERT_EQ(Rivit().size(), 1u);
  EXPECT_EQ(Rivit()[0].kanava, 'X');
  EXPECT_EQ(Rivit()[0].aika, 37845670);
  EXPECT_EQ(Rivit()[0].kilpailija, kilpailija_);

  // A channel of 33 or more is taken as it is, without a log line.
  const std::size_t pituus = Sisalto(Polku("Vantra.log")).size();
  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla('!', 13), 37845680), 0);
  EXPECT_EQ(Sisalto(Polku("Vantra.log")).size(), pituus);
  ASSERT_EQ(Rivit().size(), 2u);
  EXPECT_EQ(Rivit()[1].kanava, '!');
}

// Which of the windows that take raw times gets an event, and what: the
// lap window lap-channel times without bib, the timing dialog every time
// without bib, the clock-offset dialog every time, the mass-finish dialog
// finish-channel times without bib (and then the list gets nothing).
TEST_F(Aikatapahtumat, RaakaAjatIkkunoilleKanavanJaNumeronMukaan) {
  onoff = 1;
  std::memcpy(Kierros_Portti, "L\0\0\0", sizeof Kierros_Portti);
  kierrosikkuna = Kirjaava("Kierrosikkuna");
  lahtoikkuna = Kirjaava("Ajanottoikkuna");
  pcaikaikkuna = Kirjaava("PcAikaikkuna");
  massamaali_ikkuna = Kirjaava("Massamaali");
  using Komennot_t = std::vector<std::pair<WPARAM, LPARAM>>;
  struct Tapaus {
    char kanava;
    int numero;
    Komennot_t kierros, ajanotto, pcaika, massamaali;
    std::size_t riveja;  // rows on the list afterwards
  } tapaukset[] = {
      {'L', 0, {{0x4C00B3, 100}}, {{0x4C00B2, 100}}, {{0x4C00B2, 100}}, {}, 1},
      {'L', 12, {}, {}, {{0x4C00B2, 101}}, {}, 2},
      {'N', 0, {}, {{0x4E00B2, 102}}, {{0x4E00B2, 102}}, {{180, 102}}, 2},
      {'N', 13, {}, {}, {{0x4E00B2, 103}}, {}, 3},
      {'M', 0, {}, {{0x4D00B2, 104}}, {{0x4D00B2, 104}}, {}, 4},
  };
  LPARAM aika = 100;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(1, t.kanava) + " " + std::to_string(t.numero));
    kirjatut_viestit.clear();
    ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla(t.kanava, t.numero), aika++), 0);
    EXPECT_EQ(Komennot(kierrosikkuna), t.kierros);
    EXPECT_EQ(Komennot(lahtoikkuna), t.ajanotto);
    EXPECT_EQ(Komennot(pcaikaikkuna), t.pcaika);
    EXPECT_EQ(Komennot(massamaali_ikkuna), t.massamaali);
    EXPECT_EQ(Rivit().size(), t.riveja);
  }
  // Closed windows get nothing.
  for (HWND* kahva : {&lahtoikkuna, &kierrosikkuna, &massamaali_ikkuna, &pcaikaikkuna}) DestroyWindow(*kahva);
  kirjatut_viestit.clear();
  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla('N'), 200), 0);
  EXPECT_TRUE(kirjatut_viestit.empty());
  EXPECT_EQ(Rivit().size(), 5u);
}

// F10 posts the competition clock on channel 'N' without bib; with the
// mass-finish dialog open that time goes to the dialog as command 180 and
// not to the list. The clock log stays untouched while Kelloloki is 0.
TEST_F(Aikatapahtumat, F10AikaleimaMeneeMassamaaliinEikaListaan) {
  massamaali_ikkuna = Kirjaava("Massamaali");
  ASSERT_EQ(Laheta(WM_HOTKEY, PIKANAPPAIN_F10, 0), 0);
  const std::vector<Postitettu> postitetut = Postitetut();
  ASSERT_EQ(postitetut, (std::vector<Postitettu>{{WM_AIKA_NUMEROLLA, 'N' << 16, KELLONAIKA}}));
  EXPECT_FALSE(Kelloloki_Olemassa());

  ASSERT_EQ(Laheta(postitetut[0].viesti, postitetut[0].wParam, postitetut[0].lParam), 0);
  EXPECT_EQ(Komennot(massamaali_ikkuna), (std::vector<std::pair<WPARAM, LPARAM>>{{180, KELLONAIKA}}));
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Aikatapahtumat, F10KellolokiinKunKellolokiOnPaalla) {
  oletuslaite.LiputC |= LAITE_C_KELLOLOKI;
  ASSERT_EQ(Laheta(WM_HOTKEY, PIKANAPPAIN_F10, 0), 0);
  EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_AIKA_NUMEROLLA, 'N' << 16, KELLONAIKA}}));
  EXPECT_EQ(Sisalto(Polku("kelloloki_20260509.log")), "N   12.34.56,789 + Lisäys \r\n");
}

// F2 writes the interim save and marks the changes saved for the autosave;
// the race's own save mark stays.
TEST_F(Aikatapahtumat, F2KirjoittaaValitalletuksen) {
  muutoslaskuri = 17;
  valitalletettu_laskuri = 3;
  talletettu_laskuri = 2;
  ASSERT_EQ(Laheta(WM_HOTKEY, PIKANAPPAIN_F2, 0), 0);
  EXPECT_EQ(valitalletettu_laskuri, 17u);
  EXPECT_EQ(talletettu_laskuri, 2u);
  ASSERT_GE(Tallenna_Kisatiedosto(ikkuna_, Polku("vertailu.dat").c_str(), 0), 0);
  const std::string talletus = Sisalto(Polku("valitalletus.tmp"));
  EXPECT_GT(talletus.size(), 12u);
  EXPECT_EQ(talletus, Sisalto(Polku("vertailu.dat")));
}

// ---- Photocell matching -----------------------------------------------------------------

// Photocell times on channel '1' with matching on: bibs typed ahead wait in
// rows with their registration times; the window is 2000 to 500 ms before
// the photocell time.
TEST_F(Aikatapahtumat, ValokennoSovittaaAinoanOdottavanRivin) {
  constexpr std::int32_t T = KELLO_10 + 600000;  // 10:10:00
  struct Tapaus {
    const char* nimi;
    std::uint32_t rekisterointi12, rekisterointi13;
    bool automaatti;
    std::vector<Rivi> rivit;
    std::uint32_t maali12, maali13;
    LRESULT tulos;
  } tapaukset[] = {
      {"alareuna mukana", T - 2000, T - 2001, true,
       {{T, 0, '1', 1, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY}, {ILMAN_AIKAA, 1, 0, 0, RIVI_KAYTOSSA}},
       static_cast<std::uint32_t>(T), 0, 0},
      {"ylareuna mukana", T - 499, T - 500, true,
       {{ILMAN_AIKAA, 0, 0, 0, RIVI_KAYTOSSA}, {T, 1, '1', 1, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY}},
       0, static_cast<std::uint32_t>(T), 0},
      {"yksi ikkunassa, ei automaattia", T - 1000, T - 400, false,
       {{T, 0, '1', 0, RIVI_KAYTOSSA | RIVI_AIKA},
        {ILMAN_AIKAA, 1, 0, 0, RIVI_KAYTOSSA},
        {T, -1, '1', 0, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA}},
       0, 0, 0},
      {"ei yhtaan", 0, T - 2001, true,
       {{ILMAN_AIKAA, 0, 0, 0, RIVI_KAYTOSSA},
        {ILMAN_AIKAA, 1, 0, 0, RIVI_KAYTOSSA},
        {T, -1, '1', 0, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA}},
       0, 0, 0},
  };
  Autosovitus = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Nollaa_Lista();
    paaikkuna = ikkuna_;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    K(kilpailija_).Starttime = KELLO_10;
    K(kilpailija_).Finishtime = 0;
    K(toinen_).Starttime = KELLO_10;
    K(toinen_).Finishtime = 0;
    if (t.automaatti)
      oletuslaite.LiputA |= LAITE_A_NROAUTOMAATTI;
    else
      oletuslaite.LiputA &= static_cast<std::uint8_t>(~LAITE_A_NROAUTOMAATTI);
    Ruutuaika* r12 = Odottava(0, kilpailija_);
    Ruutuaika* r13 = Odottava(1, toinen_);
    ASSERT_NE(r12, nullptr);
    ASSERT_NE(r13, nullptr);
    r12->rekisterointiaika = t.rekisterointi12;
    r13->rekisterointiaika = t.rekisterointi13;
    EXPECT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla('1'), T), t.tulos);
    EXPECT_EQ(Rivit(), t.rivit);
    EXPECT_EQ(K(kilpailija_).Finishtime, t.maali12);
    EXPECT_EQ(K(toinen_).Finishtime, t.maali13);
  }
}

// Two waiting rows inside the window: neither is chosen, the time gets a row of its own.
TEST_F(Aikatapahtumat, KaksiOdottavaaIkkunassaAikaOmalleRivilleen) {
  constexpr std::int32_t T = KELLO_10 + 600000;
  Autosovitus = 1;
  oletuslaite.LiputA |= LAITE_A_NROAUTOMAATTI;
  K(kilpailija_).Starttime = KELLO_10;
  K(toinen_).Starttime = KELLO_10;
  Ruutuaika* r12 = Odottava(0, kilpailija_);
  Ruutuaika* r13 = Odottava(1, toinen_);
  ASSERT_NE(r12, nullptr);
  ASSERT_NE(r13, nullptr);
  r12->rekisterointiaika = T - 1500;
  r13->rekisterointiaika = T - 900;
  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla('1'), T), 0);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{ILMAN_AIKAA, 0, 0, 0, RIVI_KAYTOSSA},
                                        {ILMAN_AIKAA, 1, 0, 0, RIVI_KAYTOSSA},
                                        {T, -1, '1', 0, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA}}));
  EXPECT_EQ(K(kilpailija_).Finishtime, 0u);
  EXPECT_EQ(K(toinen_).Finishtime, 0u);
}

// ---- Joystick buttons -------------------------------------------------------------------

TEST_F(Aikatapahtumat, SauvanNapitKanavilleAH) {
  struct Tapaus {
    UINT viesti;
    WPARAM liput;
    char kanava;
  } tapaukset[] = {
      {MM_JOY1BUTTONDOWN, 0x101, 'A'}, {MM_JOY1BUTTONDOWN, 0x202, 'B'}, {MM_JOY1BUTTONDOWN, 0x404, 'C'},
      {MM_JOY1BUTTONDOWN, 0x808, 'D'}, {MM_JOY1BUTTONDOWN, 0, 'E'},     {MM_JOY1BUTTONDOWN, 0x60F, 'B'},
      {MM_JOY2BUTTONDOWN, 0x101, 'E'}, {MM_JOY2BUTTONDOWN, 0x203, 'F'}, {MM_JOY2BUTTONDOWN, 0x404, 'G'},
      {MM_JOY2BUTTONDOWN, 0x808, 'H'}, {MM_JOY2BUTTONDOWN, 0, 'A'},     {MM_JOY2BUTTONDOWN, 0x00F, 'A'},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.viesti) + " " + std::to_string(t.liput));
    ASSERT_EQ(Laheta(t.viesti, t.liput, 0), 0);
    EXPECT_EQ(Postitetut(), (std::vector<Postitettu>{{WM_AIKA_NUMEROLLA, static_cast<WPARAM>(t.kanava) << 16,
                                                       KELLONAIKA}}));
  }
  EXPECT_FALSE(Kelloloki_Olemassa());
  oletuslaite.LiputC |= LAITE_C_KELLOLOKI;
  ASSERT_EQ(Laheta(MM_JOY2BUTTONDOWN, 0, 0), 0);
  EXPECT_EQ(Sisalto(Polku("kelloloki_20260509.log")), "A   12.34.56,789 + Lisäys \r\n");
}

// Switching joystick input on without any joystick device says so and leaves it off.
TEST_F(Aikatapahtumat, PelitikkuIlmanLaitteitaEiKayttoon) {
  SetMenu(ikkuna_, LoadMenu(GetModuleHandle(nullptr), "TULOS"));
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Laheta(WM_COMMAND, 1003, 0), 0);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"No drivers for joystick"}));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sorry");
  EXPECT_EQ(sauvatila, 0);
  EXPECT_EQ(GetMenuState(GetMenu(ikkuna_), 1003, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

// A joystick device (a FIFO fed with the driver's records) switched on: a
// press reaches the main window as a time on channel 'A'; switched off after
// the questions, its reader is gone.
TEST_F(Aikatapahtumat, PelitikkuKayttoonJaPois) {
  SetMenu(ikkuna_, LoadMenu(GetModuleHandle(nullptr), "TULOS"));
  const std::string laite = Polku("js0");
  ASSERT_EQ(mkfifo(laite.c_str(), 0600), 0) << std::strerror(errno);
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Laheta(WM_COMMAND, 1003, 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(sauvatila, SAUVA_1);
  EXPECT_EQ(GetMenuState(GetMenu(ikkuna_), 1003, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

  const int kirjoittaja = open(laite.c_str(), O_WRONLY);
  ASSERT_GE(kirjoittaja, 0);
  ASSERT_TRUE(write(kirjoittaja, Sauvan_Painallus(0).data(), sizeof(js_event)) == sizeof(js_event));
  // The reader posts the press; its handler posts the time. A guard gives up
  // after a long while so that a broken reader fails instead of hanging.
  std::mutex lukko;
  std::condition_variable valmis;
  bool saatu = false;
  HWND ikkuna = ikkuna_;
  std::thread vahti([&] {
    std::unique_lock<std::mutex> l(lukko);
    if (!valmis.wait_for(l, std::chrono::seconds(20), [&] { return saatu; })) PostMessage(ikkuna, LUOVUTTIIN, 0, 0);
  });
  MSG m{};
  while (GetMessage(&m, ikkuna_, 0, 0) && m.message != WM_AIKA_NUMEROLLA && m.message != LUOVUTTIIN)
    DispatchMessage(&m);
  {
    std::lock_guard<std::mutex> l(lukko);
    saatu = true;
  }
  valmis.notify_one();
  vahti.join();
  close(kirjoittaja);
  EXPECT_EQ((Postitettu{m.message, m.wParam, m.lParam}), (Postitettu{WM_AIKA_NUMEROLLA, 'A' << 16, KELLONAIKA}));

  // Answered No the joystick stays in use; Yes switches it off.
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDNO);
  ASSERT_EQ(Laheta(WM_COMMAND, 1003, 0), 0);
  EXPECT_EQ(sauvatila, SAUVA_1);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"You must stop and start Vantra to start reuse Joystick",
                                                        "Do You want to stop using Joystick ?"}));
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Varoitus");
  EXPECT_EQ(vastaaja.shown[1].caption, "Varmistus");
  EXPECT_EQ(vastaaja.shown[1].flags, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDYES);
  ASSERT_EQ(Laheta(WM_COMMAND, 1003, 0), 0);
  EXPECT_EQ(sauvatila, 0);
  EXPECT_EQ(vastaaja.shown.size(), 4u);
  EXPECT_EQ(GetMenuState(GetMenu(ikkuna_), 1003, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // Nobody reads the device any more.
  errno = 0;
  EXPECT_EQ(open(laite.c_str(), O_WRONLY | O_NONBLOCK), -1);
  EXPECT_EQ(errno, ENXIO);
}

// ---- Numbers and tags read by readers -----------------------------------------------------

TEST_F(Aikatapahtumat, TunnisteIlmanAikaaEiTeeMitaan) {
  const std::vector<Rivi> ennen = Rivit();
  const int kilpailijoita = Kilpailijoita_Varattu();
  EXPECT_EQ(Laheta(WM_TUNNISTE_LUETTU, 0, 4660), 0);
  EXPECT_EQ(Laheta(WM_TUNNISTE_LUETTU, KELLO_10, 0), -1);
  pftest::Pump();
  EXPECT_TRUE(Rivit().empty());
  EXPECT_EQ(Kilpailijoita_Varattu(), kilpailijoita);
  EXPECT_TRUE(Postitetut().empty());
  for (const Tapahtumalaji& laji : tapahtumalajit) EXPECT_EQ(laji.laskuri, 0u);

  // With a time the unknown tag reaches the tag intake, which reports it.
  EXPECT_EQ(Laheta(WM_TUNNISTE_LUETTU, KELLO_10, 4660), 0);
  pftest::Pump();
  std::uint32_t ilmoitettu = 0;
  for (const Tapahtumalaji& laji : tapahtumalajit) ilmoitettu += laji.laskuri;
  EXPECT_EQ(ilmoitettu, 1u);
}

// With the tag dialog open, the code goes to it as text in a heap block the dialog frees.
TEST_F(Aikatapahtumat, KoodiTunnisteikkunalleTekstina) {
  tunnisteikkuna = Kirjaava("Tunnisteikkuna");
  struct Tapaus {
    UINT viesti;
    WPARAM wParam;
    LPARAM koodi;
    std::uint8_t heksana;
    const char* teksti;
  } tapaukset[] = {
      {WM_TUNNISTE_LUETTU, KELLO_10, 1234, 0, "1234"},
      {WM_TUNNISTE_LUETTU, 0, 1234, '4', "4D2"},
      {WM_TUNNISTE_LUETTU, KELLO_10, -1, '4', "FFFFFFFF"},
      {WM_NUMERO_LUETTU, 'P', 1234, '4', "1234"},
      {WM_NUMERO_LUETTU, 'P', -56, 0, "-56"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    oletuslaite.Output_Hex = t.heksana;
    ASSERT_EQ(Laheta(t.viesti, t.wParam, t.koodi), 0);
    pftest::Pump();
    const std::vector<Kirjattu_Viesti> saadut = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
    ASSERT_EQ(saadut.size(), 1u);
    EXPECT_EQ(saadut[0].wParam, 0x50380u);
    char* teksti = reinterpret_cast<char*>(saadut[0].lParam);
    ASSERT_NE(teksti, nullptr);
    EXPECT_STREQ(teksti, t.teksti);
    Vapauta_Muisti(nullptr, teksti);
    kirjatut_viestit.clear();
  }
  EXPECT_EQ(Laheta(WM_NUMERO_LUETTU, 'P', 0), -1);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND).empty());
  EXPECT_TRUE(Rivit().empty());
}

// ---- Cloud events ---------------------------------------------------------------------

TEST_F(Aikatapahtumat, PilvenTuntematonNumeroIlmanAutolisaystaNumerottomaksiRiviksi) {
  Autolisays = -1;
  const int kilpailijoita = Kilpailijoita_Varattu();
  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLE_PILVESTA, Kanavalla('M', 77), 37845670), 0);
  EXPECT_EQ(Kilpailijoita_Varattu(), kilpailijoita);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{37845670, -1, 'M', 0, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA}}));
}

TEST_F(Aikatapahtumat, PilvenTuntematonNumeroAutolisayksellaSarjaan2NimellaU) {
  Autolisays = 2;
  tietueiden_jako = true;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  const int kilpailijoita = Kilpailijoita_Varattu();
  Laheta(WM_AIKA_NUMEROLLE_PILVESTA, Kanavalla('M', 77), 37845670);
  ASSERT_EQ(Kilpailijoita_Varattu(), kilpailijoita + 1);
  const int uusi = Etsi_Kilpailija_Numerolla(77, 0);
  ASSERT_GE(uusi, 0);
  {
    // The new competitor is announced to the other PCs.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    const std::vector<std::string> kuvatut = Kuvaa_Tietuesanomat(verkkoon_jonotetut);
    EXPECT_NE(std::find(kuvatut.begin(), kuvatut.end(), "kilpailija Insert D21 77:"), kuvatut.end());
    verkkoon_jonotetut.clear();
  }
  EXPECT_EQ(K(uusi).ClassID, 2);
  char nimi[sizeof K(uusi).Name + 1];
  nimi[Kentta_Tekstiksi(nimi, K(uusi).Name, static_cast<int>(sizeof K(uusi).Name))] = '\0';
  EXPECT_STREQ(nimi, "U");
  // The time went to the competitor, not into an unnumbered row.
  for (const Rivi& r : Rivit()) EXPECT_NE(r.kilpailija, -1);
  // A class beyond the classes in use adds no one.
  Autolisays = 3;
  Laheta(WM_AIKA_NUMEROLLE_PILVESTA, Kanavalla('M', 78), 37845680);
  EXPECT_EQ(Kilpailijoita_Varattu(), kilpailijoita + 1);
}

// ---- Times for known competitors and start-gate times -----------------------------------

TEST_F(Aikatapahtumat, KilpailijanAikaKirjataanJaSuodatettuOhitetaan) {
  K(kilpailija_).Starttime = KELLO_10;
  std::memcpy(Suodatus, "X\0\0\0\0\0\0\0\0\0", sizeof Suodatus);
  ASSERT_EQ(Laheta(WM_AIKA_KILPAILIJALLE, Kanavalla('X', kilpailija_), 37845670), 0);
  EXPECT_TRUE(Rivit().empty());
  EXPECT_EQ(K(kilpailija_).Finishtime, 0u);

  ASSERT_EQ(Laheta(WM_AIKA_KILPAILIJALLE, Kanavalla('N', kilpailija_), 37845670), 0);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{37845670, 0, 'N', 1,
                                         RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY | RIVI_LAITTEELTA}}));
  EXPECT_EQ(K(kilpailija_).Finishtime, 37845670u);
}

TEST_F(Aikatapahtumat, LahtoportinAikaLahtijalle) {
  Fisraja = 3000;
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;  // starters found by their planned starts
  K(kilpailija_).Starttime = KELLO_10;
  K(toinen_).Starttime = KELLO_10 + 60000;
  // Recorded at once through the gate: no row.
  Piilokuittaus = 1;
  ASSERT_EQ(Laheta(WM_LAHTOPORTIN_AIKA, Kanavalla('D'), KELLO_10 + 1200), 0);
  EXPECT_TRUE(Rivit().empty());
  EXPECT_EQ(K(kilpailija_).Starttime, static_cast<std::uint32_t>(KELLO_10 + 1200));
  EXPECT_NE(K(kilpailija_).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);

  // Without it, a row of the starter, applied as a start when recording is automatic.
  Piilokuittaus = 0;
  oletuslaite.LiputA |= LAITE_A_NROAUTOMAATTI;
  ASSERT_EQ(Laheta(WM_LAHTOPORTIN_AIKA, Kanavalla('D'), KELLO_10 + 60500), 0);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{KELLO_10 + 60500, 1, 'D', 2,
                                         RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY | RIVI_LAITTEELTA}}));
  EXPECT_EQ(K(toinen_).Starttime, static_cast<std::uint32_t>(KELLO_10 + 60500));
}

// A start-channel time with a bib is recorded through the gate for that
// bib's competitor, even when another starter is planned as near.
TEST_F(Aikatapahtumat, NumeroituLahtoaikaNumeronKilpailijalle) {
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  K(kilpailija_).Starttime = KELLO_10;
  K(toinen_).Starttime = KELLO_10 + 1000;
  ASSERT_EQ(Laheta(WM_AIKA_NUMEROLLA, Kanavalla('D', 13), KELLO_10 + 400), 0);
  EXPECT_TRUE(Rivit().empty());
  EXPECT_EQ(K(toinen_).Starttime, static_cast<std::uint32_t>(KELLO_10 + 400));
  EXPECT_NE(K(toinen_).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_EQ(K(kilpailija_).Starttime, static_cast<std::uint32_t>(KELLO_10));
  EXPECT_EQ(K(kilpailija_).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
}

}  // namespace
