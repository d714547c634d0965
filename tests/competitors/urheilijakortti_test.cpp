// The athlete card: opening and refusing, the event page by class, what the
// card sends when it closes, and the change list of the bulk tools.
#include "competitors/urheilijakortti.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/kortin_sivut.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/viestitaulu.h"
#include "network/verkkosanomat.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/asetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "support/tietuesanomat.h"
#include "transponders/tunnistelista.h"

namespace {

// Tests the athlete card from table slot to queued network message. A test hands Avaa a script,
// which runs inside the open sheet, stores fields as a page would and then clicks a button; once
// the sheet closes, the marked field numbers become one Update message, and the comment section,
// the rankings and the tag-follow list are brought up to date. Laheta_Kilpailijan_Muutokset is
// tested beside it: it finds the changes by comparing a record with an earlier copy. The card
// keeps its state in globals, so the fixture resets them before and after each test.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Gives each test a main window, classes H21 and D21, and two competitors in H21: eka_ with bib 12
// in slot 0 and toka_ with bib 13 in slot 1.
class Urheilijakortti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    // Has to follow Nollaa, which switches the sending off; while it is off the queue stays empty.
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    // The comment sections go to the settings file named after the window's race file.
    paaikkuna = Luo_Testi_Ikkuna("KortinPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    // The comment sections are read back from here: the same path as the window's kisa.dat, with
    // the ending txt.
    asetukset_ = Polku("kisa.txt");
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21");
    ASSERT_GT(d21_, h21_);
    eka_ = Lisaa_Kilpailija(h21_, 12, "Matti Meikäläinen", 0);
    toka_ = Lisaa_Kilpailija(h21_, 13, "Teppo Testaaja", 0);
    // Some case tables name the slots as plain 0 and 1, so the order of adding is checked here.
    ASSERT_EQ(eka_, 0);
    ASSERT_EQ(toka_, 1);
    // Without a gender the identity page would store the class's guess on OK.
    K(eka_).Gender = 'M';
    K(toka_).Gender = 'M';
    // Adding counted as changes; the tests count from here.
    muutoslaskuri = 0;
    // One bit per slot: (1200 + 15) / 8 gives 151 bytes, enough for the 1200 slots with a byte
    // over.
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  }
  void TearDown() override {
    // A script left unrun could hold references to variables of a finished test, so none may wait
    // for the next test's dialog.
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  // Every global the card and its close steps read or write.
  static void Nollaa() {
    tietueiden_jako = false;
    Haku_Startanneista = 0;
    Tyhjenna_Tunnistelista();
    asetustiedosto[0] = '\0';
    tilan_sarja = 0;
    tilan_odottavat = 0;
    tilan_poissa = 0;
    // While a card is open this points into the competitor table, so it must not outlast the table
    // of the test that set it.
    kortin_tietue = nullptr;
    // The value for "no card open"; closing a card sets it back to this as well.
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    kortin_lisasarjat_muuttui = 0;
    kilpailijamuutos_jonotettu = nullptr;
    std::memset(&kortin_alkutila, 0, sizeof kortin_alkutila);
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    // The queue is touched only under this lock here, and the guard holds it to the end of the
    // function.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }

  // Reading leaves the messages in the queue, so a test that checks twice has to call
  // Tyhjenna_Jono in between.
  static std::vector<std::string> Jonotetut() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
  }
  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }

  // Opens the card with the script run in the sheet (made under its first page's template).
  int Avaa(int karsina, int sivu, std::function<void(HWND)> skripti) {
    // The script must be in place before the card opens, because the opening call returns only
    // after the sheet has closed. It therefore has to end by clicking OK or Cancel.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, std::move(skripti));
    // Gives 1 after OK, even with nothing changed, and after Cancel if something was stored first;
    // 0 after a plain Cancel; a negative number if the slot is refused.
    return Avaa_Urheilijakortti(paaikkuna, karsina, sivu, 0);
  }
  // What a page's Apply does with a field: stores it and marks its number.
  static void Tallenna(int kentta, const std::function<void(Kilpailija&)>& muutos) {
    // kortin_tietue is set only while a card is open, so this belongs inside a script. The record
    // changes at once, and the mark is what puts the field into the card's update.
    muutos(*kortin_tietue);
    Merkitse_Kortin_Muutos(kentta);
  }

  // The keys of a section with their values, "k=v" joined by '|'.
  std::string Osio(const char* osio) const {
    char avaimet[400];
    // With a null key name the call returns the section's key names, each ended by a NUL and the
    // list by one more.
    GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, asetukset_.c_str());
    std::string tulos;
    // Steps over one name and its NUL at a time; the empty name at the end of the list stops the
    // loop. A section that does not exist gives an empty result.
    for (const char* a = avaimet; *a != '\0'; a += std::strlen(a) + 1) {
      char arvo[300];
      GetPrivateProfileString(osio, a, "", arvo, sizeof arvo, asetukset_.c_str());
      if (!tulos.empty()) tulos += '|';
      tulos += std::string(a) + "=" + arvo;
    }
    return tulos;
  }

  // Entries of the competitor on the tag-follow list (the list is emptied of it).
  static int Listalla(int karsina) {
    // Each successful removal returns 0, so a competitor listed twice counts as 2. A second call
    // for the same competitor finds nothing left.
    int n = 0;
    while (Poista_Tunnistelistasta(karsina) == 0) ++n;
    return n;
  }

  // The slot must hold a record, as the pointer is followed without a check.
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  std::string asetukset_;
  int h21_ = 0;
  int d21_ = 0;
  int eka_ = -1;
  int toka_ = -1;
  // No real message box may open under a test.
  pftest::ScriptedResponder vastaaja_;
};

