// The mass-start dialog for real under the offscreen platform: the class
// grid, the start moment and its accept with the message to the other PCs,
// the refused start text, the kind boxes, counting, closing, and the HTML and
// camera start lists.
#include "frame/yhteislahto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "devices/kuvasanomat.h"
#include "frame/aikatapahtumat.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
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
    a_ = Lisaa(h21_, 1, "Aalto");
    b_ = Lisaa(d21_, 2, "Bergman");
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    paaikkuna = Luo_Testi_Ikkuna("YhteislahtoPaaikkuna", DefWindowProc, "Vantra", 900, 600);
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The start may have put rows on the time list.
    Vapauta_Aikarivit(false);
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    kellon_sekunnit = 0;
    yhteys_auki = false;
    lahtoikkuna = nullptr;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    yhteislahdon_nollaus = -1;
    yhteislahdon_vain_lahtemattomat = 0;
    Unohda_Sarjapainikkeiden_Paikka();
    tilarivin_viestilaskuri = 0;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    tilarivi = nullptr;  // a child of the main window, destroyed with it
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
  // A competitor counted in its class, as the entry and the network's adder
  // keep the counts (a class without competitors gets a disabled button).
  static int Lisaa(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    if (k >= 0) ++sarjat[sarja].Athletes;
    return k;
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
  const int tyhja = Tee_Testisarja("M35");
  ASSERT_GT(tyhja, d21_);
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
  yhteys_auki = true;
  Avaa([&](HWND d) {
    EXPECT_EQ(lahtoikkuna, d);
    ASSERT_NE(GetDlgItem(d, YL_MALLI + h21_), nullptr);
    ASSERT_NE(GetDlgItem(d, YL_MALLI + d21_), nullptr);
    ASSERT_NE(GetDlgItem(d, YL_MALLI + tyhja), nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_MALLI + h21_)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_MALLI + d21_)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, YL_MALLI + tyhja)));  // no competitors
    EXPECT_EQ(GetDlgItem(d, YL_MALLI), nullptr);  // the template is gone
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    CheckDlgButton(d, YL_MALLI + d21_, BST_CHECKED);
    SetDlgItemText(d, YL_AIKA, "10.00.00,000");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    pftest::SavePicture(d, "yhteislahto");
    Paina(d, YL_HYVAKSY);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    char maara[16] = "";
    GetDlgItemText(d, YL_LAHTIJAT, maara, sizeof maara);
    EXPECT_STREQ(maara, "2 ");
    Paina(d, YL_SULJE);
  });
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Lähtöajat merkattu");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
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
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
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
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), LAHTOAIKA_ILMAN_NUMEROITA);
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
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

// A start signal that comes to the main window as a time without a bib
// reaches the open dialog as an impulse, as the camera's and the boxes' do.
TEST_F(Yhteislahtodialogi, PaaikkunanNumerotonAikaOnLahtoimpulssi) {
  Avaa([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    MsgAikaIlmanNumeroa(paaikkuna, 0, MAKEWPARAM(0, 'S'), 36010250);
    EXPECT_EQ(Kentta(d), "10.00.10,250");
    EXPECT_EQ(Kehyksen_Vari(d), RGB(0, 0, 255));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, YL_HYVAKSY)));
    Paina(d, YL_HYVAKSY);
    Paina(d, YL_SULJE);
  });
  EXPECT_EQ(kilpailijat[a_]->Starttime, 36010250u);
  EXPECT_FALSE(IsWindow(lahtoikkuna));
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

// "&Hae" counts those of the ticked classes it would start: all less DNS and
// NPS, all, and those with a realised start; then warns of finish times to be
// cleared and of a restart, in that order.
TEST_F(Yhteislahtodialogi, HaeLaskeeJaVaroittaa) {
  const int lahtenyt = Lisaa(h21_, 3, "Carlsson");
  const int maalissa = Lisaa(h21_, 4, "Dahl");
  const int poissa = Lisaa(h21_, 5, "Eklund");
  const int toinen = Lisaa(d21_, 6, "Forsman");  // D21 is not ticked
  ASSERT_GE(toinen, 0);
  kilpailijat[lahtenyt]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  kilpailijat[lahtenyt]->Starttime = 36000000;
  kilpailijat[maalissa]->Finishtime = 39600000;
  kilpailijat[poissa]->Flags |= TILA_DNS;
  struct Tapaus {
    bool vain;
    const char* lahtijat;
    const char* lahteneet;
    std::vector<std::string> varoitukset;
  } tapaukset[] = {
      {false, "3/(4)", "1", {"Tarkista maaliajan nollaus", "Onkohan varmasti uusintalähtö?"}},
      {true, "2/(3)", "0", {"Tarkista maaliajan nollaus"}},
  };
  for (const Tapaus& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    for (std::size_t i = 0; i < t.varoitukset.size(); ++i) vastaaja.Queue(IDOK);
    Avaa([&](HWND d) {
      CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
      CheckDlgButton(d, YL_NOLLAA_MAALI, BST_CHECKED);
      CheckDlgButton(d, YL_VAIN_LAHTEMATTOMAT, t.vain ? BST_CHECKED : BST_UNCHECKED);
      Paina(d, YL_HAE);
      char teksti[32] = "";
      GetDlgItemText(d, YL_LAHTIJAT, teksti, sizeof teksti);
      EXPECT_STREQ(teksti, t.lahtijat);
      GetDlgItemText(d, YL_LAHTENEET, teksti, sizeof teksti);
      EXPECT_STREQ(teksti, t.lahteneet);
      Paina(d, YL_SULJE);
    });
    EXPECT_EQ(vastaaja.Texts(), t.varoitukset) << t.vain;
    for (const auto& nakyi : vastaaja.shown) EXPECT_EQ(nakyi.caption, "Varmista");
    EXPECT_EQ(yhteislahdon_vain_lahtemattomat, t.vain ? 1 : 0);  // remembered for the next opening
  }
  EXPECT_EQ(kilpailijat[lahtenyt]->Starttime, 36000000u);  // counting starts nobody
}

