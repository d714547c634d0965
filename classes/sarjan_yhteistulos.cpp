/*
 * Runs the property sheet page that sets how a class's result is built from other results. Showing
 * the page fills the controls from the class record, and applying or leaving it reads them back
 * into the same record; both depend on the class type and the heat flag, so the two switches must
 * be changed together. The part class button works differently: it writes the links into the class
 * records at once, remembering each other class first so that the sheet can undo or send it. The
 * fill, save and selection steps take the class from Arkin_Sarja and do nothing to it when that
 * gives null.
 */
#include "classes/sarjan_yhteistulos.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"

namespace {

constexpr const char* MAARAN_OTSIKKO = "Summattavien urheilijoiden tai osatulosten kokonaismäärä";
constexpr const char* YHDEN_TULOS_OTSIKKO = "Ei summaa, vain yhden urheilijan tulos,";
constexpr const char* SIJAN_OTSIKKO = "jonka sija joukkueessa on:";
// The selection dialog with a list instead of a grid from this many classes on.
constexpr int LISTAAN_SARJOJA = 100;

// The mask is given in its place in the word, not shifted down: word 0xA5, mask 0xF0 and shift 4
// give 0xA.
std::uint32_t Kentta(std::uint32_t sana, std::uint32_t maski, int siirto) { return (sana & maski) >> siirto; }
// Replaces one field and keeps the other bits: 0xA5 with mask 0xF0, shift 4 and value 3 becomes
// 0x35. Bits of the value that fall outside the mask are dropped silently, so callers limit the
// value first.
std::uint32_t Aseta(std::uint32_t sana, std::uint32_t maski, int siirto, int arvo) {
  return (sana & ~maski) | ((static_cast<std::uint32_t>(arvo) << siirto) & maski);
}

// The code chosen in the combo box; -1 when it has none (a box this class
// type does not fill), so the field keeps its value.
int Valittu_Koodi(HWND sivu, int id) {
  const int koodi = Valitun_Kohteen_Data(GetDlgItem(sivu, id));
  // A number over 15 is refused here instead of being cut by the mask in Aseta, which would store
  // a different code.
  return koodi >= 0 && koodi <= 15 ? koodi : -1;
}
// (The flag words are unaligned in the packed record: passed by value.)
std::uint32_t Koodi_Sanaan(HWND sivu, int id, std::uint32_t sana, std::uint32_t maski, int siirto) {
  const int koodi = Valittu_Koodi(sivu, id);
  return koodi >= 0 ? Aseta(sana, maski, siirto, koodi) : sana;
}

// Decides which link ties the part classes to this class: true means their SumClass holds this
// class's Cluniqid, false means that they share its ClassGroup.
bool Summattava(const Sarja& s) {
  const int tyyppi = Sarjan_Tyyppi(s);
  return tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS;
}

// The count field of a total: its Teamsize, or the number of part classes
// listed when that is 0.
void Nayta_Maara(HWND sivu, const Sarja& s, bool osasarjoista) {
  // The list box must be filled before the call when its rows are to be counted: Teamsize 0 with
  // five rows shows 5, while Teamsize 3 shows 3 whatever the list holds.
  int maara = s.Teamsize;
  if (maara == 0 && osasarjoista)
    maara = static_cast<int>(SendDlgItemMessage(sivu, YHTEIS_OSASARJAT, LB_GETCOUNT, 0, 0));
  // LB_GETCOUNT answers LB_ERR (-1) on failure, which is shown as 0.
  SetDlgItemInt(sivu, YHTEIS_MAARA, static_cast<UINT>(maara < 0 ? 0 : maara), FALSE);
}

// Common setup for heat classes of the individual, leg and relay team types: the list shows the
// classes of the same heat group, and the button edits that group.
void Eraryhma_Kaytossa(HWND sivu, std::int16_t sarja, const Sarja& s) {
  SetDlgItemText(sivu, YHTEIS_VALITSE, "Eristä kokonaistulos");
  Salli(sivu, YHTEIS_VALITSE, true);
  Salli(sivu, YHTEIS_OSASARJAT, true);
  Tayta_Eraryhman_Sarjat(sarja, sivu, YHTEIS_OSASARJAT);
  Tayta_Yksilokohdistukset(GetDlgItem(sivu, YHTEIS_YKSILON_KOHDISTUS), Sarjan_Yksilon_Kohdistus(s));
}

// Runs each time the page becomes active, not just once, because other pages can change the type
// and flags it depends on. Defaults are set first and the type switch then overrides them, so a
// type that sets nothing keeps the defaults.
void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_PISTEET;
  const Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) {
    PropSheet_UnChanged(GetParent(sivu), sivu);
    return;
  }
  const Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;
  // Not every type fills the list below, so rows from an earlier visit must be removed here.
  SendDlgItemMessage(sivu, YHTEIS_OSASARJAT, LB_RESETCONTENT, 0, 0);
  SetDlgItemText(sivu, YHTEIS_VALITSE, "(ei)");
  // The type may have changed on another page since the last visit.
  SetDlgItemText(sivu, YHTEIS_YHDEN_TULOS, YHDEN_TULOS_OTSIKKO);
  SetDlgItemText(sivu, YHTEIS_SIJAN_OTSIKKO, SIJAN_OTSIKKO);

  const bool seurat = (s.LiputA & SARJA_A_SEURATULOKSET) != 0;
  // The club boxes are filled even when club scoring is off, because ticking it later only enables
  // them and does not fill them.
  Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_SEURAN_SUMMAUS),
                     static_cast<int>(Kentta(s.LiputC, SARJA_C_SEURAN_AIKASUMMAUS_MASKI, SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO)));
  Tayta_Joukkuekohdistukset(GetDlgItem(sivu, YHTEIS_SEURAN_KOHDISTUS),
                            static_cast<int>(Kentta(s.LiputC, SARJA_C_SEURAN_KOHDISTUS_MASKI, SARJA_C_SEURAN_KOHDISTUS_SIIRTO)));
  Nayta_Valinta(sivu, YHTEIS_SEURAKILPAILU, seurat);
  for (int id : {YHTEIS_SEURAN_SUMMAUS, YHTEIS_SEURAN_KOHDISTUS, YHTEIS_SEURAN_MAARA}) Salli(sivu, id, seurat);
  // Teamsize is shown both here and in YHTEIS_MAARA; Tallenna_Sivu decides which of the two is
  // read back.
  SetDlgItemInt(sivu, YHTEIS_SEURAN_MAARA, s.Teamsize, FALSE);

  SetDlgItemText(sivu, YHTEIS_MAARAN_OTSIKKO,
                 s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA ? "Tarvittava Jaardimäärä (ennuste)" : MAARAN_OTSIKKO);
  Nayta_Maara(sivu, s, false);

  const bool erat = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  const int summaus = Sarjan_Summauskoodi(s);
  switch (Sarjan_Tyyppi(s)) {
    case SARJATYYPPI_NORMAALI:
    case SARJATYYPPI_OSUUS:
      // An individual or leg class has part classes to choose only in heat form; otherwise the
      // button keeps its "(ei)" text and is disabled.
      if (erat) {
        Eraryhma_Kaytossa(sivu, sarja, s);
      } else {
        Salli(sivu, YHTEIS_VALITSE, false);
        Salli(sivu, YHTEIS_OSASARJAT, false);
      }
      break;
    case SARJATYYPPI_JOUKKUE:
      SetDlgItemText(sivu, YHTEIS_VALITSE, "Yhteistuloksen osasarjat");
      Salli(sivu, YHTEIS_VALITSE, true);
      Salli(sivu, YHTEIS_OSASARJAT, true);
      Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_SUMMAUS), summaus);
      Tayta_Joukkuekohdistukset(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_KOHDISTUS), Sarjan_Joukkueen_Kohdistus(s));
      SetDlgItemText(sivu, YHTEIS_YHDEN_TULOS, "Yhden tulos vain mukaan");
      SetDlgItemText(sivu, YHTEIS_SIJAN_OTSIKKO, "Sija joukkueen sisällä");
      Tayta_Joukkueen_Lahdesarjat(sarja, sivu, YHTEIS_OSASARJAT);
      Nayta_Maara(sivu, s, false);
      break;
    case SARJATYYPPI_KOKONAISTULOS:
      Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_YKSILON_SUMMAUS), summaus);
      SetDlgItemText(sivu, YHTEIS_VALITSE, "Yksilökisojen sarjat");
      Salli(sivu, YHTEIS_VALITSE, true);
      Salli(sivu, YHTEIS_OSASARJAT, true);
      Tayta_Yksilokohdistukset(GetDlgItem(sivu, YHTEIS_YKSILON_KOHDISTUS), Sarjan_Yksilon_Kohdistus(s));
      Tayta_Joukkueen_Lahdesarjat(sarja, sivu, YHTEIS_OSASARJAT);
      // Must come after the list is filled: with Teamsize 0 the number shown is the count of its
      // rows.
      Nayta_Maara(sivu, s, true);
      SetDlgItemText(sivu, YHTEIS_YHDEN_TULOS, "Vain parhaat tulokset");
      SetDlgItemText(sivu, YHTEIS_SIJAN_OTSIKKO, "ja niiden lukumäärä");
      break;
    case SARJATYYPPI_VIESTIJOUKKUE:
      if (erat) {
        Eraryhma_Kaytossa(sivu, sarja, s);
        Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_YKSILON_SUMMAUS), summaus);
        Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_SUMMAUS), summaus);
        Tayta_Joukkuekohdistukset(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_KOHDISTUS), Sarjan_Joukkueen_Kohdistus(s));
      } else {
        SetDlgItemText(sivu, YHTEIS_VALITSE, "Viestin sarjat");
        Salli(sivu, YHTEIS_VALITSE, true);
        Salli(sivu, YHTEIS_OSASARJAT, true);
        Tayta_Yksilokohdistukset(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_KOHDISTUS), Sarjan_Joukkueen_Kohdistus(s));
        Tayta_Summaustavat(GetDlgItem(sivu, YHTEIS_JOUKKUEEN_SUMMAUS), summaus);
        Tayta_Viestiryhman_Osuussarjat(sarja, sivu, YHTEIS_OSASARJAT);
      }
      break;
    case SARJATYYPPI_VIRTUAALI:
      Salli(sivu, YHTEIS_VALITSE, false);
      Salli(sivu, YHTEIS_OSASARJAT, false);
      break;
    default:
      break;
  }

  Nayta_Valinta(sivu, YHTEIS_TILA_KOPIOITUU, (s.LiputB & SARJA_B_TILA_KOPIOITUU) != 0);
  const bool yhden = (s.LiputB & SARJA_B_YHDEN_TULOS) != 0;
  Nayta_Valinta(sivu, YHTEIS_YHDEN_TULOS, yhden);
  // The place is written only when the option is on, and the field and its label are hidden
  // otherwise.
  if (yhden) SetDlgItemInt(sivu, YHTEIS_SIJA, static_cast<UINT>(Sarjan_Maaraava_Sija(s)), FALSE);
  Nayta(sivu, YHTEIS_SIJA, yhden);
  Nayta(sivu, YHTEIS_SIJAN_OTSIKKO, yhden);
  Nayta_Valinta(sivu, YHTEIS_PARIKISA, (s.LiputC & SARJA_C_PARI_TAI_RYHMAKISA) != 0);

  // The prologue options mean nothing elsewhere: hidden and cleared.
  const bool prologi = s.Sporttype_Discipline == ALALAJI_PROLOGI;
  Nayta_Valinta(sivu, YHTEIS_PYORISTETAAN, prologi && (s.LiputD & SARJA_D_TULOS_PYORISTETAAN) != 0);
  Nayta_Valinta(sivu, YHTEIS_KATKAISTAAN, prologi && (s.LiputD & SARJA_D_TULOS_KATKAISTAAN) != 0);
  Nayta_Valinta(sivu, YHTEIS_PUOLITETAAN, prologi && (s.LiputD & SARJA_D_TULOS_PUOLITETAAN) != 0);
  for (int id : {YHTEIS_PYORISTETAAN, YHTEIS_KATKAISTAAN, YHTEIS_PUOLITETAAN, YHTEIS_PROLOGI}) Nayta(sivu, id, prologi);

  // Setting the edit fields above sends EN_CHANGE, which Komento reports as a user's change.
  // Clearing the mark last keeps a freshly filled page from looking edited.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// Writes the controls back into the class record. It serves both PSN_APPLY and PSN_KILLACTIVE, so
