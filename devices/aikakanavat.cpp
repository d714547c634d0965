/*
 * Reads channel letters for time codes from the ini file, turns text from timing devices into
 * times and distances, and sends polls and commands over serial ports and sockets. Lue_Aikakoodit
 * fills an atomic map that the two lookup functions then read. The parsers keep nothing between
 * calls. Serial and network polling share the template Kysele, which steps the port state held in
 * kellolaitteet; each caller hands it a send function and a waiting time, and takes back the
 * counter to carry into its next call.
 */
#include "devices/aikakanavat.h"

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devices/kellolaitteet.h"
#include "racedata/saieilmoitus.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"

namespace {

constexpr char OLETUSKANAVA = 'M';

// Reader threads read the map while the user-interface thread refills it:
// each entry is replaced whole, so a reader sees the old or the new channel.
// 0 = not loaded (the default channel).
std::atomic<char> aikakanavat[AIKAKOODEJA];
// Answers for codes outside the map.
std::atomic<char> oletuskanava{OLETUSKANAVA};

// Port states of the poll cycle.
constexpr int VASTAUSTA_ODOTETAAN = 21;
// Kysele sends in this state and the two below it, then always goes back to VASTAUSTA_ODOTETAAN.
constexpr int KYSELTAVA = 20;
constexpr int ASETA_MIINUS = 22;
constexpr int ASETA_PLUS = 23;


bool Numero(char c) { return c >= '0' && c <= '9'; }
int Kaksi_Numeroa(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// A failed write is not reported here: it shows as a count below n, which Kysele checks.
int Kirjoita_Kahvaan(HANDLE sarjaportti, const void* tavut, int n) {
  DWORD kirjoitettu = 0;
  WriteFile(sarjaportti, tavut, static_cast<DWORD>(n), &kirjoitettu, nullptr);
  return static_cast<int>(kirjoitettu);
}

int Laheta_Sokettiin(int soketti, const char* teksti) {
  // Without MSG_NOSIGNAL, sending to a connection the peer has closed would raise SIGPIPE and
  // could end the whole program.
  const ssize_t n = ::send(soketti, teksti, std::strlen(teksti), MSG_NOSIGNAL);
  return n < 0 ? -1 : static_cast<int>(n);
}

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// The poll step of serial and network ports alike; kirjoita sends one text and returns the bytes sent.
template <typename Kirjoittaja>
int Kysele(Kellolaite& laite, int laskuri, std::int32_t kello, std::int32_t odotus, Kirjoittaja kirjoita) {
  if (laite.tila < 1) return 0;
  if (laite.tila == VASTAUSTA_ODOTETAAN) {
    // Still within the waiting time: the caller's counter goes back unchanged and nothing is sent.
    // Once the time is up the port is polled again in this same call, answer or not.
    if (kello - static_cast<std::int32_t>(laite.sanomaaika.load()) < odotus) return laskuri;
    laite.tila = KYSELTAVA;
  }
  int lahti;
  if (laite.tila == ASETA_MIINUS || laite.tila == ASETA_PLUS) {
    // The sign goes out first and the ordinary query follows at once, so a setting does not cost a
    // poll round.
    kirjoita(laite.tila == ASETA_MIINUS ? "-\r" : "+\r");
    lahti = kirjoita("?\r");
  } else {
    laite.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    lahti = kirjoita("?\r");
  }
  laite.tila = VASTAUSTA_ODOTETAAN;
  // The query is two bytes, '?' and CR; any other count, -1 from the socket included, is a failed
  // poll. The state has moved on by then, so the next try waits its turn too.
  if (lahti != 2) Aseta_Merkkivalo(laite.valo, VALO_PUNAINEN);
  return 0;
}

}  // namespace

int Lue_Aikakoodit(const char* osio) {
  char arvo[64];
  GetPrivateProfileString(osio, "Oletus", "M", arvo, sizeof arvo, ini_polku);
  const char oletus = arvo[0];
  // The new map is built aside, so readers never meet a half-parsed one filled with defaults.
  char uusi[AIKAKOODEJA];
  std::memset(uusi, oletus, sizeof uusi);

  std::vector<char> avaimet(32768);
  // With a null key name the call returns all key names of the section, each ended by a null and
  // the list by an empty name.
  const DWORD pituus =
      GetPrivateProfileString(osio, nullptr, "", avaimet.data(), static_cast<DWORD>(avaimet.size()), ini_polku);
  for (const char* avain = avaimet.data(); pituus > 0 && *avain; avain += std::strlen(avain) + 1) {
    // Keys that don't begin with a digit, such as "Oletus", are not codes. This also keeps koodi
    // from being negative.
    if (!Numero(avain[0])) continue;
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, ini_polku);
    if (!arvo[0]) continue;
    const long koodi = std::strtol(avain, nullptr, 10);
    // Only one printable character counts as a channel; a space or a control character leaves the
    // code at the default.
    if (koodi < AIKAKOODEJA && arvo[0] >= '!' && arvo[0] <= 'z') uusi[koodi] = arvo[0];
  }
  oletuskanava.store(oletus);
  for (int i = 0; i < AIKAKOODEJA; ++i) aikakanavat[i].store(uusi[i]);
  return pituus > 0 ? 1 : 0;
}

