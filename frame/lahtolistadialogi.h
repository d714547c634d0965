// The start-list dialog LAHTO_LISTAT: start lists of chosen classes, team
// line-ups, pair order, the own model, pen lists, the starter's lists and the
// schedule, all on the printer. The dialog procedure DlgLahtoListat is
// declared with the other menu dialogs (frame/komennot.h).
#pragma once

// Controls of the template.
constexpr int LL_SARJAJARJESTYS = 1453;   // "&Sarjojen lähtöjärjestyksessä"
constexpr int LL_OMA_JARJESTYS = 1454;    // "&Järjestyksen saa päättää"
constexpr int LL_LAHTOLISTAT = 87;        // "&Henkilökohtaiset lähtölistat"
constexpr int LL_KOKOONPANOT = 88;        // "&Joukkueiden kokoonpanot"
constexpr int LL_PARIT = 89;              // "&Parien kilpailujärjestys"
constexpr int LL_KAHDELLE_RIVILLE = 3041; // "2 rivillä"
constexpr int LL_OMA_MALLI = 914;         // "&Oman lähtölistamallin tulostus (Tarvan lista)"
constexpr int LL_OMAN_MALLIN_MUUTOS = 92; // "M&uutokset omaan lähtölistamalliin"
constexpr int LL_LAHTOPAIKKA = 3054;
constexpr int LL_KARSINAT = 322;
constexpr int LL_RINNAN = 3040;           // "Tulostus rinnan"
constexpr int LL_KARSINALISTA = 377;      // "&Karsinalista"
constexpr int LL_ENSIMMAINEN_AIKA = 3045;
constexpr int LL_VIIMEINEN_AIKA = 3047;
constexpr int LL_ENSIMMAINEN_NRO = 1141;
constexpr int LL_VIIMEINEN_NRO = 1254;
constexpr int LL_LAHTOVALI = 3043;
constexpr int LL_TYHJAT_AJAT = 1413;      // "Myös ilman lähtijää olevat ajat"
constexpr int LL_AIKAVALI = 372;          // "Ylläoleva &Lähtöaikaväli"
constexpr int LL_NROVALI = 373;           // "Ylläoleva &Nro-väli"
constexpr int LL_AIKATAULU = 374;         // "Kilpailutapahtuman &Aikataulu"
constexpr int LL_OMINAISUUDET = 375;      // "&Lähtölistan ominaisuudet"
constexpr int LL_TULOS = 1142;            // outcome text
constexpr int LL_VALMIS = 2;              // "&Valmis"

// Registers the template LAHTO_LISTAT.
void Rekisteroi_Lahtolistadialogi();
