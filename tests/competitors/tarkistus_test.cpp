// The register check TARKISTUS: the race's names and licences compared with
// the licence register, the single look-ups and the printed differences.
#include "competitors/tarkistus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/tulostetesti.h"

namespace {

using Rivit = std::vector<std::string>;

// Sorted by licence number: licence, sex, year, name, club, -, -, FIS code.
const char* const REKISTERI =
    "T100;M;1980;Aalto Aki;Seura A;;;12345;\n"
    "T300;M;1985;Virtanen Matti;Kalevan Kisa;;;;\n"
    "T400;N;2001;Virtanen Maija;Kalevan Kisa;;;;\n"
    "T500;M;1975;Koski Kalle;Seura B;;;;\n"
    "T510;M;1978;Koski Kalle;Seura C;;;;\n"
    "T600;M;1999;*Unhola Uuno;Seura C;;;;\n"
    "T700;D;2009;Kivi Kaisa;Seura C;;;;\n";

// Each test builds its competitors in one class against the same small register, opens the dialog
// with Avaa and drives it by a script. Afterwards it reads the records, the list boxes, the
// network queue or the printed file. Sharing is off unless a test turns it on.
class Tarkistus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so the failure has to be
    // asked for here before the race data is touched.
    ASSERT_FALSE(HasFatalFailure());
    // Closes a register held open from an earlier test, so that the next look-up opens the file
    // written at the end of this function.
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Rekisteroi_Tuontidialogit();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    h21_ = Tee_Testisarja("H21", 1);
    ASSERT_GT(h21_, 0);
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The register must be let go and its settings reset before the base fixture ends, so that
    // neither carries over to the next test.
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Kisatesti::TearDown();
  }

  // Adds a competitor to H21 and returns the slot, not the bib. The sex, birth year and FIS code
  // are left as the adding made them, so a test that wants no difference from the register must
  // set them itself.
  int Kilpailija_Sarjaan(int numero, const char* nimi, const char* seura, const char* lisenssi = "",
                         const char* maa = "") {
    const int k = Lisaa_Kilpailija(h21_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // Stops before a negative slot is used as an index. EXPECT_GE has recorded the failure but
    // does not end the function.
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, 36);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Nation, maa, 8);
    // An empty licence is not packed at all, so the competitor stays without one.
    if (lisenssi[0] != '\0') Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    return k;
  }

  // What a comparison button prints into a file with the print option ticked;
  // the option is left off again, as it outlives the dialog.
  std::string Vertailun_Tuloste(const std::string& nimi, int painike) {
    const std::string polku = Polku(nimi);
    Aloita_Tulostus_Tiedostoon(polku, EI_ARKKIA);
    // An ASSERT inside the helper returns from the helper only, so a failed start has to be
    // noticed here. The callers check the same thing after this function.
    if (HasFatalFailure()) return "";
    Avaa([&](HWND d) {
      CheckDlgButton(d, TAR_TULOSTA, BST_CHECKED);
      pftest::Click(d, painike);
      CheckDlgButton(d, TAR_TULOSTA, BST_UNCHECKED);
      // The box alone is not enough: a comparison has to be run with it cleared for the cleared
      // option to be the one that remains after the dialog.
      pftest::Click(d, TAR_VERTAA);
      pftest::Click(d, IDOK);
    });
    // Printing is ended before the file is read, so that the text returned is the whole output.
    Lopeta_Tulostus_Tiedostoon();
    return Lue_Tiedosto(polku);
  }
  // The script is registered first because DialogBoxParam does not return until the dialog has
  // ended. A script may therefore refer to locals of the test, and records can be checked right
  // after this call.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("TARKISTUS", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "TARKISTUS", nullptr, DlgTarkistus, 0);
  }

  static std::string Lisenssi(int k) {
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, kilpailijat[k]->Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  static std::string Nimi(int k) { return Kentan_Teksti(kilpailijat[k]->Name, 32); }
  static std::string Seura(int k) { return Kentan_Teksti(kilpailijat[k]->Clubname, 36); }
  // Sorts a copy, for comparisons where the order of the rows is not what is being tested.
  static Rivit Jarjestetty(Rivit r) {
    std::sort(r.begin(), r.end());
    return r;
  }

  // The class that Kilpailija_Sarjaan puts the competitors in.
  int h21_ = 0;
};

