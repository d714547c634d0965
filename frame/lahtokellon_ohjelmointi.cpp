/*
 * Drives the dialog that programs an external start clock: it builds a list of start times,
 * connects to the clock over a COM port or IP, and sends it commands and the list. The handlers
 * share the record kellosiirto, which holds the connected port, the transfer thread, the poll
 * timer's flag and one waiting command. A command checks that the clock is free, builds the text
 * for the chosen model and hands it to the Hego, Emit or ALGE sender. A Hego reply, read at once
 * or by the poll, releases the waiting command as a new WM_COMMAND. The list goes out in a thread
 * that has its own copy of the rows and reports by posted messages. That thread must be stopped
 * and joined before the port is closed.
 */
#include "frame/lahtokellon_ohjelmointi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/ulkoiset_lahtokellot.h"
#include "devices/yhteysdialogi.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/progressbar.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"

namespace {

const char* const OSIO = "ULKOINEN_Lähtökello";
// 86400 s; a start time stepped past midnight is wrapped with this.
constexpr int VUOROKAUSI_S = 24 * 3600;


// The buffer starts zeroed, so a field that yields nothing gives an empty string. Text beyond 255
// bytes is cut.
std::string Kentan_Teksti(HWND d, int id) {
  char t[256] = {};
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}
// Empty or non-numeric text gives 0, which is why callers clamp the value or put a default in its
// place.
int Kentan_Luku(HWND d, int id) { return std::atoi(Kentan_Teksti(d, id).c_str()); }
void Tila(HWND d, const char* teksti) { SetDlgItemText(d, LKO_TILA, teksti); }
// Takes seconds of the day: 3661 gives "01.01.01". Hours are not wrapped at 24, so the caller does
// that.
void Aseta_Aikakentta(HWND d, int id, int sekunnit) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d.%02d.%02d", sekunnit / 3600, sekunnit / 60 % 60, sekunnit % 60);
  SetDlgItemText(d, id, t);
}
int Kentan_Sekunnit(HWND d, int id) { return Lue_Sekunnit_Tekstista(Kentan_Teksti(d, id).c_str()); }
// "Jonojen määrä", 1..16.
int Jonojen_Maara(HWND d) { return std::clamp(Kentan_Luku(d, LKO_JONOJA), 1, 16); }

// Null when nothing is connected (index -1) or the index is outside the device table.
Kellolaite* Yhdistetty_Portti() {
  const int p = kellosiirto.yhdistetty;
  return p >= 0 && p < KELLOLAITTEITA ? &kellolaitteet[p] : nullptr;
}

// ---- The queue list ----------------------------------------------------------------------------

struct Jonon_Rivi {
  // The row's time, bib and queue live only in this text, and the other functions read them back
  // from it.
  std::string teksti;
  // The competitor's slot, or KASIN_TEHTY_RIVI for a row made by hand or copied.
  LPARAM data;
};

// A snapshot of the whole list, so that a caller can clear or refill the list while it works
// through the rows.
std::vector<Jonon_Rivi> Jonon_Rivit(HWND lista) {
  std::vector<Jonon_Rivi> rivit;
  const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const LRESULT pituus = SendMessage(lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // One byte more than the length, for the terminator LB_GETTEXT writes. A failed length query
    // (-1) counts as 0.
    std::string t(static_cast<std::size_t>(std::max<LRESULT>(pituus, 0)) + 1, '\0');
    SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    t.resize(std::strlen(t.c_str()));
    rivit.push_back({t, SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)});
  }
  return rivit;
}

// The competitor a row was made for, while the row's slot still holds that
// competitor: a slot deleted, or reused for another, while the list is open
// gives none.
Kilpailija* Rivin_Kilpailija(LPARAM data, const char* teksti) {
  Kilpailija* k = data >= 0 ? Kilpailija_Paikassa(static_cast<int>(data)) : nullptr;
  // The bib read back from the row's text is the test, so a competitor whose bib was changed after
  // the row was made gives none either.
  return k && k->ClassID > 0 && k->Bib == Jonorivin_Numero(teksti) ? k : nullptr;
}

// 36030 s, bib 7 and queue 2 give "10.00.30;    7 (Jono 2)". The semicolon, the parenthesis and
// the space before the queue number are what the readers of a row search for, so the layout must
// not change alone.
std::string Jonorivin_Teksti(int sekunnit, int numero, int jono) {
  char t[64];
  std::snprintf(t, sizeof t, "%02d.%02d.%02d; %4d (%s %d)", sekunnit / 3600, sekunnit / 60 % 60, sekunnit % 60, numero,
                "Jono", jono);
  return t;
}

