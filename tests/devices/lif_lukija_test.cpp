// Result files of the photo-finish camera: columns, encodings, quoted fields,
// the read mark beside the file and the finish times handed to the main
// window, also when a worker thread reads the folder.
#include "devices/lif_lukija.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "devices/maalikamera_ikkuna.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "network/lahetys.h"
#include "network/verkkosanomat.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "resources/resurssit.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/kirjaava_ikkuna.h"
#include "support/leikepoyta_testi.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

constexpr UINT WM_AIKA_KILPAILIJALLE = WM_APP + 124;
constexpr std::int32_t K12_00_00_000 = 43200000;
constexpr std::int32_t K12_00_11_230 = 43211230;

LRESULT Kameran_Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
}

class Lif_Lukija : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    nro_ = Maalikamera_NRO;
    sija_ = Maalikamera_SIJA;
    rata_ = Maalikamera_RATA;
    start_ = Maalikamera_START;
    aika_ = Maalikamera_AIKA;
    ajanotto_ = Maalikamera_Ajanotto;
    juokseva_ = Maalikamera_Juokseva;
    sarja_ = Maalikamera_Sarja;
    muoto_ = Maalikamera_Fileformat;
    odotus_ = Maalikamera_Odotus;
    std::memcpy(kansio_, Maalikamera_Kansio, sizeof kansio_);
    Maalikamera_NRO = 'B';
    Maalikamera_AIKA = 'G';
    Maalikamera_Ajanotto = 1;
    Maalikamera_Juokseva = 0;
    Maalikamera_Sarja = 1;
    Maalikamera_Fileformat = TIEDOSTOMUOTO_BOM;
    Maalikamera_Kansio[0] = 0;
    lif_sarja = 0;
    maalikameran_lahto = 0;
    kirjatut_viestit.clear();
    ikkuna_ = Luo_Testi_Ikkuna("LifPaaikkuna", Kameran_Paaikkuna);
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
    h21_ = Tee_Testisarja("H21");
    n21_ = Tee_Testisarja("N21", 500);
    ASSERT_GT(h21_, 0);
    ASSERT_GT(n21_, h21_);
  }
  void TearDown() override {
    // A test that ended early leaves no watcher running for the next one.
    EXPECT_TRUE(Pysayta_Maalikameran_Luku(60000));
    Maalikamera_Odotus = odotus_;
    pftest::Pump();
    paaikkuna = nullptr;
    if (IsWindow(ikkuna_)) {
      Lopeta_Maalikameran_Ilmoitukset(ikkuna_);
      DestroyWindow(ikkuna_);
    }
    Maalikamera_NRO = nro_;
    Maalikamera_SIJA = sija_;
    Maalikamera_RATA = rata_;
    Maalikamera_START = start_;
    tietueiden_jako = false;
    Maalikamera_AIKA = aika_;
    Maalikamera_Ajanotto = ajanotto_;
    Maalikamera_Juokseva = juokseva_;
    Maalikamera_Sarja = sarja_;
    Maalikamera_Fileformat = muoto_;
    std::memcpy(Maalikamera_Kansio, kansio_, sizeof kansio_);
    lif_sarja = 0;
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }

  std::string Kirjoita(const std::string& nimi, const std::string& tavut) {
    const std::string polku = Polku(nimi);
    std::ofstream(polku, std::ios::binary) << tavut;
    return polku;
  }
  int Kilpailija(int sarja, int numero) { return Lisaa_Kilpailija(sarja, numero, "Testi", 0); }
  // The finishes posted to the main window: (slot, time).
  std::vector<std::pair<int, std::int32_t>> Maalit() {
    pftest::Pump();
    std::vector<std::pair<int, std::int32_t>> maalit;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_, WM_AIKA_KILPAILIJALLE)) {
      EXPECT_EQ(v.wParam >> 16, static_cast<WPARAM>('C'));
      maalit.emplace_back(static_cast<int>(v.wParam & 0xFFFF), static_cast<std::int32_t>(v.lParam));
    }
    return maalit;
  }

  HWND ikkuna_ = nullptr;
  int h21_ = 0, n21_ = 0;

 private:
  char nro_ = 0, aika_ = 0, sija_ = 0, rata_ = 0, start_ = 0;
  unsigned char ajanotto_ = 0, juokseva_ = 0, sarja_ = 0;
  int muoto_ = 0;
  int odotus_ = 0;
  char kansio_[261] = {};
};

using Maalit_t = std::vector<std::pair<int, std::int32_t>>;

// The heat line names the second class; its bib 112, not the first class's,
// gets the finish only when the byte-order mark went before the class number.
TEST_F(Lif_Lukija, ByteOrderMarkIsReadTheSameWhateverTheFileFormatSays) {
  Kilpailija(h21_, 112);
  const int k = Kilpailija(n21_, 112);
  for (const int muoto : {TIEDOSTOMUOTO_ANSI, TIEDOSTOMUOTO_UTF8, TIEDOSTOMUOTO_BOM}) {
    SCOPED_TRACE(muoto);
    Maalikamera_Fileformat = muoto;
    kirjatut_viestit.clear();
    lif_sarja = 0;
    const std::string polku = Kirjoita("era" + std::to_string(muoto) + ".lif",
                                       "\xEF\xBB\xBF" + std::to_string(n21_) + ",1,1,100m,,,,,,12:00:00\r\n"
                                       "1,112,3,M\xC3\xA4kel\xC3\xA4,Matti,,11.23\r\n");
    EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
    EXPECT_EQ(lif_sarja, n21_);
    EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
  }
}

TEST_F(Lif_Lukija, EmptyFieldsCountSoBibColumnCFindsTheThirdField) {
  Maalikamera_NRO = 'C';
  Maalikamera_Sarja = 0;
  const int k = Kilpailija(h21_, 112);
  Kilpailija(h21_, 3);
  const std::string polku = Kirjoita("c.lif", "1,1,1,100m,,,,,,12:00:00\n1,,112,Virtanen,Ville,,11.23\n");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
}

