// The About box and the version texts the other subsystems read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "frame/komennot.h"
#include "frame/tietoja.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/version.h"
#include "platform/window.h"
#include "racedata/versiotiedot.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"

namespace {

// Checks the version-text functions and the About box against system data the tests choose
// themselves: version resource entries, os-release text, kernel name, memory figures and build
// time. A test sets these through pftest, then calls a function directly or opens the dialog with
// a script that reads its controls. The script has to be registered before the dialog opens,
// because the opening call returns only when the dialog has ended. The replaced services and
// windows_versio outlive a single test, so the fixture puts them back. A message box that a test
// expects must be cleared from the responder's list before the test ends.
const char UBUNTU[] =
    "PRETTY_NAME=\"Ubuntu 24.04.1 LTS\"\n"
    "NAME=\"Ubuntu\"\n"
    "VERSION_ID=\"24.04\"\n"
    "VERSION=\"24.04.1 LTS (Noble Numbat)\"\n";

// The version services and windows_versio as the test found them, whatever it does.
class Tietoja : public ::testing::Test {
 protected:
  void SetUp() override {
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    aiempi_versio_ = windows_versio;
  }
  // The text streamed after the emptiness check is evaluated only when the check fails, so front()
  // is not called on an empty list.
  void TearDown() override {
    pftest::ClearDialogScripts();
    pftest::ResetVersionServices();
    windows_versio = aiempi_versio_;
    // A box no test answered is a failure, never a wait.
    EXPECT_TRUE(vastaaja.shown.empty()) << vastaaja.shown.front().caption << ": " << vastaaja.shown.front().text;
  }

  // The buffer holds 299 characters and the terminator; a longer control text comes back cut.
  static std::string Teksti(HWND dialogi, int tunnus) {
    char teksti[300] = "";
    GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
    return teksti;
  }

  // Opens the box; the script sees it filled, then OK is pressed. What the dialog ended with.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("AboutBox", [skripti = std::move(skripti)](HWND dlg) {
      skripti(dlg);
      // The button posts the close: the dialog ends when the post is handled.
      pftest::Click(dlg, IDOK);
      pftest::Pump();
    });
    return DialogBoxParam(GetModuleHandle(nullptr), "AboutBox", nullptr, DlgAboutBox, 0);
  }

  // As a member it outlives TearDown, which still reads the list of shown boxes.
  pftest::ScriptedResponder vastaaja;
  double aiempi_versio_ = 0;
};

TEST_F(Tietoja, TuoteversioVersioresurssista) {
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  char versio[VERSIOTEKSTIN_KOKO] = "ennallaan";
  // The result is the length of the copied text, not the major version: both are 5 here, and the
  // hundred nines below tell them apart.
  EXPECT_EQ(Anna_Tuoteversio(versio), 5);
  EXPECT_STREQ(versio, "5.2.1");
  // A long entry is cut to the room callers give.
  pftest::SetProgramVersionEntry("ProductVersion", std::string(100, '9'));
  // One byte of the room goes to the terminator.
  EXPECT_EQ(Anna_Tuoteversio(versio), VERSIOTEKSTIN_KOKO - 1);
  EXPECT_EQ(std::strlen(versio), static_cast<size_t>(VERSIOTEKSTIN_KOKO - 1));
}

TEST_F(Tietoja, TuoteversioPuuttuuJaTulosJaaEnnalleen) {
  // Two ways to have no version: the whole resource is gone, or only its ProductVersion entry.
  // Both give -1 and leave the caller's buffer alone.
  const struct {
    bool resurssi_puuttuu;
  } tapaukset[] = {{true}, {false}};
  for (const auto& t : tapaukset) {
    // Without this the missing resource of the first round would still hold in the second, and the
    // missing entry would not be tested.
    pftest::ResetVersionServices();
    if (t.resurssi_puuttuu) pftest::SetProgramVersionMissing(true);
    else pftest::SetProgramVersionEntry("ProductVersion", std::nullopt);
    char versio[VERSIOTEKSTIN_KOKO] = "ennallaan";
    EXPECT_EQ(Anna_Tuoteversio(versio), -1) << t.resurssi_puuttuu;
    EXPECT_STREQ(versio, "ennallaan");
  }
}

TEST_F(Tietoja, VersiotietoPuuttuvastaOnKysymysmerkit) {
  pftest::SetProgramVersionEntry("SpecialBuild", std::nullopt);
  pftest::SetProgramVersionEntry("PrivateBuild", std::string(""));
  struct Tapaus {
    const char* nimi;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {"ProductName", "Vantra"}, {"SpecialBuild", "??"}, {"PrivateBuild", "??"}, {"EiTallaista", "??"}};
  for (const Tapaus& t : tapaukset) {
    char teksti[64] = "ennallaan";
    // The result tells whether the resource was found, not the entry: an absent or empty entry
    // still gives 1, with question marks as the text.
    EXPECT_EQ(Anna_Versiotieto(t.nimi, teksti, sizeof teksti), 1) << t.nimi;
    EXPECT_STREQ(teksti, t.teksti) << t.nimi;
  }
  // Four bytes take "Van" and the terminator; a cut text still counts as found.
  char pieni[4] = "";
  EXPECT_EQ(Anna_Versiotieto("ProductName", pieni, sizeof pieni), 1);
  EXPECT_STREQ(pieni, "Van");
  pftest::SetProgramVersionMissing(true);
  char teksti[64] = "ennallaan";
  EXPECT_EQ(Anna_Versiotieto("ProductName", teksti, sizeof teksti), 0);
  EXPECT_STREQ(teksti, "ennallaan");
}

