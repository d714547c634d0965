// Result files of the photo-finish camera (LIF) read from its folder.
#pragma once

// Reads the camera folder once; the number of files handled.
int Lue_Lif_Tiedosto();