TEST_F(Lif_Lukija, RunningStartSetsTheStartFromTheHeatAndTheFinishAfterIt) {
  Maalikamera_Juokseva = 1;
  const int k = Kilpailija(h21_, 112);
  const std::string polku = Kirjoita("j.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(K12_00_00_000));
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
}

// "Brown, Jr." is one field: the time stays in column G.
TEST_F(Lif_Lukija, QuotedFieldKeepsItsCommaAndTheColumnsInPlace) {
  const int k = Kilpailija(h21_, 112);
  const std::string polku =
      Kirjoita("q.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,\"Brown, Jr.\",Pete,,11.23\n");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
  char rivi[64];
  Seuraava_Lif_Rivi("1,112,3,\"Brown, Jr.\",Pete,,11.23", rivi, sizeof rivi, true, false);
  EXPECT_STREQ(rivi, "1;112;3;Brown, Jr.;Pete;;11.23");
}

TEST_F(Lif_Lukija, DnfLineWithEmptyTimeSetsTheStatusAndPostsNoFinish) {
  const int k = Kilpailija(h21_, 112);
  const std::string polku = Kirjoita("d.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\nDNF,112,3,Virtanen,Ville,,\n");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_TRUE(Maalit().empty());
  EXPECT_NE(kilpailijat[k]->Flags & TILA_DNF, 0u);
}

// The mark is a file of its own: the camera's file keeps its bytes.
TEST_F(Lif_Lukija, SecondReadIsRefusedAndTheCamerasFileStaysUntouched) {
  const int k = Kilpailija(h21_, 112);
  const std::string tavut = std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n";
  const std::string polku = Kirjoita("kaksi.lif", tavut);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), LIF_LUETTU);
  EXPECT_EQ(Lue_Tiedosto(polku), tavut);
  EXPECT_TRUE(std::filesystem::exists(polku + ".luettu"));
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
}

TEST_F(Lif_Lukija, FileAboveSixteenMebibytesIsRefusedAndNotMarked) {
  const std::string polku = Kirjoita("iso.lif", "");
  std::filesystem::resize_file(polku, 16 * 1024 * 1024 + 1);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), LIF_LIIAN_SUURI);
  EXPECT_FALSE(std::filesystem::exists(polku + ".luettu"));
}

// A poll from a worker thread: the lines reach the race on the UI thread,
// and the folder's file is read once.
TEST_F(Lif_Lukija, PollFromAnotherThreadPostsTheFinishAndReadsTheFileOnce) {
  Maalikamera_Juokseva = 1;
  const int k = Kilpailija(h21_, 112);
  Kirjoita("saie.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n");
  std::atomic<int> tulos{-1};
  std::thread saie([&] { tulos = Lue_Lif_Tiedosto(Kansio().c_str()); });
  Odota_Ehtoa([this] { return !Ikkunan_Viestit(ikkuna_, WM_AIKA_KILPAILIJALLE).empty(); }, 60000);
  saie.join();
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(K12_00_00_000));
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
}

// Lines still queued for the UI thread when the program closes are dropped:
// the file must then stay unread, so that the next start reads the heat.
TEST_F(Lif_Lukija, FileWhoseQueuedLinesAreDroppedIsNotMarkedAndIsReadAgain) {
  const int k = Kilpailija(h21_, 112);
  const std::string polku =
      Kirjoita("jonossa.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n");
  std::atomic<int> tulos{-1};
  std::thread([&] { tulos = Lue_Lif_Tulokset(nullptr, 0, polku.c_str()); }).join();
  EXPECT_EQ(tulos, 2);
  // While queued the file is not read a second time.
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
  EXPECT_GE(Hylkaa_Vastaanottotyot(), 3);
  EXPECT_TRUE(Maalit().empty());
  EXPECT_FALSE(std::filesystem::exists(polku + ".luettu"));

  std::thread([&] { tulos = Lue_Lif_Tiedosto(Kansio().c_str()); }).join();
  EXPECT_EQ(tulos, 1);
  EXPECT_FALSE(std::filesystem::exists(polku + ".luettu"));
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
  EXPECT_TRUE(std::filesystem::exists(polku + ".luettu"));
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
}

}  // namespace

namespace {

// The watcher on a temporary folder: a file written there becomes a finish
// within a poll, is read once, and again not after a stop and a new start.
TEST_F(Lif_Lukija, WatcherTurnsAFileIntoAFinishOnceAlsoAfterARestart) {
  const int odotus = Maalikamera_Odotus;
  Maalikamera_Odotus = 50;
  const int k = Kilpailija(h21_, 112);
  const std::string kansio = Polku("kamera");
  std::filesystem::create_directory(kansio);
  ASSERT_TRUE(Kaynnista_Maalikameran_Luku(kansio.c_str()));
  EXPECT_TRUE(Maalikameran_Luku_Kaynnissa());
  {
    std::ofstream(kansio + "/eka.tmp", std::ios::binary)
        << std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n";
  }
  std::filesystem::rename(kansio + "/eka.tmp", kansio + "/eka.lif");
  Odota_Ehtoa([this] { return !Ikkunan_Viestit(ikkuna_, WM_AIKA_KILPAILIJALLE).empty(); }, 60000);
  EXPECT_TRUE(Pysayta_Maalikameran_Luku(60000));
  EXPECT_FALSE(Maalikameran_Luku_Kaynnissa());
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));

  kirjatut_viestit.clear();
  ASSERT_TRUE(Kaynnista_Maalikameran_Luku(kansio.c_str()));
  // The read mark is there, so the new watcher finds nothing to read.
  EXPECT_EQ(Lue_Lif_Tiedosto(kansio.c_str()), 0);
  EXPECT_TRUE(Pysayta_Maalikameran_Luku(60000));
  EXPECT_TRUE(Maalit().empty());
  Maalikamera_Odotus = odotus;
}

