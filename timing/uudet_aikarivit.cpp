#include "timing/uudet_aikarivit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/verkkosanomat.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikapisteet.h"
#include "sports/sakkokierrokset.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"

namespace {
constexpr int RIVIN_KOODIA_ENINTAAN = 18;
}  // namespace

int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi) {
  Ruutuaika* rivi = karsina < 0 ? Lisaa_Aika_Odottavaan_Riviin(aika) : Lisaa_Aikarivi(aika);
  if (rivi == nullptr) return -1;
  if (karsina >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(karsina);
    if (laji != 0) rivi->liput |= RIVI_KAYTETTY;
  }
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->rekisterointiaika = static_cast<std::uint32_t>(rekisterointi);
  rivi->kanava = kanava;
  rivi->laji = static_cast<std::uint8_t>(laji);
  std::memset(rivi->koodi, 0, sizeof rivi->koodi);
  if (teksti != nullptr && pituus >= 1)
    std::memcpy(rivi->koodi, teksti, static_cast<std::size_t>(std::min(pituus, RIVIN_KOODIA_ENINTAAN)));
  if (IsWindow(paaikkuna)) Paivita_Aikalista(paaikkuna);
  return 0;
}

// ---- Bibs into rows and status letters ------------------------------------------------

namespace {

// Status letters: the bits set and the text shown.
struct Tilakirjain {
  char kirjain;
  std::uint32_t bitit;
  const char* teksti;
};
constexpr Tilakirjain TILAKIRJAIMET[] = {
    {'C', TILA_CSP | TILA_EI_LOPPUTULOSTA, "CSP"}, {'H', TILA_DSQ | TILA_EI_LOPPUTULOSTA, "DSQ"},
    {'K', TILA_DNF | TILA_EI_LOPPUTULOSTA, "DNF"}, {'L', TILA_LAP, "LAP"},
    {'P', TILA_DNS | TILA_EI_LOPPUTULOSTA, "DNS"}, {'R', TILA_RAL | TILA_EI_LOPPUTULOSTA, "RAL"},
    {'U', TILA_ULKOPUOLINEN | TILA_EI_LOPPUTULOSTA, "ULK"},
};

const Tilakirjain* Hae_Tilakirjain(char kirjain) {
  const char iso = static_cast<char>(std::toupper(static_cast<unsigned char>(kirjain)));
  for (const Tilakirjain& t : TILAKIRJAIMET)
    if (t.kirjain == iso) return &t;
  return nullptr;
}

}  // namespace

int Etsi_Kilpailija_Ajalle(int numero, int* listattu) {
  int viesti = -1, valmis = -1, listalla = -1, paras = -1, kantajia = 0;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* c = Kilpailija_Paikassa(k);
    if (c == nullptr || c->Bib != numero || !Sarja_Kaytossa(c->ClassID)) continue;
    const Sarja& s = sarjat[c->ClassID];
    if ((s.LiputA & SARJA_A_RAJATTU) || (Sarjan_Tyyppi(s) != 0 && Sarjan_Tyyppi(s) != 4)) continue;
    ++kantajia;
    if (s.LiputC & SARJA_C_VIESTIN_SARJA) viesti = k;
    const bool rivilla = Etsi_Kilpailijan_Aikarivi(k) != nullptr;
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
  if (listattu != nullptr) *listattu = listalla;
  return kantajia == 1 ? listalla : -1;
}

int Lisaa_Nro_Riviin(int numero) {
  int listattu = -1;
  const int karsina = Etsi_Kilpailija_Ajalle(numero, &listattu);
  if (karsina < 0) return listattu < 0 ? 16 : -2;
  Ruutuaika* rivi = Varaa_Aikarivi(ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka);
  if (rivi == nullptr) return 20;
  rivi->liput |= RIVI_KAYTOSSA;
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  if (Autosovitus && rivi->rekisterointiaika < 1)
    rivi->rekisterointiaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  return 0;
}

// Not built yet: a start-channel time is not matched to its starter and the
// time is not accepted automatically; the row gets the bib's competitor.
int Lisaa_Uusi_Nro_Aika(std::int32_t aika, char kanava, int numero) {
  Ruutuaika* rivi = numero < 1 ? Lisaa_Aika_Odottavaan_Riviin(aika) : Lisaa_Aikarivi(aika);
  if (rivi == nullptr) return 20;
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->kanava = kanava;
  if (numero < 1) return 0;
  int karsina = Etsi_Kilpailija_Ajalle(numero, nullptr);
  if (karsina < 0) {
    if (Autolisays < 1 || Autolisays > Sarjojen_Maara()) return 0;
    karsina = Lisaa_Kilpailija(Autolisays, numero, "U", 0);
    if (karsina < 0) return 0;
    if (verkkolahetys) Laheta_Kilpailija_Lisays(karsina);
  }
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  return 0;
}

