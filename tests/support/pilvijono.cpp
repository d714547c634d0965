/*
 * Sets up the cloud export queue for tests: the sender is stopped before the queue is emptied and
 * rebuilt, and Pilvijono_Palauta has to follow to allow sending again.
 */
#include "support/pilvijono.h"

#include "network/pilvi.h"

namespace {
const char* const TAYTE = "<tayte/>";
}

static void Uusi_Jono(int paikkoja) {
  Pysayta_Pilvilahetys();
  Tyhjenna_Pilvijono(nullptr);
  pilvitila |= PILVITILA_HTTPS_VIENTI;
  pilviasetukset.Wait = 1;
  Alusta_Pilvijono(32, paikkoja);
}

void Pilvijono_Tyhja() { Uusi_Jono(128); }

void Pilvijono_Taynna() {
  Uusi_Jono(2);
  Jonota_Vantralle(30, 8, TAYTE);
}

std::vector<std::string> Pilveen_Jonotetut() {
  std::vector<std::string> sanomat;
  // The filler is recognised by its text alone, wherever it stands in the queue.
  for (const std::string& s : Pilvijonon_Sanomat())
    if (s != TAYTE) sanomat.push_back(s);
  return sanomat;
}

void Pilvijono_Palauta() {
  Pysayta_Pilvilahetys();
  Tyhjenna_Pilvijono(nullptr);
  pilvitila &= ~PILVITILA_HTTPS_VIENTI;
  pilviasetukset = Pilviasetukset{};
  Salli_Pilvilahetys();
}
