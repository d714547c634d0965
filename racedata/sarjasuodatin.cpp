/*
 * Answers whether one class passes a mask of conditions. Sarja_Suodattimessa works out a few facts
 * from the class record, then tests the mask bits in turn; a bit can only reject, so the
 * conditions add up as a logical AND. Callers build the heat-level set with Aseta_Eratasoon and
 * the filter reads it through Tasolla, so both must keep the same bit order.
 */
#include "racedata/sarjasuodatin.h"

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"

bool vain_aikasijoitetut = false;

namespace {

constexpr int SPLIT_PISTEITA_ENINTAAN = 47;
constexpr int ALALAJI_VIESTIJUOKSU = 16;

bool Tasolla(const unsigned char* eratasot, int taso) {
  return (eratasot[taso / 8] & (0x80 >> (taso % 8))) != 0;
}

}  // namespace

// Adds to what the set already holds, so the caller starts from two zeroed bytes. Level 10 becomes
// 0x80 >> 2 = 0x20 in byte 1; levels outside 0 to 15 have no bit and are ignored.
void Aseta_Eratasoon(unsigned char* eratasot, int taso) {
  if (taso >= 0 && taso < 16) eratasot[taso / 8] |= static_cast<unsigned char>(0x80 >> (taso % 8));
}

int Sarja_Suodattimessa(int sarja, int maski, const unsigned char* eratasot) {
  if (!Sarja_Kaytossa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (vain_aikasijoitetut && !Sarja_Ajan_Mukaan(s)) return 0;
  const int tyyppi = Sarjan_Tyyppi(s);
  const bool eramuotoinen = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  const bool viestin = Sarja_On_Viestin_Sarja(s);
  const bool erillinen_kokoonpano = (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0;
  const bool fis = (s.LiputA & SARJA_A_ON_FIS_SARJA) != 0 || (s.LiputC & SARJA_C_SKI_CLASSIC) != 0;

  if ((maski & SUODATIN_EI_NORMAALEJA) && tyyppi == SARJATYYPPI_NORMAALI) return 0;
  // A relay class counts as individual from leg 1 up; leg 0 is the team and falls under the next
  // bit. A normal class with a separate line-up is not rejected here.
  if ((maski & SUODATIN_EI_YKSILOSARJOJA) &&
      ((viestin && s.Legnumber > 0) || tyyppi == SARJATYYPPI_OSUUS || tyyppi == SARJATYYPPI_MIEHISTO ||
       (tyyppi == SARJATYYPPI_NORMAALI && !erillinen_kokoonpano)))
    return 0;
  if ((maski & SUODATIN_EI_VIESTIJOUKKUEITA) &&
      (tyyppi == SARJATYYPPI_VIESTIJOUKKUE || (viestin && s.Legnumber == 0) ||
       s.Sporttype_Discipline == ALALAJI_VIESTIJUOKSU))
    return 0;
  if ((maski & SUODATIN_EI_VIRTUAALISIA) && tyyppi == SARJATYYPPI_VIRTUAALI) return 0;
  if ((maski & SUODATIN_VAIN_VIRTUAALISET) && tyyppi != SARJATYYPPI_VIRTUAALI) return 0;
  if ((maski & (SUODATIN_EI_JOUKKUEITA | SUODATIN_EI_TYYPPIA_1)) && tyyppi == SARJATYYPPI_JOUKKUE) return 0;
  // The upper limit is tested first, so it binds relay teams too. Laps stand in for split points:
  // no points and 2 laps pass, no points and 1 lap do not.
  if (maski & SUODATIN_VALIAJALLISET) {
    if (s.Intermedpoints > SPLIT_PISTEITA_ENINTAAN) return 0;
    const bool valiajoja = s.Intermedpoints >= 1 || s.TotalLaps > 1;
    if (tyyppi != SARJATYYPPI_VIESTIJOUKKUE && !valiajoja) return 0;
  }
  if ((maski & SUODATIN_EI_ERAMUOTOISIA) && eramuotoinen) return 0;
  if ((maski & SUODATIN_VAIN_ERAMUOTOISET) && !eramuotoinen) return 0;
  // The level bits judge heat classes only. Other classes pass them, and with a null set they have
  // no effect.
  if (eratasot != nullptr && eramuotoinen) {
    const bool tasolla = Tasolla(eratasot, Sarjan_Eran_Taso(s));
    if ((maski & SUODATIN_EI_ERATASOJA) && tasolla) return 0;
    if ((maski & SUODATIN_VAIN_ERATASOT) && !tasolla) return 0;
  }
  if ((maski & SUODATIN_EI_KUNTOILUA) && s.Sporttype_Family == LAJI_KUNTOILU) return 0;
  if ((maski & SUODATIN_VAIN_FIS) && !fis) return 0;
  if ((maski & SUODATIN_EI_FIS) && fis) return 0;
  if ((maski & SUODATIN_AMMUNTAPAIKAT) &&
      !(s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.ClassPenaltyPoints >= 1))
    return 0;
  if ((maski & SUODATIN_ERILLINEN_KOKOONPANO) && !erillinen_kokoonpano) return 0;
  if ((maski & SUODATIN_EI_OSUUKSIA) && (s.LiputC & SARJA_C_OSUUDET_ERILLAAN) == 0 &&
      (s.Legnumber != 0 || tyyppi == SARJATYYPPI_OSUUS))
    return 0;
  if ((maski & SUODATIN_EI_RAJATTUJA) && Sarja_Rajattu(s)) return 0;
  // Kept last, so a combined class is counted only after it has passed the other conditions.
  if (maski & SUODATIN_KILPAILIJOITA) {
    const int maara = tyyppi == SARJATYYPPI_VIRTUAALI ? Laske_Yhdistelmasarjan_Tilanne(sarja) : s.Athletes;
    if (maara < 1) return 0;
  }
  return 1;
}
