/*
 * Keeps ranking tables for reuse while a Sijamuisti object lives on the thread, and works out
 * positions from them by binary search. Sijamuistin_Taulu tells whether the table it hands out is
 * new; a new one is empty and is not filled here. Sija_Taulusta needs arvot in ascending order and
 * jasenet in order of karsina.
 */
#include "splits/sijamuisti.h"

namespace {

// The innermost run of the thread; none outside a run.
thread_local Sijamuisti* nykyinen = nullptr;
thread_local long taytetty = 0;

}  // namespace

// Runs nest: each remembers the one outside it and the destructor brings that back, so they must
// end in reverse order.
Sijamuisti::Sijamuisti() : ulompi_(nykyinen) { nykyinen = this; }

Sijamuisti::~Sijamuisti() { nykyinen = ulompi_; }

Sijataulu* Sijamuistin_Taulu(const Sijan_Avain& avain, bool* uusi) {
  *uusi = false;
  if (nykyinen == nullptr) return nullptr;
  const std::uint32_t muutokset = muutoslaskuri;
  const std::uint32_t ajat = aikojen_muutokset.load(std::memory_order_relaxed);
  // A move of either counter drops every table of the run, and pointers handed out earlier are
  // then dead.
  if (muutokset != nykyinen->muutokset_ || ajat != nykyinen->ajat_) {
    nykyinen->taulut_.clear();
    nykyinen->muutokset_ = muutokset;
    nykyinen->ajat_ = ajat;
  }
  try {
    const auto [paikka, lisatty] = nykyinen->taulut_.try_emplace(avain);
    *uusi = lisatty;
    if (lisatty) ++taytetty;
    return &paikka->second;
  } catch (const std::bad_alloc&) {
    // Running out of memory looks to the caller like being outside a run: no table, and *uusi
    // false.
    return nullptr;
  }
}

long Taytetyt_Sijataulut() { return taytetty; }

void Unohda_Sijataulu(const Sijan_Avain& avain) {
  if (nykyinen != nullptr) nykyinen->taulut_.erase(avain);
}

std::uint16_t Sija_Taulusta(const Sijataulu& taulu, std::int64_t aika, Sijan_Poikkeus poikkeus, std::int32_t* paras) {
  const std::vector<std::int64_t>& arvot = taulu.arvot;
  // Counts strictly smaller values, so equal times share a position.
  std::int64_t pienempia = std::lower_bound(arvot.begin(), arvot.end(), aika) - arvot.begin();
  // The smallest value, and the next one for when the smallest is the member's apart.
  std::int64_t pienin = arvot.empty() ? EI_AIKAA : arvot[0];
  const std::int64_t seuraava = arvot.size() > 1 ? arvot[1] : EI_AIKAA;

  const Sijataulu::Jasen* oma = nullptr;
  if (poikkeus.tapa != Oma_Arvo::Muiden_Tapaan) {
    const auto loytyi = std::lower_bound(taulu.jasenet.begin(), taulu.jasenet.end(), poikkeus.karsina,
                                         [](const Sijataulu::Jasen& j, int karsina) { return j.karsina < karsina; });
    if (loytyi != taulu.jasenet.end() && loytyi->karsina == poikkeus.karsina) oma = &*loytyi;
  }
  if (oma != nullptr) {
    // The member's own value must not count against it: with 50, 60 and 70, own value 50 and asked
    // time 65, two are smaller, one remains, and the position is 2.
    if (oma->kelvollinen && oma->arvo < aika) --pienempia;
    // Left out or replaced by the time asked about, its own value leaves the best too.
    if (oma->kelvollinen && poikkeus.tapa != Oma_Arvo::Vain_Parhaaseen && oma->arvo == pienin) pienin = seuraava;
    if (poikkeus.tapa == Oma_Arvo::Kysytty_Aika && aika >= 1) pienin = std::min(pienin, aika);
  }
  pienin = std::min<std::int64_t>(pienin, EI_AIKAA);
  if (paras != nullptr) *paras = static_cast<std::int32_t>(pienin);
  return static_cast<std::uint16_t>(std::min<std::int64_t>(pienempia + 1, 65535));
}
