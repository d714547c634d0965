// The shooting-range windows for real under the offscreen platform: the lane
// chooser AMPUJAT (driven by scripts from inside its own loop), the lane
// windows LAUKAUKSET and their lane messages, the board's shown lanes chosen
// by bib, and the menu command that opens the chooser.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ampumaratatesti.h"
#include "boards/taulut.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "sports/ammuntaikkunat.h"

namespace {

// All bits set, not null, is the value a lane's window field holds while no window is open. The
// tests compare against this constant, so a check for nullptr would not recognise a closed lane.
const HWND EI_IKKUNAA = reinterpret_cast<HWND>(~std::uintptr_t{0});

// The buffer starts as an empty string, so a control that is missing or has no text reads as ""
// and not as leftover stack bytes. Longer texts are cut at 199 characters.
std::string Teksti(HWND dialogi, int tunnus) {
  char teksti[200] = "";
  GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
  return teksti;
}

std::string Otsikko(HWND ikkuna) {
  char teksti[200] = "";
  GetWindowText(ikkuna, teksti, sizeof teksti);
  return teksti;
}

// LB_GETTEXT takes no buffer size, so a list line has to fit in 200 bytes with its terminator.
// Index i of the result is lane i + 1.
std::vector<std::string> Rivit(HWND dialogi) {
  std::vector<std::string> rivit;
  const int maara = static_cast<int>(SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < maara; ++i) {
    char rivi[200] = "";
    SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// The lanes whose lines are selected.
std::vector<int> Valitut(HWND dialogi) {
  std::vector<int> radat;
  // LB_GETSEL answers above zero for a selected line, zero for an unselected one and LB_ERR, which
  // is negative, for an index that does not exist. The comparison with > 0 therefore keeps errors
  // out of the result.
  for (int i = 0; i < 30; ++i)
    if (SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) radat.push_back(i + 1);
  return radat;
}

// The operator selects or deselects a lane's line (the list notifies).
void Valitse_Rata(HWND dialogi, int rata, bool valitse = true) {
  // LB_SETSEL takes the state in wParam and the line index in lParam, and it does not notify the
  // parent as a mouse click would. That is why LBN_SELCHANGE is sent by hand afterwards; without
  // it the dialog would never fill its fields.
  SendDlgItemMessage(dialogi, AMPUJAT_LISTA, LB_SETSEL, valitse ? TRUE : FALSE, rata - 1);
  SendMessage(dialogi, WM_COMMAND, MAKEWPARAM(AMPUJAT_LISTA, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialogi, AMPUJAT_LISTA)));
}

// Reads five consecutive control ids from left to right, so target 1 is the first character. The
// hit mask runs the other way, with target 1 in bit 0: the mask 0b10010 (targets 2 and 5) reads
// here as "01001".
std::string Ruudut(HWND dialogi, int eka) {
  std::string ruudut;
  for (int k = 0; k < 5; ++k) ruudut += IsDlgButtonChecked(dialogi, eka + k) == BST_CHECKED ? '1' : '0';
  return ruudut;
}

// Adds a second shooter, bib 12, to the base fixture's bib 45, and clears the global window, board
// and message state both before and after each test. The tests share those globals, so anything
// left behind would leak into the next one.
class Ampumaikkunat : public Ampumaradat {
 protected:
  void SetUp() override {
    Ampumaradat::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Stopping here keeps the
    // lines below from indexing the competitors with an ampuja_ that was never set.
    if (HasFatalFailure()) return;
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    Nollaa_Naytettavat();
    ohjauspoyta = nullptr;
    kirjatut_viestit.clear();
    Kopioi_Teksti_Kenttaan(kilpailijat[ampuja_]->Clubname, "Kiikan Kiväärit", 36);
    toinen_ = Lisaa_Kilpailija(sarja_, 12, "Toinen Tuuli", 0);
    ASSERT_GE(toinen_, 0);
    Kopioi_Teksti_Kenttaan(kilpailijat[toinen_]->Clubname, "Ylä-Ruunan Hiihtäjät", 36);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // Lane windows are modeless and outlive the test body, so those still open are destroyed
    // before the base fixture tears down. Lanes without a window hold EI_IKKUNAA, which IsWindow
    // rejects.
    for (Ampumarata& r : ampumaradat)
      if (IsWindow(r.ikkuna)) DestroyWindow(r.ikkuna);
    if (IsWindow(ohjauspoyta)) DestroyWindow(ohjauspoyta);
    ohjauspoyta = nullptr;
    Nollaa_Naytettavat();
    kirjatut_viestit.clear();
    Ampumaradat::TearDown();
  }
  // Zero marks a free slot, since lanes are numbered from 1.
  static void Nollaa_Naytettavat() {
    for (std::int16_t& paikka : videotaulu.naytettavat_radat) paikka = 0;
  }
  // Copies the slots into a std::array so that one EXPECT_EQ compares all five and prints them on
  // failure.
  static std::array<std::int16_t, 5> Naytettavat() {
    std::array<std::int16_t, 5> paikat{};
    for (int i = 0; i < 5; ++i) paikat[static_cast<std::size_t>(i)] = videotaulu.naytettavat_radat[i];
    return paikat;
  }
  // AMPUJAT over the main window with the script; what it returned.
  INT_PTR Ampujat(std::function<void(HWND)> skripti) {
    // The script has to be registered before DialogBox, which does not return until the dialog
    // ends. The script must therefore click a button that closes it. Since the call blocks,
    // scripts may capture the test's locals by reference.
    pftest::OnDialog("AMPUJAT", std::move(skripti));
    return DialogBox(GetModuleHandle(nullptr), "AMPUJAT", paaikkuna, DlgAmpujat);
  }
  // Opens a modeless window and hands it the lane number as the init parameter. The number is
  // passed on unchecked, which lets a test ask for lanes that do not exist.
  HWND Laukaukset(int rata) {
    return CreateDialogParam(GetModuleHandle(nullptr), "LAUKAUKSET", paaikkuna, DlgLaukaukset, rata);
  }

  int toinen_ = -1;
};

// ---- The board's lanes chosen by bib -------------------------------------------------------

TEST_F(Ampumaikkunat, AmpujanRataNaytettavaksi) {
  // The first digit is the kind of line, the next two are the lane and, for an arrival, the last
  // three are the bib: "203045" puts bib 45 on lane 3. In these tests arrivals and departures
  // return 30, while shot and target lines return the lane's index, so "303" returns 2.
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("211012", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("217033", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("517000000000000", 1), 30);  // bib 33 left lane 17
  struct Tapaus {
    const char* nimi;
    int numero;
    std::array<std::int16_t, 5> ennen;
    int tulos;
    std::array<std::int16_t, 5> jalkeen;
    const char* viesti;  // nullptr: no box
  };
  // Each row gives the slots before the call, the lane returned (-1 when the bib is on no lane)
  // and the slots after it. In the full case bib 45 is on lane 3, so slot one changes from 1 to 3
  // and the other four stay.
  const Tapaus tapaukset[] = {
      {"first free slot", 45, {0, 0, 0, 0, 0}, 3, {3, 0, 0, 0, 0}, nullptr},
      {"after a shown lane", 12, {3, 0, 0, 0, 0}, 11, {3, 11, 0, 0, 0}, nullptr},
      {"above 30 is empty", 12, {5, 31, 0, 0, 0}, 11, {5, 11, 0, 0, 0}, nullptr},
      {"slots full: the first replaced", 45, {1, 2, 4, 5, 6}, 3, {3, 2, 4, 5, 6}, nullptr},
      {"already shown", 45, {7, 3, 0, 0, 0}, 3, {7, 3, 0, 0, 0}, nullptr},
      {"bib on no lane", 77, {1, 0, 0, 0, 0}, -1, {1, 0, 0, 0, 0}, "Kilpailijaa numerolla 77 ei löydy radoilta"},
      {"shooter has left", 33, {0, 0, 0, 0, 0}, -1, {0, 0, 0, 0, 0}, "Kilpailijaa numerolla 33 ei löydy radoilta"},
      {"no bib never matches an empty lane", 0, {0, 0, 0, 0, 0}, -1, {0, 0, 0, 0, 0},
       "Kilpailijaa numerolla 0 ei löydy radoilta"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The slots are loaded afresh for each row, so no case depends on the one before. The lanes
    // themselves keep the shooters set up at the top of the test.
    for (int i = 0; i < 5; ++i) videotaulu.naytettavat_radat[i] = t.ennen[static_cast<std::size_t>(i)];
    // Boxes from the previous row are dropped, so the count of one below refers to this call
    // alone.
    laatikot_.shown.clear();
    EXPECT_EQ(Valitse_Ampujan_Rata(paaikkuna, t.numero), t.tulos);
    EXPECT_EQ(Naytettavat(), t.jalkeen);
    if (t.viesti == nullptr) {
      EXPECT_TRUE(laatikot_.shown.empty());
    } else {
      ASSERT_EQ(laatikot_.shown.size(), 1u);
      EXPECT_EQ(laatikot_.shown[0].text, t.viesti);
      EXPECT_EQ(laatikot_.shown[0].caption, "Valitettavasti");
    }
  }
  laatikot_.shown.clear();
}

// ---- AMPUJAT --------------------------------------------------------------------------------

TEST_F(Ampumaikkunat, AmpujatNayttaaRadatJaHyvaksyValitsee) {
  // Lane 3 ends up with bib 45, two shots and targets 1 and 3 hit, because "40310100" is kind 4,
  // lane 03 and the pattern 10100. The same state is expected below as "XOXOO" in the list and
  // "10100" in the boxes.
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  ASSERT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  ASSERT_EQ(Kasittele_Ratasanoma("40310100", 1), 2);
  ASSERT_EQ(Kasittele_Ratasanoma("211012", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("220999", 1), 30);  // a bib no competitor has
  ampumaradat[2].valittu = 1;
  ampumaradat[10].valittu = 1;
  // Lane 6 gets a shot count but no shooter, which gives the later selection of that lane a value,
  // "4", that differs from lane 3's "2".
  ampumaradat[5].laukaukset = 4;
  // The expectations sit inside the script, so if the dialog never opened they would be skipped in
  // silence. This flag makes that a failure.
  bool ajettu = false;
  const INT_PTR tulos = Ampujat([&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Otsikko(d), "(172) Valitse näytettävät radat");
    const std::vector<std::string> rivit = Rivit(d);
    // This must be an ASSERT, because the lines below index up to rivit[29].
    ASSERT_EQ(rivit.size(), 30u);
    EXPECT_EQ(rivit[0], " 1  --- Tyhjä rata;    --OOOOO");
    EXPECT_EQ(rivit[2], " 3    45 Ampuja Aino; Kiikan Kiväärit; XOXOO");
    EXPECT_EQ(rivit[10], "11    12 Toinen Tuuli; Ylä-Ruunan Hiihtäjät; OOOOO");
    EXPECT_EQ(rivit[19], "20  --- Tyhjä rata;    --OOOOO");
    EXPECT_EQ(rivit[29], "30  --- Tyhjä rata;    --OOOOO");
    EXPECT_EQ(Valitut(d), (std::vector<int>{3, 11}));
    // The first chosen lane in the fields, nothing to store yet.
    EXPECT_EQ(Teksti(d, AMPUJAT_RATA), "3");
    EXPECT_EQ(Ruudut(d, AMPUJAT_LAIKKA1), "10100");
    EXPECT_EQ(Teksti(d, AMPUJAT_LAUKAUKSET), "2");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    const std::pair<int, const char*> napit[] = {
        {AMPUJAT_LAIKKA1, "Laikka 1"},         {AMPUJAT_LAIKKA1 + 4, "Laikka 5"},
        {AMPUJAT_MUUTA, "Muuta näin"},         {AMPUJAT_UUDISTA, "Uudista"},
        {AMPUJAT_KAIKKI, "Valitse kaikki"},    {AMPUJAT_EI_VALITTUJA, "Ei valittuja"},
        {AMPUJAT_MERKKAUS, "Laukausten merkkaus"}, {AMPUJAT_HYVAKSY, "Hyväksy"},
        {AMPUJAT_PERUUTA, "Peruuta"},
    };
    for (const auto& [tunnus, teksti] : napit) EXPECT_EQ(Teksti(d, tunnus), teksti) << tunnus;
    pftest::SavePicture(d, "ampujat");

    // A line selected shows its lane; one deselected leaves the fields.
    Valitse_Rata(d, 6);
    EXPECT_EQ(Teksti(d, AMPUJAT_RATA), "6");
    EXPECT_EQ(Ruudut(d, AMPUJAT_LAIKKA1), "00000");
    EXPECT_EQ(Teksti(d, AMPUJAT_LAUKAUKSET), "4");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    Valitse_Rata(d, 11, false);
    EXPECT_EQ(Teksti(d, AMPUJAT_RATA), "6");
    // The list started with lanes 3 and 11; selecting 6 and deselecting 11 leaves 3 and 6.
    // "Hyväksy" then carries exactly this selection into the lanes' valittu flags, which is
    // checked after the dialog has closed.
    EXPECT_EQ(Valitut(d), (std::vector<int>{3, 6}));
    pftest::Click(d, AMPUJAT_HYVAKSY);
  });
  ASSERT_TRUE(ajettu);
  EXPECT_EQ(tulos, IDOK);
  std::vector<int> valitut;
  for (int rata = 1; rata <= 30; ++rata)
    if (ampumaradat[rata - 1].valittu) valitut.push_back(rata);
  EXPECT_EQ(valitut, (std::vector<int>{3, 6}));
}

TEST_F(Ampumaikkunat, ValitseKaikkiEiValittujaJaPeruuta) {
  struct Tapaus {
    int nappi;
    int lopetus;
    int valittuja;
  };
  const Tapaus tapaukset[] = {
      {AMPUJAT_KAIKKI, AMPUJAT_HYVAKSY, 30},
      {AMPUJAT_EI_VALITTUJA, AMPUJAT_HYVAKSY, 0},
      {AMPUJAT_KAIKKI, AMPUJAT_PERUUTA, 1},  // cancelled: lane 4 alone stays chosen
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nappi);
    for (Ampumarata& r : ampumaradat) r.valittu = 0;
    // Every case starts with lane 4 alone chosen, so the three outcomes differ: 30 after choosing
    // all, 0 after clearing and 1 when the dialog is cancelled and the old choice stands.
    ampumaradat[3].valittu = 1;
    int nakyi = -1;
    const INT_PTR tulos = Ampujat([&](HWND d) {
      pftest::Click(d, t.nappi);
      // The selection is read before the closing click, while the list still exists. It shows what
      // the button did in the list, apart from whether the choice was later accepted or cancelled.
      nakyi = static_cast<int>(Valitut(d).size());
      pftest::Click(d, t.lopetus);
    });
    EXPECT_EQ(nakyi, t.nappi == AMPUJAT_KAIKKI ? 30 : 0);
    EXPECT_EQ(tulos, t.lopetus == AMPUJAT_HYVAKSY ? IDOK : IDCANCEL);
    int valittuja = 0;
    for (const Ampumarata& r : ampumaradat) valittuja += r.valittu;
    EXPECT_EQ(valittuja, t.valittuja);
  }
}

TEST_F(Ampumaikkunat, MuutaNainKorjaaRadanMerkit) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  // The counter is saved after the two lines above have been handled, so the difference checked at
  // the end comes from the dialog alone.
  const std::uint32_t laskuri = ratasanomalaskuri;
  std::string rivi;
  const INT_PTR tulos = Ampujat([&](HWND d) {
    EXPECT_EQ(Teksti(d, AMPUJAT_RATA), "");  // no lane chosen
    Valitse_Rata(d, 3);
    EXPECT_EQ(Teksti(d, AMPUJAT_LAUKAUKSET), "1");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    // Changing a target box is what enables "Muuta näin". Lane 3 starts with no hits; ticking
    // boxes 2 and 5 gives "OXOOX" in the list and the mask 0b10010.
    pftest::Click(d, AMPUJAT_LAIKKA1 + 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    pftest::Click(d, AMPUJAT_LAIKKA1 + 4);
    pftest::TypeText(d, AMPUJAT_LAUKAUKSET, "4");
    pftest::Click(d, AMPUJAT_MUUTA);
    rivi = Rivit(d)[2];
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    EXPECT_EQ(Valitut(d), std::vector<int>{3});

    // A lane number outside 1..30 changes nothing.
    pftest::TypeText(d, AMPUJAT_RATA, "31");
    pftest::Click(d, AMPUJAT_LAIKKA1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, AMPUJAT_MUUTA)));
    // The button is enabled although the lane number is 31, so the range check happens on the
    // click. It answers with a message box, and the counter below has grown by one, not two.
    pftest::Click(d, AMPUJAT_MUUTA);
    pftest::Click(d, AMPUJAT_PERUUTA);
  });
  // "Peruuta" discards only the choice of lanes. The marks were stored when "Muuta näin" was
  // clicked, so the hits and shot count checked below remain even though the dialog was cancelled.
  EXPECT_EQ(tulos, IDCANCEL);
  EXPECT_EQ(rivi, " 3    45 Ampuja Aino; Kiikan Kiväärit; OXOOX");
  EXPECT_EQ(ampumaradat[2].osumat, 0b10010);
  EXPECT_EQ(ampumaradat[2].laukaukset, 4);
  EXPECT_EQ(ratasanomalaskuri, laskuri + 1);
  EXPECT_EQ(ampumaradat[2].valittu, 0);  // cancelled
  ASSERT_EQ(laatikot_.shown.size(), 1u);
  EXPECT_EQ(laatikot_.shown[0].text, "Ratanumerona 31 ei kelpaa");
  laatikot_.shown.clear();
  for (int i = 0; i < 30; ++i) {
    if (i == 2) continue;
    EXPECT_EQ(ampumaradat[i].osumat, 0) << i;
  }
}

TEST_F(Ampumaikkunat, LaukaustenMerkkausAvaaJaSulkeeIkkunat) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  ASSERT_EQ(Kasittele_Ratasanoma("40301001", 1), 2);
  EXPECT_EQ(Ampujat([](HWND d) {
              Valitse_Rata(d, 3);
              Valitse_Rata(d, 7);
              pftest::Click(d, AMPUJAT_MERKKAUS);
            }),
            IDOK);
  // The handles are kept in locals because a lane's field goes back to EI_IKKUNAA when its window
  // closes, and the test must still ask about the old window after that.
  HWND kolme = ampumaradat[2].ikkuna;
  HWND seitseman = ampumaradat[6].ikkuna;
  ASSERT_TRUE(IsWindow(kolme));
  ASSERT_TRUE(IsWindow(seitseman));
  // Only chosen for the moment: the lanes shown stay as they were.
  EXPECT_EQ(ampumaradat[2].valittu, 0);
  EXPECT_EQ(Otsikko(kolme), "(189) Radan 3 laukausten merkkaus");
  EXPECT_EQ(Otsikko(seitseman), "(189) Radan 7 laukausten merkkaus");
  // One under the other, each its own height further down.
  RECT a{}, b{};
  ASSERT_TRUE(GetWindowRect(kolme, &a));
  ASSERT_TRUE(GetWindowRect(seitseman, &b));
  const int korkeus = a.bottom - a.top;
  EXPECT_GT(korkeus, 0);
  // The first window starts one window height down and the next follows it. With a height of 200
  // the tops would be 200 and 400, whatever the lane numbers are.
  EXPECT_EQ(a.top, korkeus);
  EXPECT_EQ(b.top, 2 * korkeus);
  EXPECT_EQ(a.left, b.left);