TEST_F(Tietoja, JarjestelmanNimiJaVersio) {
  struct Tapaus {
    const char* os_release;
    const char* ydin;
    const char* teksti;
  };
  // The text is the NAME, then ", Version " and the VERSION. With an empty os-release the kernel's
  // name and release take their places.
  const Tapaus tapaukset[] = {
      {UBUNTU, "6.8.0-45-generic", "Ubuntu, Version 24.04.1 LTS (Noble Numbat)"},
      // Version 12 of this system is not Windows 10.
      {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\n", "6.1.0",
       "Debian GNU/Linux, Version 12 (bookworm)"},
      {"", "6.8.0-45-generic", "Linux, Version 6.8.0-45-generic"},
  };
  for (const Tapaus& t : tapaukset) {
    pftest::SetRunningSystem(t.os_release, "Linux", t.ydin);
    char teksti[128] = "";
    EXPECT_EQ(Anna_Windows_Versio(teksti, sizeof teksti), static_cast<int>(std::strlen(t.teksti)));
    EXPECT_STREQ(teksti, t.teksti);
  }
  // Seven bytes hold the six letters of "Ubuntu" and the terminator, and the result is the length
  // after the cut.
  char lyhyt[7] = "";
  pftest::SetRunningSystem(UBUNTU, "Linux", "6.8.0");
  EXPECT_EQ(Anna_Windows_Versio(lyhyt, sizeof lyhyt), 6);
  EXPECT_STREQ(lyhyt, "Ubuntu");
  // Nothing known of the system: the empty text.
  pftest::SetRunningSystem("", "", "");
  // Unlike the version resource functions, this one overwrites the old text even when it finds
  // nothing.
  char tyhja[32] = "vanha";
  EXPECT_EQ(Anna_Windows_Versio(tyhja, sizeof tyhja), 0);
  EXPECT_STREQ(tyhja, "");
}

TEST_F(Tietoja, VersionumeroJarjestelmanVersionAlusta) {
  struct Tapaus {
    const char* os_release;
    const char* ydin;
    int kokonaiset;
    double luku;
  };
  // The whole part is returned and the full number goes to windows_versio: 24.04 gives 24. Arch
  // has no VERSION, so the kernel release is read, and "6.8.1-arch1-1" stops at the second dot as
  // 6.8.
  const Tapaus tapaukset[] = {
      {UBUNTU, "6.8.0", 24, 24.04},
      {"NAME=Debian\nVERSION=\"12 (bookworm)\"\n", "6.1.0", 12, 12.0},
      {"NAME=Arch\n", "6.8.1-arch1-1", 6, 6.8},
  };
  for (const Tapaus& t : tapaukset) {
    // Zeroed so that a round which stores nothing cannot pass on the number of the round before.
    windows_versio = 0;
    pftest::SetRunningSystem(t.os_release, "Linux", t.ydin);
    EXPECT_EQ(Anna_Windowsin_Versionumero(), t.kokonaiset) << t.os_release;
    EXPECT_DOUBLE_EQ(windows_versio, t.luku) << t.os_release;
  }
  // Without the system's version the number kept before stays.
  windows_versio = 7.5;
  pftest::SetRunningSystem("", "", "");
  // The kept 7.5 is returned as its whole part.
  EXPECT_EQ(Anna_Windowsin_Versionumero(), 7);
  EXPECT_DOUBLE_EQ(windows_versio, 7.5);
  // A leading number too big to be a version is none.
  pftest::SetRunningSystem("NAME=Outo\nVERSION=\"99999999999999999999.5\"\n", "Linux", "x");
  EXPECT_EQ(Anna_Windowsin_Versionumero(), 7);
  EXPECT_DOUBLE_EQ(windows_versio, 7.5);
  windows_versio = 0;
  // Neither the VERSION nor the kernel release "x" starts with a number, so the zero set above
  // stays.
  pftest::SetRunningSystem("NAME=Outo\nVERSION=\"ei numeroa\"\n", "Linux", "x");
  EXPECT_EQ(Anna_Windowsin_Versionumero(), 0);
  EXPECT_DOUBLE_EQ(windows_versio, 0.0);
}

