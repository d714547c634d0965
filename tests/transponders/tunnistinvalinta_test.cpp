// Tag numbers from bibs in the window TUNNISTINVALINTA_BOXIT, run for real:
// the tags it writes, what it leaves alone, its settings, the tag table
// option, and the menu commands that clear tags.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "network/lahetys.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tunnistelista.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "support/tietuesanomat.h"
#include "transponders/tunnisteet.h"
#include "transponders/tunnistinvalinta.h"

namespace {

// Each test opens the numbering window with a script that types into it and clicks, or calls a
// clearing command, and then compares the competitors' packed tag fields with the expected codes.
// The fixture makes two classes whose athletes all start with the tags OLD1 and OLD2, so a tag
// left alone can be told from one that was written or emptied. Other effects are read from global
// state: the change counter and change bits, the queue of network messages, the settings file and
// the tag table. SetUp brings that state to a known start and TearDown puts it back. Texts in the
// window can be read only while the script runs, because the window is gone when Aja returns.
constexpr char MALLI[] = "TUNNISTINVALINTA_BOXIT";

class Tunnistinvalinta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Tunnistinvalintadialogi();
    Rekisteroi_Sarjavalintadialogi();
    aiempi_lista_ = tunnisteiden_listavalinta;
    aiemmat_lajit_ = sarjalajien_valinta;
    aiemmat_liput_ = oletuslaite.LiputB;
    aiemmat_nollat_ = Tunnistinetunollat;
    tunnisteiden_listavalinta = 0;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    // With the baton flag set, opening the window narrows the class kinds to teams, as
    // ViestikapulaNayttaaJoukkueet checks, so the other tests start with it cleared.
    oletuslaite.LiputB &= static_cast<std::uint8_t>(~LAITE_B_VIESTIKAPULA);
    Tunnistinetunollat = 1;
    viimeisin_sarja = 0;
    Vapauta_Tunnisterekisteri();
    Tyhjenna_Jono();

    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21");
    // Bibs 1 to 4 go to H21 and bib 2 also to D21. The shared bib lets a test see whether an
    // unticked class is left alone when its bib is inside the range.
    for (int numero : {1, 2, 3, 4}) h21_k.push_back(Uusi(h21, numero));
    d21_k = Uusi(d21, 2);
    sarjat[h21].Athletes = 4;
    sarjat[d21].Athletes = 1;
    // Zeroed last, after the competitors are made, so a test counts only the changes of its own
    // steps.
    muutoslaskuri = 0;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // Some tests switch the sharing on, and no earlier value is kept for it, so it is simply
    // switched off here.
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Vapauta_Tunnisterekisteri();
    tunnisteiden_listavalinta = aiempi_lista_;
    sarjalajien_valinta = aiemmat_lajit_;
    oletuslaite.LiputB = aiemmat_liput_;
    Tunnistinetunollat = aiemmat_nollat_;
    viimeisin_sarja = 0;
    Kisatesti::TearDown();
  }

  // Adds one athlete with both tags filled and returns the competitor index, which the tests use
  // to reach the tag fields and the change bits.
  static int Uusi(int sarja, int numero) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, "Rinne Aamu", 0);
    char vanha1[] = "OLD1";
    char vanha2[] = "OLD2";
    Pakkaa_Tunnistin(kilpailijat[karsina]->Tag, vanha1, 4);
    Pakkaa_Tunnistin(kilpailijat[karsina]->Transponder2, vanha2, 4);
    return karsina;
  }
  static std::string Tagi(int karsina) { return Purettu(kilpailijat[karsina]->Tag); }
  static std::string Toinen(int karsina) { return Purettu(kilpailijat[karsina]->Transponder2); }
  static std::string Purettu(const unsigned char* kentta) {
    // Leaves room for two characters from each packed byte and the terminator.
    char teksti[2 * TUNNISTEEN_PITUUS + 1];
    Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
    return teksti;
  }
  static std::string Teksti(HWND dialogi, int laatikko) {
    char teksti[200] = "";
    GetDlgItemText(dialogi, laatikko, teksti, sizeof teksti);
    return teksti;
  }
  static bool Valittu(HWND dialogi, int laatikko) { return IsDlgButtonChecked(dialogi, laatikko) == BST_CHECKED; }
  static std::string Asetus(const char* osio, const char* avain) {
    char arvo[300] = "";
    // The default "?" tells a key that was never written from one stored empty.
    GetPrivateProfileString(osio, avain, "?", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  static std::vector<std::string> Jonotetut() {
    // The queue is read and cleared under its lock, which must be held for as long as the vector
    // is in use.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
  }
  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Opens the window with the script run in it; what the window ended with.
  static INT_PTR Aja(std::function<void(HWND)> skripti) {
    // The script has to be registered before the window opens, since DialogBoxParam does not
    // return until the window has ended. A script need not close the window itself: even an empty
    // one lets Aja return.
    pftest::OnDialog(MALLI, std::move(skripti));
    return DialogBoxParam(nullptr, MALLI, nullptr, DlgTunnistinvalintaBoxit, 0);
  }
  // Fills the numbering boxes and the bib range.
  static void Numerointi(HWND d, const char* add1, const char* step1, const char* text1, const char* add2,
                         const char* step2, const char* text2, const char* alin, const char* ylin) {
    pftest::TypeText(d, TVALINTA_ADD1, add1);
    pftest::TypeText(d, TVALINTA_STEP1, step1);
    pftest::TypeText(d, TVALINTA_TEXT1, text1);
    pftest::TypeText(d, TVALINTA_ADD2, add2);
    pftest::TypeText(d, TVALINTA_STEP2, step2);
    pftest::TypeText(d, TVALINTA_TEXT2, text2);
    pftest::TypeText(d, TVALINTA_ALIN, alin);
    pftest::TypeText(d, TVALINTA_YLIN, ylin);
  }
  std::string Kirjoita(const std::string& nimi, const std::string& sisalto) {
    const std::string polku = Polku(nimi);
    std::ofstream f(polku, std::ios::binary);
    f << sisalto;
    return polku;
  }

  pftest::ScriptedResponder vastaaja;
  // Class numbers as Tee_Testisarja gave them. The window's class boxes are found by adding them
  // to SVALINTA_RUUDUT.
  int h21 = 0;
  int d21 = 0;
  // Competitor indexes in bib order: h21_k[0] has bib 1 and h21_k[3] has bib 4.
  std::vector<int> h21_k;
  int d21_k = -1;

 private:
  // The values found by SetUp, kept for TearDown to put back.
  int aiempi_lista_ = 0;
  int aiemmat_lajit_ = 0;
  std::uint8_t aiemmat_liput_ = 0;
  unsigned char aiemmat_nollat_ = 1;
};

TEST_F(Tunnistinvalinta, AvautuuAsetuksinJaSarjaruuduin) {
  bool ajettu = false;
  Aja([&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Teksti(d, TVALINTA_ADD1), "4000");
    EXPECT_EQ(Teksti(d, TVALINTA_ADD2), "5000");
    EXPECT_EQ(Teksti(d, TVALINTA_STEP1), "1");
    EXPECT_EQ(Teksti(d, TVALINTA_STEP2), "1");
    EXPECT_EQ(Teksti(d, TVALINTA_TEXT1), "");
    EXPECT_FALSE(Valittu(d, TVALINTA_RRFORMAT));
    EXPECT_FALSE(Valittu(d, TVALINTA_LISTAVALINTA));
    // The path of the tag file is visible only while the list option is ticked; the click further
    // down brings it out.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, TUNNISTETIEDOSTON_POLKU)));
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valitse sarjat ja anna numeroväli");
    EXPECT_EQ(Teksti(d, SVALINTA_RUUDUT + h21), "H21");
    EXPECT_EQ(Teksti(d, SVALINTA_RUUDUT + d21), "D21");
    pftest::Click(d, SVALINTA_RUUDUT + h21);
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valinta sisältää 4 urheilijaa");
    pftest::Click(d, SVALINTA_KAIKKI);
    // Both classes are now ticked: 4 athletes in H21 and 1 in D21, the counts set in SetUp.
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valinta sisältää 5 urheilijaa");
    pftest::Click(d, TVALINTA_LISTAVALINTA);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, TUNNISTETIEDOSTON_POLKU)));
    pftest::SavePicture(d, "tunnistinvalinta.png");
    // After everything was ticked, this click leaves H21 unticked and the counter text empty, not
    // back at the opening hint.
    pftest::Click(d, SVALINTA_JOKAINEN);
    EXPECT_FALSE(Valittu(d, SVALINTA_RUUDUT + h21));
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "");
    // Left with the option on and no table: refused below; off again.
    pftest::Click(d, TVALINTA_LISTAVALINTA);
  });
  EXPECT_TRUE(ajettu);
}

