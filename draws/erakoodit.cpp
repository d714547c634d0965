/*
 * Builds heat class codes, finds or creates the classes that carry them, and decides how many
 * competitors go on from a heat class. The round letters, the separator and the configured
 * qualifier counts come from the shared sprinttiasetukset. A new heat class takes its class group
 * from its model, and the level kept in its flags later selects its qualifiers.
 */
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
  // Falls back to the default letter when HEATS is too short to hold position n.
  const auto kirjain = [&](int n, char oletus) {
    return std::strlen(kirjaimet) > static_cast<std::size_t>(n) ? kirjaimet[n] : oletus;
  };
  // Pads a short class code to three characters. A terminator counts as blank too, so with
  // separator '-' the code "M" followed by two zero bytes becomes "M--".
  for (int i = 0; i < 3; ++i) {
    if (static_cast<unsigned char>(koodi[i]) <= 32) koodi[i] = erotin != 0 ? erotin : '_';
  }
  int n = 3;
  if (erotin != 0) koodi[n++] = erotin;
  // At most five digits, so that the code fits the room the header promises.
  const auto numero = [&](int luku) {
    // Zero or less writes nothing, so a heat number 0 leaves the bare round letter. Size 6 is five
    // digits and the terminator.
    if (luku > 0) n += std::snprintf(koodi + n, 6, "%d", luku > 99999 ? 99999 : luku);
  };
  // With separator '-', HEATS "QSF", level 2, heat 3 and place 1, "M21" becomes "M21-Q3-1".
  switch (taso) {
    case 2: koodi[n++] = kirjain(0, 'Q'); numero(era); break;
    case 3: koodi[n++] = 'K'; numero(era); break;
    case 4: koodi[n++] = 'P'; numero(era); break;
    case 5: koodi[n++] = kirjain(1, 'S'); numero(era); break;
    case 6:
      koodi[n++] = kirjain(2, 'F');
      // The final is lettered instead of numbered: 1 gives 'A', 2 gives 'B'.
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
  // A negative lookup result also returns here, so a failed lookup never leads to a new class.
  if (loydetty != 0 || !perusta) return loydetty;
  if (!Sarja_Kaytossa(malli)) return -1;
  const int uusi = Perusta_Sarja(malli, koodi, jarjestys);
  if (uusi < 1) return uusi;
  Sarja& m = sarjat[malli];
  Sarja& s = sarjat[uusi];
  s.Heat = static_cast<std::uint8_t>(era);
  // Replaces just the level bits and keeps the other flags.
  s.LiputB = (s.LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
             ((static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO) & SARJA_B_ERAN_TASO_MASKI);
  // The model gets a group if it had none, so heats created later from the same model share it.
  if (m.ClassGroup == 0) m.ClassGroup = static_cast<std::uint16_t>(Anna_Uusi_Sarjaryhma(0));
  s.ClassGroup = m.ClassGroup;
  s.LiputA |= SARJA_A_ERAMUOTOINEN;
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.BestSeqFields_Second = m.BestSeqFields_Second;
  s.LiputA &= ~SARJA_A_SUUREMPI_PAREMPI;
  return uusi;
}

Eramuodon_Jatkajat eramuodon_jatkajat;

int Aseta_Eramuodon_Oletukset(int sarja, int kaavio) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return -1;
  Sarja& s = sarjat[sarja];
  const int taso = Sarjan_Eran_Taso(s);
  const Sprinttiasetukset& a = sprinttiasetukset;
  Eramuodon_Jatkajat& p = eramuodon_jatkajat;
  auto Aseta = [&p](int sijoilta, int ajoilta) {
    p.sijoilta = static_cast<std::uint16_t>(sijoilta);
    p.ajoilta = static_cast<std::uint16_t>(ajoilta);
  };
  if (taso == ERATASO_KARSINTA) Aseta(a.AlkuParhaat, a.AlkuLucky);
  else if (taso == ERATASO_ALKUERA) Aseta(a.Parasta, a.Ajalla);
  else if (taso == ERATASO_VALIERA) Aseta(a.FIN_Parasta, a.FIN_Ajalla);
  else if (taso == ERATASO_FINAALI) Aseta(0, 0);

  // {by place, by time} per chart for the qualification, the heats and the semi-finals.
  static constexpr std::uint16_t kaaviot[4][3][2] = {
      {{30, 0}, {2, 2}, {2, 2}}, {{24, 0}, {2, 4}, {2, 2}}, {{18, 0}, {3, 3}, {2, 2}}, {{16, 0}, {2, 0}, {2, 0}}};
  const int sarake = taso == ERATASO_KARSINTA ? 0 : taso == ERATASO_ALKUERA ? 1 : taso == ERATASO_VALIERA ? 2 : -1;
  // A chart overrides the settings loaded above: chart 2 at the heat level gives 3 by place and 3
  // by time. The final has no column, so it stays at 0 and 0.
  if (kaavio >= 0 && kaavio <= 3 && sarake >= 0)
    Aseta(kaaviot[kaavio][sarake][0], kaaviot[kaavio][sarake][1]);
  else if (kaavio == 4 && taso == ERATASO_KARSINTA)
    Aseta(s.Athletes, 0);

  // A byte each in the record: more than 255 ("HS" with a big field) is held
  // at 255 rather than wrapped to a small or zero count.
  s.Jatkoon_Sijoilta = static_cast<std::uint8_t>(p.sijoilta > 255 ? 255 : p.sijoilta);
  s.Jatkoon_Ajoilta = static_cast<std::uint8_t>(p.ajoilta > 255 ? 255 : p.ajoilta);
  return taso;
}
