/*
 * Runs the competitor import from a text file end to end and checks what it leaves behind. A test
 * describes the columns in the global tuontimaarittely, writes a file and calls Tuo; the result is
 * then read from the competitor table, from the report in the list box and from the status text.
 * Classes, settings and queued answers must be in place before Tuo, because the import reads them
 * from global state. The last test instead compares the key index Avainhakemisto with the plain
 * scan Etsi_Kilpailija_Avaimella on generated records.
 */
#include "racedata/kilpailijatuonti.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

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
#include "racedata/tunnistelista.h"
#include "racedata/tuontimaarittely.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "support/tuontimaarittely_testi.h"

namespace {

// Has to differ from TUONNIN_TILAKENTTA, since both controls are looked up by id in the same
// window.
constexpr int LISTA_ID = 2001;

class Kilpailijatuonti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // An ASSERT that fails in the base SetUp returns only from that function, so without this
    // check the work would go on without tables.
    if (HasFatalFailure()) return;
    h21_ = Tee_Testisarja("H21");
    ASSERT_GE(h21_, 1);
    ikkuna_ = Luo_Testi_Ikkuna("KilpailijatuontiTesti", DefWindowProc);
    // For a child window the menu argument carries the control id. The handles are not kept: the
    // controls are found by id and are destroyed with their parent.
    CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 300, 200, ikkuna_,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA_ID)), nullptr, nullptr);
    CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 210, 300, 20, ikkuna_,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TUONNIN_TILAKENTTA)), nullptr, nullptr);
  }
  void TearDown() override {
    // The handle is still null if SetUp stopped early.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }

  // Columns of the definition, delimiter ';', no quote.
  static void Maarittele(std::initializer_list<std::pair<int, int>> sarakkeet, int avain, int lisaystapa) {
    // Each pair is a field code and a format character, and its place in the list is the column in
    // the file. The key avain is the code by which a line is matched to a competitor, and
    // lisaystapa decides what happens to lines that match nobody. Other settings, such as
    // tarkista_avain, are set by a test after this call.
    Maarittele_Tuontisarakkeet(sarakkeet);
    Tuontimaarittely& m = tuontimaarittely;
    m.tarkkuus = '>';
    // Number of physical lines that make up one record.
    m.rivit = 1;
    m.avain = avain;
    m.lisaystapa = lisaystapa;
  }

  std::string Tiedosto(const std::string& sisalto) {
    // The name is the same on each call, so a second import in the same test replaces the first
    // file.
    const std::string polku = Polku("tuonti.csv");
    // Binary mode writes the line ends and the 8-bit characters exactly as the test gives them.
    FILE* f = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fwrite(sisalto.data(), 1, sisalto.size(), f);
    std::fclose(f);
    return polku;
  }

  int Tuo(const std::string& sisalto) {
    const std::string polku = Tiedosto(sisalto);
    return Tuo_Kilpailijat_Tiedostosta(ikkuna_, polku.c_str(), GetDlgItem(ikkuna_, LISTA_ID), 8);
  }

  // Returns the report rows in list order. An empty result means that no line was refused or cut.
  std::vector<std::string> Raportti() {
    std::vector<std::string> rivit;
    const int maara = static_cast<int>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < maara; ++i) {
      // LB_GETTEXT takes no buffer size, so the buffer must hold the longest row. The cut record
      // of PitkaMonirivinenTietueKatkaistaan makes one of 536 characters.
      char rivi[1200] = "";
      SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETTEXT, i, reinterpret_cast<LPARAM>(rivi));
      rivit.push_back(rivi);
    }
    return rivit;
  }

  std::string Tila() {
    char teksti[200] = "";
    GetDlgItemText(ikkuna_, TUONNIN_TILAKENTTA, teksti, sizeof teksti);
    return teksti;
  }

  // The slots of the class, in slot order.
  std::vector<int> Sarjassa(int sarja) {
    std::vector<int> karsinat;
    // Only slots handed out are looked at. Deleted records have class 0 and drop out for any real
    // class.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) karsinat.push_back(i);
    }
    return karsinat;
  }

  // The name without its blank padding.
  static std::string Nimi(const Kilpailija& k) {
    // A name that fills the field has no terminator, so the length is limited to the field.
    std::string nimi(k.Name, strnlen(k.Name, sizeof k.Name));
    while (!nimi.empty() && nimi.back() == ' ') nimi.pop_back();
    return nimi;
  }

  int h21_ = 0;
  HWND ikkuna_ = nullptr;
};