  // What the lane window shows.
  EXPECT_EQ(Teksti(kolme, LAUK_BIB), "45");
  EXPECT_EQ(Teksti(kolme, LAUK_NIMI), "M21 Ampuja Aino");
  EXPECT_EQ(Teksti(kolme, LAUK_AMMUNTA), "1");
  EXPECT_EQ(Ruudut(kolme, LAUK_LAIKKA1), "01001");
  EXPECT_EQ(Teksti(kolme, LAUK_LAUKAUKSET), "1");
  const std::pair<int, const char*> napit[] = {{LAUK_MISS, "Miss"}, {LAUK_ARRIVE, "Arrive"}, {LAUK_LEAVE, "Leave"},
                                               {LAUK_CLR, "CLR"},   {LAUK_EXIT, "Exit"},     {LAUK_LAIKKA1, "1"},
                                               {LAUK_LAIKKA1 + 4, "5"}};
  for (const auto& [tunnus, teksti] : napit) EXPECT_EQ(Teksti(kolme, tunnus), teksti) << tunnus;
  EXPECT_EQ(Teksti(seitseman, LAUK_BIB), "");
  EXPECT_EQ(Teksti(seitseman, LAUK_NIMI), "");
  EXPECT_EQ(Teksti(seitseman, LAUK_AMMUNTA), "");
  EXPECT_EQ(Teksti(seitseman, LAUK_LAUKAUKSET), "0");
  pftest::SavePicture(kolme, "laukaukset");

