// What the published outputs do on the notices of the lower layers.
#pragma once

// Registers the stream's listeners; the start-up calls it before any window
// or thread, and calling it again changes nothing.
void Rekisteroi_Julkaisun_Kuuntelijat();
