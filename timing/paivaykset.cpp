#include "timing/paivaykset.h"

#include <chrono>

namespace {

// Days since 1970-01-01 of a calendar date; out-of-range days and months are
// carried over as the calendar would (month 13 is January of the next year).
long long Paivanumero(int vuosi, int kuukausi, int paiva) {
  using namespace std::chrono;
  const year_month ym = year{vuosi} / month{1} + months{kuukausi - 1};
  const sys_days alku{ym / day{1}};
  return alku.time_since_epoch().count() + (paiva - 1);
}

}  // namespace

double Pvm_Erotus_Sekunteina(int vuosi, int kuukausi, int paiva_kuussa, const SYSTEMTIME& paiva) {
  const long long erotus = Paivanumero(paiva.wYear, paiva.wMonth, paiva.wDay) - Paivanumero(vuosi, kuukausi, paiva_kuussa);
  return static_cast<double>(erotus) * 86400.0;
}
