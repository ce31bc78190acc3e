/*
 * Runs the command-line check over saved inputs named in the arguments, without the fuzzer.
 */
#include "command_line_check.h"
#include "replay.h"

int main(int argc, char** argv) {
    return ReplayInputs(argc, argv, CheckCommandLine);
}
