// The athlete card's lap page: adding, correcting, deleting, renumbering and
// filling in laps, the missing-lap estimate, the spin buttons and the
// "laps full" box, with what the card's update then carries.
#include "competitors/kortin_kierrossivu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "network/verkkosanomat.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Milliseconds since midnight, signed here because the time comes back in a signed message
// parameter. Comparisons with records cast it to unsigned.
constexpr std::int32_t LAHTO = 36000000;  // 10:00:00
constexpr std::int32_t MINUUTTI = 60000;

// One time handed back to the main window, unpacked from the message that carried it.
struct Palautus {
  char kanava;
  int numero;
  std::int32_t aika;
};
std::vector<Palautus> palautukset;

// Stands in for the main window's time list. A returned time arrives as a message with the channel
// in the high word, the number in the low word and the time in lParam; it is stored for the test
// and not passed on.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_AIKA_NUMEROLLA) {
    palautukset.push_back({static_cast<char>(HIWORD(wParam)), LOWORD(wParam), static_cast<std::int32_t>(lParam)});
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Fixture for the lap page: a class of ten laps and one competitor who starts at 10:00:00. Tests
// store laps, open the card with Avaa and close it with Sulje. Additions and deletions reach the
// records when the button is clicked, while OK sends the competitor's own update, so the two are
// checked separately.
class Kierrossivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    // Has to come after Nollaa, which turns the sharing of records off.
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("KierrossivunPaaikkuna", Ikkunaproseduuri, "kisa", 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    sarja_ = Tee_Testisarja("H21");
    Sarja& s = sarjat[sarja_];
    // Ten laps of 1000 m make the 10000 m distance. The tenth lap is therefore the finish, and
    // many tests store nine laps to stand just before it.
    s.TotalLaps = 10;
    s.FirstLapLen = 1000;
    s.LapLength = 1000;
    s.LastLapLen = 1000;
    s.Distance = 10000;
    s.FastestLap = 0;
    s.SlowestLap = 0;
    // Together with the distance this gives the speeds on the page: 10000 m in 1800 s is 5.56 m/s
    // and in 3600 s 2.78 m/s.
    s.ClassFastetsTime = 1800000;  // 30 min
    s.ClassSlowestTime = 3600000;  // 1 h
    k_ = Lisaa_Kilpailija(sarja_, 12, "Matti Meikäläinen", 0);
    ASSERT_GE(k_, 0);
    K().Starttime = LAHTO;
  }
  void TearDown() override {
    // A registered script refers to locals of a test that has ended, so it must not survive into
    // the next one.
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    tietueiden_jako = false;
    // With 1 the "laps full" box also sets or removes the finish time on Apply; with 0 it touches
    // the flag alone. Tests that change it rely on this line to put it back.
    kierrosasetukset.Loppuaika = 1;
    // Clears the clock log bit and leaves the other bits of the device settings as they are. The
    // cast is needed because ~ widens its operand to int.
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    // The time the page offers in its passing field when it opens; the first test expects to see
    // it as 10:00:00.000.
    kierrossivun_ohitushetki = LAHTO;
    palautukset.clear();
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    Tyhjenna_Verkkojono();
  }

  // Looks the competitor up through the global table on each use, so it must not be called before
  // SetUp has set k_.
  Kilpailija& K() { return *kilpailijat[k_]; }
  // Laps 1..n at the given minutes after the start.
  void Kierrokset(std::initializer_list<int> minuutit) {
    // Numbering starts from 1 because the counter is raised before use: {4, 8, 12} stores lap 3 at
    // 36000000 + 12 x 60000 = 36720000. The minutes need not rise, and the renumbering test makes
    // use of that.
    int kierros = 0;
    for (int m : minuutit)
      ASSERT_GE(Aseta_Aikatietue(k_, ++kierros, static_cast<std::uint32_t>(LAHTO + m * MINUUTTI), AT_KIERROS), 0);
  }
  std::uint32_t Kierros(int n) {
    // Starting from 0 makes a lap without a record read as 0, which is how the tests recognise a
    // deleted lap.
    std::uint32_t arvo = 0;
    Hae_Aikatietue(&K(), n, AT_KIERROS, &arvo);
    return arvo;
  }

  // Opens the card at the lap page and runs the script on the page; the
  // network queue is emptied before the script's last step closes the card,
  // so that what is queued afterwards is the card's own update.
  int Avaa(const std::function<void(HWND arkki, HWND sivu)>& skripti) {
    // The script must be in place before the card opens, since the call below returns only after
    // the card has closed. The captures by reference are valid for the same reason.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      // The card is opened at the lap page, so the current page is the one wanted.
      HWND sivu = PropSheet_GetCurrentPageHwnd(arkki);
      ASSERT_NE(sivu, nullptr);
      skripti(arkki, sivu);
    });
    return Avaa_Urheilijakortti(paaikkuna, k_, KORTTI_KIERROKSET, 0);
  }
  static void Sulje(HWND arkki) {
    // The queue is emptied right before OK, so messages from clicks made on the page do not mix
    // with the update that closing the card sends.
    Tyhjenna_Verkkojono();
    pftest::Click(arkki, IDOK);
  }
  // The card's update: "kilpailija Update H21 12: <fields>", or "" when none.
  static std::string Paivitys() {
    // Takes the first competitor update and passes over messages of other kinds. An empty string
    // thus means that no field of the competitor was sent.
    const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
    for (const std::string& s : jono)
      if (s.rfind("kilpailija Update", 0) == 0) return s;
    return "";
  }
  static std::vector<std::string> Rivit(HWND sivu) { return Listaruudun_Rivit(sivu, KORTTI_KIERROSLISTA); }
  static std::string Teksti(HWND sivu, int id) { return Ruudun_Teksti(sivu, id); }
  static void Valitse(HWND sivu, int rivi) {
    // Setting the selection from code does not notify the page, so the selection change is sent
    // separately. Rows count from 0: with no laps missing, row 1 is lap 2.
    SendDlgItemMessage(sivu, KORTTI_KIERROSLISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(sivu, WM_COMMAND, MAKEWPARAM(KORTTI_KIERROSLISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(sivu, KORTTI_KIERROSLISTA)));
  }
  static std::string Kelloloki(const std::string& kansio) {
    for (const auto& e : std::filesystem::directory_iterator(kansio))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) {
        // Opened in binary mode so that the line ends stay as \r\n, which the expected log text
        // contains.
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
      }
    // A missing log and an empty one both give an empty string; the tests expect that when nothing
    // should have been logged.
    return "";
  }

  int sarja_ = 0;
  // Not a valid index until SetUp has added the competitor.
  int k_ = -1;
  pftest::ScriptedResponder vastaaja_;
};

