// Tag readers' lines and text messages of timing sources (uRTime, Elite,
// ChronoTrack web service and its logs; Impinj and Sirit are in
// devices/sirit_impinj.h).
// Every parser here may run on a port's reader thread: what it gives a window
// is posted, and the Elite repeat memory, shared by all Elite inputs, is
// guarded by its own lock.
#pragma once
#include <cstdint>

// The time rule of a port's tag event: the message time (with
// TunnisteaikaPC, when pc_aika asks for it) or the device's time becomes the
// port's last device time and gets the port's Offset; without a port the
// defaults' Offset.
std::int32_t Aikasaanto(int portti, std::int32_t laiteaika, bool pc_aika);
// The channel rule: the fixed channel of the port (or of the defaults) when
// it is to be used, else the decoded one.
char Kanavasaanto(int portti, char kanava);

// The message framed in the buffer, its length.
// uRTime record ("Tag_Report" answered with "Tag_Report_ACK{code}" CR LF
// before the code is timed, "UnreadTagCount" ignored; a missing field or an
// empty code drops it): 0, the fill to go on with.
int Kasittele_uRTime_Sanoma(char* sanoma, int pituus, int portti);
// A line of the uRTime reader's log (';' fields: 1 the code, 3 the time, 8
// the message code); the port's TunnisteaikaPC is not consulted. 0, or -1.
int Kasittele_uRTime_Rivi(const char* rivi, int pituus, int portti);
// Optional '{', code (at most 12 characters, *koodi holds 13), the time of
// day of a date-time field and the channel of a message code ('U' without
// one): 3, or -1 when the time or the message code field is missing.
int Pura_uRTime_Sanoma(const char* teksti, int pituus, char* koodi, std::int32_t* aika, char* kanava);

// Elite line ('a' first): 0, -1 (not an Elite line), -3 (sum wrong with
// Sanomatarkistukset). A trigger goes to the start channel, a tag read to the
// tag window while one is open, else to the tag intake.
int Kasittele_Elite_Sanoma(char* sanoma, int pituus, int portti);
// 1 a trigger (*koodi empty), 2 a tag read (code of 12 characters in *koodi,
// which holds 13; the device time; the channel of the message code), 0
// nothing: another kind, a line too short or garbled, or a repeat of the
// remembered tag at a time not earlier than its remembered one.
int Pura_Elite_Sanoma(const char* sanoma, int pituus, char* koodi, std::int32_t* aika, char* kanava);
// The same read without the repeat memory: a tag read gives 2 even when it
// repeats the remembered tag, and the memory is not changed.
int Lue_Elite_Sanoma(const char* sanoma, int pituus, char* koodi, std::int32_t* aika, char* kanava);

// The ChronoTrack web-service reader's hand-over: the intake's result; -1
// for an empty code or a port outside the table.
int Vastaanota_Palvelun_Tunniste(const char* koodi, std::int32_t aika, int portti);
// Lines of the ChronoTrack logs (log replay): the test log ('~' fields) and
// the transaction log (';' fields, the port found by its StationAlias).
// 0, or -1 when a field is missing, the code is empty or no port is found.
int Kasittele_Chronotrack_Testirivi(const char* rivi, int pituus);
int Kasittele_Chronotrack_Lokirivi(const char* rivi, int pituus);
