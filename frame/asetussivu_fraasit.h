// Settings page "Käännökset": which INI section holds the labels of printed
// lists ([Oletus] Kieli) and the texts of its label keys. Every change is
// written to Vantra.ini at once.
#pragma once

// Controls of the page.
enum : int {
  FRAASI_MUUTA = 1650,         // store the edited text
  FRAASI_POISTA = 1651,        // back to the built-in text
  FRAASI_VAIHDA = 1652,        // take the section in FRAASI_KIELI
  FRAASI_MUUTETTU = 2140,      // the text being edited
  FRAASI_LISTA = 2141,         // the current texts, item data = row of otsikkotaulu
  FRAASI_ALKUPERAINEN = 2142,  // the built-in text of the chosen label
  FRAASI_AVAIN = 2143,         // its key
  FRAASI_KIELI = 2144,         // the label sections
  FRAASI_VALITSE = 2145,       // internal: a line chosen in the list, handled once the click is over
};
