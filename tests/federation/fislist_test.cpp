// Entries from the athlete list: the form filled from a line, entering,
// adding a pasted list, and the list settings.
#include "federation/fislist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "federation/urheilijalistat.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

namespace {

using Rivit = std::vector<std::string>;

// Default columns: A sex, B FIS code, C surname, D forename, E birth date,
// F country, M club and distance points, P sprint points.
const char* const LISTA =
    "Sex;Code;Surname;Forename;Born;Nat;x;x;x;x;x;x;Club;Dist;x;Sprint\r\n"
    "M;3420321;RINNE;Aamu;05.03.1998;FIN;x;CC;x;x;x;x;Kalevan Kisa;120.50;x;80.20\r\n"
    "w;3420999;SADE;Kaisa;1999-11-02;SWE;x;CC;x;x;x;x;IFK Umea;45.00;x;20.00\r\n"
    "X;3420555;KOIVU;Ilkka;1949;NOR;x;CC;x;x;x;x;Oslo;10.00;x;5.00\r\n"
    "M;3420777;HAAPA;Eero;1949;FIN;x;CC;x;x;x;x;Puijo;12.00;x;6.00\r\n";

// Runs the athlete list dialog modally and checks it from two sides: the controls while it is
// open, and the race records and the ini file once it has closed. SetUp writes a list of four
// athletes, points the ini at it and creates three classes. Each test then hands Avaa a script
// that fills fields and clicks buttons. The records, the class table, the sharing switch and the
// change listener are globals, so whatever a test alters there has to be put back before the next
// one starts.
class Fislist : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // An ASSERT that fails inside the base SetUp returns only from that function, so the failure
    // has to be asked for here before its folder and ini path are used.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Tuontidialogit();
    Nollaa_Urheilijalistan_Asetukset();
    nykyinen_arvontaryhma = 0;
    tietueiden_jako = false;
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
    WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
    WritePrivateProfileString("FISLIST", "FISPoints", "N", ini_polku);
    // The second argument decides the bib the form offers: an empty class shows one more than it,
    // so 1 gives 2 and 701 gives 702, as the tests below expect.
    miehet_ = Tee_Testisarja("M", 1);
    m70_ = Tee_Testisarja("M70", 701);
    naiset_ = Tee_Testisarja("N", 101);
    ASSERT_GT(naiset_, 0);
  }
  // Runs even when a test stopped at an ASSERT, so sharing and the listener are switched off here
  // as well as in the test that turns them on. The sport family goes back to 0 for the sake of the
  // IBU test, which sets it. The base class is torn down last, mirroring SetUp.
  void TearDown() override {
    pftest::ClearDialogScripts();
    tietueiden_jako = false;
    Rekisteroi_Tietuemuutokset(nullptr);
    Nollaa_Urheilijalistan_Asetukset();
    sarjat[0].Sporttype_Family = 0;
    Kisatesti::TearDown();
  }
  // The script is registered before the modal call and runs during it, so the lambdas can capture
  // the test's locals by reference. A failing ASSERT inside a script leaves only the script; the
  // checks after Avaa still run.
  static void Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("FISLIST", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "FISLIST", nullptr, DlgFislist, 0);
  }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE a user's
  // click would cause is sent by hand. Rows count from 0.
  static void Valitse_Rivi(HWND d, int rivi) {
    SendDlgItemMessage(d, FL_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FL_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, FL_LISTA)));
  }
  // Puts a row straight into the list box, so a test can give the add button texts that neither
  // the search nor a paste would produce.
  static void Lisaa_Rivi(HWND d, const char* rivi) {
    SendDlgItemMessage(d, FL_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
  // Puts a competitor into the race without the dialog, for tests that need a code to be there
  // already. It uses EXPECT because ASSERT cannot be used in a function that returns a value; the
  // index test then keeps a failed add from being dereferenced.
  int Lisaa(int sarja, int numero, const char* nimi, const char* koodi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k >= 0) Kopioi_Teksti_Kenttaan(kilpailijat[k]->Fiscode, koodi, 10);
    return k;
  }
  // Competitors of the race with the FIS code.
  static int Koodilla(const char* koodi) {
    int n = 0;
    // Each search starts one past the last hit; starting at the hit itself would find the same
    // record for ever. A negative index ends the count.
    for (int e = Etsi_Kilpailija_FIS_koodilla(koodi, 0); e >= 0; e = Etsi_Kilpailija_FIS_koodilla(koodi, e + 1)) ++n;
    return n;
  }

  int miehet_ = 0, m70_ = 0, naiset_ = 0;
};

