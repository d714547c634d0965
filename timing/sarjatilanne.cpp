/*
 * Runs the dialog that lists one class's competitors in result order, with commands to edit,
 * print, copy and tag them. Avaa makes the list and posts ST_NAYTA_SARJA, which ranks the class
 * into jasenet and stores class and competitor in the window's user data; ST_NAYTA_UUDELLEEN then
 * fills the list and ST_MERKITSE marks the current row. Editing commands join this chain again
 * where needed, at Nayta to rank afresh or at Nayta_Uudelleen to show the same members. The list
 * handle and the members are file-level, so the code serves one open window at a time, and Sulje
 * releases them.
 */
#include "timing/sarjatilanne.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "draws/takaa_ajo.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kilpailijalista.h"
#include "competitors/kilpailijarivit.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/nimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/seurarajaus.h"
#include "racedata/sijoitus.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/joukkuetulokset.h"
#include "results/sarjan_tulosteet.h"
#include "results/tulosteet.h"
#include "splits/valiaikahaut.h"
#include "timing/ajan_kasittely.h"
#include "timing/lahto_maali.h"
#include "timing/sarjan_tila.h"

// Total time of the competitor who was current when the reference command was last given; a
// command without a competitor record leaves it as it was.
std::int32_t referenssiaika = 0;

namespace {

// Null until Rekisteroi_Oma_HTML_lista has been called; until then Nettituloste ends without
// creating a file.
Oma_HTML_Lista oma_html_lista = nullptr;

constexpr int NIMI = 99;   // field numbers of the change messages
constexpr int SEURA = 102;
constexpr int LISENSSI = 101;
// The class chooser's filter mask of the copies.
constexpr int KOPIOINNIN_SUODATIN = 8;
// Stands in the upper 16 bits of a packed competitor and class when there is no competitor;
// Nykyinen reads it back as -1.
constexpr int EI_KILPAILIJAA = 0xFFFF;

// The shown class's members in rank order, ended by -1; only while the window is open.
std::vector<std::int16_t> jasenet;
HWND lista = nullptr;
// The list column under the last right click; -1 none.
int klikattu_sarake = -1;
// The window's screen rectangle at its last closing, which Avaa restores when the window is opened
// again during the same run.
RECT paikka{};
bool paikka_tallessa = false;

// The window's user data holds the class in the low 16 bits and the competitor slot in the next
// 16. Slot 5 in class 3 is 5 * 65536 + 3 = 327683.
int Sarja_Ikkunassa(HWND d) { return static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA) & 0xFFFF); }
// The upper half is read as a signed 16-bit number, so 0xFFFF comes back as -1 and a slot must be
// below 32768 to come back unchanged.
int Nykyinen(HWND d) {
  // A click on a row without a competitor leaves -2 or -3 there.
  const int k = static_cast<std::int16_t>((GetWindowLongPtr(d, GWLP_USERDATA) >> 16) & 0xFFFF);
  return k < 0 ? -1 : k;
}
// Writes both halves at once, so a caller that changes only the competitor passes
// Sarja_Ikkunassa(d) to keep the class. The selection state of the rows is not touched; callers
// that move the selection set it themselves.
void Aseta_Tila(HWND d, int kilpailija, int sarja) {
  const LONG_PTR k = kilpailija < 0 ? EI_KILPAILIJAA : kilpailija;
  const LONG_PTR ennen = SetWindowLongPtr(d, GWLP_USERDATA, (k << 16) | (sarja & 0xFFFF));
  // The current competitor's row is drawn in the selection colour.
  if (lista != nullptr && ((ennen >> 16) & 0xFFFF) != k) InvalidateRect(lista, nullptr, FALSE);
}

// The search ends at the first -1, because the entries after it are spare room and not part of the
// ranking.
bool Jasen(int kilpailija) {
  if (kilpailija < 0) return false;
  for (std::int16_t k : jasenet) {
    if (k < 0) break;
    if (k == kilpailija) return true;
  }
  return false;
}
// The members before the end mark; jasenet.size() would count the spare room too.
int Jasenia() {
  int n = 0;
  while (n < static_cast<int>(jasenet.size()) && jasenet[n] >= 0) ++n;
  return n;
}

