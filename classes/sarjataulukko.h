// Operations on the class table `sarjat`: creating, finding, naming,
// deleting and checking classes, the display order and a few queries.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Kilpailija;

// Creates a class from the model class (record 0 when the model is outside
// the table) with the code (blanks around it dropped, then 8 characters read)
// at the order position (below 1: after the last class). The new index, or -1
// (table full, unusable or empty code).
int Perusta_Sarja(int malli, const char* koodi, int jarjestys);

// The class in use with the code, skipping `ohitettava` (below 1: none); 0 when
// none, -1 when a class to skip is given and the code does not begin with a
// letter, -2 for an empty code.
int Etsi_Sarja_Tunnuksella(int ohitettava, const char* koodi);

// Builds the class's name from the code into `Classname`; the length. The
// code is read up to its NUL, at most 40 bytes (a leg class gives its relay's name).
int Muodosta_Sarjan_Nimi(int sarja, const char* koodi, int otsikot);

// Deletes the class (and the leg classes of a relay). The class index or 0
// on success; -1 bad index, -2 open in the sheet, -3 on the timing screen,
// -4/-5 declined, -6 competitors left.
int Poista_Sarja(int sarja, int kysy, int verkosta);
// Deletes the class's competitors; the number removed, or negative as above.
int Poista_Sarjan_Kilpailijat(int sarja, int kysy, unsigned laheta);
// Releases an empty class slot; the index, -1 bad index, -6 competitors left.
int Vapauta_Sarja(int sarja);

// Recounts and repairs the whole table under `tietolukko`; 0.
int Tarkista_Sarjataulukko();
// The indicator light "-XX-" while a restricted class is in use; -1 none.
extern int rajatun_sarjan_valo;
// Gives the classes in use the display order 1, 2, ...; their count + 1, or -1.
int Numeroi_Sarjajarjestys();
// Recounts laps and penalties of every competitor; the number recounted.
int Laske_Kierrokset_Ja_Sakot();

// Leg classes of the class's relay group by leg number (0xFFFF = none);
// the highest leg number seen, 0 without a relay group.
int Keraa_Osuussarjat(int sarja, std::uint16_t* osuudet, int pituus);
// Classes of the class's class group in class order, ended by 0xFFFF; the
// count. The list holds at most pituus entries with its end mark (pituus
// below 1: room for every class of the table).
int Keraa_Sarjaryhman_Sarjat(int sarja, std::uint16_t* sarjalista, int pituus = 0);
// The class whose first start is the latest (the lower index on a tie).
int Viimeksi_Alkava_Sarja();

// "A=%08X B=%08X C=" and the eight bytes of words C and D; the length.
int Sarjan_Liput_Tekstina(int sarja, char* puskuri);
// The status word as "%08X"; the length.
int Kilpailijan_Liput_Tekstina(const Kilpailija* kilpailija, char* puskuri);

// Takes a leg class out of its relay; the number of competitor records
// changed, 0 without relay group, -1 bad index, -2 not a leg class.
int Irrota_Osuussarja(int sarja);
// Removes a competitor from a virtual class's members; the slot or -1.
int Poista_Lisasarjasta(int sarja, int karsina);

// Class codes become INI section names and parts of file names. 0 when the
// code can be used; otherwise -1 after a message box (when nayta is set).
int Tarkista_Tunnuksen_Merkit(const char* koodi, int nayta);
// Changes the class's code: drops the blanks around it, checks the characters
// and that no other class has it, stores it in upper case and moves the
// class's comments. The class index; -1 bad index or unusable characters, -2
// empty code (or not beginning with a letter), -3 taken.
int Vaihda_Sarjan_Tunnus(int sarja, const char* koodi);
