// The wind text of an athletics result.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "splits/korkeushypyt.h"
#include "splits/yleisurheilurivit.h"
#include "support/testikansio.h"

namespace {

class Tuuliteksti : public Kisatesti {
 protected:
  int Luokka(const char* koodi, int laji, int alalaji) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    sarjat[s].Sporttype_Family = static_cast<std::uint8_t>(laji);
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    return s;
  }
  int Uusi(int sarja, int numero) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Juoksija", 0);
    EXPECT_GE(k, 0);
    return k;
  }
  // Attempt n: the result (cm), the mark and the wind in tenths.
  static void Yritys(int k, int n, std::uint16_t tulos, int merkki, int tuuli) {
    Kilpailija* p = Kilpailija_Paikassa(k);
    const auto merkkisana = static_cast<std::uint16_t>((tuuli << 2) | merkki);
    std::memcpy(p->Yritykset + 4 * (n - 1), &tulos, 2);
    std::memcpy(p->Yritykset + 4 * (n - 1) + 2, &merkkisana, 2);
  }
  static std::string Teksti(int k, int sarja, int* n) {
    char t[TUULITEKSTIN_KOKO];
    std::memset(t, 'z', sizeof t);
    *n = Tuuli_Tekstiksi(t, k, sarja);
    return *n > 0 ? std::string(t) : std::string();
  }
};

TEST_F(Tuuliteksti, ErantuuliHyppyjenParhaanTuuliJaMuutEiMitaan) {
  const int r100 = Luokka("100M", LAJI_YLEISURHEILU, ALALAJI_RATAJUOKSU);
  sarjat[r100].Tuuli = 12;
  const int r200 = Luokka("200M", LAJI_YLEISURHEILU, ALALAJI_RATAJUOKSU);
  // A heat kept by a combined class of the same discipline.
  const int era = Luokka("200M-E1", LAJI_YLEISURHEILU, ALALAJI_RATAJUOKSU);
  sarjat[era].LiputB = (sarjat[era].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  sarjat[era].Tuuli = -5;
  const int pituus = Luokka("PITUUS", LAJI_YLEISURHEILU, ALALAJI_PITUUSHYPPY);
  sarjat[pituus].Kierroksia = 3;
  const int hiihto = Luokka("H21", LAJI_HIIHTO, 0);
  const int a = Uusi(r100, 1), b = Uusi(r200, 2), c = Uusi(r200, 3), d = Uusi(pituus, 4), e = Uusi(pituus, 5);
  const int f = Uusi(hiihto, 6);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(era, b), 0);
  Yritys(d, 1, 640, MERKKI_ONNISTUI, 3);
  Yritys(d, 2, 652, MERKKI_ONNISTUI, -11);
  Yritys(d, 3, 652, MERKKI_ONNISTUI, 20);
  Kilpailija_Paikassa(d)->Totaltime = 652;
  Yritys(e, 1, 600, MERKKI_RIKKO, 7);
  Kilpailija_Paikassa(e)->Totaltime = 600;
  Kilpailija_Paikassa(f)->Totaltime = 3600000;
  const struct {
    int kilpailija, sarja;
    const char* teksti;
  } tapaukset[] = {
      {a, r100, " 1.2"},   // the class's heat wind
      {b, r200, " -0.5"},  // the combined class's
      {c, r200, ""},       // in no heat with a wind
      {d, pituus, " -1.1"},  // the first jump of the result
      {e, pituus, ""},     // no valid jump of the result
      {f, hiihto, ""},     // not athletics
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kilpailija);
    int n = -1;
    EXPECT_EQ(Teksti(t.kilpailija, t.sarja, &n), t.teksti);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti)));
  }
}

}  // namespace
