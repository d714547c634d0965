#include "transponders/radat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "timing/aikalista.h"
#include "timing/historia.h"
#include "transponders/emitkortit.h"

namespace {

constexpr int MAALIKOODEJA = 9;  // room of the finish-code list
// Moves the timing screen's selection: the rows in the high word, down.
constexpr WORD KOMENTO_SIIRRA_VALINTAA = 2074;
constexpr LPARAM ALAS = 40;

struct Rastipiste {
  std::string teksti;  // as it stands in the course text
  int maara = 0;
  std::uint8_t koodit[PISTEEN_KOODEJA]{};
};

bool Koodin_Erotin(char c) { return std::strchr("(,;:. ", c) != nullptr; }

// The codes of a point's text: words that begin with digits (a ')' or any
// other character ends the number); values above 255 and words without
// digits are passed over.
int Lue_Pisteen_Koodit(const std::string& teksti, std::uint8_t* koodit) {
  int maara = 0;
  std::size_t i = 0;
  while (i < teksti.size()) {
    while (i < teksti.size() && Koodin_Erotin(teksti[i])) ++i;
    if (i >= teksti.size()) break;
    long arvo = -1;
    while (i < teksti.size() && teksti[i] >= '0' && teksti[i] <= '9') {
      arvo = (arvo < 0 ? 0 : arvo) * 10 + (teksti[i] - '0');
      if (arvo > 255) arvo = 256;  // stays too large, never overflows
      ++i;
    }
    while (i < teksti.size() && !Koodin_Erotin(teksti[i])) ++i;
    if (arvo >= 0 && arvo <= 255 && maara < PISTEEN_KOODEJA) koodit[maara++] = static_cast<std::uint8_t>(arvo);
  }
  return maara;
}

// The points of a course text in order; a part between two ';' without a
// code is no point. At most `enintaan` points are taken.
std::vector<Rastipiste> Radan_Pisteet(const char* teksti, int enintaan) {
  std::vector<Rastipiste> pisteet;
  const char* p = teksti;
  while (*p != '\0' && static_cast<int>(pisteet.size()) < enintaan) {
    const char* loppu = std::strchr(p, ';');
    if (loppu == nullptr) loppu = p + std::strlen(p);
    Rastipiste piste;
    piste.teksti.assign(p, loppu);
    piste.maara = Lue_Pisteen_Koodit(piste.teksti, piste.koodit);
    if (piste.maara > 0) pisteet.push_back(std::move(piste));
    p = *loppu == ';' ? loppu + 1 : loppu;
  }
  return pisteet;
}

// The course's text into the buffer; its length, or -1 when the course is
// missing, empty or does not fit wholly.
int Lue_Radan_Teksti(const char* nimi, char* teksti, int koko) {
  teksti[0] = '\0';
  if (nimi == nullptr || nimi[0] == '\0') return -1;
  const DWORD pituus = GetPrivateProfileString(RATAOSIO, nimi, "", teksti, static_cast<DWORD>(koko), ini_polku);
  if (pituus == 0 || static_cast<int>(pituus) >= koko - 1) return -1;
  return static_cast<int>(pituus);
}

// A fixed-width name field as text.
std::string Nimikentta(const char* kentta, int n) {
  char teksti[64];
  const int pituus = Kentta_Tekstiksi(teksti, kentta, std::min(n, static_cast<int>(sizeof teksti) - 1));
  return std::string(teksti, static_cast<std::size_t>(pituus));
}

std::string Kilpailijan_Rata(const Kilpailija& k) {
  if (k.Flags & TILA_OMA_HAJONTA) return Nimikentta(k.Course, sizeof k.Course);
  if (!Sarja_Kelpaa(k.ClassID) || k.ClassID < 1) return {};
  return Radan_Nimi_Kentasta(sarjat[k.ClassID].ClassTrack, sizeof sarjat[k.ClassID].ClassTrack);
}

bool Pisteessa(const Rastipiste& piste, std::uint8_t koodi) {
  return std::find(piste.koodit, piste.koodit + piste.maara, koodi) != piste.koodit + piste.maara;
}

// The card's punches from position `alku` in card order, up to the first
// empty one after position 0; each punch that matches the next point (in
// course order) goes to the callback with its position. The matches.
template <typename Kasittelija>
int Sovita_Leimat(const Emitkortti* kortti, const std::vector<Rastipiste>& pisteet, int alku, Kasittelija osuma) {
  if (kortti == nullptr) return 0;
  std::size_t piste = 0;
  int osumia = 0;
  for (int i = alku; i < EMIT_LEIMOJA && piste < pisteet.size(); ++i) {
    const Emitleima& l = kortti->leimat[i];
    if (i > 0 && l.koodi == 0 && l.aika == 0) break;
    if (!Pisteessa(pisteet[piste], l.koodi)) continue;
    ++piste;
    ++osumia;
    osuma(i, l);
  }
  return osumia;
}

void Tilamuutos(int karsina) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_FLAGS);
}

}  // namespace

