/*
 * Runs the split-time page of the athlete card, where buttons delete or change the selected row or
 * put the splits in order. Selecting a row copies its columns to the edit fields, and a change
 * reads the new value back from there. The list box itself carries the row's identity: item data
 * gives kind and index, the first column the distance that keys the record. An edit goes to the
 * records and is announced at once, after which the list is refilled. For a relay leg member it is
 * repeated on the team's record, its key moved on by the earlier legs.
 */
#include "competitors/kortin_valiaikasivu.h"

#include <cstring>
#include <iterator>
#include <string>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/pistevalinnat.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "timing/historia.h"
#include "timing/kisakello.h"

// The passing time last used, kept from row to row and card to card. A negative value means none
// yet, and Tayta then takes the race clock instead.
std::int32_t valiaikasivun_ohitushetki = -1;

namespace {

constexpr COLORREF VALITTU_RIVI = RGB(0, 255, 255);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);

// Rows nearer the start than these are left alone.
constexpr std::int32_t POISTON_RAJA = 50;
// Lower than the limit for deleting, so a row at 30 m (0.030 km) can be changed but not deleted.
constexpr std::int32_t MUUTOKSEN_RAJA = 20;

// The selected row: its letter, the index of its item data, its key and columns.
struct Rivi {
  // Bits 16-23 of the item data; compared with the AT_ record letters, or 'F' for the finish row.
  char laji = 0;
  int indeksi = 0;
  std::int32_t avain = 0;
  // The row's text split at its tabs; columns the text does not reach stay empty.
  std::string sarakkeet[4];
};

Kilpailija* Kortin_Kilpailija() { return kortin_tietue; }

int Karsina() { return static_cast<int>(kortin_kilpailija); }

bool Sakkosarja(const Sarja* s) { return s != nullptr && s->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT; }

// Zero outside the penalty classes. The cast makes the stored 16 bits a signed value, which is why
// Tayta shows it as signed.
int Sakkosekunnit() {
  const Sarja* s = Kortin_Sarja();
  return Sakkosarja(s) ? static_cast<std::int16_t>(s->PenaltyBaseValue) : 0;
}

void Viesti(HWND sivu, const char* teksti) { SetDlgItemText(sivu, VALIAIKA_VIESTI, teksti); }

void Nayta_Ohitushetki(HWND sivu, std::int32_t aika) {
  SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, Aika_Tekstiksi_Taysi(aika, '@').c_str());
}

std::int32_t Lue_Ohitushetki(HWND sivu) {
  return Lue_Aika_Tekstista(Ruudun_Teksti(sivu, VALIAIKA_OHITUSHETKI).c_str(), '@');
}

// The kilometres of the first column as whole metres (a decimal comma reads
// too, whatever the locale).
std::int32_t Rivin_Avain(std::string km) {
  // Adding 0.5 before the cut rounds to the nearest metre, since a product such as 2.3 x 1000 may
  // fall just under the whole number. "2,5" gives 2500. The text comes by value, so the reader
  // works on a copy and the row's column stays as it was.
  return static_cast<std::int32_t>(Lue_Desimaaliluku(km.data()) * 1000.0 + 0.5);
}

// Fills the row from the list's selection. False when nothing is selected (LB_GETCURSEL gives a
// negative value) or when the row carries no item data; callers must not use the row then.
bool Valittu_Rivi(HWND sivu, Rivi* rivi) {
  HWND lista = GetDlgItem(sivu, KORTTI_VALIAIKALISTA);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return false;
  const LRESULT data = SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  if (data <= 0) return false;
  // Kind and index are packed in one number: 0x00460002 is kind 0x46 ('F') with index 2.
  rivi->laji = static_cast<char>((data >> 16) & 0xFF);
  rivi->indeksi = static_cast<int>(data & 0xFFFF);
  const std::string teksti = Listaruudun_Teksti(sivu, KORTTI_VALIAIKALISTA, static_cast<int>(i));
  std::size_t alku = 0;
  for (std::string& sarake : rivi->sarakkeet) {
    // After the last column the start is set one past the end, which stops the loop here. A text
    // that ends in a tab leaves the start exactly at the end and still yields an empty last
    // column. With "5,0\tA" the starts are 0, 4 and 6, and 6 > 5 ends it after two columns.
    if (alku > teksti.size()) break;
    const std::size_t loppu = teksti.find('\t', alku);
    sarake = teksti.substr(alku, loppu == std::string::npos ? std::string::npos : loppu - alku);
    alku = loppu == std::string::npos ? teksti.size() + 1 : loppu + 1;
  }
  rivi->avain = Rivin_Avain(rivi->sarakkeet[0]);
  return true;
}

