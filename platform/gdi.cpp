// Device contexts on top of QPainter. A DC draws into its window's backing
// image; fonts, brushes and pens are handles into a table of their own.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QPalette>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include "platform/gdi.h"
#include "platform/qt_internal.h"
#include "platform/system.h"

namespace {

// Gives GDI-style drawing on Qt images: callers get numeric handles, and each call looks them up
// in one of two maps, objects for fonts, brushes, pens and bitmaps, dcs for device contexts. A
// context holds only the handles selected into it, so drawing resolves them again at each use and
// falls back when one is gone. Drawing calls ask Target for the image, paint with a short-lived
// QPainter, then let Touch schedule the repaint. GetDC pairs with ReleaseDC, BeginPaint with
// EndPaint, NewImageDc with EndImageDc. The maps are unguarded globals, so calls must not overlap
// between threads.
struct GdiObject {
  // Brush is the default kind, and the brush cases of GetStockObject rely on it by setting only a
  // colour or the hollow flag.
  enum Kind { Font, Brush, Pen, Bitmap } kind = Brush;
  QFont font;
  QImage image;  // bitmaps
  QColor colour;
  bool hollow = false;  // null brush or null pen
  int penStyle = PS_SOLID;
  int penWidth = 1;
  // Shared objects handed out repeatedly: DeleteObject reports success but keeps them, and
  // GetGuiResources leaves them out of its count.
  bool stock = false;
  int cell = 0;  // fonts made with a positive height: the cell height asked for
};

// State of one device context. The font, brush, pen and bitmap are handles it does not own:
// removing the context leaves them in the object table, and deleting an object does not clear it
// here.
struct Dc {
  HWND hwnd = nullptr;
  bool paint = false;  // from BeginPaint
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  COLORREF text = RGB(0, 0, 0);
  COLORREF bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  // Current position, set by MoveToEx and moved on by LineTo.
  QPoint pos;
  int printer = 0;  // the print job of a printer's context (print.cpp)
  bool memory = false;     // from CreateCompatibleDC: draws into its bitmap
  HBITMAP bitmap = nullptr;
};

std::map<std::uintptr_t, GdiObject> objects;
// Raised by 4 before each use, so the first handle is 0x20004. Numbers are not handed out again
// after a delete, so a stale handle finds nothing instead of a newer object. They also stay clear
// of 1 to 31, which BrushColour reads as system colours.
std::uintptr_t nextObject = 0x20000;
std::map<int, std::uintptr_t> stockHandles;
std::map<std::uintptr_t, Dc> dcs;
std::uintptr_t nextDc = 0x40000;

std::uintptr_t Num(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }

HGDIOBJ Add(GdiObject o) {
  nextObject += 4;
  objects[nextObject] = std::move(o);
  return reinterpret_cast<HGDIOBJ>(nextObject);
}

// The pointer stays good while other objects are added, as std::map does not move its nodes, but
// not after this object is erased.
GdiObject* Object(HGDIOBJ h) {
  auto it = objects.find(Num(h));
  return it == objects.end() ? nullptr : &it->second;
}

Dc* DcOf(HDC dc) {
  auto it = dcs.find(Num(dc));
  return it == dcs.end() ? nullptr : &it->second;
}

QFont DefaultGuiFont() { return QApplication::font(); }

// Picks a family that is installed, then turns the Windows height into a pixel size: negative is
// the character height, positive the whole cell, zero the size of the application font.
QFont MakeFont(int height, int weight, bool italic, bool underline, bool strikeOut, DWORD pitchAndFamily,
               const char* face) {
  QString family = pfq::ToQt(face ? face : "");
  bool fixed = (pitchAndFamily & 0x3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN;
  // An unknown or empty face would leave the choice to Qt's own matching; here it becomes the
  // system's fixed font or the application font, depending on the pitch asked for.
  if (family.isEmpty() || !QFontDatabase::hasFamily(family))
    family = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : DefaultGuiFont().family();
  QFont f(family);
  if (fixed) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  }
  if (height < 0) {
    f.setPixelSize(-height);
  } else if (height > 0) {
    // A positive height is the cell height: character height plus leading.
    f.setPixelSize(height);
    int cell = QFontMetrics(f).height();
    // Scales the size down in proportion when the cell comes out too tall: for height 20 and a
    // measured cell of 25, 20 * 20 / 25 gives 16 pixels. The floor of 1 is there because Qt
    // refuses a pixel size of zero.
    if (cell > height) f.setPixelSize(std::max(1, height * height / cell));
  } else {
    f.setPixelSize(std::max(1, QFontInfo(DefaultGuiFont()).pixelSize()));
  }
  // Zero or a negative weight means normal, 400; other values are kept within 100 to 900.
  f.setWeight(static_cast<QFont::Weight>(weight <= 0 ? 400 : std::clamp(weight, 100, 900)));
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setStrikeOut(strikeOut);
  return f;
}

QFont DcFont(const Dc& dc) { return pfq::FontOf(dc.font); }

// A dialog gets its image when something first draws on it, at its own
// size, in its own background colour; it follows the dialog's size. A dialog
// with a client area (a menu bar or WS_VSCROLL) has it at the client's size
// from the start, kept there as a window's is.
void SyncDialogBacking(pfq::Window& w) {
  QWidget* widget = w.widget.data();
  if (!w.isDialog || w.client || !widget) return;
  const QSize size = widget->size();
  // Nothing to do at an unchanged size. An empty widget keeps its old image, so what was drawn
  // survives until it has a size again.
  if (w.backing.size() == size || size.isEmpty()) return;
  QImage img(size, QImage::Format_RGB32);
  img.fill(widget->palette().color(QPalette::Window));
  // The old picture is kept at the top left: growing shows the background colour in the new strip,
  // shrinking cuts the picture off. The painter ends with this block, before its image is handed
  // over.
  if (!w.backing.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, w.backing);
  }
  w.backing = img;
}