// Never returns 0: an entry not loaded, or an empty default, becomes OLETUSKANAVA.
char Koodin_Aikakanava(int koodi) {
  const char kanava = koodi >= 0 && koodi < AIKAKOODEJA ? aikakanavat[koodi].load() : oletuskanava.load();
  return kanava ? kanava : OLETUSKANAVA;
}

// Unlike Koodin_Aikakanava, this passes 0 through, so the caller can tell that no channel is set.
char Koodin_Kartan_Aikakanava(int koodi) {
  return koodi >= 0 && koodi < AIKAKOODEJA ? aikakanavat[koodi].load() : oletuskanava.load();
}

// Returns the characters used, delimiter included, so the caller can step to the next field.
// "12\tAB" with maksimi 10 gives "12" and 3, and the source becomes "12;AB". maksimi + 1 means no
// delimiter came within maksimi characters; kohde then has no closing null.
int Kopioi_Kentta_Puolipisteeseen(char* kohde, char* lahde, int maksimi) {
  if (maksimi < 1) return 1;
  for (int i = 0; i < maksimi; ++i) {
    const char c = lahde[i];
    if (c == 0 || c == '\t' || c == ';') {
      if (c) lahde[i] = ';';
      if (kohde) kohde[i] = 0;
      return i + 1;
    }
    if (kohde) kohde[i] = c;
  }
  return maksimi + 1;
}

int Ohita_Kentta(char* lahde, int maksimi) { return Kopioi_Kentta_Puolipisteeseen(nullptr, lahde, maksimi); }

// The time starts after the first space within the first eleven characters. "12:34:56.78" gives
// 45296780, and a third decimal 9 makes it 45296789. Text too short gives 0, the same as midnight.
std::int32_t Lue_Kellonaika_Aikaleimasta(const char* teksti) {
  if (!teksti) return 0;
  const std::size_t pituus = std::strlen(teksti);
  std::size_t p = 11;
  for (std::size_t i = 1; i <= 10; ++i)
    if (i >= pituus || teksti[i] == ' ') {
      p = i;
      break;
    }
  // Hours to hundredths must be inside the text.
  if (pituus < p + 12 || !Numero(teksti[p + 1])) return 0;
  const char* t = teksti + p + 1;
  std::int32_t aika = ((Kaksi_Numeroa(t) * 60 + Kaksi_Numeroa(t + 3)) * 60 + Kaksi_Numeroa(t + 6)) * 1000;
  if (Numero(t[11]))
    aika += Kaksi_Numeroa(t + 9) * 10 + (t[11] - '0');
  else
    aika += Kaksi_Numeroa(t + 9) * 10;
  return aika;
}

