// Settings pages SEURANTA (the follow displays: lists, the finish display and
// its copy to an external board, logos and flags, precision and the colours
// kept in the competition header) and LOKISEURANTA (the timing-history
// window: font, event kinds and their colours, with a live sample).
#include "frame/asetussivut_seuranta.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/yhteiset.h"
#include "timing/historiaikkuna.h"
#include "timing/isokello.h"
#include "timing/seurantaikkunat.h"

namespace {

// Fixed, whatever the real display reports. With it 12 points become 12 * 96 / 72 = 16, returned
// as -16; a negative height asks Windows for the character height without the internal leading.
constexpr int NAYTON_DPI = 96;

// Pixels of a font height given in points, as the chooser measures them.
int Pisteet_Pikseleiksi(int pisteet) { return -MulDiv(pisteet, NAYTON_DPI, 72); }

// Sets the font on the controls, or takes it off them (null) before it is deleted.
void Aseta_Kirjasin(HWND sivu, const int* idt, int n, HFONT kirjasin) {
  // WM_SETFONT does not hand the font over to the control: whoever made it must still delete it,
  // and only after the controls have let go of it.
  for (int i = 0; i < n; ++i) SendDlgItemMessage(sivu, idt[i], WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), TRUE);
}

// ---- SEURANTA -------------------------------------------------------------------------

// The colours of the follow displays while the page shows; into the
// competition header only at apply.
enum { UUSIN, TAUSTA, VALMIS, ENNUSTE, VAREJA };
// Indexed by the enum above, whose last name VAREJA gives the size. A new colour goes before it
// and also needs its lines in Tayta_Seuranta and Kayta_Seuranta.
std::uint32_t seurannan_varit[VAREJA];
// Solid brush in the TAUSTA colour, owned by the page. Tee_Tausta replaces it and Vapauta_Seuranta
// deletes it.
HBRUSH seurannan_sivellin = nullptr;
// Font shared by the three samples, made at fill and deleted by Vapauta_Seuranta.
HFONT seurannan_kirjasin = nullptr;

// The count 3 is written out in the calls to Aseta_Kirjasin, so it must change together with this
// table.
const int seurannan_mallit[] = {SEURANTASIVU_MALLI_UUSIN, SEURANTASIVU_MALLI_VALMIS, SEURANTASIVU_MALLI_ENNUSTE};

struct Seurannan_Luku {
  int id;
  int* arvo;
};
// Pairs of field and global, used in both directions: Tayta_Seuranta shows the number and
// Kayta_Seuranta writes it back through the pointer.
const Seurannan_Luku seurannan_luvut[] = {
    {SEURANTASIVU_LAHTO_ODOTUS, &Lahto_Odotus},     {SEURANTASIVU_LAHTO_PAIVITYS, &Lahto_Seuranta},
    {SEURANTASIVU_MAALI_PARHAAT, &Maali_Parhaat},   {SEURANTASIVU_MAALI_PAIVITYS, &Maali_Seuranta},
    {SEURANTASIVU_VALI_PARHAAT, &Valiaika_Parhaat},
};

struct Seurannan_Lippu {
  int id;
  unsigned char* arvo;
};
// Only the flags that are copied as they are. SEURANTASIVU_MAALILISTA and SEURANTASIVU_ULKOINEN
// are handled apart, since switching them on takes further steps.
const Seurannan_Lippu seurannan_liput[] = {
    {SEURANTASIVU_MAALISEURA, &maaliseura},
    {SEURANTASIVU_MAALIERITTELY, &maalierittely},
    {SEURANTASIVU_VALISEURA, &valiseura},
    {SEURANTASIVU_REFAIKA, &refaika},
};

// The key fields of the logo link file.
const struct {
  const char* teksti;
  // Field number kept in logolink; it is not the position of the row.
  int kentta;
} logokentat[] = {
    {"Maa/Piiri/luokka", 1}, {"Kilpailijan nimi", 99}, {"Seuran nimi", 102},
    {"Info", 30},            {"Lisenssinumero", 101},  {"Fis-koodi", 12},
};
constexpr int OLETUSKENTTA = 99;

