// Readers of the ChronoTrack and Emit web services added to the race,
// removed and stopped, and the race date typed in the readers windows.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "devices/kyselymalli.h"
#include "devices/nettipalveluasetukset.h"
#include "frame/komennot.h"
#include "frame/nettipalvelulukijat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/asetukset.h"
#include "racedata/sarja.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "transponders/ecb.h"

namespace {

// Fixture for calling the add, remove and stop functions directly, with no window open. The ports
// in kellolaitteet and the defaults in oletuslaite are globals, so every test starts from reset
// ports and gives the defaults back unchanged.
class Nettipalvelulukijat : public Kisatesti {
 protected:
  // The base fixture goes first. The defaults are copied before a test can change them, and the
  // ports are reset so that the first reader added lands in port 0, an index many tests rely on.
  void SetUp() override {
    Kisatesti::SetUp();
    oletukset_ = oletuslaite;
    Nollaa_Kellolaitteet();
  }
  // Undone in the reverse order of SetUp: ports, then defaults, and the base fixture last.
  void TearDown() override {
    Nollaa_Kellolaitteet();
    oletuslaite = oletukset_;
    Kisatesti::TearDown();
  }
  // The boxes of a readers window with a valid address and alias.
  static Uusi_Lukija Lukija(int malli, const char* tunnus) {
    // The numbers are the last received number 17, the last received time 3723000 ms (1:02:03, or
    // 3600000 + 120000 + 3000) and the time window 0 to 86399801 ms, whose end is 199 ms short of
    // 24 hours. Channel A and a poll interval of 500 ms complete the usual case. Tests change
    // single fields of the returned copy.
    return Uusi_Lukija{malli, "127.0.0.1:5050", tunnus, 17, 3723000, 0, 86399801, "A", false, 500};
  }
  // Reads straight from the INI file, so a test sees what was really stored. A missing key gives
  // an empty string, which is how the tests recognise a removed or unwritten row. At most 63
  // characters fit.
  static std::string Osion_Arvo(const char* osio, const char* avain) {
    char arvo[64] = {};
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  Laiteasetukset oletukset_{};
};

// Offset and Tuplaesto are not boxes of the window: the port has to take them from the defaults,
// so both get recognisable values first. The message starts as "x" to show that a successful add
// empties it.
TEST_F(Nettipalvelulukijat, AddedReaderIsAStoppedPortMarkedForStarting) {
  oletuslaite.Offset = 250;
  oletuslaite.Tuplaesto = 40;
  std::string viesti = "x";
  const int portti = Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "T07"), viesti);
  ASSERT_EQ(portti, 0);
  EXPECT_EQ(viesti, "");
  const Kellolaite& p = kellolaitteet[0];
  // State 0 is a port that is taken but not polling. The wish to start it is carried by
  // LAITE_C_PALVELUN_ALOITUS, checked below, and not by the state.
  EXPECT_EQ(p.tila.load(), 0);
  EXPECT_EQ(p.Laitemalli, 459);
  EXPECT_STREQ(p.asematunnus, "T07");
  EXPECT_STREQ(p.nimi, "Web service T07");
  EXPECT_STREQ(p.osoiteteksti, "127.0.0.1:5050");
  // The port number is kept twice, as a plain integer and inside the socket address. The latter is
  // in network byte order, hence ntohs and ntohl; 0x7F000001 is 127.0.0.1.
  EXPECT_EQ(p.porttinumero, 5050);
  EXPECT_EQ(ntohs(p.osoite.sin_port), 5050);
  EXPECT_EQ(ntohl(p.osoite.sin_addr.s_addr), 0x7F000001u);
  EXPECT_EQ(p.ViimeksiSaatuNro, 17);
  EXPECT_EQ(p.ViimeksiSaatuAika, 3723000);
  EXPECT_EQ(p.Vakioaikakanava, 'A');
  EXPECT_EQ(p.Kanavasarake, -1);
  // The typed poll interval goes to the port and also becomes the new default, unlike Offset and
  // Tuplaesto, which travel from the defaults to the port.
  EXPECT_EQ(p.Polling, 500);
  EXPECT_EQ(oletuslaite.Polling, 500);
  EXPECT_EQ(p.Offset, 250);
  EXPECT_EQ(p.Tuplaesto, 40);
  EXPECT_TRUE(p.LiputC & LAITE_C_PALVELUN_ALOITUS);
  // Adding also records the reader among the known ones: the alias is the key and the value is the
  // channel and the last number, joined with a comma.
  EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", "T07"), "A,17");
}

// A time window that ends before it begins would let nothing through, so it is replaced with the
// whole day. Here 12:00 to 11:00 becomes 0 to 86399801, while 11:00 to 12:00 in the second half is
// stored as typed, 39600000 to 43200000.
TEST_F(Nettipalvelulukijat, EarliestNotBeforeLatestStoresTheWholeDay) {
  Uusi_Lukija l = Lukija(LUKIJAT_CHRONOTRACK, "T08");
  l.aikaisin = 12 * 3600000;
  l.myohaisin = 11 * 3600000;
  std::string viesti;
  const int portti = Lisaa_Nettipalvelulukija(l, viesti);
  ASSERT_GE(portti, 0);
  EXPECT_EQ(kellolaitteet[portti].Suodata_aikaisemmat, 0);
  EXPECT_EQ(kellolaitteet[portti].Suodata_myohemmat, 86399801);

  l = Lukija(LUKIJAT_CHRONOTRACK, "T09");
  l.aikaisin = 11 * 3600000;
  l.myohaisin = 12 * 3600000;
  // The first reader still holds its port, so this one needs another alias and gets a port of its
  // own.
  const int toinen = Lisaa_Nettipalvelulukija(l, viesti);
  ASSERT_GE(toinen, 0);
  EXPECT_EQ(kellolaitteet[toinen].Suodata_aikaisemmat, 39600000);
  EXPECT_EQ(kellolaitteet[toinen].Suodata_myohemmat, 43200000);
}

// For Emit an empty channel becomes the fixed letter E, not the channel of the defaults. The INI
// row gets the filled-in letter too, so picking the reader later brings back E and not an empty
// box.
TEST_F(Nettipalvelulukijat, EmitReaderWithoutAChannelGetsE) {
  Uusi_Lukija l = Lukija(LUKIJAT_EMIT, "4711");
  l.kanava = "";
  std::string viesti;
  const int portti = Lisaa_Nettipalvelulukija(l, viesti);
  ASSERT_GE(portti, 0);
  EXPECT_EQ(kellolaitteet[portti].Vakioaikakanava, 'E');
  EXPECT_STREQ(kellolaitteet[portti].nimi, "Emit service 4711");
  EXPECT_EQ(kellolaitteet[portti].Laitemalli, 463);
  EXPECT_EQ(Osion_Arvo("EmitwebReaders", "4711"), "E,17");
}

