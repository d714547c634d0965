/*
 * Lets the operator view and edit a competitor's identity data on one page of a property sheet.
 * Activating the page may fill the controls from kortin_tietue, and it takes the hot key and, if
 * chosen, the tag reader; leaving or destroying it gives both back. Edits, name buttons and tag
 * reads change only the controls until apply. Applying first checks that class and bib are free,
 * then compares the controls with kortin_alkutila, the values at opening, and writes what differs
 * into kortin_tietue with a change mark for its field number.
 */
#include "competitors/kortin_nimisivu.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "competitors/kortin_sivut.h"
#include "competitors/lisenssit_dialogi.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/tulosteet.h"

// Starts as false, so reads do not come to the page before the operator ticks the box. Activation
// and release both test it, so it must change together with the reader handover, as
// Sirulukija_Valittu does.
bool nimisivun_sirulukija = false;

namespace {

// The reader target before this page took it; given back when the page goes.
HWND edellinen_tunnisteikkuna = nullptr;

// Extra-row kinds of the history printout.
constexpr int LISARIVI_EI_MITAAN = 60;
constexpr int LISARIVI_VALIAJAT = 3;
constexpr int LISARIVI_OMAT_KIERROKSET = 15;

// The lane is stored in one byte, so this limit keeps every accepted lane within the 255 that
// fits.
constexpr int RATOJA_ENINTAAN = 250;

enum class Sukupuoli { Tuntematon, Mies, Nainen };

// Accepts class-code initials as well as stored genders: 'H' shows as a man and 'D' as a woman.
// Saving writes just 'M' or 'N', so a record that holds 'D' gets 'N' the next time the page is
// applied with that button ticked.
Sukupuoli Sukupuolen_Kirjain(unsigned char kirjain) {
  switch (Isoksi(static_cast<char>(kirjain))) {
    case 'B': case 'H': case 'M': case 'P':
      return Sukupuoli::Mies;
    case 'D': case 'F': case 'G': case 'L': case 'N': case 'T': case 'W':
      return Sukupuoli::Nainen;
    default:
      return Sukupuoli::Tuntematon;
  }
}

// The range check comes before the table is indexed, so a class number out of range gives an empty
// text and callers need no check of their own.
std::string Sarjan_Koodi(int sarja) {
  return Sarja_Kelpaa(sarja) ? Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class) : std::string();
}

void Aseta_Ruutu(HWND sivu, int tunnus, bool paalla) { CheckDlgButton(sivu, tunnus, paalla ? BST_CHECKED : BST_UNCHECKED); }
bool Valittu(HWND sivu, int tunnus) { return IsDlgButtonChecked(sivu, tunnus) == BST_CHECKED; }

// Each packed byte can give two characters, hence the buffer size; n must not exceed
// TUNNISTEEN_PITUUS.
void Aseta_Pakattu(HWND sivu, int tunnus, const unsigned char* kentta, int n) {
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(teksti, kentta, n);
  SetDlgItemText(sivu, tunnus, teksti);
}

// ---- The reader and the hot key ----------------------------------------------------------

void Ota_Lukija(HWND sivu) {
  const HWND nykyinen = tunnisteikkuna.load();
  // Taking the reader twice in a row, as after a refused apply, must not record the page as its
  // own predecessor, or the real previous window would be lost.
  if (nykyinen != sivu) edellinen_tunnisteikkuna = nykyinen;
  Aseta_Tunnisteikkuna(sivu);
}

void Anna_Lukija_Takaisin(HWND sivu) {
  // If another window has taken the reader since, it keeps it. This also makes a second release do
  // nothing.
  if (tunnisteikkuna.load() != sivu) return;
  const HWND edellinen = edellinen_tunnisteikkuna;
  edellinen_tunnisteikkuna = nullptr;
  // The remembered window may have closed while the page was shown. Then the reader is let go
  // instead of being pointed at a dead handle.
  if (edellinen != nullptr && edellinen != sivu && IsWindow(edellinen))
    Aseta_Tunnisteikkuna(edellinen);
  else
    Luovu_Tunnisteikkunasta(sivu);
}

