// The mass finish run for real: times from the devices' finish channels, the
// clock button and typing, bibs typed or picked, pairing from the bottom,
// one time for a group, the mean of times, the channels, and the work file
// written at every change and read back at the next opening.
#include "frame/massamaali.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "competitors/joukkueet.h"
#include "competitors/kortin_sivut.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "frame/ajastin.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "ajanoton_paaikkuna.h"
#include "racetime2_portti.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "timing/aikaikkunat.h"
#include "timing/aikalistatesti.h"
#include "timing/kisakello.h"

namespace {

constexpr std::int32_t KLO_12 = 43200000;
constexpr int PORTTI = 5;

using Rivit = std::vector<std::pair<std::string, long long>>;

void Kello_12_00_00_250(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 12;
  aika->wMilliseconds = 250;
}
void Ei_Odoteta(DWORD) {}
std::vector<DWORD> kellon_odotukset;
void Kirjaa_Odotus(DWORD ms) { kellon_odotukset.push_back(ms); }

// Makes the file immutable (not removed even by root) or not; false where
// the file system or the rights do not allow it.
bool Muuttumaton(const std::string& polku, bool kylla) {
  const int fd = open(polku.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int liput = 0;
  bool tehty = ioctl(fd, FS_IOC_GETFLAGS, &liput) == 0;
  if (tehty) {
    liput = kylla ? (liput | FS_IMMUTABLE_FL) : (liput & ~FS_IMMUTABLE_FL);
    tehty = ioctl(fd, FS_IOC_SETFLAGS, &liput) == 0;
  }
  close(fd);
  return tehty;
}

// A RaceTime 2 record: the event code and the time of day, bib 0.
std::string Racetime2_Rivi(int koodi, std::int32_t aika) {
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "00001 0001 %03d 0000 %02d%02d%02d%03d\r\n", koodi, aika / 3'600'000,
                aika / 60'000 % 60, aika / 1000 % 60, aika % 1000);
  return rivi;
}

class Massamaali : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    std::memcpy(Maali_Portti, "N1\0\0\0\0\0\0\0\0", sizeof Maali_Portti);
    liput_c_ = oletuslaite.LiputC;
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    Aseta_Kisakellon_Lahde(Kello_12_00_00_250, Ei_Odoteta);
    Rekisteroi_Massamaalidialogi();
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("MassamaaliPaaikkuna", Ajanoton_Paaikkunan_Proseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    Aseta_Kisatiedoston_Polku(Polku("kisa.dat").c_str());
    d21_ = Tee_Testisarja("D21");
    ASSERT_GT(d21_, 0);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (laite_kaytossa_) {
      portti_.Pysayta();
      Nollaa_Kellolaitteet();
      Lue_Aikakoodit("Ei_asetuksia");
      pftest::Pump();
    }
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    oletuslaite.LiputC = liput_c_;
    Aseta_Kisatiedoston_Polku(nullptr);
    kellonayton_kohde = nullptr;
    massamaali_ikkuna = nullptr;
    Aikalistatesti::TearDown();
    kirjatut_viestit.clear();
  }

  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("MASSA_MAALI", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "MASSA_MAALI", paaikkuna, DlgMassaMaali, 0);
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Teksti(HWND d, int id) {
    char t[200] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static Rivit Lista(HWND d, int id) {
    Rivit rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[200] = "";
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t, static_cast<long long>(SendDlgItemMessage(d, id, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    }
    return rivit;
  }
  static std::vector<std::string> Ajat(HWND d) {
    std::vector<std::string> ajat;
    for (const auto& [teksti, data] : Lista(d, MM_AJAT)) ajat.push_back(teksti);
    return ajat;
  }
  static void Laitteelta(HWND d, std::int32_t aika) { SendMessage(d, WM_COMMAND, MASSAMAALIN_AIKA, aika); }
  static void Numero(HWND d, const char* numero) {
    pftest::TypeText(d, MM_NRO, numero);
    pftest::Click(d, MM_NUMERO);
  }
  static void Valitse_Ajat(HWND d, std::initializer_list<int> rivit) {
    SendDlgItemMessage(d, MM_AJAT, LB_SETSEL, FALSE, -1);
    for (int r : rivit) SendDlgItemMessage(d, MM_AJAT, LB_SETSEL, TRUE, r);
  }
  static void Kaksoisnapsauta(HWND d, int id, int rivi) {
    SendDlgItemMessage(d, id, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  std::string Tyotiedosto() const { return Lue_Tiedosto(Polku("kisa.maali")); }
  void Kadonnut_Numero_Tyotiedostossa(bool poista);
  bool On_Tyotiedosto() const { return std::filesystem::exists(Polku("kisa.maali")); }
  int Uusi(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }
  std::string Kelloloki() const {
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) return Lue_Tiedosto(e.path().string());
    return {};
  }

  void Kaynnista_Portti(const Pseudopaate& pty) {
    laite_kaytossa_ = true;
    Nollaa_Kellolaitteet();
    portti_.Kaynnista(pty, "Massamaali");
  }

  char maali_[10] = {};
  std::uint8_t liput_c_ = 0;
  int d21_ = 0;
  bool laite_kaytossa_ = false;
  Racetime2_Portti portti_{PORTTI};
};

// ---- Pairing ------------------------------------------------------------------------------

// Five times and five bibs, each in the order they came: the first to finish
// (the bottom bib) gets the earliest time (the bottom time).
TEST_F(Massamaali, ViisiAikaaJaViisiNumeroaPariutuvatAlhaalta) {
  std::vector<int> k;
  for (int i = 0; i < 5; ++i) k.push_back(Uusi(sarja_, 21 + i, "Juoksija"));
  std::vector<std::string> ajat, numerot;
  std::string tila;
  bool tiedosto_kesken = false;
  Avaa([&](HWND d) {
    for (int i = 0; i < 5; ++i) Laitteelta(d, KLO_12 + 1000 + i * 100);
    for (const char* n : {"21", "22", "23", "24", "25"}) Numero(d, n);
    ajat = Ajat(d);
    for (const auto& [teksti, data] : Lista(d, MM_NUMEROT)) numerot.push_back(teksti);
    tiedosto_kesken = On_Tyotiedosto();
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    EXPECT_TRUE(Lista(d, MM_AJAT).empty());
    EXPECT_TRUE(Lista(d, MM_NUMEROT).empty());
    EXPECT_EQ(Teksti(d, MM_AIKOJA), "0");
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "0");
  });
  EXPECT_EQ(ajat, (std::vector<std::string>{"12.00.01,400", "12.00.01,300", "12.00.01,200", "12.00.01,100",
                                            "12.00.01,000"}));
  EXPECT_EQ(numerot, (std::vector<std::string>{"  25 ", "  24 ", "  23 ", "  22 ", "  21 "}));
  EXPECT_EQ(tila, "Tilanne OK");
  EXPECT_EQ(K(k[0]).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1000));
  EXPECT_EQ(K(k[1]).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1100));
  EXPECT_EQ(K(k[4]).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1400));
  EXPECT_TRUE(tiedosto_kesken);
  EXPECT_FALSE(On_Tyotiedosto());
}

