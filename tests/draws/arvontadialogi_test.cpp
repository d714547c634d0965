// The class draw dialog run for real: a class shown with its rule, the draw,
// the recalculation, continuing after the previous class, the refusals and
// the remembered options.
#include "draws/arvontadialogi.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arvontatesti.h"
#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/sarjavalinnat.h"

namespace {

// Runs the modal ARVONTA dialog and checks both what it shows and what it leaves in the class and
// competitor records. A dialog test builds its classes first and then hands over a script that
// works the controls while the dialog is open. List rows are copied out inside the script, because
// the controls are gone once the dialog has closed; the global records are mostly compared
// afterwards. Answers to message boxes and scripts for nested dialogs must be in place before the
// click that needs them. The last test formats a list row without opening a dialog.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Owns the parent window and the D21 indices, and wraps the dialog messages so that the tests can
// read and write controls by id.
class Arvontadialogi : public Arvontatesti {
 protected:
  void SetUp() override {
    Arvontatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked
    // about here before the window is built on a half-made setup.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("ArvontaPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Arvontadialogit();
    Rekisteroi_Valintadialogit();
    Nollaa();
  }
  // Undoes SetUp in reverse: scripts and options are dropped and the window destroyed before the
  // base class takes down its own part.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Nollaa();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Arvontatesti::TearDown();
  }
  // These options are globals that outlive a dialog. Resetting them before and after a test keeps
  // remembered choices and the last class from changing what the next dialog opens with.
  static void Nollaa() {
    arvonnan_tauko_ms = 0;
    arvonnan_muisti = Arvonnan_Muisti{};
    viimeisin_sarja = 0;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    etusivun_tarjous = 0;
  }

  // Registers the script before opening, since DialogBoxParam returns only when the dialog has
  // ended. Scripts may therefore capture the test's locals by reference. The result is the value
  // the dialog ended with.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("ARVONTA", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "ARVONTA", paaikkuna, DlgArvonta, 0);
  }
  // The class index travels in the high word of WPARAM, beside the command id in the low word.
  // SendMessage waits for the handler, so the fields can be read on the next line.
  static void Nayta(HWND d, int sarja) { SendMessage(d, WM_COMMAND, MAKEWPARAM(ARV_NAYTA_SARJA, sarja), 0); }
  static std::string Teksti(HWND d, int id) {
    char t[200] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static void Kirjoita(HWND d, int id, const char* teksti) { SetDlgItemText(d, id, teksti); }
  // Copies the rows in display order. A count of 0 or LB_ERR (-1) skips the loop and gives an
  // empty vector, which the refusal tests rely on.
  static std::vector<std::string> Rivit(HWND d, int id) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[200] = "";
      // LB_GETTEXT takes no buffer size, so a row has to fit in the 200 bytes with its terminator.
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  // Gives the bibs in the order of the indices passed in, not sorted, so position 0 of d_ stays
  // Niemi whatever bib she has received.
  static std::vector<int> Numerot(const std::vector<int>& k) {
    std::vector<int> n;
    for (int x : k) n.push_back(K(x).Bib);
    return n;
  }
  // Start times in milliseconds, in the order of the indices. Tests take this as a snapshot before
  // a refused action and compare it afterwards.
  static std::vector<std::uint32_t> Lahdot(const std::vector<int>& k) {
    std::vector<std::uint32_t> n;
    for (int x : k) n.push_back(K(x).Starttime);
    return n;
  }
  // Class 1 "H21" with bibs 48..50 that last started at 10:30:00, class 2
  // "D21" with three competitors; the index of class 2.
  int Kaksi_Sarjaa(int vali = 60, int rinnakkain = 1) {
    // After the name come the first bib, the first start in milliseconds, the interval in seconds
    // and the number of starters per slot.
    const int a = Sarja_Saannolla("H21", 48, K10_00, 60, 1);
    const int b = Sarja_Saannolla("D21", 100, K10_00 + 60 * MINUUTTI, vali, rinnakkain);
    // ASSERT cannot be used in a function that returns a value. The -1 returned below makes the
    // caller's own ASSERT_EQ stop the test instead.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    if (a != 1 || b != 2) return -1;
    Lisaa(a, 48, "Aalto Antti", "Seura A");
    // Bib 50 is added before 49, so the previous class's highest bib differs from the bib of its
    // last added competitor.
    Lisaa(a, 50, "Berg Bertta", "Seura B");
    Lisaa(a, 49, "Carlsson Cecilia", "Seura C");
    // Set by hand and later than the rule would give: three starters a minute apart from 10:00:00
    // would end at 10:02:00. A shown 10:30:00 must therefore come from this field.
    sarjat[a].Laststart = K10_00 + 30 * MINUUTTI;
    // The last argument is the draw group: Niemi is in 2, Mäki and Oja in 1. The bibs fall from
    // 102 to 100, so sorting by bib reverses the order of adding.
    d_ = {Lisaa(b, 102, "Niemi Nina", "Kisa", 2), Lisaa(b, 101, "Mäki Maija", "Kisa", 1),
          Lisaa(b, 100, "Oja Olga", "Veikot", 1)};
    return b;
  }

  // Competitor indices of D21 in the fixed order Niemi, Mäki, Oja; the expected vectors in the
  // tests follow this order.
  std::vector<int> d_;
};

