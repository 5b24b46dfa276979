#ifndef QRYG_PROXY_H
#define QRYG_PROXY_H

#include "values/cow_String.h"
#include "values/omu_PrimPath.h"
#include "values/omu_PrimTuple.h"

#include <vector>

// A GUI-side view of one object of the kernel's model database, named by its path. It asks the
// kernel for the object's members (IsMember, Get) and, when it watches, hears of changes: after
// the kernel announces a change at the path or above it (kerC_Kernel::AnnounceChange), every
// registered callback of the proxy runs once, later, from the FOX event loop on the GUI thread
// (a chore), however many announcements came in between. A proxy destroyed before that is not
// called; nor is a callback unregistered before that.
class qryG_Proxy {
public:
  // Called with the registered data; changed is true for a change, false for the first call
  // that Register asked for.
  typedef void (*Callback)(void* data, bool changed);

  // watch: whether the proxy hears of changes (false: it only answers queries).
  explicit qryG_Proxy(bool watch);
  virtual ~qryG_Proxy();

  virtual void ResetPath(const omu_PrimPath& path);
  const omu_PrimPath& Path() const { return path; }

  // callNow: the callback is also run once soon, through the event loop, with changed false.
  void Register(Callback callback, void* data, bool callNow);
  void UnRegister(Callback callback, void* data);

  bool IsMember(const cow_String& name) const;
  // Fills value with the member's value; false (value untouched) when there is no such member.
  bool Get(const cow_String& name, omu_PrimTuple& value) const;

  bool IsWatching() const { return watching; }
  bool IsPending() const { return pending; }

  // The kernel's change at path: marks the watching proxies at or below path and schedules
  // their delivery. GUI thread only. Without an application object delivery happens at once.
  static void NotifyChange(const omu_PrimPath& path);
  // Runs the pending deliveries now (what the event loop does); returns the callbacks run.
  static int DeliverPending();
  static int PendingCount();
  static int LiveCount();

private:
  class Courier;
  struct Client {
    Callback callback;
    void* data;
    bool firstCall;
    bool due;  // to be called in the round that runs
  };
  int deliver();
  static void schedule();

  omu_PrimPath path;
  std::vector<Client> clients;
  bool watching;
  bool pending = false;
  bool changed = false;
};

#endif
