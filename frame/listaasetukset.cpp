/*
 * Moves the settings of the printed lists, the journal window, the video board and the finish
 * camera between the ini file and the program's globals. Each group has its own loading and saving
 * functions, while the list settings are loaded in two steps and saved in one. Plain on/off
 * settings sit in tables that tie a key to the variable it controls, and the same table drives
 * both directions. Row models and columns are stored in the file by name and turned into codes
 * when loaded. The layouts of the five video boards are handled one board at a time, each in a
 * section of its own.
 */
#include "frame/listaasetukset.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "boards/taulut.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/koodit.h"
#include "racedata/paivamaarat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/tulosteet.h"
#include "timing/seurantaikkunat.h"

namespace {

// The section names are used for both reading and writing, so the two directions cannot drift
// apart. TTAULU is also the stem of the five layout sections.
constexpr const char* OLETUS = "Oletus";
constexpr const char* TULOSTUS = "Tulostus";
constexpr const char* SEURAT = "Seurat";
constexpr const char* JOURNAL = "Journal";
constexpr const char* TTAULU = "TTAULU";
constexpr const char* MAALIKAMERA = "Maalikamera";

// Start codes of the six columns, used when the file has no name for a column or a name that is
// not found.
constexpr std::uint8_t SARAKKEIDEN_ALKUARVOT[6] = {60, 49, 51, 60, 60, 60};

// Flags of the lists: on when the number is not zero, unless bitti says the
// lowest bit decides.
struct Lippuavain {
  const char* osio;
  const char* avain;
  // Points at the global itself: loading writes through the pointer and saving reads through it,
  // so no copy has to be kept in step.
  unsigned char* arvo;
  // Used when the key is missing from the file.
  int oletus;
  // The two rules differ for even numbers: a 2 in the file is on when this is false, and off when
  // it is true.
  bool bitti;
};
const Lippuavain tulosliput[] = {
    {TULOSTUS, "Ulkopuoliset", &Tulostus_Ulkopuoliset, 1, false},
    {TULOSTUS, "Vaintulos", &Tulostus_Vaintulos, 0, false},
    {TULOSTUS, "Poissaolijat", &Tulostus_Poissaolijat, 1, false},
    {TULOSTUS, "Keskeytykset", &Tulostus_Keskeytykset, 1, false},
    {TULOSTUS, "Kisa_aika", &Kisa_aika, 1, false},
    {TULOSTUS, "Bonusvajat", &Bonusvajat, 1, false},
    {TULOSTUS, "Seurakisa", &Seurakisa, 0, false},
    {TULOSTUS, "Seurakisaerittely", &Seurakisaerittely, 0, false},
    {TULOSTUS, "Tilastot", &Tilastot, 0, false},
    {TULOSTUS, "Sarjatilasto", &Sarjatilasto, 0, false},
    {TULOSTUS, "TulosRatatiedot", &TulosRatatiedot, 0, false},
    {TULOSTUS, "Tulosmaakoodi", &Tulosmaakoodi, 0, false},
    {TULOSTUS, "Lisepois", &Lisepois, 0, false},
    {TULOSTUS, "Lyckytpois", &Lyckytpois, 0, false},
    {TULOSTUS, "TulostaFF", &TulostaFF, 1, false},
    {TULOSTUS, "SPOMAERITTELY", &SPOMAERITTELY, 1, false},
    {TULOSTUS, "SPVIESTIJOUKKUE", &SPVIESTIJOUKKUE, 1, false},
    {TULOSTUS, "SPVIESTIVIEJÄ", &SPVIESTIVIEJA, 1, false},
    {TULOSTUS, "Viestimaali", &Viestimaali, 0, false},
    {TULOSTUS, "HTMLKehys", &HTMLKehys, 0, true},
};
const Lippuavain lahtoliput[] = {
    {TULOSTUS, "Sivunvaihto", &Sivunvaihto, 0, false},
    {TULOSTUS, "DNS", &DNS, 0, false},
    {TULOSTUS, "Rivikatko", &Rivikatko, 0, false},
    {TULOSTUS, "Ratatiedot", &Ratatiedot, 0, false},
    {TULOSTUS, "Kokoonpanonseuranimet", &Kokoonpanonseuranimet, 0, false},
    {TULOSTUS, "Karsinatulostus", &Karsinatulostus, 0, false},
    {TULOSTUS, "Yhteen", &Yhteen, 0, false},
    {TULOSTUS, "Sequence", &Sequence, 0, false},
};
const Lippuavain oletusliput[] = {
    {OLETUS, "Pisteetkokonaislukuina", &Pisteetkokonaislukuina, 0, false},
    {OLETUS, "Tarkkasyntaika", &Tarkkasyntaika, 0, false},
    {OLETUS, "Sarjaotsikkoviivat", &Sarjaotsikkoviivat, 0, false},
    {OLETUS, "logos", &logos, 0, false},
    {OLETUS, "flags", &flags, 0, false},
};
const Lippuavain seuratliput[] = {
    {SEURAT, "STTJOUKKUENIMI", &STTJOUKKUENIMI, 1, true},
    {SEURAT, "STTJOUKKUESEURA", &STTJOUKKUESEURA, 0, true},
    {SEURAT, "STTKOKOONPANO", &STTKOKOONPANO, 1, true},
    {SEURAT, "STTUUSIRIVI", &STTUUSIRIVI, 0, true},
    {SEURAT, "STTULKOPUOLISET", &STTULKOPUOLISET, 1, true},
    {SEURAT, "STTOSUUSAIKA", &STTOSUUSAIKA, 0, true},
    {SEURAT, "STTOSUUSSIJA", &STTOSUUSSIJA, 0, true},
    {SEURAT, "Erotus", &Erotus, 1, true},
};

// The array is taken by reference so that its length comes from the type. A row added to a table
// is then loaded and saved with no count to update.
template <std::size_t N>
void Lue_Liput(const Lippuavain (&liput)[N]) {
  for (const Lippuavain& l : liput) {
    const int luku = Lue_Asetusluku(l.osio, l.avain, l.oletus);
    *l.arvo = static_cast<unsigned char>(l.bitti ? (luku & 1) : (luku != 0));
  }
}

template <std::size_t N>
void Kirjoita_Liput(const Lippuavain (&liput)[N]) {
  // The bitti rule plays no part in writing, as it concerns only how a number in the file is
  // understood.
  for (const Lippuavain& l : liput) Kirjoita_Asetuslippu(l.osio, l.avain, *l.arvo);
}

// The [Journal] switches and their bits in the history window's options.
const struct {
  const char* avain;
  // The mask may cover just this switch, since loading clears it in the shared options when the
  // switch is off.
  std::uint32_t bitti;
  int oletus;
} journal_liput[] = {
    {"Seura", HISTORIA_SEURA_MUKANA, 0}, {"Pollaus", HISTORIA_POLLAUS, 1},
    {"Maali", HISTORIA_HYVITYKSET, 1},   {"Startti", HISTORIA_LAHDOT, 1},
    {"Vaika", HISTORIA_VALIAJAT, 1},     {"Joukkuevaika", HISTORIA_VIESTIN_VALIAJAT, 1},
    {"Sakko", HISTORIA_SAKOT, 1},        {"Muu", HISTORIA_MUUT_MUUTOKSET, 1},
};

// A board or camera bit read as a flag whose lowest bit decides.
void Lue_Bitti(const char* osio, const char* avain, std::uint8_t& liput, std::uint8_t bitti, int oletus) {
  // The other bits in liput are left alone. A caller can pass the present state of the bit as
  // oletus, and a missing key then changes nothing.
  if (Lue_Asetusluku(osio, avain, oletus) & 1)
    liput |= bitti;
  else
    liput &= static_cast<std::uint8_t>(~bitti);
}

// The text of a key into a buffer of the stated size.
void Lue_Teksti(const char* osio, const char* avain, const char* oletus, char* puskuri, DWORD koko) {
  // A missing key gives oletus, and a text too long for the buffer is cut to koko - 1 characters
  // and ended with a zero.
  GetPrivateProfileString(osio, avain, oletus, puskuri, koko, ini_polku);
}

// A decimal number of a token, held within 32 bits.
long Tokenin_Luku(const char* sana) {
  // The reading stops at the first character that is not part of a number, so "12x" gives 12 and a
  // word without digits gives 0. It is done in 64 bits because long has only 32 on Windows;
  // 3000000000 is then seen as too large and becomes 2147483647.
  long long luku = std::strtoll(sana, nullptr, 10);
  if (luku > INT_MAX) return INT_MAX;
  if (luku < INT_MIN) return INT_MIN;
  return static_cast<long>(luku);
}

// A column letter of the camera's result file: 'A' or above, else none.
char Sarakekirjain(const char* avain, const char* oletus) {
  const char merkki = Lue_Asetusmerkki(MAALIKAMERA, avain, oletus);
  // Compared as unsigned, since a character above 127 may be negative as a plain char and would
  // fail the test. Digits lie below 'A', so a '5' means no column.
  return static_cast<unsigned char>(merkki) >= 'A' ? merkki : 0;
}

unsigned char Kylla_Ei(const char* avain, const char* oletus, const char* kylla) {
  const char merkki = Lue_Asetusmerkki(MAALIKAMERA, avain, oletus);
  // The zero test has to come first: strchr also finds the end mark of kylla, and an empty setting
  // would otherwise count as yes.
  return merkki != 0 && std::strchr(kylla, merkki) != nullptr ? 1 : 0;
}

}  // namespace