// ---- Showing a class ---------------------------------------------------------------------

TEST_F(Arvontadialogi, SarjanNayttoTayttaaKentatJaListan) {
  const int b = Kaksi_Sarjaa(30, 2);
  ASSERT_EQ(b, 2);
  // A total time on one competitor is what the "1 kilpailijalla on jo tulos" message below counts.
  K(d_[0]).Totaltime = 1234500;
  std::string otsikko;
  std::vector<std::string> rivit;
  Avaa([&](HWND d) {
    Nayta(d, b);
    char t[96] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
    EXPECT_EQ(Teksti(d, ARV_EDELLINEN_NUMERO), "50");
    EXPECT_EQ(Teksti(d, ARV_EDELLINEN_LAHTO), "10:30:00");
    EXPECT_EQ(Teksti(d, ARV_LAHTOAIKA), "11:00:00");
    EXPECT_EQ(Teksti(d, ARV_KILPAILIJOITA), "3");
    EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "100");
    EXPECT_EQ(Teksti(d, ARV_LAHTOVALI), "30");
    EXPECT_EQ(Teksti(d, ARV_RINNAKKAIN), "2");
    EXPECT_EQ(Teksti(d, ARV_ENS_RATA), "1");
    EXPECT_EQ(Teksti(d, ARV_ENS_PARI), "1");  // class 1 has no pairs
    EXPECT_EQ(Teksti(d, ARV_VIESTI), "1 kilpailijalla on jo tulos");
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_ARVOTTU), BST_CHECKED);
    rivit = Rivit(d, ARV_SARJAN_LISTA);
    pftest::SavePicture(d, "arvontadialogi");
    Nayta(d, 1);  // the first class has no class before it
    // Class 2 has just filled these fields with 50 and 10:30:00, so they must be emptied and not
    // merely left alone.
    EXPECT_EQ(Teksti(d, ARV_EDELLINEN_NUMERO), "");
    EXPECT_EQ(Teksti(d, ARV_EDELLINEN_LAHTO), "");
  });
  EXPECT_EQ(otsikko, "2: D21 D21 Arvonta");
  // A row begins with the draw group. The rows run from bib 100 to 102, the reverse of the order
  // in which the competitors were added.
  EXPECT_EQ(rivit, (std::vector<std::string>{"1  100; Oja Olga; Veikot", "1  101; Mäki Maija; Kisa",
                                             "2  102; Niemi Nina; Kisa"}));
  // No draw button is clicked in this test, yet the class record must count as drawn after
  // closing, in line with the ticked box above.
  EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
}

TEST_F(Arvontadialogi, TyhjaKilpailuSuljetaanIlmoituksella) {
  // With no competitors at all the dialog must end with 0 before the script gets its turn, so the
  // script does nothing but fail the test.
  const INT_PTR tulos = Avaa([](HWND) { ADD_FAILURE() << "the dialog stayed open"; });
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(vastaaja_.Showed("Ei urheilijoita, ei kannata jatkaa"));
}

