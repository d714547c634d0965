// The race|result Ubidium decoder through its client library: loading it,
// the library connection of a port and the passing reader thread.
#include "devices/ubidium.h"

#include <arpa/inet.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/tunnistinrivit.h"
#include "devices/vastaanotto.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"

namespace {

// The entry points in the order they are looked for.
enum Funktio {
  // The numbers index both funktioiden_nimet and Kirjasto::funktiot, so a new entry point needs
  // its constant and its name at the same position, with FUNKTIOITA kept last as the count.
  OPEN_STATUS_STREAM,
  OPEN_PASSING_STREAM,
  READ_PASSING_STREAM,
  CREATE_UBIDIUM_CLIENT,
  DELETE_UBIDIUM_CLIENT,
  SET_TIME,
  NEW_CMD_GET_PASSINGS,
  SET_START_REF,
  SET_END_REF,
  NEW_PASSING_REQUEST,
  SET_PASSING_REQUEST_CMD_GET,
  SEND_VIA_PASSING_STREAM,
  SET_SETTINGS,
  GET_SETTINGS,
  PRESS_KEY,
  FUNKTIOITA
};
// The array is sized by FUNKTIOITA, so a forgotten name compiles and leaves a null pointer at the
// end instead of an error.
constexpr const char* funktioiden_nimet[FUNKTIOITA] = {
    "OpenStatusStream",   "OpenPassingStream",
    "ReadPassingStream",  "CreateUbidiumClient",
    "DeleteUbidiumClient", "SetTime",
    "NewCmdGetPassings",  "Set_CmdGetPassings_Start_Start_Ref",
    "Set_CmdGetPassings_End_End_Ref", "NewPassingRequest",
    "Set_PassingRequest_Cmd_Get", "SendViaPassingStream",
    "SetSettings",        "GetSettings",
    "PressKey",
};

// Loaded on the user-interface thread; a reader copies it as it starts.
struct Kirjasto {
  // Null means that no library is loaded; the other functions test this before they call through
  // funktiot.
  HMODULE kahva;
  FARPROC funktiot[FUNKTIOITA];
  int ohitusvirta;  // of the last OpenPassingStream
  int komento;      // of the last passing request
  int pyynto;
  template <typename T>
  T Anna(Funktio f) const {
    // T must be the signature belonging to f. The cast accepts any function type, so a wrong pair
    // compiles and fails only when called.
    return reinterpret_cast<T>(funktiot[f]);
  }
};
Kirjasto kirjasto{};

constexpr std::size_t POLKU_VAHINTAAN = 10;

// A list number below 1 means that the window has no list, and the line is dropped.
void Lisaa_Riville(HWND ikkuna, int lista, const char* rivi) {
  if (IsWindow(ikkuna) && lista >= 1) Lisaa_Monitorin_Rivi(ikkuna, lista, rivi);
}

// The request for every passing from the first on, sent on the passing
// stream: 0, or the number of the step that failed (1..6).
int Pyyda_Ohitukset(Kirjasto& k, int yhteys) {
  // The command is filled first, then wrapped in a request, and only the request is sent; each
  // step needs the number the step before it gave. The numbers are kept in k, which for the reader
  // thread is its own copy, so the shared kirjasto is not written here.
  k.komento = k.Anna<Ubidium_NewCmdGetPassings>(NEW_CMD_GET_PASSINGS)();
  if (k.komento == -1) return 1;
  if (k.Anna<Ubidium_Set_CmdGetPassings_Ref>(SET_START_REF)(k.komento, 1) == -1) return 2;
  if (k.Anna<Ubidium_Set_CmdGetPassings_Ref>(SET_END_REF)(k.komento, 1) == -1) return 3;
  k.pyynto = k.Anna<Ubidium_NewPassingRequest>(NEW_PASSING_REQUEST)();
  if (k.pyynto == -1) return 4;
  if (k.Anna<Ubidium_Set_PassingRequest_Cmd_Get>(SET_PASSING_REQUEST_CMD_GET)(k.pyynto, k.komento) == -1) return 5;
  if (k.Anna<Ubidium_SendViaPassingStream>(SEND_VIA_PASSING_STREAM)(yhteys, k.pyynto) == -1) return 6;
  return 0;
}

// The tag text of a record: the decoder's field need not hold its NUL.
void Tunnisteen_Teksti(const Ubidium_Ohitus& o, char (&koodi)[sizeof o.transponderi + 1]) {
  // The search for the NUL stops at the end of the field. A field filled to its last character
  // gives n equal to its size, and the terminator then lands in the extra element of koodi.
  const std::size_t n = strnlen(o.transponderi, sizeof o.transponderi);
  std::memcpy(koodi, o.transponderi, n);
  koodi[n] = 0;
}

// Turns one transponder record into a tag event on the reader thread. The monitor is served first
// and so sees every record that comes here, also one that the tag window then takes.
void Kasittele_Ohitus(int portti, const Ubidium_Ohitus& o) {
  char koodi[sizeof o.transponderi + 1];
  Tunnisteen_Teksti(o, koodi);
  // The monitor gets its own copy, posted.
  Laheta_Portin_Ikkunaan(portti, static_cast<int>(sizeof o), reinterpret_cast<const char*>(&o), 0);
  // A tag taken by the tag window goes no further. The return comes before Aikasaanto, so such a
  // reading does not become the port's last device time either.
  if (Tunnisteikkunaan(koodi)) return;
  const std::int32_t aika =
      Aikasaanto(portti, Ubidium_Vuorokaudenaika(o.luettu_s, o.luettu_siirto, o.luettu_ns), true);
  // The record's own channel fields are not used: 'U' stands as the decoded channel unless the
  // channel rule puts a fixed one in its place.
  const char kanava = Kanavasaanto(portti, 'U');
  constexpr WORD KOMENTO_AIKA = 178;
  // Copied once, so that the window tested is the window posted to even if the global changes in
  // between.
  const HWND kelloikkuna = pcaikaikkuna;
  if (IsWindow(kelloikkuna))
    PostMessage(kelloikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_AIKA, static_cast<std::uint8_t>(kanava)),
                static_cast<LPARAM>(aika));
  Vastaanota_Tunniste_Aika(aika, koodi, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
}

// The monitor is told that listening ended; it is never touched from here.
void Kerro_Monitorille(const Kellolaite& l) {
  const HWND monitori = l.ikkuna.load();
  if (IsWindow(monitori)) PostMessage(monitori, WM_UBIDIUM_LOPPU, 0, 0);
}

}  // namespace