// The first pass only finds out whether the wanted number is in the table, so that an unknown one
// falls back to OLETUSKENTTA before the rows are added and one of them is selected.
void Tayta_Seurantakentat(HWND yhdistelma, int valittu) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  bool loytyi = false;
  for (const auto& k : logokentat) loytyi = loytyi || k.kentta == valittu;
  if (!loytyi) valittu = OLETUSKENTTA;
  for (const auto& k : logokentat) {
    const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k.teksti));
    if (i < 0) continue;
    // The number goes along as item data, so reading the choice back does not depend on the order
    // in which the box keeps its rows.
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), k.kentta);
    if (k.kentta == valittu) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
}

// Can be called any number of times: the handles are nulled after deletion, so a second call
// deletes nothing. It runs before each fill, as the page's release step and at WM_DESTROY.
void Vapauta_Seuranta(HWND sivu) {
  Aseta_Kirjasin(sivu, seurannan_mallit, 3, nullptr);
  if (seurannan_kirjasin != nullptr) DeleteObject(seurannan_kirjasin);
  seurannan_kirjasin = nullptr;
  if (seurannan_sivellin != nullptr) DeleteObject(seurannan_sivellin);
  seurannan_sivellin = nullptr;
}

// Only asks for repainting; the colours are picked up when WM_DRAWITEM arrives.
void Piirra_Seurantamallit(HWND sivu) {
  for (int id : seurannan_mallit) InvalidateRect(GetDlgItem(sivu, id), nullptr, TRUE);
}

// Must be called whenever seurannan_varit[TAUSTA] changes, as a brush keeps the colour it was made
// with. The old one is deleted first, since overwriting the handle would leak it.
void Tee_Tausta() {
  if (seurannan_sivellin != nullptr) DeleteObject(seurannan_sivellin);
  seurannan_sivellin = CreateSolidBrush(seurannan_varit[TAUSTA]);
}

// Which of the picture and link controls are in use follows the logo radio.
void Nayta_Logovalinnat(HWND sivu) {
  // With the third radio, SEURANTASIVU_KOODIT, both are false and both groups of controls are
  // disabled.
  const bool kuvat = IsDlgButtonChecked(sivu, SEURANTASIVU_LIPUT) == BST_CHECKED;
  const bool linkit = IsDlgButtonChecked(sivu, SEURANTASIVU_LOGOT) == BST_CHECKED;
  for (int id : {SEURANTASIVU_KUVAKANSIO, SEURANTASIVU_GIF, SEURANTASIVU_JPG, SEURANTASIVU_PNG})
    EnableWindow(GetDlgItem(sivu, id), kuvat);
  for (int id : {SEURANTASIVU_HAKU, SEURANTASIVU_LOGOTIEDOSTO, SEURANTASIVU_LOGOKENTTA})
    EnableWindow(GetDlgItem(sivu, id), linkit);
  // Puts the stored path back into the field of the chosen group, so text typed there but not yet
  // applied is replaced when a logo radio is clicked.
  if (kuvat) SetDlgItemText(sivu, SEURANTASIVU_KUVAKANSIO, flags_path);
  if (linkit) SetDlgItemText(sivu, SEURANTASIVU_LOGOTIEDOSTO, logo_file);
}

// Done once, when the dialog is created. The limits leave room for the terminating zero, but they
// bind only typing: a path set by the program is cut to size by GetDlgItemText in Kayta_Seuranta.
void Luo_Seuranta(HWND sivu) {
  SendDlgItemMessage(sivu, SEURANTASIVU_LOGOTIEDOSTO, EM_LIMITTEXT, sizeof logo_file - 1, 0);
  SendDlgItemMessage(sivu, SEURANTASIVU_KUVAKANSIO, EM_LIMITTEXT, sizeof flags_path - 1, 0);
}