// Ranks the class into the member list. The list grows with the competitor
// table: another PC may add competitors while the window is open.
int Hae_Jasenet(int sarja) {
  // Two entries more than the slots in use, so the end mark fits even when every slot is ranked.
  // Refilling with -1 also keeps jasenet[0] readable, and negative when the class has no members.
  jasenet.assign(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  return Hae_Sarjan_Tulosjarjestys(sarja, jasenet.data());
}

// The same layout as in the window's user data, so that class and competitor travel in one lParam;
// Nayta_Sarja takes them apart again.
LPARAM Sarjaparametri(int kilpailija, int sarja) {
  const LPARAM k = kilpailija < 0 ? EI_KILPAILIJAA : kilpailija;
  return (k << 16) | (sarja & 0xFFFF);
}
// Sent, not posted: the class has been ranked and the list filled when this returns. If the
// filling fails, Sulje has already run, so callers do nothing more with the list afterwards.
void Nayta(HWND d, int sarja, int kilpailija) { SendMessage(d, WM_COMMAND, ST_NAYTA_SARJA, Sarjaparametri(kilpailija, sarja)); }
void Nayta_Uudelleen(HWND d) { SendMessage(d, WM_COMMAND, ST_NAYTA_UUDELLEEN, 0); }

int Riveja() { return static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0)); }
bool Valittu(int rivi) {
  LVITEM r{};
  r.mask = LVIF_STATE;
  r.iItem = rivi;
  r.stateMask = LVIS_SELECTED;
  return SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r)) && (r.state & LVIS_SELECTED);
}
void Aseta_Rivin_Tila(int rivi, UINT tila, UINT maski) {
  LVITEM r{};
  r.mask = LVIF_STATE;
  r.iItem = rivi;
  r.state = tila;
  r.stateMask = maski;
  SendMessage(lista, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&r));
}
// The competitors of the selected rows in row order, at most `enintaan`.
std::vector<std::int16_t> Valitut(int enintaan) {
  std::vector<std::int16_t> v;
  const int n = Riveja();
  // The limit ends the scan, so the topmost selected rows are taken and those beyond the limit are
  // left out without a message.
  for (int i = 0; i < n && static_cast<int>(v.size()) < enintaan; ++i)
    if (Valittu(i)) v.push_back(static_cast<std::int16_t>(Listarivin_Kilpailija(i, lista)));
  return v;
}
// Sets the text of the first column and has the row redrawn; Piirra_Rivi then asks for the cell
// texts afresh. A competitor without a row in the list is passed over.
void Paivita_Rivi(int kilpailija) {
  const int rivi = Etsi_Listarivi_Kilpailijalla(kilpailija, lista);
  if (rivi < 0) return;
  char nimio[16] = "";
  Numero_ja_Tilakirjain(kilpailija, nimio, 0);
  LVITEM c{};
  c.pszText = nimio;
  SendMessage(lista, LVM_SETITEMTEXT, rivi, reinterpret_cast<LPARAM>(&c));
  Piirra_Listarivi(lista, rivi);
}

