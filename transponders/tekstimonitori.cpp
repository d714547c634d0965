/*
 * Common plumbing for windows that show a reader's raw text traffic. Opening ties a dialog to its
 * device record and fills in the status controls. After that, received bytes are cut into list
 * lines, and the command box's text is sent on the device's socket. Commands given by code go
 * through the same box and button as typed ones. The last two functions serve clock setting: one
 * computes the time of day for the next second, the other waits for a second to turn.
 */
#include "transponders/tekstimonitori.h"

#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"

namespace {

constexpr int RIVI_ENINTAAN = 250;
constexpr std::int32_t VUOROKAUSI = 86400000;

}  // namespace

int Lisaa_Ylimmaksi(HWND ikkuna, int lista, const char* rivi) {
  // The list answers with the new row's index or a negative error code; both kinds of error become
  // -1 here.
  return SendDlgItemMessage(ikkuna, lista, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi)) < 0 ? -1 : 0;
}

int Lisaa_Tekstirivit_Listaan(HWND ikkuna, int lista, const char* teksti, int n) {
  int lisatty = 0;
  std::string rivi;
  auto paata = [&] {
    // The empty test makes CR LF a single break: for "A\r\nB" the CR adds A, the LF finds nothing
    // collected, and B is added after the loop.
    if (!rivi.empty() && Lisaa_Ylimmaksi(ikkuna, lista, rivi.c_str()) == 0) ++lisatty;
    rivi.clear();
  };
  for (int i = 0; i < n; ++i) {
    const char c = teksti[i];
    if (c == '\r' || c == '\n') {
      paata();
      continue;
    }
    rivi += c;
    if (static_cast<int>(rivi.size()) > RIVI_ENINTAAN) paata();
  }
  paata();
  return lisatty;
}

Kellolaite* Avaa_Tekstimonitori(HWND dialogi, LPARAM parametri, const char* yhteys_ok, const char* ei_yhteytta,
                                int komentoportti) {
  Kellolaite* p = Avaa_Monitori(dialogi, parametri);
  if (p == nullptr) {
    SetDlgItemText(dialogi, MONITORI_TILA, ei_yhteytta);
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Not OK");
    return nullptr;
  }
  // A name that fills the whole field has no terminating zero, so its length is bounded by the
  // field.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(dialogi, nimi.c_str());
  if (p->soketti >= 0) {
    char osoite[64];
    Portin_Yhteysteksti(*p, osoite, sizeof osoite);
    std::string teksti = osoite;
    if (komentoportti > 0) teksti += " [CMD=" + std::to_string(komentoportti) + "]";
    SetDlgItemText(dialogi, MONITORI_TILA, yhteys_ok);
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, teksti.c_str());
  } else {
    SetDlgItemText(dialogi, MONITORI_TILA, ei_yhteytta);
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Not OK");
  }
  if (p->ViimeksiSaatuAika > 0)
    SetDlgItemText(dialogi, MONITORI_AIKALEIMA, Aika_Tekstiksi_Kaksoispistein(p->ViimeksiSaatuAika, '@').c_str());
  return p;
}

bool Laheta_Komentoruutu(HWND dialogi, int ruutu, int soketti, const char* virhe) {
  char komento[256] = "";
  GetDlgItemText(dialogi, ruutu, komento, sizeof komento - 2);
  std::string tavut = komento;
  tavut += "\r\n";
  // MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a SIGPIPE
  // that would end the program. A partial send counts as a failure too.
  const ssize_t lahti = soketti >= 0 ? ::send(soketti, tavut.data(), tavut.size(), MSG_NOSIGNAL) : -1;
  if (lahti == static_cast<ssize_t>(tavut.size())) return true;
  SetDlgItemText(dialogi, MONITORI_TILA, virhe);
  return false;
}

void Anna_Komento(HWND dialogi, int ruutu, int painike, const char* komento) {
  SetDlgItemText(dialogi, ruutu, komento);
  // SendMessage runs the button's handler before returning, so the command has been handled by
  // then.
  SendMessage(dialogi, WM_COMMAND, MAKEWPARAM(painike, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialogi, painike)));
}

std::string Valittu_Listarivi(HWND ikkuna, int lista) {
  const LRESULT kohta = SendDlgItemMessage(ikkuna, lista, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return {};
  return Listaruudun_Teksti(ikkuna, lista, static_cast<int>(kohta));
}

std::int32_t Kisakello_Sekunti_Edella(SYSTEMTIME* paiva) {
  Lue_Kisakello('@');
  const SYSTEMTIME nyt = Kisakellon_Paikallisaika();
  if (paiva != nullptr) *paiva = nyt;
  // With AIKAERO 0, 23:59:59 gives 86400000, which wraps to 0. With AIKAERO -3600000, 00:10:00
  // gives -2999000, which becomes 83401000.
  long long aika = (nyt.wHour * 3600LL + nyt.wMinute * 60LL + nyt.wSecond) * 1000 + AIKAERO + 1000;
  // Within the day either way: a reader takes no hour 24.
  aika %= VUOROKAUSI;
  if (aika < 0) aika += VUOROKAUSI;
  return static_cast<std::int32_t>(aika);
}

void Odota_Sekunnin_Vaihtumista() {
  Lue_Kisakello('@');
  const WORD alussa = Kisakellon_Paikallisaika().wSecond;
  // Bounded: a clock that does not move (or a test's fixed clock) does not hold the window.
  for (int kerta = 0; kerta < 1100; ++kerta) {
    Lue_Kisakello('@');
    if (Kisakellon_Paikallisaika().wSecond != alussa) return;
    Odota_Kisakellolla(1);
  }
}