// ---- "Vertaa" --------------------------------------------------------------------------------

TEST_F(Tarkistus, VertaaListaaErotJaKorjaa) {
  const int eri_nimi = Kilpailija_Sarjaan(1, "Virtanen Mati", "Kalevan Kisa", "300");
  // The register has this name as "*Unhola Uuno". The star must not count as a difference, so the
  // competitor is missing from both expected lists.
  const int tahti = Kilpailija_Sarjaan(2, "Unhola Uuno", "Seura C", "600");
  const int puuttuu = Kilpailija_Sarjaan(3, "Outo Olli", "Seura D", "999");
  // Neither this competitor nor the next has a licence. The one with SWE is passed over, while the
  // one with FI is listed as being without a number.
  Kilpailija_Sarjaan(4, "Svensson Sven", "IFK", "", "SWE");
  Kilpailija_Sarjaan(5, "Heikki Home", "Seura E", "", "FI");
  const int eri_seura = Kilpailija_Sarjaan(6, "Aalto Aki", "Seura X", "100");
  const int sama = Kilpailija_Sarjaan(7, "Kivi Kaisa", "Seura C", "700");
  const std::uint32_t muutoksia = muutoslaskuri;
  Avaa([&](HWND d) {
    pftest::Click(d, TAR_VERTAA);
    // The licence is set to the right in ten columns, so 100 has seven spaces before it. Seven
    // competitors give four rows: the star name, the foreigner and the one that agrees are left
    // out.
    EXPECT_EQ(Jarjestetty(Listaruudun_Rivit(d, TAR_KISA)),
              (Rivit{"       100 poikkeaa Aalto Aki Seura X", "       300 poikkeaa Virtanen Mati Kalevan Kisa",
                     "       999 puuttuu Outo Olli Seura D", "-------- ilman# Heikki Home Seura E"}));
    // The register rows follow the order of the competitors, not of the licences: 300 belongs to
    // the first competitor and 100 to the sixth. The missing licence 999 has no row here.
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_REKISTERI), (Rivit{"300 Virtanen Matti Kalevan Kisa ", "100 Aalto Aki Seura A "}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  });
  EXPECT_EQ(Nimi(eri_nimi), "Virtanen Matti");
  EXPECT_EQ(Seura(eri_seura), "Seura A");
  // The update takes more than the club that differed: the FIS code, birth year and sex come from
  // the register too.
  EXPECT_EQ(Kentan_Teksti(kilpailijat[eri_seura]->Fiscode, 10), "12345");
  EXPECT_EQ(kilpailijat[eri_seura]->Yearofbirth, 1980);
  EXPECT_EQ(kilpailijat[eri_seura]->Gender, 'M');
  EXPECT_EQ(Nimi(tahti), "Unhola Uuno");
  EXPECT_EQ(Nimi(puuttuu), "Outo Olli");
  EXPECT_EQ(Nimi(sama), "Kivi Kaisa");
  // The change counter must rise, as it is how a change in the records can be noticed.
  EXPECT_GT(muutoslaskuri, muutoksia);
}

// Without the two update options the differences are only listed.
TEST_F(Tarkistus, VertaaIlmanPaivityksiaEiMuuta) {
  const int eri_nimi = Kilpailija_Sarjaan(1, "Virtanen Mati", "Kalevan Kisa", "300");
  const int eri_seura = Kilpailija_Sarjaan(2, "Aalto Aki", "Seura X", "100");
  Avaa([&](HWND d) {
    // Both boxes are ticked when the dialog opens; the test before this one relies on that. Here
    // they are cleared, so the comparison lists two rows and writes nothing.
    CheckDlgButton(d, TAR_PAIVITA_SV, BST_UNCHECKED);
    CheckDlgButton(d, TAR_PAIVITA_SEURA, BST_UNCHECKED);
    pftest::Click(d, TAR_VERTAA);
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_KISA).size(), 2u);
  });
  EXPECT_EQ(Nimi(eri_nimi), "Virtanen Mati");
  EXPECT_EQ(Seura(eri_seura), "Seura X");
  // The birth year is still 0, so the details are held back along with the name and the club.
  EXPECT_EQ(kilpailijat[eri_seura]->Yearofbirth, 0);
}

