/*
 * Turns each event kind's flags and colour letter into a five-character setting value and back.
 * The live table starts as a copy of the built-in one. Loading walks the kinds in index order,
 * offers the built-in value as the default and overwrites the live entry; saving writes the live
 * entries in the form that loading reads. The key is the index plus one, so moving a row of the
 * built-in table would give the existing settings to another kind.
 */
#include "racedata/tapahtumalajit.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/profile.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"

namespace {

constexpr std::uint8_t V = TAPAHTUMA_VIRHE;
constexpr std::uint8_t A = TAPAHTUMA_AJANOTTOON;
constexpr std::uint8_t L = TAPAHTUMA_LISTAAN;
constexpr std::uint8_t B = TAPAHTUMA_PIIPPAUS;

// The built-in kinds; [Tapahtumalajit] is read over these.
constexpr std::array<Tapahtumalaji, TAPAHTUMALAJEJA> valmiit_lajit = {{
    {0, 'H', 0, "Aika käsitelty OK"},
    {0, 'H', 0, "Uusi maaliaika"},
    {0, 'H', 0, "Uusi lähtöaika"},
    {0, 'H', 0, "Uusi väliaika"},
    {0, 'H', 0, "Uusi kierrosaika"},
    {0, 'H', 0, "Sakkorinki kierretty"},
    {0, 'H', 0, "Uusi hyrox-vaihe OK"},
    {0, 'H', 0, "Aika peruttu OK"},
    {0, 'H', 0, "Vanha maaliaika parempi"},
    {0, 'H', V | L, "On jo maaliaika"},
    {0, 'H', V | L, "Aika on suurempi kuin lähtöaika"},
    {0, 'P', 0, "Liian aikainen"},
    {0, 'H', 0, "Vanha väliaika parempi"},
    {0, 'P', V | L, "Ei kelpaa lähtöajaksi"},
    {0, 'P', V | L, "Ei kelpaa väliajaksi"},
    {0, 'K', 0, "Oli jo vastaava aika"},
    {0, 'K', V | L, "Urheilijaa ei ole"},
    {0, 'K', V | L, "Ei kelpaa sakkoringiksi"},
    {0, 'K', V | L, "Liian nopea maaliajaksi"},
    {0, 'K', V | L, "Loppuaikaa huonompi"},
    {0, 'H', V | L | B, "Muistinhallinta virhe"},
    {0, 'H', V | A | L, "Liian hidas kierros"},
    {0, 'H', V | A | L, "Liian nopea kierros"},
    {0, 'H', V | A | L, "Liian hidas maaliajaksi"},
    {0, 'K', V | L, "Varaslähtö"},
    {0, 'K', V | L, "Vaihto, mutta ei lähtöaikaa"},
    {0, 'P', V | L | B, "Ei sopivaa kilpailijaa"},
    {0, 'P', V | L | B, "Ei sopivaa aktiivista"},
    {0, 'P', V | L | B, "Aikakanava ei määritetty"},
    {0, 'V', 0, "Väliaikojen suuruusvirhe"},
    {0, 'H', V | A | L | B, "Kisa ei käynnissä"},
    {0, 'H', V | A | L, "Liian nopea väliajaksi"},
    {0, 'H', V | L, "Kierrosmäärä on jo täysi"},
    {0, 'P', V | A | L | B, "Lähtijää ei löydy"},
    {0, 'H', B, "Käyttäjän toimenpide"},
    {0, 'K', V | L | B, "Hakukenttä ei ole"},
    {0, 'K', V | L | B, "Numeroa ei ole sanomassa"},
    {0, 'K', V | L | B, "Ratanumeroa ei ole"},
    {0, 'K', V | L | B, "Sarjaa ei ole määritetty"},
    {0, 'H', A | L, "Sarjassa ei oteta väliaikojaa"},
}};

// The position carries the meaning: error, list, timing, letter, beep. A cleared flag has a
// character of its own, so the value keeps its five places. V | L with 'H' gives "!+#H.". A kind
// without a letter gives '_', which lies above 'W' and so is read back as 0.
void Lajin_Arvo(const Tapahtumalaji& laji, char (&arvo)[6]) {
  arvo[0] = (laji.liput & TAPAHTUMA_VIRHE) ? '!' : '*';
  arvo[1] = (laji.liput & TAPAHTUMA_LISTAAN) ? '+' : '-';
  arvo[2] = (laji.liput & TAPAHTUMA_AJANOTTOON) ? '=' : '#';
  arvo[3] = laji.kirjain < 'B' ? '_' : static_cast<char>(laji.kirjain);
  arvo[4] = (laji.liput & TAPAHTUMA_PIIPPAUS) ? 'B' : '.';
  arvo[5] = '\0';
}

std::uint8_t Lippu_Jos(bool ehto, std::uint8_t lippu) { return ehto ? lippu : 0; }

}  // namespace

