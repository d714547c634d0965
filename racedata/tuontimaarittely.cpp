/*
 * Keeps the import definition in step with an INI section, fills the dialogs that show it,
 * previews the file to be imported and lists named definitions held in archives. Reading resets
 * the program-wide record, takes Field_1, Field_2 and so on up to the first gap, then the options.
 * Saving writes the same keys back and needs the texts of refused columns that the latest reading
 * left in module memory. For named definitions, the INI only links a name to an archive path; the
 * keys inside the archive's section decide its kind. The e-mail marker reader fills the caller's
 * own record and leaves the current definition alone.
 */
#include "racedata/tuontimaarittely.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/merkisto.h"
#include "racedata/salasanat.h"
#include "racedata/tietokentat.h"
#include "racedata/tuontirivi.h"
#include "racedata/yhteiset.h"

// The line reader splits and stores by this record directly, so reading another definition in the
// middle of an import changes how the next line is understood.
Tuontimaarittely tuontimaarittely{};

// The blank form stands first because Tayta_Kenttamuodot falls back on index 0 for a code it does
// not find, and the entry with code 0 stops its loop.
const Kenttamuoto kenttamuodot[] = {
    {' ', ""},
    {'B', "Bin (dBase)"},
    {'E', "Erikseen"},
    {'Y', "Yhteen"},
    {'A', "Asciina"},
    {'D', "Desimaalilukuna"},
    {'K', "Katkaistuna"},
    {0, nullptr},
};

namespace {

// Looks at the first character only: "Yes", "K" and "1" are true, while "No", "0" and an empty
// text are false.
bool Kylla(const char* arvo) {
  const char c = arvo[0];
  return c == '1' || c == 'K' || c == 'k' || c == 'Y' || c == 'y';
}

// The default is a text that passes through the same test. A value that comes back empty is false
// even when the default is "Yes".
bool Lue_Kylla(const char* ini, const char* osio, const char* avain, const char* oletus) {
  char arvo[144];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini);
  return Kylla(arvo);
}

// Reads one byte written as two hex digits, for instance "3B" for ';'. At most two characters are
// converted, since the target is a single byte.
unsigned char Lue_Heksatavu(const char* ini, const char* osio, const char* avain, const char* oletus) {
  char arvo[144];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini);
  int pituus = static_cast<int>(std::strlen(arvo));
  // An emptied value gets the default here, so that a blank Delimiter line still gives a usable
  // delimiter.
  if (pituus < 1) {
    std::snprintf(arvo, sizeof arvo, "%s", oletus);
    pituus = static_cast<int>(std::strlen(arvo));
  }
  unsigned char tavu = 0;
  Heksat_Tavuiksi(arvo, &tavu, pituus > 2 ? 2 : pituus);
  return tavu;
}

// The limits leave some slack above the round values: 1 gives '=', 10 and 11 give '>', 12 to 101
// give '?', and from 102 on '@'. The numbers written by Tarkkuus_Luvuksi therefore come back as
// the same character.
char Tarkkuus_Luvusta(int luku) {
  if (luku < 10) return '=';
  if (luku < 12) return '>';
  if (luku < 102) return '?';
  return '@';
}

// Inverse of Tarkkuus_Luvusta for saving. A character outside the first three, such as the zero of
// a record never read, is saved as 1000.
int Tarkkuus_Luvuksi(char tarkkuus) {
  switch (tarkkuus) {
    case '=': return 1;
    case '>': return 10;
    case '?': return 100;
    default: return 1000;
  }
}