// A window that comes while the watcher runs is told so at once, and then
// of its end; the window it replaced hears no more. Its own look at the
// thread could find one that has told its end but not yet ended.
TEST_F(Lif_Lukija, NoticeWindowIsToldTheWatchersStateWhenItComes) {
  constexpr UINT ILMOITUS = WM_APP + 7;
  const int odotus = Maalikamera_Odotus;
  Maalikamera_Odotus = 50;
  const std::string kansio = Polku("kamera");
  std::filesystem::create_directory(kansio);
  const HWND toinen = Luo_Testi_Ikkuna("LifIlmoitukset", Kirjaava_Proseduuri);
  ASSERT_NE(toinen, nullptr);
  Ilmoita_Maalikameran_Luvusta(ikkuna_, ILMOITUS);
  ASSERT_TRUE(Kaynnista_Maalikameran_Luku(kansio.c_str()));
  EXPECT_TRUE(Odota_Ehtoa([this] { return Ikkunan_Viestit(ikkuna_, ILMOITUS).size() == 2u; }, 60000));
  Ilmoita_Maalikameran_Luvusta(toinen, ILMOITUS);
  pftest::Pump();
  std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(toinen, ILMOITUS);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, 1u);
  EXPECT_TRUE(Pysayta_Maalikameran_Luku(60000));
  pftest::Pump();
  viestit = Ikkunan_Viestit(toinen, ILMOITUS);
  ASSERT_EQ(viestit.size(), 2u);
  EXPECT_EQ(viestit[1].wParam, 0u);
  // The first window: none before the start, then the start.
  viestit = Ikkunan_Viestit(ikkuna_, ILMOITUS);
  ASSERT_EQ(viestit.size(), 2u);
  EXPECT_EQ(viestit[0].wParam, 0u);
  EXPECT_EQ(viestit[1].wParam, 1u);
  Lopeta_Maalikameran_Ilmoitukset(toinen);
  DestroyWindow(toinen);
  Maalikamera_Odotus = odotus;
}

}  // namespace

namespace {

std::vector<std::string> Listan_Rivit(HWND dialogi, int lista) {
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(dialogi, lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char rivi[600] = "";
    SendDlgItemMessage(dialogi, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

std::string Tilateksti(HWND dialogi) {
  char teksti[200] = "";
  GetDlgItemText(dialogi, MAALIKAMERA_TILA, teksti, sizeof teksti);
  return teksti;
}

// Dropped on the window: the heat is listed, accepted into finish times, and
// a second drop of the same file is refused.
TEST_F(Lif_Lukija, WindowReadsADroppedHeatAcceptsItAndRefusesItAgain) {
  Maalikamera_Ajanotto = 0;
  Maalikamera_Juokseva = 1;
  sarjat[h21_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[h21_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int k = Kilpailija(h21_, 112);
  const int toinen = Kilpailija(h21_, 7);
  const std::string polku = Kirjoita(
      "ikkuna.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n2,7,4,Laine,Lasse,,11.5\n");
  Rekisteroi_Resurssit();
  const HWND dialogi = CreateDialog(nullptr, "MAALIKAMERA", ikkuna_, DlgMaalikamera);
  ASSERT_TRUE(IsWindow(dialogi));
  pftest::DropFiles(dialogi, {polku});
  pftest::Pump();
  const std::vector<std::string> data = Listan_Rivit(dialogi, MAALIKAMERA_DATA);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[1], "1;112;3;Virtanen;Ville;;11.23");
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 0, 0), LIF_ERARIVI);
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 1, 0), k);
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 2, 0), toinen);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY)));
  EXPECT_TRUE(Maalit().empty());
  EXPECT_EQ(Listan_Rivit(dialogi, MAALIKAMERA_LOYDETYT).size(), 2u);
  pftest::SavePicture(dialogi, "maalikamera_era_luettu");

  SendMessage(dialogi, WM_COMMAND, MAALIKAMERA_HYVAKSY, 0);
  pftest::Pump();
  EXPECT_EQ(kilpailijat[k]->Finishtime, static_cast<std::uint32_t>(K12_00_11_230));
  EXPECT_EQ(kilpailijat[toinen]->Finishtime, 43211500u);
  EXPECT_EQ(Tilateksti(dialogi), "2 urheilijan tulos muutettu");
  const std::vector<std::string> loydetyt = Listan_Rivit(dialogi, MAALIKAMERA_LOYDETYT);
  ASSERT_EQ(loydetyt.size(), 2u);
  EXPECT_NE(loydetyt[0].find("112"), std::string::npos);
  EXPECT_EQ(loydetyt[0], "H21  112  Testi Loppuaika: 11.2 Sijoitus: 1. ");
  pftest::SavePicture(dialogi, "maalikamera_hyvaksytty");

  pftest::DropFiles(dialogi, {polku});
  pftest::Pump();
  EXPECT_EQ(Tilateksti(dialogi), "K\xe4sitelty jo");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY)));
  DestroyWindow(dialogi);
}

// Pasted result lines (TABs from a spreadsheet) go through the same reader:
// listed with their athletes and accepted like a dropped file.
TEST_F(Lif_Lukija, PasteButtonReadsResultLinesFromTheClipboard) {
  Maalikamera_Ajanotto = 0;
  const int k = Kilpailija(h21_, 112);
  const int toinen = Kilpailija(h21_, 7);
  Leikepoydalle(std::to_string(h21_) + "\t1\t1\t100m\t\t\t\t\t\t12:00:00\r\n"
                "  1\t112\t3\tM\xe4kel\xe4\tMatti\t\t11.23\r\n"
                "lyhyt\r\n"
                "2;7;4;\"Laine, L\";Lasse;;11.5\r\n");
  Rekisteroi_Resurssit();
  const HWND dialogi = CreateDialog(nullptr, "MAALIKAMERA", ikkuna_, DlgMaalikamera);
  ASSERT_TRUE(IsWindow(dialogi));
  SendMessage(dialogi, WM_COMMAND, MAALIKAMERA_LIITA, 0);
  pftest::Pump();
  const std::vector<std::string> data = Listan_Rivit(dialogi, MAALIKAMERA_DATA);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[1], "1;112;3;M\xe4kel\xe4;Matti;;11.23");
  EXPECT_EQ(data[2], "2;7;4;Laine, L;Lasse;;11.5");
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 0, 0), LIF_ERARIVI);
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 1, 0), k);
  EXPECT_EQ(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, 2, 0), toinen);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY)));
  SendMessage(dialogi, WM_COMMAND, MAALIKAMERA_HYVAKSY, 0);
  pftest::Pump();
  EXPECT_EQ(kilpailijat[k]->Finishtime, static_cast<std::uint32_t>(K12_00_11_230));
  EXPECT_EQ(kilpailijat[toinen]->Finishtime, 43211500u);
  DestroyWindow(dialogi);
}

