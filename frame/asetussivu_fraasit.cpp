// Settings page of the label texts of printed lists: the label section and
// the texts of its keys, written to Vantra.ini at the moment of each change.
#include "frame/asetussivu_fraasit.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kirjasimet.h"
#include "racedata/otsikot.h"
#include "racedata/yhteiset.h"

namespace {

constexpr char ETULIITE[] = "Otsikot";
constexpr std::size_t ETULIITTEEN_PITUUS = sizeof ETULIITE - 1;
constexpr DWORD OSIOLISTAN_KOKO = 6300;
constexpr char HYLKAYS[] = "Kieliversion TÄYTYY alkaa 'Otsikot'Ei ala 'Otsikot'";

HFONT kirjasin = nullptr;
// The list line of the label being edited; -1: none.
int nykyinen = -1;
// The page sets the edit's text itself: that is no edit of the operator's.
bool asettaa = false;

constexpr int KIRJASIMEN_SAAVAT[] = {FRAASI_LISTA, FRAASI_MUUTETTU, FRAASI_ALKUPERAINEN, FRAASI_KIELI, FRAASI_AVAIN};

bool Kaytossa(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
void Salli(HWND sivu, int id, bool sallittu) { EnableWindow(GetDlgItem(sivu, id), sallittu ? TRUE : FALSE); }

void Aseta_Teksti(HWND sivu, int id, const char* teksti) {
  asettaa = true;
  SetDlgItemText(sivu, id, teksti);
  asettaa = false;
}

// A write the operator must hear of when it fails: the list would show a text
// the printers never get.
bool Kirjoita_Iniin(HWND sivu, const char* osio, const char* avain, const char* arvo) {
  if (WritePrivateProfileString(osio, avain, arvo, ini_polku)) return true;
  Ilmoita_Asetusten_Tallennusvirhe(sivu);
  return false;
}

// A label value goes in double quotes, so its blanks at either end survive the read.
bool Kirjoita_Otsikko(HWND sivu, const char* avain, const char* teksti) {
  const std::string arvo = std::string("\"") + teksti + "\"";
  return Kirjoita_Iniin(sivu, kielisivu, avain, arvo.c_str());
}

bool Alkaa_Etuliitteella(const char* nimi) { return strncasecmp(nimi, ETULIITE, ETULIITTEEN_PITUUS) == 0; }

// A section name the INI file can hold: brackets, '=' and control characters
// would end the section header or the line.
bool Kelpaa_Osioksi(const char* nimi) {
  for (const char* p = nimi; *p != 0; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 32 || c == 127 || c == '[' || c == ']' || c == '=') return false;
  }
  return true;
}

const Otsikkotaulun_Rivi* Rivi(LRESULT data) {
  return data >= 0 && data < OTSIKKOTAULUN_RIVEJA ? &otsikkotaulu[data] : nullptr;
}

// The line whose item data is the row; -1 when none.
int Rivin_Paikka(HWND sivu, LRESULT rivi) {
  const LRESULT n = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i)
    if (SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == rivi)
      return static_cast<int>(i);
  return -1;
}

// The label sections of the INI file, the current one chosen.
void Tayta_Osiot(HWND sivu) {
  SendDlgItemMessage(sivu, FRAASI_KIELI, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(sivu, FRAASI_KIELI, CB_LIMITTEXT, sizeof kielisivu - 1, 0);
  std::string nimet(OSIOLISTAN_KOKO, '\0');
  GetPrivateProfileSectionNames(nimet.data(), OSIOLISTAN_KOKO, ini_polku);
  // A name longer than the label section holds would be taken cut: as a new,
  // empty section instead of the one chosen.
  for (const char* nimi = nimet.c_str(); *nimi != 0; nimi += std::strlen(nimi) + 1)
    if (Alkaa_Etuliitteella(nimi) && std::strlen(nimi) < sizeof kielisivu)
      SendDlgItemMessage(sivu, FRAASI_KIELI, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi));
  // The section in use is offered even before it has a key, and only it is
  // chosen: "Otsikot" must not show as "OtsikotEN".
  LRESULT oma = SendDlgItemMessage(sivu, FRAASI_KIELI, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(kielisivu));
  if (oma == CB_ERR)
    oma = SendDlgItemMessage(sivu, FRAASI_KIELI, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kielisivu));
  SendDlgItemMessage(sivu, FRAASI_KIELI, CB_SETCURSEL, static_cast<WPARAM>(oma), 0);
}

