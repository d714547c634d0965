#include "classes/sarjan_ominaisuudet.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "classes/kommentit.h"
#include "classes/sarjan_sivut.h"
#include "classes/sarjan_tunnussivu.h"
#include "classes/sarjataulukko.h"
#include "racedata/yhteiset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/lajialustus.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"

Ominaisuustila ominaisuustila;

namespace {

constexpr std::uint16_t LOPPUMERKKI = 65535;

// Field numbers of the class record in record messages.
enum : std::uint16_t {
  KENTTA_HYROXPHASE = 47,
  KENTTA_RACEDATE = 50,
  KENTTA_CLUNIQID = 49,
  KENTTA_BESTSEQFIELDS = 51,
  KENTTA_PRECISION = 52,
  KENTTA_SECTOR = 53,
  KENTTA_POINTGROUP = 54,
  KENTTA_RELAYGROUP = 55,
  KENTTA_CODEX = 56,
  KENTTA_SUMCLASS = 58,
  KENTTA_FIELDTRA = 59,
  KENTTA_TEAMSIZE = 60,
  KENTTA_SCHEMA = 61,
  KENTTA_CLASS = 66,
  KENTTA_LEGS = 67,
  KENTTA_CLASSNAME = 69,
  KENTTA_TECHNIQUE = 70,
  KENTTA_DISTANCE = 71,
  KENTTA_FIRSTSTART = 72,
  KENTTA_INTERVAL = 74,
  KENTTA_PARALLEL = 75,
  KENTTA_FEE = 76,
  KENTTA_LATEFEE = 77,
  KENTTA_STARTPLACE = 78,
  KENTTA_STATUS = 79,
  KENTTA_CLASSTRACK = 80,
  KENTTA_BASEPOINTS = 81,
  KENTTA_PENALTYPOINTS = 82,
  KENTTA_PENALTYBASE = 83,
  KENTTA_FASTEST = 84,
  KENTTA_SLOWEST = 85,
  KENTTA_INTERMEDPOINTS = 86,
  KENTTA_CLASSGROUP = 87,
  KENTTA_CRITTIME = 88,
  KENTTA_FIRSTLAPLEN = 89,
  KENTTA_LAPLENGTH = 90,
  KENTTA_LASTLAPLEN = 91,
  KENTTA_TOTALLAPS = 92,
  KENTTA_SPORTTYPE = 93,
  KENTTA_LEGNUMBER = 95,
};

// Compares the bytes at the offsets of two records.
class Vertailu {
 public:
  Vertailu(const Sarja& uusi, const Sarja& vanha)
      : uusi_(reinterpret_cast<const unsigned char*>(&uusi)), vanha_(reinterpret_cast<const unsigned char*>(&vanha)) {}
  bool Eroaa(std::size_t siirto, std::size_t pituus) const {
    return std::memcmp(uusi_ + siirto, vanha_ + siirto, pituus) != 0;
  }

