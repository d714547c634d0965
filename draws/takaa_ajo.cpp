/*
 * Builds start lists from an earlier result, shows them in a list box and, on acceptance, writes
 * them to the target class. Laske_Takaa_Ajon_Rivit lets starters off by their gap to the leader,
 * Laske_Tasavalin_Rivit at a fixed interval; both take a slot list such as Hae_Takaa_Ajon_Lahtijat
 * makes and yield the same row type, which Tayta_Lista turns into text. Hyvaksy_Takaa_Ajo reads
 * row texts back and updates competitors or copies them with Kopioi_Kilpailija_Sarjaan, which the
 * heat moves use as well. Times and gaps are in milliseconds, the fixed interval in seconds.
 */
#include "draws/takaa_ajo.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "classes/sarjataulukko.h"
#include "draws/lahtojarjestys.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"
#include "results/tulokset.h"

// Running ids for competitors without any; continues from the last one given.
unsigned seuraava_kilpailijatunnus = 491000;

namespace {
constexpr std::int32_t VUOROKAUSI = 86400000;

std::int32_t Sekunteihin(std::int32_t aika) { return aika / 1000 * 1000; }

// The gap of a result to the base by the options: halved toward zero, then
// rounded half up to the second.
std::int32_t Aikaero(std::int32_t tulos, std::int32_t pohja, bool puolitus, bool pyoristys) {
  // The order matters: a gap of 30500 is halved to 15250 and rounded to 15000, while rounding
  // first would give 31000 and then 15500, not a whole second.
  std::int32_t ero = tulos - pohja;
  if (puolitus) ero /= 2;
  if (pyoristys) ero = Pyorista_Tarkkuuteen(ero, '=');
  return ero;
}

// A FIS code of digits only.
bool Numeerinen_Fiskoodi(const Kilpailija& k) {
  // Digits are counted up to the first blank or NUL, so an empty code is not numeric.
  int numeroita = 0;
  for (std::size_t i = 0; i < sizeof k.Fiscode && k.Fiscode[i] != '\0' && k.Fiscode[i] != ' '; ++i) {
    if (std::isdigit(static_cast<unsigned char>(k.Fiscode[i])) == 0) return false;
    ++numeroita;
  }
  return numeroita > 0;
}

int Lisenssin_Pituus(const Kilpailija& k) {
  char teksti[2 * LISENSSIN_PITUUS + 1];
  return Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
}

bool Sama_Nimi(const Kilpailija& a, const Kilpailija& b) {
  char na[sizeof a.Name + 1];
  char nb[sizeof b.Name + 1];
  const int la = Kentta_Tekstiksi(na, a.Name, sizeof a.Name);
  const int lb = Kentta_Tekstiksi(nb, b.Name, sizeof b.Name);
  if (la != lb) return false;
  for (int i = 0; i < la; ++i)
    if (Isoksi(na[i]) != Isoksi(nb[i])) return false;
  return true;
}

bool Sama_Fiskoodi(const Kilpailija& a, const Kilpailija& b) {
  for (std::size_t i = 0; i < sizeof a.Fiscode; ++i)
    if (Isoksi(a.Fiscode[i]) != Isoksi(b.Fiscode[i])) return false;
  return true;
}

// Copy and source get the same number, so the two records still match by licence. Numbers already
// found in use are passed over, and the counter moves on past the one given.
void Aseta_Tilapainen_Tunnus(Kilpailija& kopio, Kilpailija& lahde) {
  while (Etsi_Kilpailija_Lisenssilla(seuraava_kilpailijatunnus, 0) >= 0) ++seuraava_kilpailijatunnus;
  char teksti[16];
  const int pituus = std::snprintf(teksti, sizeof teksti, "%u", seuraava_kilpailijatunnus++);
  Pakkaa_Lisenssi(kopio.Lisence, teksti, pituus);
  Pakkaa_Lisenssi(lahde.Lisence, teksti, pituus);
  kopio.Flags |= TILA_EI_SPORTTIID;
  lahde.Flags |= TILA_EI_SPORTTIID;
}

void Tayta_Lista(HWND dialogi, int lista, const std::vector<Takaa_Ajon_Rivi>& rivit) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  for (const Takaa_Ajon_Rivi& r : rivit) {
    const std::string teksti = Takaa_Ajon_Rivi_Tekstiksi(r);
    // The row index comes from the call itself, since a sorted list box may place the text
    // elsewhere than at the end.
    const LRESULT i = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
    if (i >= 0) SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), r.karsina);
  }
}
}  // namespace

