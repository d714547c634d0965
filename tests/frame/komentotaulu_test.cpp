// The main window's command table, its menus, accelerator table and string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "resources/resurssit.h"

namespace {

// Checks that the main window's commands agree wherever they are named: rows of the command table,
// menu items, the accelerator, string resources and the dialog launcher rows. The helpers look up
// a command's handler, walk loaded menus into ids or text lines, and read strings, so the tests
// can compare what is registered with tables written out here. Resources must be registered before
// a menu, string or accelerator is loaded; Lataa does this itself, the other tests call
// Rekisteroi_Resurssit first. The launcher tests at the end really run the handlers, with dialog
// scripts that close each dialog at once. Scripts and registered templates are shared by the whole
// process, so those tests clear theirs before ending.
constexpr UINT EI_KOMENTOA = 0xFFFFFFFF;

// Searches the table from the top and answers with the first row that has the id, or nullptr when
// no row has it. A second row with the same id would never be seen here, which is why the first
// test insists that ids are unique.
Komentokasittelija Komennon_Kasittelija(WORD komento) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  for (int i = 0; i < taulu.riveja; ++i) {
    if (taulu.rivit[i].komento == komento) return taulu.rivit[i].kasittelija;
  }
  // The tests use nullptr to mean that a command has no row, so a row whose own handler were null
  // would look the same as a missing one; the first test rules such rows out.
  return nullptr;
}

// Reads an item's text by position, since popups have no command id to ask by. The text comes back
// raw, with its & marks and any blanks, so the expected texts must spell those too. The buffer
// starts as zeros and holds 255 characters and the terminator: a failed read gives an empty string
// and a longer text would be cut.
std::string Valikon_Teksti(HMENU valikko, int paikka) {
  char teksti[256] = {};
  GetMenuString(valikko, static_cast<UINT>(paikka), teksti, sizeof teksti, MF_BYPOSITION);
  return teksti;
}

// The command id at the end of a path of menu texts, or EI_KOMENTOA.
UINT Polun_Komento(HMENU valikko, const std::vector<std::string>& polku) {
  // Goes down one menu level per text: finds the item at this level, then either answers with its
  // id or makes its submenu the menu for the next round. For {"&Säädöt", "&Asetusarvot"} round 0
  // finds the popup and enters it, and round 1 finds the item and returns 1004.
  for (size_t taso = 0; taso < polku.size(); ++taso) {
    int loytyi = -1;
    for (int i = 0; i < GetMenuItemCount(valikko); ++i) {
      // The whole text must match exactly, and the first match wins. Two items with equal texts in
      // one menu could not be told apart by path; the second would not be reached.
      if (Valikon_Teksti(valikko, i) == polku[taso]) {
        loytyi = i;
        break;
      }
    }
    if (loytyi < 0) return EI_KOMENTOA;
    // The last text of the path ends the walk, whether it names a command or a popup. Win32's
    // GetMenuItemID gives -1 for a popup, the same bits as EI_KOMENTOA, so a path that stops at a
    // popup also counts as having no command.
    if (taso + 1 == polku.size()) return GetMenuItemID(valikko, loytyi);
    valikko = GetSubMenu(valikko, loytyi);
    // The path goes on but this item is a plain command with nothing below it, so the path does
    // not exist.
    if (valikko == nullptr) return EI_KOMENTOA;
  }
  // Reached with an empty path, for which the loop never runs.
  return EI_KOMENTOA;
}

// Every command item below the menu (submenus walked), in order.
void Keraa_Komennot(HMENU valikko, std::vector<UINT>& komennot) {
  // Walks depth first, so the ids come in the order a user meets the items from top to bottom. An
  // id that stands in several places is collected once for each place. A popup without items adds
  // nothing, unlike in Keraa_Kohdat, where it gets a line of its own.
  for (int i = 0; i < GetMenuItemCount(valikko); ++i) {
    HMENU alavalikko = GetSubMenu(valikko, i);
    if (alavalikko != nullptr) {
      Keraa_Komennot(alavalikko, komennot);
    } else {
      // No item is filtered out here. A separator would be collected too, with an id of 0, and the
      // handler lookup in EveryMenuCommandIsInTheCommandTable would then fail, as 0 has no row.
      komennot.push_back(GetMenuItemID(valikko, i));
    }
  }
}

// Every command item below the menu as "<menu>: <texts from the top, joined
// by " > "> = <id>"; an empty popup is an item of its own with no id.
void Keraa_Kohdat(HMENU valikko, const std::string& nimi, const std::string& polku,
                  std::vector<std::string>& kohdat) {
  for (int i = 0; i < GetMenuItemCount(valikko); ++i) {
    // The top level has no path yet, so its text stands alone; deeper texts are joined to the path
    // so far. "&Kilpailut" and then "&Lopetus" give "&Kilpailut > &Lopetus".
    const std::string teksti = polku.empty() ? Valikon_Teksti(valikko, i) : polku + " > " + Valikon_Teksti(valikko, i);
    HMENU alavalikko = GetSubMenu(valikko, i);
    // A popup is entered only when it has items. An empty one falls to the other branch, so that
    // it is still listed and shows up in the comparison instead of vanishing.
    if (alavalikko != nullptr && GetMenuItemCount(alavalikko) > 0) {
      Keraa_Kohdat(alavalikko, nimi, teksti, kohdat);
    } else {
      // An empty popup is written with 0, because asking its id would give -1, printed as
      // 4294967295. No row of the expected table ends in 0, so such a popup is reported as an
      // extra item.
      const UINT komento = alavalikko != nullptr ? 0 : GetMenuItemID(valikko, i);
      kohdat.push_back(nimi + ": " + teksti + " = " + std::to_string(komento));
    }
  }
}

// Registers the resources before loading, so a test can call this without any set-up; registering
// again is harmless, as SecondRegistrationChangesNothing checks. A handle that is not nullptr
// belongs to the caller, who must end it with DestroyMenu.
HMENU Lataa(const char* nimi) {
  Rekisteroi_Resurssit();
  return LoadMenu(GetModuleHandle(nullptr), nimi);
}

// Reads a string resource and, on the way, checks that the length LoadString reports equals the
// length of the text in the buffer. An unknown id passes that check too, with 0 and an empty
// buffer, so callers see it as "". The resources must already be registered, as this helper does
// not do it.
std::string Merkkijono(UINT id) {
  char teksti[256] = {};
  int pituus = LoadString(GetModuleHandle(nullptr), id, teksti, sizeof teksti);
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns a string. The id is added to the message since the failure is reported from here
  // and not from the calling test.
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(teksti))) << id;
  return teksti;
}

}  // namespace

// The row count is fixed on purpose: a row added or dropped by accident shows up here, and a
// deliberate change must update the number as well.
TEST(Komentotaulu, HasAllRowsEachIdOnceWithAHandler) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  EXPECT_EQ(taulu.riveja, 267);
  EXPECT_EQ(taulu.oletuskasittely, OLETUS_IKKUNA);
  std::set<WORD> nahdyt;
  for (int i = 0; i < taulu.riveja; ++i) {
    // insert answers false in .second when the id was already in the set, so the failure names the
    // second row that carries it.
    EXPECT_TRUE(nahdyt.insert(taulu.rivit[i].komento).second) << "twice: " << taulu.rivit[i].komento;
    EXPECT_NE(taulu.rivit[i].kasittelija, nullptr) << taulu.rivit[i].komento;
  }
}

// Checks chosen ids against the exact handler, not just that there is one. Several ids may lead to
// one handler, which then picks its work from the id it is given;
// HandlersWithSeveralTemplatesChooseByCommand runs three such handlers.
TEST(Komentotaulu, SharedHandlersServeTheirCommands) {
  struct Tapaus {
    WORD komento;
    Komentokasittelija kasittelija;
  };
  // Ids that share a handler stand next to each other, for example 1050 and 40489 for
  // CmdSarjahoito. Function pointers are compared, so replacing a handler by another that does the
  // same work still fails the test.
  const Tapaus tapaukset[] = {
      {1014, CmdLopetus},           {1050, CmdSarjahoito},         {40489, CmdSarjahoito},
      {40017, CmdLahettajanKorjaus}, {40209, CmdLahettajanKorjaus}, {40511, CmdYleisurheilu},
      {40523, CmdYleisurheilu},     {3010, CmdAvaaViimeisin},      {3012, CmdAvaaViimeisin},
      {1015, CmdTallennaNimella},   {40487, CmdTallennaNimella},   {40660, CmdMerkkikoodit},
      {40661, CmdMerkkikoodit},     {898, CmdKasitteleSanoma},     {2074, CmdSiirraValintaa},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Komennon_Kasittelija(t.komento), t.kasittelija) << t.komento;
  // Ids of no row go to the default processing.
  EXPECT_EQ(Komennon_Kasittelija(40048), nullptr);
  // 0 must stay free of a row, since Keraa_Kohdat writes 0 for an item without a command. 40048,
  // checked just above, has a text in the string table but no row: a text does not prove that a
  // command exists.
  EXPECT_EQ(Komennon_Kasittelija(0), nullptr);
}