// The register marks an old licence with '*': the name copied in is without it.
TEST_F(Tarkistus, VertaaKopioiNimenIlmanTahtea) {
  const int k = Kilpailija_Sarjaan(1, "Unhola U", "Seura C", "600");
  Avaa([&](HWND d) {
    pftest::Click(d, TAR_VERTAA);
    // The list shows the register row as it is, star included. Only the name copied to the
    // competitor loses it.
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_REKISTERI), (Rivit{"600 *Unhola Uuno Seura C "}));
  });
  EXPECT_EQ(Nimi(k), "Unhola Uuno");
}

// The changed fields go to the other PCs while sharing is on; an unchanged
// competitor sends nothing.
TEST_F(Tarkistus, VertaaLahettaaMuutetutKentat) {
  const int k = Kilpailija_Sarjaan(1, "Aalto Aki", "Seura X", "100");
  // Sex, birth year and FIS code are set to the register's values, which leaves the club as the
  // one difference and so the one field to send.
  kilpailijat[k]->Gender = 'M';
  kilpailijat[k]->Yearofbirth = 1980;
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Fiscode, "12345", 10);
  // Agrees with the register in every compared field once its sex and birth year are set, so it
  // must not appear in the queue.
  const int ennallaan = Kilpailija_Sarjaan(2, "Virtanen Maija", "Kalevan Kisa", "400");
  kilpailijat[ennallaan]->Gender = 'N';
  kilpailijat[ennallaan]->Yearofbirth = 2001;
  tietueiden_jako = true;
  // Emptied after the competitors are made, so that only messages from the comparison are counted.
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) { pftest::Click(d, TAR_VERTAA); });
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{Kuvattu_Muutos(k, "102")}));
}

TEST_F(Tarkistus, VertaaMerkitseeMuutetun) {
  const int k = Kilpailija_Sarjaan(1, "Virtanen Mati", "Kalevan Kisa", "300");
  const int ennallaan = Kilpailija_Sarjaan(2, "Virtanen Maija", "Kalevan Kisa", "400");
  kilpailijat[ennallaan]->Gender = 'N';
  kilpailijat[ennallaan]->Yearofbirth = 2001;
  // Clears the marks left by adding the competitors. Adding 15 before the division rounds up with
  // room to spare: for Maximi 100 it gives 14 bytes, or 112 bits.
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  Avaa([&](HWND d) { pftest::Click(d, TAR_VERTAA); });
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, k), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, ennallaan), 0);
}

// Without a register every licence is missing; the operator is told once, not once a competitor.
TEST_F(Tarkistus, VertaaIlmanKantaaListaaPuuttuviksi) {
  // The file is removed before the dialog opens it. SetUp closed the register, so no open copy can
  // answer in its place.
  std::remove(Polku("LISENSSI.DAT").c_str());
  Kilpailija_Sarjaan(1, "Aalto Aki", "Seura A", "100");
  Kilpailija_Sarjaan(2, "Kivi Kaisa", "Seura C", "700");
  Kilpailija_Sarjaan(3, "Koski Kalle", "Seura B", "500");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    pftest::Click(d, TAR_VERTAA);
    // Without a register nothing can be compared, yet the rows are still made: each licence is
    // reported as missing, with the competitor's own name and club.
    EXPECT_EQ(Jarjestetty(Listaruudun_Rivit(d, TAR_KISA)),
              (Rivit{"       100 puuttuu Aalto Aki Seura A", "       500 puuttuu Koski Kalle Seura B",
                     "       700 puuttuu Kivi Kaisa Seura C"}));
  });
  EXPECT_EQ(vastaaja.Texts().size(), 1u);
}

// ---- The printout ----------------------------------------------------------------------------