  // Chosen again: lane 3's window closes, lane 7's stays.
  EXPECT_EQ(Ampujat([](HWND d) {
              Valitse_Rata(d, 3);
              pftest::Click(d, AMPUJAT_MERKKAUS);
            }),
            IDOK);
  // Pending messages are handled before the handle is checked, so a close that is still queued
  // does not make the result depend on timing.
  pftest::Pump();
  EXPECT_FALSE(IsWindow(kolme));
  EXPECT_EQ(ampumaradat[2].ikkuna, EI_IKKUNAA);
  EXPECT_TRUE(IsWindow(seitseman));
  EXPECT_EQ(ampumaradat[6].ikkuna, seitseman);
}

// ---- LAUKAUKSET -----------------------------------------------------------------------------

TEST_F(Ampumaikkunat, LaukausikkunanKomennotJaSanomat) {
  // With the link open, the window's buttons also queue lines for the other PCs; the whole queue
  // is compared near the end of the test.
  yhteys_auki = true;
  HWND w = Laukaukset(7);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(ampumaradat[6].ikkuna, w);
  EXPECT_EQ(Otsikko(w), "(189) Radan 7 laukausten merkkaus");

  pftest::TypeText(w, LAUK_BIB, "45");
  pftest::Click(w, LAUK_ARRIVE);
  // A reference, not a copy, so each check after a click reads the lane's current state.
  const Ampumarata& r = ampumaradat[6];
  EXPECT_EQ(r.numero, 45);
  EXPECT_EQ(r.kilpailija, ampuja_);
  // The shooting place is counted from zero in the lane but shown from one, so the window's field
  // reads "1" here.
  EXPECT_EQ(r.ammuntapaikka, 0);
  EXPECT_EQ(r.saapumisaika, KELLO);
  EXPECT_EQ(r.sarja_aika, 0u);
  EXPECT_EQ(radoilla_ampujia, 1);
  EXPECT_EQ(Teksti(w, LAUK_NIMI), "M21 Ampuja Aino");
  EXPECT_EQ(Teksti(w, LAUK_AMMUNTA), "1");

  pftest::Click(w, LAUK_LAIKKA1 + 1);  // target 2 hit
  EXPECT_EQ(r.laukaukset, 1);
  EXPECT_EQ(r.osumat, 0b00010);
  EXPECT_EQ(r.osumasanomat, 1);
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "1");
  pftest::Click(w, LAUK_LAIKKA1 + 3);  // target 4 hit
  EXPECT_EQ(r.laukaukset, 2);
  EXPECT_EQ(r.osumat, 0b01010);
  pftest::Click(w, LAUK_MISS);
  EXPECT_EQ(r.laukaukset, 3);
  EXPECT_EQ(r.osumat, 0b01010);
  EXPECT_EQ(r.ohisanomat, 1);
  EXPECT_EQ(r.osumasanomat, 2);
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "3");

  // Three targets standing: three misses at the first place.
  pftest::Click(w, LAUK_LEAVE);
  EXPECT_EQ(r.numero, 0);
  // Leaving clears the bib but keeps the competitor index, so the lane still knows whose result it
  // holds. The series time is set at the same moment, and nayta_asti lies 30000 past the clock.
  EXPECT_EQ(r.kilpailija, ampuja_);
  EXPECT_EQ(r.sarja_aika, KELLO);
  EXPECT_EQ(r.nayta_asti, KELLO + 30000u);
  EXPECT_EQ(radoilla_ampujia, 0);
  // Five targets less the two hit, 2 and 4, gives three misses.
  EXPECT_EQ(Ohilaukaukset(2500), 3);
  EXPECT_EQ(Teksti(w, LAUK_BIB), "");
  // Nobody on the lane now: a second "Leave" records nothing more.
  EXPECT_EQ(Tilarivi(), "");
  pftest::Click(w, LAUK_LEAVE);
  EXPECT_EQ(Tilarivi(), "Radalla 7 ei ole ampujan numeroa");
  // The value -1 shows that nothing was stored for the next shooting, and the penalty total stays
  // at 3. A repeated departure must not count the standing targets again.
  EXPECT_EQ(Ohilaukaukset(5000), -1);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 3);

  pftest::Click(w, LAUK_CLR);
  EXPECT_EQ(Ruudut(w, LAUK_LAIKKA1), "00000");
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "0");
  EXPECT_EQ(r.osumat, 0);

  // The ten lines follow the clicks in order: one for the arrival, two for each hit (a shot, then
  // the targets), two for the miss (a shot, then a line of kind 9), one for each "Leave" and one
  // for "CLR". The second "Leave" is sent too, although it records nothing locally.
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{
                              "<kes>207045</kes>", "<kes>307000000</kes>", "<kes>40701000</kes>",
                              "<kes>307000000</kes>", "<kes>40701010</kes>", "<kes>307000000</kes>",
                              "<kes>90701010</kes>", "<kes>50700000001010</kes>", "<kes>50700000001010</kes>",
                              "<kes>607</kes>"}));
  // Without an outgoing link nothing goes out.
  Tyhjenna_Verkkojono();
  yhteys_auki = false;
  pftest::Click(w, LAUK_MISS);
  EXPECT_TRUE(Verkkojono().empty());

  pftest::Click(w, LAUK_EXIT);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(ampumaradat[6].ikkuna, EI_IKKUNAA);
}

