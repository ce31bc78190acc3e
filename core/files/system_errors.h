#pragma once

#include <string>
#include <sys/types.h>

// What a failed file operation's errno means, in Russian, for the messages the user reads. An
// errno without a text of its own is given by number and symbolic name, never in English.
std::string DescribeSystemError(int error);

// What a file of that mode is, for a message, when it is not a regular file; empty for one.
std::string NotRegularFile(mode_t mode);