// ---- Course texts ----------------------------------------------------------------------

bool Radan_Nimi_Kelpaa(const char* nimi) {
  if (nimi == nullptr) return false;
  const std::size_t pituus = std::strlen(nimi);
  if (pituus < 2 || pituus > static_cast<std::size_t>(RADAN_NIMI_ENINTAAN)) return false;
  if (nimi[0] == ' ' || nimi[pituus - 1] == ' ' || nimi[0] == ';') return false;
  for (std::size_t i = 0; i < pituus; ++i) {
    const unsigned char c = static_cast<unsigned char>(nimi[i]);
    if (c < ' ' || c == 127 || c == '=' || c == '[' || c == ']') return false;
  }
  return true;
}

int Radan_Rastimaara_Nimella(const char* nimi) {
  // A course of 60 points of many codes each fits.
  char teksti[4096];
  if (Lue_Radan_Teksti(nimi, teksti, sizeof teksti) < 0) return 0;
  return static_cast<int>(std::count(teksti, teksti + std::strlen(teksti), ';'));
}

int Radan_Rastimaara(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  return Radan_Rastimaara_Nimella(Radan_Nimi_Kentasta(sarjat[sarja].ClassTrack, sizeof sarjat[sarja].ClassTrack).c_str());
}

int Tayta_Radan_Rastit(HWND dialogi, int lista, const char* nimi) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  char teksti[4096];
  if (Lue_Radan_Teksti(nimi, teksti, sizeof teksti) < 0) return 0;
  const std::vector<Rastipiste> pisteet = Radan_Pisteet(teksti, RADAN_PISTEITA);
  int numero = 0;
  for (const Rastipiste& p : pisteet) {
    std::string nakyva = p.teksti.substr(0, p.teksti.find(')'));
    std::replace(nakyva.begin(), nakyva.end(), '(', ' ');
    char rivi[600];
    std::snprintf(rivi, sizeof rivi, "%2d: %s", ++numero, nakyva.c_str());
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta >= 0) SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), numero);
  }
  return numero;
}

int Tayta_Radan_Sarjat(HWND dialogi, int lista, const char* nimi) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  if (nimi == nullptr || nimi[0] == '\0') return 0;
  int maara = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s)) continue;
    if (Radan_Nimi_Kentasta(sarjat[s].ClassTrack, sizeof sarjat[s].ClassTrack) != nimi) continue;
    char koodi[sizeof sarjat[s].Class + 1];
    std::memcpy(koodi, sarjat[s].Class, sizeof sarjat[s].Class);
    koodi[sizeof sarjat[s].Class] = '\0';
    for (char& c : koodi)
      if (c != '\0' && static_cast<unsigned char>(c) < ' ') c = ' ';
    SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi));
    ++maara;
  }
  return maara;
}

