/*
 * Runs the reader thread of the TCP tag readers and hands decoded passings to the tag intake. The
 * thread gives each received block to the dispatcher until reading ends; Luovuta_Ohitus settles
 * the time and channel by the settings of the port, or by the defaults without one. Both work on
 * the port's entry in kellolaitteet.
 */
#include "transponders/lukijasaikeet.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "racedata/tilarivi.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

namespace {

constexpr int TUNNISTIN_LUKU = 1022;
constexpr WORD KELLOIKKUNAN_AIKA = 178;

}  // namespace

DWORD Lue_TCP_Tunnistinlukijaa_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  l.tila = LUKIJA_ALOITETTU;
  if (!Kuuntele_Lukijan_Sokettia(l)) return static_cast<DWORD>(-3);
  Talleta_Portin_Asetukset(portti);

  // These readers send everything unasked: no start action, no polls, and
  // the state stays 10, so no monitor ever asks for a pause.
  char saadut[TUNNISTIN_LUKU];
  // Lives outside the lambda so that the fill count carries over from one received block to the
  // next.
  std::uint16_t taytto = 0;
  Lue_Lukijan_Lohkot(portti, l, saadut, sizeof saadut,
                     [&](const char* tavut, int n) { Kasittele_Saadut(portti, l, tavut, n, taytto); });

  // Read before the close, which could replace the error code.
  const DWORD virhe = GetLastError();
  Paata_Verkkolukija(l);
  return virhe;
}

// ---- Hand-off of a passing ------------------------------------------------------------------------

int Luovuta_Ohitus(const char* koodi, std::int32_t aika, char kanava, int portti, HWND kelloikkuna, unsigned liput) {
  if (!koodi || !koodi[0] || portti < -1 || portti >= KELLOLAITTEITA) return -1;
  // An entry dialog collecting codes takes the code instead of a passing.
  if (!(liput & OHITUS_EI_TUNNISTEIKKUNAA) && Tunnisteikkunaan(koodi)) return 0;
  const Laiteasetukset* asetukset = &oletuslaite;
  bool vastaanottoaika = false;
  if (portti >= 0) {
    Kellolaite& l = kellolaitteet[portti];
    vastaanottoaika =
        (l.LiputB & LAITE_B_TUNNISTEAIKAPC) || ((liput & OHITUS_VASTAANOTTOAIKA_SELLAISENAAN) && aika == 0);
    if (vastaanottoaika) aika = static_cast<std::int32_t>(l.sanomaaika.load());
    // Stored before the Offset and the positive check, so it holds the unshifted time, even of a
    // passing dropped below.
    if (!(liput & OHITUS_EI_VIIMEISINTA)) l.ViimeksiSaatuAika = aika;
    asetukset = &l;
  }
  // With Offset 500 a time of 1000 becomes 1500. A receipt time is shifted too, unless the
  // caller's flag keeps it as it is.
  if (!(vastaanottoaika && (liput & OHITUS_VASTAANOTTOAIKA_SELLAISENAAN))) aika += asetukset->Offset;
  if ((liput & OHITUS_VAIN_POSITIIVINEN) && aika < 1) return -2;
  if (asetukset->LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) kanava = asetukset->Vakioaikakanava;
  // Unsigned, so that a channel above 127 does not spread its sign into the upper bits of the
  // message parameter.
  const auto merkki = static_cast<std::uint8_t>(kanava);
  if (IsWindow(kelloikkuna))
    PostMessage(kelloikkuna, WM_COMMAND, static_cast<WPARAM>(merkki) << 16 | KELLOIKKUNAN_AIKA,
                static_cast<LPARAM>(aika));
  return Vastaanota_Tunniste_Aika(aika, koodi, merkki, static_cast<std::int16_t>(portti));
}