TEST_F(Ampumaikkunat, SaapuminenTuntemattomallaTaiIlmanNumeroa) {
  HWND w = Laukaukset(4);
  ASSERT_TRUE(IsWindow(w));
  pftest::TypeText(w, LAUK_BIB, "77");
  pftest::Click(w, LAUK_ARRIVE);
  EXPECT_EQ(ampumaradat[3].numero, 77);
  // An unknown bib is still kept as the lane's number, with -1 as its competitor. Code that uses
  // the index must check it before looking into the competitor table.
  EXPECT_EQ(ampumaradat[3].kilpailija, -1);
  EXPECT_EQ(Teksti(w, LAUK_NIMI), "Nroa 77 ei ole kisassa");
  EXPECT_EQ(Teksti(w, LAUK_AMMUNTA), "");
  EXPECT_TRUE(laatikot_.shown.empty());

  // No bib typed: the lane keeps its shooter.
  pftest::TypeText(w, LAUK_BIB, "");
  pftest::Click(w, LAUK_ARRIVE);
  EXPECT_EQ(ampumaradat[3].numero, 77);
  ASSERT_EQ(laatikot_.shown.size(), 1u);
  EXPECT_EQ(laatikot_.shown[0].text, "Anna ampujan numero 1-999");
  laatikot_.shown.clear();
  // A new shooter on a lane whose previous one left starts with no series time.
  ASSERT_EQ(Kasittele_Ratasanoma("504000000000000", 0), 30);
  // Confirms that the departure really left a series time. Without this, the zero expected after
  // the next arrival would prove nothing.
  ASSERT_NE(ampumaradat[3].sarja_aika, 0u);
  pftest::TypeText(w, LAUK_BIB, "45");
  pftest::Click(w, LAUK_ARRIVE);
  EXPECT_EQ(ampumaradat[3].sarja_aika, 0u);
  EXPECT_EQ(ampumaradat[3].kilpailija, ampuja_);
}

