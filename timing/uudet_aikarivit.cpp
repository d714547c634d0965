/*
 * Turns clock times, bibs and tag readings into rows of the timing list, and records a row for its
 * competitor as a finish, split, lap, penalty loop or start. Device times get a row first, then a
 * competitor by bib or start gate, and with automatic recording on they are applied at once. Other
 * rows wait for the operator, whose choice arrives in Kirjaa_Aikarivi. The row's laji joins the
 * two halves: 0 means not recorded, and any other value blocks a second recording until
 * Peru_Aikarivin_Kirjaus has cleared it. Setting a status by letter uses the same bib search.
 */
#include "timing/uudet_aikarivit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "competitors/joukkueet.h"
#include "competitors/viestiajat.h"
#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "racedata/tulosilmoitukset.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "splits/valiaikasovitus.h"
#include "sports/sakkokierrokset.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/historia.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "timing/seurantaikkunat.h"

namespace {

constexpr int RIVIN_KOODIA_ENINTAAN = 18;
constexpr int EI_RIVIA = 1;  // Ilmoita_Tapahtumalaji: the report makes no row of its own
// A tag reading and a time closer than this are taken for one passing.
constexpr std::int32_t TUNNISTUSIKKUNA = 1000;
constexpr int VIESTIN_OSA = 4;     // status bar part of notices
constexpr int VIESTIN_KESTO = 10;  // seconds the notice stays
constexpr int TILAN_OSA = 0;       // status bar part of status letters

// With this off, arriving times still get their row and competitor, but nothing is recorded until
// the operator does it through Kirjaa_Aikarivi.
bool Automaattikirjaus() { return (oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI) != 0; }

// "Applied": the row's time has been recorded for its competitor as the kind.
void Merkitse_Kaytetyksi(Ruutuaika* rivi, int laji) {
  rivi->liput |= RIVI_KAYTOSSA | RIVI_KAYTETTY;
  rivi->laji = static_cast<std::uint8_t>(laji);
}

// The row is no longer recorded for anything.
void Pura_Kaytetty(Ruutuaika* rivi) {
  rivi->liput &= static_cast<std::uint8_t>(~RIVI_KAYTETTY);
  rivi->laji = 0;
}

void Aseta_Vieritysalue() {
  // The upper end is never below the number of visible rows, so a list shorter than the window
  // still gets a full page as its range.
  if (IsWindow(paaikkuna))
    SetScrollRange(paaikkuna, SB_VERT, 0, std::max(Aikarivien_Maara(), nakyvat_aikarivit), TRUE);
}

// A row made at the position for a reading that found no row of its own.
Ruutuaika* Uusi_Tunnistusrivi(int paikka, int karsina, std::int32_t lukuaika) {
  // Only the competitor and the registration time are filled in here; the reading is not written
  // to the row's aika, because it is no clock time of a passing.
  Ruutuaika* rivi = Lisaa_Odottava_Rivi(paikka);
  if (rivi == nullptr) return nullptr;
  rivi->liput |= RIVI_KAYTOSSA;
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  rivi->rekisterointiaika = static_cast<std::uint32_t>(lukuaika);
  return rivi;
}

// The result of an automatically recorded numbered time on its row; false
// for a result that the row does not show.
bool Merkitse_Automaattinen(Ruutuaika* rivi, int r) {
  // Finishes and refused laps get the full "applied" mark, while splits, laps, penalty loops and
  // Hyrox phases get laji alone. That is enough for Kirjaa_Aikarivi, which tests laji and not
  // RIVI_KAYTETTY to see whether the row has been recorded.
  switch (r) {
    case TLAJI_MAALIAIKA:
    case TLAJI_VANHA_MAALIAIKA_PAREMPI:
      Merkitse_Kaytetyksi(rivi, TLAJI_MAALIAIKA);
      return true;
    case TLAJI_VALIAIKA:
    case TLAJI_VANHA_VALIAIKA_PAREMPI:
      rivi->laji = TLAJI_VALIAIKA;
      return true;
    case TLAJI_KIERROSAIKA:
    case TLAJI_SAKKOKIERROS:
    case TLAJI_HYROX_VAIHE:
      rivi->laji = static_cast<std::uint8_t>(r);
      return true;
    case TLAJI_OLI_JO_AIKA:
    case TLAJI_KIERROKSET_TAYNNA:
      Aseta_Tilarivin_Teksti_Varilla("Kierrosnumero väärin", VIESTIN_OSA, 0, palkin_vari);
      tilarivin_viestilaskuri = VIESTIN_KESTO;
      Merkitse_Kaytetyksi(rivi, TLAJI_KIERROSAIKA);
      return true;
    default:
      // laji stays as it was, and the caller reports the result code through Ilmoita_Tapahtumalaji
      // instead.
      return false;
  }
}

}  // namespace

// Codes below 33 are control characters and the space, so an unset or blank gate matches no
// channel. The cast keeps characters above 127 from counting as negative.
bool On_Lahtoportti(char kanava) { return static_cast<unsigned char>(kanava) >= 33 && kanava == Lahto_Portti; }

// ---- New rows --------------------------------------------------------------------------

int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi) {
  // Without a competitor the time goes to a waiting row; with one it gets a row of its own. A laji
  // given together with a competitor means the time has been recorded already, so the row is
  // marked as applied straight away.
  Ruutuaika* rivi = karsina < 0 ? Lisaa_Aika_Odottavaan_Riviin(aika) : Lisaa_Aikarivi(aika);
  if (rivi == nullptr) return -1;
  if (karsina >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(karsina);
    if (laji != 0) rivi->liput |= RIVI_KAYTOSSA | RIVI_KAYTETTY;
  }
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->rekisterointiaika = static_cast<std::uint32_t>(rekisterointi);
  rivi->kanava = kanava;
  rivi->laji = static_cast<std::uint8_t>(laji);
  // Cleared first so that a short text is followed by zeros. A text of 25 characters is cut to its
  // first 18.
  std::memset(rivi->koodi, 0, sizeof rivi->koodi);
  if (teksti != nullptr && pituus >= 1)
    std::memcpy(rivi->koodi, teksti, static_cast<std::size_t>(std::min(pituus, RIVIN_KOODIA_ENINTAAN)));
  Merkitse_Aikalista_Vanhentuneeksi(paaikkuna);
  return 0;
}