// The row's index, or LB_ERR when the list refuses it.
LRESULT Lisaa_Jonorivi(HWND lista, const std::string& teksti, LPARAM data) {
  // The index comes from the reply, because in a sorted list the new row does not land at the end.
  // The slot must be attached to that very row.
  const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
  if (i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return i;
}

// Counts from the list itself; a handler that adds or removes rows calls this afterwards.
void Nayta_Rivimaara(HWND d) {
  SetDlgItemInt(d, LKO_RIVEJA, static_cast<UINT>(SendDlgItemMessage(d, LKO_JONOLISTA, LB_GETCOUNT, 0, 0)), FALSE);
}

// ---- Writing to the clock ----------------------------------------------------------------------

// A Hego frame from the dialog, then one framed reply handled as a raw reply.
// A reply slower than that read is left to the poll: without it a command
// waiting for the reply would never go.
void Kasittele_Raakavastaus(HWND d, const char* vastaus);
void Aloita_Kysely(HWND d, UINT ms);
void Laheta_Hegokehys(HWND d, const char* teksti) {
  // Logged before framing, so the log shows the plain text without the check character.
  Kirjaa_Kelloviesti(d, teksti, 0);
  char kehys[160];
  // The check character is added in place by a call that is not told the buffer's size. Three
  // bytes are kept free for it, so text is cut at 157 bytes.
  const int n = static_cast<int>(std::min(std::strlen(teksti), sizeof kehys - 3));
  std::memcpy(kehys, teksti, static_cast<std::size_t>(n));
  const int pituus = Lisaa_Tarkistemerkki(kehys, n);
  Kirjoita_Kellolle(kellosiirto, kehys, pituus, false, false, false);
  char vastaus[201];
  // The reply may be handled inside this call and release the waiting command. A caller that wants
  // a follow-up must therefore set odottava_komento before sending, not after.
  if (Lue_Portista(kellosiirto.yhdistetty, vastaus, sizeof vastaus) > 0)
    Kasittele_Raakavastaus(d, vastaus);
  else if (!kellosiirto.kyselyajastin)
    Aloita_Kysely(d, 2000);
}

// Emit replies read and shown until none comes.
void Nayta_Emitin_Vastaukset(HWND d) {
  char rivi[257];
  // At most 100 lines, so a clock that keeps talking cannot hold the dialog in this loop.
  for (int i = 0; i < 100 && lue_EMITin_lahtokelloa(kellosiirto.yhdistetty, rivi, sizeof rivi, false) > 0; ++i)
    Nayta_Kellon_Vastaus(d, rivi);
}

// An Emit line paced with CR LF, then its replies.
void Laheta_Emitille(HWND d, const char* teksti) {
  Kirjaa_Kelloviesti(d, teksti, 0);
  Kirjoita_Kellolle(kellosiirto, teksti, static_cast<int>(std::strlen(teksti)), true, true, false);
  Nayta_Emitin_Vastaukset(d);
}

void Nayta_Vastaus(HWND d, const char* vastaus);
// An ALGE line written at once (the bytes as given), then its reply shown.
void Laheta_Algelle(HWND d, const char* tavut, int n, const char* lokiin) {
  // The log text is passed separately, because the bytes can hold a CR and even a zero byte that
  // do not belong in a list row.
  Kirjaa_Kelloviesti(d, lokiin, 0);
  Kirjoita_Porttiin(kellosiirto.yhdistetty, tavut, n);
  char vastaus[201];
  if (Lue_Portista(kellosiirto.yhdistetty, vastaus, sizeof vastaus) > 0) Nayta_Vastaus(d, vastaus);
}

// SetTimer with the same identifier replaces the running timer, so calling this again only changes
// the interval. The flag lets Laheta_Hegokehys see that a poll is already running and leave its
// interval alone.
void Aloita_Kysely(HWND d, UINT ms) {
  SetTimer(d, LKO_KYSELYAJASTIN, ms, nullptr);
  kellosiirto.kyselyajastin = true;
}
// A WM_TIMER already in the queue can still arrive after this, so Kysely checks the connection and
// the transfer for itself.
void Lopeta_Kysely(HWND d) {
  KillTimer(d, LKO_KYSELYAJASTIN);
  kellosiirto.kyselyajastin = false;
}

// Sends the follow-up once. It is cleared before it is posted, so a second reply cannot repeat it,
// and posted rather than called, so the present handler finishes first.
void Laheta_Odottava(HWND d) {
  if (kellosiirto.odottava_komento == 0) return;
  const int komento = kellosiirto.odottava_komento;
  kellosiirto.odottava_komento = 0;
  PostMessage(d, WM_COMMAND, static_cast<WPARAM>(komento), 0);
}

// Shows a reply that is neither <ACK> nor <NACK>. Only one beginning with 'H' is taken as the
// model's name; other texts end here.
void Kasittele_Tekstivastaus(HWND d, const char* vastaus) {
  Tila(d, vastaus);
  Kirjaa_Kelloviesti(d, vastaus, 3);
  if (vastaus[0] != 'H') return;
  // The Hego clock's answer to "VER" tells its model.
  const int malli = std::strstr(vastaus, "2005") ? HEGO_2005 : HEGO_VANHA;
  // The clock's own answer overrides the model picked in the dialog: both the radio button and the
  // port's record change, since later commands go by the button and Siirra compares the two.
  Nayta_Kellomallin_Kentat(d, malli);
  if (Kellolaite* l = Yhdistetty_Portti()) l->Laitemalli = static_cast<std::int16_t>(malli);
  Kirjaa_Kelloviesti(d, "<ACK>", 0);
  // Byte 6 and a CR, written straight to the port without the framing of Laheta_Hegokehys.
  const char kuittaus[2] = {6, 13};
  Kirjoita_Porttiin(kellosiirto.yhdistetty, kuittaus, 2);
  // With the model known there is nothing left to wait for, so the Laheta_Odottava that follows in
  // the caller finds no command.
  kellosiirto.odottava_komento = 0;
  Lopeta_Kysely(d);
}

// Sorts a reply by its first byte: 6 is logged as <ACK>, 5 as <NACK>, and the rest is text.
void Kasittele_Raakavastaus(HWND d, const char* vastaus) {
  if (vastaus[0] == 6)
    Kirjaa_Kelloviesti(d, "<ACK>", 3);
  else if (vastaus[0] == 5)
    Kirjaa_Kelloviesti(d, "<NACK>", 3);
  else
    Kasittele_Tekstivastaus(d, vastaus);
  // Runs after a <NACK> too, so a refused command does not stop the chain of commands behind it.
  Laheta_Odottava(d);
}

void Nayta_Vastaus(HWND d, const char* vastaus) {
  Kirjaa_Kelloviesti(d, vastaus, 3);
  Laheta_Odottava(d);
}

// The port and the race wait for the transfer: stopped, joined, let go.
void Pysayta_Siirto(HWND d) {
  // Clearing the flag asks the thread to stop; the wait then blocks the dialog's own thread until
  // it has ended. The transfer thread may therefore only post to the dialog: a SendMessage from it
  // would wait for this thread, and neither would go on. With no transfer running the call has
  // nothing to wait for.
  kellosiirto.kaynnissa = 0;
  if (kellosiirto.saie) {
    WaitForSingleObject(kellosiirto.saie, INFINITE);
    CloseHandle(kellosiirto.saie);
    kellosiirto.saie = nullptr;
  }
  if (kellosiirto.edistyminen) {
    DestroyWindow(kellosiirto.edistyminen);
    kellosiirto.edistyminen = nullptr;
  }
  (void)d;
}

// A clock command needs a clock, and no transfer writing to it.
bool Kello_Kaytettavissa(HWND d, bool piippaa) {
  // The caller chooses whether a missing clock beeps; a transfer in progress beeps regardless.
  if (kellosiirto.yhdistetty < 0) {
    Tila(d, "Yhdistä kello ensin");
    if (piippaa) MessageBeep(0);
    return false;
  }
  // A thread whose end notice has not been handled yet still counts: that
  // notice would stop and join the next one.
  if (kellosiirto.kaynnissa || kellosiirto.saie) {
    Tila(d, "Siirto käynnissä");
    MessageBeep(0);
    return false;
  }
  return true;
}

// ---- Commands ----------------------------------------------------------------------------------

void Yhdista(HWND d) {
  // One connection at a time: yhdistetty is what the closing code goes by, and overwriting it
  // would leave the old port open.
  if (kellosiirto.yhdistetty >= 0) {
    Tila(d, "Vapauta vanha yhteys ensin");
    MessageBeep(0);
    return;
  }
  // A follow-up or a poll left from the previous connection must not reach the new clock.
  kellosiirto.odottava_komento = 0;
  Lopeta_Kysely(d);
  Tila(d, "");
  const int malli = Valittu_Kellomalli(d);
  // A COM number out of its range would run into the model's bits.
  int com = Lue_Asetusluku(OSIO, "Com", 1);
  if (com < 0 || com > 255) com = 0;
  const INT_PTR tulos =
      DialogBoxParam(GetModuleHandle(nullptr), "YHTEYS", d, DlgYhteys, static_cast<LPARAM>(malli) * 65536 + com);
  // The result carries the kind of connection in its high word and the port's index in the low
  // one. DialogBoxParam's failure value -1 gives 65535 for both.
  const int laji = static_cast<int>((tulos >> 16) & 0xFFFF);
  const int portti = static_cast<int>(tulos & 0xFFFF);
  if ((laji != YHTEYS_COM && laji != YHTEYS_IP) || portti >= KELLOLAITTEITA) {
    Tila(d, "Ei yhteyttä");
    return;
  }
  Kellolaite& l = kellolaitteet[portti];
  if (laji == YHTEYS_COM) {
    Tila(d, "COM-connection OK");
    // Stored from the opened port and not from com, since the connection dialog may have ended
    // with another number than the one it was offered.
    Kirjoita_Asetusluku(OSIO, "Com", l.porttinumero);
  } else {
    Tila(d, "IP-connection OK");
  }
  Kirjoita_Asetusluku(OSIO, "Model", malli);
  kellosiirto.yhdistetty = portti;
  kellosiirto.portti = portti;
  l.Laitemalli = static_cast<std::int16_t>(malli);
  Nollaa_EMIT_Lukija();
  if (malli == HEGO_2005 || malli == HEGO_VANHA) {
    // Polling first: an answer read at once stops it.
    Aloita_Kysely(d, 2000);
    Laheta_Hegokehys(d, "VER");
  } else if (malli == EMIT_ESD) {
    // The Emit clock is only listened to, every 8 s, with no opening question. For ALGE no poll is
    // started.
    Aloita_Kysely(d, 8000);
  }
}

// The thread is joined first because it uses the port that is closed next. Its end notice may
// still arrive; Siirto_Paattyi drops it, as the thread handle is gone by then.
void Katkaise(HWND d) {
  Pysayta_Siirto(d);
  Lopeta_Kysely(d);
  if (kellosiirto.yhdistetty >= 0) Sulje_Portti(kellosiirto.yhdistetty);
  kellosiirto.yhdistetty = -1;
  Tila(d, "Valittu yhteys on nyt katkaistu");
}

// The timer's work: reads what the clock has sent unasked or too late for the sender's own read.
// It stops its own timer when the connection has gone.
void Kysely(HWND d) {
  if (kellosiirto.yhdistetty < 0) {
    Lopeta_Kysely(d);
    return;
  }
  // During a transfer the replies belong to the thread, and a read here would take them from it.
  if (kellosiirto.kaynnissa) return;
  if (Valittu_Kellomalli(d) == EMIT_ESD) {
    char rivi[257];
    const int n = lue_EMITin_lahtokelloa(kellosiirto.yhdistetty, rivi, sizeof rivi, false);
    // When the read fails the buffer may be unset, so an empty line is passed instead; that is
    // logged as "<ETX>".
    Nayta_Kellon_Vastaus(d, n >= 0 ? rivi : "");
    return;
  }
  char vastaus[201];
  if (Lue_Portista(kellosiirto.yhdistetty, vastaus, sizeof vastaus) > 0) Kasittele_Raakavastaus(d, vastaus);
}

// The default branch serves both Hego models, here and in Laheta_Komento and PC_Aika.
void Resetoi(HWND d) {
  if (!Kello_Kaytettavissa(d, false)) return;
  switch (Valittu_Kellomalli(d)) {
    case EMIT_ESD:
      Laheta_Emitille(d, "/RECVLIST");
      Laheta_Emitille(d, "/PUREND");
      break;
    case ALGE_ASC:
      Laheta_Algelle(d, "?E\r", 3, "?E");
      break;
    default:
      Laheta_Hegokehys(d, "RESET");
      break;
  }
}

// Sends the sound settings of the chosen model. For the old Hego clock they take three commands,
// TUTA, TUTH and TUTL, each released by the reply to the one before.
void Saatoarvot(HWND d) {
  if (!Kello_Kaytettavissa(d, true)) return;
  char t[32];
  const int halytys = Kentan_Luku(d, LKO_HALYTYS);
  switch (Valittu_Kellomalli(d)) {
    case HEGO_2005:
      Kirjoita_Asetusluku(OSIO, "Beep", halytys);
      std::snprintf(t, sizeof t, "TOOT-%d", halytys);
      Laheta_Hegokehys(d, t);
      break;
    case HEGO_VANHA:
      Kirjoita_Asetusluku(OSIO, "Beep", halytys);
      std::snprintf(t, sizeof t, "TUTA=%d", halytys);
      // Set before sending, because Laheta_Hegokehys may handle the reply before it returns.
      kellosiirto.odottava_komento = KELLO_KORKEA_AANI;
      Laheta_Hegokehys(d, t);
      break;
    case EMIT_ESD:
      Lopeta_Kysely(d);
      if (IsDlgButtonChecked(d, LKO_VAROITUS10)) {
        Laheta_Emitille(d, "/SND0");
        Laheta_Emitille(d, "/10S1");
      } else {
        Laheta_Emitille(d, "/10S0");
      }
      Laheta_Emitille(d, "/DM2");
      // The poll was stopped for the exchange above and starts again here, now every 10 s.
      Aloita_Kysely(d, 10000);
      break;
    default:
      break;
  }
}

void Laheta_Komento(HWND d) {
  if (!Kello_Kaytettavissa(d, false)) return;
  char komento[128] = {};
  GetDlgItemText(d, LKO_KOMENTO, komento, sizeof komento);
  if (!komento[0]) {
    Tila(d, "Ei komentoa annettuna");
    return;
  }
  switch (Valittu_Kellomalli(d)) {
    case EMIT_ESD:
      Laheta_Emitille(d, komento);
      break;
    case ALGE_ASC: {
      // ALGE gets its CR here, while the Emit and Hego senders add their own line end or frame.
      // The log shows the command without it.
      std::string rivi = std::string(komento) + '\r';
      Laheta_Algelle(d, rivi.data(), static_cast<int>(rivi.size()), komento);
      break;
    }
    default:
      Laheta_Hegokehys(d, komento);
      break;
  }
}

// "=T", HHMMSS, CR and a zero byte.
void Aseta_Algen_Aika(HWND d, int h, int m, int s) {
  char t[16];
  // 9:05:07 gives "=T090507" and a CR, nine characters; the length 10 sends the terminating zero
  // as well. The remainders keep each field at two digits, on which that fixed length depends.
  std::snprintf(t, sizeof t, "=T%02d%02d%02d\r", h % 100, m % 60, s % 60);
  // The first eight characters, without the CR, go to the log.
  Laheta_Algelle(d, t, 10, std::string(t, 8).c_str());
}

// Sets the clock from the competition clock of the PC.
void PC_Aika(HWND d) {
  if (!Kello_Kaytettavissa(d, true)) return;
  char t[32];
  switch (Valittu_Kellomalli(d)) {
    case EMIT_ESD: {
      char aika[16];
      Kisakellon_Seuraava_Sekunti(aika, false);
      std::snprintf(t, sizeof t, "/SC%s", aika);
      Laheta_Emitille(d, t);
      Aloita_Kysely(d, 8000);
      break;
    }
    case ALGE_ASC: {
      char aika[16];
      Kisakellon_Seuraava_Sekunti(aika, false);
      // The text is read at offsets 0, 3 and 6, that is as two-digit fields with one separator
      // between them; atoi stops at the separator.
      Aseta_Algen_Aika(d, std::atoi(aika), std::atoi(aika + 3), std::atoi(aika + 6));
      break;
    }
    default:
      // The Hego clock takes the time as seconds of the day in five digits: 01:00:00 is
      // "SET-03600".
      std::snprintf(t, sizeof t, "SET-%05d", Lue_Kisakello('=') / 1000);
      // The follow-up sends the correction factor, but its handler acts only for the old Hego
      // model; for HEGO_2005 it does nothing.
      kellosiirto.odottava_komento = KELLO_KORJAUSKERROIN;
      Laheta_Hegokehys(d, t);
      break;
  }
}

// Sends the time in the field, not the PC's time, and only after the user has confirmed it.
void Asetusaika(HWND d) {
  if (!Kello_Kaytettavissa(d, true)) return;
  const int malli = Valittu_Kellomalli(d);
  // For the other models the field must be a time of day, as SET and /SC carry one, so a field
  // marked as a difference is refused.
  if (malli != ALGE_ASC && IsDlgButtonChecked(d, LKO_EROTUKSENA)) {
    Tila(d, "Ei erotusaikana");
    MessageBeep(0);
    return;
  }
  const int sekunnit = Kentan_Sekunnit(d, LKO_ASETUSAIKA);
  char kysymys[64];
  std::snprintf(kysymys, sizeof kysymys, "Aika %s siirretään kellolle? ",
                Aika_Tekstiksi_Kaksoispistein(sekunnit * 1000, '=').c_str());
  if (MessageBox(d, kysymys, "Uusi aika", MB_YESNO) != IDYES) return;
  char t[48];
  if (malli == EMIT_ESD) {
    std::snprintf(t, sizeof t, "/SC%s", Kesto_Tekstiksi(sekunnit * 1000).c_str());
    Laheta_Emitille(d, t);
    Aloita_Kysely(d, 8000);
  } else if (malli == ALGE_ASC) {
    Aseta_Algen_Aika(d, sekunnit / 3600, sekunnit / 60 % 60, sekunnit % 60);
  } else {
    std::snprintf(t, sizeof t, "SET-%05d", sekunnit);
    kellosiirto.odottava_komento = KELLO_KORJAUSKERROIN;
    Laheta_Hegokehys(d, t);
  }
}

// Changes the PC's competition clock, not the device, and so needs no connection. The field is
// either the new time itself or seconds to add to the present difference.
void Uusi_PC_Aika(HWND d) {
  const std::string teksti = Kentan_Teksti(d, LKO_ASETUSAIKA);
  if (!IsDlgButtonChecked(d, LKO_EROTUKSENA)) {
    if (MessageBox(d, teksti.c_str(), "Uusi kisa-aika, kun Yes-klik", MB_YESNO) != IDYES) return;
    Aseta_Kisakello((teksti + ",000").c_str(), false);
    return;
  }
  const int sekunnit = Lue_Sekunnit_Tekstista(teksti.c_str());
  char kysymys[48];
  std::snprintf(kysymys, sizeof kysymys, "%d sekuntia nykyisestä", sekunnit);
  if (MessageBox(d, kysymys, "Aikaa siirretään", MB_YESNO) != IDYES) return;
  // Summed in 64 bits, so a large difference cannot overflow before it is handed on. 90 seconds
  // add 90000 ms.
  Aseta_Kisakellon_Ero(static_cast<long long>(AIKAERO) + static_cast<long long>(sekunnit) * 1000);
}

// Adds the starters of the chosen range of classes to the list, keeping the rows already there,
// and then numbers the queues of the whole list afresh.
void Poimi(HWND d) {
  const int eka = Valitun_Kohteen_Data(GetDlgItem(d, LKO_EKA_SARJA));
  const int vika = Valitun_Kohteen_Data(GetDlgItem(d, LKO_VIIMEINEN_SARJA));
  if (eka < 1 || vika < 1 || !sarjat) return;
  const int jonoja = Jonojen_Maara(d);
  // Jonojen_Maara keeps the value within 1..16, so it fits the byte.
  Karsinat = static_cast<std::uint8_t>(jonoja);
  Kirjoita_Asetusluku(OSIO, "Gates", jonoja);
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // Goes on in class order while the order number is within the last class's. With the first class
  // placed after the last one, nothing is picked.
  for (int s = eka; sarjat[s].Seqno <= sarjat[vika].Seqno;) {
    Poimi_Sarjan_Lahtoajat(d, lista, s, jonoja, IsDlgButtonChecked(d, LKO_EI_SAMOJA) != 0,
                           IsDlgButtonChecked(d, LKO_EI_POISJAANEITA) != 0);
    s = Anna_Seuraava_Sarja(s);
    // The step from the last class can lead back to the first one; without this check the loop
    // could start again from the beginning.
    if (s == ensimmainen) break;
  }
  // Replaces the queue numbers the rows were just given, and covers rows from earlier picks and
  // rows made by hand too.
  Laske_Jonot_Uudelleen(d, lista, jonoja, 1, IsDlgButtonChecked(d, LKO_SARJAN_EKA) != 0);
  Nayta_Rivimaara(d);
}

// Adds one row by hand and sets the fields ready for the next: bib + 1 and the time moved on by
// the interval.
void Lisaa(HWND d) {
  kellosiirto.jonolaskuri = Kentan_Luku(d, LKO_SIIRTOJONO);
  const int t = Kentan_Sekunnit(d, LKO_LISAYSAIKA);
  const int numero = Kentan_Luku(d, LKO_NUMERO);
  Lisaa_Jonorivi(GetDlgItem(d, LKO_JONOLISTA), Jonorivin_Teksti(t, numero, kellosiirto.jonolaskuri), KASIN_TEHTY_RIVI);
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, LKO_EKA_SARJA));
  int vali = sarja > 0 && sarjat ? sarjat[sarja].Interval : 0;
  // Without a class, or with a class that has no interval, 30 s is used.
  if (vali <= 0) vali = 30;
  // Wrapped at midnight: 23.59.45 + 30 s is 86415 s, shown as 00.00.15.
  Aseta_Aikakentta(d, LKO_LISAYSAIKA, (t + vali) % VUOROKAUSI_S);
  SetDlgItemInt(d, LKO_NUMERO, static_cast<UINT>(numero + 1), TRUE);
  Nayta_Rivimaara(d);
}

