// The menu "Netti-lähtölistat": start lists and team line-ups as HTML files
// for the web, and the toggle for showing team members' clubs.
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "classes/valintadialogit.h"
#include "draws/sarjavalitsin.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "publish/html_joukkuesivut.h"
#include "publish/html_lahtolista.h"
#include "publish/html_tulokset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"

namespace {

constexpr WORD SEURAT_NAKYVIIN = 40321;
constexpr int LISTALAJI_YKSILOT = 1;
constexpr int LISTALAJI_JOUKKUEET = 2;

// For these four commands CmdNettiLahtolistat sets sarjalajien_valinta to NAYTA_JOUKKUEET before
// the class dialog opens.
bool Joukkueille(WORD komento) {
  return komento == 40245 || komento == 40246 || komento == 40251 || komento == 40252;
}
// Chooses between the two class dialogs: 40230 gives true and opens VALINTA_BOXIT, while 40232,
// which writes the same kind of page, gives false and opens VALINTA_LISTAAN.
bool Ruudukosta(WORD komento) {
  return komento == 40230 || komento == 40238 || komento == 40245 || komento == 40252;
}

// Commands come in pairs that differ in the dialog used, not in the page written. A command
// without a case writes nothing, so a new one needs a case here as well as in the two tests above.
void Kirjoita_Sivu(int* tiedosto, WORD komento, const std::int16_t* sarjat_) {
  switch (komento) {
    case 40230:
    case 40232: Kirjoita_Tulokset_HTML(tiedosto, sarjat_, LISTALAJI_YKSILOT, LISARIVI_EI_MITAAN); break;
    case 40251:
    case 40252: Kirjoita_Tulokset_HTML(tiedosto, sarjat_, LISTALAJI_JOUKKUEET, LISARIVI_EI_MITAAN); break;
    case 40238:
    case 40240: Kirjoita_Lahtolista_HTML(tiedosto, LISTALAJI_YKSILOT, sarjat_, nullptr, 0, nullptr); break;
    case 40245:
    case 40246:
      if (logos)
        Kirjoita_Joukkuekokoonpanot_HTML(tiedosto, LISTALAJI_YKSILOT, sarjat_);
      else
        Kirjoita_Html_Lahtolistat(tiedosto, LISTALAJI_JOUKKUEET, sarjat_);
      break;
    default: break;
  }
}

}  // namespace

LRESULT CmdNettiLahtolistat(HWND ikkuna, WORD komento, WPARAM, LPARAM lParam) {
  // Handled before the check of sarjat, so the option can be changed with no classes loaded. A
  // nonzero lParam leaves the option as it is and just refreshes the menu item.
  if (komento == SEURAT_NAKYVIIN) {
    // From the menu the option turns over; the item always follows it.
    if (lParam == 0) Kokoonpanonseuranimet = Kokoonpanonseuranimet ? 0 : 1;
    Merkitse_Seuranakyvyys(ikkuna, Kokoonpanonseuranimet != 0);
    return 0;
  }
  if (sarjat == nullptr) return 0;
  // With 10 classes the array has 12 places, all prefilled with SVALINTA_LOPPU, so a choice of
  // every class is still followed by an end mark.
  const std::size_t koko = static_cast<std::size_t>(Sarjojen_Maara()) + 2;
  std::unique_ptr<std::int16_t[]> lista(new (std::nothrow) std::int16_t[koko]);
  if (!lista) return 0;
  for (std::size_t i = 0; i < koko; ++i) lista[i] = SVALINTA_LOPPU;
  if (komento == 40230 || komento == 40238) etusivun_tarjous = 0;
  if (Joukkueille(komento)) sarjalajien_valinta = NAYTA_JOUKKUEET;
  const bool ruudukko = Ruudukosta(komento);
  const INT_PTR tulos =
      DialogBoxParam(GetModuleHandle(nullptr), ruudukko ? "VALINTA_BOXIT" : "VALINTA_LISTAAN", ikkuna,
                     ruudukko ? DlgValintaBoxitArvonta : DlgValintaListaan, reinterpret_cast<LPARAM>(lista.get()));
  // Leaving the list dialog without a choice gives -1: no classes, no file.
  if (tulos < 1 || LOWORD(tulos) == 0 || lista[0] <= 0) return tulos;

  char alku[MAX_PATH + 1] = "";
  // The folder in kansio is the starting point when the INI file has no WWWKansio.
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  if (Kysy_Tallennustiedosto(ikkuna, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0") != 0)
    return tulos;
  int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    MessageBox(ikkuna, (std::string("Tiedostoa ei voitu luoda:\n") + polku).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    return tulos;
  }
  // The handle goes by address, and the close below uses whatever value t holds after the writing.
  Kirjoita_Sivu(&t, komento, lista.get());
  char nimi[MAX_PATH + 1] = "";
  // The name left in nimi by the close is the one shown if the writing failed.
  Sulje_Tulostiedosto(t, nimi);
  // A page cut short (a full disk) must not pass for a written one.
  if (Tulostiedoston_Virhe() != 0)
    MessageBox(ikkuna, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + nimi).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
  return tulos;
}