// The image a DC draws into: a memory DC's bitmap or the window's image;
// nullptr for screen DCs and windows without one (they only measure).
QImage* Target(const Dc& dc) {
  if (dc.memory) {
    GdiObject* o = Object(dc.bitmap);
    return o && o->kind == GdiObject::Bitmap && !o->image.isNull() ? &o->image : nullptr;
  }
  pfq::Window* w = pfq::Find(dc.hwnd);
  if (!w) return nullptr;
  SyncDialogBacking(*w);
  if (w->backing.isNull()) return nullptr;
  return &w->backing;
}

void Touch(const Dc& dc, const QRect& r) {
  // Calling update() for a context of a running paint event would queue another paint event each
  // time, and the window would repaint without end.
  if (dc.paint || dc.memory) return;  // the paint event shows the image when it is done
  pfq::Window* w = pfq::Find(dc.hwnd);
  if (!w) return;
  QWidget* target = w->client ? w->client.data() : w->widget.data();
  // Two pixels are added on each side because a pen wider than 1 reaches past the path: a 3 pixel
  // line covers one more pixel on both sides.
  if (target) target->update(r.adjusted(-2, -2, 2, 2));
}

QPen PenOf(const Dc& dc) {
  GdiObject* o = Object(dc.pen);
  // A deleted or never valid pen handle draws as a solid black line, 1 pixel wide.
  if (!o || o->kind != GdiObject::Pen) return QPen(Qt::black, 1);
  if (o->hollow || o->penStyle == PS_NULL) return QPen(Qt::NoPen);
  QPen p(o->colour, std::max(1, o->penWidth));
  if (o->penStyle == PS_DASH) p.setStyle(Qt::DashLine);
  if (o->penStyle == PS_DOT) p.setStyle(Qt::DotLine);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

bool BrushOf(const Dc& dc, QColor* c) { return pfq::BrushColour(dc.brush, c); }

// Left-top corner of text drawn at (x, y) with the DC's alignment.
QRect TextBox(const Dc& dc, int x, int y, const QString& s) {
  QFontMetrics fm(DcFont(dc));
  int w = fm.horizontalAdvance(s);
  int h = fm.height();
  int left = x;
  // TA_CENTER includes the bit of TA_RIGHT, so it is compared as a whole and first; otherwise
  // centred text would be placed as right aligned. With x 100 and a width of 31 the text starts at
  // 100 - 15 = 85.
  if ((dc.align & TA_CENTER) == TA_CENTER)
    left = x - w / 2;
  else if (dc.align & TA_RIGHT)
    left = x - w;
  int top = y;
  // The same order matters here: TA_BASELINE includes the TA_BOTTOM bit, so it has to be ruled out
  // before that bit is tested alone.
  if ((dc.align & TA_BASELINE) == TA_BASELINE)
    top = y - fm.ascent();
  else if (dc.align & 8)  // TA_BOTTOM
    top = y - h;
  return QRect(left, top, w, h);
}

QString TextArg(const char* text, int length) {
  if (!text) return {};
  return pfq::ToQt(text, length);
}

// Fixed colours, independent of the desktop's theme. An index without a case gets the light grey
// of the default, so every index yields a colour.
COLORREF SysColour(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case 0: return RGB(200, 200, 200);   // scroll bar
    case 1: return RGB(0, 0, 0);         // desktop
    case 4: return RGB(240, 240, 240);   // menu
    case 7: return RGB(0, 0, 0);         // menu text
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case 14: return RGB(255, 255, 255);  // highlight text
    case 16: return RGB(160, 160, 160);  // button shadow
    case 17: return RGB(109, 109, 109);  // gray text
    case 18: return RGB(0, 0, 0);        // button text
    case 20: return RGB(255, 255, 255);  // button highlight
    default: return RGB(240, 240, 240);
  }
}

}  // namespace

