// The device selection dialog: the port every button takes, connecting a
// model through the connection dialog, the monitor, stopping, restarting and
// removing ports (real readers and a web service on 127.0.0.1) and what
// closing saves.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/laitevalinta.h"
#include "devices/porttien_avaus.h"
#include "devices/yhteysdialogi.h"
#include "network/pilvi.h"
#include "platform/dialog.h"
#include "platform/serial.h"
#include "platform/window.h"
#include "porttitesti.h"
#include "racedata/kilpailija.h"
#include "racedata/yhteiset.h"

namespace {

// The fixture's own port (its buffer and light) is the last one.
constexpr int TESTIN_PORTTI = KELLOLAITTEITA - 1;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr const char* VALITUN_KATKAISU = "Valittu yhteys on nyt katkaistu";

// A poller that runs on after its port is marked closed, until it is let go
// or its shutdown event is set.
std::atomic<bool> kysely_vapaa{false};
DWORD Loppuaan_Odottava_Kysely(void* parametri) {
  Kellolaite& p = kellolaitteet[*static_cast<const int*>(parametri)];
  p.tila = 10;
  while (!kysely_vapaa && WaitForSingleObject(p.lopetus, 5) == WAIT_TIMEOUT) {
  }
  return 0;
}

class Laitevalinta : public Porttitesti {
 protected:
  Laitevalinta() : Porttitesti(TESTIN_PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    oletukset_ = oletuslaite;
    pilvitila_ = pilvitila;
    laitteet_kaytossa = false;
    Rekisteroi_Laitevalintadialogi();
    Rekisteroi_Yhteysdialogi();
    // The settings pages open for real, whatever test ran before.
    Rekisteroi_Laiteasetussivut();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    for (int i = 0; i < TESTIN_PORTTI; ++i) Sulje_Portti(i);
    Aseta_Testilukija(nullptr);
    pftest::Pump();
    Hylkaa_Vastaanottotyot();
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    if (taulut_) Vapauta_Testitaulut();
    oletuslaite = oletukset_;
    pilvitila = pilvitila_;
    laitteet_kaytossa = false;
    Porttitesti::TearDown();
  }

  // The next clock settings page is left without storing; the count of pages opened.
  static void Poistu_Kellosivulta(int* avattuja) {
    pftest::OnDialog("KELLOLAITE_PARAMETRIT", [avattuja](HWND s) {
      ++*avattuja;
      pftest::Click(s, LAITESIVU_POISTU);
    });
  }
  // Opens the dialog; the script runs in it, and what is still open after it is cancelled.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("LAITE_VALINTA", std::move(skripti));
    return DialogBoxParam(nullptr, "LAITE_VALINTA", paaikkuna, DlgLaiteValinta, 0);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static std::string Tila(HWND d) { return Teksti(d, LAITEVALINTA_TILA); }
  static LRESULT Rivit(HWND d) { return SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_GETCOUNT, 0, 0); }
  static std::string Rivi(HWND d, int n) {
    char t[256] = "";
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(t));
    return t;
  }
  static std::string Valittu_Malli(HWND d) {
    const LRESULT kohta = SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_GETCURSEL, 0, 0);
    char t[64] = "";
    SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_GETTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(t));
    return t;
  }
  static void Valitse_Malli(HWND d, const char* nimi) {
    const LRESULT kohta = SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(nimi));
    ASSERT_GE(kohta, 0) << nimi;
    SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  }
  std::string Ini(const char* osio, const char* avain) {
    char t[128] = "";
    GetPrivateProfileString(osio, avain, "(ei)", t, sizeof t, ini_polku);
    return t;
  }
  // A port open without a reader, with a light.
  static Kellolaite& Portti(int n, int malli, const char* nimi, int tila = 0) {
    Kellolaite& p = kellolaitteet[n];
    p.Laitemalli = static_cast<std::int16_t>(malli);
    p.mallirivi = Etsi_Laitemalli(malli);
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    p.tila = tila;
    p.valo = Varaa_Merkkivalo(0, VALO_KELTAINEN, nimi);
    return p;
  }
  // A web-service port at the service on 127.0.0.1, not started.
  static Kellolaite& Palveluportti(int n, int malli, const Tcp_Laite& palvelu) {
    Kellolaite& p = Portti(n, malli, "Palvelu");
    p.osoite = sockaddr_in{};
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    p.porttinumero = palvelu.portti();
    return p;
  }
  // Port 0 connected to a Timy on 127.0.0.1, its reader running.
  static void Avaa_Timy(Tcp_Laite& laite) {
    Kellolaite& p = kellolaitteet[0];
    p.Laitemalli = 444;
    std::snprintf(p.nimi, sizeof p.nimi, "Timy");
    p.osoite = sockaddr_in{};
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(Avaa_TCP_Portti(444, 0, laite.portti()), 0);
    ASSERT_TRUE(laite.Hyvaksy());
  }
  // Port n connected to a Timy on 127.0.0.1, its reader running until let go
  // or its shutdown event is set; it takes its stop from the port's state,
  // which it does not obey before it is let go.
  static void Avaa_Odottavalla_Lukijalla(int n, Tcp_Laite& laite) {
    kysely_vapaa = false;
    Aseta_Testilukija(Loppuaan_Odottava_Kysely);
    Kellolaite& p = kellolaitteet[n];
    p.Laitemalli = 444;
    std::snprintf(p.nimi, sizeof p.nimi, "Timy");
    p.osoite = sockaddr_in{};
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(Avaa_TCP_Portti(444, n, laite.portti()), 0);
    ASSERT_TRUE(laite.Hyvaksy());
    p.pysaytys_tapahtumalla = 0;
  }
  // A race with one competitor: web services are restarted only for a race that has some.
  void Kisa_Kilpailijalla() {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    taulut_ = true;
    ASSERT_EQ(Tee_Testisarja("H21"), 1);
    ASSERT_EQ(Lisaa_Kilpailija(1, 11, "Testi", 0), 0);
    ASSERT_EQ(Kilpailijoita_Varattu(), 1);
  }
  std::vector<Kirjattu_Viesti> Monitoriviestit() {
    pftest::Pump();
    return Ikkunan_Viestit(paaikkuna, WM_LAITEMONITORI);
  }

  Laiteasetukset oletukset_{};
  std::uint32_t pilvitila_ = 0;
  bool taulut_ = false;
};