// Begins by releasing what an earlier fill made, so repeated fills do not pile up fonts and
// brushes. Colours come before the brush made from them, and radios before Nayta_Logovalinnat,
// which reads them.
void Tayta_Seuranta(HWND sivu) {
  Vapauta_Seuranta(sivu);
  // Without race tables (they could not be made) there is no header: the
  // samples keep the colours they had.
  if (Sarja_Kelpaa(0)) {
    seurannan_varit[UUSIN] = sarjat[0].Seurantauusin;
    seurannan_varit[TAUSTA] = sarjat[0].Seurantatausta;
    // The header calls this colour Seurantateksti; on the page it is the colour of the finished
    // result.
    seurannan_varit[VALMIS] = sarjat[0].Seurantateksti;
    seurannan_varit[ENNUSTE] = sarjat[0].Seurantaennuste;
  }
  Tee_Tausta();
  seurannan_kirjasin = Luo_Tasavali_Kirjasin(14, 9, FW_NORMAL, "System");
  Aseta_Kirjasin(sivu, seurannan_mallit, 3, seurannan_kirjasin);
  // The texts are stored in the controls because Piirra_Seurantamalli reads them back with
  // GetWindowText when it draws.
  SetDlgItemText(sivu, SEURANTASIVU_MALLI_UUSIN, "Uusin tapahtuma");
  SetDlgItemText(sivu, SEURANTASIVU_MALLI_VALMIS, "Lopputulos on jo");
  SetDlgItemText(sivu, SEURANTASIVU_MALLI_ENNUSTE, "Ennustettu loppuaika");

  // Shown as signed, so the cast to UINT does no harm: a stored -1 appears as -1.
  for (const Seurannan_Luku& l : seurannan_luvut) SetDlgItemInt(sivu, l.id, static_cast<UINT>(*l.arvo), TRUE);
  for (const Seurannan_Lippu& l : seurannan_liput) Aseta_Sivun_Lippu(sivu, l.id, *l.arvo);
  Aseta_Sivun_Lippu(sivu, SEURANTASIVU_MAALILISTA, maalilista);
  Aseta_Sivun_Lippu(sivu, SEURANTASIVU_ULKOINEN, ulkoinen_naytto);
  Aseta_Sivun_Sekunnit(sivu, SEURANTASIVU_NAYTTO_MIN, maalinaytto_min);
  Aseta_Sivun_Sekunnit(sivu, SEURANTASIVU_NAYTTO_MAX, maalinaytto_max);
  CheckRadioButton(sivu, SEURANTASIVU_ENNUSTE_EI, SEURANTASIVU_ENNUSTE_VIIMEINEN,
                   ennuste == 1 ? SEURANTASIVU_ENNUSTE_KESKI
                   : ennuste == 2 ? SEURANTASIVU_ENNUSTE_VIIMEINEN
                                  : SEURANTASIVU_ENNUSTE_EI);
  // If both flags and logos are set, flags wins; Kayta_Seuranta never sets both.
  CheckRadioButton(sivu, SEURANTASIVU_LOGOT, SEURANTASIVU_KOODIT,
                   flags ? SEURANTASIVU_LIPUT : logos ? SEURANTASIVU_LOGOT : SEURANTASIVU_KOODIT);
  Tayta_Seurantakentat(GetDlgItem(sivu, SEURANTASIVU_LOGOKENTTA), logolink);
  // The values are 0 for GIF and 2 for PNG; everything else counts as JPG, and Kayta_Seuranta maps
  // them back in the same way.
  CheckRadioButton(sivu, SEURANTASIVU_GIF, SEURANTASIVU_PNG,
                   flagsformat == 0 ? SEURANTASIVU_GIF : flagsformat == 2 ? SEURANTASIVU_PNG : SEURANTASIVU_JPG);
  // The setting holds the id of the chosen radio itself, so a value outside the range of radios
  // falls back to the first one.
  const int tarkkuus = Seurantatarkkuus;
  CheckRadioButton(sivu, SEURANTASIVU_TARKKUUS_1, SEURANTASIVU_TARKKUUS_1000,
                   tarkkuus >= SEURANTASIVU_TARKKUUS_1 && tarkkuus <= SEURANTASIVU_TARKKUUS_1000
                       ? tarkkuus
                       : SEURANTASIVU_TARKKUUS_1);
  Nayta_Logovalinnat(sivu);
  Piirra_Seurantamallit(sivu);
}

// Only tries the conversions and throws the values away. The first field that fails is reported,
// and the result of the report is returned as the refusal.
bool Seuranta_Saa_Poistua(HWND sivu) {
  std::int32_t ms = 0;
  for (int id : {SEURANTASIVU_NAYTTO_MIN, SEURANTASIVU_NAYTTO_MAX})
    if (!Lue_Sivun_Sekunnit(sivu, id, &ms)) return Ilmoita_Liian_Suuri(sivu, id);
  return true;
}

