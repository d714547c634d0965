// Shooting misses ('B') and penalty loops ('G') of the competitors: counts,
// penalty time, penalty texts and the next shooting place.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Kilpailija;
struct Sarja;

std::uint16_t Sakkojen_Summa(int karsina);
// Penalty loops done up to the key (all with 0 or below).
int Kierretyt_Sakkokierrokset(int karsina, int avain);
// The count at exactly the key: 0 found, -1 none (count -1).
int Anna_Sakot_Paikalla(int karsina, std::int32_t avain, int* maara);
// Misses (-1 none) and loops per shooting place; the loops counted.
int Sakot_Ja_Kierrokset_Paikoittain(const Kilpailija* k, int* ohilaukaukset, int* kierrokset);
// Penalty ms of places 0..indeksi; the misses out.
std::int32_t Sakkoaika_Paikoille(int karsina, int indeksi, int* ohilaukaukset);

// The index of the last shooting place at or before the distance (the finish,
// MAALIMATKA, covers them all and is given back as is); -1 when the first lies beyond it.
int Viimeinen_Ampumapaikka(const Sarja& s, std::int32_t matka);
// Penalty texts are cut to this length; the text buffer holds one more.
constexpr int SAKKOERITTELY_ENINTAAN = 127;
// Penalty texts such as 1+0+2=3; the length, 0 for other classes, -1 without a table.
int Sakkoerittely(const Kilpailija* k, char* teksti, int indeksi, int yhteensa);
int Joukkueen_Sakkoerittely(const Kilpailija* k, char* teksti, std::int32_t avain);

// The first shooting place without a record of the type: -1 all have one, -2 no places.
int Ensimmainen_Puuttuva_Ampumapaikka(int karsina, char tyyppi);
// Place << 16 | competitor for shooting by bib; 0x1FFFF none.
int Seuraava_Ammuntapaikka_Numerolla(int numero);
// Stores the misses of a finished series as the 'B' record of the bib's next
// shooting place without one (as Seuraava_Ammuntapaikka_Numerolla finds the
// competitor), sets Penalties_got and announces the record. The competitor
// slot; -1 its class has no places, -2 no such bib, -3 every place already
// has its misses, -4 the class is excluded, -5 a negative count (refused).
int Kirjaa_Sakot_Numerolla(int numero, int ohilaukaukset);

// Of the controls ensimmainen_id + i for the ascending distances matkat[i],
// enables those at a shooting place of the class and disables the rest. The
// places looked at; -1 when the class has no shooting-place table.
int Salli_Ammuntapaikkojen_Kentat(HWND dialogi, int sarja, int ensimmainen_id, const std::int32_t* matkat,
                                  int pituus);
// The list of the class's shooting places ("  2.500, Sakko=1:00  P ", item
// data the index); the chosen place is selected and its code letter goes to
// the text control. The number listed; 0 for a class without places.
int Tayta_Ammuntapaikkalista(HWND dialogi, int valinta, int sarja, int lista_id, int teksti_id);
// The competitor's misses ('B' or, with the loops done, 'T') and penalty
// loops ('G') in list order; the distance for the next loop out. The index of
// the current place; -1 without time records; -2 without a shooting-place table.
int Tayta_Sakkorivit(HWND dialogi, int lista_id, int karsina, std::int32_t* matka);
