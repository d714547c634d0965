// The class status window run for real: the class it opens on, moving
// between classes, deleting, resetting start times, flipping name order,
// printed sheets and the HTML list of the selected rows.
#include "timing/sarjatilanne.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/kilpailijalista.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostus.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "support/tietuesanomat.h"
#include "racedata/asetukset.h"
#include "platform/menu.h"
#include "racedata/yhteiset.h"
#include "results/tulosteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "timing/sarjan_tila.h"

namespace {

// Times of day here are milliseconds since midnight: 10 h * 3,600 s * 1,000 = 36,000,000. So
// 36,005,000 is 10:00:05 and 36,060,000 is 10:01:00.
constexpr std::int32_t KLO_10 = 36'000'000;

// Runs the modal window from inside a test. A test fills the class and competitor tables, sets the
// globals the window opens on, queues the answers to its prompts and then calls Aja with a script.
// Almost everything the window reads is global to the process, so SetUp saves those values and
// TearDown puts them back.
class Sarjatilanne : public Kisatesti {
 protected:
  // The old values are read before they are overwritten with "no current competitor, no last
  // class", so that what a test sets itself decides the class shown. The main window is a
  // recording one: the commands sent to it can be read afterwards with Ikkunan_Viestit.
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Sarjatilannedialogi();
    Rekisteroi_Sarjavalintadialogi();
    kirjatut_viestit.clear();
    viimeisin_ = viimeisin_sarja;
    haku_ = Haku_Startanneista;
    refaika_ = refaika;
    rivimalli_ = tulostuksen_rivimalli;
    historia_ = tulostuksen_historia;
    nykyinen_ = nykyinen_kilpailija;
    nykyinen_kilpailija = -1;
    viimeisin_sarja = 0;
    paaikkuna = Luo_Testi_Ikkuna("SarjatilannePaaikkuna", Kirjaava_Proseduuri, "Vantra", 400, 300);
    ASSERT_TRUE(IsWindow(paaikkuna));
    Nelja_Saraketta();
  }
  // The column table lives for the run: every test starts from these four
  // columns, with no layout in the INI file.
  static void Nelja_Saraketta() {
    // A null key removes the whole section, so a Field_4 or later key left by an earlier test
    // cannot add a fifth column.
    WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
    for (const char* rivi : {"Field_0=97;Nro;60", "Field_1=99;Nimi;180", "Field_2=102;Seura;160", "Field_3=110;Sija;50"}) {
      const std::string r = rivi;
      // The text is cut at the equals sign: the first seven characters are the key, as "Field_0",
      // and the value starts at index 8, as "97;Nro;60", which is field number, heading and width.
      WritePrivateProfileString("KILPAILIJA", r.substr(0, 7).c_str(), r.substr(8).c_str(), ini_polku);
    }
    // The columns must be read into memory before the section is removed again below. In the other
    // order there would be nothing to read.
    Lue_Listasarakkeet("Kilpailija");
    WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
  }
  void TearDown() override {
    // The scripts hold references to local variables of the test that has just ended, so they have
    // to go before another dialog can open.
    pftest::ClearDialogScripts();
    Nelja_Saraketta();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    viimeisin_sarja = viimeisin_;
    Haku_Startanneista = haku_;
    refaika = refaika_;
    tulostuksen_rivimalli = rivimalli_;
    tulostuksen_historia = historia_;
    nykyinen_kilpailija = nykyinen_;
    // Printing is switched back just for tests that called Tulosta_Tiedostoon. In the others sivu_
    // was not stored and would overwrite the page value with 0.
    if (tulostaa_) {
      Vaihda_Tulostuskohde(EI_TULOSTETA);
      Sivu = sivu_;
    }
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }

  // Returns the slot of the new competitor. EXPECT is used because the fatal ASSERT macros work
  // only in functions that return void, so a failed addition is reported but the negative slot
  // still reaches the caller.
  static int Uusi(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }
  // Answers the class chooser with the class, noting the class it opened on.
  void Valitse_Sarja(int sarja) {
    // This registers the answer in advance and the lambda runs later, when the window opens the
    // chooser, so the class is captured by value. It must be called before Aja, which does not
    // return until the window has closed.
    pftest::OnDialog("SARJA_VALINTA", [this, sarja](HWND s) {
      // Read before the selection is changed below, as afterwards the list would give the class
      // the script chose and not the one the chooser opened on.
      valinnan_alku_ = Valitun_Kohteen_Data(GetDlgItem(s, SARJAVALINTA_LISTA));
      // Class numbers start from 1 here, so 0 stands for pressing Cancel.
      if (sarja < 1) {
        pftest::Click(s, IDCANCEL);
        return;
      }
      Valitse_Sarja_Listasta(GetDlgItem(s, SARJAVALINTA_LISTA), sarja);
      pftest::Click(s, IDOK);
    });
  }
  // Goes through the reserved slots, where a slot may be null. A deleted competitor keeps its
  // record but has class 0, so it drops out of the count of its old class.
  int Kilpailijoita(int sarja) const {
    int n = 0;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) ++n;
    return n;
  }
  // The lowest slot of the class, or -1 when it has no members. The result is used as an index, so
  // check first that the class has a competitor.
  int Ensimmainen(int sarja) const {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) return i;
    return -1;
  }
  // Opens the window as the menu command does, runs the script on it once
  // its first class is shown, and closes it with "&Poistu".
  void Aja(const std::function<void(HWND)>& skripti) {
    // Tells a script that ran from a window that ended before it could. Without the check after
    // the dialog, a test whose expectations are all inside the script would pass without testing
    // them.
    bool ajettu = false;
    pftest::OnDialog("SARJATILANNE", [&](HWND d) {
      // Lets the messages posted during opening run, so that the script sees the list already
      // filled.
      pftest::Pump();
      ajettu = true;
      skripti(d);
      // An ASSERT that fails in the script returns only from the script, so the window is still
      // closed here and the modal loop ends. IsWindow is asked first because some scripts close
      // the window themselves.
      if (IsWindow(d)) SendMessage(d, WM_COMMAND, ST_POISTU, 0);
    });
    // Blocks until the window has ended, which is why the lambda above and the scripts of the
    // tests may capture local variables by reference.
    DialogBoxParam(nullptr, "SARJATILANNE", paaikkuna, DlgSarjatilanne, 0);
    EXPECT_TRUE(ajettu);
  }
  // The window keeps its state packed in its user data: the class in the low 16 bits and the slot
  // of the current competitor in the next 16. Competitor 5 of class 2 is 0x00050002.
  static int Sarja(HWND d) { return static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA) & 0xFFFF); }
  // The mask makes the result 0 to 65535, so a slot stored as -1 would be read as 65535 and not as
  // a negative number.
  static int Nykyinen(HWND d) { return static_cast<int>((GetWindowLongPtr(d, GWLP_USERDATA) >> 16) & 0xFFFF); }
  static HWND Lista(HWND d) { return GetDlgItem(d, KILPAILIJALISTA_ID); }
  static int Riveja(HWND d) { return static_cast<int>(SendMessage(Lista(d), LVM_GETITEMCOUNT, 0, 0)); }
  static std::string Otsikko(HWND d) {
    char t[128] = "";
    GetWindowText(d, t, sizeof t);
    return t;
  }
  // The state mask names just the selected bit, so the focus and the selection of the other rows
  // stay as they are. Calling this for several rows therefore builds up a multiple selection.
  static void Valitse(HWND d, int rivi) {
    LVITEM r{};
    r.mask = LVIF_STATE;
    r.iItem = rivi;
    r.state = LVIS_SELECTED;
    r.stateMask = LVIS_SELECTED;
    SendMessage(Lista(d), LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&r));
  }
  static std::string Nimi(int k) {
    const Kilpailija* r = kilpailijat[k];
    // The name is a field of fixed width that may be filled to its end without a terminating zero,
    // so the length is bounded by the field. Trailing blanks are padding and are cut for the
    // comparisons.
    std::string s(r->Name, strnlen(r->Name, sizeof r->Name));
    while (!s.empty() && (s.back() == ' ')) s.pop_back();
    return s;
  }
  // A class of 25 ranked by result, "NimiA" first and "NimiY" last, printed
  // with the line model of result lists.
  int Tulostettava_Sarja() {
    // The results grow with the number, from 1,801,000 ms for number 1 to 1,825,000 for number 25,
    // so rank, number and letter agree: 1 is "NimiA", 19 is "NimiS" and 25 is "NimiY". The tests
    // use this to tell from the printed text how far the printing went.
    const int a = Tee_Testisarja("A", 1);
    sarjat[a].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[a].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    tulostuksen_rivimalli = 21;
    tulostuksen_historia = 60;
    for (int i = 1; i <= 25; ++i) {
      const int k = Uusi(a, i, ("Nimi" + std::string(1, static_cast<char>('A' + i - 1))).c_str());
      kilpailijat[k]->Starttime = KLO_10;
      kilpailijat[k]->Finishtime = static_cast<std::uint32_t>(KLO_10 + 1'800'000 + i * 1000);
      kilpailijat[k]->Totaltime = 1'800'000 + i * 1000;
    }
    return a;
  }
  std::string Tulosta_Tiedostoon() {
    const std::string polku = Polku("tuloste.txt");
    // Set before the printing target is switched, so that TearDown switches it back even if the
    // file cannot be opened.
    tulostaa_ = true;
    sivu_ = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    // Opened in binary mode so that the CR LF set below goes to the file as it is.
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(tulostustiedosto, nullptr);
    // Three bytes are copied, the CR LF and its terminating zero, while the length on the next
    // line counts only the two that are printed.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    return polku;
  }

  // Answers the prompts the window raises from the queue and records them in shown. The answers
  // have to be queued before Aja, since a prompt comes up inside the modal loop.
  pftest::ScriptedResponder vastaaja_;
  // From here on, apart from tulostaa_ and valinnan_alku_, the members hold global values as they
  // were, for TearDown to restore.
  int viimeisin_ = 0;
  int nykyinen_ = -1;
  bool tulostaa_ = false;
  int sivu_ = 0;
  int rivimalli_ = 0;
  // The class the chooser opened on, as stored by the script of Valitse_Sarja. It is -1 while no
  // chooser has been opened.
  int valinnan_alku_ = -1;
  unsigned char haku_ = 0;
  unsigned char refaika_ = 0;
  int historia_ = 0;
};

