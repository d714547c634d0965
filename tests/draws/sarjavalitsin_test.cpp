// The class picker of the draws, the heat list row, the place search, moving
// a listed competitor into a heat class and lanes from the earlier round.
#include "draws/sarjavalitsin.h"

#include <functional>
#include <string>
#include <vector>

#include "arvontatesti.h"
#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/tulostila.h"
#include "racedata/tunnistelista.h"
#include "support/tunnistelista_testi.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// End mark found after the chosen classes in the list the picker fills.
constexpr std::int16_t LOPPU = -1;

// Gives the tests a main window to own the dialogs and the list box, and puts the picker's global
// settings back to known values around each test. The helpers build classes, heats and list rows
// so that a test can name the records by index.
class Sarjavalitsin : public Arvontatesti {
 protected:
  void SetUp() override {
    Arvontatesti::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // checked here before the tables are used.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("ValitsinPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Valintadialogit();
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    etusivun_tarjous = 0;
  }
  void TearDown() override {
    // Scripts and global settings outlive a test that stopped early, so they are cleared here and
    // cannot reach the next one.
    pftest::ClearDialogScripts();
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    etusivun_tarjous = 0;
    // The list box is a child of the main window and would be destroyed with it. It goes first,
    // while its handle is still valid.
    if (lista_ != nullptr) DestroyWindow(lista_);
    lista_ = nullptr;
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Arvontatesti::TearDown();
  }

  // Stores the script to be run on the dialog, then opens the dialog modally and returns its
  // result. The same list brings in the classes to tick and takes out the choice. It is passed as
  // a bare pointer without a length, so the caller must size it for all the classes and the end
  // mark.
  INT_PTR Valitsin(std::vector<std::int16_t>& lista, std::function<void(HWND)> skripti) {
    pftest::OnDialog("VALINTA_BOXIT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", paaikkuna, DlgValintaBoxitArvonta,
                          reinterpret_cast<LPARAM>(lista.data()));
  }
  // Seven classes 1..7 with display orders and 10 x index competitors.
  void Seitseman_Sarjaa() {
    // The display order differs from the index order, so a result sorted by index would be
    // noticed: class 6 comes second and class 2 last.
    const int jarjestys[] = {5, 7, 1, 3, 6, 2, 4};
    for (int i = 0; i < 7; ++i) {
      const int s = Tee_Testisarja(("S" + std::to_string(i + 1)).c_str());
      // The tests reach the check boxes by class index, so the classes must really get the indexes
      // 1 to 7.
      ASSERT_EQ(s, i + 1);
      sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys[i]);
      sarjat[s].Athletes = static_cast<std::uint16_t>(10 * s);
    }
  }
  static std::string Teksti(HWND d, int id) {
    char t[128] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }

  // A list box in the main window with rows of the given item data.
  static constexpr int LISTA = 500;
  // Item data is a competitor's record index, or -1 for a separator row. The row text is the same
  // everywhere, so the code under test can tell rows apart by the data alone. A list box from an
  // earlier call is replaced, since two children with the same id could not be told apart by it.
  void Tee_Lista(const std::vector<int>& data) {
    if (lista_ != nullptr) DestroyWindow(lista_);
    lista_ = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 200, 200, paaikkuna,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(LISTA)), nullptr, nullptr);
    ASSERT_NE(lista_, nullptr);
    for (int x : data) {
      const LRESULT i = SendMessage(lista_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("rivi"));
      // The style has no sorting, so rows stay in the order of data, and the index returned by the
      // add is the row to tag.
      SendMessage(lista_, LB_SETITEMDATA, static_cast<WPARAM>(i), x);
    }
  }
  int Rivimaara() const { return static_cast<int>(SendMessage(lista_, LB_GETCOUNT, 0, 0)); }

  // A heat class of the group on the level.
  static int Erasarja(const char* koodi, int ryhma, int taso) {
    const int s = Tee_Testisarja(koodi, 1);
    // ASSERT needs a function returning void, so the failure is recorded with EXPECT and the
    // return is written out.
    EXPECT_GE(s, 1);
    if (s < 1) return -1;
    sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
    sarjat[s].LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    sarjat[s].ClassGroup = static_cast<std::uint16_t>(ryhma);
    return s;
  }
  // Adds a competitor with a place and a time in milliseconds and returns the record index, or -1
  // if adding failed. Zeros for both stand for someone who has no result yet.
  static int Tuloksella(int sarja, const char* nimi, int sija, std::int32_t aika) {
    const int k = Lisaa(sarja, 0, nimi);
    if (k < 0) return -1;
    K(k).Rank = static_cast<std::int16_t>(sija);
    K(k).Totaltime = aika;
    return k;
  }

  // Null until Tee_Lista makes the list box, which lets TearDown skip tests that never needed one.
  HWND lista_ = nullptr;
};

