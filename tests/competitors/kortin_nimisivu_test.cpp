// The identity page of the athlete card: what it shows, what Apply stores and
// sends, the taken class and bib, the gender letter, the team fields behind
// Ctrl+M, the name buttons and the tags from a reader.
#include "competitors/kortin_nimisivu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/urheilijakortti.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/tulostetesti.h"
#include "results/tulosteet.h"

namespace {

// The windows the tests create exist only as handles, one to own the card and one to stand as an
// earlier reader target, so the default procedure handles all their messages.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Takes the size before the text, the reverse of Kopioi_Teksti_Kenttaan. Callers pass sizeof the
// field itself, so the argument must be the array in the record and not a pointer to it.
void Teksti(Kilpailija& k, char* kentta, int n, const char* teksti) {
  (void)k;
  Kopioi_Teksti_Kenttaan(kentta, teksti, n);
}

// Every test starts from the same small race. A script registered before the card opens does the
// operator's part while the sheet is up, and the test then compares the record and the queued
// update messages with what it expects. The card keeps its state in globals, so both SetUp and
// TearDown reset them.
class KortinNimisivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    // Has to come after Nollaa(), which turns it off.
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("NimisivunPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    // The return values are class indexes, used both for sarjat[] and for ClassID. The first
    // letter of the name matters, because the page proposes a gender from it: N21 gives a woman
    // and X21 gives nothing.
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21");
    n21_ = Tee_Testisarja("N21");
    x21_ = Tee_Testisarja("X21");
    // Bib 12 is given out twice on purpose, in H21 and in D21. Moving the first competitor to D21
    // therefore collides with Liisa Virtanen unless a test changes one of the bibs first.
    eka_ = Lisaa_Kilpailija(h21_, 12, "Matti Meikäläinen", 0);
    toka_ = Lisaa_Kilpailija(d21_, 12, "Liisa Virtanen", 0);
    kolmas_ = Lisaa_Kilpailija(n21_, 31, "Anna Rinne", 0);
    // A failed ASSERT here ends SetUp, and gtest then skips the test body but still runs TearDown.
    ASSERT_EQ(eka_, 0);
    ASSERT_EQ(toka_, 1);
    ASSERT_EQ(kolmas_, 2);
    Kilpailija& k = K(eka_);
    Teksti(k, k.Clubname, sizeof k.Clubname, "Kalevan Kisa");
    Teksti(k, k.Fiscode, sizeof k.Fiscode, "3420123");
    Teksti(k, k.Nation, sizeof k.Nation, "FIN");
    Teksti(k, k.Info, sizeof k.Info, "Seuran mestari");
    Teksti(k, k.Course, sizeof k.Course, "Reitti B");
    char tagi[] = "4711";
    // The length counts digits, without the terminator. The packed form is a digit count followed
    // by two digits per byte, so "4711" becomes 4, 0x47, 0x11 and zeros.
    Pakkaa_Tunnistin(k.Tag, tagi, 4);
    // An odd number of digits leaves the last half byte zero: "90123" packs to 5, 0x90, 0x12,
    // 0x30.
    Pakkaa_Lisenssi(k.Lisence, "90123", 5);
    k.Gender = 'M';
    k.Yearofbirth = 1988;
    k.Dayofbirth = 24;
    k.Monthofbirth = 12;
    k.Lane = 4;
    k.Pair = 7;
    k.Drawslot = 3;
    k.Legno = 2;
    k.TeamID = 40;
    // Assigned whole, so this is the only flag set. The late entry box shows checked and the
    // active box unchecked.
    k.Flags = TILA_JALKI_ILMOITTAUTUNUT;
    // No stored gender, which makes the page propose one from the class name. The tests that need
    // a silent OK on this competitor must set a gender first.
    K(kolmas_).Gender = 0;
    // The counter and the queue are cleared last, so that what a test finds in the queue comes
    // from the card and not from building the race.
    muutoslaskuri = 0;
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The reader target is a global window handle. It is dropped here so that the next test does
    // not begin with a window of this one.
    Aseta_Tunnisteikkuna(nullptr);
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  // Puts the globals of the card and its pages back to the state before any card was opened. A new
  // global that outlives a card belongs here too, or one test's choice leaks into the next, as the
  // reader choice would.
  static void Nollaa() {
    tietueiden_jako = false;
    nimisivun_sirulukija = false;
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    kortin_lisasarjat_muuttui = 0;
    viimeisin_sarja = 0;
    std::memset(&kortin_alkutila, 0, sizeof kortin_alkutila);
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    Tyhjenna_Verkkojono();
  }

  // Opens the card on the identity page; the script gets the sheet and the page.
  int Avaa(int karsina, std::function<void(HWND, HWND)> skripti) {
    // Registered before the card is opened, because Avaa_Urheilijakortti returns only when the
    // sheet has closed and the script has to run inside that call. The script is captured by value
    // and so lives as long as the registration. The tests see 1 returned after OK and 0 after
    // Cancel.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [skripti](HWND arkki) { skripti(arkki, PropSheet_IndexToHwnd(arkki, 0)); });
    return Avaa_Urheilijakortti(paaikkuna, karsina, 0, 0);
  }
  // Opens the card, lets the script edit the page and presses OK.
  int Muokkaa(int karsina, const std::function<void(HWND)>& muokkaus) {
    // Capturing the edit by reference is enough here, since the sheet is closed before Avaa
    // returns. The edit must leave a page that OK accepts: a refused page keeps the sheet open,
    // and this helper has no second click to close it.
    return Avaa(karsina, [&muokkaus](HWND arkki, HWND sivu) {
      muokkaus(sivu);
      pftest::Click(arkki, IDOK);
    });
  }
  static int Kohta(HWND sivu, const char* sarja) {
    // Found by the row's text, so the tests do not depend on the order of the list or on a row
    // number being the class index. A missing class gives -1.
    const std::vector<std::string> rivit = Valintaruudun_Rivit(sivu, NIMISIVU_SARJA);
    for (std::size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i] == sarja) return static_cast<int>(i);
    return -1;
  }
  static void Valitse_Sarja(HWND sivu, const char* sarja) {
    const int kohta = Kohta(sivu, sarja);
    // The ASSERT returns from this helper only. The calling script goes on with the old class
    // still selected, and the test is marked failed.
    ASSERT_GE(kohta, 0) << sarja;
    pftest::ChooseComboItem(sivu, NIMISIVU_SARJA, kohta);
  }
  // Ctrl+M pressed on the keyboard: the page gets it only while it holds the hot key.
  static void Ctrl_M(HWND sivu) {
    pftest::PressKey(sivu, 'M', true);
    // The key press reaches the page as a message, so the queue is emptied before the caller looks
    // at the fields.
    pftest::Pump();
  }
  static bool Valittu(HWND sivu, int tunnus) { return IsDlgButtonChecked(sivu, tunnus) == BST_CHECKED; }

  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  int h21_ = 0, d21_ = 0, n21_ = 0, x21_ = 0;
  int eka_ = -1, toka_ = -1, kolmas_ = -1;
  // Answers the message boxes and keeps their text and caption in shown. It is built with the
  // fixture object and not in SetUp.
  pftest::ScriptedResponder vastaaja_;
};

