/*
 * Creates, numbers, moves, copies, marks and removes relay teams kept as ordinary competitor
 * records: a team record with leg number 0 and a record for each leg, tied together by a shared
 * TeamID. The functions take a slot in the shared kilpailijat table and find the members through a
 * per-leg slot list or a scan by TeamID. They change the records in place, mark them changed and,
 * when tietueiden_jako is on, pass the change to the other PCs. An update is keyed by the bib and
 * class the record had before it, so old values must be saved before they are overwritten. Moves
 * between classes also keep the Athletes counts in sarjat in step.
 */
#include "competitors/joukkueet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "competitors/kortin_nimisivu.h"
#include "competitors/urheilijakortti.h"
#include "draws/erat.h"
#include "draws/lahtojarjestys.h"
#include "racedata/yhteiset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "sports/sakkolaskenta.h"
#include "timing/historia.h"
#include "timing/lahto_maali.h"
#include "timing/seurantaikkunat.h"

namespace {

// Class 0 is refused before Sarja_Kelpaa is asked, so a record with ClassID 0 counts as having no
// class.
bool Luokka_Kelpaa(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

// The per-leg list 0..n of the competitor's team, EI_OSUUTTA where none.
std::vector<std::uint16_t> Joukkueen_Osuudet(int karsina, int n) {
  // With n = 4 the list has five places, 0 for the team record and 1..4 for the legs. A negative n
  // still gives one empty place, so index 0 can be read without a check.
  std::vector<std::uint16_t> osuudet(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, EI_OSUUTTA);
  if (n >= 0) Hae_Joukkueen_Osuudet(karsina, osuudet.data(), n);
  return osuudet;
}

// numero and sarja tell the receivers which record is meant. When the bib or the class is itself
// among the changed fields, the caller must pass the value from before the change.
void Laheta_Kentat(int karsina, const std::uint16_t* kentat, int numero, int sarja) {
  if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, numero, sarja);
}

// Field text of a record as a NUL-ended text.
template <std::size_t N>
void Tekstiksi(char (&teksti)[N + 1], const char (&kentta)[N]) {
  // The template ties the buffer to one byte more than the field, so a text that fills the field
  // still has room for its NUL at teksti[N]. A buffer of another size does not compile.
  const int pituus = Kentta_Tekstiksi(teksti, kentta, static_cast<int>(N));
  teksti[pituus] = '\0';
}

// A status change of one record: marked changed and its status sent.
bool Vaihda_Tila(int karsina, std::uint32_t uusi, bool historiaan) {
  Kilpailija& k = *kilpailijat[karsina];
  // Setting a state the record already has marks, sends and logs nothing. The false also lets
  // Aseta_Joukkueelle count real changes only.
  if (k.Flags == uusi) return false;
  k.Flags = uusi;
  Merkitse_Kilpailija_Muutetuksi(karsina);
  static constexpr std::uint16_t KENTAT[] = {KENTTA_FLAGS, KENTAT_LOPPU};
  Laheta_Kentat(karsina, KENTAT, k.Bib, k.ClassID);
  if (historiaan && (historiavalinnat & HISTORIA_MUUT_MUUTOKSET) && IsWindow(historiaikkuna))
    Kirjaa_Historiaan(karsina, HISTORIA_TILA);
  return true;
}

// DNS and "no final result" are set together but not always cleared together. A record with DNS
// and DNF keeps TILA_EI_LOPPUTULOSTA when DNS is taken off, while one with DNS alone loses both
// bits.
std::uint32_t DNS_Tila(std::uint32_t tila, bool paalle) {
  if (paalle) return tila | TILA_DNS | TILA_EI_LOPPUTULOSTA;
  tila &= ~TILA_DNS;
  // Another reason for no result keeps the record out of the results.
  if (!(tila & (TILA_CSP | TILA_DNF | TILA_DSQ | TILA_NPS))) tila &= ~TILA_EI_LOPPUTULOSTA;
  return tila;
}

// Has the same signature as DNS_Tila, so that either can be passed as muutos to the two functions
// below.
std::uint32_t Ulkopuolisuus(std::uint32_t tila, bool paalle) {
  return paalle ? tila | TILA_ULKOPUOLINEN : tila & ~TILA_ULKOPUOLINEN;
}

// Applies muutos to the places 0..viimeinen, the team record included. The result is the number of
// places covered, not of records changed: viimeinen 4 gives 5 even if a leg is missing or already
// had the state.
int Aseta_Osuuksille(int karsina, int viimeinen, std::uint32_t (*muutos)(std::uint32_t, bool), bool paalle,
                     bool historiaan) {
  if (viimeinen < 0) return 0;
  for (std::uint16_t jasen : Joukkueen_Osuudet(karsina, viimeinen)) {
    if (Kaytossa_Oleva_Kilpailija(jasen) == nullptr) continue;
    Vaihda_Tila(jasen, muutos(kilpailijat[jasen]->Flags, paalle), historiaan);
  }
  return viimeinen + 1;
}

// Scans by TeamID instead of the leg list, so it reaches the team's records whatever their leg
// numbers are. Returns how many records really changed.
int Aseta_Joukkueelle(int karsina, std::uint32_t (*muutos)(std::uint32_t, bool), bool paalle, bool historiaan) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // TeamID 0 means "no team". Without this test the scan would match every competitor outside a
  // team.
  if (k == nullptr || k->TeamID == 0) return 0;
  const std::uint16_t joukkue = k->TeamID;
  int muutettu = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i);
    if (j == nullptr || j->TeamID != joukkue) continue;
    if (Vaihda_Tila(i, muutos(j->Flags, paalle), historiaan)) ++muutettu;
  }
  return muutettu;
}

