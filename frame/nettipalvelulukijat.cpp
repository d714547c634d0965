/*
 * Manages the ports that poll two web timing services, Emit and ChronoTrack, and runs the window
 * of each through one shared dialog procedure. A reader is checked and put into a free place of
 * kellolaitteet with tila 0, starting opens it, and stopping or removing it changes tila again.
 * Polling threads report by NPL_ILMOITUS commands, which change row texts kept here; a short timer
 * then writes the changed rows to the list. The row texts and the queue of Emit readers to stop
 * are file-level state shared by both windows. Closing the window empties that queue and saves the
 * address and poll interval.
 */
#include "frame/nettipalvelulukijat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>

#include "devices/kellolaitteet.h"
#include "devices/nettipalveluasetukset.h"
#include "network/osoitteet.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/asetukset.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"

namespace {

// Upper end of the time filter for a reader added without a usable time window; in milliseconds it
// is 23:59:59.801.
constexpr std::int32_t VIIMEINEN_HYVAKSYTTY = 86399801;
// The port's saved section keeps 10 characters of the alias: a longer one
// would poll another station after a restart.
constexpr std::size_t TUNNUS_ENINTAAN = 10;

bool Emit(int malli) { return malli == LUKIJAT_EMIT; }

// The defaults' poll interval is a general setting: a change is saved with them.
void Aseta_Oletuskyselyvali(std::int32_t kyselyvali) {
  // An unchanged interval returns here, so that adding a reader or closing the window does not
  // mark the settings unsaved for nothing.
  if (kyselyvali == oletuslaite.Polling) return;
  oletuslaite.Polling = kyselyvali;
  asetukset_tallessa = 0;
}

// Replaces the bits named by maski and keeps the others. With liput 0x88, lahde 0x13 and maski
// 0x77 the result is 0x88 | 0x13 = 0x9B.
void Kopioi_Maskilla(std::uint8_t& liput, std::uint8_t lahde, std::uint8_t maski) {
  liput = static_cast<std::uint8_t>((liput & ~maski) | (lahde & maski));
}

}  // namespace

