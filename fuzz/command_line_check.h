#pragma once

#include <cstddef>
#include <cstdint>

// Reads the bytes as the program's arguments, split at each NUL, before and after the toolkit has
// taken its options. What is read must hang together: a mistake named and told with no control
// character for the terminal but its line ends, a time limit only for the fewest colours and more
// than zero, and the same answer both times unless the first left options to the toolkit. Prints
// what is wrong and aborts otherwise.
void CheckCommandLine(const std::uint8_t* data, std::size_t size);