// Form letter of a column value: the character after the first ';'.
int Sarakkeen_Muoto(int kentta, const char* arvo) {
  const char* puolipiste = std::strchr(arvo, ';');
  const char kirjain = puolipiste != nullptr ? puolipiste[1] : '\0';
  // Lower case is folded, so "99;e" and "99;E" mean the same.
  const char iso = (kirjain >= 'a' && kirjain <= 'z') ? static_cast<char>(kirjain - 32) : kirjain;
  // A name column has two forms only; a missing or strange letter means the whole name in one
  // column.
  if (kentta == 99) return iso == 'E' ? MUOTO_ERIKSEEN : MUOTO_YHTEEN;
  // These fields fall back to digit groups. Other numbers get no form, so for instance a result of
  // field 21 or 31 ends in the seconds branch of Lue_Muodon_Mukaan whatever letter the INI has.
  if (kentta == 103 || kentta == 104 || kentta == 105 || kentta == 106 || kentta == 109 || kentta == 112) {
    return (iso == 'D' || iso == 'K' || iso == 'B') ? iso : MUOTO_ASCII;
  }
  return MUOTO_EI;
}

// The field number of a column value: a letter A..U / a..u is its own code,
// otherwise the decimal number at the start (0 when there is none).
long Sarakkeen_Kentta(const char* arvo) {
  // The letter's character code is the field number: "A" is 65 and "a" is 97, so case matters
  // here, unlike in the form letter.
  const char c = arvo[0];
  if ((c >= 'A' && c <= 'U') || (c >= 'a' && c <= 'u')) return static_cast<unsigned char>(c);
  return std::strtol(arvo, nullptr, 10);
}

// The INI value of each refused column as the file had it, so that saving
// the definition keeps the operator's own number instead of the skip code.
char hylatyt[TUONTISARAKKEITA][144];

// Clears everything a former definition left. Toistohaku is carried over because no INI key could
// give it back.
void Nollaa(Tuontimaarittely& m) {
  // Old refused texts must go too, or saving could write one of them for a column of the new
  // definition.
  std::memset(hylatyt, 0, sizeof hylatyt);
  const std::uint8_t toistohaku = m.Toistohaku;
  m = Tuontimaarittely{};
  // Every column starts as -1, so whatever the reading does not fill ends the list.
  for (int i = 0; i < TUONTISARAKKEITA; ++i) {
    m.Tietonumero[i] = -1;
    m.Kenttamuoto[i] = MUOTO_EI;
  }
  m.Toistohaku = toistohaku;
}

}  // namespace