// ---- The picker ----------------------------------------------------------------------------

TEST_F(Sarjavalitsin, TulevatMerkitaanJaHyvaksyntaJarjestaa) {
  Seitseman_Sarjaa();
  ASSERT_FALSE(HasFatalFailure());
  // Room for every class plus the end mark. The zeros after the two preset classes end the list on
  // the way in.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Sarjojen_Maara()) + 2, 0);
  lista[0] = 3;
  lista[1] = 5;
  const INT_PTR n = Valitsin(lista, [](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, SVALINTA_RUUDUT + 3), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, SVALINTA_RUUDUT + 5), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, SVALINTA_RUUDUT + 1), BST_UNCHECKED);
    // Classes 3 and 5 have 30 + 50 athletes.
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valinta sisältää 80 urheilijaa");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, SVALINTA_ETUSIVU)));
    pftest::Click(d, SVALINTA_JOKAINEN);
    // With nothing chosen the counter is empty instead of showing zero. The button cleared the
    // ticks; inverting them would have left the other five classes and a count of 200.
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "");
    pftest::Click(d, SVALINTA_RUUDUT + 2);  // display order 7
    pftest::Click(d, SVALINTA_RUUDUT + 6);  // display order 2
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valinta sisältää 80 urheilijaa");
    pftest::SavePicture(d, "sarjavalitsin");
    pftest::Click(d, SVALINTA_HYVAKSY);
  });
  EXPECT_EQ(n, 2);
  // Class 6 has display order 2 and class 2 has 7, so 6 comes first although it was ticked last.
  EXPECT_EQ(std::vector<std::int16_t>(lista.begin(), lista.begin() + 3), (std::vector<std::int16_t>{6, 2, LOPPU}));
}

TEST_F(Sarjavalitsin, PaluuIlmanValintaaOnNollaJaListaEnnallaan) {
  Seitseman_Sarjaa();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Sarjojen_Maara()) + 2, 0);
  lista[0] = 4;
  EXPECT_EQ(Valitsin(lista, [](HWND d) {
              // Ticks live in the dialog until accepted, so cancelling after choosing everything
              // leaves the caller's list as it was.
              pftest::Click(d, SVALINTA_KAIKKI);
              pftest::Click(d, IDCANCEL);
            }),
            0);
  EXPECT_EQ(lista[0], 4);
  EXPECT_EQ(lista[1], 0);
}

TEST_F(Sarjavalitsin, JoukkuesarjallaEiRuutuaJaEtusivuTarjottaessa) {
  Seitseman_Sarjaa();
  ASSERT_FALSE(HasFatalFailure());
  // Class 4 becomes a team class and gets no check box, so choosing all gives 280 - 40 = 240.
  sarjat[4].LiputB = SARJATYYPPI_JOUKKUE;
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Sarjojen_Maara()) + 2, 0);
  etusivun_tarjous = 1;
  Valitsin(lista, [](HWND d) {
    EXPECT_EQ(GetDlgItem(d, SVALINTA_RUUDUT + 4), nullptr);
    EXPECT_NE(GetDlgItem(d, SVALINTA_RUUDUT + 3), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, SVALINTA_ETUSIVU)));
    pftest::Click(d, SVALINTA_KAIKKI);
    EXPECT_EQ(Teksti(d, SVALINTA_LASKURI), "Valinta sisältää 240 urheilijaa");
  });
  // The offer of the front page holds for one opening: the picker leaves it at 0 for the next
  // caller.
  EXPECT_EQ(etusivun_tarjous, 0);
}

// ---- The heat row --------------------------------------------------------------------------

TEST_F(Sarjavalitsin, ErariviTekstiksi) {
  const int s = Tee_Testisarja("H21", 1);
  ASSERT_EQ(s, 1);
  sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int k = Lisaa(s, 7, "Lehto Lauri", "Hiihtoseura");
  ASSERT_GE(k, 0);
  const struct {
    std::uint32_t liput;
    std::int32_t tulos;
    int sija, seura;
    const char* rivi;
  } tapaukset[] = {
      {0, 0, 0, 0, " 3:   7 Lehto Lauri"},  // lane and bib
      {0, 0, 2, 1, " 2: 3:   7 Lehto Lauri; Hiihtoseura"},
      {0, 3723450, 1, 0, " 1: 1.02.03,45   4.   7 Lehto Lauri"},
      {TILA_EI_LOPPUTULOSTA | TILA_DNF, 0, 0, 0, "   DNF    ---    7 Lehto Lauri"},
  };
  for (const auto& t : tapaukset) {
    K(k).Flags = t.liput;
    K(k).Totaltime = t.tulos;
    // Rank and lane are both set in every case, so the text shows which of them the row chose.
    K(k).Rank = 4;
    K(k).Lane = 3;
    char rivi[200];
    const int n = Erarivi_Tekstiksi(rivi, k, t.sija, t.seura);
    EXPECT_STREQ(rivi, t.rivi);
    // The return value is the length of the text without the terminating zero.
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.rivi)));
  }
}