// Every chip read of a ChronoTrack reader takes the port's channel: without
// one typed it is the defaults' channel, never a NUL or a blank.
TEST_F(Nettipalvelulukijat, ChronoTrackReaderWithoutAChannelGetsTheDefaults) {
  // M differs both from the A that Lukija gives and from the E of an Emit reader, so finding it in
  // the port shows that it came from the defaults.
  oletuslaite.Vakioaikakanava = 'M';
  const char* kanavat[] = {"", " "};
  const char* tunnukset[] = {"CT1", "CT2"};
  for (int i = 0; i < 2; ++i) {
    Uusi_Lukija l = Lukija(LUKIJAT_CHRONOTRACK, tunnukset[i]);
    l.kanava = kanavat[i];
    std::string viesti;
    const int portti = Lisaa_Nettipalvelulukija(l, viesti);
    // The reader of the previous round stays in its port, so the round number is also the expected
    // port number.
    ASSERT_EQ(portti, i);
    EXPECT_EQ(kellolaitteet[portti].Vakioaikakanava, 'M') << i;
    EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", tunnukset[i]), "M,17") << i;
  }
}

// An alias has to be unique within a model, not across models: ST1 may exist once as a ChronoTrack
// station and once as an Emit device. Each model has its own wording for the refusal.
TEST_F(Nettipalvelulukijat, SameAliasRefusedForTheSameModelOnly) {
  std::string viesti;
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "ST1"), viesti), 0);
  kellolaitteet[0].tila = 1;  // polling
  // A polling port counts as a holder of the alias. The refusal returns -1 and takes no port,
  // which is why the Emit reader added next gets port 1.
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "ST1"), viesti), -1);
  EXPECT_EQ(viesti, "StationAlias numero oli jo!");
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "ST1"), viesti), 1);
  // The text left by the refusal above must be gone, because the window shows this string on its
  // status line.
  EXPECT_EQ(viesti, "");
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "ST1"), viesti), -1);
  EXPECT_EQ(viesti, "EMIT-sarjanumero oli jo !");
}

// One refused set of boxes: the model, address and alias given, and the message the operator must
// get.
struct Virhetapaus {
  int malli;
  const char* osoite;
  const char* tunnus;
  const char* viesti;
};

// The first two rows have a faulty address: one too short, one with a port number but no host. The
// others have a faulty alias: one character, thirteen characters, and none at all. The alias
// message depends on the model, so both wordings appear.
TEST_F(Nettipalvelulukijat, RefusedBoxesGiveTheirMessages) {
  const Virhetapaus tapaukset[] = {
      {LUKIJAT_CHRONOTRACK, "ab", "T1", "Osoitekenttä on liian lyhyt"},
      {LUKIJAT_CHRONOTRACK, ":5050", "T1", "Yhteyden osoite on virheellinen"},
      {LUKIJAT_CHRONOTRACK, "127.0.0.1:5050", "T", "StationAlias numeroa ei ole annettu"},
      {LUKIJAT_CHRONOTRACK, "127.0.0.1:5050", "1234567890123", "StationAlias numeroa ei ole annettu"},
      {LUKIJAT_EMIT, "127.0.0.1:5050", "", "EMIT-sarjanumeroa ei ole annettu"},
  };
  for (const Virhetapaus& t : tapaukset) {
    Uusi_Lukija l = Lukija(t.malli, t.tunnus);
    l.osoite = t.osoite;
    std::string viesti;
    EXPECT_EQ(Lisaa_Nettipalvelulukija(l, viesti), -1) << t.osoite << " " << t.tunnus;
    EXPECT_EQ(viesti, t.viesti) << t.osoite << " " << t.tunnus;
  }
  // A refusal must not leave a half-filled port behind. A state of 0 or more would mean that one
  // of the cases had taken a port.
  for (const Kellolaite& p : kellolaitteet) EXPECT_LT(p.tila.load(), 0);
}

// The port keeps and reloads 10 characters of its alias: a longer one would
// poll another station, and two of them could pass as different readers.
TEST_F(Nettipalvelulukijat, AliasLongerThanThePortKeepsRefused) {
  std::string viesti;
  // Twelve characters, and eleven for Emit below, get the same message as a missing alias; the
  // alias is refused and not cut to fit.
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "ABCDEFGHIJKL"), viesti), -1);
  EXPECT_EQ(viesti, "StationAlias numeroa ei ole annettu");
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "ABCDEFGHIJK"), viesti), -1);
  EXPECT_EQ(viesti, "EMIT-sarjanumeroa ei ole annettu");
  for (const Kellolaite& p : kellolaitteet) EXPECT_LT(p.tila.load(), 0);
  EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", "ABCDEFGHIJK"), "");

  // Exactly ten characters is the longest alias accepted. It has to survive whole in the port, in
  // the name built from it and as the INI key, because the duplicate check at the end compares it
  // again.
  const int portti = Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "ABCDEFGHIJ"), viesti);
  ASSERT_EQ(portti, 0);
  EXPECT_EQ(std::string(kellolaitteet[portti].asematunnus), "ABCDEFGHIJ");
  EXPECT_EQ(std::string(kellolaitteet[portti].nimi), "Web service ABCDEFGHIJ");
  EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", "ABCDEFGHIJ"), "A,17");
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "ABCDEFGHIJ"), viesti), -1);
  EXPECT_EQ(viesti, "StationAlias numero oli jo!");
}

TEST_F(Nettipalvelulukijat, NoFreePortRefused) {
  // State 0 is enough to make a port taken; it does not have to be polling.
  for (Kellolaite& p : kellolaitteet) p.tila = 0;
  std::string viesti;
  EXPECT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "T1"), viesti), -1);
  EXPECT_EQ(viesti, "Laitteelle ei ole enää tilaa");
}

// The checks run in a fixed order that the messages reveal: first whether a port is chosen, then
// whether its model fits the window, and last whether it is stopped. Port 0 is polling when
// removal is asked for as an Emit reader, yet the answer is about the model.
TEST_F(Nettipalvelulukijat, RemovingAPollingReaderRefused) {
  std::string viesti;
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "T1"), viesti), 0);
  kellolaitteet[0].tila = 1;
  EXPECT_EQ(Poista_Nettipalvelulukija(0, LUKIJAT_CHRONOTRACK, viesti), -1);
  EXPECT_EQ(viesti, "Laite on ensin pysäytettävä");
  EXPECT_EQ(kellolaitteet[0].tila.load(), 1);
  EXPECT_EQ(Poista_Nettipalvelulukija(0, LUKIJAT_EMIT, viesti), -1);
  EXPECT_EQ(viesti, "No Emit-device");
  // Port -1 stands for no selection, the value a list box gives when no row is chosen.
  EXPECT_EQ(Poista_Nettipalvelulukija(-1, LUKIJAT_CHRONOTRACK, viesti), -1);
  EXPECT_EQ(viesti, "Laite pitää ensin valita");
  // Port -1 has another meaning here: stop every polling reader of the model. The return value is
  // the number stopped. A ChronoTrack reader goes straight to 0, and removal then works and leaves
  // the port at -1.
  EXPECT_EQ(Pysayta_Nettipalvelulukijat(LUKIJAT_CHRONOTRACK, -1), 1);
  EXPECT_EQ(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(Poista_Nettipalvelulukija(0, LUKIJAT_CHRONOTRACK, viesti), 0);
  EXPECT_EQ(kellolaitteet[0].tila.load(), -1);
}

