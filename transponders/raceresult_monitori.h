// The race|result monitors: RACERESULT for the decoder on TCP (its lines, the
// fields of a chosen line and its commands, each sent with CR LF) and
// RACERESULTUSB for the USB Timing Box on a serial port (its replies, the
// beacon and passing-store fields, the commands with LF, the synchronisation
// and the reset pulses on DTR). The dialog procedures DlgRaceresult and
// DlgRaceresultusb are declared in transponders/lukijamonitorit.h. Both use
// the shared controls of devices/monitorit.h for the list, the display
// switches, the connection and the port.
#pragma once
#include <cstdint>

#include "platform/types.h"

// RACERESULT.
constexpr int RR_KOMENTO = 5101;         // the command box
constexpr int RR_LAHETA = 5102;          // "Lähetä"
constexpr int RR_PROTOKOLLA = 5103;      // "1. Protocolla 1.9"
constexpr int RR_ASETA_AIKA = 5104;      // "Aseta laite PC:n aikaan"
constexpr int RR_AKTIIVI = 5105;         // "2. Aktiivilähetys"
constexpr int RR_KAIKKI = 5106;          // "Kaikki"
constexpr int RR_ALOITA = 5107;          // "3. Aloita"
constexpr int RR_LOPETA = 5108;          // "4. Lopeta"
constexpr int RR_KAIKKI_KOMENNOT = 5109; // "1.-3. Protocolla + Ajan asetus + Aktiivilähetys + Aloita"
constexpr int RR_KYSY_MAARA = 5110;      // "Kysy tapahtumamäärä"
constexpr int RR_KYSY_TILA = 5111;       // "Kysy tilatiedot"
constexpr int RR_KYSY_AIKA = 5112;       // "Kysy aika"
constexpr int RR_PINGAA = 5113;          // "Pingaa laitetta"
constexpr int RR_VALILTA = 5114;         // "Tapahtumat väliltä"
constexpr int RR_ALKU = 5115;
constexpr int RR_LOPPU = 5116;
// The fields of a chosen line.
constexpr int RR_NUMERO = 5120;          // "Tapahtuman numero"
constexpr int RR_TOKEN = 5121;
constexpr int RR_PAIVAMAARA = 5122;
constexpr int RR_KELLOAIKA = 5123;
constexpr int RR_LUENNAT = 5124;
constexpr int RR_KANAVA = 5125;          // "Channel"
constexpr int RR_LOOPID = 5126;
constexpr int RR_VOLTIT = 5127;
constexpr int RR_LAITENIMI = 5128;
constexpr int RR_VIRTA = 5129;
constexpr int RR_ANTENNIT = 5130;
constexpr int RR_TIEDOSTONRO = 5131;
constexpr int RR_STATUS = 5132;
constexpr int RR_LATAUS = 5133;
constexpr int RR_LAMPOTILA = 5134;
constexpr int RR_PROTOKOLLA_ARVO = 5135; // "Protokolla"

// RACERESULTUSB.
constexpr int RRU_EI_POLLAUSTA = 5201;   // "Älä näytä pollausta", remembered for the run
constexpr int RRU_KOMENTO = 5202;
constexpr int RRU_LAHETA = 5203;
constexpr int RRU_SYNKRONOI = 5204;      // "Synkronoi Timing Box ja Vantra"
constexpr int RRU_UUDISTA = 5205;        // "Uudista synkronointi"
constexpr int RRU_TARKISTA = 5206;       // "Tarkista sykronointi"
constexpr int RRU_TILATIEDOT = 5207;     // "Kysy tilatiedot"
constexpr int RRU_PYYDA = 5208;          // "Pyydä tagiluennat"
constexpr int RRU_ALKAEN = 5209;         // "alkaen"
constexpr int RRU_TILANNE = 5210;        // "Näytä luettujen" / "tilanne"
constexpr int RRU_TEHO = 5211;           // "Set Loop Power"
constexpr int RRU_PROSENTTI = 5212;      // "%": the loop power
constexpr int RRU_RESET = 5213;          // "Resetoi USB Timing Box"
constexpr int RRU_PAIVAMAARA = 5220;     // "Päivämäärä"
constexpr int RRU_VANTRA_AIKA = 5221;    // "Vantra-aika": the epoch base
constexpr int RRU_LAITEAIKA = 5222;      // "Laiteaika"
constexpr int RRU_LAITENUMERO = 5223;
constexpr int RRU_STATUS = 5224;
constexpr int RRU_STATUS_TEKSTI = 5225;  // the box beside "Status"
constexpr int RRU_KANAVA = 5226;         // "Channel"
constexpr int RRU_LOOPID = 5227;
constexpr int RRU_LATAUS = 5228;         // the power source
constexpr int RRU_KESTO = 5229;          // "Kesto/V"
constexpr int RRU_TILATIETUE = 5230;     // "Tilatietuenro"
constexpr int RRU_TOKEN = 5231;
constexpr int RRU_HITS = 5232;
constexpr int RRU_HITS2 = 5233;
constexpr int RRU_SIGNAALI = 5234;
constexpr int RRU_LAMPOTILA = 5235;
constexpr int RRU_OHITUKSIA = 5236;      // passings held by the box
constexpr int RRU_ENSIMMAINEN = 5237;
constexpr int RRU_ENSIMMAINEN_AIKA = 5238;
constexpr int RRU_VIIMEINEN = 5239;
constexpr int RRU_VIIMEINEN_AIKA = 5240;

// The fields of a decoder line (a passing, "GETSTATUS" or "SETPROTOCOL")
// into the RACERESULT window's boxes; other lines change nothing.
void Nayta_RaceResult_Rivi(const char* rivi, int pituus, HWND ikkuna);
// A passing line of the box into the RACERESULTUSB window's boxes, its time
// by the port's epoch.
void Nayta_Box_Ohitus(const char* rivi, int pituus, HWND ikkuna, int portti);
// A "BEACONGET" reply into the beacon boxes; a field the reply lacks leaves
// its box alone.
void Nayta_Beacon_Tiedot(const char* vastaus, int pituus, HWND ikkuna, int portti);
// A "PASSINGINFOGET" reply into the passing-store boxes.
void Nayta_Ohitusten_Tilanne(const char* vastaus, int pituus, HWND ikkuna, int portti);

// Templates RACERESULT and RACERESULTUSB.
void Rekisteroi_RaceResult_Dialogit();
