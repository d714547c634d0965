#include "timing/isokello.h"

#include <cstdint>
#include <mutex>


namespace {

// A ring of the latest finishers: -1 in a slot not yet written, both
// positions MAALIJONO after emptying. The count of entries not yet taken
// tells a full ring from an empty one, where the positions alone cannot.
constexpr int MAALIJONO = 32;
std::mutex maalijonolukko;
std::int16_t maalijono[MAALIJONO] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int kirjoituspaikka = MAALIJONO;
int lukupaikka = MAALIJONO;
int odottavia = 0;

int Seuraava(int paikka) { return paikka >= MAALIJONO - 1 ? 0 : paikka + 1; }

}  // namespace

void Alusta_Maalijono() {
  std::lock_guard<std::mutex> lukko(maalijonolukko);
  for (std::int16_t& paikka : maalijono) paikka = -1;
  kirjoituspaikka = MAALIJONO;
  lukupaikka = MAALIJONO;
  odottavia = 0;
}

int Lisaa_Maalijonoon(int karsina) {
  std::lock_guard<std::mutex> lukko(maalijonolukko);
  kirjoituspaikka = Seuraava(kirjoituspaikka);
  maalijono[kirjoituspaikka] = static_cast<std::int16_t>(karsina);
  // A full ring gives up its oldest waiting finisher, not all of them.
  if (odottavia == MAALIJONO)
    lukupaikka = Seuraava(lukupaikka);
  else
    ++odottavia;
  return kirjoituspaikka;
}

int Ota_Maalijonosta() {
  std::lock_guard<std::mutex> lukko(maalijonolukko);
  if (odottavia == 0) return -1;
  lukupaikka = Seuraava(lukupaikka);
  --odottavia;
  return maalijono[lukupaikka];
}

HWND kelloikkuna = nullptr;
unsigned char ulkoinen_naytto = 0;
std::int16_t nayttotaulun_portti = -1;
