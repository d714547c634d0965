// The print dialog, printer device contexts and documents over QPrinter.
// A sheet's text is kept until EndPage and then painted onto the printer by
// the same routine that draws pictures of the sheets for tests.
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <strings.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "platform/gdi.h"
#include "platform/print.h"
#include "platform/prompt.h"
#include "platform/qt_internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// ---- Movable blocks -----------------------------------------------------------------

std::mutex blockLock;
// A map node stays in place while other blocks come and go, and a block is not resized after
// GlobalAlloc. So a pointer from GlobalLock stays valid until that block is freed, although the
// mutex is held only during the lookup.
std::map<std::uintptr_t, std::vector<unsigned char>> blocks;
// A handle is a number to look up, not an address. It is raised by 4 before use: the first block
// is 0x60004, the next 0x60008, and a freed number is not given out again.
std::uintptr_t nextBlock = 0x60000;

// ---- Printers and jobs -----------------------------------------------------------------

constexpr int PDF_DPI = 600;
// The PDF printer keeps off the paper's edges as an office printer does, so
// that a sheet laid out for it comes out the same on paper: 15 points (5.3 mm;
// whole points, as the page layout rounds its printable area to them).
constexpr double PDF_MARGIN_PT = 15.0;
// A PDF job with this port asks for its file in StartDoc; another port is itself the path to write
// to.
constexpr const char* PROMPT_PORT = "PORTPROMPT:";

// Both switches are read at each lookup, so a change does not reach device contexts that already
// exist.
bool offerSystem = true;
bool offerPdf = true;
// Tests make printing fail after so many sheets or text pieces (-1: never).
int sheetsBeforeFailure = -1;
int textsBeforeFailure = -1;

// True when the countdown has run out; counts one down otherwise.
bool FailsNow(int* left) {
  // Zero stays zero: with a count of 2 the first two calls pass and later ones fail until
  // FailPrinting sets a new count. A negative count is left as it is.
  if (*left == 0) return true;
  if (*left > 0) --*left;
  return false;
}

// One text output as PrintText received it. The box is in printer dots from the corner of the
// printable area, because PaintSheet draws it with the painter's origin there.
struct Piece {
  QRect box;
  // Distance from the top of the box down to the baseline.
  int ascent = 0;
  QFont font;
  QColor text;
  bool opaque = false;
  QColor background;
  QString s;
};
using Sheet = std::vector<Piece>;

// The state behind one printer device context. The two flags keep the calls in order: StartDoc
// needs no open document, StartPage an open document without an open sheet, EndPage an open sheet.
// One job can run several documents in turn.
struct Job {
  std::string device;
  std::string port;  // the PDF printer: PORTPROMPT: or the file chosen in the dialog
  bool pdf = false;
  DEVMODE mode{};
  // Declared before the painter so that it is destroyed after it: members go in reverse order, and
  // a QPainter must not outlive the device it paints on.
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  bool docOpen = false;
  bool sheetOpen = false;
  int sheetsDone = 0;
  // Filled by PrintText; EndPage moves it into sheets, which EndDoc copies to lastDocument.
  Sheet sheet;
  std::vector<Sheet> sheets;
};

// Owns the jobs. CreateDC raises nextJob before using it, so keys start at 1 and looking up 0
// finds nothing.
std::map<int, std::unique_ptr<Job>> jobs;
int nextJob = 0;
int documents = 0;
std::vector<Sheet> lastDocument;  // the sheets of the document ended last (tests look at them)
QPoint lastOrigin;                 // where its drawing origin sat on the paper

Job* JobOf(HDC dc) {
  auto it = jobs.find(pfq::PrinterJobOf(dc));
  return it == jobs.end() ? nullptr : it->second.get();
}

// Paints in the order the text came, so a later piece covers an earlier one. drawText takes the
// baseline, not the top: a box at top 300 with ascent 80 puts the text at y 380. The background
// goes first, or it would hide the text.
void PaintSheet(QPainter& p, const Sheet& sheet) {
  for (const Piece& piece : sheet) {
    if (piece.opaque) p.fillRect(piece.box, piece.background);
    p.setFont(piece.font);
    p.setPen(piece.text);
    p.drawText(piece.box.left(), piece.box.top() + piece.ascent, piece.s);
  }
}