void Tayta_Lista(HWND sivu) {
  SendDlgItemMessage(sivu, FRAASI_LISTA, LB_RESETCONTENT, 0, 0);
  for (int rivi = 0; otsikkotaulu[rivi].avain != nullptr; ++rivi) {
    const Otsikkotaulun_Rivi& r = otsikkotaulu[rivi];
    const LRESULT i = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(Lue_Otsikko(r.avain, r.oletus)));
    if (i < 0) break;
    SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), rivi);
  }
}

void Tayta(HWND sivu) {
  if (kirjasin == nullptr) kirjasin = Luo_Tasavali_Kirjasin(0, 6, FW_NORMAL, "Courier New");
  if (kirjasin != nullptr)
    for (int id : KIRJASIMEN_SAAVAT)
      SendDlgItemMessage(sivu, id, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), TRUE);
  Tayta_Osiot(sivu);
  Tayta_Lista(sivu);
  nykyinen = -1;
  for (int id : {FRAASI_MUUTETTU, FRAASI_ALKUPERAINEN, FRAASI_AVAIN}) Aseta_Teksti(sivu, id, "");
  for (int id : {FRAASI_VAIHDA, FRAASI_MUUTA, FRAASI_POISTA}) Salli(sivu, id, false);
}

void Vapauta(HWND sivu) {
  if (kirjasin == nullptr) return;
  // The controls let go of the font before it goes.
  for (int id : KIRJASIMEN_SAAVAT) SendDlgItemMessage(sivu, id, WM_SETFONT, 0, FALSE);
  DeleteObject(kirjasin);
  kirjasin = nullptr;
}

// Asked before an edited text that was not stored is dropped: true drops it.
bool Muutos_Tarpeeton(HWND sivu) {
  char teksti[260] = "";
  GetDlgItemText(sivu, FRAASI_MUUTETTU, teksti, sizeof teksti);
  return MessageBox(sivu, teksti, "Oliko muutos tarpeeton?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// The section in the box becomes the label section; false when a typed name is refused.
bool Vaihda(HWND sivu) {
  char teksti[sizeof kielisivu] = "";
  GetDlgItemText(sivu, FRAASI_KIELI, teksti, sizeof teksti);
  char valittu[sizeof kielisivu] = "";
  const LRESULT valinta = SendDlgItemMessage(sivu, FRAASI_KIELI, CB_GETCURSEL, 0, 0);
  if (valinta != CB_ERR &&
      SendDlgItemMessage(sivu, FRAASI_KIELI, CB_GETLBTEXTLEN, static_cast<WPARAM>(valinta), 0) <
          static_cast<LRESULT>(sizeof valittu))
    SendDlgItemMessage(sivu, FRAASI_KIELI, CB_GETLBTEXT, static_cast<WPARAM>(valinta),
                       reinterpret_cast<LPARAM>(valittu));
  if (valinta == CB_ERR || std::strcmp(teksti, valittu) != 0) {
    // Typed. Blanks at the ends of the name would not survive the file.
    std::string nimi = teksti;
    nimi.erase(0, nimi.find_first_not_of(' '));
    nimi.erase(nimi.find_last_not_of(' ') + 1);
    if (!Alkaa_Etuliitteella(nimi.c_str()) || !Kelpaa_Osioksi(nimi.c_str())) {
      MessageBox(sivu, teksti, HYLKAYS, MB_OK);
      return false;
    }
    if (!Kirjoita_Iniin(sivu, "Oletus", "Kieli", nimi.c_str())) return false;
    std::snprintf(kielisivu, sizeof kielisivu, "%s", nimi.c_str());
    // A key makes the section exist in the file, so the list offers it next time.
    const std::string nro = Lue_Otsikko("Nro", "Nro");
    Kirjoita_Otsikko(sivu, "Nro", nro.c_str());
  } else {
    if (!Kirjoita_Iniin(sivu, "Oletus", "Kieli", valittu)) return false;
    std::snprintf(kielisivu, sizeof kielisivu, "%s", valittu);
  }
  Asetussivu_Muuttui(sivu);
  // Apply shows the page anew: the list then holds the new section's texts.
  if (!PropSheet_Apply(GetParent(sivu))) Tayta(sivu);
  return true;
}

void Nayta_Otsikko(HWND sivu, int paikka) {
  const Otsikkotaulun_Rivi* r =
      Rivi(SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(paikka), 0));
  if (r == nullptr) return;
  Aseta_Teksti(sivu, FRAASI_ALKUPERAINEN, r->oletus);
  Aseta_Teksti(sivu, FRAASI_MUUTETTU, Lue_Otsikko(r->avain, r->oletus));
  Aseta_Teksti(sivu, FRAASI_AVAIN, r->avain);
  Salli(sivu, FRAASI_MUUTA, false);
  Salli(sivu, FRAASI_POISTA, true);
  nykyinen = paikka;
}

void Valitse_Otsikko(HWND sivu) {
  LRESULT paikka = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETCURSEL, 0, 0);
  if (paikka == LB_ERR || paikka == nykyinen) return;
  if (Kaytossa(sivu, FRAASI_VAIHDA)) {
    const LRESULT rivi = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(paikka), 0);
    Vaihda(sivu);
    // The list may have been filled again from the new section.
    paikka = Rivin_Paikka(sivu, rivi);
    if (paikka < 0) return;
    SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(paikka), 0);
  }
  if (Kaytossa(sivu, FRAASI_MUUTA) && !Muutos_Tarpeeton(sivu)) {
    SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(nykyinen), 0);
    return;
  }
  Nayta_Otsikko(sivu, static_cast<int>(paikka));
}