// The HTML start list goes into the file chosen; a file that cannot be
// created is reported instead of ending silently.
TEST_F(Yhteislahtodialogi, HtmlLahtolistaJaLuomatonTiedosto) {
  const std::string hyva = Polku("lahdot.htm");
  const std::string huono = Polku("puuttuva_kansio/lahdot.htm");
  vastaaja_.QueueFile(huono);
  vastaaja_.Queue(IDOK);
  vastaaja_.QueueFile(hyva);
  Avaa([&](HWND d) {
    Paina(d, YL_HTML);  // nothing ticked: nothing asked
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    Paina(d, YL_HTML);
    Paina(d, YL_HTML);
    Paina(d, YL_SULJE);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 3u);
  EXPECT_EQ(vastaaja_.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Virhe");
  EXPECT_EQ(vastaaja_.shown[1].text, "Tiedostoa " + huono + " ei voi kirjoittaa");
  EXPECT_EQ(vastaaja_.shown[2].kind, PromptKind::SaveFile);
  EXPECT_EQ(Lue_Tiedosto(hyva).substr(0, 3), "\xEF\xBB\xBF");
}

// The camera's event file gets one heat of every competitor of the ticked
// classes, numbered 500 plus the first ticked class, appended to what the
// file held.
TEST_F(Yhteislahtodialogi, MaalikameranTapahtumatiedosto) {
  struct Palautus {
    unsigned char xml = Maalikamera_XMLformat;
    std::string kansio = Maalikamera_Kansio;
    ~Palautus() {
      Maalikamera_XMLformat = xml;
      std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kansio.c_str());
    }
  } palautus;
  ASSERT_EQ(h21_, 1);
  ASSERT_EQ(d21_, 2);
  Maalikamera_XMLformat = 0;
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", Kansio().c_str());
  const std::string polku = Polku("lynx.evt");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "1,1,1,Aiempi,,,,,,0 m\r\n"));
  vastaaja_.QueueFile(polku);
  Avaa([&](HWND d) {
    CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
    CheckDlgButton(d, YL_MALLI + d21_, BST_CHECKED);
    Paina(d, YL_KAMERA);
    char teksti[32] = "";
    GetDlgItemText(d, YL_LAHTENEET, teksti, sizeof teksti);
    EXPECT_STREQ(teksti, "evt +2");
    Paina(d, YL_SULJE);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Minne maalikameran input-tiedosto");
  EXPECT_EQ(vastaaja_.shown[0].text, "lynx.evt");
  EXPECT_EQ(Lue_Tiedosto(polku),
            "1,1,1,Aiempi,,,,,,0 m\r\n"
            "501,1,0,H21 -1,,,,,,0 m\r\n"
            ",1,0,Aalto,,\r\n"
            ",2,0,Bergman,,\r\n");
}

// A camera file that cannot be written is told, not counted as "evt +0".
TEST_F(Yhteislahtodialogi, MaalikameranTiedostoaEiVoiKirjoittaa) {
  struct Palautus {
    unsigned char xml = Maalikamera_XMLformat;
    ~Palautus() { Maalikamera_XMLformat = xml; }
  } palautus;
  const struct {
    unsigned char xml;
    const char* tiedosto;
  } tapaukset[] = {{0, "lahdot.evt"}, {1, "lahdot.meetxml"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tiedosto);
    Maalikamera_XMLformat = t.xml;
    const std::string polku = Polku(std::string("puuttuva_kansio/") + t.tiedosto);
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(polku);
    vastaaja.Queue(IDOK);
    Avaa([&](HWND d) {
      SetDlgItemText(d, YL_LAHTENEET, "");
      CheckDlgButton(d, YL_MALLI + h21_, BST_CHECKED);
      Paina(d, YL_KAMERA);
      char teksti[32] = "";
      GetDlgItemText(d, YL_LAHTENEET, teksti, sizeof teksti);
      EXPECT_STREQ(teksti, "");
      Paina(d, YL_SULJE);
    });
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[1].caption, "Virhe");
    EXPECT_EQ(vastaaja.shown[1].text, "Tiedostoa " + polku + " ei voi kirjoittaa");
  }
}

}  // namespace
