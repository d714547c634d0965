// Split-time messages between timing PCs: time records, attempts and their removal.
#pragma once

// Announces the removal of the competitor's time records of the key and type
// (key 0 and type 0: all of them) to the other PCs; the message length.
int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi);