void Kirjoita_Teksti_Tai_Nimi(const char* osio, const char* avain, const Koodinimi* taulu, int koodi) {
  char nimi[64];
  // When the table lookup gives a negative result nothing is written, and the key keeps the text
  // it already has in the file.
  if (Koodin_Teksti_Taulukosta(taulu, nimi, koodi) >= 0) Kirjoita_Asetus(osio, avain, nimi);
}

// ---- [Tulostus] at the start of loading ----------------------------------------------------

void Lue_Tulostuksen_Alkuasetukset() {
  char teksti[64];
  // Set before the lookup, so that an unknown name in the file leaves model 21 in force. Code 0 is
  // accepted as a model, unlike for the columns below.
  tulostuksen_rivimalli = 21;
  Lue_Teksti(TULOSTUS, "Rivimalli", "Tulosrivi", teksti, sizeof teksti);
  const int malli = Tekstin_Koodi_Taulukosta(Tulosrivien_Mallit, teksti);
  if (malli >= 0) tulostuksen_rivimalli = malli;
  tulostuksen_historia = static_cast<std::uint8_t>(Lue_Asetusluku(TULOSTUS, "HISTORIA", 60));
  // The array counts from 0 and the keys from 1: Sarake[0] is read from Sarake_1.
  for (int i = 0; i < 6; ++i) {
    char avain[16];
    std::snprintf(avain, sizeof avain, "Sarake_%d", i + 1);
    // The start code must be in place before the text is looked at, because both an empty text and
    // an unknown name leave the column as it is here.
    Sarake[i] = SARAKKEIDEN_ALKUARVOT[i];
    Lue_Teksti(TULOSTUS, avain, "", teksti, sizeof teksti);
    // An empty text would find the first row: a missing name keeps the start code.
    if (teksti[0] == 0) continue;
    const int koodi = Tekstin_Koodi_Taulukosta(Tulosliuskan_Sarakkeet, teksti);
    if (koodi > 0) Sarake[i] = static_cast<std::uint8_t>(koodi);
  }
  Sivu = static_cast<std::int16_t>(Lue_Asetusluku(TULOSTUS, "Sivu", 64));
}

