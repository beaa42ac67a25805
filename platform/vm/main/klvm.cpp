// klvm: the stand-in host. Loads libklprint.so and reports what it offers.
#include <cstdio>

#include "platform/vm/lib/CBibliothequeKL.h"

int main(int argc, char** argv) {
  klvm::CBibliothequeKL clBibliotheque(argc > 1 ? argv[1] : "");
  if (!clBibliotheque.bEstChargee()) {
    std::fprintf(stderr, "klvm: cannot load the library: %s\n", clBibliotheque.sGetErreur().c_str());
    return 1;
  }
  if (clBibliotheque.CheckVersion == nullptr) {
    std::fprintf(stderr, "klvm: the library has no CheckVersion entry\n");
    return 1;
  }
  std::printf("klprint interface version %d\n", clBibliotheque.CheckVersion());
  return 0;
}
