// The entry by tags TAGI_ILMO run for real: reads of the readers, the
// lookups in the tag and licence registers, entering the athlete and the
// list of the class.
#include "competitors/tagi_ilmo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/tunnisterekisteri.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/kisakello.h"
#include "timing/sarjan_tila.h"

namespace {

// The name ties the script to the dialog: Aja registers the script under it and opens the dialog
// by it, so both uses must stay the same.
constexpr char MALLI[] = "TAGI_ILMO";

// Tuesday 10 March 2026 at 12:00:00.000. The third value is the day of the week, not the day of
// the month. A fixed date keeps the ages, and with them the class a licence leads to, the same
// whatever day the tests are run.
SYSTEMTIME testipaiva{2026, 3, 2, 10, 12, 0, 0, 0};
void Lue_Testipaiva(SYSTEMTIME* st) { *st = testipaiva; }
// Stands in for the clock's wait and returns at once, so no test spends real time on it.
void Ei_Odota(DWORD) {}

// Born 2008 is 18 in the season 2026: D21 for a woman.
constexpr char LISENSSIT[] =
    "T12345;N;2008;Kivi Kaisa;Seura C;;;;\n"
    "T20000;M;1990;Berg Bo;Seura B;;;;\n";
// A licence and up to two tags on a row. The three rows give three outcomes: tag 555 leads to
// licence 0, 4711 and 4712 both lead to 12345, which LISENSSIT holds, and 6000 leads to 77777,
// which LISENSSIT lacks.
constexpr char TUNNISTEET[] =
    "E0000000000;555;\n"
    "E0000012345;4711;4712\n"
    "E0000077777;6000;\n";

// Builds a small race with two ordinary classes and one virtual class, plus both register files. A
// test hands Aja a script, which runs inside the open dialog and feeds it through Lue or by
// clicks. The results are then read from the fields, the competitor table, the network queue and
// the messages recorded by the main window.
class TagiIlmo : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A register stays open between look-ups, so one left from an earlier test would answer from
    // that test's file instead of the files written below.
    Sulje_Tunnisterekisteri();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Aseta_Kisakellon_Lahde(Lue_Testipaiva, Ei_Odota);
    Lue_Kisakello('=');
    // The season settings and the last used class are globals shared with other tests. Their old
    // values are kept here and put back in TearDown.
    kausi_ = {Seuraavakausikk, Edellinenkausikk};
    Seuraavakausikk = 6;
    Edellinenkausikk = 0;
    kirjatut_viestit.clear();
    // The main window records its messages instead of acting on them, which is what lets
    // Komennot_2075 see what the dialog sent to it.
    paaikkuna = Luo_Testi_Ikkuna("TagiIlmoPaaikkuna", Kirjaava_Proseduuri, "Vantra", 800, 600);
    Rekisteroi_Tagi_Ilmo_Dialogi();
    viimeisin_ = viimeisin_sarja;

    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21");
    v1 = Tee_Testisarja("V1");
    // Clears the type bits before setting the new type, so the other flags in LiputB survive and
    // no bits of the old type mix with the new one.
    sarjat[v1].LiputB = (sarjat[v1].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
    // Milliseconds from midnight: 10 x 3600 x 1000 = 36000000. The interval below is in seconds,
    // so bib 4 starts at 36000000 + 3 x 30 x 1000 = 36090000.
    sarjat[d21].Firststart = 36000000;  // 10:00
    sarjat[d21].Interval = 30;
    // Bibs 1 to 3 make 4 the next one in H21, while bib 7 below makes 8 the next one in D21. The
    // two differ so that a test can tell which class a suggested bib came from.
    for (int numero : {1, 2, 3}) Lisaa_Kilpailija(h21, numero, "Rinne Aamu", 0);
    Lisaa_Kilpailija(d21, 7, "Aho Anni", 0);
    // The dialog opens in this class. It is set after the competitors are added, so that adding
    // them cannot leave another class here.
    viimeisin_sarja = h21;
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), LISENSSIT));
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.csv"), TUNNISTEET));
  }
  // Undoes the globals in turn: scripts and reader target first, then the registers, sharing and
  // saved settings, and last the window and the base fixture.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Aseta_Tunnisteikkuna(nullptr);
    Sulje_Tunnisterekisteri();
    Sulje_Lisenssikanta();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    viimeisin_sarja = viimeisin_;
    Seuraavakausikk = kausi_.first;
    Edellinenkausikk = kausi_.second;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    // Entering an athlete in a virtual class can leave a member set allocated. The pointer is
    // cleared after the release so that nothing later uses or frees the same memory again. The
    // loop is skipped when there is no class table.
    for (int s = 0; sarjat != nullptr && s < MaximiSarjat; ++s) {
      Vapauta_Muisti(nullptr, sarjat[s].MemberSet);
      sarjat[s].MemberSet = nullptr;
    }
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // Opens the dialog with the script run in it; the script must have run.
  void Aja(std::function<void(HWND)> skripti) {
    // Without this flag a dialog that never opened would pass, since none of the expectations
    // inside the script would have run.
    bool ajettu = false;
    pftest::OnDialog(MALLI, [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    // The call is modal and returns after the dialog has ended, so the script may hold references
    // to locals of the test. An ASSERT that fails in the script leaves the script only; the test
    // goes on after Aja.
    DialogBoxParam(nullptr, MALLI, paaikkuna, DlgTagiIlmo, 0);
    EXPECT_TRUE(ajettu);
  }
  // A read of the kind as a reader delivers it.
  static void Lue(const char* koodi, WORD laji) {
    // The low word carries the command and the high word the kind of read. The pump then handles
    // what is waiting in the queue, so the dialog has dealt with the read before the caller looks
    // at the fields.
    ASSERT_TRUE(Tunnisteikkunaan(koodi, MAKEWPARAM(TUNNISTEIKKUNAN_KOMENTO, laji)));
    pftest::Pump();
  }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  static std::string Tagi(const unsigned char* kentta) {
    // A packed byte unpacks to two characters at most, and one more is needed for the terminating
    // zero.
    char teksti[2 * TUNNISTEEN_PITUUS + 1];
    Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
    return teksti;
  }
  static std::string Lisenssi(const Kilpailija& k) {
    char teksti[2 * LISENSSIN_PITUUS + 1];
    Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  // The slots of the class's competitors, in slot order.
  static std::vector<int> Sarjassa(int sarja) {
    // Walks the reserved slots and passes over empty ones, as a slot can be null. The result holds
    // slot numbers, not bibs, so it can be used directly as an index to kilpailijat.
    std::vector<int> karsinat;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) karsinat.push_back(i);
    return karsinat;
  }
  // Keeps the WM_COMMAND messages whose low word is the competitor command. Their lParam holds the
  // slot of the competitor concerned, which the tests compare with Sarjassa.
  std::vector<Kirjattu_Viesti> Komennot_2075() {
    std::vector<Kirjattu_Viesti> komennot;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_COMMAND))
      if (LOWORD(v.wParam) == KILPAILIJAN_SARJATILA_KOMENTO) komennot.push_back(v);
    return komennot;
  }

  int h21 = 0, d21 = 0, v1 = 0;

 private:
  int viimeisin_ = 0;
  std::pair<int, int> kausi_;
};