// A row of the list: the selected rows and the current competitor's on the
// selection colour, the others on the background; the cell texts side by side
// by the columns' widths.
void Piirra_Rivi(HWND d, const DRAWITEMSTRUCT& p) {
  const int kilpailija = static_cast<int>(p.itemData);
  // Nykyinen gives -1 when nobody is current. Without the sign test a row whose item data is -1
  // would then be painted as the current one.
  const bool valittu = (p.itemState & ODS_SELECTED) || (kilpailija >= 0 && kilpailija == Nykyinen(d));
  HBRUSH sivellin = CreateSolidBrush(valittu ? valintavari : taustavari);
  FillRect(p.hDC, &p.rcItem, sivellin);
  DeleteObject(sivellin);
  SetBkMode(p.hDC, TRANSPARENT);
  int x = p.rcItem.left;
  for (int s = 0; s < std::min(Listasarakkeita(), LISTASARAKKEITA_ENINTAAN); ++s) {
    // The width is asked from the list at each drawing, so the cells follow a column that has been
    // made wider or narrower.
    const int leveys = static_cast<int>(SendMessage(lista, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(s), 0));
    RECT solu{x, p.rcItem.top, x + leveys, p.rcItem.bottom};
    DrawText(p.hDC, Kilpailijalistan_Solu(kilpailija, s), -1, &solu, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    x += leveys;
  }
}

void Sovita_Lista(HWND d) {
  RECT r{};
  GetClientRect(d, &r);
  // Leaves a margin of two pixels on each side: a client area of 300 by 200 gives a list of 296 by
  // 196. A very small window still gives a size of at least 1.
  MoveWindow(lista, 2, 2, std::max<int>(r.right - r.left - 4, 1), std::max<int>(r.bottom - r.top - 4, 1), TRUE);
}

// Greys the commands that do not suit the class. It runs when a class is shown through
// Nayta_Sarja, not at a plain refill of the list.
void Paivita_Valikko(HWND d, int sarja) {
  HMENU valikko = GetMenu(d);
  if (valikko == nullptr) return;
  const Sarja& s = sarjat[sarja];
  const auto kayttoon = [valikko](UINT id, bool paalla) { EnableMenuItem(valikko, id, paalla ? MF_ENABLED : MF_GRAYED); };
  kayttoon(40356, (s.LiputA & SARJA_A_SUMMATAAN) != 0);
  kayttoon(40684, On_Kierroskisa(sarja) != 0);
  const int tyyppi = Sarjan_Tyyppi(s) & 0x0F;
  kayttoon(40506, tyyppi == 1 || tyyppi == 2);
  kayttoon(ST_SARJAN_TUNNISTEET_HAETTAVIIN, Haku_Startanneista != 0);
  kayttoon(ST_SARJAN_TUNNISTEET_POIS, Haku_Startanneista != 0);
}

void Otsikko(HWND d, int sarja) {
  char teksti[128] = "";
  Sarjan_Listateksti(sarja, teksti);
  if (sarjat[sarja].Distance > 0) {
    char matka[16] = "";
    Sarjan_Matka_Tekstiksi(matka, static_cast<std::int32_t>(sarjat[sarja].Distance), 0, sarja, 0);
    matka[15] = '\0';
    if (matka[0] != '\0') {
      // The limit of strncat is the room left without the terminator: with 100 characters in
      // teksti, 128 - 100 - 1 = 27 more can follow.
      std::strncat(teksti, " ", sizeof teksti - std::strlen(teksti) - 1);
      std::strncat(teksti, matka, sizeof teksti - std::strlen(teksti) - 1);
    }
  }
  SetWindowText(d, teksti);
}

// The rectangle is read while the window still exists, and lista is cleared after its window is
// destroyed, so that a later WM_SIZE finds no list to fit. Callers must return soon after this, as
// jasenet is empty from here on.
void Sulje(HWND d) {
  jasenet.clear();
  jasenet.shrink_to_fit();
  if (GetWindowRect(d, &paikka)) paikka_tallessa = true;
  if (lista != nullptr) DestroyWindow(lista);
  lista = nullptr;
  Vapauta_Listasarakkeet();
  EndDialog(d, 0);
}

void Avaa(HWND d) {
  // Without a class table, or with a first class outside it, there is nothing to rank and the
  // dialog ends while it is still being opened.
  if (sarjat == nullptr || sarjat[0].Cluniqid < 1 || Anna_Ensimmainen_Sarja() > sarjat[0].Cluniqid) {
    Sulje(d);
    return;
  }
  // Sized before the list exists, so that jasenet[0] reads as -1 until the first ranking.
  jasenet.assign(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  if (paikka_tallessa)
    MoveWindow(d, paikka.left, paikka.top, paikka.right - paikka.left, paikka.bottom - paikka.top, FALSE);
  const int n = sarjat[0].Cluniqid;
  int sarja = viimeisin_sarja;
  // The remembered class may not suit the present class table: a number past the last is pulled
  // back to it, one below 1 becomes the first class, and a class not in use gives way to the next.
  if (sarja > n) sarja = n;
  if (sarja < 1) sarja = Anna_Ensimmainen_Sarja();
  if (!Sarja_Kaytossa(sarja)) sarja = Anna_Seuraava_Sarja(sarja);
  viimeisin_sarja = sarja;
  const Kilpailija* k = Kilpailija_Paikassa(nykyinen_kilpailija);
  // The class of the current competitor goes before the remembered one; viimeisin_sarja follows it
  // when the list is filled.
  if (k != nullptr && k->ClassID > 0 && Sarja_Kaytossa(k->ClassID)) sarja = k->ClassID;
  lista = Luo_Kilpailijalista(d, 1);
  if (lista == nullptr) {
    Sulje(d);
    return;
  }
  Sovita_Lista(d);
  if (HMENU valikko = GetMenu(d)) CheckMenuItem(valikko, ST_REFERENSSIAIKA, refaika ? MF_CHECKED : MF_UNCHECKED);
  // Posted, so that the ranking and the filling run after WM_INITDIALOG has been handled. With -1
  // as the competitor, Nayta_Sarja makes the leader of the ranking current.
  PostMessage(d, WM_COMMAND, ST_NAYTA_SARJA, Sarjaparametri(-1, sarja));
}

// Takes apart what Sarjaparametri packed. A class out of range falls back to the first class, and
// a competitor outside the new ranking to its leader, or to none when the class is empty.
void Nayta_Sarja(HWND d, LPARAM lParam) {
  int sarja = static_cast<int>(lParam & 0xFFFF);
  int kilpailija = static_cast<int>((lParam >> 16) & 0xFFFF);
  if (kilpailija == EI_KILPAILIJAA) kilpailija = -1;
  if (sarja < 1 || sarja > sarjat[0].Cluniqid) sarja = Anna_Ensimmainen_Sarja();
  Paivita_Valikko(d, sarja);
  Hae_Jasenet(sarja);
  const int nykyinen = Jasen(kilpailija) ? kilpailija : jasenet[0];
  if (jasenet[0] >= 0 && IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, sarja), kilpailija);
  // Stored before the refill, because Nayta_Uudelleen_Nyt reads both the class and the competitor
  // back from the window.
  Aseta_Tila(d, nykyinen, sarja);
  Nayta_Uudelleen(d);
}

// The list made again from the column table with the same members.
void Uusi_Lista(HWND d) {
  if (lista != nullptr) DestroyWindow(lista);
  lista = Luo_Kilpailijalista(d, 0);
  if (lista == nullptr) return;
  if (!Tayta_Kilpailijalista(lista, jasenet.data())) {
    // A failed fill has already destroyed the list, so the handle is cleared to keep Sulje from
    // destroying it a second time.
    lista = nullptr;
    Sulje(d);
    return;
  }
  Sovita_Lista(d);
}

// A right click in the list: the popup menu for the column under the cursor.
void Sarakevalikko(HWND d, const NMITEMACTIVATE& a) {
  // Remembered for the column commands of the menu, which arrive later as WM_COMMAND messages
  // without a column number.
  klikattu_sarake = a.iSubItem;
  HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "KilpaMuutokset");
  if (valikko == nullptr) return;
  POINT p = a.ptAction;
  // The click is given in the list's own coordinates, but TrackPopupMenu wants screen coordinates.
  ClientToScreen(a.hdr.hwndFrom, &p);
  TrackPopupMenu(GetSubMenu(valikko, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, d, nullptr);
  DestroyMenu(valikko);
}

void Nayta_Uudelleen_Nyt(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  viimeisin_sarja = sarja;
  Otsikko(d, sarja);
  if (!Tayta_Kilpailijalista(lista, jasenet.data())) {
    lista = nullptr;  // destroyed with the failure
    Sulje(d);
    return;
  }
  SendMessage(d, WM_COMMAND, ST_MERKITSE, Nykyinen(d));
}

// Takes the marking off the competitor it is given and puts it on the one stored in the window;
// the two may differ. If the stored one is no longer a member, as may happen after a fresh
// ranking, the leader becomes current.
void Merkitse(HWND d, int kilpailija) {
  const int vanha = Etsi_Listarivi_Kilpailijalla(kilpailija, lista);
  if (vanha >= 0) {
    Aseta_Rivin_Tila(vanha, 0, LVIS_SELECTED | LVIS_FOCUSED);
    Piirra_Listarivi_Varilla(lista, vanha, taustavari);
  }
  InvalidateRect(lista, nullptr, TRUE);
  if (jasenet.empty() || jasenet[0] < 0) return;
  int nykyinen = Nykyinen(d);
  if (!Jasen(nykyinen)) {
    nykyinen = jasenet[0];
    Aseta_Tila(d, nykyinen, Sarja_Ikkunassa(d));
  }
  const int rivi = Etsi_Listarivi_Kilpailijalla(nykyinen, lista);
  if (rivi < 0) return;
  Aseta_Rivin_Tila(rivi, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessage(lista, LVM_ENSUREVISIBLE, rivi, FALSE);
  Piirra_Listarivi_Varilla(lista, rivi, palkin_vari);
}

// Moving down from the last row goes round to the first, while moving up stops at the first. With
// 5 rows, 4 + 1 = 5 becomes row 0.
void Siirry_Riville(HWND d, int suunta) {
  const int n = Riveja();
  if (n < 1) return;
  const int nyt = Etsi_Listarivi_Kilpailijalla(Nykyinen(d), lista);
  int rivi = nyt + suunta;
  if (suunta < 0 && rivi < 0) return;  // none above the first
  if (rivi >= n) rivi = 0;
  if (nyt >= 0) Aseta_Rivin_Tila(nyt, 0, LVIS_SELECTED | LVIS_FOCUSED);
  Aseta_Tila(d, Listarivin_Kilpailija(rivi, lista), Sarja_Ikkunassa(d));
  Aseta_Rivin_Tila(rivi, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessage(lista, LVM_ENSUREVISIBLE, rivi, FALSE);
}

void Poista_Nykyinen(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  const int kilpailija = Nykyinen(d);
  const int rivi = Etsi_Listarivi_Kilpailijalla(kilpailija, lista);
  if (kilpailija < 0 || rivi < 0) return;
  // Picked while the deleted competitor's row is still in the list: the row above, or the one
  // below when the top row is deleted.
  const int naapuri = Listarivin_Kilpailija(rivi > 0 ? rivi - 1 : rivi + 1, lista);
  // In a relay class the whole team is deleted, not just one record. A negative result ends the
  // command with the display as it was.
  const int tulos = Sarja_On_Viestin_Sarja(sarjat[sarja]) ? Poista_Joukkue(kilpailija, 0, 1)
                                                          : Poista_Kilpailija(kilpailija, 0, 1);
  if (tulos < 0) return;
  Tarkista_Sarjataulukko();
  // A class that has lost its last competitor gives way to the class before it.
  if (sarjat[sarja].Athletes > 0)
    Nayta(d, sarja, naapuri);
  else
    Nayta(d, Anna_Edellinen_Sarja(sarja), -1);
}

void Taulukkolahtoajat(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  // Without a first start every start would become "no time": nothing changes.
  const std::int32_t lahto = sarjat[sarja].Firststart;
  if (lahto < 0 || lahto >= SARJA_EI_LAHTOA) {
    MessageBox(d, "Sarjalla ei ole ensimmäistä lähtöaikaa", "Ei muutettu", MB_OK);
    return;
  }
  int vastaus = 0;  // asked once; applies to every realised start
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    if (k->Flags & TILA_TODELLINEN_LAHTOAIKA) {
      if (vastaus == 0)
        vastaus = MessageBox(d, "Muutetaanko, vaikka on toteutunut lähtöaika?", "Varmistus",
                             MB_YESNO | MB_DEFBUTTON2);
      // No spares the realised starts only; competitors without one are still handled. No is also
      // the default button, so a hasty Enter keeps the realised times.
      if (vastaus != IDYES) continue;
    }
    Aseta_Lahtoaika_Tarkistaen(i, lahto, 0);
  }
  Tarkista_Sarjataulukko();
  Nayta_Uudelleen(d);
}

void Kaanna_Nimet(HWND d, bool kaikki) {
  const int sarja = Sarja_Ikkunassa(d);
  Sarja& s = sarjat[sarja];
  // 2 means first names first, 1 surnames first, and 0 not known, which is asked. The command
  // turns 2 into 1 and 1 into 2, so the stored value always tells the order that the next turn
  // starts from.
  int tapa = static_cast<int>(s.LiputC & SARJA_C_NIMEN_ESITYSTAPA_MASKI);
  if (tapa == 0) {
    const int v = MessageBox(d, "Ovatko etunimet alussa?", "Nimen nykyinen esitystapa", MB_YESNOCANCEL);
    if (v == IDCANCEL) return;
    tapa = v == IDYES ? 2 : 1;
  }
  // First names first now: the last word to the front, surnames first after.
  const int kaanto = tapa == 2 ? 1 : 0;
  s.LiputC = (s.LiputC & ~SARJA_C_NIMEN_ESITYSTAPA_MASKI) | static_cast<std::uint32_t>(tapa == 2 ? 1 : 2);
  // A copy of the members cut at the end mark, or the selected rows, so the loop meets no -1 and
  // does not depend on jasenet.
  const std::vector<std::int16_t> kohteet =
      kaikki ? std::vector<std::int16_t>(jasenet.begin(), jasenet.begin() + Jasenia()) : Valitut(Riveja());
  for (int kilpailija : kohteet) {
    Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    if (k == nullptr) continue;
    char ennen[sizeof k->Name];
    // The old bytes are kept for comparison, so that a name the turn did not alter causes no
    // change message.
    std::memcpy(ennen, k->Name, sizeof ennen);
    Kaanna_Nimen_Jarjestys(k->Name, static_cast<int>(sizeof k->Name), kaanto);
    if (std::memcmp(ennen, k->Name, sizeof ennen) != 0) Kilpailijan_Kentta_Muuttui(kilpailija, NIMI);
  }
  Nayta_Uudelleen(d);
}

void Siisti_Nimet(HWND d, bool kaikki) {
  const int sarja = Sarja_Ikkunassa(d);
  const Sarja& s = sarjat[sarja];
  // With either flag set only the capitals of the name are put right; middle names and the club
  // stay as they were entered.
  const bool kevyesti = (s.LiputA & SARJA_A_ON_FIS_SARJA) || (s.LiputC & SARJA_C_SKI_CLASSIC);
  const std::vector<std::int16_t> kohteet =
      kaikki ? std::vector<std::int16_t>(jasenet.begin(), jasenet.begin() + Jasenia()) : Valitut(Riveja());
  for (int kilpailija : kohteet) {
    Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    if (k == nullptr) continue;
    if (!kevyesti) {
      Poista_Keskinimet(k->Name, static_cast<int>(sizeof k->Name));
      Isot_Alkukirjaimet(k->Clubname, static_cast<int>(sizeof k->Clubname));
      Korjaa_Seuralyhenteet(k->Clubname, static_cast<int>(sizeof k->Clubname));
      Kilpailijan_Kentta_Muuttui(kilpailija, SEURA);
    }
    Isot_Alkukirjaimet(k->Name, static_cast<int>(sizeof k->Name));
    Kilpailijan_Kentta_Muuttui(kilpailija, NIMI);
    // Selected rows are updated one by one. For the whole class the single Nayta after the loop
    // ranks and fills the list once.
    if (!kaikki) Paivita_Rivi(kilpailija);
  }
  if (kaikki) Nayta(d, sarja, Nykyinen(d));
}

void Tulosta_Liuskat(HWND d) {
  std::vector<std::int16_t> v = Valitut(ST_LIUSKOJA_ENINTAAN);
  if (v.empty()) return;
  // The print routine gets both an end mark and a count, so the mark is taken off the size: three
  // chosen rows make four entries and a count of 3.
  v.push_back(-1);
  Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(Sarja_Ikkunassa(d)), v.data(),
                          static_cast<std::int32_t>(v.size() - 1), static_cast<std::uint8_t>(tulostuksen_rivimalli),
                          static_cast<std::uint8_t>(tulostuksen_historia));
  Tulosta_Puskuri(8, nullptr, 0);
}

void Tulosta_Sarja(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  // Ranked again so that the print follows the results of this moment. This also changes jasenet
  // behind the list, which is why the print command refills the list afterwards.
  const int maara = Hae_Jasenet(sarja);
  Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja), jasenet.data(), maara,
                          static_cast<std::uint8_t>(tulostuksen_rivimalli),
                          static_cast<std::uint8_t>(tulostuksen_historia));
  Lopeta_Tuloste();
}

