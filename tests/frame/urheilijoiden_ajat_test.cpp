// The athletes' times AIKA_IKKUNA run for real: collecting by bib and by
// time, the CSV file, sending lines again, and taking times away.
#include "frame/urheilijoiden_ajat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "frame/komennot.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// Times here are milliseconds since midnight: 10 h * 3600 s * 1000 = 36000000. The tests add
// offsets to it, so K10_00 + 120000 is 10:02:00.
constexpr std::int32_t K10_00 = 36000000;

// Swaps the program's global settings for known ones, opens the real dialog on a main window that
// records its messages, and puts the globals back afterwards. A test sets up competitors first,
// then drives the controls in a script given to Avaa, and checks stored data, recorded messages or
// the network queue once the dialog has closed.
class Urheilijoiden_Ajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so it has to be
    // looked for here before going on.
    ASSERT_FALSE(HasFatalFailure());
    // The dialog keeps its ticks in this global between openings. Starting from a default value
    // keeps one test's ticks out of the next.
    muisti_ = ajankeruun_muisti;
    ajankeruun_muisti = Ajankeruun_Muisti{};
    lahto_ = Lahto_Portti;
    std::memcpy(maali_, Maali_Portti, sizeof maali_);
    std::memcpy(valiaika_, Valiaikakohta_Portti, sizeof valiaika_);
    std::memcpy(kierros_, Kierros_Portti, sizeof kierros_);
    // The expected list lines and messages contain the channel letters L, N and V, so the gates
    // are fixed here whatever the settings held before.
    Lahto_Portti = 'L';
    std::strcpy(Maali_Portti, "N1");
    std::strcpy(Valiaikakohta_Portti, "V");
    std::strcpy(Kierros_Portti, "K");
    yhteys_ = yhteys_auki;
    // With the connection closed the button AI_MUILLE is disabled. The sending test opens it
    // before the dialog is created.
    yhteys_auki = false;
    nykyinen_ = nykyinen_kilpailija;
    nykyinen_kilpailija = -1;
    oletusliput_ = oletuslaite.LiputA;
    // With this bit set, taking times away first asks about automatic recording. It is cleared so
    // that only the test that sets it again meets the question.
    oletuslaite.LiputA &= static_cast<std::uint8_t>(~LAITE_A_NROAUTOMAATTI);
    paaikkuna_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna("AjankeruuPaaikkuna2", Kirjaava_Proseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ajankeruudialogi();
    // Emptied after the window has been created, so messages from its creation are not mixed with
    // those the dialog causes.
    kirjatut_viestit.clear();
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    // The class index must be above zero, because Kilpailija reads a class of 0 as "use the test
    // class".
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    // The scripts capture locals of the finished test by reference and must not run again.
    pftest::ClearDialogScripts();
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) Poista_Aikatietueet(i, 0, 0);
    // The test's own window is destroyed while the global still refers to it; the earlier handle
    // is put back only after that. The pump then handles what is left in the message queue.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = paaikkuna_;
    pftest::Pump();
    ajankeruun_muisti = muisti_;
    Lahto_Portti = lahto_;
    std::memcpy(Maali_Portti, maali_, sizeof maali_);
    std::memcpy(Valiaikakohta_Portti, valiaika_, sizeof valiaika_);
    std::memcpy(Kierros_Portti, kierros_, sizeof kierros_);
    yhteys_auki = yhteys_;
    nykyinen_kilpailija = nykyinen_;
    oletuslaite.LiputA = oletusliput_;
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    Kisatesti::TearDown();
  }
  // Opens the dialog through its menu command and runs the script inside it. Without the check of
  // ajettu, a dialog that never opened would leave the script's expectations unrun and the test
  // would pass. The script is captured by reference, so it has to run before this method returns.
  void Avaa(std::function<void(HWND)> skripti) {
    bool ajettu = false;
    pftest::OnDialog("AIKA_IKKUNA", [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    CmdUrheilijoidenAjat(paaikkuna, 40299, 0, 0);
    pftest::Pump();
    EXPECT_TRUE(ajettu);
  }
  // Returns the index in kilpailijat, not the bib number, or a negative value when adding fails.
  // The name and the club HS are copied within the field sizes; they form the end of the expected
  // list lines.
  int Kilpailija(int numero, const char* nimi, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja > 0 ? sarja : sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Name, nimi, sizeof kilpailijat[k]->Name);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, "HS", sizeof kilpailijat[k]->Clubname);
    return k;
  }
  // SendMessage returns only after the dialog has handled the click, so the status text and the
  // list can be read on the next line.
  static void Paina(HWND d, int id) { SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Changes the tick without sending a click, so the dialog's click handling does not run. The new
  // state counts when a later button reads it.
  static void Ruksaa(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
  static std::string Tila(HWND d) {
    char t[120] = {};
    GetDlgItemText(d, AI_TILA, t, sizeof t);
    return t;
  }
  // Returns the lines in list order. LB_GETTEXT is not told the size of the buffer, so a line has
  // to fit in 255 characters and the terminator.
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> rivit;
    HWND lista = GetDlgItem(d, AI_LISTA);
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = {};
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  static void Valitse_Kaikki(HWND d) { Paina(d, AI_VALITSE_KAIKKI); }
  static std::vector<std::string> Verkkoon() {
    // The queue is shared under this lock; the returned copy is made before the lock is released.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  // Split points of the class at the distances.
  static void Valiaikapisteet(int sarja, std::initializer_list<std::int32_t> matkat) {
    for (std::int32_t m : matkat) {
      ASSERT_GE(Lisaa_Valiaikapiste(sarja, m, 1), 0);
      // The class keeps its own count of points, raised here one by one so that it agrees with the
      // points added even if a later one fails.
      ++sarjat[sarja].Intermedpoints;
    }
  }

  // Gives the queued answers to message boxes and file dialogs in order and records what was
  // shown. Prompts are recorded even when no answer has been queued.
  pftest::ScriptedResponder vastaaja_;
  Ajankeruun_Muisti muisti_;
  int sarja_ = 0;
  char lahto_ = 0;
  char maali_[sizeof Maali_Portti] = {};
  char valiaika_[sizeof Valiaikakohta_Portti] = {};
  char kierros_[sizeof Kierros_Portti] = {};
  bool yhteys_ = false;
  int nykyinen_ = -1;
  std::uint8_t oletusliput_ = 0;
  HWND paaikkuna_ = nullptr;
};

// The two classes share the 5 km point: {2500, 5000} and {5000, 7500} must give three boxes in
// rising order, not four.
TEST_F(Urheilijoiden_Ajat, OpensWithTheCurrentFinishAndOneBoxPerSplitDistanceOfAllClasses) {
  const int d21 = Tee_Testisarja("D21");
  Valiaikapisteet(sarja_, {2500, 5000});
  Valiaikapisteet(d21, {5000, 7500});
  const int a = Kilpailija(7, "Virtanen Ville");
  // The field shows whole seconds with the fraction dropped: 4560 ms past ten is 10.00.04, not
  // 10.00.05.
  kilpailijat[a]->Finishtime = K10_00 + 4560;
  kilpailijat[a]->Starttime = K10_00 - 1800000;
  kilpailijat[a]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  nykyinen_kilpailija = a;
  Avaa([&](HWND d) {
    char t[40] = {};
    GetDlgItemText(d, AI_EKA_AIKA, t, sizeof t);
    EXPECT_STREQ(t, "10.00.04");
    std::vector<std::string> laatikot;
    // The boxes have consecutive ids from AI_PISTEET, so the first missing id ends the loop.
    for (int id = AI_PISTEET; GetDlgItem(d, id) != nullptr; ++id) {
      GetWindowText(GetDlgItem(d, id), t, sizeof t);
      laatikot.emplace_back(t);
    }
    EXPECT_EQ(laatikot, (std::vector<std::string>{"2.5 km", "5.0 km", "7.5 km"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AI_MUILLE)));
    EXPECT_EQ(IsDlgButtonChecked(d, AI_TOTEUTUNEET), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, AI_MAALIT), BST_CHECKED);
    Paina(d, AI_NUMEROVALI);
    // The single competitor has both a real start and a finish, and the number follows these two
    // times rather than the persons.
    EXPECT_EQ(Tila(d), "2 urheilijaa");
    pftest::SavePicture(d, "aika_ikkuna");
  });
}

TEST_F(Urheilijoiden_Ajat, AllStartTimesGiveAStartLineWithoutARealStartAndRealisedOnlyDoNot) {
  const int a = Kilpailija(1, "A");
  const int b = Kilpailija(2, "B");
  kilpailijat[a]->Starttime = K10_00 + 14200;
  kilpailijat[a]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  // B has a start time but not the flag of a real start, which is the only difference the two
  // cases rest on.
  kilpailijat[b]->Starttime = K10_00 + 30000;
  struct Tapaus {
    bool kaikki;
    std::vector<std::string> rivit;
  } tapaukset[] = {
      {true, {"10.00.14,200; L;   1; H21; A; HS", "10.00.30,000; L;   2; H21; B; HS"}},
      {false, {"10.00.14,200; L;   1; H21; A; HS"}},
  };
  for (const Tapaus& t : tapaukset) {
    Avaa([&](HWND d) {
      // The ticks are remembered from the previous opening, so each round sets all three it
      // depends on.
      Ruksaa(d, AI_TOTEUTUNEET, true);
      Ruksaa(d, AI_KAIKKI_LAHDOT, t.kaikki);
      Ruksaa(d, AI_MAALIT, false);
      Paina(d, AI_NUMEROVALI);
      EXPECT_EQ(Rivit(d), t.rivit);
    });
  }
  // "Kaikki lähtöajat" also ticks the realised ones for the next opening.
  EXPECT_TRUE(ajankeruun_muisti.toteutuneet);
}

TEST_F(Urheilijoiden_Ajat, ReversedBibsAndEqualTimesAreRefused) {
  // Bib 15 lies between 10 and 20 and the finish is exactly 10:00:00. An empty list therefore
  // shows that the ranges were refused, not that they were swapped or matched nobody.
  const int a = Kilpailija(15, "A");
  kilpailijat[a]->Finishtime = K10_00;
  Avaa([&](HWND d) {
    SetDlgItemText(d, AI_EKA_NUMERO, "20");
    SetDlgItemText(d, AI_VIIM_NUMERO, "10");
    Paina(d, AI_NUMEROVALI);
    EXPECT_EQ(Tila(d), "Yritä uudestaan");
    EXPECT_TRUE(Rivit(d).empty());
    // One time is written with colons and the other with dots. Both forms are read as the same
    // time, and equal ends are refused like reversed ones.
    SetDlgItemText(d, AI_EKA_AIKA, "10:00:00");
    SetDlgItemText(d, AI_VIIM_AIKA, "10.00.00");
    Paina(d, AI_AIKAVALI);
    EXPECT_EQ(Tila(d), "Yritä uudestaan, ajat täysinä sekunteina");
    EXPECT_TRUE(Rivit(d).empty());
  });
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Pienempi numero ylös");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Numerot väärin päin");
  EXPECT_EQ(vastaaja_.shown[1].text, "Pienempi aika ylös");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Ajat väärin päin");
}