void Muuta(HWND sivu) {
  char teksti[260] = "";
  GetDlgItemText(sivu, FRAASI_MUUTETTU, teksti, sizeof teksti);
  if (std::strlen(teksti) < 2 || nykyinen < 0) return;
  const LRESULT rivi = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(nykyinen), 0);
  const Otsikkotaulun_Rivi* r = Rivi(rivi);
  if (r == nullptr || !Kirjoita_Otsikko(sivu, r->avain, teksti)) return;
  SendDlgItemMessage(sivu, FRAASI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(nykyinen), 0);
  const LRESULT uusi = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (uusi < 0) {
    nykyinen = -1;
    return;
  }
  SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(uusi), rivi);
  Salli(sivu, FRAASI_MUUTA, false);
  nykyinen = static_cast<int>(uusi);
  SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(uusi), 0);
}

void Poista(HWND sivu) {
  if (nykyinen < 0) return;
  const LRESULT rivi = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(nykyinen), 0);
  const Otsikkotaulun_Rivi* r = Rivi(rivi);
  if (r == nullptr || !Kirjoita_Iniin(sivu, kielisivu, r->avain, nullptr)) return;
  // The line shows what the printers now print: the built-in text as the profile read gives it.
  const std::string teksti = Lue_Otsikko(r->avain, r->oletus);
  SendDlgItemMessage(sivu, FRAASI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(nykyinen), 0);
  const LRESULT uusi =
      SendDlgItemMessage(sivu, FRAASI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
  if (uusi >= 0) SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(uusi), rivi);
  Aseta_Teksti(sivu, FRAASI_MUUTETTU, teksti.c_str());
  Salli(sivu, FRAASI_MUUTA, false);
  Salli(sivu, FRAASI_POISTA, false);
  nykyinen = -1;
}

void Komento(HWND sivu, int id, WORD ilmoitus) {
  switch (id) {
    case FRAASI_KIELI:
      if (ilmoitus == CBN_EDITCHANGE) Salli(sivu, FRAASI_VAIHDA, true);
      if (ilmoitus == CBN_SELCHANGE && !(Kaytossa(sivu, FRAASI_MUUTA) && !Muutos_Tarpeeton(sivu)))
        Salli(sivu, FRAASI_VAIHDA, true);
      return;
    case FRAASI_LISTA:
      // The answer may refill the list or choose the previous line again: not
      // inside the list's own handling of the click.
      if (ilmoitus == LBN_SELCHANGE) PostMessage(sivu, WM_COMMAND, FRAASI_VALITSE, 0);
      return;
    case FRAASI_VALITSE:
      Valitse_Otsikko(sivu);
      return;
    case FRAASI_MUUTETTU:
      if (ilmoitus == EN_CHANGE && !asettaa && nykyinen >= 0) Salli(sivu, FRAASI_MUUTA, true);
      return;
    default:
      break;
  }
  if (ilmoitus != BN_CLICKED) return;
  switch (id) {
    case FRAASI_VAIHDA: Vaihda(sivu); return;
    case FRAASI_MUUTA: Muuta(sivu); return;
    case FRAASI_POISTA: Poista(sivu); return;
    default: return;
  }
}

// The changes are in the file already: apply has nothing to store.
constexpr Asetussivun_Toimet toimet = {ASETUSSIVU_FRAASIT, Tayta, nullptr, nullptr, Vapauta, Komento};

}  // namespace

INT_PTR DlgAsetusFraasit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_DESTROY) Vapauta(sivu);
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
}