// What the page takes while it is in view: the team fields' hot key and,
// when the operator chose so, the reads of the tag readers.
void Ota_Kayttoon(HWND sivu) {
  // A registered hot key works system-wide, so Ctrl+M reaches this page even from other programs;
  // that is why it is held only while the page is in view.
  RegisterHotKey(sivu, NIMISIVU_PIKANAPPAIN, MOD_CONTROL, 'M');
  if (nimisivun_sirulukija) Ota_Lukija(sivu);
  Aseta_Ruutu(sivu, NIMISIVU_SIRULUKIJA, nimisivun_sirulukija);
}

// Runs both when the page is left and when it is destroyed. The second run finds the reader no
// longer pointing here and the hot key already gone, and changes nothing.
void Vapauta(HWND sivu) {
  if (nimisivun_sirulukija) Anna_Lukija_Takaisin(sivu);
  UnregisterHotKey(sivu, NIMISIVU_PIKANAPPAIN);
}

// ---- Filling ------------------------------------------------------------------------------

void Nayta_Sukupuoli(HWND sivu, Sukupuoli s) {
  Aseta_Ruutu(sivu, NIMISIVU_MIES, s == Sukupuoli::Mies);
  Aseta_Ruutu(sivu, NIMISIVU_NAINEN, s == Sukupuoli::Nainen);
}

// Shows the current record, so it overwrites unsaved edits in the controls; Ilmoitus therefore
// calls it only when Kortin_Sivu_Aktivoituu says so.
void Tayta(HWND sivu) {
  const Kilpailija& k = *kortin_tietue;
  Tayta_Sarjavalinta(GetDlgItem(sivu, NIMISIVU_SARJA), k.ClassID, 0, nullptr);
  const auto teksti = [sivu](int tunnus, const char* kentta, int n) {
    SetDlgItemText(sivu, tunnus, Kentan_Teksti(kentta, n).c_str());
  };
  teksti(NIMISIVU_NIMI, k.Name, sizeof k.Name);
  teksti(NIMISIVU_SEURA, k.Clubname, sizeof k.Clubname);
  Aseta_Pakattu(sivu, NIMISIVU_LISENSSI, k.Lisence, LISENSSIN_PITUUS);
  teksti(NIMISIVU_FISKOODI, k.Fiscode, sizeof k.Fiscode);
  teksti(NIMISIVU_MAA, k.Nation, sizeof k.Nation);
  teksti(NIMISIVU_LISAINFO, k.Info, sizeof k.Info);
  teksti(NIMISIVU_TARKENNE, k.Course, sizeof k.Course);
  Aseta_Pakattu(sivu, NIMISIVU_TUNNISTE1, k.Tag, TUNNISTEEN_PITUUS);
  Aseta_Pakattu(sivu, NIMISIVU_TUNNISTE2, k.Transponder2, TUNNISTEEN_PITUUS);

  // Without a stored gender the class code's first letter suggests one; it
  // is only shown, and stored (and sent) when the page is applied.
  unsigned char kirjain = k.Gender;
  // Values below 33 cover NUL, control codes and the blank (32). With a blank gender and class
  // code "D21" the letter becomes 'D' and the woman's button is ticked; with no class code it is 0
  // and neither is.
  if (kirjain < 33) {
    const std::string koodi = Sarjan_Koodi(k.ClassID);
    kirjain = koodi.empty() ? 0 : static_cast<unsigned char>(koodi[0]);
  }
  Nayta_Sukupuoli(sivu, Sukupuolen_Kirjain(kirjain));

  SetDlgItemInt(sivu, NIMISIVU_VUOSI, k.Yearofbirth, FALSE);
  char paiva[16] = "";
  // Both parts are needed: day 5 and month 3 show as "05.03.". If either is 0 the field stays
  // empty, and saving an empty field leaves the stored day and month alone.
  if (k.Dayofbirth != 0 && k.Monthofbirth != 0)
    std::snprintf(paiva, sizeof paiva, "%02d.%02d.", k.Dayofbirth, k.Monthofbirth);
  SetDlgItemText(sivu, NIMISIVU_PAIVA, paiva);
  // The bib is signed: -1 passes through UINT unchanged in its bits, and TRUE makes the control
  // show it as "-1".
  SetDlgItemInt(sivu, NIMISIVU_NUMERO, static_cast<UINT>(static_cast<int>(k.Bib)), TRUE);
  SetDlgItemInt(sivu, NIMISIVU_RATA, k.Lane, FALSE);
  SetDlgItemInt(sivu, NIMISIVU_PARI, k.Pair, FALSE);
  SetDlgItemInt(sivu, NIMISIVU_OSUUS, k.Legno, FALSE);
  SetDlgItemInt(sivu, NIMISIVU_JOUKKUE, k.TeamID, FALSE);
  Aseta_Ruutu(sivu, NIMISIVU_JALKI, (k.Flags & TILA_JALKI_ILMOITTAUTUNUT) != 0);
  Aseta_Ruutu(sivu, NIMISIVU_AKTIIVI, (k.Flags & TILA_FIS_TARKISTUS) != 0);
  Nayta_Arvontaryhma(&kortin_alkutila, sivu);

  // The team fields are locked after each filling. Ctrl+M opens them, and Tallenna stores them
  // only while they are open, so they cannot be changed by accident.
  EnableWindow(GetDlgItem(sivu, NIMISIVU_OSUUS), FALSE);
  EnableWindow(GetDlgItem(sivu, NIMISIVU_JOUKKUE), FALSE);
  Kortin_Sivu_Taytetty(sivu, KORTTI_NIMI);
}