// Makes rows at a fixed interval, giving bibs upwards and queues in turn. From 10.00.00 to
// 10.01.00 by 30 s, with bib 1, queue 1 and two queues, the rows get bibs 1, 2, 3 and queues 1, 2,
// 1. The bib field then shows 4, and the time field the last row's 10.01.00.
void Generoi(HWND d) {
  const int jonoja = Jonojen_Maara(d);
  int jono = std::max(Kentan_Luku(d, LKO_SIIRTOJONO), 1);
  kellosiirto.jonolaskuri = jono;
  const int alku = Kentan_Sekunnit(d, LKO_LISAYSAIKA);
  const int loppu = Kentan_Sekunnit(d, LKO_VIIMEINEN_AIKA);
  // At least 1, or the loop below would never move on.
  const int vali = std::max(Kentan_Luku(d, LKO_LAHTOVALI), 1);
  // A range that runs over midnight has its start after its end and makes no rows.
  if (alku > loppu) {
    Aseta_Aikakentta(d, LKO_LISAYSAIKA, 0);
    return;
  }
  int numero = Kentan_Luku(d, LKO_NUMERO);
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  int viimeinen = alku;
  for (int t = alku; t <= loppu; t += vali) {
    // A row the list refuses ends the run before the bib and the queue move on, so the fields
    // match the rows really made.
    if (Lisaa_Jonorivi(lista, Jonorivin_Teksti(t, numero, jono), KASIN_TEHTY_RIVI) < 0) break;
    viimeinen = t;
    ++numero;
    jono = jono >= jonoja ? 1 : jono + 1;
  }
  kellosiirto.jonolaskuri = jono;
  Aseta_Aikakentta(d, LKO_LISAYSAIKA, viimeinen);
  SetDlgItemInt(d, LKO_NUMERO, static_cast<UINT>(numero), TRUE);
  Nayta_Rivimaara(d);
}

