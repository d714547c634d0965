// The monitor OBID of the OBID i-scan and Feig LRU4000 ports: every frame the
// reader thread receives as hexadecimal lines, a chosen frame decoded down to
// its records and blocks, the antenna statistics, the port's polling and tag
// coding settings, and the reader's configuration, clock, reset and buffer
// clear. A command borrows the socket from the reader thread: it is sent only
// while the thread has paused. Its dialog procedure is DlgObid
// (transponders/lukijamonitorit.h).
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int OBID_INDEKSI = 1200;         // the port index
constexpr int OBID_LOHKOT = 1436;          // the blocks of the decoded frame
constexpr int OBID_LIIKENNE = 1705;        // the frames, newest on top
constexpr int OBID_TILA = 1801;            // connection and decoding status
constexpr int OBID_KERAA_ANTENNIT = 1802;  // "Collect ant-info"
constexpr int OBID_POLLING = 1803;         // "Polling interval in millisecs"
constexpr int OBID_POLLING_MUUTA = 1804;
constexpr int OBID_TIMEOUT = 1805;         // "Read waiting time in (msecs)"
constexpr int OBID_TIMEOUT_MUUTA = 1806;
constexpr int OBID_TAVUT = 1807;           // "Used databytes"
constexpr int OBID_SHIFT = 1808;           // "Shift half-bytes to right"
constexpr int OBID_KELLOLOKI = 1809;       // "Write logfile"
constexpr int OBID_EEPROM = 1810;
constexpr int OBID_RAM = 1811;
constexpr int OBID_NAYTA_POLLAUS = 1812;   // "Show polling"
constexpr int OBID_ASCII = 1813;           // coding radios
constexpr int OBID_BCD = 1814;
constexpr int OBID_BINAARI = 1815;
constexpr int OBID_LAITE = 1816;
constexpr int OBID_KOODAUS_MUUTA = 1817;   // "Change" of "Transponder coding options"
constexpr int OBID_VIESTIN_PITUUS = 1818;  // "Message length"
constexpr int OBID_CRC_OK = 1819;          // "CRC OK"
constexpr int OBID_CRC = 1820;
constexpr int OBID_LOHKOJA = 1821;         // "Blocks"
constexpr int OBID_LOHKON_TYYPPI = 1822;   // "Block type"
constexpr int OBID_LOHKON_HEKSA = 1823;    // "Block hexa value"
constexpr int OBID_LOHKON_PITUUS = 1824;   // "Block length of selected line"
constexpr int OBID_LOHKON_ARVO = 1825;     // "Block real value"
constexpr int OBID_TR_TYPE = 1826;
constexpr int OBID_IDDT = 1827;
constexpr int OBID_PITUUS = 1828;          // "Length"
constexpr int OBID_KOODAUS = 1829;         // "Coding"
constexpr int OBID_SISAINEN = 1830;        // "Internal"
constexpr int OBID_ULKOINEN = 1831;        // "External"
constexpr int OBID_OSOITE = 1832;          // the reader's address beside the configuration group
constexpr int OBID_VOIMASSA = 1833;        // "Valid time in ms."
constexpr int OBID_AJASTIN = 1834;         // "Timer"
constexpr int OBID_ANTENNI = 1835;         // "Antenna"
constexpr int OBID_SNR = 1836;             // "SNR"
constexpr int OBID_ILMOITUSTILA = 1837;    // "Notification mode"
constexpr int OBID_KELLO = 1838;           // the clock box
// Buttons.
constexpr int OBID_KYSY = 1840;            // "Query"
constexpr int OBID_ASETA_KELLO = 1841;     // "Send Vantra current time to OBID"
constexpr int OBID_KYSY_KELLO = 1842;      // "Ask OBID's current time"
constexpr int OBID_NOLLAA = 1843;          // "Reset"
constexpr int OBID_TYHJENNA_PUSKURI = 1844;  // "Clear Buffer (Feig)"
constexpr int OBID_NAYTA_ANTENNIT = 1845;  // "Show ant-info"
constexpr int OBID_NOLLAA_ANTENNIT = 1846;  // "Reset ant-info"
constexpr int OBID_TYHJAA = 1847;          // "Clear"
constexpr int OBID_SULJE = 1848;           // "Close Monitor"

// Block kinds of the block list's items.
constexpr int OBID_LOHKO_TUNNISTE = 1;
constexpr int OBID_LOHKO_AIKA = 2;
constexpr int OBID_LOHKO_PAIVAYS = 3;
constexpr int OBID_LOHKO_ANTENNI = 4;
constexpr int OBID_LOHKO_SIGNAALI = 5;
constexpr int OBID_LOHKO_KENTAT = 6;
constexpr int OBID_LOHKO_RAKENNE = 7;

// The frame as lines of "%02X" pairs inserted at the top of the traffic list,
// each carrying its number within the frame; a line is closed past 127
// characters and, without ilman_jatkomerkkeja, ends with " >>" when the frame
// goes on. -1 for a routine poll hidden with piilota_pollaus, 0 for bytes
// that do not begin with STX, else the list index of the last line added.
int Listaa_Obid_Kehys(const unsigned char* kehys, int pituus, HWND dialogi, bool piilota_pollaus,
                      bool ilman_jatkomerkkeja);
// Decodes the frame the traffic line belongs to into the decoding fields and
// the block list.
void Nayta_Obid_Kehys(int rivi, HWND dialogi);
// The records of a read-buffer (0x22, `liput` its data flags) or read-data
// (0x2B) reply from byte `alku` into the block list; no record reads past
// `pituus` (CRC excluded by the caller). The records listed.
int Listaa_Obid_Tietueet(const unsigned char* kehys, int pituus, int alku, int maara, unsigned char liput,
                         HWND dialogi);
int Listaa_Feig_Tietueet(const unsigned char* kehys, int pituus, int alku, int maara, HWND dialogi);
// One block line ("label: hexadecimal bytes") into the block fields.
void Nayta_Obid_Lohko(int portti, int pituus, const char* rivi, HWND dialogi, int laji);
// The reader's configuration blocks (RAM, or EEPROM when chosen) and clock
// into the dialog; call only while the reader thread has paused.
void Kysy_Obid_Asetukset(int portti, HWND dialogi);

// The template OBID.
void Rekisteroi_Obid_Dialogi();
