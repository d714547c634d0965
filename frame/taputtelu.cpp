#include "frame/taputtelu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/tapahtumalajit.h"
#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"

HWND taputteluikkuna = nullptr;

namespace {

// One expected arrival, in the layout of the standing rows.
struct Nappirivi {
  std::int32_t aika;
  std::int32_t toinen;
  std::int32_t matka;  // ranking distance
  std::int16_t tila;
  std::int16_t karsina;
  std::int16_t sarja;
} __attribute__((packed));
static_assert(sizeof(Nappirivi) == TILANNERIVI_KOKO);
static_assert(offsetof(Nappirivi, matka) == 8 && offsetof(Nappirivi, tila) == 12 &&
              offsetof(Nappirivi, karsina) == 14 && offsetof(Nappirivi, sarja) == 16);

// Ranking distances of the kinds of arrival.
constexpr std::int32_t LAHTIJA = 0;
constexpr std::int32_t VALIAIKA = 1;
constexpr std::int32_t KIERROS = 8;
constexpr std::int32_t MAALIIN = 9;

template <std::size_t N>
bool Listassa(const char (&lista)[N], char kanava) {
  return Kanava_Listassa(lista, kanava, static_cast<int>(N));
}

// Not limited, and an individual class or a relay leg.
bool Rajaamaton_Yksilosarja(const Sarja& s) {
  const int tyyppi = Sarjan_Tyyppi(s);
  return !Sarja_Rajattu(s) && (tyyppi == SARJATYYPPI_NORMAALI || tyyppi == SARJATYYPPI_OSUUS);
}

const Sarja* Sarja_Kilpailijalle(const Kilpailija& k) {
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr;
}

// Started and still waiting for a result. The clock starts from 0 again at
// midnight: a class lasting over a day counts the days since its race date
// as acceptance does, so those started before midnight (or on the next day's
// time) are still on the course after it.
bool Radalla(int karsina, const Kilpailija& k, std::int32_t nyt) {
  return Odottaa_Tulosta(karsina) && Kulunut_Aika_Monipaivainen(k.ClassID, k, nyt, nullptr) >= 0;
}

class Rivit {
 public:
  explicit Rivit(std::size_t tilaa) : tilaa_(tilaa) { rivit_.reserve(tilaa); }
  void Lisaa(int karsina, std::int32_t aika, std::int32_t matka) {
    if (rivit_.size() >= tilaa_) return;
    rivit_.push_back(Nappirivi{aika, 0, matka, 0, static_cast<std::int16_t>(karsina), 0});
  }
  std::size_t Maara() const { return rivit_.size(); }
  std::vector<Nappirivi>& Kaikki() { return rivit_; }

