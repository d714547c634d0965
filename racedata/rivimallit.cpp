/*
 * Reads and writes column templates kept as sections of an INI file, and supplies three built-in
 * ones. Lue_Rivimalli takes Field_1, Field_2 and so on until one is missing, and Lue_Sarake splits
 * each value at semicolons into a column of the model. Tallenna_HTML_Rivimalli writes the columns
 * back through Muotoile_HTML_Sarake, so a change of the value form must be made on both sides. It
 * saves under the section name that loading left in the model. A column with kentta -1 marks the
 * end.
 */
#include "racedata/rivimallit.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "racedata/yhteiset.h"
#include "racedata/saieilmoitus.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "racedata/tietokentat.h"

// Sort keys set when Lue_Rivimalli loads Vapaa_rivi and Stream_rivi respectively; loading another
// section leaves them as they were.
short vapaan_rivin_jarjestys[3] = {};
short streamin_jarjestys[3] = {};

namespace {

// The INI reader cuts a value to this (142 characters and the NUL).
constexpr int ARVON_KOKO = 143;
// Headings and class texts are kept to this many characters.
constexpr int TEKSTIN_PITUUS = 31;
// Page-key texts (file names, the Meta piece).
constexpr int SIVUAVAIMEN_KOKO = 261;
constexpr int HTML_LEVEYS_PITUUS = 15;

struct Sivuavain {
  const char* avain;
  int kontrolli;
};
// File names and the head piece, each taken only from 6 characters up.
constexpr Sivuavain tiedostoavaimet[] = {
    {"HTMLHeader", RIVIMALLI_YLATUNNISTE}, {"HTMLClassFooter", RIVIMALLI_SARJAN_ALATUNNISTE},
    {"HTMLFooter", RIVIMALLI_ALATUNNISTE}, {"HTMLTyyli", RIVIMALLI_TYYLI},
    {"Meta", RIVIMALLI_META},
};

// Numbers 200 to 239 pass without a table lookup, 1 to 127 need a non-zero low half of laji, and
// the rest are refused. The range test must stay before the lookup because it bounds the index.
bool Kentta_Kelpaa(int kentta) {
  if (kentta >= 200 && kentta <= 239) return true;
  return kentta >= 1 && kentta < 128 && (tietokentat[kentta].laji & 0x0F) != 0;
}

// A decimal integer at the start of the text (an optional sign, then digits),
// held within the bounds however many digits follow.
int Luku(const char* p, const char* loppu, int pienin, int suurin) {
  // Capping at 100000 after each digit keeps arvo from overflowing: "12345678" stops at 100000 and
  // with suurin 999 gives 999. Without digits the value is 0, which pienin 1 raises to 1.
  bool miinus = false;
  if (p < loppu && (*p == '-' || *p == '+')) miinus = *p++ == '-';
  long arvo = 0;
  for (; p < loppu && *p >= '0' && *p <= '9'; ++p) arvo = std::min(arvo * 10 + (*p - '0'), 100000L);
  return static_cast<int>(std::clamp(miinus ? -arvo : arvo, static_cast<long>(pienin), static_cast<long>(suurin)));
}

int Heksanumero(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Folds the accepted letters into the four that Muotoile_HTML_Sarake writes, so an alignment
// survives saving and loading.
char Tasaus(char c) {
  switch (c) {
    case 'A': case 'B': case 'a': case 'b': return 'A';
    case 'K': case 'M': case 'k': case 'm': return 'M';
    case 'L': case 'V': case 'l': case 'v': return 'L';
    case 'O': case 'R': case 'o': case 'r': return 'R';
    default: return '_';
  }
}

// The mask may hold several flags, which are then set or cleared together.
void Valitse_Bitti(std::uint8_t& optiot, std::uint8_t bitti, bool paalla) {
  optiot = static_cast<std::uint8_t>(paalla ? optiot | bitti : optiot & ~bitti);
}

// The attributes after the alignment letter: the heading in double quotes,
// then the zero, empty, time-reference, leg and option characters. Returns
// where the scan for the next ';' goes on.
const char* Lue_Otsikko_Ja_Liput(Rivimalli::Sarake& s, const char* p, const char* loppu) {
  s.tasaus = Tasaus(p < loppu ? *p : '\0');
  // The flag characters are counted from kanta: the closing quote, or without a heading the
  // character after the letter. In M"Sija"x_121 the flags are x, _, 1, 2 and 1.
  const char* kanta = p < loppu ? p + 1 : loppu;
  const bool otsikollinen = kanta < loppu && *kanta == '"';
  if (otsikollinen) {
    // Characters past the 31st are dropped but still scanned, to find the closing quote. Without
    // one the rest of the value goes to the heading and the flags read as NUL.
    const char* q = kanta + 1;
    int n = 0;
    for (; q < loppu && *q != '"'; ++q)
      if (n < TEKSTIN_PITUUS) s.otsikko[n++] = *q;
    s.otsikko[n] = '\0';
    kanta = q;
  }
  // The characters after the base; past the end of the value they read as NUL.
  auto merkki = [kanta, loppu](int i) { return loppu - kanta > i ? kanta[i] : '\0'; };
  if (merkki(1) == 'x') s.merkit[0] = 'x';
  if (merkki(2) == 'x') s.merkit[1] = 'x';
  // A character outside these cases, or a missing one, keeps the two time bits that Lue_Rivimalli
  // carried over.
  switch (merkki(3)) {
    case '0': case '_': s.optiot &= static_cast<std::uint8_t>(~(SARAKEOPTIO_EDELLISESTA | SARAKEOPTIO_KELLONAIKA)); break;
    case '1': case 'x': s.optiot = static_cast<std::uint8_t>((s.optiot | SARAKEOPTIO_EDELLISESTA) & ~SARAKEOPTIO_KELLONAIKA); break;
    case '2': case 'e': s.optiot = static_cast<std::uint8_t>((s.optiot | SARAKEOPTIO_KELLONAIKA) & ~SARAKEOPTIO_EDELLISESTA); break;
    case '3': s.optiot |= SARAKEOPTIO_EDELLISESTA | SARAKEOPTIO_KELLONAIKA; break;
    default: break;
  }
  if (merkki(4) >= '0' && merkki(4) <= '9') s.osuus = static_cast<short>(merkki(4) - '0');
  if (merkki(5) == '_') {
    Valitse_Bitti(s.optiot, SARAKEOPTIO_SIJA, true);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_ERO, false);
  } else if (merkki(5) == 'x') {
    Valitse_Bitti(s.optiot, SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO, false);
  } else {
    // One digit counts alone only when ';' follows it: "1;" is 0x01, while "13" is 1 * 16 + 3 =
    // 0x13 and sets the bits 0x01, 0x02 and 0x10.
    int arvo = Heksanumero(merkki(5));
    if (merkki(6) != ';') arvo = arvo * 16 + Heksanumero(merkki(6));
    Valitse_Bitti(s.optiot, SARAKEOPTIO_SIJA, arvo & 0x01);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_ERO, arvo & 0x02);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_SIJA_ALLE, arvo & 0x04);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_ERO_ALLE, arvo & 0x08);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_SIJA_JA_ERO, arvo & 0x10);
    Valitse_Bitti(s.optiot, SARAKEOPTIO_EI_AIKAA, arvo & 0x20);
  }
  // Past the closing quote; without a heading a ';' right after the letter
  // still starts the next part.
  if (!otsikollinen) return kanta;
  return kanta < loppu ? kanta + 1 : loppu;
}