TEST_F(Tunnistinvalinta, EnsimmaisetTunnisteetNollatayttoineenJaIlman) {
  // The start 0400 is typed with a leading zero. With the format box ticked the zero stays in the
  // tag (A0400), without it the number is written bare (A400).
  struct Tapaus {
    bool rrformat;
    const char* tagit[3];
  } tapaukset[] = {
      {true, {"A0400", "A0401", "A0402"}},
      {false, {"A400", "A401", "A402"}},
  };
  for (const Tapaus& t : tapaukset) {
    std::string viesti;
    Aja([&](HWND d) {
      // Bibs 1 to 3 get 400, 401 and 402 behind the letter A. A second step of 0 means that no
      // second tags are written, whatever the second start says.
      Numerointi(d, "0400", "1", "A", "5000", "0", "", "1", "3");
      CheckDlgButton(d, TVALINTA_RRFORMAT, t.rrformat ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(d, SVALINTA_RUUDUT + h21);
      pftest::Click(d, IDOK);
      viesti = Teksti(d, SVALINTA_LASKURI);
    });
    // The message gives the last number without prefix or zero filling in both cases, and 0 for
    // the second series that was not written.
    EXPECT_EQ(viesti, "3 urheilijalla uudet tunnistenumerot, viimeiset 402 ja 0");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Tagi(h21_k[i]), t.tagit[i]) << t.rrformat << " " << i;
      EXPECT_EQ(Toinen(h21_k[i]), "OLD2");  // Step2 0
    }
    // Outside the range, and in an unticked class.
    EXPECT_EQ(Tagi(h21_k[3]), "OLD1");
    EXPECT_EQ(Tagi(d21_k), "OLD1");
    EXPECT_EQ(Toinen(d21_k), "OLD2");
    EXPECT_EQ(Asetus("EMIT", "Add1"), "0400");
    EXPECT_EQ(Asetus("EMIT", "Text1"), "A");
    EXPECT_EQ(Asetus("EMIT", "Step2"), "0");
    EXPECT_EQ(Asetus("EMIT", "rrformat"), t.rrformat ? "1" : "0");
  }
  // Three athletes in each of the two rounds. The second round changes them again, from A0400 to
  // A400 and so on.
  EXPECT_EQ(muutoslaskuri, 6u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, h21_k[2]), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, h21_k[3]), 0);
}

