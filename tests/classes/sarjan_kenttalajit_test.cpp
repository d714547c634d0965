// The class sheet's page "Kenttälajit": the height-raise plan, the bar
// height, the rounds, the wind and the points-table code of an athletics
// class.
#include "classes/sarjan_kenttalajit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "splits/korkeushypyt.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

// Plain default handling is enough here: the window only has to exist as the parent that the pages
// and sheets are opened on.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Returns a copy taken under the queue's lock, so a test can index and search the messages without
// holding the lock while it does so.
std::vector<std::string> Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return verkkoon_jonotetut;
}
void Tyhjenna_Jono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

// Packs a pair the way the plan stores it: height in the low 10 bits, raise in the 6 above them.
// Pari(150, 5) is 150 + 5 * 1024 = 5270. Nothing is checked here, so the arguments must stay
// within 1023 and 63, or the raise's bits mix with the height's or fall off the top.
std::uint16_t Pari(int korkeus, int nousu) { return static_cast<std::uint16_t>(korkeus | nousu << 10); }

// Fixture for one class and one page at a time. Tests make a class with Sarja, set its fields, and
// only then open the page, because the page reads the class when it is activated. The helpers
// below all work on the window in sivu_.
class Kenttalajit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("KenttalajitPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    // The sheet's state and the sharing switch are globals. They are reset both here and in
    // TearDown, so a starting page or sharing turned on by one test does not leak into the next.
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    // A dialog script that a test registered but never used would otherwise answer a dialog of a
    // later test.
    pftest::ClearDialogScripts();
    // Only a page still open is destroyed here, and before its parent. A test that closes the page
    // itself must set sivu_ to null or open a new page.
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    tietueiden_jako = false;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  // An athletics class of the discipline with the family's defaults.
  int Sarja(const char* koodi, int alalaji, unsigned matka = 0) {
    const int sarja = Tee_Testisarja(koodi);
    // The function returns a value, so ASSERT_GE, which needs a void function, cannot be used. The
    // failure is recorded and the next line returns before the bad number is used as an index.
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    // The discipline goes in before the defaults are set, so that the initialisation already sees
    // it. The distance is stored after it, so the value given by the test is the one that stands.
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    Alusta_Sarja_Lajille(sarja, LAJI_YLEISURHEILU);
    sarjat[sarja].LiputC |= SARJA_C_MATKA_METREINA;
    sarjat[sarja].Distance = matka;
    return sarja;
  }

  // The page alone, activated as the sheet activates it.
  HWND Avaa_Sivu(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_NOSTOT", DlgSarjanNostot); }
  // Returns the page's answer to a property sheet notification: a PSNRET_ value for PSN_APPLY, and
  // for PSN_KILLACTIVE TRUE when the page refuses to be left.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  bool Sallittu(int id) const { return IsWindowEnabled(GetDlgItem(sivu_, id)) != FALSE; }
  std::vector<std::string> Rivit() const { return Listaruudun_Rivit(sivu_, NOSTOT_LISTA); }
  void Valitse_Rivi(int rivi) {
    // LB_SETCURSEL sends the parent no notification, so the LBN_SELCHANGE that a user's click
    // would cause is sent by hand. Without it the page would not copy the pair into its edit
    // fields.
    SendDlgItemMessage(sivu_, NOSTOT_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(sivu_, WM_COMMAND, MAKEWPARAM(NOSTOT_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(sivu_, NOSTOT_LISTA)));
  }
  // Goes through the page's own fields and button, so the checks, the list and the sending to
  // other PCs all run as they do for a user.
  void Lisaa_Nosto(const char* korkeus, const char* nousu) {
    pftest::TypeText(sivu_, NOSTOT_KORKEUS, korkeus);
    pftest::TypeText(sivu_, NOSTOT_NOSTO, nousu);
    pftest::Click(sivu_, NOSTOT_ASETA);
  }
  // Copies all NOSTORAJOJA slots, the zero ones included, so a comparison also shows pairs left
  // behind after the end of the plan.
  std::vector<std::uint16_t> Suunnitelma(int sarja) const {
    return {sarjat[sarja].Nostosuunnitelma, sarjat[sarja].Nostosuunnitelma + NOSTORAJOJA};
  }

  HWND paaikkuna_ = nullptr;
  // The page the helpers act on. Inside a sheet it is only borrowed: the test sets it back to null
  // before the sheet closes, because the sheet destroys its own pages.
  HWND sivu_ = nullptr;
};

// ---- The height-raise plan --------------------------------------------------------------

TEST_F(Kenttalajit, KorkeudenNostotListataan) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  // Slots 0 to 2 are filled and slot 3 stays zero, which ends the plan.
  sarjat[s].Nostosuunnitelma[0] = Pari(95, 5);
  sarjat[s].Nostosuunnitelma[1] = Pari(150, 5);
  sarjat[s].Nostosuunnitelma[2] = Pari(180, 3);
  sarjat[s].Nostosuunnitelma[4] = Pari(200, 2);  // after the end mark: not listed
  sarjat[s].Riman_Korkeus = 165;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The height is padded to three characters, hence the blank before 95.
  EXPECT_EQ(Rivit(), (std::vector<std::string>{" 95:sta alkaen 5 cm", "150:sta alkaen 5 cm", "180:sta alkaen 3 cm"}));
  // The row's item data is packed differently from the plan: raise in the high word, height in the
  // low one. For the third row that is 3 * 65536 + 180 = 196788.
  EXPECT_EQ(SendDlgItemMessage(sivu_, NOSTOT_LISTA, LB_GETITEMDATA, 2, 0), 3 << 16 | 180);
  EXPECT_EQ(Teksti(NOSTOT_OHJE), "Voit antaa enintään 8 nostorajaparia");
  EXPECT_EQ(Teksti(NOSTOT_RIMA), "165");
  // A bar jump keeps its column count in Kierroksia. The test sets none, so 6 comes from the
  // defaults.
  EXPECT_EQ(Teksti(NOSTOT_SARAKKEET), "6");
  for (int id : {NOSTOT_RIMA, NOSTOT_SARAKKEET}) EXPECT_TRUE(Sallittu(id)) << id;
  for (int id : {NOSTOT_KIERROS, NOSTOT_KIERROKSIA, NOSTOT_JATKAVAT, NOSTOT_TUULI, NOSTOT_TUULIMITTARI})
    EXPECT_FALSE(Sallittu(id)) << id;
  Valitse_Rivi(1);
  EXPECT_EQ(Teksti(NOSTOT_KORKEUS), "150");
  EXPECT_EQ(Teksti(NOSTOT_NOSTO), "5");
}

TEST_F(Kenttalajit, SarakemaaraOletuksena10) {
  const int s = Sarja("SEIV", ALALAJI_SEIVASHYPPY);
  // A count of zero means not set. Opening the page shows 10 and also stores it in the class at
  // once, without an apply.
  sarjat[s].Kierroksia = 0;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(Teksti(NOSTOT_SARAKKEET), "10");
  EXPECT_EQ(sarjat[s].Kierroksia, 10);
}

TEST_F(Kenttalajit, NostotLisataanJaLahetetaan) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // Sharing is turned on only after the page is open, so the queue holds just what the edits below
  // send.
  tietueiden_jako = true;
  const std::uint32_t laskuri = muutoslaskuri;
  Lisaa_Nosto("150", "5");
  Lisaa_Nosto("180", "3");
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"150:sta alkaen 5 cm", "180:sta alkaen 3 cm"}));
  EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(150, 5), Pari(180, 3), 0, 0, 0, 0, 0, 0}));
  // Each edit must raise the change counter by at least one. The exact step is left open.
  EXPECT_GE(muutoslaskuri, laskuri + 2);
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 2u);
  EXPECT_NE(jono[0].find("<class>KORK</class><type>K</type><point>150</point><value>5</value>"), std::string::npos)
      << jono[0];
  EXPECT_NE(jono[1].find("<class>KORK</class><type>K</type><point>180</point><value>3</value>"), std::string::npos)
      << jono[1];
  // A new raise for a height already in the plan changes that pair.
  Lisaa_Nosto("180", "2");
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"150:sta alkaen 5 cm", "180:sta alkaen 2 cm"}));
  // Changing a pair sends one more message with the new raise, not a removal followed by an
  // addition.
  ASSERT_EQ(Jono().size(), 3u);
  EXPECT_NE(Jono()[2].find("<point>180</point><value>2</value>"), std::string::npos) << Jono()[2];
}

