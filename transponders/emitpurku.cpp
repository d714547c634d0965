/*
 * Runs the dialog that unloads stored punch cards: it shows a card's punches beside the competitor
 * who holds it and lets the operator edit punches, tags and courses. DlgEmitpurku passes commands
 * to Komento, which clears the status box and calls one handler; the card, number and name
 * searches meet in Nayta_Kortti_Purussa, which fills the boxes. Punch edits live in the list box
 * alone until Vahvista writes them to the card list, and the enabled confirm button is the mark
 * that edits are waiting. Handlers take a copy of the card, so a change reaches the card list only
 * through Talleta_Emitkortti. The window's state is kept in file-wide variables, which Avaa resets
 * for each new window.
 */
#include "transponders/emitpurku.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "timing/lahto_maali.h"
#include "transponders/emitkortit.h"
#include "transponders/emt_tiedosto.h"
#include "transponders/radat.h"

namespace {

// A COLORREF keeps red in its lowest byte: 0x00FFFF is red plus green, so yellow, and 0x0000FF is
// red.
constexpr COLORREF HARMAA = 0xF0F0F0;
constexpr COLORREF KELTAINEN = 0x00FFFF;
constexpr COLORREF PUNAINEN = 0x0000FF;
constexpr COLORREF VIHREA = 0x00FF00;
constexpr int EI_TASMAA_RATOIHIN = 61450;  // string table
constexpr int NIMEN_NAYTTO = 24;           // characters of a name shown
// Pairs of shown text and pattern, each closed by a NUL; an empty string ends the list, hence the
// doubled NUL.
constexpr const char* EMT_SUODATIN = "EMIT Files\0*.EMT\0\0";
constexpr const char* EI_URHEILIJAA = "Annetun numeroista urheilijaa ei löydy";
constexpr const char* EI_KORTTIA = "Ei annettua tunnistinnumeroa";
constexpr const char* EI_NUMEROA = "Ei annettua urheilijan numeroa";
constexpr const char* EI_RATAA = "Radan nimi ei kelpaa";

// One window at a time: set while the window fills its own boxes, so that
// their change notices are not taken for the operator's edits.
bool kirjoitetaan = false;
// The card whose punches the punch list shows: edits go back to it even when
// the card box has since moved to another card.
std::int32_t listattu_kortti = 0;

// Text and frame colour change together: yellow for a notice, red for a failure, green for
// success. Komento clears the box with an empty text and grey.
void Ilmoita(HWND d, const char* teksti, COLORREF vari = KELTAINEN) {
  SetDlgItemText(d, PURKU_TILA, teksti);
  Piirra_Kontrollin_Kehys(d, PURKU_TILA, vari, 2);
}

// An edit box sends EN_CHANGE before SetDlgItemText returns, so the flag is needed just for the
// call. It is cleared afterwards, not restored: do not call this inside a stretch that still needs
// the flag set.
void Aseta_Teksti(HWND d, int tunnus, const char* teksti) {
  kirjoitetaan = true;
  SetDlgItemText(d, tunnus, teksti);
  kirjoitetaan = false;
}

void Aseta_Luku(HWND d, int tunnus, long luku) {
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%ld", luku);
  Aseta_Teksti(d, tunnus, teksti);
}

// An empty box or one without a leading number reads as 0, which the callers' "below 1" tests
// refuse.
long Luku(HWND d, int tunnus) { return std::strtol(Ruudun_Teksti(d, tunnus).c_str(), nullptr, 10); }

void Salli(HWND d, int tunnus, bool sallittu) { EnableWindow(GetDlgItem(d, tunnus), sallittu ? TRUE : FALSE); }

// The button's state is the only record of unconfirmed edits: Muuta and Poista enable it, and
// disabling it drops the claim that edits wait.
bool Muutokset_Odottavat(HWND d) { return IsWindowEnabled(GetDlgItem(d, PURKU_VAHVISTA)) != FALSE; }

// The card number chosen in the card box; 0 when none.
std::int32_t Valittu_Kortti(HWND d) {
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_KORTTI, CB_GETCURSEL, 0, 0);
  if (kohta < 0) return 0;
  return static_cast<std::int32_t>(
      SendDlgItemMessage(d, PURKU_KORTTI, CB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
}

// The competitor chosen in the name box; -1 when none.
int Valittu_Kilpailija(HWND d) {
  // A name typed into the box without picking a row also counts as no choice.
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_NIMI, CB_GETCURSEL, 0, 0);
  if (kohta < 0) return -1;
  const int karsina =
      static_cast<int>(SendDlgItemMessage(d, PURKU_NIMI, CB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  // The row holds an index, not the competitor itself, so the index is tested again at each use.
  return Kilpailija_Paikassa(karsina) != nullptr ? karsina : -1;
}

// A tag field read as a number; 0 when it holds fewer than 2 characters.
long Tagi_Numerona(const unsigned char* kentta) {
  // Two characters for each packed byte, and the ending NUL.
  char teksti[2 * TUNNISTEEN_PITUUS + 1] = "";
  if (Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS) < 2) return 0;
  return std::strtol(teksti, nullptr, 10);
}

// Shows the competitor's tags; true when either holds the card.
bool Nayta_Tagit(HWND d, const Kilpailija& k, std::int32_t numero) {
  const long t1 = Tagi_Numerona(k.Tag);
  const long t2 = Tagi_Numerona(k.Transponder2);
  Aseta_Luku(d, PURKU_TAGI1, t1);
  Aseta_Luku(d, PURKU_TAGI2, t2);
  // An empty tag reads as 0, so without the test for a positive number an empty tag would match
  // card 0.
  return numero > 0 && (t1 == numero || t2 == numero);
}

// The competitor whose tag holds the card number; -1.
int Kortin_Haltija(std::int32_t numero) {
  char teksti[16];
  const int n = std::snprintf(teksti, sizeof teksti, "%d", static_cast<int>(numero));
  unsigned char tunniste[TUNNISTEEN_PITUUS] = {};
  // The number is packed just as Kiinnita packs it into Tag, so the search compares like with
  // like.
  Pakkaa_Tunnistin(tunniste, teksti, n);
  const int karsina = Etsi_Kilpailija_Tunnisteella(tunniste, 0, tunnisteiden_listavalinta);
  return Kilpailija_Paikassa(karsina) != nullptr ? karsina : -1;
}

void Tayta_Radat(HWND d) { Tayta_Osion_Avaimet(d, PURKU_RADAT, RATAOSIO, LB_RESETCONTENT, LB_ADDSTRING); }

// Selects the course in the course list and shows its name and points;
// false when the list lacks it.
bool Nayta_Rata(HWND d, const char* nimi) {
  // The start value -1 searches the whole list. When the course is missing the result is LB_ERR,
  // and selecting -1 then clears the selection, so the list does not go on pointing at another
  // course.
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_RADAT, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(nimi));
  SendDlgItemMessage(d, PURKU_RADAT, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  if (kohta < 0) return false;
  Aseta_Teksti(d, PURKU_RATA, nimi);
  Tayta_Radan_Rastit(d, PURKU_PISTEET, nimi);
  return true;
}

std::string Radan_Teksti(const char* nimi) {
  // A course missing from the section gives an empty text, the same as one without points.
  char teksti[RATATEKSTIN_PITUUS + 2] = "";
  GetPrivateProfileString(RATAOSIO, nimi, "", teksti, sizeof teksti, ini_polku);
  return teksti;
}

// The stored card's punches from the punch list: item by item its time (whole
// seconds) and the code after '['; the walk stops at an item without '['.
// Position 0, the card's zero, is kept when the list did not show it.
void Vahvista(HWND d) {
  const std::int32_t numero = listattu_kortti;
  Emitkortti kortti{};
  if (numero < 1 || !Kopioi_Emitkortti(numero, &kortti)) {
    Ilmoita(d, EI_KORTTIA);
    return;
  }
  // When the zero punch has no time the list starts from slot 1, so row 0 goes to leimat[1];
  // otherwise row 0 goes to leimat[0].
  int paikka = kortti.leimat[0].aika > 0 ? 0 : 1;
  const int riveja = static_cast<int>(SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < riveja && paikka < EMIT_LEIMOJA; ++i, ++paikka) {
    const std::string rivi = Listaruudun_Teksti(d, PURKU_LEIMAT, i);
    const std::size_t sulku = rivi.find('[');
    if (sulku == std::string::npos) break;
    // The text is read as milliseconds and the card holds whole seconds: 65700 ms is stored as 65.
    const std::int32_t aika = Lue_Aika_Tekstista(rivi.c_str(), '>') / 1000;
    const long koodi = std::strtol(rivi.c_str() + sulku + 1, nullptr, 10);
    // Values outside the field are held at its limit instead of wrapping: a code of 256 would
    // otherwise be stored as 0.
    kortti.leimat[paikka].aika = static_cast<std::uint16_t>(std::clamp<std::int32_t>(aika, 0, 0xFFFF));
    kortti.leimat[paikka].koodi = static_cast<std::uint8_t>(std::clamp<long>(koodi, 0, 255));
  }
  // Empties the slots behind the last row, or a deleted punch would leave the old tail on the
  // card. With punches in slots 1 to 12 and one row deleted, 11 rows fill slots 1 to 11 and slot
  // 12 is cleared.
  for (; paikka < EMIT_LEIMOJA; ++paikka) kortti.leimat[paikka] = Emitleima{};
  // On failure the confirm button stays enabled and the rows stay as edited, so the operator can
  // confirm again.
  if (!Talleta_Emitkortti(kortti)) {
    Ilmoita(d, "Ei muistia", PUNAINEN);
    return;
  }
  // The list is rebuilt from what was stored, so the rows show the values after rounding and
  // limiting.
  Tayta_Leimauslista(&kortti, d, PURKU_LEIMAT);
  Salli(d, PURKU_VAHVISTA, false);
}

// Puts the card box back on the card (when it is still stored).
void Valitse_Kortti(HWND d, std::int32_t numero) {
  // The row is looked up by the card number in its item data, because a refill of the box can move
  // cards to other rows.
  const int n = static_cast<int>(SendDlgItemMessage(d, PURKU_KORTTI, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendDlgItemMessage(d, PURKU_KORTTI, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == numero) {
      kirjoitetaan = true;
      SendDlgItemMessage(d, PURKU_KORTTI, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      kirjoitetaan = false;
      return;
    }
}

// The operator forgot to confirm punch edits and wants to go back to them.
bool Vahvistus_Unohtui(HWND d) {
  // Yes makes the caller stop, so the edits stay on the screen; No lets it go on and the edits are
  // lost. Without waiting edits no question is asked.
  if (!Muutokset_Odottavat(d) || MessageBox(d, "Unohtuiko Vahvistus", "Varmistus", MB_YESNO) != IDYES) return false;
  // Back to the card being edited, so that the box names the card the edits go to.
  Valitse_Kortti(d, listattu_kortti);
  return true;
}

void Tutki(HWND d) {
  if (Vahvistus_Unohtui(d)) return;
  // Both buttons go off before the new card is shown: the edits belonged to the old list, and
  // Nayta_Kortti_Purussa turns the leg time button on again only for a relay team that qualifies.
  Salli(d, PURKU_VAHVISTA, false);
  Salli(d, PURKU_OSUUSAJAT, false);
  const std::int32_t numero = Valittu_Kortti(d);
  if (numero < 1) {
    Ilmoita(d, EI_KORTTIA);
    return;
  }
  // A card without a holder gives -1 here and is still shown, with the competitor boxes empty.
  Nayta_Kortti_Purussa(numero, Kortin_Haltija(numero), d);
}

void Numerohaku(HWND d) {
  if (Vahvistus_Unohtui(d)) return;
  const long numero = Luku(d, PURKU_NUMERO);
  if (numero < 1) {
    Ilmoita(d, EI_NUMEROA);
    return;
  }
  const int karsina = Etsi_Kilpailija_Numerolla(static_cast<int>(numero), 0);
  if (Kilpailija_Paikassa(karsina) == nullptr) {
    Ilmoita(d, EI_URHEILIJAA);
    return;
  }
  // Done only once the competitor is found, so a failed search leaves waiting edits confirmable.
  Salli(d, PURKU_VAHVISTA, false);
  // The card stays the one in the card box, whoever holds it. That lets a card be shown against a
  // competitor with another tag, whom Kiinnita can then give this card.
  Nayta_Kortti_Purussa(Valittu_Kortti(d), karsina, d);
}

void Nimihaku(HWND d) {
  char nimi[33] = "";
  const int valittu = Valittu_Kilpailija(d);
  // A chosen row is searched by the competitor's full name field, since the row itself may show
  // only the first NIMEN_NAYTTO characters.
  if (valittu >= 0)
    Kentta_Tekstiksi(nimi, kilpailijat[valittu]->Name, sizeof kilpailijat[valittu]->Name);
  else
    GetDlgItemText(d, PURKU_NIMI, nimi, sizeof nimi);
  nimi[sizeof nimi - 1] = '\0';
  // Trailing spaces do not count towards the length: "AB" padded with blanks is 2 characters and
  // too short.
  std::size_t pituus = std::strlen(nimi);
  while (pituus > 0 && nimi[pituus - 1] == ' ') nimi[--pituus] = '\0';
  if (pituus < 3) {
    Ilmoita(d, "Liian lyhyt nimi");
    return;
  }
  kirjoitetaan = true;
  const int loytyi = Hae_Lisenssirekisterista(nimi, d, PURKU_NIMI, 0, 0);
  kirjoitetaan = false;
  if (loytyi < 1) {
    // The name searched for is put back in the box, where the operator can correct it.
    Aseta_Teksti(d, PURKU_NIMI, nimi);
    Ilmoita(d, "Nimeä ei ole");
    return;
  }
  // A competitor the operator chose stays chosen, though a longer name
  // beginning with its name is found too.
  int kohta = -1;
  if (valittu >= 0)
    for (int i = 0; i < loytyi && kohta < 0; ++i)
      if (SendDlgItemMessage(d, PURKU_NIMI, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == valittu) kohta = i;
  kirjoitetaan = true;
  SendDlgItemMessage(d, PURKU_NIMI, CB_SETCURSEL, static_cast<WPARAM>(kohta >= 0 ? kohta : 0), 0);
  kirjoitetaan = false;
  // With several hits and no earlier choice the list is opened and the search ends here. Picking a
  // row sends CBN_SELCHANGE, which comes back to this method with a chosen competitor.
  if (loytyi > 1 && kohta < 0) {
    SendDlgItemMessage(d, PURKU_NIMI, CB_SHOWDROPDOWN, TRUE, 0);
    return;
  }
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  // The competitor is handed to Numerohaku through the number box. It is written silently: a
  // change notice would disable the confirm button before Numerohaku could ask about waiting
  // edits.
  Aseta_Luku(d, PURKU_NUMERO, kilpailijat[karsina]->Bib);
  Numerohaku(d);
}

void Kiinnita(HWND d) {
  const std::int32_t numero = Valittu_Kortti(d);
  if (numero < 1) return;
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Ilmoita(d, "Urheilija pitää olla valittuna");
    return;
  }
  Kilpailija& k = *kilpailijat[karsina];
  // A card already in either tag needs no change, so the operator is not asked.
  if (Nayta_Tagit(d, k, numero)) return;
  char otsikko[64];
  std::snprintf(otsikko, sizeof otsikko, "%s, Trasponder #1 <- %d", "Varmistus", static_cast<int>(numero));
  if (MessageBox(d, "Onko tämä EMIT urheilijan uusi EMIT", otsikko, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  char teksti[16];
  const int n = std::snprintf(teksti, sizeof teksti, "%d", static_cast<int>(numero));
  // Only the first tag is replaced; Transponder2 keeps its card.
  Pakkaa_Tunnistin(k.Tag, teksti, n);
  Nayta_Tagit(d, k, numero);
  // A started competitor is followed by its tags: the list keeps copies.
  Paivita_Tunnistelistalla(karsina);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_TAG);
}

void Vaihda_Rataa(HWND d) {
  const std::string rata = Ruudun_Teksti(d, PURKU_RATA);
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Ilmoita(d, EI_URHEILIJAA);
    return;
  }
  if (!Radan_Nimi_Kelpaa(rata.c_str())) {
    Ilmoita(d, EI_RATAA);
    return;
  }
  Kilpailija& k = *kilpailijat[karsina];
  const std::int16_t numero = k.Bib, sarja = k.ClassID;
  // With this flag set Nayta_Kortti_Purussa takes the course from the competitor's own field
  // instead of the class's track, so the flag and the name must change together.
  k.Flags |= TILA_OMA_HAJONTA;
  Kopioi_Teksti_Kenttaan(k.Course, rata.c_str(), sizeof k.Course);
  Aseta_Teksti(d, PURKU_OMA_RATA, rata.c_str());
  Merkitse_Kilpailija_Muutetuksi(karsina);
  // The course's name travels with its flag: a peer would else keep the old course.
  const std::uint16_t kentat[] = {28, 29, KENTTA_FLAGS, 0xFFFF};
  if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, numero, sarja);
}

void Tarkista(HWND d) {
  // The check reads the stored card, not the rows. If the operator answers No, the card is checked
  // as it was before the edits.
  if (Muutokset_Odottavat(d) &&
      MessageBox(d, "Vahvistetaanko leimamuutokset ensin?", "Varmistus", MB_YESNO) == IDYES)
    Vahvista(d);
  const std::int32_t numero = Valittu_Kortti(d);
  Emitkortti kortti{};
  if (numero < 1 || !Kopioi_Emitkortti(numero, &kortti)) {
    Ilmoita(d, EI_KORTTIA);
    return;
  }
  const std::string rata = Ruudun_Teksti(d, PURKU_RATA);
  // A course must name at least one control: a missing course reads as an empty text and is
  // refused here as well.
  if (rata.size() < 2 || Radan_Teksti(rata.c_str()).find_first_of("0123456789") == std::string::npos) {
    Ilmoita(d, "Tämä rata virheellinen");
    return;
  }
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Ilmoita(d, EI_URHEILIJAA);
    return;
  }
  if (Tarkista_Kortti_Radalta(karsina, &kortti) != 0) {
    char teksti[80] = "";
    // The text comes from the string table when it is there; the fixed text stands in for a
    // missing resource.
    if (LoadString(instanssi, EI_TASMAA_RATOIHIN, teksti, sizeof teksti) < 1)
      std::snprintf(teksti, sizeof teksti, "Ei täsmää ratoihin");
    Ilmoita(d, teksti, PUNAINEN);
    return;
  }
  Ilmoita(d, "Rata oikein", VIHREA);
  Tayta_Emitkorttivalinta(d, PURKU_KORTTI);
}

void Rastiajat(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Ilmoita(d, EI_URHEILIJAA);
    return;
  }
  Avaa_Urheilijakortti(d, karsina, 4, 0);
}

void Leiman_Valinta(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETCURSEL, 0, 0);
  Salli(d, PURKU_POISTA, true);
  if (kohta < 0) return;
  Aseta_Teksti(d, PURKU_LEIMA, Listaruudun_Teksti(d, PURKU_LEIMAT, static_cast<int>(kohta)).c_str());
  // Positions on the screen count from 1, so row 0 is shown as 1.
  Aseta_Luku(d, PURKU_PAIKKA, static_cast<long>(kohta) + 1);
  // The change button waits for typing: the text set just above is written silently, so only the
  // operator's own edit enables it through Komento.
  Salli(d, PURKU_MUUTA, false);
}

void Aseta_Leima(HWND d, int kohta, const std::string& teksti) {
  // The text must hold a '[', which Muuta has checked with Leima_Kelpaa. Without one, npos + 1
  // wraps to 0 and the time would be read as the code.
  const std::size_t sulku = teksti.find('[');
  const long koodi = std::strtol(teksti.c_str() + sulku + 1, nullptr, 10);
  // A list box cannot change a row's text in place, so the row is deleted and inserted again at
  // the same index. Its item data goes with the old row and must be set anew, since Kopioi_Radaksi
  // takes the codes from there.
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_INSERTSTRING, static_cast<WPARAM>(kohta),
                     reinterpret_cast<LPARAM>(teksti.c_str()));
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_SETITEMDATA, static_cast<WPARAM>(kohta), koodi);
}

