#ifndef HOSTC_API_H
#define HOSTC_API_H

// Marks host classes whose instantiations plug-ins must share with the host (singletons):
// a plug-in built with hidden visibility then uses the host's one object, not a copy.
#define HOSTC_API __attribute__((visibility("default")))

#endif