TEST_F(Tunnistinvalinta, ToisetTunnisteetJaMuutoksetMuillePC) {
  tietueiden_jako = true;
  std::string viesti;
  Aja([&](HWND d) {
    // The expected tags follow start + step × (bib − lowest bib): bib 4 gets 4000 + 1 × 2 = 4002
    // and 5000 + 2 × 2 = 5004. D21's bib 2 gets the same tags as H21's bib 2, since the numbers do
    // not run on from class to class.
    Numerointi(d, "4000", "1", "", "5000", "2", "B", "2", "4");
    pftest::Click(d, SVALINTA_RUUDUT + h21);
    pftest::Click(d, SVALINTA_RUUDUT + d21);
    pftest::Click(d, IDOK);
    viesti = Teksti(d, SVALINTA_LASKURI);
  });
  // The numbers named are those of bib 4 in H21, although the athlete of D21 comes after it in the
  // queue.
  EXPECT_EQ(viesti, "4 urheilijalla uudet tunnistenumerot, viimeiset 4002 ja 5004");
  EXPECT_EQ(Tagi(h21_k[0]), "OLD1");
  EXPECT_EQ(Tagi(h21_k[1]), "4000");
  EXPECT_EQ(Toinen(h21_k[1]), "B5000");
  EXPECT_EQ(Tagi(h21_k[2]), "4001");
  EXPECT_EQ(Toinen(h21_k[2]), "B5002");
  EXPECT_EQ(Tagi(h21_k[3]), "4002");
  EXPECT_EQ(Toinen(h21_k[3]), "B5004");
  EXPECT_EQ(Tagi(d21_k), "4000");
  EXPECT_EQ(Toinen(d21_k), "B5000");
  // One message for each athlete, with both changed tags in it. The run below, which writes the
  // first tag only, queues a message with 113 alone.
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 2: 113 16", "kilpailija Update H21 3: 113 16",
                                                   "kilpailija Update H21 4: 113 16",
                                                   "kilpailija Update D21 2: 113 16"}));
  EXPECT_EQ(Asetus("EMIT", "Add2"), "5000");
  EXPECT_EQ(Asetus("EMIT", "Step2"), "2");
  EXPECT_EQ(Asetus("EMIT", "Text2"), "B");

  // The same numbering twice leaves the second tags and sends the first only.
  Tyhjenna_Jono();
  Aja([&](HWND d) {
    // Both series would give C7000 to bib 1 even though their steps differ. The second is then
    // dropped, so the message ends in 0 and OLD2 stays.
    Numerointi(d, "7000", "1", "C", "7000", "5", "C", "1", "1");
    pftest::Click(d, SVALINTA_RUUDUT + h21);
    pftest::Click(d, IDOK);
    viesti = Teksti(d, SVALINTA_LASKURI);
  });
  EXPECT_EQ(viesti, "1 urheilijalla uudet tunnistenumerot, viimeiset 7000 ja 0");
  EXPECT_EQ(Tagi(h21_k[0]), "C7000");
  EXPECT_EQ(Toinen(h21_k[0]), "OLD2");
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 1: 113"}));
}