// The suggested bib is 4 although bib 7 is in use in D21, so the number follows the class chosen
// and not the whole race. V1 is missing from the class box because it is virtual.
TEST_F(TagiIlmo, AvautuuNykyisellaSarjallaJaOnLukijoidenKohde) {
  Aja([&](HWND d) {
    EXPECT_EQ(tunnisteikkuna.load(), d);
    EXPECT_EQ(Valintaruudun_Rivit(d, TAGI_SARJA), (std::vector<std::string>{"H21", "D21"}));
    EXPECT_EQ(Teksti(d, TAGI_SARJA), "H21");
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "4");
    EXPECT_EQ(Listaruudun_Rivit(d, TAGI_HISTORIA),
              (std::vector<std::string>{"   1.\tH21\tRinne Aamu\t", "   2.\tH21\tRinne Aamu\t",
                                        "   3.\tH21\tRinne Aamu\t"}));
    // The placeholder has given way to a box of the virtual class.
    EXPECT_EQ(GetDlgItem(d, TAGI_VIRTUAALISARJAT), nullptr);
    // The check box of a virtual class has the placeholder's id plus the class index. An ordinary
    // class such as D21 gets no box.
    EXPECT_EQ(Teksti(d, TAGI_VIRTUAALISARJAT + v1), "V1");
    EXPECT_EQ(GetDlgItem(d, TAGI_VIRTUAALISARJAT + d21), nullptr);
    pftest::Click(d, TAGI_VALMIS);
  });
  // Closing the dialog must clear the reader target, or later reads would be sent to a window that
  // no longer exists.
  EXPECT_EQ(tunnisteikkuna.load(), nullptr);
}

