#ifndef OMI_SINGLETONBASE_H
#define OMI_SINGLETONBASE_H

// Base of a singleton class T: its constructor stores the complete object in instance.
// Whoever tears the singleton down deletes the object and clears the pointer.
template <class T>
class omi_SingletonBase {
public:
  static T* instance;
protected:
  omi_SingletonBase() { instance = static_cast<T*>(this); }
  ~omi_SingletonBase() = default;
};

template <class T>
T* omi_SingletonBase<T>::instance = nullptr;

#endif
