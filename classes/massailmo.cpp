// Mass entries at the desk: class, bib, tags, name and club typed one after
// the other with Enter, the next bib proposed, reader codes into the tag field.
#include "classes/massailmo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "classes/sarjataulukko.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "timing/ikkunarutiinit.h"
#include "timing/lahto_maali.h"

namespace {

// These two lengths are set as EM_LIMITTEXT in Avaa, so they bound what can be typed. Text put
// into the fields by the program is not held to them.
constexpr int NIMEN_PITUUS = 33;
constexpr int SEURAN_PITUUS = 37;
constexpr int VIRTUAALISARAKKEITA = 10;
constexpr int VIRTUAALIRUUTUJA = 50;

bool Valittu(HWND d, int ruutu) { return IsDlgButtonChecked(d, ruutu) == BST_CHECKED; }

// The combo's item data is a class index; callers treat anything under 1 as no class chosen.
int Valittu_Sarja(HWND d) { return Valitun_Kohteen_Data(GetDlgItem(d, MASSA_SARJA)); }

// The focus to the field with its whole text selected.
void Siirry(HWND d, int kentta) {
  // A control missing from the dialog is passed over, so the focus stays where it was.
  HWND h = GetDlgItem(d, kentta);
  if (h == nullptr) return;
  SetFocus(h);
  SendMessage(h, EM_SETSEL, 0, -1);
}

// Where the focus goes after the bib (and after the class when the bib is not
// always typed).
int Numeron_Jalkeen(HWND d) { return Valittu(d, MASSA_TUNNISTE_AINA) ? MASSA_TUNNISTE1 : MASSA_NIMI; }
// With both "always" boxes off the typed class leads straight to the name: Sarjan_Jalkeen falls
// through to Numeron_Jalkeen, which gives MASSA_NIMI.
int Sarjan_Jalkeen(HWND d) { return Valittu(d, MASSA_NUMERO_AINA) ? MASSA_NUMERO : Numeron_Jalkeen(d); }

// Brings the code field and the list in line with the class and remembers a real class in
// viimeisin_sarja, which Avaa offers the next time the dialog opens. The bib field is left alone:
// a new bib is proposed only on opening and by MASSA_TYHJENNA.
void Nayta_Sarja(HWND d, int sarja) {
  SetDlgItemText(d, MASSA_SARJAKOODI, Sarja_Kelpaa(sarja) ? Kentan_Teksti(sarjat[sarja].Class, 8).c_str() : "");
  Tayta_Sarjan_Kilpailijat(d, MASSA_HISTORIA, sarja);
  if (sarja > 0) viimeisin_sarja = sarja;
}

// Proposes one above what Anna_Suurin_Numero gives for the class: if that is 57, the field shows
// 58.
void Ehdota_Numero(HWND d, int sarja) {
  SetDlgItemInt(d, MASSA_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), FALSE);
}

// The next tag of a run: the number the text starts with plus one; empty
// when the text does not start with a positive number or the next one does
// not fit.
std::string Seuraava_Tunniste(const std::string& teksti) {
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so "
  // 0041A" gives "42": the leading zeros and the tail are not carried over to the next tag.
  std::size_t i = teksti.find_first_not_of(' ');
  if (i == std::string::npos || teksti[i] < '0' || teksti[i] > '9') return {};
  std::uint64_t arvo = 0;
  constexpr std::uint64_t YLARAJA = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  for (; i < teksti.size() && teksti[i] >= '0' && teksti[i] <= '9'; ++i) {
    arvo = arvo * 10 + static_cast<std::uint64_t>(teksti[i] - '0');
    if (arvo >= YLARAJA) return {};
  }
  if (arvo == 0) return {};
  return std::to_string(arvo + 1);
}

// Stores the dialog's tag field into the record's field and moves the dialog's
// field on to the next tag.
void Ota_Tunniste(HWND d, int ruutu, unsigned char* kentta, std::size_t koko) {
  // The field is cleared before the text is looked at, so a record without a typed tag ends up
  // with zeros in it.
  std::memset(kentta, 0, koko);
  const std::string teksti = Ruudun_Teksti(d, ruutu);
  // A text of a single character counts as no tag: nothing is packed and the dialog's field is
  // emptied.
  if (teksti.size() <= 1) {
    SetDlgItemText(d, ruutu, "");
    return;
  }
  // Packing takes a writable buffer, so it works on a copy; the untouched text is still needed for
  // the next tag.
  std::string pakattava = teksti;
  Pakkaa_Tunnistin(kentta, pakattava.data(), static_cast<int>(pakattava.size()));
  SetDlgItemText(d, ruutu, Seuraava_Tunniste(teksti).c_str());
}

