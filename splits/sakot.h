// Shooting misses ('B') and penalty loops ('G') of the competitors: counts,
// penalty time, penalty texts and the next shooting place.
#pragma once
#include <cstdint>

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
// has its misses, -4 the class is excluded.
int Kirjaa_Sakot_Numerolla(int numero, int ohilaukaukset);
