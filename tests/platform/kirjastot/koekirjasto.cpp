// A library for the loader's tests: a function that counts its calls, so a
// library freed and loaded again shows that it was really unloaded.
namespace {
int kutsuja = 0;
}
extern "C" __attribute__((visibility("default"))) int Laske_Kutsu() { return ++kutsuja; }
