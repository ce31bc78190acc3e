#pragma once

// What --help prints: the user manual's synopsis, options and exit codes, made from the manual at
// build time.
extern const char* const UsageText;
