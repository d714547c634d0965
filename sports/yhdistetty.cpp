/*
 * Brings jump results into a class, converts the points to start times and prints the combined
 * list. The import matches each line of a fixed-column file to a competitor or adds a new one,
 * then recounts the classes it touched. The conversion needs the points in place: it stores each
 * competitor's gap to the leader in Penalty and delays the start by the same amount. The list
 * later subtracts Penalty from Totaltime to get the course time, so its figures rest on that
 * conversion. The dialog drives the first two steps, and its gate count is kept in the shared
 * Karsinat.
 */
#include "sports/yhdistetty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "classes/kommentit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "timing/lahto_maali.h"

namespace {

// A line is read in pieces of at most this many characters.
constexpr int RIVIN_PALA = 95;
// Shorter lines (headings, blank lines) hold no competitor.
constexpr int LYHIN_RIVI = 39;
// These caps also keep the parsed numbers small: six or eight digits fit an unsigned long even
// where that has 32 bits.
constexpr int NUMERON_MERKIT = 6;
constexpr int LISENSSIN_MERKIT = 8;

// Sort orders handed to Hae_Sarjan_Kilpailijat; the conversion relies on this one putting the most
// points first.
constexpr int PISTEJARJESTYS = 8;
constexpr int SIJAJARJESTYS = 1;
constexpr std::uint8_t YHDISTETYN_LISTA = 21;
constexpr int RIVIN_LEVEYS = 80;

// The default start of -1 makes the column yield empty text, and the import tests the same value
// to decide whether a field may be overwritten.
struct Sarake {
  int alku = -1;  // 0-based; -1 not read
  int pituus = 0;
};

// Only a result of exactly 2 is accepted. A missing, short or overlong definition gives the
// default, which without a second argument means a column that is not read.
Sarake Lue_Sarake(const char* avain, Sarake oletus = {}) {
  Sarake s;
  return Lue_Sarakemaarittely(avain, &s.alku, &s.pituus) == 2 ? s : oletus;
}

// The field's characters on the line: never past the line read nor past the
// field the text goes to.
std::string Sarakkeen_Teksti(const char* rivi, int rivin_pituus, const Sarake& s, int enintaan) {
  if (s.alku < 0 || s.alku >= rivin_pituus) return {};
  // On a line of 45 characters a column starting at 40 with length 20 gives min(20, limit, 5), so
  // at most 5 characters.
  const int n = std::min({s.pituus, enintaan, rivin_pituus - s.alku});
  return n > 0 ? std::string(rivi + s.alku, static_cast<std::size_t>(n)) : std::string();
}

// Leading blanks skipped, digits up to the first other character.
unsigned long Luku_Alusta(const std::string& teksti) {
  std::size_t i = 0;
  while (i < teksti.size() && teksti[i] == ' ') ++i;
  // Text without digits gives 0, which the import treats as no number at all.
  unsigned long luku = 0;
  for (; i < teksti.size() && teksti[i] >= '0' && teksti[i] <= '9'; ++i) luku = luku * 10 + (teksti[i] - '0');
  return luku;
}

// Counts by walking the slots instead of adjusting a counter, so moved and re-read competitors
// come out right. Slots may be null, and the walk stays below both the reserved count and Maximi.
int Sarjan_Jasenia(int sarja) {
  int maara = 0;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu && i < Maximi; ++i)
    if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) ++maara;
  return maara;
}

}  // namespace