// Without a bib or a lane column no line can find its athlete: nothing is
// read, and a dropped file is not marked.
TEST_F(Lif_Lukija, NeitherBibNorLaneColumnReadsNothing) {
  Kilpailija(h21_, 112);
  const std::string tavut = std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n";
  const std::string polku = Kirjoita("sarakkeet.lif", tavut);
  Leikepoydalle(tavut);
  Rekisteroi_Resurssit();
  const HWND dialogi = CreateDialog(nullptr, "MAALIKAMERA", ikkuna_, DlgMaalikamera);
  ASSERT_TRUE(IsWindow(dialogi));
  const char rata = Maalikamera_RATA;
  Maalikamera_NRO = ' ';
  Maalikamera_RATA = ' ';
  for (const bool liita : {true, false}) {
    SCOPED_TRACE(liita);
    SetDlgItemText(dialogi, MAALIKAMERA_TILA, "");
    if (liita) SendMessage(dialogi, WM_COMMAND, MAALIKAMERA_LIITA, 0);
    else pftest::DropFiles(dialogi, {polku});
    pftest::Pump();
    EXPECT_EQ(Tilateksti(dialogi), "Numero ja rata puuttuvat");
    EXPECT_TRUE(Listan_Rivit(dialogi, MAALIKAMERA_DATA).empty());
  }
  EXPECT_FALSE(std::filesystem::exists(polku + ".luettu"));
  Maalikamera_RATA = rata;
  DestroyWindow(dialogi);
}

TEST_F(Lif_Lukija, ClipboardWithoutTextReadsNothing) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Lue_Leikepoydan_Tulokset(nullptr, 0), 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(Lue_Leikepoydan_Tulokset(nullptr, 0), 0);  // held open by another
  CloseClipboard();
  EXPECT_TRUE(Maalit().empty());
}

}  // namespace

namespace {

constexpr int PROTOKOLLA_LISTA = 1700;
constexpr std::int32_t K10_00_00_000 = 36000000;

// The track-race protocol's window as the reader sees it: its list of
// athletes (item data the slot), the heat start field and the field of the
// line that found no athlete.
class Ratajuoksun_Lif : public Lif_Lukija {
 protected:
  void SetUp() override {
    Lif_Lukija::SetUp();
    Maalikamera_SIJA = 'A';
    Maalikamera_START = ' ';
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    protokolla_ = Luo_Testi_Ikkuna("LifProtokolla", Kirjaava_Proseduuri);
    ASSERT_TRUE(IsWindow(protokolla_));
    const std::pair<int, const char*> lapset[] = {
        {PROTOKOLLA_LISTA, "LISTBOX"}, {LIF_ERAN_LAHTO, "EDIT"}, {LIF_EI_KAYTETTY, "EDIT"}};
    for (const auto& [id, luokka] : lapset)
      ASSERT_NE(CreateWindowEx(0, luokka, "", WS_CHILD, 0, 0, 200, 100, protokolla_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
                nullptr);
  }
  void TearDown() override {
    if (IsWindow(protokolla_)) DestroyWindow(protokolla_);
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    Lif_Lukija::TearDown();
  }

  int Urheilija(int sarja, int numero, int rata) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    kilpailijat[k]->Lane = static_cast<std::uint8_t>(rata);
    return k;
  }
  void Listaan(LPARAM data) {
    const LRESULT i = SendDlgItemMessage(protokolla_, PROTOKOLLA_LISTA, LB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>("urheilija"));
    SendDlgItemMessage(protokolla_, PROTOKOLLA_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  }
  std::string Kentta(int id) {
    char teksti[300] = "";
    GetDlgItemText(protokolla_, id, teksti, sizeof teksti);
    return teksti;
  }
  static std::vector<std::string> Lahetetyt() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
  }

  HWND protokolla_ = nullptr;
};

// Matched by bib: a place becomes the rank, a DNF line only the status, the
// heat start both the start and the base of the finish; a listed bib is
// found, one of the race but not of the protocol is shown and counted, and
// a line without a key is passed.
TEST_F(Ratajuoksun_Lif, BibKeyAppliesPlacesStatusStartAndFinishAndCountsTheLineNotFound) {
  Maalikamera_Juokseva = 1;
  const int a = Urheilija(h21_, 112, 3);
  const int b = Urheilija(h21_, 7, 4);
  const int c = Urheilija(h21_, 9, 5);
  const int d = Urheilija(h21_, 8, 7);
  const int muu = Urheilija(h21_, 50, 6);
  kilpailijat[c]->Totaltime = 12340;
  const std::uint32_t c_lahto = kilpailijat[c]->Starttime;
  for (const int k : {a, b, c, d}) Listaan(k);
  const std::string polku = Kirjoita("rata.lif",
                                     "1,1,1,H21 100m,,,,,,12:00:00\n"
                                     "1,112,3,Virtanen,Ville,,11.23\n"
                                     "2,7,4,Laine,Lasse,,11.5\n"
                                     "DNF,9,5,Aho,Antti,,\n"
                                     "4,8,7,Kolmas,Kalle,,\n"
                                     ",,8,Ilman,Numeroa,,12.0\n"
                                     "3,50,6,Muu,Mikko,,12.10\n");
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), h21_, 1, 'B'), 1);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(lif_sarja, h21_);
  EXPECT_EQ(Kentta(LIF_ERAN_LAHTO), "12:00:00.000");
  EXPECT_EQ(Kentta(LIF_EI_KAYTETTY), "3;50;6;Muu;Mikko;;12.10");

  EXPECT_EQ(kilpailijat[a]->Starttime, static_cast<std::uint32_t>(K12_00_00_000));
  EXPECT_EQ(kilpailijat[a]->Finishtime, static_cast<std::uint32_t>(K12_00_11_230));
  EXPECT_EQ(kilpailijat[b]->Finishtime, 43211500u);
  EXPECT_EQ(kilpailijat[d]->Rank, 4);
  EXPECT_EQ(kilpailijat[d]->Finishtime, 0u);
  EXPECT_NE(kilpailijat[c]->Flags & TILA_DNF, 0u);
  EXPECT_EQ(kilpailijat[c]->Totaltime, 0);
  EXPECT_EQ(kilpailijat[c]->Starttime, c_lahto);  // a status line ends there
  EXPECT_EQ(kilpailijat[muu]->Finishtime, 0u);
  EXPECT_TRUE(std::filesystem::exists(polku + ".luettu"));
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), h21_, 1, 'B'), LIF_LUETTU);
}