// The two sources of the opening class are set to disagree: the last class used is A, but the
// current competitor belongs to B. B must win.
TEST_F(Sarjatilanne, OpensOnTheClassOfTheMainWindowsCurrentCompetitor) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  Uusi(a, 1, "Aamu Rinne");
  const int b1 = Uusi(b, 101, "Bertta Koski");
  const int b2 = Uusi(b, 102, "Cecilia Lahti");
  viimeisin_sarja = a;
  nykyinen_kilpailija = b2;
  Aja([&](HWND d) {
    EXPECT_EQ(Sarja(d), b);
    EXPECT_EQ(Riveja(d), 2);
    EXPECT_EQ(Otsikko(d), "2: B B");
    // The class's first member is current, not the main window's competitor.
    EXPECT_EQ(Nykyinen(d), b1);
    EXPECT_EQ(Listarivin_Kilpailija(0, Lista(d)), b1);
  });
  // The last class used follows the class shown, so the next opening without a current competitor
  // would start from B.
  EXPECT_EQ(viimeisin_sarja, b);
  const auto komennot = Ikkunan_Viestit(paaikkuna, WM_COMMAND);
  // Fatal, because the lines below read the first element.
  ASSERT_FALSE(komennot.empty());
  // The command to the main window carries the class in the high word of wParam and the
  // competitor's slot in lParam. The slot -1 names no competitor, which blanks the class status
  // text there.
  EXPECT_EQ(komennot[0].wParam, MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, b));
  EXPECT_EQ(komennot[0].lParam, -1);
}

// SetUp leaves the current competitor at -1, so the last class used decides.
TEST_F(Sarjatilanne, WithoutACurrentCompetitorOpensOnTheLastClassUsedAndMovesBetweenClasses) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  const int c = Tee_Testisarja("C", 201);
  for (int s : {a, b, c}) Uusi(s, s * 100, "Eetu Esimerkki");
  viimeisin_sarja = b;
  Aja([&](HWND d) {
    EXPECT_EQ(Sarja(d), b);
    struct Siirto {
      WORD komento;
      int sarja;
    };
    // The moves are run one after another in the same window, so each starts from the class where
    // the one before ended. Next from C, the last class, goes round to A, and previous from A goes
    // round to C.
    const Siirto siirrot[] = {{ST_SEURAAVA, c}, {ST_SEURAAVA, a}, {ST_EDELLINEN, c},
                              {ST_ENSIMMAINEN, a}, {ST_VIIMEINEN, c}, {ST_EDELLINEN, b}};
    for (const Siirto& s : siirrot) {
      SendMessage(d, WM_COMMAND, s.komento, 0);
      EXPECT_EQ(Sarja(d), s.sarja) << s.komento;
      EXPECT_EQ(Riveja(d), 1) << s.komento;
    }
  });
}

// Class B becomes empty when its only member is deleted, and the window moves to the previous
// class instead of showing an empty list.
TEST_F(Sarjatilanne, DeletingTheOnlyCompetitorShowsThePreviousClass) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  Uusi(a, 1, "Aamu Rinne");
  const int b1 = Uusi(b, 101, "Bertta Koski");
  viimeisin_sarja = b;
  vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    ASSERT_EQ(Sarja(d), b);
    SendMessage(d, WM_COMMAND, ST_POISTA, 0);
    EXPECT_EQ(Sarja(d), a);
    EXPECT_EQ(Riveja(d), 1);
  });
  // The record itself stays in its slot after the deletion; class 0 marks it as belonging to no
  // class.
  EXPECT_EQ(kilpailijat[b1]->ClassID, 0);
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
}

TEST_F(Sarjatilanne, DeletingARowMakesItsNeighbourCurrentAndNoKeepsEverything) {
  struct Tapaus {
    int rivi;           // the row made current and deleted
    int vastaus;        // the answer to the deletion question
    int nykyinen_rivi;  // the row (of the numbers before) current afterwards
    int riveja;
  };
  // After a deletion the row above becomes current, and for the top row the one below: deleting
  // row 1 leaves the old row 0 current, deleting row 0 leaves the old row 1. The last case answers
  // No, so row 1 stays current and the three rows remain.
  const Tapaus tapaukset[] = {{0, IDYES, 1, 2}, {1, IDYES, 0, 2}, {2, IDYES, 1, 2}, {1, IDNO, 1, 3}};
  for (const Tapaus& t : tapaukset) {
    // Fresh tables for each case, so that classes and competitors of the case before do not show
    // up in the counts.
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    const int k[3] = {Uusi(a, 1, "Yksi Ykkonen"), Uusi(a, 2, "Kaksi Kakkonen"), Uusi(a, 3, "Kolme Kolmonen")};
    viimeisin_sarja = a;
    // Drops an answer the case before may have left unused, which would otherwise be given to this
    // case's question.
    vastaaja_.answers.clear();
    vastaaja_.Queue(t.vastaus);
    Aja([&](HWND d) {
      ASSERT_EQ(Riveja(d), 3);
      const int poistettava = Listarivin_Kilpailija(t.rivi, Lista(d));
      // Both slots are read before the deletion, because the row numbers shift when a row
      // disappears while a slot keeps naming the same competitor.
      const int jaava = Listarivin_Kilpailija(t.nykyinen_rivi, Lista(d));
      while (Nykyinen(d) != poistettava) SendMessage(d, WM_COMMAND, ST_RIVI_ALAS, 0);
      SendMessage(d, WM_COMMAND, ST_POISTA, 0);
      EXPECT_EQ(Riveja(d), t.riveja) << t.rivi;
      EXPECT_EQ(Nykyinen(d), jaava) << t.rivi;
    });
    (void)k;
  }
}

// Three competitors have a realised start of 10:00:05 and two a planned one of 10:01:00, while the
// class starts at 10:00:00. The planned starts go to 10:00:00 whatever the answer; the realised
// ones follow only with Yes. One question covers the three of them.
TEST_F(Sarjatilanne, TableStartAsksOnceAndTheAnswerDecidesForEveryRealisedStart) {
  struct Tapaus {
    int vastaus;
    std::uint32_t toteutuneen_lahto;  // a realised start afterwards
  };
  const Tapaus tapaukset[] = {{IDNO, 36'005'000}, {IDYES, 36'000'000}};
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    sarjat[a].Firststart = KLO_10;
    std::vector<int> toteutuneet, muut;
    for (int i = 1; i <= 5; ++i) {
      const int k = Uusi(a, i, ("Hiihtaja " + std::to_string(i)).c_str());
      if (i <= 3) {
        kilpailijat[k]->Starttime = 36'005'000;
        kilpailijat[k]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
        toteutuneet.push_back(k);
      } else {
        kilpailijat[k]->Starttime = 36'060'000;
        muut.push_back(k);
      }
    }
    viimeisin_sarja = a;
    vastaaja_.shown.clear();
    vastaaja_.answers.clear();
    vastaaja_.Queue(t.vastaus);
    Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_TAULUKKOLAHTOAIKA, 0); });
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Muutetaanko, vaikka on toteutunut lähtöaika?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
    // The second button is the default, so pressing Enter without reading answers No and keeps the
    // realised starts.
    EXPECT_EQ(vastaaja_.shown[0].flags, MB_YESNO | MB_DEFBUTTON2);
    for (int k : toteutuneet) EXPECT_EQ(kilpailijat[k]->Starttime, t.toteutuneen_lahto) << t.vastaus;
    for (int k : muut) EXPECT_EQ(kilpailijat[k]->Starttime, 36'000'000u) << t.vastaus;
  }
}

// With no first start there is nothing to count the table starts from, so the command must tell
// this and leave the start time as it was, instead of using the "no start" value as a time.
TEST_F(Sarjatilanne, TableStartOfAClassWithoutAFirstStartChangesNothing) {
  const int a = Tee_Testisarja("A", 1);
  sarjat[a].Firststart = SARJA_EI_LAHTOA;
  const int k = Uusi(a, 1, "Aamu Rinne");
  kilpailijat[k]->Starttime = 36'060'000;
  viimeisin_sarja = a;
  vastaaja_.Queue(IDOK);
  Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_TAULUKKOLAHTOAIKA, 0); });
  EXPECT_EQ(kilpailijat[k]->Starttime, 36'060'000u);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Sarjalla ei ole ensimmäistä lähtöaikaa");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Ei muutettu");
}

