/*
 * Loads two column layouts from INI sections into global records, writes them back, and formats a
 * competitor as one delimited text line by the register layout. Columns are numbers in memory and
 * letters in the INI file, and the small helpers at the top convert between the two. A line is
 * made in two steps: the competitor's texts are gathered beside their column numbers, then the
 * columns are walked from the left and the matching texts written. The formatter takes no layout
 * argument, so the register section has to be loaded first, or the record's initial values apply.
 */
#include "racedata/lisenssiasetukset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/profile.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

Rekisteriasettelu lisenssiasetukset;
Urheilijalista urheilijalista;

namespace {
Fis_Nimihaku fis_nimihaku = nullptr;
}  // namespace

void Rekisteroi_Fis_Nimihaku(Fis_Nimihaku haku) { fis_nimihaku = haku; }
Fis_Nimihaku Rekisteroitu_Fis_Nimihaku() { return fis_nimihaku; }

namespace {

// Keeps characters above 127 from turning negative where char is signed, so a comparison with the
// blank treats them as printable.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The text begins with the letters of alku, case ignored; with koko also ends there.
bool Isoina_Sama(const char* teksti, const char* alku, bool koko) {
  // The index outlives the loop because koko needs the place where alku ended: "FISLIST2" fails
  // against "FISLIST" with koko, while "Tabulator" passes for "TAB" without it.
  std::size_t i = 0;
  for (; alku[i] != '\0'; ++i)
    if (teksti[i] == '\0' || Isoksi(teksti[i]) != Isoksi(alku[i])) return false;
  return !koko || teksti[i] == '\0';
}

// An empty value gives 0, no column, which is also how an emptied field saved by Kirjoita_Sarake
// reads back.
int Lue_Sarake(const char* osio, const char* avain, const char* oletus) {
  char arvo[16];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  return Sarakkeen_Numero(arvo);
}

// An empty value gives the NUL character, which for the quote character means that no fields are
// quoted.
char Lue_Merkki(const char* osio, const char* avain, const char* oletus) {
  char arvo[16];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  return arvo[0];
}

// "TAB" in any case (also as the start of a longer value) is the TAB character.
char Lue_Erotin(const char* osio) {
  char arvo[16];
  GetPrivateProfileString(osio, "delimiter", ";", arvo, sizeof arvo, ini_polku);
  if (Isoina_Sama(arvo, "TAB", false)) return '\t';
  // Unlike the other single characters, an empty delimiter falls back to the semicolon, since the
  // fields of a line could not be told apart without one.
  return arvo[0] != '\0' ? arvo[0] : ';';
}

std::uint32_t Lue_Vari(const char* osio, const char* avain, const char* oletus) {
  char arvo[32];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  // Reading stops at the first character that is not a hexadecimal digit, and a value without
  // digits gives 0.
  return static_cast<std::uint32_t>(std::strtoul(arvo, nullptr, 16));  // "0x" is accepted by base 16
}

void Kirjoita_Luku(const char* osio, const char* avain, int n) {
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "%d", n);
  WritePrivateProfileString(osio, avain, arvo, ini_polku);
}

// Column n as its letter, 0 as "@"; below 0 (an emptied field of the
// settings page) as an empty value.
void Kirjoita_Sarake(const char* osio, const char* avain, int n) {
  char arvo[2] = {'\0', '\0'};
  // 8 becomes 72, "H", and 26 becomes "Z". One letter cannot express a column above 26, so such a
  // number is written as "@" and reads back as 0.
  if (n >= 0) arvo[0] = static_cast<char>(n <= 26 ? n + 64 : 64);
  WritePrivateProfileString(osio, avain, arvo, ini_polku);
}

void Kirjoita_Merkki(const char* osio, const char* avain, char merkki) {
  const char arvo[2] = {merkki, '\0'};
  WritePrivateProfileString(osio, avain, arvo, ini_polku);
}

void Kirjoita_Erotin(const char* osio, char erotin) {
  // A tab is stored as the word that Lue_Erotin turns back into the character.
  if (erotin == '\t')
    WritePrivateProfileString(osio, "delimiter", "TAB", ini_polku);
  else
    Kirjoita_Merkki(osio, "delimiter", erotin);
}