void Monista(HWND d) {
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const std::vector<Jonon_Rivi> rivit = Jonon_Rivit(lista);
  if (static_cast<std::size_t>(i) >= rivit.size()) return;
  // The copy is not tied to the competitor's slot, so renumbering the queues cannot set that
  // competitor's lane a second time.
  Lisaa_Jonorivi(lista, rivit[static_cast<std::size_t>(i)].teksti, KASIN_TEHTY_RIVI);
  Nayta_Rivimaara(d);
}

void Poista(HWND d) {
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
  // The selection stays at the same place, so repeated deletes work downwards; after the last row
  // it moves up to the new last one.
  if (n > 0) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(std::min(i, n - 1)), 0);
  Nayta_Rivimaara(d);
}

// Shows whose row was selected: picks the competitor's class in the first class list and puts the
// name in the status field. A row made by hand changes nothing.
void Rivi_Valittu(HWND d) {
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const std::vector<Jonon_Rivi> rivit = Jonon_Rivit(lista);
  if (static_cast<std::size_t>(i) >= rivit.size()) return;
  const Jonon_Rivi& rivi = rivit[static_cast<std::size_t>(i)];
  const Kilpailija* k = Rivin_Kilpailija(rivi.data, rivi.teksti.c_str());
  if (!k) return;
  Valitse_Sarja_Listasta(GetDlgItem(d, LKO_EKA_SARJA), k->ClassID);
  // The name field may be full with no terminator, so its length is bounded by the array.
  std::string nimi(k->Name, strnlen(k->Name, sizeof k->Name));
  while (!nimi.empty() && nimi.back() == ' ') nimi.pop_back();
  Tila(d, nimi.c_str());
}

