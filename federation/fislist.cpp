/*
 * Runs the dialog that enters athletes from an athlete list file into the race. Alusta loads the
 * shared settings in urheilijalista and shows them, the searches work with that same state, and
 * Tallenna writes it back to the INI. The list box is filled by a preview, a search or the
 * clipboard. A picked row or a typed code is looked up to fill the form, and Ilmoita builds the
 * competitor from the form's controls. Lisaa_Lista takes the rows of the list down the same path,
 * so the form is the hand-over point between lookup and entry.
 */
#include "federation/fislist.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "competitors/leikepoyta_ilmo.h"
#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int LISTAN_MERKKEJA = 60;  // characters across the list box
// Owned here: WM_SETFONT does not hand the font over to the list, so Vapauta_Kirjasin has to
// delete it. nullptr means there is nothing to delete.
HFONT listan_kirjasin = nullptr;

// The list goes back to the system font before the delete, or it would go on drawing with a dead
// handle. Clearing the handle makes the second call, at WM_DESTROY after the exit button, do
// nothing.
void Vapauta_Kirjasin(HWND d) {
  if (listan_kirjasin == nullptr) return;
  if (IsWindow(d)) SendDlgItemMessage(d, FL_LISTA, WM_SETFONT, 0, FALSE);
  DeleteObject(listan_kirjasin);
  listan_kirjasin = nullptr;
}

// A fixed pitch, so that the columns of the list's lines stand under each other.
void Luo_Kirjasin(HWND d) {
  Vapauta_Kirjasin(d);
  RECT alue{};
  GetClientRect(GetDlgItem(d, FL_LISTA), &alue);
  // Four pixels are taken off before the division: a client width of 604 gives 600 / 60 = 10
  // pixels a character. A very narrow list gets 1 instead of 0 or less.
  const int leveys = std::max((alue.right - alue.left - 4) / LISTAN_MERKKEJA, 1);
  listan_kirjasin = Luo_Tasavali_Kirjasin(0, leveys, FW_NORMAL, "Courier New");
  if (listan_kirjasin != nullptr)
    SendDlgItemMessage(d, FL_LISTA, WM_SETFONT, reinterpret_cast<WPARAM>(listan_kirjasin), TRUE);
}

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FL_TILA, teksti); }
void Tallennettavissa(HWND d, bool on) { EnableWindow(GetDlgItem(d, FL_TALLENNA), on ? TRUE : FALSE); }

// Ties an edit box to a column number through a member pointer, so that Alusta and Tallenna can
// walk one table. A row added to it also needs its id among the EN_CHANGE cases of DlgFislist, or
// editing the box will not enable saving.
struct Sarakeruutu {
  int tunnus;
  int Urheilijalista::*sarake;
};
const Sarakeruutu sarakeruudut[] = {
    {FL_SUKUNIMI, &Urheilijalista::Surname},      {FL_ETUNIMI, &Urheilijalista::Forename},
    {FL_SYNTYMA, &Urheilijalista::Birthdate},     {FL_SUKUPUOLI, &Urheilijalista::Sex},
    {FL_SEURA, &Urheilijalista::Club},            {FL_FISKOODI_SARAKE, &Urheilijalista::FIScode},
    {FL_PISTEET, &Urheilijalista::FISPoints},     {FL_MAA_SARAKE, &Urheilijalista::Country},
    {FL_SPRINTTI, &Urheilijalista::FISPointssprint}, {FL_IBU_SARAKE, &Urheilijalista::IBUid},
    {FL_LAJITTELU, &Urheilijalista::Sort},        {FL_ENSIMMAINEN, &Urheilijalista::First},
};

void Ota_Erotin(HWND d) { Ota_Listan_Erotin(d, FL_TAB, FL_EROTIN); }

// Copies one of the two points columns into the active one: with distance 7 and sprint 9, a ticked
// box gives 7. It reads the stored columns, not the edit boxes, so Tallenna must take the boxes in
// first.
void Ota_Pistesarake(HWND d) {
  const Urheilijalista& a = urheilijalista;
  urheilijalista.FISPointsactive = IsDlgButtonChecked(d, FL_DISTANSSI) == BST_CHECKED ? a.FISPoints : a.FISPointssprint;
}