// ---- Continuing after the previous class --------------------------------------------------

TEST_F(Arvontadialogi, EdellisenSarjanViimeiseenLisaaOhittaaPuuttuvan) {
  const struct {
    int rinnakkain;
    std::int32_t viimeinen;
    const char* lahto;
  } tapaukset[] = {
      {1, K10_00 + 30 * MINUUTTI, "10:34:00"},  // (3 + 1) / 1 = 4 intervals
      {2, K10_00 + 30 * MINUUTTI, "10:32:00"},  // (3 + 1) / 2 = 2
      {0, K10_00 + 30 * MINUUTTI, "10:34:00"},  // below one per slot counts as one
      {1, 86400000 - MINUUTTI, "0:03:00"},     // past midnight into the next day
  };
  // With two spare numbers after bib 50 the next class would start at 50 + 2 + 1 = 53. Marking 53
  // as missing pushes it to 54, and the skipped number counts as a third spare.
  Aseta_Puuttuvat("53");
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.lahto);
    sarjat[b].Parallel = static_cast<std::uint16_t>(t.rinnakkain);
    sarjat[1].Laststart = t.viimeinen;
    // The dialog raises this global to 3, so it is put back to zero before the next case.
    Varanumerot = 0;
    Avaa([&](HWND d) {
      Nayta(d, b);
      Kirjoita(d, ARV_VARANUMEROT, "2");
      pftest::Click(d, ARV_JATKA_EDELLISESTA);
      EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "54");
      EXPECT_EQ(Teksti(d, ARV_VARANUMEROT), "3");
      EXPECT_EQ(Teksti(d, ARV_LAHTOAIKA), t.lahto);
    });
    // The raised count must reach the global as well as the field, not just the text typed as 2.
    EXPECT_EQ(Varanumerot, 3);
  }
}

TEST_F(Arvontadialogi, IlmanPuuttuviaSeuraavaNumero) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  Avaa([&](HWND d) {
    Nayta(d, b);
    Kirjoita(d, ARV_VARANUMEROT, "2");
    pftest::Click(d, ARV_JATKA_EDELLISESTA);
    // The counterpart without missing bibs: 50 + 2 + 1 = 53, the spares stay at 2, and the start
    // is (2 + 1) / 1 = 3 intervals of a minute after 10:30:00.
    EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "53");
    EXPECT_EQ(Teksti(d, ARV_VARANUMEROT), "2");
    EXPECT_EQ(Teksti(d, ARV_LAHTOAIKA), "10:33:00");
  });
}

// ---- Duration -----------------------------------------------------------------------------

TEST_F(Arvontadialogi, KestoLahtorypaista) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 3);
  ASSERT_EQ(s, 1);
  for (int i = 1; i <= 10; ++i) Lisaa(s, i, ("Nimi " + std::to_string(i)).c_str());
  Avaa([&](HWND d) {
    Nayta(d, s);
    // Ten starters three at a time need four slots, the last one with a single starter. The
    // duration runs from the first slot to the last: 3 * 30 s = 90 s.
    EXPECT_EQ(Teksti(d, ARV_KESTO), "01:30");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, ARV_ENS_PARI)));
    Kirjoita(d, ARV_RINNAKKAIN, "1");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(ARV_KESTON_LASKU, 0), 0);
    // One at a time makes ten slots, so 9 * 30 s = 270 s. The pair fields are disabled because a
    // slot then has only one place.
    EXPECT_EQ(Teksti(d, ARV_KESTO), "04:30");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, ARV_ENS_PARI)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, ARV_VAJAA_ALKUUN)));
    // Ten starters one at a time 999 hours apart: shown as the most a
    // duration holds, not as an overflowed one.
    Kirjoita(d, ARV_LAHTOVALI, "999:00:00");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(ARV_KESTON_LASKU, 0), 0);
    // Nine gaps of 999 hours exceed a signed 32-bit count of milliseconds. The cap of 2147483647
    // ms is 2147483 whole seconds, or 596:31:23.
    EXPECT_EQ(Teksti(d, ARV_KESTO), "596:31:23");
  });
}