// ---- Filling ----------------------------------------------------------------------------

TEST_F(Kierrossivu, TayttoNayttaaKierroksetJaKorjaaKierrosmaaran) {
  Kierrokset({4, 8, 12});
  K().Rounds = 5;  // the laps field lags the list
  std::vector<std::string> rivit;
  std::string numero, maksimi, hitain, nopein, ohitus;
  bool palauta = false, taynna = true;
  const int tulos = Avaa([&](HWND arkki, HWND sivu) {
    // The page is read before OK closes it. Opening alone is enough for this test; no button on
    // the page is pressed.
    rivit = Rivit(sivu);
    numero = Teksti(sivu, KIER_NUMERO);
    maksimi = Teksti(sivu, KIER_MAKSIMI);
    hitain = Teksti(sivu, KIER_HITAIN_NOPEUS);
    nopein = Teksti(sivu, KIER_NOPEIN_NOPEUS);
    ohitus = Teksti(sivu, KIER_OHITUSHETKI);
    palauta = IsDlgButtonChecked(sivu, KIER_PALAUTA) == BST_CHECKED;
    taynna = IsDlgButtonChecked(sivu, KIER_TAYNNA) == BST_CHECKED;
    Sulje(arkki);
  });
  EXPECT_EQ(tulos, 1);
  ASSERT_EQ(rivit.size(), 3u);
  // Compares the part before the second tab, that is the lap number and the passing time, and
  // leaves the calculated columns out.
  EXPECT_EQ(rivit[0].substr(0, rivit[0].find('\t', rivit[0].find('\t') + 1)), "  1\t10.04.00,000");
  EXPECT_EQ(numero, "3");
  EXPECT_EQ(maksimi, "10");
  EXPECT_EQ(hitain, "  2.78 m/sek");
  EXPECT_EQ(nopein, "  5.56 m/sek");
  EXPECT_EQ(ohitus, "10:00:00.000");
  EXPECT_TRUE(palauta);
  EXPECT_FALSE(taynna);
  // The count is taken from the recorded laps, so 5 becomes 3 on OK, and the correction is sent on
  // as an update.
  EXPECT_EQ(K().Rounds, 3);
  EXPECT_EQ(Paivitys(), "kilpailija Update H21 12: 114");
}

TEST_F(Kierrossivu, KierrosmaaraLahteeTietueenArvona) {
  Kierrokset({4, 8});
  K().Rounds = 7;
  Avaa([&](HWND arkki, HWND) { Sulje(arkki); });
  std::string arvo = "?";
  {
    // The queue is shared with the network side, so the raw messages are read under its lock. The
    // block releases the lock before the checks.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    for (const std::string& s : verkkoon_jonotetut)
      if (Kuvaa_Tietuesanoma(s).rfind("kilpailija Update", 0) == 0) arvo = Tietuesanoman_Arvo(s, "Rounds");
  }
  EXPECT_EQ(arvo, "2");
  EXPECT_EQ(K().Rounds, 2);
}

TEST_F(Kierrossivu, SarjaIlmanKierroksiaEiMuutaKierrosmaaraa) {
  // With no laps in the class there is nothing to count the laps against: the stored 4 stays
  // although no lap is recorded, and no update is sent.
  sarjat[sarja_].TotalLaps = 0;
  K().Rounds = 4;
  Avaa([&](HWND arkki, HWND) { Sulje(arkki); });
  EXPECT_EQ(K().Rounds, 4);
  EXPECT_EQ(Paivitys(), "");
}

// ---- Adding and deleting the finishing lap ------------------------------------------------

