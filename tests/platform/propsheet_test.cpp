// Property sheets: pages made when first shown, the notifications and their
// answers (set-active, kill-active, apply, query-cancel, reset), the Apply
// button, the sheet's messages and its result.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

enum : int {
  IDC_NIMI = 301,
  IDC_VALINTA = 302,
  IDC_AVAA = 303,  // opens a sheet inside the sheet
};

const DlgControl kSivunKentat[] = {
    {IDC_NIMI, Ctl::Edit, "", 7, 7, 100, 12, 0},
    {IDC_VALINTA, Ctl::CheckBox, "Valittu", 7, 24, 80, 10, BS_AUTOCHECKBOX},
    {IDC_AVAA, Ctl::Button, "Avaa", 7, 40, 50, 14, BS_PUSHBUTTON},
};
constexpr int kKenttia = static_cast<int>(std::size(kSivunKentat));
const DlgTemplate kSivuA = {"SIVUKOE_A", "Perustiedot", 0, 0, 180, 90, WS_CHILD, kSivunKentat, kKenttia};
// Without WS_CHILD: a page is a part of the sheet whatever its template says.
const DlgTemplate kSivuB = {"SIVUKOE_B", "Ajat", 0, 0, 160, 110, WS_CAPTION, kSivunKentat, kKenttia};
const DlgTemplate kSivuC = {"SIVUKOE_C", "Lisätiedot", 0, 0, 120, 60, WS_CHILD, kSivunKentat, kKenttia};

// What each page answers, and what it does before answering.
struct Vastaukset {
  LONG_PTR setActive = 0;
  LONG_PTR killActive = FALSE;
  LONG_PTR apply = PSNRET_NOERROR;
  LONG_PTR queryCancel = FALSE;
  bool vainKillActive = false;  // answers only kill-active, the rest handled without a result
  std::function<void(HWND page, UINT code)> toimi;  // code: PSN_, WM_INITDIALOG or IDC_AVAA
};
std::array<Vastaukset, 3> vastaukset;
// What the pages heard, in order: "A:INIT", "B:SETACTIVE", "A:APPLY1" ...
std::vector<std::string> kuultu;
// What WM_INITDIALOG brought: the page's own value through the sheet's copy.
std::array<LPARAM, 3> alkuarvo;
std::array<const PROPSHEETPAGE*, 3> alkusivu;

std::string Koodi(const NMHDR* hdr, LPARAM lParam) {
  switch (hdr->code) {
    case PSN_SETACTIVE: return "SETACTIVE";
    case PSN_KILLACTIVE: return "KILLACTIVE";
    case PSN_APPLY: return lParam ? "APPLY1" : "APPLY0";
    case PSN_RESET: return lParam ? "RESET1" : "RESET0";
    case PSN_QUERYCANCEL: return "QUERYCANCEL";
    default: return "?";
  }
}