void Nettituloste(HWND d) {
  std::vector<std::int16_t> v = Valitut(ST_LIUSKOJA_ENINTAAN);
  if (v.empty()) return;
  // The file is named after the topmost selected competitor, however many are listed in it.
  const std::string nimi = Sarjatilanteen_HTML_Nimi(Kansio_Asetuksesta("Tulostus").c_str(), v[0]);
  v.push_back(-1);
  if (oma_html_lista == nullptr) return;
  int tiedosto = Luo_Tulostiedosto(nimi.c_str());
  if (tiedosto < 0) {
    MessageBox(d, ("Tiedostoa ei voitu luoda:\n" + nimi).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    return;
  }
  const int rivit = oma_html_lista(tiedosto, v.data());
  // Without a layout the writer closed the file and said so.
  if (rivit < 1) return;
  // The error is asked for after the closing, because the last writes may fail only then; success
  // is told once this has been passed.
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  if (Tulostiedoston_Virhe() != 0) {
    MessageBox(d, ("Tiedostoa ei voitu kirjoittaa:\n" + nimi).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
    return;
  }
  MessageBox(d, nimi.c_str(), "Tuloste on valmis", MB_OK);
}

// The class chosen for a copy; 0 when cancelled or this class.
int Kopion_Sarja(HWND d, int sarja, bool koko_sarja) {
  int alku = sarja;
  // This class is no valid target, so for a single competitor the chooser opens at a neighbour:
  // the next class, or the previous one when this is the last.
  if (!koko_sarja) alku = sarja == Anna_Viimeinen_Sarja() ? Anna_Edellinen_Sarja(sarja) : Anna_Seuraava_Sarja(sarja);
  const INT_PTR valittu = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", d, DlgSarjaValinta,
                                         MAKELPARAM(KOPIOINNIN_SUODATIN, alku));
  return valittu < 1 || valittu == sarja ? 0 : static_cast<int>(valittu);
}

void Kopioi(HWND d, bool koko_sarja, bool nollaten) {
  const int sarja = Sarja_Ikkunassa(d);
  const int kohde = Kopion_Sarja(d, sarja, koko_sarja);
  if (kohde == 0) return;
  if (koko_sarja) {
    // The loop runs over its own copy of the members, so it does not lean on jasenet while the
    // copying adds competitors.
    const std::vector<std::int16_t> kopioitavat(jasenet.begin(), jasenet.begin() + Jasenia());
    for (int k : kopioitavat) {
      const Kilpailija* r = Kilpailija_Paikassa(k);
      if (r == nullptr) continue;
      // A result of -2 ends the whole run. With any other result, -1 included, the loop goes on to
      // the next member without a message.
      if (Kopioi_Kilpailija_Sarjaan(k, kohde, 0, nollaten ? 1 : 0, 0, 1, r->Bib) == -2) break;
    }
  } else {
    const int k = Nykyinen(d);
    const Kilpailija* r = Kilpailija_Paikassa(k);
    if (r == nullptr) return;
    if (Kopioi_Kilpailija_Sarjaan(k, kohde, 0, nollaten ? 1 : 0, 0, 1, r->Bib) == -1)
      MessageBox(d, "Saman niminen samalla lisenssillä oli jo", "Ei kopioitu", MB_OK);
  }
  Tarkista_Sarjataulukko();
  Nayta_Uudelleen(d);
}

void Tyhjaa_Lisenssit(HWND d) {
  (void)d;
  // The row count as the limit lets every selected row through.
  for (int k : Valitut(Riveja())) {
    Kilpailija* r = Kilpailija_Paikassa(k);
    if (r == nullptr) continue;
    std::memset(r->Lisence, 0, sizeof r->Lisence);
    Kilpailijan_Kentta_Muuttui(k, LISENSSI);
    Paivita_Rivi(k);
  }
}

void Sijoituspisteet(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  // Yes turns the summing on for the class, No goes on without changing it, and Cancel stops
  // before the new ranking.
  if (!(sarjat[sarja].LiputA & SARJA_A_SUMMATAAN)) {
    const int v = MessageBox(d, "Vaihdetaanko statusta?", "Sarjasta ei nyt lasketa pisteitä", MB_YESNOCANCEL);
    if (v == IDCANCEL) return;
    if (v == IDYES) sarjat[sarja].LiputA |= SARJA_A_SUMMATAAN;
  }
  Hae_Jasenet(sarja);
  Nayta_Uudelleen(d);
}

void Yhteistulokset(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  const int tyyppi = Sarjan_Tyyppi(sarjat[sarja]) & 0x0F;
  // Room for every slot: another PC may have added teams since the ranking.
  const std::size_t paikkoja = static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2;
  // At least as long as jasenet, so the members copied below fit, and the -1 filling after them
  // serves as their end mark. This is working room only: the list is refilled from jasenet.
  std::vector<std::int16_t> apu(std::max(jasenet.size(), paikkoja), -1);
  if (tyyppi == 1) {
    int suurin = 0;
    Laske_Sarjan_Joukkuetulokset(sarja, apu.data(), &suurin);
  } else if (tyyppi == SARJATYYPPI_KOKONAISTULOS) {
    // Totals are computed for the listed competitors: list the members.
    std::copy(jasenet.begin(), jasenet.begin() + Jasenia(), apu.begin());
    Laske_Osakilpailuiden_Tulokset(sarja, apu.data());
  }
  Nayta_Uudelleen(d);
}

void Rajaa_Seuroittain(HWND d, int tapa) {
  // The number of the menu command itself is passed as tapa. The limiting works on jasenet
  // directly, so it lasts until the class is ranked again, for example by Nayta.
  Rajaa_Saman_Seuran_Maara(jasenet.data(), tapa);
  // The former current competitor may have been limited away, so the first one left becomes
  // current.
  Aseta_Tila(d, jasenet.empty() ? -1 : jasenet[0], Sarja_Ikkunassa(d));
  Nayta_Uudelleen(d);
}

// Every competitor of the class gets the laps-full mark; one without a
// finish gets the passing of its last lap as its finish.
void Kierroskisa_Valmiiksi(HWND d) {
  const int sarja = Sarja_Ikkunassa(d);
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    // Those already marked are passed over, so repeating the command sends nothing again and
    // leaves their finish alone.
    if (k == nullptr || k->ClassID != sarja || (k->Flags & TILA_YRITYKSET_TAYNNA)) continue;
    k->Flags |= TILA_YRITYKSET_TAYNNA;
    // The mark is race data: saved and sent to the other PCs like any status.
    Merkitse_Kilpailija_Muutetuksi(i);
    Kilpailijan_Kentta_Muuttui(i, KENTTA_FLAGS);
    if (k->Finishtime != 0) continue;
    // Rounds picks the split point of the last lap done. Without a passing time above 0 the
    // competitor keeps the mark but gets no finish.
    const std::int32_t ohitus = Anna_Pisteen_Kellonaika(i, k->Rounds);
    if (ohitus > 0) Aseta_Maaliaika(i, ohitus, 1, 1);
  }
  SendMessage(d, WM_COMMAND, ST_MERKITSE, Nykyinen(d));
}

