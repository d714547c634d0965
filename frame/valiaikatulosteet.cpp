/*
 * Prints the times over a stretch between two points for the checked classes, on the printer or as
 * an HTML page. Checking classes makes Paivita rebuild the start and end point lists from those
 * classes' split distances. Tulosta and Html both collect the classes with Rastitut and the
 * stretch with Etappi before any output, then call Tulosta_Valin_Ajat class by class and report
 * the sum. The dialog's controls hold the state between clicks.
 */
#include "frame/valiaikatulosteet.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_sivu.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikapisteet.h"
#include "splits/valin_ajat.h"

namespace {

// Given to Tulosta_Valin_Ajat in the place where Html gives its file handle.
constexpr int TULOSTIN = -1;
constexpr int LISTALAJI_VALIAJAT = 24;
constexpr int OTSIKKOLAJI_TULOKSET = 1;
constexpr const char* OSIO = "Tulostus";
// Classes with split points or laps; no combined classes, team totals or relay teams.
constexpr int SUODATIN =
    SUODATIN_VALIAJALLISET | SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_JOUKKUEITA | SUODATIN_EI_VIESTIJOUKKUEITA;
constexpr int MATKOJA = 48;

bool Rastittu(HWND d, int sarja) { return IsDlgButtonChecked(d, VT_RUUDUT + sarja) == BST_CHECKED; }

// The checked classes in use, in class-index order.
std::vector<std::int16_t> Rastitut(HWND d) {
  // The filter may leave a class without a box, so the box is looked for before its state is
  // asked. Classes are numbered from 1.
  std::vector<std::int16_t> lista;
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s)
    if (Sarja_Kaytossa(s) && GetDlgItem(d, VT_RUUDUT + s) != nullptr && Rastittu(d, s))
      lista.push_back(static_cast<std::int16_t>(s));
  return lista;
}

void Viesti(HWND d, const char* teksti) { SetDlgItemText(d, VT_VIESTI, teksti); }

// The start and the finish, and every split distance of the checked classes between.
void Paivita(HWND d) {
  // The merging starts from a list that already has the start and the finish, so n is 2 even with
  // no class checked and both choices have something to offer.
  std::int32_t matkat[MATKOJA + 1] = {0, MAALIMATKA};
  int n = 2;
  for (const std::int16_t s : Rastitut(d)) n = Yhdista_Valiaikapisteet_Listaan(s, matkat, n);
  // A start point is the start or a split point, an end point a split point or the finish.
  HWND alku = GetDlgItem(d, VT_ALKU);
  HWND loppu = GetDlgItem(d, VT_LOPPU);
  SendMessage(alku, CB_RESETCONTENT, 0, 0);
  SendMessage(loppu, CB_RESETCONTENT, 0, 0);
  // The bounds are indexes into matkat with the end left out. For 0, 5000, 10000 and the finish n
  // is 4: the start choice gets elements 0 to 2 and the end choice 1 to 3.
  Tayta_Matkavalinta(alku, matkat, 0, n - 1, 0);
  Tayta_Matkavalinta(loppu, matkat, 1, n, MAALIMATKA);
}

// Sets every box anew, so earlier ticks are lost. With VT_EI_MITAAN neither condition holds and
// the boxes are cleared. Setting a box from code sends no click, hence the one Paivita after the
// loop.
void Rastita(HWND d, int mitka) {
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s) {
    if (GetDlgItem(d, VT_RUUDUT + s) == nullptr) continue;
    bool paalla = false;
    if (mitka == VT_KAIKKI) paalla = Sarja_Kaytossa(s);
    if (mitka == VT_VALMIIT) paalla = Sarja_Kaytossa(s) && (sarjat[s].LiputA & SARJA_A_VALMIS) != 0;
    CheckDlgButton(d, VT_RUUDUT + s, paalla ? BST_CHECKED : BST_UNCHECKED);
  }
  Paivita(d);
}

void Alusta(HWND d, int sarja) {
  Keskita_Ikkuna(d, GetParent(d));
  Luo_Sarjojen_Valintaruudut(d, VT_RUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, VT_RUUDUT, SUODATIN, VT_SARAKKEITA, VT_RUUTUJA, 0, nullptr);
  // The class given at opening is ticked if it got a box; a number outside the range ticks
  // nothing. This precedes Paivita so that its distances are in the point lists from the start.
  if (sarja > 0 && sarja < MaximiSarjat && GetDlgItem(d, VT_RUUDUT + sarja) != nullptr)
    CheckDlgButton(d, VT_RUUDUT + sarja, BST_CHECKED);
  Paivita(d);
}

