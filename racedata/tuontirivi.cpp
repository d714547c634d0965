/*
 * Turns one line of text into a work record of a competitor and then copies the imported fields
 * onto a stored competitor. Lue_Tuontirivi splits the line by the current definition, settles the
 * class first, and offers each non-empty column to the competitor fields and then to the class
 * fields. Class fields are written straight into the class table during reading; competitor fields
 * wait in the work record until Siirra_Tuodut_Kentat copies those whose column had text, judged by
 * the lengths the reading returned. Finding and creating classes depends on services that must be
 * registered first. Both stages share the once-only message flags, which
 * Aloita_Tuonnin_Ilmoitukset clears.
 */
#include "racedata/tuontirivi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"

namespace {

// Null until registered, and every use tests for that: without services no class is found or
// created, and class comments are dropped.
const Tuonnin_Sarjapalvelut* palvelut = nullptr;

// Field numbers already reported unknown in this import, and whether an
// unusable class was.
unsigned char ilmoitetut[256 / 8];
// Separate from the field bits, because an unusable class is bad data and not an unknown field
// number.
bool sarjavirhe_ilmoitettu = false;

// Longest raw column that is used; the rest of a longer one is cut off without moving the columns
// after it.
constexpr int RAAKA_ENINTAAN = 126;
// Far beyond any time in milliseconds, far below an overflow when multiplied.
constexpr long long KYMMENEN_MILJARDIA = 10'000'000'000LL;
// A line is never read past this, whatever its terminator.
constexpr int RIVI_ENINTAAN = 1 << 16;

void Ilmoita_Tuntematon(int sarake, int kentta) {
  // Numbers outside 0..255 share the bit of field 0, so only the first of them is reported.
  const int i = (kentta >= 0 && kentta < 256) ? kentta : 0;
  // One bit per field, highest bit first: field 10 is in byte 1 under the mask 0x20.
  const unsigned char maski = static_cast<unsigned char>(0x80 >> (i % 8));
  if (ilmoitetut[i / 8] & maski) return;
  ilmoitetut[i / 8] |= maski;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d = %c (%d)", sarake, static_cast<char>(kentta), kentta);
  MessageBox(paaikkuna, teksti, "Tuntematon tiedon tunnus", MB_OK | MB_ICONEXCLAMATION);
}

// Reads the leading number; a text without one gives 0, so callers cannot tell "0" from letters.
int Luku(const char* teksti) { return static_cast<int>(std::strtol(teksti, nullptr, 10)); }

// One column: where its raw text starts, its length, and its text with the
// quotes taken off (NUL-terminated).
struct Sarake {
  // The raw length, quotes included. A quoted empty column has length 2 and an empty text, so it
  // counts as given and clears a text field, while a column of length 0 leaves the field alone.
  int pituus = 0;
  char teksti[RAAKA_ENINTAAN + 1] = "";
};

// Splits the line into the columns of the definition. Only a column that
// begins with the quote character is quoted: there the finder counts no
// delimiter between quotes. A stray quote inside an unquoted column (O'Brien
// with ' as the quote) must not swallow the columns after it. TAB delimits as
// well as the delimiter.
void Jaa_Sarakkeet(const char* rivi, Sarake* sarakkeet) {
  const Tuontimaarittely& m = tuontimaarittely;
  const char erotin = static_cast<char>(m.erotin);
  const char lainaus = static_cast<char>(m.lainausmerkki);
  const char* kohta = rivi;
  // When the line runs out, the remaining columns keep their length 0.
  for (int s = 0; s < TUONTISARAKKEITA && kohta != nullptr; ++s) {
    const int jaljella = static_cast<int>(strnlen(kohta, RIVI_ENINTAAN));
    const bool lainattu = lainaus != '\0' && kohta[0] == lainaus;
    auto etsi = [&](char merkki) {
      return lainattu ? Etsi_Kentan_Alku_Lainaus(kohta, 1, merkki, lainaus, jaljella)
                      : Etsi_Kentan_Alku(kohta, 1, merkki, jaljella);
    };
    const char* seuraava = etsi(erotin);
    // Whichever delimiter comes first ends the column, so with ';' a line of "12;A", a tab and "B"
    // has three columns. The second search is needless when the delimiter is TAB itself.
    if (erotin != '\t') {
      const char* tab = etsi('\t');
      if (tab != nullptr && (seuraava == nullptr || tab < seuraava)) seuraava = tab;
    }
    int raaka = 0;
    if (seuraava != nullptr) {
      // The finder points just past the delimiter: for "12;A" that is 3 characters on, and one
      // less gives the length 2.
      raaka = static_cast<int>(seuraava - kohta) - 1;
    } else {
      while (raaka < jaljella && !(static_cast<unsigned char>(kohta[raaka]) < 32 && kohta[raaka] != '\t')) ++raaka;
    }
    // Keeps the copying below within the text buffer, which has one more byte for the NUL.
    if (raaka > RAAKA_ENINTAAN) raaka = RAAKA_ENINTAAN;
    Sarake& sarake = sarakkeet[s];
    sarake.pituus = raaka;
    int n = 0;
    if (lainaus != '\0' && raaka > 0 && kohta[0] == lainaus) {
      for (int i = 1; i < raaka; ++i) {
        if (kohta[i] == lainaus) {
          // A doubled quote stands for one quote in the text: "a""b" in quotes becomes a"b. A
          // single one closes the column, and what follows it is dropped.
          if (i + 1 < raaka && kohta[i + 1] == lainaus) {
            sarake.teksti[n++] = lainaus;
            ++i;
            continue;
          }
          break;
        }
        sarake.teksti[n++] = kohta[i];
      }
    } else {
      // Unquoted: the text readers stop at a quote character.
      for (int i = 0; i < raaka && (lainaus == '\0' || kohta[i] != lainaus); ++i) sarake.teksti[n++] = kohta[i];
    }
    sarake.teksti[n] = '\0';
    // Goes on from the delimiter found, not from the end of the text that was kept.
    kohta = seuraava;
  }
}

// Text into a zero-filled field of n bytes, at most n characters.
void Teksti_Kenttaan(char* kentta, const char* teksti, int n) {
  // A text that fills all n bytes leaves no NUL, so such fields must be read with their size as
  // the limit.
  std::memset(kentta, 0, n);
  for (int i = 0; i < n && teksti[i] != '\0'; ++i) kentta[i] = teksti[i];
}

// Trailing blanks, control characters and no-break spaces become zeros.
void Nollaa_Loppu(char* kentta, int n, bool nbsp) {
  // Works backwards and stops at the first real character; blanks inside the text stay.
  for (int i = n - 1; i >= 0; --i) {
    const unsigned char c = static_cast<unsigned char>(kentta[i]);
    if (c <= 32 || (nbsp && c == 0xA0)) kentta[i] = '\0';
    else break;
  }
}

// Tells a status code such as "DNF" from a number by its first letter, in upper case only.
bool Tilakoodi(const char* teksti) {
  const char c = teksti[0];
  return c == 'C' || c == 'D' || c == 'L' || c == 'R';
}

bool Aikajarjestys(int sarja) {
  // A class number outside the table falls back on record 0. Its Cluniqid serves as the highest
  // class number throughout this code.
  const int s = (sarja >= 0 && sarja <= sarjat[0].Cluniqid) ? sarja : 0;
  return (sarjat[s].LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) != 0;
}

// A time or result by the column's value form. `tulos` reads a result whose
// 'A' form is a time only in a class ranked by time. false: nothing stored.
bool Lue_Muodon_Mukaan(char* teksti, int muoto, int kentta, bool tulos, int sarja, std::int32_t* arvo) {
  switch (muoto) {
    case MUOTO_ASCII: {
      // A time credit is read by the definition's resolution and not as plain digit groups.
      if (kentta == 106) {
        *arvo = Lue_Aika_Tekstista(teksti, tuontimaarittely.tarkkuus);
        return true;
      }
      char* ryhmat[4] = {};
      const int n = Jaa_Numerokenttiin(teksti, ryhmat, RAAKA_ENINTAAN, 4);
      // Without a digit group the value is not touched, and the caller then leaves the field as it
      // was.
      if (n < 1) return false;
      // Start and finish times are always times here; a result is one only when its class ranks by
      // time.
      if (!tulos || Aikajarjestys(sarja)) {
        *arvo = Aikakentat_Millisekunneiksi(ryhmat, n);
      } else {
        // In other classes the groups form a plain number: 12 alone stays 12, while 12 and 34 give
        // 12 * 100 + 34 = 1234.
        const long long luku = Luku(ryhmat[0]);
        *arvo = n == 1 ? static_cast<std::int32_t>(luku) : Rajaa_Aikaan(luku * 100 + Luku(ryhmat[1]));
      }
      return true;
    }
    // Whole seconds only; the product is made in 64 bits and then limited to the range of a time.
    case MUOTO_KATKAISTU:
      *arvo = Rajaa_Aikaan(static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * 1000);
      return true;
    case MUOTO_BINAARI: *arvo = Bin_Aika_Millisekunneiksi(teksti); return true;
    // Forms without a case of their own, the blank one and 'D' among them, are read as seconds
    // with decimals.
    default: *arvo = Sekunnit_Millisekunneiksi(teksti); return true;
  }
}

int Ryhmat(char* teksti, char** ryhmat, int enintaan) {
  return Jaa_Numerokenttiin(teksti, ryhmat, RAAKA_ENINTAAN, enintaan);
}

// Lets Siirra_Tuodut_Kentat pass class fields by in silence, since they were stored while the line
// was read. The skip code 48 lies in the first range, so a refused column is not reported again.
bool Luokan_Kentta(int kentta) {
  return (kentta >= 48 && kentta <= 61) || (kentta >= 65 && kentta <= 79) || (kentta >= 81 && kentta <= 95) ||
         kentta == 112 || kentta == 236;
}

// Class and competition fields into the class (record 0 when the line has
// no class column). false: the field is no class field.
bool Lue_Sarjan_Kentta(int kentta, int muoto, char* teksti, int sarja) {
  // Fields 50 and 66 belong to the whole competition and go to record 0 even when the line names a
  // class.
  Sarja& kisa = sarjat[0];
  char* r[3] = {};
  switch (kentta) {
    case 50: {
      const int n = Ryhmat(teksti, r, 3);
      // The groups are year, month and day in that order; a shorter date leaves the remaining
      // parts as they were.
      if (n > 0) kisa.Racedate_Year = static_cast<std::uint16_t>(Luku(r[0]));
      if (n > 1) kisa.Racedate_Month = static_cast<std::uint8_t>(Luku(r[1]));
      if (n > 2) kisa.Racedate_Day = static_cast<std::uint8_t>(Luku(r[2]));
      return true;
    }
    case 66:
      // Filled with blanks and not zeros, so a shorter text is padded to the full width.
      std::memset(kisa.Class, ' ', sizeof kisa.Class);
      for (int i = 0; i < 8 && teksti[i] != '\0'; ++i) kisa.Class[i] = teksti[i];
      return true;
    default: break;
  }
  // An unknown class takes nothing: its fields are read into a scratch record.
  Sarja roska{};
  Sarja& s = sarja >= 0 ? sarjat[sarja] : roska;
  // Worked out once for all the number fields; text fields ignore it.
  const int luku = Luku(teksti);
  switch (kentta) {
    case 51: {
      const int n = Ryhmat(teksti, r, 2);
      if (n > 0) s.BestSeqFields_First = static_cast<std::uint8_t>(Luku(r[0]));
      if (n > 1) s.BestSeqFields_Second = static_cast<std::uint8_t>(Luku(r[1]));
      return true;
    }
    case 54: s.PointGroup = static_cast<std::uint16_t>(luku); return true;
    case 55: s.RelayGroup = static_cast<std::uint16_t>(luku); return true;
    case 57: s.Heat = static_cast<std::uint8_t>(luku); return true;
    case 58: s.SumClass = static_cast<std::uint16_t>(luku); return true;
    case 60: s.Teamsize = static_cast<std::uint8_t>(luku); return true;
    case 65: s.Seqno = static_cast<std::int16_t>(luku); return true;
    case 67: s.Legs = static_cast<std::uint8_t>(luku); return true;
    case 74: s.Interval = static_cast<std::uint16_t>(luku); return true;
    case 75: s.Parallel = static_cast<std::uint16_t>(luku); return true;
    case 81: s.Basepoints = static_cast<std::int16_t>(luku); return true;
    case 87: s.ClassGroup = static_cast<std::uint16_t>(luku); return true;
    case 88: s.CritTime = static_cast<std::uint32_t>(luku); return true;
    case 89: s.FirstLapLen = static_cast<std::uint32_t>(luku); return true;
    case 90: s.LapLength = static_cast<std::uint32_t>(luku); return true;
    case 91: s.LastLapLen = static_cast<std::uint32_t>(luku); return true;
    case 92: s.TotalLaps = static_cast<std::uint16_t>(luku); return true;
    case 95: s.Legnumber = static_cast<std::uint8_t>(luku); return true;
    // The codex also marks the class as a FIS class and sets the skiing record type, which affects
    // the penalty fields 82 and 83 in later columns.
    case 56:
      s.LiputA |= SARJA_A_ON_FIS_SARJA;
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      s.Codex = static_cast<std::uint16_t>(luku);
      return true;
    case 61: {
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      const int n = Ryhmat(teksti, r, 3);
      if (n > 0) s.Schema = static_cast<std::uint16_t>(Luku(r[0]));
      if (n > 1) s.Jatkoon_Sijoilta = static_cast<std::uint8_t>(Luku(r[1]));
      if (n > 2) s.Jatkoon_Ajoilta = static_cast<std::uint8_t>(Luku(r[2]));
      return true;
    }
    case 69:
      // Blank-filled like the competition's name above, at most 40 characters.
      std::memset(s.Classname, ' ', sizeof s.Classname);
      for (int i = 0; i < 40 && teksti[i] != '\0'; ++i) s.Classname[i] = teksti[i];
      return true;
    case 70: Teksti_Kenttaan(s.Technique, teksti, 3); return true;
    case 71: {
      // A hair above, so that 0.29 km stays 290 m after truncation.
      const double km = Lue_Desimaaliluku(teksti);
      s.Distance = static_cast<std::uint32_t>(km * 1000.0 + 1e-6);
      // The column is in kilometres, so 1.5 is stored as 1500, and this flag says that the number
      // is metres.
      s.LiputC |= SARJA_C_MATKA_METREINA;
      return true;
    }
    case 76: s.Fee = Lue_Desimaaliluku(teksti); return true;
    case 77: s.LateFee = Lue_Desimaaliluku(teksti); return true;
    case 79:
      // The flags are stored by class number, which the scratch record does not have.
      if (sarja >= 0) Lue_Sarjan_Liput_Tekstista(sarja, teksti);
      return true;
    case 82:
      // Penalty values are taken only when the class already has the record type for time and
      // penalties. A column 56 or 61 earlier on the line changes the type and makes 82 and 83 pass
      // without effect.
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) s.ClassPenaltyPoints = static_cast<std::int16_t>(luku);
      return true;
    case 83:
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
        s.PenaltyBaseValue = static_cast<std::uint16_t>(luku);
        // A base value given in the file ends the varying penalty value.
        s.LiputD &= ~SARJA_D_SAKON_ARVO_VAIHTELEE;
      }
      return true;
    case 84:
    case 85: {
      std::int32_t aika = 0;
      // True although nothing is stored: the field itself is known, and false would report it as
      // unknown.
      if (!Lue_Muodon_Mukaan(teksti, muoto, kentta, false, sarja, &aika)) return true;
      (kentta == 84 ? s.ClassFastetsTime : s.ClassSlowestTime) = static_cast<std::uint32_t>(aika);
      return true;
    }
    case 86:
      // Record 0 is left alone. Values of 0 to 47 are kept, and anything outside becomes 0.
      if (sarja >= 1) s.Intermedpoints = static_cast<std::uint8_t>(luku >= 48 || luku < 0 ? 0 : luku);
      return true;
    case 93: {
      const int n = Ryhmat(teksti, r, 2);
      if (n > 0) s.Sporttype_Family = static_cast<std::uint8_t>(Luku(r[0]));
      if (n > 1) s.Sporttype_Discipline = static_cast<std::uint8_t>(Luku(r[1]));
      return true;
    }
    case 94:
      if (sarja >= 0 && palvelut != nullptr && palvelut->tallenna_kommentti != nullptr) {
        palvelut->tallenna_kommentti(sarja, teksti);
      }
      return true;
    default: return false;
  }
}