// Returns the port's index, or -1 with the reason in viesti. Every check comes before the first
// write to the port, so a refused reader leaves the ports as they were.
int Lisaa_Nettipalvelulukija(const Uusi_Lukija& l, std::string& viesti) {
  const bool emit = Emit(l.malli);
  if (!l.osoite || std::strlen(l.osoite) < 4) {
    viesti = "Osoitekenttä on liian lyhyt";
    return -1;
  }
  // The address is resolved from a local copy, cut to 63 characters, and the port later stores
  // this copy, not l.osoite.
  char osoiteteksti[64];
  std::snprintf(osoiteteksti, sizeof osoiteteksti, "%s", l.osoite);
  std::uint32_t osoite = 0;
  const int porttinumero = Selvita_Lahetysosoite(-1, &osoite, osoiteteksti, nullptr, sizeof osoiteteksti);
  if (porttinumero < 1) {
    viesti = "Yhteyden osoite on virheellinen";
    return -1;
  }
  // A missing alias counts as length 0 and is refused with the same message as one that is too
  // short or too long.
  const std::size_t pituus = l.tunnus ? std::strlen(l.tunnus) : 0;
  if (pituus < 2 || pituus > TUNNUS_ENINTAAN) {
    viesti = emit ? "EMIT-sarjanumeroa ei ole annettu" : "StationAlias numeroa ei ole annettu";
    return -1;
  }
  // An alias must be unique among the occupied ports of the same service. The same alias under the
  // other service is accepted, and ports with a negative tila are passed over.
  for (const Kellolaite& p : kellolaitteet) {
    if (p.tila >= 0 && p.Laitemalli == l.malli && std::strncmp(p.asematunnus, l.tunnus, sizeof p.asematunnus) == 0) {
      viesti = emit ? "EMIT-sarjanumero oli jo !" : "StationAlias numero oli jo!";
      return -1;
    }
  }
  const int portti = Vapaa_Laitepaikka();
  if (portti < 0) {
    viesti = "Laitteelle ei ole enää tilaa";
    return -1;
  }
  Kellolaite& p = kellolaitteet[portti];
  const Laiteasetukset& o = oletuslaite;
  std::snprintf(p.osoiteteksti, sizeof p.osoiteteksti, "%s", osoiteteksti);
  std::snprintf(p.asematunnus, sizeof p.asematunnus, "%s", l.tunnus);
  std::snprintf(p.nimi, sizeof p.nimi, "%s%s", emit ? "Emit service " : "Web service ", p.asematunnus);
  p.osoite = {};
  p.osoite.sin_family = AF_INET;
  // The address is stored as the resolver gave it; the port number alone is turned to network byte
  // order here.
  p.osoite.sin_addr.s_addr = osoite;
  p.osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  p.porttinumero = porttinumero;
  p.ViimeksiSaatuNro = l.viimeisin_nro;
  p.ViimeksiSaatuAika = l.viimeisin_aika;
  // An empty or reversed window, such as 0 and 0, is replaced by the whole range from 0 to
  // VIIMEINEN_HYVAKSYTTY.
  if (l.aikaisin < l.myohaisin) {
    p.Suodata_aikaisemmat = l.aikaisin;
    p.Suodata_myohemmat = l.myohaisin;
  } else {
    p.Suodata_aikaisemmat = 0;
    p.Suodata_myohemmat = VIIMEINEN_HYVAKSYTTY;
  }
  // Just the first character of the channel text counts. The unsigned comparison below makes zero,
  // control characters and a space mean "not typed", while a character above 127 is kept instead
  // of passing for a negative value.
  char kanava = l.kanava ? l.kanava[0] : 0;
  // No channel typed: Emit's own 'E', else the defaults' channel.
  if (static_cast<unsigned char>(kanava) < '!') kanava = emit ? 'E' : o.Vakioaikakanava;
  p.Vakioaikakanava = kanava;
  Aseta_Laitelippu(p.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, l.vakiokanava);
  p.Laitemalli = static_cast<std::int16_t>(l.malli);
  p.Kanavasarake = -1;
  p.Polling = l.kyselyvali;
  Aseta_Oletuskyselyvali(l.kyselyvali);
  p.TimeOut = o.TimeOut;
  p.Offset = o.Offset;
  p.Eriajat = o.Eriajat;
  p.Limit = o.Limit;
  p.Tuplaesto = o.Tuplaesto;
  p.openclose = o.openclose;
  if (emit) {
    p.Lahtoaikakanava = o.Lahtoaikakanava;
    p.Maaliaikakanava = o.Maaliaikakanava;
    p.yhteysliput &= static_cast<std::uint8_t>(~YHTEYS_SARJA);
  }
  // Bits outside the masks keep the port's own values: 3 and 7 in LiputA, 0 and 6 in LiputB.
  Kopioi_Maskilla(p.LiputA, o.LiputA, 0x77);  // bits 0, 1, 2, 4, 5, 6
  Kopioi_Maskilla(p.LiputB, o.LiputB, 0xBE);  // bits 1, 2, 3, 4, 5, 7
  Kopioi_Maskilla(p.LiputC, o.LiputC, LAITE_C_KELLOLOKI | LAITE_C_URTIME_KYSELY);
  // Kaynnista opens a port only if it has this mark and tila is 0.
  Aseta_Laitelippu(p.LiputC, LAITE_C_PALVELUN_ALOITUS, true);
  // Set after the other fields, so the port counts as occupied only once they are filled.
  p.tila = 0;

  char arvo[32];
  // Channel E and number 17 are saved as "E,17" under the alias. A missing channel is written as a
  // space: a zero character would end the text at once, and the readers of this row expect the
  // comma in second place.
  std::snprintf(arvo, sizeof arvo, "%c,%d", p.Vakioaikakanava ? p.Vakioaikakanava : ' ', p.ViimeksiSaatuNro);
  WritePrivateProfileString(Lukijaosio(l.malli), p.asematunnus, arvo, ini_polku);
  viesti.clear();
  return portti;
}

// Frees a port that belongs to the given service and has tila 0. A running reader, or an Emit
// reader still at -2, is refused with the advice to stop it first.
int Poista_Nettipalvelulukija(int portti, int malli, std::string& viesti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) {
    viesti = "Laite pitää ensin valita";
    return -1;
  }
  Kellolaite& p = kellolaitteet[portti];
  if (p.Laitemalli != malli) {
    viesti = Emit(malli) ? "No Emit-device" : "No Chronotrack";
    return -1;
  }
  if (p.tila != 0) {
    viesti = "Laite on ensin pysäytettävä";
    return -1;
  }
  // Only the state changes. The reader's INI row stays, so it can still be picked from the list of
  // known readers and added again.
  p.tila = -1;
  viesti.clear();
  return 0;
}

// A negative valittu means all ports. Returns how many running readers of the service were told to
// stop; ports with tila below 1 are neither changed nor counted.
int Pysayta_Nettipalvelulukijat(int malli, int valittu) {
  int maara = 0;
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    Kellolaite& p = kellolaitteet[i];
    if (valittu >= 0 && i != valittu) continue;
    if (p.Laitemalli != malli || p.tila < 1) continue;
    // A ChronoTrack port goes straight to 0 and can be removed or started again at once. An Emit
    // port gets -2, which Poista_Nettipalvelulukija and Kaynnista both refuse.
    p.tila = Emit(malli) ? -2 : 0;
    ++maara;
  }
  return maara;
}

