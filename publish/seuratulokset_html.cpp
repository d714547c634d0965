// The results summary of a group of clubs as an HTML page.
#include "publish/seuratulokset_html.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "federation/kisatiedot.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_tulokset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "results/lahtolistarivit.h"
#include "results/seuratulokset.h"
#include "results/sivuotsikot.h"
#include "results/tuloslistat.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"

namespace {

// The settings section handed to the page functions, and the one the default folder is read from.
constexpr const char* OSIO = "Tulostus";

// These kinds take the start-list column headings and heading kind 0; the others take the
// result-list headings and kind 1.
bool Lahtolaji(int laji) { return laji == 1 || laji == 2 || laji == 20; }
// Kinds outside this set get no competitor lines: a class of kind 20, for example, gets its
// headings and an empty block.
bool Listattava_Laji(int laji) {
  return laji == 1 || laji == 2 || laji == 21 || laji == 22 || laji == 28 || laji == 29;
}
// The extra rows that count into the lines written; the team and leg rows do not.
bool Lisarivit_Lasketaan(int lisarivi) {
  return (lisarivi >= 3 && lisarivi <= 7) || lisarivi == 10 || lisarivi == 14 || lisarivi == 15;
}

void Ilmoita(const char* alku, const char* polku) {
  MessageBox(paaikkuna, (std::string(alku) + polku).c_str(), "Tuloste", MB_OK | MB_ICONERROR);
}

}  // namespace

