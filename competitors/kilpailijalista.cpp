#include "competitors/kilpailijalista.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "competitors/kilpailijarivit.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/merkisto.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int BIB = 97;
constexpr int NIMI = 99;
constexpr int SEURA = 102;
constexpr int SIJA = 110;

// One column of the list: the field it shows, its width (below 1: fitted to
// the texts) and its heading.
struct Listasarake {
  std::int16_t kentta;
  std::int16_t leveys;
  std::string otsikko;
};

struct Oletussarake {
  std::int16_t kentta;
  std::int16_t leveys;
  const char* otsikko;
};
constexpr Oletussarake OLETUKSET[] = {{BIB, 60, "Nro"}, {NIMI, 180, "Nimi"}, {SEURA, 160, "Seura"}, {SIJA, 50, "Sija"}};

// The columns in display order; shared by every list made here, for the whole run.
std::vector<Listasarake> sarakkeet = [] {
  std::vector<Listasarake> v;
  for (const Oletussarake& o : OLETUKSET) v.push_back({o.kentta, o.leveys, o.otsikko});
  return v;
}();

// The heading of a column without a title of its own.
std::string Oletusotsikko(int kentta) {
  for (const Oletussarake& o : OLETUKSET)
    if (o.kentta == kentta) return o.otsikko;
  const char* kuvaus = kentta >= 0 && kentta < 128 ? Tietokentan_Kuvaus(kentta) : nullptr;
  return kuvaus != nullptr ? kuvaus : "";
}

// A competitor field or a computed column.
bool Kelpaa_Sarakkeeksi(int kentta) {
  return kentta < 128 ? Tietokentan_Laji(kentta) == 1 : kentta >= 200 && kentta < 240;
}

std::string Kentta(const char* kentta, std::size_t n) {
  std::string s(kentta, strnlen(kentta, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

int Listasarakkeita() { return std::min(static_cast<int>(sarakkeet.size()), LISTASARAKKEITA_ENINTAAN); }

HWND Luo_Kilpailijalista(HWND ikkuna, int ini) {
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  HWND lista = CreateWindowEx(
      0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, 3,
      30, std::max<int>(alue.right - alue.left - 6, 1), std::max<int>((alue.bottom - alue.top) * 92 / 100, 1), ikkuna,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(KILPAILIJALISTA_ID)), nullptr, nullptr);
  if (lista == nullptr) return nullptr;
  if (ini) Lue_Listasarakkeet("Kilpailija");
  for (int i = 0; i < Listasarakkeita(); ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.cx = 95;
    c.pszText = sarakkeet[i].otsikko.data();
    c.iSubItem = i;
    if (SendMessage(lista, LVM_INSERTCOLUMN, i, reinterpret_cast<LPARAM>(&c)) < 0) {
      DestroyWindow(lista);
      return nullptr;
    }
    SendMessage(lista, LVM_SETCOLUMNWIDTH, i, sarakkeet[i].leveys > 0 ? sarakkeet[i].leveys : LVSCW_AUTOSIZE_USEHEADER);
  }
  return lista;
}

const char* Kilpailijalistan_Solu(int kilpailija, int sarake) {
  static char teksti[64];
  teksti[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || k->ClassID == 0 || sarake < 0 || sarake >= Listasarakkeita()) return teksti;
  switch (sarakkeet[sarake].kentta) {
    case BIB: Numero_ja_Tilakirjain(kilpailija, teksti, 1); break;
    case NIMI: std::snprintf(teksti, sizeof teksti, "%s", Kentta(k->Name, sizeof k->Name).c_str()); break;
    case SEURA: std::snprintf(teksti, sizeof teksti, "%s", Kentta(k->Clubname, sizeof k->Clubname).c_str()); break;
    case SIJA:
      if (k->Rank > 0) std::snprintf(teksti, sizeof teksti, "%d.", k->Rank);
      break;
    default: std::snprintf(teksti, sizeof teksti, " ?? "); break;
  }
  return teksti;
}

int Tayta_Kilpailijalista(HWND lista, const std::int16_t* kilpailijat) {
  SendMessage(lista, LVM_DELETEALLITEMS, 0, 0);
  SendMessage(lista, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(taustavari));
  for (int rivi = 0; kilpailijat != nullptr && kilpailijat[rivi] >= 0; ++rivi) {
    const int k = kilpailijat[rivi];
    LVITEM r{};
    r.mask = LVIF_TEXT | LVIF_PARAM;
    r.iItem = rivi;
    std::string solu = Kilpailijalistan_Solu(k, 0);
    r.pszText = solu.data();
    r.lParam = k;
    if (SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r)) < 0) {
      DestroyWindow(lista);
      return 0;
    }
    for (int s = 1; s < Listasarakkeita(); ++s) {
      std::string t = Kilpailijalistan_Solu(k, s);
      LVITEM c{};
      c.iSubItem = s;
      c.pszText = t.data();
      SendMessage(lista, LVM_SETITEMTEXT, rivi, reinterpret_cast<LPARAM>(&c));
    }
  }
  for (int s = 0; s < Listasarakkeita(); ++s)
    SendMessage(lista, LVM_SETCOLUMNWIDTH, s, sarakkeet[s].leveys > 0 ? sarakkeet[s].leveys : LVSCW_AUTOSIZE_USEHEADER);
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

int Lue_Listasarakkeet(const char* osio) {
  char avaimet[145] = "";
  const DWORD pituus = GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  std::vector<Listasarake> luetut;
  if (pituus > 20) {
    for (int i = 0; i < LISTASARAKKEITA_ENINTAAN; ++i) {
      char avain[24];
      std::snprintf(avain, sizeof avain, "Field_%d", i);
      char arvo[145] = "";
      GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku);
      if (std::strlen(arvo) < 3) break;
      // A letter stands for its code ("a" the bib).
      const int kentta = std::isdigit(static_cast<unsigned char>(arvo[0])) ? std::atoi(arvo)
                                                                           : static_cast<unsigned char>(arvo[0]);
      if (!Kelpaa_Sarakkeeksi(kentta)) {
        Kirjoita_Lokiin("Sarjatilannenäyttö", "Parametreissa viittaus outoon tietoon");
        break;
      }
      // Taken all the same: the operator puts the bib first and saves again.
      if (kentta == BIB && i > 0)
        MessageBox(nullptr, "Kilpailijan numeron tulee olla nolla-sarake", "Virhe", MB_OK | MB_ICONEXCLAMATION);
      Listasarake s{static_cast<std::int16_t>(kentta), 0, ""};
      if (const char* eka = std::strchr(arvo, ';')) {
        const char* toka = std::strchr(eka + 1, ';');
        s.otsikko.assign(eka + 1, toka != nullptr ? static_cast<std::size_t>(toka - eka - 1) : std::strlen(eka + 1));
        if (toka != nullptr) s.leveys = static_cast<std::int16_t>(std::clamp(std::atoi(toka + 1), 0, 32767));
      } else {
        s.otsikko = Oletusotsikko(kentta);
      }
      luetut.push_back(std::move(s));
    }
    if (luetut.empty() || luetut[0].kentta != BIB)
      MessageBox(nullptr, "Kilpailijan numerosarake ei oikein", "Virhe", MB_OK | MB_ICONEXCLAMATION);
  }
  if (!luetut.empty()) {
    sarakkeet = std::move(luetut);
    return Listasarakkeita();
  }
  for (Listasarake& s : sarakkeet) {
    if (s.otsikko.empty()) s.otsikko = Oletusotsikko(s.kentta);
    if (s.leveys < 1) s.leveys = static_cast<std::int16_t>(6 * s.otsikko.size());
  }
  return Listasarakkeita();
}

