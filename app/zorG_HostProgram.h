#ifndef ZORG_HOSTPROGRAM_H
#define ZORG_HOSTPROGRAM_H

// The zorhost program: loads the module as the host does, builds the main window around
// it, and then takes a snapshot, plays a script, records, or runs the event loop, as the
// command line asks; at the end it takes everything down in reverse order.
class zorG_HostProgram {
public:
  // Exit status: 0 done, 1 failure, 2 script error.
  int run(int argc, char** argv);
};

#endif
