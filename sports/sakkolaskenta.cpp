#include "sports/sakkolaskenta.h"

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"

namespace {
// The last place index to include: past every place.
constexpr int KAIKKI_PAIKAT = 4000;
}  // namespace

std::uint32_t Laske_Sakkoaika(int karsina, std::uint32_t* ohilaukaukset) {
  if (ohilaukaukset != nullptr) *ohilaukaukset = 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const Sarja& s = sarjat[k->ClassID];
  std::uint32_t ohi = Sakkojen_Summa(karsina);
  std::uint64_t sakko = 0;
  // Only the time-and-penalties tail holds seconds per miss and the places.
  const int perusarvo = s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT ? s.PenaltyBaseValue : 0;
  if (perusarvo >= 1) {
    if ((s.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE) == 0) {
      sakko = std::uint64_t{ohi} * static_cast<std::uint64_t>(perusarvo) * 1000u;
    } else {
      // Misses at a distance that is no longer a place do not count here.
      int paikoilla = 0;
      sakko = static_cast<std::uint32_t>(Sakkoaika_Paikoille(karsina, KAIKKI_PAIKAT, &paikoilla));
      ohi = static_cast<std::uint32_t>(paikoilla);
    }
  }
  if (ohilaukaukset != nullptr) *ohilaukaukset = ohi;
  return sakko > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sakko);
}

std::uint32_t Laske_Hyrox_Sakkoajat(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::uint64_t summa = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_ASEMASAKKO)) summa += t->Arvo;
  }
  return summa > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(summa);
}