// ---- Drawing ---------------------------------------------------------------------------------

TEST_F(Arvontadialogi, ArvontaKaantaaAlkuajanVuorokauteenJaNumeroi) {
  const int b = Kaksi_Sarjaa(30, 1);
  ASSERT_EQ(b, 2);
  std::vector<std::string> uudet;
  Avaa([&](HWND d) {
    Nayta(d, b);
    // 25:00:00 is 90000000 ms; a draw takes off one day of 86400000 ms and stores 3600000, or
    // 1:00:00. Recalculation, tested further down, keeps the value past midnight.
    Kirjoita(d, ARV_LAHTOAIKA, "25:00:00");
    Kirjoita(d, ARV_ENS_NUMERO, "10");
    pftest::Click(d, ARV_ARVO_SARJA);
    uudet = Rivit(d, ARV_UUSI_JARJESTYS);
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_ARVOTTU), BST_CHECKED);
  });
  EXPECT_EQ(sarjat[b].Firststart, 3600000);
  EXPECT_EQ(sarjat[b].Interval, 30);
  EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
  ASSERT_EQ(uudet.size(), 3u);
  // Draw group 1 before group 2, whatever the random order inside group 1.
  EXPECT_EQ(uudet[2], "2   12; Niemi Nina; Kisa; 1:01:00");
  // Chance decides whether Mäki or Oja gets 10 or 11, so only the sorted set can be compared.
  // Niemi, alone in group 2, is third: 1:00:00 plus two intervals of 30 s gives the 3660000 below.
  std::vector<int> numerot = Numerot(d_);
  std::sort(numerot.begin(), numerot.end());
  EXPECT_EQ(numerot, (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(K(d_[0]).Starttime, 3660000u);
}

TEST_F(Arvontadialogi, ArvottuKysytaanJaKieltoJattaaEnnalleen) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  sarjat[b].LiputA |= SARJA_A_ARVOTTU;
  const std::vector<std::uint32_t> ennen = Lahdot(d_);
  // The answer is queued beforehand because the question is asked, and answered, inside the click.
  vastaaja_.Queue(IDNO);
  Avaa([&](HWND d) {
    Nayta(d, b);
    // A first bib other than the present 100 makes an unwanted redraw visible in the numbers.
    Kirjoita(d, ARV_ENS_NUMERO, "10");
    pftest::Click(d, ARV_ARVO_SARJA);
    EXPECT_TRUE(Rivit(d, ARV_UUSI_JARJESTYS).empty());
  });
  EXPECT_TRUE(vastaaja_.Showed("Uusitaanko arvonta"));
  EXPECT_EQ(Numerot(d_), (std::vector<int>{102, 101, 100}));
  EXPECT_EQ(Lahdot(d_), ennen);
}

TEST_F(Arvontadialogi, YhdistelmasarjaaEiArvota) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  // Only the type bits are replaced; the other flags in LiputB keep their values.
  sarjat[b].LiputB = (sarjat[b].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  Avaa([&](HWND d) {
    Nayta(d, b);
    pftest::Click(d, ARV_ARVO_SARJA);
    pftest::Click(d, ARV_UUDELLEEN);
  });
  // One refusal for the draw and one for the recalculation. The count is asserted first because
  // the next line indexes the list.
  ASSERT_EQ(vastaaja_.Texts().size(), 2u);
  EXPECT_EQ(vastaaja_.Texts()[0], "Tätä sarjatyyppiä (virtuaali) ei arvota");
  EXPECT_EQ(Numerot(d_), (std::vector<int>{102, 101, 100}));
}

