// Serial ports by the names the program gives them: "COMn" (also written
// "\\.\COMn" from COM10 on). Each COM number has a device path: the one set
// for it, else /dev/ttyS(n-1). CreateFile opens a COM name at its path.
#pragma once
#include <string>

// The COM number of the name, 0 when the name is no COM port name.
int SerialPortNumber(const char* name);
// The device path of the name: for a COM name the path of its number, for
// any other name the name itself.
std::string SerialPortPath(const char* name);
// Sets the device path of a COM number (1..255); null or empty sets the
// default back. FALSE for a number outside 1..255.
int SetSerialPortPath(int number, const char* path);
