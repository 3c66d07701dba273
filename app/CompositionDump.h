#pragma once
// For end-to-end tests: with KRUGO_DUMP_DIR set, each SIGUSR1 has the program
// write the clock window's composition to $KRUGO_DUMP_DIR/clock.png (written
// whole, then renamed into place): the composed pixels, opaque inside the
// window's shape and fully transparent where the shape cuts them out. It
// writes nothing to the screen: a test compares the picture with the
// window's pixels read from the server, which must have them by themselves.
// Beside it, clock.pending lists what is not yet on the screen, headed
// "scheduled" when the paint event that writes it is to come, "lost" when
// none is; it is empty when everything is on the screen. Without the
// variable nothing is installed.
void InstallCompositionDump();
