// The MyLaps AMB decoder: its lines decoded and timed through the tag intake
// (seen as the events forwarded to the other PCs), the dispatcher's cap on a
// line, and the service window MYLAPS_IMATRA driven as the operator drives
// it against a decoder simulated on a pseudo-terminal and on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/amb.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "resources/resurssit.h"
#include "monitoritesti.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 5;
constexpr int AMB = 465;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// The race clock of the clock-setting cases: 10:05:03.985, past 980 ms.
void Lue_Sekunnin_Lopussa(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 985}; }
void Ei_Odotella(DWORD) {}
// 10:05:03.120, early in the second; the last second of the day, past 980 ms.
void Lue_Sekunnin_Alussa(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120}; }
void Lue_Ennen_Keskiyota(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 3, 1, 23, 59, 59, 985}; }
// The waits asked of the clock, kept instead of waited.
std::mutex odotukset_lukko;
std::vector<DWORD> odotukset;
void Kirjaa_Odotus(DWORD ms) {
  std::lock_guard<std::mutex> lukko(odotukset_lukko);
  odotukset.push_back(ms);
}
std::vector<DWORD> Odotukset() {
  std::lock_guard<std::mutex> lukko(odotukset_lukko);
  return odotukset;
}

LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// A tag dialog that keeps the codes it is given.
std::vector<std::string> tunnisteikkunan_koodit;
LRESULT Tunnisteikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND && wParam == TUNNISTEIKKUNAN_KOODI && lParam != 0) {
    tunnisteikkunan_koodit.emplace_back(reinterpret_cast<const char*>(lParam));
    std::free(reinterpret_cast<void*>(lParam));
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

std::string Valitys(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

// A passing line as the decoder sends it: SOH, tab-separated fields, CR LF.
std::string Ohitus(int laite, const char* koodi, const char* sekunnit) {
  return std::string("\x01@\t") + std::to_string(laite) + "\t345\t" + koodi + "\t" + sekunnit + "\t7\t88\r\n";
}

// The operator picks the list's line.
void Valitse(HWND ikkuna, int rivi) {
  SendDlgItemMessage(ikkuna, MONITORI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  SendMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(ikkuna, MONITORI_LISTA)));
}

class Amb : public Porttitesti {
 protected:
  Amb() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Resurssit();
    DestroyWindow(paaikkuna);
    paaikkuna = Luo_Testi_Ikkuna("AmbPaaikkuna", Paaikkuna);
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    // Tag events are seen as the other PCs get them: forwarded, then ignored here.
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, "SATX", 4);
    std::memcpy(Suodatus, "SATX", 4);
    lahetysyhteyksia = 1;
    Tyhjenna_Verkkojono();
    Kirjoita_Asetus("Aikakanavat", "Oletus", "A");
    Kirjoita_Asetus("Aikakanavat", "12", "S");
    ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
    Kellolaite& l = Laite();
    l.Laitemalli = AMB;
    l.tila = 10;
    l.TimeOut = 5000;
    std::snprintf(l.nimi, sizeof l.nimi, "AMB maali");
    monitori_ascii = true;
    monitori_heksa = false;
    tunnisteikkunan_koodit.clear();
  }
  void TearDown() override {
    for (Kellolaite& p : kellolaitteet)
      if (IsWindow(p.ikkuna)) DestroyWindow(p.ikkuna);
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    pftest::Pump();
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    monitori_ascii = ascii_;
    monitori_heksa = heksa_;
    Porttitesti::TearDown();
  }

  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, AMB, PORTTI);
    return Laite().ikkuna;
  }
  std::string Ohjelmaloki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
  const bool ascii_ = monitori_ascii;
  const bool heksa_ = monitori_heksa;
};

// ---- Lines ------------------------------------------------------------------------------------

