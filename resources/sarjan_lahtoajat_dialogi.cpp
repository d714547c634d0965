// The class sheet's page "Sarjan lähtöajat".
#include <iterator>

#include "classes/sarjan_lahtoajat.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page for start times. Its upper half is a small grid with start time
// and start number as columns and the previous class's last, this class's first and this class's
// last starter as rows. Only the middle row can be edited; the start interval and the number
// starting together are given below it. The check boxes further down set how start and finish
// times are treated. Rekisteroi_Ominaisuussivut registers the template at the end.
constexpr int STAATTINEN = -1;
// Times and the interval use it as it stands, so separators can be typed; numbers and counts add
// ES_NUMBER.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Same frame as KENTTA but read-only and skipped by Tab.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Held once because two rows use it, the check box and the label beside it, and they have to
// agree.
constexpr const char* BRUTTOAIKA =
    "Sarjan lähtöaikaa käytetään, kun kilpailijalle lasketaan loppuaikaa (=Maratonin bruttoaika)";

// The box of LAHTO_BRUTTOAIKA is 11 units wide, so it ends at 18 and its label starts at 19. The
// label is a separate control, so a click on it does not toggle the box. With
// LAHTO_YLI_VUOROKAUDEN the clock runs past 24 hours: a finish at 1.30 the next night is 25.30.
const DlgControl lahtoaikasivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Lähtöaika", 120, 4, 70, 8, 0},
    {STAATTINEN, Ctl::Static, "Lähtönumero", 196, 4, 50, 8, 0},
    {STAATTINEN, Ctl::Static, "Vara\nnumerot ", 252, 0, 44, 16, 0},
    {STAATTINEN, Ctl::Static, "Edellisen sarjan viimeinen", 7, 16, 110, 8, 0},
    {LAHTO_EDELLINEN_AIKA, Ctl::Edit, "", 120, 14, 70, 12, NAYTTO},
    {LAHTO_EDELLINEN_NUMERO, Ctl::Edit, "", 196, 14, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tämän sarjan ensimmäinen", 7, 32, 110, 8, 0},
    {LAHTO_ENSIMMAINEN_AIKA, Ctl::Edit, "", 120, 30, 70, 12, KENTTA, 15},
    {LAHTO_ENSIMMAINEN_NUMERO, Ctl::Edit, "", 196, 30, 40, 12, KENTTA | ES_NUMBER, 5},
    {LAHTO_VARANUMEROT, Ctl::Edit, "", 252, 30, 30, 12, KENTTA | ES_NUMBER, 4},
    {LAHTO_LASKE, Ctl::Button, "Laske ajat numeroista", 120, 46, 116, 14, PAINIKE},
    {STAATTINEN, Ctl::Static, "Lähtöväli sekunteina ja yhtäaikaa lähtijät", 7, 66, 150, 8, 0},
    {LAHTO_VALI, Ctl::Edit, "", 160, 64, 36, 12, KENTTA, 8},
    {LAHTO_RINNAKKAIN, Ctl::Edit, "", 200, 64, 24, 12, KENTTA | ES_NUMBER, 3},
    {LAHTO_URHEILIJOITA, Ctl::Edit, "", 230, 64, 30, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tämän sarjan viimeinen ", 7, 84, 110, 8, 0},
    {LAHTO_VIIMEINEN_AIKA, Ctl::Edit, "", 120, 82, 70, 12, NAYTTO},
    {LAHTO_VIIMEINEN_NUMERO, Ctl::Edit, "", 196, 82, 40, 12, NAYTTO},
    {LAHTO_OLETUKSIKSI, Ctl::Button, "Talleta lähtöväli ja yhtäaikaa lähtijät oletuksiksi", 7, 102, 229, 14,
     PAINIKE},
    // A check box does not wrap its text: the long one shows it in a label beside the box.
    {LAHTO_BRUTTOAIKA, Ctl::CheckBox, BRUTTOAIKA, 7, 136, 11, 10, VALINTA | WS_GROUP},
    {STAATTINEN, Ctl::Static, BRUTTOAIKA, 19, 137, 277, 18, 0},
    {LAHTO_VIIMEISIN, Ctl::CheckBox,
     "Tässä sarjassa kilpailijan todelliseksi lähtöajaksi tulee viimeisin luettu lähtöaika", 7, 154, 289, 18,
     VALINTA},
    {LAHTO_YLI_VUOROKAUDEN, Ctl::CheckBox,
     "Sarjan kilpailijoiden maaliintulo voi mennä seuraavan vuorokauden puolelle. \nSilloin kelloajassa on enemmän "
     "kuin 24 tuntia.",
     7, 174, 289, 18, VALINTA},
    {LAHTO_KOKONAISET_SEKUNNIT, Ctl::CheckBox, "Ajat annetaan ilman sekunnin osia", 7, 196, 200, 10, VALINTA},
};

}  // namespace

// The type, including const, must match the declaration that Rekisteroi_Ominaisuussivut sees,
// since it takes this object's address.
const DlgTemplate sarjan_lahtoaikasivu{"SARJAN_LAHTOAJAT", "Sarjan lähtöajat", 0, 0, SARJAN_SIVUN_LEVEYS,
                                       SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, lahtoaikasivun_kentat,
                                       static_cast<int>(std::size(lahtoaikasivun_kentat))};
