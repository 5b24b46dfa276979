#ifndef ZORK_PROCEDURE_H
#define ZORK_PROCEDURE_H

#include <string>

class KUIForm;
class omu_PrimTuple;
class zorK_Kernel;

// One run of a kernel procedure in the simulated kernel. The kernel makes one when the GUI
// starts the procedure (its mode is then on the mode stack under the procedure's name) and
// drops it when the procedure ends (zorK_Kernel::finish) or its mode is cancelled.
class zorK_Procedure {
public:
  explicit zorK_Procedure(const std::string& name);
  virtual ~zorK_Procedure();

  const std::string& name() const { return procedureName; }

  // The procedure begins.
  virtual void start(zorK_Kernel& kernel) = 0;
  // True for the forms whose replies go to this procedure (the forms it shows); the base
  // owns none.
  virtual bool ownsForm(const KUIForm& form) const;
  // A form the procedure owns sent it data: 57 commits, 61 keeps the dialog open.
  virtual void receive(zorK_Kernel& kernel, KUIForm& form, int code, const omu_PrimTuple& data);
  // The procedure's mode was cancelled; the procedure is dropped after this.
  virtual void cancelled(zorK_Kernel& kernel);
  // The model's nodes or the host window's node choice changed (zorK_Kernel::hostChanged).
  virtual void hostChanged(zorK_Kernel& kernel);
  // Whether the procedure builds from nodes the person picks in the 3D view (the base does
  // not); such a procedure is handed each picked node, or told that one was taken back.
  virtual bool takesPickedNodes() const;
  virtual void nodePicked(zorK_Kernel& kernel, int label, bool takenBack);
  // The host chose another element shape (zorK_Kernel::setElementShape).
  virtual void elementShapeChanged(zorK_Kernel& kernel);
  // What a real kernel may do and this one does on request (zorK_Kernel::activateAgain and
  // handDataDuringNextReply): the procedure takes the host's choices anew and hands its form
  // its data, then activates the form (activate; its dialog may be up), or hands them as later
  // data. False when the procedure has no form to hand data to; the base has none.
  virtual bool handAgain(zorK_Kernel& kernel, bool activate);

protected:
  // True when form is the one the toolsets answer for formName.
  static bool isForm(const KUIForm& form, const std::string& formName);

private:
  std::string procedureName;
};

#endif
