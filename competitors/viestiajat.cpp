#include "competitors/viestiajat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "racedata/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "racedata/yhteiset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "racedata/tietokentat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/historia.h"
#include "timing/lahto_maali.h"

namespace {

constexpr char KYSYMYKSEN_OTSIKKO[] = "Osuusajoissa on puutteita";
constexpr char KYSYMYS[] =
    "Kirjataanko aika ANNETULLE osuudelle %d, (Kyllä/Yes)\nvai ensimmäiselle puuttuvalle osuudelle %d, (Ei/No)\n"
    "tai jätetään kirjaus tekemättä (Peruuta/Cancel)";

// The changeover is the next leg's start, unless it starts in a mass start.
void Aloita_Osuus(int karsina, std::int32_t aika) {
  if (!(kilpailijat[karsina]->Flags & TILA_YHTEISLAHTO)) Aseta_Lahtoaika(karsina, aika, 1, 1, 1);
}

// The team's records by leg (Hae_Joukkueen_Osuudet), 0 the team record.
struct Joukkue {
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  int n = 0;
  int r = -1;  // the team record

  // The team of the competitor, with n legs; false when it has no team record.
  bool Kokoa(const Kilpailija& k, int osuuksia) {
    r = Hae_Joukkueen_Tietue(k.TeamID);
    if (r < 0 || osuuksia < 1 || osuuksia > OSUUKSIA_ENINTAAN) return false;
    n = osuuksia;
    Hae_Joukkueen_Osuudet(r, osuudet, n);
    return true;
  }

  // The runner of the leg; -1 none.
  int Juoksija(int osuus) const {
    return osuus >= 0 && osuus <= n && osuudet[osuus] != EI_OSUUTTA ? osuudet[osuus] : -1;
  }
  // The leg's end; 0 without a runner or a finish.
  long long Maali(int osuus) const {
    const int j = Juoksija(osuus);
    return j < 0 ? 0 : kilpailijat[j]->Finishtime;
  }

  // The leg the time ends: the last leg ended before t + W, or the first open
  // one after it. 0 when t is that changeover again and not earlier than it.
  int Ajan_Osuus(long long t) const {
    const long long w = oletuslaite.Eriajat > 0 ? oletuslaite.Eriajat : 0;
    int c = 1;
    for (int k = 1; k <= n; ++k)
      if (Maali(k) > 0 && Maali(k) - w < t) c = k;
    while (Maali(c) != 0) {
      if (std::llabs(Maali(c) - t) <= w) return t >= Maali(c) ? 0 : c;
      if (c >= n) break;
      ++c;
    }
    return c;
  }

  // Ends the leg, the anchor's with the team's finish. -1 without a runner,
  // 1 for the anchor, else 0.
  int Paata(int osuus, std::int32_t t) const {
    const int juoksija = Juoksija(osuus);
    if (juoksija < 0) return -1;
    Aseta_Maaliaika(juoksija, t, 1, 1);
    if (osuus < n) return 0;
    Aseta_Maaliaika(r, t, 1, 1);
    return 1;
  }
  // The changeover starts the next leg: its runner, -1 when none.
  int Aloita_Seuraava(int osuus, std::int32_t t) const {
    const int seuraava = Juoksija(osuus + 1);
    if (seuraava >= 0) Aloita_Osuus(seuraava, t);
    return seuraava;
  }
};

// The record of a slot in use; null for a free or unknown slot.
Kilpailija* Kaytossa(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID >= 1 ? k : nullptr;
}

void Merkitse_Erilliseksi(int karsina) {
  Kilpailija& k = *kilpailijat[karsina];
  if (k.Flags & TILA_ERILLINEN_OSUUSAIKA) return;
  k.Flags |= TILA_ERILLINEN_OSUUSAIKA;
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_FLAGS);
}

void Laheta_Tunnisteet(int karsina) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (!tietueiden_jako) return;
  const Kilpailija& k = *kilpailijat[karsina];
  const std::uint16_t kentat[] = {KENTTA_TAG, KENTTA_TRANSPONDER2, KENTAT_LOPPU};
  Laheta_Kilpailija_Muutos(karsina, kentat, k.Bib, k.ClassID);
}