 private:
  std::size_t tilaa_;
  std::vector<Nappirivi> rivit_;
};

// The arrivals expected at the channel, by the order of the kinds.
std::vector<Nappirivi> Odotetut(char kanava) {
  const int paikkoja = Kilpailijoita_Varattu();
  Rivit rivit(static_cast<std::size_t>(2 * std::max(paikkoja, 0)));
  if (paikkoja < 1 || sarjat == nullptr) return {};
  const std::int32_t nyt = Lue_Kisakello('>');
  // Each competitor gets one entry at most.
  std::vector<bool> merkitty(static_cast<std::size_t>(paikkoja), false);

  const auto Kay = [&](auto&& tee) {
    for (int i = 0; i < paikkoja; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      const Sarja* s = k != nullptr ? Sarja_Kilpailijalle(*k) : nullptr;
      if (s != nullptr) tee(i, *k, *s);
    }
  };

  if (kanava == Lahto_Portti) {
    Kay([&](int i, const Kilpailija& k, const Sarja& s) {
      if (Rajaamaton_Yksilosarja(s) && !(k.Flags & TILA_TODELLINEN_LAHTOAIKA))
        rivit.Lisaa(i, static_cast<std::int32_t>(k.Starttime), LAHTIJA);
    });
    if (rivit.Maara() > 0) return std::move(rivit.Kaikki());
  }
  if (Listassa(Kierros_Portti, kanava)) {
    Kay([&](int i, const Kilpailija& k, const Sarja& s) {
      if (!Rajaamaton_Yksilosarja(s) || !Radalla(i, k, nyt)) return;
      const std::int32_t aika =
          k.Rounds > 0 ? Kierroksen_Ohitusaika(i, k.Rounds) : static_cast<std::int32_t>(k.Starttime);
      rivit.Lisaa(i, aika, KIERROS);
    });
    if (rivit.Maara() > 0) return std::move(rivit.Kaikki());
  }
  if (Listassa(StartChannels, kanava) || Listassa(StopChannels, kanava)) {
    Kay([&](int i, const Kilpailija& k, const Sarja& s) {
      if (Sarja_Rajattu(s) || s.Sporttype_Family != LAJI_HYROX || !Radalla(i, k, nyt)) return;
      int matka = 0;
      const std::int32_t aika = Anna_Tulos_Ja_Matka(i, &matka);
      rivit.Lisaa(i, aika, matka);
    });
    if (rivit.Maara() > 0) return std::move(rivit.Kaikki());
  }
  // Split points of the channel still owed.
  Kay([&](int i, const Kilpailija& k, const Sarja& s) {
    if (!Rajaamaton_Yksilosarja(s) || !Radalla(i, k, nyt)) return;
    if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return;
    int ohitettuja = 0;
    std::int32_t viimeisin = 0;
    for (int p = 0; p < s.Intermedpoints; ++p) {
      const Valiaikapiste& piste = s.IntermedTable[p];
      if (!Kanava_Listassa(reinterpret_cast<const char*>(piste.Kanavat), kanava, sizeof piste.Kanavat)) continue;
      std::int32_t kellonaika = 0;
      if (Anna_Valiaika(i, k.ClassID, piste.Matka, &kellonaika, nullptr) <= 0) continue;
      ++ohitettuja;
      viimeisin = std::max(viimeisin, kellonaika);
    }
    if (ohitettuja == s.Intermedpoints) return;
    rivit.Lisaa(i, std::max(static_cast<std::int32_t>(k.Starttime), viimeisin), VALIAIKA);
    merkitty[static_cast<std::size_t>(i)] = true;
  });
  if (rivit.Maara() < static_cast<std::size_t>(2 * paikkoja) && Listassa(Maali_Portti, kanava)) {
    Kay([&](int i, const Kilpailija& k, const Sarja& s) {
      if (!Rajaamaton_Yksilosarja(s) || Sarja_On_Viestin_Sarja(s) || merkitty[static_cast<std::size_t>(i)]) return;
      if (k.Legno >= 2 && k.Starttime < 1) return;
      if (!Radalla(i, k, nyt)) return;
      rivit.Lisaa(i, static_cast<std::int32_t>(k.Starttime), MAALIIN);
      merkitty[static_cast<std::size_t>(i)] = true;
    });
  }
  return std::move(rivit.Kaikki());
}

bool Bibinappi(int id) { return id >= TAPUTTELU_NAPPI && id < TAPUTTELU_NAPPI + Maximi && id <= 0xFFFF; }

void Pura_Napit(HWND dialogi) {
  for (int karsina = 0; karsina < Maximi && TAPUTTELU_NAPPI + karsina <= 0xFFFF; ++karsina) {
    HWND nappi = GetDlgItem(dialogi, TAPUTTELU_NAPPI + karsina);
    if (nappi != nullptr) DestroyWindow(nappi);
  }
}

// Filled with the status-bar colour, a black frame, the bib in black.
void Piirra_Nappi(const DRAWITEMSTRUCT& d) {
  HBRUSH pohja = CreateSolidBrush(palkin_vari);
  FillRect(d.hDC, &d.rcItem, pohja);
  DeleteObject(pohja);
  HBRUSH musta = CreateSolidBrush(RGB(0, 0, 0));
  const RECT& r = d.rcItem;
  const RECT reunat[] = {{r.left, r.top, r.right, r.top + 2},
                         {r.left, r.bottom - 2, r.right, r.bottom},
                         {r.left, r.top, r.left + 2, r.bottom},
                         {r.right - 2, r.top, r.right, r.bottom}};
  for (const RECT& reuna : reunat) FillRect(d.hDC, &reuna, musta);
  DeleteObject(musta);
  char teksti[16];
  const int karsina = static_cast<int>(d.CtlID) - TAPUTTELU_NAPPI;
  const Kilpailija* k = Bibinappi(static_cast<int>(d.CtlID)) ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k != nullptr) std::snprintf(teksti, sizeof teksti, "%d", k->Bib);
  else std::snprintf(teksti, sizeof teksti, "NRO?");
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, RGB(0, 0, 0));
  TextOut(d.hDC, r.left + 10, r.top + 3, teksti, static_cast<int>(std::strlen(teksti)));
}

