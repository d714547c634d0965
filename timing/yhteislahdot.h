// Mass starts of classes and relay teams.
#pragma once
#include <cstdint>

// Gives the class a mass start at the time of day (ms): the class's first
// start and race date, then every member's start as a realised start (a
// combined class by its member set; relay teams and first-leg runners through
// Aseta_Viestin_Yhteislahto; Backyard Ultra a new loop's start record).
// nollaa_maali clears the finish of those started; vain_lahtemattomat passes
// over those with a realised start. DNS and NPS are counted but not started.
// A class marked for the latest start time is never started, neither by
// itself nor through a combined class. A leg runner without a team record
// is started on its own.
// No record message per competitor: the other PCs apply the mass start from
// its own message. The number of competitors handled.
int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int nollaa_maali, int vain_lahtemattomat);

// Starts the relay team of the competitor: the team's own record and its
// first-leg runner get the start (realised), their finishes are cleared with
// nollaa_maali, and both classes get the time as first and last start. With
// laheta the changes go to the other PCs. The first-leg runner, or -1 when
// the team record or the first-leg runner is missing.
int Aseta_Viestin_Yhteislahto(int karsina, std::int32_t aika, int nollaa_maali, int laheta);

// ---- Shared by the start dialogs (mass, pair and group, sprint) -------------------
#include <string>
#include <vector>

#include "platform/types.h"

// Frames of the start-time field: START green, a start impulse blue.
constexpr COLORREF LAHTOHETKI_START = RGB(0, 192, 0);
constexpr COLORREF LAHTOHETKI_IMPULSSI = RGB(0, 0, 255);
constexpr int LAHTOHETKEN_KEHYS = 3;
// A start impulse arrives at the start window as this command, the time of
// day (ms) in lParam.
constexpr int LAHTOIMPULSSI = 178;
// At most this many characters of the start-time field are read.
constexpr int LAHTOAIKATEKSTI_ENINTAAN = 15;
// The status line of every start dialog when the start text has no digits
// (it would start the classes at midnight): nothing is started.
constexpr char LAHTOAIKA_ILMAN_NUMEROITA[] = "Lähtöajassa ei ole numeroita: ei lähtöjä";
// That text in red in the main status bar's message part, for ten ticks.
void Ilmoita_Lahtoaika_Ilman_Numeroita();

// "h.mm.ss,fff" with the hours only when non-zero ("mm.ss,fff").
std::string Lahtohetken_Teksti(std::int32_t aika);
// The start time of a typed or taken text: up to four digit groups, taken as
// hours, minutes, seconds and fraction from the right. False for a text
// whose reading reaches no digit (it would start the field at midnight).
bool Lue_Lahtoaikateksti(const char* teksti, std::int32_t* aika);
// The start-time field's text, at most LAHTOAIKATEKSTI_ENINTAAN characters.
std::string Lahtoaikakentan_Teksti(HWND dialogi, int kentta);
// Writes the time into the field and frames it in the colour (the field's
// change enables the accept button).
void Nayta_Lahtohetki(HWND dialogi, int kentta, std::int32_t aika, COLORREF vari);
// Closing a start dialog: while the accept button is enabled asks
// "Hyväksytäänkö lähtöajat?"; true when the operator answers Yes (the
// caller accepts first). On No the field's time is logged as not used
// when it holds more than 3 characters.
bool Kysy_Lahtoaikojen_Hyvaksynta(HWND dialogi, int kentta, int hyvaksy);

// The `massstart` message of the classes (class-index order) as the other
// PCs read it; the time text as it stands in the start-time field.
std::string Yhteislahtosanoma(const char* aikateksti, int nollaa_maali, int vain_lahtemattomat,
                              const std::vector<int>& luokat);

// The class buttons of a start dialog: one auto check button per shown class,
// id malli + class index, on the grid of the template control malli (which
// it destroys). rivilla per row, the maximum tested at row ends. valittu ticks
// them; sprintti chooses the heat classes instead of the kind filter; kaikki
// shows completed classes too. The number made; -1 when a button could not
// be made (those made stay).
int Luo_Sarjapainikkeet(HWND dialogi, int malli, int rivilla, int enintaan, int valittu, int sprintti, int kaikki);
// True when the class gets a button (before the completed-class rule).
bool Sarja_Sarjapainikkeeksi(int sarja, int sprintti);
// Rebuilds the grid from its first existing button; false when none exists.
bool Rakenna_Sarjapainikkeet_Uudelleen(HWND dialogi, int malli, int rivilla, int enintaan, int sprintti, int kaikki);
// The classes whose button exists and is ticked, in class-index order.
std::vector<int> Merkityt_Sarjapainikkeet(HWND dialogi, int malli);
// Forgets the grid origin (tests; the program keeps it for its run).
void Unohda_Sarjapainikkeiden_Paikka();
