// Time events at the main window. Each event is first offered to the open
// windows that take raw times, then given to the timing core, which adds a
// row to the time list and records it when recording is automatic.
#include "frame/aikatapahtumat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "frame/aikaruutu.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "frame/kehysdialogit.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "frame/tilarivi.h"
#include "network/verkkosanomat.h"
#include "platform/joystick.h"
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "timing/aikaikkunat.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/uudet_aikarivit.h"

int sauvatila = 0;

namespace {

constexpr WORD KOMENTO_PELITIKKU = 1003;
constexpr UINT SAUVAN_JAKSO = 50;  // ms
constexpr int VIESTIN_OSA = 4;
constexpr int VIESTIN_KESTO = 10;
constexpr char TUNNISTEEN_KANAVA = 'I';
constexpr char AIKALEIMAN_KANAVA = 'N';
// Channels of joystick buttons 1..4 and of a message without a button flag.
constexpr char SAUVAN_1_KANAVAT[] = "ABCDE";
constexpr char SAUVAN_2_KANAVAT[] = "EFGHA";

// Bits 16 to 23 of wParam carry the channel and the low word a bib or a competitor slot: channel
// 'A' with bib 12 travels as 0x0041000C.
char Kanava(WPARAM wParam) { return static_cast<char>((wParam >> 16) & 0xFF); }
// The cast through unsigned char keeps a channel byte above 127 from spreading its sign into the
// higher bits of wParam.
WPARAM Kanavana(char kanava) { return static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16; }
std::int32_t Aika(LPARAM lParam) { return static_cast<std::int32_t>(lParam); }

// Decides whether the time of a matched waiting row or a recognised starter is also recorded at
// once; the row gets its time either way.
bool Automaattikirjaus() { return (oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI) != 0; }

void Piippaa_Halytyskanavalla(char kanava) {
  if (Kanava_Listassa(HALYT, kanava, sizeof HALYT))
    Beep(static_cast<DWORD>(Piip), static_cast<DWORD>(Piip_kesto));
}

// The track-lap window takes the times of the lap channels while lap counting is on.
void Kierrosikkunalle(char kanava, std::int32_t aika) {
  if (onoff && Kanava_Listassa(Kierros_Portti, kanava, sizeof Kierros_Portti) && IsWindow(kierrosikkuna))
    SendMessage(kierrosikkuna, WM_COMMAND, Kanavana(kanava) | KIERROSIKKUNAN_AIKA, aika);
}

// The open mass-finish dialog takes the times of the finish channels; they
// do not reach the time list then.
bool Massamaaliin(char kanava, std::int32_t aika) {
  if (!IsWindow(massamaali_ikkuna) || !Kanava_Listassa(Maali_Portti, kanava, sizeof Maali_Portti)) return false;
  SendMessage(massamaali_ikkuna, WM_COMMAND, MASSAMAALIN_AIKA, aika);
  return true;
}

// A start-channel time recorded at once through the start gate, without a row.
bool Lahto_Kuitattu(char kanava, std::int32_t aika, int numero) {
  // The order of the tests matters. The last call does the recording, so it may run only for the
  // start channel with Piilokuittaus on. Any result other than TLAJI_LAHTOAIKA gives false, and
  // the caller goes on to make a row.
  return kanava == Lahto_Portti && Piilokuittaus && Kirjaa_Lahtoportin_Aika(aika, numero) == TLAJI_LAHTOAIKA;
}

// Events repaint the list by its clock, never once each.
void Paivita_Vieritysalue(HWND ikkuna) { Merkitse_Aikalista_Vanhentuneeksi(ikkuna, true); }

// The row of an accepted time is applied with the kind of what it became;
// false for any other result, which leaves the row as it is.
bool Merkitse_Kirjattu_Rivi(Ruutuaika* rivi, int tulos) {
  // Results that say an older time was better are stored as the plain finish or split kind, so the
  // row tells what the time was and not how it compared.
  int laji = tulos;
  switch (tulos) {
    case TLAJI_MAALIAIKA:
    case TLAJI_VANHA_MAALIAIKA_PAREMPI:
      laji = TLAJI_MAALIAIKA;
      break;
    case TLAJI_VALIAIKA:
    case TLAJI_VANHA_VALIAIKA_PAREMPI:
      laji = TLAJI_VALIAIKA;
      break;
    case TLAJI_KIERROSAIKA:
    case TLAJI_SAKKOKIERROS:
    case TLAJI_HYROX_VAIHE:
      break;
    // The time was not taken as a new lap, yet the row is still marked used and given the lap
    // kind. The operator is told here, and the true result keeps MsgAikaKilpailijalle from
    // reporting it a second time.
    case TLAJI_OLI_JO_AIKA:
    case TLAJI_KIERROKSET_TAYNNA:
      Aseta_Tilarivin_Teksti_Varilla("Kierrosnumero väärin", VIESTIN_OSA, 0, palkin_vari);
      // MsgSekuntiajastin counts this down once a second and clears the text when it finds the
      // counter below 0. From 10 that happens on the twelfth tick, unless something sets the
      // counter again.
      tilarivin_viestilaskuri = VIESTIN_KESTO;
      laji = TLAJI_KIERROSAIKA;
      break;
    default:
      // Leaves before the flags are touched, so the row stays open for later handling.
      return false;
  }
  rivi->liput |= RIVI_KAYTOSSA | RIVI_KAYTETTY;
  rivi->laji = static_cast<std::uint8_t>(laji);
  return true;
}

// A read code goes to the dialog that takes codes as a heap copy it frees.
LRESULT Tunnisteikkunalle(HWND ikkuna, const char* teksti) {
  const std::size_t koko = std::strlen(teksti) + 1;
  // The text sits in the calling handler's stack buffer, which is gone by the time the posted
  // message is handled; hence the copy.
  char* kopio = static_cast<char*>(Varaa_Muisti(ikkuna, koko));
  if (kopio == nullptr) return -1;
  std::memcpy(kopio, teksti, koko);
  // A successful post hands the copy over to the dialog. After a failed one nobody else knows the
  // pointer, so it is freed here.
  if (!PostMessage(tunnisteikkuna, WM_COMMAND, TUNNISTEIKKUNAN_KOODI, reinterpret_cast<LPARAM>(kopio)))
    Vapauta_Muisti(ikkuna, kopio);
  return 0;
}

char Napin_Kanava(WPARAM liput, const char* kanavat) {
  // The change flags of the four buttons are consecutive bits, so the shift goes through them in
  // order and the lowest button wins when several are set. Button 3 gives index 2, which is 'C' on
  // the first joystick and 'G' on the second. With no flag set the fifth letter is used.
  for (int nappi = 0; nappi < 4; ++nappi)
    if (liput & (JOY_BUTTON1CHG << nappi)) return kanavat[nappi];
  return kanavat[4];
}

// Joystick capture errors told to the operator; other codes pass silently.
const char* Kaappausvirhe(MMRESULT virhe) {
  switch (virhe) {
    case MMSYSERR_NODRIVER:
      return "The joystick driver is not present";
    case MMSYSERR_INVALPARAM:
    case JOYERR_PARMS:
      return "Invalid joystick ID or hwnd is NULL";
    case JOYERR_NOCANDO:
      return "Cannot capture joystick input. Windows error.";
    case JOYERR_UNPLUGGED:
      return "The specified joystick is not connected to the system";
    default:
      return nullptr;
  }
}

bool Sauva_Luettavissa(UINT sauva) {
  JOYINFOEX tila{};
  // joyGetPosEx needs the structure size filled in before the call. The joystick counts as
  // readable only when both its position and its capabilities can be read.
  tila.dwSize = sizeof tila;
  tila.dwFlags = JOY_RETURNALL;
  JOYCAPS kyvyt{};
  return joyGetPosEx(sauva, &tila) == JOYERR_NOERROR && joyGetDevCaps(sauva, &kyvyt, sizeof kyvyt) == JOYERR_NOERROR;
}

void Vapauta_Sauva(HWND ikkuna, UINT sauva, const char* otsikko) {
  if (joyReleaseCapture(sauva) != JOYERR_NOERROR) MessageBox(ikkuna, "Some joystick error", otsikko, MB_OK);
}

}  // namespace

