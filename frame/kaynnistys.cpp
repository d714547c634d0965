// Program start-up: the window class and main window, the working folder and
// settings file, the race tables, the start-up settings, and the start
// services that reopen devices, network roles and online lists.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>
#include <strings.h>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kanavavarit.h"
#include "frame/kehys.h"
#include "frame/kisatiedoston_kuuntelijat.h"
#include "frame/kuuntelijat.h"
#include "racedata/loki.h"
#include "frame/tilarivi.h"
#include "frame/tietoja.h"
#include "frame/aloitus.h"
#include "racedata/salasanat.h"
#include "racedata/ajat.h"
#include "racedata/tekstikentat.h"
#include "platform/win.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tulostus.h"
#include "resources/resurssit.h"
#include "boards/taulut.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/tapahtumalajit.h"
#include "network/asiakas.h"
#include "network/lahetys.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "publish/hirvitulokset.h"
#include "publish/onlinelistat.h"
#include "racedata/tietokentat.h"
#include "sports/lajit.h"
#include "timing/ajanotto.h"
#include "timing/seurantanaytto.h"
#include "transponders/emitkortit.h"
#include "transponders/tunnisteet.h"

namespace {

constexpr int MAKSIMI_LUOKKATAULU = 1254;

// Reads a colour or number in C notation ("0x00FF00", "255").
COLORREF Lue_Vari(const char* osio, const char* avain, const char* oletus) {
  char arvo[64];
  GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, ini_polku);
  return static_cast<COLORREF>(std::strtoul(arvo, nullptr, 0));
}

void Lue_Teksti(const char* osio, const char* avain, const char* oletus, char* puskuri, DWORD koko) {
  GetPrivateProfileString(osio, avain, oletus, puskuri, koko, ini_polku);
}

// Emit control codes: up to 9 codes 1-255 separated by , . blank - / ).
void Lue_Emit_Koodit(const char* teksti) {
  emit_koodien_maara = 0;
  std::memset(emit_koodit, 0, sizeof emit_koodit);
  const char* p = teksti;
  while (*p && emit_koodien_maara < 9) {
    while (*p && std::strchr(",. -/)", *p)) ++p;
    if (!*p) break;
    char* loppu = nullptr;
    long koodi = std::strtol(p, &loppu, 10);
    if (loppu == p) {  // not a number: skip the character
      ++p;
      continue;
    }
    p = loppu;
    if (koodi >= 1 && koodi <= 255) emit_koodit[emit_koodien_maara++] = static_cast<unsigned char>(koodi);
  }
}

// Selects the XML fields named by an [XML] key: runs of digits are numbers,
// any other character counts as its own character code.
void Valitse_Xml_Kentat(const char* avain, int laji, std::initializer_list<int> aina) {
  char teksti[300];
  Lue_Teksti("XML", avain, "", teksti, sizeof teksti);
  if (teksti[0] == 0) {
    for (int n = 0; n < 128; ++n)
      if (Tietokentan_Laji(n) == laji) Aseta_Bitti(xml_kenttamaski, n);
  } else {
    // Numbers between separators; a separator is not a field of its own.
    const char* p = teksti;
    while (*p) {
      if (*p < '0' || *p > '9') {
        ++p;
        continue;
      }
      int arvo = 0;
      while (*p >= '0' && *p <= '9') {
        if (arvo <= 1000) arvo = arvo * 10 + (*p - '0');
        ++p;
      }
      if (arvo >= 1 && arvo <= 127) Aseta_Bitti(xml_kenttamaski, arvo);
    }
  }
  for (int n : aina) Aseta_Bitti(xml_kenttamaski, n);
}

