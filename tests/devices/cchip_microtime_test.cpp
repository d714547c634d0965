// The CChip tag timer and the MicroTime timer: their reader threads against
// devices simulated on pseudo-terminals, their record decoding, and the boxes
// and status-bar texts they hand to the user-interface thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "devices/cchip_microtime.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "timing/kisakello.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 8;

// The race clock of these tests: stands still until a test steps it.
std::atomic<std::int32_t> testikello{36000000};

void Lue_Testikello(SYSTEMTIME* st) {
  const std::int32_t ms = testikello.load();
  *st = SYSTEMTIME{};
  st->wYear = 2024;
  st->wMonth = 5;
  st->wDay = 3;
  st->wHour = static_cast<WORD>(ms / 3600000);
  st->wMinute = static_cast<WORD>(ms / 60000 % 60);
  st->wSecond = static_cast<WORD>(ms / 1000 % 60);
  st->wMilliseconds = static_cast<WORD>(ms % 1000);
}
void Ei_Odotella(DWORD) {}

// The main window: records what it gets, shows the boxes of worker threads
// and runs the work they hand over, as the program's does.
LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The record with its sum (two upper-case hexadecimal digits) and CR.
std::string Summalla(const std::string& sisalto) {
  unsigned summa = 0;
  for (unsigned char c : sisalto) summa += c;
  char heksa[3];
  std::snprintf(heksa, sizeof heksa, "%02X", summa & 0xFF);
  return sisalto + heksa + "\r";
}

// A CChip tag record: the code, the time text of 12 characters, filled to
// 37 bytes, the sum and CR.
std::string Tunnistetietue(const char* koodi, const char* aika) {
  std::string sisalto = std::string(koodi) + aika;
  sisalto.resize(37, '0');
  return Summalla(sisalto);
}

// A CChip status record with the clock's time at 12.
std::string Tilatietue(const char* aika) { return Summalla(std::string("*I0000000000") + aika); }

class CChipMicroTime : public Porttitesti {
 protected:
  CChipMicroTime() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    testikello = 36000000;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odotella);
    DestroyWindow(paaikkuna);
    paaikkuna = Luo_Testi_Ikkuna("CChipMicroTimePaaikkuna", Paaikkuna);
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    // Tag events are seen as the other PCs get them: forwarded, then ignored here.
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, "CT", 2);
    std::memcpy(Suodatus, "CT", 2);
    lahetysyhteyksia = 1;
    Tyhjenna_Verkkojono();
    aiemmat_sarjaparametrit_ = sarjaparametrit;
    Kellolaite& l = Laite();
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.Polling = 5;
    l.Offset = 1000;
    std::snprintf(l.nimi, sizeof l.nimi, "Testikello");
  }
  void TearDown() override {
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    if (IsWindow(tilarivi)) DestroyWindow(tilarivi);
    tilarivi = nullptr;
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    sarjaparametrit = aiemmat_sarjaparametrit_;
    SetSerialPortPath(7, nullptr);
    Porttitesti::TearDown();
  }

  // The port on the pseudo-terminal with the access given (a handle that
  // cannot write or cannot read makes the device's line fail that way).
  void Avaa(DWORD paasy = GENERIC_READ | GENERIC_WRITE) {
    ASSERT_TRUE(pty_.Auki());
    HANDLE h = CreateFile(pty_.polku().c_str(), paasy, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS ajat{10, 0, 20, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &ajat));
    Laite().sarjaportti = h;
    Laite().yhteysliput = YHTEYS_SARJA;
  }
  // Reads what the program writes until the text has come; what came before
  // it is dropped, what after it kept.
  bool Odota_Kirjoitusta(const std::string& odotettu) {
    for (int kerta = 0; kerta < 50; ++kerta) {
      const std::size_t kohta = kirjoitetut_.find(odotettu);
      if (kohta != std::string::npos) {
        kirjoitetut_.erase(0, kohta + odotettu.size());
        return true;
      }
      pftest::Pump();
      kirjoitetut_ += pty_.Lue(200);
    }
    return false;
  }
  // Everything the program wrote until the thread ended.
  std::string Loput_Saikeen_Paatyttya() {
    EXPECT_TRUE(Saie_Paattyi());
    return kirjoitetut_ + pty_.Lue(500);
  }
  // The record into the port's buffer as the reader frames it.
  int Puskuriin(const std::string& tietue) {
    std::memcpy(Laite().puskuri, tietue.data(), tietue.size());
    return static_cast<int>(tietue.size());
  }
  // The boxes the main window showed (caption, text).
  std::vector<std::pair<std::string, std::string>> Laatikot() {
    pftest::Pump();
    std::vector<std::pair<std::string, std::string>> tulos;
    for (const Prompt& p : vastaaja_.shown) tulos.emplace_back(p.caption, p.text);
    return tulos;
  }
  bool Laatikko_Naytetty(const char* otsikko) {
    for (const auto& [o, t] : Laatikot())
      if (o == otsikko) return true;
    return false;
  }
  std::size_t Laatikoita(const char* otsikko) {
    std::size_t n = 0;
    for (const auto& [o, t] : Laatikot()) n += o == otsikko;
    return n;
  }

  Pseudopaate pty_;
  std::string kirjoitetut_;
  char aiemmat_pilveen_[10] = {};
  char aiemmat_suodatus_[10] = {};
  int aiemmat_yhteydet_ = 0;
  Sarjaportin_Parametrit aiemmat_sarjaparametrit_{};
};