// Takes nine digits without separators: "010203004" is 1 h 2 min 3.004 s, or 3723004. Only the
// length is checked, so the caller must pass digits.
std::int32_t Numerot_Millisekunneiksi(const char* teksti) {
  if (!teksti || strnlen(teksti, 9) < 9) return 0;
  const std::int32_t ms = (teksti[6] - '0') * 100 + (teksti[7] - '0') * 10 + (teksti[8] - '0');
  return ((Kaksi_Numeroa(teksti) * 60 + Kaksi_Numeroa(teksti + 2)) * 60 + Kaksi_Numeroa(teksti + 4)) * 1000 + ms;
}

// Reads from eka to viimeinen inclusive; eka must lie within the text. A plain number is metres,
// while a separator or a K makes it kilometres: "800" is 800, "10 km" is 10000 and "5.2" is 5200.
std::int32_t Lue_Matka_Metreina(const char* teksti, int eka, int viimeinen) {
  if (!teksti || eka < 0) return 0;
  long long luku = 0;
  bool luetaan = true, numeroita = false, kilometreja = false, erotin = false;
  int desimaaleja = 0;
  for (int i = eka; i <= viimeinen && teksti[i]; ++i) {
    const char c = teksti[i];
    if (Numero(c)) {
      // Digits beyond any real distance are not counted.
      if (!luetaan || luku > 100000000000LL) continue;
      luku = luku * 10 + (c - '0');
      numeroita = true;
      if (kilometreja) ++desimaaleja;
    } else if (c == ' ') {
      // Leading spaces are skipped, but one after a digit ends the number: "1 500" reads as 1. The
      // loop goes on because a K may still follow.
      if (numeroita) luetaan = false;
    } else if (c == ',' || c == '.') {
      // A second separator would start the decimals again: "10.00," is no distance.
      if (erotin) return MATKA_VIRHEELLINEN;
      erotin = true;
      kilometreja = true;
      desimaaleja = 0;
    } else if (c == 'K' || c == 'k') {
      kilometreja = true;
    } else {
      luetaan = false;
    }
  }
  long long metrit = luku;
  if (kilometreja) {
    static const long long kertoimet[] = {1000, 100, 10, 1};
    // The decimals were read into luku as whole digits, so the factor shrinks with their count:
    // "5.25" is 525 * 10. A fourth decimal is cut off, not rounded.
    if (desimaaleja <= 3) metrit = luku * kertoimet[desimaaleja];
    else if (desimaaleja == 4) metrit = luku / 10;
    else metrit = 0;
  }
  return metrit > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(metrit);
}

// The message type is its last character, sanoma[n - 1], and the byte after it refines the result,
// so sanoma[n] must be readable. Unknown types return 0 and leave *arvo alone.
int Tulkitse_Sarjasanoma(const char* sanoma, int n, std::int32_t* arvo) {
  if (!sanoma || n < 1) return 0;
  switch (sanoma[n - 1]) {
    case '@': {
      long long luku = 0;
      // The limit stops after nine significant digits, which still fit in 32 bits.
      for (int i = 2; i < n && Numero(sanoma[i]) && luku < 100000000; ++i) luku = luku * 10 + (sanoma[i] - '0');
      *arvo = static_cast<std::int32_t>(luku);
      return sanoma[n] == 'P' ? 3 : 0;
    }
    case 'h':
    case 'i': {
      const void* kauttaviiva = std::memchr(sanoma, '/', static_cast<std::size_t>(n));
      *arvo = kauttaviiva ? Lue_Aika_Tekstista(static_cast<const char*>(kauttaviiva) + 1, '?') : 0;
      return sanoma[n] == 'x' ? 1 : 2;
    }
    default:
      return 0;
  }
}

int Kirjoita_Tavu_Porttiin(HANDLE sarjaportti, unsigned char tavu) {
  DWORD kirjoitettu = 0;
  if (!WriteFile(sarjaportti, &tavu, 1, &kirjoitettu, nullptr)) {
    Nayta_Jarjestelmavirhe(paaikkuna, "WriteFile comx:");
    return -1;
  }
  return 1;
}