void Laheta_Uutena_Aikana(HWND ikkuna, char kanava, std::int32_t aika) {
  // Only the channel is packed into wParam; the low word, where a bib would go, stays 0.
  PostMessage(ikkuna, WM_AIKA_NUMEROLLA, Kanavana(kanava), aika);
  if (oletuslaite.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Lisays_Kellolokiin(kanava, 0, aika);
}

LRESULT MsgAikaNroTuli(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  char kanava = Kanava(wParam);
  const std::int32_t aika = Aika(lParam);
  // Channels below 33 are control codes or a space, not letters, and are mapped to a channel
  // before anything compares them. The unsigned cast matters because a byte such as 0xE4 is
  // negative as a signed char and would pass the test too.
  if (static_cast<unsigned char>(kanava) < 33) {
    kanava = Koodin_Aikakanava(static_cast<unsigned char>(kanava));
    Kirjoita_Lokiin("MsgAikaNroTuli", "Aikakanava korvattu, oli alle spave tai pienempi");
  }
  const int numero = LOWORD(wParam);
  // This branch must come before the window calls and the beep below, because
  // MsgAikaOdottavalleRiville does its own and the lap window would otherwise get the time twice.
  // wParam is packed again so that a replaced channel goes along.
  if (numero == 0 && Autosovitus && Kanava_Listassa(Valokenno_Portti, kanava, sizeof Valokenno_Portti)) {
    MsgAikaOdottavalleRiville(ikkuna, WM_AIKA_ODOTTAVALLE, Kanavana(kanava), aika);
    return 0;
  }
  // A time that already has a bib is not offered to the lap and start windows, while the window
  // below gets both sorts.
  if (numero == 0) {
    Kierrosikkunalle(kanava, aika);
    if (IsWindow(lahtoikkuna)) SendMessage(lahtoikkuna, WM_COMMAND, Kanavana(kanava) | AIKAIKKUNAN_AIKA, aika);
  }
  if (IsWindow(pcaikaikkuna)) SendMessage(pcaikaikkuna, WM_COMMAND, Kanavana(kanava) | PCAIKA_LAITEAIKA, aika);
  // The dialog gets only the time, so a time with a bib stays on the list.
  if (numero == 0 && Massamaaliin(kanava, aika)) return 0;
  Piippaa_Halytyskanavalla(kanava);
  // A start recorded here makes no row, so the list needs no repaint either.
  if (Lahto_Kuitattu(kanava, aika, numero)) return 0;
  const int tulos = numero != 0 ? Lisaa_Uusi_Nro_Aika(aika, kanava, numero) : Lisaa_Uusi_Aika(aika, kanava);
  if (tulos < 0) {
    MessageBox(ikkuna, "Lisaa_Uusi_Nro_Aika", "Virhe", MB_OK);
    return -1;
  }
  Merkitse_Aikalista_Vanhentuneeksi(ikkuna);
  return 0;
}

LRESULT MsgAikaOdottavalleRiville(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const char kanava = Kanava(wParam);
  const std::int32_t aika = Aika(lParam);
  Kierrosikkunalle(kanava, aika);
  Piippaa_Halytyskanavalla(kanava);

  // Rows of bibs typed ahead whose registration lies in the window around the photocell time.
  const long long alku = static_cast<long long>(aika) - Ennen;
  // Both ends belong to the window. With Ennen 2000 and Jalkeen 3000, a time of 36000000 accepts
  // registrations from 35998000 to 36003000. The sums are made in 64 bits so that a time near the
  // 32-bit limit cannot wrap around.
  const long long loppu = static_cast<long long>(aika) + Jalkeen;
  Ruutuaika* osuma = nullptr;
  int osumia = 0;
  for (Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
    // A candidate is a row in use with a competitor, but without a time and not yet used.
    if (!(r->liput & RIVI_KAYTOSSA) || (r->liput & (RIVI_AIKA | RIVI_KAYTETTY)) || r->kilpailija < 0) continue;
    const long long rekisterointi = r->rekisterointiaika;
    // Registration 0 means none, so it is refused even when the window reaches over 0.
    if (rekisterointi == 0 || rekisterointi < alku || rekisterointi > loppu) continue;
    // The search goes on after the first hit, because the time is given to a row only when exactly
    // one fits; with two there is no telling which bib passed the photocell.
    ++osumia;
    osuma = r;
  }

  if (osumia == 1) {
    osuma->aika = aika;
    // This flag takes the row out of the search above, so the next photocell time cannot overwrite
    // it.
    osuma->liput |= RIVI_AIKA;
    osuma->kanava = kanava;
    if (Automaattikirjaus()) {
      const int karsina = osuma->kilpailija;
      const int tulos = Kasittele_Aika(karsina, kanava, aika, EI_PORTTIA);
      // Both range tests rely on the numeric order of the TLAJI values, so a new kind has to be
      // placed with them in mind. The wider range sets the row's kind; only the narrower one also
      // marks the row used.
      if (tulos >= TLAJI_OK && tulos <= TLAJI_PERUTTU) {
        osuma->laji = static_cast<std::uint8_t>(tulos);
        if (tulos >= TLAJI_MAALIAIKA && tulos <= TLAJI_HYROX_VAIHE) osuma->liput |= RIVI_KAYTETTY;
      }
      Ilmoita_Tapahtumalaji(tulos, karsina, EI_PORTTIA, nullptr, kanava, aika, 1);
      Merkitse_Aikalista_Vanhentuneeksi(ikkuna);
      return tulos;
    }
  }

  if (Massamaaliin(kanava, aika)) return 0;
  // A row of its own: the time stays apart from the waiting rows that did not
  // match it one to one.
  Ruutuaika* rivi = Lisaa_Aikarivi(aika);
  // A null row means the list could not take the time; the event is then reported as
  // TLAJI_MUISTIVIRHE instead of TLAJI_OK.
  if (rivi != nullptr) {
    rivi->liput |= RIVI_LAITTEELTA;
    rivi->kanava = kanava;
  }
  Paivita_Vieritysalue(ikkuna);
  Ilmoita_Tapahtumalaji(rivi != nullptr ? TLAJI_OK : TLAJI_MUISTIVIRHE, -1, EI_PORTTIA, nullptr, kanava, aika, 1);
  return 0;
}

LRESULT MsgAikaIlmanNumeroa(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const char kanava = Kanava(wParam);
  const std::int32_t aika = Aika(lParam);
  if (IsWindow(lahtoikkuna)) SendMessage(lahtoikkuna, WM_COMMAND, Kanavana(kanava) | AIKAIKKUNAN_AIKA, aika);
  Piippaa_Halytyskanavalla(kanava);
  // With Piilokuittaus on, the time goes straight to the start gate with bib 0 and no row is made,
  // whatever comes of it. A result other than a start time is only reported.
  if (Piilokuittaus) {
    const int tulos = Kirjaa_Lahtoportin_Aika(aika, 0);
    if (tulos != TLAJI_LAHTOAIKA) Ilmoita_Tapahtumalaji(tulos, -1, EI_PORTTIA, nullptr, kanava, aika, 0);
    return 0;
  }
  // A negative result means no starter was recognised. The time is then handed to
  // Lisaa_Aika_Odottavaan_Riviin, while a recognised starter gets a new row.
  const int lahtija = Tunnista_Lahtija(aika, 0);
  Ruutuaika* rivi = lahtija >= 0 ? Lisaa_Aikarivi(aika) : Lisaa_Aika_Odottavaan_Riviin(aika);
  if (rivi == nullptr) return TLAJI_MUISTIVIRHE;
  rivi->liput |= RIVI_KAYTOSSA | RIVI_LAITTEELTA;
  rivi->kanava = kanava;
  if (lahtija >= 0) {
    rivi->kilpailija = static_cast<std::int16_t>(lahtija);
    // The row is marked used only when the start time was really accepted; otherwise it keeps its
    // competitor and time and stays unused.
    if (Automaattikirjaus() && Aseta_Lahtoaika_Tarkistaen(lahtija, aika, 1) == TLAJI_LAHTOAIKA) {
      rivi->liput |= RIVI_KAYTETTY;
      rivi->laji = TLAJI_LAHTOAIKA;
    }
  }
  Paivita_Vieritysalue(ikkuna);
  return 0;
}

LRESULT MsgAikaKilpailijalle(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const char kanava = Kanava(wParam);
  const std::int32_t aika = Aika(lParam);
  // The slot is read as a signed 16-bit value, so 0xFFFF becomes -1, which means no competitor.
  const int karsina = static_cast<std::int16_t>(LOWORD(wParam));
  // Filtered channels are dropped before the beep, the start gate and the list, and leave no trace
  // in any of them.
  if (Kanava_Listassa(Suodatus, kanava, sizeof Suodatus)) return 0;
  Piippaa_Halytyskanavalla(kanava);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (Lahto_Kuitattu(kanava, aika, k != nullptr ? k->Bib : 0)) return TLAJI_LAHTOAIKA;

  // The row is made before the time is processed, so a time that is then rejected still stands on
  // the list.
  Ruutuaika* rivi = karsina >= 0 ? Lisaa_Aikarivi(aika) : Lisaa_Aika_Odottavaan_Riviin(aika);
  if (rivi == nullptr) return TLAJI_MUISTIVIRHE;
  rivi->liput |= RIVI_LAITTEELTA;
  rivi->kanava = kanava;
  if (karsina >= 0) rivi->kilpailija = static_cast<std::int16_t>(karsina);
  const int tulos = Kasittele_Aika(karsina, kanava, aika, EI_PORTTIA);
  // Either the row takes the result or the result is reported.
  if (!Merkitse_Kirjattu_Rivi(rivi, tulos)) Ilmoita_Tapahtumalaji(tulos, karsina, EI_PORTTIA, nullptr, kanava, aika, 1);
  Merkitse_Aikalista_Vanhentuneeksi(ikkuna);
  return 0;
}

LRESULT MsgAikaNumerolle(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const char kanava = Kanava(wParam);
  const std::int32_t aika = Aika(lParam);
  const int numero = LOWORD(wParam);
  Kierrosikkunalle(kanava, aika);
  Piippaa_Halytyskanavalla(kanava);

  // Bib 0 is no bib: an entry that has none yet must not take the time.
  int karsina = numero > 0 ? Etsi_Kilpailija_Ajalle(numero, nullptr) : -1;
  // A bib that was not found is offered to Lisaa_Tuntematon_Numero. If the slot is still negative,
  // the time goes on without a competitor, to the mass-finish dialog or else to a plain row.
  if (karsina < 0) karsina = Lisaa_Tuntematon_Numero(numero);
  if (karsina < 0) {
    if (Massamaaliin(kanava, aika)) return 0;
    const int tulos = Lisaa_Uusi_Aika(aika, kanava);
    Ilmoita_Tapahtumalaji(tulos, -1, EI_PORTTIA, nullptr, kanava, aika, 1);
    Merkitse_Aikalista_Vanhentuneeksi(ikkuna);
    return 0;
  }
  const int tulos = Kasittele_Aika(karsina, kanava, aika, EI_PORTTIA);
  // No row is made once a competitor is known. Results inside this range return quietly and the
  // others are reported first; the caller gets the result in both cases.
  if (tulos >= TLAJI_OK && tulos <= TLAJI_PERUTTU) return tulos;
  Ilmoita_Tapahtumalaji(tulos, karsina, EI_PORTTIA, nullptr, kanava, aika, 0);
  return tulos;
}

LRESULT MsgNumeroLuettu(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const std::int32_t koodi = static_cast<std::int32_t>(lParam);
  if (koodi == 0) return -1;
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", koodi);
  // While the code dialog is open it takes the code, and no time is recorded.
  if (IsWindow(tunnisteikkuna)) return Tunnisteikkunalle(ikkuna, teksti);
  // The message carries no time, so the clock is read here; the low byte of wParam is the channel.
  Vastaanota_Tunniste_Aika(Lue_Kisakello('@'), teksti, static_cast<std::uint8_t>(wParam & 0xFF), EI_PORTTIA);
  return 0;
}

LRESULT MsgTunnisteLuettu(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  const std::int32_t koodi = static_cast<std::int32_t>(lParam);
  if (koodi == 0) return -1;
  char teksti[16];
  // The same code 255 becomes "FF" or "255", so this setting has to agree with the form in which
  // the codes are stored for the competitors.
  if (oletuslaite.Output_Hex != 0)
    std::snprintf(teksti, sizeof teksti, "%X", static_cast<unsigned>(koodi));
  else
    std::snprintf(teksti, sizeof teksti, "%d", koodi);
  if (IsWindow(tunnisteikkuna)) return Tunnisteikkunalle(ikkuna, teksti);
  const std::int32_t aika = static_cast<std::int32_t>(wParam);
  // Here the time comes with the message and the clock is not read; a time below 1 is ignored.
  if (aika >= 1) Vastaanota_Tunniste_Aika(aika, teksti, TUNNISTEEN_KANAVA, EI_PORTTIA);
  return 0;
}

LRESULT MsgPikanappain(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  if (wParam == PIKANAPPAIN_F10) {
    // The clock is read before the post, so waiting in the message queue does not change the time.
    Laheta_Uutena_Aikana(ikkuna, AIKALEIMAN_KANAVA, Lue_Kisakello('@'));
  } else if (wParam == PIKANAPPAIN_F2) {
    // A failed save is told by the saver and leaves the changes counted as unsaved.
    if (Tallenna_Valitalletus(ikkuna) >= 0) valitalletettu_laskuri = muutoslaskuri;
  }
  return 0;
}

LRESULT MsgSauvanNappi1(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  Laheta_Uutena_Aikana(ikkuna, Napin_Kanava(wParam, SAUVAN_1_KANAVAT), Lue_Kisakello('@'));
  return 0;
}

LRESULT MsgSauvanNappi2(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  Laheta_Uutena_Aikana(ikkuna, Napin_Kanava(wParam, SAUVAN_2_KANAVAT), Lue_Kisakello('@'));
  return 0;
}

LRESULT CmdPelitikku(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (sauvatila < 1) {
    if (joyGetNumDevs() == 0) {
      MessageBox(ikkuna, "No drivers for joystick", "Sorry", MB_OK);
      return 0;
    }
    if (Sauva_Luettavissa(JOYSTICKID1)) {
      sauvatila = -16;
      // The joystick is polled every 50 ms, and TRUE asks for movement messages only when the
      // position has changed beyond the threshold.
      const MMRESULT tulos = joySetCapture(ikkuna, JOYSTICKID1, SAUVAN_JAKSO, TRUE);
      if (tulos == JOYERR_NOERROR) {
        sauvatila = SAUVA_1;
      } else if (const char* virhe = Kaappausvirhe(tulos)) {
        MessageBox(ikkuna, virhe, "SetCapture 1", MB_OK);
        sauvatila = 0;
      }
    }
    // The second joystick adds its value to the first one's, so both captured make sauvatila 3.
    if (Sauva_Luettavissa(JOYSTICKID2)) {
      if (joySetCapture(ikkuna, JOYSTICKID2, SAUVAN_JAKSO, TRUE) == JOYERR_NOERROR)
        sauvatila += SAUVA_2;
      else
        MessageBox(ikkuna, "Some joystick error", "SetCapture 2", MB_OK);
    }
    if (sauvatila == 0) {
      MessageBox(ikkuna, "Joystick Error", "No in use", MB_OK);
      return 0;
    }
    CheckMenuItem(GetMenu(ikkuna), KOMENTO_PELITIKKU, MF_CHECKED);
    return 0;
  }
  MessageBox(ikkuna, "You must stop and start Vantra to start reuse Joystick", "Varoitus", MB_OK);
  // No is the default button, so a stray Enter keeps the joystick in use.
  if (MessageBox(ikkuna, "Do You want to stop using Joystick ?", "Varmistus", MB_YESNO | MB_DEFBUTTON2) == IDNO)
    return 0;
  // Only the joysticks whose bit is set are released, so this must come before sauvatila is
  // cleared.
  if (sauvatila & SAUVA_1) Vapauta_Sauva(ikkuna, JOYSTICKID1, "ReleaseCapture 1");
  if (sauvatila & SAUVA_2) Vapauta_Sauva(ikkuna, JOYSTICKID2, "ReleaseCapture 2");
  sauvatila = 0;
  CheckMenuItem(GetMenu(ikkuna), KOMENTO_PELITIKKU, MF_UNCHECKED);
  if (joyConfigChanged(0) != JOYERR_NOERROR) MessageBox(ikkuna, "Some joystick error", "joyConfigChanged( 0 )", MB_OK);
  return 0;
}