int Lisaa_Uusi_Aika(std::int32_t aika, char kanava) {
  // No bib came with the time, so 0 is passed and the gate has to find the starter from the time
  // alone. On other channels no starter is sought.
  const int lahtija = On_Lahtoportti(kanava) ? Tunnista_Lahtija(aika, 0) : -1;
  Ruutuaika* rivi = lahtija >= 0 ? Lisaa_Aikarivi(aika) : Lisaa_Aika_Odottavaan_Riviin(aika);
  if (rivi == nullptr) return TLAJI_MUISTIVIRHE;
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->kanava = kanava;
  if (lahtija >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(lahtija);
    // If the start is refused, the row keeps the starter but is not marked, so the operator can
    // still record it by hand. The function returns 0 in both cases, unlike Lisaa_Uusi_Nro_Aika,
    // which returns TLAJI_LAHTOAIKA for a recorded start.
    if (Automaattikirjaus() && Aseta_Lahtoaika_Tarkistaen(lahtija, aika, 1) == TLAJI_LAHTOAIKA)
      Merkitse_Kaytetyksi(rivi, TLAJI_LAHTOAIKA);
  }
  Aseta_Vieritysalue();
  return 0;
}

int Lisaa_Tuntematon_Numero(int numero) {
  // Autolisays is the class that receives unknown bibs. Below 1, past the last class or naming a
  // class not in use, it turns the adding off and the bib stays unknown.
  if (numero < 1 || Autolisays < 1 || Autolisays > Sarjojen_Maara() || !Sarja_Kaytossa(Autolisays)) return -1;
  const int karsina = Lisaa_Kilpailija(Autolisays, numero, "U", 0);
  if (karsina >= 0 && tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
  return karsina;
}

int Lisaa_Uusi_Nro_Aika(std::int32_t aika, char kanava, int numero) {
  const int lahtija = On_Lahtoportti(kanava) ? Tunnista_Lahtija(aika, numero) : -1;
  // Only a time with neither a bib nor a starter may fill a waiting row; a time whose owner is
  // known or can be looked up gets a new row.
  Ruutuaika* rivi = numero < 1 && lahtija < 0 ? Lisaa_Aika_Odottavaan_Riviin(aika) : Lisaa_Aikarivi(aika);
  if (rivi == nullptr) return TLAJI_MUISTIVIRHE;
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->kanava = kanava;
  if (lahtija >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(lahtija);
    // A recorded start ends the handling here. If it is refused and a bib was given, the same time
    // goes on to Kasittele_Aika below for the starter already found.
    if (Automaattikirjaus() && Aseta_Lahtoaika_Tarkistaen(lahtija, aika, 1) == TLAJI_LAHTOAIKA) {
      Merkitse_Kaytetyksi(rivi, TLAJI_LAHTOAIKA);
      return TLAJI_LAHTOAIKA;
    }
  }
  if (numero < 1) return 0;
  // The starter the gate found keeps the row: looking the bib up again would
  // give the row of the second of two team members back to the first.
  int karsina = lahtija >= 0 ? lahtija : Etsi_Kilpailija_Ajalle(numero, nullptr);
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  if (karsina < 0) {
    karsina = Lisaa_Tuntematon_Numero(numero);
    // The row stays in the list with -1 as its competitor, which lets
    // Kohdista_Tunnistus_Aikariviin give it to a later tag reading.
    if (karsina < 0) return 0;
    rivi->kilpailija = static_cast<std::int16_t>(karsina);
  }
  if (!Automaattikirjaus()) return 0;
  const int r = Kasittele_Aika(karsina, kanava, aika, EI_PORTTIA);
  if (Merkitse_Automaattinen(rivi, r)) return r;
  char koodi[16];
  // The width is a minimum: bib 7 gives NRO0007 and bib 12345 gives NRO12345.
  std::snprintf(koodi, sizeof koodi, "NRO%04d", kilpailijat[karsina]->Bib);
  Ilmoita_Tapahtumalaji(r, karsina, EI_PORTTIA, koodi, kanava, aika, EI_RIVIA);
  return r;
}

// ---- Bibs and readings into rows -------------------------------------------------------

int Etsi_Kilpailija_Ajalle(int numero, int* listattu) {
  // One pass sorts the bearers of the bib into candidates, and the order of the returns below
  // ranks them: unfinished and without a row, then finished without a row, then any bearer in a
  // relay class, and last one who already has a row.
  int viesti = -1, valmis = -1, listalla = -1, paras = -1, kantajia = 0;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* c = Kilpailija_Paikassa(k);
    if (c == nullptr || c->Bib != numero || !Sarja_Kaytossa(c->ClassID)) continue;
    const Sarja& s = sarjat[c->ClassID];
    // Bearers in restricted classes, or in classes of a type other than 0 and SARJATYYPPI_OSUUS,
    // are passed over entirely and do not count in kantajia either.
    if ((s.LiputA & SARJA_A_RAJATTU) || (Sarjan_Tyyppi(s) != 0 && Sarjan_Tyyppi(s) != SARJATYYPPI_OSUUS)) continue;
    ++kantajia;
    if (Sarja_On_Viestin_Sarja(s)) viesti = k;
    const bool rivilla = Etsi_Kilpailijan_Aikarivi(k) != nullptr;
    // A result or a no-final-result status takes the bearer out of the running for paras. Among
    // several such bearers the last slot wins, since each overwrites the one before.
    if (c->Finishtime > 0 || (c->Flags & TILA_EI_LOPPUTULOSTA)) {
      (rivilla ? listalla : valmis) = k;
      continue;
    }
    if (rivilla) {
      listalla = k;
      continue;
    }
    if (paras < 0) {
      paras = k;
      continue;
    }
    const Kilpailija* p = kilpailijat[paras];
    // Within one team the lower leg goes first: with legs 2 and 3 both open, leg 2 gets the time.
    // Between teams the earlier start wins, and a start below 1 counts as none, so it never
    // displaces anyone and gives way to a real start. Without a leg number starts are compared as
    // they are, and a tie keeps the earlier slot.
    if (c->Legno != 0) {
      if (c->TeamID == p->TeamID ? c->Legno < p->Legno
                                 : c->Starttime >= 1 && (p->Starttime < 1 || c->Starttime < p->Starttime))
        paras = k;
    } else if (c->Starttime < p->Starttime) {
      paras = k;
    }
  }
  if (listattu != nullptr) *listattu = -1;
  if (paras >= 0) return paras;
  if (valmis >= 0) return valmis;
  if (viesti >= 0) return viesti;
  // Filled only when every better candidate is lacking, so a caller that gets -1 can tell a bib
  // already on the list from one nobody carries.
  if (listattu != nullptr) *listattu = listalla;
  // A bearer with a row is returned only if the bib has no other bearer. When two individual
  // competitors share bib 7 and both have rows, the answer is -1 and *listattu holds the later
  // slot.
  return kantajia == 1 ? listalla : -1;
}