// Not built yet: the relay question of 'P', the history line and the
// federation's event queue.
int Aseta_Tila_Kirjaimella(char kirjain, int numero) {
  const Tilakirjain* tila = Hae_Tilakirjain(kirjain);
  int listattu = -1;
  const int karsina = Etsi_Kilpailija_Ajalle(numero, &listattu);
  char teksti[64];
  if (karsina < 0) {
    if (tila != nullptr && tila->kirjain != 'C') {
      std::snprintf(teksti, sizeof teksti, "%s %d %s", tila->teksti, numero, "virhe");
      Aseta_Tilarivin_Teksti(teksti, 0, 0);
    } else {
      Aseta_Tilarivin_Teksti("", 0, 0);
    }
    return listattu < 0 ? -1 : -2;
  }
  if (tila == nullptr) return karsina;
  Kilpailija& c = *kilpailijat[karsina];
  c.Flags |= tila->bitit;
  Laske_Sarjan_Sijat(c.ClassID, nullptr);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  char nimi[sizeof c.Name + 1];
  nimi[Kentta_Tekstiksi(nimi, c.Name, static_cast<int>(sizeof c.Name))] = '\0';
  std::snprintf(teksti, sizeof teksti, "%s %d %s", tila->teksti, numero, nimi);
  Aseta_Tilarivin_Teksti(teksti, 0, 0);
  if (verkkolahetys) {
    static constexpr std::uint16_t KENTAT[] = {109, 110, 0xFFFF};
    Laheta_Kilpailija_Muutos(karsina, KENTAT, c.Bib, c.ClassID);
  }
  return karsina;
}

// ---- Recording a row by hand ------------------------------------------------------

namespace {

void Merkitse_Kaytetyksi(Ruutuaika* rivi, int laji) {
  rivi->liput |= RIVI_KAYTOSSA | RIVI_KAYTETTY;
  rivi->laji = static_cast<std::uint8_t>(laji);
}

bool Naytetaan(int laji) { return Tapahtumalajin_Nakyvyys(EI_PORTTIA, laji, nullptr) > 0; }

// A message owned by the main window; the refusal that follows it.
int Ilmoita_Ja_Hylkaa(const char* teksti, const char* otsikko) {
  MessageBox(paaikkuna, teksti, otsikko, MB_OK);
  return TLAJI_KAYTTAJAN_TOIMENPIDE;
}

int Kirjaa_Maaliksi(Ruutuaika* rivi) {
  const int r = Kirjaa_Maaliaika(rivi->kilpailija, rivi->aika, EI_PORTTIA, 1, rivi);
  if (r == TLAJI_MAALIAIKA || r == TLAJI_VANHA_MAALIAIKA_PAREMPI) Merkitse_Kaytetyksi(rivi, TLAJI_MAALIAIKA);
  return r;
}

int Kirjaa_Valiajaksi(Ruutuaika* rivi) {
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
      if (Naytetaan(r))
        return Ilmoita_Ja_Hylkaa("Muuta raja-arvoa tai aikaa", "Aika samassa aikaikkunassa edellisen ajan kanssa");
      Merkitse_Kaytetyksi(rivi, r);
      return r;
    default:
      if (r >= 0 && r < TAPAHTUMALAJEJA && Naytetaan(r))
        return Ilmoita_Ja_Hylkaa("Aika poikkeaa liikaa jo kirjatuista ajoista", tapahtumalajit[r].teksti);
      return r;
  }
}

