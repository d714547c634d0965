// Forwarding device events to the other timing PCs and the cloud as
// `valitys` messages, and the tag tables their readers use.
#pragma once
#include <cstdint>

// One row of a tag table; the table ends with a row whose pituus is negative.
struct Tagitaulu {
  std::int16_t ryhma;
  std::int16_t indeksi;
  std::int16_t pituus;
  const char* nimi;
};
// The elements of the `valitys` message.
extern const Tagitaulu valitystagit[];

// Builds the `valitys` body of the event (the tag when given, the number when
// above 0) and queues it once for the other PCs (when a link is open) and the
// cloud (when its export is on): Kirjoita_Verkkoon hands what it queues to
// the cloud itself. The port is not used. Any thread. The length of the body.
int Pukkaa_tapahtuma_eteenpain(std::int32_t aika, const char* tunniste, std::int16_t numero, char kanava,
                               int portti);
// Applies a forwarded device event of another PC (the whole message, read
// only up to pituus) as a time event of no port; the port is not used. The
// time is the sender's, no offset is added; escaped characters of the
// channel and the tag come back as they were sent. With a tag: the tag
// intake when the time is at least 1 ms; without: the bib intake (also for
// time 0). Any thread. The intake's result; -1 for a text that is no
// `valitys` message (logged).
int Kasittele_Valitys_Sanoma(const char* teksti, int pituus, int portti);
// The element index of the name (up to its first byte of 32 or less) in the group, or -1.
int Etsi_Tagi_Taulusta(int ryhma, const char* nimi, const Tagitaulu* taulu);
