/*
 * Moves the settings for shooting, penalties, laps, scoring and sprint heats between the ini file
 * and the program's global settings. Three functions load them, each filling its own sections, and
 * one function saves the sections of all three, so they should all have run before a save or the
 * file gets values that were not read from it. Numbers are narrowed and limited while loading, and
 * the save writes what memory holds. In the sprint part the order of reading matters, because FIS
 * and Jatkoon steer how later keys are taken.
 */
#include "frame/lajiasetukset.h"

#include <cstring>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/tekstikentat.h"

namespace {

// Loading and saving share these section names. Changing one means that values already in a user's
// file are no longer found, and the defaults take over.
constexpr const char* AMMUNTA = "AMMUNTA";
constexpr const char* SAKOT = "Sakot";
constexpr const char* KIERROS = "Kierros";
constexpr const char* HYROX = "hyrox";
constexpr const char* PISTEET = "Pisteet";
constexpr const char* SPRINT = "Sprint";

// Thirty numbers, 30 for the first place down to 1 for the thirtieth. Places after the thirtieth
// stay at zero from the clearing in Lue_Numerolista.
constexpr const char* JAKO_OLETUS = "30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1";
constexpr const char* QUARTER_AVAIMET[5] = {"QUARTER_1", "QUARTER_2", "QUARTER_3", "QUARTER_4", "QUARTER_5"};
// The five default lists share out the numbers 1 to 30, six to a list and each number once. Every
// list adds up to 93, for example 1+10+11+20+21+30, which keeps them even; an edit should keep
// both properties.
constexpr const char* QUARTER_OLETUKSET[5] = {"1,10,11,20,21,30", "4,7,14,17,24,27", "5,6,15,16,25,26",
                                              "2,9,12,19,22,29", "3,8,13,18,23,28"};

// The number is narrowed without a range check: only the low 16 bits stay, so 65537 becomes 1.
// Limits applied by the caller see the narrowed value.
std::int16_t Luku16(const char* osio, const char* avain, int oletus) {
  return static_cast<std::int16_t>(Lue_Asetusluku(osio, avain, oletus));
}

std::uint8_t Luku8(const char* osio, const char* avain, int oletus) {
  return static_cast<std::uint8_t>(Lue_Asetusluku(osio, avain, oletus));
}

// A list of numbers into the table: the table is cleared first, so that a
// shorter list leaves no old places behind.
void Lue_Numerolista(const char* osio, const char* avain, const char* oletus, std::uint8_t* tavut, int n,
                     int suurin) {
  char teksti[512];
  GetPrivateProfileString(osio, avain, oletus, teksti, sizeof teksti, ini_polku);
  std::memset(tavut, 0, static_cast<std::size_t>(n));
  // The limit passed on is 255 for Jako, the most a byte holds, and Jatkoon for the heat patterns.
  Lue_Numerolista_Tavuihin(teksti, tavut, 0, suurin, n);
}

void Kirjoita_Numerolista(const char* osio, const char* avain, const std::uint8_t* tavut, int n) {
  // Room for 52 numbers of up to three digits, each with a comma, and the end mark. A caller's n
  // must not go above 52.
  char teksti[52 * 4 + 1];
  Tavut_Pilkkulistaksi(teksti, tavut, 0, n);
  Kirjoita_Asetus(osio, avain, teksti);
}

// The patterns follow the chart family.
const char* Kaavioiden_Osio() { return sprinttiasetukset.FIS ? "FIS" : SPRINT; }

}  // namespace

