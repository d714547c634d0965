// Printing: the print dialog through the responder, printer device contexts,
// documents into PDF files and the sheets they leave.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"
#include "temp_folder.h"

namespace {

// Pages of a PDF file: its page objects ("/Type /Page", not "/Pages").
int PdfPages(const std::string& pdf) {
  int pages = 0;
  // "/Type /Page" is also the start of "/Type /Pages", so each hit is compared again over 12
  // characters and the page tree node is left out. One "/Type /Pages" and two "/Type /Page" give
  // 2.
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

// Owns what the print dialog hands out: the two global blocks in pd and the device context in dc.
// A test that leaves its results in these fields need not free them.
class PrintTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The offer is a setting outside the fixture that some tests switch off, so it is set before
    // each test and again in TearDown.
    pftest::OfferPdfPrinter(true);
  }
  void TearDown() override {
    // Each handle can still be null, since some tests never get a printer or ask for no device
    // context.
    if (dc) DeleteDC(dc);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    pftest::OfferPdfPrinter(true);
    TempFolderTest::TearDown();
  }
  // The default printer with its device context.
  void ChooseDefault() {
    pd = PRINTDLG{};
    pd.lStructSize = sizeof pd;
    // PD_RETURNDEFAULT answers without showing a dialog and demands that both block handles are
    // null, hence the fresh PRINTDLG. Call this once per test: a second call would drop the
    // handles of the first. A failed ASSERT here leaves this helper but not the test that called
    // it.
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&pd));
    dc = pd.hDC;
    ASSERT_NE(dc, nullptr);
  }
  PRINTDLG pd{};
  HDC dc = nullptr;
};

TEST_F(PrintTest, DefaultPrinterIsThePdfPrinterAt600DpiOnA4) {
  ChooseDefault();
  auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->dmSize, 156);
  EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "PDF-tiedosto");
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(mode->dmYResolution, 600);
  GlobalUnlock(pd.hDevMode);
  auto* names = static_cast<char*>(GlobalLock(pd.hDevNames));
  ASSERT_NE(names, nullptr);
  const auto* dn = reinterpret_cast<const DEVNAMES*>(names);
  // The offsets in DEVNAMES count characters from the start of the block, so they are added to the
  // char pointer and not to dn.
  EXPECT_STREQ(names + dn->wDeviceOffset, "PDF-tiedosto");
  EXPECT_STREQ(names + dn->wOutputOffset, "PORTPROMPT:");
  EXPECT_EQ(dn->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(pd.hDevNames);

  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
  // A4 (595 x 842 points) at 600 dpi.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 4958);
  // 842 points are 842 * 600 / 72 = 7016.7 pixels, rounded to 7017; the width of 595 points gives
  // 4958.3 and so 4958.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 7017);
}

// The PDF printer prints, as a paper printer does, only inside an area 15
// points (125 pixels, 5.3 mm) off every edge, and its origin is that area's corner.
TEST_F(PrintTest, PdfPrinterPrintsInsideItsPrintableArea) {
  struct Case {
    short orientation;
    int width, height, horzres, vertres;
  };
  // The printable size is the physical one less 125 pixels at both edges: 4958 - 250 = 4708 and
  // 7017 - 250 = 6767. Landscape swaps the two directions, while the offsets stay the same.
  const Case cases[] = {{DMORIENT_PORTRAIT, 4958, 7017, 4708, 6767}, {DMORIENT_LANDSCAPE, 7017, 4958, 6767, 4708}};
  ChooseDefault();
  // A copy, so the block can be unlocked at once and the loop changes only its own mode.
  DEVMODE mode = *static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
  GlobalUnlock(pd.hDevMode);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    mode.dmOrientation = c.orientation;
    // ResetDC must give back the same handle, as dc is the one TearDown deletes.
    ASSERT_EQ(ResetDC(dc, &mode), dc);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 125);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 125);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzres);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertres);
  }
}

TEST_F(PrintTest, DefaultFailsWithoutPrinterOrWithBlocksGiven) {
  pftest::OfferPdfPrinter(false);
  PRINTDLG p{};
  p.lStructSize = sizeof p;
  p.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlg(&p));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);

  pftest::OfferPdfPrinter(true);
  // PD_RETURNDEFAULT refuses a block given by the caller, even with a printer on offer. The
  // refused block stays the caller's, so the test frees it itself.
  p.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODE));
  EXPECT_FALSE(PrintDlg(&p));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
  EXPECT_EQ(GlobalFree(p.hDevMode), nullptr);
  // A block goes only once.
  EXPECT_NE(GlobalFree(p.hDevMode), nullptr);
}