// The name as typed, cleaned when asked: middle names dropped outside FIS
// classes, trailing blanks cut, capital initials.
std::string Nimi(HWND d, int sarja) {
  std::string nimi = Ruudun_Teksti(d, MASSA_NIMI);
  if (!Valittu(d, MASSA_SIIVOUS)) return nimi;
  // The cleaning helpers work on a fixed-width field padded with blanks, as in the record, so a
  // longer name is cut to the size of Kilpailija::Name here.
  char kentta[sizeof Kilpailija::Name];
  const int n = static_cast<int>(sizeof kentta);
  std::memset(kentta, ' ', sizeof kentta);
  std::memcpy(kentta, nimi.data(), std::min(nimi.size(), sizeof kentta));
  // The class is indexed without a check: Hyvaksy has refused an invalid one before asking for the
  // name.
  if (!(sarjat[sarja].LiputA & SARJA_A_ON_FIS_SARJA)) Poista_Keskinimet(kentta, n);
  const int pituus = Poista_Loppuvalit(kentta, n);
  Isot_Alkukirjaimet(kentta, pituus);
  // Built from a length, because the blank-filled buffer is given no closing NUL here.
  return std::string(kentta, static_cast<std::size_t>(Pituus_Ilman_Loppuvalit(kentta, pituus)));
}

// "&Hyväksy" (one) or "&Tee useita" (maara).
void Hyvaksy(HWND d, int maara) {
  // Adds maara competitors with consecutive bibs. Name and club are read once and shared by them
  // all, while Lisaa_Massailmoittautuja reads the tag fields anew on each round and moves them on:
  // with tag 100 and three entries the records get 100, 101 and 102, and 103 is left in the field.
  const int sarja = Valittu_Sarja(d);
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  int numero = static_cast<int>(GetDlgItemInt(d, MASSA_NUMERO, nullptr, FALSE));
  const std::string nimi = Nimi(d, sarja);
  const std::string seura = Ruudun_Teksti(d, MASSA_SEURA);
  for (int i = 0; i < maara; ++i) {
    // A bib is kept in 16 bits: a larger one would be stored as another bib.
    if (numero < 0 || numero > std::numeric_limits<std::int16_t>::max()) {
      // Entries added on earlier rounds stay. Starting at 32766 with three to add, 32766 and 32767
      // are stored when the records take the bibs asked for, then 32768 is refused and left in the
      // field for the operator to change.
      Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
      SetDlgItemInt(d, MASSA_NUMERO, static_cast<UINT>(numero), FALSE);
      Siirry(d, MASSA_NUMERO);
      return;
    }
    const int karsina = Lisaa_Massailmoittautuja(d, sarja, numero, nimi.c_str(), seura.c_str());
    // When the table is full the operator has already been told; the bib reached so far is still
    // written to the dialog below.
    if (karsina < 0) break;
    // Counts on from the bib the record really holds, not from the one asked for.
    numero = kilpailijat[karsina]->Bib + 1;
    Lisaa_Kilpailija_Listaan(d, MASSA_HISTORIA, karsina, 1);
  }
  SetDlgItemInt(d, MASSA_NUMERO, static_cast<UINT>(numero), FALSE);
  Siirry(d, Valittu(d, MASSA_SARJA_AINA) ? MASSA_SARJAKOODI : Sarjan_Jalkeen(d));
}

// Enter moves on from the field that has the focus.
void Enter(HWND d) {
  // Reached through IDOK, so Enter never closes the dialog. The path is class code, bib, tags,
  // name and club, shortened by the "always" boxes; the last field on it accepts the entry.
  switch (GetDlgCtrlID(GetFocus())) {
    case MASSA_SARJAKOODI: {
      const std::string koodi = Ruudun_Teksti(d, MASSA_SARJAKOODI).substr(0, 8);
      const int sarja = Etsi_Sarja_Koodilla(koodi.c_str());
      // The order of the tests matters: the type is looked up only for a found class. The last
      // test also moves the combo to the class, and an answer other than that class means the
      // combo does not offer it. On refusal the focus stays in the code field.
      if (sarja < 1 || Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI ||
          Valitse_Sarja_Listasta(GetDlgItem(d, MASSA_SARJA), sarja) != sarja) {
        Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
        return;
      }
      // Called directly, since a combo sends no CBN_SELCHANGE when the program changes its
      // selection.
      Nayta_Sarja(d, sarja);
      Siirry(d, Sarjan_Jalkeen(d));
      return;
    }
    case MASSA_NUMERO: Siirry(d, Numeron_Jalkeen(d)); return;
    case MASSA_TUNNISTE1: Siirry(d, Valittu(d, MASSA_TUNNISTE_AINA) ? MASSA_TUNNISTE2 : MASSA_NIMI); return;
    case MASSA_TUNNISTE2: Siirry(d, MASSA_NIMI); return;
    case MASSA_NIMI:
      if (Valittu(d, MASSA_SEURA_AINA))
        Siirry(d, MASSA_SEURA);
      else
        Hyvaksy(d, 1);
      return;
    case MASSA_SEURA: Hyvaksy(d, 1); return;
    default: return;
  }
}

