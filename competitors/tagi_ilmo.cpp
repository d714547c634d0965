// Entry by tags (TAGI_ILMO).
#include "competitors/tagi_ilmo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "classes/massailmo.h"
#include "classes/sarjataulukko.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/tunnisterekisteri.h"
#include "competitors/urheilijakortti.h"
#include "draws/lahtojarjestys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/sarjan_tila.h"

namespace {

constexpr int SARKAIMET[] = {12, 24, 50, 120};
constexpr int VIRTUAALISARAKKEITA = 6;
constexpr int VIRTUAALISARJOJA_ENINTAAN = 30;
constexpr char EI_TIETOA[] = "Ei tietoa";

// The question of a licence already entered is open.
bool kysytaan = false;

int Valittu_Sarja(HWND d) { return Valitun_Kohteen_Data(GetDlgItem(d, TAGI_SARJA)); }

// Proposes the next bib of the class and lists its competitors.
void Listaa_Sarja(HWND d, int sarja, bool uusi_numero) {
  if (uusi_numero) SetDlgItemInt(d, TAGI_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), TRUE);
  Tayta_Sarjan_Kilpailijat(d, TAGI_HISTORIA, sarja);
}

void Alusta(HWND d) {
  Aseta_Tunnisteikkuna(d);
  Keskita_Ikkuna(d, GetParent(d) != nullptr ? GetParent(d) : paaikkuna);
  SendDlgItemMessage(d, TAGI_NIMI, EM_LIMITTEXT, 33, 0);
  SendDlgItemMessage(d, TAGI_SEURA, EM_LIMITTEXT, 37, 0);
  SendDlgItemMessage(d, TAGI_HISTORIA, LB_SETTABSTOPS, std::size(SARKAIMET), reinterpret_cast<LPARAM>(SARKAIMET));
  Tayta_Sarjavalinta(GetDlgItem(d, TAGI_SARJA), viimeisin_sarja, SUODATIN_EI_VIRTUAALISIA, nullptr);
  // The placeholder is not left on show even when no class is chosen yet.
  Luo_Sarjojen_Valintaruudut(d, TAGI_VIRTUAALISARJAT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  const int sarja = Valittu_Sarja(d);
  if (sarja < 1) return;
  SetDlgItemInt(d, TAGI_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), TRUE);
  Luo_Sarjojen_Valintaruudut(d, TAGI_VIRTUAALISARJAT, SUODATIN_VAIN_VIRTUAALISET, VIRTUAALISARAKKEITA,
                             VIRTUAALISARJOJA_ENINTAAN, 0, nullptr);
  SetDlgItemText(d, TAGI_TUNNISTE1, "");
  Listaa_Sarja(d, sarja, false);
}

