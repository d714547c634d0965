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
// Applies a forwarded device event of another PC as a time event of the
// port (-1 none). Not built yet: only kept (Rakentamattomat_Sanomat,
// devices/lukijat.h); 0.
int Kasittele_Valitys_Sanoma(const char* teksti, int pituus, int portti);
// The element index of the name (up to its first byte of 32 or less) in the group, or -1.
int Etsi_Tagi_Taulusta(int ryhma, const char* nimi, const Tagitaulu* taulu);
