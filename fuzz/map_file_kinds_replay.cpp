/*
 * Runs the map file kinds check over saved inputs named in the arguments.
 */
#include "map_file_kinds_check.h"
#include "replay.h"

int main(int argc, char** argv) {
    return ReplayInputs(argc, argv, CheckMapFileKinds);
}
