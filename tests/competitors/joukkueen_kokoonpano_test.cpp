// The relay team editor JOUKKUEENKOKOONPANO: runners leg by leg, the names
// from the clipboard, the team's bib and class, the exchange of legs and the
// repair of a broken team.
#include "competitors/joukkueen_kokoonpano.h"
#include "competitors/leikepoydan_nimet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

using Rivit = std::vector<std::string>;

// Register lines sorted by licence number (licence, sex, year, name, club, -, -, FIS code, tag).
const char* const REKISTERI =
    "T300;M;1985;Virtanen Ville;Kalevan Kisa;;;3400123;\n"
    "T410;M;1990;M\xe4kinen Matti;Kalevan Kisa;;;;\n"
    "T420;M;1992;M\xe4kinen Matti-Pekka;Vauhti;;;;\n";

// Replaces the clipboard with the given text and returns false if the clipboard cannot be opened
// or does not take the data. With an empty text it is emptied and given nothing, so a reader finds
// no text format at all; TearDown uses this to leave nothing for the next test.
bool Aseta_Leikepoyta(const std::string& teksti) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool ok = true;
  if (!teksti.empty()) {
    // Clipboard data has to be a movable global block, which GHND gives. CF_TEXT carries no
    // length, so its readers look for the terminating NUL; the extra byte makes room for it.
    HGLOBAL lohko = GlobalAlloc(GHND, teksti.size() + 1);
    std::memcpy(GlobalLock(lohko), teksti.c_str(), teksti.size() + 1);
    GlobalUnlock(lohko);
    // A successful SetClipboardData hands the block over to the system, so it must not be freed or
    // written here afterwards.
    ok = SetClipboardData(CF_TEXT, lohko) != nullptr;
  }
  CloseClipboard();
  return ok;
}

// Common ground for the tests of the editor. Records are handled by their index in kilpailijat: a
// team is known by its team record t, J(t, 1), J(t, 2) and so on are its runners, and leg 0 is the
// team record itself. A typical test builds classes and teams, queues answers for the questions,
// opens the dialog with a script and checks the records once it has closed.
class Joukkueenkokoonpano : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone. Without this check the
    // set-up would go on here with a half-built competition.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Joukkuedialogit();
    Rekisteroi_Sarjavalintadialogi();
    // The register, the settings and the send queue are globals that outlive a test, so they are
    // reset both here and in TearDown. Record sharing starts switched off; a test that checks the
    // messages turns it on after building its teams and empties the queue, so what it then reads
    // comes from the editor.
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    viimeisin_sarja = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    // The scripts capture locals of the test by reference. One that was not used must not remain
    // to run in a later test, when those locals are gone.
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    viimeisin_sarja = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Aseta_Leikepoyta("");
    Kisatesti::TearDown();
  }

  // A relay class (its own relay group) and its leg classes "<code>-k".
  int Viesti(const char* koodi, int osuuksia, int jasenia = 0, int ensimmainen_numero = 1) {
    // Returns the index of the relay class, or -1 on failure. The function returns a value, so the
    // ASSERT macros cannot be used in it; hence an EXPECT followed by an explicit return. Callers
    // give the index on to Lisaa_Joukkue, whose result they assert.
    const int v = Tee_Testisarja(koodi, ensimmainen_numero);
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    // A plain assignment, which drops whatever flags the test class had; LiputC below is only
    // added to. The member count is packed into the same word: 0 makes an ordinary relay, while
    // Viesti("PS", 6, 2, 10) is a team sprint in which two members run six legs in turn.
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE |
               (static_cast<std::uint32_t>(jasenia) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // The group number ties the leg classes to their own relay, so two relays in one test stay
    // apart. The increment comes first, so the groups are 1, 2 and so on, and 0 is not given out.
    s.RelayGroup = static_cast<std::uint16_t>(++ryhma_);
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(k);
      // The leg classes are made straight after the relay class and in leg order.
      // RikkinainenJoukkueKorjataanHeti counts on this when it expects leg 2 in class v + 2, so no
      // other class may be created in between.
      const int o = Tee_Testisarja(osa.c_str(), ensimmainen_numero);
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = s.RelayGroup;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
    }
    return v;
  }

  // There is no range check. J gives a negative number for a leg without a runner, so where a leg
  // may be missing its index has to be tested before it is passed here.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Nimi(int karsina) { return Kentan_Teksti(K(karsina).Name, sizeof K(karsina).Name); }
  static int J(int t, int osuus) { return Hae_Osuuden_Juoksija(t, osuus); }
  static void Anna_Nimi(int karsina, const char* nimi) { Kopioi_Teksti_Kenttaan(K(karsina).Name, nimi, 32); }
  // The licence is stored packed, and the buffer has room for two characters per byte and the NUL.
  // The text comes out without the register's letter: the line T300 is compared as "300".
  static std::string Lisenssi(int k) {
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, K(k).Lisence, LISENSSIN_PITUUS);
    return teksti;
  }

  // The dialog is modal, so the script must be in place before it is opened and runs while
  // DialogBoxParam is still waiting. Checks of the controls belong inside the script, and checks
  // of what was finally stored after Avaa returns. The index may be a team record, one of its
  // runners, or -1 to open without a team.
  INT_PTR Avaa(int karsina, std::function<void(HWND)> skripti) {
    pftest::OnDialog("JOUKKUEENKOKOONPANO", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "JOUKKUEENKOKOONPANO", nullptr, DlgJoukkueenkokoonpano, karsina);
  }
  // LB_SETCURSEL moves the selection without telling the parent window, so the notification a
  // user's click would cause is sent by hand. Without it the editor would go on showing the old
  // row.
  static void Valitse_Rivi(HWND d, int lista, int rivi) {
    SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
  }
  // Unlike a list selection, a text set by program makes an edit field report the change itself.
  // That is why the tests can expect the save buttons to become enabled right after this call.
  static void Aseta(HWND d, int id, const char* teksti) { SetDlgItemText(d, id, teksti); }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }

  // Last relay group given out. Every test gets a new fixture object, so the numbering starts
  // afresh.
  int ryhma_ = 0;
};

// ---- Runners ---------------------------------------------------------------------------