// it has to bear being run repeatedly on the same values.
LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;

  const bool seurat = Valittu(sivu, YHTEIS_SEURAKILPAILU);
  s.LiputA = Lippu(s.LiputA, SARJA_A_SEURATULOKSET, seurat);
  if (seurat) {
    s.LiputC = Koodi_Sanaan(sivu, YHTEIS_SEURAN_KOHDISTUS, s.LiputC, SARJA_C_SEURAN_KOHDISTUS_MASKI, SARJA_C_SEURAN_KOHDISTUS_SIIRTO);
    s.LiputC = Koodi_Sanaan(sivu, YHTEIS_SEURAN_SUMMAUS, s.LiputC, SARJA_C_SEURAN_AIKASUMMAUS_MASKI,
                   SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
    // 255 is the largest number the one-byte cast keeps; 256 would turn into 0.
    s.Teamsize = static_cast<std::uint8_t>(Luku_Enintaan(sivu, YHTEIS_SEURAN_MAARA, 255));
    s.LiputA |= SARJA_A_SUMMATAAN;
  }

  // The flag and the place are cleared together first, so unticking the option also leaves place 0
  // and no old number behind.
  s.LiputB &= ~SARJA_B_YHDEN_TULOS;
  s.LiputC &= ~SARJA_C_MAARAAVA_SIJA_MASKI;
  if (Valittu(sivu, YHTEIS_YHDEN_TULOS)) {
    s.LiputB |= SARJA_B_YHDEN_TULOS;
    s.LiputC = Aseta(s.LiputC, SARJA_C_MAARAAVA_SIJA_MASKI, SARJA_C_MAARAAVA_SIJA_SIIRTO, Luku_Enintaan(sivu, YHTEIS_SIJA, 15));
  }

  const bool erat = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  // These helpers each store one field, so that a type case can list just the fields that it owns.
  // A combo box without a valid code leaves its field as it was.
  auto maara = [&] { s.Teamsize = static_cast<std::uint8_t>(Luku_Enintaan(sivu, YHTEIS_MAARA, 255)); };
  auto yksilon_kohdistus = [&] {
    s.LiputB = Koodi_Sanaan(sivu, YHTEIS_YKSILON_KOHDISTUS, s.LiputB, SARJA_B_YKSILON_KOHDISTUS_MASKI,
                   SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  };
  auto joukkueen_kohdistus = [&] {
    s.LiputB = Koodi_Sanaan(sivu, YHTEIS_JOUKKUEEN_KOHDISTUS, s.LiputB, SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI,
                   SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  };
  auto summaus = [&](int id) { s.LiputB = Koodi_Sanaan(sivu, id, s.LiputB, SARJA_B_SUMMAUS_MASKI, SARJA_B_SUMMAUS_SIIRTO); };
  switch (Sarjan_Tyyppi(s)) {
    case SARJATYYPPI_NORMAALI:
    case SARJATYYPPI_OSUUS:
      if (erat) yksilon_kohdistus();
      summaus(YHTEIS_YKSILON_SUMMAUS);
      // With club scoring on, Teamsize was already taken from the club's own field above, and the
      // general count must not overwrite it.
      if (!seurat) maara();
      break;
    case SARJATYYPPI_JOUKKUE:
      maara();
      joukkueen_kohdistus();
      summaus(YHTEIS_JOUKKUEEN_SUMMAUS);
      break;
    case SARJATYYPPI_KOKONAISTULOS:
      maara();
      yksilon_kohdistus();
      summaus(YHTEIS_YKSILON_SUMMAUS);
      break;
    case SARJATYYPPI_VIESTIJOUKKUE:
      if (erat) yksilon_kohdistus();
      joukkueen_kohdistus();
      summaus(YHTEIS_JOUKKUEEN_SUMMAUS);
      break;
    // Virtual classes come here: they have no matching, summing or count fields of their own to
    // store.
    default:
      break;
  }

  s.LiputB = Lippu(s.LiputB, SARJA_B_TILA_KOPIOITUU, Valittu(sivu, YHTEIS_TILA_KOPIOITUU));
  s.LiputC = Lippu(s.LiputC, SARJA_C_PARI_TAI_RYHMAKISA, Valittu(sivu, YHTEIS_PARIKISA));
  // Tayta_Sivu unticks the three prologue boxes for other disciplines, so saving such a class
  // clears these bits.
  s.LiputD = Lippu(s.LiputD, SARJA_D_TULOS_KATKAISTAAN, Valittu(sivu, YHTEIS_KATKAISTAAN));
  s.LiputD = Lippu(s.LiputD, SARJA_D_TULOS_PYORISTETAAN, Valittu(sivu, YHTEIS_PYORISTETAAN));
  s.LiputD = Lippu(s.LiputD, SARJA_D_TULOS_PUOLITETAAN, Valittu(sivu, YHTEIS_PUOLITETAAN));

  // Counted and marked on every save, without comparing the old and new values.
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, ominaisuustila.sarja);
  return PSNRET_NOERROR;
}

// Lets the user choose the classes this one is built from. The current members are put in an
// array, the dialog edits that same array, and then all old links are removed before the chosen
// ones are set. With members 3, 5, 8 and the choice 3, 8, 9, the links of 3, 5 and 8 are cleared,
// then 3, 8 and 9 are linked, and 5 stays out.
void Valitse_Osasarjat(HWND sivu) {
  Sarja* sp = Arkin_Sarja(false);
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const std::int16_t sarja = ominaisuustila.sarja;
  // Indexes run from 1 to this number inclusive, so it is held to the last valid index,
  // MaximiSarjat - 1.
  const int sarjoja = Sarjojen_Maara() < MaximiSarjat ? Sarjojen_Maara() : MaximiSarjat - 1;
  const bool summattava = Summattava(s);
  const std::uint16_t id = s.Cluniqid;
  // Kept in a variable because the clearing loop below zeroes ClassGroup in the records, while the
  // old number is still needed for comparing and reuse.
  const std::uint16_t vanha_ryhma = s.ClassGroup;
  // Without an id nothing can point at the total: SumClass 0 means "in no total".
  if (summattava && id == 0) return;

  // At most one entry per class is written, so at least two end marks remain: three classes give
  // five slots.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(sarjoja) + 2, SVALINTA_LOPPU);
  std::size_t n = 0;
  for (int i = 1; i <= sarjoja; ++i) {
    if (!Sarja_Kaytossa(i)) continue;
    const Sarja& t = sarjat[i];
    // Leg classes are not preselected for a relay, even when they carry the same group number.
    if (Sarja_On_Viestin_Sarja(s) && t.Legnumber != 0) continue;
    // The tests against 0 matter: group 0 means no group, and without them every ungrouped class
    // would be ticked as a member.
    const bool mukana = summattava ? id != 0 && t.SumClass == id : vanha_ryhma != 0 && t.ClassGroup == vanha_ryhma;
    if (mukana) valitut[n++] = static_cast<std::int16_t>(i);
  }
  const bool listaan = sarjoja >= LISTAAN_SARJOJA;
  const INT_PTR tulos = DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", sivu,
                                       listaan ? DlgValintaListaan : DlgValintaBoxit,
                                       reinterpret_cast<LPARAM>(valitut.data()));
  // No link has been changed yet, so leaving here keeps the old selection whole.
  if (tulos < 0) return;

  // The sheet keeps the other classes as they were: Cancel undoes them, OK
  // sends them.
  auto muutettava = [](int i) -> Sarja& {
    // The class must be remembered before its first field changes, or Cancel would have nothing
    // unchanged to restore. Go through this helper for any new write to another class.
    Muista_Muutettava_Sarja(i);
    return sarjat[i];
  };
  // The dialog's answer is checked before it is used as an index into the class table.
  auto valittu = [&](int i) { return i >= 1 && i <= sarjoja && Sarja_Kelpaa(i); };
  if (summattava) {
    for (int i = 1; id != 0 && i <= sarjoja; ++i) {
      if (sarjat[i].SumClass != id) continue;
      Sarja& t = muutettava(i);
      t.SumClass = 0;
      t.LiputA &= ~SARJA_A_SUMMATAAN;
    }
    for (std::size_t k = 0; k < valitut.size() && valitut[k] > 0; ++k) {
      const int i = valitut[k];
      // A total must not become its own part.
      if (!valittu(i) || i == sarja) continue;
      Sarja& t = muutettava(i);
      t.SumClass = id;
      t.LiputA |= SARJA_A_SUMMATAAN;
    }
    Tayta_Joukkueen_Lahdesarjat(sarja, sivu, YHTEIS_OSASARJAT);
    // Follows the refill of the list, since the count may come from its new rows.
    Nayta_Maara(sivu, s, true);
  } else {
    for (int i = 1; vanha_ryhma != 0 && i <= sarjoja; ++i)
      if (sarjat[i].ClassGroup == vanha_ryhma) muutettava(i).ClassGroup = 0;
    // An existing group keeps its number; a class without one gets a new number, for example 8
    // when the highest in use is 7.
    const std::uint16_t ryhma =
        vanha_ryhma != 0 ? vanha_ryhma : static_cast<std::uint16_t>(Anna_Uusi_Sarjaryhma(0));
    // This class belongs to the group even if the user left it unticked in the dialog.
    s.ClassGroup = ryhma;
    for (std::size_t k = 0; k < valitut.size() && valitut[k] > 0; ++k)
      if (valittu(valitut[k])) muutettava(valitut[k]).ClassGroup = ryhma;
    Tayta_Eraryhman_Sarjat(sarja, sivu, YHTEIS_OSASARJAT);
  }
  PropSheet_Changed(GetParent(sivu), sivu);
}

