// The class sheet's page "Hirvenhiihto".
#include "classes/sarjan_hirvenhiihto.h"

#include <cstdint>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "results/sarjan_parhaat.h"
#include "sports/hirvenhiihto.h"

namespace {

constexpr int ALALAJI_NORMAALI = 1;
constexpr std::int16_t PERUSPISTEET = 300;
constexpr std::int16_t TUPLAKISAN_PISTEET = 600;

const int arviot[] = {HH_ARVIO1_KISA1, HH_ARVIO2_KISA1, HH_ARVIO1_KISA2, HH_ARVIO2_KISA2};
const int parhaan_kentat[] = {HH_PARAS_AIKA, HH_PYORISTETTY, HH_AIKAPISTEET};

std::int16_t I16(long long arvo) {
  return static_cast<std::int16_t>(arvo < INT16_MIN ? INT16_MIN : arvo > INT16_MAX ? INT16_MAX : arvo);
}
std::int16_t Luku(HWND sivu, int id) {
  return I16(static_cast<int>(GetDlgItemInt(sivu, id, nullptr, TRUE)));
}
void Aseta_Luku(HWND sivu, int id, int arvo) { SetDlgItemInt(sivu, id, static_cast<UINT>(arvo), TRUE); }

// The kind's controls: the second race's estimates with a double race and a
// moose walk, the best time and its points with the races that count time.
void Nayta_Kisalle(HWND sivu, int valinta) {
  const bool arvioita = valinta != HH_EI_HIRVIKISA;
  const bool toiset = valinta == HH_TUPLAKISA || valinta == HH_HIRVIKAVELY;
  const bool aika = valinta == HH_NORMAALIKISA || valinta == HH_TUPLAKISA;
  Nayta(sivu, HH_ARVIO1_KISA1, arvioita);
  Nayta(sivu, HH_ARVIO2_KISA1, arvioita);
  Nayta(sivu, HH_ARVIO1_KISA2, toiset);
  Nayta(sivu, HH_ARVIO2_KISA2, toiset);
  for (int id : parhaan_kentat) Nayta(sivu, id, aika);
}

void Aseta_Peruspisteet(HWND sivu, Sarja& s, std::int16_t pisteet) {
  s.Basepoints = pisteet;
  Aseta_Luku(sivu, HH_AIKAPISTEET, pisteet);
}

void Valitse_Kisa(HWND sivu, int valinta) {
  CheckRadioButton(sivu, HH_NORMAALIKISA, HH_HIRVIKAVELY, valinta);
  Nayta_Kisalle(sivu, valinta);
}

void Tayta_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (!Sivun_Laji_Kay(sivu, SARJA_HIRVENHIIHTOLAJI)) return;
  ominaisuustila.aloitussivu = SIVU_HIRVENHIIHTO;
  if (sp == nullptr) {
    PropSheet_UnChanged(GetParent(sivu), sivu);
    return;
  }
  Sarja& s = *sp;
  Aseta_Luku(sivu, HH_ARVIO1_KISA1, s.Oikeat_Arviot[0][0]);
  Aseta_Luku(sivu, HH_ARVIO2_KISA1, s.Oikeat_Arviot[1][0]);
  Aseta_Luku(sivu, HH_ARVIO1_KISA2, s.Oikeat_Arviot[0][1]);
  Aseta_Luku(sivu, HH_ARVIO2_KISA2, s.Oikeat_Arviot[1][1]);
  switch (s.Sporttype_Discipline) {
    case ALALAJI_NORMAALI:
      Valitse_Kisa(sivu, HH_NORMAALIKISA);
      if (s.Basepoints == 0) s.Basepoints = PERUSPISTEET;
      Aseta_Luku(sivu, HH_AIKAPISTEET, s.Basepoints);
      Nayta_Hirvenhiihdon_Parasaika(sivu, ominaisuustila.sarja);
      break;
    case ALALAJI_TUPLAHIRVENHIIHTO:
      Valitse_Kisa(sivu, HH_TUPLAKISA);
      if (s.Basepoints == 0) s.Basepoints = TUPLAKISAN_PISTEET;
      Aseta_Luku(sivu, HH_AIKAPISTEET, s.Basepoints);
      Nayta_Hirvenhiihdon_Parasaika(sivu, ominaisuustila.sarja);
      break;
    case ALALAJI_HIRVIKAVELY:
      Valitse_Kisa(sivu, HH_HIRVIKAVELY);
      s.Basepoints = 0;
      SetDlgItemText(sivu, HH_PARAS_AIKA, "--");
      SetDlgItemText(sivu, HH_PYORISTETTY, "--");
      Aseta_Luku(sivu, HH_AIKAPISTEET, 0);
      break;
    default:
      Valitse_Kisa(sivu, HH_EI_HIRVIKISA);
      break;
  }
  Sivu_Taytetty(sivu);
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr || !Sivu_Saa_Tallentaa(sivu)) return PSNRET_NOERROR;
  Sarja& s = *sp;
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, ominaisuustila.sarja);

  s.Oikeat_Arviot[0][0] = Luku(sivu, HH_ARVIO1_KISA1);
  s.Oikeat_Arviot[1][0] = Luku(sivu, HH_ARVIO2_KISA1);
  s.Oikeat_Arviot[0][1] = Luku(sivu, HH_ARVIO1_KISA2);
  s.Oikeat_Arviot[1][1] = Luku(sivu, HH_ARVIO2_KISA2);
  char teksti[40] = {};
  GetDlgItemText(sivu, HH_PARAS_AIKA, teksti, sizeof teksti);
  const std::int32_t aika = Lue_Aika_Tekstista(teksti, Tarkkuus);

  const bool normaali = Valittu(sivu, HH_NORMAALIKISA);
  const bool tupla = Valittu(sivu, HH_TUPLAKISA);
  const bool kavely = Valittu(sivu, HH_HIRVIKAVELY);
  if (normaali || tupla || kavely) {
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
    s.Sporttype_Discipline = static_cast<std::uint8_t>(normaali ? ALALAJI_NORMAALI
                                                       : tupla  ? ALALAJI_TUPLAHIRVENHIIHTO
                                                                : ALALAJI_HIRVIKAVELY);
    s.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    s.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
    // Points first and the most points best; ties by the shorter time.
    s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    s.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
    // A typed time beyond the 16-bit field is held at its largest value, a
    // negative one means no best time.
    s.Paras_Hiihtoaika = kavely || aika < 1 ? 0 : I16(Ajan_Kymmensekunnit(aika));
  } else {
    // The sport stays: only its moose-skiing scoring is dropped.
    s.Lajin_Tietuetyyppi = 0;
    s.Sporttype_Discipline = 0;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.BestSeqFields_Second = 0;
  }
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIRVENHIIHTO) {
    s.Basepoints = Luku(sivu, HH_AIKAPISTEET);
    // The finishers' time points follow the best time and base points just
    // stored; a complete class is not scored again by a result.
    Laske_Sarjan_Hirvenhiihtopisteet(ominaisuustila.sarja, s.Sporttype_Discipline);
  }
  // The apply may have changed the record type: the page still shows the class.
  Sivu_Taytetty(sivu);
  return PSNRET_NOERROR;
}

