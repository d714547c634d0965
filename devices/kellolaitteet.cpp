/*
 * Keeps a fixed table of timing device ports and carries their settings between memory, the ini
 * file and dialog list boxes. General values start in oletuslaite, are adjusted for a device
 * model, copied into a slot of kellolaitteet and overlaid from an ini section just before the port
 * is opened over serial or network. The field tila ties the parts together: negative is a free
 * slot, 0 a configured port without a reader, positive a running one. A slot needs its Laitemalli
 * before its section is read. Saving rebuilds the sections from the slots in use and can also stop
 * the readers.
 */
#include "devices/kellolaitteet.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "devices/porttien_avaus.h"
#include "devices/ubidium.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "network/osoitteet.h"
#include "platform/win.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "platform/winhttp.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

Kellolaite kellolaitteet[KELLOLAITTEITA];
// Shared by all serial openings: Avaa_Portti_Asetuksista first fills it with the model's
// parameters and then overlays the connection text, so its contents belong to the port being
// opened at that moment.
Sarjaportin_Parametrit sarjaparametrit = {9600, 8, 0, 0};
// Given as the station alias to a web service port when Aseta_Portin_Asetukset sets one up.
char viimeisin_tunnus[12];

namespace {

constexpr int PALVELU_A = 459;  // the two web services with a station alias
constexpr int PALVELU_B = 463;
constexpr int CLOUDWATCH = 477;
constexpr int UBIDIUM = 485;
constexpr int CHRONOTRACK_UDP = 462;
constexpr int ASEMATUNNUS = 10;  // characters of a station alias

bool Kelpaa(int portti) { return portti >= 0 && portti < KELLOLAITTEITA; }

bool Palvelu(int malli) { return malli == PALVELU_A || malli == PALVELU_B; }

// Copies the bits of the mask from lahde.
void Kopioi_Bitit(std::uint8_t& liput, std::uint8_t lahde, std::uint8_t maski) {
  // Bits outside the mask keep their old value. With liput 1010, lahde 0101 and maski 0011 the
  // kept part is 1000, the copied part 0001 and the result 1001.
  liput = static_cast<std::uint8_t>((liput & ~maski) | (lahde & maski));
}

// One [Kellolaite_%d] section.
class Osio {
 public:
  // Section numbers are one-based while ports are zero-based, so port 0 uses Kellolaite_1.
  explicit Osio(int portti) { std::snprintf(nimi_, sizeof nimi_, "Kellolaite_%d", portti + 1); }
  const char* Nimi() const { return nimi_; }

  int Luku(const char* avain, int oletus) const { return Lue_Asetusluku(nimi_, avain, oletus); }
  // Tells a missing key from any stored value, which a numeric default cannot do. The
  // one-character default 0x01 comes back only when the key is absent; an empty value has length 0
  // and so counts as present.
  bool On(const char* avain) const {
    char arvo[8];
    return GetPrivateProfileString(nimi_, avain, "\x01", arvo, sizeof arvo, ini_polku) != 1 || arvo[0] != 1;
  }
  // First character of the value; an absent key keeps the default.
  char Merkki(const char* avain, char oletus) const {
    // The default has to be passed as text, so the character is wrapped in a terminated string. A
    // key that is present but empty gives the character 0, not the default.
    const char oletusteksti[2] = {oletus, 0};
    char arvo[8];
    GetPrivateProfileString(nimi_, avain, oletusteksti, arvo, sizeof arvo, ini_polku);
    return arvo[0];
  }
  // A missing key takes the same bit from oletusliput, and any non-zero number sets it. The other
  // bits of liput are left alone.
  void Lippu(std::uint8_t& liput, std::uint8_t bitti, const char* avain, std::uint8_t oletusliput) const {
    Aseta_Laitelippu(liput, bitti, Luku(avain, (oletusliput & bitti) ? 1 : 0) != 0);
  }
  DWORD Teksti(const char* avain, const char* oletus, char* arvo, DWORD koko) const {
    return GetPrivateProfileString(nimi_, avain, oletus, arvo, koko, ini_polku);
  }
  // A time text in whole seconds, as ms.
  std::int32_t Sekunnit(const char* avain, const char* oletus) const {
    char arvo[32];
    Teksti(avain, oletus, arvo, sizeof arvo);
    // The product is formed in 64 bits, so a large value reaches the clamp whole instead of
    // overflowing. "23:59:59" is 86399 seconds and becomes 86399000.
    return Rajaa_Aikaan(Lue_Sekunnit_Tekstista(arvo) * 1000LL);
  }

  void Kirjoita(const char* avain, const char* arvo) const { Kirjoita_Asetus(nimi_, avain, arvo); }
  void Kirjoita(const char* avain, long luku) const { Kirjoita_Asetusluku(nimi_, avain, luku); }
  void Kirjoita_Merkki(const char* avain, char merkki) const {
    // The character 0 gives an empty value, which Merkki reads back as 0, so an unset channel
    // survives a save and a load.
    const char teksti[2] = {merkki, 0};
    Kirjoita(avain, teksti);
  }
  // Writes 1 or 0, the form that Lippu reads.
  void Kirjoita_Lippu(const char* avain, std::uint8_t liput, std::uint8_t bitti) const {
    Kirjoita(avain, (liput & bitti) ? "1" : "0");
  }
  void Kirjoita_Sekunnit(const char* avain, std::int32_t aika) const {
    char teksti[20];
    Aika_Tekstiksi(teksti, aika, '=');
    Kirjoita(avain, teksti);
  }
  // A null value makes the call delete the key instead of writing it.
  void Poista(const char* avain) const { WritePrivateProfileString(nimi_, avain, nullptr, ini_polku); }

