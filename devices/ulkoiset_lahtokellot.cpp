#include "devices/ulkoiset_lahtokellot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "timing/kisakello.h"

Kellosiirto kellosiirto;

namespace {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr int VUOROKAUSI_S = 24 * 3600;

// The Emit reader's place in the port's buffer; one for the program, shared
// by the dialog's poll and a thread, which never read at the same time.
int emit_paikka = 0;
int emit_taytto = 0;

// The seconds of the row's time (the part before ';').
int Rivin_Sekunnit(const char* rivi) {
  char aika[32];
  const char* puolipiste = std::strchr(rivi, ';');
  const std::size_t n = std::min<std::size_t>(puolipiste ? static_cast<std::size_t>(puolipiste - rivi) : 0,
                                               sizeof aika - 1);
  std::memcpy(aika, rivi, n);
  aika[n] = 0;
  return Lue_Sekunnit_Tekstista(aika);
}

// The queue after the first blank following "(": the transfer filter's
// reading of a row.
int Suodattimen_Jono(const char* rivi) {
  const char* sulku = std::strchr(rivi, '(');
  if (!sulku) return -1;
  const char* tyhja = std::strchr(sulku, ' ');
  return tyhja ? std::atoi(tyhja + 1) : 0;
}

}  // namespace

int Lisaa_Tarkistemerkki(char* teksti, int n) {
  unsigned summa = 0;
  for (int i = 0; i < n; ++i) summa += static_cast<unsigned char>(teksti[i]);
  const unsigned s = summa % 128;
  teksti[n] = static_cast<char>(s <= 96 ? 128 - s : 256 - s);
  teksti[n + 1] = '\r';
  teksti[n + 2] = 0;
  return n + 2;
}

void Nollaa_EMIT_Lukija() {
  emit_paikka = 0;
  emit_taytto = 0;
}

int lue_EMITin_lahtokelloa(int portti, char* ulos, int maksimi, bool kirjaa_aikakatkaisut) {
  if (!ulos || maksimi < 1) return -1;
  ulos[0] = 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) return -1;
  Kellolaite& l = kellolaitteet[portti];
  if (!l.puskuri || l.kapasiteetti < 1) return -1;
  const int koko = static_cast<int>(std::min<std::uint32_t>(l.kapasiteetti, 4096));
  if (emit_taytto > koko || emit_paikka > emit_taytto) Nollaa_EMIT_Lukija();
  for (;;) {
    int n = 0;
    bool rivi_valmis = false;
    bool teksti_paattynyt = false;
    while (!rivi_valmis) {
      if (emit_paikka >= emit_taytto) {
        DWORD luettu = 0;
        bool ok;
        if (Sarjakahva(l.sarjaportti)) {
          ok = ReadFile(l.sarjaportti, l.puskuri, static_cast<DWORD>(koko), &luettu, nullptr);
        } else if (l.soketti >= 0) {
          const int saatu = Lue_Soketti_Aikarajalla(l.soketti, koko, l.puskuri, 200000);
          ok = saatu >= 0;
          if (ok) luettu = static_cast<DWORD>(saatu);
          else SetLastError(static_cast<DWORD>(-saatu));
        } else {
          return -1;
        }
        if (!ok) {
          const DWORD virhe = GetLastError();
          Nayta_Virhekoodi_Saikeesta(static_cast<int>(virhe), "Serial port read error");
          Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
          Nollaa_EMIT_Lukija();
          return -std::max<int>(1, static_cast<int>(virhe));
        }
        if (luettu == 0) {
          Nollaa_EMIT_Lukija();
          ulos[n] = 0;
          if (!kirjaa_aikakatkaisut) return n;
          Kirjoita_Lokiin("ReadFile", "timeout lue_EMITin_lahtokelloa-functiossa");
          Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
          return n > 0 ? n : -1;
        }
        Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
        emit_paikka = 0;
        emit_taytto = static_cast<int>(luettu);
      }
      const char c = l.puskuri[emit_paikka++];
      switch (c) {
        case STX:
          n = 0;
          teksti_paattynyt = false;
          break;
        case ETX:
        case '\r':
          teksti_paattynyt = true;
          break;
        case '\n':
          ++l.sanomia;
          rivi_valmis = true;
          break;
        default:
          // Room for the NUL first: a one-byte buffer only ever gets it.
          if (n >= maksimi - 1) {
            rivi_valmis = true;
            break;
          }
          if (!teksti_paattynyt) ulos[n++] = c == '\t' ? ';' : c;
          if (n >= maksimi - 1) rivi_valmis = true;
          break;
      }
    }
    ulos[n] = 0;
    if (emit_paikka + 4 <= emit_taytto && l.puskuri[emit_paikka] == STX && l.puskuri[emit_paikka + 1] == ETX &&
        l.puskuri[emit_paikka + 2] == '\r' && l.puskuri[emit_paikka + 3] == '\n')
      emit_paikka += 4;
    if (ulos[0] != 'I') return n;
    ulos[0] = 0;
  }
}