bool Lue_Ubidium_Polku(char (&polku)[MAX_PATH]) {
  // A path too long for the buffer is cut to 259 characters and still ends in a NUL, so strlen is
  // bounded. A path of 9 characters counts as undefined, one of 10 as defined.
  GetPrivateProfileString("raceresult", "DLL_PATH", "", polku, sizeof polku, ini_polku);
  return std::strlen(polku) >= POLKU_VAHINTAAN;
}

int Lataa_Ubidium_Kirjasto(HWND omistaja, int lista, const char* polku) {
  // A loaded library is kept without looking at polku; another path takes effect only after
  // Vapauta_Ubidium_Kirjasto.
  if (kirjasto.kahva) return 0;
  HMODULE kahva = LoadLibrary(polku);
  if (!kahva) {
    // Read at once, before another system call can replace the error code.
    const DWORD virhe = GetLastError();
    if (omistaja) Lisaa_Riville(omistaja, lista, SystemErrorText(virhe).c_str());
    // An error code of 0 would read as success to the caller, so it becomes -1.
    return virhe ? static_cast<int>(virhe) : -1;
  }
  // The table is filled in a local and copied to kirjasto only when complete, so kirjasto.kahva is
  // never set while an entry point is missing.
  Kirjasto uusi{};
  uusi.kahva = kahva;
  for (int i = 0; i < FUNKTIOITA; ++i) {
    uusi.funktiot[i] = GetProcAddress(kahva, funktioiden_nimet[i]);
    if (!uusi.funktiot[i]) {
      // Let go, so that a later attempt starts again.
      FreeLibrary(kahva);
      // Counted from 1 because 0 means success: a library without SetTime, index 5, gives 6.
      return i + 1;
    }
  }
  kirjasto = uusi;
  return 0;
}

int Tarkista_Ubidium_Kirjasto(HWND omistaja, int lista) {
  char polku[MAX_PATH];
  // The text for an undefined path stands unless a path is found; a failed load then replaces it.
  // One message box at the end serves both cases.
  const char* viesti = "Path for libTimingClient.dll not defined!!";
  if (Lue_Ubidium_Polku(polku)) {
    // Added before the load, which keeps this thread until it is done.
    if (omistaja) Lisaa_Riville(omistaja, lista, "Loading of libTimingClient.dll takes some times..");
    if (Lataa_Ubidium_Kirjasto(omistaja, lista, polku) == 0) return 1;
    viesti = "libTimingClient.dll CAN NOT be used !!";
  }
  if (omistaja) MessageBox(omistaja, viesti, "Problem Ubidium DLL Path", MB_OK);
  return 0;
}