// The outputs are written only when 2 is returned; on any other result the caller's values stay as
// they were. The setting \"12,20\" gives start 11 and length 20.
int Lue_Sarakemaarittely(const char* avain, int* alku, int* pituus) {
  char arvo[64] = "";
  GetPrivateProfileString("COLUMNS", avain, "", arvo, sizeof arvo, ini_polku);
  long luvut[3] = {};
  int maara = 0;
  const char* p = arvo;
  while (*p != '\0') {
    while (*p != '\0' && std::strchr(", ;.", *p) != nullptr) ++p;
    if (*p == '\0') break;
    char* loppu = nullptr;
    const long luku = std::strtol(p, &loppu, 10);
    // Further values are still counted but not stored, so the count can exceed the array without
    // writing past it.
    if (maara < 3) luvut[maara] = luku;
    ++maara;
    // A piece that is not a number counts as the value 0, and stepping over one character keeps
    // the loop moving. \"x,20\" thus gives 0 and 20, which the range check below rejects.
    p = loppu != p ? loppu : p + 1;
    while (*p != '\0' && std::strchr(", ;.", *p) == nullptr) ++p;
  }
  if (maara == 0) return 0;
  if (maara < 2) return -1;
  if (maara > 2) return maara;
  // A start before the line or an empty column reads nothing; the reader
  // cuts a column to the line anyway.
  if (luvut[0] < 1 || luvut[1] < 1) return -1;
  // The cap is applied while the value is still a long, so the conversion to int cannot overflow.
  if (alku != nullptr) *alku = static_cast<int>(std::min(luvut[0], 10000L) - 1);
  if (pituus != nullptr) *pituus = static_cast<int>(std::min(luvut[1], 10000L));
  return 2;
}

