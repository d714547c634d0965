/*
 * Answers small questions about the class and competitor tables by scanning them: free group
 * numbers, leg classes, virtual members, display order and timing rows. The class scans share one
 * rule for a class in use: its index is within the count kept in the header record and its Seqno
 * is at least 1. Nothing is cached, so each answer follows the tables as they are at the call.
 */
#include "classes/sarjapalvelut.h"

#include <cstdio>

#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/profile.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "timing/aikalista.h"

bool kisaa_vastaanotetaan = false;
std::int16_t ominaisuusarkin_sarja = -1;

namespace {

// The header record, class 0, holds the number of classes in its Cluniqid. A missing table counts
// as 0, which makes the loops below end at once.
int Luokkia() { return sarjat != nullptr ? sarjat[0].Cluniqid : 0; }
bool Kaytossa(int sarja) { return sarja >= 1 && sarja <= Luokkia() && sarja < MaximiSarjat && sarjat[sarja].Seqno >= 1; }

}  // namespace

// Groups 3 and 7 in use give 8 for arvo 0 and 10 for arvo 9. Once 255 is reached, the result stays
// 255.
int Anna_Uusi_Sarjaryhma(int arvo) {
  int suurin = arvo;
  for (int i = 1; i <= Luokkia() && i < MaximiSarjat; ++i) {
    if (Kaytossa(i) && sarjat[i].ClassGroup > suurin) suurin = sarjat[i].ClassGroup;
  }
  return suurin + 1 > 255 ? 255 : suurin + 1;
}

// The lowest matching index wins. Leg 0 finds the first class of the group without a leg number.
int Hae_Osuuden_Sarja(int sarja, int osuus) {
  if (!Kaytossa(sarja) || sarjat[sarja].RelayGroup == 0) return -1;
  const int ryhma = sarjat[sarja].RelayGroup;
  for (int i = 1; i <= Luokkia() && i < MaximiSarjat; ++i) {
    if (Kaytossa(i) && sarjat[i].RelayGroup == ryhma && sarjat[i].Legnumber == osuus) return i;
  }
  return -2;
}

int Laske_Yhdistelmasarjan_Tilanne(int sarja) {
  if (!Kaytossa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIRTUAALI) return 0;
  const unsigned char* jasenet = sarjat[sarja].MemberSet;
  if (jasenet == nullptr || kilpailijat == nullptr) return 0;
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    // A member bit counts only while its slot holds a competitor with a class.
    if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID > 0 && Testaa_Bitti(jasenet, i)) ++maara;
  }
  return maara;
}

int Kuuluu_Virtuaalisarjaan(int sarja, int karsina) {
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat || karsina < 0 || karsina >= Maximi) return 0;
  const unsigned char* jasenet = sarjat[sarja].MemberSet;
  return jasenet != nullptr ? Testaa_Bitti(jasenet, karsina) : 0;
}

int Vertaa_Sarjajarjestys(const void* a, const void* b) {
  const int x = *static_cast<const std::int16_t*>(a);
  const int y = *static_cast<const std::int16_t*>(b);
  // With x = -1 and y = 3 this gives 1, so the free slot sorts last; two free slots are equal.
  if (x < 0 || y < 0) return (x < 0) - (y < 0);
  return sarjat[x].Seqno - sarjat[y].Seqno;
}

int On_Kierroskisa(int sarja) {
  if (sarja < 1 || sarjat == nullptr || sarja >= MaximiSarjat) return 0;
  const Sarja& s = sarjat[sarja];
  if ((s.LiputA & SARJA_A_KIERROSLASKENTA) && s.TotalLaps > 1) return 1;
  // This discipline is a lap race even without the flag or a lap count.
  return s.Sporttype_Family == LAJI_YLEISURHEILU && s.Sporttype_Discipline == 15 ? 1 : 0;
}

// Returns 0 when no class is in use; on equal Seqno the lower index wins.
int Anna_Ensimmainen_Sarja() {
  int paras = 0;
  for (int i = 1; i <= Luokkia() && i < MaximiSarjat; ++i) {
    if (Kaytossa(i) && (paras == 0 || sarjat[i].Seqno < sarjat[paras].Seqno)) paras = i;
  }
  return paras;
}

// Finds the smallest Seqno above the current one and wraps at the end: with 1, 2 and 5, the class
// after 2 is 5 and after 5 is 1. An unused class also leads to the first.
int Anna_Seuraava_Sarja(int sarja) {
  if (!Kaytossa(sarja)) return Anna_Ensimmainen_Sarja();
  int paras = 0;
  for (int i = 1; i <= Luokkia() && i < MaximiSarjat; ++i) {
    if (!Kaytossa(i) || sarjat[i].Seqno <= sarjat[sarja].Seqno) continue;
    if (paras == 0 || sarjat[i].Seqno < sarjat[paras].Seqno) paras = i;
  }
  return paras != 0 ? paras : Anna_Ensimmainen_Sarja();
}

int Onko_Sarjalla_Aikarivi(int sarja) {
  if (kilpailijat == nullptr) return 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja && Laske_Kilpailijan_Aikarivit(i) > 0) return 1;
  }
  return 0;
}

// The split-point and shooting-place tables come with the split-time store;
// until then no class has one.
int Poista_Valiaikapiste(int, int, int, int) { return 0; }
int Poista_Ammuntapaikka(int, int, int, int) { return 0; }
// Gives the stored Rounds value unchanged, or 0 for an empty slot or an index out of range.
std::uint16_t Jarjesta_Kierrosajat(int karsina) {
  return kilpailijat != nullptr && karsina >= 0 && karsina < Maximi && kilpailijat[karsina] != nullptr
             ? kilpailijat[karsina]->Rounds
             : 0;
}
std::uint8_t Sakkojen_Summa(int) { return 0; }
std::uint8_t Kierretyt_Sakkokierrokset(int, int) { return 0; }

// Record messages come with the network's record module.
void Laheta_Sarja_Poisto(int) {}
