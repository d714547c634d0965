// The program's own resources: string table, menus, the accelerator table and the toolbar's pictures.
#pragma once
#include "platform/menu.h"
#include "platform/resources.h"

// Registers the resources with the platform once; later calls do nothing.
void Rekisteroi_Resurssit();

// The tables themselves (registered by Rekisteroi_Resurssit).
extern const StringResource merkkijonotaulu[];
extern const int merkkijonoja;
extern const MenuResource tulos_valikko;        // "TULOS", the main menu
extern const MenuResource aikamenu_valikko;     // "AIKAMENU", over a time row
extern const MenuResource henkilomenu_valikko;  // "HENKILOMENU", over a row with a competitor
extern const MenuResource lukijamenu_valikko;   // "LUKIJAMENU", over a device light
extern const MenuResource livemenu_valikko;     // "LIVEMENU", over an online list's light
extern const MenuResource netlogmenu_valikko;   // "NETLOGMENU", over the network monitor
extern const MenuResource kisakellomenu_valikko;  // "KISAKELLOMENU", over the big clock
extern const AcceleratorResource barsdi_pikanappaimet;  // "BARSDI"
// The toolbar's picture strips: 434 while time events are forbidden, 700 while allowed.
inline constexpr int TYOKALURIVIN_KUVIA = 21;
inline constexpr int TYOKALURIVIN_KUVAN_LEVEYS = 18;
inline constexpr int TYOKALURIVIN_KUVAN_KORKEUS = 16;
extern const BitmapResource tyokalurivin_kuvat_kielletty;
extern const BitmapResource tyokalurivin_kuvat_sallittu;
