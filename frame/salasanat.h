// Protection of passwords stored in the settings.
#pragma once

// Sets up the protection values of this installation.
void Alusta_Salasanasuojaus();