// The slot of the chosen list row, or -1 without a choice. The slot is checked again because the
// list may still show a competitor whose record is gone.
int Valittu_Kilpailija(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  const LRESULT karsina = SendDlgItemMessage(d, MASSA_HISTORIA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  return Kilpailija_Paikassa(static_cast<int>(karsina)) != nullptr ? static_cast<int>(karsina) : -1;
}

// The record is looked up only after the card closes, since the card may have moved the competitor
// to another class. The list then shows the class the competitor is in now, or the combo's class
// if the record is gone.
void Korjaa(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  Tayta_Sarjan_Kilpailijat(d, MASSA_HISTORIA, k != nullptr && k->ClassID > 0 ? k->ClassID : Valittu_Sarja(d));
}

// The list is filled again from the records, so the deleted competitor's row does not stay behind
// with a slot that no longer holds it.
void Poista(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Poista_Kilpailija(karsina, 0, 1);
  Tarkista_Sarjataulukko();
  Tayta_Sarjan_Kilpailijat(d, MASSA_HISTORIA, Valittu_Sarja(d));
}

// A read from a card or tag reader; its text is always freed here.
void Lukijan_Koodi(HWND d, WORD laji, char* luettu) {
  // The transponder readers hand their tags over already decoded, as plain
  // texts: they are tags here too, cut as the tag entry cuts them.
  const bool teksti = laji == LUKIJAKOODI_TEKSTI || laji == LUKIJAKOODI_TEKSTI2;
  // Other kinds of reader code leave the dialog as it is. A code that is taken goes to the first
  // tag field wherever the focus is, and replaces its text only when decoding gives something.
  if (teksti || laji == LUKIJAKOODI_EMIT || laji == LUKIJAKOODI_ECB || laji == LUKIJAKOODI_RAPORTTI ||
      laji == LUKIJAKOODI_ELITE) {
    char koodi[64];
    if (Pura_Lukijan_Koodi(laji, luettu, teksti, koodi, sizeof koodi) > 0) SetDlgItemText(d, MASSA_TUNNISTE1, koodi);
  }
  // The one exit of the function: an early return above would leak the reader's text.
  Vapauta_Muisti(nullptr, luettu);
}

void Sulje(HWND d) {
  Luovu_Tunnisteikkunasta(d);
  Tarkista_Sarjataulukko();
  EndDialog(d, 0);
}

// Sets up the limits, the combo, the boxes and the first proposed bib. Combined classes are kept
// out of the combo, since they are joined through the check boxes.
BOOL Avaa(HWND d) {
  Aseta_Tunnisteikkuna(d);
  Keskita_Ikkuna(d, GetParent(d));
  SendDlgItemMessage(d, MASSA_NIMI, EM_LIMITTEXT, NIMEN_PITUUS, 0);
  SendDlgItemMessage(d, MASSA_SEURA, EM_LIMITTEXT, SEURAN_PITUUS, 0);
  SendDlgItemMessage(d, MASSA_SARJAKOODI, EM_LIMITTEXT, 8, 0);
  // In dialog units, not pixels; the list rows separate their columns with tabs.
  const int sarkaimet[] = {12, 24, 50, 120};
  SendDlgItemMessage(d, MASSA_HISTORIA, LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(sarkaimet));

  HWND valinta = GetDlgItem(d, MASSA_SARJA);
  Tayta_Sarjavalinta(valinta, viimeisin_sarja > 0 ? viimeisin_sarja : -1, SUODATIN_EI_VIRTUAALISIA, nullptr);
  const int sarja = Valitun_Kohteen_Data(valinta);
  // Without a class there is nothing to propose or list; TRUE leaves the first focus to the
  // system.
  if (sarja < 1) return TRUE;
  Ehdota_Numero(d, sarja);
  Luo_Sarjojen_Valintaruudut(d, MASSA_VIRTUAALIT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  // Each box has the id MASSA_VIRTUAALIT plus its class index, which is how
  // Lisaa_Massailmoittautuja finds it.
  Luo_Sarjojen_Valintaruudut(d, MASSA_VIRTUAALIT, SUODATIN_VAIN_VIRTUAALISET, VIRTUAALISARAKKEITA, VIRTUAALIRUUTUJA,
                             0, nullptr);
  SetDlgItemText(d, MASSA_TUNNISTE1, "");
  SetDlgItemText(d, MASSA_TUNNISTE2, "");
  // MASSA_TUNNISTE_AINA is left out, so at first Enter goes from the bib straight to the name.
  for (int ruutu : {MASSA_SIIVOUS, MASSA_SARJA_AINA, MASSA_NUMERO_AINA, MASSA_SEURA_AINA})
    CheckDlgButton(d, ruutu, BST_CHECKED);
  Nayta_Sarja(d, sarja);
  Siirry(d, MASSA_SARJAKOODI);
  // The focus was set here.
  return FALSE;
}

}  // namespace

// The class must be a valid index, as it is used unchecked below. The steps fill the record first,
// then mark it changed and last share it.
int Lisaa_Massailmoittautuja(HWND dialogi, int sarja, int numero, const char* nimi, const char* seura) {
  const int karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) {
    MessageBox(dialogi, "Ei enää tilaa", "Info", MB_OK);
    return -1;
  }
  Kopioi_Teksti_Kenttaan(k->Clubname, seura != nullptr ? seura : "", sizeof k->Clubname);

  const Sarja& s = sarjat[sarja];
  // A class without a first start gives none.
  if (s.Firststart >= 0 && s.Firststart < EI_AIKAA) {
    // Computed in 64 bits and checked before it is narrowed. With FirstBib 101, Interval 30 and
    // bib 104 the start is Firststart + 3 * 30 * 1000 = Firststart + 90000. With Parallel 2 or
    // more the bib has no effect on the start. A result out of range leaves the start time unset.
    std::int64_t lahto = s.Firststart;
    if (s.Parallel < 2) lahto += static_cast<std::int64_t>(k->Bib - s.FirstBib) * s.Interval * 1000;
    if (lahto >= 0 && lahto < EI_AIKAA) Aseta_Lahtoaika(karsina, static_cast<std::int32_t>(lahto), 0, 0, 0);
  }

  // A class without a box in the dialog reads as unchecked. The boxes are not cleared afterwards,
  // so they apply to the next entries too.
  for (int v = 1; v <= Sarjojen_Maara(); ++v)
    if (Sarja_Kelpaa(v) && Sarjan_Tyyppi(sarjat[v]) == SARJATYYPPI_VIRTUAALI &&
        IsDlgButtonChecked(dialogi, MASSA_VIRTUAALIT + v) == BST_CHECKED)
      Lisaa_Virtuaalisarjaan(v, karsina);

  Ota_Tunniste(dialogi, MASSA_TUNNISTE1, k->Tag, sizeof k->Tag);
  Ota_Tunniste(dialogi, MASSA_TUNNISTE2, k->Transponder2, sizeof k->Transponder2);
  Merkitse_Kilpailija_Muutetuksi(karsina);

  // Sent last, when club, start time and tags are already in the record.
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
  return karsina;
}