// ---- Applying -----------------------------------------------------------------------------

}  // namespace

// Goes through the slots in order, skipping empty ones, and returns the lowest match. A caller
// checking a competitor's own new number passes that competitor's slot as ohita, or the record
// could be found as its own rival.
int Numeron_Haltija(int sarja, int numero, int ohita) {
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    if (i == ohita) continue;
    const Kilpailija* toinen = Kilpailija_Paikassa(i);
    if (toinen != nullptr && toinen->ClassID == sarja && toinen->Bib == numero) return i;
  }
  return -1;
}

// Joins the pieces into one line, for example "Sarja: H21 Nro: 15 " followed by the name. The slot
// toinen must hold a competitor, as one returned by Numeron_Haltija does.
void Ilmoita_Varattu_Numero(HWND sivu, int sarja, int numero, int toinen) {
  char teksti[160];
  int n = std::snprintf(teksti, sizeof teksti, "%s: ", "Sarja");
  n += std::snprintf(teksti + n, sizeof teksti - static_cast<std::size_t>(n), "%s", Sarjan_Koodi(sarja).c_str());
  n += std::snprintf(teksti + n, sizeof teksti - static_cast<std::size_t>(n), " %s: %d ", "Nro", numero);
  const Kilpailija* k = Kilpailija_Paikassa(toinen);
  std::snprintf(teksti + n, sizeof teksti - static_cast<std::size_t>(n), "%s",
                Kentan_Teksti(k->Name, sizeof k->Name).c_str());
  MessageBox(sivu, teksti, "Annetussa sarjassa on jo saman numeroinen kilpailija", MB_OK | MB_ICONEXCLAMATION);
}

