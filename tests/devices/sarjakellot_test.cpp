// The other serial timers: Eltrip, REI2 and RTPro, Omega Powertime records
// through the dispatcher, and the Eltrip and polled Regnly readers against a
// simulated device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/aikakoodidialogi.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/sarjakellot.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "timing/kisakello.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 9;

// The competition clock of these tests, stepped by hand: ms after 10:05:03.120.
std::atomic<int> kellon_siirto{0};
void Lue_Askellettava_Aika(SYSTEMTIME* st) {
  const int ms = 36303120 + kellon_siirto.load();
  *st = SYSTEMTIME{2024, 5, 3, 1, static_cast<WORD>(ms / 3600000), static_cast<WORD>(ms / 60000 % 60),
                   static_cast<WORD>(ms / 1000 % 60), static_cast<WORD>(ms % 1000)};
}
void Ei_Odoteta(DWORD) {}

struct Tapahtuma {
  char kanava;
  int numero;
  std::int32_t aika;
  bool operator==(const Tapahtuma& t) const { return kanava == t.kanava && numero == t.numero && aika == t.aika; }
};
std::ostream& operator<<(std::ostream& os, const Tapahtuma& t) {
  return os << "{'" << t.kanava << "', " << t.numero << ", " << t.aika << "}";
}

class Sarjakellot : public Porttitesti {
 protected:
  Sarjakellot() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    kellon_siirto = 0;
    aiempi_lahtoportti_ = Lahto_Portti;
    Lahto_Portti = 'D';
    Aseta_Kisakellon_Lahde(Lue_Askellettava_Aika, Ei_Odoteta);
    Kellolaite& l = Laite();
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.Polling = 5;
    std::snprintf(l.nimi, sizeof l.nimi, "Sarjakello");
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    Pysayta_Saie();
    Sulje_Yhteys();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    pftest::Pump();
    // Work queued for the user-interface thread is not left for the next test.
    Hylkaa_Vastaanottotyot();
    if (IsWindow(tilarivi)) DestroyWindow(tilarivi);
    tilarivi = nullptr;
    Lahto_Portti = aiempi_lahtoportti_;
    Porttitesti::TearDown();
  }
  char aiempi_lahtoportti_ = 'D';

  void Malli(int malli) { Laite().Laitemalli = static_cast<std::int16_t>(malli); }
  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  // Every numbered event posted so far, with its bib.
  std::vector<Tapahtuma> Ajat() {
    pftest::Pump();
    std::vector<Tapahtuma> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE))
      tulos.push_back({static_cast<char>(HIWORD(v.wParam)), LOWORD(v.wParam), static_cast<std::int32_t>(v.lParam)});
    return tulos;
  }
  void Valo_Keltaiseksi() { ASSERT_EQ(Aseta_Laitteen_Merkkivalo(PORTTI, VALO_KELTAINEN), 1); }
  int Valo() { return Anna_Laitteen_Merkkivalo(PORTTI); }
  // Red for a dropped record, green after a time the intake took, else as set.
  static int Odotettu_Valo(bool punainen, const std::vector<Tapahtuma>& ajat) {
    return punainen ? VALO_PUNAINEN : ajat.empty() ? VALO_KELTAINEN : VALO_VIHREA;
  }

  // What the program wrote to the device until it reaches the length; the
  // limit only keeps a broken test from hanging.
  static std::string Lue_Kirjoitetut(Pseudopaate& pty, std::size_t pituus) {
    std::string saatu;
    for (int kerta = 0; kerta < 20 && saatu.size() < pituus; ++kerta) saatu += pty.Lue(500);
    return saatu;
  }
};

// ---- Eltrip --------------------------------------------------------------------------------