// The presentation is kept in bits of LiputC. It begins as 0, not known, so the first flip has to
// ask. Yes means first names first, and the flip then stores 1 for the turned order. The second
// flip finds 1, does not ask, turns the names back and stores 2.
TEST_F(Sarjatilanne, FlippingTheNameOrderTwiceRestoresNamesAndPresentation) {
  const int a = Tee_Testisarja("A", 1);
  const int k1 = Uusi(a, 1, "Aamu Rinne");
  const int k2 = Uusi(a, 2, "Pekka Juhani Virta");
  viimeisin_sarja = a;
  vastaaja_.Queue(IDYES);  // first names come first now
  Aja([&](HWND d) {
    SendMessage(d, WM_COMMAND, ST_ETUNIMI_KAIKKI, 0);
    EXPECT_EQ(Nimi(k1), "Rinne Aamu");
    // Only the surname changes place: "Pekka Juhani Virta" becomes "Virta Pekka Juhani", with the
    // two first names kept together and in order, so that the second flip can restore the name.
    EXPECT_EQ(Nimi(k2), "Virta Pekka Juhani");
    EXPECT_EQ(sarjat[a].LiputC & SARJA_C_NIMEN_ESITYSTAPA_MASKI, 1u);
    SendMessage(d, WM_COMMAND, ST_ETUNIMI_KAIKKI, 0);
  });
  EXPECT_EQ(Nimi(k1), "Aamu Rinne");
  EXPECT_EQ(Nimi(k2), "Pekka Juhani Virta");
  EXPECT_EQ(sarjat[a].LiputC & SARJA_C_NIMEN_ESITYSTAPA_MASKI, 2u);
  // Asked only while the presentation was not known.
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ovatko etunimet alussa?");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Nimen nykyinen esitystapa");
}

TEST_F(Sarjatilanne, CancellingTheNameOrderQuestionChangesNothing) {
  const int a = Tee_Testisarja("A", 1);
  const int k1 = Uusi(a, 1, "Aamu Rinne");
  viimeisin_sarja = a;
  vastaaja_.Queue(IDCANCEL);
  Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_ETUNIMI_KAIKKI, 0); });
  EXPECT_EQ(Nimi(k1), "Aamu Rinne");
  // Still 0, not known, so a later flip would ask again.
  EXPECT_EQ(sarjat[a].LiputC & SARJA_C_NIMEN_ESITYSTAPA_MASKI, 0u);
}

// The command for selected rows prints at most 19 sheets, even though 25 rows are selected. The
// command for the whole class, tested further down, has no such limit for the same 25.
TEST_F(Sarjatilanne, TwentyFiveSelectedRowsPrintTheFirstNineteenSheets) {
  const int a = Tulostettava_Sarja();
  viimeisin_sarja = a;
  const std::string polku = Tulosta_Tiedostoon();
  Aja([&](HWND d) {
    ASSERT_EQ(Riveja(d), 25);
    for (int i = 0; i < 25; ++i) Valitse(d, i);
    SendMessage(d, WM_COMMAND, ST_LIUSKAT, 0);
  });
  // The print file is still open and buffered here, so without the flush the file read next could
  // lack the end of the printout.
  if (tulostustiedosto != nullptr) std::fflush(tulostustiedosto);
  const std::string tuloste = Lue_Tiedosto(polku);
  // Ranked by result: the 19th is "NimiS", the 20th "NimiT".
  EXPECT_NE(tuloste.find("NimiA"), std::string::npos);
  EXPECT_NE(tuloste.find("NimiS"), std::string::npos);
  for (const char* puuttuva : {"NimiT", "NimiU", "NimiY"}) EXPECT_EQ(tuloste.find(puuttuva), std::string::npos) << puuttuva;
}

// The name holds path characters on purpose. In the file name the blanks, the slash, both dots and
// the backslash each become an underscore, so "Ville/..\x" gives "Ville____x" with four of them.
// The letters with dots stay, and the bib 12 comes first.
TEST_F(Sarjatilanne, HtmlListIsWrittenUnderASafeNameInTheUnchangedFolder) {
  const int a = Tee_Testisarja("A", 1);
  const int k = Uusi(a, 12, "Äijö Ville/..\\x");
  viimeisin_sarja = a;
  const std::string kansio = Polku("tulosteet");
  std::filesystem::create_directory(kansio);
  WritePrivateProfileString("Tulostus", "Kansio", kansio.c_str(), ini_polku);
  const std::string odotettu = kansio + "/12_Äijö_Ville____x.htm";
  EXPECT_EQ(Sarjatilanteen_HTML_Nimi(kansio.c_str(), k), odotettu);
  // The own layout: the bib and the name.
  WritePrivateProfileString("OmaHTML", "Field_1", "97;0;R\"\"__", ini_polku);
  WritePrivateProfileString("OmaHTML", "Field_2", "99;0;L\"\"__", ini_polku);
  vastaaja_.Queue(IDOK);
  Aja([&](HWND d) {
    Valitse(d, 0);
    SendMessage(d, WM_COMMAND, ST_NETTITULOSTE, 0);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Tuloste on valmis");
  EXPECT_EQ(vastaaja_.shown[0].text, odotettu);
  const std::string sisalto = Lue_Tiedosto(odotettu);
  EXPECT_NE(sisalto.find(">12</td>"), std::string::npos) << sisalto;
  // Only the file name is altered; the table cell shows the name with its original characters.
  EXPECT_NE(sisalto.find(" Ville/..\\x</td>"), std::string::npos) << sisalto;
  // Nothing was written outside the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kansio), std::filesystem::directory_iterator{}), 1);
}

TEST_F(Sarjatilanne, AnHtmlListWithoutOwnLayoutIsToldAndNotReadied) {
  const int a = Tee_Testisarja("A", 1);
  Uusi(a, 12, "Aamu Rinne");
  viimeisin_sarja = a;
  const std::string kansio = Polku("tulosteet");
  std::filesystem::create_directory(kansio);
  WritePrivateProfileString("Tulostus", "Kansio", kansio.c_str(), ini_polku);
  vastaaja_.Queue(IDOK);
  Aja([&](HWND d) {
    Valitse(d, 0);
    SendMessage(d, WM_COMMAND, ST_NETTITULOSTE, 0);
  });
  // Exactly one message also means that the notice of a finished printout did not follow the
  // error.
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ei määritetty tietosarakkeita");
  EXPECT_EQ(vastaaja_.shown[0].caption, "OmaHTML");
}

TEST_F(Sarjatilanne, AnHtmlFileThatCannotBeCreatedIsReported) {
  const int a = Tee_Testisarja("A", 1);
  Uusi(a, 12, "Aamu Rinne");
  viimeisin_sarja = a;
  // This folder is never created, so opening the file in it fails. The message must name the full
  // path, from which the operator sees which folder setting is wrong.
  const std::string kansio = Polku("ei_ole");
  WritePrivateProfileString("Tulostus", "Kansio", kansio.c_str(), ini_polku);
  vastaaja_.Queue(IDOK);
  Aja([&](HWND d) {
    Valitse(d, 0);
    SendMessage(d, WM_COMMAND, ST_NETTITULOSTE, 0);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Tiedostoa ei voitu luoda:\n" + kansio + "/12_Aamu_Rinne.htm");
}

TEST_F(Sarjatilanne, RowsUpAndDownMoveTheCurrentCompetitor) {
  const int a = Tee_Testisarja("A", 1);
  for (int i = 1; i <= 3; ++i) Uusi(a, i, "Eetu Esimerkki");
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    const HWND l = Lista(d);
    struct Siirto {
      WORD komento;
      int rivi;  // the current row afterwards
    };
    // None above the first row; after the last the first.
    const Siirto siirrot[] = {{ST_RIVI_YLOS, 0}, {ST_RIVI_ALAS, 1}, {ST_RIVI_ALAS, 2},
                              {ST_RIVI_ALAS, 0}, {ST_RIVI_ALAS, 1}, {ST_RIVI_YLOS, 0}};
    // The moves share one window and continue from each other. The expected row is turned into a
    // slot through the list, since the window keeps the current competitor as a slot and not as a
    // row.
    for (const Siirto& s : siirrot) {
      SendMessage(d, WM_COMMAND, s.komento, 0);
      EXPECT_EQ(Nykyinen(d), Listarivin_Kilpailija(s.rivi, l)) << s.komento << " " << s.rivi;
    }
  });
}

TEST_F(Sarjatilanne, TidyingNamesKeepsMiddleNamesOnlyInFisAndSkiClassicClasses) {
  struct Tapaus {
    std::uint32_t liputA, liputC;
    const char* nimi;
    const char* seura;
  };
  // In an ordinary class the middle name is dropped and both names and club get capitals. In a FIS
  // or Ski Classic class the three names stay, with capitals, and the club is left exactly as it
  // was written.
  const Tapaus tapaukset[] = {
      {0, 0, "Aamu Rinne", "Kalevan Kisa"},
      {SARJA_A_ON_FIS_SARJA, 0, "Aamu Pekka Rinne", "kalevan kisa"},
      {0, SARJA_C_SKI_CLASSIC, "Aamu Pekka Rinne", "kalevan kisa"},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    sarjat[a].LiputA |= t.liputA;
    sarjat[a].LiputC |= t.liputC;
    const int k = Uusi(a, 1, "aamu pekka rinne   ");
    // The club is a field of fixed width: it is filled with blanks first and the 12 letters are
    // copied over its start, without a terminating zero.
    std::memset(kilpailijat[k]->Clubname, ' ', sizeof kilpailijat[k]->Clubname);
    std::memcpy(kilpailijat[k]->Clubname, "kalevan kisa", 12);
    viimeisin_sarja = a;
    const std::uint32_t ennen = muutoslaskuri;
    Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_FIXAA_KAIKKI, 0); });
    EXPECT_EQ(Nimi(k), t.nimi);
    std::string seura(kilpailijat[k]->Clubname, strnlen(kilpailijat[k]->Clubname, sizeof kilpailijat[k]->Clubname));
    while (!seura.empty() && seura.back() == ' ') seura.pop_back();
    EXPECT_EQ(seura, t.seura);
    // The counter of unsaved changes has to grow, as the interim save is decided from it. Without
    // that the tidied names could be left unsaved.
    EXPECT_GT(muutoslaskuri, ennen);
  }
}