void Tayta_Lista(HWND sivu, int valinta) {
  Tayta_Valiajat_Listaan(sivu, KORTTI_VALIAIKALISTA, Karsina(), valinta, Sakkosekunnit());
}

// ---- The relay team's own record ----------------------------------------------------------

// The relay team's own record of a leg member whose relay group has a team
// class, and the distance of the earlier legs; -1 for anyone else.
int Joukkueen_Tietue(std::int32_t* aiemmat) {
  // The distance is written only when a team record is found, so callers must test the result
  // before they use it.
  const Kilpailija* k = Kortin_Kilpailija();
  if (k == nullptr || k->Legno == 0) return -1;
  if (Hae_Osuuden_Sarja(k->ClassID, 0) < 1) return -1;
  const int joukkue = Hae_Osuuden_Juoksija(Karsina(), 0);
  // If the search gave back the card's own competitor, the edit would be made twice on the same
  // record, the second time at a shifted key.
  if (joukkue < 0 || joukkue == Karsina()) return -1;
  *aiemmat = Laske_Aiemmat_Osuusmatkat(k->ClassID);
  return joukkue;
}

// ---- One record of one competitor ------------------------------------------------------------

// Deletes the competitor's record of the letter at the key, sends the
// deletion and puts the counts that depend on it right. False when there
// was none.
bool Poista_Tietue(int karsina, std::int32_t avain, char laji) {
  // The record has to go first: the sums below are counted from the records that remain.
  if (Poista_Aikatietueet(karsina, avain, laji) < 1) return false;
  if (tietueiden_jako) Laheta_Ajan_Poisto(karsina, avain, laji);
  Kilpailija* k = kilpailijat[karsina];
  // The class is that of the competitor given, not of the card: Poista also calls this for the
  // relay team, whose class and split points are its own.
  const int sarja = k->ClassID;
  const bool sakkosarja = Sakkosarja(Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr);
  switch (laji) {
    case AT_OHILAUKAUKSET:
      if (sakkosarja) k->Penalties_got = static_cast<std::uint8_t>(Sakkojen_Summa(karsina));
      // The fifth argument is 0 for a deletion, where Tallenna_Tietue passes 1 for a stored
      // record.
      Aikatietue_Muuttui(karsina, AT_OHILAUKAUKSET, 0, avain, 0, Ammuntapaikan_Indeksi(sarja, avain), 0);
      break;
    case AT_SAKKOKIERROS:
      // Penalty laps keep their own count, apart from the missed shots above, and it too is stored
      // in eight bits.
      if (sakkosarja) k->Penalties_done = static_cast<std::uint8_t>(Kierretyt_Sakkokierrokset(karsina, 0));
      break;
    case AT_VALIAIKA:
      Aikatietue_Muuttui(karsina, AT_VALIAIKA, 0, avain, 0, Valiaikapisteen_Indeksi(sarja, avain), 0);
      break;
    default:
      break;
  }
  ++muutoslaskuri;
  return true;
}

// Stores the value as the competitor's record of the letter at the key and
// announces it to the rest of the system and the other PCs. `numero` is the
// point the history shows.
void Tallenna_Tietue(int karsina, std::int32_t avain, char laji, std::uint32_t arvo, int numero) {
  Kilpailija* k = kilpailijat[karsina];
  if (laji == AT_OHILAUKAUKSET) {
    // Gives the competitor's new penalty sum, or a negative number on failure; then neither the
    // total nor the change counter is touched and nothing is announced.
    const int summa = Aseta_Sakkotietue(karsina, avain, arvo, 0);
    if (summa < 0) return;
    // The total follows the places, as a deletion keeps it.
    if (Sakkosarja(Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr))
      k->Penalties_got = static_cast<std::uint8_t>(summa);
    ++muutoslaskuri;
    // A penalty count travels in the last argument with the time left at 0; the other kinds below
    // send their value as the time and leave the last argument at 0.
    Aikatietue_Muuttui(karsina, AT_OHILAUKAUKSET, 0, avain, 1, numero, static_cast<int>(arvo));
    return;
  }
  if (Aseta_Aikatietue(karsina, avain, arvo, laji) < 0) return;
  ++muutoslaskuri;
  Aikatietue_Muuttui(karsina, laji, static_cast<std::int32_t>(arvo), avain, 1, numero, 0);
}

