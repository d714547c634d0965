// Settings pages LAHTO (start gate, device channel defaults, number entry)
// and TAPUTTELU (keyed times and what their channel is taken as).
#include "frame/asetussivut_lahto.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/types.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"

namespace {

// ---- LAHTO ----------------------------------------------------------------------------

// Unknown bibs become competitors of one class, never of a team or a combined class.
constexpr int AUTOLISAYKSEN_SUODATIN = SUODATIN_EI_VIESTIJOUKKUEITA | SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_JOUKKUEITA;

// The keypad keys as the settings hold them (virtual-key codes) and as the page shows them.
struct Numeronappain {
  std::int16_t koodi;
  char merkki;
};
constexpr Numeronappain numeronappaimet[] = {{106, '*'}, {107, '+'}, {109, '-'}, {111, '/'}};

std::int16_t Nappaimen_Koodi(char merkki) {
  for (const Numeronappain& n : numeronappaimet)
    if (n.merkki == merkki) return n.koodi;
  return 0;
}

char Nappaimen_Merkki(std::int16_t koodi) {
  for (const Numeronappain& n : numeronappaimet)
    if (n.koodi == koodi) return n.merkki;
  return 0;
}

void Tayta_Lahto(HWND sivu) {
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_LAHTOKANAVA, Lahto_Portti);
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%3.1f", Fisraja / 1000.0);
  SetDlgItemText(sivu, LAHTOSIVU_FISRAJA, teksti);
  Aseta_Sivun_Sekunnit(sivu, LAHTOSIVU_TARKISTUSRAJA, Tarkistusraja);
  Aseta_Sivun_Lippu(sivu, LAHTOSIVU_AUTOKUITTAUS, Autokuittaus);
  Aseta_Sivun_Lippu(sivu, LAHTOSIVU_PIILOKUITTAUS, Piilokuittaus);
  Aseta_Sivun_Lippu(sivu, LAHTOSIVU_AUTOPOIS, Autopois);
  Aseta_Sivun_Lippu(sivu, LAHTOSIVU_PORTTI_KIINNI, oletuslaite.openclose == '1');
  SetDlgItemInt(sivu, LAHTOSIVU_KARSINAT, Karsinat, FALSE);
  SetDlgItemInt(sivu, LAHTOSIVU_RATOJA, Ratoja, FALSE);
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_VAKIOKANAVA, oletuslaite.Vakioaikakanava);
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_LAHTOAIKAKANAVA, oletuslaite.Lahtoaikakanava);
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_MAALIAIKAKANAVA, oletuslaite.Maaliaikakanava);
  Aseta_Sivun_Lippu(sivu, LAHTOSIVU_NUMEROAIKA, Numeroaika);
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_APU_F1, Nappaimen_Merkki(Apu_F1));
  Aseta_Sivun_Merkki(sivu, LAHTOSIVU_APU_F4, Nappaimen_Merkki(Apu_F4));

  HWND luokat = GetDlgItem(sivu, LAHTOSIVU_AUTOLISAYS);
  Tayta_Sarjavalinta(luokat, 0, AUTOLISAYKSEN_SUODATIN, nullptr);
  // A class removed since leaves an index beyond the table: "(ei)".
  if (Autolisays < 1 || Autolisays > Sarjojen_Maara() || Valitse_Sarja_Listasta(luokat, Autolisays) < 0)
    SendMessage(luokat, CB_SETCURSEL, 0, 0);
}

void Virheilmoitus(HWND sivu, const char* teksti) { MessageBox(sivu, teksti, "Virhe", MB_OK | MB_ICONEXCLAMATION); }

bool Lahto_Saa_Poistua(HWND sivu) {
  char maali[sizeof Maali_Portti];
  Maalikanavat_Arkista(GetParent(sivu), maali, sizeof maali);
  if (Kanava_Listassa(maali, Lue_Sivun_Merkki(sivu, LAHTOSIVU_LAHTOKANAVA), sizeof maali)) {
    Virheilmoitus(sivu, "Sama tunnus lähdössä ja maalissa");
    SetFocus(GetDlgItem(sivu, LAHTOSIVU_LAHTOKANAVA));
    return false;
  }
  // A number whose ms would wrap is refused rather than stored as another.
  std::int32_t ms = 0;
  if (!Lue_Sivun_Desimaalisekunnit(sivu, LAHTOSIVU_FISRAJA, &ms)) return Ilmoita_Liian_Suuri(sivu, LAHTOSIVU_FISRAJA);
  if (!Lue_Sivun_Sekunnit(sivu, LAHTOSIVU_TARKISTUSRAJA, &ms))
    return Ilmoita_Liian_Suuri(sivu, LAHTOSIVU_TARKISTUSRAJA);

  const char f1 = Lue_Sivun_Merkki(sivu, LAHTOSIVU_APU_F1);
  if (f1 == Lue_Sivun_Merkki(sivu, LAHTOSIVU_APU_F4)) {
    Virheilmoitus(sivu, "Oli sama näppäin F1 ja F4 apu-näppäimillä, korjattu");
    Aseta_Sivun_Merkki(sivu, LAHTOSIVU_APU_F4, f1 == '+' ? '-' : '+');
  }
  return true;
}

