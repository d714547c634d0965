// The service windows of the ATU-X timer and the ALGE D-line display, opened
// as the operator opens them, their commands read byte for byte from a
// simulated device on a pseudo-terminal (or a socket), and the D-line reader
// thread's bursts reaching the window's list.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/dline.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/monitorit.h"
#include "frame/asetukset.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "monitoritesti.h"
#include "porttitesti.h"
#include "resources/resurssit.h"

namespace {

constexpr int PORTTI = 3;
constexpr int ATUX = 450;
constexpr int DLINE = 484;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// A button press as its BN_CLICKED reaches the window, also for a disabled
// button (its keyboard shortcut or a stray message).
void Komento(HWND ikkuna, int id) { SendMessage(ikkuna, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }

class Algeikkunat : public Porttitesti {
 protected:
  Algeikkunat() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Resurssit();
    monitori_ascii = true;
    monitori_heksa = false;
  }
  void TearDown() override {
    for (Kellolaite& p : kellolaitteet)
      if (IsWindow(p.ikkuna)) DestroyWindow(p.ikkuna);
    pftest::Pump();
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    for (int s : soketit_) close(s);
    monitori_ascii = ascii_;
    monitori_heksa = heksa_;
    Seurantatarkkuus = seurantatarkkuus_;
    Porttitesti::TearDown();
  }

  // The port a serial port of the model on the pseudo-terminal, COM number com.
  void Sarjaportiksi(const Pseudopaate& pty, int malli, int com) {
    Avaa_Sarjaportti(pty);
    Laite().Laitemalli = static_cast<std::int16_t>(malli);
    Laite().porttinumero = com;
    Laite().tila = 1;
  }
  // The port a network port of the model whose socket is one end of a pair;
  // the other end, returned, is the device.
  int Verkkoportiksi(int malli, int portti = PORTTI) {
    Kellolaite& l = kellolaitteet[portti];
    l.yhteysliput = 0;
    l.Laitemalli = static_cast<std::int16_t>(malli);
    l.osoite.sin_addr.s_addr = htonl(0x7F000001);
    l.porttinumero = 7000;
    l.tila = 1;
    int parit[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, parit) != 0) return -1;
    soketit_.push_back(parit[0]);
    soketit_.push_back(parit[1]);
    l.soketti = parit[0];
    return parit[1];
  }
  static std::string Laitteen_Saamat(int laite) {
    std::string saatu;
    char tavut[256];
    for (ssize_t n; (n = recv(laite, tavut, sizeof tavut, MSG_DONTWAIT)) > 0;) saatu.append(tavut, n);
    return saatu;
  }
  // Opens the port's window as the device dialog and the light's menu do.
  HWND Avaa(int malli, int portti = PORTTI) {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(malli), portti);
    return kellolaitteet[portti].ikkuna;
  }

  // The D-line display on the pseudo-terminal with its window open, which
  // has asked the display for its state; the port can stop its reader.
  void Avaa_Dline(Pseudopaate& pty, int com, HWND* ikkuna) {
    Sarjaportiksi(pty, DLINE, com);
    Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    Laite().pysaytys_tapahtumalla = 1;
    *ikkuna = Avaa(DLINE);
    ASSERT_TRUE(IsWindow(*ikkuna));
    ASSERT_EQ(pty.Lue(), "\x1bTS?");
  }
  void Kaynnista_Dline() {
    Kaynnista(Lue_Dline_saie);
    ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 20; }));
  }

  std::vector<int> soketit_;  // descriptors the test closes

 private:
  const bool ascii_ = monitori_ascii;
  const bool heksa_ = monitori_heksa;
  const char seurantatarkkuus_ = Seurantatarkkuus;
};

// ---- ATU-X --------------------------------------------------------------------------------

const int ATUXIN_POISSAOLEVAT[] = {MONITORI_KAIKKI, MONITORI_NUMEROVALI, MONITORI_NAPPAINLUKKO, MONITORI_NOLLAA};

