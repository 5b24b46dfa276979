/*
 * Gives every name the same answer: null for forms and dialogs, and false for ownership.
 */
#include "frame/edtG_ModeFactory.h"

edtG_ModeFactory::~edtG_ModeFactory() = default;
KUIForm* edtG_ModeFactory::MakeForm(const cow_String&) { return nullptr; }
KUIDialog* edtG_ModeFactory::MakeDialog(const cow_String&, KUIGuiMode*) { return nullptr; }
bool edtG_ModeFactory::OwnsMode(const cow_String&) const { return false; }