// Sharing controls only the messages. The plan itself is still edited: removing 150 moves 180 down
// from slot 1 to slot 0, so no gap ends the plan early.
TEST_F(Kenttalajit, IlmanJakoaEiLahetetaNostoja) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  Lisaa_Nosto("180", "3");
  Valitse_Rivi(0);
  pftest::Click(sivu_, NOSTOT_POISTA);
  EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(180, 3), 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(Jono().empty());
}

TEST_F(Kenttalajit, PoistoNimeaaParinKorkeudella) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  sarjat[s].Nostosuunnitelma[1] = Pari(180, 3);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  tietueiden_jako = true;
  Valitse_Rivi(0);
  pftest::Click(sivu_, NOSTOT_POISTA);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"180:sta alkaen 3 cm"}));
  EXPECT_EQ(sarjat[s].Nostosuunnitelma[0], Pari(180, 3));
  EXPECT_EQ(sarjat[s].Nostosuunnitelma[1], 0);
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 1u);
  // The message names the height, not the slot. Slots shift when a pair is removed, so a slot
  // number would not identify the pair afterwards.
  EXPECT_NE(jono[0].find("<type>K</type><point>150</point>"), std::string::npos) << jono[0];
  EXPECT_NE(jono[0].find("Delete"), std::string::npos) << jono[0];
  // Nothing selected: nothing removed, nothing sent.
  SendDlgItemMessage(sivu_, NOSTOT_LISTA, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  pftest::Click(sivu_, NOSTOT_POISTA);
  EXPECT_EQ(sarjat[s].Nostosuunnitelma[0], Pari(180, 3));
  EXPECT_EQ(Jono().size(), 1u);
}