// Checks the top level alone: the texts in their order, and that each opens a popup with something
// in it. What is inside the popups is left to the tests below.
TEST(Valikot, MainMenuHasTheElevenMenusInOrder) {
  HMENU tulos = Lataa("TULOS");
  ASSERT_NE(tulos, nullptr);
  // The texts are compared byte by byte, so letters such as ä and ö match only when this source
  // and the menu resources use the same character encoding.
  const char* odotetut[] = {"&Kilpailut",     "&Ilmoittautumiset",         "&Muutokset",
                            "&Tilanteet",     "&Ajanotto",                 "&Listaukset",
                            "Lajikohtaiset alimenut", "&Säädöt",           "Tapahtumat ja tunnistimet",
                            "&FIS ja tulosarkisto",   "&Uudet piirteet"};
  // ASSERT, because the loop below counts to 11 by itself and would ask for positions that are not
  // there in a shorter menu.
  ASSERT_EQ(GetMenuItemCount(tulos), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(Valikon_Teksti(tulos, i), odotetut[i]) << i;
    EXPECT_NE(GetSubMenu(tulos, i), nullptr) << i;
    EXPECT_GT(GetMenuItemCount(GetSubMenu(tulos, i)), 0) << i;
  }
  DestroyMenu(tulos);
}

// Guards against an item that nothing answers: each id collected from the three menus must have a
// handler. The other direction is not checked here, since the table also has commands that sit in
// none of these menus, such as 1011.
TEST(Valikot, EveryMenuCommandIsInTheCommandTable) {
  struct Tapaus {
    const char* nimi;
    size_t kohtia;
  };
  // Items of the main menu count every place an id appears (some ids have several).
  const Tapaus tapaukset[] = {{"TULOS", 251}, {"AIKAMENU", 12}, {"HENKILOMENU", 10}};
  for (const Tapaus& t : tapaukset) {
    HMENU valikko = Lataa(t.nimi);
    ASSERT_NE(valikko, nullptr) << t.nimi;
    std::vector<UINT> komennot;
    Keraa_Komennot(valikko, komennot);
    // Counts places and not different ids: 40406 sits in three menus of TULOS and adds 3 to the
    // 251. The three counts make 273, the number of rows in the table of
    // EveryItemHasItsTextsAndCommand, so adding an item means changing both tests.
    EXPECT_EQ(komennot.size(), t.kohtia) << t.nimi;
    for (UINT komento : komennot) {
      // The command table is keyed by WORD while menus give UINT, so the id is narrowed for the
      // lookup. The ids listed in this file go up to 61451 and fit below 65536 without loss.
      EXPECT_NE(Komennon_Kasittelija(static_cast<WORD>(komento)), nullptr) << t.nimi << " " << komento;
    }
    DestroyMenu(valikko);
  }
}

// Samples paths of two to five texts through Polun_Komento, which walks the menu by text; the next
// test covers the same menu in full from the other side, by listing what is there.
TEST(Valikot, ItemsSitAtTheirPaths) {
  struct Tapaus {
    std::vector<std::string> polku;
    UINT komento;
  };
  // Some commands are reached by two paths, such as 40047 and 40522, and both paths are listed.
  // Blanks count: "&Lue Excel  (*.csv)" has two in the middle and "&Verkkotapahtumien loki " has
  // one at the end.
  const Tapaus tapaukset[] = {
      {{"&Kilpailut", "&Ohjelmatietoja"}, 1001},
      {{"&Kilpailut", "&Lopetus"}, 1014},
      {{"&Ilmoittautumiset", "&Lue Excel  (*.csv)"}, 1081},
      {{"&Tilanteet", "&Sarjan tilanne nyt"}, 1063},
      {{"&Säädöt", "&Asetusarvot"}, 1004},
      {{"&Säädöt", "&STT-listamallin asetukset"}, 40047},
      {{"&Listaukset", "STT (lehdistö) tulokset", "Asetukset"}, 40047},
      {{"&Listaukset", "Kokonaistulokset eräkilpailuista", "STT-muodossa(lehdistö)", "&Kilpailun järjestyksessä"},
       40437},
      {{"&Muutokset", "Eräsarjojen käsittely", "Ilmoittautuneiden jako eriin", "Tilastoajoilla suoraan finaalieriin"},
       40522},
      {{"Lajikohtaiset alimenut", "&Yleisurheilu", "Juoksujen eräkäsittely", "Ilmoittautuneiden jako eriin",
        "Tilastoajoilla suoraan finaalieriin"},
       40522},
      {{"&Ajanotto", "&Tapahtumatiedoston luku", "&Verkkotapahtumien loki "}, 40474},
      {{"&Uudet piirteet", "&Ajanoton loki-ikkuna", "&Avaa"}, 40279},
      {{"&FIS ja tulosarkisto", "FIS-Tulostiedostot", "&Juryn kokoonpano"}, 40407},
      {{"Tapahtumat ja tunnistimet", "&Nollaa tunnistintiedot", "&Yhdestä sarjasta"}, 40259},
      {{"Lajikohtaiset alimenut", "&Hirvenhiihto", "HTML-tulokset Hirvenhiihdosta", "&Perus-HTML tulostus",
        "&Kilpailujärjestykseen"},
       40195},
  };
  HMENU tulos = Lataa("TULOS");
  ASSERT_NE(tulos, nullptr);
  // The last text of the path goes into the message; a result of 4294967295 there means that the
  // path broke off or ended at a popup.
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Polun_Komento(tulos, t.polku), t.komento) << t.polku.back();
  DestroyMenu(tulos);
}