TEST(Tarkistuksen_Erorivi, SarakkeetPaikoillaan) {
  // Room for a row of 80 characters and the terminating zero.
  char rivi[81];
  Muotoile_Erorivi(rivi, 300, "H21", "Virtanen Mati", "Kalevan Kisa", "Kisa");
  EXPECT_EQ(std::string(rivi),
            Sarakerivi({{0, "300"}, {9, "H21"}, {17, "Virtanen Mati"}, {43, "Kalevan Kisa"}, {69, "Kisa"}}));
  // A long name gives way to the club, a long club to the tag; no licence, no number.
  Muotoile_Erorivi(rivi, 0, "", "Pitkanimisempi-Virtanen Matti-Juhani", "Kalevan Kisa Hiihtoseura Ry Yhdistys",
                   " ??");
  // The name has columns 17 to 42, so it is cut to 26 characters and the club follows without a
  // gap. The club is cut to 25, and the blank after it keeps the tag at column 69. Licence 0
  // leaves its columns blank.
  EXPECT_EQ(std::string(rivi), std::string(17, ' ') + "Pitkanimisempi-Virtanen Ma" +
                                   "Kalevan Kisa Hiihtoseura " + " " + " ??");
  // The return value is the length of the row. With no tag the row ends with the club: column 43
  // plus the 7 characters of "Seura A" makes 50, with no padding after it.
  EXPECT_EQ(Muotoile_Erorivi(rivi, 100, "", "Aalto Aki", "Seura A", ""), 50);
}

TEST_F(Tarkistus, VertaaTulostaaErot) {
  Kilpailija_Sarjaan(1, "Virtanen Mati", "Kalevan Kisa", "300");
  Kilpailija_Sarjaan(2, "Outo Olli", "Seura D", "999");
  const std::string tuloste = Vertailun_Tuloste("erot.txt", TAR_VERTAA);
  ASSERT_FALSE(HasFatalFailure());
  Rivit rivit;
  // Picks the difference rows from the rest of the output: they reach past column 69, where the
  // tag is, and begin with a licence, whereas the heading begins with a space.
  for (const std::string& r : Jaa_Riveiksi(tuloste))
    if (r.size() > 69 && r[0] != ' ') rivit.push_back(r);
  ASSERT_EQ(rivit.size(), 3u) << tuloste;
  EXPECT_EQ(rivit[0], Sarakerivi({{0, "300"}, {9, "H21"}, {17, "Virtanen Mati"}, {43, "Kalevan Kisa"}, {69, "Kisa"}}));
  // A difference prints two rows, first the competitor as entered and then the register's version
  // under the same licence, told apart by the tags Kisa and Kanta. A missing licence has no
  // register row and gets one row with Puute.
  EXPECT_EQ(rivit[1].substr(0, 3), "300");
  EXPECT_EQ(rivit[1].substr(17, 14), "Virtanen Matti");
  EXPECT_EQ(rivit[1].substr(69), "Kanta");
  EXPECT_NE(tuloste.find(" Lisenssi Sarja   Nimi"), std::string::npos);
  EXPECT_EQ(rivit[2], Sarakerivi({{0, "999"}, {9, "H21"}, {17, "Outo Olli"}, {43, "Seura D"}, {69, "Puute"}}));
}

// ---- Name comparison -------------------------------------------------------------------------

TEST_F(Tarkistus, NimivertailuAsettaaLoytyneenLisenssin) {
  // The five competitors take different ways through the comparison: one match, two matches, a
  // match born after the year limit, a foreigner, and a name not in the register. Only the first
  // may get a licence.
  const int yksi = Kilpailija_Sarjaan(1, "Virtanen Maija", "Kalevan Kisa");
  const int kaksi = Kilpailija_Sarjaan(2, "Koski Kalle", "Seura B");
  const int nuori = Kilpailija_Sarjaan(3, "Kivi Kaisa", "Seura C");
  const int ruotsi = Kilpailija_Sarjaan(4, "Aalto Aki", "IFK", "", "SWE");
  const int tuntematon = Kilpailija_Sarjaan(5, "Tuntematon Toivo", "Seura T");
  kilpailijat[yksi]->Flags |= TILA_EI_SPORTTIID;
  Avaa([&](HWND d) {
    // Raises the limit from its default of 1989. Maija, born in 2001, now fits, while Kivi Kaisa,
    // born in 2009, is still left out and is listed as not found.
    SetDlgItemInt(d, TAR_SUURIN_VUOSI, 2005, FALSE);
    pftest::Click(d, TAR_VERTAA_NIMET);
    EXPECT_EQ(Jarjestetty(Listaruudun_Rivit(d, TAR_KISA)),
              (Rivit{"2: Koski Kalle Seura B", "3: Kivi Kaisa Seura C", "5: Tuntematon Toivo Seura T"}));
    // Two athletes are called Koski Kalle. Both are shown for the operator to choose from, and
    // although the club fits 500, neither licence is set.
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_REKISTERI), (Rivit{"500 Koski Kalle Seura B", "510 Koski Kalle Seura C"}));
  });
  EXPECT_EQ(Lisenssi(yksi), "400");
  // Setting the licence must also clear the flag that was raised before the comparison.
  EXPECT_EQ(kilpailijat[yksi]->Flags & TILA_EI_SPORTTIID, 0u);
  EXPECT_EQ(Lisenssi(kaksi), "");
  EXPECT_EQ(Lisenssi(nuori), "");
  EXPECT_EQ(Lisenssi(ruotsi), "");
  EXPECT_EQ(Lisenssi(tuntematon), "");
}

