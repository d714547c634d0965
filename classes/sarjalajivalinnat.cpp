/*
 * Keeps two check boxes and the grid of class boxes under them in step through the shared bits of
 * sarjalajien_valinta. On opening, the choice sets the boxes and then the grid; after a change,
 * the boxes are read into the choice and the grid is made again with the mask that follows from
 * it.
 */
#include "classes/sarjalajivalinnat.h"

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"

int Sarjalajien_Maski(int perusmaski) {
  // Bits are only added, so a kind already hidden by the base mask stays hidden whatever the check
  // boxes say.
  int maski = perusmaski;
  if ((sarjalajien_valinta & NAYTA_YKSILOSARJAT) == 0) maski |= SUODATIN_EI_YKSILOSARJOJA;
  if ((sarjalajien_valinta & NAYTA_JOUKKUEET) == 0) maski |= SUODATIN_EI_JOUKKUEITA | SUODATIN_EI_VIESTIJOUKKUEITA;
  return maski;
}

void Nayta_Sarjalajien_Valinta(HWND dialogi) {
  CheckDlgButton(dialogi, SVALINTA_YKSILOSARJAT,
                 (sarjalajien_valinta & NAYTA_YKSILOSARJAT) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, SVALINTA_JOUKKUEET, (sarjalajien_valinta & NAYTA_JOUKKUEET) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void Lue_Sarjalajien_Valinta(HWND dialogi) {
  // The whole value is written anew; no earlier bit of the choice survives.
  sarjalajien_valinta = (IsDlgButtonChecked(dialogi, SVALINTA_YKSILOSARJAT) == BST_CHECKED ? NAYTA_YKSILOSARJAT : 0) |
                        (IsDlgButtonChecked(dialogi, SVALINTA_JOUKKUEET) == BST_CHECKED ? NAYTA_JOUKKUEET : 0);
}

int Aseta_Yksilo_Joukkue_Valinnat(HWND dialogi, int sarakkeita, int enintaan, int valittu, int perusmaski) {
  // The template's placeholder gives the grid's place, size and font once.
  if (GetDlgItem(dialogi, SVALINTA_RUUDUT) != nullptr)
    Luo_Sarjojen_Valintaruudut(dialogi, SVALINTA_RUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Nayta_Sarjalajien_Valinta(dialogi);
  return Luo_Sarjojen_Valintaruudut(dialogi, SVALINTA_RUUDUT, Sarjalajien_Maski(perusmaski), sarakkeita, enintaan,
                                    valittu, nullptr);
}

int Lue_Yksilo_Joukkue_Valinnat(HWND dialogi, int sarakkeita, int enintaan, int valittu, int perusmaski) {
  // Must come first: the mask of the rebuild below is computed from the choice read here.
  Lue_Sarjalajien_Valinta(dialogi);
  // A box of every possible class: the grid may hold any of them.
  Luo_Sarjojen_Valintaruudut(dialogi, SVALINTA_RUUDUT, VALINTARUUDUT_POISTA, 0, Sarjojen_Maara() + 1, 0, nullptr);
  return Luo_Sarjojen_Valintaruudut(dialogi, SVALINTA_RUUDUT, Sarjalajien_Maski(perusmaski), sarakkeita, enintaan,
                                    valittu, nullptr);
}