void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  if (ilmoitus == EN_CHANGE) {
    PropSheet_Changed(arkki, sivu);
    return;
  }
  if (ilmoitus != BN_CLICKED) return;
  Sarja* sp = Arkin_Sarja();
  switch (id) {
    case HH_NORMAALIKISA:
    case HH_TUPLAKISA:
    case HH_HIRVIKAVELY:
    case HH_EI_HIRVIKISA:
      if (!Valittu(sivu, id)) return;
      Nayta_Kisalle(sivu, id);
      if (sp != nullptr && id == HH_NORMAALIKISA) Aseta_Peruspisteet(sivu, *sp, PERUSPISTEET);
      if (sp != nullptr && id == HH_TUPLAKISA) Aseta_Peruspisteet(sivu, *sp, TUPLAKISAN_PISTEET);
      // A moose walk has no time points; the hidden points field would
      // otherwise carry the points of the kind chosen before.
      if (sp != nullptr && id == HH_HIRVIKAVELY) Aseta_Peruspisteet(sivu, *sp, 0);
      PropSheet_Changed(arkki, sivu);
      return;
    default:
      return;
  }
}

}  // namespace

int Nayta_Hirvenhiihdon_Parasaika(HWND sivu, std::int16_t sarja) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  const std::int16_t tallennettu = sarjat[sarja].Paras_Hiihtoaika;
  const std::int32_t paras = Sarjan_Paras_Aika(sarja, nullptr);
  const bool on_tulos = paras >= 1 && paras != EI_TULOSTA;
  int tapa;
  if (tallennettu < 1) {
    tapa = 0;
  } else if (!on_tulos || tallennettu < Ajan_Kymmensekunnit(paras)) {
    tapa = 1;
  } else {
    tapa = 2;
  }
  if (tapa == 1) {
    SetDlgItemText(sivu, HH_PARAS_AIKA, Aika_Tekstiksi_Kaksoispistein(tallennettu * 10000, Tarkkuus).c_str());
  } else {
    // Without any result there is no time to show (nor to store on apply).
    SetDlgItemText(sivu, HH_PARAS_AIKA, on_tulos ? Aika_Tekstiksi_Kaksoispistein(paras, Tarkkuus).c_str() : "");
  }
  Nayta_Valinta(sivu, HH_SARJAN_PARAS, tapa != 1 && on_tulos);
  Aseta_Luku(sivu, HH_PYORISTETTY, tallennettu);
  return tapa;
}

INT_PTR DlgSarjanHh(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      return Sarjan_Sivun_Ilmoitus(sivu, lParam, Tayta_Sivu, Tallenna_Sivu);
    default:
      return FALSE;
  }
}