// A different licence is changed only when the operator says so.
TEST_F(Tarkistus, NimivertailuKysyyEriLisenssista) {
  // A round of the loop: the answer given, the licence expected afterwards and the number of
  // messages sent. The register has 300 for this name and the competitor has 301.
  struct Tapaus {
    int vastaus;
    const char* lisenssi;
    std::size_t sanomia;  // sent to the other PCs
  } tapaukset[] = {{IDYES, "300", 1}, {IDNO, "301", 0}};
  for (const Tapaus& t : tapaukset) {
    const int k = Kilpailija_Sarjaan(1, "Virtanen Matti", "Kalevan Kisa", "301");
    tietueiden_jako = true;
    // Needed in both rounds. Sharing stays on after the first, so deleting its competitor and
    // adding the next can put messages of their own in the queue.
    Tyhjenna_Verkkojono();
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      pftest::Click(d, TAR_VERTAA_NIMET);
      EXPECT_EQ(Ruudun_Teksti(d, TAR_R_LISENSSI), "300");
      EXPECT_EQ(Ruudun_Teksti(d, TAR_K_LISENSSI), "301");
    });
    EXPECT_EQ(vastaaja.Texts(), (Rivit{"Eri lisenssinumerot"}));
    EXPECT_EQ(Lisenssi(k), t.lisenssi);
    EXPECT_EQ(Jonotetut_Tietuesanomat().size(), t.sanomia);
    // Removes the competitor so that the next round has a single one to compare and raises a
    // single question.
    Poista_Kilpailija(k, 1, 0);
  }
}

// Without a register no name is found; the operator is told once, not once a competitor.
TEST_F(Tarkistus, NimivertailuIlmanKantaaKerrotaanKerran) {
  std::remove(Polku("LISENSSI.DAT").c_str());
  // Three competitors, so that a message given once for each of them would be seen as three texts.
  Kilpailija_Sarjaan(1, "Aalto Aki", "Seura A");
  Kilpailija_Sarjaan(2, "Kivi Kaisa", "Seura C");
  Kilpailija_Sarjaan(3, "Koski Kalle", "Seura B");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    pftest::Click(d, TAR_VERTAA_NIMET);
    EXPECT_EQ(Jarjestetty(Listaruudun_Rivit(d, TAR_KISA)),
              (Rivit{"1: Aalto Aki Seura A", "2: Kivi Kaisa Seura C", "3: Koski Kalle Seura B"}));
  });
  EXPECT_EQ(vastaaja.Texts().size(), 1u);
}

// With "Kaikki verrataan" unchecked a competitor with a licence is left to "Vertaa".
TEST_F(Tarkistus, NimivertailuOhittaaLisenssilliset) {
  const int k = Kilpailija_Sarjaan(1, "Virtanen Matti", "Kalevan Kisa", "301");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    // With the box ticked this competitor would raise the question about different licences, as
    // the register has 300 for the name. No text at all shows that it was passed over.
    CheckDlgButton(d, TAR_KAIKKI, BST_UNCHECKED);
    pftest::Click(d, TAR_VERTAA_NIMET);
  });
  EXPECT_TRUE(vastaaja.Texts().empty());
  EXPECT_EQ(Lisenssi(k), "301");
}

// ---- Single look-ups -------------------------------------------------------------------------

