// Messages of the ski federation's live-timing link: the head and envelope,
// the event elements, the race definition and start list of a class, and
// the user's command and event templates.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// Room a message head needs (declaration and envelope with a 63-character password).
constexpr int FIS_OTSAKKEEN_KOKO = 512;
// Room one event element or racer record needs: two 32-character names
// and a nation with every character escaped (6 bytes each) still fit.
constexpr int FIS_ELEMENTIN_KOKO = 1024;
// Room of an expanded template.
constexpr int FIS_MALLIN_KOKO = 2048;

// Controls of the commands dialog FIS_KOMENNOT that the templates read.
constexpr int FISK_BIB = 1201;
constexpr int FISK_RUN = 1202;
constexpr int FISK_INTER = 1203;
constexpr int FISK_HEAT = 1204;
constexpr int FISK_INFO = 1205;
constexpr int FISK_YEAR = 1206;
constexpr int FISK_MONTH = 1207;
constexpr int FISK_DAY = 1208;
constexpr int FISK_DIFF = 1209;
constexpr int FISK_TIME = 1210;
constexpr int FISK_RANK = 1211;
constexpr int FISK_SANCTION = 1212;
constexpr int FISK_CORR = 1213;  // check box
constexpr int FISK_TILA = 1214;  // status line

// Writes the declaration and, with the envelope on, the opening livetiming
// tag of a message for the codex into `puskuri` (FIS_OTSAKKEEN_KOKO bytes);
// reads the link settings first when they have not been read. Uses up one
// sequence number of the codex's side. Returns the length.
int Kirjoita_Fis_Otsake(char* puskuri, int codex);
// The closing tag of a message ("</livetiming>", empty with the envelope off); its length.
int Kirjoita_Fis_Loppu(char* puskuri);
// A whole message of codex `codex`: head, `runko` and closing tag.
std::string Fis_Sanoma(int codex, const std::string& runko);

// The longest event message the live server takes.
constexpr int FIS_SANOMAN_ENINTAAN = 3800;

// One event message being built: head, raceevent element, closing tags. The
// head (and so a sequence number) is made only when the message is first
// measured or written.
class Fis_Tapahtumasanoma {
 public:
  explicit Fis_Tapahtumasanoma(int codex) : codex_(codex) {}
  // Whether an event of `pituus` bytes still keeps the message within
  // FIS_SANOMAN_ENINTAAN.
  bool Mahtuu(std::size_t pituus);
  void Lisaa(const char* tapahtuma, std::size_t pituus) { tapahtumat_.append(tapahtuma, pituus); }
  bool Tyhja() const { return tapahtumat_.empty(); }
  std::string Teksti();
  // Sends the message and waits for the reply, or with `varatiedostoon`
  // appends it to the codex's offline file. The send's result, below 0 when
  // it failed (a send has then marked the link down).
  int Laheta(HWND ikkuna, bool varatiedostoon);

 private:
  void Aloita();
  int codex_;
  bool aloitettu_ = false;
  std::string otsake_, tapahtumat_, loppu_;
};

// Event elements, each written into `puskuri` (FIS_ELEMENTIN_KOKO bytes);
// the length, 0 when the competitor gives none.
// A finish with time, difference to the class best `paras` and rank.
int Tee_Fis_Maalitapahtuma(int karsina, char* puskuri, std::int32_t paras);
// Intermediate `i` at elapsed time `aika`; with `erotus` the diff child
// (aika minus `vertailu`). 0 when aika is below 1.
int Tee_Fis_Valiaikatapahtuma(int karsina, int i, std::int32_t aika, std::int32_t vertailu, char* puskuri,
                              int erotus);
// A start of the competitor.
int Tee_Fis_Lahto(int karsina, char* puskuri);
// The status element of a status code 300-306; 0 for any other code.
int Tee_Fis_Tilatapahtuma(int karsina, int tila, char* puskuri);

// One racer record of a start list, converted to UTF-8: `jarjestys` its
// order number, `kohta` the athlete's line offset in the FIS athlete list
// (0 or below: not on the list), `era` the start list's heat number (0 adds
// the start time). Returns the converted length.
int Tee_Fis_Kilpailija(int karsina, char* puskuri, int jarjestys, long kohta, int era);

// Builds the race definition of a class and hands it to the link, or
// without a connection to the offline file `varatiedosto`. Returns n + 1,
// -1 when the offline file cannot be opened, a negative code from the socket.
int Laheta_Fis_Kisatiedot(HWND ikkuna, const char* varatiedosto, int codex, int sarja, int n);
// Builds the start list of a class (below 1: all competitors of the codex)
// and hands it over piece by piece. Returns the number of racer records
// plus one, 0 when the user cancels, -1 when the offline file cannot be
// opened, a negative code from the socket.
int Laheta_Fis_Lahtolista(HWND ikkuna, const char* varatiedosto, int codex, int sarja);
// The start lists of several classes (the heats of one round) in one
// message: the head, a startlist element for each class, the closing tag.
// Every class's athletes are reviewed before anything goes. Returns the sum
// over the classes of their racer records plus one, 0 when the user
// cancels, -1 when the offline file cannot be opened, a negative code from
// the socket.
int Laheta_Fis_Lahtolistat(HWND ikkuna, const char* varatiedosto, int codex, const int* luokat, int maara);

// Expands the template `avain` of section `osio` (FIS_COMMANDS or
// FIS_EVENTS of the program INI) with the fields of the commands dialog
// into `ulos` (`koko` bytes). Returns the length; -1 when a macro has no
// closing '$' (status "MAKRO definition not valid").
int Laajenna_Fis_Malli(char* ulos, int koko, HWND dialogi, const char* osio, const char* avain);