// Puts competitors on the tag-search list or takes them off.
void Tunnisteet(HWND d, bool koko_sarja, bool lisaa) {
  std::vector<int> kohteet;
  if (koko_sarja) {
    // The whole-class commands work only while Haku_Startanneista is set, matching the greying in
    // Paivita_Valikko; the commands for one competitor do not need it.
    if (!Haku_Startanneista) return;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == Sarja_Ikkunassa(d)) kohteet.push_back(i);
    }
  } else if (Nykyinen(d) >= 0) {
    kohteet.push_back(Nykyinen(d));
  }
  for (int k : kohteet) {
    // Membership is checked first, so giving the command again does not list a competitor twice.
    if (lisaa && !On_Tunnistelistassa(k)) Lisaa_Tunnistelistaan(k);
    if (!lisaa) Poista_Tunnistelistasta(k);
  }
}

void Referenssiaika(HWND d) {
  const Kilpailija* k = Kilpailija_Paikassa(Nykyinen(d));
  // Taken from the competitor current at the command. The switch below flips even when there is no
  // record, and then the former time stays.
  if (k != nullptr) referenssiaika = k->Totaltime;
  refaika = refaika ? 0 : 1;
  if (HMENU valikko = GetMenu(d)) CheckMenuItem(valikko, ST_REFERENSSIAIKA, refaika ? MF_CHECKED : MF_UNCHECKED);
  SendMessage(d, WM_COMMAND, ST_MERKITSE, Nykyinen(d));
}