int Lisaa_Nro_Riviin(int numero) {
  int listattu = -1;
  const int karsina = Etsi_Kilpailija_Ajalle(numero, &listattu);
  // -2 says that the bib exists but its bearers already have rows; TLAJI_EI_URHEILIJAA says that
  // no eligible competitor carries it.
  if (karsina < 0) return listattu < 0 ? TLAJI_EI_URHEILIJAA : -2;
  Ruutuaika* rivi = Lisaa_Kilpailija_Riviin(karsina);
  if (rivi == nullptr) return TLAJI_MUISTIVIRHE;
  // With automatic matching on, a row that has no registration time yet gets the race clock's
  // present reading; an existing one is left alone.
  if (Autosovitus && rivi->rekisterointiaika < 1)
    rivi->rekisterointiaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  return 0;
}

Ruutuaika* Lisaa_Kilpailija_Riviin(int karsina) {
  // The place is the selected row: the first visible row plus the selection's offset on the page.
  Ruutuaika* rivi = Varaa_Aikarivi(ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka);
  if (rivi == nullptr) return nullptr;
  rivi->liput |= RIVI_KAYTOSSA;
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  return rivi;
}

// Null has two meanings: the competitor already had a row, or no row could be made. In the first
// case the row keeps the earliest reading: with 5000 stored, a reading of 4000 replaces it and one
// of 6000 changes nothing.
Ruutuaika* Kohdista_Tunnistus_Aikariviin(int karsina, std::int32_t lukuaika) {
  if (aikarivit == nullptr) return Uusi_Tunnistusrivi(0, karsina, lukuaika);
  if (Ruutuaika* oma = Etsi_Kilpailijan_Aikarivi(karsina)) {
    // A registration time of 0 is none: the reading takes its place.
    const auto aika = static_cast<std::uint32_t>(lukuaika);
    if (oma->rekisterointiaika == 0 || aika < oma->rekisterointiaika) oma->rekisterointiaika = aika;
    return nullptr;
  }
  // Computed in 64 bits so that a reading near the limits of the 32-bit range cannot overflow when
  // the window is added or subtracted.
  const long long alku = static_cast<long long>(lukuaika) - TUNNISTUSIKKUNA;
  const long long loppu = static_cast<long long>(lukuaika) + TUNNISTUSIKKUNA;
  // Down to the first time at the reading's place in the list's order.
  int paikka = 0, ajallisen_paikka = 0;
  const Ruutuaika* ajallinen = nullptr;
  // Rows without a time are stepped over but still counted in paikka. With the oldest on top and a
  // reading of 50000, rows of 48000, 49500 and 52000 stop the walk at 49500, the first time above
  // 49000, and ajallinen stays at 48000.
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava, ++paikka) {
    if (!(r->liput & RIVI_AIKA)) continue;
    if (uusin_ylimpana ? r->aika < loppu : r->aika > alku) break;
    ajallinen = r;
    ajallisen_paikka = paikka;
  }
  if (paikka == 0) return Uusi_Tunnistusrivi(0, karsina, lukuaika);
  // From there on a row without a competitor takes the reading; rows already
  // taken are passed while their times are close to it.
  int viimeinen = ajallinen != nullptr ? ajallisen_paikka : 0;
  // The search resumes after the last timed row before the stop, so waiting rows between that row
  // and the stop get their chance too.
  const Ruutuaika* alkurivi = ajallinen != nullptr ? ajallinen : aikarivit;
  for (Ruutuaika* r = alkurivi->seuraava; r != nullptr; r = r->seuraava) {
    if (r->kilpailija < 0) {
      r->liput |= RIVI_KAYTOSSA;
      r->kilpailija = static_cast<std::int16_t>(karsina);
      r->rekisterointiaika = static_cast<std::uint32_t>(lukuaika);
      return r;
    }
    if ((r->liput & RIVI_AIKA) && (uusin_ylimpana ? r->aika < alku : r->aika > loppu)) break;
    ++viimeinen;
  }
  // In the example above, if all three rows have competitors, 49500 is passed and 52000 ends the
  // loop. viimeinen is then 1, and the new row goes to place 2, between those two.
  return Uusi_Tunnistusrivi(viimeinen + 1, karsina, lukuaika);
}

// ---- Status letters ---------------------------------------------------------------------