TEST_F(Arvontadialogi, UudelleenlaskentaSailyttaaYliVuorokaudenJaJarjestyksen) {
  const int b = Kaksi_Sarjaa(60, 1);
  ASSERT_EQ(b, 2);
  const struct {
    int nappi;
    std::vector<int> numerot;  // of Niemi, Mäki, Oja
  } tapaukset[] = {
      {ARV_NUMEROSTA, {102, 101, 100}},  // by bib: Oja, Mäki, Niemi
      {ARV_AJASTA, {100, 101, 102}},     // by the drawn start: Niemi, Mäki, Oja
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nappi);
    // Niemi starts first, then Mäki, then Oja.
    K(d_[0]).Starttime = K10_00;
    K(d_[1]).Starttime = K10_00 + MINUUTTI;
    K(d_[2]).Starttime = K10_00 + 2 * MINUUTTI;
    // Restores the bibs 102, 101, 100 as the start times were restored above, so that the second
    // case does not build on what the first one left.
    for (int i = 0; i < 3; ++i) K(d_[static_cast<std::size_t>(i)]).Bib = static_cast<std::int16_t>(102 - i);
    Avaa([&](HWND d) {
      Nayta(d, b);
      // CheckDlgButton changes only the button it names, so both choices are set explicitly to
      // leave exactly one ticked.
      CheckDlgButton(d, ARV_NUMEROSTA, t.nappi == ARV_NUMEROSTA ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, ARV_AJASTA, t.nappi == ARV_AJASTA ? BST_CHECKED : BST_UNCHECKED);
      Kirjoita(d, ARV_LAHTOAIKA, "25:00:00");
      Kirjoita(d, ARV_ENS_NUMERO, "100");
      pftest::Click(d, ARV_UUDELLEEN);
      // Read while the dialog is still open: recalculation stores 25:00:00 as it stands, without
      // folding it into the day.
      EXPECT_EQ(sarjat[b].Firststart, 90000000);
    });
    EXPECT_EQ(Numerot(d_), t.numerot);
    EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
  }
}

TEST_F(Arvontadialogi, TyhjaaSarjaaEiMerkitaArvotuksi) {
  ASSERT_EQ(Kaksi_Sarjaa(), 2);
  // The other two classes have competitors, so the dialog opens; only this class is empty.
  const int tyhja = Sarja_Saannolla("H40", 200, K10_00, 60, 1);
  ASSERT_EQ(tyhja, 3);
  for (int nappi : {ARV_ARVO_SARJA, ARV_UUDELLEEN, ARV_PISTEET}) {
    SCOPED_TRACE(nappi);
    // Both starting states matter: the button must not set the mark on an empty class, and must
    // remove one that was already there.
    for (const bool ennestaan : {false, true}) {
      SCOPED_TRACE(ennestaan);
      if (ennestaan)
        sarjat[tyhja].LiputA |= SARJA_A_ARVOTTU;
      else
        sarjat[tyhja].LiputA &= ~SARJA_A_ARVOTTU;
      // "Uusitaanko arvonta" for a class drawn before is answered yes.
      UINT ruksi = BST_INDETERMINATE;
      Avaa([&](HWND d) {
        Nayta(d, tyhja);
        pftest::Click(d, nappi);
        ruksi = IsDlgButtonChecked(d, ARV_ARVOTTU);
      });
      EXPECT_FALSE(Sarja_Arvottu(sarjat[tyhja]));
      EXPECT_EQ(ruksi, static_cast<UINT>(BST_UNCHECKED));
    }
  }
  // Checked once for all the passes together; it tells that the message appeared, not how many
  // times.
  EXPECT_TRUE(vastaaja_.Showed("Ei urheilijoita, ei kannata jatkaa"));
}

TEST_F(Arvontadialogi, LimitysVaatiiKaksiEriRyhmaa) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  const struct {
    const char* a;
    const char* b;
  } tapaukset[] = {{"1", "1"}, {"0", "2"}, {"", "2"}, {"2", ""}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.a) + "/" + t.b);
    // A new responder for each case makes its message count start from zero.
    pftest::ScriptedResponder vastaaja;
    Avaa([&](HWND d) {
      Nayta(d, b);
      Kirjoita(d, ARV_RYHMA_A, t.a);
      Kirjoita(d, ARV_RYHMA_B, t.b);
      pftest::Click(d, ARV_LIMITA);
    });
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.Texts()[0], "Valitse kaksi ERI arvontaryhmää, jotka eivät ole nollaa/tyhjää");
    EXPECT_EQ(Numerot(d_), (std::vector<int>{102, 101, 100}));
  }
}

