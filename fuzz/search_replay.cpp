#include "replay.h"
#include "search_check.h"

int main(int argc, char** argv) {
    return ReplayInputs(argc, argv, CheckSearch);
}