// A team that reuses its tags: the giver's tags go to the runner of the leg
// that starts now.
void Siirra_Tunnisteet(int antaja, int saaja) {
  Kilpailija& a = *kilpailijat[antaja];
  Kilpailija& s = *kilpailijat[saaja];
  if (a.Tag[0] == 0 && a.Transponder2[0] == 0) return;
  std::memcpy(s.Tag, a.Tag, sizeof s.Tag);
  std::memcpy(s.Transponder2, a.Transponder2, sizeof s.Transponder2);
  std::memset(a.Tag, 0, sizeof a.Tag);
  std::memset(a.Transponder2, 0, sizeof a.Transponder2);
  // Both are followed by their own copies: the tags now point at the receiver.
  Paivita_Tunnistelistalla(saaja);
  Paivita_Tunnistelistalla(antaja);
  Laheta_Tunnisteet(saaja);
  Laheta_Tunnisteet(antaja);
}

int Kirjaa_Osuudelle(int karsina, std::int32_t t, int sarja, Ruutuaika* rivi) {
  const int joukkueen_sarja = Hae_Osuuden_Sarja(sarja, 0);
  if (joukkueen_sarja < 1) return TLAJI_EI_URHEILIJAA;
  const Sarja& js = sarjat[joukkueen_sarja];
  const Kilpailija* k = Kaytossa(karsina);
  Joukkue joukkue;
  if (k == nullptr || !joukkue.Kokoa(*k, js.Legs)) return TLAJI_EI_URHEILIJAA;
  const int r = joukkue.r;
  int s = karsina;
  int osuus = k->Legno;
  if (osuus == 0 || s == r) {
    osuus = 1;
    s = joukkue.Juoksija(1);
    if (s < 0) return TLAJI_EI_URHEILIJAA;
  }

  if (js.LiputC & SARJA_C_OSUUDET_ERILLAAN) {
    Merkitse_Erilliseksi(s);
    Merkitse_Erilliseksi(r);
    if (osuus == 1) {
      Kilpailija& joukkueen = *kilpailijat[r];
      if (joukkueen.Starttime != kilpailijat[s]->Starttime) {
        joukkueen.Starttime = kilpailijat[s]->Starttime;
        Merkitse_Kilpailija_Muutetuksi(r);
      }
      Kilpailijan_Kentta_Muuttui(r, KENTTA_STARTTIME);
      Aseta_Maaliaika(s, t, 1, 1);
      return TLAJI_MAALIAIKA;
    }
  } else if (!(js.LiputA & SARJA_A_YHTEISLAHTOJA) && t != 0) {
    const int c = joukkue.Ajan_Osuus(t);
    if (c == 0) return TLAJI_VANHA_MAALIAIKA_PAREMPI;
    if (c != osuus) {
      char teksti[256];
      std::snprintf(teksti, sizeof teksti, KYSYMYS, osuus, c);
      const int vastaus = MessageBox(paaikkuna, teksti, KYSYMYKSEN_OTSIKKO, MB_YESNOCANCEL);
      if (vastaus != IDYES && vastaus != IDNO) return TLAJI_KAYTTAJAN_TOIMENPIDE;
      if (vastaus == IDNO) {
        osuus = c;
        const int juoksija = joukkue.Juoksija(c);
        if (rivi != nullptr && juoksija >= 0) rivi->kilpailija = static_cast<std::int16_t>(juoksija);
      }
    }
  }

  const int paatetty = joukkue.Paata(osuus, t);
  if (paatetty < 0) return TLAJI_EI_URHEILIJAA;
  if (paatetty > 0) return TLAJI_MAALIAIKA;

  // The team's changeover split at the relay's distance so far.
  const int osuuden_sarja = kilpailijat[joukkue.Juoksija(osuus)]->ClassID;
  const std::int32_t matka = Laske_Osuusmatkat_Tahan_Asti(osuuden_sarja);
  Uusi_Vaihtoaika(r, matka, t, Valiaikapisteen_Indeksi(osuuden_sarja, matka));

  const int seuraava = joukkue.Aloita_Seuraava(osuus, t);
  if (seuraava < 0) return TLAJI_EI_URHEILIJAA;

  if (oletuslaite.LiputB & LAITE_B_VIESTINTUNNISTEKIERTO) {
    const int antava = osuus + 2 - oletuslaite.Viestintunnisteosuus;
    if (antava >= 1 && antava != osuus + 1) {
      const int antaja = joukkue.Juoksija(antava);
      if (antaja < 0) return TLAJI_EI_URHEILIJAA;
      Siirra_Tunnisteet(antaja, seuraava);
    }
  }
  return TLAJI_MAALIAIKA;
}