// The member of a team-sprint leg into its repeated leg: who runs and with
// what bib and tags.
void Kopioi_Jasen(Kilpailija& kohde, const Kilpailija& lahde) {
  // Class, team id, leg number, times and status flags are left alone: they belong to the leg, not
  // to the person running it.
  std::memcpy(kohde.Name, lahde.Name, sizeof kohde.Name);
  kohde.Bib = lahde.Bib;
  std::memcpy(kohde.Tag, lahde.Tag, sizeof kohde.Tag);
  std::memcpy(kohde.Transponder2, lahde.Transponder2, sizeof kohde.Transponder2);
  std::memcpy(kohde.Lisence, lahde.Lisence, sizeof kohde.Lisence);
  std::memcpy(kohde.Fiscode, lahde.Fiscode, sizeof kohde.Fiscode);
  std::memcpy(kohde.Nation, lahde.Nation, sizeof kohde.Nation);
}

// The same with the club and the date of birth.
void Kopioi_Henkilo(Kilpailija& kohde, const Kilpailija& lahde) {
  // Toista_Jasenet_Osuuksille uses this fuller copy. Luo_Toistuvat_Osuudet uses Kopioi_Jasen
  // alone, so there an existing repeated leg keeps its own club and date of birth.
  Kopioi_Jasen(kohde, lahde);
  std::memcpy(kohde.Clubname, lahde.Clubname, sizeof kohde.Clubname);
  kohde.Yearofbirth = lahde.Yearofbirth;
  kohde.Monthofbirth = lahde.Monthofbirth;
  kohde.Dayofbirth = lahde.Dayofbirth;
}

// For a text field T is the whole array, so sizeof a covers every byte of the field, and the same
// code swaps names and numbers. It suits plain data only, as the bytes are moved without
// constructors.
template <typename T>
void Vaihda(T& a, T& b) {
  T apu;
  std::memcpy(&apu, &a, sizeof a);
  std::memcpy(&a, &b, sizeof a);
  std::memcpy(&b, &apu, sizeof a);
}

}  // namespace

// Gives the largest id in use, or alaraja if that is larger, plus one: ids 3 and 7 give 8 with
// alaraja 0 and 101 with alaraja 100. The result 0 means that no id is left.
int Seuraava_Joukkuetunnus(std::uint16_t alaraja, int karsinoita) {
  int suurin = alaraja;
  for (int i = 0; i < karsinoita; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr) break;
    if (k->TeamID > suurin) suurin = k->TeamID;
  }
  if (suurin < 0xFFFF) return suurin + 1;
  // A 16-bit id past the largest would wrap to 0, "no team": a gap is taken.
  std::vector<bool> kaytossa(0x10000, false);
  for (int i = 0; i < karsinoita; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr) break;
    kaytossa[k->TeamID] = true;
  }
  // Gaps above alaraja are tried first and those from 1 up to it only after that. So 0 is returned
  // only when all 65535 ids are taken, and Lisaa_Joukkue then refuses it by its range test.
  for (int t = alaraja + 1; t <= 0xFFFF; ++t)
    if (!kaytossa[static_cast<std::size_t>(t)]) return t;
  for (int t = 1; t <= alaraja; ++t)
    if (!kaytossa[static_cast<std::size_t>(t)]) return t;
  return 0;
}

// Creates the records, fills in the team record, then the runners, then the bibs, and sends the
// finished records last. Returns the slot of the team record, or -1 after telling the operator.
int Lisaa_Joukkue(int sarja, int numero, const char* seura, const char* nimi, int joukkue, int laheta) {
  const int osuuksia = Luokka_Kelpaa(sarja) ? sarjat[sarja].Legs : 0;
  // A joukkue below 1 asks for a new id.
  if (joukkue < 1) joukkue = Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu());
  const int t = Luokka_Kelpaa(sarja) && joukkue >= 1 && joukkue <= 0xFFFF
                    ? Perusta_Joukkueen_Tietueet(sarja, osuuksia, static_cast<std::uint16_t>(joukkue))
                    : JOUKKUE_EI_SYNTYNYT;
  // An unusable class, an id outside 1..65535 and a failed creation all end here, before any field
  // is written.
  if (t == JOUKKUE_EI_SYNTYNYT) {
    MessageBox(paaikkuna, "Lisäysvirhe", "Virhe", MB_OK);
    return -1;
  }
  Sarja& s = sarjat[sarja];
  // Without a given bib the slot number plus one is tried: slot 41 gives bib 42.
  if (numero < 1) numero = t + 1;
  // A bib that is taken is not refused but replaced by one above the largest, for example 57 when
  // 56 is the highest. The caller should therefore read the bib from the record and not rely on
  // the numero it passed.
  if (Loytyyko_Numero(osuuksia >= 2 ? sarja : 0, numero) != 0)
    numero = Anna_Suurin_Numero(osuuksia == 1 ? 0 : sarja) + 1;

  Kilpailija& k = *kilpailijat[t];
  // The empty text stands in for a null club both here and in the runner loop, and seura is also
  // the fallback for a missing team name.
  if (seura == nullptr) seura = "";
  Kopioi_Teksti_Kenttaan(k.Clubname, seura, sizeof k.Clubname);
  Kopioi_Teksti_Kenttaan(k.Name, nimi != nullptr && nimi[0] != '\0' ? nimi : seura, sizeof k.Name);
  k.Starttime = static_cast<std::uint32_t>(s.Firststart);
  k.Bib = static_cast<std::int16_t>(numero);
  if (Sarja_Arvottu(s)) {
    // A drawn class: the team comes late and starts by its bib.
    k.Flags |= TILA_JALKI_ILMOITTAUTUNUT;
    k.Starttime = static_cast<std::uint32_t>(Lahtoaika_Numerolle(numero, sarja));
    s.Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
  }
  Merkitse_Kilpailija_Muutetuksi(t);

  const std::vector<std::uint16_t> osuudet = Joukkueen_Osuudet(t, osuuksia);
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    const int j = osuudet[static_cast<std::size_t>(osuus)];
    if (Kaytossa_Oleva_Kilpailija(j) == nullptr) continue;
    Kilpailija& r = *kilpailijat[j];
    Kopioi_Teksti_Kenttaan(r.Clubname, seura, sizeof r.Clubname);
    if (Sarja_Arvottu(s)) r.Flags |= TILA_JALKI_ILMOITTAUTUNUT;
    Kopioi_Teksti_Kenttaan(r.Name, "U", sizeof r.Name);
    // Only the first leg gets a start time here. It is the team's own, so in a drawn class it is
    // the time worked out from the bib above.
    if (osuus == 1) Aseta_Lahtoaika(j, static_cast<std::int32_t>(k.Starttime), 0, 0, 0);
    Merkitse_Kilpailija_Muutetuksi(j);
  }
  // Not sent here: the inserts below carry the runners' bibs, and an update
  // keyed by a runner's bib 0 could land on another record on the other PCs.
  Numeroi_Joukkueen_Osuudet(osuuksia, t, numero, 0);
  // The inserts go last, when names, flags, start times and bibs are all in place.
  // Kopioi_Joukkue_Sarjaan passes laheta 0 because it still has fields to fill in, and sends the
  // inserts itself.
  if (laheta && tietueiden_jako) {
    for (std::uint16_t j : osuudet) {
      if (Kaytossa_Oleva_Kilpailija(j) != nullptr) Laheta_Kilpailija_Lisays(j);
    }
  }
  Tarkista_Sarjataulukko();
  return t;
}

