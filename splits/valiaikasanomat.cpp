#include "splits/valiaikasanomat.h"

#include <string>

#include "network/verkkosanomat.h"

// The split-time messages are not built yet: the removal is only noted in
// the network placeholder's record, as "poisto <slot> <key> <type>".
int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi) {
  const std::string rivi = "poisto " + std::to_string(karsina) + " " + std::to_string(avain) + " " +
                           std::to_string(static_cast<int>(static_cast<unsigned char>(tyyppi)));
  verkkoon_jonotetut.push_back(rivi);
  return static_cast<int>(rivi.size());
}
