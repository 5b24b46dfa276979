#include "frame/edtG_Initialize.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "refiner/mrfG_Initialize.h"

#include "values/hostC_Libraries.h"

namespace {
int initCount = 0;
}

void edtG_initialize(int& count) {
  if (initCount++ != 0) return;
  // The host's tally rises by two on this working call: one here for this module, and one
  // in mrfG_initialize below for the Mesh Refiner library, which this module carries and
  // starts itself (edtG_finalize and mrfG_finalize take both away again).
  ++count;
  mem_initialize(count);
  atr_initialize(count);
  Foxfox_initialize(count);
  omu_initialize(count);
  sesC_initialize(count);
  gsl_initialize(count);
  kuicom_initialize(count);
  modC_initialize(count);
  kuiwid_initialize(count);
  kuiinf_initialize(count);
  mmgG_initialize(count);
  mrfG_initialize(count);
  rgnG_initialize(count);
}

void edtG_finalize(int& count) {
  if (--initCount != 0) return;
  --count;
  delete omi_SingletonBase<edtG_EditMeshToolsetGui>::instance;
  omi_SingletonBase<edtG_EditMeshToolsetGui>::instance = nullptr;
  rgnG_finalize(count);
  mrfG_finalize(count);
  mmgG_finalize(count);
  kuiinf_finalize(count);
  kuiwid_finalize(count);
  modC_finalize(count);
  kuicom_finalize(count);
  gsl_finalize(count);
  sesC_finalize(count);
  omu_finalize(count);
  Foxfox_finalize(count);
  atr_finalize(count);
  mem_finalize(count);
}