std::string Valitys(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

// ---- CChip --------------------------------------------------------------------------------

TEST_F(CChipMicroTime, CChipSummanTarkistus) {
  struct Tapaus {
    const char* tietue;
    int tulos;
  } tapaukset[] = {
      {"ABCDE4F\r", 0},  // 65+66+67+68+69 = 0x14F
      {"ABCDE4f\r", 0},
      {"ABCDE4E\r", 1},
      {"ABCDE5F\r", 1},
      {"ABCDEZF\r", 1},
      {"\xFF\xFF\xFF\xFF\xFF" "FB\r", 0},  // 5 * 255 = 0x4FB
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tietue);
    EXPECT_EQ(Tarkista_CChip_Summa(t.tietue, static_cast<int>(std::strlen(t.tietue))), t.tulos);
  }
}

TEST_F(CChipMicroTime, CChipAloittaaJaAntaaTunnisteenAjanKanssa) {
  Laite().Laitemalli = 442;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  EXPECT_EQ(Tunnistetietue("0012345", "12:34:56.78 "),
            "001234512:34:56.78 00000000000000000025\r");
  ASSERT_TRUE(pty_.Kirjoita(Tunnistetietue("0012345", "12:34:56.78 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  // The port's own channel letter instead of 'C'.
  Laite().Vakioaikakanava = 'T';
  Laite().LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  ASSERT_TRUE(pty_.Kirjoita(Tunnistetietue("ABC0099", "08:00:00.05 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("12:34:57.780", 'C', "0012345"),
                                                    Valitys("8:00:01.050", 'T', "ABC0099")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 28800050);
  EXPECT_EQ(Laite().sanomia, 2u);
}

TEST_F(CChipMicroTime, CChipIgnoroiIoJaXx0Tietueet) {
  Laite().Laitemalli = 442;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  ASSERT_TRUE(pty_.Kirjoita(Tunnistetietue("IO12345", "12:00:00.00 ") + Tunnistetietue("XX01234", "12:00:00.00 ") +
                            Tunnistetietue("XY01234", "12:00:00.00 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("12:00:01.000", 'C', "XY01234")});
}

TEST_F(CChipMicroTime, CChipKysyyTilaaTilatietueenJaHiljaisuudenJalkeen) {
  Laite().Laitemalli = 442;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  // A status record asks for the next one at once.
  ASSERT_TRUE(pty_.Kirjoita(Tilatietue("10:00:00.00 ")));
  ASSERT_TRUE(Odota_Kirjoitusta("9\r"));
  // The next tag record is framed from the start of the buffer.
  ASSERT_TRUE(pty_.Kirjoita(Tunnistetietue("0000777", "10:00:05.00 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:06.000", 'C', "0000777")});
  // Ten seconds of silence since the last "9" CR.
  testikello += 10001;
  ASSERT_TRUE(Odota_Kirjoitusta("9\r"));
}

TEST_F(CChipMicroTime, CChipHiljaisuusLasketaanKeskiyonYli) {
  testikello = 86395000;
  Laite().Laitemalli = 442;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  // 23:59:55 to 00:00:06 is 11 seconds.
  testikello = 6000;
  ASSERT_TRUE(Odota_Kirjoitusta("9\r"));
}

TEST_F(CChipMicroTime, CChipTietueRajataanPuskuriin) {
  // A buffer of 64 bytes exactly: a write past it is caught.
  Kellolaite& l = Laite();
  std::free(l.puskuri);
  l.puskuri = static_cast<char*>(std::calloc(64, 1));
  l.kapasiteetti = 64;
  l.Laitemalli = 442;
  l.LiputB = LAITE_B_SANOMATARKISTUKSET;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  ASSERT_TRUE(pty_.Kirjoita(std::string(300, 'A') + "\r"));
  ASSERT_TRUE(pty_.Kirjoita(Tunnistetietue("0000003", "12:00:03.00 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("12:00:04.000", 'C', "0000003")});
}

TEST_F(CChipMicroTime, CChipVaaraSummaSanomatarkistuksinHylataan) {
  struct Tapaus {
    bool tarkistukset;
    std::size_t tunnisteita;
  } tapaukset[] = {{true, 0}, {false, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tarkistukset);
    Tyhjenna_Verkkojono();
    Laite().LiputB = t.tarkistukset ? LAITE_B_SANOMATARKISTUKSET : 0;
    std::string tietue = Tunnistetietue("0012345", "12:34:56.78 ");
    tietue[37] = tietue[37] == '0' ? '1' : '0';
    Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
    EXPECT_EQ(Kasittele_CChip_Tietue(PORTTI, Puskuriin(tietue), 0), 14);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
    EXPECT_EQ(Verkkojono().size(), t.tunnisteita);
  }
}

TEST_F(CChipMicroTime, CChipVaaraSummaSaikeessaHylataanJaSeuraavaKelpaa) {
  Laite().Laitemalli = 442;
  Laite().LiputB = LAITE_B_SANOMATARKISTUKSET;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  std::string vaara = Tunnistetietue("0000001", "12:00:00.00 ");
  vaara[38] = vaara[38] == '0' ? '1' : '0';
  ASSERT_TRUE(pty_.Kirjoita(vaara + Tunnistetietue("0000002", "12:00:02.00 ")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("12:00:03.000", 'C', "0000002")});
}

TEST_F(CChipMicroTime, CChipLyhytTietueHylataanPunaisella) {
  // A long record before leaves its bytes behind the short one.
  Puskuriin(Tunnistetietue("0012345", "12:34:56.78 ") + Tilatietue("10:00:00.00 "));
  // Right sums: only the length tells them apart.
  struct Tapaus {
    std::string tietue;
    int tila;
  } tapaukset[] = {
      {Summalla("*I00000000"), 14},  // a status record without its time
      {Summalla("*I0000000000" "10:00"), 14},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tietue);
    Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
    EXPECT_EQ(Kasittele_CChip_Tietue(PORTTI, Puskuriin(t.tietue), 36000000), t.tila);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  }
  // The tag parser called with a short length reads nothing past it.
  Puskuriin(Tunnistetietue("0012345", "12:34:56.78 "));
  Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA);
  EXPECT_EQ(Kasittele_CChip_Sanoma(PORTTI, 12), 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_PUNAINEN);
  EXPECT_TRUE(Verkkojono().empty());
}

TEST_F(CChipMicroTime, CChipTilanKelloVerrataanLimitiin) {
  Laite().Limit = 2000;
  Laite().Offset = 0;
  struct Tapaus {
    const char* aika;
    int valo;
  } tapaukset[] = {
      {"10:00:01.50 ", VALO_VIHREA},
      {"09:59:58.50 ", VALO_VIHREA},
      {"10:00:02.01 ", VALO_PUNAINEN},
      {"09:59:57.90 ", VALO_PUNAINEN},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.aika);
    Aseta_Laitteen_Merkkivalo(PORTTI, VALO_KELTAINEN);
    EXPECT_EQ(Kasittele_CChip_Tietue(PORTTI, Puskuriin(Tilatietue(t.aika)), 36000000), 15);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), t.valo);
  }
  // Without a limit the clock is not compared.
  Laite().Limit = 0;
  Aseta_Laitteen_Merkkivalo(PORTTI, VALO_KELTAINEN);
  EXPECT_EQ(Kasittele_CChip_Tietue(PORTTI, Puskuriin(Tilatietue("11:00:00.00 ")), 36000000), 15);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(PORTTI), VALO_VIHREA);
}

TEST_F(CChipMicroTime, CChipPysaytettyPorttiPudottaaTietueen) {
  Laite().LiputC = LAITE_C_AJOKIELTO;
  EXPECT_EQ(Kasittele_CChip_Tietue(PORTTI, Puskuriin(Tunnistetietue("0012345", "12:34:56.78 ")), 0), 14);
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_EQ(Laite().sanomia, 0u);
}

TEST_F(CChipMicroTime, CChipLukuvirheJaOutoTilaIlmoitetaanKayttoliittymassa) {
  Laite().Laitemalli = 442;
  // A handle that cannot read: with a byte waiting every read fails.
  Avaa(GENERIC_WRITE);
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  ASSERT_TRUE(pty_.Kirjoita("*"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laatikko_Naytetty("CChip read"); }));
  // The boxes came as posts to the main window, not from the reader.
  EXPECT_GE(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), 1u);
  // More failed reads do not pile up boxes.
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    pftest::Pump();
  }
  EXPECT_EQ(Laatikoita("CChip read"), 1u);
  // A state the protocol does not know restarts it.
  ASSERT_TRUE(Odota_Ehtoa([this] {
    int tila = Laite().tila.load();
    if (tila > 0) Laite().tila.compare_exchange_strong(tila, 5);
    return Laatikko_Naytetty("Outo tilanne");
  }));
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  for (const auto& [otsikko, teksti] : Laatikot())
    if (otsikko == "Outo tilanne") {
      EXPECT_EQ(teksti, "CC-protokolla");
    }
  // Every box came as a post to the main window, none from the reader.
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), vastaaja_.shown.size());
}

