// Programming an external start clock (Hego, Emit ESD or ALGE ASC) over a
// device port: the dialog LAHTOKELLO connects the clock, sets its time and
// alarms, sends free commands, builds a queue list of start times from the
// start lists or by hand, writes it to a text file and sends it to the clock
// on a transfer thread (devices/ulkoiset_lahtokellot.h).
#pragma once
#include "platform/types.h"

// Controls of LAHTOKELLO.
constexpr int LKO_TILA = 123;            // status line
constexpr int LKO_KOMENTO = 124;         // a free command for the clock
constexpr int LKO_ASETUSAIKA = 902;      // "Asetettava aika"
constexpr int LKO_SIIRTOJONO = 904;      // "Siirrettävä lähtöjono" (0 every queue)
constexpr int LKO_JONOJA = 905;          // "Jonojen määrä"
constexpr int LKO_W_KENTTA = 906;        // the Emit clock's W field
constexpr int LKO_RIVEJA = 907;          // rows of the queue list
constexpr int LKO_NUMERO = 1100;         // bib of the next row added by hand
constexpr int LKO_LISAYSAIKA = 1131;     // start time of the next row added by hand
constexpr int LKO_RIVIMAARA = 1197;      // "Rivimäärä" of the message log
constexpr int LKO_SANOMAT = 1428;        // log the lines sent
constexpr int LKO_KUITTAUKSET = 1429;    // log the replies
constexpr int LKO_VIIMEINEN_AIKA = 2200;
constexpr int LKO_LAHTOVALI = 2201;
constexpr int LKO_HEGO2005 = 3201;       // model radio buttons
constexpr int LKO_HEGOVANHA = 3202;
constexpr int LKO_EMIT = 3203;
constexpr int LKO_ALGE = 3204;
constexpr int LKO_HALYTYS = 3210;        // "Hälytystapa"
constexpr int LKO_KORKEA = 3211;         // "Ääni (korkea)"
constexpr int LKO_MATALA = 3212;         // "Ääni (matala)"
constexpr int LKO_KORJAUS = 3213;        // "Kellon korjauskerroin"
constexpr int LKO_HALYTYS_OTSIKKO = 3220;
constexpr int LKO_KORKEA_OTSIKKO = 3221;
constexpr int LKO_MATALA_OTSIKKO = 3222;
constexpr int LKO_KORJAUS_OTSIKKO = 3223;
constexpr int LKO_VAROITUS10 = 3214;     // "10s varoitus päällä"
constexpr int LKO_PUOLIPISTE = 3215;     // "Puolipiste mukaan (ESD2)"
constexpr int LKO_EROTUKSENA = 3216;     // "Erotuksena"
constexpr int LKO_PRG9 = 3217;           // "Prg 9"
constexpr int LKO_SARJAN_EKA = 3218;     // "Sarjan eka 1. kellojonoon"
constexpr int LKO_EI_SAMOJA = 3219;      // "Ei samoja aikoja (yksi sarja)"
constexpr int LKO_EI_POISJAANEITA = 3224;
constexpr int LKO_EKA_SARJA = 3230;
constexpr int LKO_VIIMEINEN_SARJA = 3231;
constexpr int LKO_JONOLISTA = 3240;
constexpr int LKO_LOKI = 3241;
// Commands (buttons and menu items).
constexpr int LKO_YHDISTA = 3260;
constexpr int LKO_KATKAISE = 3261;
constexpr int LKO_RESETOI = 3262;
constexpr int LKO_SAATOARVOT = 3263;
constexpr int LKO_LAHETA_KOMENTO = 3264;
constexpr int LKO_PC_AIKA = 3265;
constexpr int LKO_ASETA_AIKA = 3266;
constexpr int LKO_UUSI_PC_AIKA = 3267;
constexpr int LKO_POIMI = 3268;
constexpr int LKO_LASKE_JONOT = 3269;
constexpr int LKO_LISAA = 3270;
constexpr int LKO_GENEROI = 3271;
constexpr int LKO_MONISTA = 3272;
constexpr int LKO_POISTA = 3273;
constexpr int LKO_TYHJAA_JONOLISTA = 3274;
constexpr int LKO_TYHJAA_LOKI = 3275;
constexpr int LKO_TIEDOSTOON = 3276;
constexpr int LKO_SIIRRA = 3277;
// The poll timer.
constexpr UINT_PTR LKO_KYSELYAJASTIN = 3890;

// The template LAHTOKELLO and its menu STARTKLOCKA.
void Rekisteroi_Lahtokellon_Ohjelmointidialogi();

// Menu command 1116 (CmdOhjelmoiLahtokello, frame/komennot.h) runs LAHTOKELLO
// modal over the main window.
INT_PTR DlgLahtokellonOhjelmointi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// A row of the message log: kinds 0 and 2 only with "Sanomat", 3 only with
// "Kuittaukset", others always; inserted first and selected; the oldest rows
// go while the count is at least "Rivimäärä". The rows left.
int Kirjaa_Kelloviesti(HWND dialogi, const char* teksti, int laji);
// 455, 453 or 456 by the model radio button, else 454.
int Valittu_Kellomalli(HWND dialogi);
// Checks the model's radio button (-1: the one checked) and shows the
// model's fields. The model.
int Nayta_Kellomallin_Kentat(HWND dialogi, int malli);
// Adds the class's starters to the queue list; the last queue.
int Poimi_Sarjan_Lahtoajat(HWND dialogi, HWND lista, int sarja, int jonoja, bool ei_samoja, bool ei_poisjaaneita);
// Gives every row the next queue (1 after the last), from ensimmainen; with
// uudelleen a new class starts at 1. A competitor's Lane follows its queue
// and is sent as a changed field. The next queue.
int Laske_Jonot_Uudelleen(HWND dialogi, HWND lista, int jonoja, int ensimmainen, bool uudelleen);
// Writes the queue list for the selected model to the file; the lines
// written (an ALGE header included), -1 when the file could not be written.
int Kirjoita_Lahtoajat_Tiedostoon(HWND dialogi, const char* tiedosto);
// An Emit clock's reply line: the W field of an information line, a log row
// for any other, "<ETX>" for an empty one.
void Nayta_Kellon_Vastaus(HWND dialogi, const char* rivi);