 private:
  const unsigned char* uusi_;
  const unsigned char* vanha_;
};

#define EROAA(kentta) v.Eroaa(offsetof(Sarja, kentta), sizeof(Sarja::kentta))

struct Sivu {
  const char* pohja;
  const char* otsikko;
  DLGPROC proseduuri;
};
const Sivu sivut[OMINAISUUSSIVUJA] = {
    {TUNNUSSIVUN_POHJA, "Tunnus", DlgSarjanNimiTiedot},
    {"SARJAN_HIENOSAATO", "Lajipiirteet", DlgSarjanHienosaato},
    {"SARJAN_MAKSU_TIEDOT", "Kilpailumaksut", DlgSarjanMaksuTiedot},
    {"SARJAN_VIESTI_TIEDOT", "Viesti", DlgSarjanViestiTiedot},
    {"SARJAN_VALIAJAT", "Väliajat", DlgSarjanValiajat},
    {"SARJAN_AMMUNTA", "Sakot", DlgSarjanAmmunta},
    {"SARJAN_RATA", "Rata/reitti", DlgSarjanRata},
    {"SARJAN_LAHTOAJAT", "Sarjan lähtöajat", DlgSarjanLahtoajat},
    {"SARJAN_KIERROSLASKENTA", "Kierrokset", DlgSarjanKierroslaskenta},
    {"SARJAN_HH", "Hirvenhiihto", DlgSarjanHh},
    {"SARJAN_PISTEET", "Yhteistulos", DlgSarjanPisteet},
    {"SARJAN_NOSTOT", "Kenttälajit", DlgSarjanNostot},
};

void Sulje_Arkin_Tila() {
  if (ominaisuustila.kirjasin != nullptr) DeleteObject(ominaisuustila.kirjasin);
  ominaisuustila.kirjasin = nullptr;
  ominaisuustila.tunnussivu = nullptr;
  ominaisuustila.valiaikasivu = nullptr;
}

// Undoes the sheet. A class moved in the display order first goes back to its
// place, so that the classes it pushed aside return to theirs as well.
void Palauta_Kopio(int sarja, const Sarja& kopio) {
  if (sarja >= 1 && sarjat[sarja].Seqno >= 1 && kopio.Seqno >= 1 && sarjat[sarja].Seqno != kopio.Seqno)
    Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(sarja), kopio.Seqno);
  // The split points were changed and sent to the other PCs at once; the
  // copy's table may already be freed.
  Valiaikapiste* const valiajat = sarjat[sarja].IntermedTable;
  const std::uint8_t valiaikoja = sarjat[sarja].Intermedpoints;
  std::memcpy(&sarjat[sarja], &kopio, sizeof kopio);
  sarjat[sarja].IntermedTable = valiajat;
  sarjat[sarja].Intermedpoints = valiaikoja;
}

}  // namespace

int Muuttuneet_Kentat(int sarja, const void* kopio, std::uint16_t* kentat) {
  int n = 0;
  kentat[0] = LOPPUMERKKI;
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat || kopio == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  const Sarja& vanha = *static_cast<const Sarja*>(kopio);
  const Vertailu v(s, vanha);
  auto lisaa = [&](std::uint16_t kentta) { kentat[n++] = kentta; };

  if (EROAA(Class)) lisaa(KENTTA_CLASS);
  if (sarja == 0) lisaa(KENTTA_CLUNIQID);  // the receiver's header learns the number of classes
  if (EROAA(Classname)) lisaa(KENTTA_CLASSNAME);
  if (EROAA(Teamsize)) lisaa(KENTTA_TEAMSIZE);
  if (EROAA(Legs)) lisaa(KENTTA_LEGS);
  if (v.Eroaa(offsetof(Sarja, Technique), 3)) lisaa(KENTTA_TECHNIQUE);
  if (EROAA(Distance)) lisaa(KENTTA_DISTANCE);
  if (EROAA(Firststart)) lisaa(KENTTA_FIRSTSTART);
  if (EROAA(Interval)) lisaa(KENTTA_INTERVAL);
  if (EROAA(Parallel)) lisaa(KENTTA_PARALLEL);
  if (EROAA(Fee)) lisaa(KENTTA_FEE);
  if (EROAA(LateFee)) lisaa(KENTTA_LATEFEE);
  if (EROAA(Startplace)) lisaa(KENTTA_STARTPLACE);

  if (EROAA(BestSeqFields_First) || EROAA(BestSeqFields_Second)) lisaa(KENTTA_BESTSEQFIELDS);
  if (EROAA(LiputA) || EROAA(LiputB) || EROAA(LiputC) || EROAA(LiputD)) lisaa(KENTTA_STATUS);
  if (EROAA(Sporttype_Family) || EROAA(Sporttype_Discipline)) lisaa(KENTTA_SPORTTYPE);
  if (EROAA(ClassTrack)) lisaa(KENTTA_CLASSTRACK);

  switch (s.Sporttype_Family) {
    case LAJI_HIIHTO:
      if (v.Eroaa(216, 2)) lisaa(KENTTA_CODEX);
      if (v.Eroaa(224, 2) || v.Eroaa(226, 2)) lisaa(KENTTA_SCHEMA);
      break;
    case LAJI_AIKA_JA_SAKOT:
      if (v.Eroaa(226, 2)) lisaa(KENTTA_PENALTYPOINTS);
      if (v.Eroaa(228, 2)) lisaa(KENTTA_PENALTYBASE);
      break;
    case LAJI_HIRVENHIIHTO:
      if (v.Eroaa(210, 2)) lisaa(KENTTA_BASEPOINTS);
      break;
    case LAJI_YLEISURHEILU:
      if (v.Eroaa(224, 2) || v.Eroaa(226, 2) || v.Eroaa(228, 1)) lisaa(KENTTA_FIELDTRA);
      break;
    case LAJI_HYROX:
      if (v.Eroaa(208, 2)) lisaa(KENTTA_HYROXPHASE);
      break;
    default:
      break;
  }

  if (EROAA(ClassFastetsTime)) lisaa(KENTTA_FASTEST);
  if (EROAA(ClassSlowestTime)) lisaa(KENTTA_SLOWEST);
  if (EROAA(Intermedpoints)) lisaa(KENTTA_INTERMEDPOINTS);
  if (EROAA(ClassGroup)) lisaa(KENTTA_CLASSGROUP);
  if (EROAA(CritTime)) lisaa(KENTTA_CRITTIME);
  if (EROAA(RelayGroup)) lisaa(KENTTA_RELAYGROUP);
  if (EROAA(PointGroup)) lisaa(KENTTA_POINTGROUP);
  if (EROAA(SumClass)) lisaa(KENTTA_SUMCLASS);
  if (EROAA(Legnumber)) lisaa(KENTTA_LEGNUMBER);
  if (EROAA(FirstLapLen)) lisaa(KENTTA_FIRSTLAPLEN);
  if (EROAA(LapLength)) lisaa(KENTTA_LAPLENGTH);
  if (EROAA(LastLapLen)) lisaa(KENTTA_LASTLAPLEN);
  if (EROAA(TotalLaps)) lisaa(KENTTA_TOTALLAPS);
  if (EROAA(Sector)) lisaa(KENTTA_SECTOR);
  if (EROAA(Precision)) lisaa(KENTTA_PRECISION);
  if (EROAA(Racedate_Year) || EROAA(Racedate_Month) || EROAA(Racedate_Day)) lisaa(KENTTA_RACEDATE);
  kentat[n] = LOPPUMERKKI;
  return n;
}