void Nayta_Erotin(HWND d) {
  const bool tab = urheilijalista.delimiter == '\t';
  CheckRadioButton(d, FL_TAB, FL_MUU, tab ? FL_TAB : FL_MUU);
  // A tab would be invisible in the box, so it becomes an empty text and the box is hidden.
  const char erotin[2] = {tab ? '\0' : urheilijalista.delimiter, '\0'};
  SetDlgItemText(d, FL_EROTIN, erotin);
  ShowWindow(GetDlgItem(d, FL_EROTIN), tab ? SW_HIDE : SW_SHOW);
}

void Nayta_Vareja(HWND d) {
  SetDlgItemText(d, FL_NAYTE, "VIRTANEN Matti FIN");
  InvalidateRect(GetDlgItem(d, FL_NAYTE), nullptr, TRUE);
  InvalidateRect(GetDlgItem(d, FL_LISTA), nullptr, TRUE);
}

// The list and the sample are painted in the list's colours; a selected row
// in the selection colour so it can be seen.
void Piirra(const DRAWITEMSTRUCT& p) {
  const Urheilijalista& a = urheilijalista;
  if (p.CtlType == ODT_LISTBOX) {
    // An empty list box asks for item -1 when it only needs its focus drawn; there is no row to
    // paint.
    if (p.itemID == static_cast<UINT>(-1)) return;
    Piirra_Listaruudun_Rivi(p, (p.itemState & ODS_SELECTED) ? valintavari : a.Tausta, a.Teksti, nullptr, 0, nullptr);
    return;
  }
  HBRUSH sivellin = CreateSolidBrush(a.Tausta);
  FillRect(p.hDC, &p.rcItem, sivellin);
  DeleteObject(sivellin);
  char teksti[64] = "";
  GetWindowText(p.hwndItem, teksti, sizeof teksti);
  SetTextColor(p.hDC, a.Teksti);
  SetBkMode(p.hDC, TRANSPARENT);
  RECT alue = p.rcItem;
  DrawText(p.hDC, teksti, -1, &alue, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void Alusta(HWND d) {
  Urheilijalista& a = urheilijalista;
  Lue_Urheilijalistan_Asetukset(Urheilijalistan_Osio());
  for (const Sarakeruutu& r : sarakeruudut) Nayta_Listan_Sarake(d, r.tunnus, a.*r.sarake);
  // The box is worked out by comparing column numbers. If both points columns are equal, distance
  // wins; if the active one matches neither, the next lines make it the sprint column.
  const bool matka = a.FISPointsactive == a.FISPoints;
  CheckDlgButton(d, FL_DISTANSSI, matka ? BST_CHECKED : BST_UNCHECKED);
  a.FISPointsactive = matka ? a.FISPoints : a.FISPointssprint;
  Nayta_Erotin(d);
  const char lainaus[2] = {a.text_start, '\0'};
  SetDlgItemText(d, FL_LAINAUS, lainaus);
  SetDlgItemText(d, FL_TIEDOSTO, a.filename);
  SetDlgItemInt(d, FL_LISTANRO, static_cast<UINT>(a.Fislist), TRUE);
  SetDlgItemText(d, FL_HAKU_MAA, "");
  SetDlgItemText(d, FL_HAKU_SUKUPUOLI, "");
  Tayta_Sarjavalinta(GetDlgItem(d, FL_SARJA), 1, 0, nullptr);
  SetDlgItemInt(d, FL_ARVONTARYHMA, static_cast<UINT>(nykyinen_arvontaryhma), FALSE);
  CheckRadioButton(d, FL_MIES, FL_NAINEN, FL_MIES);
  ShowWindow(GetDlgItem(d, FL_IBUID), Ampumahiihtokisa() ? SW_SHOW : SW_HIDE);
  Luo_Kirjasin(d);
  // Must stay last: filling the edit boxes above raises EN_CHANGE, which enables the save button
  // although the operator has changed nothing.
  Tallennettavissa(d, false);
}

void Selaa(HWND d) {
  char polku[260];
  // The dialog works on a copy, so a cancelled choice leaves the current file name as it was.
  std::snprintf(polku, sizeof polku, "%s", urheilijalista.filename);
  if (Kysy_Avattava_Tiedosto(d, "csv", "Mistä CSV haetaan", polku, "Text Files\0*.csv;*.txt\0") != 0) return;
  std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", polku);
  SetDlgItemText(d, FL_TIEDOSTO, polku);
  Ota_Erotin(d);
  urheilijalista.koodaus = Tunnista_Tiedoston_Koodaus(polku);
  Esikatsele_Tuontitiedosto(d, FL_LISTA, polku, 15, urheilijalista.delimiter, 6);
}

void Hae(HWND d) {
  Ota_Erotin(d);
  const std::string polku = Ruudun_Teksti(d, FL_TIEDOSTO);
  // An empty box keeps the file name already in use.
  if (!polku.empty()) std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", polku.c_str());
  const std::string maa = Ruudun_Teksti(d, FL_HAKU_MAA).substr(0, 11);
  const std::string sukupuoli = Ruudun_Teksti(d, FL_HAKU_SUKUPUOLI);
  SendDlgItemMessage(d, FL_LISTA, LB_RESETCONTENT, 0, 0);
  // The sort and first columns count at once from their boxes. The other column boxes take effect
  // only when Tallenna has read them.
  urheilijalista.Sort = Sarakkeen_Numero(Ruudun_Teksti(d, FL_LAJITTELU).c_str());
  urheilijalista.First = Sarakkeen_Numero(Ruudun_Teksti(d, FL_ENSIMMAINEN).c_str());
  const int n = Listaa_Urheilijalista(GetDlgItem(d, FL_LISTA), maa.c_str(), sukupuoli.c_str());
  SetDlgItemInt(d, FL_MAARA, static_cast<UINT>(n), TRUE);
}

bool Kisassa(const char* koodi) { return Etsi_Kilpailija_FIS_koodilla(koodi, 0) >= 0; }

// The FIS code at the start of a pasted row; 0 when the row does not start with one.
long Rivin_Koodi(const std::string& rivi, char* koodi) {
  // `koodi` needs 11 bytes: ten digits at most and the terminator. "1234567;VIRTANEN" gives
  // 1234567, while a row starting with a space or a letter gives an empty code and 0.
  std::size_t n = 0;
  while (n < rivi.size() && n < 10 && std::isdigit(static_cast<unsigned char>(rivi[n])) != 0) ++n;
  std::memcpy(koodi, rivi.data(), n);
  koodi[n] = '\0';
  return n > 0 ? std::atol(koodi) : 0;
}

void Hae_Koodilla(HWND d) {
  Ota_Erotin(d);
  Ota_Pistesarake(d);
  const std::string koodi = Ruudun_Teksti(d, FL_FISKOODI).substr(0, 10);
  const std::string maa = Ruudun_Teksti(d, FL_HAKU_MAA).substr(0, 11);
  // A code already in the race is still looked up; the operator is warned.
  if (Kisassa(koodi.c_str())) Tila(d, "Sama FIS-koodi löytyy jo");
  // An empty or non-numeric box gives 0 and ends here without a lookup.
  const long luku = std::atol(koodi.c_str());
  if (luku < 1) return;
  if (Hae_Fis_Listalta_Koodilla(luku, d, maa.c_str()) < 0) Tila(d, "Urheilijaa ei löydy FIS-listalta");
}

std::string Rivin_Teksti(HWND d, int rivi) {
  const LRESULT pituus = SendDlgItemMessage(d, FL_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(rivi), 0);
  if (pituus < 0) return {};
  // One byte more than the length, because LB_GETTEXT also writes the terminator.
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(d, FL_LISTA, LB_GETTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti.data()));
  // LB_GETTEXTLEN may report more than the real length, so the string is cut at the terminator
  // actually written.
  teksti.resize(std::strlen(teksti.c_str()));
  return teksti;
}

void Valitse_Rivi(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, FL_LISTA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const LRESULT kohta = SendDlgItemMessage(d, FL_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  // The item data picks the route. A positive value fetches the whole row by that position and
  // fills the form from it; 0 means the row only has its own text, which must start with the code.
  // Negative values, LB_ERR among them, are ignored.
  if (kohta > 0) {
    char teksti[LISTARIVIN_KOKO + 1];
    if (Lue_Listarivi(static_cast<long>(kohta), teksti) >= 10) {
      Tayta_Listarivi_Lomakkeelle(teksti, urheilijalista.delimiter, urheilijalista.text_start, d);
      Tallennettavissa(d, false);
    }
    return;
  }
  if (kohta != 0) return;
  char koodi[11];
  const long luku = Rivin_Koodi(Rivin_Teksti(d, static_cast<int>(rivi)), koodi);
  if (luku < 1) return;
  // Unlike Hae_Koodilla, a code already in the race stops the lookup here, and the form keeps what
  // it had.
  if (Kisassa(koodi)) {
    Tila(d, "Sama FIS-koodi löytyy jo");
    return;
  }
  if (Hae_Fis_Listalta_Koodilla(luku, d, nullptr) < 0) Tila(d, "Urheilijaa ei löydy FIS-listalta");
}

// "&Enter" of the form; `kysy` asks before a code already in the race is
// added again. True when the athlete was added.
bool Ilmoita(HWND d, bool kysy) {
  // The checks that can refuse the entry all come before Lisaa_Kilpailija, so a refusal leaves no
  // half-filled competitor in the race.
  Tila(d, "");
  const std::string koodi = Ruudun_Teksti(d, FL_FISKOODI).substr(0, 10);
  if (kysy && Kisassa(koodi.c_str()) &&
      MessageBox(d, "Sama lisenssi löytyy jo", "Lisätäänkö silti?", MB_YESNO) != IDYES)
    return false;
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, FL_SARJA));
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
    Tila(d, "Ongelma valinnassa");
    return false;
  }
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI) {
    MessageBox(d, "Valittuun sarja ei voi ilmoittautua", "Info", MB_OK);
    return false;
  }
  // An empty or unreadable box gives 0, which passes the check below and is handed on as bib 0.
  const UINT numero = GetDlgItemInt(d, FL_NUMERO, nullptr, FALSE);
  // A bib is kept in 16 bits: a larger one would be stored as another bib.
  if (numero > 32767) {
    Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    SetFocus(GetDlgItem(d, FL_NUMERO));
    return false;
  }
  const std::string nimi = Ruudun_Teksti(d, FL_NIMI);
  const int e = Lisaa_Kilpailija(sarja, static_cast<int>(numero), nimi.c_str(), 0);
  Kilpailija* k = Kilpailija_Paikassa(e);
  if (e < 0 || k == nullptr) {
    Tila(d, "Muistin varaamisen ongelmia");
    return false;
  }
  k->Flags |= TILA_FIS_TARKISTUS;
  Kopioi_Teksti_Kenttaan(k->Clubname, Ruudun_Teksti(d, FL_SEURANIMI).c_str(), sizeof k->Clubname);
  k->Drawslot = static_cast<std::uint8_t>(Lue_Arvontaryhma(d));
  Kopioi_Teksti_Kenttaan(k->Fiscode, koodi.c_str(), sizeof k->Fiscode);
  std::string pisteet = Ruudun_Teksti(d, FL_FISPISTEET);
  k->Fispoints = pisteet.empty() ? 0.0f : static_cast<float>(Lue_Desimaaliluku(pisteet.data()));
  // Both marks are cleared first so that exactly one of them tells which kind of points was
  // stored.
  k->Flags &= ~(TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET);
  k->Flags |= IsDlgButtonChecked(d, FL_DISTANSSI) == BST_CHECKED ? TILA_DISTANSSIPISTEET : TILA_SPRINTIN_PISTEET;
  Kopioi_Teksti_Kenttaan(k->Nation, Ruudun_Teksti(d, FL_MAA).c_str(), sizeof k->Nation);
  // The year is kept in 16 bits, so it is clamped before the cast: 70000 becomes 65535, and a
  // negative number or plain text becomes 0.
  k->Yearofbirth = static_cast<std::uint16_t>(std::clamp(std::atoi(Ruudun_Teksti(d, FL_VUOSI).c_str()), 0, 65535));
  std::string paivakuu = Ruudun_Teksti(d, FL_PAIVAKUU);
  // Two numbers and a separator take at least three characters. "24 12" stores day 24 and month
  // 12; "31 13" stores only the day.
  if (paivakuu.size() > 2) {
    char* paiva = nullptr;
    char* kuukausi = nullptr;
    const int sanoja = Pilko_Kaksi_Sanaa(paivakuu.data(), &paiva, &kuukausi);
    // A day or month out of range is not stored.
    const int p = paiva != nullptr ? std::atoi(paiva) : 0;
    const int kk = sanoja >= 2 && kuukausi != nullptr ? std::atoi(kuukausi) : 0;
    if (p >= 1 && p <= 31) k->Dayofbirth = static_cast<std::uint8_t>(p);
    if (kk >= 1 && kk <= 12) k->Monthofbirth = static_cast<std::uint8_t>(kk);
  }
  k->Gender = IsDlgButtonChecked(d, FL_MIES) == BST_CHECKED ? 'M' : 'N';
  if (Ampumahiihtokisa()) {
    const std::string ibu = Ruudun_Teksti(d, FL_IBUID).substr(0, 19);
    // The field is zeroed first so that a shorter id is followed by zeros. The copy is limited by
    // the 19 characters above, not by the field's size, so the field must hold at least that many.
    std::memset(k->Course, 0, sizeof k->Course);
    std::memcpy(k->Course, ibu.data(), ibu.size());
  }
  // Marking and sending wait until the fields are filled, so that the other stations get the whole
  // record.
  Merkitse_Kilpailija_Muutetuksi(e);
  Tila(d, "Urheilija on lisätty kisaan");
  Tee_Nykyiseksi(e);
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(e);
  // Proposes the next bib of the class: with 47 as the largest, the box shows 48.
  SetDlgItemInt(d, FL_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), FALSE);
  SetFocus(GetDlgItem(d, FL_FISKOODI));
  SendDlgItemMessage(d, FL_FISKOODI, EM_SETSEL, 0, -1);
  return true;
}