// Emit readers are stopped with state -2, where ChronoTrack readers get 0. The alias E1 is used in
// both models so that a stop which looked at the alias instead of the port and model would show
// up.
TEST_F(Nettipalvelulukijat, StoppingEmitReadersSetsMinusTwoOnlyForTheSelected) {
  std::string viesti;
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "E1"), viesti), 0);
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "E2"), viesti), 1);
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_CHRONOTRACK, "E1"), viesti), 2);
  for (int i = 0; i < 3; ++i) kellolaitteet[i].tila = 1;
  EXPECT_EQ(Pysayta_Nettipalvelulukijat(LUKIJAT_EMIT, 1), 1);
  EXPECT_EQ(kellolaitteet[0].tila.load(), 1);
  EXPECT_EQ(kellolaitteet[1].tila.load(), -2);
  // Stopping all returns 1, not 2: port 1 is already at -2 and is not counted again. The
  // ChronoTrack reader in port 2 keeps polling.
  EXPECT_EQ(Pysayta_Nettipalvelulukijat(LUKIJAT_EMIT, -1), 1);
  EXPECT_EQ(kellolaitteet[0].tila.load(), -2);
  EXPECT_EQ(kellolaitteet[2].tila.load(), 1);
}

// A typed date and the day, month and year expected afterwards, given that the race date was
// 15.3.2020 before.
struct Paivatapaus {
  const char* teksti;
  int paiva, kuukausi, vuosi;
};

TEST_F(Nettipalvelulukijat, RaceDateTakesOnlyTheValidParts) {
  // Day, month and year are judged separately, and a part out of range keeps its old value.
  // "32.04.2031" changes the month to 4 but leaves day 15 and year 2020, while "00.00.2000"
  // changes nothing. The years 2024 to 2026 are accepted here; 2000 and 2031 are not.
  const Paivatapaus tapaukset[] = {
      {"05.06.2024", 5, 6, 2024},
      {"07.13.2025", 7, 3, 2025},  // month 13 keeps the month
      {"32.04.2031", 15, 4, 2020},
      {"00.00.2000", 15, 3, 2020},
      {"5.6.2024", 5, 6, 2024},  // typed without leading zeros
      {"17/12/2026", 17, 12, 2026},
      {"17-12-2026", 17, 12, 2026},
      {" 17 12 2026", 17, 12, 2026},
      {"2026-12-17", 17, 12, 2026},  // a year first is read year first
  };
  for (const Paivatapaus& t : tapaukset) {
    // Set again on every round, since a rejected part shows the earlier value and would otherwise
    // carry over from the previous case.
    sarjat[0].Racedate_Day = 15;
    sarjat[0].Racedate_Month = 3;
    sarjat[0].Racedate_Year = 2020;
    Aseta_Kisapaiva_Tekstista(t.teksti);
    EXPECT_EQ(sarjat[0].Racedate_Day, t.paiva) << t.teksti;
    EXPECT_EQ(sarjat[0].Racedate_Month, t.kuukausi) << t.teksti;
    EXPECT_EQ(sarjat[0].Racedate_Year, t.vuosi) << t.teksti;
  }
}

// The readers windows as the operator meets them, opened from the menu.
class Lukijaikkunat : public Nettipalvelulukijat {
 protected:
  // The resources are registered before a test opens a dialog. The main window is a bare one with
  // the default procedure; it serves as the window the menu commands are given.
  void SetUp() override {
    Nettipalvelulukijat::SetUp();
    Rekisteroi_Resurssit();
    paaikkuna_ = Luo_Testi_Ikkuna("LukijatPaaikkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(paaikkuna_));
  }
  // The readers window is destroyed before the main window and before the ports and defaults it
  // works on are reset. Pumping in between lets messages still in the queue be handled while those
  // exist. The test collection flag is a global that closing the window may have set.
  void TearDown() override {
    if (nettipalveluikkuna && IsWindow(nettipalveluikkuna)) DestroyWindow(nettipalveluikkuna);
    pftest::Pump();
    if (IsWindow(paaikkuna_)) DestroyWindow(paaikkuna_);
    emit_palvelun_testikeruu = false;
    Nettipalvelulukijat::TearDown();
  }
  // The outcome of nearly every press is read from this line, where an empty text means that an
  // add succeeded. The window must still be open.
  static std::string Tilarivi() {
    char t[128] = {};
    GetDlgItemText(nettipalveluikkuna, NPL_TILA, t, sizeof t);
    return t;
  }
  // Sends the dialog the notice a button click would cause, without touching the button. A check
  // mark therefore does not move by itself, and tests of radio buttons use pftest::Click instead.
  // After NPL_SULJE the global window handle is null.
  static void Paina(int nappi) {
    SendMessage(nettipalveluikkuna, WM_COMMAND, static_cast<WPARAM>(nappi), 0);
    pftest::Pump();
  }
  HWND paaikkuna_ = nullptr;
};

// There is one readers window for both models, and each menu command works as a switch: with a
// window open it closes that window, whichever model it shows, and a second command is needed to
// open the other.
TEST_F(Lukijaikkunat, EitherMenuEntryClosesTheOpenWindowAndOpensNothing) {
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  // The handle is kept in a local because closing sets the global to null, and the test still has
  // to ask whether the old window exists.
  HWND emit = nettipalveluikkuna;
  ASSERT_TRUE(emit && IsWindow(emit));
  char otsikko[128] = {};
  GetWindowText(emit, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(124) EMIT-palvelussa käytettävät lukijat");
  EXPECT_FALSE(pftest::SavePicture(emit, "web_service_emit").empty());
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(emit));
  EXPECT_EQ(nettipalveluikkuna, nullptr);
  // The model of the window just used is remembered in the INI file: 463 for Emit here, 459 after
  // the ChronoTrack window in a later test.
  EXPECT_EQ(Osion_Arvo("Oletus", "Kellolaite"), "463");

  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 3);  // a non-zero lParam only closes
  EXPECT_EQ(nettipalveluikkuna, nullptr);
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  GetWindowText(nettipalveluikkuna, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(110) Nettipalvelussa käytettävät lukijat");
  EXPECT_FALSE(pftest::SavePicture(nettipalveluikkuna, "web_service").empty());
}

// Walks one reader through its whole life in the window: added, refused as a duplicate, stopped,
// removed from the active list, then removed from the known list. Each step needs the state left
// by the one before.
TEST_F(Lukijaikkunat, AddingFromTheWindowListsTheReaderAndRefusesTheSameAliasAgain) {
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  SetDlgItemText(d, NPL_OSOITE, "127.0.0.1:5050");
  SetDlgItemText(d, NPL_TUNNUS, "ST9");
  SetDlgItemText(d, NPL_KANAVA, "B");
  // Earliest after latest on purpose: the window must pass both times on so that the whole day is
  // stored, as when the function is called directly.
  SetDlgItemText(d, NPL_AIKAISIN, "12:00:00");
  SetDlgItemText(d, NPL_MYOHAISIN, "11:00:00");
  Paina(NPL_LISAA);
  EXPECT_EQ(Tilarivi(), "");
  ASSERT_EQ(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(kellolaitteet[0].Suodata_aikaisemmat, 0);
  EXPECT_EQ(kellolaitteet[0].Suodata_myohemmat, 86399801);
  EXPECT_EQ(kellolaitteet[0].Vakioaikakanava, 'B');
  // One add fills two lists: the active one, which shows the ports, and the known one, which shows
  // the INI rows.
  EXPECT_EQ(SendDlgItemMessage(d, NPL_AKTIIVISET, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCOUNT, 0, 0), 1);
  // The boxes keep their contents after an add, so pressing again offers the same alias.
  Paina(NPL_LISAA);
  EXPECT_EQ(Tilarivi(), "StationAlias numero oli jo!");

  kellolaitteet[0].tila = 1;
  // LB_SETCURSEL selects a row without sending the dialog LBN_SELCHANGE, so the boxes stay as they
  // were and the button handler has to ask the list for its selection.
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 0, 0);
  Paina(NPL_POISTA_AKTIIVINEN);
  EXPECT_EQ(Tilarivi(), "Laite on ensin pysäytettävä");
  Paina(NPL_STOPPAA);
  EXPECT_EQ(Tilarivi(), "Pysäytetty kyselyjä 1 kpl");
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 0, 0);
  Paina(NPL_POISTA_AKTIIVINEN);
  EXPECT_EQ(kellolaitteet[0].tila.load(), -1);
  EXPECT_EQ(SendDlgItemMessage(d, NPL_AKTIIVISET, LB_GETCOUNT, 0, 0), 0);

