// Mass entries MASSAILMO: start times by bib, runs of entries, tags moving on,
// reader codes from another thread, the Enter walk over the fields.
#include "classes/massailmo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own query (its header does not come with GCC):
// non-zero while the block is allocated and not yet freed.
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#endif

#include "competitors/kortin_sivut.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijakoodit.h"

namespace {

// Drives the mass-entry dialog through scripts and checks what it stores in the competitor table.
// A test makes its classes and hands Avaa a script, which fills fields, presses buttons and reads
// them back while the modal dialog runs; stored competitors are then looked up by class and bib.
// Shared state steers the dialog: viimeisin_sarja picks the class it opens on, tunnisteikkuna is
// the window a reader thread posts to, and oletuslaite holds device settings. The classes must
// exist before the dialog opens, since its class list and virtual-class boxes show them.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Milliseconds since midnight: 10 * 3600 * 1000.
constexpr std::int32_t KLO_10 = 36000000;

// Gives the tests a main window as the dialog's parent, the registered dialog and a recorder of
// prompts. TearDown leaves the base class for last, because the base SetUp ran first.
class Massailmo : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("MassailmoPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Massailmodialogi();
    viimeisin_sarja = 0;
    // Kept because the reader test changes three fields of this global.
    aiempi_oletus_ = oletuslaite;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    oletuslaite = aiempi_oletus_;
    viimeisin_sarja = 0;
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // H21: first bib 100, 30 s apart from 10:00:00, one at a time.
  static int Sarja(const char* koodi, int ensimmainen = 100, int vali = 30, int rinnakkain = 1) {
    const int s = Tee_Testisarja(koodi, ensimmainen);
    EXPECT_GT(s, 0);
    sarjat[s].FirstBib = static_cast<std::uint16_t>(ensimmainen);
    sarjat[s].Interval = static_cast<std::uint16_t>(vali);
    sarjat[s].Firststart = KLO_10;
    sarjat[s].Parallel = static_cast<std::uint16_t>(rinnakkain);
    return s;
  }
  static int Virtuaalisarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi, 900);
    // The type bits alone are replaced; other flags in the field stay as Tee_Testisarja left them.
    sarjat[s].LiputB = (sarjat[s].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
    return s;
  }

  // Opens the dialog with the script inside; the script's dialog after.
  void Avaa(std::function<void(HWND)> skripti) {
    // DialogBoxParam does not return until the dialog has closed, so the script has to be
    // registered first. It runs inside that call, which is why the scripts may capture a test's
    // locals by reference.
    pftest::OnDialog("MASSAILMO", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "MASSAILMO", paaikkuna, DlgMassailmo, 0);
    pftest::Pump();
  }

  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  static void Aseta(HWND d, int id, const std::string& teksti) { SetDlgItemText(d, id, teksti.c_str()); }
  static void Ruksi(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
  // The id is negated when the focused control is not a direct child of the dialog, so an equal id
  // in another window fails the comparison.
  static int Kohdistus(HWND d) { return GetDlgCtrlID(GetFocus()) * (GetParent(GetFocus()) == d ? 1 : -1); }
  // Enter as the operator presses it in the field that has the focus.
  static void Enter() {
    pftest::PressKey(GetFocus(), VK_RETURN);
    pftest::Pump();
  }
  static std::string Tunniste(const unsigned char* kentta) {
    char teksti[21];
    Pura_Pakattu_Tunnus(teksti, kentta, 10);
    return teksti;
  }
  // The slot of the bib in the class, -1 none.
  static int Numerolla(int sarja, int numero) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      // The class is compared too, because tests use the same bib in two classes, such as 104 in
      // the start time test. A slot may give null and is then passed over.
      if (k != nullptr && k->ClassID == sarja && k->Bib == numero) return i;
    }
    return -1;
  }

  // A member, so it is in place before SetUp and hears prompts from the dialog as well as from the
  // test.
  pftest::ScriptedResponder vastaaja_;
  Laiteasetukset aiempi_oletus_{};
};