// FISPointsactive goes into the file, but Lue_Urheilijalistan_Asetukset does not read it back: it
// chooses that column anew from the discipline.
void Kirjoita_Urheilijalista(const char* osio) {
  const Urheilijalista& a = urheilijalista;
  Kirjoita_Luku(osio, "Active", a.Active);
  Kirjoita_Luku(osio, "Fislist", a.Fislist);
  Kirjoita_Luku(osio, "Seq", a.Seq);
  const std::pair<const char*, int> sarakkeet[] = {
      {"FIScode", a.FIScode},     {"SportID", a.SportID}, {"Surname", a.Surname},
      {"Forename", a.Forename},   {"Sex", a.Sex},         {"IBUid", a.IBUid},
      {"Birthdate", a.Birthdate}, {"Club", a.Club},       {"Country", a.Country},
      {"Sort", a.Sort},           {"First", a.First},     {"FISPoints", a.FISPoints},
      {"FISPointssprint", a.FISPointssprint}, {"FISPointsactive", a.FISPointsactive}};
  for (const auto& [avain, sarake] : sarakkeet) Kirjoita_Sarake(osio, avain, sarake);
  Kirjoita_Erotin(osio, a.delimiter);
  Kirjoita_Merkki(osio, "text_start", a.text_start);
  WritePrivateProfileString(osio, "filename", a.filename, ini_polku);
  char vari[16];
  // The mask leaves 24 bits, so the value always takes six digits: 0x00FF00 is written as
  // "00FF00", which Lue_Vari reads without the prefix.
  std::snprintf(vari, sizeof vari, "%06X", static_cast<unsigned>(a.Tausta & 0xFFFFFF));
  WritePrivateProfileString(osio, "Tausta", vari, ini_polku);
  std::snprintf(vari, sizeof vari, "%06X", static_cast<unsigned>(a.Teksti & 0xFFFFFF));
  WritePrivateProfileString(osio, "Teksti", vari, ini_polku);
}

// Lyhin is read from the same section but not written here, so its value in the file stays as it
// was.
void Kirjoita_Rekisteriasettelu(const char* osio) {
  const Rekisteriasettelu& a = lisenssiasetukset;
  Kirjoita_Luku(osio, "Active", a.Active);
  Kirjoita_Luku(osio, "Seq", a.Seq);
  const std::pair<const char*, int> sarakkeet[] = {
      {"SportID", a.SportID},     {"FIScode", a.FIScode}, {"Surname", a.Surname},
      {"Forename", a.Forename},   {"Sex", a.Sex},         {"Class", a.Class},
      {"Tagi", a.Tagi},           {"Birthdate", a.Birthdate}, {"Club", a.Club},
      {"Country", a.Country},     {"Sort", a.Sort},       {"First", a.First},
      {"FISPoints", a.FISPoints}, {"FISPointssprint", a.FISPointssprint}, {"FISPointsactive", a.FISPointsactive}};
  for (const auto& [avain, sarake] : sarakkeet) Kirjoita_Sarake(osio, avain, sarake);
  Kirjoita_Erotin(osio, a.erotin);
  Kirjoita_Merkki(osio, "text_start", a.lainaus);
  // A control character or NUL is saved as a blank. Both mean that no character precedes the
  // licence number, so the setting keeps its meaning when read again.
  Kirjoita_Merkki(osio, "record_start", U(a.tietuetunnus) >= ' ' ? a.tietuetunnus : ' ');
  WritePrivateProfileString(osio, "Kilpailijat", a.Kilpailijat, ini_polku);
}

// ---- The register line --------------------------------------------------------------------

// A line written into a buffer of fixed size: what does not fit is dropped,
// the NUL always fits.
class Rivi {
 public:
  // One byte is set aside for the NUL, so koko must be at least 1: with 0 the unsigned subtraction
  // would wrap to a huge size. Muotoile_Lisenssirivi checks this before it makes a Rivi.
  Rivi(char* puskuri, std::size_t koko) : p_(puskuri), tila_(koko - 1) { p_[0] = '\0'; }
  void Merkki(char c) {
    if (n_ < tila_) p_[n_++] = c;
    // Written again after each character, so the buffer is a complete string at every moment, also
    // when the line is cut.
    p_[n_] = '\0';
  }
  // A field's text and the delimiter; a delimiter inside the text would
  // shift the columns after it, so it becomes a blank.
  void Kentta(const char* teksti, char erotin) {
    for (; *teksti != '\0'; ++teksti) Merkki(*teksti == erotin ? ' ' : *teksti);
    Merkki(erotin);
  }
  int Pituus() const { return static_cast<int>(n_); }