TEST_F(Tarkistus, NimihakuJaLisenssihaku) {
  Avaa([&](HWND d) {
    // Two letters are refused and the three of "Kos" further down are accepted, so the shortest
    // search is three letters.
    SetDlgItemText(d, TAR_HAKUNIMI, "Vi");
    pftest::Click(d, TAR_NIMIHAKU);
    EXPECT_EQ(Ruudun_Teksti(d, TAR_TILA), "Liian lyhyt nimi");
    SetDlgItemText(d, TAR_HAKUNIMI, "Virtanen");
    pftest::Click(d, TAR_NIMIHAKU);
    // Maija is born after the largest birth year.
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_REKISTERI), (Rivit{"300 Virtanen Matti Kalevan Kisa"}));
    SetDlgItemText(d, TAR_HAKUNIMI, "Kos");
    pftest::Click(d, TAR_NIMIHAKU);
    // The search goes by the beginning of the name and replaces the rows of the search before it.
    EXPECT_EQ(Listaruudun_Rivit(d, TAR_REKISTERI), (Rivit{"500 Koski Kalle Seura B", "510 Koski Kalle Seura C"}));
    SetDlgItemText(d, TAR_HAKUNIMI, "Virtanen");
    pftest::Click(d, TAR_NIMIHAKU);
    SendDlgItemMessage(d, TAR_REKISTERI, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL moves the selection without notifying the parent window, so the message that a
    // click would cause is sent by hand. The details are filled in when it arrives.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(TAR_REKISTERI, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, TAR_REKISTERI)));
    EXPECT_EQ(Ruudun_Teksti(d, TAR_R_NIMI), "Virtanen Matti");
    EXPECT_EQ(Ruudun_Teksti(d, TAR_R_VUOSI), "1985");
    EXPECT_EQ(IsDlgButtonChecked(d, TAR_MIES), BST_CHECKED);
    SetDlgItemText(d, TAR_R_LISENSSI, "100");
    pftest::Click(d, TAR_HAE_LISENSSI);
    EXPECT_EQ(Ruudun_Teksti(d, TAR_R_FIS), "12345");
    SetDlgItemText(d, TAR_R_LISENSSI, "101");
    pftest::Click(d, TAR_HAE_LISENSSI);
    // A failed look-up replaces the name of the athlete shown before, so old details are not taken
    // for the licence just typed.
    EXPECT_EQ(Ruudun_Teksti(d, TAR_R_NIMI), "Ei tietoa");
  });
}

TEST_F(Tarkistus, SamaOnKopioiRekisterinTiedot) {
  // No licence, another club and half a name, so that each copied field can be seen to change.
  const int k = Kilpailija_Sarjaan(7, "Unhola", "Seura X");
  kilpailijat[k]->Flags |= TILA_EI_SPORTTIID;
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) {
    // The left and right sides of the dialog are filled separately: the competitor by a name
    // search and a selection, the register athlete by licence 600. The button then joins the two.
    SetDlgItemText(d, TAR_K_HAKU, "Unh");
    pftest::Click(d, TAR_HAE_NIMELLA);
    ASSERT_EQ(Listaruudun_Rivit(d, TAR_KISA).size(), 1u);
    SendDlgItemMessage(d, TAR_KISA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(TAR_KISA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, TAR_KISA)));
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_NIMI), "Unhola");
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_SEURA), "Seura X");
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_SARJA), "H21");
    // The search text stays for the next search.
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_HAKU), "Unh");
    SetDlgItemText(d, TAR_R_LISENSSI, "600");
    pftest::Click(d, TAR_HAE_LISENSSI);
    pftest::Click(d, TAR_SAMA);
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_NIMI), "Unhola Uuno");
  });
  EXPECT_EQ(Lisenssi(k), "600");
  // The register's star is left out of the copied name here as well.
  EXPECT_EQ(Nimi(k), "Unhola Uuno");
  EXPECT_EQ(Seura(k), "Seura C");
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_EI_SPORTTIID, 0u);
  // The licence, name and club all change, but they go to the other PCs as one message.
  EXPECT_EQ(Jonotetut_Tietuesanomat().size(), 1u);
}

