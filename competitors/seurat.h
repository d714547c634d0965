// Clubs: the race keeps no club table, a club is the text of the
// competitors' Clubname, cut at its first control character and stripped of
// trailing blanks, compared byte for byte. Collections write competitor
// slots into the caller's array (room for the slots in use + 2), ended by -1;
// the result is the count.
#pragma once
#include <cstdint>
#include <string_view>

struct Kilpailija;

// The record's club as the collections compare it (a view into its Clubname).
std::string_view Kilpailijan_Seura(const Kilpailija& kilpailija);

// One representative per club (its lowest slot), over classes not marked
// "Rajattu sarja".
int Seurojen_Edustajat(std::int16_t* lista);
// One representative per club over the classes whose bit is set; with
// `vain_lopulliset` only competitors with a final result, with
// `vain_valilliset` only clubs whose name holds a blank, with
// `vahintaan_kaksi` clubs of fewer than 2 characters passed over.
int Seurojen_Edustajat_Sarjoista(std::int16_t* lista, const unsigned char* sarjabitit, int vain_lopulliset,
                                 int vain_valilliset, int vahintaan_kaksi);
// Every competitor of the club (a NUL-terminated text) in slot order, or
// sorted by the order code (0 slot order, 7 result or points, 20 and 23
// first name, others start time).
int Keraa_Seuran_Kilpailijat(std::int16_t* lista, const char* seura, int jarjestys);
// The club's (a 36-character field) competitors of the classes whose bit is
// set; order 0 slot order, 7 result or points, 23 first name, others start time.
int Keraa_Seuran_Kilpailijat_Sarjoista(std::int16_t* lista, const char* seura, const unsigned char* sarjabitit,
                                       int jarjestys, int vain_lopulliset);
// Every competitor of a class not marked "Rajattu sarja", by country code and club.
int Kaikki_Kilpailijat_Seurajarjestyksessa(std::int16_t* lista);

// The club name (a field of `leveys` characters) shortened word by word for
// narrow columns into `teksti` (leveys + 1 bytes, NUL-terminated); its length.
int Lyhenna_Seuran_Nimi(const char* kentta, int leveys, char* teksti);

// The two texts (NUL-terminated, at most a club field's 36 bytes read) name
// the same club by the rule above.
bool Sama_Seura(const char* a, const char* b);