void Vapauta_Ubidium_Kirjasto() {
  // The handle and all the pointers are cleared together, so later calls see a null kahva and
  // refuse. A reader's own copy is not cleared, which is why readers must have ended before this.
  if (kirjasto.kahva) FreeLibrary(kirjasto.kahva);
  kirjasto = Kirjasto{};
}

bool Ubidium_Kirjasto_Ladattu() { return kirjasto.kahva != nullptr; }

int Avaa_Ubidium_Yhteys(int portti) {
  // The library test is needed because Anna would otherwise hand out a null pointer to call.
  if (portti < 0 || portti >= KELLOLAITTEITA || !kirjasto.kahva) return -1;
  const Kellolaite& p = kellolaitteet[portti];
  char osoite[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &p.osoite.sin_addr, osoite, sizeof osoite);
  // The longest address takes 15 characters, and with a colon and a five-digit port the text is 21
  // characters, which fits in the 24 bytes.
  char teksti[INET_ADDRSTRLEN + 8];
  std::snprintf(teksti, sizeof teksti, "%s:%d", osoite, static_cast<int>(p.porttinumero));
  const int asiakas = kirjasto.Anna<Ubidium_CreateUbidiumClient>(CREATE_UBIDIUM_CLIENT)(teksti);
  if (asiakas < 0) return -1;
  // The stream's number is only tested against -1; later calls name the connection by the client
  // index.
  kirjasto.ohitusvirta = kirjasto.Anna<Ubidium_OpenPassingStream>(OPEN_PASSING_STREAM)(asiakas);
  if (kirjasto.ohitusvirta == -1) {
    // Nobody would end a client left without its stream.
    kirjasto.Anna<Ubidium_DeleteUbidiumClient>(DELETE_UBIDIUM_CLIENT)(asiakas);
    return -2;
  }
  // The index is not stored here. The caller must put it in the port's kirjastoyhteys before
  // starting the reader, which takes it from there.
  return asiakas;
}

int Lopeta_Ubidium_Kuuntelu(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return -1;
  Kellolaite& p = kellolaitteet[portti];
  const int yhteys = p.kirjastoyhteys;
  if (yhteys < 0 || !kirjasto.kahva) return -1;
  // Cleared before the library call, so that a second stop finds no connection and returns -1
  // instead of ending the same client twice.
  p.kirjastoyhteys = -1;
  return kirjasto.Anna<Ubidium_DeleteUbidiumClient>(DELETE_UBIDIUM_CLIENT)(yhteys);
}

// With 1700000000 seconds, an offset of 7200 and 250000000 nanoseconds, the parts within a day are
// 80000 and 7200. Their sum 87200 leaves 800, and the result is 800250 ms, or 00:13:20.250.
std::int32_t Ubidium_Vuorokaudenaika(std::int64_t sekunnit, std::int32_t siirto, std::int32_t nanot) {
  constexpr std::int64_t VUOROKAUSI = 86400;
  // Each part within a day first: a broken record cannot overflow, and the
  // result stays a time of day whatever the fields hold.
  const std::int64_t s = (sekunnit % VUOROKAUSI + siirto % VUOROKAUSI) % VUOROKAUSI;
  std::int64_t ms = (s * 1000 + nanot / 1000000) % (VUOROKAUSI * 1000);
  // The remainder takes the sign of the dividend. 3600 seconds with an offset of -7200 gives
  // -3600000, which a day's milliseconds turn into 82800000, 23:00 of the day before.
  if (ms < 0) ms += VUOROKAUSI * 1000;
  return static_cast<std::int32_t>(ms);
}