// Every split of the competitor again with its time, to the other PCs too.
void Ilmoita_Valiajat(int karsina) {
  const Kilpailija* k = kilpailijat[karsina];
  // Walks the linked chain of records and skips the other kinds; a competitor without records
  // announces nothing.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava)
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_VALIAIKA))
      Aikatietue_Muuttui(karsina, AT_VALIAIKA, static_cast<std::int32_t>(t->Arvo), t->Avain, 1,
                         Valiaikapisteen_Indeksi(k->ClassID, t->Avain), 0);
}

// ---- The buttons --------------------------------------------------------------------------------

void Poista(HWND sivu) {
  // The competitor's own record is deleted first, and the team's only when that succeeded. Rows of
  // unknown kind, or too near the start, end without any change.
  Rivi rivi;
  if (!Valittu_Rivi(sivu, &rivi) || rivi.avain < POISTON_RAJA) return;
  const int karsina = Karsina();
  const Sarja* s = Kortin_Sarja();
  bool poistettu = false;
  switch (rivi.laji) {
    case AT_OHILAUKAUKSET: {
      if (!Sakkosarja(s)) return;
      int maara = -1;
      // Read before the deletion, while the place still has its count; the field keeps showing the
      // number that was removed. A count left at -1 empties the field.
      Anna_Sakot_Paikalla(karsina, rivi.avain, &maara);
      if (maara >= 0)
        SetDlgItemInt(sivu, VALIAIKA_OHILAUKAUKSET, static_cast<UINT>(maara), FALSE);
      else
        SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "");
      poistettu = Poista_Tietue(karsina, rivi.avain, AT_OHILAUKAUKSET);
      if (poistettu) Viesti(sivu, "Sakko poistettu");
      break;
    }
    // The finish is not deleted here. The row only points the user to the result page and shows
    // the finish time.
    case 'F':
      Viesti(sivu, "Huomaa ! Maaliaika poistetaan Tulos-välilehdellä");
      Nayta_Ohitushetki(sivu, static_cast<std::int32_t>(kortin_tietue->Finishtime));
      return;
    case AT_SAKKOKIERROS:
      if (!Sakkosarja(s)) return;
      poistettu = Poista_Tietue(karsina, rivi.avain, AT_SAKKOKIERROS);
      if (poistettu) Viesti(sivu, "Sakkoringin suoritus poistettu");
      break;
    case AT_ASEMALLE:
    case AT_ASEMALTA:
      Nayta_Ohitushetki(sivu, valiaikasivun_ohitushetki);
      poistettu = Poista_Tietue(karsina, rivi.avain, rivi.laji);
      if (poistettu) Viesti(sivu, "Sakkoringin suoritus poistettu");
      break;
    case AT_VALIAIKA: {
      std::uint32_t aika = 0;
      // A point the competitor has not passed has nothing to delete.
      if (Hae_Aikatietue(kortin_tietue, rivi.avain, AT_VALIAIKA, &aika) < 0) return;
      // A split without a time still goes, but has no time to give back.
      if (aika > 0) {
        // Kept as the time last used, so it is offered when a point not yet passed is selected
        // next and can be stored there with the change button.
        valiaikasivun_ohitushetki = static_cast<std::int32_t>(aika);
        if (IsDlgButtonChecked(sivu, VALIAIKA_PALAUTA) == BST_CHECKED) Palauta_Aika_Aikalistaan(valiaikasivun_ohitushetki);
        Nayta_Ohitushetki(sivu, valiaikasivun_ohitushetki);
      }
      poistettu = Poista_Tietue(karsina, rivi.avain, AT_VALIAIKA);
      if (poistettu) Viesti(sivu, "Väliaika poistettu");
      break;
    }
    default:
      return;
  }
  Tayta_Lista(sivu, -1);
  // The list is refilled even when nothing was deleted, but the team's record must then stay
  // untouched.
  if (!poistettu) return;
  std::int32_t aiemmat = 0;
  const int joukkue = Joukkueen_Tietue(&aiemmat);
  // The team's distances run over the whole relay: with 5000 m of earlier legs, the member's 2500
  // is the team's 7500. The time list is not given the time a second time.
  if (joukkue >= 0) Poista_Tietue(joukkue, rivi.avain + aiemmat, rivi.laji);
}

