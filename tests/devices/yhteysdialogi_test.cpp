// The connection dialog: a model connected over a COM port (a pseudo-terminal)
// and over TCP/IP (a device on 127.0.0.1) with their events reaching the
// main window, the refusals on its status line, the remembered addresses,
// the line settings of a COM port and closing a connection.
#include <gtest/gtest.h>
#include <termios.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "devices/yhteysdialogi.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/window.h"
#include "porttitesti.h"

namespace {

// The fixture's own port (its buffer and light) is the last one; the dialog
// takes the first free one.
constexpr int TESTIN_PORTTI = KELLOLAITTEITA - 1;
constexpr int COM = 4;

struct Aika {
  char kanava;
  int numero;
  std::int32_t aika;
  bool operator==(const Aika&) const = default;
};

class Yhteysdialogi : public Porttitesti {
 protected:
  Yhteysdialogi() : Porttitesti(TESTIN_PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    oletukset_ = oletuslaite;
    sarjaparametrit_ = sarjaparametrit;
    Rekisteroi_Yhteysdialogi();
    // Only the pseudo-terminal is a COM port of this PC.
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
    SetSerialPortPath(COM, pty_.polku().c_str());
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    for (int i = 0; i < TESTIN_PORTTI; ++i) Sulje_Portti(i);
    pftest::Pump();
    Hylkaa_Vastaanottotyot();
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    oletuslaite = oletukset_;
    sarjaparametrit = sarjaparametrit_;
    viimeisin_palveluosoite[0] = '\0';
    Porttitesti::TearDown();
  }

  // Opens the dialog for the model and COM number; the script runs in it.
  INT_PTR Avaa(int malli, int com, std::function<void(HWND)> skripti) {
    pftest::OnDialog("YHTEYS", std::move(skripti));
    return DialogBoxParam(nullptr, "YHTEYS", paaikkuna, DlgYhteys, static_cast<LPARAM>(malli) * 65536 + com);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static bool Kaytossa(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  static LRESULT Rivit(HWND d, int id) { return SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0); }
  std::string Ini(const char* osio, const char* avain) {
    char t[128] = "";
    GetPrivateProfileString(osio, avain, "(ei)", t, sizeof t, ini_polku);
    return t;
  }
  // Every time posted to the main window so far, with its bib.
  std::vector<Aika> Ajat() {
    pftest::Pump();
    std::vector<Aika> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE))
      tulos.push_back({static_cast<char>(HIWORD(v.wParam)), LOWORD(v.wParam), static_cast<std::int32_t>(v.lParam)});
    return tulos;
  }

  Pseudopaate pty_;
  Laiteasetukset oletukset_{};
  Sarjaportin_Parametrit sarjaparametrit_{};
};

TEST_F(Yhteysdialogi, AinoaComPorttiYhdistetaanJaAjatTulevatPaaikkunaan) {
  std::string tila;
  const INT_PTR tulos = Avaa(449, 0, [&](HWND d) {
    EXPECT_EQ(Teksti(d, YHTEYS_LAITE), "Eltrip");
    EXPECT_EQ(Teksti(d, YHTEYS_TILA), "Laitteet ja COM-portit listattu");
    ASSERT_EQ(Rivit(d, YHTEYS_SARJAPORTIT), 1);
    EXPECT_TRUE(Kaytossa(d, YHTEYS_TCP_NAPPI));
    EXPECT_TRUE(Kaytossa(d, YHTEYS_COM_NAPPI));
    pftest::SavePicture(d, "yhteys");
    // Nothing selected: the single port is the one.
    SendDlgItemMessage(d, YHTEYS_SARJAPORTIT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemText(d, YHTEYS_LAITE, "Maalin Eltrip");
    pftest::Click(d, YHTEYS_COM_NAPPI);
  });
  ASSERT_EQ(tulos, (YHTEYS_COM << 16) | 0);
  Kellolaite& p = kellolaitteet[0];
  // The opener waits only a while for the reader: a busy machine starts it late.
  ASSERT_TRUE(Odota_Ehtoa([&p] { return p.tila.load() != 0; }, 60000));
  EXPECT_GT(p.tila.load(), 0);
  EXPECT_EQ(p.porttinumero, COM);
  EXPECT_STREQ(p.nimi, "Maalin Eltrip");
  EXPECT_EQ(p.nopeus, 1200u);
  ASSERT_TRUE(pty_.Kirjoita("1,12345678\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Ajat().empty(); }));
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'1', 0, 45296780}}));
}

