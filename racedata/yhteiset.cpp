/*
 * Gives storage and start values to the variables the program shares through the header. The
 * values are constants, or the zero that static storage gets, so they stand before start-up code
 * in other files runs, whatever the order the files are initialised in.
 */
#include "racedata/yhteiset.h"

HINSTANCE instanssi = nullptr;
HWND paaikkuna = nullptr;
char kansio[261] = "";
char ini_polku[261] = "";
int paluukoodi = 0;
HANDLE sulkemistapahtuma = nullptr;
char ikkunaluokan_nimi[33] = "";
char ikkunan_otsikko[41] = "";
char kielisivu[128] = "Otsikot";

std::int32_t AIKAERO = 0;
int tanaan_vuosi = 0, tanaan_kuukausi = 0, tanaan_paiva = 0;
double windows_versio = 0.0;

// With the bytes in 0x00BBGGRR order, 0x00FFFF is full red and green without blue: yellow, not
// cyan.
COLORREF palkin_vari = 0x00FFFF, taustavari = 0xFFFFFF, valintavari = 0x00FFFF, tekstivari = 0x000000;
// Zero until filled, which is black for text and background alike.
COLORREF kanavan_tekstivari[96];
COLORREF kanavan_taustavari[96];
unsigned char xml_kenttamaski[16];

bool kellolaitteet_avattu = false;
bool laitteet_kaytossa = false;
bool verkko_kaynnistetty = false;
bool online_listat_viritetty = false;

int Seuraavakausikk = 6, Edellinenkausikk = 0;
unsigned short naytto_optiot = 0;
unsigned short kilpailijalistan_jarjestys = 1689;
int lahtovali_oletus = 30, rinnakkain_oletus = 1;
int hirvitulosmalli = 29;
int emit_koodien_maara = 0;
unsigned char emit_koodit[9];
int seurannan_asetus = 0;

HWND tilarivi = nullptr;
HWND tyokalurivi = nullptr;
int tilarivin_viestilaskuri = 0;
unsigned char kehyksen_optiot = 0;
int valitun_rivin_sivupaikka = 0;

std::int32_t sekunnin_kisaaika = 0;
std::uint32_t valitalletettu_laskuri = 0;
std::uint32_t talletettu_laskuri = 0;
bool kisa_verkosta = false;
HWND pcaikaikkuna = nullptr;
// Starts at -1 because a negative slot means none.
int nykyinen_kilpailija = -1;
std::int16_t listausjarjestys = 26;
int nykyinen_numero = 0;
int nykyinen_osuus = 0;
int nykyinen_sarja = 0;
int nykyiset_valiaikapisteet = 0;