// ---- The change set of the pages -----------------------------------------------------------

TEST_F(Urheilijakortti, MuutosjoukkoOnMerkitsevinBittiEnsin) {
  Merkitse_Kortin_Muutos(0);
  Merkitse_Kortin_Muutos(25);
  Merkitse_Kortin_Muutos(127);
  Merkitse_Kortin_Muutos(-1);   // outside the set: ignored
  Merkitse_Kortin_Muutos(128);
  // Field n is bit 0x80 >> (n % 8) of byte n / 8. Field 25 falls in byte 3 as 0x80 >> 1 = 0x40,
  // and field 127 is the lowest bit of byte 15, the last of the 128 numbers the 16 bytes hold.
  const unsigned char odotettu[16] = {0x80, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  EXPECT_EQ(std::memcmp(kortin_muutokset, odotettu, sizeof odotettu), 0);
  EXPECT_EQ(Kortin_Kentta_Muuttui(25), 1);
  EXPECT_EQ(Kortin_Kentta_Muuttui(24), 0);
  // A number outside the set reads as unchanged, in line with the marking that ignores it.
  EXPECT_EQ(Kortin_Kentta_Muuttui(128), 0);
}

// ---- Refusals ------------------------------------------------------------------------------

TEST_F(Urheilijakortti, IndeksiTaulunUlkopuoleltaJaTyhjaPaikkaTorjutaan) {
  struct Tapaus {
    int karsina;
    int tulos;
    std::uint16_t kortin_kilpailija;
  };
  const Tapaus tapaukset[] = {
      {-1, -1, EI_KORTTIA},
      {-5, -1, EI_KORTTIA},
      {1200, -1, EI_KORTTIA},  // Maximi of the test tables
      {2, -2, TYHJA_KORTTI},   // no record in the slot
      {1199, -2, TYHJA_KORTTI},
  };
  // The cases 1199 and 1200 lie on either side of the table's end only with this size.
  ASSERT_EQ(Maximi, 1200);
  for (const Tapaus& t : tapaukset) {
    // Set anew for each case, so that the value left by the one before cannot pass for this one's
    // result.
    kortin_kilpailija = EI_KORTTIA;
    bool avattu = false;
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&avattu](HWND) { avattu = true; });
    EXPECT_EQ(Avaa_Urheilijakortti(paaikkuna, t.karsina, 0, 0), t.tulos) << t.karsina;
    // An index outside the table leaves no card marked, while an empty slot leaves TYHJA_KORTTI
    // behind, so the two refusals can be told apart afterwards too.
    EXPECT_EQ(kortin_kilpailija, t.kortin_kilpailija) << t.karsina;
    EXPECT_FALSE(avattu) << t.karsina;
    // The script was not run and refers to this round's avattu, so it has to go before that
    // variable does.
    pftest::ClearDialogScripts();
  }
  EXPECT_TRUE(Jonotetut().empty());
  EXPECT_EQ(muutoslaskuri, 0u);
}

// ---- The event page ------------------------------------------------------------------------

TEST_F(Urheilijakortti, LajisivuValitaanTietuetyypinJaLajinMukaan) {
  struct Tapaus {
    int tietuetyyppi;
    int laji;
    int alalaji;
    const char* malli;
    const char* otsikko;
    DLGPROC proseduuri;
  };
  // The choice runs in steps: record type 5 goes by discipline alone, then family 110 gives Hyrox,
  // and the rest get Rastit. So 5/110/20 is a track page while 6/110/0 is Hyrox. Within type 5, a
  // discipline without a page of its own, such as 0, 20 or 29, shares the template and procedure
  // of the horizontal jumps under the title Ratajuoksut.
  const Tapaus tapaukset[] = {
      {5, 100, 15, "URHEN_ETAPIT", "Backyard Ultra", DlgEtapit},
      {5, 100, 21, "URHEN_VHYPPYTULOKSET", "Vaakahypyt", DlgVaakahypyt},
      {5, 100, 23, "URHEN_VHYPPYTULOKSET", "Vaakahypyt", DlgVaakahypyt},
      {5, 100, 22, "URHEN_KHYPPYTULOKSET", "Rimahypyt", DlgRimahypyt},
      {5, 100, 24, "URHEN_KHYPPYTULOKSET", "Rimahypyt", DlgRimahypyt},
      {5, 100, 25, "URHEN_HEITTOTULOKSET", "Heitot", DlgHeitot},
      {5, 100, 28, "URHEN_HEITTOTULOKSET", "Heitot", DlgHeitot},
      {5, 100, 20, "URHEN_VHYPPYTULOKSET", "Ratajuoksut", DlgVaakahypyt},
      {5, 100, 29, "URHEN_VHYPPYTULOKSET", "Ratajuoksut", DlgVaakahypyt},
      {5, 100, 0, "URHEN_VHYPPYTULOKSET", "Ratajuoksut", DlgVaakahypyt},
      // The record type comes first: a Hyrox class of record type 5 is athletics.
      {5, 110, 20, "URHEN_VHYPPYTULOKSET", "Ratajuoksut", DlgVaakahypyt},
      {5, 110, 15, "URHEN_ETAPIT", "Backyard Ultra", DlgEtapit},
      {6, 110, 0, "URHEN_HYROX", "Hyrox", DlgHyrox},
      {0, 110, 0, "URHEN_HYROX", "Hyrox", DlgHyrox},
      // Disciplines of athletics count only in record type 5.
      {6, 100, 22, "URHEN_RASTIT", "Rastit", DlgRastit},
      {1, 1, 4, "URHEN_RASTIT", "Rastit", DlgRastit},
      {2, 40, 15, "URHEN_RASTIT", "Rastit", DlgRastit},
      {0, 0, 0, "URHEN_RASTIT", "Rastit", DlgRastit},
  };
  for (const Tapaus& t : tapaukset) {
    Sarja& s = sarjat[h21_];
    s.Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tietuetyyppi);
    s.Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    s.Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    const Kortin_Sivu sivu = Kortin_Lajisivu(h21_);
    // Names the case in a failure by its three numbers, such as "5/110/20".
    const std::string tapaus = std::to_string(t.tietuetyyppi) + "/" + std::to_string(t.laji) + "/" +
                               std::to_string(t.alalaji);
    EXPECT_STREQ(sivu.malli, t.malli) << tapaus;
    EXPECT_STREQ(sivu.otsikko, t.otsikko) << tapaus;
    EXPECT_EQ(sivu.proseduuri, t.proseduuri) << tapaus;
  }
}