// Changes the shared record in place. The first column is returned as 0, so callers must test for
// a negative value, not for zero, to learn that there is no class-and-bib field.
int Lue_Tuontimaarittely(const char* ini_polku_, const char* osio) {
  Tuontimaarittely& m = tuontimaarittely;
  Nollaa(m);
  Aloita_Tuonnin_Ilmoitukset();
  int luokka_ja_numero = -1;
  for (int n = 1; n <= TUONTISARAKKEITA; ++n) {
    char avain[16];
    std::snprintf(avain, sizeof avain, "Field_%d", n);
    char arvo[144] = "";
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku_);
    // The keys must run without gaps: with Field_1, Field_2 and Field_4 present, only two columns
    // are read.
    if (arvo[0] == '\0') break;
    const long kentta = Sarakkeen_Kentta(arvo);
    // A text without a number, such as "x", gives 0 and ends the list here.
    if (kentta <= 0) {
      // Ends the list as a missing key would.
      m.Tietonumero[n - 1] = kentta < 0 ? -1 : 0;
      break;
    }
    // A number too large for an int must not wrap onto a field of the table.
    if (kentta > 0x7FFF || Tietokentan_Laji(static_cast<int>(kentta)) == 0) {
      // A number beyond the field table would index past the tables that
      // read and write columns: the column is passed over.
      char teksti[64];
      // The message shows the column counted from 0, then the number as a character and as digits.
      std::snprintf(teksti, sizeof teksti, "%d = %c (%ld)", n - 1, static_cast<char>(kentta), kentta);
      MessageBox(paaikkuna, teksti, "Tuntematon tiedon tunnus", MB_OK | MB_ICONEXCLAMATION);
      // The skip code holds the place, so later columns still meet their own text.
      // Lue_Kilpailijan_Kentta accepts 48 and stores nothing.
      m.Tietonumero[n - 1] = TUONTIKENTTA_OHITETAAN;
      m.Kenttamuoto[n - 1] = MUOTO_EI;
      std::memcpy(hylatyt[n - 1], arvo, sizeof hylatyt[n - 1]);
      continue;
    }
    m.Tietonumero[n - 1] = static_cast<std::int16_t>(kentta);
    m.Kenttamuoto[n - 1] = Sarakkeen_Muoto(static_cast<int>(kentta), arvo);
    // With several such columns the first one is returned.
    if (kentta == 98 && luokka_ja_numero < 0) luokka_ja_numero = n - 1;
  }
  // The options are read even when the column list ended early or is empty. A missing
  // AddifNotFound becomes 2, LISAYS_KAIKKI.
  m.rivit = static_cast<std::int32_t>(GetPrivateProfileInt(osio, "lines", 1, ini_polku_));
  m.valit = static_cast<std::int32_t>(GetPrivateProfileInt(osio, "spaces", 2, ini_polku_));
  m.avain = static_cast<std::int32_t>(GetPrivateProfileInt(osio, "Key", 0, ini_polku_));
  m.lisaystapa = static_cast<std::int32_t>(GetPrivateProfileInt(osio, "AddifNotFound", 2, ini_polku_));
  m.kaikki = Lue_Kylla(ini_polku_, osio, "All", "Yes");
  m.perusta_sarjat = Lue_Kylla(ini_polku_, osio, "AddMissingClass", "Yes");
  m.tarkista_avain = Lue_Kylla(ini_polku_, osio, "CheckDoubles", "Yes");
  m.otsikkorivi = Lue_Kylla(ini_polku_, osio, "Header", "No");
  m.tarkista_sarja = Lue_Kylla(ini_polku_, osio, "Check", "No");
  // Without these keys there is no quote character and the delimiter is ';'.
  m.lainausmerkki = Lue_Heksatavu(ini_polku_, osio, "quote", "00");
  m.erotin = Lue_Heksatavu(ini_polku_, osio, "Delimiter", "3B");
  m.tarkkuus =
      Tarkkuus_Luvusta(static_cast<int>(GetPrivateProfileInt(osio, "Resolution", 10, ini_polku_)));
  return luokka_ja_numero;
}

int Tallenna_Tuontimaarittely(const char* ini_polku_, const char* osio) {
  const Tuontimaarittely& m = tuontimaarittely;
  // A null key deletes the whole section. Otherwise, after going from five columns to three, the
  // old Field_4 and Field_5 would be read back as part of the new definition.
  WritePrivateProfileString(osio, nullptr, nullptr, ini_polku_);
  // A call with only nulls flushes cached INI data to the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku_);
  char avain[16];
  char arvo[160];
  for (int n = 0; n < TUONTISARAKKEITA && m.Tietonumero[n] > 0; ++n) {
    std::snprintf(avain, sizeof avain, "Field_%d", n + 1);
    // Only a column refused in reading has a kept text. A column given the skip code in another
    // way is written below as the plain number 48.
    if (m.Tietonumero[n] == TUONTIKENTTA_OHITETAAN && hylatyt[n][0] != '\0') {
      WritePrivateProfileString(osio, avain, hylatyt[n], ini_polku_);
      continue;
    }
    // Builds for example "99;Y", a tab and the description. Reading takes the leading number and
    // the letter after the first ';', so the description is for people only.
    int pituus = std::snprintf(arvo, sizeof arvo, "%d", m.Tietonumero[n]);
    // The blank form is not 0, so it is written too, as "12; ", and a ';' inside the description
    // can never be taken for the form mark.
    if (m.Kenttamuoto[n] != 0) {
      pituus += std::snprintf(arvo + pituus, sizeof arvo - pituus, ";%c", static_cast<char>(m.Kenttamuoto[n]));
    }
    std::snprintf(arvo + pituus, sizeof arvo - pituus, "\t// %s", Tietokentan_Kuvaus(m.Tietonumero[n]));
    WritePrivateProfileString(osio, avain, arvo, ini_polku_);
  }
  // Shares the value buffer with the loop above, which is finished by now.
  auto luku = [&](const char* nimi, const char* muoto, int arvo_) {
    std::snprintf(arvo, sizeof arvo, muoto, arvo_);
    WritePrivateProfileString(osio, nimi, arvo, ini_polku_);
  };
  auto kylla = [&](const char* nimi, std::uint8_t lippu) {
    WritePrivateProfileString(osio, nimi, lippu ? "Yes" : "No", ini_polku_);
  };
  luku("lines", "%d", m.rivit);
  luku("spaces", "%d", m.valit);
  // Two digits are always written; no quote character becomes "00", which reads back as none.
  luku("Quote", "%02X", m.lainausmerkki);
  luku("Delimiter", "%02X", m.erotin);
  luku("Resolution", "%d", Tarkkuus_Luvuksi(m.tarkkuus));
  luku("AddifNotFound", "%d", m.lisaystapa);
  kylla("All", m.kaikki);
  kylla("Header", m.otsikkorivi);
  kylla("Check", m.tarkista_sarja);
  kylla("AddMissingClass", m.perusta_sarjat);
  kylla("CheckDoubles", m.tarkista_avain);
  luku("Key", "%d", m.avain);
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku_);
  return 0;
}

