// The settings pages of the tag register and of the licence register,
// driven through the real settings sheet.
#include "frame/asetussivut_rekisteri.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/yhteiset.h"
#include "support/asetusarkki_testi.h"
#include "transponders/tunnistekoodit.h"
#include "transponders/tunnisteet.h"

namespace {

// Checks that two settings pages show, refuse and store their values correctly. A test first sets
// globals or keys in the ini file. It then opens one page through Arkki, whose callback clicks and
// types on the live controls and has to close the sheet itself with OK or Cancel. After that it
// compares the globals and the ini keys with what was entered. File choosers opened by a page take
// their answers from the scripted responder, so an answer must be queued before the click that
// needs it.
class Rekisterisivut : public Asetusarkkitesti {
 protected:
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(oletuslaite), Paikka(Haku_Startanneista), Paikka(tunnisteiden_listavalinta),
            Paikka(lisenssiasetukset), Paikka(asetukset_tallessa), Paikka(paaikkuna)};
  }
  void SetUp() override {
    // The base goes first: the line after it hands the base's window to paaikkuna, which the pages
    // use as the main window.
    Asetusarkkitesti::SetUp();
    paaikkuna = ikkuna_;
    Rekisteroi_Tunnistekoodidialogi();
    Vapauta_Tunnisterekisteri();
    // Known starting values: the list choice is off and the licence layout is the
    // default-constructed one, which the default layout test expects to see on the page.
    tunnisteiden_listavalinta = 0;
    lisenssiasetukset = Rekisteriasettelu{};
  }
  void TearDown() override {
    Vapauta_Tunnisterekisteri();
    Asetusarkkitesti::TearDown();
  }

  static bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }
  static bool Kaytossa(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
  static bool Nakyy(HWND sivu, int id) { return IsWindowVisible(GetDlgItem(sivu, id)) != FALSE; }

  // A tag list of n rows: sticker number and code.
  std::string Tunnistetiedosto(int n) const {
    // With n = 120 the rows run from "1;TAG0001" to "120;TAG0120". Binary mode keeps the line end
    // a bare \n on every platform.
    const std::string polku = Polku("tunnisteet.csv");
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    for (int i = 1; i <= n; ++i) std::fprintf(f, "%d;TAG%04d\n", i, i);
    std::fclose(f);
    return polku;
  }

  // Answers the choosers in the order queued and keeps a record of each in `shown`. As a fixture
  // member it outlives the sheets that a test opens.
  pftest::ScriptedResponder vastaaja;
};

// ---- Tunnistimet --------------------------------------------------------------------------------

TEST_F(Rekisterisivut, ListavalintaIlmanTunnistelistaaPoistuuKaytettaessa) {
  // The choice is on while the register is empty and the stored path leads nowhere, so there is no
  // list behind the tick.
  tunnisteiden_listavalinta = 1;
  WritePrivateProfileString("Tunnisteet", "Kansio", "/ei/ole.csv", ini_polku);
  Arkki(ASETUSSIVU_TUNNISTIN, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, TSIVU_LISTAVALINTA));
    EXPECT_EQ(Teksti(sivu, TSIVU_TIEDOSTO), "/ei/ole.csv");
    // Off and on again, as the operator would tick it.
    pftest::Click(sivu, TSIVU_LISTAVALINTA);
    pftest::Click(sivu, TSIVU_LISTAVALINTA);
    EXPECT_TRUE(Valittu(sivu, TSIVU_LISTAVALINTA));
    // Ticking by itself is not refused. Only applying notices that the register is empty, takes
    // the tick off and stores 0 in both places.
    pftest::Click(arkki, ID_APPLY_NOW);
    EXPECT_FALSE(Valittu(sivu, TSIVU_LISTAVALINTA));
    EXPECT_EQ(tunnisteiden_listavalinta, 0);
    EXPECT_EQ(Ini("Tunnisteet", "Listavalinta"), "0");
    // The same again through OK, which must refuse the choice just as Apply does.
    pftest::Click(sivu, TSIVU_LISTAVALINTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tunnisteiden_listavalinta, 0);
  EXPECT_EQ(Ini("Tunnisteet", "Listavalinta"), "0");
}