INT_PTR Kirjaa(int n, HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  const std::string sivu(1, static_cast<char>('A' + n));
  switch (msg) {
    case WM_INITDIALOG: {
      kuultu.push_back(sivu + ":INIT");
      alkusivu[n] = reinterpret_cast<const PROPSHEETPAGE*>(lParam);
      alkuarvo[n] = alkusivu[n] ? alkusivu[n]->lParam : 0;
      if (vastaukset[n].toimi) vastaukset[n].toimi(page, WM_INITDIALOG);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* psn = reinterpret_cast<const PSHNOTIFY*>(lParam);
      EXPECT_EQ(psn->hdr.hwndFrom, GetParent(page));
      kuultu.push_back(sivu + ":" + Koodi(&psn->hdr, psn->lParam));
      Vastaukset& v = vastaukset[n];
      if (v.toimi) v.toimi(page, psn->hdr.code);
      if (v.vainKillActive && psn->hdr.code != PSN_KILLACTIVE) return TRUE;
      LONG_PTR vastaus = 0;
      switch (psn->hdr.code) {
        case PSN_SETACTIVE: vastaus = v.setActive; break;
        case PSN_KILLACTIVE: vastaus = v.killActive; break;
        case PSN_APPLY: vastaus = v.apply; break;
        case PSN_QUERYCANCEL: vastaus = v.queryCancel; break;
        default: break;
      }
      SetWindowLongPtr(page, DWLP_MSGRESULT, vastaus);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_AVAA && vastaukset[n].toimi) vastaukset[n].toimi(page, IDC_AVAA);
      return TRUE;
    case WM_DESTROY:
      kuultu.push_back(sivu + ":DESTROY");
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR SivuA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return Kirjaa(0, h, msg, wParam, lParam); }
INT_PTR SivuB(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return Kirjaa(1, h, msg, wParam, lParam); }
INT_PTR SivuC(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return Kirjaa(2, h, msg, wParam, lParam); }

PROPSHEETPAGE Sivu(const char* nimi, DLGPROC proc, const char* otsikko, LPARAM arvo) {
  PROPSHEETPAGE p{};
  p.dwSize = sizeof p;
  p.dwFlags = otsikko ? PSP_USETITLE : PSP_DEFAULT;
  p.pszTemplate = nimi;
  p.pszTitle = otsikko;
  p.pfnDlgProc = proc;
  p.lParam = arvo;
  return p;
}

const PROPSHEETPAGE kSivut[] = {
    Sivu("SIVUKOE_A", SivuA, nullptr, 11),
    Sivu("SIVUKOE_B", SivuB, "Väliajat", 22),
    Sivu("SIVUKOE_C", SivuC, nullptr, 33),
};

PROPSHEETHEADER Otsake(UINT aloitus, DWORD liput = PSH_PROPSHEETPAGE) {
  PROPSHEETHEADER h{};
  h.dwSize = sizeof h;
  h.dwFlags = liput;
  h.pszCaption = "Sarjan tiedot";
  h.nPages = 3;
  h.nStartPage = aloitus;
  h.ppsp = kSivut;
  return h;
}

// The index of the page in view and its window.
int Nakyva(HWND sheet) { return static_cast<int>(SendMessage(sheet, PSM_GETCURRENTINDEX, 0, 0)); }
HWND Sivuikkuna(HWND sheet, int i) { return PropSheet_IndexToHwnd(sheet, i); }

class Ominaisuussivut : public ::testing::Test {
 protected:
  void SetUp() override {
    Nollaa();
    for (const DlgTemplate* t : {&kSivuA, &kSivuB, &kSivuC}) RegisterDialogTemplate(t);
  }
  void TearDown() override {
    Nollaa();
    for (const DlgTemplate* t : {&kSivuA, &kSivuB, &kSivuC}) UnregisterDialogTemplate(t);
  }
  static void Nollaa() {
    vastaukset = {};
    kuultu.clear();
    alkuarvo = {};
    alkusivu = {};
    pftest::ClearDialogScripts();
  }
  // Shows the sheet with the script run in it; the script's end cancels it.
  static INT_PTR Nayta(UINT aloitus, std::function<void(HWND)> kasikirjoitus, DWORD liput = PSH_PROPSHEETPAGE) {
    pftest::OnDialog("SIVUKOE_A", std::move(kasikirjoitus));
    PROPSHEETHEADER h = Otsake(aloitus, liput);
    return PropertySheet(&h);
  }
};

using V = std::vector<std::string>;

// ---- The protocol, case by case ------------------------------------------------------

struct Tapaus {
  const char* nimi;
  UINT aloitus;
  std::function<void()> valmistele;
  std::function<void(HWND sheet)> kasikirjoitus;
  V odotettu;
  INT_PTR tulos;
};

const Tapaus kTapaukset[] = {
    {"OkVainAvattuSivu", 0, [] {}, [](HWND s) { pftest::Click(s, IDOK); },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}, 1},
    // A closed sheet takes no more presses while it waits to go.
    {"SuljettuEiOtaPainalluksia", 0, [] {},
     [](HWND s) {
       pftest::Click(s, IDOK);
       pftest::Click(s, IDOK);
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}, 1},
    {"AloitussivuRajanYliOnEnsimmainen", 7, [] {}, [](HWND s) { pftest::Click(s, IDOK); },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}, 1},
    {"ApplyKaikilleLuoduilleSivujarjestyksessa", 2, [] {},
     [](HWND s) {
       EXPECT_EQ(TRUE, PropSheet_SetCurSel(s, 0));
       pftest::Click(s, IDOK);
     },
     V{"C:INIT", "C:SETACTIVE", "C:KILLACTIVE", "A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "C:APPLY1",
       "C:DESTROY", "A:DESTROY"},
     1},
    {"KillActiveTrueEiPaastaSivulta", 0, [] { vastaukset[0].killActive = TRUE; },
     [](HWND s) {
       EXPECT_EQ(FALSE, PropSheet_SetCurSel(s, 1));
       EXPECT_EQ(0, Nakyva(s));
       EXPECT_EQ(nullptr, Sivuikkuna(s, 1));
       pftest::Click(s, IDOK);  // kill-active refuses OK too
       EXPECT_TRUE(IsWindowVisible(s));
       vastaukset[0].killActive = FALSE;
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:KILLACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"}, 0},
    {"SetActiveMiinusYksiPitaaVanhanSivun", 0, [] { vastaukset[1].setActive = -1; },
     [](HWND s) {
       EXPECT_EQ(FALSE, PropSheet_SetCurSel(s, 1));
       EXPECT_EQ(0, Nakyva(s));
       EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 0)));
       EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 1)));
       pftest::Click(s, IDOK);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "B:APPLY1",
       "A:DESTROY", "B:DESTROY"},
     1},
    {"KieltaytyvaAloitussivuAntaaSeuraavalle", 0, [] { vastaukset[0].setActive = -1; },
     [](HWND s) {
       EXPECT_EQ(1, Nakyva(s));
       pftest::Click(s, IDOK);
     },
     V{"A:INIT", "A:SETACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1", "B:APPLY1", "A:DESTROY",
       "B:DESTROY"},
     1},
    {"InvalidPitaaAukiJaNayttaaSivun", 0, [] { vastaukset[0].apply = PSNRET_INVALID; },
     [](HWND s) {
       PropSheet_SetCurSel(s, 1);
       pftest::Click(s, IDOK);
       EXPECT_TRUE(IsWindowVisible(s));
       EXPECT_EQ(0, Nakyva(s));
       EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 0)));
       EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 1)));
       vastaukset[0].apply = PSNRET_NOERROR;
       pftest::Click(s, IDOK);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1", "A:KILLACTIVE",
       "A:APPLY1", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    // The answer is read from the page that was asked, not from the one in view.
    {"InvalidToiseltaSivulta", 0, [] { vastaukset[1].apply = PSNRET_INVALID; },
     [](HWND s) {
       ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
       ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 0));
       pftest::Click(s, IDOK);
       EXPECT_TRUE(IsWindowVisible(s));
       EXPECT_EQ(1, Nakyva(s));
       EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 1)));
       EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 0)));
       vastaukset[1].apply = PSNRET_NOERROR;
       pftest::Click(s, IDOK);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:SETACTIVE",
       "A:KILLACTIVE", "A:APPLY1", "B:APPLY1", "B:KILLACTIVE", "A:APPLY1", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    {"InvalidNoChangePagePysyySivulla", 0, [] { vastaukset[0].apply = PSNRET_INVALID_NOCHANGEPAGE; },
     [](HWND s) {
       PropSheet_SetCurSel(s, 1);
       pftest::Click(s, IDOK);
       EXPECT_TRUE(IsWindowVisible(s));
       EXPECT_EQ(1, Nakyva(s));
       vastaukset[0].apply = PSNRET_NOERROR;
       pftest::Click(s, IDOK);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1", "B:KILLACTIVE",
       "A:APPLY1", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    {"QueryCancelTrueKysyyVainNakyvaa", 0, [] { vastaukset[1].queryCancel = TRUE; },
     [](HWND s) {
       PropSheet_SetCurSel(s, 1);
       pftest::Click(s, IDCANCEL);
       EXPECT_TRUE(IsWindowVisible(s));
       vastaukset[1].queryCancel = FALSE;
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:QUERYCANCEL", "B:QUERYCANCEL", "A:RESET0",
       "B:RESET0", "A:DESTROY", "B:DESTROY"},
     0},
    {"ApplyJaCancelAntaaYkkosen", 0, [] {},
     [](HWND s) {
       PropSheet_Changed(s, Sivuikkuna(s, 0));
       pftest::Click(s, ID_APPLY_NOW);
       EXPECT_TRUE(IsWindowVisible(s));
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY0", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"},
     1},
    {"EpaonnistunutApplyJaCancelAntaaNollan", 0, [] { vastaukset[0].apply = PSNRET_INVALID; },
     [](HWND s) {
       PropSheet_Changed(s, Sivuikkuna(s, 0));
       pftest::Click(s, ID_APPLY_NOW);
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY0", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"}, 0},
    {"EscOnCancel", 0, [] {}, [](HWND s) { pftest::PressKey(s, VK_ESCAPE); },
     V{"A:INIT", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"}, 0},
    {"SulkuruutuOnCancel", 0, [] {}, [](HWND s) { SendMessage(s, WM_CLOSE, 0, 0); },
     V{"A:INIT", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET1", "A:DESTROY"}, 0},
    {"PsmApplyEiSuljeJaKertooOnnistumisen", 0, [] {},
     [](HWND s) {
       EXPECT_EQ(TRUE, PropSheet_Apply(s));
       vastaukset[0].apply = PSNRET_INVALID;
       EXPECT_EQ(FALSE, PropSheet_Apply(s));
       EXPECT_TRUE(IsWindowVisible(s));
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY0", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY0",
       "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"},
     1},
    {"PainikkeetViestilla", 0, [] {},
     [](HWND s) {
       SendMessage(s, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);  // Apply is disabled: nothing
       PropSheet_Changed(s, Sivuikkuna(s, 0));
       SendMessage(s, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
       SendMessage(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY0", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"},
     1},
    // An answer is not read again for the next notification.
    {"TulosEiJaaEdellisesta", 0,
     [] {
       vastaukset[0].killActive = TRUE;
       vastaukset[0].vainKillActive = true;
     },
     [](HWND s) {
       EXPECT_EQ(FALSE, PropSheet_SetCurSel(s, 1));
       pftest::Click(s, IDCANCEL);
     },
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"}, 0},
    // A script that leaves the sheet open is cancelled; a page that will not
    // close is closed all the same, and it is told to forget its edits.
    {"KasikirjoituksenLoppuPeruu", 0, [] { vastaukset[0].queryCancel = TRUE; }, [](HWND) {},
     V{"A:INIT", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET0", "A:DESTROY"}, 0},
};

void PrintTo(const Tapaus& t, std::ostream* os) { *os << t.nimi; }

class Protokolla : public Ominaisuussivut, public ::testing::WithParamInterface<Tapaus> {};

TEST_P(Protokolla, IlmoituksetJaTulos) {
  const Tapaus& t = GetParam();
  t.valmistele();
  bool ajettu = false;
  INT_PTR tulos = Nayta(t.aloitus, [&](HWND s) {
    ajettu = true;
    t.kasikirjoitus(s);
  });
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(t.tulos, tulos);
  EXPECT_EQ(t.odotettu, kuultu);
}

INSTANTIATE_TEST_SUITE_P(Ominaisuussivut, Protokolla, ::testing::ValuesIn(kTapaukset),
                         [](const ::testing::TestParamInfo<Tapaus>& i) { return std::string(i.param.nimi); });

// ---- The Apply button --------------------------------------------------------------------

TEST_F(Ominaisuussivut, ApplyPainikeSeuraaMuuttuneitaSivuja) {
  Nayta(0, [](HWND s) {
    HWND apply = GetDlgItem(s, ID_APPLY_NOW);
    ASSERT_NE(nullptr, apply);
    EXPECT_FALSE(IsWindowEnabled(apply));
    pftest::Click(s, ID_APPLY_NOW);  // disabled: no apply
    EXPECT_EQ((V{"A:INIT", "A:SETACTIVE"}), kuultu);

    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    HWND a = Sivuikkuna(s, 0), b = Sivuikkuna(s, 1);
    PropSheet_Changed(s, a);
    EXPECT_TRUE(IsWindowEnabled(apply));
    PropSheet_Changed(s, b);
    PropSheet_UnChanged(s, a);
    EXPECT_TRUE(IsWindowEnabled(apply));  // B still has changes
    PropSheet_UnChanged(s, b);
    EXPECT_FALSE(IsWindowEnabled(apply));

    PropSheet_Changed(s, b);
    vastaukset[0].apply = PSNRET_INVALID;
    pftest::Click(s, ID_APPLY_NOW);
    EXPECT_TRUE(IsWindowEnabled(apply));  // not stored: the changes wait
    vastaukset[0].apply = PSNRET_NOERROR;
    pftest::Click(s, ID_APPLY_NOW);
    EXPECT_FALSE(IsWindowEnabled(apply));
    pftest::Click(s, IDCANCEL);
  });
}

TEST_F(Ominaisuussivut, IlmanApplyPainiketta) {
  INT_PTR tulos = Nayta(
      0,
      [](HWND s) {
        EXPECT_EQ(nullptr, GetDlgItem(s, ID_APPLY_NOW));
        EXPECT_NE(nullptr, GetDlgItem(s, IDOK));
        EXPECT_NE(nullptr, GetDlgItem(s, IDCANCEL));
        pftest::Click(s, IDOK);
      },
      PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW);
  EXPECT_EQ(1, tulos);
}

// ---- Pages, their windows and the sheet's messages -------------------------------------------

TEST_F(Ominaisuussivut, SivutIkkunoinaJaViestit) {
  HWND sheet = nullptr, a = nullptr, c = nullptr;
  INT_PTR tulos = Nayta(0, [&](HWND s) {
    sheet = s;
    char teksti[64];
    GetWindowText(s, teksti, sizeof teksti);
    EXPECT_STREQ("Sarjan tiedot", teksti);
    a = Sivuikkuna(s, 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(s, GetParent(a));
    EXPECT_EQ(a, PropSheet_GetCurrentPageHwnd(s));
    EXPECT_EQ(nullptr, Sivuikkuna(s, 1));
    EXPECT_EQ(nullptr, Sivuikkuna(s, 2));
    EXPECT_EQ(nullptr, Sivuikkuna(s, 3));
    EXPECT_EQ(0, SendMessage(s, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(a), 0));
    EXPECT_EQ(-1, SendMessage(s, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(s), 0));
    EXPECT_EQ(FALSE, PropSheet_SetCurSel(s, 3));

    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 2));
    c = Sivuikkuna(s, 2);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, Nakyva(s));
    EXPECT_EQ(c, PropSheet_GetCurrentPageHwnd(s));
    EXPECT_EQ(2, SendMessage(s, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(c), 0));
    EXPECT_TRUE(IsWindowVisible(c));
    EXPECT_FALSE(IsWindowVisible(a));
    // The sheet's copy of the page goes to WM_INITDIALOG, with the page's value.
    EXPECT_EQ(11, alkuarvo[0]);
    EXPECT_EQ(33, alkuarvo[2]);
    EXPECT_NE(&kSivut[2], alkusivu[2]);

    PropSheet_SetTitle(s, "Sarja M21");
    GetWindowText(s, teksti, sizeof teksti);
    EXPECT_STREQ("Sarja M21", teksti);
    SendMessage(s, PSM_CANCELTOCLOSE, 0, 0);
    GetDlgItemText(s, IDCANCEL, teksti, sizeof teksti);
    EXPECT_STREQ("Sulje", teksti);
    pftest::Click(s, IDCANCEL);
  });
  EXPECT_EQ(0, tulos);
  // The sheet and its pages are gone.
  EXPECT_FALSE(IsWindow(sheet));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(c));
}

// A page that talks to the sheet from its own WM_INITDIALOG is known by then.
TEST_F(Ominaisuussivut, SivuVoiIlmoittaaMuutoksenAlustuksessa) {
  LRESULT indeksi = -2;
  vastaukset[1].toimi = [&](HWND page, UINT code) {
    if (code != WM_INITDIALOG) return;
    indeksi = SendMessage(GetParent(page), PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0);
    PropSheet_Changed(GetParent(page), page);
  };
  Nayta(0, [](HWND s) {
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(s, ID_APPLY_NOW)));
    PropSheet_UnChanged(s, Sivuikkuna(s, 1));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s, ID_APPLY_NOW)));
    pftest::Click(s, IDCANCEL);
  });
  EXPECT_EQ(1, indeksi);
}

// Enter on a page's push button is the page's; elsewhere it is OK.
TEST_F(Ominaisuussivut, EnterPainaaSivunPainikettaTaiOkta) {
  int avattu = 0;
  vastaukset[0].toimi = [&](HWND, UINT code) { avattu += code == IDC_AVAA ? 1 : 0; };
  INT_PTR tulos = Nayta(0, [](HWND s) {
    HWND a = Sivuikkuna(s, 0);
    SetFocus(GetDlgItem(a, IDC_AVAA));
    pftest::PressKey(s, VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(s));
    // The same key from the queue goes through the sheet's dialog keys.
    MSG msg{};
    msg.hwnd = GetDlgItem(a, IDC_AVAA);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(IsDialogMessage(s, &msg));
    EXPECT_TRUE(IsWindowVisible(s));
    SetFocus(GetDlgItem(a, IDC_NIMI));
    pftest::PressKey(s, VK_RETURN);
  });
  EXPECT_EQ(2, avattu);
  EXPECT_EQ(1, tulos);
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}), kuultu);
}

