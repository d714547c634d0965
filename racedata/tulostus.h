// The print target, the print file and the printer choice.
#pragma once
#include <cstdio>

extern int tulostuskohde;      // 31 = none chosen, 0 = the print file
extern int Sivu;               // lines per sheet
extern int tulostusrivi;       // current line; 32767 = no sheet running
extern FILE* tulostustiedosto;  // open print file, or null
extern char rivinloppu[60];    // line-end bytes of the print file
extern int rivinlopun_pituus;
extern int tulostettuja_arkkeja;
// [Tulostus] Varoitukset: 1 = comments are printed in a warnings block at the
// end of a class, 0 = under each competitor.
extern int varoitukset;

constexpr unsigned PD_RETURNDEFAULT = 0x00000400;

int Vaihda_Tulostuskohde(int kohde);
int Palauta_Tulostuskohde();
void Nollaa_Tulostintila();
int Valitse_Kirjoitin(unsigned liput);
// The print sink: operation 1 prints the text as one line, 2 starts a sheet,
// 4 changes the page, 8 ends the printout; the new line number (32767 = no page open).
int Tulosta_Puskuri(int toiminto, char* teksti, int n);
