// The live commands dialog: templates filled from the race and athlete
// fields, fetching an athlete, sending online and offline.
#include "federation/fis_komennot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "federation/fis_yhteys.h"
#include "frame/kuuntelijat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// A fixed time of day, 9:05:03.250 on 17 January 2026, so that the timestamp in a sent message can
// be compared as text. The hour appears there without a leading zero, as 9:05:03.
void Testikello(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 1, 6, 17, 9, 5, 3, 250}; }
void Ei_Odota(DWORD) {}

// Stops inside the passwd attribute. Each test appends its own password, or none, and then the
// closing quote and the sequence number.
constexpr char OTSAKE_ALKU[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><livetiming codex=\"2315\" passwd=\"";

// The dialog works on globals: fis_live, sarjat, the settings buffer, Tarkkuus and the race clock.
// SetUp therefore puts them in a known state and TearDown restores them. A test prepares the class
// and the link, drives the dialog through Avaa, copies the field texts into locals while the
// window exists, and checks them afterwards together with the globals and the offline file.
class FisKomennot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // Disconnecting comes before the assignment, because the fresh struct knows nothing of a link
    // that was open.
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    fis_live.portti = 1750;  // the settings count as read
    // The whole buffer is copied before its first byte is cleared; in the other order TearDown
    // would put back an empty string.
    std::memcpy(asetustiedosto_, asetustiedosto, sizeof asetustiedosto_);
    asetustiedosto[0] = '\0';
    Aseta_Kisakellon_Lahde(Testikello, Ei_Odota);
    sarja_ = Tee_Testisarja("M21");
    Sarja& s = sarjat[sarja_];
    Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 15 km", sizeof s.Classname);
    s.Codex = 2315;
    s.Racedate_Year = 2026;
    s.Racedate_Month = 1;
    s.Racedate_Day = 17;
    // Milliseconds since midnight: 37800000 is 10:30:00.
    s.Firststart = 37800000;
    // Only the left side gets a codex and a class, and the codex equals the one in the class.
    // Tests for a missing codex or class rely on the right side staying unset.
    fis_live.codex_vasen = 2315;
    fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Lue_Kisakello('=');
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    std::memcpy(asetustiedosto, asetustiedosto_, sizeof asetustiedosto_);
    Tarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  // Adds an athlete and returns its index, or the negative result of the failed insertion before
  // any record is touched. The flags replace the whole field instead of being added to it. The
  // start time equals the first start of the class, so a time of day minus 37800000 is the elapsed
  // time.
  int Urheilija(int sarja, int bib, const char* nimi, const char* fiskoodi, std::uint32_t liput) {
    const int k = Lisaa_Kilpailija(sarja, bib, nimi, 0);
    if (k < 0) return k;
    Kilpailija* r = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(r->Fiscode, fiskoodi, sizeof r->Fiscode);
    r->Flags = liput;
    r->Starttime = 37800000;
    return k;
  }
  // Opens the dialog on the side and runs the script in it.
  void Avaa(int puoli, const std::function<void(HWND)>& skripti) {
    // The script has to be registered before DialogBoxParam, which does not return until the
    // dialog closes. The closing click is added after each script, so every test also goes through
    // the storing done on close, and field texts must be read inside the script.
    pftest::OnDialog("FIS_KOMENNOT", [&](HWND d) {
      skripti(d);
      pftest::Click(d, FISK_SULJE);
    });
    // The side travels as the dialog's init parameter: 0 is left and 1 is right.
    EXPECT_EQ(DialogBoxParam(nullptr, "FIS_KOMENNOT", nullptr, DlgFisKomennot, puoli), 1);
  }
  // Reads at most 511 characters. The zeroed buffer makes a failed read come back as an empty
  // string.
  static std::string Teksti(HWND d, int id) {
    char t[512] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // Selects a key as a user would. LB_SETCURSEL sends no notification to the parent, so
  // LBN_SELCHANGE is sent by hand; without it the dialog would not learn of the choice. The
  // function returns void because ASSERT_GE needs that, and a failed assertion leaves only this
  // helper, not the calling script.
  static void Valitse_Avain(HWND d, int lista, const char* avain) {
    // A start index of -1 searches the list from the top.
    const LRESULT i = SendDlgItemMessage(d, lista, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(avain));
    ASSERT_GE(i, 0) << avain;
    SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
  }
  // The offline file is named after the codex, here 2315. Tests compare it with an empty string to
  // show that nothing was written.
  std::string Varatiedosto() { return Lue_Tiedosto(Polku("FIN2315.xml")); }

  // Stands in for the user at prompts: answers are queued beforehand, and the prompts that came up
  // are kept in shown.
  pftest::ScriptedResponder vastaaja;
  int sarja_ = 0;

 private:
  // Values from before the test, held for TearDown.
  char tarkkuus_ = '>';
  char asetustiedosto_[261] = {};
};

// A percent sign is text like any other: it reaches the offline file as typed.
TEST_F(FisKomennot, PercentReachesTheOfflineFileUnchanged) {
  WritePrivateProfileString("FIS_COMMANDS", "message", "<message>$INFO$</message>", ini_polku);
  WritePrivateProfileString("FIS_COMMANDS", "clear", "<clear/>", ini_polku);
  fis_live.sekvenssi_vasen = 4;
  std::string komento, tila, sekvenssi;
  Avaa(0, [&](HWND d) {
    // The info text goes in before the key is chosen, so that it is there when the choice fills
    // $INFO$.
    SetDlgItemText(d, FISK_INFO, "Start 50% later %s %d %n");
    Valitse_Avain(d, FISK_KOMENNOT, "message");
    komento = Teksti(d, FISK_KOMENTO);
    pftest::Click(d, FISK_LAHETA);
    tila = Teksti(d, FISK_TILA);
    sekvenssi = Teksti(d, FISK_SEKVENSSI);
  });
  EXPECT_EQ(komento, "<message>Start 50% later %s %d %n</message>");
  EXPECT_EQ(tila, "No connection");
  // The message carries 4 and the field then shows 5: a number is used up even when the message
  // goes only to the offline file.
  EXPECT_EQ(sekvenssi, "5");
  EXPECT_EQ(Varatiedosto(), std::string(OTSAKE_ALKU) +
                                "\" sequence=\"4\" timestamp=\"9:05:03\">"
                                "<message>Start 50% later %s %d %n</message></livetiming>\n");
}

// An empty command text sends nothing and uses up no sequence number.
TEST_F(FisKomennot, EmptyTextSpendsNoSequenceNumber) {
  fis_live.sekvenssi_vasen = 4;
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_KOMENTO, "");
    pftest::Click(d, FISK_LAHETA);
  });
  EXPECT_EQ(fis_live.sekvenssi_vasen, 4);
  EXPECT_EQ(Varatiedosto(), "");
  // The empty text does not raise a prompt either.
  EXPECT_TRUE(vastaaja.shown.empty());
}