// The pair packs the height into 10 bits and the raise into 6: a value that
// does not fit is refused with a message instead of wrapping into another.
TEST_F(Kenttalajit, LiianSuuriNostoTorjutaan) {
  struct Tapaus {
    const char* korkeus;
    const char* nousu;
    const char* viesti;
  };
  // Packed without a check, 1024 with raise 5 would give 1024 | 5120 = 5120, which reads back as
  // height 0. A raise of 64 shifts to 65536, beyond 16 bits, so 150 with 64 would be kept as 150
  // with raise 0. An empty height is refused with the same message as one too large.
  const Tapaus tapaukset[] = {
      {"1024", "5", "Korkeus voi olla 1 - 1023 cm"},
      {"2000", "5", "Korkeus voi olla 1 - 1023 cm"},
      {"", "5", "Korkeus voi olla 1 - 1023 cm"},
      {"150", "64", "Nosto kerralla voi olla enintään 63 cm"},
      {"150", "99", "Nosto kerralla voi olla enintään 63 cm"},
  };
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(100, 0);  // no raise sequence to align a new height to
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  tietueiden_jako = true;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.korkeus) + " " + t.nousu);
    // A new responder for each case, so shown counts only this case's messages. The answer is
    // queued before the click because the message comes up while the click is being handled.
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDOK);
    Lisaa_Nosto(t.korkeus, t.nousu);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, t.viesti);
    EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(100, 0), 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Jono().empty());
  }
  // The largest values that fit are kept whole.
  Lisaa_Nosto("1023", "63");
  EXPECT_EQ(sarjat[s].Nostosuunnitelma[1], Pari(1023, 63));
  EXPECT_EQ(Rivit().back(), "1023:sta alkaen 63 cm");
}

TEST_F(Kenttalajit, YhdeksasNostoTorjutaan) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  // Fills all eight slots with 100, 110 and so on up to 170. The new height 200 matches none of
  // them, so it would need a ninth slot.
  for (int i = 0; i < NOSTORAJOJA; ++i) sarjat[s].Nostosuunnitelma[i] = Pari(100 + 10 * i, 0);
  const std::vector<std::uint16_t> ennen = Suunnitelma(s);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  Lisaa_Nosto("200", "5");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Voit antaa enintään 8 nostorajaparia");
  EXPECT_EQ(Suunnitelma(s), ennen);
}

// ---- The points-table code --------------------------------------------------------------