// ---- [Tulostus], [Seurat] and the [Oletus] list keys ----------------------------------------

void Lue_Listojen_Asetukset() {
  Sarjahaku = static_cast<unsigned char>(Lue_Asetusluku(TULOSTUS, "Sarjahaku", 1) & 1);

  Lue_Liput(oletusliput);
  Lue_Teksti(OLETUS, "logo_file", "", logo_file, sizeof logo_file);
  logolink = Lue_Asetusluku(OLETUS, "logolink", 1);
  Lue_Teksti(OLETUS, "flags_path", "", flags_path, sizeof flags_path);
  flagsformat = static_cast<std::uint8_t>(Lue_Asetusluku(OLETUS, "flagsformat", 0));

  Lue_Liput(lahtoliput);
  char teksti[128];
  // These hold for the positions the file does not give: "110,98" leads to 110, 98 and 0.
  SequenceInfo[0] = 103, SequenceInfo[1] = 97, SequenceInfo[2] = 0;
  Lue_Teksti(TULOSTUS, "SequenceInfo", "", teksti, sizeof teksti);
  char* sanat[3];
  // At most three words are taken, which is also the length of SequenceInfo, so the loop below
  // stays within the table.
  const int sanoja = Pilko_Teksti(sanat, teksti, ",. ", 3);
  for (int i = 0; i < sanoja; ++i) SequenceInfo[i] = static_cast<std::int16_t>(Tokenin_Luku(sanat[i]));
  // The default is the first SequenceInfo number, so this key has to be read after that list.
  ColorInfo = static_cast<std::int16_t>(Lue_Asetusluku(TULOSTUS, "ColorInfo", SequenceInfo[0]));
  Startlistmodel = static_cast<std::uint8_t>(Lue_Asetusluku(TULOSTUS, "Startlistmodel", 1));
  Startlistcol1 = static_cast<std::int16_t>(Lue_Asetusluku(TULOSTUS, "Startlistcol1", 2));
  Startlistcol2 = static_cast<std::int16_t>(Lue_Asetusluku(TULOSTUS, "Startlistcol2", 3));
  Starttimemode = static_cast<std::int16_t>(Lue_Asetusluku(TULOSTUS, "Starttimemode", 61));

  Seurat_Parhaat = static_cast<std::int16_t>(Lue_Asetusluku(SEURAT, "Parhaat", 3));
  Leveys = static_cast<std::int16_t>(Lue_Asetusluku(SEURAT, "Leveys", 74));
  Lue_Liput(seuratliput);
  STTSAKKOERITTELY = static_cast<std::uint8_t>(Lue_Asetusluku(SEURAT, "STTSAKKOERITTELY", 0));
  STTEXTRA = static_cast<std::int16_t>(Lue_Asetusluku(SEURAT, "STTEXTRA", -1));
  Seuranimi = Lue_Asetusluku(SEURAT, "Seuranimi", 1);
  // Only 1 and 2 have a meaning of their own; any other number is brought to 0.
  if (Seuranimi != 1 && Seuranimi != 2) Seuranimi = 0;
  Seuranimipituus = static_cast<std::uint16_t>(Lue_Asetusluku(SEURAT, "Seuranimipituus", 36));

  kopiot = static_cast<std::uint16_t>(Lue_Asetusluku(TULOSTUS, "kopiot", 1));
  Lue_Teksti(TULOSTUS, "Plussaero", "", teksti, sizeof teksti);
  // Blanks around a value are trimmed when a profile is read, so a bare space in the file looks
  // just like an empty value. Both become a space here.
  Plussaero = teksti[0] != 0 ? teksti[0] : ' ';
  Lue_Liput(tulosliput);
  varoitukset = Lue_Asetusluku(TULOSTUS, "Varoitukset", 0) != 0 ? 1 : 0;
}