// The chooser opens on B, the class after the current one, but the script picks C, so the place
// where it opens and the place of the copy are checked apart. The original stays in its class in
// both cases.
TEST_F(Sarjatilanne, CopyingTheCurrentCompetitorStartsAtTheNextClassAndResetsTheResultWhenAsked) {
  struct Tapaus {
    WORD komento;
    std::int32_t tulos;  // the copy's result
  };
  const Tapaus tapaukset[] = {{ST_KOPIO_NOLLATEN, 0}, {ST_KOPIO_NOLLAAMATTA, 1'800'000}};
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    const int b = Tee_Testisarja("B", 101);
    const int c = Tee_Testisarja("C", 201);
    const int k = Uusi(a, 7, "Aamu Rinne");
    kilpailijat[k]->Starttime = KLO_10;
    kilpailijat[k]->Finishtime = KLO_10 + 1'800'000;
    kilpailijat[k]->Totaltime = 1'800'000;
    viimeisin_sarja = a;
    // Cleared for each case, so that the value noted in the case before cannot pass the check if
    // no chooser opens.
    valinnan_alku_ = -1;
    Valitse_Sarja(c);
    Aja([&](HWND d) { SendMessage(d, WM_COMMAND, t.komento, 0); });
    EXPECT_EQ(valinnan_alku_, b);
    // Fatal, because Ensimmainen gives -1 for an empty class and the result is used as an index
    // below.
    ASSERT_EQ(Kilpailijoita(c), 1) << t.komento;
    const int kopio = Ensimmainen(c);
    EXPECT_EQ(kilpailijat[kopio]->Bib, 7);
    EXPECT_EQ(Nimi(kopio), "Aamu Rinne");
    EXPECT_EQ(kilpailijat[kopio]->Totaltime, t.tulos) << t.komento;
    EXPECT_EQ(Kilpailijoita(a), 1);
  }
}

TEST_F(Sarjatilanne, ACopyIntoAClassWithTheSameNameIsRefusedAndReported) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  const int k = Uusi(a, 7, "Aamu Rinne");
  const int toinen = Uusi(b, 8, "Aamu Rinne");
  // The copy is refused for the same name together with the same licence, so both records get the
  // code. Five bytes take the terminating zero along. The bibs 7 and 8 differ, which does not
  // help.
  std::memcpy(kilpailijat[k]->Fiscode, "3421", 5);
  std::memcpy(kilpailijat[toinen]->Fiscode, "3421", 5);
  viimeisin_sarja = a;
  Valitse_Sarja(b);
  vastaaja_.Queue(IDOK);
  Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_KOPIO_NOLLATEN, 0); });
  EXPECT_EQ(Kilpailijoita(b), 1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Saman niminen samalla lisenssillä oli jo");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Ei kopioitu");
}

// Copying a whole class opens the chooser on the class itself, unlike the copy of one competitor,
// which opens on the next. Pressing OK at once would then choose this class, and that must not
// double its members.
TEST_F(Sarjatilanne, CopyingTheWholeClassStartsAtThisClassAndCancelOrThisClassCopiesNothing) {
  struct Tapaus {
    int valinta;  // 0 cancels; -1 this class
    int kopioita;
  };
  const Tapaus tapaukset[] = {{0, 0}, {-1, 0}, {2, 3}};
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    const int b = Tee_Testisarja("B", 101);
    for (int i = 1; i <= 3; ++i) Uusi(a, i, ("Hiihtaja " + std::to_string(i)).c_str());
    viimeisin_sarja = a;
    // Turns the case into a class number: -1 is A itself, 0 stays 0 and cancels, and another value
    // means B.
    Valitse_Sarja(t.valinta == -1 ? a : t.valinta == 0 ? 0 : b);
    Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_KOPIOI_SARJA, 0); });
    EXPECT_EQ(valinnan_alku_, a);
    EXPECT_EQ(Kilpailijoita(b), t.kopioita) << t.valinta;
    EXPECT_EQ(Kilpailijoita(a), 3) << t.valinta;
  }
}

TEST_F(Sarjatilanne, ClassWideMarksAndTheFinishFollowCommand) {
  const int a = Tee_Testisarja("A", 1);
  const int k = Uusi(a, 1, "Aamu Rinne");
  kilpailijat[k]->Lisence[0] = 0x12;
  viimeisin_sarja = a;
  bool suljettu = false;
  Aja([&](HWND d) {
    SendMessage(d, WM_COMMAND, ST_AIKAKONTROLLIT_POIS, 0);
    SendMessage(d, WM_COMMAND, ST_KIERROSKISA_VALMIS, 0);
    Valitse(d, 0);
    SendMessage(d, WM_COMMAND, ST_LISENSSIT_TYHJAKSI, 0);
    // This command also ends the window, so the list is looked up right after it. Aja then finds
    // the window gone and sends no closing command.
    SendMessage(d, WM_COMMAND, ST_SEURANTA, 0);
    suljettu = Lista(d) == nullptr;  // the list goes when the window ends
  });
  EXPECT_TRUE(suljettu);
  // Both marks are set by one command: 0x80 for the split times and 0x40 for the finish times
  // together make 0xC0.
  EXPECT_EQ(sarjat[a].LiputA & (SARJA_A_VALIAJAT_TARKASTAMATTA | SARJA_A_MAALIAJAT_TARKASTAMATTA), 0xC0u);
  EXPECT_NE(kilpailijat[k]->Flags & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_EQ(kilpailijat[k]->Finishtime, 0u);  // no laps passed: no finish
  EXPECT_EQ(kilpailijat[k]->Lisence[0], 0);
  // The command to the main window may still be in the message queue when the dialog has ended, so
  // it is let through before the recorded messages are read.
  pftest::Pump();
  const auto komennot = Ikkunan_Viestit(paaikkuna, WM_COMMAND);
  ASSERT_FALSE(komennot.empty());
  EXPECT_EQ(komennot.back().wParam, 1295u);
  EXPECT_EQ(komennot.back().lParam, a);
}

TEST_F(Sarjatilanne, MarkingALapRaceFinishedSendsEachNewMarkToTheOtherPcs) {
  const int a = Tee_Testisarja("A", 1);
  const int k1 = Uusi(a, 1, "Aamu Rinne");
  const int k2 = Uusi(a, 2, "Ilta Laakso");
  kilpailijat[k2]->Flags |= TILA_YRITYKSET_TAYNNA;  // already marked: nothing to send
  viimeisin_sarja = a;
  // The queue is emptied and sharing switched on only after the competitors exist, so that the
  // queue holds just what the command itself sends.
  Tyhjenna_Verkkojono();
  tietueiden_jako = true;
  Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_KIERROSKISA_VALMIS, 0); });
  tietueiden_jako = false;
  EXPECT_NE(kilpailijat[k1]->Flags & TILA_YRITYKSET_TAYNNA, 0u);
  // One message, for competitor 1. Competitor 2 already had the mark, so nothing about its record
  // changed and sending it would only load the network.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), std::vector<std::string>{"kilpailija Update A 1: 109"});
  Tyhjenna_Verkkojono();
}