TEST_F(Yhteysdialogi, TcpYhteysLaitteeseenJaOsoiteMuistetaan) {
  Tcp_Laite laite;
  ASSERT_GT(laite.portti(), 0);
  const std::string osoite = "127.0.0.1:" + std::to_string(laite.portti());
  const INT_PTR tulos = Avaa(444, 0, [&](HWND d) {
    EXPECT_EQ(Teksti(d, YHTEYS_LAITE), "Alge, Timy");
    EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), "192.168.1.208:1440");
    SetDlgItemText(d, YHTEYS_OSOITE, osoite.c_str());
    pftest::Click(d, YHTEYS_TCP_NAPPI);
  });
  ASSERT_EQ(tulos, (YHTEYS_IP << 16) | 0);
  ASSERT_TRUE(laite.Hyvaksy());
  EXPECT_GT(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(kellolaitteet[0].porttinumero, laite.portti());
  EXPECT_EQ(Ini("IP_Osoitteet", "Alge, Timy"), osoite);
  ASSERT_TRUE(laite.Kirjoita(" 0012 C0  12:00:30.1234 00\r"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Ajat().empty(); }));
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'0', 0, 43230123}}));

  // Opened again, the dialog offers the address used.
  Avaa(444, 0, [&](HWND d) { EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), osoite); });
}

TEST_F(Yhteysdialogi, ChronoTrackinLanOsoiteIlmanPorttiaKayttaaPorttia10006) {
  const INT_PTR tulos = Avaa(462, 0, [&](HWND d) {
    EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), "(UDP, broadcast):10006");
    EXPECT_FALSE(Kaytossa(d, YHTEYS_COM_NAPPI));
    EXPECT_FALSE(Kaytossa(d, YHTEYS_COM_ASETUKSET));
    SetDlgItemText(d, YHTEYS_OSOITE, "127.0.0.1");
    pftest::Click(d, YHTEYS_TCP_NAPPI);
  });
  ASSERT_EQ(tulos, (YHTEYS_IP << 16) | 0);
  EXPECT_EQ(kellolaitteet[0].porttinumero, 10006);
  EXPECT_EQ(Ini("MiniTrack", "IP"), "127.0.0.1");
  EXPECT_STREQ(viimeisin_palveluosoite, "127.0.0.1");
}

// Refusals of a TCP/IP connection: the dialog stays open with the status.
TEST_F(Yhteysdialogi, TcpYhteydenKieltaytymiset) {
  struct Tapaus {
    int malli;
    const char* osoite;
    const char* tila;
  };
  const Tapaus tapaukset[] = {
      {444, "ab", "Osoitekentt\xe4 on liian lyhyt"},
      {444, "127.0.0.1:0", "Yhteyden osoite on virheellinen"},
      {476, "127.0.0.1:5000", "TCP/IP-yhteytt\xe4 ei ole saatavissa"},
      // Past the last port: not wrapped round to port 4464.
      {462, "127.0.0.1:70000", "Yhteyden osoite on virheellinen"},
  };
  for (const Tapaus& t : tapaukset) {
    std::string tila;
    const INT_PTR tulos = Avaa(t.malli, 0, [&](HWND d) {
      SetDlgItemText(d, YHTEYS_OSOITE, t.osoite);
      SendMessage(d, WM_COMMAND, YHTEYS_TCP_NAPPI, 0);
      tila = Teksti(d, YHTEYS_TILA);
    });
    EXPECT_EQ(tila, t.tila) << t.osoite;
    EXPECT_EQ(tulos, YHTEYS_EI_YHTEYTTA) << t.osoite;
    EXPECT_LT(kellolaitteet[0].tila.load(), 0) << t.osoite;
  }
}

