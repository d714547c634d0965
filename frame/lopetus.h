// Shutdown of the program and the saves made when the system ends.
#pragma once
#include "platform/types.h"

// The close: every confirmation first, then devices, windows and links in order.
LRESULT MsgSuljeOhjelma(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIkkunaTuhottu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The system ends the session: the recovery save.
LRESULT MsgIstuntoPaattyy(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);

// Questions of the close, in the order they are asked (caption "Varmistus").
inline constexpr char KYSYMYS_MUUTOKSET[] = "Muutokset jätetään tallentamatta?";
inline constexpr char KYSYMYS_VARMA[] = "Oletko aivan varma";
inline constexpr char KYSYMYS_RUUDUN_AJAT[] = "Ruudun ajat saavat hävitä?";
inline constexpr char KYSYMYS_LAITTEET[] = "Yhteys laitteisiin saa katketa?";

// Sets the shutdown event and waits until every device reader has ended and
// its port is closed; the race tables may be freed after it.
void Pysayta_Tyosaikeet();

// A hardware fault: logged, and the race written to the recovery save
// (without questions) before the program ends. A save still running after
// the guard's seconds (20 unless set otherwise) is cut short by SIGALRM, so
// a hang cannot keep the crashed program alive.
void Laitteistovirhe(int signaali);
void Aseta_Laitteistovirheen_Vahti(unsigned sekunnit);
