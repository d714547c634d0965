// Results boards, the recent-events ring and the video walls.
#pragma once

void Alusta_Videoseinat();
void Alusta_Kiertolista();