// Column 26 gives "Z", 27 "AA" and 30 "AD". The column must be at least 1, as 0 would give a
// character before 'A'.
int Sarakkeen_Kirjaimet(int sarake, char* kirjaimet) {
  int pituus = 0;
  if (sarake > 26) kirjaimet[pituus++] = static_cast<char>('A' + (sarake - 1) / 26 - 1);
  kirjaimet[pituus++] = static_cast<char>('A' + (sarake - 1) % 26);
  kirjaimet[pituus] = '\0';
  return pituus;
}

// Shows the list up to its first unused column; a refused column appears with the description of
// the skip code.
int Listaa_Tuontikentat(HWND ikkuna, int lista) {
  SendDlgItemMessage(ikkuna, lista, LB_RESETCONTENT, 0, 0);
  int rivit = 0;
  for (int n = 0; n < TUONTISARAKKEITA && tuontimaarittely.Tietonumero[n] > 0; ++n) {
    char kirjaimet[4];
    Sarakkeen_Kirjaimet(n + 1, kirjaimet);
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "%s; %s", kirjaimet, Tietokentan_Kuvaus(tuontimaarittely.Tietonumero[n]));
    const LRESULT rivi = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    // The field number goes to the row the list box reported, which is right even if the box sorts
    // its rows.
    SendDlgItemMessage(ikkuna, lista, LB_SETITEMDATA, static_cast<WPARAM>(rivi), tuontimaarittely.Tietonumero[n]);
    ++rivit;
  }
  // Seven columns give 3.
  return rivit / 2;
}

int Tayta_Kenttamuodot(HWND yhdistelma, int koodi) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  int valittu = 0;
  int n = 0;
  for (; kenttamuodot[n].koodi != 0; ++n) {
    const LRESULT rivi = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kenttamuodot[n].nimi));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(rivi), kenttamuodot[n].koodi);
    if (kenttamuodot[n].koodi == koodi) valittu = n;
  }
  // The choice is an index into the table, so the combo box has to keep the rows in the order they
  // were added.
  SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
  return n;
}