TEST_F(Ominaisuussivut, KelvotonOtsakeAntaaMiinusYkkosen) {
  bool ajettu = false;
  pftest::OnDialog("SIVUKOE_A", [&](HWND) { ajettu = true; });
  EXPECT_EQ(-1, PropertySheet(nullptr));
  PROPSHEETHEADER tyhja = Otsake(0);
  tyhja.nPages = 0;
  EXPECT_EQ(-1, PropertySheet(&tyhja));
  PROPSHEETPAGE tuntematon[] = {kSivut[0], Sivu("EI_TALLAISTA", SivuB, nullptr, 0)};
  PROPSHEETHEADER h = Otsake(0);
  h.nPages = 2;
  h.ppsp = tuntematon;
  EXPECT_EQ(-1, PropertySheet(&h));
  EXPECT_FALSE(ajettu);
  EXPECT_TRUE(kuultu.empty());
}

// A page that finds on set-active that it cannot be shown presses Finish (posted).
TEST_F(Ominaisuussivut, SivunPainamaFinishPaattaaSivuston) {
  vastaukset[1].toimi = [](HWND page, UINT code) {
    if (code == PSN_SETACTIVE) PropSheet_PressButton(GetParent(page), PSBTN_FINISH);
  };
  // At the start: the loop takes the posted press before any script.
  bool ajettu = false;
  EXPECT_EQ(1, Nayta(1, [&](HWND) { ajettu = true; }));
  EXPECT_FALSE(ajettu);
  EXPECT_EQ((V{"B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "B:APPLY1", "B:DESTROY"}), kuultu);

  // On a change of page: the press waits for the loop.
  kuultu.clear();
  HWND sheet = nullptr;
  EXPECT_EQ(1, Nayta(0, [&](HWND s) {
              sheet = s;
              ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
              EXPECT_TRUE(IsWindowVisible(s));
              pftest::Pump();
              EXPECT_FALSE(IsWindowVisible(s));
            }));
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1",
               "B:APPLY1", "A:DESTROY", "B:DESTROY"}),
            kuultu);
  EXPECT_FALSE(IsWindow(sheet));
}