// Cuts the name to leave room for the final zero: a 32-byte field keeps 31 bytes of a 40-byte
// name. size must be at least 1, as size - 1 would wrap round at 0.
void CopyName(BYTE* to, const std::string& name, std::size_t size) {
  std::size_t n = std::min(name.size(), size - 1);
  std::memcpy(to, name.data(), n);
  to[n] = 0;
}

// A null info is the answer both for an unknown name and when system printers are switched off, so
// callers need only one test.
QPrinterInfo SystemPrinter(const std::string& name) {
  if (!offerSystem) return QPrinterInfo();
  return QPrinterInfo::printerInfo(pfq::ToQt(name));
}

std::vector<std::string> PrinterNames(std::string* defaultName) {
  std::vector<std::string> names;
  defaultName->clear();
  if (offerSystem) {
    QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull()) *defaultName = pfq::FromQt(standard.printerName());
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) names.push_back(pfq::FromQt(info.printerName()));
  }
  if (offerPdf) {
    names.push_back(PDF_PRINTER_NAME);
    // The PDF printer becomes the default only when the system named none.
    if (defaultName->empty()) *defaultName = PDF_PRINTER_NAME;
  }
  // The default first.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == *defaultName) std::swap(names[0], names[i]);
  return names;
}

// The settings a printer starts with.
DEVMODE DefaultMode(const std::string& name, int dpi) {
  // Settings not filled in below stay zero; dmFields marks those that ApplyMode may use.
  DEVMODE m{};
  CopyName(m.dmDeviceName, name, sizeof m.dmDeviceName);
  m.dmSpecVersion = 0x0401;
  m.dmSize = sizeof(DEVMODE);
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
  m.dmOrientation = DMORIENT_PORTRAIT;
  m.dmPaperSize = DMPAPER_A4;
  m.dmCopies = 1;
  m.dmPrintQuality = static_cast<short>(dpi);
  m.dmYResolution = static_cast<short>(dpi);
  CopyName(m.dmFormName, "A4", sizeof m.dmFormName);
  return m;
}

// Only settings whose bit is set in dmFields are applied, so a partial DEVMODE leaves the rest as
// it was. KeepToPrintableArea has to follow, since the margins depend on the page size and
// orientation set here.
void ApplyMode(QPrinter& printer, const DEVMODE& m) {
  if (m.dmFields & DM_PAPERSIZE)
    printer.setPageSize(QPageSize(m.dmPaperSize == DMPAPER_LETTER ? QPageSize::Letter : QPageSize::A4));
  if (m.dmFields & DM_ORIENTATION)
    printer.setPageOrientation(m.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Copies are a matter of the whole document.
  if ((m.dmFields & DM_COPIES) && m.dmCopies > 0 && !printer.paintingActive()) printer.setCopyCount(m.dmCopies);
}

// A sheet is drawn from the corner of the printable area, as a printer's
// device context does: never nearer the edge than the printer can print.
void KeepToPrintableArea(QPrinter& printer, bool pdf) {
  // With full page on, the painter's origin would be the paper's corner, whatever the margins.
  if (printer.fullPage()) printer.setFullPage(false);
  if (pdf) {
    // At 600 dpi, 15 points are 125 dots (15 / 72 * 600), so the drawing origin sits 125 dots in
    // from the left and top edges.
    printer.setPageMargins(QMarginsF(PDF_MARGIN_PT, PDF_MARGIN_PT, PDF_MARGIN_PT, PDF_MARGIN_PT), QPageLayout::Point);
    return;
  }
  const QPageLayout layout = printer.pageLayout();
  const QMarginsF now = layout.margins();
  const QMarginsF least = layout.minimumMargins();
  // Each side takes the larger of the present margin and the printer's minimum, both in the
  // layout's own units: 3 with a minimum of 5 becomes 5, while 10 stays 10.
  const QMarginsF wanted(std::max(now.left(), least.left()), std::max(now.top(), least.top()),
                         std::max(now.right(), least.right()), std::max(now.bottom(), least.bottom()));
  if (wanted != now) printer.setPageMargins(wanted, layout.units());
}

// ---- The dialog ----------------------------------------------------------------------

struct Choice {
  std::string name;
  // Empty when the way of choosing names no port; PrintDlg then derives it from the printer's
  // name.
  std::string port;
  bool toFile = false;
};

// The toolkit's print dialog. False when cancelled.
bool ShowPrintDialog(PRINTDLG* pd, const std::string& defaultName, Choice* choice) {
  QPrinter printer(QPrinter::HighResolution);
  if (defaultName != PDF_PRINTER_NAME) printer.setPrinterName(pfq::ToQt(defaultName));
  QWidget* owner = nullptr;
  // The dialog is attached to the top-level window around the owner's widget; an unknown owner
  // leaves it without a parent.
  if (pfq::Window* w = pfq::Find(pd->hwndOwner)) owner = w->widget ? w->widget->window() : nullptr;
  QPrintDialog dialog(&printer, owner);
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  if (pd->Flags & PD_NOSELECTION) options &= ~QAbstractPrintDialog::PrintSelection;
  if (pd->Flags & PD_NOPAGENUMS) options &= ~QAbstractPrintDialog::PrintPageRange;
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // "Print to file (PDF)": the layer's PDF printer into the file chosen there.
    choice->name = PDF_PRINTER_NAME;
    choice->port = pfq::FromQt(printer.outputFileName());
  } else {
    choice->name = pfq::FromQt(printer.printerName());
    choice->port = "cups";
  }
  return true;
}

