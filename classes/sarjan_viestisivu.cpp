/*
 * Runs the class sheet's page where a class is made an individual, a relay leg or a relay team
 * class, and where its leg numbering is chosen. Activating the page fills the controls from the
 * record behind Arkin_Sarja, and applying it writes them back. Picking leg classes, however,
 * changes the class records at once. Team and leg classes are tied by a shared nonzero RelayGroup,
 * and Legnumber orders the legs within it. Other classes are passed to Muista_Muutettava_Sarja
 * before they are changed, so that the sheet can undo or send them.
 */
#include "classes/sarjan_viestisivu.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "splits/valiaikapisteet.h"

namespace {

// Stored when the typed leg count is outside the accepted range.
constexpr int OLETUSOSUUDET = 4;
// Also the size of the leg table in Tayta_Osuussarjat_Jarjestyksessa, so leg numbers there run up
// to 19.
constexpr int ENINTAAN_OSUUKSIA = 20;
// The selection dialog with a list instead of a grid from this many classes on.
constexpr int LISTAAN_SARJOJA = 100;
// One choice of numbering spread over four bits. Saving clears them together before setting at
// most one, so an old choice can't linger beside the new one.
constexpr std::uint32_t NUMEROINTI_BITIT = SARJA_A_SEKANUMEROINTI | SARJA_A_OSUUSNUMERO_VIIMEISENA |
                                           SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA | SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
// A pair sprint's mark in flag word A (shared with the heat-class bit).
constexpr std::uint32_t SARJA_A_PARISPRINTTI = 1u << 26;

// Replaces just the type bits of LiputB. The type must already stand at its place within the mask,
// since it is not shifted here.
void Aseta_Sarjatyyppi(Sarja& s, int tyyppi) {
  s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
}

// The number at the start of the field (its first five characters).
int Kentan_Luku(HWND sivu, int id) {
  // Five characters and the terminator. An empty or non-numeric field gives 0, which the callers
  // treat as nothing typed.
  char teksti[6] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return std::atoi(teksti);
}

// Legs typed for a team class as they are stored.
int Osuuksia_Tallennettavaksi(HWND sivu) {
  // Saving has already refused a team class with fewer than two legs, so there the default
  // replaces counts that are too large: 25 typed is stored as 4.
  const int osuuksia = Kentan_Luku(sivu, VIESTI_OSUUKSIA);
  return osuuksia <= 0 || osuuksia > ENINTAAN_OSUUKSIA ? OLETUSOSUUDET : osuuksia;
}

// Athletes per team of a pair sprint typed, 0 when it is no pair sprint.
int Parin_Jasenia(HWND sivu) {
  // Anything outside 1-4 counts as no pair sprint: 5 typed gives 0, and the class is saved as an
  // ordinary relay.
  const int jasenia = Kentan_Luku(sivu, VIESTI_PARIN_JASENET);
  return jasenia >= 1 && jasenia <= 4 ? jasenia : 0;
}

// Every member of a pair sprint runs as many legs; at least one round.
int Parisprintin_Osuudet(int osuuksia, int jasenia) {
  // Rounds down to full rounds, then up to one round if nothing is left. With 2 members 7 legs
  // become 6; with 4 members 3 legs first become 0 and then 4.
  if (jasenia <= 0) return osuuksia;
  osuuksia -= osuuksia % jasenia;
  return osuuksia < jasenia ? jasenia : osuuksia;
}

// Controls for the chosen kind of class, from the record's values.
void Nayta_Laji(HWND sivu, int radio, bool kokoa_valiajat) {
  // Filling the page passes true for kokoa_valiajat; a click on a radio button passes false, so
  // trying out the kinds doesn't collect the split points again. A click also shows the record's
  // leg data anew in place of what was typed.
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;
  CheckRadioButton(sivu, VIESTI_YKSILO, VIESTI_JOUKKUE, radio);
  if (radio == VIESTI_JOUKKUE) {
    Nayta(sivu, VIESTI_PARIN_OTSIKKO, true);
    Nayta(sivu, VIESTI_PARIN_JASENET, true);
    Nayta(sivu, VIESTI_OSUUSNUMERO, false);
    Salli(sivu, VIESTI_OSUUKSIA, true);
    Salli(sivu, VIESTI_OSUUSSARJAT, true);
    Salli(sivu, VIESTI_VIESTISARJA, false);
    if (kokoa_valiajat) Kokoa_Viestin_Valiaikapisteet(sarja, 1);
    SetDlgItemInt(sivu, VIESTI_OSUUKSIA, s.Legs, FALSE);
    // The member field is emptied for an ordinary relay because an empty field reads back as 0,
    // and saving then sets no pair-sprint marks.
    if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI)
      SetDlgItemInt(sivu, VIESTI_PARIN_JASENET, static_cast<UINT>(Parisprintin_Jasenia(s)), FALSE);
    else
      SetDlgItemText(sivu, VIESTI_PARIN_JASENET, "");
    Tayta_Osuussarjat_Jarjestyksessa(sarja, sivu, VIESTI_OSUUSLISTA);
  } else if (radio == VIESTI_OSUUS) {
    Nayta(sivu, VIESTI_PARIN_OTSIKKO, false);
    Nayta(sivu, VIESTI_PARIN_JASENET, false);
    Nayta(sivu, VIESTI_OSUUSNUMERO, true);
    Salli(sivu, VIESTI_OSUUKSIA, false);
    Salli(sivu, VIESTI_OSUUSSARJAT, false);
    Salli(sivu, VIESTI_VIESTISARJA, true);
    // A leg class is stored with Legs 0, so the count shown is taken from the relay's team class.
    const int joukkue = Hae_Osuuden_Sarja(sarja, 0);
    if (joukkue > 0) SetDlgItemInt(sivu, VIESTI_OSUUKSIA, sarjat[joukkue].Legs, FALSE);
    // A class not yet in a relay gets the relays to choose from, "(ei)" chosen.
    Tayta_Sarjavalinta(GetDlgItem(sivu, VIESTI_VIESTISARJA), joukkue > 0 ? joukkue : 0, SUODATIN_EI_YKSILOSARJOJA,
                       nullptr);
    Tayta_Viestiryhman_Osuussarjat(sarja, sivu, VIESTI_OSUUSLISTA);
    SetDlgItemInt(sivu, VIESTI_OSUUSNUMERO, s.Legnumber, FALSE);
  } else {
    Nayta(sivu, VIESTI_OSUUSNUMERO, false);
    Nayta(sivu, VIESTI_PARIN_JASENET, false);
    Nayta(sivu, VIESTI_PARIN_OTSIKKO, false);
    Salli(sivu, VIESTI_OSUUSSARJAT, false);
    Salli(sivu, VIESTI_OSUUKSIA, false);
    Salli(sivu, VIESTI_VIESTISARJA, false);
  }
}