// Sends the passing request, then reads records until the end record comes or the port's tila
// falls below 1. The index behind parametri is read once at the start, so it must stay valid until
// then; a null pointer or an index outside the table means port 0.
DWORD Lue_Ubidium_Ohituksia_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  Kirjasto k = kirjasto;
  // Lopeta_Ubidium_Kuuntelu sets the port's field to -1 while this thread may still be waiting, so
  // the thread goes on with its own copy of the index.
  const int yhteys = l.kirjastoyhteys;
  // A library that is not loaded is reported like a failure of the first step.
  const int vaihe = k.kahva ? Pyyda_Ohitukset(k, yhteys) : 1;
  if (vaihe != 0) {
    // The port is not left looking open with nobody reading it.
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    // The client was opened before the thread started, and with its reader gone it has to be ended
    // here.
    if (k.kahva && yhteys >= 0) k.Anna<Ubidium_DeleteUbidiumClient>(DELETE_UBIDIUM_CLIENT)(yhteys);
    l.kirjastoyhteys = -1;
    l.tila = -3;
    Kerro_Monitorille(l);
    // The thread's exit code is the step that failed; a reader that got as far as listening exits
    // with 0.
    return static_cast<DWORD>(vaihe);
  }
  const auto lue = k.Anna<Ubidium_ReadPassingStream>(READ_PASSING_STREAM);
  if (l.Polling < 1) l.Polling = 10;
  l.ViimeksiSaatuNro = 0;
  // A positive tila keeps the loop going; another thread stops the reader by lowering it below 1.
  l.tila = 15;
  Talleta_Portin_Asetukset(portti);

  // The state is looked at only between records. A reader waiting inside lue notices nothing until
  // a record comes or the connection is ended, so a prompt stop also needs
  // Lopeta_Ubidium_Kuuntelu.
  while (l.tila >= 1) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
    const Ubidium_Ohitus ohitus = lue(yhteys);
    if (ohitus.loppu == UBIDIUM_LOPPU) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      l.tila = -77;
      break;
    }
    ++l.sanomia;
    l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
    // A barred record has already been counted and time-stamped, but it is neither logged nor
    // shown nor timed, and the pause is skipped as well.
    if (Ajokielto(l)) continue;
    // Logged before the kind is tested, so the log also holds records that do not become tag
    // events.
    if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Tavulokiin(&ohitus, static_cast<int>(sizeof ohitus), true);
    if (ohitus.laji == UBIDIUM_TRANSPONDERI) Kasittele_Ohitus(portti, ohitus);
    Lukijan_Tauko(l, l.Polling);
  }

  l.valo = Vapauta_Merkkivalo(l.valo);
  // Set again because the loop may also have ended through a tila lowered by another thread. The
  // library client is not ended here; that is done by Lopeta_Ubidium_Kuuntelu.
  l.tila = -77;
  Kerro_Monitorille(l);
  return 0;
}

// ---- What the monitor asks of the library ----------------------------------------------

int Ubidium_Paina_Nappainta(int yhteys, int nappain) {
  if (!kirjasto.kahva) return -1;
  // The connection index is not tested here; the library answers -1 to one it does not know.
  return kirjasto.Anna<Ubidium_PressKey>(PRESS_KEY)(yhteys, nappain);
}

int Ubidium_Aseta_Aika(int yhteys, std::int64_t hetki) {
  if (!kirjasto.kahva) return -1;
  Ubidium_Aika aika{};
  aika.yksi = 1;
  aika.hetki = hetki;
  aika.hetki2 = hetki;
  // Only the low 32 bits: a moment below 4294967296 is repeated unchanged, while 4294967301 would
  // give 5.
  aika.alaosa = static_cast<std::uint32_t>(hetki & 0xFFFFFFFF);
  return kirjasto.Anna<Ubidium_SetTime>(SET_TIME)(yhteys, aika);
}

namespace {

template <std::size_t N>
std::string Teksti(const char (&kentta)[N]) {
  // Stops at the field's end, so a field filled without a NUL is read no further than its N
  // characters.
  return std::string(kentta, strnlen(kentta, N));
}

// The format and the argument types must agree, as with printf. Text beyond 63 characters is cut.
void Aseta(HWND ikkuna, int id, const char* muoto, auto... arvot) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, muoto, arvot...);
  SetDlgItemText(ikkuna, id, teksti);
}