void Kayta_Lahto(HWND sivu) {
  Lahto_Portti = Lue_Sivun_Merkki(sivu, LAHTOSIVU_LAHTOKANAVA);
  // Leaving the page has refused the numbers that do not fit.
  Lue_Sivun_Desimaalisekunnit(sivu, LAHTOSIVU_FISRAJA, &Fisraja);
  Lue_Sivun_Sekunnit(sivu, LAHTOSIVU_TARKISTUSRAJA, &Tarkistusraja);
  Autokuittaus = Lue_Sivun_Lippu(sivu, LAHTOSIVU_AUTOKUITTAUS);
  Piilokuittaus = Lue_Sivun_Lippu(sivu, LAHTOSIVU_PIILOKUITTAUS);
  Autopois = Lue_Sivun_Lippu(sivu, LAHTOSIVU_AUTOPOIS);
  oletuslaite.openclose = Lue_Sivun_Lippu(sivu, LAHTOSIVU_PORTTI_KIINNI) ? '1' : '0';
  const unsigned ratoja = Lue_Sivun_Luku(sivu, LAHTOSIVU_RATOJA);
  Ratoja = static_cast<std::uint8_t>(ratoja >= 256 ? 250 : ratoja);
  const unsigned karsinat = Lue_Sivun_Luku(sivu, LAHTOSIVU_KARSINAT);
  Karsinat = static_cast<std::uint8_t>(karsinat > Ratoja ? Ratoja : karsinat);
  oletuslaite.Vakioaikakanava = Lue_Sivun_Merkki(sivu, LAHTOSIVU_VAKIOKANAVA);
  oletuslaite.Lahtoaikakanava = Lue_Sivun_Merkki(sivu, LAHTOSIVU_LAHTOAIKAKANAVA);
  oletuslaite.Maaliaikakanava = Lue_Sivun_Merkki(sivu, LAHTOSIVU_MAALIAIKAKANAVA);
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(sivu, LAHTOSIVU_AUTOLISAYS));
  Autolisays = static_cast<std::int16_t>(sarja > 0 ? sarja : 0);
  Numeroaika = Lue_Sivun_Lippu(sivu, LAHTOSIVU_NUMEROAIKA);
  Apu_F1 = Nappaimen_Koodi(Lue_Sivun_Merkki(sivu, LAHTOSIVU_APU_F1));
  Apu_F4 = Nappaimen_Koodi(Lue_Sivun_Merkki(sivu, LAHTOSIVU_APU_F4));
  asetukset_tallessa = 0;
}

// ---- TAPUTTELU ------------------------------------------------------------------------

constexpr int MAALIKANAVIA = static_cast<int>(sizeof Maali_Portti);

// The channel left to be added to the finish channels when the page is
// applied: a change Cancel must be able to drop. 0 when none.
char lisattava_maalikanava = 0;

// The keyed-time channel as it is stored: nothing typed (or a control) is 'T'.
char Taputtelukanava_Sivulta(HWND sivu) {
  const char kanava = Lue_Sivun_Merkki(sivu, TAPUTTELUSIVU_KANAVA);
  return static_cast<unsigned char>(kanava) < 33 ? 'T' : kanava;
}

int Nayta_Taputtelukanavan_Kaytto(HWND sivu, char kanava) {
  const int kaytossa = Nayta_Kanavan_Kaytto(sivu, kanava);
  SetDlgItemText(
      sivu, TAPUTTELUSIVU_KANAVAN_TILA,
      kaytossa ? "Aikakanava löytyi hyväksytyistä aikakanavista." : "Aikakanava EI löydy kelpaavista aikakanavista.");
  return kaytossa;
}

// The first of the finish-channel positions without a channel; -1 when all hold one.
void Ilmoita_Maalikanavat_Taynna(HWND sivu, char kanava) {
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, "%c ei mahdu maalikanavamerkkien joukkoon: kaikki %d paikkaa ovat käytössä",
                kanava, MAALIKANAVIA);
  Virheilmoitus(sivu, teksti);
}