  // The known row outlives the active reader and is removed by its own button, which needs a
  // selection in its own list. Until one is made, the same message as for a missing port appears.
  Paina(NPL_POISTA_TUNNETTU);
  EXPECT_EQ(Tilarivi(), "Laite pitää ensin valita");
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_SETCURSEL, 0, 0);
  Paina(NPL_POISTA_TUNNETTU);
  EXPECT_EQ(SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", "ST9"), "");

  // Closing saves the typed address even though no reader was added with it.
  SetDlgItemText(d, NPL_OSOITE, "127.0.0.1:6060");
  Paina(NPL_SULJE);
  EXPECT_EQ(nettipalveluikkuna, nullptr);
  EXPECT_EQ(Osion_Arvo("ChronoTrack", "IP"), "127.0.0.1:6060");
  EXPECT_EQ(Osion_Arvo("Oletus", "Kellolaite"), "459");
}

// Starting is refused while the first class has no competitors. The rest of the test covers the
// event order, which belongs to the defaults and not to a single port.
TEST_F(Lukijaikkunat, StartingWithoutCompetitorsRefusedAndEventOrderSetsTheDefaults) {
  oletuslaite.LiputC = 0;
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  sarjat[0].Athletes = 0;
  Paina(NPL_KAYNNISTA);
  EXPECT_EQ(Tilarivi(), "Ei urheilijoita, ei kannata jatkaa");

  // In this window the order is chosen with two push buttons, and the one for the order in force
  // is disabled. LiputC was set to 0, so arrival order applies and the time order button can be
  // pressed.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, NPL_AIKAJARJESTYS)));
  Paina(NPL_AIKAJARJESTYS);
  EXPECT_EQ(Tilarivi(), "Tapahtumat käsitellään aikajärjestyksessä");
  EXPECT_TRUE(oletuslaite.LiputC & LAITE_C_SYNKRONOI);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, NPL_AIKAJARJESTYS)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, NPL_SAAPUMISJARJESTYS)));
  Paina(NPL_SAAPUMISJARJESTYS);
  EXPECT_EQ(Tilarivi(), "Tapahtumat käsitellään saapumisjärjestyksessä");
  EXPECT_FALSE(oletuslaite.LiputC & LAITE_C_SYNKRONOI);
}