TEST_F(Kierrossivu, KymmenesKierrosOnMaaliJaSenPoistoVieMaalin) {
  // Nine laps of ten, so the next one added fills the class.
  Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36});
  K().Rounds = 9;
  std::vector<std::string> lisatty, poistettu;
  bool taynna_lisatty = false, taynna_poistettu = true;
  std::uint32_t maali_lisatty = 0;
  int kierrokset_lisatty = 0;
  std::string ohitus_poistettu;
  const int tulos = Avaa([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:40:00.000");
    pftest::Click(sivu, KIER_LISAA);
    lisatty = Rivit(sivu);
    taynna_lisatty = IsDlgButtonChecked(sivu, KIER_TAYNNA) == BST_CHECKED;
    // Read while the card is still open: the finish is written when the lap is added and does not
    // wait for OK. 10:40 is 36000000 + 40 x 60000 = 38400000.
    maali_lisatty = K().Finishtime;
    kierrokset_lisatty = K().Rounds;
    // With the box off, a deleted time is put in the passing field and not sent back to the main
    // window's list.
    CheckDlgButton(sivu, KIER_PALAUTA, BST_UNCHECKED);
    Valitse(sivu, 9);
    // The field is emptied so that the 10:40 found in it later can only have come from the deleted
    // lap.
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "");
    pftest::Click(sivu, KIER_POISTA);
    poistettu = Rivit(sivu);
    taynna_poistettu = IsDlgButtonChecked(sivu, KIER_TAYNNA) == BST_CHECKED;
    ohitus_poistettu = Teksti(sivu, KIER_OHITUSHETKI);
    Sulje(arkki);
  });
  EXPECT_EQ(tulos, 1);
  ASSERT_EQ(lisatty.size(), 10u);
  EXPECT_EQ(lisatty[9].substr(0, 6), " 10(M)");
  EXPECT_EQ(maali_lisatty, 36000000u + 40u * 60000u);
  EXPECT_EQ(kierrokset_lisatty, 10);
  EXPECT_TRUE(taynna_lisatty);
  // The count is asserted before the first message is read, and it also shows that the deletion
  // asked nothing.
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Kierrokset tuli täyteen, ajasta tuli loppuaika");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Loppuaika");

  EXPECT_EQ(poistettu.size(), 9u);
  // Deleting the finishing lap undoes all that adding it did: the finish time, the lap count, the
  // tick in the box and the flag.
  EXPECT_EQ(K().Finishtime, 0u);
  EXPECT_EQ(K().Rounds, 9);
  EXPECT_EQ(Kierros(10), 0u);
  EXPECT_FALSE(taynna_poistettu);
  EXPECT_EQ(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
  // Unchecked: the time shows in the field only.
  EXPECT_EQ(ohitus_poistettu, "10:40:00.000");
  // Returned times arrive as a message to the main window. The queue is run first, so that an
  // empty list is not just a message still on its way.
  pftest::Pump();
  EXPECT_TRUE(palautukset.empty());
  // The lap count ends at the same 9 it started from, yet the update is sent, because the fields
  // changed along the way.
  EXPECT_EQ(Paivitys(), "kilpailija Update H21 12: 104 109 114");
}

TEST_F(Kierrossivu, LisattyKierrosLahteeMuille) {
  Kierrokset({4, 8, 12});
  K().Rounds = 3;
  std::vector<std::string> sanomat;
  Avaa([&](HWND arkki, HWND sivu) {
    // Clears whatever opening the card put in the queue, so the single message found later belongs
    // to the added lap.
    Tyhjenna_Verkkojono();
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:16:00.000");
    pftest::Click(sivu, KIER_LISAA);
    sanomat = Jonotetut_Tietuesanomat();
    Sulje(arkki);
  });
  EXPECT_EQ(Kierros(4), static_cast<std::uint32_t>(LAHTO + 16 * MINUUTTI));
  ASSERT_EQ(sanomat.size(), 1u);
  EXPECT_NE(sanomat[0].find("<type>C</type><point>4</point><elapsed>10:16:00.000</elapsed>"), std::string::npos)
      << sanomat[0];
}

TEST_F(Kierrossivu, PoistettuKierrosVoidaanLisataUudelleen) {
  Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36});
  K().Rounds = 9;
  std::uint32_t maali = 0;
  Avaa([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:40:00.000");
    pftest::Click(sivu, KIER_LISAA);
    // Row 9 is lap 10, the finish just made. Its deletion must also clear the "full" state, or the
    // second addition would not be taken as a new finish.
    Valitse(sivu, 9);
    pftest::Click(sivu, KIER_POISTA);
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:41:00.000");
    pftest::Click(sivu, KIER_LISAA);
    maali = K().Finishtime;
    Sulje(arkki);
  });
  // The second time stands, 41 minutes after the start, with no trace of the deleted 10:40.
  EXPECT_EQ(maali, 36000000u + 41u * 60000u);
  EXPECT_EQ(K().Rounds, 10);
}