int Talleta_Rata(HWND dialogi, int lista, const char* nimi) {
  if (!Radan_Nimi_Kelpaa(nimi)) return -1;
  std::string teksti;
  Rastipiste viimeinen;
  const LRESULT riveja = SendDlgItemMessage(dialogi, lista, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < riveja; ++i) {
    std::string rivi = Listaruudun_Teksti(dialogi, lista, i);
    const std::size_t kaksoispiste = rivi.find(':');
    Rastipiste piste;
    piste.maara = Lue_Pisteen_Koodit(kaksoispiste == std::string::npos ? rivi : rivi.substr(kaksoispiste + 1),
                                     piste.koodit);
    if (piste.maara == 0) continue;
    if (!teksti.empty()) teksti += ';';
    teksti += '(';
    for (int k = piste.maara - 1; k >= 0; --k) {
      teksti += std::to_string(piste.koodit[k]);
      if (k > 0) teksti += ',';
    }
    teksti += ')';
    viimeinen = piste;
  }
  if (!WritePrivateProfileString(RATAOSIO, nimi, teksti.c_str(), ini_polku)) return -1;
  int lisatty = 0;
  for (int k = 0; k < viimeinen.maara; ++k) {
    const std::uint8_t koodi = viimeinen.koodit[k];
    // The finish list holds codes 1..255.
    if (koodi == 0 || std::count(emit_koodit, emit_koodit + emit_koodien_maara, koodi) > 0) continue;
    if (emit_koodien_maara >= MAALIKOODEJA) break;
    emit_koodit[emit_koodien_maara++] = koodi;
    ++lisatty;
  }
  return lisatty;
}

int Muotoile_Rastikoodit(char* teksti) {
  if (teksti == nullptr) return 0;
  int koodit[PISTEEN_KOODEJA];
  int maara = 0;
  bool ensimmainen = true;
  const char* p = teksti;
  while (*p != '\0' && maara < PISTEEN_KOODEJA) {
    const char* erottimet = ensimmainen ? "( ),;:.-/" : ",;:. -/";
    while (*p != '\0' && std::strchr(erottimet, *p) != nullptr) ++p;
    if (*p == '\0') break;
    const char* sana = p;
    while (*p != '\0' && std::strchr(erottimet, *p) == nullptr) ++p;
    ensimmainen = false;
    long arvo = -1;
    for (const char* q = sana; q < p && *q >= '0' && *q <= '9'; ++q)
      arvo = std::min((arvo < 0 ? 0 : arvo) * 10 + (*q - '0'), 256L);
    if (arvo >= 0 && arvo <= 255) koodit[maara++] = static_cast<int>(arvo);
  }
  // The rewritten text is never longer: each code takes at most its word's
  // digits, each ',' at least one separator of the original.
  const std::size_t tilaa = std::strlen(teksti) + 1;
  std::string uusi;
  for (int i = 0; i < maara; ++i) {
    if (i > 0) uusi += ',';
    uusi += std::to_string(koodit[i]);
  }
  std::snprintf(teksti, tilaa, "%s", uusi.c_str());
  return maara;
}

// ---- Finish codes ---------------------------------------------------------------------

int Maalikoodit_Tekstiksi(char* teksti, int koko) {
  if (koko < 1) return 0;
  teksti[0] = '\0';
  int pituus = 0;
  for (int i = 0; i < emit_koodien_maara && i < MAALIKOODEJA; ++i) {
    const int n = std::snprintf(teksti + pituus, static_cast<std::size_t>(koko - pituus), " %d,", emit_koodit[i]);
    if (n < 0 || n >= koko - pituus) {
      teksti[pituus] = '\0';
      break;
    }
    pituus += n;
  }
  return pituus;
}

bool Talleta_Maalikoodit() {
  char teksti[64];
  Maalikoodit_Tekstiksi(teksti, sizeof teksti);
  return WritePrivateProfileString("Maali", "EMIT", teksti, ini_polku) != FALSE;
}

// ---- The card check ---------------------------------------------------------------------