INT_PTR DlgMassailmo(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: return Avaa(d);
    case WM_COMMAND: {
      const WORD komento = LOWORD(wParam);
      // A reader's code arrives as a command: the high word tells its kind and lParam carries the
      // text, which Lukijan_Koodi takes over and frees.
      if (komento == TUNNISTEIKKUNAN_KOMENTO) {
        Lukijan_Koodi(d, HIWORD(wParam), reinterpret_cast<char*>(lParam));
        return TRUE;
      }
      switch (komento) {
        case IDOK: Enter(d); return TRUE;
        case MASSA_HYVAKSY: Hyvaksy(d, 1); return TRUE;
        case MASSA_TEE_USEITA: {
          // An empty or unreadable count gives 0, so nothing is added and only the bib field and
          // the focus are set.
          const int maara = static_cast<int>(GetDlgItemInt(d, MASSA_MAARA, nullptr, FALSE));
          Hyvaksy(d, maara);
          return TRUE;
        }
        case MASSA_SARJA:
          if (HIWORD(wParam) == CBN_SELCHANGE) Nayta_Sarja(d, Valittu_Sarja(d));
          return TRUE;
        case MASSA_TYHJENNA: {
          const int sarja = Valittu_Sarja(d);
          if (sarja > 0) Ehdota_Numero(d, sarja);
          Tayta_Sarjan_Kilpailijat(d, MASSA_HISTORIA, sarja);
          return TRUE;
        }
        case MASSA_HISTORIA:
          if (HIWORD(wParam) == LBN_DBLCLK) Korjaa(d);
          return TRUE;
        case MASSA_KORJAA: Korjaa(d); return TRUE;
        case MASSA_POISTA: Poista(d); return TRUE;
        case MASSA_VALMIS:
        case IDCANCEL: Sulje(d); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE: Sulje(d); return TRUE;
    // Sulje has already given the reader codes up on an ordinary close; this covers a window
    // destroyed in another way.
    case WM_DESTROY: Luovu_Tunnisteikkunasta(d); return FALSE;
    default: return FALSE;
  }
}