void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_VIESTI;
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  // The record may hold several numbering bits, but one button can be shown: the first match in
  // this order wins. With no bit set, the leg number comes first.
  int numerointi = VIESTI_NRO_OSUUS_ENSIN;
  if (s.LiputA & SARJA_A_OSUUKSILLA_SAMAT_NUMEROT)
    numerointi = VIESTI_NRO_SAMA;
  else if (s.LiputA & SARJA_A_OSUUSNUMERO_VIIMEISENA)
    numerointi = VIESTI_NRO_OSUUS_VIIMEISENA;
  else if (s.LiputA & SARJA_A_SEKANUMEROINTI)
    numerointi = VIESTI_NRO_SEKALAISET;
  else if (s.LiputA & SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA)
    numerointi = VIESTI_NRO_ANKKURI;
  CheckRadioButton(sivu, VIESTI_NRO_OSUUS_ENSIN, VIESTI_NRO_ANKKURI, numerointi);

  const int tyyppi = Sarjan_Tyyppi(s);
  Nayta_Laji(sivu,
             tyyppi == SARJATYYPPI_VIESTIJOUKKUE ? VIESTI_JOUKKUE
             : tyyppi == SARJATYYPPI_OSUUS       ? VIESTI_OSUUS
                                                 : VIESTI_YKSILO,
             true);
  Nayta_Valinta(sivu, VIESTI_AIKOJEN_SUMMA, (s.LiputC & SARJA_C_OSUUDET_ERILLAAN) != 0);
  Nayta_Valinta(sivu, VIESTI_KAPULA, (s.LiputD & SARJA_D_TUNNISTIN_VIESTIKAPULANA) != 0);
  Nayta_Valinta(sivu, VIESTI_YHTEISLAHDOT, (s.LiputA & SARJA_A_YHTEISLAHTOJA) != 0);
  // Must come last: setting the edits above sends EN_CHANGE, which Komento turns into a changed
  // mark on the page.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// Tells the operator as well as testing, so each call that returns true has shown the message box.