// A codex of the other side that is not set is no codex to send under.
TEST_F(FisKomennot, WithoutACodexNothingIsSent) {
  sarjat[sarja_].Codex = 2316;  // not the left side's: the right side's codex is used
  std::string tila;
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_KOMENTO, "<command><clear/></command>");
    pftest::Click(d, FISK_LAHETA);
    tila = Teksti(d, FISK_TILA);
  });
  EXPECT_EQ(tila, "Codex missing");
  EXPECT_EQ(fis_live.sekvenssi_oikea, 0);
  // This is the name that a codex of 0 would produce.
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN0.xml")), "");
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN9741.xml")), "");
}

TEST_F(FisKomennot, SideWithoutCodexOrClassSaysSo) {
  std::string tila, luokka;
  // Side 1 is the right one, for which SetUp sets neither codex nor class.
  Avaa(1, [&](HWND d) {
    tila = Teksti(d, FISK_TILA);
    luokka = Teksti(d, FISK_LUOKKA);
  });
  EXPECT_EQ(tila, "No codex or no class");
  EXPECT_EQ(luokka, "");
}

// A sprint semifinal opens with its run and heat; other classes run 1 without heat.
TEST_F(FisKomennot, RunAndHeatByTheHeatLevel) {
  // The last row repeats the level and heat of the third but with discipline 11, so only the
  // discipline explains why it shows run 1 and an empty heat instead of 2 and 2. A qualification
  // shows its heat as 0, not as empty.
  const struct {
    int laji, taso, era;
    const char* ajo;
    const char* eran_teksti;
  } tapaukset[] = {
      {ALALAJI_SPRINTTI, ERATASO_KARSINTA, 0, "Q", "0"}, {ALALAJI_SPRINTTI, ERATASO_ALKUERA, 3, "1", "3"},
      {ALALAJI_SPRINTTI, ERATASO_VALIERA, 2, "2", "2"}, {ALALAJI_SPRINTTI, ERATASO_FINAALI, 1, "3", "1"},
      {11, ERATASO_VALIERA, 2, "1", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.laji << " " << t.taso);
    Sarja& s = sarjat[sarja_];
    s.Sporttype_Discipline = static_cast<std::uint8_t>(t.laji);
    // The four level bits are cleared first, since the class still holds the level of the previous
    // row.
    s.LiputB &= ~(0xFu << SARJA_B_ERAN_TASO_SIIRTO);
    s.LiputB |= static_cast<std::uint32_t>(t.taso) << SARJA_B_ERAN_TASO_SIIRTO;
    s.Heat = static_cast<std::uint8_t>(t.era);
    std::string ajo, era;
    Avaa(0, [&](HWND d) {
      ajo = Teksti(d, FISK_RUN);
      era = Teksti(d, FISK_HEAT);
    });
    EXPECT_EQ(ajo, t.ajo);
    EXPECT_EQ(era, t.eran_teksti);
  }
}

