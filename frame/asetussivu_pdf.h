// Settings page "PDF tulostus": the printer, font, colours, margins, folder
// and club column of the start lists drawn into PDF files ([pdf_line]).
#pragma once

// Controls of the page.
enum : int {
  PDF_TULOSTIMET = 4101,
  PDF_KIRJASIN = 4102,
  PDF_KOKO = 4103,
  PDF_VAIHDA = 4104,
  PDF_PARILLINEN = 4105,
  PDF_PARITON = 4106,
  PDF_MARGINAALI = 4107,
  PDF_YLARIVI = 4108,
  PDF_KANSIO = 4109,
  PDF_SELAA = 4110,
  PDF_SEURA = 4111,
  PDF_MALLI = 4112,          // the frame of the sample rows
  PDF_PIIRRA_MALLI = 4113,   // internal: redraw the sample rows
};