TEST_F(Kenttalajit, PistetaulukonOletustunnus) {
  struct Tapaus {
    int alalaji;
    unsigned matka;
    const char* oma;
    const char* naytetaan;
  };
  // Without a code of its own, a hurdles class shows its distance with H, a walk its distance with
  // W and a flat race the bare distance. Jumps and throws get fixed letters, and the marathon
  // stays empty. The last two rows have a code stored: "X" gives way to the javelin's JT, while "
  // 100H" wins over the default 110H and loses its leading blanks.
  const Tapaus tapaukset[] = {
      {ALALAJI_AITAJUOKSU, 110, "", "110H"},  {ALALAJI_KAVELY, 3000, "", "3000W"},
      {ALALAJI_RATAJUOKSU, 800, "", "800"},   {ALALAJI_KOLMILOIKKA, 0, "", "TJ"},
      {ALALAJI_KORKEUSHYPPY, 0, "", "HJ"},    {ALALAJI_PITUUSHYPPY, 0, "", "LJ"},
      {ALALAJI_SEIVASHYPPY, 0, "", "PV"},     {ALALAJI_KEIHAS, 0, "", "JT"},
      {ALALAJI_KUULA, 0, "", "SP"},           {ALALAJI_KIEKKO, 0, "", "DT"},
      {ALALAJI_MOUKARI, 0, "", "HT"},         {ALALAJI_MARATONJUOKSU, 42195, "", ""},
      {ALALAJI_KEIHAS, 0, "X", "JT"},         {ALALAJI_AITAJUOKSU, 110, "  100H", "100H"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.alalaji) + " " + t.oma);
    const int s = Sarja("LAJI", t.alalaji, t.matka);
    // Stored before the page opens, since the field is filled on activation.
    Kopioi_Teksti_Kenttaan(sarjat[s].ClassTrack, t.oma, sizeof sarjat[s].ClassTrack);
    ASSERT_NE(Avaa_Sivu(s), nullptr);
    EXPECT_EQ(Teksti(NOSTOT_TAULUKKO), t.naytetaan);
    // Each case opens its own page. The null afterwards keeps TearDown from destroying the last
    // one a second time.
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

TEST_F(Kenttalajit, TaulukkotunnusJaPisteetTallennetaan) {
  const int s = Sarja("KEIH", ALALAJI_KEIHAS);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(sivu_, NOSTOT_PISTEET), BST_UNCHECKED);
  // Fills the field with non-zero bytes after the page has been read in, so any byte the apply
  // fails to write shows up as an x.
  std::memset(sarjat[s].ClassTrack, 'x', sizeof sarjat[s].ClassTrack);
  // (The edit holds 11 characters; a longer text, blanks first, is cut on apply too.)
  SendDlgItemMessage(sivu_, NOSTOT_TAULUKKO, EM_LIMITTEXT, 20, 0);
  // Two blanks and 14 letters: the blanks are skipped, and A to K are the 11 characters that fit
  // before the NUL in the 12-byte field.
  SetDlgItemText(sivu_, NOSTOT_TAULUKKO, "  ABCDEFGHIJKLMN");
  pftest::Click(sivu_, NOSTOT_PISTEET);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // At most 11 characters, leading blanks skipped, ended by a NUL.
  EXPECT_EQ(std::string(sarjat[s].ClassTrack, sizeof sarjat[s].ClassTrack), std::string("ABCDEFGHIJK\0", 12));
  pftest::TypeText(sivu_, NOSTOT_TAULUKKO, " JT");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The shorter code must also clear the rest of the field, or letters of ABCDEFGHIJK would remain
  // after the NUL. The explicit length 12 makes the comparison cover those bytes, as a plain
  // string would stop at the first NUL.
  EXPECT_EQ(std::string(sarjat[s].ClassTrack, sizeof sarjat[s].ClassTrack), std::string("JT\0\0\0\0\0\0\0\0\0\0", 12));
  EXPECT_TRUE(sarjat[s].LiputC & SARJA_C_PISTEIDEN_LASKENTA);
}

// ---- Rounds and wind --------------------------------------------------------------------

TEST_F(Kenttalajit, HeitonKierroksetOletuksin) {
  const int s = Sarja("KUULA", ALALAJI_KUULA);
  // Zero in these three means not set, and the page shows 1, 6 and 8 in their place.
  sarjat[s].Kierros = 0;
  sarjat[s].Kierroksia = 0;
  sarjat[s].Finalisteja = 0;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  EXPECT_EQ(Teksti(NOSTOT_KIERROS), "1");
  EXPECT_EQ(Teksti(NOSTOT_KIERROKSIA), "6");
  EXPECT_EQ(Teksti(NOSTOT_JATKAVAT), "8");
  EXPECT_EQ(Teksti(NOSTOT_OHJE), "Käytössä vain rimahypyissä");
  for (int id : {NOSTOT_RIMA, NOSTOT_SARAKKEET, NOSTOT_TUULI, NOSTOT_TUULIMITTARI}) EXPECT_FALSE(Sallittu(id)) << id;
  // Set after the page was opened, so the disabled wind field does not hold this value. An apply
  // that wrote it anyway would lose the 12.
  sarjat[s].Tuuli = 12;
  pftest::TypeText(sivu_, NOSTOT_KIERROS, "3");
  pftest::TypeText(sivu_, NOSTOT_KIERROKSIA, "4");
  pftest::TypeText(sivu_, NOSTOT_JATKAVAT, "12");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[s].Kierros, 3);
  EXPECT_EQ(sarjat[s].Kierroksia, 4);
  EXPECT_EQ(sarjat[s].Finalisteja, 12);
  EXPECT_EQ(sarjat[s].Tuuli, 12);  // disabled for throws: kept
}