TEST_F(Yhteysdialogi, MuistetutOsoitteetMallinOsiosta) {
  ASSERT_TRUE(WritePrivateProfileString("TAGREADER", "IP", "10.1.2.3:80", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("raceresult", "DLL_PATH", "/polku/kirjastoon.so", ini_polku));
  struct Tapaus {
    int malli;
    const char* osoite;
  };
  const Tapaus tapaukset[] = {{452, "10.1.2.3:80"},         {457, "192.168.1.21:6546"},
                              {487, "192.168.0.99:10001"},  {485, "192.168.1.125:443"},
                              {481, "192.168.1.114:1950"}};
  for (const Tapaus& t : tapaukset)
    Avaa(t.malli, 0, [&](HWND d) { EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), t.osoite) << t.malli; });
}

TEST_F(Yhteysdialogi, LaiteIlmanLanYhteyttaEiTarjoaOsoitetta) {
  Avaa(476, 0, [&](HWND d) {
    EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), "Laite ei tue TCP/IP yhteytt\xe4 (viel\xe4)");
    EXPECT_FALSE(Kaytossa(d, YHTEYS_TCP_NAPPI));
    EXPECT_TRUE(Kaytossa(d, YHTEYS_COM_NAPPI));
  });
}

TEST_F(Yhteysdialogi, UbidiumIlmanKirjastonPolkuaSuljetaan) {
  const INT_PTR tulos = Avaa(485, 0, [](HWND) { ADD_FAILURE() << "the dialog stays open"; });
  EXPECT_EQ(tulos, YHTEYS_EI_YHTEYTTA);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "In section [raceresult] label DLL_PATH is missing");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Ubidium DLL not found");
}

TEST_F(Yhteysdialogi, ComPortinAsetuksetAsetetaanPorttiin) {
  std::string tila;
  const INT_PTR tulos = Avaa(449, COM, [&](HWND d) {
    pftest::OnDialog("COMMCONFIG", [](HWND c) {
      EXPECT_EQ(SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_GETCURSEL, 0, 0), 3);  // Eltrip's 1200
      pftest::SavePicture(c, "portin_asetukset");
      // A pseudo-terminal keeps its frame of 8 bits without parity, but
      // takes the speed and the stop bits.
      SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_SETCURSEL, 8, 0);      // 19200
      SendDlgItemMessage(c, COMMDLG_DATABITIT, CB_SETCURSEL, 3, 0);   // 8
      SendDlgItemMessage(c, COMMDLG_PARITEETTI, CB_SETCURSEL, 0, 0);  // none
      SendDlgItemMessage(c, COMMDLG_STOPBITIT, CB_SETCURSEL, 2, 0);   // two
      pftest::Click(c, IDOK);
    });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
    pftest::Click(d, YHTEYS_COM_NAPPI);
  });
  EXPECT_EQ(tila, "Laitteen asetuksia on muutettu");
  EXPECT_EQ(tulos, (YHTEYS_COM << 16) | 0);
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{});
  termios t{};
  ASSERT_TRUE(pty_.Asetukset(&t));
  EXPECT_EQ(cfgetospeed(&t), B19200);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  // The connection made after it uses the settings.
  EXPECT_EQ(kellolaitteet[0].nopeus, 19200u);
  EXPECT_EQ(kellolaitteet[0].databitit, 8u);
  EXPECT_EQ(kellolaitteet[0].pariteetti, NOPARITY);
  EXPECT_EQ(kellolaitteet[0].stopbitit, TWOSTOPBITS);
}

TEST_F(Yhteysdialogi, ComPortinAsetustenPeruutus) {
  termios ennen{};
  ASSERT_TRUE(pty_.Asetukset(&ennen));
  std::string tila;
  Avaa(449, COM, [&](HWND d) {
    pftest::OnDialog("COMMCONFIG", [](HWND c) {
      SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_SETCURSEL, 6, 0);
      pftest::Click(c, IDCANCEL);
    });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
  });
  EXPECT_EQ(tila, "Cancelled operation");
  termios jalkeen{};
  ASSERT_TRUE(pty_.Asetukset(&jalkeen));
  EXPECT_EQ(cfgetospeed(&jalkeen), cfgetospeed(&ennen));
}

