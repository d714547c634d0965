/*
 * Tests the on-screen list of timing rows: their order, waiting rows, removal, purging, swapping,
 * the edit dialog, device times and saving with the race file. The rows, the free list, the
 * selection and the running number are globals, so the fixture clears up before and after each
 * test, and tests that loop over cases clear the list between them. Message boxes and dialogs are
 * driven by scripts that also record what was shown. Results are mostly checked as whole lists of
 * times, competitors or row numbers in list order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"
#include "timing/uudet_aikarivit.h"

namespace {

// Times of day in milliseconds: 10 * 3600000 is 36000000, and each further minute adds 60000.
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K10_01 = 36060000;
constexpr std::int32_t K10_02 = 36120000;

using Viesti = Kirjattu_Viesti;

// The clock reads 12:00:00.250 on 1 May 2024.
void Testikello(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{2024, 5, 0, 1, 12, 0, 0, 250};
}
void Ei_Odotusta(DWORD) {}

std::string Kentan_Teksti(HWND dialogi, int kentta) {
  char teksti[40] = "";
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  return teksti;
}

class Aikalista : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Aikakorjausdialogi();
    Nollaa();
  }
  void TearDown() override {
    Nollaa();
    Aikalistatesti::TearDown();
  }
  // Besides the rows, drops recorded messages and dialog scripts, so that a script that was not
  // used cannot drive a later dialog.
  void Nollaa() {
    Nollaa_Lista();
    kirjatut_viestit.clear();
    pftest::ClearDialogScripts();
  }
  void Paaikkuna() {
    paaikkuna = Luo_Testi_Ikkuna("AikalistanPaaikkuna", Kirjaava_Proseduuri, "Vantra");
    ASSERT_NE(paaikkuna, nullptr);
  }
  // Row numbers in list order. A number is given when the row is made, so the result shows where
  // each insertion ended up.
  static std::vector<int> Numerot() {
    std::vector<int> n;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) n.push_back(r->rivinumero);
    return n;
  }
  // Sets the applied flag and the kind directly, without applying the time to a competitor's
  // record.
  static void Kaytetyksi(Ruutuaika* r, int laji) {
    r->liput |= RIVI_KAYTETTY;
    r->laji = static_cast<std::uint8_t>(laji);
  }
};

// ---- Time order ---------------------------------------------------------------------

struct Jarjestystapaus {
  bool uusin;
  std::vector<std::int32_t> tulos;
};

TEST_F(Aikalista, AjatPysyvatAikajarjestyksessaKumpaanKinSuuntaan) {
  const Jarjestystapaus tapaukset[] = {
      {false, {K10_00, K10_01, K10_02}},
      {true, {K10_02, K10_01, K10_00}},
  };
  for (const Jarjestystapaus& t : tapaukset) {
    SCOPED_TRACE(t.uusin ? "newest first" : "oldest first");
    Nollaa();
    uusin_ylimpana = t.uusin;
    for (std::int32_t aika : {K10_00, K10_02, K10_01}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
    EXPECT_EQ(Ajat(), t.tulos);
    // The times are added as 10:00, 10:02 and 10:01 and get the numbers 1, 2 and 3. The last one
    // lands in the middle in both directions, so number 3 is in the middle of both lists.
    EXPECT_EQ(Numerot(), (t.uusin ? std::vector<int>{2, 3, 1} : std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Aikarivien_Maara(), 3);
  }
}

TEST_F(Aikalista, RiviIlmanAikaaPysyyPaikallaan) {
  ASSERT_NE(Lisaa_Aikarivi(K10_00), nullptr);
  ASSERT_NE(Odottava(1, kilpailija_), nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_02), nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_01), nullptr);
  // The waiting row has no time to compare, so 10:01 goes directly before 10:02 and not before the
  // waiting row, which keeps its place after 10:00.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA, K10_01, K10_02}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1, -1}));
}

TEST_F(Aikalista, UusinYlimpanaValintaPysyySamallaRivilla) {
  uusin_ylimpana = true;
  ASSERT_NE(Lisaa_Aikarivi(K10_00), nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_01), nullptr);
  valitun_rivin_sivupaikka = 1;  // on 10:00
  ASSERT_NE(Lisaa_Aikarivi(K10_02), nullptr);
  // 10:02 came in above the selected row, so the position grows from 1 to 2 to stay on 10:00.
  EXPECT_EQ(valitun_rivin_sivupaikka, 2);
  // Below the selection: the selection does not move.
  ASSERT_NE(Lisaa_Aikarivi(K10_00 - 1000), nullptr);
  EXPECT_EQ(valitun_rivin_sivupaikka, 2);
  // The list is now 10:02, 10:01, 10:00 and 9:59:59. Position 2 is still 10:00, and 4 is one past
  // the last row.
  ASSERT_NE(Hae_Aikarivi(2), nullptr);
  EXPECT_EQ(Hae_Aikarivi(2)->aika, K10_00);
  EXPECT_EQ(Hae_Aikarivi(4), nullptr);
  EXPECT_EQ(Hae_Aikarivi(-1), nullptr);
}

// ---- Waiting rows -----------------------------------------------------------------

TEST_F(Aikalista, NumeroValitullePaikalleJaAikaIlmanNumeroaOdottavaanRiviin) {
  for (bool uusin : {false, true}) {
    SCOPED_TRACE(uusin ? "newest first" : "oldest first");
    Nollaa();
    uusin_ylimpana = uusin;
    // Two times already given to a competitor.
    for (std::int32_t aika : {K10_00, K10_01}) {
      Ruutuaika* r = Lisaa_Aikarivi(aika);
      ASSERT_NE(r, nullptr);
      r->kilpailija = static_cast<std::int16_t>(toinen_);
    }
    // The bib typed at the empty position, below the rows (above them newest first).
    Ruutuaika* odottava = Odottava(2, kilpailija_);
    ASSERT_NE(odottava, nullptr);
    EXPECT_EQ(Aikarivien_Maara(), 3);
    Ruutuaika* rivi = Lisaa_Aika_Odottavaan_Riviin(K10_02);
    // Getting the same node back shows that the time was filled into the waiting row. A separate
    // row would also have raised the count above 3.
    EXPECT_EQ(rivi, odottava);
    EXPECT_EQ(odottava->aika, K10_02);
    EXPECT_EQ(odottava->liput & (RIVI_KAYTOSSA | RIVI_AIKA), RIVI_KAYTOSSA | RIVI_AIKA);
    EXPECT_EQ(odottava->kilpailija, kilpailija_);
    EXPECT_EQ(Aikarivien_Maara(), 3);
  }
}

TEST_F(Aikalista, IlmanOdottavaaRiviaAikaMeneeJarjestykseen) {
  Ruutuaika* ensimmainen = Lisaa_Aika_Odottavaan_Riviin(K10_01);
  ASSERT_NE(ensimmainen, nullptr);
  EXPECT_EQ(aikarivit, ensimmainen);
  ASSERT_NE(Lisaa_Aika_Odottavaan_Riviin(K10_02), nullptr);
  ASSERT_NE(Lisaa_Aika_Odottavaan_Riviin(K10_00), nullptr);
  // Oldest first a time earlier than every row goes after the first row.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_01, K10_00, K10_02}));

  Nollaa();
  uusin_ylimpana = true;
  ASSERT_NE(Lisaa_Aika_Odottavaan_Riviin(K10_00), nullptr);
  valitun_rivin_sivupaikka = 0;
  ASSERT_NE(Lisaa_Aika_Odottavaan_Riviin(K10_01), nullptr);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_01, K10_00}));
  // The newer time goes on top, so the selection moves from 0 to 1 to stay on 10:00.
  EXPECT_EQ(valitun_rivin_sivupaikka, 1);
}

TEST_F(Aikalista, TyhjaanListaanAikaNollaaNegatiivisenValinnan) {
  valitun_rivin_sivupaikka = -3;
  ASSERT_NE(Lisaa_Aika_Odottavaan_Riviin(K10_00), nullptr);
  // The first row of an empty list is at position 0, so a negative selection has to end there to
  // point at it.
  EXPECT_EQ(valitun_rivin_sivupaikka, 0);
  EXPECT_EQ(Ajat(), std::vector<std::int32_t>{K10_00});
}

TEST_F(Aikalista, NumerolleVarataanVapaaRiviTaiUusi) {
  ASSERT_NE(Lisaa_Aikarivi(K10_00), nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_01), nullptr);
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(toinen_);
  // Oldest first: the first row from the position on without a competitor.
  EXPECT_EQ(Varaa_Aikarivi(0), Hae_Aikarivi(1));
  Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  // Rows 0 and 1 both have a competitor by now, so the search finds nothing free and a new row
  // without a time is added at the end, at index 2.
  Ruutuaika* uusi = Varaa_Aikarivi(0);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(Hae_Aikarivi(2), uusi);
  EXPECT_EQ(uusi->liput & RIVI_AIKA, 0);

  // Newest first: none free, a new row on top and the selection follows its row.
  Nollaa();
  uusin_ylimpana = true;
  ASSERT_NE(Lisaa_Aikarivi(K10_00), nullptr);
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(toinen_);
  valitun_rivin_sivupaikka = 0;
  uusi = Varaa_Aikarivi(0);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(aikarivit, uusi);
  EXPECT_EQ(valitun_rivin_sivupaikka, 1);
}

// ---- Counting and searching -------------------------------------------------------

TEST_F(Aikalista, KilpailijanRivitLasketaanJaEstavatPoistot) {
  ASSERT_NE(Odottava(0, kilpailija_), nullptr);
  Ruutuaika* lahto = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(lahto, nullptr);
  lahto->kilpailija = static_cast<std::int16_t>(kilpailija_);
  Kaytetyksi(lahto, 2);
  // Both rows count, the waiting one and the applied one. The search below returns the waiting
  // row, which is first in the list.
  EXPECT_EQ(Laske_Kilpailijan_Aikarivit(kilpailija_), 2);
  EXPECT_EQ(Laske_Kilpailijan_Aikarivit(toinen_), 0);
  EXPECT_EQ(Etsi_Kilpailijan_Aikarivi(kilpailija_), aikarivit);
  EXPECT_EQ(Etsi_Kilpailijan_Aikarivi(toinen_), nullptr);
  EXPECT_EQ(Onko_Sarjalla_Aikarivi(sarja_), 1);

  // The deletions of a competitor and of a class's competitors refuse.
  pftest::ScriptedResponder vastaaja;
  // Both deletions must be refused while the competitor has rows. Each refusal shows a message
  // box, whose text the responder records for the check below.
  EXPECT_EQ(Poista_Kilpailija(kilpailija_, 1, 0), -3);
  EXPECT_EQ(Poista_Sarjan_Kilpailijat(sarja_, 0, 0), -3);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Nron 12 poistaminen ei onnistu",
                                                        "Osa kilpailijoista on ajanottonäytössä"}));
  // A competitor without rows is deleted.
  EXPECT_GE(Poista_Kilpailija(toinen_, 1, 0), 0);

  // Only the applied start is left: it is no row for a new time.
  EXPECT_EQ(Poista_Aikarivi(0, 120), 0);
  // The search passes over the applied start, while the count still includes it. A competitor can
  // therefore have rows although no row is found for a new time.
  EXPECT_EQ(Etsi_Kilpailijan_Aikarivi(kilpailija_), nullptr);
  EXPECT_EQ(Laske_Kilpailijan_Aikarivit(kilpailija_), 1);
  // A row not in use counts for nobody.
  aikarivit->liput &= ~RIVI_KAYTOSSA;
  EXPECT_EQ(Laske_Kilpailijan_Aikarivit(kilpailija_), 0);
  EXPECT_EQ(Onko_Sarjalla_Aikarivi(sarja_), 0);
  EXPECT_EQ(Aikarivien_Maara(), 0);
}

// ---- Removing ---------------------------------------------------------------------

TEST_F(Aikalista, AinoanRivinPoistoPalauttaa38) {
  ASSERT_NE(Lisaa_Aikarivi(K10_00), nullptr);
  // 38 is returned when the removed row was the last in the list; the caller uses it to move the
  // selection up. Removing a row that has others after it returns 0.
  EXPECT_EQ(Poista_Aikarivi(0, 120), 38);
  EXPECT_EQ(aikarivit, nullptr);
  // The node waits on the free list and is reused cleared.
  ASSERT_NE(vapaat_aikarivit, nullptr);
  Ruutuaika* vapaa = vapaat_aikarivit;
  EXPECT_EQ(Uusi_Aikarivi(), vapaa);
  EXPECT_EQ(vapaa->liput & RIVIN_VAIHTUVAT_LIPUT, 0);
  EXPECT_EQ(vapaa->kilpailija, -1);
  // The numbering goes on from the removed row: the reused node gets 2, not its earlier number 1.
  EXPECT_EQ(vapaa->rivinumero, 2);
  delete vapaa;  // never linked
}

struct Poistotapaus {
  const char* nimi;
  bool kilpailija;
  bool aika;
  bool kaytetty;
  int tapa;
  // 0 queues no answer, for the cases where no question is expected.
  int vastaus;  // to the question, when one comes
  int tulos;
  std::vector<std::int32_t> ajat_jalkeen;  // of the list [row, 10:02]
  bool kilpailija_jalkeen;
  bool kysyttiin;
};

TEST_F(Aikalista, PoistotavatTyhjentavatTaiPoistavat) {
  // Mode 0 clears the time and keeps a competitor waiting, but removes the row when it has no
  // competitor or is applied. Mode 851 takes the competitor off first and leaves the time; a time
  // alone is removed only after a Yes, and a waiting row without a question. Mode 120 removes the
  // row outright.
  const Poistotapaus tapaukset[] = {
      {"mode 0, competitor stays waiting", true, true, false, 0, 0, 0, {ILMAN_AIKAA, K10_02}, true, false},
      {"mode 0, no competitor", false, true, false, 0, 0, 0, {K10_02}, false, false},
      {"mode 0, applied", true, true, true, 0, 0, 0, {K10_02}, false, false},
      {"851, competitor leaves the time", true, true, false, 851, 0, 0, {K10_00, K10_02}, false, false},
      {"851, time without competitor, No", false, true, false, 851, IDNO, 0, {K10_00, K10_02}, false, true},
      {"851, time without competitor, Yes", false, true, false, 851, IDYES, 0, {K10_02}, false, true},
      {"851, waiting row", true, false, false, 851, 0, 0, {K10_02}, false, false},
      {"120 removes", true, true, false, 120, 0, 0, {K10_02}, false, false},
  };
  for (const Poistotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Nollaa();
    pftest::ScriptedResponder vastaaja;
    if (t.vastaus != 0) vastaaja.Queue(t.vastaus);
    Ruutuaika* r = Lisaa_Aikarivi(K10_00);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(Lisaa_Aikarivi(K10_02), nullptr);
    if (t.kilpailija) {
      r->kilpailija = static_cast<std::int16_t>(kilpailija_);
      // 9:59:50, ten seconds before the row's time. It belongs to the competitor, so mode 851 has
      // to clear it when the competitor leaves.
      r->rekisterointiaika = 35990000;
    }
    if (!t.aika) r->liput &= ~RIVI_AIKA;
    if (t.kaytetty) Kaytetyksi(r, 1);
    EXPECT_EQ(Poista_Aikarivi(0, t.tapa), t.tulos);
    EXPECT_EQ(Ajat(), t.ajat_jalkeen);
    // The first row is either the treated row, if it stayed, or the 10:02 row, which never has a
    // competitor.
    EXPECT_EQ(aikarivit->kilpailija, t.kilpailija_jalkeen ? kilpailija_ : -1);
    // Checked only where the row stays in the list and loses its competitor.
    if (t.tapa == 851 && t.kilpailija && t.aika) {
      EXPECT_EQ(r->rekisterointiaika, 0u);
    }
    if (t.kysyttiin) {
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].text, "10.00.00,000");
      EXPECT_EQ(vastaaja.shown[0].caption, "Tämä aika poistetaan?");
    } else {
      // A question that was not expected fails the case here.
      EXPECT_TRUE(vastaaja.shown.empty());
    }
  }
}

TEST_F(Aikalista, PoistoKeskeltaPalauttaaNollanJaPuuttuvaRiviEiMitaan) {
  for (std::int32_t aika : {K10_00, K10_01, K10_02}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
  EXPECT_EQ(Poista_Aikarivi(1, 120), 0);
  // Positions outside the list also return 0 and change nothing, so 0 alone does not tell whether
  // a row was removed.
  EXPECT_EQ(Poista_Aikarivi(5, 120), 0);
  EXPECT_EQ(Poista_Aikarivi(-1, 120), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, K10_02}));
  // After the first removal index 1 is the 10:02 row, now the last one, hence 38.
  EXPECT_EQ(Poista_Aikarivi(1, 120), 38);
  EXPECT_EQ(Ajat(), std::vector<std::int32_t>{K10_00});
}

TEST_F(Aikalista, PoistettuRiviKirjataanLaitelokiin) {
  AIKAERO = 0;
  Aseta_Kisakellon_Lahde(Testikello, Ei_Odotusta);
  Lue_Kisakello('=');
  Ruutuaika* r = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(r, nullptr);
  r->kanava = 'N';
  r->kilpailija = static_cast<std::int16_t>(kilpailija_);
  Kaytetyksi(r, 1);
  Ruutuaika* toinen = Lisaa_Aikarivi(K10_01);
  ASSERT_NE(toinen, nullptr);
  toinen->kanava = 'N';
  Vekkien_siivous = 0;
  // With Vekkien_siivous at 0 this removal leaves nothing in the log. The one line expected below
  // comes from the removal after it, made with the value 1.
  EXPECT_EQ(Poista_Aikarivi(1, 120), 38);
  Vekkien_siivous = 1;
  EXPECT_EQ(Poista_Aikarivi(0, 120), 38);
  // The date in the file name is that of the test clock, 1 May 2024, which is why the clock source
  // is set first.
  std::ifstream f(Polku("kelloloki_20240501.log"), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), "N 1 10.00.00,000 - Maali   12 Testi Teemu\r\n");
}

TEST_F(Aikalista, PoistaTamaAikaKomentoValitullaRivilla) {
  Paaikkuna();
  Ruutuaika* odottava = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(odottava, nullptr);
  odottava->kilpailija = static_cast<std::int16_t>(kilpailija_);
  ASSERT_NE(Lisaa_Aikarivi(K10_01), nullptr);
  // With the page starting at row 0, positions on the page are also indexes in the list.
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  // The time row menu's command through the main window's command table.
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 1010, 0);
  // The row had a competitor, so only its time was cleared and it stays as a waiting row. The
  // second command meets a time without a competitor and removes the whole row.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{ILMAN_AIKAA, K10_01}));
  valitun_rivin_sivupaikka = 1;
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 1010, 0);
  EXPECT_EQ(Ajat(), std::vector<std::int32_t>{ILMAN_AIKAA});
  // Past the rows: only the selection is refreshed.
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 1010, 0);
  // Clears what was recorded while the commands ran, so that only the posted messages delivered by
  // Pump are looked at.
  kirjatut_viestit.clear();
  pftest::Pump();
  // Each command posts the selection move; the removed last row moves it up.
  std::vector<std::pair<WPARAM, LPARAM>> siirrot;
  for (const Viesti& v : kirjatut_viestit)
    if (v.viesti == WM_COMMAND) siirrot.push_back({v.wParam, v.lParam});
  // The first and third commands leave the selection where it is and post 2074 with 0. The second
  // removed the last row, so its message has 1 in the high word and carries the 38 returned by the
  // removal.
  EXPECT_EQ(siirrot, (std::vector<std::pair<WPARAM, LPARAM>>{{2074, 0}, {2074 | (1 << 16), 38}, {2074, 0}}));
}

// ---- Purging, freeing and swapping ------------------------------------------------

struct Siivoustapaus {
  const char* nimi;
  bool juokseva;
  bool kaytetytkin;
  std::vector<std::int32_t> ajat;
  std::vector<int> numerot;
  int juokseva_jalkeen;
};

TEST_F(Aikalista, SiivousPoistaaTurhatJaNumeroiUudelleen) {
  constexpr std::int32_t K10_03 = 36180000;
  const Siivoustapaus tapaukset[] = {
      {"renumbered", false, false, {K10_00, K10_02, K10_03}, {1, 2, 3}, 3},
      {"applied too, renumbered", false, true, {K10_02}, {1}, 1},
      {"running numbers", true, false, {K10_00, K10_02, K10_03}, {1, 3, 4}, 4},
      // The newest row stays, so that the numbering goes on from it.
      {"running numbers, applied too", true, true, {K10_02, K10_03}, {3, 4}, 4},
  };
  for (const Siivoustapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Nollaa();
    Juokseva_laskuri = t.juokseva;
    for (std::int32_t aika : {K10_00, K10_01, K10_02, K10_03}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
    // The four rows are now 10:00 applied, 10:01 not in use, 10:02 plain and 10:03 applied. The
    // purge drops 10:01 in each case, and the applied rows only when asked to.
    Hae_Aikarivi(1)->liput &= ~RIVI_KAYTOSSA;  // left over
    Kaytetyksi(Hae_Aikarivi(0), 1);
    Kaytetyksi(Hae_Aikarivi(3), 1);            // the newest row
    // The return value is the number of rows left, not the number removed.
    EXPECT_EQ(Siivoa_Aikarivit(t.kaytetytkin), static_cast<int>(t.ajat.size()));
    EXPECT_EQ(Ajat(), t.ajat);
    EXPECT_EQ(Numerot(), t.numerot);
    // After renumbering, the running number equals the count of rows left. With running numbers it
    // stays at 4, the number of the newest row.
    EXPECT_EQ(aikarivin_juokseva_numero, t.juokseva_jalkeen);
  }
}

TEST_F(Aikalista, UusinYlimpanaSiivousEiNumeroiJaTyhjaNollaa) {
  uusin_ylimpana = true;
  for (std::int32_t aika : {K10_00, K10_01}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
  Kaytetyksi(Hae_Aikarivi(0), 1);
  EXPECT_EQ(Siivoa_Aikarivit(true), 1);
  // Row 0 was 10:01 with number 2. Its removal leaves 10:00 with its own number 1 and the running
  // number at 2; only the purge that empties the list sets the running number to 0.
  EXPECT_EQ(Numerot(), std::vector<int>{1});
  EXPECT_EQ(aikarivin_juokseva_numero, 2);
  Kaytetyksi(Hae_Aikarivi(0), 1);
  EXPECT_EQ(Siivoa_Aikarivit(true), 0);
  EXPECT_EQ(aikarivin_juokseva_numero, 0);
}

TEST_F(Aikalista, VapautusKysyyJaVapauttaaMyosVapaat) {
  for (std::int32_t aika : {K10_00, K10_01, K10_02}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
  // Moves one row to the free list, so that the freeing below has both lists to empty.
  ASSERT_EQ(Poista_Aikarivi(0, 120), 0);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  // A No returns 0 and leaves the rows as they are.
  EXPECT_EQ(Vapauta_Aikarivit(true), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_01, K10_02}));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ruudun ajat saavat hävitä?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  // MB_DEFBUTTON2 makes No the default button, so pressing Enter by habit does not lose the times.
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
  vastaaja.Queue(IDYES);
  // Two rows in the list and one on the free list make 3.
  EXPECT_EQ(Vapauta_Aikarivit(true), 3);
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_EQ(vapaat_aikarivit, nullptr);
}

TEST_F(Aikalista, VaihtoVaihtaaKilpailijatTaiKaytetytRivit) {
  for (std::int32_t aika : {K10_00, K10_01, K10_02}) ASSERT_NE(Lisaa_Aikarivi(aika), nullptr);
  Ruutuaika* a = Hae_Aikarivi(0);
  Ruutuaika* b = Hae_Aikarivi(1);
  a->kilpailija = static_cast<std::int16_t>(kilpailija_);
  a->rekisterointiaika = 35990000;
  // Down from row 0 and up from row 1 name the same pair.
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(0, 1), 1);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1}));
  // The registration time moves together with the competitor, and the row that gave it away is
  // left with 0.
  EXPECT_EQ(b->rekisterointiaika, 35990000u);
  EXPECT_EQ(a->rekisterointiaika, 0u);
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(1, -1), 1);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{kilpailija_, -1, -1}));

  // A waiting row that gives its competitor away is no longer in use.
  a->liput &= ~RIVI_AIKA;
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(0, 1), 1);
  // Without a time or a competitor nothing is left in the row, so it loses its in-use flag. The
  // receiving row has its own time and stays in use.
  EXPECT_EQ(a->liput & RIVI_KAYTOSSA, 0);
  EXPECT_EQ(b->liput & RIVI_KAYTOSSA, RIVI_KAYTOSSA);

  // An applied row keeps its bib: the rows move.
  Kaytetyksi(b, 1);
  Hae_Aikarivi(2)->kilpailija = static_cast<std::int16_t>(toinen_);
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(1, 1), 1);
  // The applied 10:01 row moved down past 10:02 with its time and competitor. A swap may therefore
  // leave the list out of time order.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{ILMAN_AIKAA, K10_02, K10_01}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, toinen_, kilpailija_}));
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(0, 1), 1);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{toinen_, -1, kilpailija_}));

  // Rows that are not there.
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(2, 1), 0);
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(0, -1), -1);
  EXPECT_EQ(Vaihda_Aikarivien_Kilpailijat(3, 0), -1);
}

// ---- The time edit dialog ---------------------------------------------------------

TEST_F(Aikalista, AjanMuutosDialogiMuuttaaAjanJaPeruutusSailyttaa) {
  Paaikkuna();
  Ruutuaika* r = Lisaa_Aikarivi(K10_00 + 123);
  ASSERT_NE(r, nullptr);
  r->kanava = 'N';
  r->liput |= RIVI_LAITTEELTA;

  // Cancel after typing keeps the row as it was.
  std::string aika, kanava, koodi, kuva;
  bool kymmenykset = false;
  // The script runs while DialogBoxParam below has the dialog open. It stores what it sees in the
  // captured variables, and the checks come after the dialog has closed.
  pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
    aika = Kentan_Teksti(d, AIKAKORJAUS_AIKA);
    kanava = Kentan_Teksti(d, AIKAKORJAUS_KANAVA);
    koodi = Kentan_Teksti(d, AIKAKORJAUS_KANAVAKOODI);
    kymmenykset = IsDlgButtonChecked(d, AIKAKORJAUS_KYMMENYKSET) == BST_CHECKED;
    kuva = pftest::SavePicture(d, "ajan_muutos");
    pftest::TypeText(d, AIKAKORJAUS_AIKA, "10.05.00,0");
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r)), 0);
  // The row's 123 ms are cut to one tenth on the screen. The cancelled dialog must not write that
  // shorter value back to the row.
  EXPECT_EQ(aika, "10.00.00,1");
  EXPECT_EQ(kanava, "N");
  // The character code of 'N' in decimal.
  EXPECT_EQ(koodi, "78");
  EXPECT_TRUE(kymmenykset);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(r->aika, K10_00 + 123);
  EXPECT_EQ(r->kanava, 'N');

  // OK takes the typed time and channel; the row counts as edited by hand.
  pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
    pftest::TypeText(d, AIKAKORJAUS_AIKA, "10.05.00,7");
    pftest::TypeText(d, AIKAKORJAUS_KANAVA, "M");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r)), 1);
  // 36000000 + 5 * 60000 + 700, that is 10:05:00.7.
  EXPECT_EQ(r->aika, 36300700);
  EXPECT_EQ(r->kanava, 'M');
  // The mask covers both flags, so this checks in one comparison that the time flag is still set
  // and the device flag is gone.
  EXPECT_EQ(r->liput & (RIVI_AIKA | RIVI_LAITTEELTA), RIVI_AIKA);

  // An emptied time leaves the row without one; an emptied channel is 'x'.
  pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
    pftest::TypeText(d, AIKAKORJAUS_AIKA, "");
    pftest::TypeText(d, AIKAKORJAUS_KANAVA, "");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r)), 1);
  EXPECT_EQ(r->liput & RIVI_AIKA, 0);
  EXPECT_EQ(r->kanava, 'x');
}

struct Naytettava {
  const char* nimi;
  std::int32_t aika;
  std::uint32_t rekisterointi;
  std::string aikateksti;
  std::string kanava;
  std::string koodi;
};

TEST_F(Aikalista, AjatonRiviNayttaaAjanRekisteroinninTaiKellon) {
  Paaikkuna();
  Aseta_Kisakellon_Lahde(Testikello, Ei_Odotusta);
  // The dialog tries three sources in turn: the row's own time value, its registration time and
  // then the clock, whose 250 ms show as 2 tenths. The channel offered is X for the first and E
  // for the other two.
  const Naytettava tapaukset[] = {
      {"its cleared time", K10_01, 35990000, "10.01.00,0", "X", "88"},
      {"registration time", 0, 35990000, " 9.59.50,0", "E", "69"},
      {"the clock now", 0, 0, "12.00.00,2", "E", "69"},
  };
  for (const Naytettava& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Ruutuaika* r = Uusi_Aikarivi();
    ASSERT_NE(r, nullptr);
    // RIVI_AIKA is left unset, so the row counts as one without a time even in the case where aika
    // holds a value.
    r->liput |= RIVI_KAYTOSSA;
    r->aika = t.aika;
    r->rekisterointiaika = t.rekisterointi;
    std::string aika, kanava, koodi;
    pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
      aika = Kentan_Teksti(d, AIKAKORJAUS_AIKA);
      kanava = Kentan_Teksti(d, AIKAKORJAUS_KANAVA);
      koodi = Kentan_Teksti(d, AIKAKORJAUS_KANAVAKOODI);
    });
    DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r));
    EXPECT_EQ(aika, t.aikateksti);
    EXPECT_EQ(kanava, t.kanava);
    EXPECT_EQ(koodi, t.koodi);
    delete r;  // never linked
  }
}

TEST_F(Aikalista, AjanMuutosTarkkuusKopioJaSiruaika) {
  Paaikkuna();
  Ruutuaika* r = Lisaa_Aikarivi(K10_00 + 123);
  ASSERT_NE(r, nullptr);
  r->kanava = 'N';
  std::string tuhannesosin;
  pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
    pftest::Click(d, AIKAKORJAUS_TUHANNESOSAT);
    tuhannesosin = Kentan_Teksti(d, AIKAKORJAUS_AIKA);
    pftest::Click(d, AIKAKORJAUS_SIRUAJAKSI);
  });
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r)), 1);
  // The shown tenths are re-read before the precision changes.
  EXPECT_EQ(tuhannesosin, "10.00.00,100");
  EXPECT_EQ(Vasensaraketarkkuus, '@');
  // The registration time is taken from the field, hence 100 ms, while the row's own time keeps
  // its 123 ms.
  EXPECT_EQ(r->rekisterointiaika, static_cast<std::uint32_t>(K10_00 + 100));
  EXPECT_EQ(r->aika, K10_00 + 123);

  pftest::OnDialog("AIKA_KORJAUS", [&](HWND d) {
    pftest::TypeText(d, AIKAKORJAUS_AIKA, "10.02.00,5");
    pftest::Click(d, AIKAKORJAUS_KOPIO);
  });
  // Leaves out messages from the dialog before, so that exactly one, the copy, is expected.
  kirjatut_viestit.clear();
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, reinterpret_cast<LPARAM>(r)), 0);
  pftest::Pump();
  ASSERT_EQ(kirjatut_viestit.size(), 1u);
  EXPECT_EQ(kirjatut_viestit[0].viesti, static_cast<UINT>(WM_APP + 123));
  // The copy is posted to the main window as a new time: the channel in the high word of wParam
  // and the typed 10:02:00.5 in lParam, 36120000 + 500. The edited row itself is not changed.
  EXPECT_EQ(kirjatut_viestit[0].wParam, static_cast<WPARAM>('N') << 16);
  EXPECT_EQ(kirjatut_viestit[0].lParam, 36120500);
  EXPECT_EQ(r->aika, K10_00 + 123);

  // Without a row the dialog closes at once.
  bool ajettiin = false;
  pftest::OnDialog("AIKA_KORJAUS", [&](HWND) { ajettiin = true; });
  EXPECT_EQ(DialogBoxParam(nullptr, "AIKA_KORJAUS", paaikkuna, DlgAikaKorjaus, 0), 0);
  EXPECT_FALSE(ajettiin);
}

// ---- Device times as rows ----------------------------------------------------------

TEST_F(Aikalista, LaiteaikaOdottavaanRiviinTaiKilpailijalle) {
  ASSERT_NE(Odottava(0, kilpailija_), nullptr);
  // Without a competitor the time goes into the waiting row.
  EXPECT_EQ(Lisaa_Laiteaika_Riviin(-1, K10_01, 'N', 0, "0123456789ABCDEFGHIJ", 20, K10_01 - 40), 0);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->seuraava, nullptr);
  EXPECT_EQ(aikarivit->kilpailija, kilpailija_);
  EXPECT_EQ(aikarivit->aika, K10_01);
  EXPECT_EQ(aikarivit->rekisterointiaika, static_cast<std::uint32_t>(K10_01 - 40));
  // Exactly these three flags: the row is in use, has a time and came from a device, but is not
  // applied, as the kind given was 0.
  EXPECT_EQ(aikarivit->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA);
  EXPECT_STREQ(aikarivit->koodi, "0123456789ABCDEFGH");  // 18 characters kept
  // With one, a row of its own in time order, applied by its kind.
  EXPECT_EQ(Lisaa_Laiteaika_Riviin(toinen_, K10_00, 'M', 1, "BIB 13", 6, K10_00), 0);
  // The time given with a competitor makes a new row, and being earlier it goes ahead of the 10:01
  // row.
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, K10_01}));
  EXPECT_EQ(aikarivit->kilpailija, toinen_);
  // Kind 1 is stored in the row, which is marked as applied at once.
  EXPECT_EQ(aikarivit->laji, 1);
  EXPECT_EQ(aikarivit->liput & RIVI_KAYTETTY, RIVI_KAYTETTY);
  EXPECT_STREQ(aikarivit->koodi, "BIB 13");
}

// ---- The race file carries the list -------------------------------------------------

TEST_F(Aikalista, KisatiedostonTallennusJaAvausKuljettavatRivit) {
  Ruutuaika* aika = Lisaa_Aikarivi(K10_00);
  ASSERT_NE(aika, nullptr);
  aika->kanava = 'N';
  ASSERT_NE(Odottava(1, kilpailija_), nullptr);
  pftest::ScriptedResponder vastaaja;
  const std::string kisa = Polku("kisa.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, kisa.c_str(), 0), 0);
  // Saving the race also writes the rows to a file of the same name with the ending .klo.
  std::ifstream klo(Polku("kisa.klo"), std::ios::binary);
  std::stringstream sisalto;
  sisalto << klo.rdbuf();
  // The first line is the time without a competitor. The second is the waiting row: a blank
  // channel, no time, then bib 12 and class H21.
  EXPECT_EQ(sisalto.str(), "N 10.00.00,000;;0;0;;;\n  ;12;0;0;H21;;\n");

  // Empties the list without a question, so that the rows found after opening can only have come
  // from the file.
  Vapauta_Aikarivit(false);
  ASSERT_GE(Avaa_Kisatiedosto(nullptr, kisa.c_str()), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_00, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_}));
}

}  // namespace
