#include "splits/valiaikaikkunat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/kilpailijarivit.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "splits/aikatietueet.h"
#include "splits/parhaat_valiajat.h"
#include "splits/pistevalinnat.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "timing/ajanotto.h"
#include "timing/maaliseuranta.h"
#include "sports/hyrox.h"

HWND vaikatilanne_ikkuna = nullptr;
Vaikatilanteen_Naytto vaikatilanteen_naytto;

namespace {

constexpr std::int32_t VUOROKAUSI = 86400000;

// ---- VAIKATILANNE state -----------------------------------------------------------

struct Tilanne {
  int sarja = 0;
  std::vector<std::int16_t> jasenet;
  // The class's point table; column c is entry c - 1.
  std::vector<std::int32_t> matkat;
  std::vector<unsigned char> lajit;
  std::vector<unsigned char> numerot;
  int pisteita = 0;  // entries without the end mark
  std::int32_t referenssit[VT_REFERENSSEJA] = {};
  int leveydet[3] = {50, 160, 0};
  HWND lista = nullptr;
};
Tilanne tila;
bool naytto_alustettu = false;

const Sarja* Sarja_Numerolla(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

bool Hyrox(const Sarja& s) { return s.Sporttype_Family == LAJI_HYROX; }
// As the point table decides: laps unless the class has a split-point table in use.
bool Kierroskisa(int sarja) {
  if (sarja < 1 || On_Kierroskisa(sarja) == 0) return false;
  return sarjat[sarja].IntermedTable == nullptr || sarjat[sarja].Intermedpoints == 0;
}
int Kierroksia(const Sarja& s) { return Hyrox(s) ? Hyrox_Asemia(s.HyroxPhase) * (s.TotalLaps + 1) : s.TotalLaps; }
int Sarakkeita() { return tila.pisteita > 0 ? tila.pisteita + 1 : 2; }

// The Hyrox station of a station column: the table numbers these by laps run
// so far, so count the station columns up to it instead.
int Aseman_Numero(int indeksi) {
  int asema = 0;
  for (int i = 1; i <= indeksi; ++i)
    if (tila.lajit[static_cast<std::size_t>(i)] == 'W') ++asema;
  return asema;
}

// Passing (time of day) of lap `kierros` in a lap race; 0 none.
std::int32_t Kierroksen_Ohitus(const Kilpailija& k, int karsina, int kierros, int kierroksia) {
  if (kierros > kierroksia) return static_cast<std::int32_t>(k.Finishtime);
  return Kierroksen_Ohitusaika_Kierroksin(karsina, kierros, kierroksia);
}

struct Solun_Arvo {
  std::int32_t arvo = 0;      // elapsed, 0 none
  std::int32_t etappi = 0;    // stage time, 0 none
  bool arvioitu = false;
};

// The competitor's own value at the column, without the reference.
Solun_Arvo Raaka_Arvo(int karsina, int sarake) {
  Solun_Arvo a;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || sarake < 2 || sarake >= Sarakkeita() || tila.sarja < 1) return a;
  const Sarja& s = sarjat[tila.sarja];
  const int indeksi = sarake - 1;
  if (Kierroskisa(tila.sarja)) {
    const int kierroksia = Kierroksia(s);
    const int kierros = sarake - 1;
    const unsigned char laji = tila.lajit[static_cast<std::size_t>(indeksi)];
    std::int32_t ohitus = 0;
    if (Hyrox(s) && laji == 'W') {
      std::int32_t kello = 0;
      Anna_Aseman_Kellonaika(karsina, Aseman_Numero(indeksi), &kello, 'O');
      ohitus = kello;
    } else {
      ohitus = Kierroksen_Ohitus(*k, karsina, kierros, kierroksia);
    }
    if (ohitus <= 0) return a;
    a.arvo = Kulunut_Kelloon(ohitus, k->Starttime);
    if (Hyrox(s) && laji == 'W') {
      std::int32_t sisaan = 0, ulos = 0;
      Anna_Hyrox_Asemaaika(karsina, Aseman_Numero(indeksi), &sisaan, &ulos);
      a.etappi = sisaan > 0 && ulos > 0 ? ulos - sisaan : 0;
    } else if (kierros == 1) {
      a.etappi = a.arvo;
    } else {
      const std::int32_t edellinen = Kierroksen_Ohitus(*k, karsina, kierros - 1, kierroksia);
      a.etappi = edellinen > 0 ? Kulunut_Kelloon(ohitus, edellinen) : 0;
    }
    return a;
  }
  const int piste = sarake - 2;
  const std::int32_t matka = tila.matkat[static_cast<std::size_t>(indeksi)];
  const bool maali = piste >= s.Intermedpoints || (s.Distance > 1 && matka > static_cast<std::int32_t>(s.Distance));
  if (maali) {
    if (k->Finishtime != 0) a.arvo = Kulunut_Kelloon(k->Finishtime, k->Starttime);
  } else {
    std::int32_t kulunut = 0;
    const std::int32_t kello = Laske_Nopeus(karsina, matka, &kulunut);
    if (kello > 0) a.arvo = Kulunut_Kelloon(kello, k->Starttime);
  }
  if (a.arvo < 1) {
    a.arvo = 0;
    if (vaikatilanteen_naytto.liput & VT_ENNUSTE) {
      std::int32_t arvio = 0;
      if (Arvioi_Valiaika(karsina, tila.sarja, maali ? s.Intermedpoints : piste, matka, &arvio) && arvio > 0) {
        a.arvo = arvio;
        a.arvioitu = true;
      }
    }
    return a;
  }
  a.etappi = a.arvo;
  if (sarake > 2) {
    const Solun_Arvo edellinen = Raaka_Arvo(karsina, sarake - 1);
    a.etappi = edellinen.arvo > 0 && !edellinen.arvioitu ? a.arvo - edellinen.arvo : 0;
  }
  return a;
}

// The reference competitor's elapsed time at the column. The kept array
// holds the first 96 columns; a lap race may have more, read directly.
std::int32_t Referenssi(int sarake) {
  if (vaikatilanteen_naytto.referenssi < 0 || !(vaikatilanteen_naytto.liput & VT_REFERENSSI_PAALLA)) return 0;
  // A reference of another class has no times at these points.
  const Kilpailija* r = Kilpailija_Paikassa(vaikatilanteen_naytto.referenssi);
  if (r == nullptr || r->ClassID != tila.sarja) return 0;
  if (sarake >= 0 && sarake < VT_REFERENSSEJA) return tila.referenssit[sarake];
  const Solun_Arvo a = Raaka_Arvo(vaikatilanteen_naytto.referenssi, sarake);
  return a.arvioitu ? 0 : a.arvo;
}

void Tayta_Referenssit() {
  std::fill(std::begin(tila.referenssit), std::end(tila.referenssit), 0);
  const int k = vaikatilanteen_naytto.referenssi;
  if (k < 0) return;
  const unsigned liput = vaikatilanteen_naytto.liput;
  vaikatilanteen_naytto.liput &= ~VT_ENNUSTE;  // the reference's own times only
  for (int c = 2; c < std::min(Sarakkeita(), VT_REFERENSSEJA); ++c) tila.referenssit[c] = Raaka_Arvo(k, c).arvo;
  vaikatilanteen_naytto.liput = liput;
}

// The sort keys of the members while a sort runs: each cell is worked out
// once, not at every comparison.
struct Lajitteluavaimet {
  int sarake = -1;
  std::vector<std::int32_t> arvot;
  std::vector<std::string> tekstit;
};
Lajitteluavaimet avaimet;

void Lajittele(HWND lista) {
  const int sarake = vaikatilanteen_naytto.sarake;
  const std::size_t n = static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0));
  avaimet.arvot.assign(sarake >= 2 ? n : 0, 0);
  avaimet.tekstit.assign(sarake < 2 ? n : 0, std::string());
  for (std::int16_t k : tila.jasenet) {
    if (k < 0) break;
    if (static_cast<std::size_t>(k) >= n) continue;
    if (sarake >= 2)
      avaimet.arvot[static_cast<std::size_t>(k)] = Vaikatilanne_Arvo(k, sarake, nullptr);
    else
      avaimet.tekstit[static_cast<std::size_t>(k)] = Vaikatilanne_Solu(k, sarake);
  }
  avaimet.sarake = sarake;
  SendMessage(lista, LVM_SORTITEMS, static_cast<WPARAM>(sarake), reinterpret_cast<LPARAM>(&Vaikatilanne_Vertaa));
  avaimet = Lajitteluavaimet{};
}