// ---- The place search ----------------------------------------------------------------------

TEST_F(Sarjavalitsin, SijaHaetaanListastaJaValiriviPysayttaa) {
  const int s = Tee_Testisarja("H21", 1);
  ASSERT_EQ(s, 1);
  const int a = Tuloksella(s, "Aho", 2, 61000);
  const int b = Tuloksella(s, "Berg", 3, 62500);
  ASSERT_GE(b, 0);
  Tee_Lista({a, b, -1, a});
  ASSERT_FALSE(HasFatalFailure());
  std::int32_t aika = 0;
  // The result is the row index, and the time of the competitor found comes out through the
  // pointer. A failed search sets it to "no time", so a time from an earlier search does not
  // linger.
  EXPECT_EQ(Etsi_Sijalla_Listasta(paaikkuna, LISTA, 3, &aika), 1);
  EXPECT_EQ(aika, 62500);
  EXPECT_EQ(Etsi_Sijalla_Listasta(paaikkuna, LISTA, 5, &aika), -2);  // the separator comes first
  EXPECT_EQ(aika, 86400001);
  Tee_Lista({-1, a, b});
  // Place 3 is in the list, but behind the separator, and the search does not go past that. -2
  // means stopped by a separator, -1 that the rows ran out.
  EXPECT_EQ(Etsi_Sijalla_Listasta(paaikkuna, LISTA, 3, &aika), -2);
  Tee_Lista({a, b});
  EXPECT_EQ(Etsi_Sijalla_Listasta(paaikkuna, LISTA, 5, &aika), -1);
  EXPECT_EQ(aika, 86400001);
}

// ---- Moving into a heat ----------------------------------------------------------------------

TEST_F(Sarjavalitsin, ListanKilpailijaSiirtyyEraan) {
  const int s = Tee_Testisarja("H21", 1);
  const int era = Erasarja("H21A1", 1, ERATASO_ALKUERA);
  ASSERT_EQ(s, 1);
  ASSERT_GE(era, 2);
  const int a = Tuloksella(s, "Aho Aku", 3, 61000);
  const int b = Tuloksella(s, "Berg Bo", 1, 60000);
  ASSERT_GE(b, 0);
  K(a).Tag[0] = 0x12;
  K(a).Transponder2[0] = 0x34;
  Tee_Lista({-1, a, b});
  ASSERT_FALSE(HasFatalFailure());
  // Row 0 is the separator, which has no competitor to move.
  EXPECT_EQ(Siirra_Listan_Kilpailija_Sarjaan(paaikkuna, LISTA, era, 0, 100, 1, 1), -1);
  // With the last two arguments at 1 the row leaves the list and the tags of the old record are
  // cleared. The old record itself remains, so it can be listed again below.
  const int uusi = Siirra_Listan_Kilpailija_Sarjaan(paaikkuna, LISTA, era, 1, 100, 1, 1);
  ASSERT_GE(uusi, 0);
  EXPECT_EQ(K(uusi).ClassID, era);
  EXPECT_EQ(K(uusi).Bib, 102);  // 100 - 1 + place 3
  EXPECT_EQ(Rivimaara(), 2);
  EXPECT_EQ(K(a).Tag[0], 0);
  EXPECT_EQ(K(a).Transponder2[0], 0);
  // The same name again is refused; the row stays.
  Tee_Lista({a});
  EXPECT_EQ(Siirra_Listan_Kilpailija_Sarjaan(paaikkuna, LISTA, era, 0, 0, 1, 0), -2);
  EXPECT_EQ(Rivimaara(), 1);
  // Own bib with a base below 1, row kept, tags left.
  K(b).Tag[0] = 0x56;
  Tee_Lista({b});
  const int toinen = Siirra_Listan_Kilpailija_Sarjaan(paaikkuna, LISTA, era, 0, 0, 0, 0);
  ASSERT_GE(toinen, 0);
  EXPECT_EQ(K(toinen).Bib, K(b).Bib);
  EXPECT_EQ(Rivimaara(), 1);
  EXPECT_EQ(K(b).Tag[0], 0x56);
}