void Lue_Ammunta_Kierros_Hyrox() {
  Ammuntaasetukset& a = ammuntaasetukset;
  a.Sakkokierros = Luku16(AMMUNTA, "Sakkokierros", 200);
  a.Sakko = Luku16(AMMUNTA, "Sakko", 60);
  a.Sakko_max = Luku16(AMMUNTA, "Sakko_max", 5);
  a.Sakko_paikat = Luku16(AMMUNTA, "Sakko_paikat", 4);
  a.Laukaus_max = Luku16(AMMUNTA, "Laukaus_max", 5);
  // The file holds a thousandth of the value in memory: 30 goes in as 30000. The product is formed
  // in 64 bits, since 3000000 from the file would already give 3000000000, too much for 32 bits,
  // before Rajaa_Aikaan sees it.
  a.Viive = Rajaa_Aikaan(Lue_Asetusluku(AMMUNTA, "Viive", 30) * 1000LL);

  Kierrosasetukset& k = kierrosasetukset;
  onoff = Luku8(KIERROS, "onoff", 0);
  k.Matka = Lue_Asetusluku(KIERROS, "Matka", 5000);
  k.Kierrospituus = Lue_Asetusluku(KIERROS, "Kierrospituus", 400);
  k.Ekanpituus = Lue_Asetusluku(KIERROS, "Ekanpituus", 400);
  k.Viimeisenpituus = Lue_Asetusluku(KIERROS, "Viimeisenpituus", 400);
  k.Lukumaara = Lue_Asetusluku(KIERROS, "Lukumaara", 13);
  k.Kisamuoto = Lue_Asetusluku(KIERROS, "Kisamuoto", 0);
  // The file holds ms, as the page stores them.
  k.Nopeinaika = Lue_Asetusluku(KIERROS, "Nopeinaika", 50000);
  k.Hitain = Lue_Asetusluku(KIERROS, "Hitain", 120000);
  k.Loppuaika = Luku8(KIERROS, "Loppuaika", 1);
  k.Tulostusmuoto = Luku8(KIERROS, "Tulostusmuoto", 1);
  k.Unitonoff = Luku8(KIERROS, "Unitonoff", 0);
  k.Nayttomaara = Lue_Asetusluku(KIERROS, "Nayttomaara", 4);
  // Held within 2 to 8, so a 0 in the file gives 2 and a 20 gives 8.
  if (k.Nayttomaara < 2) k.Nayttomaara = 2;
  if (k.Nayttomaara > 8) k.Nayttomaara = 8;
  Lue_Asetuskanavat(KIERROS, "Portti", "", Kierros_Portti, sizeof Kierros_Portti);
  Lapsreader = Luku8(KIERROS, "Lapsreader", 0);
  k.Workout_finish = Luku8(KIERROS, "Workout_finish", 0);

  Lue_Asetuskanavat(HYROX, "StartChannels", "", StartChannels, sizeof StartChannels);
  Lue_Asetuskanavat(HYROX, "StopChannels", "", StopChannels, sizeof StopChannels);
}

void Lue_Sakkoasetukset() {
  Lue_Asetuskanavat(SAKOT, "Portti", "S", Sakot_Portti, sizeof Sakot_Portti);
  Sakkoloki = Lue_Asetusluku(SAKOT, "Sakkoloki", 0) != 0;
  sakkojen_valimerkki[0] = Lue_Asetusmerkki(SAKOT, "VALIMERKKI", "+");
  // The zero after the mark makes the pair usable as a one-character string.
  sakkojen_valimerkki[1] = 0;
}

