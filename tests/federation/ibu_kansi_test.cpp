// Biathlon result files: the classes chosen in the dialog, one file each.
#include "federation/ibu_kansi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "federation/liittokomennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// Answers as the scripted responder and notes the status line as it was
// when the beep sounded.
class Vastaaja : public pftest::ScriptedResponder {
 public:
  // The status text is copied before the base class gives its answer, because the run goes on
  // afterwards and overwrites that line: in the missing athletes test it reads "2 athletes not
  // exist in IBU-DB, total 3" at the beep and "Tehty rivejä 3 kpl" at the end. Other prompts, and
  // beeps while dialogi is null, leave tilat unchanged.
  PromptAnswer Answer(const Prompt& prompt) override {
    if (prompt.kind == PromptKind::Beep && dialogi != nullptr) {
      char t[128] = {};
      GetDlgItemText(dialogi, IBUK_TILA, t, sizeof t);
      tilat.push_back(t);
    }
    return ScriptedResponder::Answer(prompt);
  }
  // Set by Avaa just before the script runs and cleared right after it.
  HWND dialogi = nullptr;
  // One entry for each beep sounded while a script runs, oldest first.
  std::vector<std::string> tilat;
};

// Fixture for the IBU_KANSI dialog. The tests add classes with Luokka and athletes with Ampuja,
// write the list with Lista, then drive the dialog through Avaa. The beep and class selection
// settings are globals that outlive a test, so SetUp saves them and TearDown puts them back.
class IbuKansi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Nollaa_Urheilijalistan_Asetukset();
    taajuus_ = Beep_taajuus;
    kesto_ = Beep_kesto;
    // A value the tests can recognise: the beep prompt carries the frequency in its flags, where
    // 770 is checked.
    Beep_taajuus = 770;
    Beep_kesto = 500;
    sarjalajit_ = sarjalajien_valinta;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    // The Class text of entry 0 is the race part of the file name: "SM 2024" with class "M 20"
    // gives "IBU_SM 2024_M 20.xml".
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SM 2024", sizeof sarjat[0].Class);
    // Must be the same path that Lista writes, since the dialog gets only this entry to find the
    // list by.
    WritePrivateProfileString("IBULIST", "filename", Polku("ibulist.csv").c_str(), ini_polku);
    WritePrivateProfileString("FIS_LIVE", "Kansio", Kansio().c_str(), ini_polku);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Beep_taajuus = taajuus_;
    Beep_kesto = kesto_;
    sarjalajien_valinta = sarjalajit_;
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  // The IBU list with these IBU ids.
  void Lista(const std::vector<const char*>& koodit) {
    std::string sisalto = "Sex;IBUid;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
    // Every row has the same names, SUKU and Etu. A name in the XML therefore shows whether it was
    // taken from the list or from the race.
    for (const char* k : koodit) sisalto += std::string("M;") + k + ";SUKU;Etu;01.01.2004;FIN;g;h;i;j;k;l;Seura;\r\n";
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("ibulist.csv"), sisalto));
  }
  // Returns the index into sarjat, which is also the offset of the class's tick box from
  // SVALINTA_RUUDUT. The position in the display comes from jarjestys, not from the order in which
  // classes are created.
  int Luokka(const char* koodi, int jarjestys, bool valmis = true) {
    const int s = Tee_Testisarja(koodi);
    sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys);
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    if (valmis) sarjat[s].LiputA |= SARJA_A_VALMIS;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  // The times are in thousandths of a second. Every athlete starts at 36000000, which is 10:00:00,
  // and the finish is start plus result, so Totaltime agrees with the two clock times.
  void Ampuja(int sarja, int numero, const char* nimi, std::int32_t tulos, const char* koodi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    ASSERT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    Kopioi_Teksti_Kenttaan(p->Fiscode, koodi, sizeof p->Fiscode);
    ++sarjat[sarja].Athletes;
  }
  // Runs skripti inside the open dialog. The ajettu flag makes the test fail if the dialog never
  // comes up; without it the checks inside the script would be skipped unnoticed.
  void Avaa(const std::function<void(HWND)>& skripti) {
    bool ajettu = false;
    pftest::OnDialog("IBU_KANSI", [&](HWND d) {
      ajettu = true;
      vastaaja_.dialogi = d;
      skripti(d);
      vastaaja_.dialogi = nullptr;
    });
    Avaa_Ibu_Kansi(nullptr, 40662, 0, 0);
    EXPECT_TRUE(ajettu);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // Returns copies in the order shown, so the result stays valid after shown is cleared.
  std::vector<Prompt> Kyselyt(PromptKind laji) const {
    std::vector<Prompt> k;
    for (const Prompt& p : vastaaja_.shown)
      if (p.kind == laji) k.push_back(p);
    return k;
  }
  bool On(const std::string& nimi) const { return std::filesystem::exists(Polku(nimi)); }
  static bool Ruksattu(HWND d, int sarja) { return IsDlgButtonChecked(d, SVALINTA_RUUDUT + sarja) == BST_CHECKED; }
  Vastaaja vastaaja_;
  std::uint16_t taajuus_ = 0;
  std::int16_t kesto_ = 0;
  int sarjalajit_ = 0;
};

