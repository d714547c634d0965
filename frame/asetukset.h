// General settings loaded from and saved to Vantra.ini.
#pragma once

// Set while the settings equal the file; cleared by whatever changes one.
extern int asetukset_tallessa;
// [Tulostus] autokopiot: automatic printing of completed classes.
extern int autokopiot;
// [Tunnisteet] Listavalinta: the tag-to-bib list is in use.
extern int tunnisteiden_listavalinta;

int Lue_Asetukset();
