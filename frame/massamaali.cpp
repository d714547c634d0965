#include "frame/massamaali.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "frame/ajastin.h"
#include "frame/asetusarkki.h"
#include "frame/komennot.h"
#include "frame/yhteislahto.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tekstikentat.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostila.h"
#include "timing/aikaikkunat.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/maalilistat.h"

namespace {

constexpr int KANAVAKENTTA = 11;
constexpr int RIVIN_PITUUS = 128;
constexpr char NAPPIKELLON_KANAVA = 'J';
constexpr char KIRJOITETUN_KANAVA = 'M';

HFONT kellon_kirjasin = nullptr;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, MM_TILA, teksti); }

int Riveja(HWND d, int lista) { return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0)); }

void Nayta_Maarat(HWND d) {
  SetDlgItemInt(d, MM_AIKOJA, static_cast<UINT>(Riveja(d, MM_AJAT)), FALSE);
  SetDlgItemInt(d, MM_NUMEROITA, static_cast<UINT>(Riveja(d, MM_NUMEROT)), FALSE);
}

// Set while the work file cannot be written: the operator is told once when
// writing starts failing and again only after a write has succeeded, not at
// every device time.
bool kirjoitus_epaonnistunut = false;

// Every change of the lists goes to the work file at once: a crash in the
// middle of a mass finish loses nothing taken so far.
void Talleta(HWND d) {
  char polku[MAX_PATH + 1];
  const bool nimetty = Maalilistojen_Polku(kisatiedoston_polku, polku);
  const bool tyhjat = Riveja(d, MM_AJAT) == 0 && Riveja(d, MM_NUMEROT) == 0;
  const int viimeinen = Tallenna_Maalilistat(kisatiedoston_polku, d, MM_AJAT, MM_NUMEROT);
  // Empty lists leave no file: one left behind would bring recorded pairs back at the next opening.
  const bool tallessa = nimetty && (tyhjat ? !Tiedosto_On_Olemassa(polku) : viimeinen >= 0);
  if (tallessa) {
    kirjoitus_epaonnistunut = false;
    return;
  }
  if (kirjoitus_epaonnistunut) return;
  // Set before the box: device times keep coming while it is open.
  kirjoitus_epaonnistunut = true;
  Ilmoita_Kirjoitusvirhe(d, polku);
}

void Muuttui(HWND d) {
  Nayta_Maarat(d);
  Talleta(d);
}

void Kohdista_Numeroon(HWND d) { SetFocus(GetDlgItem(d, MM_NRO)); }

void Valitse_Numeroteksti(HWND d) {
  SendDlgItemMessage(d, MM_NRO, EM_SETSEL, 0, -1);
  Kohdista_Numeroon(d);
}