namespace {

// The field's text converted to its width; stored and marked when it differs
// from the value the card opened with.
// The text without its leading blanks, blank-padded to the width (the
// conversion leaves the bytes past the text as they were).
void Tekstikentaksi(char* kentta, const char* teksti, int n) {
  std::memset(kentta, ' ', static_cast<std::size_t>(n));
  Kentta_Tekstiksi(kentta, teksti, n);
}

// The field's text as a field of width n (at most 63).
void Ruutu_Kentaksi(HWND sivu, int tunnus, char* kentta, int n) {
  // The conversion reads the whole width: the text is padded to it first.
  char teksti[64] = {};
  // The length given to GetDlgItemText includes the closing NUL, so n + 1 reads up to n
  // characters; with n at 63 this fills the buffer exactly.
  GetDlgItemText(sivu, tunnus, teksti, n + 1);
  Tekstikentaksi(kentta, teksti, n);
}

// Compares with the opening value, not with the record's present one. A text equal to the opening
// value leaves the record as it is, including a value stored there by another route while the card
// was open.
void Tallenna_Teksti(HWND sivu, int tunnus, char* kentta, const char* alku, int n, int numero) {
  char uusi[64];
  Ruutu_Kentaksi(sivu, tunnus, uusi, n);
  // A field stored with NULs shows the same text as one padded with blanks.
  char vanha[64];
  Tekstikentaksi(vanha, alku, n);
  if (std::memcmp(uusi, vanha, static_cast<std::size_t>(n)) == 0) return;
  std::memcpy(kentta, uusi, static_cast<std::size_t>(n));
  Merkitse_Kortin_Muutos(numero);
}

// The text the page showed for a packed field when it filled.
bool Pakattu_Ennallaan(const std::string& teksti, const unsigned char* alku, int n) {
  // Must use the same unpacking as Aseta_Pakattu, since an untouched field is recognised by its
  // text being identical to what was shown.
  char vanha[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(vanha, alku, n);
  return teksti == vanha;
}

// A tag left as shown is not packed again: normalising it (leading zeros)
// would change or even empty a stored code nobody touched.
void Tallenna_Tunniste(HWND sivu, int tunnus, unsigned char* kentta, const unsigned char* alku, int numero) {
  std::string teksti = Ruudun_Teksti(sivu, tunnus);
  if (Pakattu_Ennallaan(teksti, alku, TUNNISTEEN_PITUUS)) return;
  unsigned char uusi[TUNNISTEEN_PITUUS];
  Pakkaa_Tunnistin(uusi, teksti.data(), static_cast<int>(teksti.size()));
  // Catches a text that was typed differently but packs to the same bytes; it is no change and
  // gets no mark.
  if (std::memcmp(uusi, alku, sizeof uusi) == 0) return;
  std::memcpy(kentta, uusi, sizeof uusi);
  Merkitse_Kortin_Muutos(numero);
}

// The value is cut to the width of the field before it is compared: in a one-byte field 300 would
// become 44. A range that matters has to be checked before the call, as Tallenna does for the
// lane.
template <typename T>
void Tallenna_Luku(T& kentta, T alku, long arvo, int numero) {
  const T uusi = static_cast<T>(arvo);
  if (uusi == alku) return;
  kentta = uusi;
  Merkitse_Kortin_Muutos(numero);
}

// An empty or non-numeric field gives 0, because GetDlgItemInt returns 0 then and ok is not
// consulted. A signed value goes back through int: "-5" arrives as 4294967291 and becomes -5
// again.
long Luku(HWND sivu, int tunnus, bool etumerkki) {
  BOOL ok = FALSE;
  const UINT arvo = GetDlgItemInt(sivu, tunnus, &ok, etumerkki ? TRUE : FALSE);
  return etumerkki ? static_cast<long>(static_cast<int>(arvo)) : static_cast<long>(arvo);
}

// Whether the bit changed is judged from the opening flags, but the change is made in the current
// ones. Other bits altered earlier in the same save, such as TILA_EI_SPORTTIID, therefore stay
// altered.
void Tallenna_Bitti(std::uint32_t& liput, std::uint32_t bitti, bool paalla, const Kilpailija& alku) {
  if (((alku.Flags & bitti) != 0) == paalla) return;
  liput = paalla ? (liput | bitti) : (liput & ~bitti);
  Merkitse_Kortin_Muutos(KENTTA_FLAGS);
}

// False when the class and bib belong to another competitor: nothing of the
// page is stored and the operator gets the page back to correct them.
bool Tallenna(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  const Kilpailija& alku = kortin_alkutila;
  // Item data below 1 means no usable class is selected; the opening class is then used for the
  // bib check and stays in the record.
  const int valittu = Valitun_Kohteen_Data(GetDlgItem(sivu, NIMISIVU_SARJA));
  const int sarja = valittu >= 1 ? valittu : alku.ClassID;
  // Cut to 16 bits already here, so that the check looks for the number that will be stored: 70000
  // becomes 4464 in both places.
  const int numero = static_cast<std::int16_t>(Luku(sivu, NIMISIVU_NUMERO, true));
  // The check is made only when the class or bib has changed. A duplicate that existed when the
  // card was opened does not stop the operator from saving other fields.
  if (sarja != alku.ClassID || numero != alku.Bib) {
    const int toinen = Numeron_Haltija(sarja, numero, kortin_kilpailija);
    if (toinen >= 0) {
      Ilmoita_Varattu_Numero(sivu, sarja, numero, toinen);
      return false;
    }
  }
  // Reached only once the bib check has passed; a refused page keeps its filled mark along with
  // its edits.
  kortin_sivu_taytetty[KORTTI_NIMI] = 0;

  Tallenna_Luku<std::int16_t>(k.Bib, alku.Bib, numero, KENTTA_BIB);
  long rata = Luku(sivu, NIMISIVU_RATA, false);
  // A lane outside 1 to 250 is stored as 0, so an emptied field clears the lane.
  if (rata < 1 || rata > RATOJA_ENINTAAN) rata = 0;
  Tallenna_Luku<std::uint8_t>(k.Lane, alku.Lane, rata, KENTTA_LANE);

  {
    const std::string teksti = Ruudun_Teksti(sivu, NIMISIVU_LISENSSI).substr(0, 15);
    unsigned char uusi[LISENSSIN_PITUUS];
    Pakkaa_Lisenssi(uusi, teksti.c_str(), static_cast<int>(teksti.size()));
    // The text is compared first, as with the tags, so a licence nobody edited is never rewritten
    // in another packed form.
    if (!Pakattu_Ennallaan(teksti, alku.Lisence, LISENSSIN_PITUUS) &&
        std::memcmp(uusi, alku.Lisence, sizeof uusi) != 0) {
      std::memcpy(k.Lisence, uusi, sizeof uusi);
      // Done only with a changed licence; an untouched one keeps this bit.
      k.Flags &= ~static_cast<std::uint32_t>(TILA_EI_SPORTTIID);
      Merkitse_Kortin_Muutos(KENTTA_LISENCE);
    }
  }
  Tallenna_Teksti(sivu, NIMISIVU_FISKOODI, k.Fiscode, alku.Fiscode, sizeof k.Fiscode, KENTTA_FISCODE);
  Tallenna_Teksti(sivu, NIMISIVU_NIMI, k.Name, alku.Name, sizeof k.Name, KENTTA_NAME);
  Tallenna_Teksti(sivu, NIMISIVU_SEURA, k.Clubname, alku.Clubname, sizeof k.Clubname, KENTTA_CLUBNAME);
  Tallenna_Teksti(sivu, NIMISIVU_LISAINFO, k.Info, alku.Info, sizeof k.Info, KENTTA_INFO);
  Tallenna_Teksti(sivu, NIMISIVU_TARKENNE, k.Course, alku.Course, sizeof k.Course, KENTTA_COURSE);
  Tallenna_Teksti(sivu, NIMISIVU_MAA, k.Nation, alku.Nation, sizeof k.Nation, KENTTA_NATION);
  Tallenna_Tunniste(sivu, NIMISIVU_TUNNISTE1, k.Tag, alku.Tag, KENTTA_TAG);
  Tallenna_Tunniste(sivu, NIMISIVU_TUNNISTE2, k.Transponder2, alku.Transponder2, KENTTA_TRANSPONDER2);

  // Neither button (a letter that says nothing) keeps the stored gender.
  if (Valittu(sivu, NIMISIVU_MIES))
    Tallenna_Luku<std::uint8_t>(k.Gender, alku.Gender, 'M', KENTTA_GENDER);
  else if (Valittu(sivu, NIMISIVU_NAINEN))
    Tallenna_Luku<std::uint8_t>(k.Gender, alku.Gender, 'N', KENTTA_GENDER);

  Tallenna_Luku<std::uint16_t>(k.Yearofbirth, alku.Yearofbirth, Luku(sivu, NIMISIVU_VUOSI, false),
                               KENTTA_YEAROFBIRTH);
  // A shorter text (an emptied field too) leaves the day and month as they are.
  std::string paiva = Ruudun_Teksti(sivu, NIMISIVU_PAIVA);
  if (paiva.size() >= 3) {
    char* eka = nullptr;
    char* toka = nullptr;
    // A single word changes only the day; the month needs a second one. atol stops at the first
    // character that is not a digit, so "05." gives 5. Day and month are both reported under
    // KENTTA_YEAROFBIRTH.
    const int sanoja = Pilko_Kaksi_Sanaa(paiva.data(), &eka, &toka);
    if (sanoja >= 1 && eka != nullptr)
      Tallenna_Luku<std::uint8_t>(k.Dayofbirth, alku.Dayofbirth, std::atol(eka), KENTTA_YEAROFBIRTH);
    if (sanoja >= 2 && toka != nullptr)
      Tallenna_Luku<std::uint8_t>(k.Monthofbirth, alku.Monthofbirth, std::atol(toka), KENTTA_YEAROFBIRTH);
  }

  Tallenna_Bitti(k.Flags, TILA_FIS_TARKISTUS, Valittu(sivu, NIMISIVU_AKTIIVI), alku);
  Tallenna_Bitti(k.Flags, TILA_JALKI_ILMOITTAUTUNUT, Valittu(sivu, NIMISIVU_JALKI), alku);

  // viimeisin_sarja follows only a real move to another class, not every save.
  if (valittu >= 1 && valittu != alku.ClassID) {
    k.ClassID = static_cast<std::int16_t>(valittu);
    Merkitse_Kortin_Muutos(KENTTA_CLASSID);
    viimeisin_sarja = valittu;
  }
  Tallenna_Luku<std::uint16_t>(k.Pair, alku.Pair, Luku(sivu, NIMISIVU_PARI, false), KENTTA_PAIR);
  Tallenna_Luku<std::uint8_t>(k.Drawslot, alku.Drawslot, Lue_Arvontaryhma(sivu), KENTTA_DRAWSLOT);
  // A locked field is skipped, so its text has no effect on the record.
  if (IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_OSUUS)))
    Tallenna_Luku<std::uint8_t>(k.Legno, alku.Legno, Luku(sivu, NIMISIVU_OSUUS, false), KENTTA_LEGNO);
  if (IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_JOUKKUE)))
    Tallenna_Luku<std::uint16_t>(k.TeamID, alku.TeamID, Luku(sivu, NIMISIVU_JOUKKUE, false), KENTTA_TEAMID);
  kortin_sivu_valmis = 0;
  return true;
}

