// General settings loaded from and saved to Vantra.ini. Each setting is a
// program-wide value named after its INI key; where a key name occurs in
// several sections the section comes first (Maali_Portti, Lahto_Portti).
// Precisions are held as codes: '=' seconds, '>' tenths, '?' hundredths,
// '@' thousandths. Flags hold 0 or 1. Times are milliseconds.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Set while the settings equal the file; cleared by whatever changes one.
extern int asetukset_tallessa;

// ---- [Oletus] sounds, counters and general switches -------------------------------
extern std::int16_t Piip;         // Hz of a received time event
extern std::int16_t Piip_kesto;   // ms
// [Oletus] Beep (the plain name is the system's sound call): Hz of a
// completed class and other alarms.
extern std::uint16_t Beep_taajuus;
extern std::int16_t Beep_kesto;   // ms
extern std::int16_t Varanumerot;  // spare bibs between classes
extern int FotoFinish;            // ms: closer finishes are left to the photo-finish camera
extern unsigned char Juokseva_laskuri;
extern unsigned char Vekkien_siivous;
extern unsigned char Parhaat_ajat;
// aikamerkki (decimal mark of the compact colon form) is declared in racedata/ajat.h.

// ---- [Oletus] device settings ------------------------------------------------------
// The device defaults `oletuslaite` (the settings of times that arrive without
// a port) are declared with the device ports in devices/kellolaitteet.h.

extern char Pilveen[10];   // channels forwarded to the other PCs (not terminated when full)
extern char Suodatus[10];  // channels not processed on this PC
extern unsigned char nronkaytto;
extern unsigned char Numeroaika;
extern std::int16_t Apu_F1;  // keypad key acting as F1: 106, 107, 109, 111 or 0
extern std::int16_t Apu_F4;

// ---- [Oletus] tags ----------------------------------------------------------------
extern unsigned char Haku_Startanneista;
extern std::uint8_t Emitlaskenta;
extern unsigned char Tunnistinetunollat;

// ---- [Oletus] keyed times ---------------------------------------------------------
extern char Taputtelukanava;
extern unsigned char Taputteluautomaatti;
extern unsigned char Taputteluaika;
extern unsigned char Taputteluvalinaytto;
extern unsigned char Taputtelumaalinaytto;
extern unsigned char Taputteluvirhe;

// ---- [Oletus] follow displays -------------------------------------------------------
extern unsigned char maalilista;
extern unsigned char maaliseura;
extern unsigned char maalierittely;
extern unsigned char valiseura;
extern unsigned char refaika;
extern int ennuste;  // 0 none, 1 average speed, 2 last speed

// ---- [Maali] --------------------------------------------------------------------
extern std::int16_t Autolisays;  // class for unknown bibs, -1 none
extern char Tarkkuus;
extern char Seurantatarkkuus;
extern char Vasensaraketarkkuus;
extern char Maali_Tulostustarkkuus;
extern char Seurat_Tulostustarkkuus;  // [Seurat]: the last link of the precision chain
extern int Talletus;                  // unsaved changes above this make an interim save
extern int Maali_Seuranta;            // s
extern int maalinaytto_min;           // ms
extern int maalinaytto_max;           // ms
extern char nayton_tunnus;
extern int Maali_Parhaat;
extern char Maali_Portti[10];
extern char HALYT[8];

// ---- [Lähtö] ---------------------------------------------------------------------
extern char Lahto_Portti;
extern int Fisraja;        // ms (the file holds tenths)
extern int Tarkistusraja;  // ms (the file holds seconds)
extern unsigned char Autokuittaus;
extern unsigned char Piilokuittaus;
extern unsigned char Autopois;
extern std::uint8_t Karsinat;
extern std::uint8_t Ratoja;
extern int Lahto_Seuranta;  // s
extern int Lahto_Odotus;    // s

// ---- Photocells, split points and the tag list -------------------------------------
extern char Valokenno_Portti[4];
extern unsigned char Autosovitus;
extern int Ennen;    // ms
extern int Jalkeen;  // ms
extern int Valiaika_Parhaat;
extern char Valiaikakohta_Portti[48];
// [Tunnisteet] Listavalinta: tags are looked up in the tag list (written by its page).
extern int tunnisteiden_listavalinta;

// [Tulostus] autokopiot: printouts made when a class is complete.
extern std::int16_t autokopiot;
// [Tulostus] Bonusvajat: the time credit is added to running and split times.
extern unsigned char Bonusvajat;

// Channel lists and other text settings that reader threads read while the
// settings sheet writes them: written whole under a small lock, read as a copy
// under the same lock, so a reader never sees half a list.
void Julkaise_Asetusteksti(char* asetus, const char* uusi, int n);
void Kopioi_Asetusteksti(char* kopio, const char* asetus, int n);

// Precision code of a number in the file: below 10 '=', 10-11 '>', 12-101
// '?', above '@'. The left column takes tenths up to 21.
char Tarkkuus_Luvusta(int luku, bool vasen_sarake = false);
// 1, 10, 100 or 1000.
int Tarkkuuden_Luku(char tarkkuus);

// A save of the settings: the writers below mark it failed when a write does not
// go through; the end flushes the file and tells whether every write went through.
void Aloita_Asetusten_Kirjoitus();
bool Paata_Asetusten_Kirjoitus();
// Tells the operator over the window that Vantra.ini could not be written.
void Ilmoita_Asetusten_Tallennusvirhe(HWND omistaja);
// Writers for the savers of the settings sections: a failed write marks the
// save in progress as failed.
void Kirjoita_Asetus(const char* osio, const char* avain, const char* arvo);
// An integer setting of Vantra.ini.
int Lue_Asetusluku(const char* osio, const char* avain, int oletus);
void Kirjoita_Asetusluku(const char* osio, const char* avain, long luku);
// The first character of a text setting.
char Lue_Asetusmerkki(const char* osio, const char* avain, const char* oletus);
// A channel field of n bytes: cleared, then at most n characters of the text (not terminated when full),
// published whole. tyhja_oletukseksi: an empty value gives the default too.
void Lue_Asetuskanavat(const char* osio, const char* avain, const char* oletus, char* kentta, int n,
                       bool tyhja_oletukseksi = false);
// Whole seconds ("m:ss", "h:mm:ss") as ms.
std::int32_t Lue_Asetusaika_Sekunteina(const char* osio, const char* avain, const char* oletus);
void Kirjoita_Asetuslippu(const char* osio, const char* avain, unsigned char lippu);  // "1" or "0"
void Kirjoita_Asetusmerkki(const char* osio, const char* avain, char merkki);
void Kirjoita_Asetuskanavat(const char* osio, const char* avain, const char* kentta, int n);
void Kirjoita_Asetusaika(const char* osio, const char* avain, std::int32_t aika, char tarkkuus);
