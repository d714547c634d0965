// The settings sheet's page "Maalikamera": the camera's columns and options,
// its folder list, the sample file and the start and stop of the watcher.
#include "frame/asetussivu_maalikamera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/lif_lukija.h"
#include "devices/vastaanotto.h"
#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/asetusarkki_testi.h"
#include "support/kirjaava_ikkuna.h"
#include "support/odotus.h"

namespace {

bool Sallittu(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }

std::string Kohta(HWND sivu, int id, int i) {
  char teksti[300] = "";
  if (SendDlgItemMessage(sivu, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 300)
    SendDlgItemMessage(sivu, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
  return teksti;
}

std::vector<std::string> Listan_Rivit(HWND sivu, int id) {
  std::vector<std::string> rivit;
  const LRESULT n = SendDlgItemMessage(sivu, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char rivi[300] = "";
    SendDlgItemMessage(sivu, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// The main window as far as the watcher needs it: the work it hands on runs,
// and its light is painted (a painting asked and never done would hold back
// the next ones); the finishes it is given are recorded.
LRESULT Kameran_Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_PIIRRA_MERKKIVALOT) return MsgPiirraMerkkivalot(ikkuna, viesti, wParam, lParam);
  return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
}

// An operator who takes a moment to answer a message box: `ennen` runs
// (pumping what the program does meanwhile) before the answer.
class Hidas_Vastaaja : public pftest::ScriptedResponder {
 public:
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (kysymys.kind == PromptKind::MessageBox && ennen) ennen();
    return ScriptedResponder::Answer(kysymys);
  }
  std::function<void()> ennen;
};

class Maalikamerasivu : public Asetusarkkitesti {
 protected:
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(Maalikamera_SIJA),     Paikka(Maalikamera_NRO),       Paikka(Maalikamera_RATA),
            Paikka(Maalikamera_SNIMI),    Paikka(Maalikamera_AIKA),      Paikka(Maalikamera_START),
            Paikka(KOHDISTUS),            Paikka(Maalikamera_Aikakanava), Paikka(Maalikamera_Ajanotto),
            Paikka(Maalikamera_Sarja),    Paikka(Maalikamera_Juokseva),  Paikka(Maalikamera_AutoFF),
            Paikka(Maalikamera_Fileformat), Paikka(Maalikamera_XMLformat), Paikka(Maalikamera_Odotus),
            Paikka(Maalikamera_Kansio),   Paikka(lif_sarja),             Paikka(asetukset_tallessa),
            Paikka(paaikkuna)};
  }
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The loader's defaults, whatever ran before.
    Maalikamera_SIJA = 'A';
    Maalikamera_NRO = 'B';
    Maalikamera_RATA = 'C';
    Maalikamera_SNIMI = 'D';
    Maalikamera_AIKA = 'G';
    Maalikamera_START = 'L';
    KOHDISTUS = 97;
    Maalikamera_Aikakanava = 'C';
    Maalikamera_Ajanotto = 1;
    Maalikamera_Sarja = 1;
    Maalikamera_Juokseva = 0;
    Maalikamera_AutoFF = 1;
    Maalikamera_Fileformat = TIEDOSTOMUOTO_BOM;
    Maalikamera_XMLformat = 0;
    Maalikamera_Odotus = 20000;
    Maalikamera_Kansio[0] = '\0';
    kamera_ = Polku("kamera");
    std::filesystem::create_directories(kamera_ + "/ala");
  }
  void TearDown() override {
    EXPECT_TRUE(Pysayta_Maalikameran_Luku(60000));
    pftest::Pump();  // the watcher's last notice and work
    Jata_Lif_Tiedostot_Merkitsematta(false);
    if (paaikkuna_ != nullptr) DestroyWindow(paaikkuna_);
    kirjatut_viestit.clear();
    Asetusarkkitesti::TearDown();
  }
  // A main window for the watcher's work.
  void Paaikkuna() {
    kirjatut_viestit.clear();
    paaikkuna_ = Luo_Testi_Ikkuna("MaalikameranPaaikkuna", Kameran_Paaikkuna);
    ASSERT_NE(paaikkuna_, nullptr);
    paaikkuna = paaikkuna_;
  }
  HWND paaikkuna_ = nullptr;
  void Sivulla(const std::function<void(HWND arkki, HWND sivu)>& skripti) { Arkki(ASETUSSIVU_MAALIKAMERA, skripti); }

  std::string kamera_;
};

// ---- The settings of the page ------------------------------------------------------------

