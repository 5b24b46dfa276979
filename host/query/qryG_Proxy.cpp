#include "query/qryG_Proxy.h"
#include "modes/kerC_Kernel.h"

#include <fx.h>

#include <algorithm>
#include <cstdio>
#include <exception>

// Takes the event loop's chore and delivers the pending notifications.
class qryG_Proxy::Courier : public FXObject {
public:
  long handle(FXObject*, FXSelector sel, void*) override {
    if (FXSELTYPE(sel) != SEL_CHORE) return 0;
    scheduledOn = nullptr;
    qryG_Proxy::DeliverPending();
    return 1;
  }
  FXApp* scheduledOn = nullptr;  // the application whose loop has the chore
};

namespace {
std::vector<qryG_Proxy*>& liveProxies() {
  static std::vector<qryG_Proxy*> list;
  return list;
}

bool isLive(const qryG_Proxy* proxy) {
  const auto& list = liveProxies();
  return std::find(list.begin(), list.end(), proxy) != list.end();
}

// Whether path lies at or below top.
bool within(const omu_PrimPath& path, const omu_PrimPath& top) {
  if (top.Length() > path.Length()) return false;
  for (int i = 0; i < top.Length(); ++i)
    if (path.Names().Get(i) != top.Names().Get(i)) return false;
  return true;
}
}

qryG_Proxy::qryG_Proxy(bool watch) : watching(watch) { liveProxies().push_back(this); }

qryG_Proxy::~qryG_Proxy() {
  auto& list = liveProxies();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void qryG_Proxy::ResetPath(const omu_PrimPath& p) { path = p; }

void qryG_Proxy::Register(Callback callback, void* data, bool callNow) {
  if (!callback) return;
  clients.push_back({callback, data, callNow, false});
  if (callNow) {
    pending = true;
    schedule();
  }
}

void qryG_Proxy::UnRegister(Callback callback, void* data) {
  clients.erase(std::remove_if(clients.begin(), clients.end(),
                               [&](const Client& c) { return c.callback == callback && c.data == data; }),
                clients.end());
}

bool qryG_Proxy::IsMember(const cow_String& name) const {
  kerC_Kernel* kernel = kerC_Kernel::Installed();
  return kernel && kernel->answerMember(path, name, nullptr);
}

bool qryG_Proxy::Get(const cow_String& name, omu_PrimTuple& value) const {
  kerC_Kernel* kernel = kerC_Kernel::Installed();
  if (!kernel) return false;
  return kernel->answerMember(path, name, &value);
}

void qryG_Proxy::NotifyChange(const omu_PrimPath& changed) {
  bool any = false;
  for (qryG_Proxy* proxy : liveProxies()) {
    if (!proxy->watching || proxy->clients.empty() || !within(proxy->path, changed)) continue;
    proxy->pending = true;
    proxy->changed = true;
    any = true;
  }
  if (any) schedule();
}

void qryG_Proxy::schedule() {
  static Courier courier;
  FXApp* app = FXApp::instance();
  if (!app) {
    DeliverPending();
    return;
  }
  if (courier.scheduledOn == app) return;
  courier.scheduledOn = app;
  app->addChore(&courier, FXSEL(SEL_CHORE, 0));
}

int qryG_Proxy::DeliverPending() {
  // The list keeps its room from one round to the next; a round started from a callback is
  // left to the round that runs.
  static std::vector<qryG_Proxy*> due;
  static bool delivering = false;
  if (delivering) return 0;
  delivering = true;
  due.clear();
  for (qryG_Proxy* proxy : liveProxies())
    if (proxy->pending) due.push_back(proxy);
  int calls = 0;
  // A callback may destroy proxies or make new ones: every proxy is checked again before its turn.
  for (qryG_Proxy* proxy : due)
    if (isLive(proxy) && proxy->pending) calls += proxy->deliver();
  delivering = false;
  return calls;
}

int qryG_Proxy::deliver() {
  bool wasChanged = changed;
  pending = false;
  changed = false;
  for (Client& c : clients) {
    c.due = wasChanged || c.firstCall;
    c.firstCall = false;
  }
  int calls = 0;
  // One due client at a time, looked up again after each call: a callback may unregister
  // clients, register new ones (not due) or destroy this proxy.
  while (isLive(this)) {
    auto next = std::find_if(clients.begin(), clients.end(), [](const Client& c) { return c.due; });
    if (next == clients.end()) break;
    next->due = false;
    Callback callback = next->callback;
    void* data = next->data;
    ++calls;
    // Called from the event loop: an exception stops here.
    try {
      callback(data, wasChanged);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "qryG_Proxy: a change callback failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "qryG_Proxy: a change callback failed\n");
    }
  }
  return calls;
}

int qryG_Proxy::PendingCount() {
  int n = 0;
  for (qryG_Proxy* proxy : liveProxies())
    if (proxy->pending) ++n;
  return n;
}

int qryG_Proxy::LiveCount() { return static_cast<int>(liveProxies().size()); }
