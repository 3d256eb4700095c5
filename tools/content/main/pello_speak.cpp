// pello-speak: says one voice line with a fresh synthesiser, for the bake, which starts it once a
// line so that each line sounds the same whatever was said before it.
//
//   pello-speak LANGUAGE LINE      what it made goes to standard output, in the bake's own form

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/content/speech.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LANGUAGE LINE\n", argv[0]);
        return 2;
    }
    return content_baker::RunLineSpeaker(argv[1], argv[2], STDOUT_FILENO);
}
