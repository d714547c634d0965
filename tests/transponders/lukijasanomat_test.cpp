// Text records of the Feibot, race|result (decoder lines and USB timing box
// replies) and Trident readers: the parsers on their own, the records framed
// by the receive dispatcher, simulated readers on 127.0.0.1 and a
// pseudo-terminal, and random and truncated records. Passings are seen where
// they leave the intake: forwarded to the other PCs on channels that this PC
// itself ignores.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/porttitesti.h"
#include "frame/asetukset.h"
#include "frame/kehysdialogit.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/comm.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "timing/aikaikkunat.h"
#include "transponders/lukijasanomat.h"

namespace {

constexpr int PORTTI = 7;

// Channels forwarded and not processed here: Q (the map's default and the
// general start channel), R (code 12), S (code 21), T (code 5), U (code 0),
// W (the port's start channel).
constexpr char KANAVAT[] = "QRSTUW";

std::string Valitys(const char* aika, char kanava, const char* tunniste = nullptr) {
  std::string s = std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava>";
  if (tunniste) s += std::string("<tunniste>") + tunniste + "</tunniste>";
  return s + "</valitys>";
}

class Lukijasanomat : public Porttitesti {
 protected:
  Lukijasanomat() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_oletus_ = oletuslaite;
    aiemmat_nollat_ = Tunnistinetunollat;
    Tyhjenna_Verkkojono();
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, KANAVAT, sizeof KANAVAT - 1);
    std::memcpy(Suodatus, KANAVAT, sizeof KANAVAT - 1);
    lahetysyhteyksia = 1;
    oletuslaite.Lahtoaikakanava = 'Q';
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    Kirjoita_Asetus("Lukijakoodit", "Oletus", "Q");
    Kirjoita_Asetus("Lukijakoodit", "12", "R");
    Kirjoita_Asetus("Lukijakoodit", "21", "S");
    Kirjoita_Asetus("Lukijakoodit", "5", "T");
    Kirjoita_Asetus("Lukijakoodit", "0", "U");
    ASSERT_EQ(Lue_Aikakoodit("Lukijakoodit"), 1);
    Kellolaite& l = Laite();
    l.tila = 10;
    l.Koodaus_BCD = KOODAUS_BINAARI;
    l.Output_Hex = KOODAUS_BINAARI;
    l.Tunnistintavut = 8;
    l.Lahtoaikakanava = 'W';
    l.sanomaaika = SANOMAAIKA;
    std::snprintf(l.nimi, sizeof l.nimi, "Lukija");
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    Pysayta_Saie();
    Sulje_Yhteys();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    for (HWND* ikkuna : {&pcaikaikkuna, &lahtoikkuna}) {
      if (*ikkuna) DestroyWindow(*ikkuna);
      *ikkuna = nullptr;
    }
    if (HWND ikkuna = tunnisteikkuna.exchange(nullptr)) DestroyWindow(ikkuna);
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    oletuslaite = aiempi_oletus_;
    Tunnistinetunollat = aiemmat_nollat_;
    Porttitesti::TearDown();
  }

  // The bytes through the receive dispatcher as the model's reader gives them.
  std::uint16_t Syota(int malli, const std::string& tavut, std::uint16_t taytto = 0) {
    Laite().Laitemalli = static_cast<std::int16_t>(malli);
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  // The record into the port's buffer as the dispatcher leaves it; its length.
  int Puskuriin(const std::string& sanoma) {
    std::memset(Laite().puskuri, 0, KAPASITEETTI);
    std::memcpy(Laite().puskuri, sanoma.data(), sanoma.size());
    return static_cast<int>(sanoma.size());
  }
  // The time posts (channel << 16 | 178) a clock window got: (channel, time).
  static std::vector<std::pair<char, std::int32_t>> Kelloviestit(HWND ikkuna) {
    pftest::Pump();
    std::vector<std::pair<char, std::int32_t>> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna, WM_COMMAND)) {
      EXPECT_EQ(LOWORD(v.wParam), 178);
      tulos.emplace_back(static_cast<char>(HIWORD(v.wParam)), static_cast<std::int32_t>(v.lParam));
    }
    return tulos;
  }

  // The USB timing box's port on the pseudo-terminal with its reader
  // running; it asks for the epoch at start.
  void Kaynnista_Boksi(const Pseudopaate& boksi) {
    Avaa_Sarjaportti(boksi);
    Kellolaite& l = Laite();
    l.Laitemalli = 468;
    l.LiputB = LAITE_B_ASETAAIKA;
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    // Polls far enough apart for each read here to end.
    l.Polling = 300;
    Kaynnista(Lue_Sarjaporttia_saie);
  }
  // A TCP connection to the simulated reader, accepted there, and the port
  // made ready for the common TCP reader.
  void Yhdista(Tcp_Laite& lukija) {
    Yhdista_Tcp_Laitteeseen(lukija);
    Kellolaite& l = Laite();
    l.TimeOut = 5000;
    l.Polling = 5;
  }


 private:
  char aiemmat_pilveen_[sizeof Pilveen] = {};
  char aiemmat_suodatus_[sizeof Suodatus] = {};
  int aiemmat_yhteydet_ = 0;
  Laiteasetukset aiempi_oletus_{};
  unsigned char aiemmat_nollat_ = 0;
};

