// zelvar-manpage FILE: writes the man page of zelvar, made from its flag table.
#include <cstdio>
#include <fstream>

#include "app/options.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelvar-manpage FILE\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << app::ManPage();
  return out ? 0 : 1;
}