// A lane chosen for display tells the video-wall control desk of the operator's marks.
TEST_F(Ampumaikkunat, OhjauspoytaKuuleeValitunRadanMerkinnat) {
  ohjauspoyta = Luo_Testi_Ikkuna("AmpumaikkunoidenOhjauspoyta", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(ohjauspoyta));
  ASSERT_EQ(Kasittele_Ratasanoma("209045", 1), 30);
  HWND w = Laukaukset(9);
  ASSERT_TRUE(IsWindow(w));
  // This hit is made before the lane is chosen for display, so the desk must hear nothing. Pumping
  // first ensures that a message still in the queue would be seen.
  pftest::Click(w, LAUK_LAIKKA1);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(ohjauspoyta, VIESTI_AMMUNTARATA).empty());
  ampumaradat[8].valittu = 1;
  // The list needs a single element type, hence the int conversions. Of these four clicks the hit,
  // the miss and the departure each tell the desk, carrying the lane number 9 in wParam and 1 in
  // lParam.
  for (int tunnus : {int{LAUK_LAIKKA1} + 2, int{LAUK_MISS}, int{LAUK_LEAVE}, int{LAUK_CLR}}) pftest::Click(w, tunnus);
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ohjauspoyta, VIESTI_AMMUNTARATA);
  ASSERT_EQ(viestit.size(), 3u);  // not after "CLR"
  for (const Kirjattu_Viesti& v : viestit) {
    EXPECT_EQ(v.wParam, 9u);
    EXPECT_EQ(v.lParam, 1);
  }
}