TEST_F(Kilpailijatuonti, KaksoiskappaleIlmoitetaanEikaLisata) {
  const int vanha = Lisaa_Kilpailija(h21_, 12, "Vanha Nimi", 0);
  ASSERT_GE(vanha, 0);
  // The file's columns are class, bib and name, and the key 97 is the bib. LISAYS_KAIKKI would add
  // every line, so it is tarkista_avain that stops the second 12.
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}}, 97, LISAYS_KAIKKI);
  tuontimaarittely.tarkista_avain = 1;
  pftest::ScriptedResponder vastaaja;
  Tuo("H21;12;Uusi Nimi\r\nH21;13;Toinen\r\n");
  // A report row is the line as read, then an equals sign and the reason. The carriage return of
  // the line end is not part of it.
  EXPECT_EQ(Raportti(), std::vector<std::string>({"H21;12;Uusi Nimi=Numero 12 löytyy jo"}));
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 2u);
  EXPECT_EQ(Nimi(*kilpailijat[vanha]), "Vanha Nimi");
  EXPECT_EQ(kilpailijat[sarjassa[1]]->Bib, 13);
  EXPECT_EQ(Tila(), "Luettu rivejä 2, ohitettu 1, lisätty 1, muutettu 0 kilpailijaa");
}

TEST_F(Kilpailijatuonti, Utf8TiedostoTallentuuKahdeksanbittisena) {
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // The file starts with a byte order mark. If it stayed in the text, the first class name would
  // not be H21. Each two-byte letter becomes one byte, as C3 A4 becomes E4.
  Tuo("\xEF\xBB\xBFH21;5;P\xC3\xA4iv\xC3\xB6 J\xC3\xA4rvi\n");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 1u);
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[0]]), "P\xE4iv\xF6 J\xE4rvi");
  EXPECT_EQ(kilpailijat[sarjassa[0]]->Bib, 5);
}

// An 8-bit file taken for UTF-8 (its ß is no letter the test knows) keeps
// its 8-bit lines as they are; a line in UTF-8 in it is still converted.
TEST_F(Kilpailijatuonti, KahdeksanbittinenRiviUtf8TiedostossaSailyy) {
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // The last literal is split because a hexadecimal escape takes in every hex digit that follows,
  // and the d and e of the name would become part of it.
  Tuo("H21;5;Gro\xDF P\xE4iv\xF6\nH21;6;J\xE4rvi \xC9mile\nH21;7;S\xC3\xB6" "der\n");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 3u);
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[0]]), "Gro\xDF P\xE4iv\xF6");
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[1]]), "J\xE4rvi \xC9mile");
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[2]]), "S\xF6" "der");
}

TEST_F(Kilpailijatuonti, MaaliaikaLahdostaJaTuloksesta) {
  sarjat[h21_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {104, 'A'}, {103, 'A'}, {105, 'A'}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // The finish column is empty, so the finish is made from start plus result: 36000000 + 1800000 =
  // 37800000 milliseconds.
  Tuo("H21;7;Aika Mies;;10:00:00,0;0:30:00,0\n");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 1u);
  const Kilpailija& k = *kilpailijat[sarjassa[0]];
  EXPECT_EQ(k.Starttime, 36000000u);
  EXPECT_EQ(k.Finishtime, 37800000u);
}

// A credit larger than start plus result would put the finish before
// midnight of the race day: no finish is made up from it.
TEST_F(Kilpailijatuonti, MaaliaikaEiKierraNegatiivisesta) {
  sarjat[h21_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {103, 'A'}, {106, ' '}, {105, 'A'}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // First line: 10000 + 20000 - 60000 = -30000, which in the unsigned field would wrap to
  // 4294937296, so the finish stays 0. Second line: 36000000 + 1800000 - 60000 = 37740000.
  Tuo("H21;8;Hyvitys Mies;0:00:10,0;-60;0:00:20,0\nH21;9;Toinen Mies;10:00:00,0;-60;0:30:00,0\n");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 2u);
  const Kilpailija& a = *kilpailijat[sarjassa[0]];
  ASSERT_EQ(a.Penalty, -60000);
  EXPECT_EQ(a.Finishtime, 0u);
  EXPECT_EQ(kilpailijat[sarjassa[1]]->Finishtime, 37740000u);
}