TEST_F(Urheilijoiden_Ajat, TimeRangeTakesTimesWithinItsEndsOfEveryKind) {
  Valiaikapisteet(sarja_, {2500, 5000});
  const int a = Kilpailija(3, "A");
  kilpailijat[a]->Finishtime = K10_00 + 600000;  // 10:10:00, the last second
  ASSERT_GE(Aseta_Aikatietue(a, 2500, K10_00 + 120000, AT_VALIAIKA), 0);  // 10:02:00
  ASSERT_GE(Aseta_Aikatietue(a, 5000, K10_00 + 700000, AT_VALIAIKA), 0);  // 10:11:40, out
  ASSERT_GE(Aseta_Aikatietue(a, 2, K10_00 + 300000, AT_KIERROS), 0);      // 10:05:00
  ajankeruun_muisti.valiajat = true;
  ajankeruun_muisti.kierrokset = true;
  Avaa([&](HWND d) {
    Paina(d, AI_KAIKKI_PAIKAT);
    SetDlgItemText(d, AI_EKA_AIKA, "10:00:00");
    SetDlgItemText(d, AI_VIIM_AIKA, "10:10:00");
    Paina(d, AI_AIKAVALI);
    // The lines come in time order whatever their kind. Splits and laps are shown in tenths, the
    // finish in thousandths. The finish on the end second is included, the split 100 s after it is
    // not.
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"10.02.00,0; V 2.500;   3; H21; A; HS",
                                                  "10.05.00,0; C 2;   3; H21; A; HS",
                                                  "10.10.00,000; N;   3; H21; A; HS"}));
    EXPECT_EQ(Tila(d), "Löydetty 3 aikaa");
  });
}