void Ota_Mukaan(HWND d) {
  const unsigned long luettu = std::strtoul(Ruudun_Teksti(d, TAGI_LISENSSI).c_str(), nullptr, 10);
  // Too long for a licence: neither asked about as some other one nor stored.
  const unsigned long lisenssi = luettu <= UINT32_MAX ? luettu : 0;
  if (lisenssi > 0) {
    const int sama = Etsi_Kilpailija_Lisenssilla(static_cast<unsigned>(lisenssi), 0);
    kysytaan = sama >= 0;
    const bool ei = sama >= 0 && MessageBox(d, "Sama lisenssi löytyy jo", "Lisätäänkö silti?", MB_YESNO) == IDNO;
    kysytaan = false;
    if (ei) {
      if (IsWindow(paaikkuna)) SendMessage(paaikkuna, WM_COMMAND, KILPAILIJAN_SARJATILA_KOMENTO, sama);
      return;
    }
  }
  const int sarja = Valittu_Sarja(d);
  if (sarja < 1) return;
  BOOL luku = FALSE;
  const int numero = static_cast<int>(GetDlgItemInt(d, TAGI_NUMERO, &luku, TRUE));
  // A bib is kept in 16 bits: a larger one would be stored as another bib.
  if (numero < 0 || numero > 32767) {
    Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    SetFocus(GetDlgItem(d, TAGI_NUMERO));
    return;
  }
  const std::int32_t lahtoaika = Lahtoaika_Numerolle(numero, sarja);
  const int karsina = Lisaa_Kilpailija(sarja, numero, Ruudun_Teksti(d, TAGI_NIMI).c_str(), 0);
  if (karsina < 0) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    return;
  }
  Kilpailija* k = kilpailijat[karsina];
  Kopioi_Teksti_Kenttaan(k->Clubname, Ruudun_Teksti(d, TAGI_SEURA).c_str(), sizeof k->Clubname);
  k->Starttime = static_cast<std::uint32_t>(lahtoaika);
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (GetDlgItem(d, TAGI_VIRTUAALISARJAT + s) != nullptr &&
        IsDlgButtonChecked(d, TAGI_VIRTUAALISARJAT + s) == BST_CHECKED)
      Lisaa_Virtuaalisarjaan(s, karsina);
  std::memset(k->Tag, 0, sizeof k->Tag);
  std::memset(k->Transponder2, 0, sizeof k->Transponder2);
  std::string tagi = Ruudun_Teksti(d, TAGI_TUNNISTE1);
  Pakkaa_Tunnistin(k->Tag, tagi.data(), static_cast<int>(tagi.size()));
  tagi = Ruudun_Teksti(d, TAGI_TUNNISTE2);
  Pakkaa_Tunnistin(k->Transponder2, tagi.data(), static_cast<int>(tagi.size()));
  // The licence goes with the entry, so that the next entry of the same
  // athlete is asked about and the register collects these tags.
  if (lisenssi > 0) {
    char teksti[24];
    const int pituus = std::snprintf(teksti, sizeof teksti, "%lu", lisenssi);
    Pakkaa_Lisenssi(k->Lisence, teksti, pituus);
    k->Flags &= ~static_cast<std::uint32_t>(TILA_EI_SPORTTIID);
  }
  SetDlgItemInt(d, TAGI_NUMERO, static_cast<UINT>(k->Bib + 1), TRUE);
  // The tags were this athlete's: left in their fields they would go with
  // the next entry too.
  SetDlgItemText(d, TAGI_TUNNISTE1, "");
  SetDlgItemText(d, TAGI_TUNNISTE2, "");
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
  Lisaa_Kilpailija_Listaan(d, TAGI_HISTORIA, karsina, 1);
}

// Fills the athlete of the licence from the licence register; false when
// the register does not know it.
bool Tayta_Lisenssilla(HWND d, long lisenssi) {
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%ld", lisenssi);
  SetDlgItemText(d, TAGI_LISENSSI, teksti);
  Lisenssitieto tieto{};
  if (Hae_Lisenssikannasta(static_cast<std::uint32_t>(lisenssi), &tieto) != 0) return false;
  tieto.Seura[36] = '\0';
  tieto.Nimi[32] = '\0';
  SetDlgItemText(d, TAGI_SEURA, tieto.Seura);
  SetDlgItemText(d, TAGI_NIMI, tieto.Nimi);
  if (tieto.Ikasarja > 0) Valitse_Sarja_Listasta(GetDlgItem(d, TAGI_SARJA), tieto.Ikasarja);
  const int sarja = Valittu_Sarja(d);
  if (sarja > 0) Tayta_Sarjan_Kilpailijat(d, TAGI_HISTORIA, sarja);
  return true;
}

// The licence of the tag in the field, or 0; sets ei_rekisteria when the
// register could not be opened.
long Tunnisteen_Lisenssi(HWND d, int kentta, bool* ei_rekisteria) {
  const std::string tagi = Ruudun_Teksti(d, kentta);
  if (tagi.size() <= 1 || *ei_rekisteria) return 0;
  const long lisenssi = Etsi_Tunnisteen_Lisenssi(tagi.c_str(), ei_rekisteria);
  // A number too long for a licence would name some other athlete.
  return lisenssi > 0 && lisenssi <= static_cast<long>(UINT32_MAX) ? lisenssi : 0;
}

void Hae(HWND d) {
  bool ei_rekisteria = false;
  long lisenssi = Tunnisteen_Lisenssi(d, TAGI_TUNNISTE1, &ei_rekisteria);
  // The second tag finds the athlete only when there is no first one: a
  // read fills the first, and the second may still be the athlete's before.
  if (lisenssi < 1 && Ruudun_Teksti(d, TAGI_TUNNISTE1).size() <= 1)
    lisenssi = Tunnisteen_Lisenssi(d, TAGI_TUNNISTE2, &ei_rekisteria);
  if (lisenssi < 1) {
    // No licence of an earlier athlete may stay for this one.
    SetDlgItemText(d, TAGI_LISENSSI, "");
    SetDlgItemText(d, TAGI_NIMI, EI_TIETOA);
    return;
  }
  if (!Tayta_Lisenssilla(d, lisenssi)) {
    SetDlgItemText(d, TAGI_NIMI, EI_TIETOA);
    return;
  }
  if (IsDlgButtonChecked(d, TAGI_AUTOMAATTI) == BST_CHECKED) Ota_Mukaan(d);
}

