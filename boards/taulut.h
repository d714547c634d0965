// Results boards, the recent-events ring and the video walls.
#pragma once

void Alusta_Videoseinat();
void Alusta_Kiertolista();

// Adds an event to the recent-events ring of the boards: time point 4000 is
// the finish; kinds 'F' finish, 'C' lap, 'V' split, 'I'/'O' station, 'M' loop end.
int Lisaa_Kiertolistaan(int karsina, int piste, char laji);
// Events the ring placeholder has been given since start-up.
extern int kiertolistaan_lisatty;