TEST_F(Massamaali, EriMaaraAikojaJaNumeroitaEiKirjaa) {
  std::string tila;
  Avaa([&](HWND d) {
    Laitteelta(d, KLO_12 + 1000);
    Numero(d, "12");
    Numero(d, "13");
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    EXPECT_EQ(Lista(d, MM_NUMEROT).size(), 2u);
  });
  EXPECT_EQ(tila, "Aikoja eri määrä kuin maaliintulleita");
  EXPECT_EQ(K(kilpailija_).Finishtime, 0u);
  EXPECT_EQ(K(toinen_).Finishtime, 0u);
}

// A bad pair stops the pairing; the pairs recorded below it leave both lists,
// so that the next try does not record them again, and the work file follows.
TEST_F(Massamaali, HuonoPariKeskellaPoistaaKirjatut) {
  const int c = Uusi(sarja_, 21, "Carlsson Cecilia");
  Rivit ajat, numerot;
  std::string tila, tiedosto;
  Avaa([&](HWND d) {
    for (int i = 0; i < 3; ++i) Laitteelta(d, KLO_12 + 1000 + i * 100);
    for (const char* n : {"12", "13", "21"}) Numero(d, n);
    // The middle bib's competitor is gone from the table.
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETITEMDATA, 1, 5000);
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
    tiedosto = Tyotiedosto();
  });
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1000));
  EXPECT_EQ(K(toinen_).Finishtime, 0u);
  EXPECT_EQ(K(c).Finishtime, 0u);
  EXPECT_EQ(ajat, (Rivit{{"12.00.01,200", 0}, {"12.00.01,100", 0}}));
  EXPECT_EQ(numerot, (Rivit{{"  21 ", c}, {"  13 ", 5000}}));
  // The row naming nobody keeps its bib in the file, so it stays in its row.
  EXPECT_EQ(tiedosto, "0000 ;12.00.01,200;;   21;H21\n0001 ;12.00.01,100;;   13;\n");
}

// A pair whose finish is not taken (its competitor has another finish time)
// stops the pairing like a bad pair: its time stays on the list, and the
// operator is told instead of "Tilanne OK".
TEST_F(Massamaali, KirjaamattaJaanytPariJaaListoille) {
  const int c = Uusi(sarja_, 21, "Carlsson Cecilia");
  K(toinen_).Finishtime = static_cast<std::uint32_t>(KLO_12 + 60000);
  Rivit ajat, numerot;
  std::string tila;
  Avaa([&](HWND d) {
    for (int i = 0; i < 3; ++i) Laitteelta(d, KLO_12 + 1000 + i * 100);
    for (const char* n : {"12", "13", "21"}) Numero(d, n);
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1000));
  EXPECT_EQ(K(toinen_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 60000));
  EXPECT_EQ(K(c).Finishtime, 0u);
  EXPECT_EQ(ajat, (Rivit{{"12.00.01,200", 0}, {"12.00.01,100", 0}}));
  EXPECT_EQ(numerot, (Rivit{{"  21 ", c}, {"  13 ", toinen_}}));
}

// A time that reads as 0 ("00" typed) would clear a finish: it is a bad pair,
// and the finish stays.
TEST_F(Massamaali, NollaAikaEiPoistaMaaliaikaa) {
  K(kilpailija_).Finishtime = static_cast<std::uint32_t>(KLO_12 + 60000);
  std::string tila;
  Rivit ajat;
  Avaa([&](HWND d) {
    pftest::TypeText(d, MM_AIKA, "00");
    pftest::Click(d, MM_LISAA_AIKA);
    Numero(d, "12");
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    EXPECT_EQ(Lista(d, MM_NUMEROT).size(), 1u);
  });
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(ajat.size(), 1u);
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 60000));
}

