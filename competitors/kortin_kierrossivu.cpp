#include "competitors/kortin_kierrossivu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "splits/aikatietueet.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikasanomat.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"

std::int32_t kierrossivun_ohitushetki = -1;

namespace {

// Tab stops of the list: "Kierros", "Ohitushetki", "Kokonaisaika", "Sija", "Kierrosaika", "Nopeus".
// The passing time at ms needs more than 45 units.
constexpr int SARKAIMET[] = {25, 76, 128, 148, 193};

int Karsina() { return static_cast<int>(kortin_kilpailija); }

// Laps that make the finish: the lap count, times the stations in Hyrox classes.
int Kierrosraja() {
  const Sarja* s = Kortin_Sarja();
  return s != nullptr ? Kierroksia_Kaikkiaan(*s) : 0;
}

int Luku(HWND sivu, int id) { return std::atoi(Ruudun_Teksti(sivu, id).c_str()); }

void Aseta_Luku(HWND sivu, int id, int luku) { SetDlgItemText(sivu, id, std::to_string(luku).c_str()); }

void Nayta_Ohitushetki(HWND sivu) {
  SetDlgItemText(sivu, KIER_OHITUSHETKI, Aika_Tekstiksi_Taysi(kierrossivun_ohitushetki, '@').c_str());
}

// The typed passing time, remembered for the next use of the page.
std::int32_t Lue_Ohitushetki(HWND sivu) {
  kierrossivun_ohitushetki = Lue_Aika_Tekstista(Ruudun_Teksti(sivu, KIER_OHITUSHETKI).c_str(), '@');
  return kierrossivun_ohitushetki;
}

HWND Lista(HWND sivu) { return GetDlgItem(sivu, KORTTI_KIERROSLISTA); }

int Valittu_Rivi(HWND sivu) { return static_cast<int>(SendMessage(Lista(sivu), LB_GETCURSEL, 0, 0)); }

std::string Rivin_Teksti(HWND sivu, int rivi) { return Listaruudun_Teksti(sivu, KORTTI_KIERROSLISTA, rivi); }

// The finish line of the list (the filler gives it the finish's item data).
bool On_Maalirivi(HWND sivu, int rivi) {
  return SendMessage(Lista(sivu), LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0) == PISTE_MAALI;
}

// The passing time of a row: its second column, read at ms.
std::int32_t Rivin_Ohitusaika(const std::string& rivi) {
  const std::size_t sarkain = rivi.find('\t');
  if (sarkain == std::string::npos) return 0;
  return Lue_Aika_Tekstista(rivi.c_str() + sarkain + 1, '@');
}

// The result page, once shown, shows a finish the buttons changed.
void Nayta_Tulossivun_Maaliaika(HWND sivu, const char* teksti) {
  if (HWND tulossivu = Kortin_Avattu_Sivu(sivu, KORTTI_TULOS); tulossivu != nullptr)
    SetDlgItemText(tulossivu, KORTTI_MAALIAIKA, teksti);
}

// The finish the recorder kept (an earlier one may stand, or the time may
// belong to a later day): the result page's Apply stores what it shows.
void Nayta_Tulossivun_Loppuaika(HWND sivu) {
  Nayta_Tulossivun_Maaliaika(sivu, Aika_Tekstiksi(static_cast<std::int32_t>(kortin_tietue->Finishtime), '@').c_str());
}

// The record's laps field and the card's copy follow the highest listed lap;
// the update then carries the value it names.
void Tallenna_Kierrokset(HWND sivu, int suurin) {
  if (kortin_tietue == nullptr || suurin < 0) return;
  kortin_tietue->Rounds = static_cast<std::uint16_t>(suurin);
  kortin_alkutila.Rounds = static_cast<std::uint16_t>(suurin);
  Merkitse_Kortin_Muutos(KENTTA_ROUNDS);
  Kortin_Sivu_Muuttui(sivu);
}

// After a button: a highest lap that differs from the record's is stored.
void Kierrokset_Listan_Mukaan(HWND sivu, int suurin) {
  if (kortin_tietue != nullptr && suurin >= 0 && kortin_tietue->Rounds != suurin) Tallenna_Kierrokset(sivu, suurin);
}

int Tayta_Lista(HWND sivu, int valinta) {
  return Tayta_Kierrosajat_Listaan(sivu, Karsina(), valinta, KORTTI_KIERROSLISTA);
}

// "%6.2f m/sek" of the class distance over an accepted time.
void Nayta_Nopeus(HWND sivu, int id, std::uint32_t matka, std::uint32_t aika) {
  char teksti[40];
  const double nopeus = aika > 0 ? static_cast<double>(matka) / aika * 1000.0 : 0.0;
  std::snprintf(teksti, sizeof teksti, "%6.2f m/sek", nopeus);
  SetDlgItemText(sivu, id, teksti);
}

void Tayta(HWND sivu) {
  SendDlgItemMessage(sivu, KORTTI_KIERROSLISTA, LB_SETTABSTOPS, std::size(SARKAIMET),
                     reinterpret_cast<LPARAM>(SARKAIMET));
  if (kierrossivun_ohitushetki < 0) kierrossivun_ohitushetki = Lue_Kisakello('@');
  Nayta_Ohitushetki(sivu);
  const int raja = Kierrosraja();
  Aseta_Luku(sivu, KIER_MAKSIMI, raja);
  SendDlgItemMessage(sivu, KIER_NUOLET, UDM_SETRANGE32, 1, raja > 1 ? raja : 1);
  CheckDlgButton(sivu, KIER_PALAUTA, BST_CHECKED);
  const Sarja* s = Kortin_Sarja();
  Nayta_Nopeus(sivu, KIER_HITAIN_NOPEUS, s != nullptr ? s->Distance : 0, s != nullptr ? s->ClassSlowestTime : 0);
  Nayta_Nopeus(sivu, KIER_NOPEIN_NOPEUS, s != nullptr ? s->Distance : 0, s != nullptr ? s->ClassFastetsTime : 0);

  const int suurin = Tayta_Lista(sivu, -1);
  if (suurin >= 0) {
    Aseta_Luku(sivu, KIER_NUMERO, suurin);
    // A class without laps keeps its laps field: looking at the page changes nothing.
    if (raja > 0 && suurin != kortin_alkutila.Rounds) Tallenna_Kierrokset(sivu, suurin);
  }
  CheckDlgButton(sivu, KIER_TAYNNA, (kortin_alkutila.Flags & TILA_YRITYKSET_TAYNNA) ? BST_CHECKED : BST_UNCHECKED);
}

// Missing laps between the selected row and the next: the average lap so far
// spread over the next passing.
void Arvioi_Puuttuvat(HWND sivu, int rivi, int kierros, std::int32_t ohitus) {
  SetDlgItemText(sivu, KIER_PUUTTUU, "");
  const int riveja = static_cast<int>(SendMessage(Lista(sivu), LB_GETCOUNT, 0, 0));
  if (rivi + 1 >= riveja) return;
  const std::int32_t seuraava = Katkaise_Tarkkuuteen(Rivin_Ohitusaika(Rivin_Teksti(sivu, rivi + 1)), Tarkkuus);
  const long long lahto = kortin_alkutila.Starttime;
  const long long kulunut = ohitus - lahto;
  const long long seuraavaan = seuraava - lahto;
  if (kulunut < 1 || seuraavaan < 1) return;
  const long long keskiarvo = kulunut / kierros;
  // Fewer ms than laps gives no average to divide by.
  if (keskiarvo < 1) return;
  const double osamaara = static_cast<double>(seuraavaan) / static_cast<double>(keskiarvo);
  long long arvio = static_cast<long long>(std::floor(osamaara));
  if (osamaara - static_cast<double>(arvio) > 0.49) ++arvio;
  const long long puuttuu = arvio - kierros - 1;
  if (puuttuu > 0) Aseta_Luku(sivu, KIER_PUUTTUU, static_cast<int>(puuttuu));
}

void Rivi_Valittu(HWND sivu) {
  const int rivi = Valittu_Rivi(sivu);
  if (rivi < 0) return;
  const std::string teksti = Rivin_Teksti(sivu, rivi);
  const int kierros = std::atoi(teksti.c_str());
  if (kierros < 1) return;
  kierrossivun_ohitushetki = Rivin_Ohitusaika(teksti);
  Nayta_Ohitushetki(sivu);
  Aseta_Luku(sivu, KIER_NUMERO, kierros);
  Arvioi_Puuttuvat(sivu, rivi, kierros, kierrossivun_ohitushetki);
}

void Lisaa(HWND sivu) {
  CheckDlgButton(sivu, KIER_TAYNNA, BST_UNCHECKED);
  const std::int32_t aika = Lue_Ohitushetki(sivu);
  const int tulos = Kirjaa_Kierrosaika(Karsina(), aika, EI_PORTTIA, static_cast<std::uint16_t>(Kierrosraja()), sivu);
  if (tulos == TLAJI_MAALIAIKA || tulos == TLAJI_VANHA_MAALIAIKA_PAREMPI) {
    const int suurin = Tayta_Lista(sivu, -1);
    Tallenna_Kierrokset(sivu, suurin >= 0 ? suurin : kortin_tietue->Rounds);
    Nayta_Tulossivun_Loppuaika(sivu);
    if (kortin_tietue->Flags & TILA_YRITYKSET_TAYNNA) {
      kortin_alkutila.Flags |= TILA_YRITYKSET_TAYNNA;
      CheckDlgButton(sivu, KIER_TAYNNA, BST_CHECKED);
    } else {
      kortin_alkutila.Flags &= ~TILA_YRITYKSET_TAYNNA;
    }
    Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
    Merkitse_Kortin_Muutos(KENTTA_FLAGS);
    MessageBox(sivu, "Kierrokset tuli täyteen, ajasta tuli loppuaika", "Loppuaika", MB_OK);
  } else if (tulos == TLAJI_KIERROSAIKA || tulos == TLAJI_OLI_JO_AIKA) {
    const int suurin = Tayta_Lista(sivu, -1);
    if (suurin >= 0) {
      kortin_alkutila.Rounds = static_cast<std::uint16_t>(suurin);
      Aseta_Luku(sivu, KIER_NUMERO, suurin);
    }
    Kierrokset_Listan_Mukaan(sivu, suurin);
  }
  Rivi_Valittu(sivu);
  Kortin_Sivu_Muuttui(sivu);
}

void Muuta(HWND sivu) {
  const int rivi = Valittu_Rivi(sivu);
  if (rivi < 0) return;
  const int karsina = Karsina();
  if (On_Maalirivi(sivu, rivi)) {
    if (MessageBox(sivu, "Aika on kilpailijan maaliaika", "Korjataanko?", MB_YESNO) != IDYES) return;
    const std::uint32_t ennen = kortin_tietue->Finishtime;
    Kirjaa_Maaliaika(karsina, Lue_Ohitushetki(sivu), EI_PORTTIA, 1, nullptr);
    // A correction the finish recorder refused changes nothing.
    if (kortin_tietue->Finishtime == ennen) return;
    Nayta_Tulossivun_Loppuaika(sivu);
    const int suurin = Tayta_Lista(sivu, rivi);
    Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
    Kierrokset_Listan_Mukaan(sivu, suurin);
    Kortin_Sivu_Muuttui(sivu);
    return;
  }
  const int kierros = std::atoi(Rivin_Teksti(sivu, rivi).c_str());
  if (kierros < 1) return;
  if (Luku(sivu, KIER_NUMERO) != kierros &&
      MessageBox(sivu, "Kierros eri kuin valitulla rivillä", "Jatketaanko..", MB_YESNO) != IDYES) {
    Aseta_Luku(sivu, KIER_NUMERO, kierros);
    return;
  }
  const std::int32_t aika = Lue_Ohitushetki(sivu);
  // An empty or negative field is no passing: the lap would keep a record
  // that no list shows.
  if (aika < 1) return;
  if (Aseta_Aikatietue(karsina, kierros, static_cast<std::uint32_t>(aika), AT_KIERROS) < 0) return;
  Ilmoita_Kierros(karsina, kierros, static_cast<std::uint32_t>(aika));
  const int suurin = Tayta_Lista(sivu, rivi);
  Kierrokset_Listan_Mukaan(sivu, suurin);
  Aseta_Luku(sivu, KIER_NUMERO, rivi + 1);
  Kortin_Sivu_Muuttui(sivu);
}

void Poista(HWND sivu) {
  const int rivi = Valittu_Rivi(sivu);
  if (rivi < 0) return;
  const int karsina = Karsina();
  const int kierros = std::atoi(Rivin_Teksti(sivu, rivi).c_str());
  const std::int32_t aika = kierros >= 1 ? Kierroksen_Ohitusaika(karsina, kierros) : 0;
  if (aika < 1) {
    Kierrokset_Listan_Mukaan(sivu, Tayta_Lista(sivu, rivi));
    return;
  }
  kierrossivun_ohitushetki = aika;
  Poista_Aikatietueet(karsina, kierros, AT_KIERROS);
  if (tietueiden_jako) Laheta_Ajan_Poisto(karsina, kierros, AT_KIERROS);
  if (IsDlgButtonChecked(sivu, KIER_PALAUTA) == BST_CHECKED) Palauta_Aika_Aikalistaan(aika);
  Nayta_Ohitushetki(sivu);
  if (kierros == Kierrosraja()) {
    // The last lap was the finish: it goes too, and the laps are no longer
    // full, so that the lap can be added again.
    Nayta_Tulossivun_Maaliaika(sivu, "0.000");
    kortin_alkutila.Finishtime = 0;
    Aseta_Maaliaika(karsina, 0, 0, 0);
    Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
    if (kortin_tietue->Flags & TILA_YRITYKSET_TAYNNA) {
      kortin_tietue->Flags &= ~TILA_YRITYKSET_TAYNNA;
      kortin_alkutila.Flags &= ~TILA_YRITYKSET_TAYNNA;
      CheckDlgButton(sivu, KIER_TAYNNA, BST_UNCHECKED);
      Merkitse_Kortin_Muutos(KENTTA_FLAGS);
    }
  }
  const int valinta = kierros >= kortin_tietue->Rounds && rivi > 0 ? rivi - 1 : rivi;
  const int suurin = Tayta_Lista(sivu, valinta);
  Kierrokset_Listan_Mukaan(sivu, suurin);
  Kortin_Sivu_Muuttui(sivu);
}

void Jarjesta(HWND sivu) {
  Jarjesta_Kierrosajat(Karsina());
  const int suurin = Tayta_Lista(sivu, Luku(sivu, KIER_NUMERO) - 1);
  Kierrokset_Listan_Mukaan(sivu, suurin);
  SetDlgItemText(sivu, KIER_PUUTTUU, "");
}

void Tayta_Puuttuvat(HWND sivu) {
  CheckDlgButton(sivu, KIER_TAYNNA, BST_UNCHECKED);
  const std::int32_t aika = Lue_Ohitushetki(sivu);
  const long long kulunut = static_cast<long long>(aika) - kortin_alkutila.Starttime;
  if (kulunut < 1) return;
  const int kierros = Luku(sivu, KIER_NUMERO);
  if (kierros < 1) return;
  const Sarja* s = Kortin_Sarja();
  if (s == nullptr) return;
  const double nopeus = static_cast<double>(Kierroksen_Matka(kortin_alkutila.ClassID, kierros)) / kulunut;
  const int puuttuu = Luku(sivu, KIER_PUUTTUU);
  if (puuttuu < 1) return;
  // More missing laps than the race has is a typing slip: thousands of laps
  // would each be renumbered and sent.
  if (puuttuu > std::max(Kierrosraja(), 1)) return;
  // Without a distance done there is no speed to spread the laps by.
  if (nopeus <= 0.0 || s->LapLength < 1) return;
  const double vali = std::trunc(static_cast<double>(s->LapLength) / nopeus);
  if (!(vali >= 1.0 && vali <= 86400000.0)) return;
  if (aika + vali * puuttuu > INT32_MAX) return;
  Lisaa_Kierroksia(Karsina(), static_cast<std::uint32_t>(aika), static_cast<std::uint32_t>(vali), puuttuu);
  const int suurin = Tayta_Lista(sivu, kierros);
  Kierrokset_Listan_Mukaan(sivu, suurin);
}

// A spin step moves the lap number by one within 1 .. "Max. määrä".
void Askel(HWND sivu, int muutos) {
  const int seuraava = Luku(sivu, KIER_NUMERO) + (muutos > 0 ? 1 : -1);
  if (seuraava < 1 || seuraava > Luku(sivu, KIER_MAKSIMI)) return;
  Aseta_Luku(sivu, KIER_NUMERO, seuraava);
}

void Hyvaksy(HWND sivu) {
  if (kortin_tietue == nullptr) return;
  const bool taynna = IsDlgButtonChecked(sivu, KIER_TAYNNA) == BST_CHECKED;
  const bool oli_taynna = (kortin_alkutila.Flags & TILA_YRITYKSET_TAYNNA) != 0;
  if (taynna == oli_taynna) return;
  if (kierrosasetukset.Loppuaika) {
    // Without a lap there is no passing to take: the finish stays as it is.
    const std::int32_t maali =
        taynna ? (kortin_tietue->Rounds >= 1 ? Kierroksen_Ohitusaika(Karsina(), kortin_tietue->Rounds) : 0) : 0;
    if (!taynna || maali >= 1) {
      if (taynna) kierrossivun_ohitushetki = maali;
      Aseta_Maaliaika(Karsina(), maali, 0, 0);
      Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
    }
  }
  if (taynna) {
    kortin_tietue->Flags |= TILA_YRITYKSET_TAYNNA;
    kortin_alkutila.Flags |= TILA_YRITYKSET_TAYNNA;
  } else {
    kortin_tietue->Flags &= ~TILA_YRITYKSET_TAYNNA;
    kortin_alkutila.Flags &= ~TILA_YRITYKSET_TAYNNA;
  }
  Merkitse_Kortin_Muutos(KENTTA_FLAGS);
}

INT_PTR Ilmoitus(HWND sivu, LPARAM lParam) {
  const NMHDR* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  if (ilmoitus == nullptr || ilmoitus->code != UDN_DELTAPOS)
    return Kortin_Sivun_Ilmoitus(sivu, lParam, KORTTI_KIERROKSET, Tayta, Hyvaksy);
  if (ilmoitus->idFrom != static_cast<UINT_PTR>(KIER_NUOLET)) return FALSE;
  Askel(sivu, reinterpret_cast<const NMUPDOWN*>(ilmoitus)->iDelta);
  // The field holds the number; the control's own position is not used.
  Kortin_Sivun_Vastaus(sivu, 1);
  return TRUE;
}

}  // namespace

INT_PTR DlgUrheilijanKierrokset(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_NOTIFY:
      return Ilmoitus(sivu, lParam);
    case WM_COMMAND:
      if (kortin_tietue == nullptr) return FALSE;
      switch (LOWORD(wParam)) {
        case KORTTI_KIERROSLISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) Rivi_Valittu(sivu);
          return TRUE;
        case KIER_LISAA:
          Lisaa(sivu);
          return TRUE;
        case KIER_MUUTA:
          Muuta(sivu);
          return TRUE;
        case KIER_POISTA:
          Poista(sivu);
          return TRUE;
        case KIER_JARJESTA:
          Jarjesta(sivu);
          return TRUE;
        case KIER_TAYDENNA:
          Tayta_Puuttuvat(sivu);
          return TRUE;
        case KIER_TAYNNA:
          if (HIWORD(wParam) == BN_CLICKED) Kortin_Sivu_Muuttui(sivu);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