// The names follow the header one after another, each with its final zero. For the PDF printer on
// the prompting port the 8-byte header puts the driver at 8, the device at 17 and the port at 30,
// and the block is 42 bytes long. The caller owns the block.
HGLOBAL NamesBlock(const Choice& c, bool isDefault) {
  const std::string driver = "winspool";
  std::size_t header = sizeof(DEVNAMES);
  std::size_t size = header + driver.size() + 1 + c.name.size() + 1 + c.port.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* p = static_cast<unsigned char*>(GlobalLock(block));
  auto* dn = reinterpret_cast<DEVNAMES*>(p);
  std::size_t at = header;
  dn->wDriverOffset = static_cast<WORD>(at);
  std::memcpy(p + at, driver.c_str(), driver.size() + 1);
  at += driver.size() + 1;
  dn->wDeviceOffset = static_cast<WORD>(at);
  std::memcpy(p + at, c.name.c_str(), c.name.size() + 1);
  at += c.name.size() + 1;
  dn->wOutputOffset = static_cast<WORD>(at);
  std::memcpy(p + at, c.port.c_str(), c.port.size() + 1);
  dn->wDefault = isDefault ? DN_DEFAULTPRN : 0;
  GlobalUnlock(block);
  return block;
}

int DpiOf(const std::string& name) {
  if (name == PDF_PRINTER_NAME) return PDF_DPI;
  // A system printer's resolution is read from a temporary QPrinter made only for this question.
  QPrinter printer(SystemPrinter(name), QPrinter::HighResolution);
  return printer.resolution();
}

}  // namespace

// ---- Movable blocks ---------------------------------------------------------------------

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  std::lock_guard<std::mutex> lock(blockLock);
  nextBlock += 4;
  // Zeroed whatever the flags say, as they are ignored.
  blocks[nextBlock].assign(bytes, 0);
  return reinterpret_cast<HGLOBAL>(nextBlock);
}

void* GlobalLock(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(blockLock);
  auto it = blocks.find(reinterpret_cast<std::uintptr_t>(block));
  return it == blocks.end() ? nullptr : it->second.data();
}

// Locks are not counted, so a pointer from GlobalLock stays usable after this call.
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }  // FALSE: no lock is left on it

HGLOBAL GlobalFree(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(blockLock);
  return blocks.erase(reinterpret_cast<std::uintptr_t>(block)) ? nullptr : block;
}

// Zero stands for an unknown handle as well as for an empty block.
std::size_t GlobalSize(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(blockLock);
  auto it = blocks.find(reinterpret_cast<std::uintptr_t>(block));
  return it == blocks.end() ? 0 : it->second.size();
}

// ---- The print dialog -------------------------------------------------------------------