void Kirjoita_Tiedostoon(HWND d) {
  char tiedosto[MAX_PATH] = {};
  char alku[MAX_PATH] = {};
  // The folder offered first is the configured one, or the current kansio when none is set.
  GetPrivateProfileString("Oletus", "Kansio", kansio, alku, sizeof alku, ini_polku);
  if (Kysy_Tallennustiedosto(d, alku, "txt", "Minne txt tehdään", tiedosto, "Text Files\0*.txt\0") != 0) return;
  if (Kirjoita_Lahtoajat_Tiedostoon(d, tiedosto) < 0) {
    std::string teksti = std::string("Tiedostoa ei voitu kirjoittaa: ") + tiedosto;
    MessageBox(d, teksti.c_str(), "Lähtöajat tiedostoon", MB_OK | MB_ICONEXCLAMATION);
  }
}

// Starts the transfer thread. Everything it needs is put in kellosiirto before CreateThread; from
// then on the port is the thread's until Siirto_Paattyi or a stop.
void Siirra(HWND d) {
  HWND lista = GetDlgItem(d, LKO_JONOLISTA);
  const std::vector<Jonon_Rivi> rivit = Jonon_Rivit(lista);
  if (rivit.empty()) return;
  Nayta_Rivimaara(d);
  if (!Kello_Kaytettavissa(d, false)) return;
  Lopeta_Kysely(d);
  Kellolaite& l = kellolaitteet[kellosiirto.yhdistetty];
  const int malli = Valittu_Kellomalli(d);
  // The model picked in the dialog may have changed since the connection was made; the picked one
  // wins and is recorded for the port.
  if (malli != l.Laitemalli) {
    Tila(d, "Kellon mallia on vaihdettu");
    l.Laitemalli = static_cast<std::int16_t>(malli);
  }
  Kellosiirto& s = kellosiirto;
  s.dialogi = d;
  s.portti = s.yhdistetty;
  s.sarjaportti = l.sarjaportti;
  s.soketti = l.soketti;
  s.siirrettava_jono = Kentan_Luku(d, LKO_SIIRTOJONO);
  s.prg9 = IsDlgButtonChecked(d, LKO_PRG9) != 0;
  // The thread works on its own copy: it never reads the list or the race.
  s.rivit.clear();
  for (const Jonon_Rivi& r : rivit) {
    // The name is copied as text now, since the slot may be changed or reused while the thread
    // runs.
    Siirtorivi rivi{r.teksti, static_cast<int>(r.data), {}};
    if (const Kilpailija* k = Rivin_Kilpailija(r.data, r.teksti.c_str()))
      rivi.nimi.assign(k->Name, strnlen(k->Name, sizeof k->Name));
    while (!rivi.nimi.empty() && rivi.nimi.back() == ' ') rivi.nimi.pop_back();
    s.rivit.push_back(std::move(rivi));
  }
  if (malli == EMIT_ESD) {
    // Sent while the port is still this thread's: the sender also reads the replies, which must be
    // done before the transfer starts.
    Laheta_Emitille(d, "/DM2");
    s.puolipiste = IsDlgButtonChecked(d, LKO_PUOLIPISTE) != 0;
  }
  LPTHREAD_START_ROUTINE saie = malli == HEGO_2005   ? Siirra_Lista_Hego2005_saie
                                : malli == HEGO_VANHA ? Siirra_Lista_HegoVanha_saie
                                : malli == EMIT_ESD   ? Siirra_Lista_Emit_saie
                                                      : Siirra_Lista_Alge_saie;
  s.edistyminen = Luo_Edistymispalkki(d, static_cast<int>(rivit.size()));
  // Raised before the start, so that a stop asked for at once is not lost.
  s.kaynnissa = 1;
  s.saie = CreateThread(nullptr, 0, saie, &s, 0, nullptr);
  // With no thread no end notice will come, so the flag and the progress bar are cleared here.
  if (!s.saie) {
    s.kaynnissa = 0;
    Pysayta_Siirto(d);
    MessageBox(d, "Start failure", "Upload thread", MB_OK);
    return;
  }
  Tila(d, "Siirto käynnissä");
}

// Handles the thread's end notice. Until this has let go of the thread handle, Kello_Kaytettavissa
// refuses every command.
void Siirto_Paattyi(HWND d, bool katkesi) {
  // A transfer already stopped by closing the connection has been handled.
  if (!kellosiirto.saie) return;
  Pysayta_Siirto(d);
  Tila(d, katkesi ? "Siirto on katkaistu" : "Siirto on tehty");
  // The poll stopped by Siirra is resumed for the Hego and Emit models, provided the connection is
  // still there.
  if (kellosiirto.yhdistetty < 0) return;
  const int malli = Valittu_Kellomalli(d);
  if (malli == HEGO_2005 || malli == HEGO_VANHA)
    Aloita_Kysely(d, 2000);
  else if (malli == EMIT_ESD)
    Aloita_Kysely(d, 10000);
}

// Handles what the thread posts: either a row number or a text whose ownership comes with the
// message.
void Siirtoviesti(HWND d, WPARAM mita, LPARAM lParam) {
  if (mita == KS_RIVI) {
    HWND lista = GetDlgItem(d, LKO_JONOLISTA);
    const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
    // The row being sent is shown as the selected one. A negative number clears the selection, and
    // the progress bar below then goes to its end.
    SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(lParam), 0);
    if (kellosiirto.edistyminen)
      SendMessage(kellosiirto.edistyminen, PBM_SETPOS, static_cast<WPARAM>(lParam < 0 ? n : lParam), 0);
    return;
  }
  char* teksti = reinterpret_cast<char*>(lParam);
  if (!teksti) return;
  if (mita == KS_TILA)
    Tila(d, teksti);
  else if (mita == KS_W_KENTTA)
    SetDlgItemText(d, LKO_W_KENTTA, teksti);
  else
    Kirjaa_Kelloviesti(d, teksti, static_cast<int>(mita));
  // The text is freed here, so the sender must allocate it with malloc or its kin and not touch it
  // after posting.
  std::free(teksti);
}