TEST_F(PrintTest, DialogIsAPromptTheResponderAnswers) {
  pftest::ScriptedResponder responder;
  PRINTDLG p{};
  p.lStructSize = sizeof p;
  p.Flags = PD_NOSELECTION | PD_NOPAGENUMS;
  // Empty queue: cancelled, which is no error.
  EXPECT_FALSE(PrintDlg(&p));
  // An error code of 0 is what tells a cancelled dialog from a failed one.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_EQ(responder.shown.size(), 1u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::PrintDialog);
  EXPECT_EQ(responder.shown[0].caption, "Tulosta");
  EXPECT_EQ(responder.shown[0].text, "PDF-tiedosto");
  EXPECT_EQ(responder.shown[0].flags, PD_NOSELECTION | PD_NOPAGENUMS);

  responder.QueuePrinter("Ei ole");
  EXPECT_FALSE(PrintDlg(&p));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);

  // An empty name is accepted, unlike the unknown one above, and the flags queued with it come
  // back in p.Flags.
  responder.QueuePrinter("", PD_PRINTTOFILE);
  ASSERT_TRUE(PrintDlg(&p));
  // The copy passes the block handles to the fixture; p must not free them as well.
  pd = p;  // freed by the fixture
  EXPECT_EQ(p.Flags & PD_PRINTTOFILE, PD_PRINTTOFILE);
  EXPECT_EQ(p.hDC, nullptr);  // no PD_RETURNDC asked
}

TEST_F(PrintTest, TwoSheetsMakeATwoPagePdfAskedForAtStartDoc) {
  ChooseDefault();
  pftest::ScriptedResponder responder;
  const std::string pdf = folder_ + "/kaksi.pdf";
  // The answer has to be queued before StartDoc, which opens the file prompt because the document
  // names no output file.
  responder.QueueFile(pdf);
  DOCINFO doc{sizeof(DOCINFO), "Koe_001", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &doc), 0);
  ASSERT_EQ(responder.shown.size(), 1u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(responder.shown[0].caption, "Tallenna tuloste nimellä");
  EXPECT_EQ(responder.shown[0].text, "Koe_001.pdf");

  // A positive height asks for the height of the character cell, so tmHeight comes back as the
  // same 83 pixels, about 10 points at 600 dpi.
  HFONT font = CreateFont(83, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, "Courier New");
  SelectObject(dc, font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 83);  // the cell asked for

  ASSERT_GT(StartPage(dc), 0);
  // The length counts bytes: 17 fits this text only when ä is a single byte.
  EXPECT_TRUE(TextOut(dc, 468, 83, "Ensimmäinen arkki", 17));
  EXPECT_TRUE(TextOut(dc, 468, 166, "Toinen rivi", 11));
  ASSERT_GT(EndPage(dc), 0);
  // Between sheets nothing can be drawn.
  EXPECT_FALSE(TextOut(dc, 468, 83, "Ei arkkia", 9));
  // The mode may be reset only between sheets, and the document stays open across it.
  ASSERT_NE(ResetDC(dc, nullptr), nullptr);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(TextOut(dc, 468, 83, "Toinen arkki", 12));
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteObject(font);

  const std::string bytes = Contents(pdf);
  ASSERT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
  EXPECT_EQ(PdfPages(bytes), 2);
  ASSERT_EQ(pftest::PrintedSheets(), 2);
  auto first = pftest::PrintedSheet(1);
  // Two texts here and one on the second sheet: the TextOut refused between the sheets is on
  // neither.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].text, "Ensimmäinen arkki");
  EXPECT_EQ(first[0].x, 468);
  EXPECT_EQ(first[0].y, 83);
  EXPECT_EQ(first[1].y, 166);
  auto second = pftest::PrintedSheet(2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].text, "Toinen arkki");
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "tulostin_arkki_1").empty());
}

TEST_F(PrintTest, StartDocFailsWhenThePdfIsNotChosenOrCannotBeWritten) {
  ChooseDefault();
  pftest::ScriptedResponder responder;
  DOCINFO doc{sizeof(DOCINFO), "Koe", nullptr, nullptr, 0};
  // No file has been queued, so the responder cancels the prompt.
  EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR);  // the file prompt cancelled
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ECANCELED));
  EXPECT_EQ(StartPage(dc), 0);  // no document

  responder.QueueFile(folder_ + "/ei/ole/kansiota.pdf");
  EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));

  // A file given with the document is not asked for.
  DOCINFO suoraan{sizeof(DOCINFO), "Koe", nullptr, nullptr, 0};
  std::string output = folder_ + "/suoraan.pdf";
  // The document keeps a pointer into output, so the string must live and stay unchanged until
  // StartDoc has used it.
  suoraan.lpszOutput = output.c_str();
  const std::size_t asked = responder.shown.size();
  ASSERT_GT(StartDoc(dc, &suoraan), 0);
  EXPECT_EQ(responder.shown.size(), asked);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);  // ends the open sheet too
  EXPECT_EQ(PdfPages(Contents(output)), 1);
}

}  // namespace

TEST_F(PrintTest, PrinterNamesAreLookedUpWithoutCase) {
  EXPECT_EQ(ListPrinters(), std::vector<std::string>{PDF_PRINTER_NAME});
  // Two names lead to the one printer, and the result is its own name, not the one asked for.
  // Neither is found once the printer is no longer offered.
  EXPECT_EQ(FindPrinter("Microsoft Print to PDF"), PDF_PRINTER_NAME);
  EXPECT_EQ(FindPrinter("microsoft print TO pdf"), PDF_PRINTER_NAME);
  EXPECT_EQ(FindPrinter("pdf-TIEDOSTO"), PDF_PRINTER_NAME);
  EXPECT_EQ(FindPrinter("Ei Tallaista"), "");
  EXPECT_EQ(FindPrinter(""), "");
  pftest::OfferPdfPrinter(false);
  EXPECT_EQ(FindPrinter("Microsoft Print to PDF"), "");
  EXPECT_TRUE(ListPrinters().empty());
}