// The proposed bib is one past 305, which is already taken in D21, not the class's first bib 300.
// The virtual class is missing from the class list but has a check box, whose id is
// MASSA_VIRTUAALIT plus the class number.
TEST_F(Massailmo, OpensOnTheClassWithBibProposedAndIsTheReaderTarget) {
  Sarja("H21");
  const int d21 = Sarja("D21", 300);
  ASSERT_GT(Lisaa_Kilpailija(d21, 305, "Aalto Anna", 0), -1);
  const int v = Virtuaalisarja("YHT");
  viimeisin_sarja = d21;
  HWND dialogi = nullptr;
  Avaa([&](HWND d) {
    dialogi = d;
    EXPECT_EQ(tunnisteikkuna.load(), d);
    EXPECT_EQ(Teksti(d, MASSA_SARJAKOODI), "D21");
    EXPECT_EQ(Valintaruudun_Rivit(d, MASSA_SARJA), (std::vector<std::string>{"H21", "D21"}));
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "306");
    EXPECT_EQ(Listaruudun_Rivit(d, MASSA_HISTORIA), (std::vector<std::string>{" 305.\tD21\tAalto Anna\t"}));
    for (int ruutu : {MASSA_SIIVOUS, MASSA_SARJA_AINA, MASSA_NUMERO_AINA, MASSA_SEURA_AINA})
      EXPECT_EQ(IsDlgButtonChecked(d, ruutu), BST_CHECKED) << ruutu;
    EXPECT_EQ(IsDlgButtonChecked(d, MASSA_TUNNISTE_AINA), BST_UNCHECKED);
    EXPECT_EQ(GetDlgItem(d, MASSA_VIRTUAALIT), nullptr) << "the placeholder gives way to the boxes";
    EXPECT_NE(GetDlgItem(d, MASSA_VIRTUAALIT + v), nullptr);
    EXPECT_EQ(Kohdistus(d), MASSA_SARJAKOODI);
    pftest::SavePicture(d, "massailmo.png");
    // Choosing a class shows its code and competitors; the bib stays.
    pftest::ChooseComboItem(d, MASSA_SARJA, 0);
    EXPECT_EQ(Teksti(d, MASSA_SARJAKOODI), "H21");
    EXPECT_EQ(SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "306");
    pftest::Click(d, MASSA_VALMIS);
  });
  EXPECT_FALSE(IsWindow(dialogi));
  // The target has to be cleared on closing, or a reader thread would post to a window that is
  // gone.
  EXPECT_EQ(tunnisteikkuna.load(), nullptr);
}

// The time is Firststart plus the interval times the distance from the first bib: for 104, 4 * 30
// s = 120000 ms gives 36120000, and for 121, 21 * 30 s = 630000 ms gives 36630000. Parallel 2 does
// not halve the step; bib 104 of that class keeps 36000000.
TEST_F(Massailmo, StartTimeFollowsBibAndInterval) {
  const int h21 = Sarja("H21", 100, 30, 1);
  const int yht = Sarja("YL", 100, 30, 2);  // two at a time: all at the first start
  struct Tapaus {
    int sarja;
    int numero;
    std::uint32_t lahto;
  } tapaukset[] = {
      {h21, 104, 36120000},  // 10:02:00
      {h21, 100, 36000000},
      {h21, 121, 36630000},  // 10:10:30
      {yht, 104, 36000000},
  };
  for (const Tapaus& t : tapaukset) {
    viimeisin_sarja = t.sarja;
    Avaa([&](HWND d) {
      Aseta(d, MASSA_NUMERO, std::to_string(t.numero));
      Aseta(d, MASSA_NIMI, "Testi");
      pftest::Click(d, MASSA_HYVAKSY);
    });
    const int k = Numerolla(t.sarja, t.numero);
    ASSERT_GE(k, 0) << t.numero;
    EXPECT_EQ(kilpailijat[k]->Starttime, t.lahto) << t.numero;
  }
}