// Borrows the {code, name} pair type; here the codes are field numbers, not value forms.
int Tayta_Tuotavat_Arvokentat(HWND yhdistelma) {
  static const Kenttamuoto arvokentat[] = {
      {105, "Kilpailijan tulos"}, {21, "Tilastotulos"}, {14, "Synt.vuosi"}, {17, "Tulos pisteinä"},
      {111, "Pistemäärä"}, {22, "Sijapisteet"}, {20, "Fis-tulospisteet"}, {13, "Fis-Pisteet"},
      {103, "Kilpailijan lähtöaika"}, {104, "Kilpailijan maalintulohetki"}, {106, "Kilpailijan aikahyvitys"},
      {112, "Sakoton aika"}, {97, "Kilpailijan numero"}, {118, "Parinumero"}, {99, "Kilpailijan nimi"},
      {117, "Kilpailijan lähtörata"}, {31, "Ennätys"},
  };
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  for (const Kenttamuoto& k : arvokentat) {
    const LRESULT rivi = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k.nimi));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(rivi), k.koodi);
  }
  SendMessage(yhdistelma, CB_SETCURSEL, 0, 0);
  return static_cast<int>(sizeof arvokentat / sizeof arvokentat[0]);
}

int Tayta_Kenttanimet(HWND ikkuna, int lista, int laskennalliset) {
  int listattu = 0;
  auto lisaa = [&](int numero) {
    const Tietokentta* rivi = Tietokentan_Rivi(numero);
    // Only the low four bits hold the kind, so higher bits do not keep a field out. Numbers
    // without a table row are passed over.
    if (rivi == nullptr || (rivi->laji & 0x0F) != 1) return;
    const LRESULT kohta = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi->kuvaus));
    SendDlgItemMessage(ikkuna, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), numero);
    ++listattu;
  };
  for (int n = 0; n < 120; ++n) lisaa(n);
  if (laskennalliset) {
    for (int n = 200; n < 240; ++n) lisaa(n);
  }
  return listattu;
}

// ---- Preview of a file --------------------------------------------------------------------

int Esikatsele_Tuontitiedosto(HWND ikkuna, int lista, const char* polku, int rivit, char erotin, int merkkileveys) {
  // Codes 1 and 2 both mean text to be converted to Latin-1; 2 also means a byte order mark at the
  // start.
  const int koodaus = Tunnista_Tiedoston_Koodaus(polku);
  if (koodaus == -1 || koodaus == -3) {
    MessageBox(ikkuna, "Tiedostonimi/polku väärin", polku, MB_OK);
    return -1;
  }
  if (koodaus == 2) MessageBox(ikkuna, "Tiedoksi, tiedostokoodaus on UNICODE (BOM)", polku, MB_OK);
  if (koodaus == 1) MessageBox(ikkuna, "Tiedoksi, tiedostokoodaus on UNICODE (ei BOM)", polku, MB_OK);
  // Binary mode keeps the positions in bytes and leaves the line ends for the trimming below.
  FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    MessageBox(ikkuna, "Tiedostonimi/polku väärin", polku, MB_OK);
    return -1;
  }
  // The three bytes of the mark would otherwise show up in the first field.
  if (koodaus == 2) std::fseek(tiedosto, 3, SEEK_SET);
  HWND kontrolli = GetDlgItem(ikkuna, lista);
  SendMessage(kontrolli, LB_RESETCONTENT, 0, 0);
  // The lower limit also keeps the division below from meeting a zero.
  const int leveys = merkkileveys < 6 ? 6 : merkkileveys;
  // The extent is in pixels and is turned into characters here; it is only ever widened.
  int levein = static_cast<int>(SendMessage(kontrolli, LB_GETHORIZONTALEXTENT, 0, 0)) / leveys;
  const bool ohjausmerkki = static_cast<unsigned char>(erotin) < 32;
  bool tabulaattori = false;
  int naytetty = 0;
  char rivi[500];
  // A line longer than the buffer arrives in pieces, each shown and counted as a line of its own.
  for (; naytetty < rivit; ++naytetty) {
    const long kohta = std::ftell(tiedosto);
    if (std::fgets(rivi, sizeof rivi, tiedosto) == nullptr) break;
    int pituus = static_cast<int>(std::strlen(rivi));
    // Conversion can change the length, so the returned one replaces it.
    if (koodaus >= 1) pituus = Muunna_Utf8_Latin1(rivi, pituus);
    while (pituus > 0 && static_cast<unsigned char>(rivi[pituus - 1]) < 32) rivi[--pituus] = '\0';
    if (naytetty == 0) {
      // The letters stand over the fields of the first line.
      char viivain[sizeof rivi + 64] = "A";
      // For "ab;cd;ef" with ';' the ruler becomes "A ;B ;C": blanks are added up to each
      // delimiter, then the mark and the letter of the field after it.
      int v = 1;
      char kirjain = 'B';
      for (int p = 0; p < pituus && v < static_cast<int>(sizeof viivain) - 3; ++p) {
        if (rivi[p] != erotin) continue;
        while (v < p && v < static_cast<int>(sizeof viivain) - 3) viivain[v++] = ' ';
        viivain[v++] = ';';
        viivain[v++] = kirjain;
        // Columns after the 26th all get 'Z'.
        if (kirjain < 'Z') ++kirjain;
      }
      viivain[v] = '\0';
      const LRESULT r = SendMessage(kontrolli, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(viivain));
      SendMessage(kontrolli, LB_SETITEMDATA, static_cast<WPARAM>(r), kohta);
    }
    // Done after the ruler, which searches for the original delimiter and would not find a
    // replaced one.
    for (int p = 0; p < pituus; ++p) {
      if (ohjausmerkki && rivi[p] == erotin) rivi[p] = ';';
      else if (!ohjausmerkki && rivi[p] == '\t') tabulaattori = true;
    }
    SendMessage(kontrolli, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (pituus > levein) {
      levein = pituus;
      SendMessage(kontrolli, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pituus * leveys), 0);
    }
  }
  std::fclose(tiedosto);
  // The note is an extra row and is not part of the returned count.
  char huomautus[96];
  if (ohjausmerkki) {
    std::snprintf(huomautus, sizeof huomautus, "erotinMerkki 0x%02X korvataan puolipisteellä ( ; )",
                  static_cast<unsigned char>(erotin));
    SendMessage(kontrolli, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(huomautus));
  } else if (tabulaattori) {
    SendMessage(kontrolli, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>("Kenttien erotin merkiksi pitäisi ehkä laittaa x09, eli TAB"));
  }
  return naytetty;
}