TEST_F(Urheilijoiden_Ajat, ATimeRangeEndOfMoreSecondsThanMillisecondsHoldIsHeldAtTheLargestTime) {
  const int a = Kilpailija(5, "A");
  kilpailijat[a]->Finishtime = K10_00 + 600000;
  Avaa([&](HWND d) {
    SetDlgItemText(d, AI_EKA_AIKA, "10:00:00");
    // Read as seconds this is 3000000 * 1000 = 3000000000 ms, past the signed 32-bit limit of
    // 2147483647. Wrapped round it would be negative and the range would look reversed, hence the
    // check below that no message box was shown.
    SetDlgItemText(d, AI_VIIM_AIKA, "3000000");
    Paina(d, AI_AIKAVALI);
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"10.10.00,000; N;   5; H21; A; HS"}));
    EXPECT_EQ(Tila(d), "Löydetty 1 aikaa");
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Urheilijoiden_Ajat, CsvFileHoldsTheTickedKindsWithColonTimes) {
  Valiaikapisteet(sarja_, {2500});
  const int a = Kilpailija(4, "A");
  kilpailijat[a]->Starttime = 32712345;  // 9:05:12.345
  kilpailijat[a]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  ASSERT_GE(Aseta_Aikatietue(a, 2500, 33000000, AT_VALIAIKA), 0);
  const std::string polku = Polku("ajat.csv");
  vastaaja_.QueueFile(polku);
  // The folder of the second name does not exist, so the second press has to fail when the file is
  // written.
  vastaaja_.QueueFile(Polku("ei_ole/ajat.csv"));
  Avaa([&](HWND d) {
    Paina(d, AI_KAIKKI_PAIKAT);
    Ruksaa(d, AI_MAALIT, false);
    Paina(d, AI_NUMEROVALI);
    EXPECT_EQ(Rivit(d).size(), 2u);
    // Split lines stay in the list but not in the file once unticked.
    Ruksaa(d, AI_VALIAJAT, false);
    Paina(d, AI_CSV);
    EXPECT_EQ(Tila(d), "Tehty rivejä 1 kpl");
    EXPECT_EQ(Rivit(d).size(), 2u);
    Paina(d, AI_CSV);
    EXPECT_EQ(Tila(d), "CSV-tiedostoa ei tehty");
  });
  // The file has no heading row. Its times use colons and a two-digit hour where the list uses
  // dots, and the line ends with CR LF.
  EXPECT_EQ(Lue_Tiedosto(polku), "09:05:12,345; L;   4; H21; A; HS\r\n");
  // Two file dialogs, and the error box of the failed second writing as the last one.
  ASSERT_EQ(vastaaja_.shown.size(), 3u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Minne CSV tehdään");
  EXPECT_EQ(vastaaja_.shown[2].text, "Tiedostoa ei voitu kirjoittaa: " + Polku("ei_ole/ajat.csv"));
}

TEST_F(Urheilijoiden_Ajat, RemovedStartsGoBackToTheirThirtySecondSlots) {
  sarjat[sarja_].Interval = 30;
  sarjat[sarja_].Firststart = K10_00;
  const int a = Kilpailija(1, "A");
  const int b = Kilpailija(2, "B");
  // The starts lie around the middle of the 30 s interval: 14.2 s past ten goes back to 10:00:00,
  // and 15.0 s goes to 10:00:30.
  kilpailijat[a]->Starttime = 36014200;
  kilpailijat[b]->Starttime = 36015000;
  for (int k : {a, b}) kilpailijat[k]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  Avaa([&](HWND d) {
    Ruksaa(d, AI_ARVOTTU, true);
    Paina(d, AI_NUMEROVALI);
    Valitse_Kaikki(d);
    EXPECT_EQ(Tila(d), "Valittuna 2 tapahtumaa");
    Paina(d, AI_POISTA_AIKA);
    EXPECT_EQ(Tila(d), "Poistettu 2 aikatapahtumaa");
  });
  EXPECT_EQ(kilpailijat[a]->Starttime, 36000000u);
  EXPECT_EQ(kilpailijat[b]->Starttime, 36030000u);
  // Taking the time away must also clear the mark of a real start, or the slot time would pass for
  // a recorded one.
  EXPECT_EQ(kilpailijat[a]->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_TRUE(ajankeruun_muisti.arvottu);
}

TEST_F(Urheilijoiden_Ajat, MovingTimesWithAutomaticRecordingOnAsksAndCancelKeepsEverything) {
  oletuslaite.LiputA |= LAITE_A_NROAUTOMAATTI;
  const int a = Kilpailija(1, "A");
  kilpailijat[a]->Finishtime = K10_00 + 4560;
  // The first press is cancelled and must leave both the time and the automatic recording as they
  // were. The second is answered yes, which turns the recording off and goes on. The selection
  // survives the cancel, so it is not made again.
  vastaaja_.Queue(IDCANCEL);
  vastaaja_.Queue(IDYES);
  Avaa([&](HWND d) {
    Ruksaa(d, AI_SIIRRA, true);
    Paina(d, AI_NUMEROVALI);
    Valitse_Kaikki(d);
    Paina(d, AI_POISTA_AIKA);
    EXPECT_EQ(kilpailijat[a]->Finishtime, static_cast<std::uint32_t>(K10_00 + 4560));
    EXPECT_NE(oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI, 0);
    Paina(d, AI_POISTA_AIKA);
    EXPECT_EQ(Tila(d), "Poistettu 1 aikatapahtumaa");
  });
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Otanko sen pois (YES/NO), peruutetaan toimenpide (CANCEL)");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Automaattikirjaus on päällä");
  EXPECT_EQ(oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI, 0);
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(paaikkuna, WM_AIKA_KILPAILIJALLE);
  ASSERT_EQ(viestit.size(), 1u);
  // The high word holds the channel letter and the low word the competitor's index, not the bib:
  // 'N' is 78, so the value is 78 * 65536 + a. The time travels whole in lParam.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(('N' << 16) | a));
  EXPECT_EQ(viestit[0].lParam, K10_00 + 4560);
}

TEST_F(Urheilijoiden_Ajat, UsedAgainPostsEachSelectedTimeWithItsChannel) {
  const int a = Kilpailija(1, "A");
  kilpailijat[a]->Finishtime = K10_00 + 4560;
  Avaa([&](HWND d) {
    // Pressed before anything has been collected, the button only asks for a selection and posts
    // nothing, so one message in all is expected below.
    Paina(d, AI_UUDELLEEN);
    EXPECT_EQ(Tila(d), "Valitse käytettävät ajat");
    Paina(d, AI_NUMEROVALI);
    Valitse_Kaikki(d);
    Paina(d, AI_UUDELLEEN);
  });
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLA);
  ASSERT_EQ(viestit.size(), 1u);
  // The low word is zero here: the time goes out with its channel but without a competitor, unlike
  // when it is moved.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>('N' << 16));
  EXPECT_EQ(viestit[0].lParam, K10_00 + 4560);
}