#undef EROAA

std::uint16_t Sarjan_Ominaisuudet(HWND omistaja, std::int16_t sarja, std::uint8_t uusi_sarja) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  ominaisuustila.sarja = sarja;
  ominaisuustila.tunnussivu = nullptr;
  ominaisuustila.valiaikasivu = nullptr;
  ominaisuustila.kirjasin = Luo_Tasavali_Kirjasin(12, 0, 400, "MS Shell Dlg");

  char otsikko[128];
  const int pituus = Sarjan_Listateksti(sarja, otsikko);
  std::snprintf(otsikko + pituus, sizeof otsikko - static_cast<std::size_t>(pituus), "%sInfo", pituus > 0 ? " " : "");

  Sarja kopio;
  std::memcpy(&kopio, &sarjat[sarja], sizeof kopio);

  PROPSHEETPAGE sivulista[OMINAISUUSSIVUJA];
  for (int i = 0; i < OMINAISUUSSIVUJA; ++i) {
    PROPSHEETPAGE& p = sivulista[i];
    p = PROPSHEETPAGE{};
    p.dwSize = sizeof p;
    p.dwFlags = PSP_USETITLE;
    p.hInstance = instanssi;
    p.pszTemplate = sivut[i].pohja;
    p.pszTitle = sivut[i].otsikko;
    p.pfnDlgProc = sivut[i].proseduuri;
    p.lParam = uusi_sarja;
  }
  PROPSHEETHEADER otsake{};
  otsake.dwSize = sizeof otsake;
  otsake.dwFlags = PSH_PROPSHEETPAGE;
  otsake.hwndParent = omistaja;
  otsake.hInstance = instanssi;
  otsake.pszCaption = otsikko;
  otsake.nPages = OMINAISUUSSIVUJA;
  otsake.nStartPage = static_cast<UINT>(ominaisuustila.aloitussivu);
  otsake.ppsp = sivulista;

  const INT_PTR tulos = PropertySheet(&otsake);
  Sulje_Arkin_Tila();
  if (tulos <= 0) {
    Palauta_Kopio(sarja, kopio);
    ominaisuustila.sarja = -1;
    return 0;
  }

  Numeroi_Sarjajarjestys();
  std::uint16_t vastaus = static_cast<std::uint16_t>(sarja);
  if (uusi_sarja) {
    if (tietueiden_jako) Laheta_Sarja_Lisays(sarja);
  } else {
    const Sarja& s = sarjat[sarja];
    if (sarja != 0 && s.Sporttype_Family != kopio.Sporttype_Family && kopio.Sporttype_Family != 0 &&
        s.Athletes > 0 &&
        MessageBox(omistaja, "Sarjassa on jo urheilijoita, ongelmia luvassa", "Perutaanko lajin vaihtaminen",
                   MB_YESNO) == IDYES) {
      Palauta_Kopio(sarja, kopio);
      ominaisuustila.sarja = -1;
      return 0;
    }
    std::uint16_t kentat[64];
    if (Muuttuneet_Kentat(sarja, &kopio, kentat) > 0) {
      char vanha_koodi[sizeof kopio.Class + 1];
      std::memcpy(vanha_koodi, kopio.Class, sizeof kopio.Class);
      vanha_koodi[sizeof kopio.Class] = '\0';
      if (tietueiden_jako) Laheta_Sarja_Muutos(sarja, kentat, vanha_koodi);
      if (std::memcmp(s.Class, kopio.Class, sizeof kopio.Class) != 0) Siirra_Sarjan_Kommentit(sarja, vanha_koodi);
    }
    if (sarja == 0) vastaus = 1;
  }
  ominaisuustila.sarja = -1;
  return vastaus;
}