TEST_F(Laitevalinta, AvattaessaMallitJaPortitListataan) {
  Portti(0, 444, "Maali Timy");
  Portti(3, 449, "Eltrip");
  kellolaitteet[3].yhteysliput = YHTEYS_SARJA;
  kellolaitteet[3].porttinumero = 4;
  Portti(5, 446, "Suljettu", -1);
  std::string malli;
  std::vector<std::string> rivit;
  bool ruksattu = false;
  std::string otsikko;
  Avaa([&](HWND d) {
    char t[128] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
    EXPECT_EQ(SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_GETCOUNT, 0, 0), LAITEMALLEJA);
    malli = Valittu_Malli(d);
    for (int i = 0; i < Rivit(d); ++i) rivit.push_back(Rivi(d, i));
    ruksattu = IsDlgButtonChecked(d, LAITEVALINTA_SULJE_MONITORILLA) == BST_CHECKED;
    pftest::SavePicture(d, "laite_valinta");
  });
  EXPECT_EQ(otsikko, "(13) Kellolaitteiden ja sarjaporttien k\xe4ytt\xf6");
  EXPECT_EQ(malli, "Alge, Timy");  // the default model
  EXPECT_EQ(rivit, (std::vector<std::string>{"Maali Timy; TCP/IP 0, (-), 0 ", "Eltrip; COM4, (-), 0 "}));
  EXPECT_TRUE(ruksattu);
}

// The model chosen is kept for the next opening.
TEST_F(Laitevalinta, ValittuMalliMuistetaan) {
  ASSERT_TRUE(WritePrivateProfileString("Oletus", "Kellolaite", "449", ini_polku));
  std::string malli;
  Avaa([&](HWND d) {
    malli = Valittu_Malli(d);
    Valitse_Malli(d, "MicroTime");
    pftest::Click(d, LAITEVALINTA_VALMIS);
  });
  EXPECT_EQ(malli, "Eltrip");
  EXPECT_EQ(Ini("Oletus", "Kellolaite"), "443");
  Avaa([&](HWND d) { malli = Valittu_Malli(d); });
  EXPECT_EQ(malli, "MicroTime");
}