// A class named by the line that no class has: created from record 0. A
// relay line gets a relay or leg class; record 0 is put back as it was, so
// that later new classes are not relay classes too.
int Perusta_Puuttuva_Sarja(const char* koodi, int joukkue, int osuus) {
  if (palvelut == nullptr || palvelut->perusta_sarja == nullptr) return -1;
  Sarja& malli = sarjat[0];
  // Record 0 is the model for the new class; the three values a relay line changes are saved here.
  const std::uint32_t liput_b = malli.LiputB;
  const std::uint32_t liput_c = malli.LiputC;
  const std::uint8_t osuusnumero = malli.Legnumber;
  // A leg number makes the class a leg class; without one it becomes a relay team class.
  if (joukkue) {
    malli.LiputB = (malli.LiputB & ~SARJA_B_TYYPPI_MASKI) |
                   static_cast<std::uint32_t>(osuus != 0 ? SARJATYYPPI_OSUUS : SARJATYYPPI_VIESTIJOUKKUE);
    malli.Legnumber = static_cast<std::uint8_t>(osuus);
    malli.LiputC |= SARJA_C_VIESTIN_SARJA;
  }
  const int uusi = palvelut->perusta_sarja(0, koodi, 0);
  // Put back before the result is tested, so that a failed creation cannot leave record 0 as a
  // relay class.
  if (joukkue) {
    malli.LiputB = liput_b;
    malli.LiputC = liput_c;
    malli.Legnumber = osuusnumero;
  }
  // With -1 the line keeps an unknown class and its class fields go to the scratch record.
  if (uusi < 1) return -1;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%s lisätty sarjaksi %d", koodi, uusi);
  Aseta_Tilarivin_Teksti(teksti, 4, 0);
  Sarja& s = sarjat[uusi];
  // A class run in heats needs a class group; one copied from record 0 is kept and a new one is
  // taken only for 0.
  if ((s.LiputA & SARJA_A_ERAMUOTOINEN) && s.ClassGroup == 0) {
    s.ClassGroup = static_cast<std::uint16_t>(Anna_Uusi_Sarjaryhma(uusi));
  }
  if (tietueiden_jako) Laheta_Sarja_Lisays(uusi);
  // Tests the new class and not the line, so a model that already was a relay class leads here as
  // well.
  if (s.LiputC & SARJA_C_VIESTIN_SARJA) {
    if (s.RelayGroup < 1) s.RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
    if (palvelut->perusta_osuussarjat != nullptr) {
      palvelut->perusta_osuussarjat(paaikkuna, static_cast<std::int16_t>(uusi), nullptr, 0);
    }
  }
  return uusi;
}