// Follows one line of the file all the way into a record. "RINNE" and "Aamu" come from separate
// columns and are joined forename first with the capitals evened out, and 05.03.1998 is split into
// the year field and "05.03.".
TEST_F(Fislist, CodeFillsTheFormAndEnterAddsTheAthlete) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    EXPECT_EQ(Teksti(d, FL_NIMI), "Aamu Rinne");
    EXPECT_EQ(Teksti(d, FL_SEURANIMI), "Kalevan Kisa");
    EXPECT_EQ(Teksti(d, FL_MAA), "FIN");
    EXPECT_EQ(Teksti(d, FL_FISPISTEET), "120.50");
    EXPECT_EQ(Teksti(d, FL_VUOSI), "1998");
    EXPECT_EQ(Teksti(d, FL_PAIVAKUU), "05.03.");
    EXPECT_EQ(IsDlgButtonChecked(d, FL_MIES), BST_CHECKED);
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, FL_SARJA)), miehet_);
    EXPECT_EQ(Teksti(d, FL_NUMERO), "2");
    pftest::Click(d, FL_ILMOITA);
    EXPECT_EQ(Teksti(d, FL_TILA), "Urheilija on lisätty kisaan");
    // Entering moves the form on to the next free bib, so 2 becomes 3 without another lookup.
    EXPECT_EQ(Teksti(d, FL_NUMERO), "3");
  });
  const int e = Etsi_Kilpailija_FIS_koodilla("3420321", 0);
  ASSERT_GE(e, 0);
  const Kilpailija* k = kilpailijat[e];
  EXPECT_EQ(k->ClassID, miehet_);
  EXPECT_EQ(Kentan_Teksti(k->Name, 32), "Aamu Rinne");
  EXPECT_EQ(Kentan_Teksti(k->Clubname, 36), "Kalevan Kisa");
  EXPECT_EQ(Kentan_Teksti(k->Nation, 8), "FIN");
  EXPECT_FLOAT_EQ(k->Fispoints, 120.5f);
  // All three flags are masked but only two expected, so a set sprint flag would fail the test. It
  // agrees with the value above: 120.50 is the distance column, while the sprint column of the
  // same line has 80.20.
  EXPECT_EQ(k->Flags & (TILA_FIS_TARKISTUS | TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET),
            TILA_FIS_TARKISTUS | TILA_DISTANSSIPISTEET);
  EXPECT_EQ(k->Yearofbirth, 1998);
  EXPECT_EQ(k->Monthofbirth, 3);
  EXPECT_EQ(k->Dayofbirth, 5);
  EXPECT_EQ(k->Gender, 'M');
}

// Inserts sent to the other PCs: the FIS code the record held when it went.
std::vector<std::string> lisatyt;
// Copies the code out of the record at the moment of the call. If the insert were announced before
// the record was filled in, the copy would show it, whereas a look at the record afterwards would
// not.
int Kirjaa_Lisays(int karsina) {
  lisatyt.push_back(Kentan_Teksti(kilpailijat[karsina]->Fiscode, 10));
  return 1;
}
// Filled by position: the second slot is the one called for an inserted competitor, so the order
// of the entries matters.
constexpr Tietuemuutosten_Kuuntelija LISAYKSET = {nullptr, Kirjaa_Lisays, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr};