// ---- The change list of the bulk tools -------------------------------------------------------

TEST_F(Urheilijakortti, MuutoksetLuetellaanSovitussaJarjestyksessa) {
  const int fis = Tee_Testisarja("FIS");
  // The case that moves a competitor to the FIS class writes 3 straight into ClassID.
  ASSERT_EQ(fis, 3);
  sarjat[fis].Lajin_Tietuetyyppi = 1;
  struct Tapaus {
    const char* nimi;
    int tietuetyyppi;  // of H21
    std::function<void(Kilpailija&)> ennen;  // the copy already has it
    std::function<void(Kilpailija&)> muutos;
    int maara;
    const char* lahetetty;  // "" nothing
  };
  const auto ei_mitaan = [](Kilpailija&) {};
  // The numbers in a message follow the fixed order of the comparison, which is neither ascending
  // nor the order of the edits. The class and bib in front come from the copy, so they stay "H21
  // 12" even where the case changes the bib or the class.
  const Tapaus tapaukset[] = {
      {"ei muutosta", 0, ei_mitaan, ei_mitaan, 0, ""},
      {"numero", 0, ei_mitaan, [](Kilpailija& k) { k.Bib = 14; }, 1, "kilpailija Update H21 12: 97"},
      {"sarja", 0, ei_mitaan, [](Kilpailija& k) { k.ClassID = 2; }, 1, "kilpailija Update H21 12: 98"},
      {"oma hajonta", 0, ei_mitaan, [](Kilpailija& k) { k.Flags |= TILA_OMA_HAJONTA; }, 2, "kilpailija Update H21 12: 29 109"},
      {"tila", 0, ei_mitaan, [](Kilpailija& k) { k.Flags |= TILA_DNF; }, 1, "kilpailija Update H21 12: 109"},
      {"syntymäpäivä", 0, ei_mitaan, [](Kilpailija& k) { k.Dayofbirth = 5; }, 1, "kilpailija Update H21 12: 14"},
      {"syntymävuosi ja kuukausi", 0, ei_mitaan,
       [](Kilpailija& k) {
         // Day, month and year of birth share field 14, so two changed members count as one
         // change.
         k.Yearofbirth = 1990;
         k.Monthofbirth = 4;
       },
       1, "kilpailija Update H21 12: 14"},
      // A copy without a gender never reports one.
      {"sukupuoli tyhjästä", 0, [](Kilpailija& k) { k.Gender = 0; }, [](Kilpailija& k) { k.Gender = 2; }, 0, ""},
      {"sukupuoli vaihtuu", 0, [](Kilpailija& k) { k.Gender = 1; }, [](Kilpailija& k) { k.Gender = 2; }, 1,
       "kilpailija Update H21 12: 15"},
      {"sukupuoli poistuu", 0, [](Kilpailija& k) { k.Gender = 1; }, [](Kilpailija& k) { k.Gender = 0; }, 1,
       "kilpailija Update H21 12: 15"},
      {"monta kenttää", 0, ei_mitaan,
       [](Kilpailija& k) {
         // Statresult is changed first here but reported last, as 21, and Bib is changed last but
         // leads as 97.
         k.Statresult = 7;
         k.Rankpoints = 1.5f;
         Kopioi_Teksti_Kenttaan(k.Nation, "FIN", sizeof k.Nation);
         k.Pair = 3;
         k.Tag[0] = 4;
         k.Starttime = 36000000;
         Kopioi_Teksti_Kenttaan(k.Info, "Huom", sizeof k.Info);
         k.Bib = 15;
       },
       8, "kilpailija Update H21 12: 97 30 103 113 118 1 22 21"},
      {"kaikki yhteiset", 0, ei_mitaan,
       [](Kilpailija& k) {
         // 29 members change and 30 numbers go out, because the one Flags bit for an own course
         // variation is reported both as 29 and as 109.
         k.Bib = 15;
         k.ClassID = 2;
         Kopioi_Teksti_Kenttaan(k.Name, "Uusi Nimi", sizeof k.Name);
         k.Legno = 2;
         k.Lisence[7] = 1;
         Kopioi_Teksti_Kenttaan(k.Clubname, "Seura", sizeof k.Clubname);
         Kopioi_Teksti_Kenttaan(k.Info, "Info", sizeof k.Info);
         k.Starttime = 1;
         k.Finishtime = 2;
         k.Penalty = 3;
         Kopioi_Teksti_Kenttaan(k.Course, "A", sizeof k.Course);
         k.Flags = TILA_OMA_HAJONTA;
         k.TeamID = 4;
         k.Drawslot = 5;
         k.Rank = 6;
         k.Points = 7.0f;
         k.Tag[9] = 1;
         k.Rounds = 8;
         k.RaceDays = 9;
         k.Lane = 10;
         k.Pair = 11;
         Kopioi_Teksti_Kenttaan(k.Nation, "SWE", sizeof k.Nation);
         Kopioi_Teksti_Kenttaan(k.Fiscode, "3500000", sizeof k.Fiscode);
         k.Yearofbirth = 2000;
         k.Transponder2[0] = 9;
         k.Timepoints = 1.0f;
         k.Parts = 2;
         k.Rankpoints = 3.0f;
         k.Statresult = 4;
       },
       30,
       "kilpailija Update H21 12: 97 98 99 100 101 102 30 103 104 106 28 29 107 108 109 110 111 113 114 32 117 118 1 12 14 16 "
       "17 27 22 21"},
      {"FIS-pisteet", 1, ei_mitaan,
       [](Kilpailija& k) {
         // Fispoints is field 13 and Racepoints 20. They are compared because the class has record
         // type 1 in this case.
         k.Racepoints = 2.0f;
         k.Fispoints = 1.0f;
       },
       2, "kilpailija Update H21 12: 13 20"},
      // The tail of another record type is not compared.
      {"FIS-pisteet muussa lajissa", 0, ei_mitaan, [](Kilpailija& k) { k.Fispoints = 1.0f; }, 0, ""},
      {"sakot", 2, ei_mitaan,
       [](Kilpailija& k) {
         k.Penalties_done = 1;
         k.Penalties_got = 2;
       },
       2, "kilpailija Update H21 12: 23 24"},
      {"hirvenhiihto", 3, ei_mitaan,
       [](Kilpailija& k) {
         // The ten members have ten numbers that do not run on evenly: 18 and 19 stand among 2 to
         // 9. The next case ties SecEstimate2 to number 8.
         k.FirControl = 1;
         k.SecControl = 1;
         k.FirEstimate1 = 1;
         k.SecEstimate1 = 1;
         k.FirEstimate2 = 1;
         k.SecEstimate2 = 1;
         k.FirEstPoints = 1;
         k.SecEstPoints = 1;
         k.FirShooting = 1;
         k.SecShooting = 1;
       },
       10, "kilpailija Update H21 12: 2 3 4 18 5 6 7 8 19 9"},
      {"hirvenhiihto, toinen arvio", 3, ei_mitaan, [](Kilpailija& k) { k.SecEstimate2 = 40; }, 1,
       "kilpailija Update H21 12: 8"},
      {"ennätys", 5, ei_mitaan, [](Kilpailija& k) { k.PersonBest = 1234; }, 1, "kilpailija Update H21 12: 31"},
      {"ennätys muussa lajissa", 2, ei_mitaan, [](Kilpailija& k) { k.PersonBest = 1234; }, 0, ""},
      // The record type of the class the competitor is in now decides.
      {"siirto FIS-sarjaan", 0, ei_mitaan,
       [](Kilpailija& k) {
         // H21 has record type 0 here, but FIS has type 1, so the points are compared as soon as
         // the competitor has moved there.
         k.ClassID = 3;
         k.Fispoints = 55.0f;
       },
       2, "kilpailija Update H21 12: 98 13"},
      {"lisäsarjat", 0, ei_mitaan,
       [](Kilpailija& k) {
         k.Statresult = 1;
         // No member of the record shows this change; the global flag alone adds field 25 to the
         // message.
         kortin_lisasarjat_muuttui = 1;
       },
       2, "kilpailija Update H21 12: 25 21"},
  };
  const Kilpailija alku = K(eka_);
  for (const Tapaus& t : tapaukset) {
    sarjat[h21_].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tietuetyyppi);
    // Starts each case from the same record, so that changes from earlier cases do not add up.
    K(eka_) = alku;
    t.ennen(K(eka_));
    // Taken after ennen and before muutos, so the comparison sees only what muutos did.
    const Kilpailija kopio = K(eka_);
    t.muutos(K(eka_));
    Tyhjenna_Jono();
    EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(eka_)), t.maara) << t.nimi;
    const std::vector<std::string> odotettu =
        t.lahetetty[0] != '\0' ? std::vector<std::string>{t.lahetetty} : std::vector<std::string>{};
    EXPECT_EQ(Jonotetut(), odotettu) << t.nimi;
    // A flag left on would add field 25 to the cases that follow.
    kortin_lisasarjat_muuttui = 0;
  }
  // The callers count the changes themselves.
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, eka_), 0);
}

