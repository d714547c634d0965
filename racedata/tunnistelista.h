// The tag-follow list: the competitors whose tags are searched after their
// start while [Oletus] Haku_Startanneista is on. Reader threads use it too.
#pragma once
#include <string>

#include "platform/types.h"

// 1 when the competitor is on the list, else 0.
int On_Tunnistelistassa(int karsina);
// Adds the competitor with copies of its two tags; a competitor already on
// the list has its copies taken anew. A released entry is reused before a new
// one is made. 0; 1 when the competitor has no tag; -1 when no memory.
int Lisaa_Tunnistelistaan(int karsina);
// Takes the competitor off the list; 0, or -1 when it was not on it.
int Poista_Tunnistelistasta(int karsina);
// Empties the list; its entries are kept for reuse.
void Tyhjenna_Tunnistelista();
// Frees the entries on the list (tapa 1 or 3) and the kept ones (2 or 3);
// how many were freed.
int Vapauta_Tunnistelista(int tapa);
// The competitor's entries take its tags as they are now (its codes were
// replaced); 1 when it was on the list, else 0.
int Paivita_Tunnistelistalla(int karsina);
// The competitor on the list whose first or second tag equals the packed
// 10-byte code; -1 none. With [Tunnisteet] Listavalinta the code is first
// turned into its bib by the tag-to-bib register: -2 when it is not there.
int Etsi_Tunnistelistalta(const unsigned char* tunniste);
// A competitor as a line of such lists: "%3d; " bib and the name's 32
// places; empty for a slot not in use.
std::string Kilpailijan_Listarivi(int karsina);
// Fills the list box of the window with the followed competitors ("%3d; "
// bib and name), item data the slot; how many were listed.
int Tayta_Tunnistelista_Listaan(HWND ikkuna, int lista);