// Matched by tag, a line without a tag is no match for a competitor
// without one: it is added, and the competitor keeps its data.
TEST_F(Kilpailijatuonti, TyhjaTunnisteEiTasmaa) {
  const int vanha = Lisaa_Kilpailija(h21_, 5, "Ilman Tunnistetta", 0);
  ASSERT_GE(vanha, 0);
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {113, ' '}}, 113, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // The closing semicolon makes the tag column present but empty. If an empty key matched, the old
  // competitor would be renamed and get bib 6.
  Tuo("H21;6;Uusi Ilman;\n");
  EXPECT_EQ(Nimi(*kilpailijat[vanha]), "Ilman Tunnistetta");
  EXPECT_EQ(kilpailijat[vanha]->Bib, 5);
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 2u);
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[1]]), "Uusi Ilman");
  EXPECT_EQ(Tila(), "Luettu rivejä 1, ohitettu 0, lisätty 1, muutettu 0 kilpailijaa");
}

// An import that changes the codes of a started athlete reaches the follow
// list: the new codes find the athlete, the replaced ones nobody.
TEST_F(Kilpailijatuonti, LahteneenUudetTunnisteetTunnistelistalle) {
  const int vanha = Lisaa_Kilpailija(h21_, 5, "Aalto Antti", 0);
  ASSERT_GE(vanha, 0);
  // Pakkaa_Tunnistin is given a writable buffer, so the code is copied into a string first.
  auto Pakattu = [](const char* koodi, unsigned char* kentta) {
    std::string teksti = koodi;
    Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size()));
  };
  Pakattu("OLD1", kilpailijat[vanha]->Tag);
  Pakattu("OLD2", kilpailijat[vanha]->Transponder2);
  // Has to exist before the athlete is put on the list and stay until the last lookup.
  const Tunnistelistan_Testi lista;
  // The old codes are packed into the record before this, so that the list has them to replace.
  ASSERT_EQ(Lisaa_Tunnistelistaan(vanha), 0);
  const auto Listalla = [](const char* koodi) { return Tunnistelistalla(koodi); };
  Maarittele({{98, ' '}, {97, ' '}, {113, ' '}, {16, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  Tuo("H21;5;NEW1;NEW2\n");
  // The line must have matched by bib. An added second competitor would make the lookups below
  // meaningless.
  ASSERT_EQ(Sarjassa(h21_), std::vector<int>({vanha}));
  EXPECT_EQ(Listalla("NEW1"), vanha);
  EXPECT_EQ(Listalla("NEW2"), vanha);
  EXPECT_EQ(Listalla("OLD1"), -1);
  EXPECT_EQ(Listalla("OLD2"), -1);
}

// A competitor added or renamed by an earlier line of the same file is
// found by the later lines.
TEST_F(Kilpailijatuonti, MyohempiRiviLoytaaSamanTiedostonLisayksen) {
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  pftest::ScriptedResponder vastaaja;
  // The first line adds bib 40, and the second finds it by that bib and renames it. One record is
  // left, named Toka Nimi.
  Tuo("H21;40;Eka Nimi\nH21;40;Toka Nimi\n");
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {30, ' '}}, 99, LISAYS_JOS_EI_LOYDY);
  // Now the key is the name, compared without regard to case or trailing blanks. The match
  // succeeds only with the name given by the second line of the earlier file, and the name is then
  // rewritten as spelled here.
  Tuo("H21;;toka nimi  ;Loytyi\n");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 1u);
  EXPECT_EQ(Nimi(*kilpailijat[sarjassa[0]]), "toka nimi");
  EXPECT_EQ(std::string(kilpailijat[sarjassa[0]]->Info, 6), "Loytyi");
  EXPECT_EQ(Tila(), "Luettu rivejä 1, ohitettu 0, lisätty 0, muutettu 1 kilpailijaa");
}