// Competitor fields into the work record. false: the field is unknown.
bool Lue_Kilpailijan_Kentta(Kilpailija* k, int kentta, int muoto, char* teksti, bool& nimi_aloitettu) {
  // Computed for every column; a text column just gives 0, which its case does not use.
  const int luku = Luku(teksti);
  switch (kentta) {
    case 1: Teksti_Kenttaan(k->Nation, teksti, sizeof k->Nation); return true;
    case 12: Teksti_Kenttaan(k->Fiscode, teksti, sizeof k->Fiscode); return true;
    case 28: Teksti_Kenttaan(k->Course, teksti, sizeof k->Course); return true;
    case 30: Teksti_Kenttaan(k->Info, teksti, sizeof k->Info); return true;
    case 102: {
      // Leading blanks are skipped here and trailing ones removed below, no-break spaces included,
      // so equal club names compare equal.
      const char* alku = teksti;
      while (*alku == ' ') ++alku;
      Teksti_Kenttaan(k->Clubname, alku, sizeof k->Clubname);
      Nollaa_Loppu(k->Clubname, sizeof k->Clubname, true);
      return true;
    }
    case 99: {
      int pituus = 0;
      // The first name column of a line replaces the old name and later ones are added after a
      // blank: "AB," and "CD" become "AB CD". Commas are dropped, so "AB, CD" in one column gives
      // the same.
      if (!nimi_aloitettu) {
        std::memset(k->Name, 0, sizeof k->Name);
        nimi_aloitettu = true;
      } else {
        pituus = static_cast<int>(strnlen(k->Name, sizeof k->Name));
        // The blank is added only while there is room; a name that is already full takes nothing
        // more.
        if (pituus < static_cast<int>(sizeof k->Name)) k->Name[pituus++] = ' ';
      }
      for (int i = 0; teksti[i] != '\0' && pituus < static_cast<int>(sizeof k->Name); ++i) {
        if (teksti[i] != ',') k->Name[pituus++] = teksti[i];
      }
      Nollaa_Loppu(k->Name, sizeof k->Name, false);
      return true;
    }
    // A value above 63 is stored as 0, here and in field 6.
    case 2: k->FirControl = static_cast<std::int16_t>(luku > 63 ? 0 : luku); return true;
    case 6: k->SecControl = static_cast<std::int16_t>(luku > 63 ? 0 : luku); return true;
    case 3: k->FirEstimate1 = static_cast<std::int16_t>(luku); return true;
    case 4: k->FirEstimate2 = static_cast<std::int16_t>(luku); return true;
    case 5: k->FirShooting = static_cast<std::int16_t>(luku); return true;
    case 7: k->SecEstimate1 = static_cast<std::int16_t>(luku); return true;
    case 8: k->SecEstimate2 = static_cast<std::int16_t>(luku); return true;
    case 9: k->SecShooting = static_cast<std::int16_t>(luku); return true;
    case 18: k->FirEstPoints = static_cast<std::int16_t>(luku); return true;
    case 19: k->SecEstPoints = static_cast<std::int16_t>(luku); return true;
    case 13: k->Fispoints = static_cast<float>(Lue_Desimaaliluku(teksti)); return true;
    case 20: k->Racepoints = static_cast<float>(Lue_Desimaaliluku(teksti)); return true;
    case 22: k->Rankpoints = static_cast<float>(Lue_Desimaaliluku(teksti)); return true;
    case 111: k->Points = static_cast<float>(Lue_Desimaaliluku(teksti)); return true;
    // Unlike the other point fields this one takes whole numbers only: "17.5" gives 17.
    case 17: k->Timepoints = static_cast<float>(luku); return true;
    case 14: {
      // Month and day start from 0, so a date that does not give them clears the old ones.
      int kuukausi = 0;
      int paiva = 0;
      k->Yearofbirth = static_cast<std::uint16_t>(Pura_Paivamaara(teksti, &kuukausi, &paiva));
      k->Monthofbirth = static_cast<std::uint8_t>(kuukausi);
      k->Dayofbirth = static_cast<std::uint8_t>(paiva);
      return true;
    }
    case 15: k->Gender = static_cast<std::uint8_t>(teksti[0]); return true;
    case 16:
    case 113:
    case 101: {
      char koodi[20];
      std::snprintf(koodi, sizeof koodi, "%s", teksti);
      const int pituus = static_cast<int>(std::strlen(koodi));
      // A licence is packed even when the text is empty, whereas an empty tag code leaves the old
      // code in place.
      if (kentta == 101) {
        Pakkaa_Lisenssi(k->Lisence, koodi, pituus);
        k->Flags &= ~TILA_EI_SPORTTIID;
      } else if (pituus > 0) {
        Pakkaa_Tunnistin(kentta == 16 ? k->Transponder2 : k->Tag, koodi, pituus);
      }
      return true;
    }
    case 27: k->Parts = static_cast<std::uint16_t>(luku); return true;
    case 100: k->Legno = static_cast<std::uint8_t>(luku); return true;
    case 107: k->TeamID = static_cast<std::uint16_t>(luku); return true;
    case 118: k->Pair = static_cast<std::uint16_t>(luku); return true;
    // Only the low byte is kept, so 300 becomes 44; the same holds for fields 33 and 114.
    case 32: k->RaceDays = static_cast<std::uint16_t>(luku & 0xFF); return true;
    case 33: k->Changes = static_cast<std::uint32_t>(luku & 0xFF); return true;
    case 114: k->Rounds = static_cast<std::uint16_t>(luku & 0xFF); return true;
    case 29:
      if (luku != 0) k->Flags |= TILA_OMA_HAJONTA;
      else k->Flags &= ~TILA_OMA_HAJONTA;
      return true;
    case 97:
      // A bib of 0, also from a text without a number, does not replace the one the record has.
      if (luku != 0) k->Bib = static_cast<std::int16_t>(luku);
      return true;
    // Held to 0..250 before it is narrowed to a byte.
    case 108: k->Drawslot = static_cast<std::uint8_t>(luku >= 251 ? 250 : (luku < 0 ? 0 : luku)); return true;
    case 109: Lue_Kilpailijan_Tila_Tekstista(k, teksti); return true;
    case 110:
      // A column of ranks may hold a status instead: "3" sets the rank, "DNF" the status.
      if (Tilakoodi(teksti)) Tila_Koodista(k, teksti);
      else k->Rank = static_cast<std::int16_t>(luku);
      return true;
    case 116:
      // Anything that does not begin with "OK" clears the mark.
      if (std::strncmp(teksti, "OK", 2) == 0) k->Flags |= TILA_RASTITARKISTUS;
      else k->Flags &= ~TILA_RASTITARKISTUS;
      return true;
    case 117:
      if (teksti[0] == 'I' || teksti[0] == 'i') k->Lane = 1;
      else if (teksti[0] == 'O' || teksti[0] == 'o') k->Lane = 2;
      else k->Lane = static_cast<std::uint8_t>(luku >= 1 && luku <= 250 ? luku : 0);
      return true;
    case 103:
    case 104:
    case 106:
    case 105:
    case 21:
    case 31: {
      if (kentta == 105 && Tilakoodi(teksti)) {
        Tila_Koodista(k, teksti);
        // The zero matters later: Siirra_Tuodut_Kentat copies the status flags only when the
        // result is 0.
        k->Totaltime = 0;
        return true;
      }
      std::int32_t arvo = 0;
      const bool tulos = kentta == 105 || kentta == 21 || kentta == 31;
      // Needs the class of the work record, since digit groups of a result depend on how the class
      // is ranked.
      if (!Lue_Muodon_Mukaan(teksti, muoto, kentta, tulos, k->ClassID, &arvo)) return true;
      switch (kentta) {
        case 103: k->Starttime = static_cast<std::uint32_t>(arvo); break;
        case 104: k->Finishtime = static_cast<std::uint32_t>(arvo); break;
        case 106: k->Penalty = arvo; break;
        case 105: k->Totaltime = arvo; break;
        case 21: k->Statresult = arvo; break;
        default: k->PersonBest = arvo; break;
      }
      return true;
    }
    // Known numbers with nothing to store in a competitor. Answering true keeps them from the
    // class reader and from the message; the class code of 98 was already used by Lue_Tuontirivi.
    case 48: case 49: case 52: case 53: case 59: case 68: case 72: case 73: case 78: case 98: case 112:
    case 236:
      return true;
    default: return false;
  }
}

}  // namespace