// A punch as the card can hold it: a time as the list shows it (its last
// group the tenths, so "1:05" is not taken for 1.05 s) within the card's 16
// bits of seconds, then '[' and a code 0..255.
bool Leima_Kelpaa(const std::string& teksti) {
  const std::size_t sulku = teksti.find('[');
  if (sulku == std::string::npos) return false;
  std::string aika = teksti.substr(0, sulku);
  // For a text of blanks the search gives npos and the minimum cuts the whole text away; the
  // length test below then refuses it.
  aika.erase(0, std::min(aika.size(), aika.find_first_not_of(' ')));
  aika.erase(aika.find_last_not_of(' ') + 1);
  const std::size_t n = aika.size();
  // "1:02:03.4" passes: three separators at most, a point or comma before the last digit, digits
  // at both ends. "1:05" fails because its last but one character is a digit.
  if (n < 3 || aika.find_first_not_of("0123456789,./:") != std::string::npos ||
      std::count_if(aika.begin(), aika.end(), [](char c) { return c < '0' || c > '9'; }) > 3 ||
      (aika[n - 2] != '.' && aika[n - 2] != ',') || aika[n - 1] < '0' || aika[n - 1] > '9' || aika[0] < '0' ||
      aika[0] > '9')
    return false;
  // The limit of 65535 s is 18:12:15. The tenths are dropped first, so 18:12:15.9 still fits and
  // 18:12:16.0 is refused.
  if (Lue_Aika_Tekstista(aika.c_str(), '>') / 1000 > 0xFFFF) return false;
  const char* koodi = teksti.c_str() + sulku + 1;
  while (*koodi == ' ') ++koodi;
  char* loppu = nullptr;
  // The first character must be a digit, so a sign is refused, and the number must run up to ']'
  // or the end, so "31x]" is refused. A number too long for strtol comes back as its largest value
  // and fails the limit of 255.
  const long arvo = std::strtol(koodi, &loppu, 10);
  return loppu != koodi && (*koodi >= '0' && *koodi <= '9') && arvo <= 255 && (*loppu == ']' || *loppu == '\0');
}