// "Sama on" with nothing found on the register side leaves the competitor as it was.
TEST_F(Tarkistus, SamaOnIlmanRekisteritietoaEiMuuta) {
  const char* const haut[] = {nullptr, "101"};  // nothing looked up; a licence not in the register
  for (const char* haku : haut) {
    // The competitor has a licence of its own, so the test would also notice if an empty register
    // side wiped it out.
    const int k = Kilpailija_Sarjaan(7, "Unhola", "Seura X", "555");
    tietueiden_jako = true;
    Tyhjenna_Verkkojono();
    // Read after the competitor is made, since adding it may raise the counter too.
    const std::uint32_t muutoksia = muutoslaskuri;
    Avaa([&](HWND d) {
      if (haku != nullptr) {
        SetDlgItemText(d, TAR_R_LISENSSI, haku);
        pftest::Click(d, TAR_HAE_LISENSSI);
      }
      SetDlgItemText(d, TAR_K_HAKU, "Unh");
      pftest::Click(d, TAR_HAE_NIMELLA);
      SendDlgItemMessage(d, TAR_KISA, LB_SETCURSEL, 0, 0);
      pftest::Click(d, TAR_SAMA);
    });
    EXPECT_EQ(Nimi(k), "Unhola") << (haku != nullptr ? haku : "-");
    EXPECT_EQ(Seura(k), "Seura X");
    EXPECT_EQ(Lisenssi(k), "555");
    EXPECT_EQ(muutoslaskuri, muutoksia);
    EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
    // Deleted so that the search for "Unh" in the second round finds one competitor again.
    Poista_Kilpailija(k, 1, 0);
  }
}

// A row left in the list after its competitor was deleted is ignored by the buttons.
TEST_F(Tarkistus, PoistetunRiviOhitetaan) {
  const int k = Kilpailija_Sarjaan(3, "Outo Olli", "Seura D", "999");
  Avaa([&](HWND d) {
    pftest::Click(d, TAR_VERTAA);
    ASSERT_EQ(Listaruudun_Rivit(d, TAR_KISA), (Rivit{"       999 puuttuu Outo Olli Seura D"}));
    // Deletes the competitor while its row is still in the list. The row goes on pointing to a
    // slot that no longer holds a competitor, and both the selection and the button have to check
    // for that.
    Poista_Kilpailija(k, 1, 0);
    // Sharing, the queue and the counter are set after the deletion, so that the deletion itself
    // is not taken for a change made by the buttons.
    tietueiden_jako = true;
    Tyhjenna_Verkkojono();
    const std::uint32_t muutoksia = muutoslaskuri;
    // A real athlete is looked up on the register side, so the deleted competitor is the only
    // reason left for the button to do nothing.
    SetDlgItemText(d, TAR_R_LISENSSI, "600");
    pftest::Click(d, TAR_HAE_LISENSSI);
    SendDlgItemMessage(d, TAR_KISA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(TAR_KISA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, TAR_KISA)));
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_NIMI), "");
    pftest::Click(d, TAR_SAMA);
    EXPECT_EQ(muutoslaskuri, muutoksia);
    EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
  });
}

TEST_F(Tarkistus, TeeFisNimi) {
  Avaa([&](HWND d) {
    // The last word becomes the surname in capitals and goes first, the first word follows it, and
    // the middle name is dropped.
    SetDlgItemText(d, TAR_K_NIMI, "Aamu Sade Rinne");
    pftest::Click(d, TAR_TEE_FIS_NIMI);
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_NIMI), "RINNE Aamu");
  });
}

// The FIS search's rows carry a place in the list file as item data; one that
// happens to equal a slot in use is still no competitor for a click or "Sama on".
int fis_rivin_kohta = 0;
// Takes the place of the real search: it ignores the name, adds one fixed row and gives it the
// chosen number as item data. The return value matches the one row added.
int Fis_Haku_Testiin(const char*, HWND lista) {
  const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("3420111; RINNE Aamu"));
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), fis_rivin_kohta);
  return 1;
}