std::string Aikateksti(std::int32_t arvo) {
  std::string t = Aika_Tekstiksi(arvo < 0 ? -arvo : arvo, Seurantatarkkuus);
  t.erase(0, t.find_first_not_of(' '));
  return arvo < 0 ? "-" + t : t;
}

// ---- VAIKATILANNE window ---------------------------------------------------------------

constexpr int HOTKEY_EDELLINEN = 4069;
constexpr int HOTKEY_SEURAAVA = 4070;
constexpr int HOTKEY_REFERENSSI = 4071;
constexpr int HOTKEY_PAIVITA = 4072;
constexpr int HOTKEY_TULOSLIUSKAT = 4085;
constexpr int HOTKEY_NAYTTOTAPA = 4086;
constexpr int HOTKEY_SEURANTA = 4087;
struct Pikanappain {
  int id;
  UINT muunnin;
  UINT nappain;
  WORD komento;
};
const Pikanappain pikanappaimet[] = {
    {HOTKEY_EDELLINEN, 0, VK_PRIOR, VT_EDELLINEN},        {HOTKEY_SEURAAVA, 0, VK_NEXT, VT_SEURAAVA},
    {HOTKEY_REFERENSSI, MOD_CONTROL, 'R', VT_REFERENSSI}, {HOTKEY_PAIVITA, MOD_CONTROL, 'U', VT_PAIVITA},
    {HOTKEY_TULOSLIUSKAT, MOD_CONTROL, 'P', VT_TULOSLIUSKAT}, {HOTKEY_NAYTTOTAPA, MOD_CONTROL, 'E', VT_NAYTTOTAPA},
    {HOTKEY_SEURANTA, MOD_CONTROL, 'S', VT_SEURANTA},
};
// The main window's commands asked for.
constexpr WORD PAAIKKUNA_TULOSLIUSKAT = 40160;
constexpr WORD PAAIKKUNA_SEURANTA = 1295;
constexpr WORD PAAIKKUNA_NYKYINEN = 2075;

const char* const VAIKAWINDOW = "Vaikawindow";

int Sarja_Ikkunassa(HWND d) { return static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA) & 0xFFFF); }
int Korostettu(HWND d) {
  const int k = static_cast<std::int16_t>((GetWindowLongPtr(d, GWLP_USERDATA) >> 16) & 0xFFFF);
  return k < 0 ? -1 : k;
}
void Aseta_Arvo(HWND d, int sarja, int kilpailija) {
  const LONG_PTR k = kilpailija < 0 ? 0xFFFF : kilpailija;
  SetWindowLongPtr(d, GWLP_USERDATA, (k << 16) | (sarja & 0xFFFF));
}

void Paivita_Ennustevalikko(HWND d) {
  HMENU valikko = GetMenu(d);
  if (valikko == nullptr) return;
  const unsigned l = vaikatilanteen_naytto.liput;
  const WORD valittu = !(l & VT_ENNUSTE) ? VT_EI_ENNUSTETTA : (l & VT_VIIMEINEN_VAUHTI) ? VT_VAUHTI : VT_KESKINOPEUS;
  for (WORD id : {VT_KESKINOPEUS, VT_VAUHTI, VT_EI_ENNUSTETTA})
    CheckMenuItem(valikko, id, id == valittu ? MF_CHECKED : MF_UNCHECKED);
  CheckMenuItem(valikko, VT_REFERENSSI, (l & VT_REFERENSSI_PAALLA) ? MF_CHECKED : MF_UNCHECKED);
}