namespace pfq {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Returns false for no brush, a hollow brush, or a handle that is not a brush, and then leaves
// *colour as it was. Callers take false as "do not fill". The colour pointer may be null when only
// the answer matters.
bool BrushColour(HBRUSH brush, QColor* colour) {
  if (!brush) return false;
  std::uintptr_t n = Num(brush);
  // Small numbers are not table handles: brush 6 stands for system colour index 5. This test must
  // come before the table lookup, which would not find them.
  if (n >= 1 && n <= 31) {  // COLOR_xxx + 1, as window classes give their background
    if (colour) *colour = ToQColor(SysColour(static_cast<int>(n - 1)));
    return true;
  }
  GdiObject* o = Object(brush);
  if (!o || o->kind != GdiObject::Brush || o->hollow) return false;
  if (colour) *colour = o->colour;
  return true;
}

// An unknown or deleted font gives the application font, so a context whose font was deleted while
// selected still measures and draws.
QFont FontOf(HFONT font) {
  GdiObject* o = Object(font);
  if (!o || o->kind != GdiObject::Font) return DefaultGuiFont();
  return o->font;
}

}  // namespace pfq

// A null window gives a screen context, which can measure but has no image. Every call adds a new
// entry that stays until it is released, and starts with the stock font, brush and pen.
HDC GetDC(HWND hwnd) {
  if (hwnd && !pfq::Find(hwnd)) return nullptr;
  Dc dc;
  dc.hwnd = hwnd;
  dc.font = GetStockObject(SYSTEM_FONT);
  dc.brush = GetStockObject(WHITE_BRUSH);
  dc.pen = GetStockObject(BLACK_PEN);
  nextDc += 4;
  dcs[nextDc] = dc;
  return reinterpret_cast<HDC>(nextDc);
}

int ReleaseDC(HWND, HDC dc) {
  auto it = dcs.find(Num(dc));
  // Paint contexts end in EndPaint and printer contexts in ForgetPrinterDc; here both are refused
  // with 0 and stay alive.
  if (it == dcs.end() || it->second.paint || it->second.printer) return 0;
  dcs.erase(it);
  return 1;
}

// GetDC cannot fail for a null window, so the lookup needs no check. The job must not be 0, since
// 0 in this field marks a context that is no printer's.
HDC pfq::NewPrinterDc(int job) {
  HDC dc = GetDC(nullptr);
  DcOf(dc)->printer = job;
  return dc;
}

int pfq::PrinterJobOf(HDC dc) {
  Dc* d = DcOf(dc);
  return d ? d->printer : 0;
}

void pfq::ForgetPrinterDc(HDC dc) {
  auto it = dcs.find(Num(dc));
  if (it != dcs.end() && it->second.printer) dcs.erase(it);
}

// Computes number * numerator / denominator in 64 bits, rounded to the nearest with halves away
// from zero. -5 * 1 / 2 becomes 5 and 2 without their signs, (5 + 1) / 2 = 3, and the sign returns
// as -3. A zero denominator or a result too large for int gives -1, which a caller cannot tell
// from a true -1.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long tulo = static_cast<long long>(number) * numerator;
  const bool negative = (tulo < 0) != (denominator < 0);
  const long long a = tulo < 0 ? -tulo : tulo;
  const long long b = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
  const long long q = (a + b / 2) / b;
  if (q > INT_MAX) return -1;
  return static_cast<int>(negative ? -q : q);
}

