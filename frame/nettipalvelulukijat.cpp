#include "frame/nettipalvelulukijat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>

#include "devices/kellolaitteet.h"
#include "network/osoitteet.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"

namespace {

constexpr std::int32_t VIIMEINEN_HYVAKSYTTY = 86399801;

bool Emit(int malli) { return malli == LUKIJAT_EMIT; }

void Kopioi_Maskilla(std::uint8_t& liput, std::uint8_t lahde, std::uint8_t maski) {
  liput = static_cast<std::uint8_t>((liput & ~maski) | (lahde & maski));
}

}  // namespace

const char* Lukijaosio(int malli) { return Emit(malli) ? "EmitwebReaders" : "ChronoTrackReaders"; }

int Lisaa_Nettipalvelulukija(const Uusi_Lukija& l, std::string& viesti) {
  const bool emit = Emit(l.malli);
  if (!l.osoite || std::strlen(l.osoite) < 4) {
    viesti = "Osoitekenttä on liian lyhyt";
    return -1;
  }
  char osoiteteksti[64];
  std::snprintf(osoiteteksti, sizeof osoiteteksti, "%s", l.osoite);
  std::uint32_t osoite = 0;
  const int porttinumero = Selvita_Lahetysosoite(-1, &osoite, osoiteteksti, nullptr, sizeof osoiteteksti);
  if (porttinumero < 1) {
    viesti = "Yhteyden osoite on virheellinen";
    return -1;
  }
  const std::size_t pituus = l.tunnus ? std::strlen(l.tunnus) : 0;
  if (pituus < 2 || pituus > 12) {
    viesti = emit ? "EMIT-sarjanumeroa ei ole annettu" : "StationAlias numeroa ei ole annettu";
    return -1;
  }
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
  // The alias box accepts 12 characters, the field holds 11 and its end.
  std::snprintf(p.asematunnus, sizeof p.asematunnus, "%s", l.tunnus);
  std::snprintf(p.nimi, sizeof p.nimi, "%s%s", emit ? "Emit service " : "Web service ", p.asematunnus);
  p.osoite = {};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = osoite;
  p.osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));
  p.porttinumero = porttinumero;
  p.ViimeksiSaatuNro = l.viimeisin_nro;
  p.ViimeksiSaatuAika = l.viimeisin_aika;
  if (l.aikaisin < l.myohaisin) {
    p.Suodata_aikaisemmat = l.aikaisin;
    p.Suodata_myohemmat = l.myohaisin;
  } else {
    p.Suodata_aikaisemmat = 0;
    p.Suodata_myohemmat = VIIMEINEN_HYVAKSYTTY;
  }
  char kanava = l.kanava ? l.kanava[0] : 0;
  if (emit && static_cast<unsigned char>(kanava) < '!') kanava = 'E';
  p.Vakioaikakanava = kanava;
  Aseta_Laitelippu(p.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, l.vakiokanava);
  p.Laitemalli = static_cast<std::int16_t>(l.malli);
  p.Kanavasarake = -1;
  p.Polling = l.kyselyvali;
  oletuslaite.Polling = l.kyselyvali;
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
  Kopioi_Maskilla(p.LiputA, o.LiputA, 0x77);  // bits 0, 1, 2, 4, 5, 6
  Kopioi_Maskilla(p.LiputB, o.LiputB, 0xBE);  // bits 1, 2, 3, 4, 5, 7
  Kopioi_Maskilla(p.LiputC, o.LiputC, LAITE_C_KELLOLOKI | LAITE_C_URTIME_KYSELY);
  Aseta_Laitelippu(p.LiputC, LAITE_C_PALVELUN_ALOITUS, true);
  p.tila = 0;

  char arvo[32];
  std::snprintf(arvo, sizeof arvo, "%c,%d", p.Vakioaikakanava ? p.Vakioaikakanava : ' ', p.ViimeksiSaatuNro);
  WritePrivateProfileString(Lukijaosio(l.malli), p.asematunnus, arvo, ini_polku);
  viesti.clear();
  return portti;
}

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
  p.tila = -1;
  viesti.clear();
  return 0;
}

int Pysayta_Nettipalvelulukijat(int malli, int valittu) {
  int maara = 0;
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    Kellolaite& p = kellolaitteet[i];
    if (valittu >= 0 && i != valittu) continue;
    if (p.Laitemalli != malli || p.tila < 1) continue;
    p.tila = Emit(malli) ? -2 : 0;
    ++maara;
  }
  return maara;
}

void Aseta_Kisapaiva_Tekstista(const char* teksti) {
  if (!teksti || !sarjat) return;
  const std::size_t pituus = std::strlen(teksti);
  const int paiva = std::atoi(teksti);
  const int kuukausi = pituus > 3 ? std::atoi(teksti + 3) : 0;
  const int vuosi = pituus > 6 ? std::atoi(teksti + 6) : 0;
  Sarja& otsikko = sarjat[0];
  if (paiva >= 1 && paiva <= 31) otsikko.Racedate_Day = static_cast<std::uint8_t>(paiva);
  if (kuukausi >= 1 && kuukausi <= 12) otsikko.Racedate_Month = static_cast<std::uint8_t>(kuukausi);
  if (vuosi >= 2001 && vuosi <= 2030) otsikko.Racedate_Year = static_cast<std::uint16_t>(vuosi);
}