// Lane lines reach an open lane window as one notice, shown on the window's
// own clock: a burst of lines is one repaint, never one per line.
TEST_F(Ampumaikkunat, RatasanomatKootaanYhdeksiPaivitykseksi) {
  ASSERT_EQ(Kasittele_Ratasanoma("207045", 1), 30);
  HWND w = Laukaukset(7);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "0");
  // No messages are pumped during the burst, so every notice posted for it is still in the queue
  // when the loop below counts them.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Kasittele_Ratasanoma("307", 1), 6);
  MSG viesti{};
  MSG ensimmainen{};
  int ilmoituksia = 0;
  // The filter takes this one message out of the queue without dispatching it, so counting does
  // not start the window's clock. The first notice is kept and dispatched by hand afterwards.
  while (PeekMessage(&viesti, w, VIESTI_RATA_MUUTTUI, VIESTI_RATA_MUUTTUI, PM_REMOVE)) {
    if (ilmoituksia++ == 0) ensimmainen = viesti;
  }
  EXPECT_EQ(ilmoituksia, 1);
  ASSERT_EQ(ensimmainen.message, VIESTI_RATA_MUUTTUI);
  EXPECT_EQ(ensimmainen.wParam, 7u);
  DispatchMessage(&ensimmainen);
  // The notice starts the clock; the window shows the lane only when it runs out.
  EXPECT_TRUE(pftest::TimerRunning(w, LAUK_AJASTIN));
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "0");
  // The timer is fired directly, so the test does not wait for real time. All 50 shots then appear
  // in one update, and the timer has stopped, ready for the next notice.
  pftest::FireTimer(w, LAUK_AJASTIN);
  pftest::Pump();
  EXPECT_EQ(Teksti(w, LAUK_LAUKAUKSET), "50");
  EXPECT_FALSE(pftest::TimerRunning(w, LAUK_AJASTIN));
  // Shown: the next line gives a new notice.
  ASSERT_EQ(Kasittele_Ratasanoma("40711111", 1), 6);
  // The first call removes the single new notice, and the second finds no other.
  ASSERT_TRUE(PeekMessage(&viesti, w, VIESTI_RATA_MUUTTUI, VIESTI_RATA_MUUTTUI, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&viesti, w, VIESTI_RATA_MUUTTUI, VIESTI_RATA_MUUTTUI, PM_REMOVE));
  // Other lanes do not disturb it.
  ASSERT_EQ(Kasittele_Ratasanoma("308", 1), 7);
  EXPECT_FALSE(PeekMessage(&viesti, w, VIESTI_RATA_MUUTTUI, VIESTI_RATA_MUUTTUI, PM_REMOVE));
}