TEST_F(TagiIlmo, LuettuTunnisteTayttaaLisenssirekisterista) {
  Aja([&](HWND d) {
    // The read goes through both registers: tag 4711 gives licence 12345, and that gives Kivi
    // Kaisa, a woman born in 2008, whose age of 18 selects D21. The change of class also swaps the
    // list from H21 to D21.
    Lue("4711", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_TUNNISTE1), "4711");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "12345");
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Kivi Kaisa");
    EXPECT_EQ(Teksti(d, TAGI_SEURA), "Seura C");
    EXPECT_EQ(Teksti(d, TAGI_SARJA), "D21");
    EXPECT_EQ(Listaruudun_Rivit(d, TAGI_HISTORIA), (std::vector<std::string>{"   7.\tD21\tAho Anni\t"}));
    // Without the automatic option nothing is entered yet.
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "4");
    // The one competitor is Aho Anni from SetUp; the read has filled the form but entered nobody.
    EXPECT_EQ(Sarjassa(d21).size(), 1u);
    pftest::SavePicture(d, "tagi_ilmo");
  });
}

TEST_F(TagiIlmo, AutomaattisestiOtetaanHetiMukaanJaNumeroKasvaa) {
  int uusi = -1;
  Aja([&](HWND d) {
    CheckDlgButton(d, TAGI_AUTOMAATTI, BST_CHECKED);
    CheckDlgButton(d, TAGI_VIRTUAALISARJAT + v1, BST_CHECKED);
    // The second tag is typed before the read, because the automatic entry happens within the read
    // and takes the fields as they stand then.
    SetDlgItemText(d, TAGI_TUNNISTE2, "4712");
    Lue("4711", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "5");
    // Guards the index on the next line. If it fails, uusi stays -1 and the ASSERT_GE after the
    // dialog stops the test before the table is indexed with it.
    ASSERT_EQ(Sarjassa(d21).size(), 2u);
    uusi = Sarjassa(d21)[1];
    // Bib 7 comes before bib 4, so the list is not in bib order. The new athlete's row is the
    // second one, and it is left selected.
    EXPECT_EQ(Listaruudun_Rivit(d, TAGI_HISTORIA),
              (std::vector<std::string>{"   7.\tD21\tAho Anni\t", "   4.\tD21\tKivi Kaisa\tSeura C"}));
    EXPECT_EQ(SendDlgItemMessage(d, TAGI_HISTORIA, LB_GETCURSEL, 0, 0), 1);
    // The item data of a row is the competitor's slot, which is how a chosen row leads back to the
    // record.
    EXPECT_EQ(Listaruudun_Datat(d, TAGI_HISTORIA)[1], uusi);
    // The entered athlete's tags do not stay for the next one.
    EXPECT_EQ(Teksti(d, TAGI_TUNNISTE1), "");
    EXPECT_EQ(Teksti(d, TAGI_TUNNISTE2), "");
  });
  ASSERT_GE(uusi, 0);
  const Kilpailija& k = *kilpailijat[uusi];
  EXPECT_EQ(k.Bib, 4);
  EXPECT_EQ(Kentan_Teksti(k.Name, 32), "Kivi Kaisa");
  EXPECT_EQ(Kentan_Teksti(k.Clubname, 36), "Seura C");
  EXPECT_EQ(k.Starttime, 36090000u);  // 10:00 + 3 x 30 s
  EXPECT_EQ(Tagi(k.Tag), "4711");
  EXPECT_EQ(Tagi(k.Transponder2), "4712");
  // The ticked box of V1 adds a membership by slot; the competitor's own class remains D21.
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(v1, uusi), 0);
  // The licence goes with the entry.
  EXPECT_EQ(Lisenssi(k), "12345");
  // With a licence stored the flag must be clear, and the search by licence number must now find
  // the new slot.
  EXPECT_EQ(k.Flags & TILA_EI_SPORTTIID, 0u);
  EXPECT_EQ(Etsi_Kilpailija_Lisenssilla(12345, 0), uusi);
}