// Writes the date into sarjat[0], and does nothing when no classes are loaded.
void Aseta_Kisapaiva_Tekstista(const char* teksti) {
  if (!teksti || !sarjat) return;
  // Typed as the box shows it, day first, with any separator ("17-12-2026"
  // too); only a text that begins with a four-digit year is read year first.
  while (*teksti && (*teksti < '0' || *teksti > '9')) ++teksti;
  char kopio[64];
  std::snprintf(kopio, sizeof kopio, "%s", teksti);
  // The length of the first number decides the order. "17-12-2026" begins with two digits and
  // becomes "17.12.2026"; "2026/12/17" begins with four and becomes "2026-12-17".
  const char erotin = std::strspn(kopio, "0123456789") > 2 ? '-' : '.';
  for (char* c = kopio; *c; ++c)
    if (*c < '0' || *c > '9') *c = erotin;
  int kuukausi = 0, paiva = 0;
  const int vuosi = Pura_Paivamaara(kopio, &kuukausi, &paiva);
  Sarja& otsikko = sarjat[0];
  // Each part is checked by itself, so one outside its range keeps its old value while the others
  // are still stored.
  if (paiva >= 1 && paiva <= 31) otsikko.Racedate_Day = static_cast<std::uint8_t>(paiva);
  if (kuukausi >= 1 && kuukausi <= 12) otsikko.Racedate_Month = static_cast<std::uint8_t>(kuukausi);
  if (vuosi >= 2001 && vuosi <= 2030) otsikko.Racedate_Year = static_cast<std::uint16_t>(vuosi);
}

// ---- The readers windows ----

#include "platform/dialog.h"
#include "platform/win.h"
#include "devices/kyselymalli.h"
#include "devices/porttien_avaus.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "transponders/ecb.h"

// Set when a readers window opens and cleared when it is destroyed; null means that none is open.
HWND nettipalveluikkuna = nullptr;

namespace {

// Local defaults; the operator sets the service's real address in the box.
constexpr const char* CHRONOTRACK_OSOITE = "127.0.0.1:5050";
constexpr const char* EMIT_OSOITE = "http://127.0.0.1/";
// Goes into the query box with its format marks unfilled when the INI file has no Query for
// ChronoTrack.
constexpr const char* CHRONOTRACK_KYSELY = "/GetTransactionData?StationAlias=%s&TransDate=%04d%02d%02d&FromUID=%d";

const char* Palveluosio(int malli) { return Nettipalvelun_Osio(malli); }

// The rows of the ports, kept between repaints: a notice changes its port's
// columns and the rows are written at most every RIVIVALI ms.
constexpr UINT RIVIVALI = 40;
// The columns are the alias, the last number, the last time and, for Emit, the service's own time
// stamp. muuttunut stays true until Kirjoita_Rivi has written the row.
struct Portin_Rivi {
  std::string sarakkeet[4];
  bool muuttunut = false;
};
// The index is the same as in kellolaitteet and in the list box, so rows must never be sorted or
// left out.
Portin_Rivi rivit[KELLOLAITTEITA];
// True while the repaint timer runs.
bool rivit_odottavat = false;

// Emit readers left to stop, one per pause.
int pysaytettavat[KELLOLAITTEITA];
// Number of ports waiting in pysaytettavat; the next to stop is at index 0.
int pysaytettavia = 0;
int pysaytettyja = 0;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, NPL_TILA, teksti); }

// Takes at most 255 characters; a longer text is cut.
std::string Teksti(HWND d, int id) {
  char t[256] = {};
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}

void Aseta_Aika(HWND d, int id, std::int32_t aika) {
  SetDlgItemText(d, id, Aika_Tekstiksi_Taysi(aika, '=').c_str());
}

std::int32_t Lue_Aika(HWND d, int id) { return Lue_Aika_Tekstista(Teksti(d, id).c_str(), '='); }

void Listaa_Tunnetut(HWND d, int malli) {
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_RESETCONTENT, 0, 0);
  Listaa_Osion_Avaimet(d, NPL_TUNNETUT, Lukijaosio(malli));
}

// Ports beyond this count have no row, and their notices are dropped in Ilmoitus.
int Riveja(int malli) { return Emit(malli) ? 16 : 12; }