TEST_F(Kierrossivu, TulossivunTallennusPitaaKierrossivunMaalin) {
  // A finish there already, the laps not yet full: a lap near it either
  // corrects it (earlier) or leaves it (the old one is better).
  const auto eriajat = oletuslaite.Eriajat;
  // Two finish times less than 1000 ms apart are taken as the same passing. Both cases below
  // differ from the old finish by 500 ms. The setting is put back at the end because Nollaa does
  // not touch it.
  oletuslaite.Eriajat = 1000;
  const std::uint32_t maali = LAHTO + 40 * MINUUTTI;
  struct Tapaus {
    const char* aika;
    std::uint32_t maali;
  };
  const Tapaus tapaukset[] = {
      {"10:40:00.500", maali},
      {"10:39:59.500", maali - 500},
  };
  // Ranked by time: the result page reads its finish field as a time.
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  for (const Tapaus& t : tapaukset) {
    // The cases share one competitor, so the laps, the finish and the flag are set anew for each.
    Poista_Aikatietueet(k_, 0, AT_KIERROS);
    Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36});
    K().Rounds = 9;
    K().Finishtime = maali;
    K().Flags &= ~TILA_YRITYKSET_TAYNNA;
    vastaaja_.shown.clear();
    std::uint32_t ennen_ok = 0;
    Avaa([&](HWND arkki, HWND sivu) {
      // A visit creates the result page and fills its finish field. It will then take part in OK,
      // which it would not do had it never been shown.
      PropSheet_SetCurSel(arkki, KORTTI_TULOS);
      PropSheet_SetCurSel(arkki, KORTTI_KIERROKSET);
      pftest::TypeText(sivu, KIER_OHITUSHETKI, t.aika);
      pftest::Click(sivu, KIER_LISAA);
      // Taken before OK and compared with the value after it, to tell a wrong lap page from a
      // result page that writes over it.
      ennen_ok = K().Finishtime;
      Sulje(arkki);
    });
    // (the class complete beeps when the card closes)
    ASSERT_GE(vastaaja_.shown.size(), 1u) << t.aika;
    EXPECT_EQ(vastaaja_.shown[0].text, "Kierrokset tuli täyteen, ajasta tuli loppuaika");
    EXPECT_EQ(ennen_ok, t.maali) << t.aika;
    // The result page applied its finish field after the lap page wrote it.
    EXPECT_EQ(K().Finishtime, t.maali) << t.aika;
  }
  oletuslaite.Eriajat = eriajat;
}

TEST_F(Kierrossivu, TulossivunTallennusPitaaPoistetunMaalin) {
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36, 40});
  K().Rounds = 10;
  K().Finishtime = LAHTO + 40 * MINUUTTI;
  K().Flags |= TILA_YRITYKSET_TAYNNA;
  Avaa([&](HWND arkki, HWND sivu) {
    // The result page now holds 10:40 in its finish field. Unless the deletion below reaches that
    // field too, OK would write the removed finish back.
    PropSheet_SetCurSel(arkki, KORTTI_TULOS);
    PropSheet_SetCurSel(arkki, KORTTI_KIERROKSET);
    Valitse(sivu, 9);
    pftest::Click(sivu, KIER_POISTA);
    Sulje(arkki);
  });
  EXPECT_EQ(K().Finishtime, 0u);
  EXPECT_EQ(K().Rounds, 9);
}

TEST_F(Kierrossivu, PoistettuAikaPalaaAikalistaan) {
  // One case: the state of the return box and of the clock log, then how many times are returned
  // and what the log holds.
  struct Tapaus {
    bool palauta;
    bool kelloloki;
    size_t palautettuja;
    const char* loki;
  };
  const Tapaus tapaukset[] = {
      {true, false, 1, ""},
      {true, true, 1, "X   10.08.00,000 + Lisäys \r\n"},
      {false, true, 0, ""},
  };
  for (const Tapaus& t : tapaukset) {
    // Logs of the previous case are removed, so the text compared at the end was written in this
    // one.
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) std::filesystem::remove(e.path());
    Poista_Aikatietueet(k_, 0, AT_KIERROS);
    Kierrokset({4, 8, 12});
    K().Rounds = 3;
    palautukset.clear();
    if (t.kelloloki) oletuslaite.LiputC |= LAITE_C_KELLOLOKI;
    else oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    std::vector<std::string> rivit;
    Avaa([&](HWND arkki, HWND sivu) {
      CheckDlgButton(sivu, KIER_PALAUTA, t.palauta ? BST_CHECKED : BST_UNCHECKED);
      // Row 1 is lap 2, passed at 10:08.
      Valitse(sivu, 1);
      pftest::Click(sivu, KIER_POISTA);
      // Read before OK, so the shorter list is the result of the deletion alone.
      rivit = Rivit(sivu);
      Sulje(arkki);
    });
    // The returned time travels through the message queue and is seen in palautukset only after
    // the queue has been run.
    pftest::Pump();
    EXPECT_EQ(rivit.size(), 2u) << t.palauta << t.kelloloki;
    // Lap 3 does not move down to fill the gap: two rows are left and lap 2 reads as missing.
    EXPECT_EQ(Kierros(2), 0u);
    ASSERT_EQ(palautukset.size(), t.palautettuja) << t.palauta << t.kelloloki;
    if (t.palautettuja == 1) {
      EXPECT_EQ(palautukset[0].kanava, 'X');
      EXPECT_EQ(palautukset[0].numero, 0);
      EXPECT_EQ(palautukset[0].aika, LAHTO + 8 * MINUUTTI);
    }
    // The log is written just when a time is really returned: with the box off it stays empty even
    // though logging is on.
    EXPECT_EQ(Kelloloki(Kansio()), t.loki) << t.palauta << t.kelloloki;
  }
}

// ---- Correcting, renumbering and filling in ----------------------------------------------------