BOOL PrintDlg(PRINTDLG* pd) {
  // Cleared first, because a cancelled dialog returns FALSE without setting an error and must not
  // show an older one.
  pfq::SetCommDlgError(0);
  if (!pd || pd->lStructSize != sizeof(PRINTDLG)) {
    pfq::SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  std::string defaultName;
  std::vector<std::string> names = PrinterNames(&defaultName);
  Choice choice;
  if (pd->Flags & PD_RETURNDEFAULT) {
    if (pd->hDevMode || pd->hDevNames) {
      pfq::SetCommDlgError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    if (defaultName.empty()) {
      pfq::SetCommDlgError(PDERR_NODEFAULTPRN);
      return FALSE;
    }
    choice.name = defaultName;
  } else if (PromptResponder* responder = GetPromptResponder()) {
    // The responder answers in place of the dialog. It gets the printer names one per line, the
    // default first, and the caller's flags. In its answer the path is a printer name, empty
    // meaning the default, and the command carries PD_PRINTTOFILE.
    Prompt prompt;
    prompt.kind = PromptKind::PrintDialog;
    for (const std::string& n : names) prompt.text += (prompt.text.empty() ? "" : "\n") + n;
    prompt.caption = "Tulosta";
    prompt.flags = pd->Flags;
    PromptAnswer answer = responder->Answer(prompt);
    if (answer.button == 0 || answer.button == IDCANCEL) return FALSE;
    choice.name = answer.path.empty() ? defaultName : answer.path;
    choice.toFile = (static_cast<DWORD>(answer.command) & PD_PRINTTOFILE) != 0;
    bool known = false;
    for (const std::string& n : names) known = known || n == choice.name;
    if (!known) {
      pfq::SetCommDlgError(names.empty() ? PDERR_NODEFAULTPRN : PDERR_PRINTERNOTFOUND);
      return FALSE;
    }
  } else {
    if (names.empty()) {
      pfq::SetCommDlgError(PDERR_NODEFAULTPRN);
      return FALSE;
    }
    if (!ShowPrintDialog(pd, defaultName, &choice)) return FALSE;
  }
  // The port is still empty after PD_RETURNDEFAULT or a responder, and after a dialog that gave no
  // file name. The PDF printer then asks for its file in StartDoc.
  if (choice.port.empty()) choice.port = choice.name == PDF_PRINTER_NAME ? PROMPT_PORT : "cups";

  DEVMODE mode = DefaultMode(choice.name, DpiOf(choice.name));
  pd->hDevMode = GlobalAlloc(GHND, sizeof mode);
  std::memcpy(GlobalLock(pd->hDevMode), &mode, sizeof mode);
  GlobalUnlock(pd->hDevMode);
  pd->hDevNames = NamesBlock(choice, choice.name == defaultName);
  // The flag is input and output at once, so a bit the caller left set is cleared when the choice
  // does not include it.
  pd->Flags = choice.toFile ? (pd->Flags | PD_PRINTTOFILE) : (pd->Flags & ~PD_PRINTTOFILE);
  pd->nCopies = 1;
  pd->hDC = nullptr;
  // Uses the same name, port and settings as the two blocks, so the context matches what a caller
  // would build from them.
  if (pd->Flags & PD_RETURNDC) pd->hDC = CreateDC("winspool", choice.name.c_str(), choice.port.c_str(), &mode);
  return TRUE;
}

std::vector<std::string> ListPrinters() {
  std::string defaultName;
  return PrinterNames(&defaultName);
}

std::string FindPrinter(const char* name) {
  if (!name || !*name) return {};
  // Returns the name as the list spells it, which matters because CreateDC and DpiOf compare the
  // PDF printer's name exactly.
  for (const std::string& n : ListPrinters())
    if (strcasecmp(n.c_str(), name) == 0) return n;
  // Reached only when no offered printer bears the name itself, so a system printer called this
  // wins.
  if (offerPdf && strcasecmp(name, "Microsoft Print to PDF") == 0) return PDF_PRINTER_NAME;
  return {};
}

// ---- Device contexts ---------------------------------------------------------------------

HDC CreateDC(const char*, const char* device, const char* port, const DEVMODE* mode) {
  std::string name = device ? device : "";
  auto job = std::make_unique<Job>();
  job->device = name;
  // While the PDF printer is not offered, its name is looked up among the system's printers like
  // any other, and a name not found there fails with ENODEV.
  job->pdf = name == PDF_PRINTER_NAME && offerPdf;
  if (job->pdf) {
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setResolution(PDF_DPI);
  } else {
    QPrinterInfo info = SystemPrinter(name);
    if (info.isNull()) {
      SetLastError(ENODEV);
      return nullptr;
    }
    job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  job->port = port ? port : "";
  // The settings are copied, so the caller's DEVMODE need not outlive the call.
  job->mode = mode ? *mode : DefaultMode(name, job->printer->resolution());
  ApplyMode(*job->printer, job->mode);
  KeepToPrintableArea(*job->printer, job->pdf);
  // Registered only once the printer is set up, so a failure above leaves no job behind.
  jobs[++nextJob] = std::move(job);
  return pfq::NewPrinterDc(nextJob);
}

BOOL DeleteDC(HDC dc) {
  // Memory contexts are deleted through the same call and have no job, so they are tried first.
  if (pfq::DeleteMemoryDc(dc)) return TRUE;
  int n = pfq::PrinterJobOf(dc);
  auto it = jobs.find(n);
  if (it == jobs.end()) return FALSE;
  // AbortDoc finds the job through dc, so it must run before the job is erased and the context
  // forgotten.
  if (it->second->docOpen) AbortDoc(dc);
  jobs.erase(it);
  pfq::ForgetPrinterDc(dc);
  return TRUE;
}

HDC ResetDC(HDC dc, const DEVMODE* mode) {
  Job* job = JobOf(dc);
  if (!job || job->sheetOpen) return nullptr;
  // Without a mode nothing changes and the call still succeeds.
  if (mode) {
    job->mode = *mode;
    ApplyMode(*job->printer, job->mode);
    KeepToPrintableArea(*job->printer, job->pdf);
  }
  return dc;
}

// The output is the file in lpszOutput if given, else for a PDF job the file in its port or the
// one the operator picks. The document counts as open only once the painter has begun, so an
// earlier failure leaves the job ready for another StartDoc.
int StartDoc(HDC dc, const DOCINFO* doc) {
  Job* job = JobOf(dc);
  if (!job || !doc || job->docOpen) {
    SetLastError(EINVAL);
    return SP_ERROR;
  }
  std::string output = doc->lpszOutput ? doc->lpszOutput : "";
  if (output.empty() && job->pdf) {
    if (job->port != PROMPT_PORT) {
      output = job->port;
    } else {
      // Where the PDF goes is asked now, as a printer on a prompting port does.
      char file[MAX_PATH] = "";
      // The document's name is the proposal: "List 7" gives "List 7.pdf", cut to fit the buffer.
      if (doc->lpszDocName) std::snprintf(file, sizeof file, "%s.pdf", doc->lpszDocName);
      OPENFILENAME ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.lpstrFilter = "PDF-tiedostot\0*.pdf\0";
      ofn.lpstrFile = file;
      ofn.nMaxFile = sizeof file;
      ofn.lpstrTitle = "Tallenna tuloste nimellä";
      ofn.lpstrDefExt = "pdf";
      ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
      if (!GetSaveFileName(&ofn)) {
        SetLastError(ECANCELED);
        return SP_ERROR;
      }
      output = file;
    }
  }
  if (!output.empty()) {
    // Opened once here for the system's reason when it cannot be written.
    FILE* f = std::fopen(output.c_str(), "wb");
    if (!f) {
      SetLastError(static_cast<DWORD>(errno));
      return SP_ERROR;
    }
    std::fclose(f);
    job->printer->setOutputFileName(pfq::ToQt(output));
  } else {
    // The printer may still hold the file name of an earlier document of this job.
    job->printer->setOutputFileName(QString());
  }
  // File and document name have to be set before begin, which starts the print job with them.
  job->printer->setDocName(pfq::ToQt(doc->lpszDocName ? doc->lpszDocName : ""));
  if (!job->painter.begin(job->printer.get())) {
    SetLastError(EIO);
    return SP_ERROR;
  }
  job->docOpen = true;
  job->sheetOpen = false;
  job->sheetsDone = 0;
  job->sheets.clear();
  // Counted over all jobs, so the number is above zero and unique among documents.
  return ++documents;
}

int StartPage(HDC dc) {
  Job* job = JobOf(dc);
  if (!job || !job->docOpen || job->sheetOpen) {
    SetLastError(EINVAL);
    return 0;
  }
  // Checked before newPage, so a failure asked for by a test does not move the printer on.
  if (FailsNow(&sheetsBeforeFailure)) {
    SetLastError(EIO);
    return 0;
  }
  // The first sheet comes with the document.
  if (job->sheetsDone > 0 && !job->printer->newPage()) {
    SetLastError(EIO);
    return 0;
  }
  job->sheet.clear();
  job->sheetOpen = true;
  return 1;
}

int EndPage(HDC dc) {
  Job* job = JobOf(dc);
  // An open sheet implies an open document: StartPage requires one, and EndDoc and AbortDoc close
  // the sheet as well.
  if (!job || !job->sheetOpen) {
    SetLastError(EINVAL);
    return 0;
  }
  PaintSheet(job->painter, job->sheet);
  job->sheets.push_back(std::move(job->sheet));
  // A moved-from vector has no promised content, so it is emptied explicitly.
  job->sheet.clear();
  job->sheetOpen = false;
  ++job->sheetsDone;
  return 1;
}

int EndDoc(HDC dc) {
  Job* job = JobOf(dc);
  if (!job || !job->docOpen) {
    SetLastError(EINVAL);
    return 0;
  }
  // A sheet left open is finished here, so its text is printed and not lost.
  if (job->sheetOpen) EndPage(dc);
  job->docOpen = false;
  // Kept before the painter ends, so tests can look at the sheets even when ending fails.
  lastDocument = job->sheets;
  lastOrigin = job->printer->pageLayout().paintRectPixels(job->printer->resolution()).topLeft();
  if (!job->painter.end()) {
    SetLastError(EIO);
    return 0;
  }
  return 1;
}

int AbortDoc(HDC dc) {
  Job* job = JobOf(dc);
  if (!job || !job->docOpen) return 0;
  // Abort comes before the painter ends, as ending it first would complete the document normally.
  // lastDocument is left alone and keeps the document ended before.
  job->printer->abort();
  if (job->painter.isActive()) job->painter.end();
  job->docOpen = false;
  job->sheetOpen = false;
  return 1;
}

// ---- What gdi.cpp asks -------------------------------------------------------------------

namespace pfq {

bool PrintText(int n, const QRect& box, int ascent, const QFont& font, const QColor& text, bool opaque,
               const QColor& background, const QString& s) {
  auto it = jobs.find(n);
  // The countdown stands last in the test, so text refused for want of a job or an open sheet does
  // not use it up.
  if (it == jobs.end() || !it->second->sheetOpen || FailsNow(&textsBeforeFailure)) return false;
  it->second->sheet.push_back(Piece{box, ascent, font, text, opaque, background, s});
  return true;
}

int PrinterCaps(int n, int index) {
  auto it = jobs.find(n);
  if (it == jobs.end()) return 0;
  QPrinter& printer = *it->second->printer;
  const int dpi = printer.resolution();
  QPageLayout layout = printer.pageLayout();
  QRect full = layout.fullRectPixels(dpi);
  QRect paint = layout.paintRectPixels(dpi);
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    // The first pair is the printable area, the next the whole paper, and the offsets tell where
    // the first lies within the second: 125 dots each way for the PDF printer at its usual
    // margins.
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.left();
    case PHYSICALOFFSETY: return paint.top();
    default: return 0;
  }
}

void OfferPrinters(bool system, bool pdf) {
  offerSystem = system;
  offerPdf = pdf;
}

}  // namespace pfq

// ---- For tests ---------------------------------------------------------------------------

namespace pftest {

// The system's printers are switched off either way, so a test does not depend on those of its
// machine.
void OfferPdfPrinter(bool offered) { pfq::OfferPrinters(false, offered); }

// FailPrinting(2, -1) lets two sheets start and makes the third StartPage fail with EIO, while
// text is not limited.
void FailPrinting(int sheets, int texts) {
  sheetsBeforeFailure = sheets;
  textsBeforeFailure = texts;
}

int PrintedSheets() { return static_cast<int>(lastDocument.size()); }

std::vector<PrintedText> PrintedSheet(int sheet) {
  std::vector<PrintedText> texts;
  // Sheets are numbered from 1; another number gives an empty list.
  if (sheet < 1 || sheet > PrintedSheets()) return texts;
  for (const Piece& piece : lastDocument[static_cast<std::size_t>(sheet - 1)])
    texts.push_back(PrintedText{piece.box.left(), piece.box.top(), pfq::FromQt(piece.s)});
  return texts;
}

std::string SavePrintedSheet(int sheet, const std::string& name, int dpi) {
  if (sheet < 1 || sheet > PrintedSheets() || dpi < 1) return {};
  // The sheet at 600 dpi on A4, drawn smaller.
  const double scale = static_cast<double>(dpi) / PDF_DPI;
  // Taken without margins, because the picture shows the whole paper and lastOrigin moves the text
  // into place.
  QRect full = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()).fullRectPixels(PDF_DPI);
  QImage image(static_cast<int>(full.width() * scale), static_cast<int>(full.height() * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    // Set after the scaling, so the shift also counts in 600 dpi dots: at 100 dpi the scale is 1/6
    // and an origin of 125 lands at about 21.
    p.translate(lastOrigin);
    PaintSheet(p, lastDocument[static_cast<std::size_t>(sheet - 1)]);
  }
  return pfq::SavePictureFile(image, name);
}

}  // namespace pftest
