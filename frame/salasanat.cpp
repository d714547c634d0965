/*
 * Supplies the setup call with an empty body: it changes nothing.
 */
#include "frame/salasanat.h"

void Alusta_Salasanasuojaus() {}