// One Field_%d value after its field number.
void Lue_Sarake(Rivimalli::Sarake& s, const char* p, const char* loppu, bool tekstimuoto) {
  // Each ';' starts the next part, and a number part without digits gets its lower bound, 0 or for
  // rivi 1. A tab ends the value, which keeps the description after it from being read. Inside a
  // quoted heading neither counts, since the heading reader moves p past it.
  int osa = 0;
  while (p < loppu && *p != '\t' && osa < 6) {
    if (*p++ != ';') continue;
    switch (++osa) {
      case 1: s.leveys = static_cast<short>(Luku(p, loppu, 0, 999)); break;
      case 2:
        if (tekstimuoto) {
          // In the text form the first number turns out to be the position and the second is the
          // width: "99;5;20" gives sijainti 5 and leveys 20.
          s.sijainti = s.leveys;
          s.leveys = static_cast<short>(Luku(p, loppu, 0, 999));
        } else {
          p = Lue_Otsikko_Ja_Liput(s, p, loppu);
        }
        break;
      case 3: s.kierroksia = static_cast<short>(Luku(p, loppu, 0, 999)); break;
      case 4:
        if (p < loppu && *p == '\'') {
          int n = 0;
          for (const char* q = p + 1; q < loppu && *q != '\'' && static_cast<unsigned char>(*q) >= 33; ++q)
            if (n < TEKSTIN_PITUUS) s.luokka[n++] = *q;
          s.luokka[n] = '\0';
        }
        break;
      case 5: s.rivi = static_cast<short>(Luku(p, loppu, 1, 9)); break;
      case 6: s.sijainti = static_cast<short>(Luku(p, loppu, 0, 999)); break;
    }
  }
}