// A lane window asked for a lane outside 1..30 does not open, and no lane
// takes it as its window.
TEST_F(Ampumaikkunat, LaukausikkunaVainRadoille1_30) {
  // The last value covers truncation: 65536 + 3 cut to 16 bits would look like lane 3, so the
  // range check has to see the whole number.
  for (int rata : {0, 31, -1, 65536 + 3}) {
    SCOPED_TRACE(rata);
    HWND w = Laukaukset(rata);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(w));
    for (const Ampumarata& r : ampumaradat) EXPECT_EQ(r.ikkuna, EI_IKKUNAA);
  }
}

// A bib being typed survives a shot from the range; a new shooter replaces it.
TEST_F(Ampumaikkunat, KirjoitettavaNumeroSailyyLaukauksesta) {
  HWND w = Laukaukset(5);
  ASSERT_TRUE(IsWindow(w));
  // The bib is typed but "Arrive" is not clicked, so it exists only in the edit field. An update
  // that rewrote every field would wipe it out.
  pftest::TypeText(w, LAUK_BIB, "12");
  ASSERT_EQ(Kasittele_Ratasanoma("305", 1), 4);
  // The update comes through the window's own clock, so the test waits for the shot count to
  // change. Once it has, the repaint is known to have happened and the untouched bib field means
  // something.
  ASSERT_TRUE(Odota_Ehtoa([w] { return Teksti(w, LAUK_LAUKAUKSET) == "1"; }));
  EXPECT_EQ(Teksti(w, LAUK_BIB), "12");
  ASSERT_EQ(Kasittele_Ratasanoma("205045", 1), 30);
  ASSERT_TRUE(Odota_Ehtoa([w] { return Teksti(w, LAUK_BIB) == "45"; }));
  EXPECT_EQ(Teksti(w, LAUK_NIMI), "M21 Ampuja Aino");
}