void Lisaa_Lista(HWND d) {
  const int rivit = static_cast<int>(SendDlgItemMessage(d, FL_LISTA, LB_GETCOUNT, 0, 0));
  // Runs from the bottom because a deleted row moves the later ones up; going down would skip the
  // row after each deletion. Rows that could not be added stay in the list for the operator.
  for (int i = rivit - 1; i >= 0; --i) {
    char koodi[11];
    const long luku = Rivin_Koodi(Rivin_Teksti(d, i), koodi);
    if (luku < 1) continue;
    // Rows added earlier in this loop are already in the race, so a code listed twice is entered
    // once.
    if (Kisassa(koodi)) {
      Tila(d, "Sama FIS-koodi löytyy jo");
      continue;
    }
    if (Hae_Fis_Listalta_Koodilla(luku, d, nullptr) < 0) {
      Tila(d, "Urheilijaa ei löydy FIS-listalta");
      continue;
    }
    if (Ilmoita(d, false)) SendDlgItemMessage(d, FL_LISTA, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  }
}

void Tallenna(HWND d) {
  Urheilijalista& a = urheilijalista;
  for (const Sarakeruutu& r : sarakeruudut) a.*r.sarake = Sarakkeen_Numero(Ruudun_Teksti(d, r.tunnus).c_str());
  // Has to follow the loop above, as it copies from the column numbers just read.
  Ota_Pistesarake(d);
  a.Fislist = static_cast<int>(GetDlgItemInt(d, FL_LISTANRO, nullptr, TRUE));
  const std::string lainaus = Ruudun_Teksti(d, FL_LAINAUS);
  a.text_start = lainaus.empty() ? '\0' : lainaus[0];
  const std::string polku = Ruudun_Teksti(d, FL_TIEDOSTO);
  if (!polku.empty()) std::snprintf(a.filename, sizeof a.filename, "%s", polku.c_str());
  Ota_Erotin(d);
  const char* osio = Urheilijalistan_Osio();
  Kirjoita_Lisenssisarakkeet(osio);
  WritePrivateProfileString(osio, "filename", a.filename, ini_polku);
  if (std::strcmp(osio, "FISLIST") == 0) {
    char luku[16];
    std::snprintf(luku, sizeof luku, "%d", a.Fislist);
    WritePrivateProfileString(osio, "Fislist", luku, ini_polku);
  }
  const char erotin[2] = {a.delimiter, '\0'};
  // The tab is stored as a word, since white space around an INI value is lost when it is read
  // back.
  WritePrivateProfileString(osio, "delimiter", a.delimiter == '\t' ? "TAB" : erotin, ini_polku);
  Tila(d, "FIS-asetukset on päivitetty Vantra.iniin");
  Tallennettavissa(d, false);
}

}  // namespace