// For a high-jump class the round fields stay; the rounds' byte takes the column count.
TEST_F(Kenttalajit, KorkeudenKierroksetEivatMuutu) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  // Non-zero values, so that a write from the disabled fields would be noticed.
  sarjat[s].Kierros = 2;
  sarjat[s].Finalisteja = 5;
  sarjat[s].Tuuli = -4;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  pftest::TypeText(sivu_, NOSTOT_RIMA, "172");
  pftest::TypeText(sivu_, NOSTOT_SARAKKEET, "14");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[s].Riman_Korkeus, 172);
  EXPECT_EQ(sarjat[s].Kierroksia, 14);
  EXPECT_EQ(sarjat[s].Kierros, 2);
  EXPECT_EQ(sarjat[s].Finalisteja, 5);
  EXPECT_EQ(sarjat[s].Tuuli, -4);
}

TEST_F(Kenttalajit, TuuliKymmenyksina) {
  struct Tapaus {
    const char* teksti;
    int tallennetaan;
    const char* naytetaan;
  };
  // Wind is stored in tenths. Further decimals are cut, not rounded: 1.75 becomes 17. A comma is
  // accepted, but the point is shown. In -0.7 the whole part is 0 and carries no sign, so the sign
  // has to be kept separately from it. The last two rows are the ends of a signed 16-bit value.
  const Tapaus tapaukset[] = {
      {"1.7", 17, "1.7"}, {"1,7", 17, "1.7"},   {"", 0, "0.0"},       {"2.3", 23, "2.3"},
      {"-0.7", -7, "-0.7"}, {"1.75", 17, "1.7"}, {"3276.7", 32767, "3276.7"}, {"-3276.8", -32768, "-3276.8"},
  };
  const int s = Sarja("100M", ALALAJI_RATAJUOKSU, 100);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    ASSERT_NE(Avaa_Sivu(s), nullptr);
    pftest::TypeText(sivu_, NOSTOT_TUULI, t.teksti);
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
    EXPECT_EQ(sarjat[s].Tuuli, t.tallennetaan);
    // The page is reopened so that the text checked is built from the stored number and is not
    // just what was typed.
    DestroyWindow(sivu_);
    ASSERT_NE(Avaa_Sivu(s), nullptr);
    EXPECT_EQ(Teksti(NOSTOT_TUULI), t.naytetaan);
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

TEST_F(Kenttalajit, TuulimittarinPoistoAsettaaLipun) {
  const int s = Sarja("PITUUS", ALALAJI_PITUUSHYPPY);
  sarjat[s].Tuuli = 9;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // The box is the opposite of the flag: checked means there is a wind gauge, and clearing it sets
  // SARJA_C_EI_TUULIMITTARIA.
  EXPECT_EQ(IsDlgButtonChecked(sivu_, NOSTOT_TUULIMITTARI), BST_CHECKED);
  for (int id : {NOSTOT_TUULI, NOSTOT_TUULIMITTARI, NOSTOT_KIERROS, NOSTOT_KIERROKSIA, NOSTOT_JATKAVAT})
    EXPECT_TRUE(Sallittu(id)) << id;
  // The jump's stored wind is shown, so applying the page keeps it.
  EXPECT_EQ(Teksti(NOSTOT_TUULI), "0.9");
  pftest::Click(sivu_, NOSTOT_TUULIMITTARI);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_TRUE(sarjat[s].LiputC & SARJA_C_EI_TUULIMITTARIA);
  EXPECT_EQ(sarjat[s].Tuuli, 9);
  pftest::Click(sivu_, NOSTOT_TUULIMITTARI);
  // Leaving the page stores its values just as an apply does, so the flag is cleared here without
  // a PSN_APPLY.
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_FALSE(sarjat[s].LiputC & SARJA_C_EI_TUULIMITTARIA);
}

// A discipline not chosen yet has none of the fields: the apply leaves the
// family's defaults as they are and does not count as a change.
TEST_F(Kenttalajit, AlalajitonSarjaSailyttaaOletukset) {
  const int s = Sarja("UUSI", ALALAJI_ASETTAMATTA);
  sarjat[s].Riman_Korkeus = 140;
  sarjat[s].Tuuli = 5;
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  for (int id : {NOSTOT_RIMA, NOSTOT_SARAKKEET, NOSTOT_KIERROS, NOSTOT_KIERROKSIA, NOSTOT_JATKAVAT, NOSTOT_TUULI,
                 NOSTOT_TUULIMITTARI})
    EXPECT_FALSE(Sallittu(id)) << id;
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(sarjat[s].Riman_Korkeus, 140);
  // Opening the page does not fill in a round number here, unlike for a throw, where a zero is
  // shown as 1.
  EXPECT_EQ(sarjat[s].Kierros, 0);
  EXPECT_EQ(sarjat[s].Kierroksia, 6);
  EXPECT_EQ(sarjat[s].Finalisteja, 8);
  EXPECT_EQ(sarjat[s].Tuuli, 5);
}

// Counts live in bytes and the wind in 16 bits: a value that does not fit is
// refused with a message, the page stays and nothing is written.
TEST_F(Kenttalajit, LiianSuuretMaaratTorjutaan) {
  struct Tapaus {
    int alalaji;
    int kentta;
    const char* teksti;
    const char* viesti;
  };
  const char* maara = "Kierrosten, sarakkeiden ja jatkavien määrä voi olla enintään 255";
  const char* tuuli = "Tuulen voimakkuus voi olla enintään 3276,7 m/sek";
  // Most rows sit just past a limit: 256 is one over a byte, 1024 one over the height's 10 bits.
  // 3276.8 would be 32768 tenths and -3276.9 would be -32769, each one step outside 16 bits, while
  // -3276.8 is still accepted.
  const Tapaus tapaukset[] = {
      {ALALAJI_KUULA, NOSTOT_KIERROS, "256", maara},
      {ALALAJI_KUULA, NOSTOT_KIERROKSIA, "300", maara},
      {ALALAJI_KUULA, NOSTOT_JATKAVAT, "999", maara},
      {ALALAJI_KORKEUSHYPPY, NOSTOT_SARAKKEET, "256", maara},
      {ALALAJI_KORKEUSHYPPY, NOSTOT_RIMA, "1024", "Korkeus voi olla enintään 1023 cm"},
      {ALALAJI_RATAJUOKSU, NOSTOT_TUULI, "3276.8", tuuli},
      {ALALAJI_RATAJUOKSU, NOSTOT_TUULI, "-3276.9", tuuli},
      {ALALAJI_PITUUSHYPPY, NOSTOT_TUULI, "100000", tuuli},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.kentta) + " " + t.teksti);
    const int s = Sarja("LAJI", t.alalaji, 100);
    ASSERT_NE(Avaa_Sivu(s), nullptr);
    // A valid change made alongside the bad one. It must not be stored either, which shows that
    // the values are checked before the first of them is written.
    pftest::TypeText(sivu_, NOSTOT_TAULUKKO, "UUSI");
    pftest::TypeText(sivu_, t.kentta, t.teksti);
    // Taken after the page is open, because opening can itself store a default. The :: is needed
    // since the fixture's function Sarja hides the type of that name.
    const ::Sarja ennen = sarjat[s];
    pftest::ScriptedResponder vastaaja;
    // Two answers, because the apply and the attempt to leave the page each show the message once.
    vastaaja.Queue(IDOK);
    vastaaja.Queue(IDOK);
    EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_INVALID);
    EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), TRUE);
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[0].text, t.viesti);
    EXPECT_EQ(std::memcmp(&sarjat[s], &ennen, sizeof ennen), 0);
    DestroyWindow(sivu_);
    sivu_ = nullptr;
  }
}

