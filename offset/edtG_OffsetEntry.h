#ifndef EDTG_OFFSETENTRY_H
#define EDTG_OFFSETENTRY_H

class KUIDataComponent;

// What a number field of an offset dialog holds: nothing, text that is no number, or a number.
struct edtG_OffsetEntry {
  enum Status { EMPTY, UNREADABLE, VALUE };

  Status status = EMPTY;
  double value = 0.0;

  static edtG_OffsetEntry empty() { return {EMPTY, 0.0}; }
  static edtG_OffsetEntry unreadable() { return {UNREADABLE, 0.0}; }
  static edtG_OffsetEntry number(double v) { return {VALUE, v}; }

  bool hasValue() const { return status == VALUE; }

  // What a field holds, read as a real number or as an integer; reading never throws.
  static edtG_OffsetEntry realOf(const KUIDataComponent& field);
  static edtG_OffsetEntry integerOf(const KUIDataComponent& field);
};

#endif