// The highest-numbered device port in use with a display board, -1 when none.
int Etsi_Nayttotaulu() {
  // Counts down, so the first match is already the highest-numbered one.
  for (int i = KELLOLAITTEITA - 1; i >= 0; --i) {
    const Kellolaite& p = kellolaitteet[i];
    if (p.tila >= 0 && (p.Laitemalli == 483 || p.Laitemalli == 484)) return i;
  }
  return -1;
}

// Stores the page into the globals, then the colours into the competition header. The display
// board is the one choice that can fail here: the user is told, the board stays off and the rest
// is still applied.
void Kayta_Seuranta(HWND sivu) {
  // The edits take nine digits at most, so every number fits.
  for (const Seurannan_Luku& l : seurannan_luvut) *l.arvo = static_cast<int>(Lue_Sivun_Luku(sivu, l.id));
  for (const Seurannan_Lippu& l : seurannan_liput) *l.arvo = Lue_Sivun_Lippu(sivu, l.id);
  const unsigned char lista = Lue_Sivun_Lippu(sivu, SEURANTASIVU_MAALILISTA);
  // The queue is started only when the list goes from off to on; applying again with the list
  // already on leaves it alone. The test therefore has to come before maalilista is overwritten.
  if (lista && !maalilista) Alusta_Maalijono();
  maalilista = lista;
  // Leaving the page has refused the seconds whose ms do not fit.
  std::int32_t ms = 0;
  // A field that does not convert leaves the earlier limit in force.
  if (Lue_Sivun_Sekunnit(sivu, SEURANTASIVU_NAYTTO_MIN, &ms)) maalinaytto_min = ms;
  if (Lue_Sivun_Sekunnit(sivu, SEURANTASIVU_NAYTTO_MAX, &ms)) maalinaytto_max = ms;

  // The board is off unless one is found: the output goes by the port alone,
  // so the port is cleared with the flag.
  ulkoinen_naytto = 0;
  nayttotaulun_portti = -1;
  if (Lue_Sivun_Lippu(sivu, SEURANTASIVU_ULKOINEN)) {
    const int portti = Etsi_Nayttotaulu();
    if (portti >= 0) {
      nayttotaulun_portti = static_cast<std::int16_t>(portti);
      ulkoinen_naytto = 1;
    } else {
      MessageBox(sivu, "GAZ- tai Dline-laite ei ole ulkoisena laitteena", "Yhteyden osoite on virheellinen",
                 MB_OK | MB_ICONSTOP);
    }
  }

  // Each branch sets both flags, so at most one of flags and logos is on afterwards. Only the
  // chosen group's path is read; the other keeps its stored value.
  if (IsDlgButtonChecked(sivu, SEURANTASIVU_LIPUT) == BST_CHECKED) {
    GetDlgItemText(sivu, SEURANTASIVU_KUVAKANSIO, flags_path, sizeof flags_path);
    flags = 1;
    logos = 0;
  } else if (IsDlgButtonChecked(sivu, SEURANTASIVU_LOGOT) == BST_CHECKED) {
    GetDlgItemText(sivu, SEURANTASIVU_LOGOTIEDOSTO, logo_file, sizeof logo_file);
    const LRESULT kentta = Yhdistelman_Valinnan_Data(GetDlgItem(sivu, SEURANTASIVU_LOGOKENTTA));
    // A negative result means no usable choice; it becomes 1, the key of the first row of
    // logokentat.
    logolink = kentta >= 0 ? static_cast<int>(kentta) : 1;
    logos = 1;
    flags = 0;
  } else {
    logos = 0;
    flags = 0;
  }
  flagsformat = IsDlgButtonChecked(sivu, SEURANTASIVU_GIF) == BST_CHECKED   ? 0
                : IsDlgButtonChecked(sivu, SEURANTASIVU_PNG) == BST_CHECKED ? 2
                                                                           : 1;
  ennuste = IsDlgButtonChecked(sivu, SEURANTASIVU_ENNUSTE_KESKI) == BST_CHECKED       ? 1
            : IsDlgButtonChecked(sivu, SEURANTASIVU_ENNUSTE_VIIMEINEN) == BST_CHECKED ? 2
                                                                                       : 0;
  // The starting value remains only if none of the radios is checked; otherwise the id of the
  // checked one replaces it.
  Seurantatarkkuus = '=';
  for (int id = SEURANTASIVU_TARKKUUS_1; id <= SEURANTASIVU_TARKKUUS_1000; ++id)
    if (IsDlgButtonChecked(sivu, id) == BST_CHECKED) Seurantatarkkuus = static_cast<char>(id);
  if (Sarja_Kelpaa(0)) {
    Sarja& otsikko = sarjat[0];
    // Has to be worked out before the four assignments below, after which the header and the page
    // would always agree.
    const bool muuttui = otsikko.Seurantauusin != seurannan_varit[UUSIN] ||
                         otsikko.Seurantatausta != seurannan_varit[TAUSTA] ||
                         otsikko.Seurantateksti != seurannan_varit[VALMIS] ||
                         otsikko.Seurantaennuste != seurannan_varit[ENNUSTE];
    otsikko.Seurantauusin = seurannan_varit[UUSIN];
    otsikko.Seurantatausta = seurannan_varit[TAUSTA];
    otsikko.Seurantateksti = seurannan_varit[VALMIS];
    otsikko.Seurantaennuste = seurannan_varit[ENNUSTE];
    // The colours are saved with the race: a change counts as one, so that
    // closing asks about it and the interim save takes it.
    if (muuttui) {
      ++muutoslaskuri;
      // Bit 0 stands for sarjat[0], the header. The bit table may be absent, and then only the
      // counter tells of the change.
      if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, 0);
    }
  }
  asetukset_tallessa = 0;
}

