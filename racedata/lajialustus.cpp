/*
 * Resets a class record to the defaults of a sport, then puts back the field groups the caller
 * wants kept. The reset works in layers: general defaults, then the sport family, then the
 * discipline, and a later layer overrides an earlier one. Kept groups are copied last from a
 * snapshot taken before the first change, so they win over all the layers. For a class in the
 * table, a trial reset on a copy first shows whether its shooting places must be given up.
 */
#include "racedata/lajialustus.h"

#include <cstdint>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/sarja.h"

namespace {

// Fields of flag word B: shift and mask of each.
constexpr int B_PISTEIDEN_KAAVA = 4;        // "Pisteiden kaava", bits 4-7
constexpr int B_JOUKKUEEN_KOHDISTUS = 8;    // bits 8-11
constexpr int B_YKSILON_KOHDISTUS = 12;     // bits 12-15
constexpr int B_SUMMAUKSEN_KOODI = 16;      // bits 16-19
constexpr int B_PARISPRINTIN_JASENIA = 26;  // bits 26-28, three bits wide

// Sort keys (field numbers).
constexpr std::uint8_t AVAIN_OSAT = 27;           // Parts
constexpr std::uint8_t AVAIN_NUMERO = 97;         // Bib
constexpr std::uint8_t AVAIN_NIMI = 99;           // Name
constexpr std::uint8_t AVAIN_KIERROKSET = 114;    // Rounds
constexpr std::uint8_t AVAIN_SAKKO_LASKEVA = 150;
constexpr std::uint8_t AVAIN_TULOS_LASKEVA = 151;
constexpr std::uint8_t AVAIN_MAALI_LASKEVA = 152;

// Clears the field and then writes the value cut to the same mask, so a large value cannot spill
// into the neighbouring field. Value 7 at shift 8 clears bits 8-11 and sets 0x700.
void Aseta_B_Kentta(Sarja& s, int siirto, std::uint32_t arvo, std::uint32_t leveys_maski = 0xFu) {
  s.LiputB = (s.LiputB & ~(leveys_maski << siirto)) | ((arvo & leveys_maski) << siirto);
}

void Lahtovali(Sarja& s, std::uint16_t rinnakkain, std::uint16_t valiaika) {
  s.Parallel = rinnakkain;
  s.Interval = valiaika;
}

void Oma_Finaali_Asetuksesta(Sarja& s) {
  // Only sets the bit. Perusasetukset has cleared it earlier, so a setting of 0 leaves it off.
  if (Lue_Asetusluku("Sprint", "OmatFinaalit", 1) != 0) s.LiputD |= SARJA_D_OMA_FINAALI;
}

// The settings an [AMMUNTA] key holds are 16-bit.
std::uint16_t Ammunta_Asetus(const char* avain, int oletus) {
  // Only the low 16 bits survive: a setting of 70000 becomes 4464.
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(Lue_Asetusluku("AMMUNTA", avain, oletus)));
}

// The tail bytes are set one by one: their meaning depends on the record
// type that this stage may have just changed.
void Aseta_Tavu(Sarja& s, int siirtyma, std::uint8_t arvo) { s.Lajiosa[siirtyma - 208] = arvo; }
// Offsets count from the start of the record and the tail begins at 208, so 224 writes Lajiosa[16]
// and Lajiosa[17]. The memcpy needs no alignment. The offset must stay within 208-234 for both
// bytes to fit in the tail.
void Aseta_16(Sarja& s, int siirtyma, std::uint16_t arvo) { std::memcpy(s.Lajiosa + (siirtyma - 208), &arvo, 2); }

// Everyone starts at once; ties are ranked by bib.
void Yhteislahdon_Asetukset(Sarja& s) {
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.BestSeqFields_Second = AVAIN_NUMERO;
  s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
  Lahtovali(s, 1000, 0);
}

void Viestin_Asetukset(Sarja& s) {
  Lahtovali(s, 999, 0);
  Aseta_B_Kentta(s, B_SUMMAUKSEN_KOODI, 0);
  Aseta_B_Kentta(s, B_JOUKKUEEN_KOHDISTUS, 7);
  s.Legs = 3;
  s.LiputA &= ~SARJA_A_MATKAT_METREINA;
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
}

