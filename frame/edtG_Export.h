#ifndef EDTG_EXPORT_H
#define EDTG_EXPORT_H

// Marks the module's entry points; everything else in the module stays hidden.
#define EDTG_EXPORT __attribute__((visibility("default")))

#endif
