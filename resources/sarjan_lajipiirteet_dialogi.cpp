// (stand-in until its builder replaces it)
#include "resources/sarjan_sivupohjat.h"

const DlgTemplate sarjan_lajipiirresivu{"SARJAN_HIENOSAATO", "Lajipiirteet", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, nullptr, 0};