TEST_F(Algeikkunat, AtuxNayttaaKytkennanJaKieltaaTukemattomat) {
  struct Tapaus {
    int com;
    const char* portti;
  };
  for (const Tapaus& t : {Tapaus{3, "COM3:"}, Tapaus{12, "\\\\.\\COM12:"}}) {
    SCOPED_TRACE(t.portti);
    Pseudopaate pty;
    Sarjaportiksi(pty, ATUX, t.com);
    HWND ikkuna = Avaa(ATUX);
    ASSERT_TRUE(IsWindow(ikkuna));
    EXPECT_TRUE(IsWindowVisible(ikkuna));
    EXPECT_EQ(Teksti(ikkuna, MONITORI_KELLOLAITE), "ATU-X from ICcontrol");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_INDEKSI), "3");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "ATU-X:n kytkentä OK");
    EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), t.portti);
    for (int id : ATUXIN_POISSAOLEVAT) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(ikkuna, id))) << id;
    for (int id : {MONITORI_OHJELMA, MONITORI_SAMAAN_AIKAAN, MONITORI_AIKAAN_TAMA, MONITORI_SARJANUMERO})
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(ikkuna, id))) << id;
    // Reached anyway, they answer in the status line and send nothing.
    for (int id : ATUXIN_POISSAOLEVAT) {
      SetDlgItemText(ikkuna, MONITORI_TILA, "vanha");
      Komento(ikkuna, id);
      EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "Ei tuettu toiminto ATU-X:llä") << id;
    }
    EXPECT_EQ(pty.Lue(200), "");
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, ATUX, PORTTI);
    EXPECT_FALSE(IsWindow(ikkuna));
    EXPECT_EQ(Laite().ikkuna, nullptr);
    CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
  }
}

TEST_F(Algeikkunat, AtuxinKomennotSarjaporttiin) {
  Pseudopaate pty;
  Sarjaportiksi(pty, ATUX, 2);
  HWND ikkuna = Avaa(ATUX);
  ASSERT_TRUE(IsWindow(ikkuna));
  SetDlgItemInt(ikkuna, MONITORI_TUNNIT, 7, FALSE);
  SetDlgItemInt(ikkuna, MONITORI_MINUUTIT, 8, FALSE);
  SetDlgItemInt(ikkuna, MONITORI_SEKUNNIT, 9, FALSE);
  struct Tapaus {
    const char* nimi;
    int nappi;
    std::string tavut;
  };
  const Tapaus tapaukset[] = {
      {"versio", MONITORI_OHJELMA, std::string("\x01" "VERSION" "\x02\x04")},
      // The race clock stands at 10:05:03.120.
      {"kello PC:n aikaan", MONITORI_SAMAAN_AIKAAN, std::string("\x01" "ZZZ" "\x02" "   10:05:03:120" "\x04")},
      {"annettu aika", MONITORI_AIKAAN_TAMA, std::string("\x01" "ZZZ" "\x02" "   07:08:09.000" "\x04")},
      {"nollaus", MONITORI_SARJANUMERO, std::string("\x01" "RESET" "\x02\x04")},
      {"Lähetä ei tee mitään", MONITORI_LAHETA, ""},
      {"Firmware ei tee mitään", MONITORI_FIRMWARE, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    SetDlgItemText(ikkuna, MONITORI_TILA, "edellinen");
    pftest::Click(ikkuna, t.nappi);
    EXPECT_EQ(pty.Lue(t.tavut.empty() ? 200 : 2000), t.tavut);
    // The status line is cleared before each command and a good one leaves it so.
    if (!t.tavut.empty()) {
      EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "");
    }
  }
  EXPECT_EQ(std::string("\x01" "VERSION" "\x02\x04").size(), 10u);
  EXPECT_EQ(std::string("\x01" "RESET" "\x02\x04").size(), 8u);
}

// A field left empty or holding other text sets no clock: the device clock
// at 00:00:00 would make every later time wrong.
TEST_F(Algeikkunat, AtuxinAnnettuAikaVaatiiKentat) {
  Pseudopaate pty;
  Sarjaportiksi(pty, ATUX, 2);
  HWND ikkuna = Avaa(ATUX);
  ASSERT_TRUE(IsWindow(ikkuna));
  struct Tapaus {
    const char* tunnit;
    const char* minuutit;
    const char* sekunnit;
    std::string tavut;
  } tapaukset[] = {
      {"", "", "", ""},
      {"7", "", "9", ""},
      {"7", "x", "9", ""},
      {"24", "0", "0", ""},
      {"0", "0", "0", std::string("\x01" "ZZZ" "\x02" "   00:00:00.000" "\x04")},
      {"23", "59", "59", std::string("\x01" "ZZZ" "\x02" "   23:59:59.000" "\x04")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.tunnit) + "|" + t.minuutit + "|" + t.sekunnit);
    SetDlgItemText(ikkuna, MONITORI_TUNNIT, t.tunnit);
    SetDlgItemText(ikkuna, MONITORI_MINUUTIT, t.minuutit);
    SetDlgItemText(ikkuna, MONITORI_SEKUNNIT, t.sekunnit);
    pftest::Click(ikkuna, MONITORI_AIKAAN_TAMA);
    EXPECT_EQ(pty.Lue(t.tavut.empty() ? 200 : 2000), t.tavut);
  }
}