// A text of exactly its characters (no NUL after it): a parser that reads
// past its length is caught by the sanitizer.
struct Tarkka {
  explicit Tarkka(const std::string& s) : merkit(s.begin(), s.end()) {}
  const char* data() const { return merkit.empty() ? "" : merkit.data(); }
  int koko() const { return static_cast<int>(merkit.size()); }
  std::vector<char> merkit;
};

// A line, what the parser returns and what it gives out.
struct Purkutapaus {
  std::string rivi;
  int tulos;
  const char* tunniste;
  std::int32_t aika;
  char kanava;
};
using Purkaja = int (*)(const char*, int, char (&)[LUKIJAN_TUNNISTE], std::int32_t*, char*);

void Tarkista_Purut(Purkaja pura, const std::vector<Purkutapaus>& tapaukset) {
  for (const Purkutapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    const Tarkka rivi(t.rivi);
    char tunniste[LUKIJAN_TUNNISTE] = "x";
    std::int32_t aika = -7;
    char kanava = 0;
    EXPECT_EQ(pura(rivi.data(), rivi.koko(), tunniste, &aika, &kanava), t.tulos);
    EXPECT_STREQ(tunniste, t.tunniste);
    EXPECT_EQ(aika, t.aika);
    EXPECT_EQ(kanava, t.kanava);
  }
}

// ---- Feibot F800 -------------------------------------------------------------------------------

TEST_F(Lukijasanomat, FeibotAntaaJokaisenParin) {
  // Two pairs in one record: both tags are passings, each at its own time.
  EXPECT_EQ(Syota(480, "F800@epc@17@T_10:00:00.000,0A1B,T_10:00:05.000,0A1C;"), 0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:00:00.000", 'Q', "A1B"),
                                                   Valitys("10:00:05.000", 'Q', "A1C")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36005000);
  EXPECT_EQ(Anna_Merkkivalo(valo_), 2);
  // "xxx" and a tab separate fields as '@' does.
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Syota(480, "F800xxxepc\t18@T_11:00:00.000,0A1D;"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("11:00:00.000", 'Q', "A1D")});
}

TEST_F(Lukijasanomat, FeibotinTietueet) {
  const struct {
    const char* tietue;
    int tulos;
    std::vector<std::string> valitetyt;
  } tapaukset[] = {
      // Reader states and heartbeats are not passings.
      {"F800@heartBeat@5@T_10:00:00.000,0A1B;", 0, {}},
      {"F800@machineTime@6@T_10:00:00.000,0A1B;", 0, {}},
      // No send sequence: the record ends.
      {"F800@epc;", 1, {}},
      {"F800@epc@@T_10:00:00.000,0A1B;", 1, {}},
      // A time without its tag ends the reading; a token without '_' keeps the time.
      {"F800@epc@1@T_10:00:00.000;", 0, {}},
      {"F800@epc@2@T_10:00:00.000,01,X,02,T_10:00:09.000;", 0,
       {Valitys("10:00:00.000", 'Q', "1"), Valitys("10:00:00.000", 'Q', "2")}},
      // An odd last digit is the high half of its byte.
      {"F800@epc@3@T_10:00:00.000,ABC;", 0, {Valitys("10:00:00.000", 'Q', "ABC0")}},
      // A final time below 1 is dropped.
      {"F800@epc@4@T_00:00:00.000,01;", 0, {}},
      // The start signal takes only the first token, on the port's start channel.
      {"F800@gunStartTime@5@T_09:30:00.000,FFFF;", 0, {Valitys("9:30:00.000", 'W')}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tietue);
    Tyhjenna_Verkkojono();
    Laite().ViimeksiSaatuAika = 0;
    EXPECT_EQ(Kasittele_Feibot_Sanoma(PORTTI, Puskuriin(t.tietue)), t.tulos);
    EXPECT_EQ(Verkkojono(), t.valitetyt);
  }
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 34200000);
  EXPECT_EQ(Kasittele_Feibot_Sanoma(-1, 10), 0);
  EXPECT_EQ(Kasittele_Feibot_Sanoma(KELLOLAITTEITA, 10), 0);
}