void Listaa_Asetukset(HWND ikkuna, int lista, const Ubidium_Asetuslista& asetukset) {
  for (const Ubidium_Asetus& a : asetukset.asetus) {
    const std::string avain = Teksti(a.avain);
    // The list is a fixed array, and a slot without a key is unused.
    if (avain.empty()) continue;
    char rivi[600];
    // n is the length the text needs, not what was written. The key and the 6 characters around it
    // must therefore stay below the 600 of rivi, or vapaa would wrap round.
    int n = std::snprintf(rivi, sizeof rivi, "Key: %s ", avain.c_str());
    const std::size_t vapaa = sizeof rivi - static_cast<std::size_t>(n);
    switch (a.tyyppi) {
      case UBIDIUM_ARVO_KOKONAISLUKU: std::snprintf(rivi + n, vapaa, "Value (int): %d", a.kokonaisluku); break;
      case UBIDIUM_ARVO_TEKSTI: std::snprintf(rivi + n, vapaa, "Value (string): %s", Teksti(a.teksti).c_str()); break;
      case UBIDIUM_ARVO_TOTUUS: std::snprintf(rivi + n, vapaa, "Value (bool): %s", a.totuus ? "true" : "false"); break;
      case UBIDIUM_ARVO_KESTO:
        std::snprintf(rivi + n, vapaa, "Value (duration): %" PRId64 " seconds, %d nanos", std::int64_t{a.kesto_s},
                      static_cast<int>(a.kesto_ns));
        break;
      default: std::snprintf(rivi + n, vapaa, "Unknown value type"); break;
    }
    Lisaa_Monitorin_Rivi(ikkuna, lista, rivi);
  }
}

// Cuts a text that is too long and always leaves a NUL. The array reference lets only fields of
// the key length through.
void Kopioi(char (&kohde)[UBIDIUM_AVAIMEN_PITUUS], const char* teksti) {
  std::snprintf(kohde, sizeof kohde, "%s", teksti);
}

}  // namespace

void Nayta_Ubidium_Ohitus(HWND m, const Ubidium_Ohitus& o) {
  // The decoder's own time without the port's Offset or PC time, so it can differ from the time
  // given to the tag intake.
  const std::int32_t aika = Ubidium_Vuorokaudenaika(o.luettu_s, o.luettu_siirto, o.luettu_ns);
  const std::string koodi = Teksti(o.transponderi);
  char rivi[160];
  // 45296789 ms divides into 12 hours, 34 minutes, 56 seconds and 789 thousandths, shown as
  // 12:34:56.789.
  std::snprintf(rivi, sizeof rivi, "Passing %" PRId64 ": %s at %2d:%02d:%02d.%03d", o.ohitus_id, koodi.c_str(),
                aika / 3600000, aika / 60000 % 60, aika / 1000 % 60, aika % 1000);
  Lisaa_Monitorin_Rivi(m, UBIDIUM_LISTA, rivi);
  Aseta(m, UBIDIUM_PASSING_ID, "%" PRId64, o.ohitus_id);
  SetDlgItemText(m, UBIDIUM_TRANSPONDER_ID, koodi.c_str());
  Aseta(m, UBIDIUM_NO_FILE, "%u", o.tiedostonro);
  Aseta(m, UBIDIUM_NO_NO, "%u", o.nro);
  SetDlgItemText(m, UBIDIUM_DEVICE_ID, Teksti(o.laite_id).c_str());
  SetDlgItemText(m, UBIDIUM_DEVICE_NAME, Teksti(o.laitenimi).c_str());
  SetDlgItemText(m, UBIDIUM_SOURCE_INPUT, Teksti(o.lahde).c_str());
  Aseta(m, UBIDIUM_SOURCE_NO, "%u", o.lahdenro);
  Aseta(m, UBIDIUM_READ_SECONDS, "%" PRId64, o.luettu_s);
  Aseta(m, UBIDIUM_READ_OFFSET, "%d", o.luettu_siirto);
  Aseta(m, UBIDIUM_READ_MSEC, "%d", o.luettu_ns / 1000000);
  Aseta(m, UBIDIUM_READ_UTC, "%" PRId64, o.luettu_utc);
  Aseta(m, UBIDIUM_RECEIVED_SECONDS, "%" PRId64, o.saatu_s);
  Aseta(m, UBIDIUM_RECEIVED_OFFSET, "%d", o.saatu_siirto);
  Aseta(m, UBIDIUM_RECEIVED_MSEC, "%d", o.saatu_ns / 1000000);
  Aseta(m, UBIDIUM_RECEIVED_UTC, "%" PRId64, o.saatu_utc);
  Aseta(m, UBIDIUM_HITS, "%u", o.osumia);
  Aseta(m, UBIDIUM_RSSI, "%d", o.rssi);
  // A passing without a position leaves both fields as they were.
  if (o.sijainti) {
    Aseta(m, UBIDIUM_LATITUDE, "%f", o.leveys);
    Aseta(m, UBIDIUM_LONGITUDE, "%f", o.pituus);
  }
  // Must come before the switch on passiivilaji: both write to UBIDIUM_PASSIVE, and the later text
  // is the one that stays.
  switch (o.aktiivilaji) {
    case 0:
      Aseta(m, UBIDIUM_LOOP, "%d", o.silmukka);
      Aseta(m, UBIDIUM_LOOP_ID, "%u", o.silmukka_id);
      Aseta(m, UBIDIUM_ACTIVE_CHANNEL, "%u", o.aktiivikanava);
      Aseta(m, UBIDIUM_FLAGS, "%u", o.liput);
      break;
    case 1: SetDlgItemText(m, UBIDIUM_PASSIVE, "Passing Passive Data:"); break;
    // Marker data has no fields of its own in the monitor and goes to the list.
    case 2:
      Lisaa_Monitorin_Rivi(m, UBIDIUM_LISTA, "Passing Marker Data:");
      std::snprintf(rivi, sizeof rivi, "  Loop ID: %u", o.merkki_silmukka_id);
      Lisaa_Monitorin_Rivi(m, UBIDIUM_LISTA, rivi);
      std::snprintf(rivi, sizeof rivi, "  Channel: %u", o.merkkikanava);
      Lisaa_Monitorin_Rivi(m, UBIDIUM_LISTA, rivi);
      break;
    default: break;
  }
  switch (o.passiivilaji) {
    case 0:
      Aseta(m, UBIDIUM_WAKEUP, "%u", o.heratyksia);
      Aseta(m, UBIDIUM_BATTERY, "%u", o.paristo);
      Aseta(m, UBIDIUM_TEMPERATURE, "%d", o.lampotila);
      break;
    case 1: Aseta(m, UBIDIUM_PASSIVE, "  Order ID: %u", o.tilaus_id); break;
    case 2: SetDlgItemText(m, UBIDIUM_PASSIVE, ""); break;
    default: break;
  }
}

