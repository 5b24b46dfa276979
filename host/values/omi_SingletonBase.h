#ifndef OMI_SINGLETONBASE_H
#define OMI_SINGLETONBASE_H

// Base of a singleton class T: instance points at the one complete object of T. It is set by
// omi_Singleton<T>::Instance() once T's construction has finished (a construction that throws
// leaves it null), never by this base, before the rest of T exists. Whoever tears the
// singleton down deletes the object and clears the pointer.
template <class T>
class omi_SingletonBase {
public:
  static T* instance;
protected:
  omi_SingletonBase() {}  // a real function: a module may export it with its instantiation
  ~omi_SingletonBase() = default;
};

template <class T>
T* omi_SingletonBase<T>::instance = nullptr;

#endif