TEST_F(Sarjakellot, EltripLukijaAntaaKanavanJaAjan) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Malli(449);
  Laite().Offset = 1000;
  Kaynnista(Lue_Eltrip_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  ASSERT_TRUE(pty.Kirjoita("1,12345678\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Ajat().empty(); }));
  EXPECT_EQ(Ajat(), (std::vector<Tapahtuma>{{'1', 0, 45296780 + 1000}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296780);
  // The LF after the CR is no record.
  EXPECT_EQ(Laite().sanomia.load(), 1u);
  // A record too short for its digits: red, and the silence after it keeps it so.
  ASSERT_TRUE(pty.Kirjoita("2,1234567\r"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Valo() == VALO_PUNAINEN; }));
  EXPECT_FALSE(Odota_Ehtoa([this] { return Valo() != VALO_PUNAINEN; }, 300));
  EXPECT_EQ(Ajat().size(), 1u);
  // Shutdown: the reader closes its port.
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
}

TEST_F(Sarjakellot, EltripTietueet) {
  Malli(449);
  Laite().Offset = 1000;
  struct Tapaus {
    std::string tavut;
    std::vector<Tapahtuma> ajat;
    bool punainen;
  };
  const Tapaus tapaukset[] = {
      {"1,12345678\r", {{'1', 0, 45296780 + 1000}}, false},
      // Any byte below a blank ends the record; a comma first gives 'e'.
      {",23595999\x03", {{'e', 0, 86399990 + 1000}}, false},
      {"xx2,00000001\n", {{'2', 0, 10 + 1000}}, false},
      // No comma: time 0 and the last character.
      {"ABCD5\r", {{'5', 0, 0 + 1000}}, false},
      // Fewer than five bytes: nothing.
      {"1,12\r", {}, false},
      // Too short for its eight digits, or other than digits there: not timed.
      {"1,1234567\r", {}, true},
      {"1,1234x678\r", {}, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tavut);
    kirjatut_viestit.clear();
    Valo_Keltaiseksi();
    EXPECT_EQ(Syota(t.tavut), 0);
    EXPECT_EQ(Ajat(), t.ajat);
    EXPECT_EQ(Valo(), Odotettu_Valo(t.punainen, t.ajat));
  }
}

// ---- REI2 and RTPro ------------------------------------------------------------------------

// A DC4 record: the code at 1..2, bib at 3..7, the mark at 8, digits at 9..17.
std::string Dc4(const char* koodi, const char* numero, char merkki, const char* aika) {
  return std::string("\x14") + koodi + numero + merkki + aika + "\r";
}
// Another record: DLE, the code at 1..3, bib at 12..16, digits at 30..38.
std::string Dle(const char* koodi, const char* numero, const std::string& aika) {
  std::string r = std::string("\x10") + koodi + "........" + numero + "............." + aika;
  return r + "\r";
}

TEST_F(Sarjakellot, Rei2TietueidenNumeroJaAika) {
  Kirjoita_Asetus("Aikakanavat", "12", "S");
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  Kellolaite& l = Laite();
  l.Offset = 500;
  l.Lahtoaikakanava = 'L';
  l.Maaliaikakanava = 'M';
  struct Tapaus {
    int malli;
    std::uint8_t liputA;
    int sarake;
    std::string tavut;
    std::vector<Tapahtuma> ajat;
    bool punainen;
  };
  const std::uint8_t NRO = LAITE_A_NRONKAYTTO, VAKIO = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  const Tapaus tapaukset[] = {
      // The code "12" in the map.
      {445, NRO, 1, Dc4("12", " 0123", 'X', "101530123"), {{'S', 123, 36930123 + 500}}, false},
      {473, NRO, 1, Dle("12 ", "04567", "235959999"), {{'S', 4567, 86399999 + 500}}, false},
      // Without the bib in use, no bib.
      {445, 0, 1, Dle("12 ", "04567", "000000001"), {{'S', 0, 1 + 500}}, false},
      // The channel letters: "000" the finish, anything else the start.
      {445, VAKIO, 1, Dle("000", "00007", "120000000"), {{'M', 0, 43200000 + 500}}, false},
      {445, VAKIO, 1, Dle("001", "00007", "120000000"), {{'L', 0, 43200000 + 500}}, false},
      // Past the code columns, the finish.
      {473, 0, 60, Dc4("12", "00001", ' ', "000001000"), {{'M', 0, 1000 + 500}}, false},
      // A record ending before position 38 has no time.
      {445, NRO, 1, Dle("12 ", "04567", "23595999"), {}, true},
      {445, NRO, 1, Dc4("12", " 0123", 'X', "10153012"), {}, true},
      {445, NRO, 1, Dc4("12", " 0123", 'X', "1015 0123"), {}, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tavut);
    kirjatut_viestit.clear();
    Valo_Keltaiseksi();
    Malli(t.malli);
    l.LiputA = t.liputA;
    l.Kanavasarake = static_cast<std::int16_t>(t.sarake);
    l.ViimeksiSaatuAika = -1;
    EXPECT_EQ(Syota(t.tavut), 0);
    EXPECT_EQ(Ajat(), t.ajat);
    EXPECT_EQ(Valo(), Odotettu_Valo(t.punainen, t.ajat));
    if (!t.ajat.empty()) {
      EXPECT_EQ(l.ViimeksiSaatuAika, t.ajat[0].aika - 500);
    }
  }
}

TEST_F(Sarjakellot, Rei2JuoksevaAikaTilariville) {
  ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  Aseta_Tilarivin_Teksti("", 4, 0);
  Malli(445);
  Laite().Kanavasarake = 1;
  Laite().LiputB = LAITE_B_NAYTAJUOKSEVAAIKA;
  // From a reader thread the text goes to the user-interface thread.
  std::thread lukija([this] { Syota(Dc4("00", "00000", 'A', "101530999")); });
  lukija.join();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "");
  EXPECT_TRUE(Ajat().empty());
  const auto tyot = Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO);
  ASSERT_EQ(tyot.size(), 1u);
  MsgVastaanottotyo(paaikkuna, WM_VASTAANOTTOTYO, 0, tyot[0].lParam);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "10.15.30");

  // Without the running time shown, nothing.
  kirjatut_viestit.clear();
  Aseta_Tilarivin_Teksti("", 4, 0);
  Laite().LiputB = 0;
  std::thread toinen([this] { Syota(Dc4("00", "00000", 'A', "111111111")); });
  toinen.join();
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).empty());
  EXPECT_TRUE(Ajat().empty());
}