// Matched by lane, without "Juokseva": the athlete's own start, or the start
// column's time, is the base of the finish; no start is set.
TEST_F(Ratajuoksun_Lif, LaneKeyTakesTheOwnStartOrTheStartColumnAndSetsNoStart) {
  Maalikamera_Juokseva = 0;
  Maalikamera_START = 'H';
  const int a = Urheilija(h21_, 112, 3);
  const int b = Urheilija(h21_, 7, 4);
  const int toisen_sarjan = Urheilija(n21_, 501, 3);
  for (const int k : {a, b}) {
    kilpailijat[k]->Starttime = K10_00_00_000;
    Listaan(k);
  }
  // Item data that names no athlete is passed over.
  Listaan(LIF_ERARIVI);
  Listaan(99999);
  Listaan(toisen_sarjan);
  const std::string polku = Kirjoita("radat.lif",
                                     "1,1,1,H21 100m,,,,,,12:00:00\n"
                                     "1,112,3,Virtanen,Ville,,11.23,\n"
                                     "2,7,4,Laine,Lasse,,11.5,10:00:05\n");
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), h21_, 0, 'C'), 0);
  EXPECT_EQ(Kentta(LIF_ERAN_LAHTO), "");
  EXPECT_EQ(kilpailijat[a]->Finishtime, 36011230u);
  EXPECT_EQ(kilpailijat[b]->Finishtime, 36016500u);
  EXPECT_EQ(kilpailijat[a]->Starttime, static_cast<std::uint32_t>(K10_00_00_000));
  EXPECT_EQ(kilpailijat[b]->Starttime, static_cast<std::uint32_t>(K10_00_00_000));
  EXPECT_EQ(kilpailijat[toisen_sarjan]->Finishtime, 0u);
}

// A heat of another class is asked about: No leaves everything as it was and
// the file unread, Yes reads it.
TEST_F(Ratajuoksun_Lif, HeatOfAnotherClassIsAskedAndNoLeavesTheFileUnread) {
  Maalikamera_Juokseva = 1;
  const int a = Urheilija(n21_, 501, 3);
  Listaan(a);
  const std::string polku =
      Kirjoita("toinen.lif", "1,1,1,H21 100m,,,,,,12:00:00\n1,501,3,Virtanen,Ville,,11.23\n");
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDNO);
    EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), n21_, 1, 'B'), LIF_EI_SAMA_ERA);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "H21");
    EXPECT_EQ(vastaaja.shown[0].caption, "Ei samaa er\xe4\xe4, k\xe4sitell\xe4\xe4nk\xf6 silti?");
    EXPECT_EQ(vastaaja.shown[0].flags & 0xF, MB_YESNO);
  }
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);
  EXPECT_FALSE(std::filesystem::exists(polku + ".luettu"));
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDYES);
    EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), n21_, 1, 'B'), 0);
    EXPECT_EQ(vastaaja.shown.size(), 1u);
  }
  EXPECT_EQ(kilpailijat[a]->Finishtime, static_cast<std::uint32_t>(K12_00_11_230));
  EXPECT_TRUE(std::filesystem::exists(polku + ".luettu"));
}

// Keys and times from the file are checked before use: an empty list finds
// nobody, a key column past the line's fields or none at all passes every
// line, a time column without a time sets no finish from the start alone,
// and an athlete without a start gets no finish a day late.
TEST_F(Ratajuoksun_Lif, KeysAndTimesOutsideTheLineOrListApplyNothing) {
  Maalikamera_Juokseva = 0;
  const int a = Urheilija(h21_, 112, 3);
  const std::string tavut = "1,1,1,H21 100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n2,7,4,Laine,Lasse,,\n";
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, Kirjoita("tyhja.lif", tavut).c_str(), h21_, 1, 'B'),
            2);
  EXPECT_EQ(Kentta(LIF_EI_KAYTETTY), "2;7;4;Laine;Lasse;;");
  Listaan(a);
  for (const char sarake : {'Z', ' ', '['}) {
    SCOPED_TRACE(sarake);
    const std::string polku = Kirjoita(std::string("ohi") + std::to_string(sarake) + ".lif", tavut);
    EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), h21_, 1, sarake), 0);
  }
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);

  kilpailijat[a]->Starttime = K10_00_00_000;
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA,
                                 Kirjoita("dnf.lif", "1,1,1,H21 100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,DNF\n").c_str(),
                                 h21_, 1, 'B'),
            0);
  EXPECT_EQ(kilpailijat[a]->Finishtime, 0u);

  kilpailijat[a]->Starttime = static_cast<std::uint32_t>(EI_AIKAA);
  EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA,
                                 Kirjoita("eilahtoa.lif", "1,1,1,H21 100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n").c_str(),
                                 h21_, 1, 'B'),
            0);
  EXPECT_EQ(kilpailijat[a]->Finishtime, 11230u);
}

// The wind of the heat line goes to an athletics class in tenths and to the
// other PCs; a line without "M/S", a class of another sport or no reading
// leave the wind as it was.
TEST_F(Ratajuoksun_Lif, WindOfTheHeatLineGoesToAnAthleticsClassAndToThePeers) {
  sarjat[h21_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  tietueiden_jako = true;
  struct Tapaus {
    const char* erarivi;
    int sarja_tyyppi;
    int tuuli;
    bool lahetetty;
  };
  const Tapaus tapaukset[] = {
      {"1,1,1,H21 100m,+1.2,M/S,,,,12:00:00", TIETUETYYPPI_YLEISURHEILU, 12, true},
      {"1,,1,,1,H21 100m,,-0.3,M/S,12:00:00", TIETUETYYPPI_YLEISURHEILU, -3, true},
      {"1,1,1,H21 100m,1.2,m,,,,12:00:00", TIETUETYYPPI_YLEISURHEILU, 77, false},
      {"1,1,1,H21 100m,M/S,,,,,12:00:00", TIETUETYYPPI_YLEISURHEILU, 77, false},
      {"1,1,1,H21 100m,+1.2,M/S,,,,12:00:00", TIETUETYYPPI_HIIHTO, 77, false},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.erarivi);
    sarjat[h21_].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.sarja_tyyppi);
    sarjat[h21_].Tuuli = 77;
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
    }
    const std::string polku = Kirjoita("tuuli" + std::to_string(n++) + ".lif", std::string(t.erarivi) + "\n");
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Lue_Lif_Ratajuoksuun(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), h21_, 1, 'B'), 0);
    sarjat[h21_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    EXPECT_EQ(sarjat[h21_].Tuuli, t.tuuli);
    EXPECT_EQ(Lahetetyt(), t.lahetetty ? std::vector<std::string>{"sarja Update H21: 59"} : std::vector<std::string>{});
  }
}