void Eran_Asetukset(Sarja& s, std::uint32_t otsikon_eran_taso) {
  Aseta_16(s, 224, 0);
  s.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
  Lahtovali(s, 1, 15);
  s.LiputA |= SARJA_A_ERAMUOTOINEN;
  // The level arrives already masked and in its bit position, so it is merged without a shift.
  s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | otsikon_eran_taso;
  Aseta_B_Kentta(s, B_YKSILON_KOHDISTUS, 3);
  Oma_Finaali_Asetuksesta(s);
}

// Sets the record type in the discipline layer, whatever the family chose. Distance is left as it
// was; only the three lap lengths are fixed.
void Radan_Asetukset(Sarja& s) {
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_KIERROSLASKENTA;
  s.FirstLapLen = 400;
  s.LapLength = 400;
  s.LastLapLen = 400;
  Lahtovali(s, 1000, 0);
}

// Field events and combined events rank by a bigger result, not by time.
void Kenttalajin_Asetukset(Sarja& s) {
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  // Perusasetukset turned ranking by time on, so it has to be turned off here.
  s.LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.Distance = 0;
}

// Clears what an earlier sport may have left in these flags, so the later layers need to name only
// their own. Legs, Parallel, Interval, Distance and the lap lengths are not touched here and keep
// their old values unless a later layer sets them. The discipline also stays, because it selects
// the last layer.
void Perusasetukset(Sarja& s, std::uint8_t laji) {
  s.Sporttype_Family = laji;
  s.Heat = 0;
  s.Precision = 0;
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.BestSeqFields_Second = 0;
  // The family number serves as the record type until a later layer names another.
  s.Lajin_Tietuetyyppi = laji;
  s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_MATKAT_METREINA |
                SARJA_A_KIERROSLASKENTA);
  s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.LiputD &= ~SARJA_D_OMA_FINAALI;
  s.LiputB &= ~SARJA_B_ERAN_TASO_MASKI;
}

// tyyppi_ennen is the record type before the reset; the record itself no longer tells it, as
// Perusasetukset has overwritten it.
void Lajiperheen_Asetukset(Sarja& s, std::uint8_t laji, int tyyppi_ennen) {
  switch (laji) {
    case LAJI_HIIHTO:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      // These are starting values only: a discipline handled by Viestin_Asetukset sets 999 and 0
      // again in the next layer, also after the individual branch.
      if (Sarja_On_Viestin_Sarja(s)) {
        Lahtovali(s, 999, 0);
        Aseta_B_Kentta(s, B_SUMMAUKSEN_KOODI, 0);
        Aseta_B_Kentta(s, B_JOUKKUEEN_KOHDISTUS, 7);
        Aseta_B_Kentta(s, B_YKSILON_KOHDISTUS, 0);
      } else {
        Lahtovali(s, 1, 30);
      }
      break;
    case 10:
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      s.BestSeqFields_First = AVAIN_NIMI;
      break;
    case 20:
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      Lahtovali(s, 1, 120);
      break;
    case 30:
      Yhteislahdon_Asetukset(s);
      break;
    case LAJI_AIKA_JA_SAKOT:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      // A class already of this record type keeps its shooting places and penalties.
      if (tyyppi_ennen != TIETUETYYPPI_AIKA_JA_SAKOT) {
        // The tail held another type's data until now, so its bytes must not be taken for a
        // pointer.
        s.Ammuntapaikat = nullptr;
        s.ClassPenaltyPoints = 0;
        s.Sakkokierroksen_Pituus = Ammunta_Asetus("Sakkokierros", 200);
        s.PenaltyBaseValue = Ammunta_Asetus("Sakko", 60);
      }
      Lahtovali(s, 1, 30);
      break;
    case LAJI_PIKALUISTELU:
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      s.BestSeqFields_Second = 0;
      s.LiputA &= ~(SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS);
      s.LiputA |= SARJA_A_KIERROSLASKENTA;
      Aseta_B_Kentta(s, B_SUMMAUKSEN_KOODI, 0);
      Aseta_B_Kentta(s, B_YKSILON_KOHDISTUS, 0);
      s.Precision = '?';
      Aseta_B_Kentta(s, B_PISTEIDEN_KAAVA, 6);
      s.LiputA |= SARJA_A_SUMMATAAN;
      break;
    case LAJI_HIRVENHIIHTO:
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      s.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
      s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
      s.Precision = '=';
      // Replaces the stored discipline before Alalajin_Asetukset reads it, so case 1 is what that
      // layer looks for in this family. LAJIALUSTUS_ALALAJI brings the old number back only after
      // the layers have run.
      s.Sporttype_Discipline = 1;
      Aseta_B_Kentta(s, B_PISTEIDEN_KAAVA, 9);
      s.LiputA |= SARJA_A_SUMMATAAN;
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
      break;
    case 70:
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      s.Precision = '?';
      Lahtovali(s, 1000, 0);
      break;
    case 90:
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      break;
    case LAJI_YLEISURHEILU:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
      s.Finalisteja = 8;
      s.Kierros = 0;
      s.Kierroksia = 6;
      s.Riman_Korkeus = 0;
      s.Tuuli = 0;
      Lahtovali(s, 1000, 0);
      s.LiputA |= SARJA_A_MATKAT_METREINA | SARJA_A_KOKONAISLUVUT;
      Aseta_B_Kentta(s, B_PISTEIDEN_KAAVA, 8);
      break;
    case LAJI_HYROX:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
      s.HyroxPhase = 8;
      s.LiputA |= SARJA_A_KIERROSLASKENTA | SARJA_A_MATKAT_METREINA;
      Lahtovali(s, 10, 600);
      break;
    // An unlisted family keeps the general defaults, with its own number as record type.
    default:
      break;
  }
}