TEST_F(Tietoja, LaatikkoNayttaaVersiotMuistinJaJarjestelman) {
  // The box shows the free amount in units of 1024 bytes, so the factor cancels out and 8000000 is
  // displayed.
  pftest::SetMemoryStatus(37, SIZE_T{16000000} * 1024, SIZE_T{8000000} * 1024);
  pftest::SetBuildTime("Jun 12 2026", "09:00:00");
  pftest::SetRunningSystem(UBUNTU, "Linux", "6.8.0");
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  pftest::SetProgramVersionEntry("SpecialBuild", std::nullopt);
  pftest::SetProgramVersionEntry("LegalTrademarks", std::string(""));
  // The checks inside the script count only if it runs; this flag proves that it did.
  bool nahty = false;
  EXPECT_EQ(Avaa([&](HWND d) {
              nahty = true;
              char otsikko[80] = "";
              GetWindowText(d, otsikko, sizeof otsikko);
              EXPECT_STREQ(otsikko, "(6) Tulospalveluohjelman tietoja");
              EXPECT_EQ(Teksti(d, TIETOJA_PRODUCTNAME), "Vantra");
              EXPECT_EQ(Teksti(d, TIETOJA_PRODUCTVERSION), "5.2.1");
              EXPECT_EQ(Teksti(d, TIETOJA_COMPANYNAME), "Vantra");
              // A missing or empty entry leaves the static showing its name.
              EXPECT_EQ(Teksti(d, TIETOJA_SPECIALBUILD), "SpecialBuild");
              EXPECT_EQ(Teksti(d, TIETOJA_LEGALTRADEMARKS), "LegalTrademarks");
              // This field shows the build date and time, joined by two spaces.
              EXPECT_EQ(Teksti(d, TIETOJA_PRIVATEBUILD), "Jun 12 2026  09:00:00");
              EXPECT_EQ(Teksti(d, TIETOJA_MUISTI), "37 % muistista käytössä, vapaana 8000000 Ktavua.");
              EXPECT_EQ(Teksti(d, TIETOJA_JARJESTELMA), "Ubuntu, Version 24.04.1 LTS (Noble Numbat)");
              pftest::SavePicture(d, "tietoja.png");
            }),
            1);
  EXPECT_TRUE(nahty);
}

TEST_F(Tietoja, OkJaPeruutusSulkevat) {
  EXPECT_EQ(Avaa([](HWND) {}), 1);
  // Esc is the cancel: the box has no button of its own for it.
  pftest::OnDialog("AboutBox", [](HWND d) {
    pftest::PressKey(d, VK_ESCAPE);
    pftest::Pump();
  });
  // Esc ends the box with the same 1 as OK, so the result does not tell them apart.
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "AboutBox", nullptr, DlgAboutBox, 0), 1);
}

TEST_F(Tietoja, KomentoAvaaLaatikon) {
  Komentokasittelija kasittelija = nullptr;
  // Finds the handler in the main window's own command table, so the test also proves that 1001 is
  // wired to the box.
  for (int i = 0; i < paaikkunan_komentotaulu.riveja; ++i)
    if (paaikkunan_komentotaulu.rivit[i].komento == 1001) kasittelija = paaikkunan_komentotaulu.rivit[i].kasittelija;
  ASSERT_NE(kasittelija, nullptr);
  pftest::SetMemoryStatus(37, SIZE_T{16000000} * 1024, SIZE_T{8000000} * 1024);
  std::string muisti;
  pftest::OnDialog("AboutBox", [&](HWND d) {
    // Read before the click, since the control is gone once the dialog has closed.
    muisti = Teksti(d, TIETOJA_MUISTI);
    pftest::Click(d, IDOK);
    pftest::Pump();
  });
  // The handler returns 0, not the 1 the dialog ends with.
  EXPECT_EQ(kasittelija(nullptr, 1001, 1001, 0), 0);
  EXPECT_EQ(muisti, "37 % muistista käytössä, vapaana 8000000 Ktavua.");
}

TEST_F(Tietoja, IlmanVersioresurssiaKerrotaanVirhe) {
  pftest::SetProgramVersionMissing(true);
  // Memory figures are available, so the empty memory text below shows that filling stopped at the
  // missing resource.
  pftest::SetMemoryStatus(37, SIZE_T{16000000} * 1024, SIZE_T{8000000} * 1024);
  // The answer to the error box has to be waiting before the dialog opens.
  vastaaja.Queue(IDOK);
  std::string nimi, muisti;
  EXPECT_EQ(Avaa([&](HWND d) {
              nimi = Teksti(d, TIETOJA_PRODUCTNAME);
              muisti = Teksti(d, TIETOJA_MUISTI);
            }),
            1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Versioninfo");
  EXPECT_EQ(vastaaja.shown[0].text, SystemErrorText(ERROR_RESOURCE_TYPE_NOT_FOUND));
  // This box was expected; left in the list it would fail the check in TearDown.
  vastaaja.shown.clear();
  // Nothing else is filled.
  EXPECT_EQ(nimi, "ProductName");
  EXPECT_EQ(muisti, "");
}

}  // namespace