// N 20 is created second but has display order 1, so its name is the one proposed in the single
// save dialog. M 20 then goes to the same folder without a question.
TEST_F(IbuKansi, OneFilePerClassInDisplayOrderOnlyTheFirstAskedFor) {
  Lista({"1001", "1002", "2001", "2002", "2003"});
  const int m = Luokka("M 20", 2);
  const int n = Luokka("N 20", 1);
  Ampuja(m, 1, "Aamu Rinne", 1800000, "1001");
  Ampuja(m, 2, "Bertil Koski", 1850000, "1002");
  Ampuja(n, 11, "Cecilia Laine", 1900000, "2001");
  Ampuja(n, 12, "Daria Mäki", 1950000, "2002");
  Ampuja(n, 13, "Eeva Salo", 1990000, "2003");
  // Classes without athletes are passed over without a file.
  int jarjestys = 3;
  // The eleven empty classes get display orders 3 to 13. They are ticked along with the others,
  // yet cause no prompt.
  for (const char* koodi : {"M", "N", "M 17", "N 17", "M 35", "N 35", "M 50", "N 50", "M 60", "N 60", "M 70"})
    Luokka(koodi, jarjestys++);
  WritePrivateProfileString("FIS_LIVE", "Kansio", "", ini_polku);  // the working folder
  vastaaja_.QueueFile(Polku("IBU_SM 2024_N 20.xml"));
  Avaa([&](HWND d) {
    pftest::Click(d, SVALINTA_KAIKKI);
    EXPECT_TRUE(Ruksattu(d, m));
    EXPECT_TRUE(Ruksattu(d, n));
    pftest::Click(d, IBUK_TULOSTA);
    // 2 is the number of athletes in M 20, the last class written. N 20 has 3, and the two
    // together have 5.
    EXPECT_EQ(Teksti(d, IBUK_TILA), "Tehty rivejä 2 kpl");
    pftest::SavePicture(d, "ibu_kansi");
  });
  const std::vector<Prompt> kyselyt = Kyselyt(PromptKind::SaveFile);
  ASSERT_EQ(kyselyt.size(), 1u);
  EXPECT_EQ(kyselyt[0].text, "IBU_SM 2024_N 20.xml");
  EXPECT_EQ(kyselyt[0].caption, "Minne XML tehdään");
  EXPECT_TRUE(Kyselyt(PromptKind::Beep).empty());
  EXPECT_TRUE(On("IBU_SM 2024_N 20.xml"));
  EXPECT_TRUE(On("IBU_SM 2024_M 20.xml"));
  char kansio_[300] = {};
  GetPrivateProfileString("FIS_LIVE", "Kansio", "", kansio_, sizeof kansio_, ini_polku);
  // The setting was emptied before the run, so the folder found here was stored by the run itself,
  // from the file chosen in the save dialog.
  EXPECT_EQ(std::filesystem::path(kansio_), std::filesystem::path(Polku("")));
}