TEST_F(Kierrossivu, MuutaKorjaaValitunKierroksen) {
  Kierrokset({4, 8, 12});
  K().Rounds = 3;
  std::vector<std::string> rivit;
  std::string numero;
  Avaa([&](HWND arkki, HWND sivu) {
    // Choosing the row ties the correction to lap 2. The page compares the typed lap number with
    // this row before it stores anything.
    Valitse(sivu, 1);
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:07:30.000");
    pftest::Click(sivu, KIER_MUUTA);
    numero = Teksti(sivu, KIER_NUMERO);
    // Another lap number typed: No keeps the lap and shows the row's number.
    pftest::TypeText(sivu, KIER_NUMERO, "3");
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:07:00.000");
    // The answer has to be queued before the click that opens the question.
    vastaaja_.Queue(IDNO);
    pftest::Click(sivu, KIER_MUUTA);
    rivit = Rivit(sivu);
    EXPECT_EQ(Teksti(sivu, KIER_NUMERO), "2");
    Sulje(arkki);
  });
  EXPECT_EQ(numero, "2");
  // The first correction, 10:07:30, holds. The second, 10:07:00, was turned down by answering No
  // and must leave no mark.
  EXPECT_EQ(Kierros(2), static_cast<std::uint32_t>(LAHTO + 7 * MINUUTTI + 30000));
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Kierros eri kuin valitulla rivillä");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Jatketaanko..");
  EXPECT_EQ(K().Rounds, 3);
}

TEST_F(Kierrossivu, MuutettuKierrosLahteeMuilleKerran) {
  Kierrokset({4, 8, 12});
  K().Rounds = 3;
  std::vector<std::string> sanomat;
  Avaa([&](HWND arkki, HWND sivu) {
    Valitse(sivu, 1);
    // Emptied after the row is chosen, so the check covers the click on the change button and
    // nothing before it.
    Tyhjenna_Verkkojono();
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:07:30.000");
    pftest::Click(sivu, KIER_MUUTA);
    sanomat = Jonotetut_Tietuesanomat();
    Sulje(arkki);
  });
  // A correction goes out as a single message with the new time; a deletion followed by an
  // addition would give more than one.
  ASSERT_EQ(sanomat.size(), 1u);
  EXPECT_NE(sanomat[0].find("<type>C</type><point>2</point><elapsed>10:07:30.000</elapsed>"), std::string::npos)
      << sanomat[0];
}

TEST_F(Kierrossivu, MuutaIlmanOhitusaikaaEiKoskeKierrokseen) {
  Kierrokset({4, 8, 12});
  K().Rounds = 3;
  // Neither an empty field nor a negative time is a passing. The change button must ignore both:
  // it neither deletes the lap nor stores a 0.
  for (const char* aika : {"", "-10:08:00.000"}) {
    Tyhjenna_Verkkojono();
    std::vector<std::string> rivit;
    std::vector<std::string> sanomat;
    Avaa([&](HWND arkki, HWND sivu) {
      Valitse(sivu, 1);
      pftest::TypeText(sivu, KIER_OHITUSHETKI, aika);
      pftest::Click(sivu, KIER_MUUTA);
      rivit = Rivit(sivu);
      sanomat = Jonotetut_Tietuesanomat();
      Sulje(arkki);
    });
    EXPECT_EQ(Kierros(2), static_cast<std::uint32_t>(LAHTO + 8 * MINUUTTI)) << aika;
    EXPECT_EQ(rivit.size(), 3u) << aika;
    EXPECT_TRUE(sanomat.empty()) << aika;
  }
}

TEST_F(Kierrossivu, MaalirivinKorjausKysytaanJaKirjataanMaaliaikana) {
  // Without laps the finish shows on a row of its own.
  sarjat[sarja_].TotalLaps = 0;
  const auto eriajat = oletuslaite.Eriajat;
  // The finish recorder accepts a time within 1000 ms of the old one. 10:39:59.500 is 500 ms away
  // and passes, 10:45:00 is five minutes away and does not.
  oletuslaite.Eriajat = 1000;
  const std::uint32_t maali = LAHTO + 40 * MINUUTTI;
  // One case: the answer to the question, the time typed, and the finish and update expected after
  // it.
  struct Tapaus {
    int vastaus;
    const char* aika;
    std::uint32_t maali;
    const char* paivitys;
  };
  const Tapaus tapaukset[] = {
      {IDNO, "10:39:59.500", maali, ""},
      {IDYES, "10:39:59.500", maali - 500, "kilpailija Update H21 12: 104"},
      // Refused by the finish recorder: nothing changes.
      {IDYES, "10:45:00.000", maali, ""},
  };
  for (const Tapaus& t : tapaukset) {
    // The finish is put back for each case, since the accepted correction has moved it.
    K().Finishtime = maali;
    vastaaja_.shown.clear();
    vastaaja_.Queue(t.vastaus);
    std::vector<std::string> rivit;
    Avaa([&](HWND arkki, HWND sivu) {
      // With no laps the list has the finish as its single row, numbered 0 and marked (m).
      rivit = Rivit(sivu);
      Valitse(sivu, 0);
      pftest::TypeText(sivu, KIER_OHITUSHETKI, t.aika);
      pftest::Click(sivu, KIER_MUUTA);
      Sulje(arkki);
    });
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].substr(0, 7), "  0(m)\t");
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Aika on kilpailijan maaliaika");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Korjataanko?");
    EXPECT_EQ(K().Finishtime, t.maali) << t.vastaus << t.aika;
    // A refused correction looks the same as answering No: the finish stays and no update is sent.
    EXPECT_EQ(Paivitys(), t.paivitys) << t.vastaus << t.aika;
  }
  oletuslaite.Eriajat = eriajat;
}

