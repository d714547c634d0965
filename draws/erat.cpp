#include "draws/erat.h"

#include "frame/kehys.h"
#include "platform/prompt.h"
#include "racedata/kilpailija.h"

int Valitse_Lucky_Looserit(std::uint16_t, std::uint16_t, std::int16_t* lista, std::int32_t enintaan) {
  if (lista != nullptr && enintaan > 0) lista[0] = -1;
  return 0;
}

int Kopioi_Kilpailija_Sarjaan(int karsina, int sarja, int rata, int, int, int, int numero) {
  const Kilpailija* lahde = Kilpailija_Paikassa(karsina);
  if (lahde == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return -2;
  // Taken first: a deleted source slot may itself be the one reused.
  const Kilpailija kopio = *lahde;
  const std::int16_t uusi = Varaa_Kilpailijapaikka();
  if (uusi < 0) {
    MessageBox(paaikkuna, "Lisäysvirhe", "Virhe", MB_OK);
    return -2;
  }
  Kilpailija& k = *kilpailijat[uusi];
  k = kopio;
  k.Aikatietueet = nullptr;
  k.ClassID = static_cast<std::int16_t>(sarja);
  k.Bib = static_cast<std::int16_t>(numero);
  k.Lane = static_cast<std::uint8_t>(rata);
  ++sarjat[sarja].Athletes;
  Merkitse_Kilpailija_Muutetuksi(uusi);
  return uusi;
}