// Gives the team record the bib numero and derives the runners' bibs from it by the class flags.
// Returns osuuksia + 1 when every leg was numbered, the number of the first missing leg when the
// work stopped there, and -1 when the record is gone or its class has another leg count.
int Numeroi_Joukkueen_Osuudet(int osuuksia, int karsina, int numero, int laheta) {
  if (osuuksia < 1) return 1;
  Kilpailija* t = Kaytossa_Oleva_Kilpailija(karsina);
  if (t == nullptr || sarjat[t->ClassID].Legs != osuuksia) return -1;
  const Sarja& s = sarjat[t->ClassID];
  static constexpr std::uint16_t NUMERO[] = {KENTTA_BIB, KENTAT_LOPPU};
  const auto anna = [&](int j, int uusi) {
    Kilpailija& k = *kilpailijat[j];
    if (k.Bib == static_cast<std::int16_t>(uusi)) return;
    // The old bib is saved first, since the update sent below must name the record by the bib the
    // others still have.
    const int vanha = k.Bib;
    k.Bib = static_cast<std::int16_t>(uusi);
    Merkitse_Kilpailija_Muutetuksi(j);
    if (laheta) Laheta_Kentat(j, NUMERO, vanha, k.ClassID);
  };
  anna(karsina, numero);

  // A positive jakso is the distance between two legs of the same member; 0 switches that rule
  // off.
  const int jakso = Parisprintin_Jasenia(s);
  std::vector<int> juoksijat(static_cast<std::size_t>(osuuksia) + 1, -1);
  // One pass over the slots for every leg: renumbering changes no team or leg.
  const std::vector<std::uint16_t> osuudet = Joukkueen_Osuudet(karsina, std::min(osuuksia, OSUUKSIA_ENINTAAN));
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    // Numbering stops at the first gap. The legs before it already have their new bibs.
    if (osuus > OSUUKSIA_ENINTAAN || osuudet[static_cast<std::size_t>(osuus)] == EI_OSUUTTA) return osuus;
    const int j = osuudet[static_cast<std::size_t>(osuus)];
    // Slots are kept by leg for the team-sprint rule below. With jakso 2, leg 3 takes its bib from
    // leg 1, and leg 5 from leg 3, which has already been given the bib of leg 1.
    juoksijat[static_cast<std::size_t>(osuus)] = j;
    int uusi = kilpailijat[j]->Bib;
    // The first flag that is set decides. For team 12, leg 3 this branch gives 12, the next one
    // 123 with at most ten legs or 1203 with more, and the last one 312.
    if (s.LiputA & SARJA_A_OSUUKSILLA_SAMAT_NUMEROT) {
      uusi = numero;
    } else if (s.LiputA & SARJA_A_OSUUSNUMERO_VIIMEISENA) {
      // Team 400 in a class of 12 legs would get 40001 for leg 1. That is over the 32767 tested
      // below, so the runner keeps the old bib.
      uusi = numero * (osuuksia <= 10 ? 10 : 100) + osuus;
    } else if (s.LiputA & SARJA_A_SEKANUMEROINTI) {
      // Numbers given by hand stay.
    } else if ((s.LiputA & SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA) && osuus == osuuksia) {
      uusi = numero;
    } else {
      uusi = osuus * 100 + numero;
    }
    // A team-sprint member wears the same bib on each of its legs.
    if (jakso > 0 && osuus > jakso) uusi = kilpailijat[juoksijat[static_cast<std::size_t>(osuus - jakso)]]->Bib;
    // A bib that does not fit the field would wrap to a negative one: the runner keeps its own.
    if (uusi < 0 || uusi > INT16_MAX) uusi = kilpailijat[j]->Bib;
    anna(j, uusi);
  }
  return osuuksia + 1;
}