void Lue_Pisteet_Ja_Sprintti() {
  Pisteasetukset& p = pisteasetukset;
  p.Pistejako = Luku16(PISTEET, "Pistejako", 1);
  Lue_Numerolista(PISTEET, "Jako", JAKO_OLETUS, p.Jako, sizeof p.Jako, 255);
  p.kpl = Luku16(PISTEET, "kpl", 2);
  p.Osanotto = Luku16(PISTEET, "Osanotto", 0);
  p.jaetaan = Lue_Asetusluku(PISTEET, "jaetaan", 0) != 0;
  p.Prosentit = Lue_Asetusluku(PISTEET, "Prosentit", 0) != 0;
  p.Uudetsijat = Lue_Asetusluku(PISTEET, "Uudetsijat", 0) != 0;
  p.SL_prosentti_paras = Luku16(PISTEET, "SL_prosentti_paras", 10);
  p.SL_pisteet_paras = Luku16(PISTEET, "SL_pisteet_paras", 10);
  p.SL_prosentti_keski = Luku16(PISTEET, "SL_prosentti_keski", 50);
  p.SL_pisteet_keski = Luku16(PISTEET, "SL_pisteet_keski", 6);
  p.SL_prosentti_loput = Luku16(PISTEET, "SL_prosentti_loput", 100);
  p.SL_pisteet_loput = Luku16(PISTEET, "SL_pisteet_loput", 3);

  Sprinttiasetukset& s = sprinttiasetukset;
  s.FIS = Lue_Asetusluku(SPRINT, "FIS", 1) != 0;
  // FIS shuts out HSompa: with FIS on, the HSompa key is not even read. FIS therefore has to be
  // loaded first.
  s.HSompa = !s.FIS && Lue_Asetusluku(SPRINT, "HSompa", 0) != 0;
  s.Jatkoon = Luku16(SPRINT, "Jatkoon", 30);
  // Capped before its first use, because the six counts below and the heat patterns take this
  // value as their own upper limit.
  if (s.Jatkoon > 96) s.Jatkoon = 96;
  // The key has the opposite sense of the field: only a 1 in the file turns Uudet_numerot off, and
  // any other number turns it on.
  s.Uudet_numerot = Lue_Asetusluku(SPRINT, "Samatnumerot", 0) != 1 ? 1 : 0;
  s.ERAKESTO = Lue_Asetusaika_Sekunteina(SPRINT, "ERAKESTO", "06:00");
  const char erotin = Lue_Asetusmerkki(SPRINT, "Erotin", "_");
  // Only an underscore or a hyphen is accepted; any other character means no separator and is held
  // as 0.
  s.Erotin = erotin == '_' || erotin == '-' ? erotin : 0;
  GetPrivateProfileString(SPRINT, "HEATS", "QSFX", s.HEATS, sizeof s.HEATS, ini_polku);
  s.ALKUERAT = Luku16(SPRINT, "ALKUERÄT", 5);
  s.OnAlkuerat = Lue_Asetusluku(SPRINT, "OnAlkuerät", 0) != 0;
  // Six or more is kept only with HSompa, so 8 becomes 5 without it. The next line needs both
  // ALKUERAT and OnAlkuerat already read, as a count below one switches the flag off.
  if (s.ALKUERAT >= 6 && !s.HSompa) s.ALKUERAT = 5;
  if (s.ALKUERAT < 1) s.OnAlkuerat = 0;
  s.VALIERAT = Luku16(SPRINT, "VÄLIERÄT", 2);
  // No more go on from a round than the qualification lets through.
  std::int16_t* const maarat[] = {&s.AlkuParhaat, &s.AlkuLucky, &s.Parasta, &s.Ajalla, &s.FIN_Parasta, &s.FIN_Ajalla};
  const char* const avaimet[] = {"AlkuParhaat", "AlkuLucky", "Parasta", "Ajalla", "FIN_Parasta", "FIN_Ajalla"};
  const int oletukset[] = {2, 0, 2, 2, 2, 2};
  // Position i must mean the same field in all three tables. With Jatkoon at 30, a Parasta of 40
  // in the file is stored as 30.
  for (int i = 0; i < 6; ++i) {
    *maarat[i] = Luku16(SPRINT, avaimet[i], oletukset[i]);
    if (*maarat[i] > s.Jatkoon) *maarat[i] = s.Jatkoon;
  }
  s.PS_Finaaliin = Luku16(SPRINT, "PS_Finaaliin", 15);
  s.OmatFinaalit = Lue_Asetusluku(SPRINT, "OmatFinaalit", 1) != 0;
  s.B_finaali = Lue_Asetusluku(SPRINT, "B-finaali", 0) != 0;
  s.Tunnistimet = Lue_Asetusluku(SPRINT, "Tunnistimet", 1) != 0;

  // This has to come after FIS, which picks the section, and after Jatkoon, which is the limit.
  // The two chart families keep separate lists in the file under the same keys.
  for (int kaavio = 0; kaavio < 5; ++kaavio)
    Lue_Numerolista(Kaavioiden_Osio(), QUARTER_AVAIMET[kaavio], QUARTER_OLETUKSET[kaavio], s.QUARTER[kaavio], 8,
                    s.Jatkoon);
}