// The window's readers take the wind for the class of the heat line, also
// from a worker thread's file, and count it as a change.
TEST_F(Ratajuoksun_Lif, WindowReadersTakeTheWindForTheHeatLinesClass) {
  sarjat[h21_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  const std::string polku =
      Kirjoita("ikkunan_tuuli.lif", std::to_string(h21_) + ",1,1,H21 100m,-1.6,M/S,,,,12:00:00\n");
  const std::uint32_t ennen = muutoslaskuri;
  std::atomic<int> tulos{-9};
  std::thread([&] { tulos = Lue_Lif_Tulokset(nullptr, 0, polku.c_str()); }).join();
  EXPECT_EQ(tulos, 1);
  pftest::Pump();
  EXPECT_EQ(sarjat[h21_].Tuuli, -16);
  EXPECT_GT(muutoslaskuri, ennen);

  Maalikamera_Ajanotto = 0;
  Maalikamera_Sarja = 0;
  lif_sarja = n21_;
  sarjat[n21_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  Leikepoydalle("1\t1\t1\tN21 100m\t+0.4\tM/S\t\t\t\t12:00:00\r\n");
  EXPECT_EQ(Lue_Leikepoydan_Tulokset(nullptr, 0), 1);
  pftest::Pump();
  EXPECT_EQ(sarjat[n21_].Tuuli, 4);
  EXPECT_EQ(sarjat[h21_].Tuuli, -16);
}

// The preview lists what the reader would split (converted from UTF-8, lines
// of three characters or less left out, a long line cut at 259 characters)
// and under it the letters of the last line's columns.
TEST_F(Ratajuoksun_Lif, PreviewListsTheLinesAndTheColumnLettersOfTheLast) {
  const HWND lista = GetDlgItem(protokolla_, PROTOKOLLA_LISTA);
  SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  const std::string pitka(300, 'x');
  const std::string polku = Kirjoita("esikatselu.lif",
                                     "\xEF\xBB\xBF" "1,1,1,H21 100m,+1.2,M/S,,,,12:00:00\r\n"
                                     "\r\n"
                                     "x\r\n" +
                                         pitka +
                                         "\r\n"
                                         "  1,112,3,\"M\xC3\xA4kel\xC3\xA4\",Matti,,11.23\r\n");
  EXPECT_EQ(Esikatsele_Lif_Tiedosto(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), 8), 3);
  EXPECT_EQ(Listan_Rivit(protokolla_, PROTOKOLLA_LISTA),
            (std::vector<std::string>{"1;1;1;H21 100m;+1.2;M/S;;;;12:00:00", std::string(259, 'x'),
                                      "1;112;3;M\xe4kel\xe4;Matti;;11.23", "A;B  ;C;D     ;E    ;;G"}));
  EXPECT_EQ(SendMessage(lista, LB_GETHORIZONTALEXTENT, 0, 0), 259 * 8);

  // The widest line so far stays the list's width.
  const std::string lyhyt = Kirjoita("lyhyt.lif", "1,112,3,Virtanen,Ville,,11.23\n");
  EXPECT_EQ(Esikatsele_Lif_Tiedosto(protokolla_, PROTOKOLLA_LISTA, lyhyt.c_str(), 8), 1);
  EXPECT_EQ(SendMessage(lista, LB_GETHORIZONTALEXTENT, 0, 0), 259 * 8);
  EXPECT_EQ(Listan_Rivit(protokolla_, PROTOKOLLA_LISTA),
            (std::vector<std::string>{"1;112;3;Virtanen;Ville;;11.23", "A;B  ;C;D       ;E    ;;G"}));
}

// Columns past "Z" cannot be chosen: their separators show, no letter.
TEST_F(Ratajuoksun_Lif, PreviewGivesNoLetterPastZ) {
  std::string rivi = "x";
  for (int i = 1; i < 28; ++i) rivi += ",x";
  const std::string polku = Kirjoita("leveä.lif", rivi + "\n");
  EXPECT_EQ(Esikatsele_Lif_Tiedosto(protokolla_, PROTOKOLLA_LISTA, polku.c_str(), 0), 1);
  const std::vector<std::string> rivit = Listan_Rivit(protokolla_, PROTOKOLLA_LISTA);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[1], "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R;S;T;U;V;W;X;Y;Z; ;");
  EXPECT_EQ(SendDlgItemMessage(protokolla_, PROTOKOLLA_LISTA, LB_GETHORIZONTALEXTENT, 0, 0), 55);
}

// A file beyond the size of any heat is not listed, nor is one that is
// missing (its error is shown); the list keeps what it had.
TEST_F(Ratajuoksun_Lif, PreviewOfAFileTooBigOrMissingListsNothing) {
  SendDlgItemMessage(protokolla_, PROTOKOLLA_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  const std::string iso = Kirjoita("iso.lif", "1,112,3,Virtanen,Ville,,11.23\n");
  std::filesystem::resize_file(iso, 16 * 1024 * 1024 + 1);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Esikatsele_Lif_Tiedosto(protokolla_, PROTOKOLLA_LISTA, iso.c_str(), 8), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Esikatsele_Lif_Tiedosto(protokolla_, PROTOKOLLA_LISTA, Polku("puuttuu.lif").c_str(), 8), 0);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Listan_Rivit(protokolla_, PROTOKOLLA_LISTA), std::vector<std::string>{"vanha"});
}

}  // namespace

namespace {

// A poll passes over a file it cannot read (too big), so the heats after it
// are read, and it reports a read only when it read one: the watcher then
// waits its interval instead of polling the same refused file at once.
TEST_F(Lif_Lukija, PollPassesOverAFileItCannotReadAndReportsOnlyAReadFile) {
  const int k = Kilpailija(h21_, 112);
  const std::string iso = Kirjoita("a_iso.lif", "");
  std::filesystem::resize_file(iso, 16 * 1024 * 1024 + 1);
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
  Kirjoita("b_era.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n");
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 1);
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}}));
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(iso + ".luettu"));
}

