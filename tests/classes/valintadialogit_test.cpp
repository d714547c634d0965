// Class selection: the class filter, the output dialogs VALINTA_BOXIT and
// VALINTA_LISTAAN and the choice of restricted classes.
#include "classes/valintadialogit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"

namespace {

// The main window has no behaviour of its own: every message gets the default handling. The tests
// need it as the owner of the dialogs and as the window handed to CmdRajaaSarjat.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The dialogs write this after the last chosen class. On the way in it ends the preselection just
// as a zero does, so a caller's array may use either.
constexpr std::int16_t LOPPU = -1;

// Fixture for tests that drive modal dialogs. A test fills the global class table, registers a
// script for a dialog template and opens the dialog. The script reads the controls into local
// strings and presses buttons while the window exists, and the expectations run after the dialog
// has returned. Class data, kind choice, front page offer and indicator light are globals, so both
// SetUp and TearDown put the switches back.
class Valintadialogit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // An ASSERT inside the base SetUp returns from that function alone, so its failure has to be
    // asked for here before the window and dialogs are built on it.
    ASSERT_FALSE(HasFatalFailure());
    Nollaa_Kytkimet();
    paaikkuna = Luo_Testi_Ikkuna("ValintaPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Valintadialogit();
  }
  void TearDown() override {
    // Scripts are dropped before the next test so that one left unused cannot answer a dialog
    // opened there.
    pftest::ClearDialogScripts();
    Nollaa_Kytkimet();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }
  // Brings the globals the dialogs read or change to a known start: both kinds of classes shown,
  // no front page offer, point classes allowed, no light held and no changes counted.
  static void Nollaa_Kytkimet() {
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    etusivun_tarjous = 0;
    vain_aikasijoitetut = false;
    // A negative value means that no light is held, so nothing is released then. Otherwise the
    // variable takes what the release returns and does not keep the old index.
    if (rajatun_sarjan_valo >= 0) rajatun_sarjan_valo = Vapauta_Merkkivalo(rajatun_sarjan_valo);
    muutoslaskuri = 0;
  }

