// Settings page of the sprint heat charts.
#include "frame/asetussivu_sprintti.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/tekstikentat.h"

namespace {

constexpr int KAAVIOITA = 5;
// A heat takes at most six places of the qualification.
constexpr int KAAVION_PAIKKOJA = 6;
constexpr int PAIKKOJA = sizeof sprinttiasetukset.QUARTER[0];
static_assert(KAAVION_PAIKKOJA <= PAIKKOJA);
// The loader keeps at most 96 qualifiers; the page keeps the same.
constexpr std::int16_t JATKOON_ENINTAAN = 96;
constexpr std::int16_t ALKUERIA_ILMAN_HS = 5;

// The ski federation's chart, filled by "FIS-sprintti".
constexpr const char* FIS_KAAVIOT[KAAVIOITA] = {"1,10,11,20,21,30", "4,7,14,17,24,27", "5,6,15,16,25,26",
                                                "2,9,12,19,22,29", "3,8,13,18,23,28"};

// Fields of the level letters in the order of the setting.
constexpr int TASOJEN_KENTAT[4] = {SPRINTTI_ALKUERAT_TUNNUS, SPRINTTI_VALIERAT_TUNNUS, SPRINTTI_FINAALIT_TUNNUS,
                                   SPRINTTI_KARSINTA};
static_assert(std::size(TASOJEN_KENTAT) < sizeof sprinttiasetukset.HEATS);

// The edits take four digits; a count past the setting would still be held at its largest.
std::int16_t Luku16(HWND sivu, int id) {
  const unsigned luku = Lue_Sivun_Luku(sivu, id);
  return static_cast<std::int16_t>(luku > INT16_MAX ? INT16_MAX : luku);
}

void Nayta_Luku(HWND sivu, int id, int luku) { SetDlgItemInt(sivu, id, static_cast<UINT>(luku), TRUE); }

// Heat count as the settings would load it: six or more only with the older cup chart.
std::int16_t Rajattu_Alkuerat(std::int16_t alkuerat, bool hs) {
  return alkuerat >= 6 && !hs ? ALKUERIA_ILMAN_HS : alkuerat;
}

// Fields I to V: the first n take a pattern, the others keep their text but no input.
void Salli_Kaaviot(HWND sivu, int n) {
  for (int i = 0; i < KAAVIOITA; ++i) EnableWindow(GetDlgItem(sivu, SPRINTTI_KAAVIO_1 + i), i < n);
}

// The counts and patterns of the heats. The corrected heat count is only
// shown: the setting changes when the page is applied, so Cancel keeps it.
void Nayta_Erakaavioasetukset(HWND sivu) {
  const Sprinttiasetukset& s = sprinttiasetukset;
  Nayta_Luku(sivu, SPRINTTI_JATKOON, s.Jatkoon);
  const std::int16_t alkuerat = Rajattu_Alkuerat(s.ALKUERAT, s.HSompa != 0);
  const bool on_alkueria = alkuerat >= 1 && s.OnAlkuerat != 0;
  Aseta_Sivun_Lippu(sivu, SPRINTTI_YHDISTELLAAN, s.OmatFinaalit ? 0 : 1);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_EI_ALKUERIA, on_alkueria ? 0 : 1);
  Nayta_Luku(sivu, SPRINTTI_ALKUERAT, alkuerat);
  Nayta_Luku(sivu, SPRINTTI_VALIERAT, s.VALIERAT);

  int n = alkuerat != 0 ? alkuerat : s.VALIERAT;
  if (n < 0) n = 0;
  if (n > KAAVIOITA) n = KAAVIOITA;
  for (int i = 0; i < n; ++i) {
    char teksti[KAAVION_PAIKKOJA * 4 + 1];
    Tavut_Pilkkulistaksi(teksti, s.QUARTER[i], 0, KAAVION_PAIKKOJA);
    SetDlgItemText(sivu, SPRINTTI_KAAVIO_1 + i, teksti);
  }
  Salli_Kaaviot(sivu, n);
}