// The column definitions are read once, before the file is opened. Each accepted line then goes
// through the same steps: numbers, match or new slot, fields, and notice to the other PCs.
int Lue_Yhdistetyn_Pisteet(const char* polku, int sarja, int kohdistus) {
  if (polku == nullptr) return -1;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  // Only the name has a built-in column, the 12th character onwards for 20 characters; the other
  // fields are left alone unless the settings define them.
  const Sarake nimi = Lue_Sarake("nimi", {11, 20});
  const Sarake numero = Lue_Sarake("numero");
  const Sarake seura = Lue_Sarake("seura");
  const Sarake pisteet = Lue_Sarake("pisteet");
  const Sarake lisenssi = Lue_Sarake("lisenssi");

  FILE* tiedosto = std::fopen(polku, "r");
  if (tiedosto == nullptr) return -1;
  // The classes competitors were moved from count again afterwards.
  std::set<int> muuttuneet = {sarja};
  char rivi[RIVIN_PALA + 1];
  int riveja = 0;
  while (std::fgets(rivi, sizeof rivi, tiedosto) != nullptr) {
    ++riveja;
    int pituus = static_cast<int>(std::strlen(rivi));
    while (pituus > 0 && (rivi[pituus - 1] == '\n' || rivi[pituus - 1] == '\r')) rivi[--pituus] = '\0';
    if (pituus < LYHIN_RIVI) continue;

    unsigned long luku = 0;
    if (lisenssi.alku >= 0) luku = Luku_Alusta(Sarakkeen_Teksti(rivi, pituus, lisenssi, LISENSSIN_MERKIT));
    int nro = 0;
    if (numero.alku >= 0) {
      const unsigned long n = Luku_Alusta(Sarakkeen_Teksti(rivi, pituus, numero, NUMERON_MERKIT));
      // Keeps the bib within the 16-bit field: 12345 becomes 2345, while 10000 stays as it is.
      nro = static_cast<int>(n > 10000 ? n % 10000 : n);
    }

    int karsina = -1;
    bool uusi = false;
    // A line without a usable number in the chosen mode, or whose number matches nobody, falls
    // through to the new competitor below.
    if (kohdistus == YHDISTETTY_LISENSSILLA && luku >= 1)
      karsina = Etsi_Kilpailija_Lisenssilla(static_cast<unsigned>(luku), 0);
    else if (kohdistus == YHDISTETTY_NUMEROLLA && nro >= 1)
      karsina = Etsi_Kilpailija_Numerolla(nro, 0);
    if (karsina < 0) {
      karsina = Varaa_Kilpailijapaikka();
      // With no free slot the line is dropped, but it has already been counted in the result.
      if (karsina < 0) continue;
      // The slot is cleared before any field is set, so columns that are not read stay blank in a
      // new competitor.
      Tyhjenna_Kilpailija(kilpailijat[karsina]);
      uusi = true;
    } else if (kilpailijat[karsina]->ClassID != sarja) {
      // The class being left has to be noted before ClassID is overwritten, or its Athletes count
      // would not be redone.
      muuttuneet.insert(kilpailijat[karsina]->ClassID);
    }
    Kilpailija* k = kilpailijat[karsina];
    // The other PCs find a known competitor by the class and bib it had.
    const int vanha_numero = k->Bib;
    const int vanha_sarja = k->ClassID;
    k->ClassID = static_cast<std::int16_t>(sarja);
    // A file without the column says nothing of a known competitor's bib or
    // licence: matching by the other must not wipe it.
    if (uusi || numero.alku >= 0) k->Bib = static_cast<std::int16_t>(nro);
    Merkitse_Kilpailija_Muutetuksi(karsina);

    Kopioi_Teksti_Kenttaan(k->Name, Sarakkeen_Teksti(rivi, pituus, nimi, sizeof k->Name).c_str(), sizeof k->Name);
    if (uusi || lisenssi.alku >= 0) {
      char teksti[24] = "";
      // Licence 0 leaves the text empty, so an empty licence is packed and not the digit 0.
      if (luku >= 1) std::snprintf(teksti, sizeof teksti, "%lu", luku);
      Pakkaa_Lisenssi(k->Lisence, teksti, static_cast<int>(std::strlen(teksti)));
    }
    k->Flags &= ~TILA_EI_SPORTTIID;
    if (seura.alku >= 0)
      Kopioi_Teksti_Kenttaan(k->Clubname, Sarakkeen_Teksti(rivi, pituus, seura, sizeof k->Clubname).c_str(),
                             sizeof k->Clubname);
    if (pisteet.alku >= 0) {
      std::string arvo = Sarakkeen_Teksti(rivi, pituus, pisteet, RIVIN_PALA);
      k->Points = static_cast<float>(Lue_Desimaaliluku(arvo.data()));
    }
    ++muutoslaskuri;
    // Marks the class in the shared bit table of changed classes, which may not exist.
    if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
    if (tietueiden_jako) {
      // The list of changed fields ends with KENTAT_LOPPU. A field set above must also be named
      // here to be included in the change message.
      static constexpr std::uint16_t KENTAT[] = {KENTTA_CLASSID, KENTTA_BIB,   KENTTA_NAME,  KENTTA_LISENCE,
                                                 KENTTA_FLAGS,   KENTTA_CLUBNAME, KENTTA_POINTS, KENTAT_LOPPU};
      if (uusi)
        Laheta_Kilpailija_Lisays(karsina);
      else
        Laheta_Kilpailija_Muutos(karsina, KENTAT, vanha_numero, vanha_sarja);
    }
  }
  std::fclose(tiedosto);
  // A competitor found in the class already, or moved from another, is not one more.
  for (int s : muuttuneet)
    if (s >= 1 && Sarja_Kelpaa(s)) sarjat[s].Athletes = static_cast<std::uint16_t>(Sarjan_Jasenia(s));
  return riveja;
}

