#include "draws/erakoodit.h"

#include <cstdio>
#include <cstring>

#include "classes/sarjataulukko.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"

int Muodosta_Erakoodi(char* koodi, int taso, int era, int paikka) {
  const char erotin = sprinttiasetukset.Erotin;
  const char* kirjaimet = sprinttiasetukset.HEATS;
  const auto kirjain = [&](int n, char oletus) {
    return std::strlen(kirjaimet) > static_cast<std::size_t>(n) ? kirjaimet[n] : oletus;
  };
  for (int i = 0; i < 3; ++i) {
    if (static_cast<unsigned char>(koodi[i]) <= 32) koodi[i] = erotin != 0 ? erotin : '_';
  }
  int n = 3;
  if (erotin != 0) koodi[n++] = erotin;
  // At most five digits, so that the code fits the room the header promises.
  const auto numero = [&](int luku) {
    if (luku > 0) n += std::snprintf(koodi + n, 6, "%d", luku > 99999 ? 99999 : luku);
  };
  switch (taso) {
    case 2: koodi[n++] = kirjain(0, 'Q'); numero(era); break;
    case 3: koodi[n++] = 'K'; numero(era); break;
    case 4: koodi[n++] = 'P'; numero(era); break;
    case 5: koodi[n++] = kirjain(1, 'S'); numero(era); break;
    case 6:
      koodi[n++] = kirjain(2, 'F');
      koodi[n++] = static_cast<char>(64 + era);
      break;
    case 7: koodi[n++] = 'Y'; break;
    default: koodi[n++] = 'P'; numero(era); break;
  }
  if (paikka >= 0) {
    if (erotin != 0) koodi[n++] = erotin;
    if (paikka > 0) numero(paikka);
    else koodi[n++] = 'V';
  }
  koodi[n] = '\0';
  return n;
}

int Perusta_Erasarja(const char* koodi, int malli, int taso, int perusta, int era, int jarjestys, int) {
  const int loydetty = Etsi_Sarja_Tunnuksella(0, koodi);
  if (loydetty != 0 || !perusta) return loydetty;
  if (!Sarja_Kaytossa(malli)) return -1;
  const int uusi = Perusta_Sarja(malli, koodi, jarjestys);
  if (uusi < 1) return uusi;
  Sarja& m = sarjat[malli];
  Sarja& s = sarjat[uusi];
  s.Heat = static_cast<std::uint8_t>(era);
  s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
             ((static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO) & SARJA_B_ERAN_TASO_MASKI);
  if (m.ClassGroup == 0) m.ClassGroup = static_cast<std::uint16_t>(Anna_Uusi_Sarjaryhma(0));
  s.ClassGroup = m.ClassGroup;
  s.LiputA |= SARJA_A_ERAMUOTOINEN;
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.BestSeqFields_Second = m.BestSeqFields_Second;
  s.LiputA &= ~SARJA_A_SUUREMPI_PAREMPI;
  return uusi;
}