// The same for a group: the bib whose finish is not taken stays, and so do
// the times; the others are recorded and leave the list.
TEST_F(Massamaali, RyhmastaKirjaamattaJaanytJaa) {
  const int c = Uusi(sarja_, 21, "Carlsson Cecilia");
  K(toinen_).Finishtime = static_cast<std::uint32_t>(KLO_12 + 60000);
  Rivit ajat, numerot;
  std::string tila;
  Avaa([&](HWND d) {
    for (const char* n : {"12", "13", "21"}) Numero(d, n);
    Laitteelta(d, KLO_12 + 1000);
    Laitteelta(d, KLO_12 + 2000);
    pftest::Click(d, MM_SAMA_AIKA);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 2000));
  EXPECT_EQ(K(c).Finishtime, static_cast<std::uint32_t>(KLO_12 + 2000));
  EXPECT_EQ(K(toinen_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 60000));
  EXPECT_EQ(ajat, (Rivit{{"12.00.02,000", 0}, {"12.00.01,000", 0}}));
  EXPECT_EQ(numerot, (Rivit{{"  13 ", toinen_}}));
}

// Three times and three bibs left in the work file; the middle bib's
// competitor is then deleted or renumbered. At the next opening its row is
// still there, marked and naming nobody: accepting records the pair below it
// only, stops there as at any bad pair, and leaves the row for the operator.
void Massamaali::Kadonnut_Numero_Tyotiedostossa(bool poista) {
  const int a = Uusi(sarja_, 31, "Aalto Antti");
  const int b = Uusi(sarja_, 32, "Berg Bertta");
  const int c = Uusi(sarja_, 33, "Carlsson Cecilia");
  Avaa([&](HWND d) {
    for (int i = 0; i < 3; ++i) Laitteelta(d, KLO_12 + 1000 + i * 100);
    for (const char* n : {"31", "32", "33"}) Numero(d, n);
  });
  ASSERT_EQ(Tyotiedosto(), "0000 ;12.00.01,200;;   33;H21\n"
                           "0001 ;12.00.01,100;;   32;H21\n"
                           "0002 ;12.00.01,000;;   31;H21\n");
  if (poista) {
    ASSERT_GE(Poista_Kilpailija(b, 1, 0), 0);
  } else {
    K(b).Bib = 99;
  }

  Rivit avattu, ajat, numerot;
  std::string tila;
  Avaa([&](HWND d) {
    avattu = Lista(d, MM_NUMEROT);
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "3");
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(avattu, (Rivit{{"  33 ", c}, {"  32 H21 ! ei löydy", -1}, {"  31 ", a}}));
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(K(a).Finishtime, static_cast<std::uint32_t>(KLO_12 + 1000));
  EXPECT_EQ(K(c).Finishtime, 0u);
  if (!poista) {
    EXPECT_EQ(K(b).Finishtime, 0u);
  }
  EXPECT_EQ(ajat, (Rivit{{"12.00.01,200", 0}, {"12.00.01,100", 0}}));
  EXPECT_EQ(numerot, (Rivit{{"  33 ", c}, {"  32 H21 ! ei löydy", -1}}));
  EXPECT_EQ(Tyotiedosto(), "0000 ;12.00.01,200;;   33;H21\n0001 ;12.00.01,100;;   32;H21\n");
}

TEST_F(Massamaali, PoistettuNumeroTyotiedostossaPysaytaaPariutuksen) { Kadonnut_Numero_Tyotiedostossa(true); }

TEST_F(Massamaali, VaihdettuNumeroTyotiedostossaPysaytaaPariutuksen) { Kadonnut_Numero_Tyotiedostossa(false); }

// One time for a group: a bib naming nobody gets no time and stays with the
// times, and the operator is told instead of "Tilanne OK".
TEST_F(Massamaali, RyhmanKadonnutNumeroJaa) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kisa.maali"), "0000 ;12.00.02,000;;   12;H21\n"
                                                     "0001 ;12.00.01,000;;   77;H21\n"));
  Rivit ajat, numerot;
  std::string tila;
  Avaa([&](HWND d) {
    pftest::Click(d, MM_SAMA_AIKA);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(tila, "Jotain vikaa oli aika-numeropareissa");
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(KLO_12 + 2000));
  EXPECT_EQ(ajat, (Rivit{{"12.00.02,000", 0}, {"12.00.01,000", 0}}));
  EXPECT_EQ(numerot, (Rivit{{"  77 H21 ! ei löydy", -1}}));
}

