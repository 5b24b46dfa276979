#ifndef OMI_SINGLETON_H
#define OMI_SINGLETON_H

#include "values/omi_SingletonBase.h"

// Access to the one object of T, constructed on first use (T derives from omi_SingletonBase<T>
// and befriends omi_Singleton<T> when its constructor is protected).
template <class T>
class omi_Singleton {
public:
  static T& Instance() {
    if (!omi_SingletonBase<T>::instance) new T;
    return *omi_SingletonBase<T>::instance;
  }
};

#endif
