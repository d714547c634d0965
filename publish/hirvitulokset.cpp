/*
 * Produces the result lists of moose ski, run and walk classes, on the printer or as an HTML file.
 * Menu handlers first settle the shared model in hirvitulosmalli, and the print dialog and the
 * HTML writer read it when they start output. On paper, each ticked class goes through heading,
 * competitor rows and closing parts, and the rows collect in a bit mask the controls whose correct
 * estimates are listed at the end. The HTML path asks for classes, then for a file name, and hands
 * both to the common HTML writer.
 */
#include "publish/hirvitulokset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/sarjalajivalinnat.h"
#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_tulokset.h"
#include "publish/tulokset_tunnukset.h"
#include "publish/tulosvalinnat.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/lehdistotulokset.h"
#include "results/sarjan_tulosteet.h"
#include "results/seuratilanne.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "sports/hirvenhiihto.h"

// 7 leaves the correct estimates out; any other value, such as the initial 0, lists them. The menu
// toggle changes it in memory only and does not store it in the ini file.
int oikeat_arviot_pois = 0;

namespace {

constexpr int OIKEAT_ARVIOT_POIS = 7;
constexpr int MALLI_TARVA = 20;
constexpr int KOMENTO_MONIRIVINEN = 40210, KOMENTO_TIIVISTETTY = 40211, KOMENTO_HTML_TIIVISTETTY = 40213,
              KOMENTO_HTML_MONIRIVINEN = 40215, KOMENTO_OIKEAT_ARVIOT = 40218, KOMENTO_HTML_BOXIT = 40195,
              KOMENTO_HTML_LISTAAN = 40202;

// Bit r of the mask stands for control r, and a null mask lets every control through. The shift is
// defined for 0 to 63 only, so ARVIORASTEJA must stay below 64.
bool Rastissa(const std::uint64_t* rastit, int rasti) {
  return rastit == nullptr || ((*rastit >> rasti) & 1u) != 0;
}

// One line of the block to the printer or the file.
void Kirjoita_Arviorivi(int tuloste, const char* teksti, int tekstina) {
  if (tuloste == TULOSTIN) {
    Tulosta_Listarivi(TULOSTIN, teksti, static_cast<int>(std::strlen(teksti)));
    return;
  }
  char puskuri[128];
  // snprintf returns the length it wanted, not what fitted, and a negative value on error. The
  // clamp keeps the byte count between 0 and 127, inside the buffer.
  const int n = std::snprintf(puskuri, sizeof puskuri, "%s%s", teksti, tekstina ? "\r\n" : "<br>\r\n");
  Kirjoita_Tiedostoon_Utf8(tuloste, puskuri, std::clamp(n, 0, static_cast<int>(sizeof puskuri) - 1));
}

// Decides who gets a row of their own. Ski classes need a time of at least 1, while the walk is
// judged by points; the negated comparison also drops a NaN.
bool Listataan(const Kilpailija& k, int laji) {
  if (k.Flags & (TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_RAL | TILA_ULKOPUOLINEN)) return false;
  if ((laji == ALALAJI_HIRVENHIIHTO || laji == ALALAJI_TUPLAHIRVENHIIHTO) && k.Totaltime < 1) return false;
  if (laji == ALALAJI_HIRVIKAVELY && !(k.Points >= 1.0f)) return false;
  return true;
}

// Control 3 sets bit 3, value 8. Numbers outside 1 to ARVIORASTEJA, such as 0 for no control, are
// ignored, which also keeps the shift in range.
void Merkitse_Rasti(std::uint64_t& rastit, int rasti) {
  if (rasti >= 1 && rasti <= ARVIORASTEJA) rastit |= std::uint64_t{1} << rasti;
}

// ---- The print dialog -------------------------------------------------------------

bool Rastittu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

void Tulosta_Rastitut(HWND dialogi, int malli) {
  BOOL luettu = FALSE;
  const UINT kopioita = GetDlgItemInt(dialogi, TULOKSET_KOPIOT, &luettu, FALSE);
  // An empty, non-numeric or zero copy count prints nothing. Large counts are cut to 999 in the
  // loop below.
  if (!luettu || kopioita < 1) return;
  const std::vector<std::int16_t> valitut = Rastitut_Tulossarjat(dialogi, nullptr);
  // One buffer serves all classes. The two spare places keep it non-empty even when Maximi is 0 or
  // less, and leave room for a negative end mark.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  const bool omille_sivuille = Rastittu(dialogi, TULOKSET_SIVUNVAIHTO);
  for (UINT kopio = 0; kopio < std::min<UINT>(kopioita, 999); ++kopio) {
    // The selection has no separate length here: the first value of 0 or less ends it, so the list
    // must always carry such an end mark.
    for (const std::int16_t* p = valitut.data(); *p > 0; ++p) {
      const int n = Hae_Sarjan_Tulosjarjestys(*p, lista.data());
      Tulosta_Hirvisarja(*p, lista.data(), n, malli);
      if (omille_sivuille) Tulosta_Mainos(0);
    }
    Tulosta_Mainos(0);
    Tulosta_Puskuri(8, nullptr, 0);
  }
}

void Alusta(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  SetWindowText(dialogi, "Hirvenhiihto/-juoksu tulokset");
  SetDlgItemInt(dialogi, TULOKSET_KOPIOT, kopiot, FALSE);
  SetDlgItemText(dialogi, TULOKSET_TULOSTA, "&Listaa rastitut");
  ShowWindow(GetDlgItem(dialogi, TULOKSET_RYHMAVALI), SW_HIDE);
  // The same control numbers and zeros go to Lue_Yksilo_Joukkue_Valinnat in the dialog procedure;
  // change both calls together.
  Aseta_Yksilo_Joukkue_Valinnat(dialogi, TULOKSET_SARAKKEITA, TULOKSET_TULOSLISTOJA_ENINTAAN, 0, 0);
}

// Returns the number listed, or 0 when the user cancels, the file can't be created or writing
// fails.
int Kirjoita_Html_Tiedosto(HWND ikkuna, const std::int16_t* valitut) {
  char alku[MAX_PATH + 1] = "";
  // The save dialog starts from the WWWKansio setting, or from kansio when the key is absent.
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  if (Kysy_Tallennustiedosto(ikkuna, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0") != 0)
    return 0;
  int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    MessageBox(ikkuna, (std::string("Tiedostoa ei voitu luoda:\n") + polku).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    return 0;
  }
  // The handle is passed by address, so the close below uses whatever value the writer leaves in
  // it.
  const int listattu = Kirjoita_Tulokset_HTML(&t, valitut, hirvitulosmalli, LISARIVI_EI_MITAAN);
  Sulje_Tulostiedosto(t, nullptr);
  // Asked only after closing, so that an error recorded during the close is noticed too.
  if (Tulostiedoston_Virhe() != 0) {
    MessageBox(ikkuna, (std::string("Tiedoston kirjoitus ei onnistunut:\n") + polku).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
    return 0;
  }
  return std::max(listattu, 0);
}

}  // namespace

// Returns the number of control rows, not counting the heading, which is written even if no row
// follows. A null mask lists all controls that have a distance.
int Tulosta_Oikeat_Arviot(int tuloste, const std::uint64_t* rastit, int tekstina) {
  if (oikeat_arviot_pois == OIKEAT_ARVIOT_POIS) return 0;
  char rivi[96];
  std::snprintf(rivi, sizeof rivi, " %s: %s", "Rasti", "oikeat arviot");
  Kirjoita_Arviorivi(tuloste, rivi, tekstina);
  int riveja = 0;
  for (int r = 1; r <= ARVIORASTEJA; ++r) {
    const Arviorasti& a = arviorastit[r];
    // One distance is enough: a control with 120 and 0 still gets its row, with the 0 shown. It is
    // skipped only when both are below 1.
    if (!Rastissa(rastit, r) || (a.ensimmainen < 1 && a.toinen < 1)) continue;
    std::snprintf(rivi, sizeof rivi, "  %2d:  %5d, %5d", r, static_cast<int>(a.ensimmainen),
                  static_cast<int>(a.toinen));
    Kirjoita_Arviorivi(tuloste, rivi, tekstina);
    ++riveja;
  }
  return riveja;
}

// Prints one class and returns maara, even if some entries got no row. 0 means nothing was printed
// as a list: bad class, empty list or a heading that returned nonzero.
int Tulosta_Hirvisarja(int sarja, const std::int16_t* lista, int maara, int malli) {
  if (lista == nullptr || maara < 1 || lista[0] < 0 || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  const auto laji_malli = static_cast<std::uint8_t>(malli);
  if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, laji_malli, static_cast<std::int16_t>(sarja), " ", 10, 2)) return 0;
  Sarja& s = sarjat[sarja];
  // Marked only once the heading has succeeded, so an abandoned class keeps its old state. The
  // print dialog passes the same flag to Merkitse_Tulossarjat.
  s.LiputA |= SARJA_A_TULOKSET_TEHTY;
  ++muutoslaskuri;
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  Laske_Sarjan_Tilastot(sarja, 1, laskurit);
  const int laji = s.Sporttype_Discipline;

  std::uint64_t rastit = 0;
  std::vector<int> kommentoidut;
  int pituus = 0;
  // Stops at maara or at the first negative entry, whichever comes first: with maara 6 and the
  // list 4, 9, 2, -1, pituus ends as 3. The status groups below use this length.
  for (; pituus < maara && lista[pituus] >= 0; ++pituus) {
    const int kilpailija = lista[pituus];
    const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    // Those skipped here stay in lista, so the status groups can still pick them up, but their
    // controls do not enter the mask.
    if (k == nullptr || !Listataan(*k, laji)) continue;
    Merkitse_Rasti(rastit, k->FirControl);
    // These two disciplines have a second control to mark and need room for two lines. With Sivu
    // 60, row 54 still continues on the page, while row 55 brings new column headings first.
    if (laji == ALALAJI_TUPLAHIRVENHIIHTO || laji == ALALAJI_HIRVIKAVELY) {
      Merkitse_Rasti(rastit, k->SecControl);
      // The two-line entries of a class with two sets stay on one page.
      if (tulostusrivi != EI_ARKKIA && tulostusrivi + 5 >= Sivu) Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, laji_malli);
    }
    Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, laji_malli, static_cast<std::int16_t>(sarja),
                                  static_cast<std::int16_t>(kilpailija), static_cast<std::uint32_t>(k->Totaltime),
                                  static_cast<std::uint16_t>(k->Rank));
    // The comment is written right under the row. Only competitors for whom something was written
    // are remembered for Kirjoita_Varoitukset.
    if ((k->Flags & TILA_KOMMENTTI) && Kirjoita_Kilpailijan_Kommentti(TULOSTIN, kilpailija) > 0)
      kommentoidut.push_back(kilpailija);
  }