int Poista_Joukkue(int karsina, int hiljaa, int laheta) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID == 0) return 0;
  // Team id and class are copied out before the loop, because the record k points to is itself
  // among those removed.
  const std::uint16_t joukkue = k->TeamID;
  const int sarja = k->ClassID;
  // Going from the last slot down, a removal cannot shift records that are still to be visited.
  for (int i = Kilpailijoita_Varattu() - 1; i >= 0; --i) {
    const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i);
    if (j != nullptr && j->TeamID == joukkue) Poista_Kilpailija(i, hiljaa, laheta);
  }
  // The count left in the class of the record that was passed in; the leg classes are not
  // included.
  return Luokka_Kelpaa(sarja) ? sarjat[sarja].Athletes : 0;
}

// Moves one record to another class and, with jasenet, the legs of its team too. vanha_numero is
// the bib the other PCs know the record by, which matters when the caller has already changed
// k->Bib.
void Siirra_Kilpailija_Sarjaan(int karsina, int sarja, int vanha_numero, int jasenet, int nollaa) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Luokka_Kelpaa(sarja)) return;
  // The old class is needed three times after ClassID is overwritten: for its count, as the key of
  // the update and for finding the legs.
  const int vanha = k->ClassID;
  k->ClassID = static_cast<std::int16_t>(sarja);
  if (Luokka_Kelpaa(vanha) && sarjat[vanha].Athletes > 0) --sarjat[vanha].Athletes;
  ++sarjat[sarja].Athletes;
  if (nollaa) {
    // The team record and the first leg (Legno 0 and 1) start with the class; later legs have no
    // start time yet.
    k->Starttime = k->Legno <= 1 ? static_cast<std::uint32_t>(sarjat[sarja].Firststart) : 0;
    k->Finishtime = 0;
    k->Totaltime = 0;
    k->Rank = 0;
  }
  static constexpr std::uint16_t KENTAT[] = {KENTTA_BIB,       KENTTA_CLASSID, KENTTA_STARTTIME,
                                             KENTTA_FINISHTIME, KENTTA_TOTALTIME, KENTTA_LANE,
                                             KENTTA_RANK,      KENTTA_TAG,     KENTTA_TRANSPONDER2,
                                             KENTAT_LOPPU};
  Laheta_Kentat(karsina, KENTAT, vanha_numero, vanha);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  // For a leg record the call changes nothing, since it returns at once unless Legno is 0. Only
  // the team record brings its members along.
  if (jasenet && Luokka_Kelpaa(vanha) && Sarja_On_Viestin_Sarja(sarjat[vanha]))
    Siirra_Joukkueen_Osuudet(karsina, sarja, vanha, 1);
}

// Moves each leg to the matching leg class of sarja. vanha_sarja has to be given, because by the
// time Siirra_Kilpailija_Sarjaan calls this the team record already carries the new class.
int Siirra_Joukkueen_Osuudet(int karsina, int sarja, int vanha_sarja, int nollaa) {
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(karsina);
  if (t == nullptr || t->Legno != 0 || !Luokka_Kelpaa(sarja) || !Luokka_Kelpaa(vanha_sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.Legs > OSUUKSIA_ENINTAAN) return -1;
  // The legs are listed by the old class's leg count, as that is how the team was built.
  const int vanhat_osuudet = sarjat[vanha_sarja].Legs;
  const std::vector<std::uint16_t> osuudet = Joukkueen_Osuudet(karsina, vanhat_osuudet);
  static constexpr std::uint16_t LUOKKA[] = {KENTTA_CLASSID, KENTAT_LOPPU};
  static constexpr std::uint16_t NOLLATTU[] = {KENTTA_CLASSID,   KENTTA_STARTTIME, KENTTA_FINISHTIME,
                                               KENTTA_TOTALTIME, KENTTA_RANK,      KENTAT_LOPPU};
  for (int osuus = 1; osuus <= vanhat_osuudet; ++osuus) {
    const int j = osuudet[static_cast<std::size_t>(osuus)];
    Kilpailija* r = Kaytossa_Oleva_Kilpailija(j);
    if (r == nullptr) continue;
    const int kohde = Hae_Osuuden_Sarja(sarja, osuus);
    // A leg with no leg class to go to, or already in the right one, stays untouched, and so do
    // the class counts.
    if (kohde < 1 || kohde == r->ClassID) continue;
    const int aiempi = r->ClassID;
    if (sarjat[aiempi].Athletes > 0) --sarjat[aiempi].Athletes;
    ++sarjat[kohde].Athletes;
    r->ClassID = static_cast<std::int16_t>(kohde);
    if (nollaa) {
      r->Starttime = osuus == 1 ? static_cast<std::uint32_t>(sarjat[kohde].Firststart) : 0;
      r->Finishtime = 0;
      r->Totaltime = 0;
      r->Rank = 0;
      r->Flags &= ~TILA_EI_LOPPUTULOSTA;
    }
    Merkitse_Kilpailija_Muutetuksi(j);
    // r->ClassID is already the new class here, so the saved aiempi goes as the key.
    Laheta_Kentat(j, nollaa ? NOLLATTU : LUOKKA, r->Bib, aiempi);
  }
  // A team sprint with another number of legs repeats its members in another pattern, so the first
  // round is copied over the later legs again.
  if (vanhat_osuudet != s.Legs && s.Sporttype_Discipline == ALALAJI_PARISPRINTTI)
    Toista_Jasenet_Osuuksille(s.Legs, karsina, Parisprintin_Jasenia(s), 1);
  return 0;
}

// Moves every record of one class to another. A record that has already left lahde along with its
// team no longer matches when its slot comes up, so it is not moved twice.
int Siirra_Sarjan_Kilpailijat(int kohde, int lahde, int jasenet) {
  if (kohde < 1 || kohde > Sarjojen_Maara() || lahde < 1 || lahde > Sarjojen_Maara()) return -1;
  if (kohde == lahde) return 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == lahde) Siirra_Kilpailija_Sarjaan(i, kohde, k->Bib, jasenet, 0);
  }
  return 0;
}

