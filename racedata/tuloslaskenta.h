// What the race data's result state, ranking and comparisons ask of the model
// above it: a competitor's result recomputed, a list put into result order,
// the result lists of a class just complete printed, a moose-skiing class's
// points, the attempts of field events and the passings kept in the time
// records. The results folder registers the model's functions at start-up
// (Rekisteroi_Tulosten_Kuuntelijat, results/ilmoitukset.h); until then each
// call does nothing: no result changes, a list keeps its order, nothing is
// printed, and no points, attempts or passings are known.
#pragma once
#include <cstdint>

// Room for the attempt results of one competitor.
constexpr int YRITYKSIA_ENINTAAN = 8;

// One function for each call, none of them null; each does what its
// namesake in the model does.
struct Tuloslaskenta {
  // Laske_Kilpailijan_Tulos (results/tulokset.h).
  int (*kilpailijan_tulos)(int karsina, int sarja);
  // Jarjesta_Tulosjarjestykseen (results/tulokset.h).
  int (*tulosjarjestykseen)(int sarja, std::int16_t* lista, int maara, int lippu);
  // Tulosta_Tuloslistat (results/tuloslistat.h).
  int (*tuloslistat)(const std::int16_t* sarjalista, int kopiot);
  // Laske_Sarjan_Hirvenhiihtopisteet (sports/hirvenhiihto.h).
  int (*hirvenhiihtopisteet)(int sarja, int alalaji);
  // Lajittele_Yritykset, Yritykset_Korkeudella, Epaonnistuneet_Yritykset
  // (sports/yritykset.h).
  int (*lajittele_yritykset)(int karsina, std::int32_t* tulokset);
  int (*yritykset_korkeudella)(int karsina, std::int32_t korkeus);
  int (*epaonnistuneet_yritykset)(int karsina);
  // Viimeisin_Aika, Viimeisin_Valiaika, Kierroksen_Matka and
  // Kierroksen_Ohitusaika (splits/aikatietueet.h).
  int (*viimeisin_aika)(int karsina, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty);
  std::int32_t (*viimeisin_valiaika)(int karsina, int* matka);
  std::uint32_t (*kierroksen_matka)(int sarja, int kierros);
  std::int32_t (*kierroksen_ohitusaika)(int karsina, int kierros);
};

// Registered at start-up, before any reader thread runs; nullptr
// unregisters. Again the same changes nothing.
void Rekisteroi_Tuloslaskenta(const Tuloslaskenta* laskenta);
// The registered functions, or without a registration those that do nothing.
const Tuloslaskenta& Tuloslaskennan_Kutsut();