// The bib typed starts the run although the class begins at 100. Five entries take 200 to 204, the
// field moves on to 205, which is proposed but not stored, and the last row, index 4, is selected.
TEST_F(Massailmo, RunOfEmptyEntriesTakesConsecutiveBibs) {
  const int h21 = Sarja("H21");
  Avaa([&](HWND d) {
    Aseta(d, MASSA_NUMERO, "200");
    Aseta(d, MASSA_NIMI, "");
    Aseta(d, MASSA_MAARA, "5");
    pftest::Click(d, MASSA_TEE_USEITA);
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "205");
    EXPECT_EQ(Listaruudun_Rivit(d, MASSA_HISTORIA),
              (std::vector<std::string>{" 200.\tH21\t\t", " 201.\tH21\t\t", " 202.\tH21\t\t", " 203.\tH21\t\t",
                                        " 204.\tH21\t\t"}));
    EXPECT_EQ(SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETCURSEL, 0, 0), 4);
  });
  for (int numero = 200; numero <= 204; ++numero) {
    const int k = Numerolla(h21, numero);
    ASSERT_GE(k, 0) << numero;
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), "");
  }
  EXPECT_EQ(Numerolla(h21, 205), -1);
}

TEST_F(Massailmo, NoRoomStopsTheRun) {
  Vapauta_Testitaulut();
  // Three slots take 200, 201 and 202. The fourth entry fails and its bib stays in the field; two
  // prompts in all show that the fifth was not tried.
  ASSERT_EQ(Varaa_Testitaulut(3), 0);
  const int h21 = Sarja("H21");
  Avaa([&](HWND d) {
    Aseta(d, MASSA_NUMERO, "200");
    Aseta(d, MASSA_MAARA, "5");
    pftest::Click(d, MASSA_TEE_USEITA);
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "203");
  });
  // The table's own refusal, then ours, once: the run stopped.
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Lisäysvirhe", "Ei enää tilaa"}));
  EXPECT_GE(Numerolla(h21, 202), 0);
  EXPECT_EQ(Numerolla(h21, 203), -1);
}

// A bib is stored as a signed 16-bit number, so 32767 is the last that fits. Cut to size, 40000
// would become -25536 and 4294967295 would become -1; both must be refused with the text left in
// place.
TEST_F(Massailmo, BibPastSixteenBitsIsRefused) {
  const int h21 = Sarja("H21");
  struct Tapaus {
    const char* numero;
    const char* maara;
    int nappi;
    std::vector<int> tehdyt;
    const char* seuraava;
  } tapaukset[] = {
      {"32766", "5", MASSA_TEE_USEITA, {32766, 32767}, "32768"},  // the run stops at the last bib that fits
      {"40000", "", MASSA_HYVAKSY, {}, "40000"},
      {"4294967295", "", MASSA_HYVAKSY, {}, "4294967295"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.numero);
    const std::size_t piippauksia = vastaaja_.shown.size();
    Avaa([&](HWND d) {
      Aseta(d, MASSA_NUMERO, t.numero);
      Aseta(d, MASSA_NIMI, "Testi");
      Aseta(d, MASSA_MAARA, t.maara);
      pftest::Click(d, t.nappi);
      EXPECT_EQ(Teksti(d, MASSA_NUMERO), t.seuraava);
      EXPECT_EQ(Kohdistus(d), MASSA_NUMERO);
      // The two entries of the first run, and nothing more.
      EXPECT_EQ(SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETCOUNT, 0, 0), 2);
    });
    ASSERT_EQ(vastaaja_.shown.size(), piippauksia + 1);
    EXPECT_EQ(vastaaja_.shown.back().kind, PromptKind::Beep);
    for (int numero : t.tehdyt) EXPECT_GE(Numerolla(h21, numero), 0) << numero;
  }
  // Nothing was stored under another bib.
  int kilpailijoita = 0;
  // Goes through the whole table and looks at the sign, since a bib that wrapped would not be
  // found by the number typed.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != h21) continue;
    ++kilpailijoita;
    EXPECT_GE(k->Bib, 0) << i;
  }
  EXPECT_EQ(kilpailijoita, 2);
}