// Fetch by bib: a limited class is passed over, an athlete must be FIS-active.
TEST_F(FisKomennot, FetchFindsTheFisActiveAthleteOfTheCodex) {
  // This class shares both the codex and bib 7 with the right athlete, so the name that comes back
  // tells which class was searched.
  const int rajattu = Tee_Testisarja("M21R");
  sarjat[rajattu].Codex = 2315;
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  ASSERT_GE(Urheilija(rajattu, 7, "Väärä Ville", "3100001", TILA_FIS_TARKISTUS), 0);
  const int k = Urheilija(sarja_, 7, "Rinne Aamu", "3100002", TILA_FIS_TARKISTUS);
  ASSERT_GE(k, 0);
  Kilpailija_Paikassa(k)->Rank = 4;
  // Bib 8 has the flag but no code and bib 9 a code but no flag; lacking either one is enough to
  // be refused.
  ASSERT_GE(Urheilija(sarja_, 8, "Koodi Puuttuu", "", TILA_FIS_TARKISTUS), 0);
  ASSERT_GE(Urheilija(sarja_, 9, "Tarkistus Puuttuu", "3100003", 0), 0);
  const struct {
    const char* bib;
    const char* nimi;
    const char* sija;
  } tapaukset[] = {{"7", "Rinne Aamu", "4"}, {"8", "Not FIS-active", ""}, {"9", "Not FIS-active", ""},
                   {"10", "Not found", ""}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.bib);
    std::string nimi, sija;
    // Each bib gets a newly opened dialog, so a name or rank from the row before cannot remain in
    // the fields.
    Avaa(0, [&](HWND d) {
      SetDlgItemText(d, FISK_BIB, t.bib);
      pftest::Click(d, FISK_HAE);
      nimi = Teksti(d, FISK_NIMI);
      sija = Teksti(d, FISK_RANK);
    });
    EXPECT_EQ(nimi, t.nimi);
    EXPECT_EQ(sija, t.sija);
  }
}