void Muuta(HWND d) {
  const std::string teksti = Ruudun_Teksti(d, PURKU_LEIMA);
  // The row to change comes from the position box, not from the selection, so the operator can
  // type another position.
  const long paikka = Luku(d, PURKU_PAIKKA);
  const long riveja = static_cast<long>(SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETCOUNT, 0, 0));
  // A typo is refused rather than stored as another time or code.
  if (!Leima_Kelpaa(teksti) || paikka < 1 || paikka > riveja) return;
  const int kohta = static_cast<int>(paikka - 1);
  Aseta_Leima(d, kohta, teksti);
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  // Moves on to the next punch. After the last row the position is one past the end, which the
  // test above refuses on the next call.
  Aseta_Luku(d, PURKU_PAIKKA, paikka + 1);
  Salli(d, PURKU_VAHVISTA, true);
}

void Poista(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  Aseta_Teksti(d, PURKU_LEIMA, Listaruudun_Teksti(d, PURKU_LEIMAT, static_cast<int>(kohta)).c_str());
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
  // The row before the deleted one is selected: deleting position 4 leaves position 3. Deleting
  // the first row gives -1, which clears the selection, and position 0, which Muuta refuses.
  const LRESULT edellinen = kohta - 1;
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_SETCURSEL, static_cast<WPARAM>(edellinen), 0);
  Aseta_Luku(d, PURKU_PAIKKA, static_cast<long>(edellinen) + 1);
  Salli(d, PURKU_VAHVISTA, true);
}