TEST_F(Urheilijakortti, NimiVerrataanTekstinaJaUpdateKulkeeVanhallaAvaimella) {
  // Cuts "Teppo Testaaja" to "Teppo Test", so that index 20 lies well behind the end of the text.
  K(toka_).Name[10] = '\0';
  const Kilpailija kopio = K(toka_);
  K(toka_).Name[20] = 'x';  // after the end of the text
  // The bytes behind the terminator differ but the text does not, so no change is counted.
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(toka_)), 0);
  K(toka_).Name[3] = 'x';
  K(toka_).Bib = 31;
  K(toka_).ClassID = static_cast<std::int16_t>(d21_);
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(toka_)), 3);
  // The bib is now 31 and the class D21, but receivers still know the competitor as bib 13 of H21,
  // so the message has to carry the old key.
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 13: 97 98 99"}));
}

TEST_F(Urheilijakortti, IlmanVerkkolahetystaMuutoksetVainLasketaan) {
  tietueiden_jako = false;
  const Kilpailija kopio = K(eka_);
  K(eka_).Bib = 40;
  K(eka_).Finishtime = 40000000;
  // The bib and the finish time are counted as two changes even though nothing is sent, so callers
  // can rely on the number with the network off.
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(eka_)), 2);
  EXPECT_TRUE(Jonotetut().empty());
  // A slot without a record has nothing to compare.
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, 2), 0);
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, EI_KORTTIA), 0);
}