// KOHDISTUS 0 of an old file shows "Numero" and is stored as 97; apply saves
// every general setting at once, before the sheet is closed (and cancelled).
TEST_F(Maalikamerasivu, KayttoTallentaaHetiJaKohdistusNollaOnNumero) {
  KOHDISTUS = 0;
  Maalikamera_NRO = 0;
  Maalikamera_Fileformat = 0;  // none checked reads as "BOM"
  lif_sarja = 3;
  ASSERT_FALSE(Ini_On());
  Sivulla([&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_NUMEROITTAIN));
    EXPECT_FALSE(Valittu(sivu, MAALIKAMERASIVU_RADOITTAIN));
    EXPECT_EQ(Teksti(sivu, MAALIKAMERASIVU_NRO), "");
    EXPECT_EQ(Teksti(sivu, MAALIKAMERASIVU_AIKA), "G");
    EXPECT_EQ(Teksti(sivu, MAALIKAMERASIVU_ODOTUS), "20");
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_BOM));
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_EVT));
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_SARJA));
    pftest::TypeText(sivu, MAALIKAMERASIVU_NRO, "e");
    pftest::TypeText(sivu, MAALIKAMERASIVU_AIKA, "");
    pftest::TypeText(sivu, MAALIKAMERASIVU_AIKAKANAVA, "K");
    pftest::TypeText(sivu, MAALIKAMERASIVU_ODOTUS, "0");
    pftest::Click(sivu, MAALIKAMERASIVU_SARJA);
    pftest::Click(sivu, MAALIKAMERASIVU_JUOKSEVA);
    pftest::Click(sivu, MAALIKAMERASIVU_UTF8);
    pftest::Click(sivu, MAALIKAMERASIVU_XML);
    EXPECT_FALSE(Valittu(sivu, MAALIKAMERASIVU_EI_MERKITA));  // off at start-up
    pftest::Click(sivu, MAALIKAMERASIVU_EI_MERKITA);
    pftest::Click(arkki, ID_APPLY_NOW);
    // Written while the sheet is still open.
    EXPECT_EQ(Ini("Maalikamera", "KOHDISTUS"), "97");
    EXPECT_EQ(Ini("Maalikamera", "NRO"), "E");
    EXPECT_EQ(Ini("Maalikamera", "AIKA"), "");
    EXPECT_EQ(Ini("Maalikamera", "Aikakanava"), "K");
    EXPECT_EQ(Ini("Maalikamera", "Odotus"), "1");  // no poll without a pause
    EXPECT_EQ(Ini("Maalikamera", "Sarja"), "F");
    EXPECT_EQ(Ini("Maalikamera", "Juokseva"), "T");
    EXPECT_EQ(Ini("Maalikamera", "Fileformat"), "UTF-8");
    EXPECT_EQ(Ini("Maalikamera", "XMLformat"), "YES");
    EXPECT_NE(Ini("Maali", "Tarkkuus"), "(puuttuu)");  // the other sections too
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(KOHDISTUS, 97);
  EXPECT_EQ(Maalikamera_NRO, 'E');
  EXPECT_EQ(Maalikamera_AIKA, 0);
  EXPECT_EQ(Maalikamera_Aikakanava, 'K');
  EXPECT_EQ(Maalikamera_Odotus, 1000);
  EXPECT_EQ(Maalikamera_Sarja, 0);
  EXPECT_EQ(lif_sarja, 0);  // the class of the file in use goes with it
  EXPECT_EQ(Maalikamera_Juokseva, 1);
  EXPECT_EQ(Maalikamera_Fileformat, TIEDOSTOMUOTO_UTF8);
  EXPECT_EQ(Maalikamera_XMLformat, 1);
  EXPECT_EQ(asetukset_tallessa, 1);

  // Read files left unmarked: the operator can read one again, the watcher's
  // poll passes over it.
  EXPECT_TRUE(Lif_Tiedostot_Merkitsematta());
  const std::string lif = kamera_ + "/era.lif";
  std::ofstream(lif, std::ios::binary) << "1,1,1,100m,,,,,,12:00:00\r\n";
  EXPECT_EQ(Lue_Lif_Tiedosto(kamera_.c_str()), 1);
  EXPECT_FALSE(Lif_On_Luettu(lif));
  EXPECT_EQ(Lue_Lif_Tiedosto(kamera_.c_str()), 0);
  EXPECT_EQ(Lue_Lif_Tulokset(nullptr, 0, lif.c_str()), 1);
  EXPECT_FALSE(Lif_On_Luettu(lif));
}

// ---- The folder list -----------------------------------------------------------------