// Fills only the field on the page; logo_file changes at apply.
void Hae_Logotiedosto(HWND sivu) {
  char polku[MAX_PATH] = {};
  // The dialog opens with a pattern in place of a name, so the csv files of the folder are listed
  // at first.
  std::snprintf(polku, sizeof polku, "%s*.csv", Kansio_Asetuksesta("Param").c_str());
  static constexpr char suodatin[] = "Excel Files\0*.csv\0Text Files\0*.txt\0Paradox Files\0*.prn;*.csv\0";
  if (Kysy_Avattava_Tiedosto(sivu, "csv", "Mistä CSV haetaan", polku, suodatin) == 0)
    SetDlgItemText(sivu, SEURANTASIVU_LOGOTIEDOSTO, polku);
}

// The colour buttons set vari and go on to the code after the switch, while every other case
// returns inside it. Thus the -1 never reaches the array as an index.
void Komento_Seuranta(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus != BN_CLICKED) return;
  int vari = -1;
  switch (id) {
    case SEURANTASIVU_UUSIN: vari = UUSIN; break;
    case SEURANTASIVU_VALMIIT: vari = VALMIS; break;
    case SEURANTASIVU_ENNUSTEVARI: vari = ENNUSTE; break;
    case SEURANTASIVU_TAUSTA: vari = TAUSTA; break;
    case SEURANTASIVU_LOGOT:
    case SEURANTASIVU_LIPUT:
    case SEURANTASIVU_KOODIT: Nayta_Logovalinnat(sivu); return;
    case SEURANTASIVU_HAKU: Hae_Logotiedosto(sivu); return;
    default: return;
  }
  // Changes the page's own copy only, so leaving without applying keeps the colours of the header.
  seurannan_varit[vari] = Valitse_Vari(sivu, seurannan_varit[vari]);
  if (vari == TAUSTA) Tee_Tausta();
  Piirra_Seurantamallit(sivu);
}

// A sample in its colour with a transparent background over the background colour.
void Piirra_Seurantamalli(const DRAWITEMSTRUCT& d) {
  // Used for SEURANTASIVU_MALLI_UUSIN and for any id that the two tests below do not recognise.
  std::uint32_t vari = seurannan_varit[UUSIN];
  if (d.CtlID == SEURANTASIVU_MALLI_VALMIS) vari = seurannan_varit[VALMIS];
  if (d.CtlID == SEURANTASIVU_MALLI_ENNUSTE) vari = seurannan_varit[ENNUSTE];
  // The fill also wipes out the previous text, which the transparent text mode would otherwise
  // leave showing through.
  if (seurannan_sivellin != nullptr) FillRect(d.hDC, &d.rcItem, seurannan_sivellin);
  char teksti[64] = {};
  GetWindowText(d.hwndItem, teksti, sizeof teksti);
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, vari);
  TextOut(d.hDC, d.rcItem.left, d.rcItem.top, teksti, static_cast<int>(std::strlen(teksti)));
}