// With record sharing on, the entered athlete goes to the other PCs whole.
TEST_F(Fislist, EnteredAthleteIsSentWhenSharing) {
  lisatyt.clear();
  Rekisteroi_Tietuemuutokset(&LISAYKSET);
  tietueiden_jako = true;
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    pftest::Click(d, FL_ILMOITA);
    EXPECT_EQ(Teksti(d, FL_TILA), "Urheilija on lisätty kisaan");
  });
  tietueiden_jako = false;
  Rekisteroi_Tietuemuutokset(nullptr);
  // Comparing with a one-element list checks two things at once: the insert was sent exactly once,
  // and the code was already in the record when it went.
  EXPECT_EQ(lisatyt, std::vector<std::string>{"3420321"});
}

// A code already in the race is still looked up with a warning; entering it
// again is asked first.
struct Kysymys {
  // The button the scripted responder presses when the dialog asks whether to add the same code
  // again.
  int vastaus;
  int lopuksi;  // competitors with the code afterwards
};
class SamaKoodi : public Fislist, public ::testing::WithParamInterface<Kysymys> {};

// One competitor with the code is in the race beforehand. Answering No leaves that one, answering
// Yes makes two.
TEST_P(SamaKoodi, WarnsAndAsksBeforeAddingAgain) {
  Lisaa(miehet_, 50, "Rinne Aamu", "3420321");
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(GetParam().vastaus);
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    EXPECT_EQ(Teksti(d, FL_TILA), "Sama FIS-koodi löytyy jo");
    EXPECT_EQ(Teksti(d, FL_NIMI), "Aamu Rinne");
    pftest::Click(d, FL_ILMOITA);
  });
  // Exactly one question in the whole run: the lookup only warns in the status field, and the box
  // comes from the enter button.
  EXPECT_EQ(vastaaja.Texts(), Rivit{"Sama lisenssi löytyy jo"});
  EXPECT_EQ(Koodilla("3420321"), GetParam().lopuksi);
}
INSTANTIATE_TEST_SUITE_P(Vastaus, SamaKoodi, ::testing::Values(Kysymys{IDNO, 1}, Kysymys{IDYES, 2}));

// Of the six rows only the first and the last are entered. The others stay for different reasons:
// blanks before the code, a code already in the race, a code that is not in the file, and a code
// that does not begin the row.
TEST_F(Fislist, AddListLeavesExactlyTheRowsNotAdded) {
  Lisaa(miehet_, 50, "Koivu Ilkka", "3420555");
  pftest::ScriptedResponder vastaaja;
  Rivit jaljella;
  Avaa([&](HWND d) {
    for (const char* r : {"3420321;RINNE", "  3420777 blanks first", "3420555;KOIVU", "9999999;NOBODY",
                          "SADE 3420999", "3420999"})
      Lisaa_Rivi(d, r);
    pftest::Click(d, FL_LISAA_LISTA);
    jaljella = Listaruudun_Rivit(d, FL_LISTA);
  });
  // The rows left keep their original order, so removing an added row must not make the loop skip
  // or reorder the ones after it.
  EXPECT_EQ(jaljella, (Rivit{"  3420777 blanks first", "3420555;KOIVU", "9999999;NOBODY", "SADE 3420999"}));
  EXPECT_EQ(Koodilla("3420321"), 1);
  EXPECT_EQ(Koodilla("3420999"), 1);
  EXPECT_EQ(Koodilla("3420555"), 1);
  EXPECT_EQ(Koodilla("3420777"), 0);
  EXPECT_EQ(Koodilla("9999999"), 0);
  // Unlike entering a single athlete, adding a list asks nothing about a code already in the race;
  // the row is simply left.
  EXPECT_TRUE(vastaaja.Texts().empty());
  // The woman of the list went to the women's class with the next free bib.
  const int e = Etsi_Kilpailija_FIS_koodilla("3420999", 0);
  ASSERT_GE(e, 0);
  EXPECT_EQ(kilpailijat[e]->ClassID, naiset_);
  // The file has a lower-case "w" on this line, and the record gets the letter N.
  EXPECT_EQ(kilpailijat[e]->Gender, 'N');
}