int Kellon_Vuorokausiaika(int sekunnit) { return (sekunnit % VUOROKAUSI_S + VUOROKAUSI_S) % VUOROKAUSI_S; }

int Jonorivin_Numero(const char* rivi) {
  const char* puolipiste = rivi ? std::strchr(rivi, ';') : nullptr;
  return puolipiste ? std::atoi(puolipiste + 1) : 0;
}

int Jonorivin_Jono(const char* rivi) {
  const char* jono = rivi ? std::strstr(rivi, "(Jono") : nullptr;
  return jono ? std::atoi(jono + 5) : 0;
}

int Jonorivin_Aika(const char* rivi, int edellinen, int malli, int jono, int* ulos) {
  if (!rivi) return 2;
  const int rivin_jono = Suodattimen_Jono(rivi);
  if (rivin_jono < 0) return 2;
  if (malli != EMIT_ESD && jono != 0 && rivin_jono != jono) return 2;
  if (!std::strchr(rivi, ';')) return 2;
  const int t = Rivin_Sekunnit(rivi);
  if (t <= edellinen) return 2;
  if (malli == HEGO_2005) {
    const int d = t - edellinen;
    if (d < 251) {
      *ulos = d;
      return 1;
    }
    *ulos = t - 61;
    return 0;
  }
  *ulos = t;
  return 1;
}

int Muotoile_ESD_Rivi(char* ulos, int koko, const char* rivi, bool puolipiste) {
  if (!ulos || koko < 1) return 0;
  ulos[0] = 0;
  if (!rivi || !std::strchr(rivi, ';')) return 0;
  const int t = Kellon_Vuorokausiaika(Rivin_Sekunnit(rivi));
  const int n = std::snprintf(ulos, static_cast<std::size_t>(koko), puolipiste ? "%d;%02d:%02d:%02d;%d;" : "%d;%02d:%02d:%02d;%d",
                              Jonorivin_Numero(rivi), t / 3600, t / 60 % 60, t % 60, Jonorivin_Jono(rivi));
  return std::clamp(n, 0, koko - 1);
}

void Laheta_Siirtoviesti(HWND dialogi, WPARAM mita, const char* teksti) {
  if (!dialogi) return;
  const std::size_t n = std::strlen(teksti);
  char* kopio = static_cast<char*>(std::malloc(n + 1));
  if (!kopio) return;
  std::memcpy(kopio, teksti, n + 1);
  if (!PostMessage(dialogi, VIESTI_KELLOSIIRTO, mita, reinterpret_cast<LPARAM>(kopio))) std::free(kopio);
}

int Tarkista_Kellon_Kuittaus(HWND dialogi, const char* vastaus, const char* lahetetty) {
  if (!vastaus || !vastaus[0]) {
    Laheta_Siirtoviesti(dialogi, KS_LOKI_VASTAUS, "<ETX>");
    return -1;
  }
  if (vastaus[0] == 'I') {
    if (const char* w = std::strstr(vastaus, ";W")) {
      w += 2;
      const std::size_t n = std::strcspn(w, ";");
      Laheta_Siirtoviesti(dialogi, KS_W_KENTTA, std::string(w, n).c_str());
      return -1;
    }
  }
  Laheta_Siirtoviesti(dialogi, KS_LOKI_VASTAUS, vastaus);
  return lahetetty && std::strcmp(vastaus, lahetetty) == 0 ? 1 : 0;
}