// Builds a new team in sarja and copies the people into it, leaving the source as it was. Returns
// the new team's slot, -1 for an unusable source or class, -2 when the team was not created, -3
// when memory ran out and -4 when the new team cannot be assembled.
int Kopioi_Joukkue_Sarjaan(int karsina, int sarja, int rata, int numero, int numerot) {
  const Kilpailija* lahde = Kaytossa_Oleva_Kilpailija(karsina);
  if (lahde == nullptr || !Luokka_Kelpaa(sarja)) return -1;
  const int lahteen_osuudet = sarjat[lahde->ClassID].Legs;
  const int osuuksia = sarjat[sarja].Legs;
  std::uint16_t* vanhat = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(lahteen_osuudet) + 1];
  std::uint16_t* uudet = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(osuuksia) + 1];
  // Every exit after the allocations goes through here so that both lists are freed; delete[]
  // accepts the null of a failed allocation.
  const auto palaa = [&](int tulos) {
    delete[] vanhat;
    delete[] uudet;
    return tulos;
  };
  if (vanhat == nullptr || uudet == nullptr) return palaa(-3);
  // The source is checked first, so that a faulty one leaves no new team behind.
  if (Kokoa_Viestijoukkue(karsina, vanhat, lahteen_osuudet, paaikkuna) < 1) return palaa(-1);

  char seura[sizeof lahde->Clubname + 1];
  char nimi[sizeof lahde->Name + 1];
  Tekstiksi(seura, lahde->Clubname);
  Tekstiksi(nimi, lahde->Name);
  // Id 0 asks for a fresh one. Nothing is sent yet, because the inserts at the end should carry
  // the copied names and points.
  const int uusi = Lisaa_Joukkue(sarja, numero, seura, nimi, 0, 0);
  if (uusi < 0) return palaa(-2);
  const bool tyyppi1 = sarjat[sarja].Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO;
  kilpailijat[uusi]->Points = lahde->Points;
  if (tyyppi1) kilpailijat[uusi]->Fispoints = lahde->Fispoints;
  if (Kokoa_Viestijoukkue(uusi, uudet, osuuksia, paaikkuna) < 1) return palaa(-4);

  const Sarja& s = sarjat[sarja];
  const int jakso = s.Sporttype_Discipline == ALALAJI_PARISPRINTTI ? Parisprintin_Jasenia(s) : 0;
  // Copying stops at the shorter team. In a team sprint only the first round is copied: from 6
  // legs to 10 with jakso 2 it ends at leg 2, and Toista_Jasenet_Osuuksille fills legs 3..10.
  int viimeinen = lahteen_osuudet < osuuksia ? lahteen_osuudet : osuuksia;
  if (jakso > 0 && jakso < viimeinen) viimeinen = jakso;
  for (int osuus = 0; osuus <= viimeinen; ++osuus) {
    // A team short of runners passes when the operator says it is no error.
    if (Kaytossa_Oleva_Kilpailija(vanhat[osuus]) == nullptr || Kaytossa_Oleva_Kilpailija(uudet[osuus]) == nullptr)
      continue;
    const Kilpailija& a = *kilpailijat[vanhat[osuus]];
    Kilpailija& b = *kilpailijat[uudet[osuus]];
    std::memcpy(b.Name, a.Name, sizeof b.Name);
    std::memcpy(b.Clubname, a.Clubname, sizeof b.Clubname);
    std::memcpy(b.Lisence, a.Lisence, sizeof b.Lisence);
    std::memcpy(b.Fiscode, a.Fiscode, sizeof b.Fiscode);
    // Without numerot the new records keep the bibs Lisaa_Joukkue gave them, and no tags are
    // copied.
    if (numerot) {
      b.Bib = a.Bib;
      std::memcpy(b.Tag, a.Tag, sizeof b.Tag);
      std::memcpy(b.Transponder2, a.Transponder2, sizeof b.Transponder2);
    }
    b.Lane = static_cast<std::uint8_t>(rata);
    b.Starttime = 0;
    b.Points = a.Points;
    if (sarjat[b.ClassID].Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO) b.Fispoints = a.Fispoints;
    Merkitse_Kilpailija_Muutetuksi(uudet[osuus]);
  }
  if (jakso > 0) Toista_Jasenet_Osuuksille(osuuksia, uusi, jakso, 0);
  if (tietueiden_jako) {
    for (int osuus = 0; osuus <= osuuksia; ++osuus)
      if (Kaytossa_Oleva_Kilpailija(uudet[osuus]) != nullptr) Laheta_Kilpailija_Lisays(uudet[osuus]);
  }
  return palaa(uusi);
}