// ---- Omega Powertime -----------------------------------------------------------------------

TEST_F(Sarjakellot, PowertimeAjatJaNettoajat) {
  Malli(439);
  Kellolaite& l = Laite();
  l.Offset = 2000;
  struct Tapaus {
    bool nettoajat;
    std::uint8_t liputA;
    int sarake;
    std::string tavut;
    std::vector<Tapahtuma> ajat;
    bool punainen;
  };
  // SOH or STX starts the record at 3: the kind, bib 4..6, then the digits
  // ('F' at 7..15, 'G' at 10..18).
  const Tapaus tapaukset[] = {
      {false, LAITE_A_NRONKAYTTO, 16, "\x01" "F042123456789K\r", {{'K', 42, 45296789 + 2000}}, false},
      {false, 0, 16, "\x02" "F042 93456789K\n\r", {{'K', 0, 34496789 + 2000}}, false},
      // A net time, or a time while net times are taken: ignored.
      {false, 0, 19, "\x01" "G042xyz123456789K\r", {}, false},
      {true, 0, 16, "\x01" "F042123456789K\r", {}, false},
      {true, LAITE_A_NRONKAYTTO, 19, "\x01" "G042xyz123456789K\r", {{'K', 42, 45296789 + 2000}}, false},
      // Blanks in the tens and the tenths; a blank channel is 'N'.
      {true, 0, 19, "\x01" "G042xyz 9 4 5 89 \r", {{'N', 0, 32645089 + 2000}}, false},
      // Another kind, a record too short for its digits, or a blank where
      // none may stand: red.
      {false, 0, 16, "\x01" "X042123456789K\r", {}, true},
      {false, 0, 14, "\x01" "F04212345678\r", {}, true},
      {true, 0, 3, "\x01" "G042xyz12345678\r", {}, true},
      {false, 0, 16, "\x01" "F04212 456789K\r", {}, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tavut);
    kirjatut_viestit.clear();
    Valo_Keltaiseksi();
    Aseta_Laitelippu(l.LiputB, LAITE_B_NETTOAJAT, t.nettoajat);
    l.LiputA = t.liputA;
    l.Kanavasarake = static_cast<std::int16_t>(t.sarake);
    EXPECT_EQ(Syota(t.tavut), 0);
    EXPECT_EQ(Ajat(), t.ajat);
    EXPECT_EQ(Valo(), Odotettu_Valo(t.punainen, t.ajat));
  }
}

// ---- Regnly RTR -----------------------------------------------------------------------------

// Kind 'A', channel '1' at 1, bib at 4..8, the time text at 9, then the sum
// character: (the sum of the bytes before it) mod 128 is 44, ','.
const std::string REGNLY_HYVA = "A1  000429:34:56.7,\r";
const std::string REGNLY_VAARA_SUMMA = "A1  000429:34:56.7-\r";

class Regnly : public Sarjakellot {
 protected:
  void SetUp() override {
    Sarjakellot::SetUp();
    Malli(434);
    Laite().Kanavasarake = 1;
    Laite().LiputA = LAITE_A_NRONKAYTTO;
    Laite().LiputB = LAITE_B_SANOMATARKISTUKSET;
    Avaa_Sarjaportti(pty_);
    Kaynnista(Lue_Regnly_saie);
    // The first poll.
    ASSERT_EQ(Lue_Kirjoitetut(pty_, 2), "?\r");
  }
  Pseudopaate pty_;
};