void Alalajin_Asetukset(Sarja& s, std::uint32_t otsikon_eran_taso) {
  const int alalaji = s.Sporttype_Discipline;
  // The family is not checked here, so a case may run on top of any family's settings and must
  // itself set or clear whatever it depends on.
  switch (alalaji) {
    case ALALAJI_SPRINTTI:
      s.BestSeqFields_Second = AVAIN_MAALI_LASKEVA;
      s.Precision = '?';
      Eran_Asetukset(s, otsikon_eran_taso);
      break;
    case ALALAJI_YHTEISLAHTO:
    case 29:
    case 30:
      Yhteislahdon_Asetukset(s);
      break;
    case ALALAJI_VIESTI:
    case 44:
      Viestin_Asetukset(s);
      // Done for this record type only, since +228 means something else in the others.
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) Aseta_16(s, 228, 0);
      break;
    case ALALAJI_MONIERAINEN:
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      Lahtovali(s, 1, 15);
      Aseta_16(s, 224, 4);
      Oma_Finaali_Asetuksesta(s);
      break;
    case ALALAJI_PARISPRINTTI:
      // The heat settings are written out here because Eran_Asetukset would replace 999 and 0 with
      // 1 and 15, and would also set the individual allocation field.
      Lahtovali(s, 999, 0);
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      // This field is three bits wide; the default four-bit mask would clear bit 29 as well.
      Aseta_B_Kentta(s, B_PARISPRINTIN_JASENIA, 2, 0x7u);
      s.Legs = 6;
      s.LiputA |= SARJA_A_ERAMUOTOINEN;
      s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | otsikon_eran_taso;
      Aseta_B_Kentta(s, B_JOUKKUEEN_KOHDISTUS, 7);
      s.LiputC |= SARJA_C_VIESTIN_SARJA;
      Aseta_16(s, 224, 5);
      Oma_Finaali_Asetuksesta(s);
      break;
    case ALALAJI_XCX:
    case ALALAJI_SPRINTTIHIIHTO_SAKOIN:
      Eran_Asetukset(s, otsikon_eran_taso);
      break;
    case 15:  // backyard ultra: loops counted, an hour each at most
      s.LiputA &= ~SARJA_A_KIERROSLASKENTA;
      // Sorts by the number of parts and then by the result, with the bigger-is-better flag set.
      s.BestSeqFields_First = AVAIN_OSAT;
      s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
      s.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
      s.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
      // One hour in milliseconds: 60 * 60 * 1000.
      s.ClassSlowestTime = 3600000;
      break;
    case 16:
      // Radan_Asetukset does not touch Legs, so the four stay. Unlike Viestin_Asetukset, this case
      // leaves the relay bit of flag word C alone.
      s.Legs = 4;
      s.LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
      Radan_Asetukset(s);
      break;
    case 18:
    case 20:
      Radan_Asetukset(s);
      break;
    case 19:
      Kenttalajin_Asetukset(s);
      Aseta_B_Kentta(s, B_YKSILON_KOHDISTUS, 3);
      Aseta_B_Kentta(s, B_SUMMAUKSEN_KOODI, 3);
      // Shift 0 is the class type, the lowest four bits of flag word B.
      Aseta_B_Kentta(s, 0, SARJATYYPPI_KOKONAISTULOS);
      break;
    case 21:
    case 23:
    case 25:
    case 26:
    case 27:
    case 28:
      Kenttalajin_Asetukset(s);
      // Offsets 226-228 are meant for the athletics tail, the record type that
      // Kenttalajin_Asetukset has just selected.
      Aseta_Tavu(s, 227, 6);
      Aseta_Tavu(s, 228, 8);
      Aseta_Tavu(s, 226, 1);
      s.BestSeqFields_Second = AVAIN_TULOS_LASKEVA;
      break;
    case 22:
    case 24:
      Kenttalajin_Asetukset(s);
      // Differs from the group above in its second sort key and in writing no tail bytes.
      s.BestSeqFields_Second = AVAIN_SAKKO_LASKEVA;
      break;
    case 32:
      // Disciplines 32, 33 and 35 select the penalty record themselves. Under another family the
      // [AMMUNTA] settings are therefore not read, and +228 gets a fixed 0, 60 or 30. The link to
      // shooting places is then cleared at the end of Alusta.
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      Aseta_16(s, 228, 0);
      break;
    case 33:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      s.LiputA &= ~SARJA_A_MATKAT_METREINA;
      Aseta_16(s, 228, 60);
      break;
    case 35:
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      Aseta_16(s, 228, 30);
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      break;
    case 36:
      s.LiputA |= SARJA_A_MATKAT_METREINA;
      s.Precision = '?';
      break;
    case 37:
      s.LiputA |= SARJA_A_KIERROSLASKENTA;
      // Like case 15 this puts a count before the result, but here lap counting stays on.
      s.BestSeqFields_First = AVAIN_KIERROKSET;
      s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
      s.BestSeqFields_Second = JARJESTYSKENTTA_TULOS;
      s.LiputA &= ~SARJA_A_LASKEVA_TASASIJOITUS;
      s.Precision = '>';
      break;
    case 38:
      s.Precision = '>';
      break;
    case 40:
      // Cases 40-43 set the total distance alone; lap lengths, legs and start interval stay as the
      // earlier layers left them.
      s.Distance = 25750;
      break;
    case 41:
      s.Distance = 51500;
      break;
    case 42:
      s.Distance = 112900;
      break;
    case 43:
      s.Distance = 225995;
      break;
    case 114:
      Viestin_Asetukset(s);
      break;
    default:
      break;
  }
}

