// Kernel query proxies (members at a path, change notices delivered by the event loop) and the
// region name lists with their hash index.
#include "zor_test_support.h"

#include "RecordingKernel.h"
#include "query/qryG_Proxy.h"
#include "regions/rgnG_RegionToolsetGui.h"
#include "regions/rgnG_RegionUtils.h"
#include "session/sesG_SessionState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

omu_PrimPath pathOf(std::initializer_list<cow_String> names) { return omu_PrimPath(cow_List<cow_String>(names)); }

// The two roots differ only in the model name, so a member or a notice of one must not show up at
// the other.
const omu_PrimPath ROOT_1 = pathOf({"mdb", "models", "Bracket", "rootAssembly"});
const omu_PrimPath ROOT_2 = pathOf({"mdb", "models", "Profile", "rootAssembly"});

// Builds nine entries: 3, 4, six multiples of 1.5 from 0 to 7.5, and the count passed in. For
// coords(2) that is (3, 4, 0, 1.5, 3, 4.5, 6, 7.5, 2).
omu_PrimTuple coords(int nodes) {
  omu_PrimTuple t('(');
  t.Put(3);
  t.Put(4);
  for (int i = 0; i < 6; ++i) t.Put(i * 1.5);
  t.Put(nodes);
  return t;
}

// Counts its calls and can destroy a proxy when called.
struct Client {
  int calls = 0;
  std::vector<bool> flags;
  qryG_Proxy* doomed = nullptr;
  // Static because a proxy takes a plain function with a data pointer; the client comes back
  // through data. The flag is true for an announced change and false for the first call asked for
  // at registration.
  static void onChange(void* data, bool changed) {
    Client* c = static_cast<Client*>(data);
    ++c->calls;
    c->flags.push_back(changed);
    if (c->doomed) {
      delete c->doomed;
      // Cleared after the delete so that a later notice does not delete the same proxy twice.
      c->doomed = nullptr;
    }
  }
};

class Query : public ::testing::Test {
protected:
  void SetUp() override {
    // Works off what earlier tests may have left pending, so the counts in the test start from a
    // quiet loop.
    settle();
    kernel.setMember(ROOT_1, "_getEditNodeCoords", coords(2));
  }
  RecordingKernel kernel;
};

TEST_F(Query, MembersAreAnsweredByTheKernelAtTheProxysPath) {
  qryG_Proxy proxy(true);
  proxy.ResetPath(ROOT_1);
  EXPECT_TRUE(proxy.Path() == ROOT_1);
  EXPECT_TRUE(proxy.IsMember("_getEditNodeCoords"));
  EXPECT_FALSE(proxy.IsMember("_missing"));
  omu_PrimTuple value;
  EXPECT_TRUE(proxy.Get("_getEditNodeCoords", value));
  EXPECT_EQ(value.Length(), 9);
  EXPECT_EQ(value, coords(2));

  // Holds one entry beforehand, to show that a failed Get leaves the caller's value alone instead
  // of emptying it.
  omu_PrimTuple untouched('(');
  untouched.Put(1);
  EXPECT_FALSE(proxy.Get("_missing", untouched));
  EXPECT_EQ(untouched.Length(), 1);
  proxy.ResetPath(ROOT_2);
  EXPECT_FALSE(proxy.IsMember("_getEditNodeCoords")) << "another model's root assembly";
  proxy.ResetPath(ROOT_1);
  // The proxy's path is not reset after the removal, and Get fails at once: the answer comes from
  // the kernel on each call, not from a copy held by the proxy.
  kernel.removeMember(ROOT_1, "_getEditNodeCoords");
  EXPECT_FALSE(proxy.Get("_getEditNodeCoords", untouched));
  EXPECT_EQ(untouched.Length(), 1);

  kerC_Kernel::Install(nullptr);
  EXPECT_FALSE(proxy.IsMember("_getEditNodeCoords")) << "no kernel, no members";
  kerC_Kernel::Install(&kernel);
}