int Kirjoita_Kellolle(const Kellosiirto& s, const char* tavut, int n, bool cr, bool lf, bool saikeesta) {
  if (s.portti < 0 || s.portti >= KELLOLAITTEITA || n < 0) return -1;
  const Kellolaite& l = kellolaitteet[s.portti];
  const int malli = l.Laitemalli;
  if (malli != ALGE_ASC && Sarjakahva(l.sarjaportti))
    return Kirjoita_Lahtokellolle(l.sarjaportti, tavut, n, cr, lf, saikeesta);
  // ALGE lines, and any line over a socket, go in one block.
  std::string lohko(tavut, static_cast<std::size_t>(n));
  if (cr) lohko += '\r';
  if (lf) lohko += '\n';
  const int kirjoitettu = Kirjoita_Porttiin(s.portti, lohko.data(), static_cast<int>(lohko.size()));
  return kirjoitettu == static_cast<int>(lohko.size()) ? n : -1;
}

// ---- The transfer threads ----------------------------------------------------------------------

namespace {

// What every thread does around its own work: the start (the first row
// selected) and the end (3845 posted, the running flag cleared).
class Siirron_Kulku {
 public:
  explicit Siirron_Kulku(Kellosiirto& s) : s_(s) { PostMessage(s_.dialogi, VIESTI_KELLOSIIRTO, KS_RIVI, 0); }
  ~Siirron_Kulku() {
    PostMessage(s_.dialogi, WM_COMMAND, MAKEWPARAM(KELLO_SIIRTO_PAATTYI, valmis_ ? 0 : SIIRTO_KATKESI), 0);
    s_.kaynnissa = 0;
  }
  // The list went as far as it was to go; without this the end notice says
  // the transfer broke off (a line that could not be written).
  void Valmis() { valmis_ = true; }
  Siirron_Kulku(const Siirron_Kulku&) = delete;
  Siirron_Kulku& operator=(const Siirron_Kulku&) = delete;

 private:
  Kellosiirto& s_;
  bool valmis_ = false;
};

void Tila(Kellosiirto& s, const char* teksti) { Laheta_Siirtoviesti(s.dialogi, KS_TILA, teksti); }

// The row in hand: its competitor's name in the status, the selection and
// the progress bar moved to the next row (none after the last).
void Rivi_Kasittelyyn(Kellosiirto& s, std::size_t rivi) {
  if (!s.rivit[rivi].nimi.empty()) Tila(s, s.rivit[rivi].nimi.c_str());
  const LPARAM seuraava = rivi + 1 < s.rivit.size() ? static_cast<LPARAM>(rivi + 1) : -1;
  PostMessage(s.dialogi, VIESTI_KELLOSIIRTO, KS_RIVI, seuraava);
}

// A Hego frame, logged then written paced.
bool Laheta_Hego(Kellosiirto& s, const char* teksti) {
  char kehys[64];
  const int n = static_cast<int>(std::min(std::strlen(teksti), sizeof kehys - 3));
  std::memcpy(kehys, teksti, static_cast<std::size_t>(n));
  const int pituus = Lisaa_Tarkistemerkki(kehys, n);
  Laheta_Siirtoviesti(s.dialogi, KS_LOKI_LAHETETTY, teksti);
  return Kirjoita_Kellolle(s, kehys, pituus, false, false, true) == pituus;
}

// An ALGE line with CR in one block.
bool Laheta_Alge(Kellosiirto& s, const std::string& rivi) {
  Laheta_Siirtoviesti(s.dialogi, KS_LOKI_LAHETETTY, rivi.c_str());
  return Kirjoita_Kellolle(s, rivi.data(), static_cast<int>(rivi.size()), true, false, true) ==
         static_cast<int>(rivi.size());
}

// One framed reply, logged: 1; 0 when none came in the reads allowed
// (0 = until one comes); -1 when the transfer was stopped.
int Odota_Vastausta(Kellosiirto& s, int lukuja) {
  char vastaus[201];
  for (int i = 0; lukuja == 0 || i < lukuja; ++i) {
    if (!s.kaynnissa) return -1;
    const int n = Lue_Portista(s.portti, vastaus, sizeof vastaus);
    if (n > 0) {
      const char* teksti = vastaus[0] == 6 ? "<ACK>" : vastaus[0] == 5 ? "<NACK>" : vastaus;
      Laheta_Siirtoviesti(s.dialogi, KS_LOKI_VASTAUS, teksti);
      return 1;
    }
    // A port that fails at once must not spin.
    Sleep(2);
  }
  return 0;
}

// A Hego table starts from the first row's time; a list without one has
// nothing to send.
bool Taulukolla_Alku(const Kellosiirto& s) { return !s.rivit.empty() && std::strchr(s.rivit[0].teksti.c_str(), ';'); }

// The Hego table's first entry: the first row's time - 61 s. False when the
// first row has no time or the transfer was stopped.
bool Laheta_Taulukon_Alku(Kellosiirto& s, int* pohja, int lukuja) {
  if (!Taulukolla_Alku(s)) return false;
  *pohja = Rivin_Sekunnit(s.rivit[0].teksti.c_str()) - 61;
  char rivi[32];
  std::snprintf(rivi, sizeof rivi, "TAB-%03d-5%05X", 0, static_cast<unsigned>(Kellon_Vuorokausiaika(std::max(*pohja, 0))));
  if (!Laheta_Hego(s, rivi)) return false;
  return Odota_Vastausta(s, lukuja) >= 0;
}

}  // namespace