// After an entry a tag field holds the next number. A single character counts as no tag. A tag
// that is not a number, or whose successor would pass 9223372036854775807, leaves the field empty,
// though E200341 itself is stored.
TEST_F(Massailmo, TagFieldsStoreTheTagAndMoveToTheNext) {
  const int h21 = Sarja("H21");
  struct Tapaus {
    const char* ensimmainen;
    const char* toinen;
    // An expected text of nullptr is not checked; an empty one means that the competitor must have
    // no tag there.
    const char* tallessa1;
    const char* tallessa2;
    const char* seuraava1;
    const char* seuraava2;
  } tapaukset[] = {
      {"4711", "7", "4711", "", "4712", ""},  // one character: emptied, nothing stored
      {"99999999999", "", "99999999999", "", "100000000000", ""},  // past 32 bits
      {"9223372036854775806", "12", nullptr, "12", "9223372036854775807", "13"},
      {"9223372036854775807", "", nullptr, "", "", ""},  // no next number that fits
      {"99999999999999999999", "", nullptr, "", "", ""},
      {"E200341", "0", "E200341", "", "", ""},  // not a number
  };
  int numero = 100;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.ensimmainen);
    Avaa([&](HWND d) {
      Aseta(d, MASSA_NUMERO, std::to_string(numero));
      Aseta(d, MASSA_TUNNISTE1, t.ensimmainen);
      Aseta(d, MASSA_TUNNISTE2, t.toinen);
      pftest::Click(d, MASSA_HYVAKSY);
      EXPECT_EQ(Teksti(d, MASSA_TUNNISTE1), t.seuraava1);
      EXPECT_EQ(Teksti(d, MASSA_TUNNISTE2), t.seuraava2);
    });
    const int k = Numerolla(h21, numero++);
    ASSERT_GE(k, 0);
    if (t.tallessa1 != nullptr) {
      EXPECT_EQ(Tunniste(kilpailijat[k]->Tag), t.tallessa1);
    }
    EXPECT_EQ(Tunniste(kilpailijat[k]->Transponder2), t.tallessa2);
  }
}

// With cleaning on, an ordinary class gets capitals and loses the middle name, while a FIS class
// gets the capitals and keeps the three names. With cleaning off, the lower-case text is stored as
// typed. The club comes through unchanged in these cases.
TEST_F(Massailmo, NamesAreCleanedByTheClass) {
  const int h21 = Sarja("H21");
  const int fis = Sarja("FIS", 500);
  sarjat[fis].LiputA |= SARJA_A_ON_FIS_SARJA;
  struct Tapaus {
    int sarja;
    int numero;
    bool siivous;
    const char* nimi;
  } tapaukset[] = {
      {h21, 100, true, "Matti Virtanen"},
      {fis, 100, true, "Matti Kalle Virtanen"},
      {h21, 101, false, "matti kalle virtanen"},
  };
  for (const Tapaus& t : tapaukset) {
    viimeisin_sarja = t.sarja;
    Avaa([&](HWND d) {
      Ruksi(d, MASSA_SIIVOUS, t.siivous);
      Aseta(d, MASSA_NIMI, "matti kalle virtanen   ");
      if (!t.siivous) Aseta(d, MASSA_NIMI, "matti kalle virtanen");
      Aseta(d, MASSA_NUMERO, std::to_string(t.numero));
      Aseta(d, MASSA_SEURA, "Kalevan Urheilijat");
      pftest::Click(d, MASSA_HYVAKSY);
    });
    const int k = Numerolla(t.sarja, t.numero);
    ASSERT_GE(k, 0) << t.nimi;
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), t.nimi);
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Clubname, 36), "Kalevan Urheilijat");
  }
}

TEST_F(Massailmo, CheckedVirtualClassesGetTheEntry) {
  const int h21 = Sarja("H21");
  const int a = Virtuaalisarja("YHT");
  const int b = Virtuaalisarja("KAIKKI");
  Avaa([&](HWND d) {
    Ruksi(d, MASSA_VIRTUAALIT + b, true);
    Aseta(d, MASSA_NUMERO, "100");
    pftest::Click(d, MASSA_HYVAKSY);
  });
  const int k = Numerolla(h21, 100);
  ASSERT_GE(k, 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(a, k), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(b, k), 0);
}