 private:
  // Room for the 11 characters of the prefix, the longest int with its sign and the terminator.
  char nimi_[24];
};

// The number after the text in the connection text, or -1 when it is not there.
int Yhteyden_Arvo(const char* yhteys, const char* avain) {
  // The first match counts and atoi stops at the first character that is not a digit, so
  // "baud=9600 parity=0" gives 9600 for "baud=". A key without digits after it gives 0, not -1.
  const char* p = std::strstr(yhteys, avain);
  if (!p) return -1;
  return std::atoi(p + std::strlen(avain));
}

char Koodaus_Merkiksi(std::uint8_t koodaus) { return static_cast<char>('0' + Koodaus_Luvuksi(koodaus)); }

void Lue_Sarjaportin_Yhteys(const char* yhteys) {
  const int nopeus = Yhteyden_Arvo(yhteys, "baud=");
  // Without a speed the whole text is ignored and the model's own parameters stay. After this
  // point each missing key leaves just its own field unchanged.
  if (nopeus < 0) return;
  sarjaparametrit.BaudRate = static_cast<DWORD>(nopeus);
  // The shortened key matches both "parity=" and "Parity=", since strstr is case-sensitive.
  const int pariteetti = Yhteyden_Arvo(yhteys, "rity=");
  if (pariteetti >= 0) sarjaparametrit.Parity = static_cast<BYTE>(pariteetti);
  const int data = Yhteyden_Arvo(yhteys, "data=");
  if (data >= 0) sarjaparametrit.ByteSize = static_cast<BYTE>(data);
  const int stop = Yhteyden_Arvo(yhteys, "stop=");
  if (stop >= 0) sarjaparametrit.StopBits = static_cast<BYTE>(stop);
}

// The model's default channel column (0-based) and its vendor's coding keys.
void Mallin_Omat_Oletukset(int malli, Laiteasetukset& a) {
  const int rivi = Etsi_Laitemalli(malli);
  // For a model outside the table the settings stay as the caller left them.
  if (rivi < 0) return;
  // The table counts columns from 1, so 1 becomes 0, and a 0 there becomes -1, the value
  // oletuslaite starts with.
  a.Kanavasarake = static_cast<std::int16_t>(laitemallit[rivi].kanavasarake - 1);
  Aseta_Laitelippu(a.LiputC, LAITE_C_PALVELUN_ALOITUS, (laitemallit[rivi].ominaisuudet & MALLI_WEBPALVELU) != 0);
  const char* toimittaja = nullptr;
  switch (malli) {
    case 461: toimittaja = "OBID"; break;
    case 475: toimittaja = "Sirit"; break;
    case 479: toimittaja = "YR8700"; break;
    case 480: toimittaja = "Feibot"; break;
    case 487: toimittaja = "FEIG"; break;
    default: break;
  }
  // These models keep their codings in a vendor section of the ini file, shared by the ports of
  // that vendor. The values read here replace the general ones copied earlier.
  if (toimittaja) Lue_Koodausasetukset(toimittaja, rivi, a);
  if (malli == CLOUDWATCH) {
    char kanava[8];
    GetPrivateProfileString("Cloudwatch", "Vakioaikakanava", "", kanava, sizeof kanava, ini_polku);
    // A missing key leaves an empty text, so the channel becomes the character 0 and the general
    // default is not kept.
    a.Vakioaikakanava = kanava[0];
  }
}

// Flags A bit 0: the defaults' for tag readers and web services, else the general number use.
bool Numeronkaytto(int malli) {
  if (Mallin_Ominaisuudet(malli) & (MALLI_TUNNISTIN | MALLI_WEBPALVELU))
    return (oletuslaite.LiputA & LAITE_A_NRONKAYTTO) != 0;
  return nronkaytto != 0;
}

int Odota_Kaynnistysta(Kellolaite& p) {
  // Blocks the caller for at most 30 rounds of one second, until the reader has raised tila from
  // its negative value. A port still negative after that is reported as -3.
  for (int i = 0; i < 30 && p.tila < 0; ++i) Sleep(1000);
  return p.tila < 0 ? -3 : 0;
}

}  // namespace

void Aseta_Laitelippu(std::uint8_t& liput, std::uint8_t bitti, bool paalla) {
  // The operators work on int, so the result is narrowed back to the eight flag bits.
  liput = static_cast<std::uint8_t>(paalla ? liput | bitti : liput & ~bitti);
}

// ---- Codings ----------------------------------------------------------------------------

int Koodaus_Luvuksi(std::uint8_t koodaus) {
  // Gives the digit stored in the ini file. A coding not listed becomes 0, which Koodaus_Luvusta
  // turns into KOODAUS_EI_MUUTOSTA, so the two functions are inverses for the three named codings.
  switch (koodaus) {
    case KOODAUS_BINAARI: return 1;
    case KOODAUS_BCD: return 2;
    case KOODAUS_ASCII: return 3;
    default: return 0;
  }
}

std::uint8_t Koodaus_Luvusta(int luku) {
  switch (luku) {
    case 1: return KOODAUS_BINAARI;
    case 2: return KOODAUS_BCD;
    case 3: return KOODAUS_ASCII;
    default: return KOODAUS_EI_MUUTOSTA;
  }
}

// ---- The table ----------------------------------------------------------------------------

