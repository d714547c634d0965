// Start queues of a class with several start gates on paper.
// Not built yet: the printed start queues; both print nothing and return 0.
#pragma once

// Prints the class's start queues side by side, one column per gate; the rows printed.
int Tulosta_Lahtojonot(int sarja);
// Prints the start list of one gate ("Portti %d": the competitors whose Lane
// is the gate) in start order; the rows printed.
int Tulosta_Portin_Lahtolista(int sarja, int portti);
