/*
 * Times a pair or quartet on a track from one modeless dialog. The group lives in the shared
 * lahtoryhma, filled by pair number, and Paivita rebuilds the list, the caption and the boards
 * from it. A start time, whether from an impulse, the START box or typing, first goes into the
 * text field, and Hyvaksy_Lahto gives it to the competitors. Lap times likewise wait in a list
 * until Anna_Kierrosaika records one for the selected competitor. Message boxes let new messages
 * in, so the accepting routines work on copies and a counter of open questions holds back
 * automatic acceptance.
 */
#include "frame/ratakierrokset.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "boards/kiertolista.h"
#include "boards/ohjaus.h"
#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "competitors/urheilijakortti.h"
#include "devices/kuvasanomat.h"
#include "racedata/yhteiset.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tunnistelista.h"
#include "results/listatekstit.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "timing/aikaikkunat.h"
#include "timing/ajan_kasittely.h"
#include "timing/ikkunarutiinit.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "timing/ratakierrokset.h"
#include "timing/ryhmalahto.h"
#include "timing/uudet_aikarivit.h"
#include "timing/yhteislahdot.h"

// Rewritten by Paivita with the class last listed and by the RK_VALMIS button with the class
// chosen in the box.
int ratakierrosten_sarja = 0;

namespace {

// Shared size of the row and caption buffers. Kilpailijan_Lyhyt_Rivi and Sarjan_Otsikkoteksti are
// called with the buffer but no size, so lowering this needs a check of the longest text they
// write.
constexpr int RIVIN_PITUUS = 400;
// The control window shows the class stored in the board's record (code 1).
constexpr WORD TAULU_SARJA_RATAKIERROKSILTA = 1;

// The state of the start box, painted again whenever the button is drawn.
struct Laatikko {
  COLORREF vari = RK_VIHREA;
  const char* teksti = "Start";
};
Laatikko laatikko;
// Mirrors whether the timer RK_KELLO is set; only Kaynnista_Kello and Pysayta_Kello change it.
bool kello_kay = false;

// While the window waits on the operator's answer, laps and starts that
// arrive only wait: given at once they would be recorded under the question
// (a second question stacked on the first, or a restart cleared by the false
// start being asked about).
int kysymyksia_auki = 0;
// Counts one open question for as long as the object lives, whichever way the block is left. A
// counter rather than a flag lets questions nest, and copying is barred because a copy would count
// down without having counted up.
struct Kysymys_Auki {
  Kysymys_Auki() { ++kysymyksia_auki; }
  ~Kysymys_Auki() { --kysymyksia_auki; }
  Kysymys_Auki(const Kysymys_Auki&) = delete;
  Kysymys_Auki& operator=(const Kysymys_Auki&) = delete;
};

// MessageBox runs its own message loop, so DlgPariluistelu can be entered again before this
// returns. Callers must not expect lahtoryhma, the fields or the lists to be unchanged afterwards.
int Kysy(HWND d, const char* teksti, const char* otsikko) {
  const Kysymys_Auki auki;
  return MessageBox(d, teksti, otsikko, MB_YESNO);
}

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, RK_TILA, teksti); }

// The row routine returns the length it wrote, and the addition is printed from there. The size
// passed is what remains of the buffer, so a long addition is cut instead of overrunning.
void Tila_Kilpailijalla(HWND d, int karsina, const char* lisays) {
  char rivi[RIVIN_PITUUS];
  const int n = Kilpailijan_Lyhyt_Rivi(karsina, rivi);
  std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%s", lisays);
  Tila(d, rivi);
}

// The box is drawn by WM_DRAWITEM; a new state only asks for it.
void Maalaa_Start(HWND d, COLORREF vari, const char* teksti) {
  // Only the pointer to the text is kept, and it is read later in WM_DRAWITEM. The text must
  // therefore outlive the call; the callers here pass string literals.
  laatikko = Laatikko{vari, teksti};
  InvalidateRect(GetDlgItem(d, RK_START), nullptr, TRUE);
}

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// The impulse boxes give this window the role of the start or lap window.
void Lahdot_Tulevat(HWND d, bool tulevat) {
  // Ticking takes the role at once from whichever window held it. Unticking gives it up only if
  // this window still holds it, so that another window which has taken it since keeps it.
  CheckDlgButton(d, RK_LAHDOT_TULEVAT, tulevat ? BST_CHECKED : BST_UNCHECKED);
  if (tulevat)
    lahtoikkuna = d;
  else if (lahtoikkuna == d)
    lahtoikkuna = nullptr;
}

void Kierrokset_Tulevat(HWND d, bool tulevat) {
  CheckDlgButton(d, RK_KIERROKSET_TULEVAT, tulevat ? BST_CHECKED : BST_UNCHECKED);
  if (tulevat)
    kierrosikkuna = d;
  else if (kierrosikkuna == d)
    kierrosikkuna = nullptr;
}