TEST(AmbRivi, PurkuKentittain) {
  struct Tapaus {
    std::string rivi;
    int pituus;  // -1: the whole line
    int tulos;
    const char* koodi;
    std::int32_t aika;
    int laite;
  };
  const Tapaus tapaukset[] = {
      // 12:34:56 and the decimals 1234: the fourth dropped.
      {"@;12;345;TAG01;45296.1234;7;88", -1, 2, "TAG01", 45296123, 12},
      // Read as decimals: no 45296.122999 through a double.
      {"@\t1\t2\tABC\t45296.123\t", -1, 2, "ABC", 45296123, 1},
      {"@,300,1,X9,86400.5", -1, 2, "X9", 500, 44},
      {"@;;3;;9;;C1;;;7", -1, 2, "C1", 7000, 3},  // empty fields are no tokens
      {"@;1;2;ABC;-5.5", -1, 2, "ABC", -5500, 1},
      {"@;1;2;ABC;xyz", -1, 2, "ABC", 0, 1},
      {"@;1;2;ABC", -1, 1, "ABC", -1, 1},
      {"@;1;2", -1, 0, "", -1, 1},
      {"@;1;2;" + std::string(33, 'K') + ";1.0", -1, 0, "", -1, 1},  // a code too long for its room
      {"@;1;2;" + std::string(32, 'K') + ";1.0", -1, 2, "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK", 1000, 1},
      // Only the length given is read.
      {"@;1;2;ABC;45296.1234", 12, 2, "ABC", 45000, 1},
      {"@;1;2;ABC;45296.1234", 9, 1, "ABC", -1, 1},
      {"#;1;2;3;4", -1, 0, "", -1, -1},
      {"$;1;2;33", -1, 0, "", -1, -1},
      {"?;1;2;10", -1, 0, "", -1, -1},
      {"\r", -1, 0, "", -1, -1},
      {"X;1;2;ABC;1.0", -1, 0, "", -1, -1},
      {"", -1, -1, "", -1, -1},
      {";\t,;", -1, -1, "", -1, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    char koodi[AMB_KOODI] = "";
    std::int32_t aika = -1;
    int laite = -1;
    const int pituus = t.pituus < 0 ? static_cast<int>(t.rivi.size()) : t.pituus;
    EXPECT_EQ(Pura_AMB_Rivi(t.rivi.c_str(), pituus, koodi, sizeof koodi, &aika, &laite), t.tulos);
    EXPECT_STREQ(koodi, t.koodi);
    EXPECT_EQ(aika, t.aika);
    EXPECT_EQ(laite, t.laite);
  }
}

TEST_F(Amb, OhitusAjetaanDekooderinKanavalla) {
  // Decoder 12 on the channel the code map gives code 12; 13 on the default.
  EXPECT_EQ(Syota(Ohitus(12, "TAG01", "45296.1234")), 0);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296123);
  Laite().Offset = 1000;
  EXPECT_EQ(Syota(Ohitus(13, "TAG02", "45296.1234")), 0);
  // A status line, a command's answer and a passing without a time are never timed.
  Syota("\x01#\t12\t77\t1\t2\r\n");
  Syota("\x01$\t12\t78\t9\t45296\r\n");
  Syota("\x01@\t12\t79\tTAG03\r\n");
  // A time of 0 is no time.
  Syota(Ohitus(12, "TAG04", "0.0"));
  // The port's own channel; then the PC's time of receipt.
  Laite().LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  Laite().Vakioaikakanava = 'T';
  Syota(Ohitus(12, "TAG05", "45296.1234"));
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  Syota(Ohitus(12, "TAG06", "0.0"));
  pftest::Pump();
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("12:34:56.123", 'S', "TAG01"),
                                                    Valitys("12:34:57.123", 'A', "TAG02"),
                                                    Valitys("12:34:57.123", 'T', "TAG05"),
                                                    Valitys("10:05:04.120", 'T', "TAG06")}));
  // The device's own time, whatever time was used.
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0);
}

TEST_F(Amb, TunnisteikkunaSaaKoodinAjanSijaan) {
  tunnisteikkuna = Luo_Testi_Ikkuna("AmbTunnisteikkuna", Tunnisteikkuna);
  ASSERT_TRUE(IsWindow(tunnisteikkuna));
  Syota(Ohitus(12, "TAG07", "45296.1234"));
  Syota(Ohitus(12, "TAG08", "0.0"));
  pftest::Pump();
  EXPECT_EQ(tunnisteikkunan_koodit, (std::vector<std::string>{"TAG07", "TAG08"}));
  EXPECT_TRUE(Verkkojono().empty());
}

TEST_F(Amb, LiianPitkaRiviKatkaistaan) {
  // A buffer larger than a line may be.
  std::free(Laite().puskuri);
  Laite().puskuri = static_cast<char*>(std::calloc(8192, 1));
  Laite().kapasiteetti = 8192;
  Syota("\x01@\t12\t1\tPITKA\t45296.0\t" + std::string(5000, 'x') + "\r\n");
  EXPECT_LE(Laite().puskuroitu, 4096u);
  EXPECT_NE(Ohjelmaloki().find("puskuriylivuoto"), std::string::npos);
  // The next line is whole again.
  Syota(Ohitus(12, "TAG09", "45296.1234"));
  pftest::Pump();
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("12:34:56.123", 'S', "TAG09")});
}