void Kopioi_Radaksi(HWND d) {
  const std::int32_t numero = Valittu_Kortti(d);
  if (numero < 1 || !Kopioi_Emitkortti(numero, nullptr)) {
    MessageBox(d, "Valitse ensin tunniste", "Virhe", MB_OK);
    return;
  }
  const std::string nimi = Ruudun_Teksti(d, PURKU_UUSI_RATA);
  if (nimi.size() < 2) {
    MessageBox(d, "Anna reitille/radalle tunnus", "Virhe", MB_OK);
    return;
  }
  if (!Radan_Nimi_Kelpaa(nimi.c_str())) {
    MessageBox(d, EI_RATAA, "Virhe", MB_OK);
    return;
  }
  char arvo[4];
  // The default comes back only when the key is absent, so a course stored with an empty value
  // still counts as in use. A longer value is cut to fit the small buffer, which is enough to tell
  // it from the default.
  GetPrivateProfileString(RATAOSIO, nimi.c_str(), "\x7f", arvo, sizeof arvo, ini_polku);
  if (std::strcmp(arvo, "\x7f") != 0) {
    MessageBox(d, "Ratanimi on jo käytössä", "Virhe", MB_OK);
    return;
  }
  std::string rata;
  const int riveja = static_cast<int>(SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETCOUNT, 0, 0));
  // The codes come from the rows, so edits not yet confirmed are included. Rows with codes 31, 32
  // and 250 give "(31);(32);(250)".
  for (int i = 0; i < riveja; ++i) {
    char piste[16];
    std::snprintf(piste, sizeof piste, "%s(%d)", i > 0 ? ";" : "",
                  static_cast<int>(SendDlgItemMessage(d, PURKU_LEIMAT, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    rata += piste;
  }
  if (!WritePrivateProfileString(RATAOSIO, nimi.c_str(), rata.c_str(), ini_polku)) {
    Nayta_Jarjestelmavirhe(d, ini_polku);
    return;
  }
  // The list must be refilled before Nayta_Rata, which looks for the new course there.
  Tayta_Radat(d);
  Nayta_Rata(d, nimi.c_str());
}

void Radan_Valinta(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_RADAT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  const std::string nimi = Listaruudun_Teksti(d, PURKU_RADAT, static_cast<int>(kohta));
  Tayta_Radan_Rastit(d, PURKU_PISTEET, nimi.c_str());
  // This only puts the name in the course box; the competitor gets the course when Vaihda_Rataa is
  // run.
  Aseta_Teksti(d, PURKU_RATA, nimi.c_str());
}

void Osuusajat(HWND d) {
  if (Luku(d, PURKU_NUMERO) < 1) {
    Aseta_Teksti(d, PURKU_NIMI, EI_NUMEROA);
    return;
  }
  const std::int32_t numero = Valittu_Kortti(d);
  Emitkortti kortti{};
  if (numero < 1 || !Kopioi_Emitkortti(numero, &kortti)) {
    Aseta_Teksti(d, PURKU_NIMI, EI_KORTTIA);
    return;
  }
  Aseta_Teksti(d, PURKU_NUMERO, "");
  SendDlgItemMessage(d, PURKU_NIMI, CB_RESETCONTENT, 0, 0);
  Tayta_Leimauslista(&kortti, d, PURKU_LEIMAT);
  listattu_kortti = numero;
  // The team is the card's holder by tag, not the competitor whose number stood in the number box.
  const int haltija = Kortin_Haltija(numero);
  if (haltija < 0) {
    Aseta_Teksti(d, PURKU_NIMI, "Ei löytynyt EMITin haltijaa");
    return;
  }
  const Kilpailija& k = *kilpailijat[haltija];
  const int osuuksia = Sarja_Kelpaa(k.ClassID) ? sarjat[k.ClassID].Legs : 0;
  const std::int32_t tulos =
      Aseta_Osuusajat_Kortilta(haltija, osuuksia, static_cast<std::int32_t>(k.Starttime), &kortti);
  // Anything below 1 is reported as an error, so a team result of 0 counts as one beside the -1 of
  // a refused call.
  Aseta_Teksti(d, PURKU_NIMI, tulos < 1 ? "Viestin vaihtoajoissa virhe" : "Viestin vaihtoajat merkattu");
}

void Nayta_Kortit(HWND d) {
  if (Tayta_Emitkorttivalinta(d, PURKU_KORTTI) == 0) Ilmoita(d, "Kaikki käsitelty", VIHREA);
}

void Talleta_Leimaukset(HWND d) {
  char polku[MAX_PATH + 1] = "";
  // The suggested file has the competition file's path with the ending .EMT.
  Vaihda_Polun_Nimi_Paate(kisatiedoston_polku, polku, nullptr, ".EMT");
  if (Kysy_Tallennustiedosto(d, nullptr, "EMT", "Minne txt tehdään", polku, EMT_SUODATIN) != 0) return;
  // Nothing to write: an existing punch file chosen here is kept, not emptied.
  if (Emitkorttien_Numerot().empty()) return;
  // The punch file is written beside the chosen name, as ".EMT".
  if (Talleta_EMT_Tiedosto(polku) == EMT_EI_ONNISTUNUT) Nayta_Jarjestelmavirhe(d, polku);
}

void Hae_Leimaukset(HWND d) {
  char polku[MAX_PATH + 1] = "";
  Vaihda_Polun_Nimi_Paate(kisatiedoston_polku, polku, nullptr, ".EMT");
  if (Kysy_Avattava_Tiedosto(d, "EMT", "Mistä txt haetaan", polku, EMT_SUODATIN) != 0) return;
  if (Lue_EMT_Tiedosto(polku) == EMT_EI_MUISTIA) Ilmoita(d, "Ei muistia", PUNAINEN);
  // The card box is refilled whatever the reading gave, since cards may have been added before
  // memory ran out.
  Nayta_Kortit(d);
}

void Avaa(HWND d) {
  // These variables outlive the window, so a new one must not inherit the card or the flag of the
  // last.
  kirjoitetaan = false;
  listattu_kortti = 0;
  emit_purkuikkuna = d;
  Tayta_Radat(d);
  SendDlgItemMessage(d, PURKU_LEIMAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, PURKU_UUSI_RATA, EM_LIMITTEXT, RADAN_NIMI_ENINTAAN, 0);
  // The buttons go off before Tutki can run below: an enabled confirm button would make it ask
  // about edits that do not exist.
  for (const int tunnus : {PURKU_MUUTA, PURKU_VAHVISTA, PURKU_POISTA, PURKU_OSUUSAJAT}) Salli(d, tunnus, false);
  const int kortteja = Tayta_Emitkorttivalinta(d, PURKU_KORTTI);
  // A single card is shown at once; with several the operator chooses.
  if (kortteja == 1)
    Tutki(d);
  else if (kortteja == 0)
    Ilmoita(d, "Kaikki käsitelty", VIHREA);
}

void Komento(HWND d, int tunnus, WORD ilmoitus) {
  if (kirjoitetaan) return;
  // Edits of the boxes are no commands of their own: the status box stays.
  if (tunnus == PURKU_LEIMA || tunnus == PURKU_NUMERO) {
    if (ilmoitus != EN_CHANGE) return;
    // Typing in the punch box is what enables the change button; the program's own writes have
    // been stopped by the flag above.
    if (tunnus == PURKU_LEIMA) Salli(d, PURKU_MUUTA, true);
    else Salli(d, PURKU_VAHVISTA, false);
    return;
  }
  // Combo boxes also report focus changes and opening, which must not run a search. Buttons need
  // no such test, as a click is their usual notice.
  if ((tunnus == PURKU_KORTTI || tunnus == PURKU_NIMI) && ilmoitus != CBN_SELCHANGE) return;
  if ((tunnus == PURKU_LEIMAT || tunnus == PURKU_RADAT) && ilmoitus != LBN_SELCHANGE && ilmoitus != LBN_DBLCLK)
    return;
  // Cleared before the handler runs, so a message left in the box belongs to the latest command.
  Ilmoita(d, "", HARMAA);
  switch (tunnus) {
    case PURKU_TUTKI:
    case PURKU_KORTTI: Tutki(d); break;
    case PURKU_NUMEROHAKU: Numerohaku(d); break;
    case PURKU_NIMIHAKU:
    case PURKU_NIMI:
    case IDOK: Nimihaku(d); break;
    case PURKU_KIINNITA: Kiinnita(d); break;
    case PURKU_VAIHDA_RATA: Vaihda_Rataa(d); break;
    case PURKU_TARKISTA: Tarkista(d); break;
    case PURKU_RASTIAJAT: Rastiajat(d); break;
    case PURKU_LEIMAT: Leiman_Valinta(d); break;
    case PURKU_MUUTA: Muuta(d); break;
    case PURKU_POISTA: Poista(d); break;
    case PURKU_VAHVISTA: Vahvista(d); break;
    case PURKU_KOPIOI: Kopioi_Radaksi(d); break;
    case PURKU_RADAT: Radan_Valinta(d); break;
    case PURKU_OSUUSAJAT: Osuusajat(d); break;
    case PURKU_TALLETA: Talleta_Leimaukset(d); break;
    case PURKU_HAE: Hae_Leimaukset(d); break;
    case PURKU_LOPETUS:
    case IDCANCEL: DestroyWindow(d); break;
    default: break;
  }
}

}  // namespace

// Returns the number of slots walked, not of rows: with no time in slot 0, punches in slots 1 to 5
// and slot 6 empty, the list gets 5 rows and the result is 6.
int Tayta_Leimauslista(const Emitkortti* kortti, HWND ikkuna, int lista) {
  SendDlgItemMessage(ikkuna, lista, LB_RESETCONTENT, 0, 0);
  if (kortti == nullptr) return 0;
  int edellinen = -1;  // the code last listed
  int i = 0;
  for (; i < EMIT_LEIMOJA; ++i) {
    const Emitleima& l = kortti->leimat[i];
    // The first wholly empty slot ends the card. Slot 0 is exempt, because the card's zero may
    // hold neither code nor time.
    if (i > 0 && l.koodi == 0 && l.aika == 0) break;
    // A slot with a code but no time is passed over without ending the list.
    if (l.aika == 0) continue;
    // The finish code is listed once and a repeat of it ends the list: codes 31, 32, 250, 250 give
    // three rows.
    if (l.koodi == EMIT_MAALIKOODI && edellinen == EMIT_MAALIKOODI) break;
    char aika[16];
    Aika_Tekstiksi_Kaksoispistein(aika, static_cast<std::int32_t>(l.aika) * 1000, '>');
    char rivi[40];
    std::snprintf(rivi, sizeof rivi, "%s  [%d]", aika, static_cast<int>(l.koodi));
    const LRESULT kohta = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The code goes along as item data for Kopioi_Radaksi; a row that could not be added is left
    // without.
    if (kohta >= 0) SendDlgItemMessage(ikkuna, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), l.koodi);
    edellinen = l.koodi;
  }
  return i;
}