// Section "Oletus" keys F to N: the template of a new class in the header record.
void Lue_Uuden_Sarjan_Oletukset(Sarja& otsikko) {
  char teksti[64];
  Lue_Teksti("Oletus", "F", "P", teksti, sizeof teksti);
  // At most three characters; the fourth byte stays 0.
  std::memset(otsikko.Technique, 0, sizeof otsikko.Technique);
  std::memcpy(otsikko.Technique, teksti, std::min<std::size_t>(std::strlen(teksti), 3));
  if (static_cast<unsigned char>(otsikko.Technique[0]) < 32) otsikko.Technique[0] = ' ';

  otsikko.Distance = static_cast<std::uint32_t>(Lue_Asetusluku("Oletus", "G", 5)) * 1000u;
  otsikko.LiputC |= 1u << 23;  // the distance is in whole metres

  Lue_Teksti("Oletus", "H", "11.01.30,0", teksti, sizeof teksti);
  otsikko.Firststart = Lue_Aika_Tekstista(teksti, '?');

  otsikko.FirstBib = static_cast<std::uint16_t>(Lue_Asetusluku("Oletus", "I", 3));
  lahtovali_oletus = Lue_Asetusluku("Oletus", "J", 30);
  otsikko.Interval = static_cast<std::uint16_t>(lahtovali_oletus);
  rinnakkain_oletus = Lue_Asetusluku("Oletus", "K", 1);
  otsikko.Parallel = static_cast<std::uint16_t>(rinnakkain_oletus);

  Lue_Teksti("Oletus", "L", "8.00", teksti, sizeof teksti);
  otsikko.Fee = Lue_Desimaaliluku(teksti);
  Lue_Teksti("Oletus", "M", "5.50", teksti, sizeof teksti);
  otsikko.LateFee = Lue_Desimaaliluku(teksti);

  Lue_Teksti("Oletus", "N", "A", teksti, sizeof teksti);
  otsikko.Startplace = static_cast<unsigned char>(teksti[0]) < 32 ? ' ' : teksti[0];
}

// The moose-result layouts, looked up by a case-insensitive prefix. A value
// that names neither gives the multi-line layout, the default: no list
// writer knows a layout 0.
int Hae_Hirvitulosmalli(const char* arvo) {
  static const struct {
    int koodi;
    const char* nimi;
  } mallit[] = {{HIRVIMALLI_MONIRIVINEN, "Monirivinen"}, {HIRVIMALLI_TIIVISTETTY, "Tiivistetty"}};
  // An empty value is a prefix of the first, the default.
  const std::size_t pituus = std::strlen(arvo);
  for (const auto& malli : mallit)
    if (strncasecmp(malli.nimi, arvo, pituus) == 0) return malli.koodi;
  return HIRVIMALLI_MONIRIVINEN;
}

}  // namespace