// Only a team class needs the count, and a single leg is refused too.
bool Osuuksia_Puuttuu(HWND sivu) {
  if (!Valittu(sivu, VIESTI_JOUKKUE) || Kentan_Luku(sivu, VIESTI_OSUUKSIA) >= 2) return false;
  MessageBox(sivu, "Osuuksien määrä puuttuu", "Virhe", MB_OK);
  return true;
}

// The classes the operator picks become the relay's leg classes under a new
// group; each gets its leg number on its own page. The sheet keeps the other
// classes as they were, to undo them on Cancel and send them on OK.
void Valitse_Osuussarjat(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const int sarja = ominaisuustila.sarja;
  // Class indexes start at 1 and must stay below MaximiSarjat, the bound of the class table.
  const int sarjoja = Sarjojen_Maara() < MaximiSarjat ? Sarjojen_Maara() : MaximiSarjat - 1;
  const std::uint16_t ryhma = sp->RelayGroup;
  // The old group number is held by value, so the test still finds the remaining members while
  // they are being cleared one by one. Group 0 means no relay and matches nothing.
  auto ryhmassa = [&](int i) { return ryhma != 0 && Sarja_Kaytossa(i) && sarjat[i].RelayGroup == ryhma; };

  // The buffer carries the current members into the dialog and is read again as the selection
  // afterwards. Even with every class picked, two end marks remain.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(sarjoja) + 2, SVALINTA_LOPPU);
  std::size_t n = 0;
  for (int i = 1; i <= sarjoja; ++i)
    if (ryhmassa(i)) valitut[n++] = static_cast<std::int16_t>(i);
  const bool listaan = sarjoja >= LISTAAN_SARJOJA;
  const INT_PTR tulos = DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", sivu,
                                       listaan ? DlgValintaListaan : DlgValintaBoxit,
                                       reinterpret_cast<LPARAM>(valitut.data()));
  // A negative result leaves before any record is touched, so the old group stays whole.
  if (tulos < 0) return;

  auto muutettava = [](int i) -> Sarja& {
    Muista_Muutettava_Sarja(i);
    return sarjat[i];
  };
  // Old members leave the group first. Those picked again then have group 0 and raise no question
  // below; only classes of some other relay do.
  for (int i = 1; i <= sarjoja; ++i)
    if (ryhmassa(i)) muutettava(i).RelayGroup = 0;
  const auto uusi = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
  sp->RelayGroup = uusi;
  for (std::size_t k = 0; k < valitut.size() && valitut[k] > 0; ++k) {
    const int i = valitut[k];
    if (i > sarjoja || !Sarja_Kaytossa(i)) continue;
    if (i != sarja && sarjat[i].RelayGroup != 0) {
      const std::string teksti =
          "Sarja " + Kentan_Teksti(sarjat[i].Class, sizeof sarjat[i].Class) + " kuuluu jo toiseen viestiryhmään";
      // Yes leaves the class in its present relay and goes on to the next one; No moves it here.
      if (MessageBox(sivu, teksti.c_str(), "Annetaan olla siellä?", MB_YESNO) == IDYES) continue;
    }
    Sarja& s = muutettava(i);
    s.RelayGroup = uusi;
    Aseta_Sarjatyyppi(s, SARJATYYPPI_OSUUS);
    // The leg count belongs to the team class, so a leg class carries none.
    s.Legs = 0;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
  }
  Tayta_Viestiryhman_Osuussarjat(static_cast<std::int16_t>(sarja), sivu, VIESTI_OSUUSLISTA);
}