// The marks decide the next stop: with the tag mark on, Enter goes from the bib to the first tag
// field and on to the second; with it off, both the bib and the first tag lead to the name.
TEST_F(Massailmo, EnterMovesTheFocusByTheMarks) {
  const int h21 = Sarja("H21");
  const int d21 = Sarja("D21", 300);
  Virtuaalisarja("YHT");
  Avaa([&](HWND d) {
    struct Siirto {
      int kentta;
      bool tunnisteet;  // 1667
      bool numero;      // 1666
      int kohde;
    } siirrot[] = {
        {MASSA_NUMERO, false, true, MASSA_NIMI},
        {MASSA_NUMERO, true, true, MASSA_TUNNISTE1},
        {MASSA_TUNNISTE1, true, true, MASSA_TUNNISTE2},
        {MASSA_TUNNISTE1, false, true, MASSA_NIMI},
        {MASSA_TUNNISTE2, false, true, MASSA_NIMI},
        {MASSA_NIMI, false, true, MASSA_SEURA},
    };
    for (const Siirto& s : siirrot) {
      SCOPED_TRACE(s.kentta);
      Ruksi(d, MASSA_TUNNISTE_AINA, s.tunnisteet);
      Ruksi(d, MASSA_NUMERO_AINA, s.numero);
      Aseta(d, s.kohde, "abc");
      SetFocus(GetDlgItem(d, s.kentta));
      Enter();
      EXPECT_EQ(Kohdistus(d), s.kohde);
      DWORD alku = 1, loppu = 0;
      SendDlgItemMessage(d, s.kohde, EM_GETSEL, reinterpret_cast<WPARAM>(&alku), reinterpret_cast<LPARAM>(&loppu));
      EXPECT_EQ(alku, 0u);
      EXPECT_EQ(loppu, 3u) << "the whole text selected";
    }
    // The class code: a class found goes to the combo, then to the bib or on.
    struct Koodi {
      const char* teksti;
      bool numero;
      bool tunnisteet;
      int kohde;
      int sarja;
    } koodit[] = {
        {"d21", true, false, MASSA_NUMERO, d21},
        {"H21", false, false, MASSA_NIMI, h21},
        {"D21", false, true, MASSA_TUNNISTE1, d21},
        {"XX", true, false, MASSA_SARJAKOODI, d21},   // no such class: a beep, no move
        {"YHT", true, false, MASSA_SARJAKOODI, d21},  // a virtual class: the same
    };
    // The order of the rows matters: the last two expect D21 because the third row chose it, and a
    // refused code leaves the class list alone.
    for (const Koodi& k : koodit) {
      SCOPED_TRACE(k.teksti);
      const std::size_t piippauksia = vastaaja_.shown.size();
      Ruksi(d, MASSA_NUMERO_AINA, k.numero);
      Ruksi(d, MASSA_TUNNISTE_AINA, k.tunnisteet);
      Aseta(d, MASSA_SARJAKOODI, k.teksti);
      SetFocus(GetDlgItem(d, MASSA_SARJAKOODI));
      Enter();
      EXPECT_EQ(Kohdistus(d), k.kohde);
      EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, MASSA_SARJA)), k.sarja);
      const bool piippasi = vastaaja_.shown.size() > piippauksia &&
                            vastaaja_.shown.back().kind == PromptKind::Beep;
      EXPECT_EQ(piippasi, k.kohde == MASSA_SARJAKOODI);
    }
    EXPECT_EQ(SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETCOUNT, 0, 0), 0);

    // Enter in the club accepts; the focus goes back to the class.
    Ruksi(d, MASSA_NUMERO_AINA, true);
    Ruksi(d, MASSA_TUNNISTE_AINA, false);
    // The class list still stands on D21 from the rows above, so bib 310 goes there.
    Aseta(d, MASSA_NUMERO, "310");
    Aseta(d, MASSA_NIMI, "Aalto Anna");
    Aseta(d, MASSA_SEURA, "");
    SetFocus(GetDlgItem(d, MASSA_SEURA));
    Enter();
    EXPECT_GE(Numerolla(d21, 310), 0);
    EXPECT_EQ(Kohdistus(d), MASSA_SARJAKOODI);
    // Without the class mark the focus goes straight to the bib; without the
    // club mark Enter in the name accepts.
    Ruksi(d, MASSA_SARJA_AINA, false);
    Ruksi(d, MASSA_SEURA_AINA, false);
    SetFocus(GetDlgItem(d, MASSA_NIMI));
    // The bib field moved to 311 after the entry before, so this one takes 311 and leaves 312.
    Enter();
    EXPECT_GE(Numerolla(d21, 311), 0);
    EXPECT_EQ(Kohdistus(d), MASSA_NUMERO);
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "312");
  });
}