TEST_F(Kierrossivu, MaalirivinKorjausPysyyTulossivunTallennuksessa) {
  sarjat[sarja_].TotalLaps = 0;
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const auto eriajat = oletuslaite.Eriajat;
  oletuslaite.Eriajat = 1000;
  K().Finishtime = LAHTO + 40 * MINUUTTI;
  vastaaja_.Queue(IDYES);
  Avaa([&](HWND arkki, HWND sivu) {
    // Showing the result page loads the old 10:40 into its finish field, which OK would store over
    // the correction unless the lap page updates it.
    PropSheet_SetCurSel(arkki, KORTTI_TULOS);
    PropSheet_SetCurSel(arkki, KORTTI_KIERROKSET);
    Valitse(sivu, 0);
    pftest::TypeText(sivu, KIER_OHITUSHETKI, "10:39:59.500");
    pftest::Click(sivu, KIER_MUUTA);
    Sulje(arkki);
  });
  oletuslaite.Eriajat = eriajat;
  EXPECT_EQ(K().Finishtime, static_cast<std::uint32_t>(LAHTO + 40 * MINUUTTI - 500));
}

TEST_F(Kierrossivu, JarjestaNumeroiKierroksetAjanMukaan) {
  // Laps 1 and 2 are stored in the wrong order on purpose: 8 minutes before 4.
  Kierrokset({8, 4, 12});
  K().Rounds = 3;
  std::string puuttuu = "?";
  Avaa([&](HWND arkki, HWND sivu) {
    // A leftover estimate is put in the field. After renumbering it would no longer fit the rows,
    // so the button has to clear it.
    SetDlgItemText(sivu, KIER_PUUTTUU, "4");
    pftest::Click(sivu, KIER_JARJESTA);
    puuttuu = Teksti(sivu, KIER_PUUTTUU);
    Sulje(arkki);
  });
  EXPECT_EQ(Kierros(1), static_cast<std::uint32_t>(LAHTO + 4 * MINUUTTI));
  EXPECT_EQ(Kierros(2), static_cast<std::uint32_t>(LAHTO + 8 * MINUUTTI));
  EXPECT_EQ(Kierros(3), static_cast<std::uint32_t>(LAHTO + 12 * MINUUTTI));
  EXPECT_EQ(puuttuu, "");
  EXPECT_EQ(K().Rounds, 3);
}

TEST_F(Kierrossivu, PuuttuvatArvioidaanJaTaydennetaan) {
  // Laps 1-3 every 4 minutes, then the next listed passing at 24 minutes.
  Kierrokset({4, 8, 12, 24});
  K().Rounds = 4;
  std::string puuttuu;
  std::vector<std::string> rivit;
  Avaa([&](HWND arkki, HWND sivu) {
    // Lap 3 at 12 minutes gives an average of 12 / 3 = 4 minutes. The gap to the next passing is
    // 24 - 12 = 12 minutes, room for 12 / 4 = 3 laps, of which the last is the listed one, so 2
    // are missing.
    Valitse(sivu, 2);
    puuttuu = Teksti(sivu, KIER_PUUTTUU);
    pftest::Click(sivu, KIER_TAYDENNA);
    rivit = Rivit(sivu);
    Sulje(arkki);
  });
  EXPECT_EQ(puuttuu, "2");
  ASSERT_EQ(rivit.size(), 6u);
  EXPECT_EQ(Kierros(4), static_cast<std::uint32_t>(LAHTO + 16 * MINUUTTI));
  EXPECT_EQ(Kierros(5), static_cast<std::uint32_t>(LAHTO + 20 * MINUUTTI));
  // The old lap 4 is not lost: the filled laps take numbers 4 and 5, and the passing at 24 minutes
  // moves on to number 6.
  EXPECT_EQ(Kierros(6), static_cast<std::uint32_t>(LAHTO + 24 * MINUUTTI));
  EXPECT_EQ(K().Rounds, 6);
  EXPECT_EQ(Paivitys(), "kilpailija Update H21 12: 114");
}

TEST_F(Kierrossivu, ArvioJaTaydennysIlmanJaettavaaEivatTeeMitaan) {
  // Lap 3 two ms after the start: no average lap to divide by.
  Aseta_Aikatietue(k_, 1, LAHTO + 1, AT_KIERROS);
  // Two milliseconds over three laps is 0 in whole milliseconds, and dividing the gap by that must
  // be avoided. The field stays empty.
  Aseta_Aikatietue(k_, 3, LAHTO + 2, AT_KIERROS);
  Aseta_Aikatietue(k_, 4, LAHTO + 24 * MINUUTTI, AT_KIERROS);
  K().Rounds = 4;
  std::string puuttuu = "?";
  Avaa([&](HWND arkki, HWND sivu) {
    // Lap 2 does not exist, so row 1 is lap 3.
    Valitse(sivu, 1);
    puuttuu = Teksti(sivu, KIER_PUUTTUU);
    Sulje(arkki);
  });
  EXPECT_EQ(puuttuu, "");

  // Laps without a length: no speed to fill in by.
  Poista_Aikatietueet(k_, 0, AT_KIERROS);
  Kierrokset({4, 8, 12, 24});
  sarjat[sarja_].FirstLapLen = 0;
  sarjat[sarja_].LapLength = 0;
  std::vector<std::string> rivit;
  Avaa([&](HWND arkki, HWND sivu) {
    Valitse(sivu, 2);
    // Typed by hand, because the fill button works from the number in this field. The test is then
    // about the missing lap length and not about the estimate.
    SetDlgItemText(sivu, KIER_PUUTTUU, "2");
    pftest::Click(sivu, KIER_TAYDENNA);
    rivit = Rivit(sivu);
    Sulje(arkki);
  });
  EXPECT_EQ(rivit.size(), 4u);
  EXPECT_EQ(Kierros(5), 0u);
  EXPECT_EQ(Kierros(4), static_cast<std::uint32_t>(LAHTO + 24 * MINUUTTI));
}