int Kirjaa_Kierrokseksi(Ruutuaika* rivi, int sarja) {
  Sarja& s = sarjat[sarja];
  if (!On_Kierroskisa(sarja)) {
    if (MessageBox(paaikkuna, "Kyllä/Yes = Sarjaan lisätään kierroslasketa\nEi/No = Oli vahinkonäpyttely",
                   "Sarjassa ei käytössä kierroslaskentaa, päivitys?", MB_YESNO | MB_DEFBUTTON2) != IDYES)
      return TLAJI_KAYTTAJAN_TOIMENPIDE;
    s.LiputA |= SARJA_A_KIERROSLASKENTA;
  }
  int raja = s.TotalLaps;
  if (s.Sporttype_Family == LAJI_HYROX) raja *= s.HyroxPhase;
  const int r = Kirjaa_Kierrosaika(rivi->kilpailija, rivi->aika, EI_PORTTIA,
                                   static_cast<std::uint16_t>(std::clamp(raja, 0, 65535)), paaikkuna);
  if (r < 1 || r > TLAJI_KIERROKSET_TAYNNA) return r;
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

int Kirjaa_Sakkokierrokseksi(Ruutuaika* rivi, int sarja) {
  if (sarjat[sarja].Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return TLAJI_KAYTTAJAN_TOIMENPIDE;
  // Penalty loops are kept in whole seconds; the row shows the time recorded.
  rivi->aika -= rivi->aika % 1000;
  const int r = Kirjaa_Sakkokierros(rivi->kilpailija, static_cast<std::uint32_t>(rivi->aika),
                                    static_cast<std::uint32_t>(std::max<std::int32_t>(oletuslaite.Eriajat, 0)));
  if (r == TLAJI_SAKKOKIERROS) {
    Merkitse_Kaytetyksi(rivi, TLAJI_SAKKOKIERROS);
    return r;
  }
  if (r >= 0 && r < TAPAHTUMALAJEJA && Naytetaan(r))
    return Ilmoita_Ja_Hylkaa("Ajan ja urheilijan kohdistusvirhe", tapahtumalajit[r].teksti);
  return r;
}

int Kirjaa_Lahdoksi(Ruutuaika* rivi) {
  if (Aseta_Lahtoaika_Tarkistaen(rivi->kilpailija, rivi->aika, 1) != TLAJI_LAHTOAIKA) return TLAJI_KAYTTAJAN_TOIMENPIDE;
  Merkitse_Kaytetyksi(rivi, TLAJI_LAHTOAIKA);
  return TLAJI_LAHTOAIKA;
}

}  // namespace

int Kirjaa_Aikarivi(int n, int koodi) {
  Ruutuaika* rivi = Hae_Aikarivi(n);
  if (rivi == nullptr || !(rivi->liput & RIVI_KAYTOSSA) || rivi->kilpailija < 0 || !(rivi->liput & RIVI_AIKA))
    return -1;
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
    default:
      return Kirjaa_Lahdoksi(rivi);
  }
}

int Kirjaa_Valiaika_Kysyen(Ruutuaika* rivi, HWND ikkuna) {
  if (rivi == nullptr || rivi->kilpailija < 0) return -1;
  const int c = rivi->kilpailija;
  const Kilpailija* k = Kilpailija_Paikassa(c);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return TLAJI_EI_URHEILIJAA;
  const Sarja& s = sarjat[k->ClassID];
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) {
    char nimi[sizeof s.Classname + 1];
    nimi[Kentta_Tekstiksi(nimi, s.Classname, sizeof s.Classname)] = '\0';
    MessageBox(ikkuna, "Ei väliaikapisteitä", nimi, MB_OK);
    return TLAJI_EI_VALIAIKOJA;
  }
  char kilpailija[96];
  Kilpailijan_Lyhyt_Rivi(c, kilpailija);
  if (k->Finishtime >= 1 && k->Finishtime < static_cast<std::uint32_t>(rivi->aika) &&
      MessageBox(ikkuna, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?", kilpailija, MB_YESNO) != IDYES)
    return TLAJI_KAYTTAJAN_TOIMENPIDE;
  const int r = Kirjaa_Valiaika(c, k->ClassID, rivi->aika, rivi->kanava, EI_PORTTIA);
  if (r == TLAJI_SUUREMPI_KUIN_LAHTOAIKA) {
    MessageBox(ikkuna, "Lähtö ei ole vielä tapahtunut", kilpailija, MB_OK);
    return r;
  }
  if (r == TLAJI_VALIAIKA || r == TLAJI_VANHA_VALIAIKA_PAREMPI) return r;
  // The operator would pick the split point here; that dialog is not built yet.
  MessageBox(ikkuna, "Ei sopivaa väliaikapistettä", "Virhe", MB_OK);
  return r;
}

int Peru_Aikarivin_Kirjaus(Ruutuaika* rivi) {
  if (rivi == nullptr) return EI_PERUTTU;
  const int c = rivi->kilpailija;
  int tulos = EI_PERUTTU;
  if (rivi->laji == TLAJI_MAALIAIKA) {
    if (c >= 0 && Kirjaa_Maaliaika(c, 0, EI_PORTTIA, 0, rivi) == TLAJI_MAALIAIKA) {
      kilpailijat[c]->Flags &= ~TILA_ODOTTAA_MAALIKAMERAA;
      tulos = TLAJI_MAALIAIKA;
    }
  } else if (rivi->laji == TLAJI_LAHTOAIKA) {
    if (c >= 0 && Aseta_Lahtoaika_Tarkistaen(c, 0, 0) == TLAJI_LAHTOAIKA) {
      kilpailijat[c]->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
      tulos = TLAJI_LAHTOAIKA;
    }
  }
  if (tulos != EI_PERUTTU) {
    rivi->liput &= ~RIVI_KAYTETTY;
    rivi->laji = 0;
  }
  return tulos;
}

// Not built yet.
int Lisaa_Uusi_Aika(std::int32_t, char) { return 20; }
Ruutuaika* Lisaa_Kilpailija_Riviin(int) { return nullptr; }
Ruutuaika* Kohdista_Tunnistus_Aikariviin(int, std::int32_t) { return nullptr; }