// Sets up the file, the page start and the class list first, then goes through the chosen classes
// one by one. A class reaches the page only if it has members and someone of the group in its
// list, so skipped classes leave no heading behind. The count is returned only after the file has
// closed without an error.
int Kirjoita_Seurojen_Tulokset_HTML(const std::int16_t* sarjalista, int listalaji, const char* otsikko, int seuroja,
                                    const std::int16_t* seurat, int parhaat) {
  if (sarjat == nullptr) return 0;
  std::vector<std::int16_t> lista;
  try {
    // One buffer serves every class, so it is sized for the larger of the two limits: with 500
    // places and a Maximi of 300 it has 502 entries, and `maara` is later held to 501.
    lista.resize(static_cast<std::size_t>(std::max<int>(Kilpailijoita_Varattu(), Maximi)) + 2);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  char alku[MAX_PATH + 1] = "";
  GetPrivateProfileString(OSIO, "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  // Cancelling leaves here before any file has been created.
  if (Kysy_Tallennustiedosto(paaikkuna, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0\0") != 0)
    return 0;
  int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    Ilmoita("Tiedostoa ei voitu luoda:\n", polku);
    return 0;
  }

  const int leveys = Tulostusrivin_Pituus();
  const auto laji = static_cast<std::uint8_t>(listalaji);
  const int lisarivi = tulostuksen_historia;
  const int otsikkolaji = Lahtolaji(listalaji) ? 0 : 1;
  Kirjoita_HTML_Sivun_Alku(&t, listalaji, nullptr, OSIO, nullptr, otsikkolaji);
  // The page start takes the handle by address and can leave it negative, so it is tested again
  // before anything more is written.
  if (t < 0) return 0;
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, nullptr, 0, 1, 1, 0);
  Kirjoita_Teksti_Utf8(t, "Tuloskooste " + Html_Teksti(otsikko != nullptr ? otsikko : "") + "<br>\r\n");
  std::vector<std::int16_t> valitut;
  // Copies up to the first value of 0 or below, and the end mark is added only after the count is
  // taken: {3, 7, 0} gives two classes and the list {3, 7, -1}. A null list gives no classes.
  for (int i = 0; sarjalista != nullptr && sarjalista[i] > 0 && i <= MaximiSarjat; ++i) valitut.push_back(sarjalista[i]);
  const int sarjoja = static_cast<int>(valitut.size());
  valitut.push_back(-1);
  const bool luettelo = sarjoja > 1;
  if (luettelo) Kirjoita_Sarjaluettelo_HTML(t, listalaji, valitut.data(), leveys, 0, 0);
  if (HTMLKehys) {
    // The title frame ends here; the classes go into the list frame.
    t = Vaihda_Listakehykseen(t, OSIO, otsikkolaji);
    if (t < 0) {
      Ilmoita("Tiedostoa ei voitu luoda:\n", Listakehyksen_Polku(polku).c_str());
      return 0;
    }
  }

  auto ryhman = [&](int karsina) { return Etsi_Seura_Listasta(karsina, seurat, seuroja) >= 0; };
  int kirjoitettu = 0;
  char rivi[PISIN_LISTARIVI + 2];
  for (int i = 0; i < sarjoja; ++i) {
    const int sarja = valitut[static_cast<std::size_t>(i)];
    if (!Sarja_Kaytossa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    // A virtual class has its members counted at this point instead of being judged by its stored
    // Athletes.
    const int jasenia =
        Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI ? Laske_Yhdistelmasarjan_Tilanne(sarja) : s.Athletes;
    if (jasenia < 1) continue;
    int maara = 0, osuudet = 0, parijasenet = 0;
    if (listalaji == 1 || listalaji == 2) {
      maara = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 21);
    } else if (listalaji == 21 || listalaji == 22) {
      maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
      if (maara < 1) continue;
      // The leg and pair counts are needed only for the extra rows of a relay class; in other
      // cases they stay 0.
      if (Sarja_On_Viestin_Sarja(s) && lisarivi != LISARIVI_EI_MITAAN) {
        osuudet = s.Legs;
        parijasenet =
            static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
      }
    } else if (listalaji == 28 || listalaji == 29) {
      maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
    } else {
      maara = Hae_Sarjan_Kilpailijat(sarja, lista.data(), 17);
    }
    maara = std::min(maara, static_cast<int>(lista.size()) - 1);
    if (maara < 1) continue;
    int eka = 0;
    // Passes over leading entries without a record or a time. The record test must come first,
    // since the second test reads through the pointer. `eka` serves only the group search below;
    // the line loop starts from 0 again.
    while (eka < maara && (Kilpailija_Paikassa(lista[eka]) == nullptr || kilpailijat[lista[eka]]->Totaltime < 1))
      ++eka;
    bool mukana = false;
    for (int j = eka; j < maara && !mukana; ++j) mukana = ryhman(lista[j]);
    // Tested before the heading is written, so a class without the group's competitors is left out
    // whole, even its best.
    if (!mukana) continue;

    // The heading brings the class's comment with it.
    Kirjoita_Html_Sarjaotsikko(t, sarja);
    Kirjoita_Teksti_Utf8(t, "<pre>\r\n");
    std::vector<int> kirjoitetut;
    bool kommentteja = false;
    {
      // Race data in the lines of the block is escaped.
      Html_Listarivit pre(t);
      if (Lahtolaji(listalaji))
        Lahtolistan_Sarakeotsikot(t, rivi, laji);
      else
        Tuloslistan_Sarakeotsikot(t, rivi, laji);
      Valinnan_Sijat sijat;
      for (int j = 0; j < maara && Listattava_Laji(listalaji); ++j) {
        const int karsina = lista[j];
        const Kilpailija* k = Kilpailija_Paikassa(karsina);
        // Entries without a final outcome or flagged TILA_ULKOPUOLINEN are passed over before the
        // quota test, so they use up none of `parhaat`.
        if (k == nullptr || !On_Lopputulos(karsina) || (k->Flags & TILA_ULKOPUOLINEN)) continue;
        // The first `parhaat` lines go to anyone, later ones only to the group. With 3, the three
        // best are listed whatever their club, and a group member who is eighth still gets a line
        // as the fourth.
        if (static_cast<int>(kirjoitetut.size()) >= parhaat && !ryhman(karsina)) continue;
        // Re-ranked as on the printed club results: equal results share the place.
        const int sija = sijat.Seuraava(k->Totaltime, k->Rank);
        Tulosta_Kilpailijan_Tulosrivi(t, rivi, laji, static_cast<std::int16_t>(sarja),
                                      static_cast<std::int16_t>(karsina), static_cast<std::uint32_t>(k->Totaltime),
                                      static_cast<std::uint16_t>(sija));
        kirjoitetut.push_back(karsina);
        ++kirjoitettu;
        // The warnings are written after the lines only if some comment was really written, not
        // merely flagged.
        if ((k->Flags & TILA_KOMMENTTI) && Kirjoita_Kilpailijan_Kommentti(t, karsina) > 0) kommentteja = true;
        const int n = Kirjoita_Tekstin_Lisarivi(t, karsina, sarja, lisarivi, osuudet, parijasenet, leveys);
        // Ten competitors with two extra rows each add 30 to the count when the kind is counted,
        // 10 when it is not.
        if (Lisarivit_Lasketaan(lisarivi) && n > 0) kirjoitettu += n;
      }
      if (kommentteja) Kirjoita_Varoitukset(t, static_cast<int>(kirjoitetut.size()), kirjoitetut.data());
    }
    // Written once `pre` has gone out of scope, as the opening tag was written before it existed,
    // so that neither tag falls under the escaping.
    Kirjoita_Teksti_Utf8(t, "</pre>\r\n");
    // With frames the classes go into a separate list frame, and neither the class footer nor the
    // link back is written there.
    if (!HTMLKehys) {
      Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, OSIO, 0, otsikkolaji);
      // The link back needs the class list, written only for more than one class.
      if (luettelo) Kirjoita_Sarjaluettelon_Linkki(t);
    }
  }
  Kirjoita_HTML_Sivun_Loppu(t, OSIO, otsikkolaji);
  char nimi[MAX_PATH + 1] = "";
  // Closing comes before the error test, and the message uses the name obtained here because with
  // frames the open file is no longer `polku`.
  Sulje_Tulostiedosto(t, nimi);
  // A page cut short (a full disk) must not pass for a written one.
  if (Tulostiedoston_Virhe() != 0) {
    Ilmoita("Tiedostoa ei voitu kirjoittaa:\n", nimi);
    return 0;
  }
  return kirjoitettu;
}