int GetDeviceCaps(HDC dc, int index) {
  Dc* d = DcOf(dc);
  if (!d) return 0;
  if (d->printer) return pfq::PrinterCaps(d->printer, index);
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  switch (index) {
    case LOGPIXELSX:
    // Always 96 for a window or memory context, whatever the screen's real density; sizes computed
    // from it stay the same on all screens.
    case LOGPIXELSY: return 96;
    case HORZRES: return area.width();
    case VERTRES: return area.height();
    default: return 0;
  }
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  pfq::Window* w = pfq::Find(hwnd);
  if (!w || !ps) return nullptr;
  HDC hdc = GetDC(hwnd);
  // Set only inside a real paint event. Outside one the context behaves like one from GetDC, and
  // Touch schedules the repaints.
  DcOf(hdc)->paint = w->painting;
  QRect r = w->paintRect.isValid() ? w->paintRect : QRect(QPoint(0, 0), w->backing.size());
  ps->hdc = hdc;
  // Right and bottom are exclusive in RECT, while QRect::right() is the last column inside: a
  // width of 100 from 0 has right() 99 but needs 100 here.
  ps->rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  ps->fErase = FALSE;
  if (w->needErase) {
    // Cleared before the message goes out, so a BeginPaint made by the handler does not ask for
    // the erase again. fErase ends up TRUE only when the handler returns 0, leaving the background
    // to the caller.
    w->needErase = false;
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  }
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  auto it = dcs.find(Num(ps->hdc));
  if (it == dcs.end()) return FALSE;
  bool inPaintEvent = it->second.paint;
  // The context goes first, so it is freed even when the window was destroyed during painting.
  dcs.erase(it);
  pfq::Window* w = pfq::Find(hwnd);
  if (!w) return TRUE;
  // With the rectangle reset, a later BeginPaint outside a paint event reports the whole image.
  w->paintRect = QRect();
  if (!inPaintEvent) {
    QWidget* target = w->client ? w->client.data() : w->widget.data();
    if (target) target->update();
  }
  return TRUE;
}

HFONT CreateFont(int height, int, int, int, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD, DWORD,
                 DWORD, DWORD, DWORD pitchAndFamily, const char* face) {
  GdiObject o;
  o.kind = GdiObject::Font;
  o.font = MakeFont(height, weight, italic != 0, underline != 0, strikeOut != 0, pitchAndFamily, face);
  // Only a positive height asks for a cell; 0 keeps GetTextMetrics from stretching the other
  // fonts.
  o.cell = std::max(0, height);
  return Add(o);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf->lfFaceName, LF_FACESIZE);  // a full name may come without its NUL
  return CreateFont(lf->lfHeight, lf->lfWidth, lf->lfEscapement, lf->lfOrientation, lf->lfWeight, lf->lfItalic,
                    lf->lfUnderline, lf->lfStrikeOut, lf->lfCharSet, lf->lfOutPrecision, lf->lfClipPrecision,
                    lf->lfQuality, lf->lfPitchAndFamily, face);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  Dc* d = DcOf(dc);
  if (!d || !tm) return FALSE;
  QFont f = DcFont(*d);
  QFontMetrics fm(f);
  tm->tmHeight = fm.height();
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  tm->tmInternalLeading = std::max(0, fm.height() - QFontInfo(f).pixelSize());
  tm->tmExternalLeading = std::max(0, fm.leading());
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = f.weight();
  // The cell asked for is the height, as the font mapper of the system gives
  // it; the room the face leaves goes above the characters.
  GdiObject* o = Object(d->font);
  // Example: a cell of 20 asked for and a font measuring 18 with ascent 14 and descent 4 reports
  // height 20, ascent 16 and 2 more of internal leading. The descent stays, so ascent and descent
  // still add up to the height.
  if (o && o->kind == GdiObject::Font && o->cell >= tm->tmHeight) {
    tm->tmAscent += o->cell - tm->tmHeight;
    tm->tmInternalLeading += o->cell - tm->tmHeight;
    tm->tmHeight = o->cell;
  }
  return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  GdiObject o;
  o.kind = GdiObject::Brush;
  o.colour = pfq::ToQColor(colour);
  return Add(o);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  GdiObject o;
  o.kind = GdiObject::Pen;
  o.colour = pfq::ToQColor(colour);
  o.penStyle = style;
  o.penWidth = std::max(1, width);
  o.hollow = style == PS_NULL;
  return Add(o);
}