TEST_F(Algeikkunat, AtuxVerkkoportissa) {
  const int laite = Verkkoportiksi(ATUX);
  ASSERT_GE(laite, 0);
  HWND ikkuna = Avaa(ATUX);
  ASSERT_TRUE(IsWindow(ikkuna));
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "ATU-X:n kytkentä OK");
  EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), "127.0.0.1 :7000");
  pftest::Click(ikkuna, MONITORI_SARJANUMERO);
  EXPECT_EQ(Laitteen_Saamat(laite), std::string("\x01" "RESET" "\x02\x04"));
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "");
  // The device gone: the send fails.
  shutdown(laite, SHUT_RDWR);
  pftest::Click(ikkuna, MONITORI_OHJELMA);
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "ATU-X-kirjoitusvirhe");
  // No socket at all.
  Laite().soketti = -1;
  pftest::Click(ikkuna, MONITORI_OHJELMA);
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "ATU-X:ää ei ole kytketty");
  DestroyWindow(ikkuna);
  // Opened without a connection.
  ikkuna = Avaa(ATUX);
  ASSERT_TRUE(IsWindow(ikkuna));
  EXPECT_EQ(Teksti(ikkuna, MONITORI_TILA), "ATU-X:ää ei ole kytketty");
  EXPECT_EQ(Teksti(ikkuna, MONITORI_SARJAPORTTI), "Not OK");
}

TEST_F(Algeikkunat, AtuxinVastauksetListaanJaVersioKenttaan) {
  const int laite = Verkkoportiksi(ATUX);
  ASSERT_GE(laite, 0);
  HWND ikkuna = Avaa(ATUX);
  ASSERT_TRUE(IsWindow(ikkuna));
  // Not asked for: the version field stays as it was.
  Laheta_Lohko(ikkuna, "VER: ei kysytty");
  pftest::Pump();
  EXPECT_EQ(Teksti(ikkuna, MONITORI_OHJELMA_ARVO), "");
  pftest::Click(ikkuna, MONITORI_OHJELMA);
  EXPECT_EQ(Laitteen_Saamat(laite), std::string("\x01" "VERSION" "\x02\x04"));
  Laheta_Lohko(ikkuna, "VER: ATU-X 2.14");
  Laheta_Lohko(ikkuna, "TRIGGER 12:00:00.123;B");
  pftest::Pump();
  EXPECT_EQ(Teksti(ikkuna, MONITORI_OHJELMA_ARVO), "ATU-X 2.14");
  EXPECT_EQ(Rivit(ikkuna, MONITORI_LISTA),
            (std::vector<std::string>{"VER: ei kysytty", "VER: ATU-X 2.14", "TRIGGER 12:00:00.123;B"}));
  // Hexadecimal as well when chosen, only that when text is off.
  pftest::Click(ikkuna, MONITORI_TYHJAA);
  EXPECT_TRUE(Rivit(ikkuna, MONITORI_LISTA).empty());
  CheckDlgButton(ikkuna, MONITORI_HEKSA, BST_CHECKED);
  Laheta_Lohko(ikkuna, "AB");
  pftest::Pump();
  CheckDlgButton(ikkuna, MONITORI_ASCII, BST_UNCHECKED);
  Laheta_Lohko(ikkuna, std::string("\x01" "C", 2));
  pftest::Pump();
  EXPECT_EQ(Rivit(ikkuna, MONITORI_LISTA), (std::vector<std::string>{"AB", "41 42 ", "01 43 "}));
  // The choices are kept for the next monitor.
  pftest::Click(ikkuna, MONITORI_EXIT);
  EXPECT_FALSE(IsWindow(ikkuna));
  EXPECT_EQ(Laite().ikkuna, nullptr);
  EXPECT_FALSE(monitori_ascii);
  EXPECT_TRUE(monitori_heksa);
}