void Lisaa_Listaan(HWND dialogi, int lista, int kentta, int data) {
  const LRESULT i =
      SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Tietokentan_Kuvaus(kentta)));
  // The item carries its column index because its place in the box can differ: a refused field
  // adds no item, and a sorting list box reorders them. A negative result means that no item was
  // added.
  if (i >= 0) SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
}

// "105,-110" and the like: three keys split at ',', '.' or a blank.
void Lue_Jarjestys(const char* osio, short avaimet[3]) {
  // Each separator ends one key: "105,-110" gives 105, -110, 0, but "105, 110" gives 105, 0, 110.
  // Missing keys are set to 0, so nothing remains from an earlier load.
  char teksti[64];
  GetPrivateProfileString(osio, "Järjestys", "0", teksti, sizeof teksti, ini_polku);
  const char* loppu = teksti + std::strlen(teksti);
  const char* p = teksti;
  for (int i = 0; i < 3; ++i) {
    avaimet[i] = static_cast<short>(Luku(p, loppu, -239, 239));
    p = std::find_if(p, loppu, [](char c) { return c == ',' || c == '.' || c == ' '; });
    if (p == loppu) {
      for (++i; i < 3; ++i) avaimet[i] = 0;
      break;
    }
    ++p;
  }
}

// Only the lowest bit counts: 1 and 3 are on, 0 and 2 off.
bool Alin_Bitti(const char* osio, const char* avain, const char* polku) {
  return (GetPrivateProfileInt(osio, avain, 0, polku) & 1) != 0;
}

// The border, width and check boxes come from the model, which must be filled first. The font and
// file names are not taken from it but read from the INI file here, and a file text under 6
// characters shows as empty.
void Tayta_Sivukontrollit(HWND dialogi, const char* osio, const char* polku, const Rivimalli& malli) {
  SetDlgItemInt(dialogi, RIVIMALLI_REUNUS, static_cast<UINT>(malli.reunus), TRUE);
  SetDlgItemText(dialogi, RIVIMALLI_LEVEYS, malli.taulukon_leveys);
  CheckDlgButton(dialogi, RIVIMALLI_SARJAOTSIKOT, malli.sarjansarakeotsikot ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, RIVIMALLI_SARJAHAKU, malli.sarjahaku ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, RIVIMALLI_TABIT, malli.tabit ? BST_CHECKED : BST_UNCHECKED);
  char teksti[SIVUAVAIMEN_KOKO];
  GetPrivateProfileString(osio, "HTMLFont", "", teksti, sizeof teksti, polku);
  SetDlgItemText(dialogi, RIVIMALLI_FONTTI, teksti);
  for (const Sivuavain& a : tiedostoavaimet) {
    GetPrivateProfileString(osio, a.avain, "", teksti, sizeof teksti, polku);
    SetDlgItemText(dialogi, a.kontrolli, std::strlen(teksti) < 6 ? "" : teksti);
  }
}

