// The receive dispatcher: cuts each model's byte stream into messages in the
// port's own buffer and hands every message to its parser or intake. It runs
// on the port's reader thread (or the caller's) and allocates nothing but
// the KES copies for the user-interface thread and the other PCs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/alge_atux.h"
#include "devices/amb.h"
#include "devices/invelion.h"
#include "devices/kellolaitteet.h"
#include "devices/kuvasanomat.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/p3.h"
#include "devices/sarjakellot.h"
#include "devices/sirit_impinj.h"
#include "devices/tunnistinrivit.h"
#include "devices/vastaanotto.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "sports/ratasanomat.h"
#include "timing/aikaikkunat.h"
#include "timing/kisakello.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijasanomat.h"

namespace {

constexpr int AMB_RIVI = 4096;    // longest AMB line kept
constexpr unsigned char SOH = 0x01, STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, TAB = 0x09,
                        LF = 0x0A, CR = 0x0D, DLE = 0x10, DC2 = 0x12, DC4 = 0x14;


// One call of the dispatcher: the port, its buffer and the fill. A message
// uses at most raja bytes, so the NUL after it (some parsers also read that
// byte) stays inside the buffer.
struct Kehys {
  int portti;
  Kellolaite& l;
  char* b;
  int raja;
  int t;
  int nollia = 0;  // NUL bytes dropped from lines
};

// The message time of the record that starts now.
void Ota_Sanomaaika(Kellolaite& l) { l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@')); }

// Stores the byte; a full buffer (or a message at the model's own limit
// raja) first writes the model's tag and "puskuriylivuoto" to the program log
// and starts the message again. Models without a rule of their own use it
// too, so no framer writes past the buffer.
void Tallenna(Kehys& k, const char* tagi, unsigned char c, int raja = 65535) {
  if (k.t >= std::min(k.raja, raja)) {
    Kirjoita_Lokiin(tagi, "puskuriylivuoto");
    k.t = 0;
  }
  k.b[k.t++] = static_cast<char>(c);
}

// A whole message of the length: NUL after it, counted, and written to the
// clock log when the port keeps one (loki false: the model does not log).
void Valmis(Kehys& k, int pituus, bool loki = true) {
  k.b[pituus] = 0;
  ++k.l.sanomia;
  k.l.puskuroitu = static_cast<std::uint32_t>(pituus);
  if (loki && (k.l.LiputC & LAITE_C_KELLOLOKI)) Kirjaa_Kellolokiin(k.portti, pituus);
}

void Valmis_Ajalla(Kehys& k, int pituus) {
  Valmis(k, pituus, false);
  if (k.l.LiputC & LAITE_C_KELLOLOKI)
    Kirjaa_Sanoma_Ajalla_Kellolokiin(k.portti, pituus, static_cast<std::int32_t>(k.l.sanomaaika.load()));
}

// A line that LF or CR ends: passed on (with its length) when it has at
// least vahintaan bytes, else dropped.
template <typename Kasittely>
void Rivi(Kehys& k, unsigned char c, int vahintaan, const char* tagi, Kasittely kasittele) {
  if (c != LF && c != CR) {
    Tallenna(k, tagi, c);
    return;
  }
  const int pituus = k.t;
  k.t = 0;
  if (pituus >= vahintaan) kasittele(pituus);
}

bool Numero(char c) { return c >= '0' && c <= '9'; }

// An epoch answer whose last field (the reference, after three ';' or LF)
// the LF now arriving ends, whichever lines its fields came on.
bool Epookki_Koossa(const Kehys& k) {
  if (k.t < 8 || std::memcmp(k.b, "EPOCHREF", 8) != 0) return false;
  return std::count_if(k.b, k.b + k.t, [](char c) { return c == ';' || c == LF; }) >= 3;
}

// ---- Parsers of the dispatcher's own models ------------------------------------------

// MX-DataClock: '.' at i and i + 3 marks the time, which normally starts at 5.
void Tulkitse_MX_DataClock(Kehys& k) {
  int i = 0;
  while (i + 3 < 16 && !(k.b[i] == '.' && k.b[i + 3] == '.')) ++i;
  const bool loytyi = i + 3 < 16;
  if (loytyi && i >= 3 && i <= 7) {
    const char kanava = i < 7 ? '+' : k.b[i - 7];
    const std::int32_t aika = Lue_Aika_Tekstista(k.b + i - 2, '?');
    k.l.ViimeksiSaatuAika = aika;
    Vastaanota_Nro_Aika(aika + k.l.Offset, 0, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(k.portti));
  }
  // Only the usual layout is trusted.
  if (!loytyi || i != 7) Aseta_Laitteen_Merkkivalo(k.portti, VALO_PUNAINEN);
}

// RaceTime 2: the event code at 11..13, the time HHMMSSmmm at 20..28.
void Tulkitse_Racetime2(Kehys& k, int pituus) {
  int koodi = 0;
  if (pituus >= 14 && Numero(k.b[11]) && Numero(k.b[12]) && Numero(k.b[13]))
    koodi = (k.b[11] - '0') * 100 + (k.b[12] - '0') * 10 + (k.b[13] - '0');
  // A cut or garbled line has no time of day: with an offset its 0 would
  // pass the intake as a time, and other bytes among the nine overflow.
  if (pituus < 29 || !std::all_of(k.b + 20, k.b + 29, Numero)) {
    Aseta_Laitteen_Merkkivalo(k.portti, VALO_PUNAINEN);
    return;
  }
  const std::int32_t aika = Numerot_Millisekunneiksi(k.b + 20);
  char kanava = Koodin_Kartan_Aikakanava(koodi);
  if (!kanava) {
    if (koodi == 0) kanava = 'L';
    else if (koodi == 255) kanava = 'M';
    else if (koodi == 254) kanava = 'A';
    else kanava = static_cast<char>('0' + koodi);
  }
  k.l.ViimeksiSaatuAika = aika;
  Vastaanota_Nro_Aika(aika + k.l.Offset, 0, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(k.portti));
}

// Arduino Box: digits make the event code; "=e,ms" is a gate event on edge e,
// 'A' marks the moment the device's milliseconds count from.
void Tulkitse_Arduino(Kehys& k, int pituus) {
  int koodi = 0;
  for (int i = 0; i < pituus; ++i) {
    const char c = k.b[i];
    if (Numero(c)) {
      koodi = (koodi * 10 + (c - '0')) % 1000000;
    } else if (c == '=') {
      if (i + 1 >= pituus || k.b[i + 1] != k.l.openclose) return;
      const char kanava = Koodin_Aikakanava(koodi);
      std::int32_t aika;
      if ((k.l.LiputB & LAITE_B_TUNNISTEAIKAPC) || i + 2 >= pituus || k.b[i + 2] != ',') {
        aika = static_cast<std::int32_t>(k.l.sanomaaika.load());
      } else {
        long long luku = 0;
        for (int j = i + 3; j < pituus && Numero(k.b[j]) && luku < 1000000000LL; ++j) luku = luku * 10 + (k.b[j] - '0');
        aika = static_cast<std::int32_t>(luku) + k.l.Offset;
      }
      k.l.ViimeksiSaatuAika = aika;
      Vastaanota_Nro_Aika(aika, 0, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(k.portti));
      return;
    } else if (c == 'A') {
      // The number ten places on is not used.
      k.l.Offset = static_cast<std::int32_t>(k.l.sanomaaika.load());
      return;
    }
  }
}

// KES: the lane message, applied on the user-interface thread (the lane
// table and the status bar are its own), and a copy for the other PCs.
void Tulkitse_KES(Kehys& k, int pituus) {
  const std::string rivi(k.b, static_cast<std::size_t>(pituus));
  Luovuta_Kayttoliittymalle([rivi] { return Kasittele_Ratasanoma(rivi.c_str(), 1); }, k.portti, "KES", ' ',
                            static_cast<std::int32_t>(k.l.sanomaaika.load()), 0);
  if (yhteys_auki) {
    // Device text inside the message's element stays text.
    std::string sanoma = "<kes>";
    for (int i = 0; i < pituus; ++i) {
      const char c = k.b[i];
      sanoma += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    sanoma += "</kes>";
    Kirjoita_Verkkoon(0, static_cast<int>(sanoma.size()), sanoma.c_str());
  }
}

void Tulkitse_SprintBox(Kehys& k) {
  const char c = k.b[0];
  if (c < '1' || c > '5' || !IsWindow(lahtoikkuna)) return;
  // The start windows read lParam as the time of the impulse: the message time.
  PostMessage(lahtoikkuna, WM_COMMAND, MAKEWPARAM(AIKAIKKUNAN_AIKA, static_cast<WORD>(c - '1')),
              static_cast<LPARAM>(k.l.sanomaaika.load()));
}

// ---- Framing by model --------------------------------------------------------------------

void Kehysta(Kehys& k, int malli, const unsigned char* tavut, int n) {
  const std::int16_t p = static_cast<std::int16_t>(k.portti);
  for (int i = 0; i < n; ++i) {
    unsigned char c = tavut[i];
    if (k.t == 0) Ota_Sanomaaika(k.l);
    switch (malli) {
      case 433:  // MX-DataClock: fixed 16-byte records
        c &= 0x7F;
        if (c == ' ') {
          k.b[4] = ' ';
          k.t = 5;
          break;
        }
        k.b[k.t++] = static_cast<char>(c);
        if (k.t >= 16) {
          Valmis(k, 16);
          Tulkitse_MX_DataClock(k);
          k.t = 0;
        }
        break;

      case 434:  // Regnly RTR
        c &= 0x7F;
        if (c == CR) {
          Valmis(k, k.t);
          k.t = Kasittele_Regnly_Rivi(k.portti, k.t);
        } else {
          Tallenna(k, "Regnly", c);
        }
        break;

      case 439:  // Omega Powertime
        if (c == 0 || c == LF) break;
        if (c == SOH || c == STX) {
          Ota_Sanomaaika(k.l);
          k.t = 3;
        } else if (c == CR) {
          Valmis(k, k.t);
          k.t = Kasittele_Powertime_Rivi(k.portti);
        } else {
          Tallenna(k, "Powertime", c == 255 ? ';' : c);
        }
        break;

      case 435:  // Alge Comet: a shorter record keeps collecting
      case 438:  // Alge S4
        if (c >= 0x20) {
          Tallenna(k, malli == 435 ? "Comet" : "S4", c);
        } else if (k.t >= (malli == 435 ? 19 : 21)) {
          Valmis(k, k.t);
          k.t = malli == 435 ? Kasittele_Comet_Rivi(k.portti) : Kasittele_S4_Rivi(k.portti);
        }
        break;

      case 440:  // Alge S3: a shorter line is dropped
        Rivi(k, c, 10, "S3", [&](int pituus) {
          Valmis(k, pituus);
          k.t = Kasittele_S3_Rivi(k.portti, pituus);
        });
        break;

      case 444:  // Alge Timy
      case 474:  // Alge MT 1
      case 467:  // Alge TdC8001
        // A CR, or any byte when 32 are held, ends the record; that byte is lost.
        if (c == CR || k.t >= 32) {
          const bool loki = malli == 467 || k.t >= 31 || (k.l.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA);
          Valmis(k, k.t, loki);
          k.t = malli == 467 ? Kasittele_TdC8001_Rivi(k.portti) : Kasittele_Timy_Rivi(k.portti);
        } else {
          k.b[k.t++] = static_cast<char>(c);
        }
        break;

      case 445:  // REI2
      case 473:  // RTPro
        if (c == 0 || c == LF) break;
        if (c == DLE || c == DC2 || c == DC4) {
          Ota_Sanomaaika(k.l);
          k.b[0] = static_cast<char>(c);
          k.t = 1;
        } else if (c == CR) {
          Valmis(k, k.t);
          k.t = Kasittele_Rei2_Rivi(k.portti);
        } else {
          Tallenna(k, "REI2", c);
        }
        break;

      case 446:  // RaceTime 2
        if (c == LF) break;
        if (c == CR) {
          Valmis(k, k.t);
          Tulkitse_Racetime2(k, k.t);
          k.t = 0;
        } else {
          Tallenna(k, "Racetime2 debug", c);
        }
        break;

      case 447:  // KES, Biathlon: a shorter line is no lane message
        if (c == 0) break;
        Rivi(k, c, 3, "KES", [&](int pituus) {
          Valmis(k, pituus);
          Tulkitse_KES(k, pituus);
        });
        break;

      case 448:  // Emit ECB
        if (c == STX) {
          k.t = 0;
        } else if (c == ETX || ((c == LF || c == CR) && k.t > 0)) {
          Valmis(k, k.t, false);
          // Its result is the intake's, no fill: each line starts afresh.
          Kasittele_ECB_Rivi(k.b, k.t, k.portti);
          k.t = 0;
        } else if (c != LF && c != CR) {
          if (k.t >= k.raja) k.t = k.raja - 1;  // the last position is overwritten
          k.b[k.t++] = static_cast<char>(c == TAB ? ';' : c);
        }
        break;

      case 449:  // Eltrip: any byte below a blank ends the record
        if (c >= 0x20) {
          Tallenna(k, "Eltrip", c);
        } else if (k.t > 0) {
          Valmis(k, k.t);
          k.t = Kasittele_Eltrip_Rivi(k.portti, k.t);
        }
        break;

      case 450:  // ATU-X
        if (c == SOH) {
          k.t = 0;
        } else if (c == EOT) {
          if (k.t > 4) {
            Valmis(k, k.t);
            k.t = Kasittele_Atux_Sanoma(k.portti, k.t);
          } else {
            k.t = 0;
          }
        } else {
          Tallenna(k, "ATUX", c == STX ? 0x40 : c);
        }
        break;

      case 452:  // plain tag lines
        Rivi(k, c, 4, "Tagilukija", [&](int pituus) {
          Valmis_Ajalla(k, pituus);
          // Only a line that begins with a 7-bit character is a code.
          if (const auto eka = static_cast<unsigned char>(k.b[0]); eka >= 1 && eka <= 127)
            Vastaanota_Tunniste_Aika(static_cast<std::int32_t>(k.l.sanomaaika.load()), k.b,
                                     static_cast<std::uint8_t>(k.l.Vakioaikakanava), p);
        });
        break;

      case 457:  // uRTime
        if (c == LF) {
          k.t = 0;
        } else if (c == CR) {
          if (k.t > 0) {
            Valmis(k, k.t);
            k.t = Kasittele_uRTime_Sanoma(k.b, k.t, k.portti);
          }
        } else {
          Tallenna(k, "UrTime", c);
          if (c == '}') {
            Valmis(k, k.t);
            k.t = Kasittele_uRTime_Sanoma(k.b, k.t, k.portti);
          }
        }
        break;

      case 458:  // Elite
        if (c == 0 || c == LF) break;
        if (c == CR) {
          if (k.t >= 3) {
            Valmis(k, k.t);
            k.t = Kasittele_Elite_Sanoma(k.b, k.t, k.portti);
          }
          k.t = 0;
        } else {
          Tallenna(k, "Elite", c);
        }
        break;

      case 460:  // MyLaps BTSD (P3 records)
        if (c == 0x8E) {
          Ota_Sanomaaika(k.l);
          k.t = 0;
        }
        Tallenna(k, "Mylaps", c);
        if (c == 0x8F) {
          Valmis(k, k.t, false);
          k.t = Kasittele_P3_Sanoma(k.portti, k.t);
        }
        break;

      case 464:  // race|result decoder
      case 466:  // Trident
        if (c == 0) {
          // Line noise, dropped: kept, it would end the line for the parser
          // and lose the passing.
          ++k.nollia;
        } else if (c == LF) {
          k.t = 0;
        } else if (c == CR) {
          if (k.t > 0) {
            Valmis(k, k.t);
            // The handler's result is the new fill: never below the buffer's start.
            k.t = std::max(0, malli == 464 ? Kasittele_RaceResult_Dekooderi_Rivi(k.t, k.portti)
                                           : Kasittele_Trident_Rivi(k.t, k.portti));
          }
        } else {
          Tallenna(k, malli == 464 ? "RaceResult" : "Trident", c);
        }
        break;

      case 465:  // MyLaps AMB
        if (c == SOH) {
          Ota_Sanomaaika(k.l);
          k.t = 0;
        } else if (c == LF) {
          Valmis(k, k.t);
          k.t = Kasittele_AMB_Rivi(k.portti, k.t);
        } else {
          Tallenna(k, "AMB", c == TAB ? ';' : c, AMB_RIVI);
        }
        break;

      case 468:  // race|result USB Timing Box: a reply ends at an empty line
        // An empty line between replies would begin the next one and hide it.
        if (c == LF && k.t == 0) break;
        if (c == LF && k.b[k.t - 1] == LF) {
          Valmis(k, k.t);
          k.t = Kasittele_RaceResult_Box_Vastaus(k.t, k.portti);
        } else if (c == LF && Epookki_Koossa(k)) {
          // The box ends its epoch answer without an empty line.
          Tallenna(k, "RacerUsb", c);
          Valmis(k, k.t);
          k.t = Kasittele_RaceResult_Box_Vastaus(k.t, k.portti);
        } else {
          Tallenna(k, "RacerUsb", c);
        }
        break;

      case 471:  // Arduino Box
        Rivi(k, c, 3, "Arduino", [&](int pituus) {
          Valmis(k, pituus);
          Tulkitse_Arduino(k, pituus);
        });
        break;

      case 478:  // CedeVision: up to the closing tag
        if (k.t >= k.raja) Ota_Sanomaaika(k.l);
        Tallenna(k, "Cedevision", c);
        if (c == '>' && k.t >= 13 && std::memcmp(k.b + k.t - 13, "</cedevision", 12) == 0) {
          Valmis_Ajalla(k, k.t);
          k.t = Kasittele_Cedevision_Sanoma(k.b, k.t, k.portti);
        }
        break;

      case 480:  // Feibot F800
        if (k.t >= k.raja) k.t = k.raja - 1;  // the last position is overwritten
        k.b[k.t++] = static_cast<char>(c);
        if (c == ';') {
          Valmis(k, k.t, false);
          // Its result (1: no send sequence) is no fill: each record starts afresh.
          Kasittele_Feibot_Sanoma(k.portti, k.t);
          k.t = 0;
        }
        break;

      case 481:  // FinishLynx
        if (c == SOH || c == LF || c == CR) {
          if (k.t > 0) {
            Valmis(k, k.t);
            Kasittele_Lynx_Rivi(k.t, k.portti);
          }
          k.t = 0;
        } else {
          Tallenna(k, "FinishLynx", c == ',' ? ';' : c);
        }
        break;

      case 486:  // Arduino SprintBox
        Rivi(k, c, 1, "SprintBox", [&](int pituus) {
          Valmis(k, pituus);
          Tulkitse_SprintBox(k);
        });
        break;

      default:
        return;
    }
    // A parser's fill beyond the buffer would let the next byte past it.
    if (k.t < 0 || k.t > k.raja) k.t = 0;
  }
  if (k.nollia > 0) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "NUL-tavuja ohitettu: %d", k.nollia);
    Kirjoita_Lokiin(malli == 464 ? "RaceResult" : "Trident", teksti);
  }
}

// Models whose parser frames the stream by itself.
int Virran_Kehystaja(int malli, int portti, const char* tavut, int n, int taytto) {
  switch (malli) {
    case 469:
      return Kasittele_Speedway_Sanomat(portti, tavut, n, taytto);
    case 470:
      return Kasittele_YR9700_Tavut(portti, tavut, n, taytto);
    case 475:
      return Kasittele_Sirit_Rivit(portti, tavut, n, taytto);
    case 479:
      return Kasittele_YR8700_Tavut(portti, tavut, n, taytto);
    case 441:  // Emit 250 card frames
      return Kehysta_Emit_Tavut(portti, tavut, n, taytto);
    case 482: {
      const int uusi = Kehysta_Optinet_Virta(portti, tavut, n, taytto);
      if (IsWindow(juoksuikkuna)) PostMessage(juoksuikkuna, WM_COMMAND, KOMENTO_JUOKSUTULOKSET, 0);
      return uusi;
    }
    default:
      return -1;
  }
}

bool Kehystetaan_Tassa(int malli) {
  switch (malli) {
    case 433: case 434: case 435: case 438: case 439: case 440: case 444: case 445: case 446: case 447:
    case 448: case 449: case 450: case 452: case 457: case 458: case 460: case 464: case 465: case 466: case 467:
    case 468: case 471: case 473:
    case 474: case 478: case 480: case 481: case 486:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::uint16_t Kasittele_Laitteen_Tavut(int portti, const char* tavut, int n, std::uint16_t taytto) {
  if (portti < 0 || portti >= KELLOLAITTEITA || !tavut || n < 1) return taytto;
  Kellolaite& l = kellolaitteet[portti];
  const int malli = l.Laitemalli;
  if (!Kehystetaan_Tassa(malli)) {
    const int uusi = Virran_Kehystaja(malli, portti, tavut, n, taytto);
    if (uusi < 0) return taytto;
    return static_cast<std::uint16_t>(uusi);
  }
  // The widest fixed record above is 33 bytes with its NUL.
  if (!l.puskuri || l.kapasiteetti < 64) return taytto;
  Kehys k{portti, l, l.puskuri, static_cast<int>(std::min<std::uint32_t>(l.kapasiteetti, 65535)) - 1, taytto};
  if (k.t > k.raja) k.t = 0;
  Kehysta(k, malli, reinterpret_cast<const unsigned char*>(tavut), n);
  return static_cast<std::uint16_t>(k.t);
}

int Kehysta_Lahtokellon_Vastaus(int portti, const char* tavut, int n, int taytto, int* valmis) {
  if (valmis) *valmis = 0;
  if (portti < 0 || portti >= KELLOLAITTEITA || !tavut) return taytto;
  Kellolaite& l = kellolaitteet[portti];
  if (!l.puskuri || l.kapasiteetti < 2) return taytto;
  const int raja = static_cast<int>(l.kapasiteetti) - 1;
  int t = taytto < 0 || taytto > raja ? 0 : taytto;
  const int malli = l.Laitemalli;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(tavut[i]);
    bool loppu = false;
    if (malli == 453 || malli == 454) {
      if (c == CR) {
        loppu = true;
      } else {
        if (t < raja) l.puskuri[t++] = static_cast<char>(c);
        loppu = c == ENQ || c == ACK;
      }
    } else if (malli == 456) {
      if (c == LF) continue;
      if (c == CR) loppu = true;
      else if (t < raja) l.puskuri[t++] = static_cast<char>(c);
    } else {
      // Other models never end a reply here.
      if (t < raja) l.puskuri[t++] = static_cast<char>(c);
    }
    if (loppu) {
      l.puskuri[t] = 0;
      ++l.sanomia;
      if (valmis) *valmis = 1;
      return t;
    }
  }
  return t;
}