TEST_F(Lukijasanomat, FeibotinTunnisteLeikataanJaMuotoillaan) {
  // 35 bytes 01..23: the first 30 are kept, then the port's byte count cuts.
  std::string pitka;
  for (int i = 1; i <= 35; ++i) {
    char pari[3];
    std::snprintf(pari, sizeof pari, "%02X", i);
    pitka += pari;
  }
  ASSERT_EQ(pitka.size(), 70u);
  const struct {
    std::string tunniste;
    std::uint8_t tavuja;
    std::uint8_t shift;
    std::uint8_t tulostus;
    std::int32_t offset;
    const char* odotettu;
    const char* aika;
  } tapaukset[] = {
      {pitka, 2, 0, KOODAUS_BINAARI, 0, "1D1E", "10:00:00.000"},
      {"0A1B", 8, 1, KOODAUS_BINAARI, 0, "A1", "10:00:00.000"},
      {"0A1B", 8, 0, 0, 1500, "2587", "10:00:01.500"},
  };
  Tunnistinetunollat = 1;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    l.Tunnistintavut = t.tavuja;
    l.Tunnistinshift = t.shift;
    l.Output_Hex = t.tulostus;
    l.Offset = t.offset;
    EXPECT_EQ(Syota(480, "F800@epc@1@T_10:00:00.000," + t.tunniste + ";"), 0);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys(t.aika, 'Q', t.odotettu)});
    EXPECT_EQ(Laite().ViimeksiSaatuAika, 36000000);
  }
}

TEST_F(Lukijasanomat, FeibotinSykeKirjataanEikaMuutaMitaan) {
  Laite().LiputC = LAITE_C_KELLOLOKI;
  Aseta_Laitteen_Merkkivalo(PORTTI, 3);
  EXPECT_EQ(Syota(480, "F800@heartBeat@9@x;"), 0);
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_EQ(Anna_Merkkivalo(valo_), 3);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0);
  char polku[512];
  ASSERT_GT(Laitelokin_Polku(polku, sizeof polku, "kelloloki", SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120}), 0);
  std::ifstream f(polku, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("F800@heartBeat@9@x;"), std::string::npos) << s.str();
}