void Alusta(Sarja& s, std::uint8_t laji, std::uint32_t otsikon_eran_taso) {
  // Must be read before Perusasetukset, which overwrites the type.
  const int tyyppi_ennen = s.Lajin_Tietuetyyppi;
  Perusasetukset(s, laji);
  Lajiperheen_Asetukset(s, laji, tyyppi_ennen);
  Alalajin_Asetukset(s, otsikon_eran_taso);

  // A tail of another record type is no link to shooting places nor a height plan.
  if (s.Lajin_Tietuetyyppi != tyyppi_ennen) {
    if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
      s.Ammuntapaikat = nullptr;
      s.ClassPenaltyPoints = 0;
    } else if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_YLEISURHEILU) {
      std::memset(s.Nostosuunnitelma, 0, sizeof s.Nostosuunnitelma);
    }
  }
}

void Palauta(Sarja& s, const Sarja& alku, unsigned sailytettavat) {
  if (sailytettavat & LAJIALUSTUS_TARKKUUS) s.Precision = alku.Precision;
  if (sailytettavat & LAJIALUSTUS_JARJESTYS) {
    s.BestSeqFields_First = alku.BestSeqFields_First;
    s.BestSeqFields_Second = alku.BestSeqFields_Second;
  }
  if (sailytettavat & LAJIALUSTUS_ERA) {
    s.Heat = alku.Heat;
    // Takes only the heat level, the part of word B that LAJIALUSTUS_LIPUT leaves out. If the old
    // word was 0x00300700 and the reset made it 0, this group alone gives 0x00300000,
    // LAJIALUSTUS_LIPUT alone 0x00000700, and both together the old word.
    s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (alku.LiputB & SARJA_B_ERAN_TASO_MASKI);
  }
  if (sailytettavat & LAJIALUSTUS_LAHTOVALI) {
    s.Parallel = alku.Parallel;
    s.Interval = alku.Interval;
  }
  if (sailytettavat & LAJIALUSTUS_OSUUDET) s.Legs = alku.Legs;
  if (sailytettavat & LAJIALUSTUS_MATKAT) {
    s.Distance = alku.Distance;
    s.FirstLapLen = alku.FirstLapLen;
    s.LapLength = alku.LapLength;
    s.LastLapLen = alku.LastLapLen;
  }
  if (sailytettavat & LAJIALUSTUS_LIPUT) {
    s.LiputA = alku.LiputA;
    s.LiputB = (s.LiputB & SARJA_B_ERAN_TASO_MASKI) | (alku.LiputB & ~SARJA_B_ERAN_TASO_MASKI);
    // The relay bit is the only bit of word C that the reset writes, so the others need no
    // restoring.
    s.LiputC = (s.LiputC & ~SARJA_C_VIESTIN_SARJA) | (alku.LiputC & SARJA_C_VIESTIN_SARJA);
    s.LiputD = alku.LiputD;
  }
  if (sailytettavat & LAJIALUSTUS_LAJIOSA) {
    // Type and tail go back together, since the type tells how the tail bytes are to be read. This
    // also brings back a link that Alusta set to null.
    s.Lajin_Tietuetyyppi = alku.Lajin_Tietuetyyppi;
    std::memcpy(s.Lajiosa, alku.Lajiosa, sizeof s.Lajiosa);
  }
  if (sailytettavat & LAJIALUSTUS_ALALAJI) s.Sporttype_Discipline = alku.Sporttype_Discipline;
  if (sailytettavat & LAJIALUSTUS_AIKARAJA) s.ClassSlowestTime = alku.ClassSlowestTime;
}

}  // namespace