// Writes back what both list-loading functions read, so both should have run first.
void Tallenna_Listojen_Asetukset() {
  Kirjoita_Teksti_Tai_Nimi(TULOSTUS, "Rivimalli", Tulosrivien_Mallit, tulostuksen_rivimalli);
  Kirjoita_Asetusluku(TULOSTUS, "HISTORIA", tulostuksen_historia);
  for (int i = 0; i < 6; ++i) {
    char avain[16];
    std::snprintf(avain, sizeof avain, "Sarake_%d", i + 1);
    // Saved by name, so the file does not depend on the numeric codes. The loading looks the name
    // up in the same table.
    Kirjoita_Teksti_Tai_Nimi(TULOSTUS, avain, Tulosliuskan_Sarakkeet, Sarake[i]);
  }
  Kirjoita_Asetusluku(TULOSTUS, "Sivu", Sivu);
  Kirjoita_Asetusluku(TULOSTUS, "kopiot", kopiot);
  Kirjoita_Asetusmerkki(TULOSTUS, "Plussaero", Plussaero);
  Kirjoita_Liput(tulosliput);
  Kirjoita_Asetuslippu(TULOSTUS, "Varoitukset", varoitukset != 0);

  Kirjoita_Liput(lahtoliput);
  char teksti[64];
  // Always three numbers, so a saved list leaves none of the start values in use at the next load.
  std::snprintf(teksti, sizeof teksti, "%d,%d,%d", SequenceInfo[0], SequenceInfo[1], SequenceInfo[2]);
  Kirjoita_Asetus(TULOSTUS, "SequenceInfo", teksti);
  Kirjoita_Asetusluku(TULOSTUS, "ColorInfo", ColorInfo);
  Kirjoita_Asetusluku(TULOSTUS, "Startlistmodel", Startlistmodel);
  Kirjoita_Asetusluku(TULOSTUS, "Startlistcol1", Startlistcol1);
  Kirjoita_Asetusluku(TULOSTUS, "Startlistcol2", Startlistcol2);
  Kirjoita_Asetusluku(TULOSTUS, "Starttimemode", Starttimemode);

  Kirjoita_Liput(oletusliput);
  Kirjoita_Asetus(OLETUS, "logo_file", logo_file);
  Kirjoita_Asetusluku(OLETUS, "logolink", logolink);
  Kirjoita_Asetus(OLETUS, "flags_path", flags_path);
  Kirjoita_Asetusluku(OLETUS, "flagsformat", flagsformat);

  Kirjoita_Asetusluku(SEURAT, "Parhaat", Seurat_Parhaat);
  Kirjoita_Asetusluku(SEURAT, "Leveys", Leveys);
  Kirjoita_Liput(seuratliput);
  Kirjoita_Asetusluku(SEURAT, "STTSAKKOERITTELY", STTSAKKOERITTELY);
  Kirjoita_Asetusluku(SEURAT, "STTEXTRA", STTEXTRA);
  Kirjoita_Asetusluku(SEURAT, "Seuranimi", Seuranimi);
  Kirjoita_Asetusluku(SEURAT, "Seuranimipituus", Seuranimipituus);
}

// ---- [Journal] --------------------------------------------------------------------------

int Journal_Pisteina(int korkeus) {
  // Pixels at 96 to the inch become points at 72 to the inch, and 48, half the divisor, rounds the
  // result: -17 gives (1224 + 48) / 96 = 13. Zero and positive heights are taken as points
  // already. The negation is done in 64 bits because the smallest int has no positive counterpart.
  return korkeus < 0 ? static_cast<int>((-static_cast<long long>(korkeus) * 72 + 48) / 96) : korkeus;
}

void Lue_Journal_Asetukset() {
  Lue_Teksti(JOURNAL, "Kirjasinlaji", "Trebuchet MS", Journal_Kirjasinlaji, sizeof Journal_Kirjasinlaji);
  // A negative height is in pixels: turned into points, rounded.
  Journal_Korkeus = Journal_Pisteina(Lue_Asetusluku(JOURNAL, "Korkeus", 12));
  for (int n = 0; n < 6; ++n) {
    char avain[16], teksti[64];
    std::snprintf(avain, sizeof avain, "Vari_%d", n);
    Lue_Teksti(JOURNAL, avain, "0xFFFFFF", teksti, sizeof teksti);
    // Texts of four characters or fewer leave the colour unchanged, so "0xFF" is ignored. Base 0
    // lets the prefix decide: "0xFF0000" and the decimal 16711680 mean the same colour, while a
    // leading zero without the x is read as octal.
    if (std::strlen(teksti) > 4) Journal_Varit[n] = static_cast<std::uint32_t>(std::strtoul(teksti, nullptr, 0));
  }
  // Each switch touches only its own bit, and bits of historiavalinnat that are not in the table
  // keep their value.
  for (const auto& l : journal_liput) {
    if (Lue_Asetusluku(JOURNAL, l.avain, l.oletus) & 1)
      historiavalinnat |= l.bitti;
    else
      historiavalinnat &= ~l.bitti;
  }
}