void Tayta(HWND sivu) {
  const Sprinttiasetukset& s = sprinttiasetukset;
  const int kaavio = s.FIS ? SPRINTTI_FIS : s.HSompa ? SPRINTTI_HS : SPRINTTI_VIRITELMA;
  CheckRadioButton(sivu, SPRINTTI_FIS, SPRINTTI_VIRITELMA, kaavio);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_UUDET_NUMEROT, s.Uudet_numerot);
  const int erotin = s.Erotin == '_' ? SPRINTTI_ALAVIIVA : s.Erotin == '-' ? SPRINTTI_VALIVIIVA : SPRINTTI_EI_EROTINTA;
  CheckRadioButton(sivu, SPRINTTI_ALAVIIVA, SPRINTTI_EI_EROTINTA, erotin);
  Aseta_Sivun_Aika(sivu, SPRINTTI_ERAKESTO, s.ERAKESTO, '=');
  for (std::size_t i = 0; i < std::size(TASOJEN_KENTAT); ++i) Aseta_Sivun_Merkki(sivu, TASOJEN_KENTAT[i], s.HEATS[i]);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_TUNNISTIMET, s.Tunnistimet);

  Nayta_Erakaavioasetukset(sivu);

  Nayta_Luku(sivu, SPRINTTI_PARASTA, s.Parasta);
  Nayta_Luku(sivu, SPRINTTI_AJALLA, s.Ajalla);
  Nayta_Luku(sivu, SPRINTTI_FIN_PARASTA, s.FIN_Parasta);
  Nayta_Luku(sivu, SPRINTTI_FIN_AJALLA, s.FIN_Ajalla);
  Nayta_Luku(sivu, SPRINTTI_PS_FINAALIIN, s.PS_Finaaliin);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_EI_B_FINAALIA, s.B_finaali);
}

// The federation's defaults into the fields; stored only when applied.
void Tayta_Fis_Oletukset(HWND sivu) {
  Nayta_Luku(sivu, SPRINTTI_JATKOON, 30);
  Nayta_Luku(sivu, SPRINTTI_ALKUERAT, 5);
  Nayta_Luku(sivu, SPRINTTI_VALIERAT, 2);
  for (int id : {SPRINTTI_PARASTA, SPRINTTI_AJALLA, SPRINTTI_FIN_PARASTA, SPRINTTI_FIN_AJALLA})
    Nayta_Luku(sivu, id, 2);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_EI_ALKUERIA, 0);
  Aseta_Sivun_Lippu(sivu, SPRINTTI_EI_B_FINAALIA, 1);
  for (int i = 0; i < KAAVIOITA; ++i) SetDlgItemText(sivu, SPRINTTI_KAAVIO_1 + i, FIS_KAAVIOT[i]);
  Salli_Kaaviot(sivu, KAAVIOITA);
}

// A time between heats whose ms would wrap is refused, so the apply never wraps it.
bool Saa_Poistua(HWND sivu) {
  std::int32_t ms = 0;
  if (!Lue_Sivun_Aika(sivu, SPRINTTI_ERAKESTO, &ms)) return Ilmoita_Liian_Suuri(sivu, SPRINTTI_ERAKESTO);
  return true;
}

// A pattern typed in the field; places above the qualifiers end it as 0.
void Lue_Kaavio(HWND sivu, int i, std::int16_t jatkoon) {
  char teksti[128] = {};
  GetDlgItemText(sivu, SPRINTTI_KAAVIO_1 + i, teksti, sizeof teksti);
  if (teksti[0] == 0) return;
  // Built apart and copied whole: the heat tools read the pattern.
  std::uint8_t paikat[PAIKKOJA] = {};
  Lue_Numerolista_Tavuihin(teksti, paikat, 0, jatkoon, KAAVION_PAIKKOJA);
  std::memcpy(sprinttiasetukset.QUARTER[i], paikat, sizeof paikat);
}

