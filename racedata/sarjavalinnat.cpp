/*
 * Fills dialog controls with classes, competitors and setting names, and builds the one-line texts
 * shown in them. Class lists walk the classes in use in class order, drop those
 * Sarja_Suodattimessa rejects, and carry the class index as item data or within the control id,
 * which is how a choice is traced back to its class. The check-box grid depends on call order: the
 * placeholder is taken first, because its geometry is kept in a shared record that the later box
 * calls read. The last functions keep the member bit sets of combined classes.
 */
#include "racedata/sarjavalinnat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/sarjasuodatin.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tekstikentat.h"
#include "racedata/sarja.h"

// Read here as the chooser's starting class; the dialog procedure does not store the new choice in
// it.
int viimeisin_sarja = 0;

namespace {

// The longest entry of a packed text list.
constexpr int PAKATTU_ENINTAAN = 103;

// The placeholder of the check-box grid being laid out: its place in the
// dialog's client area, its size and its font.
struct Ruudukon_Paikka {
  HWND dialogi = nullptr;
  int x = 0, y = 0, leveys = 0, korkeus = 0;
  HFONT fontti = nullptr;
};
// One record serves all dialogs, so one grid is laid out at a time. Taking a placeholder in
// another dialog replaces it, and further box calls for the first dialog then return -2.
Ruudukon_Paikka ruudukko;

// Calls the function for each class in use in class order, from the first
// until the walk is back at it (or has gone round more classes than the table
// has, should the order be broken); it returns false to stop.
template <class Tehtava>
void Kay_Sarjat_Jarjestyksessa(Tehtava tehtava) {
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // Without a usable first class the function is never called, so callers give their results a
  // value that suits an empty list beforehand.
  if (!Sarja_Kaytossa(ensimmainen)) return;
  int sarja = ensimmainen;
  for (int kierros = 0; kierros < Sarjojen_Maara(); ++kierros) {
    if (!tehtava(sarja)) return;
    sarja = Anna_Seuraava_Sarja(sarja);
    if (sarja == ensimmainen || !Sarja_Kaytossa(sarja)) return;
  }
}

// The item data goes to the index the combo returns, because a sorted combo may put the text
// anywhere. A negative index means the text was not added, and no data is set.
int Lisaa_Kohde(HWND yhdistelma, const char* teksti, LPARAM data) {
  const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i >= 0) SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return static_cast<int>(i);
}

// A field's text without the blanks after it, NUL-terminated; teksti has n + 1 bytes.
int Kentan_Teksti(char* teksti, const char* kentta, int n) {
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  teksti[pituus] = '\0';
  return pituus;
}

}  // namespace

// ---- Class drop-downs -----------------------------------------------------------------

int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int suodatin, const unsigned char* eratasot) {
  // The cast matters where char is signed: a byte above 0x7F would compare as negative, pass for
  // below '0' and cause a valid id to be overwritten.
  if (sarjat != nullptr && static_cast<unsigned char>(sarjat[0].Class[0]) < '0')
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "VIRUREd9", sizeof sarjat[0].Class);
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  if (sarja == 0) Lisaa_Kohde(yhdistelma, "(ei)", 0);

  int valittava = 0;
  bool alku_ohitettu = false;
  Kay_Sarjat_Jarjestyksessa([&](int s) {
    if (Sarja_Suodattimessa(s, suodatin, eratasot)) {
      char koodi[9];
      Sarjakoodin_Teksti(koodi, sarjat[s].Class);
      Lisaa_Kohde(yhdistelma, koodi, s);
      // A class the filter hides gives the next class listed after it.
      if (valittava == 0 && (s == sarja || alku_ohitettu || sarja < 0)) valittava = s;
    }
    // Set for hidden classes too, and after the filter test. With classes 4, 7 and 9 in order and
    // 7 wanted but hidden, 4 is listed, 7 only sets this flag, and 9 becomes the selection.
    if (s == sarja) alku_ohitettu = true;
    return true;
  });

  // Zero means no class qualified, for instance when the wanted one is hidden and last in order.
  // The first item is then selected, which is "(ei)" when sarja is 0.
  if (valittava == 0 || Valitse_Sarja_Listasta(yhdistelma, valittava) < 0)
    SendMessage(yhdistelma, CB_SETCURSEL, 0, 0);
  return static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
}