void Tallenna_Journal_Asetukset() {
  Kirjoita_Asetus(JOURNAL, "Kirjasinlaji", Journal_Kirjasinlaji);
  // Loading has already turned pixels into points, so a negative height from the file is saved as
  // a positive one and is not converted again next time.
  Kirjoita_Asetusluku(JOURNAL, "Korkeus", Journal_Korkeus);
  for (int n = 0; n < 6; ++n) {
    char avain[16], teksti[24];
    std::snprintf(avain, sizeof avain, "Vari_%d", n);
    // The prefix is needed because the loading recognises hexadecimal by it, and it brings the
    // text to at least eight characters, above the length limit there.
    std::snprintf(teksti, sizeof teksti, "0x%06lX", static_cast<unsigned long>(Journal_Varit[n]));
    Kirjoita_Asetus(JOURNAL, avain, teksti);
  }
  for (const auto& l : journal_liput) Kirjoita_Asetuslippu(JOURNAL, l.avain, (historiavalinnat & l.bitti) != 0);
}

// ---- [TTAULU] ---------------------------------------------------------------------------

void Lue_Videotaulun_Asetukset() {
  Tulostaulu& t = videotaulu;
  char teksti[128];
  Lue_Teksti(TTAULU, "window", "0, 0, 800, 600", teksti, sizeof teksti);
  // A text of ten characters or fewer cannot be a full rectangle with ordinary sizes, and the
  // present window is kept.
  if (std::strlen(teksti) > 10) {
    // Filled with the present values first, since sscanf stops at the first part that does not
    // match: "10, 20, 300" changes three numbers and leaves the fourth.
    int w[4] = {t.window[0], t.window[1], t.window[2], t.window[3]};
    std::sscanf(teksti, " %d,%d, %d,%d ", &w[0], &w[1], &w[2], &w[3]);
    for (int i = 0; i < 4; ++i) t.window[i] = w[i];
  }
  t.Rivit = Lue_Asetusluku(TTAULU, "Rivit", 10);
  // One row or fewer counts as 0. The correction comes before the copy to tulosrivit so that both
  // start out equal.
  if (t.Rivit < 2) t.Rivit = 0;
  t.tulosrivit = t.Rivit;
  t.Rivikorkeus = Lue_Asetusluku(TTAULU, "Rivikorkeus", 20);
  t.Luistelun1rivi = Lue_Asetusluku(TTAULU, "Luistelun1rivi", 0);
  // FONT must have room for 62 bytes, the end mark included.
  Lue_Teksti(TTAULU, "FONT", "Trebuchet MS", t.FONT, 62);
  t.Merkki = Lue_Asetusluku(TTAULU, "Merkki", 20);
  t.BOLD = Lue_Asetusluku(TTAULU, "BOLD", 0);
  t.WAIT = static_cast<std::int16_t>(Lue_Asetusluku(TTAULU, "WAIT", 20));
  // Kept in memory a thousandfold, so 5 in the file goes in as 5000; the product is 64-bit so that
  // a large number cannot overflow before Rajaa_Aikaan.
  t.STOP = Rajaa_Aikaan(Lue_Asetusluku(TTAULU, "STOP", 5) * 1000LL);
  t.Kellosara = Lue_Asetusluku(TTAULU, "Kellosara", 25);
  t.Kellorivi = Lue_Asetusluku(TTAULU, "Kellorivi", 7);
  // For Ero and Nopeus the default is the bit's present state, so a missing key leaves them as
  // they were. The four after them have fixed defaults instead.
  Lue_Bitti(TTAULU, "Ero", t.optiotA, TAULU_A_ERO, (t.optiotA & TAULU_A_ERO) != 0);
  Lue_Bitti(TTAULU, "Nopeus", t.optiotA, TAULU_A_NOPEUS, (t.optiotA & TAULU_A_NOPEUS) != 0);
  Lue_Bitti(TTAULU, "Ulkopuoliset", t.optiotB, TAULU_B_ULKOPUOLISET, 1);
  Lue_Bitti(TTAULU, "Vaintulos", t.optiotB, TAULU_B_VAINTULOS, 0);
  Lue_Bitti(TTAULU, "Poissaolijat", t.optiotB, TAULU_B_POISSAOLIJAT, 0);
  Lue_Bitti(TTAULU, "Keskeytykset", t.optiotB, TAULU_B_KESKEYTYKSET, 1);
  Lue_Teksti(TTAULU, "Rataruutu", "1,3,0", teksti, sizeof teksti);
  char* sanat[4];
  const int sanoja = Pilko_Teksti(sanat, teksti, ",. ", 4);
  for (int i = 0; i < 4; ++i) {
    // Places the list does not reach become 0, and so do numbers below 1, which would otherwise
    // turn into large values in the unsigned field.
    const long luku = i < sanoja ? Tokenin_Luku(sanat[i]) : 0;
    t.Rataruutu[i] = static_cast<std::uint16_t>(luku < 1 ? 0 : luku);
  }
}

