// Sprint and heat start lists drawn into a PDF file through the PDF printer
// of [pdf_line], independently of the ordinary print target.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Prints the start lists of the n classes (ended by a negative entry) in
// class display order into a PDF file it asks for. The number of competitor
// lines printed, or a negative code: -1 n below 1 or no memory, -2 printer
// dialog cancelled, -3 a line could not be drawn, -6 no device context, file
// not chosen or document not started, -7 a page could not be started, -8/-9
// a font could not be created. On every failure the started file is removed.
int Tulosta_Lahtolistat_Pdf(std::int16_t* sarjat_, int n);

// The steps, each with its code as above.
int Avaa_Pdf_Tulostin();
int Aseta_Pdf_Kirjasimet();
int Aloita_Pdf_Sivu();
int Lopeta_Pdf_Sivu();
void Sulje_Pdf_Tulostin();

// A row colour of [pdf_line] (hexadecimal text, "0x" allowed) as a colour value.
COLORREF Lue_Pdf_Vari(const char* avain, const char* oletus);

// What the PDF state holds now (tests look at it after a run).
struct Pdftilanne {
  int sivutila;       // -1 no document, 0 document, >= 1 a page open
  bool laite;         // a device context
  bool kirjasimet;    // either font
  bool laitetila;     // the device mode block
  bool jasenlista;    // the member list
};
Pdftilanne Pdf_Tilanne();