TEST_F(Kilpailijatuonti, LaskurinTekstiSekalaisestaTiedostosta) {
  const int vanha = Lisaa_Kilpailija(h21_, 12, "Vanha", 0);
  ASSERT_GE(vanha, 0);
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  tuontimaarittely.otsikkorivi = 1;
  // An unknown class is not created without asking, and the queued No refuses it.
  tuontimaarittely.perusta_sarjat = 0;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  // Header, an update, an addition, a line too short, an unknown class refused.
  Tuo("Sarja;Numero;Nimi\nH21;12;Muutettu\nH21;13;Uusi\nx\nXX9;14;Tuntematon\n");
  // The header counts as read but not as skipped: 1 header, 2 skipped, 1 added and 1 changed make
  // the 5 lines.
  EXPECT_EQ(Tila(), "Luettu rivejä 5, ohitettu 2, lisätty 1, muutettu 1 kilpailijaa");
  EXPECT_EQ(Nimi(*kilpailijat[vanha]), "Muutettu");
  EXPECT_EQ(Sarjassa(h21_).size(), 2u);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_TRUE(vastaaja.Showed("XX9;14;Tuntematon"));
}

// A record of three physical lines longer than the buffer is cut to it, and
// the cut is listed.
TEST_F(Kilpailijatuonti, PitkaMonirivinenTietueKatkaistaan) {
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {30, ' '}, {28, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  // Three physical lines are joined with semicolons into one record, so line ends also separate
  // columns here.
  tuontimaarittely.rivit = 3;
  pftest::ScriptedResponder vastaaja;
  const std::string ensimmainen = "H21;21;Pitka Rivi;" + std::string(300, 'a');
  const std::string toinen(250, 'b');
  const std::string kolmas(250, 'c');
  Tuo(ensimmainen + "\n" + toinen + "\n" + kolmas + "\nH21;22;Seuraava;x\nd\ne\n");
  const std::vector<std::string> raportti = Raportti();
  ASSERT_EQ(raportti.size(), 1u);
  // The first line is 318 characters and the semicolon one more, so 519 - 1 - 318 = 200 of the 250
  // letters b fit, and nothing of the third line does.
  const std::string odotettu_rivi = ensimmainen + ";" + std::string(519 - 1 - ensimmainen.size(), 'b');
  // The number is that of the last physical line of the record. A cut record is still imported, so
  // it is reported but not counted as skipped.
  EXPECT_EQ(raportti[0], odotettu_rivi + "=Rivi 3 katkaistu");
  const std::vector<int> sarjassa = Sarjassa(h21_);
  ASSERT_EQ(sarjassa.size(), 2u);
  EXPECT_EQ(kilpailijat[sarjassa[0]]->Bib, 21);
  EXPECT_EQ(std::string(kilpailijat[sarjassa[0]]->Course, 20), std::string(20, 'b'));
  // The next record starts at the fourth physical line although the first one was cut, so the cut
  // must not upset the grouping by three.
  EXPECT_EQ(kilpailijat[sarjassa[1]]->Bib, 22);
  EXPECT_EQ(Tila(), "Luettu rivejä 6, ohitettu 0, lisätty 2, muutettu 0 kilpailijaa");
}

// A team line, then its members without bibs: they take the team's bib as
// read and its id, leg 1 the team's start, and the members its club.
TEST_F(Kilpailijatuonti, ViestijoukkueenJasenetPerivatJoukkueelta) {
  const int viesti = Tee_Testisarja("V");
  const int os1 = Tee_Testisarja("V1");
  const int os2 = Tee_Testisarja("V2");
  ASSERT_GE(os2, 1);
  sarjat[viesti].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[viesti].Legs = 2;
  // The shared group number ties the team class and its two leg classes together; Legnumber then
  // tells which leg each class is.
  for (int s : {viesti, os1, os2}) sarjat[s].RelayGroup = 1;
  sarjat[os1].LiputB = SARJATYYPPI_OSUUS;
  sarjat[os1].Legnumber = 1;
  sarjat[os2].LiputB = SARJATYYPPI_OSUUS;
  sarjat[os2].Legnumber = 2;
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {100, ' '}, {103, 'A'}}, 97, LISAYS_KAIKKI);
  pftest::ScriptedResponder vastaaja;
  // The team line has to come first, because the lines after it have an empty bib and take theirs
  // from it. The fourth column is the leg, 0 for the team itself.
  Tuo("V;5;Seura A;0;10:00:00,0\nV1;;Juoksija Yksi;1;\nV2;;Juoksija Kaksi;2;\n");
  // A question here would mean that a leg line did not find its team.
  EXPECT_TRUE(vastaaja.shown.empty());
  const std::vector<int> joukkue = Sarjassa(viesti);
  const std::vector<int> eka = Sarjassa(os1);
  const std::vector<int> toka = Sarjassa(os2);
  ASSERT_EQ(joukkue.size(), 1u);
  ASSERT_EQ(eka.size(), 1u);
  ASSERT_EQ(toka.size(), 1u);
  const Kilpailija& j = *kilpailijat[joukkue[0]];
  const Kilpailija& a = *kilpailijat[eka[0]];
  const Kilpailija& b = *kilpailijat[toka[0]];
  EXPECT_EQ(j.Bib, 5);
  EXPECT_EQ(j.TeamID, 6);
  EXPECT_EQ(j.Legno, 0);
  EXPECT_EQ(j.Starttime, 36000000u);
  EXPECT_EQ(a.Bib, 5);
  EXPECT_EQ(b.Bib, 5);
  EXPECT_EQ(a.TeamID, 6);
  EXPECT_EQ(b.TeamID, 6);
  EXPECT_EQ(a.Legno, 1);
  EXPECT_EQ(b.Legno, 2);
  EXPECT_EQ(a.Starttime, 36000000u);
  EXPECT_EQ(std::string(j.Clubname, 7), "Seura A");
  EXPECT_EQ(std::string(a.Clubname, 7), "Seura A");
  EXPECT_EQ(Tila(), "Luettu rivejä 3, ohitettu 0, lisätty 3, muutettu 0 kilpailijaa");
}

