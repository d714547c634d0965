// Readers of the two web services with a station alias (ChronoTrack
// service 459, Emit web service 463): adding a reader to the race as a new
// port, removing and stopping readers, and the race date typed in the
// readers windows.
#pragma once
#include <cstdint>
#include <string>

constexpr int LUKIJAT_CHRONOTRACK = 459;
constexpr int LUKIJAT_EMIT = 463;

// What the readers window's boxes hold when a reader is added.
struct Uusi_Lukija {
  int malli;                  // LUKIJAT_CHRONOTRACK or LUKIJAT_EMIT
  const char* osoite;         // "Web-palvelun osoite"
  const char* tunnus;         // station alias / Emit serial number
  std::int32_t viimeisin_nro;
  std::int32_t viimeisin_aika;  // ms
  std::int32_t aikaisin;        // ms after midnight
  std::int32_t myohaisin;
  const char* kanava;         // the channel box
  bool vakiokanava;           // "Käytä tätä aikakanavaa ..."
  std::int32_t kyselyvali;    // "Kyselyväli ms."
};

// Adds the reader as a new port in state 0 marked for starting, and writes
// its row into the service's reader section. The port index, or -1 with the
// status-line message in viesti.
int Lisaa_Nettipalvelulukija(const Uusi_Lukija& lukija, std::string& viesti);

// Removes a stopped reader (state -1). 0, or -1 with the message in viesti.
int Poista_Nettipalvelulukija(int portti, int malli, std::string& viesti);

// Stops the running readers of the model (valittu -1: all, else only that
// port): ChronoTrack ports get state 0, Emit ports -2. The number stopped.
int Pysayta_Nettipalvelulukijat(int malli, int valittu);

// "dd.mm.yyyy" into the race header: day 1..31, month 1..12, year
// 2001..2030; a part outside its range leaves that part as it was.
void Aseta_Kisapaiva_Tekstista(const char* teksti);

// The reader section of the model: "ChronoTrackReaders" or "EmitwebReaders".
const char* Lukijaosio(int malli);