TEST_F(Arvontadialogi, YksiRyhmaJotaEiOleEiMuutaMitaan) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  const std::vector<std::uint32_t> ennen = Lahdot(d_);
  Avaa([&](HWND d) {
    Nayta(d, b);
    // Nobody is in group 7; the competitors have groups 0, 1 and 2. Bibs, start times and the
    // first bib field must all stay as they were.
    Kirjoita(d, ARV_RYHMA_A, "7");
    pftest::Click(d, ARV_YKSI_RYHMA);
    EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "100");
  });
  EXPECT_EQ(Numerot(d_), (std::vector<int>{102, 101, 100}));
  EXPECT_EQ(Lahdot(d_), ennen);
}

// ---- Class start time ------------------------------------------------------------------------

TEST_F(Arvontadialogi, SarjanLahtoaikaVainYhteislahdolle) {
  // The interval of 60 seconds is what makes this no mass start, so the start time is refused with
  // a message in the dialog.
  const int b = Kaksi_Sarjaa(60, 1);
  ASSERT_EQ(b, 2);
  const std::vector<std::uint32_t> ennen = Lahdot(d_);
  Avaa([&](HWND d) {
    Nayta(d, b);
    Kirjoita(d, ARV_LAHTOAIKA, "12:00:00");
    pftest::Click(d, ARV_YHTEISLAHTO);
    EXPECT_EQ(Teksti(d, ARV_VIESTI), "Sarja ei ole yhteislähtö, lähtöväli on annettu");
  });
  EXPECT_EQ(Lahdot(d_), ennen);
}

TEST_F(Arvontadialogi, SarjanLahtoaikaIlmoitetaanJaettaessa) {
  // Interval 0 makes the class a mass start, so the same click now gives all three the one time:
  // 12:00:00 is 43200000 ms.
  const int b = Kaksi_Sarjaa(0, 1);
  ASSERT_EQ(b, 2);
  tietueiden_jako = true;
  std::vector<std::string> uudet;
  Avaa([&](HWND d) {
    Nayta(d, b);
    Kirjoita(d, ARV_LAHTOAIKA, "12:00:00");
    pftest::Click(d, ARV_YHTEISLAHTO);
    uudet = Rivit(d, ARV_UUSI_JARJESTYS);
  });
  EXPECT_EQ(Lahdot(d_), (std::vector<std::uint32_t>{43200000, 43200000, 43200000}));
  EXPECT_EQ(sarjat[b].Firststart, 43200000);
  EXPECT_EQ(Lahetetyt().size(), 3u);  // one start time per competitor
  ASSERT_EQ(uudet.size(), 3u);
  EXPECT_EQ(uudet[0], "1  100; Oja Olga; Veikot; 12:00:00");
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(Arvontadialogi, SulkeminenKirjoittaaSamatnumerotJaMuistaaValinnat) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  Avaa([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_SAMAT_NUMEROT), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_VANHA_TULOS), BST_CHECKED);
    CheckDlgButton(d, ARV_SAMAT_NUMEROT, BST_CHECKED);
    CheckDlgButton(d, ARV_VANHA_TULOS, BST_UNCHECKED);
    pftest::Click(d, IDOK);
  });
  char arvo[8] = "";
  // The default is an empty string, so a key that was not written shows up as a difference from
  // "1".
  GetPrivateProfileString("Oletus", "Samatnumerot", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1");
  // Nollaa is not called between the two openings, so the changed options must come back as they
  // were left. The two options not touched above are ticked as well.
  Avaa([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_SAMAT_NUMEROT), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_VANHA_TULOS), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_SUURIN_ENSIN), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, ARV_NUMEROSTA), BST_CHECKED);
  });
}