// The HTML form of one column, without the comment.
void Muotoile_HTML_Sarake(char* arvo, std::size_t koko, const Rivimalli::Sarake& s) {
  const std::uint8_t o = s.optiot;
  // SARAKEOPTIO_SIJA_JA_ERO also turns on the two lowest bits: alone it is written as 13 and reads
  // back with SARAKEOPTIO_SIJA and SARAKEOPTIO_ERO set as well.
  const int heksa = ((o & (SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO)) ? 0x01 : 0) |
                    ((o & (SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO)) ? 0x02 : 0) | ((o & SARAKEOPTIO_SIJA_ALLE) ? 0x04 : 0) |
                    ((o & SARAKEOPTIO_ERO_ALLE) ? 0x08 : 0) | ((o & SARAKEOPTIO_SIJA_JA_ERO) ? 0x10 : 0) |
                    ((o & SARAKEOPTIO_EI_AIKAA) ? 0x20 : 0);
  const char aikaviite =
      static_cast<char>('0' + ((o & SARAKEOPTIO_EDELLISESTA) ? 1 : 0) + ((o & SARAKEOPTIO_KELLONAIKA) ? 2 : 0));
  // strchr also finds the NUL that ends its text, hence the second test: a NUL written as the
  // alignment would cut the value short.
  const char tasaus = std::strchr("LMRA", s.tasaus) != nullptr && s.tasaus != '\0' ? s.tasaus : '_';
  // A quote or a line break would end the value early.
  char otsikko[TEKSTIN_PITUUS + 1];
  int n = 0;
  for (; n < TEKSTIN_PITUUS && n < static_cast<int>(sizeof s.otsikko) && s.otsikko[n] != '\0'; ++n)
    otsikko[n] = s.otsikko[n] == '"' || static_cast<unsigned char>(s.otsikko[n]) < 32 ? ' ' : s.otsikko[n];
  otsikko[n] = '\0';
  char luokka[TEKSTIN_PITUUS + 1];
  n = 0;
  // A ';' would start the next part when read back.
  for (; n < TEKSTIN_PITUUS && s.luokka[n] != '\0' && s.luokka[n] != '\'' && s.luokka[n] != ';' &&
         static_cast<unsigned char>(s.luokka[n]) >= 33;
       ++n)
    luokka[n] = s.luokka[n];
  luokka[n] = '\0';
  // With numbers in the ranges the reader allows, the parts before the tab take at most 92
  // characters, so the reader's limit of 142 can cut only the description.
  std::snprintf(arvo, koko, "%d;%d;%c\"%s\"%c%c%c%c%X;%d;'%s';%d;%d\t// %s", s.kentta, s.leveys, tasaus, otsikko,
                s.merkit[0] == 'x' ? 'x' : '_', s.merkit[1] == 'x' ? 'x' : '_', aikaviite,
                static_cast<char>('0' + std::clamp<int>(s.osuus, 0, 9)), heksa, s.kierroksia, luokka, s.rivi,
                s.sijainti, Tietokentan_Kuvaus(s.kentta));
}

// A null value makes WritePrivateProfileString delete the key, so a text shorter than vahintaan
// leaves no key behind.
void Kirjoita_Tai_Poista(const char* osio, const char* avain, const char* arvo, std::size_t vahintaan,
                         const char* polku) {
  WritePrivateProfileString(osio, avain, std::strlen(arvo) < vahintaan ? nullptr : arvo, polku);
}

struct Oletussarake {
  short kentta;
  const char* otsikko;
  char tasaus;
  bool nolla_tyhjana, tyhja_viivana, osuus, lihavoitu;
};