// The time of a tap: the clock, or the selected time row's, which then
// belongs to the competitor (*otettu, else null). False when there is none
// to take.
bool Napautuksen_Aika(int karsina, std::int32_t* aika, Ruutuaika** otettu) {
  *otettu = nullptr;
  if (Taputteluaika) {
    *aika = Lue_Kisakello('?');
    return true;
  }
  Ruutuaika* rivi = Hae_Aikarivi(ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka);
  if (rivi == nullptr || !(rivi->liput & RIVI_KAYTOSSA) || rivi->kilpailija >= 0 || rivi->aika == 0) return false;
  *aika = rivi->aika;
  rivi->kilpailija = static_cast<std::int16_t>(karsina);
  *otettu = rivi;
  return true;
}

// The bib the button was laid out with is still the slot's. Bibs swapped or
// a slot reused since then would credit the tap to someone else.
bool Napin_Numero_Ennallaan(HWND dialogi, int karsina, int numero) {
  char naytetty[16] = {};
  GetWindowText(GetDlgItem(dialogi, TAPUTTELU_NAPPI + karsina), naytetty, sizeof naytetty);
  char nyt[16];
  std::snprintf(nyt, sizeof nyt, "%d", numero);
  return std::strcmp(naytetty, nyt) == 0;
}

void Napautettu(HWND dialogi, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  const int numero = k->Bib;
  if (!Napin_Numero_Ennallaan(dialogi, karsina, numero)) {
    // Nothing recorded: the operator gets the buttons of today's bibs.
    MessageBeep(MB_ICONEXCLAMATION);
    Rakenna_Taputtelunapit(dialogi);
    return;
  }
  const char kanava = Taputtelukanava;
  if (kanava == Lahto_Portti && (k->Flags & TILA_TODELLINEN_LAHTOAIKA)) {
    // Started since the layout (a start gate, another PC): a tap on the old
    // button would put a hand time over that start. The button goes away.
    MessageBeep(MB_ICONEXCLAMATION);
    Rakenna_Taputtelunapit(dialogi);
    return;
  }
  std::int32_t aika = 0;
  Ruutuaika* rivi = nullptr;
  if (!Napautuksen_Aika(karsina, &aika, &rivi)) return;
  int tulos = 0;
  if (kanava == Lahto_Portti) {
    tulos = Aseta_Lahtoaika_Tarkistaen(karsina, aika, 0);
  } else if (Taputteluautomaatti) {
    tulos = Kasittele_Aika(karsina, kanava, aika, TAPUTTELUIKKUNA);
  } else if (IsWindow(paaikkuna)) {
    PostMessage(paaikkuna, WM_AIKA_KILPAILIJALLE,
                (static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16) | static_cast<std::uint16_t>(karsina),
                aika);
  }
  // Refused: the time row is free again for the competitor it belongs to.
  // Left with this one, it would show his bib and take no other tap.
  if (rivi != nullptr && tulos > TLAJI_VANHA_MAALIAIKA_PAREMPI && rivi->kilpailija == karsina) {
    rivi->kilpailija = -1;
    Merkitse_Aikalista_Vanhentuneeksi(paaikkuna);
  }
  if (oletuslaite.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Lisays_Kellolokiin(kanava, numero, aika);
  char koodi[16];
  std::snprintf(koodi, sizeof koodi, "NRO%04d", numero);
  Ilmoita_Tapahtumalaji(tulos, karsina, TAPUTTELUIKKUNA, koodi, kanava, aika, 0);
  // Recorded (or an older finish kept): the competitor is no longer expected.
  if (tulos >= 0 && tulos <= TLAJI_VANHA_MAALIAIKA_PAREMPI) {
    HWND nappi = GetDlgItem(dialogi, TAPUTTELU_NAPPI + karsina);
    if (nappi != nullptr) DestroyWindow(nappi);
  }
}

void Outo(HWND) {
  const char kanava = Taputtelukanava;
  const std::int32_t aika = Lue_Kisakello('?');
  if (IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16, aika);
  if (oletuslaite.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Lisays_Kellolokiin(kanava, 0, aika);
}

void Sulje(HWND dialogi) {
  DestroyWindow(dialogi);
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
}

}  // namespace

int Rakenna_Taputtelunapit(HWND dialogi) {
  Pura_Napit(dialogi);
  HWND malli = GetDlgItem(dialogi, TAPUTTELU_OUTO);
  RECT mitat{}, alue{};
  if (malli == nullptr || !GetWindowRect(malli, &mitat) || !GetClientRect(dialogi, &alue)) return 0;
  POINT kulma{mitat.left, mitat.top};
  ScreenToClient(dialogi, &kulma);
  const int leveys = mitat.right - mitat.left;
  const int korkeus = mitat.bottom - mitat.top;
  const int solu_x = leveys + 3;
  const int solu_y = korkeus + 3;
  const int sarakkeita = (alue.right - kulma.x) / solu_x;
  const int riveja = (alue.bottom - kulma.y) / solu_y;
  if (sarakkeita < 1 || riveja < 1) return 0;

  std::vector<Nappirivi> rivit = Odotetut(Taputtelukanava);
  if (rivit.empty()) return 0;
  std::qsort(rivit.data(), rivit.size(), sizeof(Nappirivi), Vertaa_Tilannerivit);

  const LRESULT fontti = SendMessage(malli, WM_GETFONT, 0, 0);
  const DWORD tyyli = DWORD{WS_CHILD} | WS_VISIBLE | WS_TABSTOP | (Taputteluaika ? BS_PUSHBUTTON : BS_OWNERDRAW);
  // "Outo" and "Uudet" hold the first two cells.
  int solu = 2;
  int tehty = 0;
  for (const Nappirivi& r : rivit) {
    const int rivi = solu / sarakkeita;
    if (rivi >= riveja) break;
    const Kilpailija* k = Kilpailija_Paikassa(r.karsina);
    if (k == nullptr || !Bibinappi(TAPUTTELU_NAPPI + r.karsina)) continue;
    char teksti[16];
    std::snprintf(teksti, sizeof teksti, "%d", k->Bib);
    const int x = kulma.x + (solu % sarakkeita) * solu_x;
    const int y = kulma.y + rivi * solu_y;
    HWND nappi = CreateWindowEx(0, "BUTTON", teksti, tyyli, x, y, leveys, korkeus, dialogi,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(TAPUTTELU_NAPPI + r.karsina)),
                                GetModuleHandle(nullptr), nullptr);
    if (nappi == nullptr) continue;
    SendMessage(nappi, WM_SETFONT, static_cast<WPARAM>(fontti), TRUE);
    ++solu;
    ++tehty;
  }
  return tehty;
}