namespace {

// Status letters: the bits set, the text shown and the federation's code.
struct Tilakirjain {
  char kirjain;
  std::uint32_t bitit;
  const char* teksti;
  int fis_koodi;
};
// Every entry but L also sets TILA_EI_LOPPUTULOSTA. A lapped competitor therefore still counts as
// unfinished in Etsi_Kilpailija_Ajalle, while the others drop behind bearers who are still open.
// Letters must be upper case here, since the lookup raises its argument before comparing.
constexpr Tilakirjain TILAKIRJAIMET[] = {
    {'C', TILA_CSP | TILA_EI_LOPPUTULOSTA, "CSP", 306},
    {'H', TILA_DSQ | TILA_EI_LOPPUTULOSTA, "DSQ", 301},
    {'K', TILA_DNF | TILA_EI_LOPPUTULOSTA, "DNF", 302},
    {'L', TILA_LAP, "LAP", 305},
    {'P', TILA_DNS | TILA_EI_LOPPUTULOSTA, "DNS", 303},
    {'R', TILA_RAL | TILA_EI_LOPPUTULOSTA, "RAL", 304},
    {'U', TILA_ULKOPUOLINEN | TILA_EI_LOPPUTULOSTA, "ULK", 308},
};
constexpr std::int32_t FIS_EI_MATKAA = 999999;

const Tilakirjain* Hae_Tilakirjain(char kirjain) {
  // The cast is needed because toupper is undefined for negative values other than EOF, which a
  // plain char above 127 may be.
  const char iso = static_cast<char>(std::toupper(static_cast<unsigned char>(kirjain)));
  for (const Tilakirjain& t : TILAKIRJAIMET)
    if (t.kirjain == iso) return &t;
  return nullptr;
}

}  // namespace