TEST_F(Algeikkunat, KaksiAtuxiaKomentaaKumpikinOmaansa) {
  const int eka = Verkkoportiksi(ATUX);
  const int toka = Verkkoportiksi(ATUX, 4);
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  HWND ekan = Avaa(ATUX);
  HWND tokan = Avaa(ATUX, 4);
  ASSERT_TRUE(IsWindow(ekan));
  ASSERT_TRUE(IsWindow(tokan));
  EXPECT_EQ(Teksti(tokan, MONITORI_INDEKSI), "4");
  pftest::Click(ekan, MONITORI_SARJANUMERO);
  pftest::Click(tokan, MONITORI_OHJELMA);
  EXPECT_EQ(Laitteen_Saamat(eka), std::string("\x01" "RESET" "\x02\x04"));
  EXPECT_EQ(Laitteen_Saamat(toka), std::string("\x01" "VERSION" "\x02\x04"));
  // Only the window that asked takes the reply as the version.
  Laheta_Lohko(ekan, "VER: ensimmäinen");
  Laheta_Lohko(tokan, "VER: toinen");
  pftest::Pump();
  EXPECT_EQ(Teksti(ekan, MONITORI_OHJELMA_ARVO), "");
  EXPECT_EQ(Teksti(tokan, MONITORI_OHJELMA_ARVO), "toinen");
  pftest::Click(tokan, MONITORI_EXIT);
  EXPECT_EQ(kellolaitteet[4].ikkuna, nullptr);
  EXPECT_EQ(Laite().ikkuna, ekan);
}

// ---- D-line -------------------------------------------------------------------------------

const std::string ESC = "\x1b";

TEST_F(Algeikkunat, DlineAvautuuSarjaporttiinJaKysyyTilan) {
  struct Tapaus {
    char tarkkuus;
    const char* datarivi;
  };
  for (const Tapaus& t : {Tapaus{'?', "123456   : .   \\r"}, Tapaus{'>', "123456  : : .  \\r"}}) {
    SCOPED_TRACE(t.tarkkuus);
    Seurantatarkkuus = t.tarkkuus;
    Pseudopaate pty;
    Sarjaportiksi(pty, DLINE, 4);
    HWND ikkuna = Avaa(DLINE);
    ASSERT_TRUE(IsWindow(ikkuna));
    EXPECT_TRUE(IsWindowVisible(ikkuna));
    EXPECT_EQ(pty.Lue(), ESC + "TS?");
    EXPECT_EQ(Teksti(ikkuna, DLINE_PORTTI), "COM4:");
    const char* ensimmainen[] = {"1", "2", "3", "4", "5", "6", "0", "0"};
    const char* toinen[] = {"9", "10", "11", "12", "13", "14", "15", "16"};
    for (int k = 0; k < DLINE_SARAKKEITA; ++k) {
      EXPECT_EQ(Teksti(ikkuna, DLINE_RIVI1 + k), ensimmainen[k]) << k;
      EXPECT_EQ(Teksti(ikkuna, DLINE_RIVI2 + k), toinen[k]) << k;
    }
    EXPECT_EQ(Teksti(ikkuna, DLINE_KIRKKAUS), "17");
    EXPECT_EQ(Teksti(ikkuna, DLINE_DATARIVI), t.datarivi);
    pftest::Click(ikkuna, DLINE_SULJE);
    EXPECT_FALSE(IsWindow(ikkuna));
    EXPECT_EQ(Laite().ikkuna, nullptr);
    CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
  }
}

TEST_F(Algeikkunat, DlineEiAvauduIlmanSarjaporttia) {
  // A network port, and a serial port without its COM number or handle.
  ASSERT_GE(Verkkoportiksi(DLINE), 0);
  EXPECT_EQ(Avaa(DLINE), nullptr);
  Laite().yhteysliput = YHTEYS_SARJA;
  Laite().porttinumero = -1;
  EXPECT_EQ(Avaa(DLINE), nullptr);
  Laite().porttinumero = 4;
  EXPECT_EQ(Avaa(DLINE), nullptr);
  pftest::Pump();
  EXPECT_EQ(Laite().ikkuna, nullptr);
}