int Alusta_Sarjatietue_Lajille(Sarja& sarja, const KisaOtsikko& otsikko, int laji, unsigned sailytettavat) {
  // The header's level as it was called: resetting the header itself clears it first.
  const std::uint32_t otsikon_eran_taso = otsikko.LiputB & SARJA_B_ERAN_TASO_MASKI;
  const Sarja alku = sarja;
  // The family is cut to a byte: 300 is stored, and returned, as 44.
  Alusta(sarja, static_cast<std::uint8_t>(laji), otsikon_eran_taso);
  Palauta(sarja, alku, sailytettavat);
  return sarja.Sporttype_Family;
}

int Alusta_Sarja_Lajille_Sailyttaen(int sarja, int laji, unsigned sailytettavat) {
  if (!Sarja_Kelpaa(sarja)) return -1;
  // A class leaving the penalty kind gives its shooting places back while its
  // tail is still a link to them: after the reset those bytes are other data.
  Sarja& s = sarjat[sarja];
  if (sarja > 0 && s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.Ammuntapaikat != nullptr) {
    // The final type depends on the family, the discipline and the kept groups together, so the
    // whole reset is tried on a copy. The real record keeps its link until the listener has been
    // called.
    Sarja koe = s;
    Alusta_Sarjatietue_Lajille(koe, sarjat[0], laji, sailytettavat);
    if (koe.Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT)
      Kutsu_Kisan_Kuuntelija(KISA_POISTA_AMMUNTAPAIKAT, {.sarja = sarja});
  }
  return Alusta_Sarjatietue_Lajille(s, sarjat[0], laji, sailytettavat);
}

// Keeps no group, so every field the layers set takes its default.
int Alusta_Sarja_Lajille(int sarja, int laji) { return Alusta_Sarja_Lajille_Sailyttaen(sarja, laji, 0); }