DWORD Siirra_Lista_Hego2005_saie(void* siirto) {
  Kellosiirto& s = *static_cast<Kellosiirto*>(siirto);
  Siirron_Kulku kulku(s);
  Tila(s, "Siirto käynnissä");
  s.merkintoja = -1;
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "LINE-%d", s.siirrettava_jono);
  if (!Laheta_Hego(s, rivi) || Odota_Vastausta(s, 10) < 0) return 0;
  int edellinen = 0;
  if (!Taulukolla_Alku(s)) {
    kulku.Valmis();
    return 0;
  }
  if (!Laheta_Taulukon_Alku(s, &edellinen, 10)) return 0;
  // The clock counts the gaps from the base it got, which is never below
  // 00:00:00: a first start in the first minute gets its real gap.
  edellinen = std::max(edellinen, 0);
  s.merkintoja = 1;
  for (std::size_t i = 0; i < s.rivit.size() && s.kaynnissa;) {
    const char* teksti = s.rivit[i].teksti.c_str();
    int arvo = 0;
    const int tulos = Jonorivin_Aika(teksti, edellinen, HEGO_2005, s.siirrettava_jono, &arvo);
    if (tulos == 2) {
      // A start at 00:00:00 itself has no gap from that base.
      int ohi = 0;
      if (edellinen == 0 && Jonorivin_Aika(teksti, -1, HEGO_2005, s.siirrettava_jono, &ohi) != 2)
        Laheta_Siirtoviesti(s.dialogi, KS_LOKI_HUOMAUTUS,
                            ("Lähtöaika 00.00.00 ei mahdu kelloon: " + std::to_string(Jonorivin_Numero(teksti))).c_str());
      Rivi_Kasittelyyn(s, i++);
      continue;
    }
    if (tulos == 1) {
      const int numero = Jonorivin_Numero(teksti);
      Rivi_Kasittelyyn(s, i++);
      // Three hexadecimal digits hold the bib; a larger one cannot be sent.
      if (numero < 0 || numero > 0xFFF) {
        Laheta_Siirtoviesti(s.dialogi, KS_LOKI_HUOMAUTUS, ("Numero ei mahdu kelloon: " + std::to_string(numero)).c_str());
        continue;
      }
      std::snprintf(rivi, sizeof rivi, "TAB-%03d-2%03X%02X", s.merkintoja, static_cast<unsigned>(numero),
                    static_cast<unsigned>(arvo));
      edellinen += arvo;
    } else {
      // A long gap: a new base, and this row again with the gap 61.
      std::snprintf(rivi, sizeof rivi, "TAB-%03d-1%05X", s.merkintoja, static_cast<unsigned>(Kellon_Vuorokausiaika(arvo)));
      edellinen = arvo;
    }
    if (!Laheta_Hego(s, rivi)) return 0;
    ++s.merkintoja;
    if (Odota_Vastausta(s, 0) < 0) return 0;
  }
  kulku.Valmis();
  return 0;
}