// ---- In the sheet -----------------------------------------------------------------------

// A declined change of sport leaves the class of another sport as it was:
// the page, never filled, writes nothing into its tail when the sheet applies.
TEST_F(Kenttalajit, HylattyLajinVaihtoEiKirjoitaSarjaan) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HIIHTO;
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  Kopioi_Teksti_Kenttaan(sarjat[s].ClassTrack, "RATA 5", sizeof sarjat[s].ClassTrack);
  sarjat[s].LiputC |= SARJA_C_PISTEIDEN_LASKENTA;
  // A non-zero pattern over the tail bytes, so that a field written there, even with zero, changes
  // the record.
  std::memset(reinterpret_cast<unsigned char*>(&sarjat[s]) + 208, 0x21, 28);
  const ::Sarja ennen = sarjat[s];
  // Starts the sheet on this page, so the question about changing the sport comes up as the sheet
  // opens.
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  // Registered before the sheet is opened, since Sarjan_Ominaisuudet returns only once the sheet
  // has closed.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    pftest::Pump();
    // OK is clicked only if the sheet is still there and visible after the pending messages have
    // run.
    if (IsWindow(arkki) && IsWindowVisible(arkki)) pftest::Click(arkki, IDOK);
  });
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(s), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarja EI ole yleisurheilua");
  EXPECT_EQ(std::memcmp(&sarjat[s], &ennen, sizeof ennen), 0);
}

