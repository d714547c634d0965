// A HuTag library that lacks Inventory_G2: the program must refuse it.
extern "C" __attribute__((visibility("default"))) int OpenComPort(int, unsigned char*, unsigned char, int* kahva) {
  if (kahva) *kahva = 1;
  return 0;
}
extern "C" __attribute__((visibility("default"))) int CloseSpecComPort(int) { return 0; }