// Leg 5 of a two-member team sprint is member 1's third run: the edit goes to
// member 1 and is copied to its legs 1, 3 and 5, each leg sent as one update.
TEST_F(Joukkueenkokoonpano, ParisprintinOsuusMuuttaaJasentaJaSenOsuuksia) {
  const int p = Viesti("PS", 6, 2, 10);
  // The arguments after the bib are the club and then the team's name, here "Kiri" and "Kiri 1".
  const int t = Lisaa_Joukkue(p, 12, "Kiri", "Kiri 1", 0, 0);
  ASSERT_GE(t, 0);
  // With two members the odd legs are member 1's and the even ones member 2's. The repeated legs
  // are named by hand so that the team is consistent before the edit.
  for (int osuus = 1; osuus <= 6; ++osuus) Anna_Nimi(J(t, osuus), osuus % 2 ? "Aalto Aki" : "Berg Bea");
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  // The answer No is for the question at closing. It concerns the team-level save; the runner was
  // already stored by "Muutos OK" and so survives it.
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JUOKSIJAT).size(), 6u);
    // List rows count from 0 and legs from 1, so row 4 is leg 5.
    Valitse_Rivi(d, JK_JUOKSIJAT, 4);
    EXPECT_EQ(Teksti(d, JK_OSUUS), "5");
    EXPECT_EQ(Teksti(d, JK_JUOKSIJAN_NIMI), "Aalto Aki");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_MUUTOS_OK)));
    Aseta(d, JK_JUOKSIJAN_NIMI, "Aalto Antti");
    Aseta(d, JK_SYNTYMAVUOSI, "1994");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, JK_MUUTOS_OK)));
    pftest::Click(d, JK_MUUTOS_OK);
    // "Auto": the next leg is shown.
    EXPECT_EQ(Teksti(d, JK_OSUUS), "6");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_MUUTOS_OK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, JK_TALLETA)));
    // The first four characters are taken from the row itself, so the check pins down just the
    // name that follows them and leaves the layout of the row's beginning open.
    EXPECT_EQ(Listaruudun_Teksti(d, JK_JUOKSIJAT, 4), Listaruudun_Teksti(d, JK_JUOKSIJAT, 4).substr(0, 4) + "Aalto Antti");
  });
  // Closing asks about the team-level save the edit enabled.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Talletanko joukkueen muutokset");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  for (int osuus : {1, 3, 5}) {
    SCOPED_TRACE(osuus);
    EXPECT_EQ(Nimi(J(t, osuus)), "Aalto Antti");
    EXPECT_EQ(K(J(t, osuus)).Yearofbirth, 1994);
  }
  for (int osuus : {2, 4, 6}) EXPECT_EQ(Nimi(J(t, osuus)), "Berg Bea");
  // Field 99 is the name and 14 the birth year. The repeated legs 3 and 5 are sent before the
  // member's own leg 1. The bib is 100 times the member plus the team's bib, 100 * 1 + 12 = 112,
  // and so the same on the three legs, which differ by class.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Update PS-3 112: 99 14", "kilpailija Update PS-5 112: 99 14",
                                              "kilpailija Update PS-1 112: 99 14"}));
}

// The spin on the anchor upward exchanges it with leg 1; with no runner
// selected nothing moves.
TEST_F(Joukkueenkokoonpano, AnkkuriVaihtuuEnsimmaiseenOsuuteen) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 5, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  // The record indexes are taken before the exchange, so that the checks after it can tell a
  // runner moving between records from records changing their legs.
  const int a = J(t, 1), c = J(t, 3);
  Anna_Nimi(a, "Aalto Aki");
  Anna_Nimi(J(t, 2), "Berg Bo");
  Anna_Nimi(c, "Carlsson Cid");
  Avaa(t, [&](HWND d) {
    SendDlgItemMessage(d, JK_JUOKSIJAT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::ClickUpDown(GetDlgItem(d, JK_NUOLET), true);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Valitse vaihdettava urheilija");
    EXPECT_EQ(Nimi(c), "Carlsson Cid");
    // Row 2 is leg 3, the last one. A step up would give leg 4, which is past the three legs, so
    // it turns to leg 1. The selection follows the runner, which is why the leg field then reads
    // 1.
    Valitse_Rivi(d, JK_JUOKSIJAT, 2);
    pftest::ClickUpDown(GetDlgItem(d, JK_NUOLET), true);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Osuusnumerot vaihdettu");
    EXPECT_EQ(Teksti(d, JK_OSUUS), "1");
  });
  EXPECT_EQ(Nimi(a), "Carlsson Cid");
  EXPECT_EQ(Nimi(c), "Aalto Aki");
  EXPECT_EQ(K(a).Legno, 1);  // legs and bibs stay
  EXPECT_EQ(K(c).Legno, 3);
}

// A team sprint whose member count passes its legs turns within its legs:
// the spin never reaches a record outside the team.
TEST_F(Joukkueenkokoonpano, ParisprintinVaihtoPysyyOsuuksilla) {
  const int muu = Tee_Testisarja("H21", 1);
  ASSERT_GE(muu, 1);
  const int m = Lisaa_Kilpailija(muu, 1, "Muu Mikko", 0);
  // The outsider is required to be record 0, ahead of the team's records. Its name is checked at
  // the end to show that the exchange did not touch it.
  ASSERT_EQ(m, 0);
  // Three members but two legs. Leg 2 moved up would be leg 3, within the member count but without
  // a record, so the turn has to follow the smaller number: 2 + 1 passes 2 and gives leg 1.
  const int v = Viesti("PS", 2, 3, 10);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  const int a = J(t, 1), b = J(t, 2);
  Anna_Nimi(a, "Aalto Aki");
  Anna_Nimi(b, "Berg Bo");
  Avaa(t, [&](HWND d) {
    Valitse_Rivi(d, JK_JUOKSIJAT, 1);
    pftest::ClickUpDown(GetDlgItem(d, JK_NUOLET), true);
    EXPECT_EQ(Teksti(d, JK_OSUUS), "1");
  });
  EXPECT_EQ(Nimi(m), "Muu Mikko");
  EXPECT_EQ(Nimi(a), "Berg Bo");
  EXPECT_EQ(Nimi(b), "Aalto Aki");
}

// In a team sprint only the members' own legs exchange, turning within them;
// the repeated legs follow the members.
TEST_F(Joukkueenkokoonpano, ParisprintinVaihtoVainAlkuosuuksilla) {
  const int v = Viesti("PS", 4, 2, 10);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  for (int osuus = 1; osuus <= 4; ++osuus) Anna_Nimi(J(t, osuus), osuus % 2 ? "Aalto Aki" : "Berg Bo");
  Avaa(t, [&](HWND d) {
    // Row 2 is leg 3, member 1's second run. Exchanging a repeated leg by itself would break the
    // pattern of members, so it is refused and the names stay.
    Valitse_Rivi(d, JK_JUOKSIJAT, 2);
    pftest::ClickUpDown(GetDlgItem(d, JK_NUOLET), true);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Parisprintiss\xe4 vaihto vain alkuosuuksilla");
    EXPECT_EQ(Nimi(J(t, 3)), "Aalto Aki");
    // Leg 2 is the last of the members' own legs. One step up turns to leg 1 and not to leg 3,
    // although the team has four legs. Legs 3 and 4 then receive the exchanged names as well, as
    // the checks after the dialog show.
    Valitse_Rivi(d, JK_JUOKSIJAT, 1);
    pftest::ClickUpDown(GetDlgItem(d, JK_NUOLET), true);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Osuusnumerot vaihdettu");
    EXPECT_EQ(Teksti(d, JK_OSUUS), "1");
  });
  EXPECT_EQ(Nimi(J(t, 1)), "Berg Bo");
  EXPECT_EQ(Nimi(J(t, 2)), "Aalto Aki");
  EXPECT_EQ(Nimi(J(t, 3)), "Berg Bo");
  EXPECT_EQ(Nimi(J(t, 4)), "Aalto Aki");
}

