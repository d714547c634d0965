// The operator's own HTML table of chosen competitors (layout OmaHTML).
#include "publish/oma_html_lista.h"

#include <vector>

#include "classes/kommentit.h"
#include "platform/prompt.h"
#include "publish/html_otsikot.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_tulokset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/tulosteet.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr const char* OSIO = "OmaHTML";

// The frameset variant of the page start would put the table into a file of
// its own that the caller knows nothing of: this page is always one file.
class Ilman_Kehyksia {
 public:
  Ilman_Kehyksia() : kehys_(HTMLKehys) { HTMLKehys = 0; }
  ~Ilman_Kehyksia() { HTMLKehys = kehys_; }
  Ilman_Kehyksia(const Ilman_Kehyksia&) = delete;
  Ilman_Kehyksia& operator=(const Ilman_Kehyksia&) = delete;

 private:
  unsigned char kehys_;
};

}  // namespace

int Kirjoita_Oma_HTML_lista(int tiedosto, const std::int16_t* kilpailijat) {
  Rivimalli malli{};
  if (Lue_Rivimalli(OSIO, ini_polku, &malli) < 1) {
    Sulje_Tulostiedosto(tiedosto, nullptr);
    MessageBox(paaikkuna, "Ei määritetty tietosarakkeita", OSIO, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  Ilman_Kehyksia yksi_tiedosto;
  int t = tiedosto;
  Kirjoita_HTML_Sivun_Alku(&t, tulostuksen_rivimalli, nullptr, OSIO, nullptr, 1);
  Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
  const Kilpailija* eka =
      kilpailijat != nullptr && kilpailijat[0] >= 0 ? Kaytossa_Oleva_Kilpailija(kilpailijat[0]) : nullptr;
  const int sarakkeita = Kirjoita_Sarakeotsikot_HTML(t, eka != nullptr ? eka->ClassID : 0, &malli);
  std::vector<int> kommentoidut;
  int rivi = 0;
  for (int i = 0; kilpailijat != nullptr && kilpailijat[i] >= 0; ++i) {
    // A row removed since it was chosen is left out.
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(kilpailijat[i]);
    if (k == nullptr) continue;
    Kirjoita_Tulosrivi_HTML(t, kilpailijat[i], k->ClassID, k->Rank, &malli, sarakkeita, 0, rivi++, k->Totaltime,
                            MAALIPISTE);
    // With the warnings block the comments wait for the end of the table.
    if (varoitukset && (k->Flags & TILA_KOMMENTTI)) kommentoidut.push_back(kilpailijat[i]);
  }
  if (!kommentoidut.empty())
    Kirjoita_Varoitukset_Html(t, static_cast<int>(kommentoidut.size()), kommentoidut.data(), &malli, sarakkeita);
  Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, OSIO, 1);
  return 1;
}
