// Values the whole program shares: the working folder and settings file, the
// main window's handle, the clock offset, the shutdown event and the values
// the frame reads at start-up for every subsystem.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern HINSTANCE instanssi;
extern HWND paaikkuna;
extern char kansio[261];     // working folder with a final separator
extern char ini_polku[261];  // kansio + "Vantra.ini"
extern int paluukoodi;       // exit code; negative after a failed window creation
extern HANDLE sulkemistapahtuma;  // manual-reset; every worker thread ends when it is set
extern char ikkunaluokan_nimi[33];  // string resource 1
extern char ikkunan_otsikko[41];    // string resource 2
extern char kielisivu[128];         // INI section of printed labels ([Oletus] Kieli)

extern std::int32_t AIKAERO;  // ms added to the PC clock
extern int tanaan_vuosi, tanaan_kuukausi, tanaan_paiva;
extern double windows_versio;

// Display colours of the timing screen (0x00BBGGRR).
extern COLORREF palkin_vari, taustavari, valintavari, tekstivari;
// Per time channel (channel character - 32, or a number): text and background.
extern COLORREF kanavan_tekstivari[96];
extern COLORREF kanavan_taustavari[96];

// Field numbers 0-127 that XML record messages carry (most significant bit first).
extern unsigned char xml_kenttamaski[16];

// Start-once flags of the start services.
extern bool kellolaitteet_avattu;
// Device connections made, changed, stopped or restarted in this run: the
// close asks about them and saves the ports.
extern bool laitteet_kaytossa;
extern bool verkko_kaynnistetty;
extern bool online_listat_viritetty;

// Bars of the main window.
extern HWND tilarivi;
extern HWND tyokalurivi;
extern int tilarivin_viestilaskuri;  // countdown of the status bar's message part
extern int valitun_rivin_sivupaikka;  // selected row's position on the timing screen page
extern unsigned char kehyksen_optiot;  // bit 2: time events from readers forbidden
constexpr unsigned char TAPAHTUMAKIELTO_BITTI = 4;
// The command that toggles that ban (and rebuilds the toolbar, which shows it).
constexpr WORD KOMENTO_TAPAHTUMAKIELTO = 40476;

// Values only start-up reads.
extern int Seuraavakausikk, Edellinenkausikk;
extern unsigned short naytto_optiot;  // bit 0 surname first, bit 1 club with names
extern unsigned short kilpailijalistan_jarjestys;
extern int lahtovali_oletus, rinnakkain_oletus;
extern int hirvitulosmalli;  // 29 multi-line, 28 compact
extern int emit_koodien_maara;
extern unsigned char emit_koodit[9];
extern int seurannan_asetus;

// The one-second timer's competition clock of the latest tick, ms of day at whole seconds.
extern std::int32_t sekunnin_kisaaika;
// Change-counter marks: at the last save of any kind, and at the last save
// of the race file itself.
extern std::uint32_t valitalletettu_laskuri;
extern std::uint32_t talletettu_laskuri;
// Set while a race file is being received from another PC: no interim saves.
extern bool kisa_verkosta;
// The main window's command that makes the interim save.
constexpr WORD PIKATALLETUS_KOMENTO = 1027;

// The open PC_AIKA dialog (the race clock's offset), null when closed; the
// time intake sends it every device time.
extern HWND pcaikaikkuna;

// The current competitor of the timing screen and its class, as the last
// status-line command left them.
extern int nykyinen_kilpailija;       // slot; negative none
// The order code (Lajittele_Jarjestyskoodilla) the class lists of the draws and
// split times use: the one last chosen by sorting the competitor list; 26 (bib) at start.
extern std::int16_t listausjarjestys;
extern int nykyinen_numero;           // its bib
extern int nykyinen_osuus;            // its leg (Legno)
extern int nykyinen_sarja;            // the class shown
extern int nykyiset_valiaikapisteet;  // split points in use of that class (0 when the count is not usable)
