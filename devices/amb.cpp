// MyLaps AMB: the decoder's lines decoded, passings handed to the tag intake.
#include "devices/amb.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/amb_rivi.h"
#include "devices/kellolaitteet.h"
#include "platform/system.h"
#include "platform/window.h"
#include "timing/kisakello.h"
#include "transponders/lukijasaikeet.h"

namespace {

constexpr std::int32_t VUOROKAUSI = 86400000;

bool Erotin(char c) { return c == '\t' || c == ',' || c == ';'; }

}  // namespace

Amb_Kentat Jaa_AMB_Rivi(const char* rivi, int pituus) {
  Amb_Kentat k;
  if (rivi == nullptr || pituus < 1) return k;
  int i = 0;
  // Empty fields between separators are no tokens, as the decoder's lines
  // never have them.
  while (i < pituus && rivi[i] != 0 && k.maara < AMB_KENTTIA) {
    while (i < pituus && rivi[i] != 0 && Erotin(rivi[i])) ++i;
    const int alku = i;
    while (i < pituus && rivi[i] != 0 && !Erotin(rivi[i])) ++i;
    if (i > alku) k.kentat[k.maara++] = std::string_view(rivi + alku, static_cast<std::size_t>(i - alku));
  }
  return k;
}

std::int32_t AMB_Sekunnit_Millisekunneiksi(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\r')) ++i;
  bool miinus = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) miinus = s[i++] == '-';
  // Read as decimal digits, not through a double: 45296.123 must not become
  // 45296122 ms. Whole seconds are kept within the day as they come.
  long long sekunnit = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) sekunnit = (sekunnit * 10 + (s[i] - '0')) % 86400;
  int ms = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (int d = 0; d < 3; ++d, ++i) ms = ms * 10 + (i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0);
  }
  const auto aika = static_cast<std::int32_t>((sekunnit * 1000 + ms) % VUOROKAUSI);
  return miinus ? -aika : aika;
}

int AMB_Luku(std::string_view s) {
  const std::string teksti(s);
  return std::atoi(teksti.c_str());
}

int Pura_AMB_Rivi(const char* rivi, int pituus, char* koodi, std::size_t koko, std::int32_t* aika, int* laite) {
  const Amb_Kentat k = Jaa_AMB_Rivi(rivi, pituus);
  if (k.maara == 0) return -1;
  if (k.kentat[0][0] != '@') return 0;
  if (k.maara > 1 && laite != nullptr) *laite = AMB_Luku(k.kentat[1]) & 0xFF;
  // Field 2, the sequence number, is not used here.
  if (k.maara < 4 || koodi == nullptr || k.kentat[3].size() >= koko) return 0;
  std::memcpy(koodi, k.kentat[3].data(), k.kentat[3].size());
  koodi[k.kentat[3].size()] = 0;
  if (k.maara < 5) return 1;
  if (aika != nullptr) *aika = AMB_Sekunnit_Millisekunneiksi(k.kentat[4]);
  return 2;
}

int Kasittele_AMB_Rivi(int portti, int pituus) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  if (l.puskuri == nullptr || pituus < 1 || static_cast<std::uint32_t>(pituus) > l.kapasiteetti) return 0;
  char koodi[AMB_KOODI] = "";
  std::int32_t aika = -1;
  int laite = 0;
  if (Pura_AMB_Rivi(l.puskuri, pituus, koodi, sizeof koodi, &aika, &laite) < 2 || aika < 0) return 0;
  l.ViimeksiSaatuAika = aika;
  if (!koodi[0]) return 0;
  // An entry dialog collecting codes takes the code whatever the time.
  if (!IsWindow(tunnisteikkuna)) {
    const bool pc_aika = (l.LiputB & LAITE_B_TUNNISTEAIKAPC) != 0;
    if ((pc_aika ? static_cast<std::int32_t>(l.sanomaaika.load()) : aika) <= 0) return 0;
  }
  Luovuta_Ohitus(koodi, aika, Koodin_Aikakanava(laite), portti, nullptr, OHITUS_EI_VIIMEISINTA);
  return 0;
}

std::int32_t AMB_Asetettava_Sekunti() {
  const std::int32_t ms = Lue_Kisakello('@') % 1000;
  if (ms < 980) Odota_Kisakellolla(static_cast<DWORD>(990 - ms));
  // After 23:59:59 the next second is 0, not 86400.
  return (Lue_Kisakello('@') / 1000 + 1) % 86400;
}