// The part classes are tied to the combined class by its Cluniqid in their SumClass. The runner
// has the same name in the three classes but the bibs 1, 2 and 3.
TEST_F(Sarjatilanne, CombinedResultsAreComputedForTheMembersOfTheClass) {
  const int kok = Tee_Testisarja("KOK", 1);
  const int osa1 = Tee_Testisarja("H21", 1);
  const int osa2 = Tee_Testisarja("H35", 1);
  sarjat[kok].LiputB = SARJATYYPPI_KOKONAISTULOS | (3u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  sarjat[kok].Teamsize = 2;
  sarjat[kok].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  sarjat[osa1].SumClass = sarjat[kok].Cluniqid;
  sarjat[osa2].SumClass = sarjat[kok].Cluniqid;
  const int u = Uusi(kok, 1, "Rinne Aamu");
  kilpailijat[u]->Totaltime = 0;
  int numero = 2;
  int viimeinen = -1;
  // After the loop viimeinen is the runner of the second part class, whose result is changed
  // inside the script.
  for (int osa : {osa1, osa2}) {
    viimeinen = Uusi(osa, numero++, "Rinne Aamu");
    kilpailijat[viimeinen]->Totaltime = 70000;
    kilpailijat[viimeinen]->Rank = 1;
  }
  viimeisin_sarja = kok;
  Aja([&](HWND d) {
    // A part result corrected while the window is open.
    kilpailijat[viimeinen]->Totaltime = 80000;
    SendMessage(d, WM_COMMAND, 40506, 0);
  });
  EXPECT_EQ(kilpailijat[u]->Parts, 2);
  // 70,000 from the first part and the corrected 80,000 from the second. A sum of 140,000 would
  // mean that the results were taken when the window opened and not when the command was given.
  EXPECT_EQ(kilpailijat[u]->Totaltime, 150000);
}

// The class has one team when the window opens and 31 when the results are computed. Room reserved
// for the number of teams at opening would be far too small, so the count has to be taken anew
// when the command runs.
TEST_F(Sarjatilanne, TeamResultsOfTeamsAddedWhileTheWindowIsOpenStayInTheirList) {
  const int j = Tee_Testisarja("JOUK", 1);
  sarjat[j].LiputB = SARJATYYPPI_JOUKKUE | (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  sarjat[j].Teamsize = 3;
  sarjat[j].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  Uusi(j, 1, "Seura 1");
  viimeisin_sarja = j;
  Aja([&](HWND d) {
    ASSERT_EQ(Riveja(d), 1);
    // As a message from another PC adds them during the modal loop.
    for (int i = 2; i <= 31; ++i) Uusi(j, i, "Seura");
    SendMessage(d, WM_COMMAND, 40506, 0);
    EXPECT_TRUE(IsWindow(d));
  });
  EXPECT_EQ(Kilpailijoita(j), 31);
}

TEST_F(Sarjatilanne, PlacingPointsAskWhenTheClassDoesNotComputeThem) {
  struct Tapaus {
    int vastaus;
    std::uint32_t bitti;
  };
  // Only Yes sets the bit for computing points. No and Cancel both leave the class as it was.
  const Tapaus tapaukset[] = {{IDYES, SARJA_A_SUMMATAAN}, {IDNO, 0}, {IDCANCEL, 0}};
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    Uusi(a, 1, "Aamu Rinne");
    viimeisin_sarja = a;
    vastaaja_.shown.clear();
    vastaaja_.answers.clear();
    vastaaja_.Queue(t.vastaus);
    Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_SIJOITUSPISTEET, 0); });
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Vaihdetaanko statusta?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Sarjasta ei nyt lasketa pisteitä");
    EXPECT_EQ(sarjat[a].LiputA & SARJA_A_SUMMATAAN, t.bitti) << t.vastaus;
  }
}

// A modal window that is minimised would leave the main window blocked with nothing visible to
// close, so minimising ends it. With no classes there is nothing to show, and the window must end
// by itself.
TEST_F(Sarjatilanne, MinimisingClosesTheWindowAndWithoutClassesItClosesAtOnce) {
  const int a = Tee_Testisarja("A", 1);
  Uusi(a, 1, "Aamu Rinne");
  viimeisin_sarja = a;
  bool suljettu = false;
  Aja([&](HWND d) {
    SendMessage(d, WM_SIZE, SIZE_MINIMIZED, 0);
    suljettu = Lista(d) == nullptr;
  });
  EXPECT_TRUE(suljettu);

  Vapauta_Testitaulut();
  Varaa_Testitaulut();
  // Aja cannot be used here, because it expects its script to run. The empty script does not close
  // the window either, so the call below returns only if the window ends on its own.
  pftest::OnDialog("SARJATILANNE", [](HWND) {});
  EXPECT_EQ(DialogBoxParam(nullptr, "SARJATILANNE", paaikkuna, DlgSarjatilanne, 0), 0);
}

TEST_F(Sarjatilanne, MenuItemsFollowTheClassAndTheTagSearch) {
  struct Tapaus {
    std::uint32_t liputA, liputB;
    unsigned char haku;
    bool pisteet, kierros, yhteis, tunnisteet;
  };
  // Four menu groups with different conditions: the points follow their class bit, the lap race
  // its counting bit, the combined results the class type in the low bits of LiputB, here 1 or 2,
  // and the tags of the whole class the tag search setting and not the class.
  const Tapaus tapaukset[] = {
      {0, 0, 0, false, false, false, false},
      {SARJA_A_SUMMATAAN, 0, 1, true, false, false, true},
      {SARJA_A_KIERROSLASKENTA, 1, 0, false, true, true, false},
      {0, 2, 0, false, false, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    Varaa_Testitaulut();
    const int a = Tee_Testisarja("A", 1);
    sarjat[a].LiputA |= t.liputA;
    sarjat[a].LiputB |= t.liputB;
    if (t.liputA & SARJA_A_KIERROSLASKENTA) sarjat[a].TotalLaps = 10;
    Uusi(a, 1, "Aamu Rinne");
    Haku_Startanneista = t.haku;
    viimeisin_sarja = a;
    Aja([&](HWND d) {
      HMENU m = GetMenu(d);
      ASSERT_NE(m, nullptr);
      // For an item that is not in the menu GetMenuState returns -1, which has the grayed bit set
      // too, so a missing item counts as not available.
      const auto kaytossa = [m](UINT id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_GRAYED) == 0; };
      EXPECT_EQ(kaytossa(ST_SIJOITUSPISTEET), t.pisteet) << t.liputA;
      EXPECT_EQ(kaytossa(ST_KIERROSKISA_VALMIS), t.kierros) << t.liputA;
      EXPECT_EQ(kaytossa(40506), t.yhteis) << t.liputB;
      EXPECT_EQ(kaytossa(ST_SARJAN_TUNNISTEET_HAETTAVIIN), t.tunnisteet);
      EXPECT_EQ(kaytossa(ST_SARJAN_TUNNISTEET_POIS), t.tunnisteet);
    });
  }
}

TEST_F(Sarjatilanne, TagSearchListTakesTheCurrentCompetitorOrTheWholeClass) {
  const int a = Tee_Testisarja("A", 1);
  const int k1 = Uusi(a, 1, "Aamu Rinne");
  const int k2 = Uusi(a, 2, "Bertta Koski");
  kilpailijat[k1]->Tag[0] = 0x11;
  kilpailijat[k2]->Tag[0] = 0x22;
  Tunnistelistan_Testi lista;
  Haku_Startanneista = 1;
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    // Which of the two is current is asked from the window, so the test does not rest on the order
    // of the list.
    const int nykyinen = Nykyinen(d);
    const int muu = nykyinen == k1 ? k2 : k1;
    SendMessage(d, WM_COMMAND, ST_TUNNISTEET_HAETTAVIIN, 0);
    EXPECT_EQ(On_Tunnistelistassa(nykyinen), 1);
    EXPECT_EQ(On_Tunnistelistassa(muu), 0);
    SendMessage(d, WM_COMMAND, ST_SARJAN_TUNNISTEET_HAETTAVIIN, 0);
    EXPECT_EQ(On_Tunnistelistassa(muu), 1);
    SendMessage(d, WM_COMMAND, ST_TUNNISTEET_POIS, 0);
    EXPECT_EQ(On_Tunnistelistassa(nykyinen), 0);
    SendMessage(d, WM_COMMAND, ST_SARJAN_TUNNISTEET_POIS, 0);
    EXPECT_EQ(On_Tunnistelistassa(muu), 0);
    // The whole class only while the tag search is on.
    Haku_Startanneista = 0;
    // The commands before have taken both tags off the list, so a 0 after this one shows that it
    // added nothing.
    SendMessage(d, WM_COMMAND, ST_SARJAN_TUNNISTEET_HAETTAVIIN, 0);
    EXPECT_EQ(On_Tunnistelistassa(muu), 0);
  });
}

// The first command does two things: it takes the current competitor's result, 1,234,000 ms, as
// the reference time and switches the option on with its check mark. The second switches the
// option off.
TEST_F(Sarjatilanne, ReferenceTimeComesFromTheCurrentCompetitorAndTheOptionToggles) {
  const int a = Tee_Testisarja("A", 1);
  const int k = Uusi(a, 1, "Aamu Rinne");
  kilpailijat[k]->Starttime = KLO_10;
  kilpailijat[k]->Finishtime = KLO_10 + 1'234'000;
  kilpailijat[k]->Totaltime = 1'234'000;
  refaika = 0;
  referenssiaika = 0;
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    HMENU m = GetMenu(d);
    EXPECT_EQ(GetMenuState(m, ST_REFERENSSIAIKA, MF_BYCOMMAND) & MF_CHECKED, 0u);
    SendMessage(d, WM_COMMAND, ST_REFERENSSIAIKA, 0);
    EXPECT_EQ(referenssiaika, 1'234'000);
    EXPECT_EQ(refaika, 1);
    EXPECT_EQ(GetMenuState(m, ST_REFERENSSIAIKA, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    SendMessage(d, WM_COMMAND, ST_REFERENSSIAIKA, 0);
    EXPECT_EQ(refaika, 0);
  });
}

// The mapping is a plain function, so no window or tables are needed. Letters count only with
// Ctrl, while Delete gives its command with and without it. The result 0 means that the key has no
// command.
TEST(Kilpailijalista, KeysSendTheirCommands) {
  struct Tapaus {
    WORD nappain;
    bool ctrl;
    WORD komento;
  };
  const Tapaus tapaukset[] = {
      {VK_DELETE, false, 179}, {VK_ESCAPE, false, 223}, {VK_PRIOR, false, 221}, {VK_NEXT, false, 220},
      {VK_UP, false, 1431},    {VK_DOWN, false, 1432},  {'A', true, 40445},     {'K', true, 40446},
      {'N', true, 40503},      {'P', true, 222},        {'S', true, 1294},      {'T', true, 510},
      {'U', true, 224},        {'A', false, 0},         {VK_DELETE, true, 179}, {'X', true, 0},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Nappaimen_Komento(t.nappain, t.ctrl), t.komento) << t.nappain;
}