void Pysayta_Kello(HWND d) {
  KillTimer(d, RK_KELLO);
  kello_kay = false;
}

void Kaynnista_Kello(HWND d) {
  // Accepting the second start of a quartet comes here with the clock already running; setting the
  // timer again would only restart its period.
  if (kello_kay) return;
  SetTimer(d, RK_KELLO, RK_KELLON_VALI, nullptr);
  kello_kay = true;
}

void Nayta_Kulunut(HWND d) {
  const std::int32_t kulunut = Lue_Kisakello('@') - ryhmalahdon_aika;
  // A start time equal to or later than the clock gives nothing to show, and the previous text
  // stays. With times in milliseconds, a clock of 36005250 and a start of 36000000 give 5250, that
  // is 5.25 seconds.
  if (kulunut < 1) return;
  char t[24];
  Ratakierrosaika(t, sizeof t, kulunut);
  SetDlgItemText(d, RK_KULUNUT, t);
}

int Ensimmainen_Kierros(HWND d) {
  BOOL ok = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(d, RK_KIERROS, &ok, TRUE));
  // An empty field, text that is not a number, zero and negative numbers all count as lap 1, so
  // callers get a lap of at least 1. The upper limit is left to the callers.
  return ok && n >= 1 ? n : 1;
}

// Moves the field and the bar together but does not redraw the rows; a caller that needs them to
// follow runs Paivita afterwards.
void Aseta_Kierros(HWND d, int kierros) {
  SetDlgItemInt(d, RK_KIERROS, static_cast<UINT>(kierros), FALSE);
  SetScrollPos(GetDlgItem(d, RK_VIERITYS), SB_CTL, kierros, TRUE);
}

// The bar runs over the laps of the group's longest class.
void Aseta_Vierityspalkki(HWND d) {
  // With no group the lap count may be 0; the floor of 1 keeps the range from running backwards.
  SetScrollRange(GetDlgItem(d, RK_VIERITYS), SB_CTL, 1, std::max<int>(1, lahtoryhma.kierroksia), TRUE);
}