// A new FIS code in a skiing class clears the checked FIS points; an edit
// keeping the code keeps them.
TEST_F(Joukkueenkokoonpano, UusiFiskoodiNollaaPisteet) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  for (int osuus = 1; osuus <= 2; ++osuus) {
    Kilpailija& j = K(J(t, osuus));
    // The sport is set on the leg class, because that is the class a runner's ClassID points to.
    sarjat[j.ClassID].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    Kopioi_Teksti_Kenttaan(j.Fiscode, "3400111", sizeof j.Fiscode);
    j.Fispoints = 55.5f;
    j.Flags |= TILA_FIS_TARKISTUS;
  }
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_FISKOODI, "3400222");
    // The editor opens on leg 1, and storing the change moves it on to leg 2. The second half of
    // the script therefore edits the other runner without selecting a row.
    pftest::Click(d, JK_MUUTOS_OK);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "FIS-pisteet nollattu");
    EXPECT_EQ(Teksti(d, JK_OSUUS), "2");
    // The message is emptied by hand so that the text left from leg 1 cannot be mistaken for one
    // caused by the next edit.
    Aseta(d, JK_VIESTI, "");
    Aseta(d, JK_JUOKSIJAN_NIMI, "Berg Bo");
    pftest::Click(d, JK_MUUTOS_OK);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "");
  });
  const Kilpailija& a = K(J(t, 1));
  EXPECT_EQ(Kentan_Teksti(a.Fiscode, sizeof a.Fiscode), "3400222");
  // Cleared points are stored as 999, not as zero, and the mark of checked points goes with them.
  EXPECT_EQ(a.Fispoints, 999.0f);
  EXPECT_EQ(a.Flags & TILA_FIS_TARKISTUS, 0u);
  const Kilpailija& b = K(J(t, 2));
  EXPECT_EQ(Nimi(J(t, 2)), "Berg Bo");
  EXPECT_EQ(b.Fispoints, 55.5f);
  EXPECT_NE(b.Flags & TILA_FIS_TARKISTUS, 0u);
}

// A changed runner is offered for saving before another team is shown.
TEST_F(Joukkueenkokoonpano, OsuusmuutosKysytaanEnnenToistaJoukkuetta) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  const int u = Lisaa_Joukkue(v, 4, "Vauhti", "Vauhti", 0, 0);
  ASSERT_GE(t, 0);
  ASSERT_GE(u, 0);
  pftest::ScriptedResponder vastaaja;
  // The answers are used in the order they are queued: Yes stores the runner, No declines the
  // team-level save that storing a runner enables. The No does not undo the runner, as the last
  // check shows.
  vastaaja.Queue(IDYES);
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_JUOKSIJAN_NIMI, "Aalto Aki");
    Valitse_Rivi(d, JK_JOUKKUEET, 1);
    EXPECT_EQ(Teksti(d, JK_NIMI), "Vauhti");
    EXPECT_EQ(Teksti(d, JK_OSUUS), "1");
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Talletanko osuusmuutokset");
  EXPECT_EQ(vastaaja.shown[1].text, "Talletanko joukkueen muutokset");
  EXPECT_EQ(Nimi(J(t, 1)), "Aalto Aki");
}

// A new club goes to the team record and every runner (field 102 each);
// "Jää kisasta pois" marks the whole team.
TEST_F(Joukkueenkokoonpano, JoukkuemuutosViedaanJuoksijoille) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  // No answer is queued, as no question is expected: after "&Talleta Joukkuemuutos" the save
  // button is disabled again and the dialog closes without asking.
  pftest::ScriptedResponder vastaaja;
  Avaa(t, [&](HWND d) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_TALLETA)));
    Aseta(d, JK_SEURA, "Kalevan Kisa");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, JK_TALLETA)));
    pftest::Click(d, JK_POIS);
    pftest::Click(d, JK_TALLETA);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_TALLETA)));
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  // Leg 0 is the team record, so the loop covers the team and both runners.
  for (int osuus = 0; osuus <= 2; ++osuus) {
    SCOPED_TRACE(osuus);
    EXPECT_EQ(Kentan_Teksti(K(J(t, osuus)).Clubname, 36), "Kalevan Kisa");
    EXPECT_NE(K(J(t, osuus)).Flags & TILA_DNS, 0u);
  }
  // The runners' club messages are searched for anywhere in the queue, which leaves their order
  // and any further messages open. The team record's own message must be the last, with the club
  // and the withdrawal together. The bibs follow the leg: 103 is leg 1 and 203 leg 2 of team 3.
  const Rivit jono = Jonotetut_Tietuesanomat();
  EXPECT_NE(std::find(jono.begin(), jono.end(), "kilpailija Update VIESTI-1 103: 102"), jono.end());
  EXPECT_NE(std::find(jono.begin(), jono.end(), "kilpailija Update VIESTI-2 203: 102"), jono.end());
  ASSERT_FALSE(jono.empty());
  EXPECT_EQ(jono.back(), "kilpailija Update VIESTI 3: 102 109");
}

// Saving the runner first (the question of "&Talleta Joukkuemuutos") keeps
// the team's own edits: both the runner and the team change.
TEST_F(Joukkueenkokoonpano, OsuusmuutosEiKumoaJoukkueenMuutoksia) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa(t, [&](HWND d) {
    // The team's fields are changed first and the runner last, so both kinds of change are pending
    // when the team is saved. Storing the runner must not load the team's fields again from the
    // record, or "Kiri 2" and the new club would be lost before they are saved.
    Aseta(d, JK_NIMI, "Kiri 2");
    Aseta(d, JK_SEURA, "Kalevan Kisa");
    pftest::Click(d, JK_ULKOPUOLINEN);
    Aseta(d, JK_JUOKSIJAN_NIMI, "Aalto Aki");
    pftest::Click(d, JK_TALLETA);
    EXPECT_EQ(Teksti(d, JK_NIMI), "Kiri 2");
    EXPECT_EQ(Teksti(d, JK_SEURA), "Kalevan Kisa");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Talletanko osuusmuutokset");
  EXPECT_EQ(Nimi(J(t, 1)), "Aalto Aki");
  EXPECT_EQ(Nimi(t), "Kiri 2");
  for (int osuus = 0; osuus <= 2; ++osuus) {
    SCOPED_TRACE(osuus);
    EXPECT_EQ(Kentan_Teksti(K(J(t, osuus)).Clubname, 36), "Kalevan Kisa");
    EXPECT_NE(K(J(t, osuus)).Flags & TILA_ULKOPUOLINEN, 0u);
  }
}

// A team record whose empty club is NULs (as read from a file) keeps its
// runners' own clubs when only the team's name is saved.
TEST_F(Joukkueenkokoonpano, NimenTallennusEiMuutaJuoksijoidenSeuroja) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  std::memset(K(t).Clubname, 0, sizeof K(t).Clubname);
  Kopioi_Teksti_Kenttaan(K(J(t, 1)).Clubname, "Oma Seura", 36);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_NIMI, "Kiri 2");
    pftest::Click(d, JK_TALLETA);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Nimi(t), "Kiri 2");
  EXPECT_EQ(Kentan_Teksti(K(J(t, 1)).Clubname, 36), "Oma Seura");
  // The whole queue is compared: one message, the team record's name. A message with field 102
  // would mean that the empty club was taken for a changed one and spread to the runners.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{"kilpailija Update VIESTI 3: 99"}));
}