// A poll interval changed in the window, by closing it or by adding a reader
// with it, is a changed general setting: it is saved when the program ends.
TEST_F(Lukijaikkunat, NewPollIntervalMarksTheGeneralSettingsUnsaved) {
  // asetukset_tallessa is 1 when the general settings are saved and 0 when they wait for saving.
  // Being a global, it is put back at the end of the test.
  const int tallessa = asetukset_tallessa;
  // The same interval the window will show, so that the first close changes nothing and must leave
  // the flag at 1.
  oletuslaite.Polling = 500;
  asetukset_tallessa = 1;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  Paina(NPL_SULJE);
  EXPECT_EQ(asetukset_tallessa, 1);  // unchanged

  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  SetDlgItemInt(nettipalveluikkuna, NPL_KYSELYVALI, 1500, FALSE);
  Paina(NPL_SULJE);
  EXPECT_EQ(oletuslaite.Polling, 1500);
  EXPECT_EQ(asetukset_tallessa, 0);

  asetukset_tallessa = 1;
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  SetDlgItemText(d, NPL_OSOITE, "127.0.0.1:5050");
  SetDlgItemText(d, NPL_TUNNUS, "ST4");
  SetDlgItemInt(d, NPL_KYSELYVALI, 800, FALSE);
  // The add alone must mark the settings: the flag is checked while the window is still open, so
  // closing cannot be what cleared it.
  Paina(NPL_LISAA);
  ASSERT_EQ(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(oletuslaite.Polling, 800);
  EXPECT_EQ(asetukset_tallessa, 0);
  asetukset_tallessa = tallessa;
}

// The Emit window chooses the event order with two radio buttons.
TEST_F(Lukijaikkunat, EmitEventOrderByRadioButtons) {
  // The flag is set before opening, so the window must show time order as already chosen.
  oletuslaite.LiputC = LAITE_C_SYNKRONOI;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  char t[64] = {};
  GetDlgItemText(d, NPL_AIKAJARJESTYS, t, sizeof t);
  EXPECT_STREQ(t, "Käsitellään aikajärjestyksessä, oletus");
  GetDlgItemText(d, NPL_SAAPUMISJARJESTYS, t, sizeof t);
  EXPECT_STREQ(t, "Järjestyksen ei väliä, poikkeus");
  EXPECT_EQ(IsDlgButtonChecked(d, NPL_AIKAJARJESTYS), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(d, NPL_SAAPUMISJARJESTYS), static_cast<UINT>(BST_UNCHECKED));

  // The click goes to the button itself, because the check marks are part of what is tested: one
  // must go off as the other comes on, and the flag in the defaults must follow.
  pftest::Click(d, NPL_SAAPUMISJARJESTYS);
  pftest::Pump();
  EXPECT_EQ(Tilarivi(), "Tapahtumat käsitellään saapumisjärjestyksessä");
  EXPECT_FALSE(oletuslaite.LiputC & LAITE_C_SYNKRONOI);
  EXPECT_EQ(IsDlgButtonChecked(d, NPL_AIKAJARJESTYS), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(d, NPL_SAAPUMISJARJESTYS), static_cast<UINT>(BST_CHECKED));
  pftest::Click(d, NPL_AIKAJARJESTYS);
  pftest::Pump();
  EXPECT_EQ(Tilarivi(), "Tapahtumat käsitellään aikajärjestyksessä");
  EXPECT_TRUE(oletuslaite.LiputC & LAITE_C_SYNKRONOI);
}

TEST_F(Lukijaikkunat, KnownReaderFillsTheBoxesAndADoubleClickAddsIt) {
  // A known row holds the alias, channel and last number but no address. The address for the new
  // port therefore comes from the box, which is filled separately below.
  WritePrivateProfileString("EmitwebReaders", "5123", "F,42", ini_polku);
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  ASSERT_EQ(SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCOUNT, 0, 0), 1);
  SetDlgItemText(d, NPL_OSOITE, "127.0.0.1:8080");
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_SETCURSEL, 0, 0);
  // Sent by hand because LB_SETCURSEL does not notify the dialog. Selecting only fills the boxes;
  // the port is still unused afterwards, and the double click is what adds the reader.
  SendMessage(d, WM_COMMAND, MAKEWPARAM(NPL_TUNNETUT, LBN_SELCHANGE), 0);
  char t[32] = {};
  GetDlgItemText(d, NPL_TUNNUS, t, sizeof t);
  EXPECT_STREQ(t, "5123");
  GetDlgItemText(d, NPL_KANAVA, t, sizeof t);
  EXPECT_STREQ(t, "F");
  EXPECT_EQ(GetDlgItemInt(d, NPL_NUMERO, nullptr, FALSE), 42u);
  EXPECT_LT(kellolaitteet[0].tila.load(), 0);

  SendMessage(d, WM_COMMAND, MAKEWPARAM(NPL_TUNNETUT, LBN_DBLCLK), 0);
  pftest::Pump();
  ASSERT_EQ(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(kellolaitteet[0].Laitemalli, 463);
  EXPECT_STREQ(kellolaitteet[0].asematunnus, "5123");
  EXPECT_EQ(kellolaitteet[0].ViimeksiSaatuNro, 42);
  EXPECT_EQ(kellolaitteet[0].Vakioaikakanava, 'F');
  EXPECT_EQ(kellolaitteet[0].porttinumero, 8080);
}

// A row of the known readers comes from the INI file, which may have been
// edited by hand: a row longer than any alias is still picked and removed.
TEST_F(Lukijaikkunat, LongKnownReaderRowPickedAndRemovedWhole) {
  // Far longer than the 10 characters a port keeps and the 12 the alias box takes.
  const std::string avain(300, 'K');
  WritePrivateProfileString("ChronoTrackReaders", avain.c_str(), "B,9", ini_polku);
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  ASSERT_EQ(SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCOUNT, 0, 0), 1);
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_SETCURSEL, 0, 0);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(NPL_TUNNETUT, LBN_SELCHANGE), 0);
  // Large enough for the whole key, so the cut to 12 characters seen below is made by the edit box
  // and not by this buffer.
  char t[512] = {};
  GetDlgItemText(d, NPL_TUNNUS, t, sizeof t);
  EXPECT_STREQ(t, "KKKKKKKKKKKK");  // as much as the box takes
  GetDlgItemText(d, NPL_KANAVA, t, sizeof t);
  EXPECT_STREQ(t, "B");
  EXPECT_EQ(GetDlgItemInt(d, NPL_NUMERO, nullptr, FALSE), 9u);

  // Removal has to use the full text of the list row. The box holds just 12 of the 300 characters,
  // and a key built from it would match nothing and leave the row in the file.
  Paina(NPL_POISTA_TUNNETTU);
  EXPECT_EQ(SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Osion_Arvo("ChronoTrackReaders", avain.c_str()), "");
}

TEST_F(Lukijaikkunat, PickingAnActiveReaderFillsTheBoxesOrNamesTheWrongModel) {
  std::string viesti;
  Uusi_Lukija l = Lukija(LUKIJAT_CHRONOTRACK, "C44");
  // A number other than the usual 17, so that 77 in the box can only have come from the chosen
  // port.
  l.viimeisin_nro = 77;
  l.viimeisin_aika = 3723000;
  ASSERT_EQ(Lisaa_Nettipalvelulukija(l, viesti), 0);
  ASSERT_EQ(Lisaa_Nettipalvelulukija(Lukija(LUKIJAT_EMIT, "E55"), viesti), 1);
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  // The active list shows the ports of both models, and its row number is the port number. Picking
  // one of the other model is answered with a message on the status line.
  ASSERT_EQ(SendDlgItemMessage(d, NPL_AKTIIVISET, LB_GETCOUNT, 0, 0), 2);
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 1, 0);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(NPL_AKTIIVISET, LBN_SELCHANGE), 0);
  EXPECT_EQ(Tilarivi(), "No Chronotrack");
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 0, 0);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(NPL_AKTIIVISET, LBN_SELCHANGE), 0);
  // After a valid pick the status line shows the address of the port, and the time box shows
  // 3723000 ms as 1:02:03.
  EXPECT_EQ(Tilarivi(), "127.0.0.1:5050");
  char t[32] = {};
  GetDlgItemText(d, NPL_TUNNUS, t, sizeof t);
  EXPECT_STREQ(t, "C44");
  GetDlgItemText(d, NPL_AIKA, t, sizeof t);
  EXPECT_STREQ(t, "1:02:03");
  EXPECT_EQ(GetDlgItemInt(d, NPL_NUMERO, nullptr, FALSE), 77u);
}