// ---- The sheet -----------------------------------------------------------------------------

TEST_F(Urheilijakortti, OkIlmanMuutoksiaPalauttaaYkkosenJaEiLahetaMitaan) {
  std::string otsikko;
  int nykyinen = -1;
  const int tulos = Avaa(toka_, 0, [&](HWND arkki) {
    char teksti[64] = "";
    GetWindowText(arkki, teksti, sizeof teksti);
    otsikko = teksti;
    nykyinen = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    // Checked inside the script because these globals describe the card only while it is open.
    EXPECT_EQ(kortin_kilpailija, toka_);
    EXPECT_EQ(kortin_tietue, kilpailijat[toka_]);
    // The start state is a byte copy of the record, still equal to it because no page has stored
    // anything yet.
    EXPECT_EQ(std::memcmp(&kortin_alkutila, kilpailijat[toka_], sizeof(Kilpailija)), 0);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  // The sheet takes the competitor's name as its title.
  EXPECT_EQ(otsikko, "Teppo Testaaja");
  EXPECT_EQ(nykyinen, 0);
  EXPECT_TRUE(Jonotetut().empty());
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, toka_), 0);
  EXPECT_EQ(kortin_kilpailija, EI_KORTTIA);
}

TEST_F(Urheilijakortti, PeruutusIlmanTallennustaPalauttaaNollan) {
  const int tulos = Avaa(eka_, 0, [](HWND arkki) { pftest::Click(arkki, IDCANCEL); });
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(Jonotetut().empty());
  EXPECT_EQ(kortin_kilpailija, EI_KORTTIA);
}

