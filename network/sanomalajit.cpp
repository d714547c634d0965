/*
 * Sorts received messages by their leading tag and passes each to the code that applies it.
 * Kasittele_Verkkosanoma clips the length to the text, gets the kind's code from Hae_Sanomalaji
 * and strips the tag where the parser wants only the body. The helpers work in place in the
 * caller's buffer and may write NULs into it. A race transfer spans several messages: its closing
 * summary takes effect only while kisaa_vastaanotetaan is set, and then clears it.
 */
#include "network/sanomalajit.h"

#include <atomic>
#include <cstring>
#include <string>
#include <strings.h>

#include "boards/ohjaus.h"
#include "classes/sarjataulukko.h"
#include "devices/kuvasanomat.h"
#include "devices/valitys.h"
#include "devices/verkkotapahtumat.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/versiotiedot.h"
#include "network/kisansiirto.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "splits/valiaikasanomat.h"
#include "sports/ratasanomat.h"
#include "timing/kisakello.h"

// The second number is the tag's length. The same lengths stand as literals in
// Kasittele_Verkkosanoma and its helpers, so a changed tag must be changed there too.
const Sanomalaji sanomalajit[17] = {
    {SANOMA_KILPAILIJA, 5, "<u10>"},
    {SANOMA_SARJA, 5, "<s10>"},
    {SANOMA_VALIAIKA, 14, "<intermediate>"},
    {SANOMA_AMPUMARATA, 5, "<kes>"},
    {SANOMA_PILVI, 7, "<pilvi>"},
    {SANOMA_VIDEO, 7, "<video>"},
    {SANOMA_AIKALEIMA, 11, "<timestamp>"},
    {SANOMA_KISA, 6, "<race>"},
    {SANOMA_YHTEENVETO, 9, "<summary>"},
    {SANOMA_YHTEISLAHTO, 11, "<massstart>"},
    {SANOMA_PING, 6, "<ping>"},
    {SANOMA_TRACKBOX, 10, "<trackbox>"},
    {SANOMA_HAKU, 8, "<search>"},
    {SANOMA_CEDEVISION, 12, "<cedevision>"},
    {SANOMA_VALITYS, 9, "<valitys>"},
    {SANOMA_ELOSSA, 7, "<alive>"},
    {-1, 0, ""},
};

namespace {

// Null means Anna_Tuoteversio. Vertaa_Versio loads the pointer once, so its test and its call use
// the same value even if another thread replaces it in between.
std::atomic<int (*)(char*)> tuoteversion_lahde{nullptr};

// The text after the kind's tag and its length; the length never goes below 0.
struct Runko {
  // Points into the message itself, not to a copy.
  char* teksti;
  int pituus;
};
Runko Tagin_Jalkeen(char* teksti, int pituus, int tagin_pituus) {
  // Hae_Sanomalaji does not see the length, so "<ping>" given with length 3 still matches and ends
  // here. The result is then the text's closing NUL, still a valid empty string. Otherwise
  // "<timestamp>12:00" with length 16 gives "12:00" and 5.
  if (pituus < tagin_pituus) return {teksti + std::strlen(teksti), 0};
  return {teksti + tagin_pituus, pituus - tagin_pituus};
}

// Cuts the text in place at its first '<'.
char* Katkaise_Tagiin(char* teksti) {
  // Drops the closing tag: "12:00</timestamp>" becomes "12:00". A text without '<' stays as it is.
  if (char* tagi = std::strchr(teksti, '<')) *tagi = '\0';
  return teksti;
}

// The test text of a "<ping>": the same version here when its "(version)" matches ours.
int Vertaa_Versio(char* teksti, int pituus) {
  char* testi = Katkaise_Tagiin(Tagin_Jalkeen(teksti, pituus, 6).teksti);
  bool sama = false;
  if (const char* sulku = std::strchr(testi, '(')) {
    char versio[256] = {};
    int (*lahde)(char*) = tuoteversion_lahde.load();
    // A negative result from the version source leaves the versions reported as different.
    if ((lahde ? lahde : Anna_Tuoteversio)(versio) >= 0) {
      const std::size_t n = strnlen(versio, sizeof versio - 1);
      // With our version "A7", n is 2 and the character at index 3 after the bracket's start must
      // be ')'. So "(A7)" matches but "(A7b)" does not.
      sama = std::strncmp(sulku + 1, versio, n) == 0 && sulku[1 + n] == ')';
    }
  }
  Nayta_Ilmoitus_Saikeesta(testi, sama ? "Testisanoma" : "Vantra versiot eroavat", MB_OK);
  return KASITTELY_PING;
}

int Aseta_Kello(char* teksti, int pituus) {
  if (!verkkoasetukset.Aika) return KASITTELY_AIKA_KIELLETTY;
  Aseta_Kisakello(Katkaise_Tagiin(Tagin_Jalkeen(teksti, pituus, 11).teksti), false);
  return 0;
}

// The closing message of a race transfer: the classes put in order and the
// received race saved.
int Paata_Kisan_Vastaanotto(char* teksti) {
  // The name is looked for before the transfer flag is tested, so a summary without a name gives
  // KASITTELY_EI_NIMEA even when no transfer is running.
  char* nimi = std::strstr(teksti, "<name>");
  if (nimi == nullptr) {
    Kirjoita_Lokiin("Tiedostonimi/polku väärin", teksti);
    return KASITTELY_EI_NIMEA;
  }
  Katkaise_Tagiin(nimi += 6);
  // The end saves the race: only the end of a reception this PC runs.
  if (!kisaa_vastaanotetaan) {
    Kirjoita_Lokiin("Kisatiedoston loppu ilman siirtoa", nimi);
    return 0;
  }
  // Must come before the save command, so that the race is saved with its classes already in
  // order.
  Numeroi_Sarjajarjestys();
  Tarkista_Sarjataulukko();
  // The file name is this PC's, never a path the peer chose.
  char tiedosto[MAX_PATH + 1];
  Kisatiedoston_Nimi(nimi, tiedosto, sizeof tiedosto);
  if (IsWindow(paaikkuna)) {
    const WPARAM komento = kisa_on_uusi ? 1015 : 40125;
    // On the user-interface thread the command has been carried out when SendMessage returns. From
    // another thread it is only queued, and the lines below may run before the save.
    if (OnUiThread())
      SendMessage(paaikkuna, WM_COMMAND, komento, 0);
    else
      PostMessage(paaikkuna, WM_COMMAND, komento, 0);
  }
  if (pilvi_oli_paalla) {
    // Cleared at once, so one transfer brings the cloud dialog back at most once.
    pilvi_oli_paalla = false;
    if (!IsWindow(pilvi_ikkuna) && IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, PILVIPALVELU_KOMENTO, 0);
  }
  // From here on a repeated summary is refused by the test above and cannot save again.
  kisaa_vastaanotetaan = false;
  Kirjoita_Lokiin("Racefile receiving finished", tiedosto);
  return KASITTELY_KISA_VALMIS;
}

}  // namespace