TEST_F(Lukijaikkunat, EmitWindowStartsFromTheLastReaderAndStoresItsQueryAsTyped) {
  // LastStationAlias names the reader the window opens with. Its channel and number are then
  // looked up in the known readers under that alias, so both rows are needed.
  WritePrivateProfileString("Emittiming", "LastStationAlias", "77123", ini_polku);
  WritePrivateProfileString("EmitwebReaders", "77123", "G,310", ini_polku);
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  char t[256] = {};
  GetDlgItemText(d, NPL_TUNNUS, t, sizeof t);
  EXPECT_STREQ(t, "77123");
  GetDlgItemText(d, NPL_KANAVA, t, sizeof t);
  EXPECT_STREQ(t, "G");
  EXPECT_EQ(GetDlgItemInt(d, NPL_NUMERO, nullptr, FALSE), 310u);
  GetDlgItemText(d, NPL_KYSELY, t, sizeof t);
  // No query is stored yet, so this is the built-in text, with the space before "&Mmin" belonging
  // to it.
  EXPECT_STREQ(t, "emitphp/get_stream.php?Y=$DEVID$&time=$TODAY$ &Mmin=$LAST$&limit=20");
  // The query is stored as soon as its box changes, without closing the window or pressing a
  // button.
  SetDlgItemText(d, NPL_KYSELY, "emitphp/get_stream.php?Y=$DEVID$&Mmin=$LAST$");
  pftest::Pump();
  EXPECT_EQ(Osion_Arvo("Emittiming", "Query"), "emitphp/get_stream.php?Y=$DEVID$&Mmin=$LAST$");
  // This call closes the Emit window; the next one can then open the ChronoTrack window.
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  pftest::Pump();

  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  // In the ChronoTrack window an edited query is not stored as it changes: neither its own section
  // nor the Emit one may be touched.
  SetDlgItemText(nettipalveluikkuna, NPL_KYSELY, "/changed");
  pftest::Pump();
  EXPECT_EQ(Osion_Arvo("ChronoTrack", "Query"), "");
  EXPECT_EQ(Osion_Arvo("Emittiming", "Query"), "emitphp/get_stream.php?Y=$DEVID$&Mmin=$LAST$");
}

TEST_F(Lukijaikkunat, TestCollectionBoxKeptWhenTheWindowCloses) {
  emit_palvelun_testikeruu = false;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  EXPECT_EQ(IsDlgButtonChecked(nettipalveluikkuna, NPL_TESTIKERUU), static_cast<UINT>(BST_UNCHECKED));
  // CheckDlgButton sets the mark without a click notice, so the value can only reach the global
  // when the box is read at closing. The ChronoTrack window opened afterwards shows the same
  // global.
  CheckDlgButton(nettipalveluikkuna, NPL_TESTIKERUU, BST_CHECKED);
  Paina(NPL_SULJE);
  EXPECT_EQ(nettipalveluikkuna, nullptr);
  EXPECT_TRUE(emit_palvelun_testikeruu);
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  EXPECT_EQ(IsDlgButtonChecked(nettipalveluikkuna, NPL_TESTIKERUU), static_cast<UINT>(BST_CHECKED));
}