// A read as a reader thread posts it: a heap block the dialog owns.
struct Lukema {
  // Sent as the high word of wParam, where it tells the dialog how to read the block.
  WORD laji;
  // Bytes with a length, since an Emit frame contains zeros that would end a string.
  std::vector<char> sisalto;
};

std::vector<char> Tekstina(const std::string& teksti) { return std::vector<char>(teksti.begin(), teksti.end()); }

// Posts the reads from a thread of its own to the reader target; the blocks posted.
std::vector<void*> Laheta_Saikeesta(const std::vector<Lukema>& lukemat) {
  std::vector<void*> lohkot;
  std::thread saie([&] {
    for (const Lukema& l : lukemat) {
      char* lohko = static_cast<char*>(Varaa_Muisti(nullptr, l.sisalto.size() + 1));
      std::memcpy(lohko, l.sisalto.data(), l.sisalto.size());
      lohkot.push_back(lohko);
      // PostMessage does not wait for the dialog, so this thread can finish while the script is
      // holding up the dialog's own.
      if (!PostMessage(tunnisteikkuna.load(), WM_COMMAND, MAKEWPARAM(TUNNISTEIKKUNAN_KOMENTO, l.laji),
                       reinterpret_cast<LPARAM>(lohko)))
        ADD_FAILURE() << "the post failed";
    }
  });
  // Once joined, the list is no longer written to and the posts are in the queue, in order.
  saie.join();
  return lohkot;
}

// True when every block has gone back to the heap (known only under the
// address sanitizer, whose quarantine keeps freed blocks from being reused).
bool Vapautettu(const std::vector<void*>& lohkot) {
#if defined(__SANITIZE_ADDRESS__)
  for (void* lohko : lohkot)
    if (__sanitizer_get_ownership(lohko)) return false;
#else
  (void)lohkot;
#endif
  // A build without the sanitizer gets here at once, so there the checks that call this pass
  // whatever became of the blocks.
  return true;
}

TEST_F(Massailmo, ReaderCodesFromAnotherThreadLandInTheTagField) {
  Sarja("H21");
  std::vector<char> kehys(EMIT_KEHYS, 0);
  kehys[0] = kehys[1] = static_cast<char>(0xFF);
  kehys[2] = 0x40;  // card 123456
  kehys[3] = static_cast<char>(0xE2);
  kehys[4] = 0x01;
  const std::vector<unsigned char> raportti = {0x02, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x22, 0x00, 0x21, 0x00, 0x01,
                                               0x00, 0x07, 0x84, KOODAUS_BCD, 0x02, 0x47, 0x11};
  oletuslaite.Koodaus_BCD = KOODAUS_BCD;
  oletuslaite.Tunnistintavut = 8;
  oletuslaite.Tunnistinshift = 0;
  // An ECB text with fields gives the number after N, and one without fields is taken as it is.
  // Kind 3 and the trigger line give no tag, and the field keeps its text.
  struct Tapaus {
    WORD laji;
    std::vector<char> sisalto;
    const char* kentassa;
  } tapaukset[] = {
      {LUKIJAKOODI_EMIT, kehys, "123456"},
      {LUKIJAKOODI_ECB, Tekstina("N42;E10:00:00.500;C31;M9"), "42"},
      {LUKIJAKOODI_ECB, Tekstina("7788"), "7788"},
      {LUKIJAKOODI_RAPORTTI, Tekstina(Tunnisteraportti_Tekstiksi(raportti.data(), raportti.size())), "4711"},
      {LUKIJAKOODI_ELITE, Tekstina(std::string("aa01") + "000000009911" + "0100" + "000000" + "10000000"), "000000009911"},
      // The transponder readers' decoded tags.
      {LUKIJAKOODI_TEKSTI, Tekstina("555"), "555"},
      {LUKIJAKOODI_TEKSTI2, Tekstina("888"), "888"},
      {3, Tekstina("333"), "ennallaan"},
      {LUKIJAKOODI_ELITE, Tekstina(std::string("ab01") + "000000000000" + "10000000"), "ennallaan"},  // a trigger, no tag
  };
  std::vector<void*> kaikki;
  Avaa([&](HWND d) {
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.kentassa);
      // Set anew for each case, so that a read which changes nothing can be told from one that
      // repeats the case before.
      Aseta(d, MASSA_TUNNISTE1, "ennallaan");
      const std::vector<void*> lohkot = Laheta_Saikeesta({{t.laji, t.sisalto}});
      // The posts wait in the queue until this pump, so the field and the blocks can be judged
      // after it and not before.
      pftest::Pump();
      EXPECT_EQ(Teksti(d, MASSA_TUNNISTE1), t.kentassa);
      EXPECT_TRUE(Vapautettu(lohkot)) << "kind " << t.laji;
      kaikki.insert(kaikki.end(), lohkot.begin(), lohkot.end());
    }
    // Reads still queued when the dialog closes.
    const std::vector<void*> jonossa =
        Laheta_Saikeesta({{LUKIJAKOODI_ECB, Tekstina("N1")}, {LUKIJAKOODI_TEKSTI, Tekstina("5")}, {9, Tekstina("9")}});
    kaikki.insert(kaikki.end(), jonossa.begin(), jonossa.end());
    // No pump comes between the posts and this click, so closing has to free the three queued
    // blocks, the one of the unknown kind 9 included.
    pftest::Click(d, MASSA_VALMIS);
  });
  EXPECT_TRUE(Vapautettu(kaikki));
  EXPECT_EQ(kaikki.size(), std::size(tapaukset) + 3);
}

