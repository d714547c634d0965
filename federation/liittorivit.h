// One line or one name at a time for the federation outputs.
#pragma once
#include <bit>
#include <cstdint>

struct Kilpailija;

// The class's calculated and applied penalty are kept as the bits of a float.
inline float Fis_Sakko(std::uint32_t bitit) { return std::bit_cast<float>(bitit); }
inline std::uint32_t Fis_Sakon_Bitit(float sakko) { return std::bit_cast<std::uint32_t>(sakko); }

// Room a ranking line needs.
constexpr int RANKIRIVIN_KOKO = 256;

// The ranking file's line of competitor `karsina` into `puskuri`
// (RANKIRIVIN_KOKO bytes): "2", class id, rank, result in ms and as text,
// status and licence (or "ULK" and the FIS code without a licence), FIS
// points, bib, team, leg, name and club, ";" between. Its length with the
// terminating NUL; 0 for a slot not in use.
int Muodosta_Rankirivi(int karsina, char* puskuri);

// An athlete the federation knows: a FIS code and the check done.
bool Fis_Koodillinen(const Kilpailija& k);

// Rewrites the competitor's Name into the federation form (surname first in
// capitals), blank-padded to 32; the length the name had before. Callers that
// need the name back keep a copy of it.
int Fis_Nimimuotoon(Kilpailija* kilpailija);
