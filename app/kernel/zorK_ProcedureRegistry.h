#ifndef ZORK_PROCEDUREREGISTRY_H
#define ZORK_PROCEDUREREGISTRY_H

#include "zorK_Procedure.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Which class runs which kernel procedure. A procedure kind that gets its own class (node
// editing, offsets) is registered under its name here, replacing what was there.
class zorK_ProcedureRegistry {
public:
  typedef std::function<std::unique_ptr<zorK_Procedure>(const std::string& name)> Factory;

  // Registers (or replaces) the factory of a procedure name.
  void add(const std::string& name, Factory factory);
  // A new run of the named procedure, or null when the name is not registered.
  std::unique_ptr<zorK_Procedure> make(const std::string& name) const;
  bool knows(const std::string& name) const;
  // The names, in the order they were first registered.
  std::vector<std::string> names() const;

  // A factory of one procedure class.
  template <class P>
  static Factory of() {
    return [](const std::string& name) { return std::unique_ptr<zorK_Procedure>(new P(name)); };
  }

  // The twenty-one procedures of the module's two toolsets: the sixteen of the Edit Mesh
  // toolset and the five of the Mesh Refiner toolset.
  static zorK_ProcedureRegistry standard();

private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  std::vector<Entry> entries;
};

#endif
