// The class sheet's page "Hirvenhiihto".
#include "resources/sarjan_sivupohjat.h"

// Stand-in until its builder replaces it.
const DlgTemplate sarjan_hirvenhiihtosivu{"SARJAN_HH", "Hirvenhiihto", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, nullptr, 0};