// The list must begin with the leader, whose result is the base for the gaps. Reading ends at
// maara, at a negative entry or at an unused slot, whichever comes first.
std::vector<Takaa_Ajon_Rivi> Laske_Takaa_Ajon_Rivit(const std::int16_t* lista, int maara, int ens_numero,
                                                    std::int32_t lahtoaika, const Takaa_Ajon_Valinnat& v,
                                                    int portteja) {
  std::vector<Takaa_Ajon_Rivi> rivit;
  if (lista == nullptr || maara < 1) return rivit;
  const Kilpailija* johtaja = Kilpailija_Paikassa(lista[0]);
  if (johtaja == nullptr) return rivit;
  // Leader and starter are cut alike before subtracting: 60900 and 61100 then lie 1000 apart
  // instead of 200.
  auto tulos = [&v](const Kilpailija& k) { return v.katko ? Sekunteihin(k.Totaltime) : k.Totaltime; };
  const std::int32_t r0 = tulos(*johtaja);
  if (portteja < 1) portteja = 1;
  int numero = ens_numero;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) break;
    const std::int32_t ero = Aikaero(tulos(*k), r0, v.puolitus, v.pyoristys);
    Takaa_Ajon_Rivi r;
    // With limits 600000 and 900000 and wave starts 660000 and 780000, a gap of 300000 stays as it
    // is, 700000 becomes 660000 and 950000 becomes 780000. A gap equal to a limit is not over it.
    r.vali = ero > v.aalto2_raja ? v.aalto2_lahto : ero > v.aalto1_raja ? v.aalto1_lahto : ero;
    r.lahtoaika = lahtoaika + r.vali;
    if (ens_numero == 0) {
      r.numero = k->Bib;
    } else {
      // Skipped bibs leave no hole in time here, because the start depends on the gap and not on
      // the bib.
      numero = Ohita_Puuttuvat(numero);
      r.numero = numero++;
    }
    r.portti = i % portteja + 1;
    r.karsina = lista[i];
    rivit.push_back(r);
  }
  return rivit;
}

// With interval 30, first bib 12 and bib 13 skipped, bib 12 starts at lahtoaika and bib 14 60 s
// later. An unused slot is passed over without using up a bib or a time.
std::vector<Takaa_Ajon_Rivi> Laske_Tasavalin_Rivit(int vali, const std::int16_t* lista, int maara,
                                                   std::int32_t lahtoaika, bool paras_ensin, int ens_numero) {
  std::vector<Takaa_Ajon_Rivi> rivit;
  if (lista == nullptr || maara < 1) return rivit;
  std::int32_t t = lahtoaika;
  int numero = ens_numero;
  for (int m = 0; m < maara; ++m) {
    const int i = paras_ensin ? m : maara - 1 - m;
    const Kilpailija* k = lista[i] >= 0 ? Kilpailija_Paikassa(lista[i]) : nullptr;
    if (k == nullptr) continue;
    Takaa_Ajon_Rivi r;
    if (ens_numero == 0) {
      r.numero = k->Bib;
    } else {
      // A skipped bib keeps its slot in time empty.
      while (Puuttuva_Numero(numero, 0) == -1) {
        ++numero;
        t += vali * 1000;
      }
      r.numero = numero++;
    }
    r.lahtoaika = t;
    r.vali = t - lahtoaika;
    r.karsina = lista[i];
    rivit.push_back(r);
    t += vali * 1000;
  }
  return rivit;
}

// The first three columns, bib, gate and start, stand in the order in which Hyvaksy_Takaa_Ajo
// reads them, so a change to one needs the same change in the other.
std::string Takaa_Ajon_Rivi_Tekstiksi(const Takaa_Ajon_Rivi& r) {
  char nimi[sizeof(Kilpailija::Name) + 1] = "";
  char seura[sizeof(Kilpailija::Clubname) + 1] = "";
  if (const Kilpailija* k = Kilpailija_Paikassa(r.karsina)) {
    nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
    seura[Kentta_Tekstiksi(seura, k->Clubname, sizeof k->Clubname)] = '\0';
  }
  char portti[12] = "";
  // A gate below 1 leaves its column empty but keeps the tab, so the later columns stay in place.
  if (r.portti > 0) std::snprintf(portti, sizeof portti, "%d", r.portti);
  char teksti[160];
  // A start past midnight is wrapped to clock time: 90000000 is shown as 3600000, one o'clock.
  std::snprintf(teksti, sizeof teksti, "%d\t%s\t%s\t%s\t%-32s;%s", r.numero, portti,
                Aika_Tekstiksi_Taysi(r.lahtoaika % VUOROKAUSI, '=').c_str(), Kesto_Tekstiksi(r.vali).c_str(), nimi,
                seura);
  return teksti;
}