// A heat file holding only the byte-order mark has no lines: it is read as
// such and marked, not refused as a failed allocation to be tried forever.
TEST_F(Lif_Lukija, FileOfOnlyAByteOrderMarkReadsNoLinesAndIsMarked) {
  const std::string polku = Kirjoita("bom.lif", "\xEF\xBB\xBF");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(polku + ".luettu"));
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);
}

// The camera may write a new heat under a name it used before: the read
// mark is of the file as it was read, so the new heat is read (once), by
// its size or, at the same size, by its time.
TEST_F(Lif_Lukija, NewHeatWrittenUnderANameReadBeforeIsReadOnce) {
  const int k = Kilpailija(h21_, 112);
  const std::string alku = std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n";
  const std::string polku = Kirjoita("sama.lif", alku + "1,112,3,Virtanen,Ville,,11.23\n");
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), LIF_LUETTU);
  const auto aika = std::filesystem::last_write_time(polku);

  // The same size, written later.
  Kirjoita("sama.lif", alku + "1,112,3,Virtanen,Ville,,11.50\n");
  std::filesystem::last_write_time(polku, aika + std::chrono::seconds(2));
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 1);
  EXPECT_EQ(Lue_Lif_Tiedosto(Kansio().c_str()), 0);

  // Another size, the same time.
  Kirjoita("sama.lif", alku + "1,112,3,Virtanen,Ville,,11.6\n");
  std::filesystem::last_write_time(polku, aika + std::chrono::seconds(2));
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), 2);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, polku.c_str()), LIF_LUETTU);
  EXPECT_EQ(Maalit(), (Maalit_t{{k, K12_00_11_230}, {k, 43211500}, {k, 43211600}}));
}

// With "Juokseva" and no heat start, an athlete without a start (its start
// "no time") gets no start recorded, sent or compared against.
TEST_F(Ratajuoksun_Lif, LineForAnAthleteWithoutAStartRecordsNoStart) {
  Maalikamera_Juokseva = 1;
  Maalikamera_Ajanotto = 0;
  Maalikamera_SIJA = 'A';
  tietueiden_jako = true;
  const int k = Urheilija(h21_, 112, 3);
  kilpailijat[k]->Starttime = static_cast<std::uint32_t>(EI_AIKAA);
  kilpailijat[k]->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
  EXPECT_EQ(Kirjaa_Lif_Rivi(protokolla_, PROTOKOLLA_LISTA, "1;112;3;Virtanen;Ville;;11.23", 0), k);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(EI_AIKAA));
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_TRUE(Lahetetyt().empty());
  const std::vector<std::string> rivit = Listan_Rivit(protokolla_, PROTOKOLLA_LISTA);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_NE(rivit[0].find("; ero  -11,230"), std::string::npos) << rivit[0];

  // Through the timing screen the finish is the result alone.
  Maalikamera_Ajanotto = 1;
  EXPECT_EQ(Kirjaa_Lif_Rivi(nullptr, 0, "1;112;3;Virtanen;Ville;;11.23", 0), k);
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_EQ(Maalit(), (Maalit_t{{k, 11230}}));
}

// The number of finishes the main window had when the read mark appeared.
std::string merkin_tiedosto;
int maaleja_merkitessa = -1;

LRESULT Merkkia_Seuraava_Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti != WM_VASTAANOTTOTYO) return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
  const LRESULT tulos = MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  if (maaleja_merkitessa < 0 && std::filesystem::exists(merkin_tiedosto + ".luettu"))
    maaleja_merkitessa = static_cast<int>(Ikkunan_Viestit(ikkuna, WM_AIKA_KILPAILIJALLE).size());
  return tulos;
}

// A file is marked read only when its finishes are in the main window's
// hands: a close between the two must leave the heat to be read again.
TEST_F(Lif_Lukija, ReadMarkComesAfterTheMainWindowHasTheFinishes) {
  Kilpailija(h21_, 112);
  Kilpailija(h21_, 7);
  merkin_tiedosto = Kirjoita("jarjestys.lif", std::to_string(h21_) +
                                                  ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n"
                                                  "2,7,4,Laine,Lasse,,11.5\n");
  maaleja_merkitessa = -1;
  const HWND oma = Luo_Testi_Ikkuna("LifMerkkiPaaikkuna", Merkkia_Seuraava_Paaikkuna);
  ASSERT_TRUE(IsWindow(oma));
  paaikkuna = oma;
  std::atomic<int> tulos{-9};
  std::thread([&] { tulos = Lue_Lif_Tiedosto(Kansio().c_str()); }).join();
  EXPECT_EQ(tulos, 1);
  pftest::Pump();
  EXPECT_EQ(maaleja_merkitessa, 2);
  EXPECT_EQ(Ikkunan_Viestit(oma, WM_AIKA_KILPAILIJALLE).size(), 2u);
  paaikkuna = ikkuna_;
  DestroyWindow(oma);
}

// The watcher's lines go to the camera window that is open when they are
// applied on the UI thread, not to the one its thread saw when it read.
TEST_F(Lif_Lukija, WatchersLinesGoToTheCameraWindowOpenWhenTheyAreApplied) {
  Maalikamera_Ajanotto = 0;
  const int k = Kilpailija(h21_, 112);
  Kirjoita("auki.lif", std::to_string(h21_) + ",1,1,100m,,,,,,12:00:00\n1,112,3,Virtanen,Ville,,11.23\n");
  const HWND vanha = maalikamera_ikkuna;
  maalikamera_ikkuna = nullptr;
  std::atomic<int> tulos{-9};
  std::thread([&] { tulos = Lue_Lif_Tiedosto(Kansio().c_str()); }).join();
  EXPECT_EQ(tulos, 1);
  const HWND kamera = Luo_Testi_Ikkuna("LifKameraikkuna", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(kamera));
  for (const int id : {MAALIKAMERA_DATA, MAALIKAMERA_LOYDETYT})
    ASSERT_NE(CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, kamera,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
              nullptr);
  maalikamera_ikkuna = kamera;
  pftest::Pump();
  EXPECT_EQ(Listan_Rivit(kamera, MAALIKAMERA_DATA),
            (std::vector<std::string>{std::to_string(h21_) + ";1;1;100m;;;;;;12:00:00", "1;112;3;Virtanen;Ville;;11.23"}));
  EXPECT_EQ(SendDlgItemMessage(kamera, MAALIKAMERA_DATA, LB_GETITEMDATA, 1, 0), k);
  EXPECT_EQ(Listan_Rivit(kamera, MAALIKAMERA_LOYDETYT).size(), 1u);
  maalikamera_ikkuna = vanha;
  DestroyWindow(kamera);
}

}  // namespace