TEST_F(Arvontadialogi, SeuraavaOhittaaTyhjanSarjan) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  const int tyhja = Tee_Testisarja("H35", 200);
  const int c = Tee_Testisarja("D35", 300);
  ASSERT_EQ(tyhja, 3);
  ASSERT_EQ(c, 4);
  Lisaa(c, 300, "Vuori Veera");
  Avaa([&](HWND d) {
    Nayta(d, b);
    pftest::Click(d, ARV_SEURAAVA);
    EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "300");
    // Going backwards does not skip: the empty H35 is shown, with its own first bib 200.
    pftest::Click(d, ARV_EDELLINEN);
    EXPECT_EQ(Teksti(d, ARV_ENS_NUMERO), "200");
  });
}

// ---- Several classes, all classes, prizes, points ----------------------------------------------

TEST_F(Arvontadialogi, UseitaSarjojaYhdessaValitsimella) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  std::vector<std::string> uudet;
  Avaa([&](HWND d) {
    Nayta(d, b);
    Kirjoita(d, ARV_ENS_NUMERO, "1");
    // Registered from inside the outer script, because the click on ARV_USEITA opens this dialog
    // and returns only after it has closed.
    pftest::OnDialog("VALINTA_BOXIT", [](HWND v) {
      // The check box ids follow the class index: + 1 is H21 and + 2 is D21.
      pftest::Click(v, SVALINTA_RUUDUT + 1);
      pftest::Click(v, SVALINTA_RUUDUT + 2);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, ARV_USEITA);
    uudet = Rivit(d, ARV_UUSI_JARJESTYS);
  });
  ASSERT_EQ(uudet.size(), 6u);
  // Group 0 (all of H21) first, Niemi of group 2 last.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(uudet[static_cast<std::size_t>(i)].rfind("0  H21; ", 0), 0u) << uudet[i];
  // Bib 6 is 94 below the rule's first bib 100, and 94 one-minute intervals before 11:00:00 is
  // 9:26:00.
  EXPECT_EQ(uudet[5], "2  D21;   6; Niemi Nina; Kisa; 9:26:00");  // by D21's rule from bib 100 at 11:00
  std::vector<int> numerot = Numerot(d_);
  std::sort(numerot.begin(), numerot.end());
  EXPECT_EQ(numerot, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(Sarja_Arvottu(sarjat[1]));
  EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
}

TEST_F(Arvontadialogi, UseitaSarjojaPaluuEiArvo) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  Avaa([&](HWND d) {
    pftest::OnDialog("VALINTA_BOXIT", [](HWND v) {
      pftest::Click(v, SVALINTA_RUUDUT + 2);
      // Cancelling after a tick shows that the choice made so far is thrown away and no class is
      // drawn.
      pftest::Click(v, IDCANCEL);
    });
    pftest::Click(d, ARV_USEITA);
    EXPECT_TRUE(Rivit(d, ARV_UUSI_JARJESTYS).empty());
  });
  EXPECT_EQ(Numerot(d_), (std::vector<int>{102, 101, 100}));
  EXPECT_FALSE(Sarja_Arvottu(sarjat[b]));
}

TEST_F(Arvontadialogi, KaikkiKerrallaJatkaaEdellisesta) {
  const int b = Kaksi_Sarjaa(60, 1);
  ASSERT_EQ(b, 2);
  // Spare numbers would move the first bib and start of class 2, so the count is fixed at zero for
  // the values expected below.
  Varanumerot = 0;
  Avaa([&](HWND d) {
    Nayta(d, b);
    pftest::Click(d, ARV_KAIKKI);
    // The dialog keeps the index of the class it shows in DWLP_USER.
    EXPECT_EQ(static_cast<int>(GetWindowLongPtr(d, DWLP_USER)), 1);  // the first class shown again
  });
  EXPECT_TRUE(Sarja_Arvottu(sarjat[1]));
  EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
  EXPECT_EQ(sarjat[1].Firststart, K10_00);
  // The draw replaces the 10:30:00 set by the fixture with the real last start: three starters a
  // minute apart from 10:00:00.
  EXPECT_EQ(sarjat[1].Laststart, K10_00 + 2 * MINUUTTI);
  // Bibs 48..50 in class 1, so class 2 begins at 51 a minute after 10:02:00.
  EXPECT_EQ(sarjat[b].FirstBib, 51);
  EXPECT_EQ(sarjat[b].Firststart, K10_00 + 3 * MINUUTTI);
  std::vector<int> numerot = Numerot(d_);
  std::sort(numerot.begin(), numerot.end());
  EXPECT_EQ(numerot, (std::vector<int>{51, 52, 53}));
}