// ---- Archives of named definitions ------------------------------------------------------

namespace {

// 1 an import definition, 2 an HTML layout, 0 neither (or no section).
int Mallin_Laji(const char* arkisto, const char* nimi) {
  // The default "\x01" tells a missing key from one that is present but empty. HTMLReunus is
  // tested first, so a section with both keys counts as a layout.
  char arvo[8];
  if (GetPrivateProfileString(nimi, "HTMLReunus", "\x01", arvo, sizeof arvo, arkisto) != 1 || arvo[0] != '\x01') {
    return 2;
  }
  if (GetPrivateProfileString(nimi, "Key", "\x01", arvo, sizeof arvo, arkisto) != 1 || arvo[0] != '\x01') return 1;
  return 0;
}

// Every kind except the HTML one is treated as import definitions.
int Toivottu_Laji(const char* laji) { return strcasecmp(laji, "omatHTMLmallit") == 0 ? 2 : 1; }

// The message used for adding reveals whether the control is a combo box or a list box, and so
// which search message fits. Starting from -1 searches all rows.
bool Listassa(HWND lista, UINT lisays, const char* nimi) {
  const UINT haku = lisays == CB_ADDSTRING ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
  return SendMessage(lista, haku, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(nimi)) >= 0;
}

}  // namespace