// Fills the first maara columns and puts the end mark after them, so the model needs maara + 1
// places. Members outside the columns keep their values, the section name used in saving included.
int Tayta_Oletusmalli(Rivimalli* malli, HWND dialogi, int lista, const Oletussarake* sarakkeet, int maara,
                      std::uint8_t optiot) {
  if (malli == nullptr) return 0;
  if (dialogi != nullptr) SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < maara; ++i) {
    const Oletussarake& o = sarakkeet[i];
    Rivimalli::Sarake& s = malli->sarake[i];
    s = Rivimalli::Sarake{};
    s.kentta = o.kentta;
    s.merkit[0] = o.nolla_tyhjana ? 'x' : '_';
    s.merkit[1] = o.tyhja_viivana ? 'x' : ' ';
    std::snprintf(s.otsikko, sizeof s.otsikko, "%s", o.otsikko);
    s.osuus = o.osuus ? 1 : 0;
    // Lue_Sarake accepts 1 to 9 here, so after saving and loading the column has rivi 1.
    s.rivi = 0;
    s.tasaus = o.tasaus;
    s.lihavoitu = o.lihavoitu ? 'B' : 0;
    s.optiot = optiot;
    if (dialogi != nullptr) Lisaa_Listaan(dialogi, lista, o.kentta, i);
  }
  malli->sarake[maara].kentta = -1;
  return maara;
}

}  // namespace

