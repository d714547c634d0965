// The font chooser: the toolkit's font dialog, or the installed prompt
// responder (tests). Sizes go between points and screen pixels at 96 dpi,
// as GetDeviceCaps reports the screen.
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/qt_internal.h"

namespace {

constexpr int kScreenDpi = 96;

// Tenths of a point to a character height in pixels (negative, as the record has it).
LONG HeightOfTenths(int tenths) { return -static_cast<LONG>((tenths * kScreenDpi + 360) / 720); }

void SetFace(LOGFONT* lf, const std::string& face) {
  std::memset(lf->lfFaceName, 0, sizeof lf->lfFaceName);
  std::memcpy(lf->lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
}

// The chooser's result into the record and the structure.
void Chosen(CHOOSEFONT* cf, LOGFONT* lf, const std::string& face, int tenths, int weight) {
  if (tenths <= 0) tenths = 100;
  if (weight <= 0) weight = FW_NORMAL;
  SetFace(lf, face);
  lf->lfHeight = HeightOfTenths(tenths);
  lf->lfWidth = 0;
  lf->lfWeight = weight;
  cf->iPointSize = tenths;
  cf->nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (weight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE));
}

}  // namespace

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  LOGFONT* lf = cf->lpLogFont;
  const bool init = (cf->Flags & CF_INITTOLOGFONTSTRUCT) != 0;
  char face[LF_FACESIZE + 1] = {};
  if (init) std::memcpy(face, lf->lfFaceName, LF_FACESIZE);
  if (PromptResponder* responder = GetPromptResponder()) {
    Prompt prompt;
    prompt.kind = PromptKind::FontDialog;
    prompt.caption = "Kirjasin";
    prompt.text = face;
    prompt.flags = cf->Flags;
    prompt.size = cf->iPointSize;
    prompt.weight = init ? lf->lfWeight : 0;
    PromptAnswer answer = responder->Answer(prompt);
    if (answer.button == 0 || answer.button == IDCANCEL) return FALSE;
    Chosen(cf, lf, answer.path, answer.command, answer.weight);
    return TRUE;
  }
  QFont initial = pfq::FontOf(nullptr);
  if (init) {
    if (face[0]) initial.setFamily(pfq::ToQt(face));
    if (cf->iPointSize > 0)
      initial.setPointSizeF(cf->iPointSize / 10.0);
    else if (lf->lfHeight != 0)
      initial.setPixelSize(std::abs(static_cast<int>(lf->lfHeight)));
    initial.setWeight(static_cast<QFont::Weight>(lf->lfWeight <= 0 ? 400 : std::clamp<int>(lf->lfWeight, 100, 900)));
  }
  pfq::Window* w = pfq::Find(cf->hwndOwner);
  QWidget* owner = w && w->widget ? w->widget->window() : nullptr;
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, initial, owner, pfq::ToQt("Kirjasin"));
  if (!ok) return FALSE;
  const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : QFontInfo(chosen).pointSizeF();
  Chosen(cf, lf, pfq::FromQt(chosen.family()), static_cast<int>(points * 10 + 0.5),
         static_cast<int>(chosen.weight()));
  return TRUE;
}