// One port listed and none selected: every port button acts on it.
TEST_F(Laitevalinta, AinoaPorttiKelpaaJokaiselleNapille) {
  Kisa_Kilpailijalla();
  pilvitila |= PILVITILA_ASETUKSET_LUETTU;
  Tcp_Laite palvelu;
  ASSERT_GT(palvelu.portti(), 0);
  Kellolaite& p = Palveluportti(2, 477, palvelu);
  const int valo = p.valo;
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    ASSERT_EQ(Rivit(d), 1);
    ASSERT_EQ(SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_GETCURSEL, 0, 0), LB_ERR);
    int sivuja = 0;
    Poistu_Kellosivulta(&sivuja);
    pftest::Click(d, LAITEVALINTA_ASETUKSET);
    EXPECT_EQ(sivuja, 1);
    EXPECT_EQ(Anna_Merkkivalo(valo), VALO_VIHREA);
    CheckDlgButton(d, LAITEVALINTA_SULJE_MONITORILLA, BST_UNCHECKED);
    pftest::Click(d, LAITEVALINTA_MONITORI);
    pftest::Click(d, LAITEVALINTA_STOPPAA);
    tilat.push_back(Tila(d));
    EXPECT_EQ(p.tila.load(), 0);
    pftest::Click(d, LAITEVALINTA_JATKA);
    tilat.push_back(Tila(d));
    EXPECT_EQ(p.tila.load(), 10);
    EXPECT_EQ(Odota_Lukijan_Loppu(2, 0), -1) << "the poller runs";
    ASSERT_EQ(Rivit(d), 1);
    EXPECT_EQ(Rivi(d, 0).find("(+)") != std::string::npos, true) << Rivi(d, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_TRUE(Odota_Ehtoa([d] { return Tila(d) == VALITUN_KATKAISU; }, 20000, [] { pftest::Pump(); }));
    tilat.push_back(Tila(d));
    EXPECT_EQ(Rivit(d), 0);
  });
  const std::vector<Kirjattu_Viesti> monitorit = Monitoriviestit();
  ASSERT_EQ(monitorit.size(), 1u);
  EXPECT_EQ(monitorit[0].wParam, 477u);
  EXPECT_EQ(monitorit[0].lParam, 2);
  EXPECT_EQ(tilat, (std::vector<std::string>{"Vain web-service voidaan stopata", "Laitteen palvelu on k\xe4ynnistetty",
                                             VALITUN_KATKAISU}));
  EXPECT_LT(p.tila.load(), 0);
  // The poller ended and the dialog took its port in.
  EXPECT_EQ(Odota_Lukijan_Loppu(2, 0), 0);
  EXPECT_EQ(p.valo.load(), -1);
  EXPECT_TRUE(laitteet_kaytossa);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// With two ports and none selected no port button does anything.
TEST_F(Laitevalinta, KahdestaPortistaOnValittava) {
  Kisa_Kilpailijalla();
  Kellolaite& a = Portti(0, 463, "Emit A");
  Kellolaite& b = Portti(1, 463, "Emit B");
  const int napit[] = {LAITEVALINTA_ASETUKSET, LAITEVALINTA_MONITORI, LAITEVALINTA_STOPPAA, LAITEVALINTA_JATKA,
                       LAITEVALINTA_POISTA};
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    ASSERT_EQ(Rivit(d), 2);
    for (int nappi : napit) {
      SetDlgItemText(d, LAITEVALINTA_TILA, "");
      pftest::Click(d, nappi);
      tilat.push_back(Tila(d));
    }
    pftest::Pump();
    EXPECT_EQ(Rivit(d), 2);
  });
  EXPECT_EQ(tilat, std::vector<std::string>(5, "Laite pit\xe4\xe4 ensin valita"));
  EXPECT_EQ(a.tila.load(), 0);
  EXPECT_EQ(b.tila.load(), 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), VALO_KELTAINEN);
  EXPECT_TRUE(Monitoriviestit().empty());
  EXPECT_FALSE(laitteet_kaytossa);
}

// A port open without a reader is closed at the first look of the timer.
TEST_F(Laitevalinta, TilassaNollaPoistettuKatkeaaEnsimmaisellaTikilla) {
  Kellolaite& p = Portti(1, 444, "Timy");
  const int valo = p.valo;
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_EQ(p.tila.load(), -77);
    tilat.push_back(Tila(d));
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    EXPECT_EQ(Rivit(d), 0);
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"", VALITUN_KATKAISU}));
  EXPECT_TRUE(laitteet_kaytossa);
  // The removed port gave back its light.
  EXPECT_EQ(p.valo.load(), -1);
  EXPECT_EQ(Anna_Merkkivalo(valo), -1);
}

