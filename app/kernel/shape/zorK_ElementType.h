#ifndef ZORK_ELEMENTTYPE_H
#define ZORK_ELEMENTTYPE_H

#include "zorK_ElementShape.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// A model element type ("Shell4", "Brick8", "Tet10", a type learned from Gmsh) as a small
// number: each name is kept once for the process, in the order it is first named, and an
// element keeps only the number (two bytes) instead of a name of its own. Equal names are
// equal types. Its shape is the row of the table of element shapes for the name, or null for
// a name the table does not know.
//
// The names come from the table of shapes, the sample models and the types Gmsh names: a few
// hundred at most. More than MAX_TYPES names in one process is a fault of the caller
// (std::length_error).
class zorK_ElementType {
public:
  static const std::size_t MAX_TYPES = 4095;

  // The type of no name and no shape.
  zorK_ElementType() = default;
  explicit zorK_ElementType(const std::string& name);
  explicit zorK_ElementType(const char* name) : zorK_ElementType(std::string(name)) {}

  const std::string& name() const;
  const zorK_ElementShape::Shape* shape() const;
  std::uint16_t number() const { return at; }

  bool operator==(const zorK_ElementType& o) const { return at == o.at; }
  bool operator!=(const zorK_ElementType& o) const { return at != o.at; }
  // Against a name, where the name reads better than the type.
  bool operator==(const std::string& name) const { return this->name() == name; }
  bool operator!=(const std::string& name) const { return this->name() != name; }
  bool operator==(const char* name) const { return this->name() == name; }
  bool operator!=(const char* name) const { return this->name() != name; }

private:
  std::uint16_t at = 0;
};

std::ostream& operator<<(std::ostream& out, const zorK_ElementType& type);

#endif
