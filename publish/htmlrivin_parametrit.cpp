/*
 * Runs the dialogs that edit the columns of an HTML line layout and store it under a section of
 * the settings file. The layout under edit is the global html_rivimalli; the column list box holds
 * a slot number as each row's item data, so the visible order can differ from the slot order until
 * Talleta copies it back. Alusta loads the layout, the button handlers change slots and list rows
 * and refresh the preview, and Lopeta offers to save. The nested dialogs get a pointer to the same
 * layout and edit the column that its nykyinen index names.
 */
#include "publish/htmlrivin_parametrit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/onlinelista_dialogi.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "racedata/tietokentat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "results/tulostesarakkeet.h"

Rivimalli html_rivimalli{};

namespace {

constexpr int LAJI_ONLINE = 40127;
constexpr int LAJI_VALOTAULU = 40128;
constexpr int LAJI_OSUUSTILANNE = 40391;
constexpr int LAJI_ILMOLISTA = 40393;
constexpr int LAJI_ETUSIVU = 40534;
// The nested dialogs end with this only on acceptance, which keeps it apart from 0 for cancel and
// -1 for a DialogBoxParam failure.
constexpr INT_PTR HYVAKSYTTY = 31;

// Ties a layout kind to its settings section and caption. Several kinds may name the same section,
// as 40156 and 40241 do, and then edit the same stored layout.
struct Osionimi {
  int laji;
  const char* osio;
  const char* otsikko;
};
// Searched from the top by Rivimallin_Osio, first match wins. Kinds whose section name depends on
// the index, or whose caption is looked up at run time, are handled there instead of here.
constexpr Osionimi osionimet[] = {
    {LAJI_ILMOLISTA, "Ilmolista", "(69) Ilmoittautumistilannelistan määritykset"},
    {40451, "Stream_rivi", "(69) Stream"},
    {LAJI_ETUSIVU, "Etusivu", "(69) Tulosten sarjalinkkien etusivu"},
    {40608, "Joukkue_rivi", "(69) Joukkueen osion kentät"},
    {40612, "Joukkuetulos_rivi", "(69) Joukkueen osion kentät"},
    {40616, "PariHTML", "(69) Joukkueen osion kentät"},
    {40609, "Vieja_rivi", "(69) Joukkueen jäsenosion kentät"},
    {40613, "Viejatulos_rivi", "(69) Joukkueen jäsenosion kentät"},
    {40619, "UrheHTML", "(69) Joukkueen jäsenosion kentät"},
    {40614, "Sprint_HTML", "(69) Sprintin/Parisprintin kokonaistulosmalli"},
    {LAJI_OSUUSTILANNE, "Osuustilanne", "(69) Osuustilannesivun tietomääritykset"},
    {40129, "FISHTML_rivi", "(69) FIS:n tulosrivin määritykset"},
    {40156, "Startti_rivi", "(69) Lähtörivin sarakemääritykset"},
    {40241, "Startti_rivi", "(69) Lähtörivin sarakemääritykset"},
    {40189, "OmaHTML", "(69) Tulosrivin sarakemääritykset"},
    {40196, "Hirvenhiihto", "(69) Hirvenhiihdon tulosrivin sarakemääritykset"},
    {1461, "Sarjakisa", "(69) Sarjakilpailujen yhteistulosten tulosten muoto"},
    {3356, "Valinta", "(69) FIS HEAT Selection"},
};


LRESULT Sarakkeille(HWND d, UINT viesti, WPARAM w, LPARAM l) { return SendDlgItemMessage(d, HRP_SARAKKEET, viesti, w, l); }

int Valittu_Sarake(HWND d) { return static_cast<int>(Sarakkeille(d, LB_GETCURSEL, 0, 0)); }

int Rivin_Paikka(HWND d, int rivi) { return static_cast<int>(Sarakkeille(d, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0)); }

// A row's text: the field's description and the column's own heading.
void Sarakkeen_Teksti(const Rivimalli::Sarake& s, char* teksti, std::size_t koko) {
  // The heading is a fixed-size field that may fill its array without a terminator, so the print
  // is bounded by its size.
  if (s.otsikko[0] != '\0')
    std::snprintf(teksti, koko, "%s: %.*s", Tietokentan_Kuvaus(s.kentta), static_cast<int>(sizeof s.otsikko),
                  s.otsikko);
  else
    std::snprintf(teksti, koko, "%s", Tietokentan_Kuvaus(s.kentta));
}

// Row -1 appends. LB_INSERTSTRING does not sort even in a sorted list box, which matters because
// row order is the column order. The slot number is attached afterwards, and only if the insert
// gave an index, since a failed insert returns a negative error.
void Lisaa_Rivi(HWND d, int rivi, int paikka) {
  char teksti[128];
  Sarakkeen_Teksti(html_rivimalli.sarake[paikka], teksti, sizeof teksti);
  const LRESULT i = Sarakkeille(d, LB_INSERTSTRING, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
  if (i >= 0) Sarakkeille(d, LB_SETITEMDATA, static_cast<WPARAM>(i), paikka);
}

// The column list anew from the record's slots in order.
void Tayta_Sarakkeet(HWND d) {
  Sarakkeille(d, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < RIVIMALLIN_SARAKKEITA; ++i)
    if (html_rivimalli.sarake[i].kentta >= 1) Lisaa_Rivi(d, -1, i);
}

// Offers the field numbers 1 to 118 and 200 to 239, filtered by kind and with undescribed ones
// dropped. The field number travels as item data, because the list position says nothing about it
// once entries are skipped or sorted.
void Tayta_Kentat(HWND d, int laji) {
  auto lisaa = [d](int kentta) {
    const char* kuvaus = Tietokentan_Kuvaus(kentta);
    if (kuvaus[0] == '\0') return;
    const LRESULT i = SendDlgItemMessage(d, HRP_KENTAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kuvaus));
    if (i >= 0) SendDlgItemMessage(d, HRP_KENTAT, LB_SETITEMDATA, static_cast<WPARAM>(i), kentta);
  };
  SendDlgItemMessage(d, HRP_KENTAT, LB_RESETCONTENT, 0, 0);
  // Containers hold no value of their own; the front page knows only classes.
  auto kelpaa = [laji](int kentta) {
    const int k = Tietokentan_Laji(kentta);
    return laji == LAJI_ETUSIVU ? k == 2 : k == 1 || k == 2;
  };
  for (int k = 1; k < 119; ++k)
    if (kelpaa(k)) lisaa(k);
  for (int k = 200; k < 240; ++k)
    if (kelpaa(k)) lisaa(k);
}

// The enabled state of the save button is itself the changed flag; no separate variable exists.
// Whatever enables or disables the button therefore also decides whether Lopeta asks about saving.
void Muutettu(HWND d, bool muutettu) { EnableWindow(GetDlgItem(d, HRP_TALLETA), muutettu ? TRUE : FALSE); }
bool On_Muutettu(HWND d) { return IsWindowEnabled(GetDlgItem(d, HRP_TALLETA)) != FALSE; }

void Ilmoita_Valitse(HWND d) {
  MessageBox(d, "Valitse ensin lisättävä/muutettava/poistettava tieto", "Info", MB_OK);
}

// The first competitor record in use, -1 when there is none.
int Ensimmainen_Kilpailija() {
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* p = Kilpailija_Paikassa(k);
    if (p != nullptr && p->ClassID > 0) return k;
  }
  return -1;
}