void Nollaa_Kellolaitteet() {
  for (Kellolaite& p : kellolaitteet) {
    // Nothing here stops a reader thread, so no reader may still be using the records when the
    // table is reset. An empty slot passes through unharmed: free accepts null and the handles are
    // tested.
    std::free(p.puskuri);
    // A web service's session lives with the port record.
    if (p.http_yhteys) WinHttpCloseHandle(p.http_yhteys);
    // Closed after http_yhteys, the connection that was opened under this session.
    if (p.http) WinHttpCloseHandle(p.http);
    // Rebuilding the record in place returns all its members to their initial values without
    // assigning a whole record. The buffer and handles must be released first, because their
    // pointers are lost here.
    std::destroy_at(&p);
    std::construct_at(&p);
    // Zero is a meaningful value for these fields: state 0 is a configured port, and row 0, light
    // 0 and socket 0 can all be real. That is why "none" is written as -1.
    p.tila = -1;
    p.mallirivi = -1;
    p.valo = -1;
    p.sarjaportti = INVALID_HANDLE_VALUE;
    p.soketti = -1;
    p.soketti2 = -1;
    p.saie = INVALID_HANDLE_VALUE;
    p.kirjastoyhteys = -1;
  }
}

int Vapaa_Laitepaikka() {
  // A slot in state 0 is taken, even though it has no reader. The slot is not reserved: until the
  // caller raises tila, a second call returns the same index.
  for (int i = 0; i < KELLOLAITTEITA; ++i)
    if (kellolaitteet[i].tila < 0) return i;
  return -1;
}

int Etsi_Laite_Valopaikalla(int valo) {
  // Free slots are passed over. Ports without a light all hold -1, so a search for -1 finds the
  // first such port in use.
  for (int i = 0; i < KELLOLAITTEITA; ++i)
    if (kellolaitteet[i].tila >= 0 && kellolaitteet[i].valo == valo) return i;
  return -1;
}

// ---- Reading a section -------------------------------------------------------------------