// A relay whose last runner is missing shows "Kokoonpanossa virhe"; a team
// sprint gets its missing repeated legs instead.
struct Vajaatapaus {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* nimi;
  // 0 gives an ordinary relay, a larger number a team sprint.
  int jasenia;
  std::size_t riveja;
  const char* viesti;
};

// Uses the editor's fixture once for each kind of team in the value list below.
class VajaaJoukkue : public Joukkueenkokoonpano, public ::testing::WithParamInterface<Vajaatapaus> {};

TEST_P(VajaaJoukkue, Naytetaan) {
  const Vajaatapaus c = GetParam();
  const int v = Viesti("VAJAA", 4, c.jasenia);
  // Creates the team with two of its four legs. In the team sprint these are both members' own
  // legs, and legs 3 and 4 can be derived from them; in the relay nobody is known for the missing
  // ones.
  const int t = Perusta_Joukkueen_Tietueet(v, 2, 33);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);  // "Onko virhe?": not a fault
  Avaa(t, [&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JUOKSIJAT).size(), c.riveja);
    EXPECT_EQ(Teksti(d, JK_VIESTI), c.viesti);
  });
  // Leg 4 must exist afterwards in the team sprint alone. In the relay the answer No leaves the
  // team as short as it was.
  EXPECT_EQ(J(t, 4) >= 0, c.jasenia > 0);
}

INSTANTIATE_TEST_SUITE_P(Lajit, VajaaJoukkue,
                         ::testing::Values(Vajaatapaus{"Viesti", 0, 2, "Kokoonpanossa virhe"},
                                           Vajaatapaus{"Parisprintti", 2, 4, ""}),
                         [](const auto& i) { return std::string(i.param.nimi); });

// A team whose records do not assemble is repaired when it is shown: the
// missing runner is added in its leg class and sent as an insert.
TEST_F(Joukkueenkokoonpano, RikkinainenJoukkueKorjataanHeti) {
  const int v = Viesti("VIESTI", 3);
  const int t = Lisaa_Joukkue(v, 6, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  // Deleting a runner's record directly leaves a hole at leg 2 while legs 1 and 3 remain, so the
  // team no longer assembles.
  ASSERT_GE(Poista_Kilpailija(J(t, 2), 1, 0), 0);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);  // "Onko virhe?"
  vastaaja.Queue(IDOK);   // the missing leg
  Avaa(t, [&](HWND d) {
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JUOKSIJAT).size(), 3u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_JASENET)));
  });
  // The added runner is a new record, so its index is asked again. It gets the stand-by name "U",
  // the team's club and the bib of its leg, 2 * 100 + 6 = 206.
  const int uusi = J(t, 2);
  ASSERT_GE(uusi, 0);
  EXPECT_EQ(Nimi(uusi), "U");
  EXPECT_EQ(K(uusi).ClassID, v + 2);
  EXPECT_EQ(K(uusi).Bib, 206);
  EXPECT_EQ(Kentan_Teksti(K(uusi).Clubname, 36), "Kiri");
  const Rivit jono = Jonotetut_Tietuesanomat();
  ASSERT_FALSE(jono.empty());
  // The first 27 characters are exactly "kilpailija Insert VIESTI-2 " with its last space. What
  // follows in the message is left unchecked.
  EXPECT_EQ(jono[0].substr(0, 27), "kilpailija Insert VIESTI-2 ");
}

// ---- Register searches -----------------------------------------------------------------

struct Hakutapaus {
  const char* nimi;
  const char* viesti;
  std::size_t riveja;
  const char* lisenssi;  // the licence field afterwards
};

class Nimihaku : public Joukkueenkokoonpano, public ::testing::WithParamInterface<Hakutapaus> {};

TEST_P(Nimihaku, Rekisterista) {
  const Hakutapaus c = GetParam();
  // The file is written before the dialog is opened. SetUp has closed the register, so the search
  // does not go to one left open by an earlier test.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  // Enough answers for any questions at closing about the typed name. The number asked is not
  // checked, as this test is about the search.
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_JUOKSIJAN_NIMI, c.nimi);
    pftest::Click(d, JK_NIMIHAKU);
    EXPECT_EQ(Teksti(d, JK_VIESTI), c.viesti);
    EXPECT_EQ(Listaruudun_Rivit(d, JK_HAKUTULOKSET).size(), c.riveja);
    EXPECT_EQ(Teksti(d, JK_LISENSSI), c.lisenssi);
  });
}

// "Vi" is refused before searching. "Virtanen Ville" fits one line, whose licence is filled in at
// once. "M\xe4kinen" is the beginning of two names, so the user must choose and the licence stays
// empty. The \x escapes are single bytes; an escape swallows any hex digits after it, so a name
// where a digit or a letter from a to f comes next needs its literal split.
INSTANTIATE_TEST_SUITE_P(Nimet, Nimihaku,
                         ::testing::Values(Hakutapaus{"Vi", "Liian lyhyt nimi", 0, ""},
                                           Hakutapaus{"Virtanen Ville", "", 1, "300"},
                                           Hakutapaus{"M\xe4kinen", "Valitse alapuolen listasta oikea", 2, ""},
                                           Hakutapaus{"Korhonen", "Uusi haku, t\xe4ll\xe4 ei l\xf6ytynyt", 0, ""}));