// ---- LOKISEURANTA ---------------------------------------------------------------------

HFONT lokin_kirjasin = nullptr;

// The event kinds: colour number, check boxes, line shown and not shown.
struct Lokilaji {
  // Index into Journal_Varit, also given to the sample line as its item data.
  int vari;
  int id;
  int toinen_id;  // another box that also shows the kind; 0 none
  int variid;
  const char* nakyy;
  const char* ei_nay;
};
// The order of the rows is the order of the lines in the sample list.
const Lokilaji lokilajit[] = {
    {5, LOKISIVU_POLLAUS, 0, LOKISIVU_POLLAUSVARI, "Kyselyt netistä näkyy näin", "Kellojen pollauksia ei näytetä"},
    {4, LOKISIVU_MAALI, 0, LOKISIVU_MAALIVARI, "Maali näkyy näin", "Maali näkyisi näin"},
    {3, LOKISIVU_VAIKA, LOKISIVU_JOUKKUEVAIKA, LOKISIVU_VALIAIKAVARI, "Väliajat tällä värillä",
     "Väliajat näin, jos rasti olisi"},
    {2, LOKISIVU_STARTTI, 0, LOKISIVU_LAHTOVARI, "Lähtötapahtumat näin", "Et näe lähtötapahtumia"},
    {1, LOKISIVU_SAKKO, 0, LOKISIVU_SAKKOVARI, "Sakkotapahtumat näkyy näin", "Sakkotapahtumat jää pois"},
    {0, LOKISIVU_MUU, 0, LOKISIVU_MUUVARI, "Kaikki muut näkyvät näin", "Kaikki muut näkyisivät näin"},
};

// The check boxes and their bits of the history window's options.
const struct {
  int id;
  std::uint32_t bitti;
} lokin_liput[] = {
    {LOKISIVU_SEURA, HISTORIA_SEURA_MUKANA}, {LOKISIVU_MAALI, HISTORIA_HYVITYKSET},
    {LOKISIVU_VAIKA, HISTORIA_VALIAJAT},     {LOKISIVU_JOUKKUEVAIKA, HISTORIA_VIESTIN_VALIAJAT},
    {LOKISIVU_STARTTI, HISTORIA_LAHDOT},     {LOKISIVU_SAKKO, HISTORIA_SAKOT},
    {LOKISIVU_POLLAUS, HISTORIA_POLLAUS},    {LOKISIVU_MUU, HISTORIA_MUUT_MUUTOKSET},
};

// KIRJASIN_VIRHE is a marker and not a real font, so it is never given to DeleteObject. As with
// the other page, a repeated call does nothing more.
void Vapauta_Loki(HWND sivu) {
  const int lista = LOKISIVU_MALLI;
  Aseta_Kirjasin(sivu, &lista, 1, nullptr);
  if (lokin_kirjasin != nullptr && lokin_kirjasin != KIRJASIN_VIRHE) DeleteObject(lokin_kirjasin);
  lokin_kirjasin = nullptr;
}

// The sample font on the list, its lines as high as the text in it.
void Ota_Lokin_Kirjasin(HWND sivu, HFONT kirjasin) {
  // Takes over the font, which Vapauta_Loki later deletes. The old handle is overwritten here, so
  // callers must have released it first, as both of them do. The marker is remembered, but the
  // list gets null and so its default font.
  lokin_kirjasin = kirjasin;
  if (kirjasin == KIRJASIN_VIRHE) kirjasin = nullptr;
  HWND lista = GetDlgItem(sivu, LOKISIVU_MALLI);
  SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), TRUE);
  HDC dc = GetDC(lista);
  if (dc == nullptr) return;
  // A device context from GetDC does not carry the font of the control, so it must be selected
  // before measuring. For the null font DEFAULT_GUI_FONT is measured instead.
  HGDIOBJ vanha = SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE koko{};
  static constexpr char mitta[] = "MMMMMMMjg";
  GetTextExtentPoint32(dc, mitta, static_cast<int>(sizeof mitta - 1), &koko);
  // The old object goes back before the context is released, so that our font is no longer
  // selected anywhere when it is deleted.
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
  if (koko.cy > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(koko.cy, 0));
}

