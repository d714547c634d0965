#include "transponders/emt_tiedosto.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/types.h"
#include "racedata/koodit.h"
#include "racedata/turvatallennus.h"
#include "transponders/emitkortit.h"

namespace {

constexpr std::int32_t SUURIN_KORTTI = 0xFFFFFF;  // 24 bits

bool EMT_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]) {
  polku[0] = '\0';
  if (kisatiedosto == nullptr) return false;
  Vaihda_Polun_Nimi_Paate(kisatiedosto, polku, nullptr, ".EMT");
  return polku[0] != '\0';
}

void Lisaa_Kortti(std::string& sisalto, const Emitkortti& kortti) {
  char pala[32];
  std::snprintf(pala, sizeof pala, "E;%d", static_cast<int>(kortti.numero));
  sisalto += pala;
  for (int i = 0; i < EMIT_LEIMOJA; ++i) {
    const Emitleima& l = kortti.leimat[i];
    // Position 0 is the card's zero and may be empty; later an empty punch ends the card.
    if (i > 0 && l.koodi == 0 && l.aika == 0) break;
    std::snprintf(pala, sizeof pala, "; %d,%d", static_cast<int>(l.koodi), static_cast<int>(l.aika));
    sisalto += pala;
  }
  sisalto += '\n';
}

// A number at p; false when none or outside [pienin, suurin].
bool Luku(const char* p, long pienin, long suurin, long& arvo, const char** loppu) {
  char* e = nullptr;
  errno = 0;
  const long v = std::strtol(p, &e, 10);
  if (e == p || errno != 0 || v < pienin || v > suurin) return false;
  arvo = v;
  if (loppu != nullptr) *loppu = e;
  return true;
}

// The card of one line; false when the line is not a card line.
bool Lue_Rivi(const std::string& rivi, Emitkortti& kortti) {
  if (rivi.size() < 10 || rivi.compare(0, 2, "E;") != 0) return false;
  const char* p = rivi.c_str() + 2;
  long numero = 0;
  if (!Luku(p, 1, SUURIN_KORTTI, numero, &p)) return false;
  std::memset(&kortti, 0, sizeof kortti);
  kortti.numero = static_cast<std::int32_t>(numero);
  for (int i = 0; i < EMIT_LEIMOJA; ++i) {
    p = std::strchr(p, ';');
    if (p == nullptr) break;
    long koodi = 0;
    if (!Luku(p + 1, 0, 255, koodi, &p)) break;
    p = std::strchr(p, ',');
    if (p == nullptr) break;
    long aika = 0;
    if (!Luku(p + 1, 0, 65535, aika, &p)) break;
    kortti.leimat[i].koodi = static_cast<std::uint8_t>(koodi);
    kortti.leimat[i].aika = static_cast<std::uint16_t>(aika);
    if (aika == 0 && koodi > 0) break;
  }
  return true;
}

}  // namespace

int Talleta_EMT_Tiedosto(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!EMT_Polku(kisatiedosto, polku)) return EMT_EI_ONNISTUNUT;
  std::string sisalto;
  int maara = 0;
  for (const std::int32_t numero : Emitkorttien_Numerot()) {
    Emitkortti kortti;
    if (!Kopioi_Emitkortti(numero, &kortti)) continue;  // emptied meanwhile
    Lisaa_Kortti(sisalto, kortti);
    ++maara;
  }
  if (maara == 0) {
    DeleteFile(polku);
    return EMT_EI_KORTTEJA;
  }
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return EMT_EI_ONNISTUNUT;
  tiedosto.Kirjoita(sisalto.data(), sisalto.size());
  return tiedosto.Valmis() ? maara - 1 : EMT_EI_ONNISTUNUT;
}

int Lue_EMT_Tiedosto(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!EMT_Polku(kisatiedosto, polku)) return 0;
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) return 0;
  // Whole lines, however long: a card of 50 punches is over 500 characters.
  std::vector<Emitkortti> luetut;
  std::string rivi;
  bool loppu = false;
  while (!loppu) {
    rivi.clear();
    int c;
    while ((c = std::fgetc(tiedosto)) != EOF && c != '\n') rivi += static_cast<char>(c);
    loppu = c == EOF;
    if (!rivi.empty() && rivi.back() == '\r') rivi.pop_back();
    Emitkortti kortti;
    if (Lue_Rivi(rivi, kortti)) luetut.push_back(kortti);
  }
  std::fclose(tiedosto);
  // The file is newest first and a new card goes to the head of the list:
  // stored from the last line, the list keeps the file's order.
  for (auto k = luetut.rbegin(); k != luetut.rend(); ++k) {
    if (!Talleta_Emitkortti(*k)) return EMT_EI_MUISTIA;
  }
  return static_cast<int>(luetut.size());
}