// With the repeated search one line reaches every team of its club in the
// class, and is then counted once as skipped.
TEST_F(Kilpailijatuonti, ToistohakuPaivittaaSeuranKaikkiJoukkueet) {
  const char* seurat[] = {"Kisa A", "Muu", "KISA B"};
  int karsinat[3];
  for (int i = 0; i < 3; ++i) {
    karsinat[i] = Lisaa_Kilpailija(h21_, i + 1, "Joukkue", 0);
    ASSERT_GE(karsinat[i], 0);
    Kopioi_Teksti_Kenttaan(kilpailijat[karsinat[i]]->Clubname, seurat[i], sizeof(Kilpailija::Clubname));
  }
  // The club is the key and is matched by its beginning without regard to case, so kisa reaches
  // Kisa A and KISA B but not Muu. LISAYS_VAIN_KOHDISTUS never adds a competitor.
  Maarittele({{98, ' '}, {102, ' '}, {30, ' '}}, 102, LISAYS_VAIN_KOHDISTUS);
  tuontimaarittely.Toistohaku = 1;
  pftest::ScriptedResponder vastaaja;
  Tuo("H21;kisa;Merkitty\n");
  EXPECT_EQ(std::string(kilpailijat[karsinat[0]]->Info, 8), "Merkitty");
  EXPECT_NE(std::string(kilpailijat[karsinat[1]]->Info, 8), "Merkitty");
  EXPECT_EQ(std::string(kilpailijat[karsinat[2]]->Info, 8), "Merkitty");
  // The search goes on from each hit until it finds no more. That last empty search is what counts
  // the line as skipped, although two records were changed.
  EXPECT_EQ(Tila(), "Luettu rivejä 1, ohitettu 1, lisätty 0, muutettu 2 kilpailijaa");
}

// A team searched by club without any class finds no deleted record (its
// class is 0 too): the line is skipped.
TEST_F(Kilpailijatuonti, JoukkuehakuIlmanSarjaaEiLoydaPoistettua) {
  const int poistettu = Lisaa_Kilpailija(h21_, 3, "Joukkue", 0);
  ASSERT_GE(poistettu, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[poistettu]->Clubname, "Kisa", sizeof(Kilpailija::Clubname));
  // Marks the record deleted while its club stays readable, as it does after a real deletion.
  kilpailijat[poistettu]->ClassID = 0;
  Maarittele({{102, ' '}, {30, ' '}}, 102, LISAYS_VAIN_KOHDISTUS);
  // There is no class column and no chosen class, so the line is searched with class 0, the same
  // value that the deleted record has.
  viimeisin_sarja = 0;
  pftest::ScriptedResponder vastaaja;
  Tuo("Kisa;Merkitty\n");
  EXPECT_NE(std::string(kilpailijat[poistettu]->Info, 8), "Merkitty");
  EXPECT_EQ(Tila(), "Luettu rivejä 1, ohitettu 1, lisätty 0, muutettu 0 kilpailijaa");
}

