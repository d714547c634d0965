// The class sheet's page "Kilpailumaksut".
#include "resources/sarjan_sivupohjat.h"

// Stand-in until its builder replaces it.
const DlgTemplate sarjan_maksusivu{"SARJAN_MAKSU_TIEDOT", "Kilpailumaksut", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, nullptr, 0};
