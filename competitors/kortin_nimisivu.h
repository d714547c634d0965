// The identity page "Nimi" of the athlete card: class and bib, name, club,
// licence, tags, birth date, gender and the team fields.
#pragma once
#include "platform/types.h"

// Controls of the page. The draw group is field 640, as Nayta_Arvontaryhma
// and Lue_Arvontaryhma of the entry forms read and write it.
constexpr int NIMISIVU_SEURA = 1100;        // "Seura (max 36 merkkiä)"
constexpr int NIMISIVU_SARJA = 1101;        // drop-down of class codes; item data the class
constexpr int NIMISIVU_LISENSSI = 1102;     // "Lisenssinumero"
constexpr int NIMISIVU_JALKI = 1103;        // "Jälki-ilm."
constexpr int NIMISIVU_NUMERO = 1104;       // "Lähtönumero"
constexpr int NIMISIVU_FISKOODI = 1105;     // "FIS-Koodi"
constexpr int NIMISIVU_AKTIIVI = 1106;      // "Active"
constexpr int NIMISIVU_NIMI = 1107;         // "Nimi (32)"
constexpr int NIMISIVU_MAA = 1108;          // "Maa/Piiri/luokitus"
constexpr int NIMISIVU_LISAINFO = 1109;     // "Lisäinfo (36)"
constexpr int NIMISIVU_TARKENNE = 1110;     // course qualifier
constexpr int NIMISIVU_TUNNISTE1 = 1111;    // "Tunniste 1"
constexpr int NIMISIVU_TUNNISTE2 = 1112;    // "Tunniste 2"
constexpr int NIMISIVU_VUOSI = 1113;        // "Syntymävuosi"
constexpr int NIMISIVU_PAIVA = 1114;        // "pp.kk."
constexpr int NIMISIVU_MIES = 1115;
constexpr int NIMISIVU_NAINEN = 1116;
constexpr int NIMISIVU_ARVONTARYHMA = 640;  // "Arvontaryhmä"
constexpr int NIMISIVU_RATA = 1117;         // "Lähtörata"
constexpr int NIMISIVU_PARI = 1118;         // "Parinumero"
constexpr int NIMISIVU_OSUUS = 1119;        // "Osuus"
constexpr int NIMISIVU_JOUKKUE = 1120;      // "Joukkue- tunniste"
constexpr int NIMISIVU_SIRULUKIJA = 1121;   // "Käytä sirulukijaa"
constexpr int NIMISIVU_TRIM = 1122;         // "&Trim"
constexpr int NIMISIVU_FIS_ASU = 1123;      // "&FIS asu"
constexpr int NIMISIVU_SWAP = 1124;         // "&Swap"
constexpr int NIMISIVU_TULOSTA = 1125;      // "Tulosta väliaika/kierroshistoria"

// Ctrl+M, registered while the page is active: the team fields on and off.
constexpr int NIMISIVU_PIKANAPPAIN = 1150;

// The operator's "Käytä sirulukijaa" choice, kept from card to card.
extern bool nimisivun_sirulukija;

// Another record of the class holding the bib, passing over the slot `ohita`;
// -1 when there is none.
int Numeron_Haltija(int sarja, int numero, int ohita);

// The box "Annetussa sarjassa on jo saman numeroinen kilpailija" naming the
// class code, the bib and the name of the competitor `toinen` that holds it.
void Ilmoita_Varattu_Numero(HWND ikkuna, int sarja, int numero, int toinen);