TEST_F(Regnly, VaaraSummaHylataanJaOikeaKuitataan) {
  ASSERT_TRUE(pty_.Kirjoita(REGNLY_VAARA_SUMMA));
  EXPECT_EQ(Lue_Kirjoitetut(pty_, 4), "-\r?\r");
  EXPECT_TRUE(Ajat().empty());

  ASSERT_TRUE(pty_.Kirjoita(REGNLY_HYVA));
  EXPECT_EQ(Lue_Kirjoitetut(pty_, 4), "+\r?\r");
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Ajat().empty(); }));
  EXPECT_EQ(Ajat(), (std::vector<Tapahtuma>{{'1', 42, 34496700}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 34496700);
}

TEST_F(Regnly, YksiTavuOdottaaEnnenSeuraavaaKyselya) {
  ASSERT_TRUE(pty_.Kirjoita("X\r"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().sanomia.load() == 1; }));
  // While the clock stands, no poll however long the reader runs.
  EXPECT_EQ(pty_.Lue(300), "");
  kellon_siirto = 1499;
  EXPECT_EQ(pty_.Lue(300), "");
  kellon_siirto = 1500;
  EXPECT_EQ(Lue_Kirjoitetut(pty_, 2), "?\r");
  EXPECT_TRUE(Ajat().empty());
}

TEST_F(Regnly, LukijaPaattyyLopetukseenJaSulkeePortin) {
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
}

TEST_F(Sarjakellot, RegnlyTietueet) {
  Malli(434);
  Kellolaite& l = Laite();
  l.Kanavasarake = 1;
  l.Offset = 100;
  l.Limit = 1000;
  struct Tapaus {
    std::uint8_t liputA;
    std::string tavut;
    std::vector<Tapahtuma> ajat;
    int tila;
    int valo;
  };
  const Tapaus tapaukset[] = {
      // Without the sum check a record is still acknowledged.
      {LAITE_A_NRONKAYTTO, "C1  000071:02:03.4\r", {{'1', 7, 3723400 + 100}}, 23, VALO_KELTAINEN},
      // The text is cut at 18.
      {0, "A1  000071:02:03.456\r", {{'1', 0, 3723400 + 100}}, 23, VALO_KELTAINEN},
      // One byte: nothing new.
      {0, "Z\r", {}, 21, VALO_KELTAINEN},
      // The device clock: 10:05:03.000 + Offset within the limit of the stamp.
      {0, "G   0000010:05:03.0\r", {}, 23, VALO_VIHREA},
      {0, "G   0000010:05:01.0\r", {}, 23, VALO_PUNAINEN},
      // Another kind, or a time record without its time text.
      {0, "Q1  000071:02:03.4\r", {}, 23, VALO_PUNAINEN},
      {0, "A1  00007\r", {}, 23, VALO_PUNAINEN},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tavut);
    kirjatut_viestit.clear();
    Valo_Keltaiseksi();
    l.LiputA = t.liputA;
    l.tila = 21;
    EXPECT_EQ(Syota(t.tavut), 0);
    EXPECT_EQ(Ajat(), t.ajat);
    EXPECT_EQ(l.tila.load(), t.tila);
    EXPECT_EQ(Valo(), t.valo);
  }
  // A stop set meanwhile is not undone by the record's state.
  l.tila = 0;
  Syota("Z\r");
  EXPECT_EQ(l.tila.load(), 0);
}

// A code saved in the operator's table gives its channel to the next record
// at once, without a restart.
TEST_F(Sarjakellot, TaulukkoonTallennettuKoodiAntaaKanavan) {
  Rekisteroi_Resurssit();
  Kellolaite& l = Laite();
  Malli(445);
  l.LiputA = LAITE_A_NRONKAYTTO;
  l.Kanavasarake = 1;
  Syota(Dc4("07", " 0123", 'X', "101530123"));
  ASSERT_EQ(Ajat(), (std::vector<Tapahtuma>{{'M', 123, 36930123}}));
  kirjatut_viestit.clear();
  pftest::OnDialog("AIKAKOODIT", [](HWND d) {
    pftest::TypeText(d, AIKAKOODIT_NUMERO, "7");
    pftest::TypeText(d, AIKAKOODIT_KIRJAIN, "A");
    pftest::Click(d, AIKAKOODIT_LISAA);
    pftest::TypeText(d, AIKAKOODIT_NUMERO, "7");
    pftest::TypeText(d, AIKAKOODIT_KIRJAIN, "B");
    pftest::Click(d, AIKAKOODIT_LISAA);
    pftest::Click(d, AIKAKOODIT_TALLETA);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "AIKAKOODIT", paaikkuna, DlgAikakoodit, 0);
  pftest::ClearDialogScripts();
  l.ViimeksiSaatuAika = -1;
  Syota(Dc4("07", " 0124", 'X', "101531123"));
  EXPECT_EQ(Ajat(), (std::vector<Tapahtuma>{{'A', 124, 36931123}}));
}

}  // namespace