// The file name into its field; false when none was chosen.
bool Kysy_Nimi(HWND d) {
  char alku[MAX_PATH + 1] = "";
  GetPrivateProfileString(OSIO, "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  // The name already in the field is the starting value, and a cancelled dialog leaves the field
  // as it was.
  GetDlgItemText(d, VT_TIEDOSTO, polku, sizeof polku);
  if (Kysy_Tallennustiedosto(d, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files (*.htm;*.html)\0*.htm;*.html\0") != 0)
    return false;
  SetDlgItemText(d, VT_TIEDOSTO, polku);
  return true;
}

// The stretch chosen; false (told in the message field) when it has no length.
bool Etappi(HWND d, std::int32_t* alku, std::int32_t* loppu) {
  // A list with nothing selected gives a negative value, which stands for the start or the finish,
  // so an untouched pair means the whole distance. Equal points, such as 5000 and 5000, are
  // refused along with reversed ones.
  const LPARAM a = Valitun_Alkion_Data(GetDlgItem(d, VT_ALKU));
  const LPARAM b = Valitun_Alkion_Data(GetDlgItem(d, VT_LOPPU));
  *alku = a < 0 ? 0 : Pisteen_Matka(a);
  *loppu = b < 0 ? MAALIMATKA : Pisteen_Matka(b);
  if (*alku < *loppu) return true;
  Viesti(d, "Etapin loppupisteen on oltava alun jälkeen");
  return false;
}

void Kerro_Maara(HWND d, int kilpailijoita) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Etapin tulostus %d kilpailijalla", kilpailijoita);
  Viesti(d, teksti);
}

void Tulosta(HWND d) {
  const std::vector<std::int16_t> lista = Rastitut(d);
  if (lista.empty()) return;
  std::int32_t alku = 0;
  std::int32_t loppu = 0;
  if (!Etappi(d, &alku, &loppu)) return;
  // Remembered to tell afterwards whether anything was put on the sheet, even if no competitor was
  // counted.
  const int rivi_alussa = tulostusrivi;
  int yhteensa = 0;
  for (const std::int16_t s : lista) {
    const int n = Tulosta_Valin_Ajat(TULOSTIN, s, alku, loppu);
    // A negative answer must not lower the total of the other classes.
    if (n > 0) yhteensa += n;
  }
  // A class heading may have gone out without lines: its sheet is ended too.
  if (yhteensa > 0 || tulostusrivi != rivi_alussa) {
    Tulosta_Mainos(0);
    Tulosta_Puskuri(8, nullptr, 0);
  }
  Kerro_Maara(d, yhteensa);
}

void Html(HWND d) {
  char nimi[MAX_PATH + 1] = "";
  GetDlgItemText(d, VT_TIEDOSTO, nimi, sizeof nimi);
  // A name under three characters counts as missing and is asked for once. The field is then read
  // again, so it decides whether to go on, not the answer of Kysy_Nimi.
  if (std::strlen(nimi) < 3) {
    Kysy_Nimi(d);
    GetDlgItemText(d, VT_TIEDOSTO, nimi, sizeof nimi);
    if (std::strlen(nimi) < 3) return;
  }
  std::vector<std::int16_t> lista = Rastitut(d);
  if (lista.empty()) return;
  std::int32_t alku = 0;
  std::int32_t loppu = 0;
  if (!Etappi(d, &alku, &loppu)) return;
  // Created after the classes and the stretch have been accepted, so a refused choice touches no
  // file.
  int t = Luo_Tulostiedosto(nimi);
  if (t < 0) {
    MessageBox(d, (std::string("Tiedostoa ei voitu luoda:\n") + nimi).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    return;
  }
  // The handle goes by address, so the value of t after this call is the one to write to and
  // close.
  Kirjoita_HTML_Sivun_Alku(&t, LISTALAJI_VALIAJAT, nullptr, OSIO, nullptr, OTSIKKOLAJI_TULOKSET);
  // A list of classes is written when there are at least two. It needs -1 as its end mark, which
  // is added to a copy, as the loop below would take it for a class.
  if (lista.size() > 1) {
    std::vector<std::int16_t> loppumerkilla = lista;
    loppumerkilla.push_back(-1);
    Kirjoita_Sarjaluettelo_HTML(t, LISTALAJI_VALIAJAT, loppumerkilla.data(), 80, 0, 0);
  }
  int yhteensa = 0;
  for (const std::int16_t s : lista) {
    const int n = Tulosta_Valin_Ajat(t, s, alku, loppu);
    if (n > 0) yhteensa += n;
  }
  Kirjoita_HTML_Sivun_Loppu(t, OSIO, OTSIKKOLAJI_TULOKSET);
  Sulje_Tulostiedosto(t, nullptr);
  // A page cut short (a full disk) must not pass for a written one.
  if (Tulostiedoston_Virhe() != 0) {
    MessageBox(d, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + nimi).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    Viesti(d, "Tiedostoa ei voitu kirjoittaa");
    return;
  }
  Kerro_Maara(d, yhteensa);
}

}  // namespace

INT_PTR DlgValiaikatulosteet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // The caller passes the class to tick as the dialog's initial parameter.
      Alusta(dialogi, static_cast<int>(lParam));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Stops the selection and drop-down notices of the two point lists, which arrive here as
      // WM_COMMAND too.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      // Class numbers start at 1, so VT_RUUDUT itself is no box. A click on a class refills the
      // point lists, and the points chosen before are discarded with the old contents.
      if (id > VT_RUUDUT && id < VT_RUUDUT + MaximiSarjat) {
        Paivita(dialogi);
        return TRUE;
      }
      switch (id) {
        case VT_KAIKKI:
        case VT_VALMIIT:
        case VT_EI_MITAAN: Rastita(dialogi, id); return TRUE;
        case VT_NIMI: Kysy_Nimi(dialogi); return TRUE;
        case VT_TULOSTA: Tulosta(dialogi); return TRUE;
        case VT_HTML: Html(dialogi); return TRUE;
        case VT_PALUU: EndDialog(dialogi, 0); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