// Without a class column the lines go into the class the operator chose.
TEST_F(Kilpailijatuonti, IlmanSarjasarakettaValittuunSarjaan) {
  const int d21 = Tee_Testisarja("D21");
  Maarittele({{97, ' '}, {99, ' '}}, 97, LISAYS_JOS_EI_LOYDY);
  viimeisin_sarja = d21;
  pftest::ScriptedResponder vastaaja;
  Tuo("31;Valittu Sarja\n");
  // The setting is global and outlives the test, so it is reset before the assertions, which may
  // leave the test early.
  viimeisin_sarja = 0;
  EXPECT_TRUE(vastaaja.shown.empty());
  const std::vector<int> sarjassa = Sarjassa(d21);
  ASSERT_EQ(sarjassa.size(), 1u);
  EXPECT_EQ(kilpailijat[sarjassa[0]]->Bib, 31);
}

// A leg line without a team, answered Yes to stop: the record already added
// stays whole (its columns copied), marked for saving and counted, and the
// lines after it are not read.
TEST_F(Kilpailijatuonti, KatkaisuIlmanJoukkuettaJattaaLisatynKokonaiseksi) {
  const int os1 = Tee_Testisarja("V1");
  ASSERT_GE(os1, 1);
  sarjat[os1].LiputB = SARJATYYPPI_OSUUS;
  sarjat[os1].Legnumber = 1;
  ASSERT_NE(muutetut_kilpailijat, nullptr);
  // Adding and setting up may have marked records already. After clearing, a set bit can come only
  // from the import below.
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {100, ' '}, {30, ' '}}, 97, LISAYS_KAIKKI);
  pftest::ScriptedResponder vastaaja;
  // The box asks whether to stop, so Yes ends the import.
  vastaaja.Queue(IDYES);
  Tuo("V1;7;Yksin Juoksija;1;Tieto\nH21;8;Ei Luettu;0;\n");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Ei joukkuetietoa, katkaistaanko");
  EXPECT_TRUE(Sarjassa(h21_).empty());
  const std::vector<int> sarjassa = Sarjassa(os1);
  ASSERT_EQ(sarjassa.size(), 1u);
  const Kilpailija& k = *kilpailijat[sarjassa[0]];
  EXPECT_EQ(k.Bib, 7);
  EXPECT_EQ(k.Legno, 1);
  EXPECT_EQ(std::string(k.Info, 5), "Tieto");
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, sarjassa[0]), 0);
  // Only one line is counted as read: the H21 line was never reached.
  EXPECT_EQ(Tila(), "Luettu rivejä 1, ohitettu 0, lisätty 1, muutettu 0 kilpailijaa");
}

TEST_F(Kilpailijatuonti, PuuttuvaTiedosto) {
  pftest::ScriptedResponder vastaaja;
  // The list handle is null, so the missing file has to be found before anything is written to the
  // report. The operator is told by a box instead.
  EXPECT_EQ(Tuo_Kilpailijat_Tiedostosta(ikkuna_, Polku("ei_ole.csv").c_str(), nullptr, 0), -1);
  EXPECT_TRUE(vastaaja.Showed("Tiedosto puuttuu/ei löydy"));
}