  const int odottaa = laskurit[TILASTO_ODOTTAA].maara;
  // While anyone is still waiting, the list ends with their count: no status groups, warnings,
  // club standings or correct estimates. The walk goes on to the closing parts regardless.
  if (odottaa > 0 && laji != ALALAJI_HIRVIKAVELY) {
    Tulosta_Keskeneraiset_Otsikko(odottaa);
    return maara;
  }
  int ryhmissa = 0;
  // Sums the competitors in all other status counters; the waiting and the outsiders are left out,
  // so a class with only those prints no groups.
  for (int i = 0; i < TILASTOLASKUREITA; ++i)
    if (i != TILASTO_ODOTTAA && i != TILASTO_ULKOPUOLINEN) ryhmissa += laskurit[i].maara;
  if (ryhmissa > 0)
    Tulosta_Tilaryhmat(TULOSTIN, static_cast<std::uint16_t>(sarja), ryhmissa, laskurit, lista, pituus,
                       static_cast<std::uint8_t>(LISARIVI_EI_MITAAN), 0, 0);
  if (!kommentoidut.empty()) {
    // The end mark counts in the size passed on: two commented competitors give 3.
    kommentoidut.push_back(-1);
    Kirjoita_Varoitukset(TULOSTIN, static_cast<int>(kommentoidut.size()), kommentoidut.data());
  }
  if ((s.LiputA & SARJA_A_SEURATULOKSET) && Seurakisa) Tulosta_Seuratilanne(TULOSTIN, static_cast<std::uint16_t>(sarja), lista);
  Tulosta_Oikeat_Arviot(TULOSTIN, &rastit, 1);
  return maara;
}