// A second port removed before the timer has seen the first: both are closed.
TEST_F(Laitevalinta, KaksiPoistoaPerakkainSuljetaanMolemmat) {
  Kellolaite& a = Portti(1, 444, "Timy");
  Kellolaite& b = Portti(2, 449, "Eltrip");
  const int valo_a = a.valo;
  const int valo_b = b.valo;
  std::string tila;
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 1, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tila = Tila(d);
    EXPECT_EQ(Rivit(d), 0);
  });
  EXPECT_EQ(tila, VALITUN_KATKAISU);
  EXPECT_EQ(a.tila.load(), -1);
  EXPECT_EQ(b.tila.load(), -1);
  EXPECT_EQ(Anna_Merkkivalo(valo_a), -1);
  EXPECT_EQ(Anna_Merkkivalo(valo_b), -1);
}

// The GAZ display is closed at once, without waiting for the timer.
TEST_F(Laitevalinta, GazNayttoSuljetaanHeti) {
  Kellolaite& p = Portti(1, 483, "GAZ", 5);
  const int valo = p.valo;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_EQ(p.tila.load(), -1);
    EXPECT_EQ(Anna_Merkkivalo(valo), -1);
  });
  EXPECT_TRUE(laitteet_kaytossa);
}

// A reader asked to stop (-2) has not ended: the timer waits for its closed state.
TEST_F(Laitevalinta, PysaytettavaOdotetaanKunnesLukijaOnPaattynyt) {
  Tcp_Laite laite;
  ASSERT_NO_FATAL_FAILURE(Avaa_Odottavalla_Lukijalla(1, laite));
  Kellolaite& p = kellolaitteet[1];
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_EQ(p.tila.load(), -2);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    p.tila = -77;  // as the reader leaves it
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"", VALITUN_KATKAISU}));
}

// A port with no reader to obey the stop request (a start clock on a serial
// line) is closed at the first look of the timer, its COM port let go.
TEST_F(Laitevalinta, LukijatonPorttiSuljetaanTikilla) {
  Pseudopaate pty;
  ASSERT_TRUE(pty.Auki());
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  SetSerialPortPath(4, pty.polku().c_str());
  Kellolaite& p = kellolaitteet[0];
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    Valitse_Malli(d, "Alge, ASC-l\xe4ht\xf6kello");
    pftest::OnDialog("YHTEYS", [](HWND y) { pftest::Click(y, YHTEYS_COM_NAPPI); });
    pftest::Click(d, LAITEVALINTA_YHTEYS);
    tilat.push_back(Tila(d));
    ASSERT_EQ(p.tila.load(), 10);
    ASSERT_EQ(Odota_Lukijan_Loppu(0, 0), 0) << "no reader";
    ASSERT_NE(p.sarjaportti, INVALID_HANDLE_VALUE);
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_EQ(p.tila.load(), -2);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    EXPECT_EQ(Rivit(d), 0);
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"COM-port OK", VALITUN_KATKAISU}));
  EXPECT_EQ(p.tila.load(), -1);
  EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(p.valo.load(), -1);
}

// A connection made while a removed port is still stopping may take its slot:
// the removal timer does not close the new connection.
TEST_F(Laitevalinta, UusiYhteysPoistettavanPaikallaJaaAuki) {
  Tcp_Laite laite;
  ASSERT_NO_FATAL_FAILURE(Avaa_Odottavalla_Lukijalla(0, laite));
  Pseudopaate pty;
  ASSERT_TRUE(pty.Auki());
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  SetSerialPortPath(4, pty.polku().c_str());
  Kellolaite& p = kellolaitteet[0];
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_POISTA);
    ASSERT_EQ(p.tila.load(), -2);
    Valitse_Malli(d, "Alge, ASC-l\xe4ht\xf6kello");
    pftest::OnDialog("YHTEYS", [](HWND y) { pftest::Click(y, YHTEYS_COM_NAPPI); });
    pftest::Click(d, LAITEVALINTA_YHTEYS);
    tilat.push_back(Tila(d));
    ASSERT_EQ(p.Laitemalli, 456) << "the slot was taken";
    ASSERT_EQ(p.tila.load(), 10);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    EXPECT_EQ(Rivit(d), 1);
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"COM-port OK", "COM-port OK"}));
  EXPECT_EQ(p.tila.load(), 10);
  EXPECT_NE(p.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_GE(p.valo.load(), 0);
}