TEST_F(Tunnistinvalinta, ViestikapulaNayttaaJoukkueet) {
  oletuslaite.LiputB |= LAITE_B_VIESTIKAPULA;
  // No click is needed, as the narrowing comes from opening the window. SetUp allowed both kinds,
  // so the change can be seen.
  Aja([](HWND) {});
  EXPECT_EQ(sarjalajien_valinta, NAYTA_JOUKKUEET);
}

TEST_F(Tunnistinvalinta, CsvValintaJaListavalinta) {
  const std::string yksi = Kirjoita("yksi.csv", "5;CHIP-5\n");
  // The code CH is too short for the table, so this file gives no rows and one refused line.
  const std::string huono = Kirjoita("huono.csv", "5;CH\n");
  std::string kaytettavissa, polku_ruudussa;
  bool auki_kieltaessa = false;
  Aja([&](HWND d) {
    pftest::Click(d, TVALINTA_LISTAVALINTA);
    vastaaja.QueueFile(huono);
    pftest::Click(d, TVALINTA_CSV);
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Käytettävissä 0 tunnistinta");
    // Loading a file that leaves no table also takes the tick off.
    EXPECT_FALSE(Valittu(d, TVALINTA_LISTAVALINTA));
    pftest::Click(d, TVALINTA_LISTAVALINTA);
    // No table: the option is not left on.
    pftest::Click(d, IDCANCEL);
    // Leaving is refused while the option is on without a table: the window stays open, the
    // operator is told, and the tick is removed, so a second attempt would go through.
    auki_kieltaessa = IsWindow(d) && !Valittu(d, TVALINTA_LISTAVALINTA);
    vastaaja.QueueFile(yksi);
    pftest::Click(d, TVALINTA_CSV);
    kaytettavissa = Teksti(d, SVALINTA_LASKURI);
    polku_ruudussa = Teksti(d, TUNNISTETIEDOSTON_POLKU);
    // With a table loaded the same two clicks close the window. The option is stored even though
    // the way out is IDCANCEL.
    pftest::Click(d, TVALINTA_LISTAVALINTA);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_TRUE(auki_kieltaessa);
  EXPECT_EQ(kaytettavissa, "Käytettävissä 1 tunnistinta");
  EXPECT_EQ(polku_ruudussa, yksi);
  // The two file pickers do not appear among these texts, only the two messages.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Tiedostossa oli 0 kelvollista ja 1 hylättyä riviä",
                                                        "CSV-tiedosto valitsematta !"}));
  EXPECT_EQ(tunnisteiden_listavalinta, 1);
  EXPECT_EQ(Asetus("Tunnisteet", "Listavalinta"), "1");
  EXPECT_EQ(Asetus("Tunnisteet", "Kansio"), yksi);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("CHIP-5"), 5);

  // Switched off again.
  Aja([&](HWND d) {
    // The option and the path come back from the first run. Unticking is stored as well, though
    // the script presses no button to leave.
    EXPECT_TRUE(Valittu(d, TVALINTA_LISTAVALINTA));
    EXPECT_EQ(Teksti(d, TUNNISTETIEDOSTON_POLKU), yksi);
    pftest::Click(d, TVALINTA_LISTAVALINTA);
  });
  EXPECT_EQ(tunnisteiden_listavalinta, 0);
  EXPECT_EQ(Asetus("Tunnisteet", "Listavalinta"), "0");
}