 private:
  char* p_;
  std::size_t tila_;
  std::size_t n_ = 0;
};

// Trailing blanks off a field text of n characters; NUL-terminated.
void Paata(char* teksti, int n) {
  while (n > 0 && teksti[n - 1] == ' ') --n;
  teksti[std::max(n, 0)] = '\0';
}

// The texts of a competitor's fields, in the order they are written.
enum Rivikentta { NIMI, SEURA, LISENSSI, FISKOODI, TAGI, VUOSI, SARJA, SUKUPUOLI, PISTEET, KENTTIA };

// Both arrays are indexed by Rivikentta. Several fields may carry the same column number, and a
// field with column 0 is left out of the line. The longest field text taken is 36 characters,
// which fits in 40 bytes with its NUL.
struct Rivin_Tekstit {
  char teksti[KENTTIA][40];
  int sarake[KENTTIA];
};

// Fills every text whether or not the layout has a column for it, so the formatter can pick by
// column number alone. The result of each Kentta_Tekstiksi call serves Paata as the text's length,
// from which the trailing blanks are trimmed.
void Tayta_Tekstit(Rivin_Tekstit& t, const Kilpailija& k, const char* sarjakoodit) {
  const Rekisteriasettelu& a = lisenssiasetukset;
  Paata(t.teksti[NIMI], Kentta_Tekstiksi(t.teksti[NIMI], k.Name, 32));
  Paata(t.teksti[SEURA], Kentta_Tekstiksi(t.teksti[SEURA], k.Clubname, 36));
  // The licence and the tag are unpacked into this one buffer in turn, so the first must be copied
  // out before the second is unpacked.
  char tunnus[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(tunnus, k.Lisence, LISENSSIN_PITUUS);
  std::snprintf(t.teksti[LISENSSI], sizeof t.teksti[LISENSSI], "%s", tunnus);
  Paata(t.teksti[FISKOODI], Kentta_Tekstiksi(t.teksti[FISKOODI], k.Fiscode, 10));
  Pura_Pakattu_Tunnus(tunnus, k.Tag, TUNNISTEEN_PITUUS);
  std::snprintf(t.teksti[TAGI], sizeof t.teksti[TAGI], "%s", tunnus);
  std::snprintf(t.teksti[VUOSI], sizeof t.teksti[VUOSI], "%d", k.Yearofbirth);
  t.teksti[SARJA][0] = '\0';
  // With a table given, class 0 is a valid index and class 3 starts at byte 30; the table must
  // reach as far as the competitor's class. Without one the code comes from sarjat, where class 0
  // is passed over and the number has to be accepted by Sarja_Kelpaa. Otherwise the text stays
  // empty.
  if (sarjakoodit != nullptr && k.ClassID >= 0)
    Paata(t.teksti[SARJA], Kentta_Tekstiksi(t.teksti[SARJA], sarjakoodit + 10 * k.ClassID, 8));
  else if (k.ClassID > 0 && Sarja_Kelpaa(k.ClassID))
    Paata(t.teksti[SARJA], Kentta_Tekstiksi(t.teksti[SARJA], sarjat[k.ClassID].Class, 8));
  // Without a gender the class code takes its place, so the class text must already be filled in
  // at this point.
  if (k.Gender != 0)
    std::snprintf(t.teksti[SUKUPUOLI], sizeof t.teksti[SUKUPUOLI], "%c", static_cast<char>(k.Gender));
  else
    std::snprintf(t.teksti[SUKUPUOLI], sizeof t.teksti[SUKUPUOLI], "%s", t.teksti[SARJA]);
  Aika_Tekstiksi(t.teksti[PISTEET], sizeof t.teksti[PISTEET], k.Totaltime, Tarkkuus);
  // The order must follow Rivikentta, because the position alone ties a column to its text. The
  // whole name goes to the Surname column; the Forename and Country columns have no text of their
  // own here.
  const int sarakkeet[KENTTIA] = {a.Surname, a.Club, a.SportID, a.FIScode, a.Tagi,
                                  a.Birthdate, a.Class, a.Sex, a.FISPoints};
  std::copy(sarakkeet, sarakkeet + KENTTIA, t.sarake);
}

}  // namespace