TEST_F(Algeikkunat, DlineNapitKirjoittavatRekisterit) {
  Pseudopaate pty;
  HWND ikkuna = nullptr;
  Avaa_Dline(pty, 1, &ikkuna);
  pftest::TypeText(ikkuna, DLINE_OSOITE, "123");
  pftest::TypeText(ikkuna, DLINE_ARVO, "45");
  struct Tapaus {
    const char* nimi;
    int nappi;
    std::string tavut;
  };
  const Tapaus tapaukset[] = {
      {"Reset", DLINE_RESET, ESC + "RST"},
      {"SM5", DLINE_SM5, ESC + "SM5"},
      {"Set", DLINE_ASETA, ESC + "W12345"},
      {"Day Off", DLINE_DAY_OFF, ESC + "W01810"},
      {"Set Brightness", DLINE_ASETA_KIRKKAUS, ESC + "W01317"},
      {"D1", DLINE_D1, ESC + "W02101" + ESC + "W02209"},
      {"D3", DLINE_D1 + 2, ESC + "W02503" + ESC + "W02611"},
      {"D8", DLINE_D1 + 7, ESC + "W03500" + ESC + "W03616"},
      {"Set all",
       DLINE_KAIKKI,
       ESC + "W02101" + ESC + "W02209" + ESC + "W02302" + ESC + "W02410" + ESC + "W02503" + ESC + "W02611" + ESC +
           "W02704" + ESC + "W02812" + ESC + "W02905" + ESC + "W03013" + ESC + "W03106" + ESC + "W03214" + ESC +
           "W03300" + ESC + "W03415" + ESC + "W03500" + ESC + "W03616" + ESC + "SM5"},
      {"Clear list", DLINE_TYHJAA, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    pftest::Click(ikkuna, t.nappi);
    EXPECT_EQ(pty.Lue(t.tavut.empty() ? 200 : 2000), t.tavut);
  }
  // The fields as typed: two digits of each position.
  pftest::TypeText(ikkuna, DLINE_RIVI1 + 1, "7");
  pftest::TypeText(ikkuna, DLINE_RIVI2 + 1, "42");
  pftest::Click(ikkuna, DLINE_D1 + 1);
  EXPECT_EQ(pty.Lue(), ESC + "W02307" + ESC + "W02442");
  pftest::TypeText(ikkuna, DLINE_KIRKKAUS, "05");
  pftest::Click(ikkuna, DLINE_ASETA_KIRKKAUS);
  EXPECT_EQ(pty.Lue(), ESC + "W01305");
}

TEST_F(Algeikkunat, DlineKomentojenKoodit) {
  Pseudopaate pty;
  HWND ikkuna = nullptr;
  Avaa_Dline(pty, 1, &ikkuna);
  // The default data line, its backslash and r typed text that goes as CR.
  pftest::Click(ikkuna, DLINE_LAHETA_DATARIVI);
  EXPECT_EQ(pty.Lue(), "123456  : : .  \r");
  struct Tapaus {
    const char* kirjoitettu;
    std::string tavut;
  };
  const Tapaus tapaukset[] = {
      {"ab\\ncd", "ab\ncd"},
      {"\\r", "\r"},
      {"\\1Bx", "\x1b" "x"},
      {"\\ff\\0a", "\xff\n"},
      {"\\4g", "\x40"},
      {"\\zz", std::string(1, '\0')},
      {"\\\\5", "\x05"},
      {"x\\", "x\\"},
      {"x\\4", "x\\4"},
      {"N", "N"},
      {"", ""},
      {"12345678901234567890ABCDEF", "12345678901234567890ABC"},  // the field holds 23
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kirjoitettu);
    SetDlgItemText(ikkuna, DLINE_KOMENTO, t.kirjoitettu);
    pftest::Click(ikkuna, DLINE_LAHETA_KOMENTO);
    EXPECT_EQ(pty.Lue(t.tavut.empty() ? 200 : 2000), t.tavut);
  }
  // The data line holds 29.
  SetDlgItemText(ikkuna, DLINE_DATARIVI, "123456789012345678901234567890123");
  pftest::Click(ikkuna, DLINE_LAHETA_DATARIVI);
  EXPECT_EQ(pty.Lue(), "12345678901234567890123456789");
}