// Here the keys go through the real list control, so the way from the key to the window's command
// is tested too. The messages are pumped after each key, because the command may be posted and not
// run at once.
TEST_F(Sarjatilanne, KeysInTheListActOnTheWindow) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  const int k1 = Uusi(a, 1, "aamu rinne");
  const int k2 = Uusi(a, 2, "bertta koski");
  Uusi(b, 101, "Cecilia Lahti");
  viimeisin_sarja = a;
  vastaaja_.Queue(IDNO);
  Aja([&](HWND d) {
    const HWND l = Lista(d);
    SetFocus(l);
    pftest::PressKey(l, VK_DOWN);
    pftest::Pump();
    EXPECT_EQ(Nykyinen(d), Listarivin_Kilpailija(1, l));
    pftest::PressKey(l, VK_DELETE);
    pftest::Pump();
    EXPECT_EQ(Riveja(d), 2);  // the question was answered No
    // Both rows are selected before Ctrl-T, as both names are expected to be tidied.
    for (int i = 0; i < 2; ++i) Valitse(d, i);
    pftest::PressKey(l, 'T', true);
    pftest::Pump();
    EXPECT_EQ(Nimi(k1), "Aamu Rinne");
    EXPECT_EQ(Nimi(k2), "Bertta Koski");
    pftest::PressKey(l, VK_NEXT);
    pftest::Pump();
    EXPECT_EQ(Sarja(d), b);
    // The list is looked up again instead of using l, so the test does not depend on the same list
    // window living through the change of class.
    pftest::PressKey(Lista(d), VK_ESCAPE);
    pftest::Pump();
    EXPECT_EQ(Lista(d), nullptr);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Kilpailija poistetaan");
}

TEST_F(Sarjatilanne, TheChosenClassIsShownAndTheWindowReopensWhereItWas) {
  const int a = Tee_Testisarja("A", 1);
  const int b = Tee_Testisarja("B", 101);
  const int c = Tee_Testisarja("C", 201);
  for (int s : {a, b, c}) Uusi(s, s * 100, "Eetu Esimerkki");
  viimeisin_sarja = a;
  Valitse_Sarja(c);
  RECT paikka{};
  Aja([&](HWND d) {
    SendMessage(d, WM_COMMAND, ST_ANNETTAVA, 0);
    EXPECT_EQ(valinnan_alku_, a);
    EXPECT_EQ(Sarja(d), c);
    // An unusual place and size, so that the second opening cannot match them by chance with its
    // defaults.
    MoveWindow(d, 37, 41, 500, 300, TRUE);
    pftest::Pump();
    GetWindowRect(d, &paikka);
  });
  EXPECT_EQ(viimeisin_sarja, c);
  // Registers a new answer for the chooser, now Cancel, for the second opening.
  Valitse_Sarja(0);  // cancelled: the class stays
  Aja([&](HWND d) {
    RECT nyt{};
    GetWindowRect(d, &nyt);
    EXPECT_EQ(nyt.left, paikka.left);
    EXPECT_EQ(nyt.top, paikka.top);
    EXPECT_EQ(nyt.right - nyt.left, paikka.right - paikka.left);
    SendMessage(d, WM_COMMAND, ST_ANNETTAVA, 0);
    EXPECT_EQ(Sarja(d), c);
  });
}

TEST_F(Sarjatilanne, TheClassResultSheetsPrintEveryMember) {
  const int a = Tulostettava_Sarja();
  viimeisin_sarja = a;
  const std::string polku = Tulosta_Tiedostoon();
  Aja([&](HWND d) { SendMessage(d, WM_COMMAND, ST_SARJAN_TULOSLIUSKAT, 0); });
  if (tulostustiedosto != nullptr) std::fflush(tulostustiedosto);
  const std::string tuloste = Lue_Tiedosto(polku);
  // "NimiT" and "NimiY" are past the 19 sheets at which the printing of selected rows stops; here
  // they must be found.
  for (const char* nimi : {"NimiA", "NimiS", "NimiT", "NimiY"}) EXPECT_NE(tuloste.find(nimi), std::string::npos) << nimi;
}

TEST_F(Sarjatilanne, ADoubleClickOpensTheCardOfTheCurrentCompetitorAndShowsItsChange) {
  Rekisteroi_Kortin_Sivut();
  const int a = Tee_Testisarja("A", 1);
  Uusi(a, 1, "Aamu Rinne");
  const int k2 = Uusi(a, 2, "Bertta Koski");
  viimeisin_sarja = a;
  int kortin_omistaja = -1;
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
    kortin_omistaja = kortin_kilpailija;
    // Exactly the 12 letters of the old name are overwritten, so nothing of "Bertta Koski" is left
    // behind. The change then has to be marked, as the line below does, before the card is
    // accepted.
    std::memcpy(kortin_tietue->Name, "Bertta Virta", 12);  // as a page stores it
    Merkitse_Kortin_Muutos(1);
    pftest::Click(arkki, IDOK);
  });
  Aja([&](HWND d) {
    const int rivi = Etsi_Listarivi_Kilpailijalla(k2, Lista(d));
    ASSERT_GE(rivi, 0);
    pftest::ClickListRow(Lista(d), rivi, false, false, true);
    pftest::Pump();
    EXPECT_EQ(kortin_omistaja, k2);
    EXPECT_EQ(Nykyinen(d), k2);
    // The text is checked twice: here from the function that builds the cell and below from the
    // list control. The second shows that the window really updated the row after the card closed.
    EXPECT_STREQ(Kilpailijalistan_Solu(k2, 1), "Bertta Virta");
    char teksti[64] = "";
    LVITEM c{};
    c.iSubItem = 1;
    c.pszText = teksti;
    c.cchTextMax = sizeof teksti;
    // The row is searched again, since a changed record may stand on another row than before.
    SendMessage(Lista(d), LVM_GETITEMTEXT, Etsi_Listarivi_Kilpailijalla(k2, Lista(d)), reinterpret_cast<LPARAM>(&c));
    EXPECT_STREQ(teksti, "Bertta Virta");
  });
}

// The ranking must take in the 30 competitors that arrived after the window had counted one, so
// the members are counted when the command runs.
TEST_F(Sarjatilanne, CompetitorsAddedWhileTheWindowIsOpenAreRankedToo) {
  const int a = Tee_Testisarja("A", 1);
  Uusi(a, 1, "Aamu Rinne");
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    ASSERT_EQ(Riveja(d), 1);
    // As a message from another PC adds them during the modal loop.
    for (int i = 2; i <= 31; ++i) Uusi(a, i, "Eetu Esimerkki");
    SendMessage(d, WM_COMMAND, ST_LASKE_UUDELLEEN, 0);
    EXPECT_EQ(Riveja(d), 31);
  });
}

// The colours of [Ruutu] as start-up reads them, given back after the test.
struct Ruudun_Varit {
  // The initialisers store the old colours before the body replaces them. As the destructor
  // restores them, they come back even when a fatal assertion leaves the test early.
  Ruudun_Varit(COLORREF valinta, COLORREF tausta, COLORREF palkki)
      : valinta_(valintavari), tausta_(taustavari), palkki_(palkin_vari) {
    valintavari = valinta;
    taustavari = tausta;
    palkin_vari = palkki;
  }
  ~Ruudun_Varit() {
    valintavari = valinta_;
    taustavari = tausta_;
    palkin_vari = palkki_;
  }
  COLORREF valinta_, tausta_, palkki_;
};