TEST_F(CChipMicroTime, CChipPaattyyJaSulkeePortinSa) {
  Laite().Laitemalli = 442;
  Avaa();
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("I49\r"));
  Laite().tila = 0;
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
}

// ---- MicroTime ----------------------------------------------------------------------------

TEST_F(CChipMicroTime, MicroTimeRivinTulkinta) {
  struct Tapaus {
    const char* rivi;
    int laji;
    std::int32_t aika;
    int numero;
  } tapaukset[] = {
      {"0001 /12:00:00.00hx", 1, 43200000, 0},
      {"0001 /12:00:00.00ix", 1, 43200000, 0},
      {"0001 /09:08:07.65hy", 2, 32887650, 0},
      {"0001 12:00:00.00 hx", 1, 0, 0},  // no '/': time 0
      {"  0042     @P", 3, 0, 42},
      {"  0042     @Q", 0, 0, 0},
      {"0001 /12:00:00.00xx", 0, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    std::int32_t aika = -1;
    int numero = -1;
    EXPECT_EQ(Tulkitse_MicroTime_Rivi(t.rivi, static_cast<int>(std::strlen(t.rivi)), &aika, &numero), t.laji);
    EXPECT_EQ(aika, t.aika);
    EXPECT_EQ(numero, t.numero);
  }
}

TEST_F(CChipMicroTime, MicroTimeAloituskomennotAikaJaLopetus) {
  Laite().Laitemalli = 443;
  Laite().Offset = 500;
  Laite().tila = 18;
  Avaa();
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("#1Vantra\r\nfv\r\n"));
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  ASSERT_TRUE(pty_.Kirjoita("\n0001 /12:00:00.00hx\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() == 1; }));
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'1', 43200500}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 43200000);
  // A line that held a time polls again.
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  ASSERT_TRUE(pty_.Kirjoita("0002 /12:00:01.25hy\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() == 2; }));
  EXPECT_EQ(Tapahtumat()[1], (std::pair<char, std::int32_t>{'2', 43201750}));
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  SetEvent(Laite().lopetus);
  EXPECT_EQ(Loput_Saikeen_Paatyttya(), "#1Poikki\r\nfv\r\n#1\r\n@t\r\n");
  EXPECT_EQ(Laite().tila.load(), -1);
}

TEST_F(CChipMicroTime, MicroTimeVanhatAjatJaNumeroRivi) {
  Laite().Laitemalli = 443;
  Laite().tila = 19;
  Laite().LiputA = LAITE_A_NRONKAYTTO;
  Avaa();
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("#1Vantra\r\nfv\r\n#1\r\n@s\r\n"));
  // A short line, then a bib line: only the bib line polls again; a bib
  // without a time gives no event.
  ASSERT_TRUE(pty_.Kirjoita("@P\r  0042     @P\r"));
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  EXPECT_TRUE(Tapahtumat().empty());
  EXPECT_EQ(Laite().sanomia, 1u);
}

TEST_F(CChipMicroTime, MicroTimePortinAvausKysyyVanhatAjat) {
  // The opener takes the port from scratch: what the fixture gave it goes.
  Kellolaite& l = Laite();
  std::free(l.puskuri);
  l.puskuri = nullptr;
  l.kapasiteetti = 0;
  CloseHandle(l.lopetus);
  l.lopetus = nullptr;
  l.Laitemalli = 443;
  sarjaparametrit = {1200, 7, 2, 0};
  ASSERT_TRUE(pty_.Auki());
  SetSerialPortPath(7, pty_.polku().c_str());
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(::Avaa_Sarjaportti(443, PORTTI, 7), 0);
  ASSERT_FALSE(vastaaja_.shown.empty());
  EXPECT_EQ(vastaaja_.shown[0].text, "Pyydetäänkö vanhat ajat");
  EXPECT_EQ(vastaaja_.shown[0].caption, "MicroTime");
  ASSERT_TRUE(Odota_Kirjoitusta("#1Vantra\r\nfv\r\n#1\r\n@s\r\n"));
  EXPECT_EQ(Pysayta_Portti(PORTTI), 0);
  EXPECT_EQ(kirjoitetut_ + pty_.Lue(500), "#1Poikki\r\nfv\r\n#1\r\n@t\r\n");
  EXPECT_EQ(l.tila.load(), -1);
}

TEST_F(CChipMicroTime, MicroTimeKyseleeUudelleenPollauksenJalkeen) {
  Kirjoita_Asetus("YHTEYS", "Pollaus", "3000");
  Laite().Laitemalli = 443;
  Laite().tila = 18;
  Avaa();
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  testikello += 3001;
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
}

TEST_F(CChipMicroTime, MicroTimeLiianPitkaRiviAlkaaAlusta) {
  Laite().Laitemalli = 443;
  Laite().tila = 18;
  Avaa();
  // A buffer of 64 bytes exactly: a write past it is caught.
  std::free(Laite().puskuri);
  Laite().puskuri = static_cast<char*>(std::calloc(64, 1));
  Laite().kapasiteetti = 64;
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  ASSERT_TRUE(pty_.Kirjoita(std::string(70, 'A') + "0001 /12:00:00.00hx\r"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() == 1; }));
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'1', 43201000}}));
}