// Keeps the pointer and makes no copy, so the table must live as long as lines are read.
void Rekisteroi_Tuonnin_Sarjapalvelut(const Tuonnin_Sarjapalvelut* p) { palvelut = p; }

const Tuonnin_Sarjapalvelut* Tuonnin_Sarjapalvelut_Kaytossa() { return palvelut; }

// Lue_Tuontimaarittely calls this, so each reading of a definition allows every message once more.
void Aloita_Tuonnin_Ilmoitukset() {
  std::memset(ilmoitetut, 0, sizeof ilmoitetut);
  sarjavirhe_ilmoitettu = false;
}

// Fills the work record in place, so values from an earlier line remain unless the caller resets
// it. The class code buffer needs 9 bytes and is left untouched when there is no class column.
int Lue_Tuontirivi(Kilpailija* tyo, const char* rivi, char* sarjakoodi, int joukkue, std::int32_t* pituudet) {
  const Tuontimaarittely& m = tuontimaarittely;
  Sarake sarakkeet[TUONTISARAKKEITA];
  if (rivi != nullptr) Jaa_Sarakkeet(rivi, sarakkeet);
  // All the lengths are written, also those past the definition's last column, so the array must
  // hold TUONTISARAKKEITA numbers. A null line gives only zeros.
  for (int s = 0; s < TUONTISARAKKEITA; ++s) pituudet[s] = sarakkeet[s].pituus;

  // The class first, so that the values know where class fields go.
  int osuus = 0;
  bool luokkasarake = false;
  for (int s = 0; s < TUONTISARAKKEITA && m.Tietonumero[s] > 0; ++s) {
    if (m.Tietonumero[s] == 98) {
      std::snprintf(sarjakoodi, 9, "%.8s", sarakkeet[s].teksti);
      luokkasarake = true;
    } else if (m.Tietonumero[s] == 100) {
      // Picked up in the same pass because a class created below needs the leg number, whichever
      // column comes first.
      osuus = Luku(sarakkeet[s].teksti);
    }
  }
  if (luokkasarake) {
    int sarja = -1;
    // -2 means that no search was made. Only the answer 0, no such class, allows a new class; a
    // negative answer leaves the class at -1.
    int loytyi = -2;
    if (palvelut != nullptr && palvelut->etsi_sarja != nullptr) {
      loytyi = palvelut->etsi_sarja(0, sarjakoodi);
      if (loytyi > 0) sarja = loytyi;
    }
    if (sarja < 0 && loytyi == 0 && m.perusta_sarjat) sarja = Perusta_Puuttuva_Sarja(sarjakoodi, joukkue, osuus);
    tyo->ClassID = static_cast<std::int16_t>(sarja);
  }

  // An unusable class becomes -1, which sends its class fields to the scratch record instead of
  // outside the table.
  const int luokka = (tyo->ClassID >= 0 && tyo->ClassID <= sarjat[0].Cluniqid) ? tyo->ClassID : -1;
  bool nimi_aloitettu = false;
  for (int s = 0; s < TUONTISARAKKEITA && m.Tietonumero[s] > 0; ++s) {
    Sarake& sarake = sarakkeet[s];
    // An empty column leaves the work record's value as it is.
    if (sarake.pituus < 1) continue;
    const int kentta = m.Tietonumero[s];
    // Competitor fields come first; only a number that neither reader knows is reported.
    if (Lue_Kilpailijan_Kentta(tyo, kentta, m.Kenttamuoto[s], sarake.teksti, nimi_aloitettu)) continue;
    if (Lue_Sarjan_Kentta(kentta, m.Kenttamuoto[s], sarake.teksti, luokka)) continue;
    Ilmoita_Tuntematon(s, kentta);
  }

  // Must follow the columns, since it needs the year of birth and the gender they gave. The line's
  // class fields have by then gone to the class named on the line.
  if (m.tarkista_sarja && tyo->Yearofbirth != 0 && palvelut != nullptr && palvelut->valitse_ikasarja != nullptr) {
    const int ikasarja = palvelut->valitse_ikasarja(static_cast<char>(tyo->Gender), tyo->Yearofbirth,
                                                    tyo->ClassID > 0 ? tyo->ClassID : 0);
    // The chosen class replaces the line's own only if it exists and is not a virtual one.
    if (ikasarja >= 1 && ikasarja <= sarjat[0].Cluniqid && Sarjan_Tyyppi(sarjat[ikasarja]) != SARJATYYPPI_VIRTUAALI) {
      tyo->ClassID = static_cast<std::int16_t>(ikasarja);
    }
  }
  return 1;
}

