// Race-file transfer: fetching the whole race from another timing PC.
#pragma once

// Set while a race file is received from another PC; class creation then
// keeps the other classes' display order.
extern bool kisaa_vastaanotetaan;