// Recording a relay runner's finish asks the operator; a device time that
// comes in while the question is open goes on top of the list and moves no
// pair: the next pair keeps its own time, and the new time stays.
TEST_F(Massamaali, KysymyksenAikanaTullutAikaEiSiirraPareja) {
  constexpr std::int32_t K10_00_00 = 36000000, K10_05_00 = 36300000, K10_11_00 = 36660000,
                         K10_12_00 = 36720000, K10_13_00 = 36780000;
  const int v = Tee_Testisarja("V");
  ASSERT_GT(v, 0);
  sarjat[v].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[v].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[v].Legs = 3;
  sarjat[v].RelayGroup = 1;
  sarjat[v].Sporttype_Discipline = ALALAJI_VIESTI;
  sarjat[v].Firststart = K10_00_00;
  for (int osuus = 1; osuus <= 3; ++osuus) {
    const int o = Tee_Testisarja(("V-" + std::to_string(osuus)).c_str());
    ASSERT_GT(o, 0);
    sarjat[o].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[o].LiputB = SARJATYYPPI_OSUUS;
    sarjat[o].LiputC |= SARJA_C_MATKA_METREINA;
    sarjat[o].RelayGroup = 1;
    sarjat[o].Legnumber = static_cast<std::uint8_t>(osuus);
    sarjat[o].Distance = 5000;
  }
  const int joukkue = Lisaa_Joukkue(v, 50, "Kiri", "", 0, 0);
  ASSERT_GE(joukkue, 0);
  const int toka = Hae_Osuuden_Juoksija(joukkue, 2);
  const int kolmas = Hae_Osuuden_Juoksija(joukkue, 3);
  ASSERT_GE(toka, 0);
  ASSERT_GE(kolmas, 0);
  K(Hae_Osuuden_Juoksija(joukkue, 1)).Finishtime = static_cast<std::uint32_t>(K10_05_00);
  K(toka).Starttime = static_cast<std::uint32_t>(K10_05_00);

  struct Kesken_Vastaava : pftest::ScriptedResponder {
    PromptAnswer Answer(const Prompt& p) override {
      if (p.kind == PromptKind::MessageBox && kesken) std::exchange(kesken, nullptr)();
      return ScriptedResponder::Answer(p);
    }
    std::function<void()> kesken;
  } vastaaja;
  vastaaja.Queue(IDNO);  // the leg still open, the second, takes the time
  Rivit ajat, numerot;
  std::string tila;
  Avaa([&](HWND d) {
    Laitteelta(d, K10_11_00);
    Laitteelta(d, K10_12_00);
    pftest::TypeText(d, MM_NRO, "50");
    pftest::Click(d, MM_NUMERO);
    const Rivit loydetyt = Lista(d, MM_LOYDETYT);
    for (std::size_t i = 0; i < loydetyt.size(); ++i)
      if (loydetyt[i].second == kolmas) Kaksoisnapsauta(d, MM_LOYDETYT, static_cast<int>(i));
    Numero(d, "12");
    ASSERT_EQ(Lista(d, MM_NUMEROT).size(), 2u);
    vastaaja.kesken = [d] { Laitteelta(d, K10_13_00); };
    pftest::Click(d, MM_HYVAKSY);
    tila = Teksti(d, MM_TILA);
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(tila, "Tilanne OK");
  EXPECT_EQ(K(toka).Finishtime, static_cast<std::uint32_t>(K10_11_00));
  EXPECT_EQ(K(kilpailija_).Finishtime, static_cast<std::uint32_t>(K10_12_00));
  EXPECT_EQ(ajat, (Rivit{{"10.13.00,000", 0}}));
  EXPECT_TRUE(numerot.empty());
}

TEST_F(Massamaali, RyhmalleSamaAika) {
  const int c = Uusi(sarja_, 21, "Carlsson Cecilia");
  std::string tila;
  Rivit tyhjalla;
  Avaa([&](HWND d) {
    for (const char* n : {"12", "13", "21"}) Numero(d, n);
    pftest::Click(d, MM_SAMA_AIKA);  // no time yet: nothing happens
    tyhjalla = Lista(d, MM_NUMEROT);
    Laitteelta(d, KLO_12 + 1000);
    Laitteelta(d, KLO_12 + 2000);
    pftest::Click(d, MM_SAMA_AIKA);
    tila = Teksti(d, MM_TILA);
    EXPECT_TRUE(Lista(d, MM_AJAT).empty());
    EXPECT_TRUE(Lista(d, MM_NUMEROT).empty());
  });
  EXPECT_EQ(tyhjalla.size(), 3u);
  EXPECT_EQ(tila, "Tilanne OK");
  for (int k : {kilpailija_, toinen_, c}) EXPECT_EQ(K(k).Finishtime, static_cast<std::uint32_t>(KLO_12 + 2000)) << k;
  EXPECT_FALSE(On_Tyotiedosto());
}

// With no bib that names a competitor the button does nothing: the times
// stay for the bibs still to come, nobody gets a finish, the work file and
// the status line are as they were.
TEST_F(Massamaali, RyhmalleSamaAikaIlmanNumeroitaEiTeeMitaan) {
  struct Tapaus {
    const char* nimi;
    bool poistettu_numero;  // a bib row whose competitor has been deleted since
  } tapaukset[] = {{"no bibs", false}, {"a deleted competitor's bib", true}};
  const int poistuva = Uusi(sarja_, 40, "Poistuva Pekka");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Rivit ajat, numerot;
    std::string tila, tiedosto_ennen, tiedosto_jalkeen, aikoja;
    Avaa([&](HWND d) {
      if (t.poistettu_numero) Numero(d, "40");
      Laitteelta(d, KLO_12 + 1000);
      Laitteelta(d, KLO_12 + 2000);
      SetDlgItemText(d, MM_TILA, "ennen");
      if (t.poistettu_numero) K(poistuva).ClassID = 0;
      tiedosto_ennen = Tyotiedosto();
      pftest::Click(d, MM_SAMA_AIKA);
      tila = Teksti(d, MM_TILA);
      aikoja = Teksti(d, MM_AIKOJA);
      ajat = Lista(d, MM_AJAT);
      numerot = Lista(d, MM_NUMEROT);
      tiedosto_jalkeen = Tyotiedosto();
      // Emptied for the next case.
      Valitse_Ajat(d, {0, 1});
      pftest::Click(d, MM_POISTA_AJAT);
      SendDlgItemMessage(d, MM_NUMEROT, LB_RESETCONTENT, 0, 0);
    });
    K(poistuva).ClassID = static_cast<std::int16_t>(sarja_);
    EXPECT_EQ(tila, "ennen");
    EXPECT_EQ(aikoja, "2");
    EXPECT_EQ(ajat, (Rivit{{"12.00.02,000", 0}, {"12.00.01,000", 0}}));
    EXPECT_EQ(numerot.size(), t.poistettu_numero ? 1u : 0u);
    EXPECT_FALSE(tiedosto_ennen.empty());
    EXPECT_EQ(tiedosto_jalkeen, tiedosto_ennen);
    for (int k : {kilpailija_, toinen_, poistuva}) {
      EXPECT_EQ(K(k).Finishtime, 0u) << k;
      EXPECT_LT(K(k).Totaltime, 1) << k;
    }
  }
}

// ---- Work file that cannot be written ------------------------------------------------------

// The folder of the race file turns into something no file can be written in
// (its name taken by a plain file; a folder without write rights does not
// stop root): one box when writing starts failing, none for the changes that
// follow, another only after a write has succeeded in between.
TEST_F(Massamaali, TyotiedostonKirjoitusvirheKerranKunnesOnnistuu) {
  const std::string kansio = Polku("kisakansio");
  const std::string tyotiedosto = kansio + "/kisa.maali";
  const auto Kirjoitettava = [&](bool kylla) {
    std::filesystem::remove_all(kansio);
    if (kylla)
      std::filesystem::create_directory(kansio);
    else
      ASSERT_TRUE(Kirjoita_Tiedosto(kansio, "ei kansio"));
  };
  Kirjoitettava(true);
  Aseta_Kisatiedoston_Polku((kansio + "/kisa.dat").c_str());
  pftest::ScriptedResponder vastaaja;
  std::vector<std::size_t> laatikoita;
  std::string kirjoitettu;
  Avaa([&](HWND d) {
    Laitteelta(d, KLO_12 + 1000);  // written: the run starts from a success
    laatikoita.push_back(vastaaja.shown.size());
    Kirjoitettava(false);
    Laitteelta(d, KLO_12 + 2000);
    laatikoita.push_back(vastaaja.shown.size());
    Laitteelta(d, KLO_12 + 3000);
    Numero(d, "12");
    laatikoita.push_back(vastaaja.shown.size());
    Kirjoitettava(true);
    Laitteelta(d, KLO_12 + 4000);
    laatikoita.push_back(vastaaja.shown.size());
    kirjoitettu = Lue_Tiedosto(tyotiedosto);
    Kirjoitettava(false);
    Numero(d, "13");
    laatikoita.push_back(vastaaja.shown.size());
    Laitteelta(d, KLO_12 + 5000);
    Kirjoitettava(true);
  });
  EXPECT_EQ(laatikoita, (std::vector<std::size_t>{0, 1, 1, 1, 2}));
  const std::string teksti = "Tiedostoa " + tyotiedosto + " ei voi kirjoittaa";
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{teksti, teksti}));
  for (const Prompt& p : vastaaja.shown) EXPECT_EQ(p.caption, "Virhe");
  // What was held while failing was written at the first success.
  EXPECT_EQ(kirjoitettu,
            "0000 ;12.00.04,000;;   12;H21\n"
            "0001 ;12.00.03,000;\n"
            "0002 ;12.00.02,000;\n"
            "0003 ;12.00.01,000;\n");
  // Closing wrote the lists once the folder was back.
  EXPECT_EQ(Lue_Tiedosto(tyotiedosto).substr(0, 30), "0000 ;12.00.05,000;;   13;H21\n");
}

