// Settings page of lap counting.
#include "frame/asetussivu_kierrokset.h"

#include <climits>
#include <cstdint>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"

namespace {

// The display keeps 2 to 8 columns when loading; 4 to 8 suits both.
constexpr int SARAKKEITA_VAHINTAAN = 4;
constexpr int SARAKKEITA_ENINTAAN = 8;
// More laps than 256 are cut to 255, with a word to the operator.
constexpr long long KIERROKSIA_ENINTAAN = 256;
constexpr int KIERROKSIA_KORJATTUNA = 255;
constexpr int KANAVIA = sizeof Kierros_Portti;
static_assert(sizeof StartChannels == KANAVIA && sizeof StopChannels == KANAVIA);

// Mode 1 to 5 of the checked lap-mode radio; 0 when none is.
int Valittu_Muoto(HWND sivu) {
  for (int muoto = 1; muoto <= 5; ++muoto)
    if (IsDlgButtonChecked(sivu, KIERROS_TASAPITKAT + muoto - 1) == BST_CHECKED) return muoto;
  return 0;
}

// The length fields that the mode uses are the ones that take input.
void Salli_Pituudet(HWND sivu, int muoto) {
  EnableWindow(GetDlgItem(sivu, KIERROS_EKAN_PITUUS), muoto == 2 || muoto == 4);
  EnableWindow(GetDlgItem(sivu, KIERROS_VIKAN_PITUUS), muoto == 3 || muoto == 4);
  EnableWindow(GetDlgItem(sivu, KIERROS_ALOITTAVA), muoto == 5);
  EnableWindow(GetDlgItem(sivu, KIERROS_LOPETTAVA), muoto == 5);
}

// A mode the settings do not name follows from the lengths.
int Paattele_Muoto(const Kierrosasetukset& k) {
  if (k.Kisamuoto >= 1 && k.Kisamuoto <= 5) return k.Kisamuoto;
  const bool eka = k.Ekanpituus != k.Kierrospituus;
  const bool vika = k.Viimeisenpituus != k.Kierrospituus;
  if (eka && vika) return 4;
  if (eka) return 2;
  if (vika) return 3;
  return 1;
}

// A number field as an int setting; what passes an int stays at the largest.
int Luku(HWND sivu, int id) {
  const unsigned luku = Lue_Sivun_Luku(sivu, id);
  return luku > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(luku);
}

void Nayta_Nopeus(HWND sivu, int id, int muoto, std::int32_t aika) {
  char teksti[32] = {};
  Nopeus_Tekstiksi(muoto, teksti, kierrosasetukset.Kierrospituus, aika, kierrosasetukset.Unitonoff);
  SetDlgItemText(sivu, id, teksti);
}

// Both speeds from the times typed now, in the form just chosen.
void Laske_Nopeudet(HWND sivu, int muoto) {
  std::int32_t nopein = INT32_MAX, hitain = INT32_MAX;
  Lue_Sivun_Aika(sivu, KIERROS_NOPEIN, &nopein);
  Lue_Sivun_Aika(sivu, KIERROS_HITAIN, &hitain);
  Nayta_Nopeus(sivu, KIERROS_NOPEIN_NOPEUS, muoto, nopein);
  Nayta_Nopeus(sivu, KIERROS_HITAIN_NOPEUS, muoto, hitain);
}

void Nayta_Aikaraja(HWND sivu, int id, std::int32_t ms) {
  char teksti[32] = {};
  Aika_Tekstiksi_Kaksoispistein(teksti, ms, '=');
  SetDlgItemText(sivu, id, teksti);
}

void Tayta(HWND sivu) {
  const Kierrosasetukset& k = kierrosasetukset;
  int muoto = 1;
  if (k.Matka < 1) {
    EnableWindow(GetDlgItem(sivu, KIERROS_LUKUMAARA), TRUE);
    EnableWindow(GetDlgItem(sivu, KIERROS_PITUUS), FALSE);
  } else {
    SetDlgItemInt(sivu, KIERROS_MATKA, static_cast<UINT>(k.Matka), TRUE);
    SetDlgItemInt(sivu, KIERROS_PITUUS, static_cast<UINT>(k.Kierrospituus), TRUE);
    SetDlgItemInt(sivu, KIERROS_EKAN_PITUUS, static_cast<UINT>(k.Ekanpituus), TRUE);
    SetDlgItemInt(sivu, KIERROS_VIKAN_PITUUS, static_cast<UINT>(k.Viimeisenpituus), TRUE);
    SetDlgItemInt(sivu, KIERROS_ALOITTAVA, static_cast<UINT>(k.Ekanpituus), TRUE);
    SetDlgItemInt(sivu, KIERROS_LOPETTAVA, static_cast<UINT>(k.Viimeisenpituus), TRUE);
    EnableWindow(GetDlgItem(sivu, KIERROS_PITUUS), TRUE);
    EnableWindow(GetDlgItem(sivu, KIERROS_LUKUMAARA), FALSE);
    muoto = Paattele_Muoto(k);
  }
  CheckRadioButton(sivu, KIERROS_TASAPITKAT, KIERROS_KAKSI_MITTAA, KIERROS_TASAPITKAT + muoto - 1);
  // Without a distance no length field takes input.
  Salli_Pituudet(sivu, k.Matka < 1 ? 1 : muoto);

  Aseta_Sivun_Lippu(sivu, KIERROS_LOPPUAIKA, k.Loppuaika);
  SetDlgItemInt(sivu, KIERROS_LUKUMAARA, static_cast<UINT>(k.Lukumaara), TRUE);
  SetDlgItemInt(sivu, KIERROS_SARAKKEET, static_cast<UINT>(k.Nayttomaara), TRUE);
  Aseta_Sivun_Kanavat(sivu, KIERROS_KANAVAT, Kierros_Portti, KANAVIA);
  Aseta_Sivun_Kanavat(sivu, KIERROS_HYROX_ALKU, StartChannels, KANAVIA);
  Aseta_Sivun_Kanavat(sivu, KIERROS_HYROX_LOPPU, StopChannels, KANAVIA);
  CheckRadioButton(sivu, KIERROS_KMH, KIERROS_EI_NOPEUTTA, KIERROS_KMH + (k.Tulostusmuoto <= 3 ? k.Tulostusmuoto : 3));
  Nayta_Aikaraja(sivu, KIERROS_NOPEIN, k.Nopeinaika);
  Nayta_Aikaraja(sivu, KIERROS_HITAIN, k.Hitain);
  Nayta_Nopeus(sivu, KIERROS_NOPEIN_NOPEUS, k.Tulostusmuoto, k.Nopeinaika);
  Nayta_Nopeus(sivu, KIERROS_HITAIN_NOPEUS, k.Tulostusmuoto, k.Hitain);
  Aseta_Sivun_Lippu(sivu, KIERROS_KAYTOSSA, onoff);
  Aseta_Sivun_Lippu(sivu, KIERROS_YKSIKKO, k.Unitonoff);
  Aseta_Sivun_Lippu(sivu, KIERROS_HYROX_KIERROKSISTA, Lapsreader);
  Aseta_Sivun_Lippu(sivu, KIERROS_HYROX_MAALIKSI, k.Workout_finish);
}

// A limit whose ms would wrap is refused here, so the apply never wraps one.
bool Saa_Poistua(HWND sivu) {
  std::int32_t ms = 0;
  for (int id : {KIERROS_NOPEIN, KIERROS_HITAIN})
    if (!Lue_Sivun_Aika(sivu, id, &ms)) return Ilmoita_Liian_Suuri(sivu, id);
  return true;
}

// The page's own correction of a lap length, shown in its field.
void Nayta_Korjattu_Pituus(HWND sivu, int id, int pituus) {
  const bool taytetty = asetussivu_taytetty;
  asetussivu_taytetty = false;
  SetDlgItemInt(sivu, id, static_cast<UINT>(pituus), TRUE);
  asetussivu_taytetty = taytetty;
  EnableWindow(GetDlgItem(sivu, id), TRUE);
}

// Laps of modes 1 to 4 from the distance; the part of a lap left over goes to
// the first lap, or to the last one when only the last differs.
void Laske_Kierrokset(HWND sivu, Kierrosasetukset& k) {
  const long long loput = static_cast<long long>(k.Matka) - k.Viimeisenpituus - k.Ekanpituus;
  long long kierroksia = loput / k.Kierrospituus + 2;
  const long long yli = loput % k.Kierrospituus;
  if (kierroksia > KIERROKSIA_ENINTAAN) {
    kierroksia = KIERROKSIA_KORJATTUNA;
    MessageBox(sivu, "Vantran maksimikierrosmäärä ylittyi", "Kierrosmäärää on muutettu", MB_OK);
  }
  k.Lukumaara = static_cast<int>(kierroksia);
  if (yli == 0) return;
  if (IsDlgButtonChecked(sivu, KIERROS_VIKA_POIKKEAA) == BST_CHECKED) {
    k.Viimeisenpituus = static_cast<int>(k.Viimeisenpituus + yli);
    Nayta_Korjattu_Pituus(sivu, KIERROS_VIKAN_PITUUS, k.Viimeisenpituus);
  } else {
    k.Ekanpituus = static_cast<int>(k.Ekanpituus + yli);
    Nayta_Korjattu_Pituus(sivu, KIERROS_EKAN_PITUUS, k.Ekanpituus);
  }
}

void Kayta(HWND sivu) {
  Kierrosasetukset& k = kierrosasetukset;
  asetukset_tallessa = 0;
  int sarakkeita = Luku(sivu, KIERROS_SARAKKEET);
  if (sarakkeita < SARAKKEITA_VAHINTAAN) sarakkeita = SARAKKEITA_VAHINTAAN;
  if (sarakkeita > SARAKKEITA_ENINTAAN) sarakkeita = SARAKKEITA_ENINTAAN;
  k.Nayttomaara = sarakkeita;
  k.Matka = Luku(sivu, KIERROS_MATKA);
  k.Kierrospituus = Luku(sivu, KIERROS_PITUUS);
  Lue_Sivun_Kanavat(sivu, KIERROS_KANAVAT, Kierros_Portti, KANAVIA);
  Lue_Sivun_Kanavat(sivu, KIERROS_HYROX_ALKU, StartChannels, KANAVIA);
  Lue_Sivun_Kanavat(sivu, KIERROS_HYROX_LOPPU, StopChannels, KANAVIA);

  if (k.Matka < 1 || k.Kierrospituus < 1) {
    k.Ekanpituus = 0;
    k.Kierrospituus = 0;
    k.Viimeisenpituus = 0;
    k.Lukumaara = Luku(sivu, KIERROS_LUKUMAARA);
  } else {
    k.Ekanpituus = k.Kierrospituus;
    k.Viimeisenpituus = k.Kierrospituus;
    const int valittu = Valittu_Muoto(sivu);
    k.Kisamuoto = valittu != 0 ? valittu : 1;
    if (k.Kisamuoto == 2 || k.Kisamuoto == 4) k.Ekanpituus = Luku(sivu, KIERROS_EKAN_PITUUS);
    if (k.Kisamuoto == 3 || k.Kisamuoto == 4) k.Viimeisenpituus = Luku(sivu, KIERROS_VIKAN_PITUUS);
    if (k.Kisamuoto == 5) {
      k.Ekanpituus = Luku(sivu, KIERROS_ALOITTAVA);
      k.Viimeisenpituus = Luku(sivu, KIERROS_LOPETTAVA);
    }
    k.Loppuaika = Lue_Sivun_Lippu(sivu, KIERROS_LOPPUAIKA);
    if (k.Kisamuoto != 5) Laske_Kierrokset(sivu, k);
  }

  // Refused on leaving when they do not fit; kept as they were if one still does not.
  std::int32_t ms = 0;
  if (Lue_Sivun_Aika(sivu, KIERROS_NOPEIN, &ms)) k.Nopeinaika = ms;
  if (Lue_Sivun_Aika(sivu, KIERROS_HITAIN, &ms)) k.Hitain = ms;

  std::uint8_t muoto = 3;
  for (std::uint8_t m = 0; m <= 3; ++m)
    if (IsDlgButtonChecked(sivu, KIERROS_KMH + m) == BST_CHECKED) muoto = m;
  k.Tulostusmuoto = muoto;
  onoff = Lue_Sivun_Lippu(sivu, KIERROS_KAYTOSSA);
  k.Unitonoff = Lue_Sivun_Lippu(sivu, KIERROS_YKSIKKO);
  k.Workout_finish = Lue_Sivun_Lippu(sivu, KIERROS_HYROX_MAALIKSI);
  Lapsreader = Lue_Sivun_Lippu(sivu, KIERROS_HYROX_KIERROKSISTA);

  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, 0);
}

void Komento(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus == BN_CLICKED) {
    if (id >= KIERROS_TASAPITKAT && id <= KIERROS_KAKSI_MITTAA) Salli_Pituudet(sivu, id - KIERROS_TASAPITKAT + 1);
    if (id >= KIERROS_KMH && id <= KIERROS_EI_NOPEUTTA) Laske_Nopeudet(sivu, id - KIERROS_KMH);
  }
}

}  // namespace

INT_PTR DlgAsetusKierroslaskenta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_KIERROSLASKENTA, Tayta, Saa_Poistua, Kayta, nullptr, Komento});
}
