// Serial ports by the names the program gives them: "COMn" (also written
// "\\.\COMn" from COM10 on). Each COM number has a device path: the one set
// for it, else /dev/ttyS(n-1). CreateFile opens a COM name at its path.
#pragma once
#include <string>
#include <vector>

// The COM number of the name, 0 when the name is no COM port name.
int SerialPortNumber(const char* name);
// The device path of the name: for a COM name the path of its number, for
// any other name the name itself.
std::string SerialPortPath(const char* name);
// Sets the device path of a COM number (1..255); null or empty sets the
// default back. FALSE for a number outside 1..255.
int SetSerialPortPath(int number, const char* path);

// A COM port whose device is there. inUse: another opener holds it (the
// device refused us as busy or denied access).
struct SerialPortInfo {
  int number;
  std::string path;
  bool inUse;
};
// The COM ports first..last (within 1..255) whose device is a terminal that
// can be opened, in number order. A port of the system's serial driver that
// has no hardware behind it is left out.
std::vector<SerialPortInfo> ListSerialPorts(int first, int last);