// Sets the model from either the print or the HTML menu command and returns the command unchanged.
// Other commands leave model and menu as they are.
int Aseta_Hirvimalli(HWND ikkuna, int komento) {
  int malli = 0;
  if (komento == KOMENTO_TIIVISTETTY || komento == KOMENTO_HTML_TIIVISTETTY) malli = HIRVIMALLI_TIIVISTETTY;
  if (komento == KOMENTO_MONIRIVINEN || komento == KOMENTO_HTML_MONIRIVINEN) malli = HIRVIMALLI_MONIRIVINEN;
  if (malli == 0) return komento;
  const bool tiivis = malli == HIRVIMALLI_TIIVISTETTY;
  // Each model has an item in both menus, so all four marks are set together to keep the menus in
  // step.
  Merkitse_Valikkoon(ikkuna, KOMENTO_HTML_TIIVISTETTY, "Tiivistetty", tiivis);
  Merkitse_Valikkoon(ikkuna, KOMENTO_TIIVISTETTY, "Tiivistetty", tiivis);
  Merkitse_Valikkoon(ikkuna, KOMENTO_HTML_MONIRIVINEN, "Monirivinen", !tiivis);
  Merkitse_Valikkoon(ikkuna, KOMENTO_MONIRIVINEN, "Monirivinen", !tiivis);
  // The marks are refreshed every time, but the ini file is written only when the model really
  // changes.
  if (malli != hirvitulosmalli) {
    hirvitulosmalli = malli;
    WritePrivateProfileString("Tulostus", "Hirvimalli", tiivis ? "Tiivistetty" : "Monirivinen", ini_polku);
  }
  return komento;
}

