// A mass start accepted in the dialog of this PC goes as one message over a
// link of the PC network to the second PC (the program in a child process),
// which starts the same competitors at the same time; the second PC passes it
// on to the third.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "frame/komennot.h"
#include "frame/yhteislahto.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "timing/yhteislahdot.h"
#include "verkko_e2e/kaksi_tyoasemaa.h"

namespace {

using verkko_e2e::Lue_Kisa;

constexpr std::uint32_t K09 = 32'400'000;
constexpr std::uint32_t K11 = 39'600'000;

// H21: 1 plain, 2 DNS with a start, 3 with a finish; D21: 4 plain, 5 NPS;
// M35: 6, not ticked.
void Kisa() {
  const int h21 = Tee_Testisarja("H21");
  const int d21 = Tee_Testisarja("D21");
  const int m35 = Tee_Testisarja("M35");
  ASSERT_EQ(h21, 1);
  ASSERT_EQ(d21, 2);
  ASSERT_EQ(m35, 3);
  const struct {
    int sarja, numero;
    std::uint32_t lahto, maali, tila;
  } rivit[] = {
      {h21, 1, 0, 0, 0}, {h21, 2, K09, 0, TILA_DNS}, {h21, 3, 0, K11, 0},
      {d21, 4, 0, 0, 0}, {d21, 5, 0, 0, TILA_NPS},   {m35, 6, 0, 0, 0},
  };
  for (const auto& r : rivit) {
    const int k = Lisaa_Kilpailija(r.sarja, r.numero, "Testi", 0);
    ASSERT_GE(k, 0);
    kilpailijat[k]->Starttime = r.lahto;
    kilpailijat[k]->Finishtime = r.maali;
    kilpailijat[k]->Flags = r.tila;
  }
}

// Bib, start and finish, as every PC must have them after the accept.
struct Tulos {
  int numero;
  std::uint32_t lahto, maali;
  bool operator==(const Tulos&) const = default;
};
const std::vector<Tulos> ODOTETUT = {
    {1, 36000000, 0}, {2, K09, 0}, {3, 36000000, 0}, {4, 36000000, 0}, {5, 0, 0}, {6, 0, 0},
};

std::vector<Tulos> Tulokset(const std::vector<Kilpailija>& kaikki) {
  std::vector<Tulos> t;
  for (int numero = 1; numero <= 6; ++numero)
    for (const Kilpailija& k : kaikki)
      if (k.Bib == numero && k.ClassID != 0) t.push_back({numero, k.Starttime, k.Finishtime});
  return t;
}

std::ostream& operator<<(std::ostream& o, const Tulos& t) {
  return o << "{" << t.numero << ", " << t.lahto << ", " << t.maali << "}";
}

class Yhteislahto_Verkossa : public verkko_e2e::Kaksi_Tyoasemaa {
 protected:
  void TearDown() override {
    pftest::ClearDialogScripts();
    yhteys_auki = false;
    lahetysyhteydet[0].soketti = INVALID_SOCKET;
    lahetysyhteydet[0].lohkolaskuri = -1;
    lahetysyhteydet[0].portti = 0;
    lahetysyhteyksia = aiemmat_linkit_;
    if (linkki_ >= 0) ::close(linkki_);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    yhteislahdon_nollaus = -1;
    yhteislahdon_vain_lahtemattomat = 0;
    Unohda_Sarjapainikkeiden_Paikka();
    if (sarjat != nullptr) Vapauta_Testitaulut();
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    Kaksi_Tyoasemaa::TearDown();
  }
  // This PC's one link: a connection to the listener of the port.
  bool Linkki(int portti) {
    linkki_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    osoite.sin_port = htons(static_cast<std::uint16_t>(portti));
    if (linkki_ < 0 || ::connect(linkki_, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0) return false;
    aiemmat_linkit_ = lahetysyhteyksia;
    lahetysyhteydet[0].soketti = linkki_;
    lahetysyhteydet[0].lohkolaskuri = 0;
    lahetysyhteydet[0].portti = static_cast<std::uint16_t>(portti);
    lahetysyhteydet[0].vain_omat = 0;
    lahetysyhteyksia = 1;
    return true;
  }
  int linkki_ = -1;
  int aiemmat_linkit_ = -1;
};

TEST_F(Yhteislahto_Verkossa, ToinenKoneKaynnistaaSamatKilpailijatSamaanAikaan) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisa(Kisa));
  Kirjoita_Asetukset("[Oletus]\r\nStartup=0\r\n[Maali]\r\nTalletus=0\r\n[Tulostus]\r\nTiedosto=tuloste.txt\r\n");
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Molemmat());

  // This PC: the same race, linked to B.
  ASSERT_EQ(Varaa_Testitaulut(2000, 100), 0);
  ASSERT_NO_FATAL_FAILURE(Kisa());
  Rekisteroi_Resurssit();
  Unohda_Sarjapainikkeiden_Paikka();
  paaikkuna = Luo_Testi_Ikkuna("YhteislahtoVerkossa", DefWindowProc, "Vantra", 900, 600);
  ASSERT_TRUE(Linkki(portti_b_)) << Kuvaus();
  yhteys_auki = true;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  bool ajettu = false;
  pftest::OnDialog("YHTEISLAHTO", [&](HWND d) {
    ajettu = true;
    CheckDlgButton(d, YL_MALLI + 1, BST_CHECKED);
    CheckDlgButton(d, YL_MALLI + 2, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, YL_NOLLAA_MAALI), static_cast<UINT>(BST_CHECKED));
    SetDlgItemText(d, YL_AIKA, "10.00.00,000");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(YL_HYVAKSY, BN_CLICKED), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(YL_SULJE, BN_CLICKED), 0);
  });
  CmdYhteislahto(paaikkuna, 40082, 0, 0);
  pftest::Pump();
  ASSERT_TRUE(ajettu);
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    EXPECT_EQ(verkkoon_jonotetut, (std::vector<std::string>{"<massstart><time>10.00.00,000</time><param>1;0</param>"
                                                             "<classes>H21;D21;</classes></massstart>"}));
  }
  std::vector<Kilpailija> omat;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
    if (const Kilpailija* k = Kilpailija_Paikassa(i)) omat.push_back(*k);
  EXPECT_EQ(Tulokset(omat), ODOTETUT);
  // The reads of the saved races below use the race tables of their own.
  Vapauta_Testitaulut();

  // B has it from this PC, A from B.
  for (const verkko_e2e::Tyoasema* asema : {b_.get(), a_.get()}) {
    std::vector<Tulos> saatu;
    const bool perilla = Odota_Ehtoa(
        [&] {
          Luettu_Kisa kisa;
          if (!Lue_Kisa(asema->Polku(VALITALLETUKSEN_NIMI), kisa)) return false;
          saatu = Tulokset(kisa.kilpailijat);
          return !saatu.empty() && saatu[0].lahto == 36000000;
        },
        180000);
    ASSERT_TRUE(perilla) << asema->nimi() << "'s interim save has the mass start\n" << Kuvaus();
    EXPECT_EQ(saatu, ODOTETUT) << asema->nimi();
  }
}

}  // namespace