TEST_F(Urheilijakortti, AvattaessaKortinTilaAlkaaAlusta) {
  // What an earlier card left behind.
  Merkitse_Kortin_Muutos(97);
  kortin_lisasarjat_muuttui = 1;
  // A stale mark would make a page the user has not visited on this card look as if it were
  // filled.
  kortin_sivu_taytetty[3] = SIVU_TAYTETTY;
  bool tyhja = false;
  const int tulos = Avaa(eka_, 0, [&](HWND arkki) {
    const unsigned char nollat[16] = {};
    // Looked at while the sheet is open, since closing it resets some of the same state and would
    // hide a missing reset at the start.
    tyhja = std::memcmp(kortin_muutokset, nollat, sizeof nollat) == 0 && kortin_lisasarjat_muuttui == 0 &&
            kortin_sivu_taytetty[3] == 0;
    // The first page has been filled on its activation.
    EXPECT_EQ(kortin_sivu_taytetty[0], SIVU_TAYTETTY);
    EXPECT_EQ(kortin_sivu_valmis, 1);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_TRUE(tyhja);
  EXPECT_TRUE(Jonotetut().empty());
}

TEST_F(Urheilijakortti, AloitussivuJaViimeksiNaytettySivu) {
  struct Tapaus {
    std::uint32_t viimeinen;  // before the card
    int sivu;
    int naytetty;
  };
  // A start page of -1 means the page shown last. So does one past the last page: 6 with page 3
  // shown last opens 3, while 5 is still a page of its own. Page 0 is a real choice and does not
  // fall back.
  const Tapaus tapaukset[] = {
      {0, 2, 2}, {2, -1, 2}, {5, -1, 5}, {3, 6, 3}, {5, 0, 0}, {4, 4, 4}, {1, 3, 3},
  };
  for (const Tapaus& t : tapaukset) {
    kortin_viimeinen_sivu = t.viimeinen;
    int naytetty = -1;
    const int tulos = Avaa(eka_, t.sivu, [&naytetty](HWND arkki) {
      naytetty = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(naytetty, t.naytetty) << t.viimeinen << " " << t.sivu;
    // The page shown is remembered even when the card is closed with Cancel.
    EXPECT_EQ(kortin_viimeinen_sivu, static_cast<std::uint32_t>(t.naytetty)) << t.viimeinen << " " << t.sivu;
  }
  // A page chosen on the card is the start page of the next one.
  Avaa(eka_, 0, [](HWND arkki) {
    // Page 3 is chosen on one competitor's card and met again on another's, so the memory belongs
    // to the card and not to the competitor.
    PropSheet_SetCurSel(arkki, 3);
    pftest::Click(arkki, IDCANCEL);
  });
  int naytetty = -1;
  Avaa(toka_, -1, [&naytetty](HWND arkki) {
    naytetty = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(naytetty, 3);
}

TEST_F(Urheilijakortti, RatajuoksunLajisivuOnVaakahyppysivu) {
  sarjat[h21_].Lajin_Tietuetyyppi = 5;
  sarjat[h21_].Sporttype_Family = 110;  // a Hyrox family with athletics records
  sarjat[h21_].Sporttype_Discipline = 20;
  std::string sivun_otsikko;
  // Index 4 is the event page. Starting on it means its window exists when the script asks for it,
  // as a property sheet makes a page's window when the page is first shown.
  const int tulos = Avaa(eka_, 4, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 4);
    ASSERT_NE(sivu, nullptr);
    char teksti[64] = "";
    GetWindowText(sivu, teksti, sizeof teksti);
    sivun_otsikko = teksti;
    pftest::SavePicture(arkki, "urheilijakortti");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  // The page made from the horizontal-jump template.
  EXPECT_EQ(sivun_otsikko, "Vaakahypyt");
  EXPECT_EQ(kortin_viimeinen_sivu, 4u);
}

TEST_F(Urheilijakortti, SivunMuutosSallitaanVastaTaytetylleSivulle) {
  bool ennen = true, jalkeen = false;
  Avaa(eka_, 1, [&](HWND arkki) {
    HWND sivu = PropSheet_GetCurrentPageHwnd(arkki);
    HWND hyvaksy = GetDlgItem(arkki, ID_APPLY_NOW);
    // Filling controls sets off change notices of its own. While this is 0 they must not enable
    // Apply, or a card just opened would seem to hold edits.
    kortin_sivu_valmis = 0;  // as while the page fills its controls
    Kortin_Sivu_Muuttui(sivu);
    ennen = IsWindowEnabled(hyvaksy) != FALSE;
    kortin_sivu_valmis = 1;
    Kortin_Sivu_Muuttui(sivu);
    // With the page marked ready the same call enables the button, so the flag alone makes the
    // difference.
    jalkeen = IsWindowEnabled(hyvaksy) != FALSE;
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_FALSE(ennen);
  EXPECT_TRUE(jalkeen);
}

TEST_F(Urheilijakortti, TallennusJaPeruutusLahettaaTallennetut) {
  const int tulos = Avaa(eka_, 0, [](HWND arkki) {
    Tallenna(111, [](Kilpailija& k) { k.Points = 12.5f; });
    Tallenna(30, [](Kilpailija& k) { Kopioi_Teksti_Kenttaan(k.Info, "Huom", sizeof k.Info); });
    // Stores for good, so the Cancel that follows can no longer take the changes back: the card
    // returns 1 and sends them.
    EXPECT_TRUE(PropSheet_Apply(arkki));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 1);
  // Ascending field numbers, named by the bib and class the competitor had.
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 12: 30 111"}));
  // The counter rises by one for each field stored, not by one for the card.
  EXPECT_EQ(muutoslaskuri, 2u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, eka_), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, toka_), 0);
}

TEST_F(Urheilijakortti, NumeronMuutosSiirtaaKommentinUudelleAvaimelle) {
  // A line break splits the comment into numbered keys, and the result is the number of lines. The
  // section is named by class and bib, so a new bib needs a new section.
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(eka_, "Lääkärin lupa\r\nSoita"), 2);
  ASSERT_EQ(Osio("H21-12"), "1=Lääkärin lupa|2=Soita");
  // Read after the comment is stored, so the check below sees the card's own change alone.
  const std::uint32_t laskuri = muutoslaskuri;
  const int tulos = Avaa(eka_, 0, [](HWND arkki) {
    Tallenna(97, [](Kilpailija& k) { k.Bib = 21; });
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Osio("H21-21"), "1=Lääkärin lupa|2=Soita");
  EXPECT_EQ(Osio("H21-12"), "");
  // The receivers still know the competitor as bib 12 of H21.
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 12: 97"}));
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  char teksti[100];
  // The record already has bib 21, so the comment is looked up under the new key.
  EXPECT_GT(Lue_Kilpailijan_Kommentti(teksti, eka_, sizeof teksti), 0);
}

// The receivers may ask for the comment by the new key as soon as the update
// arrives: the section has moved before the update is queued.
TEST_F(Urheilijakortti, KommenttiOnUudellaAvaimellaKunPaivitysJonotetaan) {
  struct Tapaus {
    int karsina;
    int kentta;
    int numero;
    int sarja;
    const char* vanha_avain;
    const char* uusi_avain;
    const char* jonotettaessa;
  };
  const Tapaus tapaukset[] = {
      {0, 97, 21, 1, "H21-12", "H21-21", "kilpailija Update H21 12: 97 | uusi: 1=Soita | vanha: "},
      {1, 98, 13, 2, "H21-13", "D21-13", "kilpailija Update H21 13: 98 | uusi: 1=Soita | vanha: "},
  };
  // The case table writes the class as a plain 2.
  ASSERT_EQ(d21_, 2);
  for (const Tapaus& t : tapaukset) {
    ASSERT_EQ(Aseta_Kilpailijan_Kommentti(t.karsina, "Soita"), 1) << t.kentta;
    ASSERT_EQ(Osio(t.vanha_avain), "1=Soita") << t.kentta;
    std::vector<std::string> jonotettaessa;
    // Called as the update enters the queue, so reading both sections here shows what a receiver
    // would find at that moment.
    kilpailijamuutos_jonotettu = [&](const std::string& rivi) {
      jonotettaessa.push_back(Kuvaa_Tietuesanoma(rivi) + " | uusi: " + Osio(t.uusi_avain) + " | vanha: " + Osio(t.vanha_avain));
    };
    const int tulos = Avaa(t.karsina, 0, [&t](HWND arkki) {
      // Both members are written but one field is marked, because the other keeps its value: the
      // first case stays in class 1 and the second keeps bib 13.
      Tallenna(t.kentta, [&t](Kilpailija& k) {
        k.Bib = static_cast<std::int16_t>(t.numero);
        k.ClassID = static_cast<std::int16_t>(t.sarja);
      });
      pftest::Click(arkki, IDOK);
    });
    // The function refers to this round's jonotettaessa and must be gone before that vector is.
    kilpailijamuutos_jonotettu = nullptr;
    EXPECT_EQ(tulos, 1) << t.kentta;
    EXPECT_EQ(jonotettaessa, (std::vector<std::string>{t.jonotettaessa})) << t.kentta;
  }
}

TEST_F(Urheilijakortti, SarjanMuutosSiirtaaKommentinJaSijoittaaMolemmatSarjat) {
  for (int sarja : {h21_, d21_}) {
    // Both classes get the same ranking settings, because the move affects the class left behind
    // as well as the one entered.
    sarjat[sarja].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  }
  K(eka_).Totaltime = 3600000;
  K(eka_).Rank = 1;
  K(toka_).Totaltime = 3700000;
  K(toka_).Rank = 2;
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(eka_, "Vaihtaa sarjaa"), 1);
  const int tulos = Avaa(eka_, 0, [this](HWND arkki) {
    Tallenna(98, [this](Kilpailija& k) { k.ClassID = static_cast<std::int16_t>(d21_); });
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Osio("D21-12"), "1=Vaihtaa sarjaa");
  EXPECT_EQ(Osio("H21-12"), "");
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 12: 98"}));
  // The old class is ranked again too, and the class table recounted.
  EXPECT_EQ(K(toka_).Rank, 1);
  EXPECT_EQ(K(eka_).Rank, 1);
  EXPECT_EQ(sarjat[h21_].Athletes, 1);
  EXPECT_EQ(sarjat[d21_].Athletes, 1);
}

TEST_F(Urheilijakortti, IlmanVerkkolahetystaSuljettuKorttiVainKirjaaMuutoksen) {
  tietueiden_jako = false;
  const int tulos = Avaa(eka_, 0, [](HWND arkki) {
    Tallenna(104, [](Kilpailija& k) { k.Finishtime = 40000000; });
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_TRUE(Jonotetut().empty());
  // The change is still counted and its bit set when nothing is sent; the sending switch governs
  // the queue and not this bookkeeping.
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, eka_), 0);
}

// The extras page's flag goes with the card's own update and no further.
TEST_F(Urheilijakortti, LisasarjojenMuutosEiVuodaSeuraavaanPaivitykseen) {
  const int tulos = Avaa(eka_, 5, [](HWND arkki) {
    // No field is marked here, so the message with field 25 comes from the flag alone.
    kortin_lisasarjat_muuttui = 1;  // as the extras page's Apply does
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 12: 25"}));
  // Closing the card has to clear the flag, since Laheta_Kilpailijan_Muutokset reads the same one.
  EXPECT_EQ(kortin_lisasarjat_muuttui, 0);

  Tyhjenna_Jono();
  const Kilpailija kopio = K(toka_);
  K(toka_).Bib = 23;
  // With a flag left over, the count would be 2 and field 25 would be reported for a competitor
  // whose extra classes had not been touched.
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(toka_)), 1);
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 13: 97"}));
}

// A card closed without storing drops the flag too.
TEST_F(Urheilijakortti, PeruttuKorttiEiJataLisasarjojenMuutosta) {
  const int tulos = Avaa(eka_, 5, [](HWND arkki) {
    kortin_lisasarjat_muuttui = 1;
    pftest::Click(arkki, IDCANCEL);
  });
  // Nothing was stored, so the card gives 0 and sends nothing, and the later update must not pick
  // up the flag either.
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(Jonotetut().empty());
  const Kilpailija kopio = K(toka_);
  K(toka_).Bib = 23;
  EXPECT_EQ(Laheta_Kilpailijan_Muutokset(&kopio, static_cast<std::uint16_t>(toka_)), 1);
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 13: 97"}));
}

// The command of a key pressed twice reaches the main window while the first
// card is open: the second card is not opened over it.
TEST_F(Urheilijakortti, ToinenKorttiEiAukeaAvoimenPaalle) {
  // A value the opening does not return in these tests, so the 0 checked below must come from the
  // call itself.
  int toinen = 99;
  bool toinen_avattu = false;
  const Kilpailija toka_ennen = K(toka_);
  // The first sheet is taken by the script that Avaa sets for its template, so this one hears only
  // of a further dialog.
  pftest::OnAnyDialog([&toinen_avattu](HWND, const std::string&) { toinen_avattu = true; });
  const int tulos = Avaa(eka_, 0, [&](HWND arkki) {
    // The menu command names the competitor's slot in its last argument. With no card open it
    // would open that card, as ValikkokomentoAvaaParametrinKilpailijanKortin shows.
    Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, MAKEWPARAM(1092, 0), toka_);
    toinen = Avaa_Urheilijakortti(paaikkuna, toka_, 0, 0);
    // The refusal must leave the globals with the first card; otherwise the store below would go
    // into the wrong competitor's record.
    EXPECT_EQ(kortin_kilpailija, eka_);
    Tallenna(30, [](Kilpailija& k) { Kopioi_Teksti_Kenttaan(k.Info, "Huom", sizeof k.Info); });
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(toinen, 0);
  EXPECT_FALSE(toinen_avattu);
  EXPECT_EQ(Jonotetut(), (std::vector<std::string>{"kilpailija Update H21 12: 30"}));
  // A byte comparison of the whole record shows that nothing meant for the first card reached the
  // second competitor.
  EXPECT_EQ(std::memcmp(&K(toka_), &toka_ennen, sizeof toka_ennen), 0);
  EXPECT_EQ(kortin_kilpailija, EI_KORTTIA);
}

TEST_F(Urheilijakortti, TunnisteseurantaKortinJalkeen) {
  struct Tapaus {
    const char* nimi;
    bool haku;
    bool tunniste;
    std::uint32_t liput;
    std::uint32_t maali;
    int listalla_ennen;
    int listalla_jalkeen;
  };
  // With the search on, a started athlete who has a tag and no finish time ends up on the list
  // exactly once, and one with a finish time is taken off. With the search off the list is left as
  // it was, so even a finished athlete stays on it.
  const Tapaus tapaukset[] = {
      {"lähtenyt lisätään", true, true, TILA_TODELLINEN_LAHTOAIKA, 0, 0, 1},
      {"jo listalla ei toista kertaa", true, true, TILA_TODELLINEN_LAHTOAIKA, 0, 1, 1},
      {"maaliin tullut poistetaan", true, true, TILA_TODELLINEN_LAHTOAIKA, 41000000, 1, 0},
      {"lähtemätön jää pois", true, true, 0, 0, 0, 0},
      {"haku pois päältä", false, true, TILA_TODELLINEN_LAHTOAIKA, 0, 0, 0},
      {"haku pois päältä ei poista", false, true, TILA_TODELLINEN_LAHTOAIKA, 41000000, 1, 1},
      {"ei tunnistetta", true, false, TILA_TODELLINEN_LAHTOAIKA, 0, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    Tyhjenna_Tunnistelista();
    Haku_Startanneista = t.haku ? 1 : 0;
    Kilpailija& k = K(eka_);
    std::memset(k.Tag, 0, sizeof k.Tag);
    if (t.tunniste) k.Tag[0] = 6;
    // The list takes a competitor only with a tag; the case without one starts empty.
    for (int i = 0; i < t.listalla_ennen; ++i) {
      // A passing second code lets the athlete be listed beforehand; it is cleared after the loop
      // so that the Tag field alone decides at closing.
      k.Transponder2[0] = 6;
      ASSERT_EQ(Lisaa_Tunnistelistaan(eka_), 0) << t.nimi;
    }
    k.Transponder2[0] = 0;
    k.Flags = t.liput;
    k.Finishtime = t.maali;
    const int tulos = Avaa(eka_, 0, [](HWND arkki) {
      // Swaps the first character between A and B, so each round stores a real change although the
      // record is carried over from the round before.
      Tallenna(30, [](Kilpailija& kk) { kk.Info[0] = static_cast<char>(kk.Info[0] == 'A' ? 'B' : 'A'); });
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(tulos, 1) << t.nimi;
    // The count shows duplicates as well: adding a competitor already on the list would give 2.
    EXPECT_EQ(Listalla(eka_), t.listalla_jalkeen) << t.nimi;
  }
}

TEST_F(Urheilijakortti, ValikkokomentoAvaaParametrinKilpailijanKortin) {
  std::uint16_t avattu = EI_KORTTIA;
  int sivu = -1;
  kortin_viimeinen_sivu = 2;
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
    // Read in the script, because the global is back to EI_KORTTIA once the command returns.
    avattu = kortin_kilpailija;
    sivu = static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0));
    pftest::Click(arkki, IDCANCEL);
  });
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, MAKEWPARAM(1092, 0), toka_);
  EXPECT_EQ(avattu, toka_);
  EXPECT_EQ(sivu, 2);  // the command opens the page shown last
  EXPECT_EQ(kortin_kilpailija, EI_KORTTIA);
}

// Codes changed on the card of a started athlete reach the follow list: the
// new code finds the athlete, a replaced or cleared one nobody.
TEST_F(Urheilijakortti, LahteneenUudetTunnisteetTunnistelistalle) {
  const Tunnistelistan_Testi lista;
  Haku_Startanneista = 1;
  auto Pakkaa = [](unsigned char* kentta, const char* koodi) {
    std::string teksti = koodi;
    // Clears the whole field first, so that nothing of an earlier code remains; an empty text then
    // leaves the field without a tag.
    std::memset(kentta, 0, TUNNISTEEN_PITUUS);
    if (!teksti.empty()) Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size()));
  };
  Kilpailija& k = K(eka_);
  Pakkaa(k.Tag, "OLD1");
  Pakkaa(k.Transponder2, "OLD2");
  k.Flags = TILA_TODELLINEN_LAHTOAIKA;
  k.Finishtime = 0;
  // Puts the athlete on the list under both old codes, which the card then has to replace there.
  ASSERT_EQ(Lisaa_Tunnistelistaan(eka_), 0);

  EXPECT_EQ(Avaa(eka_, 0, [&](HWND arkki) {
              Tallenna(113, [&](Kilpailija& kk) { Pakkaa(kk.Tag, "NEW1"); });
              pftest::Click(arkki, IDOK);
            }),
            1);
  // Only the first tag changed, so its old code must stop finding the athlete while OLD2 goes on
  // working.
  EXPECT_EQ(Tunnistelistalla("NEW1"), eka_);
  EXPECT_EQ(Tunnistelistalla("OLD1"), -1);
  EXPECT_EQ(Tunnistelistalla("OLD2"), eka_);

  EXPECT_EQ(Avaa(eka_, 0, [&](HWND arkki) {
              Tallenna(113, [&](Kilpailija& kk) { Pakkaa(kk.Tag, ""); });
              // Fields 113 and 16 are the two tag fields. With both empty the athlete has no code
              // left, and neither earlier code may find anybody.
              Tallenna(16, [&](Kilpailija& kk) { Pakkaa(kk.Transponder2, ""); });
              pftest::Click(arkki, IDOK);
            }),
            1);
  EXPECT_EQ(Tunnistelistalla("NEW1"), -1);
  EXPECT_EQ(Tunnistelistalla("OLD2"), -1);
}

}  // namespace