// Emptied lists leave no work file; one that cannot be removed would bring
// the recorded pairs back at the next opening, and is told. (An immutable
// file is one not even root removes.)
TEST_F(Massamaali, TyhjennettyjenListojenTiedostoJaaJaKerrotaan) {
  pftest::ScriptedResponder vastaaja;
  bool muuttumaton = false;
  Avaa([&](HWND d) {
    Laitteelta(d, KLO_12 + 1000);
    Valitse_Ajat(d, {0});
    pftest::Click(d, MM_POISTA_AJAT);  // an ordinary file goes
    EXPECT_FALSE(On_Tyotiedosto());
    Laitteelta(d, KLO_12 + 2000);
    muuttumaton = Muuttumaton(Polku("kisa.maali"), true);
    if (!muuttumaton) return;
    Valitse_Ajat(d, {0});
    pftest::Click(d, MM_POISTA_AJAT);
    EXPECT_TRUE(On_Tyotiedosto());
    Muuttumaton(Polku("kisa.maali"), false);
  });
  if (!muuttumaton) GTEST_SKIP() << "the file system cannot make a file immutable here";
  // Closing removed it once it could be.
  EXPECT_FALSE(On_Tyotiedosto());
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Tiedostoa " + Polku("kisa.maali") + " ei voi kirjoittaa"}));
}

// ---- Bibs ---------------------------------------------------------------------------------

TEST_F(Massamaali, SamaNumeroKahdestiOnJoListalla) {
  Rivit numerot;
  std::string tila;
  Avaa([&](HWND d) {
    Numero(d, "12");
    EXPECT_EQ(Teksti(d, MM_NRO), "");
    Numero(d, "12");
    tila = Teksti(d, MM_TILA);
    EXPECT_EQ(Teksti(d, MM_NRO), "12");
    // The same bib from the found list makes another row, which is not caught.
    Kaksoisnapsauta(d, MM_LOYDETYT, 0);
    numerot = Lista(d, MM_NUMEROT);
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "2");
  });
  EXPECT_EQ(tila, "Numero on jo listalla");
  EXPECT_EQ(numerot, (Rivit{{"  12 H21", kilpailija_}, {"  12 ", kilpailija_}}));
}

