// The main window's command table, its menus, accelerator table and string table.
#include <gtest/gtest.h>

#include <cstring>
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
#include "resources/resurssit.h"

namespace {

constexpr UINT EI_KOMENTOA = 0xFFFFFFFF;

Komentokasittelija Komennon_Kasittelija(WORD komento) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  for (int i = 0; i < taulu.riveja; ++i) {
    if (taulu.rivit[i].komento == komento) return taulu.rivit[i].kasittelija;
  }
  return nullptr;
}

std::string Valikon_Teksti(HMENU valikko, int paikka) {
  char teksti[256] = {};
  GetMenuString(valikko, static_cast<UINT>(paikka), teksti, sizeof teksti, MF_BYPOSITION);
  return teksti;
}

// The command id at the end of a path of menu texts, or EI_KOMENTOA.
UINT Polun_Komento(HMENU valikko, const std::vector<std::string>& polku) {
  for (size_t taso = 0; taso < polku.size(); ++taso) {
    int loytyi = -1;
    for (int i = 0; i < GetMenuItemCount(valikko); ++i) {
      if (Valikon_Teksti(valikko, i) == polku[taso]) {
        loytyi = i;
        break;
      }
    }
    if (loytyi < 0) return EI_KOMENTOA;
    if (taso + 1 == polku.size()) return GetMenuItemID(valikko, loytyi);
    valikko = GetSubMenu(valikko, loytyi);
    if (valikko == nullptr) return EI_KOMENTOA;
  }
  return EI_KOMENTOA;
}

// Every command item below the menu (submenus walked), in order.
void Keraa_Komennot(HMENU valikko, std::vector<UINT>& komennot) {
  for (int i = 0; i < GetMenuItemCount(valikko); ++i) {
    HMENU alavalikko = GetSubMenu(valikko, i);
    if (alavalikko != nullptr) {
      Keraa_Komennot(alavalikko, komennot);
    } else {
      komennot.push_back(GetMenuItemID(valikko, i));
    }
  }
}

HMENU Lataa(const char* nimi) {
  Rekisteroi_Resurssit();
  return LoadMenu(GetModuleHandle(nullptr), nimi);
}

std::string Merkkijono(UINT id) {
  char teksti[256] = {};
  int pituus = LoadString(GetModuleHandle(nullptr), id, teksti, sizeof teksti);
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(teksti))) << id;
  return teksti;
}

}  // namespace

TEST(Komentotaulu, HasAllRowsEachIdOnceWithAHandler) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  EXPECT_EQ(taulu.riveja, 267);
  EXPECT_EQ(taulu.oletuskasittely, OLETUS_IKKUNA);
  std::set<WORD> nahdyt;
  for (int i = 0; i < taulu.riveja; ++i) {
    EXPECT_TRUE(nahdyt.insert(taulu.rivit[i].komento).second) << "twice: " << taulu.rivit[i].komento;
    EXPECT_NE(taulu.rivit[i].kasittelija, nullptr) << taulu.rivit[i].komento;
  }
}

TEST(Komentotaulu, SharedHandlersServeTheirCommands) {
  struct Tapaus {
    WORD komento;
    Komentokasittelija kasittelija;
  };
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
  EXPECT_EQ(Komennon_Kasittelija(0), nullptr);
}

TEST(Valikot, MainMenuHasTheElevenMenusInOrder) {
  HMENU tulos = Lataa("TULOS");
  ASSERT_NE(tulos, nullptr);
  const char* odotetut[] = {"&Kilpailut",     "&Ilmoittautumiset",         "&Muutokset",
                            "&Tilanteet",     "&Ajanotto",                 "&Listaukset",
                            "Lajikohtaiset alimenut", "&Säädöt",           "Tapahtumat ja tunnistimet",
                            "&FIS ja tulosarkisto",   "&Uudet piirteet"};
  ASSERT_EQ(GetMenuItemCount(tulos), 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(Valikon_Teksti(tulos, i), odotetut[i]) << i;
    EXPECT_NE(GetSubMenu(tulos, i), nullptr) << i;
    EXPECT_GT(GetMenuItemCount(GetSubMenu(tulos, i)), 0) << i;
  }
  DestroyMenu(tulos);
}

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
    EXPECT_EQ(komennot.size(), t.kohtia) << t.nimi;
    for (UINT komento : komennot) {
      EXPECT_NE(Komennon_Kasittelija(static_cast<WORD>(komento)), nullptr) << t.nimi << " " << komento;
    }
    DestroyMenu(valikko);
  }
}

