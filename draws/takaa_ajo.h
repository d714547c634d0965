// Pursuit starts and equal-interval start orders from the results of a
// source class, and copying competitors into another class.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// One row of a computed start order.
struct Takaa_Ajon_Rivi {
  int numero = 0;            // bib
  int portti = 0;            // start gate 1..; 0 in an equal-interval order
  std::int32_t lahtoaika = 0;  // ms of day
  std::int32_t vali = 0;       // start offset from the order's start, ms
  int karsina = -1;            // the source competitor
};

// Gap options of a pursuit.
struct Takaa_Ajon_Valinnat {
  std::int32_t aalto1_raja = 5 * 60000;   // gaps beyond this start in the first wave
  std::int32_t aalto1_lahto = 6 * 60000;
  std::int32_t aalto2_raja = 9 * 60000;
  std::int32_t aalto2_lahto = 10 * 60000;
  bool katko = false;        // results cut to whole seconds
  bool puolitus = false;     // gaps halved
  bool pyoristys = false;    // gaps rounded half up to whole seconds
};

// The pursuit rows of the first `maara` listed competitors (result order):
// offset = gap to the leader, or a wave start beyond a wave limit; start =
// lahtoaika + offset; bibs from ens_numero past skipped numbers (0 = own
// bibs); gates 1..portteja over and over.
std::vector<Takaa_Ajon_Rivi> Laske_Takaa_Ajon_Rivit(const std::int16_t* lista, int maara, int ens_numero,
                                                    std::int32_t lahtoaika, const Takaa_Ajon_Valinnat& valinnat,
                                                    int portteja);
// The equal-interval rows: from the best (or from the last), one interval
// (s) apart; a skipped bib leaves its slot empty.
std::vector<Takaa_Ajon_Rivi> Laske_Tasavalin_Rivit(int vali, const std::int16_t* lista, int maara,
                                                   std::int32_t lahtoaika, bool paras_ensin, int ens_numero);
// The list-box text of a row: bib TAB gate TAB start TAB offset TAB name;club
// (gate empty in an equal-interval order); times to the whole second.
std::string Takaa_Ajon_Rivi_Tekstiksi(const Takaa_Ajon_Rivi& rivi);

// Fills the list box (control `lista` of the dialog) with pursuit rows, the
// source slot as item data; the last start offset. Gates by [Lähtö] Karsinat.
std::int32_t Laske_Takaa_Ajo(HWND dialogi, int lista, const std::int16_t* jarjestys, int maara, int ens_numero,
                             std::int32_t lahtoaika, std::int32_t aalto1_raja, std::int32_t aalto1_lahto,
                             std::int32_t aalto2_raja, std::int32_t aalto2_lahto, int katko, int puolitus,
                             int pyoristys);
// The same with equal-interval rows; the last offset, minus one interval
// for a count below 1.
std::int32_t Laske_Tasavali_Lahdot(HWND dialogi, int lista, int vali, const std::int16_t* jarjestys, int maara,
                                   std::int32_t lahtoaika, int paras_ensin, int ens_numero);

// The source class's competitors with a result (Totaltime above 0 and not
// "Ei lopputulosta") in result order; the count.
int Hae_Takaa_Ajon_Lahtijat(int sarja, std::int16_t* lista);

// Options of an acceptance into the target class.
struct Hyvaksynnan_Valinnat {
  bool tulos_summataan = true;  // the earlier result becomes the time credit
  bool katko = false;
  bool puolitus = false;
  bool pyoristys = false;
};
// Reads the rows back (text, source slot) into the target class: a
// competitor found there by name keeps its record, others are copied; bib,
// lane (gate), time credit and start are set and announced. Marks the
// target drawn. The number of rows taken; -1 when a copy failed.
int Hyvaksy_Takaa_Ajo(int lahde, int kohde, const std::vector<std::pair<std::string, int>>& rivit,
                      const Hyvaksynnan_Valinnat& valinnat);

// Copies the competitor into a new record of the class with the bib and
// lane (above 0). With tyhjenna the result, draw group and team id are
// cleared; with tee_id a competitor without FIS code or licence gets a
// running id from 491000 as licence (both records, "Ei oikea SporttiID");
// with ei_kaksoiskappaleita a same-name competitor with the same FIS code
// or licence already in the class refuses the copy. The new slot; -1 a
// refused duplicate; -2 no free slot ("Lisäysvirhe").
int Kopioi_Kilpailija_Sarjaan(int karsina, int sarja, int rata, int tyhjenna, int tee_id, int ei_kaksoiskappaleita,
                              int numero);
// The next running id to try (491000 at start-up).
extern unsigned seuraava_kilpailijatunnus;