TEST_F(Rekisterisivut, TunnistetiedostonValintaRastittaaJaNayttaaPolun) {
  const std::string polku = Tunnistetiedosto(120);
  // Arbitrary non-zero values, so that the checks at the end notice if loading a list touches
  // them.
  oletuslaite.Tunnistintavut = 7;
  oletuslaite.Tunnistinshift = 3;
  Arkki(ASETUSSIVU_TUNNISTIN, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Valittu(sivu, TSIVU_LISTAVALINTA));
    EXPECT_EQ(Teksti(sivu, TSIVU_TIEDOSTO), "");
    vastaaja.QueueFile(polku);
    pftest::Click(sivu, TSIVU_CSV);
    // The list is read into the table at the click itself, before anything has been applied.
    EXPECT_EQ(Tunnisteita_Taulussa(), 120);
    EXPECT_TRUE(Valittu(sivu, TSIVU_LISTAVALINTA));
    EXPECT_EQ(Teksti(sivu, TSIVU_TIEDOSTO), polku);
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_tunnistin").empty());
    pftest::Click(arkki, ID_APPLY_NOW);
    EXPECT_EQ(Ini("Tunnisteet", "Listavalinta"), "1");
    EXPECT_EQ(Ini("Tunnisteet", "Kansio"), polku);
    // A cancelled choice takes the box off.
    vastaaja.QueueCancel();
    pftest::Click(sivu, TSIVU_CSV);
    EXPECT_FALSE(Valittu(sivu, TSIVU_LISTAVALINTA));
    // The box is off by now, but that was never applied, so the 1 stored by the earlier Apply must
    // survive.
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tunnisteiden_listavalinta, 1);
  // The decoding of the tags is not this button's business.
  EXPECT_EQ(oletuslaite.Tunnistintavut, 7);
  EXPECT_EQ(oletuslaite.Tunnistinshift, 3);
}

TEST_F(Rekisterisivut, LiputKulkevatRuuduistaAsetuksiin) {
  // Three flags start on and the others off, so a single click on a box below always flips a known
  // state.
  oletuslaite.LiputA = LAITE_A_NRONKAYTTO | LAITE_A_TUNNISTEAUTOMAATTI;
  oletuslaite.LiputB = LAITE_B_SOPIMATTOMAT;
  oletuslaite.Polling = 1000;
  oletuslaite.Viestintunnisteosuus = 0;
  Haku_Startanneista = 0;
  Arkki(ASETUSSIVU_TUNNISTIN, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Kaytossa(sivu, TSIVU_AUTOMAATTI));
    EXPECT_TRUE(Kaytossa(sivu, TSIVU_HIENOSAATO));
    EXPECT_FALSE(Nakyy(sivu, TSIVU_KIERTO_OSUUS));
    EXPECT_FALSE(Nakyy(sivu, TSIVU_KIERTO_OTSIKKO));
    // The polling interval goes to the field and back unscaled: 1000 is shown as "1000", and "250"
    // is stored as 250.
    EXPECT_EQ(Teksti(sivu, TSIVU_KYSELYVALI), "1000");
    // Off: the automatic acceptance is greyed out but keeps its tick.
    pftest::Click(sivu, TSIVU_ID_KAYTOSSA);
    EXPECT_FALSE(Kaytossa(sivu, TSIVU_AUTOMAATTI));
    EXPECT_TRUE(Valittu(sivu, TSIVU_AUTOMAATTI));
    pftest::Click(sivu, TSIVU_KIERTO);
    EXPECT_TRUE(Nakyy(sivu, TSIVU_KIERTO_OSUUS));
    EXPECT_TRUE(Nakyy(sivu, TSIVU_KIERTO_OTSIKKO));
    SetDlgItemText(sivu, TSIVU_KIERTO_OSUUS, "3");
    SetDlgItemText(sivu, TSIVU_KYSELYVALI, "250");
    // All seven start off. Four of them set a bit in LiputA, two set one in LiputB, and the last
    // sets Haku_Startanneista.
    for (int id : {TSIVU_LUKUAIKA, TSIVU_PC_AIKA, TSIVU_AUTOMAALI, TSIVU_AUTOVALI, TSIVU_VAKIOKANAVA,
                   TSIVU_VIESTIKAPULA, TSIVU_STARTANNEET})
      pftest::Click(sivu, id);
    // This box works in reverse: ticking it clears LAITE_B_SOPIMATTOMAT, and fine-tuning is greyed
    // out with it.
    pftest::Click(sivu, TSIVU_EI_SOPIMATTOMIA);
    EXPECT_FALSE(Kaytossa(sivu, TSIVU_HIENOSAATO));
    pftest::Click(arkki, IDOK);
  });
  const Laiteasetukset& l = oletuslaite;
  // LAITE_A_NRONKAYTTO is gone, but the automatic acceptance remains: a greyed box is still stored
  // by its tick.
  EXPECT_EQ(l.LiputA, LAITE_A_TUNNISTEAUTOMAATTI | LAITE_A_LUKUAJANKAYTTO | LAITE_A_AUTOMAALINAYTTO |
                          LAITE_A_AUTOVALINAYTTO | LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  EXPECT_EQ(l.LiputB, LAITE_B_TUNNISTEAIKAPC | LAITE_B_VIESTIKAPULA | LAITE_B_VIESTINTUNNISTEKIERTO);
  EXPECT_EQ(l.Polling, 250);
  EXPECT_EQ(l.Viestintunnisteosuus, 3);
  EXPECT_EQ(Haku_Startanneista, 1);
  EXPECT_EQ(Ini("Oletus", "Tunnisteautomaatti"), "1");
  EXPECT_EQ(Ini("Oletus", "taginkaytto"), "0");
  EXPECT_EQ(Ini("Oletus", "Sopimattomat"), "0");
}