// ---- Buttons and reads --------------------------------------------------------------------

void Uusi_Nimi(HWND sivu, const std::string& nimi) {
  // Only the field and the sheet's title change here. The record gets the name through Tallenna,
  // so the Apply button has to be enabled.
  SetDlgItemText(sivu, NIMISIVU_NIMI, nimi.c_str());
  PropSheet_SetTitle(GetParent(sivu), nimi.c_str());
  PropSheet_Changed(GetParent(sivu), sivu);
}

// Works on the text in the field, unsaved edits included, so the buttons can be pressed one after
// another and each continues from the last result.
void Muuta_Nimea(HWND sivu, int nappi) {
  constexpr int n = sizeof(Kilpailija::Name);
  char nimi[n + 1] = {};
  Ruutu_Kentaksi(sivu, NIMISIVU_NIMI, nimi, n);
  if (nappi == NIMISIVU_TRIM) {
    // The class now selected in the drop-down decides, even before it is stored, because the name
    // will be saved together with it.
    const int valittu = Valitun_Kohteen_Data(GetDlgItem(sivu, NIMISIVU_SARJA));
    const int sarja = valittu >= 1 ? valittu : kortin_tietue->ClassID;
    // Middle names are kept only in a class flagged SARJA_A_ON_FIS_SARJA; in others, or without a
    // valid class, they are removed.
    if (!Sarja_Kelpaa(sarja) || (sarjat[sarja].LiputA & SARJA_A_ON_FIS_SARJA) == 0) Poista_Keskinimet(nimi, n);
    Isot_Alkukirjaimet(nimi, n);
  } else if (nappi == NIMISIVU_FIS_ASU) {
    // The FIS form is built in a buffer twice the field's width, since formatting may lengthen the
    // name; the result is cut back to the field's width before it is shown.
    char fis[2 * sizeof(Kilpailija::Name) + 1] = {};
    std::snprintf(fis, sizeof fis, "%s", Kentan_Teksti(nimi, n).c_str());
    Muotoile_Fis_Nimi(fis, 1);
    Uusi_Nimi(sivu, std::string(fis).substr(0, n));
    return;
  } else {
    Kaanna_Nimen_Jarjestys(nimi, n, 0);
  }
  Uusi_Nimi(sivu, Kentan_Teksti(nimi, n));
}