// The timer looks at the port being removed, also after another port was taken.
TEST_F(Laitevalinta, AjastinKatsooPoistettavaaPorttia) {
  Tcp_Laite laite;
  ASSERT_NO_FATAL_FAILURE(Avaa_Odottavalla_Lukijalla(1, laite));
  Kellolaite& a = kellolaitteet[1];
  Portti(2, 444, "Toinen");
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 1, 0);
    int sivuja = 0;
    Poistu_Kellosivulta(&sivuja);
    pftest::Click(d, LAITEVALINTA_ASETUKSET);
    EXPECT_EQ(sivuja, 1);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    a.tila = -77;
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tilat.push_back(Tila(d));
    EXPECT_EQ(Rivit(d), 1);
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"", VALITUN_KATKAISU}));
  EXPECT_EQ(kellolaitteet[2].tila.load(), 0);
}

// A web service is marked closed at once; its poller still running is left
// to end by itself, not stopped and waited for on the timer's tick.
TEST_F(Laitevalinta, PoistettuPalveluJaaKyselynLopetettavaksi) {
  Tcp_Laite palvelu;
  Kellolaite& p = Palveluportti(3, 459, palvelu);
  kysely_vapaa = false;
  Aseta_Testilukija(Loppuaan_Odottava_Kysely);
  ASSERT_EQ(Avaa_Nettipalveluportti(459, 3, palvelu.portti()), 0);
  ASSERT_EQ(p.tila.load(), 10);
  const int valo = p.valo;
  std::string tila;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_EQ(p.tila.load(), -1);
    SendMessage(d, WM_TIMER, LAITEVALINTA_POISTOAJASTIN, 0);
    tila = Tila(d);
  });
  EXPECT_EQ(tila, VALITUN_KATKAISU);
  EXPECT_EQ(Odota_Lukijan_Loppu(3, 0), -1) << "the poller was not stopped";
  EXPECT_EQ(p.valo.load(), valo);
  EXPECT_NE(p.lopetus, nullptr);
  kysely_vapaa = true;
  EXPECT_EQ(Odota_Lukijan_Loppu(3, 10000), 1);
}

// A running TCP reader is stopped by its shutdown event; the dialog waits on its timer.
TEST_F(Laitevalinta, KayvaTcpLukijaPoistetaan) {
  Tcp_Laite laite;
  Kellolaite& p = kellolaitteet[0];
  ASSERT_NO_FATAL_FAILURE(Avaa_Timy(laite));
  ASSERT_GT(p.tila.load(), 0);
  std::string tila;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_POISTA);
    EXPECT_TRUE(Odota_Ehtoa([d] { return Tila(d) == VALITUN_KATKAISU; }, 20000, [] { pftest::Pump(); }));
    tila = Tila(d);
    EXPECT_EQ(Rivit(d), 0);
  });
  EXPECT_EQ(tila, VALITUN_KATKAISU);
  EXPECT_LT(p.tila.load(), 0);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  EXPECT_EQ(p.soketti, INVALID_SOCKET);
}

// A port that ended after the list was made.
TEST_F(Laitevalinta, JoKatkaistuaEiStopataEikaPoisteta) {
  Kellolaite& p = Portti(1, 463, "Emit");
  std::vector<std::string> tilat;
  Avaa([&](HWND d) {
    p.tila = -1;
    pftest::Click(d, LAITEVALINTA_STOPPAA);
    tilat.push_back(Tila(d));
    SetDlgItemText(d, LAITEVALINTA_TILA, "");
    pftest::Click(d, LAITEVALINTA_POISTA);
    tilat.push_back(Tila(d));
  });
  EXPECT_EQ(tilat, std::vector<std::string>(2, "Laitteen yhteys oli jo katkaistu"));
  EXPECT_EQ(p.tila.load(), -1);
  EXPECT_FALSE(laitteet_kaytossa);
}

// Stopping a web service leaves the port open without its poller; the list
// shows it after the pause.
TEST_F(Laitevalinta, NettipalveluStopataan) {
  Tcp_Laite palvelu;
  Kellolaite& p = Palveluportti(0, 463, palvelu);
  ASSERT_EQ(Avaa_Nettipalveluportti(463, 0, palvelu.portti()), 0);
  ASSERT_EQ(p.tila.load(), 10);
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    rivit.push_back(Rivi(d, 0));
    pftest::Click(d, LAITEVALINTA_STOPPAA);
    EXPECT_EQ(p.tila.load(), 0);
    EXPECT_EQ(Odota_Lukijan_Loppu(0, 10000), 1);
    EXPECT_TRUE(Odota_Ehtoa([&] { return Rivi(d, 0) != rivit[0]; }, 20000, [] { pftest::Pump(); }));
    rivit.push_back(Rivi(d, 0));
  });
  EXPECT_EQ(rivit, (std::vector<std::string>{"Palvelu nro ; TCP/IP " + std::to_string(palvelu.portti()) + ", (+), 0 ",
                                             "Palvelu nro ; TCP/IP " + std::to_string(palvelu.portti()) + ", (-), 0 "}));
  EXPECT_EQ(p.tila.load(), 0);
  EXPECT_TRUE(laitteet_kaytossa);
}