INT_PTR DlgFislist(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam), ilmoitus = HIWORD(wParam);
      if (ilmoitus == EN_CHANGE) {
        switch (tunnus) {
          case FL_SUKUNIMI: case FL_ETUNIMI: case FL_SYNTYMA: case FL_SUKUPUOLI: case FL_SEURA:
          case FL_FISKOODI_SARAKE: case FL_PISTEET: case FL_SPRINTTI: case FL_MAA_SARAKE: case FL_IBU_SARAKE:
          case FL_LAJITTELU: case FL_ENSIMMAINEN: case FL_LISTANRO: case FL_LAINAUS:
            Tallennettavissa(d, true);
            break;
          default: break;
        }
        return FALSE;
      }
      if (tunnus == FL_LISTA) {
        if (ilmoitus == LBN_SELCHANGE) {
          Valitse_Rivi(d);
        } else if (ilmoitus == LBN_DBLCLK) {
          // A double click drops the row from the list box only. Its first click has already
          // selected the row and run Valitse_Rivi.
          const LRESULT rivi = SendDlgItemMessage(d, FL_LISTA, LB_GETCURSEL, 0, 0);
          if (rivi >= 0) SendDlgItemMessage(d, FL_LISTA, LB_DELETESTRING, static_cast<WPARAM>(rivi), 0);
        }
        return TRUE;
      }
      if (ilmoitus != BN_CLICKED) return FALSE;
      // Button clicks other than save and leave count as a possible change of settings. Tallenna
      // is left out because it ends by disabling the button itself.
      if (tunnus != FL_TALLENNA && tunnus != FL_POISTU && tunnus != IDCANCEL) Tallennettavissa(d, true);
      switch (tunnus) {
        case FL_SELAA: Selaa(d); return TRUE;
        case FL_HAE:
        case FL_PAIVITA: Hae(d); return TRUE;
        case FL_HAE_KOODI: Hae_Koodilla(d); return TRUE;
        case FL_LIITA:
          SendDlgItemMessage(d, FL_LISTA, LB_RESETCONTENT, 0, 0);
          Lue_Leikepoyta_Riveiksi(d, FL_LISTA, "", 0);
          return TRUE;
        case FL_LISAA_LISTA: Lisaa_Lista(d); return TRUE;
        case FL_ILMOITA: Ilmoita(d, true); return TRUE;
        case FL_TAB:
        case FL_MUU:
          // Only the visibility changes here; the delimiter itself is taken by Ota_Erotin at the
          // next search, browse, code lookup or save.
          ShowWindow(GetDlgItem(d, FL_EROTIN), tunnus == FL_MUU ? SW_SHOW : SW_HIDE);
          return TRUE;
        case FL_TEKSTIVARI:
          urheilijalista.Teksti = Valitse_Vari(d, urheilijalista.Teksti);
          Nayta_Vareja(d);
          return TRUE;
        case FL_TAUSTA:
          urheilijalista.Tausta = Valitse_Vari(d, urheilijalista.Tausta);
          Nayta_Vareja(d);
          return TRUE;
        case FL_TALLENNA: Tallenna(d); return TRUE;
        case FL_POISTU:
        case IDCANCEL:
          Vapauta_Kirjasin(d);
          EndDialog(d, 0);
          return TRUE;
        default: break;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || (p->CtlID != FL_LISTA && p->CtlID != FL_NAYTE)) return FALSE;
      Piirra(*p);
      return TRUE;
    }
    // Covers a dialog destroyed without the exit button.
    case WM_DESTROY: Vapauta_Kirjasin(d); break;
    default: break;
  }
  return FALSE;
}