// Returns 0 without touching anyone when the class is not valid, the factor is below 1 or the
// class is empty.
int Muunna_Pisteet_Lahtoajoiksi(int sarja, std::int32_t ensimmainen, double kerroin, int portteja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || kerroin < 1) return 0;
  std::unique_ptr<std::int16_t[]> lista(new (std::nothrow) std::int16_t[static_cast<std::size_t>(Maximi) + 2]);
  if (!lista) return -1;
  const int maara = Hae_Sarjan_Kilpailijat(sarja, lista.get(), PISTEJARJESTYS);
  if (maara < 1) return 0;
  portteja = std::max(portteja, 1);
  // Milliseconds a point, cut to five decimals.
  const double ms_pisteelta = std::floor(60000.0 / kerroin * 100000.0) / 100000.0;
  // The list is in points order, so its first entry is the leader whose gap is zero.
  const double karki = kilpailijat[lista[0]]->Points;
  int muunnettu = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const int karsina = lista[i];
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    // Points read from a garbled column can be huge: held within reach of a
    // time before the cut, so that they never wrap to an early start.
    const double raaka = (karki - static_cast<double>(k->Points)) * ms_pisteelta;
    // A gap that is not a number counts as none, since converting NaN to an integer is undefined.
    const auto ero = std::isnan(raaka) ? 0LL : static_cast<long long>(std::clamp(raaka, -1e13, 1e13));
    long long sekunnit = ero / 1000;
    // Half a second or more rounds up: 2.4 points at 4000 ms give 9600 ms and so 10 s, while 1.6
    // points give 6400 ms and 6 s.
    if (ero - 1000 * sekunnit >= 500) ++sekunnit;
    const std::int32_t hyvitys = Rajaa_Aikaan(sekunnit * 1000);
    // The same rounded value serves as credit and as start delay; if they differed, the course
    // time in the list would be off by the difference.
    k->Penalty = hyvitys;
    Aseta_Lahtoaika(karsina, Rajaa_Aikaan(static_cast<long long>(ensimmainen) + hyvitys), 1, 0, 0);
    // With 3 gates the list positions 0, 1, 2, 3 get gates 1, 2, 3, 1. The field has 8 bits, so
    // portteja should not exceed 255.
    k->Lane = static_cast<std::uint8_t>(i % portteja + 1);
    Kilpailijan_Kentta_Muuttui(karsina, KENTTA_PENALTY);
    Kilpailijan_Kentta_Muuttui(karsina, KENTTA_LANE);
    ++muunnettu;
  }
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  return muunnettu;
}

// ---- YHDISTETTY ----------------------------------------------------------------------

namespace {

constexpr const char* YHDISTETTY_OSIO = "Yhdistetty";

// The four button ids are consecutive and map to the consecutive characters '=' to '@': 2611 gives
// '=' for whole seconds, 2613 gives '?' for hundredths. With no button checked the common
// precision applies.
char Valittu_Tarkkuus(HWND d) {
  for (int id = YHD_SEKUNNIT; id <= YHD_TUHANNESOSAT; ++id)
    if (IsDlgButtonChecked(d, id) == BST_CHECKED) return static_cast<char>('=' + (id - YHD_SEKUNNIT));
  return Tarkkuus;
}

int Valittu_Sarja(HWND d) { return Valitun_Kohteen_Data(GetDlgItem(d, YHD_SARJA)); }

// The blanks that pad the time are skipped so that the edit field starts with the digits.
void Nayta_Lahtoaika(HWND d, std::int32_t aika, char tarkkuus) {
  char teksti[20];
  Aika_Tekstiksi(teksti, sizeof teksti, aika, tarkkuus);
  const char* alku = teksti;
  while (*alku == ' ') ++alku;
  SetDlgItemText(d, YHD_ENSIMMAINEN, alku);
}

// Runs on a change of class and again after an import; without a valid class the field keeps its
// text.
void Nayta_Sarjan_Lahtoaika(HWND d) {
  const int sarja = Valittu_Sarja(d);
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) Nayta_Lahtoaika(d, sarjat[sarja].Firststart, Valittu_Tarkkuus(d));
}