// ---- Reader threads ---------------------------------------------------------------------------

TEST_F(Amb, SarjadekooderinRivitVastaanottoonJaIkkunaan) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().porttinumero = 4;
  Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  Laite().pysaytys_tapahtumalla = 1;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  // A passing cut in two bursts, a status line, another passing.
  const std::string eka = Ohitus(12, "TAG10", "45296.1234");
  ASSERT_TRUE(pty.Kirjoita(eka.substr(0, 9)));
  Sleep(30);
  ASSERT_TRUE(pty.Kirjoita(eka.substr(9) + "\x01#\t12\t5\t1\t2\r\n" + Ohitus(1, "TAG11", "36000.5")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("12:34:56.123", 'S', "TAG10"),
                                                    Valitys("10:00:00.500", 'A', "TAG11")}));
  ASSERT_TRUE(Odota_Ehtoa([&] {
    std::string kaikki;
    for (const std::string& r : Rivit(ikkuna, MONITORI_LISTA)) kaikki += r;
    return kaikki.find("TAG11") != std::string::npos;
  }));
  // The window shows the last time as of each block it gets, and a block's
  // copy may reach it before the reader has parsed it: the next block shows it.
  ASSERT_TRUE(pty.Kirjoita("\x01#\t12\t5\t1\t2\r\n"));
  EXPECT_TRUE(Odota_Ehtoa([&] { return Teksti(ikkuna, MONITORI_AIKALEIMA) == "10:00:00.500"; }));
}

TEST_F(Amb, TcpDekooderinRivitVastaanottoon) {
  Tcp_Laite laite;
  Yhdista_Tcp_Laitteeseen(laite);
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 10; }));
  ASSERT_TRUE(laite.Kirjoita(Ohitus(12, "TAG12", "45296.1234") + "\x01#\t12\t5\t1\t2\r\n"));
  ASSERT_TRUE(laite.Kirjoita(Ohitus(3, "TAG13", "45297")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("12:34:56.123", 'S', "TAG12"),
                                                    Valitys("12:34:57.000", 'A', "TAG13")}));
}

// ---- The service window -----------------------------------------------------------------------

TEST_F(Amb, IkkunaNayttaaKytkennan) {
  struct Tapaus {
    int com;
    const char* portti;
  };
  Laite().ViimeksiSaatuAika = 45296123;
  for (const Tapaus& t : {Tapaus{3, "COM3:"}, Tapaus{12, "\\\\.\\COM12:"}}) {
    SCOPED_TRACE(t.portti);
    Pseudopaate pty;
    Avaa_Sarjaportti(pty);
    Laite().porttinumero = t.com;
    HWND ikkuna = Avaa();
    ASSERT_TRUE(IsWindow(ikkuna));
    EXPECT_TRUE(IsWindowVisible(ikkuna));
    char otsikko[64] = "";
    GetWindowText(ikkuna, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "AMB maali");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_KELLOLAITE), "AMB maali");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_INDEKSI), "5");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(ikkuna, MONITORI_INDEKSI)));
    EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "MyLaps AMB kytkentä OK");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), t.portti);
    EXPECT_EQ(Teksti(ikkuna, MONITORI_AIKALEIMA), "12:34:56.123");
    EXPECT_EQ(Teksti(ikkuna, AMB_STATUSVALI_ARVO), "5");
    // The same toggle closes it.
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, AMB, PORTTI);
    EXPECT_FALSE(IsWindow(ikkuna));
    EXPECT_EQ(Laite().ikkuna, nullptr);
    CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
  }
  Laite().yhteysliput = 0;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "MyLaps AMB box ei ole kytketty");
  EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), "Not OK");
}