void Tallenna_Videotaulun_Asetukset() {
  const Tulostaulu& t = videotaulu;
  char teksti[96];
  std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", t.window[0], t.window[1], t.window[2], t.window[3]);
  Kirjoita_Asetus(TTAULU, "window", teksti);
  Kirjoita_Asetusluku(TTAULU, "Rivit", t.Rivit);
  Kirjoita_Asetusluku(TTAULU, "Rivikorkeus", t.Rivikorkeus);
  Kirjoita_Asetusluku(TTAULU, "Luistelun1rivi", t.Luistelun1rivi);
  Kirjoita_Asetus(TTAULU, "FONT", t.FONT);
  Kirjoita_Asetusluku(TTAULU, "Merkki", t.Merkki);
  Kirjoita_Asetusluku(TTAULU, "Bold", t.BOLD);
  Kirjoita_Asetusluku(TTAULU, "WAIT", t.WAIT);
  Kirjoita_Asetusluku(TTAULU, "STOP", t.STOP / 1000);
  Kirjoita_Asetusluku(TTAULU, "Kellosara", t.Kellosara);
  Kirjoita_Asetusluku(TTAULU, "Kellorivi", t.Kellorivi);
  Kirjoita_Asetuslippu(TTAULU, "Ero", (t.optiotA & TAULU_A_ERO) != 0);
  Kirjoita_Asetuslippu(TTAULU, "Nopeus", (t.optiotA & TAULU_A_NOPEUS) != 0);
  Kirjoita_Asetuslippu(TTAULU, "Ulkopuoliset", (t.optiotB & TAULU_B_ULKOPUOLISET) != 0);
  Kirjoita_Asetuslippu(TTAULU, "Vaintulos", (t.optiotB & TAULU_B_VAINTULOS) != 0);
  Kirjoita_Asetuslippu(TTAULU, "Poissaolijat", (t.optiotB & TAULU_B_POISSAOLIJAT) != 0);
  Kirjoita_Asetuslippu(TTAULU, "Keskeytykset", (t.optiotB & TAULU_B_KESKEYTYKSET) != 0);
  int pituus = 0;
  // Needed when the first number is 0: the loop then writes nothing, and the buffer would still
  // hold the window text from above.
  teksti[0] = 0;
  // A zero ends the list, so 1, 3, 0, 0 is written as "1,3", and the loading fills the last two
  // places with 0 again.
  for (int i = 0; i < 4 && t.Rataruutu[i] >= 1; ++i)
    pituus += std::snprintf(teksti + pituus, sizeof teksti - static_cast<std::size_t>(pituus), i ? ",%u" : "%u",
                            static_cast<unsigned>(t.Rataruutu[i]));
  Kirjoita_Asetus(TTAULU, "Rataruutu", teksti);
}

// ---- [Maalikamera] -----------------------------------------------------------------------

void Lue_Maalikamera_Asetukset() {
  // The six column letters fall to 0, no column, when the file has a character below 'A'.
  Maalikamera_SIJA = Sarakekirjain("SIJA", "A");
  Maalikamera_NRO = Sarakekirjain("NRO", "B");
  Maalikamera_RATA = Sarakekirjain("RATA", "C");
  Maalikamera_SNIMI = Sarakekirjain("SNIMI", "D");
  Maalikamera_AIKA = Sarakekirjain("AIKA", "G");
  Maalikamera_START = Sarakekirjain("START", "L");
  KOHDISTUS = static_cast<std::int16_t>(Lue_Asetusluku(MAALIKAMERA, "KOHDISTUS", 97));
  const char kanava = Lue_Asetusmerkki(MAALIKAMERA, "Aikakanava", "C");
  // Unlike the columns, the channel cannot be left out: an unusable character gives 'C'.
  Maalikamera_Aikakanava = static_cast<unsigned char>(kanava) >= 'A' ? kanava : 'C';
  Maalikamera_Ajanotto = Kylla_Ei("Ajanotto", "T", "1KTkt");
  Maalikamera_Sarja = Kylla_Ei("Sarja", "T", "1KTkt");
  Maalikamera_Juokseva = Kylla_Ei("Juokseva", "F", "1KTkt");
  Maalikamera_AutoFF = Kylla_Ei("AutoFF", "T", "1KTkt");
  const char muoto = Lue_Asetusmerkki(MAALIKAMERA, "Fileformat", "BOM");
  // The first letter is enough to tell the three names that the saving writes, and anything
  // unknown counts as BOM.
  Maalikamera_Fileformat = (muoto == 'A' || muoto == 'a')   ? TIEDOSTOMUOTO_ANSI
                           : (muoto == 'U' || muoto == 'u') ? TIEDOSTOMUOTO_UTF8
                                                            : TIEDOSTOMUOTO_BOM;
  // This key is saved as YES or NO, so its accepted letters include Y in place of the T used by
  // the other switches.
  Maalikamera_XMLformat = Kylla_Ei("XMLformat", "NO", "1KYky");
  Maalikamera_Odotus = Rajaa_Aikaan(Lue_Asetusluku(MAALIKAMERA, "Odotus", 20) * 1000LL);
  GetPrivateProfileString(MAALIKAMERA, "Kansio", "", Maalikamera_Kansio, sizeof Maalikamera_Kansio, ini_polku);
}

