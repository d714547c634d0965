// Dialog templates WEB_SERVICE and WEB_SERVICE_EMIT: the readers of the two
// web services with their time window, channel and poll interval.
#include <iterator>

#include "frame/nettipalvelulukijat.h"
#include "platform/dialog.h"

namespace {

// Lays out two windows for choosing the readers of a web service and registers both. A macro
// produces the controls they share, with the same NPL_ ids and positions, and each table then
// appends its own controls for processing order and extras. Code serving both windows can use the
// shared ids, but it must allow for controls that exist in one window only or have a different
// class in each.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
// For a list that is only looked at: no tab stop and no LBS_NOTIFY, with tab characters in the row
// text forming the columns.
constexpr DWORD RIVIT = DWORD{WS_VSCROLL} | WS_BORDER | LBS_USETABSTOPS;

// The arguments are the texts that differ and the height of the list on the right. The text for
// removing an active reader comes before the one for a known number, although the controls stand
// in the opposite order; swapping them would put the labels on the wrong buttons. Parameters
// replace whole tokens only, so KANAVA does not touch NPL_KANAVA. The expansion ends in a comma,
// so the controls that follow a call must start without one. NPL_TILA is a label with its own id,
// so that the program can change its text.
#define LUKIJAKENTAT(LISAA, KANAVA, POISTA_AKTIIVINEN, POISTA_TUNNETTU, SULJE, RIVIEN_KORKEUS)                         \
  {STAATTINEN, Ctl::Static, "Web-palvelun osoite", 7, 9, 80, 10, 0},                                     \
      {NPL_OSOITE, Ctl::Edit, "", 90, 7, 200, 13, KENTTA, 63},                                           \
      {NPL_KYSELY, Ctl::Edit, "", 7, 24, 283, 13, KENTTA, 250},                                          \
      {STAATTINEN, Ctl::Static, "Kyselyväli ms.", 7, 43, 60, 10, 0},                                     \
      {NPL_KYSELYVALI, Ctl::Edit, "", 70, 41, 40, 13, NUMERO, 6},                                        \
      {STAATTINEN, Ctl::Static, "Kisan pitopäivä:", 120, 43, 60, 10, 0},                                 \
      {NPL_PAIVA, Ctl::Edit, "", 182, 41, 50, 13, KENTTA, 10},                                           \
      {STAATTINEN, Ctl::Static, "Aikaisin", 7, 60, 40, 10, 0},                                           \
      {NPL_AIKAISIN, Ctl::Edit, "", 50, 58, 50, 13, KENTTA, 10},                                         \
      {STAATTINEN, Ctl::Static, "Viimeisin", 110, 60, 40, 10, 0},                                        \
      {NPL_MYOHAISIN, Ctl::Edit, "", 152, 58, 50, 13, KENTTA, 10},                                       \
      {STAATTINEN, Ctl::Static, "Aikakanava", 7, 77, 40, 10, 0},                                         \
      {NPL_KANAVA, Ctl::Edit, "", 50, 75, 20, 13, KENTTA, 15},                                           \
      {NPL_VAKIOKANAVA, Ctl::CheckBox, KANAVA, 80, 76, 210, 12, VALINTA},                                  \
      {STAATTINEN, Ctl::Static, "StationAlias", 7, 94, 40, 10, 0},                                       \
      {NPL_TUNNUS, Ctl::Edit, "", 50, 92, 60, 13, KENTTA, 12},                                           \
      {STAATTINEN, Ctl::Static, "Nro", 115, 94, 16, 10, 0},                                              \
      {NPL_NUMERO, Ctl::Edit, "", 132, 92, 40, 13, NUMERO, 9},                                           \
      {STAATTINEN, Ctl::Static, "Aika", 178, 94, 20, 10, 0},                                             \
      {NPL_AIKA, Ctl::Edit, "", 200, 92, 50, 13, KENTTA, 10},                                            \
      {NPL_LISAA, Ctl::Button, LISAA, 7, 110, 110, 14, NAPPI},                                           \
      {NPL_TESTIKERUU, Ctl::CheckBox, "Testikeruu", 125, 111, 60, 12, VALINTA},                            \
      {STAATTINEN, Ctl::Static, "Joskus käytössä olleita lukijanumeroita", 7, 130, 140, 10, 0},          \
      {NPL_TUNNETUT, Ctl::ListBox, "", 7, 142, 140, 90, LISTA},                                          \
      {NPL_POISTA_TUNNETTU, Ctl::Button, POISTA_TUNNETTU, 7, 236, 140, 14, NAPPI},                       \
      {STAATTINEN, Ctl::Static, "Lukijat", 155, 130, 135, 10, 0},                                        \
      {NPL_AKTIIVISET, Ctl::ListBox, "", 155, 142, 135, 90, LISTA},                                      \
      {NPL_POISTA_AKTIIVINEN, Ctl::Button, POISTA_AKTIIVINEN, 155, 236, 135, 14, NAPPI},                 \
      {NPL_STOPPAA, Ctl::Button, "&Stoppaa", 7, 256, 60, 14, NAPPI},                                     \
      {NPL_SULJE, Ctl::Button, SULJE, 75, 256, 215, 14, NAPPI},                                          \
      {NPL_KAYNNISTA, Ctl::Button, "&Käynnistä tapahtumien haku", 7, 276, 110, 14, NAPPI},             \
      {NPL_TILA, Ctl::Static, "", 7, 296, 486, 10, 0},                                           \
      {NPL_RIVIT, Ctl::ListBox, "", 297, 7, 196, RIVIEN_KORKEUS, RIVIT},

// Height 283 takes the list from y = 7 to 290, just above the status line at 296. The two order
// controls are push buttons here: each click is a single command, and the button keeps no state
// that could be read later.
const DlgControl chronotrack_kentat[] = {LUKIJAKENTAT(
    "&Lisää kisaan", "Käytä tätä aikakanavaa, ei IP:stä laskettua", "Poista valittu", "Poista valittu",
    "&Sulje, tapahtumien haku jatkuu, jos se oli aloitettu", 283)
    {NPL_AIKAJARJESTYS, Ctl::Button, "&Aikajärjestykseen", 125, 276, 80, 14, NAPPI},
    {NPL_SAAPUMISJARJESTYS, Ctl::Button, "&Ei synkronointia", 210, 276, 80, 14, NAPPI}};
// Height 228 ends the list at y = 235, which frees the space from 240 down for the time
// difference, the start time and the script button. The two order ids belong to radio buttons
// here, so the choice stays readable as a checked state. WS_GROUP on the first ties the pair
// together. The text calls time order the default, but the table checks neither button, so the
// dialog's code has to do that.
const DlgControl emit_kentat[] = {LUKIJAKENTAT("&Lisää tämä lukija kisaan", "Käytä tätä aikakanavaa, ei POSTCODEa",
                                               "Poista valittu lukija", "Poista valittu numero",
                                               "&Sulje, aloitettu tapahtumien haku jatkuu.", 228)
                                  {STAATTINEN, Ctl::Static, "Web-palvelun aikaero:", 297, 242, 90, 10, 0},
                                  {NPL_AIKAERO, Ctl::Edit, "", 390, 240, 60, 13, KENTTA, 15},
                                  {STAATTINEN, Ctl::Static, "Haku alkaen klo", 297, 259, 90, 10, 0},
                                  {NPL_ALKUAIKA, Ctl::Edit, "", 390, 257, 60, 13, KENTTA, 10},
                                  {NPL_SKRIPTI, Ctl::Button, "&Näytä skripti", 297, 276, 80, 14, NAPPI},
                                  {NPL_AIKAJARJESTYS, Ctl::Radio, "Käsitellään aikajärjestyksessä, oletus", 125, 272,
                                   165, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
                                  {NPL_SAAPUMISJARJESTYS, Ctl::Radio, "Järjestyksen ei väliä, poikkeus", 125, 283, 165,
                                   10, DWORD{BS_AUTORADIOBUTTON}}};
#undef LUKIJAKENTAT

// Both windows are 500 x 312 units, because the shared controls already reach x = 493 and y = 306;
// moving a control in the macro affects both sizes.
const DlgTemplate chronotrack = {"WEB_SERVICE", "(110) Nettipalvelussa käytettävät lukijat", 0, 0, 500, 312, TYYLI,
                                 chronotrack_kentat, static_cast<int>(std::size(chronotrack_kentat))};
const DlgTemplate emit = {"WEB_SERVICE_EMIT", "(124) EMIT-palvelussa käytettävät lukijat", 0, 0, 500, 312, TYYLI,
                          emit_kentat, static_cast<int>(std::size(emit_kentat))};

}  // namespace

// Both templates are registered in one call, and they are told apart by the names WEB_SERVICE and
// WEB_SERVICE_EMIT.
void Rekisteroi_Nettipalvelulukijoiden_Dialogit() {
  RegisterDialogTemplate(&chronotrack);
  RegisterDialogTemplate(&emit);
}