// A list box cannot change the text of a row, so the row is deleted and inserted again in the same
// place. Deleting the selected row loses the selection, which is why it is read first and put
// back. The row must already exist.
void Kirjoita_Rivi(HWND d, int i, int malli) {
  Portin_Rivi& r = rivit[i];
  std::string teksti = r.sarakkeet[0];
  for (int s = 1; s < (Emit(malli) ? 4 : 3); ++s) teksti += "\t" + r.sarakkeet[s];
  r.muuttunut = false;
  const LRESULT valittu = SendDlgItemMessage(d, NPL_RIVIT, LB_GETCURSEL, 0, 0);
  SendDlgItemMessage(d, NPL_RIVIT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  SendDlgItemMessage(d, NPL_RIVIT, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti.c_str()));
  if (valittu == i) SendDlgItemMessage(d, NPL_RIVIT, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Bounded by the size of the field, as a text that fills its array has no ending zero.
std::string Kentta(const char* kentta, std::size_t koko) { return std::string(kentta, strnlen(kentta, koko)); }

// Every row anew from the ports.
void Paivita_Rivit(HWND d, int malli) {
  // All rows are built again below, so a repaint still waiting for older notices is dropped.
  KillTimer(d, NPL_RIVIAJASTIN);
  rivit_odottavat = false;
  SendDlgItemMessage(d, NPL_RIVIT, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < Riveja(malli); ++i) {
    const Kellolaite& p = kellolaitteet[i];
    Portin_Rivi& r = rivit[i];
    for (std::string& s : r.sarakkeet) s.clear();
    if (p.tila < 0) {
      r.sarakkeet[0] = " ";
      r.sarakkeet[1] = "-Vap-";
    } else if (p.Laitemalli == malli) {
      r.sarakkeet[0] = Kentta(p.asematunnus, sizeof p.asematunnus);
      r.sarakkeet[1] = std::to_string(p.ViimeksiSaatuNro);
      r.sarakkeet[2] = Aika_Tekstiksi_Taysi(p.ViimeksiSaatuAika, '=');
    } else {
      // A port of the other service shows its message count in place of a number and time.
      r.sarakkeet[0] = Emit(malli) ? "Ei EMIT" : "Ei Cro";
      r.sarakkeet[1] = std::to_string(p.sanomia.load());
    }
    // Adds an empty row first, because Kirjoita_Rivi replaces an existing one.
    SendDlgItemMessage(d, NPL_RIVIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    Kirjoita_Rivi(d, i, malli);
  }
}

// A polling thread's notice: its port's time and number, written with the
// next repaint of the rows.
void Ilmoitus(HWND d, int malli, int portti, std::int32_t aika) {
  if (portti < 0 || portti >= Riveja(malli)) return;
  const Kellolaite& p = kellolaitteet[portti];
  Portin_Rivi& r = rivit[portti];
  // An Emit notice without a positive time keeps the time already shown, but still renews the
  // number and time stamp.
  if (!Emit(malli) || aika > 0) r.sarakkeet[2] = Aika_Tekstiksi_Taysi(aika, Tarkkuus);
  r.sarakkeet[1] = std::to_string(p.ViimeksiSaatuNro);
  if (Emit(malli)) r.sarakkeet[3] = Kentta(p.palveluaikaleima, sizeof p.palveluaikaleima);
  r.muuttunut = true;
  // The timer is not started again while it runs, so a stream of notices cannot keep postponing
  // the repaint. Notices at 0, 10 and 30 ms are written together at about 40 ms.
  if (!rivit_odottavat) SetTimer(d, NPL_RIVIAJASTIN, RIVIVALI, nullptr);
  rivit_odottavat = true;
}

void Kirjoita_Muuttuneet(HWND d, int malli) {
  // A window timer repeats until killed; the next notice starts it again.
  KillTimer(d, NPL_RIVIAJASTIN);
  rivit_odottavat = false;
  for (int i = 0; i < Riveja(malli); ++i)
    if (rivit[i].muuttunut) Kirjoita_Rivi(d, i, malli);
}

void Nayta_Jarjestys(HWND d, int malli, bool aikajarjestys);

// The Emit service's time difference from its text ("-1:00:00").
void Lue_Aikaero(const char* teksti) { nettiaikaero = Rajaa_Aikaan(1000LL * Lue_Sekunnit_Tekstista(teksti)); }

// Fills the boxes from the INI file, the default device and the race date, then builds the lists.
// Saved values win over the built-in address and query.
void Tayta(HWND d, int malli) {
  char t[256];
  GetPrivateProfileString(Palveluosio(malli), "IP", Emit(malli) ? EMIT_OSOITE : CHRONOTRACK_OSOITE, t, sizeof t,
                          ini_polku);
  SetDlgItemText(d, NPL_OSOITE, t);
  GetPrivateProfileString(Palveluosio(malli), "Query", Emit(malli) ? Oletuskysely(malli) : CHRONOTRACK_KYSELY, t,
                          sizeof t, ini_polku);
  SetDlgItemText(d, NPL_KYSELY, t);
  SetDlgItemInt(d, NPL_KYSELYVALI, static_cast<UINT>(oletuslaite.Polling), FALSE);
  if (sarjat) {
    std::snprintf(t, sizeof t, "%02d.%02d.%4d", sarjat[0].Racedate_Day, sarjat[0].Racedate_Month,
                  sarjat[0].Racedate_Year);
    SetDlgItemText(d, NPL_PAIVA, t);
  }
  Aseta_Aika(d, NPL_AIKAISIN, oletuslaite.Suodata_aikaisemmat);
  Aseta_Aika(d, NPL_MYOHAISIN, oletuslaite.Suodata_myohemmat);
  Aseta_Aika(d, NPL_AIKA, 0);
  SetDlgItemInt(d, NPL_NUMERO, 0, FALSE);
  CheckDlgButton(d, NPL_VAKIOKANAVA, (oletuslaite.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? BST_CHECKED : BST_UNCHECKED);
  if (Emit(malli)) {
    // The reader last stored from the settings page, with its row's number and channel.
    GetPrivateProfileString("Emittiming", "LastStationAlias", "", t, sizeof t, ini_polku);
    SetDlgItemText(d, NPL_TUNNUS, t);
    if (std::strlen(t) > 4) {
      char rivi[32] = {};
      // A row "E,17" gives channel E and number 17. The number is read only when the comma stands
      // in second place.
      GetPrivateProfileString(Lukijaosio(malli), t, "0", rivi, sizeof rivi, ini_polku);
      const char kanava[2] = {rivi[0], 0};
      SetDlgItemText(d, NPL_KANAVA, kanava);
      if (rivi[0] && rivi[1] == ',') SetDlgItemInt(d, NPL_NUMERO, static_cast<UINT>(std::atoi(rivi + 2)), FALSE);
    }
  }
  if (Emit(malli)) {
    GetPrivateProfileString("Emittiming", "TimeDiff", "-1:00:00", t, sizeof t, ini_polku);
    SetDlgItemText(d, NPL_AIKAERO, t);
    Lue_Aikaero(t);
    // The start time is the earliest accepted time moved by the service's difference. With
    // 10:00:00 and -1:00:00 it is 36000000 - 3600000 = 32400000, or 9:00:00. A result of zero or
    // less falls back to the earliest time itself.
    const long long alku = static_cast<long long>(oletuslaite.Suodata_aikaisemmat) + nettiaikaero;
    Aseta_Aika(d, NPL_ALKUAIKA, alku > 0 ? static_cast<std::int32_t>(alku) : oletuslaite.Suodata_aikaisemmat);
  }
  CheckDlgButton(d, NPL_TESTIKERUU, emit_palvelun_testikeruu ? BST_CHECKED : BST_UNCHECKED);
  Nayta_Jarjestys(d, malli, (oletuslaite.LiputC & LAITE_C_SYNKRONOI) != 0);
  Listaa_Tunnetut(d, malli);
  Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
  const int sarkaimet[] = {44, 88, 150};
  SendDlgItemMessage(d, NPL_RIVIT, LB_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(sarkaimet));
  Paivita_Rivit(d, malli);
}

// Returns the port number stored as the row's item data, since a row's place in this list need not
// be its port; -1 when nothing is selected.
int Valittu_Portti(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, NPL_AKTIIVISET, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return -1;
  return static_cast<int>(SendDlgItemMessage(d, NPL_AKTIIVISET, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
}

// A paused port's light shows it; any other turns green.
void Aseta_Valo(const Kellolaite& p) {
  // The ban in the default device applies to every port, whatever the port's own flag says.
  const bool kielto = (p.LiputC & LAITE_C_AJOKIELTO) || (oletuslaite.LiputC & LAITE_C_AJOKIELTO);
  // A value outside the range of lights is passed over, so that no light is set for it.
  const int valo = p.valo.load();
  if (valo >= 0 && valo < MERKKIVALOJA) Aseta_Merkkivalo(valo, kielto ? VALO_PYSAYTETTY : VALO_VIHREA);
}

// The port's settings page; its light set after.
void Avaa_Asetukset(HWND d, int portti) {
  if (DialogBoxParam(nullptr, "WEBSERVICE_PARAM", d, DlgWebserviceParam, portti) == 1)
    Tila(d, "Laitteen asetuksia on muutettu");
  Aseta_Valo(kellolaitteet[portti]);
}

// An active reader picked (tuplaklikkaus: its settings page opened): its
// alias, address and last event into the boxes.
void Valitse_Aktiivinen(HWND d, int malli, bool tuplaklikkaus) {
  const int portti = Valittu_Portti(d);
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  const Kellolaite& p = kellolaitteet[portti];
  if (p.Laitemalli != malli) {
    Tila(d, Emit(malli) ? "No Emit-device" : "No Chronotrack");
    return;
  }
  SetDlgItemText(d, NPL_TUNNUS, p.asematunnus);
  char t[96];
  if (Emit(malli))
    std::snprintf(t, sizeof t, "%s:%d", p.osoiteteksti, p.porttinumero);
  else
    std::snprintf(t, sizeof t, "%s", p.osoiteteksti);
  Tila(d, t);
  if (tuplaklikkaus) {
    Avaa_Asetukset(d, portti);
    if (!Emit(malli)) return;
    // The settings page may have changed the port. As p is a reference, the boxes filled below
    // show the new values.
    Paivita_Rivit(d, malli);
  }
  Aseta_Aika(d, NPL_AIKA, p.ViimeksiSaatuAika);
  SetDlgItemInt(d, NPL_NUMERO, static_cast<UINT>(p.ViimeksiSaatuNro), FALSE);
  const char kanava[2] = {p.Vakioaikakanava, 0};
  SetDlgItemText(d, NPL_KANAVA, kanava);
  if (!Emit(malli)) return;
  Aseta_Aika(d, NPL_AIKAISIN, p.Suodata_aikaisemmat);
  Aseta_Aika(d, NPL_MYOHAISIN, p.Suodata_myohemmat);
  SetDlgItemInt(d, NPL_KYSELYVALI, static_cast<UINT>(p.Polling), FALSE);
  CheckDlgButton(d, NPL_VAKIOKANAVA, (p.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? BST_CHECKED : BST_UNCHECKED);
  Aseta_Valo(p);
  Aseta_Kisapaiva_Tekstista(Teksti(d, NPL_PAIVA).c_str());
}

// "&Näytä skripti": the Emit query as the selected reader would send it.
void Nayta_Skripti(HWND d) {
  // Not just a display: the race date, time difference and query text are stored first, even if no
  // reader turns out to be selected.
  Aseta_Kisapaiva_Tekstista(Teksti(d, NPL_PAIVA).c_str());
  const std::string ero = Teksti(d, NPL_AIKAERO);
  WritePrivateProfileString("Emittiming", "TimeDiff", ero.c_str(), ini_polku);
  Lue_Aikaero(ero.c_str());
  WritePrivateProfileString("Emittiming", "Query", Teksti(d, NPL_KYSELY).c_str(), ini_polku);
  const int portti = Valittu_Portti(d);
  if (portti < 0 || portti >= KELLOLAITTEITA) {
    Tila(d, "Laite pitää ensin valita");
    return;
  }
  Kellolaite& p = kellolaitteet[portti];
  // Another service's port keeps its last time.
  if (p.Laitemalli != LUKIJAT_EMIT) {
    Tila(d, "No Emit-device");
    return;
  }
  // The start time is cut to whole seconds, 36000750 to 36000000, and replaces the port's last
  // received time.
  p.ViimeksiSaatuAika = Lue_Aika(d, NPL_ALKUAIKA) / 1000 * 1000;
  char kysely[KYSELYN_KOKO];
  std::snprintf(kysely, sizeof kysely, "%s", Oletuskysely(LUKIJAT_EMIT));
  if (Tayta_Kyselymalli(kysely, portti, "Emittiming", "Query") < 0)
    std::snprintf(kysely, sizeof kysely, "%s", "Error in definitions !");
  Tila(d, kysely);
}

// Emit readers are stopped one at a time with the port's poll interval
// between them, so that each polling thread sees its stop before the next;
// a timer keeps the window answering meanwhile.
void Pysayta_Seuraava(HWND d) {
  // Runs first from Pysayta and then on each tick. The repeating timer is killed here and set
  // again only after a reader has been stopped, which ends the chain when the queue is empty.
  KillTimer(d, NPL_PYSAYTYSAJASTIN);
  while (pysaytettavia > 0) {
    const int portti = pysaytettavat[0];
    --pysaytettavia;
    // The count has already been lowered, so it is the number of entries to move: {3, 5, 7} moves
    // two and leaves {5, 7}.
    std::memmove(pysaytettavat, pysaytettavat + 1, sizeof pysaytettavat[0] * static_cast<std::size_t>(pysaytettavia));
    Kellolaite& p = kellolaitteet[portti];
    // A port may have stopped or changed while it waited; it is skipped without a pause and not
    // counted.
    if (p.Laitemalli != LUKIJAT_EMIT || p.tila < 1) continue;
    p.tila = -2;
    ++pysaytettyja;
    SetTimer(d, NPL_PYSAYTYSAJASTIN, static_cast<UINT>(p.Polling > 0 ? p.Polling : 1), nullptr);
    return;
  }
  // Reached with an empty queue. After the last stop this comes one pause later, on the next tick.
  char t[64];
  std::snprintf(t, sizeof t, "Pysäytetty kyselyjä %d kpl", pysaytettyja);
  Tila(d, t);
  Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
  Piirra_Merkkivalot();
  Paivita_Rivit(d, LUKIJAT_EMIT);
}

// ChronoTrack readers all stop at once, whatever is selected. For Emit the selected reader, or all
// if none is selected, goes into the queue.
void Pysayta(HWND d, int malli) {
  if (!Emit(malli)) {
    char t[64];
    std::snprintf(t, sizeof t, "Pysäytetty kyselyjä %d kpl", Pysayta_Nettipalvelulukijat(malli, -1));
    Tila(d, t);
    Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
    Piirra_Merkkivalot();
    Paivita_Rivit(d, malli);
    return;
  }
  if (pysaytettavia > 0) return;  // the stopping goes on
  pysaytettyja = 0;
  const int valittu = Valittu_Portti(d);
  if (valittu < 0) Tila(d, "Pysäytetään kaikki");
  for (int i = 0; i < KELLOLAITTEITA; ++i)
    if ((valittu < 0 || i == valittu) && kellolaitteet[i].Laitemalli == malli && kellolaitteet[i].tila >= 1)
      pysaytettavat[pysaytettavia++] = i;
  Pysayta_Seuraava(d);
}

void Lisaa(HWND d, int malli) {
  const std::string osoite = Teksti(d, NPL_OSOITE), tunnus = Teksti(d, NPL_TUNNUS), kanava = Teksti(d, NPL_KANAVA);
  if (Emit(malli)) Aseta_Kisapaiva_Tekstista(Teksti(d, NPL_PAIVA).c_str());
  // The structure holds pointers into the local strings above, so these must live until the adding
  // is done.
  const Uusi_Lukija l{malli,
                      osoite.c_str(),
                      tunnus.c_str(),
                      static_cast<std::int32_t>(GetDlgItemInt(d, NPL_NUMERO, nullptr, FALSE)),
                      Lue_Aika(d, NPL_AIKA),
                      Lue_Aika(d, NPL_AIKAISIN),
                      Lue_Aika(d, NPL_MYOHAISIN),
                      kanava.c_str(),
                      IsDlgButtonChecked(d, NPL_VAKIOKANAVA) == BST_CHECKED,
                      static_cast<std::int32_t>(GetDlgItemInt(d, NPL_KYSELYVALI, nullptr, FALSE))};
  std::string viesti;
  if (Lisaa_Nettipalvelulukija(l, viesti) < 0) {
    Tila(d, viesti.c_str());
    return;
  }
  Tila(d, "");
  Listaa_Tunnetut(d, malli);
  Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
  Paivita_Rivit(d, malli);
}

// A known reader's row whole: its key comes from the INI file, of any length.
std::string Tunnettu_Rivi(HWND d, LRESULT kohta) {
  const LRESULT pituus = SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETTEXTLEN, static_cast<WPARAM>(kohta), 0);
  if (pituus < 0) return {};
  std::string rivi(static_cast<std::size_t>(pituus) + 2, '\0');
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(rivi.data()));
  return rivi;
}

// A known reader's row "alias=c,n" into the alias, number and channel boxes.
void Valitse_Tunnettu(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  std::string teksti = Tunnettu_Rivi(d, kohta);
  char* rivi = teksti.data();
  // For "12345=E,17" the alias is 12345, the channel is the character after the equals sign, and
  // the number starts three characters after it.
  char* yhtasuuri = std::strchr(rivi, '=');
  if (!yhtasuuri) return;
  *yhtasuuri = 0;
  SetDlgItemText(d, NPL_TUNNUS, rivi);
  const char kanava[2] = {yhtasuuri[1], 0};
  SetDlgItemText(d, NPL_KANAVA, kanava);
  if (kanava[0] && yhtasuuri[2] == ',') SetDlgItemInt(d, NPL_NUMERO, static_cast<UINT>(std::atoi(yhtasuuri + 3)), FALSE);
}

void Poista_Tunnettu(HWND d, int malli) {
  const LRESULT kohta = SendDlgItemMessage(d, NPL_TUNNETUT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) {
    Tila(d, "Laite pitää ensin valita");
    return;
  }
  std::string teksti = Tunnettu_Rivi(d, kohta);
  char* rivi = teksti.data();
  if (char* yhtasuuri = std::strchr(rivi, '=')) *yhtasuuri = 0;
  // A null value deletes the key from the INI file. A port already added with this alias is not
  // touched.
  WritePrivateProfileString(Lukijaosio(malli), rivi, nullptr, ini_polku);
  SendDlgItemMessage(d, NPL_TUNNETUT, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
}

// ChronoTrack: the button of the order in force is disabled; Emit: radio buttons.
void Nayta_Jarjestys(HWND d, int malli, bool aikajarjestys) {
  if (Emit(malli)) {
    CheckRadioButton(d, NPL_AIKAJARJESTYS, NPL_SAAPUMISJARJESTYS,
                     aikajarjestys ? NPL_AIKAJARJESTYS : NPL_SAAPUMISJARJESTYS);
    return;
  }
  // ChronoTrack's buttons work as a pair: the one that can be pressed switches to the other order.
  EnableWindow(GetDlgItem(d, NPL_AIKAJARJESTYS), !aikajarjestys);
  EnableWindow(GetDlgItem(d, NPL_SAAPUMISJARJESTYS), aikajarjestys);
}

void Aseta_Jarjestys(HWND d, int malli, bool aikajarjestys) {
  // The order is kept in the default device's flags; the ports' own flags are not changed here.
  Aseta_Laitelippu(oletuslaite.LiputC, LAITE_C_SYNKRONOI, aikajarjestys);
  Tila(d, aikajarjestys ? "Tapahtumat käsitellään aikajärjestyksessä" : "Tapahtumat käsitellään saapumisjärjestyksessä");
  Nayta_Jarjestys(d, malli, aikajarjestys);
}

// Opens every added reader marked for starting.
void Kaynnista(HWND d, int malli) {
  if (Kilpailijoita_Varattu() < 1) {
    Tila(d, "Ei urheilijoita, ei kannata jatkaa");
    return;
  }
  emit_palvelun_testikeruu = IsDlgButtonChecked(d, NPL_TESTIKERUU) == BST_CHECKED;
  Aseta_Kisapaiva_Tekstista(Teksti(d, NPL_PAIVA).c_str());
  int maara = 0;
  char t[64];
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    Kellolaite& p = kellolaitteet[i];
    // Takes marked ports of both services, as each is opened by its own Laitemalli and not by the
    // window's malli.
    if (p.tila != 0 || !(p.LiputC & LAITE_C_PALVELUN_ALOITUS)) continue;
    // Only ports that opened are counted; a failed one does not stop the loop.
    if (Avaa_Nettipalveluportti(p.Laitemalli, i, p.porttinumero) >= 0) ++maara;
    std::snprintf(t, sizeof t, "%d kellon kyselyä käynnistetty", maara);
    Tila(d, t);
  }
  std::snprintf(t, sizeof t, Emit(malli) ? "%d kellon kyselyä käynnistettiin" : "%d kellon kyselyä käynnistetty", maara);
  Tila(d, t);
  Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
}

// Runs on WM_DESTROY, when the child controls still exist and their texts can be read for saving.
void Lopeta(HWND d, int malli) {
  nettipalveluikkuna = nullptr;
  KillTimer(d, NPL_RIVIAJASTIN);
  rivit_odottavat = false;
  // Readers still waiting for their turn are stopped now.
  KillTimer(d, NPL_PYSAYTYSAJASTIN);
  // There are no pauses here, since the timer that would give them goes away with the window.
  for (int i = 0; i < pysaytettavia; ++i)
    if (kellolaitteet[pysaytettavat[i]].tila >= 1) kellolaitteet[pysaytettavat[i]].tila = -2;
  pysaytettavia = 0;
  const std::int32_t kyselyvali = static_cast<std::int32_t>(GetDlgItemInt(d, NPL_KYSELYVALI, nullptr, FALSE));
  Aseta_Oletuskyselyvali(kyselyvali);
  WritePrivateProfileString("Oletus", "Kellolaite", Emit(malli) ? "463" : "459", ini_polku);
  WritePrivateProfileString(Palveluosio(malli), "IP", Teksti(d, NPL_OSOITE).c_str(), ini_polku);
  emit_palvelun_testikeruu = IsDlgButtonChecked(d, NPL_TESTIKERUU) == BST_CHECKED;
}

// Handles both windows; malli, fixed by the caller, decides the INI section, the row count and the
// way of stopping.
INT_PTR Lukijaikkuna(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam, int malli) {
  switch (viesti) {
    case WM_INITDIALOG:
      nettipalveluikkuna = d;
      Tayta(d, malli);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case NPL_LISAA:
          Lisaa(d, malli);
          return TRUE;
        case NPL_STOPPAA:
          Pysayta(d, malli);
          return TRUE;
        case NPL_POISTA_AKTIIVINEN: {
          std::string teksti;
          // The return value is not needed: the text is the reason for a refusal, or empty after
          // success, which clears the status line.
          Poista_Nettipalvelulukija(Valittu_Portti(d), malli, teksti);
          Tila(d, teksti.c_str());
          Listaa_Laiteyhteydet(d, NPL_AKTIIVISET);
          Paivita_Rivit(d, malli);
          return TRUE;
        }
        case NPL_AKTIIVISET:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)
            Valitse_Aktiivinen(d, malli, HIWORD(wParam) == LBN_DBLCLK);
          return TRUE;
        case NPL_ILMOITUS:
          // The notice carries the port in the high word of wParam and the time in lParam.
          Ilmoitus(d, malli, HIWORD(wParam), static_cast<std::int32_t>(lParam));
          return TRUE;
        case NPL_SKRIPTI:
          if (Emit(malli)) Nayta_Skripti(d);
          return TRUE;
        case NPL_KYSELY:
          // The Emit query is stored as typed; the ChronoTrack one is only shown.
          if (Emit(malli) && HIWORD(wParam) == EN_CHANGE)
            WritePrivateProfileString("Emittiming", "Query", Teksti(d, NPL_KYSELY).c_str(), ini_polku);
          return TRUE;
        case NPL_TUNNETUT:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) Valitse_Tunnettu(d);
          // Comes after Valitse_Tunnettu, because Lisaa reads the reader from the boxes that it
          // fills.
          if (HIWORD(wParam) == LBN_DBLCLK) Lisaa(d, malli);
          return TRUE;
        case NPL_KAYNNISTA:
          Kaynnista(d, malli);
          return TRUE;
        case NPL_AIKAJARJESTYS:
        case NPL_SAAPUMISJARJESTYS:
          Aseta_Jarjestys(d, malli, LOWORD(wParam) == NPL_AIKAJARJESTYS);
          return TRUE;
        case NPL_POISTA_TUNNETTU:
          Poista_Tunnettu(d, malli);
          return TRUE;
        case NPL_SULJE:
        case IDCANCEL:
          // The saving is done in Lopeta, which the resulting WM_DESTROY calls, so every way of
          // closing the window goes through it.
          DestroyWindow(d);
          return TRUE;
      }
      return FALSE;
    case WM_TIMER:
      // Each timer has its own branch: one writes the changed rows, the other stops the next Emit
      // reader.
      if (wParam == NPL_RIVIAJASTIN) Kirjoita_Muuttuneet(d, malli);
      if (wParam == NPL_PYSAYTYSAJASTIN) Pysayta_Seuraava(d);
      return TRUE;
    case WM_DESTROY:
      Lopeta(d, malli);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR DlgWebService(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Lukijaikkuna(d, viesti, wParam, lParam, LUKIJAT_CHRONOTRACK);
}

INT_PTR DlgWebServiceEmit(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Lukijaikkuna(d, viesti, wParam, lParam, LUKIJAT_EMIT);
}