TEST_F(Laitevalinta, UudelleenkaynnistyksenKieltaytymiset) {
  struct Tapaus {
    int malli;
    int tila;
    bool kilpailijoita;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {463, 10, true, "Laitteen palvelu on jo k\xe4ynniss\xe4"},
      {444, 0, true, "Vain web-service voidaan k\xe4ynnist\xe4\xe4 uudelleen"},
      {459, 0, false, "Ei urheilijoita, ei kannata jatkaa"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    if (t.kilpailijoita && !taulut_) Kisa_Kilpailijalla();
    if (!t.kilpailijoita && taulut_) {
      Vapauta_Testitaulut();
      taulut_ = false;
    }
    laitteet_kaytossa = false;
    Kellolaite& p = Portti(0, t.malli, "Laite", t.tila);
    std::string tila;
    Avaa([&](HWND d) {
      pftest::Click(d, LAITEVALINTA_JATKA);
      tila = Tila(d);
    });
    EXPECT_EQ(tila, t.teksti);
    EXPECT_EQ(p.tila.load(), t.tila);
    EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
    EXPECT_FALSE(laitteet_kaytossa);
    Vapauta_Merkkivalo(p.valo);
    p.tila = -1;
  }
}

// A service that cannot be reached is not reported started.
TEST_F(Laitevalinta, TavoittamattomanPalvelunJatkoEpaonnistuu) {
  Kisa_Kilpailijalla();
  Kellolaite& p = Portti(0, 459, "Web service 1201");
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = htonl(INADDR_ANY);  // never resolved
  p.porttinumero = 80;
  std::string tila;
  Avaa([&](HWND d) {
    pftest::Click(d, LAITEVALINTA_JATKA);
    tila = Tila(d);
  });
  EXPECT_EQ(tila, "Palvelun k\xe4ynnistys ei onnistunut");
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text.rfind("WinHttpConnect(); ", 0), 0u) << vastaaja_.shown[0].text;
  EXPECT_LT(p.tila.load(), 0);
}

// The results of the connection dialog on the status line; a connection made sets the mark.
TEST_F(Laitevalinta, YhteysdialoginTulos) {
  struct Tapaus {
    INT_PTR tulos;
    const char* teksti;
    bool kaytossa;
  };
  const Tapaus tapaukset[] = {
      {(YHTEYS_COM << 16) | 0, "COM-port OK", true},
      {(YHTEYS_COM << 16) | 0xFFFF, "COM-port error", false},
      {(YHTEYS_IP << 16) | 19, "TCP/IP OK", true},
      {(YHTEYS_IP << 16) | 20, "TCP/IP error", false},
      {YHTEYS_EI_YHTEYTTA, "Ei yhteytt\xe4", false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    laitteet_kaytossa = false;
    std::string laite, tila;
    Avaa([&](HWND d) {
      Valitse_Malli(d, "Eltrip");
      pftest::OnDialog("YHTEYS", [&](HWND y) {
        laite = Teksti(y, YHTEYS_LAITE);
        EndDialog(y, t.tulos);
      });
      pftest::Click(d, LAITEVALINTA_YHTEYS);
      tila = Tila(d);
    });
    EXPECT_EQ(laite, "Eltrip");
    EXPECT_EQ(tila, t.teksti);
    EXPECT_EQ(laitteet_kaytossa, t.kaytossa);
  }
}

// A model connected over a COM port (a pseudo-terminal) is listed at once.
TEST_F(Laitevalinta, ComYhteysListataan) {
  Pseudopaate pty;
  ASSERT_TRUE(pty.Auki());
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  SetSerialPortPath(4, pty.polku().c_str());
  std::string tila;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Valitse_Malli(d, "Eltrip");
    pftest::OnDialog("YHTEYS", [](HWND y) {
      pftest::Click(y, YHTEYS_COM_NAPPI);
      // The opener waits only a while for the reader; on a busy machine the
      // reader may tell it runs later. The list is made once this dialog ends.
      Odota_Ehtoa([] { return kellolaitteet[0].tila.load() != 0; }, 60000);
    });
    pftest::Click(d, LAITEVALINTA_YHTEYS);
    tila = Tila(d);
    for (int i = 0; i < Rivit(d); ++i) rivit.push_back(Rivi(d, i));
  });
  EXPECT_EQ(tila, "COM-port OK");
  EXPECT_EQ(rivit, (std::vector<std::string>{"Eltrip; COM4, (+), 0 "}));
  EXPECT_GT(kellolaitteet[0].tila.load(), 0);
  EXPECT_TRUE(laitteet_kaytossa);
}