void Tulosta_Historia(HWND sivu) {
  (void)sivu;
  const int sarja = kortin_tietue->ClassID;
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return;
  int lisarivi = tulostuksen_historia;
  // LISARIVI_EI_MITAAN would print no history, so it is replaced by the class's own kind:
  // LISARIVI_OMAT_KIERROKSET with the flag SARJA_A_KIERROSLASKENTA, otherwise LISARIVI_VALIAJAT.
  // Any other setting is used as it is.
  if (lisarivi == LISARIVI_EI_MITAAN)
    lisarivi = (sarjat[sarja].LiputA & SARJA_A_KIERROSLASKENTA) != 0 ? LISARIVI_OMAT_KIERROKSET : LISARIVI_VALIAJAT;
  // A list of one competitor, closed by -1. The class comes from the record, so a class picked in
  // the drop-down counts only after it has been applied.
  const std::int16_t lista[2] = {static_cast<std::int16_t>(kortin_kilpailija), -1};
  Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja), lista, 1, static_cast<std::uint8_t>(tulostuksen_rivimalli),
                          static_cast<std::uint8_t>(lisarivi));
  Tulosta_Puskuri(8, nullptr, 0);
}

// A read of a tag reader; the text is the page's to free whatever happens.
void Lukema(HWND sivu, WORD laji, char* luettu) {
  // A read that arrives after the box was cleared changes nothing, but its text is still freed
  // below.
  if (luettu != nullptr && Valittu(sivu, NIMISIVU_SIRULUKIJA)) {
    const bool leikkaa = laji == LUKIJAKOODI_TEKSTI || laji == LUKIJAKOODI_TEKSTI2 || laji == LUKIJAKOODI_ELITE;
    char koodi[64];
    // The page counts as changed only if the read gave a code and one of the two tag fields took
    // it.
    if (Pura_Lukijan_Koodi(laji, luettu, leikkaa, koodi, sizeof koodi) > 0 &&
        Aseta_Tunniste_Kenttaan(sivu, NIMISIVU_TUNNISTE1, NIMISIVU_TUNNISTE2, koodi) > 0)
      PropSheet_Changed(GetParent(sivu), sivu);
  }
  if (luettu != nullptr) Vapauta_Muisti(sivu, luettu);
}