std::int32_t Laske_Takaa_Ajo(HWND dialogi, int lista, const std::int16_t* jarjestys, int maara, int ens_numero,
                             std::int32_t lahtoaika, std::int32_t aalto1_raja, std::int32_t aalto1_lahto,
                             std::int32_t aalto2_raja, std::int32_t aalto2_lahto, int katko, int puolitus,
                             int pyoristys) {
  Takaa_Ajon_Valinnat v;
  v.aalto1_raja = aalto1_raja;
  v.aalto1_lahto = aalto1_lahto;
  v.aalto2_raja = aalto2_raja;
  v.aalto2_lahto = aalto2_lahto;
  v.katko = katko != 0;
  v.puolitus = puolitus != 0;
  v.pyoristys = pyoristys != 0;
  const std::vector<Takaa_Ajon_Rivi> rivit = Laske_Takaa_Ajon_Rivit(jarjestys, maara, ens_numero, lahtoaika, v, Karsinat);
  Tayta_Lista(dialogi, lista, rivit);
  return rivit.empty() ? 0 : rivit.back().vali;
}

std::int32_t Laske_Tasavali_Lahdot(HWND dialogi, int lista, int vali, const std::int16_t* jarjestys, int maara,
                                   std::int32_t lahtoaika, int paras_ensin, int ens_numero) {
  const std::vector<Takaa_Ajon_Rivi> rivit =
      Laske_Tasavalin_Rivit(vali, jarjestys, maara, lahtoaika, paras_ensin != 0, ens_numero);
  Tayta_Lista(dialogi, lista, rivit);
  // With no bibs skipped and no unused slots the result is (maara - 1) x vali x 1000: 10 starters
  // at 30 s give 270000, and an empty list by the same rule gives minus one interval.
  if (maara < 1) return -vali * 1000;
  return rivit.empty() ? 0 : rivit.back().vali;
}

// Filters in place, which works because the write index does not pass the read index. The list
// needs room for one entry more than the starters, for the closing -1. Sorting follows the filter,
// so rejected entries take no part in it.
int Hae_Takaa_Ajon_Lahtijat(int sarja, std::int16_t* lista) {
  if (lista == nullptr) return 0;
  const int kaikki = Hae_Sarjan_Kilpailijat(sarja, lista, 0);
  int n = 0;
  for (int i = 0; i < kaikki; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || k->Totaltime <= 0 || (k->Flags & TILA_EI_LOPPUTULOSTA) != 0) continue;
    lista[n++] = lista[i];
  }
  lista[n] = -1;
  Lajittele_Jarjestyskoodilla(n, lista, 7);
  return n;
}

int Hyvaksy_Takaa_Ajo(int lahde, int kohde, const std::vector<std::pair<std::string, int>>& rivit,
                      const Hyvaksynnan_Valinnat& v) {
  if (!Sarja_Kelpaa(lahde) || !Sarja_Kelpaa(kohde) || kohde < 1) return -1;
  Sarja& ks = sarjat[kohde];
  // The old rounding, halving and cutting bits are cleared first, so that a second acceptance does
  // not keep earlier choices.
  ks.LiputD &= ~(SARJA_D_TULOS_PYORISTETAAN | SARJA_D_TULOS_PUOLITETAAN | SARJA_D_TULOS_KATKAISTAAN);
  if (v.pyoristys) ks.LiputD |= SARJA_D_TULOS_PYORISTETAAN;
  if (v.puolitus) ks.LiputD |= SARJA_D_TULOS_PUOLITETAAN;
  if (v.katko) ks.LiputD |= SARJA_D_TULOS_KATKAISTAAN;
  // Rounding also cuts the base and the results to whole seconds, so that base plus rounded gap is
  // a whole second.
  const bool katko = v.katko || v.pyoristys;
  std::int32_t pohja = static_cast<std::int32_t>(sarjat[lahde].Leader);
  if (katko) pohja = Sekunteihin(pohja);
  int otettu = 0;
  for (const auto& [teksti, karsina] : rivit) {
    const Kilpailija* l = Kilpailija_Paikassa(karsina);
    if (l == nullptr || l->ClassID < 1) continue;
    std::vector<char> rivi(teksti.begin(), teksti.end());
    rivi.push_back('\0');
    char* kentat[8];
    const int kenttia = Pilko_Kentiksi(rivi.data(), "==", ';', static_cast<int>(teksti.size()), kentat, 8);
    if (kenttia < 3 || kentat[0] == nullptr) continue;
    const int numero = std::atoi(kentat[0]);
    const int rata = kentat[1] != nullptr ? std::atoi(kentat[1]) : 1;
    const std::int32_t lahto = kentat[2] != nullptr ? Lue_Sekunnit_Tekstista(kentat[2]) * 1000 : 0;
    int t = -1;
    // A starter of the same name already in the target class is updated, so accepting again makes
    // no second record.
    for (int i = 0; i < Kilpailijoita_Varattu() && t < 0; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == kohde && Sama_Nimi(*k, *l)) t = i;
    }
    if (t < 0) {
      t = Kopioi_Kilpailija_Sarjaan(karsina, kohde, rata, 1, 0, 1, numero);
      // A failed copy ends the run here: rows handled before it stay written, and the class is not
      // marked as drawn by this call.
      if (t < 0) return -1;
    }
    Kilpailija& k = *kilpailijat[t];
    const Kilpailija& lahtija = *kilpailijat[karsina];
    if (v.tulos_summataan) {
      const std::int32_t tulos = katko ? Sekunteihin(lahtija.Totaltime) : lahtija.Totaltime;
      // With base 3600000 and result 3661000, halving gives 3600000 + 30500 = 3630500.
      k.Penalty = pohja + Aikaero(tulos, pohja, v.puolitus, v.pyoristys);
    } else {
      k.Penalty = 0;
    }
    k.Starttime = static_cast<std::uint32_t>(lahto);
    if (kentat[1] != nullptr) k.Lane = static_cast<std::uint8_t>(rata);
    Merkitse_Kilpailija_Muutetuksi(t);
    if (tietueiden_jako) {
      std::uint16_t muutetut[6];
      int n = 0;
      if (k.Bib != lahtija.Bib) muutetut[n++] = KENTTA_BIB;
      if (kentat[1] != nullptr) muutetut[n++] = KENTTA_LANE;
      if (v.tulos_summataan) muutetut[n++] = 106;
      muutetut[n++] = KENTTA_STARTTIME;
      muutetut[n] = KENTAT_LOPPU;
      Laheta_Kilpailija_Muutos(t, muutetut, k.Bib, kohde);
    }
    ++otettu;
  }
  ks.LiputA |= SARJA_A_ARVOTTU;
  Tarkista_Sarjataulukko();
  if (tietueiden_jako) {
    static const std::uint16_t sarjakentat[] = {74, 75, 72, 73, SARJAKENTTA_STATUS, 84, 85, KENTAT_LOPPU};
    Laheta_Sarja_Muutos(kohde, sarjakentat, ks.Class);
  }
  return otettu;
}