// The gender letter of the line: W-like letters choose Woman, M-like Man,
// others leave the choice as it was.
struct Sukupuolitapaus {
  const char* koodi;
  // The radio button checked before the lookup; the next field is the one that must be checked
  // after it.
  int ennen;
  int jalkeen;
};
class Sukupuoli : public Fislist, public ::testing::WithParamInterface<Sukupuolitapaus> {};

TEST_P(Sukupuoli, LetterChoosesTheRadio) {
  const Sukupuolitapaus t = GetParam();
  Avaa([&](HWND d) {
    CheckRadioButton(d, FL_MIES, FL_NAINEN, t.ennen);
    SetDlgItemText(d, FL_FISKOODI, t.koodi);
    pftest::Click(d, FL_HAE_KOODI);
    EXPECT_EQ(IsDlgButtonChecked(d, t.jalkeen), BST_CHECKED);
  });
}
// The line of 3420555 has the letter X, so it is tried from both starting choices to show that
// neither is changed. The other two start from the opposite choice, so the lookup has to switch
// the button.
INSTANTIATE_TEST_SUITE_P(Kirjaimet, Sukupuoli,
                         ::testing::Values(Sukupuolitapaus{"3420999", FL_MIES, FL_NAINEN},
                                           Sukupuolitapaus{"3420555", FL_MIES, FL_MIES},
                                           Sukupuolitapaus{"3420555", FL_NAINEN, FL_NAINEN},
                                           Sukupuolitapaus{"3420321", FL_NAINEN, FL_MIES}));

// The same athlete gets class M when the birth date column is read. Without it the two birth
// fields are emptied, yet a class is still chosen: M70, the same one an athlete born in 1949 gets
// in the paste test.
TEST_F(Fislist, WithoutBirthDateColumnTheYear1949ChoosesTheClass) {
  WritePrivateProfileString("FISLIST", "Birthdate", "@", ini_polku);
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_VUOSI, "2001");
    SetDlgItemText(d, FL_PAIVAKUU, "05.03.");  // the previous athlete's
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    EXPECT_EQ(Teksti(d, FL_VUOSI), "");
    EXPECT_EQ(Teksti(d, FL_PAIVAKUU), "");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, FL_SARJA)), m70_);
    EXPECT_EQ(Teksti(d, FL_NUMERO), "702");
  });
}

TEST_F(Fislist, UnknownCodeAndBadClassAreReported) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "1234567");
    pftest::Click(d, FL_HAE_KOODI);
    EXPECT_EQ(Teksti(d, FL_TILA), "Urheilijaa ei löydy FIS-listalta");
    // Index -1 clears the combo box, so the enter button finds no class selected.
    SendDlgItemMessage(d, FL_SARJA, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::Click(d, FL_ILMOITA);
    EXPECT_EQ(Teksti(d, FL_TILA), "Ongelma valinnassa");
  });
  // Neither the failed lookup nor the refused entry may leave a half-made competitor behind.
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
}

// A bib above what a record holds is refused, not stored as another bib.
TEST_F(Fislist, BibTooLargeIsNotEntered) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    SetDlgItemText(d, FL_NUMERO, "40000");
    pftest::Click(d, FL_ILMOITA);
    // This refusal writes no status text. What the user notices is the focus, which moves to the
    // bib field.
    EXPECT_EQ(Teksti(d, FL_TILA), "");
    EXPECT_EQ(GetFocus(), GetDlgItem(d, FL_NUMERO));
  });
  EXPECT_EQ(Koodilla("3420321"), 0);
}

// A virtual class is made of competitors entered elsewhere: nobody is entered into it.
TEST_F(Fislist, NoEntryIntoAVirtualClass) {
  const int v = Tee_Testisarja("MV", 801);
  // Clears only the type bits before setting the virtual type, so the other flags of the class
  // stay as they were.
  sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    // Has to come after the lookup, because the lookup picks a class itself and would replace this
    // choice.
    ASSERT_GE(Valitse_Sarja_Listasta(GetDlgItem(d, FL_SARJA), v), 0);
    pftest::Click(d, FL_ILMOITA);
  });
  EXPECT_EQ(vastaaja.Texts(), Rivit{"Valittuun sarja ei voi ilmoittautua"});
  EXPECT_EQ(Koodilla("3420321"), 0);
}