void Tallenna_Leveydet() {
  if (tila.lista == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    const int w = static_cast<int>(SendMessage(tila.lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (w >= 1 && w <= 299) tila.leveydet[i] = w;
  }
}

void Sulje(HWND d) {
  if (!IsWindow(d)) return;
  Tallenna_Leveydet();
  tila.jasenet.clear();
  tila.jasenet.shrink_to_fit();
  RECT r{};
  if (GetWindowRect(d, &r)) {
    if (r.right == -1) r.right = 180;
    if (r.bottom == -1) r.bottom = 60;
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", std::max<int>(r.left, 0), std::max<int>(r.top, 0),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    WritePrivateProfileString(VAIKAWINDOW, "window", teksti, ini_polku);
  }
  for (const Pikanappain& p : pikanappaimet) UnregisterHotKey(d, p.id);
  if (tila.lista != nullptr) DestroyWindow(tila.lista);
  tila.lista = nullptr;
  tila.sarja = 0;
  if (vaikatilanne_ikkuna == d) vaikatilanne_ikkuna = nullptr;
  DestroyWindow(d);
}

void Sovita_Lista(HWND d) {
  RECT r{};
  GetClientRect(d, &r);
  const int leveys = std::max<int>(r.right - r.left - 6, 1);
  const int korkeus = std::max<int>((r.bottom - r.top) * 92 / 100, 1);
  MoveWindow(tila.lista, 3, 3, leveys, korkeus, TRUE);
}

void Avaa(HWND d) {
  if (!naytto_alustettu) {
    naytto_alustettu = true;
    vaikatilanteen_naytto.liput = 0;
    if (ennuste != 0) vaikatilanteen_naytto.liput |= VT_ENNUSTE | (ennuste == 1 ? 0u : VT_VIIMEINEN_VAUHTI);
    if (refaika) vaikatilanteen_naytto.liput |= VT_REFERENSSI_PAALLA;
  }
  vaikatilanne_ikkuna = d;
  if (sarjat == nullptr || sarjat[0].Cluniqid < 1 || Anna_Ensimmainen_Sarja() > sarjat[0].Cluniqid) {
    Sulje(d);
    return;
  }
  int sarja = viimeisin_sarja;
  if (sarja < 1 || sarja > sarjat[0].Cluniqid) sarja = Anna_Ensimmainen_Sarja();
  const Kilpailija* k = Kilpailija_Paikassa(nykyinen_kilpailija);
  if (k != nullptr && k->ClassID > 0 && k->ClassID <= sarjat[0].Cluniqid) sarja = k->ClassID;
  for (const Pikanappain& p : pikanappaimet) RegisterHotKey(d, p.id, p.muunnin, p.nappain);
  vaikatilanteen_naytto.sarake = 0;
  vaikatilanteen_naytto.suunta = 1;
  tila.lista = CreateWindowEx(0, WC_LISTVIEW, "KILPAILIJAT", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                              3, 3, 100, 100, d, reinterpret_cast<HMENU>(static_cast<INT_PTR>(VT_LISTA)),
                              GetModuleHandle(nullptr), nullptr);
  if (tila.lista == nullptr) {
    Sulje(d);
    return;
  }
  const char* otsikot[] = {"Nro", "Nimi"};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.cx = tila.leveydet[i];
    c.pszText = const_cast<char*>(otsikot[i]);
    c.iSubItem = i;
    if (SendMessage(tila.lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)) < 0) {
      Sulje(d);
      return;
    }
  }
  char paikka[64] = "";
  GetPrivateProfileString(VAIKAWINDOW, "window", "100,100, 580, 600", paikka, sizeof paikka, ini_polku);
  int v = 100, y = 100, o = 580, a = 600;
  if (std::sscanf(paikka, " %d,%d, %d,%d ", &v, &y, &o, &a) == 4 && o > v && a > y) {
    int kv = v, ky = y, ko = o, ka = a;
    if (Tarkista_Toinen_Monitori(kv, ky, ko, ka) == 1) {
      o -= v;
      a -= y;
      v = 100;
      y = 100;
      o += v;
      a += y;
    }
    MoveWindow(d, v, y, o - v, a - y, FALSE);
  }
  Sovita_Lista(d);
  Paivita_Ennustevalikko(d);
  Aseta_Arvo(d, sarja, -1);
  SendMessage(d, WM_COMMAND, VT_NAYTA_SARJA, sarja);
}

// The next (or previous) class that can be shown; the class itself after a full turn.
int Kelpaava_Sarja(int sarja, bool seuraava) {
  int s = sarja;
  for (int i = 0; i <= sarjat[0].Cluniqid; ++i) {
    const int t = seuraava ? Anna_Seuraava_Sarja(s) : Anna_Edellinen_Sarja(s);
    if (t == sarja || t == s) return sarja;
    s = t;
    if (Sarja_Kelpaa_Tilanteeseen(s)) return s;
  }
  return sarja;
}

void Nayta_Sarja(HWND d, int sarja) {
  if (sarja < 1 || sarja > sarjat[0].Cluniqid) sarja = Anna_Ensimmainen_Sarja();
  if (!Sarja_Kelpaa_Tilanteeseen(sarja))
    MessageBox(d, "Tässä sarjassa ei väliaikoja/kilpailijoita", "Valitse uudelleen", MB_OK);
  Aseta_Arvo(d, sarja, Korostettu(d));
  SendMessage(d, WM_COMMAND, VT_HAE_JASENET, 0);
}