TEST_F(Algeikkunat, DlineLukijanPurskeetListaan) {
  Pseudopaate pty;
  // A look at the program side's input queue of our own.
  const int tarkkailija = ::open(pty.polku().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(tarkkailija, 0);
  soketit_.push_back(tarkkailija);
  HWND ikkuna = nullptr;
  Avaa_Dline(pty, 5, &ikkuna);
  // What the display sent before the reader began is purged.
  ASSERT_TRUE(pty.Kirjoita("VANHA"));
  ASSERT_TRUE(Odota_Ehtoa([&] {
    int jonossa = 0;
    return ::ioctl(tarkkailija, FIONREAD, &jonossa) == 0 && jonossa == 5;
  }));
  Kaynnista_Dline();
  ASSERT_TRUE(pty.Kirjoita("TS 1\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(ikkuna, DLINE_LISTA).size() >= 1; }));
  ASSERT_TRUE(pty.Kirjoita(std::string("0123456789 ABCDEF\x1b\x7fz", 21)));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(ikkuna, DLINE_LISTA).size() >= 2; }));
  // Newest first; at most 16 bytes, those below 33 in hexadecimal.
  EXPECT_EQ(Rivit(ikkuna, DLINE_LISTA),
            (std::vector<std::string>{"bytes=21 0123456789<20>ABCDE", "bytes=5 TS<20>1<0D>"}));
  // "Reset" empties the list.
  pftest::Click(ikkuna, DLINE_RESET);
  EXPECT_TRUE(Rivit(ikkuna, DLINE_LISTA).empty());
  EXPECT_EQ(pty.Lue(), ESC + "RST");
  // The shutdown event ends the reader, which closes its port.
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laite().saie, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laite().puskuri, nullptr);
}

TEST_F(Algeikkunat, DlinePitkaPurskeJaetaanPuskurinMukaan) {
  Pseudopaate pty;
  HWND ikkuna = nullptr;
  Avaa_Dline(pty, 5, &ikkuna);
  // Room for 32 bytes and the NUL.
  Laite().kapasiteetti = 33;
  Kaynnista_Dline();
  ASSERT_TRUE(pty.Kirjoita("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(ikkuna, DLINE_LISTA).size() >= 2; }));
  EXPECT_EQ(Rivit(ikkuna, DLINE_LISTA),
            (std::vector<std::string>{"bytes=8 6789abcd", "bytes=32 ABCDEFGHIJKLMNOP"}));
}

TEST_F(Algeikkunat, DlineIlmanIkkunaaEiLahetetaMitaan) {
  // Without the window the reader posts nothing (a copy left in a queue
  // would be lost); a window that closes frees the bursts still queued.
  Pseudopaate pty;
  HWND ikkuna = nullptr;
  Avaa_Dline(pty, 5, &ikkuna);
  auto* jonossa = static_cast<char*>(std::malloc(4));
  ASSERT_NE(jonossa, nullptr);
  std::memcpy(jonossa, "abc", 4);
  ASSERT_TRUE(PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(DLINE_PURSKE, 3), reinterpret_cast<LPARAM>(jonossa)));
  SendMessage(ikkuna, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(ikkuna));
  EXPECT_EQ(Laite().ikkuna, nullptr);
  MSG viesti;
  EXPECT_FALSE(PeekMessage(&viesti, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  Kaynnista_Dline();
  ASSERT_TRUE(pty.Kirjoita("ABC"));
  Sleep(100);
  pftest::Pump();
  EXPECT_FALSE(PeekMessage(&viesti, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

// ---- Pictures -----------------------------------------------------------------------------

TEST_F(Algeikkunat, Kuvat) {
  {
    Pseudopaate pty;
    Sarjaportiksi(pty, ATUX, 3);
    HWND atux = Avaa(ATUX);
    ASSERT_TRUE(IsWindow(atux));
    CheckDlgButton(atux, MONITORI_HEKSA, BST_CHECKED);
    pftest::Click(atux, MONITORI_OHJELMA);
    Laheta_Lohko(atux, "VER: ATU-X 2.14");
    Laheta_Lohko(atux, "TRIGGER 12:00:00.123;B");
    pftest::Pump();
    EXPECT_FALSE(pftest::SavePicture(atux, "atuxmonitori").empty());
    DestroyWindow(atux);
    CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
  }
  Pseudopaate pty;
  HWND dline = nullptr;
  Avaa_Dline(pty, 4, &dline);
  Kaynnista_Dline();
  ASSERT_TRUE(pty.Kirjoita("TS 1\r"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(dline, DLINE_LISTA).size() >= 1; }));
  ASSERT_TRUE(pty.Kirjoita("SM5 OK\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(dline, DLINE_LISTA).size() >= 2; }));
  SetDlgItemText(dline, DLINE_KOMENTO, "\\1BTS?");
  EXPECT_FALSE(pftest::SavePicture(dline, "dlinemonitori").empty());
}

}  // namespace