int Tarkista_Kortti_Radalta(int karsina, const Emitkortti* kortti) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return -1;
  k->Flags &= ~TILA_RASTITARKISTUS;
  char teksti[RATATEKSTIN_PITUUS + 2];
  if (Lue_Radan_Teksti(Kilpailijan_Rata(*k).c_str(), teksti, sizeof teksti) < 0) return -1;
  // One more than the table can hold tells a course that is too long.
  const std::vector<Rastipiste> pisteet = Radan_Pisteet(teksti, RADAN_PISTEITA + 1);
  if (pisteet.empty() || static_cast<int>(pisteet.size()) > RADAN_PISTEITA) return -1;
  // The check table: a point's count entry, then its codes, numbered from 1.
  // The limit is on the count entries; the table here is no fixed array, so
  // the codes of the last point may go past it.
  int merkinta = 1;
  for (const Rastipiste& p : pisteet) {
    if (merkinta >= TARKISTUSTAULUN_KOKO) return -1;
    merkinta += 1 + p.maara;
  }

  const int osumia = Sovita_Leimat(kortti, pisteet, 0, [](int, const Emitleima&) {});
  if (osumia != static_cast<int>(pisteet.size())) {
    k->Flags |= TILA_DSQ | TILA_EI_LOPPUTULOSTA;
    Tilamuutos(karsina);
    return -2;
  }
  k->Flags |= TILA_RASTITARKISTUS;
  Tilamuutos(karsina);
  // Position 0 is the card's zero; a time of 32 768 s or more is no time.
  int juokseva = 0;
  Sovita_Leimat(kortti, pisteet, 1, [&](int kohta, const Emitleima& l) {
    const std::int16_t sekunnit = static_cast<std::int16_t>(l.aika);
    if (sekunnit <= 0) return;
    const std::uint32_t aika = static_cast<std::uint32_t>(sekunnit) * 1000u + k->Starttime;
    ++juokseva;
    Aseta_Aikatietue(karsina, juokseva, aika, AT_RASTI);
    Aikatietue_Muuttui(karsina, AT_RASTI, static_cast<std::int32_t>(aika), juokseva, 1, juokseva, kohta);
  });
  return 0;
}

LRESULT CmdTarkistaRastit(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Ruutuaika* rivi = Hae_Aikarivi(ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka);
  if (rivi == nullptr) return -1;
  int karsina = Kilpailija_Paikassa(rivi->kilpailija) != nullptr ? rivi->kilpailija : -1;
  char koodi[2 * TUNNISTEEN_PITUUS + 1] = "";
  if (rivi->koodi[0] != '\0') {
    Pura_Pakattu_Tunnus(koodi, reinterpret_cast<const unsigned char*>(rivi->koodi), TUNNISTEEN_PITUUS);
    if (karsina < 0 && koodi[0] != '\0') {
      unsigned char tunniste[TUNNISTEEN_PITUUS] = {};
      char kopio[sizeof koodi];
      std::memcpy(kopio, koodi, sizeof kopio);
      Pakkaa_Tunnistin(tunniste, kopio, static_cast<int>(std::strlen(kopio)));
      karsina = Etsi_Kilpailija_Tunnisteella(tunniste, 0, tunnisteiden_listavalinta);
      if (Kilpailija_Paikassa(karsina) == nullptr) karsina = -1;
      if (karsina >= 0) rivi->kilpailija = static_cast<std::int16_t>(karsina);
    }
  } else if (const Kilpailija* k = Kilpailija_Paikassa(karsina)) {
    if (Pura_Pakattu_Tunnus(koodi, k->Tag, TUNNISTEEN_PITUUS) < 2)
      Pura_Pakattu_Tunnus(koodi, k->Transponder2, TUNNISTEEN_PITUUS);
    if (std::strlen(koodi) < 2) koodi[0] = '\0';
  }
  const long numero = std::strtol(koodi, nullptr, 10);
  if (numero < 1 || numero > INT32_MAX || karsina < 0) {
    MessageBox(ikkuna, "Urheilijalla ei ole tunnistinta", "Hylätty", MB_OK);
    return -1;
  }
  Emitkortti kortti;
  if (!Kopioi_Emitkortti(static_cast<std::int32_t>(numero), &kortti)) return 0;
  if (Tarkista_Kortti_Radalta(karsina, &kortti) != 0) {
    MessageBox(ikkuna, "Rata ei täsmää", "Hylätty", MB_OK | MB_ICONEXCLAMATION);
    kilpailijat[karsina]->Flags &= ~TILA_RASTITARKISTUS;
    return 0;
  }
  MessageBox(ikkuna, "Rata oikein", "Hyväksyt?", MB_OK);
  PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_SIIRRA_VALINTAA, 1), ALAS);
  return 0;
}