void Muuta(HWND sivu) {
  HWND lista = GetDlgItem(sivu, KORTTI_VALIAIKALISTA);
  // Remembered before the change because refilling the list loses the selection; it is handed back
  // to Tayta_Lista at the end.
  const int valinta = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
  Rivi rivi;
  if (!Valittu_Rivi(sivu, &rivi) || rivi.avain < MUUTOKSEN_RAJA) return;
  const int karsina = Karsina();
  const int sarja = kortin_tietue->ClassID;
  std::uint32_t arvo = 0;
  int numero = 0;
  switch (rivi.laji) {
    case AT_OHILAUKAUKSET: {
      if (!Sakkosarja(Kortin_Sarja())) return;
      BOOL luettu = FALSE;
      arvo = GetDlgItemInt(sivu, VALIAIKA_OHILAUKAUKSET, &luettu, FALSE);
      // Tells an empty or non-numeric field from a typed 0, which is a valid count. The field is
      // read as unsigned, so a minus sign is refused as well.
      if (!luettu) return;
      numero = Valiaikapisteen_Indeksi(sarja, rivi.avain);
      Tallenna_Tietue(karsina, rivi.avain, AT_OHILAUKAUKSET, arvo, numero);
      Viesti(sivu, "Sakkopaikkaa muutettu");
      break;
    }
    case AT_ASEMALLE:
    case AT_ASEMALTA:
    case AT_VALIAIKA: {
      const std::int32_t aika = Lue_Ohitushetki(sivu);
      // Zero or less is no usable passing time, and a negative one would turn into a huge value in
      // the unsigned record.
      if (aika < 1) return;
      valiaikasivun_ohitushetki = aika;
      arvo = static_cast<std::uint32_t>(aika);
      // Splits are numbered by their place among the class's split points; the station rows use
      // the index carried in their item data.
      numero = rivi.laji == AT_VALIAIKA ? Valiaikapisteen_Indeksi(sarja, rivi.avain) : rivi.indeksi;
      Tallenna_Tietue(karsina, rivi.avain, rivi.laji, arvo, numero);
      Viesti(sivu, rivi.laji == AT_VALIAIKA ? "Väliaikaa muutettu" : "Hyrox phase changed");
      break;
    }
    default:
      return;
  }
  Tayta_Lista(sivu, valinta);
  // The team's record gets the changed row's own kind and value.
  std::int32_t aiemmat = 0;
  const int joukkue = Joukkueen_Tietue(&aiemmat);
  if (joukkue < 0) return;
  const std::int32_t avain = rivi.avain + aiemmat;
  const int joukkueen_sarja = kilpailijat[joukkue]->ClassID;
  // The number has to be looked up again, as the same place has another index among the team
  // class's points. Station rows keep the number found above.
  if (rivi.laji == AT_VALIAIKA || rivi.laji == AT_OHILAUKAUKSET) numero = Valiaikapisteen_Indeksi(joukkueen_sarja, avain);
  Tallenna_Tietue(joukkue, avain, rivi.laji, arvo, numero);
  Merkitse_Kilpailija_Muutetuksi(joukkue);
}

// The order of the splits changes as a whole, so they are all announced again afterwards instead
// of a single row. The team's record is put in order by itself, from its own splits, and needs no
// shifted keys.
void Jarjesta(HWND sivu) {
  const int karsina = Karsina();
  Jarjesta_Valiajat(karsina);
  Ilmoita_Valiajat(karsina);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Tayta_Lista(sivu, -1);
  Viesti(sivu, "Väliajat järjestetty");
  std::int32_t aiemmat = 0;
  const int joukkue = Joukkueen_Tietue(&aiemmat);
  if (joukkue < 0) return;
  Jarjesta_Valiajat(joukkue);
  Ilmoita_Valiajat(joukkue);
  Merkitse_Kilpailija_Muutetuksi(joukkue);
}

// Copies the selected row into the edit fields and changes no record. The message is cleared
// first, so that one about an earlier row does not remain.
void Rivi_Valittu(HWND sivu) {
  Viesti(sivu, "");
  Rivi rivi;
  if (!Valittu_Rivi(sivu, &rivi)) return;
  SetDlgItemText(sivu, VALIAIKA_KOHTA, rivi.sarakkeet[0].c_str());
  const std::string& aika = rivi.sarakkeet[1];
  switch (rivi.laji) {
    case AT_OHILAUKAUKSET: {
      const std::string& maara = rivi.sarakkeet[2];
      // Only a text that begins with a digit is taken as a count; for anything else the field is
      // left empty, and Muuta then refuses to store it.
      const bool luku = !maara.empty() && maara[0] >= '0' && maara[0] <= '9';
      SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, luku ? maara.c_str() : "");
      SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "");
      break;
    }
    case 'F':
      Viesti(sivu, "Huomaa ! Maaliaika");
      SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, aika.c_str());
      break;
    case AT_VALIAIKA:
      SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "");
      [[fallthrough]];
    case AT_ASEMALLE:
    case AT_ASEMALTA:
      // A point not yet passed offers the passing time last used.
      if (aika.empty())
        Nayta_Ohitushetki(sivu, valiaikasivun_ohitushetki);
      else
        SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, aika.c_str());
      break;
    default:
      break;
  }
}