int Listaa_Omat_Mallit(HWND ikkuna, int lista, const char* laji, const char* ini, UINT tyhjennys, UINT lisays) {
  // The names come one after another, each ended by a NUL, with an empty name last. The buffer is
  // static, so each call overwrites the names of the one before.
  static char nimet[6300];
  const DWORD pituus = GetPrivateProfileString(laji, nullptr, "", nimet, sizeof nimet, ini);
  // With no names the list is left as it was, since clearing comes later.
  if (pituus == 0) return 0;
  HWND kontrolli = GetDlgItem(ikkuna, lista);
  SendMessage(kontrolli, tyhjennys, 0, 0);
  const int toivottu = Toivottu_Laji(laji);
  int tutkittu = 0;
  int lisatty = 0;
  for (const char* nimi = nimet; *nimi != '\0'; nimi += std::strlen(nimi) + 1) {
    ++tutkittu;
    if (Listassa(kontrolli, lisays, nimi)) continue;
    char arkisto[MAX_PATH] = "";
    GetPrivateProfileString(laji, nimi, "", arkisto, sizeof arkisto, ini_polku);
    if (arkisto[0] == '\0') continue;
    if (Mallin_Laji(arkisto, nimi) != toivottu) continue;
    SendMessage(kontrolli, lisays, 0, reinterpret_cast<LPARAM>(nimi));
    ++lisatty;
  }
  // Three added out of five examined gives (3 << 16) | 5 = 196613.
  return (lisatty << 16) | tutkittu;
}

int Tuo_Omat_Mallit(HWND ikkuna, int lista, const char* laji, const char* arkisto, UINT lisays) {
  static char nimet[6300];
  const DWORD pituus = GetPrivateProfileSectionNames(nimet, sizeof nimet, arkisto);
  if (pituus == 0) return 0;
  HWND kontrolli = GetDlgItem(ikkuna, lista);
  const int toivottu = Toivottu_Laji(laji);
  int tutkittu = 0;
  int lisatty = 0;
  for (const char* nimi = nimet; *nimi != '\0'; nimi += std::strlen(nimi) + 1) {
    ++tutkittu;
    // A name already listed is skipped before the INI is written, so its link to an earlier
    // archive stays.
    if (Listassa(kontrolli, lisays, nimi)) continue;
    if (Mallin_Laji(arkisto, nimi) != toivottu) continue;
    SendMessage(kontrolli, lisays, 0, reinterpret_cast<LPARAM>(nimi));
    WritePrivateProfileString(laji, nimi, arkisto, ini_polku);
    ++lisatty;
  }
  char teksti[96];
  std::snprintf(teksti, sizeof teksti, "Tiedostossa oli %d mallia, uusia lisätty %d", tutkittu, lisatty);
  MessageBox(ikkuna, teksti, arkisto, MB_OK);
  return lisatty;
}

// ---- E-mail registration files -----------------------------------------------------------

int Lue_Sahkopostimaarittely(const char* ini, Sahkopostimaarittely* maarittely) {
  if (maarittely == nullptr) return 0;
  int puuttuu = 0;
  // The count comes from the caller and is held to the four entries of the array.
  const int maara = maarittely->maara < 0 ? 0 : (maarittely->maara > 4 ? 4 : maarittely->maara);
  for (int i = 0; i < maara; ++i) {
    Sahkopostikentta& kentta = maarittely->kentat[i];
    // The old pointer is overwritten without being freed, so a caller reusing the record must free
    // the former markers first.
    kentta.merkki = nullptr;
    char merkki[144] = "";
    if (kentta.avain != nullptr) GetPrivateProfileString("Email", kentta.avain, "", merkki, sizeof merkki, ini);
    if (merkki[0] == '\0') {
      ++puuttuu;
      MessageBox(nullptr, kentta.avain != nullptr ? kentta.avain : "", ini, MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    const std::size_t pituus = std::strlen(merkki);
    char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, pituus + 2));
    if (kopio == nullptr) {
      ++puuttuu;
      // A failed allocation counts as missing but shows no message.
      continue;
    }
    std::memcpy(kopio, merkki, pituus + 1);
    kentta.merkki = kopio;
  }
  // Read even when markers are missing; the defaults are '"' and ':'.
  maarittely->lainausmerkki = Lue_Heksatavu(ini, "Email", "quote", "22");
  maarittely->erotin = Lue_Heksatavu(ini, "Email", "delimiter", "3A");
  return -puuttuu;
}
