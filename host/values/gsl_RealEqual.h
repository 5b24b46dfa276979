#ifndef GSL_REALEQUAL_H
#define GSL_REALEQUAL_H

// True when a and b differ by no more than tolerance (absolute).
bool gsl_RealEqual(double a, double b, double tolerance);

#endif