// Inter 3 of a class with two points does not exist: said, and Inter goes to 0.
TEST_F(FisKomennot, InterBeyondTheClassPointsIsRefused) {
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 10000, 1), 0);
  // The number of points is a separate field of the class and is set here to match the two points
  // added.
  sarjat[sarja_].Intermedpoints = 2;
  ASSERT_GE(Urheilija(sarja_, 7, "Rinne Aamu", "3100002", TILA_FIS_TARKISTUS), 0);
  std::string tila, inter, aika;
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_BIB, "7");
    SetDlgItemText(d, FISK_INTER, "3");
    // A time typed in advance shows that the refused fetch leaves the time field alone.
    SetDlgItemText(d, FISK_TIME, "12:00");
    pftest::Click(d, FISK_HAE);
    tila = Teksti(d, FISK_TILA);
    inter = Teksti(d, FISK_INTER);
    aika = Teksti(d, FISK_TIME);
  });
  EXPECT_EQ(tila, "Intermediate point don't exist!");
  EXPECT_EQ(inter, "0");
  EXPECT_EQ(aika, "12:00");
}

// Inter 2 shows the distance, the elapsed time at the point and the gap to
// the best there; Inter 0 the result and the gap to the class's best, and
// the chosen event is filled again with them.
TEST_F(FisKomennot, FetchFillsTheTimesAndTheChosenEvent) {
  WritePrivateProfileString("FIS_EVENTS", "inter",
                            "<inter i=\"$INTER$\" bib=\"$BIB$\"><time>$TIME$</time><diff>$DIFF$</diff></inter>",
                            ini_polku);
  WritePrivateProfileString("FIS_EVENTS", "dnf", "<dnf bib=\"$BIB$\"$CORR$/>", ini_polku);
  WritePrivateProfileString("FIS_COMMANDS", "clear", "<clear/>", ini_polku);
  WritePrivateProfileString("FIS_COMMANDS", "endrun", "<endrun/>", ini_polku);
  WritePrivateProfileString("FIS_COMMANDS", "message", "<message>$INFO$</message>", ini_polku);
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 10000, 1), 0);
  sarjat[sarja_].Intermedpoints = 2;
  const int eka = Urheilija(sarja_, 3, "Nopea Niilo", "3100001", TILA_FIS_TARKISTUS);
  const int toka = Urheilija(sarja_, 7, "Rinne Aamu", "3100002", TILA_FIS_TARKISTUS);
  // Both indexes are checked before use, because the lines below pass them on as record positions.
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  // Both started 10:30:00; at 10 km 24:10.0 and 25:03.4.
  ASSERT_GE(Aseta_Aikatietue(eka, 10000, 37800000 + 1450000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(toka, 10000, 37800000 + 1503400, AT_VALIAIKA), 0);
  // The totals are 36:40.0 and 37:10.5 in milliseconds. Their difference of 30500 is the 30.5
  // expected for Inter 0.
  Kilpailija_Paikassa(eka)->Totaltime = 2200000;
  Kilpailija_Paikassa(toka)->Totaltime = 2230500;
  Kilpailija_Paikassa(toka)->Rank = 2;
  std::string matka, aika, ero, tapahtuma, loppuaika, loppuero;
  Avaa(0, [&](HWND d) {
    // The event is chosen while bib and times are still empty. The filled text read later can
    // therefore only come from the fetch filling the template again.
    Valitse_Avain(d, FISK_TAPAHTUMAT, "inter");
    SetDlgItemText(d, FISK_BIB, "7");
    SetDlgItemText(d, FISK_INTER, "2");
    pftest::Click(d, FISK_HAE);
    matka = Teksti(d, FISK_MATKA);
    aika = Teksti(d, FISK_TIME);
    ero = Teksti(d, FISK_DIFF);
    tapahtuma = Teksti(d, FISK_KOMENTO);
    // The second fetch overwrites the time and the gap and fills the event again, so the values
    // for Inter 2 have been read by now.
    SetDlgItemText(d, FISK_INTER, "0");
    pftest::Click(d, FISK_HAE);
    loppuaika = Teksti(d, FISK_TIME);
    loppuero = Teksti(d, FISK_DIFF);
    SetDlgItemText(d, FISK_INFO, "Fog on the course");
    EXPECT_FALSE(pftest::SavePicture(d, "fis_komennot.png").empty());
  });
  EXPECT_EQ(matka, "10.0 km");
  EXPECT_EQ(aika, "25:03.4");
  // 1503400 - 1450000 = 53400 ms, shown without minutes as it stays under one minute.
  EXPECT_EQ(ero, "53.4");
  // The raceevent element is not in the template; it is put around an event. The message command
  // in the offline test gets no such wrapper.
  EXPECT_EQ(tapahtuma, "<raceevent><inter i=\"2\" bib=\"7\"><time>25:03.4</time><diff>53.4</diff></inter></raceevent>");
  EXPECT_EQ(loppuaika, "37:10.5");
  EXPECT_EQ(loppuero, "30.5");
}