TEST_F(Yhteysdialogi, ValitunYhteydenSulkeminen) {
  Tcp_Laite laite;
  Kellolaite& p = kellolaitteet[0];
  p.Laitemalli = 444;
  std::snprintf(p.nimi, sizeof p.nimi, "Timy");
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(Avaa_TCP_Portti(444, 0, laite.portti()), 0);
  ASSERT_TRUE(laite.Hyvaksy());
  // A second port, open without a reader.
  kellolaitteet[1].tila = 0;
  kellolaitteet[1].Laitemalli = 444;
  std::snprintf(kellolaitteet[1].nimi, sizeof kellolaitteet[1].nimi, "Toinen");

  std::vector<std::string> tilat;
  std::string osoite;
  Avaa(444, 0, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 2);
    pftest::Click(d, YHTEYS_SULJE);
    tilat.push_back(Teksti(d, YHTEYS_TILA));
    // The port that has no reader running has ended already.
    SendDlgItemMessage(d, YHTEYS_KAYTOSSA, LB_SETCURSEL, 1, 0);
    pftest::Click(d, YHTEYS_SULJE);
    tilat.push_back(Teksti(d, YHTEYS_TILA));
    SendDlgItemMessage(d, YHTEYS_KAYTOSSA, LB_SETCURSEL, 0, 0);
    pftest::Click(d, YHTEYS_SULJE);
    osoite = Teksti(d, YHTEYS_OSOITE);
    // The dialog waits on its timer, not by sleeping.
    EXPECT_TRUE(Odota_Ehtoa([d] { return Teksti(d, YHTEYS_TILA) == "Valittu yhteys on nyt katkaistu"; }));
    tilat.push_back(Teksti(d, YHTEYS_TILA));
    EXPECT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 1);
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"Vain yksi saa ja pit\xe4\xe4 olla valittuna",
                                             "Laitteen yhteys oli jo katkaistu", "Valittu yhteys on nyt katkaistu"}));
  EXPECT_EQ(osoite, "127.0.0.1:" + std::to_string(laite.portti()));
  EXPECT_LT(p.tila.load(), 0);
  // The ended reader was taken in and its port closed.
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  EXPECT_EQ(p.lopetus, nullptr);
  EXPECT_EQ(p.soketti, INVALID_SOCKET);
  EXPECT_EQ(p.puskuri, nullptr);
}

}  // namespace

namespace {

TEST_F(Yhteysdialogi, VerkkoyhteydenValintaNayttaaSenOsoitteen) {
  Kellolaite& p = kellolaitteet[2];
  p.tila = 0;
  p.Laitemalli = 464;
  p.porttinumero = 3601;
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::snprintf(p.nimi, sizeof p.nimi, "race|result");
  std::string osoite;
  Avaa(444, 0, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 1);
    SendDlgItemMessage(d, YHTEYS_KAYTOSSA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(YHTEYS_KAYTOSSA, LBN_SELCHANGE), 0);
    osoite = Teksti(d, YHTEYS_OSOITE);
  });
  EXPECT_EQ(osoite, "127.0.0.1:3601");
  p.tila = -1;
}

}  // namespace

