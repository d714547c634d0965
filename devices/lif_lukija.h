// Result files of the photo-finish camera (LIF) read from its folder.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/types.h"

// Errors of Lue_Lif_Tulokset.
constexpr int LIF_ATTRIBUUTTIVIRHE = -1;
constexpr int LIF_LIIAN_SUURI = -2;
constexpr int LIF_LUETTU = -3;  // "Käsitelty jo"
constexpr int LIF_EI_LOYDY = -4;
constexpr int LIF_MUISTIVIRHE = -5;
// A heat of results is a few kilobytes; anything beyond this is no LIF file.
constexpr long long LIF_ENINTAAN = 16LL * 1024 * 1024;
// Item data of the heat line in the window's data list.
constexpr int LIF_ERARIVI = -9001;
// Kirjaa_Lif_Rivi for an "RFL" line.
constexpr int LIF_RFL = -10;

// The class of the lines matched by lane (0 none) and the camera start time
// (ms of day, 0 none); both last for the run and are used on the UI thread.
extern int lif_sarja;
extern std::int32_t maalikameran_lahto;

// Copies the next line of the text into `rivi` (room for `koko` bytes) with
// TAB, ';' and ',' made ';' (a ',' kept when `pilkut`, ':' kept when
// `kaksoispisteet`, else also ';'). A separator inside double quotes stays
// in its field; quotes and the byte 253 are dropped. The position after the
// line, or null at the end of the text.
const char* Seuraava_Lif_Rivi(const char* kohta, char* rivi, int koko, bool kaksoispisteet, bool pilkut);
// Field n (0 for column "A") of a line; false when the line has no such field.
bool Lif_Kentta(const char* rivi, int n, std::string& kentta);
// A time field of the camera: "12:00:00" is a time of day, "11.23" seconds
// and hundredths.
std::int32_t Lif_Aika(const std::string& kentta);
// The heat start of a heat line: its last non-empty field.
std::int32_t Lif_Eran_Lahto(const char* rivi);
// Applies one result line on the UI thread: the competitor slot, or -1 no
// such competitor, -2 no bib field or no bib nor lane column, -3 bib below
// 1, -4 no lane field, -5 no class for matching by lane, LIF_RFL.
int Kirjaa_Lif_Rivi(HWND ikkuna, int lista, const char* rivi, std::int32_t lahto);
// Reads one LIF file; its lines are handed to the UI thread in order, and
// the read mark is set there after the last of them, so lines dropped at
// close leave the file unread. While queued the file counts as read. The
// number of lines, or one of the errors above (logged with the path).
int Lue_Lif_Tulokset(HWND ikkuna, int lista, const char* polku);
// Non-zero when neither the bib nor the lane column is set, so no line
// could find its athlete.
int Tarkista_Lif_Sarakkeet(HWND ikkuna);
// The same for result lines pasted on the clipboard: neither marked nor
// converted. The number of lines, 0 when the clipboard has no text.
int Lue_Leikepoydan_Tulokset(HWND ikkuna, int lista);
// The small file beside a LIF file that says it has been read; the camera's
// own file stays as it wrote it. It holds the size and time of the file as
// it was read, so a new heat the camera writes under the same name is unread.
std::string Lif_Luettu_Merkki(const std::string& polku);
bool Lif_On_Luettu(const std::string& polku);
// Reads the first unread LIF file of the folder (null: [Maalikamera]
// Kansio, default the working folder), passing over files it cannot read;
// 1 when it read one and handed all its lines on, else 0.
int Lue_Lif_Tiedosto(const char* kansio = nullptr);

// Applies a LIF file to the athletes of a track-race protocol list on the
// UI thread: each item's data is a competitor slot, matched by its Lane
// (kohdistus 0) or Bib (1) against the leading number of the key column.
// The heat start goes to the window's control LIF_ERAN_LAHTO ("Juokseva"),
// each line that finds no athlete to LIF_EI_KAYTETTY. When the heat line
// names another class than eran_sarja the operator is asked; No gives
// LIF_EI_SAMA_ERA and leaves the file unread. The number of lines not
// applied, or one of the errors of Lue_Lif_Tulokset.
int Lue_Lif_Ratajuoksuun(HWND ikkuna, int lista, const char* polku, int eran_sarja, int kohdistus, char avainsarake);
constexpr int LIF_ERAN_LAHTO = 2131;
constexpr int LIF_EI_KAYTETTY = 508;
constexpr int LIF_EI_SAMA_ERA = -1;
// Fills the window's list with the lines of a file as the reader splits
// them, and under them a line of column letters aligned with the last one,
// for choosing the column settings; the list's horizontal extent follows
// the widest line (merkkileveys pixels a character). The number of lines
// before the letter line; 0 when the file cannot be read.
int Esikatsele_Lif_Tiedosto(HWND ikkuna, int lista, const char* polku, int merkkileveys);
// The letter line under a line: "A" at 0, then at each ';' the ';' and the
// next column's letter. Columns past "Z" cannot be chosen and get none.
std::string Lif_Sarakekirjaimet(const char* rivi);
// The wind of a heat line ("M/S" in it) into an athletics class: its fifth
// non-empty field in m/s, kept in tenths, counted as a change and sent to
// the other PCs. False when the line or the class has none.
bool Lif_Tuuli(int sarja, const char* rivi);

// The folder watcher: polls the camera's folder every [Maalikamera] Odotus
// until its own stop event is set, so that it can be stopped and started
// again without ending other workers.
DWORD Lue_Maalikameraa_saie(void* parametri);
// Starts the watcher on the folder (null: as Lue_Lif_Tiedosto); false when
// it runs already (it is left running) or could not be started.
bool Kaynnista_Maalikameran_Luku(const char* kansio = nullptr);
// Sets the watcher's stop event and waits for its end up to `raja` ms; true
// when it is not running any more.
bool Pysayta_Maalikameran_Luku(DWORD raja);
bool Maalikameran_Luku_Kaynnissa();
// The light the running watcher holds; -1 when none.
int Maalikameran_Merkkivalo();
// The window that is posted `viesti` when the watcher has started (wParam
// 1) and when it has ended (0), so that it follows the watcher's real state;
// one window at a time. The window is posted the last notice (0 when none)
// at once. Lopeta_ takes the window off when it is the one.
void Ilmoita_Maalikameran_Luvusta(HWND ikkuna, UINT viesti);
void Lopeta_Maalikameran_Ilmoitukset(HWND ikkuna);
// The last write time of the LIF file read last, in universal time
// (seconds since 1970); 0 when none has been read in this run.
std::time_t Viimeisen_Lif_Tiedoston_Aika();
// For tests with the camera's own files (off at start-up): files read get
// no read mark, so the operator and the next run can read them again; the
// watcher passes over those it has read in this run.
void Jata_Lif_Tiedostot_Merkitsematta(bool jata);
bool Lif_Tiedostot_Merkitsematta();
