// Changes of race data that leave this PC: record messages to the other
// timing PCs and any message queued for them. Every layer reports its changes
// here; the network registers what sends them at start-up
// (Rekisteroi_Verkon_Kuuntelijat). Without it (a lower folder's tests) the
// notices only raise the change counter where they did before.
#pragma once
#include <atomic>
#include <cstdint>

// At least one outgoing link is open (read by reader threads before they
// queue a device message).
extern std::atomic<bool> yhteys_auki;
// Record sharing: changes of competitors and classes are sent as record
// messages while this is on (set when a link or the cloud export opens).
extern std::atomic<bool> tietueiden_jako;
// The announcer output is configured: messages are copied to it.
extern std::atomic<bool> kuulutuskopio;

// Set while a race file is received from another PC; class creation then
// keeps the other classes' display order.
extern bool kisaa_vastaanotetaan;

// Queues one own message for the other PCs (the kind is not carried). Any
// thread. Without a registered network 0.
int Kirjoita_Verkkoon(int laji, int pituus, const char* teksti);

// Record messages; the length of the message queued, 0 when nothing was sent.
// Insert of the new competitor.
int Laheta_Kilpailija_Lisays(int karsina);
// Update of the listed fields (ended by 0xFFFF) in list order; the search
// keys are the bib and class the peers still know.
int Laheta_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja);
int Laheta_Kilpailija_Poisto(int karsina);
// Insert of the class, then its split points, shooting places and
// height-raise steps.
int Laheta_Sarja_Lisays(int sarja);
// Update of the listed class fields, addressed by the code the peers know.
int Laheta_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi);
int Laheta_Sarja_Poisto(int sarja);

// One field of a class / a competitor changed: raises the change counter
// (always) and sends the field; 1 when it was sent.
int Sarjan_Kentta_Muuttui(int sarja, int kentta);
int Kilpailijan_Kentta_Muuttui(int kilpailija, int kentta);

// What sends the above. A member left null does nothing. The two field
// notices are given after the change counter is raised.
struct Tietuemuutosten_Kuuntelija {
  int (*kirjoita)(int laji, int pituus, const char* teksti);
  int (*kilpailija_lisays)(int karsina);
  int (*kilpailija_muutos)(int karsina, const std::uint16_t* kentat, int numero, int sarja);
  int (*kilpailija_poisto)(int karsina);
  int (*sarja_lisays)(int sarja);
  int (*sarja_muutos)(int sarja, const std::uint16_t* kentat, const char* koodi);
  int (*sarja_poisto)(int sarja);
  int (*kilpailijan_kentta)(int kilpailija, int kentta);
  int (*sarjan_kentta)(int sarja, int kentta);
};
// Registered at start-up, before any reader thread runs (the table must
// live as long as the program); nullptr unregisters. Registering the same
// table again changes nothing.
void Rekisteroi_Tietuemuutokset(const Tietuemuutosten_Kuuntelija* kuuntelija);