int Avaa_Portti_Asetuksista(int portti, int osio_nro) {
  // The slot and the section are separate numbers, so a section can be loaded into another slot.
  // Results are 0 for success, -1 for a bad number, model or address, -2 for a failed network
  // opening, -3 for a reader that did not start, -4 for a missing serial text and -5 for a failed
  // serial opening.
  if (!Kelpaa(portti) || osio_nro < 0 || osio_nro >= KELLOLAITTEITA) return -1;
  Kellolaite& p = kellolaitteet[portti];
  const Laiteasetukset& o = oletuslaite;
  // The caller must have set the model already. The Laitemalli key below is read just for the
  // device name.
  const int malli = p.Laitemalli;
  const int rivi = Etsi_Laitemalli(malli);
  if (rivi < 0) return -1;
  p.mallirivi = rivi;
  // Has to come before Lue_Sarjaportin_Yhteys, which overwrites only the parameters named in the
  // section's connection text.
  Laitemallin_Sarjaparametrit(malli, &sarjaparametrit);
  const Osio osio(osio_nro);

  p.Vakioaikakanava = osio.Merkki("Vakioaikakanava", o.Vakioaikakanava);
  p.Lahtoaikakanava = osio.Merkki("Lähtöaikakanava", o.Lahtoaikakanava);
  p.Maaliaikakanava = osio.Merkki("Maaliaikakanava", o.Maaliaikakanava);
  p.openclose = osio.Merkki("openclose", o.openclose);
  osio.Lippu(p.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, "Käytävakioaikakanavaa", o.LiputA);
  // A stored 0 means KOODAUS_EI_MUUTOSTA, while a missing key means the general default, so
  // presence is tested before the number is read.
  p.Koodaus_BCD = osio.On("Koodaus_BCD") ? Koodaus_Luvusta(osio.Luku("Koodaus_BCD", 0)) : o.Koodaus_BCD;
  p.Tunnistintavut = static_cast<std::uint8_t>(osio.Luku("Tunnistintavut", 8));
  p.Tunnistinshift = static_cast<std::uint8_t>(osio.Luku("Tunnistinshift", 0));
  // The file counts positions from 1: a stored 1, or no key at all, becomes offset 0.
  p.Tunnistinalkupositio = osio.Luku("Tunnistinalkupositio", 1) - 1;
  const int pituus = osio.Luku("Tunnistinpituus", 0);
  // Clamped to 0..14 before the narrowing cast, so 20 becomes 14 and -1 becomes 0 instead of 255.
  p.Tunnistinpituus = static_cast<std::uint8_t>(pituus > 14 ? 14 : pituus < 0 ? 0 : pituus);
  osio.Lippu(p.LiputA, LAITE_A_TUNNISTEAUTOMAATTI, "Tunnisteautomaatti", o.LiputA);
  osio.Lippu(p.LiputA, LAITE_A_NROAUTOMAATTI, "Nroautomaatti", o.LiputA);
  osio.Lippu(p.LiputA, LAITE_A_LUKUAJANKAYTTO, "Lukuajankäyttö", o.LiputA);
  p.TimeOut = osio.Luku("TimeOut", o.TimeOut);
  p.Polling = osio.Luku("Polling", o.Polling);
  osio.Lippu(p.LiputB, LAITE_B_SOPIMATTOMAT, "Sopimattomat", o.LiputB);
  osio.Lippu(p.LiputA, LAITE_A_NAYTAKAIKKI, "Naytäkaikki", o.LiputA);
  osio.Lippu(p.LiputB, LAITE_B_SANOMATARKISTUKSET, "Sanomatarkistukset", o.LiputB);
  osio.Lippu(p.LiputA, LAITE_A_AUTOMAALINAYTTO, "Automaalinäyttö", o.LiputA);
  osio.Lippu(p.LiputA, LAITE_A_AUTOVALINAYTTO, "Autovälinäyttö", o.LiputA);
  osio.Lippu(p.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, "naytajuoksevaaika", o.LiputB);
  osio.Lippu(p.LiputB, LAITE_B_ASETAAIKA, "asetaaika", o.LiputB);
  // Every port writes its time filters, so every port reads them back.
  p.Suodata_aikaisemmat = osio.Sekunnit("Suodata_aikaisemmat", "00:00");
  p.Suodata_myohemmat = osio.Sekunnit("Suodata_myöhemmät", "23:59:59");

  // "code; name": the name follows the first ';'.
  char teksti[128];
  osio.Teksti("Laitemalli", "", teksti, sizeof teksti);
  // "461; Maali" gives the name "Maali", with leading spaces dropped and at most 32 characters
  // kept. Without a semicolon the port keeps the name it had.
  if (const char* puolipiste = std::strchr(teksti, ';')) {
    const char* nimi = puolipiste + 1;
    while (*nimi == ' ') ++nimi;
    std::snprintf(p.nimi, sizeof p.nimi, "%.32s", nimi);
  }

  if (Mallilla_Aika_asetukset(malli)) {
    // The exact offset first: the minutes key of older files is whole minutes.
    if (osio.On("Offset_ms"))
      p.Offset = osio.Luku("Offset_ms", 0);
    else
      p.Offset = static_cast<std::int32_t>(osio.Luku("Offset", o.Offset / 60000) * 60000LL);
    // The file holds whole seconds. The default 5000 ms is offered as 5 and comes back as 5000;
    // the 64-bit product lets the clamp see an oversized value correctly.
    p.Limit = Rajaa_Aikaan(osio.Luku("Limit", o.Limit / 1000) * 1000LL);
    p.Tuplaesto = osio.Luku("Tuplaesto", o.Tuplaesto);
    p.Eriajat = Rajaa_Aikaan(osio.Luku("Eriajaksi", o.Eriajat / 1000) * 1000LL);
    p.ViimeksiSaatuNro = osio.Luku("ViimeksiSaatuNro", 0);
    osio.Lippu(p.LiputC, LAITE_C_KELLOLOKI, "Kelloloki", o.LiputC);
    if (Palvelu(malli)) {
      char tunnus[32];
      osio.Teksti("StationAlias", "", tunnus, sizeof tunnus);
      // An alias shorter than two characters is ignored and the port's present one stays; a longer
      // text is cut to ten.
      if (std::strlen(tunnus) >= 2) std::snprintf(p.asematunnus, sizeof p.asematunnus, "%.10s", tunnus);
      p.ViimeksiSaatuAika = osio.Sekunnit("ViimeksiSaatuAika", "00:00");
    }
    // From here the defaults are the port's own values, not those of oletuslaite, so a missing key
    // keeps what was set for the model. A column of -1 is offered as 0 and returns to -1.
    p.Kanavasarake = static_cast<std::int16_t>(osio.Luku("Kanavasarake", p.Kanavasarake + 1) - 1);
    osio.Lippu(p.LiputB, LAITE_B_NETTOAJAT, "Nettoajat", p.LiputB);
    osio.Lippu(p.LiputA, LAITE_A_NRONKAYTTO, "Nronkaytto", p.LiputA);
  }

  // This key decides the connection type: 1 or more means serial, and then the TCPIP key is not
  // read at all.
  const int com = osio.Luku("COM-portti", 0);
  if (com >= 1) {
    char yhteys[128];
    if (osio.Teksti("Yhteys", "", yhteys, sizeof yhteys) < 2) return -4;
    Lue_Sarjaportin_Yhteys(yhteys);
    osio.Teksti("Laitepolku", "", p.laitepolku, sizeof p.laitepolku);
    // The path must be registered before the opening, which is given nothing but the port number.
    // A missing key registers an empty path.
    SetSerialPortPath(com, p.laitepolku);
    return Avaa_Sarjaportti(malli, portti, com) != 0 ? -5 : 0;
  }

  char osoite[sizeof p.osoiteteksti];
  osio.Teksti("TCPIP", "", osoite, sizeof osoite);
  std::uint32_t ip = 0;
  const int porttinumero = Selvita_Lahetysosoite(0, &ip, osoite, nullptr, sizeof osoite);
  if (porttinumero < 1) return -1;
  // The local buffer is declared with the size of this field, so copying the full array stays
  // inside both.
  std::memcpy(p.osoiteteksti, osoite, sizeof p.osoiteteksti);
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  // The socket structure needs network byte order, while p.porttinumero keeps the plain number for
  // saving and for the lists.
  p.osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  p.osoite.sin_addr.s_addr = ip;
  p.porttinumero = porttinumero;
  // This flag steers Talleta_Portin_Asetukset and the lists, so a slot that was serial before must
  // lose it to be saved as a network port.
  p.yhteysliput &= static_cast<std::uint8_t>(~YHTEYS_SARJA);

  int avattu;
  if (Palvelu(malli) || malli == CLOUDWATCH) {
    // A web service is opened only when the first series has at least one athlete.
    if (!sarjat || sarjat[0].Athletes < 1) return -2;
    avattu = Avaa_Nettipalveluportti(malli, portti, porttinumero);
  } else if (malli == UBIDIUM) {
    // Zero or above counts as a live library connection when readers are stopped, so an old number
    // must not remain if the opening fails.
    p.kirjastoyhteys = -1;
    if (!Tarkista_Ubidium_Kirjasto(nullptr, 0)) {
      MessageBox(paaikkuna, "Ubidium DLL ei ole käytettävissä", "DLL puuttuu", MB_OK);
      return -2;
    }
    avattu = Avaa_Ubidium_Portti(malli, portti, porttinumero);
  } else {
    avattu = Avaa_TCP_Portti(malli, portti, porttinumero);
  }
  if (avattu != 0) return -2;
  // A network opener returning 0 is not yet success: the reader must also report itself started.
  // The serial branch above returns without this wait.
  return Odota_Kaynnistysta(p);
}

// ---- Writing sections ------------------------------------------------------------------------