// Copies the members of the first round to their later legs. With 6 legs and jakso 2, leg 1 goes
// to legs 3 and 5 and leg 2 to legs 4 and 6. Returns -j when member j of the first round is
// missing.
int Toista_Jasenet_Osuuksille(int osuuksia, int karsina, int jakso, int laheta) {
  if (osuuksia < 1 || jakso < 1) return 0;
  const std::vector<std::uint16_t> osuudet = Joukkueen_Osuudet(karsina, osuuksia);
  for (int j = 1; j <= jakso && j <= osuuksia; ++j) {
    const Kilpailija* lahde = Kaytossa_Oleva_Kilpailija(osuudet[static_cast<std::size_t>(j)]);
    if (lahde == nullptr) return -j;
    for (int osuus = j + jakso; osuus <= osuuksia; osuus += jakso) {
      const int kohde = osuudet[static_cast<std::size_t>(osuus)];
      if (Kaytossa_Oleva_Kilpailija(kohde) == nullptr) break;
      // A copy of the whole record from before the change, which the sending call below needs
      // beside the new state.
      const Kilpailija vanha = *kilpailijat[kohde];
      Kopioi_Henkilo(*kilpailijat[kohde], *lahde);
      Paivita_Tunnistelistalla(kohde);  // a started leg is searched by its copies
      Merkitse_Kilpailija_Muutetuksi(kohde);
      if (laheta && tietueiden_jako) Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(kohde));
    }
  }
  return 0;
}

// Unlike Toista_Jasenet_Osuuksille this also creates repeated legs that are missing and writes
// their slots into the caller's osuudet. Returns the highest place filled, 0 when nothing repeats,
// -1 for bad input, a missing member or a leg without a class, and -2 when a record could not be
// created.
int Luo_Toistuvat_Osuudet(int osuuksia, std::uint16_t* osuudet, int jakso, const std::uint16_t* osuussarjat,
                          int osuussarjoja) {
  if (osuuksia < 1 || osuudet == nullptr || jakso < 1 || osuussarjat == nullptr || osuussarjoja < 1) return -1;
  // osuussarjat is read by leg number from 0 to osuussarjoja inclusive, so it must hold
  // osuussarjoja + 1 entries.
  const auto osuuden_sarja = [&](int osuus) {
    return osuus >= 0 && osuus <= osuussarjoja && Luokka_Kelpaa(osuussarjat[osuus]) ? osuussarjat[osuus] : -1;
  };
  static constexpr std::uint16_t TUNNUS[] = {KENTTA_TEAMID, KENTTA_LEGNO, KENTAT_LOPPU};
  int viimeinen = 0;
  for (int j = 1; j <= jakso && j <= osuuksia; ++j) {
    const int lahde = osuudet[j];
    if (Kaytossa_Oleva_Kilpailija(lahde) == nullptr) return -1;
    const int lahteen_osuus = kilpailijat[lahde]->Legno;
    const int lahteen_sarja = osuuden_sarja(lahteen_osuus);
    // With a qualification and a final leg class the legs are timed apart.
    if (osuussarjoja == 2 && lahteen_sarja > 0 && Sarjan_Eran_Taso(sarjat[lahteen_sarja]) == ERATASO_KARSINTA &&
        !(kilpailijat[lahde]->Flags & TILA_ERILLINEN_OSUUSAIKA)) {
      const Kilpailija vanha = *kilpailijat[lahde];
      kilpailijat[lahde]->Flags |= TILA_ERILLINEN_OSUUSAIKA;
      Merkitse_Kilpailija_Muutetuksi(lahde);
      Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(lahde));
    }
    // paikka is a place in osuudet and osuus a leg number. They step together but may start apart:
    // a member in place 1 whose Legno is 3 fills, with jakso 2, place 3 as leg 5 and place 5 as
    // leg 7.
    for (int paikka = j + jakso, osuus = lahteen_osuus + jakso; paikka <= osuuksia; paikka += jakso, osuus += jakso) {
      int kohde = osuudet[paikka];
      if (Kaytossa_Oleva_Kilpailija(kohde) == nullptr) {
        const int sarja = osuuden_sarja(osuus);
        if (sarja < 1) return -1;
        const Kilpailija& l = *kilpailijat[lahde];
        kohde = Kopioi_Kilpailija_Sarjaan(lahde, sarja, l.Lane, 0, 0, 0, l.Bib);
        if (kohde < 0) return -2;
        Kilpailija& uusi = *kilpailijat[kohde];
        // The team id and leg number are set after the copy is made, so they go to the other PCs
        // as an update of their own.
        uusi.TeamID = l.TeamID;
        uusi.Legno = static_cast<std::uint8_t>(osuus);
        Laheta_Kentat(kohde, TUNNUS, uusi.Bib, uusi.ClassID);
        osuudet[paikka] = static_cast<std::uint16_t>(kohde);
      }
      const Kilpailija vanha = *kilpailijat[kohde];
      Kopioi_Jasen(*kilpailijat[kohde], *kilpailijat[lahde]);
      Paivita_Tunnistelistalla(kohde);
      Merkitse_Kilpailija_Muutetuksi(kohde);
      Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(kohde));
      if (paikka > viimeinen) viimeinen = paikka;
    }
  }
  return viimeinen;
}

