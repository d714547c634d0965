// Operations on the class table.
#pragma once

// Recomputes the class's bib range and start span; returns its competitor count.
int Paivita_Sarjan_Numeroalue(int sarja);