TEST_F(Arvontadialogi, OsallistumispalkinnotNayttaaVoittajat) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  std::vector<std::string> uudet;
  Avaa([&](HWND d) {
    Nayta(d, b);
    // The starters-per-slot field serves here as the number of winners, hence the two rows
    // expected below.
    Kirjoita(d, ARV_RINNAKKAIN, "2");
    pftest::OnDialog("VALINTA_BOXIT", [](HWND v) {
      pftest::Click(v, SVALINTA_RUUDUT + 2);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
    pftest::Click(d, ARV_PALKINNOT);
    uudet = Rivit(d, ARV_UUSI_JARJESTYS);
  });
  ASSERT_EQ(uudet.size(), 2u);
  // The winners vary from run to run, so the test settles for the class code and the beginning
  // shared by bibs 100 to 102, and then for two different rows.
  for (const std::string& r : uudet) EXPECT_NE(r.find("D21; 10"), std::string::npos) << r;
  EXPECT_NE(uudet[0], uudet[1]);
}

TEST_F(Arvontadialogi, PisteetPuuttuvatIlmoitetaan) {
  const int b = Kaksi_Sarjaa(60, 1);
  ASSERT_EQ(b, 2);
  // Only Niemi has points, so two are reported missing. The draw still goes through with all three
  // and marks the class drawn.
  K(d_[0]).Points = 120.0f;
  Avaa([&](HWND d) {
    Nayta(d, b);
    pftest::Click(d, ARV_PISTEET);
    EXPECT_EQ(Teksti(d, ARV_VIESTI), "   2 kilpailijalta puuttuu pisteet");
    EXPECT_EQ(Rivit(d, ARV_UUSI_JARJESTYS).size(), 3u);
  });
  EXPECT_TRUE(Sarja_Arvottu(sarjat[b]));
}

// ---- The menu command -------------------------------------------------------------------------

TEST_F(Arvontadialogi, ValikonKomentoAvaaArvonnan) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  // The dialog opens on this class by itself, which is why the script reads the title without
  // choosing a class first.
  viimeisin_sarja = b;
  std::string otsikko;
  pftest::OnDialog("ARVONTA", [&](HWND d) {
    char t[96] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
  });
  CmdArvonta(paaikkuna, 1093, 0, 0);
  EXPECT_EQ(otsikko, "2: D21 D21 Arvonta");
}

// ---- The draw-list row ---------------------------------------------------------------------

TEST_F(Arvontadialogi, ArvontariviTekstiksi) {
  const int b = Kaksi_Sarjaa();
  ASSERT_EQ(b, 2);
  Kilpailija& k = K(d_[0]);
  // 90500 ms is 1 min 30.5 s; the row shows 10:01:30 with the half second cut off.
  k.Starttime = K10_00 + 90500;
  k.Lane = 4;
  const struct {
    int aika, jarjestys, koodi, seura;
    const char* rivi;
  } tapaukset[] = {
      {0, 0, 0, 1, "2  102; Niemi Nina; Kisa"},
      {1, 0, 0, 1, "2  102; Niemi Nina; Kisa; 10:01:30"},
      {1, 0, 1, 1, "2  D21; 102; Niemi Nina; Kisa; 10:01:30"},
      {0, 1, 0, 0, "4. 102; Niemi Nina"},
  };
  for (const auto& t : tapaukset) {
    char rivi[200];
    const int n = Arvontarivi_Tekstiksi(rivi, d_[0], t.aika, t.jarjestys, t.koodi, t.seura);
    EXPECT_STREQ(rivi, t.rivi);
    // The return value is the length of the text without its terminator.
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.rivi)));
  }
}

}  // namespace
