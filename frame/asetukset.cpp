/*
 * Moves the general settings between the ini file and memory: Lue_Asetukset fills global variables
 * and the device record oletuslaite, and Tallenna_Asetukset writes them back under the same
 * sections and keys. The two must stay in step, because scaling, shifted positions and flag bits
 * applied on loading are undone on saving. Small helpers in the unnamed namespace settle how a
 * number becomes a flag, a limited time or a key code. Nayta_Kanavan_Kaytto stands apart: it
 * touches no file, but reads the loaded channel lists and the classes' split points to describe
 * one channel on a dialog page.
 */
#include "frame/asetukset.h"

#include <cstdio>
#include <cstring>

#include "frame/ajastin.h"
#include "frame/lajiasetukset.h"
#include "frame/listaasetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "splits/valiaikapisteet.h"
#include "timing/isokello.h"

namespace {

// Sections and keys as the file spells them.
constexpr const char* OLETUS = "Oletus";
constexpr const char* MAALI = "Maali";
// The umlauts are part of the name that is looked up: with plain letters the profile functions
// would read and write a different section. The same holds for the keys with umlauts further down.
constexpr const char* LAHTO = "Lähtö";
constexpr const char* VALOKENNO = "Valokenno";
constexpr const char* VALIAIKA = "Väliaika";
constexpr const char* VALIAIKAKOHTA = "Väliaikakohta";
constexpr const char* TUNNISTEET = "Tunnisteet";
constexpr const char* TULOSTUS = "Tulostus";
constexpr const char* SEURAT = "Seurat";

int Luku(const char* osio, const char* avain, int oletus) { return Lue_Asetusluku(osio, avain, oletus); }

// A number of seconds (or tenths) held as a time in ms: an operator's huge value is held at the largest time
// instead of wrapping.
std::int32_t Luku_Kertaa(const char* osio, const char* avain, int oletus, int kerroin) {
  // The product is formed in 64 bits before it is limited. An entry of 3000000 with factor 1000
  // gives 3000000000, which is over the 32-bit maximum of 2147483647 and would overflow in int
  // before Rajaa_Aikaan saw it.
  return Rajaa_Aikaan(static_cast<long long>(Luku(osio, avain, oletus)) * kerroin);
}

// A flag on when its lowest bit is 1.
unsigned char Lippu(const char* osio, const char* avain, int oletus) {
  // Differs from Lippu_Ei_Nolla for even numbers: 2 is off here but on there. Swapping one helper
  // for the other changes how existing files are read.
  return static_cast<unsigned char>(Luku(osio, avain, oletus) & 1);
}

// A flag on when its number is not zero.
unsigned char Lippu_Ei_Nolla(const char* osio, const char* avain, int oletus) {
  return Luku(osio, avain, oletus) != 0 ? 1 : 0;
}

std::int32_t Aika_Tuhannesosina(const char* osio, const char* avain, const char* oletus) {
  char puskuri[64];
  // The default goes through the same parser as a value from the file, so it must be written in
  // the same time format. The call cuts longer text to 63 characters plus the terminator.
  GetPrivateProfileString(osio, avain, oletus, puskuri, sizeof puskuri, ini_polku);
  return Lue_Aika_Tekstista(puskuri, '@');
}

// A keypad key code, or the default for anything else.
std::int16_t Numeronappain(const char* avain, int oletus) {
  std::int16_t arvo = static_cast<std::int16_t>(Luku(OLETUS, avain, oletus));
  // Zero is accepted as a value of its own and is not replaced by the default. Both callers pass
  // defaults from this same set (107 and 109), so the result stays inside it.
  if (arvo == 0 || arvo == 106 || arvo == 107 || arvo == 109 || arvo == 111) return arvo;
  return static_cast<std::int16_t>(oletus);
}

// ---- Writing ------------------------------------------------------------------------

void Kirjoita_Tarkkuus(const char* osio, const char* avain, char tarkkuus) {
  // The file holds the precision as a number, not as the internal character, because loading turns
  // it back with Tarkkuus_Luvusta.
  Kirjoita_Asetusluku(osio, avain, Tarkkuuden_Luku(tarkkuus));
}

}  // namespace

// ---- Loading ---------------------------------------------------------------------------