TEST_F(Urheilijoiden_Ajat, SendingTheSecondSplitLineSendsThatSplit) {
  // Three splits, so that sending the first or the last one in place of the selected middle one
  // would be noticed.
  Valiaikapisteet(sarja_, {2500, 5000, 7500});
  const int a = Kilpailija(9, "A");
  ASSERT_GE(Aseta_Aikatietue(a, 2500, K10_00 + 100000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 5000, K10_00 + 200000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 7500, K10_00 + 300000, AT_VALIAIKA), 0);
  // Set before opening, as the script expects the send button to be enabled from the start.
  yhteys_auki = true;
  Avaa([&](HWND d) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, AI_MUILLE)));
    Paina(d, AI_KAIKKI_PAIKAT);
    Ruksaa(d, AI_MAALIT, false);
    Paina(d, AI_NUMEROVALI);
    // Stops the script before Rivit(d)[1] could read past the end of a shorter list.
    ASSERT_EQ(Rivit(d).size(), 3u);
    EXPECT_EQ(Rivit(d)[1], "10.03.20,0; V 5.000;   9; H21; A; HS");
    SendDlgItemMessage(d, AI_LISTA, LB_SETSEL, TRUE, 1);
    Paina(d, AI_MUILLE);
    EXPECT_EQ(Tila(d), "Valittuna 1 tapahtumaa");
  });
  const std::vector<std::string> lahetetyt = Verkkoon();
  ASSERT_EQ(lahetetyt.size(), 1u);
  char odotettu[VALIAIKASANOMAN_KOKO] = {};
  const int pituus = Rakenna_Aikasanoma(odotettu, a, AT_VALIAIKA, 5000, K10_00 + 200000);
  // The length is given explicitly, so a zero byte inside the message would not cut the comparison
  // short.
  EXPECT_EQ(lahetetyt[0], std::string(odotettu, static_cast<std::size_t>(pituus)));
}