// Returns the number of column places read. Reading ends at the first missing or empty Field key,
// so keys after a gap are not reached. A refused field brings up a message and keeps its place
// with kentta -1, and reading goes on with the next key. A null malli gives 0 and changes nothing.
int Lue_Rivimalli(const char* osio, const char* polku, Rivimalli* malli, HWND dialogi, int lista, int tayta) {
  if (malli == nullptr) return 0;
  if (osio == nullptr) osio = "";
  if (dialogi != nullptr) SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  std::snprintf(malli->osio, sizeof malli->osio, "%s", osio);
  const bool tekstimuoto = strcasecmp(osio, "Vapaa_rivi") == 0;
  malli->sarakkeita = 0;
  int n = 0;
  for (; n < RIVIMALLIN_SARAKKEITA; ++n) {
    Rivimalli::Sarake& s = malli->sarake[n];
    s.kentta = -1;
    char avain[16];
    std::snprintf(avain, sizeof avain, "Field_%d", n + 1);
    char arvo[ARVON_KOKO] = {};
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, polku);
    if (arvo[0] == '\0') break;
    const char* loppu = arvo + std::strlen(arvo);
    const char* p = arvo;
    int kentta;
    // "c;20" means field 99, the same as "99;20"; case matters, since C is 67. Letters from v on
    // go to the number branch, give 0 and are refused.
    if ((arvo[0] >= 'A' && arvo[0] <= 'U') || (arvo[0] >= 'a' && arvo[0] <= 'u')) {
      // An older form: the letter's code is the field number.
      kentta = static_cast<unsigned char>(arvo[0]);
      ++p;
    } else {
      // The bounds are wide on purpose: 300 must stay 300 so that Kentta_Kelpaa refuses it, while
      // a clamp to 239 would turn it into an accepted field.
      kentta = Luku(p, loppu, -1, 100000);
      if (p < loppu && (*p == '-' || *p == '+')) ++p;
      while (p < loppu && *p >= '0' && *p <= '9') ++p;
    }
    if (!Kentta_Kelpaa(kentta)) {
      Nayta_Ilmoitus_Saikeesta("Parametreissa viittaus outoon tietoon", arvo, MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    // Taken before the reset: a value without a time reference keeps the time bits this place held
    // before the load, so the model must be initialised before its first use.
    const std::uint8_t aikabitit = s.optiot & (SARAKEOPTIO_EDELLISESTA | SARAKEOPTIO_KELLONAIKA);
    s = Rivimalli::Sarake{};
    s.kentta = static_cast<short>(kentta);
    s.merkit[0] = s.merkit[1] = '_';
    s.optiot = aikabitit;
    Lue_Sarake(s, p, loppu, tekstimuoto);
    if (dialogi != nullptr) Lisaa_Listaan(dialogi, lista, kentta, n);
  }
  // n can equal RIVIMALLIN_SARAKKEITA here; the array has one place more for the end mark.
  malli->sarake[n].kentta = -1;
  malli->sarake[RIVIMALLIN_SARAKKEITA].kentta = -1;

  malli->enimet = GetPrivateProfileInt(osio, "Enimet", 0, polku) != 0;
  malli->reunus = std::clamp(static_cast<int>(GetPrivateProfileInt(osio, "HTMLReunus", 0, polku)), 0, 100);
  char leveys[HTML_LEVEYS_PITUUS + 1] = {};
  GetPrivateProfileString(osio, "HTMLLeveys", "", leveys, sizeof leveys, polku);
  std::snprintf(malli->taulukon_leveys, sizeof malli->taulukon_leveys, "%s", leveys);
  malli->sarjansarakeotsikot = Alin_Bitti(osio, "Sarjansarakeotsikot", polku);
  malli->sarjahaku = Alin_Bitti(osio, "Sarjahaku", polku);
  malli->tabit = Alin_Bitti(osio, "TABIT", polku);

  if (tekstimuoto)
    Lue_Jarjestys(osio, vapaan_rivin_jarjestys);
  else if (strcasecmp(osio, "Stream_rivi") == 0)
    Lue_Jarjestys(osio, streamin_jarjestys);

  if (dialogi != nullptr && tayta != 0) Tayta_Sivukontrollit(dialogi, osio, polku, *malli);
  malli->sarakkeita = n;
  return n;
}

// A null model or an empty section name writes nothing. With a dialog the page settings are first
// taken from its controls, while the columns come from the model in either case. They are written
// in the HTML form, which Lue_Rivimalli does not expect in Vapaa_rivi.
void Tallenna_HTML_Rivimalli(HWND dialogi, Rivimalli* malli, const char* polku) {
  if (malli == nullptr || malli->osio[0] == '\0') return;
  char osio[sizeof malli->osio + 1];
  std::snprintf(osio, sizeof osio, "%.*s", static_cast<int>(sizeof malli->osio - 1), malli->osio);
  char teksti[SIVUAVAIMEN_KOKO];

  // Without a dialog the page keys in the file stay as they are.
  if (dialogi != nullptr) {
    GetDlgItemText(dialogi, RIVIMALLI_FONTTI, teksti, sizeof teksti);
    Kirjoita_Tai_Poista(osio, "HTMLFont", teksti, 4, polku);
    BOOL luku_ok = FALSE;
    malli->reunus = std::clamp(static_cast<int>(GetDlgItemInt(dialogi, RIVIMALLI_REUNUS, &luku_ok, TRUE)), 0, 100);
    std::snprintf(teksti, sizeof teksti, "%d", malli->reunus);
    WritePrivateProfileString(osio, "HTMLReunus", teksti, polku);
    malli->sarjansarakeotsikot = IsDlgButtonChecked(dialogi, RIVIMALLI_SARJAOTSIKOT) == BST_CHECKED;
    malli->sarjahaku = IsDlgButtonChecked(dialogi, RIVIMALLI_SARJAHAKU) == BST_CHECKED;
    WritePrivateProfileString(osio, "Sarjansarakeotsikot", malli->sarjansarakeotsikot ? "1" : "0", polku);
    WritePrivateProfileString(osio, "Sarjahaku", malli->sarjahaku ? "1" : "0", polku);
    // Enimet is not read from a control: the value in the model is written back.
    WritePrivateProfileString(osio, "Enimet", malli->enimet ? "1" : "0", polku);
    GetDlgItemText(dialogi, RIVIMALLI_LEVEYS, teksti, sizeof teksti);
    std::snprintf(malli->taulukon_leveys, sizeof malli->taulukon_leveys, "%.*s", HTML_LEVEYS_PITUUS, teksti);
    Kirjoita_Tai_Poista(osio, "HTMLLeveys", malli->taulukon_leveys, 1, polku);
    for (const Sivuavain& a : tiedostoavaimet) {
      GetDlgItemText(dialogi, a.kontrolli, teksti, sizeof teksti);
      Kirjoita_Tai_Poista(osio, a.avain, teksti, 6, polku);
      // The limit is the one that decides whether the key is kept, so meta tells whether a Meta
      // text was stored.
      if (a.kontrolli == RIVIMALLI_META) malli->meta = std::strlen(teksti) >= 6;
    }
  }

  int n = 0;
  char avain[16];
  for (; n < RIVIMALLIN_SARAKKEITA && malli->sarake[n].kentta >= 1; ++n) {
    char arvo[ARVON_KOKO + 64];
    Muotoile_HTML_Sarake(arvo, sizeof arvo, malli->sarake[n]);
    std::snprintf(avain, sizeof avain, "Field_%d", n + 1);
    WritePrivateProfileString(osio, avain, arvo, polku);
  }
  // Removes the keys after the last one written, with 3 columns from Field_4 on. Otherwise
  // Lue_Rivimalli would go on into the columns of an earlier, longer template.
  for (++n; n <= RIVIMALLIN_SARAKKEITA; ++n) {
    std::snprintf(avain, sizeof avain, "Field_%d", n);
    WritePrivateProfileString(osio, avain, nullptr, polku);
  }
  // With all names null, Windows writes its cached copy of the INI file out.
  WritePrivateProfileString(nullptr, nullptr, nullptr, polku);
}

// Here each column gets SARAKEOPTIO_SIJA, and the licence alone has both 'x' marks. The count
// passed on must match the rows of the table.
int Oletusmalli_Ilmolista(Rivimalli* malli, HWND dialogi, int lista) {
  static constexpr Oletussarake sarakkeet[] = {
      {102, "Seura", 'L', false, false, false, true},
      {98, "Sarja", 'L', false, false, false, false},
      {99, "Urheilija", 'L', false, false, false, false},
      {101, "Lisenssi", 'R', true, true, false, false},
  };
  return Tayta_Oletusmalli(malli, dialogi, lista, sarakkeet, 4, SARAKEOPTIO_SIJA);
}

// Fields 99, 105 and 110 come twice, first with osuus 0 and then with osuus 1, which is what tells
// the two columns of a pair apart.
int Oletusmalli_Osuustilanne(HWND dialogi, int lista, Rivimalli* malli) {
  static constexpr Oletussarake sarakkeet[] = {
      {110, "Sija", 'M', false, false, false, false},     {99, "Joukkue", 'L', false, false, false, false},
      {105, "Aika", 'R', false, true, false, false},      {200, "Ero", 'R', false, false, false, false},
      {99, "Viejä", 'L', false, false, true, false},      {105, "Osuusaika", 'R', false, true, true, false},
      {110, "Sija", 'R', false, false, true, false},
  };
  return Tayta_Oletusmalli(malli, dialogi, lista, sarakkeet, 7, 0);
}

// No column is tied to a leg, and the time column alone has the second 'x' mark. Returns 5, or 0
// without a model.
int Oletusmalli_Tulokset(Rivimalli* malli, HWND dialogi, int lista) {
  static constexpr Oletussarake sarakkeet[] = {
      {110, "Sija", 'M', false, false, false, false}, {99, "Nimi", 'L', false, false, false, false},
      {102, "Seura", 'L', false, false, false, false}, {105, "Aika", 'R', false, true, false, false},
      {200, "Ero", 'R', false, false, false, false},
  };
  return Tayta_Oletusmalli(malli, dialogi, lista, sarakkeet, 5, 0);
}