  // A class in use at the next index with the order number, type and competitors.
  int Lisaa_Sarja(const char* koodi, int jarjestys, int tyyppi = SARJATYYPPI_NORMAALI, int urheilijoita = 0) {
    const int s = Tee_Testisarja(koodi);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function returning int. The test on the next line then keeps a failed index from being
    // written through.
    EXPECT_GT(s, 0);
    if (s > 0) {
      // An order number of zero marks a class as not in use, so callers pass numbers from 1 up.
      sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys);
      // The type replaces the whole field, which also carries the heat level and the own line-up
      // bit. A test that wants those must set them after this call.
      sarjat[s].LiputB = static_cast<std::uint32_t>(tyyppi);
      sarjat[s].Athletes = static_cast<std::uint16_t>(urheilijoita);
    }
    return s;
  }
  // Nine classes 1..9 in index order, class i with 10 * i competitors.
  void Yhdeksan_Sarjaa() {
    const char* koodit[] = {"H21", "D21", "H35", "D35", "H40", "D40", "H45", "D45", "H50"};
    // The competitor numbers make the counter text traceable to the choice: classes 2, 5 and 9
    // give 20 + 50 + 90 = 160, and all nine give 450.
    for (int i = 0; i < 9; ++i) Lisaa_Sarja(koodit[i], i + 1, SARJATYYPPI_NORMAALI, 10 * (i + 1));
  }

  // A zeroed caller's array with room for the classes plus one.
  static std::vector<std::int16_t> Kutsujan_Lista(std::vector<std::int16_t> alku = {}) {
    // Call this after the classes have been added, since the size follows their number: nine
    // classes give ten entries. The dialogs get no length and count on this room. Zeros mean an
    // empty preselection, and initial values that do not fit are left out.
    std::vector<std::int16_t> lista(static_cast<std::size_t>(Sarjojen_Maara() + 1), 0);
    for (std::size_t i = 0; i < alku.size() && i < lista.size(); ++i) lista[i] = alku[i];
    return lista;
  }
  // The entries up to and including the end mark (all of them when none).
  static std::vector<std::int16_t> Valitut(const std::vector<std::int16_t>& lista) {
    // Entries behind the end mark are cut away so that leftovers of the preselection do not
    // disturb a comparison. If the mark is missing the whole array comes back, and a comparison
    // with a shorter expected list fails.
    std::vector<std::int16_t> tulos;
    for (std::int16_t s : lista) {
      tulos.push_back(s);
      if (s == LOPPU) break;
    }
    return tulos;
  }

  // Runs one dialog from start to end and returns the value it was closed with. The array travels
  // as a bare pointer in the dialog's start parameter, so the dialog writes straight into the
  // caller's vector, which must not be resized by the script.
  INT_PTR Avaa(const char* malli, DLGPROC proseduuri, std::vector<std::int16_t>* lista,
               std::function<void(HWND)> skripti) {
    // The script has to be in place first: DialogBoxParam is modal and returns only when the
    // dialog has ended.
    pftest::OnDialog(malli, std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), malli, paaikkuna, proseduuri,
                          reinterpret_cast<LPARAM>(lista != nullptr ? lista->data() : nullptr));
  }
  // The result is the number of classes written when accepted, with 0x630000 added if the front
  // page was chosen. Cancel gives -1 and closing from the caption gives 0, which is also the
  // result of accepting an empty choice.
  INT_PTR Boxit(std::vector<std::int16_t>& lista, std::function<void(HWND)> skripti) {
    return Avaa("VALINTA_BOXIT", DlgValintaBoxit, &lista, std::move(skripti));
  }
  // Uses the same result values as the box dialog, but the array keeps the order the user made and
  // may hold the same class more than once.
  INT_PTR Listaan(std::vector<std::int16_t>& lista, std::function<void(HWND)> skripti) {
    return Avaa("VALINTA_LISTAAN", DlgValintaListaan, &lista, std::move(skripti));
  }

  static std::string Teksti(HWND dialogi, int id) {
    // Starts empty so that a control without text, or one that is missing, gives an empty string.
    // Texts longer than 127 characters would be cut.
    char teksti[128] = "";
    GetDlgItemText(dialogi, id, teksti, sizeof teksti);
    return teksti;
  }
  // The classes that have a box, with '*' after a checked one: "1*,2,3".
  static std::string Ruudut(HWND dialogi) {
    // The box of class s has the control number SVALINTA_RUUDUT + s, and a class that was filtered
    // out has no control at all. The walk goes by index, so this string does not show the class
    // order of the order numbers.
    std::string tulos;
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      if (GetDlgItem(dialogi, SVALINTA_RUUDUT + s) == nullptr) continue;
      if (!tulos.empty()) tulos += ',';
      tulos += std::to_string(s);
      if (IsDlgButtonChecked(dialogi, SVALINTA_RUUDUT + s) == BST_CHECKED) tulos += '*';
    }
    return tulos;
  }
  // The entries of a list box or combo box as codes joined by ','.
  static std::string Rivit(HWND dialogi, int id, bool yhdistelma) {
    // List boxes and combo boxes answer to different messages, hence the choice by the flag.
    // Neither text message takes a buffer length, so the codes must stay under 64 characters.
    HWND ikkuna = GetDlgItem(dialogi, id);
    const int n = static_cast<int>(SendMessage(ikkuna, yhdistelma ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    std::string tulos;
    for (int i = 0; i < n; ++i) {
      char teksti[64] = "";
      SendMessage(ikkuna, yhdistelma ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                  reinterpret_cast<LPARAM>(teksti));
      if (!tulos.empty()) tulos += ',';
      tulos += teksti;
    }
    return tulos;
  }
  static std::string Jarjestys(HWND dialogi) { return Rivit(dialogi, SVALINTA_JARJESTYS, false); }
  static std::string Kilpailun_Sarjat(HWND dialogi) { return Rivit(dialogi, SVALINTA_KILPAILUN_SARJAT, true); }
  static int Valittu_Rivi(HWND dialogi) {
    // Gives the row counted from 0, or LB_ERR (-1) when no row is selected.
    return static_cast<int>(SendDlgItemMessage(dialogi, SVALINTA_JARJESTYS, LB_GETCURSEL, 0, 0));
  }
  // Picks the class in the competition's classes and presses "Ota mukaan".
  static void Ota(HWND dialogi, int sarja) {
    // The class is looked up by the item data and not by row or text, because the row depends on
    // which classes the kind and finals boxes currently let through.
    HWND yhdistelma = GetDlgItem(dialogi, SVALINTA_KILPAILUN_SARJAT);
    const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      if (SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == sarja) {
        pftest::ChooseComboItem(dialogi, SVALINTA_KILPAILUN_SARJAT, i);
        pftest::Click(dialogi, SVALINTA_MUKAAN);
        return;
      }
    }
    // Reached when the class is filtered out or absent. The failure does not stop the script, so
    // the dialog can still be closed.
    ADD_FAILURE() << "class " << sarja << " is not listed";
  }
  static void Valitse_Rivi(HWND dialogi, int rivi) {
    // LB_SETCURSEL sends no selection notice to the dialog, so the button pressed next has to work
    // from the list box's current row.
    SendDlgItemMessage(dialogi, SVALINTA_JARJESTYS, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  }
};

// ---- The class filter -----------------------------------------------------------------

TEST_F(Valintadialogit, FilterBitsPassAndStopTheRightClasses) {
  const int s = Lisaa_Sarja("H21", 1);
  // The index must be 1 because the last check uses index 2 as one beyond the classes.
  ASSERT_EQ(s, 1);
  // The untouched class is kept as the starting point of every case.
  const Sarja perus = sarjat[s];
  // One bit for each heat level. One set holds just finals and the other just qualifiers, so the
  // same class can be tested against a set that has its level and one that does not.
  unsigned char finaalit[2] = {};
  Aseta_Eratasoon(finaalit, ERATASO_FINAALI);
  unsigned char karsinnat[2] = {};
  Aseta_Eratasoon(karsinnat, ERATASO_KARSINTA);
  // This helper replaces the whole field, while the next one adds the heat flag and the level to
  // what the class already has.
  auto tyyppi = [](int t) { return [t](Sarja& x) { x.LiputB = static_cast<std::uint32_t>(t); }; };
  auto era = [](int taso) {
    return [taso](Sarja& x) {
      x.LiputA |= SARJA_A_ERAMUOTOINEN;
      x.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    };
  };
  // A mask bit adds one condition; result 1 lets the class through and 0 stops it. Bits 0x200 and
  // 0x400 read the level set in opposite ways: with the finals set, a level 6 class is stopped by
  // 0x200 and passed by 0x400, which in turn stops level 5. Without a set, 0x200 stops nothing.
  // The cases for 0x40 sit on its limit, 47 split points passing and 48 not. In the last case a
  // virtual class with Athletes 5 is still stopped by 0x80000, as it has no members.
  const struct {
    const char* nimi;
    std::function<void(Sarja&)> muuta;
    int maski;
    const unsigned char* tasot;
    int tulos;
  } tapaukset[] = {
      {"plain class, no mask", [](Sarja&) {}, 0, nullptr, 1},
      {"0x1 stops type 0", [](Sarja&) {}, 0x1, nullptr, 0},
      {"0x1 passes type 2", tyyppi(2), 0x1, nullptr, 1},
      {"0x2 stops type 0", [](Sarja&) {}, 0x2, nullptr, 0},
      {"0x2 passes type 0 with its own line-up", [](Sarja& x) { x.LiputB = SARJA_B_ERILLINEN_KOKOONPANO; }, 0x2,
       nullptr, 1},
      {"0x2 stops a relay leg", [](Sarja& x) { x.LiputB = 3; x.LiputC = SARJA_C_VIESTIN_SARJA; x.Legnumber = 2; },
       0x2, nullptr, 0},
      {"0x2 stops type 4", tyyppi(4), 0x2, nullptr, 0},
      {"0x2 stops type 14", tyyppi(14), 0x2, nullptr, 0},
      {"0x2 passes a relay team", tyyppi(3), 0x2, nullptr, 1},
      {"0x4 stops type 3", tyyppi(3), 0x4, nullptr, 0},
      {"0x4 stops a relay team by flag", [](Sarja& x) { x.LiputC = SARJA_C_VIESTIN_SARJA; }, 0x4, nullptr, 0},
      {"0x4 passes a relay leg", [](Sarja& x) { x.LiputC = SARJA_C_VIESTIN_SARJA; x.Legnumber = 1; }, 0x4,
       nullptr, 1},
      {"0x4 stops discipline 16", [](Sarja& x) { x.Sporttype_Discipline = 16; }, 0x4, nullptr, 0},
      {"0x8 stops type 15", tyyppi(15), 0x8, nullptr, 0},
      {"0x10 stops type 0", [](Sarja&) {}, 0x10, nullptr, 0},
      {"0x10 passes type 15", tyyppi(15), 0x10, nullptr, 1},
      {"0x20 stops type 1", tyyppi(1), 0x20, nullptr, 0},
      {"0x20 passes type 2", tyyppi(2), 0x20, nullptr, 1},
      {"0x40 stops no splits, one lap", [](Sarja& x) { x.TotalLaps = 1; }, 0x40, nullptr, 0},
      {"0x40 passes two laps", [](Sarja& x) { x.TotalLaps = 2; }, 0x40, nullptr, 1},
      {"0x40 passes 47 split points", [](Sarja& x) { x.Intermedpoints = 47; }, 0x40, nullptr, 1},
      {"0x40 stops 48 split points", [](Sarja& x) { x.Intermedpoints = 48; }, 0x40, nullptr, 0},
      {"0x40 stops a relay with 48 points", [](Sarja& x) { x.LiputB = 3; x.Intermedpoints = 48; }, 0x40, nullptr, 0},
      {"0x40 passes a relay", tyyppi(3), 0x40, nullptr, 1},
      {"0x80 stops a heat class", era(2), 0x80, nullptr, 0},
      {"0x100 stops a class without heats", [](Sarja&) {}, 0x100, nullptr, 0},
      {"0x100 passes a heat class", era(2), 0x100, nullptr, 1},
      {"0x200 stops a final with finals in the set", era(6), 0x200, finaalit, 0},
      {"0x200 passes a final with qualifiers in the set", era(6), 0x200, karsinnat, 1},
      {"0x200 without a set passes", era(6), 0x200, nullptr, 1},
      {"0x400 passes a final", era(6), 0x400, finaalit, 1},
      {"0x400 stops a semi-final", era(5), 0x400, finaalit, 0},
      {"0x400 passes a qualifier in its set", era(1), 0x400, karsinnat, 1},
      {"0x400 passes a class without heats", [](Sarja&) {}, 0x400, finaalit, 1},
      {"0x800 stops type 1", tyyppi(1), 0x800, nullptr, 0},
      {"0x1000 stops family 10", [](Sarja& x) { x.Sporttype_Family = 10; }, 0x1000, nullptr, 0},
      {"0x1000 passes family 1", [](Sarja& x) { x.Sporttype_Family = 1; }, 0x1000, nullptr, 1},
      {"0x2000 stops a plain class", [](Sarja&) {}, 0x2000, nullptr, 0},
      {"0x2000 passes FIS", [](Sarja& x) { x.LiputA = SARJA_A_ON_FIS_SARJA; }, 0x2000, nullptr, 1},
      {"0x2000 passes Ski Classic", [](Sarja& x) { x.LiputC = SARJA_C_SKI_CLASSIC; }, 0x2000, nullptr, 1},
      {"0x4000 stops Ski Classic", [](Sarja& x) { x.LiputC = SARJA_C_SKI_CLASSIC; }, 0x4000, nullptr, 0},
      {"0x4000 passes a plain class", [](Sarja&) {}, 0x4000, nullptr, 1},
      {"0x8000 stops no shooting places", [](Sarja& x) { x.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT; },
       0x8000, nullptr, 0},
      {"0x8000 passes two shooting places",
       [](Sarja& x) { x.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT; x.ClassPenaltyPoints = 2; }, 0x8000,
       nullptr, 1},
      {"0x10000 stops without own line-up", [](Sarja&) {}, 0x10000, nullptr, 0},
      {"0x10000 passes own line-up", [](Sarja& x) { x.LiputB = SARJA_B_ERILLINEN_KOKOONPANO; }, 0x10000, nullptr,
       1},
      {"0x20000 stops a leg", [](Sarja& x) { x.Legnumber = 2; }, 0x20000, nullptr, 0},
      {"0x20000 stops type 4", tyyppi(4), 0x20000, nullptr, 0},
      {"0x20000 passes a leg run apart", [](Sarja& x) { x.Legnumber = 2; x.LiputC = SARJA_C_OSUUDET_ERILLAAN; },
       0x20000, nullptr, 1},
      {"0x40000 stops a restricted class", [](Sarja& x) { x.LiputA = SARJA_A_RAJATTU; }, 0x40000, nullptr, 0},
      {"0x80000 stops an empty class", [](Sarja&) {}, 0x80000, nullptr, 0},
      {"0x80000 passes a class with competitors", [](Sarja& x) { x.Athletes = 1; }, 0x80000, nullptr, 1},
      {"0x80000 stops a virtual class without members", [](Sarja& x) { x.LiputB = 15; x.Athletes = 5; }, 0x80000,
       nullptr, 0},
  };
  for (const auto& t : tapaukset) {
    // Without this, the flags of earlier cases would pile up in the class and a case could pass or
    // fail for a condition that is not its own.
    sarjat[s] = perus;
    t.muuta(sarjat[s]);
    // The case name is printed on failure, as all the cases share this line.
    EXPECT_EQ(Sarja_Suodattimessa(s, t.maski, t.tasot), t.tulos) << t.nimi;
  }
  sarjat[s] = perus;
  // Mask 0 sets no conditions, so a result of 0 here and below comes from the class itself: not in
  // use, or past the end of the table.
  sarjat[s].Seqno = 0;
  EXPECT_EQ(Sarja_Suodattimessa(s, 0, nullptr), 0) << "a class not in use";
  EXPECT_EQ(Sarja_Suodattimessa(2, 0, nullptr), 0) << "beyond the classes";
}

// Level L lives in byte L / 8 as the bit 0x80 >> (L % 8). Level 0 gives 0x80 and level 6 gives
// 0x02, together 0x82 in the first byte; level 9 gives 0x40 in the second. The call adds to the
// set, so earlier levels stay.
TEST_F(Valintadialogit, HeatLevelSetHasLevelLAtTheHighBitOfItsByte) {
  unsigned char tasot[2] = {};
  Aseta_Eratasoon(tasot, 6);
  Aseta_Eratasoon(tasot, 0);
  Aseta_Eratasoon(tasot, 9);
  EXPECT_EQ(tasot[0], 0x82);
  EXPECT_EQ(tasot[1], 0x40);
}

// The switch works apart from the mask: with mask 0 the point class goes from 1 to 0 once it is
// set. Both dialogs are opened as well, to show that their contents obey it.
TEST_F(Valintadialogit, TimeRankedOnlyLeavesPointClassesOutOfGridsAndLists) {
  const int aika = Lisaa_Sarja("H21", 1), pisteet = Lisaa_Sarja("D21", 2);
  // This flag is what makes H21 a time-ranked class. D21 goes without it and stands for the point
  // classes.
  sarjat[aika].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  EXPECT_EQ(Sarja_Suodattimessa(pisteet, 0, nullptr), 1);
  vain_aikasijoitetut = true;
  EXPECT_EQ(Sarja_Suodattimessa(pisteet, 0, nullptr), 0);
  EXPECT_EQ(Sarja_Suodattimessa(aika, 0, nullptr), 1);
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::string ruudut, sarjalista;
  Boxit(lista, [&](HWND dlg) { ruudut = Ruudut(dlg); });
  Listaan(lista, [&](HWND dlg) { sarjalista = Kilpailun_Sarjat(dlg); });
  EXPECT_EQ(ruudut, "1");
  EXPECT_EQ(sarjalista, "H21");
}

// ---- VALINTA_BOXIT ----------------------------------------------------------------------

TEST_F(Valintadialogit, ZeroedArrayOpensEmptyAndAcceptingGivesOnlyTheEndMark) {
  Yhdeksan_Sarjaa();
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::string ruudut, laskuri;
  const INT_PTR tulos = Boxit(lista, [&](HWND dlg) {
    ruudut = Ruudut(dlg);
    laskuri = Teksti(dlg, SVALINTA_LASKURI);
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(ruudut, "1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(laskuri, "Valinta sisältää 0 urheilijaa");
  // The result 0 alone does not tell accepting from closing at the caption. The end mark does,
  // since the array held zeros before and closing leaves it alone.
  EXPECT_EQ(lista[0], LOPPU);
}

// The order of the result must come from the order numbers, neither from the clicks nor from the
// indexes. The boxes are clicked as 5, 2, 9; with plain numbering the result is 2, 5, 9, and when
// class 9 has the first order number it is 9, 2, 5.
TEST_F(Valintadialogit, ChosenClassesComeBackInClassOrder) {
  const struct {
    const char* nimi;
    int ysin_jarjestys;  // order number of class 9
    bool etusivu;
    INT_PTR tulos;
    std::vector<std::int16_t> valitut;
  } tapaukset[] = {
      {"class order by index", 9, false, 3, {2, 5, 9, LOPPU}},
      {"with the front page", 9, true, 0x630000 + 3, {2, 5, 9, LOPPU}},
      {"class 9 first in class order", 0, false, 3, {9, 2, 5, LOPPU}},
  };
  for (const auto& t : tapaukset) {
    // The tables are made anew for each case so that the nine classes get indexes 1 to 9 again and
    // are not added behind the previous ones.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Yhdeksan_Sarjaa();
    // The 0 in the case table is a sign for "first" and is never stored, since a class with order
    // number 0 would be out of use. Class 9 gets 1 instead.
    sarjat[9].Seqno = static_cast<std::int16_t>(t.ysin_jarjestys == 0 ? 1 : t.ysin_jarjestys);
    if (t.ysin_jarjestys == 0) {
      // Classes 1 to 8 move to 2 to 9, which keeps the order numbers unique after class 9 has
      // taken the first.
      for (int i = 1; i <= 8; ++i) sarjat[i].Seqno = static_cast<std::int16_t>(i + 1);
    }
    etusivun_tarjous = t.etusivu ? 1 : 0;
    std::vector<std::int16_t> lista = Kutsujan_Lista();
    std::string laskuri;
    const INT_PTR tulos = Boxit(lista, [&](HWND dlg) {
      pftest::Click(dlg, SVALINTA_RUUDUT + 5);
      pftest::Click(dlg, SVALINTA_RUUDUT + 2);
      pftest::Click(dlg, SVALINTA_RUUDUT + 9);
      if (t.etusivu) pftest::Click(dlg, SVALINTA_ETUSIVU);
      laskuri = Teksti(dlg, SVALINTA_LASKURI);
      pftest::Click(dlg, SVALINTA_HYVAKSY);
    });
    // The front page is reported in the upper part of the value and the number of classes in the
    // lower: 0x630000 + 3. The array is the same with or without it.
    EXPECT_EQ(tulos, t.tulos) << t.nimi;
    EXPECT_EQ(Valitut(lista), t.valitut) << t.nimi;
    EXPECT_EQ(laskuri, "Valinta sisältää 160 urheilijaa") << t.nimi;
    // The offer holds for one opening, so a later dialog does not show the front page box unless
    // it is offered again.
    EXPECT_EQ(etusivun_tarjous, 0) << t.nimi;
  }
}

// Shows where reading the preselection ends and that leaving writes nothing. In {5, 9, 0, 3} the
// zero ends it, so class 3 stays unchecked and the count is 50 + 90 = 140. In {3, -1, 4} the end
// mark does the same. Class 40 is past the nine classes and adds neither a box nor competitors, so
// the 40 counted there belong to class 4.
TEST_F(Valintadialogit, PreselectionIsCheckedAndLeavingKeepsTheArray) {
  Yhdeksan_Sarjaa();
  const struct {
    const char* nimi;
    std::vector<std::int16_t> alku;
    std::function<void(HWND)> poistu;
    INT_PTR tulos;
    const char* ruudut;
    const char* laskuri;
  } tapaukset[] = {
      {"cancelled", {5, 9, 0, 3}, [](HWND dlg) { pftest::Click(dlg, IDCANCEL); }, -1, "1,2,3,4,5*,6,7,8,9*",
       "Valinta sisältää 140 urheilijaa"},
      {"closed from the caption", {3, LOPPU, 4}, [](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); }, 0,
       "1,2,3*,4,5,6,7,8,9", "Valinta sisältää 30 urheilijaa"},
      {"a class not in use has no box", {4, 40, 0}, [](HWND dlg) { pftest::Click(dlg, IDCANCEL); }, -1,
       "1,2,3,4*,5,6,7,8,9", "Valinta sisältää 40 urheilijaa"},
  };
  for (const auto& t : tapaukset) {
    std::vector<std::int16_t> lista = Kutsujan_Lista(t.alku);
    // The whole array is compared afterwards, including the entries behind the terminator.
    const std::vector<std::int16_t> ennen = lista;
    std::string ruudut, laskuri;
    const INT_PTR tulos = Boxit(lista, [&](HWND dlg) {
      ruudut = Ruudut(dlg);
      laskuri = Teksti(dlg, SVALINTA_LASKURI);
      pftest::Click(dlg, SVALINTA_RUUDUT + 1);  // a change that leaving forgets
      t.poistu(dlg);
    });
    EXPECT_EQ(tulos, t.tulos) << t.nimi;
    EXPECT_EQ(ruudut, t.ruudut) << t.nimi;
    EXPECT_EQ(laskuri, t.laskuri) << t.nimi;
    EXPECT_EQ(lista, ennen) << t.nimi;
  }
}

// Classes 3, 4 and 8 are complete. SVALINTA_KESKEN only takes marks away: of 1, 3 and 4 it leaves
// 3 and 4, 30 + 40 = 70. SVALINTA_VALMIIT sets the marks anew, dropping 2 and adding 8, which
// makes 150. SVALINTA_KAIKKI marks each class that has a box, 450 - 70 = 380 as class 7 is out.
// SVALINTA_JOKAINEN clears them all.
TEST_F(Valintadialogit, MarkingButtonsFollowTheCompleteClasses) {
  Yhdeksan_Sarjaa();
  sarjat[3].LiputA |= SARJA_A_VALMIS;
  sarjat[4].LiputA |= SARJA_A_VALMIS;
  sarjat[8].LiputA |= SARJA_A_VALMIS;
  // The class keeps its index but gets no box, leaving a gap between 6 and 8. The walk over the
  // classes must go on past it to reach 8 and 9.
  sarjat[7].Seqno = 0;  // not in use
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::vector<std::string> vaiheet;
  const INT_PTR tulos = Boxit(lista, [&](HWND dlg) {
    auto kirjaa = [&] { vaiheet.push_back(Ruudut(dlg) + " " + Teksti(dlg, SVALINTA_LASKURI)); };
    pftest::Click(dlg, SVALINTA_RUUDUT + 1);
    pftest::Click(dlg, SVALINTA_RUUDUT + 3);
    pftest::Click(dlg, SVALINTA_RUUDUT + 4);
    pftest::Click(dlg, SVALINTA_KESKEN);  // keeps the complete ones of the marks
    kirjaa();
    pftest::Click(dlg, SVALINTA_RUUDUT + 2);
    pftest::Click(dlg, SVALINTA_VALMIIT);  // exactly the complete ones
    kirjaa();
    pftest::Click(dlg, SVALINTA_KAIKKI);
    kirjaa();
    pftest::Click(dlg, SVALINTA_JOKAINEN);
    kirjaa();
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  ASSERT_EQ(vaiheet.size(), 4u);
  EXPECT_EQ(vaiheet[0], "1,2,3*,4*,5,6,8,9 Valinta sisältää 70 urheilijaa");
  EXPECT_EQ(vaiheet[1], "1,2,3*,4*,5,6,8*,9 Valinta sisältää 150 urheilijaa");
  EXPECT_EQ(vaiheet[2], "1*,2*,3*,4*,5*,6*,8*,9* Valinta sisältää 380 urheilijaa");
  // Clearing leaves the counter blank, unlike opening with nothing chosen, where it says 0. The
  // trailing space comes from the joining in the script.
  EXPECT_EQ(vaiheet[3], "1,2,3,4,5,6,8,9 ");
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(lista[0], LOPPU);
}

TEST_F(Valintadialogit, FrontPageBoxOnlyWhenOfferedAndTheOfferIsTakenBack) {
  Yhdeksan_Sarjaa();
  for (int tarjous : {0, 1}) {
    etusivun_tarjous = tarjous;
    std::vector<std::int16_t> lista = Kutsujan_Lista();
    bool boxit_nakyy = false, listaan_nakyy = false;
    // Visibility is read inside the script because the control is gone once the dialog has ended.
    // IsWindowVisible also requires that the dialog itself is shown.
    Boxit(lista, [&](HWND dlg) { boxit_nakyy = IsWindowVisible(GetDlgItem(dlg, SVALINTA_ETUSIVU)); });
    EXPECT_EQ(etusivun_tarjous, 0);
    // Opening the first dialog took the offer back, so it has to be made again for the second.
    etusivun_tarjous = tarjous;
    Listaan(lista, [&](HWND dlg) { listaan_nakyy = IsWindowVisible(GetDlgItem(dlg, SVALINTA_ETUSIVU)); });
    EXPECT_EQ(etusivun_tarjous, 0);
    EXPECT_EQ(boxit_nakyy, tarjous == 1);
    EXPECT_EQ(listaan_nakyy, tarjous == 1);
  }
}

// 1 H21 normal, 2 SEURA club total, 3 VIESTI relay team, 4 V-1 its leg, 5 YHD virtual.
TEST_F(Valintadialogit, KindBoxesRebuildTheGridUnchecked) {
  Lisaa_Sarja("H21", 1);
  Lisaa_Sarja("SEURA", 2, SARJATYYPPI_JOUKKUE);
  const int viesti = Lisaa_Sarja("VIESTI", 3, SARJATYYPPI_VIESTIJOUKKUE);
  const int osuus = Lisaa_Sarja("V-1", 4, SARJATYYPPI_NORMAALI);
  // The relay team and its leg carry the same relay flag and differ by the leg number. That number
  // puts the leg among the individual classes, while the team counts as a team class.
  sarjat[viesti].LiputC = SARJA_C_VIESTIN_SARJA;
  sarjat[osuus].LiputC = SARJA_C_VIESTIN_SARJA;
  sarjat[osuus].Legnumber = 1;
  Lisaa_Sarja("YHD", 5, SARJATYYPPI_VIRTUAALI);
  // The dialog takes its kind boxes from this global when it opens and writes each change back to
  // it.
  sarjalajien_valinta = NAYTA_JOUKKUEET;
  // Class 1 is preselected although its kind is hidden at first. It gets no box then, and it is
  // unchecked when the individual classes appear.
  std::vector<std::int16_t> lista = Kutsujan_Lista({1, 2, 0});
  std::vector<std::string> vaiheet;
  std::vector<int> valinnat;
  Boxit(lista, [&](HWND dlg) {
    auto kirjaa = [&] {
      vaiheet.push_back(Ruudut(dlg) + (IsDlgButtonChecked(dlg, SVALINTA_YKSILOSARJAT) ? " Y" : " -") +
                        (IsDlgButtonChecked(dlg, SVALINTA_JOUKKUEET) ? "J" : "-"));
      valinnat.push_back(sarjalajien_valinta);
    };
    kirjaa();
    pftest::Click(dlg, SVALINTA_YKSILOSARJAT);  // both shown
    kirjaa();
    pftest::Click(dlg, SVALINTA_RUUDUT + 4);
    pftest::Click(dlg, SVALINTA_JOUKKUEET);  // individual only
    kirjaa();
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  ASSERT_EQ(vaiheet.size(), 3u);
  // The virtual class 5 is listed under either kind: here with teams alone, and in the last stage
  // with individual classes alone. The marks on 2 and later on 4 do not survive a rebuild.
  EXPECT_EQ(vaiheet[0], "2*,3,5 -J");
  EXPECT_EQ(vaiheet[1], "1,2,3,4,5 YJ");
  EXPECT_EQ(vaiheet[2], "1,4,5 Y-");
  EXPECT_EQ(valinnat, (std::vector<int>{2, 3, 1}));
  // The choice stays after the dialog has closed, so the next opening starts from it.
  EXPECT_EQ(sarjalajien_valinta, NAYTA_YKSILOSARJAT);
}

// ---- VALINTA_LISTAAN --------------------------------------------------------------------

TEST_F(Valintadialogit, OrderedListTakesNineThenTwoAndMovesTwoUp) {
  Yhdeksan_Sarjaa();
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::string ennen_siirtoa, laskuri;
  const INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
    // A taken class goes in after the selected row and becomes the selected one. After 9 and 2 the
    // row is therefore 1, and moving up acts on class 2.
    Ota(dlg, 9);
    Ota(dlg, 2);
    ennen_siirtoa = Jarjestys(dlg) + " " + std::to_string(Valittu_Rivi(dlg));
    pftest::Click(dlg, SVALINTA_YLOS);
    laskuri = Teksti(dlg, SVALINTA_LASKURI);
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(ennen_siirtoa, "H50,D21 1");
  EXPECT_EQ(tulos, 2);
  EXPECT_EQ(Valitut(lista), (std::vector<std::int16_t>{2, 9, LOPPU}));
  EXPECT_EQ(laskuri, "Valinta sisältää 110 urheilijaa");
}

// Follows the selected row through each button. Taking D21 puts it after row 0 and selects row 1;
// two moves up end at row 0; removing the last row selects the first again. The last D21 then
// lands right after the other one, and the counter adds its 20 twice: 20 + 20 + 30 = 70.
TEST_F(Valintadialogit, OrderedListInsertsAfterTheSelectedAndCountsTwice) {
  Yhdeksan_Sarjaa();
  std::vector<std::int16_t> lista = Kutsujan_Lista({3, 1, 0});
  std::vector<std::string> vaiheet;
  INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
    auto kirjaa = [&] {
      vaiheet.push_back(Jarjestys(dlg) + " " + std::to_string(Valittu_Rivi(dlg)) + " " +
                        Teksti(dlg, SVALINTA_LASKURI));
    };
    kirjaa();  // the preselection in its order, the first selected
    Ota(dlg, 2);  // after H35
    kirjaa();
    pftest::Click(dlg, SVALINTA_YLOS);
    pftest::Click(dlg, SVALINTA_YLOS);  // not past the top
    kirjaa();
    // Selects the bottom row so that the move down has nowhere to go. List and selection must both
    // stay as they were.
    Valitse_Rivi(dlg, 2);
    pftest::Click(dlg, SVALINTA_ALAS);  // not past the bottom
    kirjaa();
    pftest::Click(dlg, SVALINTA_POISTA);  // H21 goes, the first is selected
    kirjaa();
    Ota(dlg, 2);  // taken twice
    kirjaa();
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  ASSERT_EQ(vaiheet.size(), 6u);
  EXPECT_EQ(vaiheet[0], "H35,H21 0 Valinta sisältää 40 urheilijaa");
  EXPECT_EQ(vaiheet[1], "H35,D21,H21 1 Valinta sisältää 60 urheilijaa");
  EXPECT_EQ(vaiheet[2], "D21,H35,H21 0 Valinta sisältää 60 urheilijaa");
  EXPECT_EQ(vaiheet[3], "D21,H35,H21 2 Valinta sisältää 60 urheilijaa");
  EXPECT_EQ(vaiheet[4], "D21,H35 0 Valinta sisältää 50 urheilijaa");
  EXPECT_EQ(vaiheet[5], "D21,D21,H35 1 Valinta sisältää 70 urheilijaa");
  EXPECT_EQ(tulos, 3);
  EXPECT_EQ(Valitut(lista), (std::vector<std::int16_t>{2, 2, 3, LOPPU}));
}

// The same class may be taken any number of times, so the list on screen can outgrow the array.
// Four takes of H21 count 4 * 5 = 20 competitors, but two classes and the end mark are all that
// fit, and the result is the number written, 2, not the number listed.
TEST_F(Valintadialogit, OrderedListWritesNoMoreThanTheArrayHolds) {
  Lisaa_Sarja("H21", 1, SARJATYYPPI_NORMAALI, 5);
  Lisaa_Sarja("D21", 2, SARJATYYPPI_NORMAALI, 7);
  // Exactly the room the contract gives: two classes and the end mark.
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  ASSERT_EQ(lista.size(), 3u);
  std::string laskuri;
  const INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
    for (int i = 0; i < 4; ++i) Ota(dlg, 1);
    laskuri = Teksti(dlg, SVALINTA_LASKURI);
    // Putting the list in code order must not bring in D21: only an empty list is filled with all
    // the classes.
    pftest::Click(dlg, SVALINTA_TUVISKO);
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(laskuri, "Valinta sisältää 20 urheilijaa");
  EXPECT_EQ(tulos, 2);
  EXPECT_EQ(lista, (std::vector<std::int16_t>{1, 1, LOPPU}));
}

// An array with no end mark in its room: the dialogs read and write only the
// number of classes plus one entries, whatever lies behind them.
TEST_F(Valintadialogit, AFullArrayIsReadAndWrittenOnlyWithinItsRoom) {
  Yhdeksan_Sarjaa();
  ASSERT_EQ(Sarjojen_Maara(), 9);
  // Ten entries of room, all classes; behind them class 4 and a zero.
  const std::vector<std::int16_t> alku = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 4, 0};
  // A copy, since accepting writes into it while the later cases need the original contents again.
  std::vector<std::int16_t> lista = alku;
  std::string ruudut;
  EXPECT_EQ(Boxit(lista,
                  [&](HWND dlg) {
                    ruudut = Ruudut(dlg);
                    pftest::Click(dlg, IDCANCEL);
                  }),
            -1);
  // Class 4 is the eleventh entry. A check mark on it would mean that the dialog had read past its
  // ten.
  EXPECT_EQ(ruudut, "1*,2*,3,4,5,6,7,8,9");
  EXPECT_EQ(lista, alku);
  EXPECT_EQ(Boxit(lista,
                  [](HWND dlg) {
                    pftest::Click(dlg, SVALINTA_KAIKKI);
                    pftest::Click(dlg, SVALINTA_HYVAKSY);
                  }),
            9);
  // Nine classes and the end mark fill the ten entries exactly, and the 4 and 0 behind them are as
  // before.
  EXPECT_EQ(lista, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, LOPPU, 4, 0}));

  // All ten entries are listed but one must give way to the end mark. Accepted at once, the tenth,
  // a 2, falls off. With code order the cut comes before the sorting: the first nine hold four 2s
  // and five 1s, which is what is written. Sorting all ten first would have left five 2s and four
  // 1s.
  const struct {
    const char* nimi;
    bool tuvisko;
    std::vector<std::int16_t> tulos;
  } tapaukset[] = {
      {"accepted at once", false, {1, 2, 1, 2, 1, 2, 1, 2, 1, LOPPU, 4, 0}},
      {"code order first", true, {2, 2, 2, 2, 1, 1, 1, 1, 1, LOPPU, 4, 0}},
  };
  for (const auto& t : tapaukset) {
    // Each case needs the array without an end mark, and the previous run has written one.
    lista = alku;
    std::string jarjestys;
    const INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
      jarjestys = Jarjestys(dlg);
      if (t.tuvisko) pftest::Click(dlg, SVALINTA_TUVISKO);
      pftest::Click(dlg, SVALINTA_HYVAKSY);
    });
    EXPECT_EQ(jarjestys, "H21,D21,H21,D21,H21,D21,H21,D21,H21,D21") << t.nimi;
    EXPECT_EQ(tulos, 9) << t.nimi;
    EXPECT_EQ(lista, t.tulos) << t.nimi;
  }
  // A negative entry ends the preselection as a zero does.
  lista = Kutsujan_Lista({3, LOPPU, 4});
  std::string jarjestys;
  EXPECT_EQ(Listaan(lista,
                    [&](HWND dlg) {
                      jarjestys = Jarjestys(dlg);
                      pftest::Click(dlg, SVALINTA_EI_MUUTETA);
                    }),
            -1);
  EXPECT_EQ(jarjestys, "H35");
}

// Codes beginning with D, N, T or W come first, and within both groups the order is by code: N21,
// W35, then H35, M21. Plain alphabetical order would have put H35 and M21 before N21. The
// competitor numbers 1, 2, 4 and 8 sum to 15, so a class lost or doubled in the sorting would
// change the counter.
TEST_F(Valintadialogit, CodeOrderPutsDNTAndWCodesFirst) {
  Lisaa_Sarja("M21", 1, SARJATYYPPI_NORMAALI, 1);
  Lisaa_Sarja("N21", 2, SARJATYYPPI_NORMAALI, 2);
  Lisaa_Sarja("H35", 3, SARJATYYPPI_NORMAALI, 4);
  Lisaa_Sarja("W35", 4, SARJATYYPPI_NORMAALI, 8);
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::vector<std::string> vaiheet;
  std::int16_t tyhjennetty = 0;
  const INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
    pftest::Click(dlg, SVALINTA_VALITSE_KAIKKI);
    vaiheet.push_back(Jarjestys(dlg));
    pftest::Click(dlg, SVALINTA_TUVISKO);
    vaiheet.push_back(Jarjestys(dlg) + " " + Teksti(dlg, SVALINTA_LASKURI));
    pftest::Click(dlg, SVALINTA_TYHJAA);
    // Read while the dialog is still open: emptying the list puts the end mark into the caller's
    // array at once, without waiting for the accept button.
    tyhjennetty = lista[0];
    vaiheet.push_back(Jarjestys(dlg));
    pftest::Click(dlg, SVALINTA_TUVISKO);  // an empty list takes every class
    vaiheet.push_back(Jarjestys(dlg));
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  ASSERT_EQ(vaiheet.size(), 4u);
  EXPECT_EQ(vaiheet[0], "M21,N21,H35,W35");
  EXPECT_EQ(vaiheet[1], "N21,W35,H35,M21 Valinta sisältää 15 urheilijaa");
  EXPECT_EQ(tyhjennetty, LOPPU);
  EXPECT_EQ(vaiheet[2], "");
  EXPECT_EQ(vaiheet[3], "N21,W35,H35,M21");
  EXPECT_EQ(tulos, 4);
  EXPECT_EQ(Valitut(lista), (std::vector<std::int16_t>{2, 4, 3, 1, LOPPU}));
}

// 1 H21, 2 H21-A heat level 2, 3 H21-F final, 4 SEURA club total.
TEST_F(Valintadialogit, KindAndFinalsBoxesRefillTheCompetitionsClasses) {
  Lisaa_Sarja("H21", 1);
  const int alku = Lisaa_Sarja("H21-A", 2), finaali = Lisaa_Sarja("H21-F", 3);
  sarjat[alku].LiputA = SARJA_A_ERAMUOTOINEN;
  // The level is shifted to its place in the field, and the bits below it stay zero, which is the
  // normal type.
  sarjat[alku].LiputB = std::uint32_t{ERATASO_ALKUERA} << SARJA_B_ERAN_TASO_SIIRTO;
  sarjat[finaali].LiputA = SARJA_A_ERAMUOTOINEN;
  sarjat[finaali].LiputB = std::uint32_t{ERATASO_FINAALI} << SARJA_B_ERAN_TASO_SIIRTO;
  Lisaa_Sarja("SEURA", 4, SARJATYYPPI_JOUKKUE);
  std::vector<std::int16_t> lista = Kutsujan_Lista();
  std::vector<std::string> vaiheet;
  Listaan(lista, [&](HWND dlg) {
    vaiheet.push_back(Kilpailun_Sarjat(dlg));
    // Leaves out heat classes that are not finals. H21 has no heats and stays, as does the club
    // total.
    pftest::Click(dlg, SVALINTA_VAIN_FINAALIT);
    vaiheet.push_back(Kilpailun_Sarjat(dlg));
    // Takes the classes that are listed at the moment, so H21-A stays out of the selection too.
    pftest::Click(dlg, SVALINTA_VALITSE_KAIKKI);
    vaiheet.push_back(Jarjestys(dlg));
    pftest::Click(dlg, SVALINTA_JOUKKUEET);
    vaiheet.push_back(Kilpailun_Sarjat(dlg) + " " + std::to_string(sarjalajien_valinta));
    // Finals only is switched off again, then individual classes off and teams on. Both kinds are
    // off for a moment between the clicks, which the dialog allows.
    pftest::Click(dlg, SVALINTA_VAIN_FINAALIT);
    pftest::Click(dlg, SVALINTA_YKSILOSARJAT);
    pftest::Click(dlg, SVALINTA_JOUKKUEET);
    vaiheet.push_back(Kilpailun_Sarjat(dlg) + " " + std::to_string(sarjalajien_valinta));
    pftest::Click(dlg, SVALINTA_JOUKKUEET);
    vaiheet.push_back(Kilpailun_Sarjat(dlg) + " " + std::to_string(sarjalajien_valinta));
  });
  ASSERT_EQ(vaiheet.size(), 6u);
  EXPECT_EQ(vaiheet[0], "H21,H21-A,H21-F,SEURA");
  EXPECT_EQ(vaiheet[1], "H21,H21-F,SEURA");
  EXPECT_EQ(vaiheet[2], "H21,H21-F,SEURA");
  EXPECT_EQ(vaiheet[3], "H21,H21-F 1");
  EXPECT_EQ(vaiheet[4], "SEURA 2");
  // Neither kind: nothing to list.
  EXPECT_EQ(vaiheet[5], " 0");
}

// Each case first takes class 6 into the list, so there is a change to lose. The three ways of
// leaving must give back the array as it was, and accepting shows that the same change would have
// been written: 4, 6, 1, with class 6 after the selected first row.
TEST_F(Valintadialogit, OrderedListLeavingKeepsTheArray) {
  Yhdeksan_Sarjaa();
  etusivun_tarjous = 1;
  const struct {
    const char* nimi;
    std::function<void(HWND)> poistu;
    INT_PTR tulos;
  } tapaukset[] = {
      {"not changed", [](HWND dlg) { pftest::Click(dlg, SVALINTA_EI_MUUTETA); }, -1},
      {"Esc", [](HWND dlg) { pftest::PressKey(dlg, VK_ESCAPE); }, -1},
      {"caption", [](HWND dlg) { SendMessage(dlg, WM_CLOSE, 0, 0); }, 0},
      {"accepted with the front page",
       [](HWND dlg) {
         pftest::Click(dlg, SVALINTA_ETUSIVU);
         pftest::Click(dlg, SVALINTA_HYVAKSY);
       },
       0x630000 + 3},
  };
  for (const auto& t : tapaukset) {
    // Set for every case because each opening takes the offer back, and the last case needs the
    // front page box.
    etusivun_tarjous = 1;
    std::vector<std::int16_t> lista = Kutsujan_Lista({4, 1, 0});
    const std::vector<std::int16_t> ennen = lista;
    const INT_PTR tulos = Listaan(lista, [&](HWND dlg) {
      Ota(dlg, 6);
      t.poistu(dlg);
    });
    EXPECT_EQ(tulos, t.tulos) << t.nimi;
    // The ways of leaving give -1 or 0, below 0x10000. A larger value carries the front page and
    // so belongs to the accepted case, where the array has changed.
    if (t.tulos < 0x10000)
      EXPECT_EQ(lista, ennen) << t.nimi;
    else
      EXPECT_EQ(Valitut(lista), (std::vector<std::int16_t>{4, 6, 1, LOPPU})) << t.nimi;
  }
}

// ---- The restriction ---------------------------------------------------------------------

TEST_F(Valintadialogit, RestrictionHidesTeamsAndClearsTheirMarkOnAccept) {
  const int h21 = Lisaa_Sarja("H21", 1, SARJATYYPPI_NORMAALI, 3);
  const int d21 = Lisaa_Sarja("D21", 2, SARJATYYPPI_NORMAALI, 4);
  const int seura = Lisaa_Sarja("SEURA", 3, SARJATYYPPI_JOUKKUE, 5);
  const int yhd = Lisaa_Sarja("YHD", 4, SARJATYYPPI_VIRTUAALI);
  sarjat[h21].LiputA = SARJA_A_RAJATTU;
  // The club total starts out restricted although the dialog will have no box for it.
  sarjat[seura].LiputA = SARJA_A_RAJATTU;
  // Set to the opposite of what is expected, to show that the restriction dialog itself switches
  // to individual classes.
  sarjalajien_valinta = NAYTA_JOUKKUEET;
  std::string otsikko, ruudut, laskuri;
  // Starts as true so that the later false can only come from the script having run.
  bool etusivu = true;
  // The script is registered directly, without the helper, because here the command opens the
  // dialog.
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND dlg) {
    char teksti[80] = "";
    GetWindowText(dlg, teksti, sizeof teksti);
    otsikko = teksti;
    ruudut = Ruudut(dlg);
    laskuri = Teksti(dlg, SVALINTA_LASKURI);
    etusivu = IsWindowVisible(GetDlgItem(dlg, SVALINTA_ETUSIVU));
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(CmdRajaaSarjat(paaikkuna, 40267, 0, 0), 0);
  EXPECT_EQ(otsikko, "Sarjat, joista kilpailijoita EI haeta numerolla");
  EXPECT_EQ(sarjalajien_valinta, NAYTA_YKSILOSARJAT);
  // H21 is checked from its own flag, not from an array. The virtual class counts as individual,
  // and the club total is missing.
  EXPECT_EQ(ruudut, "1*,2,4");
  EXPECT_EQ(laskuri, "Valinta sisältää 3 urheilijaa");
  EXPECT_FALSE(etusivu);
  EXPECT_TRUE(Sarja_Rajattu(sarjat[h21]));
  EXPECT_FALSE(Sarja_Rajattu(sarjat[d21]));
  // Accepting sets the flags from the boxes, and a class without a box counts as not checked. That
  // removes the old restriction from the club total.
  EXPECT_FALSE(Sarja_Rajattu(sarjat[seura]));
  EXPECT_FALSE(Sarja_Rajattu(sarjat[yhd]));
  EXPECT_GT(muutoslaskuri, 0);
  // Only the class whose flag changed is marked changed.
  ASSERT_NE(muutetut_sarjat, nullptr);
  // H21 was restricted before and after, so it is not marked. A class is marked only when its flag
  // turns, here from set to clear.
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, seura), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, h21), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, d21), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, yhd), 0);
  // The light must be held before its state and name are asked for by this index.
  ASSERT_GE(rajatun_sarjan_valo, 21);
  EXPECT_EQ(Anna_Merkkivalo(rajatun_sarjan_valo), 3);
  char valon_nimi[16] = "";
  Anna_Merkkivalon_Nimi(rajatun_sarjan_valo, valon_nimi);
  EXPECT_STREQ(valon_nimi, "-XX-");
}