// A page's button opens another sheet; the outer one waits, disabled, and works on afterwards.
TEST_F(Ominaisuussivut, SivustoSivustonSisalla) {
  INT_PTR sisempi = -2;
  bool ulompiPoissa = false;
  vastaukset[0].toimi = [&](HWND page, UINT code) {
    if (code != IDC_AVAA) return;
    const PROPSHEETPAGE sivut[] = {kSivut[2]};
    PROPSHEETHEADER h = Otsake(0);
    h.nPages = 1;
    h.ppsp = sivut;
    h.hwndParent = page;
    pftest::OnDialog("SIVUKOE_C", [&](HWND s) {
      ulompiPoissa = !IsWindowEnabled(GetParent(page));
      EXPECT_EQ(33, alkuarvo[2]);
      pftest::Click(s, IDOK);
    });
    sisempi = PropertySheet(&h);
  };
  INT_PTR ulompi = Nayta(0, [](HWND s) {
    pftest::Click(Sivuikkuna(s, 0), IDC_AVAA);
    EXPECT_TRUE(IsWindowEnabled(s));
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    pftest::Click(s, IDOK);
  });
  EXPECT_EQ(1, sisempi);
  EXPECT_TRUE(ulompiPoissa);
  EXPECT_EQ(1, ulompi);
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "C:INIT", "C:SETACTIVE", "C:KILLACTIVE", "C:APPLY1", "C:DESTROY",
               "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1", "B:APPLY1", "A:DESTROY",
               "B:DESTROY"}),
            kuultu);
}