int Lue_Aloitusasetukset(HWND ikkuna) {
  // The race tables, under the data lock.
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(Lue_Asetusluku("Oletus", "Maximi", 1200), Lue_Asetusluku("Oletus", "MaximiSarjat", 100)) == 0) {
    EnterCriticalSection(&tietolukko);
    Rakenna_Kenttahakemisto();
    Varaa_Sarjojen_Vieritystilat(MaximiSarjat);
    Alusta_Kiertolista();
    Vapauta_Merkkivalot();
    LeaveCriticalSection(&tietolukko);
  }

  // The competition clock's offset.
  AIKAERO = static_cast<std::int32_t>(Lue_Asetusluku("Oletus", "AIKAERO", 0));

  // Today's date and the start line of the program log.
  Anna_Windowsin_Versionumero();
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  tanaan_vuosi = nyt.wYear;
  tanaan_kuukausi = nyt.wMonth;
  tanaan_paiva = nyt.wDay;
  char versio[64];
  if (Anna_Tuoteversio(versio) < 0) std::strcpy(versio, "??? ");
  char tagi[128];
  std::snprintf(tagi, sizeof tagi, "Vantra ver. %s aloitettu:", versio);
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, "%02d.%02d.%04d  kello %02d:%02d:%02d  OPS %f.1", nyt.wDay, nyt.wMonth,
                nyt.wYear, nyt.wHour, nyt.wMinute, nyt.wSecond, windows_versio);
  Kirjoita_Lokiin(tagi, teksti);

  if (!sarjat) return 1;
  Sarja& otsikko = sarjat[0];

  // Results are times unless a class says otherwise.
  otsikko.BestSeqFields_First = 'i';
  otsikko.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;

  // The general settings.
  Lue_Asetukset();
  asetukset_tallessa = 1;

  // Tables of other components.
  Lue_Tapahtumalajit();
  Tyhjenna_Ampumaradat();
  Nollaa_ECB_Tila();
  Alusta_CRC16_Taulu();

  // Keys only start-up reads.
  seurannan_asetus = Lue_Asetusluku("Maali", "Seuranta", 0);
  char arvo[300];
  Lue_Teksti("Maali", "EMIT", "248", arvo, sizeof arvo);
  Lue_Emit_Koodit(arvo);
  Lue_Uuden_Sarjan_Oletukset(otsikko);
  Seuraavakausikk = Lue_Asetusluku("Oletus", "Seuraavakausikk", 6);
  Edellinenkausikk = Lue_Asetusluku("Oletus", "Edellinenkausikk", 0);
  naytto_optiot = 0;
  if (Lue_Asetusluku("Naytto", "sukunimiensin", 0)) naytto_optiot |= 1;
  if (Lue_Asetusluku("Naytto", "Seuramukana", 0)) naytto_optiot |= 2;
  kilpailijalistan_jarjestys = static_cast<unsigned short>(Lue_Asetusluku("Naytto", "Jarjestys", 1689));
  tulostuskohde = 31;

  // A print file instead of the printer.
  char tiedosto[261];
  Lue_Teksti("Tulostus", "Tiedosto", "", tiedosto, sizeof tiedosto);
  if (std::strlen(tiedosto) > 3) {
    Sivu = Vaihda_Tulostuskohde(0);
    tulostustiedosto = std::fopen(tiedosto, "ab+");
    if (tulostustiedosto) {
      Merkitse_Tulostustiedosto(ikkuna, tiedosto);
      Nollaa_Tulostintila();
    } else {
      MessageBox(ikkuna, tiedosto, "Virhe", MB_OK);
      Sivu = Palauta_Tulostuskohde();
    }
  }

  // The default printer.
  if (!tulostustiedosto && !Valitse_Kirjoitin(PD_RETURNDEFAULT)) MessageBox(ikkuna, "Ei oletuskirjoitinta", "Virhe", MB_OK);

  tulostettuja_arkkeja = 0;
  tulosteiden_valinta = 3;

  // Line end of the print file: pairs of hexadecimal digits.
  Lue_Teksti("Tulostus", "Rivi", "0d0a", arvo, sizeof arvo);
  // (characters + 1) / 2 bytes, at most 59.
  rivinlopun_pituus =
      Heksat_Tavuiksi(arvo, reinterpret_cast<unsigned char*>(rivinloppu), std::min<int>(std::strlen(arvo), 118));

  // Layout of the moose-skiing results.
  Lue_Teksti("Tulostus", "Hirvimalli", "Monirivinen", arvo, sizeof arvo);
  hirvitulosmalli = Hae_Hirvitulosmalli(arvo);
  if (hirvitulosmalli == 29) {
    Merkitse_Valikkoon(ikkuna, 40210, "Monirivinen", true);
    Merkitse_Valikkoon(ikkuna, 40215, "Monirivinen", true);
  } else {
    Merkitse_Valikkoon(ikkuna, 40211, "Tiivistetty", true);
    Merkitse_Valikkoon(ikkuna, 40213, "Tiivistetty", true);
  }

  Merkitse_Seuranakyvyys(ikkuna, Lue_Asetusluku("Tulostus", "Kokoonpanonseuranimet", 0) != 0);

  // Colours.
  palkin_vari = Lue_Vari("Ruutu", "Palkki", "0x00FFFF");
  taustavari = Lue_Vari("Ruutu", "Tausta", "0xffffff");
  valintavari = Lue_Vari("Ruutu", "Valinta", "0x00FFFF");
  tekstivari = Lue_Vari("Ruutu", "Teksti", "0x000000");
  for (int i = 0; i < 96; ++i) {
    kanavan_tekstivari[i] = tekstivari;
    kanavan_taustavari[i] = taustavari;
  }
  Lue_Kanavavarit();
  otsikko.Seurantatausta = Lue_Vari("Ruutu", "Seurantatausta", "0x000000");
  otsikko.Seurantateksti = Lue_Vari("Ruutu", "Seurantateksti", "0xFFFFFF");
  otsikko.Seurantaennuste = Lue_Vari("Ruutu", "Seurantaennuste", "0x00FFFF");
  otsikko.Seurantauusin = Lue_Vari("Ruutu", "Seurantauusin", "0x00FF00");

  // Clock message codes to time channels.
  Lue_Aikakoodit("Aikakanavat");

  // XML field selection.
  std::memset(xml_kenttamaski, 0, sizeof xml_kenttamaski);
  Valitse_Xml_Kentat("Sarja", 2, {65, 66, 49, 61});
  Valitse_Xml_Kentat("Kilpailija", 1, {97, 98});

  // Moose-skiing stations' correct distances.
  Lue_Oikeat_Arviot(nullptr, false);
  return 1;
}