// A double click on the listed folder goes up, one on a subfolder goes into
// it; each writes [Maalikamera] Kansio at once, so a cancel keeps it. With
// nothing typed, "&Selaa ..." lists the working folder.
TEST_F(Maalikamerasivu, KansiolistanTuplaklikkausKirjoittaaKansionHeti) {
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamera_.c_str());
  const std::string ylin = Kansio() + "/";
  Sivulla([&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), kamera_ + "/");
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 1), kamera_ + "/ala");
    EXPECT_EQ(SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETCURSEL, 0, 0), 0);

    pftest::DoubleClickComboItem(sivu, MAALIKAMERASIVU_KANSIO, 0);
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), ylin);
    EXPECT_EQ(Ini("Maalikamera", "Kansio"), ylin);

    const LRESULT i = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(kamera_.c_str()));
    ASSERT_GT(i, 0);
    pftest::DoubleClickComboItem(sivu, MAALIKAMERASIVU_KANSIO, static_cast<int>(i));
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), kamera_ + "/");
    pftest::DoubleClickComboItem(sivu, MAALIKAMERASIVU_KANSIO, 1);
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), kamera_ + "/ala/");
    EXPECT_EQ(Ini("Maalikamera", "Kansio"), kamera_ + "/ala/");

    pftest::TypeText(sivu, MAALIKAMERASIVU_KANSIO, "");
    pftest::Click(sivu, MAALIKAMERASIVU_SELAA);
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), std::string(kansio));
    pftest::DoubleClickComboItem(sivu, MAALIKAMERASIVU_KANSIO, static_cast<int>(i));
    pftest::DoubleClickComboItem(sivu, MAALIKAMERASIVU_KANSIO, 1);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Ini("Maalikamera", "Kansio"), kamera_ + "/ala/");
  EXPECT_EQ(std::string(Maalikamera_Kansio), kamera_ + "/ala/");
}