bool Hae_Jasenet(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  try {
    tila.jasenet.assign(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  } catch (...) {
    return false;
  }
  Hae_Sarjan_Kilpailijat(sarja, tila.jasenet.data(), 0);
  if (tila.jasenet[0] >= 0 && IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_COMMAND, PAAIKKUNA_NYKYINEN, tila.jasenet[0]);
  return true;
}

void Korosta(HWND d) {
  const int k = Korostettu(d);
  const int n = static_cast<int>(SendMessage(tila.lista, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    LVITEM r{};
    r.mask = LVIF_PARAM;
    r.iItem = i;
    SendMessage(tila.lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r));
    LVITEM s{};
    s.mask = LVIF_STATE;
    s.iItem = i;
    s.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    s.state = static_cast<int>(r.lParam) == k && k >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessage(tila.lista, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&s));
    if (s.state != 0) SendMessage(tila.lista, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
  }
}

void Rakenna(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  char otsikko[128] = "";
  Sarjan_Listateksti(sarja, otsikko);
  SetWindowText(d, otsikko);
  Tallenna_Leveydet();
  if (!Vaikatilanne_Sarakkeet(tila.lista, GetWindowLongPtr(d, GWLP_USERDATA), tila.jasenet.data())) {
    Sulje(d);
    return;
  }
  Korosta(d);
}

void Vaihda_Sarjaa(HWND d, int sarja) {
  Aseta_Arvo(d, sarja, -1);
  SendMessage(d, WM_COMMAND, VT_NAYTA_SARJA, sarja);
}

void Korjaa(HWND d) {
  const int k = Korostettu(d);
  const Kilpailija* r = Kilpailija_Paikassa(k);
  if (r == nullptr) return;
  const int sarja = Sarja_Ikkunassa(d);
  // The next row's competitor, for when this one moves to another class.
  int seuraava = -1;
  for (std::size_t i = 0; i + 1 < tila.jasenet.size() && tila.jasenet[i] >= 0; ++i)
    if (tila.jasenet[i] == k) {
      seuraava = tila.jasenet[i + 1];
      break;
    }
  Avaa_Urheilijakortti(d, k, -1, 0);
  if (!IsWindow(d)) return;
  r = Kilpailija_Paikassa(k);
  if (r != nullptr && r->ClassID != sarja) {
    if (seuraava >= 0 && IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PAAIKKUNA_NYKYINEN, seuraava);
    Aseta_Arvo(d, sarja, seuraava);
  }
  SendMessage(d, WM_COMMAND, VT_NAYTA_SARJA, sarja);
}

BOOL Komento(HWND d, WORD komento, LPARAM lParam) {
  const int sarja = Sarja_Ikkunassa(d);
  switch (komento) {
    case VT_EDELLINEN: Vaihda_Sarjaa(d, Kelpaava_Sarja(sarja, false)); return TRUE;
    case VT_SEURAAVA: Vaihda_Sarjaa(d, Kelpaava_Sarja(sarja, true)); return TRUE;
    case VT_ENSIMMAINEN: Vaihda_Sarjaa(d, Anna_Ensimmainen_Sarja()); return TRUE;
    case VT_VIIMEINEN: Vaihda_Sarjaa(d, Anna_Viimeinen_Sarja()); return TRUE;
    case VT_ANNETTAVA: {
      const INT_PTR valittu =
          DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", d, DlgSarjaValinta, MAKELPARAM(0, sarja));
      if (valittu > 0) Vaihda_Sarjaa(d, static_cast<int>(valittu));
      return TRUE;
    }
    case IDOK:
    case IDCANCEL:
    case VT_POISTU: Sulje(d); return TRUE;
    case VT_KORJAA: Korjaa(d); return TRUE;
    case VT_TULOSLIUSKAT:
      if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PAAIKKUNA_TULOSLIUSKAT, sarja);
      return TRUE;
    case VT_SEURANTA:
      if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PAAIKKUNA_SEURANTA, sarja);
      Sulje(d);
      return TRUE;
    case VT_NAYTTOTAPA:
      vaikatilanteen_naytto.tapa = (vaikatilanteen_naytto.tapa + 1) % 3;
      SendMessage(d, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    case VT_REFERENSSI:
      vaikatilanteen_naytto.liput ^= VT_REFERENSSI_PAALLA;
      Paivita_Ennustevalikko(d);
      SendMessage(d, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    case VT_PAIVITA: SendMessage(d, WM_COMMAND, VT_RAKENNA, 0); return TRUE;
    case VT_KESKINOPEUS:
    case VT_VAUHTI:
    case VT_EI_ENNUSTETTA:
      vaikatilanteen_naytto.liput &= ~(VT_ENNUSTE | VT_VIIMEINEN_VAUHTI);
      if (komento == VT_KESKINOPEUS) vaikatilanteen_naytto.liput |= VT_ENNUSTE;
      if (komento == VT_VAUHTI) vaikatilanteen_naytto.liput |= VT_ENNUSTE | VT_VIIMEINEN_VAUHTI;
      Paivita_Ennustevalikko(d);
      SendMessage(d, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    case '=':
    case '>':
    case '?':
      Seurantatarkkuus = static_cast<char>(komento);
      SendMessage(d, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    case VT_NAYTA_SARJA: Nayta_Sarja(d, static_cast<int>(lParam)); return TRUE;
    case VT_HAE_JASENET:
      if (!Hae_Jasenet(d)) {
        Sulje(d);
        return TRUE;
      }
      SendMessage(d, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    case VT_RAKENNA: Rakenna(d); return TRUE;
    default: return FALSE;
  }
}

int Hotkeyn_Komento(WPARAM id) {
  for (const Pikanappain& p : pikanappaimet)
    if (static_cast<WPARAM>(p.id) == id) return p.komento;
  return 0;
}

// ---- VAIKA ------------------------------------------------------------------------------

constexpr UINT_PTR PAIVITYSAJASTIN = 1;
constexpr UINT PAIVITYSVALI_MS = 33;  // at most ~30 refreshes a second
constexpr COLORREF PARILLINEN_TAUSTA = RGB(250, 250, 250);
constexpr COLORREF PARITON_TAUSTA = RGB(255, 225, 225);

HFONT vaika_kirjasin = nullptr;
RECT vaika_paikka{};
bool vaika_paikka_tallessa = false;
bool paivitys_odottaa = false;
std::int32_t vaika_sarkaimet[7] = {};
int vaika_sarkaimia = 0;

int Vaika_Sarja(HWND d) {
  const LPARAM data = Valitun_Alkion_Data(GetDlgItem(d, VAIKA_SARJA));
  return data > 0 ? static_cast<int>(data) : 0;
}

// The point number chosen (the start counts as the finish) and its distance.
int Vaika_Piste(HWND d, std::int32_t* matka) {
  const LPARAM data = Valitun_Alkion_Data(GetDlgItem(d, VAIKA_PISTE));
  if (data < (LPARAM{1} << 20)) {
    *matka = MATKA_MAALI;
    return PISTE_MAALI;
  }
  *matka = Pisteen_Matka(data);
  return Pisteen_Numero(data);
}

void Tayta_Pisteet(HWND d) {
  const int sarja = Vaika_Sarja(d);
  std::int32_t matka = 0;
  const int vanha = Vaika_Piste(d, &matka);
  Tayta_Pistevalinta(GetDlgItem(d, VAIKA_PISTE), sarja, vanha);
}

void Vaika_Kirjasin(HWND d, HFONT uusi) {
  HWND lista = GetDlgItem(d, VAIKA_LISTA);
  if (uusi == nullptr) return;
  if (vaika_kirjasin != nullptr) DeleteObject(vaika_kirjasin);
  vaika_kirjasin = uusi;
  SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(vaika_kirjasin), TRUE);
  HDC dc = GetDC(lista);
  HGDIOBJ vanha = SelectObject(dc, vaika_kirjasin);
  vaika_sarkaimia = Maalin_Seurannan_Sarakkeet(dc, vaika_sarkaimet);
  TEXTMETRIC m{};
  GetTextMetrics(dc, &m);
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  SendMessage(lista, LB_SETITEMHEIGHT, 0, std::max<LONG>(m.tmHeight, 1));
  InvalidateRect(lista, nullptr, TRUE);
}

void Vaika_Paivita(HWND d) {
  HWND lista = GetDlgItem(d, VAIKA_LISTA);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const int sarja = Vaika_Sarja(d);
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || sarja < 1) return;
  std::int32_t d_matka = 0;
  const int n = Vaika_Piste(d, &d_matka);
  // Each line asks its place among the class: take each point's values once.
  Sijamuisti sijat;
  const bool seura = IsDlgButtonChecked(d, VAIKA_SEURA) == BST_CHECKED;
  // As the point combo offers them: a lap race's laps even beside split points.
  const bool kierroksin = On_Kierroskisa(sarja) != 0 && !Hyrox(*s);
  char rivi[MAALIN_SEURANTARIVI_KOKO];
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    std::int32_t arvo = 0;
    std::int32_t vertailu = 0;
    int sija = 0;
    if (n == PISTE_MAALI) {
      if (!On_Lopputulos(i)) continue;
      arvo = k->Totaltime;
      sija = k->Rank;
      vertailu = static_cast<std::int32_t>(s->Leader);
    } else if (Hyrox(*s)) {
      if (s->Distance < 1) continue;
      const int asema = static_cast<int>(d_matka / static_cast<std::int32_t>(s->Distance));
      const char vaihe = d_matka % 10 == 0 ? 'I' : 'O';
      std::int32_t kello = 0, sakko = 0;
      arvo = Anna_Asemaan_Kulunut_Aika(i, sarja, asema, &kello, &sakko, vaihe);
      if (arvo < 1) continue;
      sija = Sija_Asemalla(i, arvo, asema, &vertailu, vaihe);
    } else if (!kierroksin) {
      std::int32_t kello = 0;
      std::int16_t ohi = 0;
      arvo = Anna_Valiaika(i, sarja, d_matka, &kello, &ohi);
      if (arvo < 1) continue;
      sija = Sija_Valiajalla(i, sarja, arvo, d_matka, &vertailu);
    } else {
      const std::int32_t ohitus =
          n < s->TotalLaps ? Kierroksen_Ohitusaika(i, n) : static_cast<std::int32_t>(k->Finishtime);
      if (ohitus <= 0) continue;
      arvo = Kulunut_Kelloon(ohitus, k->Starttime);
      if (arvo < 1) continue;
      sija = Sija_Kierroksella(sarja, arvo, n, &vertailu, 0);
    }
    if (arvo < 1) continue;
    if (Maalin_Seurantarivi(i, rivi, arvo, sija, vertailu, 0, seura, false) > 0)
      SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
  const int enintaan = std::max(Valiaika_Parhaat, 0);
  for (LRESULT m = SendMessage(lista, LB_GETCOUNT, 0, 0); m > enintaan; --m)
    SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(m - 1), 0);
}

void Vaika_Avaa(HWND d) {
  if (vaika_paikka_tallessa)
    MoveWindow(d, vaika_paikka.left, vaika_paikka.top, vaika_paikka.right - vaika_paikka.left,
               vaika_paikka.bottom - vaika_paikka.top, FALSE);
  int sarja = viimeisin_sarja;
  const Kilpailija* k = Kilpailija_Paikassa(nykyinen_kilpailija);
  if (k != nullptr && k->ClassID > 0) sarja = k->ClassID;
  Tayta_Sarjavalinta(GetDlgItem(d, VAIKA_SARJA), sarja, SUODATIN_VALIAJALLISET | SUODATIN_EI_VIRTUAALISIA, nullptr);
  CheckDlgButton(d, VAIKA_SEURA, valiseura ? BST_CHECKED : BST_UNCHECKED);
  char laji[LF_FACESIZE] = "";
  GetPrivateProfileString("VALIAIKA", "Kirjasinlaji", "Courier New", laji, sizeof laji, ini_polku);
  const int korkeus = static_cast<int>(GetPrivateProfileInt("VALIAIKA", "Korkeus", 16, ini_polku));
  Vaika_Kirjasin(d, Luo_Vaihtuvavali_Kirjasin(korkeus, 0, FW_NORMAL, laji));
  Tayta_Pisteet(d);
  Vaika_Paivita(d);
}

void Vaika_Fontti(HWND d) {
  LOGFONT lf{};
  char laji[LF_FACESIZE] = "";
  GetPrivateProfileString("VALIAIKA", "Kirjasinlaji", "Courier New", laji, sizeof laji, ini_polku);
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", laji);
  lf.lfHeight = static_cast<LONG>(GetPrivateProfileInt("VALIAIKA", "Korkeus", 16, ini_polku));
  int koko = 0;
  int paksuus = 0;
  HFONT uusi = Valitse_Kirjasin(&lf, &koko, &paksuus, laji);
  if (uusi == nullptr) return;
  Vaika_Kirjasin(d, uusi);
  WritePrivateProfileString("VALIAIKA", "Kirjasinlaji", laji, ini_polku);
  char korkeus[16];
  std::snprintf(korkeus, sizeof korkeus, "%d", static_cast<int>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight));
  WritePrivateProfileString("VALIAIKA", "Korkeus", korkeus, ini_polku);
  Vaika_Paivita(d);
}

