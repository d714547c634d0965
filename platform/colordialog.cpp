// The colour chooser: the toolkit's colour dialog with the 16 custom colours,
// or the installed prompt responder (tests).
#include <QColorDialog>
#include "platform/prompt.h"
#include "platform/qt_internal.h"

// An installed responder answers in place of the dialog. TRUE means rgbResult holds the choice;
// when the user cancels, it is left as it was.
BOOL ChooseColor(CHOOSECOLOR* cc) {
  if (!cc) return FALSE;
  const COLORREF initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
  if (PromptResponder* responder = GetPromptResponder()) {
    Prompt prompt;
    prompt.kind = PromptKind::ColorDialog;
    prompt.caption = "Väri";
    prompt.flags = cc->Flags;
    // The starting colour comes first, followed by the 16 custom colours if the caller gave them.
    prompt.colours.push_back(initial);
    if (cc->lpCustColors) prompt.colours.insert(prompt.colours.end(), cc->lpCustColors, cc->lpCustColors + 16);
    PromptAnswer answer = responder->Answer(prompt);
    if (answer.button == 0 || answer.button == IDCANCEL) return FALSE;
    // Keeps the three colour bytes and drops the top one.
    cc->rgbResult = static_cast<COLORREF>(answer.command) & 0xFFFFFF;
    return TRUE;
  }
  if (cc->lpCustColors)
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, pfq::ToQColor(cc->lpCustColors[i]));
  pfq::Window* w = pfq::Find(cc->hwndOwner);
  QWidget* owner = w && w->widget ? w->widget->window() : nullptr;
  QColor chosen = QColorDialog::getColor(pfq::ToQColor(initial), owner, pfq::ToQt("Väri"));
  // Copied back before the test for a cancelled dialog, so custom colours edited there are kept
  // even without a choice.
  if (cc->lpCustColors)
    for (int i = 0; i < 16; ++i) cc->lpCustColors[i] = pfq::FromQColor(QColorDialog::customColor(i));
  if (!chosen.isValid()) return FALSE;
  cc->rgbResult = pfq::FromQColor(chosen);
  return TRUE;
}