// The relay dialogs for a relay class or a leg runner; the line-up (kokoonpano
// set) also for a class with a separate line-up; nothing for other classes.
void Joukkuedialogi(HWND d, bool kokoonpano) {
  const int k = Nykyinen(d);
  const Kilpailija* r = Kilpailija_Paikassa(k);
  if (r == nullptr) return;
  const Sarja& s = sarjat[Sarja_Ikkunassa(d)];
  if (Sarja_On_Viestin_Sarja(s) || r->Legno != 0) {
    if (kokoonpano)
      DialogBoxParam(GetModuleHandle(nullptr), "JOUKKUEENKOKOONPANO", d, DlgJoukkueenkokoonpano, k);
    else
      DialogBoxParam(GetModuleHandle(nullptr), "VIESTIJOUKKUEENAJAT", d, DlgViestijoukkueenajat, k);
  } else if (kokoonpano && (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO)) {
    DialogBoxParam(GetModuleHandle(nullptr), "KOKOONPANO", d, DlgKokoonpano, k);
  } else {
    // No dialog was opened, so the list needs no refill.
    return;
  }
  Nayta_Uudelleen(d);
}

// A command listed here returns TRUE even when its handler found nothing to do; FALSE leaves the
// rest to the dialog manager. The class is read once at the start, so a case that opens another
// dialog goes on with the class that was shown before it.
BOOL Komento(HWND d, WORD komento, LPARAM lParam) {
  const int sarja = Sarja_Ikkunassa(d);
  switch (komento) {
    case ST_NAYTA_SARJA: Nayta_Sarja(d, lParam); return TRUE;
    case ST_NAYTA_UUDELLEEN: Nayta_Uudelleen_Nyt(d); return TRUE;
    case ST_MERKITSE: Merkitse(d, static_cast<int>(lParam)); return TRUE;
    case ST_EDELLINEN: Nayta(d, Anna_Edellinen_Sarja(sarja), -1); return TRUE;
    case ST_SEURAAVA: Nayta(d, Anna_Seuraava_Sarja(sarja), -1); return TRUE;
    case ST_ENSIMMAINEN: Nayta(d, Anna_Ensimmainen_Sarja(), -1); return TRUE;
    case ST_VIIMEINEN: Nayta(d, Anna_Viimeinen_Sarja(), -1); return TRUE;
    case ST_ANNETTAVA: {
      const INT_PTR valittu = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", d, DlgSarjaValinta,
                                             MAKELPARAM(0, sarja));
      if (valittu > 0) Nayta(d, static_cast<int>(valittu), -1);
      return TRUE;
    }
    case IDCANCEL:
    case ST_POISTU: Sulje(d); return TRUE;
    case ST_KORJAA: {
      const int k = Nykyinen(d);
      if (k < 0) return TRUE;
      Avaa_Urheilijakortti(d, k, -1, 0);
      // Ranked afresh and not just refilled, as the card may have changed the result or the class.
      // If the competitor has left the class, the leader becomes current.
      Nayta(d, sarja, k);
      return TRUE;
    }
    case ST_POISTA: Poista_Nykyinen(d); return TRUE;
    case ST_FIXAA_VALITUT: Siisti_Nimet(d, false); return TRUE;
    case ST_FIXAA_KAIKKI: Siisti_Nimet(d, true); return TRUE;
    case ST_ETUNIMI_VALITUT: Kaanna_Nimet(d, false); return TRUE;
    case ST_ETUNIMI_KAIKKI: Kaanna_Nimet(d, true); return TRUE;
    case ST_LIUSKAT: Tulosta_Liuskat(d); return TRUE;
    case ST_NETTITULOSTE: Nettituloste(d); return TRUE;
    case ST_SARJAN_TULOSLIUSKAT:
      Tulosta_Sarja(d);
      Nayta_Uudelleen(d);
      return TRUE;
    case ST_LASKE_UUDELLEEN: Nayta(d, sarja, Nykyinen(d)); return TRUE;
    case ST_SEURANTA:
      // The class number travels in the message itself, so the main window can handle it after
      // this window has closed.
      if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, ST_SEURANTA_PAAIKKUNAAN, sarja);
      Sulje(d);
      return TRUE;
    case ST_TAULUKKOLAHTOAIKA: Taulukkolahtoajat(d); return TRUE;
    case ST_AIKAKONTROLLIT_POIS:
      sarjat[sarja].LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA | SARJA_A_MAALIAJAT_TARKASTAMATTA;
      return TRUE;
    case ST_KOPIO_NOLLATEN: Kopioi(d, false, true); return TRUE;
    case ST_KOPIO_NOLLAAMATTA: Kopioi(d, false, false); return TRUE;
    case ST_KOPIOI_SARJA: Kopioi(d, true, true); return TRUE;
    case ST_KOPIOI_SARJA_NOLLAAMATTA: Kopioi(d, true, false); return TRUE;
    case ST_LISENSSIT_TYHJAKSI: Tyhjaa_Lisenssit(d); return TRUE;
    case ST_SIJOITUSPISTEET: Sijoituspisteet(d); return TRUE;
    case 40506: Yhteistulokset(d); return TRUE;
    case RAJAUS_SEUROITTAIN:
    case 40360: Rajaa_Seuroittain(d, komento); return TRUE;
    case ST_KIERROSKISA_VALMIS: Kierroskisa_Valmiiksi(d); return TRUE;
    case ST_TUNNISTEET_HAETTAVIIN: Tunnisteet(d, false, true); return TRUE;
    case ST_TUNNISTEET_POIS: Tunnisteet(d, false, false); return TRUE;
    case ST_SARJAN_TUNNISTEET_HAETTAVIIN: Tunnisteet(d, true, true); return TRUE;
    case ST_SARJAN_TUNNISTEET_POIS: Tunnisteet(d, true, false); return TRUE;
    case ST_REFERENSSIAIKA: Referenssiaika(d); return TRUE;
    case ST_UUSI_LISTA: Uusi_Lista(d); return TRUE;
    case ST_VIESTIJOUKKUEEN_AJAT: Joukkuedialogi(d, false); return TRUE;
    case ST_JOUKKUEEN_KOKOONPANO: Joukkuedialogi(d, true); return TRUE;
    case ST_LISAA_SARAKE:
      if (DialogBoxParam(GetModuleHandle(nullptr), "SARAKE_VALINTA", d, DlgSarakeValinta, klikattu_sarake) >= 1)
        Uusi_Lista(d);
      return TRUE;
    case ST_POISTA_SARAKE:
      Poista_Listasarake(klikattu_sarake);
      Uusi_Lista(d);
      return TRUE;
    case ST_SARAKE_VASEMMALLE:
      // The two move commands swap neighbouring columns: with column 3 clicked, left swaps 2 and
      // 3, and right swaps 3 and 4.
      Vaihda_Listasarakkeet(klikattu_sarake - 1, klikattu_sarake);
      Uusi_Lista(d);
      return TRUE;
    case ST_SARAKE_OIKEALLE:
      Vaihda_Listasarakkeet(klikattu_sarake, klikattu_sarake + 1);
      Uusi_Lista(d);
      return TRUE;
    case ST_TALLETA_SARAKKEET:
      // Fewer than two columns are not saved, as before; a file not written is told.
      if (Listasarakkeita() >= 2 && Tallenna_Listasarakkeet(lista) < 0) Ilmoita_Asetusten_Tallennusvirhe(d);
      return TRUE;
    case ST_RIVI_YLOS: Siirry_Riville(d, -1); return TRUE;
    case ST_RIVI_ALAS: Siirry_Riville(d, 1); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void Rekisteroi_Oma_HTML_lista(Oma_HTML_Lista kirjoittaja) { oma_html_lista = kirjoittaja; }