// A started athlete moved into a heat with its tags cleared is no more found
// by them on the follow list.
TEST_F(Sarjavalitsin, TyhjennetytTunnisteetEivatJaaTunnistelistalle) {
  const int s = Tee_Testisarja("H21", 1);
  const int era = Erasarja("H21A1", 1, ERATASO_ALKUERA);
  const int a = Tuloksella(s, "Aho Aku", 3, 61000);
  ASSERT_GE(a, 0);
  K(a).Tag[0] = 0x12;
  K(a).Transponder2[0] = 0x34;
  const Tunnistelistan_Testi lista;
  ASSERT_EQ(Lisaa_Tunnistelistaan(a), 0);
  // Proves the tag was found before the move; without this the -1 below could come from a list
  // that never held it.
  ASSERT_EQ(Tunnistelistalla(0x12), a);
  Tee_Lista({a});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(Siirra_Listan_Kilpailija_Sarjaan(paaikkuna, LISTA, era, 0, 100, 1, 1), 0);
  EXPECT_EQ(Tunnistelistalla(0x12), -1);
  EXPECT_EQ(Tunnistelistalla(0x34), -1);
}

// ---- Lanes from the earlier round --------------------------------------------------------------

TEST_F(Sarjavalitsin, RadatAiemmanEranSijoistaJaAjoista) {
  const int karsinta = Erasarja("H21K", 7, ERATASO_KARSINTA);
  const int v1 = Erasarja("H21V1", 7, ERATASO_VALIERA);
  const int v2 = Erasarja("H21V2", 7, ERATASO_VALIERA);
  const int finaali = Erasarja("H21FA", 7, ERATASO_FINAALI);
  ASSERT_GE(finaali, 4);
  Tuloksella(v1, "Aho", 2, 150000);
  Tuloksella(v1, "Berg", 1, 149000);
  Tuloksella(v2, "Cajan", 1, 151000);
  Tuloksella(v2, "Dahl", 2, 148000);
  // The qualification's times decide between equal places.
  Tuloksella(karsinta, "Berg", 5, 200000);
  Tuloksella(karsinta, "Cajan", 1, 190000);
  const int a = Tuloksella(finaali, "Aho", 0, 0);
  const int b = Tuloksella(finaali, "Berg", 0, 0);
  const int c = Tuloksella(finaali, "Cajan", 0, 0);
  const int d = Tuloksella(finaali, "Dahl", 0, 0);
  const int e = Tuloksella(finaali, "Eklund", 0, 0);  // not in the semi-finals
  ASSERT_GE(e, 0);
  tietueiden_jako = true;
  EXPECT_EQ(Jarjesta_Aiempien_Erien_Mukaan(finaali, ERATASO_FINAALI), 5);
  // Places 1: Cajan 190 s, Berg 200 s; places 2: Dahl 148 s, Aho 150 s; Eklund last.
  EXPECT_EQ(K(c).Lane, 1);
  EXPECT_EQ(K(b).Lane, 2);
  EXPECT_EQ(K(d).Lane, 3);
  EXPECT_EQ(K(a).Lane, 4);
  EXPECT_EQ(K(e).Lane, 5);
  // One record is sent for each lane that changed.
  EXPECT_EQ(Lahetetyt().size(), 5u);
  // The log is emptied so that the check below sees the second run alone.
  Tyhjenna_Lahetetyt();
  // Nothing changes on a second run, so nothing is announced.
  EXPECT_EQ(Jarjesta_Aiempien_Erien_Mukaan(finaali, ERATASO_FINAALI), 5);
  EXPECT_TRUE(Lahetetyt().empty());
}

// Nobody here has an earlier round, so lanes follow the order of entry. Lanes end at 97, which is
// also the count returned; the last three competitors keep lane 0.
TEST_F(Sarjavalitsin, SadastaVain97SaaRadan) {
  const int finaali = Erasarja("H21FA", 3, ERATASO_FINAALI);
  ASSERT_GE(finaali, 1);
  std::vector<int> k;
  for (int i = 0; i < 100; ++i) k.push_back(Tuloksella(finaali, ("Nimi " + std::to_string(i)).c_str(), 0, 0));
  ASSERT_GE(k.back(), 0);
  EXPECT_EQ(Jarjesta_Aiempien_Erien_Mukaan(finaali, ERATASO_FINAALI), 97);
  EXPECT_EQ(K(k[0]).Lane, 1);
  EXPECT_EQ(K(k[96]).Lane, 97);
  EXPECT_EQ(K(k[97]).Lane, 0);
  EXPECT_EQ(K(k[99]).Lane, 0);
}

}  // namespace