// A day or month that cannot be is not stored with the athlete.
TEST_F(Fislist, BirthDayAndMonthOutOfRangeAreNotStored) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_FISKOODI, "3420321");
    pftest::Click(d, FL_HAE_KOODI);
    // Typed after the lookup, which fills this field with "05.03.". Both parts are out of range,
    // and both are stored as 0 while the entry itself goes through; the year has its own field and
    // stays 1998.
    SetDlgItemText(d, FL_PAIVAKUU, "45.13.");
    pftest::Click(d, FL_ILMOITA);
  });
  const int e = Etsi_Kilpailija_FIS_koodilla("3420321", 0);
  ASSERT_GE(e, 0);
  EXPECT_EQ(kilpailijat[e]->Dayofbirth, 0);
  EXPECT_EQ(kilpailijat[e]->Monthofbirth, 0);
  EXPECT_EQ(kilpailijat[e]->Yearofbirth, 1998);
}

// The country is typed in small letters and still matches FIN, which two of the four athletes
// have. Row 1 is therefore the second match, Haapa, and not the second line of the file.
TEST_F(Fislist, SearchListsTheFileAndARowFillsTheForm) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_HAKU_MAA, "fin");
    pftest::Click(d, FL_HAE);
    EXPECT_EQ(Teksti(d, FL_MAARA), "2");
    ASSERT_EQ(Listaruudun_Rivit(d, FL_LISTA).size(), 2u);
    Valitse_Rivi(d, 1);
    EXPECT_EQ(Teksti(d, FL_FISKOODI), "3420777");
    EXPECT_EQ(Teksti(d, FL_NIMI), "Eero Haapa");
    // Filling the form from a row does not count as editing the settings, so there is nothing to
    // save.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, FL_TALLENNA)));
    // A double click takes the row off the list only.
    SendDlgItemMessage(d, FL_LISTA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FL_LISTA, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, FL_LISTA)));
    EXPECT_EQ(Listaruudun_Rivit(d, FL_LISTA).size(), 1u);
  });
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
}

// The list and the sample text show the colours chosen.
TEST_F(Fislist, ListAndSampleShowTheChosenColours) {
  constexpr COLORREF TAUSTA = RGB(200, 30, 40), TEKSTI = RGB(250, 250, 10);
  pftest::ScriptedResponder vastaaja;
  // Answers are used in the order queued, so the background must come first, to match the order of
  // the two clicks below.
  vastaaja.QueueColour(TAUSTA);
  vastaaja.QueueColour(TEKSTI);
  Avaa([&](HWND d) {
    pftest::Click(d, FL_TAUSTA);
    pftest::Click(d, FL_TEKSTIVARI);
    EXPECT_EQ(Teksti(d, FL_NAYTE), "VIRTANEN Matti FIN");
    pftest::Click(d, FL_HAE);
    ASSERT_FALSE(Listaruudun_Rivit(d, FL_LISTA).empty());
    // Painting happens through messages, so they have to be handled before any pixels are read.
    pftest::Pump();
    HWND lista = GetDlgItem(d, FL_LISTA), nayte = GetDlgItem(d, FL_NAYTE);
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    RECT alue{};
    GetClientRect(lista, &alue);
    // Covers the first row only, so the background found is the one drawn behind an athlete and
    // not the empty part of the list. It copies the width, because alue is reused for the sample
    // below.
    const RECT rivi{0, 0, alue.right, korkeus};
    EXPECT_GT(pftest::ShownPixelsOf(lista, rivi, TAUSTA), 0);
    EXPECT_GT(pftest::ShownPixelsOf(lista, rivi, TEKSTI), 0);
    GetClientRect(nayte, &alue);
    EXPECT_GT(pftest::ShownPixelsOf(nayte, alue, TAUSTA), 0);
    EXPECT_GT(pftest::ShownPixelsOf(nayte, alue, TEKSTI), 0);
  });
}

