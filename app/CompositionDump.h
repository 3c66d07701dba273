#pragma once
// For end-to-end tests: with KRUGO_DUMP_DIR set, each SIGUSR1 has the program
// bring the clock window to the screen, wait until the X server has its
// pixels, and write the window's composition to $KRUGO_DUMP_DIR/clock.png
// (written whole, then renamed into place): the composed pixels, opaque
// inside the window's shape and fully transparent where the shape cuts them
// out. A test compares it with the window's pixels read from the server.
// Without the variable nothing is installed.
void InstallCompositionDump();