TEST_F(CChipMicroTime, MicroTimeOutoTilaJaLukuvirheIlmoitetaanKayttoliittymassa) {
  Laite().Laitemalli = 443;
  Laite().tila = 5;
  Avaa(GENERIC_WRITE);
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laatikko_Naytetty("Outo tilanne"); }));
  ASSERT_TRUE(Odota_Kirjoitusta("#1\r\n@q\r\n"));
  // The handle cannot read: with a byte waiting every read fails.
  ASSERT_TRUE(pty_.Kirjoita("0"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laatikko_Naytetty("Reading MicroTime"); }));
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    pftest::Pump();
  }
  EXPECT_EQ(Laatikoita("Reading MicroTime"), 1u);
  for (const auto& [otsikko, teksti] : Laatikot())
    if (otsikko == "Outo tilanne") {
      EXPECT_EQ(teksti, "MicroTime-interface");
    }
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), vastaaja_.shown.size());
}

TEST_F(CChipMicroTime, MicroTimeKirjoitusvirheTilariville) {
  ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  Laite().Laitemalli = 443;
  Laite().tila = 18;
  // A handle that cannot write.
  Avaa(GENERIC_READ);
  Kaynnista(Lue_MicroTime_saie);
  ASSERT_TRUE(Odota_Ehtoa([] { return pftest::StatusText(tilarivi, 4) == "Error"; }));
  // Set on the user-interface thread from the work the reader handed over.
  EXPECT_GE(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).size(), 1u);
  // Polled again and again, the failing line tells of itself only there:
  // no box for each write.
  Laite().tila = 2;
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    pftest::Pump();
  }
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(CChipMicroTime, CChipKirjoitusvirheYksiLaatikko) {
  Laite().Laitemalli = 442;
  // A handle that cannot write: "I49" and every "9" fail.
  Avaa(GENERIC_READ);
  Kaynnista(Lue_CChip_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laatikko_Naytetty("CChip read"); }));
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    pftest::Pump();
  }
  // The failure is told once under its own caption, not once more per write.
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(Laatikoita("CChip read"), 1u);
}

}  // namespace