// ---- Layouts --------------------------------------------------------------------------------

void Nollaa_Urheilijalistan_Asetukset() { urheilijalista = Urheilijalista{}; }

// Only the first character counts: "d" and "D4" both give 4, while "4" gives 0. Null also gives 0.
int Sarakkeen_Numero(const char* teksti) {
  if (teksti == nullptr) return 0;
  const char kirjain = Isoksi(teksti[0]);
  return kirjain >= 'A' && kirjain <= 'Z' ? kirjain - 64 : 0;
}

// The default letters and values repeat the initial values of the record, such as "D" for Surname
// = 4. A change to a default has to be made in both places to keep an absent section equal to a
// record never loaded.
int Lue_Lisenssirekisterin_Asetukset(const char* osio) {
  Rekisteriasettelu& a = lisenssiasetukset;
  a.SportID = Lue_Sarake(osio, "SportID", "A");
  a.Surname = Lue_Sarake(osio, "Surname", "D");
  a.Forename = Lue_Sarake(osio, "Forename", "@");
  a.Sex = Lue_Sarake(osio, "Sex", "B");
  a.Birthdate = Lue_Sarake(osio, "Birthdate", "C");
  a.Club = Lue_Sarake(osio, "Club", "E");
  a.Country = Lue_Sarake(osio, "Country", "@");
  a.FIScode = Lue_Sarake(osio, "FIScode", "H");
  a.Class = Lue_Sarake(osio, "Class", "I");
  a.Tagi = Lue_Sarake(osio, "Tagi", "I");
  a.FISPoints = Lue_Sarake(osio, "FISPoints", "@");
  a.FISPointssprint = Lue_Sarake(osio, "FISPointssprint", "@");
  a.FISPointsactive = Lue_Sarake(osio, "FISPointsactive", "@");
  a.Sort = Lue_Sarake(osio, "Sort", "A");
  a.First = Lue_Sarake(osio, "First", "A");
  a.Seq = static_cast<int>(GetPrivateProfileInt(osio, "Seq", 1689, ini_polku));
  a.Active = static_cast<int>(GetPrivateProfileInt(osio, "Active", 1, ini_polku));
  a.Lyhin = static_cast<int>(GetPrivateProfileInt(osio, "Lyhin", 4, ini_polku));
  GetPrivateProfileString(osio, "Kilpailijat", "lisenssi.dat", a.Kilpailijat, sizeof a.Kilpailijat, ini_polku);
  a.erotin = Lue_Erotin(osio);
  a.lainaus = Lue_Merkki(osio, "text_start", "\"");
  a.tietuetunnus = Lue_Merkki(osio, "record_start", "T");
  return 1;
}

int Lue_Urheilijalistan_Asetukset(const char* osio) {
  Urheilijalista& a = urheilijalista;
  GetPrivateProfileString(osio, "filename", "fislist.csv", a.filename, sizeof a.filename, ini_polku);
  a.delimiter = Lue_Erotin(osio);
  a.text_start = Lue_Merkki(osio, "text_start", "\"");
  a.FIScode = Lue_Sarake(osio, "FIScode", "B");
  a.Surname = Lue_Sarake(osio, "Surname", "C");
  a.Forename = Lue_Sarake(osio, "Forename", "D");
  a.Birthdate = Lue_Sarake(osio, "Birthdate", "E");
  a.Sex = Lue_Sarake(osio, "Sex", "A");
  a.Club = Lue_Sarake(osio, "Club", "M");
  a.Country = Lue_Sarake(osio, "Country", "F");
  a.Tagi = Lue_Sarake(osio, "Tagi", "F");
  a.FISPoints = Lue_Sarake(osio, "FISPoints", "M");
  a.FISPointssprint = Lue_Sarake(osio, "FISPointssprint", "P");
  a.IBUid = Lue_Sarake(osio, "IBUid", "A");
  a.Sort = Lue_Sarake(osio, "Sort", "A");
  a.First = Lue_Sarake(osio, "First", "A");
  a.SportID = Lue_Sarake(osio, "SportID", "H");
  a.Fislist = static_cast<int>(GetPrivateProfileInt(osio, "Fislist", 1, ini_polku));
  a.Seq = static_cast<int>(GetPrivateProfileInt(osio, "Seq", 1689, ini_polku));
  a.Active = static_cast<int>(GetPrivateProfileInt(osio, "Active", 1, ini_polku));
  a.Tausta = Lue_Vari(osio, "Tausta", "0x00FF00");
  a.Teksti = Lue_Vari(osio, "Teksti", "0xFFFFFF");
  // The discipline is taken from entry 0 of sarjat, so the classes should be in memory before this
  // call. Without them the ordinary points column is used; with the default letters the choice is
  // between 13 and, for a sprint, 16.
  const bool sprintti = sarjat != nullptr && sarjat[0].Sporttype_Discipline == ALALAJI_SPRINTTI;
  a.FISPointsactive = sprintti ? a.FISPointssprint : a.FISPoints;
  // A missing file is reported by the reader that needs it, not here.
  a.koodaus = -1;
  // Opened only to see whether the file exists. Without it koodaus stays at -1 and does not keep
  // the encoding of a list loaded earlier.
  if (std::FILE* f = std::fopen(a.filename, "rb")) {
    std::fclose(f);
    a.koodaus = Tunnista_Tiedoston_Koodaus(a.filename);
  }
  return 1;
}