TEST_F(Kierrossivu, TaydennysEiYlitaSarjanKierrosmaaraa) {
  Kierrokset({4, 8, 12, 24});
  K().Rounds = 4;
  // One case: the number of missing laps typed and the rows expected after filling.
  struct Tapaus {
    const char* puuttuu;
    size_t riveja;
  };
  // The class has 10 laps: 11 missing is a slip, 6 fit.
  const Tapaus tapaukset[] = {{"11", 4}, {"6", 10}};
  for (const Tapaus& t : tapaukset) {
    std::vector<std::string> rivit;
    // The refused case comes first and must leave the four laps untouched, because the second case
    // starts from them: 4 + 6 = 10 fits exactly, 4 + 11 = 15 does not.
    Avaa([&](HWND arkki, HWND sivu) {
      Valitse(sivu, 2);
      SetDlgItemText(sivu, KIER_PUUTTUU, t.puuttuu);
      pftest::Click(sivu, KIER_TAYDENNA);
      rivit = Rivit(sivu);
      Sulje(arkki);
    });
    EXPECT_EQ(rivit.size(), t.riveja) << t.puuttuu;
  }
  // Six filled laps of 4 minutes after the 12 minute mark end at 12 + 24 = 36 minutes. That is
  // later than the passing listed at 24, so the last filled time becomes lap 10.
  EXPECT_EQ(Kierros(10), static_cast<std::uint32_t>(LAHTO + 36 * MINUUTTI));
}

// ---- Spin buttons -------------------------------------------------------------------------