TEST_F(Fislist, IbuSettingsAreSavedIntoTheirOwnSection) {
  // With this family the settings are read and saved under IBULIST instead of FISLIST. TearDown
  // sets it back to 0.
  sarjat[0].Sporttype_Family = 40;
  Avaa([&](HWND d) {
    SetDlgItemText(d, FL_IBU_SARAKE, "G");
    CheckRadioButton(d, FL_TAB, FL_MUU, FL_TAB);
    SetDlgItemText(d, FL_LISTANRO, "7");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, FL_TALLENNA)));
    pftest::Click(d, FL_TALLENNA);
    EXPECT_EQ(Teksti(d, FL_TILA), "FIS-asetukset on päivitetty Vantra.iniin");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, FL_TALLENNA)));
  });
  char arvo[64];
  GetPrivateProfileString("IBULIST", "IBUid", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "G");
  GetPrivateProfileString("IBULIST", "delimiter", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "TAB");
  // The default comes back only when the key is missing, so "none" shows that nothing was written
  // into the other section.
  GetPrivateProfileString("FISLIST", "IBUid", "none", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "none");
}

// Pasted FIS codes are entered from the list; the rows not entered stay.
TEST_F(Fislist, PastedCodesAreAddedIntoTheRace) {
  const std::string teksti = "3420321\tRINNE Aamu\r\n3420777\tHAAPA Eero\r\n1234567\tNOBODY\r\n";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard takes only movable memory, which GHND gives, and CF_TEXT ends at a null, hence
  // the extra byte.
  HGLOBAL lohko = GlobalAlloc(GHND, teksti.size() + 1);
  std::memcpy(GlobalLock(lohko), teksti.c_str(), teksti.size() + 1);
  GlobalUnlock(lohko);
  // Once this succeeds the block belongs to the system, so it is not freed here.
  ASSERT_NE(SetClipboardData(CF_TEXT, lohko), nullptr);
  CloseClipboard();
  Rivit ennen, jalkeen;
  Avaa([&](HWND d) {
    Lisaa_Rivi(d, "vanha rivi");
    pftest::Click(d, FL_LIITA);
    ennen = Listaruudun_Rivit(d, FL_LISTA);
    pftest::Click(d, FL_LISAA_LISTA);
    jalkeen = Listaruudun_Rivit(d, FL_LISTA);
    EXPECT_EQ(Teksti(d, FL_TILA), "Urheilija on lisätty kisaan");
  });
  // The paste replaced the old row and turned each tab into a semicolon, the form in which the add
  // button reads a code from the start of a row.
  EXPECT_EQ(ennen, (Rivit{"3420321;RINNE Aamu", "3420777;HAAPA Eero", "1234567;NOBODY"}));
  EXPECT_EQ(jalkeen, Rivit{"1234567;NOBODY"});
  EXPECT_EQ(Koodilla("3420321"), 1);
  EXPECT_EQ(Koodilla("3420777"), 1);
  const int e = Etsi_Kilpailija_FIS_koodilla("3420777", 0);
  ASSERT_GE(e, 0);
  // Born in 1949 according to the file, so the class is chosen from the list's data and not from
  // anything in the pasted row.
  EXPECT_EQ(kilpailijat[e]->ClassID, m70_);
}

// Saves a picture of the filled dialog for a person to look at; the only check is that a picture
// was written.
TEST_F(Fislist, Kuva) {
  Lisaa(miehet_, 1, "Koivu Ilkka", "3420555");
  Avaa([&](HWND d) {
    pftest::Click(d, FL_HAE);
    Valitse_Rivi(d, 1);
    EXPECT_FALSE(pftest::SavePicture(d, "fislist.png").empty());
  });
}

}  // namespace