// The rest of the readers windows: the settings page from a double click,
// the Emit time difference and query, the rows per port and their notices,
// stopping Emit readers one by one without blocking the window.
class Lukijaikkunat2 : public Lukijaikkunat {
 protected:
  // The time difference and Tarkkuus are globals that tests change and that affect the displayed
  // times, so they are copied here. A fixed race date of 5.6.2024 makes a date taken from the
  // window recognisable.
  void SetUp() override {
    Lukijaikkunat::SetUp();
    nettiaikaero_ = nettiaikaero;
    tarkkuus_ = Tarkkuus;
    sarjat[0].Racedate_Year = 2024;
    sarjat[0].Racedate_Month = 6;
    sarjat[0].Racedate_Day = 5;
  }
  // Leftover dialog scripts are dropped first. The base fixture then closes the window, and the
  // globals are restored last so that an open window cannot change them afterwards.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Lukijaikkunat::TearDown();
    nettiaikaero = nettiaikaero_;
    Tarkkuus = tarkkuus_;
    Aseta_Merkkivalo(VALO, 0);
  }
  // A reader of the model added and given a state and a light.
  static Kellolaite& Lukija_Portissa(int malli, const char* tunnus, int tila) {
    std::string viesti;
    const int portti = Lisaa_Nettipalvelulukija(Lukija(malli, tunnus), viesti);
    EXPECT_GE(portti, 0) << viesti;
    // A reference to the real port, not a copy: tests set its fields through it and see through it
    // what the window changes. The state is written directly, so a port can look like it is
    // polling without being started.
    Kellolaite& p = kellolaitteet[portti];
    p.tila = tila;
    return p;
  }
  static std::string Teksti(int id) {
    char t[256] = {};
    GetDlgItemText(nettipalveluikkuna, id, t, sizeof t);
    return t;
  }
  // Row i of this list belongs to port i. Columns are separated by tabs, and empty ones keep their
  // tab, which is why expected rows may end in one.
  static std::string Rivi(int i) {
    char t[256] = {};
    SendDlgItemMessage(nettipalveluikkuna, NPL_RIVIT, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    return t;
  }
  // The lights can only be read all at once, so the arrays are filled for every light and the one
  // used by these tests is picked out.
  static int Valon_Tila() {
    short tilat[MERKKIVALOJA] = {};
    char nimet[MERKKIVALOJA][12] = {};
    Lue_Merkkivalot(tilat, nimet);
    return tilat[VALO];
  }
  // Gives the dialog the notices in the order a list box does: a selection change first, then the
  // double click. The first one writes the address of the port on the status line, which matters
  // when the settings page is left without changes.
  static void Tuplaklikkaa_Aktiivista(int rivi) {
    SendDlgItemMessage(nettipalveluikkuna, NPL_AKTIIVISET, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(nettipalveluikkuna, WM_COMMAND, MAKEWPARAM(NPL_AKTIIVISET, LBN_SELCHANGE), 0);
    SendMessage(nettipalveluikkuna, WM_COMMAND, MAKEWPARAM(NPL_AKTIIVISET, LBN_DBLCLK), 0);
    pftest::Pump();
  }
  // The timer's message as its interval would bring it.
  static void Laukaise(HWND d, UINT_PTR ajastin) {
    pftest::FireTimer(d, ajastin);
    pftest::Pump();
  }
  // The light given to the port under test. It has to stay below MERKKIVALOJA, since Valon_Tila
  // uses it as an index.
  static constexpr int VALO = 7;
  int nettiaikaero_ = 0;
  char tarkkuus_ = 0;
};

TEST_F(Lukijaikkunat2, DoubleClickOnAnActiveReaderOpensItsSettingsAndSetsItsLight) {
  Kellolaite& p = Lukija_Portissa(LUKIJAT_CHRONOTRACK, "C44", 1);
  p.valo = VALO;
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  int avattu = 0;
  // The script must be set before the double click, because the settings page is opened and
  // answered during it. The counter shows that the page opened exactly once.
  pftest::OnDialog("WEBSERVICE_PARAM", [&](HWND d) {
    ++avattu;
    char t[32] = {};
    GetDlgItemText(d, WSP_TUNNUS, t, sizeof t);
    EXPECT_STREQ(t, "C44");
    SetDlgItemText(d, WSP_NUMERO, "250");
    pftest::Click(d, WSP_HYVAKSY);
  });
  Tuplaklikkaa_Aktiivista(0);
  EXPECT_EQ(avattu, 1);
  EXPECT_EQ(p.ViimeksiSaatuNro, 250);
  EXPECT_EQ(Tilarivi(), "Laitteen asetuksia on muutettu");
  // Green because the port is polling and nothing forbids the run.
  EXPECT_EQ(Valon_Tila(), VALO_VIHREA);

  // Left with "&Poistu": nothing said; a run ban in the defaults shows the paused light.
  oletuslaite.LiputC |= LAITE_C_AJOKIELTO;
  // The port itself is untouched and still polling; the ban in the defaults alone turns its light
  // to paused. The status line keeps the address written by the selection change.
  pftest::OnDialog("WEBSERVICE_PARAM", [](HWND d) { pftest::Click(d, WSP_POISTU); });
  Tuplaklikkaa_Aktiivista(0);
  EXPECT_EQ(Tilarivi(), "127.0.0.1:5050");
  EXPECT_EQ(Valon_Tila(), VALO_PYSAYTETTY);
}

TEST_F(Lukijaikkunat2, EmitDoubleClickRefreshesTheBoxesFromThePort) {
  Kellolaite& p = Lukija_Portissa(LUKIJAT_EMIT, "E77", 1);
  p.valo = VALO;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  // Differs from the 5.6.2024 set by the fixture. The double click must also take the date box
  // into the race date, which the last three checks look for.
  SetDlgItemText(nettipalveluikkuna, NPL_PAIVA, "07.08.2025");
  pftest::OnDialog("WEBSERVICE_PARAM", [](HWND d) {
    SetDlgItemText(d, WSP_AIKAISIN, "8:00:00");
    SetDlgItemText(d, WSP_MYOHAISIN, "9:00:00");
    SetDlgItemText(d, WSP_POLLING, "1500");
    SetDlgItemText(d, WSP_AIKALEIMA, "8:30:00");
    pftest::Click(d, WSP_HYVAKSY);
  });
  Tuplaklikkaa_Aktiivista(0);
  EXPECT_EQ(Tilarivi(), "Laitteen asetuksia on muutettu");
  // Accepted settings have to reach the boxes of the window as well as the port; otherwise the
  // window would go on showing the earlier values.
  EXPECT_EQ(Teksti(NPL_AIKAISIN), "8:00:00");
  EXPECT_EQ(Teksti(NPL_MYOHAISIN), "9:00:00");
  EXPECT_EQ(Teksti(NPL_KYSELYVALI), "1500");
  EXPECT_EQ(Teksti(NPL_AIKA), "8:30:00");
  // The number is still 17, the time is the one typed on the settings page, and the fourth column
  // is empty because the service has given no stamp yet.
  EXPECT_EQ(Rivi(0), "E77\t17\t8:30:00\t");
  EXPECT_EQ(Valon_Tila(), VALO_VIHREA);
  EXPECT_EQ(sarjat[0].Racedate_Day, 7);
  EXPECT_EQ(sarjat[0].Racedate_Month, 8);
  EXPECT_EQ(sarjat[0].Racedate_Year, 2025);
}

// The start time box shows the earliest accepted time plus the time difference. With no stored
// difference it is -1:00:00, so 3:00:00 gives 10800000 - 3600000 = 7200000 ms, shown as 2:00:00.
TEST_F(Lukijaikkunat2, EmitTimeDifferenceAndTheStartClockBox) {
  oletuslaite.Suodata_aikaisemmat = 3 * 3600000;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  EXPECT_EQ(Teksti(NPL_AIKAERO), "-1:00:00");
  EXPECT_EQ(nettiaikaero, -3600000);
  EXPECT_EQ(Teksti(NPL_ALKUAIKA), "2:00:00");
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);

  // A sum not above 0 shows the earliest time itself.
  WritePrivateProfileString("Emittiming", "TimeDiff", "-0:45:00", ini_polku);
  // Now 1800000 - 2700000 = -900000 ms, which is no time of day, so the box shows 0:30:00 without
  // the difference.
  oletuslaite.Suodata_aikaisemmat = 30 * 60000;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  ASSERT_TRUE(nettipalveluikkuna && IsWindow(nettipalveluikkuna));
  EXPECT_EQ(nettiaikaero, -2700000);
  EXPECT_EQ(Teksti(NPL_ALKUAIKA), "0:30:00");
}

TEST_F(Lukijaikkunat2, ShowScriptFillsTheQueryOfTheSelectedReader) {
  // The & in the alias would split the query in two if it were copied as it is, so it shows
  // whether the value is encoded.
  Kellolaite& p = Lukija_Portissa(LUKIJAT_EMIT, "E&X", 0);
  Lukija_Portissa(LUKIJAT_CHRONOTRACK, "C1", 0);
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  SetDlgItemText(d, NPL_AIKAERO, "-0:30:00");
  SetDlgItemText(d, NPL_ALKUAIKA, "10:00:00.7");
  SetDlgItemText(d, NPL_KYSELY, "emitphp/get_stream.php?Y=$DEVID$&t=$NORWAYTIME$&d=$TODAY$");
  // With no reader selected the script is refused, but the typed time difference has already been
  // taken: it is in the INI file and in the global, -1800000 ms.
  Paina(NPL_SKRIPTI);
  EXPECT_EQ(Tilarivi(), "Laite pitää ensin valita");
  EXPECT_EQ(Osion_Arvo("Emittiming", "TimeDiff"), "-0:30:00");
  EXPECT_EQ(nettiaikaero, -1800000);
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 1, 0);
  Paina(NPL_SKRIPTI);
  EXPECT_EQ(Tilarivi(), "No Emit-device");
  // The start time box must not be written to a port of another model, which keeps its 1:02:03.
  EXPECT_EQ(kellolaitteet[1].ViimeksiSaatuAika, 3723000);
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 0, 0);
  SetDlgItemText(d, NPL_PAIVA, "09.10.2026");
  Paina(NPL_SKRIPTI);
  // The typed 10:00:00.7 reaches the port as whole seconds, 36000000 ms; the fraction is dropped.
  EXPECT_EQ(p.ViimeksiSaatuAika, 36000000);
  // How the fields are filled: the alias with & as %26, the time as 10:00:00 less half an hour
  // with its colons as %3A, and the race date from the box written year first.
  EXPECT_EQ(Tilarivi(), "emitphp/get_stream.php?Y=E%26X&t=09%3A30%3A00&d=2026-10-09");
  // A field without its closing $ cannot be replaced, so an error is shown and no half-filled
  // query.
  SetDlgItemText(d, NPL_KYSELY, "emitphp/get_stream.php?Y=$DEVID");
  Paina(NPL_SKRIPTI);
  EXPECT_EQ(Tilarivi(), "Error in definitions !");
}