// Joins folder, bib and name into a path. With folder "Tulosteet", bib 12 and name "Sukunimi
// Etunimi" the result is "Tulosteet/12_Sukunimi_Etunimi.htm", provided that Tiedostonimeksi has
// nothing to replace. A slot without a record gives "0_.htm" in the folder.
std::string Sarjatilanteen_HTML_Nimi(const char* kansio, int kilpailija) {
  std::string polku = kansio != nullptr ? kansio : "";
  if (!polku.empty() && polku.back() != '/' && polku.back() != '\\') polku += '/';
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return polku + "0_.htm";
  char nimi[48];
  // strnlen stops at the end of the field, so a name that fills it needs no NUL. The bib and name
  // together are cut at 47 characters.
  std::snprintf(nimi, sizeof nimi, "%d_%.*s", k->Bib, static_cast<int>(strnlen(k->Name, sizeof k->Name)), k->Name);
  // The trailing blanks must go before the inner ones are replaced, or a padded name would end in
  // a row of underscores.
  std::size_t n = std::strlen(nimi);
  while (n > 0 && nimi[n - 1] == ' ') nimi[--n] = '\0';
  Tiedostonimeksi(nimi);
  for (char* p = nimi; *p; ++p)
    if (*p == ' ') *p = '_';
  return polku + nimi + ".htm";
}