int Talleta_Portin_Asetukset(int portti) {
  if (!Kelpaa(portti)) return -1;
  // Every configured port is written, also one without a reader (state 0):
  // its section would otherwise be lost at exit.
  const Kellolaite& p = kellolaitteet[portti];
  // The section follows the slot, not the section the settings came from: slot 0 is written as
  // Kellolaite_1 even if it was loaded from another one.
  const Osio osio(portti);
  char teksti[128];
  if (p.yhteysliput & YHTEYS_SARJA) {
    osio.Kirjoita("COM-portti", p.porttinumero);
    // The key names must stay in step with those Lue_Sarjaportin_Yhteys searches for. It looks
    // inside the text, so the surrounding quotes do not disturb it.
    std::snprintf(teksti, sizeof teksti, "\"baud=%u parity=%d data=%d stop=%d\"", p.nopeus, p.pariteetti, p.databitit,
                  p.stopbitit);
    osio.Kirjoita("Yhteys", teksti);
    if (p.laitepolku[0])
      osio.Kirjoita("Laitepolku", p.laitepolku);
    else
      osio.Poista("Laitepolku");
  } else {
    // The address is held in network order, so its bytes in memory are already the four parts from
    // left to right on any processor.
    const auto* tavut = reinterpret_cast<const unsigned char*>(&p.osoite.sin_addr.s_addr);
    std::snprintf(teksti, sizeof teksti, "%d.%d.%d.%d:%d", tavut[0], tavut[1], tavut[2], tavut[3], p.porttinumero);
    osio.Kirjoita("TCPIP", teksti);
  }
  // The reader splits this text at the first semicolon, so a semicolon inside the name is kept.
  std::snprintf(teksti, sizeof teksti, "%d; %s", p.Laitemalli, p.nimi);
  osio.Kirjoita("Laitemalli", teksti);
  osio.Kirjoita("Tunnistinalkupositio", p.Tunnistinalkupositio + 1L);
  osio.Kirjoita("Tunnistinpituus", p.Tunnistinpituus);
  osio.Kirjoita_Lippu("Tunnisteautomaatti", p.LiputA, LAITE_A_TUNNISTEAUTOMAATTI);
  // Read back for every port, so written for every port.
  osio.Kirjoita_Lippu("Nroautomaatti", p.LiputA, LAITE_A_NROAUTOMAATTI);
  osio.Kirjoita_Lippu("Lukuajankäyttö", p.LiputA, LAITE_A_LUKUAJANKAYTTO);
  osio.Kirjoita("TimeOut", p.TimeOut);
  osio.Kirjoita("Polling", p.Polling);
  osio.Kirjoita_Lippu("Naytäkaikki", p.LiputA, LAITE_A_NAYTAKAIKKI);
  osio.Kirjoita_Lippu("Automaalinäyttö", p.LiputA, LAITE_A_AUTOMAALINAYTTO);
  osio.Kirjoita_Lippu("Autovälinäyttö", p.LiputA, LAITE_A_AUTOVALINAYTTO);
  osio.Kirjoita_Lippu("Sopimattomat", p.LiputB, LAITE_B_SOPIMATTOMAT);
  osio.Kirjoita_Lippu("Käytävakioaikakanavaa", p.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  osio.Kirjoita_Merkki("Vakioaikakanava", p.Vakioaikakanava);
  osio.Kirjoita_Merkki("Lähtöaikakanava", p.Lahtoaikakanava);
  osio.Kirjoita_Merkki("Maaliaikakanava", p.Maaliaikakanava);
  osio.Kirjoita_Merkki("openclose", p.openclose);
  osio.Kirjoita_Merkki("Koodaus_BCD", Koodaus_Merkiksi(p.Koodaus_BCD));
  osio.Kirjoita("Tunnistintavut", p.Tunnistintavut);
  osio.Kirjoita("Tunnistinshift", p.Tunnistinshift);
  osio.Kirjoita_Sekunnit("Suodata_aikaisemmat", p.Suodata_aikaisemmat);
  osio.Kirjoita_Sekunnit("Suodata_myöhemmät", p.Suodata_myohemmat);
  if (Mallilla_Aika_asetukset(p.Laitemalli)) {
    // Whole minutes, with the exact value beside it: 90500 ms gives 1 here and 90500 in Offset_ms,
    // which wins on reading.
    osio.Kirjoita("Offset", p.Offset / 60000L);
    osio.Kirjoita("Offset_ms", p.Offset);
    osio.Kirjoita("Limit", p.Limit / 1000L);
    osio.Kirjoita("Tuplaesto", p.Tuplaesto);
    osio.Kirjoita("Eriajaksi", p.Eriajat / 1000L);
    osio.Kirjoita("Kanavasarake", p.Kanavasarake + 1L);
    osio.Kirjoita_Lippu("Nronkaytto", p.LiputA, LAITE_A_NRONKAYTTO);
    osio.Kirjoita("ViimeksiSaatuNro", p.ViimeksiSaatuNro);
    // The same limit of two characters as on reading. Both keys are removed together, since the
    // last received time belongs to the alias.
    if (std::strlen(p.asematunnus) >= 2) {
      osio.Kirjoita("StationAlias", p.asematunnus);
      osio.Kirjoita_Sekunnit("ViimeksiSaatuAika", p.ViimeksiSaatuAika);
    } else {
      osio.Poista("StationAlias");
      osio.Poista("ViimeksiSaatuAika");
    }
  }
  // Read back for every port, so written for every port.
  osio.Kirjoita_Lippu("asetaaika", p.LiputB, LAITE_B_ASETAAIKA);
  osio.Kirjoita_Lippu("naytajuoksevaaika", p.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA);
  osio.Kirjoita_Lippu("Sanomatarkistukset", p.LiputB, LAITE_B_SANOMATARKISTUKSET);
  if (Mallilla_Aika_asetukset(p.Laitemalli)) {
    osio.Kirjoita_Lippu("Kelloloki", p.LiputC, LAITE_C_KELLOLOKI);
    osio.Kirjoita_Lippu("Nettoajat", p.LiputB, LAITE_B_NETTOAJAT);
  }
  return 0;
}

int Talleta_Kaikki_Portit(bool lopeta) {
  // A null key deletes a whole section. Clearing them all first makes the sections of freed slots
  // disappear, and the loop below writes back those in use.
  for (int i = 0; i < KELLOLAITTEITA; ++i) WritePrivateProfileString(Osio(i).Nimi(), nullptr, nullptr, ini_polku);
  int verkkoportteja = 0;
  // Remembers whom a stop was requested from, because tila may already have changed by the time of
  // the second loop.
  bool pysaytetty[KELLOLAITTEITA] = {};
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    Kellolaite& p = kellolaitteet[i];
    if (p.tila < 0) continue;
    if (p.tila != 0 && !(p.yhteysliput & YHTEYS_SARJA)) ++verkkoportteja;
    Talleta_Portin_Asetukset(i);
    if (lopeta && p.tila != 0) {
      // Readers are stopped in two ways: some wait for the event lopetus, the others watch their
      // state and see it turn 0.
      if (p.pysaytys_tapahtumalla == 1) {
        SetEvent(p.lopetus);
        pysaytetty[i] = true;
      } else {
        p.tila = 0;
      }
      // The decoder's reader waits inside its library and sees neither: its
      // connection is ended so that it is not waited for in vain.
      if (p.Laitemalli == UBIDIUM_MALLI && p.kirjastoyhteys >= 0) {
        Lopeta_Ubidium_Kuuntelu(i);
        pysaytetty[i] = true;
      }
    }
  }
  Kirjoita_Asetusluku("Network", "SerPolling", verkkoportteja);
  // A reader asked to stop may end before it is waited for: it is marked stopped all the same.
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    Kellolaite& p = kellolaitteet[i];
    // With lopeta false nothing was asked to stop, so the second loop passes over all ports and
    // the call is a plain save.
    if (!pysaytetty[i] && !(lopeta && p.tila > 0)) continue;
    // A reader that an opener started is waited for until its thread has ended.
    if (Odota_Lukijan_Loppu(i, LUKIJAN_LOPETUKSEN_RAJA_MS) == 0)
      for (int kerta = 0; kerta < 5 && p.tila > 0; ++kerta) Sleep(500);
    // Any negative state frees the slot, so Vapaa_Laitepaikka can hand it out again.
    p.tila = -7;
  }
  // With all names null no key is written; the call asks Windows to flush its cached copy of the
  // ini file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  return verkkoportteja;
}