namespace {

// A clock of 7 data bits and even parity: the port takes the frame the
// operator chose, and the connection made after it opens with it.
TEST_F(Yhteysdialogi, SeitsemanBittiaJaParillinenPariteettiAsetetaan) {
  std::string tila;
  const INT_PTR tulos = Avaa(449, COM, [&](HWND d) {
    pftest::OnDialog("COMMCONFIG", [](HWND c) {
      SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_SETCURSEL, 6, 0);      // 9600
      SendDlgItemMessage(c, COMMDLG_DATABITIT, CB_SETCURSEL, 2, 0);   // 7
      SendDlgItemMessage(c, COMMDLG_PARITEETTI, CB_SETCURSEL, 2, 0);  // even
      SendDlgItemMessage(c, COMMDLG_STOPBITIT, CB_SETCURSEL, 0, 0);   // one
      pftest::Click(c, IDOK);
    });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
    pftest::Click(d, YHTEYS_COM_NAPPI);
  });
  EXPECT_EQ(tila, "Laitteen asetuksia on muutettu");
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{});
  ASSERT_EQ(tulos, (YHTEYS_COM << 16) | 0);
  termios t{};
  ASSERT_TRUE(pty_.Asetukset(&t));
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(kellolaitteet[0].nopeus, 9600u);
  EXPECT_EQ(kellolaitteet[0].databitit, 7u);
  EXPECT_EQ(kellolaitteet[0].pariteetti, EVENPARITY);
  EXPECT_EQ(kellolaitteet[0].stopbitit, ONESTOPBIT);
}

}  // namespace

namespace {

// A COM connection closed from the dialog: its reader ends while the dialog
// waits on its timer, the port is closed and the COM port is free again.
TEST_F(Yhteysdialogi, ComYhteydenSulkeminen) {
  ASSERT_EQ(Avaa(449, COM, [](HWND d) { pftest::Click(d, YHTEYS_COM_NAPPI); }), (YHTEYS_COM << 16) | 0);
  Kellolaite& p = kellolaitteet[0];
  ASSERT_GT(p.tila.load(), 0);
  std::string tila;
  LRESULT vapaa = 0;
  Avaa(449, COM, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 1);
    // The port in use is marked on the COM list.
    EXPECT_EQ(SendDlgItemMessage(d, YHTEYS_SARJAPORTIT, LB_GETITEMDATA, 0, 0), COM);
    pftest::Click(d, YHTEYS_SULJE);
    EXPECT_TRUE(Odota_Ehtoa([d] { return Teksti(d, YHTEYS_TILA) == "Valittu yhteys on nyt katkaistu"; }));
    tila = Teksti(d, YHTEYS_TILA);
    EXPECT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 0);
    vapaa = SendDlgItemMessage(d, YHTEYS_SARJAPORTIT, LB_GETITEMDATA, 0, 0);
  });
  EXPECT_EQ(tila, "Valittu yhteys on nyt katkaistu");
  EXPECT_EQ(vapaa, -65536 + COM);
  EXPECT_LT(p.tila.load(), 0);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(p.puskuri, nullptr);
}

}  // namespace

namespace {

// Refusals of a COM connection: the dialog stays open with the status and no
// port is taken.
TEST_F(Yhteysdialogi, ComYhteydenKieltaytymiset) {
  struct Tapaus {
    int malli;
    int kaytossa;  // ports put in use first (state 0)
    bool com_kaytossa;
    const char* nimi;
    const char* tila;
  };
  const Tapaus tapaukset[] = {
      {449, 0, true, "Eltrip", "Portissa on jo laite k\xe4ynniss\xe4"},
      {449, KELLOLAITTEITA, false, "Eltrip", "Laitteelle ei ole en\xe4\xe4 tilaa"},
      // A code not in the table: the dialog has only the name, no COM ports.
      {999, 0, false, "Outo laite", "Ongelma valinnassa"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tila);
    for (int i = 0; i < KELLOLAITTEITA; ++i) kellolaitteet[i].tila = i < t.kaytossa ? 0 : -1;
    if (t.com_kaytossa) {
      kellolaitteet[5].tila = 1;
      kellolaitteet[5].yhteysliput = YHTEYS_SARJA;
      kellolaitteet[5].porttinumero = COM;
    }
    std::string nimi, tila;
    const INT_PTR tulos = Avaa(t.malli, COM, [&](HWND d) {
      nimi = Teksti(d, YHTEYS_LAITE);
      pftest::Click(d, YHTEYS_COM_NAPPI);
      tila = Teksti(d, YHTEYS_TILA);
    });
    EXPECT_EQ(nimi, t.nimi);
    EXPECT_EQ(tila, t.tila);
    EXPECT_EQ(tulos, YHTEYS_EI_YHTEYTTA);
    EXPECT_EQ(kellolaitteet[0].tila.load(), t.kaytossa > 0 ? 0 : -1);
    kellolaitteet[5].yhteysliput = 0;
    kellolaitteet[5].porttinumero = 0;
    for (int i = 0; i < KELLOLAITTEITA; ++i) kellolaitteet[i].tila = -1;
  }
}

// Line settings the port cannot take: the status and the system's error box.
TEST_F(Yhteysdialogi, ComPortinAsetuksiaEiVoiAsettaa) {
  std::string tila;
  Avaa(449, COM, [&](HWND d) {
    pftest::OnDialog("COMMCONFIG", [](HWND c) {
      SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_SETCURSEL, 7, 0);  // 14400: no such speed here
      pftest::Click(c, IDOK);
    });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
  });
  EXPECT_EQ(tila, "Windows can not set new state");
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "SetCommState");
  termios t{};
  ASSERT_TRUE(pty_.Asetukset(&t));
  EXPECT_NE(cfgetospeed(&t), static_cast<speed_t>(B19200));
}

