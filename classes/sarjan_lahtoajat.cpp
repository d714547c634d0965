// The class sheet's page "Sarjan lähtöajat".
#include "classes/sarjan_lahtoajat.h"

#include <cstdlib>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "draws/lahtojarjestys.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"

namespace {

// The value Starttimemode holds while start times are typed in whole seconds; the check box is
// shown and read against it.
constexpr char KOKONAISET = '=';
constexpr const char* OLETUS = "Oletus";

char Lahtoaikojen_Tarkkuus() { return static_cast<char>(Starttimemode); }

// An unchanged value returns early, so asetukset_tallessa is cleared only by a real change.
void Aseta_Tarkkuus(char tarkkuus) {
  if (Starttimemode == tarkkuus) return;
  Starttimemode = tarkkuus;
  asetukset_tallessa = 0;
}

void Aseta_Varanumerot(int maara) {
  if (Varanumerot == maara) return;
  Varanumerot = static_cast<std::int16_t>(maara);
  asetukset_tallessa = 0;
}

// atoi stops at the first character that is not part of a number: "12a" gives 12, and an empty
// field gives 0.
int Luku(HWND sivu, int id) { return std::atoi(Ruudun_Teksti(sivu, id).c_str()); }
std::int32_t Sekunnit(HWND sivu, int id) { return Lue_Sekunnit_Tekstista(Ruudun_Teksti(sivu, id).c_str()); }
std::int32_t Aika(HWND sivu, int id, char tarkkuus) {
  return Lue_Aika_Tekstista(Ruudun_Teksti(sivu, id).c_str(), tarkkuus);
}

void Nayta_Luku(HWND sivu, int id, long luku) { SetDlgItemText(sivu, id, std::to_string(luku).c_str()); }
// A time that is not there shows as an empty field.
void Nayta_Aika(HWND sivu, int id, std::int32_t aika, char tarkkuus) {
  SetDlgItemText(sivu, id, aika == EI_AIKAA ? "" : Aika_Tekstiksi_Taysi(aika, tarkkuus).c_str());
}

// A class with sequence number 0 or 1 has no predecessor; the callers then use record 0 of sarjat
// in its place.
bool Ensimmainen_Sarja(const Sarja& s) { return s.Seqno <= 1; }

// The first start as shown, at the present precision; a blank field is no start.
std::int32_t Naytetty_Alku(HWND sivu) {
  // A field holding nothing but spaces counts as blank, because find_first_not_of then finds no
  // character.
  const bool tyhja = Ruudun_Teksti(sivu, LAHTO_ENSIMMAINEN_AIKA).find_first_not_of(' ') == std::string::npos;
  return tyhja ? SARJA_EI_LAHTOA : Aika(sivu, LAHTO_ENSIMMAINEN_AIKA, Lahtoaikojen_Tarkkuus());
}

// Runs at each PSN_SETACTIVE and fills the fields from the record, so the page follows the stored
// class and not what was last typed.
void Tayta_Sivu(HWND sivu) {
  ominaisuustila.aloitussivu = SIVU_LAHTOAJAT;
  const Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  const Sarja& s = *sp;
  const char tarkkuus = Lahtoaikojen_Tarkkuus();

  Nayta_Luku(sivu, LAHTO_VARANUMEROT, Varanumerot);
  Nayta_Luku(sivu, LAHTO_RINNAKKAIN, s.Parallel);
  Nayta_Luku(sivu, LAHTO_VALI, s.Interval);
  // The shared defaults take over this class's interval and starters at a time as soon as the page
  // is shown.
  lahtovali_oletus = s.Interval;
  rinnakkain_oletus = s.Parallel;

  Nayta_Valinta(sivu, LAHTO_KOKONAISET_SEKUNNIT, tarkkuus == KOKONAISET);
  Nayta_Aika(sivu, LAHTO_ENSIMMAINEN_AIKA, s.Firststart, tarkkuus);
  Nayta_Valinta(sivu, LAHTO_BRUTTOAIKA, (s.LiputA & SARJA_A_BRUTTOAIKA) != 0);
  Nayta_Valinta(sivu, LAHTO_VIIMEISIN, (s.LiputA & SARJA_A_VIIMEISIN_LAHTOAIKA) != 0);
  Nayta_Valinta(sivu, LAHTO_YLI_VUOROKAUDEN, (s.LiputC & SARJA_C_YLI_VUOROKAUDEN) != 0);
  Nayta_Luku(sivu, LAHTO_ENSIMMAINEN_NUMERO, s.FirstBib);

  if (!Ensimmainen_Sarja(s)) {
    const Sarja& p = sarjat[Anna_Edellinen_Sarja(ominaisuustila.sarja)];
    // The last bib is the first bib plus the athletes less one: 101 with 20 athletes gives 120. A
    // previous class without athletes shows the number before its first bib, here 100.
    Nayta_Luku(sivu, LAHTO_EDELLINEN_NUMERO, static_cast<long>(p.FirstBib) - 1 + p.Athletes);
    Nayta_Aika(sivu, LAHTO_EDELLINEN_AIKA, p.Laststart, tarkkuus);
  } else {
    Nayta_Luku(sivu, LAHTO_EDELLINEN_NUMERO, sarjat[0].FirstBib);
    Nayta_Aika(sivu, LAHTO_EDELLINEN_AIKA, sarjat[0].Firststart, tarkkuus);
  }

  Nayta_Luku(sivu, LAHTO_URHEILIJOITA, s.Athletes);
  Nayta_Luku(sivu, LAHTO_VIIMEINEN_NUMERO, static_cast<long>(s.FirstBib) - 1 + s.Athletes);
  // The last start is calculated, not read from the record's Laststart, and is shown in whole
  // seconds whatever precision the first start uses.
  Nayta_Aika(sivu, LAHTO_VIIMEINEN_AIKA, Sarjan_Viimeinen_Lahto(s), KOKONAISET);
  // Must stay last: filling the edit fields sends EN_CHANGE, which Komento answers by marking the
  // page changed. This takes the mark away again.
  PropSheet_UnChanged(GetParent(sivu), sivu);
}

// Continues the previous class's schedule from the bib typed.
void Laske_Ajat_Numeroista(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  if (sp == nullptr) return;
  Sarja& s = *sp;
  const int sarja = ominaisuustila.sarja;
  // The spare bibs are a program-wide setting and change here at once, without waiting for Apply.
  Aseta_Varanumerot(Luku(sivu, LAHTO_VARANUMEROT));
  const int numero = Luku(sivu, LAHTO_ENSIMMAINEN_NUMERO);
  const int edellinen = Ensimmainen_Sarja(s) ? 0 : Anna_Edellinen_Sarja(sarja);
  // A previous class without a first start has no schedule to continue.
  const std::int32_t alku = sarjat[edellinen].Firststart == SARJA_EI_LAHTOA ? EI_AIKAA
                            : edellinen == 0                                ? sarjat[0].Firststart
                                                                            : Lahtoaika_Numerolle(numero, edellinen);
  // With no schedule to continue, the first start field keeps what it already shows, and the end
  // below is calculated from that.
  if (alku != EI_AIKAA) Nayta_Aika(sivu, LAHTO_ENSIMMAINEN_AIKA, alku, Lahtoaikojen_Tarkkuus());

  lahtovali_oletus = Sekunnit(sivu, LAHTO_VALI);
  rinnakkain_oletus = Luku(sivu, LAHTO_RINNAKKAIN);
  Nayta_Luku(sivu, LAHTO_VIIMEINEN_NUMERO, static_cast<long>(numero) - 1 + s.Athletes);
  // Stored before the copy is made below, so that the copy carries the interval and starters just
  // typed into Sarjan_Viimeinen_Lahto.
  s.Parallel = static_cast<std::uint16_t>(rinnakkain_oletus);
  s.Interval = static_cast<std::uint16_t>(lahtovali_oletus);
  // The end follows the first start just shown, not the one still stored:
  // the stored one may be far off, and with starters in pairs every bib
  // would map to it.
  Sarja uusi = s;
  // Only the copy gets the start on the page; the class itself keeps its stored Firststart until
  // Tallenna_Sivu.
  uusi.Firststart = Naytetty_Alku(sivu);
  Nayta_Aika(sivu, LAHTO_VIIMEINEN_AIKA, Sarjan_Viimeinen_Lahto(uusi), KOKONAISET);
}

void Vaihda_Tarkkuus(HWND sivu) {
  // The text in the field was written at the old precision, so it is read before Starttimemode
  // changes and written again after.
  const std::int32_t alku = Naytetty_Alku(sivu);
  Aseta_Tarkkuus(Valittu(sivu, LAHTO_KOKONAISET_SEKUNNIT) ? KOKONAISET : '@');
  Nayta_Aika(sivu, LAHTO_ENSIMMAINEN_AIKA, alku, Lahtoaikojen_Tarkkuus());
}

// The texts of the defaults, cut to what the settings keep.
std::string Oletusteksti(HWND sivu, int id) { return Ruudun_Teksti(sivu, id).substr(0, 15); }

void Talleta_Oletukset(HWND sivu) {
  const std::string varanumerot = Oletusteksti(sivu, LAHTO_VARANUMEROT);
  // Start-up reads H at hundredths and J as a plain number: a first start in
  // whole seconds or an interval typed "1:30" would come back wrong as typed.
  const std::string alku = Aika_Tekstiksi_Taysi(Aika(sivu, LAHTO_ENSIMMAINEN_AIKA, Lahtoaikojen_Tarkkuus()), '?');
  const std::string numero = Oletusteksti(sivu, LAHTO_ENSIMMAINEN_NUMERO);
  // The interval is stored as plain seconds, so "1:30" becomes "90" and the atoi below reads back
  // the same number.
  const std::string vali = std::to_string(Sekunnit(sivu, LAHTO_VALI));
  const std::string rinnakkain = Oletusteksti(sivu, LAHTO_RINNAKKAIN);
  Aloita_Asetusten_Kirjoitus();
  Kirjoita_Asetus(OLETUS, "Varanumerot", varanumerot.c_str());
  Kirjoita_Asetus(OLETUS, "H", alku.c_str());
  Kirjoita_Asetus(OLETUS, "I", numero.c_str());
  Kirjoita_Asetus(OLETUS, "J", vali.c_str());
  Kirjoita_Asetus(OLETUS, "K", rinnakkain.c_str());
  // A failed write is reported, but the values below still take effect in the running program.
  if (!Paata_Asetusten_Kirjoitus()) Ilmoita_Asetusten_Tallennusvirhe(sivu);
  Aseta_Varanumerot(std::atoi(varanumerot.c_str()));
  lahtovali_oletus = std::atoi(vali.c_str());
  rinnakkain_oletus = std::atoi(rinnakkain.c_str());
}

// The buttons do their work first; after that a click or an edit marks the page changed, including
// the changes that the button's own work made to the fields.
void Komento(HWND sivu, int id, int ilmoitus) {
  if (ilmoitus == BN_CLICKED) {
    switch (id) {
      case LAHTO_LASKE:
        Laske_Ajat_Numeroista(sivu);
        break;
      case LAHTO_KOKONAISET_SEKUNNIT:
        Vaihda_Tarkkuus(sivu);
        break;
      case LAHTO_OLETUKSIKSI:
        Talleta_Oletukset(sivu);
        break;
      default:
        break;
    }
  }
  if (ilmoitus == BN_CLICKED || ilmoitus == EN_CHANGE) PropSheet_Changed(GetParent(sivu), sivu);
}

LONG_PTR Tallenna_Sivu(HWND sivu) {
  Sarja* sp = Arkin_Sarja();
  // Without a class there is nothing to store, and PSNRET_NOERROR keeps the sheet from being held
  // open.
  if (sp == nullptr) return PSNRET_NOERROR;
  Sarja& s = *sp;
  ++muutoslaskuri;
  // The table of changed classes may be absent, so the bit is set only when the pointer is there;
  // the change counter goes up either way.
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, ominaisuustila.sarja);
  Aseta_Varanumerot(Luku(sivu, LAHTO_VARANUMEROT));
  s.FirstBib = static_cast<std::uint16_t>(Luku(sivu, LAHTO_ENSIMMAINEN_NUMERO));
  s.LiputA = Lippu(s.LiputA, SARJA_A_BRUTTOAIKA, Valittu(sivu, LAHTO_BRUTTOAIKA));
  s.LiputA = Lippu(s.LiputA, SARJA_A_VIIMEISIN_LAHTOAIKA, Valittu(sivu, LAHTO_VIIMEISIN));
  s.LiputC = Lippu(s.LiputC, SARJA_C_YLI_VUOROKAUDEN, Valittu(sivu, LAHTO_YLI_VUOROKAUDEN));
  Aseta_Tarkkuus(Valittu(sivu, LAHTO_KOKONAISET_SEKUNNIT) ? KOKONAISET : '?');
  // A class without a first start shows an empty field and keeps none.
  s.Firststart = Naytetty_Alku(sivu);
  s.Interval = static_cast<std::uint16_t>(Sekunnit(sivu, LAHTO_VALI));
  s.Parallel = static_cast<std::uint16_t>(Luku(sivu, LAHTO_RINNAKKAIN));
  return PSNRET_NOERROR;
}