int Valitun_Kohteen_Data(HWND yhdistelma) {
  const LRESULT valittu = SendMessage(yhdistelma, CB_GETCURSEL, 0, 0);
  if (valittu < 0) return -1;
  const LRESULT data = SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(valittu), 0);
  // A failed read returns CB_ERR, which is negative as well and so also comes out as -2, apart
  // from the -1 of no selection.
  return data < 0 ? -2 : static_cast<int>(data);
}

int Valitse_Sarja_Listasta(HWND yhdistelma, int sarja) {
  if (!Sarja_Kaytossa(sarja)) return -1;
  char koodi[9];
  if (Sarjakoodin_Teksti(koodi, sarjat[sarja].Class) == 0) return -1;
  // The combo's own search takes the first item that begins with the code:
  // "M" would pick an 'M21' listed before it, so the code itself goes first.
  const LPARAM haku = reinterpret_cast<LPARAM>(koodi);
  LRESULT kohde = SendMessage(yhdistelma, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), haku);
  if (kohde < 0) kohde = SendMessage(yhdistelma, CB_FINDSTRING, static_cast<WPARAM>(-1), haku);
  if (kohde < 0) return -1;
  const LRESULT data = SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(kohde), 0);
  if (data < 0) return static_cast<int>(data);
  SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(kohde), 0);
  SendMessage(yhdistelma, CB_SHOWDROPDOWN, FALSE, 0);
  return static_cast<int>(data);
}

INT_PTR DlgSarjaValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      // The mask travels in 16 bits, so filter bits from 0x10000 up cannot be passed to this
      // dialog.
      const int maski = LOWORD(lParam);
      // The "(ei)" item appears only when both the high word and viimeisin_sarja are 0, since the
      // combo is then filled for class 0.
      const int sarja = HIWORD(lParam) != 0 ? HIWORD(lParam) : viimeisin_sarja;
      Tayta_Sarjavalinta(GetDlgItem(dialogi, SARJAVALINTA_LISTA), sarja, maski, nullptr);
      return TRUE;
    }
    case WM_COMMAND:
      // BN_CLICKED is 0, so Enter and Esc, which the dialog manager sends as IDOK and IDCANCEL,
      // get through, while the combo's own notifications stop here.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        EndDialog(dialogi, Valitun_Kohteen_Data(GetDlgItem(dialogi, SARJAVALINTA_LISTA)));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialogi, -1);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialogi, -1);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- Class check-box grids --------------------------------------------------------------

int Luo_Sarjojen_Valintaruudut(HWND dialogi, int perus_id, int suodatin, int sarakkeita, int enintaan,
                               int valittu, const unsigned char* eratasot) {
  // Tested before the value is used as a mask, since -1 would read as all bits set. Note the
  // changed places: enintaan is passed as paikka, which the destroy mode takes as its count.
  if (suodatin == VALINTARUUDUT_PAIKKA || suodatin == VALINTARUUDUT_POISTA)
    return Luo_Sarjan_Valintaruutu(dialogi, perus_id, suodatin, enintaan, sarakkeita, valittu, nullptr);
  if (ruudukko.dialogi == nullptr || ruudukko.dialogi != dialogi) return -2;

  int maara = 0;
  int tulos = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  Kay_Sarjat_Jarjestyksessa([&](int s) {
    // Back at an order number not above the first: the walk has wrapped.
    if (s != ensimmainen && sarjat[s].Seqno <= sarjat[ensimmainen].Seqno) return false;
    if (maara >= enintaan) return false;
    if (!Sarja_Suodattimessa(s, suodatin, eratasot)) return true;
    char koodi[9];
    Sarjakoodin_Teksti(koodi, sarjat[s].Class);
    // The position is the number of boxes made so far, so rejected classes leave no holes in the
    // grid. The id follows the class index instead, so ids can have gaps.
    tulos = Luo_Sarjan_Valintaruutu(dialogi, perus_id, s, maara, sarakkeita, valittu, koodi);
    if (tulos < 0) return false;
    ++maara;
    return true;
  });
  // After a failure the boxes already made stay in the dialog; the caller gets the error code and
  // not their number.
  return tulos < 0 ? tulos : maara;
}

