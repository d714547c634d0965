// The ski federation's live-timing link: its state, its settings (section
// FIS_LIVE of the program INI), the login dialog, sending one message and
// waiting for the short reply, and the offline file used without a link.
#pragma once
#include <cstdint>
#include <string>

#include "platform/socket.h"
#include "platform/types.h"

// The side codexes and classes, the auto flag, the active side and the last
// message time belong to the monitor window, which is not built yet: only
// the message head and the tests touch them so far.
struct Fis_Live_Yhteys {
  SOCKET soketti = INVALID_SOCKET;
  HANDLE lukutapahtuma = nullptr;   // read and close notices; made on the first wait
  HANDLE lopetustapahtuma = nullptr;  // made at each successful login
  std::uint32_t viimeisin_sanoma = 0;  // race clock at the last message head, ms
  std::int32_t portti = -1;         // below 1: the settings have not been read
  std::int32_t sekvenssi_vasen = 0;
  std::int32_t sekvenssi_oikea = 0;
  std::int32_t odotus = 0;          // auto-send interval, s
  std::int16_t codex_vasen = 0;
  std::int16_t codex_oikea = 0;
  std::int16_t sarja_vasen = 0;
  std::int16_t sarja_oikea = 0;
  char kayttaja[64] = {};
  char salasana[64] = {};           // plain; set by the operator, stored protected
  char palvelin[260] = {};
  char kansio[260] = {};            // folder of the offline file
  std::uint8_t yhdistetty = 0;
  std::uint8_t kirjekuori = 1;      // messages carry the livetiming envelope
  std::uint8_t jaljitys = 0;        // messages and replies go to the program log
  std::uint8_t automaatti = 0;
  std::uint8_t vasen_aktiivinen = 0;
};
extern Fis_Live_Yhteys fis_live;

// Room for a reply: at most this many bytes are read and terminated.
constexpr int FIS_VASTAUKSEN_KOKO = 254;
// Ids of the login dialog FISLOGIN.
constexpr int FISL_PALVELIN = 1301;
constexpr int FISL_KAYTTAJA = 1302;
constexpr int FISL_SALASANA = 1303;
constexpr int FISL_PORTTI = 1304;
constexpr int FISL_KANSIO = 1305;
constexpr int FISL_YHDISTETTY = 1306;
constexpr int FISL_VISMA = 1307;
constexpr int FISL_LOKI = 1308;
constexpr int FISL_KIRJAUDU = 1309;
constexpr int FISL_ULOS = 1310;
constexpr int FISL_PALAA = 1311;
constexpr int FISL_SELAA = 1312;

// Reads section FIS_LIVE into the link state and clears the events and the
// connected flag. Returns 1.
int Lue_Fis_Live_Asetukset();
// Sends `pituus` bytes of `puskuri`. Without `ei_odotusta` waits at most 1 s
// for the reply, which then replaces the text in `puskuri` (room for
// FIS_VASTAUKSEN_KOKO + 1 bytes). Returns the bytes sent (no wait), the
// reply's length, 0 on a time-out, a negative value when the link is lost.
int Laheta_Fis_Sanoma(HWND ikkuna, char* puskuri, int pituus, int ei_odotusta);
// Laheta_Fis_Sanoma for a whole text: the reply (when one came) into
// `vastaus` when given.
int Laheta_Fis_Teksti(HWND ikkuna, const std::string& sanoma, int ei_odotusta = 0, std::string* vastaus = nullptr);
// Appends `teksti` and a line feed to the offline file of the codex.
// 1 written, -1 when the file cannot be opened (told in a box).
int Kirjoita_Fis_Varatiedostoon(int codex, const char* teksti, HWND ikkuna);
// The offline file's path of the codex into `polku` (MAX_PATH bytes); with
// `kysy` from the save-file dialog. 0 when there is a path.
int Fis_Varatiedoston_Nimi(HWND ikkuna, char* polku, int codex, int kysy);
// Connects to `palvelin` (dotted address or host name) at `portti`; the
// login button does this. 1 connected, 0 not (told, nothing is changed).
int Yhdista_Fis_Liveen(HWND ikkuna, const char* palvelin, int portti);
// Closes the link's socket and clears the connected flag.
void Katkaise_Fis_Live();
// The login dialog FISLOGIN.
INT_PTR DlgFislogin(HWND dialogi, UINT viesti, WPARAM wparam, LPARAM lparam);
// Registers the template FISLOGIN (with the program's other resources).
void Rekisteroi_Fis_Kirjautumisdialogi();