INT_PTR DlgTaputteluikkuna(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      taputteluikkuna = dialogi;
      if (IsWindow(paaikkuna)) Keskita_Tilarivin_Ylle(dialogi, paaikkuna);
      Rakenna_Taputtelunapit(dialogi);
      return TRUE;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) Sulje(dialogi);
      else Rakenna_Taputtelunapit(dialogi);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_BUTTON) return FALSE;
      Piirra_Nappi(*d);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (Bibinappi(id)) {
        if (HIWORD(wParam) == BN_CLICKED) Napautettu(dialogi, id - TAPUTTELU_NAPPI);
        return TRUE;
      }
      switch (id) {
        case TAPUTTELU_OUTO:
          Outo(dialogi);
          return TRUE;
        case TAPUTTELU_UUDET:
          Rakenna_Taputtelunapit(dialogi);
          return TRUE;
        case TAPUTTELU_ASETUKSET:
          asetussivu = ASETUSSIVU_TAPUTTELU;
          Nayta_Asetusarvot(dialogi);
          // The channel or the time source may have changed: buttons laid out
          // for the old channel would give their competitors the wrong kind of time.
          Rakenna_Taputtelunapit(dialogi);
          return TRUE;
        case TAPUTTELU_TYHJENNA:
          if (IsWindow(paaikkuna)) SendMessage(paaikkuna, WM_COMMAND, KOMENTO_SIIVOA_AIKARIVIT, 0);
          return TRUE;
        case TAPUTTELU_SULJE:
        case IDOK:
        case IDCANCEL:
          Sulje(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    case WM_DESTROY:
      if (taputteluikkuna == dialogi) taputteluikkuna = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}
