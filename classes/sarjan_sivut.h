// Pages 1-11 of the class property sheet.
#pragma once
#include "platform/types.h"

INT_PTR DlgSarjanHienosaato(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);       // "Lajipiirteet"
INT_PTR DlgSarjanMaksuTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);      // "Kilpailumaksut"
INT_PTR DlgSarjanViestiTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);     // "Viesti"
INT_PTR DlgSarjanValiajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);         // "Väliajat"
INT_PTR DlgSarjanAmmunta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);          // "Sakot"
INT_PTR DlgSarjanRata(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);             // "Rata/reitti"
INT_PTR DlgSarjanLahtoajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);        // "Sarjan lähtöajat"
INT_PTR DlgSarjanKierroslaskenta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);  // "Kierrokset"
INT_PTR DlgSarjanHh(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);               // "Hirvenhiihto"
INT_PTR DlgSarjanPisteet(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);          // "Yhteistulos"
INT_PTR DlgSarjanNostot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);           // "Kenttälajit"

// A page of one record type offers the change of sport first.
struct Sarjan_Lajivaatimus {
  int tietuetyyppi;
  const char* otsikko;
  int laji;
  int alalaji;
};
extern const Sarjan_Lajivaatimus SARJA_SAKKOLAJI;         // "Sakot"
extern const Sarjan_Lajivaatimus SARJA_HIRVENHIIHTOLAJI;  // "Hirvenhiihto"
extern const Sarjan_Lajivaatimus SARJA_KENTTALAJI;        // "Kenttälajit"

// The sheet's class has the page's record type, or the operator agreed to
// change its sport; false when he refused (the sheet is then ending).
bool Sivun_Laji_Kay(HWND sivu, const Sarjan_Lajivaatimus& vaatimus);