// The window draws the rows: the current competitor's row and the selected
// rows on the selection colour, the others on the background, the texts
// column by column.
TEST_F(Sarjatilanne, RowsAreDrawnOnTheSelectionColourForTheCurrentAndSelectedCompetitors) {
  // Three colours that are clearly different, so that pixels counted in one of them cannot come
  // from another.
  const COLORREF VALINTA = RGB(0, 160, 0), TAUSTA = RGB(250, 250, 200), PALKKI = RGB(255, 0, 255);
  Ruudun_Varit varit(VALINTA, TAUSTA, PALKKI);
  const int a = Tee_Testisarja("H21", 1);
  for (const char* nimi : {"Aamu Rinne", "Bertta Koski", "Cecilia Lahti"}) {
    // The length of the name serves as the bib: 10, 12 and 13, different and in the order the rows
    // are expected.
    const int k = Uusi(a, static_cast<int>(std::strlen(nimi)), nimi);
    std::memcpy(kilpailijat[k]->Clubname, "Kalevan Kisa", 12);
  }
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    HWND l = Lista(d);
    ASSERT_EQ(Riveja(d), 3);
    ASSERT_EQ(Etsi_Listarivi_Kilpailijalla(Nykyinen(d), l), 0);
    // Row 0 is current but no longer selected: the current competitor's row alone.
    LVITEM pois{};
    pois.mask = LVIF_STATE;
    pois.iItem = 0;
    // The mask names both states and the state itself is left 0, which clears them. What colours
    // the row after this is only that its competitor is current.
    pois.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(l, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&pois));
    pftest::Pump();
    RECT rivit[3];
    for (int r = 0; r < 3; ++r) {
      // The message reads from the left field which part of the row is wanted, so it has to be set
      // before the call, which then overwrites it with the coordinate.
      rivit[r] = RECT{LVIR_BOUNDS, 0, 0, 0};
      ASSERT_TRUE(SendMessage(l, LVM_GETITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&rivit[r])));
    }
    const int koko = (rivit[0].right - rivit[0].left) * (rivit[0].bottom - rivit[0].top);
    // Makes sure the row has a real area. With an empty rectangle the limit of half the area would
    // be 0 and say very little.
    ASSERT_GT(koko, 1000);
    // More than half and not the whole row, because the letters cover a part of the background.
    EXPECT_GT(pftest::ShownPixelsOf(l, rivit[0], VALINTA), koko / 2);
    EXPECT_EQ(pftest::ShownPixelsOf(l, rivit[1], VALINTA), 0);
    EXPECT_GT(pftest::ShownPixelsOf(l, rivit[1], TAUSTA), koko / 2);
    EXPECT_EQ(pftest::ShownPixelsOf(l, rivit[2], VALINTA), 0);
    // The name from x 60 and the club from x 240 (the widths of the columns before them).
    const RECT& r1 = rivit[1];
    // The name column covers 60 to 240 (60 + 180) and the club column 240 to 400 (240 + 160). Each
    // area is taken one pixel inside its cell, so that ink at the edge of a neighbour is not
    // counted.
    EXPECT_GT(pftest::ShownInk(l, RECT{r1.left + 61, r1.top + 1, r1.left + 239, r1.bottom - 1}), 20);
    EXPECT_GT(pftest::ShownInk(l, RECT{r1.left + 241, r1.top + 1, r1.left + 399, r1.bottom - 1}), 20);
    // A selected row is drawn on the selection colour too.
    Valitse(d, 2);
    pftest::Pump();
    EXPECT_GT(pftest::ShownPixelsOf(l, rivit[2], VALINTA), koko / 2);
    EXPECT_EQ(pftest::ShownPixelsOf(l, rivit[1], VALINTA), 0);
  });
}

// Widths of the list's columns, up to the first missing one.
std::vector<int> Leveydet(HWND lista) {
  // A missing column gives the width 0, which ends the loop; a real column of zero width would end
  // it as well. 30 is only an upper limit for the search.
  std::vector<int> v;
  for (int s = 0; s < 30; ++s) {
    const int w = static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(s), 0));
    if (w <= 0) break;
    v.push_back(w);
  }
  return v;
}
std::string Solu(HWND lista, int rivi, int sarake) {
  char t[64] = "";
  LVITEM c{};
  c.iSubItem = sarake;
  c.pszText = t;
  c.cchTextMax = sizeof t;
  SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&c));
  return t;
}

// A class of two ranked competitors of one club, shown first.
class Sarakkeet : public Sarjatilanne {
 protected:
  // The bibs are the name length plus 10, so 20 and 22, which the cell checks rely on. The results
  // are 65 seconds apart, which puts "Aamu Rinne" first.
  void SetUp() override {
    Sarjatilanne::SetUp();
    Rekisteroi_Sarakevalintadialogi();
    const int a = Tee_Testisarja("H21", 1);
    std::int32_t tulos = 1'800'000;
    for (const char* nimi : {"Aamu Rinne", "Bertta Koski"}) {
      const int k = Uusi(a, static_cast<int>(std::strlen(nimi)) + 10, nimi);
      std::memcpy(kilpailijat[k]->Clubname, "Kalevan Kisa", 12);
      kilpailijat[k]->Starttime = KLO_10;
      kilpailijat[k]->Finishtime = static_cast<std::uint32_t>(KLO_10 + tulos);
      kilpailijat[k]->Totaltime = tulos;
      tulos += 65'000;
    }
    sarjat[a].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[a].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    viimeisin_sarja = a;
  }
  // A right click on the first row in the column, answered with the command.
  static void Valikosta(HWND d, pftest::ScriptedResponder& vastaaja, int sarake, int komento) {
    HWND l = Lista(d);
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessage(l, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
    const std::vector<int> w = Leveydet(l);
    ASSERT_LT(sarake, static_cast<int>(w.size()));
    // The click goes to the middle of the column: half of its own width plus the widths before it.
    // For column 2 of 60, 180, 160 and 50 that is 80 + 60 + 180 = 320 from the left edge of the
    // row.
    int x = r.left + w[static_cast<std::size_t>(sarake)] / 2;
    for (int s = 0; s < sarake; ++s) x += w[static_cast<std::size_t>(s)];
    // Queued before the click, since the menu waits for its answer inside the click's handling.
    vastaaja.QueueMenu(komento);
    pftest::RightClickList(l, x, (r.top + r.bottom) / 2);
    pftest::Pump();
  }
};

TEST_F(Sarakkeet, RightClickOpensTheColumnMenuAndRemovingAColumnRebuildsTheList) {
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 180, 160, 50}));
    // A responder of its own inside the script: the prompts from here on land in it, so the counts
    // below hold just the menus of this test.
    pftest::ScriptedResponder vastaaja;
    Valikosta(d, vastaaja, 2, ST_POISTA_SARAKE);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PopupMenu);
    EXPECT_EQ(vastaaja.shown[0].text,
              "&Lisää tähän uusi sarake\n&Poista tämä sarake\nSiirrä saraketta &Vasemmalle\n"
              "Siirrä tätä saraketta &Oikealle \n&Talleta nämä näytön asetukset");
    // The club column is gone from the list made again, with both rows.
    HWND l = Lista(d);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Leveydet(l), (std::vector<int>{60, 180, 50}));
    EXPECT_EQ(Riveja(d), 2);
    EXPECT_EQ(Solu(l, 0, 1), "Aamu Rinne");
    EXPECT_EQ(Solu(l, 0, 2), "   1.");
    EXPECT_EQ(Listasarakkeita(), 3);
  });
}

TEST_F(Sarakkeet, ColumnsMoveLeftAndRightButTheBibColumnStays) {
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    pftest::ScriptedResponder vastaaja;
    // The list is made again after a move, so the next column number refers to the new order: the
    // name is in column 2 after the first move and it is the one moved right by the second.
    Valikosta(d, vastaaja, 2, ST_SARAKE_VASEMMALLE);  // the club before the name
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 160, 180, 50}));
    EXPECT_EQ(Solu(Lista(d), 0, 1), "Kalevan Kisa");
    EXPECT_EQ(Solu(Lista(d), 0, 2), "Aamu Rinne");
    Valikosta(d, vastaaja, 2, ST_SARAKE_OIKEALLE);  // the name after the place
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 160, 50, 180}));
    EXPECT_EQ(Solu(Lista(d), 0, 2), "   1.");
    EXPECT_EQ(Solu(Lista(d), 0, 3), "Aamu Rinne");
    // Refused: the column after the bib to the left, the last to the right.
    Valikosta(d, vastaaja, 1, ST_SARAKE_VASEMMALLE);
    Valikosta(d, vastaaja, 3, ST_SARAKE_OIKEALLE);
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 160, 50, 180}));
    EXPECT_EQ(Solu(Lista(d), 0, 0).substr(0, 3), " 20");
    // The menu opened four times, so the two refused moves were really asked for and not lost on
    // the way.
    EXPECT_EQ(vastaaja.shown.size(), 4u);
  });
  // Column 0 holds the bib and may not change places, and with four columns there is no column 4.
  // Swapping 2 and 3 is allowed and gives 0.
  EXPECT_EQ(Vaihda_Listasarakkeet(0, 1), -1);
  EXPECT_EQ(Vaihda_Listasarakkeet(2, 4), -1);
  EXPECT_EQ(Vaihda_Listasarakkeet(2, 3), 0);
}

// "&Talleta nämä näytön asetukset" writes the columns in place of the old
// section; the window opened again reads them back.
TEST_F(Sarakkeet, SavedColumnsAreWrittenAndReadWhenTheWindowOpens) {
  // An old key beyond the four columns. It shows both that a key without a Field_0 is not read as
  // a layout and that saving clears the section first.
  WritePrivateProfileString("KILPAILIJA", "Field_7", "99;Vanha;10", ini_polku);
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    pftest::ScriptedResponder vastaaja;
    SendMessage(Lista(d), LVM_SETCOLUMNWIDTH, 1, 150);  // as the operator drags it
    Valikosta(d, vastaaja, 0, ST_TALLETA_SARAKKEET);
    // Removed only after saving, so memory has three columns while the file has four. When the
    // window opens again with four, they must have come from the file.
    Valikosta(d, vastaaja, 1, ST_POISTA_SARAKE);
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 160, 50}));
  });
  const auto Arvo = [](const char* avain) {
    char t[64] = "";
    GetPrivateProfileString("KILPAILIJA", avain, "puuttuu", t, sizeof t, ini_polku);
    return std::string(t);
  };
  // A lone key is no layout: the columns in memory under their descriptions.
  EXPECT_EQ(Arvo("Field_0"), "97;Kilpailijan numero;60");
  EXPECT_EQ(Arvo("Field_1"), "99;Kilpailijan nimi;150");
  EXPECT_EQ(Arvo("Field_2"), "102;Seuran nimi;160");
  EXPECT_EQ(Arvo("Field_3"), "110;Sijoitus;50");
  EXPECT_EQ(Arvo("Field_4"), "puuttuu");
  EXPECT_EQ(Arvo("Field_7"), "puuttuu");
  Aja([&](HWND d) {
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 150, 160, 50}));
    EXPECT_EQ(Solu(Lista(d), 1, 1), "Bertta Koski");
  });
}