// The sample file is chosen from the listed folder and shown with its column
// letters; its folder becomes the listed one.
TEST_F(Maalikamerasivu, MallitiedostoNakyySarakkeittain) {
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamera_.c_str());
  const std::string malli = kamera_ + "/ala/malli.lif";
  std::ofstream(malli, std::ios::binary) << "1,1,1,100m\r\n1,112,3,Virtanen,Ville,X,11.23\r\n";
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(malli);
  Sivulla([&](HWND, HWND sivu) {
    pftest::Click(sivu, MAALIKAMERASIVU_AVAA_MALLI);
    EXPECT_EQ(Listan_Rivit(sivu, MAALIKAMERASIVU_MALLI),
              (std::vector<std::string>{"1;1;1;100m", "1;112;3;Virtanen;Ville;X;11.23", "A;B  ;C;D       ;E    ;F;G"}));
    EXPECT_EQ(Kohta(sivu, MAALIKAMERASIVU_KANSIO, 0), kamera_ + "/ala/");
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mistä maalikameran output-tiedosto");
  EXPECT_EQ(vastaaja.shown[0].folder, kamera_ + "/");
  EXPECT_EQ(vastaaja.shown[0].text, "*.lif");
  EXPECT_EQ(vastaaja.shown[0].filter, "Lynx lif-files|*.lif|Text Files|*.txt|All Files|*.*");
  EXPECT_EQ(Ini("Maalikamera", "Kansio"), kamera_ + "/ala/");
}

// ---- The watcher -------------------------------------------------------------------

// The time zone of the test, put back afterwards.
class Aikavyohyke {
 public:
  explicit Aikavyohyke(const char* tz) {
    const char* nyt = std::getenv("TZ");
    if (nyt != nullptr) aiempi_ = nyt;
    oli_ = nyt != nullptr;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Aikavyohyke() {
    if (oli_)
      setenv("TZ", aiempi_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string aiempi_;
  bool oli_ = false;
};

// Started from the page with times not yet through the timing screen: the
// operator is told, the box is checked and the setting on at once. The start
// button follows the watcher's own notices; a second start leaves the
// running watcher running (it still reads a new file); the last file's time
// shows in local date and time; reopening while it runs shows the start
// disabled; the stop lets the start back.
TEST_F(Maalikamerasivu, TaustaluvunKaynnistysJaPysaytys) {
  Aikavyohyke vyohyke("EET-2EEST,M3.5.0/3,M10.5.0/4");
  Paaikkuna();
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamera_.c_str());
  Maalikamera_Ajanotto = 0;
  Maalikamera_Odotus = 20;
  const std::string lif = kamera_ + "/era.lif";
  pftest::ScriptedResponder vastaaja;
  Sivulla([&](HWND arkki, HWND sivu) {
    ASSERT_FALSE(Maalikameran_Luku_Kaynnissa());
    EXPECT_TRUE(Sallittu(sivu, MAALIKAMERASIVU_KAYNNISTA));
    EXPECT_FALSE(Valittu(sivu, MAALIKAMERASIVU_AJANOTTO));
    pftest::Click(sivu, MAALIKAMERASIVU_KAYNNISTA);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Aikojen luku taustatyönä aloitettu");
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmista");
    EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_AJANOTTO));
    EXPECT_EQ(Maalikamera_Ajanotto, 1);
    EXPECT_TRUE(Odota_Ehtoa([&] { return !Sallittu(sivu, MAALIKAMERASIVU_KAYNNISTA); }));
    EXPECT_TRUE(Maalikameran_Luku_Kaynnissa());

    // Refused, and the one running goes on: it reads the heat written now.
    EXPECT_FALSE(Kaynnista_Maalikameran_Luku(kamera_.c_str()));
    {
      std::ofstream(kamera_ + "/era.tmp", std::ios::binary) << "1,1,1,100m,,,,,,12:00:00\r\n";
    }
    // 2026-07-01 21:15:07 universal time: past midnight in summer time here.
    std::filesystem::last_write_time(
        kamera_ + "/era.tmp",
        std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1782940507))));
    std::filesystem::rename(kamera_ + "/era.tmp", lif);
    EXPECT_TRUE(Odota_Ehtoa([&] { return Lif_On_Luettu(lif); }, 60000));
    EXPECT_TRUE(Maalikameran_Luku_Kaynnissa());
    EXPECT_EQ(vastaaja.shown.size(), 1u);

    pftest::ClickTab(arkki, ASETUSSIVU_PERUS);
    pftest::ClickTab(arkki, ASETUSSIVU_MAALIKAMERA);
    EXPECT_EQ(Teksti(sivu, MAALIKAMERASIVU_LEIMAN_AIKA), " 0:15: 7");
    EXPECT_EQ(Teksti(sivu, MAALIKAMERASIVU_LEIMAN_PAIVA), " 2. 7.2026");
    EXPECT_FALSE(Sallittu(sivu, MAALIKAMERASIVU_KAYNNISTA));
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_maalikamera").empty());
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(Maalikameran_Luku_Kaynnissa());  // it outlives the sheet

  Sivulla([&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Sallittu(sivu, MAALIKAMERASIVU_KAYNNISTA));
    pftest::Click(sivu, MAALIKAMERASIVU_PYSAYTA);
    EXPECT_TRUE(Odota_Ehtoa([&] { return Sallittu(sivu, MAALIKAMERASIVU_KAYNNISTA); }));
    EXPECT_TRUE(Odota_Ehtoa([] { return !Maalikameran_Luku_Kaynnissa(); }));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

// The times of a heat the watcher finds at once, while the operator still
// has the start's box before him, go through the timing screen: the file is
// marked read after them and is not read again.
TEST_F(Maalikamerasivu, TaustaluvunAjatKulkevatAjanottoonJoKysymyksenAikana) {
  Paaikkuna();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  const int k = Lisaa_Kilpailija(sarja, 112, "Testi", 0);
  ASSERT_GE(k, 0);
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamera_.c_str());
  Maalikamera_Ajanotto = 0;
  Maalikamera_Odotus = 20;
  const std::string lif = kamera_ + "/era.lif";
  std::ofstream(lif, std::ios::binary) << std::to_string(sarja) + ",1,1,100m,,,,,,12:00:00\r\n"
                                       << "1,112,3,Virtanen,Ville,,11.23\r\n";
  Hidas_Vastaaja vastaaja;
  vastaaja.ennen = [&] { EXPECT_TRUE(Odota_Ehtoa([&] { return Lif_On_Luettu(lif); }, 60000)); };
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, MAALIKAMERASIVU_KAYNNISTA);
    ASSERT_EQ(vastaaja.Texts(), std::vector<std::string>{"Aikojen luku taustatyönä aloitettu"});
    EXPECT_TRUE(Valittu(sivu, MAALIKAMERASIVU_AJANOTTO));
    pftest::Click(sivu, MAALIKAMERASIVU_PYSAYTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Maalikamera_Ajanotto, 1);
  const std::vector<Kirjattu_Viesti> maalit = Ikkunan_Viestit(paaikkuna_, WM_AIKA_KILPAILIJALLE);
  ASSERT_EQ(maalit.size(), 1u);
  EXPECT_EQ(maalit[0].wParam, (static_cast<WPARAM>('C') << 16) | static_cast<WPARAM>(k));
  EXPECT_EQ(maalit[0].lParam, 43211230);  // 12:00:00 + 11.23
}

}  // namespace