// Turns control messages into page changes. Options that show or enable other controls do it here
// at once, with the same rules as Tayta_Sivu, while the record itself waits for Tallenna_Sivu.
void Komento(HWND sivu, int id, int ilmoitus) {
  HWND arkki = GetParent(sivu);
  switch (id) {
    case YHTEIS_VALITSE:
      if (ilmoitus == BN_CLICKED) Valitse_Osasarjat(sivu);
      return;
    case YHTEIS_YHDEN_TULOS:
      if (ilmoitus != BN_CLICKED) return;
      Nayta(sivu, YHTEIS_SIJA, Valittu(sivu, id));
      Nayta(sivu, YHTEIS_SIJAN_OTSIKKO, Valittu(sivu, id));
      PropSheet_Changed(arkki, sivu);
      return;
    case YHTEIS_SEURAKILPAILU:
      if (ilmoitus != BN_CLICKED) return;
      for (int c : {YHTEIS_SEURAN_SUMMAUS, YHTEIS_SEURAN_KOHDISTUS, YHTEIS_SEURAN_MAARA}) Salli(sivu, c, Valittu(sivu, id));
      PropSheet_Changed(arkki, sivu);
      return;
    default:
      if (ilmoitus == EN_CHANGE || ilmoitus == CBN_SELCHANGE || ilmoitus == BN_CLICKED) PropSheet_Changed(arkki, sivu);
      return;
  }
}

LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    case PSN_KILLACTIVE:
      // Saved on leaving, so that the next page reads the current values from the record. FALSE
      // lets the sheet move on.
      Tallenna_Sivu(sivu);
      return FALSE;
    default:  // query-cancel: the sheet may close
      return FALSE;
  }
}

}  // namespace

// The page's dialog procedure. Nothing is filled at WM_INITDIALOG, because PSN_SETACTIVE arrives
// before the page is shown and does it.
INT_PTR DlgSarjanPisteet(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
      // A dialog procedure's own return value only tells that the message was handled; the sheet
      // reads the answer to a notification from DWLP_MSGRESULT.
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, ilmoitus->code));
      return TRUE;
    }
    default:
      return FALSE;
  }
}