TEST_F(Ominaisuussivut, Kuva) {
  std::string polku;
  Nayta(0, [&](HWND s) {
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    SetDlgItemText(Sivuikkuna(s, 1), IDC_NIMI, "Väliaika 1");
    PropSheet_Changed(s, Sivuikkuna(s, 1));
    pftest::Pump();
    polku = pftest::SavePicture(s, "propsheet");
    // What the picture shows: the second page in front with the typed name,
    // the first hidden, Apply enabled, the page and its field inside the sheet.
    HWND sivu = Sivuikkuna(s, 1);
    EXPECT_EQ(1, Nakyva(s));
    EXPECT_EQ(sivu, PropSheet_GetCurrentPageHwnd(s));
    EXPECT_TRUE(IsWindowVisible(sivu));
    EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 0)));
    char nimi[32] = "";
    GetDlgItemText(sivu, IDC_NIMI, nimi, sizeof nimi);
    EXPECT_STREQ("V\xE4liaika 1", nimi);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(s, ID_APPLY_NOW)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(s, IDOK)));
    RECT alue{};
    GetClientRect(s, &alue);
    const RECT paikka = pftest::RectIn(sivu, s);
    EXPECT_GE(paikka.left, 0);
    EXPECT_GE(paikka.top, 0);
    EXPECT_LE(paikka.right, alue.right);
    EXPECT_LE(paikka.bottom, alue.bottom);
    EXPECT_GT(paikka.right - paikka.left, 0);
    EXPECT_GT(paikka.bottom - paikka.top, 0);
    const RECT kentta = pftest::RectIn(GetDlgItem(sivu, IDC_NIMI), s);
    EXPECT_GE(kentta.left, paikka.left);
    EXPECT_GE(kentta.top, paikka.top);
    EXPECT_LE(kentta.right, paikka.right);
    EXPECT_LE(kentta.bottom, paikka.bottom);
    // The buttons lie below the page, inside the sheet.
    const RECT ok = pftest::RectIn(GetDlgItem(s, IDOK), s);
    EXPECT_GE(ok.top, paikka.bottom);
    EXPECT_LE(ok.bottom, alue.bottom);
    // The field's text is drawn: inside its frame more than the few pixels
    // an empty field shows (its cursor).
    const RECT sisus{kentta.left + 3, kentta.top + 3, kentta.right - 3, kentta.bottom - 3};
    EXPECT_GT(pftest::ShownInk(s, sisus), 40);
    SetDlgItemText(sivu, IDC_NIMI, "");
    pftest::Pump();
    EXPECT_LT(pftest::ShownInk(s, sisus), 40);
    pftest::Click(s, IDCANCEL);
  });
  EXPECT_FALSE(polku.empty());
}