TEST_F(Rekisterisivut, NapitAvaavatKoodauksenJaHienosaadon) {
  // Fine-tuning is offered only while odd tag events are handled by kind.
  oletuslaite.LiputB |= LAITE_B_SOPIMATTOMAT;
  std::vector<std::string> avatut;
  // The handlers must be in place before the sheet opens, because a button's dialog has to be
  // answered while its click is still being handled. Cancelling closes the dialog and lets the
  // next click run.
  for (const char* nimi : {"TRANSPONDER_SETUP", "HIENOSAATO"})
    pftest::OnDialog(nimi, [&avatut, nimi](HWND dialogi) {
      avatut.emplace_back(nimi);
      pftest::Click(dialogi, IDCANCEL);
    });
  Arkki(ASETUSSIVU_TUNNISTIN, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, TSIVU_KOODAUS);
    pftest::Click(sivu, TSIVU_HIENOSAATO);
    pftest::Click(arkki, IDCANCEL);
  });
  // The order matters as well: it shows that each button opened its own dialog.
  EXPECT_EQ(avatut, (std::vector<std::string>{"TRANSPONDER_SETUP", "HIENOSAATO"}));
}

// ---- Lisenssitiedosto ---------------------------------------------------------------------------

TEST_F(Rekisterisivut, LisenssisivuNayttaaOletusasettelun) {
  Arkki(ASETUSSIVU_LISE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LISE_TIEDOSTO), "lisenssi.dat");
    EXPECT_TRUE(Valittu(sivu, LISE_MUU_MERKKI));
    EXPECT_TRUE(Nakyy(sivu, LISE_EROTIN));
    EXPECT_EQ(Teksti(sivu, LISE_EROTIN), ";");
    EXPECT_EQ(Teksti(sivu, LISE_LAINAUS), "\"");
    EXPECT_EQ(Teksti(sivu, LISE_TIETUETUNNUS), "T");
    EXPECT_TRUE(Valittu(sivu, LISE_SUKUNIMI));
    EXPECT_TRUE(Valittu(sivu, LISE_MAKSAMATTOMAT));
    // Columns are shown as letters, A being the first, and an empty field means that the item has
    // no column. Two items may share a column, as LISE_SARJA and LISE_TAGI do with I.
    const std::pair<int, const char*> sarakkeet[] = {
        {LISE_LAJITTELU, "A"}, {LISE_NIMI, "D"}, {LISE_ETUNIMI, ""}, {LISE_VUOSI, "C"}, {LISE_SUKUPUOLI, "B"},
        {LISE_SEURA, "E"},     {LISE_FISKOODI, "H"}, {LISE_TULOS, ""}, {LISE_MAA, ""}, {LISE_SARJA, "I"},
        {LISE_LISENSSI, "A"},  {LISE_TAGI, "I"}};
    for (const auto& [id, kirjain] : sarakkeet) EXPECT_EQ(Teksti(sivu, id), kirjain) << id;
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_lise").empty());
    // The separator field is visible only while the other-character choice is on. Choosing TAB
    // hides it and going back brings it out again.
    pftest::Click(sivu, LISE_TAB);
    EXPECT_FALSE(Nakyy(sivu, LISE_EROTIN));
    pftest::Click(sivu, LISE_MUU_MERKKI);
    EXPECT_TRUE(Nakyy(sivu, LISE_EROTIN));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Ini("Lisenssit", "Sex"), "(puuttuu)");  // cancelled: nothing written
}