// Appends to the line from its length `n` on; the line stays terminated.
void Jatka(char* rivi, std::size_t koko, std::size_t& n, const char* muoto, const char* a, const char* b) {
  if (n + 1 >= koko) return;
  // snprintf returns the length it wanted, not what it wrote. With koko 1024, n 1020 and a
  // ten-character piece, three characters fit, k is 10 and n is held at 1023. The format must take
  // exactly two strings.
  const int k = std::snprintf(rivi + n, koko - n, muoto, a, b);
  if (k > 0) n = std::min(koko - 1, n + static_cast<std::size_t>(k));
}

// Builds two lines in list order, unsaved changes included: headings with widths, and the values
// of the first competitor in use. A heading Nimi of width 20 adds Nimi wid=20% in angle brackets.
// Without competitors the sample line stays empty.
void Nayta_Rivi(HWND d) {
  char rivi[1024] = "";
  char malli[1024] = "";
  std::size_t n = 0, m = 0;
  const int kilpailija = Ensimmainen_Kilpailija();
  const int maara = static_cast<int>(Sarakkeille(d, LB_GETCOUNT, 0, 0));
  for (int r = 0; r < maara; ++r) {
    const int paikka = Rivin_Paikka(d, r);
    if (paikka < 0 || paikka >= RIVIMALLIN_SARAKKEITA) continue;
    const Rivimalli::Sarake& s = html_rivimalli.sarake[paikka];
    char otsikko[128];
    Sarakkeen_Otsikko(s.kentta, otsikko);
    char leveys[24] = "";
    if (s.leveys > 0) std::snprintf(leveys, sizeof leveys, " wid=%d%%", s.leveys);
    Jatka(rivi, sizeof rivi, n, "<%s%s>", otsikko, leveys);
    if (kilpailija < 0) continue;
    char arvo[PITKAN_SARAKEARVON_KOKO] = "";
    Muotoile_Kentan_Arvo(s.kentta, arvo, kilpailija, Kilpailija_Paikassa(kilpailija)->ClassID, Tarkkuus,
                         s.merkit[0], s.merkit[1]);
    // A value that already begins with an angle bracket goes in as it is; others are put in
    // brackets to show where the field starts and ends.
    Jatka(malli, sizeof malli, m, arvo[0] == '<' ? "%s%s" : "<%s>%s", arvo, "");
  }
  SetDlgItemText(d, HRP_OTSIKKORIVI, rivi);
  SetDlgItemText(d, HRP_MALLIRIVI, malli);
}