// Makes each stock object on first request and returns the same handle from then on. An unknown
// number gives nullptr and stores nothing.
HGDIOBJ GetStockObject(int which) {
  auto it = stockHandles.find(which);
  if (it != stockHandles.end()) return reinterpret_cast<HGDIOBJ>(it->second);
  GdiObject o;
  o.stock = true;
  switch (which) {
    case WHITE_BRUSH: o.colour = Qt::white; break;
    case LTGRAY_BRUSH: o.colour = QColor(192, 192, 192); break;
    case GRAY_BRUSH: o.colour = QColor(128, 128, 128); break;
    case BLACK_BRUSH: o.colour = Qt::black; break;
    case NULL_BRUSH: o.hollow = true; break;
    case WHITE_PEN:
      o.kind = GdiObject::Pen;
      o.colour = Qt::white;
      break;
    case BLACK_PEN:
      o.kind = GdiObject::Pen;
      o.colour = Qt::black;
      break;
    case NULL_PEN:
      o.kind = GdiObject::Pen;
      o.hollow = true;
      o.penStyle = PS_NULL;
      break;
    case SYSTEM_FONT:
      // The font of a fresh device context: bold, as the system's own, so that
      // text measured with it leaves room for the controls' lighter text.
      o.kind = GdiObject::Font;
      o.font = DefaultGuiFont();
      o.font.setBold(true);
      break;
    case DEFAULT_GUI_FONT:
      o.kind = GdiObject::Font;
      o.font = DefaultGuiFont();
      break;
    case ANSI_FIXED_FONT:
      o.kind = GdiObject::Font;
      o.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      break;
    default: return nullptr;
  }
  HGDIOBJ h = Add(o);
  stockHandles[which] = Num(h);
  return h;
}

// The kind of the object decides which slot it takes, and the handle it replaces is returned so
// that the caller can put it back. nullptr means failure, with the context unchanged.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  Dc* d = DcOf(dc);
  GdiObject* o = Object(obj);
  if (!d || !o) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (o->kind) {
    case GdiObject::Font:
      previous = d->font;
      d->font = obj;
      break;
    case GdiObject::Brush:
      previous = d->brush;
      d->brush = obj;
      break;
    case GdiObject::Pen:
      previous = d->pen;
      d->pen = obj;
      break;
    case GdiObject::Bitmap:
      // Only a memory context draws into a selected bitmap; a window's context always draws into
      // the window's image.
      if (!d->memory) return nullptr;
      previous = d->bitmap;
      d->bitmap = obj;
      break;
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ obj) {
  auto it = objects.find(Num(obj));
  if (it == objects.end()) return FALSE;
  // Contexts that still have the object selected keep its number and fall back on the next use:
  // the font to the application's, the pen to black, the brush to no fill, a bitmap to no target.
  if (!it->second.stock) objects.erase(it);
  return TRUE;
}

// Counts what callers have created and not yet freed: objects that are not stock, plus memory
// contexts. Window and printer contexts are not in the number, and both arguments are ignored.
DWORD GetGuiResources(HANDLE, DWORD) {
  DWORD n = 0;
  for (const auto& [handle, o] : objects)
    if (!o.stock) ++n;
  for (const auto& [handle, dc] : dcs)
    if (dc.memory) ++n;
  return n;
}

COLORREF GetSysColor(int index) { return SysColour(index); }

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  Dc* d = DcOf(dc);
  // This value has its top byte set, so it cannot be mistaken for a colour made by RGB.
  if (!d) return 0xFFFFFFFF;
  COLORREF old = d->text;
  d->text = colour;
  return old;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  Dc* d = DcOf(dc);
  if (!d) return 0xFFFFFFFF;
  COLORREF old = d->bk;
  d->bk = colour;
  return old;
}