void Sirulukija_Valittu(HWND sivu) {
  // The choice is stored before the handover, so that a later Vapauta knows whether there is a
  // reader to give back.
  nimisivun_sirulukija = Valittu(sivu, NIMISIVU_SIRULUKIJA);
  if (nimisivun_sirulukija)
    Ota_Lukija(sivu);
  else
    Anna_Lukija_Takaisin(sivu);
}

// One field's state decides for both, so they are always opened and locked together.
void Joukkuekentat(HWND sivu) {
  const BOOL paalle = IsWindowEnabled(GetDlgItem(sivu, NIMISIVU_OSUUS)) ? FALSE : TRUE;
  EnableWindow(GetDlgItem(sivu, NIMISIVU_OSUUS), paalle);
  EnableWindow(GetDlgItem(sivu, NIMISIVU_JOUKKUE), paalle);
}

INT_PTR Komento(HWND sivu, WPARAM wParam, LPARAM lParam) {
  const int tunnus = LOWORD(wParam);
  const WORD ilmoitus = HIWORD(wParam);
  // Tested before the switch because here the high word is the kind of reader and lParam a text
  // pointer, not a control notification and a window handle.
  if (tunnus == TUNNISTEIKKUNAN_KOMENTO) {
    Lukema(sivu, ilmoitus, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  switch (tunnus) {
    case NIMISIVU_SARJA:
      // Any notification of the class counts as a change, also while filling.
      PropSheet_Changed(GetParent(sivu), sivu);
      return TRUE;
    case NIMISIVU_TRIM:
    case NIMISIVU_FIS_ASU:
    case NIMISIVU_SWAP:
      if (ilmoitus == BN_CLICKED) Muuta_Nimea(sivu, tunnus);
      return TRUE;
    case NIMISIVU_TULOSTA:
      if (ilmoitus == BN_CLICKED) Tulosta_Historia(sivu);
      return TRUE;
    case NIMISIVU_SIRULUKIJA:
      if (ilmoitus == BN_CLICKED) Sirulukija_Valittu(sivu);
      Kortin_Sivu_Muuttui(sivu);
      return TRUE;
    default:
      // Covers the edit fields and plain boxes that need no action of their own. FALSE leaves the
      // message to the default handling.
      if (ilmoitus == EN_CHANGE || ilmoitus == BN_CLICKED) Kortin_Sivu_Muuttui(sivu);
      return FALSE;
  }
}

// The sheet reads the answer set by Kortin_Sivun_Vastaus only when TRUE is returned, so each
// handled case does both.
INT_PTR Ilmoitus(HWND sivu, const NMHDR* ilmoitus) {
  switch (ilmoitus->code) {
    case PSN_SETACTIVE:
      if (Kortin_Sivu_Aktivoituu(KORTTI_NIMI)) Tayta(sivu);
      Ota_Kayttoon(sivu);
      Kortin_Sivun_Vastaus(sivu, 0);
      return TRUE;
    case PSN_KILLACTIVE:
      Vapauta(sivu);
      Kortin_Sivun_Vastaus(sivu, FALSE);
      return TRUE;
    case PSN_APPLY:
      if (!Tallenna(sivu)) {
        // The page stays in view with its edits (also when OK was pressed on
        // another page): it is active again, and the page shown last.
        kortin_viimeinen_sivu = KORTTI_NIMI;
        // The sheet sends PSN_KILLACTIVE before PSN_APPLY, so the hot key and reader have already
        // been released and must be taken again.
        Ota_Kayttoon(sivu);
        Kortin_Sivun_Vastaus(sivu, PSNRET_INVALID);
        return TRUE;
      }
      Kortin_Sivun_Vastaus(sivu, PSNRET_NOERROR);
      return TRUE;
    case PSN_QUERYCANCEL:
      Kortin_Sivun_Vastaus(sivu, FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Nothing is filled at WM_INITDIALOG; that waits for PSN_SETACTIVE, so a page the operator never
// opens is neither filled nor given the hot key.
INT_PTR DlgUrheilijanIdTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_NOTIFY:
      return lParam != 0 ? Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case WM_COMMAND:
      return Komento(sivu, wParam, lParam);
    case WM_HOTKEY:
      if (static_cast<int>(wParam) != NIMISIVU_PIKANAPPAIN) return FALSE;
      Joukkuekentat(sivu);
      return TRUE;
    case WM_DESTROY:
      // The sheet closes without deactivating its page.
      Vapauta(sivu);
      return FALSE;
    default:
      return FALSE;
  }
}
