// Relay teams as a whole.
#pragma once

// Marks every member of the competitor's relay team DNS, sends them to the
// other PCs and re-ranks the class; the number marked. (Not built yet: the
// members are the records with the competitor's team id, one per leg; a
// competitor without a team id is marked alone.)
int Merkitse_Joukkue_DNS(int sarja, int karsina);