// The one way out of the dialog. The thread is joined first, so nothing more can be posted while
// the queue is emptied, and the port is closed only after that.
void Sulje(HWND d, INT_PTR tulos) {
  Pysayta_Siirto(d);
  // What the ended thread posted would die with the dialog: its texts are freed here.
  MSG viesti;
  // A KS_RIVI message carries a row number in lParam, not a pointer, and must not be freed.
  while (PeekMessage(&viesti, d, VIESTI_KELLOSIIRTO, VIESTI_KELLOSIIRTO, PM_REMOVE))
    if (viesti.wParam != KS_RIVI) std::free(reinterpret_cast<void*>(viesti.lParam));
  Lopeta_Kysely(d);
  if (const Kellolaite* l = Yhdistetty_Portti()) {
    // Saves the model recorded for the port, which can be the one the clock itself reported and
    // not the one picked.
    Kirjoita_Asetusluku(OSIO, "Model", l->Laitemalli);
    Sulje_Portti(kellosiirto.yhdistetty);
  }
  kellosiirto.yhdistetty = -1;
  kellosiirto.dialogi = nullptr;
  EndDialog(d, tulos);
}

void Piirra_Lokirivi(const DRAWITEMSTRUCT& d) {
  // An item number of -1 means that the list is empty and there is no row to draw.
  if (d.itemID == static_cast<UINT>(-1)) return;
  const LRESULT pituus = SendMessage(d.hwndItem, LB_GETTEXTLEN, d.itemID, 0);
  if (pituus < 0) return;
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendMessage(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(teksti.data()));
  const int laji = static_cast<int>(d.itemData);
  // The row's kind picks the background. A COLORREF has red in its lowest byte, so 0x00FFFF is
  // yellow and 0x0000FF is red: sent lines are grey and replies red.
  const COLORREF tausta = laji == 0 ? 0xC0C0C0 : laji == 2 ? 0x00FFFF : laji == 3 ? 0x0000FF : 0xFFFFFF;
  SetBkMode(d.hDC, OPAQUE);
  SetBkColor(d.hDC, tausta);
  SetTextColor(d.hDC, 0x000000);
  TextOut(d.hDC, d.rcItem.left, d.rcItem.top, teksti.c_str(), static_cast<int>(std::strlen(teksti.c_str())));
}

// Fills the dialog from the stored settings and the race. It marks the connection as absent
// without closing anything, which relies on Sulje having closed the port the last time.
void Alusta(HWND d) {
  kellosiirto.dialogi = d;
  kellosiirto.yhdistetty = -1;
  kellosiirto.odottava_komento = 0;
  kellosiirto.jonolaskuri = 1;
  kellosiirto.kaynnissa = 0;
  const std::int32_t nyt = Lue_Kisakello('=');
  SetDlgItemText(d, LKO_LISAYSAIKA, Aika_Tekstiksi(nyt - nyt % 360000, '=').c_str());
  SetDlgItemText(d, LKO_ASETUSAIKA, Aika_Tekstiksi(nyt - nyt % 6000 + 6000, '=').c_str());
  // The latest start of anyone in a class, and that class's interval.
  const Kilpailija* viimeinen = nullptr;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Left out: an empty slot, a competitor with no class or an unused one, and one whose start
    // time is 0, which means none.
    if (!k || k->ClassID < 1 || !Sarja_Kaytossa(k->ClassID) || k->Starttime == 0) continue;
    if (!viimeinen || k->Starttime > viimeinen->Starttime) viimeinen = k;
  }
  if (viimeinen) {
    SetDlgItemText(d, LKO_VIIMEINEN_AIKA, Aika_Tekstiksi(static_cast<std::int32_t>(viimeinen->Starttime), '=').c_str());
    SetDlgItemInt(d, LKO_LAHTOVALI, sarjat[viimeinen->ClassID].Interval, FALSE);
  } else {
    SetDlgItemInt(d, LKO_LAHTOVALI, sarjat ? sarjat[0].Interval : 0, FALSE);
  }
  Tila(d, "Ei yhteyttä");
  SetDlgItemText(d, LKO_KOMENTO, "");
  SetDlgItemInt(d, LKO_JONOJA, static_cast<UINT>(Lue_Asetusluku(OSIO, "Gates", 1)), FALSE);
  SetDlgItemInt(d, LKO_HALYTYS, static_cast<UINT>(Lue_Asetusluku(OSIO, "Beep", 6)), FALSE);
  SetDlgItemInt(d, LKO_KORKEA, static_cast<UINT>(Lue_Asetusluku(OSIO, "Beephigh", 128)), FALSE);
  SetDlgItemInt(d, LKO_MATALA, static_cast<UINT>(Lue_Asetusluku(OSIO, "Beeplow", 64)), FALSE);
  SetDlgItemInt(d, LKO_KORJAUS, static_cast<UINT>(Lue_Asetusluku(OSIO, "Korr", 2000)), FALSE);
  CheckDlgButton(d, LKO_SARJAN_EKA, Lue_Asetusluku(OSIO, "Justify", 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, LKO_PUOLIPISTE, Lue_Asetusluku(OSIO, "Semicolon", 0) ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(d, LKO_SIIRTOJONO, 1, FALSE);
  CheckDlgButton(d, LKO_PRG9, BST_CHECKED);
  Nayta_Kellomallin_Kentat(d, Lue_Asetusluku(OSIO, "Model", EMIT_ESD));
  Tayta_Sarjavalinta(GetDlgItem(d, LKO_EKA_SARJA), -1, 0, nullptr);
  Tayta_Sarjavalinta(GetDlgItem(d, LKO_VIIMEINEN_SARJA), -1, 0, nullptr);
  // The range first covers all classes from first to last, so picking without touching it takes
  // them all.
  Valitse_Sarja_Listasta(GetDlgItem(d, LKO_EKA_SARJA), Anna_Ensimmainen_Sarja());
  Valitse_Sarja_Listasta(GetDlgItem(d, LKO_VIIMEINEN_SARJA), Anna_Viimeinen_Sarja());
  SendDlgItemMessage(d, LKO_JONOLISTA, LB_RESETCONTENT, 0, 0);
  CheckDlgButton(d, LKO_SANOMAT, BST_CHECKED);
  CheckDlgButton(d, LKO_KUITTAUKSET, BST_CHECKED);
  CheckDlgButton(d, LKO_EI_POISJAANEITA, DNS ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(d, LKO_RIVIMAARA, 40, FALSE);
}

}  // namespace

// Adds a row at the top of the log and returns the number of rows. Kinds 0 and 2 are logged only
// with LKO_SANOMAT ticked, kind 3 only with LKO_KUITTAUKSET, and other kinds regardless.
int Kirjaa_Kelloviesti(HWND dialogi, const char* teksti, int laji) {
  HWND lista = GetDlgItem(dialogi, LKO_LOKI);
  if (!lista || !teksti) return 0;
  const int ennen = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  if ((laji == 0 || laji == 2) && !IsDlgButtonChecked(dialogi, LKO_SANOMAT)) return ennen;
  if (laji == 3 && !IsDlgButtonChecked(dialogi, LKO_KUITTAUKSET)) return ennen;
  const LRESULT i = SendMessage(lista, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  // The kind travels with the row; Piirra_Lokirivi chooses the colour by it.
  if (i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), laji);
  // The text's width is estimated at 6 pixels a character, and the scroll range only ever grows
  // here.
  const LRESULT leveys = static_cast<LRESULT>(std::strlen(teksti)) * 6;
  if (leveys > SendMessage(lista, LB_GETHORIZONTALEXTENT, 0, 0))
    SendMessage(lista, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max<LRESULT>(leveys, 30)), 0);
  // Never below 2, or the new row itself would go.
  const int raja = std::max(static_cast<int>(GetDlgItemInt(dialogi, LKO_RIVIMAARA, nullptr, FALSE)), 2);
  // Rows go from the end, the oldest first, until fewer than the limit remain: with 40 the log
  // holds at most 39.
  int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  while (n >= raja) SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(--n), 0);
  SendMessage(lista, LB_SETCURSEL, 0, 0);
  return n;
}

