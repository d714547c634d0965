// The class sheet's page "Sakot".
#include "classes/sarjan_ammunta.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"

namespace {

constexpr char PAIKKASANOMA = 'B';
// A place's penalty is kept in one byte.
constexpr int SAKKO_ENINTAAN = 255;
// Rows of the table that may hold a place: the last one stays an end mark.
constexpr int PAIKKOJA_ENINTAAN = AMMUNTAPAIKKARIVEJA - 1;

// The class last copied from ("&Ota sarjasta"), offered again next time.
int mallisarja = 0;

// The class of the sheet, when it is one of the penalty record type.
Sarja* Sakkosarja() {
  Sarja* s = Arkin_Sarja(false);
  return s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT ? s : nullptr;
}

// Places in use in the table: the rows before the first end mark.
int Paikkoja_Taulussa(const Sarja& s) {
  if (s.Ammuntapaikat == nullptr) return 0;
  int n = 0;
  while (n < AMMUNTAPAIKKARIVEJA && s.Ammuntapaikat[n].Matka < MAALIMATKA) ++n;
  return n;
}

// Seconds as a time text without fractions; empty for 0 when asked.
void Nayta_Sekunnit(HWND sivu, int id, int sekunnit, bool tyhja_nolla) {
  char teksti[32] = "";
  if (sekunnit != 0 || !tyhja_nolla) Aika_Tekstiksi_Kaksoispistein(teksti, static_cast<std::int32_t>(sekunnit) * 1000, '=');
  SetDlgItemText(sivu, id, teksti);
}

// The penalty typed, whole seconds; -1 (after telling the operator) when it
// does not fit in the byte a place keeps it in.
int Luettu_Sakko(HWND sivu) {
  const std::string teksti = Ruudun_Teksti(sivu, AMMUNTA_SAKKO);
  const int sekunnit = Lue_Aika_Tekstista(teksti.c_str(), '=') / 1000;
  if (sekunnit >= 0 && sekunnit <= SAKKO_ENINTAAN) return sekunnit;
  char viesti[96];
  std::snprintf(viesti, sizeof viesti, "Sakon arvo voi olla 0 - %d sekuntia", SAKKO_ENINTAAN);
  MessageBox(sivu, viesti, "Ei kelvollinen sakon arvo", MB_OK | MB_ICONINFORMATION);
  return -1;
}

// The distance typed in kilometres, as whole metres (truncated).
std::int32_t Luettu_Matka(HWND sivu) {
  std::string teksti = Ruudun_Teksti(sivu, AMMUNTA_MATKA);
  for (char& c : teksti)
    if (c == ',') c = '.';
  const double km = std::strtod(teksti.c_str(), nullptr);
  if (!(km > 0) || km > 1e6) return 0;
  // The small margin keeps 1.005 km from becoming 1004 m through the binary fraction.
  return static_cast<std::int32_t>(std::floor(km * 1000.0 + 1e-6));
}

void Nayta_Paikkamaara(HWND sivu, const Sarja& s, int listattu) {
  const int maara = listattu > s.ClassPenaltyPoints ? listattu : s.ClassPenaltyPoints;
  SetDlgItemInt(sivu, AMMUNTA_PAIKKOJA, static_cast<UINT>(maara < 0 ? 0 : maara), FALSE);
}

int Tayta_Lista(HWND sivu) {
  return Tayta_Ammuntapaikkalista(sivu, -1, ominaisuustila.sarja, AMMUNTA_PAIKAT, AMMUNTA_ASENTO);
}

void Nayta_Sama_Sakko(HWND sivu, const Sarja& s) {
  const bool sama = (s.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE) == 0;
  Nayta_Valinta(sivu, AMMUNTA_SAMA_SAKKO, sama);
  Salli(sivu, AMMUNTA_VAKIOSAKKO, sama);
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_AMMUNTA;
  if (!Sivun_Laji_Kay(sivu, SARJA_SAKKOLAJI)) return;
  const Sarja* sp = Sakkosarja();
  if (sp == nullptr) {
    PropSheet_UnChanged(GetParent(sivu), sivu);
    return;
  }
  const Sarja& s = *sp;
  Nayta_Sekunnit(sivu, AMMUNTA_SAKKO, s.PenaltyBaseValue, false);
  Nayta_Paikkamaara(sivu, s, Tayta_Lista(sivu));
  Tayta_Sarjavalinta(GetDlgItem(sivu, AMMUNTA_MALLISARJA), mallisarja, SUODATIN_EI_VIRTUAALISIA, nullptr);
  SetDlgItemInt(sivu, AMMUNTA_KIERROS,
                s.Sakkokierroksen_Pituus != 0 ? s.Sakkokierroksen_Pituus
                                              : static_cast<UINT>(ammuntaasetukset.Sakkokierros),
                FALSE);
  Nayta_Sama_Sakko(sivu, s);
  Sivu_Taytetty(sivu);
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Sakkosarja();
  if (sp == nullptr || !Sivu_Saa_Tallentaa(sivu)) return PSNRET_NOERROR;
  Sarja& s = *sp;
  const int sakko = Luettu_Sakko(sivu);
  if (sakko < 0) return PSNRET_INVALID;
  s.PenaltyBaseValue = static_cast<std::uint16_t>(sakko);
  // The table has no more rows than this.
  s.ClassPenaltyPoints = static_cast<std::int16_t>(Luku_Enintaan(sivu, AMMUNTA_PAIKKOJA, AMMUNTAPAIKKARIVEJA));
  s.Sakkokierroksen_Pituus = static_cast<std::uint16_t>(Luku_Enintaan(sivu, AMMUNTA_KIERROS, 65535));
  if (Valittu(sivu, AMMUNTA_SAMA_SAKKO))
    s.LiputD &= ~SARJA_D_SAKON_ARVO_VAIHTELEE;
  else
    s.LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  return PSNRET_NOERROR;
}

void Nayta_Valittu(HWND sivu) {
  const Sarja* s = Sakkosarja();
  const LRESULT rivi = SendDlgItemMessage(sivu, AMMUNTA_PAIKAT, LB_GETCURSEL, 0, 0);
  if (s == nullptr || s->Ammuntapaikat == nullptr || rivi < 0) return;
  const LRESULT i = SendDlgItemMessage(sivu, AMMUNTA_PAIKAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (i < 0 || i >= AMMUNTAPAIKKARIVEJA) return;
  const Ammuntapaikka& p = s->Ammuntapaikat[i];
  char teksti[32];
  Matka_Tekstiksi(teksti, 0, p.Matka);
  SetDlgItemText(sivu, AMMUNTA_MATKA, teksti);
  // Letters above 127 (Ä, Ö) are letters too, though a plain char holds them negative.
  const char koodi[2] = {static_cast<unsigned char>(p.Koodi) >= ' ' ? p.Koodi : '\0', '\0'};
  SetDlgItemText(sivu, AMMUNTA_ASENTO, koodi);
  Nayta_Sekunnit(sivu, AMMUNTA_SAKKO, p.Sakko, true);
}

void Lisaa_Tai_Muuta(HWND sivu) {
  const int sarja = ominaisuustila.sarja;
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat) return;
  Sarja& s = sarjat[sarja];
  const std::int32_t matka = Luettu_Matka(sivu);
  if (matka < 100) return;
  if (static_cast<std::uint32_t>(matka) > s.Distance) {
    char viesti[96];
    std::snprintf(viesti, sizeof viesti, " 100 m < %d m < %d m", matka, static_cast<int>(s.Distance));
    MessageBox(sivu, viesti, "Ei kelvollinen matkankohta", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int sakko = Luettu_Sakko(sivu);
  if (sakko < 0) return;

  // Another page may have changed the sport meanwhile: the tail then holds
  // other fields, and neither they nor the general maximum are to be touched.
  if (Sakkosarja() == nullptr) {
    MessageBox(sivu, "Ammuntapaikan lisääminen ei onnistunut", "Ammuntapaikkaa ei lisätty",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Changing a place already there adds none, so only a new one asks.
  const int kaytossa = Paikkoja_Taulussa(s);
  bool uusi = true;
  for (int i = 0; i < kaytossa; ++i)
    if (s.Ammuntapaikat[i].Matka == matka) uusi = false;
  if (uusi && kaytossa >= PAIKKOJA_ENINTAAN) {
    MessageBox(sivu, "Ammuntapaikkoja ei voi olla enempää", "Ammuntapaikkaa ei lisätty", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (uusi && s.ClassPenaltyPoints >= ammuntaasetukset.Sakko_paikat) {
    char kysymys[96];
    std::snprintf(kysymys, sizeof kysymys, "Ammuntapaikkojen maksimi on %d, kasvatetaanko sitä",
                  static_cast<int>(ammuntaasetukset.Sakko_paikat));
    if (MessageBox(paaikkuna, kysymys, "Hyväksyt?", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    ++ammuntaasetukset.Sakko_paikat;
  }

  const int i = Lisaa_Ammuntapaikka(sarja, matka, 1);
  // No table to be had (or no class of this record type): nothing to write into.
  if (i < 0 || i >= AMMUNTAPAIKKARIVEJA) {
    MessageBox(sivu, "Ammuntapaikan lisääminen ei onnistunut", "Ammuntapaikkaa ei lisätty",
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (i >= s.ClassPenaltyPoints) s.ClassPenaltyPoints = static_cast<std::int16_t>(i + 1);
  // A place put before the last ones moves them down: the count grows all the same.
  const int taulussa = Paikkoja_Taulussa(s);
  if (s.ClassPenaltyPoints < taulussa) s.ClassPenaltyPoints = static_cast<std::int16_t>(taulussa);
  Ammuntapaikka& p = s.Ammuntapaikat[i];
  p.Sakko = static_cast<std::uint8_t>(sakko);
  if ((s.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE) == 0) s.PenaltyBaseValue = static_cast<std::uint16_t>(sakko);
  const std::string asento = Ruudun_Teksti(sivu, AMMUNTA_ASENTO);
  p.Koodi = asento.empty() ? '\0' : asento[0];
  ++muutoslaskuri;
  if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, PAIKKASANOMA);
  Nayta_Paikkamaara(sivu, s, Tayta_Lista(sivu));
}

void Poista(HWND sivu) {
  Sarja* sp = Sakkosarja();
  const LRESULT rivi = SendDlgItemMessage(sivu, AMMUNTA_PAIKAT, LB_GETCURSEL, 0, 0);
  if (sp == nullptr || sp->Ammuntapaikat == nullptr || rivi < 0) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  const LRESULT i = SendDlgItemMessage(sivu, AMMUNTA_PAIKAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (i < 0 || i >= Paikkoja_Taulussa(s)) return;
  const std::int32_t matka = s.Ammuntapaikat[i].Matka;
  // The message names the place by its distance, so it goes while the place is there.
  if (tietueiden_jako) Laheta_Sarjan_Pisteen_Poisto(sarja, static_cast<int>(i), PAIKKASANOMA);
  Poista_Ammuntapaikka(sarja, matka, 0, 0);
  ++muutoslaskuri;
  char teksti[32] = "";
  if (matka > 0) Matka_Tekstiksi(teksti, 0, matka);
  SetDlgItemText(sivu, AMMUNTA_MATKA, teksti);
  SetDlgItemInt(sivu, AMMUNTA_PAIKKOJA, static_cast<UINT>(Tayta_Lista(sivu)), FALSE);
}

void Ota_Sarjasta(HWND sivu) {
  Sarja* sp = Sakkosarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  const int lahde = Valitun_Kohteen_Data(GetDlgItem(sivu, AMMUNTA_MALLISARJA));
  if (lahde < 1 || lahde >= MaximiSarjat || lahde == sarja) return;
  const Sarja& l = sarjat[lahde];
  if (l.Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return;
  s.PenaltyBaseValue = l.PenaltyBaseValue;
  s.LiputD = (s.LiputD & ~SARJA_D_SAKON_ARVO_VAIHTELEE) | (l.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE);
  // Apply writes the field back from the page.
  Nayta_Sekunnit(sivu, AMMUNTA_SAKKO, s.PenaltyBaseValue, false);
  Nayta_Sama_Sakko(sivu, s);
  // The copy replaces the places, but the other PCs hear only of the copied
  // ones: those the model lacks are deleted there first, while still here.
  if (tietueiden_jako && l.ClassPenaltyPoints >= 1 && l.Ammuntapaikat != nullptr) {
    const int mallissa = Ammuntapaikkoja(l);
    const int omia = Paikkoja_Taulussa(s);
    for (int i = 0; i < omia; ++i) {
      bool mallissa_on = false;
      for (int j = 0; j < mallissa; ++j)
        if (l.Ammuntapaikat[j].Matka == s.Ammuntapaikat[i].Matka) mallissa_on = true;
      if (!mallissa_on) Laheta_Sarjan_Pisteen_Poisto(sarja, i, PAIKKASANOMA);
    }
  }
  if (Kopioi_Ammuntapaikat(sarja, lahde) < 0) return;
  Nayta_Paikkamaara(sivu, s, Tayta_Lista(sivu));
  mallisarja = sarja;
}

void Vaihda_Vakiosakko(HWND sivu) {
  Sarja* sp = Sakkosarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  const int sakko = Luettu_Sakko(sivu);
  if (sakko < 0) return;
  s.PenaltyBaseValue = static_cast<std::uint16_t>(sakko);
  const int paikkoja = s.ClassPenaltyPoints < AMMUNTAPAIKKARIVEJA ? s.ClassPenaltyPoints : AMMUNTAPAIKKARIVEJA;
  for (int i = 0; s.Ammuntapaikat != nullptr && i < paikkoja; ++i) {
    if (s.Ammuntapaikat[i].Matka >= MAALIMATKA) break;
    s.Ammuntapaikat[i].Sakko = static_cast<std::uint8_t>(sakko);
    if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, PAIKKASANOMA);
  }
  ++muutoslaskuri;
  s.LiputD &= ~SARJA_D_SAKON_ARVO_VAIHTELEE;
  Nayta_Sama_Sakko(sivu, s);
  Tayta_Lista(sivu);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  switch (id) {
    case AMMUNTA_PAIKAT:
      if (ilmoitus == LBN_SELCHANGE) Nayta_Valittu(sivu);
      return;
    case AMMUNTA_LISAA:
      if (ilmoitus == BN_CLICKED) Lisaa_Tai_Muuta(sivu);
      return;
    case AMMUNTA_POISTA:
      if (ilmoitus == BN_CLICKED) Poista(sivu);
      return;
    case AMMUNTA_OTA_SARJASTA:
      if (ilmoitus == BN_CLICKED) Ota_Sarjasta(sivu);
      return;
    case AMMUNTA_VAKIOSAKKO:
      if (ilmoitus == BN_CLICKED) Vaihda_Vakiosakko(sivu);
      return;
    case AMMUNTA_SAMA_SAKKO:
      if (ilmoitus != BN_CLICKED) return;
      Salli(sivu, AMMUNTA_VAKIOSAKKO, Valittu(sivu, id));
      PropSheet_Changed(arkki, sivu);
      return;
    default:
      if (ilmoitus == EN_CHANGE) PropSheet_Changed(arkki, sivu);
      return;
  }
}

}  // namespace

INT_PTR DlgSarjanAmmunta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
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