void Vaika_Piirra(const DRAWITEMSTRUCT& p) {
  if (p.itemID == static_cast<UINT>(-1)) return;
  HBRUSH sivellin = CreateSolidBrush(p.itemID % 2 == 0 ? PARILLINEN_TAUSTA : PARITON_TAUSTA);
  FillRect(p.hDC, &p.rcItem, sivellin);
  DeleteObject(sivellin);
  char rivi[MAALIN_SEURANTARIVI_KOKO] = "";
  const LRESULT pituus = SendMessage(p.hwndItem, LB_GETTEXTLEN, p.itemID, 0);
  if (pituus < 0 || pituus >= static_cast<LRESULT>(sizeof rivi)) return;
  SendMessage(p.hwndItem, LB_GETTEXT, p.itemID, reinterpret_cast<LPARAM>(rivi));
  SetBkMode(p.hDC, TRANSPARENT);
  int kohdat[7];
  for (int i = 0; i < 7; ++i) kohdat[i] = static_cast<int>(vaika_sarkaimet[i]);
  TabbedTextOut(p.hDC, p.rcItem.left + 2, p.rcItem.top, rivi, static_cast<int>(pituus), vaika_sarkaimia, kohdat,
                p.rcItem.left + 2);
}

// Also when the main window destroys the window directly: a refresh left
// waiting would keep the next window from ever refreshing on notices.
void Vaika_Siivoa(HWND d) {
  KillTimer(d, PAIVITYSAJASTIN);
  paivitys_odottaa = false;
  if (GetWindowRect(d, &vaika_paikka)) vaika_paikka_tallessa = true;
  SendMessage(GetDlgItem(d, VAIKA_LISTA), WM_SETFONT, 0, FALSE);
  if (vaika_kirjasin != nullptr) DeleteObject(vaika_kirjasin);
  vaika_kirjasin = nullptr;
}