TEST_F(Query, AChangeIsDeliveredOnceFromTheEventLoopToTheProxiesAtOrBelowItsPath) {
  // The constructor flag says whether a proxy watches for changes. The deaf one shares the path of
  // the watched one, so the flag alone explains why it stays silent.
  qryG_Proxy watched(true), other(true), deaf(false);
  watched.ResetPath(ROOT_1);
  other.ResetPath(ROOT_2);
  deaf.ResetPath(ROOT_1);
  Client a, b, c;
  watched.Register(&Client::onChange, &a, false);
  other.Register(&Client::onChange, &b, false);
  deaf.Register(&Client::onChange, &c, false);

  kerC_Kernel::AnnounceChange(ROOT_1);
  kerC_Kernel::AnnounceChange(ROOT_1);
  EXPECT_EQ(a.calls, 0) << "not from inside the kernel's call";
  // Counts proxies waiting, not announcements: two notices for one path leave a single entry.
  EXPECT_EQ(qryG_Proxy::PendingCount(), 1);
  settle();
  EXPECT_EQ(a.calls, 1) << "two announcements, one delivery";
  EXPECT_EQ(a.flags, std::vector<bool>{true});
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(c.calls, 0) << "a proxy that does not watch hears nothing";

  // A notice concerns a proxy when the announced path equals the proxy's path or is the beginning
  // of it. So "Profile" reaches other, "instances" lies too deep for watched, and "mdb" alone
  // reaches both.
  kerC_Kernel::AnnounceChange(pathOf({"mdb", "models", "Profile"}));  // above other's path
  kerC_Kernel::AnnounceChange(pathOf({"mdb", "models", "Bracket", "rootAssembly", "instances"}));  // below
  settle();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  kerC_Kernel::AnnounceChange(pathOf({"mdb"}));
  settle();
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 2);
  EXPECT_EQ(qryG_Proxy::PendingCount(), 0);
}

TEST_F(Query, AProxyDestroyedOrAClientUnregisteredWhileANoticeIsPendingIsNotCalled) {
  Client a, b;
  {
    qryG_Proxy gone(true);
    gone.ResetPath(ROOT_1);
    gone.Register(&Client::onChange, &a, false);
    kerC_Kernel::AnnounceChange(ROOT_1);
    EXPECT_EQ(qryG_Proxy::PendingCount(), 1);
  }
  qryG_Proxy kept(true);
  kept.ResetPath(ROOT_1);
  kept.Register(&Client::onChange, &b, false);
  // Both clients use the same function, so UnRegister has to match the data pointer as well;
  // otherwise it could drop b instead of a.
  kept.Register(&Client::onChange, &a, false);
  kerC_Kernel::AnnounceChange(ROOT_1);
  kept.UnRegister(&Client::onChange, &a);
  settle();
  EXPECT_EQ(a.calls, 0);
  EXPECT_EQ(b.calls, 1);
}

TEST_F(Query, ACallbackMayDestroyAnotherPendingProxy) {
  qryG_Proxy* first = new qryG_Proxy(true);
  qryG_Proxy* second = new qryG_Proxy(true);
  Client a, b;
  first->ResetPath(ROOT_1);
  second->ResetPath(ROOT_1);
  first->Register(&Client::onChange, &a, false);
  second->Register(&Client::onChange, &b, false);
  // The test relies on first being delivered before second. The delivery must then notice that
  // second, already waiting in the same round, no longer exists.
  a.doomed = second;  // first's client deletes second
  // Measured against a starting count, so proxies living elsewhere do not matter. It drops by one
  // for second, which the callback deletes; first is deleted by hand at the end.
  int live = qryG_Proxy::LiveCount();
  kerC_Kernel::AnnounceChange(ROOT_1);
  settle();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(qryG_Proxy::LiveCount(), live - 1);
  delete first;
}

void throwing(void*, bool) { throw nex_Exception("refresh failed"); }

TEST_F(Query, AFailingCallbackStopsAtTheDeliveryAndTheOthersStillRun) {
  qryG_Proxy first(true), second(true);
  first.ResetPath(ROOT_1);
  second.ResetPath(ROOT_1);
  Client a;
  first.Register(&throwing, nullptr, false);
  second.Register(&Client::onChange, &a, false);
  kerC_Kernel::AnnounceChange(ROOT_1);
  // The exception is stopped around the single delivery, so it does not leave the event loop or
  // cost the second proxy its call. The throwing client stays registered and fails again in the
  // next round.
  EXPECT_NO_THROW(settle());
  EXPECT_EQ(a.calls, 1);
  kerC_Kernel::AnnounceChange(ROOT_1);
  settle();
  EXPECT_EQ(a.calls, 2) << "deliveries go on after a failure";
}

