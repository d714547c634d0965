// The class sheet's page "Kierrokset".
#include "classes/sarjan_kierrokset.h"

#include <cstdint>
#include <limits>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_tunnussivu.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"
#include "sports/hyrox.h"

namespace {

constexpr int TILAT[] = {KIERROS_TASAPITKAT, KIERROS_EKA_POIKKEAA, KIERROS_VIKA_POIKKEAA, KIERROS_MOLEMMAT,
                         KIERROS_KAKSI_MITTAA};  // lap modes 1..5
constexpr int NOPEUDET[] = {KIERROS_KMH, KIERROS_MS, KIERROS_VAUHTI, KIERROS_EI_NOPEUTTA};

// The final-time bounds as the page last showed or stored them. The page
// "Tunnus" edits the same bounds and applies first: boxes left alone here
// must not put back what the record held before.
std::uint32_t naytetty_nopein = 0, naytetty_hitain = 0;

bool Hyrox_Sarja(const Sarja& s) { return s.Sporttype_Family == LAJI_HYROX; }

// The general lap length; a length below a metre from the settings file is none.
long long Oletuskierros() { return kierrosasetukset.Kierrospituus >= 1 ? kierrosasetukset.Kierrospituus : 0; }

// The number of the edit box; an empty box gives 0.
long long Luku(HWND sivu, int id) {
  BOOL kelpaa = FALSE;
  const unsigned luku = GetDlgItemInt(sivu, id, &kelpaa, FALSE);
  return kelpaa ? luku : 0;
}
void Nayta_Luku(HWND sivu, int id, long long luku) { SetDlgItemInt(sivu, id, static_cast<UINT>(luku), FALSE); }

int Nopeustapa(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
}
int Kierrostila(const Sarja& s) {
  return static_cast<int>((s.LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO);
}
void Aseta_Kierrostila(Sarja& s, int tila) {
  s.LiputD = (s.LiputD & ~SARJA_D_KIERROSKISATYYPPI_MASKI) |
             ((static_cast<std::uint32_t>(tila) << SARJA_D_KIERROSKISATYYPPI_SIIRTO) & SARJA_D_KIERROSKISATYYPPI_MASKI);
}

// The lap mode of the chosen radio, 0 when none is chosen.
int Valittu_Tila(HWND sivu) {
  for (int i = 0; i < 5; ++i)
    if (Valittu(sivu, TILAT[i])) return i + 1;
  return 0;
}

// The lap lengths that the mode uses are open for typing.
void Salli_Tilan_Kentat(HWND sivu, int tila) {
  Salli(sivu, KIERROS_EKAN_PITUUS, tila == 2 || tila == 4);
  Salli(sivu, KIERROS_VIKAN_PITUUS, tila == 3 || tila == 4);
  Salli(sivu, KIERROS_ALOITTAVA, tila == 5);
  Salli(sivu, KIERROS_LOPETTAVA, tila == 5);
  Salli(sivu, KIERROS_RAJA_AIKA, tila == 5);
}

void Nayta_Nopeudet(HWND sivu, const Sarja& s, int tapa, bool yksikko) {
  const std::int32_t matka =
      s.Distance > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ? 0
                                                                                       : static_cast<std::int32_t>(s.Distance);
  char teksti[32];
  Nopeus_Tekstiksi(tapa, teksti, matka, static_cast<std::int32_t>(s.ClassSlowestTime), yksikko ? 1 : 0);
  SetDlgItemText(sivu, KIERROS_HITAIN_NOPEUS, teksti);
  Nopeus_Tekstiksi(tapa, teksti, matka, static_cast<std::int32_t>(s.ClassFastetsTime), yksikko ? 1 : 0);
  SetDlgItemText(sivu, KIERROS_NOPEIN_NOPEUS, teksti);
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_KIERROKSET;
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  Nayta_Luku(sivu, KIERROS_MATKA, s.Distance);
  if (s.Distance < 10) s.TotalLaps = 0;
  if (s.Distance < 1) {
    // Without a distance the lap count is typed.
    Salli(sivu, KIERROS_MAARA, true);
    CheckRadioButton(sivu, KIERROS_TASAPITKAT, KIERROS_KAKSI_MITTAA, KIERROS_TASAPITKAT);
    Salli_Tilan_Kentat(sivu, 1);
    Salli(sivu, KIERROS_PITUUS, false);
  } else {
    Salli(sivu, KIERROS_PITUUS, true);
    Nayta_Luku(sivu, KIERROS_PITUUS, s.LapLength >= 1 ? s.LapLength : Oletuskierros());
    Nayta_Luku(sivu, KIERROS_EKAN_PITUUS, s.FirstLapLen);
    Nayta_Luku(sivu, KIERROS_ALOITTAVA, s.FirstLapLen);
    Nayta_Luku(sivu, KIERROS_VIKAN_PITUUS, s.LastLapLen);
    Nayta_Luku(sivu, KIERROS_LOPETTAVA, s.LastLapLen);
    int tila = Kierrostila(s);
    if (tila < 1 || tila > 5) {
      const bool eka_sama = s.FirstLapLen == s.LapLength;
      const bool vika_sama = s.LastLapLen == s.LapLength;
      tila = eka_sama ? (vika_sama ? 1 : 3) : (vika_sama ? 2 : 4);
    }
    CheckRadioButton(sivu, KIERROS_TASAPITKAT, KIERROS_KAKSI_MITTAA, TILAT[tila - 1]);
    Salli_Tilan_Kentat(sivu, tila);
    Salli(sivu, KIERROS_MAARA, false);
  }
  // Shown in every mode: choosing mode 5 must not find an empty box and
  // clear a limit set elsewhere.
  Nayta_Aikaraja(sivu, KIERROS_RAJA_AIKA, s.CritTime);
  Nayta_Luku(sivu, KIERROS_MAARA, s.TotalLaps);
  Nayta_Aikaraja(sivu, KIERROS_NOPEIN_LOPPUAIKA, s.ClassFastetsTime);
  Nayta_Aikaraja(sivu, KIERROS_HITAIN_LOPPUAIKA, s.ClassSlowestTime);
  naytetty_nopein = Lue_Aikaraja(sivu, KIERROS_NOPEIN_LOPPUAIKA);
  naytetty_hitain = Lue_Aikaraja(sivu, KIERROS_HITAIN_LOPPUAIKA);

  const int tapa = Nopeustapa(s);
  const bool yksikko = (s.LiputD & SARJA_D_NOPEUDEN_YKSIKKO) != 0;
  CheckRadioButton(sivu, KIERROS_KMH, KIERROS_EI_NOPEUTTA, NOPEUDET[tapa]);
  Nayta_Nopeudet(sivu, s, tapa, yksikko);
  Nayta_Aikaraja(sivu, KIERROS_NOPEIN_KIERROS, s.FastestLap);
  Nayta_Aikaraja(sivu, KIERROS_HITAIN_KIERROS, s.SlowestLap);

  // The header is no class, but new classes take its flags: show its own bit
  // so that apply does not clear it.
  const bool kierroskisa = ominaisuustila.sarja == 0 ? (s.LiputA & SARJA_A_KIERROSLASKENTA) != 0
                                                     : On_Kierroskisa(ominaisuustila.sarja) != 0;
  Nayta_Valinta(sivu, KIERROS_LASKENTA, kierroskisa);
  Nayta_Valinta(sivu, KIERROS_YKSIKKO, yksikko);
  Salli(sivu, KIERROS_HYROX_VAIHEET, Hyrox_Sarja(s));
  if (Hyrox_Sarja(s)) Nayta_Luku(sivu, KIERROS_HYROX_VAIHEET, s.HyroxPhase);
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// The distance is held in whole metres.
void Tallenna_Matka(HWND sivu, Sarja& s) {
  s.Distance = static_cast<std::uint32_t>(Luku(sivu, KIERROS_MATKA));
  s.LiputC |= SARJA_C_MATKA_METREINA;
}

void Tallenna_Loppuajat(HWND sivu, Sarja& s) {
  const std::uint32_t nopein = Lue_Aikaraja(sivu, KIERROS_NOPEIN_LOPPUAIKA);
  const std::uint32_t hitain = Lue_Aikaraja(sivu, KIERROS_HITAIN_LOPPUAIKA);
  if (nopein != naytetty_nopein) s.ClassFastetsTime = naytetty_nopein = nopein;
  if (hitain != naytetty_hitain) s.ClassSlowestTime = naytetty_hitain = hitain;
}

// More laps than the class can hold are cut, and the operator is told.
long long Rajaa_Kierrokset(HWND sivu, long long kierroksia) {
  if (kierroksia <= KIERROKSIA_ENINTAAN) return kierroksia;
  MessageBox(sivu, "Vantran maksimikierrosmäärä ylittyi", "Kierrosmäärää on muutettu", MB_OK | MB_ICONEXCLAMATION);
  return KIERROKSIA_ENINTAAN - 1;
}

// The lap length's share of a final-time bound; 0 without a bound or a
// distance to share it over.
std::uint32_t Kierrosaika(long long kierros, std::uint32_t loppuaika, long long matka) {
  if (loppuaika < 1 || matka < 1) return 0;
  const double aika = static_cast<double>(kierros) * loppuaika / static_cast<double>(matka);
  constexpr double suurin = std::numeric_limits<std::int32_t>::max();
  return aika >= suurin ? static_cast<std::uint32_t>(suurin) : static_cast<std::uint32_t>(aika);
}

void Tallenna_Kierrokset(HWND sivu, Sarja& s) {
  long long d = s.Distance;
  // The distance is this page's only while it is in view: "Tunnus" edits it too.
  if (ominaisuustila.aloitussivu == SIVU_KIERROKSET) {
    Tallenna_Matka(sivu, s);
    d = s.Distance;
  }
  long long L = Luku(sivu, KIERROS_PITUUS);
  if (L < 1) L = Oletuskierros();

  if (d < 1 || L < 1) {
    s.LapLength = s.FirstLapLen = s.LastLapLen = 0;
    Aseta_Kierrostila(s, 0);
    s.TotalLaps = static_cast<std::uint16_t>(Rajaa_Kierrokset(sivu, Luku(sivu, KIERROS_MAARA)));
  } else {
    long long eka = L, vika = L;
    const int tila = Valittu_Tila(sivu);
    switch (tila) {
      case 2: eka = Luku(sivu, KIERROS_EKAN_PITUUS); break;
      case 3: vika = Luku(sivu, KIERROS_VIKAN_PITUUS); break;
      case 4:
        eka = Luku(sivu, KIERROS_EKAN_PITUUS);
        vika = Luku(sivu, KIERROS_VIKAN_PITUUS);
        break;
      case 5:
        eka = Luku(sivu, KIERROS_ALOITTAVA);
        vika = Luku(sivu, KIERROS_LOPETTAVA);
        s.CritTime = Lue_Aikaraja(sivu, KIERROS_RAJA_AIKA);
        break;
      default: break;
    }
    Aseta_Kierrostila(s, tila == 0 ? 1 : tila);

    const long long r = d - vika - eka;
    long long kierroksia = r / L + 2;
    // A distance shorter than its first and last laps still makes one lap.
    if (kierroksia < 1) kierroksia = 1;
    s.TotalLaps = static_cast<std::uint16_t>(Rajaa_Kierrokset(sivu, kierroksia));
    const long long yli = r % L;
    if (yli != 0 && tila != 5) {
      if (tila == 2) {
        eka += yli;
        if (eka < 0) eka = 0;
        Nayta_Luku(sivu, KIERROS_EKAN_PITUUS, eka);
        Salli(sivu, KIERROS_EKAN_PITUUS, true);
      } else {
        vika += yli;
        if (vika < 0) vika = 0;
        Nayta_Luku(sivu, KIERROS_VIKAN_PITUUS, vika);
        Salli(sivu, KIERROS_VIKAN_PITUUS, true);
      }
    }
    s.LapLength = static_cast<std::uint32_t>(L);
    s.FirstLapLen = static_cast<std::uint32_t>(eka);
    s.LastLapLen = static_cast<std::uint32_t>(vika);
  }

  Tallenna_Loppuajat(sivu, s);
  // A Hyrox distance is the run between two stations, eight of them.
  long long jako = s.Distance;
  if (Hyrox_Sarja(s)) jako = s.Distance / HYROX_ASEMIA_ENINTAAN;
  const bool matkaa = s.Distance >= 3;
  s.FastestLap = matkaa ? Kierrosaika(L, s.ClassFastetsTime, jako) : 0;
  s.SlowestLap = matkaa ? Kierrosaika(L, s.ClassSlowestTime, jako) : 0;
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  Tallenna_Kierrokset(sivu, s);

  int tapa = 3;
  for (int i = 0; i < 3; ++i)
    if (Valittu(sivu, NOPEUDET[i])) tapa = i;
  s.LiputB = (s.LiputB & ~SARJA_B_NOPEUDEN_KOODAUS_MASKI) |
             (static_cast<std::uint32_t>(tapa) << SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
  // One lap is no lap race.
  s.LiputA = Lippu(s.LiputA, SARJA_A_KIERROSLASKENTA, Valittu(sivu, KIERROS_LASKENTA) && s.TotalLaps >= 2);
  s.LiputD = Lippu(s.LiputD, SARJA_D_NOPEUDEN_YKSIKKO, Valittu(sivu, KIERROS_YKSIKKO));
  if (Hyrox_Sarja(s)) {
    const long long vaiheita = Luku(sivu, KIERROS_HYROX_VAIHEET);
    s.HyroxPhase = static_cast<std::uint16_t>(vaiheita < 1 || vaiheita > HYROX_ASEMIA_ENINTAAN ? HYROX_ASEMIA_ENINTAAN
                                                                                                : vaiheita);
  }
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, ominaisuustila.sarja);
  return PSNRET_NOERROR;
}

LONG_PTR Poistu_Sivulta(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return FALSE;
  Tallenna_Matka(sivu, *sp);
  Tallenna_Loppuajat(sivu, *sp);
  return FALSE;
}

void Komento(HWND sivu, int id, int ilmoitus) {
  if (ilmoitus == BN_CLICKED) {
    for (int i = 0; i < 5; ++i)
      if (id == TILAT[i]) Salli_Tilan_Kentat(sivu, i + 1);
    for (int i = 0; i < 4; ++i)
      if (id == NOPEUDET[i]) {
        const Sarja* sp = Arkin_Sarja();
        if (sp != nullptr) Nayta_Nopeudet(sivu, *sp, i, Valittu(sivu, KIERROS_YKSIKKO));
      }
  } else if (ilmoitus != EN_CHANGE) {
    return;
  }
  PropSheet_Changed(GetParent(sivu), sivu);
}

LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_KILLACTIVE:
      return Poistu_Sivulta(sivu);
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    default:  // query-cancel: the sheet may close
      return FALSE;
  }
}

}  // namespace

INT_PTR DlgSarjanKierroslaskenta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)->code));
      return TRUE;
    default:
      return FALSE;
  }
}