TEST_F(Lukijasanomat, FeibotinVajaaTietueEiSokaiseSeuraavaa) {
  // A record without its sequence (an empty ID is cut to a NUL at the start)
  // leaves nothing behind for the next one.
  EXPECT_EQ(Syota(480, "@epc;"), 0);
  EXPECT_EQ(Syota(480, "F800@epc@2@T_10:00:00.000,0A1B;"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:00.000", 'Q', "A1B")});
}

TEST_F(Lukijasanomat, FeibotinPitkaTietueKirjoittaaViimeiseenKohtaan) {
  // The record fills the buffer: each byte past it overwrites the last position.
  EXPECT_EQ(Syota(480, "F800@epc@1@T_10:00:00.000," + std::string(5000, 'b') + "Z"), 4095);
  EXPECT_EQ(Syota(480, ";", 4095), 0);
  EXPECT_EQ(Laite().puskuri[4094], ';');
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:00.000", 'Q', "BBBBBBBBBBBBBBBB")});
}

TEST_F(Lukijasanomat, TunnisteetMenevatTunnisteikkunaan) {
  tunnisteikkuna = Luo_Testi_Ikkuna("Tunnisteikkuna", Kirjaava_Proseduuri);
  Laite().kelloviite = 36000;
  Laite().ViimeksiSaatuAika = 0x1000;
  EXPECT_EQ(Syota(480, "F800@epc@1@T_10:00:00.000,0A1B,T_10:00:01.000,0A1C;"), 0);
  EXPECT_EQ(Syota(464, "\n17;TAG1;x;10:20:30.456\r"), 0);
  EXPECT_EQ(Syota(466, "\naa12TAG123456789..........1020300F\r"), 0);
  EXPECT_EQ(Syota(468, "PASSINGGET;0\n00000000;01\nTAGA;1;00001200\n\n"), 0);
  pftest::Pump();
  std::vector<std::string> koodit;
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND)) {
    EXPECT_EQ(v.wParam, TUNNISTEIKKUNAN_KOODI);
    char* kopio = reinterpret_cast<char*>(v.lParam);
    ASSERT_NE(kopio, nullptr);
    koodit.emplace_back(kopio);
    Vapauta_Muisti(nullptr, kopio);
  }
  EXPECT_EQ(koodit, (std::vector<std::string>{"A1B", "A1C", "TAG1", "TAG123456789", "TAGA"}));
  // They are no passings.
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- race|result decoder ---------------------------------------------------------------------------

TEST_F(Lukijasanomat, DekooderinRivit) {
  Tarkista_Purut(Pura_RaceResult_Rivi, {
      {"17;TAG1;x;10:20:30.456;a;b;c;d;e;1;2", 4, "TAG1", 37230456, 'R'},
      // From '#' the fields after the first ';' count from 0.
      {"#P;x;TAG2;y;10:20:30.456;a;b;c;d;e;2;1", 4, "TAG2", 37230456, 'S'},
      {"1P2;TAG3\tx;00:00:01.005", 2, "TAG3", 1005, 'U'},
      // A code beyond the map takes the map's default.
      {"9;TAG4;x;10:20:30.456;a;b;c;d;e;100;5", 4, "TAG4", 37230456, 'Q'},
      {"9;TAG5;x;10:20:30.456;a;b;c;d;e;0;5;77", 4, "TAG5", 37230456, 'T'},
      // Not passings.
      {"A1;TAG;x;10:20:30.456", 0, "", -1, 'U'},
      {"0;TAG;x;10:20:30.456", 0, "", -1, 'U'},
      {"1x;TAG;x;10:20:30.456", 0, "", -1, 'U'},
      {"12", 0, "", -1, 'U'},
      {"123", 0, "", -1, 'U'},
      // A time field too short for its columns is no time.
      {"1;TAG6;x;10:20", 1, "TAG6", -1, 'U'},
      {"1;TAG7;x;10:2x:30.456", 1, "TAG7", -1, 'U'},
  });
}

TEST_F(Lukijasanomat, DekooderinOhitusKehystettyna) {
  pcaikaikkuna = Luo_Testi_Ikkuna("Kisakello", Kirjaava_Proseduuri);
  Laite().Offset = 1000;
  EXPECT_EQ(Syota(464, "xx\n17;TAG1;x;10:20:30.456;a;b;c;d;e;1;2\r"), 0);
  // Without a whole time, or without a tag, nothing is handed over.
  EXPECT_EQ(Syota(464, "\n17;TAG2;x;10:20\r"), 0);
  EXPECT_EQ(Syota(464, "\n17;;x;10:20:30.456\r"), 0);
  EXPECT_EQ(Syota(464, "\nHELLO\r"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:20:31.456", 'R', "TAG1")});
  EXPECT_EQ(Kelloviestit(pcaikaikkuna), (std::vector<std::pair<char, std::int32_t>>{{'R', 37231456}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 37230456);
  EXPECT_EQ(Kasittele_RaceResult_Dekooderi_Rivi(5, -1), -1);
}

// ---- race|result USB timing box ----------------------------------------------------------------

TEST_F(Lukijasanomat, BoksinEpookkiJaOhitukset) {
  lahtoikkuna = Luo_Testi_Ikkuna("Lahtotyokalu", Kirjaava_Proseduuri);
  // Epoch base ten hours (0x8CA0 s), reference 0x1000 ticks.
  EXPECT_EQ(Syota(468, "EPOCHREF;0;00008CA0;00001000\n\n"), 0);
  EXPECT_EQ(Laite().kelloviite, 36000);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x1000);
  EXPECT_EQ(Syota(468,
                  "PASSINGGET;0\n00000004;03\n"
                  "TAGA;1;00001200;x;x;x;x;x;2;1\n"   // 512 ticks after: 10:00:02.000, code 12
                  "TAGB;1;00000F80;x;x;x;x;x;5\n"     // 128 before, code 5 alone
                  "TAGC;1;00000F7F;x;x;x;x;x;1;2\n\n"),  // 129 before: rounded toward zero
            0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:00:02.000", 'R', "TAGA"),
                                                   Valitys("9:59:59.500", 'T', "TAGB"),
                                                   Valitys("9:59:59.497", 'S', "TAGC")}));
  EXPECT_EQ(Kelloviestit(lahtoikkuna),
            (std::vector<std::pair<char, std::int32_t>>{{'R', 36002000}, {'T', 35999500}, {'S', 35999497}}));
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 7);
  // The reference stays for the next reply.
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x1000);
}