// A bib in use in two classes lists both competitors and adds neither until
// one of them is double-clicked.
TEST_F(Massamaali, KahdenSarjanNumeroLisataanKaksoisnapsautuksella) {
  const int h = Uusi(sarja_, 30, "Hannu Hiihtaja");
  const int dd = Uusi(d21_, 30, "Dora Hiihtaja");
  Rivit loydetyt, ennen, jalkeen;
  std::string tila, toinen_kerta;
  Avaa([&](HWND d) {
    Numero(d, "30");
    tila = Teksti(d, MM_TILA);
    loydetyt = Lista(d, MM_LOYDETYT);
    ennen = Lista(d, MM_NUMEROT);
    Kaksoisnapsauta(d, MM_LOYDETYT, 0);
    jalkeen = Lista(d, MM_NUMEROT);
    EXPECT_EQ(Teksti(d, MM_NRO), "");
    Kaksoisnapsauta(d, MM_LOYDETYT, 0);
    toinen_kerta = Teksti(d, MM_TILA);
  });
  EXPECT_EQ(tila, "2 urheilijaa");
  EXPECT_EQ(loydetyt, (Rivit{{"D21; Dora Hiihtaja", dd}, {"H21; Hannu Hiihtaja", h}}));
  EXPECT_TRUE(ennen.empty());
  EXPECT_EQ(jalkeen, (Rivit{{"  30 D21", dd}}));
  EXPECT_EQ(toinen_kerta, "Numero on jo listalla");
}

TEST_F(Massamaali, TulosJoOlemassaJaTuntematonNumero) {
  K(toinen_).Totaltime = 3600000;
  pftest::ScriptedResponder vastaaja;
  Rivit numerot, loydetyt;
  std::string ei_loydy, tyhja, ei_valittua;
  Avaa([&](HWND d) {
    Numero(d, "99");
    ei_loydy = Teksti(d, MM_TILA);
    EXPECT_EQ(Teksti(d, MM_NRO), "99");
    Numero(d, "13");
    loydetyt = Lista(d, MM_LOYDETYT);
    pftest::TypeText(d, MM_NRO, "");
    pftest::Click(d, MM_NUMERO);
    tyhja = Teksti(d, MM_TILA);
    pftest::TypeText(d, MM_NRO, "12");
    pftest::Click(d, MM_LISAA_NUMERO);
    ei_valittua = Teksti(d, MM_TILA);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(ei_loydy, "Ei löydy");
  EXPECT_EQ(loydetyt, (Rivit{{"H21; Toinen Tauno !! Tulosmerkintä löytyy jo", toinen_}}));
  EXPECT_EQ(tyhja, "Syötä numero yläruutuun");
  EXPECT_EQ(ei_valittua, "Ei valittua numeroa");
  EXPECT_EQ(numerot, (Rivit{{"  13  ! tulos", toinen_}}));
  int piippauksia = 0;
  for (const Prompt& p : vastaaja.shown)
    if (p.kind == PromptKind::Beep) {
      EXPECT_EQ(p.flags, static_cast<UINT>(Beep_taajuus));
      ++piippauksia;
    }
  EXPECT_EQ(piippauksia, 2);
}

TEST_F(Massamaali, NumeroValitunYlapuolelleJaPoisto) {
  const int c = Uusi(sarja_, 21, "Carlsson Cecilia");
  Rivit lisatty, poistettu;
  std::string ei_valittua;
  Avaa([&](HWND d) {
    Numero(d, "12");
    Numero(d, "13");
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETCURSEL, 1, 0);
    pftest::TypeText(d, MM_NRO, "21");
    pftest::Click(d, MM_LISAA_NUMERO);
    lisatty = Lista(d, MM_NUMEROT);
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, MM_POISTA_NUMERO);
    poistettu = Lista(d, MM_NUMEROT);
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "2");
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::Click(d, MM_POISTA_NUMERO);
    ei_valittua = Teksti(d, MM_TILA);
  });
  EXPECT_EQ(lisatty, (Rivit{{"  13 ", toinen_}, {"  21 ", c}, {"  12 ", kilpailija_}}));
  EXPECT_EQ(poistettu, (Rivit{{"  21 ", c}, {"  12 ", kilpailija_}}));
  EXPECT_EQ(ei_valittua, "Valitse poistettava numero");
}

// Selecting a bib shows its competitor alone; a double-click opens the card.
TEST_F(Massamaali, ValittuNumeroNayttaaKilpailijanJaAvaaKortin) {
  Rekisteroi_Kortin_Sivut();
  bool kortti = false;
  Rivit loydetyt;
  Avaa([&](HWND d) {
    Numero(d, "13");
    Numero(d, "12");
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETCURSEL, 1, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(MM_NUMEROT, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, MM_NUMEROT)));
    loydetyt = Lista(d, MM_LOYDETYT);
    // Its row names nobody: nothing is added.
    Kaksoisnapsauta(d, MM_LOYDETYT, 0);
    EXPECT_EQ(Lista(d, MM_NUMEROT).size(), 2u);
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { kortti = true; });
    Kaksoisnapsauta(d, MM_NUMEROT, 1);
  });
  EXPECT_EQ(loydetyt, (Rivit{{"H21;Toinen Tauno", MM_VALITUN_RIVI}}));
  EXPECT_TRUE(kortti);
}

// ---- Times --------------------------------------------------------------------------------