TEST_F(Tarkistus, FisRiviEiOleKilpailija) {
  const int k = Kilpailija_Sarjaan(1, "Rinne Aamu", "Seura X");
  // Makes the row's item data equal to a slot in use, the one case where the two meanings could be
  // confused.
  fis_rivin_kohta = k;
  const Fis_Nimihaku ennen = Rekisteroitu_Fis_Nimihaku();
  Rekisteroi_Fis_Nimihaku(Fis_Haku_Testiin);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  Avaa([&](HWND d) {
    // Licence 600 is looked up first, so the button has an athlete to copy. If the FIS row were
    // taken for a competitor, Rinne Aamu would become Unhola Uuno.
    SetDlgItemText(d, TAR_R_LISENSSI, "600");
    pftest::Click(d, TAR_HAE_LISENSSI);
    SetDlgItemText(d, TAR_K_NIMI, "Rin");
    pftest::Click(d, TAR_FIS_HAKU);
    ASSERT_EQ(Listaruudun_Rivit(d, TAR_KISA), (Rivit{"3420111; RINNE Aamu"}));
    SendDlgItemMessage(d, TAR_KISA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(TAR_KISA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, TAR_KISA)));
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_SEURA), "");
    pftest::Click(d, TAR_SAMA);
    // After a race search the rows are competitors again.
    SetDlgItemText(d, TAR_K_HAKU, "Rin");
    pftest::Click(d, TAR_HAE_NIMELLA);
    SendDlgItemMessage(d, TAR_KISA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(TAR_KISA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, TAR_KISA)));
    EXPECT_EQ(Ruudun_Teksti(d, TAR_K_SEURA), "Seura X");
  });
  // The search is a global registration, so the earlier one is put back for the tests that follow.
  Rekisteroi_Fis_Nimihaku(ennen);
  EXPECT_EQ(Nimi(k), "Rinne Aamu");
  EXPECT_EQ(Lisenssi(k), "");
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

// Two register athletes of one name: the searched one and both matches are printed.
TEST_F(Tarkistus, NimivertailuTulostaaMonetOsumat) {
  // Both register athletes of this name were born before the default limit of 1989, so the single
  // competitor has two matches.
  Kilpailija_Sarjaan(2, "Koski Kalle", "Seura B");
  const std::string tuloste = Vertailun_Tuloste("nimet.txt", TAR_VERTAA_NIMET);
  ASSERT_FALSE(HasFatalFailure());
  Rivit rivit;
  for (const std::string& r : Jaa_Riveiksi(tuloste))
    if (r.find("Koski Kalle") != std::string::npos) rivit.push_back(r);
  // The matches are printed before the competitor they were searched for. They carry no class and
  // no tag, while the competitor's row has no licence and ends with Haettu.
  EXPECT_EQ(rivit, (Rivit{Sarakerivi({{0, "500"}, {17, "Koski Kalle"}, {43, "Seura B"}}),
                          Sarakerivi({{0, "510"}, {17, "Koski Kalle"}, {43, "Seura C"}}),
                          Sarakerivi({{9, "H21"}, {17, "Koski Kalle"}, {43, "Seura B"}, {69, "Haettu"}})}));
}

TEST_F(Tarkistus, ValmisTallentaaVuosirajan) {
  Avaa([&](HWND d) {
    // This is the limit offered when nothing has been saved, and other tests in the fixture rely
    // on it.
    EXPECT_EQ(Ruudun_Teksti(d, TAR_SUURIN_VUOSI), "1989");
    SetDlgItemText(d, TAR_SUURIN_VUOSI, "2004");
    pftest::Click(d, IDOK);
  });
  // The default given here is 0, so a value that was never saved cannot pass for 2004.
  EXPECT_EQ(GetPrivateProfileInt("Ranki", "SVUOSI", 0, ini_polku), 2004u);
}

TEST_F(Tarkistus, Kuva) {
  Kilpailija_Sarjaan(1, "Virtanen Mati", "Kalevan Kisa", "300");
  Kilpailija_Sarjaan(2, "Outo Olli", "Seura D", "999");
  // Has neither a licence nor a nation, so the picture also shows a row of the kind without a
  // number, next to a different name, a missing licence and a different club.
  Kilpailija_Sarjaan(3, "Heikki Home", "Seura E");
  Kilpailija_Sarjaan(4, "Aalto Aki", "Seura X", "100");
  Avaa([&](HWND d) {
    // The updates are turned off so that the race data stays as entered while the differences are
    // shown.
    CheckDlgButton(d, TAR_PAIVITA_SV, BST_UNCHECKED);
    CheckDlgButton(d, TAR_PAIVITA_SEURA, BST_UNCHECKED);
    pftest::Click(d, TAR_VERTAA);
    SetDlgItemText(d, TAR_R_LISENSSI, "300");
    pftest::Click(d, TAR_HAE_LISENSSI);
    // The result is expected not to be empty, which makes a picture that could not be saved fail
    // the test.
    EXPECT_FALSE(pftest::SavePicture(d, "tarkistus.png").empty());
  });
}

}  // namespace