int Lue_Asetukset() {
  // A reference, so the assignments below change the shared oletuslaite directly. Loading is more
  // than reading: it also resets the change counters and may send a command to the main window.
  Laiteasetukset& laite = oletuslaite;

  // Class for unknown bibs; the start of the print settings.
  Autolisays = static_cast<std::int16_t>(Luku(MAALI, "Autolisäys", -1));
  autokopiot = static_cast<std::int16_t>(Luku(TULOSTUS, "autokopiot", 0));
  Lue_Tulostuksen_Alkuasetukset();

  // Sounds; the change counters start over.
  Piip = static_cast<std::int16_t>(Luku(OLETUS, "Piip", 550));
  // Catches numbers too large for 16 signed bits as well as low ones: 40000 turns into -25536 in
  // the cast and falls back to 550.
  if (Piip < 100) Piip = 550;
  Beep_taajuus = static_cast<std::uint16_t>(Luku(OLETUS, "Beep", 770));
  if (Beep_taajuus < 100) Beep_taajuus = 770;
  Piip_kesto = static_cast<std::int16_t>(Luku(OLETUS, "Piip_kesto", 600));
  Beep_kesto = static_cast<std::int16_t>(Luku(OLETUS, "Beep_kesto", 500));
  Unohda_Sarjojen_Jarjestykset();  // kept class orders compare against the counter
  // Must come after the kept orders are forgotten: the restarted counter will pass through old
  // values again, and an order stamped with 7 would look current when the count got back to 7.
  muutoslaskuri = 0;
  valitalletettu_laskuri = 0;
  viimeisin_autotalletus = 0;
  Varanumerot = static_cast<std::int16_t>(Luku(OLETUS, "Varanumerot", 2));

  // The precision chain: each key defaults to the number of the one before.
  int luku = Luku(MAALI, "Tarkkuus", 10);
  Tarkkuus = Tarkkuus_Luvusta(luku);
  // luku carries the number as read, not the converted character, so the order of these reads
  // matters. With only Seurantatarkkuus=1 in the file, Tarkkuus is made from 10 while the three
  // precisions after Seurantatarkkuus are made from 1.
  luku = Luku(MAALI, "Seurantatarkkuus", luku);
  Seurantatarkkuus = Tarkkuus_Luvusta(luku);
  luku = Luku(MAALI, "Vasensaraketarkkuus", luku);
  Vasensaraketarkkuus = Tarkkuus_Luvusta(luku, true);
  luku = Luku(MAALI, "Tulostustarkkuus", luku);
  Maali_Tulostustarkkuus = Tarkkuus_Luvusta(luku);
  luku = Luku(SEURAT, "Tulostustarkkuus", luku);
  Seurat_Tulostustarkkuus = Tarkkuus_Luvusta(luku);

  Tunnistinetunollat = Lippu(OLETUS, "Tunnistinetunollat", 1);
  FotoFinish = Luku(OLETUS, "FotoFinish", 0);
  Talletus = Luku(MAALI, "Talletus", 10);
  Juokseva_laskuri = Lippu_Ei_Nolla(OLETUS, "Juokseva_laskuri", 0);
  Vekkien_siivous = Lippu_Ei_Nolla(OLETUS, "Vekkien_siivous", 1);
  Parhaat_ajat = Lippu_Ei_Nolla(OLETUS, "Parhaat_ajat", 0);
  Haku_Startanneista = Lippu_Ei_Nolla(OLETUS, "Haku_Startanneista", 0);

  // The start gate and the keypad.
  Lahto_Portti = Lue_Asetusmerkki(LAHTO, "Portti", "D");
  // The file counts this limit in tenths of a second, so 30 becomes 3000 ms, while Tarkistusraja
  // below is in seconds and its 30 becomes 30000 ms. Saving divides by the same factors.
  Fisraja = Luku_Kertaa(LAHTO, "Fisraja", 30, 100);
  Tarkistusraja = Luku_Kertaa(LAHTO, "Tarkistusraja", 30, 1000);
  Numeroaika = Lippu(OLETUS, "Numeroaika", 0);
  Apu_F1 = Numeronappain("Apu_F1", 107);
  Apu_F4 = Numeronappain("Apu_F4", 109);
  Autokuittaus = Lippu(LAHTO, "Autokuittaus", 1);
  Autopois = Lippu(LAHTO, "Autopois", 0);

  Lue_Ammunta_Kierros_Hyrox();

  // Start lanes and the follow displays.
  Piilokuittaus = Lippu(LAHTO, "Piilokuittaus", 1);
  luku = Luku(LAHTO, "Karsinat", 5);
  // The value is limited before it is narrowed to a byte: 256 would otherwise wrap to 0. Anything
  // above 255 becomes 250, while 255 itself is kept.
  Karsinat = static_cast<std::uint8_t>(luku > 255 ? 250 : luku);
  Ratoja = static_cast<std::uint8_t>(Luku(LAHTO, "Ratoja", 8));
  Lahto_Seuranta = Luku(LAHTO, "Seuranta", 2);
  Lahto_Odotus = Luku(LAHTO, "Odotus", 150);
  Maali_Seuranta = Luku(MAALI, "Seuranta", 2);
  maalilista = Lippu_Ei_Nolla(OLETUS, "maalilista", 0);
  // Runs on each load that finds the flag on, not just at start-up, and needs maalilista read
  // first.
  if (maalilista) Alusta_Maalijono();
  maalinaytto_min = Luku_Kertaa(MAALI, "maalinaytto_min", 4, 1000);
  maalinaytto_max = Luku_Kertaa(MAALI, "maalinaytto_max", 10, 1000);
  nayton_tunnus = Lue_Asetusmerkki(MAALI, "nayton_tunnus", "A");
  Maali_Parhaat = Luku(MAALI, "Parhaat", 15);
  Valiaika_Parhaat = Luku(VALIAIKA, "Parhaat", 10);
  maaliseura = Lippu_Ei_Nolla(OLETUS, "maaliseura", 1);
  maalierittely = Lippu_Ei_Nolla(OLETUS, "maalierittely", 0);
  valiseura = Lippu_Ei_Nolla(OLETUS, "valiseura", 1);
  refaika = Lippu_Ei_Nolla(OLETUS, "refaika", 0);
  luku = Luku(OLETUS, "ennuste", 0);
  // Folds the number into 0, 1 or 2: everything other than 0 and 1, negative numbers included,
  // counts as 2.
  ennuste = luku == 0 ? 0 : luku == 1 ? 1 : 2;

  // Channels.
  Lue_Asetuskanavat(MAALI, "Portti", "N1", Maali_Portti, sizeof Maali_Portti, true);
  Lue_Asetuskanavat(VALOKENNO, "Portti", "1", Valokenno_Portti, sizeof Valokenno_Portti, true);
  Autosovitus = Lippu_Ei_Nolla(VALOKENNO, "Autosovitus", 0);
  // [Aikarivi] Uusin is read with the time lines' layout (Lue_Aikarivin_Asetukset).
  Ennen = Luku(VALOKENNO, "Ennen", 2000);
  Jalkeen = Luku(VALOKENNO, "Jalkeen", -500);
  Lue_Asetuskanavat(VALIAIKAKOHTA, "Portti", "V", Valiaikakohta_Portti, sizeof Valiaikakohta_Portti);
  Lue_Asetuskanavat(OLETUS, "Pilveen", "", Pilveen, sizeof Pilveen);
  Lue_Asetuskanavat(OLETUS, "Suodatus", "", Suodatus, sizeof Suodatus);
  Lue_Sakkoasetukset();

  // Keyed times, alarms and the device record.
  Taputtelukanava = Lue_Asetusmerkki(OLETUS, "Taputtelukanava", "T");
  // A zero character would leave keyed times without a channel letter, so the default letter is
  // put back.
  if (Taputtelukanava == 0) Taputtelukanava = 'T';
  Taputteluautomaatti = Lippu_Ei_Nolla(OLETUS, "Taputteluautomaatti", 1);
  Taputteluaika = Lippu(OLETUS, "Taputteluaika", 1);
  Taputteluvalinaytto = Lippu_Ei_Nolla(OLETUS, "Taputteluvälinäyttö", 0);
  Taputtelumaalinaytto = Lippu_Ei_Nolla(OLETUS, "Taputtelumaalinäyttö", 1);
  Taputteluvirhe = Lippu_Ei_Nolla(OLETUS, "Taputteluvirhe", 1);
  Lue_Asetuskanavat(MAALI, "HALYT", "3", HALYT, sizeof HALYT);
  aikamerkki = Lue_Asetusmerkki(OLETUS, "aikamerkki", ".");

  laite.Offset = Aika_Tuhannesosina(OLETUS, "Offset", "00:00.000");
  // Eriajat and Limit are whole seconds in the file and ms in the record, so 5 becomes 5000.
  // TimeOut, Polling and Tuplaesto are taken as they stand, without a factor.
  laite.Eriajat = Luku_Kertaa(OLETUS, "Eriajat", 5, 1000);
  laite.Suodata_aikaisemmat = Lue_Asetusaika_Sekunteina(OLETUS, "Suodata_aikaisemmat", "00:00");
  laite.Suodata_myohemmat = Lue_Asetusaika_Sekunteina(OLETUS, "Suodata_myöhemmät", "23:59:59");
  // The lower limit must be strictly below the upper one. Equal limits, such as 10:00 and 10:00,
  // are treated like reversed ones: both are dropped and the widest window, 0 to 86399801, is
  // used.
  if (laite.Suodata_aikaisemmat >= laite.Suodata_myohemmat) {
    laite.Suodata_aikaisemmat = 0;
    laite.Suodata_myohemmat = 86399801;
  }
  laite.TimeOut = Luku(OLETUS, "TimeOut", 800);
  laite.Polling = Luku(OLETUS, "Polling", 1000);
  laite.Limit = Luku_Kertaa(OLETUS, "Limit", 5, 1000);
  laite.Tuplaesto = Luku(OLETUS, "Tuplaesto", 50);
  laite.openclose = Lue_Asetusmerkki(OLETUS, "openclose", "1");
  laite.Lahtoaikakanava = Lue_Asetusmerkki(OLETUS, "Lähtöaikakanava", "0");
  laite.Maaliaikakanava = Lue_Asetusmerkki(OLETUS, "Maaliaikakanava", "9");
  laite.Vakioaikakanava = Lue_Asetusmerkki(OLETUS, "Vakioaikakanava", "E");
  // The device flags are bits in LiputA, LiputB and LiputC, not fields of their own. A flag's
  // constant belongs to one of the three, so the pair given here must be the same pair that is
  // masked when saving.
  Aseta_Laitelippu(laite.LiputC, LAITE_C_SYNKRONOI, Lippu_Ei_Nolla(OLETUS, "Synkronoi", 1));
  Aseta_Laitelippu(laite.LiputC, LAITE_C_KELLOLOKI, Lippu_Ei_Nolla(OLETUS, "Kelloloki", 0));

  // The operator counts positions from 1 and the record from 0, so the default 1 is stored as 0.
  // Saving adds the 1 back.
  laite.Tunnistinalkupositio = Luku(OLETUS, "Tunnistinalkupositio", 1) - 1;
  laite.Tunnistinpituus = static_cast<std::uint8_t>(Luku(OLETUS, "Tunnistinpituus", 0));
  if (laite.Tunnistinpituus > 14) laite.Tunnistinpituus = 14;
  laite.Tunnistintavut = static_cast<std::uint8_t>(Luku(OLETUS, "Tunnistintavut", 8));
  // 0 and 1 are not accepted as a byte count and give the default 8; 2 and above are kept.
  if (laite.Tunnistintavut < 2) laite.Tunnistintavut = 8;
  laite.Tunnistinshift = static_cast<std::uint8_t>(Luku(OLETUS, "Tunnistinshift", 0));
  laite.Viestintunnisteosuus = static_cast<std::uint8_t>(Luku(OLETUS, "Viestintunnisteosuus", 0));
  tunnisteiden_listavalinta = static_cast<std::uint8_t>(Luku(TUNNISTEET, "Listavalinta", 0));

  // The key names cross here: taginkaytto sets the device bit LAITE_A_NRONKAYTTO, while the key
  // nronkaytto further down fills a separate global of that name. Go by the key, not the constant,
  // when matching loads to saves.
  Aseta_Laitelippu(laite.LiputA, LAITE_A_NRONKAYTTO, Lippu(OLETUS, "taginkaytto", 1));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_TUNNISTEAUTOMAATTI, Lippu(OLETUS, "Tunnisteautomaatti", 1));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_LUKUAJANKAYTTO, Lippu(OLETUS, "Lukuajankäyttö", 1));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_TUNNISTEAIKAPC, Lippu(OLETUS, "TunnisteaikaPC", 0));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_AUTOMAALINAYTTO, Lippu(OLETUS, "Automaalinäyttö", 1));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_AUTOVALINAYTTO, Lippu(OLETUS, "Autovälinäyttö", 1));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_NAYTAKAIKKI, Lippu(OLETUS, "Naytäkaikki", 1));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_VIESTIKAPULA, Lippu(OLETUS, "Viestikapula", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_VIESTINTUNNISTEKIERTO, Lippu(OLETUS, "Viestintunnistekierto", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_SOPIMATTOMAT, Lippu_Ei_Nolla(OLETUS, "Sopimattomat", 1));
  Emitlaskenta = static_cast<std::uint8_t>(Luku(OLETUS, "Emitlaskenta", 0));
  Aseta_Laitelippu(laite.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, Lippu(OLETUS, "Käytävakioaikakanavaa", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_SANOMATARKISTUKSET, Lippu(OLETUS, "Sanomatarkistukset", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, Lippu(OLETUS, "naytajuoksevaaika", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_ASETAAIKA, Lippu(OLETUS, "asetaaika", 0));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_NETTOAJAT, Lippu(OLETUS, "Nettoajat", 0));
  nronkaytto = Lippu(OLETUS, "nronkaytto", 0);
  Aseta_Laitelippu(laite.LiputA, LAITE_A_NROAUTOMAATTI, Lippu(OLETUS, "Nroautomaatti", 0));
  // The event ban is switched through its command, which also rebuilds the toolbar.
  bool kielto = Lippu_Ei_Nolla(OLETUS, "ajokielto", 0) != 0;
  // The command carries no wanted state, so it is sent only when the file and the current bit
  // differ; sending it when they agree would ask for a change nobody wants. SendMessage returns
  // after the command is handled. Without a main window the ban stays as it was.
  if (kielto != ((kehyksen_optiot & TAPAHTUMAKIELTO_BITTI) != 0) && IsWindow(paaikkuna))
    SendMessage(paaikkuna, WM_COMMAND, KOMENTO_TAPAHTUMAKIELTO, 0);
  laite.Koodaus_BCD = Koodaus_Luvusta(Luku(OLETUS, "Koodaus_BCD", 2));
  // Only a capital H turns this on, and it is then held as the character '4', not as 'H'. Saving
  // therefore tests for non-zero and writes H or 0.
  laite.Output_Hex = Lue_Asetusmerkki(OLETUS, "Output_Hex", "0") == 'H' ? '4' : 0;

  // The list, sport, log-window, board and camera sections.
  Lue_Listojen_Asetukset();
  Lue_Pisteet_Ja_Sprintti();
  Lue_Journal_Asetukset();
  Lue_Videotaulun_Asetukset();
  for (int taulu = 0; taulu < 5; ++taulu) Lue_Videotaulun_Tiedot(taulu);
  Lue_Maalikamera_Asetukset();
  return 0;
}

// ---- Saving ----------------------------------------------------------------------------

int Tallenna_Asetukset() {
  const Laiteasetukset& laite = oletuslaite;
  // Opens the span of writes that Paata_Asetusten_Kirjoitus closes and judges as a whole. A new
  // setting has to be written between the two calls, or its failure would not affect
  // asetukset_tallessa.
  Aloita_Asetusten_Kirjoitus();

  Kirjoita_Asetusluku(MAALI, "Autolisäys", Autolisays);
  Kirjoita_Asetusluku(TULOSTUS, "autokopiot", autokopiot);

  Kirjoita_Asetusluku(OLETUS, "Piip", Piip);
  Kirjoita_Asetusluku(OLETUS, "Beep", Beep_taajuus);
  Kirjoita_Asetusluku(OLETUS, "Piip_kesto", Piip_kesto);
  Kirjoita_Asetusluku(OLETUS, "Beep_kesto", Beep_kesto);
  Kirjoita_Asetusluku(OLETUS, "Varanumerot", Varanumerot);

  // All five precisions are written out, which ends the chain of defaults used on loading. After a
  // save, editing Tarkkuus alone in the file no longer changes the other four.
  Kirjoita_Tarkkuus(MAALI, "Tarkkuus", Tarkkuus);
  Kirjoita_Tarkkuus(MAALI, "Seurantatarkkuus", Seurantatarkkuus);
  Kirjoita_Tarkkuus(MAALI, "Vasensaraketarkkuus", Vasensaraketarkkuus);
  Kirjoita_Tarkkuus(MAALI, "Tulostustarkkuus", Maali_Tulostustarkkuus);
  Kirjoita_Tarkkuus(SEURAT, "Tulostustarkkuus", Seurat_Tulostustarkkuus);

  Kirjoita_Asetuslippu(OLETUS, "Tunnistinetunollat", Tunnistinetunollat);
  Kirjoita_Asetusluku(OLETUS, "FotoFinish", FotoFinish);
  Kirjoita_Asetusluku(MAALI, "Talletus", Talletus);
  Kirjoita_Asetuslippu(OLETUS, "Juokseva_laskuri", Juokseva_laskuri);
  Kirjoita_Asetuslippu(OLETUS, "Vekkien_siivous", Vekkien_siivous);
  Kirjoita_Asetuslippu(OLETUS, "Parhaat_ajat", Parhaat_ajat);
  Kirjoita_Asetuslippu(OLETUS, "Haku_Startanneista", Haku_Startanneista);

  Kirjoita_Asetusmerkki(LAHTO, "Portti", Lahto_Portti);
  // Whole-number division drops what the file's unit cannot hold: 3050 ms is written as 30 tenths
  // and comes back as 3000 ms. The other divided times below lose their remainder in the same way.
  Kirjoita_Asetusluku(LAHTO, "Fisraja", Fisraja / 100);
  Kirjoita_Asetusluku(LAHTO, "Tarkistusraja", Tarkistusraja / 1000);
  Kirjoita_Asetuslippu(OLETUS, "Numeroaika", Numeroaika);
  Kirjoita_Asetusluku(OLETUS, "Apu_F1", Apu_F1);
  Kirjoita_Asetusluku(OLETUS, "Apu_F4", Apu_F4);
  Kirjoita_Asetuslippu(LAHTO, "Autokuittaus", Autokuittaus);
  Kirjoita_Asetuslippu(LAHTO, "Autopois", Autopois);

  Kirjoita_Asetuslippu(LAHTO, "Piilokuittaus", Piilokuittaus);
  Kirjoita_Asetusluku(LAHTO, "Karsinat", Karsinat);
  Kirjoita_Asetusluku(LAHTO, "Ratoja", Ratoja);
  Kirjoita_Asetusluku(LAHTO, "Seuranta", Lahto_Seuranta);
  Kirjoita_Asetusluku(LAHTO, "Odotus", Lahto_Odotus);
  Kirjoita_Asetusluku(MAALI, "Seuranta", Maali_Seuranta);
  Kirjoita_Asetuslippu(OLETUS, "maalilista", maalilista);
  Kirjoita_Asetusluku(MAALI, "maalinaytto_min", maalinaytto_min / 1000);
  Kirjoita_Asetusluku(MAALI, "maalinaytto_max", maalinaytto_max / 1000);
  Kirjoita_Asetusmerkki(MAALI, "nayton_tunnus", nayton_tunnus);
  Kirjoita_Asetusluku(MAALI, "Parhaat", Maali_Parhaat);
  Kirjoita_Asetusluku(VALIAIKA, "Parhaat", Valiaika_Parhaat);
  Kirjoita_Asetuslippu(OLETUS, "maaliseura", maaliseura);
  Kirjoita_Asetuslippu(OLETUS, "maalierittely", maalierittely);
  Kirjoita_Asetuslippu(OLETUS, "valiseura", valiseura);
  Kirjoita_Asetuslippu(OLETUS, "refaika", refaika);
  // Repeats the folding done on loading, so a value set elsewhere in the program, say 5, still
  // reaches the file as 2.
  Kirjoita_Asetusluku(OLETUS, "ennuste", ennuste == 0 ? 0 : ennuste == 1 ? 1 : 2);

  Kirjoita_Asetuskanavat(MAALI, "Portti", Maali_Portti, sizeof Maali_Portti);
  Kirjoita_Asetuskanavat(VALOKENNO, "Portti", Valokenno_Portti, sizeof Valokenno_Portti);
  Kirjoita_Asetuslippu(VALOKENNO, "Autosovitus", Autosovitus);
  Kirjoita_Asetusluku(VALOKENNO, "Ennen", Ennen);
  Kirjoita_Asetusluku(VALOKENNO, "Jalkeen", Jalkeen);
  Kirjoita_Asetuskanavat(VALIAIKAKOHTA, "Portti", Valiaikakohta_Portti, sizeof Valiaikakohta_Portti);
  Kirjoita_Asetuskanavat(OLETUS, "Pilveen", Pilveen, sizeof Pilveen);
  Kirjoita_Asetuskanavat(OLETUS, "Suodatus", Suodatus, sizeof Suodatus);

  Kirjoita_Asetusmerkki(OLETUS, "Taputtelukanava", Taputtelukanava);
  Kirjoita_Asetuslippu(OLETUS, "Taputteluautomaatti", Taputteluautomaatti);
  Kirjoita_Asetuslippu(OLETUS, "Taputteluaika", Taputteluaika);
  Kirjoita_Asetuslippu(OLETUS, "Taputteluvälinäyttö", Taputteluvalinaytto);
  Kirjoita_Asetuslippu(OLETUS, "Taputtelumaalinäyttö", Taputtelumaalinaytto);
  Kirjoita_Asetuslippu(OLETUS, "Taputteluvirhe", Taputteluvirhe);
  Kirjoita_Asetuskanavat(MAALI, "HALYT", HALYT, sizeof HALYT);
  Kirjoita_Asetusmerkki(OLETUS, "aikamerkki", aikamerkki);

  // The format character must match the one used on loading: Offset is parsed with '@' in
  // Aika_Tuhannesosina. The two filter times below are written with '=' and read back through
  // Lue_Asetusaika_Sekunteina instead.
  Kirjoita_Asetusaika(OLETUS, "Offset", laite.Offset, '@');
  Kirjoita_Asetusluku(OLETUS, "Eriajat", laite.Eriajat / 1000);
  Kirjoita_Asetusaika(OLETUS, "Suodata_aikaisemmat", laite.Suodata_aikaisemmat, '=');
  Kirjoita_Asetusaika(OLETUS, "Suodata_myöhemmät", laite.Suodata_myohemmat, '=');
  Kirjoita_Asetusluku(OLETUS, "TimeOut", laite.TimeOut);
  Kirjoita_Asetusluku(OLETUS, "Polling", laite.Polling);
  Kirjoita_Asetusluku(OLETUS, "Limit", laite.Limit / 1000);
  Kirjoita_Asetusluku(OLETUS, "Tuplaesto", laite.Tuplaesto);
  Kirjoita_Asetusmerkki(OLETUS, "openclose", laite.openclose);
  Kirjoita_Asetusmerkki(OLETUS, "Lähtöaikakanava", laite.Lahtoaikakanava);
  Kirjoita_Asetusmerkki(OLETUS, "Maaliaikakanava", laite.Maaliaikakanava);
  Kirjoita_Asetusmerkki(OLETUS, "Vakioaikakanava", laite.Vakioaikakanava);
  // The mask gives zero or the flag's own bit, which need not be 1, so these calls rely on the
  // writer telling only zero from non-zero.
  Kirjoita_Asetuslippu(OLETUS, "Synkronoi", laite.LiputC & LAITE_C_SYNKRONOI);
  Kirjoita_Asetuslippu(OLETUS, "Kelloloki", laite.LiputC & LAITE_C_KELLOLOKI);

  Kirjoita_Asetusluku(OLETUS, "Tunnistinalkupositio", laite.Tunnistinalkupositio + 1L);
  Kirjoita_Asetusluku(OLETUS, "Tunnistinpituus", laite.Tunnistinpituus);
  Kirjoita_Asetusluku(OLETUS, "Tunnistintavut", laite.Tunnistintavut);
  Kirjoita_Asetusluku(OLETUS, "Tunnistinshift", laite.Tunnistinshift);
  Kirjoita_Asetusluku(OLETUS, "Viestintunnisteosuus", laite.Viestintunnisteosuus);

  Kirjoita_Asetuslippu(OLETUS, "taginkaytto", laite.LiputA & LAITE_A_NRONKAYTTO);
  Kirjoita_Asetuslippu(OLETUS, "Tunnisteautomaatti", laite.LiputA & LAITE_A_TUNNISTEAUTOMAATTI);
  Kirjoita_Asetuslippu(OLETUS, "Lukuajankäyttö", laite.LiputA & LAITE_A_LUKUAJANKAYTTO);
  Kirjoita_Asetuslippu(OLETUS, "TunnisteaikaPC", laite.LiputB & LAITE_B_TUNNISTEAIKAPC);
  Kirjoita_Asetuslippu(OLETUS, "Automaalinäyttö", laite.LiputA & LAITE_A_AUTOMAALINAYTTO);
  Kirjoita_Asetuslippu(OLETUS, "Autovälinäyttö", laite.LiputA & LAITE_A_AUTOVALINAYTTO);
  Kirjoita_Asetuslippu(OLETUS, "Viestikapula", laite.LiputB & LAITE_B_VIESTIKAPULA);
  Kirjoita_Asetuslippu(OLETUS, "Viestintunnistekierto", laite.LiputB & LAITE_B_VIESTINTUNNISTEKIERTO);
  Kirjoita_Asetuslippu(OLETUS, "Sopimattomat", laite.LiputB & LAITE_B_SOPIMATTOMAT);
  Kirjoita_Asetusluku(OLETUS, "Emitlaskenta", Emitlaskenta);
  Kirjoita_Asetuslippu(OLETUS, "Käytävakioaikakanavaa", laite.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  Kirjoita_Asetuslippu(OLETUS, "Sanomatarkistukset", laite.LiputB & LAITE_B_SANOMATARKISTUKSET);
  Kirjoita_Asetuslippu(OLETUS, "naytajuoksevaaika", laite.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA);
  Kirjoita_Asetuslippu(OLETUS, "asetaaika", laite.LiputB & LAITE_B_ASETAAIKA);
  Kirjoita_Asetuslippu(OLETUS, "Nettoajat", laite.LiputB & LAITE_B_NETTOAJAT);
  Kirjoita_Asetuslippu(OLETUS, "nronkaytto", nronkaytto);
  Kirjoita_Asetuslippu(OLETUS, "Nroautomaatti", laite.LiputA & LAITE_A_NROAUTOMAATTI);
  Kirjoita_Asetuslippu(OLETUS, "ajokielto", (kehyksen_optiot & TAPAHTUMAKIELTO_BITTI) ? 1 : 0);
  Kirjoita_Asetusluku(OLETUS, "Koodaus_BCD", Koodaus_Luvuksi(laite.Koodaus_BCD));
  Kirjoita_Asetus(OLETUS, "Output_Hex", laite.Output_Hex ? "H" : "0");

  // Read at start-up only.
  Kirjoita_Asetusluku(OLETUS, "Seuraavakausikk", Seuraavakausikk);
  // sarjat[0] is not a class but a head record that holds the sport and the class count. With no
  // class table in memory the key is left alone, so the file keeps its earlier value.
  if (sarjat) Kirjoita_Asetusluku(OLETUS, "Lajivalinta", sarjat[0].Sporttype_Family);

  Tallenna_Listojen_Asetukset();
  Tallenna_Lajiasetukset();
  for (int taulu = 0; taulu < 5; ++taulu) Kirjoita_Videotaulun_Tiedot(taulu);
  Tallenna_Videotaulun_Asetukset();
  Tallenna_Journal_Asetukset();
  Tallenna_Maalikamera_Asetukset();

  // Comes after the sub-savers so that it closes the whole save. Success is the only path that
  // marks the settings as saved.
  if (Paata_Asetusten_Kirjoitus()) {
    asetukset_tallessa = 1;
  } else {
    // The file does not hold these values: they stay unsaved, and the
    // operator hears of it once per save.
    asetukset_tallessa = 0;
    Ilmoita_Asetusten_Tallennusvirhe(paaikkuna);
  }
  // The result is 0 even when writing failed; a caller that needs the outcome must look at
  // asetukset_tallessa.
  return 0;
}

// ---- What a time channel is used as ----------------------------------------------------------

int Nayta_Kanavan_Kaytto(HWND sivu, char kanava) {
  // Starts at 0 and is only ever raised: the uses are tested independently, since one channel may
  // serve as start, finish, lap and split at once.
  int kaytossa = 0;
  // The start gate is a single character, so it is compared directly; the other uses hold lists
  // and go through Kanava_Listassa.
  if (kanava == Lahto_Portti) {
    SetDlgItemText(sivu, 1994, "Aika kelpaa lähtöajaksi");
    kaytossa = 1;
  } else {
    SetDlgItemText(sivu, 1994, "Ajasta ei tule lähtöaikaa");
  }
  // The size is passed because the search ends at a character below 33 or at the end of the array,
  // so a completely filled list needs no terminator. With N1 in the list, both N and 1 match.
  if (Kanava_Listassa(Maali_Portti, kanava, sizeof Maali_Portti)) {
    SetDlgItemText(sivu, 1995, "Aika kelpaa maaliajaksi");
    kaytossa = 1;
  } else {
    SetDlgItemText(sivu, 1995, "Lisää tämä kanava maaliaikakanavien joukkoon");
  }
  // With lap counting off the lap list is not consulted, so a channel that stands in it does not
  // count as used.
  if (onoff == 0) {
    SetDlgItemText(sivu, 1997, "Kierroslaskenta ei ole käytössä");
  } else if (Kanava_Listassa(Kierros_Portti, kanava, sizeof Kierros_Portti)) {
    SetDlgItemText(sivu, 1997, "Aika kelpaa kierrosajaksi");
    kaytossa = 1;
  } else {
    SetDlgItemText(sivu, 1997, "Aikaa ei laiteta kierrosajaksi");
  }
  // Start and stop are looked up separately because a channel may be in both lists; the text below
  // then covers all four combinations, and either one is enough to count as a use.
  bool alku = Kanava_Listassa(StartChannels, kanava, sizeof StartChannels);
  bool loppu = Kanava_Listassa(StopChannels, kanava, sizeof StopChannels);
  SetDlgItemText(sivu, 1999, alku && loppu ? "Aika kelpaa hyrox-vaiheisiin"
                             : alku        ? "Aika kelpaa hyrox-alkuun"
                             : loppu       ? "Aika kelpaa hyrox-lopetusvaiheen ajaksi"
                                           : "Aika Ei hyrox-vaiheisiin");
  if (alku || loppu) kaytossa = 1;

  HWND lista = GetDlgItem(sivu, 1996);
  // Emptied first because the page can be filled again for another channel, and the old rows would
  // otherwise remain among the new ones.
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  int riveja = 0;
  // The count comes from the head record and classes begin at index 1. Without a class table it is
  // 0, so the loop is skipped and the list gets its "not yet" row. The loop also stops at
  // MaximiSarjat, whatever the count says.
  int sarjoja = sarjat ? sarjat[0].Cluniqid : 0;
  for (int s = 1; s <= sarjoja && s < MaximiSarjat; ++s) {
    const Sarja& sarja = sarjat[s];
    // Passes over classes that are unnumbered, restricted or without usable split points. The
    // range 1 to 47 and the table pointer are checked here because the inner loop indexes
    // IntermedTable without further tests.
    if (sarja.Seqno < 1 || (sarja.LiputA & SARJA_A_RAJATTU) || sarja.Intermedpoints < 1 ||
        sarja.Intermedpoints > 47 || !sarja.IntermedTable)
      continue;
    char koodi[16];
    // The returned length is used as the index of the terminator, so the class field must convert
    // to at most 15 characters.
    koodi[Kentta_Tekstiksi(koodi, sarja.Class, sizeof sarja.Class)] = 0;
    for (int p = 0; p < sarja.Intermedpoints; ++p) {
      const Valiaikapiste& piste = sarja.IntermedTable[p];
      // sizeof gives the length of this point's own channel list, which works only while Kanavat
      // is an array inside the record and not a pointer.
      if (!Kanava_Listassa(reinterpret_cast<const char*>(piste.Kanavat), kanava, sizeof piste.Kanavat)) continue;
      const std::int32_t matka = piste.Matka;
      // The distance is kept in metres and the class decides how it is shown: 5000 gives "5000 m;
      // " or, padded to seven places, "  5.000 km; ", followed by the class code.
      char rivi[80];
      if (sarja.LiputA & SARJA_A_MATKAT_METREINA)
        std::snprintf(rivi, sizeof rivi, "%d m; %s", static_cast<int>(matka), koodi);
      else
        std::snprintf(rivi, sizeof rivi, "%7.3f km; %s", matka / 1000.0, koodi);
      SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
      // Counts matching points, not classes: a class that uses the channel at three points adds
      // three rows.
      ++riveja;
    }
  }
  // The explanatory row is added without raising riveja or kaytossa, so a list holding only that
  // row does not make the channel count as used.
  if (riveja == 0)
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Aika ei kelpaa vielä väliajaksi"));
  else
    kaytossa = 1;
  return kaytossa;
}