TEST_F(Massamaali, KellonappiJaKirjoitetutAjat) {
  oletuslaite.LiputC |= LAITE_C_KELLOLOKI;
  std::vector<std::string> ajat;
  std::string lyhyt, kirjaimet, ei_yhta, kaksi;
  Avaa([&](HWND d) {
    pftest::Click(d, MM_JUOKSEVA);
    pftest::TypeText(d, MM_AIKA, "1");
    pftest::Click(d, MM_LISAA_AIKA);
    lyhyt = Teksti(d, MM_TILA);
    pftest::TypeText(d, MM_AIKA, "ab");
    pftest::Click(d, MM_LISAA_AIKA);
    kirjaimet = Teksti(d, MM_TILA);
    pftest::TypeText(d, MM_AIKA, "12.00.05,5");
    pftest::Click(d, MM_LISAA_AIKA);
    pftest::TypeText(d, MM_AIKA, "12.00.03,0");
    pftest::Click(d, MM_AIKA_VALITUN_YLLE);
    ei_yhta = Teksti(d, MM_TILA);
    Valitse_Ajat(d, {0, 1});
    pftest::Click(d, MM_AIKA_VALITUN_YLLE);
    kaksi = Teksti(d, MM_TILA);
    Valitse_Ajat(d, {1});
    pftest::Click(d, MM_AIKA_VALITUN_YLLE);
    ajat = Ajat(d);
    EXPECT_EQ(Teksti(d, MM_AIKOJA), "3");
  });
  EXPECT_EQ(lyhyt, "Ei annettua aikaa");
  EXPECT_EQ(kirjaimet, "Ei annettua aikaa");
  EXPECT_EQ(ei_yhta, "Vain yksi aika saa/pitää valita");
  EXPECT_EQ(kaksi, "Vain yksi aika saa/pitää valita");
  EXPECT_EQ(ajat, (std::vector<std::string>{"12.00.05,500", "12.00.03,000", "12.00.00,250"}));
  EXPECT_EQ(Kelloloki(), "J   12.00.00,250 + Lisäys \r\n"
                         "M   12.00.05,500 + Lisäys \r\n"
                         "M   12.00.03,000 + Lisäys \r\n");
}

TEST_F(Massamaali, ValittujenAikojenPoistoJaKeskiarvo) {
  std::vector<std::string> jaljella;
  std::string poistettu, ei_valittuja, ei_pohjaa, keskiarvo, keskipaiva;
  Avaa([&](HWND d) {
    pftest::Click(d, MM_POISTA_AJAT);
    ei_valittuja = Teksti(d, MM_TILA);
    pftest::Click(d, MM_KESKIARVO);
    ei_pohjaa = Teksti(d, MM_TILA);
    for (std::int32_t t : {KLO_12 + 1000, KLO_12 + 2000, KLO_12 + 3000}) Laitteelta(d, t);
    Valitse_Ajat(d, {0, 2});
    pftest::Click(d, MM_POISTA_AJAT);
    jaljella = Ajat(d);
    poistettu = Teksti(d, MM_AIKA);
    EXPECT_EQ(Teksti(d, MM_TILA), "");
    EXPECT_EQ(Teksti(d, MM_AIKOJA), "1");

    SendDlgItemMessage(d, MM_AJAT, LB_RESETCONTENT, 0, 0);
    Laitteelta(d, 600000);  // 10.00,000
    Laitteelta(d, 600001);
    Valitse_Ajat(d, {0, 1});
    pftest::Click(d, MM_KESKIARVO);
    keskiarvo = Teksti(d, MM_AIKA);
    // Sixty times around noon pass 32 bits when summed.
    SendDlgItemMessage(d, MM_AJAT, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 60; ++i) Laitteelta(d, KLO_12 + i * 10);
    SendDlgItemMessage(d, MM_AJAT, LB_SETSEL, TRUE, -1);
    pftest::Click(d, MM_KESKIARVO);
    keskipaiva = Teksti(d, MM_AIKA);
  });
  EXPECT_EQ(ei_valittuja, "Valitse poistettavat ajat");
  EXPECT_EQ(ei_pohjaa, "Valitse laskennan pohja-ajat");
  EXPECT_EQ(jaljella, (std::vector<std::string>{"12.00.02,000"}));
  EXPECT_EQ(poistettu, "12.00.03,000");
  EXPECT_EQ(keskiarvo, " 10.00,000");
  EXPECT_EQ(keskipaiva, "12.00.00,295");
}

// ---- The finish channels ----------------------------------------------------------------

// Finish-channel times from a device go only to the open window's list; other
// channels reach the timing screen, and once the window is closed the finish
// channel does too.
TEST_F(Massamaali, LaitteenMaalikanavaVainIkkunanListalle) {
  ASSERT_TRUE(WritePrivateProfileString("Aikakanavat", "12", "S", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Aikakanavat", "13", "T", ini_polku));
  ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
  std::memcpy(Maali_Portti, "S\0\0\0\0\0\0\0\0\0", sizeof Maali_Portti);
  Pseudopaate pty;
  Kaynnista_Portti(pty);
  std::vector<std::string> ikkunassa;
  std::vector<std::int32_t> ruudulla;
  Avaa([&](HWND d) {
    ASSERT_TRUE(pty.Kirjoita(Racetime2_Rivi(12, KLO_12 + 1500) + Racetime2_Rivi(13, KLO_12 + 1600) +
                             Racetime2_Rivi(12, KLO_12 + 1700)));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Ajat(d).size() >= 2 && !Aikalistatesti::Ajat().empty(); }, 30000));
    ikkunassa = Ajat(d);
    ruudulla = Aikalistatesti::Ajat();
  });
  EXPECT_EQ(ikkunassa, (std::vector<std::string>{"12.00.01,700", "12.00.01,500"}));
  EXPECT_EQ(ruudulla, (std::vector<std::int32_t>{KLO_12 + 1600}));
  ASSERT_TRUE(pty.Kirjoita(Racetime2_Rivi(12, KLO_12 + 1800)));
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikalistatesti::Ajat().size() >= 2; }, 30000));
  EXPECT_EQ(Aikalistatesti::Ajat(), (std::vector<std::int32_t>{KLO_12 + 1600, KLO_12 + 1800}));
}