// The window's buttons and what the decoder gets for each, read by `lue`.
template <typename Lukija>
void Tarkista_Komennot(HWND ikkuna, Lukija lue) {
  struct Tapaus {
    const char* nimi;
    const char* laite;
    const char* alku;
    const char* loppu;
    int nappi;
    std::string tavut;
    const char* tila;  // the status line after it
  };
  const Tapaus tapaukset[] = {
      {"väli loppuun", "1", "10", "0", AMB_PYYDA_VALI, "z?;1;0;13;3;0;\r\n", ""},
      {"väli", "1", "10", "20", AMB_PYYDA_VALI, "z?;1;0;13;2;10;\r\n", ""},
      {"väli väärin päin", "1", "30", "20", AMB_PYYDA_VALI, "", "Luvut väärin päin"},
      {"versio", "7", "", "", AMB_KYSY_VERSIO, "z?;7;0;33;\r\n", ""},
      {"aika", "2", "", "", AMB_KYSY_AIKA, "z?;2;0;10;\r\n", ""},
      {"aika ilman laitetta", "", "", "", AMB_KYSY_AIKA, "z?;1;0;10;\r\n", "Laitenumeroa ei annettu, 1 asetettu"},
      {"määrä laitteelle 0", "0", "", "", AMB_KYSY_MAARA, "z?;1;0;13;1;0;\r\n",
       "Laitenumeroa ei annettu, 1 asetettu"},
      // The clock stands at 10:05:03.985: the next second is 36304.
      {"kello", "3", "", "", AMB_ASETA_AIKA, "z?;3;0;9;36304;\r\n", ""},
      {"kello ilman laitetta", "", "", "", AMB_ASETA_AIKA, "z?;;0;9;36304;\r\n", "Laitenumeroa ei ole annettu"},
      {"statusväli", "1", "", "", AMB_STATUSVALI, "", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    SetDlgItemText(ikkuna, MONITORI_TILA, "");
    SetDlgItemText(ikkuna, AMB_KOMENTO, "");
    pftest::TypeText(ikkuna, AMB_LAITE, t.laite);
    pftest::TypeText(ikkuna, AMB_ALKU, t.alku);
    pftest::TypeText(ikkuna, AMB_LOPPU, t.loppu);
    pftest::Click(ikkuna, t.nappi);
    EXPECT_EQ(lue(t.tavut.empty() ? 200 : 2000), t.tavut);
    EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), t.tila);
    // The command also stands in the command field.
    if (!t.tavut.empty()) {
      EXPECT_EQ(Teksti(ikkuna, AMB_KOMENTO) + "\r\n", t.tavut);
    }
  }
  EXPECT_EQ(Teksti(ikkuna, AMB_LAITE), "1");
  // A typed command goes as it stands.
  SetDlgItemText(ikkuna, AMB_KOMENTO, "z?;5;0;12;");
  pftest::Click(ikkuna, AMB_LAHETA);
  EXPECT_EQ(lue(2000), "z?;5;0;12;\r\n");
}

TEST_F(Amb, KomennotSarjaporttiin) {
  Aseta_Kisakellon_Lahde(Lue_Sekunnin_Lopussa, Ei_Odotella);
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().porttinumero = 2;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Tarkista_Komennot(ikkuna, [&](int odota) { return pty.Lue(odota); });
}

TEST_F(Amb, KomennotTcpYhteyteen) {
  Aseta_Kisakellon_Lahde(Lue_Sekunnin_Lopussa, Ei_Odotella);
  Tcp_Laite laite;
  Yhdista_Tcp_Laitteeseen(laite);
  Laite().porttinumero = laite.portti();
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "MyLaps AMB kytkentä OK");
  char odotettu[32];
  std::snprintf(odotettu, sizeof odotettu, "127.0.0.1 :%d", laite.portti());
  EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), odotettu);
  Tarkista_Komennot(ikkuna, [&](int odota) { return laite.Lue(odota); });
}

TEST_F(Amb, KelloAsetetaanSekunninLopussa) {
  struct Tapaus {
    const char* nimi;
    void (*kello)(SYSTEMTIME*);
    std::vector<DWORD> odotukset;
    const char* tavut;
  };
  const Tapaus tapaukset[] = {
      // At .120 the window waits until 990 ms past the second and sets the next one.
      {"sekunnin alussa", Lue_Sekunnin_Alussa, {870}, "z?;1;0;9;36304;\r\n"},
      {"sekunnin lopussa", Lue_Sekunnin_Lopussa, {}, "z?;1;0;9;36304;\r\n"},
      // After 23:59:59 comes second 0 of the day.
      {"ennen keskiyötä", Lue_Ennen_Keskiyota, {}, "z?;1;0;9;0;\r\n"},
  };
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().porttinumero = 2;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  pftest::TypeText(ikkuna, AMB_LAITE, "1");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    odotukset.clear();
    Aseta_Kisakellon_Lahde(t.kello, Kirjaa_Odotus);
    pftest::Click(ikkuna, AMB_ASETA_AIKA);
    EXPECT_EQ(pty.Lue(), t.tavut);
    EXPECT_EQ(Odotukset(), t.odotukset);
  }
}