// The monitor is asked of the main window; the dialog closes when the box is ticked.
TEST_F(Laitevalinta, MonitoriAvataanJaIkkunaSuljetaanRuksilla) {
  Portti(4, 449, "Eltrip");
  for (const bool ruksi : {true, false}) {
    SCOPED_TRACE(ruksi);
    kirjatut_viestit.clear();
    bool naky = true;
    Avaa([&](HWND d) {
      if (!ruksi) CheckDlgButton(d, LAITEVALINTA_SULJE_MONITORILLA, BST_UNCHECKED);
      pftest::Click(d, LAITEVALINTA_MONITORI);
      naky = IsWindowVisible(d) != FALSE;
    });
    EXPECT_EQ(naky, !ruksi);
    const std::vector<Kirjattu_Viesti> monitorit = Monitoriviestit();
    ASSERT_EQ(monitorit.size(), 1u);
    EXPECT_EQ(monitorit[0].wParam, 449u);
    EXPECT_EQ(monitorit[0].lParam, 4);
  }
}

// The light after the settings page shows the run ban of the port or of the defaults.
TEST_F(Laitevalinta, AsetustenJalkeenValoNayttaaAjokiellon) {
  struct Tapaus {
    std::uint8_t portin;
    std::uint8_t oletusten;
    int valo;
  };
  const Tapaus tapaukset[] = {
      {0, 0, VALO_VIHREA},
      {LAITE_C_AJOKIELTO, 0, VALO_PYSAYTETTY},
      {0, LAITE_C_AJOKIELTO, VALO_PYSAYTETTY},
  };
  for (const Tapaus& t : tapaukset) {
    Kellolaite& p = Portti(0, 444, "Timy");
    p.LiputC = t.portin;
    oletuslaite.LiputC = t.oletusten;
    std::string tila = "?";
    Avaa([&](HWND d) {
      SetDlgItemText(d, LAITEVALINTA_TILA, "vanha");
      int sivuja = 0;
      Poistu_Kellosivulta(&sivuja);
      pftest::Click(d, LAITEVALINTA_ASETUKSET);
      EXPECT_EQ(sivuja, 1);
      tila = Tila(d);
    });
    EXPECT_EQ(tila, "");
    EXPECT_EQ(Anna_Merkkivalo(p.valo), t.valo) << int{t.portin} << " " << int{t.oletusten};
    Vapauta_Merkkivalo(p.valo);
    p.valo = -1;
    p.tila = -1;
  }
}

// A model that is neither a clock, a tag reader nor a web service has no
// settings page; the light is set all the same.
TEST_F(Laitevalinta, AsetussivutonMalliEiOleKellolaite) {
  for (const int malli : {456, 430}) {
    SCOPED_TRACE(malli);
    Kellolaite& p = Portti(0, malli, "Kello", 10);
    std::vector<std::string> avatut;
    std::string tila;
    Avaa([&](HWND d) {
      pftest::OnAnyDialog([&avatut](HWND, const std::string& nimi) { avatut.push_back(nimi); });
      pftest::Click(d, LAITEVALINTA_ASETUKSET);
      tila = Tila(d);
    });
    pftest::ClearDialogScripts();
    EXPECT_EQ(tila, "Laite ei ole kellolaite");
    EXPECT_TRUE(avatut.empty());
    EXPECT_EQ(Anna_Merkkivalo(p.valo), VALO_VIHREA);
    EXPECT_EQ(Ini("Kellolaite_1", "Laitemalli"), "(ei)");
    Vapauta_Merkkivalo(p.valo);
    p.valo = -1;
    p.tila = -1;
  }
}

