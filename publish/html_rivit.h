// HTML rows: the opening tag of a result row, marked by the competitor's
// status or the row's parity for the user's style sheet.
#pragma once

// Writes the opening <tr class='...'> of a result row; returns 0 or -1.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int kilpailija);