int Luo_Sarjan_Valintaruutu(HWND dialogi, int perus_id, int sarja, int paikka, int sarakkeita, int valittu,
                            const char* teksti) {
  if (sarja == VALINTARUUDUT_PAIKKA) {
    // Cleared before the lookup, so a missing placeholder makes later box calls return -2 and not
    // reuse an earlier geometry.
    ruudukko = Ruudukon_Paikka{};
    HWND paikanpitaja = GetDlgItem(dialogi, perus_id);
    if (paikanpitaja == nullptr) return -2;
    RECT alue{};
    GetWindowRect(paikanpitaja, &alue);
    POINT kulma{alue.left, alue.top};
    // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
    // coordinates. The size needs no conversion.
    ScreenToClient(dialogi, &kulma);
    ruudukko.dialogi = dialogi;
    ruudukko.x = kulma.x;
    ruudukko.y = kulma.y;
    ruudukko.leveys = alue.right - alue.left;
    ruudukko.korkeus = alue.bottom - alue.top;
    ruudukko.fontti = reinterpret_cast<HFONT>(SendMessage(paikanpitaja, WM_GETFONT, 0, 0));
    // Destroyed only after its rectangle and font have been read.
    DestroyWindow(paikanpitaja);
    return 0;
  }
  if (sarja == VALINTARUUDUT_POISTA) {
    // The count covers ids, not boxes: a box for class 12 goes only with a count of at least 13.
    // Ids without a control are skipped, but any other control of the dialog within the range is
    // destroyed too.
    for (int i = 0; i < paikka; ++i) {
      HWND ruutu = GetDlgItem(dialogi, perus_id + i);
      if (ruutu != nullptr) DestroyWindow(ruutu);
    }
    return 0;
  }
  if (ruudukko.dialogi == nullptr || ruudukko.dialogi != dialogi) return -2;
  if (sarakkeita < 1) sarakkeita = 1;
  // With 3 columns, position 7 is column 7 % 3 = 1 and row 7 / 3 = 2. A cell of 80 by 14 then lies
  // 82 pixels right of and 32 below the placeholder's corner.
  const int x = ruudukko.x + (paikka % sarakkeita) * (ruudukko.leveys + 2);
  const int y = ruudukko.y + (paikka / sarakkeita) * (ruudukko.korkeus + 2);
  HWND ruutu = CreateWindowEx(0, "BUTTON", teksti != nullptr ? teksti : "",
                              WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, x, y, ruudukko.leveys,
                              ruudukko.korkeus, dialogi,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(perus_id + sarja)),
                              GetModuleHandle(nullptr), nullptr);
  if (ruutu == nullptr) return -1;
  SendMessage(ruutu, WM_SETFONT, reinterpret_cast<WPARAM>(ruudukko.fontti), TRUE);
  if (valittu) SendMessage(ruutu, BM_SETCHECK, BST_CHECKED, 0);
  return 0;
}

// ---- List texts ---------------------------------------------------------------------------

int Tayta_Listaruutu_Pakatusta(HWND dialogi, int lista_id, int maara, const unsigned char* pakattu) {
  if (dialogi == nullptr || pakattu == nullptr || maara < 1) return 0;
  HWND lista = GetDlgItem(dialogi, lista_id);
  int kohta = 0;
  // The list has no end mark, so maara must not exceed the number of texts it holds.
  for (int i = 0; i < maara; ++i) {
    const int pituus = pakattu[kohta];
    char teksti[PAKATTU_ENINTAAN + 1];
    const int otettava = pituus < PAKATTU_ENINTAAN ? pituus : PAKATTU_ENINTAAN;
    std::memcpy(teksti, pakattu + kohta + 1, static_cast<std::size_t>(otettava));
    teksti[otettava] = '\0';
    // Inserting at -1 appends even in a sorted list box, so rows keep the order of the packed
    // list.
    SendMessage(lista, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(teksti));
    // Steps by the stored length even when the shown text was cut, or the next length byte would
    // be taken from the middle of a text. Lengths 5 and 120 consume 6 + 121 = 127 bytes.
    kohta += 1 + pituus;
  }
  return kohta;
}

bool Lisaa_Listariville(HWND lista, const char* teksti, LPARAM data) {
  const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (kohta < 0) return false;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), data);
  return true;
}

