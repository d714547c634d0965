/*
 * Runs the dialog that sets up a new competition, with record 0 of the class table as the header
 * and as the template for new classes. Opening the dialog fills the controls from that record, and
 * choosing a family or discipline writes to it at once. The create button first stores the
 * remaining settings there, then sends the dialog one command message per ticked age, and each of
 * these ends in Perusta_Kilpailun_Sarja for the chosen sexes or prefix. That order matters,
 * because the class creation reads the template and the no-final flag that the storing step leaves
 * behind. OK checks and stores the competition's own code and name before closing.
 */
#include "classes/uusi_kilpailu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjojen_perustus.h"
#include "racedata/lajiasetukset.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/lajialustus.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"

namespace {

constexpr int IKARUUTU_ALKU = 2101;
// The position in this table is also the offset of the age's check box from IKARUUTU_ALKU: age 8
// is box 2101, 21 is box 2114 and 35 is box 2117. An age added in the middle shifts the boxes of
// all later ages.
constexpr int iat[UUSI_IKARUUTUJA] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                      22, 23, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
static_assert(std::size(iat) == UUSI_IKARUUTUJA);

// The wizard's own state: the heat flag, passed on as the no-final flag.
std::int8_t erat_ilman_finaalia = 0;

// Returns a reference, so callers change the live template at once. It needs the table to exist,
// which WM_INITDIALOG checks before anything else runs.
KisaOtsikko& Otsikko() { return sarjat[0]; }

bool Rastitettu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

void Rastita(HWND dialogi, int id, bool paalla) { CheckDlgButton(dialogi, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

// Reads at most `enintaan` characters; the extra one in the call is room for the NUL. The buffer
// starts empty and caps the length at 127, so a blank control gives an empty string.
std::string Kentan_Teksti(HWND dialogi, int id, int enintaan) {
  char teksti[128] = "";
  GetDlgItemText(dialogi, id, teksti, enintaan + 1 < static_cast<int>(sizeof teksti) ? enintaan + 1 : sizeof teksti);
  return teksti;
}

// Text that does not start with a number gives 0, the same as an empty field. Callers therefore
// treat values below 1 as "not given" and put in their own default.
int Kentan_Luku(HWND dialogi, int id) {
  const std::string teksti = Kentan_Teksti(dialogi, id, 20);
  return std::atoi(teksti.c_str());
}

double Kentan_Desimaali(HWND dialogi, int id) {
  std::string teksti = Kentan_Teksti(dialogi, id, 30);
  return Lue_Desimaaliluku(teksti.data());
}

void Lisaa_Riville(HWND dialogi, const char* rivi) {
  SendDlgItemMessage(dialogi, UUSI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
}

// Returns the value stored with the selected row, not its position, so the order of the rows is
// free to change. With no selection the caller's default comes back.
int Valittu_Data(HWND dialogi, int id, int oletus) {
  const LRESULT i = SendDlgItemMessage(dialogi, id, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR || i < 0) return oletus;
  return static_cast<int>(SendDlgItemMessage(dialogi, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

// The shifted level is masked as well, so a value too large for the field cannot spill into the
// neighbouring bits of LiputB.
void Aseta_Eran_Taso(int taso) {
  Otsikko().LiputB = (Otsikko().LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                     ((static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO) & SARJA_B_ERAN_TASO_MASKI);
}

void Nayta(HWND dialogi, int id, bool nakyva) { ShowWindow(GetDlgItem(dialogi, id), nakyva ? SW_SHOW : SW_HIDE); }

void Kayta(HWND dialogi, int id, bool kaytossa) { EnableWindow(GetDlgItem(dialogi, id), kaytossa ? TRUE : FALSE); }

// CheckRadioButton clears the whole range of ids before it sets one, so the numbering buttons must
// keep ids between these two ends.
void Numerointi(HWND dialogi, int id) { CheckRadioButton(dialogi, UUSI_NRO_SATAT, UUSI_NRO_KYMMENET, id); }

// The heat level combo in use on the level.
void Eratasot_Kayttoon(HWND dialogi, int taso) {
  Tayta_Eratasot(GetDlgItem(dialogi, UUSI_ERATASO), taso);
  Kayta(dialogi, UUSI_ERATASO, true);
}

void Oma_Finaali_Naytolle(HWND dialogi) {
  Nayta(dialogi, UUSI_ERILLAAN, true);
  Rastita(dialogi, UUSI_ERILLAAN, (Otsikko().LiputD & SARJA_D_OMA_FINAALI) != 0);
}

// Family chosen: its disciplines, the header set up for it, its start spacing.
void Laji_Valittu(HWND dialogi) {
  KisaOtsikko& o = Otsikko();
  const int laji = Valittu_Data(dialogi, UUSI_LAJI, o.Sporttype_Family);
  o.Sporttype_Family = static_cast<std::uint8_t>(laji);
  HWND alalajit = GetDlgItem(dialogi, UUSI_ALALAJI);
  Tayta_Alalajit(alalajit, 0, laji);
  // The filler selects a class's own discipline, not the header's: the header's is selected here.
  const LRESULT rivit = SendMessage(alalajit, CB_GETCOUNT, 0, 0);
  // When no row carries the header's discipline, the selection stays where the filler left it; the
  // loop itself never writes to the header. CB_SETCURSEL sends no CBN_SELCHANGE, so selecting here
  // does not call Alalaji_Valittu again.
  for (LRESULT i = 0; i < rivit; ++i) {
    if (SendMessage(alalajit, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == o.Sporttype_Discipline) {
      SendMessage(alalajit, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      break;
    }
  }
  // Must come before the two fields below, which show the spacing the record holds after this
  // set-up.
  Alusta_Sarja_Lajille(0, laji);
  SetDlgItemInt(dialogi, UUSI_LAHTOVALI, o.Interval, FALSE);
  SetDlgItemInt(dialogi, UUSI_YHTAAIKAA, o.Parallel, FALSE);
}

// Works in three steps: wipes what the previous discipline left in the controls, puts in the
// defaults of the new one, then lets Laji_Valittu refill the lists. The new discipline has to be
// in the header before that last step, since Laji_Valittu selects the row that matches it.
void Alalaji_Valittu(HWND dialogi) {
  KisaOtsikko& o = Otsikko();
  const int alalaji = Valittu_Data(dialogi, UUSI_ALALAJI, o.Sporttype_Discipline);
  o.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
  // Going from a relay to a multi-heat event, the 3 legs vanish here and the switch then writes 2
  // heats and deciding place 2.
  for (int id : {UUSI_PARISPRINTTI, UUSI_OSUUKSIA, UUSI_OSALAHTOJA, UUSI_RATKAISEVA_SIJA}) SetDlgItemText(dialogi, id, "");
  Rastita(dialogi, UUSI_FINAALIERIA, false);
  Kayta(dialogi, UUSI_ERATASO, false);
  Nayta(dialogi, UUSI_ERILLAAN, false);
  o.LiputC &= ~SARJA_C_VIESTIN_SARJA;
  // Read before Laji_Valittu runs the family set-up on the same record, which clears the level.
  const int taso = Sarjan_Eran_Taso(o);
  switch (alalaji) {
    case ALALAJI_VIESTI:
      o.LiputC |= SARJA_C_VIESTIN_SARJA;
      SetDlgItemInt(dialogi, UUSI_OSUUKSIA, 3, FALSE);
      Numerointi(dialogi, UUSI_NRO_SAMA);
      break;
    case ALALAJI_MONIERAINEN:
      CheckRadioButton(dialogi, UUSI_SPORTID, UUSI_NIMI_KOHDISTUS, UUSI_NUMERO);
      SetDlgItemInt(dialogi, UUSI_OSALAHTOJA, 2, FALSE);
      SetDlgItemInt(dialogi, UUSI_RATKAISEVA_SIJA, 2, FALSE);
      Eratasot_Kayttoon(dialogi, taso);
      break;
    // Two members and six legs are the same values Perusta_Joukkuesarja falls back on when a pair
    // sprint's model has no member count or has 3 legs.
    case ALALAJI_PARISPRINTTI:
      o.LiputC |= SARJA_C_VIESTIN_SARJA;
      o.LiputA |= SARJA_A_ERAMUOTOINEN;
      SetDlgItemInt(dialogi, UUSI_PARISPRINTTI, 2, FALSE);
      SetDlgItemInt(dialogi, UUSI_OSUUKSIA, 6, FALSE);
      Numerointi(dialogi, UUSI_NRO_SAMA);
      Eratasot_Kayttoon(dialogi, taso);
      Oma_Finaali_Naytolle(dialogi);
      break;
    case ALALAJI_SPRINTTI:
    case ALALAJI_XCX:
      o.LiputA |= SARJA_A_ERAMUOTOINEN;
      Eratasot_Kayttoon(dialogi, ERATASO_KARSINTA);
      Rastita(dialogi, UUSI_FINAALIERIA, true);
      Oma_Finaali_Naytolle(dialogi);
      break;
    default:
      break;
  }
  // Laji_Valittu takes the family from this combo, so it is refilled with the header's family
  // first.
  Tayta_Lajit(GetDlgItem(dialogi, UUSI_LAJI), o.Sporttype_Family);
  Laji_Valittu(dialogi);
  // The set-up for the discipline gives "Oma finaali" its value: shown before it,
  // the box would keep the bit of the discipline left and clear it at "Perusta".
  if (GetWindowLongPtr(GetDlgItem(dialogi, UUSI_ERILLAAN), GWL_STYLE) & WS_VISIBLE)
    Rastita(dialogi, UUSI_ERILLAAN, (o.LiputD & SARJA_D_OMA_FINAALI) != 0);
}

// Fills the controls from the header, but also writes to it: a missing date becomes today, and the
// own-final bit is taken from the sprint settings instead of the value stored in the record.
// Laji_Valittu comes last because it needs the family list filled here.
void Alusta(HWND dialogi) {
  KisaOtsikko& o = Otsikko();
  erat_ilman_finaalia = 0;
  char teksti[64];
  Kentta_Tekstiksi(teksti, o.Class, sizeof o.Class);
  // Header texts are padded with blanks to a fixed width; the padding is cut off so that the user
  // does not have to type around it.
  teksti[Pituus_Ilman_Loppuvalit(teksti, sizeof o.Class)] = '\0';
  SetDlgItemText(dialogi, UUSI_TUNNUS, teksti);
  Kentta_Tekstiksi(teksti, o.Classname, sizeof o.Classname);
  teksti[Pituus_Ilman_Loppuvalit(teksti, sizeof o.Classname)] = '\0';
  SetDlgItemText(dialogi, UUSI_NIMI, teksti);
  SetDlgItemText(dialogi, UUSI_ETULIITE, "V");
  SetDlgItemText(dialogi, UUSI_PAATE, "");
  SetDlgItemText(dialogi, UUSI_NAISTEN_SANA, Lue_Otsikko("NAISET", "Naiset"));
  SetDlgItemText(dialogi, UUSI_MIESTEN_SANA, Lue_Otsikko("MIEHET", "Miehet"));
  // The field holds three characters with no NUL of its own, so the end is set by hand.
  std::memcpy(teksti, o.Technique, 3);
  teksti[3] = '\0';
  SetDlgItemText(dialogi, UUSI_TYYLI, teksti);
  // Day 0 stands for a date not yet set; year and month are then replaced too, whatever they held.
  if (o.Racedate_Day == 0) {
    SYSTEMTIME nyt{};
    GetLocalTime(&nyt);
    o.Racedate_Year = nyt.wYear;
    o.Racedate_Month = static_cast<std::uint8_t>(nyt.wMonth);
    o.Racedate_Day = static_cast<std::uint8_t>(nyt.wDay);
  }
  SetDlgItemInt(dialogi, UUSI_PAIVA, o.Racedate_Day, FALSE);
  SetDlgItemInt(dialogi, UUSI_KUUKAUSI, o.Racedate_Month, FALSE);
  SetDlgItemInt(dialogi, UUSI_VUOSI, o.Racedate_Year, FALSE);
  // A distance of 10000 m shows as "10.000 km". Perusta_Ikaluokka reads the field as kilometres
  // unless the metres box is ticked, which is why that box is cleared below.
  std::snprintf(teksti, sizeof teksti, "%.3f km", o.Distance / 1000.0);
  SetDlgItemText(dialogi, UUSI_MATKA, teksti);
  std::snprintf(teksti, sizeof teksti, "%.2f", o.Fee);
  SetDlgItemText(dialogi, UUSI_MAKSU, teksti);
  std::snprintf(teksti, sizeof teksti, "%.2f", o.LateFee);
  SetDlgItemText(dialogi, UUSI_JALKIMAKSU, teksti);
  Rastita(dialogi, UUSI_METREINA, false);
  Numerointi(dialogi, UUSI_NRO_SATAT);
  CheckRadioButton(dialogi, UUSI_SPORTID, UUSI_NIMI_KOHDISTUS, UUSI_SPORTID);
  Tayta_Lajit(GetDlgItem(dialogi, UUSI_LAJI), o.Sporttype_Family);
  if (sprinttiasetukset.OmatFinaalit != 0)
    o.LiputD |= SARJA_D_OMA_FINAALI;
  else
    o.LiputD &= ~SARJA_D_OMA_FINAALI;
  Rastita(dialogi, UUSI_ERILLAAN, (o.LiputD & SARJA_D_OMA_FINAALI) != 0);
  Nayta(dialogi, UUSI_ERILLAAN, false);
  Kayta(dialogi, UUSI_ERATASO, false);
  // The header may already carry a discipline, and filling a combo from code sends no selection
  // message. The controls that Alalaji_Valittu would set up are therefore prepared here.
  switch (o.Sporttype_Discipline) {
    case ALALAJI_VIESTI:
      o.LiputC |= SARJA_C_VIESTIN_SARJA;
      SetDlgItemInt(dialogi, UUSI_OSUUKSIA, 3, FALSE);
      Numerointi(dialogi, UUSI_NRO_SAMA);
      break;
    case ALALAJI_MONIERAINEN:
      Nayta(dialogi, UUSI_ERILLAAN, true);
      CheckRadioButton(dialogi, UUSI_SPORTID, UUSI_NIMI_KOHDISTUS, UUSI_NUMERO);
      SetDlgItemInt(dialogi, UUSI_OSALAHTOJA, 2, FALSE);
      SetDlgItemInt(dialogi, UUSI_RATKAISEVA_SIJA, 2, FALSE);
      Eratasot_Kayttoon(dialogi, Sarjan_Eran_Taso(o));
      break;
    case ALALAJI_PARISPRINTTI:
    case ALALAJI_SPRINTTI:
    case ALALAJI_XCX:
      if (o.Sporttype_Discipline == ALALAJI_PARISPRINTTI) {
        o.LiputC |= SARJA_C_VIESTIN_SARJA;
        SetDlgItemInt(dialogi, UUSI_PARISPRINTTI, 2, FALSE);
        SetDlgItemInt(dialogi, UUSI_OSUUKSIA, 6, FALSE);
        Numerointi(dialogi, UUSI_NRO_SAMA);
      }
      Nayta(dialogi, UUSI_ERILLAAN, true);
      o.LiputA |= SARJA_A_ERAMUOTOINEN;
      Rastita(dialogi, UUSI_FINAALIERIA, true);
      Eratasot_Kayttoon(dialogi, ERATASO_KARSINTA);
      break;
    default:
      break;
  }
  Laji_Valittu(dialogi);
}

// The button UUSI_NRO_SATAT has no bit: that scheme is the state where all four are clear.
// Otsikko_Talteen must have cleared them first, as this function does nothing but set bits.
void Numerointi_Talteen(HWND dialogi) {
  KisaOtsikko& o = Otsikko();  // the scheme bits were cleared with the rest of the template
  if (Rastitettu(dialogi, UUSI_NRO_SAMA)) o.LiputA |= SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
  if (Rastitettu(dialogi, UUSI_NRO_OSUUS_LOPUSSA)) o.LiputA |= SARJA_A_OSUUSNUMERO_VIIMEISENA;
  if (Rastitettu(dialogi, UUSI_NRO_SEKA)) o.LiputA |= SARJA_A_SEKANUMEROINTI;
  if (Rastitettu(dialogi, UUSI_NRO_KYMMENET)) o.LiputA |= SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA;
}

void Viestin_Asetukset(HWND dialogi) {
  KisaOtsikko& o = Otsikko();
  const int osuuksia = Kentan_Luku(dialogi, UUSI_OSUUKSIA);
  // An empty field, 0 or a negative number gives three legs.
  o.Legs = static_cast<std::uint8_t>(osuuksia < 1 ? 3 : osuuksia);
  o.LiputB = (o.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  o.LiputC |= SARJA_C_VIESTIN_SARJA;
  // The pair sprint case writes its member count after this call; in the other order the count
  // would be lost.
  o.LiputB &= ~SARJA_B_PARISPRINTIN_JASENIA_MASKI;
}

// Writes the wizard's settings into the header, the template of the classes.
void Otsikko_Talteen(HWND dialogi) {
  KisaOtsikko& o = Otsikko();
  o.ClassGroup = 0;
  o.Legs = 0;
  o.LiputC &= ~SARJA_C_VIESTIN_SARJA;
  o.LiputB &= ~SARJA_B_PARISPRINTIN_JASENIA_MASKI;
  // A relay made before leaves its team type and bib scheme in the template:
  // without this every later class would be a team class of no legs.
  if (Sarjan_Tyyppi(o) == SARJATYYPPI_VIESTIJOUKKUE) o.LiputB &= ~SARJA_B_TYYPPI_MASKI;
  o.LiputA &= ~(SARJA_A_SEKANUMEROINTI | SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA |
                SARJA_A_OSUUKSILLA_SAMAT_NUMEROT);
  const int alalaji = Valittu_Data(dialogi, UUSI_ALALAJI, o.Sporttype_Discipline);
  const int laji = Valittu_Data(dialogi, UUSI_LAJI, o.Sporttype_Family);
  // The set-up below is given the family alone, so the discipline has to be in the record already.
  o.Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
  // The fields read further down come after this call so that what the user typed wins over the
  // family's defaults.
  Alusta_Sarja_Lajille(0, laji);
  // After the reset, which would clear it.
  if (IsWindowEnabled(GetDlgItem(dialogi, UUSI_ERATASO))) Aseta_Eran_Taso(Valittu_Data(dialogi, UUSI_ERATASO, 0));
  o.Racedate_Day = static_cast<std::uint8_t>(Kentan_Luku(dialogi, UUSI_PAIVA));
  o.Racedate_Month = static_cast<std::uint8_t>(Kentan_Luku(dialogi, UUSI_KUUKAUSI));
  o.Racedate_Year = static_cast<std::uint16_t>(Kentan_Luku(dialogi, UUSI_VUOSI));
  o.Interval = static_cast<std::uint16_t>(Lue_Sekunnit_Tekstista(Kentan_Teksti(dialogi, UUSI_LAHTOVALI, 20).c_str()));
  const std::string yhtaaikaa = Kentan_Teksti(dialogi, UUSI_YHTAAIKAA, 20);
  // An empty field keeps the number the family set-up gave; the interval above has no such
  // exception.
  if (!yhtaaikaa.empty()) o.Parallel = static_cast<std::uint16_t>(std::atoi(yhtaaikaa.c_str()));
  const std::string tyyli = Kentan_Teksti(dialogi, UUSI_TYYLI, 3);
  // Always fills all three characters: "C" is stored as C and two blanks. The unsigned type keeps
  // letters above 127, such as Ä, from counting as negative and being blanked as control
  // characters.
  for (int i = 0; i < 3; ++i) {
    const unsigned char m = i < static_cast<int>(tyyli.size()) ? static_cast<unsigned char>(tyyli[static_cast<std::size_t>(i)]) : ' ';
    o.Technique[i] = m < ' ' ? ' ' : static_cast<char>(m);
  }
  o.Fee = Kentan_Desimaali(dialogi, UUSI_MAKSU);
  o.LateFee = Kentan_Desimaali(dialogi, UUSI_JALKIMAKSU);
  // Reset for each round, so a choice made for an earlier discipline does not carry over to the
  // next set of classes.
  erat_ilman_finaalia = 0;
  o.LiputD |= SARJA_D_OMA_FINAALI;
  if (!Rastitettu(dialogi, UUSI_ERILLAAN)) o.LiputD &= ~SARJA_D_OMA_FINAALI;

  switch (alalaji) {
    case ALALAJI_SPRINTTI:
    case ALALAJI_XCX: {
      erat_ilman_finaalia = 1;
      o.LiputA |= SARJA_A_ERAMUOTOINEN;
      // The default -1 tells "nothing selected" apart from a real level 0; the former becomes the
      // qualification level.
      const int taso = Valittu_Data(dialogi, UUSI_ERATASO, -1);
      Aseta_Eran_Taso(taso < 0 ? ERATASO_KARSINTA : taso);
      break;
    }
    case ALALAJI_VIESTI:
      Viestin_Asetukset(dialogi);
      Numerointi_Talteen(dialogi);
      break;
    case ALALAJI_PARISPRINTTI: {
      Viestin_Asetukset(dialogi);
      const int jasenia = Kentan_Luku(dialogi, UUSI_PARISPRINTTI);
      // Outside 1 to 5 the member bits stay 0, as Viestin_Asetukset left them, and this case does
      // not set the heat form.
      if (jasenia >= 1 && jasenia <= 5) {
        o.LiputB |= static_cast<std::uint32_t>(jasenia) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
        o.LiputA |= SARJA_A_ERAMUOTOINEN;
        // Holds when each member has one leg in a qualification: 2 members with 2 legs qualify, 2
        // members with 6 legs do not.
        if (o.Legs == jasenia && Sarjan_Eran_Taso(o) == ERATASO_KARSINTA) o.LiputC |= SARJA_C_OSUUDET_ERILLAAN;
      }
      Numerointi_Talteen(dialogi);
      break;
    }
    case ALALAJI_MONIERAINEN: {
      // When ticked, Perusta_Kilpailun_Sarja stops after the heats, makes no "_FA" class and marks
      // the total as a qualification.
      erat_ilman_finaalia = Rastitettu(dialogi, UUSI_FINAALIERIA) ? 1 : 0;
      o.LiputB |= SARJA_B_YHDEN_TULOS;
      // The four bits hold at most 15: a larger one would wrap round to a small one.
      const int sija = std::min(Kentan_Luku(dialogi, UUSI_RATKAISEVA_SIJA), 15);
      // An empty field or 0 gives place 2, and 20 is stored as 15.
      o.LiputC = (o.LiputC & ~SARJA_C_MAARAAVA_SIJA_MASKI) |
                 ((static_cast<std::uint32_t>(sija < 1 ? 2 : sija) << SARJA_C_MAARAAVA_SIJA_SIIRTO) &
                  SARJA_C_MAARAAVA_SIJA_MASKI);
      // Stays 0 when UUSI_SPORTID is chosen, the one button of the group not tested below.
      int kohdistus = 0;
      if (Rastitettu(dialogi, UUSI_FISKOODI)) kohdistus = 1;
      if (Rastitettu(dialogi, UUSI_NUMERO)) kohdistus = 2;
      if (Rastitettu(dialogi, UUSI_NIMI_KOHDISTUS)) kohdistus = 3;
      o.LiputB = (o.LiputB & ~SARJA_B_YKSILON_KOHDISTUS_MASKI) |
                 (static_cast<std::uint32_t>(kohdistus) << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
      break;
    }
    default:
      break;
  }
}

// Stores the settings once, then handles the ages one by one. SendMessage returns when the dialog
// has finished with the message, so the classes of one age exist before the next age starts.
void Perusta_Rastitut(HWND dialogi) {
  Otsikko_Talteen(dialogi);
  const KisaOtsikko& o = Otsikko();
  // A family of 2 with discipline 6 gives 0x00020006, which Perusta_Kilpailun_Sarja splits again
  // with a shift and a mask.
  const LPARAM tyyppi = static_cast<LPARAM>((static_cast<std::uint32_t>(o.Sporttype_Family) << 16) |
                                            o.Sporttype_Discipline);
  SendDlgItemMessage(dialogi, UUSI_LISTA, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < UUSI_IKARUUTUJA; ++i) {
    if (!Rastitettu(dialogi, Uuden_Kilpailun_Ikaruutu(i))) continue;
    // The age travels in the high word, where a control's message has its notification code.
    SendMessage(dialogi, WM_COMMAND, MAKEWPARAM(UUSI_IKAKOMENTO, Uuden_Kilpailun_Ika(i)), tyyppi);
  }
}

// The classes of one age, women first.
void Perusta_Ikaluokka(HWND dialogi, int ika, LPARAM tyyppi) {
  KisaOtsikko& o = Otsikko();
  // The suffix is kept short because the whole code, with prefix and age, must fit in 8
  // characters; a longer one is refused with -1.
  const std::string paate = Kentan_Teksti(dialogi, UUSI_PAATE, 4);
  const bool metreina = Rastitettu(dialogi, UUSI_METREINA);
  if (metreina)
    o.LiputA |= SARJA_A_MATKAT_METREINA;
  else
    o.LiputA &= ~SARJA_A_MATKAT_METREINA;
  const double matka = Kentan_Desimaali(dialogi, UUSI_MATKA);
  // The small addition makes up for binary rounding before the fraction is cut off: 1.005 km times
  // 1000 comes out just below 1005 and would otherwise be stored as 1004.
  const double metrit = metreina ? matka : matka * 1000.0 + 0.0005;
  // Negative and too large values become 0, as does a result that is not a number, since it fails
  // both comparisons. Converting such values directly would be undefined.
  o.Distance = metrit >= 0 && metrit < 4294967295.0 ? static_cast<std::uint32_t>(metrit) : 0;
  o.LiputC |= SARJA_C_MATKA_METREINA;
  const int lahtoja = Kentan_Luku(dialogi, UUSI_OSALAHTOJA);
  const auto laji = static_cast<std::uint32_t>(tyyppi);
  // A negative count turned straight into an unsigned one would become huge: -1 would be
  // 4294967295 heats.
  const auto lahtoja_u = static_cast<std::uint32_t>(lahtoja < 0 ? 0 : lahtoja);
  const auto ika16 = static_cast<std::int16_t>(ika);
  // The three boxes are independent, so one age can give classes for women, men and the typed
  // prefix in one go. With an empty suffix and a discipline that has no fixed one, age 35 gives
  // N35 here and age 21 gives NYL.
  if (Rastitettu(dialogi, UUSI_NAISET))
    Perusta_Kilpailun_Sarja(ika16, "N", paate.c_str(), laji, lahtoja_u, dialogi, UUSI_LISTA, erat_ilman_finaalia);
  if (Rastitettu(dialogi, UUSI_MIEHET))
    Perusta_Kilpailun_Sarja(ika16, "M", paate.c_str(), laji, lahtoja_u, dialogi, UUSI_LISTA, erat_ilman_finaalia);
  if (Rastitettu(dialogi, UUSI_VALITTU)) {
    const std::string etuliite = Kentan_Teksti(dialogi, UUSI_ETULIITE, 2);
    if (etuliite.empty())
      Lisaa_Riville(dialogi, "Etukirjain puuttuu");
    else
      Perusta_Kilpailun_Sarja(ika16, etuliite.c_str(), paate.c_str(), laji, lahtoja_u, dialogi, UUSI_LISTA,
                              erat_ilman_finaalia);
  }
}

// Leading and trailing blanks dropped.
std::string Ilman_Valeja(const std::string& teksti) {
  // Only the space character counts as a blank. In "  KISA " the first letter is at 2 and the last
  // at 5, so 4 characters are kept; text of blanks alone gives an empty string.
  const std::size_t alku = teksti.find_first_not_of(' ');
  if (alku == std::string::npos) return {};
  return teksti.substr(alku, teksti.find_last_not_of(' ') - alku + 1);
}

// A code or name under two characters leaves the dialog open with a line in the list. Both texts
// are already in the header when the name is checked, so a refused name is still stored there.
void Valmis(HWND dialogi) {
  std::string tunnus = Ilman_Valeja(Kentan_Teksti(dialogi, UUSI_TUNNUS, 8));
  if (tunnus.size() < 2) {
    Lisaa_Riville(dialogi, "Kisan tunnus puuttuu");
    return;
  }
  // Codes are kept in capitals, as Muodosta_Koodi also does for the classes.
  for (char& m : tunnus) m = Isoksi(m);
  KisaOtsikko& o = Otsikko();
  Kopioi_Teksti_Kenttaan(o.Class, tunnus.c_str(), sizeof o.Class);
  const std::string nimi = Kentan_Teksti(dialogi, UUSI_NIMI, 40);
  Kopioi_Teksti_Kenttaan(o.Classname, nimi.c_str(), sizeof o.Classname);
  if (nimi.size() < 2) {
    Lisaa_Riville(dialogi, "Kisan nimi puuttuu");
    return;
  }
  EndDialog(dialogi, 1);
}

}  // namespace

// Makes no range check: the index must be from 0 to UUSI_IKARUUTUJA - 1, or the id belongs to some
// other control.
int Uuden_Kilpailun_Ikaruutu(int indeksi) { return IKARUUTU_ALKU + indeksi; }

// An index outside the table gives 0, which is not an age in it.
int Uuden_Kilpailun_Ika(int indeksi) {
  return indeksi >= 0 && indeksi < static_cast<int>(std::size(iat)) ? iat[indeksi] : 0;
}

INT_PTR DlgUusiKilpailu(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // All the other handlers work on record 0, so without a table the dialog closes before any
      // of them can run.
      if (sarjat == nullptr) {
        EndDialog(dialogi, 1);
        return TRUE;
      }
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      switch (id) {
        case UUSI_LAJI:
          // Other notifications, such as the list being opened, must not get through: Laji_Valittu
          // runs the family set-up on the header and would overwrite its values.
          if (ilmoitus == CBN_SELCHANGE) Laji_Valittu(dialogi);
          return TRUE;
        case UUSI_ALALAJI:
          if (ilmoitus == CBN_SELCHANGE) Alalaji_Valittu(dialogi);
          return TRUE;
        case UUSI_PERUSTA:
          if (ilmoitus == BN_CLICKED) Perusta_Rastitut(dialogi);
          return TRUE;
        case UUSI_IKAKOMENTO:
          // For this command `ilmoitus` is the age and lParam the packed family and discipline,
          // both put there by Perusta_Rastitut.
          Perusta_Ikaluokka(dialogi, ilmoitus, lParam);
          return TRUE;
        case UUSI_RASTIT_POIS:
          if (ilmoitus == BN_CLICKED)
            for (int i = 0; i < UUSI_IKARUUTUJA; ++i) Rastita(dialogi, Uuden_Kilpailun_Ikaruutu(i), false);
          return TRUE;
        case IDOK:
          if (ilmoitus == BN_CLICKED) Valmis(dialogi);
          return TRUE;
        // Cancelling undoes nothing: changes already made to the header and classes already
        // created remain. The dialog's result is 1 here as well as after OK, so it does not show
        // which way the user left.
        case IDCANCEL:
          EndDialog(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 1);
      return TRUE;
    default:
      return FALSE;
  }
}