// Gives -1 when the card is not stored, -2 when the competitor's course is unusable, and otherwise
// 0, also when the card is shown without a competitor.
std::int32_t Nayta_Kortti_Purussa(std::int32_t numero, int karsina, HWND d) {
  Emitkortti kortti{};
  if (numero < 1 || !Kopioi_Emitkortti(numero, &kortti)) {
    Ilmoita(d, "Ei leimauksia??", PUNAINEN);
    return -1;
  }
  Tayta_Leimauslista(&kortti, d, PURKU_LEIMAT);
  // Must change together with the rows: Vahvista writes the rows to this card, and a stale number
  // would put them on another one.
  listattu_kortti = numero;
  kirjoitetaan = true;
  SendDlgItemMessage(d, PURKU_NIMI, CB_RESETCONTENT, 0, 0);
  kirjoitetaan = false;
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) {
    Aseta_Teksti(d, PURKU_NUMERO, "");
    return 0;
  }
  Aseta_Luku(d, PURKU_NUMERO, k->Bib);
  char nimi[NIMEN_NAYTTO + 1];
  // The returned length is where the NUL goes; the array has one character more than is shown.
  nimi[Kentta_Tekstiksi(nimi, k->Name, NIMEN_NAYTTO)] = '\0';
  kirjoitetaan = true;
  const LRESULT kohta = SendDlgItemMessage(d, PURKU_NIMI, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi));
  // The row's item data is the competitor's index, from which Valittu_Kilpailija later learns who
  // is shown.
  SendDlgItemMessage(d, PURKU_NIMI, CB_SETITEMDATA, static_cast<WPARAM>(kohta), karsina);
  SendDlgItemMessage(d, PURKU_NIMI, CB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  kirjoitetaan = false;
  // A different tag is only a notice; the rest of the competitor is still shown.
  if (!Nayta_Tagit(d, *k, numero)) Ilmoita(d, "Urheilijalla on eri EMIT");

  const bool tarkistettu = (k->Flags & TILA_RASTITARKISTUS) != 0;
  CheckDlgButton(d, PURKU_RATA_OK, tarkistettu ? BST_CHECKED : BST_UNCHECKED);
  Salli(d, PURKU_RASTIAJAT, tarkistettu);

  // The competitor's own course is used when its flag is set or the class is not valid; otherwise
  // the class's track decides.
  const std::string rata = (k->Flags & TILA_OMA_HAJONTA) != 0 || !Sarja_Kelpaa(k->ClassID)
                               ? Kentan_Teksti(k->Course, sizeof k->Course)
                               : Radan_Nimi_Kentasta(sarjat[k->ClassID].ClassTrack, sizeof sarjat[k->ClassID].ClassTrack);
  Aseta_Teksti(d, PURKU_OMA_RATA, rata.c_str());
  // A course must have at least two points here: "(31);(32)" passes, while "(31)" has no ';' and
  // is refused.
  if (rata.empty() || Radan_Teksti(rata.c_str()).find(';') == std::string::npos) {
    MessageBox(d, EI_RATAA, "Varmistus", MB_OK | MB_ICONEXCLAMATION);
    return -2;
  }
  // A course that is in the settings but not yet in the list box gives a message, and the display
  // goes on.
  if (!Nayta_Rata(d, rata.c_str())) MessageBox(d, EI_RATAA, "Varmistus", MB_OK | MB_ICONEXCLAMATION);
  const Sarja* s = Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
  const bool viesti = s != nullptr && Sarja_On_Viestin_Sarja(*s) && k->Legno == 0 &&
                      (s->LiputD & SARJA_D_TUNNISTIN_VIESTIKAPULANA) != 0;
  CheckDlgButton(d, PURKU_VIESTI, viesti ? BST_CHECKED : BST_UNCHECKED);
  if (viesti) Salli(d, PURKU_OSUUSAJAT, true);
  return 0;
}

