// The class sheet's page "Rata/reitti".
//
// ClassTrack is a 12-byte field: a name of 12 characters or more fills it
// without a NUL, so it is never read as a C string.
#include "classes/sarjan_rata.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"

namespace {

constexpr int RADAN_KENTTA = sizeof(Sarja::ClassTrack);

Radan_Rastien_Tayttaja radan_rastit = nullptr;

void Nayta_Rastit(HWND sivu, const std::string& nimi) {
  if (radan_rastit != nullptr)
    radan_rastit(sivu, RATA_RASTIT, nimi.c_str());
  else
    SendDlgItemMessage(sivu, RATA_RASTIT, LB_RESETCONTENT, 0, 0);
}

// The name of the course chosen in the combo; empty when none is chosen.
std::string Valittu_Rata(HWND sivu) {
  const LRESULT rivi = SendDlgItemMessage(sivu, RATA_VALINTA, CB_GETCURSEL, 0, 0);
  if (rivi < 0) return {};
  const LRESULT pituus = SendDlgItemMessage(sivu, RATA_VALINTA, CB_GETLBTEXTLEN, static_cast<WPARAM>(rivi), 0);
  if (pituus <= 0) return {};
  std::string nimi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(sivu, RATA_VALINTA, CB_GETLBTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(nimi.data()));
  nimi.resize(std::strlen(nimi.c_str()));
  return nimi;
}

// The first 12 bytes of the name into ClassTrack, NULs after a shorter one.
// A field that already shows the same name is left as it is, so that the
// class is not sent to the other PCs for a change of padding alone.
void Aseta_Rata(Sarja& s, const std::string& nimi) {
  char kentta[RADAN_KENTTA] = {};
  std::memcpy(kentta, nimi.data(), std::min<std::size_t>(nimi.size(), RADAN_KENTTA));
  if (Kentan_Teksti(kentta, RADAN_KENTTA) == Kentan_Teksti(s.ClassTrack, RADAN_KENTTA)) return;
  std::memcpy(s.ClassTrack, kentta, RADAN_KENTTA);
}

// Selects the class's course in the combo, found as the card check finds it.
// A course no longer in [RADAT] leaves nothing chosen, so that applying the
// page keeps it.
void Valitse_Sarjan_Rata(HWND sivu, const std::string& rata) {
  const LRESULT rivi = SendDlgItemMessage(sivu, RATA_VALINTA, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(rata.c_str()));
  SendDlgItemMessage(sivu, RATA_VALINTA, CB_SETCURSEL, static_cast<WPARAM>(rivi < 0 ? -1 : rivi), 0);
  SendDlgItemMessage(sivu, RATA_VALINTA, CB_SHOWDROPDOWN, FALSE, 0);
  Nayta_Rastit(sivu, rivi < 0 ? rata : Valittu_Rata(sivu));
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_RATA;
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  const int laji = static_cast<int>((s.LiputD & SARJA_D_EMIT_TULOSLAJI_MASKI) >> SARJA_D_EMIT_TULOSLAJI_SIIRTO);
  for (int id = RATA_KUNTO; id <= RATA_MC; ++id)
    Nayta_Valinta(sivu, id, id == RATA_KUNTO + laji);
  Tayta_Osion_Avaimet(sivu, RATA_VALINTA, RATAOSIO, CB_RESETCONTENT, CB_ADDSTRING);
  SendDlgItemMessage(sivu, RATA_VALINTA, CB_SETCURSEL, 0, 0);
  SendDlgItemMessage(sivu, RATA_RASTIT, LB_RESETCONTENT, 0, 0);
  const std::string rata = Radan_Nimi_Kentasta(s.ClassTrack, RADAN_KENTTA);
  if (!rata.empty()) Valitse_Sarjan_Rata(sivu, rata);
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  if (id == RATA_VALINTA && ilmoitus == CBN_SELCHANGE) {
    Nayta_Rastit(sivu, Valittu_Rata(sivu));
    PropSheet_Changed(GetParent(sivu), sivu);
  } else if (id == RATA_VAIHDA && ilmoitus == BN_CLICKED) {
    const std::string nimi = Valittu_Rata(sivu);
    Sarja* s = Arkin_Sarja();
    if (nimi.empty() || s == nullptr) return;
    Aseta_Rata(*s, nimi);
    Nayta_Rastit(sivu, nimi);
    PropSheet_Changed(GetParent(sivu), sivu);
  } else if (ilmoitus == EN_CHANGE || (id == RATA_VALINTA && ilmoitus == CBN_EDITCHANGE)) {
    PropSheet_Changed(GetParent(sivu), sivu);
  }
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  const std::string nimi = Valittu_Rata(sivu);
  if (!nimi.empty()) Aseta_Rata(s, nimi);
  std::uint32_t laji = 0;
  if (Valittu(sivu, RATA_KISA))
    laji = 1;
  else if (Valittu(sivu, RATA_MC))
    laji = 2;
  s.LiputD = (s.LiputD & ~SARJA_D_EMIT_TULOSLAJI_MASKI) | (laji << SARJA_D_EMIT_TULOSLAJI_SIIRTO);
  return PSNRET_NOERROR;
}

}  // namespace

void Rekisteroi_Radan_Rastit(Radan_Rastien_Tayttaja tayttaja) { radan_rastit = tayttaja; }

INT_PTR DlgSarjanRata(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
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