// A read of a reader; the text is the dialog's to free, whatever its kind.
void Lukema(HWND d, WORD laji, char* luettu) {
  const bool teksti = laji == LUKIJAKOODI_TEKSTI || laji == LUKIJAKOODI_TEKSTI2;
  const bool leikkaa = teksti || laji == LUKIJAKOODI_ELITE;
  char koodi[64];
  const int pituus = Pura_Lukijan_Koodi(laji, luettu, leikkaa, koodi, sizeof koodi);
  Vapauta_Muisti(nullptr, luettu);
  // A read while the question is open would fill the fields the answer is
  // about and enter its athlete under that answer.
  if (pituus < 1 || kysytaan) return;
  SetDlgItemText(d, TAGI_TUNNISTE1, koodi);
  if (!teksti) Hae(d);
}

void Maarita_Tiedosto(HWND d) {
  char polku[MAX_PATH] = "";
  GetPrivateProfileString("Tunnisteet", "Kilpailijat", "tunnisteet.csv", polku, sizeof polku, ini_polku);
  if (Kysy_Avattava_Tiedosto(d, "csv", "Mistä CSV haetaan", polku, "Excel Files\0*.csv\0") != 0) return;
  WritePrivateProfileString("Tunnisteet", "Kilpailijat", polku, ini_polku);
  // The next lookup reads the file chosen, not the one still open.
  Sulje_Tunnisterekisteri();
}

int Valittu_Kilpailija(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, TAGI_HISTORIA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  const int karsina =
      static_cast<int>(SendDlgItemMessage(d, TAGI_HISTORIA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID > 0 ? karsina : -1;
}

void Korjaa(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Avaa_Urheilijakortti(d, karsina, KORTTI_NIMI, 0);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k != nullptr && k->ClassID > 0) Tayta_Sarjan_Kilpailijat(d, TAGI_HISTORIA, k->ClassID);
}

void Poista(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  const int sarja = kilpailijat[karsina]->ClassID;
  Poista_Kilpailija(karsina, 0, 1);
  Tarkista_Sarjataulukko();
  Tayta_Sarjan_Kilpailijat(d, TAGI_HISTORIA, sarja);
}

void Lopeta(HWND d) {
  Luovu_Tunnisteikkunasta(d);
  Sulje_Tunnisterekisteri();
  Tarkista_Sarjataulukko();
  EndDialog(d, 0);
}

}  // namespace

INT_PTR DlgTagiIlmo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == TUNNISTEIKKUNAN_KOMENTO) {
        Lukema(dialogi, HIWORD(wParam), reinterpret_cast<char*>(lParam));
        return TRUE;
      }
      switch (LOWORD(wParam)) {
        case TAGI_HAE:
        case IDOK: Hae(dialogi); return TRUE;
        case TAGI_OTA_MUKAAN: Ota_Mukaan(dialogi); return TRUE;
        case TAGI_SARJA:
          if (HIWORD(wParam) == CBN_SELCHANGE && Valittu_Sarja(dialogi) > 0)
            Listaa_Sarja(dialogi, Valittu_Sarja(dialogi), false);
          return TRUE;
        case TAGI_TIEDOSTO: Maarita_Tiedosto(dialogi); return TRUE;
        case TAGI_TYHJENNA:
          if (Valittu_Sarja(dialogi) > 0) Listaa_Sarja(dialogi, Valittu_Sarja(dialogi), true);
          return TRUE;
        case TAGI_KORJAA: Korjaa(dialogi); return TRUE;
        case TAGI_POISTA: Poista(dialogi); return TRUE;
        case TAGI_VALMIS:
        case IDCANCEL: Lopeta(dialogi); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      Lopeta(dialogi);
      return TRUE;
    case WM_DESTROY:
      Luovu_Tunnisteikkunasta(dialogi);
      return FALSE;
    default:
      return FALSE;
  }
}