// With none of the other three buttons ticked the model is the old Hego clock.
int Valittu_Kellomalli(HWND dialogi) {
  if (IsDlgButtonChecked(dialogi, LKO_EMIT)) return EMIT_ESD;
  if (IsDlgButtonChecked(dialogi, LKO_HEGO2005)) return HEGO_2005;
  if (IsDlgButtonChecked(dialogi, LKO_ALGE)) return ALGE_ASC;
  return HEGO_VANHA;
}

// Ticks the model's button and shows the fields it uses. A negative model means the one already
// ticked; an unknown number, as from a settings file, becomes HEGO_VANHA. Returns the model
// settled on.
int Nayta_Kellomallin_Kentat(HWND dialogi, int malli) {
  if (malli < 0) malli = Valittu_Kellomalli(dialogi);
  if (malli != HEGO_2005 && malli != EMIT_ESD && malli != ALGE_ASC) malli = HEGO_VANHA;
  const int nappi = malli == HEGO_2005 ? LKO_HEGO2005 : malli == HEGO_VANHA ? LKO_HEGOVANHA : malli == EMIT_ESD ? LKO_EMIT : LKO_ALGE;
  CheckRadioButton(dialogi, LKO_HEGO2005, LKO_ALGE, nappi);
  const bool hego = malli == HEGO_2005 || malli == HEGO_VANHA;
  for (int id : {LKO_HALYTYS, LKO_KORKEA, LKO_MATALA, LKO_KORJAUS, LKO_HALYTYS_OTSIKKO, LKO_KORKEA_OTSIKKO,
                 LKO_MATALA_OTSIKKO, LKO_KORJAUS_OTSIKKO})
    ShowWindow(GetDlgItem(dialogi, id), hego ? SW_SHOW : SW_HIDE);
  // Both Hego models show these fields, but only the old one is sent their values.
  for (int id : {LKO_KORKEA, LKO_MATALA, LKO_KORJAUS}) EnableWindow(GetDlgItem(dialogi, id), malli == HEGO_VANHA);
  ShowWindow(GetDlgItem(dialogi, LKO_VAROITUS10), hego ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(dialogi, LKO_PUOLIPISTE), malli == EMIT_ESD ? SW_SHOW : SW_HIDE);
  return malli;
}

// Adds one class's starters to the list and returns the queue of the last one looked at, 1 when
// there was none.
int Poimi_Sarjan_Lahtoajat(HWND, HWND lista, int sarja, int jonoja, bool ei_samoja, bool ei_poisjaaneita) {
  if (Maximi < 1) return 1;
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2 + 1, -1);
  std::vector<std::int16_t> kaikki(static_cast<std::size_t>(Maximi) + 1, -1);
  const int n = Hae_Sarjan_Kilpailijat(sarja, kaikki.data(), 21);
  int jono = 1;
  int edellinen_aika = -1;
  int edellinen_jono = -1;
  for (int i = 0; i < n && i < static_cast<int>(jasenet.size()) - 1; ++i) {
    const int paikka = kaikki[static_cast<std::size_t>(i)];
    const Kilpailija* k = Kilpailija_Paikassa(paikka);
    if (!k) continue;
    if (ei_poisjaaneita && (k->Flags & (TILA_DNS | TILA_NPS))) continue;
    // Lane + 1, back to 1 beyond the number of queues: with four queues, lane 3 gives 4 and lane 4
    // gives 1.
    jono = k->Lane + 1;
    if (jono > jonoja) jono = 1;
    const int aika = std::abs(static_cast<std::int32_t>(k->Starttime)) / 1000;
    // Compared only with the row added last, so a repeated time and queue is dropped only when the
    // two starters follow each other.
    if (ei_samoja && aika == edellinen_aika && jono == edellinen_jono) continue;
    if (Lisaa_Jonorivi(lista, Jonorivin_Teksti(aika, k->Bib, jono), paikka) < 0) break;
    edellinen_aika = aika;
    edellinen_jono = jono;
  }
  return jono;
}

// Numbers the queues in list order and writes each new number to the competitor's lane as well.
// With three queues and classes A A B B the rows get 1, 2, 3, 1, or 1, 2, 1, 2 when each class
// starts afresh. Returns the queue the next row would get.
int Laske_Jonot_Uudelleen(HWND, HWND lista, int jonoja, int ensimmainen, bool uudelleen) {
  std::vector<Jonon_Rivi> rivit = Jonon_Rivit(lista);
  int jono = std::max(ensimmainen, 1);
  jonoja = std::max(jonoja, 1);
  int edellinen_sarja = -1;
  for (Jonon_Rivi& r : rivit) {
    // A row without a semicolon ends the numbering; it and the rows after it are put back as they
    // were.
    if (r.teksti.find(';') == std::string::npos) break;
    if (Kilpailija* k = Rivin_Kilpailija(r.data, r.teksti.c_str())) {
      if (uudelleen && k->ClassID != edellinen_sarja) jono = 1;
      edellinen_sarja = k->ClassID;
      // Only a lane that really changes is marked and shared, so numbering again with the same
      // result causes no writes.
      if (k->Lane != jono) {
        k->Lane = static_cast<std::uint8_t>(jono);
        // A changed lane reaches the race file and the other PCs as any field does.
        Merkitse_Kilpailija_Muutetuksi(static_cast<int>(r.data));
        if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(static_cast<int>(r.data), KENTTA_LANE);
      }
    }
    // The time and the bib are read back from the old text, so only the queue number changes.
    r.teksti = Jonorivin_Teksti(Lue_Sekunnit_Tekstista(r.teksti.substr(0, r.teksti.find(';')).c_str()),
                                Jonorivin_Numero(r.teksti.c_str()), jono);
    jono = jono >= jonoja ? 1 : jono + 1;
  }
  // A list box cannot change a row's text in place, so the list is emptied and filled again; the
  // selection is lost.
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  for (const Jonon_Rivi& r : rivit) Lisaa_Jonorivi(lista, r.teksti, r.data);
  return jono;
}