TEST(Valikot, ItemsSitAtTheirPaths) {
  struct Tapaus {
    std::vector<std::string> polku;
    UINT komento;
  };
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
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Polun_Komento(tulos, t.polku), t.komento) << t.polku.back();
  DestroyMenu(tulos);
}

TEST(Valikot, ContextMenusHoldOnePopupWithTheirItems) {
  struct Tapaus {
    const char* nimi;
    const char* otsikko;
    std::vector<UINT> komennot;
  };
  const Tapaus tapaukset[] = {
      {"AIKAMENU", "&Aikakorjailut", {1009, 1010, 1171, 1281, 1282, 1283, 1284, 40032, 40083, 40084, 40388, 40573}},
      {"HENKILOMENU", "&Kilpailijakorjailut", {1281, 1282, 1283, 1284, 1285, 1286, 40032, 40083, 40084, 40388}},
  };
  for (const Tapaus& t : tapaukset) {
    HMENU valikko = Lataa(t.nimi);
    ASSERT_NE(valikko, nullptr) << t.nimi;
    ASSERT_EQ(GetMenuItemCount(valikko), 1) << t.nimi;
    EXPECT_EQ(Valikon_Teksti(valikko, 0), t.otsikko);
    HMENU ponnahdus = GetSubMenu(valikko, 0);
    ASSERT_NE(ponnahdus, nullptr) << t.nimi;
    std::vector<UINT> komennot;
    Keraa_Komennot(ponnahdus, komennot);
    EXPECT_EQ(komennot, t.komennot) << t.nimi;
    DestroyMenu(valikko);
  }
  HMENU aikamenu = Lataa("AIKAMENU");
  EXPECT_EQ(Polun_Komento(aikamenu, {"&Aikakorjailut", "&Ikkunan siivous (ALT+CTRL+F9)"}), 40573u);
  DestroyMenu(aikamenu);
}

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
  ASSERT_EQ(barsdi_pikanappaimet.count, 1);
  EXPECT_STREQ(barsdi_pikanappaimet.name, "BARSDI");
  const ACCEL& rivi = barsdi_pikanappaimet.rows[0];
  EXPECT_EQ(rivi.fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(rivi.key, 'Q');
  EXPECT_EQ(rivi.cmd, 1014);
  EXPECT_NE(Komennon_Kasittelija(rivi.cmd), nullptr);
}

TEST(Resurssit, StringTableAnswersByResourceId) {
  Rekisteroi_Resurssit();
  struct Tapaus {
    UINT id;
    const char* teksti;
  };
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
  EXPECT_EQ(Merkkijono(3), "");
}

TEST(Resurssit, EveryToolbarButtonHasATooltipAndACommand) {
  Rekisteroi_Resurssit();
  const WORD napit[] = {1086, 1018, 40125, 40001, 1010, 1009, 1011, 1001, 40476, 1063, 1143,
                        1004, 1294, 1340,  1282,  1283, 1284, 1281, 1287, 40622, 40456};
  for (WORD komento : napit) {
    EXPECT_FALSE(Merkkijono(komento).empty()) << komento;
    EXPECT_NE(Komennon_Kasittelija(komento), nullptr) << komento;
  }
}

TEST(Dialogikaynnistimet, RowsMatchTheCommandTable) {
  ASSERT_EQ(dialogikaynnistimia, 44);  // the launcher table, plus the comments dialog (40088)
  std::set<WORD> nahdyt;
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    const Dialogikaynnistin& rivi = dialogikaynnistimet[i];
    EXPECT_TRUE(nahdyt.insert(rivi.komento).second) << rivi.komento;
    EXPECT_EQ(Komennon_Kasittelija(rivi.komento), rivi.kasittelija) << rivi.komento;
    EXPECT_NE(rivi.proseduuri, nullptr) << rivi.komento;
    EXPECT_EQ(rivi.tapa, Dialogitapa::Modaalinen) << rivi.komento;
    EXPECT_EQ(Hae_Dialogikaynnistin(rivi.komento), &rivi);
  }
  EXPECT_EQ(Hae_Dialogikaynnistin(40489), nullptr);
}

