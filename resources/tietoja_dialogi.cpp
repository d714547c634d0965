// The About box AboutBox and its picture 111, a stopwatch.
#include <iterator>

#include "frame/tietoja.h"
#include "platform/dialog.h"
#include "platform/resources.h"

namespace {

// Given to the icon and the picture, which are drawn from the resource named in their text; the
// lines filled in later have ids of their own.
constexpr int STAATTINEN = -1;
constexpr DWORD MODAALINEN = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// No tab stop, so OK is the only control Tab can reach, yet the text can still be marked with the
// mouse and copied.
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;

// Each static shows its entry's name until the entry's text replaces it.
const DlgControl tietoja_kentat[] = {
    {STAATTINEN, Ctl::Static, "RAVAVUDIVA", 7, 7, 20, 20, SS_ICON},
    {STAATTINEN, Ctl::Static, "#111", 7, 30, 24, 24, SS_BITMAP},
    {TIETOJA_PRODUCTNAME, Ctl::Static, "ProductName", 40, 7, 210, 9, 0},
    {TIETOJA_PRODUCTVERSION, Ctl::Static, "ProductVersion", 40, 18, 210, 9, 0},
    {TIETOJA_FILEDESCRIPTION, Ctl::Static, "FileDescription", 40, 29, 210, 9, 0},
    {TIETOJA_COMPANYNAME, Ctl::Static, "CompanyName", 40, 40, 210, 9, 0},
    {TIETOJA_LEGALCOPYRIGHT, Ctl::Static, "LegalCopyright", 40, 51, 210, 9, 0},
    {TIETOJA_LEGALTRADEMARKS, Ctl::Static, "LegalTrademarks", 40, 62, 210, 9, 0},
    {TIETOJA_PRIVATEBUILD, Ctl::Static, "PrivateBuild", 40, 73, 210, 9, 0},
    {TIETOJA_SPECIALBUILD, Ctl::Static, "SpecialBuild", 40, 84, 210, 9, 0},
    {TIETOJA_MUISTI, Ctl::Edit, "", 7, 100, 243, 13, LUKUKENTTA},
    {TIETOJA_JARJESTELMA, Ctl::Edit, "", 7, 117, 243, 13, LUKUKENTTA},
    {IDOK, Ctl::Button, "OK", 104, 138, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};
// The read-only fields end at 7 + 243 = 250 and the OK button at 138 + 14 = 152, so 257 by 160
// leaves a margin of 7 and 8 units.
const DlgTemplate tietoja = {"AboutBox", "(6) Tulospalveluohjelman tietoja", 0, 0, 257, 160, MODAALINEN,
                             tietoja_kentat, static_cast<int>(std::size(tietoja_kentat))};

using L = BitmapStrokeKind;
constexpr COLORREF MUSTA = RGB(0, 0, 0);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);
// A COLORREF holds red in its lowest byte: RGB(210, 0, 0) is 0x0000D2, not 0xD20000, so keep to
// the macro when changing colours.
constexpr COLORREF PUNAINEN = RGB(210, 0, 0);
constexpr COLORREF SININEN = RGB(0, 60, 150);

// Order matters, as later strokes cover earlier ones. The white disc lies 3 pixels inside the blue
// one, from 6 to 25 against 3 to 28 across, and so leaves the case as a ring; the small black disc
// comes last to cover the foot of the hand.
const BitmapStroke kellon_vedot[] = {
    {0, L::Fill, SININEN, 13, 1, 18, 3, 1, nullptr},   // the crown
    {0, L::Fill, SININEN, 15, 3, 16, 6, 1, nullptr},
    {0, L::Disc, SININEN, 3, 6, 28, 31, 1, nullptr},   // the case
    {0, L::Disc, VALKOINEN, 6, 9, 25, 28, 1, nullptr},  // the dial
    {0, L::Line, MUSTA, 16, 10, 16, 12, 1, nullptr},    // marks at 12, 3, 6 and 9
    {0, L::Line, MUSTA, 23, 18, 21, 18, 1, nullptr},
    {0, L::Line, MUSTA, 16, 26, 16, 24, 1, nullptr},
    {0, L::Line, MUSTA, 8, 18, 10, 18, 1, nullptr},
    {0, L::Line, PUNAINEN, 16, 18, 21, 13, 2, nullptr},  // the hand
    {0, L::Disc, MUSTA, 15, 17, 17, 19, 1, nullptr},
};
// The picture is 32 pixels square, so stroke coordinates run from 0 to 31; the case already
// reaches 31 at the bottom. TIETOJA_KUVA has to stay the number in the "#111" row of the dialog.
const BitmapResource kello = {TIETOJA_KUVA, 32, 32, 1, RGB(192, 192, 192), kellon_vedot,
                              static_cast<int>(std::size(kellon_vedot))};

}  // namespace

// The dialog asks for its picture by number, so both have to be registered before the box is
// opened.
void Rekisteroi_Tietojadialogi() {
  RegisterDialogTemplate(&tietoja);
  RegisterBitmapResource(&kello);
}