void Alusta(HWND d) {
  char polku[MAX_PATH] = "";
  // Eight bytes are held back because the separator, the five characters of the pattern and the
  // terminator need seven.
  GetPrivateProfileString(YHDISTETTY_OSIO, "Kansio", kansio, polku, sizeof polku - 8, ini_polku);
  std::size_t n = std::strlen(polku);
  if (n > 0 && polku[n - 1] != PATH_SEPARATOR && polku[n - 1] != '\\') polku[n++] = PATH_SEPARATOR;
  std::snprintf(polku + n, sizeof polku - n, "*.dat");
  SendDlgItemMessage(d, YHD_POLKU, EM_LIMITTEXT, MAX_PATH - 1, 0);
  SetDlgItemText(d, YHD_POLKU, polku);

  Tayta_Sarjavalinta(GetDlgItem(d, YHD_SARJA), 1, 0, nullptr);
  CheckRadioButton(d, YHD_UUDET, YHD_LISENSSILLA, YHD_LISENSSILLA);
  SetDlgItemInt(d, YHD_PORTTEJA, Karsinat, FALSE);

  char kerroin[32] = "";
  // The default of 15 points a minute makes one point worth four seconds.
  GetPrivateProfileString(YHDISTETTY_OSIO, "kerroin", "15", kerroin, sizeof kerroin, ini_polku);
  SetDlgItemText(d, YHD_KERROIN, kerroin);

  Nayta_Lahtoaika(d, sarjat[0].Firststart, '=');
  // A common precision outside the four buttons selects tenths, so that one button of the group is
  // checked.
  const char tarkkuus = Tarkkuus >= '=' && Tarkkuus <= '@' ? Tarkkuus : '>';
  CheckRadioButton(d, YHD_SEKUNNIT, YHD_TUHANNESOSAT, YHD_SEKUNNIT + (tarkkuus - '='));
}

void Etsi_Tiedosto(HWND d) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(d, YHD_POLKU, polku, sizeof polku);
  // The buffer carries the current path in and the chosen one out; on 0 the field is left
  // unchanged.
  if (Kysy_Avattava_Tiedosto(d, "dat", "Mistä txt haetaan", polku,
                             "Text Files\0*.txt\0Data Files\0*.dat\0\0") == 0)
    SetDlgItemText(d, YHD_POLKU, polku);
}