int SetBkMode(HDC dc, int mode) {
  Dc* d = DcOf(dc);
  if (!d || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int old = d->bkMode;
  d->bkMode = mode;
  return old;
}

UINT SetTextAlign(HDC dc, UINT align) {
  Dc* d = DcOf(dc);
  if (!d) return 0xFFFFFFFF;
  UINT old = d->align;
  d->align = align;
  return old;
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  Dc* d = DcOf(dc);
  if (!d || !text || length < 0) return FALSE;
  QString s = TextArg(text, length);
  // Printer contexts branch off before Target, which finds no image for them and would end the
  // call without any output.
  if (d->printer) {
    QFont f = DcFont(*d);
    return pfq::PrintText(d->printer, TextBox(*d, x, y, s), QFontMetrics(f).ascent(), f, pfq::ToQColor(d->text),
                          d->bkMode == OPAQUE, pfq::ToQColor(d->bk), s)
               ? TRUE
               : FALSE;
  }
  QImage* img = Target(*d);
  if (!img) return TRUE;
  QFont f = DcFont(*d);
  QRect box = TextBox(*d, x, y, s);
  {
    QPainter p(img);
    p.setFont(f);
    if (d->bkMode == OPAQUE) p.fillRect(box, pfq::ToQColor(d->bk));
    p.setPen(pfq::ToQColor(d->text));
    // Qt places text by its baseline, so the ascent is added to the top of the box.
    p.drawText(box.left(), box.top() + QFontMetrics(f).ascent(), s);
  }
  Touch(*d, box);
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
  Dc* d = DcOf(dc);
  if (!d || !size || length < 0) return FALSE;
  QFontMetrics fm(DcFont(*d));
  QString s = TextArg(text, length);
  size->cx = fm.horizontalAdvance(s);
  size->cy = fm.height();
  return TRUE;
}

// Draws the pieces between tabs one by one and moves to a stop after each. The result packs the
// advance from x into the low 16 bits and the greatest height into the high ones.
LONG TabbedTextOut(HDC dc, int x, int y, const char* text, int length, int stops, const int* positions, int origin) {
  if (!DcOf(dc) || !text || length < 0) return 0;
  SIZE merkki{};
  GetTextExtentPoint32(dc, "x", 1, &merkki);
  // Without given stops, columns are eight "x" wide, or 64 pixels when the font measures nothing.
  const int oletus = merkki.cx > 0 ? 8 * merkki.cx : 64;
  int kohta = x;
  int alku = 0;
  int korkeus = merkki.cy;
  int pysakki = 0;
  // Runs one step past the text, so the last piece is drawn by the same code as those before a
  // tab.
  for (int i = 0; i <= length; ++i) {
    if (i < length && text[i] != '\t') continue;
    SIZE osa{};
    GetTextExtentPoint32(dc, text + alku, i - alku, &osa);
    if (i > alku) TextOut(dc, kohta, y, text + alku, i - alku);
    kohta += osa.cx;
    if (osa.cy > korkeus) korkeus = osa.cy;
    if (i == length) break;
    // The next stop not left of what is drawn: text as wide as its column
    // ends on the stop, and the next column still starts there.
    while (pysakki < stops && positions && origin + positions[pysakki] < kohta) ++pysakki;
    if (pysakki < stops && positions) {
      kohta = origin + positions[pysakki++];
    } else {
      // Moves to the next multiple of the default width: with 56 pixel columns, an offset of 30
      // goes to 56, and an offset of exactly 56 goes on to 112.
      kohta = origin + ((kohta - origin) / oletus + 1) * oletus;
    }
    alku = i + 1;
  }
  return static_cast<LONG>((kohta - x) & 0xFFFF) | (static_cast<LONG>(korkeus) << 16);
}

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  Dc* d = DcOf(dc);
  if (!d || !text || !rect) return 0;
  QString s = TextArg(text, length);
  QFont f = DcFont(*d);
  QFontMetrics fm(f);
  int flags = 0;
  if (!(format & 0x800)) flags |= Qt::TextShowMnemonic;  // DT_NOPREFIX
  if ((format & DT_RIGHT))
    flags |= Qt::AlignRight;
  else if (format & DT_CENTER)
    flags |= Qt::AlignHCenter;
  else
    flags |= Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER)
      flags |= Qt::AlignVCenter;
    else if (format & 8)  // DT_BOTTOM
      flags |= Qt::AlignBottom;
    else
      flags |= Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (format & 0x10) flags |= Qt::TextWordWrap;  // DT_WORDBREAK
  }
  QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // A rectangle without width, usual when only measuring, is replaced by a huge one so that it
  // does not limit or wrap the text.
  QRect bound = fm.boundingRect(area.width() > 0 ? area : QRect(area.topLeft(), QSize(100000, 100000)), flags, s);
  if ((format & DT_CALCRECT) && (format & DT_SINGLELINE)) {
    // One line measures as GetTextExtentPoint32 does, '&' prefixes left out.
    QString shown;
    for (int i = 0; i < s.size(); ++i) {
      // Skips the marker and takes the character after it, so "&File" measures as "File" and
      // "A&&B" as "A&B". An '&' at the very end is kept.
      if ((flags & Qt::TextShowMnemonic) && s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
      shown += s[i];
    }
    rect->right = rect->left + fm.horizontalAdvance(shown);
    rect->bottom = rect->top + fm.height();
    return fm.height();
  }
  if (format & DT_CALCRECT) {
    rect->right = rect->left + bound.width();
    rect->bottom = rect->top + bound.height();
    return bound.height();
  }
  QImage* img = Target(*d);
  if (img) {
    {
      QPainter p(img);
      if (!(format & DT_NOCLIP)) p.setClipRect(area);
      p.setFont(f);
      if (d->bkMode == OPAQUE) p.fillRect(bound, pfq::ToQColor(d->bk));
      p.setPen(pfq::ToQColor(d->text));
      p.drawText(area, flags, s);
    }
    Touch(*d, area);
  }
  return bound.height();
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = DcOf(dc);
  if (!d || !rect) return 0;
  QColor c;
  // A hollow or unknown brush returns 0 with nothing drawn, while a good brush on a context
  // without an image returns 1.
  if (!pfq::BrushColour(brush, &c)) return 0;
  QImage* img = Target(*d);
  if (!img) return 1;
  QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  {
    QPainter p(img);
    p.fillRect(r, c);
  }
  Touch(*d, r);
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Dc* d = DcOf(dc);
  if (!d) return FALSE;
  QImage* img = Target(*d);
  if (!img) return TRUE;
  QRect r(left, top, right - left, bottom - top);
  if (r.width() <= 0 || r.height() <= 0) return TRUE;
  {
    QPainter p(img);
    QColor fill;
    if (BrushOf(*d, &fill)) p.fillRect(r, fill);
    QPen pen = PenOf(*d);
    if (pen.style() != Qt::NoPen) {
      // The outline lies inside the rectangle, right and bottom edges excluded.
      int pw = pen.width();
      // A wide pen would straddle the edge and spill outside, so the width is built from nested 1
      // pixel frames, each one pixel further in.
      pen.setWidth(1);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Stops early when the frames meet: a rectangle 5 wide takes at most three, at insets 0, 1
      // and 2. The extra 1 taken off each size is there because drawRect covers one pixel more
      // than the width: from 10 to 20 it must paint columns 10 to 19.
      for (int i = 0; i < pw && r.width() - 2 * i > 0 && r.height() - 2 * i > 0; ++i)
        p.drawRect(QRect(left + i, top + i, r.width() - 2 * i - 1, r.height() - 2 * i - 1));
    }
  }
  Touch(*d, r);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  Dc* d = DcOf(dc);
  if (!d) return FALSE;
  QImage* img = Target(*d);
  if (!img) return TRUE;
  // One pixel shorter each way for the same reason as in Rectangle: the outline of a 1 pixel pen
  // reaches one pixel beyond the size given.
  QRect r(left, top, right - left - 1, bottom - top - 1);
  {
    QPainter p(img);
    QColor fill;
    p.setBrush(BrushOf(*d, &fill) ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.setPen(PenOf(*d));
    p.drawEllipse(r);
  }
  Touch(*d, r);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  Dc* d = DcOf(dc);
  if (!d) return FALSE;
  if (previous) *previous = POINT{d->pos.x(), d->pos.y()};
  d->pos = QPoint(x, y);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  Dc* d = DcOf(dc);
  if (!d) return FALSE;
  QPoint from = d->pos, to(x, y);
  // Moved before any early return, so a chain of LineTo calls continues from the right point even
  // when there is no image or no visible pen.
  d->pos = to;
  QImage* img = Target(*d);
  if (!img) return TRUE;
  // The end point itself is not drawn.
  QPoint end = to;
  // Horizontal and vertical lines are pulled back by one pixel toward the start: from (0, 0) to
  // (10, 0) covers x 0 to 9, and a following line begins at 10.
  if (from.y() == to.y() && from.x() != to.x()) end.rx() += from.x() < to.x() ? -1 : 1;
  if (from.x() == to.x() && from.y() != to.y()) end.ry() += from.y() < to.y() ? -1 : 1;
  QPen pen = PenOf(*d);
  if (pen.style() == Qt::NoPen || from == to) return TRUE;
  {
    QPainter p(img);
    p.setPen(pen);
    p.drawLine(from, end);
  }
  Touch(*d, QRect(from, to).normalized());
  return TRUE;
}

namespace {

// The 1 by 1 bitmap that memory contexts start with and share, so that SelectObject has a previous
// handle to return. It is made again if its entry is gone, since EndImageDc erases whatever bitmap
// its context holds.
HGDIOBJ DefaultBitmap() {
  static std::uintptr_t handle = 0;
  if (handle && objects.count(handle)) return reinterpret_cast<HGDIOBJ>(handle);
  GdiObject o;
  o.kind = GdiObject::Bitmap;
  o.stock = true;
  o.image = QImage(1, 1, QImage::Format_RGB32);
  o.image.fill(Qt::black);
  handle = Num(Add(o));
  return reinterpret_cast<HGDIOBJ>(handle);
}

}  // namespace

// Loads only BMP files from disk, at their own size; the size arguments are ignored. The caller
// owns the handle and frees it with DeleteObject. Failures leave errno's code or EINVAL as the
// last error.
HANDLE LoadImage(HINSTANCE, const char* name, UINT type, int, int, UINT flags) {
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || !name) {
    SetLastError(EINVAL);
    return nullptr;
  }
  std::FILE* f = std::fopen(name, "rb");
  if (!f) {
    SetLastError(errno);
    return nullptr;
  }
  QByteArray bytes;
  char block[65536];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, static_cast<qsizetype>(n));
  std::fclose(f);
  GdiObject o;
  o.kind = GdiObject::Bitmap;
  if (!o.image.loadFromData(bytes, "BMP") || o.image.isNull()) {
    SetLastError(EINVAL);
    return nullptr;
  }
  // QPainter cannot draw on palette images, which many BMP files are, so every loaded bitmap is
  // brought to the format of the other images here.
  o.image = o.image.convertToFormat(QImage::Format_RGB32);
  return Add(o);
}

