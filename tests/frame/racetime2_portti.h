// A RaceTime 2 timer as a device port of the program: the program side of a
// pseudo-terminal opened as the port's serial line, with the port's reader
// thread running, for tests that feed device times to the main window.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "platform/comm.h"
#include "platform/win.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"

class Racetime2_Portti {
 public:
  explicit Racetime2_Portti(int portti) : portti_(portti) {}
  ~Racetime2_Portti() { Pysayta(); }
  Racetime2_Portti(const Racetime2_Portti&) = delete;
  Racetime2_Portti& operator=(const Racetime2_Portti&) = delete;

  // Opens the port on the pseudo-terminal and waits until its reader runs.
  void Kaynnista(const Pseudopaate& pty, const char* nimi) {
    ASSERT_TRUE(pty.Auki());
    Kellolaite& l = kellolaitteet[portti_];
    l.puskuri = static_cast<char*>(std::calloc(4096, 1));
    l.kapasiteetti = 4096;
    l.Laitemalli = 446;
    l.Polling = 1;
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    std::snprintf(l.nimi, sizeof l.nimi, "%s", nimi);
    HANDLE h = CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS ajat{10, 0, 20, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &ajat));
    l.sarjaportti = h;
    l.yhteysliput = YHTEYS_SARJA;
    saie_ = CreateThread(nullptr, 0, Lue_Sarjaporttia_saie, &portti_, 0, nullptr);
    ASSERT_NE(saie_, nullptr);
    ASSERT_TRUE(Odota_Ehtoa([&l] { return l.tila.load() > 0; }, 30000));
  }

  // Ends the reader and closes the line; the port's other fields stay.
  void Pysayta() {
    Kellolaite& l = kellolaitteet[portti_];
    if (saie_ != nullptr) {
      SetEvent(l.lopetus);
      WaitForSingleObject(saie_, 10000);
      CloseHandle(saie_);
      saie_ = nullptr;
    }
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
  }

 private:
  int portti_;
  HANDLE saie_ = nullptr;
};