TEST_F(TagiIlmo, SamaUrheilijaToistamiseenKysytaanJaEiLisaaMitaan) {
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    CheckDlgButton(d, TAGI_AUTOMAATTI, BST_CHECKED);
    Lue("4711", LUKIJAKOODI_ECB);
    ASSERT_EQ(Sarjassa(d21).size(), 2u);
    // The first read enters her without a question, as nobody in the race has licence 12345 yet.
    // The second read of the same tag is what raises it.
    EXPECT_TRUE(vastaaja.shown.empty());
    vastaaja.Queue(IDNO);
    Lue("4711", LUKIJAKOODI_ECB);
    EXPECT_EQ(Sarjassa(d21).size(), 2u);
    // A refused entry uses no bib: 4 went to the first entry, and 5 is still offered.
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "5");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sama lisenssi löytyy jo");
  EXPECT_EQ(vastaaja.shown[0].caption, "Lisätäänkö silti?");
  const std::vector<Kirjattu_Viesti> komennot = Komennot_2075();
  ASSERT_EQ(komennot.size(), 1u);
  // After No the main window is told of the competitor who already holds the licence, here the one
  // entered by the first read.
  EXPECT_EQ(komennot[0].lParam, Sarjassa(d21)[1]);
}

// Answers Yes to the question after a reader has delivered a read.
class Lukeva_Vastaaja : public pftest::ScriptedResponder {
 public:
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (!luku.empty()) {
      // The text is emptied before the read is delivered. Were the read to raise a question of its
      // own, the nested call would find nothing to deliver and could not repeat it.
      const std::string koodi = std::exchange(luku, std::string());
      EXPECT_TRUE(Tunnisteikkunaan(koodi.c_str(), MAKEWPARAM(TUNNISTEIKKUNAN_KOMENTO, LUKIJAKOODI_ECB)));
      // Handles the delivered read while the question is still open, before the queued answer is
      // returned. That is the moment the test is about.
      pftest::Pump();
    }
    return pftest::ScriptedResponder::Answer(kysymys);
  }
  // The code to deliver at the next question; empty means that the question is answered without a
  // read.
  std::string luku;
};

// Tag 8888 belongs to Berg Bo. If his read were handled while the question about Kivi Kaisa is
// open, his details could replace hers in the form and Yes would enter the wrong athlete or tag.
TEST_F(TagiIlmo, LukemaKysymyksenAikanaEiSekoitaLisattavaa) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.csv"), "E0000012345;4711;\nE0000020000;8888;\n"));
  // Gives the licence to the third athlete of H21 in advance, so that the first read of 4711
  // raises the question.
  Pakkaa_Lisenssi(kilpailijat[Sarjassa(h21)[2]]->Lisence, "12345", 5);
  Lukeva_Vastaaja vastaaja;
  Aja([&](HWND d) {
    CheckDlgButton(d, TAGI_AUTOMAATTI, BST_CHECKED);
    vastaaja.luku = "8888";
    vastaaja.Queue(IDYES);
    Lue("4711", LUKIJAKOODI_ECB);
    // Entered, so its tag field is empty again: the read during the question did not refill it.
    EXPECT_EQ(Teksti(d, TAGI_TUNNISTE1), "");
  });
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Sama lisenssi löytyy jo"});
  ASSERT_EQ(Sarjassa(d21).size(), 2u);
  const Kilpailija& k = *kilpailijat[Sarjassa(d21)[1]];
  EXPECT_EQ(Kentan_Teksti(k.Name, 32), "Kivi Kaisa");
  EXPECT_EQ(Tagi(k.Tag), "4711");
  // Berg Bo's read entered nobody either: H21 still has the three athletes from SetUp.
  EXPECT_EQ(Sarjassa(h21).size(), 3u);
}

