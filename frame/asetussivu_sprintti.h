// Settings page "Eräkaaviot": the sprint heat charts, how heat classes are
// coded, how many heats there are and which qualifiers go into each.
#pragma once

// Controls of the page.
enum : int {
  SPRINTTI_FIS = 1625,             // chart family, radios in this order
  SPRINTTI_HS = 1626,
  SPRINTTI_VIRITELMA = 1627,
  SPRINTTI_JATKOON = 1615,
  SPRINTTI_UUDET_NUMEROT = 1616,
  SPRINTTI_ALAVIIVA = 3563,        // separator radios in this order
  SPRINTTI_VALIVIIVA = 3564,
  SPRINTTI_EI_EROTINTA = 3565,
  SPRINTTI_KARSINTA = 3001,        // level letters
  SPRINTTI_ALKUERAT_TUNNUS = 3002,
  SPRINTTI_VALIERAT_TUNNUS = 3003,
  SPRINTTI_FINAALIT_TUNNUS = 3004,
  SPRINTTI_YHDISTELLAAN = 1620,
  SPRINTTI_ERAKESTO = 3046,
  SPRINTTI_EI_ALKUERIA = 1617,
  SPRINTTI_TUNNISTIMET = 1619,
  SPRINTTI_KAAVIO_1 = 1561,        // patterns of heats I to V, in this order
  SPRINTTI_KAAVIO_5 = 1565,
  SPRINTTI_PARASTA = 1903,
  SPRINTTI_AJALLA = 1904,
  SPRINTTI_FIN_PARASTA = 1413,
  SPRINTTI_FIN_AJALLA = 2415,
  SPRINTTI_PS_FINAALIIN = 1203,
  SPRINTTI_VALIERAT = 1202,
  SPRINTTI_ALKUERAT = 1201,
  SPRINTTI_EI_B_FINAALIA = 1618,
};