std::string Listan_Teksti(HWND d, int lista, int rivi) {
  const LRESULT pituus = SendDlgItemMessage(d, lista, LB_GETTEXTLEN, static_cast<WPARAM>(rivi), 0);
  if (pituus < 0 || pituus >= RIVIN_PITUUS) return {};
  char teksti[RIVIN_PITUUS] = "";
  SendDlgItemMessage(d, lista, LB_GETTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
  return teksti;
}

// The time of a time-list row at ms; false when the row holds no time. A
// finish at 0 would clear the competitor's finish, so none is taken.
bool Rivin_Aika(HWND d, int rivi, std::int32_t* aika) {
  const std::string teksti = Listan_Teksti(d, MM_AJAT, rivi);
  if (teksti.find_first_of("0123456789") == std::string::npos) return false;
  *aika = Lue_Aika_Tekstista(teksti.c_str(), '@');
  return *aika != 0;
}

// The competitor slot of a bib row, or -1 when it names none.
int Rivin_Kilpailija(HWND d, int rivi) {
  return Maalinumeron_Kilpailija(SendDlgItemMessage(d, MM_NUMEROT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

std::vector<int> Valitut_Ajat(HWND d, bool* luettu) {
  *luettu = true;
  const LRESULT maara = SendDlgItemMessage(d, MM_AJAT, LB_GETSELCOUNT, 0, 0);
  if (maara <= 0) {
    *luettu = maara == 0;
    return {};
  }
  std::vector<int> rivit(static_cast<std::size_t>(maara));
  const LRESULT saatu =
      SendDlgItemMessage(d, MM_AJAT, LB_GETSELITEMS, static_cast<WPARAM>(maara), reinterpret_cast<LPARAM>(rivit.data()));
  if (saatu != maara) {
    *luettu = false;
    return {};
  }
  return rivit;
}

void Lisaa_Aikariville(HWND d, int rivi, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, '@');
  SendDlgItemMessage(d, MM_AJAT, LB_INSERTSTRING, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
}

bool Kellolokiin() { return (oletuslaite.LiputC & LAITE_C_KELLOLOKI) != 0; }

// ---- Times ---------------------------------------------------------------------------

void Laitteen_Aika(HWND d, std::int32_t aika) {
  Lisaa_Aikariville(d, 0, aika);
  Muuttui(d);
}

void Kellon_Aika(HWND d) {
  const std::int32_t aika = Lue_Kisakello('@');
  Lisaa_Aikariville(d, 0, aika);
  if (Kellolokiin()) Kirjaa_Lisays_Kellolokiin(NAPPIKELLON_KANAVA, 0, aika);
  Muuttui(d);
  Kohdista_Numeroon(d);
}

void Kirjoitettu_Aika(HWND d, bool valitun_ylle) {
  char teksti[64] = "";
  GetDlgItemText(d, MM_AIKA, teksti, sizeof teksti);
  // A text without a digit would come in as midnight, and pairing it would clear a finish.
  if (std::strlen(teksti) < 2 || std::strpbrk(teksti, "0123456789") == nullptr) {
    Tila(d, "Ei annettua aikaa");
    return;
  }
  int rivi = 0;
  if (valitun_ylle) {
    bool luettu = true;
    const std::vector<int> valitut = Valitut_Ajat(d, &luettu);
    if (!luettu) {
      Tila(d, "Ongelma valinnassa");
      return;
    }
    if (valitut.size() != 1) {
      Tila(d, "Vain yksi aika saa/pitää valita");
      return;
    }
    rivi = valitut.front();
  }
  const std::int32_t aika = Lue_Aika_Tekstista(teksti, '@');
  Lisaa_Aikariville(d, rivi, aika);
  if (Kellolokiin()) Kirjaa_Lisays_Kellolokiin(KIRJOITETUN_KANAVA, 0, aika);
  Muuttui(d);
  Kohdista_Numeroon(d);
}

void Poista_Ajat(HWND d) {
  bool luettu = true;
  const std::vector<int> valitut = Valitut_Ajat(d, &luettu);
  if (valitut.empty()) {
    Tila(d, "Valitse poistettavat ajat");
    return;
  }
  const std::string ylin = Listan_Teksti(d, MM_AJAT, valitut.front());
  for (auto i = valitut.rbegin(); i != valitut.rend(); ++i)
    SendDlgItemMessage(d, MM_AJAT, LB_DELETESTRING, static_cast<WPARAM>(*i), 0);
  SetDlgItemText(d, MM_AIKA, ylin.c_str());
  Tila(d, "");
  Muuttui(d);
}

void Keskiarvo(HWND d) {
  bool luettu = true;
  const std::vector<int> valitut = Valitut_Ajat(d, &luettu);
  if (valitut.empty()) {
    Tila(d, "Valitse laskennan pohja-ajat");
    return;
  }
  // Sixty times of day around noon already pass 32 bits.
  std::int64_t summa = 0;
  for (int rivi : valitut) summa += Lue_Aika_Tekstista(Listan_Teksti(d, MM_AJAT, rivi).c_str(), '@');
  char teksti[20];
  Aika_Tekstiksi(teksti, static_cast<std::int32_t>(summa / static_cast<std::int64_t>(valitut.size())), '@');
  SetDlgItemText(d, MM_AIKA, teksti);
}

// ---- Bibs ----------------------------------------------------------------------------

std::string Sarjakoodi(const Kilpailija& k) {
  char koodi[16] = "";
  if (Sarja_Kelpaa(k.ClassID)) Sarjakoodin_Teksti(koodi, sarjat[k.ClassID].Class);
  return koodi;
}

std::string Nimi(const Kilpailija& k) {
  char nimi[sizeof k.Name + 1];
  nimi[Kentta_Tekstiksi(nimi, k.Name, static_cast<int>(sizeof k.Name))] = '\0';
  return nimi;
}

// A row of the found list: the class code, the separator and the name, with
// the mark of a result already there.
std::string Loydetyn_Rivi(int karsina, const char* erotin) {
  const Kilpailija& k = *Kilpailija_Paikassa(karsina);
  std::string rivi = Sarjakoodi(k) + erotin + Nimi(k);
  if (!Odottaa_Tulosta(karsina)) rivi += " !! Tulosmerkintä löytyy jo";
  return rivi;
}

void Lisaa_Loydetty(HWND d, const std::string& rivi, LPARAM data) {
  const LRESULT i = SendDlgItemMessage(d, MM_LOYDETYT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (i >= 0) SendDlgItemMessage(d, MM_LOYDETYT, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
}

void Varoita() { Beep(static_cast<DWORD>(Beep_taajuus), static_cast<DWORD>(Beep_kesto)); }

// The row into the bib list at the position, unless that very row is there.
bool Lisaa_Numerorivi(HWND d, const std::string& rivi, int paikka, int karsina) {
  if (SendDlgItemMessage(d, MM_NUMEROT, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(rivi.c_str())) >= 0) {
    Tila(d, "Numero on jo listalla");
    Valitse_Numeroteksti(d);
    return false;
  }
  const LRESULT i =
      SendDlgItemMessage(d, MM_NUMEROT, LB_INSERTSTRING, static_cast<WPARAM>(paikka), reinterpret_cast<LPARAM>(rivi.c_str()));
  if (i < 0) return false;
  SendDlgItemMessage(d, MM_NUMEROT, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
  Muuttui(d);
  SetDlgItemText(d, MM_NRO, "");
  Kohdista_Numeroon(d);
  return true;
}

void Numero(HWND d, bool valitun_ylle) {
  int paikka = 0;
  if (valitun_ylle) {
    paikka = static_cast<int>(SendDlgItemMessage(d, MM_NUMEROT, LB_GETCURSEL, 0, 0));
    if (paikka < 0) {
      Tila(d, "Ei valittua numeroa");
      return;
    }
  }
  const int numero = static_cast<int>(GetDlgItemInt(d, MM_NRO, nullptr, TRUE));
  if (numero < 1) {
    Tila(d, "Syötä numero yläruutuun");
    return;
  }
  SendDlgItemMessage(d, MM_LOYDETYT, LB_RESETCONTENT, 0, 0);
  int loydettyja = 0;
  int loydetty = -1;
  for (int i = Etsi_Kilpailija_Numerolla(numero, 0); i >= 0; i = Etsi_Kilpailija_Numerolla(numero, i + 1)) {
    if (!Sarja_Kaytossa(kilpailijat[i]->ClassID)) continue;
    Lisaa_Loydetty(d, Loydetyn_Rivi(i, "; "), i);
    if (!Odottaa_Tulosta(i)) Varoita();
    ++loydettyja;
    loydetty = i;
  }
  if (loydettyja == 0) {
    Varoita();
    Tila(d, "Ei löydy");
    Valitse_Numeroteksti(d);
    return;
  }
  if (loydettyja > 1) {
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%d urheilijaa", loydettyja);
    Tila(d, teksti);
    return;
  }
  char rivi[32];
  Maalinumeron_Rivi(rivi, sizeof rivi, loydetty);
  Lisaa_Numerorivi(d, rivi, paikka, loydetty);
}

// A double-click in the found list adds that competitor with its class code.
void Loydetty_Listalle(HWND d) {
  const LRESULT valittu = SendDlgItemMessage(d, MM_LOYDETYT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const int karsina =
      Maalinumeron_Kilpailija(SendDlgItemMessage(d, MM_LOYDETYT, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0));
  if (karsina < 0) return;
  const Kilpailija& k = *Kilpailija_Paikassa(karsina);
  char rivi[32];
  std::snprintf(rivi, sizeof rivi, "%4d %s", static_cast<int>(k.Bib), Sarjakoodi(k).c_str());
  Lisaa_Numerorivi(d, rivi, 0, karsina);
}

void Numero_Valittu(HWND d) {
  const LRESULT valittu = SendDlgItemMessage(d, MM_NUMEROT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const int karsina = Rivin_Kilpailija(d, static_cast<int>(valittu));
  if (karsina < 0) return;
  SendDlgItemMessage(d, MM_LOYDETYT, LB_RESETCONTENT, 0, 0);
  Lisaa_Loydetty(d, Loydetyn_Rivi(karsina, ";"), MM_VALITUN_RIVI);
}

void Avaa_Numeron_Kortti(HWND d) {
  const LRESULT valittu = SendDlgItemMessage(d, MM_NUMEROT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const int karsina = Rivin_Kilpailija(d, static_cast<int>(valittu));
  if (karsina >= 0) Avaa_Urheilijakortti(d, karsina, 0, 0);
}

void Poista_Numero(HWND d) {
  const LRESULT valittu = SendDlgItemMessage(d, MM_NUMEROT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) {
    Tila(d, "Valitse poistettava numero");
    return;
  }
  SendDlgItemMessage(d, MM_NUMEROT, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Tila(d, "");
  Muuttui(d);
}

// ---- Recording ----------------------------------------------------------------------

// Recording a relay leg may ask the operator; while the question is open
// device times still come in at the top of the time list and the window still
// takes clicks. So the pairs are read before anything is recorded, what was
// recorded leaves the lists counted from the bottom, and a second recording
// waits until the first has ended.
bool kirjaamassa = false;

// The finish was taken (or an earlier one within the tolerance stands); any
// other outcome leaves the time unused.
bool Kirjattu(int tulos) { return tulos == TLAJI_MAALIAIKA || tulos == TLAJI_VANHA_MAALIAIKA_PAREMPI; }

void Poista_Alimmat(HWND d, int lista, int maara) {
  for (; maara > 0; --maara) {
    const int n = Riveja(d, lista);
    if (n < 1) return;
    SendDlgItemMessage(d, lista, LB_DELETESTRING, static_cast<WPARAM>(n - 1), 0);
  }
}

// Pairs from the bottom: the first to finish gets the earliest time. Stops at
// a pair that cannot be read or is not taken; the pairs recorded below it
// leave both lists, so that another try does not record them again.
void Hyvaksy(HWND d) {
  const int riveja = Riveja(d, MM_NUMEROT);
  if (riveja != Riveja(d, MM_AJAT)) {
    Tila(d, "Aikoja eri määrä kuin maaliintulleita");
    return;
  }
  struct Pari {
    int karsina;
    std::int32_t aika;
  };
  std::vector<Pari> parit;
  for (int rivi = riveja - 1; rivi >= 0; --rivi) {
    Pari pari{Rivin_Kilpailija(d, rivi), 0};
    if (pari.karsina < 0 || !Rivin_Aika(d, rivi, &pari.aika)) break;
    parit.push_back(pari);
  }
  kirjaamassa = true;
  int kirjattu = 0;
  for (const Pari& pari : parit) {
    if (!Kirjattu(Kirjaa_Maaliaika(pari.karsina, pari.aika, EI_PORTTIA, 0, nullptr))) break;
    ++kirjattu;
  }
  kirjaamassa = false;
  Poista_Alimmat(d, MM_NUMEROT, kirjattu);
  Poista_Alimmat(d, MM_AJAT, kirjattu);
  Tila(d, kirjattu < riveja ? "Jotain vikaa oli aika-numeropareissa" : "Tilanne OK");
  Muuttui(d);
}

// The topmost time for every bib. A bib naming nobody (marked when read back)
// or whose finish is not taken stays on the list with the times, and is told.
// With no bib that names a competitor nothing changes.
void Sama_Aika(HWND d) {
  std::int32_t aika = 0;
  const int aikoja = Riveja(d, MM_AJAT);
  if (aikoja < 1 || !Rivin_Aika(d, 0, &aika)) return;
  const int numeroita = Riveja(d, MM_NUMEROT);
  std::vector<int> karsinat;
  for (int rivi = numeroita - 1; rivi >= 0; --rivi) karsinat.push_back(Rivin_Kilpailija(d, rivi));
  // Nobody to give the time to: the times stay for the bibs still to come.
  if (std::none_of(karsinat.begin(), karsinat.end(), [](int k) { return k >= 0; })) return;
  kirjaamassa = true;
  std::vector<bool> jaa(karsinat.size(), false);
  for (std::size_t i = 0; i < karsinat.size(); ++i)
    jaa[i] = karsinat[i] < 0 || !Kirjattu(Kirjaa_Maaliaika(karsinat[i], aika, EI_PORTTIA, 0, nullptr));
  kirjaamassa = false;
  // karsinat[i] was read from the i-th row from the bottom, which rows added
  // on top meanwhile have not moved; deleting from the bottom up keeps the
  // rows above where they are.
  const int alin = Riveja(d, MM_NUMEROT) - 1;
  bool jai = false;
  for (std::size_t i = 0; i < karsinat.size(); ++i) {
    if (jaa[i]) {
      jai = true;
      continue;
    }
    SendDlgItemMessage(d, MM_NUMEROT, LB_DELETESTRING, static_cast<WPARAM>(alin - static_cast<int>(i)), 0);
  }
  if (!jai) Poista_Alimmat(d, MM_AJAT, aikoja);
  Tila(d, jai ? "Jotain vikaa oli aika-numeropareissa" : "Tilanne OK");
  Muuttui(d);
}

// ---- Channels, opening and closing -------------------------------------------------------

void Kanavat_Muuttuivat(HWND d) {
  Lue_Sivun_Kanavat(d, MM_KANAVAT, Maali_Portti, static_cast<int>(sizeof Maali_Portti));
  EnableWindow(GetDlgItem(d, MM_TEE_MUUTOS), TRUE);
}

void Tallenna_Kanavat(HWND d) {
  Kirjoita_Asetuskanavat("Maali", "Portti", Maali_Portti, static_cast<int>(sizeof Maali_Portti));
  EnableWindow(GetDlgItem(d, MM_TEE_MUUTOS), FALSE);
}

void Irrota(HWND d) {
  if (kellonayton_kohde == GetDlgItem(d, MM_KELLO)) kellonayton_kohde = nullptr;
  if (massamaali_ikkuna == d) massamaali_ikkuna = nullptr;
  if (kellon_kirjasin != nullptr) {
    SendDlgItemMessage(d, MM_KELLO, WM_SETFONT, 0, FALSE);
    DeleteObject(kellon_kirjasin);
    kellon_kirjasin = nullptr;
  }
}

void Sulje(HWND d) {
  Irrota(d);
  Talleta(d);
  EndDialog(d, 0);
}

void Tyhjenna_Listat(HWND d) {
  SendDlgItemMessage(d, MM_AJAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, MM_NUMEROT, LB_RESETCONTENT, 0, 0);
}

void Avaa(HWND d) {
  massamaali_ikkuna = d;
  Keskita_Ikkuna(d, GetParent(d));
  if (kellon_kirjasin == nullptr)
    kellon_kirjasin = CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, 0, "Microsoft Sans Serif");
  SendDlgItemMessage(d, MM_KELLO, WM_SETFONT, reinterpret_cast<WPARAM>(kellon_kirjasin), TRUE);
  kellonayton_kohde = GetDlgItem(d, MM_KELLO);
  // The clock now, as the one-second timer writes it: waiting here for the
  // next second would hold up the window and the device times behind it.
  char kello[20];
  Aika_Tekstiksi(kello, Lue_Kisakello('='), '=');
  SetDlgItemText(d, MM_KELLO, kello);
  Tyhjenna_Listat(d);
  Lue_Maalilistat(kisatiedoston_polku, d, MM_AJAT, MM_NUMEROT);
  Aseta_Sivun_Kanavat(d, MM_KANAVAT, Maali_Portti, static_cast<int>(sizeof Maali_Portti));
  SendDlgItemMessage(d, MM_KANAVAT, EM_LIMITTEXT, KANAVAKENTTA, 0);
  EnableWindow(GetDlgItem(d, MM_TEE_MUUTOS), FALSE);
  Nayta_Maarat(d);
  Kohdista_Numeroon(d);
}

}  // namespace

INT_PTR DlgMassaMaali(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return FALSE;
    case WM_CLOSE: Sulje(d); return TRUE;
    case WM_DESTROY: Irrota(d); return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  switch (id) {
    case MASSAMAALIN_AIKA: Laitteen_Aika(d, static_cast<std::int32_t>(lParam)); return TRUE;
    case MM_KANAVAT:
      if (ilmoitus == EN_CHANGE) Kanavat_Muuttuivat(d);
      return TRUE;
    case MM_TEE_MUUTOS: Tallenna_Kanavat(d); return TRUE;
    case MM_JUOKSEVA: Kellon_Aika(d); return TRUE;
    case MM_LISAA_AIKA: Kirjoitettu_Aika(d, false); return TRUE;
    case MM_AIKA_VALITUN_YLLE: Kirjoitettu_Aika(d, true); return TRUE;
    case MM_POISTA_AJAT: Poista_Ajat(d); return TRUE;
    case MM_KESKIARVO: Keskiarvo(d); return TRUE;
    case MM_NUMERO: Numero(d, false); return TRUE;
    case MM_LISAA_NUMERO: Numero(d, true); return TRUE;
    case MM_POISTA_NUMERO: Poista_Numero(d); return TRUE;
    case MM_LOYDETYT:
      if (ilmoitus == LBN_DBLCLK) Loydetty_Listalle(d);
      return TRUE;
    case MM_NUMEROT:
      if (ilmoitus == LBN_SELCHANGE) Numero_Valittu(d);
      if (ilmoitus == LBN_DBLCLK) Avaa_Numeron_Kortti(d);
      return TRUE;
    case MM_HYVAKSY:
      if (!kirjaamassa) Hyvaksy(d);
      return TRUE;
    case MM_SAMA_AIKA:
      if (!kirjaamassa) Sama_Aika(d);
      return TRUE;
    case IDOK:
    case MM_POISTU: Sulje(d); return TRUE;
    default: return FALSE;
  }
}
