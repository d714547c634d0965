// New rows of the on-screen time list and assigning rows to competitors.
// User-interface thread only, as the list itself: the intake hands device
// events over to it.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Ruutuaika;

// Adds a device time as a row of the time list: to the competitor (-1: into
// a row waiting for a time, or a new row), with its channel, result kind
// (not 0: the row is applied), code text (at most 18 characters kept) and
// registration time, and repaints the list. 0, or -1 when no row could be
// made.
int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi);

// The competitor slot that a time with the bib belongs to now, or -1; a
// competitor already on the list goes to *listattu (may be null).
int Etsi_Kilpailija_Ajalle(int numero, int* listattu);
// A typed bib into the first free row from the selected one on: 0; 16 when no
// competitor has the bib, -2 when only a listed one has it, 20 without a row.
int Lisaa_Nro_Riviin(int numero);
// A time with a bib (0 none) as a new row. A start-gate time goes to its
// starter; an unknown bib makes a competitor "U" in the [Maali] Autolisäys
// class; with [Oletus] Nroautomaatti the time is accepted at once. 0, 20
// without a row, or the result kind of acceptance.
int Lisaa_Uusi_Nro_Aika(std::int32_t aika, char kanava, int numero);
// A bib (1 or more) that no competitor has: competitor "U" with that bib in the class of
// [Maali] Autolisäys, announced to the other PCs. The slot, or -1 without
// such a class in use or when it could not be added.
int Lisaa_Tuntematon_Numero(int numero);
// A time without a bib (a start-gate time goes to its starter): 0, or 20
// when no row could be made.
int Lisaa_Uusi_Aika(std::int32_t aika, char kanava);
// Puts the competitor into the row at the selection; the row, null without one.
Ruutuaika* Lisaa_Kilpailija_Riviin(int karsina);
// Pairs a tag reading (registration time) of the competitor with the list:
// a free row near the reading's place takes it, else a new waiting row. The
// row, or null when the competitor already had a row (it keeps the earlier
// reading).
Ruutuaika* Kohdista_Tunnistus_Aikariviin(int karsina, std::int32_t lukuaika);
// Status of the bib's competitor from a key letter (C H K L P R U, either
// case): the slot; -1 no competitor, -2 only a listed one, 0 when the
// question of a relay team's DNS was cancelled.
int Aseta_Tila_Kirjaimella(char kirjain, int numero);

// Recording a row by hand for its competitor; the codes are those of the keys.
constexpr int KIRJAUS_LAHTO = 1;  // any code other than the four below is a start
constexpr int KIRJAUS_MAALI = 112;
constexpr int KIRJAUS_VALIAIKA = 115;
constexpr int KIRJAUS_KIERROS = 117;
constexpr int KIRJAUS_SAKKOKIERROS = 118;
// Peru_Aikarivin_Kirjaus: nothing was undone.
constexpr int EI_PERUTTU = 65535;

// Records row n for its competitor by the code. -1 when the row does not
// exist, is not in use, has no competitor or holds no time, or when the
// operator confirms an already applied row; TLAJI_KAYTTAJAN_TOIMENPIDE when
// the operator refused; otherwise the result kind. A channel outside the
// list of what the row is recorded as is asked about (Yes adds it to the
// list). A recorded row is applied with its kind.
int Kirjaa_Aikarivi(int n, int koodi);
// A split of the row's competitor, with the questions a human answers and
// the split-fitting dialog when the time fits no point by itself.
int Kirjaa_Valiaika_Kysyen(Ruutuaika* rivi, HWND ikkuna);
// Undoes the recording of the row by its kind; EI_PERUTTU when nothing was
// undone.
int Peru_Aikarivin_Kirjaus(Ruutuaika* rivi);

// The start channel: a printable channel that is [Lähtö]'s. A cleared start
// channel matches nothing, not even a time that carries no channel.
bool On_Lahtoportti(char kanava);