void Tayta_Taputtelu(HWND sivu) {
  lisattava_maalikanava = 0;
  Aseta_Sivun_Merkki(sivu, TAPUTTELUSIVU_KANAVA, Taputtelukanava);
  Aseta_Sivun_Lippu(sivu, TAPUTTELUSIVU_AUTOMAATTI, Taputteluautomaatti);
  Aseta_Sivun_Lippu(sivu, TAPUTTELUSIVU_AIKA, Taputteluaika);
  Aseta_Sivun_Lippu(sivu, TAPUTTELUSIVU_MAALINAYTTO, Taputtelumaalinaytto);
  Aseta_Sivun_Lippu(sivu, TAPUTTELUSIVU_VALINAYTTO, Taputteluvalinaytto);
  CheckRadioButton(sivu, TAPUTTELUSIVU_VIRHEET_AJANOTTOON, TAPUTTELUSIVU_VIRHEET_ROSKIIN,
                   Taputteluvirhe ? TAPUTTELUSIVU_VIRHEET_AJANOTTOON : TAPUTTELUSIVU_VIRHEET_ROSKIIN);
  Nayta_Taputtelukanavan_Kaytto(sivu, Taputtelukanava_Sivulta(sivu));
}

// A channel whose times would go nowhere is offered to the finish channels;
// the operator is told now, the list itself changes only when the page is applied.
bool Taputtelu_Saa_Poistua(HWND sivu) {
  lisattava_maalikanava = 0;
  const char kanava = Taputtelukanava_Sivulta(sivu);
  if (Nayta_Taputtelukanavan_Kaytto(sivu, kanava)) return true;
  char maali[MAALIKANAVIA];
  Kopioi_Asetusteksti(maali, Maali_Portti, MAALIKANAVIA);
  if (Kanavalistan_Loppu(maali, MAALIKANAVIA) < 0) {
    Ilmoita_Maalikanavat_Taynna(sivu, kanava);
    return true;
  }
  char teksti[120];
  std::snprintf(teksti, sizeof teksti, "%c %s", kanava, "on lisätty maalikanavamerkkien joukkoon");
  Virheilmoitus(sivu, teksti);
  lisattava_maalikanava = kanava;
  return true;
}

void Lisaa_Maalikanava(HWND sivu, char kanava) {
  // The pages before this one have been applied: the channel may be a finish
  // channel by now, or the start channel, which must never be one.
  if (Nayta_Taputtelukanavan_Kaytto(sivu, kanava)) return;
  // Another page's apply may have filled the list since the operator was told.
  if (Lisaa_Kanava_Listaan(Maali_Portti, MAALIKANAVIA, kanava) < 0) Ilmoita_Maalikanavat_Taynna(sivu, kanava);
}

void Kayta_Taputtelu(HWND sivu) {
  Taputtelukanava = Taputtelukanava_Sivulta(sivu);
  Taputteluautomaatti = Lue_Sivun_Lippu(sivu, TAPUTTELUSIVU_AUTOMAATTI);
  Taputteluaika = Lue_Sivun_Lippu(sivu, TAPUTTELUSIVU_AIKA);
  Taputtelumaalinaytto = Lue_Sivun_Lippu(sivu, TAPUTTELUSIVU_MAALINAYTTO);
  Taputteluvalinaytto = Lue_Sivun_Lippu(sivu, TAPUTTELUSIVU_VALINAYTTO);
  Taputteluvirhe = Lue_Sivun_Lippu(sivu, TAPUTTELUSIVU_VIRHEET_AJANOTTOON);
  if (lisattava_maalikanava != 0) Lisaa_Maalikanava(sivu, lisattava_maalikanava);
  lisattava_maalikanava = 0;
  asetukset_tallessa = 0;
}

}  // namespace

char Lahtokanava_Arkista(HWND arkki) {
  const HWND lahtosivu = PropSheet_IndexToHwnd(arkki, ASETUSSIVU_LAHTO);
  return lahtosivu != nullptr ? Lue_Sivun_Merkki(lahtosivu, LAHTOSIVU_LAHTOKANAVA) : Lahto_Portti;
}

INT_PTR DlgAsetusLahto(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_LAHTO, Tayta_Lahto, Lahto_Saa_Poistua, Kayta_Lahto, nullptr});
}

INT_PTR DlgAsetusTaputtelu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (!Asetussivun_Muutosilmoitus(HIWORD(wParam))) return FALSE;
      if (LOWORD(wParam) == TAPUTTELUSIVU_KANAVA && asetussivu_taytetty)
        Nayta_Taputtelukanavan_Kaytto(sivu, Taputtelukanava_Sivulta(sivu));
      Asetussivu_Muuttui(sivu);
      return FALSE;
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(
          sivu, lParam, {ASETUSSIVU_TAPUTTELU, Tayta_Taputtelu, Taputtelu_Saa_Poistua, Kayta_Taputtelu, nullptr});
    default:
      return FALSE;
  }
}