TEST_F(Lukijasanomat, BoksinVastaukset) {
  const struct {
    const char* vastaus;
    std::int32_t numero;
    std::vector<std::string> valitetyt;
  } tapaukset[] = {
      // A reply that ends before an announced passing: what came stays.
      {"PASSINGGET;0\n00000010;03\nTAGA;1;00001200;x;x;x;x;x;2;1\n", 17, {Valitys("10:00:02.000", 'R', "TAGA")}},
      {"PASSINGGET;0\n00000010;02\n", 99, {}},
      {"PASSINGGET;0\n0000", 99, {}},
      // Another result: the next number after a zero.
      {"PASSINGGET;1\n00000000;0000002A\n", 42, {}},
      {"PASSINGGET;1\n00000001;0000002A\n", 99, {}},
      {"PASSINGGET", 99, {}},
      {"HELLO\n", 99, {}},
      // Past midnight the day starts again.
      {"EPOCHREF;0;0001517F;00000000\n", 99, {}},
      {"PASSINGGET;0\n00000000;01\nTAGD;1;00000200;x;x;x;x;x;2;1\n", 1, {Valitys("1.000", 'R', "TAGD")}},
  };
  Laite().kelloviite = 36000;
  Laite().ViimeksiSaatuAika = 0x1000;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    Tyhjenna_Verkkojono();
    Laite().ViimeksiSaatuNro = 99;
    EXPECT_EQ(Kasittele_RaceResult_Box_Vastaus(Puskuriin(t.vastaus), PORTTI), 0);
    EXPECT_EQ(Laite().ViimeksiSaatuNro, t.numero);
    EXPECT_EQ(Verkkojono(), t.valitetyt);
  }
}

TEST_F(Lukijasanomat, BoksinOhitusrivi) {
  Laite().kelloviite = 36000;
  Laite().ViimeksiSaatuAika = 0x1000;
  Tarkista_Purut([](const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                    char* kanava) { return Pura_RaceResult_Ohitus(teksti, pituus, tunniste, aika, kanava, PORTTI); },
                 {
      {"TAGA;1;00001200;x;x;x;x;x;2;1\nTAGB", 3, "TAGA", 36002000, 'R'},
      {"TAGA;1;00001200", 2, "TAGA", 36002000, 'U'},
      {"TAGA;1;00001", 2, "TAGA", 35984004, 'U'},
      {"TAGA", 1, "TAGA", 0, 'U'},
      {";1;;x;x;x;x;x;5", 1, "", 0, 'T'},
      {"\nTAGA;1;00001200", 0, "", 0, 'U'},
  });
  // Both epoch fields or neither.
  const Tarkka puolikas("EPOCHREF;0;00008CA0");
  EXPECT_EQ(Aseta_RaceResult_Epookki(puolikas.data(), puolikas.koko(), PORTTI, nullptr), 0);
  EXPECT_EQ(Laite().kelloviite, 36000);
  const Tarkka koko("EPOCHREF;0;FFFFFFFF;10\n;5");
  EXPECT_EQ(Aseta_RaceResult_Epookki(koko.data(), koko.koko(), PORTTI, nullptr), 1);
  EXPECT_EQ(Laite().kelloviite, -1);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x10);
  EXPECT_EQ(Aseta_RaceResult_Epookki(koko.data(), koko.koko(), -1, nullptr), 0);
}

// ---- Trident -------------------------------------------------------------------------------------

// A trigger: hours, minutes and seconds at 16-21, hexadecimal hundredths at 22-23.
std::string Laukaisu(const char* aika) { return std::string("ab") + std::string(14, '.') + aika; }
// A tag read: channel characters, 12 tag characters, the time at 26-33.
std::string Tunnisteluenta(const char* kanava, const char* tunniste, const char* aika) {
  return std::string("aa") + kanava + tunniste + std::string(10, '.') + aika;
}