// The indexed search gives what the scan of the table gives, for every key
// kind, on generated data with duplicates, deleted records, a limited class,
// case and trailing blanks, also after records change.
TEST_F(Kilpailijatuonti, HakemistoAntaaSamanKuinLapikaynti) {
  const int d21 = Tee_Testisarja("D21");
  const int rajattu = Tee_Testisarja("R");
  ASSERT_GE(rajattu, 1);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int luokat[] = {h21_, d21, rajattu};
  const char* nimet[] = {"Aho Aki", "AHO AKI", "aho aki  ", "Berg Bo", "Ceder", "Öberg Åsa", "öberg åsa"};
  const char* seurat[] = {"Kisa", "KISA-Veikot", "Hiihto", "Kisaveikot 2", ""};
  // The seed is fixed and the numbers are taken by remainder. The sequence of mt19937 is defined
  // by the standard, while the results of the library distributions may differ between
  // implementations, so a failing row can be repeated anywhere.
  std::mt19937 arpa(4711);
  auto Arvo = [&](int n) { return static_cast<int>(arpa() % static_cast<unsigned>(n)); };
  // Fills all the key fields but leaves the class to the caller. The ranges are small on purpose:
  // 300 records share 40 bibs, so most keys have several holders and the search must return the
  // right one of them.
  auto Tayta = [&](Kilpailija& k) {
    k.Bib = static_cast<std::int16_t>(1 + Arvo(40));
    Kopioi_Teksti_Kenttaan(k.Name, nimet[Arvo(7)], sizeof k.Name);
    Kopioi_Teksti_Kenttaan(k.Clubname, seurat[Arvo(5)], sizeof k.Clubname);
    char teksti[16];
    std::snprintf(teksti, sizeof teksti, "%d", 100 + Arvo(30));
    Kopioi_Teksti_Kenttaan(k.Fiscode, teksti, sizeof k.Fiscode);
    std::snprintf(teksti, sizeof teksti, "%d", 5000 + Arvo(30));
    Pakkaa_Lisenssi(k.Lisence, teksti, static_cast<int>(std::strlen(teksti)));
    std::snprintf(teksti, sizeof teksti, "%06d", Arvo(25));
    Pakkaa_Tunnistin(k.Tag, teksti, 6);
    std::snprintf(teksti, sizeof teksti, "%06d", Arvo(25));
    Pakkaa_Tunnistin(k.Transponder2, teksti, 6);
  };
  for (int i = 0; i < 300; ++i) {
    const int k = Lisaa_Kilpailija(luokat[Arvo(3)], 1, "x", 0);
    ASSERT_GE(k, 0);
    Tayta(*kilpailijat[k]);
  }
  // Up to 20 records are marked deleted; the same slot may be drawn twice. Their key fields stay
  // filled, so a search that ignored the mark would find them.
  for (int i = 0; i < 20; ++i) kilpailijat[Arvo(300)]->ClassID = 0;

  const int avaimet[] = {12, 97, 98, 99, 101, 102, 113};
  for (int avain : avaimet) {
    SCOPED_TRACE(avain);
    // A new index for each key, because the rounds of the previous key have changed the table.
    Avainhakemisto hakemisto(avain);
    int osumia = 0;
    // The first round searches the index as built, the second after the updates made at the end of
    // the first.
    for (int kierros = 0; kierros < 2; ++kierros) {
      for (int i = 0; i < 400; ++i) {
        Kilpailija tyo{};
        Tayta(tyo);
        // About one search in five has no class.
        tyo.ClassID = static_cast<std::int16_t>(Arvo(5) == 0 ? 0 : luokat[Arvo(3)]);
        if (Arvo(6) == 0) tyo.Bib = 0;
        // A short beginning that three of the five clubs share, so club searches meet many
        // candidates.
        if (avain == 102 && Arvo(3) == 0) Kopioi_Teksti_Kenttaan(tyo.Clubname, "kisa", sizeof tyo.Clubname);
        // Searches also start in the middle, as a repeated search does. Starts up to 329 go past
        // the last record, where both must find nothing.
        const int alku = Arvo(3) == 0 ? 0 : Arvo(330);
        const int odotettu = Etsi_Kilpailija_Avaimella(&tyo, avain, alku);
        ASSERT_EQ(hakemisto.Etsi(&tyo, alku), odotettu) << "rivi " << i << " alku " << alku;
        if (odotettu >= 0) ++osumia;
      }
      // Records change; the index is told of each.
      for (int i = 0; i < 60; ++i) {
        const int k = Arvo(300);
        Tayta(*kilpailijat[k]);
        // The new class is never 0, so this can also bring a deleted record back, and the index
        // has to start finding it.
        kilpailijat[k]->ClassID = static_cast<std::int16_t>(luokat[Arvo(3)]);
        // Called after the class is set too, so the index sees the record in its final form.
        hakemisto.Paivita(k);
      }
      // Adds a slot that did not exist when the index was made, so Paivita must take in new
      // records as well as changed ones.
      const int uusi = Lisaa_Kilpailija(h21_, 1, "x", 0);
      ASSERT_GE(uusi, 0);
      Tayta(*kilpailijat[uusi]);
      hakemisto.Paivita(uusi);
    }
    // Of the 800 searches for each key more than 50 must have hit. Otherwise the test could pass
    // with both sides finding nothing.
    EXPECT_GT(osumia, 50);
  }
}

}  // namespace
