#ifndef MMGG_MODEINSTALLER_H
#define MMGG_MODEINSTALLER_H

#include "values/cow_String.h"

#include <functional>

// Registers a mode with the host's mode manager. A local mode runs in the GUI;
// a remote mode (mmgG_RemoteModeInstaller) is a kernel procedure.
class mmgG_ModeInstaller {
public:
  // Mode types. This host keeps the type with the installer and runs every type alike.
  enum ModeTypeEnm {
    ModeType_Procedure = 0,  /// A kernel procedure, run by the kernel
    ModeType_Selection = 1,  /// Picks objects in the viewport
    ModeType_Transient = 2,  /// Runs once and ends by itself
    ModeType_Viewing   = 3,  /// Changes the view only
    ModeType_Query     = 4,  /// Asks the model and changes nothing
    ModeType_Sketch    = 5,  /// Draws in a sketch
    ModeType_Dialog    = 6,  /// Lives as long as its dialog
    ModeType_Local     = 7   /// A mode of the GUI, run without the kernel
  };
  typedef void (*Callback)(void* clientData);

  // What a mode installer reports to an observer of the mode manager.
  enum Event { Constructed, Started, Activated, Deactivated, Destroyed };
  typedef std::function<void(Event, const mmgG_ModeInstaller&)> Observer;

  mmgG_ModeInstaller(const char* name, ModeTypeEnm type, Callback startCallback, void* startData,
                     Callback endCallback, void* endData);
  virtual ~mmgG_ModeInstaller();

  virtual void start();
  virtual void activate();
  virtual void deactivate();

  const cow_String& Name() const { return name; }
  ModeTypeEnm Type() const { return type; }
  bool IsActive() const { return active; }
  bool IsRemote() const { return remote; }
  // Name of the toolset that was being built when this installer was made
  // (KUIToolsetGui::NameBeingBuilt; empty if none).
  const cow_String& Owner() const { return owner; }

  static void SetObserver(Observer observer);
  // The installer that registered the mode name for the toolset of that name (Owner), the one
  // made last when there are several; null when none does. An installer is registered from
  // its construction to its destruction.
  static mmgG_ModeInstaller* Find(const cow_String& name, const cow_String& toolset);

  mmgG_ModeInstaller(const mmgG_ModeInstaller&) = delete;
  mmgG_ModeInstaller& operator=(const mmgG_ModeInstaller&) = delete;

protected:
  mmgG_ModeInstaller(bool remote, const char* name, ModeTypeEnm type, Callback startCallback, void* startData,
                     Callback endCallback, void* endData);
  void notify(Event event) const;

private:
  void unregister();

  cow_String name;
  cow_String owner;
  ModeTypeEnm type;
  Callback startCallback;
  void* startData;
  Callback endCallback;
  void* endData;
  bool remote;
  bool active = false;
};

#endif