DWORD Siirra_Lista_HegoVanha_saie(void* siirto) {
  Kellosiirto& s = *static_cast<Kellosiirto*>(siirto);
  Siirron_Kulku kulku(s);
  char rivi[48];
  if (s.siirrettava_jono > 0) {
    std::snprintf(rivi, sizeof rivi, "ELAPSE-%d-%05d", s.siirrettava_jono, 0);
    if (!Laheta_Hego(s, rivi) || Odota_Vastausta(s, 0) < 0) return 0;
  }
  Tila(s, "Siirto käynnissä");
  int edellinen = 0;
  if (!Taulukolla_Alku(s)) {
    kulku.Valmis();
    return 0;
  }
  if (!Laheta_Taulukon_Alku(s, &edellinen, 0)) return 0;
  for (std::size_t i = 0; i < s.rivit.size() && s.kaynnissa; ++i) {
    const char* teksti = s.rivit[i].teksti.c_str();
    Rivi_Kasittelyyn(s, i);
    int t = 0;
    if (Jonorivin_Aika(teksti, edellinen, HEGO_VANHA, s.siirrettava_jono, &t) == 2) continue;
    const int numero = Jonorivin_Numero(teksti);
    // The start line holds four digits of bib.
    if (numero < 0 || numero > 9999) {
      Laheta_Siirtoviesti(s.dialogi, KS_LOKI_HUOMAUTUS, ("Numero ei mahdu kelloon: " + std::to_string(numero)).c_str());
      continue;
    }
    std::snprintf(rivi, sizeof rivi, "S-%04d-%05d", numero, Kellon_Vuorokausiaika(t));
    edellinen = t;
    if (!Laheta_Hego(s, rivi) || Odota_Vastausta(s, 0) < 0) return 0;
  }
  kulku.Valmis();
  return 0;
}

DWORD Siirra_Lista_Emit_saie(void* siirto) {
  Kellosiirto& s = *static_cast<Kellosiirto*>(siirto);
  std::int32_t alku = Lue_Kisakello('@');
  Siirron_Kulku kulku(s);
  if (s.rivit.empty()) {
    kulku.Valmis();
    return 0;
  }
  int rivit = 0;
  int toistot = 0;
  bool katkaistu = false;
  char vastaus[201];
  Laheta_Siirtoviesti(s.dialogi, KS_LOKI_LAHETETTY, "/RECVLIST");
  if (Kirjoita_Kellolle(s, "/RECVLIST", 9, true, true, true) != 9) {
    katkaistu = true;
  } else {
    Sleep(500);
    lue_EMITin_lahtokelloa(s.portti, vastaus, sizeof vastaus, false);
    Tarkista_Kellon_Kuittaus(s.dialogi, vastaus, "/RECVLIST");
    alku = Lue_Kisakello('@');
    // A stop ends the rows here; the clock still gets its closing line.
    for (std::size_t i = 0; i < s.rivit.size() && s.kaynnissa && !katkaistu; ++i) {
      ++rivit;
      Rivi_Kasittelyyn(s, i);
      char rivi[64];
      const int n = Muotoile_ESD_Rivi(rivi, sizeof rivi, s.rivit[i].teksti.c_str(), s.puolipiste);
      int aikakatkaisuja = 0;
      bool uudelleen = false;
      for (bool kuitattu = false; !kuitattu && !katkaistu;) {
        Laheta_Siirtoviesti(s.dialogi, uudelleen ? KS_LOKI_UUDELLEEN : KS_LOKI_LAHETETTY, rivi);
        Kirjoita_Kellolle(s, rivi, n, true, true, true);
        for (;;) {
          const int pituus = lue_EMITin_lahtokelloa(s.portti, vastaus, sizeof vastaus, true);
          if (pituus == 0) {
            Sleep(5);
            continue;
          }
          if (pituus < 0) {
            if (++aikakatkaisuja > 10) {
              katkaistu = true;
              break;
            }
            continue;
          }
          if (Tarkista_Kellon_Kuittaus(s.dialogi, vastaus, rivi)) {
            kuitattu = true;
          } else if (!s.kaynnissa) {
            // Stopped: a clock that keeps getting the row wrong must not
            // hold the thread, and the dialog waiting for it, for ever.
            kuitattu = true;
          } else {
            ++toistot;
            uudelleen = true;
          }
          break;
        }
      }
    }
    if (!katkaistu) {
      Laheta_Siirtoviesti(s.dialogi, KS_LOKI_LAHETETTY, "/PUREND");
      Kirjoita_Kellolle(s, "/PUREND", 7, true, true, true);
      Sleep(1000);
    }
  }
  std::int32_t kesto = Lue_Kisakello('@') - alku;
  if (kesto < 0) kesto += VUOROKAUSI_S * 1000;
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, "Siirto kesti %d.%03d sekuntia, aikoja %d kpl, toistettuja %d kpl.",
                kesto / 1000, kesto % 1000, rivit, toistot);
  if (katkaistu)
    Nayta_Ilmoitus_Saikeesta(teksti, "Siirto on katkaistu", MB_OK | MB_ICONEXCLAMATION);
  else
    Nayta_Ilmoitus_Saikeesta(teksti, "Lista siirretty OK", MB_OK);
  if (!katkaistu) kulku.Valmis();
  return 0;
}