// Writes the list in the chosen model's format. Returns the number of lines, the ALGE heading
// included, 0 when there is nothing to write and -1 when saving fails.
int Kirjoita_Lahtoajat_Tiedostoon(HWND dialogi, const char* tiedosto) {
  const std::vector<Jonon_Rivi> rivit = Jonon_Rivit(GetDlgItem(dialogi, LKO_JONOLISTA));
  if (rivit.empty() || !tiedosto) return 0;
  const int malli = Valittu_Kellomalli(dialogi);
  std::string sisalto;
  int riveja = 0;
  int ensimmainen = -1;
  if (malli == ALGE_ASC) {
    sisalto += "BIB;Delay\n";
    ++riveja;
  }
  for (const Jonon_Rivi& r : rivit) {
    const char* t = r.teksti.c_str();
    if (!std::strchr(t, ';')) break;
    const int s = Lue_Sekunnit_Tekstista(r.teksti.substr(0, r.teksti.find(';')).c_str());
    const int numero = Jonorivin_Numero(t);
    const int kello = Kellon_Vuorokausiaika(s);
    char rivi[64];
    if (malli == ALGE_ASC) {
      if (ensimmainen < 0) ensimmainen = s;
      // ALGE gets the delay after the first row, not the time of day: 10.01.30 after 10.00.00 is
      // "01:30". Minutes run past 59, so two hours are "120:00".
      const int ero = s - ensimmainen;
      std::snprintf(rivi, sizeof rivi, "%03d ;%02d:%02d\n", numero, ero / 60, ero % 60);
    } else if (malli == EMIT_ESD) {
      const char* sulku = std::strchr(t, '(');
      // The queue number follows the first space after the parenthesis, so "(Jono 2)" gives 2. A
      // row without it gets 0.
      const char* tyhja = sulku ? std::strchr(sulku, ' ') : nullptr;
      std::snprintf(rivi, sizeof rivi, "%4d;%2d:%02d:%02d;%d;\n", numero, kello / 3600, kello / 60 % 60, kello % 60,
                    tyhja ? std::atoi(tyhja + 1) : 0);
    } else {
      std::snprintf(rivi, sizeof rivi, "%4d ;%2d.%02d.%02d\n", numero, kello / 3600, kello / 60 % 60, kello % 60);
    }
    sisalto += rivi;
    ++riveja;
  }
  Turvatallennus tallennus(tiedosto);
  // The content is complete in memory before the file is touched, and the save counts only if
  // creating, writing in full and finishing all succeed.
  if (!tallennus.Luo() || tallennus.Kirjoita(sisalto.data(), sisalto.size()) != sisalto.size() || !tallennus.Valmis())
    return -1;
  return riveja;
}

// A line that begins with 'I' and holds ";W" goes to the W field and not to the log: "I;W12;3"
// shows "12". Other lines are logged as replies, an empty one as "<ETX>".
void Nayta_Kellon_Vastaus(HWND dialogi, const char* rivi) {
  if (rivi[0] == 'I') {
    if (const char* w = std::strstr(rivi, ";W")) {
      w += 2;
      SetDlgItemText(dialogi, LKO_W_KENTTA, std::string(w, std::strcspn(w, ";")).c_str());
      return;
    }
  }
  Kirjaa_Kelloviesti(dialogi, rivi[0] ? rivi : "<ETX>", 3);
}

INT_PTR DlgLahtokellonOhjelmointi(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_TIMER:
      if (wParam == LKO_KYSELYAJASTIN) Kysely(d);
      return TRUE;
    case VIESTI_KELLOSIIRTO:
      // The message may carry a text to be freed, so it must reach Siirtoviesti or Sulje.
      Siirtoviesti(d, wParam, lParam);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* piirto = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!piirto || piirto->CtlID != LKO_LOKI) return FALSE;
      Piirra_Lokirivi(*piirto);
      return TRUE;
    }
    case WM_CLOSE:
      Sulje(d, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: Sulje(d, LOWORD(wParam)); return TRUE;
        case LKO_HEGO2005:
        case LKO_HEGOVANHA:
        case LKO_EMIT:
        // -1 makes the fields follow the button that was just ticked.
        case LKO_ALGE: Nayta_Kellomallin_Kentat(d, -1); return TRUE;
        case LKO_YHDISTA: Yhdista(d); return TRUE;
        case LKO_KATKAISE: Katkaise(d); return TRUE;
        case LKO_RESETOI: Resetoi(d); return TRUE;
        case LKO_SAATOARVOT: Saatoarvot(d); return TRUE;
        case LKO_LAHETA_KOMENTO: Laheta_Komento(d); return TRUE;
        case LKO_PC_AIKA: PC_Aika(d); return TRUE;
        case LKO_ASETA_AIKA: Asetusaika(d); return TRUE;
        case LKO_UUSI_PC_AIKA: Uusi_PC_Aika(d); return TRUE;
        case LKO_POIMI: Poimi(d); return TRUE;
        case LKO_LASKE_JONOT: {
          const int jonoja = Jonojen_Maara(d);
          Karsinat = static_cast<std::uint8_t>(jonoja);
          Laske_Jonot_Uudelleen(d, GetDlgItem(d, LKO_JONOLISTA), jonoja, 1, IsDlgButtonChecked(d, LKO_SARJAN_EKA) != 0);
          return TRUE;
        }
        case LKO_LISAA: Lisaa(d); return TRUE;
        case LKO_GENEROI: Generoi(d); return TRUE;
        case LKO_MONISTA: Monista(d); return TRUE;
        case LKO_POISTA: Poista(d); return TRUE;
        case LKO_TYHJAA_JONOLISTA:
          SendDlgItemMessage(d, LKO_JONOLISTA, LB_RESETCONTENT, 0, 0);
          Nayta_Rivimaara(d);
          return TRUE;
        case LKO_TYHJAA_LOKI:
          SendDlgItemMessage(d, LKO_LOKI, LB_RESETCONTENT, 0, 0);
          SendDlgItemMessage(d, LKO_LOKI, LB_SETHORIZONTALEXTENT, 0, 0);
          return TRUE;
        case LKO_TIEDOSTOON: Kirjoita_Tiedostoon(d); return TRUE;
        case LKO_SIIRRA: Siirra(d); return TRUE;
        case LKO_JONOLISTA:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) Rivi_Valittu(d);
          return TRUE;
        // The high word tells whether the transfer was cut off or ran to its end.
        case KELLO_SIIRTO_PAATTYI: Siirto_Paattyi(d, HIWORD(wParam) == SIIRTO_KATKESI); return TRUE;
        // Replies to earlier commands: one arriving during a transfer must not
        // write into the thread's frames.
        case KELLO_KORJAUSKERROIN:
          // The model is tested first, so for other clocks this follow-up ends silently, without a
          // status text or a beep.
          if (Valittu_Kellomalli(d) == HEGO_VANHA && Kello_Kaytettavissa(d, false)) {
            const int korjaus = Kentan_Luku(d, LKO_KORJAUS);
            Kirjoita_Asetusluku(OSIO, "Korr", korjaus);
            char t[24];
            std::snprintf(t, sizeof t, "KORR=%04d", korjaus);
            Laheta_Hegokehys(d, t);
          }
          return TRUE;
        case KELLO_KORKEA_AANI:
        case KELLO_MATALA_AANI: {
          if (!Kello_Kaytettavissa(d, false)) return TRUE;
          const bool korkea = LOWORD(wParam) == KELLO_KORKEA_AANI;
          const int aani = Kentan_Luku(d, korkea ? LKO_KORKEA : LKO_MATALA);
          Kirjoita_Asetusluku(OSIO, korkea ? "Beephigh" : "Beeplow", aani);
          char t[24];
          std::snprintf(t, sizeof t, korkea ? "TUTH=%03d" : "TUTL=%03d", aani);
          // The high tone's reply releases the low tone, which sets no follow-up, and the chain
          // ends. With the default settings the two commands are "TUTH=128" and "TUTL=064".
          if (korkea) kellosiirto.odottava_komento = KELLO_MATALA_AANI;
          Laheta_Hegokehys(d, t);
          return TRUE;
        }
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

// The dialog is modal, so this returns only after Sulje has ended it and let go of the port and
// the thread.
LRESULT CmdOhjelmoiLahtokello(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "LAHTOKELLO", ikkuna, DlgLahtokellonOhjelmointi, 0);
  return 0;
}