// Makes the sample font from Journal_Korkeus and Journal_Kirjasinlaji, with the height expected in
// points.
void Tee_Lokin_Kirjasin(HWND sivu) {
  Vapauta_Loki(sivu);
  Ota_Lokin_Kirjasin(sivu, Luo_Vaihtuvavali_Kirjasin(Pisteet_Pikseleiksi(Journal_Korkeus), 0, FW_NORMAL,
                                                      Journal_Kirjasinlaji));
}

// The id 0 counts as unchecked, so a row of lokilajit without a second box can be asked like the
// others.
bool Valittu(HWND sivu, int id) { return id != 0 && IsDlgButtonChecked(sivu, id) == BST_CHECKED; }

// The six lines as the boxes on the page now stand.
void Rakenna_Lokimalli(HWND sivu) {
  HWND lista = GetDlgItem(sivu, LOKISIVU_MALLI);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  for (const Lokilaji& l : lokilajit) {
    // One box is enough: with LOKISIVU_VAIKA off and LOKISIVU_JOUKKUEVAIKA on, the line still
    // reads "Väliajat tällä värillä".
    const bool nakyy = Valittu(sivu, l.id) || Valittu(sivu, l.toinen_id);
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nakyy ? l.nakyy : l.ei_nay));
    // The colour number travels with the line and reaches the drawing as itemData of the
    // DRAWITEMSTRUCT.
    if (i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), l.vari);
  }
  InvalidateRect(lista, nullptr, TRUE);
}

void Luo_Loki(HWND sivu) {
  SendDlgItemMessage(sivu, LOKISIVU_KIRJASINLAJI, EM_LIMITTEXT, sizeof Journal_Kirjasinlaji - 1, 0);
}

// The height is turned into points and stored back before the font is made, since
// Pisteet_Pikseleiksi takes points. The boxes must be set before Rakenna_Lokimalli, which reads
// them from the page.
void Tayta_Loki(HWND sivu) {
  Journal_Korkeus = Journal_Pisteina(Journal_Korkeus);
  Tee_Lokin_Kirjasin(sivu);
  SetDlgItemText(sivu, LOKISIVU_KIRJASINLAJI, Journal_Kirjasinlaji);
  SetDlgItemInt(sivu, LOKISIVU_KORKEUS, static_cast<UINT>(Journal_Korkeus), TRUE);
  for (const auto& l : lokin_liput) Aseta_Sivun_Lippu(sivu, l.id, (historiavalinnat & l.bitti) != 0);
  Rakenna_Lokimalli(sivu);
}

// The face and the size (signed) typed on the page into the settings.
void Lue_Lokin_Kirjasin(HWND sivu) {
  GetDlgItemText(sivu, LOKISIVU_KIRJASINLAJI, Journal_Kirjasinlaji, sizeof Journal_Kirjasinlaji);
  BOOL luku = FALSE;
  Journal_Korkeus = static_cast<int>(GetDlgItemInt(sivu, LOKISIVU_KORKEUS, &luku, TRUE));
}

// Stores the font and the event kinds, then lets an open history window take them into use at
// once.
void Kayta_Loki(HWND sivu) {
  Lue_Lokin_Kirjasin(sivu);
  // Starts from the present options and touches only the bits in lokin_liput, so options chosen
  // elsewhere survive.
  std::uint32_t valinnat = historiavalinnat;
  for (const auto& l : lokin_liput) {
    if (Lue_Sivun_Lippu(sivu, l.id))
      valinnat |= l.bitti;
    else
      valinnat &= ~l.bitti;
  }
  historiavalinnat = valinnat;
  asetukset_tallessa = 0;
  if (IsWindow(historiaikkuna)) {
    // Sent and not posted: the window has dealt with the font command before it is marked for
    // repainting.
    SendMessage(historiaikkuna, WM_COMMAND, HISTORIA_UUSI_KIRJASIN, HISTORIA_PAIKALLAAN);
    InvalidateRect(historiaikkuna, nullptr, TRUE);
  }
}

