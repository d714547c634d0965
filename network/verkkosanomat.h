// Record messages to the other timing PCs.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "network/lahetys.h"
#include "network/verkko.h"  // tietueiden_jako: on while record messages are sent

// Queues a Delete record message of the competitor for the other timing PCs.
void Laheta_Kilpailija_Poisto(int karsina);
// Queues a Delete record message of the class for the other timing PCs.
void Laheta_Sarja_Poisto(int sarja);
// One field of a class / a competitor changed; 1 when it was sent.
int Sarjan_Kentta_Muuttui(int sarja, int kentta);
int Kilpailijan_Kentta_Muuttui(int kilpailija, int kentta);

// Queues an update of the competitor's listed fields (field numbers ended by
// 0xFFFF) to the other PCs, addressed by the bib and class it had there;
// the number of fields.
int Laheta_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja);
// For tests: called with the queued line right after Laheta_Kilpailija_Muutos
// has queued it, outside verkkojonon_lukko; empty when not used. Set and
// cleared by a test on the UI thread.
extern std::function<void(const std::string&)> kilpailijamuutos_jonotettu;

// Queues an Insert record message of the new competitor for the other PCs.
// Not built yet: only kept as "lisays <slot>".
void Laheta_Kilpailija_Lisays(int karsina);

// Queues an Insert record message of the class (every field, then its split
// points, shooting places and controls) for the other PCs.
// Not built yet: only kept as "sarja lisays <class>".
void Laheta_Sarja_Lisays(int sarja);
// Queues an Update record message of the class's listed fields (ended by
// 0xFFFF), addressed by the class code it had there; the number of fields.
// Not built yet: only kept as "sarja muutos <class> <code>:" and " <field>"s.
int Laheta_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi);

// Until record messages are built, what would go out is only kept in
// verkkoon_jonotetut (network/lahetys.h): record updates as
// "muutos <slot> <bib> <class>:" followed by " <field>" for each field.

// True when the text is a class deletion: "<s10>" whose search block's
// action begins with 'D' or 'd' (the block reader refuses those from peers
// that are not on the allow-list).
bool Onko_Sarjan_Poisto(const char* teksti, int pituus);
