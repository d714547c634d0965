// The photo-finish camera window: its folder, class box and camera start,
// files chosen in the folder, the camera's start lists, the athlete card,
// keys and line colours of the lists, and the waits-for-camera marks.
#include "devices/maalikamera_ikkuna.h"
#include "devices/lynxlista.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "competitors/kortin_sivut.h"
#include "devices/lif_lukija.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// Fixed clock reading: 12:34:56.789 is 45296789 ms from midnight, the value expected when the
// camera start is taken from the clock.
SYSTEMTIME kameran_kello{2026, 6, 0, 12, 12, 34, 56, 789};
// Clock source and wait function handed to the competition clock together. The time stands still
// and the wait returns at once, so the result does not depend on when the test runs.
void Lue_Kameran_Kello(SYSTEMTIME* aika) { *aika = kameran_kello; }
void Ei_Odotusta(DWORD) {}

// Fixture with a main window, three classes and known camera settings. Avaa opens the camera
// window, and the other helpers read its controls or act on them. The settings are globals, so
// each one changed here is saved first and restored in TearDown.
class Maalikameraikkuna : public Kisatesti {
 protected:
  // Saving comes before the first ASSERT below, because googletest runs TearDown even after a
  // fatal failure in SetUp, and it would then write these members back into the globals.
  void SetUp() override {
    Kisatesti::SetUp();
    nro_ = Maalikamera_NRO;
    rata_ = Maalikamera_RATA;
    aika_ = Maalikamera_AIKA;
    ajanotto_ = Maalikamera_Ajanotto;
    juokseva_ = Maalikamera_Juokseva;
    sarja_ = Maalikamera_Sarja;
    autoff_ = Maalikamera_AutoFF;
    xml_ = Maalikamera_XMLformat;
    kohdistus_ = KOHDISTUS;
    valinta_ = valintavari;
    std::memcpy(kansio_, Maalikamera_Kansio, sizeof kansio_);
    // The columns of the result file are given as letters. In the row
    // "1,112,3,Virtanen,Ville,,11.23" B is the bib 112, C the lane 3 and G the time 11.23.
    Maalikamera_NRO = 'B';
    Maalikamera_RATA = 'C';
    Maalikamera_AIKA = 'G';
    Maalikamera_Ajanotto = 0;
    Maalikamera_Juokseva = 0;
    Maalikamera_Sarja = 1;
    Maalikamera_AutoFF = 0;
    Maalikamera_XMLformat = 0;
    KOHDISTUS = 97;
    valintavari = RGB(0, 255, 255);
    Maalikamera_Kansio[0] = 0;
    lif_sarja = 0;
    maalikameran_lahto = 0;
    viimeisin_sarja = 0;
    kirjatut_viestit.clear();
    ikkuna_ = Luo_Testi_Ikkuna("KameraikkunanPaaikkuna", Kirjaava_Proseduuri);
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
    h21_ = Tee_Testisarja("H21");
    n21_ = Tee_Testisarja("N21", 500);
    m35_ = Tee_Testisarja("M35", 700);
    // Fixes the order of the classes: tests compare texts that contain class numbers, such as "1*
    // 2* 4 5 ".
    ASSERT_EQ(m35_, n21_ + 1);
    // Only H21 and N21 are ranked by time. M35 is left out on purpose, to show that the window
    // does not offer it.
    for (const int s : {h21_, n21_}) sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    Rekisteroi_Resurssit();
  }
  // Takes the windows down before the settings are restored, the dialog before its owner. Pump
  // lets messages still in the queue be handled while the main window exists.
  void TearDown() override {
    pftest::ClearDialogScripts();
    // A test may have closed the window itself, as the closing test does, so the handle is checked
    // first.
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    pftest::Pump();
    paaikkuna = nullptr;
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    // Two null pointers take the test's clock functions out of use again.
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Maalikamera_NRO = nro_;
    Maalikamera_RATA = rata_;
    Maalikamera_AIKA = aika_;
    Maalikamera_Ajanotto = ajanotto_;
    Maalikamera_Juokseva = juokseva_;
    Maalikamera_Sarja = sarja_;
    Maalikamera_AutoFF = autoff_;
    Maalikamera_XMLformat = xml_;
    KOHDISTUS = kohdistus_;
    valintavari = valinta_;
    std::memcpy(Maalikamera_Kansio, kansio_, sizeof kansio_);
    lif_sarja = 0;
    maalikameran_lahto = 0;
    viimeisin_sarja = 0;
    vain_aikasijoitetut = false;
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }

