// The string table. Menu help texts are looked up by command id, the main
// menu's popups by their own ids, the toolbar tooltips by their button's command.
#include <iterator>

#include "resources/resurssit.h"

const StringResource merkkijonotaulu[] = {
    {1, "Vantra"},  // window class name
    {2, "Ohjelma tulospalveluun"},  // main window title; help text when the menu closes
    {900, "Ikkunan koon tai paikan muutos"},

    // Help texts of the eleven menus of the main menu, in menu order.
    {1109, "Kilpailujen tiedostokäsittely"},
    {1099, "Ilmoittautumisten käsittely"},
    {1101, "Sarjatietojen muutokset, arvonta"},
    {1103, "Kilpailun kehittyminen"},
    {1105, "Ajanottolaitteet mukaan"},
    {1107, "Raportit/listaukset"},
    {1102, "Hirvenhiihdon toimintoja"},
    {40048, "Vantran oletustarvojen muuttaminen "},
    {40046, "Emit-leimasimien käsittelyt (kehitysversio)"},
    {1112, "Rankikilpailujen hoitamisen toimenpiteet"},
    {1110, "Uudet piirteet"},

    {61448, "Tunnisteiden luenta"},
    {61449, "Tunnistelistalla on käsittelemättömiä !!"},
    {61450, "Ei täsmää ratoihin"},
    {61451, "Poistetaan vanhan kilpailun tiedot"},

    // Toolbar tooltips.
    {1086, "Uuden kilpailutapahtuman aloittaminen"},
    {1018, "Hakee kilpailun tiedot"},
    {40125, "Kilpailu tallennetaan samalle nimelle, ei tarkistuksia"},
    {40001, "Tulosliuskojen tulostus"},
    {1010, "Poista merkattu kelloaika"},
    {1009, "Tuplaa merkattu kelloaika"},
    {1011, "Poista turhat roinat näytöstä"},
    {1001, "Tietoja ohjelmasta/tekijästä"},
    {40476, "Kieltää/sallii tunnistinlukijoiden tapahtumat"},
    {1063, "Urheilijoiden näyttö sarjoittain"},
    {1143, "Excel-tiedoston kenttien määritys ja arkiston hoito"},
    {1004, "Kilpailujen yleisasetuksia"},
    {1294, "Aloittaa/lopettaa maaliseurannan"},
    {1340, "Tulosta näytöstä aikaraportti"},
    {1282, "Aika kilpailijalle lähtöajaksi"},
    {1283, "Aika kilpailijalle väliajaksi"},
    {1284, "Ajasta seuraava kierrosaika"},
    {1281, "Aika loppuajaksi"},
    {1287, "Kilpailijalle aika NYT"},
    {40622, "Hakupuu kisan tietoihin"},
    {40456, "Laittaa kisa-ajan näkyviin erilliseen ikkunaan"},
};
const int merkkijonoja = static_cast<int>(std::size(merkkijonotaulu));