// The result is not returned to Windows directly: DlgSarjanLahtoajat places it in DWLP_MSGRESULT.
LONG_PTR Ilmoitus(HWND sivu, UINT koodi) {
  switch (koodi) {
    case PSN_SETACTIVE:
      Tayta_Sivu(sivu);
      return 0;
    case PSN_KILLACTIVE:
      // FALSE lets the user leave the page. Nothing is checked or stored here; that waits for
      // PSN_APPLY.
      return FALSE;
    case PSN_APPLY:
      return Tallenna_Sivu(sivu);
    default:
      return FALSE;
  }
}

}  // namespace

// Counts the intervals between the first and the last start group, then lets Lahtoaika_Valein step
// that many from the first start.
std::int32_t Sarjan_Viimeinen_Lahto(const Sarja& s) {
  if (s.Firststart == SARJA_EI_LAHTOA) return EI_AIKAA;
  const int rinnakkain = Sarjan_Rinnakkaiset(s);
  long long valeja = 0;
  if (rinnakkain < 2) {
    // One at a time, 10 athletes need 9 intervals. The signed type lets an empty class reach -1,
    // which is raised to 0 below.
    valeja = static_cast<long long>(s.Athletes) - 1;
  } else {
    // In pairs, 11 athletes make five full pairs and one left over, so the last starts after 5
    // intervals. With 10 the division is even and the last pair starts after 4, hence the
    // decrement. This branch has at least two starters at a time, so it cannot divide by zero.
    valeja = s.Athletes / rinnakkain;
    if (s.Athletes % rinnakkain == 0) --valeja;
  }
  // An empty class has no last start before its first.
  if (valeja < 0) valeja = 0;
  return Lahtoaika_Valein(s.Firststart, valeja, Sarjan_Lahtovali(s));
}

INT_PTR DlgSarjanLahtoajat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    // Nothing is filled here, because PSN_SETACTIVE follows before the page is shown and calls
    // Tayta_Sivu.
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's own return value only says whether the message was handled; the
      // property sheet reads its answer from DWLP_MSGRESULT.
      SetWindowLongPtr(sivu, DWLP_MSGRESULT, Ilmoitus(sivu, reinterpret_cast<const NMHDR*>(lParam)->code));
      return TRUE;
    default:
      return FALSE;
  }
}