// Online: the server gets the message with the password and its reply is shown.
TEST_F(FisKomennot, ConnectedSendShowsTheReply) {
  Tcp_Laite palvelin;
  // The connection can be made before Hyvaksy is called, because a listening socket completes it
  // in its backlog.
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
  ASSERT_TRUE(palvelin.Hyvaksy());
  std::snprintf(fis_live.salasana, sizeof fis_live.salasana, "Lumi*25");
  // The reply is written before anything is sent. The test cannot answer in the middle of the
  // click, so the reply has to be waiting in the socket when the dialog reads it.
  ASSERT_TRUE(palvelin.Kirjoita("<ok/>"));
  std::string tila;
  bool ruutu = false;
  Avaa(0, [&](HWND d) {
    ruutu = IsDlgButtonChecked(d, FISK_YHDISTETTY) == BST_CHECKED;
    SetDlgItemText(d, FISK_KOMENTO, "<command><clear/></command>");
    pftest::Click(d, FISK_LAHETA);
    tila = Teksti(d, FISK_TILA);
  });
  EXPECT_TRUE(ruutu);
  EXPECT_EQ(tila, "<ok/>");
  // The sequence starts from 0 because SetUp reset fis_live. Unlike the line in the offline file,
  // the message on the wire has no newline at the end.
  const std::string odotettu = std::string(OTSAKE_ALKU) +
                               "Lumi*25\" sequence=\"0\" timestamp=\"9:05:03\"><command><clear/></command></livetiming>";
  std::string saatu;
  // TCP may deliver the message in pieces, so they are joined until the expected length is
  // reached. An empty read ends the loop, and a message cut short then fails in the comparison.
  while (saatu.size() < odotettu.size()) {
    const std::string pala = palvelin.Lue();
    if (pala.empty()) break;
    saatu += pala;
  }
  EXPECT_EQ(saatu, odotettu);
  // A message that reached the server is not written to the offline file as well.
  EXPECT_EQ(Varatiedosto(), "");
}

// A server that has gone away: the link is marked lost and the box cleared.
TEST_F(FisKomennot, LostLinkIsToldAndUnticked) {
  Tcp_Laite palvelin;
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
  ASSERT_TRUE(palvelin.Hyvaksy());
  // The server closes before the dialog opens, while fis_live still counts the link as up. The
  // loss comes to light only when the message is sent.
  palvelin.Sulje_Yhteys();
  vastaaja.Queue(IDOK);
  std::string tila;
  // Starts as true, so the check below passes only if the box was really read as cleared.
  bool ruutu = true;
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_KOMENTO, "<command><clear/></command>");
    pftest::Click(d, FISK_LAHETA);
    tila = Teksti(d, FISK_TILA);
    ruutu = IsDlgButtonChecked(d, FISK_YHDISTETTY) == BST_CHECKED;
  });
  EXPECT_EQ(tila, "No response from FIS");
  EXPECT_FALSE(ruutu);
  EXPECT_EQ(fis_live.yhdistetty, 0);
}

// Close keeps the sequence number and the date in the class.
TEST_F(FisKomennot, CloseStoresTheSequenceAndTheDate) {
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_SEKVENSSI, "12");
    SetDlgItemText(d, FISK_DAY, "18");
  });
  // The script saves nothing itself; the closing click in Avaa moves the fields into the class.
  // The month and year were not edited and keep their values.
  EXPECT_EQ(sarjat[sarja_].Live_Laskuri, 12);
  EXPECT_EQ(sarjat[sarja_].Racedate_Day, 18);
  EXPECT_EQ(sarjat[sarja_].Racedate_Month, 1);
  EXPECT_EQ(sarjat[sarja_].Racedate_Year, 2026);
}

