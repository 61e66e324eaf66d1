// Process set-up before anything else runs: the standard descriptors always open, and a closed
// pipe never fatal.
#pragma once

namespace quenwick::runtime {

// Opens each closed standard descriptor (0, 1, 2) on /dev/null, so that no file or connection
// opened later takes its number and receives what is meant for stderr, and ignores SIGPIPE, so
// that output to a pipe without a reader fails as a write rather than ending the program. Ends
// the program with status 1 if /dev/null cannot be opened.
void PrepareProcess();

}  // namespace quenwick::runtime
