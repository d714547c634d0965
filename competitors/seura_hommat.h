// Club fees, packing lists and the district start list.
//
// Index buffers have room for the slots in use + 2 entries. Clubs are the
// clubs' representatives (classes marked "Rajattu sarja" give none) in club
// name order; a club's competitors are every competitor in a class whose
// club is the same. An entry owes its class's Fee, a late entry also its
// class's LateFee; a class with neither is a zero-fee class.
#pragma once
#include <cstdint>

#include "platform/types.h"

// SEURA_HOMMAT
INT_PTR DlgSeuraHommat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

constexpr int SH_SEURAT = 101;           // clubs, sorted
constexpr int SH_SEURA = 102;            // the club's name, 36
constexpr int SH_KILPAILIJAT = 103;      // the club's competitors, sorted
constexpr int SH_TILA = 104;             // status line
constexpr int SH_YHTEISLISTA = 105;      // "&Seurojen tiivis yhteislistaus"
constexpr int SH_TIIVIS = 106;           // "&Tämän seuran tiivis lista"
constexpr int SH_YHTEENVETO = 107;       // "Maksujen &Yhteenveto"
constexpr int SH_CSV = 108;              // "Maksurengas &CSV"
constexpr int SH_NOLLAT_POIS = 109;      // "Nollamaksurivit pois"
constexpr int SH_ERITTELY = 110;         // "Maksujen sarjaerittely"
constexpr int SH_OMA_SIVU = 111;         // "Seura omalle sivulleen"
constexpr int SH_VAHINTAAN = 112;        // lines per club at least
constexpr int SH_PUSSITUS = 113;         // "&Tee pussituslista"
constexpr int SH_PIIRIT = 114;           // district codes, sorted drop-down
constexpr int SH_PIIRIN_LISTA = 115;     // "&Piirin lähtölista"

// The club's (a NUL-terminated text) compact list on the print sink; the
// number of its competitors.
int Tulosta_Seuran_Tiivis_Lista(const char* seura, std::int16_t* lista);
// The packing lists of every club: its entry lines, at least `vahintaan`
// lines, with `erittely` its fees by class; with `oma_sivu` each club is a
// print job of its own; with `ilman_nollamaksuja` the entries of zero-fee
// classes are left out of the entry lines and fee rows. The number of clubs.
int Tulosta_Pussituslistat(std::int16_t* lista, int vahintaan, int oma_sivu, int erittely, int ilman_nollamaksuja);
// The fees of every club printed, `rivi` a line buffer of 150 columns; the
// total of the fees, 0.0 without clubs.
double Tulosta_Maksujen_Yhteenveto(char* rivi, int ilman_nollamaksuja, std::int16_t* lista);
// The fees per club by fee columns as a semicolon-separated file; the total
// of the fees, 0.0 without clubs (and no file), -1.0 when it cannot be written.
double Kirjoita_Maksurengas_Csv(const char* polku, std::int16_t* lista);
// The start list of the competitors whose country/district code begins with
// `koodi` (a code beginning with '-': those without a code), in start-time
// order, on the print sink; the number of lines printed.
int Tulosta_Piirin_Lahtolista(const char* koodi, std::int16_t* lista);
