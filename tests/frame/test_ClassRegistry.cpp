// Loading the module declares its forms and dialogs to the toolkit's class registry.
#include "toolkit/KUIForm.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The lookups run with no edtG_initialize before them, so the entries have to exist from loading
// alone.
TEST(ClassRegistry, EachFormAndDialogIsKnownByItsNameWithItsBase) {
  struct Case { const char* name; const char* base; } cases[] = {
      {"edtG_EditMeshForm", "KUIForm"},
      {"edtG_EditMeshDB", "KUIDataDialog"},
      {"edtG_CreateElemTipForm", "KUIForm"},
      {"edtG_CreateElemTipDB", "KUIDataDialog"},
      {"edtG_EditNodesForm", "modG_QCStepForm"},
      {"edtG_EditNodesDB", "modG_QCDialog"},
  };
  for (const Case& c : cases) {
    const FXMetaClass* meta = FXMetaClass::getMetaClassFromName(c.name);
    ASSERT_NE(meta, nullptr) << c.name;
    // An ASSERT, because the next line dereferences the base class; a failure here ends the whole
    // test, and later rows go unchecked.
    ASSERT_NE(meta->getBaseClass(), nullptr) << c.name;
    EXPECT_STREQ(meta->getBaseClass()->getClassName(), c.base) << c.name;
  }
}

TEST(ClassRegistry, FormsAreMadeByNameWithoutAnOwner) {
  for (const char* name : {"edtG_EditMeshForm", "edtG_CreateElemTipForm", "edtG_EditNodesForm"}) {
    // makeInstance hands back a new object that the caller owns. The unique_ptr deletes it at the
    // end of each pass, through FXObject's virtual destructor, while form only borrows it.
    std::unique_ptr<FXObject> object(FXMetaClass::getMetaClassFromName(name)->makeInstance());
    KUIForm* form = dynamic_cast<KUIForm*>(object.get());
    ASSERT_NE(form, nullptr) << name;
    EXPECT_STREQ(form->getClassName(), name);
    EXPECT_EQ(form->getOwner(), nullptr);
  }
}

}  // namespace
