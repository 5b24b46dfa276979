#include "zorG_HostProgram.h"
#include "zorC_HostOptions.h"
#include "zorC_LineFile.h"
#include "zorC_Script.h"
#include "zorC_ScriptError.h"
#include "zorC_TrafficLog.h"
#include "zorG_DialogLog.h"
#include "zorG_HostWindow.h"
#include "zorG_ScriptPlayer.h"
#include "zorG_ScriptRecorder.h"
#include "zorG_Snapshot.h"
#include "zorK_Kernel.h"
#include "zorK_MeshDocument.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIMessageDialog.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

namespace {
const int EXIT_SCRIPT_ERROR = 2;

// The traffic log's file: one whole line per event, written at once. A line that cannot be
// written (a full disk) fails the file, which ends with the line before; the run then ends
// with a failure.
bool openLogFile(zorC_TrafficLog& log, const std::string& path, std::shared_ptr<zorC_LineFile>& file) {
  file = std::make_shared<zorC_LineFile>();
  if (!file->open(path)) return false;
  std::shared_ptr<zorC_LineFile> sink = file;
  log.addSink([sink](const std::string& line) { sink->write(line); });
  return true;
}

// Xlib calls this when the connection to the X server is gone, and ends the program if it
// returns; FOX's own handler aborts. What was logged and recorded is on disk already, line by
// line, so the program ends here, saying why.
std::string lostDisplayName;

int displayLost(Display*) {
  const std::string message = "zorhost: lost the display " + lostDisplayName +
                              " (the X server closed the connection); the log and the recording end with the last "
                              "line written\n";
  ssize_t written = ::write(2, message.data(), message.size());
  (void)written;
  _exit(1);
}

// A connection to the X server at DISPLAY, made before FOX tries (it gives up with its own
// words) and held until FOX has its own: a server that loses its last client resets and
// refuses connections for a while.
struct DisplayProbe {
  Display* display = XOpenDisplay(nullptr);
  ~DisplayProbe() { close(); }
  void close() {
    if (display) XCloseDisplay(display);
    display = nullptr;
  }
};

void printPaths(std::ostream& out) {
  std::vector<std::string> seen;
  for (const std::string& path : KUIAliasMap::instance()->paths()) {
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
    seen.push_back(path);
    out << path << '\n';
  }
  out << std::flush;
}

bool hasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}
}

int zorG_HostProgram::run(int argc, char** argv) {
  zorC_HostOptions options;
  int early = options.parse(argc, argv, std::cout, std::cerr);
  if (early >= 0) return early;
  if (!hasDisplay()) {
    std::fprintf(stderr, "zorhost: no display (DISPLAY is not set); run it under Xvfb, as scripts/run does\n");
    return 1;
  }
  DisplayProbe probe;
  if (!probe.display) {
    std::fprintf(stderr, "zorhost: cannot open the display %s: no X server answers there\n", std::getenv("DISPLAY"));
    return 1;
  }

  zorC_TrafficLog log;
  std::shared_ptr<zorC_LineFile> logFile;
  if (!options.log.empty() && !openLogFile(log, options.log, logFile)) {
    std::fprintf(stderr, "zorhost: cannot write the log %s: %s\n", options.log.c_str(), logFile->reason().c_str());
    return 1;
  }
  zorC_Script script;
  if (!options.play.empty()) {
    try {
      script = zorC_Script::load(options.play);
    } catch (const zorC_ScriptError& e) {
      std::fprintf(stderr, "zorhost: %s\n", e.what());
      return EXIT_SCRIPT_ERROR;
    }
  }

  int status = 0;
  KUIApp* app = new KUIApp("zorhost", "ZOR");
  int foxArgc = 1;
  app->init(foxArgc, argv);
  probe.close();
  lostDisplayName = std::getenv("DISPLAY");
  XSetIOErrorHandler(displayLost);

  zorK_Kernel kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard());
  kernel.install();
  zorG_DialogLog dialogLog(log);
  app->addObserver(&dialogLog);

  zorG_HostWindow* window = new zorG_HostWindow(app, log, kernel);
  app->setMainWindow(window);
  app->setToolboxArea(window->getToolboxArea());
  window->document().worker().limits.seconds = options.gmshSeconds;
  window->document().worker().limits.memoryMB = options.gmshMemoryMB;
  std::string openError;
  zorK_MeshFile::Outcome opened;
  if (!options.open.empty() && !window->document().open(options.open, openError, &opened)) {
    std::fprintf(stderr, "zorhost: %s\n", openError.c_str());
    status = 1;
  }
  window->followModel();

  // The module, as a host loads a plug-in.
  int libraries = 0;
  edtG_initialize(libraries);
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  toolset.createMenuItems(window->getMeshMenu());
  toolset.activate();

  app->create();
  window->show(PLACEMENT_SCREEN);
  if (status == 0) window->tellNotes(options.open, opened.notes);
  app->settle();

  if (status == 0) try {
    std::unique_ptr<zorG_ScriptRecorder> recorder;
    if (!options.record.empty()) {
      recorder.reset(new zorG_ScriptRecorder(options.record));
      if (!recorder->ok())
        throw std::runtime_error("cannot write the recording " + options.record + ": " + recorder->reason());
    }
    if (!options.snapshot.empty()) {
      std::string error;
      if (!zorG_Snapshot::write(app, window, options.snapshot, error)) throw std::runtime_error(error);
    } else {
      if (!options.play.empty()) {
        zorG_ScriptPlayer player(*app, *window, options.snapshotDir, options.delayMs);
        if (recorder) {
          zorG_ScriptRecorder* into = recorder.get();
          player.setSnapObserver([into](const std::string& name, bool view) { into->snapped(name, view); });
          player.setKernelObserver([into](const std::string& what) { into->askedKernel(what); });
        }
        player.play(script);
      }
      if (options.listPaths) printPaths(std::cout);
      const bool loop = options.play.empty() ? !options.listPaths : options.stay;
      if (loop && !window->quitRequested()) app->run();
    }
    if (recorder && !recorder->ok())
      throw std::runtime_error("cannot write the recording " + options.record + ": " + recorder->reason());
  } catch (const zorC_ScriptError& e) {
    std::fprintf(stderr, "zorhost: %s\n", e.what());
    status = EXIT_SCRIPT_ERROR;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorhost: %s\n", e.what());
    status = 1;
  }

  if (logFile && !logFile->ok()) {
    std::fprintf(stderr, "zorhost: cannot write the log %s: %s\n", options.log.c_str(), logFile->reason().c_str());
    if (status == 0) status = 1;
  }

  // Down in reverse order: the kernel's runs, the module, the window, the application.
  kernel.shutdown();
  toolset.deactivate();
  edtG_finalize(libraries);
  app->removeObserver(&dialogLog);
  KUIMessageDialog::releaseIcons();
  delete window;
  delete app;
  return status;
}
