/*
 * Reads a dialog field into an entry that is empty, a number or unreadable, so a std::exception
 * from the conversion reaches the checks as a status.
 */
#include "offset/edtG_OffsetEntry.h"

#include "toolkit/KUIDataComponent.h"

#include <exception>

edtG_OffsetEntry edtG_OffsetEntry::realOf(const KUIDataComponent& field) {
  if (!field.hasValue()) return empty();
  try {
    return number(field.getFloatValue());
  } catch (const std::exception&) {
    return unreadable();
  }
}

edtG_OffsetEntry edtG_OffsetEntry::integerOf(const KUIDataComponent& field) {
  if (!field.hasValue()) return empty();
  try {
    return number(field.getIntValue());
  } catch (const std::exception&) {
    return unreadable();
  }
}