// A clock's page: accepted, the port's settings and its section change and the
// status line says so; left, nothing changes.
TEST_F(Laitevalinta, KellolaitteenSivuHyvaksytaanTaiJatetaan) {
  struct Tapaus {
    int nappi;
    const char* tila;
    std::int32_t polling;
    const char* osio;
  };
  const Tapaus tapaukset[] = {
      {LAITESIVU_POISTU, "", 200, "(ei)"},
      {LAITESIVU_HYVAKSY, "Laitteen asetuksia on muutettu", 50, "50"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tila);
    Kellolaite& p = Portti(1, 444, "Maali Timy");
    p.Polling = 200;
    std::string otsikko, tila;
    Avaa([&](HWND d) {
      SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 0, 0);
      SetDlgItemText(d, LAITEVALINTA_TILA, "vanha");
      pftest::OnDialog("KELLOLAITE_PARAMETRIT", [&](HWND s) {
        char teksti[64] = "";
        GetWindowText(s, teksti, sizeof teksti);
        otsikko = teksti;
        pftest::TypeText(s, LAITESIVU_POLLING, "5");
        pftest::Click(s, t.nappi);
      });
      pftest::Click(d, LAITEVALINTA_ASETUKSET);
      tila = Tila(d);
    });
    EXPECT_EQ(otsikko, "Maali Timy");
    EXPECT_EQ(tila, t.tila);
    EXPECT_EQ(p.Polling, t.polling);
    EXPECT_EQ(Ini("Kellolaite_2", "Polling"), t.osio);
    EXPECT_EQ(Anna_Merkkivalo(p.valo), VALO_VIHREA);
    Vapauta_Merkkivalo(p.valo);
    p.valo = -1;
    p.tila = -1;
  }
}

// A web-service port has the tag-reader bit: the tag reader's page opens,
// and accepting it keeps the port's start mark for its readers window.
TEST_F(Laitevalinta, NettipalvelulleAvautuuTunnistinlukijanSivu) {
  Kellolaite& p = Portti(0, 459, "ChronoTrack");
  p.LiputC = LAITE_C_PALVELUN_ALOITUS;
  p.LiputA = 0;
  std::vector<std::string> avatut;
  std::string tila;
  Avaa([&](HWND d) {
    pftest::OnAnyDialog([&avatut](HWND s, const std::string& nimi) {
      avatut.push_back(nimi);
      pftest::Click(s, LAITESIVU_HYVAKSY);
    });
    pftest::Click(d, LAITEVALINTA_ASETUKSET);
    tila = Tila(d);
  });
  pftest::ClearDialogScripts();
  EXPECT_EQ(avatut, (std::vector<std::string>{"TUNNISTINLAITE_PARAMETRIT"}));
  EXPECT_EQ(tila, "Laitteen asetuksia on muutettu");
  EXPECT_TRUE(p.LiputA & LAITE_A_NRONKAYTTO);
  EXPECT_EQ(p.LiputC & LAITE_C_PALVELUN_ALOITUS, LAITE_C_PALVELUN_ALOITUS);
  EXPECT_EQ(Ini("Kellolaite_1", "Laitemalli"), "459; ChronoTrack");
}

// Closing saves every port, running ones left running, once a port was touched.
TEST_F(Laitevalinta, SulkeminenTalletteeKaikkiPortitKunLaitteitaOnKasitelty) {
  Tcp_Laite laite;
  Kellolaite& p = kellolaitteet[0];
  ASSERT_NO_FATAL_FAILURE(Avaa_Timy(laite));
  Portti(1, 449, "Eltrip");
  Portti(2, 446, "Toinen");
  // A section of a port removed before: it goes when the ports are saved.
  ASSERT_TRUE(WritePrivateProfileString("Kellolaite_6", "Laitemalli", "446", ini_polku));

  // Nothing touched: nothing saved.
  Avaa([](HWND d) { pftest::Click(d, LAITEVALINTA_VALMIS); });
  EXPECT_EQ(Ini("Kellolaite_3", "Laitemalli"), "(ei)");
  EXPECT_EQ(Ini("Kellolaite_6", "Laitemalli"), "446");

  // The idle port removed, the dialog left by the close box.
  Avaa([](HWND d) {
    SendDlgItemMessage(d, LAITEVALINTA_PORTIT, LB_SETCURSEL, 1, 0);
    pftest::Click(d, LAITEVALINTA_POISTA);
    SendMessage(d, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(Ini("Kellolaite_1", "Laitemalli"), "444; Timy");
  EXPECT_EQ(Ini("Kellolaite_3", "Laitemalli"), "446; Toinen");
  EXPECT_EQ(Ini("Kellolaite_6", "Laitemalli"), "(ei)");
  EXPECT_EQ(Ini("Kellolaite_2", "Laitemalli"), "(ei)");
  EXPECT_GT(p.tila.load(), 0) << "the running port was not stopped";
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), -1);
}

}  // namespace