LRESULT Vaihda_Oikeat_Arviot_Mukaan(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (oikeat_arviot_pois == OIKEAT_ARVIOT_POIS) {
    oikeat_arviot_pois = 0;
    Merkitse_Valikkoon(ikkuna, KOMENTO_OIKEAT_ARVIOT, "Oikeat arviot mukaan", true);
  } else {
    oikeat_arviot_pois = OIKEAT_ARVIOT_POIS;
    Merkitse_Valikkoon(ikkuna, KOMENTO_OIKEAT_ARVIOT, "Ei oikeita arvioita", false);
  }
  return 0;
}

LRESULT Avaa_Hirvitulokset(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  // Must come before the dialog opens, because its print button reads hirvitulosmalli.
  Aseta_Hirvimalli(ikkuna, komento);
  return DialogBox(instanssi, "TULOKSET", ikkuna, DlgTuloksetHirvi);
}

LRESULT Kirjoita_Hirvitulokset_Html(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  // The model commands only change the setting; a file is written by the box and list commands
  // alone.
  if (komento == KOMENTO_HTML_TIIVISTETTY || komento == KOMENTO_HTML_MONIRIVINEN) {
    Aseta_Hirvimalli(ikkuna, komento);
    return 0;
  }
  if (komento != KOMENTO_HTML_BOXIT && komento != KOMENTO_HTML_LISTAAN) return 0;
  const bool listaan = komento == KOMENTO_HTML_LISTAAN;
  // The dialog receives this buffer through its LPARAM and fills it in place. Prefilled with end
  // marks, it reads as an empty selection if left untouched.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(std::max(Sarjojen_Maara(), 0)) + 2, SVALINTA_LOPPU);
  const INT_PTR valittu = DialogBoxParam(instanssi, listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", ikkuna,
                                         listaan ? DlgValintaListaan : DlgValintaBoxit,
                                         reinterpret_cast<LPARAM>(valitut.data()));
  // Covers both a cancelled dialog and one that failed to open, for which DialogBoxParam returns 0
  // or -1.
  if (valittu < 1 || valitut[0] < 1) return 0;
  return Kirjoita_Html_Tiedosto(ikkuna, valitut.data());
}

INT_PTR DlgTuloksetHirvi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      const int id = LOWORD(wParam);
      // Merkitse_Tulossarjat sees each click first; only those it does not handle reach the
      // switch.
      if (Merkitse_Tulossarjat(dialogi, id, SARJA_A_TULOKSET_TEHTY)) return TRUE;
      switch (id) {
        case TULOKSET_YKSILOSARJAT:
        case TULOKSET_JOUKKUEET:
          Lue_Yksilo_Joukkue_Valinnat(dialogi, TULOKSET_SARAKKEITA, TULOKSET_TULOSLISTOJA_ENINTAAN, 0, 0);
          return TRUE;
        case TULOKSET_LEHDISTO: {
          const std::vector<std::int16_t> valitut = Rastitut_Tulossarjat(dialogi, nullptr);
          Kirjoita_Lehdistotulokset(TULOSTIN, valitut.data());
          return TRUE;
        }
        case TULOKSET_TULOSTA:
          Tulosta_Rastitut(dialogi, hirvitulosmalli);
          return TRUE;
        case TULOKSET_OMA_MALLI:
          // Prints with its own model for this run only; hirvitulosmalli and the menu marks stay
          // as they were.
          Tulosta_Rastitut(dialogi, MALLI_TARVA);
          return TRUE;
        case TULOKSET_PALUU:
          // Closing goes through WM_CLOSE, so EndDialog is called in one place for the button and
          // the window's close box alike.
          PostMessage(dialogi, WM_CLOSE, 0, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