TEST_F(Urheilijoiden_Ajat, RemovingLinesFromTheListKeepsTheRest) {
  for (int n : {1, 2, 3}) kilpailijat[Kilpailija(n, "A")]->Finishtime = K10_00 + n * 1000;
  Avaa([&](HWND d) {
    Paina(d, AI_POISTA_LISTALTA);
    EXPECT_EQ(Tila(d), "Valitse poistettavat ajat");
    Paina(d, AI_NUMEROVALI);
    SendDlgItemMessage(d, AI_LISTA, LB_SETSEL, TRUE, 0);
    SendDlgItemMessage(d, AI_LISTA, LB_SETSEL, TRUE, 2);
    Paina(d, AI_POISTA_LISTALTA);
    EXPECT_EQ(Tila(d), "Aikoja jäljellä 1 kappaletta");
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"10.00.02,000; N;   2; H21; A; HS"}));
    // The one line left is not selected, and details need exactly one selected line.
    Paina(d, AI_TIEDOT);
    EXPECT_EQ(Tila(d), "Vain yksi saa ja pitää olla valittuna");
  });
}

TEST_F(Urheilijoiden_Ajat, AthleteDetailsOpenTheCardOfTheOneSelectedLine) {
  Rekisteroi_Kortin_Sivut();
  const int a = Kilpailija(1, "A");
  const int b = Kilpailija(2, "B");
  kilpailijat[b]->Finishtime = K10_00 + 2000;
  kilpailijat[Kilpailija(3, "C")]->Finishtime = K10_00 + 3000;
  kilpailijat[a]->Finishtime = K10_00 + 1000;
  // Stays at -1 if the card never opens, which no competitor's index equals.
  int avattu = -1;
  Avaa([&](HWND d) {
    Paina(d, AI_NUMEROVALI);
    ASSERT_EQ(Rivit(d).size(), 3u);
    // The card opens from inside this script, so its own script has to be registered before the
    // button is pressed. It notes which competitor the card was opened for.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { avattu = kortin_kilpailija; });
    SendDlgItemMessage(d, AI_LISTA, LB_SETSEL, TRUE, 1);
    Paina(d, AI_TIEDOT);
  });
  EXPECT_EQ(avattu, b);
}

}  // namespace
