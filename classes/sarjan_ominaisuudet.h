// The class property sheet: twelve pages that edit one class, or the race
// header (record 0), in place. The frame keeps a copy of the record to undo
// the sheet or to find the fields that changed.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Sarja;

// What the sheet shares with its pages while it is open (it is modal, so
// there is one).
struct Ominaisuustila {
  std::int16_t sarja = -1;           // the class open in the sheet (0 = the header), -1 none
  std::int16_t aloitussivu = 0;      // page shown first; each page sets its own index when activated
  HWND tunnussivu = nullptr;         // the page "Tunnus" once created
  HWND valiaikasivu = nullptr;       // the page "Väliajat" once created
  HFONT kirjasin = nullptr;          // the sheet's font, for the split-point list
  bool valiaikasivu_taytetty = false;  // change notices of the split page count only once it is filled
};
extern Ominaisuustila ominaisuustila;
// The class open in the sheet (0 = the header), -1 none.
inline std::int16_t& ominaisuusarkin_sarja = ominaisuustila.sarja;

// The class open in the sheet, null when none; with otsikko_kay false also
// null for the race header (record 0).
Sarja* Arkin_Sarja(bool otsikko_kay = true);

// The flag word with the bit set or cleared (the record is packed: its flag
// words are handled by value).
inline std::uint32_t Lippu(std::uint32_t sana, std::uint32_t bitti, bool paalla) {
  return paalla ? sana | bitti : sana & ~bitti;
}

// Page indexes of the sheet.
enum : int {
  SIVU_TUNNUS = 0,
  SIVU_HIENOSAATO = 1,
  SIVU_MAKSUT = 2,
  SIVU_VIESTI = 3,
  SIVU_VALIAJAT = 4,
  SIVU_AMMUNTA = 5,
  SIVU_RATA = 6,
  SIVU_LAHTOAJAT = 7,
  SIVU_KIERROKSET = 8,
  SIVU_HIRVENHIIHTO = 9,
  SIVU_PISTEET = 10,
  SIVU_NOSTOT = 11,
  OMINAISUUSSIVUJA = 12,
};

// Shows the sheet of the class (0: the race header) modally. The class when
// its changes were confirmed (1 for the header), 0 when they were undone.
// With uusi_sarja set the class is sent whole to the other PCs at the end,
// otherwise only its changed fields.
std::uint16_t Sarjan_Ominaisuudet(HWND omistaja, std::int16_t sarja, std::uint8_t uusi_sarja);

// The popup menu "Ominaisuudet" of the class list at the screen point: 1 when
// handled (the command arrives at the dialog), 0 for a point outside the
// dialog's client area.
int Nayta_Ominaisuusvalikko(HWND dialogi, int x, int y);

// Moves the class to the display order `uusi` and shifts the classes between
// the old and the new place; the order the class has afterwards.
int Siirra_Sarjan_Jarjestykseen(std::int16_t sarja, std::int16_t uusi);

// The field numbers of the record's fields that differ from the copy, in the
// order the other PCs expect, ended by 65535 (at most 64 entries with the
// end mark). The number of fields.
int Muuttuneet_Kentat(int sarja, const void* kopio, std::uint16_t* kentat);

// A page of the open sheet is about to change another class than the
// sheet's: the sheet keeps that class as it is now (once per opening). Cancel
// puts it back; OK marks it changed and, while sharing is on, sends its
// changed fields. Outside the sheet, and for the sheet's own class, nothing.
void Muista_Muutettava_Sarja(int sarja);

// A page of the sheet met a class of another record type: asks whether the
// sport changes ("Vaihdetaanko", the caption names the page's sport). On
// Yes the class is set up for the family (the discipline first set to
// `alalaji`) and 1 is returned; on No the next sheet opens on "Tunnus", the
// sheet is ended and 0 is returned.
int Tarjoa_Lajin_Vaihto(HWND sivu, const char* otsikko, int laji, int alalaji);

// The pages of one record type ("Sakot", "Hirvenhiihto", "Kenttälajit") keep
// their sport's fields in the record's shared tail. A page marks itself
// filled with the record type it showed; its apply may write only while the
// class still has that type. A page never filled (the change of sport
// declined) or one whose class another page has since turned to another
// sport would write its controls over that sport's fields.
void Sivu_Taytetty(HWND sivu);
bool Sivu_Saa_Tallentaa(HWND sivu);

// The WM_NOTIFY answer of a page whose only notices are activation (fill)
// and apply (save, its result is the apply's answer); the page may always be
// left. Sets the dialog result and returns TRUE.
INT_PTR Sarjan_Sivun_Ilmoitus(HWND sivu, LPARAM lParam, void (*tayta)(HWND), LONG_PTR (*tallenna)(HWND));

// Registers the sheet's page templates and its popup menu.
void Rekisteroi_Ominaisuussivut();