// ---- Filling and drawing ---------------------------------------------------------------------

void Tayta(HWND sivu) {
  SetDlgItemInt(sivu, VALIAIKA_SAKKOSEKUNNIT, static_cast<UINT>(Sakkosekunnit()), TRUE);
  SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "");
  Tayta_Lista(sivu, -1);
  // The race clock is read only while no passing time is known; later cards start from the time
  // last used.
  if (valiaikasivun_ohitushetki < 0) valiaikasivun_ohitushetki = Lue_Kisakello('@');
  Nayta_Ohitushetki(sivu, valiaikasivun_ohitushetki);
  Viesti(sivu, "");
  // Checked again at each fill, so an unchecked box does not carry over to the next card.
  CheckDlgButton(sivu, VALIAIKA_PALAUTA, BST_CHECKED);
}

COLORREF Sektorin_Vari(char sektori) {
  switch (sektori) {
    case 'K':
      return RGB(255, 255, 0);
    case 'P':
      return RGB(255, 0, 0);
    case 'V':
      return RGB(0, 255, 0);
    default:
      return VALKOINEN;
  }
}

// Only split rows get a sector colour. The finish point takes the sector of the class itself and
// is tested before the table lookup. Other points are looked up in the class's table, where the
// index must be below both the class's point count and the table's row limit; otherwise the row is
// white.
COLORREF Rivin_Tausta(LPARAM data) {
  if (((data >> 16) & 0xFF) != static_cast<unsigned char>(AT_VALIAIKA)) return VALKOINEN;
  const Sarja* s = Kortin_Sarja();
  if (s == nullptr) return VALKOINEN;
  const int indeksi = static_cast<int>(data & 0xFFFF);
  if (indeksi == PISTE_MAALI) return Sektorin_Vari(s->Sector);
  if (s->IntermedTable != nullptr && indeksi < s->Intermedpoints && indeksi < VALIAIKAPISTERIVEJA)
    return Sektorin_Vari(s->IntermedTable[indeksi].Sektori);
  return VALKOINEN;
}

constexpr int SARKAIMIA = static_cast<int>(std::size(VALIAIKALISTAN_SARKAIMET));

void Piirra_Rivi(HWND sivu, const DRAWITEMSTRUCT& p) {
  // Windows sends -1 for an empty list, which has no row to draw.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const COLORREF tausta =
      (p.itemState & (ODS_SELECTED | ODS_FOCUS)) ? VALITTU_RIVI : Rivin_Tausta(static_cast<LPARAM>(p.itemData));
  // The stops are in the template's units, under the column headings.
  int sarkaimet[SARKAIMIA];
  // Converted at each draw, because the drawing works in pixels while the shared stops are in
  // dialog units.
  Kortin_Sarkaimet_Pikseleina(sivu, VALIAIKALISTAN_SARKAIMET, SARKAIMIA, sarkaimet);
  Piirra_Listaruudun_Rivi(p, tausta, RGB(0, 0, 0), nullptr, SARKAIMIA, sarkaimet);
}

}  // namespace

INT_PTR DlgUrheilijanValiajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SendDlgItemMessage(sivu, KORTTI_VALIAIKALISTA, LB_SETTABSTOPS, std::size(VALIAIKALISTAN_SARKAIMET),
                         reinterpret_cast<LPARAM>(VALIAIKALISTAN_SARKAIMET));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Returning FALSE leaves drawing requests from other controls unhandled.
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != KORTTI_VALIAIKALISTA) return FALSE;
      Piirra_Rivi(sivu, *p);
      return TRUE;
    }
    case WM_COMMAND:
      // The button handlers use the card's record without testing it, so no command may reach them
      // before a competitor is open.
      if (kortin_tietue == nullptr) return FALSE;
      switch (LOWORD(wParam)) {
        case KORTTI_VALIAIKALISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE) Rivi_Valittu(sivu);
          return TRUE;
        case VALIAIKA_MUUTA:
          if (HIWORD(wParam) == BN_CLICKED) Muuta(sivu);
          return TRUE;
        case VALIAIKA_POISTA:
          if (HIWORD(wParam) == BN_CLICKED) Poista(sivu);
          return TRUE;
        case VALIAIKA_JARJESTA:
          if (HIWORD(wParam) == BN_CLICKED) Jarjesta(sivu);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_NOTIFY:
      // Everything was stored when it was done: Apply has nothing to store.
      return Kortin_Sivun_Ilmoitus(sivu, lParam, KORTTI_VALIAJAT, Tayta, nullptr);
    default:
      return FALSE;
  }
}