void Tallenna_Maalikamera_Asetukset() {
  Kirjoita_Asetusmerkki(MAALIKAMERA, "SIJA", Maalikamera_SIJA);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "NRO", Maalikamera_NRO);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "RATA", Maalikamera_RATA);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "SNIMI", Maalikamera_SNIMI);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "AIKA", Maalikamera_AIKA);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "START", Maalikamera_START);
  Kirjoita_Asetusluku(MAALIKAMERA, "KOHDISTUS", KOHDISTUS);
  Kirjoita_Asetusmerkki(MAALIKAMERA, "Aikakanava", Maalikamera_Aikakanava);
  // One letter is enough, as the loading tests a single character: T is among its accepted ones
  // and F is not.
  Kirjoita_Asetus(MAALIKAMERA, "Ajanotto", Maalikamera_Ajanotto ? "T" : "F");
  Kirjoita_Asetus(MAALIKAMERA, "Sarja", Maalikamera_Sarja ? "T" : "F");
  Kirjoita_Asetus(MAALIKAMERA, "Juokseva", Maalikamera_Juokseva ? "T" : "F");
  Kirjoita_Asetus(MAALIKAMERA, "AutoFF", Maalikamera_AutoFF ? "T" : "F");
  Kirjoita_Asetus(MAALIKAMERA, "Fileformat", Maalikamera_Fileformat == TIEDOSTOMUOTO_ANSI   ? "ANSI"
                                             : Maalikamera_Fileformat == TIEDOSTOMUOTO_UTF8 ? "UTF-8"
                                                                                            : "BOM");
  Kirjoita_Asetus(MAALIKAMERA, "XMLformat", Maalikamera_XMLformat ? "YES" : "NO");
  Kirjoita_Asetusluku(MAALIKAMERA, "Odotus", Maalikamera_Odotus / 1000);
  // An empty path is not written, so the key in the file stays as it was.
  if (Maalikamera_Kansio[0]) Kirjoita_Asetus(MAALIKAMERA, "Kansio", Maalikamera_Kansio);
}

// ---- Video-board layouts [TTAULU_1] to [TTAULU_5] ------------------------------------------

namespace {

// Boards count from 0 in the program and from 1 in the file: board 0 has the section TTAULU_1.
void Taulun_Osio(int taulu, char* osio, std::size_t koko) { std::snprintf(osio, koko, "%s_%d", TTAULU, taulu + 1); }

// Field numbers 0 to 119 are in one table and 200 to 239 in another, where 205 is row 5. A null
// result means there is no such field, and an empty text means a field without a description; the
// writer skips the first and writes the second.
const char* Kentan_Kuvaus(int kentta) {
  const Tietokentta* rivi = kentta >= 0 && kentta < 120     ? &tietokentat[kentta]
                            : kentta >= 200 && kentta < 240 ? &lisakentat[kentta - 200]
                                                            : nullptr;
  if (!rivi) return nullptr;
  return rivi->kuvaus ? rivi->kuvaus : "";
}

}  // namespace