int Kirjoita_Sarjaporttiin(HANDLE sarjaportti, const void* puskuri, int pituus) {
  if (pituus < 1) return 0;
  DWORD kirjoitettu = 0;
  if (!WriteFile(sarjaportti, puskuri, static_cast<DWORD>(pituus), &kirjoitettu, nullptr)) {
    Nayta_Jarjestelmavirhe(paaikkuna, "WriteFile comx:");
    return -static_cast<int>(kirjoitettu);
  }
  return static_cast<int>(kirjoitettu);
}

// Sends byte by byte with a pause after each, except a closing LF. Returns n without counting CR
// and LF, or a negative error code, -1 when the system gave none.
int Kirjoita_Lahtokellolle(HANDLE sarjaportti, const void* tavut, int n, bool cr, bool lf, bool saikeesta) {
  // Read once a program run: the devices want their pace to stay put.
  static const DWORD tauko = static_cast<DWORD>(
      GetPrivateProfileInt("ULKOINEN_Lähtökello", "waitfactor", 2, ini_polku));
  int virheita = 0;
  DWORD virhe = 0;
  auto kirjoita = [&](unsigned char tavu) {
    DWORD kirjoitettu = 0;
    while (!WriteFile(sarjaportti, &tavu, 1, &kirjoitettu, nullptr)) {
      virhe = GetLastError();
      // A worker's boxes queue up: one for the call is enough.
      if (saikeesta) {
        if (virheita == 0) Nayta_Virhekoodi_Saikeesta(static_cast<int>(virhe), "Serial port write error");
      } else {
        Nayta_Virhekoodin_Teksti_Moduulista(paaikkuna, "Serial port write error", virhe, nullptr);
      }
      // Failures add up over the whole call, not per byte: the sixth gives up, and until then the
      // same byte is tried again.
      if (++virheita > 5) return false;
    }
    return true;
  };
  auto virhekoodi = [&] { return virhe ? -static_cast<int>(virhe) : -1; };
  const unsigned char* p = static_cast<const unsigned char*>(tavut);
  for (int i = 0; i < n; ++i) {
    if (!kirjoita(p[i])) return virhekoodi();
    Sleep(tauko);
  }
  if (cr) {
    if (!kirjoita('\r')) return virhekoodi();
    Sleep(tauko);
  }
  if (lf && !kirjoita('\n')) return virhekoodi();
  return n < 0 ? 0 : n;
}

bool Etaisyys_Toleranssissa(std::int32_t a, std::int32_t b, std::int32_t toleranssi) {
  // Widened before subtracting, since the difference of two 32-bit values can overflow 32 bits.
  return std::llabs(static_cast<long long>(a) - b) <= toleranssi;
}

int Laske_Mallin_Portit(int malli) {
  int maara = 0;
  for (const Kellolaite& laite : kellolaitteet)
    if (laite.Laitemalli == malli) ++maara;
  return maara;
}

int Kysele_Sarjaporttia(HANDLE sarjaportti, int portti, int laskuri) {
  Kellolaite* laite = Portti(portti);
  if (!laite) return 0;
  return Kysele(*laite, laskuri, Lue_Kisakello('@'), 1500,
                [&](const char* teksti) { return Kirjoita_Kahvaan(sarjaportti, teksti, std::strlen(teksti)); });
}

int Kysele_Verkkoporttia(int soketti, int portti, int laskuri) {
  Kellolaite* laite = Portti(portti);
  if (!laite) return 0;
  return Kysele(*laite, laskuri, Lue_Kisakello('?'), 1900,
                [&](const char* teksti) { return Laheta_Sokettiin(soketti, teksti); });
}

int Pyyda_Viimeiset_Tunnisteet(int soketti, int portti) {
  Kellolaite* laite = Portti(portti);
  if (!laite || laite->tila < 1) return 0;
  Aseta_Merkkivalo(laite->valo, VALO_VIHREA);
  if (Laheta_Sokettiin(soketti, "Get_Last_N_Tags{1}\r\n") < 0) {
    // Saved before the light is set, as that call may change errno.
    const int virhe = errno;
    Aseta_Merkkivalo(laite->valo, VALO_PUNAINEN);
    return virhe;
  }
  return 0;
}