// The whole main menu and both context menus, item by item: each text on its
// path and the command it carries, nothing missing and nothing more.
TEST(Valikot, EveryItemHasItsTextsAndCommand) {
  // One expected item: the menu resource it belongs to, its command id, and its texts from the top
  // joined in the form Keraa_Kohdat builds.
  struct Kohta {
    const char* valikko;
    UINT komento;
    const char* polku;
  };
  // A command with several places has a row for each, as 40406 has three. Long paths are split
  // into adjacent string literals, which the compiler joins, so the " > " between the halves must
  // be kept in one of them. The rows stand in id order within a menu for the reader's sake; the
  // test sorts both sides before comparing, so order inside a menu is not checked here.
  const Kohta kohdat[] = {
      {"TULOS", 1001, "&Kilpailut > &Ohjelmatietoja"},
      {"TULOS", 1003, "&Ajanotto > &Pelitikun aktivointi"},
      {"TULOS", 1004, "&Säädöt > &Asetusarvot"},
      {"TULOS", 1009, "&Muutokset > &Monista kelloaika"},
      {"TULOS", 1014, "&Kilpailut > &Lopetus"},
      {"TULOS", 1015, "&Kilpailut > &Siirrä talteen toiselle nimelle"},
      {"TULOS", 1018, "&Kilpailut > &Kilpailutiedoston luku"},
      {"TULOS", 1027, "&Kilpailut > &Pikatalletus (F2) temp-nimelle"},
      {"TULOS", 1035, "&Ilmoittautumiset > &Ilmoittautumiset"},
      {"TULOS", 1043, "&Ajanotto > &Ulkoiset laitteet"},
      {"TULOS", 1048, "&Listaukset > &Seuramuutoksia ja -tulostuksia"},
      {"TULOS", 1050, "&Muutokset > &Sarjatiedot"},
      {"TULOS", 1052, "&Listaukset > &Pussituslistaukset"},
      {"TULOS", 1063, "&Tilanteet > &Sarjan tilanne nyt"},
      {"TULOS", 1064, "&Tilanteet > &Erien tilanne, sprintti"},
      {"TULOS", 1073, "&Listaukset > &Lähtölistat ja asetuksia"},
      {"TULOS", 1076, "&Muutokset > &Lähtöaika-asetukset"},
      {"TULOS", 1078, "&Ilmoittautumiset > &Email-tiedosto"},
      {"TULOS", 1081, "&Ilmoittautumiset > &Lue Excel  (*.csv)"},
      {"TULOS", 1083, "&Ilmoittautumiset > &Kirjoita CSV (myös ranki)"},
      {"TULOS", 1085, "&Kilpailut > &Tulostus tiedostoon"},
      {"TULOS", 1086, "&Kilpailut > &Aloita uusi kilpailu"},
      {"TULOS", 1088, "&Ilmoittautumiset > &Viestijoukkueiden lisääminen"},
      {"TULOS", 1093, "&Muutokset > &Arvonta"},
      {"TULOS", 1114, "&Muutokset > &Takaa-ajolähdöt"},
      {"TULOS", 1116, "&Muutokset > &Ohjelmoi lähtökello"},
      {"TULOS", 1143, "&Säädöt > &Excel-parametrit ja arkisto"},
      {"TULOS", 40001, "&Listaukset > &Tulosliuskat rastimalla"},
      {"TULOS", 40003, "&Uudet piirteet > &Kerää lisenssin haltijat"},
      {"TULOS", 40004, "&Uudet piirteet > &Päivitä lisenssitiedostoa"},
      {"TULOS", 40006, "&FIS ja tulosarkisto > &Vertaa lisenssinumeroita"},
      {"TULOS", 40008, "&Tilanteet > &Lähdön seuranta"},
      {"TULOS", 40009, "&Tilanteet > &Maali/Parhaiden seuranta"},
      {"TULOS", 40010, "&Kilpailut > &Valitse kirjoitin"},
      {"TULOS", 40015, "&Muutokset > &Puuttuvat numerot"},
      {"TULOS", 40016, "&Tilanteet > &Väliaikatilanne"},
      {"TULOS", 40017, "&Muutokset > &Pelvon Korjaus"},
      {"TULOS", 40021, "&Muutokset > Virtuaalisarjojen &hoito (apusarjat)"},
      {"TULOS", 40022, "&Ilmoittautumiset > &Massakilpailujen ilmoittautuminen"},
      {"TULOS", 40023, "Lajikohtaiset alimenut > &Joukkueiden kasaaminen (EI viesti)"},
      {"TULOS", 40024, "&Säädöt > &Kansiot"},
      {"TULOS", 40027, "&Ajanotto > &Hae tulijoita (F5)"},
      {"TULOS", 40030, "&Listaukset > &Asetukset ja tulostuksia"},
      {"TULOS", 40031, "&Tilanteet > &Parhaat väliajat"},
      {"TULOS", 40033, "Tapahtumat ja tunnistimet > &Leimojen tarkistus"},
      {"TULOS", 40034, "Lajikohtaiset alimenut > &Kierroslaskenta ratakisasta"},
      {"TULOS", 40037, "&Tilanteet > &Osuustilanne"},
      {"TULOS", 40038, "&Muutokset > Viestijoukkueet... > &Kokoonpanot"},
      {"TULOS", 40040, "&Ilmoittautumiset > &Ota leikepöydältä"},
      {"TULOS", 40041, "&Säädöt > Vapaan (&Tarvan) listan määritys"},
      {"TULOS", 40042, "&Säädöt > &Perusnäytön asetukset ja sarakkeet"},
      {"TULOS", 40043, "&Säädöt > &Tahdista kellot"},
      {"TULOS", 40044, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > "
       "&Sakkosyöttö numeronäppäimistöllä"},
      {"TULOS", 40045, "&Ajanotto > &Kokonaistilanne"},
      {"TULOS", 40047, "&Listaukset > STT (lehdistö) tulokset > Asetukset"},
      {"TULOS", 40047, "&Säädöt > &STT-listamallin asetukset"},
      {"TULOS", 40049, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &Hiirellä tehtävä sakkosyöttö"},
      {"TULOS", 40051, "&Ilmoittautumiset > &Yhdistetyn mäki"},
      {"TULOS", 40052, "&Listaukset > &Yhdistetty"},
      {"TULOS", 40053, "&Uudet piirteet > Kirjoita &XML-tiedosto"},
      {"TULOS", 40054, "&Listaukset > Lähtölistat &rastimalla"},
      {"TULOS", 40055, "&Ajanotto > Sprintin startti ja maali > &Lähdön rekisteröinti"},
      {"TULOS", 40056, "&Ajanotto > &Lähdön siirto"},
      {"TULOS", 40061, "&Muutokset > &Ikätarkistus"},
      {"TULOS", 40070, "&Listaukset > &XML-ilmoittautuneista"},
      {"TULOS", 40071, "&Kilpailut > &Uusinta-aloitus tälle kisalle"},
      {"TULOS", 40073, "&Ilmoittautumiset > &Tilanne nyt"},
      {"TULOS", 40074, "Tapahtumat ja tunnistimet > &Outojen tapahtumien selvittely ja säätö"},
      {"TULOS", 40075, "Tapahtumat ja tunnistimet > &Ratasuunnittelu"},
      {"TULOS", 40076, "Tapahtumat ja tunnistimet > &Kilpailuhistoria"},
      {"TULOS", 40077, "&Listaukset > &CSV-tulokset"},
      {"TULOS", 40078, "&Säädöt > &XML-tietoasetukset"},
      {"TULOS", 40079, "&Uudet piirteet > Lähtökellon &Ominaisuudet"},
      {"TULOS", 40080, "&Uudet piirteet > &Starttaa lähtökello"},
      {"TULOS", 40082, "&Ajanotto > &Yhteislähtö"},
      {"TULOS", 40085, "&Ajanotto > &FIS-sprintti > &Alkuerät"},
      {"TULOS", 40086, "&Ajanotto > &FIS-sprintti > &Välierät"},
      {"TULOS", 40087, "&Ajanotto > &FIS-sprintti > &Finaali"},
      {"TULOS", 40088, "&Uudet piirteet > &Vapaa kommentointi"},
      {"TULOS", 40090, "Lajikohtaiset alimenut > &Hirvenhiihto > &Pisteanto (HH)"},
      {"TULOS", 40092, "Lajikohtaiset alimenut > &Hirvenhiihto > &Anna oikeat arviot (HH)"},
      {"TULOS", 40118, "&FIS ja tulosarkisto > FIS-pistelaskenta"},
      {"TULOS", 40125, "&Kilpailut > &Entiselle nimelle talteen"},
      {"TULOS", 40129, "&FIS ja tulosarkisto > &FIS:n HTML-tulosrivin tiedot"},
      {"TULOS", 40132, "&Ilmoittautumiset > &Entries using FIS-list"},
      {"TULOS", 40139, "&Uudet piirteet > &Isot kirjaimet nimistä pois"},
      {"TULOS", 40145, "&Listaukset > &On-Line seuranta > Listausmäärittelyt"},
      {"TULOS", 40149, "&Uudet piirteet > &Tunnisteiden poiminta ja päivitys"},
      {"TULOS", 40151, "&Ilmoittautumiset > T&unnisteilla ilmoittautuminen"},
      {"TULOS", 40153, "&Muutokset > &Räplää PC:n kelloaikaa"},
      {"TULOS", 40156, "&Säädöt > &Oman HTML-lähtölistan tiedot"},
      {"TULOS", 40158, "&Kilpailut > &Imurointi verkosta"},
      {"TULOS", 40160, "&Listaukset > &Väliaikatulosteet"},
      {"TULOS", 40187, "&Listaukset > &HTM-tulokset > Valinnaisen tulostus > Oma tulostusjärjestys"},
      {"TULOS", 40188, "&Listaukset > &HTM-tulokset > Valinnaisen tulostus > Kilpailujärjestyksessä"},
      {"TULOS", 40189, "&Listaukset > &HTM-tulokset > Valinnaisen määritys"},
      {"TULOS", 40189, "&Säädöt > &HTML-tuloslistan tiedot <TR>"},
      {"TULOS", 40190, "&Listaukset > &HTM-tulokset > Perus-HTML:n tulostus > Oma tulostusjärjestys"},
      {"TULOS", 40191, "&Listaukset > &HTM-tulokset > Perus-HTML:n tulostus > Kilpailujärjestyksessä"},
      {"TULOS", 40195, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "&Perus-HTML tulostus > &Kilpailujärjestykseen"},
      {"TULOS", 40196, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > Valinnaisen &rakenne"},
      {"TULOS", 40197, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "Valinnaisen &tulostus > &Valitussa järjestyksessä"},
      {"TULOS", 40202, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "&Perus-HTML tulostus > &Valittuun järjestykseen"},
      {"TULOS", 40206, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "Valinnaisen &tulostus > &Kilpailujärjestyksessä"},
      {"TULOS", 40209, "&Muutokset > Lähettäjän kämmin h&oitaminen"},
      {"TULOS", 40210, "Lajikohtaiset alimenut > &Hirvenhiihto > &Tulokset Hirvenhiihdosta > Monirivinen"},
      {"TULOS", 40211, "Lajikohtaiset alimenut > &Hirvenhiihto > &Tulokset Hirvenhiihdosta > Tiivistetty"},
      {"TULOS", 40212, "Lajikohtaiset alimenut > &Hirvenhiihto > &Tulokset Hirvenhiihdosta > Valitse sarjat"},
      {"TULOS", 40213, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "&Perus-HTML tulostus > &Tiivistetty"},
      {"TULOS", 40215, "Lajikohtaiset alimenut > &Hirvenhiihto > HTML-tulokset Hirvenhiihdosta > "
       "&Perus-HTML tulostus > &Monirivinen"},
      {"TULOS", 40216, "&Uudet piirteet > Tulosvalotaulun &Hallinta"},
      {"TULOS", 40218, "Lajikohtaiset alimenut > &Hirvenhiihto > &Oikeat arviot mukaan HH-tuloksiin"},
      {"TULOS", 40221, "&FIS ja tulosarkisto > &Maastohiihdon XML"},
      {"TULOS", 40223, "&Uudet piirteet > Webscorer > &Webscoren lähtölista"},
      {"TULOS", 40230, "&Listaukset > &Netti-lähtölistat > Perus-HTML:n tekeminen > "
       "&Sarjojen lähtöjärjestyksessä"},
      {"TULOS", 40232, "&Listaukset > &Netti-lähtölistat > Perus-HTML:n tekeminen > &Valittavassa järjestyksessä"},
      {"TULOS", 40238, "&Listaukset > &Netti-lähtölistat > Oman HTML:n tulostaminen > "
       "&Sarjojen lähtöjärjestyksessä"},
      {"TULOS", 40240, "&Listaukset > &Netti-lähtölistat > Oman HTML:n tulostaminen > "
       "&Valittavassa järjestyksessä"},
      {"TULOS", 40241, "&Listaukset > &Netti-lähtölistat > &Oman mallin määritys"},
      {"TULOS", 40245, "&Listaukset > &Netti-lähtölistat > &Joukkuekokoonpanot > Sarjojen lähtöjärjestyksessä"},
      {"TULOS", 40246, "&Listaukset > &Netti-lähtölistat > &Joukkuekokoonpanot > Valinnaisessa järjestyksessä"},
      {"TULOS", 40251, "&Listaukset > &Netti-lähtölistat > Perus-HTML joukkueista > Valittavassa järjestyksessä"},
      {"TULOS", 40252, "&Listaukset > &Netti-lähtölistat > Perus-HTML joukkueista > "
       "Sarjojen lähtöjärjestyksessä"},
      {"TULOS", 40253, "&Kilpailut > &Hätä, avaa viimeinen välitalletus"},
      {"TULOS", 40254, "&Muutokset > &FIS:n tietojen käyttö > Lähtöjärjestyksen laadinta"},
      {"TULOS", 40255, "Tapahtumat ja tunnistimet > &Dataa Rudaz systeemiin (TV)"},
      {"TULOS", 40258, "Tapahtumat ja tunnistimet > &Nollaa tunnistintiedot > &Kaikista sarjoista"},
      {"TULOS", 40259, "Tapahtumat ja tunnistimet > &Nollaa tunnistintiedot > &Yhdestä sarjasta"},
      {"TULOS", 40264, "&Ilmoittautumiset > &XML-tiedoston mallinnettu lukeminen"},
      {"TULOS", 40267, "&Ajanotto > &Rajaa aktiivisia sarjoja"},
      {"TULOS", 40268, "&Muutokset > &Yleismanipulaattori"},
      {"TULOS", 40270, "&Ajanotto > &Tapahtumatiedoston luku > &EMit/ECB loki"},
      {"TULOS", 40271, "&Ajanotto > &Tapahtumatiedoston luku > &uRTimen loki"},
      {"TULOS", 40272, "Lajikohtaiset alimenut > Sarjakilpailut"},
      {"TULOS", 40274, "&Kilpailut > &Yhdistä toinenkin kisa tähän"},
      {"TULOS", 40279, "&Uudet piirteet > &Ajanoton loki-ikkuna > &Avaa"},
      {"TULOS", 40289, "&Uudet piirteet > &Ajanoton loki-ikkuna > &Tyhjäys"},
      {"TULOS", 40299, "&Muutokset > &Urheilijoiden ajat"},
      {"TULOS", 40301, "&Ajanotto > K&eimola-sprintti > &Karsinnasta välieriin"},
      {"TULOS", 40303, "&Ajanotto > K&eimola-sprintti > &Välieristä finaaleihin"},
      {"TULOS", 40304, "&Ajanotto > K&eimola-sprintti > &Pisteet finaalisijoituksista"},
      {"TULOS", 40315, "&Listaukset > Kokonaistulokset eräkilpailuista > &Paperille > "
       "&Sarjojen lähtöjärjetyksessä"},
      {"TULOS", 40316, "&Listaukset > Kokonaistulokset eräkilpailuista > &Paperille > &Valittavassa järjestyksessä"},
      {"TULOS", 40317, "&Listaukset > Kokonaistulokset eräkilpailuista > &HTML-tiedostoon > "
       "&Sarjojen lähtöjärjestyksessä"},
      {"TULOS", 40318, "&Listaukset > Kokonaistulokset eräkilpailuista > &HTML-tiedostoon > "
       "&Valittavassa järjestyksessä"},
      {"TULOS", 40319, "&Kilpailut > &Valinta vanhoista"},
      {"TULOS", 40321, "&Listaukset > &Netti-lähtölistat > Perus-HTML joukkueista > &Ei omaa seuraa näkyvissä"},
      {"TULOS", 40327, "&Ajanotto > &Tapahtumatiedoston luku > &Ipigon Eliten loki"},
      {"TULOS", 40328, "&Säädöt > Kellolaitteiden aikakanavakoodit"},
      {"TULOS", 40329, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &Kierrettyjen sakkojen ylösmerkkaus"},
      {"TULOS", 40362, "&Muutokset > Eräsarjojen käsittely > Karsintakisan jälkeen > "
       "Yksilökarsinnasta parisprintti"},
      {"TULOS", 40366, "&Ajanotto > &Numeronappulat näkyviin"},
      {"TULOS", 40369, "&Muutokset > &FIS:n tietojen käyttö > Piste- ja nimitietojen päivitys"},
      {"TULOS", 40371, "&Listaukset > &HTM-tulokset > Joukkuetulokset > Kilpailujärjestyksessä"},
      {"TULOS", 40373, "&Listaukset > &HTM-tulokset > Joukkuetulokset > Oma tulostusjärjestys"},
      {"TULOS", 40374, "&Ajanotto > &Massamaaliin otto"},
      {"TULOS", 40376, "&Listaukset > &On-Line seuranta > Palvelimen määrittely"},
      {"TULOS", 40377, "&Ajanotto > &WEB-service kyselyt > E&qtiming"},
      {"TULOS", 40378, "&Ajanotto > &Tapahtumatiedoston luku > &Cronotracin testiloki"},
      {"TULOS", 40383, "&Ilmoittautumiset > &Sarja-/iltakisojen ilmoittautuminen"},
      {"TULOS", 40384, "&Tilanteet > &Ratakierrosten seuranta"},
      {"TULOS", 40385, "&Listaukset > Siirrä tiedosto &FTP:llä"},
      {"TULOS", 40391, "&Säädöt > &Viestin osuustilanne HTML-listan määritys"},
      {"TULOS", 40393, "&Säädöt > &Ilmoittautumistilanteen listamallin määritys"},
      {"TULOS", 40406, "&Muutokset > Viestijoukkueet... > &Jäsenet (ei osuusaikoja)"},
      {"TULOS", 40406, "Lajikohtaiset alimenut > &Venekunnan/partion jäsenet"},
      {"TULOS", 40406, "Lajikohtaiset alimenut > &Yleisurheilu > Viestijoukkueiden kokoonpanot"},
      {"TULOS", 40407, "&FIS ja tulosarkisto > FIS-Tulostiedostot > &Juryn kokoonpano"},
      {"TULOS", 40408, "&FIS ja tulosarkisto > FIS-Tulostiedostot > &Rata- ja säätiedot"},
      {"TULOS", 40409, "&FIS ja tulosarkisto > FIS-Tulostiedostot > &XML-ja HTML-tiedostojen teko"},
      {"TULOS", 40425, "&Säädöt > Maalikameran käyttö"},
      {"TULOS", 40426, "&Muutokset > Lähtöjärjestykset usealla eri perusteella"},
      {"TULOS", 40428, "Tapahtumat ja tunnistimet > &Tunnistimen laskenta lähtönumerosta"},
      {"TULOS", 40431, "&Ajanotto > &WEB-service kyselyt > &Emit"},
      {"TULOS", 40433, "&Muutokset > Väliaikapisteen etäisyyden vaihtaminen"},
      {"TULOS", 40437, "&Listaukset > Kokonaistulokset eräkilpailuista > STT-muodossa(lehdistö) > "
       "&Kilpailun järjestyksessä"},
      {"TULOS", 40438, "&Listaukset > Kokonaistulokset eräkilpailuista > STT-muodossa(lehdistö) > "
       "&Valittavassa järjestyksessä"},
      {"TULOS", 40443, "&Listaukset > STT (lehdistö) tulokset > Kilpailujärjestyksessä"},
      {"TULOS", 40444, "&Listaukset > STT (lehdistö) tulokset > Vapaavalintaisessa järjestyksessä"},
      {"TULOS", 40451, "&Uudet piirteet > Streamauksen ohjaus"},
      {"TULOS", 40453, "&FIS ja tulosarkisto > FIS:n live-Monitor"},
      {"TULOS", 40456, "&Uudet piirteet > Kisak&ello"},
      {"TULOS", 40467, "&Uudet piirteet > Kierrosten näyttö"},
      {"TULOS", 40470, "&Säädöt > Aloitusvelhon käyttäminen"},
      {"TULOS", 40473, "&Tilanteet > &HTML-tiedosto valotaululle"},
      {"TULOS", 40474, "&Ajanotto > &Tapahtumatiedoston luku > &Verkkotapahtumien loki "},
      {"TULOS", 40476, "&Uudet piirteet > Tapahtumakielto"},
      {"TULOS", 40487, "&Kilpailut > &Muistitikulle kopio "},
      {"TULOS", 40488, "&Ajanotto > Pari- ja ryhmälähtö"},
      {"TULOS", 40489, "&Muutokset > Kisan &Nimi- ja muut perustiedot"},
      {"TULOS", 40495, "&Muutokset > Eräsarjojen käsittely > Ilmoittautuneiden jako eriin > "
       "FIS-pistejaotus (=parisprintin eräjako)"},
      {"TULOS", 40496, "&Muutokset > Eräsarjojen käsittely > Ilmoittautuneiden jako eriin > "
       "Tilastoajan mukaan alkueriin"},
      {"TULOS", 40496, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > "
       "Ilmoittautuneiden jako eriin > Tilastoajan mukaan alkueriin"},
      {"TULOS", 40497, "&Muutokset > Eräsarjojen käsittely > Ilmoittautuneiden jako eriin > "
       "Tilastoajan mukaan välieriin"},
      {"TULOS", 40497, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > "
       "Ilmoittautuneiden jako eriin > Tilastoajan mukaan välieriin"},
      {"TULOS", 40498, "&Muutokset > Eräsarjojen käsittely > Karsintakisan jälkeen > Karsintasarjasta jatkoon"},
      {"TULOS", 40499, "&Muutokset > Eräsarjojen käsittely > Jatkoerien käsittely > Erätuloksella Välieriin"},
      {"TULOS", 40499, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > Jatkoerien käsittely > "
       "Erätuloksella Välieriin"},
      {"TULOS", 40500, "&Muutokset > Eräsarjojen käsittely > Jatkoerien käsittely > Erätuloksella Finaaliin"},
      {"TULOS", 40500, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > Jatkoerien käsittely > "
       "Erätuloksella Finaaliin"},
      {"TULOS", 40501, "&Uudet piirteet > &Vantran pilvipalvelu"},
      {"TULOS", 40511, "Lajikohtaiset alimenut > &Yleisurheilu > &Heittolajit"},
      {"TULOS", 40515, "Lajikohtaiset alimenut > &Yleisurheilu > &Vaakasuuntaiset hypyt"},
      {"TULOS", 40517, "Lajikohtaiset alimenut > &Yleisurheilu > &Rimahypyt"},
      {"TULOS", 40520, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > "
       "&Koontierien teko ratajuoksuihin"},
      {"TULOS", 40522, "&Muutokset > Eräsarjojen käsittely > Ilmoittautuneiden jako eriin > "
       "Tilastoajoilla suoraan finaalieriin"},
      {"TULOS", 40522, "Lajikohtaiset alimenut > &Yleisurheilu > Juoksujen eräkäsittely > "
       "Ilmoittautuneiden jako eriin > Tilastoajoilla suoraan finaalieriin"},
      {"TULOS", 40523, "&Ajanotto > Sprintin startti ja maali > &Maaliinotto maalikameralla"},
      {"TULOS", 40523, "Lajikohtaiset alimenut > &Yleisurheilu > &Juoksulajien tulokset"},
      {"TULOS", 40534, "&Säädöt > tulosten &Linkkisivun määritys"},
      {"TULOS", 40536, "&Muutokset > Viestijoukkueet... > &Tiedostosta kokoonpanot"},
      {"TULOS", 40538, "&Listaukset > Kokonaistulokset eräkilpailuista > Tee oma sarja yhteistuloksille"},
      {"TULOS", 40542, "&Listaukset > &Netti-lähtölistat > &Väliaikapalvelun HTML"},
      {"TULOS", 40559, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &Pilven sakkosyöttöjen HTML"},
      {"TULOS", 40560, "&Ajanotto > &WEB-service kyselyt > &Pilvari"},
      {"TULOS", 40570, "&Listaukset > &HTM-tulokset > Pari- ja ryhmätulokset > Oma tulostusjärjestys"},
      {"TULOS", 40571, "&Listaukset > &HTM-tulokset > Pari- ja ryhmätulokset > Kilpailujärjestyksessä"},
      {"TULOS", 40572, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &Golfin väylätietojen HTML"},
      {"TULOS", 40576, "&Muutokset > Eräsarjojen käsittely > Karsintakisan jälkeen > "
       "Parisprintin karsinnasta finaaliin"},
      {"TULOS", 40577, "&Tilanteet > Parisprintin &karsinnan tilanne"},
      {"TULOS", 40579, "&Tilanteet > &Tyhjää viimeisten tapahtumien muisti"},
      {"TULOS", 40581, "&Tilanteet > &Grafiikan ohjaus"},
      {"TULOS", 40583, "&Tilanteet > &Yhteydet työasemiin"},
      {"TULOS", 40605, "Lajikohtaiset alimenut > Backyard Ultra tilanne"},
      {"TULOS", 40608, "&Listaukset > &Netti-lähtölistat > &Joukkuekokoonpanot > Joukkueen osion määritys"},
      {"TULOS", 40609, "&Listaukset > &Netti-lähtölistat > &Joukkuekokoonpanot > Urheilijan osion määritys"},
      {"TULOS", 40612, "&Listaukset > &HTM-tulokset > Joukkuetulokset > Joukkueen osion määritys"},
      {"TULOS", 40613, "&Listaukset > &HTM-tulokset > Joukkuetulokset > Urheilijan osion määritys"},
      {"TULOS", 40614, "&Listaukset > Kokonaistulokset eräkilpailuista > &HTML-tiedostoon > Listamallin määritys"},
      {"TULOS", 40616, "&Listaukset > &HTM-tulokset > Pari- ja ryhmätulokset > Yhteistulos osion määritys"},
      {"TULOS", 40619, "&Listaukset > &HTM-tulokset > Pari- ja ryhmätulokset > Urheilijan osion määritys"},
      {"TULOS", 40621, "&Ajanotto > Tarkista toteutuneet lähtöajat"},
      {"TULOS", 40622, "&Muutokset > Suurennuslasi kisatietoihin"},
      {"TULOS", 40630, "Tapahtumat ja tunnistimet > Tunnisteiden &Haku tiedostosta > Urheilijan numeron perusteella"},
      {"TULOS", 40631, "Tapahtumat ja tunnistimet > Tunnisteiden &Haku tiedostosta > Tarranumeron perusteella"},
      {"TULOS", 40635, "&Muutokset > Viestijoukkueet... > &Arvontaryhmä joukkueen nimestä"},
      {"TULOS", 40636, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &BTS-lähtölista (Vuohila)"},
      {"TULOS", 40641, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > &Ammunnan tilanne"},
      {"TULOS", 40643, "&Muutokset > Viestijoukkueet... > &Viestidatan luku, rivi/joukkue"},
      {"TULOS", 40646, "&Ajanotto > &FIS-sprintti > &Oma erävalinta"},
      {"TULOS", 40648, "&FIS ja tulosarkisto > Vantra-laskenta, kisatiedot CSV:ksi"},
      {"TULOS", 40660, "&Uudet piirteet > Korjaile nimien erikoismerkkejä > Anna korjattavat merkit"},
      {"TULOS", 40661, "&Uudet piirteet > Korjaile nimien erikoismerkkejä > Käy kisan nimet ja seurat läpi"},
      {"TULOS", 40662, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > IBU XML-teko"},
      {"TULOS", 40664, "&Ajanotto > &Verkko > Vastaanotto"},
      {"TULOS", 40665, "&Ajanotto > &Verkko > Tapahtumien lähetys"},
      {"TULOS", 40667, "&Ajanotto > &Verkko > Erillinen transponder-lukija"},
      {"TULOS", 40669, "&Muutokset > Eräsarjojen käsittely > Karsintakisan jälkeen > "
       "&XCX-sprintti (sijalla finaaleihin A,B,C..)"},
      {"TULOS", 40677, "Lajikohtaiset alimenut > Ampumahiihto/juoksu/Speedgolf > Yksittäisten laukausten merkkaus"},
      {"TULOS", 40682, "&Listaukset > &HTM-tulokset > Pari- ja ryhmätulokset > Vakiomallinen"},
      {"TULOS", 40683, "Lajikohtaiset alimenut > Hyrox"},
      {"AIKAMENU", 1009, "&Aikakorjailut > &Tee ajasta kopio"},
      {"AIKAMENU", 1010, "&Aikakorjailut > &Poista tämä aika"},
      {"AIKAMENU", 1171, "&Aikakorjailut > Muuta &Aikaa"},
      {"AIKAMENU", 1281, "&Aikakorjailut > &Maaliajaksi (F1)"},
      {"AIKAMENU", 1282, "&Aikakorjailut > &Lähtöajaksi"},
      {"AIKAMENU", 1283, "&Aikakorjailut > &Väliajaksi  (F4)"},
      {"AIKAMENU", 1284, "&Aikakorjailut > &Kierrosajaksi (F6)"},
      {"AIKAMENU", 40032, "&Aikakorjailut > Tarkista &rastit"},
      {"AIKAMENU", 40083, "&Aikakorjailut > Tekstin värin vaihto"},
      {"AIKAMENU", 40084, "&Aikakorjailut > &Näytön taustavärin vaihto"},
      {"AIKAMENU", 40388, "&Aikakorjailut > &Suoritettu sakkokierros (F7)"},
      {"AIKAMENU", 40573, "&Aikakorjailut > &Ikkunan siivous (ALT+CTRL+F9)"},
      {"HENKILOMENU", 1281, "&Kilpailijakorjailut > &Maaliajaksi=F1"},
      {"HENKILOMENU", 1282, "&Kilpailijakorjailut > &Lähtöajaksi"},
      {"HENKILOMENU", 1283, "&Kilpailijakorjailut > &Väliajaksi=F4"},
      {"HENKILOMENU", 1284, "&Kilpailijakorjailut > &Kierrosajaksi=F6"},
      {"HENKILOMENU", 1285, "&Kilpailijakorjailut > M&uuta kilpailijaa"},
      {"HENKILOMENU", 1286, "&Kilpailijakorjailut > &Tulokset kilpailijan sarjasta"},
      {"HENKILOMENU", 40032, "&Kilpailijakorjailut > Tarkista &rastit"},
      {"HENKILOMENU", 40083, "&Kilpailijakorjailut > Tekstin värin vaihto"},
      {"HENKILOMENU", 40084, "&Kilpailijakorjailut > &Näytön taustavärin vaihto"},
      {"HENKILOMENU", 40388, "&Kilpailijakorjailut > &Suoritetuksi sakkokierrokseksi=F7"},
  };
  std::vector<std::string> odotetut;
  for (const Kohta& k : kohdat) {
    // Must build the line exactly as Keraa_Kohdat does, punctuation included, for example "TULOS:
    // &Kilpailut > &Lopetus = 1014". A change to the form in one place would make all the rows
    // differ.
    odotetut.push_back(std::string(k.valikko) + ": " + k.polku + " = " + std::to_string(k.komento));
  }
  std::vector<std::string> loydetyt;
  // All three menus are gathered into one list. The menu name in front of each line keeps apart
  // items such as 1281, which is in both context menus.
  for (const char* nimi : {"TULOS", "AIKAMENU", "HENKILOMENU"}) {
    HMENU valikko = Lataa(nimi);
    ASSERT_NE(valikko, nullptr) << nimi;
    // The empty path marks the top level, so the first text gets no " > " before it.
    Keraa_Kohdat(valikko, nimi, "", loydetyt);
    DestroyMenu(valikko);
  }
  // Checks the table itself, so that a row lost from it is noticed even if the same item is lost
  // from the menu at the same time.
  EXPECT_EQ(odotetut.size(), 273u);
  // set_difference needs both ranges sorted in the same order; without these two sorts its result
  // would be meaningless.
  std::sort(odotetut.begin(), odotetut.end());
  std::sort(loydetyt.begin(), loydetyt.end());
  std::vector<std::string> puuttuvat, ylimaaraiset;
  // Takes what is expected but not found. Repeated lines are counted, so a line expected twice and
  // found once is still reported once.
  std::set_difference(odotetut.begin(), odotetut.end(), loydetyt.begin(), loydetyt.end(),
                      std::back_inserter(puuttuvat));
  // The same comparison the other way round, for items found in the menus but not in the table. An
  // item whose text or id has changed appears in both lists: its old line as missing and its new
  // line as extra.
  std::set_difference(loydetyt.begin(), loydetyt.end(), odotetut.begin(), odotetut.end(),
                      std::back_inserter(ylimaaraiset));
  // Each difference becomes a failure of its own, so one run shows all of them and not just the
  // first.
  for (const std::string& kohta : puuttuvat) ADD_FAILURE() << "missing: " << kohta;
  for (const std::string& kohta : ylimaaraiset) ADD_FAILURE() << "not in the menus' table: " << kohta;
  EXPECT_EQ(loydetyt.size(), odotetut.size());
}

// A context menu is loaded as a menu with a single popup in it, and that popup holds the items.
// The test checks this shape and then the commands inside.
TEST(Valikot, ContextMenusHoldOnePopupWithTheirItems) {
  struct Tapaus {
    const char* nimi;
    const char* otsikko;
    std::vector<UINT> komennot;
  };
  // The ids are compared in menu order, which in these two popups is also rising id order. Moving
  // an item inside a popup therefore fails here, though EveryItemHasItsTextsAndCommand would
  // accept it.
  const Tapaus tapaukset[] = {
      {"AIKAMENU", "&Aikakorjailut", {1009, 1010, 1171, 1281, 1282, 1283, 1284, 40032, 40083, 40084, 40388, 40573}},
      {"HENKILOMENU", "&Kilpailijakorjailut", {1281, 1282, 1283, 1284, 1285, 1286, 40032, 40083, 40084, 40388}},
  };
  for (const Tapaus& t : tapaukset) {
    HMENU valikko = Lataa(t.nimi);
    ASSERT_NE(valikko, nullptr) << t.nimi;
    // ASSERT, as the rest of the round reads position 0 and takes it for the only popup.
    ASSERT_EQ(GetMenuItemCount(valikko), 1) << t.nimi;
    EXPECT_EQ(Valikon_Teksti(valikko, 0), t.otsikko);
    HMENU ponnahdus = GetSubMenu(valikko, 0);
    ASSERT_NE(ponnahdus, nullptr) << t.nimi;
    std::vector<UINT> komennot;
    Keraa_Komennot(ponnahdus, komennot);
    EXPECT_EQ(komennot, t.komennot) << t.nimi;
    // Destroying the loaded menu destroys its popups with it, so ponnahdus is not destroyed
    // separately and must not be used after this.
    DestroyMenu(valikko);
  }
  HMENU aikamenu = Lataa("AIKAMENU");
  // Checks the last item of the popup by its text as well, through the same path walk that the
  // main menu test uses.
  EXPECT_EQ(Polun_Komento(aikamenu, {"&Aikakorjailut", "&Ikkunan siivous (ALT+CTRL+F9)"}), 40573u);
  DestroyMenu(aikamenu);
}

// Lataa registers the resources on each call, so repeated registration must neither add items to a
// menu nor lose a string. The menu is loaded directly here, so that the two calls above are the
// ones being tried.
TEST(Resurssit, SecondRegistrationChangesNothing) {
  Rekisteroi_Resurssit();
  Rekisteroi_Resurssit();
  HMENU tulos = LoadMenu(GetModuleHandle(nullptr), "TULOS");
  ASSERT_NE(tulos, nullptr);
  EXPECT_EQ(GetMenuItemCount(tulos), 11);
  DestroyMenu(tulos);
  EXPECT_EQ(Merkkijono(1), "Vantra");
}

TEST(Resurssit, AcceleratorTableBindsCtrlQToTheEnd) {
  Rekisteroi_Resurssit();
  EXPECT_NE(LoadAccelerators(GetModuleHandle(nullptr), "BARSDI"), nullptr);
  // ASSERT, because rows[0] is read below and must exist. It also means that a second shortcut
  // cannot be added without extending this test.
  ASSERT_EQ(barsdi_pikanappaimet.count, 1);
  EXPECT_STREQ(barsdi_pikanappaimet.name, "BARSDI");
  const ACCEL& rivi = barsdi_pikanappaimet.rows[0];
  // The flags are compared as a whole: Ctrl must be set, and Shift or Alt must not. With FVIRTKEY
  // the key is a virtual-key code, and for letters that code equals the capital letter, hence 'Q'.
  EXPECT_EQ(rivi.fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(rivi.key, 'Q');
  // The same id as the menu item "&Kilpailut > &Lopetus", which the command table gives to
  // CmdLopetus, so the shortcut and the menu take the same route.
  EXPECT_EQ(rivi.cmd, 1014);
  EXPECT_NE(Komennon_Kasittelija(rivi.cmd), nullptr);
}

TEST(Resurssit, StringTableAnswersByResourceId) {
  Rekisteroi_Resurssit();
  struct Tapaus {
    UINT id;
    const char* teksti;
  };
  // The ids are resource ids and need not be commands: 1 and 2 are plain texts, while 1086 is also
  // a menu command. The rows are in no particular order.
  const Tapaus tapaukset[] = {
      {1, "Vantra"},
      {2, "Ohjelma tulospalveluun"},
      {900, "Ikkunan koon tai paikan muutos"},
      {1109, "Kilpailujen tiedostokäsittely"},
      {1102, "Hirvenhiihdon toimintoja"},
      {40048, "Vantran oletustarvojen muuttaminen "},
      {40046, "Emit-leimasimien käsittelyt (kehitysversio)"},
      {1110, "Uudet piirteet"},
      {61451, "Poistetaan vanhan kilpailun tiedot"},
      {1086, "Uuden kilpailutapahtuman aloittaminen"},
      {1011, "Poista turhat roinat näytöstä"},
      {40456, "Laittaa kisa-ajan näkyviin erilliseen ikkunaan"},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Merkkijono(t.id), t.teksti) << t.id;
  EXPECT_EQ(Merkkijono(40048).size(), 35u);  // the final blank is part of the text
  // An id without a string reads as an empty text. The length check inside Merkkijono passes for
  // it as well, as 0 equals the length of "".
  EXPECT_EQ(Merkkijono(3), "");
}

// Looks up each id twice: as a string resource, which must not be empty, and as a row of the
// command table.
TEST(Resurssit, EveryToolbarButtonHasATooltipAndACommand) {
  Rekisteroi_Resurssit();
  // The ids are written out by hand, so a new button is not covered until it is added here. Some
  // of them, such as 1011, 1287, 1294 and 1340, sit in none of the three menus, so the menu tests
  // do not reach them.
  const WORD napit[] = {1086, 1018, 40125, 40001, 1010, 1009, 1011, 1001, 40476, 1063, 1143,
                        1004, 1294, 1340,  1282,  1283, 1284, 1281, 1287, 40622, 40456};
  for (WORD komento : napit) {
    EXPECT_FALSE(Merkkijono(komento).empty()) << komento;
    EXPECT_NE(Komennon_Kasittelija(komento), nullptr) << komento;
  }
}

// Each launcher row repeats a command id and handler that the command table also holds. This test
// keeps the two tables in step and checks that the lookup by id finds the right row.
TEST(Dialogikaynnistimet, RowsMatchTheCommandTable) {
  ASSERT_EQ(dialogikaynnistimia, 48);  // the launcher table, plus the comments dialog (40088), the mass start (40082), the athletes' times (40299), the entry desk (1035) and the competition tree (40622)
  std::set<WORD> nahdyt;
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    // A reference and not a copy: the last check in the loop compares addresses, and a copy would
    // have an address of its own.
    const Dialogikaynnistin& rivi = dialogikaynnistimet[i];
    EXPECT_TRUE(nahdyt.insert(rivi.komento).second) << rivi.komento;
    // If the two tables named different handlers for an id, the main window would run one of them
    // while the launcher row described the other.
    EXPECT_EQ(Komennon_Kasittelija(rivi.komento), rivi.kasittelija) << rivi.komento;
    EXPECT_NE(rivi.proseduuri, nullptr) << rivi.komento;
    EXPECT_EQ(rivi.tapa, Dialogitapa::Modaalinen) << rivi.komento;
    // The lookup must return the address of the table's own row. Together with the uniqueness
    // check this shows that each row can be reached by its id.
    EXPECT_EQ(Hae_Dialogikaynnistin(rivi.komento), &rivi);
  }
  // 40489 shares CmdSarjahoito with 1050 but has no launcher row, so having a handler does not
  // mean that a command is in this table.
  EXPECT_EQ(Hae_Dialogikaynnistin(40489), nullptr);
}

// Checks which value each launcher hands to its dialog. The listed commands are compared one by
// one, and then all the remaining rows must pass Nolla.
TEST(Dialogikaynnistimet, ParametersFollowTheCommand) {
  struct Tapaus {
    WORD komento;
    Dialogiparametri parametri;
  };
  // The commands whose dialogs need something other than Nolla; 1043 is there as an ordinary case.
  // A launcher added with any other parameter must be listed here, or the loop at the end rejects
  // it.
  const Tapaus tapaukset[] = {
      {1050, Dialogiparametri::ViimeisinSarja}, {1073, Dialogiparametri::WParam},
      {40160, Dialogiparametri::LParam},        {40433, Dialogiparametri::LParam},
      {40369, Dialogiparametri::Yksi},          {40511, Dialogiparametri::WParam},
      {40515, Dialogiparametri::WParam},        {40517, Dialogiparametri::WParam},
      {40523, Dialogiparametri::WParam},        {1043, Dialogiparametri::Nolla},
  };
  std::set<WORD> erityiset;
  for (const Tapaus& t : tapaukset) {
    const Dialogikaynnistin* rivi = Hae_Dialogikaynnistin(t.komento);
    // ASSERT, because the row is read through this pointer on the next line.
    ASSERT_NE(rivi, nullptr) << t.komento;
    EXPECT_EQ(rivi->parametri, t.parametri) << t.komento;
    erityiset.insert(t.komento);
  }
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    // Skips the ids already checked above, so the demand for Nolla falls on the rest of the table.
    if (erityiset.count(dialogikaynnistimet[i].komento) == 0) {
      EXPECT_EQ(dialogikaynnistimet[i].parametri, Dialogiparametri::Nolla) << dialogikaynnistimet[i].komento;
    }
  }
}

// The remembered class is kept when it lies from 1 to the class count, both ends included. Below
// that range the first class of the class order is the answer, above it the last.
TEST(Dialogikaynnistimet, LastClassUsedIsKeptWithinTheClasses) {
  struct Tapaus {
    int sarja, sarjoja, ensimmainen, viimeinen, odotettu;
  };
  // The first and last classes are 3 and 4 out of 5, deliberately not 1 and 5, so the cases tell
  // the class order apart from the class numbers. 6 of 5 gives 4, while 5 of 5 stays 5 although
  // the order ends in 4. With a count of 0 even 1 lies above the range, so the answer is the last
  // one, 1.
  const Tapaus tapaukset[] = {
      {0, 5, 3, 4, 3},   // below 1: the first class in class order
      {-7, 5, 3, 4, 3},
      {6, 5, 3, 4, 4},   // beyond the count: the last class in class order
      {1, 5, 3, 4, 1},
      {5, 5, 3, 4, 5},
      {1, 0, 1, 1, 1},   // no classes: the order's answer (count + 1) for both ends
      {9, 0, 1, 1, 1},
  };
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Rajaa_Viimeisin_Sarja(t.sarja, t.sarjoja, t.ensimmainen, t.viimeinen), t.odotettu)
        << t.sarja << " of " << t.sarjoja;
  }
}

TEST(Dialogikaynnistimet, UnknownTemplatesReturnZeroWithoutADialog) {
  // The program's own templates are there as in the running program; one
  // that exists is closed at once by a script, so nothing waits for input;
  // a dialog that refuses an empty race says so in a box, answered here.
  pftest::ScriptedResponder vastaaja;
  Alusta_Tietolukko();  // as at start-up: some dialogs take the race-data lock when they close
  Rekisteroi_Resurssit();
  // Removes scripts an earlier test may have left, so that the dialogs opened below are answered
  // by the scripts set here.
  pftest::ClearDialogScripts();
  std::vector<std::string> avatut;
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    std::string nimi = dialogikaynnistimet[i].malli;
    // The script runs later, when the dialog opens, so it holds its own copy of the name. avatut
    // is held by reference, to let all the scripts write to one list; it must therefore outlive
    // them.
    pftest::OnDialog(nimi, [&avatut, nimi](HWND dialogi) {
      avatut.push_back(nimi);
      // Without this a modal dialog would wait for a user and the test would never come back from
      // the handler.
      EndDialog(dialogi, 0);
    });
  }
  // A missing template gives -1 from the dialog; the launcher still returns 0.
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    const Dialogikaynnistin& rivi = dialogikaynnistimet[i];
    // The list length before the call tells afterwards whether this launcher opened a dialog: one
    // more entry if its template exists, the same length if not.
    const std::size_t ennen = avatut.size();
    // Called as a menu choice would do it: the id both as the command and as the message's wParam,
    // and 0 as lParam. The owner window is null, so the launchers must manage without one.
    EXPECT_EQ(rivi.kasittelija(nullptr, rivi.komento, rivi.komento, 0), 0) << rivi.komento;
    // One command may open one dialog at the most. This is an ASSERT, as the check below looks at
    // the last entry alone and would miss an extra one before it.
    ASSERT_LE(avatut.size(), ennen + 1) << rivi.komento;
    if (avatut.size() > ennen) {
      EXPECT_EQ(avatut.back(), rivi.malli) << rivi.komento;
    }
  }
  // The scripts refer to avatut, which ends with this test; a script left behind would write to a
  // list that is gone.
  pftest::ClearDialogScripts();
  // Most templates belong to subsystems not built yet: those launchers met a missing one.
  EXPECT_LT(avatut.size(), static_cast<std::size_t>(dialogikaynnistimia));
}

// Calls the handlers directly with different ids and records which template opens, including ids
// they do not know, for which a default is expected.
TEST(Dialogikaynnistimet, HandlersWithSeveralTemplatesChooseByCommand) {
  const char* mallit[] = {"PELVO_KORJAUS",           "KAMMI_KORJAUS",          "YLEISURHEILU_HEITOT",
                          "YLEISURHEILU_VAAKAHYPYT", "YLEISURHEILU_RIMAHYPYT", "YLEISURHEILU_JUOKSUT",
                          "SARJAHOITO"};
  // Stand-in templates for this test only: a later test must meet the
  // program's own templates (or none), so they go when the test ends.
  struct Pohjat {
    // Owns the templates and removes them in its destructor, so they go on any way out of the
    // test. The destructor's body runs before the vector is freed, so the addresses it hands back
    // are still valid.
    std::vector<DlgTemplate> rivit;
    ~Pohjat() {
      for (const DlgTemplate& pohja : rivit) UnregisterDialogTemplate(&pohja);
      pftest::ClearDialogScripts();
    }
  } pohjat;
  // All templates are put in the vector before the first is registered. Registration takes the
  // address of an element, and a later push_back could move the elements and leave those addresses
  // pointing at freed memory.
  for (const char* malli : mallit) pohjat.rivit.push_back(DlgTemplate{malli, malli, 0, 0, 100, 50, 0, nullptr, 0});
  // The same element addresses are used here and in the destructor, so the vector must not change
  // in between.
  for (const DlgTemplate& pohja : pohjat.rivit) RegisterDialogTemplate(&pohja);

  // One call: the handler, the id given to it, and the template that must open.
  struct Tapaus {
    Komentokasittelija kasittelija;
    WORD komento;
    const char* malli;  // nullptr: no dialog
  };
  // The cases with foreign ids pin the defaults: CmdLahettajanKorjaus opens PELVO_KORJAUS for
  // 1043, which belongs to another launcher, and CmdYleisurheilu opens YLEISURHEILU_RIMAHYPYT for
  // 12345. Only the exact id 40209 leads to KAMMI_KORJAUS here.
  const Tapaus tapaukset[] = {
      {CmdLahettajanKorjaus, 40017, "PELVO_KORJAUS"},
      {CmdLahettajanKorjaus, 40209, "KAMMI_KORJAUS"},
      {CmdLahettajanKorjaus, 1043, "PELVO_KORJAUS"},  // another launcher's id does not borrow its dialog
      {CmdYleisurheilu, 40511, "YLEISURHEILU_HEITOT"},
      {CmdYleisurheilu, 40515, "YLEISURHEILU_VAAKAHYPYT"},
      {CmdYleisurheilu, 40517, "YLEISURHEILU_RIMAHYPYT"},
      {CmdYleisurheilu, 40523, "YLEISURHEILU_JUOKSUT"},
      {CmdYleisurheilu, 12345, "YLEISURHEILU_RIMAHYPYT"},
      {CmdSarjahoito, 1050, "SARJAHOITO"},
      {CmdSarjahoito, 40489, nullptr},  // the race header's property sheet, not the class dialog
  };
  for (const Tapaus& t : tapaukset) {
    std::vector<std::string> avatut;
    // The scripts are set anew in each round, because they write to the avatut of that round. All
    // seven names get one, so that a wrong choice is recorded as well and does not leave a dialog
    // waiting.
    for (const char* malli : mallit) {
      std::string nimi = malli;
      pftest::OnDialog(nimi, [&avatut, nimi](HWND dialogi) {
        avatut.push_back(nimi);
        EndDialog(dialogi, 0);
      });
    }
    EXPECT_EQ(t.kasittelija(nullptr, t.komento, t.komento, 0), 0) << t.komento;
    // Must come before the round ends, since the scripts refer to this round's avatut.
    pftest::ClearDialogScripts();
    std::vector<std::string> odotetut;
    // For a case without a dialog the expected list stays empty.
    if (t.malli != nullptr) odotetut.push_back(t.malli);
    // Comparing the whole list catches the wrong template, a dialog that did not open, and a
    // second one opened after the right one. For 40489 it shows that none of the seven templates
    // was used.
    EXPECT_EQ(avatut, odotetut) << t.komento;
  }
}