std::string Listaruudun_Teksti(HWND dialogi, int lista, int kohta) {
  const LRESULT pituus = SendDlgItemMessage(dialogi, lista, LB_GETTEXTLEN, static_cast<WPARAM>(kohta), 0);
  if (pituus < 0) return {};
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, lista, LB_GETTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(teksti.data()));
  // Windows may report a length greater than that of the real text, so the string is cut at the
  // NUL actually written. Ruudun_Teksti does the same.
  teksti.resize(std::strlen(teksti.c_str()));
  return teksti;
}

std::string Ruudun_Teksti(HWND dialogi, int tunnus) {
  const int pituus = GetWindowTextLength(GetDlgItem(dialogi, tunnus));
  if (pituus <= 0) return {};
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  GetDlgItemText(dialogi, tunnus, teksti.data(), pituus + 1);
  teksti.resize(std::strlen(teksti.c_str()));
  return teksti;
}

int Tayta_Osion_Avaimet(HWND dialogi, int tunnus, const char* osio, UINT tyhjennys, UINT lisays) {
  // Cleared before the section is read, so a missing section leaves the control empty and not with
  // its old rows.
  SendDlgItemMessage(dialogi, tunnus, tyhjennys, 0, 0);
  // Room for the names and the list's two closing NULs.
  char avaimet[6300 + 2] = "";
  // A null key name asks for all key names as one run of NUL-ended texts, the form
  // Tayta_Lista_Merkkijonoista walks.
  const DWORD pituus = GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  if (pituus == 0) return 0;
  return Tayta_Lista_Merkkijonoista(dialogi, tunnus, avaimet, lisays);
}

std::string Radan_Nimi_Kentasta(const char* kentta, int koko) {
  if (kentta == nullptr || koko <= 0) return {};
  const std::string nimi = Kentan_Teksti(kentta, koko);
  // A blank-padded or NUL-ended field holds the whole name.
  if (nimi.size() < static_cast<std::size_t>(koko)) return nimi;
  // Only a full field is looked up by its start, and only when the name as
  // it stands is not a course itself.
  char arvo[2];
  // The default 0x7F tells a missing key from one with an empty value. Two bytes are enough, as
  // only the first character is looked at.
  GetPrivateProfileString(RATAOSIO, nimi.c_str(), "\x7f", arvo, sizeof arvo, ini_polku);
  if (arvo[0] != '\x7f') return nimi;
  // With an 8-byte field holding "Kalliola" and no such key, the key "Kalliolampi" fits by its
  // first 8 characters. Keys are tried in section order, so the earlier of two with the same start
  // wins.
  for (const std::string& avain : Osion_Avaimet(RATAOSIO, ini_polku))
    if (avain.compare(0, nimi.size(), nimi) == 0) return avain;
  return nimi;
}

int Tayta_Lista_Merkkijonoista(HWND dialogi, int tunnus, const char* lista, UINT lisays) {
  if (lista == nullptr) return 0;
  int maara = 0;
  // An empty text ends the walk, so the list cannot carry an empty item.
  for (const char* p = lista; *p != '\0'; p += std::strlen(p) + 1) {
    SendDlgItemMessage(dialogi, tunnus, lisays, 0, reinterpret_cast<LPARAM>(p));
    ++maara;
  }
  return maara;
}

int Kilpailijarivi_Koodeineen(int karsina, char* teksti, int leveys, const char* seura) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    teksti[0] = '\0';
    return 0;
  }
  char koodi[9];
  Kentta_Tekstiksi(koodi, sarjat[k->ClassID].Class, 8);
  koodi[8] = '\0';
  char lisenssi[2 * LISENSSIN_PITUUS + 1] = "-";
  if (!(k->Flags & TILA_EI_SPORTTIID)) Pura_Pakattu_Tunnus(lisenssi, k->Lisence, LISENSSIN_PITUUS);
  char nimi[sizeof k->Name + 1];
  Kentan_Teksti(nimi, k->Name, sizeof k->Name);
  // A club text from the caller replaces the stored one; it is cut to 32 characters, or sooner if
  // the buffer sized by Clubname is shorter.
  char seuranimi[sizeof k->Clubname + 1];
  if (seura != nullptr)
    std::snprintf(seuranimi, sizeof seuranimi, "%.32s", seura);
  else
    Kentan_Teksti(seuranimi, k->Clubname, sizeof k->Clubname);
  const int liitto = static_cast<int>(Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode));
  // The column widths and leveys are minimums. A large number pushes the later columns right, and
  // a row longer than leveys is kept whole, which is why the buffer needs room beyond the width.
  int pituus = std::sprintf(teksti, "%s%4d %10d %s %s,%s", koodi, k->Bib, liitto, lisenssi, nimi, seuranimi);
  while (pituus < leveys) teksti[pituus++] = ' ';
  teksti[pituus] = '\0';
  return pituus;
}