// Saved columns are read up to a field that is not a competitor's; a bib
// outside the first column is told and still taken.
TEST_F(Sarakkeet, SavedColumnsStopAtAFieldThatIsNotACompetitorsAndABibNotFirstIsTold) {
  WritePrivateProfileString("KILPAILIJA", nullptr, nullptr, ini_polku);
  // Field 10 in the third key is not a competitor's field and ends the reading, so the valid club
  // column after it is not taken either and two columns remain.
  for (const auto& [avain, arvo] : {std::pair{"Field_0", "99;Nimi;180"}, {"Field_1", "97;Nro;60"},
                                    {"Field_2", "10;Outo;70"}, {"Field_3", "102;Seura;160"}})
    WritePrivateProfileString("KILPAILIJA", avain, arvo, ini_polku);
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{180, 60}));
    // The row's own text is the bib label whatever the first column shows.
    EXPECT_EQ(Solu(Lista(d), 0, 0), " 20  ");
    EXPECT_STREQ(Kilpailijalistan_Solu(Listarivin_Kilpailija(0, Lista(d)), 0), "Aamu Rinne");
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Kilpailijan numeron tulee olla nolla-sarake");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(vastaaja.shown[1].text, "Kilpailijan numerosarake ei oikein");
  EXPECT_EQ(vastaaja.shown[1].caption, "Virhe");
}

// Columns that could not be written to Vantra.ini are told, not taken as saved.
TEST_F(Sarakkeet, AFailedSaveOfTheColumnsIsTold) {
  // A folder stands at the path where the INI file should be, so the writing has to fail.
  const std::string kelvoton = Polku("kansio.ini");
  std::filesystem::create_directory(kelvoton);
  char aiempi[sizeof ini_polku];
  std::snprintf(aiempi, sizeof aiempi, "%s", ini_polku);
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    std::snprintf(ini_polku, sizeof ini_polku, "%s", kelvoton.c_str());
    pftest::ScriptedResponder vastaaja;
    Valikosta(d, vastaaja, 1, ST_TALLETA_SARAKKEET);
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    // The first prompt was the menu itself, so the error message is the second one.
    EXPECT_EQ(vastaaja.shown[1].text, "Asetusten tallennus epäonnistui:\n" + kelvoton);
    EXPECT_EQ(vastaaja.shown[1].caption, "Virhe");
    EXPECT_EQ(Tallenna_Listasarakkeet(Lista(d)), -1);
    std::snprintf(ini_polku, sizeof ini_polku, "%s", aiempi);
  });
  // The path is put back here as well, because a fatal assertion in the script would skip the line
  // that does it there, and the tests after this one would use the folder as their INI file.
  std::snprintf(ini_polku, sizeof ini_polku, "%s", aiempi);
}

TEST_F(Sarakkeet, FewerThanTwoColumnsAreNotSavedAndAColumnChoiceCancelledChangesNothing) {
  bool valinta = false;
  pftest::OnDialog("SARAKE_VALINTA", [&](HWND v) {
    // Notes that the chooser really opened; unchanged columns alone would also fit a menu command
    // that did nothing.
    valinta = true;
    pftest::Click(v, IDCANCEL);
  });
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    pftest::ScriptedResponder vastaaja;
    Valikosta(d, vastaaja, 1, ST_LISAA_SARAKE);
    EXPECT_EQ(Leveydet(Lista(d)), (std::vector<int>{60, 180, 160, 50}));
  });
  EXPECT_TRUE(valinta);
  // Returns the number of columns left: 3 after the first removal, still 3 when the column does
  // not exist, then 2 and 1.
  EXPECT_EQ(Poista_Listasarake(3), 3);
  EXPECT_EQ(Poista_Listasarake(3), 3);  // no such column
  EXPECT_EQ(Poista_Listasarake(1), 2);
  EXPECT_EQ(Poista_Listasarake(1), 1);
  // One column is left, which is too few to be saved. The call is refused, and the listing of the
  // section's keys below is empty, so nothing was written.
  EXPECT_EQ(Tallenna_Listasarakkeet(nullptr), -1);
  char t[16] = "";
  EXPECT_EQ(GetPrivateProfileString("KILPAILIJA", nullptr, "", t, sizeof t, ini_polku), 0u);
}

// Ctrl-A and Ctrl-K open the relay team's dialogs for a relay class or a leg
// runner, Ctrl-K the line-up for a class with a separate line-up, nothing for
// other classes; the class is shown again after the dialog.
TEST_F(Sarjatilanne, CtrlAAndCtrlKOpenTheTeamDialogsOfTheClassKind) {
  Rekisteroi_Joukkuedialogit();
  struct Tapaus {
    const char* nimi;
    std::uint32_t liput_b, liput_c;
    std::uint8_t osuus;
    const char* ctrl_a;  // the template opened, empty for none
    const char* ctrl_k;
    const char* otsikko_k;  // in the title
  };
  const Tapaus tapaukset[] = {
      // The relay editor shows a relay team class (the first one for a runner
      // outside a team); the line-up dialog its class. Both name it in the title.
      {"viesti", SARJATYYPPI_VIESTIJOUKKUE, SARJA_C_VIESTIN_SARJA, 0, "VIESTIJOUKKUEENAJAT", "JOUKKUEENKOKOONPANO",
       "viesti"},
      {"osuuden juoksija", 0, 0, 2, "VIESTIJOUKKUEENAJAT", "JOUKKUEENKOKOONPANO", "viesti"},
      {"erillinen kokoonpano", SARJA_B_ERILLINEN_KOKOONPANO, 0, 0, "", "KOKOONPANO", "erillinen kokoonpano"},
      {"tavallinen", 0, 0, 0, "", "", ""},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    // Names the case in a failure, since the cases share one test.
    SCOPED_TRACE(t.nimi);
    const int a = Tee_Testisarja(t.nimi, numero);
    sarjat[a].LiputB |= t.liput_b;
    sarjat[a].LiputC |= t.liput_c;
    const int k = Uusi(a, numero, "Aamu Rinne");
    kilpailijat[k]->Legno = t.osuus;
    // The tables are not emptied between the cases, so the numbers move on by ten to keep the bibs
    // of the cases apart.
    numero += 10;
    viimeisin_sarja = a;
    nykyinen_kilpailija = -1;  // the window opens on the class of the program's current competitor
    std::vector<std::string> avatut;
    std::string otsikko;
    // Catches the dialogs that have no script of their own. The class status window gets its
    // script from Aja, so it does not count in avatut, and an ordinary class can be expected to
    // leave it empty.
    pftest::OnAnyDialog([&](HWND v, const std::string& pohja) {
      avatut.push_back(pohja);
      char teksti[80] = "";
      GetWindowText(v, teksti, sizeof teksti);
      otsikko = teksti;
      // What the dialog changed shows when it closes.
      std::memcpy(kilpailijat[k]->Name, "Muutettu", 8);
      pftest::Click(v, IDOK);
    });
    Aja([&](HWND d) {
      ASSERT_EQ(Nykyinen(d), k);
      pftest::PressKey(Lista(d), 'A', true);
      pftest::Pump();
      ASSERT_EQ(avatut.size(), t.ctrl_a[0] ? 1u : 0u);
      if (t.ctrl_a[0]) {
        EXPECT_EQ(avatut[0], t.ctrl_a);
      }
      avatut.clear();
      pftest::PressKey(Lista(d), 'K', true);
      pftest::Pump();
      ASSERT_EQ(avatut.size(), t.ctrl_k[0] ? 1u : 0u);
      if (t.ctrl_k[0]) {
        EXPECT_EQ(avatut[0], t.ctrl_k);
        EXPECT_NE(otsikko.find(t.otsikko_k), std::string::npos) << otsikko;
        // Only eight letters are compared, because the script overwrote just the first eight of
        // "Aamu Rinne" and the last two remain, giving "Muutettune".
        EXPECT_EQ(Solu(Lista(d), 0, 1).substr(0, 8), "Muutettu");
      } else {
        EXPECT_EQ(Solu(Lista(d), 0, 1), "Aamu Rinne");
      }
    });
    // The script refers to variables of this round of the loop, so it must be gone before they
    // are.
    pftest::ClearDialogScripts();
  }
}

// A class of three with results of 30:00, 31:05 and 32:10 for looking at the window by eye. The
// test itself checks only that a picture was saved, which needs the window shown and its painting
// done first.
TEST_F(Sarjatilanne, Picture) {
  const int a = Tee_Testisarja("H21", 1);
  sarjat[a].Distance = 10000;
  std::int32_t tulos = 1'800'000;
  for (const char* nimi : {"Aamu Rinne", "Bertta Koski", "Cecilia Lahti"}) {
    const int k = Uusi(a, static_cast<int>(std::strlen(nimi)), nimi);
    std::memcpy(kilpailijat[k]->Clubname, "Kalevan Kisa", 12);
    kilpailijat[k]->Starttime = KLO_10;
    kilpailijat[k]->Finishtime = static_cast<std::uint32_t>(KLO_10 + tulos);
    kilpailijat[k]->Totaltime = tulos;
    tulos += 65'000;
  }
  sarjat[a].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[a].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  viimeisin_sarja = a;
  Aja([&](HWND d) {
    ShowWindow(d, SW_SHOW);
    pftest::Pump();
    EXPECT_FALSE(pftest::SavePicture(d, "sarjatilanne").empty());
  });
}

}  // namespace