// ---- Lifetime and re-entry ----------------------------------------------------------------

// A page that closes the whole sheet in the middle of OK: the sheet has not
// stored its pages (the last one did not answer), the result is 0.
TEST_F(Ominaisuussivut, SivuTuhoaaSivustonKeskenOkn) {
  HWND sheet = nullptr;
  vastaukset[2].toimi = [](HWND page, UINT code) {
    if (code == PSN_APPLY) DestroyWindow(GetParent(page));
  };
  INT_PTR tulos = Nayta(0, [&](HWND s) {
    sheet = s;
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 2));
    pftest::Click(s, IDOK);
  });
  EXPECT_EQ(0, tulos);
  EXPECT_FALSE(IsWindow(sheet));
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "C:INIT", "C:SETACTIVE", "C:KILLACTIVE", "A:APPLY1",
               "C:APPLY1", "A:RESET0", "C:RESET0", "A:DESTROY", "C:DESTROY"}),
            kuultu);
}

// A page that goes away when asked to show itself: the view stays where it
// was, and a new visit makes the page again.
TEST_F(Ominaisuussivut, SivuTuhoaaItsensa) {
  int kerta = 0;
  vastaukset[1].toimi = [&](HWND page, UINT code) {
    if (code == PSN_SETACTIVE && ++kerta == 1) DestroyWindow(page);
  };
  INT_PTR tulos = Nayta(0, [](HWND s) {
    EXPECT_EQ(FALSE, PropSheet_SetCurSel(s, 1));
    EXPECT_EQ(0, Nakyva(s));
    EXPECT_EQ(nullptr, Sivuikkuna(s, 1));
    EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 0)));
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    EXPECT_EQ(1, Nakyva(s));
    pftest::Click(s, IDOK);
  });
  EXPECT_EQ(1, tulos);
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:DESTROY", "A:KILLACTIVE",
               "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:APPLY1", "B:APPLY1", "A:DESTROY", "B:DESTROY"}),
            kuultu);
}