// With two COM ports and neither chosen, the settings button asks for a choice.
TEST_F(Yhteysdialogi, ComPortinAsetuksetIlmanValintaa) {
  Pseudopaate toinen;
  SetSerialPortPath(COM + 1, toinen.polku().c_str());
  std::string tila;
  Avaa(449, 0, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_SARJAPORTIT), 2);
    SendDlgItemMessage(d, YHTEYS_SARJAPORTIT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::OnDialog("COMMCONFIG", [](HWND) { ADD_FAILURE() << "no port was chosen"; });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
  });
  EXPECT_EQ(tila, "Ongelma valinnassa");
}

}  // namespace

namespace {

// A port that has no reader (a display board the program writes to) is
// closed by the dialog itself once it is stopped: it is not left open.
TEST_F(Yhteysdialogi, LukijatonYhteysSuljetaan) {
  ASSERT_EQ(Avaa(483, COM, [](HWND d) { pftest::Click(d, YHTEYS_COM_NAPPI); }), (YHTEYS_COM << 16) | 0);
  Kellolaite& p = kellolaitteet[0];
  ASSERT_EQ(p.tila.load(), 10);
  ASSERT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  std::string tila;
  Avaa(483, COM, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 1);
    pftest::Click(d, YHTEYS_SULJE);
    EXPECT_TRUE(Odota_Ehtoa([d] { return Teksti(d, YHTEYS_TILA) == "Valittu yhteys on nyt katkaistu"; }));
    tila = Teksti(d, YHTEYS_TILA);
    EXPECT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 0);
  });
  EXPECT_EQ(tila, "Valittu yhteys on nyt katkaistu");
  EXPECT_LT(p.tila.load(), 0);
  EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(p.puskuri, nullptr);
}

}  // namespace

namespace {

// The line settings of a COM port a running port of the system reads are not
// changed under it.
TEST_F(Yhteysdialogi, KaytossaOlevanComPortinAsetuksiaEiMuuteta) {
  ASSERT_EQ(Avaa(449, COM, [](HWND d) { pftest::Click(d, YHTEYS_COM_NAPPI); }), (YHTEYS_COM << 16) | 0);
  termios ennen{};
  ASSERT_TRUE(pty_.Asetukset(&ennen));
  std::string tila;
  Avaa(449, COM, [&](HWND d) {
    pftest::OnDialog("COMMCONFIG", [](HWND c) {
      ADD_FAILURE() << "the settings of a port in use were offered";
      SendDlgItemMessage(c, COMMDLG_NOPEUS, CB_SETCURSEL, 8, 0);  // 19200
      pftest::Click(c, IDOK);
    });
    pftest::Click(d, YHTEYS_COM_ASETUKSET);
    tila = Teksti(d, YHTEYS_TILA);
  });
  EXPECT_EQ(tila, "Portissa on jo laite k\xe4ynniss\xe4");
  termios jalkeen{};
  ASSERT_TRUE(pty_.Asetukset(&jalkeen));
  EXPECT_EQ(cfgetospeed(&jalkeen), cfgetospeed(&ennen));
  EXPECT_GT(kellolaitteet[0].tila.load(), 0);
}

}  // namespace