// Returns 0 also when nothing could be asked. An unknown connection shows as headings without
// settings, since the library then answers with empty lists.
int Ubidium_Asetukset(int portti, HWND ikkuna, int lista) {
  if (portti < 0 || portti >= KELLOLAITTEITA || !kirjasto.kahva) return 0;
  const int yhteys = kellolaitteet[portti].kirjastoyhteys;
  const auto hae = kirjasto.Anna<Ubidium_GetSettings>(GET_SETTINGS);
  const auto aseta = kirjasto.Anna<Ubidium_SetSettings>(SET_SETTINGS);
  // The lists are large: off the stack.
  auto avaimet = std::make_unique<Ubidium_Avaimet>();
  Kopioi(avaimet->avain[0], "Detection.Indicator");
  auto vastaus = std::make_unique<Ubidium_Asetuslista>(hae(yhteys, *avaimet));
  Lisaa_Monitorin_Rivi(ikkuna, lista, "Get Settings:");
  Listaa_Asetukset(ikkuna, lista, *vastaus);

  // make_unique zeroes the whole list, so the slots not filled below have no key and count as
  // unused.
  auto uudet = std::make_unique<Ubidium_Asetuslista>();
  Ubidium_Asetus* a = uudet->asetus;
  Kopioi(a[0].avain, "Detection.Indicator");
  // tyyppi tells which value field is meant, so it has to match the field filled: teksti here,
  // then kokonaisluku and totuus.
  a[0].tyyppi = UBIDIUM_ARVO_TEKSTI;
  std::snprintf(a[0].teksti, sizeof a[0].teksti, "%s", "Beep+Blink");
  Kopioi(a[1].avain, "Active.Internal.LoopID");
  a[1].tyyppi = UBIDIUM_ARVO_KOKONAISLUKU;
  a[1].kokonaisluku = 5;
  Kopioi(a[2].avain, "Network.Mobile.ExternalAntenna");
  a[2].tyyppi = UBIDIUM_ARVO_TOTUUS;
  a[2].totuus = 0;
  *vastaus = aseta(yhteys, *uudet);
  Lisaa_Monitorin_Rivi(ikkuna, lista, "Set Settings:");
  Listaa_Asetukset(ikkuna, lista, *vastaus);

  *vastaus = hae(yhteys, *avaimet);
  return 0;
}