// A press posted while OK closes the sheet is left unheard, also by the next sheet.
TEST_F(Ominaisuussivut, SuljetulleLahetettyPainallusEiToimi) {
  vastaukset[0].toimi = [](HWND page, UINT code) {
    if (code == PSN_APPLY) PropSheet_PressButton(GetParent(page), PSBTN_CANCEL);
  };
  EXPECT_EQ(1, Nayta(0, [](HWND s) { pftest::Click(s, IDOK); }));
  pftest::Pump();
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}), kuultu);
  vastaukset[0].toimi = nullptr;
  kuultu.clear();
  EXPECT_EQ(1, Nayta(0, [](HWND s) {
              pftest::Pump();
              EXPECT_TRUE(IsWindowVisible(s));
              pftest::Click(s, IDOK);
            }));
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}), kuultu);
}

// The sheet's owner takes no input while the sheet is open, and gets it back
// however the sheet ends.
const DlgTemplate kOmistaja = {"SIVUKOE_OMISTAJA", "Omistaja", 0, 0, 100, 50, WS_CAPTION, nullptr, 0};
INT_PTR Omistaja(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(Ominaisuussivut, OmistajaOdottaaPoisKaytosta) {
  RegisterDialogTemplate(&kOmistaja);
  HWND ikkuna = CreateDialogParam(nullptr, "SIVUKOE_OMISTAJA", nullptr, Omistaja, 0);
  ASSERT_NE(nullptr, ikkuna);
  ShowWindow(ikkuna, SW_SHOW);
  for (bool tuhoaa : {false, true}) {
    vastaukset[0].toimi = [tuhoaa](HWND page, UINT code) {
      if (tuhoaa && code == PSN_KILLACTIVE) DestroyWindow(GetParent(page));
    };
    BOOL kaytossaAikana = TRUE;
    pftest::OnDialog("SIVUKOE_A", [&](HWND s) {
      kaytossaAikana = IsWindowEnabled(ikkuna);
      pftest::Click(s, IDOK);
    });
    PROPSHEETHEADER h = Otsake(0);
    h.hwndParent = ikkuna;
    EXPECT_EQ(tuhoaa ? 0 : 1, PropertySheet(&h));
    EXPECT_FALSE(kaytossaAikana);
    EXPECT_TRUE(IsWindowEnabled(ikkuna));
  }
  DestroyWindow(ikkuna);
  UnregisterDialogTemplate(&kOmistaja);
}

// A dialog that a page opens in its own apply runs its own message loop; a
// press that arrives there waits until the sheet's OK has been handled.
INT_PTR Vahvistus(HWND h, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(h, LOWORD(wParam));
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}
const DlgControl kVahvistuksenKentat[] = {{IDOK, Ctl::Button, "OK", 7, 7, 50, 14, BS_DEFPUSHBUTTON}};
const DlgTemplate kVahvistus = {"SIVUKOE_VAHVISTUS", "Vahvistus", 0, 0, 80, 30, WS_CAPTION, kVahvistuksenKentat, 1};

struct Sisakkainen {
  const char* nimi;
  UINT koodi;          // the notification of page A that opens the dialog
  UINT viesti;         // posted to the sheet just before it, with wParam:
  WPARAM painike;
  bool painaOk;        // the script presses OK (else Apply) on the sheet
  V odotettu;
  INT_PTR tulos;
};

class SisakkainenSilmukka : public Ominaisuussivut, public ::testing::WithParamInterface<Sisakkainen> {};

TEST_P(SisakkainenSilmukka, PainallusOdottaa) {
  const Sisakkainen& t = GetParam();
  RegisterDialogTemplate(&kVahvistus);
  int avattu = 0;
  vastaukset[0].toimi = [&](HWND page, UINT code) {
    if (code != t.koodi || avattu++ > 0) return;
    PostMessage(GetParent(page), t.viesti, t.painike, 0);
    pftest::OnDialog("SIVUKOE_VAHVISTUS", [](HWND d) {
      pftest::Pump();
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(IDOK, DialogBoxParam(nullptr, "SIVUKOE_VAHVISTUS", page, Vahvistus, 0));
    kuultu.push_back("A:VAHVISTETTU");
  };
  INT_PTR tulos = Nayta(0, [&](HWND s) {
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 1));
    ASSERT_EQ(TRUE, PropSheet_SetCurSel(s, 0));
    PropSheet_Changed(s, Sivuikkuna(s, 0));
    pftest::Click(s, t.painaOk ? IDOK : ID_APPLY_NOW);
    pftest::Pump();
  });
  UnregisterDialogTemplate(&kVahvistus);
  EXPECT_EQ(t.tulos, tulos);
  EXPECT_EQ(t.odotettu, kuultu);
}

const Sisakkainen kSisakkaiset[] = {
    // Cancel pressed while OK stores the pages: OK ends the sheet, Cancel is not heard.
    {"CancelOkinAikana", PSN_APPLY, PSM_PRESSBUTTON, PSBTN_CANCEL, true,
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:SETACTIVE",
       "A:KILLACTIVE", "A:APPLY1", "A:VAHVISTETTU", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    // Finish pressed while Apply stores the pages: it is done after Apply.
    {"FinishApplynAikana", PSN_APPLY, PSM_PRESSBUTTON, PSBTN_FINISH, false,
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:SETACTIVE",
       "A:KILLACTIVE", "A:APPLY0", "A:VAHVISTETTU", "B:APPLY0", "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1",
       "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    // Finish pressed while the first page is being shown: done once it is in view.
    {"FinishAvattaessa", PSN_SETACTIVE, PSM_PRESSBUTTON, PSBTN_FINISH, true,
     V{"A:INIT", "A:SETACTIVE", "A:VAHVISTETTU", "A:KILLACTIVE", "A:APPLY1", "A:DESTROY"}, 1},
    // The close box and the Cancel button likewise.
    {"SulkuruutuOkinAikana", PSN_APPLY, WM_CLOSE, 0, true,
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:SETACTIVE",
       "A:KILLACTIVE", "A:APPLY1", "A:VAHVISTETTU", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
    {"CancelPainikeApplynAikana", PSN_APPLY, WM_COMMAND, IDCANCEL, false,
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE", "A:SETACTIVE",
       "A:KILLACTIVE", "A:APPLY0", "A:VAHVISTETTU", "B:APPLY0", "A:SETACTIVE", "A:QUERYCANCEL", "A:RESET0",
       "B:RESET0", "A:DESTROY", "B:DESTROY"},
     1},
    // Cancel pressed while the page checks itself before OK.
    {"CancelKillActivenAikana", PSN_KILLACTIVE, PSM_PRESSBUTTON, PSBTN_CANCEL, true,
     V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:VAHVISTETTU", "B:INIT", "B:SETACTIVE", "B:KILLACTIVE",
       "A:SETACTIVE", "A:KILLACTIVE", "A:APPLY1", "B:APPLY1", "A:DESTROY", "B:DESTROY"},
     1},
};

void PrintTo(const Sisakkainen& t, std::ostream* os) { *os << t.nimi; }

INSTANTIATE_TEST_SUITE_P(Ominaisuussivut, SisakkainenSilmukka, ::testing::ValuesIn(kSisakkaiset),
                         [](const ::testing::TestParamInfo<Sisakkainen>& i) { return std::string(i.param.nimi); });

// A message box from kill-active or apply: the page's answer, given after the
// box, is the one the sheet reads.
TEST_F(Ominaisuussivut, ViestiruutuSivultaJaSenVastaus) {
  pftest::ScriptedResponder vastaaja;
  vastaukset[0].toimi = [](HWND page, UINT code) {
    if (code == PSN_KILLACTIVE && vastaukset[0].killActive) MessageBox(page, "Tarkista nimi", "Virhe", MB_OK);
    if (code == PSN_APPLY && vastaukset[0].apply) MessageBox(page, "Ei tallennettu", "Virhe", MB_OK);
  };
  vastaukset[0].killActive = TRUE;
  INT_PTR tulos = Nayta(0, [](HWND s) {
    pftest::Click(s, IDOK);
    EXPECT_TRUE(IsWindowVisible(s));
    vastaukset[0].killActive = FALSE;
    vastaukset[0].apply = PSNRET_INVALID;
    pftest::Click(s, IDOK);
    EXPECT_TRUE(IsWindowVisible(s));
    pftest::Click(s, IDCANCEL);
  });
  EXPECT_EQ(0, tulos);
  EXPECT_EQ((V{"Tarkista nimi", "Ei tallennettu"}), vastaaja.Texts());
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "A:KILLACTIVE", "A:APPLY1", "A:QUERYCANCEL", "A:RESET0",
               "A:DESTROY"}),
            kuultu);
}