TEST_F(IbuKansi, FileNameOfRaceIdAndClassCodeInSafeCharacters) {
  Lista({"1001"});
  // Slash, colon, full stop and asterisk each become one underscore, while blanks, letters and
  // digits stay. In the last case ".." gives two and "*" one, which with the two separators makes
  // five underscores after IBU.
  const struct { const char* kisa; const char* sarja; const char* nimi; } tapaukset[] = {
      {"SM 2024", "M 20", "IBU_SM 2024_M 20.xml"},
      {"SM/24:B", "H.21", "IBU_SM_24_B_H_21.xml"},
      {"..", "*", "IBU_____.xml"},
  };
  int jarjestys = 0;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    ++jarjestys;
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, t.kisa, sizeof sarjat[0].Class);
    const int s = Luokka(t.sarja, jarjestys);
    ASSERT_GT(s, 0);
    // Makes sure the code was stored unchanged, so that the file name is tested against the
    // characters in the table.
    ASSERT_EQ(Kentan_Teksti(sarjat[s].Class, sizeof sarjat[s].Class), t.sarja);
    Ampuja(s, jarjestys, "Aamu Rinne", 1800000, "1001");
    vastaaja_.shown.clear();
    // Only the proposed name matters here, so the save dialog is cancelled and no file is needed.
    vastaaja_.QueueCancel();
    Avaa([&](HWND d) {
      // Ticks this case's class alone. The classes of the earlier cases are still there, and
      // marking all would include them.
      pftest::Click(d, SVALINTA_RUUDUT + s);
      pftest::Click(d, IBUK_TULOSTA);
    });
    const std::vector<Prompt> kyselyt = Kyselyt(PromptKind::SaveFile);
    ASSERT_EQ(kyselyt.size(), 1u);
    EXPECT_EQ(kyselyt[0].text, t.nimi);
    EXPECT_EQ(std::filesystem::path(kyselyt[0].folder), std::filesystem::path(Polku("")));
  }
}

TEST_F(IbuKansi, CancelInTheSaveDialogEndsTheRun) {
  Lista({"1001", "2001"});
  const int m = Luokka("M 20", 1);
  const int n = Luokka("N 20", 2);
  Ampuja(m, 1, "Aamu Rinne", 1800000, "1001");
  Ampuja(n, 11, "Cecilia Laine", 1900000, "2001");
  vastaaja_.QueueCancel();
  Avaa([&](HWND d) {
    pftest::Click(d, SVALINTA_KAIKKI);
    pftest::Click(d, IBUK_TULOSTA);
    EXPECT_EQ(Teksti(d, IBUK_TILA), "");
  });
  // One prompt for two ticked classes: after the cancel N 20 is neither asked for nor written.
  EXPECT_EQ(Kyselyt(PromptKind::SaveFile).size(), 1u);
  EXPECT_FALSE(On("IBU_SM 2024_M 20.xml"));
  EXPECT_FALSE(On("IBU_SM 2024_N 20.xml"));
}