// The same check as with automatic entry, but reached through the button. The holder is in H21 and
// the new entry goes to D21, so the licence is compared across classes.
TEST_F(TagiIlmo, LisenssiJoKilpailijallaKysyyEnnenLisaysta) {
  Pakkaa_Lisenssi(kilpailijat[Sarjassa(h21)[2]]->Lisence, "12345", 5);
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    Lue("4711", LUKIJAKOODI_ECB);
    vastaaja.Queue(IDNO);
    pftest::Click(d, TAGI_OTA_MUKAAN);
    EXPECT_EQ(Sarjassa(d21).size(), 1u);
    EXPECT_EQ(Komennot_2075().size(), 1u);
    // Yes enters it all the same.
    vastaaja.Queue(IDYES);
    pftest::Click(d, TAGI_OTA_MUKAAN);
    EXPECT_EQ(Sarjassa(d21).size(), 2u);
  });
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Sama lisenssi löytyy jo", "Sama lisenssi löytyy jo"}));
  const std::vector<Kirjattu_Viesti> komennot = Komennot_2075();
  // The count is still one after both rounds: No sent the command and Yes did not.
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].lParam, Sarjassa(h21)[2]);
}

TEST_F(TagiIlmo, TekstilukemaVainTayttaaKentan) {
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    for (WORD laji : {LUKIJAKOODI_TEKSTI, LUKIJAKOODI_TEKSTI2}) {
      SCOPED_TRACE(laji);
      // The name is emptied first, so that a look-up made by mistake would show, as both tags lead
      // to Kivi Kaisa.
      SetDlgItemText(d, TAGI_NIMI, "");
      Lue(laji == LUKIJAKOODI_TEKSTI ? "4711" : "4712", laji);
      EXPECT_EQ(Teksti(d, TAGI_TUNNISTE1), laji == LUKIJAKOODI_TEKSTI ? "4711" : "4712");
      EXPECT_EQ(Teksti(d, TAGI_NIMI), "");
      EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "");
    }
    // A kind that gives no code leaves the field.
    Lue("9999", 3);
    EXPECT_EQ(Teksti(d, TAGI_TUNNISTE1), "4712");
    // The button looks it up.
    SetDlgItemText(d, TAGI_TUNNISTE1, "4711");
    pftest::Click(d, TAGI_HAE);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Kivi Kaisa");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Records how each kind was asked to be decoded.
std::vector<std::pair<WORD, bool>> puretut;
// Hands the text on unchanged and returns its length, so the dialog goes on as with a decoded code
// while the kind and the cut flag are recorded.
int Kirjaava_Purkaja(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko) {
  puretut.emplace_back(laji, leikkaa);
  return std::snprintf(koodi, static_cast<std::size_t>(koko), "%s", luettu);
}

TEST_F(TagiIlmo, ElitenJaTekstienKoodiLeikataanMuidenEi) {
  puretut.clear();
  // The decoder is a global registration. The earlier one is kept and put back after the dialog so
  // that later tests decode as before.
  const Lukijan_Koodin_Purkaja aiempi = Rekisteroi_Lukijan_Koodin_Purkaja(Kirjaava_Purkaja);
  Aja([&](HWND) {
    // Kind 3 is left out because it gives no code. The kinds are delivered in this order, and the
    // expected list relies on it: no cut for 1, 2 and 4, a cut for 5, 6 and 8.
    for (WORD laji : {1, 2, 4, 5, 6, 8}) Lue("0000", laji);
  });
  Rekisteroi_Lukijan_Koodin_Purkaja(aiempi);
  EXPECT_EQ(puretut, (std::vector<std::pair<WORD, bool>>{
                         {1, false}, {2, false}, {4, false}, {5, true}, {6, true}, {8, true}}));
}

// With the first field empty the button searches by the second tag. 4712 is the second tag on the
// row of licence 12345, so it leads to the same athlete as 4711.
TEST_F(TagiIlmo, ToisenTunnisteenOsumaTayttaaLomakkeen) {
  Aja([&](HWND d) {
    SetDlgItemText(d, TAGI_TUNNISTE1, "");
    SetDlgItemText(d, TAGI_TUNNISTE2, "4712");
    pftest::Click(d, TAGI_HAE);
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "12345");
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Kivi Kaisa");
    EXPECT_EQ(Teksti(d, TAGI_SARJA), "D21");
  });
}

