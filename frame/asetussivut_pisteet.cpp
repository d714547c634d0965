// Settings pages STT_TULOKSET (press result text, [Seurat]) and
// ASETUS_PISTEET (points competitions and club rankings, [Pisteet]).
#include "frame/asetussivut_pisteet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/types.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijapisteet.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"

namespace {

// The settings are 16-bit numbers in the file: a larger one would load as another.
constexpr unsigned SUURIN_16 = 32767;

bool Liian_Suuri(HWND sivu, int id) { return Lue_Sivun_Luku(sivu, id) > SUURIN_16; }

std::int16_t Luku_16(HWND sivu, int id) {
  return static_cast<std::int16_t>(std::min(Lue_Sivun_Luku(sivu, id), SUURIN_16));
}

// ---- STT_TULOKSET ---------------------------------------------------------------------

constexpr unsigned SUURIN_LEVEYS = 8000;
constexpr int KENTTIA = 128;  // rows of the first field table walked; 120-127 are empty

struct Sivun_Lippu {
  int id;
  unsigned char* lippu;
};
const Sivun_Lippu stt_liput[] = {
    {STTSIVU_ULKOPUOLISET, &STTULKOPUOLISET}, {STTSIVU_JOUKKUENIMI, &STTJOUKKUENIMI},
    {STTSIVU_JOUKKUESEURA, &STTJOUKKUESEURA}, {STTSIVU_KOKOONPANO, &STTKOKOONPANO},
    {STTSIVU_OSUUSAIKA, &STTOSUUSAIKA},       {STTSIVU_OSUUSSIJA, &STTOSUUSSIJA},
    {STTSIVU_UUSIRIVI, &STTUUSIRIVI},
};

// "..Ei käytössä" (data -1) and every competitor field by its description,
// data its field number; the list is emptied first, as the page is filled
// each time it comes into view.
void Tayta_Lisatiedot(HWND sivu) {
  const HWND lista = GetDlgItem(sivu, STTSIVU_LISATIETO);
  SendMessage(lista, CB_RESETCONTENT, 0, 0);
  LRESULT kohta = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("..Ei käytössä"));
  SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(kohta), static_cast<LPARAM>(-1));
  for (int n = 0; n < KENTTIA; ++n) {
    if (Tietokentan_Laji(n) != 1) continue;
    kohta = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Tietokentan_Kuvaus(n)));
    if (kohta >= 0) SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(kohta), static_cast<LPARAM>(n));
  }
  SendMessage(lista, CB_SETCURSEL, 0, 0);
  if (STTEXTRA < 0) return;
  // By the field number: two fields may begin alike.
  const LRESULT maara = SendMessage(lista, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    if (SendMessage(lista, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == STTEXTRA) {
      SendMessage(lista, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

void Tayta_Stt(HWND sivu) {
  const char tarkkuus = Seurat_Tulostustarkkuus >= STTSIVU_SEKUNTI && Seurat_Tulostustarkkuus <= STTSIVU_TUHANNESOSA
                            ? Seurat_Tulostustarkkuus
                            : static_cast<char>(STTSIVU_SEKUNTI);
  CheckRadioButton(sivu, STTSIVU_SEKUNTI, STTSIVU_TUHANNESOSA, tarkkuus);
  Aseta_Sivun_Lippu(sivu, STTSIVU_SAKKOERITTELY, STTSAKKOERITTELY);
  for (const Sivun_Lippu& l : stt_liput) Aseta_Sivun_Lippu(sivu, l.id, *l.lippu);
  SetDlgItemInt(sivu, STTSIVU_LEVEYS, static_cast<UINT>(Leveys), TRUE);
  SetDlgItemInt(sivu, STTSIVU_PARHAAT, static_cast<UINT>(Seurat_Parhaat), TRUE);
  CheckRadioButton(sivu, STTSIVU_SEURA_NORMAALI, STTSIVU_SEURA_POIS,
                   Seuranimi == 2   ? STTSIVU_SEURA_POIS
                   : Seuranimi == 1 ? STTSIVU_SEURA_LYHENNETTY
                                    : STTSIVU_SEURA_NORMAALI);
  CheckRadioButton(sivu, STTSIVU_HAVIO, STTSIVU_OMA_TULOS, Erotus ? STTSIVU_OMA_TULOS : STTSIVU_HAVIO);
  Tayta_Lisatiedot(sivu);
}

// A width the printers cannot take is corrected in the field; leaving again then succeeds.
bool Stt_Saa_Poistua(HWND sivu) {
  if (Lue_Sivun_Luku(sivu, STTSIVU_LEVEYS) > SUURIN_LEVEYS) {
    SetDlgItemInt(sivu, STTSIVU_LEVEYS, SUURIN_LEVEYS, FALSE);
    MessageBox(sivu, "--> 8000 <--", "Leveyden maksimi", MB_OK);
    return false;
  }
  if (Liian_Suuri(sivu, STTSIVU_PARHAAT)) return Ilmoita_Liian_Suuri(sivu, STTSIVU_PARHAAT);
  return true;
}

void Kayta_Stt(HWND sivu) {
  Leveys = static_cast<std::int16_t>(std::min(Lue_Sivun_Luku(sivu, STTSIVU_LEVEYS), SUURIN_LEVEYS));
  Seurat_Parhaat = Luku_16(sivu, STTSIVU_PARHAAT);
  STTSAKKOERITTELY = Lue_Sivun_Lippu(sivu, STTSIVU_SAKKOERITTELY);
  for (const Sivun_Lippu& l : stt_liput) *l.lippu = Lue_Sivun_Lippu(sivu, l.id);
  char tarkkuus = static_cast<char>(STTSIVU_SEKUNTI);
  for (int id = STTSIVU_SEKUNTI; id <= STTSIVU_TUHANNESOSA; ++id)
    if (IsDlgButtonChecked(sivu, id) == BST_CHECKED) tarkkuus = static_cast<char>(id);
  Seurat_Tulostustarkkuus = tarkkuus;
  Seuranimi = Lue_Sivun_Lippu(sivu, STTSIVU_SEURA_POIS)          ? 2
              : Lue_Sivun_Lippu(sivu, STTSIVU_SEURA_LYHENNETTY) ? 1
                                                                : 0;
  Erotus = Lue_Sivun_Lippu(sivu, STTSIVU_OMA_TULOS);
  const int kentta = Valitun_Kohteen_Data(GetDlgItem(sivu, STTSIVU_LISATIETO));
  STTEXTRA = static_cast<std::int16_t>(kentta >= 0 && kentta < KENTTIA ? kentta : -1);
  asetukset_tallessa = 0;
}

// ---- ASETUS_PISTEET -------------------------------------------------------------------

struct Pistekaava {
  int radio;
  int kaava;
};
// Radio 1789 is also scale 10 (without "Uusi, 2022 ..."): handled apart.
const Pistekaava pistekaavat[] = {{PISTESIVU_OMA_KAAVA, KAAVA_OMA},
                                  {PISTESIVU_SIJALUKU, KAAVA_SIJALUKU},
                                  {PISTESIVU_MC, KAAVA_MC_50},
                                  {PISTESIVU_SEURALUOKITTELU, KAAVA_SEURALUOKITTELU},
                                  {PISTESIVU_HOPEASOMPA, KAAVA_HOPEASOMPA}};

constexpr int JAKOKENTTIA = PISTESIVU_JAKO_5 - PISTESIVU_JAKO_1 + 1;
constexpr int PAIKKOJA_KENTASSA = 10;
constexpr int JAON_PAIKAT = static_cast<int>(sizeof pisteasetukset.Jako);
static_assert(JAON_PAIKAT >= JAKOKENTTIA * PAIKKOJA_KENTASSA);

struct Luku_Asetus {
  int id;
  int* luku;
};
const Luku_Asetus pisteluvut[] = {
    {PISTESIVU_PROSENTTI_PARAS, &pisteasetukset.SL_prosentti_paras},
    {PISTESIVU_PISTEET_PARAS, &pisteasetukset.SL_pisteet_paras},
    {PISTESIVU_PROSENTTI_KESKI, &pisteasetukset.SL_prosentti_keski},
    {PISTESIVU_PISTEET_KESKI, &pisteasetukset.SL_pisteet_keski},
    {PISTESIVU_PROSENTTI_LOPUT, &pisteasetukset.SL_prosentti_loput},
    {PISTESIVU_PISTEET_LOPUT, &pisteasetukset.SL_pisteet_loput},
    {PISTESIVU_KPL, &pisteasetukset.kpl},
    {PISTESIVU_OSANOTTO, &pisteasetukset.Osanotto},
};

void Nayta_Jako(HWND sivu) {
  const std::uint8_t* jako = pisteasetukset.Jako;
  // A zero ends the table: nothing after it is shown, so that an unchanged
  // apply does not move later points up into its place.
  const int loppu = static_cast<int>(std::find(jako, jako + JAON_PAIKAT, 0) - jako);
  for (int k = 0; k < JAKOKENTTIA; ++k) {
    const int eka = k * PAIKKOJA_KENTASSA;
    // The last field holds the places past 50 too, or an unchanged apply would drop them.
    const int vika = k == JAKOKENTTIA - 1 ? JAON_PAIKAT : eka + PAIKKOJA_KENTASSA;
    char teksti[JAON_PAIKAT * 4 + 1] = "";
    if (eka < loppu) Tavut_Pilkkulistaksi(teksti, jako, eka, std::min(vika, loppu));
    SetDlgItemText(sivu, PISTESIVU_JAKO_1 + k, teksti);
  }
}

void Tayta_Pisteet(HWND sivu) {
  const Pisteasetukset& p = pisteasetukset;
  for (const Pistekaava& k : pistekaavat) {
    const bool valittu = p.Pistejako == k.kaava || (k.radio == PISTESIVU_MC && p.Pistejako == KAAVA_MC_30);
    CheckDlgButton(sivu, k.radio, valittu ? BST_CHECKED : BST_UNCHECKED);
  }
  Aseta_Sivun_Lippu(sivu, PISTESIVU_MC_UUSI, p.Pistejako == KAAVA_MC_50);
  Nayta_Jako(sivu);
  for (const Luku_Asetus& l : pisteluvut) SetDlgItemInt(sivu, l.id, static_cast<UINT>(*l.luku), TRUE);
  Aseta_Sivun_Lippu(sivu, PISTESIVU_PROSENTIT, p.Prosentit != 0);
  Aseta_Sivun_Lippu(sivu, PISTESIVU_JAETAAN, p.jaetaan != 0);
  Aseta_Sivun_Lippu(sivu, PISTESIVU_SIJALUKU_SAILYY, p.Uudetsijat == 0);
}

bool Pisteet_Saa_Poistua(HWND sivu) {
  for (const Luku_Asetus& l : pisteluvut)
    if (Liian_Suuri(sivu, l.id)) return Ilmoita_Liian_Suuri(sivu, l.id);
  return true;
}

// The scale of the radios; a scale without a radio of its own (read from the
// file) stays as it was while none is chosen.
int Valittu_Pistekaava(HWND sivu, int entinen) {
  for (const Pistekaava& k : pistekaavat) {
    if (!Lue_Sivun_Lippu(sivu, k.radio)) continue;
    if (k.radio == PISTESIVU_MC) return Lue_Sivun_Lippu(sivu, PISTESIVU_MC_UUSI) ? KAAVA_MC_50 : KAAVA_MC_30;
    return k.kaava;
  }
  return entinen;
}

void Kayta_Pisteet(HWND sivu) {
  Pisteasetukset& p = pisteasetukset;
  p.Pistejako = Valittu_Pistekaava(sivu, p.Pistejako);
  // The places follow one another across the fields, each field going on
  // where the one before stopped; places past the table are dropped.
  std::uint8_t jako[JAON_PAIKAT] = {};
  int paikka = 0;
  for (int k = 0; k < JAKOKENTTIA; ++k) {
    char teksti[PISTESIVU_JAKOKENTAN_PITUUS + 1] = "";
    GetDlgItemText(sivu, PISTESIVU_JAKO_1 + k, teksti, sizeof teksti);
    paikka = Lue_Numerolista_Tavuihin(teksti, jako, paikka, 255, JAON_PAIKAT);
  }
  std::memcpy(p.Jako, jako, sizeof p.Jako);
  for (const Luku_Asetus& l : pisteluvut) *l.luku = Luku_16(sivu, l.id);
  p.Prosentit = Lue_Sivun_Lippu(sivu, PISTESIVU_PROSENTIT);
  p.jaetaan = Lue_Sivun_Lippu(sivu, PISTESIVU_JAETAAN);
  p.Uudetsijat = !Lue_Sivun_Lippu(sivu, PISTESIVU_SIJALUKU_SAILYY);
  asetukset_tallessa = 0;
}

}  // namespace

INT_PTR DlgSttTulokset(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_STT_TULOKSET, Tayta_Stt, Stt_Saa_Poistua, Kayta_Stt, nullptr});
}

INT_PTR DlgAsetusPisteet(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_PISTEET, Tayta_Pisteet, Pisteet_Saa_Poistua, Kayta_Pisteet, nullptr});
}
