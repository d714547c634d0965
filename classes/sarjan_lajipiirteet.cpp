/*
 * Shows and stores the finer rules of a class: its ranking fields, type, points formula, the class
 * its results are summed into, team size, heats and qualifiers, and the codex. Alusta_Sivu builds
 * the lists once when the window is created, and Tayta_Sivu then shows the record in the controls.
 * Komento keeps dependent controls in step and marks the sheet changed, while Tallenna_Sivu writes
 * the controls back into the record. The receiving class is stored as an id but handled as an
 * index in between, and summasarja_haettu keeps that conversion from running twice for one window.
 */
#include "classes/sarjan_lajipiirteet.h"

#include <cstdint>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "competitors/kenttavalitsin.h"
#include "draws/erakoodit.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"

namespace {

// Classes that can receive another class's data.
constexpr int SUMMASARJOJEN_SUODATIN = SUODATIN_EI_NORMAALEJA | SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_VIESTIJOUKKUEITA;

// The record is packed: its flag words are handled by value.

int Data(HWND sivu, int id) { return Valitun_Kohteen_Data(GetDlgItem(sivu, id)); }

// Selects the row whose item data is the code; nothing when no row has it.
void Valitse_Koodi(HWND sivu, int id, int koodi) {
  const int rivit = static_cast<int>(SendDlgItemMessage(sivu, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < rivit; ++i)
    if (SendDlgItemMessage(sivu, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == koodi) {
      SendDlgItemMessage(sivu, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

// Tells whether the sport alone makes this a heat class. Tayta_Sivu then turns the heat flag on
// even if the record had it off.
bool On_Eralaji(const Sarja& s) {
  switch (s.Sporttype_Discipline) {
    case ALALAJI_SPRINTTI:
    case ALALAJI_MONIERAINEN:
    case ALALAJI_PARISPRINTTI:
    case ALALAJI_XCX:
    case ALALAJI_SPRINTTIHIIHTO_SAKOIN:
      return true;
    default:
      return s.Sporttype_Family == 90;  // swimming is always run in heats
  }
}

// A heat number belongs only to levels above 1; Tallenna_Sivu follows the same rule and stores 0
// for the others.
void Nayta_Eranumero(HWND sivu, const Sarja& s) {
  if (Sarjan_Eran_Taso(s) > 1)
    SetDlgItemInt(sivu, LAJIPIIRRE_ERA, s.Heat, FALSE);
  else
    SetDlgItemText(sivu, LAJIPIIRRE_ERA, "");
}

// The heat controls as the heat flag of the page says.
void Nayta_Eratiedot(HWND sivu, const Sarja& s, bool eramuotoinen) {
  // Switching heats off only disables these controls; their contents stay until the next filling.
  for (int id : {LAJIPIIRRE_ERAN_TASO, LAJIPIIRRE_EI_AIKAA, LAJIPIIRRE_ERA}) Salli(sivu, id, eramuotoinen);
  if (!eramuotoinen) return;
  // This runs again at later activations and clicks, so the list is emptied first and cannot
  // gather the same levels twice.
  SendDlgItemMessage(sivu, LAJIPIIRRE_ERAN_TASO, CB_RESETCONTENT, 0, 0);
  Tayta_Eratasot(GetDlgItem(sivu, LAJIPIIRRE_ERAN_TASO), Sarjan_Eran_Taso(s));
  Nayta_Valinta(sivu, LAJIPIIRRE_EI_AIKAA, (s.LiputA & SARJA_A_EI_AIKAA) != 0);
  Nayta_Eranumero(sivu, s);
}

void Nayta_Codex(HWND sivu, const Sarja& s) {
  // Reads the check boxes and not the record, so that it also works for a click not yet stored.
  // Callers must set the boxes first.
  const bool fis = Valittu(sivu, LAJIPIIRRE_FIS) || Valittu(sivu, LAJIPIIRRE_VISMA);
  Salli(sivu, LAJIPIIRRE_CODEX, fis);
  if (fis) SetDlgItemInt(sivu, LAJIPIIRRE_CODEX, s.Codex, FALSE);
}

// The counts come as arguments because the sources differ: the record when the page is filled,
// eramuodon_jatkajat when a chart is clicked.
void Nayta_Jatkajat(HWND sivu, int sijoilta, int ajoilta) {
  SetDlgItemInt(sivu, LAJIPIIRRE_JATKOON_SIJOILTA, static_cast<UINT>(sijoilta), FALSE);
  SetDlgItemInt(sivu, LAJIPIIRRE_JATKOON_AJOILTA, static_cast<UINT>(ajoilta), FALSE);
}

// The page whose record already holds the receiving class's index: a second
// activation must not look the index up again as if it were an id.
HWND summasarja_haettu = nullptr;

void Alusta_Sivu(HWND sivu) {
  // Windows can give a new window the handle of a destroyed one, so the mark is cleared for each
  // new page; otherwise the id lookup could be skipped.
  summasarja_haettu = nullptr;
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  // The ranking fields and the class type are selected only here. Tayta_Sivu leaves them alone, so
  // a choice not yet applied survives a visit to another page.
  Tayta_Kenttavalitsin(sivu, LAJIPIIRRE_ENSIMMAINEN, s.BestSeqFields_First, false, false, false);
  Tayta_Kenttavalitsin(sivu, LAJIPIIRRE_TOINEN, s.BestSeqFields_Second, false, true, false);
  Tayta_Koodilista(GetDlgItem(sivu, LAJIPIIRRE_TYYPPI), Sarjatyypit, Sarjan_Tyyppi(s), 0);
  const int kaava = Sarjan_Pistekaava(s);
  // A class whose formula code is 0 gets the common one from pisteasetukset instead.
  Tayta_Pistekaavat(GetDlgItem(sivu, LAJIPIIRRE_PISTEKAAVA), kaava != 0 ? kaava : pisteasetukset.Pistejako);
  Tayta_Sarjavalinta(GetDlgItem(sivu, LAJIPIIRRE_SUMMASARJA), 0, SUMMASARJOJEN_SUODATIN, nullptr);
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_HIENOSAATO;
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  Nayta_Valinta(sivu, LAJIPIIRRE_SUUREMPI_PAREMPI, (s.LiputA & SARJA_A_SUUREMPI_PAREMPI) != 0);
  Nayta_Valinta(sivu, LAJIPIIRRE_LASKEVA_TASATILANNE, (s.LiputA & SARJA_A_LASKEVA_TASASIJOITUS) != 0);

  if ((s.LiputA & SARJA_A_SUMMATAAN) != 0) {
    // The record holds the receiving class's id; the page works with its index.
    if (summasarja_haettu != sivu) {
      // The id is set aside and the field zeroed before the search, so an id that matches no class
      // ends as 0, meaning none, and cannot pass for an index. For example, id 57 found at
      // sarjat[4] leaves 4 in SumClass, and Tallenna_Sivu turns 4 back into 57.
      const int tunnus = s.SumClass;
      s.SumClass = 0;
      for (int i = 1; i < MaximiSarjat; ++i) {
        if (!Sarja_Kaytossa(i) || sarjat[i].Cluniqid != tunnus) continue;
        const int tyyppi = Sarjan_Tyyppi(sarjat[i]);
        // Only a team or an overall result class can receive; a matching id on a class of another
        // type is passed over.
        if (tyyppi != SARJATYYPPI_JOUKKUE && tyyppi != SARJATYYPPI_KOKONAISTULOS) continue;
        s.SumClass = static_cast<std::uint16_t>(i);
        Valitse_Sarja_Listasta(GetDlgItem(sivu, LAJIPIIRRE_SUMMASARJA), i);
        // Replaces the formula selected in Alusta_Sivu when the receiving class has summing code
        // 0.
        if (Sarjan_Summauskoodi(sarjat[i]) == 0) Valitse_Koodi(sivu, LAJIPIIRRE_PISTEKAAVA, PISTEKAAVA_EI_PISTEITA);
        break;
      }
    }
    // Set even when no class matched, so that the next activation does not search again with what
    // the field now holds.
    summasarja_haettu = sivu;
    Nayta_Valinta(sivu, LAJIPIIRRE_SUMMATAAN, true);
    Nayta(sivu, LAJIPIIRRE_SUMMASARJA, true);
  } else {
    Nayta_Valinta(sivu, LAJIPIIRRE_SUMMATAAN, false);
    Nayta(sivu, LAJIPIIRRE_SUMMASARJA, false);
  }

  Nayta_Valinta(sivu, LAJIPIIRRE_AJAN_MUKAAN, (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) != 0);
  const bool kokoonpano = (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0;
  Nayta_Valinta(sivu, LAJIPIIRRE_KOKOONPANO, kokoonpano);
  Salli(sivu, LAJIPIIRRE_JASENIA, kokoonpano);
  if (kokoonpano) SetDlgItemInt(sivu, LAJIPIIRRE_JASENIA, s.Teamsize, FALSE);

  // Written into the record before the flag is read below, so the heat controls open at once for a
  // sport that is run in heats.
  if (On_Eralaji(s)) s.LiputA |= SARJA_A_ERAMUOTOINEN;
  const bool erat = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  Nayta_Valinta(sivu, LAJIPIIRRE_ERAMUOTOINEN, erat);
  Nayta_Eratiedot(sivu, s, erat);
  Salli(sivu, LAJIPIIRRE_PARIVAIHE, erat);
  if (erat) Nayta_Valinta(sivu, LAJIPIIRRE_PARIVAIHE, (s.LiputD & SARJA_D_PARIVAIHE) != 0);

  // The chart and the qualifier counts apply only to heat classes with a ski record.
  const bool kaavio = s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO && erat;
  // The loop needs the chart buttons to have consecutive ids; Komento and Tallenna_Sivu also count
  // from the first one.
  for (int id = LAJIPIIRRE_KAAVIO_30; id <= LAJIPIIRRE_KAAVIO_MUU; ++id) Salli(sivu, id, kaavio);
  Salli(sivu, LAJIPIIRRE_JATKOON_SIJOILTA, kaavio);
  Salli(sivu, LAJIPIIRRE_JATKOON_AJOILTA, kaavio);
  if (kaavio) {
    // A chart number outside 1 to 5 selects the first button: 3 gives the fourth button, while 0
    // and 9 both give the first.
    const int valittu = s.Schema >= 1 && s.Schema <= 5 ? s.Schema : 0;
    CheckRadioButton(sivu, LAJIPIIRRE_KAAVIO_30, LAJIPIIRRE_KAAVIO_MUU, LAJIPIIRRE_KAAVIO_30 + valittu);
    if (s.Jatkoon_Sijoilta == 0 && s.Jatkoon_Ajoilta == 0) Aseta_Eramuodon_Oletukset(ominaisuustila.sarja, s.Schema);
    Nayta_Jatkajat(sivu, s.Jatkoon_Sijoilta, s.Jatkoon_Ajoilta);
  }

  if (s.Sporttype_Family == LAJI_HIIHTO) {
    const bool fis = (s.LiputA & SARJA_A_ON_FIS_SARJA) != 0;
    // When both flags are set, FIS wins and only its box is ticked.
    const bool visma = !fis && (s.LiputC & SARJA_C_SKI_CLASSIC) != 0;
    Nayta_Valinta(sivu, LAJIPIIRRE_FIS, fis);
    Nayta_Valinta(sivu, LAJIPIIRRE_VISMA, visma);
    // Comes after the two boxes are set, since Nayta_Codex decides by them.
    Nayta_Codex(sivu, s);
  }
  // Must come last: the numbers set above send EN_CHANGE, and Komento marks the page changed for
  // them.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);

  const int kaava = Data(sivu, LAJIPIIRRE_PISTEKAAVA);
  // A negative code leaves the stored formula as it is. Otherwise the old bits are cleared and the
  // shifted code is masked, so it cannot spill into the neighbouring flags.
  if (kaava >= 0)
    s.LiputB = (s.LiputB & ~SARJA_B_PISTEKAAVA_MASKI) |
               ((static_cast<std::uint32_t>(kaava) << SARJA_B_PISTEKAAVA_SIIRTO) & SARJA_B_PISTEKAAVA_MASKI);
  s.LiputA = Lippu(s.LiputA, SARJA_A_SUMMATAAN, Valittu(sivu, LAJIPIIRRE_SUMMATAAN));
  const int summa = Data(sivu, LAJIPIIRRE_SUMMASARJA);
  // Turns the list's index back into the class's id. Index 0 or one outside the table stores 0.
  s.SumClass = summa > 0 && summa < MaximiSarjat ? sarjat[summa].Cluniqid : 0;

  const int ensimmainen = Data(sivu, LAJIPIIRRE_ENSIMMAINEN);
  // The field is one byte, so a code outside 0 to 255 is not stored and the earlier one stays.
  if (ensimmainen >= 0 && ensimmainen <= 255) s.BestSeqFields_First = static_cast<std::uint8_t>(ensimmainen);
  s.LiputA = Lippu(s.LiputA, SARJA_A_SUUREMPI_PAREMPI, Valittu(sivu, LAJIPIIRRE_SUUREMPI_PAREMPI));
  const int toinen = Data(sivu, LAJIPIIRRE_TOINEN);
  if (toinen >= 0 && toinen <= 255) s.BestSeqFields_Second = static_cast<std::uint8_t>(toinen);
  s.LiputA = Lippu(s.LiputA, SARJA_A_LASKEVA_TASASIJOITUS, Valittu(sivu, LAJIPIIRRE_LASKEVA_TASATILANNE));

  const int tyyppi = Data(sivu, LAJIPIIRRE_TYYPPI);
  // A normal class and a single leg carry no legs of their own, so a count left from an earlier
  // type is removed.
  if (tyyppi == SARJATYYPPI_NORMAALI || tyyppi == SARJATYYPPI_OSUUS) s.Legs = 0;
  // A combined class has no competitors of its own.
  const bool tyyppi_kelpaa = tyyppi >= 0 && (tyyppi != SARJATYYPPI_VIRTUAALI || s.Athletes == 0);
  // A type that is refused leaves the stored type bits untouched.
  if (tyyppi_kelpaa)
    s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | (static_cast<std::uint32_t>(tyyppi) & SARJA_B_TYYPPI_MASKI);

  s.LiputA = Lippu(s.LiputA, SARJA_A_AJAN_MUKAAN_SIJOITUS, Valittu(sivu, LAJIPIIRRE_AJAN_MUKAAN));
  if (Valittu(sivu, LAJIPIIRRE_KOKOONPANO)) {
    s.Teamsize = static_cast<std::uint8_t>(Luku_Enintaan(sivu, LAJIPIIRRE_JASENIA, 255));
    s.LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
  } else {
    // Only the flag goes; Teamsize stays in the record, and Komento shows it again when the box is
    // ticked.
    s.LiputB &= ~SARJA_B_ERILLINEN_KOKOONPANO;
  }

  if (s.Sporttype_Family == LAJI_HIIHTO) {
    // Both flags are cleared first, so an unticked box needs no branch of its own. The codex keeps
    // its old value when neither is ticked.
    s.LiputA &= ~SARJA_A_ON_FIS_SARJA;
    s.LiputC &= ~SARJA_C_SKI_CLASSIC;
    // Set before the chart is handled below, because that step looks at the record type.
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    if (Valittu(sivu, LAJIPIIRRE_FIS)) {
      s.Codex = static_cast<std::uint16_t>(Luku_Enintaan(sivu, LAJIPIIRRE_CODEX, 65535));
      s.LiputA |= SARJA_A_ON_FIS_SARJA;
    }
    if (Valittu(sivu, LAJIPIIRRE_VISMA)) {
      s.Codex = static_cast<std::uint16_t>(Luku_Enintaan(sivu, LAJIPIIRRE_CODEX, 65535));
      s.LiputC |= SARJA_C_SKI_CLASSIC;
    }
  }

  // Level and heat number start from zero, so a class without heats keeps neither.
  s.LiputB &= ~SARJA_B_ERAN_TASO_MASKI;
  s.Heat = 0;
  if (Valittu(sivu, LAJIPIIRRE_ERAMUOTOINEN)) {
    s.LiputA |= SARJA_A_ERAMUOTOINEN;
    // A class that already has a group keeps it; only a class with group 0 is given a new one.
    if (s.ClassGroup == 0) s.ClassGroup = static_cast<std::uint16_t>(Anna_Uusi_Sarjaryhma(0));
    int taso = Data(sivu, LAJIPIIRRE_ERAN_TASO);
    if (taso < 0) taso = 0;
    s.LiputB |= (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO) & SARJA_B_ERAN_TASO_MASKI;
    s.LiputD = Lippu(s.LiputD, SARJA_D_PARIVAIHE, Valittu(sivu, LAJIPIIRRE_PARIVAIHE));
    s.LiputA = Lippu(s.LiputA, SARJA_A_EI_AIKAA, Valittu(sivu, LAJIPIIRRE_EI_AIKAA));
    // Reads the level from the record, so it must come after the level bits are written above.
    if (Sarjan_Eran_Taso(s) > 1) s.Heat = static_cast<std::uint8_t>(Luku_Enintaan(sivu, LAJIPIIRRE_ERA, 255));
  } else {
    s.LiputA &= ~SARJA_A_ERAMUOTOINEN;
    // Without heats the class also leaves its group, and a later switch back to heats takes a new
    // one.
    s.ClassGroup = 0;
  }

  // The chart is taken only when the page showed it: heats switched on here
  // leave the stored chart and qualifiers as they were.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO && (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0 &&
      IsWindowEnabled(GetDlgItem(sivu, LAJIPIIRRE_KAAVIO_30))) {
    // Stands when none of the first five buttons is ticked; the loop replaces it with the position
    // of the ticked one, 0 to 4.
    s.Schema = 5;
    for (int i = 0; i < 5; ++i)
      if (Valittu(sivu, LAJIPIIRRE_KAAVIO_30 + i)) {
        s.Schema = static_cast<std::uint16_t>(i);
        break;
      }
    // The qualifier counts are single bytes, hence the limit of 255.
    s.Jatkoon_Sijoilta = static_cast<std::uint8_t>(Luku_Enintaan(sivu, LAJIPIIRRE_JATKOON_SIJOILTA, 255));
    s.Jatkoon_Ajoilta = static_cast<std::uint8_t>(Luku_Enintaan(sivu, LAJIPIIRRE_JATKOON_AJOILTA, 255));
  }
  return PSNRET_NOERROR;
}

// Returning early leaves the page unmarked; a break goes on to PropSheet_Changed at the end. Each
// control therefore accepts only the notification that means a real change.
void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  if (id >= LAJIPIIRRE_KAAVIO_30 && id <= LAJIPIIRRE_KAAVIO_MUU) {
    if (ilmoitus != BN_CLICKED || !Valittu(sivu, id)) return;
    // The chart number is the button's distance from the first one, so the third button passes 2.
    Aseta_Eramuodon_Oletukset(ominaisuustila.sarja, id - LAJIPIIRRE_KAAVIO_30);
    Nayta_Jatkajat(sivu, eramuodon_jatkajat.sijoilta, eramuodon_jatkajat.ajoilta);
    PropSheet_Changed(arkki, sivu);
    return;
  }
  switch (id) {
    case LAJIPIIRRE_KOKOONPANO:
      if (ilmoitus != BN_CLICKED) return;
      Salli(sivu, LAJIPIIRRE_JASENIA, Valittu(sivu, id));
      // Shows the stored team size, replacing a number typed but not applied.
      if (Valittu(sivu, id)) SetDlgItemInt(sivu, LAJIPIIRRE_JASENIA, s.Teamsize, FALSE);
      break;
    case LAJIPIIRRE_FIS:
    case LAJIPIIRRE_VISMA:
      if (ilmoitus != BN_CLICKED) return;
      Nayta_Codex(sivu, s);
      break;
    case LAJIPIIRRE_ERAMUOTOINEN:
      if (ilmoitus != BN_CLICKED) return;
      // Passes the state of the box, because the record's flag does not change until
      // Tallenna_Sivu.
      Nayta_Eratiedot(sivu, s, Valittu(sivu, id));
      break;
    case LAJIPIIRRE_SUMMATAAN: {
      if (ilmoitus != BN_CLICKED) return;
      const bool nakyy = Valittu(sivu, id);
      for (int kohde : {LAJIPIIRRE_PISTEKAAVA, LAJIPIIRRE_PISTEKAAVAN_OTSIKKO, LAJIPIIRRE_SUMMASARJA})
        Nayta(sivu, kohde, nakyy);
      break;
    }
    case LAJIPIIRRE_SUMMASARJA:
    case LAJIPIIRRE_TOINEN:
    case LAJIPIIRRE_ENSIMMAINEN:
    case LAJIPIIRRE_ERAN_TASO:
    case LAJIPIIRRE_TYYPPI:
    case LAJIPIIRRE_PISTEKAAVA:
      // Opening or closing a list also sends notifications; only a new selection counts as a
      // change.
      if (ilmoitus != CBN_SELCHANGE) return;
      break;
    case LAJIPIIRRE_EI_AIKAA:
    case LAJIPIIRRE_LASKEVA_TASATILANNE:
    case LAJIPIIRRE_SUUREMPI_PAREMPI:
    case LAJIPIIRRE_PARIVAIHE:
    case LAJIPIIRRE_AJAN_MUKAAN:
      if (ilmoitus != BN_CLICKED) return;
      break;
    default:
      // The remaining controls count as changed only when their text is edited.
      if (ilmoitus != EN_CHANGE) return;
      break;
  }
  PropSheet_Changed(arkki, sivu);
}

}  // namespace

// The lists must exist before Tayta_Sivu selects rows in them, so they are built at WM_INITDIALOG,
// ahead of the first activation. Notifications go to the shared handler along with this page's
// fill and store functions.
INT_PTR DlgSarjanHienosaato(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta_Sivu(sivu);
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