// The plan's changes reach the other PCs at once: Cancel sends the old plan
// back, so they do not keep a plan this PC has undone.
TEST_F(Kenttalajit, PeruutusPalauttaaNostotMyosMuille) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  sarjat[s].Nostosuunnitelma[1] = Pari(180, 3);
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  tietueiden_jako = true;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    sivu_ = PropSheet_IndexToHwnd(arkki, SIVU_NOSTOT);
    ASSERT_NE(sivu_, nullptr);
    Lisaa_Nosto("201", "2");  // on the 3 cm steps from 180
    Lisaa_Nosto("180", "4");
    // Row 0 is the pair for 150. With this the three edits cover an addition, a change and a
    // removal.
    Valitse_Rivi(0);
    pftest::Click(sivu_, NOSTOT_POISTA);
    EXPECT_EQ(Rivit(), (std::vector<std::string>{"180:sta alkaen 4 cm", "201:sta alkaen 2 cm"}));
    sivu_ = nullptr;
    pftest::Click(arkki, IDCANCEL);
  });
  // Zero is returned when the sheet is cancelled with nothing applied. After an apply the class
  // number is returned, even if Cancel follows.
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(s), 0), 0);
  EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(150, 5), Pari(180, 3), 0, 0, 0, 0, 0, 0}));
  const std::vector<std::string> jono = Jono();
  // Three messages from the edits and three that undo them. Height 201 is not in the old plan, so
  // it is deleted. The old pairs 150 and 180 are then sent again with their old raises, which both
  // restores the removed one and corrects the changed one.
  ASSERT_EQ(jono.size(), 6u);
  // 201 added, 180 changed, 150 removed; then undone in that order.
  EXPECT_NE(jono[3].find("<type>K</type><point>201</point>"), std::string::npos) << jono[3];
  EXPECT_NE(jono[3].find("Delete"), std::string::npos) << jono[3];
  EXPECT_NE(jono[4].find("<type>K</type><point>150</point><value>5</value>"), std::string::npos) << jono[4];
  EXPECT_NE(jono[5].find("<type>K</type><point>180</point><value>3</value>"), std::string::npos) << jono[5];
  for (int i : {4, 5}) EXPECT_EQ(jono[i].find("Delete"), std::string::npos) << jono[i];
}

// "Käytä" keeps the plan: a Cancel after it takes nothing back.
TEST_F(Kenttalajit, PeruutusKaytonJalkeenPitaaNostot) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  tietueiden_jako = true;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    sivu_ = PropSheet_IndexToHwnd(arkki, SIVU_NOSTOT);
    ASSERT_NE(sivu_, nullptr);
    Lisaa_Nosto("180", "3");
    sivu_ = nullptr;
    // The apply makes the current plan the one that Cancel goes back to.
    pftest::Click(arkki, ID_APPLY_NOW);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(s), 0), s);
  EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(150, 5), Pari(180, 3), 0, 0, 0, 0, 0, 0}));
  // Undoing the added 180 would need a delete message, so the absence of one shows that the other
  // PCs keep it too.
  for (const std::string& sanoma : Jono()) EXPECT_EQ(sanoma.find("Delete"), std::string::npos) << sanoma;
}

