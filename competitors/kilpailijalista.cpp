#include "competitors/kilpailijalista.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "competitors/kilpailijarivit.h"
#include "platform/listview.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/tulostiedosto.h"

namespace {

struct Sarake {
  const char* otsikko;
  int leveys;
};
constexpr Sarake SARAKKEET[KILPAILIJALISTAN_SARAKKEITA] = {
    {"Nro", 60}, {"Nimi", 180}, {"Seura", 160}, {"Sija", 50}};

std::string Kentta(const char* kentta, std::size_t n) {
  std::string s(kentta, strnlen(kentta, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

HWND Luo_Kilpailijalista(HWND ikkuna, int) {
  HWND lista = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                              2, 2, 100, 100, ikkuna, reinterpret_cast<HMENU>(static_cast<INT_PTR>(KILPAILIJALISTA_ID)),
                              nullptr, nullptr);
  if (lista == nullptr) return nullptr;
  for (int i = 0; i < KILPAILIJALISTAN_SARAKKEITA; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.cx = SARAKKEET[i].leveys;
    c.pszText = const_cast<char*>(SARAKKEET[i].otsikko);
    c.iSubItem = i;
    SendMessage(lista, LVM_INSERTCOLUMN, i, reinterpret_cast<LPARAM>(&c));
  }
  return lista;
}

const char* Kilpailijalistan_Solu(int kilpailija, int sarake) {
  static char teksti[64];
  teksti[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || k->ClassID == 0) return teksti;
  switch (sarake) {
    case 0: Numero_ja_Tilakirjain(kilpailija, teksti, 1); break;
    case 1: std::snprintf(teksti, sizeof teksti, "%s", Kentta(k->Name, sizeof k->Name).c_str()); break;
    case 2: std::snprintf(teksti, sizeof teksti, "%s", Kentta(k->Clubname, sizeof k->Clubname).c_str()); break;
    case 3:
      if (k->Rank > 0) std::snprintf(teksti, sizeof teksti, "%d.", k->Rank);
      break;
    default: break;
  }
  return teksti;
}

int Tayta_Kilpailijalista(HWND lista, const std::int16_t* kilpailijat) {
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  for (int rivi = 0; kilpailijat != nullptr && kilpailijat[rivi] >= 0; ++rivi) {
    const int k = kilpailijat[rivi];
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    std::string solu = Kilpailijalistan_Solu(k, 0);
    r.pszText = solu.data();
    r.lParam = k;
    if (SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r)) < 0) return 0;
    for (int s = 1; s < KILPAILIJALISTAN_SARAKKEITA; ++s) {
      std::string t = Kilpailijalistan_Solu(k, s);
      LVITEM c{};
      c.iSubItem = s;
      c.pszText = t.data();
      SendMessage(lista, LVM_SETITEMTEXT, rivi, reinterpret_cast<LPARAM>(&c));
    }
  }
  return 1;
}

int Listarivin_Kilpailija(int rivi, HWND lista) {
  if (rivi < 0) return -1;
  LVITEM r{};
  r.mask = LVIF_PARAM;
  r.iItem = rivi;
  if (!SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return -1;
  return static_cast<int>(r.lParam);
}

int Etsi_Listarivi_Kilpailijalla(int kilpailija, HWND lista) {
  const int n = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (Listarivin_Kilpailija(i, lista) == kilpailija) return i;
  return -1;
}

WORD Nappaimen_Komento(WORD nappain, bool ctrl) {
  struct Nappain {
    WORD nappain;
    WORD komento;
  };
  static constexpr Nappain ILMAN[] = {{VK_DELETE, 179}, {VK_ESCAPE, 223}, {VK_PRIOR, 221},
                                      {VK_NEXT, 220},   {VK_UP, 1431},    {VK_DOWN, 1432}};
  static constexpr Nappain CTRL[] = {{'A', 40445}, {'K', 40446}, {'N', 40503}, {'P', 222},
                                     {'S', 1294},  {'T', 510},   {'U', 224}};
  for (const Nappain& n : ctrl ? std::span<const Nappain>(CTRL) : std::span<const Nappain>(ILMAN))
    if (n.nappain == nappain) return n.komento;
  return 0;
}

LRESULT Kasittele_Kilpailijalistan_Ilmoitus(HWND ikkuna, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
  if (h == nullptr) return 0;
  if (h->code == LVN_KEYDOWN) {
    const NMLVKEYDOWN* n = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
    const WORD komento = Nappaimen_Komento(n->wVKey, (n->flags & LVKF_CONTROL) != 0);
    if (komento != 0) PostMessage(ikkuna, WM_COMMAND, komento, 0);
  } else if (h->code == NM_CLICK) {
    const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    Valitse_Listarivin_Kilpailija(a->iItem, h->hwndFrom);
  } else if (h->code == NM_DBLCLK) {
    PostMessage(ikkuna, WM_COMMAND, 177, 0);
  }
  return 0;
}

int Kirjoita_Oma_HTML_lista(int tiedosto, const std::int16_t* kilpailijat) {
  int rivit = 0;
  Kirjoita_Teksti_Utf8(tiedosto, "<html><body><table>\r\n");
  for (int i = 0; kilpailijat != nullptr && kilpailijat[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(kilpailijat[i]);
    if (k == nullptr || k->ClassID == 0) continue;
    std::string rivi = "<tr><td>" + std::to_string(k->Bib) + "</td><td>";
    Html_Teksti(rivi, Kentta(k->Name, sizeof k->Name).c_str());
    rivi += "</td><td>";
    Html_Teksti(rivi, Kentta(k->Clubname, sizeof k->Clubname).c_str());
    rivi += "</td></tr>\r\n";
    Kirjoita_Teksti_Utf8(tiedosto, rivi);
    ++rivit;
  }
  Kirjoita_Teksti_Utf8(tiedosto, "</table></body></html>\r\n");
  return rivit;
}