void Lisaa_Kilpailijat(HWND d) {
  const int sarja = Valittu_Sarja(d);
  if (sarja < 1) return;
  char polku[MAX_PATH] = "";
  GetDlgItemText(d, YHD_POLKU, polku, sizeof polku);
  // Adding everyone as new is the fallback when neither of the matching buttons is checked.
  int kohdistus = YHDISTETTY_UUDET;
  if (IsDlgButtonChecked(d, YHD_NUMEROLLA) == BST_CHECKED) kohdistus = YHDISTETTY_NUMEROLLA;
  if (IsDlgButtonChecked(d, YHD_LISENSSILLA) == BST_CHECKED) kohdistus = YHDISTETTY_LISENSSILLA;
  const int riveja = Lue_Yhdistetyn_Pisteet(polku, sarja, kohdistus);
  if (riveja < 0) {
    // The previous row count is wiped so that it does not stand beside the error as if it belonged
    // to this file.
    SetDlgItemText(d, YHD_TILA, "");
    MessageBox(d, (std::string("Tiedostoa ei voitu avata:\n") + polku).c_str(), "Yhdistetty",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  char teksti[48];
  std::snprintf(teksti, sizeof teksti, "Luettu rivejä %d kpl", riveja);
  SetDlgItemText(d, YHD_TILA, teksti);
  // The start time field is set from the class again, replacing whatever was typed there before
  // the import.
  Nayta_Sarjan_Lahtoaika(d);
}

void Muunna(HWND d) {
  const int sarja = Valittu_Sarja(d);
  if (sarja < 1) return;
  const char tarkkuus = Valittu_Tarkkuus(d);
  char teksti[64] = "";
  GetDlgItemText(d, YHD_ENSIMMAINEN, teksti, sizeof teksti);
  const std::int32_t ensimmainen = Lue_Aika_Tekstista(teksti, tarkkuus);
  const UINT portteja = GetDlgItemInt(d, YHD_PORTTEJA, nullptr, FALSE);
  // Karsinat has 8 bits, so a count above 255 is stored as 250 instead of wrapping. Zero is stored
  // as it is, and the conversion raises it to 1. The value is kept even when the factor below is
  // refused.
  Karsinat = static_cast<std::uint8_t>(portteja > 255 ? 250 : portteja);
  GetDlgItemText(d, YHD_KERROIN, teksti, sizeof teksti);
  const double kerroin = Lue_Desimaaliluku(teksti);
  // Written as a negation so that a NaN is refused too, which a plain kerroin < 1 would let
  // through.
  if (!(kerroin >= 1)) {
    MessageBox(d, "Pistearvo puuttuu", "Virhe", MB_OK | MB_ICONINFORMATION);
    return;
  }
  Muunna_Pisteet_Lahtoajoiksi(sarja, ensimmainen, kerroin, Karsinat);
}

}  // namespace

// Handled messages return TRUE and the rest FALSE, which leaves them to the dialog manager.
// Closing by button or by the window ends the modal loop with 0.
INT_PTR DlgYhdistetty(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case YHD_ETSI:
          Etsi_Tiedosto(dialogi);
          return TRUE;
        case YHD_SARJA:
          // The combo sends other notifications under the same id; only a new selection may
          // overwrite the start time field.
          if (HIWORD(wParam) == CBN_SELCHANGE) Nayta_Sarjan_Lahtoaika(dialogi);
          return TRUE;
        case YHD_LISAA:
          Lisaa_Kilpailijat(dialogi);
          return TRUE;
        case YHD_MUUNNA:
          Muunna(dialogi);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT Avaa_Yhdistetty(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The dialog reads sarjat[0] while it is being set up, so it must not open before the class
  // table exists.
  if (sarjat == nullptr) return 0;
  DialogBoxParam(GetModuleHandle(nullptr), "YHDISTETTY", ikkuna, DlgYhdistetty, 0);
  return 0;
}

// ---- The combined list ---------------------------------------------------------------

int Tulosta_Yhdistetty_Rivi(char* rivi, int kilpailija, std::int32_t rataaika, int sija, std::int32_t paras) {
  // Competitor -1 is reported as 1 before any pointer is looked at.
  if (kilpailija == -1) return 1;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (rivi == nullptr || k == nullptr) return 0;
  const char tarkkuus = Sarjan_Tarkkuus(Kilpailijan_Sarja(*k));
  // Room for both lines is checked once, before the first, so that a competitor's pair is kept
  // together.
  if (tulostusrivi + Tulosta_Mainos(1) + 2 > Sivu) {
    char otsikot[LISTARIVIN_LEVEYS + 1];
    Tuloslistan_Sarakeotsikot(TULOSTIN, otsikot, YHDISTETYN_LISTA);
  }
  char teksti[24];
  std::memset(rivi, ' ', RIVIN_LEVEYS);
  std::snprintf(teksti, sizeof teksti, "%3d.", sija);
  // At most five characters are copied, since the name begins at position 5 and a long rank must
  // not run into it.
  std::memcpy(rivi, teksti, std::min<std::size_t>(std::strlen(teksti), 5));
  std::memcpy(rivi + 5, k->Name, sizeof k->Name);
  std::memcpy(rivi + 30, k->Clubname, sizeof k->Clubname);
  Aika_Tekstiksi(teksti, sizeof teksti, k->Totaltime, tarkkuus);
  Sijoita_Listariville_Loppuun(rivi, 66, teksti);
  // The subtraction is done in 64 bits and then limited to the range of a time, so extreme values
  // cannot overflow.
  Aika_Tekstiksi(teksti, sizeof teksti, Rajaa_Aikaan(static_cast<long long>(k->Totaltime) - paras), tarkkuus);
  Sijoita_Listariville_Loppuun(rivi, 76, teksti);
  Tulosta_Listarivi(TULOSTIN, rivi, RIVIN_LEVEYS);

  // The same buffer is reused, so it has to be blanked or the name and club would show again on
  // the second line.
  std::memset(rivi, ' ', RIVIN_LEVEYS);
  std::snprintf(teksti, sizeof teksti, "%8.1f", static_cast<double>(k->Points));
  Sijoita_Listariville_Loppuun(rivi, 51, teksti);
  std::snprintf(teksti, sizeof teksti, "(%2d.)", Laske_Sija_Pisteilla(k->Points, k->ClassID, kilpailija));
  Sijoita_Listariville_Loppuun(rivi, 56, teksti);
  Aika_Tekstiksi(teksti, sizeof teksti, rataaika, tarkkuus);
  Sijoita_Listariville_Loppuun(rivi, 66, teksti);
  std::snprintf(teksti, sizeof teksti, "(%2d.)", Laske_Sija_Nettoajalla(rataaika, k->ClassID));
  Sijoita_Listariville_Loppuun(rivi, 71, teksti);
  Tulosta_Listarivi(TULOSTIN, rivi, RIVIN_LEVEYS);
  return 0;
}

// Repeats the class choice until it is cancelled or gives an invalid class, then closes the
// printout. The work list and the line buffer are shared by all the rounds.
int Tulosta_Yhdistetty(HWND ikkuna) {
  std::unique_ptr<std::int16_t[]> lista(new (std::nothrow) std::int16_t[static_cast<std::size_t>(Maximi) + 2]);
  if (!lista || sarjat == nullptr) return 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  int ehdotus = 1;
  for (;;) {
    // The suggested class travels in the high word of the dialog parameter.
    const INT_PTR valinta = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta,
                                           MAKELPARAM(0, ehdotus));
    if (valinta < 1 || !Sarja_Kelpaa(static_cast<int>(valinta))) break;
    const int sarja = static_cast<int>(valinta);
    const int maara = Hae_Sarjan_Kilpailijat(sarja, lista.get(), SIJAJARJESTYS);
    // A nonzero result stops the whole job; the printout is still closed before returning.
    if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, YHDISTETYN_LISTA, static_cast<std::int16_t>(sarja), "Yhdistetty", 10,
                               2)) {
      Lopeta_Tuloste();
      return 1;
    }
    const std::int32_t paras = Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), nullptr);
    Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
    Laske_Sarjan_Tilastot(sarja, 1, laskurit);
    for (int i = 0; i < maara && lista[i] >= 0; ++i) {
      const int karsina = lista[i];
      const Kilpailija* k = Kilpailija_Paikassa(karsina);
      // Competitors flagged as having no final result, or with a total below 1 ms, get no lines
      // here.
      if (k == nullptr || (k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_CSP | TILA_RAL)) || k->Totaltime < 1) continue;
      // A total of 1500000 ms with a credit of 10000 ms gives a course time of 1490000 ms.
      Tulosta_Yhdistetty_Rivi(rivi, karsina, Rajaa_Aikaan(static_cast<long long>(k->Totaltime) - k->Penalty),
                              k->Rank, paras);
      if (k->Flags & TILA_KOMMENTTI) {
        char avain[64];
        if (Muodosta_Kommenttiavain(avain, sarja, karsina) > 0) Kirjoita_Kommentti(TULOSTIN, avain, karsina);
      }
    }
    const int odottaa = laskurit[TILASTO_ODOTTAA].maara;
    if (odottaa > 0) Tulosta_Keskeneraiset_Otsikko(odottaa);
    int ryhmissa = 0;
    for (const Tilastolaskuri& l : laskurit) ryhmissa += l.maara;
    // The groups are printed only when at least one counter is above zero.
    if (ryhmissa > 0) Tulosta_Tilaryhmat(TULOSTIN, static_cast<std::uint16_t>(sarja), ryhmissa, laskurit, lista.get(),
                                         maara, 0, 0, 0);
    // Suggests the next class for the following round and starts over from 1 after the last.
    ehdotus = sarja == Anna_Viimeinen_Sarja() ? 1 : Anna_Seuraava_Sarja(sarja);
  }
  Lopeta_Tuloste();
  return 0;
}

// The menu command returns 0 even when the printing was stopped.
LRESULT CmdYhdistettyLista(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Tulosta_Yhdistetty(ikkuna);
  return 0;
}