void Kayta(HWND sivu) {
  Sprinttiasetukset& s = sprinttiasetukset;
  asetukset_tallessa = 0;
  s.FIS = Lue_Sivun_Lippu(sivu, SPRINTTI_FIS);
  s.HSompa = Lue_Sivun_Lippu(sivu, SPRINTTI_HS);
  std::int16_t jatkoon = Luku16(sivu, SPRINTTI_JATKOON);
  if (jatkoon > JATKOON_ENINTAAN) jatkoon = JATKOON_ENINTAAN;
  s.Jatkoon = jatkoon;
  std::int32_t ms = 0;
  if (Lue_Sivun_Aika(sivu, SPRINTTI_ERAKESTO, &ms)) s.ERAKESTO = ms;
  s.Uudet_numerot = Lue_Sivun_Lippu(sivu, SPRINTTI_UUDET_NUMEROT);
  s.Erotin = Lue_Sivun_Lippu(sivu, SPRINTTI_ALAVIIVA) ? '_' : Lue_Sivun_Lippu(sivu, SPRINTTI_VALIVIIVA) ? '-' : 0;
  // An emptied field keeps its letter: a gap would end the saved text there
  // and lose the letters after it.
  char tasot[sizeof s.HEATS] = {};
  Kopioi_Asetusteksti(tasot, s.HEATS, sizeof tasot);
  for (std::size_t i = 0; i < std::size(TASOJEN_KENTAT); ++i) {
    const char kirjain = Lue_Sivun_Merkki(sivu, TASOJEN_KENTAT[i]);
    if (kirjain != 0) tasot[i] = kirjain;
  }
  tasot[std::size(TASOJEN_KENTAT)] = 0;
  Julkaise_Asetusteksti(s.HEATS, tasot, sizeof tasot);
  s.OmatFinaalit = Lue_Sivun_Lippu(sivu, SPRINTTI_YHDISTELLAAN) ? 0 : 1;

  if (Lue_Sivun_Lippu(sivu, SPRINTTI_EI_ALKUERIA)) {
    s.OnAlkuerat = 0;
    s.ALKUERAT = 0;
  } else {
    s.ALKUERAT = Rajattu_Alkuerat(Luku16(sivu, SPRINTTI_ALKUERAT), s.HSompa != 0);
    // As the loader has it: no heats, none in use.
    s.OnAlkuerat = s.ALKUERAT >= 1 ? 1 : 0;
  }
  s.VALIERAT = Luku16(sivu, SPRINTTI_VALIERAT);

  for (int i = 0; i < KAAVIOITA; ++i)
    if (IsWindowEnabled(GetDlgItem(sivu, SPRINTTI_KAAVIO_1 + i))) Lue_Kaavio(sivu, i, jatkoon);

  s.Parasta = Luku16(sivu, SPRINTTI_PARASTA);
  s.Ajalla = Luku16(sivu, SPRINTTI_AJALLA);
  s.FIN_Parasta = Luku16(sivu, SPRINTTI_FIN_PARASTA);
  s.FIN_Ajalla = Luku16(sivu, SPRINTTI_FIN_AJALLA);
  s.PS_Finaaliin = Luku16(sivu, SPRINTTI_PS_FINAALIIN);
  s.Tunnistimet = Lue_Sivun_Lippu(sivu, SPRINTTI_TUNNISTIMET);
  s.B_finaali = Lue_Sivun_Lippu(sivu, SPRINTTI_EI_B_FINAALIA);
}

void Komento(HWND sivu, int id, WORD ilmoitus) {
  if (id == SPRINTTI_FIS && ilmoitus == BN_CLICKED && Lue_Sivun_Lippu(sivu, SPRINTTI_FIS)) Tayta_Fis_Oletukset(sivu);
}

}  // namespace

INT_PTR DlgAsetusSprintti(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_SPRINTTI, Tayta, Saa_Poistua, Kayta, nullptr, Komento});
}