void Tallenna_Lajiasetukset() {
  const Ammuntaasetukset& a = ammuntaasetukset;
  Kirjoita_Asetusluku(AMMUNTA, "Sakkokierros", a.Sakkokierros);
  Kirjoita_Asetusluku(AMMUNTA, "Sakko", a.Sakko);
  Kirjoita_Asetusluku(AMMUNTA, "Sakko_max", a.Sakko_max);
  Kirjoita_Asetusluku(AMMUNTA, "Sakko_paikat", a.Sakko_paikat);
  Kirjoita_Asetusluku(AMMUNTA, "Laukaus_max", a.Laukaus_max);
  // Whole thousands only: 30500 in memory is written as 30.
  Kirjoita_Asetusluku(AMMUNTA, "Viive", a.Viive / 1000);

  Kirjoita_Asetuskanavat(SAKOT, "Portti", Sakot_Portti, sizeof Sakot_Portti);
  Kirjoita_Asetuslippu(SAKOT, "Sakkoloki", Sakkoloki);
  Kirjoita_Asetusmerkki(SAKOT, "VALIMERKKI", sakkojen_valimerkki[0]);

  const Kierrosasetukset& k = kierrosasetukset;
  Kirjoita_Asetusluku(KIERROS, "onoff", onoff);
  Kirjoita_Asetusluku(KIERROS, "Matka", k.Matka);
  Kirjoita_Asetusluku(KIERROS, "Kierrospituus", k.Kierrospituus);
  Kirjoita_Asetusluku(KIERROS, "Ekanpituus", k.Ekanpituus);
  Kirjoita_Asetusluku(KIERROS, "Viimeisenpituus", k.Viimeisenpituus);
  Kirjoita_Asetusluku(KIERROS, "Lukumaara", k.Lukumaara);
  Kirjoita_Asetusluku(KIERROS, "Kisamuoto", k.Kisamuoto);
  Kirjoita_Asetusluku(KIERROS, "Nopeinaika", k.Nopeinaika);
  Kirjoita_Asetusluku(KIERROS, "Hitain", k.Hitain);
  Kirjoita_Asetusluku(KIERROS, "Loppuaika", k.Loppuaika);
  Kirjoita_Asetusluku(KIERROS, "Tulostusmuoto", k.Tulostusmuoto);
  Kirjoita_Asetusluku(KIERROS, "Unitonoff", k.Unitonoff);
  Kirjoita_Asetusluku(KIERROS, "Nayttomaara", k.Nayttomaara);
  Kirjoita_Asetuskanavat(KIERROS, "Portti", Kierros_Portti, sizeof Kierros_Portti);
  Kirjoita_Asetusluku(KIERROS, "Lapsreader", Lapsreader);
  Kirjoita_Asetusluku(KIERROS, "Workout_finish", k.Workout_finish);
  Kirjoita_Asetuskanavat(HYROX, "StartChannels", StartChannels, sizeof StartChannels);
  Kirjoita_Asetuskanavat(HYROX, "StopChannels", StopChannels, sizeof StopChannels);

  const Pisteasetukset& p = pisteasetukset;
  Kirjoita_Asetusluku(PISTEET, "Pistejako", p.Pistejako);
  Kirjoita_Numerolista(PISTEET, "Jako", p.Jako, sizeof p.Jako);
  Kirjoita_Asetusluku(PISTEET, "kpl", p.kpl);
  Kirjoita_Asetusluku(PISTEET, "Osanotto", p.Osanotto);
  Kirjoita_Asetuslippu(PISTEET, "jaetaan", p.jaetaan != 0);
  Kirjoita_Asetuslippu(PISTEET, "Prosentit", p.Prosentit != 0);
  Kirjoita_Asetuslippu(PISTEET, "Uudetsijat", p.Uudetsijat != 0);
  Kirjoita_Asetusluku(PISTEET, "SL_prosentti_paras", p.SL_prosentti_paras);
  Kirjoita_Asetusluku(PISTEET, "SL_pisteet_paras", p.SL_pisteet_paras);
  Kirjoita_Asetusluku(PISTEET, "SL_prosentti_keski", p.SL_prosentti_keski);
  Kirjoita_Asetusluku(PISTEET, "SL_pisteet_keski", p.SL_pisteet_keski);
  Kirjoita_Asetusluku(PISTEET, "SL_prosentti_loput", p.SL_prosentti_loput);
  Kirjoita_Asetusluku(PISTEET, "SL_pisteet_loput", p.SL_pisteet_loput);

  Sprinttiasetukset& s = sprinttiasetukset;
  // Saving changes memory here, which is why s is not const. It keeps the rule of the loading,
  // that HSompa is off whenever FIS is on, also after the values were changed in between.
  if (s.FIS) s.HSompa = 0;
  Kirjoita_Asetuslippu(SPRINT, "FIS", s.FIS);
  Kirjoita_Asetuslippu(SPRINT, "HSompa", s.HSompa);
  Kirjoita_Asetusluku(SPRINT, "Jatkoon", s.Jatkoon);
  Kirjoita_Asetusluku(SPRINT, "Samatnumerot", s.Uudet_numerot ? 0 : 1);
  Kirjoita_Asetusaika(SPRINT, "ERAKESTO", s.ERAKESTO, '=');
  // No separator is written as the character '0', which the loading does not accept and so turns
  // back into 0.
  Kirjoita_Asetusmerkki(SPRINT, "Erotin", s.Erotin ? s.Erotin : '0');
  // The copy is one zero byte longer than the field, so the text ends even when the field is
  // filled to its last byte.
  char heats[sizeof s.HEATS + 1] = {};
  std::memcpy(heats, s.HEATS, sizeof s.HEATS);
  Kirjoita_Asetus(SPRINT, "HEATS", heats);
  Kirjoita_Asetusluku(SPRINT, "ALKUERÄT", s.ALKUERAT);
  Kirjoita_Asetuslippu(SPRINT, "OnAlkuerät", s.OnAlkuerat);
  Kirjoita_Asetusluku(SPRINT, "VÄLIERÄT", s.VALIERAT);
  Kirjoita_Asetusluku(SPRINT, "AlkuParhaat", s.AlkuParhaat);
  Kirjoita_Asetusluku(SPRINT, "AlkuLucky", s.AlkuLucky);
  Kirjoita_Asetusluku(SPRINT, "Parasta", s.Parasta);
  Kirjoita_Asetusluku(SPRINT, "Ajalla", s.Ajalla);
  Kirjoita_Asetusluku(SPRINT, "FIN_Parasta", s.FIN_Parasta);
  Kirjoita_Asetusluku(SPRINT, "FIN_Ajalla", s.FIN_Ajalla);
  Kirjoita_Asetusluku(SPRINT, "PS_Finaaliin", s.PS_Finaaliin);
  Kirjoita_Asetuslippu(SPRINT, "OmatFinaalit", s.OmatFinaalit);
  Kirjoita_Asetuslippu(SPRINT, "B-finaali", s.B_finaali);
  // Only the first six places of a heat are written.
  for (int kaavio = 0; kaavio < 5; ++kaavio)
    Kirjoita_Numerolista(Kaavioiden_Osio(), QUARTER_AVAIMET[kaavio], s.QUARTER[kaavio], 6);
}