// The lengths must come from the reading of the same line under the same definition, as both are
// matched by column place.
int Siirra_Tuodut_Kentat(Kilpailija* kohde, const Kilpailija* tyo, const std::int32_t* pituudet) {
  const Tuontimaarittely& m = tuontimaarittely;
  for (int s = 0; s < TUONTISARAKKEITA && m.Tietonumero[s] > 0; ++s) {
    // An empty column never wipes out what the stored competitor already has.
    if (pituudet[s] < 1) continue;
    const int kentta = m.Tietonumero[s];
    switch (kentta) {
      case 1: Kentta_Tekstiksi(kohde->Nation, tyo->Nation, sizeof kohde->Nation); break;
      case 12: Kentta_Tekstiksi(kohde->Fiscode, tyo->Fiscode, sizeof kohde->Fiscode); break;
      case 28: Kentta_Tekstiksi(kohde->Course, tyo->Course, sizeof kohde->Course); break;
      case 30: Kentta_Tekstiksi(kohde->Info, tyo->Info, sizeof kohde->Info); break;
      case 99: Kentta_Tekstiksi(kohde->Name, tyo->Name, sizeof kohde->Name); break;
      case 102: Kentta_Tekstiksi(kohde->Clubname, tyo->Clubname, sizeof kohde->Clubname); break;
      case 16: std::memcpy(kohde->Transponder2, tyo->Transponder2, sizeof kohde->Transponder2); break;
      case 101: std::memcpy(kohde->Lisence, tyo->Lisence, sizeof kohde->Lisence); break;
      case 113: std::memcpy(kohde->Tag, tyo->Tag, sizeof kohde->Tag); break;
      case 2: kohde->FirControl = tyo->FirControl; break;
      case 3: kohde->FirEstimate1 = tyo->FirEstimate1; break;
      case 4: kohde->FirEstimate2 = tyo->FirEstimate2; break;
      case 5: kohde->FirShooting = tyo->FirShooting; break;
      case 6: kohde->SecControl = tyo->SecControl; break;
      case 7: kohde->SecEstimate1 = tyo->SecEstimate1; break;
      case 8: kohde->SecEstimate2 = tyo->SecEstimate2; break;
      case 9: kohde->SecShooting = tyo->SecShooting; break;
      case 18: kohde->FirEstPoints = tyo->FirEstPoints; break;
      case 19: kohde->SecEstPoints = tyo->SecEstPoints; break;
      case 13: kohde->Fispoints = tyo->Fispoints; break;
      case 20: kohde->Racepoints = tyo->Racepoints; break;
      case 22: kohde->Rankpoints = tyo->Rankpoints; break;
      case 111: kohde->Points = tyo->Points; break;
      case 17: kohde->Timepoints = tyo->Timepoints; break;
      // One column gives all three parts of the date, so they are copied together.
      case 14:
        kohde->Yearofbirth = tyo->Yearofbirth;
        kohde->Monthofbirth = tyo->Monthofbirth;
        kohde->Dayofbirth = tyo->Dayofbirth;
        break;
      case 15: kohde->Gender = tyo->Gender; break;
      case 27: kohde->Parts = tyo->Parts; break;
      case 100: kohde->Legno = tyo->Legno; break;
      case 107: kohde->TeamID = tyo->TeamID; break;
      case 118: kohde->Pair = tyo->Pair; break;
      case 32: kohde->RaceDays = tyo->RaceDays; break;
      case 33: kohde->Changes = tyo->Changes; break;
      case 114: kohde->Rounds = tyo->Rounds; break;
      case 108: kohde->Drawslot = tyo->Drawslot; break;
      case 117: kohde->Lane = tyo->Lane; break;
      case 103: kohde->Starttime = tyo->Starttime; break;
      case 104: kohde->Finishtime = tyo->Finishtime; break;
      case 106: kohde->Penalty = tyo->Penalty; break;
      case 21: kohde->Statresult = tyo->Statresult; break;
      case 31: kohde->PersonBest = tyo->PersonBest; break;
      // Only this one bit moves; the stored competitor's other flags stay.
      case 29: kohde->Flags = (kohde->Flags & ~TILA_OMA_HAJONTA) | (tyo->Flags & TILA_OMA_HAJONTA); break;
      case 116: kohde->Flags = (kohde->Flags & ~TILA_RASTITARKISTUS) | (tyo->Flags & TILA_RASTITARKISTUS); break;
      // Replaces the whole flag word, including bits that earlier columns have just set in it.
      case 109: kohde->Flags = tyo->Flags; break;
      case 97:
        // Without a usable bib the stored competitor keeps its own.
        if (tyo->Bib > 0) kohde->Bib = tyo->Bib;
        break;
      case 98:
        // Record 0 is not a class to compete in, so the number must be at least 1. The message
        // comes once in an import, but each such line leaves the class unchanged.
        if (tyo->ClassID >= 1 && tyo->ClassID <= sarjat[0].Cluniqid) {
          kohde->ClassID = tyo->ClassID;
        } else if (!sarjavirhe_ilmoitettu) {
          sarjavirhe_ilmoitettu = true;
          MessageBox(paaikkuna, "Virheellistä tietoa ei muutettu", "Sarjan tunnus ei kelpaa", MB_OK);
        }
        break;
      case 105:
      case 110: {
        std::int32_t arvo = 0;
        if (kentta == 105) arvo = kohde->Totaltime = tyo->Totaltime;
        else arvo = kohde->Rank = tyo->Rank;
        // A status counts only without a result or rank: "DNF" has left 0 here and adds its flag
        // and the one for no final result. The flags are only added, and a non-zero value leaves
        // them as they are.
        if (arvo == 0) {
          const std::uint32_t t = tyo->Flags;
          if (t & TILA_DSQ) kohde->Flags |= TILA_DSQ | TILA_EI_LOPPUTULOSTA;
          if (t & TILA_DNF) kohde->Flags |= TILA_DNF | TILA_EI_LOPPUTULOSTA;
          if (t & TILA_DNS) kohde->Flags |= TILA_DNS | TILA_EI_LOPPUTULOSTA;
          kohde->Flags |= t & (TILA_LAP | TILA_CSP | TILA_RAL);
        }
        break;
      }
      default:
        // Class fields end here without a message, having been stored during reading.
        if (!Luokan_Kentta(kentta)) Ilmoita_Tuntematon(s, kentta);
        break;
    }
  }
  return 1;
}

