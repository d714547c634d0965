// Tag readers that send text lines: the Impinj R420 (model 469), the Sirit
// INfinity 510 (475) with its event socket, and the ChronoTrack LAN reader
// (462), whose lines come as UDP datagrams. Each line gives a tag code and a
// time for the tag intake, or goes to the tag-entry window when one is open.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Stream framers: the bytes continue the line held in the port's buffer
// (taytto bytes of it); the new fill. A line longer than the buffer writes
// "puskuriylivuoto" to the program log once and a new line is started.
int Kasittele_Speedway_Sanomat(int portti, const char* tavut, int n, int taytto);
int Kasittele_Sirit_Rivit(int portti, const char* tavut, int n, int taytto);

// The reader of the Sirit's event socket; the parameter points to the port
// index. Stopped by the port's state (0) or its shutdown event.
DWORD Lue_Sirit_saie(void* portti);

// The ChronoTrack UDP reader; the parameter points to the port index.
// Datagrams from senders outside [ChronoTrack] Sallitut (same rules as
// [Network] Sallitut; no key lets every sender in) are dropped, each such
// sender logged once under "ChronoTrack".
DWORD Lue_ChronoTrack_UDP_saie(void* portti);
// The bytes of one datagram from the sender (IPv4, network order) continue
// the line in the port's buffer; the new fill. 'P' lines go to the intake.
int Kasittele_ChronoTrack_Datagrammi(int portti, const char* tavut, int n, int taytto, std::uint32_t lahettaja);
// A code of the UDP reader to the tag intake with the port's Offset (the
// defaults' without a port). The intake's result.
int Vastaanota_UDP_Tunniste(const char* koodi, char kanava, std::int32_t aika, int portti);