TEST_F(Query, RegisterCanAskForAFirstCallWithoutAChange) {
  qryG_Proxy proxy(true);
  proxy.ResetPath(ROOT_1);
  Client now, later;
  proxy.Register(&Client::onChange, &later, false);
  // The first call belongs to the client that asked for it, not to the proxy as a whole, so later
  // hears nothing. It is queued like a change and not made from inside Register.
  proxy.Register(&Client::onChange, &now, true);
  EXPECT_EQ(now.calls, 0);
  EXPECT_EQ(qryG_Proxy::DeliverPending(), 1) << "the loop's work, run by hand";
  EXPECT_EQ(now.flags, std::vector<bool>{false});
  EXPECT_EQ(later.calls, 0);
  settle();
  EXPECT_EQ(now.calls, 1) << "delivered once: the chore finds nothing left";
}

TEST(RegionNames, TheListKeepsOrderAndAnswersThroughItsIndex) {
  rgnG_NameList list{"OffsetElements-1", "Set-2", "offsetelements-1"};
  EXPECT_EQ(list.Length(), 3);
  EXPECT_FALSE(list.Append("Set-2")) << "a name is kept once";
  EXPECT_TRUE(list.Append("Set-9"));
  EXPECT_EQ(list.IndexOf("Set-9"), 3);
  EXPECT_TRUE(list.Remove("Set-2"));
  EXPECT_FALSE(list.Remove("Set-2"));
  // Before the removal the positions are 0 to 3. Taking out "Set-2" at 1 moves the two names
  // behind it to 1 and 2, and the hash index has to follow or lookups would point at the wrong
  // entries.
  EXPECT_EQ(list.IndexOf("offsetelements-1"), 1) << "positions after a removal move up";
  EXPECT_EQ(list.IndexOf("Set-9"), 2);
  EXPECT_STREQ(list.Get(2).CStr(), "Set-9");
  EXPECT_THROW(list.Get(3), nex_Exception);

  // A name is found only by an exact match: other case, a mere beginning or a trailing blank all
  // fail, and the output string then keeps its old text.
  struct Case {
    const char* name;
    bool found;
  } cases[] = {{"OffsetElements-1", true}, {"OFFSETELEMENTS-1", false}, {"OffsetElements", false},
               {"OffsetElements-1 ", false}, {"", false}, {"Set-9", true}};
  for (const Case& c : cases) {
    cow_String found("untouched");
    EXPECT_EQ(rgnG_RegionUtils::ListFind(list, c.name, found), c.found) << c.name;
    EXPECT_STREQ(found.CStr(), c.found ? c.name : "untouched");
  }
  // Clearing must empty the index along with the list, or the old name would still be found.
  list.Clear();
  cow_String found;
  EXPECT_FALSE(rgnG_RegionUtils::ListFind(list, "Set-9", found));
}

TEST(RegionNames, TheToolsetAnswersForTheCurrentModel) {
  sesG_SessionState::Instance().Reset();
  rgnG_RegionToolsetGui& regions = omi_Singleton<rgnG_RegionToolsetGui>::Instance();
  regions.Clear();
  // The lists are kept per model and asked for by name here, while GetSetNames and GetSurfaceNames
  // follow the session's current model. After a Reset that is "Bracket", as the checks below rely
  // on.
  regions.SetNamesOf("Bracket").Append("OffsetElements-1");
  regions.SurfaceNamesOf("Bracket").Append("OffsetElements-1-TopSurf");
  regions.SetNamesOf("Profile").Append("Other");
  EXPECT_TRUE(regions.GetSetNames().Contains("OffsetElements-1"));
  EXPECT_EQ(regions.GetSurfaceNames().Length(), 1);
  sesG_SessionState::Instance().SetModelName("Profile");
  EXPECT_FALSE(regions.GetSetNames().Contains("OffsetElements-1"));
  EXPECT_TRUE(regions.GetSetNames().Contains("Other"));
  EXPECT_EQ(regions.GetSurfaceNames().Length(), 0);
  sesG_SessionState::Instance().SetModelName("Gearbox");
  EXPECT_EQ(regions.GetSetNames().Length(), 0) << "a model without regions has empty lists";
  EXPECT_EQ(sesG_SessionState::Instance()->GetObjectToDisplayProxy().ConstGet().ModelName(), cow_String("Gearbox"));
  // The reference held in regions is not used past this point; the toolset is fetched again
  // through Instance(), which makes a new one, hence the second Release.
  rgnG_RegionToolsetGui::Release();
  EXPECT_EQ(omi_Singleton<rgnG_RegionToolsetGui>::Instance().GetSetNames().Length(), 0);
  rgnG_RegionToolsetGui::Release();
  sesG_SessionState::Instance().Reset();
}

}  // namespace