int Kirjoita_Lisenssisarakkeet(const char* osio) {
  if (osio == nullptr) return 0;
  // The whole name must match, so "fislist" selects the athlete list but any longer name is saved
  // as a register layout.
  if (Isoina_Sama(osio, "FISLIST", true) || Isoina_Sama(osio, "IBULIST", true))
    Kirjoita_Urheilijalista(osio);
  else
    Kirjoita_Rekisteriasettelu(osio);
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  return 1;
}

int Muotoile_Lisenssirivi(char* puskuri, std::size_t koko, const Kilpailija* kilpailija, const char* sarjakoodit) {
  if (puskuri == nullptr || koko == 0) return 0;
  // Built before the competitor is checked, because its constructor empties the buffer: a null
  // competitor then leaves an empty string and not old content.
  Rivi rivi(puskuri, koko);
  if (kilpailija == nullptr) return 0;
  const Rekisteriasettelu& a = lisenssiasetukset;
  Rivin_Tekstit t;
  Tayta_Tekstit(t, *kilpailija, sarjakoodit);
  const char erotin = a.erotin;

  // The sort text is an extra field in front and is repeated later in its own column. With the
  // default Sort = 1 and record character, a licence 123 starts the line as "123;T123;". Only this
  // first copy of a name has its words turned.
  if (a.Sort > 0) {
    for (int kentta = 0; kentta < KENTTIA; ++kentta) {
      if (t.sarake[kentta] != a.Sort) continue;
      if (kentta == NIMI && a.Seq == 1689) {
        // From the trimmed text: a name after leading blanks leaves the end
        // of a copy of the raw field unwritten.
        char nimi[33];
        Kopioi_Teksti_Kenttaan(nimi, t.teksti[NIMI], 32);
        nimi[32] = '\0';
        Paata(nimi, Kaanna_Nimen_Jarjestys(nimi, 32, 1));
        rivi.Kentta(nimi, erotin);
      } else {
        rivi.Kentta(t.teksti[kentta], erotin);
      }
    }
  }
  // Columns after the last one in use are not written. With the default layout this is 9, and
  // columns 6 and 7, which no field claims, come out as blanks so that column 8 keeps its place.
  const int ylin = *std::max_element(t.sarake, t.sarake + KENTTIA);
  for (int sarake = 1; sarake <= ylin; ++sarake) {
    bool kaytetty = false;
    for (int kentta = 0; kentta < KENTTIA; ++kentta) {
      // Fields that share a column are written one after another in Rivikentta order, each with
      // its own delimiter; by default the tag and the class share column 9.
      if (t.sarake[kentta] != sarake) continue;
      // Goes straight before the number with no delimiter between, so it is part of the licence
      // field and takes no column.
      if (kentta == LISENSSI && U(a.tietuetunnus) > ' ') rivi.Merkki(a.tietuetunnus);
      rivi.Kentta(t.teksti[kentta], erotin);
      kaytetty = true;
    }
    // The blank goes before the delimiter: after it, it would begin the next
    // field and spoil a number read from there.
    if (!kaytetty) rivi.Kentta(" ", erotin);
  }
  // A cut line returns the buffer size less one, the same as a line that just fits.
  return rivi.Pituus();
}