// The range on a serial port: its reader thread's lines reach the lane window
// through the user-interface thread.
TEST_F(Ampumaikkunat, RadanLaitteenRivitNakyvatIkkunassa) {
  HWND w = Laukaukset(3);
  ASSERT_TRUE(IsWindow(w));
  Pseudopaate pty;
  Kaynnista_Rata(pty);
  // The reader's start empties the lanes but leaves the window with its lane.
  ASSERT_TRUE(Odota_Ehtoa([] { return kellolaitteet[PORTTI].tila.load() > 0; }));
  // The reader runs in its own thread. Its start is awaited and the queue emptied before the
  // window is checked, so the lines written next cannot be lost to the reset of the lanes.
  pftest::Pump();
  EXPECT_EQ(ampumaradat[2].ikkuna, w);
  // Four lines go out in one write, each ended by a carriage return, and have to be split on it.
  // The last one, "40311000", marks targets 1 and 2 on lane 3.
  ASSERT_TRUE(pty.Kirjoita("203045\r303\r303\r40311000\r"));
  // Both conditions are awaited together, since the shots and the targets come from different
  // lines and may be shown in separate updates.
  ASSERT_TRUE(Odota_Ehtoa([w] { return Teksti(w, LAUK_LAUKAUKSET) == "2" && Ruudut(w, LAUK_LAIKKA1) == "11000"; }))
      << Teksti(w, LAUK_LAUKAUKSET);
  EXPECT_EQ(Teksti(w, LAUK_BIB), "45");
  EXPECT_EQ(Teksti(w, LAUK_NIMI), "M21 Ampuja Aino");
  ASSERT_TRUE(pty.Kirjoita("50300000011000\r"));
  ASSERT_TRUE(Odota_Ehtoa([w] { return Teksti(w, LAUK_BIB).empty(); }));
  // Two of five targets were hit, so the departure line has recorded three misses, as the window's
  // own "Leave" button does.
  EXPECT_EQ(Ohilaukaukset(2500), 3);
}

// ---- The menu command ----------------------------------------------------------------------

TEST_F(Ampumaikkunat, ValikkokomentoAvaaAmpujat) {
  ampumaradat[4].valittu = 1;
  std::string otsikko;
  std::vector<int> valitut;
  // The script stores what it sees, and the checks follow after the command returns. If the
  // command opened no dialog, the empty title would fail the test, so no separate flag is needed.
  pftest::OnDialog("AMPUJAT", [&](HWND d) {
    otsikko = Otsikko(d);
    valitut = Valitut(d);
    pftest::Click(d, AMPUJAT_PERUUTA);
  });
  // The command goes through the main window's command table, not straight to the dialog
  // procedure, so this also tests that the id is connected. The dialog is modal, and both
  // variables are filled by the time the call returns 0.
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, MAKEWPARAM(40677, 0), 0), 0);
  EXPECT_EQ(otsikko, "(172) Valitse näytettävät radat");
  EXPECT_EQ(valitut, std::vector<int>{5});
}

}  // namespace