TEST_F(Amb, TcpDekooderinKelloAsetetaanKytkettaessa) {
  // The reader sets the clock as it connects: the next second after 23:59:59 is 0.
  odotukset.clear();
  Aseta_Kisakellon_Lahde(Lue_Ennen_Keskiyota, Kirjaa_Odotus);
  Laite().LiputB = LAITE_B_ASETAAIKA;
  Tcp_Laite laite;
  Yhdista_Tcp_Laitteeseen(laite);
  Kaynnista(Lue_TCP_Porttia_saie);
  EXPECT_EQ(laite.Lue(5000), "\x01?;;0;9;0;\r\n");
  EXPECT_TRUE(Odotukset().empty());
}

TEST_F(Amb, LohkotListaanJaRivinKentat) {
  Laite().yhteysliput = 0;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Laheta_Lohko(ikkuna, "\x01@\t12\t345\tTAG01\t45296.1234\t7\t300\r\n");
  Laheta_Lohko(ikkuna, "\x01#\t12\t346\t10\t255\r\n");
  Laheta_Lohko(ikkuna, "\x01$\t12\t347\t9\t45296.5\r\n");
  Laheta_Lohko(ikkuna, "\x01?\t3\t348\t13\t40\r\n");
  Laheta_Lohko(ikkuna, std::string("\x01\r\n", 3));  // nothing to show
  pftest::Pump();
  // Newest first, SOH, CR and LF gone, tabs as ';'.
  EXPECT_EQ(Rivit(ikkuna, MONITORI_LISTA), (std::vector<std::string>{"?;3;348;13;40", "$;12;347;9;45296.5", "#;12;346;10;255",
                                                     "@;12;345;TAG01;45296.1234;7;300"}));
  struct Kentat {
    const char *laite, *kanava, *jarjestys, *koodi, *aika, *osumat, *signaali, *heksa;
  };
  const Kentat odotetut[] = {
      {"3", "A", "348", "13 Resend Passing", "40", "", "", ""},
      {"12", "S", "347", "9 Time Set", "12:34:56.500", "", "", ""},
      {"12", "S", "346", "", "000A.00FF", "", "", ""},
      {"12", "S", "345", "TAG01", "12:34:56.123", "7", "300", "X012C"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Valitse(ikkuna, i);
    const Kentat& o = odotetut[i];
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_LAITE), o.laite);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_KANAVA), o.kanava);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_JARJESTYS), o.jarjestys);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_KOODI), o.koodi);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_AIKA), o.aika);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_OSUMAT), o.osumat);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_SIGNAALI), o.signaali);
    EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_SIGNAALI_HEKSA), o.heksa);
  }
  // The port's own channel when it uses one.
  Laite().LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  Laite().Vakioaikakanava = 'T';
  Valitse(ikkuna, 3);
  EXPECT_EQ(Teksti(ikkuna, AMB_RIVI_KANAVA), "T");
  // "I am alive" hidden; hexadecimal as well when chosen.
  pftest::Click(ikkuna, MONITORI_TYHJAA);
  CheckDlgButton(ikkuna, AMB_EI_ELOSSA, BST_CHECKED);
  Laheta_Lohko(ikkuna, "\x01#\t12\t349\t10\t255\r\n");
  CheckDlgButton(ikkuna, MONITORI_HEKSA, BST_CHECKED);
  Laheta_Lohko(ikkuna, "AB");
  pftest::Pump();
  EXPECT_EQ(Rivit(ikkuna, MONITORI_LISTA), (std::vector<std::string>{"AB", "41 42 "}));
  pftest::Click(ikkuna, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(ikkuna));
  EXPECT_EQ(Laite().ikkuna, nullptr);
  EXPECT_TRUE(monitori_heksa);
}

TEST_F(Amb, Kuva) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().porttinumero = 3;
  Laite().ViimeksiSaatuAika = 45296123;
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Laheta_Lohko(ikkuna, "\x01#\t12\t346\t10\t255\r\n");
  Laheta_Lohko(ikkuna, "\x01@\t12\t345\tTAG01\t45296.1234\t7\t300\r\n");
  pftest::Pump();
  pftest::TypeText(ikkuna, AMB_LAITE, "12");
  pftest::TypeText(ikkuna, AMB_ALKU, "10");
  pftest::TypeText(ikkuna, AMB_LOPPU, "0");
  Valitse(ikkuna, 0);
  EXPECT_FALSE(pftest::SavePicture(ikkuna, "mylaps_amb").empty());
}

}  // namespace
