// The class sheet's page "Kierrokset".
#include "resources/sarjan_sivupohjat.h"

// Stand-in until its builder replaces it.
const DlgTemplate sarjan_kierrossivu{"SARJAN_KIERROSLASKENTA", "Kierrokset", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, nullptr, 0};