TEST_F(Kierrossivu, NuoletPysyvatYhdenJaMaksiminValissa) {
  Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36});
  K().Rounds = 9;
  std::vector<std::string> numerot;
  Avaa([&](HWND arkki, HWND sivu) {
    HWND nuolet = GetDlgItem(sivu, KIER_NUOLET);
    // The field starts from lap 9, so the first step up gives 10 and the second has to stay at the
    // class's lap count.
    pftest::ClickUpDown(nuolet, true);
    numerot.push_back(Teksti(sivu, KIER_NUMERO));
    pftest::ClickUpDown(nuolet, true);
    numerot.push_back(Teksti(sivu, KIER_NUMERO));
    // Moves near the lower end: one step gives 1, and the next must not go to 0.
    SetDlgItemText(sivu, KIER_NUMERO, "2");
    pftest::ClickUpDown(nuolet, false);
    numerot.push_back(Teksti(sivu, KIER_NUMERO));
    pftest::ClickUpDown(nuolet, false);
    numerot.push_back(Teksti(sivu, KIER_NUMERO));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(numerot, (std::vector<std::string>{"10", "10", "1", "1"}));
}

// ---- "Kierrosmäärät ovat täynnä" on Apply ---------------------------------------------------

TEST_F(Kierrossivu, TaynnaRuutuAsettaaTaiPoistaaLoppuajanTallennettaessa) {
  // One case: whether the laps were full before, the state the box is left in, the setting for the
  // finish time, and the finish and update expected.
  struct Tapaus {
    bool oli_taynna;
    bool ruutu;
    std::uint8_t loppuaika;
    std::uint32_t maali;
    const char* paivitys;
  };
  // A race of three laps: the last lap is the finish.
  sarjat[sarja_].TotalLaps = 3;
  const std::uint32_t viimeinen = LAHTO + 12 * MINUUTTI;
  // Unticking removes the finish and ticking makes one of the last lap at 12 minutes, but with the
  // setting at 0 the finish stays and just the flag changes. A box left as it was sends nothing.
  const Tapaus tapaukset[] = {
      {true, false, 1, 0, "kilpailija Update H21 12: 104 109"},
      {false, true, 1, viimeinen, "kilpailija Update H21 12: 104 109"},
      {true, false, 0, viimeinen, "kilpailija Update H21 12: 109"},
      {true, true, 1, viimeinen, ""},
  };
  for (const Tapaus& t : tapaukset) {
    Poista_Aikatietueet(k_, 0, AT_KIERROS);
    Kierrokset({4, 8, 12});
    K().Rounds = 3;
    K().Finishtime = t.oli_taynna ? viimeinen : 0;
    K().Totaltime = 0;
    if (t.oli_taynna) K().Flags |= TILA_YRITYKSET_TAYNNA;
    else K().Flags &= ~TILA_YRITYKSET_TAYNNA;
    kierrosasetukset.Loppuaika = t.loppuaika;
    Avaa([&](HWND arkki, HWND sivu) {
      // Setting the state from code does not tell the page that the box was clicked, and a click
      // also flips the tick. Hence the three steps: set the state, click to notify, and set the
      // wanted state again.
      CheckDlgButton(sivu, KIER_TAYNNA, t.ruutu ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(sivu, KIER_TAYNNA);
      CheckDlgButton(sivu, KIER_TAYNNA, t.ruutu ? BST_CHECKED : BST_UNCHECKED);
      Sulje(arkki);
    });
    EXPECT_EQ(K().Finishtime, t.maali) << t.oli_taynna << t.ruutu << int(t.loppuaika);
    EXPECT_EQ((K().Flags & TILA_YRITYKSET_TAYNNA) != 0, t.ruutu) << t.oli_taynna << t.ruutu;
    EXPECT_EQ(Paivitys(), t.paivitys) << t.oli_taynna << t.ruutu << int(t.loppuaika);
  }
}

TEST_F(Kierrossivu, TaynnaRuudunLoppuaikaPysyyTulossivunKanssa) {
  // The result page applies before the lap page: the finish from the box stands.
  sarjat[sarja_].TotalLaps = 3;
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Kierrokset({4, 8, 12});
  K().Rounds = 3;
  Avaa([&](HWND arkki, HWND sivu) {
    // The result page is visited so that it is applied on OK as well, with a finish field that was
    // filled when there was no finish.
    PropSheet_SetCurSel(arkki, KORTTI_TULOS);
    PropSheet_SetCurSel(arkki, KORTTI_KIERROKSET);
    CheckDlgButton(sivu, KIER_TAYNNA, BST_CHECKED);
    pftest::Click(sivu, KIER_TAYNNA);
    CheckDlgButton(sivu, KIER_TAYNNA, BST_CHECKED);
    Sulje(arkki);
  });
  EXPECT_EQ(K().Finishtime, static_cast<std::uint32_t>(LAHTO + 12 * MINUUTTI));
}

TEST_F(Kierrossivu, TaynnaIlmanKierroksiaEiKoskeLoppuaikaan) {
  // No lap and no finish: there is no passing to make the finish of.
  const std::uint32_t maali = 0;
  K().Rounds = 0;
  Avaa([&](HWND arkki, HWND sivu) {
    // The flag follows the box even with no laps, but the finish stays 0, so the update carries
    // one field where the case with laps carried two.
    CheckDlgButton(sivu, KIER_TAYNNA, BST_CHECKED);
    pftest::Click(sivu, KIER_TAYNNA);
    CheckDlgButton(sivu, KIER_TAYNNA, BST_CHECKED);
    Sulje(arkki);
  });
  EXPECT_EQ(K().Finishtime, maali);
  EXPECT_NE(K().Flags & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_EQ(Paivitys(), "kilpailija Update H21 12: 109");
}

// ---- Picture --------------------------------------------------------------------------------

TEST_F(Kierrossivu, SivunKuva) {
  // The gap from 20 to 28 minutes is twice the usual lap, which gives the picture a missing lap to
  // show.
  Kierrokset({4, 8, 12, 16, 20, 28, 32});
  K().Rounds = 7;
  std::string kuva;
  Avaa([&](HWND arkki, HWND sivu) {
    // Row 4 is the lap before the gap. The average is 20 / 5 = 4 minutes, so the estimate is 8 / 4
    // - 1 = 1 missing lap.
    Valitse(sivu, 4);
    kuva = pftest::SavePicture(arkki, "kortin_kierrossivu");
    pftest::Click(arkki, IDCANCEL);
  });
  // The helper returns a text for the saved picture; an empty one counts as a failure. What the
  // picture shows is not compared.
  EXPECT_FALSE(kuva.empty());
}

}  // namespace

// "Käytä" leaves the result page to be filled anew but still in the sheet:
// OK applies it again, and it must not bring back the finish removed since.
TEST_F(Kierrossivu, TulossivuKaytanJalkeenEiPalautaPoistettuaMaalia) {
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Kierrokset({4, 8, 12, 16, 20, 24, 28, 32, 36, 40});
  K().Rounds = 10;
  K().Finishtime = LAHTO + 40 * MINUUTTI;
  K().Flags |= TILA_YRITYKSET_TAYNNA;
  // Starts as a text the field would not show, so a failure message tells an unread field from an
  // empty one.
  std::string nakyi = "?";
  Avaa([&](HWND arkki, HWND sivu) {
    PropSheet_SetCurSel(arkki, KORTTI_TULOS);
    PropSheet_SetCurSel(arkki, KORTTI_KIERROKSET);
    // Apply stores the pages and keeps the sheet open, so the script can go on with the same lap
    // page afterwards.
    ASSERT_TRUE(PropSheet_Apply(arkki));
    Valitse(sivu, 9);
    pftest::Click(sivu, KIER_POISTA);
    // The result page is not the current one here, so its window is looked up by index. It exists
    // because it was shown earlier in the script.
    nakyi = Ruudun_Teksti(PropSheet_IndexToHwnd(arkki, KORTTI_TULOS), KORTTI_MAALIAIKA);
    Sulje(arkki);
  });
  EXPECT_NE(nakyi, "10.40.00,000");  // the removed finish left the result page
  // Checked after OK, when the result page has been applied a second time: the finish must still
  // be gone and the lap count one lower.
  EXPECT_EQ(K().Finishtime, 0u);
  EXPECT_EQ(K().Rounds, 9);
}