// A read must be looked up by its own code alone. 1234 is unknown, and falling back on the 4712
// left in the second field would enter Kivi Kaisa under a stranger's tag, as automatic entry is
// on.
TEST_F(TagiIlmo, LukemaEiLoydaEdellisenUrheilijanToisellaTunnisteella) {
  Aja([&](HWND d) {
    CheckDlgButton(d, TAGI_AUTOMAATTI, BST_CHECKED);
    // Typed for the athlete before and left in its field.
    SetDlgItemText(d, TAGI_TUNNISTE2, "4712");
    Lue("1234", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "");
    EXPECT_EQ(Teksti(d, TAGI_SARJA), "H21");
  });
  EXPECT_EQ(Sarjassa(d21).size(), 1u);
}

// 4294967297 is 2^32 + 1, so cut to 32 bits it would become 1. Licence 1 is both in the register
// and held by an H21 athlete, so a cut number would show up as a wrong name or a needless
// question.
TEST_F(TagiIlmo, LiianPitkaLisenssiEiOleToisenUrheilijan) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), "T1;M;1990;Yksi Ykä;Seura A;;;;\n"));
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("tunnisteet.csv"), "E4294967297;8000;\n"));
  Pakkaa_Lisenssi(kilpailijat[Sarjassa(h21)[0]]->Lisence, "1", 1);
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    Lue("8000", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "");
    // Typed: entered without asking about licence 1 and without a licence.
    SetDlgItemText(d, TAGI_LISENSSI, "4294967297");
    SetDlgItemText(d, TAGI_NIMI, "Uusi Urho");
    pftest::Click(d, TAGI_OTA_MUKAAN);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_EQ(Sarjassa(h21).size(), 4u);
  // The athlete is entered as typed, but the licence field of the record stays empty instead of
  // holding a shortened number.
  EXPECT_EQ(Lisenssi(*kilpailijat[Sarjassa(h21)[3]]), "");
  EXPECT_TRUE(Komennot_2075().empty());
}

TEST_F(TagiIlmo, TuntematonEiTietoa) {
  Aja([&](HWND d) {
    Lue("4711", LUKIJAKOODI_ECB);
    ASSERT_EQ(Teksti(d, TAGI_LISENSSI), "12345");
    // Not in the register: the licence of the athlete before does not stay.
    Lue("1234", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "");
    // Licence 0 is as not found.
    Lue("555", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "");
    // In the tag register but not in the licence register: the licence stays.
    SetDlgItemText(d, TAGI_NIMI, "");
    Lue("6000", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
    EXPECT_EQ(Teksti(d, TAGI_LISENSSI), "77777");
  });
}

TEST_F(TagiIlmo, IlmanTunnisterekisteriaKerrotaanKerran) {
  ASSERT_EQ(std::remove(Polku("tunnisteet.csv").c_str()), 0);
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    // Both tag fields are filled so that there are two tags to look up in the missing register.
    // The operator must still get one message, not one for each tag.
    SetDlgItemText(d, TAGI_TUNNISTE1, "4711");
    SetDlgItemText(d, TAGI_TUNNISTE2, "4712");
    pftest::Click(d, TAGI_HAE);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Ei tietoa");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tunnistetiedostoa ei ole ollut käytössä");
}

TEST_F(TagiIlmo, MaaritettyTiedostoLuetaanHeti) {
  // Tag 8888 is in this file only, so finding Berg Bo proves that the new file was read.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("toinen.csv"), "E0000020000;8888;\n"));
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    Lue("4711", LUKIJAKOODI_ECB);  // the register is held open
    ASSERT_EQ(Teksti(d, TAGI_NIMI), "Kivi Kaisa");
    vastaaja.QueueFile(Polku("toinen.csv"));
    // Choosing a file must also let go of the register held open by the first read; otherwise the
    // next look-up would still search the old file.
    pftest::Click(d, TAGI_TIEDOSTO);
    Lue("8888", LUKIJAKOODI_ECB);
    EXPECT_EQ(Teksti(d, TAGI_NIMI), "Berg Bo");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mistä CSV haetaan");
  EXPECT_EQ(vastaaja.shown[0].filter, "Excel Files|*.csv");
  char polku[MAX_PATH] = "";
  // The chosen path is also written to the ini file, which makes the choice outlast the dialog.
  GetPrivateProfileString("Tunnisteet", "Kilpailijat", "", polku, sizeof polku, ini_polku);
  EXPECT_EQ(std::string(polku), Polku("toinen.csv"));
}