// A plan left as it was sends nothing on Cancel.
TEST_F(Kenttalajit, PeruutusIlmanMuutoksiaEiLaheta) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  tietueiden_jako = true;
  // Cancel alone: merely opening the page must not count as an edit of the plan.
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) { pftest::Click(arkki, IDCANCEL); });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(s), 0), 0);
  EXPECT_EQ(Suunnitelma(s), (std::vector<std::uint16_t>{Pari(150, 5), 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(Jono().empty());
}

// The sport changed to another record type on "Tunnus" after this page was
// shown: the tail now holds the other sport's fields and is left alone.
TEST_F(Kenttalajit, VaihdettuLajiEiSaaKenttalajienArvoja) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  ASSERT_NE(Avaa_Sivu(s), nullptr);
  // Typed but not yet applied, so the page has values waiting when the record type changes under
  // it.
  pftest::TypeText(sivu_, NOSTOT_RIMA, "172");
  pftest::TypeText(sivu_, NOSTOT_TAULUKKO, "HJ");
  sarjat[s].Sporttype_Family = LAJI_HIIHTO;
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  std::memset(reinterpret_cast<unsigned char*>(&sarjat[s]) + 208, 0x21, 28);
  const ::Sarja ennen = sarjat[s];
  // Skipping the write is not an error: the page answers as if all went well, so the sheet can
  // still be applied and left.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Ilmoita(PSN_KILLACTIVE), FALSE);
  EXPECT_EQ(std::memcmp(&sarjat[s], &ennen, sizeof ennen), 0);
}

// A page made but never shown has empty fields: applying it writes nothing.
TEST_F(Kenttalajit, NayttamatonSivuEiKirjoita) {
  const int s = Sarja("KORK", ALALAJI_KORKEUSHYPPY);
  sarjat[s].Riman_Korkeus = 165;
  Kopioi_Teksti_Kenttaan(sarjat[s].ClassTrack, "HJ", sizeof sarjat[s].ClassTrack);
  const ::Sarja ennen = sarjat[s];
  // The page is created directly, not through Avaa_Sivu, so it gets no activation and the class
  // number has to be set by hand. Writing its empty fields would wipe the bar height 165 and the
  // code HJ.
  ominaisuustila.sarja = static_cast<std::int16_t>(s);
  sivu_ = CreateDialogParam(nullptr, "SARJAN_NOSTOT", paaikkuna_, DlgSarjanNostot, 0);
  ASSERT_NE(sivu_, nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(std::memcmp(&sarjat[s], &ennen, sizeof ennen), 0);
}

TEST_F(Kenttalajit, KuvaSivusta) {
  const int s = Sarja("HKORK", ALALAJI_KORKEUSHYPPY);
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Miesten korkeushyppy", sizeof sarjat[s].Classname);
  sarjat[s].Nostosuunnitelma[0] = Pari(150, 5);
  sarjat[s].Nostosuunnitelma[1] = Pari(180, 3);
  sarjat[s].Nostosuunnitelma[2] = Pari(200, 2);
  sarjat[s].Riman_Korkeus = 185;
  sarjat[s].Kierroksia = 12;
  sarjat[s].LiputC |= SARJA_C_PISTEIDEN_LASKENTA;
  ominaisuustila.aloitussivu = SIVU_NOSTOT;
  // Filled inside the dialog callback while the sheet is open, and checked after it has closed.
  std::string kuva;
  std::vector<std::string> rivit;
  pftest::OnDialog(TUNNUSSIVUN_POHJA, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_NOSTOT);
    ASSERT_NE(sivu, nullptr);
    // Set only for Rivit, which reads through sivu_, and released before OK closes the sheet.
    sivu_ = sivu;
    rivit = Rivit();
    sivu_ = nullptr;
    kuva = pftest::SavePicture(arkki, "sarjan_kenttalajisivu.png");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(s), 0), s);
  EXPECT_FALSE(kuva.empty());
  EXPECT_EQ(rivit, (std::vector<std::string>{"150:sta alkaen 5 cm", "180:sta alkaen 3 cm", "200:sta alkaen 2 cm"}));
  EXPECT_EQ(sarjat[s].Riman_Korkeus, 185);
  EXPECT_EQ(sarjat[s].Kierroksia, 12);
  // The test never sets a code. The default shown for the high jump is stored when OK applies the
  // page.
  EXPECT_STREQ(sarjat[s].ClassTrack, "HJ");
}

}  // namespace
