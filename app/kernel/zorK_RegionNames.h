#ifndef ZORK_REGIONNAMES_H
#define ZORK_REGIONNAMES_H

#include "zorK_ModelDatabase.h"

// Hands the host's region toolset the names of a model's sets and surfaces, as the kernel
// reports them: those of the part an offset procedure works on.
class zorK_RegionNames {
public:
  static void publish(const zorK_ModelDatabase::Model& model, const zorK_ModelDatabase::Part* part);
};

#endif