int Nayta_Ominaisuusvalikko(HWND dialogi, int x, int y) {
  POINT piste{x, y};
  ScreenToClient(dialogi, &piste);
  RECT alue{};
  GetClientRect(dialogi, &alue);
  if (piste.x < alue.left || piste.x >= alue.right || piste.y < alue.top || piste.y >= alue.bottom) return 0;
  HMENU valikko = LoadMenu(instanssi, "Ominaisuudet");
  if (valikko == nullptr) return 1;
  TrackPopupMenu(GetSubMenu(valikko, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, dialogi, nullptr);
  DestroyMenu(valikko);
  return 1;
}

int Siirra_Sarjan_Jarjestykseen(std::int16_t sarja, std::int16_t uusi) {
  if (sarjat == nullptr || sarja < 1 || sarja >= MaximiSarjat) return 0;
  const int maara = Sarjojen_Maara() < MaximiSarjat ? Sarjojen_Maara() : MaximiSarjat - 1;
  const int vanha = sarjat[sarja].Seqno;
  if (uusi < 1 || uusi > Sarjojen_Maara()) return vanha;
  if (uusi == vanha) return uusi;
  for (int i = 1; i <= maara; ++i) {
    Sarja& s = sarjat[i];
    if (s.Seqno < 1) continue;
    if (i == sarja) {
      s.Seqno = uusi;
      ++muutoslaskuri;
    } else if (uusi < vanha && s.Seqno >= uusi && s.Seqno <= vanha) {
      ++s.Seqno;
      ++muutoslaskuri;
    } else if (uusi > vanha && s.Seqno >= vanha && s.Seqno <= uusi) {
      if (s.Seqno >= 2) --s.Seqno;
      ++muutoslaskuri;
    }
  }
  return uusi;
}

int Tarjoa_Lajin_Vaihto(HWND sivu, const char* otsikko, int laji, int alalaji) {
  const int sarja = ominaisuustila.sarja;
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  if (MessageBox(sivu, "Vaihdetaanko", otsikko, MB_YESNO) == IDYES) {
    sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    Alusta_Sarja_Lajille(sarja, laji);
    ++muutoslaskuri;
    return 1;
  }
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  PropSheet_PressButton(GetParent(sivu), PSBTN_FINISH);
  return 0;
}