TEST_F(Valintadialogit, RestrictionResultCountsTheRestrictedAndTheLightFollows) {
  const int h21 = Lisaa_Sarja("H21", 1), d21 = Lisaa_Sarja("D21", 2);
  const int yhd = Lisaa_Sarja("YHD", 3, SARJATYYPPI_VIRTUAALI);
  sarjat[h21].LiputA = SARJA_A_RAJATTU;
  sarjat[d21].LiputA = SARJA_A_RAJATTU;
  // Opens the restriction dialog without the command, to see the result value itself. No array is
  // passed, as the choice lives in the flags of the classes.
  auto aja = [&](std::function<void(HWND)> skripti) {
    pftest::OnDialog("VALINTA_BOXIT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", paaikkuna, DlgValintaBoxitRajaus, 0);
  };
  // Leaving changes no flag and gives the count.
  EXPECT_EQ(aja([](HWND dlg) {
              // All boxes are cleared before leaving. The result is still 2, so it counts the
              // flags of the classes and not the boxes on screen.
              pftest::Click(dlg, SVALINTA_JOKAINEN);
              pftest::Click(dlg, IDCANCEL);
            }),
            2);
  EXPECT_TRUE(Sarja_Rajattu(sarjat[h21]));
  EXPECT_TRUE(Sarja_Rajattu(sarjat[d21]));
  EXPECT_EQ(muutoslaskuri, 0);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, h21), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, d21), 0);
  // The kind boxes rebuild the grid without virtual classes.
  std::string ennen, jalkeen;
  EXPECT_EQ(aja([&](HWND dlg) {
              ennen = Ruudut(dlg);
              // The click turns the teams on, but the rebuilt grid gains none as there are none
              // here, and it loses the virtual class and the check marks. Checking D21 alone then
              // moves the restriction to it, giving 1.
              pftest::Click(dlg, SVALINTA_JOUKKUEET);
              jalkeen = Ruudut(dlg);
              pftest::Click(dlg, SVALINTA_RUUDUT + d21);
              pftest::Click(dlg, SVALINTA_HYVAKSY);
            }),
            1);
  EXPECT_EQ(ennen, "1*,2*,3");
  EXPECT_EQ(jalkeen, "1,2");
  EXPECT_FALSE(Sarja_Rajattu(sarjat[h21]));
  EXPECT_TRUE(Sarja_Rajattu(sarjat[d21]));
  EXPECT_FALSE(Sarja_Rajattu(sarjat[yhd]));
  // The command: a light while classes are restricted, none after.
  pftest::OnDialog("VALINTA_BOXIT", [](HWND dlg) { pftest::Click(dlg, SVALINTA_HYVAKSY); });
  CmdRajaaSarjat(paaikkuna, 40267, 0, 0);
  ASSERT_GE(rajatun_sarjan_valo, 0);
  // The index is kept because the command sets the variable to -1 when it gives up the light, and
  // the old index is still needed to see that the light is gone.
  const int valo = rajatun_sarjan_valo;
  EXPECT_EQ(Anna_Merkkivalo(valo), 3);
  pftest::OnDialog("VALINTA_BOXIT", [](HWND dlg) {
    pftest::Click(dlg, SVALINTA_JOKAINEN);
    pftest::Click(dlg, SVALINTA_HYVAKSY);
  });
  // No class is restricted after this run, so the command must release the light it lit in the run
  // before.
  CmdRajaaSarjat(paaikkuna, 40267, 0, 0);
  EXPECT_EQ(rajatun_sarjan_valo, -1);
  EXPECT_EQ(Anna_Merkkivalo(valo), -1);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(Valintadialogit, PicturesOfTheSelectionDialogs) {
  const char* koodit[] = {"H21", "D21", "H35", "D35", "H40", "D40", "H45", "D45", "H50", "D50",
                          "H55", "D55", "H60", "D60", "H65", "D65", "M16", "N16", "VIESTI", "SEURA"};
  // Twenty classes give the pictures fuller contents. The last is a club total, so both kinds are
  // present.
  for (int i = 0; i < 20; ++i) Lisaa_Sarja(koodit[i], i + 1, i == 19 ? SARJATYYPPI_JOUKKUE : 0, 12 + i);
  std::vector<std::int16_t> lista = Kutsujan_Lista({2, 5, 9, 0});
  std::string boxit, listaan, rajaus;
  etusivun_tarjous = 1;
  Boxit(lista, [&](HWND dlg) { boxit = pftest::SavePicture(dlg, "sarjavalinta.png"); });
  // The first dialog has used up the offer, and the front page box should be in this picture as
  // well.
  etusivun_tarjous = 1;
  Listaan(lista, [&](HWND dlg) {
    Ota(dlg, 17);
    listaan = pftest::SavePicture(dlg, "sarjavalinta_listaan.png");
  });
  sarjat[3].LiputA = SARJA_A_RAJATTU;
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND dlg) { rajaus = pftest::SavePicture(dlg, "sarjavalinta_rajaus.png"); });
  DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", paaikkuna, DlgValintaBoxitRajaus, 0);
  // Only checks that each call returned something. The look of the pictures is not compared, so a
  // changed layout does not fail here.
  EXPECT_FALSE(boxit.empty());
  EXPECT_FALSE(listaan.empty());
  EXPECT_FALSE(rajaus.empty());
}

}  // namespace
