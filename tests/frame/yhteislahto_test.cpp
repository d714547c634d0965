// The mass-start dialog for real under the offscreen platform: the class
// grid, the accept with its message to the other PCs, the refused start text
// and the kind boxes.
#include "frame/yhteislahto.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "devices/kuvasanomat.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tietuemuutokset.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/yhteislahdot.h"

namespace {

class Yhteislahtodialogi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Unohda_Sarjapainikkeiden_Paikka();
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21");
    ASSERT_GT(d21_, h21_);
    a_ = Lisaa_Kilpailija(h21_, 1, "Aalto", 0);
    b_ = Lisaa_Kilpailija(d21_, 2, "Bergman", 0);
    ASSERT_GE(b_, 0);
    paaikkuna = Luo_Testi_Ikkuna("YhteislahtoPaaikkuna", DefWindowProc, "Vantra", 900, 600);
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    yhteys_auki = false;
    lahtoikkuna = nullptr;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    yhteislahdon_nollaus = -1;
    yhteislahdon_vain_lahtemattomat = 0;
    Unohda_Sarjapainikkeiden_Paikka();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    Kisatesti::TearDown();
  }
  void Avaa(std::function<void(HWND)> skripti) {
    bool ajettu = false;
    pftest::OnDialog("YHTEISLAHTO", [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    CmdYhteislahto(paaikkuna, 40082, 0, 0);
    pftest::Pump();
    EXPECT_TRUE(ajettu);
  }
  static void Paina(HWND d, int id) { SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static std::vector<std::string> Lahetetyt() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  pftest::ScriptedResponder vastaaja_;
  int h21_ = 0, d21_ = 0, a_ = -1, b_ = -1;
};

TEST_F(Yhteislahtodialogi, HyvaksyntaKaynnistaaSarjatJaLahettaaSanoman) {
  yhteys_auki = true;
  Avaa([&](HWND d) {
    EXPECT_EQ(lahtoikkuna, d);
    ASSERT_NE(GetDlgItem(d, YL_MALLI + h21_), nullptr);
    ASSERT_NE(GetDlgItem(d, YL_MALLI + d21_), nullptr);
    EXPECT_EQ(GetDlgItem(d, YL_MALLI), nullptr);  // the template is gone
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    CheckDlgButton(d, YL_MALLI + d21_, BST_CHECKED);
    SetDlgItemText(d, YL_AIKA, "10.00.00,000");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    pftest::SavePicture(d, "yhteislahto");
    Paina(d, YL_HYVAKSY);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    Paina(d, YL_SULJE);
  });
  EXPECT_EQ(kilpailijat[a_]->Starttime, 36000000u);
  EXPECT_EQ(kilpailijat[b_]->Starttime, 36000000u);
  EXPECT_EQ(lahtoikkuna, nullptr);
  const std::vector<std::string> l = Lahetetyt();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "<massstart><time>10.00.00,000</time><param>1;0</param><classes>H21;D21;</classes></massstart>");
  EXPECT_TRUE(vastaaja_.shown.empty());  // accepted: no question on closing
}

TEST_F(Yhteislahtodialogi, IlmanVerkkoaEiSanomaaJaLahdotSamat) {
  Avaa([&](HWND d) {
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    SetDlgItemText(d, YL_AIKA, "10.00.00,000");
    Paina(d, YL_HYVAKSY);
  });
  EXPECT_EQ(kilpailijat[a_]->Starttime, 36000000u);
  EXPECT_EQ(kilpailijat[b_]->Starttime, 0u);
  EXPECT_TRUE(Lahetetyt().empty());
}

TEST_F(Yhteislahtodialogi, NumerotonAikaTorjutaan) {
  yhteys_auki = true;
  kilpailijat[a_]->Starttime = 36000000;
  Avaa([&](HWND d) {
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    SetDlgItemText(d, YL_AIKA, "abc");
    Paina(d, YL_HYVAKSY);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    vastaaja_.Queue(IDNO);
    SendMessage(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(kilpailijat[a_]->Starttime, 36000000u);  // not midnight
  EXPECT_TRUE(Lahetetyt().empty());
  ASSERT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Hyväksytäänkö lähtöajat?"}));
}

TEST_F(Yhteislahtodialogi, KummankinLajinPoistoJattaaJoukkueet) {
  Avaa([&](HWND d) {
    CheckDlgButton(d, YL_YKSILOSARJAT, BST_UNCHECKED);
    Paina(d, YL_YKSILOSARJAT);
    CheckDlgButton(d, YL_JOUKKUEET, BST_UNCHECKED);
    Paina(d, YL_JOUKKUEET);
    EXPECT_EQ(IsDlgButtonChecked(d, YL_JOUKKUEET), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(sarjalajien_valinta, 2);
    EXPECT_NE(GetDlgItem(d, YL_MALLI + h21_), nullptr);  // plain classes pass either filter
  });
}

}  // namespace