// ---- Defaults ----------------------------------------------------------------------------

int Aseta_Mallin_Oletukset(int malli, int portti) {
  // Port -1 stands for oletuslaite itself, which then becomes the starting point for ports set up
  // later.
  if (portti != -1 && !Kelpaa(portti)) return -1;
  Mallin_Oletukset(malli, portti == -1 ? oletuslaite : kellolaitteet[portti]);
  return 0;
}

void Mallin_Oletukset(int malli, Laiteasetukset& a) {
  // When a is oletuslaite itself, both names refer to one object. The plain copies then change
  // nothing, and the model's own values are what remains altered.
  const Laiteasetukset& o = oletuslaite;
  a.Laitemalli = static_cast<std::int16_t>(malli);
  a.Vakioaikakanava = o.Vakioaikakanava;
  a.Tunnistintavut = o.Tunnistintavut;
  a.Tunnistinshift = o.Tunnistinshift;
  a.Koodaus_BCD = o.Koodaus_BCD;
  a.Output_Hex = o.Output_Hex;
  // Must follow the coding copies above, which would otherwise overwrite the vendor's values.
  Mallin_Omat_Oletukset(malli, a);
  a.Offset = o.Offset;
  a.Eriajat = o.Eriajat;
  a.Suodata_aikaisemmat = o.Suodata_aikaisemmat;
  a.TimeOut = o.TimeOut;
  a.Polling = o.Polling;
  a.Limit = o.Limit;
  a.Tuplaesto = o.Tuplaesto;
  a.openclose = o.openclose;
  a.Lahtoaikakanava = o.Lahtoaikakanava;
  a.Maaliaikakanava = o.Maaliaikakanava;
  a.Tunnistinalkupositio = o.Tunnistinalkupositio;
  a.Tunnistinpituus = o.Tunnistinpituus;
  // LAITE_C_PALVELUN_ALOITUS is left out of the mask because it was just set from the model's
  // properties.
  Kopioi_Bitit(a.LiputC, o.LiputC, LAITE_C_KELLOLOKI | LAITE_C_URTIME_KYSELY);
  // The number-use bit is excluded here and decided on the next line, since it depends on the kind
  // of model.
  Kopioi_Bitit(a.LiputA, o.LiputA, static_cast<std::uint8_t>(~LAITE_A_NRONKAYTTO));
  Aseta_Laitelippu(a.LiputA, LAITE_A_NRONKAYTTO, Numeronkaytto(malli));
  Kopioi_Bitit(a.LiputB, o.LiputB,
               LAITE_B_TUNNISTEAIKAPC | LAITE_B_SANOMATARKISTUKSET | LAITE_B_NAYTAJUOKSEVAAIKA | LAITE_B_SOPIMATTOMAT |
                   LAITE_B_ASETAAIKA);
  Aseta_Laitelippu(a.LiputB, LAITE_B_NETTOAJAT, false);
}

