/*
 * Defines the one shared selection, which starts with no competitor.
 */
#include "competitors/valittu_kilpailija.h"

Valittu_Kilpailija valittu_kilpailija;