int Alusta_Ohjelma(HWND ikkuna) {
  // Start values with nothing open.
  tulostustiedosto = nullptr;

  // The shutdown event every worker thread waits on.
  sulkemistapahtuma = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!sulkemistapahtuma) MessageBox(ikkuna, "Cannot create event object: shutdown", "CreateEvent", MB_OK);

  // Stored-password protection.
  Alusta_Salasanasuojaus();

  // Section of printed labels.
  char kieli[128];
  Lue_Teksti("Oletus", "Kieli", "Otsikot", kieli, sizeof kieli);
  std::snprintf(kielisivu, sizeof kielisivu, "%s", kieli);

  Lue_Aloitusasetukset(ikkuna);

  // Today's date and the sport in the header.
  if (sarjat) {
    sarjat[0].Racedate_Year = static_cast<std::uint16_t>(tanaan_vuosi);
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(tanaan_kuukausi);
    sarjat[0].Racedate_Day = static_cast<std::uint8_t>(tanaan_paiva);
    sarjat[0].Sporttype_Family = 1;
    sarjat[0].Sporttype_Discipline = 11;
  }
  if (kilpailijat)
    for (int i = 0; i < Maximi; ++i) kilpailijat[i] = nullptr;

  // Device ports start closed.
  Nollaa_Kellolaitteet();

  // No sheet running.
  tulostusrivi = 32767;

  // The last opened and saved race files as items of the first menu.
  HMENU valikko = GetMenu(ikkuna);
  HMENU kilpailut = valikko ? GetSubMenu(valikko, 0) : nullptr;
  char avattu[261], tallennettu[261];
  Lue_Teksti("Oletus", "File", "", avattu, sizeof avattu);
  Lue_Teksti("Oletus", "Save", "", tallennettu, sizeof tallennettu);
  if (kilpailut && std::strlen(avattu) > 2) AppendMenu(kilpailut, MF_STRING, 3010, avattu);
  if (kilpailut && std::strlen(tallennettu) > 2 && strcasecmp(tallennettu, avattu) != 0)
    AppendMenu(kilpailut, MF_STRING, 3012, tallennettu);
  // Saves of a run that was killed leave their temporary files beside the race files.
  for (const char* polku : {avattu, tallennettu})
    if (std::strlen(polku) > 2) Poista_Kisan_Jaaneet_Valiaikaiset(polku);
  for (const char* nimi : {VALITALLETUKSEN_NIMI, PALAUTUSTALLETUKSEN_NIMI})
    Poista_Kisan_Jaaneet_Valiaikaiset((std::string(kansio) + nimi).c_str());

  // The timing history window reopens when it was open.
  char tila[32];
  Lue_Teksti("Journal", "status", "closed", tila, sizeof tila);
  if (strncasecmp(tila, "open", 4) == 0) PostMessage(ikkuna, WM_COMMAND, 40279, 0);

  // Automatic printing may be switched off for this run.
  if (autokopiot >= 1 &&
      MessageBox(ikkuna, "Haluatko printterin automaattitulostuksen pois?", "Varmistus",
                 MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    autokopiot = 0;
  return 0;
}

int Avaa_Kellolaitteet(HWND ikkuna) {
  (void)ikkuna;
  if (kellolaitteet_avattu) return 0;
  if (Lue_Asetusluku("Network", "SerPolling", 0) >= 1 && !verkko_alustettu) Alusta_Verkko();
  int kaytossa = 0;
  for (int n = 1; n <= 20 && kaytossa < KELLOLAITTEITA; ++n) {
    char osio[32];
    std::snprintf(osio, sizeof osio, "Kellolaite_%d", n);
    int malli = Lue_Asetusluku(osio, "Laitemalli", 0);
    if (malli < 1) continue;
    kellolaitteet_avattu = true;
    Kellolaite& portti = kellolaitteet[kaytossa];
    portti.Laitemalli = static_cast<std::int16_t>(malli);
    char nimi[64];
    Laitemallin_Nimi(malli, nimi);
    std::snprintf(portti.nimi, sizeof portti.nimi, "%.32s", nimi);
    // Only a port that opened takes up the record.
    if (Avaa_Portti_Asetuksista(kaytossa, n - 1) == 0) ++kaytossa;
    else portti.Laitemalli = 0;
  }
  return 1;
}

int Kaynnista_Verkko(HWND ikkuna) {
  if (verkko_kaynnistetty) return 0;
  verkko_kaynnistetty = true;
  // An announcer output on any port.
  if (Laske_Mallin_Portit(430) > 0) {
    tietueiden_jako = true;
    kuulutuskopio = true;
  }
  int aktiivinen = Lue_Asetusluku("Network", "Active", 0);
  int kuuntelu = Lue_Asetusluku("Network", "Listening", 0);
  int tagikuuntelu = Lue_Asetusluku("Network", "TagListening", 0);
  if (aktiivinen <= 0 && kuuntelu <= 0 && tagikuuntelu <= 0) return 1;
  if (!verkko_alustettu) Alusta_Verkko();
  if (!verkko_alustettu) return -1;
  if (kuuntelu > 0) {
    vastaanottoyhteyksia = 0;
    Kaynnista_Verkkokuuntelija(ikkuna);
    MessageBox(ikkuna, "Käynnistetty", "Tapahtumien kuuntelu", MB_OK);
  }
  if (tagikuuntelu > 0) {
    Kaynnista_Tagikuuntelija(ikkuna);
    MessageBox(ikkuna, "Käynnistetty", "TagiServer", MB_OK);
  }
  if (aktiivinen > 0) lahetysyhteyksia = Avaa_Lahetysyhteydet(ikkuna);
  return 1;
}

int Kaynnista_Online_Listat(HWND ikkuna, bool aktivoi) {
  (void)ikkuna;
  if (online_listat_viritetty) return 0;
  online_listat_viritetty = true;
  auto kylla = [](const char* osio, const char* avain, const char* oletus) {
    char arvo[16];
    Lue_Teksti(osio, avain, oletus, arvo, sizeof arvo);
    return arvo[0] == 'Y' || arvo[0] == 'y';
  };
  for (int i = 0; i < ONLINELISTOJA; ++i) {
    char osio[32];
    std::snprintf(osio, sizeof osio, "ONLINE_%d", i + 1);
    Onlinelista& lista = onlinelistat[i];
    char vali[32];
    Lue_Teksti(osio, "INTERVAL", "0", vali, sizeof vali);
    lista.vali = std::atoi(vali);
    lista.kaynnissa = false;
    lista.vaihe = 0;
    lista.saie = nullptr;
    lista.viimeisin_laskuri = -1;
    lista.jatkuva = kylla(osio, "CONSTANT", "NO");
    lista.ulkopuoliset = kylla(osio, "ULKOP", "YES");
    lista.keskeneraiset = kylla(osio, "NOTREADY", "NO");
    lista.ryhma = kylla(osio, "GROUP", "NO");
    lista.dns = kylla(osio, "DNS", "YES");
    lista.kaikki = kylla(osio, "ALL", "YES");
    lista.aktiivinen = false;
    lista.laskuri = 0;
    Vapauta_Merkkivalo(22 + i);
    if (aktivoi && kylla(osio, "ACTIVE", "NO")) {
      lista.aktiivinen = true;
      char nimi[16];
      std::snprintf(nimi, sizeof nimi, "%d. Li", i + 1);
      Aseta_Merkkivalon_Nimi(22 + i, nimi);
      Aseta_Merkkivalo(22 + i, 2);
      lista.laskuri = lista.vali;
    }
  }
  return 1;
}

int Viestisilmukka() {
  // Looked up under the class name; the program's one table is named BARSDI,
  // so that is the fallback.
  HACCEL pikanappaimet = LoadAccelerators(instanssi, ikkunaluokan_nimi);
  if (!pikanappaimet) pikanappaimet = LoadAccelerators(instanssi, "BARSDI");
  MSG viesti;
  while (GetMessage(&viesti, nullptr, 0, 0)) {
    if (!TranslateAccelerator(viesti.hwnd, pikanappaimet, &viesti)) {
      TranslateMessage(&viesti);
      DispatchMessage(&viesti);
    }
  }
  return static_cast<int>(viesti.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE /*previous*/, char* komentorivi, int nayttotapa) {
  try {
    paluukoodi = 0;
    Rekisteroi_Resurssit();
    Rekisteroi_Tulosteiden_Kuuntelijat();
    Rekisteroi_Kisatiedoston_Kuuntelijat();
    if (!LoadString(instance, 1, ikkunaluokan_nimi, sizeof ikkunaluokan_nimi))
      Nayta_Jarjestelmavirhe(nullptr, "LoadString");
    if (!LoadString(instance, 2, ikkunan_otsikko, sizeof ikkunan_otsikko))
      Nayta_Jarjestelmavirhe(nullptr, "LoadString");

    // The window class.
    instanssi = instance;
    kehyksen_optiot &= static_cast<unsigned char>(~4u);
    WNDCLASSEX luokka{};
    luokka.cbSize = sizeof luokka;
    luokka.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    luokka.lpfnWndProc = Paaikkunan_Viestinvalitys;
    luokka.hInstance = instance;
    luokka.hIcon = LoadIcon(instance, "RavavuDiva");
    luokka.hCursor = LoadCursor(nullptr, IDC_ARROW);
    luokka.hbrBackground = nullptr;
    luokka.lpszMenuName = "TULOS";
    luokka.lpszClassName = ikkunaluokan_nimi;
    luokka.hIconSm = LoadIcon(instance, "RAVAVUDIVA");
    if (!RegisterClassEx(&luokka)) {
      Nayta_Jarjestelmavirhe(nullptr, "RegisterClassEx");
      WNDCLASS vanha{luokka.style, luokka.lpfnWndProc, 0, 0, instance, luokka.hIcon, luokka.hCursor,
                     luokka.hbrBackground, luokka.lpszMenuName, luokka.lpszClassName};
      if (!RegisterClass(&vanha)) {
        Nayta_Jarjestelmavirhe(nullptr, "RegisterClass");
        return 0;
      }
    }

    kellolaitteet_avattu = false;
    laitteet_kaytossa = false;
    verkko_kaynnistetty = false;
    lahetysyhteyksia = -1;
    vastaanottoyhteyksia = -1;
    verkko_alustettu = false;

    // The working folder and the settings file.
    char nykyinen[261];
    DWORD pituus = GetCurrentDirectory(sizeof nykyinen - 1, nykyinen);
    if (pituus == 0 || pituus >= sizeof nykyinen - 1) nykyinen[0] = 0;
    std::snprintf(kansio, sizeof kansio, "%s", nykyinen);
    std::size_t k = std::strlen(kansio);
    if (k == 0 || kansio[k - 1] != PATH_SEPARATOR) {
      if (k + 1 < sizeof kansio) {
        kansio[k] = PATH_SEPARATOR;
        kansio[k + 1] = 0;
      }
    }
    k = std::strlen(kansio);
    if (k + sizeof "Vantra.ini" <= sizeof ini_polku) {
      std::memcpy(ini_polku, kansio, k);
      std::memcpy(ini_polku + k, "Vantra.ini", sizeof "Vantra.ini");
    }

    // Nothing starts without the settings file.
    if (FILE* f = std::fopen(ini_polku, "rb")) {
      std::fclose(f);
    } else {
      SetLastError(static_cast<DWORD>(errno));
      Nayta_Jarjestelmavirhe(nullptr, ini_polku);
      return -1;
    }

    // Window placement.
    char paikka[64];
    GetPrivateProfileString("Oletus", "window", "10,10, 800, 600", paikka, sizeof paikka, ini_polku);
    int vasen = 10, yla = 10, oikea = 800, ala = 600;
    std::sscanf(paikka, " %d,%d, %d,%d ", &vasen, &yla, &oikea, &ala);
    Tarkista_Toinen_Monitori(vasen, yla, oikea, ala);

    // The main window.
    paaikkuna = CreateWindowEx(0, ikkunaluokan_nimi, ikkunan_otsikko, WS_OVERLAPPEDWINDOW | WS_VSCROLL, vasen, yla,
                               oikea, ala, nullptr, nullptr, instanssi, nullptr);
    if (!paaikkuna || paluukoodi < 0) {
      Nayta_Jarjestelmavirhe(nullptr, "F10-napin varaus ei onnistu");
      return -1;
    }

    // The one-second timer, and its first round now.
    SetTimer(paaikkuna, SEKUNTIAJASTIN, 1000, nullptr);
    MsgSekuntiajastin(paaikkuna, WM_TIMER, SEKUNTIAJASTIN, 0);

    // Start values of other components.
    Alusta_Videoseinat();

    Alusta_Ohjelma(paaikkuna);
    Nollaa_Verkkotaulut();
    ShowWindow(paaikkuna, nayttotapa);
    UpdateWindow(paaikkuna);

    // The working folder of race files becomes the title.
    SetWindowText(paaikkuna, Kisakansio().c_str());

    // The tag-to-bib list. Before the start-up dialog: the readers opened
    // from it deliver while it is still open, and with the option on a code
    // without its table would find nobody.
    if (tunnisteiden_listavalinta) {
      char tunnisteet[261];
      GetPrivateProfileString("Tunnisteet", "Kansio", kansio, tunnisteet, sizeof tunnisteet, ini_polku);
      if (std::strlen(tunnisteet) <= 1 || Lue_Tunnistetiedosto(paaikkuna, tunnisteet) < 2)
        tunnisteiden_listavalinta = 0;
    }

    // The start-up dialog, or the command line.
    if (Lue_Asetusluku("Oletus", "Startup", 1) != 0) {
      DialogBoxParam(instanssi, "ALOITUS", paaikkuna, DlgAloitus, 0);
    } else {
      char polku[1024];
      std::size_t n = 0;
      for (const char* p = komentorivi ? komentorivi : ""; *p && n + 1 < sizeof polku; ++p)
        if (*p != '"') polku[n++] = *p;
      polku[n] = 0;
      if (n > 0) {
        Avaa_Kisatiedosto(paaikkuna, polku);
      } else if (sarjat) {
        Sarja& otsikkotietue = sarjat[0];
        Alusta_Sarja_Lajille(0, Lue_Asetusluku("Oletus", "Lajivalinta", 1));
        Kopioi_Teksti_Kenttaan(otsikkotietue.Class, "Virured9", sizeof otsikkotietue.Class);
        Kopioi_Teksti_Kenttaan(otsikkotietue.Classname, "Kilpailu", sizeof otsikkotietue.Classname);
        otsikkotietue.Cluniqid = 0;
        if (MaximiSarjat > 1) Kopioi_Teksti_Kenttaan(sarjat[1].Class, "MYL", sizeof sarjat[1].Class);
        SetWindowText(paaikkuna, kansio);
      }
      Kaynnista_Verkko(paaikkuna);
      Avaa_Kellolaitteet(paaikkuna);
      Kaynnista_Online_Listat(paaikkuna, true);
    }

    Viestisilmukka();
    return paluukoodi;
  } catch (const std::exception& virhe) {
    // A failed start must not look like a clean exit.
    Kirjoita_Lokiin("WinMain poikkeus:", virhe.what());
  } catch (...) {
    Kirjoita_Lokiin("WinMain poikkeus:", "tuntematon");
  }
  paluukoodi = -1;
  return paluukoodi;
}