// Swaps the people of two records, for example to change the running order. Bib, tags, class, leg
// number and times stay with the record.
int Vaihda_Jasenten_Tiedot(int a, int b) {
  Kilpailija* ka = Kilpailija_Paikassa(a);
  Kilpailija* kb = Kilpailija_Paikassa(b);
  if (ka == nullptr || kb == nullptr || a == b) return 0;
  // Both old states are saved before the first swap, as each record is later sent against its own
  // earlier state.
  const Kilpailija vanha_a = *ka;
  const Kilpailija vanha_b = *kb;
  Vaihda(ka->Name, kb->Name);
  Vaihda(ka->Clubname, kb->Clubname);
  Vaihda(ka->Lisence, kb->Lisence);
  Vaihda(ka->Fiscode, kb->Fiscode);
  Vaihda(ka->Nation, kb->Nation);
  Vaihda(ka->Yearofbirth, kb->Yearofbirth);
  Vaihda(ka->Monthofbirth, kb->Monthofbirth);
  Vaihda(ka->Dayofbirth, kb->Dayofbirth);
  Vaihda(ka->Gender, kb->Gender);
  if (Luokka_Kelpaa(ka->ClassID) && sarjat[ka->ClassID].Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO)
    Vaihda(ka->Fispoints, kb->Fispoints);
  Merkitse_Kilpailija_Muutetuksi(a);
  Merkitse_Kilpailija_Muutetuksi(b);
  Laheta_Kilpailijan_Muutokset(&vanha_a, static_cast<std::uint16_t>(a));
  Laheta_Kilpailijan_Muutokset(&vanha_b, static_cast<std::uint16_t>(b));
  return 0;
}

// Changes the leg count of a team sprint's final, whichever class of the event sarja is. Returns 0
// when done or already so, -1 when there is no such final, and -2 for a count out of range or when
// the leg classes could not be set up.
int Muuta_Osuusmaara(HWND ikkuna, int sarja, int osuuksia) {
  if (!Luokka_Kelpaa(sarja)) return -1;
  const int finaali = Etsi_Eran_Sarja(sarja, ERATASO_FINAALI, 1);
  if (finaali < 1) return -1;
  Sarja& s = sarjat[finaali];
  if (Parisprintin_Jasenia(s) == 0) return -1;
  if (s.Legs == osuuksia) return 0;
  if (osuuksia < 0 || osuuksia > OSUUKSIA_ENINTAAN) return -2;
  // Without legs there is no leg length to scale: the distance stays.
  if (s.Legs > 0) s.Distance = s.Distance / s.Legs * static_cast<std::uint32_t>(osuuksia);
  s.LiputC &= ~SARJA_C_OSUUDET_ERILLAAN;
  // Set only after the distance has been scaled by the old count: 9000 over 6 legs changed to 10
  // legs gives 9000 / 6 * 10 = 15000. Later steps, from the leg classes on, need the new count.
  s.Legs = static_cast<std::uint8_t>(osuuksia);
  ++muutoslaskuri;
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, finaali);
  if (tietueiden_jako) {
    static constexpr std::uint16_t KENTAT[] = {SARJAKENTTA_LEGS, SARJAKENTTA_DISTANCE, SARJAKENTTA_STATUS,
                                               KENTAT_LOPPU};
    Laheta_Sarja_Muutos(finaali, KENTAT, s.Class);
  }
  if (Perusta_Osuussarjat(ikkuna, static_cast<std::int16_t>(finaali), nullptr, 0) < 0) return -2;
  // The split points are gathered again once the leg classes match the new count, and are then
  // sent one message per point.
  Kokoa_Viestin_Valiaikapisteet(finaali, 1);
  if (tietueiden_jako) {
    char sanoma[VALIAIKASANOMAN_KOKO];
    for (int i = 0; i < sarjat[finaali].Intermedpoints; ++i) {
      const int pituus = Rakenna_Pistesanoma(sanoma, finaali, i, 'V');
      if (pituus > 0) Kirjoita_Verkkoon(13, pituus, sanoma);
    }
  }
  Tarkista_Viestijoukkueet();
  return 0;
}

int Aseta_Osuuksien_DNS(int karsina, int viimeinen, int paalle) {
  return Aseta_Osuuksille(karsina, viimeinen, DNS_Tila, paalle != 0, true);
}

// Changes of this status are not written to the history, unlike those of Aseta_Osuuksien_DNS. The
// whole-team pair below follows the same division.
int Aseta_Osuuksien_Ulkopuolisuus(int karsina, int viimeinen, int paalle) {
  return Aseta_Osuuksille(karsina, viimeinen, Ulkopuolisuus, paalle != 0, false);
}

int Aseta_Joukkueen_DNS(int karsina, int paalle) { return Aseta_Joukkueelle(karsina, DNS_Tila, paalle != 0, true); }

int Aseta_Joukkueen_Ulkopuolisuus(int karsina, int paalle) {
  return Aseta_Joukkueelle(karsina, Ulkopuolisuus, paalle != 0, false);
}

// Marks the team record and all its legs as not started, without history entries. Returns the
// number of places covered, -1 when the team cannot be assembled and -2 when memory ran out.
int Merkitse_Joukkue_DNS(int sarja, int karsina) {
  const int osuuksia = Anna_Osuuksien_Maara(sarja);
  std::uint16_t* osuudet = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(osuuksia) + 1];
  if (osuudet == nullptr) return -2;
  if (Kokoa_Viestijoukkue(karsina, osuudet, osuuksia, nullptr) < 1) {
    delete[] osuudet;
    return -1;
  }
  for (int osuus = 0; osuus <= osuuksia; ++osuus) {
    const int j = osuudet[osuus];
    if (Kaytossa_Oleva_Kilpailija(j) != nullptr)
      Vaihda_Tila(j, kilpailijat[j]->Flags | TILA_DNS | TILA_EI_LOPPUTULOSTA, false);
  }
  delete[] osuudet;
  return osuuksia + 1;
}