TEST_F(Lukijasanomat, TridentinRivit) {
  Tarkista_Purut(Pura_Trident_Rivi, {
      {Laukaisu("1020300F"), 1, "", 37230150, 'U'},
      {Laukaisu("102030FF") + "tail", 1, "", 37232550, 'U'},
      {Tunnisteluenta("12", "TAG123456789", "1020300F"), 2, "TAG123456789", 37230150, 'R'},
      // Letters count from 'A' as 0.
      {Tunnisteluenta("CB", "000000000042", "00000001"), 2, "000000000042", 10, 'S'},
      {Tunnisteluenta("A5", "000000000043", "00000001"), 2, "000000000043", 10, 'T'},
      // Lines too short for their columns, wrong digits, other kinds.
      {Laukaisu("1020300"), 0, "", 0, 'U'},
      {Tunnisteluenta("12", "TAG123456789", "1020300"), 0, "", 0, 'U'},
      {Laukaisu("1x20300F"), 0, "", -1, 'U'},
      {Laukaisu("1020300G"), 0, "", -1, 'U'},
      {"zz" + Laukaisu("1020300F"), 0, "", 0, 'U'},
      {"a", 0, "", 0, 'U'},
  });
}

TEST_F(Lukijasanomat, TridentKehystettyna) {
  pcaikaikkuna = Luo_Testi_Ikkuna("Kisakello", Kirjaava_Proseduuri);
  Laite().Offset = 500;
  Laite().ViimeksiSaatuAika = 123;
  EXPECT_EQ(Syota(466, "\n" + Laukaisu("1020300F") + "\r"), 0);
  EXPECT_EQ(Syota(466, "\n" + Tunnisteluenta("12", "TAG123456789", "1020300F") + "\r"), 0);
  EXPECT_EQ(Syota(466, "\nab\r"), 0);
  // The trigger goes as read; the tag read gets the offset.
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:20:30.150", 'W'),
                                                   Valitys("10:20:30.650", 'R', "TAG123456789")}));
  EXPECT_EQ(Kelloviestit(pcaikaikkuna), (std::vector<std::pair<char, std::int32_t>>{{'R', 37230650}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 123);
}

// ---- Simulated readers ---------------------------------------------------------------------------

TEST_F(Lukijasanomat, TcpLukijatAntavatOhitukset) {
  const struct {
    int malli;
    std::string tavut;
    std::vector<std::string> valitetyt;
  } lukijat[] = {
      {480,
       "F800@heartBeat@1@x;F800@epc@2@T_10:00:00.000,0A1B,T_10:00:05.000,0A1C;",
       {Valitys("10:00:00.000", 'Q', "A1B"), Valitys("10:00:05.000", 'Q', "A1C")}},
      {464, "#P;x;TAG2;y;10:20:30.456\r\n17;TAG1;x;10:20:31.000;a;b;c;d;e;1;2\r\n",
       {Valitys("10:20:30.456", 'U', "TAG2"), Valitys("10:20:31.000", 'R', "TAG1")}},
      {466, Laukaisu("1020300F") + "\r\n" + Tunnisteluenta("21", "TAG123456789", "10203100") + "\r\n",
       {Valitys("10:20:30.150", 'W'), Valitys("10:20:31.000", 'S', "TAG123456789")}},
  };
  for (const auto& t : lukijat) {
    SCOPED_TRACE(t.malli);
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    l.Laitemalli = static_cast<std::int16_t>(t.malli);
    if (!l.puskuri) {
      l.puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
      l.kapasiteetti = KAPASITEETTI;
    }
    Tcp_Laite lukija;
    Yhdista(lukija);
    // The reader sends its records and hangs up: the thread reads them all and ends.
    ASSERT_TRUE(lukija.Kirjoita(t.tavut));
    lukija.Sulje_Yhteys();
    Kaynnista(Lue_TCP_Porttia_saie);
    ASSERT_TRUE(Saie_Paattyi());
    EXPECT_EQ(Verkkojono(), t.valitetyt);
    CloseHandle(l.lopetus);
    l.lopetus = nullptr;
  }
}

// What the box's reader writes, read until the poll has come or the tries
// run out.
std::string Kyselyt(Pseudopaate& boksi, const char* kysely) {
  std::string kyselyt;
  for (int i = 0; i < 50 && kyselyt.find(kysely) == std::string::npos; ++i) kyselyt += boksi.Lue(200);
  return kyselyt;
}

TEST_F(Lukijasanomat, UsbBoksiPseudopaatteella) {
  Pseudopaate boksi;
  Kaynnista_Boksi(boksi);
  Kellolaite& l = Laite();
  // The reader asks for the epoch at start and polls once it knows it.
  EXPECT_EQ(boksi.Lue(), "EPOCHREFGET\n");
  ASSERT_TRUE(boksi.Kirjoita("EPOCHREF;0;00008CA0;00001000\n\n"));
  std::string kyselyt = Kyselyt(boksi, "PASSINGGET;00000000\n");
  ASSERT_NE(kyselyt.find("PASSINGGET;00000000\n"), std::string::npos) << kyselyt;
  ASSERT_TRUE(boksi.Kirjoita("PASSINGGET;0\n00000000;01\nTAGA;1;00001200;x;x;x;x;x;2;1\n\n"));
  ASSERT_TRUE(Odota_Ehtoa([] { return !Verkkojono().empty(); }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:02.000", 'R', "TAGA")});
  // The next poll asks from the passing after it.
  kyselyt = Kyselyt(boksi, "PASSINGGET;00000001\n");
  EXPECT_NE(kyselyt.find("PASSINGGET;00000001\n"), std::string::npos) << kyselyt;
  SetEvent(l.lopetus);
  ASSERT_TRUE(Saie_Paattyi());
}

TEST_F(Lukijasanomat, UsbBoksinEpookkiVastausUseallaRivilla) {
  // The box answers EPOCHREFGET with the base and the reference on a line of
  // their own.
  const Tarkka vastaus("EPOCHREFSET;00\n4a3caa45;0151bcf5\n");
  EXPECT_EQ(Aseta_RaceResult_Epookki(vastaus.data(), vastaus.koko(), PORTTI, nullptr), 1);
  EXPECT_EQ(Laite().kelloviite, 1245489733);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 22134005);
  Laite().kelloviite = 0;
  Laite().ViimeksiSaatuAika = 0;

  // The same through the reader: it polls only once it knows both. The
  // answer ends with the LF of its second line, no empty line after it.
  Pseudopaate boksi;
  Kaynnista_Boksi(boksi);
  Kellolaite& l = Laite();
  EXPECT_EQ(boksi.Lue(), "EPOCHREFGET\n");
  ASSERT_TRUE(boksi.Kirjoita("EPOCHREFSET;00\n4a3caa45;0151bcf5\n"));
  const std::string kyselyt = Kyselyt(boksi, "PASSINGGET;00000000\n");
  ASSERT_NE(kyselyt.find("PASSINGGET;00000000\n"), std::string::npos) << kyselyt;
  // 88.5 s after the reference (0x5880 ticks): the base is 09:22:13 of its day.
  ASSERT_TRUE(boksi.Kirjoita("PASSINGGET;0\n00000000;01\nTAGA;1;01521575;x;x;x;x;x;2;1\n\n"));
  ASSERT_TRUE(Odota_Ehtoa([] { return !Verkkojono().empty(); }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("9:23:41.500", 'R', "TAGA")});
  SetEvent(l.lopetus);
  ASSERT_TRUE(Saie_Paattyi());
}

TEST_F(Lukijasanomat, UsbBoksinEpookkiIlmanTyhjaaRivia) {
  // The epoch answer ends with the LF of its second line: no empty line
  // follows, and the reply is whole all the same. An empty line that does
  // follow is nothing and does not spoil the next reply.
  EXPECT_EQ(Syota(468, "EPOCHREFSET;00\n4a3caa45;0151bcf5\n"), 0);
  EXPECT_EQ(Laite().kelloviite, 1245489733);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 22134005);
  EXPECT_EQ(Syota(468, "\nPASSINGGET;0\n00000000;01\nTAGA;1;01521575;x;x;x;x;x;2;1\n\n"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("9:23:41.500", 'R', "TAGA")});
  // The one-line answer with its empty line, split anywhere.
  Laite().kelloviite = 0;
  Laite().ViimeksiSaatuAika = 0;
  std::uint16_t taytto = Syota(468, "EPOCHREF;0;00008CA0;0000");
  taytto = Syota(468, "1000\n", taytto);
  EXPECT_EQ(taytto, 0);
  EXPECT_EQ(Laite().kelloviite, 36000);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 0x1000);
  EXPECT_EQ(Syota(468, "\n", taytto), 0);
  // The two-line answer with an empty line after it.
  Laite().kelloviite = 0;
  Laite().ViimeksiSaatuAika = 0;
  EXPECT_EQ(Syota(468, "EPOCHREFSET;00\n4a3caa45;0151bcf5\n\n"), 0);
  EXPECT_EQ(Laite().kelloviite, 1245489733);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 22134005);
  // An answer without the fields still waits for its empty line.
  EXPECT_EQ(Syota(468, "EPOCHREFGET;01\n"), 15);
}