// The built-in kinds until [Tapahtumalajit] has been read.
std::array<Tapahtumalaji, TAPAHTUMALAJEJA> tapahtumalajit = valmiit_lajit;

void Lue_Tapahtumalajit() {
  for (int i = 0; i < TAPAHTUMALAJEJA; ++i) {
    const Tapahtumalaji& valmis = valmiit_lajit[i];
    char oletus[6];
    Lajin_Arvo(valmis, oletus);
    char avain[8];
    std::snprintf(avain, sizeof avain, "%d", i + 1);
    char arvo[64] = "";
    // Only the first five characters are used below, so the kind's text that saving puts after
    // them may be cut at the buffer's end without harm.
    GetPrivateProfileString("Tapahtumalajit", avain, oletus, arvo, sizeof arvo, ini_polku);
    // A key without a value keeps the built-in kind.
    if (arvo[0] == '\0') std::memcpy(arvo, oletus, sizeof oletus);

    Tapahtumalaji& laji = tapahtumalajit[i];
    laji.laskuri = 0;
    // The text comes from the built-in table, not from the settings: editing it in the file has no
    // effect.
    laji.teksti = valmis.teksti;
    // The buffer is zeroed: characters missing from a short value turn their flags off.
    laji.liput = static_cast<std::uint8_t>(Lippu_Jos(arvo[0] == '!', TAPAHTUMA_VIRHE) |
                                           Lippu_Jos(arvo[1] == '+', TAPAHTUMA_LISTAAN) |
                                           Lippu_Jos(arvo[2] == '=', TAPAHTUMA_AJANOTTOON) |
                                           Lippu_Jos(arvo[4] == 'B', TAPAHTUMA_PIIPPAUS));
    // Anything outside 'A' to 'W', lower-case letters included, leaves the kind without a colour.
    laji.kirjain = arvo[3] >= 'A' && arvo[3] <= 'W' ? static_cast<std::uint8_t>(arvo[3]) : 0;
  }
}

bool Talleta_Tapahtumalajit() {
  Aloita_Asetusten_Kirjoitus();
  for (int i = 0; i < TAPAHTUMALAJEJA; ++i) {
    const Tapahtumalaji& laji = tapahtumalajit[i];
    char merkit[6];
    Lajin_Arvo(laji, merkit);
    char avain[8];
    std::snprintf(avain, sizeof avain, "%d", i + 1);
    char arvo[160];
    // Kind 9 with its built-in flags is written under key "10" as "!+#H.  // On jo maaliaika".
    std::snprintf(arvo, sizeof arvo, "%s  // %s", merkit, laji.teksti != nullptr ? laji.teksti : "");
    Kirjoita_Asetus("Tapahtumalajit", avain, arvo);
  }
  // The writes stand between the opening and this closing call, whose result is the one the caller
  // gets.
  return Paata_Asetusten_Kirjoitus();
}