// The typed face and size are taken into the settings before the chooser opens, as its starting
// point, and they stay there even if no font is chosen.
void Vaihda_Lokin_Kirjasin(HWND sivu) {
  Vapauta_Loki(sivu);
  Lue_Lokin_Kirjasin(sivu);
  int koko = Journal_Pisteina(Journal_Korkeus);
  // Cleared to zeros, so the name copied below, at most LF_FACESIZE - 1 characters, is always
  // terminated.
  LOGFONT kirjasin{};
  // The chooser knows faces of LF_FACESIZE characters.
  std::memcpy(kirjasin.lfFaceName, Journal_Kirjasinlaji,
              std::min(std::strlen(Journal_Kirjasinlaji), sizeof kirjasin.lfFaceName - 1));
  kirjasin.lfHeight = Pisteet_Pikseleiksi(koko);
  kirjasin.lfWeight = FW_NORMAL;
  char laji[LF_FACESIZE + 1] = {};
  HFONT valittu = Valitse_Kirjasin(&kirjasin, &koko, nullptr, laji);
  // Without a choice the sample font released at the start is made again from the typed values.
  if (valittu == nullptr) {
    Tee_Lokin_Kirjasin(sivu);
  } else {
    std::snprintf(Journal_Kirjasinlaji, sizeof Journal_Kirjasinlaji, "%s", laji);
    Journal_Korkeus = Journal_Pisteina(koko);
    SetDlgItemText(sivu, LOKISIVU_KIRJASINLAJI, Journal_Kirjasinlaji);
    SetDlgItemInt(sivu, LOKISIVU_KORKEUS, static_cast<UINT>(Journal_Korkeus), TRUE);
    // The chosen font is used as it is and now belongs to the page, which deletes it in
    // Vapauta_Loki.
    Ota_Lokin_Kirjasin(sivu, valittu);
    if (IsWindow(historiaikkuna)) PostMessage(historiaikkuna, WM_COMMAND, HISTORIA_UUSI_KIRJASIN, HISTORIA_PAIKALLAAN);
  }
  Rakenna_Lokimalli(sivu);
}

// Clicks on the kind boxes only rebuild the sample; their bits are stored by Kayta_Loki.
// LOKISIVU_SEURA matches no row and does nothing here, as it has no sample line.
void Komento_Loki(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus != BN_CLICKED) return;
  if (id == LOKISIVU_VAIHDA) {
    Vaihda_Lokin_Kirjasin(sivu);
    return;
  }
  for (const Lokilaji& l : lokilajit) {
    if (id == l.id || id == l.toinen_id) {
      Rakenna_Lokimalli(sivu);
      return;
    }
    if (id == l.variid) {
      // Stored at once: Cancel does not take a colour back.
      Journal_Varit[l.vari] = Valitse_Vari(sivu, Journal_Varit[l.vari]);
      asetukset_tallessa = 0;
      Rakenna_Lokimalli(sivu);
      return;
    }
  }
}

}  // namespace

// Creation, sample drawing and destruction are handled here, everything else by
// Asetussivun_Proseduuri through the table of steps: fill, leave check, apply, release and
// command.
INT_PTR DlgAsetusSeuranta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  static const Asetussivun_Toimet toimet = {ASETUSSIVU_SEURANTA, Tayta_Seuranta, Seuranta_Saa_Poistua,
                                            Kayta_Seuranta,      Vapauta_Seuranta, Komento_Seuranta};
  switch (viesti) {
    case WM_INITDIALOG:
      Luo_Seuranta(sivu);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only owner-drawn static controls are samples; other controls are reported as not handled.
      if (d == nullptr || d->CtlType != ODT_STATIC) return FALSE;
      Piirra_Seurantamalli(*d);
      return TRUE;
    }
    case WM_DESTROY:
      // Frees the font and brush if the page is destroyed while they still exist; if the release
      // step has already run, this finds only nulls.
      Vapauta_Seuranta(sivu);
      return FALSE;
    default:
      return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
  }
}

// Divided like DlgAsetusSeuranta, except that there is no leave check and the drawing is for a
// list box.
INT_PTR DlgAsetusLokiseuranta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  static const Asetussivun_Toimet toimet = {ASETUSSIVU_LOKISEURANTA, Tayta_Loki, nullptr, Kayta_Loki, Vapauta_Loki,
                                            Komento_Loki};
  switch (viesti) {
    case WM_INITDIALOG:
      Luo_Loki(sivu);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      // As the window draws its lines: the sample shows what the window will.
      Piirra_Historiarivi(*d, 0, nullptr);
      return TRUE;
    }
    case WM_DESTROY:
      Vapauta_Loki(sivu);
      return FALSE;
    default:
      return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
  }
}