TEST_F(Lukijaikkunat2, RowsPerPortFollowThePostedNotices) {
  Tarkkuus = '>';
  Kellolaite& c = Lukija_Portissa(LUKIJAT_CHRONOTRACK, "ST9", 1);
  Kellolaite& e = Lukija_Portissa(LUKIJAT_EMIT, "E5", 1);
  e.sanomia = 12;
  CmdChronoTrackLukijat(paaikkuna_, 40377, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  // One row per port that the window covers: 12 here and 16 in the Emit window further down. A
  // port of the other model shows its message count instead of a number and time, and an unused
  // one shows -Vap-.
  ASSERT_EQ(SendDlgItemMessage(d, NPL_RIVIT, LB_GETCOUNT, 0, 0), 12);
  EXPECT_EQ(Rivi(0), "ST9\t17\t1:02:03");
  EXPECT_EQ(Rivi(1), "Ei Cro\t12\t");
  EXPECT_EQ(Rivi(2), " \t-Vap-\t");
  // A polling thread posts its notices; the rows are written once for both.
  c.ViimeksiSaatuNro = 18;
  // The port number travels in the high word, the notice id in the low word and the time in
  // lParam. Posting does not make the sending thread wait for the window. Joining before the pump
  // ensures that both notices are in the queue.
  std::thread([d] {
    PostMessage(d, WM_COMMAND, static_cast<WPARAM>((0 << 16) | NPL_ILMOITUS), 3723400);
    PostMessage(d, WM_COMMAND, static_cast<WPARAM>((0 << 16) | NPL_ILMOITUS), 3724500);
  }).join();
  pftest::Pump();
  // A notice may leave the writing to a timer so that a burst costs one update. The test fires the
  // timer itself instead of waiting. The later time wins, 3724500 ms as 1:02:04.5, while the
  // number 18 is read from the port.
  if (pftest::TimerRunning(d, NPL_RIVIAJASTIN)) Laukaise(d, NPL_RIVIAJASTIN);
  EXPECT_FALSE(pftest::TimerRunning(d, NPL_RIVIAJASTIN));
  EXPECT_EQ(Rivi(0), "ST9\t18\t1:02:04.5");

  // Emit: a time of 0 leaves the time; the service's stamp in a fourth column.
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  // The first call closed the ChronoTrack window and this one opens the Emit window, whose handle
  // is a new one.
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  ASSERT_EQ(SendDlgItemMessage(d, NPL_RIVIT, LB_GETCOUNT, 0, 0), 16);
  EXPECT_EQ(Rivi(0), "Ei EMIT\t0\t\t");
  EXPECT_EQ(Rivi(1), "E5\t17\t1:02:03\t");
  EXPECT_FALSE(pftest::SavePicture(d, "web_service_emit_rivit").empty());
  e.ViimeksiSaatuNro = 30;
  std::snprintf(e.palveluaikaleima, sizeof e.palveluaikaleima, "%s", "10:00:01");
  // Time 0 means that the notice brings no time: the row keeps 1:02:03 but takes the new number
  // and the stamp from the port.
  PostMessage(d, WM_COMMAND, static_cast<WPARAM>((1 << 16) | NPL_ILMOITUS), 0);
  // Port 40 is beyond the 16 rows and has to be ignored, not used as an index.
  PostMessage(d, WM_COMMAND, static_cast<WPARAM>((40 << 16) | NPL_ILMOITUS), 5000);  // no such row
  pftest::Pump();
  if (pftest::TimerRunning(d, NPL_RIVIAJASTIN)) Laukaise(d, NPL_RIVIAJASTIN);
  EXPECT_EQ(Rivi(1), "E5\t30\t1:02:03\t10:00:01");
}

TEST_F(Lukijaikkunat2, EmitStopWaitsEachPollIntervalOnATimer) {
  Kellolaite& a = Lukija_Portissa(LUKIJAT_EMIT, "E1", 1);
  Kellolaite& b = Lukija_Portissa(LUKIJAT_EMIT, "E2", 1);
  Kellolaite& c = Lukija_Portissa(LUKIJAT_CHRONOTRACK, "E3", 1);
  // Different intervals for the two ports, so the timer period tells whose interval is being
  // waited for.
  a.Polling = 60000;
  b.Polling = 70000;
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  HWND d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  // With nothing selected all Emit readers are stopped, one at a time: the first goes to -2, and
  // the next is not touched until the first one's poll interval has passed. The wait is a timer,
  // so the window stays usable.
  Paina(NPL_STOPPAA);
  EXPECT_EQ(Tilarivi(), "Pysäytetään kaikki");
  EXPECT_EQ(a.tila.load(), -2);
  EXPECT_EQ(b.tila.load(), 1);
  EXPECT_EQ(pftest::TimerPeriod(d, NPL_PYSAYTYSAJASTIN), 60000u);
  Laukaise(d, NPL_PYSAYTYSAJASTIN);
  EXPECT_EQ(b.tila.load(), -2);
  EXPECT_EQ(pftest::TimerPeriod(d, NPL_PYSAYTYSAJASTIN), 70000u);
  EXPECT_EQ(Tilarivi(), "Pysäytetään kaikki");
  // The last reader is given its interval too; the count appears and the timer ends only after
  // that.
  Laukaise(d, NPL_PYSAYTYSAJASTIN);
  EXPECT_EQ(Tilarivi(), "Pysäytetty kyselyjä 2 kpl");
  EXPECT_FALSE(pftest::TimerRunning(d, NPL_PYSAYTYSAJASTIN));
  EXPECT_EQ(c.tila.load(), 1);

  // Only the selected one; closing the window before the pause ends stops the rest at once.
  a.tila = 1;
  b.tila = 1;
  // No stop is under way now, so closing leaves both readers polling. The window is opened again
  // to start the second half afresh.
  Paina(NPL_SULJE);
  CmdEmitLukijat(paaikkuna_, 40431, 0, 0);
  d = nettipalveluikkuna;
  ASSERT_TRUE(d && IsWindow(d));
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, 1, 0);
  Paina(NPL_STOPPAA);
  EXPECT_EQ(a.tila.load(), 1);
  EXPECT_EQ(b.tila.load(), -2);
  Laukaise(d, NPL_PYSAYTYSAJASTIN);
  EXPECT_EQ(Tilarivi(), "Pysäytetty kyselyjä 1 kpl");
  // Row -1 clears the selection, so the next press means all readers again.
  SendDlgItemMessage(d, NPL_AKTIIVISET, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  b.tila = 1;
  Paina(NPL_STOPPAA);
  EXPECT_EQ(a.tila.load(), -2);
  EXPECT_EQ(b.tila.load(), 1);
  // Closing takes the timer with it, so the reader still waiting for its turn must be stopped at
  // once or it would go on polling.
  Paina(NPL_SULJE);
  EXPECT_EQ(b.tila.load(), -2);
}

}  // namespace