TEST_F(TagiIlmo, TyhjennaJaSarjanVaihtoJaPoisto) {
  pftest::ScriptedResponder vastaaja;
  Aja([&](HWND d) {
    pftest::ChooseComboItem(d, TAGI_SARJA, 1);  // D21
    EXPECT_EQ(Listaruudun_Rivit(d, TAGI_HISTORIA), (std::vector<std::string>{"   7.\tD21\tAho Anni\t"}));
    // Changing the class renews the list but leaves the bib as it was. The clear button works out
    // a new one: the highest in D21 is 7, so 8 is offered.
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "4");
    pftest::Click(d, TAGI_TYHJENNA);
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "8");
    // Deletion works on the selected row and asks first, so the test needs both a selection and a
    // queued Yes.
    SendDlgItemMessage(d, TAGI_HISTORIA, LB_SETCURSEL, 0, 0);
    vastaaja.Queue(IDYES);
    pftest::Click(d, TAGI_POISTA);
    EXPECT_TRUE(Listaruudun_Rivit(d, TAGI_HISTORIA).empty());
  });
  EXPECT_TRUE(Sarjassa(d21).empty());
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kilpailija poistetaan");
}

TEST_F(TagiIlmo, LisaysLahteeMuillePcille) {
  // Emptied just before sharing is turned on, so that the queue holds nothing but what the entry
  // below sends.
  Tyhjenna_Verkkojono();
  tietueiden_jako = true;
  Aja([&](HWND d) {
    CheckDlgButton(d, TAGI_AUTOMAATTI, BST_CHECKED);
    Lue("4711", LUKIJAKOODI_ECB);
  });
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Insert D21 4:"}));
  Tyhjenna_Verkkojono();
  tietueiden_jako = false;
  Aja([&](HWND d) {
    SetDlgItemText(d, TAGI_NIMI, "Uusi Urho");
    pftest::Click(d, TAGI_OTA_MUKAAN);
  });
  EXPECT_EQ(Jonotetut_Tietuesanomat(), std::vector<std::string>{});
  // With sharing off the entry is still made on this PC; only the message is left out.
  EXPECT_EQ(Sarjassa(h21).size(), 4u);
}

TEST_F(TagiIlmo, TaysiTaulukkoEiTallennaMitaan) {
  pftest::ScriptedResponder vastaaja;
  // Adds until a negative result tells that the table is full. The limit of 2000 keeps the loop
  // from running on if that never happens.
  for (int i = 0; i < 2000 && Lisaa_Kilpailija(h21, 100, "Täyte", 0) >= 0; ++i) {
  }
  ASSERT_TRUE(vastaaja.Showed("Lisäysvirhe"));
  // Drops the messages caused by the filling, so that the ones checked at the end come from the
  // dialog.
  vastaaja.shown.clear();
  const int ennen = Kilpailijoita_Varattu();
  Aja([&](HWND d) {
    Lue("4711", LUKIJAKOODI_ECB);
    pftest::Click(d, TAGI_OTA_MUKAAN);
    // The fillers have bib 100, so 101 was offered when the dialog opened. A failed entry must not
    // move it on to 102.
    EXPECT_EQ(Teksti(d, TAGI_NUMERO), "101");
  });
  EXPECT_EQ(Kilpailijoita_Varattu(), ennen);
  EXPECT_EQ(Sarjassa(d21).size(), 1u);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().text, "Ei enää tilaa");
  EXPECT_EQ(vastaaja.shown.back().caption, "Info");
}

}  // namespace

// A bib that a bib field cannot hold is refused with a beep, not stored as another bib.
TEST_F(TagiIlmo, LiianSuuriLahtonumeroEiTallennuToisena) {
  pftest::ScriptedResponder vastaaja;
  // The count of reserved slots must not grow, which shows that the bib is checked before a slot
  // is taken for the athlete.
  const int ennen = Kilpailijoita_Varattu();
  Aja([&](HWND d) {
    SetDlgItemText(d, TAGI_NIMI, "Testi Teppo");
    SetDlgItemText(d, TAGI_NUMERO, "40000");
    pftest::Click(d, TAGI_OTA_MUKAAN);
    // The focus returns to the bib field, so the operator can correct the number at once.
    EXPECT_EQ(GetFocus(), GetDlgItem(d, TAGI_NUMERO));
  });
  EXPECT_EQ(Kilpailijoita_Varattu(), ennen);
  EXPECT_FALSE(vastaaja.shown.empty());
}
