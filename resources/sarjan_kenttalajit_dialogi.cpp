// The class sheet's page "Kenttälajit".
#include "resources/sarjan_sivupohjat.h"

// Stand-in until its builder replaces it.
const DlgTemplate sarjan_kenttalajisivu{"SARJAN_NOSTOT", "Kenttälajit", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, nullptr, 0};