// Gives the new slot, -1 when the class already has the same competitor, or -2 when the source or
// class is invalid or no slot is free.
int Kopioi_Kilpailija_Sarjaan(int karsina, int sarja, int rata, int tyhjenna, int tee_id, int ei_kaksoiskappaleita,
                              int numero) {
  const Kilpailija* lahde = Kilpailija_Paikassa(karsina);
  if (lahde == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return -2;
  if (ei_kaksoiskappaleita) {
    const bool fis = Numeerinen_Fiskoodi(*lahde);
    const bool lisenssi = Lisenssin_Pituus(*lahde) > 0;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k == nullptr || k->ClassID != sarja || !Sama_Nimi(*k, *lahde)) continue;
      // The name must match together with an identity: the FIS code when the source's is numeric,
      // otherwise the licence. A source with neither does not count as a duplicate, so namesakes
      // are copied.
      if (fis ? Sama_Fiskoodi(*k, *lahde)
              : lisenssi && std::memcmp(k->Lisence, lahde->Lisence, sizeof k->Lisence) == 0)
        return -1;
    }
  }
  // Taken first: a deleted source slot may itself be the one reused.
  Kilpailija kopio = *lahde;
  const std::int16_t uusi = Varaa_Kilpailijapaikka();
  // The slot is reserved before any number is given or count raised, so a failure here leaves both
  // untouched.
  if (uusi < 0) {
    MessageBox(paaikkuna, "Lisäysvirhe", "Virhe", MB_OK);
    return -2;
  }
  if (tee_id && !Numeerinen_Fiskoodi(kopio) && Lisenssin_Pituus(kopio) < 2) {
    Kilpailija* alkuperainen = Kilpailija_Paikassa(karsina);
    if (alkuperainen != nullptr && alkuperainen->ClassID >= 1) {
      Aseta_Tilapainen_Tunnus(kopio, *alkuperainen);
      Merkitse_Kilpailija_Muutetuksi(karsina);
    }
  }
  Kilpailija& k = *kilpailijat[uusi];
  k = kopio;
  // The struct copy carries the source's pointer over. It is cleared before Nollaa_Tulos runs, so
  // that the new record does not share the source's time records.
  k.Aikatietueet = nullptr;
  k.ClassID = static_cast<std::int16_t>(sarja);
  k.Bib = static_cast<std::int16_t>(numero);
  ++sarjat[sarja].Athletes;
  if (tyhjenna) {
    Nollaa_Tulos(uusi);
    k.Drawslot = 0;
    k.TeamID = 0;
  }
  if (rata > 0) k.Lane = static_cast<std::uint8_t>(rata);
  // Sent after the fields are set, so that the message is made from the finished record.
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(uusi);
  Merkitse_Kilpailija_Muutetuksi(uusi);
  return uusi;
}