TEST_F(Rekisterisivut, LisenssisivuKirjoittaaAsettelun) {
  // SetUp has reset the layout in memory, so a page that shows TAB must have read it from the ini
  // file on opening.
  WritePrivateProfileString("Lisenssit", "delimiter", "TAB", ini_polku);
  WritePrivateProfileString("Lisenssit", "record_start", "\x01", ini_polku);
  Arkki(ASETUSSIVU_LISE, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, LISE_TAB));
    EXPECT_FALSE(Nakyy(sivu, LISE_EROTIN));
    // The control character \x01 in the ini file appears as an empty field, not as a character.
    EXPECT_EQ(Teksti(sivu, LISE_TIETUETUNNUS), "");
    pftest::Click(sivu, LISE_MUU_MERKKI);
    SetDlgItemText(sivu, LISE_EROTIN, ";");
    SetDlgItemText(sivu, LISE_SUKUPUOLI, "c");  // lower case: the same column
    SetDlgItemText(sivu, LISE_SEURA, "5");      // no column letter: no column
    SetDlgItemText(sivu, LISE_NIMI, "");        // emptied: no column
    SetDlgItemText(sivu, LISE_TAGI, "k");
    SetDlgItemText(sivu, LISE_TIETUETUNNUS, "");
    SetDlgItemText(sivu, LISE_TIEDOSTO, "rekisteri/lisenssit.txt");
    pftest::Click(sivu, LISE_KOKO_NIMI);
    pftest::Click(sivu, LISE_MAKSAMATTOMAT);
    pftest::Click(arkki, IDOK);
  });
  const Rekisteriasettelu& a = lisenssiasetukset;
  // A column number is the letter's character code less 64: 'C' is 67 - 64 = 3 and 'K' is 75 - 64
  // = 11. Column 0 corresponds to '@', which is how the refused "5" ends up in the ini file. An
  // emptied field counts as code 0 and gives -64, written as an empty value.
  EXPECT_EQ(a.Sex, 3);
  EXPECT_EQ(a.Club, 0);
  EXPECT_EQ(a.Surname, -64);
  EXPECT_EQ(a.Tagi, 11);
  EXPECT_EQ(a.erotin, ';');
  EXPECT_EQ(a.tietuetunnus, '\0');
  EXPECT_EQ(a.Seq, 1694);
  EXPECT_EQ(a.Active, 0);
  // The whole layout is written, not only what was edited: SportID and text_start were left alone
  // and still get their keys.
  const std::pair<const char*, const char*> odotetut[] = {
      {"Sex", "C"},     {"Club", "@"},    {"Surname", ""},   {"Tagi", "K"},  {"delimiter", ";"},
      {"Seq", "1694"},  {"Active", "0"},  {"Kilpailijat", "rekisteri/lisenssit.txt"},
      {"SportID", "A"}, {"text_start", "\""}};
  for (const auto& [avain, arvo] : odotetut) EXPECT_EQ(Ini("Lisenssit", avain), arvo) << avain;
  // An empty record mark is written as a blank.
  EXPECT_NE(Lue_Tiedosto(Polku("Vantra.ini")).find("\nrecord_start= \r\n"), std::string::npos);

  // TAB is written as its name.
  Arkki(ASETUSSIVU_LISE, [&](HWND arkki, HWND sivu) {
    // Opened again, the page shows the stored form: the "c" typed earlier returns as "C", and the
    // column of -64 returns as an empty field.
    EXPECT_EQ(Teksti(sivu, LISE_SUKUPUOLI), "C");
    EXPECT_EQ(Teksti(sivu, LISE_NIMI), "");
    EXPECT_TRUE(Valittu(sivu, LISE_KOKO_NIMI));
    pftest::Click(sivu, LISE_TAB);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Ini("Lisenssit", "delimiter"), "TAB");
  EXPECT_EQ(lisenssiasetukset.erotin, '\t');
}

TEST_F(Rekisterisivut, SelaaVaihtaaLisenssitiedoston) {
  const std::string polku = Polku("uusi.dat");
  Arkki(ASETUSSIVU_LISE, [&](HWND arkki, HWND sivu) {
    // A cancelled chooser must leave the old file name in the field.
    vastaaja.QueueCancel();
    pftest::Click(sivu, LISE_SELAA);
    EXPECT_EQ(Teksti(sivu, LISE_TIEDOSTO), "lisenssi.dat");
    vastaaja.QueueFile(polku);
    pftest::Click(sivu, LISE_SELAA);
    EXPECT_EQ(Teksti(sivu, LISE_TIEDOSTO), polku);
    pftest::Click(arkki, IDOK);
  });
  // The cancelled chooser is counted too, so index 1 is the one that returned the file. The
  // assertion guards that indexing.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Missä käytössä oleva Lisenssitiedosto");
  EXPECT_EQ(Ini("Lisenssit", "Kilpailijat"), polku);
}

}  // namespace
