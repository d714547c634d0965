// Pages of the video board painted into its window.
#pragma once

// One row per class with the class's leader. Rows drawn including the
// heading; -2 without a device context.
// Not built yet: draws nothing and returns 0.
int Piirra_Sarjojen_Johtajat();
