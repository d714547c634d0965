// Places among a class's members: 1 + the members whose valid value is
// strictly smaller than the time asked about; equal values share a place,
// the best is the smallest valid value (EI_AIKAA when none).
//
// A list asks the same question for every row and column, and each answer
// scans the whole competitor table. While a list run keeps a Sijamuisti on
// its thread, the values of each point are taken once per class and kept
// sorted, so that a place is a binary search. The tables belong to the
// thread and to the run: the online-list writer and the user-interface
// thread never share them, and outside a run every place scans as it always
// did. A run that lets events in (a message box) may see a time accepted
// meanwhile: the tables are dropped when the change counter or the times'
// counter moved since they were filled.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"

// What a place compares: `laji` names the kind of value (one kind, one rule
// of membership), the rest what the values depend on.
struct Sijan_Avain {
  char laji = 0;
  int sarja = 0;
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  auto operator<=>(const Sijan_Avain&) const = default;
};

// How the rule treats the one member `karsina` apart from the others.
enum class Oma_Arvo {
  Muiden_Tapaan,    // no member apart
  Kysytty_Aika,     // takes part with the time asked about instead of its own
  Pois,             // left out
  Vain_Parhaaseen,  // in the best, not in the count
};

struct Sijan_Poikkeus {
  int karsina = -1;
  Oma_Arvo tapa = Oma_Arvo::Muiden_Tapaan;
};

// The values of one key: every member in slot order, the valid values sorted.
struct Sijataulu {
  struct Jasen {
    int karsina;
    bool kelvollinen;
    std::int64_t arvo;
  };
  std::vector<Jasen> jasenet;
  std::vector<std::int64_t> arvot;
};

// A list run on the calling thread. Runs nest; each keeps its own tables and
// the innermost one answers.
class Sijamuisti {
 public:
  Sijamuisti();
  ~Sijamuisti();
  Sijamuisti(const Sijamuisti&) = delete;
  Sijamuisti& operator=(const Sijamuisti&) = delete;

 private:
  friend Sijataulu* Sijamuistin_Taulu(const Sijan_Avain& avain, bool* uusi);
  friend void Unohda_Sijataulu(const Sijan_Avain& avain);
  std::map<Sijan_Avain, Sijataulu> taulut_;
  Sijamuisti* ulompi_;
  // The counters the tables were filled at.
  std::uint32_t muutokset_ = 0;
  std::uint32_t ajat_ = 0;
};

// How many tables the calling thread has filled (for the tests and the benchmark).
long Taytetyt_Sijataulut();

// The table of the key in the calling thread's run, nullptr outside a run;
// uusi tells that it is empty and waits to be filled.
Sijataulu* Sijamuistin_Taulu(const Sijan_Avain& avain, bool* uusi);
// Drops the table of the key again (one that could not be filled).
void Unohda_Sijataulu(const Sijan_Avain& avain);
// The place of the time from a filled table.
std::uint16_t Sija_Taulusta(const Sijataulu& taulu, std::int64_t aika, Sijan_Poikkeus poikkeus, std::int32_t* paras);

// Every competitor slot in use that belongs to the class; combined classes
// by their member set when jasenjoukko is asked.
template <typename F>
void Kay_Sarjan_Jasenet(int sarja, bool jasenjoukko, F kasittele) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return;
  const bool yhdistelma = jasenjoukko && Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int n = std::min(Kilpailijoita_Varattu(), static_cast<int>(Maximi));
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0) continue;
    if (yhdistelma ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k->ClassID != sarja) continue;
    kasittele(i, *k);
  }
}

// The place of `aika` among the members of avain.sarja. arvo(slot, member)
// gives the member's value, none when it is not valid.
template <typename Arvo>
std::uint16_t Sija_Jasenten_Kesken(const Sijan_Avain& avain, bool jasenjoukko, Sijan_Poikkeus poikkeus,
                                   std::int64_t aika, std::int32_t* paras, Arvo arvo) {
  bool uusi = false;
  if (Sijataulu* taulu = Sijamuistin_Taulu(avain, &uusi)) {
    if (!uusi) return Sija_Taulusta(*taulu, aika, poikkeus, paras);
    try {
      Kay_Sarjan_Jasenet(avain.sarja, jasenjoukko, [&](int i, const Kilpailija& k) {
        const std::optional<std::int64_t> v = arvo(i, k);
        taulu->jasenet.push_back({i, v.has_value(), v.value_or(0)});
        if (v) taulu->arvot.push_back(*v);
      });
      std::sort(taulu->arvot.begin(), taulu->arvot.end());
      return Sija_Taulusta(*taulu, aika, poikkeus, paras);
    } catch (const std::bad_alloc&) {
      // Short of memory the place is scanned, as outside a run.
      Unohda_Sijataulu(avain);
    }
  }
  std::int64_t pienin = EI_AIKAA;
  int sija = 1;
  Kay_Sarjan_Jasenet(avain.sarja, jasenjoukko, [&](int i, const Kilpailija& k) {
    const bool oma = i == poikkeus.karsina;
    if (oma && poikkeus.tapa == Oma_Arvo::Pois) return;
    std::optional<std::int64_t> v;
    if (oma && poikkeus.tapa == Oma_Arvo::Kysytty_Aika) {
      if (aika >= 1) v = aika;
    } else {
      v = arvo(i, k);
    }
    if (!v) return;
    pienin = std::min(pienin, *v);
    if (!(oma && poikkeus.tapa == Oma_Arvo::Vain_Parhaaseen) && *v < aika) ++sija;
  });
  if (paras != nullptr) *paras = static_cast<std::int32_t>(pienin);
  return static_cast<std::uint16_t>(std::min(sija, 65535));
}