// A register line chosen from the results looks its licence up and fills
// the runner; "Muutos OK" stores it with the register's sex letter.
TEST_F(Joukkueenkokoonpano, HakutuloksenValintaTayttaaJuoksijan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_JUOKSIJAN_NIMI, "M\xe4kinen");
    pftest::Click(d, JK_NIMIHAKU);
    // Row 1 is the second hit, licence 420. Selecting it is enough to fill the fields, but the
    // record changes first at "Muutos OK".
    Valitse_Rivi(d, JK_HAKUTULOKSET, 1);
    EXPECT_EQ(Teksti(d, JK_LISENSSI), "420");
    EXPECT_EQ(Teksti(d, JK_JUOKSIJAN_NIMI), "M\xe4kinen Matti-Pekka");
    EXPECT_EQ(Teksti(d, JK_SYNTYMAVUOSI), "1992");
    pftest::Click(d, JK_MUUTOS_OK);
  });
  const int a = J(t, 1);
  EXPECT_EQ(Nimi(a), "M\xe4kinen Matti-Pekka");
  EXPECT_EQ(Lisenssi(a), "420");
  EXPECT_EQ(K(a).Yearofbirth, 1992);
  EXPECT_EQ(K(a).Gender, 'M');
  EXPECT_EQ(Kentan_Teksti(K(a).Clubname, 36), "Kiri");  // the team's club, not the register's
}

// The FIS-list search takes the surname of the federation form; a chosen
// line gives its FIS code, the file's first line too.
TEST_F(Joukkueenkokoonpano, FisListanNimihaku) {
  // The lines give the birth date in three forms: year first, day first and the year alone. The
  // file has no heading line, so its first line is a real skier and must be found like the others.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"),
                                "L;3420999;SADE;Kaisa;1999-11-02;SWE;x;CC;x;x;x;x;IFK Ume\xe5;45.00;x;20.00\r\n"
                                "M;3420321;RINNE;Aamu;05.03.1998;FIN;x;CC;x;x;x;x;Kalevan Kisa;120.50;x;80.20\r\n"
                                "M;3420555;RINNEKANGAS;Aki;1990;FIN;x;CC;x;x;x;x;Vuokatti;10.00;x;5.00\r\n"));
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_LISENSSI, "77");
    // The last word is taken as the surname and matched from the beginning without regard to case.
    // "Rinne" therefore finds both RINNE and RINNEKANGAS, and the first name does not narrow the
    // result.
    Aseta(d, JK_JUOKSIJAN_NIMI, "Aamu Rinne");
    pftest::Click(d, JK_NIMIHAKU_FIS);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Valitse alapuolen listasta oikea");
    EXPECT_EQ(Listaruudun_Rivit(d, JK_HAKUTULOKSET), (Rivit{"3420321; RINNE Aamu", "3420555; RINNEKANGAS Aki"}));
    Valitse_Rivi(d, JK_HAKUTULOKSET, 1);
    EXPECT_EQ(Teksti(d, JK_FISKOODI), "3420555");
    Aseta(d, JK_JUOKSIJAN_NIMI, "Kaisa Sade");
    pftest::Click(d, JK_NIMIHAKU_FIS);
    // A single hit gives its code without being chosen. The field is then emptied and the same row
    // selected, to show that choosing the file's first line works too.
    EXPECT_EQ(Teksti(d, JK_FISKOODI), "3420999");
    Aseta(d, JK_FISKOODI, "");
    Valitse_Rivi(d, JK_HAKUTULOKSET, 0);
    EXPECT_EQ(Teksti(d, JK_FISKOODI), "3420999");
    // The licence typed at the start is still there: the FIS list supplies the FIS code and leaves
    // the licence alone.
    EXPECT_EQ(Teksti(d, JK_LISENSSI), "77");
  });
}

// Opened with a runner, the editor shows the runner's team; "&Nimifixaus"
// keeps the first and last words in title case; the unpaid-lines box is saved.
TEST_F(Joukkueenkokoonpano, AvausJuoksijallaJaNimifixaus) {
  const int v = Viesti("VIESTI", 2);
  ASSERT_GE(Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0), 0);
  const int t = Lisaa_Joukkue(v, 4, "Vauhti", "Vauhti", 0, 0);
  ASSERT_GE(t, 0);
  Anna_Nimi(J(t, 2), "Varalla");
  // The file and the variable are deliberately set apart, 1 and 0. The ticked box then shows that
  // the editor reads the file when it opens.
  WritePrivateProfileString("Lisenssit", "Active", "1", ini_polku);
  lisenssiasetukset.Active = 0;  // the stored setting is shown
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa(J(t, 2), [&](HWND d) {
    EXPECT_EQ(Teksti(d, JK_NIMI), "Vauhti");
    // The row has the bib right-aligned to three places, followed by two texts divided by a
    // semicolon. The selected row must be the second team, the one the runner belongs to.
    EXPECT_EQ(Listaruudun_Teksti(d, JK_JOUKKUEET, static_cast<int>(SendDlgItemMessage(d, JK_JOUKKUEET, LB_GETCURSEL, 0, 0))),
              "  4 Vauhti;Vauhti");
    EXPECT_TRUE(IsDlgButtonChecked(d, JK_AUTO) == BST_CHECKED);
    Aseta(d, JK_JUOKSIJAN_NIMI, "aalto  aki  antero");
    pftest::Click(d, JK_NIMIFIXAUS);
    EXPECT_EQ(Teksti(d, JK_JUOKSIJAN_NIMI), "Aalto Antero");
    EXPECT_TRUE(IsDlgButtonChecked(d, JK_MAKSAMATTOMAT) == BST_CHECKED);
    pftest::Click(d, JK_MAKSAMATTOMAT);
    // Clicking the box is not a change of the team, so the save button stays disabled. The setting
    // still reaches both the variable and the file, although the question about the runner is
    // answered No.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, JK_TALLETA)));
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Talletanko osuusmuutokset");
  EXPECT_EQ(Nimi(J(t, 2)), "Varalla");
  EXPECT_EQ(lisenssiasetukset.Active, 0);
  char arvo[8] = "";
  GetPrivateProfileString("Lisenssit", "Active", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::string(arvo), "0");
}

// "&Seuraava" and "&Edellinen" go round the relay classes only; the title is
// the class's list text. Without classes for teams the editor closes at once.
TEST_F(Joukkueenkokoonpano, ViestisarjatVuorotellen) {
  const int a = Viesti("AVIESTI", 2);
  // An individual class is put between the two relays, as are the first relay's leg classes. Going
  // from one relay to the next has to step over them all.
  ASSERT_GT(Tee_Testisarja("H21"), 0);
  const int b = Viesti("BVIESTI", 3);
  ASSERT_GE(Lisaa_Joukkue(a, 1, "Kiri", "Kiri", 0, 0), 0);
  ASSERT_GE(Lisaa_Joukkue(b, 2, "Vauhti", "Vauhti", 0, 0), 0);
  // Opened with -1, the editor has no team to start from and shows the class used last.
  viimeisin_sarja = a;
  char otsikko[120];
  Sarjan_Listateksti(b, otsikko);
  Avaa(-1, [&](HWND d) {
    EXPECT_EQ(Teksti(d, JK_NIMI), "Kiri");
    pftest::Click(d, JK_SEURAAVA);
    EXPECT_EQ(Teksti(d, JK_NIMI), "Vauhti");
    EXPECT_EQ(Teksti(d, JK_SARJA), "BVIESTI");
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JUOKSIJAT).size(), 3u);
    char teksti[120] = "";
    GetWindowText(d, teksti, sizeof teksti);
    EXPECT_EQ(std::string(teksti), otsikko);
    // From the last relay the next one is the first again, and from the first the previous one is
    // the last.
    pftest::Click(d, JK_SEURAAVA);
    EXPECT_EQ(Teksti(d, JK_NIMI), "Kiri");
    pftest::Click(d, JK_EDELLINEN);
    EXPECT_EQ(Teksti(d, JK_NIMI), "Vauhti");
  });
}