namespace {

// A web service over TCP/IP: an address that cannot be used fails with the
// result without a port and none of the service's state written; a usable one
// starts and writes it. The address is remembered in the service's section
// either way.
TEST_F(Yhteysdialogi, PalvelunOsoiteJaTilaMuistetaan) {
  int portti = 0;
  {
    Tcp_Laite suljettu;  // a port no one listens on once this is gone
    portti = suljettu.portti();
  }
  struct Tapaus {
    std::string osoite;
    const char* tila;
    INT_PTR tulos;
    const char* numero;  // ViimeksiSaatuNro as written
  };
  const Tapaus tapaukset[] = {
      {"0.0.0.0:8443", "Palvelun k\xe4ynnistys ei onnistunut", (YHTEYS_IP << 16) | 0xFFFF, "(ei)"},
      {"127.0.0.1:" + std::to_string(portti), "Laitteen palvelu on k\xe4ynnistetty", (YHTEYS_IP << 16) | 0, "0"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.osoite);
    std::string tila;
    const INT_PTR tulos = Avaa(463, 0, [&](HWND d) {
      EXPECT_FALSE(Kaytossa(d, YHTEYS_COM_NAPPI));
      SetDlgItemText(d, YHTEYS_OSOITE, t.osoite.c_str());
      SendMessage(d, WM_COMMAND, YHTEYS_TCP_NAPPI, 0);
      tila = Teksti(d, YHTEYS_TILA);
    });
    EXPECT_EQ(tila, t.tila);
    EXPECT_EQ(tulos, t.tulos);
    EXPECT_EQ(Ini("Emittiming", "IP"), t.osoite);
    EXPECT_EQ(Ini("Emittiming", "ViimeksiSaatuNro"), t.numero);
    EXPECT_STREQ(viimeisin_palveluosoite, t.osoite.c_str());
  }
  EXPECT_GT(kellolaitteet[0].tila.load(), 0);
}

}  // namespace

namespace {

// Closing a web service from the dialog: its poller ends by the closed state
// and the port is taken in.
TEST_F(Yhteysdialogi, PalvelunSulkeminen) {
  int portti = 0;
  {
    Tcp_Laite suljettu;
    portti = suljettu.portti();
  }
  const std::string osoite = "127.0.0.1:" + std::to_string(portti);
  ASSERT_EQ(Avaa(463, 0,
                 [&](HWND d) {
                   SetDlgItemText(d, YHTEYS_OSOITE, osoite.c_str());
                   SendMessage(d, WM_COMMAND, YHTEYS_TCP_NAPPI, 0);
                 }),
            (YHTEYS_IP << 16) | 0);
  Kellolaite& p = kellolaitteet[0];
  ASSERT_GT(p.tila.load(), 0);
  std::string tila;
  Avaa(463, 0, [&](HWND d) {
    ASSERT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 1);
    pftest::Click(d, YHTEYS_SULJE);
    EXPECT_EQ(Teksti(d, YHTEYS_OSOITE), osoite);
    EXPECT_TRUE(Odota_Ehtoa([d] { return Teksti(d, YHTEYS_TILA) == "Valittu yhteys on nyt katkaistu"; }));
    tila = Teksti(d, YHTEYS_TILA);
    EXPECT_EQ(Rivit(d, YHTEYS_KAYTOSSA), 0);
  });
  EXPECT_EQ(tila, "Valittu yhteys on nyt katkaistu");
  EXPECT_LT(p.tila.load(), 0);
  // The poller ends by itself; the port is then free for another opening.
  EXPECT_TRUE(Odota_Ehtoa([] { return Odota_Lukijan_Loppu(0, 0) >= 0; }));
}

}  // namespace