// "12.34" gives 12 * 1000 + 3 * 100 + 4 * 10 = 12340. A text without digits gives 0, and ".5"
// gives 500.
std::int32_t Sekunnit_Millisekunneiksi(const char* teksti) {
  char* loppu = nullptr;
  // Clamped first, so that the product cannot overflow whatever the file holds.
  const long long sekunnit = std::clamp(std::strtoll(teksti, &loppu, 10), -KYMMENEN_MILJARDIA, KYMMENEN_MILJARDIA);
  long long ms = sekunnit * 1000;
  // Any single character after the whole seconds is taken as the decimal mark, so "12,5" and
  // "12.5" both give 12500.
  if (loppu != nullptr && *loppu != '\0') {
    int osa = 0;
    int kerroin = 100;
    // The weight goes 100, 10, 1 and then 0, so digits after the third are cut and not rounded:
    // "1.2345" gives 1234.
    for (const char* p = loppu + 1; kerroin > 0 && *p >= '0' && *p <= '9'; ++p, kerroin /= 10) {
      osa += (*p - '0') * kerroin;
    }
    // The fraction belongs to the sign of the whole seconds ("-5.5" is -5 500).
    const char* alku = teksti;
    while (*alku == ' ' || *alku == '\t') ++alku;
    // The sign is read from the text, because "-0.5" has a whole part of plain 0 and would
    // otherwise come out as +500.
    ms += *alku == '-' ? -osa : osa;
  }
  // Larger times stop at the ends of 32 bits instead of wrapping round.
  if (ms > 0x7FFFFFFF) ms = 0x7FFFFFFF;
  if (ms < -0x7FFFFFFF) ms = -0x7FFFFFFF;
  return static_cast<std::int32_t>(ms);
}