TEST_F(Tunnistinvalinta, SarjanTunnisteetTyhjennetaan) {
  tietueiden_jako = true;
  // The result is the number of athletes handled. A class number clears that class, and 0 clears
  // all of them.
  EXPECT_EQ(Tyhjenna_Sarjan_Tunnisteet(d21), 1);
  EXPECT_EQ(Tagi(d21_k), "");
  EXPECT_EQ(Toinen(d21_k), "");
  EXPECT_EQ(Tagi(h21_k[0]), "OLD1");
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, d21_k), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, h21_k[0]), 0);
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update D21 2: 113 16"}));
  tietueiden_jako = false;
  // Counts all five athletes, the one in D21 included although its tags are already empty, which
  // brings the change counter to 1 + 5 = 6.
  EXPECT_EQ(Tyhjenna_Sarjan_Tunnisteet(0), 5);
  for (int k : h21_k) EXPECT_EQ(Tagi(k) + Toinen(k), "");
  EXPECT_EQ(muutoslaskuri, 6u);
  // Sharing is off by now, so the queue still holds just the message from the first clearing.
  EXPECT_EQ(Jonotetut().size(), 1u);
}

// Every tag of every class goes only after the operator says yes.
TEST_F(Tunnistinvalinta, KaikkienSarjojenTyhjennysKysyyEnsin) {
  vastaaja.Queue(IDNO);
  CmdNollaaTunnistintiedot(nullptr, 40258, 0, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tyhjennetäänkö kaikkien sarjojen kaikki tunnistintiedot?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  // The low four bits of the flags hold the button set of a message box.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, MB_YESNO);
  // Makes No the default button, so a bare Enter clears nothing.
  EXPECT_NE(vastaaja.shown[0].flags & MB_DEFBUTTON2, 0u);
  EXPECT_EQ(Tagi(h21_k[0]), "OLD1");
  EXPECT_EQ(Tagi(d21_k), "OLD1");
  EXPECT_EQ(muutoslaskuri, 0u);

  vastaaja.Queue(IDYES);
  CmdNollaaTunnistintiedot(nullptr, 40258, 0, 0);
  EXPECT_EQ(Tagi(h21_k[0]), "");
  EXPECT_EQ(Toinen(h21_k[3]), "");
  EXPECT_EQ(Tagi(d21_k), "");
  EXPECT_EQ(muutoslaskuri, 5u);
}

TEST_F(Tunnistinvalinta, YhdenSarjanTyhjennysValitseeSarjan) {
  struct Tapaus {
    int kohta;     // combo item: 0 "(ei)", 1 H21, 2 D21; -1 cancelled
    int tyhjennettyja;
  } tapaukset[] = {{-1, 0}, {0, 0}, {2, 1}};
  // The case that clears D21 has to stay last: the tags are not filled again between rounds, and
  // the earlier cases expect OLD1.
  for (const Tapaus& t : tapaukset) {
    pftest::OnDialog("SARJA_VALINTA", [&](HWND d) {
      // Returning without a click leaves the class choice cancelled.
      if (t.kohta < 0) return;
      pftest::ChooseComboItem(d, SARJAVALINTA_LISTA, t.kohta);
      pftest::Click(d, IDOK);
    });
    muutoslaskuri = 0;
    CmdNollaaTunnistintiedot(nullptr, 40259, 0, 0);
    EXPECT_EQ(muutoslaskuri, static_cast<unsigned>(t.tyhjennettyja)) << t.kohta;
    EXPECT_EQ(Tagi(h21_k[0]), "OLD1") << t.kohta;
    EXPECT_EQ(Tagi(d21_k), t.tyhjennettyja ? "" : "OLD1") << t.kohta;
  }
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Tunnistinvalinta, ValikkokomentoAvaaIkkunan) {
  bool avattu = false;
  pftest::OnDialog(MALLI, [&](HWND d) {
    char otsikko[100] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(123) Tunnistinnumeroiden laskenta lähtönumerosta");
    avattu = true;
  });
  CmdTunnistimenLaskenta(nullptr, 40428, 0, 0);
  EXPECT_TRUE(avattu);
}

// Started athletes are searched by the follow list's copies of their tags:
// numbering and clearing reach the copies, so a new tag finds its athlete and
// a replaced or cleared one nobody.
TEST_F(Tunnistinvalinta, SeurattavatTunnistetaanUusillaTunnisteilla) {
  const Tunnistelistan_Testi lista;
  // Both athletes join the list with OLD1 and OLD2, so their copies hold the same codes until the
  // numbering changes one of them.
  ASSERT_EQ(Lisaa_Tunnistelistaan(h21_k[1]), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(d21_k), 0);

  Aja([&](HWND d) {
    // The range is bib 2 alone and only H21 is ticked, so D21's bib 2 keeps its old codes.
    Numerointi(d, "4000", "1", "", "5000", "2", "B", "2", "2");
    pftest::Click(d, SVALINTA_RUUDUT + h21);
    pftest::Click(d, IDOK);
  });
  ASSERT_EQ(Tagi(h21_k[1]), "4000");
  EXPECT_EQ(Tunnistelistalla("4000"), h21_k[1]);
  EXPECT_EQ(Tunnistelistalla("B5000"), h21_k[1]);
  // The old codes are still D21's only.
  EXPECT_EQ(Tunnistelistalla("OLD1"), d21_k);
  EXPECT_EQ(Tunnistelistalla("OLD2"), d21_k);

  // Clearing D21 removes the last holder of the old codes, while the new tag in H21 must still be
  // found.
  EXPECT_EQ(Tyhjenna_Sarjan_Tunnisteet(d21), 1);
  EXPECT_EQ(Tunnistelistalla("OLD1"), -1);
  EXPECT_EQ(Tunnistelistalla("OLD2"), -1);
  EXPECT_EQ(Tunnistelistalla("4000"), h21_k[1]);

  EXPECT_EQ(Tyhjenna_Sarjan_Tunnisteet(0), 5);
  EXPECT_EQ(Tunnistelistalla("4000"), -1);
  EXPECT_EQ(Tunnistelistalla("B5000"), -1);
}

}  // namespace
