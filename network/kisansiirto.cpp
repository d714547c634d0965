#include "network/kisansiirto.h"

// No race file is received until the transfer is built.
bool kisaa_vastaanotetaan = false;
