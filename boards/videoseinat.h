// Video walls: up to eight walls, their frames and text boxes, and the wall
// definitions file grafiikat.ini.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int VIDEOSEINIA = 8;
constexpr int KEHYKSIA_ENINTAAN = 100;
constexpr int BOKSEJA_ENINTAAN = 200;
// Rows of a wall's competitor list; the list ends at 0xFFFF.
constexpr int SEINAN_RIVEJA = 30;
constexpr std::uint16_t SEINALISTAN_LOPPU = 0xFFFF;

// One wall.
struct Videoseina {
  HWND ikkuna;          // display window, null while closed
  HBRUSH tausta;        // brush with which the drawings clear the window
  std::int32_t vasen, yla, oikea, ala;
  std::int32_t rivien_ajat[SEINAN_RIVEJA + 1];  // ms, filled by the ranking
  std::int32_t vertailuaika;                    // leader's time at the wall's place
  std::int32_t juokseva_aika;                   // running time of the current competitor
  std::uint16_t kilpailijat[SEINAN_RIVEJA + 1]; // slots; SEINALISTAN_LOPPU ends
  std::int16_t kilpailija;                      // the competitor followed, -1 none
  std::int16_t sarja;
  std::int16_t ensimmainen_sija;                // rank of the first listed
  std::int16_t Paikka;                          // 0 start, split number, 4000 finish
  std::int16_t Algoritmi;
  std::int16_t rivit;                           // largest Toistot of the frames
  std::int16_t Timer;                           // s
  std::int16_t Parametri;
  std::int16_t ensimmainen_kehys;               // index in kehykset, -1 none
  std::int16_t kehyslaskuri;                    // frames numbered so far
  char Nimi[31];
  std::uint8_t liput;                           // bit 7: a frame has flag 128; bit 6: flag 64; 0-5 the desk's
  // Run-time values of the control desk.
  std::int32_t aikamerkki;
  std::int32_t muutoslaskuri;
};
constexpr std::uint8_t SEINA_AIKAKEHYS = 1u << 7;
constexpr std::uint8_t SEINA_KAANTYVA = 1u << 6;

// One frame of a wall: one graphic whose row of boxes may repeat downwards.
struct Kehys {
  HFONT fontti;  // null until the display window or the editor makes it
  std::int32_t vasen, yla, oikea, ala;  // one row, inside the wall
  std::int16_t seuraava;      // next frame of the wall, -1 ends
  std::int16_t seina;         // owning wall, -1 after deletion
  std::int16_t numero;        // 1, 2, ... in the wall
  std::int16_t Merkki;
  std::int16_t Rivivali;
  std::int16_t Bold;          // weight / 100
  std::int16_t Toistot;
  std::int16_t ensimmainen_boksi;  // index in boxit, -1 none
  std::int16_t Osuus;
  std::uint8_t Flags;
  std::uint8_t tarkkuus;      // '=' s, '>' tenths, '?' hundredths, '@' thousandths
  char Font[31];
  char osio[16];              // file section of the frame
  char Nimi[32];
};
constexpr std::uint8_t KEHYS_LASKEE_AIKAA = 128;
constexpr std::uint8_t KEHYS_KAANTYVA = 64;
constexpr std::uint8_t KEHYS_LYHYT_NIMI = 32;
constexpr std::uint8_t KEHYS_SEURAN_LYHENNE = 16;
constexpr std::uint8_t KEHYS_OSUUS = 8;

// One text box of a frame.
struct Boxi {
  char* oma_teksti;           // fixed text of field 199, owned; null otherwise
  std::uint32_t tausta;       // 0x00BBGGRR
  std::uint32_t teksti;
  std::int32_t x, y, oikea, ala;  // relative to the frame's top left corner
  std::int16_t kentta;        // field number; 199 = fixed text
  std::int16_t seuraava;      // next box of the frame, -1 ends
  std::int16_t kehys;         // owning frame; -1 = free slot
  char tasaus;                // 'L', 'M' or 'R' ('K', 'O' accepted by the fitting)
  std::uint8_t optiot;
};
constexpr int VAKIOTEKSTI_KENTTA = 199;
constexpr std::uint8_t BOKSI_ETAPIN_AIKANA = 1u << 0;
constexpr std::uint8_t BOKSI_OHITUSHETKI = 1u << 1;
constexpr std::uint8_t BOKSI_SIJA = 1u << 2;
constexpr std::uint8_t BOKSI_ERO = 1u << 3;