// Fills up to ten fields of one layout and then its colours, picture and options. A board number
// outside 0 to 4 changes nothing, and the result is 0 either way.
int Lue_Videotaulun_Tiedot(int taulu) {
  if (taulu < 0 || taulu > 4) return 0;
  Sivumalli& malli = videotaulu.sivumallit[taulu];
  char osio[16], avain[16], teksti[128];
  Taulun_Osio(taulu, osio, sizeof osio);
  int i = 0;
  for (; i < 10; ++i) {
    std::snprintf(avain, sizeof avain, "Tieto_%d", i + 1);
    Lue_Teksti(osio, avain, "", teksti, sizeof teksti);
    // The first missing or short line ends the layout, and later Tieto keys are not read even if
    // they exist. The slots must therefore be filled without gaps.
    if (std::strlen(teksti) < 5) break;
    char* sanat[4];
    const int sanoja = Pilko_Teksti(sanat, teksti, ",.; ", 4);
    // A field number is 16-bit: a larger number is no field.
    const long kentta = sanoja > 0 ? Tokenin_Luku(sanat[0]) : 0;
    if (kentta < 1 || kentta > 32767) break;
    Sivumalli::Kohta& k = malli.kohdat[i];
    k.kentta = static_cast<std::int16_t>(kentta);
    // Defaults for a line without the fourth word; they are set first so that the steps below only
    // need to replace what the file gives.
    k.tasaus = 'L';
    k.lisakirjain = 'N';
    if (sanoja > 1) {
      k.x = static_cast<std::int32_t>(Tokenin_Luku(sanat[1]));
      if (sanoja > 2) {
        k.leveys = static_cast<std::int32_t>(Tokenin_Luku(sanat[2]));
        if (sanoja > 3) {
          k.tasaus = sanat[3][0];
          // A one-letter token keeps the option letter: a NUL would cut the written line.
          if (sanat[3][1] != 0) k.lisakirjain = sanat[3][1];
        }
      } else {
        // A line with a position but no width gets 40.
        k.leveys = 40;
      }
    } else {
      // Without a position the field goes 10 units after the end of the one before: a previous
      // field at 10 with width 40 puts this one at 60. The first field starts at 10.
      const Sivumalli::Kohta* edellinen = i > 0 ? &malli.kohdat[i - 1] : nullptr;
      // Counted in 64 bits: the numbers of the file may be as large as 32 bits hold.
      k.x = edellinen ? Rajaa_Aikaan(static_cast<long long>(edellinen->x) + edellinen->leveys + 10) : 10;
    }
  }
  // Goes on from the slot where reading ended, so a slot left over from an earlier, longer layout
  // is marked unused. The writer takes a negative number as the end of the list.
  for (; i < 10; ++i) malli.kohdat[i].kentta = -1;

  Lue_Teksti(osio, "Teksti", "0xFFFFFF", teksti, sizeof teksti);
  // Base 16 is stated because the saving writes bare digits such as 00FF00, which would be taken
  // as octal with base 0. The 0x of the defaults is accepted too.
  malli.teksti = static_cast<std::uint32_t>(std::strtoul(teksti, nullptr, 16));
  Lue_Teksti(osio, "Tausta", "0x00FF00", teksti, sizeof teksti);
  malli.tausta = static_cast<std::uint32_t>(std::strtoul(teksti, nullptr, 16));
  // The picture option has no key of its own: it is cleared here and set again only if the
  // picture's path has more than five characters.
  malli.optiot &= static_cast<std::uint8_t>(~SIVU_TAUSTAKUVA);
  Lue_Teksti(osio, "Taustakuva", "", malli.taustakuva, sizeof malli.taustakuva);
  if (std::strlen(malli.taustakuva) > 5) malli.optiot |= SIVU_TAUSTAKUVA;
  // These three options keep their present state when the key is missing.
  Lue_Bitti(osio, "vainsukunimi", malli.optiot, SIVU_VAINSUKUNIMI, (malli.optiot & SIVU_VAINSUKUNIMI) != 0);
  Lue_Bitti(osio, "onotsikko", malli.optiot, SIVU_OTSIKKO, (malli.optiot & SIVU_OTSIKKO) != 0);
  Lue_Bitti(osio, "nakyylapi", malli.optiot, SIVU_NAKYYLAPI, (malli.optiot & SIVU_NAKYYLAPI) != 0);
  return 0;
}

int Kirjoita_Videotaulun_Tiedot(int taulu) {
  if (taulu < 0 || taulu > 4) return 0;
  const Sivumalli& malli = videotaulu.sivumallit[taulu];
  char osio[16], avain[16], teksti[200];
  Taulun_Osio(taulu, osio, sizeof osio);
  for (int i = 0; i < 10; ++i) {
    const Sivumalli::Kohta& k = malli.kohdat[i];
    if (k.kentta < 0) {
      // From the first unused slot on, the keys are written with no text, since lines remaining
      // from a longer layout would be read as fields at the next load.
      for (int j = i; j < 10; ++j) {
        std::snprintf(avain, sizeof avain, "Tieto_%d", j + 1);
        Kirjoita_Asetus(osio, avain, nullptr);
      }
      break;
    }
    const char* kuvaus = Kentan_Kuvaus(k.kentta);
    // A number that belongs to neither field table gets no line, and the loop goes on to the next
    // slot.
    if (!kuvaus) continue;
    std::snprintf(avain, sizeof avain, "Tieto_%d", i + 1);
    // Gives a line such as "5;10;40;LN  // " followed by the description. The description is only
    // for people reading the file; it comes last, so a text too long for the buffer loses its end
    // and not the numbers.
    std::snprintf(teksti, sizeof teksti, "%d;%d;%d;%c%c  // %s", k.kentta, static_cast<int>(k.x),
                  static_cast<int>(k.leveys), k.tasaus, k.lisakirjain, kuvaus);
    Kirjoita_Asetus(osio, avain, teksti);
  }
  std::snprintf(teksti, sizeof teksti, "%06lX", static_cast<unsigned long>(malli.teksti));
  Kirjoita_Asetus(osio, "Teksti", teksti);
  std::snprintf(teksti, sizeof teksti, "%06lX", static_cast<unsigned long>(malli.tausta));
  Kirjoita_Asetus(osio, "Tausta", teksti);
  Kirjoita_Asetusluku(osio, "vainsukunimi", malli.optiot & SIVU_VAINSUKUNIMI ? 1 : 0);
  Kirjoita_Asetusluku(osio, "onotsikko", malli.optiot & SIVU_OTSIKKO ? 1 : 0);
  Kirjoita_Asetusluku(osio, "nakyylapi", malli.optiot & SIVU_NAKYYLAPI ? 1 : 0);
  // The path is passed on only while the option bit is set, which matches the loading, where the
  // path alone decides the bit.
  Kirjoita_Asetus(osio, "Taustakuva", malli.optiot & SIVU_TAUSTAKUVA ? malli.taustakuva : nullptr);
  return 0;
}