void Vaika_Sulje(HWND d) {
  if (IsWindow(paaikkuna)) {
    PostMessage(paaikkuna, WM_COMMAND, VAIKA_SULJE_PAAIKKUNASSA, 0);
  } else {
    if (parhaat_valiajat_ikkuna == d) parhaat_valiajat_ikkuna = nullptr;
    DestroyWindow(d);
  }
}

}  // namespace

// ---- Public ------------------------------------------------------------------------------

bool Sarja_Kelpaa_Tilanteeseen(int sarja) {
  const Sarja* s = Sarja_Numerolla(sarja);
  if (s == nullptr || sarja < 1 || s->Athletes < 1) return false;
  const int tyyppi = Sarjan_Tyyppi(*s) & 0x0F;
  if (tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS) return false;
  if (s->Intermedpoints < 1 && s->TotalLaps < 1 && !Sarja_On_Viestin_Sarja(*s)) return false;
  return s->BestSeqFields_First == JARJESTYSKENTTA_TULOS || s->BestSeqFields_First == JARJESTYSKENTTA_KIERROKSET;
}

int Arvioi_Valiaika(int kilpailija, int sarja, int indeksi, std::int32_t matka, std::int32_t* arvio) {
  if (arvio == nullptr) return 0;
  *arvio = 0;
  Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = Sarja_Numerolla(sarja);
  if (k == nullptr || s == nullptr) return 0;
  if (indeksi >= s->Intermedpoints || matka >= MATKA_MAALI) {
    const int vanha = ennuste;
    ennuste = (vaikatilanteen_naytto.liput & VT_VIIMEINEN_VAUHTI) ? 2 : 1;
    *arvio = Arvioi_Loppuaika(static_cast<std::int16_t>(kilpailija), static_cast<std::int16_t>(sarja));
    ennuste = vanha;
    return *arvio > 0 ? 1 : 0;
  }
  int viimeisin = 0;
  const std::int32_t kello = Viimeisin_Valiaika(kilpailija, &viimeisin);
  if (kello < 0 || viimeisin <= 0) return 0;
  const std::int32_t kulunut = Kulunut_Kelloon(kello, k->Starttime);
  if (kulunut < 1) return 0;
  // Measured from the latest split every time: a speed kept from an earlier
  // split would go stale when a newer one arrives.
  k->Nopeus = static_cast<float>(static_cast<double>(viimeisin) / static_cast<double>(kulunut));
  if (k->Nopeus <= 0) return 0;
  const double lisa = static_cast<double>(matka - viimeisin) / static_cast<double>(k->Nopeus);
  *arvio = kulunut + static_cast<std::int32_t>(lisa + 0.5);
  return *arvio > 0 ? 1 : 0;
}