TEST_F(Massailmo, DeleteAndFixWorkOnTheSelectedRow) {
  const int h21 = Sarja("H21");
  ASSERT_GE(Lisaa_Kilpailija(h21, 100, "Aalto Anna", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(h21, 101, "Berg Bo", 0), 0);
  // Queued before the dialog opens, because the delete button asks for confirmation while the
  // click is being handled.
  vastaaja_.Queue(IDYES);
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, MASSA_HISTORIA, LB_SETCURSEL, 0, 0);
    pftest::Click(d, MASSA_POISTA);
    EXPECT_EQ(Listaruudun_Rivit(d, MASSA_HISTORIA), (std::vector<std::string>{" 101.\tH21\tBerg Bo\t"}));
    // "&Tyhjennä" proposes the next bib again.
    Aseta(d, MASSA_NUMERO, "5");
    pftest::Click(d, MASSA_TYHJENNA);
    EXPECT_EQ(Teksti(d, MASSA_NUMERO), "102");
  });
  EXPECT_EQ(Numerolla(h21, 100), -1);
  ASSERT_FALSE(vastaaja_.shown.empty());
  EXPECT_EQ(vastaaja_.shown[0].caption, "Kilpailija poistetaan");
}

TEST_F(Massailmo, FixOpensTheCardOfTheSelectedRow) {
  // The card opens from inside this dialog, so its pages have to be registered beforehand.
  Rekisteroi_Kortin_Sivut();
  const int h21 = Sarja("H21");
  ASSERT_GE(Lisaa_Kilpailija(h21, 100, "Aalto Anna", 0), 0);
  const int berg = Lisaa_Kilpailija(h21, 101, "Berg Bo", 0);
  ASSERT_GE(berg, 0);
  std::vector<int> kortilla;
  // Runs in place of an operator at the card and notes whose record it shows; -1 stands for no
  // record.
  const auto kortti = [&](HWND) { kortilla.push_back(kortin_tietue != nullptr ? kortin_tietue->Bib : -1); };
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, MASSA_HISTORIA, LB_SETCURSEL, 1, 0);
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, kortti);
    pftest::Click(d, MASSA_KORJAA);
    SendDlgItemMessage(d, MASSA_HISTORIA, LB_SETCURSEL, 0, 0);
    // Registered again for the second opening, this time by a double click, which must do the same
    // as the button.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, kortti);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(MASSA_HISTORIA, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, MASSA_HISTORIA)));
    EXPECT_EQ(Listaruudun_Datat(d, MASSA_HISTORIA).size(), 2u) << "the class listed again";
  });
  EXPECT_EQ(kortilla, (std::vector<int>{101, 100}));
}

}  // namespace