int Aseta_Portin_Asetukset(int portti, int malli, const char* nimi) {
  if (!Kelpaa(portti)) return -1;
  Kellolaite& p = kellolaitteet[portti];
  // The channel column, codings and service start bit come straight from oletuslaite without a
  // look at the model table. They suit malli only if oletuslaite was prepared for that model
  // first, as Aseta_Mallin_Oletukset does with port -1.
  const Laiteasetukset& o = oletuslaite;
  p.Laitemalli = static_cast<std::int16_t>(malli);
  std::snprintf(p.nimi, sizeof p.nimi, "%.32s", nimi ? nimi : "");
  if (Palvelu(malli)) std::snprintf(p.asematunnus, sizeof p.asematunnus, "%.10s", viimeisin_tunnus);
  p.Kanavasarake = o.Kanavasarake;
  p.TimeOut = o.TimeOut;
  p.Polling = o.Polling;
  p.Offset = o.Offset;
  p.Eriajat = o.Eriajat;
  p.Suodata_aikaisemmat = o.Suodata_aikaisemmat;
  p.Suodata_myohemmat = o.Suodata_myohemmat;
  p.Limit = o.Limit;
  p.Tuplaesto = o.Tuplaesto;
  p.openclose = o.openclose;
  p.Vakioaikakanava = o.Vakioaikakanava;
  p.Lahtoaikakanava = o.Lahtoaikakanava;
  p.Maaliaikakanava = o.Maaliaikakanava;
  p.Tunnistinalkupositio = o.Tunnistinalkupositio;
  p.Tunnistinpituus = o.Tunnistinpituus;
  p.Koodaus_BCD = o.Koodaus_BCD;
  p.Output_Hex = o.Output_Hex;
  p.Tunnistintavut = o.Tunnistintavut;
  p.Tunnistinshift = o.Tunnistinshift;
  Kopioi_Bitit(p.LiputA, o.LiputA, static_cast<std::uint8_t>(~LAITE_A_NRONKAYTTO));
  Aseta_Laitelippu(p.LiputA, LAITE_A_NRONKAYTTO, Numeronkaytto(malli));
  // The two excluded bits keep the port's present values.
  Kopioi_Bitit(p.LiputB, o.LiputB, static_cast<std::uint8_t>(~(LAITE_B_VIESTIKAPULA | LAITE_B_VIESTINTUNNISTEKIERTO)));
  Kopioi_Bitit(p.LiputC, o.LiputC, LAITE_C_KELLOLOKI | LAITE_C_PALVELUN_ALOITUS | LAITE_C_URTIME_KYSELY);
  // An unlisted model is only logged; the settings stay in place and the call still succeeds.
  if (p.mallirivi < 0 || p.mallirivi > LAITEMALLEJA) Kirjoita_Lokiin("Emit", "ei laitelistalla");
  return 0;
}

void Lue_Koodausasetukset(const char* osio, int mallirivi, Laiteasetukset& a) {
  // A missing key gives 2, that is KOODAUS_BCD, whatever coding the settings held before.
  a.Koodaus_BCD = Koodaus_Luvusta(Lue_Asetusluku(osio, "Koodaus_BCD", 2));
  char teksti[8];
  if (GetPrivateProfileString(osio, "Vakioaikakanava", "", teksti, sizeof teksti, ini_polku) > 0)
    a.Vakioaikakanava = teksti[0];
  GetPrivateProfileString(osio, "Output_Hex", "", teksti, sizeof teksti, ini_polku);
  a.Output_Hex = teksti[0] == 'H' ? '4' : 0;
  // A valid row supplies the model's own byte count as the default; otherwise the present count is
  // offered, so a missing key leaves it unchanged.
  const int tavut = mallirivi >= 0 && mallirivi < LAITEMALLEJA ? laitemallit[mallirivi].tunnistintavut : a.Tunnistintavut;
  a.Tunnistintavut = static_cast<std::uint8_t>(Lue_Asetusluku(osio, "Tunnistintavut", tavut));
  a.Tunnistinshift = static_cast<std::uint8_t>(Lue_Asetusluku(osio, "Tunnistinshift", oletuslaite.Tunnistinshift));
}

void Talleta_Koodausasetukset(const char* osio, const Laiteasetukset& a) {
  const char koodaus[2] = {Koodaus_Merkiksi(a.Koodaus_BCD), 0};
  Kirjoita_Asetus(osio, "Koodaus_BCD", koodaus);
  const char kanava[2] = {a.Vakioaikakanava, 0};
  Kirjoita_Asetus(osio, "Vakioaikakanava", kanava);
  Kirjoita_Asetusluku(osio, "Tunnistintavut", a.Tunnistintavut);
  Kirjoita_Asetusluku(osio, "Tunnistinshift", a.Tunnistinshift);
}

// ---- Lists ------------------------------------------------------------------------------

int Listaa_Sarjaportit(HWND dialogi, int lista, int valittu) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  int maara = 0;
  for (const SerialPortInfo& sarjaportti : ListSerialPorts(1, 30)) {
    const int com = sarjaportti.number;
    char nimi[64];
    // Windows opens ports from 10 upwards only through the device prefix, so port 12 is listed as
    // \\.\COM12.
    std::snprintf(nimi, sizeof nimi, com < 10 ? "COM%d" : "\\\\.\\COM%d", com);
    if (sarjaportti.inUse) std::strcat(nimi, " käytössä");
    int kayttaja = -1;
    for (int i = 0; i < KELLOLAITTEITA; ++i) {
      const Kellolaite& p = kellolaitteet[i];
      if (p.tila >= 0 && (p.yhteysliput & YHTEYS_SARJA) && p.porttinumero == com) {
        kayttaja = i;
        std::strcat(nimi, "Vantrassa");
        break;
      }
    }
    // The returned index is used from here on rather than a running count, because a sorted list
    // box may insert the row anywhere.
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi));
    if (kohta < 0) break;
    // Packs two numbers into one: port number in the low 16 bits, using slot above them. Slot 2
    // with COM5 gives 131077; with no user the slot is -1 and the result -65531, from which an
    // arithmetic shift by 16 restores -1.
    SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta),
                       static_cast<LPARAM>(kayttaja) * 65536 + com);
    if (com == valittu) SendDlgItemMessage(dialogi, lista, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    ++maara;
  }
  if (maara == 1) SendDlgItemMessage(dialogi, lista, LB_SETCURSEL, 0, 0);
  return maara;
}

