// Version texts of the program and the system (every subsystem reads them).
#pragma once
#include "racedata/versiotiedot.h"