int Valittu_Kilpailija(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, RK_LISTA, LB_GETCURSEL, 0, 0);
  // With no row selected the answer is -2, which Anna_Kierrosaika tests for. Otherwise the answer
  // is the competitor slot stored with the row, not the row number.
  if (i < 0) return -2;
  return static_cast<int>(SendDlgItemMessage(d, RK_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

// Selects the first row of the competitor, so that a refresh keeps the
// operator's choice.
void Valitse_Kilpailija(HWND d, int karsina) {
  // LB_SETCURSEL sends no LBN_SELCHANGE, so restoring the choice does not run Kilpailija_Valittu
  // or change ryhmalahdon_aika. A competitor no longer listed leaves the list without a selection.
  const int n = static_cast<int>(SendDlgItemMessage(d, RK_LISTA, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    if (SendDlgItemMessage(d, RK_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == karsina) {
      SendDlgItemMessage(d, RK_LISTA, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

void Paivita_Taulut(int sarja, int karsina) {
  if (IsWindow(videotaulu.ohjausikkuna)) {
    videotaulu.sarja = static_cast<std::int16_t>(sarja);
    // The class is to be shown as a page; the operator's choice of time
    // points stays.
    videotaulu.nayttolaji = 0;
    // SendMessage returns only when the control window has handled the command, so the class and
    // page fields above must be set before it.
    SendMessage(videotaulu.ohjausikkuna, WM_COMMAND, MAKEWPARAM(TAULU_UUDET_ASETUKSET, TAULU_SARJA_RATAKIERROKSILTA), 1);
    SendMessage(videotaulu.ohjausikkuna, WM_COMMAND, MAKEWPARAM(KIERTOLISTA_TUNNUS, KIERTOLISTA_UUSI_TAPAHTUMA), karsina);
  }
  if (IsWindow(videotaulu.ikkuna)) SendMessage(videotaulu.ikkuna, WM_COMMAND, TAULU_KELLO, 0);
}

void Paivita(HWND d) {
  if (lahtoryhma.maara < 1) {
    Tila(d, "Kilpaileva pari valitsematta");
    return;
  }
  // The tick box asks for lap times while the shared setting asks for speeds, hence the negation.
  // Avaa makes the same reversal when it sets the box.
  ratakierrokset_nopeuksina = !Valittu(d, RK_KIERROSAJAT);
  const int ensimmainen = Ensimmainen_Kierros(d);
  // Taken before LB_RESETCONTENT, which drops the selection, and put back once the rows are in.
  const int valittu = Valittu_Kilpailija(d);
  SendDlgItemMessage(d, RK_LISTA, LB_RESETCONTENT, 0, 0);
  int viimeinen_sarja = 0, viimeinen_kilpailija = -1;
  for (int paikka = 0; paikka < lahtoryhma.maara && paikka < RYHMAN_PAIKKOJA; ++paikka) {
    const int karsina = lahtoryhma.paikat[paikka];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) continue;
    const Sarja& s = sarjat[k->ClassID];
    if (s.TotalLaps > lahtoryhma.kierroksia) {
      Tila(d, "Kierrosnumero on virheellinen");
      break;
    }
    // One element more than the class has laps, so that index TotalLaps exists: 25 laps give 26
    // elements, 0 to 25.
    std::vector<std::int32_t> ajat(static_cast<std::size_t>(s.TotalLaps) + 1, 0);
    const int suurin = Anna_Kierrosaikataulu(karsina, ajat.data(), s.TotalLaps, 1);
    if (k->Finishtime > 0 && suurin < s.TotalLaps) Tila_Kilpailijalla(d, karsina, " Loppuaika on, kierrosaikoja puuttuu");
    // At most three laps are shown. From lap 5 with 20 laps timed the row covers 5 to 7; with only
    // 6 timed it ends at 6.
    const int viimeinen = std::min(ensimmainen + 2, suurin);
    bool virhe = false;
    for (int rivi = 1; rivi <= 2 && !virhe; ++rivi) {
      char teksti[RIVIN_PITUUS];
      Ratakierrosrivi(karsina, teksti, sizeof teksti, rivi, ajat.data(), ensimmainen, viimeinen);
      const LRESULT i = SendDlgItemMessage(d, RK_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
      if (i < 0) {
        virhe = true;
        break;
      }
      // The item data ties both rows to the same slot, so a click on either selects the
      // competitor. The index must be the one LB_ADDSTRING returned, since a sorted list may place
      // the row anywhere.
      SendDlgItemMessage(d, RK_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
    }
    if (virhe) break;
    viimeinen_sarja = k->ClassID;
    viimeinen_kilpailija = karsina;
  }
  if (valittu >= 0) Valitse_Kilpailija(d, valittu);
  // Class 0 here means that no competitor was listed. Otherwise the last one listed decides the
  // caption, the class kept and what the boards are told, even if the group mixes classes.
  if (viimeinen_sarja > 0) {
    char lisa[32];
    std::snprintf(lisa, sizeof lisa, "%d kierrosta", sarjat[viimeinen_sarja].TotalLaps);
    char otsikko[RIVIN_PITUUS];
    Sarjan_Otsikkoteksti(otsikko, viimeinen_sarja, lisa);
    SetWindowText(d, otsikko);
    ratakierrosten_sarja = viimeinen_sarja;
    Paivita_Taulut(viimeinen_sarja, viimeinen_kilpailija);
  } else {
    SetWindowText(d, "Ratakisan kellotus");
  }
}

void Nayta_Kierrosmaara(HWND d) {
  // The range is set before the position, because Windows limits the position to the range in
  // force. The lap is then clamped: lap 12 left from an earlier group becomes 8 when the new group
  // runs 8 laps.
  Aseta_Vierityspalkki(d);
  Aseta_Kierros(d, std::clamp(Ensimmainen_Kierros(d), 1, std::max<int>(1, lahtoryhma.kierroksia)));
  if (lahtoryhma.kierroksia < 1) Tila(d, "Kierrosmäärä puuttuu");
}

void Hae(HWND d, int pari) {
  // A caller passes 0 to have the number read from the field; a number of 1 or more is used as
  // given.
  if (pari < 1) pari = static_cast<int>(GetDlgItemInt(d, RK_PARI, nullptr, TRUE));
  // A competitor's pair number is 16-bit: a larger one names nobody and
  // would be remembered cut short.
  if (pari < 1 || pari > 0xFFFF) {
    Tila(d, "Parin numero puuttuu");
    return;
  }
  if (Hae_Parin_Kilpailijat(pari) < 0) {
    Tila(d, "Liian monta kilpailijaa samalla parinumerolla");
    return;
  }
  // Remembered only after a successful fetch. Avaa uses it to fetch the same pair when the window
  // is opened again.
  lahtoryhma.pari = static_cast<std::uint16_t>(pari);
  Nayta_Kierrosmaara(d);
  Paivita(d);
}

void Seuraava(HWND d) {
  const int pari = static_cast<int>(GetDlgItemInt(d, RK_PARI, nullptr, TRUE));
  // An empty or negative field counts as 0, so the next pair is 1. Hae is then given 0 and reads
  // back the number just written.
  SetDlgItemInt(d, RK_PARI, static_cast<UINT>(std::max(pari, 0) + 1), FALSE);
  Hae(d, 0);
}

// Turns the window from laps to starts: the old start and waiting laps are cleared, start impulses
// are let in and lap impulses shut out. RK_HETI is ticked so that the next start shot is accepted
// without a button. The group itself is left as it is.
void Valmius(HWND d) {
  SetDlgItemText(d, RK_LAHTOAIKA, "");
  SendDlgItemMessage(d, RK_AJAT, LB_RESETCONTENT, 0, 0);
  Tila(d, "Valmius seuraavaan starttiin OK");
  Tyhjenna_Tunnistelista();
  Pysayta_Kello(d);
  SetDlgItemText(d, RK_KULUNUT, "");
  Lahdot_Tulevat(d, true);
  Kierrokset_Tulevat(d, false);
  Maalaa_Start(d, RK_VIHREA, "Start");
  CheckDlgButton(d, RK_HETI, BST_CHECKED);
}

// The kinds of start the accept buttons give.
enum class Lahto { Pari, Ensimmainen, Jalkimmainen };

void Hyvaksy_Lahto(HWND d, Lahto laji) {
  // The group as it was accepted: a pair fetched while a question is up does
  // not get this start.
  const Lahtoryhma ryhma = lahtoryhma;
  // Read before any question is put. An impulse arriving meanwhile writes a new time into the
  // field, but this start keeps the time the operator was asked about.
  const std::string teksti = Lahtoaikakentan_Teksti(d, RK_LAHTOAIKA);
  if (teksti.size() < 2) {
    Tila(d, "Tyhjä aika ei kelpaa");
    return;
  }
  // The size of the group is checked against the button pressed: four competitors with the pair
  // button, or two with a quartet button, go on only after a yes.
  if (laji == Lahto::Pari && ryhma.maara > 2 &&
      Kysy(d, "Hyväksytään silti?", "Ei parilähtö") != IDYES) {
    Tila(d, "Ei hyväksytty, isompi kuin parilähtö");
    return;
  }
  if (laji != Lahto::Pari && ryhma.maara < 3 &&
      Kysy(d, "Hyväksytään silti?", "Ei kvartettilähtö") != IDYES) {
    Tila(d, "Ei hyväksytty, taitaa olla parilähtö");
    return;
  }
  std::int32_t aika = 0;
  // A text without a digit would start the group at midnight.
  if (!Lue_Lahtoaikateksti(teksti.c_str(), &aika)) {
    Tila(d, LAHTOAIKA_ILMAN_NUMEROITA);
    return;
  }
  // The second start of a quartet leaves this at the first one, so the running time goes on from
  // the first pair's start.
  if (laji != Lahto::Jalkimmainen) ryhmalahdon_aika = aika;
  // After the first start of a quartet the box stays as it was, because the second shot is still
  // to come.
  if (laji != Lahto::Ensimmainen) Lahdot_Tulevat(d, false);
  Kaynnista_Kello(d);
  int muutettu = 0;
  for (int paikka = 0; paikka < ryhma.maara && paikka < RYHMAN_PAIKKOJA; ++paikka) {
    const int karsina = ryhma.paikat[paikka];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1) continue;
    // A competitor who already has a total time keeps the old start, since a new one would no
    // longer fit the result.
    if (k->Totaltime > 0) {
      if (laji == Lahto::Jalkimmainen)
        Tila(d, "Ainakin yhdellä jo tulos");
      else
        Tila_Kilpailijalla(d, karsina, " On jo tulos");
      continue;
    }
    // Both the flag and a time above 0 are needed for a start to count as run.
    const bool lahtenyt = (k->Flags & TILA_TODELLINEN_LAHTOAIKA) != 0 && k->Starttime > 0;
    if (laji == Lahto::Pari) {
      if (lahtenyt) {
        char otsikko[RIVIN_PITUUS];
        const int n = Kilpailijan_Lyhyt_Rivi(karsina, otsikko);
        std::snprintf(otsikko + n, sizeof otsikko - static_cast<std::size_t>(n), " On jo toteutunut lähtöaika");
        if (Kysy(d, "Uusi lähtöaika?", otsikko) != IDYES) continue;
      }
    } else {
      // The first quartet start belongs to lanes 1 and 2, the second to lanes 3 and up. Those
      // already started are passed over without a question here, whereas the pair start asks about
      // each.
      const bool radalla = laji == Lahto::Ensimmainen ? (k->Lane == 1 || k->Lane == 2) : k->Lane >= 3;
      if (!radalla || lahtenyt) continue;
    }
    Aseta_Lahtoaika(karsina, aika, 1, 1, 1);
    ++muutettu;
  }
  char viesti[64];
  std::snprintf(viesti, sizeof viesti, "%d lähtöaikaa muutettu", muutettu);
  Tila(d, viesti);
  Aseta_Kierros(d, 1);
  Paivita(d);
  if (laji == Lahto::Jalkimmainen)
    Maalaa_Start(d, RK_KELTAINEN, "Second OK");
  else
    Maalaa_Start(d, RK_KELTAINEN, "Next");
}

void Lahtoimpulssi(HWND d, char kanava, std::int32_t aika) {
  // An impulse counts only while the box is ticked and the channel is a start gate; otherwise the
  // field keeps its old time.
  if (!Valittu(d, RK_LAHDOT_TULEVAT) || !On_Lahtoportti(kanava)) return;
  SetDlgItemText(d, RK_LAHTOAIKA, Lahtohetken_Teksti(aika).c_str());
  Maalaa_Start(d, RK_SYAANI, "Second");
  // Automatic acceptance goes by the pair rule, so a group of more than two brings up the size
  // question first. While another question is open the time just stays in the field for the
  // operator.
  if (Valittu(d, RK_HETI) && kysymyksia_auki == 0) Hyvaksy_Lahto(d, Lahto::Pari);
}

void Anna_Kierrosaika(HWND d);

// A lap time waiting in the list: the hours always in two digits, so that the
// list sorted by text keeps the times in order.
void Lisaa_Kierrosaika(HWND d, std::int32_t aika) {
  const std::int32_t t = std::max<std::int32_t>(aika, 0);
  char teksti[32];
  // 36005250 becomes "10.00.05,250". A negative time is shown as zero, but the item data below
  // keeps the real value, which Anna_Kierrosaika then refuses.
  std::snprintf(teksti, sizeof teksti, "%02d.%02d.%02d,%03d", t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000);
  const LRESULT i = SendDlgItemMessage(d, RK_AJAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i < 0) return;
  SendDlgItemMessage(d, RK_AJAT, LB_SETITEMDATA, static_cast<WPARAM>(i), aika);
  // The newest time is selected so that an immediate Anna_Kierrosaika takes this one and not an
  // older time still waiting.
  SendDlgItemMessage(d, RK_AJAT, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  if (Valittu(d, RK_HETI) && kysymyksia_auki == 0 && Valittu_Kilpailija(d) >= 0) Anna_Kierrosaika(d);
}

void Anna_Kierrosaika(HWND d) {
  LRESULT i = SendDlgItemMessage(d, RK_AJAT, LB_GETCURSEL, 0, 0);
  if (i < 0) {
    // Without a selection a lone waiting time is taken as meant; with none or several the operator
    // has to choose.
    if (SendDlgItemMessage(d, RK_AJAT, LB_GETCOUNT, 0, 0) != 1) {
      Tila(d, "Kierrosaika pitää valita");
      return;
    }
    i = 0;
    SendDlgItemMessage(d, RK_AJAT, LB_SETCURSEL, 0, 0);
  }
  const auto aika = static_cast<std::int32_t>(SendDlgItemMessage(d, RK_AJAT, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  if (aika < 1) {
    Tila(d, "Tyhjä aika ei kelpaa");
    return;
  }
  const int karsina = Valittu_Kilpailija(d);
  if (karsina == -2) {
    Tila(d, "Urheilija pitää olla valittuna");
    return;
  }
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kaytossa(k->ClassID)) {
    Tila(d, "Kilpailijan tiedoissa vakava virhe");
    return;
  }
  int tulos = 0;
  {
    const Kysymys_Auki auki;  // the recording may ask
    tulos = Kirjaa_Kierrosaika(karsina, aika, EI_PORTTIA, sarjat[k->ClassID].TotalLaps, d);
  }
  // The change counter moves only when a time was recorded. The two outcomes where an earlier time
  // stands still use up the waiting time, while an unknown outcome returns early and leaves it in
  // the list.
  switch (tulos) {
    case TLAJI_MAALIAIKA:
      ++muutoslaskuri;
      Tila(d, "Kierrokset tuli täyteen, ajasta tuli loppuaika");
      break;
    case TLAJI_KIERROSAIKA:
      ++muutoslaskuri;
      break;
    case TLAJI_VANHA_MAALIAIKA_PAREMPI:
    case TLAJI_OLI_JO_AIKA:
      break;
    default:
      Tila(d, "Urheilijaa ei ole");
      return;
  }
  // A question on the way lets other lap times in, moving the rows: the row
  // removed is the one holding the time used.
  const int n = static_cast<int>(SendDlgItemMessage(d, RK_AJAT, LB_GETCOUNT, 0, 0));
  for (int rivi = 0; rivi < n; ++rivi) {
    if (static_cast<std::int32_t>(SendDlgItemMessage(d, RK_AJAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0)) == aika) {
      SendDlgItemMessage(d, RK_AJAT, LB_DELETESTRING, static_cast<WPARAM>(rivi), 0);
      break;
    }
  }
  Paivita(d);
}

void Poista_Kierrosaika(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, RK_AJAT, LB_GETCURSEL, 0, 0);
  if (i < 0) {
    Tila(d, "Kierrosaika pitää valita");
    return;
  }
  SendDlgItemMessage(d, RK_AJAT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

void Kilpailija_Valittu(HWND d) {
  const Kilpailija* k = Kilpailija_Paikassa(Valittu_Kilpailija(d));
  // The running time follows the competitor selected: choosing someone from a quartet's second
  // start shows the time since that start. One who has finished, or has no real start, leaves the
  // clock as it was.
  if (k != nullptr && (k->Flags & TILA_TODELLINEN_LAHTOAIKA) && k->Finishtime == 0)
    ryhmalahdon_aika = static_cast<std::int32_t>(k->Starttime);
}

void Avaa_Kortti(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  // Looked up again because the card may have changed the competitor while it was open. The pair
  // is then fetched by the number now stored, or by the field if the competitor is gone or has no
  // pair.
  k = Kilpailija_Paikassa(karsina);
  Hae(d, k != nullptr ? k->Pair : 0);
}

// Clears a false start: result, start and laps. The pair number stays, so
// that the pair can be fetched and started again.
void Peru_Lahto(int karsina, bool kierrokset) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  // Saved and put back around Nollaa_Tulos so that the pair number survives the clearing.
  const std::uint16_t pari = k->Pair;
  Nollaa_Tulos(karsina);
  k->Pair = pari;
  Aseta_Lahtoaika(karsina, 0, 1, 0, 0);
  Poista_Aikatietueet(karsina, 0, AT_KIERROS);
  // Laps left counted would make the next start's laps fill too early.
  if (kierrokset) k->Rounds = 0;
}

void Vilppi(HWND d) {
  // The group as it was when the false start was called.
  const Lahtoryhma ryhma = lahtoryhma;
  const int maara = std::min<int>(ryhma.maara, RYHMAN_PAIKKOJA);
  int lahteneet = 0;
  for (int paikka = 0; paikka < maara; ++paikka) {
    const Kilpailija* k = Kilpailija_Paikassa(ryhma.paikat[paikka]);
    // Competitors marked TILA_DNS or TILA_NPS are not counted as started, even if the flag of a
    // real start is set.
    if (k != nullptr && (k->Flags & TILA_TODELLINEN_LAHTOAIKA) && !(k->Flags & (TILA_DNS | TILA_NPS))) ++lahteneet;
  }
  if (lahteneet == 0) {
    Tila(d, "Ei toteutuneita lähtöjä");
    return;
  }
  // Which lanes the false start concerns: 0 all, 1 lanes 1 and 2, 3 lanes 3 and up.
  int radat = 0;
  // Which start was false is judged from how many have started. In a group of four, four started
  // means the second start and clears lanes 3 and up; two started means the first and clears lanes
  // 1 and 2. A pair is cleared only if both have started; with one of two the operator is sent to
  // the rows.
  if (maara <= 2 && lahteneet == maara) {
    if (Kysy(d, "Perutaanko?", "Parilähtö oli vilppilähtö") != IDYES) {
      Tila(d, "Ei peruttu parilähtöä");
      return;
    }
  } else if (maara > 2 && lahteneet == maara) {
    if (Kysy(d, "Perutaanko?", "Kvartetin jälkimmäinen lähtö oli vilppilähtö") != IDYES) {
      Tila(d, "Ei peruttu jälkilähtöä");
      return;
    }
    radat = 3;
  } else if (maara > 2) {
    if (Kysy(d, "Perutaanko?", "Kvartetin ensimmäinen lähtö oli vilppilähtö") != IDYES) {
      Tila(d, "Ei peruttu ensilähtöä");
      return;
    }
    radat = 1;
  } else {
    Tila(d, "Peru lähtö klikkaamalla urheilijarivejä");
    return;
  }
  int nollattu = 0;
  for (int paikka = 0; paikka < maara; ++paikka) {
    const int karsina = ryhma.paikat[paikka];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || !(k->Flags & TILA_TODELLINEN_LAHTOAIKA) || k->Starttime == 0) continue;
    if (radat == 1 && k->Lane != 1 && k->Lane != 2) continue;
    if (radat == 3 && k->Lane < 3) continue;
    Peru_Lahto(karsina, true);
    ++nollattu;
  }
  char viesti[64];
  std::snprintf(viesti, sizeof viesti, "%d lähtöaikaa nollattu", nollattu);
  // The list is refreshed first, because Paivita may write its own status and would cover the
  // count.
  Paivita(d);
  Tila(d, viesti);
}

// Lets the window ignore lap notices about competitors outside the group shown.
bool Ryhmassa(int karsina) {
  for (int paikka = 0; paikka < lahtoryhma.maara && paikka < RYHMAN_PAIKKOJA; ++paikka)
    if (lahtoryhma.paikat[paikka] == karsina) return true;
  return false;
}

void Vierita(HWND d, WORD pyynto, int kohta) {
  int kierros = Ensimmainen_Kierros(d);
  // A page moves one lap, the same as an arrow. Other requests, such as SB_ENDSCROLL, change
  // nothing and cause no redraw.
  switch (pyynto) {
    case SB_LINEUP:
    case SB_PAGEUP: --kierros; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ++kierros; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: kierros = kohta; break;
    default: return;
  }
  Aseta_Kierros(d, std::clamp(kierros, 1, std::max<int>(1, lahtoryhma.kierroksia)));
  Paivita(d);
}

void Avaa(HWND d, int sarja) {
  if (Sarjojen_Maara() < 1 || sarja > Sarjojen_Maara()) {
    // Posted, not sent, so that the window is closed only after WM_INITDIALOG has returned.
    PostMessage(d, WM_CLOSE, 0, 0);
    return;
  }
  ratakierrosikkuna = d;
  laatikko = Laatikko{};
  // The laps stand in columns after the name.
  const int sarakkeet[] = {160, 212, 264, 316};
  SendDlgItemMessage(d, RK_LISTA, LB_SETTABSTOPS, std::size(sarakkeet), reinterpret_cast<LPARAM>(sarakkeet));
  CheckDlgButton(d, RK_KIERROSAJAT, ratakierrokset_nopeuksina ? BST_UNCHECKED : BST_CHECKED);
  // These hot keys are system-wide and work while another window has the focus, so Lopeta must
  // release them.
  RegisterHotKey(d, RK_ALT_H, MOD_ALT, 'H');
  RegisterHotKey(d, RK_ALT_P, MOD_ALT, 'P');
  RegisterHotKey(d, RK_ALT_N, MOD_ALT, 'N');
  Tayta_Sarjavalinta(GetDlgItem(d, RK_SARJA), sarja, 0, nullptr);
  // The group is fetched again from the pair kept; the slots are emptied.
  const std::uint16_t pari = lahtoryhma.pari;
  Tyhjenna_Lahtoryhma();
  lahtoryhma.pari = pari;
  Aseta_Vierityspalkki(d);
  Aseta_Kierros(d, 1);
  if (pari == 0) {
    // With no pair kept, the lowest pair number of the class is only suggested; nothing is fetched
    // until the operator asks.
    SetDlgItemInt(d, RK_PARI, static_cast<UINT>(Anna_Pienin_Parinumero(sarja)), FALSE);
    Valmius(d);
  } else {
    if (Hae_Parin_Kilpailijat(pari) < 0) {
      Tila(d, "Liian monta kilpailijaa samalla parinumerolla");
      return;
    }
    SetDlgItemInt(d, RK_PARI, pari, FALSE);
  }
  // When the whole group has already started the window opens waiting for laps, otherwise for the
  // start shot.
  const bool lahteneet = lahtoryhma.kaikki_lahteneet != 0;
  Lahdot_Tulevat(d, !lahteneet);
  Kierrokset_Tulevat(d, lahteneet);
  if (pari != 0) {
    Nayta_Kierrosmaara(d);
    Paivita(d);
  }
}

// Run from WM_DESTROY, so every way of closing passes here. The shared handles are cleared only
// where they still name this window, or impulses would go on to a window that no longer exists.
void Lopeta(HWND d) {
  UnregisterHotKey(d, RK_ALT_H);
  UnregisterHotKey(d, RK_ALT_P);
  UnregisterHotKey(d, RK_ALT_N);
  Pysayta_Kello(d);
  if (ratakierrosikkuna == d) ratakierrosikkuna = nullptr;
  if (lahtoikkuna == d) lahtoikkuna = nullptr;
  if (kierrosikkuna == d) kierrosikkuna = nullptr;
}

}  // namespace

INT_PTR DlgPariluistelu(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d, static_cast<int>(lParam)); return TRUE;
    case WM_CLOSE: DestroyWindow(d); return TRUE;
    case WM_DESTROY: Lopeta(d); return FALSE;
    case WM_TIMER:
      if (wParam == RK_KELLO) Nayta_Kulunut(d);
      return TRUE;
    case WM_HOTKEY:
      if (wParam == RK_ALT_H) Hae(d, 0);
      else if (wParam == RK_ALT_P) Paivita(d);
      else if (wParam == RK_ALT_N) Lisaa_Kierrosaika(d, Lue_Kisakello('@'));
      return TRUE;
    // The high word is signed and 16 bits wide, and Vierita uses it only for the thumb requests.
    case WM_VSCROLL: Vierita(d, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return TRUE;
    case WM_DRAWITEM: {
      const auto* piirto = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (piirto == nullptr || piirto->CtlType != ODT_BUTTON || piirto->CtlID != RK_START) return FALSE;
      Maalaa_Varilaatikko(piirto->hDC, piirto->rcItem, laatikko.vari, laatikko.teksti, 1);
      return TRUE;
    }
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  switch (id) {
    case RK_LISTA:
      if (ilmoitus == LBN_SELCHANGE) Kilpailija_Valittu(d);
      else if (ilmoitus == LBN_DBLCLK) Avaa_Kortti(d);
      return TRUE;
    case RK_SARJA:
      if (ilmoitus == CBN_SELCHANGE) {
        const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, RK_SARJA));
        // Choosing a class only writes its lowest pair number into the field; the group shown
        // changes at the next fetch.
        if (sarja >= 0) SetDlgItemInt(d, RK_PARI, static_cast<UINT>(Anna_Pienin_Parinumero(sarja)), FALSE);
      }
      return TRUE;
    case RK_KIERROS:
      // A lap typed moves the bar too, so that its arrows go on from there.
      if (ilmoitus == EN_CHANGE) SetScrollPos(GetDlgItem(d, RK_VIERITYS), SB_CTL, Ensimmainen_Kierros(d), TRUE);
      return TRUE;
    case RK_SEURAAVA: Seuraava(d); return TRUE;
    case RK_HAE: Hae(d, 0); return TRUE;
    case RK_PAIVITA:
    case RK_KIERROSAJAT: Paivita(d); return TRUE;
    case RATAKIERROS_ILMOITUS:
      if (Ryhmassa(static_cast<int>(lParam))) Paivita(d);
      return TRUE;
    case RK_LEIMAA: Lisaa_Kierrosaika(d, Lue_Kisakello('@')); return TRUE;
    case KIERROSIKKUNAN_AIKA: Lisaa_Kierrosaika(d, static_cast<std::int32_t>(lParam)); return TRUE;
    // The impulse carries the channel in the low byte of the high word and the time in lParam.
    case LAHTOIMPULSSI: Lahtoimpulssi(d, static_cast<char>(ilmoitus & 0xFF), static_cast<std::int32_t>(lParam)); return TRUE;
    case RK_ANNA: Anna_Kierrosaika(d); return TRUE;
    case RK_POISTA: Poista_Kierrosaika(d); return TRUE;
    case RK_TYHJAA: SendDlgItemMessage(d, RK_AJAT, LB_RESETCONTENT, 0, 0); return TRUE;
    case RK_START:
      // The button only stamps the time into the field; the start is given to the group by one of
      // the three accept buttons.
      SetDlgItemText(d, RK_LAHTOAIKA, Lahtohetken_Teksti(Lue_Kisakello('@')).c_str());
      Maalaa_Start(d, RK_KELTAINEN, "Start OK");
      return TRUE;
    case RK_PARILAHTO: Hyvaksy_Lahto(d, Lahto::Pari); return TRUE;
    case RK_KVARTETTI_1: Hyvaksy_Lahto(d, Lahto::Ensimmainen); return TRUE;
    case RK_KVARTETTI_2: Hyvaksy_Lahto(d, Lahto::Jalkimmainen); return TRUE;
    case RK_VALMIUS: Valmius(d); return TRUE;
    case RK_VILPPI: Vilppi(d); return TRUE;
    case RK_LAHDOT_TULEVAT: Lahdot_Tulevat(d, Valittu(d, RK_LAHDOT_TULEVAT)); return TRUE;
    case RK_KIERROKSET_TULEVAT: Kierrokset_Tulevat(d, Valittu(d, RK_KIERROKSET_TULEVAT)); return TRUE;
    case RK_VALMIS: {
      const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, RK_SARJA));
      // Closing this way keeps the class chosen for the next opening, whereas IDCANCEL leaves the
      // one Paivita stored last.
      if (sarja >= 0) ratakierrosten_sarja = sarja;
      DestroyWindow(d);
      return TRUE;
    }
    case IDCANCEL: DestroyWindow(d); return TRUE;
    default: return FALSE;
  }
}

LRESULT CmdRatakierrosseuranta(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  // The command works as a switch: with the window open it closes it. A nonzero lParam only closes
  // and never opens.
  if (IsWindow(ratakierrosikkuna)) {
    DestroyWindow(ratakierrosikkuna);
    ratakierrosikkuna = nullptr;
    return 0;
  }
  if (lParam != 0) return 0;
  const int sarja = ratakierrosten_sarja;
  if (Sarjojen_Maara() < 1 || sarja > Sarjojen_Maara()) return 0;
  HWND d = CreateDialogParam(GetModuleHandle(nullptr), "PARILUISTELU", ikkuna != nullptr ? ikkuna : paaikkuna,
                             DlgPariluistelu, sarja);
  if (d != nullptr) ShowWindow(d, SW_SHOW);
  return 0;
}