TEST_F(Joukkueenkokoonpano, IlmanJoukkuesarjojaSuljetaan) {
  ASSERT_GT(Tee_Testisarja("H21"), 0);
  // A dialog left open by its script would be cancelled instead.
  EXPECT_EQ(Avaa(-1, [](HWND) {}), 0);
}

// Enter in the licence field looks the number up in the register.
TEST_F(Joukkueenkokoonpano, EnterHakeeLisenssin) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_LISENSSI, "300");
    // The focus has to be in the licence field, because what Enter does in a dialog depends on
    // where the focus is. The second search uses the button instead, so both ways are covered.
    SetFocus(GetDlgItem(d, JK_LISENSSI));
    pftest::PressKey(GetDlgItem(d, JK_LISENSSI), VK_RETURN);
    EXPECT_EQ(Teksti(d, JK_JUOKSIJAN_NIMI), "Virtanen Ville");
    EXPECT_EQ(Teksti(d, JK_FISKOODI), "3400123");
    EXPECT_EQ(Teksti(d, JK_SYNTYMAVUOSI), "1985");
    Aseta(d, JK_LISENSSI, "999");
    pftest::Click(d, JK_HAE_LISENSSI);
    EXPECT_EQ(Teksti(d, JK_VIESTI), "Uusi haku, t\xe4ll\xe4 ei l\xf6ytynyt");
  });
}

// ---- Names from the clipboard ------------------------------------------------------------

struct Leiketapaus {
  const char* leike;
  // Size of the buffer given to the function, the terminating NUL included. It must not exceed the
  // 64 bytes the test has.
  int koko;
  const char* nimet;
};

class LeikepoydanNimet : public Joukkueenkokoonpano, public ::testing::WithParamInterface<Leiketapaus> {};

TEST_P(LeikepoydanNimet, Erottimet) {
  const Leiketapaus c = GetParam();
  ASSERT_TRUE(Aseta_Leikepoyta(c.leike));
  // The buffer starts with a text that is in none of the expected results, so a call that left it
  // untouched would fail.
  char puskuri[64] = "x";
  const int pituus = Lue_Leikepoydan_Nimet(nullptr, puskuri, c.koko);
  EXPECT_EQ(std::string(puskuri), c.nimet);
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(c.nimet)));
}

// Semicolons, tabs, commas, line ends and quotes divide names, and a run of them counts as one. A
// single blank belongs to the name but two divide it: "Cid  Carl" becomes "Cid;Carl". A buffer of
// 8 bytes cuts the text to 7 characters and the NUL, "Aalto A".
INSTANTIATE_TEST_SUITE_P(
    Tekstit, LeikepoydanNimet,
    ::testing::Values(Leiketapaus{"Virtanen Ville;M\xe4kinen Matti\tKorhonen Kalle", 64,
                                  "Virtanen Ville;M\xe4kinen Matti;Korhonen Kalle"},
                      Leiketapaus{"  \r\n\"Aalto Aki\",\t,Berg Bo\r\nCid  Carl\r\n", 64, "Aalto Aki;Berg Bo;Cid;Carl"},
                      Leiketapaus{"Aalto Aki;Berg Bo", 8, "Aalto A"}, Leiketapaus{"", 64, ""}));

// Three names fill legs 1-3; the one name with exactly one register line takes
// its licence, FIS code and birth year, sent as 101, 12, 14 and 99.
TEST_F(Joukkueenkokoonpano, LeikepoydanNimetOsuuksille) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  const int v = Viesti("V4", 4);
  const int t = Lisaa_Joukkue(v, 7, "Kalevan Kisa", "Kalevan Kisa 1", 0, 0);
  ASSERT_GE(t, 0);
  Anna_Nimi(J(t, 4), "Ankkuri Antti");
  // Three names for four legs: the runner named on leg 4 must keep his place.
  ASSERT_TRUE(Aseta_Leikepoyta("Virtanen Ville;M\xe4kinen Matti\tKorhonen Kalle"));
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::ScriptedResponder vastaaja;
  Avaa(t, [&](HWND d) {
    pftest::Click(d, JK_LEIKEPOYTA);
    // The hits of all the names are gathered in one list. "M\xe4kinen Matti" is also the beginning
    // of "M\xe4kinen Matti-Pekka" and so gives two lines; a full match is not preferred over a
    // longer name. Korhonen has none.
    EXPECT_EQ(Listaruudun_Rivit(d, JK_HAKUTULOKSET),
              (Rivit{"300; Virtanen Ville; Kalevan Kisa", "410; M\xe4kinen Matti; Kalevan Kisa",
                     "420; M\xe4kinen Matti-Pekka; Vauhti"}));
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  const int a = J(t, 1), b = J(t, 2), c = J(t, 3);
  EXPECT_EQ(Nimi(a), "Virtanen Ville");
  EXPECT_EQ(Lisenssi(a), "300");
  EXPECT_EQ(Kentan_Teksti(K(a).Fiscode, 10), "3400123");
  EXPECT_EQ(K(a).Yearofbirth, 1985);
  EXPECT_EQ(Nimi(b), "M\xe4kinen Matti");
  EXPECT_EQ(Lisenssi(b), "");  // two register lines: none taken
  EXPECT_EQ(Nimi(c), "Korhonen Kalle");
  EXPECT_EQ(Nimi(J(t, 4)), "Ankkuri Antti");
  // A runner is sent as one message holding the fields that changed. The two without a register
  // line of their own send just the name, 99, and the untouched leg 4 sends nothing.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{"kilpailija Update V4-1 107: 101 12 14 99", "kilpailija Update V4-2 207: 99",
                   "kilpailija Update V4-3 307: 99"}));
}

