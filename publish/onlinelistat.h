// Online lists: six slots whose result pages the timer has regenerated in the
// background when the race has changed, then copied over their targets and
// run through a command or uploaded by FTP.
//
// A slot's worker thread never reads race data itself: it asks the main
// window (VIESTI_ONLINESIVU, sent and waited for) to write the page into a
// temporary file on the user-interface thread, where race data are changed,
// and does the slow rest (copy, command, upload) on its own.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/types.h"

constexpr int ONLINELISTOJA = 6;

// A value that the worker and the user-interface thread both touch; a copy
// of the holder takes the value.
template <class T>
class Jaettu {
 public:
  Jaettu(T arvo = T{}) : arvo_(arvo) {}
  Jaettu(const Jaettu& toinen) : arvo_(toinen.arvo_.load()) {}
  Jaettu& operator=(const Jaettu& toinen) {
    arvo_.store(toinen.arvo_.load());
    return *this;
  }
  Jaettu& operator=(T arvo) {
    arvo_.store(arvo);
    return *this;
  }
  operator T() const { return arvo_.load(); }

 private:
  std::atomic<T> arvo_;
};

struct Onlinelista {
  int vali;  // seconds
  int laskuri;
  bool aktiivinen;
  Jaettu<bool> kaynnissa;  // the worker's first act sets it, its last clears it
  Jaettu<int> vaihe;       // how far the worker got (0 idle .. 900 finished)
  HANDLE saie;             // the worker, null when none; the UI thread's alone
  long long viimeisin_laskuri;  // change count at the last run; -1 = never
  bool jatkuva, ulkopuoliset, keskeneraiset, ryhma, dns, kaikki;
  // The operator cancelled the run: the worker stops before its next step.
  Jaettu<bool> keskeyta;
  // The slot's page is made with the built-in layout and that is logged;
  // logged again only after a layout of its own has been used (UI thread).
  bool oletusmalli_kirjattu;
};
extern Onlinelista onlinelistat[ONLINELISTOJA];
// Selection option of the output dialogs.
extern int tulosteiden_valinta;

// The worker's request to write a slot's page (wParam the slot, lParam the
// request, which only the worker and this message know).
constexpr UINT VIESTI_ONLINESIVU = WM_APP + 156;

// A worker's change of its slot's light (wParam the slot, lParam the state),
// made on the user-interface thread: a light freed since, as the slot was
// ended, stays off.
constexpr UINT VIESTI_ONLINEVALO = WM_APP + 157;
LRESULT MsgOnlineValo(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);

// WM_APP + 128 (wParam the slot): starts the slot's worker unless one still
// runs. 0, or -1 when none was started because of the running one or the
// thread could not be made.
LRESULT MsgOnlineLista(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// VIESTI_ONLINESIVU: writes the page of the request into a temporary file.
LRESULT MsgOnlineSivu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The worker of a slot (param: the slot number). Ends with 0.
DWORD Online_Lista_saie(void* param);
// At shutdown, on the user-interface thread: every worker is asked to stop
// and waited for, its page requests served meanwhile, for about 30 s in all.
// A worker still in a long command or upload then is left to the program's end.
void Pysayta_Onlinelistat();

struct Rivimalli;
// The relay standings rows of the class after leg osuus from the ranked team
// list (jarjestys, maara entries): teams in the results first, then those
// outside the competition and the other statuses; equal totals share a place
// (1, 1, 3). A team without a result on every leg up to osuus has no total;
// with the slot's not-ready flag those follow without a place. The rows
// written; 0 for a relay of more than 20 legs or when a team's members
// cannot be gathered. The rows come from Kirjoita_Joukkueen_Osuusrivi.
int Kirjoita_Osuustilanne_Online(int lista, int tiedosto, int sarja, const std::int16_t* jarjestys, int maara,
                                 int osuus, const Rivimalli* malli);

// Starts the command line without a shell (its words are the program and its
// arguments; see platform/process.h), shown or hidden. With odota it waits
// for the end and returns 0; without, the process handle for the caller to
// close. A failed start shows the system's text under "CreateProcess failed"
// (through the main window from any thread) and returns INVALID_HANDLE_VALUE.
HANDLE Kaynnista_Ohjelma(const char* komentorivi, int nayta, int odota);
