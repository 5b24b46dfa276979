#ifndef FUZZAPP_H
#define FUZZAPP_H

class KUIApp;
class edtG_EditMeshToolsetGui;

// The setup the fuzz targets share. What it makes lives until the process ends: libFuzzer
// exits from within its loop, when no teardown could run in the order a host keeps.
class FuzzApp {
public:
  // The toolkit's application, initialized but not yet created (a target may make windows
  // first). FOX sees none of the fuzzer's options.
  static KUIApp* init();
  // The module as a host starts it on an orphan-mesh part: initialized, its toolset made and
  // active. The application must be created; a kernel, when wanted, installed first.
  static edtG_EditMeshToolsetGui& startModule();
};

#endif