bool Valittu_Tieto(HWND d, int lista, LRESULT* tieto) {
  LRESULT kohta = SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0);
  // A single row counts as chosen even when nothing is highlighted. On false, *tieto is not
  // written.
  if (kohta < 0 && SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0) == 1) kohta = 0;
  if (kohta < 0) return false;
  *tieto = SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0);
  return true;
}

int Listaa_Laiteyhteydet(HWND dialogi, int lista) {
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  int maara = 0;
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    const Kellolaite& p = kellolaitteet[i];
    if (p.tila < 0) continue;
    std::string rivi = p.nimi;
    if (Palvelu(p.Laitemalli)) rivi += std::string(" nro ") + p.asematunnus;
    const char* tila = p.tila != 0 ? "(+)" : "(-)";
    char loppu[96];
    if (p.yhteysliput & YHTEYS_SARJA)
      std::snprintf(loppu, sizeof loppu, p.porttinumero < 10 ? "; COM%d, %s, %u " : "; \\\\.\\COM%d, %s, %u ",
                    p.porttinumero, tila, p.sanomia.load());
    else if (p.Laitemalli == CHRONOTRACK_UDP)
      std::snprintf(loppu, sizeof loppu, "; UDP, broadcast %d, %s, %u ", p.porttinumero, tila, p.sanomia.load());
    else
      std::snprintf(loppu, sizeof loppu, "; TCP/IP %d, %s, %u ", p.porttinumero, tila, p.sanomia.load());
    rivi += loppu;
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    if (kohta < 0) break;
    // Free slots are skipped, so the row number differs from the slot number; the slot is stored
    // with the row for Valittu_Tieto to return.
    SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), i);
    ++maara;
  }
  return maara;
}

int Lue_Portti_Osoitteesta(std::uint32_t* osoite, const char* teksti) {
  // Results: -1 for null or fewer than four characters, 10006 when no port follows the host, 0 for
  // a port that is out of range or not a number. "host:4001" gives 4001 and "host:70000" gives 0.
  if (!teksti || std::strlen(teksti) < 4) return -1;
  // The address is just cleared here; the host part is not resolved.
  if (osoite) *osoite = 0;
  char kopio[256];
  // strtok_r writes terminators into its input, so it works on a copy, cut at 255 characters.
  std::snprintf(kopio, sizeof kopio, "%s", teksti);
  char* jatko = nullptr;
  if (!strtok_r(kopio, ":/", &jatko)) return 0;
  const char* portti = strtok_r(nullptr, ":/", &jatko);
  if (!portti) return 10006;
  // Read wide: a number past the last port would wrap round to another port.
  const long luku = std::strtol(portti, nullptr, 10);
  return luku < 0 || luku > 65535 ? 0 : static_cast<int>(luku);
}

int Aseta_Laitteen_Merkkivalo(int portti, int tila) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  const Kellolaite& laite = kellolaitteet[portti];
  // Bit 2 of the third option byte switches the port's lights off.
  if (laite.LiputC & LAITE_C_AJOKIELTO) return 0;
  // Loaded once, so the range check and the call use the same number even if another thread
  // changes the light meanwhile. A port without a light still returns 1.
  const int valo = laite.valo.load();
  if (valo >= 0 && valo < MERKKIVALOJA) Aseta_Merkkivalo(valo, tila);
  return 1;
}

int Anna_Laitteen_Merkkivalo(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  const int valo = kellolaitteet[portti].valo.load();
  // A port without a valid light gives -1, while a bad port number gives 0 above.
  return valo >= 0 && valo < MERKKIVALOJA ? Anna_Merkkivalo(valo) : -1;
}

// Starting values, with times in milliseconds: 5000 is five seconds and 86399000 is 23:59:59. It
// is not constant, as Aseta_Mallin_Oletukset rewrites it for port -1, so later readers see the
// adjusted values. Positions and columns are zero-based here and grow by one when saved.
Laiteasetukset oletuslaite = {
    .Offset = 0,
    .Eriajat = 5000,
    .Suodata_aikaisemmat = 0,
    .Suodata_myohemmat = 86399000,
    .TimeOut = 800,
    .Polling = 1000,
    .ViimeksiSaatuNro = 0,
    .ViimeksiSaatuAika = 0,
    .Limit = 5000,
    .Tuplaesto = 50,
    .Laitemalli = 0,
    .Kanavasarake = -1,
    .openclose = '1',
    .Lahtoaikakanava = '0',
    .Maaliaikakanava = '9',
    .Tunnistinalkupositio = 0,
    .Tunnistinpituus = 0,
    .Viestintunnisteosuus = 0,
    .Vakioaikakanava = 'E',
    .Tunnistintavut = 8,
    .Tunnistinshift = 0,
    .Koodaus_BCD = '0',
    .Output_Hex = 0,
    .LiputA = LAITE_A_NRONKAYTTO | LAITE_A_LUKUAJANKAYTTO | LAITE_A_TUNNISTEAUTOMAATTI | LAITE_A_NAYTAKAIKKI |
              LAITE_A_AUTOVALINAYTTO | LAITE_A_AUTOMAALINAYTTO,
    .LiputB = LAITE_B_SOPIMATTOMAT,
    .LiputC = LAITE_C_SYNKRONOI,
};
