// Entering whole relay teams: a club, a name, the class and a bib make the
// team record and one runner per leg at once.
#include <cstdint>
#include <string>

#include "classes/sarjataulukko.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "competitors/viestijoukkueet_dialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "timing/sarjan_tila.h"

namespace {

// The classes that can hold teams: no combined classes, no leg or crew
// classes, no plain classes without a line-up of their own.
constexpr int JOUKKUESARJAT = SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_YKSILOSARJOJA;

constexpr std::size_t SEURAN_PITUUS = 36;

// The team entered last, kept while the program runs. The slot alone is not
// enough: after a new race or a deletion it may hold another record, so the
// team id and bib name the team too. A new race numbers its first team just
// like the last one (same slot, id and bib), so the name, the club and the
// race file must match as well. A race without a file takes the one its
// first save gives it.
struct Viimeisin_Joukkue {
  int karsina = -1;
  std::uint16_t joukkue = 0;
  std::int16_t numero = 0;
  std::string nimi;
  std::string seura;
  std::string kisa;
};
Viimeisin_Joukkue viimeisin;

std::string Nimi(const Kilpailija& k) { return Kentan_Teksti(k.Name, sizeof k.Name); }
std::string Seura(const Kilpailija& k) { return Kentan_Teksti(k.Clubname, sizeof k.Clubname); }

void Muista(int karsina) {
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) {
    viimeisin = {};
    return;
  }
  viimeisin = {karsina, k->TeamID, k->Bib, Nimi(*k), Seura(*k), kisatiedoston_polku};
}

// The slot of the team entered last while it still holds that team, else -1
// (and the team is forgotten).
int Viimeisin_Karsina() {
  const Kilpailija* k = viimeisin.karsina >= 0 ? Kilpailija_Paikassa(viimeisin.karsina) : nullptr;
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID) || k->Legno != 0 || k->TeamID == 0 ||
      k->TeamID != viimeisin.joukkue || k->Bib != viimeisin.numero || Nimi(*k) != viimeisin.nimi ||
      Seura(*k) != viimeisin.seura || (!viimeisin.kisa.empty() && viimeisin.kisa != kisatiedoston_polku)) {
    viimeisin = {};
    return -1;
  }
  viimeisin.kisa = kisatiedoston_polku;
  return viimeisin.karsina;
}

void Nayta_Joukkue(HWND d, int karsina) { Nayta_Kisan_Kilpailija(d, karsina, 1); }

void Kohdista(HWND d, int tunnus) { SetFocus(GetDlgItem(d, tunnus)); }

void Alusta(HWND d) {
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  const int sarja = viimeisin_sarja >= 1 ? viimeisin_sarja : 1;
  Tayta_Sarjavalinta(GetDlgItem(d, VIE_SARJA), sarja, JOUKKUESARJAT, nullptr);
  const int valittu = Valitun_Kohteen_Data(GetDlgItem(d, VIE_SARJA));
  SetDlgItemInt(d, VIE_NUMERO, valittu >= 1 && Sarja_Kelpaa(valittu) ? sarjat[valittu].FirstBib : 0U, FALSE);
  Nayta_Joukkue(d, Viimeisin_Karsina());
}

void Ilmoita(HWND d) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, VIE_SARJA));
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  int numero = static_cast<int>(GetDlgItemInt(d, VIE_NUMERO, nullptr, TRUE));
  // A bib is kept in 16 bits: a larger one would become another team's bib.
  if (numero > 32767) {
    MessageBeep(MB_OK);
    Kohdista(d, VIE_NUMERO);
    return;
  }
  if (numero < 1) numero = 1;
  const std::string nimi = Ruudun_Teksti(d, VIE_NIMI);
  const std::string seura = Ruudun_Teksti(d, VIE_SEURA);
  const int karsina = Lisaa_Joukkue(sarja, numero, seura.c_str(), nimi.c_str(), 0, 1);
  if (karsina < 0) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    Muista(-1);
    Nayta_Joukkue(d, -1);
    return;
  }
  Muista(karsina);
  SetDlgItemInt(d, VIE_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), FALSE);
  if (IsWindow(paaikkuna)) SendMessage(paaikkuna, WM_COMMAND, KILPAILIJAN_SARJATILA_KOMENTO, karsina);
  Nayta_Joukkue(d, karsina);
  Kohdista(d, VIE_SEURA);
}

void Hae_Seura(HWND d) {
  const std::string haku = Ruudun_Teksti(d, VIE_SEURA);
  if (haku.size() < 3) {
    MessageBox(d, "Liian lyhyt nimi", "Hakutiedossa virhe", MB_OK);
    Kohdista(d, VIE_SEURA);
    return;
  }
  Lisenssitieto tieto{};
  if (Etsi_Lisenssi_Seuralla(haku.c_str(), &tieto, 0) < 0) return;
  tieto.Seura[sizeof tieto.Seura - 1] = '\0';
  SetDlgItemText(d, VIE_SEURA, std::string(tieto.Seura).substr(0, SEURAN_PITUUS).c_str());
  Kohdista(d, VIE_NIMI);
}

void Korjaa(HWND d) {
  const int karsina = Viimeisin_Karsina();
  if (karsina < 0) {
    Nayta_Joukkue(d, -1);
    Kohdista(d, VIE_SEURA);
    return;
  }
  const int vanha_sarja = kilpailijat[karsina]->ClassID;
  Avaa_Urheilijakortti(d, karsina, -1, 0);
  // The card may give the team another bib or class: it is still the team.
  Muista(karsina);
  Nayta_Joukkue(d, karsina);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k != nullptr && k->ClassID != vanha_sarja && Sarja_Kelpaa(vanha_sarja) &&
      Sarjan_Tyyppi(sarjat[vanha_sarja]) == SARJATYYPPI_VIESTIJOUKKUE &&
      MessageBox(d, "Vaihdetaanko myös joukkueen jäsenten sarjat?", "Varmistus", MB_YESNO) == IDYES)
    Siirra_Joukkueen_Osuudet(karsina, k->ClassID, vanha_sarja, 0);
  Tarkista_Sarjataulukko();
}

void Poista(HWND d) {
  const int karsina = Viimeisin_Karsina();
  if (karsina >= 0) {
    Poista_Joukkue(karsina, 0, 1);
    // A team record the operator kept is still the team entered last.
    Nayta_Joukkue(d, Viimeisin_Karsina());
  }
  Kohdista(d, VIE_SEURA);
}

void Lopeta(HWND d, int tulos) {
  Sulje_Lisenssikanta();
  EndDialog(d, tulos);
}

}  // namespace

INT_PTR DlgViestit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_CLOSE:
      Lopeta(dialogi, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case VIE_ILMOITA: Ilmoita(dialogi); return TRUE;
        case VIE_HAE_SEURA: Hae_Seura(dialogi); return TRUE;
        case VIE_KORJAA: Korjaa(dialogi); return TRUE;
        case VIE_POISTA: Poista(dialogi); return TRUE;
        case IDOK:
        case IDCANCEL: Lopeta(dialogi, LOWORD(wParam)); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