// ---- Random and truncated records ----------------------------------------------------------------

TEST_F(Lukijasanomat, SatunnaisetRivitPysyvatRajoissa) {
  Laite().kelloviite = 86399;
  Laite().ViimeksiSaatuAika = 0x7FFFFF00;
  const std::string kelvolliset[] = {
      "17;TAG1;x;10:20:30.456;a;b;c;d;e;1;2",
      "#P;x;TAG2;y;10:20:30.456;a;b;c;d;2;1",
      "TAGA;1;00001200;x;x;x;x;x;2;1\n",
      "EPOCHREF;0;00008CA0;00001000\n",
      Laukaisu("1020300F"),
      Tunnisteluenta("12", "TAG123456789012345", "1020300F"),
  };
  const char aakkosto[] = "0123456789ABCDEFPaxb#;:.@_,\t\n ";
  for (unsigned siemen : {1u, 20251215u, 4242u}) {
    SCOPED_TRACE(siemen);
    std::mt19937 satunnainen(siemen);
    for (int kierros = 0; kierros < 3000; ++kierros) {
      std::string rivi = kelvolliset[kierros % 6];
      switch (satunnainen() % 4) {
        case 0:
          break;
        case 1:
          rivi.resize(satunnainen() % (rivi.size() + 1));
          break;
        case 2:
          for (int i = 0; i < 3 && !rivi.empty(); ++i) rivi[satunnainen() % rivi.size()] = aakkosto[satunnainen() % 31];
          break;
        default:
          rivi.assign(satunnainen() % 48, ' ');
          for (char& c : rivi) c = static_cast<char>(satunnainen() & 0xFF);
          break;
      }
      const Tarkka koe(rivi);
      char tunniste[LUKIJAN_TUNNISTE];
      std::int32_t aika = 0;
      char kanava = 0;
      const int n = Pura_RaceResult_Rivi(koe.data(), koe.koko(), tunniste, &aika, &kanava);
      ASSERT_GE(n, 0);
      ASSERT_LE(n, 4);
      ASSERT_LT(std::strlen(tunniste), static_cast<std::size_t>(LUKIJAN_TUNNISTE));
      ASSERT_GE(aika, -1);
      ASSERT_LT(aika, 363000000);
      ASSERT_GE(Pura_RaceResult_Ohitus(koe.data(), koe.koko(), tunniste, &aika, &kanava, PORTTI), 0);
      ASSERT_LT(std::strlen(tunniste), static_cast<std::size_t>(LUKIJAN_TUNNISTE));
      ASSERT_GT(aika, -86401000);
      ASSERT_LT(aika, 86401000);
      const int laji = Pura_Trident_Rivi(koe.data(), koe.koko(), tunniste, &aika, &kanava);
      ASSERT_GE(laji, 0);
      ASSERT_LE(laji, 2);
      if (laji > 0) {
        ASSERT_GE(aika, 0);
        ASSERT_LT(aika, 363000000);
      }
      ASSERT_LT(std::strlen(tunniste), static_cast<std::size_t>(LUKIJAN_TUNNISTE));
    }
  }
  // Damaged records in the port's buffer: the handlers stay in it.
  Tyhjenna_Verkkojono();
  std::mt19937 satunnainen(77);
  const std::string tietueet[] = {"F800@epc@2@T_10:00:00.000,0A1B,T_10:00:05.000,0A1C;",
                                  "PASSINGGET;0\n00000004;03\nTAGA;1;00001200;x;x;x;x;x;2;1\n"};
  for (int kierros = 0; kierros < 2000; ++kierros) {
    std::string t = tietueet[kierros % 2];
    t.resize(satunnainen() % (t.size() + 1));
    for (int i = 0; i < 2 && !t.empty(); ++i) t[satunnainen() % t.size()] = aakkosto[satunnainen() % 31];
    const int n = Puskuriin(t);
    const int tulos = kierros % 2 ? Kasittele_RaceResult_Box_Vastaus(n, PORTTI) : Kasittele_Feibot_Sanoma(PORTTI, n);
    ASSERT_GE(tulos, 0);
    ASSERT_LE(tulos, 1);
  }
  const auto valitetyt = Verkkojono();
  EXPECT_GT(valitetyt.size(), 100u);
  for (const std::string& v : valitetyt) {
    ASSERT_EQ(v.rfind("<valitys><aika>", 0), 0u) << v;
    ASSERT_NE(v.find("</kanava><tunniste>"), std::string::npos) << v;
  }
}

}  // namespace