// A cell of blanks between two names is no name: no runner is blanked and
// the register is not listed whole for it.
TEST_F(Joukkueenkokoonpano, LeikepoydanTyhjaNimiOhitetaan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  const int v = Viesti("V3", 3);
  const int t = Lisaa_Joukkue(v, 7, "Kalevan Kisa", "Kalevan Kisa 1", 0, 0);
  ASSERT_GE(t, 0);
  Anna_Nimi(J(t, 3), "Carlsson Cid");
  ASSERT_TRUE(Aseta_Leikepoyta("Virtanen Ville\t  \tKorhonen Kalle"));
  pftest::ScriptedResponder vastaaja;
  Avaa(t, [&](HWND d) {
    pftest::Click(d, JK_LEIKEPOYTA);
    EXPECT_EQ(Listaruudun_Rivit(d, JK_HAKUTULOKSET), (Rivit{"300; Virtanen Ville; Kalevan Kisa"}));
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Nimi(J(t, 1)), "Virtanen Ville");
  // The blank cell does not use up a leg: the second real name goes to leg 2, and leg 3 keeps its
  // runner.
  EXPECT_EQ(Nimi(J(t, 2)), "Korhonen Kalle");
  EXPECT_EQ(Nimi(J(t, 3)), "Carlsson Cid");
}

// ---- Bib and class ---------------------------------------------------------------------

TEST_F(Joukkueenkokoonpano, UusiNumeroToisenJoukkueenNumerollaTorjutaan) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  const int u = Lisaa_Joukkue(v, 4, "Vauhti", "Vauhti 2", 0, 0);
  ASSERT_GE(t, 0);
  ASSERT_GE(u, 0);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  // The change counter is remembered so that the test can show that a refused bib changed no
  // record, which the unchanged bibs alone would not prove.
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDOK);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_NUMERO, "4");
    pftest::Click(d, JK_UUSI_NUMERO);
    Aseta(d, JK_NUMERO, "0");
    pftest::Click(d, JK_UUSI_NUMERO);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  // The caption tells the reason, and the text names the team holding the bib by its team name
  // "Vauhti 2", not by its club.
  EXPECT_EQ(vastaaja.shown[0].caption, "Annetussa sarjassa on jo saman numeroinen kilpailija");
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja: VIESTI Nro: 4 Vauhti 2");
  EXPECT_EQ(vastaaja.shown[1].text, "Nollanumero ei kelpaa");
  EXPECT_EQ(K(t).Bib, 3);
  EXPECT_EQ(K(u).Bib, 4);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// "&Uusi nro" without a team to renumber: a class without legs, a class
// without teams. Nothing changes.
TEST_F(Joukkueenkokoonpano, UusiNumeroIlmanJoukkuettaTorjutaan) {
  const int nolla = Viesti("NOLLA", 0);
  const int t = Lisaa_Kilpailija(nolla, 3, "Kiri", 0);
  ASSERT_GE(t, 0);
  // Lisaa_Kilpailija adds a single record, and the team number given by hand makes it a team
  // record. This way a team can exist in a class that has no legs.
  K(t).TeamID = 50;
  const int tyhja = Viesti("TYHJA", 2);
  ASSERT_GE(tyhja, 1);
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDOK);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_NUMERO, "8");
    pftest::Click(d, JK_UUSI_NUMERO);
    // Moves on to the relay class that has legs but no teams, where the second refusal arises for
    // a different reason.
    pftest::Click(d, JK_SEURAAVA);
    EXPECT_EQ(Teksti(d, JK_SARJA), "TYHJA");
    Aseta(d, JK_NUMERO, "8");
    pftest::Click(d, JK_UUSI_NUMERO);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "T\xe4m\xe4 ei ole joukkue, koko nollaa");
  EXPECT_EQ(vastaaja.shown[1].text, "Joukkueen haku ei onnistunut");
  EXPECT_EQ(K(t).Bib, 3);
  EXPECT_EQ(muutoslaskuri, laskuri);
}

// The accepted case beside the refusals above: bib 8 is free in the class, and the team list shows
// it while the dialog is still open.
TEST_F(Joukkueenkokoonpano, UusiNumeroNumeroiJoukkueen) {
  const int v = Viesti("VIESTI", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  ASSERT_GE(t, 0);
  Avaa(t, [&](HWND d) {
    Aseta(d, JK_NUMERO, "8");
    pftest::Click(d, JK_UUSI_NUMERO);
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JOUKKUEET), (Rivit{"  8 Kiri;Kiri"}));
  });
  EXPECT_EQ(K(t).Bib, 8);
}