int Kirjaa_Joukkueelle(int karsina, std::int32_t t, int sarja) {
  if (sarja < 0 || !Sarja_Kelpaa(sarja)) return TLAJI_EI_URHEILIJAA;
  const Kilpailija* k = Kaytossa(karsina);
  Joukkue joukkue;
  if (k == nullptr || !joukkue.Kokoa(*k, sarjat[sarja].Legs)) return TLAJI_EI_URHEILIJAA;
  const int c = joukkue.Ajan_Osuus(t);
  if (c == 0) return TLAJI_VANHA_MAALIAIKA_PAREMPI;
  const int paatetty = joukkue.Paata(c, t);
  if (paatetty < 0) return TLAJI_EI_URHEILIJAA;
  if (paatetty == 0 && joukkue.Aloita_Seuraava(c, t) < 0) return TLAJI_EI_URHEILIJAA;
  return TLAJI_VALIAIKA;
}

// The device port whose light the caller gave: its shutdown ends a reader's wait.
int Valon_Portti(int valo) {
  if (valo < 0) return EI_PORTTIA;
  for (int p = 0; p < KELLOLAITTEITA; ++p)
    if (kellolaitteet[p].valo.load() == valo) return p;
  return EI_PORTTIA;
}

}  // namespace

int Kirjaa_Osuuden_Maaliaika(int karsina, std::int32_t aika, int sarja, int valo, Ruutuaika* rivi) {
  return Luovuta_Kayttoliittymalle(
      [=] {
        const int tulos = Kirjaa_Osuudelle(karsina, aika, sarja, rivi);
        if (tulos == TLAJI_EI_URHEILIJAA) Aseta_Merkkivalo(valo, VALO_PUNAINEN);
        return tulos;
      },
      Valon_Portti(valo), "Kirjaa_Osuuden_Maaliaika", 0, aika, TLAJI_OK);
}

int Kirjaa_Vaihtoaika(int karsina, std::int32_t aika, int sarja) {
  return Luovuta_Kayttoliittymalle([=] { return Kirjaa_Joukkueelle(karsina, aika, sarja); }, EI_PORTTIA,
                                   "Kirjaa_Vaihtoaika", 0, aika, TLAJI_OK);
}

void Uusi_Vaihtoaika(int joukkue, std::int32_t matka, std::int32_t aika, int piste) {
  if (Kaytossa(joukkue) == nullptr) return;
  if (aika >= 1) {
    if (Aseta_Aikatietue(joukkue, matka, static_cast<std::uint32_t>(aika), AT_VALIAIKA) < 0) return;
    Aikatietue_Muuttui(joukkue, AT_VALIAIKA, aika, matka, 1, piste, 0);
  } else {
    if (Poista_Aikatietueet(joukkue, matka, AT_VALIAIKA) > 0 && tietueiden_jako)
      Laheta_Ajan_Poisto(joukkue, matka, AT_VALIAIKA);
    Aikatietue_Muuttui(joukkue, AT_VALIAIKA, 0, matka, 0, piste, 0);
  }
  Merkitse_Kilpailija_Muutetuksi(joukkue);
}
