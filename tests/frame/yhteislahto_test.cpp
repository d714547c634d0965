// The mass-start dialog for real under the offscreen platform: the class
// grid, the accept with its message to the other PCs, the refused start text
// and the kind boxes.
#include "frame/yhteislahto.h"

#include <gtest/gtest.h>

#include <cstdio>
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
#include "timing/kisakello.h"
#include "timing/yhteislahdot.h"

namespace {

// The competition clock of the tests: 13 June 2026 10:00 and this many seconds.
int kellon_sekunnit = 0;
void Testikello(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 10;
  aika->wMinute = static_cast<WORD>(kellon_sekunnit / 60);
  aika->wSecond = static_cast<WORD>(kellon_sekunnit % 60);
}
void Ei_Odoteta(DWORD) {}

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
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    kellon_sekunnit = 0;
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
  // The colour on the top edge of the start-time field's frame.
  static COLORREF Kehyksen_Vari(HWND d) {
    RECT r{};
    GetWindowRect(GetDlgItem(d, YL_AIKA), &r);
    POINT p{(r.left + r.right) / 2, r.top};
    ScreenToClient(d, &p);
    return pftest::BackingPixel(d, p.x, p.y);
  }
  static std::string Kentta(HWND d) {
    char t[32] = "";
    GetDlgItemText(d, YL_AIKA, t, sizeof t);
    return t;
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

// START takes the clock each time: the later one stands. A start impulse
// after it replaces the time and frames the field blue instead of green.
TEST_F(Yhteislahtodialogi, StartKahdestiJaLahtoimpulssi) {
  Aseta_Kisakellon_Lahde(Testikello, Ei_Odoteta);
  Avaa([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    kellon_sekunnit = 0;
    Paina(d, YL_START);
    EXPECT_EQ(Kentta(d), "10.00.00,000");
    EXPECT_EQ(Kehyksen_Vari(d), RGB(0, 192, 0));
    kellon_sekunnit = 5;
    Paina(d, YL_START);
    EXPECT_EQ(Kentta(d), "10.00.05,000");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    // The channel in the high word is not used.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(LAHTOIMPULSSI, 3), 36010250);
    EXPECT_EQ(Kentta(d), "10.00.10,250");
    EXPECT_EQ(Kehyksen_Vari(d), RGB(0, 0, 255));
    Paina(d, YL_HYVAKSY);
    Paina(d, YL_SULJE);
  });
  EXPECT_EQ(kilpailijat[a_]->Starttime, 36010250u);
  EXPECT_EQ(kilpailijat[b_]->Starttime, 0u);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// Closing with a time not accepted asks once. Yes accepts it; No leaves the
// starts and logs the time only when the field holds more than 3 characters.
TEST_F(Yhteislahtodialogi, SulkeminenHyvaksymattomallaAjalla) {
  struct Tapaus {
    const char* teksti;
    int vastaus;
    std::uint32_t lahto;
    bool kirjattu;
  } tapaukset[] = {
      {"10.5", IDNO, 0, true},
      {"1.5", IDNO, 0, false},
      {"10.00.00,000", IDYES, 36000000, false},
  };
  for (const Tapaus& t : tapaukset) {
    std::remove(Polku("Vantra.log").c_str());
    kilpailijat[a_]->Starttime = 0;
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
      SetDlgItemText(d, YL_AIKA, t.teksti);
      Paina(d, YL_SULJE);
      pftest::Pump();
    });
    EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Hyväksytäänkö lähtöajat?"})) << t.teksti;
    EXPECT_EQ(kilpailijat[a_]->Starttime, t.lahto) << t.teksti;
    const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
    EXPECT_EQ(loki.find(std::string("Not used starttime:")) != std::string::npos, t.kirjattu) << t.teksti << "\n" << loki;
    if (t.kirjattu) {
      EXPECT_NE(loki.find(t.teksti), std::string::npos) << loki;
    }
  }
}

}  // namespace