INT_PTR DlgSarjatilanne(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return TRUE;
    case WM_COMMAND: return Komento(d, LOWORD(wParam), lParam);
    case WM_NOTIFY: {
      // A clicked row's competitor is this window's current one too.
      const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
      if (h != nullptr && h->code == NM_RCLICK && h->hwndFrom == lista) {
        Sarakevalikko(d, *reinterpret_cast<const NMITEMACTIVATE*>(lParam));
        return TRUE;
      }
      if (h != nullptr && (h->code == NM_CLICK || h->code == NM_DBLCLK)) {
        const int rivi = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        const int k = Listarivin_Kilpailija(rivi, lista);
        if (k >= 0) Aseta_Tila(d, k, Sarja_Ikkunassa(d));
      }
      // The shared list handler comes after the state is stored, so it already finds the clicked
      // competitor current.
      return Kasittele_Kilpailijalistan_Ilmoitus(d, viesti, wParam, lParam);
    }
    case WM_SIZE:
      // Minimising closes the window and gives the focus to the main window. Other sizes can
      // arrive before the list has been made, hence the null test.
      if (wParam == SIZE_MINIMIZED) {
        Sulje(d);
        if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      } else if (lista != nullptr) {
        Sovita_Lista(d);
      }
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Compared with the present handle, which changes when Uusi_Lista makes the list again;
      // other controls are left to their default drawing.
      if (p == nullptr || p->CtlType != ODT_LISTVIEW || p->hwndItem != lista) return FALSE;
      Piirra_Rivi(d, *p);
      return TRUE;
    }
    case WM_CLOSE: Sulje(d); return TRUE;
    default: return FALSE;
  }
}
