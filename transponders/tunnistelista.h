// The tag-follow list is kept with the race data (racedata/tunnistelista.h):
// starts, finishes and the race file keep it in step.
#pragma once
#include "racedata/tunnistelista.h"