std::int32_t Vaikatilanne_Arvo(int kilpailija, int sarake, int* arvioitu) {
  if (arvioitu != nullptr) *arvioitu = 0;
  const Solun_Arvo a = Raaka_Arvo(kilpailija, sarake);
  if (a.arvo == 0) return 0;
  if (arvioitu != nullptr) *arvioitu = a.arvioitu ? 1 : 0;
  const std::int32_t arvo = a.arvo - Referenssi(sarake);
  switch (vaikatilanteen_naytto.tapa) {
    case 1: return a.etappi > 0 ? a.etappi : arvo;
    case 2:
      if (a.arvo > 0 && !a.arvioitu) {
        const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
        return static_cast<std::int32_t>((static_cast<std::int64_t>(k->Starttime) + a.arvo) % VUOROKAUSI);
      }
      return a.etappi > 0 ? a.etappi : arvo;
    default: return arvo;
  }
}

std::string Vaikatilanne_Solu(int kilpailija, int sarake) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return "";
  if (sarake == 0) {
    char t[16];
    std::snprintf(t, sizeof t, "%4d", k->Bib);
    return t;
  }
  if (sarake == 1) {
    std::string nimi(k->Name, strnlen(k->Name, sizeof k->Name));
    nimi.erase(nimi.find_last_not_of(' ') + 1);
    return nimi;
  }
  int arvioitu = 0;
  const std::int32_t arvo = Vaikatilanne_Arvo(kilpailija, sarake, &arvioitu);
  if (arvo == 0) return "";
  std::string t = Aikateksti(arvo);
  if (arvioitu) t += '*';
  return t;
}

int Vaikatilanne_Vertaa(LPARAM a, LPARAM b, LPARAM sarake) {
  const int ka = static_cast<int>(a);
  const int kb = static_cast<int>(b);
  int tulos = 0;
  const bool valmiina = avaimet.sarake == sarake && ka >= 0 && kb >= 0;
  if (sarake < 2) {
    const bool on = valmiina && static_cast<std::size_t>(std::max(ka, kb)) < avaimet.tekstit.size();
    const std::string ta = on ? avaimet.tekstit[static_cast<std::size_t>(ka)] : Vaikatilanne_Solu(ka, static_cast<int>(sarake));
    const std::string tb = on ? avaimet.tekstit[static_cast<std::size_t>(kb)] : Vaikatilanne_Solu(kb, static_cast<int>(sarake));
    const bool va = !ta.empty() && ta[0] == '-';
    const bool vb = !tb.empty() && tb[0] == '-';
    if (va != vb) return va ? -1 : 1;  // '-' first whichever way
    tulos = ta.compare(tb);
  } else {
    const bool on = valmiina && static_cast<std::size_t>(std::max(ka, kb)) < avaimet.arvot.size();
    const std::int32_t va = on ? avaimet.arvot[static_cast<std::size_t>(ka)] : Vaikatilanne_Arvo(ka, static_cast<int>(sarake), nullptr);
    const std::int32_t vb = on ? avaimet.arvot[static_cast<std::size_t>(kb)] : Vaikatilanne_Arvo(kb, static_cast<int>(sarake), nullptr);
    tulos = va < vb ? -1 : va > vb ? 1 : 0;
  }
  if (tulos == 0) tulos = ka < kb ? -1 : ka > kb ? 1 : 0;
  return tulos < 0 ? -vaikatilanteen_naytto.suunta : tulos > 0 ? vaikatilanteen_naytto.suunta : 0;
}

int Vaikatilanne_Sarakkeet(HWND lista, LPARAM sarja_arvo, const std::int16_t* jasenet) {
  if (lista == nullptr) return 0;
  const int sarja = static_cast<int>(sarja_arvo & 0xFFFF);
  tila.sarja = sarja;
  tila.lista = lista;
  const Sarja* s = Sarja_Numerolla(sarja);
  // Old point columns out.
  while (SendMessage(lista, LVM_DELETECOLUMN, 2, 0)) {
  }
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  tila.pisteita = 0;
  if (s != nullptr && sarja >= 1) {
    const std::size_t koko = static_cast<std::size_t>(
        std::max({50, s->TotalLaps + 3, Hyrox_Asemia(s->HyroxPhase) * (s->TotalLaps + 1) + 4, s->Intermedpoints + 4}));
    tila.matkat.assign(koko, -1);
    tila.lajit.assign(koko, 0);
    tila.numerot.assign(koko, 0);
    const int n = Sarjan_Pistetaulukko(sarja, tila.matkat.data(), tila.lajit.data(), tila.numerot.data());
    tila.pisteita = std::max(n - 1, 0);
  }
  Tayta_Referenssit();
  // Point columns by their header, but with room for a time and its forecast
  // mark: measuring every cell of a large class would work out every value.
  HDC dc = GetDC(lista);
  SIZE aika{};
  const std::string pisin = Aikateksti(VUOROKAUSI / 2 - 1) + "*";
  GetTextExtentPoint32(dc, pisin.c_str(), static_cast<int>(pisin.size()), &aika);
  for (int i = 1; i < tila.pisteita; ++i) {
    char otsikko[32] = "Maali";
    const std::int32_t m = tila.matkat[static_cast<std::size_t>(i)];
    const bool maali = i == tila.pisteita - 1;
    if (!maali) {
      char matka[24] = "";
      Sarjan_Matka_Tekstiksi(matka, m, 0, sarja, 0);
      matka[sizeof matka - 1] = '\0';
      std::snprintf(otsikko, sizeof otsikko, "%s%c", matka, tila.lajit[static_cast<std::size_t>(i)]);
    }
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    c.fmt = LVCFMT_RIGHT;
    SIZE koko{};
    GetTextExtentPoint32(dc, otsikko, static_cast<int>(std::strlen(otsikko)), &koko);
    c.cx = static_cast<int>(std::max(koko.cx, aika.cx)) + 12;
    c.pszText = otsikko;
    c.iSubItem = i + 1;
    if (SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(i + 1), reinterpret_cast<LPARAM>(&c)) < 0) {
      ReleaseDC(lista, dc);
      return 0;
    }
  }
  ReleaseDC(lista, dc);
  int rivi = 0;
  for (const std::int16_t* p = jasenet; p != nullptr && *p >= 0; ++p) {
    const Kilpailija* k = Kilpailija_Paikassa(*p);
    if (k == nullptr || (k->Flags & TILA_DNS)) continue;
    char teksti[32] = "";
    Numero_ja_Tilakirjain(*p, teksti, 0);
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    r.pszText = teksti;
    r.lParam = *p;
    if (SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r)) < 0) return 0;
    // The other cells are never given a text: the list asks for them when shown.
    ++rivi;
  }
  Lajittele(lista);
  for (int i = 0; i < 2; ++i)
    SendMessage(lista, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), tila.leveydet[i]);
  return 1;
}