TEST_F(IbuKansi, AthletesMissingFromTheListAreReportedInRedAndTheFileIsWritten) {
  Lista({"1002"});
  const int m = Luokka("M 20", 1);
  Ampuja(m, 1, "Aamu Rinne", 1800000, "1001");
  Ampuja(m, 2, "Bertil Koski", 1850000, "1002");
  Ampuja(m, 3, "Kalle Kolmas", 1870000, "1003");
  // Answers are queued in the order of the prompts: the beep about missing athletes comes before
  // the save dialog.
  vastaaja_.Queue(IDOK);  // the beep
  vastaaja_.QueueFile(Polku("IBU_SM 2024_M 20.xml"));
  COLORREF kehys = 0;
  Avaa([&](HWND d) {
    pftest::Click(d, SVALINTA_KAIKKI);
    pftest::Click(d, IBUK_TULOSTA);
    const RECT r = pftest::RectIn(GetDlgItem(d, IBUK_TILA), d);
    // Samples the middle of the status field's top edge, where its frame is drawn. It has to be
    // read inside the script, while the window exists.
    kehys = pftest::BackingPixel(d, (r.left + r.right) / 2, r.top);
    EXPECT_EQ(Teksti(d, IBUK_TILA), "Tehty rivejä 3 kpl");
  });
  ASSERT_EQ(vastaaja_.tilat.size(), 1u);
  EXPECT_EQ(vastaaja_.tilat[0], "2 athletes not exist in IBU-DB, total 3");
  const std::vector<Prompt> piippaukset = Kyselyt(PromptKind::Beep);
  ASSERT_EQ(piippaukset.size(), 1u);
  EXPECT_EQ(piippaukset[0].flags, 770u);
  // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red.
  EXPECT_EQ(kehys, COLORREF{0x0000FF});
  EXPECT_TRUE(On("IBU_SM 2024_M 20.xml"));
  std::ifstream f(Polku("IBU_SM 2024_M 20.xml"), std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The listed athlete's names come from the list, the others' from the race.
  EXPECT_NE(xml.find("<Rank>2</Rank><Bib>2</Bib><Competitor><Fiscode>1002</Fiscode><Lastname>SUKU</Lastname>"
                     "<Firstname>Etu</Firstname>"),
            std::string::npos);
  EXPECT_NE(xml.find("<Rank>1</Rank><Bib>1</Bib><Competitor><Fiscode>1001</Fiscode><Lastname>RINNE</Lastname>"
                     "<Firstname>Aamu</Firstname>"),
            std::string::npos);
  // The third athlete's result: 1870000 thousandths are 1870 seconds, or 31 minutes 10 seconds.
  EXPECT_NE(xml.find("<Totaltime>31:10.0</Totaltime>"), std::string::npos);
}

TEST_F(IbuKansi, NothingTickedWritesNothing) {
  Lista({"1001"});
  const int m = Luokka("M 20", 1);
  Ampuja(m, 1, "Aamu Rinne", 1800000, "1001");
  Avaa([&](HWND d) {
    pftest::Click(d, SVALINTA_KAIKKI);
    // Here this button removes the tick that the previous one set, so the run starts with no class
    // chosen and shows no prompt at all.
    pftest::Click(d, SVALINTA_JOKAINEN);
    EXPECT_FALSE(Ruksattu(d, m));
    pftest::Click(d, IBUK_TULOSTA);
    EXPECT_EQ(Teksti(d, IBUK_TILA), "Tehty rivejä 0 kpl");
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(IbuKansi, MarkingButtonsFollowTheCompleteFlag) {
  const int valmis = Luokka("M 20", 1);
  const int kesken = Luokka("N 20", 2, false);
  Avaa([&](HWND d) {
    pftest::Click(d, SVALINTA_VALMIIT);
    EXPECT_TRUE(Ruksattu(d, valmis));
    EXPECT_FALSE(Ruksattu(d, kesken));
    pftest::Click(d, SVALINTA_KAIKKI);
    EXPECT_TRUE(Ruksattu(d, kesken));
    // This button takes ticks away from unfinished classes and leaves the finished ones alone.
    // Both boxes must be ticked beforehand, which is why SVALINTA_KAIKKI is clicked first.
    pftest::Click(d, SVALINTA_KESKEN);
    EXPECT_TRUE(Ruksattu(d, valmis));
    EXPECT_FALSE(Ruksattu(d, kesken));
  });
}

}  // namespace