namespace {

// The ALGE list: blocks of 16 entries, a bib each and with "Prg 9" the
// offset from the first start.
class Alge_Lohkot {
 public:
  Alge_Lohkot(Kellosiirto& s, bool p9) : s_(s), p9_(p9) {}
  // False when the transfer was stopped.
  bool Lisaa(int numero, int ero) {
    numerot_.push_back(numero);
    erot_.push_back(ero);
    s_.merkintoja = static_cast<int>(numerot_.size());
    return numerot_.size() < 16 || Laheta();
  }
  // The block so far, padded with '0'.
  bool Laheta() {
    if (numerot_.empty()) return true;
    char pala[8];
    std::snprintf(pala, sizeof pala, "=H%02d", lohko_++);
    std::string h = pala;
    for (int numero : numerot_) {
      std::snprintf(pala, sizeof pala, "%03d", numero);
      h += pala;
    }
    h.resize(4 + 48, '0');
    if (!Laheta_Alge(s_, h) || Odota_Vastausta(s_, 0) < 0) return false;
    if (p9_) {
      for (std::size_t alku = 0; alku < erot_.size(); alku += 8) {
        std::snprintf(pala, sizeof pala, "=V%02d", vrivi_++);
        std::string v = pala;
        for (std::size_t i = alku; i < std::min(alku + 8, erot_.size()); ++i) {
          std::snprintf(pala, sizeof pala, "%05d", erot_[i]);
          v += pala;
        }
        v.resize(4 + 40, '0');
        if (!Laheta_Alge(s_, v) || Odota_Vastausta(s_, 0) < 0) return false;
      }
    }
    numerot_.clear();
    erot_.clear();
    s_.merkintoja = 0;
    return true;
  }

 private:
  Kellosiirto& s_;
  bool p9_;
  int lohko_ = 0;
  int vrivi_ = 0;
  std::vector<int> numerot_;
  std::vector<int> erot_;
};

}  // namespace

DWORD Siirra_Lista_Alge_saie(void* siirto) {
  Kellosiirto& s = *static_cast<Kellosiirto*>(siirto);
  Siirron_Kulku kulku(s);
  Tila(s, "Siirto käynnissä");
  const bool p9 = s.prg9;
  if (!Laheta_Alge(s, p9 ? "=P9" : "=P2") || Odota_Vastausta(s, 0) < 0) return 0;
  if (!p9 && (!Laheta_Alge(s, "=C1") || Odota_Vastausta(s, 0) < 0)) return 0;
  Alge_Lohkot lohkot(s, p9);
  int edellinen = -1;
  int ensimmainen = -1;
  int edellinen_numero = 0;
  for (std::size_t i = 0; i < s.rivit.size(); ++i) {
    if (!s.kaynnissa) return 0;
    const char* teksti = s.rivit[i].teksti.c_str();
    Rivi_Kasittelyyn(s, i);
    int t = 0;
    if (Jonorivin_Aika(teksti, edellinen, ALGE_ASC, s.siirrettava_jono, &t) == 2) continue;
    const int numero = Jonorivin_Numero(teksti);
    // The clock's entries hold three digits.
    if (numero < 0 || numero > 999) {
      Laheta_Siirtoviesti(s.dialogi, KS_LOKI_HUOMAUTUS, ("Numero ei mahdu kelloon: " + std::to_string(numero)).c_str());
      continue;
    }
    edellinen = t;
    if (ensimmainen < 0) {
      ensimmainen = t;
    } else if (!p9) {
      // Missing numbers between rising bibs become 000.
      while (edellinen_numero <= numero) {
        if (++edellinen_numero == numero) break;
        if (!lohkot.Lisaa(0, 0)) return 0;
      }
    }
    if (!lohkot.Lisaa(numero, t - ensimmainen)) return 0;
    edellinen_numero = numero;
  }
  if (!lohkot.Laheta()) return 0;
  if (p9 && ensimmainen >= 0) {
    char k[16];
    const int f = Kellon_Vuorokausiaika(ensimmainen);
    std::snprintf(k, sizeof k, "=K%02d%02d%02d", f / 3600, f / 60 % 60, f % 60);
    if (!Laheta_Alge(s, k)) return 0;
    Odota_Vastausta(s, 0);
  }
  kulku.Valmis();
  return 0;
}