// Adds up the legs 1..osuus. A total of 0 means there is none: a leg's record or final result is
// missing, or the list is null.
std::int32_t Joukkueen_Aikasumma(const std::uint16_t* osuudet, int osuus, int* ohilaukaukset) {
  // Summed in 64 bits so that the comparison with INT32_MAX sees the true total and not one that
  // has already overflowed.
  std::int64_t summa = 0;
  int ohi = 0;
  bool puuttuu = false;
  for (int i = 1; osuudet != nullptr && i <= osuus; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(osuudet[i]);
    if (k == nullptr) {
      puuttuu = true;
      break;
    }
    if (On_Lopputulos(osuudet[i]))
      summa += k->Totaltime;
    else
      puuttuu = true;
    if (sarjat[k->ClassID].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) ohi += k->Penalties_got;
  }
  if (ohilaukaukset != nullptr) *ohilaukaukset = ohi;
  if (puuttuu || summa > INT32_MAX) return 0;
  return static_cast<std::int32_t>(summa);
}

// Tests whether teksti begins with avain, ignoring case; an empty key matches everything. From
// position vahintaan on a blank ends the key: "IF Ab" matches "IFK" with vahintaan 2, but with 3
// the blank itself must be found in the text.
bool Tasmaako_Avainteksti(const char* avain, const char* teksti, int vahintaan) {
  if (avain == nullptr || avain[0] == '\0') return true;
  if (teksti == nullptr) teksti = "";
  for (int i = 0;; ++i) {
    // Read as unsigned, since a letter such as ä could be negative as a char and would pass for a
    // blank in the test below.
    const unsigned char a = static_cast<unsigned char>(avain[i]);
    if (a == '\0') return true;
    if (a <= ' ' && i >= vahintaan) return true;
    const unsigned char t = static_cast<unsigned char>(teksti[i]);
    // Club names are full of ä, ö and å: case is ignored for them too.
    if (t == '\0' || Isoksi(avain[i]) != Isoksi(teksti[i])) return false;
  }
}

// Fills osuudet[0..n] in one pass over the records and checks the team on the way. Returns the leg
// count, or the number of errors as a negative value.
int Kopioi_Joukkueen_Osuudet(int karsina, Joukkueen_Osuus* osuudet, int n) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID == 0 || osuudet == nullptr || n < 0) return 0;
  const std::uint16_t joukkue = k->TeamID;
  // -1 marks a free place; both the duplicate test and the final search for gaps depend on it.
  for (int i = 0; i <= n; ++i) osuudet[i].karsina = -1;
  int virheita = 0, tietueita = 0, osuuksia = 0;
  bool joukkue_loytyi = false;
  const int raja = Joukkueen_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i);
    if (j == nullptr || j->TeamID != joukkue) continue;
    ++tietueita;
    const Sarja& s = sarjat[j->ClassID];
    const int osuus = j->Legno;
    if (osuus == 0 && !Sarja_On_Viestin_Sarja(s)) continue;
    if (osuus == 0 && joukkue_loytyi) {
      ++virheita;
      continue;
    }
    // A leg number past n or a second record for the same leg is an error, and the first record
    // found keeps the place.
    if (osuus > n || osuudet[osuus].karsina != -1) {
      ++virheita;
      continue;
    }
    Joukkueen_Osuus& o = osuudet[osuus];
    o = Joukkueen_Osuus{j->Flags, j->Starttime, j->Finishtime, 0, j->Penalty, j->Totaltime, 0,
                        static_cast<std::int16_t>(i)};
    if (osuus == 0) {
      joukkue_loytyi = true;
      osuuksia = s.Legs;
    } else if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
      std::uint32_t ohi = 0;
      o.sakkoaika = Laske_Sakkoaika(i, &ohi);
      // Held at 65535, the most the field can take, instead of wrapping round.
      o.ohilaukaukset = static_cast<std::uint16_t>(ohi > 0xFFFF ? 0xFFFF : ohi);
    }
  }
  // The class's leg count is compared with the records found. In a class of 4 legs a team record
  // and three runners make one error, and 3 legs are then checked for gaps: with leg 2 missing the
  // result is -2, with leg 4 missing -1.
  if (osuuksia != tietueita - 1) {
    ++virheita;
    osuuksia = tietueita - 1;
  }
  for (int osuus = 0; osuus <= osuuksia && osuus <= n; ++osuus) {
    if (osuudet[osuus].karsina == -1) ++virheita;
  }
  return virheita > 0 ? static_cast<std::int16_t>(-virheita) : osuuksia;
}

// Lets the operator pick a class and moves the team there. Returns the old class, or -1 when
// nothing was moved.
int Siirra_Joukkue_Valittuun_Sarjaan(HWND omistaja, int joukkue, int suodatin, int jasenet) {
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(joukkue);
  if (t == nullptr) return -1;
  const int vanha = t->ClassID;
  const int uusi = static_cast<int>(DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", omistaja,
                                                   DlgSarjaValinta, MAKELPARAM(suodatin, vanha)));
  // The record may have gone while the class was chosen.
  t = Kaytossa_Oleva_Kilpailija(joukkue);
  if (uusi < 1 || uusi == vanha || !Sarja_Kaytossa(uusi) || t == nullptr) return -1;
  // The team itself is left out of the search, so only another holder of the same bib in the new
  // class stops the move. This is checked before any change is made.
  const int toinen = Numeron_Haltija(uusi, t->Bib, joukkue);
  if (toinen >= 0) {
    Ilmoita_Varattu_Numero(omistaja, uusi, t->Bib, toinen);
    return -1;
  }
  Siirra_Kilpailija_Sarjaan(joukkue, uusi, t->Bib, jasenet, 0);
  Tarkista_Sarjataulukko();
  return vanha;
}