int Kilpailijan_Lyhyt_Rivi(int karsina, char* teksti) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    teksti[0] = '\0';
    return 0;
  }
  char koodi[9];
  Sarjakoodin_Teksti(koodi, sarjat[k->ClassID].Class);
  char nimi[sizeof k->Name + 1];
  Kentan_Teksti(nimi, k->Name, sizeof k->Name);
  return std::sprintf(teksti, "%s  %d  %s", koodi, k->Bib, nimi);
}

int Sarjan_Listateksti(int sarja, char* teksti) {
  // Tested with Sarja_Kelpaa and not Sarja_Kaytossa, so a class taken out of use can still get its
  // "Ei: " text below.
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
    teksti[0] = '\0';
    return 0;
  }
  const Sarja& s = sarjat[sarja];
  char koodi[sizeof s.Class + 1];
  Kentan_Teksti(koodi, s.Class, sizeof s.Class);
  char nimi[sizeof s.Classname + 1];
  Kentan_Teksti(nimi, s.Classname, sizeof s.Classname);
  if (s.Seqno < 1) return std::sprintf(teksti, "Ei: %s %s", koodi, nimi);
  return std::sprintf(teksti, "%d: %s %s", s.Seqno, koodi, nimi);
}

bool Sarjoilla_Sama_Reitti(int sarja, int toinen) {
  if (sarja < 1 || toinen < 1 || !Sarja_Kelpaa(sarja) || !Sarja_Kelpaa(toinen)) return false;
  if (sarja == toinen) return true;
  const Sarja& a = sarjat[sarja];
  const Sarja& b = sarjat[toinen];
  if (a.Distance != b.Distance) return false;
  // With neither class having a table, the distance alone decides, even if their point counts
  // differ.
  if (a.IntermedTable == nullptr && b.IntermedTable == nullptr) return true;
  if (a.Intermedpoints != b.Intermedpoints) return false;
  if (a.Intermedpoints == 0) return true;
  // Points counted without a table to read cannot be compared.
  if (a.IntermedTable == nullptr || b.IntermedTable == nullptr) return false;
  const int pisteita = a.Intermedpoints < VALIAIKAPISTEITA_ENINTAAN ? a.Intermedpoints : VALIAIKAPISTEITA_ENINTAAN;
  // Points are compared pairwise by table position, so the same distances in another order count
  // as a different course.
  for (int i = 0; i < pisteita; ++i) {
    if (a.IntermedTable[i].Matka != b.IntermedTable[i].Matka) return false;
  }
  return true;
}

// ---- Combined classes ---------------------------------------------------------------------

int Lisaa_Virtuaalisarjaan(int sarja, int karsina) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIRTUAALI) return -2;
  if (karsina < 0 || karsina >= Maximi) return -1;
  Sarja& s = sarjat[sarja];
  if (s.MemberSet == nullptr) {
    // One bit per slot, rounded up to whole bytes: a Maximi of 1000 gives 1015 / 8 = 126 bytes, of
    // which the bits need 125.
    s.MemberSet = static_cast<unsigned char*>(Varaa_Muisti(paaikkuna, static_cast<std::size_t>(Maximi + 15) / 8));
    if (s.MemberSet == nullptr) return -1;
  }
  // Only the set changes; the competitor's own ClassID stays, so one competitor can be a member of
  // several combined classes.
  Aseta_Bitti(s.MemberSet, karsina);
  // Counts up even when the competitor was a member already.
  ++muutoslaskuri;
  return karsina;
}

int Kuuluu_Virtuaalisarjaan(int sarja, int karsina) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || karsina < 0 || karsina >= Maximi) return 0;
  // The set is created by the first addition, so a null pointer means no members. The class type
  // is not checked here.
  const unsigned char* jasenet = sarjat[sarja].MemberSet;
  return jasenet != nullptr ? Testaa_Bitti(jasenet, karsina) : 0;
}