namespace {

// The leg's time is its finish minus its start; a value the result
// computation left otherwise is sent on as well.
void Aseta_Osuuden_Aika(int karsina) {
  Kilpailija& k = *kilpailijat[karsina];
  const std::int32_t aika = static_cast<std::int32_t>(k.Finishtime - k.Starttime);
  // Marked before the comparison, because the start or finish has been set even when the total
  // already agrees.
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (k.Totaltime == aika) return;
  k.Totaltime = aika;
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_TOTALTIME);
}

}  // namespace

// Example in milliseconds: start 36000000, slot 0 at 0 s, punches at 600 s and 1260 s, two legs.
// Leg 1 ends at 36600000 with a time of 600000, leg 2 starts there and ends at 37260000 with
// 660000, and the team gets the finish 37260000 and a time of 1260000.
std::int32_t Aseta_Osuusajat_Kortilta(int joukkue, int osuuksia, std::int32_t lahtoaika, const Emitkortti* kortti) {
  if (kortti == nullptr || Kilpailija_Paikassa(joukkue) == nullptr || osuuksia < 0) return -1;
  // Punch k ends leg k: no more legs than the card has punches.
  osuuksia = std::min(osuuksia, EMIT_LEIMOJA - 1);
  std::uint16_t osuudet[EMIT_LEIMOJA];
  std::fill(std::begin(osuudet), std::end(osuudet), EI_OSUUTTA);
  const int tulos = Kokoa_Viestijoukkue(joukkue, osuudet, osuuksia, nullptr);
  if (tulos < 0) return -1;
  // Slot 0 of the table is the team itself and slots 1 onwards are its legs, which is why the legs
  // are limited to 49 above.
  const int tiimi = osuudet[0];
  if (Kilpailija_Paikassa(tiimi) == nullptr) return -1;

  auto leima = [&](int k) { return static_cast<std::int32_t>(static_cast<std::int16_t>(kortti->leimat[k].aika)); };
  // The card's zero punch shifts the start of the team and of leg 1; later punches count from
  // lahtoaika, not from this shifted start.
  std::int32_t t = leima(0) * 1000;
  Aseta_Lahtoaika(tiimi, lahtoaika + t, 1, 0, 1);
  // Without legs the team gets no finish, since no punch has given one.
  bool kaikki_maalissa = osuuksia > 0;
  for (int k = 1; k <= osuuksia; ++k) {
    const int jasen = osuudet[k];
    Kilpailija* j = jasen != EI_OSUUTTA ? Kilpailija_Paikassa(jasen) : nullptr;
    // The start is set before the punch is looked at: a runner whose leg has no finish yet still
    // gets the time of the changeover.
    if (j != nullptr) Aseta_Lahtoaika(jasen, lahtoaika + t, 1, 0, 1);
    // Without a time (or with one before the leg's start) the changeover is
    // unknown: no finish before the start, and the later legs keep what they have.
    if (leima(k) <= 0 || leima(k) * 1000 < t) {
      kaikki_maalissa = false;
      break;
    }
    // The time moves on even when the leg has no member, so that the next leg starts at the right
    // changeover.
    t = leima(k) * 1000;
    if (j == nullptr) continue;
    // Like the starts, the finishes go to the other PCs and the class is re-ranked.
    Aseta_Maaliaika(jasen, lahtoaika + t, 1, 0);
    Aseta_Osuuden_Aika(jasen);
  }
  // The team finishes only when each leg had a valid punch; t is then the last leg's finish.
  if (kaikki_maalissa) {
    Aseta_Maaliaika(tiimi, lahtoaika + t, 1, 0);
    Aseta_Osuuden_Aika(tiimi);
  }
  return tulos;
}

INT_PTR DlgEmitpurku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa(dialogi);
      return TRUE;
    case WM_COMMAND:
      Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // The dialog is modeless, so it is closed with DestroyWindow and not with EndDialog.
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY: {
      HWND odotettu = dialogi;
      // Clears the shared handle only if it still names this window, so a late close cannot wipe
      // out a newer one. A failed exchange overwrites its first argument, hence the local copy.
      emit_purkuikkuna.compare_exchange_strong(odotettu, nullptr);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The command works as a switch: it closes the window when one is open and otherwise opens it.
LRESULT CmdLeimojenTarkistus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const HWND auki = emit_purkuikkuna.load();
  if (IsWindow(auki)) {
    DestroyWindow(auki);
    return 0;
  }
  // The new handle is not stored here: WM_INITDIALOG runs Avaa during this call, and Avaa stores
  // it.
  const HWND uusi = CreateDialogParam(instanssi, "EMITPURKU", ikkuna, DlgEmitpurku, 0);
  if (uusi == nullptr) {
    Nayta_Jarjestelmavirhe(ikkuna, "CreateDialogParam fails");
    return -1;
  }
  ShowWindow(uusi, SW_SHOW);
  return 0;
}
