/*
 * Builds the title of the overall results by asking for the class heading with an extra word and
 * cutting "Karsinta" out of it, or by asking again without that word.
 */
#include "federation/kokonaistulosotsikko.h"

#include <cstring>
#include <algorithm>
#include <string>

#include "results/listatekstit.h"

int Kokonaistulosten_Otsikko(int sarja, char* puskuri) {
  char otsikko[240];
  Sarjan_Otsikkoteksti(otsikko, sarja, "Kokonaistulokset");
  const std::string teksti = otsikko;
  const std::size_t kohta = teksti.find("Karsinta");
  std::string tulos;
  if (kohta != std::string::npos) {
    std::string ennen = teksti.substr(0, kohta);
    while (!ennen.empty() && ennen.back() == ' ') ennen.pop_back();
    // The 8 is the length of "Karsinta": "M Karsinta X" is cut into "M" and "X" and joined as "M
    // X".
    std::string jalkeen = teksti.substr(kohta + 8);
    jalkeen.erase(0, jalkeen.find_first_not_of(' ') == std::string::npos ? jalkeen.size()
                                                                          : jalkeen.find_first_not_of(' '));
    tulos = ennen.empty() ? jalkeen : ennen + " " + jalkeen;
  } else {
    Sarjan_Otsikkoteksti(otsikko, sarja, "");
    tulos = otsikko;
  }
  // 199 characters and the NUL fill the 200 bytes the caller must give.
  tulos.resize(std::min<std::size_t>(tulos.size(), 199));
  std::memcpy(puskuri, tulos.c_str(), tulos.size() + 1);
  return static_cast<int>(tulos.size());
}