// ---- Filling -------------------------------------------------------------------------------

TEST_F(KortinNimisivu, SivuNayttaaKilpailijanTiedot) {
  // The script copies everything out of the controls, because their windows are gone by the time
  // Avaa returns and the values are compared.
  struct Nakyma {
    std::vector<std::string> tekstit;
    bool jalki, aktiivi, mies, nainen, osuus_kaytossa, joukkue_kaytossa, sirulukija;
    std::string otsikko;
  } n{};
  const int tulos = Avaa(eka_, [&n](HWND arkki, HWND sivu) {
    // The order of this list is the order of the expected texts below; a control added here needs
    // its text at the same place there.
    for (int tunnus : {NIMISIVU_SARJA, NIMISIVU_NIMI, NIMISIVU_SEURA, NIMISIVU_LISENSSI, NIMISIVU_FISKOODI, NIMISIVU_MAA,
                       NIMISIVU_LISAINFO, NIMISIVU_TARKENNE, NIMISIVU_TUNNISTE1, NIMISIVU_TUNNISTE2, NIMISIVU_VUOSI,
                       NIMISIVU_PAIVA, NIMISIVU_NUMERO, NIMISIVU_RATA, NIMISIVU_PARI, NIMISIVU_ARVONTARYHMA,
                       NIMISIVU_OSUUS, NIMISIVU_JOUKKUE})
      n.tekstit.push_back(Ruudun_Teksti(sivu, tunnus));
    n.jalki = Valittu(sivu, NIMISIVU_JALKI);
    n.aktiivi = Valittu(sivu, NIMISIVU_AKTIIVI);
    n.mies = Valittu(sivu, NIMISIVU_MIES);
    n.nainen = Valittu(sivu, NIMISIVU_NAINEN);
    n.osuus_kaytossa = IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_OSUUS)) != FALSE;
    n.joukkue_kaytossa = IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_JOUKKUE)) != FALSE;
    n.sirulukija = Valittu(sivu, NIMISIVU_SIRULUKIJA);
    char otsikko[64] = "";
    GetWindowText(arkki, otsikko, sizeof otsikko);
    n.otsikko = otsikko;
    pftest::SavePicture(arkki, "urheilijakortti_nimi");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  // The birthday is shown as day and month, "24.12.", apart from the year. The empty text after
  // "4711" is the second tag, which SetUp leaves unset.
  EXPECT_EQ(n.tekstit, (std::vector<std::string>{"H21", "Matti Meikäläinen", "Kalevan Kisa", "90123", "3420123", "FIN",
                                                  "Seuran mestari", "Reitti B", "4711", "", "1988", "24.12.", "12",
                                                  "4", "7", "3", "2", "40"}));
  EXPECT_TRUE(n.jalki);
  EXPECT_FALSE(n.aktiivi);
  EXPECT_TRUE(n.mies);
  EXPECT_FALSE(n.nainen);
  // The leg and the team show their values, 2 and 40, but stay disabled until Ctrl+M is pressed.
  EXPECT_FALSE(n.osuus_kaytossa);
  EXPECT_FALSE(n.joukkue_kaytossa);
  EXPECT_FALSE(n.sirulukija);
  EXPECT_EQ(n.otsikko, "Matti Meikäläinen");
  // Nothing edited, nothing sent.
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(KortinNimisivu, SyntymapaivaOnTyhjaKunPaivaTaiKuukausiPuuttuu) {
  // The day is still 24: a zero month alone is enough to leave the field empty, so no half date
  // such as "24.0." is shown.
  K(eka_).Monthofbirth = 0;
  std::string paiva = "?";
  Avaa(eka_, [&paiva](HWND arkki, HWND sivu) {
    paiva = Ruudun_Teksti(sivu, NIMISIVU_PAIVA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(paiva, "");
}

// ---- Apply ---------------------------------------------------------------------------------

TEST_F(KortinNimisivu, TallennusKirjoittaaMuuttuneetKentatJaMerkitseeNe) {
  // One row is one edit on a fresh race: what the operator does, what the record must hold after
  // OK, and which field numbers the single update message lists, in rising order.
  struct Tapaus {
    const char* nimi;
    std::function<void(HWND)> muokkaus;
    std::function<void(const Kilpailija&)> tarkistus;
    const char* kentat;  // the update's fields; empty: nothing sent
  };
  // The rows pin down the limits of the input as well. Lane 250 is stored as such while 300 is
  // stored as 0, and in both cases the lane is sent as field 117. An emptied birthday changes
  // nothing and sends nothing.
  const Tapaus tapaukset[] = {
      {"syntymapaiva", [](HWND s) { pftest::TypeText(s, NIMISIVU_PAIVA, "5.7."); },
       [](const Kilpailija& k) {
         EXPECT_EQ(k.Dayofbirth, 5);
         EXPECT_EQ(k.Monthofbirth, 7);
       },
       "14"},
      {"vain paiva", [](HWND s) { pftest::TypeText(s, NIMISIVU_PAIVA, "3 -"); },
       [](const Kilpailija& k) {
         // Only a day can be read from "3 -", so the day changes to 3 and the month keeps its
         // stored 12.
         EXPECT_EQ(k.Dayofbirth, 3);
         EXPECT_EQ(k.Monthofbirth, 12);
       },
       "14"},
      {"lyhyt paiva", [](HWND s) { pftest::TypeText(s, NIMISIVU_PAIVA, "12"); },
       [](const Kilpailija& k) {
         // Two characters are not taken as a date. "12" leaves 24.12. in the record, and no update
         // is sent.
         EXPECT_EQ(k.Dayofbirth, 24);
         EXPECT_EQ(k.Monthofbirth, 12);
       },
       ""},
      {"tyhja paiva", [](HWND s) { SetDlgItemText(s, NIMISIVU_PAIVA, ""); },
       [](const Kilpailija& k) { EXPECT_EQ(k.Dayofbirth, 24); }, ""},
      {"rata 300", [](HWND s) { pftest::TypeText(s, NIMISIVU_RATA, "300"); },
       [](const Kilpailija& k) { EXPECT_EQ(k.Lane, 0); }, "117"},
      {"rata 250", [](HWND s) { pftest::TypeText(s, NIMISIVU_RATA, "250"); },
       [](const Kilpailija& k) { EXPECT_EQ(k.Lane, 250); }, "117"},
      {"lisenssi", [](HWND s) { pftest::TypeText(s, NIMISIVU_LISENSSI, "1234567"); },
       [](const Kilpailija& k) {
         // Seven digits: the count 7, then 12 34 56 and the last digit in the upper half of its
         // byte, 0x70. The rest of the eight bytes is zero.
         const unsigned char odotettu[8] = {7, 0x12, 0x34, 0x56, 0x70, 0, 0, 0};
         EXPECT_EQ(std::memcmp(k.Lisence, odotettu, 8), 0);
         // The loop sets this flag before the card opens, so the check shows that a changed
         // licence clears it. The message still lists only the licence, 101.
         EXPECT_EQ(k.Flags & TILA_EI_SPORTTIID, 0u);
       },
       "101"},
      {"nimi ja seura", [](HWND s) {
         pftest::TypeText(s, NIMISIVU_NIMI, "Matti Virtanen");
         pftest::TypeText(s, NIMISIVU_SEURA, "Vantaan Veto");
       },
       [](const Kilpailija& k) {
         // Text fields have a fixed width, are padded with spaces and hold no terminator. "Matti
         // Virtanen" is 14 characters, so 18 spaces fill the 32 bytes.
         EXPECT_EQ(std::string(k.Name, sizeof k.Name), std::string("Matti Virtanen") + std::string(18, ' '));
         EXPECT_EQ(Kentan_Teksti(k.Clubname, sizeof k.Clubname), "Vantaan Veto");
       },
       "99 102"},
      {"tekstit", [](HWND s) {
         pftest::TypeText(s, NIMISIVU_FISKOODI, "3420999");
         pftest::TypeText(s, NIMISIVU_LISAINFO, "Huom");
         pftest::TypeText(s, NIMISIVU_TARKENNE, "Reitti C");
         pftest::TypeText(s, NIMISIVU_MAA, "SWE");
       },
       [](const Kilpailija& k) {
         EXPECT_EQ(Kentan_Teksti(k.Fiscode, sizeof k.Fiscode), "3420999");
         EXPECT_EQ(Kentan_Teksti(k.Info, sizeof k.Info), "Huom");
         EXPECT_EQ(Kentan_Teksti(k.Course, sizeof k.Course), "Reitti C");
         EXPECT_EQ(std::string(k.Nation, 8), "SWE     ");
       },
       "1 12 28 30"},
      {"tunnisteet", [](HWND s) {
         pftest::TypeText(s, NIMISIVU_TUNNISTE1, "");
         pftest::TypeText(s, NIMISIVU_TUNNISTE2, "5588");
       },
       [](const Kilpailija& k) {
         // An emptied tag is stored as all zeros, its digit count included.
         const unsigned char tyhja[10] = {};
         const unsigned char toinen[10] = {4, 0x55, 0x88, 0, 0, 0, 0, 0, 0, 0};
         EXPECT_EQ(std::memcmp(k.Tag, tyhja, 10), 0);
         EXPECT_EQ(std::memcmp(k.Transponder2, toinen, 10), 0);
       },
       "16 113"},
      {"numerot", [](HWND s) {
         pftest::TypeText(s, NIMISIVU_NUMERO, "14");
         pftest::TypeText(s, NIMISIVU_VUOSI, "1990");
         pftest::TypeText(s, NIMISIVU_PARI, "9");
         pftest::TypeText(s, NIMISIVU_ARVONTARYHMA, "5");
       },
       [](const Kilpailija& k) {
         // The new bib goes out as field 97, yet the message is still addressed to "H21 12". The
         // receivers know the competitor by the class and bib from before the change.
         EXPECT_EQ(k.Bib, 14);
         EXPECT_EQ(k.Yearofbirth, 1990);
         EXPECT_EQ(k.Pair, 9);
         EXPECT_EQ(k.Drawslot, 5);
       },
       "14 97 108 118"},
      {"ruudut", [](HWND s) {
         pftest::Click(s, NIMISIVU_JALKI);
         pftest::Click(s, NIMISIVU_AKTIIVI);
       },
       [](const Kilpailija& k) { EXPECT_EQ(k.Flags, TILA_FIS_TARKISTUS | TILA_EI_SPORTTIID); }, "109"},
      {"sukupuoli", [](HWND s) { pftest::Click(s, NIMISIVU_NAINEN); },
       [](const Kilpailija& k) { EXPECT_EQ(k.Gender, 'N'); }, "15"},
  };
  bool ensimmainen = true;
  for (const Tapaus& t : tapaukset) {
    // Every case starts from the same race.
    if (!ensimmainen) {
      // gtest has run SetUp for the first row and will run TearDown after the last one, so the
      // pair is called by hand only between rows.
      TearDown();
      SetUp();
    }
    ensimmainen = false;
    // Set for every row, so that the licence row can show it being cleared and the flag row can
    // show it being kept.
    K(eka_).Flags |= TILA_EI_SPORTTIID;
    const int tulos = Muokkaa(eka_, t.muokkaus);
    EXPECT_EQ(tulos, 1) << t.nimi;
    t.tarkistus(K(eka_));
    // A row without field numbers expects an empty queue, not a message with an empty field list.
    const std::vector<std::string> odotettu =
        *t.kentat == '\0' ? std::vector<std::string>{} : std::vector<std::string>{std::string("kilpailija Update H21 12: ") + t.kentat};
    EXPECT_EQ(Jonotetut_Tietuesanomat(), odotettu) << t.nimi;
  }
}

TEST_F(KortinNimisivu, SarjanVaihtoVapaaseenNumeroonTallentuu) {
  // Frees bib 12 in D21. With Liisa still holding it, the change of class would be refused.
  K(toka_).Bib = 13;
  const int tulos = Muokkaa(eka_, [](HWND sivu) { Valitse_Sarja(sivu, "D21"); });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(K(eka_).ClassID, d21_);
  // The class chosen on the page also becomes the most recently used one.
  EXPECT_EQ(viimeisin_sarja, d21_);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 98"}));
}

// The operator gets the page back with the edits to correct the class or bib.
TEST_F(KortinNimisivu, VarattuSarjaJaNumeroPitaaSivunAuki) {
  struct Tila {
    bool auki = false;
    int sivu = -1;
    std::string nimi, sarja;
  } ok_jalkeen;
  // The sheet gets OK twice in one script. The first is refused with the box from the responder,
  // and the state is read while the sheet is still open; the second follows a corrected bib and
  // closes it.
  const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
    Valitse_Sarja(sivu, "D21");
    pftest::TypeText(sivu, NIMISIVU_NIMI, "Matti Korjattu");
    pftest::TypeText(sivu, NIMISIVU_RATA, "6");
    pftest::Click(arkki, IDOK);
    ok_jalkeen.auki = IsWindow(arkki) != FALSE;
    ok_jalkeen.sivu = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    ok_jalkeen.nimi = Ruudun_Teksti(sivu, NIMISIVU_NIMI);
    ok_jalkeen.sarja = Ruudun_Teksti(sivu, NIMISIVU_SARJA);
    // Nothing of the page went into the record.
    EXPECT_EQ(K(eka_).ClassID, h21_);
    EXPECT_EQ(Kentan_Teksti(K(eka_).Name, 32), "Matti Meikäläinen");
    EXPECT_EQ(K(eka_).Lane, 4);
    // Still active: the team fields' key is there.
    EXPECT_TRUE(pftest::HotKeyRegistered(sivu, NIMISIVU_PIKANAPPAIN));
    // The bib corrected, OK goes through.
    pftest::TypeText(sivu, NIMISIVU_NUMERO, "15");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  // Asserted rather than expected, because the next lines index the first box.
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  // The box names the competitor who holds the bib, not the one being edited.
  EXPECT_EQ(vastaaja_.shown[0].text, "Sarja: D21 Nro: 12 Liisa Virtanen");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Annetussa sarjassa on jo saman numeroinen kilpailija");
  EXPECT_TRUE(ok_jalkeen.auki);
  EXPECT_EQ(ok_jalkeen.sivu, 0);
  EXPECT_EQ(ok_jalkeen.nimi, "Matti Korjattu");
  EXPECT_EQ(ok_jalkeen.sarja, "D21");
  EXPECT_EQ(K(eka_).ClassID, d21_);
  EXPECT_EQ(K(eka_).Bib, 15);
  EXPECT_EQ(K(eka_).Lane, 6);
  // The edits made before the refusal are stored by the second OK, so one message carries the bib,
  // class, name and lane together, addressed with the old class and bib.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 97 98 99 117"}));
}

// OK pressed on another page: the refused page comes into view, takes its hot
// key back and is the page the next card opens on.
TEST_F(KortinNimisivu, VarattuNumeroToiseltaSivultaTuoSivunEsiin) {
  int esilla = -1;
  bool pikanappain = false;
  const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
    Valitse_Sarja(sivu, "D21");
    PropSheet_SetCurSel(arkki, 1);
    pftest::Click(arkki, IDOK);
    esilla = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    // The hot key was released when the script moved to page 1. Finding it registered again shows
    // that the page was really activated and not just displayed.
    pikanappain = pftest::HotKeyRegistered(sivu, NIMISIVU_PIKANAPPAIN);
    // The class and bib are still taken, so Cancel is the way to close the sheet, and the result
    // is 0.
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(esilla, 0);
  EXPECT_TRUE(pikanappain);
  EXPECT_EQ(kortin_viimeinen_sivu, 0u);
  EXPECT_EQ(K(eka_).ClassID, h21_);
}

// Empty text fields, blank or NUL, shown empty: untouched, nothing is sent.
TEST_F(KortinNimisivu, KoskemattomatTyhjatKentatEivatMuutu) {
  // Without a stored gender, OK would save the proposed one and send field 15, which would hide
  // what this test looks for.
  K(kolmas_).Gender = 'N';
  std::memset(K(kolmas_).Info, 0, sizeof K(kolmas_).Info);
  // The leading spaces must survive too. Trimming and writing back an untouched field would change
  // the record.
  Kopioi_Teksti_Kenttaan(K(kolmas_).Course, "  Reitti A", sizeof K(kolmas_).Course);
  Kilpailija ennen = K(kolmas_);
  // Makes sure that the race has a blank field to go with the NUL one set above; both kinds look
  // the same on the page.
  ASSERT_EQ(ennen.Clubname[0], ' ');
  const int tulos = Muokkaa(kolmas_, [](HWND) {});
  EXPECT_EQ(tulos, 1);
  // Compared byte by byte over the whole record, so a change in a field that the page does not
  // show is caught as well.
  EXPECT_EQ(std::memcmp(&ennen, &K(kolmas_), sizeof ennen), 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// A stored code that packing would now read otherwise (leading zeros dropped)
// stays as it is while its field is not touched.
TEST_F(KortinNimisivu, KoskematonTunnisteJaLisenssiPysyvat) {
  // This setting is not among those Nollaa() resets, so the test saves it and puts it back itself.
  const unsigned char nollat = Tunnistinetunollat;
  Tunnistinetunollat = 1;
  Kilpailija& k = K(eka_);
  // Six digits, 000123. With leading zeros dropped, packing the shown text again would give
  // another count and other bytes, so the page has to compare before it writes.
  const unsigned char tagi[10] = {6, 0x00, 0x01, 0x23, 0, 0, 0, 0, 0, 0};
  std::memcpy(k.Tag, tagi, 10);
  std::memcpy(k.Transponder2, tagi, 10);
  const unsigned char lisenssi[8] = {4, 0x00, 0x12, 0, 0, 0, 0, 0};
  std::memcpy(k.Lisence, lisenssi, 8);
  // A licence taken as changed would clear this flag, which the comparison of the whole record
  // would then show.
  k.Flags |= TILA_EI_SPORTTIID;
  const Kilpailija ennen = k;
  std::string naytetty;
  const int tulos = Avaa(eka_, [&naytetty](HWND arkki, HWND sivu) {
    naytetty = Ruudun_Teksti(sivu, NIMISIVU_TUNNISTE1) + " " + Ruudun_Teksti(sivu, NIMISIVU_LISENSSI);
    pftest::Click(arkki, IDOK);
  });
  Tunnistinetunollat = nollat;
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(naytetty, "000123 0012");
  EXPECT_EQ(std::memcmp(&ennen, &K(eka_), sizeof ennen), 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(KortinNimisivu, OmaNumeroEiOleVarattu) {
  // Another class holds 12, but the competitor keeps its own class and bib.
  const int tulos = Muokkaa(eka_, [](HWND sivu) { pftest::TypeText(sivu, NIMISIVU_NIMI, "Matti M"); });
  EXPECT_EQ(tulos, 1);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 99"}));
}

// After an Apply the record holds the new bib: the page does not find the
// competitor itself holding it on the next Apply.
TEST_F(KortinNimisivu, UusiNumeroEiOleVarattuSeuraavallaHyvaksynnalla) {
  const int tulos = Avaa(eka_, [this](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, NIMISIVU_NUMERO, "14");
    // Apply stores the page and leaves the sheet open, so the second round checks against a record
    // that already holds 14.
    EXPECT_TRUE(PropSheet_Apply(arkki));
    pftest::TypeText(sivu, NIMISIVU_NIMI, "Matti M");
    pftest::Click(arkki, IDOK);
    // Refused, the sheet would stay open.
    if (!vastaaja_.shown.empty()) pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(K(eka_).Bib, 14);
  EXPECT_EQ(Kentan_Teksti(K(eka_).Name, 32), "Matti M");
  // The two rounds of storing produce one message. The changed fields are gathered while the card
  // is open and sent together, under the class and bib the competitor had when it opened.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 97 99"}));
}

// ---- Gender --------------------------------------------------------------------------------

// The class's letter only proposes the gender: the record gets it, and the
// other PCs hear of it, when the page is applied.
TEST_F(KortinNimisivu, ArvattuSukupuoliTallentuuVastaHyvaksyttaessa) {
  // The starting values are the opposite of the expected ones, so a script that never ran cannot
  // pass.
  bool nainen = false, mies = true;
  int tulos = Avaa(kolmas_, [&](HWND arkki, HWND sivu) {
    nainen = Valittu(sivu, NIMISIVU_NAINEN);
    mies = Valittu(sivu, NIMISIVU_MIES);
    EXPECT_EQ(K(kolmas_).Gender, 0);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(nainen);
  EXPECT_FALSE(mies);
  EXPECT_EQ(K(kolmas_).Gender, 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());

  // The same card with nothing edited: OK alone accepts the proposal from N21, and the record gets
  // 'N'.
  tulos = Muokkaa(kolmas_, [](HWND) {});
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(K(kolmas_).Gender, 'N');
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update N21 31: 15"}));
}

// Apply writes the letter of the button; a letter that selects neither stays.
TEST_F(KortinNimisivu, SukupuolenKirjaimet) {
  struct Tapaus {
    unsigned char kirjain;
    bool mies, nainen;
    unsigned char tallennettu;
  };
  // Upper and lower case count alike. B, H, M and P select the man and are stored as 'M'; D, F, G,
  // L, N, T and W select the woman and are stored as 'N'. X and 7 select neither button and keep
  // their own value.
  const Tapaus tapaukset[] = {
      {'B', true, false, 'M'},  {'h', true, false, 'M'},  {'M', true, false, 'M'},  {'p', true, false, 'M'},
      {'D', false, true, 'N'},  {'f', false, true, 'N'},  {'G', false, true, 'N'},  {'l', false, true, 'N'},
      {'N', false, true, 'N'},  {'t', false, true, 'N'},  {'W', false, true, 'N'},  {'X', false, false, 'X'},
      {'7', false, false, '7'},
  };
  for (const Tapaus& t : tapaukset) {
    K(eka_).Gender = t.kirjain;
    // All letters use the same race, so the message of the previous letter has to be cleared away.
    Tyhjenna_Verkkojono();
    bool mies = false, nainen = false;
    Avaa(eka_, [&](HWND arkki, HWND sivu) {
      mies = Valittu(sivu, NIMISIVU_MIES);
      nainen = Valittu(sivu, NIMISIVU_NAINEN);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(mies, t.mies) << t.kirjain;
    EXPECT_EQ(nainen, t.nainen) << t.kirjain;
    EXPECT_EQ(K(eka_).Gender, t.tallennettu) << t.kirjain;
    // Only a letter that changes is sent: 'B' becomes 'M' and gives field 15, while a stored 'M'
    // gives no message.
    const std::vector<std::string> odotettu = t.kirjain == t.tallennettu
                                                   ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"kilpailija Update H21 12: 15"};
    EXPECT_EQ(Jonotetut_Tietuesanomat(), odotettu) << t.kirjain;
  }
}

TEST_F(KortinNimisivu, SukupuolitonLuokkaEiValitseKumpaakaan) {
  K(eka_).Gender = 0;
  // X is a letter that selects neither button, so the class name gives nothing to propose and the
  // gender stays 0 even after OK.
  K(eka_).ClassID = static_cast<std::int16_t>(x21_);
  bool jompikumpi = true;
  const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
    jompikumpi = Valittu(sivu, NIMISIVU_MIES) || Valittu(sivu, NIMISIVU_NAINEN);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_FALSE(jompikumpi);
  EXPECT_EQ(K(eka_).Gender, 0);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// ---- The team fields -----------------------------------------------------------------------

TEST_F(KortinNimisivu, CtrlMAvaaJaSulkeeJoukkuekentat) {
  std::vector<bool> kaytossa;
  const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
    HWND osuus = GetDlgItem(sivu, NIMISIVU_OSUUS);
    kaytossa.push_back(IsWindowEnabled(osuus) != FALSE);
    Ctrl_M(sivu);
    kaytossa.push_back(IsWindowEnabled(osuus) != FALSE);
    kaytossa.push_back(IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_JOUKKUE)) != FALSE);
    // Typed while the fields are enabled, so the Apply below reads them into the record.
    pftest::TypeText(sivu, NIMISIVU_OSUUS, "3");
    pftest::TypeText(sivu, NIMISIVU_JOUKKUE, "41");
    EXPECT_TRUE(PropSheet_Apply(arkki));
    // Applied: the page filled again, the fields are off.
    kaytossa.push_back(IsWindowEnabled(osuus) != FALSE);
    Ctrl_M(sivu);
    kaytossa.push_back(IsWindowEnabled(osuus) != FALSE);
    Ctrl_M(sivu);
    kaytossa.push_back(IsWindowEnabled(osuus) != FALSE);
    // Off: what they hold is not read.
    pftest::TypeText(sivu, NIMISIVU_OSUUS, "9");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  // In order: off at opening, both fields on after Ctrl+M, off after Apply, on again, and off
  // after one more press.
  EXPECT_EQ(kaytossa, (std::vector<bool>{false, true, true, false, true, false}));
  // The 9 typed into the disabled field is not stored; the leg keeps the 3 from the Apply.
  EXPECT_EQ(K(eka_).Legno, 3);
  EXPECT_EQ(K(eka_).TeamID, 41);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 100 107"}));
}

// A hot key registered with Windows is taken from the whole system, so the page holds it only
// while it is in view. It must be released when another page is chosen and taken again on return.
TEST_F(KortinNimisivu, PikanappainOnVoimassaAinaKunSivuOnEsilla) {
  std::vector<bool> rekisteroity;
  Avaa(eka_, [&](HWND arkki, HWND sivu) {
    rekisteroity.push_back(pftest::HotKeyRegistered(sivu, NIMISIVU_PIKANAPPAIN));
    PropSheet_SetCurSel(arkki, 1);
    rekisteroity.push_back(pftest::HotKeyRegistered(sivu, NIMISIVU_PIKANAPPAIN));
    PropSheet_SetCurSel(arkki, 0);
    rekisteroity.push_back(pftest::HotKeyRegistered(sivu, NIMISIVU_PIKANAPPAIN));
    // Goes beyond the registration: the key taken the second time must still open the team fields.
    Ctrl_M(sivu);
    rekisteroity.push_back(IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_OSUUS)) != FALSE);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(rekisteroity, (std::vector<bool>{true, false, true, true}));
}

// ---- Name buttons --------------------------------------------------------------------------

TEST_F(KortinNimisivu, NimenapitKirjoittavatNimenUudelleen) {
  struct Tapaus {
    const char* nimi;
    int nappi;
    bool fis_sarja;
    const char* tulos;
  };
  // Trimming sets the capitals and drops the middle name, except in a FIS class, where "Sade"
  // stays. The FIS form puts the surname first in capitals and the swap only changes the order.
  const Tapaus tapaukset[] = {
      {"aamu sade rinne", NIMISIVU_TRIM, false, "Aamu Rinne"},
      {"aamu sade rinne", NIMISIVU_TRIM, true, "Aamu Sade Rinne"},
      {"Aamu Sade Rinne", NIMISIVU_FIS_ASU, false, "RINNE Aamu"},
      {"Aamu Rinne", NIMISIVU_SWAP, false, "Rinne Aamu"},
  };
  for (const Tapaus& t : tapaukset) {
    // The rows share one race, so the flag is cleared as well as set; otherwise the FIS row would
    // affect the ones after it.
    if (t.fis_sarja)
      sarjat[h21_].LiputA |= SARJA_A_ON_FIS_SARJA;
    else
      sarjat[h21_].LiputA &= ~SARJA_A_ON_FIS_SARJA;
    std::string kentta, otsikko;
    bool hyvaksy = false;
    Avaa(eka_, [&](HWND arkki, HWND sivu) {
      SetDlgItemText(sivu, NIMISIVU_NIMI, t.nimi);
      // Setting the text may itself mark the page changed. The mark is removed so that an enabled
      // Apply afterwards can only come from the name button.
      PropSheet_UnChanged(arkki, sivu);
      pftest::Click(sivu, t.nappi);
      kentta = Ruudun_Teksti(sivu, NIMISIVU_NIMI);
      char teksti[64] = "";
      GetWindowText(arkki, teksti, sizeof teksti);
      otsikko = teksti;
      // The button has to mark the page changed as typing would, or the operator could not apply
      // the new name.
      hyvaksy = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(kentta, t.tulos) << t.nimi;
    EXPECT_EQ(otsikko, t.tulos) << t.nimi;
    EXPECT_TRUE(hyvaksy) << t.nimi;
    EXPECT_EQ(Kentan_Teksti(K(eka_).Name, 32), t.tulos) << t.nimi;
  }
}

// ---- The history printout ---------------------------------------------------------------

TEST_F(KortinNimisivu, HistoriatulosteessaOnVainTamaKilpailija) {
  const int kolmastoista = Lisaa_Kilpailija(h21_, 13, "Teppo Testaaja", 0);
  ASSERT_GE(kolmastoista, 0);
  sarjat[h21_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // Both have a time, and Teppo's is the smaller, so a list of the whole class by result would
  // include him. His absence therefore shows that the printout is limited to the open card.
  K(eka_).Totaltime = 3600000;
  K(kolmastoista).Totaltime = 3500000;
  // The print settings are globals outside Nollaa(), so they are saved here and restored after the
  // printout.
  const int historia = tulostuksen_historia, rivimalli = tulostuksen_rivimalli;
  tulostuksen_historia = 60;
  tulostuksen_rivimalli = 21;  // the result lines
  const std::string polku = Polku("historia.txt");
  Aloita_Tulostus_Tiedostoon(polku);
  Avaa(eka_, [](HWND arkki, HWND sivu) {
    pftest::Click(sivu, NIMISIVU_TULOSTA);
    pftest::Click(arkki, IDCANCEL);
  });
  const std::string sisalto = Lue_Tiedosto(polku);
  Lopeta_Tulostus_Tiedostoon();
  tulostuksen_historia = historia;
  tulostuksen_rivimalli = rivimalli;
  // The search stops before the "ä", so it does not depend on how that letter is written to the
  // file.
  EXPECT_NE(sisalto.find("Matti Meik"), std::string::npos) << sisalto;
  EXPECT_EQ(sisalto.find("Teppo Testaaja"), std::string::npos) << sisalto;
}

// ---- Tags from a reader --------------------------------------------------------------------

void Luettu(HWND sivu, WORD laji, const char* teksti) {
  const std::size_t koko = std::strlen(teksti) + 1;
  // The message is posted and handled later, so it carries its own copy of the text. The helper
  // does not free the copy; it goes over to the receiver.
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, koko));
  std::memcpy(kopio, teksti, koko);
  // The command is in the low word and the kind of the read in the high word, with the text in
  // lParam. Pumping makes the page handle it before the caller reads the fields.
  PostMessage(sivu, WM_COMMAND, MAKEWPARAM(TUNNISTEIKKUNAN_KOMENTO, laji), reinterpret_cast<LPARAM>(kopio));
  pftest::Pump();
}

TEST_F(KortinNimisivu, LukijanTunnisteMeneeEnsimmaiseenTyhjaanKenttaan) {
  // Stands for a window that was receiving the tags before the card opened. The page must give the
  // reader back to this one and not just clear the target.
  HWND aiempi = Luo_Testi_Ikkuna("AiempiLukija", Ikkunaproseduuri, "aiempi", 100, 100);
  Aseta_Tunnisteikkuna(aiempi);
  struct {
    std::string ennen_valintaa, tunniste1, tunniste2, kolmas;
    bool kohde = false, kohde_muualla = true, kohde_takaisin = false;
  } h;
  const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
    // Not chosen: the read is not taken.
    Luettu(sivu, LUKIJAKOODI_TEKSTI, "9001");
    h.ennen_valintaa = Ruudun_Teksti(sivu, NIMISIVU_TUNNISTE2);
    pftest::Click(sivu, NIMISIVU_SIRULUKIJA);
    // Checking the box makes the page the target at once, without an Apply.
    h.kohde = tunnisteikkuna.load() == sivu;
    Luettu(sivu, LUKIJAKOODI_TEKSTI, "9002");
    // The first field already holds 4711, so the read must go to the second and leave the first
    // alone.
    h.tunniste1 = Ruudun_Teksti(sivu, NIMISIVU_TUNNISTE1);
    h.tunniste2 = Ruudun_Teksti(sivu, NIMISIVU_TUNNISTE2);
    // Kind 3 gives no code.
    Luettu(sivu, 3, "9003");
    h.kolmas = Ruudun_Teksti(sivu, NIMISIVU_TUNNISTE2);
    PropSheet_SetCurSel(arkki, 1);
    h.kohde_muualla = tunnisteikkuna.load() == sivu;
    h.kohde_takaisin = tunnisteikkuna.load() == aiempi;
    // OK is pressed while page 1 is in view, and the tag read on the identity page is still
    // stored.
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(h.ennen_valintaa, "");
  EXPECT_TRUE(h.kohde);
  EXPECT_EQ(h.tunniste1, "4711");
  EXPECT_EQ(h.tunniste2, "9002");
  EXPECT_EQ(h.kolmas, "9002");
  EXPECT_FALSE(h.kohde_muualla);
  EXPECT_TRUE(h.kohde_takaisin);
  const unsigned char odotettu[10] = {4, 0x90, 0x02, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(K(eka_).Transponder2, odotettu, 10), 0);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update H21 12: 16"}));
  // The choice outlives the card, and the closed card gave the reader back.
  EXPECT_TRUE(nimisivun_sirulukija);
  EXPECT_EQ(tunnisteikkuna.load(), aiempi);
  bool valittu = false;
  // A new card needs no click: the page checks the box from the remembered choice and takes the
  // reader as it opens. Cancel gives the reader back just as OK did.
  Avaa(eka_, [&](HWND arkki, HWND sivu) {
    valittu = Valittu(sivu, NIMISIVU_SIRULUKIJA) && tunnisteikkuna.load() == sivu;
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(valittu);
  EXPECT_EQ(tunnisteikkuna.load(), aiempi);
  DestroyWindow(aiempi);
}

}  // namespace