extern Videoseina videoseinat[VIDEOSEINIA];
extern Kehys* kehykset[KEHYKSIA_ENINTAAN];
extern int kehyksia;
extern Boxi* boxit[BOKSEJA_ENINTAAN];
extern int bokseja;
// Template of new boxes and the editor's undo copies.
extern Boxi* boximalli;
extern Kehys* kehysmalli;
// The wall the editor works on, -1 none.
extern int muokattava_seina;

// What a wall does: {code, text}, ended by code 0.
struct Seinaalgoritmi {
  int koodi;
  const char* teksti;
};
extern const Seinaalgoritmi seinaalgoritmit[];

// 0, or -1 when memory is short. Once at start-up.
int Alusta_Videoseinat();
// 0. Once at shutdown.
int Vapauta_Videoseinat();
// Frames created for the wall; 0 when its section has no Nimi. The wall's
// earlier frames and boxes are given up first.
int Lue_Videoseina(int seina, const char* polku);
// The first box key not read (boxes read + 1); -1 for a frame not in use or
// one whose Nimi is shorter than 3 characters.
int Lue_Kehys(int seina, int kehys, const char* polku);
// Frames written (one without a section name is left out); -1 when the file
// could not be written or a frame's section is a wall's or [Oletus] (the
// error is the last error).
int Kirjoita_Videoseina(int seina, const char* polku);
// Boxes written (a frame without boxes gets a line that ends its list, so that
// it does not read back with the default box); -1 for a frame not in use, no
// section name, a wall's or the [Oletus] section, or a failed write.
int Kirjoita_Kehys(int seina, int kehys, const char* polku, const char* osio);
// New index, -1 when memory or the table is short.
int Uusi_Kehys(int seina, int lahde);
int Uusi_Boxi(int kehys);
// Walking a wall's frames and a frame's boxes in list order: the index when
// it is a slot in use of that wall (frame), else -1. `askeleet` starts at 0
// and counts the steps, so that a broken or looping list ends at the table size.
int Seuraava_Kehys(int k, int seina, int& askeleet);
int Seuraava_Boksi(int b, int kehys, int& askeleet);
// Total height; the rectangle gets the extent of the frame's boxes.
int Kehyksen_Korkeus(int kehys, RECT* alue);
// Largest Toistot of the wall's frames; fits the wall's width and height.
int Laske_Seinan_Koko(int seina);

// ---- Drawing ----------------------------------------------------------------
int Piirra_Videoseina(int seina, int merkitty, int listan_pituus);
int Piirra_Saapuja(int seina, int kilpailija, int paikka, int johtajan_aika, int oma_aika, int sija);
int Piirra_Ammuntaseina(int seina, int paikka, int johtajan_aika, int rivit);
int Paivita_Ammuntalaatikot(int seina, int paikka, int johtajan_aika, int rivit);
int Piirra_Paikan_Tapahtumat(int seina, int paikka);
int Tayta_Seinan_Tulokset(int seina, int kilpailija, int yksittainen, HWND lista);
int Valitse_Odotettava(HWND lista, int seina);
int Piirra_Laukaukset(HDC dc, int x, int y, int koko, int kilpailija, const Boxi* boksi);
int Ammunta_Aika_Tekstiksi(int kilpailija, char* teksti, int tarkkuus);
int Patruunat_Tekstiksi(int kilpailija, char* teksti);
// Fits the text (changed in place) to the width: {x offset, height} into
// siirto; the new length.
struct Tekstin_Sovitus {
  int x;
  int korkeus;
};
int Sovita_Teksti_Leveyteen(HDC dc, char* teksti, int pituus, int leveys, char tasaus, Tekstin_Sovitus* siirto);
void Piirra_Suorakaide(HDC dc, const RECT* alue, COLORREF vari, int kynan_leveys);