// SANOMA_HAKU is 0, so a caller must compare with -1 and not test the code for zero.
int Hae_Sanomalaji(const char* teksti) {
  if (teksti == nullptr) return -1;
  for (const Sanomalaji& laji : sanomalajit) {
    if (laji.koodi < 0) break;
    if (strncasecmp(teksti, laji.tagi, static_cast<std::size_t>(laji.pituus)) == 0) return laji.koodi;
  }
  return -1;
}

int Kasittele_Verkkosanoma(char* teksti, int pituus, const char* lahettaja) {
  if (teksti == nullptr || pituus < 1) return 0;
  // A length beyond the text (a closing message counts its NUL) ends at the NUL.
  pituus = static_cast<int>(strnlen(teksti, static_cast<std::size_t>(pituus)));
  const int koodi = Hae_Sanomalaji(teksti);
  switch (koodi) {
    case SANOMA_VALIAIKA: Pura_Valiaikasanoma(teksti, pituus); return KASITTELY_LAITTEELLE;
    case SANOMA_PING: return Vertaa_Versio(teksti, pituus);
    case SANOMA_VIDEO:
      taulu_kaikki = false;
      Kasittele_Ohjaussanoma(teksti, pituus);
      if (IsWindow(taulun_ohjausikkuna)) PostMessage(taulun_ohjausikkuna, WM_COMMAND, TAULU_UUDET_ASETUKSET, 2);
      return 0;
    case SANOMA_AIKALEIMA: return Aseta_Kello(teksti, pituus);
    case SANOMA_YHTEISLAHTO: {
      const Runko r = Tagin_Jalkeen(teksti, pituus, 11);
      return Kasittele_Yhteislahtosanoma(r.teksti, r.pituus);
    }
    case SANOMA_AMPUMARATA:
      Kasittele_Ratasanoma(Tagin_Jalkeen(teksti, pituus, 5).teksti, 0);
      return KASITTELY_LAITTEELLE;
    case SANOMA_YHTEENVETO: return Paata_Kisan_Vastaanotto(teksti);
    case SANOMA_KISA:
      // A race replaces this PC's competitors: only one the operator asked for.
      if (kisan_haku_kaynnissa)
        Aloita_Kisan_Vastaanotto(paaikkuna, teksti, nullptr);
      else
        Kirjoita_Lokiin("Kisatiedostoa ei pyydetty", teksti);
      return 0;
    case SANOMA_KILPAILIJA:
    case SANOMA_SARJA: {
      const Runko r = Tagin_Jalkeen(teksti, pituus, 5);
      // Both record kinds share one parser: 1 stands for a competitor and 2 for a class.
      Pura_Tietuesanoma(r.teksti, r.pituus, koodi == SANOMA_KILPAILIJA ? 1 : 2, lahettaja);
      return 0;
    }
    case SANOMA_TRACKBOX: {
      const Runko r = Tagin_Jalkeen(teksti, pituus, 10);
      Kasittele_Trackbox_Sanoma(r.teksti, r.pituus);
      return KASITTELY_LAITTEELLE;
    }
    case SANOMA_PILVI: {
      const Runko r = Tagin_Jalkeen(teksti, pituus, 7);
      Kasittele_Pilvi_Sanoma(-1, r.teksti, r.pituus);
      return KASITTELY_LAITTEELLE;
    }
    // This parser and the next get the whole text with its tag, unlike the two kinds above.
    case SANOMA_VALITYS: Kasittele_Valitys_Sanoma(teksti, pituus, -1); return KASITTELY_LAITTEELLE;
    case SANOMA_CEDEVISION: Kasittele_Cedevision_Sanoma(teksti, pituus, -1); return KASITTELY_LAITTEELLE;
    default: return 0;  // "<search>", "<alive>" and unknown texts
  }
}

void Aseta_Tuoteversion_Lahde(int (*lahde)(char* tuloste)) { tuoteversion_lahde.store(lahde); }
