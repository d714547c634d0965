// The program's one accelerator table: Ctrl+Q ends the program (command 1014).
#include <iterator>

#include "resources/resurssit.h"

namespace {
const ACCEL barsdi_rivit[] = {
    {FVIRTKEY | FCONTROL, 'Q', 1014},
};
}  // namespace

const AcceleratorResource barsdi_pikanappaimet = {"BARSDI", barsdi_rivit, static_cast<int>(std::size(barsdi_rivit))};