namespace {

// What a result line finds: a bib only in another class than the current
// one is not found, an "RFL" line past the classes clears the current class,
// and lines without the field they are matched by find nobody.
TEST_F(Lif_Lukija, ResultLineFindsItsAthleteOnlyByItsOwnColumnAndClass) {
  Maalikamera_RATA = 'C';
  const int h = Kilpailija(h21_, 112);
  const int n = Kilpailija(n21_, 501);
  kilpailijat[n]->Lane = 4;
  struct Tapaus {
    const char* rivi;
    char nro;
    int sarja_ennen;  // 0 none, 1 H21, 2 N21
    int tulos;        // 0 H21's athlete, 1 N21's, else the code
    int sarja_jalkeen;
  };
  const Tapaus tapaukset[] = {
      {"1;112;3;Virtanen;Ville;;11.23", 'B', 1, 0, 1},
      {"1;112;3;Virtanen;Ville;;11.23", 'B', 0, 0, 0},
      {"1;112;3;Virtanen;Ville;;11.23", 'B', 2, -1, 2},
      {"1;;3;Virtanen;Ville;;11.23", 'B', 1, -2, 1},
      {"1;0;3;Virtanen;Ville;;11.23", 'B', 1, -3, 1},
      {"1;501;4;Aho;Antti;;11.23", ' ', 2, 1, 2},
      {"1;501;;Aho;Antti;;11.23", ' ', 2, -4, 2},
      {"1;501;4;Aho;Antti;;11.23", ' ', 0, -5, 0},
      {"RFL999", 'B', 1, LIF_RFL, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Maalikamera_NRO = t.nro;
    lif_sarja = t.sarja_ennen == 1 ? h21_ : t.sarja_ennen == 2 ? n21_ : 0;
    const int odotettu = t.tulos == 0 ? h : t.tulos == 1 ? n : t.tulos;
    EXPECT_EQ(Kirjaa_Lif_Rivi(nullptr, 0, t.rivi, 0), odotettu);
    EXPECT_EQ(lif_sarja, t.sarja_jalkeen == 1 ? h21_ : t.sarja_jalkeen == 2 ? n21_ : 0);
  }
  lif_sarja = 0;
  EXPECT_EQ(Kirjaa_Lif_Rivi(nullptr, 0, ("RFL" + std::to_string(n21_)).c_str(), 0), LIF_RFL);
  EXPECT_EQ(lif_sarja, n21_);
}

}  // namespace

namespace {

// Without a byte-order mark the setting decides: ANSI leaves the bytes as
// they are, UTF-8 converts them.
TEST_F(Lif_Lukija, FileWithoutByteOrderMarkIsConvertedOnlyWhenTheSettingSaysUtf8) {
  Maalikamera_Ajanotto = 0;
  const HWND kamera = Luo_Testi_Ikkuna("LifMuotoikkuna", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(kamera));
  for (const int id : {MAALIKAMERA_DATA, MAALIKAMERA_LOYDETYT})
    ASSERT_NE(CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, kamera,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
              nullptr);
  struct Tapaus {
    int muoto;
    const char* tavut;
    const char* rivi;
  };
  const Tapaus tapaukset[] = {
      {TIEDOSTOMUOTO_ANSI, "1,112,3,M\xE4kel\xE4,Matti,,11.23\n", "1;112;3;M\xE4kel\xE4;Matti;;11.23"},
      {TIEDOSTOMUOTO_ANSI, "1,112,3,M\xC3\xA4kel\xC3\xA4,Matti,,11.23\n", "1;112;3;M\xC3\xA4kel\xC3\xA4;Matti;;11.23"},
      {TIEDOSTOMUOTO_UTF8, "1,112,3,M\xC3\xA4kel\xC3\xA4,Matti,,11.23\n", "1;112;3;M\xE4kel\xE4;Matti;;11.23"},
  };
  int n = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(n);
    Maalikamera_Fileformat = t.muoto;
    SendDlgItemMessage(kamera, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
    const std::string polku = Kirjoita("muoto" + std::to_string(n++) + ".lif", "1,1,1,100m,,,,,,12:00:00\n" + std::string(t.tavut));
    EXPECT_EQ(Lue_Lif_Tulokset(kamera, MAALIKAMERA_DATA, polku.c_str()), 2);
    const std::vector<std::string> rivit = Listan_Rivit(kamera, MAALIKAMERA_DATA);
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[1], t.rivi);
  }
  DestroyWindow(kamera);
}

}  // namespace

// The difference to the athlete's own finish is shown in thousandths with
// its leading zeros and points removed, and with its sign.
TEST_F(Ratajuoksun_Lif, DifferenceToTheOwnFinishIsShownInThousandths) {
  Maalikamera_Juokseva = 0;
  Maalikamera_Ajanotto = 0;
  struct Tapaus {
    std::uint32_t oma;
    const char* odotettu;
  } tapaukset[] = {
      {43211680u, "; ero  ,450"},
      {43200000u + 72230u, "; ero  1.01,000"},
      {43211000u, "; ero  -,230"},
  };
  const int k = Urheilija(h21_, 112, 3);
  for (const Tapaus& t : tapaukset) {
    SendDlgItemMessage(protokolla_, PROTOKOLLA_LISTA, LB_RESETCONTENT, 0, 0);
    kilpailijat[k]->Finishtime = t.oma;
    EXPECT_EQ(Kirjaa_Lif_Rivi(protokolla_, PROTOKOLLA_LISTA, "1;112;3;Virtanen;Ville;;11.23", 43200000), k);
    const std::vector<std::string> rivit = Listan_Rivit(protokolla_, PROTOKOLLA_LISTA);
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_NE(rivit[0].find(t.odotettu), std::string::npos) << rivit[0];
  }
}