HDC CreateCompatibleDC(HDC) {
  HDC dc = GetDC(nullptr);
  Dc* d = DcOf(dc);
  d->memory = true;
  d->bitmap = DefaultBitmap();
  return dc;
}

bool pfq::DeleteMemoryDc(HDC dc) {
  auto it = dcs.find(Num(dc));
  if (it == dcs.end() || !it->second.memory) return false;
  dcs.erase(it);
  return true;
}

// Wraps a copy of the image in a memory context for drawing. It creates a bitmap and a context,
// and EndImageDc must be called to free both and get the result.
HDC pfq::NewImageDc(const QImage& image) {
  GdiObject o;
  o.kind = GdiObject::Bitmap;
  o.image = image.convertToFormat(QImage::Format_RGB32);
  const HGDIOBJ bitmap = Add(o);
  HDC dc = CreateCompatibleDC(nullptr);
  DcOf(dc)->bitmap = static_cast<HBITMAP>(bitmap);
  return dc;
}

QImage pfq::EndImageDc(HDC dc) {
  Dc* d = DcOf(dc);
  if (!d || !d->memory) return {};
  // Read before the context is deleted, because d points into the erased entry afterwards. The
  // image copied below shares its pixels by reference count and outlives the table entry. A bitmap
  // selected in the meantime would be the one returned and erased.
  const std::uintptr_t bitmap = Num(d->bitmap);
  QImage image;
  if (GdiObject* o = Object(d->bitmap)) image = o->image;
  pfq::DeleteMemoryDc(dc);
  objects.erase(bitmap);
  return image;
}

// Copies with scaling; the raster operation is ignored and the pixels simply replace the target.
// It fails without a source image or on a printer, but a missing target image or a zero size
// counts as success.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD) {
  Dc* d = DcOf(dst);
  Dc* s = DcOf(src);
  if (!d || !s) return FALSE;
  QImage* from = Target(*s);
  if (!from) return FALSE;
  if (d->printer) return FALSE;
  QImage* to = Target(*d);
  if (!to || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  const QRect target = QRect(x, y, width, height).normalized();
  const QRect source = QRect(srcX, srcY, srcWidth, srcHeight).normalized();
  // The same image on both sides is read from a copy.
  const QImage copy = from == to ? from->copy(source) : QImage();
  {
    QPainter p(to);
    // Without smoothing, scaled pixels keep their exact colours and none are blended at the edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (from == to)
      p.drawImage(target, copy);
    else
      p.drawImage(target, *from, source);
  }
  Touch(*d, target);
  return TRUE;
}

// Equal sizes on both sides make the stretch a plain copy, pixel for pixel.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}