// A class count of points beyond the table's rows (an old or damaged file)
// does not let Inter read past the table.
TEST_F(FisKomennot, InterBeyondTheTableRowsIsRefused) {
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 10000, 1), 0);
  // Inter 90 is within the claimed 200 points, so comparing with the count alone would accept it.
  // The refusal has to come from the size of the table.
  sarjat[sarja_].Intermedpoints = 200;
  ASSERT_GE(Urheilija(sarja_, 7, "Rinne Aamu", "3100002", TILA_FIS_TARKISTUS), 0);
  std::string tila, inter;
  Avaa(0, [&](HWND d) {
    SetDlgItemText(d, FISK_BIB, "7");
    SetDlgItemText(d, FISK_INTER, "90");
    pftest::Click(d, FISK_HAE);
    tila = Teksti(d, FISK_TILA);
    inter = Teksti(d, FISK_INTER);
  });
  // The count again matches the two real points before the fixture is torn down.
  sarjat[sarja_].Intermedpoints = 2;
  EXPECT_EQ(tila, "Intermediate point don't exist!");
  EXPECT_EQ(inter, "0");
}

// Each shared change is recorded as "class field", in the order the calls arrive. It is global
// because the listener is a plain function pointer and cannot capture anything.
std::vector<std::string> jaetut_kentat;
int Jaettu_Kentta(int sarja, int kentta) {
  jaetut_kentat.push_back(std::to_string(sarja) + " " + std::to_string(kentta));
  return 1;
}
// The slots are filled by position, and only the last one, for a shared field, has a function. A
// slot added or moved in the struct would shift it.
constexpr Tietuemuutosten_Kuuntelija KENTTIEN_JAKO = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, nullptr, Jaettu_Kentta};

// Close: a changed date is counted as a change and goes to the peers; an
// emptied or impossible date leaves the class's own in place.
TEST_F(FisKomennot, CloseSharesAChangedDateAndKeepsAnImpossibleOne) {
  // Day 18 is the one real change. Day 17 equals the stored day and is not shared, and the empty
  // year, month 13 and day 0 leave 17 January 2026 as it was.
  const struct {
    int kentta;
    const char* arvo;
    int vuosi, kuukausi, paiva;
    bool jaettu;
  } tapaukset[] = {
      {FISK_DAY, "18", 2026, 1, 18, true},   {FISK_DAY, "17", 2026, 1, 17, false},
      {FISK_YEAR, "", 2026, 1, 17, false},   {FISK_MONTH, "13", 2026, 1, 17, false},
      {FISK_DAY, "0", 2026, 1, 17, false},
  };
  Rekisteroi_Tietuemuutokset(&KENTTIEN_JAKO);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.kentta) + " " + t.arvo);
    Sarja& s = sarjat[sarja_];
    // The date is set back for each row, since the first row leaves day 18 in the class.
    s.Racedate_Year = 2026;
    s.Racedate_Month = 1;
    s.Racedate_Day = 17;
    jaetut_kentat.clear();
    // Taken before the dialog opens, to tell whether closing it moved the change counter.
    const std::uint32_t ennen = muutoslaskuri;
    Avaa(0, [&](HWND d) { SetDlgItemText(d, t.kentta, t.arvo); });
    EXPECT_EQ(s.Racedate_Year, t.vuosi);
    EXPECT_EQ(s.Racedate_Month, t.kuukausi);
    EXPECT_EQ(s.Racedate_Day, t.paiva);
    if (t.jaettu) {
      // Exactly one entry is expected: a changed day is announced once, with the class index and
      // the field number.
      EXPECT_EQ(jaetut_kentat, (std::vector<std::string>{std::to_string(sarja_) + " 50"}));
      EXPECT_NE(muutoslaskuri, ennen);
    } else {
      EXPECT_TRUE(jaetut_kentat.empty());
    }
  }
  // The registration would outlive this test, so the recording listener is removed before the
  // printout listeners are registered again.
  Rekisteroi_Tietuemuutokset(nullptr);
  Rekisteroi_Tulosteiden_Kuuntelijat();
}

}  // namespace