INT_PTR DlgSarakeValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  // The field chooser comes with the full list view; until then no column is added.
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, 0);
    return TRUE;
  }
  return FALSE;
}

int Poista_Listasarake(int sarake) {
  if (sarake >= 0 && sarake < Listasarakkeita()) sarakkeet.erase(sarakkeet.begin() + sarake);
  return Listasarakkeita();
}

int Vaihda_Listasarakkeet(int l, int r) {
  if (l < 1 || r >= Listasarakkeita() || l >= Listasarakkeita() || r < 1) return -1;
  std::swap(sarakkeet[l], sarakkeet[r]);
  return 0;
}

int Tallenna_Listasarakkeet(HWND lista) {
  const int n = Listasarakkeita();
  if (n < 2) return -1;
  Aloita_Asetusten_Kirjoitus();
  Kirjoita_Asetus("KILPAILIJA", nullptr, nullptr);
  Kirjoita_Asetus(nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i) {
    // The width the operator left the column at.
    const LRESULT leveys = SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0);
    sarakkeet[i].leveys = static_cast<std::int16_t>(std::clamp<LRESULT>(leveys, 0, 32767));
    char avain[24];
    std::snprintf(avain, sizeof avain, "Field_%d", i);
    const std::string arvo = std::to_string(sarakkeet[i].kentta) + ";" + sarakkeet[i].otsikko + ";" +
                             std::to_string(sarakkeet[i].leveys);
    Kirjoita_Asetus("KILPAILIJA", avain, arvo.c_str());
  }
  // A layout the file does not hold is not saved, whatever went through.
  return Paata_Asetusten_Kirjoitus() ? n : -1;
}

void Vapauta_Listasarakkeet() {
  for (Listasarake& s : sarakkeet) {
    s.otsikko.clear();
    s.otsikko.shrink_to_fit();
  }
}
