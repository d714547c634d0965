// The settings sheet's page "PDF tulostus": the [pdf_line] settings of the
// start lists drawn into PDF files.
#include "frame/asetussivu_pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The buffer starts empty and holds 299 characters and the terminator, so longer field text comes
// back cut, not overrun.
std::string Teksti(HWND sivu, int id) {
  char teksti[300] = "";
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return teksti;
}

// Reads the settings file, not a variable of the program. The fallback "<ei>" tells a key that was
// not written from one written with an empty value.
std::string Asetus(const char* avain) {
  char arvo[300] = "";
  GetPrivateProfileString("pdf_line", avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

// With no selection LB_GETCURSEL gives LB_ERR, returned here as "<ei>", so that a test can compare
// one string for both outcomes. LB_GETTEXT takes no buffer length: a printer name must fit in 300
// bytes.
std::string Valittu_Tulostin(HWND sivu) {
  const LRESULT i = SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_GETCURSEL, 0, 0);
  if (i == LB_ERR) return "<ei>";
  char nimi[300] = "";
  SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(nimi));
  return nimi;
}

// Drives the real settings sheet. Sivulla registers a script for the dialog, then opens the sheet,
// and the script runs while the sheet is up, so a script has to close it with OK or Cancel.
// Afterwards the test body checks the settings file and the globals.
class Pdfsivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    pftest::OfferPdfPrinter(true);
    ikkuna_ = Luo_Testi_Ikkuna("PdfsivunIkkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(ikkuna_, nullptr);
    // Both globals are remembered before they are overwritten below, since TearDown puts these
    // copies back for the tests that follow.
    asetussivu_ = asetussivu;
    tallessa_ = asetukset_tallessa;
    asetussivu = ASETUSSIVU_PDF;
    // Starts as "saved", so that a drop to 0 after Apply and an unchanged 1 after Cancel can be
    // told apart.
    asetukset_tallessa = 1;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // TearDown runs also when the ASSERT in SetUp has failed, and then there is no window to
    // destroy.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    asetussivu = asetussivu_;
    asetukset_tallessa = tallessa_;
    Kisatesti::TearDown();
  }
  void Sivulla(const std::function<void(HWND arkki, HWND sivu)>& skripti) {
    bool ajettu = false;
    pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
      const HWND sivu = PropSheet_IndexToHwnd(arkki, ASETUSSIVU_PDF);
      // ASSERT returns from the lambda alone. The flag is set after it, so a missing page fails
      // here and again at the check after the sheet.
      ASSERT_NE(sivu, nullptr);
      ajettu = true;
      skripti(arkki, sivu);
    });
    Nayta_Asetusarvot(ikkuna_);
    // Without this a sheet that did not open would pass, as the expectations inside the script
    // would not have run.
    EXPECT_TRUE(ajettu);
  }

  HWND ikkuna_ = nullptr;

 private:
  int asetussivu_ = 0;
  int tallessa_ = 0;
};

}  // namespace

TEST_F(Pdfsivu, ShowsTheDefaultsAndTheDefaultPrinterIsThePdfPrinter) {
  Sivulla([&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, PDF_MARGINAALI), "20");
    EXPECT_EQ(Teksti(sivu, PDF_YLARIVI), "0");
    EXPECT_EQ(Teksti(sivu, PDF_KIRJASIN), "Courier New");
    EXPECT_EQ(Teksti(sivu, PDF_KOKO), "10");
    EXPECT_EQ(Teksti(sivu, PDF_KANSIO), std::string(kansio));
    EXPECT_EQ(IsDlgButtonChecked(sivu, PDF_SEURA), BST_CHECKED);
    EXPECT_EQ(Valittu_Tulostin(sivu), PDF_PRINTER_NAME);
    pftest::Pump();
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_pdf").empty());
    pftest::Click(arkki, IDCANCEL);
  });
  // The page showed 10 and a chosen printer, yet after Cancel neither key exists: defaults on show
  // are not written.
  EXPECT_EQ(Asetus("pdf_size"), "<ei>");
  EXPECT_EQ(Asetus("pdf_laite"), "<ei>");
  EXPECT_EQ(asetukset_tallessa, 1);
}

TEST_F(Pdfsivu, ApplyWritesEverySetting) {
  std::filesystem::create_directory(Polku("pdft"));
  // The answers are queued before the sheet opens, and the clicks below take them in order: the
  // first colour goes to the even lines, the second to the odd.
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueColour(RGB(0x10, 0x20, 0x30));
  vastaaja.QueueColour(RGB(0xA0, 0xB0, 0xC0));
  vastaaja.QueueFont("DejaVu Sans Mono", 14, 400);
  vastaaja.QueueFile(Polku("pdft/mika.pdf"));
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, PDF_MARGINAALI, "30");
    pftest::TypeText(sivu, PDF_YLARIVI, "5");
    pftest::Click(sivu, PDF_PARILLINEN);
    pftest::Click(sivu, PDF_PARITON);
    pftest::Click(sivu, PDF_VAIHDA);
    EXPECT_EQ(Teksti(sivu, PDF_KIRJASIN), "DejaVu Sans Mono");
    EXPECT_EQ(Teksti(sivu, PDF_KOKO), "14");
    pftest::Click(sivu, PDF_SELAA);
    EXPECT_EQ(Teksti(sivu, PDF_KANSIO), Polku("pdft") + "/");
    // The box is checked by default, so one click clears it and "0" is saved.
    pftest::Click(sivu, PDF_SEURA);
    pftest::Click(arkki, ID_APPLY_NOW);
    EXPECT_EQ(asetukset_tallessa, 0);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Asetus("pdf_margin"), "30");
  EXPECT_EQ(Asetus("pdf_start"), "5");
  // A COLORREF keeps red in its lowest byte, so RGB(0x10, 0x20, 0x30) is saved as 0x302010, blue
  // first.
  EXPECT_EQ(Asetus("pdf_color_even"), "0x302010");
  EXPECT_EQ(Asetus("pdf_color_odd"), "0xC0B0A0");
  EXPECT_EQ(Asetus("pdf_font"), "DejaVu Sans Mono");
  EXPECT_EQ(Asetus("pdf_size"), "14");
  EXPECT_EQ(Asetus("pdf_kansio"), Polku("pdft") + "/");
  // The script does not touch the printer list; the printer selected at opening is what gets
  // saved.
  EXPECT_EQ(Asetus("pdf_laite"), PDF_PRINTER_NAME);
  EXPECT_EQ(Asetus("pdf_seuramukana"), "0");
}

// A printer the system does not have stays in the settings until one is chosen.
TEST_F(Pdfsivu, UnknownPrinterIsKeptWhenNoneIsChosen) {
  WritePrivateProfileString("pdf_line", "pdf_laite", "Kadonnut Tulostin", ini_polku);
  // A negative size has to pass through unchanged: shown as "-3" and written back as "-3", neither
  // clamped nor replaced by the default 10.
  WritePrivateProfileString("pdf_line", "pdf_size", "-3", ini_polku);
  Sivulla([&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valittu_Tulostin(sivu), "<ei>");
    EXPECT_EQ(Teksti(sivu, PDF_KOKO), "-3");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Asetus("pdf_laite"), "Kadonnut Tulostin");
  EXPECT_EQ(Asetus("pdf_size"), "-3");
}