// A click on a tab changes the page as PSM_SETCURSEL does; a refusal keeps
// the old tab in front too.
TEST_F(Ominaisuussivut, ValilehdenNapsautus) {
  INT_PTR tulos = Nayta(0, [](HWND s) {
    EXPECT_EQ(2, pftest::ClickTab(s, 2));
    EXPECT_EQ(2, Nakyva(s));
    EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 2)));
    EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 0)));
    vastaukset[2].killActive = TRUE;
    EXPECT_EQ(2, pftest::ClickTab(s, 1));
    vastaukset[2].killActive = FALSE;
    vastaukset[0].setActive = -1;
    EXPECT_EQ(2, pftest::ClickTab(s, 0));
    EXPECT_EQ(2, Nakyva(s));
    EXPECT_TRUE(IsWindowVisible(Sivuikkuna(s, 2)));
    EXPECT_FALSE(IsWindowVisible(Sivuikkuna(s, 0)));
    EXPECT_EQ(2, pftest::ClickTab(s, 2));  // the tab in front: nothing
    pftest::Click(s, IDCANCEL);
  });
  EXPECT_EQ(0, tulos);
  EXPECT_EQ((V{"A:INIT", "A:SETACTIVE", "A:KILLACTIVE", "C:INIT", "C:SETACTIVE", "C:KILLACTIVE", "C:KILLACTIVE",
               "A:SETACTIVE", "C:QUERYCANCEL", "A:RESET0", "C:RESET0", "A:DESTROY", "C:DESTROY"}),
            kuultu);
}

}  // namespace