INT_PTR Vaikatilanne_Ilmoitus(HWND ikkuna, const NMHDR* h) {
  if (h == nullptr || h->hwndFrom != tila.lista || tila.lista == nullptr) return FALSE;
  switch (h->code) {
    case LVN_GETDISPINFO: {
      auto* t = const_cast<NMLVDISPINFO*>(reinterpret_cast<const NMLVDISPINFO*>(h));
      if (!(t->item.mask & LVIF_TEXT) || t->item.pszText == nullptr || t->item.cchTextMax < 1) return TRUE;
      const std::string teksti = Vaikatilanne_Solu(static_cast<int>(t->item.lParam), t->item.iSubItem);
      std::snprintf(t->item.pszText, static_cast<std::size_t>(t->item.cchTextMax), "%s", teksti.c_str());
      return TRUE;
    }
    case LVN_COLUMNCLICK: {
      const auto* c = reinterpret_cast<const NMLISTVIEW*>(h);
      if (c->iSubItem == vaikatilanteen_naytto.sarake) {
        vaikatilanteen_naytto.suunta = -vaikatilanteen_naytto.suunta;
      } else {
        vaikatilanteen_naytto.sarake = c->iSubItem;
        vaikatilanteen_naytto.suunta = 1;
      }
      Lajittele(tila.lista);
      Korosta(ikkuna);
      return TRUE;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
      const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(h);
      if (a->iItem < 0) return TRUE;
      LVITEM r{};
      r.mask = LVIF_PARAM;
      r.iItem = a->iItem;
      if (!SendMessage(tila.lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return TRUE;
      const int k = static_cast<int>(r.lParam);
      Aseta_Arvo(ikkuna, Sarja_Ikkunassa(ikkuna), k);
      if (h->code == NM_DBLCLK) {
        SendMessage(ikkuna, WM_COMMAND, VT_KORJAA, 0);
        return TRUE;
      }
      if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PAAIKKUNA_NYKYINEN, k);
      vaikatilanteen_naytto.referenssi = k;
      // Rebuilt after the list has handled its click: rows made anew under
      // the mouse would lose a double click that follows.
      PostMessage(ikkuna, WM_COMMAND, VT_RAKENNA, 0);
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR DlgVaikatilanne(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return TRUE;
    case WM_COMMAND: return Komento(d, LOWORD(wParam), lParam);
    case WM_HOTKEY: {
      const int komento = Hotkeyn_Komento(wParam);
      if (komento != 0) SendMessage(d, WM_COMMAND, static_cast<WPARAM>(komento), 0);
      return TRUE;
    }
    case WM_NOTIFY: return Vaikatilanne_Ilmoitus(d, reinterpret_cast<const NMHDR*>(lParam));
    case WM_SIZE:
      if (tila.lista != nullptr) Sovita_Lista(d);
      return TRUE;
    case WM_CLOSE: Sulje(d); return TRUE;
    default: return FALSE;
  }
}

INT_PTR DlgVaika(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Vaika_Avaa(d); return TRUE;
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      if (id == PARHAAT_VALIAJAT_MUUTOS) {
        // "Nyt" clicks with notification 0; a time-record notice carries its
        // class there, refreshing this class only and coalesced.
        if (ilmoitus == BN_CLICKED) {
          Vaika_Paivita(d);
        } else if (ilmoitus == Vaika_Sarja(d) && !paivitys_odottaa) {
          paivitys_odottaa = true;
          SetTimer(d, PAIVITYSAJASTIN, PAIVITYSVALI_MS, nullptr);
        }
        return TRUE;
      }
      switch (id) {
        case VAIKA_SARJA:
          if (ilmoitus == CBN_SELCHANGE) {
            Tayta_Pisteet(d);
            Vaika_Paivita(d);
          }
          return TRUE;
        case VAIKA_PISTE:
          if (ilmoitus == CBN_SELCHANGE) Vaika_Paivita(d);
          return TRUE;
        case VAIKA_SEURA:
          valiseura = IsDlgButtonChecked(d, VAIKA_SEURA) == BST_CHECKED ? 1 : 0;
          Vaika_Paivita(d);
          return TRUE;
        case VAIKA_FONTTI: Vaika_Fontti(d); return TRUE;
        case IDCANCEL: Vaika_Sulje(d); return TRUE;
        default: return FALSE;
      }
    }
    case WM_TIMER:
      if (wParam == PAIVITYSAJASTIN) {
        KillTimer(d, PAIVITYSAJASTIN);
        paivitys_odottaa = false;
        Vaika_Paivita(d);
      }
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlID != VAIKA_LISTA) return FALSE;
      Vaika_Piirra(*p);
      return TRUE;
    }
    case WM_CLOSE: Vaika_Sulje(d); return TRUE;
    case WM_DESTROY: Vaika_Siivoa(d); return TRUE;
    default: return FALSE;
  }
}