void Komento(HWND sivu, int id, int ilmoitus) {
  switch (id) {
    case VIESTI_YKSILO:
    case VIESTI_OSUUS:
    case VIESTI_JOUKKUE:
      // The control's id doubles as the kind of class that Nayta_Laji expects.
      if (ilmoitus == BN_CLICKED) Nayta_Laji(sivu, id, false);
      break;
    case VIESTI_OSUUSSARJAT:
      if (ilmoitus == BN_CLICKED) Valitse_Osuussarjat(sivu);
      break;
    default:
      break;
  }
  if (ilmoitus == BN_CLICKED || ilmoitus == EN_CHANGE || ilmoitus == CBN_SELCHANGE)
    PropSheet_Changed(GetParent(sivu), sivu);
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return PSNRET_NOERROR;
  // Checked before the first write, so a refused page leaves the record as it was.
  if (Osuuksia_Puuttuu(sivu)) return PSNRET_INVALID;  // brought into view to be fixed
  Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;

  // A bit 26 is also the heat-class mark: it goes only with the pair sprint
  // that set it, so that a heat class keeps it.
  if (Parisprintin_Jasenia(s) > 0) s.LiputA &= ~SARJA_A_PARISPRINTTI;
  s.LiputA &= ~NUMEROINTI_BITIT;
  // Cleared only after the pair-sprint test above, which asks the record for its member count.
  s.LiputB &= ~SARJA_B_PARISPRINTIN_JASENIA_MASKI;
  // Both are reset here and each kind sets its own: a team class Legs, a leg class Legnumber, an
  // individual class neither.
  s.Legnumber = 0;
  s.Legs = 0;

  if (Valittu(sivu, VIESTI_JOUKKUE)) {
    int osuuksia = Osuuksia_Tallennettavaksi(sivu);
    Aseta_Sarjatyyppi(s, SARJATYYPPI_VIESTIJOUKKUE);
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    const int jasenia = Parin_Jasenia(sivu);
    if (jasenia > 0) {
      // The count is fitted to the members before it is stored: 5 legs with 2 members are saved as
      // 4.
      osuuksia = Parisprintin_Osuudet(osuuksia, jasenia);
      s.LiputB |= static_cast<std::uint32_t>(jasenia) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
      s.LiputA |= SARJA_A_PARISPRINTTI;
      s.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
    }
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // An existing group is kept, since a new number would cut the leg classes off from their team.
    if (s.RelayGroup == 0) s.RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
  } else if (Valittu(sivu, VIESTI_OSUUS)) {
    const int osuus = Kentan_Luku(sivu, VIESTI_OSUUSNUMERO);
    // Limited before the cast to a byte, where 300 would otherwise wrap to 44.
    s.Legnumber = static_cast<std::uint8_t>(osuus < 0 ? 0 : osuus > 255 ? 255 : osuus);
    s.LiputC &= ~SARJA_C_VIESTIN_SARJA;
    Aseta_Sarjatyyppi(s, SARJATYYPPI_OSUUS);
    const int joukkue = IsWindowEnabled(GetDlgItem(sivu, VIESTI_VIESTISARJA))
                            ? Valitun_Kohteen_Data(GetDlgItem(sivu, VIESTI_VIESTISARJA))
                            : -1;
    if (joukkue > 0 && joukkue < MaximiSarjat) {
      // A relay without a group gets one first; copying its 0 would tie the leg to nothing.
      if (sarjat[joukkue].RelayGroup == 0) {
        // Another class changes: the sheet undoes it on Cancel, sends it on OK.
        Muista_Muutettava_Sarja(joukkue);
        sarjat[joukkue].RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
      }
      if (joukkue != sarja) s.RelayGroup = sarjat[joukkue].RelayGroup;
    }
  } else {
    s.LiputC &= ~SARJA_C_VIESTIN_SARJA;
    Aseta_Sarjatyyppi(s, SARJATYYPPI_NORMAALI);
  }

  // When none of these is chosen, no bit is set, which Tayta_Sivu shows as leg number first.
  if (Valittu(sivu, VIESTI_NRO_SAMA))
    s.LiputA |= SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
  else if (Valittu(sivu, VIESTI_NRO_OSUUS_VIIMEISENA))
    s.LiputA |= SARJA_A_OSUUSNUMERO_VIIMEISENA;
  else if (Valittu(sivu, VIESTI_NRO_SEKALAISET))
    s.LiputA |= SARJA_A_SEKANUMEROINTI;
  else if (Valittu(sivu, VIESTI_NRO_ANKKURI))
    s.LiputA |= SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA;

  s.LiputC = Lippu(s.LiputC, SARJA_C_OSUUDET_ERILLAAN, Valittu(sivu, VIESTI_AIKOJEN_SUMMA));
  s.LiputD = Lippu(s.LiputD, SARJA_D_TUNNISTIN_VIESTIKAPULANA, Valittu(sivu, VIESTI_KAPULA));
  s.LiputA = Lippu(s.LiputA, SARJA_A_YHTEISLAHTOJA, Valittu(sivu, VIESTI_YHTEISLAHDOT));
  return PSNRET_NOERROR;
}

LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_KILLACTIVE:
      // TRUE keeps the operator on the page until the leg count is given.
      return Osuuksia_Puuttuu(sivu) ? TRUE : FALSE;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    default:
      return FALSE;
  }
}

}  // namespace

// Returns 0 when the list was filled, or emptied for a class without a group. Failures are
// negative and leave the list untouched: -1 for a bad class or no legs, -2 for 16 or more stored
// legs, -3 for a count past the leg table, which can come from Anna_Osuuksien_Maara.
std::int32_t Tayta_Osuussarjat_Jarjestyksessa(std::int16_t sarja, HWND dialogi, int lista_id) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return -1;
  const Sarja& s = sarjat[sarja];
  int osuuksia = s.Legs;
  if (osuuksia >= 16) return -2;
  if (osuuksia == 0) osuuksia = Anna_Osuuksien_Maara(sarja);
  if (osuuksia == 0) return -1;
  if (osuuksia >= ENINTAAN_OSUUKSIA) return -3;
  HWND lista = GetDlgItem(dialogi, lista_id);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  if (s.RelayGroup == 0) return 0;

  int paikat[ENINTAAN_OSUUKSIA];
  // Indexed by leg number, with -1 for a leg that has no class.
  for (int& p : paikat) p = -1;
  paikat[0] = sarja;
  int suurin = 0;
  for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
    const Sarja& k = sarjat[i];
    // The leg number is used as an index next, so one past the table must be skipped here.
    if (k.Seqno < 1 || k.RelayGroup != s.RelayGroup || k.Legnumber >= ENINTAAN_OSUUKSIA) continue;
    // If two classes claim the same leg, the later one in the class table replaces the earlier,
    // and one row is shown.
    paikat[k.Legnumber] = i;
    if (k.Legnumber > suurin) suurin = k.Legnumber;
  }
  // Starts from 1, so the class itself and members without a leg number, all in slot 0, are not
  // listed. Gaps are passed over: legs 1 and 3 give two rows.
  for (int osuus = 1; osuus <= suurin; ++osuus) {
    if (paikat[osuus] < 0) continue;
    char koodi[sizeof s.Class + 1];
    const int pituus = Kentta_Tekstiksi(koodi, sarjat[paikat[osuus]].Class, sizeof s.Class);
    koodi[pituus > 0 ? pituus : 0] = '\0';
    const LRESULT rivi = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi));
    // The row carries its class index. A negative row is the list box's error code and must not be
    // used as a position.
    if (rivi >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(rivi), paikat[osuus]);
  }
  return 0;
}

INT_PTR DlgSarjanViestiTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure can't return the answer to a notification directly: it goes through
      // DWLP_MSGRESULT, and TRUE tells the sheet to read it there.
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)->code));
      return TRUE;
    default:
      return FALSE;
  }
}