  // The handle is kept in dialogi_, which the helpers below work on and TearDown destroys. A test
  // that opens the window again must have closed the earlier one.
  HWND Avaa() {
    dialogi_ = CreateDialog(nullptr, "MAALIKAMERA", ikkuna_, DlgMaalikamera);
    EXPECT_TRUE(IsWindow(dialogi_));
    return dialogi_;
  }
  // Writes the bytes unchanged into the test folder. The stream is a temporary that closes at the
  // end of its statement, so the file is complete when the path is returned.
  std::string Kirjoita(const std::string& nimi, const std::string& tavut) {
    const std::string polku = Polku(nimi);
    std::ofstream(polku, std::ios::binary) << tavut;
    return polku;
  }
  // A result file of one heat: a heading line with the class number and the start 12:00:00, then
  // bib 112 in lane 3 with 11.23 and bib 7 in lane 4 with 11.5. It gives three lines in the data
  // list.
  std::string Era(int sarja) {
    return std::to_string(sarja) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n2,7,4,Laine,Lasse,,11.5\n";
  }
  std::string Teksti(int id) const {
    char teksti[300] = "";
    GetDlgItemText(dialogi_, id, teksti, sizeof teksti);
    return teksti;
  }
  // LB_GETTEXT is not told the size of the buffer, so the buffer has to be longer than the longest
  // line a test puts in the list.
  std::vector<std::string> Rivit(int lista) const {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(dialogi_, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char rivi[600] = "";
      SendDlgItemMessage(dialogi_, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }
  // For lists with multiple selection. LB_GETSEL gives a positive value for a selected line, 0 for
  // others and a negative one on error, so only > 0 counts.
  std::vector<int> Valitut(int lista) const {
    std::vector<int> valitut;
    const int n = static_cast<int>(SendDlgItemMessage(dialogi_, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (SendDlgItemMessage(dialogi_, lista, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) valitut.push_back(i);
    return valitut;
  }
  // The class box's items as "code=index", and the selected one.
  std::string Sarjalaatikko() const {
    const HWND laatikko = GetDlgItem(dialogi_, MAALIKAMERA_SARJA);
    std::string tulos;
    const int n = static_cast<int>(SendMessage(laatikko, CB_GETCOUNT, 0, 0));
    const LRESULT valittu = SendMessage(laatikko, CB_GETCURSEL, 0, 0);
    for (int i = 0; i < n; ++i) {
      char koodi[20] = "";
      SendMessage(laatikko, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(koodi));
      if (!tulos.empty()) tulos += '|';
      // The selected item gets a "*" in front, for example "H21=1|*N21=2". With nothing selected
      // CB_GETCURSEL gives CB_ERR, which is -1 and matches no index.
      tulos += std::string(i == valittu ? "*" : "") + koodi + "=" +
               std::to_string(SendMessage(laatikko, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return tulos;
  }
  // Finds the item by the class number stored as its data, since the place in the box differs from
  // the class number when some classes are not offered. If the class is not in the box, the
  // selection stays as it was.
  void Valitse_Sarja(int sarja) {
    const HWND laatikko = GetDlgItem(dialogi_, MAALIKAMERA_SARJA);
    const int n = static_cast<int>(SendMessage(laatikko, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (SendMessage(laatikko, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == sarja)
        pftest::ChooseComboItem(dialogi_, MAALIKAMERA_SARJA, i);
  }
  bool Kaytossa(int id) const { return IsWindowEnabled(GetDlgItem(dialogi_, id)) != FALSE; }

  HWND ikkuna_ = nullptr;
  HWND dialogi_ = nullptr;
  int h21_ = 0, n21_ = 0, m35_ = 0;

 private:
  char nro_ = 0, rata_ = 0, aika_ = 0;
  unsigned char ajanotto_ = 0, juokseva_ = 0, sarja_ = 0, autoff_ = 0, xml_ = 0;
  std::int16_t kohdistus_ = 0;
  COLORREF valinta_ = 0;
  // The copies in SetUp and TearDown use the size of this array, so it must not be larger than the
  // global it saves.
  char kansio_[261] = {};
};

// ---- Opening and closing -----------------------------------------------------------

TEST_F(Maalikameraikkuna, OpensWithItsCaptionFolderTimeRankedClassesAndNoCameraStart) {
  // The class used last is preselected when it is in the box; the "*" in the expected text stands
  // before N21 for that reason.
  viimeisin_sarja = n21_;
  Avaa();
  char otsikko[200] = "";
  GetWindowText(dialogi_, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(121) Maalikameran datan k\xe4sittely (raahaa maalikameran tiedosto)");
  // The camera's folder setting is empty here, so the window falls back to the test folder. The
  // path is shown with a slash at the end.
  EXPECT_EQ(Teksti(MAALIKAMERA_KANSIO), Kansio() + "/");
  // M35 is not ranked by time.
  EXPECT_EQ(Sarjalaatikko(), "H21=" + std::to_string(h21_) + "|*N21=" + std::to_string(n21_));
  EXPECT_EQ(Teksti(MAALIKAMERA_LAHTOAIKA), "");
  EXPECT_TRUE(Kaytossa(MAALIKAMERA_MSTART));
  // Nothing has been read yet, so there is nothing to accept.
  EXPECT_FALSE(Kaytossa(MAALIKAMERA_HYVAKSY));
  EXPECT_EQ(Teksti(MAALIKAMERA_OHJE), "DEL poistaa valitut rivit.\n\nTuplaklikkaamalla rivi\xe4 n\xe4\x65t urheilijan tiedot");
}

TEST_F(Maalikameraikkuna, CameraStartAndTheCamerasFolderShowAtOpening) {
  // 43200500 ms is 12 hours and half a second, shown as 12:00:00.500. As a camera start is already
  // known, the start button opens disabled.
  maalikameran_lahto = 43200500;
  std::strcpy(Maalikamera_Kansio, "/data/kamera");
  Avaa();
  EXPECT_EQ(Teksti(MAALIKAMERA_LAHTOAIKA), "12:00:00.500");
  EXPECT_FALSE(Kaytossa(MAALIKAMERA_MSTART));
  EXPECT_EQ(Teksti(MAALIKAMERA_KANSIO), "/data/kamera/");
  // No class has been used before, since viimeisin_sarja is 0, and the first item is selected.
  EXPECT_EQ(Sarjalaatikko(), "*H21=" + std::to_string(h21_) + "|N21=" + std::to_string(n21_));
}

// A short field takes the competition clock, a longer one its own time;
// the button is off until the field is edited again.
TEST_F(Maalikameraikkuna, MStartTakesTheClockOrTheFieldsTime) {
  // With a difference of 0 the competition clock shows the source's time as it is, so the expected
  // values can be read straight from kameran_kello.
  Aseta_Kisakellon_Ero(0);
  Aseta_Kisakellon_Lahde(Lue_Kameran_Kello, Ei_Odotusta);
  Avaa();
  // "12" is too short to be a time and takes the clock. "10.15.20,25" shows that dots and a
  // decimal comma are read too: 36000000 + 900000 + 20000 + 250 = 36920250.
  const struct {
    const char* kirjoitettu;
    std::int32_t lahto;
    const char* naytetty;
  } tapaukset[] = {
      {"", 45296789, "12:34:56.789"},
      {"12", 45296789, "12:34:56.789"},
      {"9:30:00", 34200000, "9:30:00.000"},
      {"10.15.20,25", 36920250, "10:15:20.250"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kirjoitettu);
    // Cleared for each round, so that a start left by the round before cannot pass for the new
    // one.
    maalikameran_lahto = 0;
    pftest::TypeText(dialogi_, MAALIKAMERA_LAHTOAIKA, t.kirjoitettu);
    SetDlgItemText(dialogi_, MAALIKAMERA_LAHTOAIKA, t.kirjoitettu);
    // The click of the round before turned the button off; editing the field has to turn it on
    // again before the next click.
    EXPECT_TRUE(Kaytossa(MAALIKAMERA_MSTART));
    pftest::Click(dialogi_, MAALIKAMERA_MSTART);
    EXPECT_EQ(maalikameran_lahto, t.lahto);
    EXPECT_EQ(Teksti(MAALIKAMERA_LAHTOAIKA), t.naytetty);
    EXPECT_FALSE(Kaytossa(MAALIKAMERA_MSTART));
  }
  pftest::TypeText(dialogi_, MAALIKAMERA_LAHTOAIKA, "1");
  EXPECT_TRUE(Kaytossa(MAALIKAMERA_MSTART));
}

// Closed by the button or the close box: the class chosen becomes the last
// class used, and a field of four characters or more the camera start.
TEST_F(Maalikameraikkuna, ClosingRemembersTheClassAndTakesATypedCameraStart) {
  // The start is 1234 before each round, a value that the typed times do not produce. "930" has
  // three characters and "" none, so these two must leave 1234 as it was. "10:00:01" is 36001000
  // ms.
  const struct {
    bool nappi;
    const char* kentta;
    std::int32_t lahto;
  } tapaukset[] = {
      {true, "9:30", 570000},  // minutes and seconds, as the camera writes them
      {false, "10:00:01", 36001000},
      {true, "930", 1234},
      {false, "", 1234},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kentta);
    // Set to the other class each time, so that N21 below can only come from the choice made in
    // the box.
    viimeisin_sarja = h21_;
    maalikameran_lahto = 1234;
    Avaa();
    Valitse_Sarja(n21_);
    SetDlgItemText(dialogi_, MAALIKAMERA_LAHTOAIKA, t.kentta);
    if (t.nappi) pftest::Click(dialogi_, MAALIKAMERA_SULJE);
    else SendMessage(dialogi_, WM_CLOSE, 0, 0);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(dialogi_));
    // The global handle has to be cleared with the window; otherwise it would still point at a
    // window that is gone.
    EXPECT_EQ(maalikamera_ikkuna, nullptr);
    EXPECT_EQ(viimeisin_sarja, n21_);
    EXPECT_EQ(maalikameran_lahto, t.lahto);
  }
}

// ---- Reading ------------------------------------------------------------------------

TEST_F(Maalikameraikkuna, FileChosenInTheFolderIsReadAndItsFolderShown) {
  // Stands in for the file dialog: it gives the queued answer and records in shown what the window
  // asked for. The answer must be queued before the click.
  pftest::ScriptedResponder vastaaja;
  const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  const std::string alikansio = Polku("lif");
  std::filesystem::create_directory(alikansio);
  const std::string polku = alikansio + "/era1.lif";
  std::ofstream(polku, std::ios::binary) << Era(h21_);
  Avaa();
  vastaaja.QueueFile(polku);
  pftest::Click(dialogi_, MAALIKAMERA_TIEDOSTO);
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mist\xe4 maalikameran output-tiedosto");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");
  EXPECT_EQ(vastaaja.shown[0].text, "*.lif");
  EXPECT_EQ(vastaaja.shown[0].filter, "Lynx lif-files|*.lif");
  const std::vector<std::string> data = Rivit(MAALIKAMERA_DATA);
  // The heading line and two result rows. Only bib 112 has been added as a competitor, and its row
  // carries the slot k as item data.
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(SendDlgItemMessage(dialogi_, MAALIKAMERA_DATA, LB_GETITEMDATA, 1, 0), k);
  // The folder shown has moved to that of the chosen file, and the next file dialog opens there,
  // as the last check of this test confirms.
  EXPECT_EQ(Teksti(MAALIKAMERA_KANSIO), alikansio + "/");
  EXPECT_TRUE(Kaytossa(MAALIKAMERA_HYVAKSY));

  // Chosen again: read before, and nothing to accept.
  vastaaja.QueueFile(polku);
  pftest::Click(dialogi_, MAALIKAMERA_TIEDOSTO);
  pftest::Pump();
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "K\xe4sitelty jo");
  EXPECT_FALSE(Kaytossa(MAALIKAMERA_HYVAKSY));
  EXPECT_EQ(vastaaja.shown.back().folder, alikansio + "/");
}

TEST_F(Maalikameraikkuna, FileButtonWithoutFolderOrChoiceReadsNothing) {
  pftest::ScriptedResponder vastaaja;
  Avaa();
  // With an empty folder field the button gives its message before any file dialog is opened.
  SetDlgItemText(dialogi_, MAALIKAMERA_KANSIO, "");
  pftest::Click(dialogi_, MAALIKAMERA_TIEDOSTO);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "Nimi/polku puuttuu");
  EXPECT_TRUE(vastaaja.shown.empty());

  SetDlgItemText(dialogi_, MAALIKAMERA_KANSIO, Kansio().c_str());
  // A cancelled dialog returns no file name and is reported with the message for a bad path. The
  // dialog was shown, so the count is now 1.
  vastaaja.QueueCancel();
  pftest::Click(dialogi_, MAALIKAMERA_TIEDOSTO);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "Tiedostopolussa virhe, ehk\xe4 lopussa *.*\\");
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_TRUE(Rivit(MAALIKAMERA_DATA).empty());

  // Without bib and lane columns no dialog is shown at all.
  Maalikamera_NRO = 0;
  Maalikamera_RATA = 0;
  pftest::Click(dialogi_, MAALIKAMERA_TIEDOSTO);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "Numero ja rata puuttuvat");
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

// Without the file's class, lanes are matched in the class chosen in the
// window; with it, the heat line's class is selected in the box.
TEST_F(Maalikameraikkuna, LanesAreMatchedInTheClassOfTheBoxWhenTheFileHasNone) {
  // Without the bib column only the lane is left to match by, and with Maalikamera_Sarja at 0 the
  // class number on the heading line is not used.
  Maalikamera_NRO = 0;
  Maalikamera_Sarja = 0;
  const int h = Lisaa_Kilpailija(h21_, 1, "Rata H", 0);
  const int n = Lisaa_Kilpailija(n21_, 500, "Rata N", 0);
  // Both classes have someone in lane 3, so only the class tells them apart. The file's class
  // number 99 is not the one found afterwards in lif_sarja.
  kilpailijat[h]->Lane = 3;
  kilpailijat[n]->Lane = 3;
  Avaa();
  Valitse_Sarja(n21_);
  pftest::DropFiles(dialogi_, {Kirjoita("rata.lif", "99,1,1,100m,,,,,,12:00:00\n1,,3,Rata,N,,11.23\n")});
  pftest::Pump();
  EXPECT_EQ(lif_sarja, n21_);
  EXPECT_EQ(SendDlgItemMessage(dialogi_, MAALIKAMERA_DATA, LB_GETITEMDATA, 1, 0), n);

  Maalikamera_Sarja = 1;
  Maalikamera_NRO = 'B';
  // The box is on N21 while the file says H21, so the change seen below comes from reading the
  // heading line.
  Valitse_Sarja(n21_);
  pftest::DropFiles(dialogi_, {Kirjoita("luokka.lif", Era(h21_))});
  pftest::Pump();
  EXPECT_EQ(Sarjalaatikko(), "*H21=" + std::to_string(h21_) + "|N21=" + std::to_string(n21_));
}

// Several files dropped at once, one of them read before: the lines of the
// others can still be accepted.
TEST_F(Maalikameraikkuna, FileReadBeforeAmongTheDroppedLeavesTheOthersToAccept) {
  const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  const int toinen = Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
  const std::string vanha = Kirjoita("vanha.lif", Era(h21_));
  const std::string uusi = Kirjoita("uusi.lif", Era(h21_));
  Avaa();
  pftest::DropFiles(dialogi_, {vanha});
  pftest::Pump();
  pftest::Click(dialogi_, MAALIKAMERA_TYHJENNA);
  // The finish times are cleared so that the value checked at the end can only come from the
  // second drop.
  kilpailijat[k]->Finishtime = 0;
  kilpailijat[toinen]->Finishtime = 0;

  // The file read before comes last: its "already handled" message must not switch off the button
  // that the new file before it turned on.
  pftest::DropFiles(dialogi_, {uusi, vanha});
  pftest::Pump();
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "K\xe4sitelty jo");
  // Three lines are those of one file, so the rows of the file read before were not added again.
  ASSERT_EQ(Rivit(MAALIKAMERA_DATA).size(), 3u);
  EXPECT_TRUE(Kaytossa(MAALIKAMERA_HYVAKSY));
  pftest::Click(dialogi_, MAALIKAMERA_HYVAKSY);
  pftest::Pump();
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "2 urheilijan tulos muutettu");
  // Start on the heading line plus the row's time: 43200000 + 11230 = 43211230.
  EXPECT_EQ(kilpailijat[k]->Finishtime, 43211230u);

  // Alone, a file read before leaves nothing to accept.
  pftest::DropFiles(dialogi_, {uusi});
  pftest::Pump();
  EXPECT_FALSE(Kaytossa(MAALIKAMERA_HYVAKSY));
}

// A poll while the window is open shows the heat in the window's data list.
TEST_F(Maalikameraikkuna, PollShowsTheHeatInTheOpenWindow) {
  Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  // A folder of its own with one file in it, so that the poll has exactly one thing to find.
  const std::string kansio = Polku("kamera");
  std::filesystem::create_directory(kansio);
  std::ofstream(kansio + "/a.lif", std::ios::binary) << Era(h21_);
  Avaa();
  EXPECT_EQ(Lue_Lif_Tiedosto(kansio.c_str()), 1);
  pftest::Pump();
  const std::vector<std::string> data = Rivit(MAALIKAMERA_DATA);
  ASSERT_EQ(data.size(), 3u);
  // The list shows semicolons where the file has commas, and the empty sixth field is kept.
  EXPECT_EQ(data[1], "1;112;3;Virtanen;Ville;;11.23");
}

// ---- Lists ----------------------------------------------------------------------------

TEST_F(Maalikameraikkuna, DeleteRemovesTheSelectedLinesAndDownMovesTheSelection) {
  Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
  Avaa();
  pftest::DropFiles(dialogi_, {Kirjoita("n.lif", Era(h21_))});
  pftest::Pump();
  ASSERT_EQ(Rivit(MAALIKAMERA_DATA).size(), 3u);
  const HWND lista = GetDlgItem(dialogi_, MAALIKAMERA_DATA);
  SetFocus(lista);
  pftest::PressKey(lista, VK_DOWN);
  pftest::PressKey(lista, VK_DOWN);
  EXPECT_EQ(Valitut(MAALIKAMERA_DATA), (std::vector<int>{1}));
  pftest::PressKey(lista, VK_DOWN);
  EXPECT_EQ(Valitut(MAALIKAMERA_DATA), (std::vector<int>{2}));
  pftest::PressKey(lista, VK_UP);
  EXPECT_EQ(Valitut(MAALIKAMERA_DATA), (std::vector<int>{1}));

  SendMessage(lista, LB_SETSEL, TRUE, 0);
  pftest::PressKey(lista, VK_DELETE);
  EXPECT_EQ(Rivit(MAALIKAMERA_DATA), (std::vector<std::string>{"2;7;4;Laine;Lasse;;11.5"}));
  EXPECT_EQ(Rivit(MAALIKAMERA_LOYDETYT).size(), 2u);
}

TEST_F(Maalikameraikkuna, ClearButtonsEmptyOrDeselectBothLists) {
  Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
  Avaa();
  pftest::DropFiles(dialogi_, {Kirjoita("t.lif", Era(h21_))});
  pftest::Pump();
  SendDlgItemMessage(dialogi_, MAALIKAMERA_DATA, LB_SETSEL, TRUE, 0);
  SendDlgItemMessage(dialogi_, MAALIKAMERA_DATA, LB_SETSEL, TRUE, 2);
  // The list of found athletes has single selection and takes LB_SETCURSEL, while the data list
  // above takes LB_SETSEL line by line.
  SendDlgItemMessage(dialogi_, MAALIKAMERA_LOYDETYT, LB_SETCURSEL, 1, 0);
  pftest::Click(dialogi_, MAALIKAMERA_POISTA_VALINNAT);
  EXPECT_TRUE(Valitut(MAALIKAMERA_DATA).empty());
  EXPECT_EQ(SendDlgItemMessage(dialogi_, MAALIKAMERA_LOYDETYT, LB_GETCURSEL, 0, 0), LB_ERR);
  // Deselecting must leave the lines themselves in place; only the other button removes them.
  EXPECT_EQ(Rivit(MAALIKAMERA_DATA).size(), 3u);
  pftest::Click(dialogi_, MAALIKAMERA_TYHJENNA);
  EXPECT_TRUE(Rivit(MAALIKAMERA_DATA).empty());
  EXPECT_TRUE(Rivit(MAALIKAMERA_LOYDETYT).empty());
}

TEST_F(Maalikameraikkuna, DoubleClickOpensTheAthleteCardOfTheLine) {
  const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  Avaa();
  pftest::DropFiles(dialogi_, {Kirjoita("kortti.lif", Era(h21_))});
  pftest::Pump();
  std::vector<std::string> kortit;
  const auto Kortti = [&] {
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      char otsikko[200] = "";
      GetWindowText(arkki, otsikko, sizeof otsikko);
      kortit.emplace_back(otsikko);
    });
  };
  // The heat line has no competitor: no card.
  const HWND lista = GetDlgItem(dialogi_, MAALIKAMERA_DATA);
  SetFocus(lista);
  pftest::PressKey(lista, VK_DOWN);
  // Set before the double click on the heading line, so a card opened by mistake would be
  // recorded. As none opens there, the same handler is still waiting for the next line.
  Kortti();
  // Sends the notification that the list box gives on a double click. The window looks at the
  // selected line, so the selection has to be made first.
  SendMessage(dialogi_, WM_COMMAND, MAKEWPARAM(MAALIKAMERA_DATA, LBN_DBLCLK), reinterpret_cast<LPARAM>(lista));
  EXPECT_TRUE(kortit.empty());
  pftest::PressKey(lista, VK_DOWN);
  SendMessage(dialogi_, WM_COMMAND, MAKEWPARAM(MAALIKAMERA_DATA, LBN_DBLCLK), reinterpret_cast<LPARAM>(lista));
  ASSERT_EQ(kortit.size(), 1u);
  EXPECT_NE(kortit[0].find("Virtanen Ville"), std::string::npos) << kortit[0];
  pftest::ClearDialogScripts();

  Kortti();
  SendDlgItemMessage(dialogi_, MAALIKAMERA_LOYDETYT, LB_SETCURSEL, 0, 0);
  SendMessage(dialogi_, WM_COMMAND, MAKEWPARAM(MAALIKAMERA_LOYDETYT, LBN_DBLCLK),
              reinterpret_cast<LPARAM>(GetDlgItem(dialogi_, MAALIKAMERA_LOYDETYT)));
  ASSERT_EQ(kortit.size(), 2u);
  EXPECT_EQ(SendDlgItemMessage(dialogi_, MAALIKAMERA_LOYDETYT, LB_GETITEMDATA, 0, 0), k);
  EXPECT_NE(kortit[1].find("Virtanen Ville"), std::string::npos) << kortit[1];
}

// The colours in a column of a list, right of any text.
std::set<COLORREF> Listan_Varit(HWND lista) {
  RECT alue{};
  GetClientRect(lista, &alue);
  std::set<COLORREF> varit;
  // Samples one column of pixels, 30 from the right edge, at each height of the list. A set keeps
  // each colour once, so the tests can ask only whether a colour is shown, not on how many lines.
  for (int y = 0; y < alue.bottom; ++y) varit.insert(pftest::ShownPixel(lista, alue.right - 30, y));
  return varit;
}

TEST_F(Maalikameraikkuna, LinesAreDrawnInTheirOwnColours) {
  Maalikamera_Ajanotto = 0;
  // The colour of a line follows from the competitor's slot. Seventy fillers take slots 0 to 69,
  // which puts the two athletes of the file in slots 70 and 71, where the expected greens are 196
  // and 197.
  for (int i = 0; i < 70; ++i) Lisaa_Kilpailija(n21_, 900 + i, "Tyhja", 0);
  const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  const int toinen = Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
  ASSERT_EQ(k, 70);
  ASSERT_EQ(toinen, 71);
  EXPECT_EQ(Maalikameran_Rivin_Vari(k), RGB(0, 196, 0));
  EXPECT_EQ(Maalikameran_Rivin_Vari(toinen), RGB(0, 197, 0));
  // A COLORREF has blue in its high byte, so 0x99CCFF is the same colour as RGB(0xFF, 0xCC, 0x99)
  // further down.
  EXPECT_EQ(Maalikameran_Rivin_Vari(LIF_ERARIVI), 0x99CCFFu);
  EXPECT_EQ(Maalikameran_Rivin_Vari(-1), 0x99CCFFu);
  Avaa();
  // Bib 999 belongs to nobody, so its row is listed without a competitor.
  pftest::DropFiles(dialogi_, {Kirjoita("v.lif", Era(h21_) + "3,999,5,Ei,Ketaan,,12.0\n")});
  pftest::Pump();
  ASSERT_EQ(Rivit(MAALIKAMERA_DATA).size(), 4u);
  SendDlgItemMessage(dialogi_, MAALIKAMERA_DATA, LB_SETSEL, TRUE, 2);
  const std::set<COLORREF> data = Listan_Varit(GetDlgItem(dialogi_, MAALIKAMERA_DATA));
  EXPECT_EQ(data.count(RGB(0xFF, 0xCC, 0x99)), 1u);  // the heat line and the one without competitor
  EXPECT_EQ(data.count(RGB(0, 196, 0)), 1u);
  EXPECT_EQ(data.count(RGB(0, 255, 255)), 1u);  // the selected line
  EXPECT_EQ(data.count(RGB(0, 197, 0)), 0u);
  const std::set<COLORREF> loydetyt = Listan_Varit(GetDlgItem(dialogi_, MAALIKAMERA_LOYDETYT));
  EXPECT_EQ(loydetyt.count(RGB(0, 196, 0)), 1u);
  EXPECT_EQ(loydetyt.count(RGB(0, 197, 0)), 1u);
  pftest::SavePicture(dialogi_, "maalikamera");
}

// Accepted: each athlete found with the result at the class's precision and
// the place that result takes.
TEST_F(Maalikameraikkuna, AcceptedAthletesShowTheirResultAndPlace) {
  sarjat[h21_].Precision = '?';
  sarjat[h21_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
  const int toinen = Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
  const int kolmas = Lisaa_Kilpailija(h21_, 8, "Muu Mies", 0);
  // The same time as on the heading line of the file, 12:00:00, so the result equals the row's
  // time: 43211230 - 43200000 gives 11.23.
  for (const int i : {k, toinen, kolmas}) kilpailijat[i]->Starttime = 43200000;
  Avaa();
  // A row with DNF in place of the rank and no time. The athlete is still listed, with the reason
  // in place of a result and a place.
  pftest::DropFiles(dialogi_, {Kirjoita("sija.lif", Era(h21_) + "DNF,8,5,Muu,Mies,,\n")});
  pftest::Pump();
  pftest::Click(dialogi_, MAALIKAMERA_HYVAKSY);
  pftest::Pump();
  EXPECT_EQ(Rivit(MAALIKAMERA_LOYDETYT),
            (std::vector<std::string>{"H21  112  Virtanen Ville Loppuaika: 11.23 Sijoitus: 1. ",
                                      "H21  7  Laine Lasse Loppuaika: 11.50 Sijoitus: 2. ",
                                      "H21  8  Muu Mies Tulos puuttuu: DNF"}));
}

// ---- Waits for the camera -------------------------------------------------------------

TEST_F(Maalikameraikkuna, AcceptingClearsTheWaitsForCameraMarksWhenAutoFFIsSet) {
  for (const unsigned char autoff : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(autoff));
    Maalikamera_AutoFF = autoff;
    // New athletes for each round, with the same bibs; the ones before are removed at the end of
    // the round.
    const int k = Lisaa_Kilpailija(h21_, 112, "Virtanen Ville", 0);
    const int toinen = Lisaa_Kilpailija(h21_, 7, "Laine Lasse", 0);
    const int muu = Lisaa_Kilpailija(h21_, 8, "Muu Mies", 0);
    // The third athlete also waits for the camera but is not in the file, so this mark must
    // survive both the accepting and the command.
    for (const int i : {k, toinen, muu}) kilpailijat[i]->Flags |= TILA_ODOTTAA_MAALIKAMERAA;
    Avaa();
    // The name differs between the rounds, as a file that was read before is not taken again.
    pftest::DropFiles(dialogi_, {Kirjoita("ff" + std::to_string(autoff) + ".lif", Era(h21_))});
    pftest::Pump();
    pftest::Click(dialogi_, MAALIKAMERA_HYVAKSY);
    pftest::Pump();
    EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "2 urheilijan tulos muutettu");
    // With the setting at 0 the mark must still be there after accepting; with 1 it must be gone.
    EXPECT_EQ((kilpailijat[k]->Flags & TILA_ODOTTAA_MAALIKAMERAA) != 0, autoff == 0);
    EXPECT_EQ((kilpailijat[toinen]->Flags & TILA_ODOTTAA_MAALIKAMERAA) != 0, autoff == 0);
    EXPECT_NE(kilpailijat[muu]->Flags & TILA_ODOTTAA_MAALIKAMERAA, 0u);

    // The command itself clears the marks of the athletes found.
    SendMessage(dialogi_, WM_COMMAND, MAALIKAMERA_KUITTAA_ODOTUKSET, 0);
    EXPECT_EQ(kilpailijat[k]->Flags & TILA_ODOTTAA_MAALIKAMERAA, 0u);
    EXPECT_EQ(kilpailijat[toinen]->Flags & TILA_ODOTTAA_MAALIKAMERAA, 0u);
    EXPECT_NE(kilpailijat[muu]->Flags & TILA_ODOTTAA_MAALIKAMERAA, 0u);
    DestroyWindow(dialogi_);
    for (const int i : {k, toinen, muu}) Poista_Kilpailija(i, 1, 0);
  }
}

// ---- Start lists ----------------------------------------------------------------------

class Kameran_Lahtolista : public Maalikameraikkuna {
 protected:
  // Adds one startable athlete to each of H21 and N21, and three classes that differ from them in
  // one respect: H40 is complete, N40 has no competitors and M35 is not ranked by time.
  void SetUp() override {
    Maalikameraikkuna::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so its failure has to be
    // checked here before the classes are used.
    ASSERT_FALSE(HasFatalFailure());
    Lisaa_Kilpailija(h21_, 12, "Ville Virtanen", 0);
    Lisaa_Kilpailija(n21_, 501, "Liisa Laine", 0);
    // A complete class and one without competitors are not preselected.
    valmis_ = Tee_Testisarja("H40", 800);
    tyhja_ = Tee_Testisarja("N40", 900);
    sarjat[valmis_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS;
    sarjat[tyhja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    Lisaa_Kilpailija(valmis_, 801, "Valmis Veli", 0);
    Lisaa_Kilpailija(m35_, 701, "Pisteet Pekka", 0);
  }
  // Runs the class choice: records the ticked classes, then ticks `valitse`
  // only and accepts (none: cancels).
  void Valinta(std::vector<int> valitse) {
    // The handler runs later, when the click opens the dialog and this function has returned. That
    // is why valitse is captured by value, and why Valinta has to be called before the click.
    pftest::OnDialog("VALINTA_BOXIT", [this, valitse](HWND v) {
      ruudut_.clear();
      for (int s = 1; s <= Sarjojen_Maara(); ++s) {
        // A class that is not offered has no box, so its number does not appear in ruudut_ at all,
        // which differs from a box left empty.
        if (GetDlgItem(v, SVALINTA_RUUDUT + s) == nullptr) continue;
        // Each box gives its class number and a "*" if it was ticked, before the next line clears
        // it: "1* " or "4 ".
        ruudut_ += std::to_string(s) + (IsDlgButtonChecked(v, SVALINTA_RUUDUT + s) == BST_CHECKED ? "* " : " ");
        CheckDlgButton(v, SVALINTA_RUUDUT + s, BST_UNCHECKED);
      }
      if (valitse.empty()) return;
      for (const int s : valitse) CheckDlgButton(v, SVALINTA_RUUDUT + s, BST_CHECKED);
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
  }
  int valmis_ = 0, tyhja_ = 0;
  std::string ruudut_;
};

TEST_F(Kameran_Lahtolista, EventFileOfTheChosenClassesGoesWhereTheOperatorSaid) {
  pftest::ScriptedResponder vastaaja;
  Avaa();
  const std::string kansio = Polku("evt");
  std::filesystem::create_directory(kansio);
  // Both answers are set up before the click, because the click runs through the class choice and
  // the file dialog before it returns.
  Valinta({h21_, n21_});
  vastaaja.QueueFile(kansio + "/lynx.evt");
  pftest::Click(dialogi_, MAALIKAMERA_LAHTOLISTA);
  // 1 and 2 are H21 and N21, ticked beforehand. 3 is M35 and has no box, while 4, the complete
  // H40, and 5, the empty N40, are offered without a tick.
  EXPECT_EQ(ruudut_, "1* 2* 4 5 ");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne maalikameran input-tiedosto");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");
  EXPECT_EQ(vastaaja.shown[0].text, "lynx.evt");
  // No distance, lane or nation was given to these classes and athletes, hence "0 m", the lane 0
  // and the empty last field.
  EXPECT_EQ(Lue_Tiedosto(kansio + "/lynx.evt"),
            "1,1,1,H21 -1,,,,,,0 m\r\n,12,0,Virtanen,Ville,\r\n2,1,2,N21 -2,,,,,,0 m\r\n,501,0,Laine,Liisa,\r\n");
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "L\xe4ht\xf6rivej\xe4 tehty 2 kpl");
  EXPECT_EQ(Teksti(MAALIKAMERA_KANSIO), kansio + "/");
  // This global must be off again after the class choice, so that it does not affect what other
  // windows do.
  EXPECT_FALSE(vain_aikasijoitetut);
}

// After the earlier ones in one heat: appended under one event line.
TEST_F(Kameran_Lahtolista, AppendedInOneHeatAfterTheEarlierLines) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Kirjoita("vanha.evt", "9,1,9,X -9,,,,,,0 m\r\n");
  Avaa();
  // The first box makes the writer append, the second puts the chosen classes in a common heat.
  // The old line stays first, and a single heading with the code of H21 covers both athletes.
  CheckDlgButton(dialogi_, MAALIKAMERA_EDELLISTEN_JALKEEN, BST_CHECKED);
  CheckDlgButton(dialogi_, MAALIKAMERA_YHTENA_LAHTONA, BST_CHECKED);
  Valinta({h21_, n21_});
  vastaaja.QueueFile(polku);
  pftest::Click(dialogi_, MAALIKAMERA_LAHTOLISTA);
  EXPECT_EQ(Lue_Tiedosto(polku), "9,1,9,X -9,,,,,,0 m\r\n501,1,0,H21 -1,,,,,,0 m\r\n,12,0,Virtanen,Ville,\r\n"
                                 ",501,0,Laine,Liisa,\r\n");
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "L\xe4ht\xf6rivej\xe4 tehty 2 kpl");
}

TEST_F(Kameran_Lahtolista, MeetXmlWhenTheSettingSaysSo) {
  pftest::ScriptedResponder vastaaja;
  Maalikamera_XMLformat = 1;
  Avaa();
  Valinta({n21_});
  const std::string polku = Polku("meet.meetxml");
  vastaaja.QueueFile(polku);
  pftest::Click(dialogi_, MAALIKAMERA_LAHTOLISTA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne XML tehd\xe4\xe4n");
  EXPECT_EQ(vastaaja.shown[0].text, "meet.meetxml");
  const std::string xml = Lue_Tiedosto(polku);
  // rfind with position 0 checks only the beginning of the file, where the byte order mark and the
  // declaration have to be.
  EXPECT_EQ(xml.rfind("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n", 0), 0u);
  EXPECT_NE(xml.find("<Competitor Bib=\"501\" Lane=\"0\" Lastname=\"Laine\" Firstname=\"Liisa\" Nation=\"\" />"),
            std::string::npos)
      << xml;
  // H21 was not ticked, so its athlete must be absent from the file.
  EXPECT_EQ(xml.find("Bib=\"12\""), std::string::npos);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "L\xe4ht\xf6rivej\xe4 tehty 1 kpl");
}

// A writer's -1 is its memory failure, not a count of lines.
TEST(Maalikameran_Lahtolistan_Tila, CountOfLinesOrTheMemoryFailure) {
  // The writers report failures in the same number as the row count, so the two failure values
  // need texts of their own, while 0 is a proper count.
  EXPECT_EQ(Maalikameran_Lahtolistan_Tila(-1), "Muistin varaamisen ongelmia");
  EXPECT_EQ(Maalikameran_Lahtolistan_Tila(LYNX_KIRJOITUSVIRHE), "Virhe tiedoston k\xe4sittelyss\xe4");
  EXPECT_EQ(Maalikameran_Lahtolistan_Tila(0), "L\xe4ht\xf6rivej\xe4 tehty 0 kpl");
  EXPECT_EQ(Maalikameran_Lahtolistan_Tila(12), "L\xe4ht\xf6rivej\xe4 tehty 12 kpl");
}

TEST_F(Kameran_Lahtolista, NothingChosenOrSaveCancelledWritesNothing) {
  pftest::ScriptedResponder vastaaja;
  Avaa();
  // An empty choice lets the handler return without accepting the dialog. The window then stops
  // before asking for a file name.
  Valinta({});
  pftest::Click(dialogi_, MAALIKAMERA_LAHTOLISTA);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "Ei valittua sarjaa");
  EXPECT_TRUE(vastaaja.shown.empty());

  // The message of the first part is wiped, so that the empty text expected below shows that
  // cancelling the file dialog gives no message.
  SetDlgItemText(dialogi_, MAALIKAMERA_TILA, "");
  Valinta({h21_});
  vastaaja.QueueCancel();
  pftest::Click(dialogi_, MAALIKAMERA_LAHTOLISTA);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Teksti(MAALIKAMERA_TILA), "");
  EXPECT_FALSE(std::filesystem::exists(Polku("lynx.evt")));
  // The folder field follows a file that was chosen; a cancelled dialog must leave it alone.
  EXPECT_EQ(Teksti(MAALIKAMERA_KANSIO), Kansio() + "/");
}

}  // namespace