// Puts the chosen field into the first slot with a negative field number and shows it below the
// selected row. With row 2 selected the new row is 3; with no selection valittu is -1 and it
// becomes row 0.
void Lisaa(HWND d) {
  int paikka = 0;
  while (paikka < RIVIMALLIN_SARAKKEITA && html_rivimalli.sarake[paikka].kentta >= 0) ++paikka;
  if (paikka >= RIVIMALLIN_SARAKKEITA) {
    MessageBox(d, "Tietoja on jo maksimimäärä", "Info", MB_OK);
    return;
  }
  const LRESULT k = SendDlgItemMessage(d, HRP_KENTAT, LB_GETCURSEL, 0, 0);
  if (k < 0) {
    Ilmoita_Valitse(d);
    return;
  }
  const int kentta = static_cast<int>(SendDlgItemMessage(d, HRP_KENTAT, LB_GETITEMDATA, static_cast<WPARAM>(k), 0));
  const int valittu = Valittu_Sarake(d);
  Rivimalli::Sarake& s = html_rivimalli.sarake[paikka];
  const short rivi = valittu >= 0 ? html_rivimalli.sarake[Rivin_Paikka(d, valittu)].rivi : short{1};
  const std::uint8_t optiot = s.optiot;
  // The slot may still hold the settings of a deleted column, because Poista clears only the field
  // number, so it is reset before use.
  s = Rivimalli::Sarake{};
  s.kentta = static_cast<short>(kentta);
  std::snprintf(s.otsikko, sizeof s.otsikko, "%s", Sarakkeen_Otsikkoteksti(static_cast<std::int16_t>(kentta)));
  s.merkit[0] = s.merkit[1] = ' ';
  s.tasaus = ' ';
  s.rivi = rivi;
  s.optiot = optiot & static_cast<std::uint8_t>(~(SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO | SARAKEOPTIO_EDELLISESTA |
                                                   SARAKEOPTIO_KELLONAIKA));
  Lisaa_Rivi(d, valittu + 1, paikka);
  Sarakkeille(d, LB_SETCURSEL, static_cast<WPARAM>(valittu + 1), 0);
  Nayta_Rivi(d);
  Muutettu(d, true);
}