TEST_F(Massamaali, KanavakenttaMuuttaaHetiJaTeeMuutosTallentaa) {
  std::memcpy(Maali_Portti, "N1\0\0\0\0\0\0\0\0", sizeof Maali_Portti);
  std::string alussa;
  bool kaytossa_alussa = true, kaytossa_muutettua = false, kaytossa_tallennettua = true;
  std::string elava;
  Avaa([&](HWND d) {
    alussa = Teksti(d, MM_KANAVAT);
    kaytossa_alussa = IsWindowEnabled(GetDlgItem(d, MM_TEE_MUUTOS)) != 0;
    pftest::TypeText(d, MM_KANAVAT, "ab");
    elava.assign(Maali_Portti, strnlen(Maali_Portti, sizeof Maali_Portti));
    kaytossa_muutettua = IsWindowEnabled(GetDlgItem(d, MM_TEE_MUUTOS)) != 0;
    EXPECT_EQ(GetPrivateProfileInt("Maali", "Portti", -1, ini_polku), static_cast<UINT>(-1));
    pftest::Click(d, MM_TEE_MUUTOS);
    kaytossa_tallennettua = IsWindowEnabled(GetDlgItem(d, MM_TEE_MUUTOS)) != 0;
  });
  EXPECT_EQ(alussa, "N1");
  EXPECT_FALSE(kaytossa_alussa);
  EXPECT_EQ(elava, "AB");
  EXPECT_TRUE(kaytossa_muutettua);
  EXPECT_FALSE(kaytossa_tallennettua);
  char arvo[32] = "";
  GetPrivateProfileString("Maali", "Portti", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "AB");
}

// ---- Opening, closing and the work file -----------------------------------------------------

// The clock field shows the clock at once, as the one-second timer writes
// it: opening never waits for the next second.
TEST_F(Massamaali, KelloJaKahvaVainAvoimena) {
  kellon_odotukset.clear();
  Aseta_Kisakellon_Lahde(Kello_12_00_00_250, Kirjaa_Odotus);
  HWND kohde = nullptr, kello = nullptr, kahva = nullptr, d_ = nullptr;
  std::string kellonaika;
  Avaa([&](HWND d) {
    d_ = d;
    kahva = massamaali_ikkuna;
    kohde = kellonayton_kohde;
    kello = GetDlgItem(d, MM_KELLO);
    kellonaika = Teksti(d, MM_KELLO);
    EXPECT_EQ(Teksti(d, MM_AIKOJA), "0");
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "0");
  });
  EXPECT_EQ(kahva, d_);
  EXPECT_EQ(kohde, kello);
  EXPECT_EQ(kellonaika, "12.00.00");
  EXPECT_TRUE(kellon_odotukset.empty()) << kellon_odotukset.size();
  EXPECT_EQ(massamaali_ikkuna, nullptr);
  EXPECT_EQ(kellonayton_kohde, nullptr);
}

// Every change is on disk while the window is still open (a crash loses
// nothing), named after the race file of the race data whatever the main
// window's title, and comes back in place at the next opening.
TEST_F(Massamaali, TyotiedostoJokaMuutoksellaJaTakaisinAvattaessa) {
  SetWindowText(paaikkuna, Polku("toinen.dat").c_str());
  K(toinen_).Totaltime = 3600000;
  std::vector<std::string> kesken;
  Rivit ajat, numerot;
  Avaa([&](HWND d) {
    Laitteelta(d, KLO_12 + 1000);
    kesken.push_back(Tyotiedosto());
    Numero(d, "12");
    kesken.push_back(Tyotiedosto());
    Laitteelta(d, KLO_12 + 2000);
    Laitteelta(d, KLO_12 + 3000);
    Numero(d, "13");
    kesken.push_back(Tyotiedosto());
    ajat = Lista(d, MM_AJAT);
    numerot = Lista(d, MM_NUMEROT);
  });
  EXPECT_EQ(kesken, (std::vector<std::string>{"0000 ;12.00.01,000;\n", "0000 ;12.00.01,000;;   12;H21\n",
                                              "0000 ;12.00.03,000;;   13;H21\n"
                                              "0001 ;12.00.02,000;;   12;H21\n"
                                              "0002 ;12.00.01,000;\n"}));
  EXPECT_FALSE(std::filesystem::exists(Polku("toinen.maali")));
  Avaa([&](HWND d) {
    EXPECT_EQ(Lista(d, MM_AJAT), ajat);
    EXPECT_EQ(Lista(d, MM_NUMEROT), numerot);
    EXPECT_EQ(Teksti(d, MM_AIKOJA), "3");
    EXPECT_EQ(Teksti(d, MM_NUMEROITA), "2");
    SendDlgItemMessage(d, MM_NUMEROT, LB_SETCURSEL, 1, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(MM_NUMEROT, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, MM_NUMEROT)));
    pftest::SavePicture(d, "massamaali");
  });
  EXPECT_EQ(numerot, (Rivit{{"  13  ! tulos", toinen_}, {"  12 ", kilpailija_}}));
}

TEST_F(Massamaali, TyhjatListatEivatJataTiedostoa) {
  Avaa([&](HWND d) {
    Laitteelta(d, KLO_12 + 1000);
    EXPECT_TRUE(On_Tyotiedosto());
    Valitse_Ajat(d, {0});
    pftest::Click(d, MM_POISTA_AJAT);
    EXPECT_FALSE(On_Tyotiedosto());
  });
  EXPECT_FALSE(On_Tyotiedosto());
  // Without a race file the work file is in the working folder.
  Aseta_Kisatiedoston_Polku(nullptr);
  Avaa([&](HWND d) { Laitteelta(d, KLO_12 + 1000); });
  EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.maali")), "0000 ;12.00.01,000;\n");
}

}  // namespace