// The class picker answering with the team's own class moves nothing; a class
// where the bib is taken refuses the move.
TEST_F(Joukkueenkokoonpano, ToiseenSarjaan) {
  const int v = Viesti("VIESTI", 2);
  const int w = Viesti("NAISET", 2);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  const int u = Lisaa_Joukkue(w, 3, "Vauhti", "Vauhti", 0, 0);
  ASSERT_GE(t, 0);
  ASSERT_GE(u, 0);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  const std::uint32_t laskuri = muutoslaskuri;
  int vastaus = v;
  // The picker ends with the index of the chosen class as its result. The script reads vastaus
  // when it runs, so the variable decides the answer: first the team's own class, then the other.
  pftest::OnDialog("SARJA_VALINTA", [&](HWND s) { EndDialog(s, vastaus); });
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  Avaa(t, [&](HWND d) {
    pftest::Click(d, JK_TOISEEN_SARJAAN);
    vastaus = w;
    pftest::OnDialog("SARJA_VALINTA", [&](HWND s) { EndDialog(s, vastaus); });
    pftest::Click(d, JK_TOISEEN_SARJAAN);
  });
  // One message for two tries: choosing the team's own class passes silently, and the other class
  // already has a team with bib 3.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja: NAISET Nro: 3 Vauhti");
  EXPECT_EQ(K(t).ClassID, v);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// ---- Repair ----------------------------------------------------------------------------

// A later team record with more legs takes the team over and the count grows;
// the list never gets more than its places.
TEST_F(Joukkueenkokoonpano, KorjausKasvattaaOsuusmaaraa) {
  const int lyhyt = Viesti("LYHYT", 2);
  const int pitka = Viesti("PITKA", 4);
  const int a = Lisaa_Kilpailija(lyhyt, 5, "Lyhyt", 0);
  const int b = Lisaa_Kilpailija(pitka, 5, "Pitka", 0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  K(a).TeamID = 40;
  K(b).TeamID = 40;
  // Place 0 is for the team record and places 1 to OSUUKSIA_ENINTAAN for the legs. The one after
  // them is a guard whose value must survive the repairs.
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 2];
  osuudet[OSUUKSIA_ENINTAAN + 1] = 0x1234;
  // The repair starts from record a with two legs. Then it meets b with the same team number and
  // four legs, so b becomes the team record, a is parted from the team, and runners are created
  // for legs 1 to 4 with the club given here.
  EXPECT_EQ(Korjaa_Joukkueen_Jasenet(a, lyhyt, osuudet, 2, 5, "Seura"), 4);
  EXPECT_EQ(osuudet[0], b);
  EXPECT_NE(K(a).TeamID, 40);
  for (int osuus = 1; osuus <= 4; ++osuus) {
    SCOPED_TRACE(osuus);
    ASSERT_NE(osuudet[osuus], EI_OSUUTTA);
    EXPECT_EQ(K(osuudet[osuus]).Legno, osuus);
    EXPECT_EQ(K(osuudet[osuus]).TeamID, 40);
    EXPECT_EQ(Kentan_Teksti(K(osuudet[osuus]).Clubname, 36), "Seura");
  }
  EXPECT_EQ(osuudet[OSUUKSIA_ENINTAAN + 1], 0x1234);

  // A class claiming more legs than the list holds stops at its places.
  const int suuri = Viesti("SUURI", 0);
  // The count is set by hand after the class is made, so there are no leg classes behind the 30
  // legs. The result must be limited to the size of the list, with the last place filled and the
  // guard unchanged.
  sarjat[suuri].Legs = 30;
  const int c = Lisaa_Kilpailija(suuri, 9, "Suuri", 0);
  ASSERT_GE(c, 0);
  K(c).TeamID = 41;
  EXPECT_EQ(Korjaa_Joukkueen_Jasenet(c, suuri, osuudet, 1, 9, ""), OSUUKSIA_ENINTAAN);
  EXPECT_EQ(osuudet[OSUUKSIA_ENINTAAN + 1], 0x1234);
  EXPECT_NE(osuudet[OSUUKSIA_ENINTAAN], EI_OSUUTTA);
}

// A runner found before the team record with more legs keeps its own leg.
TEST_F(Joukkueenkokoonpano, KorjausPitaaJuoksijanOsuudenKunOsuuksiaLisaantyy) {
  const int lyhyt = Viesti("LYHYT", 2);
  const int pitka = Viesti("PITKA", 4);
  const int a = Lisaa_Kilpailija(lyhyt, 5, "Lyhyt", 0);
  // The order of creation matters: the runner's index lies between the two team records. When the
  // repair meets the runner the count is still 2, so leg 3 looks too high; only b raises it to 4.
  // The assertions on the indexes guard this arrangement.
  const int r = Lisaa_Kilpailija(Hae_Osuuden_Sarja(pitka, 3), 5, "Kolmonen Kim", 0);
  const int b = Lisaa_Kilpailija(pitka, 5, "Pitka", 0);
  ASSERT_GE(a, 0);
  ASSERT_GT(r, a);
  ASSERT_GT(b, r);
  K(a).TeamID = 40;
  K(r).TeamID = 40;
  K(r).Legno = 3;
  K(b).TeamID = 40;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  EXPECT_EQ(Korjaa_Joukkueen_Jasenet(a, lyhyt, osuudet, 2, 5, "Seura"), 4);
  EXPECT_EQ(osuudet[0], b);
  // The found runner must sit at leg 3 itself, not be moved to a free earlier leg or replaced by a
  // new record.
  EXPECT_EQ(osuudet[3], r);
  EXPECT_EQ(K(r).Legno, 3);
  EXPECT_EQ(K(r).TeamID, 40);
  EXPECT_EQ(Nimi(r), "Kolmonen Kim");
}

// "&Laske pistesummat": each team record gets its members' sums; a team
// that cannot be assembled 1998.
TEST_F(Joukkueenkokoonpano, PistesummatLasketaan) {
  const int v = Viesti("VIESTI", 3);
  const int t = Lisaa_Joukkue(v, 3, "Kiri", "Kiri", 0, 0);
  const int u = Lisaa_Joukkue(v, 4, "Vauhti", "Vauhti", 0, 0);
  ASSERT_GE(t, 0);
  ASSERT_GE(u, 0);
  // Indexed by leg, so the first value is unused. The sum is 10.5 + 20.25 + 30 = 60.75.
  const float fis[] = {0.0f, 10.5f, 20.25f, 30.0f};
  for (int osuus = 1; osuus <= 3; ++osuus) K(J(t, osuus)).Fispoints = fis[osuus];
  // Leg 3 is given no points and adds nothing: 7 + 8 = 15. As this team has points of its own, its
  // sum of FIS points, 0, does not replace them.
  K(J(u, 1)).Points = 7.0f;
  K(J(u, 2)).Points = 8.0f;
  // A team record without runners, which therefore cannot be assembled.
  const int vajaa = Lisaa_Kilpailija(v, 5, "Vajaa", 0);
  ASSERT_GE(vajaa, 0);
  K(vajaa).TeamID = 99;
  pftest::ScriptedResponder vastaaja;
  // The dialog shows team t, but the sums are also written for the other two teams of the class.
  Avaa(t, [&](HWND d) { pftest::Click(d, JK_PISTESUMMAT); });
  EXPECT_FLOAT_EQ(K(t).Fispoints, 60.75f);
  EXPECT_FLOAT_EQ(K(t).Points, 60.75f);  // no points: the FIS points
  EXPECT_FLOAT_EQ(K(u).Fispoints, 0.0f);
  EXPECT_FLOAT_EQ(K(u).Points, 15.0f);
  EXPECT_FLOAT_EQ(K(vajaa).Points, 1998.0f);
  EXPECT_FLOAT_EQ(K(vajaa).Fispoints, 1998.0f);
}

// ---- Picture ---------------------------------------------------------------------------

TEST_F(Joukkueenkokoonpano, KuvaNeljanOsuudenJoukkueesta) {
  const int v = Viesti("H4x5", 4, 0, 1);
  const int t = Lisaa_Joukkue(v, 14, "Kalevan Kisa", "Kalevan Kisa 1", 0, 0);
  ASSERT_GE(Lisaa_Joukkue(v, 15, "Vuokatti Ski Team", "Vuokatti Ski Team 1", 0, 0), 0);
  ASSERT_GE(t, 0);
  // Indexed by leg; the empty text at 0 is not used.
  const char* const nimet[] = {"", "Virtanen Ville", "M\xe4kinen Matti", "Korhonen Kalle", "Nieminen Niko"};
  for (int osuus = 1; osuus <= 4; ++osuus) {
    Anna_Nimi(J(t, osuus), nimet[osuus]);
    K(J(t, osuus)).Yearofbirth = static_cast<std::uint16_t>(1988 + osuus);
  }
  Pakkaa_Lisenssi(K(J(t, 1)).Lisence, "300", 3);
  Kopioi_Teksti_Kenttaan(K(J(t, 1)).Fiscode, "3400123", 10);
  Avaa(t, [&](HWND d) {
    EXPECT_EQ(Teksti(d, JK_NIMI), "Kalevan Kisa 1");
    EXPECT_EQ(Listaruudun_Rivit(d, JK_JUOKSIJAT).size(), 4u);
    EXPECT_EQ(Teksti(d, JK_JUOKSIJAN_NIMI), "Virtanen Ville");
    // The picture is taken inside the script, while the dialog is open with leg 1 in its fields.
    // That is why leg 1 is the one given a licence and a FIS code. An empty result counts as a
    // failure.
    EXPECT_FALSE(pftest::SavePicture(d, "joukkueen_kokoonpano").empty());
  });
}

}  // namespace