// The digits are packed as hhmmss: 123456 is 12 h 34 min 56 s, or 45296 s and 45296000 ms. Missing
// leading digits count as zeros, so 130 is 1 min 30 s.
std::int32_t Bin_Aika_Millisekunneiksi(const char* teksti) {
  char* loppu = nullptr;
  const long long n = std::clamp(std::strtoll(teksti, &loppu, 10), -KYMMENEN_MILJARDIA, KYMMENEN_MILJARDIA);
  // The hour part has no upper limit here, and minute or second pairs above 59 are simply added
  // up: 90 gives 90 seconds.
  long long ms = (n / 10000 * 3600 + (n / 100 % 100) * 60 + n % 100) * 1000;
  if (loppu != nullptr && *loppu != '\0') {
    int osa = 0;
    int kerroin = 100;
    // Up to three decimals as in Sekunnit_Millisekunneiksi: "123456.7" adds 700 ms.
    for (const char* p = loppu + 1; kerroin > 0 && *p >= '0' && *p <= '9'; ++p, kerroin /= 10) {
      osa += (*p - '0') * kerroin;
    }
    ms += osa;
  }
  if (ms > 0x7FFFFFFF) ms = 0x7FFFFFFF;
  if (ms < -0x7FFFFFFF) ms = -0x7FFFFFFF;
  return static_cast<std::int32_t>(ms);
}
