/*
 * Defines the estimate station table, every distance 0 at program start.
 */
#include "sports/arviorastit_sijainen.h"

Arviorasti arviorastit[ARVIORASTEJA + 1] = {};
