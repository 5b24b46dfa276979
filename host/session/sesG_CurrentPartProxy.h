#ifndef SESG_CURRENTPARTPROXY_H
#define SESG_CURRENTPARTPROXY_H

// A GUI-side view of the session's current part.
class sesG_CurrentPartProxy {
public:
  sesG_CurrentPartProxy();
  virtual ~sesG_CurrentPartProxy();
  // True when the current part is an orphan mesh, on which every mesh edit is offered.
  bool IsOrphanMesh() const;
  static int liveCount();
};

#endif