TEST(Dialogikaynnistimet, ParametersFollowTheCommand) {
  struct Tapaus {
    WORD komento;
    Dialogiparametri parametri;
  };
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
    ASSERT_NE(rivi, nullptr) << t.komento;
    EXPECT_EQ(rivi->parametri, t.parametri) << t.komento;
    erityiset.insert(t.komento);
  }
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    if (erityiset.count(dialogikaynnistimet[i].komento) == 0) {
      EXPECT_EQ(dialogikaynnistimet[i].parametri, Dialogiparametri::Nolla) << dialogikaynnistimet[i].komento;
    }
  }
}

TEST(Dialogikaynnistimet, LastClassUsedIsKeptWithinTheClasses) {
  struct Tapaus {
    int sarja, sarjoja, ensimmainen, viimeinen, odotettu;
  };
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
  // that exists is closed at once by a script, so nothing waits for input.
  Rekisteroi_Resurssit();
  pftest::ClearDialogScripts();
  std::vector<std::string> avatut;
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    std::string nimi = dialogikaynnistimet[i].malli;
    pftest::OnDialog(nimi, [&avatut, nimi](HWND dialogi) {
      avatut.push_back(nimi);
      EndDialog(dialogi, 0);
    });
  }
  // A missing template gives -1 from the dialog; the launcher still returns 0.
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    const Dialogikaynnistin& rivi = dialogikaynnistimet[i];
    const std::size_t ennen = avatut.size();
    EXPECT_EQ(rivi.kasittelija(nullptr, rivi.komento, rivi.komento, 0), 0) << rivi.komento;
    ASSERT_LE(avatut.size(), ennen + 1) << rivi.komento;
    if (avatut.size() > ennen) {
      EXPECT_EQ(avatut.back(), rivi.malli) << rivi.komento;
    }
  }
  pftest::ClearDialogScripts();
  // Most templates belong to subsystems not built yet: those launchers met a missing one.
  EXPECT_LT(avatut.size(), static_cast<std::size_t>(dialogikaynnistimia));
}

TEST(Dialogikaynnistimet, HandlersWithSeveralTemplatesChooseByCommand) {
  const char* mallit[] = {"PELVO_KORJAUS",           "KAMMI_KORJAUS",          "YLEISURHEILU_HEITOT",
                          "YLEISURHEILU_VAAKAHYPYT", "YLEISURHEILU_RIMAHYPYT", "YLEISURHEILU_JUOKSUT",
                          "SARJAHOITO"};
  // Stand-in templates for this test only: a later test must meet the
  // program's own templates (or none), so they go when the test ends.
  struct Pohjat {
    std::vector<DlgTemplate> rivit;
    ~Pohjat() {
      for (const DlgTemplate& pohja : rivit) UnregisterDialogTemplate(&pohja);
      pftest::ClearDialogScripts();
    }
  } pohjat;
  for (const char* malli : mallit) pohjat.rivit.push_back(DlgTemplate{malli, malli, 0, 0, 100, 50, 0, nullptr, 0});
  for (const DlgTemplate& pohja : pohjat.rivit) RegisterDialogTemplate(&pohja);

  struct Tapaus {
    Komentokasittelija kasittelija;
    WORD komento;
    const char* malli;  // nullptr: no dialog
  };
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
    for (const char* malli : mallit) {
      std::string nimi = malli;
      pftest::OnDialog(nimi, [&avatut, nimi](HWND dialogi) {
        avatut.push_back(nimi);
        EndDialog(dialogi, 0);
      });
    }
    EXPECT_EQ(t.kasittelija(nullptr, t.komento, t.komento, 0), 0) << t.komento;
    pftest::ClearDialogScripts();
    std::vector<std::string> odotetut;
    if (t.malli != nullptr) odotetut.push_back(t.malli);
    EXPECT_EQ(avatut, odotetut) << t.komento;
  }
}
