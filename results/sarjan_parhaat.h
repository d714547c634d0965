// Small queries over one class: its best result, the leader on the course,
// stepping through the class in time order, the earliest and latest starters,
// and the finish estimate of a running competitor.
#pragma once
#include <cstdint>
#include <vector>

// What the searches below give when the class has no result.
inline constexpr std::int32_t EI_TULOSTA = 0x7FFFFFFF;

// The smallest result of the class; EI_TULOSTA and slot -1 when none.
std::int32_t Sarjan_Paras_Aika(std::int16_t sarja, std::int16_t* kuka);
// The smallest time on the course among members without a result; [Oletus]
// ennuste 0 reads the clock, else the time credit plus the finish estimate.
// 0x7FFFFFFF and slot 0xFFFF when none.
std::int32_t Radalla_Lyhin_Juoksuaika(std::uint16_t sarja, std::uint16_t* kuka, std::int32_t kello);
// The slot of the next competitor in time order (result and position, or the
// time on the course and 0), passing over values below the bound and the
// first ohitettavia at it; 65535 when none (both outputs 0).
int Seuraava_Aikajarjestyksessa(std::int32_t alaraja, std::uint16_t sarja, std::int32_t ohitettavia,
                                std::int32_t kello, std::uint32_t* aika, std::uint32_t* sija);
// For the finish-follow display, the two above with a competitor on the
// course timed by his time credit plus forecast only when ennusteella and he
// has a passing to forecast by (a forecast of 0 is none), else by his running
// time; the walk of Seuraava_Aikajarjestyksessa from the bound whole, in its
// order (by time, then slot), in one pass over the slots. A competitor
// without a result whose start is missing or after the clock is not on the
// course and is left out of both; finishers are all there.
std::int32_t Seurannan_Lyhin_Juoksuaika(std::uint16_t sarja, std::uint16_t* kuka, std::int32_t kello,
                                        bool ennusteella);
struct Aikajarjestyksen_Kilpailija {
  int karsina;
  std::uint32_t aika;
  std::uint32_t sija;
};
void Sarja_Aikajarjestyksessa(std::int32_t alaraja, std::uint16_t sarja, std::int32_t kello, bool ennusteella,
                              std::vector<Aikajarjestyksen_Kilpailija>& jarjestys);
// Slot of the earliest starter (class 0 or less: all); 65535 when none.
// Starts above 86 400 000 (none, or the next day) are left out of both.
int Ensimmainen_Lahtija(std::int16_t sarja);
// The latest start time (class 0 or less: all); 0 when none.
std::int32_t Sarjan_Myohaisin_Lahtoaika(std::int16_t sarja);
// Estimated final elapsed time in ms from the latest lap or split (with
// ennuste 2 the speed of the last stretch); keeps the measured speed in
// Nopeus. 0 when there is nothing to go by or no speed above 0.
std::int32_t Arvioi_Loppuaika(std::int16_t karsina, std::int16_t sarja);