void Poista(HWND d) {
  const int valittu = Valittu_Sarake(d);
  if (valittu < 0) {
    Ilmoita_Valitse(d);
    return;
  }
  // Read the slot before the row goes, because the item data is deleted with it.
  const int paikka = Rivin_Paikka(d, valittu);
  if (paikka >= 0 && paikka < RIVIMALLIN_SARAKKEITA) html_rivimalli.sarake[paikka].kentta = -1;
  Sarakkeille(d, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Nayta_Rivi(d);
  Muutettu(d, true);
}

// Up from the first row goes last, down from the last goes first.
void Siirra(HWND d, int suunta) {
  const int valittu = Valittu_Sarake(d);
  const int maara = static_cast<int>(Sarakkeille(d, LB_GETCOUNT, 0, 0));
  if (valittu < 0 || maara < 2) return;
  const int paikka = Rivin_Paikka(d, valittu);
  // Adding maara keeps the remainder from going negative: with five rows, moving row 0 up gives (0
  // - 1 + 5) % 5 = 4, and moving row 4 down gives 0.
  const int uusi = (valittu + suunta + maara) % maara;
  // The row is removed first, so uusi counts in the shortened list. Of rows 0 to 3, moving row 1
  // down reinserts it at 2, giving the old rows in the order 0, 2, 1, 3. Only the list changes;
  // the slots follow in Talleta.
  Sarakkeille(d, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Lisaa_Rivi(d, uusi == maara - 1 ? -1 : uusi, paikka);
  Sarakkeille(d, LB_SETCURSEL, static_cast<WPARAM>(uusi), 0);
  Nayta_Rivi(d);
  Muutettu(d, true);
}

void Ulkoasu(HWND d) {
  const int valittu = Valittu_Sarake(d);
  if (valittu < 0) {
    Ilmoita_Valitse(d);
    return;
  }
  const int paikka = Rivin_Paikka(d, valittu);
  if (paikka < 0 || paikka >= RIVIMALLIN_SARAKKEITA) return;
  html_rivimalli.nykyinen = paikka;
  if (DialogBoxParam(instanssi, "HTMLKENTAN_PARAMETRIT", d, DlgHtmlkentanParametrit,
                     reinterpret_cast<LPARAM>(&html_rivimalli)) != HYVAKSYTTY)
    return;
  // A list box has no message for changing a row's text, so the row is deleted and inserted again
  // to show a new heading.
  Sarakkeille(d, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Lisaa_Rivi(d, valittu, paikka);
  Sarakkeille(d, LB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
  Nayta_Rivi(d);
  Muutettu(d, true);
}

// The columns into slot order as listed, the rest of the slots emptied.
void Talleta(HWND d) {
  // Copied aside first, because listed order and slot order overlap: with slots 3 and 0 listed,
  // writing slot 3 into slot 0 directly would destroy the second column before it is read.
  Rivimalli::Sarake uudet[RIVIMALLIN_SARAKKEITA];
  int n = 0;
  const int maara = static_cast<int>(Sarakkeille(d, LB_GETCOUNT, 0, 0));
  for (int r = 0; r < maara && n < RIVIMALLIN_SARAKKEITA; ++r) {
    const int paikka = Rivin_Paikka(d, r);
    if (paikka < 0 || paikka >= RIVIMALLIN_SARAKKEITA || html_rivimalli.sarake[paikka].kentta < 1) continue;
    uudet[n++] = html_rivimalli.sarake[paikka];
  }
  for (int i = 0; i <= RIVIMALLIN_SARAKKEITA; ++i) {
    if (i < n) {
      html_rivimalli.sarake[i] = uudet[i];
    } else {
      html_rivimalli.sarake[i] = Rivimalli::Sarake{};
      html_rivimalli.sarake[i].kentta = -1;
    }
  }
  html_rivimalli.sarakkeita = n;
  Tallenna_HTML_Rivimalli(d, &html_rivimalli, ini_polku);
  // The rows still carry the old slot numbers, so the list is rebuilt to match the compacted
  // slots; the button handlers depend on that.
  Tayta_Sarakkeet(d);
  Muutettu(d, false);
}

void Alusta(HWND d, LPARAM parametri) {
  html_rivimalli = Rivimalli{};
  // Lisaa recognises a free slot by a negative field number, so every slot gets one before
  // loading.
  for (Rivimalli::Sarake& s : html_rivimalli.sarake) s.kentta = -1;
  HWND omistaja = GetParent(d);
  if (omistaja != nullptr) Keskita_Ikkuna(d, omistaja);
  // HIWORD yields an unsigned 16-bit value, so kind codes above 32767, such as 40127, come out
  // positive.
  const int laji = HIWORD(parametri);
  char osio[32];
  Rivimallin_Osio(d, laji, LOWORD(parametri), osio);
  int n = Lue_Rivimalli(osio, ini_polku, &html_rivimalli, d, HRP_SARAKKEET, 1);
  if (n < 1) {
    // A list without columns of its own is published with the built-in
    // layout, so that is what the operator starts from.
    if (laji == LAJI_OSUUSTILANNE)
      n = Oletusmalli_Osuustilanne(nullptr, 0, &html_rivimalli);
    else if (laji == LAJI_ILMOLISTA)
      n = Oletusmalli_Ilmolista(&html_rivimalli, nullptr, 0);
    else if (laji == LAJI_ONLINE)
      n = Oletusmalli_Tulokset(&html_rivimalli, nullptr, 0);
    html_rivimalli.sarakkeita = n;
  }
  Tayta_Sarakkeet(d);
  // Selects the middle row, for example index 3 of 7 rows, so a field added next lands in the
  // middle rather than first.
  if (n > 0) Sarakkeille(d, LB_SETCURSEL, static_cast<WPARAM>(n / 2), 0);
  html_rivimalli.laji = laji;
  Tayta_Kentat(d, laji);
  Nayta_Rivi(d);
  // Comes last, since filling edit controls can send EN_CHANGE, and the dialog procedure takes
  // that as a change by the operator.
  Muutettu(d, false);
}

void Lopeta(HWND d, int tulos) {
  // Cancel clears the changed flag, so the question below is skipped and the unsaved edits do not
  // reach the settings file. They remain in html_rivimalli until the dialog is opened again.
  if (tulos == IDCANCEL) Muutettu(d, false);
  if (On_Muutettu(d) &&
      MessageBox(d, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO | MB_ICONQUESTION) == IDYES)
    Talleta(d);
  EndDialog(d, tulos);
}

INT_PTR Sulje(HWND d, UINT viesti, WPARAM wParam) {
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(d, 0);
    return TRUE;
  }
  return viesti == WM_INITDIALOG ? TRUE : FALSE;
}

bool Yhdistelmakentta(int kentta) {
  static constexpr int kentat[] = {204, 205, 206, 210, 211, 212, 220, 234, 239};
  for (int k : kentat)
    if (k == kentta) return true;
  return false;
}

// Pairs with tasaukset by index, so the two arrays must stay equally long and in the same order;
// the loops over them count to 5.
constexpr int tasausnapit[] = {HKP_VASEN, HKP_KESKITETTY, HKP_OIKEA, HKP_EI_MAARITETA, HKP_ALLE};
constexpr char tasaukset[] = {'L', 'M', 'R', '_', 'A'};

void Nayta_Kentta(HWND d, const Rivimalli::Sarake& s) {
  SetDlgItemText(d, HKP_KUVAUS, Tietokentan_Kuvaus(s.kentta));
  char teksti[48];
  std::snprintf(teksti, sizeof teksti, "%.*s", static_cast<int>(sizeof s.otsikko), s.otsikko);
  SetDlgItemText(d, HKP_OTSIKKO, teksti);
  std::snprintf(teksti, sizeof teksti, "%.*s", static_cast<int>(sizeof s.luokka), s.luokka);
  SetDlgItemText(d, HKP_LUOKKA, teksti);
  // A width below 1 is shown as an empty box, and Luku_Valilta turns an empty box back into 0, so
  // an unset width survives a round trip.
  if (s.leveys >= 1)
    SetDlgItemInt(d, HKP_LEVEYS, static_cast<UINT>(s.leveys), FALSE);
  else
    SetDlgItemText(d, HKP_LEVEYS, "");
  int nappi = HKP_EI_MAARITETA;
  for (int i = 0; i < 5; ++i)
    if (s.tasaus == tasaukset[i]) nappi = tasausnapit[i];
  // Clears the whole id range from HKP_VASEN to HKP_ALLE before checking one, so these control ids
  // have to stay consecutive.
  CheckRadioButton(d, HKP_VASEN, HKP_ALLE, nappi);
  CheckDlgButton(d, HKP_NOLLAT, s.merkit[0] == 'x' ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, HKP_VIIVAT, s.merkit[1] == 'x' ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, HKP_OSUUS, s.osuus != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(d, HKP_RIVI, static_cast<UINT>(s.rivi > 0 ? s.rivi : 1), FALSE);
  SetDlgItemInt(d, HKP_SARAKE, static_cast<UINT>(s.sijainti > 0 ? s.sijainti : 1), FALSE);
  EnableWindow(GetDlgItem(d, HKP_LISAMAAREET), Yhdistelmakentta(s.kentta) ? TRUE : FALSE);
}

// Takes at most 30 characters and at most koko - 1, zeroes the rest of the field and leaves it
// terminated.
void Lue_Teksti(HWND d, int id, char* kohde, std::size_t koko) {
  char teksti[64] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  std::memset(kohde, 0, koko);
  std::snprintf(kohde, koko, "%.30s", teksti);
}

// Reads an unsigned number and holds it to the range. Empty, non-numeric and negative input fails
// the conversion and gives pienin. In a range of 0 to 100, 150 becomes 100, and 3000000000 turns
// negative in the cast and becomes 0.
int Luku_Valilta(HWND d, int id, int pienin, int suurin) {
  BOOL ok = FALSE;
  const int arvo = static_cast<int>(GetDlgItemInt(d, id, &ok, FALSE));
  if (!ok || arvo < pienin) return pienin;
  return arvo > suurin ? suurin : arvo;
}

void Hyvaksy_Kentta(HWND d, Rivimalli::Sarake& s) {
  Lue_Teksti(d, HKP_OTSIKKO, s.otsikko, sizeof s.otsikko);
  Lue_Teksti(d, HKP_LUOKKA, s.luokka, sizeof s.luokka);
  s.leveys = static_cast<short>(Luku_Valilta(d, HKP_LEVEYS, 0, 100));
  s.rivi = static_cast<short>(Luku_Valilta(d, HKP_RIVI, 1, 9));
  s.sijainti = static_cast<short>(Luku_Valilta(d, HKP_SARAKE, 1, 16));
  s.tasaus = '_';
  for (int i = 0; i < 5; ++i)
    if (IsDlgButtonChecked(d, tasausnapit[i]) == BST_CHECKED) s.tasaus = tasaukset[i];
  s.merkit[0] = IsDlgButtonChecked(d, HKP_NOLLAT) == BST_CHECKED ? 'x' : '_';
  s.merkit[1] = IsDlgButtonChecked(d, HKP_VIIVAT) == BST_CHECKED ? 'x' : '_';
  s.osuus = IsDlgButtonChecked(d, HKP_OSUUS) == BST_CHECKED ? 1 : 0;
}

}  // namespace

// Starts from the section Tulostus with no caption, lets the table replace both, then handles the
// kinds with computed names. An online list with index 0 uses Online_HTML and index 3
// Online_HTML_3, while a Valotaulu index counts from 0 but is stored from 1, so 0 gives
// Valotaulu_1. Unknown kinds keep Tulostus and leave the window title as it was.
int Rivimallin_Osio(HWND dialogi, int laji, int indeksi, char* osio) {
  char otsikko[128] = "";
  const char* nimi = "Tulostus";
  char oma[32];
  for (const Osionimi& o : osionimet)
    if (o.laji == laji) {
      nimi = o.osio;
      std::snprintf(otsikko, sizeof otsikko, "%s", o.otsikko);
      break;
    }
  if (laji == 40041) {
    nimi = "Vapaa_rivi";
    std::snprintf(otsikko, sizeof otsikko, "%s", Lue_Otsikko("MIOT", "Oma malli"));
  } else if (laji == LAJI_ONLINE) {
    if (indeksi > 0) {
      std::snprintf(oma, sizeof oma, "Online_HTML_%d", indeksi);
      nimi = oma;
    } else {
      nimi = "Online_HTML";
    }
    std::snprintf(otsikko, sizeof otsikko, "(69) %s  nr %d", "Live-tulosrivin sarakemääritykset", indeksi);
  } else if (laji == LAJI_VALOTAULU) {
    std::snprintf(oma, sizeof oma, "Valotaulu_%d", indeksi + 1);
    nimi = oma;
    static constexpr const char* valotaulut[] = {"(69) Valotaulu tulosrivin tiedot",
                                                 "(69) Valotaulu lähtörivin tiedot",
                                                 "(69) Valotaulu aikatapahtumarivin tiedot"};
    if (indeksi >= 0 && indeksi < 3) std::snprintf(otsikko, sizeof otsikko, "%s", valotaulut[indeksi]);
    if (dialogi != nullptr) SetDlgItemText(dialogi, RIVIMALLI_SARJAOTSIKOT, "Valotaululla näkyy sarakeotsikot");
  }
  std::snprintf(osio, 32, "%s", nimi);
  if (dialogi != nullptr && otsikko[0] != '\0') SetWindowText(dialogi, otsikko);
  return static_cast<int>(std::strlen(osio));
}

INT_PTR DlgHtmlrivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      switch (id) {
        case HRP_KENTAT:
          if (ilmoitus == LBN_DBLCLK) Lisaa(dialogi);
          return TRUE;
        case HRP_SARAKKEET:
          if (ilmoitus == LBN_DBLCLK) Ulkoasu(dialogi);
          return TRUE;
        case HRP_LISAA:
          Lisaa(dialogi);
          return TRUE;
        case HRP_POISTA:
          Poista(dialogi);
          return TRUE;
        case HRP_YLOS:
          Siirra(dialogi, -1);
          return TRUE;
        case HRP_ALAS:
          Siirra(dialogi, 1);
          return TRUE;
        case HRP_ULKOASU:
          Ulkoasu(dialogi);
          return TRUE;
        case HRP_TALLETA:
          Talleta(dialogi);
          return TRUE;
        case HRP_NAYTA:
          Nayta_Rivi(dialogi);
          return TRUE;
        case HRP_YLA_SELAA:
          // The filter holds label and pattern pairs separated by nulls; the literal's own
          // terminator supplies the second null that ends the list.
          Selaa_Avattava(dialogi, RIVIMALLI_YLATUNNISTE, "txt", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case HRP_ALA_SELAA:
          Selaa_Avattava(dialogi, RIVIMALLI_ALATUNNISTE, "txt", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case HRP_SARJA_ALA_SELAA:
          Selaa_Avattava(dialogi, RIVIMALLI_SARJAN_ALATUNNISTE, "txt", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case HRP_TYYLI_SELAA:
          Selaa_Avattava(dialogi, RIVIMALLI_TYYLI, "css", "Mistä css haetaan",
                         "css-files\0*.css\0txt-files\0*.txt\0All\0*.*\0");
          return TRUE;
        case HRP_META_SELAA:
          Selaa_Avattava(dialogi, RIVIMALLI_META, "css", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case HRP_ARKISTO: {
          char osio[sizeof html_rivimalli.osio];
          // The archive dialog receives the whole layout, so the section name is put back
          // afterwards and the layout keeps the one it was opened with.
          std::memcpy(osio, html_rivimalli.osio, sizeof osio);
          DialogBoxParam(instanssi, "OMATEXCELIT", dialogi, DlgOmatHtmlmallit,
                         reinterpret_cast<LPARAM>(&html_rivimalli));
          std::memcpy(html_rivimalli.osio, osio, sizeof osio);
          Nayta_Rivi(dialogi);
          return TRUE;
        }
        case RIVIMALLI_REUNUS:
        case RIVIMALLI_LEVEYS:
        case RIVIMALLI_FONTTI:
        case RIVIMALLI_YLATUNNISTE:
        case RIVIMALLI_ALATUNNISTE:
        case RIVIMALLI_SARJAN_ALATUNNISTE:
        case RIVIMALLI_TYYLI:
        case RIVIMALLI_META:
          if (ilmoitus == EN_CHANGE) Muutettu(dialogi, true);
          return TRUE;
        case RIVIMALLI_SARJAOTSIKOT:
        case RIVIMALLI_SARJAHAKU:
          if (ilmoitus == BN_CLICKED) Muutettu(dialogi, true);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          Lopeta(dialogi, id);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

INT_PTR DlgHtmlkentanParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Later messages do not carry the layout, so the pointer from WM_INITDIALOG is kept here. Being
  // static, it suits one open dialog of this kind at a time.
  static Rivimalli* malli = nullptr;
  switch (viesti) {
    case WM_INITDIALOG: {
      malli = reinterpret_cast<Rivimalli*>(lParam);
      HWND omistaja = GetParent(dialogi);
      if (omistaja != nullptr) Sijoita_Viereen(dialogi, omistaja, 0);
      if (malli == nullptr || malli->nykyinen < 0 || malli->nykyinen >= RIVIMALLIN_SARAKKEITA) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Nayta_Kentta(dialogi, malli->sarake[malli->nykyinen]);
      return TRUE;
    }
    case WM_COMMAND: {
      if (malli == nullptr) return FALSE;
      Rivimalli::Sarake& s = malli->sarake[malli->nykyinen];
      switch (LOWORD(wParam)) {
        case HKP_LISAMAAREET:
          // The heading can be edited in both dialogs. It is stored first so the nested one can
          // open with the text typed here, and shown again afterwards to pick up what was changed
          // there.
          Lue_Teksti(dialogi, HKP_OTSIKKO, s.otsikko, sizeof s.otsikko);
          if (s.kentta == 239)
            DialogBoxParam(instanssi, "HTMLKENTTA_HYROX", dialogi, DlgHtmlkenttaHyrox,
                           reinterpret_cast<LPARAM>(malli));
          else
            DialogBoxParam(instanssi, "HTMLKENTAN_LISAPARAT", dialogi, DlgHtmlkentanLisaparat,
                           reinterpret_cast<LPARAM>(malli));
          SetDlgItemText(dialogi, HKP_OTSIKKO, s.otsikko);
          return TRUE;
        case IDOK:
          Hyvaksy_Kentta(dialogi, s);
          EndDialog(dialogi, HYVAKSYTTY);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

INT_PTR DlgHtmlkentanLisaparat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  static Rivimalli* malli = nullptr;
  auto ruksattu = [dialogi](int bitti) { return IsDlgButtonChecked(dialogi, HKL_BITTI + bitti) == BST_CHECKED; };
  // Boxes 2 and 4 can be used only while boxes 0 and 3 are ticked; this runs at the start and
  // again on each click of 0 or 3.
  auto alle_sallittu = [dialogi, ruksattu] {
    EnableWindow(GetDlgItem(dialogi, HKL_BITTI + 2), ruksattu(0) ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialogi, HKL_BITTI + 4), ruksattu(3) ? TRUE : FALSE);
  };
  switch (viesti) {
    case WM_INITDIALOG: {
      malli = reinterpret_cast<Rivimalli*>(lParam);
      HWND omistaja = GetParent(dialogi);
      if (omistaja != nullptr) Sijoita_Alle(dialogi, omistaja);
      if (malli == nullptr || malli->nykyinen < 0 || malli->nykyinen >= RIVIMALLIN_SARAKKEITA) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      const Rivimalli::Sarake& s = malli->sarake[malli->nykyinen];
      char teksti[48];
      std::snprintf(teksti, sizeof teksti, "%.*s", static_cast<int>(sizeof s.otsikko), s.otsikko);
      SetDlgItemText(dialogi, HKL_OTSIKKO, teksti);
      std::uint8_t optiot = s.optiot;
      // Position and gap in one field shows both of them ticked.
      if (optiot & SARAKEOPTIO_SIJA_JA_ERO) optiot |= SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO;
      for (int b = 0; b < 8; ++b) CheckDlgButton(dialogi, HKL_BITTI + b, (optiot >> b) & 1 ? BST_CHECKED : BST_UNCHECKED);
      SetDlgItemInt(dialogi, HKL_KIERROKSIA, static_cast<UINT>(s.kierroksia > 0 ? s.kierroksia : 0), FALSE);
      CheckDlgButton(dialogi, HKL_ENIMET, malli->enimet ? BST_CHECKED : BST_UNCHECKED);
      alle_sallittu();
      return TRUE;
    }
    case WM_COMMAND: {
      if (malli == nullptr) return FALSE;
      Rivimalli::Sarake& s = malli->sarake[malli->nykyinen];
      switch (LOWORD(wParam)) {
        case HKL_BITTI:
        case HKL_BITTI + 3:
          alle_sallittu();
          return TRUE;
        case HKL_ETAPPINIMET:
          DialogBoxParam(instanssi, "ETAPPINIMET", dialogi, DlgEtappinimet, reinterpret_cast<LPARAM>(malli));
          return TRUE;
        case IDOK: {
          Lue_Teksti(dialogi, HKL_OTSIKKO, s.otsikko, sizeof s.otsikko);
          std::uint8_t optiot = 0;
          for (int b = 0; b < 8; ++b)
            if (ruksattu(b)) optiot = static_cast<std::uint8_t>(optiot | (1u << b));
          // A disabled box keeps its tick, so a dependent flag whose parent is unticked is removed
          // here.
          if (!(optiot & SARAKEOPTIO_SIJA)) optiot &= static_cast<std::uint8_t>(~SARAKEOPTIO_SIJA_ALLE);
          if (!(optiot & SARAKEOPTIO_ERO)) optiot &= static_cast<std::uint8_t>(~SARAKEOPTIO_ERO_ALLE);
          // The combined option implies both parts: with only that box ticked, all three flags are
          // stored. Code that tests SARAKEOPTIO_SIJA before the combined flag, as Vaihtosolut
          // does, relies on this.
          if (optiot & SARAKEOPTIO_SIJA_JA_ERO) optiot |= SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO;
          s.optiot = optiot;
          s.kierroksia = static_cast<short>(Luku_Valilta(dialogi, HKL_KIERROKSIA, 0, 999));
          malli->enimet = IsDlgButtonChecked(dialogi, HKL_ENIMET) == BST_CHECKED;
          EndDialog(dialogi, HYVAKSYTTY);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
INT_PTR DlgHtmlkenttaHyrox(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Sulje(dialogi, viesti, wParam);
}
INT_PTR DlgEtappinimet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) { return Sulje(dialogi, viesti, wParam); }
INT_PTR DlgOmatHtmlmallit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Sulje(dialogi, viesti, wParam);
}