int Aseta_Tila_Kirjaimella(char kirjain, int numero) {
  const Tilakirjain* tila = Hae_Tilakirjain(kirjain);
  int listattu = -1;
  const int karsina = Etsi_Kilpailija_Ajalle(numero, &listattu);
  char teksti[64];
  if (karsina < 0) {
    // C for a bib that was not found clears the status text instead of showing an error, as does a
    // letter missing from the table.
    if (tila != nullptr && tila->kirjain != 'C') {
      std::snprintf(teksti, sizeof teksti, "%s %d %s", tila->teksti, numero, "virhe");
      Aseta_Tilarivin_Teksti(teksti, TILAN_OSA, 0);
    } else {
      Aseta_Tilarivin_Teksti("", TILAN_OSA, 0);
    }
    return listattu < 0 ? -1 : -2;
  }
  // An unknown letter changes nothing, yet the caller still gets the competitor's slot.
  if (tila == nullptr) return karsina;
  Kilpailija& c = *kilpailijat[karsina];
  const int sarja = c.ClassID;
  const Sarja& s = sarjat[sarja];
  // A no-show on a relay leg may concern the whole team. Yes hands everything to
  // Merkitse_Joukkue_DNS and skips the steps below, No marks this leg alone, and Cancel returns 0
  // with nothing set.
  if (tila->kirjain == 'P' && (c.Legno != 0 || Sarja_On_Viestin_Sarja(s))) {
    const int vastaus = MessageBox(paaikkuna, "Koko joukkue?", "Poisjääneitä", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return 0;
    if (vastaus == IDYES) return Merkitse_Joukkue_DNS(sarja, karsina);
  }
  c.Flags |= tila->bitit;
  // Ranks depend on the status, so they are recomputed before the change is sent; the message
  // below includes KENTTA_RANK and would otherwise carry the old rank.
  Laske_Sarjan_Sijat(sarja, nullptr);
  if ((historiavalinnat & HISTORIA_MUUT_MUUTOKSET) && IsWindow(historiaikkuna))
    Kirjaa_Historiaan(karsina, HISTORIA_TILA);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  // The name is a fixed-width field, so the copy has one byte more for the terminator, written at
  // the length Kentta_Tekstiksi returns.
  char nimi[sizeof c.Name + 1];
  nimi[Kentta_Tekstiksi(nimi, c.Name, static_cast<int>(sizeof c.Name))] = '\0';
  std::snprintf(teksti, sizeof teksti, "%s %d %s", tila->teksti, numero, nimi);
  Aseta_Tilarivin_Teksti(teksti, TILAN_OSA, 0);
  if (tietueiden_jako) {
    static constexpr std::uint16_t KENTAT[] = {KENTTA_FLAGS, KENTTA_RANK, KENTAT_LOPPU};
    Laheta_Kilpailija_Muutos(karsina, KENTAT, c.Bib, sarja);
  }
  if ((s.LiputA & SARJA_A_ON_FIS_SARJA) && (c.Flags & TILA_FIS_TARKISTUS) && Fis_Seuranta_Auki())
    Lisaa_Fis_Tapahtumajonoon(karsina, tila->fis_koodi, Lue_Kisakello('@'), FIS_EI_MATKAA, c.Totaltime, 0);
  return karsina;
}

// ---- Recording a row by hand ------------------------------------------------------

namespace {

constexpr const char* KANAVA_EI_TASMAA = "Aikakanava ei täsmää, päivitys?";

// The visibility setting of the event kind decides whether a refusal is shown in a message box or
// only returned as a code.
bool Naytetaan(int laji) { return Tapahtumalajin_Nakyvyys(EI_PORTTIA, laji, nullptr) > 0; }

const char* Lajin_Teksti(int laji) {
  return laji >= 0 && laji < TAPAHTUMALAJEJA && tapahtumalajit[laji].teksti != nullptr ? tapahtumalajit[laji].teksti
                                                                                        : "";
}

// A message owned by the main window; the refusal that follows it.
int Ilmoita_Ja_Hylkaa(const char* teksti, const char* otsikko) {
  // The returned code makes the recording functions end without marking the row, so the operator
  // can correct it and try again.
  MessageBox(paaikkuna, teksti, otsikko, MB_OK);
  return TLAJI_KAYTTAJAN_TOIMENPIDE;
}

// A Yes/No question with the competitor line as its caption.
bool Kysy_Kilpailijalta(HWND omistaja, int karsina, const char* teksti) {
  char otsikko[96];
  Kilpailijan_Lyhyt_Rivi(karsina, otsikko);
  return MessageBox(omistaja, teksti, otsikko, MB_YESNO) == IDYES;
}

// The row's channel against the list of what it is recorded as: Yes adds the
// channel to the list, No takes it this once, Cancel refuses (false).
template <std::size_t N>
bool Kanava_Hyvaksytaan(char (&lista)[N], char kanava, const char* kysymys) {
  // A channel of '*' passes whatever the list holds, without a question.
  if (kanava == '*' || Kanava_Listassa(lista, kanava, static_cast<int>(N))) return true;
  // No is the default button, so pressing Enter takes the time and leaves the channel list
  // unchanged.
  const int vastaus = MessageBox(paaikkuna, kysymys, KANAVA_EI_TASMAA, MB_YESNOCANCEL | MB_DEFBUTTON2);
  if (vastaus == IDCANCEL) return false;
  // Saved at exit.
  if (vastaus == IDYES && static_cast<unsigned char>(kanava) >= 33 &&
      Lisaa_Kanava_Listaan(lista, static_cast<int>(N), kanava) >= 0)
    asetukset_tallessa = 0;
  return true;
}

// The finish over an old one or past the class's limits, once the operator agreed.
int Korvaa_Maaliaika(Ruutuaika* rivi) {
  const int c = rivi->kilpailija;
  const Kilpailija& k = *kilpailijat[c];
  // A relay leg's finish is handled by Kirjaa_Osuuden_Maaliaika, which gets the row itself and
  // whose result is returned as it is; the marking below is for individual competitors.
  if (k.Legno != 0 || Sarja_On_Viestin_Sarja(sarjat[k.ClassID]))
    return Kirjaa_Osuuden_Maaliaika(c, rivi->aika, k.ClassID, -1, rivi);
  Aseta_Maaliaika(c, rivi->aika, 1, 1);
  Merkitse_Kaytetyksi(rivi, TLAJI_MAALIAIKA);
  return TLAJI_MAALIAIKA;
}

int Kirjaa_Maaliksi(Ruutuaika* rivi) {
  if (!Kanava_Hyvaksytaan(Maali_Portti, rivi->kanava,
                          "Kyllä/Yes = Loppuajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\n"
                          "Peruuta/Cancel = Ei nyt eikä koskaan"))
    return TLAJI_KAYTTAJAN_TOIMENPIDE;
  const int c = rivi->kilpailija;
  const std::int32_t t = rivi->aika;
  // The outcomes split three ways: a recorded time marks the row, an old finish or a broken time
  // limit leads to a question and then Korvaa_Maaliaika, and a conflict with earlier splits is
  // only announced.
  const int r = Kirjaa_Maaliaika(c, t, EI_PORTTIA, 1, rivi);
  const Kilpailija& k = *kilpailijat[c];
  const Sarja& s = sarjat[k.ClassID];
  char aika[24], toinen[24], teksti[160];
  switch (r) {
    case TLAJI_MAALIAIKA:
    case TLAJI_VANHA_MAALIAIKA_PAREMPI:
      Merkitse_Kaytetyksi(rivi, TLAJI_MAALIAIKA);
      return r;
    case TLAJI_ON_JO_MAALIAIKA:
      Aika_Tekstiksi(aika, static_cast<std::int32_t>(k.Finishtime), '?');
      Aika_Tekstiksi(toinen, t, '?');
      std::snprintf(teksti, sizeof teksti, "Vanha maaliaika %s, korvataanko ehdotetulla %s?", aika, toinen);
      break;
    case TLAJI_LIIAN_NOPEA_MAALIAJAKSI:
    case TLAJI_LIIAN_HIDAS_MAALIAJAKSI: {
      const bool nopea = r == TLAJI_LIIAN_NOPEA_MAALIAJAKSI;
      // The limits apply to the time from the start, so that is what is shown: a start at 36000000
      // and a finish at 37800000 give 1800000, or 30 minutes. The subtraction is done in 64 bits
      // and then brought back into the time range.
      Aika_Tekstiksi(aika, Rajaa_Aikaan(static_cast<long long>(t) - k.Starttime), '?');
      Aika_Tekstiksi(toinen, nopea ? s.ClassFastetsTime : s.ClassSlowestTime, '?');
      std::snprintf(teksti, sizeof teksti, nopea ? "Vaikka aika %s on nopeampi kuin ennakkoraja %s"
                                                 : "Vaikka aika %s on hitaampi kuin ennakkoraja %s",
                    aika, toinen);
      break;
    }
    case TLAJI_VALIAIKOJEN_SUURUUSVIRHE: {
      Aika_Tekstiksi(aika, t, '?');
      std::snprintf(teksti, sizeof teksti, "Aikaleima %s on parempi kuin aikaisempien pisteiden aika", aika);
      char otsikko[96];
      Kilpailijan_Lyhyt_Rivi(c, otsikko);
      // No override is offered here: an earlier point has a later time, so the row or that split
      // has to be corrected first.
      MessageBox(paaikkuna, teksti, otsikko, MB_OK);
      return r;
    }
    default:
      return r;
  }
  if (!Kysy_Kilpailijalta(paaikkuna, c, teksti)) return TLAJI_KAYTTAJAN_TOIMENPIDE;
  return Korvaa_Maaliaika(rivi);
}

int Kirjaa_Valiajaksi(Ruutuaika* rivi) {
  if (!Kanava_Hyvaksytaan(Valiaikakohta_Portti, rivi->kanava,
                          "Kyllä/Yes = Väliajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\n"
                          "Peruuta/Cancel = Ei nyt eikä koskaan"))
    return TLAJI_KAYTTAJAN_TOIMENPIDE;
  // The operator may pick the finish in the dialog behind this call, so a finish is among the
  // results and the row is marked with the kind returned, not always as a split.
  const int r = Kirjaa_Valiaika_Kysyen(rivi, paaikkuna);
  switch (r) {
    case TLAJI_MAALIAIKA:
    case TLAJI_VALIAIKA:
    case TLAJI_KIERROSAIKA:
    case TLAJI_HYROX_VAIHE:
      Merkitse_Kaytetyksi(rivi, r);
      return r;
    case TLAJI_VANHA_VALIAIKA_PAREMPI:
    case TLAJI_OLI_JO_AIKA:
      // If the kind is shown, the operator gets a message and the row stays unmarked. If it is
      // hidden, the row is quietly marked with that kind.
      if (Naytetaan(r))
        return Ilmoita_Ja_Hylkaa("Muuta raja-arvoa tai aikaa", "Aika samassa aikaikkunassa edellisen ajan kanssa");
      Merkitse_Kaytetyksi(rivi, r);
      return r;
    default:
      if (r >= 0 && r < TAPAHTUMALAJEJA && Naytetaan(r))
        return Ilmoita_Ja_Hylkaa("Aika poikkeaa liikaa jo kirjatuista ajoista", Lajin_Teksti(r));
      return r;
  }
}

int Kirjaa_Kierrokseksi(Ruutuaika* rivi, int sarja) {
  if (!Kanava_Hyvaksytaan(Kierros_Portti, rivi->kanava,
                          "Kyllä/Yes = Kierrosajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\n"
                          "Peruuta/Cancel = Ei nyt eikä koskaan"))
    return TLAJI_KAYTTAJAN_TOIMENPIDE;
  Sarja& s = sarjat[sarja];
  // Agreeing turns on lap counting for the whole class, not just for this competitor, and it stays
  // on even if the lap itself is then refused.
  if (!On_Kierroskisa(sarja)) {
    if (MessageBox(paaikkuna, "Kyllä/Yes = Sarjaan lisätään kierroslasketa\nEi/No = Oli vahinkonäpyttely",
                   "Sarjassa ei käytössä kierroslaskentaa, päivitys?", MB_YESNO | MB_DEFBUTTON2) != IDYES)
      return TLAJI_KAYTTAJAN_TOIMENPIDE;
    s.LiputA |= SARJA_A_KIERROSLASKENTA;
  }
  int raja = s.TotalLaps;
  // Hyrox laps are counted across the phases: 2 laps and 8 phases allow 16. The clamp below keeps
  // a large product from wrapping in 16 bits; 70000 becomes 65535 instead of 4464.
  if (s.Sporttype_Family == LAJI_HYROX) raja *= s.HyroxPhase;
  const int r = Kirjaa_Kierrosaika(rivi->kilpailija, rivi->aika, EI_PORTTIA,
                                   static_cast<std::uint16_t>(std::clamp(raja, 0, 65535)), paaikkuna);
  if (r < 1 || r > TLAJI_KIERROKSET_TAYNNA) return r;
  // The lap may turn out to be the finish; the row is then marked as one, so that undoing it
  // removes the finish.
  if (r == TLAJI_MAALIAIKA || r == TLAJI_VANHA_MAALIAIKA_PAREMPI) Merkitse_Kaytetyksi(rivi, TLAJI_MAALIAIKA);
  else if (r == TLAJI_KIERROSAIKA) Merkitse_Kaytetyksi(rivi, TLAJI_KIERROSAIKA);
  if (!Naytetaan(r)) return r;
  switch (r) {
    case TLAJI_OLI_JO_AIKA:
      return Ilmoita_Ja_Hylkaa("Muuta raja-arvoa tai aikaa", "Aika samassa aikaikkunassa edellisen ajan kanssa");
    case TLAJI_LIIAN_HIDAS_KIERROS:
    case TLAJI_LIIAN_NOPEA_KIERROS:
      return Ilmoita_Ja_Hylkaa("Muuta raja-arvoa tai aikaa", "Aika ei läpäise kierrosaikojen rajatarkistusta");
    case TLAJI_KIERROKSET_TAYNNA:
      return Ilmoita_Ja_Hylkaa("Kierrosmäärä on jo täysi", "Kierrosnumero väärin");
    default:
      return r;
  }
}

// Penalty loops are kept in whole seconds; the row shows the time recorded.
std::int32_t Sekunnin_Tarkkuudella(std::int32_t aika) { return aika - aika % 1000; }

int Kirjaa_Sakkokierrokseksi(Ruutuaika* rivi, int sarja) {
  if (sarjat[sarja].Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return TLAJI_KAYTTAJAN_TOIMENPIDE;
  // A row time of 83456 becomes 83000, matching the record that is kept.
  rivi->aika = Sekunnin_Tarkkuudella(rivi->aika);
  // A negative Eriajat is raised to 0 first, as the conversion to unsigned would make it a huge
  // interval.
  const int r = Kirjaa_Sakkokierros(rivi->kilpailija, static_cast<std::uint32_t>(rivi->aika),
                                    static_cast<std::uint32_t>(std::max<std::int32_t>(oletuslaite.Eriajat, 0)));
  if (r == TLAJI_SAKKOKIERROS) {
    Merkitse_Kaytetyksi(rivi, TLAJI_SAKKOKIERROS);
    return r;
  }
  if (r >= 0 && r < TAPAHTUMALAJEJA && Naytetaan(r))
    return Ilmoita_Ja_Hylkaa("Ajan ja urheilijan kohdistusvirhe", Lajin_Teksti(r));
  return r;
}

int Kirjaa_Lahdoksi(Ruutuaika* rivi) {
  const char kanava = rivi->kanava;
  // The start gate is a single channel and not a list, so Yes replaces Lahto_Portti where the
  // other kinds would add to theirs.
  if (kanava != '*' && !On_Lahtoportti(kanava)) {
    const int vastaus = MessageBox(paaikkuna,
                                   "Kyllä/Yes = Lähtöajaksi + vaihda lähtöportin tunnus\nEi/No = Vain tämän kerran\n"
                                   "Peruuta/Cancel = Ei hyväksytä",
                                   KANAVA_EI_TASMAA, MB_YESNOCANCEL | MB_DEFBUTTON2);
    if (vastaus == IDCANCEL) return TLAJI_KAYTTAJAN_TOIMENPIDE;
    if (vastaus == IDYES && static_cast<unsigned char>(kanava) >= 33) {
      Lahto_Portti = kanava;
      asetukset_tallessa = 0;
    }
  }
  if (Aseta_Lahtoaika_Tarkistaen(rivi->kilpailija, rivi->aika, 1) != TLAJI_LAHTOAIKA) return TLAJI_KAYTTAJAN_TOIMENPIDE;
  Merkitse_Kaytetyksi(rivi, TLAJI_LAHTOAIKA);
  return TLAJI_LAHTOAIKA;
}

// Removes the competitor's time record of the key and type and tells of it;
// the number removed.
int Poista_Kirjattu_Tietue(int c, std::int32_t avain, char tyyppi) {
  const int n = Poista_Aikatietueet(c, avain, static_cast<unsigned char>(tyyppi));
  if (n < 1) return n;
  // Other machines and the change counter hear of it only when something was removed.
  if (tietueiden_jako) Laheta_Ajan_Poisto(c, avain, tyyppi);
  ++muutoslaskuri;
  return n;
}

int Peru_Valiaika(const Ruutuaika* rivi, char haettava) {
  const int c = rivi->kilpailija;
  // Passed by address so that the search can put the found record's type here; the removal then
  // uses that type, which matters when the search is for '*'.
  char tyyppi = AT_VALIAIKA;
  const std::int32_t avain = Avain_Ajalle(c, static_cast<std::uint32_t>(rivi->aika), haettava, &tyyppi);
  if (avain == 0) return EI_PERUTTU;
  const int n = Poista_Kirjattu_Tietue(c, avain, tyyppi);
  if (n < 1) return n;
  Aikatietue_Muuttui(c, AT_VALIAIKA, 0, avain, 0, Valiaikapisteen_Indeksi(kilpailijat[c]->ClassID, avain), 0);
  return n;
}

int Peru_Kierros(const Ruutuaika* rivi, char tyyppi, std::int32_t aika) {
  const int c = rivi->kilpailija;
  const std::int32_t avain = Avain_Ajalle(c, static_cast<std::uint32_t>(aika), tyyppi, nullptr);
  if (avain == 0) return EI_PERUTTU;
  const int n = Poista_Kirjattu_Tietue(c, avain, tyyppi);
  if (n < 1) return n;
  Kilpailija& k = *kilpailijat[c];
  // The lap count drops only when the last lap is removed. With 5 laps, removing lap 5 leaves 4,
  // while removing lap 3 keeps the count at 5. Penalty loops do not touch it.
  if (tyyppi == AT_KIERROS && avain == k.Rounds) {
    --k.Rounds;
    ++muutoslaskuri;
  }
  Aikatietue_Muuttui(c, tyyppi, 0, avain, 0, avain, 0);
  return n;
}

}  // namespace

int Kirjaa_Aikarivi(int n, int koodi) {
  Ruutuaika* rivi = Hae_Aikarivi(n);
  if (rivi == nullptr || !(rivi->liput & RIVI_KAYTOSSA) || rivi->kilpailija < 0 || !(rivi->liput & RIVI_AIKA))
    return -1;
  // A recorded row ignores koodi: Yes keeps it as it is and No undoes it. Recording it as another
  // kind takes a second call once laji is back to 0.
  if (rivi->laji != 0) {
    if (MessageBox(paaikkuna, "Onko aika oikealla kilpailijalla [Yes/Kyllä] \n Jos ei [No/Ei] ajan kiinnitys puretaan.",
                   "Aika on jo käytetty", MB_YESNO) == IDYES)
      return -1;
    return Peru_Aikarivin_Kirjaus(rivi);
  }
  const Kilpailija* k = Kilpailija_Paikassa(rivi->kilpailija);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return TLAJI_EI_URHEILIJAA;
  switch (koodi) {
    case KIRJAUS_MAALI:
      return Kirjaa_Maaliksi(rivi);
    case KIRJAUS_VALIAIKA:
      return Kirjaa_Valiajaksi(rivi);
    case KIRJAUS_KIERROS:
      return Kirjaa_Kierrokseksi(rivi, k->ClassID);
    case KIRJAUS_SAKKOKIERROS:
      return Kirjaa_Sakkokierrokseksi(rivi, k->ClassID);
    // Any code not listed above is taken as a start.
    default:
      return Kirjaa_Lahdoksi(rivi);
  }
}

int Kirjaa_Valiaika_Kysyen(Ruutuaika* rivi, HWND ikkuna) {
  if (rivi == nullptr || rivi->kilpailija < 0) return -1;
  const int c = rivi->kilpailija;
  const Kilpailija* k = Kilpailija_Paikassa(c);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return TLAJI_EI_URHEILIJAA;
  const int sarja = k->ClassID;
  const Sarja& s = sarjat[sarja];
  const std::int32_t t = rivi->aika;
  const char kanava = rivi->kanava;
  // Hyrox times from a start, stop or lap channel go straight to the phase logic and need no split
  // points; on other channels a Hyrox class is handled like the rest.
  if (s.Sporttype_Family == LAJI_HYROX && static_cast<unsigned char>(kanava) >= 33 &&
      (Kanava_Listassa(StartChannels, kanava, sizeof StartChannels) ||
       Kanava_Listassa(StopChannels, kanava, sizeof StopChannels) ||
       Kanava_Listassa(Kierros_Portti, kanava, sizeof Kierros_Portti)))
    return Kirjaa_Hyrox_Aika(c, sarja, t, kanava, EI_PORTTIA);
  // A missing table counts as no points, so the indexing further down is reached only with a table
  // present.
  const int pisteita = s.IntermedTable != nullptr ? s.Intermedpoints : 0;
  if (pisteita < 1 || pisteita > VALIAIKAPISTEITA_ENINTAAN) {
    char nimi[sizeof s.Classname + 1];
    nimi[Kentta_Tekstiksi(nimi, s.Classname, sizeof s.Classname)] = '\0';
    MessageBox(ikkuna, "Ei väliaikapisteitä", nimi, MB_OK);
    return TLAJI_EI_VALIAIKOJA;
  }
  char kilpailija[96];
  Kilpailijan_Lyhyt_Rivi(c, kilpailija);
  if (k->Finishtime >= 1 && k->Finishtime < static_cast<std::uint32_t>(t) &&
      MessageBox(ikkuna, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?", kilpailija, MB_YESNO) != IDYES)
    return TLAJI_KAYTTAJAN_TOIMENPIDE;
  int r = Kirjaa_Valiaika(c, sarja, t, kanava, EI_PORTTIA);
  // Before the start no point can be right, so the function ends without opening the dialog.
  if (r == TLAJI_SUUREMPI_KUIN_LAHTOAIKA) {
    MessageBox(ikkuna, "Lähtö ei ole vielä tapahtunut", kilpailija, MB_OK);
    return r;
  }
  if (r == TLAJI_VALIAIKA || r == TLAJI_VANHA_VALIAIKA_PAREMPI) return r;
  // The operator picks the point the time belongs to.
  const bool lista = pisteita >= VAIKASOVITUS_LISTARAJA;
  // The result is a point index from 0 to pisteita - 1, or pisteita and above for the finish. A
  // negative value, which DialogBoxParam also gives on failure, records nothing.
  const INT_PTR piste = DialogBoxParam(GetModuleHandle(nullptr), lista ? "VAIKALISTASOVITUS" : "VAIKASOVITUS", ikkuna,
                                       lista ? DlgVaikalistasovitus : DlgVaikasovitus, reinterpret_cast<LPARAM>(rivi));
  // The dialog gives the row the clock time chosen (day-adjusted or typed).
  const std::int32_t aika = rivi->aika;
  if (piste >= 0 && piste < pisteita) {
    const int i = static_cast<int>(piste);
    const std::int32_t matka = s.IntermedTable[i].Matka;
    // The record is keyed by the point's distance. The rotation list takes the point number from
    // 1, and the change notice takes the index from 0, so point index 2 goes out as 3 and 2.
    Aseta_Aikatietue(c, matka, static_cast<std::uint32_t>(aika), AT_VALIAIKA);
    Lisaa_Kiertolistaan(c, i + 1, AT_VALIAIKA);
    Aikatietue_Muuttui(c, AT_VALIAIKA, aika, matka, 1, i, 0);
    Merkitse_Kilpailija_Muutetuksi(c);
    return TLAJI_VALIAIKA;
  }
  if (piste >= pisteita) {
    // A finish refused here falls through to the message, and the caller gets the refusal code.
    r = Kirjaa_Maaliaika(c, aika, EI_PORTTIA, 1, rivi);
    if (r == TLAJI_MAALIAIKA || r == TLAJI_VANHA_MAALIAIKA_PAREMPI) return TLAJI_MAALIAIKA;
  }
  MessageBox(ikkuna, "Ei sopivaa väliaikapistettä", "Virhe", MB_OK);
  return r;
}

int Peru_Aikarivin_Kirjaus(Ruutuaika* rivi) {
  if (rivi == nullptr) return EI_PERUTTU;
  const int c = rivi->kilpailija;
  if (c < 0 || Kilpailija_Paikassa(c) == nullptr) return EI_PERUTTU;
  int tulos = EI_PERUTTU;
  switch (rivi->laji) {
    case TLAJI_MAALIAIKA:
      // Finishes and starts are undone by recording time 0 through the same functions that set
      // them, and the related flag is cleared only if that succeeds. The other kinds have their
      // time record looked up by the row's time and removed.
      if (Kirjaa_Maaliaika(c, 0, EI_PORTTIA, 0, rivi) == TLAJI_MAALIAIKA) {
        kilpailijat[c]->Flags &= ~TILA_ODOTTAA_MAALIKAMERAA;
        tulos = TLAJI_MAALIAIKA;
      }
      break;
    case TLAJI_LAHTOAIKA:
      if (Aseta_Lahtoaika_Tarkistaen(c, 0, 0) == TLAJI_LAHTOAIKA) {
        kilpailijat[c]->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
        tulos = TLAJI_LAHTOAIKA;
      }
      break;
    case TLAJI_VALIAIKA:
      tulos = Peru_Valiaika(rivi, AT_VALIAIKA);
      break;
    case TLAJI_HYROX_VAIHE:
      // '*' widens the search beyond AT_VALIAIKA, since a Hyrox phase need not be stored as a
      // split.
      tulos = Peru_Valiaika(rivi, '*');
      break;
    case TLAJI_KIERROSAIKA:
      tulos = Peru_Kierros(rivi, AT_KIERROS, rivi->aika);
      break;
    case TLAJI_SAKKOKIERROS:
      // Rows recorded automatically keep their milliseconds, so the time is cut to whole seconds
      // again here to find the stored loop.
      tulos = Peru_Kierros(rivi, AT_SAKKOKIERROS, Sekunnin_Tarkkuudella(rivi->aika));
      break;
    default:
      break;
  }
  // The row keeps its competitor and time and loses only the recording, so Kirjaa_Aikarivi can use
  // it again.
  if (tulos != EI_PERUTTU) Pura_Kaytetty(rivi);
  return tulos;
}
