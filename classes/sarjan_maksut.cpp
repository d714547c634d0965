// The class sheet's page "Kilpailumaksut".
#include "classes/sarjan_maksut.h"

#include <cstdio>

#include "classes/kommentit.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

namespace {

// The defaults keep at most this many characters of each fee as typed.
constexpr int OLETUSMAKSUN_PITUUS = 9;

// The width 7 pads short sums with leading blanks: 12.5 is shown as two blanks and "12.50".
void Nayta_Summa(HWND sivu, int id, double summa) {
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, "%7.2f", summa);
  SetDlgItemText(sivu, id, teksti);
}

// What the competitors owe: of the sheet's class, or on record 0 of every
// class, each competitor with the fees of its own class.
void Nayta_Maksetut(HWND sivu, int sarja) {
  double maksut = 0.0;
  double lisamaksut = 0.0;
  // The header record's Athletes bounds the walk; without a table it becomes 0, and the cap at
  // Maximi keeps the index below that number.
  int kaytossa = sarjat[0].Athletes;
  if (kilpailijat == nullptr) kaytossa = 0;
  if (kaytossa > Maximi) kaytossa = Maximi;
  for (int i = 0; i < kaytossa; ++i) {
    const Kilpailija* k = kilpailijat[i];
    // ClassID is used as an index into sarjat below, so empty slots and class numbers outside
    // 1..MaximiSarjat - 1 must be skipped first.
    if (k == nullptr || k->ClassID < 1 || k->ClassID >= MaximiSarjat) continue;
    if (sarja != 0 && k->ClassID != sarja) continue;
    // The fees come from the class records, so a fee typed but not yet applied leaves the totals
    // as they are. With Fee 10, LateFee 5 and three competitors, one of them a late entry, the
    // page shows 30, 5 and 35.
    const Sarja& oma = sarjat[k->ClassID];
    maksut += oma.Fee;
    if (k->Flags & TILA_JALKI_ILMOITTAUTUNUT) lisamaksut += oma.LateFee;
  }
  Nayta_Summa(sivu, MAKSU_MAKSUT, maksut);
  Nayta_Summa(sivu, MAKSU_LISAMAKSUT, lisamaksut);
  Nayta_Summa(sivu, MAKSU_YHTEENSA, maksut + lisamaksut);
}

void Nayta_Kommenttimerkki(HWND sivu, const Sarja& s) {
  Nayta_Valinta(sivu, MAKSU_ON_KOMMENTTI, (s.LiputA & SARJA_A_KOMMENTTI) != 0);
}

void Nayta_Maksu(HWND sivu, int id, double maksu) {
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, "%.2f", maksu);
  SetDlgItemText(sivu, id, teksti);
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_MAKSUT;
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  Nayta_Kommenttimerkki(sivu, *sp);
  Nayta_Maksu(sivu, MAKSU_MAKSU, sp->Fee);
  Nayta_Maksu(sivu, MAKSU_LISAMAKSU, sp->LateFee);
  Nayta_Maksetut(sivu, ominaisuustila.sarja);
  // Must come last: setting the edit texts above raises EN_CHANGE, which Komento answers by
  // marking the page changed.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

void Muuta_Kommenttia(HWND sivu) {
  const Sarja* s = Arkin_Sarja();
  if (s == nullptr) return;
  DialogBoxParam(nullptr, "OUNASVAARA", sivu, DlgOunasvaara,
                 MAKELPARAM(static_cast<WORD>(ominaisuustila.sarja), 0xFFFF));
  // Read again from the record, since the comment mark may have changed while the dialog was open.
  Nayta_Kommenttimerkki(sivu, *s);
  PropSheet_Changed(GetParent(sivu), sivu);
}

// The two fee texts as typed become the defaults of new competitions.
void Tee_Perusmaksut(HWND sivu) {
  // Room for nine characters and the NUL: "1234567.891" is stored as "1234567.8". The text is not
  // parsed, so it is stored even when it is no number.
  char teksti[OLETUSMAKSUN_PITUUS + 1] = "";
  GetDlgItemText(sivu, MAKSU_MAKSU, teksti, sizeof teksti);
  WritePrivateProfileString("Oletus", "L", teksti, ini_polku);
  GetDlgItemText(sivu, MAKSU_LISAMAKSU, teksti, sizeof teksti);
  WritePrivateProfileString("Oletus", "M", teksti, ini_polku);
}

double Lue_Maksu(HWND sivu, int id) {
  char teksti[64] = "";
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return Lue_Desimaaliluku(teksti);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  switch (id) {
    case MAKSU_MAKSU:
    case MAKSU_LISAMAKSU:
      if (ilmoitus == EN_CHANGE) PropSheet_Changed(GetParent(sivu), sivu);
      break;
    case MAKSU_KOMMENTTI:
      if (ilmoitus == BN_CLICKED) Muuta_Kommenttia(sivu);
      break;
    case MAKSU_PERUSMAKSUIKSI:
      if (ilmoitus == BN_CLICKED) Tee_Perusmaksut(sivu);
      break;
    default:
      break;
  }
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  // Both fees go straight into the live record; the sheet's frame later finds them by comparing it
  // with its copy. Without an open class nothing is written and the apply still succeeds.
  if (Sarja* s = Arkin_Sarja()) {
    s->Fee = Lue_Maksu(sivu, MAKSU_MAKSU);
    s->LateFee = Lue_Maksu(sivu, MAKSU_LISAMAKSU);
  }
  return PSNRET_NOERROR;
}

}  // namespace

INT_PTR DlgSarjanMaksuTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      return Sarjan_Sivun_Ilmoitus(sivu, lParam, Tayta_Sivu, Tallenna_Sivu);
    default:
      return FALSE;
  }
}
